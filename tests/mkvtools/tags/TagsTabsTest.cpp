// The tabs of the tags editor: made where the position rule says, duplicated, cleared, closed
// and dragged, with the tab list always in the visible order; and the tree over a tab's tags.
#include "mkvtools/TagsEditorTestSupport.h"

#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/TagSetHost.h"

#include <QHeaderView>
#include <QMenu>
#include <QPaintEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

namespace quillon::test {
namespace {

// Test notation for tags: S starts a group, T a Tag with its level and type, and the dots before a
// SimpleTag give its depth. A value such as E:7 is a target UID, and @ gives the language.
const char kOne[] = "S|T 50 MOVIE E:7|. TITLE=One @en *";
const char kTwo[] = "S|T 30 CHAPTER C:9|. TITLE=Two|S|T 50 -|. ARTIST=Me";

class TagsTabsTest : public TagsEditorTest {};

// Captions stand in for the tabs here, so the order of the pages can be read straight off
// pageCaptions(). With A and B open and B shown, rule 2 puts C before B, which gives A, C, B.
TEST_F(TagsTabsTest, NewTabsGoWhereThePositionRuleSays) {
  struct Case {
    int insertType;
    QStringList expected;  // first words of the captions after making tabs A, B, then (with B shown) C
  };
  const Case cases[] = {
      {0, {"C", "A", "B"}},  // first
      {1, {"A", "B", "C"}},  // last
      {2, {"A", "C", "B"}},  // before the shown tab
      {3, {"A", "B", "C"}},  // after the shown tab
  };
  WindowOptions().UserTabNaming = true;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.insertType);
    // The second argument true closes the whole row, so no tab of the previous case shifts the
    // positions of this one.
    editor().CloseTagsTabs(true, true);
    // A and B are made under rule 1 so that they stand in a known order with B shown. The rule
    // under test is set only for C.
    WindowOptions().NewTabInsertType = 1;
    editor().NewTagsTab(false)->SetCaption(QStringLiteral("A"));
    editor().NewTagsTab(false)->SetCaption(QStringLiteral("B"));
    WindowOptions().NewTabInsertType = c.insertType;
    TMT_TagsTab *made = editor().NewTagsTab(false);
    made->SetCaption(QStringLiteral("C"));
    EXPECT_EQ(pageCaptions(), c.expected);
    // The new tab becomes the shown one wherever it was inserted, so rules 2 and 3 would next
    // count from C.
    EXPECT_EQ(editor().CurrentTab(), made);
    EXPECT_TRUE(tabsInStep());
  }
}

TEST_F(TagsTabsTest, UserTabNamesCountFromOneAgainAfterTheLastTabClosed) {
  WindowOptions().UserTabNaming = true;
  WindowOptions().UserTabName = QStringLiteral("Tags");
  WindowOptions().UserTabNameFirst = true;
  editor().NewTagsTab(false);
  editor().NewTagsTab(false);
  EXPECT_EQ(pageCaptions(), (QStringList{"Tags 1", "Tags 2"}));
  // Closes the second tab. The next one is then called Tags 3, not Tags 2, because the number
  // comes from a running counter and not from the count of open tabs.
  editor().CloseTagsTab(1, 2);
  editor().NewTagsTab(false);
  EXPECT_EQ(pageCaptions(), (QStringList{"Tags 1", "Tags 3"})) << "numbering goes on while a tab is open";
  editor().CloseTagsTabs(false, true);
  EXPECT_EQ(editor().CurrentTagsTab, -1);
  // With this option off the number goes before the name. The expected "1 Tags" thus checks two
  // things at once: the order of the parts and the counter that restarted when no tab was left.
  WindowOptions().UserTabNameFirst = false;
  editor().NewTagsTab(false);
  EXPECT_EQ(pageCaptions(), QStringList{"1 Tags"});
}

