// The Matroska editor's tabs: made, duplicated, cleared, closed and moved, with the tab list
// always in the order of the visible pages, and the tree a new tab starts with.
#include "editors/EditorTestSupport.h"

#include "editors/import/FileImport.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/PageStandIn.h"
#include "shell/RoutineRecorder.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoutines.h"
#include "shell/texts/Recaption.h"
#include "support/InterfaceLanguageScope.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

namespace quillon::test {
namespace {

struct TabCase {
  const char *label;
  const char *steps;     // blank-separated: new, dup, clear, closecur, close:i, left, right, all,
                         // select:i, move:from:to, it:n (the new-tab position)
  const char *captions;  // expected page captions in page order, joined by "|"
  int current;
};

class MatroskaTabs : public MatroskaEditorTest {
protected:
  void run(const char *steps) {
    for (const QString &step : QString::fromLatin1(steps).split(u' ', Qt::SkipEmptyParts)) {
      const QStringList parts = step.split(u':');
      const QString op = parts[0];
      if (op == u"new")
        editor().NewTab();
      else if (op == u"dup")
        editor().DuplicateTab();
      else if (op == u"clear")
        editor().ClearTab();
      else if (op == u"closecur")
        editor().CloseTab(editor().CurrentMatroskaTab, editor().TabCount());
      else if (op == u"close")
        editor().CloseTab(parts[1].toInt(), editor().TabCount());
      else if (op == u"left")
        editor().CloseTabs(false, false);
      else if (op == u"right")
        editor().CloseTabs(true, false);
      else if (op == u"all")
        editor().CloseTabs(true, true);
      else if (op == u"select")
        editor().Pages()->setCurrentIndex(parts[1].toInt());
      else if (op == u"move")
        editor().Pages()->tabBar()->moveTab(parts[1].toInt(), parts[2].toInt());
      else if (op == u"it")
        WindowOptions().NewTabInsertType = parts[1].toInt();
      else
        FAIL() << "unknown step " << op.toStdString();
      ASSERT_TRUE(tabsInStep()) << "after " << step.toStdString();
    }
  }
};

TEST_F(MatroskaTabs, LifeCycleKeepsTheTabListInPageOrder) {
  const TabCase cases[] = {
      {"three new tabs go last", "new new new", "Tab 1|Tab 2|Tab 3", 2},
      {"first", "it:0 new new new", "Tab 3|Tab 2|Tab 1", 0},
      {"before the second of three", "new new new it:2 select:1 new", "Tab 1|Tab 4|Tab 2|Tab 3", 1},
      {"after the first of three", "new new new it:3 select:0 new", "Tab 1|Tab 4|Tab 2|Tab 3", 1},
      {"a duplicate goes where a new tab goes", "new new new it:2 select:1 dup", "Tab 1|Tab 2|Tab 2|Tab 3",
       1},
      {"names count again after closing all", "new new new all new", "Tab 1", 0},
      {"names keep counting after closing one", "new new new close:1 new", "Tab 1|Tab 3|Tab 4", 2},
      {"close the tabs left of the current", "new new new new select:2 left", "Tab 3|Tab 4", 0},
      {"close the tabs right of the current", "new new new new select:1 right", "Tab 1|Tab 2", 1},
      {"close a tab left of the current", "new new new close:0", "Tab 2|Tab 3", 1},
      {"a duplicate copies the caption", "new new select:0 dup", "Tab 1|Tab 2|Tab 1", 2},
      {"a dragged page takes its tab along; closing the current closes the right one",
       "new new new move:0:2 closecur", "Tab 2|Tab 1", 1},
      {"dragging the current page", "new new new move:2:0 select:1 closecur", "Tab 3|Tab 2", 1},
      {"clearing keeps the user caption", "new new clear", "Tab 1|Tab 2", 1},
  };
  for (const TabCase &c : cases) {
    SCOPED_TRACE(c.label);
    editor().CloseTabs(true, true);
    WindowOptions().UserTabNaming = true;
    WindowOptions().NewTabInsertType = 1;
    run(c.steps);
    EXPECT_EQ(pageCaptions().join(u'|').toStdString(), c.captions);
    EXPECT_EQ(editor().CurrentMatroskaTab, c.current);
  }
}

TEST_F(MatroskaTabs, ClickingATabShowsItsFocusedElement) {
  window().show();
  TMatroskaTab *first = tabWith(QStringLiteral("E A@0 B@1"));
  first->FocusPath({0, 1});
  TMatroskaTab *second = tabWith(QStringLiteral("E X@0; E Y@1"));
  second->FocusPath({1});
  QTabBar *bar = editor().Pages()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
  EXPECT_EQ(editor().CurrentTab(), first);
  auto *settings = window().comp<TPageControl>(QStringLiteral("PgC_ChapSettings"));
  auto *sheet = window().comp<QWidget>(QStringLiteral("TaS_ChapSet_Matroska"));
  EXPECT_EQ(settings->tabText(settings->indexOf(sheet)).toStdString(), "Chapter 1.2");
  EXPECT_EQ(editor().ListModel(TPanelListKind::ChapterNames)->Chapter(), first->FocusedChapter);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(editor().CurrentTab(), second);
  EXPECT_EQ(settings->tabText(settings->indexOf(sheet)).toStdString(), "Edition entry 2");

  // The tree takes the user's keys: the up arrow focuses the node above.
  second->Tree->setFocus();
  QTest::keyClick(second->Tree, Qt::Key_Up);
  EXPECT_EQ(second->FocusedPath(), (ChapterPath{0, 0}));
  EXPECT_EQ(settings->tabText(settings->indexOf(sheet)).toStdString(), "Chapter 1.1");

  // A key the editor's hotkey handling takes goes no further.
  QStringList keys;
  PageStandIn page(*MainWindow, aeMatroska);
  page.Key = [&](QObject *sender, int &key, Qt::KeyboardModifiers) {
    keys << sender->objectName() + u':' + QString::number(key);
    if (key == Qt::Key_Down)
      key = 0;
    return key == 0;
  };
  QTest::keyClick(second->Tree, Qt::Key_Down);
  EXPECT_EQ(keys, QStringList{second->Tree->objectName() + u':' + QString::number(Qt::Key_Down)});
  EXPECT_EQ(second->FocusedPath(), (ChapterPath{0, 0}));
}

TEST_F(MatroskaTabs, FocusGoesToTheElementsFirstFieldAndLoadingStaysBusy) {
  window().show();
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 @1"));
  tab->FocusPath({0, 0});
  EXPECT_EQ(window().focusWidget(),
            window().comp<QWidget>(QStringLiteral("Edt_ChapSet_Matroska_ChapterNamesName")));
  tab->FocusPath({0, 1});  // no display: the tree keeps the focus
  EXPECT_EQ(window().focusWidget(), tab->Tree);
  tab->FocusPath({0});
  EXPECT_EQ(window().focusWidget(),
            window().comp<TLabeledEdit>(QStringLiteral("LaE_qN_XML_Edition_UID"))->edit());
  // Showing an element while files load leaves the loader's busy flag set.
  RunState().Busy = true;
  tab->FocusPath({0, 0});
  EXPECT_TRUE(RunState().Busy);
  RunState().Busy = false;
  WindowOptions().autoFocusValues = false;
  tab->FocusPath({0, 1});
  tab->FocusPath({0, 0});
  EXPECT_EQ(window().focusWidget(), tab->Tree);
}

// Without a tab the editor says that no file is open yet and offers to open one or start a new
// one, in the interface language; the offer goes with the first tab and comes back with the last.
TEST_F(MatroskaTabs, WithoutATabTheEditorOffersToOpenOrStartAFile) {
  struct FileDialogs : DialogService {
    int showMessage(const TMessageDialog &) override { return mrOk; }
    QStringList showFileDialog(const TFileDialogRequest &) override {
      ++asked;
      return {};
    }
    int asked = 0;
  };
  SetDialogService(std::make_unique<FileDialogs>());
  fileImport();  // the open routine, as the program has it
  QStringList opened;
  auto fileImport = std::make_unique<RecordingFileImport>(opened, &window());
  InterfaceLanguageScope language;
  InstallRecaptionHandler();
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  auto *hint = window().findChild<QWidget *>(QStringLiteral("Pan_ChapsMatroska_Empty"));
  ASSERT_TRUE(hint);
  ASSERT_EQ(editor().TabCount(), 0);
  EXPECT_FALSE(hint->isHidden());
  EXPECT_EQ(hint->geometry(), editor().Pages()->rect());
  EXPECT_EQ(window().findChild<QLabel *>(QStringLiteral("Lbl_ChapsMatroska_EmptyTitle"))->text(),
            GetCmpText(Cmp::NoFileOpenYet));
  auto *open = window().findChild<QPushButton *>(QStringLiteral("Btn_ChapsMatroska_EmptyOpen"));
  auto *create = window().findChild<QPushButton *>(QStringLiteral("Btn_ChapsMatroska_EmptyNew"));
  EXPECT_EQ(open->text(), GetCmpText(Cmp::OpenFiles));
  EXPECT_EQ(create->text(), GetCmpText(Cmp::New));
  EXPECT_NE(create->text(), QStringLiteral("New"));

  open->click();
  EXPECT_EQ(opened, QStringList{QStringLiteral("load:OpenFiles(0)")});
  create->click();
  ASSERT_EQ(editor().TabCount(), 1);
  EXPECT_TRUE(hint->isHidden());
  editor().CloseTabs(true, true);
  EXPECT_FALSE(hint->isHidden());
  fileImport.reset();
  SetRecaptionHandler({});
  SetDialogService(nullptr);
}

// An unsaved tab's caption and file label are the placeholder of the language of the moment,
// also after a switch from one translation to another; a tab's own name stays.
TEST_F(MatroskaTabs, UnsavedTabsFollowALanguageSwitch) {
  InterfaceLanguageScope language;
  InstallRecaptionHandler();
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  TMatroskaTab *unsaved = editor().NewTab();
  TMatroskaTab *named = editor().NewTab();
  named->SetCaption(QStringLiteral("film.xml"));
  named->SetFileText(QStringLiteral("/films/film.xml"));
  const QString german = GetCmpText(Cmp::NewMatroskaXmlFile);
  EXPECT_EQ(unsaved->Caption(), german);
  ASSERT_TRUE(language.Switch(QStringLiteral("it")));
  ASSERT_NE(GetCmpText(Cmp::NewMatroskaXmlFile), german);
  EXPECT_EQ(unsaved->Caption(), GetCmpText(Cmp::NewMatroskaXmlFile));
  EXPECT_EQ(unsaved->FileText(), GetCmpText(Cmp::NewMatroskaXmlFile));
  EXPECT_EQ(named->Caption(), QStringLiteral("film.xml"));
  EXPECT_EQ(named->FileText(), QStringLiteral("/films/film.xml"));
  // Cleared, a tab is unsaved again and follows the next switch.
  editor().Pages()->setCurrentIndex(named->PageIndex());
  editor().ClearTab();
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  EXPECT_EQ(named->Caption(), QStringLiteral("New Matroska XML file"));
  SetRecaptionHandler({});
}

TEST_F(MatroskaTabs, ClosingTheLastTabResetsTheEditor) {
  editor().NewTab();
  editor().NewTab();
  editor().CloseTabs(true, true);
  EXPECT_EQ(editor().TabCount(), 0);
  EXPECT_EQ(editor().CurrentMatroskaTab, -1);
  EXPECT_EQ(editor().MatroskaTabCounter, -1);
  EXPECT_TRUE(window().comp<QWidget>(QStringLiteral("Pan_ChapSet_Matroska_Edition"))->isHidden());
  EXPECT_TRUE(window().comp<QWidget>(QStringLiteral("PgC_ChapSet_Matroska_Chapter"))->isHidden());
}

TEST_F(MatroskaTabs, NewTabStartsWithOneEditionAndOneChapter) {
  TMatroskaTab *tab = editor().NewTab();
  EXPECT_EQ(tab->Caption().toStdString(), "New Matroska XML file");
  EXPECT_EQ(tab->FileText().toStdString(), "New Matroska XML file");
  EXPECT_EQ(tab->ImageIndex(), 12);
  EXPECT_FALSE(tab->HasFile);
  const TChapterTreeModel &model = *tab->Model;
  EXPECT_EQ(model.CellText({0}, mcXMLIndex).toStdString(), "1");
  EXPECT_EQ(model.CellText({0}, mcName).toStdString(), "Edition entry");
  EXPECT_EQ(model.CellText({0, 0}, mcXMLIndex).toStdString(), "1.1");
  EXPECT_EQ(model.CellText({0, 0}, mcName).toStdString(), "Chapter 01");
  EXPECT_EQ(model.CellText({0, 0}, mcTimeStart).toStdString(), "00:00:00.000000000");
  // The edition has the focus and shows in the edition panel.
  EXPECT_EQ(tab->FocusedPath(), ChapterPath{0});
  EXPECT_EQ(tab->FocusedEdition, tab->Chapters->GetEdition(0));
  EXPECT_FALSE(window().comp<QWidget>(QStringLiteral("Pan_ChapSet_Matroska_Edition"))->isHidden());
  EXPECT_TRUE(tab->Tree->isExpanded(model.IndexOfPath({0})));

  TMatroskaTab *empty = editor().NewEmptyTab();
  EXPECT_EQ(empty->Model->rowCount(), 0);
  EXPECT_TRUE(MatroskaOptions().autoFirstEdition);
}

// The first chapter of a new tab is named in the interface language while the name setting is
// still the English default; a name the user chose stays as it is.
TEST_F(MatroskaTabs, NewTabNamesItsChapterInTheInterfaceLanguage) {
  InterfaceLanguageScope language;
  for (const char *code : {"de", "it"}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(language.Switch(QString::fromLatin1(code)));
    ASSERT_NE(GetCmpText(Cmp::Chapter), QStringLiteral("Chapter"));
    TMatroskaTab *tab = editor().NewTab();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->Model->CellText({0, 0}, mcName), GetCmpText(Cmp::Chapter) + QStringLiteral(" 01"));
  }
  MatroskaOptions().autoChapName = QStringLiteral("Part");
  EXPECT_EQ(editor().NewTab()->Model->CellText({0, 0}, mcName), QStringLiteral("Part 01"));
  MatroskaOptions().autoChapName = QStringLiteral("Chapter");
}

TEST_F(MatroskaTabs, DuplicateCopiesSetFileAndExpansion) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 [A1@1] B@2; E C@3"));
  tab->SetFileText(QStringLiteral("/films/movie.xml"));
  tab->HasFile = true;
  tab->SetImageIndex(0);
  tab->Tree->collapse(tab->Model->IndexOfPath({1}));
  editor().DuplicateTab();
  TMatroskaTab *copy = editor().CurrentTab();
  ASSERT_NE(copy, tab);
  EXPECT_EQ(dumpSet(*copy->Chapters), dumpSet(*tab->Chapters));
  // The same chapters of the same file, not new ones: the UIDs stay, and the copy is no change.
  EXPECT_EQ(copy->Chapters->XmlFingerprint(), tab->Chapters->XmlFingerprint());
  EXPECT_EQ(copy->Modified(), tab->Modified());
  EXPECT_EQ(copy->FileText().toStdString(), "/films/movie.xml");
  EXPECT_TRUE(copy->HasFile);
  EXPECT_EQ(copy->ImageIndex(), 0);
  EXPECT_EQ(copy->ExpandedPaths(), tab->ExpandedPaths());
  EXPECT_EQ(copy->FocusedPath(), ChapterPath{0});
  EXPECT_TRUE(tabsInStep());
}

