// The controls of the Matroska tools pages (tags editor, menu builder, multi-file tool) in the
// started main window: every control exists, and the event a user causes on it runs its page
// routine. The favourites buttons of the pages open the favourites of their category and put
// the chosen text into their field.
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "headless/texts/TextCatalogue.h"
#include "mkvtools/menu/MenuPage.h"
#include "mkvtools/multimkv/MultiMKVPage.h"
#include "mkvtools/tags/TagsEditor.h"
#include "mkvtools/tags/TagsTab.h"
#include "services/mkvtools/menu/MenuSettings.h"
#include "shell/FavoritesPanelStandIn.h"
#include "shell/ShellTestSupport.h"
#include "shell/WiringDriver.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/stores/Favorites.h"
#include "shell/window/ButtonBars.h"
#include "support/FixturePage.h"
#include "support/StatusHelpProbe.h"

namespace quillon::test {
namespace {

using A = TUserAct;

// Drives the real controls of a started main window by name and checks which page routines ran.
// SetUp builds the window and enters the Matroska group; each test then clicks the tool bar button
// of its page and asserts the active editor before it touches a control. Most checks are tables of
// control, user act and expected routine, handed to expectRowsWired, which passes each row to
// DriveRow. The rows of a test share one window and run in table order, so a row meets the state
// the rows before it left behind.
class MatroskaToolsWiring : public ShellTest {
protected:
  // Runs the base setup first, since the window and the scripted dialogs come from ShellTest. Menu
  // settings are shared through a reference, so they go back to defaults before the form is
  // created. A failed assertion here returns at once, and GoogleTest then skips the test body but
  // still runs TearDown, which therefore has to cope with a half-built fixture.
  void SetUp() override {
    ShellTest::SetUp();
    MenuSettings() = TMenuSettings{};
    dialogs = scriptDialogs();
    TFrm_uvo &form = window();
    form.resize(1200, 800);
    ASSERT_TRUE(form.FormCreate());
    form.show();
    // Mouse events need a window that is really on screen; a form that is never exposed fails here
    // after the wait rather than as a list of unwired controls.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    clickButton("SpB_Sidebar_Matroska");
  }
  // Undoes SetUp in reverse, the base class last. The global favourites pointer is cleared first
  // because it does not own the store, and the panel goes while the store and the window it was
  // built with still exist. Each step also works when no favourites were set up: resetting an
  // empty pointer does nothing.
  void TearDown() override {
    Favorites = nullptr;
    favoritesPanel.reset();
    MenuSettings() = TMenuSettings{};
    ShellTest::TearDown();
  }
  // Every row's control exists and its event runs the row's routine.
  void expectRowsWired(const std::vector<TWiringRow> &rows) {
    // An empty list of rows passes without checking anything, so a caller that collects its rows
    // at run time has to check their number itself.
    for (const TWiringRow &row : rows) {
      const QStringList ran = DriveRow(window(), row);
      // The expected routine only has to be among those that ran, since one event may set off
      // others too. The names are compared whole, including the argument in brackets:
      // "TMT_Tags.TargetsBarMouseUp(0)" is not satisfied by "TMT_Tags.TargetsBarMouseUp(1)". The
      // check does not stop the loop, so one run reports every row that fails.
      EXPECT_TRUE(ran.contains(QLatin1String(row.routine)))
          << row.control << " (" << UserActName(row.act) << ") should run " << row.routine
          << ", ran: " << ran.join(QStringLiteral(", ")).toStdString();
    }
  }
  // A favourites store whose panel answers with its `chosen` and remembers the category asked
  // for.
  void scriptFavorites() {
    store = std::make_unique<TFavorites>(homeFile(QStringLiteral("Favorites.qnf")));
    Favorites = store.get();
    favoritesPanel = std::make_unique<ScriptedFavoritesPanel>(*store, &window());
  }
  QLineEdit *edit(const char *name) { return window().comp<TLabeledEdit>(QLatin1String(name))->edit(); }