TEST_F(TagsTabsTest, DuplicateClearAndCloseKeepTheTabListInStep) {
  TMT_TagsTab *first = tabWith(kOne);
  first->SetFileName(QStringLiteral("/films/one.xml"));
  first->SetCaption(QStringLiteral("one.xml"));
  // File name, caption and binding are set by hand, without a file on disk, so that the duplicate
  // has something to take over besides the tags.
  first->SetBound(true);
  tabWith(kTwo);
  editor().Pages()->setCurrentIndex(0);
  ASSERT_EQ(editor().CurrentTab(), first);

  editor().DuplicateTagsTab();
  TMT_TagsTab *copy = editor().CurrentTab();
  ASSERT_NE(copy, first);
  EXPECT_EQ(currentTags(), tagsDump(*first->Tags));
  EXPECT_TRUE(copy->BoundToFile);
  EXPECT_EQ(copy->FileName(), QStringLiteral("/films/one.xml"));
  EXPECT_EQ(copy->Caption(), QStringLiteral("one.xml"));
  // Equal dumps alone would also pass if both tabs shared their groups. Different pointers show
  // that a change in the copy cannot reach the first tab.
  EXPECT_NE(copy->Tags->GetTags(0), first->Tags->GetTags(0)) << "a deep copy";
  EXPECT_EQ(pageCaptions().size(), 3);
  EXPECT_TRUE(tabsInStep());

  // Clearing works on the shown tab, which is the copy. It drops the tags and the tie to the file
  // together, so file name and caption both fall back to the default text.
  editor().ClearTagsTab();
  EXPECT_EQ(currentTags(), QString());
  EXPECT_FALSE(copy->HasNodes());
  EXPECT_FALSE(copy->BoundToFile);
  EXPECT_EQ(copy->FileName(), QStringLiteral("New Matroska XML file"));
  EXPECT_EQ(copy->Caption(), QStringLiteral("New Matroska XML file"));

  // Closing the tabs right of the shown one leaves the ones left of it.
  editor().Pages()->setCurrentIndex(0);
  // The first argument picks the side, true for right, and the second being false limits the
  // closing to that side. With page 0 shown, both other tabs go.
  editor().CloseTagsTabs(true, false);
  EXPECT_EQ(editor().TabCount(), 1);
  EXPECT_EQ(editor().CurrentTab(), first);
  EXPECT_TRUE(tabsInStep());
}

TEST_F(TagsTabsTest, ClosingTheTabsLeftOfTheShownOne) {
  tabWith(kOne);
  tabWith(kTwo);
  TMT_TagsTab *third = tabWith(kOne);
  // The tab made last is the shown one, so closing to its left removes the first two and leaves
  // only the third.
  editor().CloseTagsTabs(false, false);
  EXPECT_EQ(editor().TabCount(), 1);
  EXPECT_EQ(editor().CurrentTab(), third);
  EXPECT_TRUE(tabsInStep());
}

TEST_F(TagsTabsTest, ADraggedTabKeepsItsTagsAndClosesItself) {
  TMT_TagsTab *a = tabWith(kOne);
  TMT_TagsTab *b = tabWith(kTwo);
  TMT_TagsTab *c = tabWith("S|T 50 -|. C=3");
  // The user drags the first tab to the end of the row (Qt moves it, the shell tells the editor).
  editor().Pages()->tabBar()->moveTab(0, 2);
  EXPECT_TRUE(tabsInStep());
  // Moving index 0 to 2 turns a, b, c into b, c, a. The editor's own list has to make the same
  // move, since a page and its tags are matched by index.
  EXPECT_EQ(editor().GetTagsTab(0), b);
  EXPECT_EQ(editor().GetTagsTab(1), c);
  EXPECT_EQ(editor().GetTagsTab(2), a);
  // Closing the dragged tab through the shell's tab menu closes that tab and no other.
  editor().Pages()->setCurrentIndex(2);
  // Guards the close below: had the list kept its old order, index 2 would still mean c, and the
  // menu would close the wrong tab.
  ASSERT_EQ(editor().CurrentTab(), a);
  TabMenuClose(MainWindow);
  EXPECT_EQ(editor().TabCount(), 2);
  EXPECT_EQ(editor().GetTagsTab(0), b);
  EXPECT_EQ(editor().GetTagsTab(1), c);
  EXPECT_TRUE(tabsInStep());
}

TEST_F(TagsTabsTest, NewFromTheShellMakesATabWithOneTagsGroup) {
  // The reference leads to the shared settings, so the values set here are the ones the menu
  // command finds. Each differs from the others so that a mix-up shows in the expected text.
  TTagsSettings &s = TagsSettings();
  s.autoTarTargetTypeValue = QStringLiteral("30");
  s.autoTarTargetType = QStringLiteral("CHAPTER");
  s.autoSimTagName = QStringLiteral("TITLE");
  s.autoSimTagLangIETF = QStringLiteral("de");
  MenuNewTab(MainWindow);
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 30 CHAPTER|. TITLE= @de *"));
  // A path counts from zero through group, Tag and child. Child 0 of a Tag is its Targets node, so
  // the first SimpleTag is child 1.
  EXPECT_EQ(editor().CurrentTab()->FocusedPath(), (TagsPath{0, 0, 1})) << "its SimpleTag is focused";
  EXPECT_TRUE(tabsInStep());
}

