// One tab of the OGG/OGM editor: its three columns (number, time, name) and its export.
#include "editors/lists/ChapterListModel.h"
#include "editors/ogg/OggEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"

namespace quillon {

namespace {

// Captions are functions rather than fixed texts, so they can be fetched again after a language
// switch. The column order has to match kColumnImages.
std::vector<TChapterListColumn> OggColumns() {
  return {
      {[](const TChapData &chapter) { return chapter.Number; }, [] { return GetCmpText(Cmp::Number); }, {}},
      {[](const TChapData &chapter) { return chapter.TimeText; },
       [] { return GetCmpText(Cmp::TimeStamp); },
       {}},
      {[](const TChapData &chapter) { return chapter.Name; }, [] { return GetCmpText(Cmp::Name); }, {}},
  };
}

// The header images of the columns: number, time, name.
const std::vector<int> kColumnImages = {9, 10, 11};

}  // namespace

TOGGTab::TOGGTab(TOGG &editor, int index) : TFlatListTab(editor, index) {
  Model = std::make_unique<TChapterListModel>(*Chapters, OggColumns());
  CreateControls(editor, kColumnImages);
}

// Compares the chapter lists alone; file name and HasFile play no part.
int TOGGTab::CompareTo(const TOGGTab &other) const {
  return Chapters->CompareTo(*other.Chapters);
}

// Builds a separate list that the caller owns, so an entry changed or removed there does not alter
// the tab.
std::unique_ptr<TSimpleChaps> TOGGTab::ExportToSimpleChaps() const {
  auto list = std::make_unique<TSimpleChaps>();
  list->FormatCode = ChapterFormat::Ogm;
  list->FileName = FileName();
  if (HasFile)
    list->FileExt = QStringLiteral(".txt");
  for (int row = 0; row < Chapters->Count(); ++row) {
    const TChapData *chapter = Chapters->At(row);
    TChapterData *entry = list->AddChapter();
    entry->Name = chapter->Name;
    entry->StartText = chapter->TimeText;
    // ChaptersFromList sets times from StartNs and ignores StartText, so an entry with the text
    // alone would lose its time there.
    entry->StartNs = TimeToNs(chapter->TimeText, TimeFormat::Millis);
  }
  return list;
}

}  // namespace quillon