  ScriptedDialogs *dialogs = nullptr;
  std::unique_ptr<TFavorites> store;
  std::unique_ptr<ScriptedFavoritesPanel> favoritesPanel;
};

TEST_F(MatroskaToolsWiring, EveryTagsEditorControlRunsItsRoutine) {
  clickButton("SpB_MToolBar_Tags");
  ASSERT_EQ(ActiveEditorOf(&window()), aeMTTags);
  ASSERT_NE(WindowPage<TMT_Tags>(), nullptr);
  // The edit controls act on a tags tab, so one is opened before the table is driven. It is also
  // one of the two tabs that the tab change further down needs.
  WindowPage<TMT_Tags>()->NewTagsTab(true);
  // A control whose handler depends on the mouse button has one row for each button. On this page
  // the number in brackets follows the button: 0 for left, 1 for right and 2 for middle, as in the
  // three rows of the Add button.
  const std::vector<TWiringRow> rows = {
      {"Mit_MT_Tags_VSTHeader_ColFixDefault", A::Trigger, "TMT_Tags.TagsColFixDefault"},
      {"Mit_MT_Tags_VSTHeader_ColFixXMLElement", A::Trigger, "TMT_Tags.TagsColFixXMLElement"},
      {"Mit_MT_Tags_VSTHeader_ColFixTagName", A::Trigger, "TMT_Tags.TagsColFixTagName"},
      {"Mit_MT_Tags_VSTHeader_ColFixTagString", A::Trigger, "TMT_Tags.TagsColFixTagString"},
      {"Mit_MT_Tags_VSTHeader_ResetCols", A::Trigger, "TMT_Tags.TagsResetColumns"},
      {"Mit_MT_Tags_VSTHeader_ShowColXMLIndex", A::Trigger, "TMT_Tags.TagsShowColumn"},
      {"Mit_MT_Tags_VSTHeader_ShowColXMLElement", A::Trigger, "TMT_Tags.TagsShowColumn"},
      {"Mit_MT_Tags_VSTHeader_ShowColLanguage", A::Trigger, "TMT_Tags.TagsShowColumn"},
      {"ChB_MT_Edit_Tags_ActRng", A::Toggle, "TMT_Tags.ActionRangeChange"},
      {"ChB_MT_Edit_Tags_ActRngALL", A::Toggle, "TMT_Tags.ActionRangeAllChange"},
      {"BiB_MT_Edit_Tags_ConsolidateSimpleTag", A::Click, "TMT_Tags.ConsolidateSimpleTags"},
      {"CoB_MT_Edit_TagTargetTypeValue", A::Next, "TMT_Tags.TargetTypeValueChange"},
      {"CBE_MT_Edit_TagTargetType", A::Next, "TMT_Tags.TargetTypeChange"},
      {"CBE_MT_Edit_TagTargetUIDType", A::Next, "TMT_Tags.TargetUIDTypeChange"},
      {"LaE_MT_Edit_TagTargetUID", A::Type, "TMT_Tags.TargetUIDChange"},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit", A::Click, "TMT_Tags.TargetsBarClick"},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del", A::Click, "TMT_Tags.TargetsBarClick"},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear", A::Click, "TMT_Tags.TargetsBarClick"},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add", A::Click, "TMT_Tags.TargetsBarMouseUp(0)"},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add", A::RightClick, "TMT_Tags.TargetsBarMouseUp(1)"},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add", A::MiddleClick, "TMT_Tags.TargetsBarMouseUp(2)"},
      {"LiV_MT_Edit_TagTargetUIDs", A::Select, "TMT_Tags.TargetUIDsSelectItem"},
      {"CBE_MT_Edit_TagTargets_ActRngOptions", A::Next, "TMT_Tags.TargetsActionRangeChange"},
      {"ChB_MT_Edit_TagTargets_ActRngALL", A::Toggle, "TMT_Tags.TargetsActionRangeAllChange"},
      // Both counts run the Targets count's handler.
      {"SpE_MT_Edit_TagTargets_RangeCountFix", A::Up, "TMT_Tags.TargetsRangeCountChange"},
      {"SpE_MT_Edit_Tags_TagCountMax", A::Up, "TMT_Tags.TargetsRangeCountChange"},
      {"CoB_MT_Edit_TagSimpleTag_Name", A::Type, "TMT_Tags.SimpleTagNameChange"},
      {"RaB_MT_Edit_TagSimpleTag_String", A::Toggle, "TMT_Tags.SimpleTagStringChange"},
      {"LaE_MT_Edit_TagSimpleTag_StringBinary", A::Type, "TMT_Tags.SimpleTagValueChange"},
      {"SpB_MT_Edit_TagSimpleTag_NameFavs", A::Click, "TMT_Tags.TextFavoritesOpen"},
      {"SpB_MT_Edit_TagSimpleTag_StringBinaryFavs", A::Click, "TMT_Tags.TextFavoritesOpen"},
      {"ChB_MT_Edit_TagSimpleTag_LngDef", A::Toggle, "TMT_Tags.SimpleTagDefaultLanguageChange"},
      {"Lbl_MT_Edit_TagSimpleTag_Lng", A::Click, "TMT_Tags.SimpleTagLanguageLabelMouseUp(0)"},
      {"Lbl_MT_Edit_TagSimpleTag_Lng", A::RightClick, "TMT_Tags.SimpleTagLanguageLabelMouseUp(1)"},
      {"Lbl_MT_Edit_TagSimpleTag_Lng", A::MiddleClick, "TMT_Tags.SimpleTagLanguageLabelMouseUp(2)"},
      {"CBE_MT_Edit_TagSimpleTag_LngIETF", A::Next, "TMT_Tags.SimpleTagLanguageIETFChange"},
      {"CBE_MT_Edit_TagSimpleTag_ActRngOptions", A::Next, "TMT_Tags.SimpleTagActionRangeChange"},
      {"SpE_MT_Edit_TagSimpleTag_RangeCountFix", A::Up, "TMT_Tags.SimpleTagRangeCountChange"},
      {"ChB_MT_Edit_TagSimpleTag_ActRngALL", A::Toggle, "TMT_Tags.SimpleTagActionRangeAllChange"},
      {"PoM_MT_Tags_VST", A::Popup, "TMT_Tags.TagsTreePopup"},
  };
  expectRowsWired(rows);

  // The fifteen operation items of the tree menu all reach the menu handler.
  auto *treeMenu = window().findChild<QMenu *>(QStringLiteral("PoM_MT_Tags_VST"));
  ASSERT_NE(treeMenu, nullptr);
  std::vector<TWiringRow> items;
  // Owns the text of the names. The rows below get bare constData() pointers into it, so it has to
  // be complete before the first row is made and must stay unchanged until the rows have been
  // driven.
  QList<QByteArray> names;
  // The search is recursive, so items inside submenus that belong to this menu are found as well.
  // Separators, the entries that merely open a submenu and actions without the "Mit_" prefix are
  // left out, as triggering them is no operation.
  for (QAction *item : treeMenu->findChildren<QAction *>())
    if (!item->isSeparator() && !item->menu() && item->objectName().startsWith(QLatin1String("Mit_")))
      names << item->objectName().toLatin1();
  for (const QByteArray &name : names)
    items.push_back({name.constData(), A::Trigger, "TMT_Tags.TagsTreeMenuClick"});
  // Guards the run below against passing with no items or too few. A new operation item in the
  // menu needs this number raised.
  EXPECT_EQ(items.size(), 15u);
  expectRowsWired(items);

  // Leaving a tab tells the editor which tab is left.
  WindowPage<TMT_Tags>()->NewTagsTab(true);
  auto *tabs = window().comp<TPageControl>(QStringLiteral("PgC_MT_Edit_Tags"));
  ASSERT_GE(tabs->count(), 2);
  RevealControl(tabs);
  const int left = tabs->currentIndex();
  // Picks a tab that is certain to differ from the current one: from 0 it goes to 1, from 1 or
  // higher to 0. Clicking the current tab would change nothing, and no tab would be left.
  const int other = left == 0 ? 1 : 0;
  RoutineLog log;
  // Clicks the tab itself instead of setting the index, because the user's way of leaving a tab is
  // what is tested. The log is created just before, so the calls made while the second tab was
  // added do not count.
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(other).center());
  EXPECT_EQ(tabs->currentIndex(), other);
  EXPECT_TRUE(log.calls.contains(QStringLiteral("TMT_Tags.TagsPageChanging")))
      << log.calls.join(", ").toStdString();

  // The profiles start button opens the profiles.
  expectRowsWired({{"SpB_MkTagsProfilesStart", A::Click, "OpenTagsProfiles"}});
}

