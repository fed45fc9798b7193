// Matroska chapter sources opened while a list editor is active: each edition becomes one
// chapter list.
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/matroska/MatroskaReader.h"

#include <QFileInfo>

#include <exception>

namespace quillon {

namespace {
constexpr int kConverterEditor = 4;
}  // namespace

int TLoadSystem::LoadMatroskaEditionsAsLists(const QString &fileName, bool append, QString &errorText,
                                             TXmlTree &document, bool fromMp4) {
  TMkChapters chapters;
  errorText = chapters.LoadFromXML(document, false, false);
  if (!errorText.isEmpty())
    return 3;
  return LoadMatroskaEditionsAsLists(fileName, append, chapters, fromMp4);
}

int TLoadSystem::LoadMatroskaEditionsAsLists(const QString &fileName, bool append, QString &errorText,
                                             TMatroska_Parser &parser, bool fromMp4) {
  TMkChapters chapters;
  if (!parser.ReadChapters(chapters, false)) {
    errorText = parser.ErrorText;
    return 3;
  }
  errorText.clear();
  return LoadMatroskaEditionsAsLists(fileName, append, chapters, fromMp4);
}

int TLoadSystem::LoadMatroskaEditionsAsLists(const QString &fileName, bool append, TMkChapters &chapters,
                                             bool fromMp4) {
  const int editor = ActiveEditor ? ActiveEditor() : 0;
  const bool onlyOne = ReloadOneEdition && !fromMp4;
  // Only editions with chapters become lists; the first and the last of those open and close
  // the set for the receiver, whatever editions without chapters stand around them.
  auto handedOver = [&](int index) {
    const TEditionEntry *edition = chapters.GetEdition(index);
    return edition && !edition->Chapters.IsEmpty() && !(onlyOne && index != ReloadEditionIndex);
  };
  int first = 0;
  while (first < chapters.Count() && !handedOver(first)) ++first;
  int last = chapters.Count() - 1;
  while (last >= first && !handedOver(last)) --last;
  for (int index = first; index <= last; ++index) {
    if (!handedOver(index))
      continue;
    const TEditionEntry *edition = chapters.GetEdition(index);
    auto list = std::make_unique<TSimpleChaps>();
    edition->ExportToSimpleChaps(*list, UseHiddenChapters, UseNestedChapters, UseDisabledChapters);
    list->FileName = fileName;
    list->FileExt = QLatin1Char('.') + QFileInfo(fileName).suffix().toLower();
    if (fromMp4) {
      list->FormatCode = ChapterFormat::Mp4Edition;
    } else {
      if (chapters.Count() > 1 || editor == kConverterEditor)
        list->Caption = QString::number(index + 1) + QStringLiteral(". ") + GetCmpText(Cmp::Edition);
      list->EditionIndex = index;
    }
    HandOverList(std::move(list), append, index == first, index == last);
  }
  return 0;
}

}  // namespace quillon