TEST_F(TagsTabsTest, AppendingFillsOnlyTheNewGroups) {
  TMT_TagsTab *tab = tabWith(kOne);
  // Collapsing first makes a refill visible: filling a group opens its branches, so group 0 would
  // be expanded again if FillTree touched it.
  tab->Tree->collapseAll();
  fillTags(*tab->Tags, "S|T 50 -|. A=1|. B=2");
  // The group was added to the tags behind the model's back, so the tree lags behind until this
  // call. The argument true keeps the rows already there and adds only the missing ones.
  tab->FillTree(true);
  EXPECT_TRUE(tab->Model->MatchesTags());
  EXPECT_FALSE(tab->Tree->isExpanded(tab->Model->IndexOfPath({0}))) << "the old group was not filled again";
  EXPECT_TRUE(tab->Tree->isExpanded(tab->Model->IndexOfPath({1})));
  EXPECT_EQ(tab->FocusedPath(), (TagsPath{1, 0, 1})) << "the first SimpleTag added is focused";
}

TEST_F(TagsTabsTest, AFilledTreeHasTheShapeOfItsTagsWithEveryBranchOpen) {
  TMT_TagsTab *tab = tabWith("S|T 50 -|. TITLE=x|.. PART=y|... SUB=z|. ARTIST=Me|S|T 30 -|S|T 20 -|. A=1");
  EXPECT_TRUE(tab->Model->MatchesTags());
  int nodes = 0;
  // The lambda receives itself as an argument because it has no name to call itself by. The return
  // type is written out since it could not be deduced before the recursive call.
  const auto visit = [&](auto &self, const QModelIndex &parent) -> void {
    for (int row = 0; row < tab->Model->rowCount(parent); ++row) {
      const QModelIndex index = tab->Model->index(row, 0, parent);
      const TagsPath path = tab->Model->PathOf(index);
      SCOPED_TRACE(XMLIndexText(path).toStdString());
      ++nodes;
      // The model's kind for a row must agree with the kind that follows from the path alone, so a
      // row built at the wrong depth is found here.
      EXPECT_EQ(tab->Model->KindOf(index), TagsNodeKindOf(path));
      if (tab->Model->rowCount(index) > 0) {
        EXPECT_TRUE(tab->Tree->isExpanded(index)) << "a node with children shows them";
      }
      self(self, index);
    }
  };
  visit(visit, {});
  // Three groups; three Tags, each with its Targets; TITLE, PART, SUB, ARTIST and A.
  EXPECT_EQ(nodes, 3 + 3 + 3 + 5);
}

TEST_F(TagsTabsTest, RefreshingEveryCellRepaintsEveryRow) {
  TMT_TagsTab *tab = tabWith("S|T 50 -|. TITLE=x|.. PART=y|S|T 30 -|. ARTIST=Me");
  // The tree on screen: its page and the tags editor's page are the shown ones.
  for (QWidget *w = tab->Tree; w->parentWidget(); w = w->parentWidget()) {
    // A stacked widget shows only its current page, so show() on the tree would not be enough. The
    // walk makes each page on the way up to the window the current one.
    if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
      stack->setCurrentWidget(w);
    w->show();
  }
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  ASSERT_TRUE(tab->Tree->isVisible());
  tab->Tree->expandAll();
  // Works off the paint events left over from showing and expanding. Otherwise they would reach
  // the spy and pass for the work of RefreshCells.
  QCoreApplication::processEvents();
  // Adds up the painted regions, since one refresh may arrive as several paint events. Returning
  // false lets the tree handle each event as usual.
  struct PaintSpy : QObject {
    bool eventFilter(QObject *, QEvent *event) override {
      if (event->type() == QEvent::Paint)
        region += static_cast<QPaintEvent *>(event)->region();
      return false;
    }
    QRegion region;
  } painted;
  // Item views paint on their viewport, so a filter on the tree itself would miss the painting of
  // the rows.
  tab->Tree->viewport()->installEventFilter(&painted);
  tab->Model->RefreshCells();
  QCoreApplication::processEvents();
  tab->Tree->viewport()->removeEventFilter(&painted);
  int rows = 0;
  for (QModelIndex index = tab->Model->index(0, 0); index.isValid();
       index = tab->Tree->indexBelow(index), ++rows) {
    const QRect row = tab->Tree->visualRect(index);
    // Subtracting the painted region from the row leaves nothing only if the row was covered over
    // its full width and height.
    EXPECT_TRUE((QRegion(row) - painted.region).isEmpty()) << tab->Model->PathOf(index).size();
  }
  // Keeps the loop from passing without having looked at anything. The expanded tree has nine
  // rows: five in the first group and four in the second.
  EXPECT_GE(rows, 6);
}