// At the stored width the XML-Index column, which also holds the indentation, cut the places of
// nested chapters to "…": it widens until the deepest shown place fits, and the stored width
// stays the user's.
TEST_F(MatroskaTabs, TheXmlIndexOfNestedChaptersShowsWhole) {
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  const int stored = MatroskaOptions().ColWidth[mcXMLIndex];
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 [A1@1 [A2@2 [A3@3 [A4@4]]]]"));
  const QModelIndex deepest = tab->Model->IndexOfPath({0, 0, 0, 0, 0, 0}).siblingAtColumn(mcXMLIndex);
  ASSERT_TRUE(deepest.isValid());
  ASSERT_EQ(deepest.data().toString(), QStringLiteral("1.1.1.1.1.1"));
  const auto fits = [&] {
    QStyleOptionViewItem option;
    option.initFrom(tab->Tree);
    option.decorationSize = tab->Tree->iconSize();
    option.features |= QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
    const int needed = tab->Tree->itemDelegate()->sizeHint(option, deepest).width();
    return tab->Tree->visualRect(deepest).width() >= needed;
  };
  EXPECT_TRUE(QTest::qWaitFor(fits, kEventTimeoutMs));
  EXPECT_EQ(MatroskaOptions().ColWidth[mcXMLIndex], stored);
}

