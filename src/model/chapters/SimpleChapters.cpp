/*
 * Keeps the entries of a chapter list and turns them into OGM or tab-list text. SaveToFile empties
 * Text, lets FormatCode choose the writer that appends to it, and hands the result to
 * WriteTextFile. Questions about a format code are answered from the table behind
 * FindChapterFormat.
 */
#include "model/chapters/SimpleChapters.h"

#include "model/base/TextFiles.h"
#include "model/chapters/ChapterFormatTable.h"

namespace quillon {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// A text stays in its field: a TAB would start another field, a line break another chapter.
QString OneField(const QString &text) {
  QString field = text;
  // The pair goes first so that it gives one blank: "a\r\nb" becomes "a b", while the loop alone
  // would leave two.
  field.replace(QLatin1String("\r\n"), QLatin1String(" "));
  for (QChar &c : field)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
      c = QLatin1Char(' ');
  return field;
}
}  // namespace

bool IsFrameBasedFormat(int32_t formatCode) {
  // A code that is not found counts as not frame-based.
  const TChapterFormatInfo *format = FindChapterFormat(formatCode);
  return format && format->kind == TChapterFormatKind::Frame;
}

bool IsCueIndexPoint(const TSimpleChaps &list, const TChapterData &entry) {
  return list.FormatCode == ChapterFormat::Cue && entry.Nested;
}

QString FrameFormatDisplayName(int32_t formatCode) {
  const TChapterFormatInfo *format = FindChapterFormat(formatCode);
  return format && format->frameListName ? QString::fromLatin1(format->frameListName) : QString();
}

TChapterData *TSimpleChaps::AddChapter() {
  // Each entry has its own allocation, so the returned pointer stays valid while the list grows,
  // until the entry is deleted or the list cleared.
  m_chapters.push_back(std::make_unique<TChapterData>());
  return m_chapters.back().get();
}

TChapterData *TSimpleChaps::GetChapter(int index) const {
  if (index < 0 || index >= Count())
    return nullptr;
  return m_chapters[static_cast<size_t>(index)].get();
}

void TSimpleChaps::Delete(int index) {
  if (index >= 0 && index < Count())
    m_chapters.erase(m_chapters.begin() + index);
}

void TSimpleChaps::WriteOGM(int firstNumber) {
  for (int i = 0; i < Count(); ++i) {
    // With firstNumber 1, entry 0 gives "01" and entry 99 gives "100".
    const QString number = QStringLiteral("%1").arg(i + firstNumber, 2, 10, QLatin1Char('0'));
    const TChapterData &chapter = *m_chapters[static_cast<size_t>(i)];
    // A line break inside a name would end its line early and the rest would be lost on reading.
    QString name = chapter.Name;
    name.replace(QLatin1String("\r\n"), QLatin1String(" "));
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Text += QStringLiteral("CHAPTER") + number + QLatin1Char('=') + chapter.StartText + kCrLf;
    Text += QStringLiteral("CHAPTER") + number + QStringLiteral("NAME=") + name + kCrLf;
  }
}

void TSimpleChaps::WriteTabList() {
  // The names are joined by the two characters backslash and "n", not by a line break.
  static const QString kNameSeparator = QStringLiteral("\\n");
  for (const auto &chapter : m_chapters) {
    // The second column is a single blank. Empty names keep their separators, so a lone Name "A"
    // is written as A\n\n\n with literal backslashes.
    Text += OneField(chapter->StartText) + QStringLiteral("\t \t") + OneField(chapter->Name) +
            kNameSeparator + OneField(chapter->Name2) + kNameSeparator + OneField(chapter->Name3) +
            kNameSeparator + OneField(chapter->Name4) + QLatin1Char('\t') + OneField(chapter->ExtraText) +
            kCrLf;
  }
}

bool TSimpleChaps::SaveToFile(const QString &fileName) {
  // The writers only append, so text of an earlier call must go first. It is gone even when the
  // format turns out to have no writer.
  Text.clear();
  const QString target = fileName.isEmpty() ? FileName : fileName;
  switch (FormatCode) {
    case ChapterFormat::Ogm:
      WriteOGM();
      break;
    case ChapterFormat::TabList:
      WriteTabList();
      break;
    default:
      ErrorText.clear();
      return false;
  }
  ErrorText.clear();
  return WriteTextFile(target, Text, ErrorText);
}

}  // namespace quillon