TEST_F(TagsTabsTest, TreeCellsFollowTheColumnOptions) {
  TMT_TagsTab *tab = tabWith("S|T 50 MOVIE E:7 T:2|. TITLE=Film @en|.. SUB=Part");
  const TTagsTreeModel &model = *tab->Model;
  struct Row {
    TagsPath path;
    QStringList cells;
  };
  // The index text counts from one while the path counts from zero, so {0, 0, 1, 0} reads 1.1.2.1.
  // Targets join type and level as MOVIE (50), and E:7 and T:2 are counted together as two UIDs.
  const Row rows[] = {
      {{0}, {"1", "Tags", "", "", ""}},
      {{0, 0}, {"1.1", "Tag", "", "", ""}},
      {{0, 0, 0}, {"1.1.1", "Targets", "MOVIE (50)", "2 Target UID(s)", ""}},
      {{0, 0, 1}, {"1.1.2", "SimpleTag", "TITLE", "Film", "en"}},
      {{0, 0, 1, 0}, {"1.1.2.1", "SimpleTag", "SUB", "Part", ""}},
  };
  for (const Row &row : rows) {
    QStringList cells;
    for (int column = 0; column < TTagsTreeModel::ColumnCount; ++column)
      cells << model.CellText(row.path, column);
    EXPECT_EQ(cells, row.cells) << XMLIndexText(row.path).toStdString();
  }
  // With the element column hidden, groups and Tags show their name in the TagName column.
  QMenu *header = comp<QMenu>("PoM_MT_Tags_VSTHeader");
  emit header->aboutToShow();
  comp<QAction>("Mit_MT_Tags_VSTHeader_ShowColXMLElement")->trigger();
  EXPECT_TRUE(tab->Tree->header()->isSectionHidden(TTagsTreeModel::colElement));
  EXPECT_EQ(model.CellText({0, 0}, TTagsTreeModel::colName), QStringLiteral("Tag"));
  // With the TagString column fixed as the main column they show it there instead.
  emit header->aboutToShow();
  comp<QAction>("Mit_MT_Tags_VSTHeader_ColFixTagString")->trigger();
  EXPECT_EQ(tab->Tree->treePosition(), TTagsTreeModel::colValue);
  // The element name appears in one column at a time, so it has to leave the TagName column when
  // TagString takes over.
  EXPECT_EQ(model.CellText({0, 0}, TTagsTreeModel::colName), QString());
  EXPECT_EQ(model.CellText({0, 0}, TTagsTreeModel::colValue), QStringLiteral("Tag"));
}

TEST_F(TagsTabsTest, HeaderMenuChangesEveryTreeAndTheOptions) {
  TMT_TagsTab *a = tabWith(kOne);
  TMT_TagsTab *b = tabWith(kTwo);
  QMenu *header = comp<QMenu>("PoM_MT_Tags_VSTHeader");
  // Emitting the signal stands in for opening the menu, without a popup that would wait for the
  // user.
  emit header->aboutToShow();
  comp<QAction>("Mit_MT_Tags_VSTHeader_ColFixXMLElement")->trigger();
  EXPECT_EQ(TagsSettings().ColFixMainType, 1);
  for (TMT_TagsTab *tab : {a, b}) EXPECT_EQ(tab->Tree->treePosition(), TTagsTreeModel::colElement);
  // Hiding the element column while it is the fixed main column gives up the fixing.
  emit header->aboutToShow();
  comp<QAction>("Mit_MT_Tags_VSTHeader_ShowColXMLElement")->trigger();
  EXPECT_EQ(TagsSettings().ColFixMainType, 0);
  EXPECT_FALSE(TagsSettings().ColShowElements);
  for (TMT_TagsTab *tab : {a, b}) {
    EXPECT_TRUE(tab->Tree->header()->isSectionHidden(TTagsTreeModel::colElement));
    // The branches cannot hang on a hidden column, so the tree position moves to the index column
    // in both trees.
    EXPECT_EQ(tab->Tree->treePosition(), TTagsTreeModel::colXMLIndex);
  }
  // A width given in one tree goes to the other trees too.
  a->Tree->header()->resizeSection(TTagsTreeModel::colName, 222);
  // The new width travels from the header of a to the options and on to b, so both places are
  // checked.
  EXPECT_EQ(TagsSettings().ColWidthName_Target, 222);
  EXPECT_EQ(b->Tree->header()->sectionSize(TTagsTreeModel::colName), 222);
  // Reset brings back every column.
  emit header->aboutToShow();
  comp<QAction>("Mit_MT_Tags_VSTHeader_ResetCols")->trigger();
  EXPECT_TRUE(TagsSettings().ColShowElements);
  EXPECT_EQ(TagsSettings().ColWidthName_Target, 150);
  for (TMT_TagsTab *tab : {a, b}) {
    EXPECT_FALSE(tab->Tree->header()->isSectionHidden(TTagsTreeModel::colElement));
    EXPECT_EQ(tab->Tree->header()->sectionSize(TTagsTreeModel::colName), 150);
  }
}

