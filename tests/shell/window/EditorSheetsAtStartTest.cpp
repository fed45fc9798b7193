// The sheet strips beside the tags editor and the chapter editors in a started window: a tab
// there either holds something the user sees or is not in the strip, and a strip without a
// shown tab shows no empty tab row. An editor's own sheet stays out while it has no element to
// show and comes to the front with the first one (a new document's first element).
#include <QTest>

#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/window/MainWindow.h"

namespace quillon::test {
namespace {

class EditorSheetsAtStartTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(window().FormCreate());
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  }
  TPageControl *strip(const char *name) { return window().comp<TPageControl>(QLatin1String(name)); }

  // The strip's tab row is drawn exactly while one of its tabs is.
  void expectTabRowFollowsTheTabs(TPageControl *strip) {
    bool anyTab = false;
    for (int i = 0; i < strip->count(); ++i) anyTab = anyTab || strip->isTabVisible(i);
    EXPECT_EQ(strip->tabBar()->isVisibleTo(&window()), anyTab);
  }

  // The sheets in the strip's tab row that hold no control left shown.
  static QStringList emptyTabs(TPageControl *strip) {
    QStringList empty;
    for (int i = 0; i < strip->count(); ++i) {
      QWidget *sheet = strip->widget(i);
      if (!strip->isTabVisible(i))
        continue;
      const QList<QWidget *> controls = sheet->findChildren<QWidget *>();
      if (std::none_of(controls.begin(), controls.end(),
                       [sheet](QWidget *c) { return c->isVisibleTo(sheet); }))
        empty << sheet->objectName();
    }
    return empty;
  }
};

TEST_F(EditorSheetsAtStartTest, TheTagsEditorsSheetStaysOutOfTheStripUntilItShowsAnElement) {
  clickButton("SpB_Sidebar_Matroska");
  clickButton("SpB_MToolBar_Tags");
  TPageControl *sheets = strip("PgC_MT_Edit_Settings");
  QWidget *sheet = window().comp<QWidget>(QStringLiteral("TaS_MT_Edit_MkTags"));
  ASSERT_NE(sheets, nullptr);
  EXPECT_EQ(emptyTabs(sheets), QStringList());
  EXPECT_FALSE(sheets->isTabVisible(sheets->indexOf(sheet)));
  EXPECT_EQ(sheets->currentWidget(), window().comp<QWidget>(QStringLiteral("TaS_MT_Edit_MTProfiles")));

  // A new document starts with its first elements, the last one focused: the sheet shows it.
  clickButton("SpB_MT_Ctrlbar_Tags_New");
  EXPECT_EQ(emptyTabs(sheets), QStringList());
  EXPECT_EQ(sheets->currentWidget(), sheet);
  EXPECT_FALSE(sheets->tabText(sheets->currentIndex()).isEmpty());

  // Leaving the group and coming back keeps the shown element.
  clickButton("SpB_Sidebar_chapters");
  clickButton("SpB_Sidebar_Matroska");
  EXPECT_EQ(sheets->currentWidget(), sheet);
  EXPECT_EQ(emptyTabs(sheets), QStringList());
}

struct ChapterEditorSheetCase {
  const char *editor;    // as SwitchToEditor names it
  const char *newTab;    // the control bar's new-tab button
  const char *addFirst;  // a button that adds the first element, or null when a new tab has one
  const char *sheet;
};

class ChapterEditorSheetAtStartTest : public EditorSheetsAtStartTest,
                                      public ::testing::WithParamInterface<ChapterEditorSheetCase> {};

TEST_P(ChapterEditorSheetAtStartTest, TheEditorsSheetStaysOutOfTheStripUntilItShowsAnElement) {
  const ChapterEditorSheetCase &c = GetParam();
  SwitchToEditor(&window(), QLatin1String(c.editor));
  TPageControl *sheets = strip("PgC_ChapSettings");
  QWidget *sheet = window().comp<QWidget>(QLatin1String(c.sheet));
  ASSERT_NE(sheets, nullptr);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(emptyTabs(sheets), QStringList());
  EXPECT_FALSE(sheets->isTabVisible(sheets->indexOf(sheet)));
  expectTabRowFollowsTheTabs(sheets);

  clickButton(c.newTab);
  if (c.addFirst)
    clickButton(c.addFirst);
  EXPECT_EQ(emptyTabs(sheets), QStringList());
  EXPECT_EQ(sheets->currentWidget(), sheet);
  EXPECT_FALSE(sheets->tabText(sheets->currentIndex()).isEmpty());
  expectTabRowFollowsTheTabs(sheets);

  // Closing the last tab leaves nothing to show: the sheet and its row go again.
  EXPECT_TRUE(
      EditorsOf(&window()).Call(ActiveEditorOf(&window()), &TTabbedEditor::CloseTabRange, false, true));
  EXPECT_EQ(emptyTabs(sheets), QStringList());
  EXPECT_FALSE(sheets->isTabVisible(sheets->indexOf(sheet)));
  expectTabRowFollowsTheTabs(sheets);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, ChapterEditorSheetAtStartTest,
    ::testing::Values(ChapterEditorSheetCase{"qnMatroska", "SpB_qN_CtrlBa_XML_new", nullptr,
                                             "TaS_ChapSet_Matroska"},
                      ChapterEditorSheetCase{"qnOGG", "SpB_qN_CtrlBa_AVCHD_OGG_new",
                                             "SpB_qN_CtrlBa_AVCHD_OGG_addLast", "TaS_ChapSet_OGG"},
                      ChapterEditorSheetCase{"qnAVCHD", "SpB_qN_CtrlBa_AVCHD_OGG_new",
                                             "SpB_qN_CtrlBa_AVCHD_OGG_addLast", "TaS_ChapSet_AVCHD"}),
    [](const auto &info) { return std::string(info.param.editor + 2); });

}  // namespace
}  // namespace quillon::test