// The target UID bar's buttons show their help as the pointer enters them (only with help on),
// take the pointer's colour, and clear the status bar and the colour as it leaves.
TEST_F(MatroskaToolsWiring, TargetUidBarButtonsShowTheirHelpOnHover) {
  clickButton("SpB_MToolBar_Tags");
  ASSERT_EQ(ActiveEditorOf(&window()), aeMTTags);
  const struct {
    const char *button;
    Hlp help;
  } rows[] = {
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add", Hlp::AddTargetUidIfNo},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit", Hlp::EditTargetUidUidType},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del", Hlp::DeleteTrargetUid},
      {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear", Hlp::DeleteAllTargetUids},
  };
  // Each button is entered and left twice, once with help on and once with it off. Only the
  // expected help text differs: with help off it is empty, while the colours must change just the
  // same.
  for (bool helpOn : {true, false}) {
    WindowOptions().ShowHelpStB = helpOn;
    for (const auto &row : rows) {
      auto *button = window().comp<TSpeedButton>(QLatin1String(row.button));
      ASSERT_NE(button, nullptr) << row.button;
      // The colour is carried by the panel around the button, not by the button, so the parent is
      // what gets checked.
      auto *holder = qobject_cast<TPanel *>(button->parentWidget());
      ASSERT_NE(holder, nullptr) << row.button;
      EXPECT_EQ(StatusHelpOnEnter(window(), button), helpOn ? GetHlpText(row.help) : QString())
          << row.button << (helpOn ? " on" : " off");
      // Has to stand between the enter above and the leave below, as the hover colour lasts only
      // that long.
      EXPECT_EQ(holder->color(), XBarColors().PanelSpBMouseEnter) << row.button;
      EXPECT_EQ(StatusAfterLeave(window(), button), QString()) << row.button;
      EXPECT_EQ(holder->color(), XBarColors().PanelSpB) << row.button;
    }
  }
}

