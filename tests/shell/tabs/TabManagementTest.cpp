// The tab manager over the real Matroska and OGG/OGM editors on a main window: row texts,
// comparison marks and their images, moving rows by drops, closing tabs, keys and mouse.
#include "shell/tabs/TabManagement.h"

#include "editors/avchd/AvchdEditor.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "editors/ogg/OggEditor.h"
#include "headless/texts/LanguageSwitch.h"
#include "mkvtools/tags/TagsEditor.h"
#include "services/editors/ogg/OggSettings.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/ButtonBars.h"
#include "support/ChapterSetBuilder.h"
#include "support/FixturePage.h"

#include <QDialog>
#include <QMenu>
#include <QTest>

namespace quillon::test {
namespace {

// Puts the Matroska, OGG and multiAVCHD editors on one main window and installs the tab manager
// over them. Dialogs go to a scripted service, so tests can count them, answer them and run code
// while the manager's window is open.
class TabManagementTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    // The shared state outlives a single test, so it is reset before the window and editors are
    // built on it, and again in TearDown.
    ResetSharedState();
    ResetLanguageState();
    ResetMatroskaOptions();
    OggSettings() = {};
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // The raw pointer is taken before ownership moves to the dialog service, so tests can still
    // queue answers and read what was shown.
    m_dialogs = dialogs.get();
    SetDialogService(std::move(dialogs));
    m_window = std::make_unique<TFrm_uvo>(ProgramWindowState());
    m_window->resize(990, 620);
    SetMainWindow(m_window.get());
    CreateXBar(m_window.get());  // the tab rows report moves and page changes to the editors
    m_matroska.make(*m_window, ProgramWindowState());
    m_ogg.make(*m_window, ProgramWindowState());
    m_avchd.make(*m_window, ProgramWindowState());
    CreateAuxiliaryWindow(m_window.get());  // the manager's list lives in one of its panels
    InstallTabManagement(*m_window);
    // Tests start on the Matroska page; those for another editor must switch before they open the
    // manager, which lists the tabs of the active editor.
    ActivateEditorPage(MainWindow, aeMatroska);
  }
  void TearDown() override {
    // A test may have pointed this global at a local store, which no longer exists by now, so it
    // is cleared before anything else is taken down.
    HotKeys = nullptr;
    // The editors were made on the window, so they go first; the global main window pointer is
    // cleared before the window itself is destroyed.
    m_avchd.reset();
    m_ogg.reset();
    m_matroska.reset();
    SetMainWindow(nullptr);
    m_window.reset();
    SetDialogService(nullptr);
    ResetMatroskaOptions();
    OggSettings() = {};
    ResetSharedState();
    QuillonHomeTest::TearDown();
  }