TEST_F(MatroskaTabs, ClearTabEmptiesTreeSetAndBinding) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 B@1"));
  tab->SetCaption(QStringLiteral("movie.xml"));
  tab->HasFile = true;
  tab->SetImageIndex(0);
  editor().ClearTab();
  EXPECT_EQ(tab->Chapters->Count(), 0);
  EXPECT_EQ(tab->Model->rowCount(), 0);
  EXPECT_FALSE(tab->HasFile);
  EXPECT_EQ(tab->ImageIndex(), 12);
  EXPECT_EQ(tab->Caption().toStdString(), "New Matroska XML file");
  EXPECT_EQ(tab->FocusedEdition, nullptr);
}

TEST_F(MatroskaTabs, AssignChaptersFillsTheTreeExpandedWithTheFirstEditionFocused) {
  TMatroskaTab *tab = editor().NewEmptyTab();
  tab->AssignChapters(QStringLiteral("/nowhere/film.xml"), buildSet(QStringLiteral("E A@0 [A1@1]; E B@2")),
                      QString());
  EXPECT_EQ(tab->Caption().toStdString(), "film.xml");
  EXPECT_FALSE(tab->HasFile);  // the file does not exist
  EXPECT_EQ(tab->ImageIndex(), 0);
  EXPECT_EQ(tab->FocusedPath(), ChapterPath{0});
  EXPECT_TRUE(tab->Tree->isExpanded(tab->Model->IndexOfPath({0, 0})));
  EXPECT_TRUE(tab->Tree->isExpanded(tab->Model->IndexOfPath({1})));
  EXPECT_TRUE(tab->Model->MatchesChapters());

  // Appending shows the new editions only, expanded, the first of them focused.
  tab->Chapters->AddEdition(2, false, false, false, 0);
  tab->Chapters->AddChapter({2, 0}, 0, 0, 0, true, false);
  tab->Tree->collapse(tab->Model->IndexOfPath({1}));
  tab->FillTree(true);
  EXPECT_EQ(tab->Model->rowCount(), 3);
  EXPECT_EQ(tab->FocusedPath(), ChapterPath{2});
  EXPECT_FALSE(tab->Tree->isExpanded(tab->Model->IndexOfPath({1})));
  EXPECT_TRUE(tab->Tree->isExpanded(tab->Model->IndexOfPath({2})));
}