TEST_F(MatroskaToolsWiring, EveryMenuBuilderControlRunsItsRoutine) {
  clickButton("SpB_MToolBar_Menu");
  ASSERT_EQ(ActiveEditorOf(&window()), aeMTMenu);
  // The page pointer is tested before Bound() is called on it, so a missing page ends the test
  // with a failure instead of a crash.
  ASSERT_TRUE(WindowPage<TMT_Menu>() && WindowPage<TMT_Menu>()->Bound());
  // Here the number in brackets is a yes or no flag, not the mouse button, and its sense differs
  // by routine: EditionNameEdit gets 1 from the right button, FileEditionAll and AutoTasksRun get
  // 1 from the left one.
  expectRowsWired({
      {"CoB_MT_MenuSource", A::Type, "TMT_Menu.SourceChange"},
      {"CBE_MT_MenuLinkingMode", A::Next, "TMT_Menu.LinkingModeChange"},
      {"CBE_MT_MenuHard_LinkOption", A::Next, "TMT_Menu.HardLinkOptionChange"},
      {"CBE_MT_MenuMedSimple_Chapters", A::Next, "TMT_Menu.SimpleChaptersChange"},
      {"CoB_MT_MenuMedMenuFileEdition", A::Next, "TMT_Menu.FileEditionChange"},
      {"CoB_MT_MenuMedMenuAutoTasks", A::Next, "TMT_Menu.AutoTasksChange"},
      {"SpB_MT_MenuSourceFolder", A::Click, "TMT_Menu.SourceFolderClick"},
      {"SpB_MT_MenuSourceFiles", A::Click, "TMT_Menu.SourceFilesClick"},
      {"SpB_MT_MenuHard_OK", A::Click, "TMT_Menu.SetHardLinking"},
      {"SpB_MT_MenuHard_Del", A::Click, "TMT_Menu.DeleteHardLinking"},
      {"SpB_MT_MenuMedSimple_OK", A::Click, "TMT_Menu.CreateSimpleMediumLinking"},
      {"LaE_MT_MenuMedMenuEditionName", A::Type, "TMT_Menu.EditionNameChange"},
      {"SpE_MT_MenuMedMenuEditionRepeat", A::Up, "TMT_Menu.EditionRepeatChange"},
      {"SpB_MT_MenuMedMenuEditionName_Favs", A::Click, "TMT_Menu.EditionNameFavorites"},
      {"SpB_MT_MenuMedMenuEditionDef", A::Click, "TMT_Menu.SetDefaultEdition"},
      {"SpB_MT_MenuMedMenu_Del", A::Click, "TMT_Menu.DeleteMenuElement"},
      {"SpB_MT_MenuMedMenu_Clear", A::Click, "TMT_Menu.ClearMenu"},
      {"SpB_MT_MenuMedMenuSave", A::Click, "TMT_Menu.SaveMenu"},
      // The right button loads the edition's name, the others store the field.
      {"SpB_MT_MenuMedMenuEditionName_Edit", A::RightClick, "TMT_Menu.EditionNameEdit(1)"},
      {"SpB_MT_MenuMedMenuEditionName_Edit", A::Click, "TMT_Menu.EditionNameEdit(0)"},
      // The left button takes all files, the others those after the focused one.
      {"SpB_MT_MenuMedMenuFileEditionAll", A::Click, "TMT_Menu.FileEditionAll(1)"},
      {"SpB_MT_MenuMedMenuFileEditionAll", A::RightClick, "TMT_Menu.FileEditionAll(0)"},
      {"SpB_MT_MenuMedMenuAutoTasksOK", A::Click, "TMT_Menu.AutoTasksRun(1)"},
      {"SpB_MT_MenuMedMenuAutoTasksOK", A::MiddleClick, "TMT_Menu.AutoTasksRun(0)"},
  });
}

