#include "model/xml/XmlDigest.h"

#include <QHash>

#include <cstdint>
#include <cstring>

namespace quillon {

void TXmlDigest::text(QStringView value) {
  const auto length = uint64_t(value.size());
  const size_t bytes = size_t(value.size()) * sizeof(char16_t);
  if (m_used + sizeof(length) + bytes > m_buffer.size())
    fold();
  std::memcpy(m_buffer.data() + m_used, &length, sizeof(length));
  m_used += sizeof(length);
  if (bytes == 0)
    return;  // an empty text may have no characters to point at
  if (bytes <= m_buffer.size() - m_used) {
    std::memcpy(m_buffer.data() + m_used, value.utf16(), bytes);
    m_used += bytes;
    return;
  }
  // A text larger than the buffer is hashed where it stands.
  fold();
  for (size_t &lane : m_lanes) lane = qHashBits(value.utf16(), bytes, lane);
}

void TXmlDigest::fold() {
  if (m_used == 0)
    return;
  for (size_t &lane : m_lanes) lane = qHashBits(m_buffer.data(), m_used, lane);
  m_used = 0;
}

QByteArray TXmlDigest::Result() {
  fold();
  return QByteArray(reinterpret_cast<const char *>(m_lanes), sizeof(m_lanes));
}

}  // namespace quillon
