// The kit serves the controls the pages declare by the controls themselves: a bar button is wired
// and enabled by its row, a menu item runs and is enabled by its row, a caption reaches its control,
// whatever the control is named. A name is a label (tests, hotkey files, screen readers); where
// one is still looked up (a page by its sheet name, a hotkey component) it must be unique.
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

#include <map>
#include <set>

#include "headless/import/EditorCode.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/MenuCommands.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ShellDispatch.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/Recaption.h"
#include "shell/window/BarFrames.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/PageBuilding.h"
#include "shell/window/SideBar.h"
#include "shell/window/WindowMenus.h"

namespace quillon::test {
namespace {

class DeclaredControlsTest : public ShellTest {
protected:
  // The program's start-up on the window as built (names may have been changed before).
  void start() {
    scriptDialogs();
    {
      const GettextReadScope reading;
      ASSERT_TRUE(window().FormCreate());
    }
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  }
  TSpeedButton *button(const char *name) { return window().comp<TSpeedButton>(QLatin1String(name)); }
  // The declared caption of a control in the group `section`, in the current language.
  static QString declaredCaption(TTextSection section, const QObject *control) {
    QString caption;
    ForEachDeclaredCaption(section, [&](QObject *declared, const TDeclaredCaption &row) {
      if (declared == control && row.property == TTextProperty::Caption)
        caption = ComposeInterfaceText(row.text);
    });
    return caption;
  }
};

// Controls whose names were taken away or given to another control before the start: each is
// wired, enabled and captioned as its rows say, as if it had kept its name.
TEST_F(DeclaredControlsTest, AControlWithoutItsNameOrWithAnothersNameIsServedAllTheSame) {
  const TSideBar &side = window().PageControls<TSideBar>();
  TSpeedButton *videoPlay = button("SpB_qN_FeatBa_VideoPlay");
  ASSERT_NE(videoPlay, nullptr);
  QAction *playOpen = window().PageControls<TPopupMenus>().Mit_PgCPlayOpenFile;
  side.SpB_Sidebar_database->setObjectName(QString());
  side.SpB_Sidebar_Matroska->setObjectName(QStringLiteral("SpB_Sidebar_chapters"));
  videoPlay->setObjectName(QString());
  playOpen->setObjectName(QString());
  start();

  // Wired: a click selects the button's page group.
  QTest::mouseClick(side.SpB_Sidebar_database, Qt::LeftButton);
  EXPECT_EQ(ActiveEditorOf(&window()), aeDatabase);
  QTest::mouseClick(side.SpB_Sidebar_Matroska, Qt::LeftButton);
  EXPECT_EQ(BarHolderOf(&window())->CurrentGroup(), TPageGroup::MatroskaTools);
  QTest::mouseClick(side.SpB_Sidebar_chapters, Qt::LeftButton);
  EXPECT_EQ(BarHolderOf(&window())->CurrentGroup(), TPageGroup::Chapters);

  // Enabled by its row: the video button and the tab menu's play item only where the editor
  // plays a video.
  ASSERT_FALSE(BarButtonConnected(videoPlay, aeOGG));
  ASSERT_TRUE(BarButtonConnected(videoPlay, aeMatroska));
  QTest::mouseClick(button("SpB_qN_ChapEditsBa_OGG"), Qt::LeftButton);
  ASSERT_EQ(ActiveEditorOf(&window()), aeOGG);
  EXPECT_FALSE(videoPlay->isEnabled());
  EXPECT_EQ(playOpen->isEnabled(), MenuItemConnected(playOpen, aeOGG));
  QTest::mouseClick(button("SpB_qN_ChapEditsBa_Matroska"), Qt::LeftButton);
  ASSERT_EQ(ActiveEditorOf(&window()), aeMatroska);
  EXPECT_TRUE(videoPlay->isEnabled());
  EXPECT_EQ(playOpen->isEnabled(), MenuItemConnected(playOpen, aeMatroska));
  EXPECT_NE(MenuItemConnected(playOpen, aeOGG), MenuItemConnected(playOpen, aeMatroska));

  // Captioned: a language switch writes each declared caption again.
  for (TSpeedButton *group :
       {side.SpB_Sidebar_database.get(), side.SpB_Sidebar_Matroska.get(), side.SpB_Sidebar_chapters.get()}) {
    const QString caption = declaredCaption(TTextSection::Bars, group);
    ASSERT_FALSE(caption.isEmpty());
    group->setText(QStringLiteral("stale"));
    RecaptionMainWindow();
    EXPECT_EQ(group->text(), caption);
  }
}

// Every bar button the built pages show has its row (without one it would show enabled and do
// nothing), every declared button and menu item is wired, and each declared bar button is
// enabled as its row and its page say for each editor.
TEST_F(DeclaredControlsTest, EveryBuiltPageDeclaresAndWiresWhatItsBarsAndMenusShow) {
  start();
  buildEveryPage();
  QStringList withoutRow, unwired;
  ForEachBarButton(&window(), [&](TSpeedButton *shown, const TBarFrame &frame) {
    // The auxiliary panels' bars and a sheet's own small buttons run what their panel binds.
    const bool kitBar = frame.kind != TBarKind::SheetButtons && shown->window() == &window();
    if (kitBar && !BarHolderOf(&window())->IsSelectionButton(shown) && !BarButtonKnown(shown))
      withoutRow << shown->objectName();
    if (kitBar && !shown->property("shellButtonWired").toBool())
      unwired << shown->objectName();
  });
  ForEachDeclaredBarCommand(&window(), [&](const TDeclaredBarCommand &row) {
    if (!row.control->property("shellButtonWired").toBool())
      unwired << row.control->objectName();
  });
  EXPECT_EQ(withoutRow, QStringList());
  EXPECT_EQ(unwired, QStringList());

  // The menu items that run a command of the kit's dispatch: all but the pages' own, the
  // window's own and the recent files have a row.
  const TMainMenu &mainMenu = window().PageControls<TMainMenu>();
  const TWindowActions &actions = window().PageControls<TWindowActions>();
  QStringList itemsWithoutRow;
  for (QMenu *menu : window().findChildren<QMenu *>()) {
    for (QAction *item : menu->actions()) {
      if (item->isSeparator() || item->menu() || IsPageMenuItem(item) || item == mainMenu.Mit_uvo_qNExit ||
          item == actions.Act_AutoFocusOnOff)
        continue;
      bool recent = false;
      for (const TControlRef<QAction> &file : mainMenu.Mit_uvo_Editors_OpenFileRecentItems)
        recent = recent || file.get() == item;
      if (!recent && !DeclaredMenuCommand(item))
        itemsWithoutRow << item->objectName();
    }
  }
  EXPECT_EQ(itemsWithoutRow, QStringList());
  QStringList itemsUnwired;
  ForEachDeclaredMenuCommand(&window(), [&](const TDeclaredMenuCommand &row) {
    if (!IsPageMenuItem(row.item) && !row.item->property("shellItemWired").toBool())
      itemsUnwired << row.item->objectName();
  });
  EXPECT_EQ(itemsUnwired, QStringList());

  for (int code : {aeMatroska, aeOGG, aeAVCHD, aeConverter, aeDatabase, aeBD2mkv, aeDVD2mkv, aeMTMenu,
                   aeMTTags, aeMTMultiMKV}) {
    SCOPED_TRACE(code);
    ActivateEditorPage(&window(), code);
    ASSERT_EQ(ActiveEditorOf(&window()), code);
    TEditorPage *page = EditorsOf(&window()).Page(code);
    QStringList wrong;
    ForEachDeclaredBarCommand(&window(), [&](const TDeclaredBarCommand &row) {
      auto *declared = qobject_cast<TSpeedButton *>(row.control.data());
      if (!declared || BarHolderOf(&window())->IsSelectionButton(declared))
        return;
      const bool rule = BarButtonConnected(declared, code) && (!page || page->PageButtonEnabled(declared));
      if (declared->isEnabled() != rule)
        wrong << declared->objectName();
    });
    EXPECT_EQ(wrong, QStringList());
  }
}

// Names are still looked up for the pages built on their first showing, the hotkey components and
// by the tests: no two components of the built window share one, so a lookup never takes the
// wrong control.
TEST_F(DeclaredControlsTest, NoTwoComponentsOfTheBuiltWindowShareAName) {
  start();
  buildEveryPage();
  std::map<QString, int> count;
  std::set<const QObject *> seen;
  const auto take = [&](const QObject *object) {
    const QString name = object->objectName();
    // A submenu and the item that opens it are one component; a tab row's scroll buttons are
    // the toolkit's.
    const auto *item = qobject_cast<const QAction *>(object);
    if (!seen.insert(object).second || name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
        qobject_cast<QTabBar *>(object->parent()) ||
        (item && item->menu() && item->menu()->objectName() == name))
      return;
    ++count[name];
  };
  for (QObject *child : window().findChildren<QObject *>()) {
    take(child);
    // Menu items belong to their menus as actions, besides their widgets.
    if (auto *menu = qobject_cast<QMenu *>(child))
      for (QAction *item : menu->actions())
        if (item->parent() != menu)
          take(item);
  }
  QStringList shared;
  for (const auto &[name, times] : count)
    if (times > 1)
      shared << QStringLiteral("%1 (%2)").arg(name).arg(times);
  EXPECT_EQ(shared, QStringList());
}

}  // namespace
}  // namespace quillon::test
