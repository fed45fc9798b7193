// The sheet strip beside the tags editor in a started window: a tab there either holds
// something the user sees or is not in the strip. The editor's own sheet stays out while it has
// no element to show and comes to the front with the first one (a new document's first
// element).
#include <QTest>

#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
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
  void click(const char *name) {
    auto *button = window().comp<TSpeedButton>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  TPageControl *strip(const char *name) { return window().comp<TPageControl>(QLatin1String(name)); }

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
  click("SpB_Sidebar_Matroska");
  click("SpB_MToolBar_Tags");
  TPageControl *sheets = strip("PgC_MT_Edit_Settings");
  QWidget *sheet = window().comp<QWidget>(QStringLiteral("TaS_MT_Edit_MkTags"));
  ASSERT_NE(sheets, nullptr);
  EXPECT_EQ(emptyTabs(sheets), QStringList());
  EXPECT_FALSE(sheets->isTabVisible(sheets->indexOf(sheet)));
  EXPECT_EQ(sheets->currentWidget(), window().comp<QWidget>(QStringLiteral("TaS_MT_Edit_MTProfiles")));

  // A new document starts with its first elements, the last one focused: the sheet shows it.
  click("SpB_MT_Ctrlbar_Tags_New");
  EXPECT_EQ(emptyTabs(sheets), QStringList());
  EXPECT_EQ(sheets->currentWidget(), sheet);
  EXPECT_FALSE(sheets->tabText(sheets->currentIndex()).isEmpty());

  // Leaving the group and coming back keeps the shown element.
  click("SpB_Sidebar_chapters");
  click("SpB_Sidebar_Matroska");
  EXPECT_EQ(sheets->currentWidget(), sheet);
  EXPECT_EQ(emptyTabs(sheets), QStringList());
}

}  // namespace
}  // namespace quillon::test