TEST_F(MatroskaToolsWiring, EveryMultiFileToolControlRunsItsRoutine) {
  clickButton("SpB_MToolBar_MultiMKV");
  ASSERT_EQ(ActiveEditorOf(&window()), aeMTMultiMKV);
  // The path button needs both of its rows: a handler that passed 1 for every button would satisfy
  // the right-click row, but the left-click row expects PathMKVMouseUp(0) and would fail.
  expectRowsWired({
      {"LaE_MT_MultiMKV_PathMKV", A::Type, "TMT_MultiMKV.PathMKVChange"},
      {"LaE_MT_MultiMKV_EndTimeMKV", A::Type, "TMT_MultiMKV.EndTimeMKVChange"},
      {"LaE_MT_MultiMKV_ChapterXML", A::Type, "TMT_MultiMKV.ChapterXMLChange"},
      {"LaE_MT_MultiMKV_EditionName", A::Type, "TMT_MultiMKV.EditionNameChange"},
      // The flag is whether the right button was released.
      {"SpB_MT_MultiMKV_PathMKV", A::RightClick, "TMT_MultiMKV.PathMKVMouseUp(1)"},
      {"SpB_MT_MultiMKV_PathMKV", A::Click, "TMT_MultiMKV.PathMKVMouseUp(0)"},
      {"CBE_MT_MultiMKV_ChapOptions", A::Next, "TMT_MultiMKV.ChapOptionsChange"},
      {"CBE_MT_MultiMKV_SpliOptions", A::Next, "TMT_MultiMKV.SplitOptionsChange"},
      {"SpB_MT_MultiMKV_ChapterXML", A::Click, "TMT_MultiMKV.ChapterXMLClick"},
      {"SpB_MT_MultiMKV_EditionNameFavs", A::Click, "TMT_MultiMKV.EditionNameFavorites"},
      {"SpB_MT_MultiMKV_EditionDef", A::Click, "TMT_MultiMKV.SetDefaultEdition"},
      {"SpB_MT_MultiMKV_Del", A::Click, "TMT_MultiMKV.DeleteElement"},
      {"SpB_MT_MultiMKV_Clear", A::Click, "TMT_MultiMKV.ClearEditions"},
      {"SpB_MT_MultiMKV_Create", A::Click, "TMT_MultiMKV.CreateClick"},
      {"ChB_MT_MultiMKV_Split", A::Toggle, "TMT_MultiMKV.SplitChange"},
  });
}

}  // namespace
}  // namespace quillon::test
