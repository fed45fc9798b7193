// Tags XML: the reader on any text, and the writer on whatever it read, which must read back
// into the same model; the fingerprint of what was read and of what was read back agree with
// their written documents.
#include "model/tags/MatroskaTags.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The writer leaves an empty language out, which reads back as "und".
void emptyLanguageAsUnd(quillon::TSimpleTagClass &simple) {
  if (simple.LanguageIETF.isEmpty())
    simple.LanguageIETF = QStringLiteral("und");
  for (const auto &child : simple) emptyLanguageAsUnd(*child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  quillon::TMkTags tags;
  QString error;
  if (!tags.LoadFromXMLString(QString::fromUtf8(bytes), error))
    return 0;
  QString xml;
  if (!tags.SaveToXMLString(xml))
    abort();
  quillon::TMkTags again;
  if (!again.LoadFromXMLString(xml, error) && tags.GetTags(0)->Count() > 0) {
    // Only a set whose Tags all lost their SimpleTags may fail the root check when written.
    bool anySimple = false;
    for (const auto &tag : *tags.GetTags(0)) anySimple = anySimple || tag->SimpleTags().Count() > 0;
    if (anySimple)
      abort();
    return 0;
  }
  // The fingerprint follows the written document: equal exactly when the two are written alike.
  QString xmlAgain;
  if (!again.SaveToXMLString(xmlAgain))
    abort();
  if ((xmlAgain == xml) != (again.XmlFingerprint() == tags.XmlFingerprint()))
    abort();
  if (again.Count() > 0 && again.GetText() != tags.GetText()) {
    // Tags without SimpleTags are not written; everything else must come back.
    quillon::TMkTags written;
    written.AppendTags(tags, false);
    for (const auto &source : written) {
      for (int t = source->Count() - 1; t >= 0; --t)
        if (source->GetTag(t)->SimpleTags().Count() == 0)
          source->Delete(t);
      for (const auto &tag : *source)
        for (const auto &simple : tag->SimpleTags()) emptyLanguageAsUnd(*simple);
    }
    if (again.GetText() != written.GetText())
      abort();
  }
  return 0;
}
