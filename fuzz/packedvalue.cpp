// Packed chapter and tag sets come from the chapter database, written by any client: every
// read must end with a text or an error message, whatever the bytes, and never unpack more
// than the allowed size.
#include "services/database/client/DataPacker.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  QString text;
  QString errorText;
  quillon::UnpackText(bytes, text, errorText);

  // The record stream as it stands: walk it by position and search it by name.
  quillon::TMemoryDataPacker packer(0);
  packer.Stream() = bytes;
  QByteArray params;
  QByteArray value;
  try {
    for (int i = 0; i < 4; ++i) packer.ReadNextValue(quillon::TPackedKind::Stream, params, value);
  } catch (const quillon::EPackerError &) {
  }
  try {
    packer.SetPosition(static_cast<qint64>(size / 2));
    packer.ReadValueByName(QStringLiteral("title"), quillon::TPackedKind::Integer, params, value);
  } catch (const quillon::EPackerError &) {
  }
  return 0;
}
