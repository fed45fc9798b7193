// The main menu, the pop-up menus of the editors' trees and tab rows, and the action list.
#include "shell/texts/PageDeclarations.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"
#include "shell/window/WindowMenus.h"

#include <QMenuBar>

#include <array>
#include <utility>

namespace quillon {

namespace {

// An item of the recent-files submenu, hidden: the recent-files routine fills and shows the
// items, their captions are the file names.
QAction *AddRecentFileItem(QMenu *recent, int index) {
  // The index becomes part of the object name: index 0 gives Mit_uvo_Editors_OpenFileRecent0, and
  // the last item ends in kRecentFileItems - 1.
  QAction *item = AddMenuItem(recent, QStringLiteral("Mit_uvo_Editors_OpenFileRecent%1").arg(index));
  item->setVisible(false);
  return item;
}

// The items of the recent-files submenu, in order.
template <int... Index>
std::array<TControlRef<QAction>, sizeof...(Index)> AddRecentFileItems(QMenu *recent,
                                                                      std::integer_sequence<int, Index...>) {
  // A braced list evaluates its elements from left to right, so the items enter the menu in index
  // order and element i of the array is the item numbered i. The arguments of an ordinary function
  // call have no such guaranteed order.
  return {AddRecentFileItem(recent, Index)...};
}

}  // namespace

// Works in two steps: first each entry is created, which fixes its place in the menu, then the
// pointers are handed to the form in one struct. To move an entry on screen, move the line that
// creates it; its position in the struct has no effect on the menu.
void BuildMainMenu(TFrm_uvo *form) {
  QMenuBar *bar = form->menuBar();
  bar->setObjectName(QStringLiteral("MaM_uvo"));

  // A top menu's title: the program menu carries the program's name, the editors menu the active
  // editor's name; the others are captioned with the window.
  auto topMenu = [&](const QString &name, const QString &fixedTitle = {}) {
    // The bar is given as parent so that it deletes the menu, because QMenuBar::addMenu() does not
    // take ownership. Without a fixed title the menu starts with an empty text.
    auto *menu = new QMenu(fixedTitle, bar);
    // The name goes on the menu's action and not on the QMenu, since that action is the entry in
    // the bar and the object published below. Looking for a QMenu by this name finds nothing.
    menu->menuAction()->setObjectName(name);
    bar->addMenu(menu);
    return menu;
  };
  // Both helpers read their literal as Latin-1, so the names have to stay ASCII; a UTF-8 character
  // would turn into several wrong ones.
  auto item = [](QMenu *menu, const char *name) { return AddMenuItem(menu, QLatin1String(name)); };
  auto separator = [](QMenu *menu, const char *name) { return AddSeparator(menu, QLatin1String(name)); };

  QMenu *program = topMenu(QStringLiteral("Mit_uvo_Quillon"), QStringLiteral("Quillon"));
  QAction *settings = item(program, "Mit_uvo_qNSettings");
  separator(program, "Mit_uvo_Quillon_Sep1");
  QAction *chapterEditors = item(program, "Mit_uvo_qNChapEdits");
  QAction *chapterDatabase = item(program, "Mit_uvo_qNDatabase");
  QAction *discs = item(program, "Mit_uvo_qNDisc2mkv");
  QAction *matroskaTools = item(program, "Mit_uvo_qNMatroskaTools");
  separator(program, "Mit_uvo_Quillon_Sep2");
  QAction *exit = item(program, "Mit_uvo_qNExit");

  QMenu *editors = topMenu(QStringLiteral("Mit_uvo_Editors"), QStringLiteral("Matroska"));
  QAction *newTab = item(editors, "Mit_uvo_Editors_New");
  QAction *clear = item(editors, "Mit_uvo_Editors_Clear");
  // The actions of Sep1, Sep3 and Sep4 are kept because the struct below publishes them. The
  // result for Sep2 is dropped, so that separator is not among the published controls.
  QAction *separator1 = separator(editors, "Mit_uvo_Editors_Sep1");
  QAction *openFile = item(editors, "Mit_uvo_Editors_OpenFile");
  QAction *openDiscFolder = item(editors, "Mit_uvo_Editors_OpenDiscFolder");
  QAction *appendFile = item(editors, "Mit_uvo_Editors_AppendFile");
  QAction *appendDiscFolder = item(editors, "Mit_uvo_Editors_AppendDiscFolder");
  QAction *reload = item(editors, "Mit_uvo_Editors_OpenFileReload");
  QMenu *recent = AddSubMenu(editors, QStringLiteral("Mit_uvo_Editors_OpenFileRecent"));
  // The count has to be a compile-time constant, as it sets the length of the index sequence and
  // through it the size of the array. A count of 3 would give the sequence 0, 1, 2 and three
  // hidden items.
  const auto recentItems = AddRecentFileItems(recent, std::make_integer_sequence<int, kRecentFileItems>());
  QAction *tabManagement = item(editors, "Mit_uvo_Editors_TabManagement");
  separator(editors, "Mit_uvo_Editors_Sep2");
  QAction *saveFileAs = item(editors, "Mit_uvo_Editors_SaveFileAs");
  QAction *saveFile = item(editors, "Mit_uvo_Editors_SaveFile");
  QAction *saveAll = item(editors, "Mit_uvo_Editors_SaveAll");
  QAction *separator3 = separator(editors, "Mit_uvo_Editors_Sep3");
  QAction *close = item(editors, "Mit_uvo_Editors_Close");
  QAction *separator4 = separator(editors, "Mit_uvo_Editors_Sep4");
  QAction *deleteChapters = item(editors, "Mit_uvo_Editors_DelMkChaps");
  QAction *deleteTags = item(editors, "Mit_uvo_Editors_DelMkTags");
  QAction *deleteStatistics = item(editors, "Mit_uvo_Editors_DelMkStatsTags");
  QAction *addStatistics = item(editors, "Mit_uvo_Editors_AddMkStatsTags");

  QMenu *database = topMenu(QStringLiteral("Mit_uvo_DataBase"));
  QAction *upload = item(database, "Mit_uvo_DB_ChapUpload");
  QAction *edit = item(database, "Mit_uvo_DB_ChapEdit");
  separator(database, "Mit_uvo_DataBase_Sep1");
  QMenu *account = AddSubMenu(database, QStringLiteral("Mit_uvo_DB_Acc"));
  QAction *accountEdit = AddMenuItem(account, QStringLiteral("Mit_uvo_DB_Acc_Edit"));
  QAction *logs = item(database, "Mit_uvo_DB_Logs");
  separator(database, "Mit_uvo_DataBase_Sep2");
  QAction *logOut = item(database, "Mit_uvo_DB_LogOut");

  // Until an editor or the database is active, only the program menu shows.
  editors->menuAction()->setVisible(false);
  // Hiding a menu's action takes its title out of the bar together with what lies beneath it. The
  // entries keep their own visibility, so showing the action again brings the menu back with the
  // same entries.
  database->menuAction()->setVisible(false);

  // Designated initialisers must follow the order in which the struct declares its members, which
  // is not the order on screen: AppendFile stands before OpenDiscFolder here, while the menu shows
  // OpenDiscFolder first. A member left out compiles and just gets its default value.
  form->PublishControls(Declared(TMainMenu{
      .Mit_uvo_Quillon = program->menuAction(),
      .Mit_uvo_qNSettings = settings,
      .Mit_uvo_qNChapEdits = chapterEditors,
      .Mit_uvo_qNDatabase = chapterDatabase,
      .Mit_uvo_qNDisc2mkv = discs,
      .Mit_uvo_qNMatroskaTools = matroskaTools,
      .Mit_uvo_qNExit = exit,
      .Mit_uvo_Editors = editors->menuAction(),
      .Mit_uvo_Editors_New = newTab,
      .Mit_uvo_Editors_Clear = clear,
      .Mit_uvo_Editors_Sep1 = separator1,
      .Mit_uvo_Editors_OpenFile = openFile,
      .Mit_uvo_Editors_AppendFile = appendFile,
      .Mit_uvo_Editors_OpenDiscFolder = openDiscFolder,
      .Mit_uvo_Editors_AppendDiscFolder = appendDiscFolder,
      .Mit_uvo_Editors_OpenFileReload = reload,
      .Mit_uvo_Editors_OpenFileRecent = recent->menuAction(),
      .Mit_uvo_Editors_OpenFileRecentItems = recentItems,
      .Mit_uvo_Editors_TabManagement = tabManagement,
      .Mit_uvo_Editors_SaveFileAs = saveFileAs,
      .Mit_uvo_Editors_SaveFile = saveFile,
      .Mit_uvo_Editors_SaveAll = saveAll,
      .Mit_uvo_Editors_Sep3 = separator3,
      .Mit_uvo_Editors_Close = close,
      .Mit_uvo_Editors_Sep4 = separator4,
      .Mit_uvo_Editors_DelMkChaps = deleteChapters,
      .Mit_uvo_Editors_DelMkTags = deleteTags,
      .Mit_uvo_Editors_DelMkStatsTags = deleteStatistics,
      .Mit_uvo_Editors_AddMkStatsTags = addStatistics,
      .Mit_uvo_DataBase = database->menuAction(),
      .Mit_uvo_DB_ChapUpload = upload,
      .Mit_uvo_DB_ChapEdit = edit,
      .Mit_uvo_DB_Acc = account->menuAction(),
      .Mit_uvo_DB_Acc_Edit = accountEdit,
      .Mit_uvo_DB_Logs = logs,
      .Mit_uvo_DB_LogOut = logOut,
  }));
}

// Builds the menu for tabs in the same two steps as the main menu, so here too the order of
// creation is the order on screen. The commands that close several tabs sit in a submenu, and the
// play entry is created last to stand below it.
void BuildPopupMenus(TFrm_uvo *form) {
  QMenu *tabs = MakePopupMenu(form, QStringLiteral("PoM_PgC_TabHelper"));
  auto item = [](QMenu *menu, const char *name) { return AddMenuItem(menu, QLatin1String(name)); };
  QAction *tabClose = item(tabs, "Mit_PgCTabClose");
  QAction *tabClear = item(tabs, "Mit_PgCTabClear");
  AddSeparator(tabs, QStringLiteral("Mit_PgCTab_Sep1"));
  QAction *tabDuplicate = item(tabs, "Mit_PgCTabDuplicate");
  QAction *tabNew = item(tabs, "Mit_PgCTabNew");
  QAction *tabManagement = item(tabs, "Mit_PgCTabManagement");
  QMenu *closeMany = AddSubMenu(tabs, QStringLiteral("Mit_PgCTabs"));
  QAction *closeAllLeft = item(closeMany, "Mit_PgCTabCloseAllLeft");
  QAction *closeAllRight = item(closeMany, "Mit_PgCTabCloseAllRight");
  QAction *closeAll = item(closeMany, "Mit_PgCTabCloseAll");
  QAction *playOpenFile = item(tabs, "Mit_PgCPlayOpenFile");

  // The pop-up is published as the QMenu itself, since it has no parent entry and is opened
  // through the menu. The submenu is published as its action, which is the entry seen in the
  // pop-up.
  form->PublishControls(Declared(TPopupMenus{
      .PoM_PgC_TabHelper = tabs,
      .Mit_PgCTabClose = tabClose,
      .Mit_PgCTabClear = tabClear,
      .Mit_PgCTabDuplicate = tabDuplicate,
      .Mit_PgCTabNew = tabNew,
      .Mit_PgCTabManagement = tabManagement,
      .Mit_PgCTabs = closeMany->menuAction(),
      .Mit_PgCTabCloseAllLeft = closeAllLeft,
      .Mit_PgCTabCloseAllRight = closeAllRight,
      .Mit_PgCTabCloseAll = closeAll,
      .Mit_PgCPlayOpenFile = playOpenFile,
  }));
}

// Creates actions that stand in no menu built here and ties them to the window, so that they can
// be triggered by shortcut alone. The form owns the list and the list owns the actions, so all of
// them go with the window.
void BuildActionList(TFrm_uvo *form) {
  auto *list = new TActionList(form);
  list->setObjectName(QStringLiteral("AcL"));
  auto add = [form, list](const char *name) {
    auto *action = new QAction(list);
    action->setObjectName(QLatin1String(name));
    // Shortcuts are given from the hotkeys file at run time; they work anywhere in the window.
    action->setShortcutContext(Qt::WindowShortcut);
    // A shortcut fires only for an action that has been added to a widget; being a child of the
    // list is not enough. Adding it to the form makes the whole window its scope and leaves the
    // ownership with the list.
    form->addAction(action);
    return action;
  };
  // Members are initialised in order: the actions are added in the order of the struct.
  form->PublishControls(Declared(TWindowActions{
      .Act_ChapEdit_Matroska = add("Act_ChapEdit_Matroska"),
      .Act_ChapEdit_OGG = add("Act_ChapEdit_OGG"),
      .Act_ChapEdit_AVCHD = add("Act_ChapEdit_AVCHD"),
      .Act_ChapEdit_Converter = add("Act_ChapEdit_Converter"),
      .Act_MkTools_Tags = add("Act_MkTools_Tags"),
      .Act_Feature_MultiChapters = add("Act_Feature_MultiChapters"),
      .Act_Feature_ChapterNaming = add("Act_Feature_ChapterNaming"),
      .Act_Feature_TimeEdit = add("Act_Feature_TimeEdit"),
      .Act_AutoFocusOnOff = add("Act_AutoFocusOnOff"),
      .Act_Feature_OKandExit = add("Act_Feature_OKandExit"),
      .Act_Feature_OKonly = add("Act_Feature_OKonly"),
      .Act_Feature_SplitChaps = add("Act_Feature_SplitChaps"),
  }));
}

}  // namespace quillon