TEST_F(MatroskaTabs, ColumnsFollowTheOptionsInEveryTab) {
  TMatroskaTab *first = editor().NewTab();
  TMatroskaTab *second = editor().NewTab();
  QHeaderView *header = first->Tree->header();
  EXPECT_TRUE(header->isSectionHidden(mcTrkProcInfo));
  EXPECT_FALSE(header->isSectionHidden(mcComment));
  EXPECT_EQ(first->Tree->treePosition(), mcXMLIndex);

  // A user width given to the Name column goes to every tab and becomes its smallest width.
  header->resizeSection(mcName, 321);
  EXPECT_EQ(second->Tree->header()->sectionSize(mcName), 321);
  EXPECT_EQ(MatroskaOptions().ColWidthNameUserSet, 321);
  EXPECT_EQ(editor().FitNameColumn(), 321);  // the page control is narrow here

  // Hiding the XML-Index column moves the tree lines to the Name column in every tab.
  editor().ShowColumnClick(mcXMLIndex);
  EXPECT_TRUE(second->Tree->header()->isSectionHidden(mcXMLIndex));
  EXPECT_EQ(second->Tree->treePosition(), mcName);
  editor().ShowColumnClick(mcXMLIndex);
  EXPECT_EQ(second->Tree->treePosition(), mcXMLIndex);
  editor().ToggleColMainNameFix();
  EXPECT_EQ(first->Tree->treePosition(), mcName);

  // Moving a column in one tab moves it in the other; the XML-Index column stays first.
  header->moveSection(header->visualIndex(mcComment), 1);
  EXPECT_EQ(MatroskaOptions().ColPos[mcComment], 1);
  EXPECT_EQ(second->Tree->header()->visualIndex(mcComment), 1);
  header->moveSection(header->visualIndex(mcXMLIndex), 3);
  EXPECT_EQ(header->visualIndex(mcXMLIndex), 0);

  // Comments off hides the Comment column whatever its own flag says.
  SetMatroskaUseComments(false);
  EXPECT_TRUE(first->Tree->header()->isSectionHidden(mcComment));
  SetMatroskaUseComments(true);
  EXPECT_FALSE(first->Tree->header()->isSectionHidden(mcComment));
}

