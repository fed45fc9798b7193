// The list editors' pop-up menus: built alike for both editors, each handed over and captioned
// under its own members.
#include "editors/flatlist/FlatListMenus.h"

#include "editors/ChapterMenuCommands.h"
#include "editors/ChapterToolsMenu.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

#include <QMenu>

namespace quillon {

namespace {

// The captions of the menus' items, written again on each language switch.
constexpr TActionCaptionRow<TOggMenus> kOggMenuCaptions[] = {
    {ActionOf<&TOggMenus::Mit_OGG_VST_AddFirst>, "{InsertChapterBeginning}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_AddLast>, "{InsertChapterEnd}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_AddBefore>, "{InsertChapterBeforeSelected}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_AddAfter>, "{InsertChapterAfterSelected}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_Duplicate>, "{DuplicateSelectedChapter}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_MoveUp>, "{MoveSelectedChapterOneUp}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_MoveDown>, "{MoveSelectedChapterOneDown}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_Delete>, "{DeleteSelectedChapter}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_Features>, "{SpecialTools}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_SourceFPS>, "{SourceFpsFiles}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_DiskFiles>, "{DiscFiles}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_Copy>, "{CopyChapter}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_Cut>, "{CutChapter}"},
    {ActionOf<&TOggMenus::Mit_OGG_VST_Paste>, "{PasteChapter}"},
    {ActionOf<&TOggMenus::Mit_OGG_VSTHeader_ResetCols>, "{ResetAllColumns}"},
    {ActionOf<&TOggMenus::Mit_OGG_VSTHeader_ShowColChapNum>, "{ChapterNumber}"},
};

constexpr TActionCaptionRow<TAvchdMenus> kAvchdMenuCaptions[] = {
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_AddFirst>, "{InsertChapterBeginning}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_AddLast>, "{InsertChapterEnd}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_AddBefore>, "{InsertChapterBeforeSelected}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_AddAfter>, "{InsertChapterAfterSelected}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_Duplicate>, "{DuplicateSelectedChapter}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_MoveUp>, "{MoveSelectedChapterOneUp}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_MoveDown>, "{MoveSelectedChapterOneDown}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_Delete>, "{DeleteSelectedChapter}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_Features>, "{SpecialTools}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_SourceFPS>, "{SourceFpsFiles}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_DiskFiles>, "{DiscFiles}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_Copy>, "{CopyChapter}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_Cut>, "{CutChapter}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_Paste>, "{PasteChapter}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ResetCols>, "{ResetAllColumns}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ShowColChapNum>, "{ChapterNumber}"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ShowColChapName2>, "{ChapterNameLine} 2"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ShowColChapName3>, "{ChapterNameLine} 3"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ShowColChapName4>, "{ChapterNameLine} 4"},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ShowColThumbnail>, "{ThumbnailTime}"},
};

// The chapter items of a list editor's menu and its special tools.
struct TListMenuItems {
  QMenu *menu;
  QAction *addFirst;
  QAction *addLast;
  QAction *addBefore;
  QAction *addAfter;
  QAction *duplicate;
  QAction *moveUp;
  QAction *moveDown;
  QAction *remove;
  // Filled in one go by AddChapterToolsMenu: the submenu's own action (features) and the six tool
  // items, which BuildFlatListMenus copies out one by one.
  TChapterToolItems tools;
  QAction *copy;
  QAction *cut;
  QAction *paste;
};

// The list's menu PoM_<editor>_VST: the chapter items around the special tools.
TListMenuItems BuildListMenu(TFrm_uvo *form, const QString &editor) {
  // The object names are put together from this prefix: for "OGG" it is "Mit_OGG_VST_", and with
  // "AddFirst" it gives "Mit_OGG_VST_AddFirst", the same name as the member of TOggMenus. A
  // changed suffix therefore has to be changed in both editors' structs as well.
  const QString prefix = QStringLiteral("Mit_") + editor + QStringLiteral("_VST_");
  // The braces set every pointer to null until its item is made below.
  TListMenuItems items{};
  items.menu = MakePopupMenu(form, QStringLiteral("PoM_") + editor + QStringLiteral("_VST"));
  // Captions the item at once in the present language; the caption tables above write the same
  // items again on a language switch. The lambda keeps references to `items` and `prefix`, so it
  // must not outlive this call.
  auto item = [&](const char *name, Cmp caption) {
    QAction *added = AddMenuItem(items.menu, prefix + QLatin1String(name));
    added->setText(GetCmpText(caption));
    return added;
  };
  // The number only makes the separator's object name distinct, as in "Mit_OGG_VST_Sep1". Nothing
  // keeps a pointer to a separator, so none of them appears in the published structs.
  auto separator = [&](int number) {
    AddSeparator(items.menu, prefix + QStringLiteral("Sep%1").arg(number));
  };
  // The calls from here on follow the order of the entries in the menu, so moving a line moves the
  // entry for both editors.
  items.addFirst = item("AddFirst", Cmp::InsertChapterBeginning);
  items.addLast = item("AddLast", Cmp::InsertChapterEnd);
  items.addBefore = item("AddBefore", Cmp::InsertChapterBeforeSelected);
  items.addAfter = item("AddAfter", Cmp::InsertChapterAfterSelected);
  separator(1);
  items.duplicate = item("Duplicate", Cmp::DuplicateSelectedChapter);
  separator(2);
  items.moveUp = item("MoveUp", Cmp::MoveSelectedChapterOneUp);
  items.moveDown = item("MoveDown", Cmp::MoveSelectedChapterOneDown);
  separator(3);
  // The member is called `remove` because `delete` is a C++ keyword; the object keeps the name
  // ending in "Delete".
  items.remove = item("Delete", Cmp::DeleteSelectedChapter);
  separator(4);
  // The editor's name is passed on instead of the prefix, and the submenu goes between separators
  // 4 and 5.
  items.tools = AddChapterToolsMenu(items.menu, editor);
  separator(5);
  items.copy = item("Copy", Cmp::CopyChapter);
  items.cut = item("Cut", Cmp::CutChapter);
  items.paste = item("Paste", Cmp::PasteChapter);
  return items;
}

// The header menu PoM_<editor>_VSTHeader with its first items: resetting the columns and
// showing the chapter numbers.
struct THeaderMenuStart {
  QMenu *menu;
  QAction *resetColumns;
  QAction *showChapterNumber;
};
// Makes only what both editors' header menus have in common. The menu is returned along with its
// items so that BuildFlatListMenus can go on adding the multiAVCHD columns to it.
THeaderMenuStart BuildHeaderMenuStart(TFrm_uvo *form, const QString &editor) {
  QMenu *header = MakePopupMenu(form, QStringLiteral("PoM_") + editor + QStringLiteral("_VSTHeader"));
  const QString prefix = QStringLiteral("Mit_") + editor + QStringLiteral("_VSTHeader_");
  QAction *reset = AddMenuItem(header, prefix + QStringLiteral("ResetCols"));
  reset->setText(GetCmpText(Cmp::ResetAllColumns));
  // Keeps the reset command apart from the items that show columns, including those added later by
  // the caller.
  AddSeparator(header, prefix + QStringLiteral("Sep1"));
  QAction *showNumber = AddMenuItem(header, prefix + QStringLiteral("ShowColChapNum"));
  showNumber->setText(GetCmpText(Cmp::ChapterNumber));
  // The values are matched to the members by position, and two of them have the same type, so
  // swapping them would compile and exchange the two actions.
  return {header, reset, showNumber};
}

}  // namespace

// Declares in three steps: the captions held in the table, the captions of the four tools missing
// from it, and the commands behind the items. The struct's type selects this overload or the
// multiAVCHD one.
void DeclareSheet(const TOggMenus &menus) {
  DeclareCaptions(menus, TTextSection::OggEditor, kOggMenuCaptions);
  // The tools are passed as member pointers in template arguments, so their order carries the
  // meaning: MultiChaps, ChapNaming, TimeEdit, SplitChaps. The other overload uses the same order.
  DeclareChapterToolCaptions<&TOggMenus::Mit_OGG_VST_MultiChaps, &TOggMenus::Mit_OGG_VST_ChapNaming,
                             &TOggMenus::Mit_OGG_VST_TimeEdit, &TOggMenus::Mit_OGG_VST_SplitChaps>(menus);
  DeclareChapterMenuCommands(menus);
}

// Follows the same three steps as the OGG overload, with this editor's table and text section; a
// step added to one is usually needed in the other.
void DeclareSheet(const TAvchdMenus &menus) {
  DeclareCaptions(menus, TTextSection::AvchdEditor, kAvchdMenuCaptions);
  DeclareChapterToolCaptions<&TAvchdMenus::Mit_AVCHD_VST_MultiChaps, &TAvchdMenus::Mit_AVCHD_VST_ChapNaming,
                             &TAvchdMenus::Mit_AVCHD_VST_TimeEdit, &TAvchdMenus::Mit_AVCHD_VST_SplitChaps>(
      menus);
  DeclareChapterMenuCommands(menus);
}

// Works in two stages: first all menus and items are made, then each editor's pointers are
// gathered into its struct and handed to the window. Nothing is published until both editors'
// menus are complete.
void BuildFlatListMenus(TFrm_uvo *form) {
  const TListMenuItems ogg = BuildListMenu(form, QStringLiteral("OGG"));
  const TListMenuItems avchd = BuildListMenu(form, QStringLiteral("AVCHD"));
  const THeaderMenuStart oggHeader = BuildHeaderMenuStart(form, QStringLiteral("OGG"));
  const THeaderMenuStart avchdHeader = BuildHeaderMenuStart(form, QStringLiteral("AVCHD"));
  // The line number ends both the object name and the caption: 2 gives
  // "Mit_AVCHD_VSTHeader_ShowColChapName2" and a caption ending in " 2". The name must agree with
  // the member that receives the action below.
  auto showNameLine = [&avchdHeader](int line) {
    QAction *item =
        AddMenuItem(avchdHeader.menu, QStringLiteral("Mit_AVCHD_VSTHeader_ShowColChapName%1").arg(line));
    item->setText(GetCmpText(Cmp::NameLine) + QStringLiteral(" %1").arg(line));
    return item;
  };
  // Numbering starts at 2, as there is no item for showing or hiding a first name line. These
  // calls also fix the order of the entries, after the chapter number and before the thumbnail.
  QAction *showName2 = showNameLine(2);
  QAction *showName3 = showNameLine(3);
  QAction *showName4 = showNameLine(4);
  QAction *showThumbnail =
      AddMenuItem(avchdHeader.menu, QStringLiteral("Mit_AVCHD_VSTHeader_ShowColThumbnail"));
  showThumbnail->setText(GetCmpText(Cmp::ThumbnailTime));

  // Designated initializers must follow the order in which TOggMenus declares its members. A
  // member left out still compiles and is merely default-initialized, so a new menu item needs its
  // line here as well as in the struct.
  form->PublishControls(Declared(TOggMenus{
      .PoM_OGG_VST = ogg.menu,
      .Mit_OGG_VST_AddFirst = ogg.addFirst,
      .Mit_OGG_VST_AddLast = ogg.addLast,
      .Mit_OGG_VST_AddBefore = ogg.addBefore,
      .Mit_OGG_VST_AddAfter = ogg.addAfter,
      .Mit_OGG_VST_Duplicate = ogg.duplicate,
      .Mit_OGG_VST_MoveUp = ogg.moveUp,
      .Mit_OGG_VST_MoveDown = ogg.moveDown,
      .Mit_OGG_VST_Delete = ogg.remove,
      .Mit_OGG_VST_Features = ogg.tools.features,
      .Mit_OGG_VST_MultiChaps = ogg.tools.multiChapters,
      .Mit_OGG_VST_ChapNaming = ogg.tools.chapterNaming,
      .Mit_OGG_VST_TimeEdit = ogg.tools.timeEdit,
      .Mit_OGG_VST_SplitChaps = ogg.tools.splitChapters,
      .Mit_OGG_VST_SourceFPS = ogg.tools.sourceFps,
      .Mit_OGG_VST_DiskFiles = ogg.tools.diskFiles,
      .Mit_OGG_VST_Copy = ogg.copy,
      .Mit_OGG_VST_Cut = ogg.cut,
      .Mit_OGG_VST_Paste = ogg.paste,
      .PoM_OGG_VSTHeader = oggHeader.menu,
      .Mit_OGG_VSTHeader_ResetCols = oggHeader.resetColumns,
      .Mit_OGG_VSTHeader_ShowColChapNum = oggHeader.showChapterNumber,
  }));
  // The second struct is published on its own, since its members have their own names and it has
  // four more of them: showName2 to showName4 and showThumbnail, which come from this function and
  // not from the shared builders.
  form->PublishControls(Declared(TAvchdMenus{
      .PoM_AVCHD_VST = avchd.menu,
      .Mit_AVCHD_VST_AddFirst = avchd.addFirst,
      .Mit_AVCHD_VST_AddLast = avchd.addLast,
      .Mit_AVCHD_VST_AddBefore = avchd.addBefore,
      .Mit_AVCHD_VST_AddAfter = avchd.addAfter,
      .Mit_AVCHD_VST_Duplicate = avchd.duplicate,
      .Mit_AVCHD_VST_MoveUp = avchd.moveUp,
      .Mit_AVCHD_VST_MoveDown = avchd.moveDown,
      .Mit_AVCHD_VST_Delete = avchd.remove,
      .Mit_AVCHD_VST_Features = avchd.tools.features,
      .Mit_AVCHD_VST_MultiChaps = avchd.tools.multiChapters,
      .Mit_AVCHD_VST_ChapNaming = avchd.tools.chapterNaming,
      .Mit_AVCHD_VST_TimeEdit = avchd.tools.timeEdit,
      .Mit_AVCHD_VST_SplitChaps = avchd.tools.splitChapters,
      .Mit_AVCHD_VST_SourceFPS = avchd.tools.sourceFps,
      .Mit_AVCHD_VST_DiskFiles = avchd.tools.diskFiles,
      .Mit_AVCHD_VST_Copy = avchd.copy,
      .Mit_AVCHD_VST_Cut = avchd.cut,
      .Mit_AVCHD_VST_Paste = avchd.paste,
      .PoM_AVCHD_VSTHeader = avchdHeader.menu,
      .Mit_AVCHD_VSTHeader_ResetCols = avchdHeader.resetColumns,
      .Mit_AVCHD_VSTHeader_ShowColChapNum = avchdHeader.showChapterNumber,
      .Mit_AVCHD_VSTHeader_ShowColChapName2 = showName2,
      .Mit_AVCHD_VSTHeader_ShowColChapName3 = showName3,
      .Mit_AVCHD_VSTHeader_ShowColChapName4 = showName4,
      .Mit_AVCHD_VSTHeader_ShowColThumbnail = showThumbnail,
  }));
}

}  // namespace quillon
