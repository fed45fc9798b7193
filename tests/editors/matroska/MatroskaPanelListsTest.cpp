// The lists of the Matroska editor's panels: what they show for the focused element, the
// controls their focus fills, reordering by drag and drop, and their column widths.
#include "editors/EditorTestSupport.h"

#include "editors/matroska/MatroskaOptions.h"
#include "shell/views/NodeTreeView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

namespace quillon::test {
namespace {

class MatroskaPanelLists : public MatroskaEditorTest {
protected:
  // A chapter "A" with two more displays, two tracks and two processes.
  void SetUp() override {
    MatroskaEditorTest::SetUp();
    tab = tabWith(QStringLiteral("E A@0 B@5; E C@0"));
    chapter = tab->Chapters->AtomOfPath({0, 0});
    chapter->InsertDisplay(1, QStringLiteral("Eins"), QStringLiteral("de"));
    chapter->InsertDisplay(2, QStringLiteral("Uno"), QString());
    chapter->Displays[2]->LanguagesIETF.clear();
    chapter->AddTrack(QStringLiteral("111"))->Comment = QStringLiteral("video");
    chapter->AddTrack(QStringLiteral("222"));
    TChapterProcess *native = chapter->AddProcess(QStringLiteral("0"), QString());
    native->AddCommand(QStringLiteral("1"), QStringLiteral("aa"));
    native->AddCommand(QStringLiteral("2"), QStringLiteral("bb"));
    TChapterProcess *dvd = chapter->AddProcess(QStringLiteral("1"), QString());
    dvd->AddCommand(QStringLiteral("0"), QStringLiteral("cc"));
    chapter->AddProcess(QStringLiteral("0"), QString());
    tab->FocusPath({0, 0});
  }
  TPanelListModel &model(TPanelListKind kind) { return *editor().ListModel(kind); }
  QString cell(TPanelListKind kind, std::vector<int> path, int column) {
    return model(kind).CellText(path, column);
  }

