// One tab of the multiAVCHD editor: its seven columns (number, time, four names, thumbnail
// time) and its export.
#include "editors/avchd/AvchdEditor.h"
#include "editors/lists/ChapterListModel.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"

namespace quillon {

namespace {

// The order of the entries defines the column numbers that the panel code uses as acNumber to
// acThumbnail, so an entry can't be moved on its own. Captions are functions and not fixed texts,
// so each call fetches the current wording.
std::vector<TChapterListColumn> AvchdColumns() {
  auto nameColumn = [](int line) {
    // The line is captured by value, because these functions run long after nameColumn has
    // returned.
    return TChapterListColumn{[line](const TChapData &chapter) { return AvchdName(chapter, line); },
                              [line] { return GetCmpText(Cmp::Name) + QStringLiteral(" %1").arg(line); },
                              {}};
  };
  return {
      {[](const TChapData &chapter) { return chapter.Number; }, [] { return GetCmpText(Cmp::Number); }, {}},
      {[](const TChapData &chapter) { return chapter.TimeText; },
       [] { return GetCmpText(Cmp::TimeStamp); },
       {}},
      nameColumn(1),
      nameColumn(2),
      nameColumn(3),
      nameColumn(4),
      {[](const TChapData &chapter) { return AvchdThumbnailText(chapter); },
       [] { return GetCmpText(Cmp::Thumbnail); },
       {}},
  };
}

// The header images of the columns: number, time, four names, thumbnail time.
const std::vector<int> kColumnImages = {9, 10, 11, 11, 11, 11, 10};

}  // namespace

TAVCHDTab::TAVCHDTab(TAVCHD &editor, int index) : TFlatListTab(editor, index) {
  PrepareAvchdList(*Chapters);
  // The model is built on the list prepared above, and CreateControls comes last so that the model
  // already exists when the list view is made.
  Model = std::make_unique<TChapterListModel>(*Chapters, AvchdColumns());
  CreateControls(editor, kColumnImages);
}

int TAVCHDTab::CompareTo(const TAVCHDTab &other) const {
  return Chapters->CompareTo(*other.Chapters, atName4 + 1);
}

std::unique_ptr<TSimpleChaps> TAVCHDTab::ExportToSimpleChaps() const {
  std::unique_ptr<TSimpleChaps> list = ExportAvchdChapters(*Chapters);
  list->FileName = FileName();
  // The extension is set only for a tab that has a file; otherwise the exported list keeps the one
  // it came with.
  if (HasFile)
    list->FileExt = QStringLiteral(".txt");
  return list;
}

}  // namespace quillon
