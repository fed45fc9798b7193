// Chapter XML: the reader on any bytes, and the writer on whatever it read. After one cycle
// (which gives every edition a UID and drops what XML cannot hold) writing and reading must
// reach a fixed point.
#include "model/chapters/MatroskaChapters.h"
#include "model/xml/XmlTree.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString cycle(const QString &xml) {
  quillon::TMkChapters set;
  QString error;
  if (!set.LoadFromText(xml, false, error))
    abort();  // what the writer wrote must read back
  QString out;
  if (!set.SaveToText(out))
    abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  quillon::TXmlTree document;
  QString error;
  if (!document.Parse(bytes, error))
    return 0;
  quillon::TMkChapters set;
  if (!set.LoadFromXML(document, false, false).isEmpty())
    return 0;
  QString first;
  if (!set.SaveToText(first))
    abort();
  const QString second = cycle(first);
  if (cycle(second) != second)
    abort();
  return 0;
}
