// Matroska chapter sources opened while a list editor is active: each edition becomes one
// chapter list.
#include "headless/import/ChapterImport.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/chapters/SimpleChapters.h"
#include "headless/texts/TextCatalogue.h"

#include <QFileInfo>

#include <exception>

namespace quillon {

namespace {
constexpr int kConverterEditor = 4;
constexpr int kEditionCaption = 193;
}  // namespace

int TLoadSystem::LoadMatroskaEditionsAsLists(const QString &fileName, bool append, QString &errorText,
                                             const TXmlTree &document, bool fromMp4) {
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
  const int last = chapters.Count() - 1;
  const bool onlyOne = ReloadOneEdition && !fromMp4;
  for (int index = 0; index <= last; ++index) {
    if (onlyOne && index != ReloadEditionIndex)
      continue;
    const TEditionEntry *edition = chapters.GetEdition(index);
    if (!edition || edition->Chapters.IsEmpty())
      continue;
    auto list = std::make_unique<TSimpleChaps>();
    edition->ExportToSimpleChaps(*list, UseHiddenChapters, UseNestedChapters, UseDisabledChapters);
    list->FileName = fileName;
    list->FileExt = QLatin1Char('.') + QFileInfo(fileName).suffix().toLower();
    if (fromMp4) {
      list->FormatCode = ChapterFormat::Mp4Edition;
    } else {
      if (chapters.Count() > 1 || editor == kConverterEditor)
        list->Caption = QString::number(index + 1) + QStringLiteral(". ") + GetCmpText<kEditionCaption>();
      list->EditionIndex = index;
    }
    HandOverList(std::move(list), append, index == 0, index == last);
  }
  return 0;
}

}  // namespace quillon
