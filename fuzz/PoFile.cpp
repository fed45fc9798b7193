// Feeds arbitrary bytes to the .po reader and applies whatever it accepts to the catalogues.
#include "headless/texts/PoFile.h"
#include "headless/texts/LanguageSwitch.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static QTemporaryDir folder;
  static const QString path = folder.filePath(QStringLiteral("fuzz.po"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return 0;
  file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  file.close();
  quillon::PoFile po;
  QString error;
  if (quillon::ReadPoFile(path, po, error))
    quillon::ApplyTranslation(po);
  return 0;
}
