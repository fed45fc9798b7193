// The main menu, the pop-up menus of the editors' trees and tab rows, and the action list.
#include "headless/texts/TextCatalogue.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

#include <QMenuBar>

namespace quillon {

namespace {

// An item of a menu, or a separator, by its name.
struct TMenuEntry {
  const char *name;
  bool separator = false;
};

void AddMenuEntries(QMenu *menu, std::initializer_list<TMenuEntry> entries) {
  for (const TMenuEntry &entry : entries) {
    if (entry.separator)
      AddSeparator(menu, QLatin1String(entry.name));
    else
      AddMenuItem(menu, QLatin1String(entry.name));
  }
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

  QMenu *program = topMenu(QStringLiteral("Mit_uvo_Quillon"));
  AddMenuEntries(program, {{"Mit_uvo_qNSettings"},
                           {"Mit_uvo_Quillon_Sep1", true},
                           {"Mit_uvo_qNChapEdits"},
                           {"Mit_uvo_qNDatabase"},
                           {"Mit_uvo_qNDisc2mkv"},
                           {"Mit_uvo_qNMatroskaTools"},
                           {"Mit_uvo_Quillon_Sep2", true},
                           {"Mit_uvo_qNExit"}});

  QMenu *editors = topMenu(QStringLiteral("Mit_uvo_Editors"));
  AddMenuEntries(editors, {{"Mit_uvo_Editors_New"},
                           {"Mit_uvo_Editors_Clear"},
                           {"Mit_uvo_Editors_Sep1", true},
                           {"Mit_uvo_Editors_OpenFile"},
                           {"Mit_uvo_Editors_OpenDiscFolder"},
                           {"Mit_uvo_Editors_AppendFile"},
                           {"Mit_uvo_Editors_AppendDiscFolder"},
                           {"Mit_uvo_Editors_OpenFileReload"}});
  QMenu *recent = AddSubMenu(editors, QStringLiteral("Mit_uvo_Editors_OpenFileRecent"));
  for (int i = 0; i < 10; ++i) {
    // The recent-files routine fills and shows the items; their captions are the file names.
    QAction *item = AddMenuItem(recent, QStringLiteral("Mit_uvo_Editors_OpenFileRecent%1").arg(i));
    item->setVisible(false);
  }
  AddMenuEntries(editors, {{"Mit_uvo_Editors_TabManagement"},
                           {"Mit_uvo_Editors_Sep2", true},
                           {"Mit_uvo_Editors_SaveFileAs"},
                           {"Mit_uvo_Editors_SaveFile"},
                           {"Mit_uvo_Editors_SaveAll"},
                           {"Mit_uvo_Editors_Sep3", true},
                           {"Mit_uvo_Editors_Close"},
                           {"Mit_uvo_Editors_Sep4", true},
                           {"Mit_uvo_Editors_DelMkChaps"},
                           {"Mit_uvo_Editors_DelMkTags"},
                           {"Mit_uvo_Editors_DelMkStatsTags"},
                           {"Mit_uvo_Editors_AddMkStatsTags"}});

  QMenu *database = topMenu(QStringLiteral("Mit_uvo_DataBase"));
  AddMenuEntries(database,
                 {{"Mit_uvo_DB_ChapUpload"}, {"Mit_uvo_DB_ChapEdit"}, {"Mit_uvo_DataBase_Sep1", true}});
  QMenu *account = AddSubMenu(database, QStringLiteral("Mit_uvo_DB_Acc"));
  AddMenuItem(account, QStringLiteral("Mit_uvo_DB_Acc_Edit"));
  AddMenuEntries(database, {{"Mit_uvo_DB_Logs"}, {"Mit_uvo_DataBase_Sep2", true}, {"Mit_uvo_DB_LogOut"}});

  // Until an editor or the database is active, only the program menu shows.
  editors->menuAction()->setVisible(false);
  database->menuAction()->setVisible(false);
}

namespace {

// The first items of a list editor's header menu: resetting the columns and showing the chapter
// numbers.
void AddHeaderMenuStart(QMenu *header, const QString &editor) {
  const QString prefix = QStringLiteral("Mit_") + editor + QStringLiteral("_VSTHeader_");
  AddMenuItem(header, prefix + QStringLiteral("ResetCols"))->setText(GetCmpText(Cmp::ResetAllColumns));
  AddSeparator(header, prefix + QStringLiteral("Sep1"));
  AddMenuItem(header, prefix + QStringLiteral("ShowColChapNum"))->setText(GetCmpText(Cmp::ChapterNumber));
}

QMenu *MakePopup(TFrm_uvo *form, const QString &name) {
  auto *menu = new QMenu(form);
  menu->setObjectName(name);
  return menu;
}

// The special-tools items of a chapter editor's tree menu.
void AddFeatureItems(QMenu *treeMenu, const QString &editor) {
  const QString prefix = QStringLiteral("Mit_") + editor + QStringLiteral("_VST_");
  QMenu *features = AddSubMenu(treeMenu, prefix + QStringLiteral("Features"));
  for (const char *item : {"MultiChaps", "ChapNaming", "TimeEdit", "SplitChaps", "SourceFPS", "DiskFiles"})
    AddMenuItem(features, prefix + QLatin1String(item));
}

// The chapter items of a list editor's menu (OGG/OGM, multiAVCHD) around its special tools.
void BuildFlatListMenu(QMenu *menu, const QString &editor) {
  const QString prefix = QStringLiteral("Mit_") + editor + QStringLiteral("_VST_");
  auto item = [&](const char *name, const QString &caption) {
    AddMenuItem(menu, prefix + QLatin1String(name))->setText(caption);
  };
  auto separator = [&](int number) { AddSeparator(menu, prefix + QStringLiteral("Sep%1").arg(number)); };
  item("AddFirst", GetCmpText(Cmp::InsertChapterBeginning));
  item("AddLast", GetCmpText(Cmp::InsertChapterEnd));
  item("AddBefore", GetCmpText(Cmp::InsertChapterBeforeSelected));
  item("AddAfter", GetCmpText(Cmp::InsertChapterAfterSelected));
  separator(1);
  item("Duplicate", GetCmpText(Cmp::DuplicateSelectedChapter));
  separator(2);
  item("MoveUp", GetCmpText(Cmp::MoveSelectedChapterOneUp));
  item("MoveDown", GetCmpText(Cmp::MoveSelectedChapterOneDown));
  separator(3);
  item("Delete", GetCmpText(Cmp::DeleteSelectedChapter));
  separator(4);
  AddFeatureItems(menu, editor);
  separator(5);
  item("Copy", GetCmpText(Cmp::CopyChapter));
  item("Cut", GetCmpText(Cmp::CutChapter));
  item("Paste", GetCmpText(Cmp::PasteChapter));
}

}  // namespace

void BuildPopupMenus(TFrm_uvo *form) {
  for (const char *editor : {"OGG", "AVCHD"})
    BuildFlatListMenu(
        MakePopup(form, QStringLiteral("PoM_") + QLatin1String(editor) + QStringLiteral("_VST")),
        QLatin1String(editor));
  AddFeatureItems(MakePopup(form, QStringLiteral("PoM_Matroska_VST")), QStringLiteral("Matroska"));
  for (const char *editor : {"OGG", "AVCHD", "Matroska"})
    MakePopup(form, QStringLiteral("PoM_") + QLatin1String(editor) + QStringLiteral("_VSTHeader"));
  if (QMenu *header = form->findChild<QMenu *>(QStringLiteral("PoM_OGG_VSTHeader")))
    AddHeaderMenuStart(header, QStringLiteral("OGG"));
  if (QMenu *header = form->findChild<QMenu *>(QStringLiteral("PoM_AVCHD_VSTHeader"))) {
    AddHeaderMenuStart(header, QStringLiteral("AVCHD"));
    for (int line = 2; line <= 4; ++line)
      AddMenuItem(header, QStringLiteral("Mit_AVCHD_VSTHeader_ShowColChapName%1").arg(line))
          ->setText(GetCmpText(Cmp::NameLine) + QStringLiteral(" %1").arg(line));
    AddMenuItem(header, QStringLiteral("Mit_AVCHD_VSTHeader_ShowColThumbnail"))
        ->setText(GetCmpText(Cmp::ThumbnailTime));
  }
  MakePopup(form, QStringLiteral("PoM_Matroska_NamesVSTHeader"));
  MakePopup(form, QStringLiteral("PoM_Matroska_ProcsVSTHeader"));
  MakePopup(form, QStringLiteral("PoM_MT_Tags_VST"));
  MakePopup(form, QStringLiteral("PoM_MT_Tags_VSTHeader"));

  QMenu *tabs = MakePopup(form, QStringLiteral("PoM_PgC_TabHelper"));
  AddMenuEntries(tabs, {{"Mit_PgCTabClose"},
                        {"Mit_PgCTabClear"},
                        {"Mit_PgCTab_Sep1", true},
                        {"Mit_PgCTabDuplicate"},
                        {"Mit_PgCTabNew"},
                        {"Mit_PgCTabManagement"}});
  QMenu *closeMany = AddSubMenu(tabs, QStringLiteral("Mit_PgCTabs"));
  AddMenuEntries(closeMany,
                 {{"Mit_PgCTabCloseAllLeft"}, {"Mit_PgCTabCloseAllRight"}, {"Mit_PgCTabCloseAll"}});
  AddMenuItem(tabs, QStringLiteral("Mit_PgCPlayOpenFile"));
}

void BuildActionList(TFrm_uvo *form) {
  auto *list = new TActionList(form);
  list->setObjectName(QStringLiteral("AcL"));
  for (const char *name :
       {"Act_ChapEdit_Matroska", "Act_ChapEdit_OGG", "Act_ChapEdit_AVCHD", "Act_ChapEdit_Converter",
        "Act_MkTools_Tags", "Act_Feature_MultiChapters", "Act_Feature_ChapterNaming", "Act_Feature_TimeEdit",
        "Act_AutoFocusOnOff", "Act_Feature_OKandExit", "Act_Feature_OKonly", "Act_Feature_SplitChaps"}) {
    auto *action = new QAction(list);
    action->setObjectName(QLatin1String(name));
    // Shortcuts are given from the hotkeys file at run time; they work anywhere in the window.
    action->setShortcutContext(Qt::WindowShortcut);
    form->addAction(action);
  }
}

}  // namespace quillon
