// A fingerprint of an XML document, taken from the calls that would write it rather than from
// its text: a writer written for TXmlWriter makes it by writing into a TXmlDigest instead (it
// offers the same calls). Each call and its names and texts are hashed; the layout, escaping and
// encoding that a TXmlWriter would add follow from them, so equal documents give equal
// fingerprints, and different ones differ in two independent 64-bit hashes. Hashing the calls
// costs a small part of writing the document and then hashing its bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quillon {

class TXmlDigest {
public:
  // The layout is the same for every document a given writer makes.
  void setAutoFormatting(bool) {}
  void setAutoFormattingIndent(int) {}

  void writeStartDocument() { event('D'); }
  void writeEndDocument() { event('E'); }
  void writeStartElement(QStringView name) { record('<', name); }
  void writeEndElement() { event('>'); }
  void writeTextElement(QStringView name, QStringView value) { record('T', name, value); }
  void writeAttribute(QStringView name, QStringView value) { record('A', name, value); }
  void writeCharacters(QStringView value) { record('C', value); }
  void writeComment(QStringView value) { record('!', value); }
  void writeEntityReference(QStringView name) { record('&', name); }
  // The writers this stands in for leave out, beforehand, what XML cannot carry.
  bool hasError() const { return false; }

  // The fingerprint of everything written (16 bytes).
  QByteArray Result();

private:
  void event(char kind) {
    if (m_used == m_buffer.size())
      fold();
    m_buffer[m_used++] = kind;
  }
  // A call and its texts, each text with its length in front, so that no two sequences of texts
  // hash alike. Nearly every call is short and goes into the buffer in one step.
  template <class... Texts>
  void record(char kind, Texts... texts) {
    const size_t bytes = 1 + ((sizeof(uint64_t) + size_t(texts.size()) * sizeof(char16_t)) + ...);
    if (bytes > kShortRecord || m_used + bytes > m_buffer.size()) {
      event(kind);
      (text(texts), ...);
      return;
    }
    char *out = m_buffer.data() + m_used;
    *out++ = kind;
    ((out = put(out, texts)), ...);
    m_used += bytes;
  }
  static char *put(char *out, QStringView value) {
    const auto length = uint64_t(value.size());
    std::memcpy(out, &length, sizeof(length));
    out += sizeof(length);
    if (!value.isEmpty())  // an empty text may have no characters to point at
      std::memcpy(out, value.utf16(), size_t(value.size()) * sizeof(char16_t));
    return out + size_t(value.size()) * sizeof(char16_t);
  }
  // A text with its length in front, hashed where it stands when it is larger than the buffer.
  void text(QStringView value);
  // Hashes the buffered bytes into the running state.
  void fold();

  static constexpr size_t kShortRecord = 1024;
  std::array<char, 32 * 1024> m_buffer;
  size_t m_used = 0;
  size_t m_lanes[2] = {0x9e3779b97f4a7c15u, 0xc2b2ae3d27d4eb4fu};  // two independent hashes
};

}  // namespace quillon
