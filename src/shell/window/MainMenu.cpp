// The main menu, the pop-up menus of the editors' trees and tab rows, and the action list.
#include "headless/texts/TextCatalogue.h"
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
  QAction *item = AddMenuItem(recent, QStringLiteral("Mit_uvo_Editors_OpenFileRecent%1").arg(index));
  item->setVisible(false);
  return item;
}

// The items of the recent-files submenu, in order.
template <int... Index>
std::array<TControlRef<QAction>, sizeof...(Index)> AddRecentFileItems(QMenu *recent,
                                                                      std::integer_sequence<int, Index...>) {
  return {AddRecentFileItem(recent, Index)...};
}

}  // namespace

void BuildMainMenu(TFrm_uvo *form) {
  QMenuBar *bar = form->menuBar();
  bar->setObjectName(QStringLiteral("MaM_uvo"));

  auto topMenu = [&](const QString &name) {
    auto *menu = new QMenu(DesignCaption(name), bar);
    menu->menuAction()->setObjectName(name);
    bar->addMenu(menu);
    return menu;
  };
  auto item = [](QMenu *menu, const char *name) { return AddMenuItem(menu, QLatin1String(name)); };
  auto separator = [](QMenu *menu, const char *name) { return AddSeparator(menu, QLatin1String(name)); };

  QMenu *program = topMenu(QStringLiteral("Mit_uvo_Quillon"));
  QAction *settings = item(program, "Mit_uvo_qNSettings");
  separator(program, "Mit_uvo_Quillon_Sep1");
  QAction *chapterEditors = item(program, "Mit_uvo_qNChapEdits");
  QAction *chapterDatabase = item(program, "Mit_uvo_qNDatabase");
  QAction *discs = item(program, "Mit_uvo_qNDisc2mkv");
  QAction *matroskaTools = item(program, "Mit_uvo_qNMatroskaTools");
  separator(program, "Mit_uvo_Quillon_Sep2");
  QAction *exit = item(program, "Mit_uvo_qNExit");

  QMenu *editors = topMenu(QStringLiteral("Mit_uvo_Editors"));
  QAction *newTab = item(editors, "Mit_uvo_Editors_New");
  QAction *clear = item(editors, "Mit_uvo_Editors_Clear");
  QAction *separator1 = separator(editors, "Mit_uvo_Editors_Sep1");
  QAction *openFile = item(editors, "Mit_uvo_Editors_OpenFile");
  QAction *openDiscFolder = item(editors, "Mit_uvo_Editors_OpenDiscFolder");
  QAction *appendFile = item(editors, "Mit_uvo_Editors_AppendFile");
  QAction *appendDiscFolder = item(editors, "Mit_uvo_Editors_AppendDiscFolder");
  QAction *reload = item(editors, "Mit_uvo_Editors_OpenFileReload");
  QMenu *recent = AddSubMenu(editors, QStringLiteral("Mit_uvo_Editors_OpenFileRecent"));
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
  database->menuAction()->setVisible(false);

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

namespace {

// The first items of a list editor's header menu: resetting the columns and showing the chapter
// numbers.
struct THeaderMenuStart {
  QAction *resetColumns;
  QAction *showChapterNumber;
};
THeaderMenuStart AddHeaderMenuStart(QMenu *header, const QString &editor) {
  const QString prefix = QStringLiteral("Mit_") + editor + QStringLiteral("_VSTHeader_");
  QAction *reset = AddMenuItem(header, prefix + QStringLiteral("ResetCols"));
  reset->setText(GetCmpText(Cmp::ResetAllColumns));
  AddSeparator(header, prefix + QStringLiteral("Sep1"));
  QAction *showNumber = AddMenuItem(header, prefix + QStringLiteral("ShowColChapNum"));
  showNumber->setText(GetCmpText(Cmp::ChapterNumber));
  return {reset, showNumber};
}

QMenu *MakePopup(TFrm_uvo *form, const QString &name) {
  auto *menu = new QMenu(form);
  menu->setObjectName(name);
  return menu;
}

// The special-tools submenu of a chapter editor's tree menu and its items.
struct TFeatureItems {
  QAction *features;
  QAction *multiChapters;
  QAction *chapterNaming;
  QAction *timeEdit;
  QAction *splitChapters;
  QAction *sourceFps;
  QAction *diskFiles;
};
TFeatureItems AddFeatureItems(QMenu *treeMenu, const QString &editor) {
  const QString prefix = QStringLiteral("Mit_") + editor + QStringLiteral("_VST_");
  QMenu *features = AddSubMenu(treeMenu, prefix + QStringLiteral("Features"));
  auto item = [&](const char *name) { return AddMenuItem(features, prefix + QLatin1String(name)); };
  // Members are initialised in order: the items are added in the order of the struct.
  return {.features = features->menuAction(),
          .multiChapters = item("MultiChaps"),
          .chapterNaming = item("ChapNaming"),
          .timeEdit = item("TimeEdit"),
          .splitChapters = item("SplitChaps"),
          .sourceFps = item("SourceFPS"),
          .diskFiles = item("DiskFiles")};
}

// The chapter items of a list editor's menu (OGG/OGM, multiAVCHD) and its special tools.
struct TFlatListItems {
  QAction *addFirst;
  QAction *addLast;
  QAction *addBefore;
  QAction *addAfter;
  QAction *duplicate;
  QAction *moveUp;
  QAction *moveDown;
  QAction *remove;
  TFeatureItems tools;
  QAction *copy;
  QAction *cut;
  QAction *paste;
};

// The chapter items of a list editor's menu around its special tools.
TFlatListItems BuildFlatListMenu(QMenu *menu, const QString &editor) {
  const QString prefix = QStringLiteral("Mit_") + editor + QStringLiteral("_VST_");
  auto item = [&](const char *name, const QString &caption) {
    QAction *added = AddMenuItem(menu, prefix + QLatin1String(name));
    added->setText(caption);
    return added;
  };
  auto separator = [&](int number) { AddSeparator(menu, prefix + QStringLiteral("Sep%1").arg(number)); };
  TFlatListItems items{};
  items.addFirst = item("AddFirst", GetCmpText(Cmp::InsertChapterBeginning));
  items.addLast = item("AddLast", GetCmpText(Cmp::InsertChapterEnd));
  items.addBefore = item("AddBefore", GetCmpText(Cmp::InsertChapterBeforeSelected));
  items.addAfter = item("AddAfter", GetCmpText(Cmp::InsertChapterAfterSelected));
  separator(1);
  items.duplicate = item("Duplicate", GetCmpText(Cmp::DuplicateSelectedChapter));
  separator(2);
  items.moveUp = item("MoveUp", GetCmpText(Cmp::MoveSelectedChapterOneUp));
  items.moveDown = item("MoveDown", GetCmpText(Cmp::MoveSelectedChapterOneDown));
  separator(3);
  items.remove = item("Delete", GetCmpText(Cmp::DeleteSelectedChapter));
  separator(4);
  items.tools = AddFeatureItems(menu, editor);
  separator(5);
  items.copy = item("Copy", GetCmpText(Cmp::CopyChapter));
  items.cut = item("Cut", GetCmpText(Cmp::CutChapter));
  items.paste = item("Paste", GetCmpText(Cmp::PasteChapter));
  return items;
}

}  // namespace

void BuildPopupMenus(TFrm_uvo *form) {
  auto popup = [form](const char *name) { return MakePopup(form, QLatin1String(name)); };
  QMenu *oggList = popup("PoM_OGG_VST");
  const TFlatListItems ogg = BuildFlatListMenu(oggList, QStringLiteral("OGG"));
  QMenu *avchdList = popup("PoM_AVCHD_VST");
  const TFlatListItems avchd = BuildFlatListMenu(avchdList, QStringLiteral("AVCHD"));
  QMenu *matroskaTree = popup("PoM_Matroska_VST");
  const TFeatureItems matroskaTools = AddFeatureItems(matroskaTree, QStringLiteral("Matroska"));
  QMenu *oggHeader = popup("PoM_OGG_VSTHeader");
  QMenu *avchdHeader = popup("PoM_AVCHD_VSTHeader");
  QMenu *matroskaHeader = popup("PoM_Matroska_VSTHeader");
  const THeaderMenuStart oggHeaderStart = AddHeaderMenuStart(oggHeader, QStringLiteral("OGG"));
  const THeaderMenuStart avchdHeaderStart = AddHeaderMenuStart(avchdHeader, QStringLiteral("AVCHD"));
  auto showNameLine = [avchdHeader](int line) {
    QAction *item =
        AddMenuItem(avchdHeader, QStringLiteral("Mit_AVCHD_VSTHeader_ShowColChapName%1").arg(line));
    item->setText(GetCmpText(Cmp::NameLine) + QStringLiteral(" %1").arg(line));
    return item;
  };
  QAction *showName2 = showNameLine(2);
  QAction *showName3 = showNameLine(3);
  QAction *showName4 = showNameLine(4);
  QAction *showThumbnail = AddMenuItem(avchdHeader, QStringLiteral("Mit_AVCHD_VSTHeader_ShowColThumbnail"));
  showThumbnail->setText(GetCmpText(Cmp::ThumbnailTime));
  QMenu *matroskaNamesHeader = popup("PoM_Matroska_NamesVSTHeader");
  QMenu *matroskaProcessesHeader = popup("PoM_Matroska_ProcsVSTHeader");
  QMenu *tagsTree = popup("PoM_MT_Tags_VST");
  QMenu *tagsHeader = popup("PoM_MT_Tags_VSTHeader");

  QMenu *tabs = popup("PoM_PgC_TabHelper");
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

  form->PublishControls(Declared(TPopupMenus{
      .PoM_OGG_VST = oggList,
      .Mit_OGG_VST_AddFirst = ogg.addFirst,
      .Mit_OGG_VST_AddLast = ogg.addLast,
      .Mit_OGG_VST_AddBefore = ogg.addBefore,
      .Mit_OGG_VST_AddAfter = ogg.addAfter,
      .Mit_OGG_VST_Duplicate = ogg.duplicate,
      .Mit_OGG_VST_MoveUp = ogg.moveUp,
      .Mit_OGG_VST_MoveDown = ogg.moveDown,
      .Mit_OGG_VST_Delete = ogg.remove,
      .Mit_OGG_VST_MultiChaps = ogg.tools.multiChapters,
      .Mit_OGG_VST_ChapNaming = ogg.tools.chapterNaming,
      .Mit_OGG_VST_TimeEdit = ogg.tools.timeEdit,
      .Mit_OGG_VST_SplitChaps = ogg.tools.splitChapters,
      .Mit_OGG_VST_SourceFPS = ogg.tools.sourceFps,
      .Mit_OGG_VST_DiskFiles = ogg.tools.diskFiles,
      .Mit_OGG_VST_Copy = ogg.copy,
      .Mit_OGG_VST_Cut = ogg.cut,
      .Mit_OGG_VST_Paste = ogg.paste,
      .PoM_OGG_VSTHeader = oggHeader,
      .Mit_OGG_VSTHeader_ResetCols = oggHeaderStart.resetColumns,
      .Mit_OGG_VSTHeader_ShowColChapNum = oggHeaderStart.showChapterNumber,
      .PoM_AVCHD_VST = avchdList,
      .Mit_AVCHD_VST_AddFirst = avchd.addFirst,
      .Mit_AVCHD_VST_AddLast = avchd.addLast,
      .Mit_AVCHD_VST_AddBefore = avchd.addBefore,
      .Mit_AVCHD_VST_AddAfter = avchd.addAfter,
      .Mit_AVCHD_VST_Duplicate = avchd.duplicate,
      .Mit_AVCHD_VST_MoveUp = avchd.moveUp,
      .Mit_AVCHD_VST_MoveDown = avchd.moveDown,
      .Mit_AVCHD_VST_Delete = avchd.remove,
      .Mit_AVCHD_VST_MultiChaps = avchd.tools.multiChapters,
      .Mit_AVCHD_VST_ChapNaming = avchd.tools.chapterNaming,
      .Mit_AVCHD_VST_TimeEdit = avchd.tools.timeEdit,
      .Mit_AVCHD_VST_SplitChaps = avchd.tools.splitChapters,
      .Mit_AVCHD_VST_SourceFPS = avchd.tools.sourceFps,
      .Mit_AVCHD_VST_DiskFiles = avchd.tools.diskFiles,
      .Mit_AVCHD_VST_Copy = avchd.copy,
      .Mit_AVCHD_VST_Cut = avchd.cut,
      .Mit_AVCHD_VST_Paste = avchd.paste,
      .PoM_AVCHD_VSTHeader = avchdHeader,
      .Mit_AVCHD_VSTHeader_ResetCols = avchdHeaderStart.resetColumns,
      .Mit_AVCHD_VSTHeader_ShowColChapNum = avchdHeaderStart.showChapterNumber,
      .Mit_AVCHD_VSTHeader_ShowColChapName2 = showName2,
      .Mit_AVCHD_VSTHeader_ShowColChapName3 = showName3,
      .Mit_AVCHD_VSTHeader_ShowColChapName4 = showName4,
      .Mit_AVCHD_VSTHeader_ShowColThumbnail = showThumbnail,
      .PoM_Matroska_VST = matroskaTree,
      .Mit_Matroska_VST_Features = matroskaTools.features,
      .Mit_Matroska_VST_MultiChaps = matroskaTools.multiChapters,
      .Mit_Matroska_VST_ChapNaming = matroskaTools.chapterNaming,
      .Mit_Matroska_VST_TimeEdit = matroskaTools.timeEdit,
      .Mit_Matroska_VST_SplitChaps = matroskaTools.splitChapters,
      .Mit_Matroska_VST_SourceFPS = matroskaTools.sourceFps,
      .Mit_Matroska_VST_DiskFiles = matroskaTools.diskFiles,
      .PoM_Matroska_VSTHeader = matroskaHeader,
      .PoM_Matroska_NamesVSTHeader = matroskaNamesHeader,
      .PoM_Matroska_ProcsVSTHeader = matroskaProcessesHeader,
      .PoM_MT_Tags_VST = tagsTree,
      .PoM_MT_Tags_VSTHeader = tagsHeader,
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

void BuildActionList(TFrm_uvo *form) {
  auto *list = new TActionList(form);
  list->setObjectName(QStringLiteral("AcL"));
  auto add = [form, list](const char *name) {
    auto *action = new QAction(list);
    action->setObjectName(QLatin1String(name));
    // Shortcuts are given from the hotkeys file at run time; they work anywhere in the window.
    action->setShortcutContext(Qt::WindowShortcut);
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
