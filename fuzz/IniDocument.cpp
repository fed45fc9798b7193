// Feeds arbitrary bytes to the settings file reader. What it writes back must read back to
// the same document, and setting a value must never add a section or key besides that one.
#include "services/settings/IniDocument.h"
#include "services/settings/SettingsValues.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  quillon::IniDocument ini = quillon::IniDocument::fromText(bytes);
  const QByteArray written = ini.toText();
  if (quillon::IniDocument::fromText(written).toText() != written)
    abort();
  const qsizetype sections = ini.sectionNames().size();
  ini.setValue(QStringLiteral("Quillon"), QStringLiteral("Language"), QString::fromUtf8(bytes.left(64)));
  if (ini.sectionNames().size() > sections + 1)
    abort();
  const QString value = ini.readString(QStringLiteral("Quillon"), QStringLiteral("Language"), QString());
  quillon::CommaTextToList(value);
  quillon::TColor color = 0;
  QString error;
  quillon::ColorFromText(value, color, error);
  return 0;
}
