/*
 * Builds a tag set whose content depends only on the count asked for, and writes it as XML under a
 * name carrying that count. The builder and the check share one shape, a single source holding all
 * the Tags, so a set read back is judged by its counts and not by its texts.
 */
#include "TagSets.h"

#include "ChapterSets.h"

#include <QDir>

namespace quillon {

std::unique_ptr<TMkTags> LargeTagSet(int count) {
  auto tags = std::make_unique<TMkTags>();
  TTagsClass *source = tags->InsertTags(0);
  for (int i = 0; i < count; ++i) {
    TTagClass *tag = source->InsertTag(i);
    tag->GetTargets()->TargetType = QStringLiteral("CHAPTER");
    tag->GetTargets()->TargetTypeValue = QStringLiteral("30");
    // The UIDs differ from Tag to Tag: i = 7 gives 1000000000007.
    tag->GetTargets()->InsertTarget(0, tkChapterUID, QString::number(1000000000000ULL + i));
    TSimpleTagClass *title = tag->InsertSimpleTag(1);
    title->Name = QStringLiteral("TITLE");
    title->Value = QStringLiteral("Chapter title number %1 with some text").arg(i);
    title->LanguageIETF = (i % 2) ? QStringLiteral("de-CH") : QStringLiteral("en");
    title->DefaultLanguage = true;
    TSimpleTagClass *sort = title->InsertSimpleTag(0);
    sort->Name = QStringLiteral("SORT_WITH");
    // Padded with zeros to six digits, so i = 42 gives "000042".
    sort->Value = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
    sort->LanguageIETF = QStringLiteral("und");
    TSimpleTagClass *binary = tag->InsertSimpleTag(2);
    binary->Name = QStringLiteral("MCDI");
    binary->IsString = false;
    binary->Value = QStringLiteral("00112233445566778899aabbccddeeff");
  }
  return tags;
}

bool IsWholeLargeTagSet(const TMkTags &model, int tags) {
  return model.Count() == 1 && model.GetTags(0)->Count() == tags;
}

QString WriteLargeTagsXml(const QString &folder, int tags) {
  const QString path = QDir(folder).filePath(QStringLiteral("tags%1.xml").arg(tags));
  QString error;
  LargeTagSet(tags)->SaveToXML(path, error);
  // Failure is known only from the error text, which turns into an empty path here.
  return error.isEmpty() ? path : QString();
}

const QString &LargeTagsXmlFile(int tags) {
  return FileMadeOnce(QStringLiteral("tags%1.xml").arg(tags),
                      [tags](const QString &folder) { return WriteLargeTagsXml(folder, tags); });
}

}  // namespace quillon