TEST_F(TagsTabsTest, TreeMenuRunsWhatIsConnectedAndDisablesTheRest) {
  TMT_TagsTab *tab = tabWith(kTwo);
  QMenu *menu = comp<QMenu>("PoM_MT_Tags_VST");
  emit menu->aboutToShow();
  EXPECT_TRUE(comp<QAction>("Mit_MT_Tags_VST_AllNodes_Collapse")->isEnabled());
  EXPECT_FALSE(comp<QAction>("Mit_MT_Tags_VST_Paste")->isEnabled());
  // Compared with the registry instead of a fixed value: the entry is enabled exactly when an
  // element editor is registered for the tags editor.
  EXPECT_EQ(comp<QAction>("Mit_MT_Tags_VST_Duplicate")->isEnabled(),
            EditorsOf(MainWindow).Has<TElementEditor>(aeMTTags));
  comp<QAction>("Mit_MT_Tags_VST_AllNodes_Collapse")->trigger();
  EXPECT_FALSE(tab->Tree->isExpanded(tab->Model->IndexOfPath({0})));
  comp<QAction>("Mit_MT_Tags_VST_AllNodes_Expand")->trigger();
  // Path {1, 0} is a Tag inside the second group, so this shows that expanding reached below the
  // top level and beyond the first group.
  EXPECT_TRUE(tab->Tree->isExpanded(tab->Model->IndexOfPath({1, 0})));
  // Clearing the tree empties a copy buffer that points into it.
  TagsClipboard.Set(tab->Tags.get(), tab->Tags->FindElement({0, 0}), false, {0, 0});
  comp<QAction>("Mit_MT_Tags_VST_AllNodes_Clear")->trigger();
  EXPECT_EQ(currentTags(), QString());
  EXPECT_EQ(TagsClipboard.Model.load(), nullptr);
  EXPECT_TRUE(tabsInStep());
}

TEST_F(TagsTabsTest, ClosingATabWhoseElementWasCopiedLeavesNothingToPaste) {
  TMT_TagsTab *tab = tabWith(kOne);
  // The clipboard holds pointers into the tab's tags. Closing the tab ends the life of those tags,
  // so both pointers must be null afterwards or a later paste would read freed memory.
  TagsClipboard.Set(tab->Tags.get(), tab->Tags->FindElement({0, 0, 1}), true, {0, 0, 1});
  editor().CloseTagsTab(0, 1);
  EXPECT_EQ(TagsClipboard.Model.load(), nullptr);
  EXPECT_EQ(TagsClipboard.Element, nullptr);
}

TEST_F(TagsTabsTest, TagsMadeByTheChapterEditorOpenInANewTagsTab) {
  // Another editor is made active first, so that the switch to the tags editor seen below can only
  // come from ShowNewTagSet.
  SetActiveEditor(MainWindow, aeMatroska);
  TTagSetHost *sets = window().Hosts().Find<TTagSetHost>();
  // The tag set host is looked up by its interface and turns out to be the tags editor itself, so
  // the new tab can be examined through editor().
  ASSERT_EQ(sets, &editor());
  ASSERT_TRUE(sets->ShowNewTagSet(tagsFrom("S|T 50 EPISODE E:11|. TITLE=Edition entry 1")));
  EXPECT_EQ(ActiveEditorOf(MainWindow), int(aeMTTags));
  EXPECT_EQ(currentTags(), QStringLiteral("S|T 50 EPISODE E:11|. TITLE=Edition entry 1"));
  EXPECT_EQ(editor().CurrentTab()->FocusedPath(), (TagsPath{0, 0, 1}));
  EXPECT_TRUE(tabsInStep());
}

}  // namespace
}  // namespace quillon::test
