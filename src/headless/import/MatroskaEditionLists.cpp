// Matroska chapter sources opened while a list editor is active: each edition becomes one
// chapter list.
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/matroska/MatroskaReader.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <vector>

namespace quillon {

namespace {
constexpr int kConverterEditor = 4;
// The result of a set none of whose chapters the loading options let into a list.
constexpr int kNothingShown = 3;

// Why such a set opens no tab: its chapters are all hidden (or disabled, or nested) and the
// options leave those out.
QString NothingShownText() {
  return GetCmpText(Cmp::NoChaptersInvisible) + QStringLiteral(" (") + GetCmpText(Cmp::UseHiddenChapters) +
         QLatin1Char(')');
}
}  // namespace

int TLoadSystem::LoadMatroskaEditionsAsLists(const QString &fileName, bool append, QString &errorText,
                                             TXmlTree &document, bool fromMp4) {
  TMkChapters chapters;
  errorText = chapters.LoadFromXML(document, false, false);
  if (!errorText.isEmpty())
    return 3;
  const QStringList notes = chapters.LoadNotes;
  const int result = LoadMatroskaEditionsAsLists(fileName, append, chapters, fromMp4);
  if (result == kNothingShown)
    errorText = NothingShownText();
  else if (result == 0)
    m_fileNotes += notes;  // what the reading left out, for the run's report
  return result;
}

int TLoadSystem::LoadMatroskaEditionsAsLists(const QString &fileName, bool append, QString &errorText,
                                             TMatroska_Parser &parser, bool fromMp4) {
  TMkChapters chapters;
  if (!parser.ReadChapters(chapters, false)) {
    errorText = parser.ErrorText;
    return 3;
  }
  errorText.clear();
  const int result = LoadMatroskaEditionsAsLists(fileName, append, chapters, fromMp4);
  if (result == kNothingShown)
    errorText = NothingShownText();
  return result;
}

int TLoadSystem::LoadMatroskaEditionsAsLists(const QString &fileName, bool append, TMkChapters &chapters,
                                             bool fromMp4) {
  const int editor = m_target->ActiveEditor();
  const bool onlyOne = ReloadOneEdition && !fromMp4;
  // Only editions with chapters that the options let into a list become lists (an edition whose
  // chapters are all hidden would open as an empty tab); the first and the last of those open
  // and close the set for the receiver, whatever editions stand around them.
  std::vector<std::unique_ptr<TSimpleChaps>> lists(size_t(std::max(chapters.Count(), 0)));
  for (int index = 0; index < chapters.Count(); ++index) {
    const TEditionEntry *edition = chapters.GetEdition(index);
    if (!edition || edition->Chapters.IsEmpty() || (onlyOne && index != ReloadEditionIndex))
      continue;
    auto list = std::make_unique<TSimpleChaps>();
    edition->ExportToSimpleChaps(*list, UseHiddenChapters, UseNestedChapters, UseDisabledChapters);
    if (list->Count() > 0)
      lists[size_t(index)] = std::move(list);
  }
  auto handedOver = [&](int index) { return lists[size_t(index)] != nullptr; };
  int first = 0;
  while (first < chapters.Count() && !handedOver(first)) ++first;
  int last = chapters.Count() - 1;
  while (last >= first && !handedOver(last)) --last;
  if (first > last)
    return kNothingShown;
  for (int index = first; index <= last; ++index) {
    if (!handedOver(index))
      continue;
    std::unique_ptr<TSimpleChaps> list = std::move(lists[size_t(index)]);
    list->FileName = fileName;
    list->FileExt = QLatin1Char('.') + QFileInfo(fileName).suffix().toLower();
    if (fromMp4) {
      list->FormatCode = ChapterFormat::Mp4Edition;
    } else {
      if (chapters.Count() > 1 || editor == kConverterEditor)
        list->Caption = QString::number(index + 1) + QStringLiteral(". ") + GetCmpText(Cmp::Edition);
      list->EditionIndex = index;
    }
    handOverList(std::move(list), append, index == first, index == last);
  }
  return 0;
}

}  // namespace quillon