  TMatroskaTab *tab = nullptr;
  TChapterAtom *chapter = nullptr;
};

TEST_F(MatroskaPanelLists, FocusedChapterFillsItsLists) {
  EXPECT_EQ(model(TPanelListKind::ChapterNames).EntryCount(), 3);
  EXPECT_EQ(cell(TPanelListKind::ChapterNames, {0}, 0).toStdString(), "A");
  EXPECT_EQ(cell(TPanelListKind::ChapterNames, {1}, 1).toStdString(), "de");
  EXPECT_EQ(cell(TPanelListKind::ChapterNames, {2}, 1).toStdString(), "eng");  // no language
  EXPECT_EQ(cell(TPanelListKind::ChapterTracks, {0}, 0).toStdString(), "111");
  EXPECT_EQ(cell(TPanelListKind::ChapterTracks, {0}, 1).toStdString(), "video");
  EXPECT_EQ(cell(TPanelListKind::Processes, {0}, 0).toStdString(), "Process");
  EXPECT_EQ(cell(TPanelListKind::Processes, {0, 1}, 0).toStdString(), "Command");
  EXPECT_EQ(cell(TPanelListKind::Processes, {0, 1}, 2).toStdString(), "bb");
  EXPECT_EQ(model(TPanelListKind::EditionDisplays).EntryCount(), 0);
  // The first display is focused and shown in the name edit.
  EXPECT_EQ(
      window().comp<QLineEdit>(QStringLiteral("Edt_ChapSet_Matroska_ChapterNamesName"))->text().toStdString(),
      "A");
  EXPECT_EQ(window()
                .comp<TLabeledEdit>(QStringLiteral("LaE_ChapSet_Matroska_ChapterTrackUID"))
                ->edit()
                ->text()
                .toStdString(),
            "111");
  EXPECT_EQ(
      LanguagesCommaText({QStringLiteral("en"), QStringLiteral("a b"), QStringLiteral("x\"y")}).toStdString(),
      "en,\"a b\",\"x\"\"y\"");

  // An element without entries disables the controls of its lists.
  tab->FocusPath({0, 1});
  EXPECT_EQ(model(TPanelListKind::ChapterTracks).EntryCount(), 0);
  EXPECT_FALSE(window().comp<QWidget>(QStringLiteral("LaE_ChapSet_Matroska_ChapterTrackUID"))->isEnabled());
  EXPECT_FALSE(editor().ProcessList()->isEnabled());
  tab->FocusPath({0, 0});
  EXPECT_TRUE(window().comp<QWidget>(QStringLiteral("LaE_ChapSet_Matroska_ChapterTrackUID"))->isEnabled());
}

TEST_F(MatroskaPanelLists, ProcessFocusSetsTheComboAndTheCommandsButton) {
  auto *combo = window().comp<QComboBox>(QStringLiteral("CBE_ChapSet_Matroska_ChapterProcessCodecID_Time"));
  auto *commands = window().comp<QWidget>(QStringLiteral("SpB_ChapSet_Matroska_Commands"));
  auto *data = window().comp<TLabeledEdit>(QStringLiteral("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data"));
  TNodeTreeView *list = editor().ProcessList();
  auto focus = [&](std::vector<int> path) {
    list->setCurrentIndex(model(TPanelListKind::Processes).IndexOfPath(path));
  };
  // The chapter's focus put the first process into the combo.
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentIndex(), 0);
  focus({0, 1});
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_TRUE(commands->isEnabled());  // a command of a native process
  EXPECT_EQ(data->edit()->text().toStdString(), "bb");
  EXPECT_EQ(data->editLabel()->text().toStdString(), "ChapterProcessData");
  focus({1, 0});
  EXPECT_FALSE(commands->isEnabled());  // a command of a DVD process
  EXPECT_EQ(combo->currentIndex(), 0);
  focus({1});
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(data->editLabel()->text().toStdString(), "ChapterProcessPrivate");
  EXPECT_EQ(list->property("Tag").toInt(), 0);
}

TEST_F(MatroskaPanelLists, DisplaysReorderAndTheTreeNameFollows) {
  TNodeTreeView *list = editor().ChapterNamesList();
  list->setCurrentIndex(model(TPanelListKind::ChapterNames).index(1, 0));
  editor().PanelListDragDrop(TPanelListKind::ChapterNames, 0, TDropMode::Above);
  EXPECT_EQ(chapter->Displays[0]->ChapterString.toStdString(), "Eins");
  EXPECT_EQ(chapter->Name.toStdString(), "Eins");
  EXPECT_EQ(tab->Model->CellText({0, 0}, mcName).toStdString(), "Eins");
  EXPECT_EQ(list->currentIndex().row(), 0);

  // On empty space: to the end.
  list->setCurrentIndex(model(TPanelListKind::ChapterNames).index(0, 0));
  editor().PanelListDragDrop(TPanelListKind::ChapterNames, -1, TDropMode::Nowhere);
  EXPECT_EQ(chapter->Displays[2]->ChapterString.toStdString(), "Eins");
  EXPECT_EQ(chapter->Name.toStdString(), "A");

  // Tracks move the same way.
  editor().TracksList()->setCurrentIndex(model(TPanelListKind::ChapterTracks).index(1, 0));
  editor().PanelListDragDrop(TPanelListKind::ChapterTracks, 0, TDropMode::On);
  EXPECT_EQ(chapter->Tracks[0]->ChapterTrackNumber.toStdString(), "222");
}

TEST_F(MatroskaPanelLists, FlatListDropIndexes) {
  struct Case {
    int source, target;
    TDropMode mode;
    int count;
    int expected;  // -1: nothing moves
  };
  const Case cases[] = {
      {2, 0, TDropMode::Above, 4, 0},     {0, 2, TDropMode::Above, 4, 1},
      {0, 1, TDropMode::Above, 4, -1},    {0, 2, TDropMode::On, 4, 2},
      {3, 1, TDropMode::On, 4, 1},        {3, 1, TDropMode::Below, 4, 2},
      {0, 2, TDropMode::Below, 4, 2},     {2, 1, TDropMode::Below, 4, -1},
      {1, -1, TDropMode::Nowhere, 4, 3},  {3, -1, TDropMode::Nowhere, 4, -1},
      {0, -1, TDropMode::Nowhere, 1, -1}, {1, 1, TDropMode::On, 4, -1},
  };
  for (const Case &c : cases) {
    const std::optional<int> index = FlatListDropIndex(c.source, c.target, c.mode, c.count);
    EXPECT_EQ(index.value_or(-1), c.expected) << c.source << " -> " << c.target << " mode " << int(c.mode);
  }
}

TEST_F(MatroskaPanelLists, ProcessDropTable) {
  struct Case {
    std::vector<int> source, target;
    TDropMode mode;
    std::vector<int> expected;  // empty: nothing moves
  };
  // Three processes with 2, 1 and 0 commands.
  const std::vector<int> counts{2, 1, 0};
  const Case cases[] = {
      {{0}, {2}, TDropMode::Below, {2}},
      {{2}, {0}, TDropMode::On, {0}},
      {{0}, {1}, TDropMode::Above, {}},
      {{0}, {}, TDropMode::Nowhere, {2}},
      {{0}, {1, 0}, TDropMode::On, {}},         // a process never onto a command
      {{0, 0}, {2}, TDropMode::Above, {2, 0}},  // into a process without commands
      {{0, 0}, {0}, TDropMode::Above, {}},      // first command already
      {{0, 0}, {0}, TDropMode::On, {0, 1}},
      {{0, 1}, {0}, TDropMode::Below, {}},         // last command already
      {{0, 0}, {0, 1}, TDropMode::On, {0, 1}},     // same process, S before T: after T
      {{0, 1}, {0, 0}, TDropMode::On, {0, 0}},     // same process, S after T: before T
      {{0, 0}, {1, 0}, TDropMode::On, {1, 0}},     // another process: before T
      {{1, 0}, {0, 1}, TDropMode::Below, {0, 2}},  // below a command of another process: after it
      {{0, 0}, {0, 1}, TDropMode::Above, {}},
      {{0, 0}, {}, TDropMode::Nowhere, {2, 0}},
  };
  for (const Case &c : cases) {
    const std::optional<TProcessMove> move = ProcessListDrop(counts, c.source, c.target, c.mode);
    EXPECT_EQ(move ? move->target : std::vector<int>{}, c.expected)
        << "source " << c.source.size() << " mode " << int(c.mode);
  }
  EXPECT_TRUE(ProcessListDropAllowed(true, {0, 1}, {2}));
  EXPECT_FALSE(ProcessListDropAllowed(true, {0}, {1, 0}));
  EXPECT_FALSE(ProcessListDropAllowed(false, {0}, {1}));
}

TEST_F(MatroskaPanelLists, CommandDroppedOnAnEmptyProcessMovesThere) {
  TNodeTreeView *list = editor().ProcessList();
  list->setCurrentIndex(model(TPanelListKind::Processes).IndexOfPath({0, 0}));
  editor().ProcessesDragDrop({2}, TDropMode::Above);
  EXPECT_EQ(chapter->Processes[0]->Commands.Count(), 1);
  ASSERT_EQ(chapter->Processes[2]->Commands.Count(), 1);
  EXPECT_EQ(chapter->Processes[2]->Commands[0]->ChapterProcessData.toStdString(), "aa");
  EXPECT_TRUE(list->isExpanded(model(TPanelListKind::Processes).IndexOfPath({2})));
  EXPECT_EQ(model(TPanelListKind::Processes).PathOf(list->currentIndex()), (std::vector<int>{2, 0}));
}

TEST_F(MatroskaPanelLists, ListFocusIsKeptPerTab) {
  editor().ChapterNamesList()->setCurrentIndex(model(TPanelListKind::ChapterNames).index(2, 0));
  editor().ProcessList()->setCurrentIndex(model(TPanelListKind::Processes).IndexOfPath({1, 0}));
  TMatroskaTab *other = tabWith(QStringLiteral("E X@0"));
  EXPECT_EQ(tab->NamesFocus, 2);
  EXPECT_EQ(tab->ProcessFocus, 4);  // process 0, its two commands, process 1, its command
  other->FocusPath({0, 0});
  editor().Pages()->setCurrentIndex(tab->PageIndex());
  EXPECT_EQ(editor().ChapterNamesList()->currentIndex().row(), 2);
  EXPECT_EQ(model(TPanelListKind::Processes).PathOf(editor().ProcessList()->currentIndex()),
            (std::vector<int>{1, 0}));
}

TEST_F(MatroskaPanelLists, FittedColumnsNeverGoBelowTheUserWidth) {
  TNodeTreeView *names = editor().ChapterNamesList();
  // (Hidden widgets get no resize events; the fit runs as the resize handler would run it.)
  names->resize(100, 100);
  editor().FitPanelListColumns();
  EXPECT_EQ(names->header()->sectionSize(0), MatroskaOptions().NamesColWidthNameUserSet);
  names->resize(600, 100);
  editor().FitPanelListColumns();
  EXPECT_EQ(names->header()->sectionSize(0), 600 - (130 + 24));
  // A width the user gives is stored; a fitted one is not.
  names->header()->resizeSection(1, 90);
  EXPECT_EQ(MatroskaOptions().NamesColWidthLanguage, 90);
  EXPECT_EQ(MatroskaOptions().NamesColWidthNameUserSet, 230);

  // Comments off hides the comment columns of the track and process lists.
  SetMatroskaUseComments(false);
  EXPECT_TRUE(editor().TracksList()->header()->isSectionHidden(1));
  EXPECT_TRUE(editor().ProcessList()->header()->isSectionHidden(3));
  SetMatroskaUseComments(true);
  EXPECT_FALSE(editor().ProcessList()->header()->isSectionHidden(3));
}

}  // namespace
}  // namespace quillon::test