TEST_F(MatroskaTabs, EndTimesOfUnorderedEditionsShowOnlyWhenAllowed) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0-5; Eo B@0-7"));
  EXPECT_EQ(tab->Model->CellText({0, 0}, mcTimeEnd).toStdString(), "00:00:05.000000000");
  MatroskaOptions().AllowNonOrderedEditionOptions = false;
  EXPECT_EQ(tab->Model->CellText({0, 0}, mcTimeEnd).toStdString(), "");
  EXPECT_EQ(tab->Model->CellText({1, 0}, mcTimeEnd).toStdString(), "00:00:07.000000000");
  EXPECT_EQ(tab->Model->CellText({1}, mcFlags).toStdString(), "ordered");
  EXPECT_EQ(tab->Model->CellText({7}, mcName).toStdString(), "");
}

TEST_F(MatroskaTabs, BulkResetKeepsExpansionAndFocusByPath) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 [A1@1] B@2 [B1@3 [B11@4]] C@5; E D@6 [D1@7]"));
  tab->Tree->collapse(tab->Model->IndexOfPath({0, 0}));
  tab->Tree->collapse(tab->Model->IndexOfPath({1}));
  tab->FocusPath({0, 1, 0, 0});
  const std::vector<ChapterPath> expanded = tab->ExpandedPaths();

  // A pass over the whole set (here: two chapter times changed, one chapter gone) and a reset.
  tab->Chapters->AtomOfPath({0, 2})->SetStartNs(sec(9));
  tab->Chapters->DeleteChapter(false, {1, 0, 0});
  tab->ResetTree();
  EXPECT_TRUE(tab->Model->MatchesChapters());
  EXPECT_EQ(tab->ExpandedPaths(), expanded);
  EXPECT_EQ(tab->FocusedPath(), (ChapterPath{0, 1, 0, 0}));
  EXPECT_EQ(tab->Model->CellText({0, 2}, mcTimeStart).toStdString(), "00:00:09.000000000");

  // A focused node that is gone leaves the focus as near as the new shape allows.
  tab->FocusPath({0, 2});
  tab->Chapters->DeleteChapter(false, {0, 2});
  tab->Chapters->DeleteChapter(false, {0, 1});
  tab->ResetTree();
  EXPECT_EQ(tab->FocusedPath(), (ChapterPath{0, 0}));
  EXPECT_EQ(tab->FocusedChapter, tab->Chapters->AtomOfPath({0, 0}));
}

}  // namespace
}  // namespace quillon::test
