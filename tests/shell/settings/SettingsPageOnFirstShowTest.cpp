// The settings page is built when it is first shown (or when anything looks up one of its
// controls), not with the window: a started window does not hold it, and once built it shows
// the settings read at start, the language chosen meanwhile and its hotkey controls answer; an
// option of the page is written back as it was read when the page was never shown.
#include <QCheckBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsPage.h"
#include "support/InterfaceLanguageScope.h"

namespace quillon::test {
namespace {

const QString kPage = QStringLiteral("TaS_uvo_Settings");

class SettingsPageOnFirstShowTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    core = TQuillon::Create();
    scriptDialogs();
    looping = Looping;
  }
  void TearDown() override {
    ShellTest::TearDown();
    core.reset();
    Looping = looping;  // the option the tests read from their files
  }
  // Starts the window as the program does: start-up objects, settings, shown.
  void start() {
    TFrm_uvo &form = window();
    ASSERT_TRUE(form.FormCreate());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  std::unique_ptr<TQuillon> core;
  bool looping = true;
};

TEST_F(SettingsPageOnFirstShowTest, AStartedWindowHoldsThePageOnlyOnceItIsShown) {
  start();
  TFrm_uvo &form = window();
  EXPECT_FALSE(form.PageBuilt(kPage));
  EXPECT_EQ(form.builtComponent(QStringLiteral("VST_Settings")), nullptr);
  EXPECT_EQ(form.findChild<QWidget *>(kPage), nullptr);

  ShowSettingsPage();
  EXPECT_TRUE(form.PageBuilt(kPage));
  auto *pages = form.comp<TPageStack>(QStringLiteral("PgC_uvo"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->currentWidget()->objectName(), kPage);
  auto *tree = form.comp<QTreeView>(QStringLiteral("VST_Settings"));
  ASSERT_NE(tree, nullptr);
  EXPECT_GT(tree->model()->rowCount(), 0);
}

TEST_F(SettingsPageOnFirstShowTest, LookingUpOneOfItsControlsBuildsThePageFirst) {
  start();
  TFrm_uvo &form = window();
  ASSERT_FALSE(form.PageBuilt(kPage));
  auto *looping = form.comp<QCheckBox>(QStringLiteral("ChB_Set_GUI_GeneralLooping"));
  ASSERT_NE(looping, nullptr);
  EXPECT_TRUE(form.PageBuilt(kPage));
  EXPECT_EQ(form.builtComponent(QStringLiteral("ChB_Set_GUI_GeneralLooping")), looping);
  // A name no page holds builds nothing and finds nothing.
  EXPECT_EQ(form.component(QStringLiteral("ChB_NoSuchControl")), nullptr);
}

TEST_F(SettingsPageOnFirstShowTest, EveryControlOfThePageAndNoOtherIsKnownAsOneOfIt) {
  start();
  TFrm_uvo &form = window();
  form.BuildPage(kPage);
  QWidget *page = form.findChild<QWidget *>(kPage);
  ASSERT_NE(page, nullptr);
  QStringList misplaced;
  for (QObject *object : form.findChildren<QObject *>()) {
    const QString name = object->objectName();
    // Qt's own parts (the scroll buttons of tab bars) carry names of Qt's.
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<QTabBar *>(object->parent()))
      continue;
    const bool onPage = object == page || page->isAncestorOf(qobject_cast<QWidget *>(object));
    if (onPage != IsSettingsPageComponent(name))
      misplaced.append(name);
  }
  EXPECT_TRUE(misplaced.isEmpty()) << misplaced.join(QLatin1Char(' ')).toStdString();
}

TEST_F(SettingsPageOnFirstShowTest, AnOptionOfThePageNeverShownIsWrittenBackAsRead) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")), "[Quillon]\r\nLooping=0\r\n");
  start();
  EXPECT_FALSE(Looping);
  ASSERT_TRUE(closeWindow());
  EXPECT_FALSE(window().PageBuilt(kPage));
  EXPECT_TRUE(readFile(homeFile(QStringLiteral("Quillon.ini"))).contains("\r\nLooping=0\r\n"));
}

TEST_F(SettingsPageOnFirstShowTest, APageBuiltLaterShowsTheReadOptionsAndTheChosenLanguage) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")), "[Quillon]\r\nLooping=0\r\n");
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  const QString english = GetCmpText(261);
  start();
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  ASSERT_NE(GetCmpText(261), english);
  ASSERT_FALSE(window().PageBuilt(kPage));

  ShowSettingsPage();
  auto *looping = window().comp<QCheckBox>(QStringLiteral("ChB_Set_GUI_GeneralLooping"));
  ASSERT_NE(looping, nullptr);
  EXPECT_FALSE(looping->isChecked());
  EXPECT_EQ(looping->text(), GetCmpText(261));
  // Its change handler works: the option follows the box.
  looping->click();
  EXPECT_TRUE(Looping);
}

TEST_F(SettingsPageOnFirstShowTest, ItsHotkeyControlsReachTheKeyDispatchOnceBuilt) {
  start();
  TFrm_uvo &form = window();
  ShowSettingsPage();
  auto *folder = form.comp<TLabeledEdit>(QStringLiteral("LaE_Set_ExT_PathMTX"));
  ASSERT_NE(folder, nullptr);
  QSignalSpy keys(&form, &TFrm_uvo::componentKeyDown);
  QTest::keyClick(folder->edit(), Qt::Key_A);
  ASSERT_EQ(keys.count(), 1);
  EXPECT_EQ(keys.at(0).at(0).value<QObject *>(), folder);
}

}  // namespace
}  // namespace quillon::test