  // A Matroska tab holding a described set; its first chapter's display gets `language`.
  TMatroskaTab *matroskaTab(const QString &caption, const QString &description,
                            const QString &language = {}) {
    TMatroskaTab *tab = m_matroska->NewEmptyTab();
    tab->Chapters = buildSet(description);
    if (!language.isEmpty()) {
      // Needs a description whose first edition has a chapter with a display, since the first
      // entry of each list is used unchecked.
      TChapterDisplay *display = tab->Chapters->Editions[0]->Chapters[0]->Displays[0];
      display->LanguagesIETF = {language};
    }
    tab->FillTree(false);
    tab->SetCaption(caption);
    tab->Changes.MarkClean(tab->Content());  // as if read from a file: closing it loses nothing
    return tab;
  }
  // Builds an OGG tab with one chapter per name; the other chapter fields keep their defaults, so
  // tabs differ only in number and names of chapters.
  TOGGTab *oggTab(const QString &caption, const QStringList &names) {
    TOGGTab *tab = m_ogg->NewTab(true);
    std::vector<TChapData> chapters;
    for (const QString &name : names) {
      TChapData chapter;
      chapter.Name = name;
      chapters.push_back(chapter);
    }
    tab->Chapters->Append(std::move(chapters));
    m_ogg->Pages()->setTabText(m_ogg->PageOf(tab), caption);
    tab->Changes.MarkClean(tab->Content());  // as if read from a file: closing it loses nothing
    return tab;
  }
  // Opens the manager; the scripted dialog service returns at once, leaving its list filled.
  TTabManagement &open() {
    ShowTabManagement(*m_window);
    TTabManagement *manager = TTabManagement::Existing();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  static QStringList rows(const TTabManagement &manager) {
    QStringList texts;
    for (int row = 0; row < manager.RowCount(); ++row) texts << manager.RowText(row);
    return texts;
  }
  static QList<int> images(const TTabManagement &manager) {
    QList<int> result;
    for (int row = 0; row < manager.RowCount(); ++row) result << manager.RowImage(row);
    return result;
  }
  // Selects exactly the given rows and then moves the focus. The two are separate on purpose: the
  // selection decides which rows are compared, moved or deleted, while the focused row is the
  // reference of a comparison.
  static void select(TTabManagement &manager, const QList<int> &selectedRows, int focused) {
    QItemSelectionModel *selection = manager.List()->selectionModel();
    selection->clearSelection();
    for (int row : selectedRows)
      selection->select(manager.List()->model()->index(row, 0), QItemSelectionModel::Select);
    // NoUpdate moves the current row without touching the selection just made.
    selection->setCurrentIndex(manager.List()->model()->index(focused, 0), QItemSelectionModel::NoUpdate);
  }
  QStringList captions(TPageControl *pages) const {
    QStringList result;
    for (int i = 0; i < pages->count(); ++i) result << pages->tabText(i);
    return result;
  }
  // The editor's list of tabs follows the pages.
  bool matroskaInStep() const {
    // Compares position by position, so a page moved without its entry in the editor's list is
    // noticed, as is a current index left on the old place.
    for (int i = 0; i < m_matroska->TabCount(); ++i)
      if (m_matroska->MatroskaTabs[i]->TabSheet != m_matroska->Pages()->widget(i))
        return false;
    return m_matroska->CurrentMatroskaTab == m_matroska->Pages()->currentIndex();
  }

  // Not owned; the dialog service holds the object.
  ScriptedDialogs *m_dialogs = nullptr;
  // Declared before the editors, so even plain member destruction, which runs in reverse order,
  // removes them before their window.
  std::unique_ptr<TFrm_uvo> m_window;
  FixturePage<TMatroska> m_matroska;
  FixturePage<TOGG> m_ogg;
  FixturePage<TAVCHD> m_avchd;
};

TEST(TabRowMarks, MarksSimilaritiesAndImages) {
  // The order of this list is the order of the digits in the mark, so edition count comes first
  // and languages last. A 1 means that the tab differs from the reference in that point.
  const QList<int> matroskaBits = {ccEditionCount, ccChapterCount, ccDisplayNames, ccDisplayLanguages};
  EXPECT_EQ(TTabManagement::ComparisonMark(ccEqual, matroskaBits), "<0,0,0,0,> ");
  EXPECT_EQ(TTabManagement::ComparisonMark(ccEditionCount | ccDisplayLanguages, matroskaBits), "<1,0,0,1,> ");
  // A flag outside the list leaves no trace in the mark: 1 is neither 4 nor 8, so both digits stay
  // 0.
  EXPECT_EQ(TTabManagement::ComparisonMark(1, {4, 8}), "<0,0> ");
  EXPECT_EQ(TTabManagement::ComparisonMark(4 | 8, {4, 8}), "<1,1> ");
  EXPECT_EQ(TTabManagement::ComparisonMark(8, {4, 8}), "<0,1> ");

  // The value is the share of differing flags in percent, so 0 means equal: one flag of four gives
  // 25, one of two gives 50. Two values lie outside that scale: 101 for the reference row's empty
  // mark and 111 for text without a readable mark, which gets no image (-1).
  struct Case {
    const char *mark;
    int similarity;
    int image;
  };
  // Four differing Matroska flags make 100 (image 125), as two differing list flags do.
  for (const Case &c : {Case{"<> ", 101, 63}, Case{"<0,0,0,0,> ", 0, 5}, Case{"<1,0,0,0,> ", 25, 120},
                        Case{"<1,1,0,0,> ", 50, 122}, Case{"<0,1,1,1,> ", 75, 124},
                        Case{"<1,1,1,1,> ", 100, 125}, Case{"<0,0> ", 0, 5}, Case{"<0,1> ", 50, 122},
                        Case{"<1,1> ", 100, 125}, Case{"", 111, -1}, Case{"<broken", 111, -1}}) {
    SCOPED_TRACE(c.mark);
    EXPECT_EQ(TTabManagement::TabRowSimilarity(QLatin1String(c.mark)), c.similarity);
    EXPECT_EQ(TTabManagement::SimilarityImage(c.similarity), c.image);
  }
}

TEST_F(TabManagementTest, MatroskaRowsCompareWithTheFocusedTab) {
  matroskaTab("First", "E A@0 B@10 [B1@12]", "en");
  matroskaTab("Same", "E A@0 B@10 [B1@12]", "en");
  matroskaTab("Other", "E X@0 ; E Y@0", "de");
  // The manager focuses the row of the current page, which makes "First" the reference of the
  // comparison.
  m_matroska->Pages()->setCurrentIndex(0);

  MenuTabManagement(MainWindow);  // the main menu's command, through the shell's slot
  ASSERT_EQ(m_dialogs->modalShown, 1);
  TTabManagement &manager = *TTabManagement::Existing();
  EXPECT_EQ(manager.Window()->windowTitle(), "Tab management: Matroska Chapters");
  // The list fills the auxiliary window's tab-management panel, which is now the visible one.
  ASSERT_EQ(manager.Window(), Frm_DFF.data());
  EXPECT_TRUE(Frm_DFF->Panel(TAuxPanel::TabManagement)->isAncestorOf(manager.List()));
  EXPECT_TRUE(Frm_DFF->Panel(TAuxPanel::TabManagement)->isEnabled());
  EXPECT_EQ(Frm_DFF->VisiblePanel(), TAuxPanel::TabManagement);
  // The middle part is editions/chapters. Nested chapters count too: A, B and B1 make 3 in one
  // edition, while "Other" has two editions with one chapter each.
  EXPECT_EQ(rows(manager), QStringList({"First | 1/3 | en", "Same | 1/3 | en", "Other | 2/2 | de"}));
  EXPECT_EQ(manager.FocusedRow(), 0);
  EXPECT_EQ(images(manager), QList<int>({-1, -1, -1}));

  manager.CompareManagedTabs();
  // "Other" differs in all four points: 2 editions against 1, 2 chapters against 3, other names
  // and another language. That is 100 percent and so image 125.
  EXPECT_EQ(rows(manager), QStringList({"<> First | 1/3 | en", "<0,0,0,0,> Same | 1/3 | en",
                                        "<1,1,1,1,> Other | 2/2 | de"}));
  EXPECT_EQ(images(manager), QList<int>({63, 5, 125}));

  // Opening again drops the marks.
  open();
  EXPECT_EQ(rows(manager).first(), "First | 1/3 | en");
  EXPECT_FALSE(manager.Compared());
}

// Above the rows ("First | 1/3 | en") a header says what their parts stand for.
TEST_F(TabManagementTest, TheHeaderExplainsThePartsOfTheRows) {
  // Each editor gets two tabs, because the manager does not open for a single one.
  matroskaTab("First", "E A@0 B@10", "en");
  matroskaTab("Second", "E A@0", "de");
  oggTab("One", {"A"});
  oggTab("Two", {"B"});
  m_avchd->NewTab(true);
  m_avchd->NewTab(true);
  // The tags editor is not part of the fixture. As a local it is destroyed at the end of the test
  // body, before TearDown removes the window it was made on.
  FixturePage<TMT_Tags> page;
  TMT_Tags &tags = *page.make(*m_window, ProgramWindowState());
  ActivateEditorPage(MainWindow, aeMTTags);  // builds the tags page, which holds its tabs
  tags.NewTagsTab(false);
  tags.NewTagsTab(false);
  const std::pair<int, const char *> cases[] = {{aeMatroska, "Tab | Edition/Chapters | Languages"},
                                                {aeOGG, "Tab | Chapters"},
                                                {aeAVCHD, "Tab | Chapters"},
                                                {aeMTTags, "Tab"}};
  for (const auto &[editor, legend] : cases) {
    SCOPED_TRACE(testing::Message() << "editor " << editor << ": " << legend);
    ActivateEditorPage(MainWindow, editor);
    TTabManagement &manager = open();
    ASSERT_FALSE(manager.List()->isHeaderHidden());
    EXPECT_EQ(manager.List()->model()->headerData(0, Qt::Horizontal).toString(), QLatin1String(legend));
  }
}

TEST_F(TabManagementTest, OggComparisonTakesOnlyTheSelectedRowsAndOneTabShowsNothing) {
  ActivateEditorPage(MainWindow, aeOGG);
  oggTab("One", {"A", "B"});
  open();
  EXPECT_EQ(m_dialogs->modalShown, 0);  // a single tab: nothing to manage

  oggTab("Two", {"A", "B"});
  oggTab("Three", {"A", "X", "Y"});
  oggTab("Four", {"A", "X"});
  oggTab("Five", {"A", "B"});
  m_ogg->Pages()->setCurrentIndex(0);
  TTabManagement &manager = open();
  EXPECT_EQ(m_dialogs->modalShown, 1);
  EXPECT_EQ(manager.Window()->windowTitle(), "Tab management: OGG/OGM Chapters");
  EXPECT_EQ(rows(manager).at(2), "Three | 3");

  manager.CompareManagedTabs();  // one row selected: every row takes part
  // The two digits stand for chapter count and names. Against "One" (A, B), "Three" (A, X, Y)
  // differs in both, while "Four" (A, X) has the same count but another second name.
  EXPECT_EQ(rows(manager), QStringList({"<> One | 2", "<0,0> Two | 2", "<1,1> Three | 3", "<0,1> Four | 2",
                                        "<0,0> Five | 2"}));
  // Three rows are selected and row 2 has the focus, so "Three" becomes the reference and only
  // rows 1 to 3 take part.
  select(manager, {1, 2, 3}, 2);
  manager.CompareManagedTabs();
  // Names are compared only as far as both tabs have chapters: "Four" (A, X) matches the start of
  // "Three" (A, X, Y), so just the count differs. Rows outside the selection lose the marks of the
  // earlier comparison.
  EXPECT_EQ(rows(manager),
            QStringList({"One | 2", "<1,1> Two | 2", "<> Three | 3", "<1,0> Four | 2", "Five | 2"}));
  EXPECT_EQ(images(manager), QList<int>({-1, 125, 63, 122, -1}));
}

TEST_F(TabManagementTest, MultiAvchdTabsAreListedAndCompared) {
  ActivateEditorPage(MainWindow, aeAVCHD);
  for (const QStringList &names : {QStringList{"A", "B"}, QStringList{"A", "C"}, QStringList{"A"}}) {
    TAVCHDTab *tab = m_avchd->NewTab(true);
    std::vector<TChapData> chapters;
    for (const QString &name : names) {
      TChapData chapter;
      chapter.Name = name;
      chapters.push_back(chapter);
    }
    tab->Chapters->Append(std::move(chapters));
    m_avchd->Pages()->setTabText(m_avchd->PageOf(tab), QStringLiteral("T%1").arg(m_avchd->PageOf(tab)));
    tab->Changes.MarkClean(tab->Content());  // as if read from a file
  }
  m_avchd->Pages()->setCurrentIndex(0);
  TTabManagement &manager = open();
  EXPECT_EQ(manager.Window()->windowTitle(), "Tab management: multiAVCHD Chapters");
  manager.CompareManagedTabs();
  // T1 (A, C) has the count of T0 but another second name. T2 (A) is shorter, yet its one name
  // matches, so only the count digit is set.
  EXPECT_EQ(rows(manager), QStringList({"<> T0 | 2", "<0,1> T1 | 2", "<1,0> T2 | 1"}));
  EXPECT_EQ(images(manager), QList<int>({63, 122, 122}));
  // A tab dragged elsewhere keeps its chapters: the sheet carries the tab.
  manager.DragDrop(-1, TTabDrop::BelowAll);
  EXPECT_EQ(captions(m_avchd->Pages()), QStringList({"T1", "T2", "T0"}));
  EXPECT_EQ(m_avchd->TabOfSheet(m_avchd->Pages()->widget(2))->Chapters->Count(), 2);
  // Closing goes by the tab the page carries, not by its first place.
  select(manager, {2}, 2);
  manager.DeleteManagedTabs();
  EXPECT_EQ(captions(m_avchd->Pages()), QStringList({"T1", "T2"}));
  // The remaining rows keep their marks although the reference row T0 is gone; deleting does not
  // start a new comparison.
  EXPECT_EQ(rows(manager), QStringList({"<0,1> T1 | 2", "<1,0> T2 | 1"}));
  EXPECT_EQ(m_avchd->TabCount(), 2);
}

TEST_F(TabManagementTest, TagsTabsMoveAndCloseButAreNotCompared) {
  FixturePage<TMT_Tags> page;
  TMT_Tags &tags = *page.make(*m_window, ProgramWindowState());
  ActivateEditorPage(MainWindow, aeMTTags);
  for (const char *caption : {"T0", "T1", "T2"}) tags.NewTagsTab(false)->SetCaption(QLatin1String(caption));
  tags.Pages()->setCurrentIndex(0);
  TTabManagement &manager = open();
  EXPECT_EQ(manager.Window()->windowTitle(), "Tab management: Matroska Tags");
  EXPECT_EQ(rows(manager), QStringList({"T0", "T1", "T2"}));
  auto *compare = manager.PopupMenu()->findChild<QAction *>(QStringLiteral("Mit_TabManagement_Compare"));
  ASSERT_NE(compare, nullptr);
  // The menu hides the command for tags, and the direct call below shows that the method itself
  // also refuses.
  EXPECT_FALSE(compare->isVisible());
  manager.CompareManagedTabs();
  EXPECT_FALSE(manager.Compared());

  // The tags counterpart of matroskaInStep. It also compares the number of tabs with the number of
  // pages, so a page left behind by a closed tab is noticed.
  auto inStep = [&tags] {
    for (int i = 0; i < tags.TabCount(); ++i)
      if (tags.GetTagsTab(i)->TabSheet != tags.Pages()->widget(i))
        return false;
    return tags.TabCount() == tags.Pages()->count() && tags.CurrentTagsTab == tags.Pages()->currentIndex();
  };
  manager.DragDrop(-1, TTabDrop::BelowAll);
  EXPECT_EQ(captions(tags.Pages()), QStringList({"T1", "T2", "T0"}));
  EXPECT_TRUE(inStep());
  select(manager, {0}, 0);
  manager.DeleteManagedTabs();
  EXPECT_EQ(captions(tags.Pages()), QStringList({"T2", "T0"}));
  EXPECT_EQ(rows(manager), QStringList({"T2", "T0"}));
  EXPECT_TRUE(inStep());
}

// A tab that holds unsaved changes is closed from the list only when the user agrees.
TEST_F(TabManagementTest, DeletingTheRowOfAChangedTabAsksFirst) {
  ActivateEditorPage(MainWindow, aeOGG);
  for (const char *caption : {"T0", "T1"}) oggTab(QLatin1String(caption), {"A"});
  m_ogg->Pages()->setCurrentIndex(1);
  // oggTab marked the tab as unchanged, so this added chapter is what makes T1 count as changed.
  // It also explains the 2 in its row further down.
  m_ogg->AddChapter(1);
  TTabManagement &manager = open();
  select(manager, {0, 1}, 1);
  // One answer is enough for two rows, because the unchanged T0 is closed without a question.
  m_dialogs->answers = {mrCancel};
  manager.DeleteManagedTabs();  // the unchanged tab goes, the changed one stays
  ASSERT_EQ(m_dialogs->shown.size(), 1);
  EXPECT_TRUE(m_dialogs->shown[0].text.startsWith(QStringLiteral("T1\r\n")));
  EXPECT_EQ(captions(m_ogg->Pages()), QStringList({"T1"}));
  EXPECT_EQ(rows(manager), QStringList({"T1 | 2"}));

  // No closes the tab and gives up its changes, where Cancel kept it.
  m_dialogs->answers = {mrNo};
  select(manager, {0}, 0);
  manager.DeleteManagedTabs();
  // The list of shown dialogs keeps growing, so 2 means one further question.
  EXPECT_EQ(m_dialogs->shown.size(), 2);
  EXPECT_EQ(m_ogg->Pages()->count(), 0);
}

TEST_F(TabManagementTest, DroppingARowMovesItsTab) {
  for (const char *caption : {"T0", "T1", "T2", "T3"}) matroskaTab(QLatin1String(caption), "E A@0");
  m_matroska->Pages()->setCurrentIndex(0);
  TTabManagement &manager = open();
  TPageControl *pages = m_matroska->Pages();

  EXPECT_FALSE(manager.DragOver(0, TTabDrop::On));     // onto itself
  // Row 0 already lies directly above row 1, so this drop would change nothing and is refused.
  EXPECT_FALSE(manager.DragOver(1, TTabDrop::Above));  // it stays where it is
  EXPECT_TRUE(manager.DragOver(2, TTabDrop::Below));
  // T0 leaves row 0 and T1 and T2 move up, so a place below T2 is row 2.
  manager.DragDrop(2, TTabDrop::Below);
  EXPECT_EQ(captions(pages), QStringList({"T1", "T2", "T0", "T3"}));
  EXPECT_EQ(rows(manager), QStringList({"T1 | 1/1 | en", "T2 | 1/1 | en", "T0 | 1/1 | en", "T3 | 1/1 | en"}));
  EXPECT_EQ(manager.FocusedRow(), 2);
  EXPECT_EQ(pages->currentIndex(), 2);  // the target row's tab: the moved one
  EXPECT_TRUE(matroskaInStep());

  open();
  // Moves T1 above T0, which lies in row 2. T2 moves up to row 0 and T1 lands in row 1, so row 2
  // still holds T0.
  select(manager, {0}, 0);
  manager.DragDrop(2, TTabDrop::Above);
  EXPECT_EQ(captions(pages), QStringList({"T2", "T1", "T0", "T3"}));
  // The focus goes to the target's row number, not to the moved tab. After the drop below, that
  // row held the moved tab; here it holds T0, and the editor shows T0 as well.
  EXPECT_EQ(manager.FocusedRow(), 2);
  EXPECT_EQ(pages->tabText(pages->currentIndex()), "T0");
  EXPECT_TRUE(matroskaInStep());

  // Several rows: they move together, in their order, next to the target.
  manager.DragDrop(-1, TTabDrop::BelowAll);  // single row below all rows: to the end
  EXPECT_EQ(captions(pages), QStringList({"T2", "T1", "T3", "T0"}));
  open();
  // T2 and T1 go below T3, so they end up in rows 1 and 2 with T2 still first. They stay selected
  // at their new places, so a further drag would move the same tabs.
  select(manager, {0, 1}, 0);
  EXPECT_FALSE(manager.DragOver(1, TTabDrop::Below));  // onto a selected row
  EXPECT_TRUE(manager.DragOver(2, TTabDrop::Below));
  manager.DragDrop(2, TTabDrop::Below);
  EXPECT_EQ(captions(pages), QStringList({"T3", "T2", "T1", "T0"}));
  EXPECT_EQ(rows(manager), QStringList({"T3 | 1/1 | en", "T2 | 1/1 | en", "T1 | 1/1 | en", "T0 | 1/1 | en"}));
  EXPECT_EQ(manager.SelectedRows(), QList<int>({1, 2}));
  EXPECT_TRUE(matroskaInStep());
}

TEST_F(TabManagementTest, DeletingRowsClosesTheirTabs) {
  ActivateEditorPage(MainWindow, aeOGG);
  for (const char *caption : {"T0", "T1", "T2", "T3"}) oggTab(QLatin1String(caption), {"A"});
  m_ogg->Pages()->setCurrentIndex(3);
  TTabManagement &manager = open();

  // The current page was the last one, so row 3 is the only row selected when the manager opens.
  manager.DeleteManagedTabs();  // the last row alone: the row before it takes the focus
  EXPECT_EQ(captions(m_ogg->Pages()), QStringList({"T0", "T1", "T2"}));
  EXPECT_EQ(manager.RowCount(), 3);
  EXPECT_EQ(manager.FocusedRow(), 2);
  EXPECT_EQ(m_ogg->Pages()->currentIndex(), 2);

  // The rows are not adjacent: once one of them is gone the other may have a new number, yet
  // exactly T0 and T2 must disappear.
  select(manager, {0, 2}, 2);
  manager.DeleteManagedTabs();
  EXPECT_EQ(captions(m_ogg->Pages()), QStringList({"T1"}));
  EXPECT_EQ(rows(manager), QStringList({"T1 | 1"}));

  // Deleting every row closes the window and every tab.
  oggTab("T4", {"B"});
  // Queued before the manager opens and run while its window is up, since the window's closing can
  // only be seen from inside. By then the list holds T1 and T4, so rows 0 and 1 are all rows.
  m_dialogs->modalAnswers.push_back([&](QDialog &window) {
    window.show();
    select(manager, {0, 1}, 0);
    manager.DeleteManagedTabs();
    EXPECT_FALSE(window.isVisible());
    return 0;
  });
  open();
  // Pages and the editor's own list are checked separately, because closing a tab has to empty
  // both.
  EXPECT_EQ(m_ogg->Pages()->count(), 0);
  EXPECT_EQ(m_ogg->TabCount(), 0);
}

TEST_F(TabManagementTest, KeysAndMouseOnTheList) {
  // The store is local to this test while HotKeys is global; TearDown clears the pointer after
  // this object is gone.
  THotKeys store(homeFile(QStringLiteral("Hotkeys.qnh")));
  HotKeys = &store;
  for (const char *caption : {"T0", "T1", "T2"}) matroskaTab(QLatin1String(caption), "E A@0");
  // Makes row 1 the focused row, so the comparison gives it the reference mark and the Delete key
  // closes T1.
  m_matroska->Pages()->setCurrentIndex(1);
  bool shown = false;
  m_dialogs->modalAnswers.push_back([&](QDialog &window) {
    window.show();
    // The clicks below need rows that are laid out on screen. The result goes to an outer
    // variable, so the check after opening also fails if this answer was not run.
    shown = QTest::qWaitForWindowExposed(&window);
    TTabManagement &manager = *TTabManagement::Existing();
    TTabManagementList *list = manager.List();
    QTest::keyClick(list, Qt::Key_C);  // "Compare Tabs"
    EXPECT_TRUE(manager.Compared());
    EXPECT_TRUE(manager.RowText(1).startsWith("<> "));
    QTest::keyClick(list, Qt::Key_Delete);  // "Delete Tab(s)"
    EXPECT_EQ(m_matroska->TabCount(), 2);
    // The focused row follows a click, and the editor shows its tab.
    const QRect first = list->visualRect(list->model()->index(0, 0));
    // Sent to the viewport, because an item view receives its mouse events there and visualRect
    // uses the viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(m_matroska->Pages()->currentIndex(), 0);
    // A middle click closes the window; the tabs stay.
    QTest::mouseClick(list->viewport(), Qt::MiddleButton, {}, first.center());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(m_matroska->TabCount(), 2);
    return 0;
  });
  open();
  EXPECT_TRUE(shown);
  // After closing one tab by key and choosing another by mouse, the editor's list and current
  // index must still match the pages.
  EXPECT_TRUE(matroskaInStep());
}

}  // namespace
}  // namespace quillon::test
