// The Matroska editor's menus: the tab trees' pop-up menu with the element operations, and the
// header menus that show, hide and reset the columns of the tab trees, the chapter-names list
// and the process list. Also the transfer of chapter names from one tab to another.
#include "editors/matroska/MatroskaMenus.h"

#include "editors/ChapterMenuCommands.h"
#include "editors/ChapterToolsMenu.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/MenuCommands.h"
#include "shell/app/StatusDialogs.h"
#include "shell/texts/PageCaptions.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"
#include "shell/window/WindowMenus.h"

#include <QMenu>

namespace quillon {

namespace {

// The captions of the tree and header menus' items, written again on each language switch.
constexpr TActionCaptionRow<TMatroskaMenus> kMatroskaMenuCaptions[] = {
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VSTHeader_ColMainNameFix>, "{NameFixedMainColumn}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VSTHeader_ResetCols>, "{ResetAllColumns}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColXMLIndex>, "{XmlIndex}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColTimeStart>, "{StartTime}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColTimeEnd>, "{EndTime}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColFlags>, "{Flags}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColTrkProcInfo>, "{TrackProcessInfo}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColComment>, "{Comment}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_EditAddFirst>, "{InsertEditionBeginning}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_EditAddLast>, "{InsertEditionEnd}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_EditAddBefore>, "{InsertEditionBeforeSelected}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_EditAddAfter>, "{InsertEditionAfterSelected}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_ChapAddFirst>, "{InsertChapterBeginning}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_ChapAddLast>, "{InsertChapterEnd}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_ChapAddBefore>, "{InsertChapterBeforeSelected}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_ChapAddAfter>, "{InsertChapterAfterSelected}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_ChapAddFirstNested>, "{InsertChapterFirstSubChapter}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_ChapAddLastNested>, "{InsertChapterLastSubChapter}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_TagsCreate>, "{CreateMatroskaTags}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_Features>, "{SpecialTools}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_SourceFPS>, "{SourceFpsFiles}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_DiskFiles>, "{DiscFiles}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_AllNodes>, "{AllNodes}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_AllNodes_Expand>, "{Expand}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_AllNodes_Collapse>, "{Collapse}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_AllNodes_Delete>, "{Delete}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_Paste>, "{PasteChapter}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_PasteNested>, "{PasteAsSubChapter}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_DisplaysCopy>, "{CopyAllChapterNames}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_DisplaysInsert>, "{InsertChapterNames}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_NamesVSTHeader_ResetCols>, "{ResetAllColumns}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_NamesVSTHeader_ShowColLanguage>, "{Languages}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_ProcsVSTHeader_ResetCols>, "{ResetAllColumns}"},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_ProcsVSTHeader_ShowColComment>, "{Comment}"},
};

// The header items that show or hide a column of the tab trees, by column.
constexpr std::pair<TControlRef<QAction> TMatroskaMenus::*, int> kShowColumnItems[] = {
    {&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColXMLIndex, mcXMLIndex},
    {&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColTimeStart, mcTimeStart},
    {&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColTimeEnd, mcTimeEnd},
    {&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColFlags, mcFlags},
    {&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColTrkProcInfo, mcTrkProcInfo},
    {&TMatroskaMenus::Mit_Matroska_VSTHeader_ShowColComment, mcComment},
};

// A form without the 16-pixel image list gives an empty icon, so the menus can still be built,
// only without pictures.
QIcon imageOf(TFrm_uvo *form, int index) {
  auto *images = ImageListOf(form, kImL16);
  return images ? images->icon(index) : QIcon();
}

// Only makes the item checkable. Whether it is checked comes from the options each time its menu
// opens, so no state is set here.
QAction *addCheckItem(QMenu *menu, const char *name, Cmp caption) {
  QAction *item = AddPageMenuItem(menu, QLatin1String(name));
  item->setText(GetCmpText(caption));
  item->setCheckable(true);
  return item;
}

// Adds the items of a menu in order: items with caption and picture, and separators
// numbered after a prefix.
class TMenuFiller {
public:
  // Neither the form nor the menu is owned; the filler is only needed while a menu is being built.
  // Items appear in the order of the calls, so moving a call moves the item.
  TMenuFiller(TFrm_uvo *form, QMenu *menu, QString separatorPrefix)
      : m_form(form), m_menu(menu), m_separatorPrefix(std::move(separatorPrefix)) {}
  // Returns the new item because the caller has to publish it under its own member later. The
  // caption set here is the first one; later language switches go through the captions declared in
  // DeclareSheet.
  QAction *item(const char *name, Cmp caption, int image) const {
    QAction *added = AddPageMenuItem(m_menu, QLatin1String(name));
    added->setText(GetCmpText(caption));
    added->setIcon(imageOf(m_form, image));
    return added;
  }
  // The count is raised before use, so the tree menu's first separator is "Mit_Matroska_VST_Sep1".
  // Adding one in the middle renumbers those after it, which matters to code that finds them by
  // name.
  void separator() { AddSeparator(m_menu, m_separatorPrefix + QString::number(++m_separators)); }

private:
  TFrm_uvo *m_form;
  QMenu *m_menu;
  QString m_separatorPrefix;
  int m_separators = 0;
};

}  // namespace

// Declares the captions in groups: this editor's own table, then the four chapter tools. The table
// leaves out the duplicate, move, delete, copy and cut items, because their wording depends on the
// focused element and is written by VSTPopup. A new item with a fixed caption needs a row in the
// table, or it keeps the language it was built in.
void DeclareSheet(const TMatroskaMenus &menus) {
  DeclareCaptions(menus, TTextSection::MatroskaEditor, kMatroskaMenuCaptions);
  DeclareChapterToolCaptions<
      &TMatroskaMenus::Mit_Matroska_VST_MultiChaps, &TMatroskaMenus::Mit_Matroska_VST_ChapNaming,
      &TMatroskaMenus::Mit_Matroska_VST_TimeEdit, &TMatroskaMenus::Mit_Matroska_VST_SplitChaps>(menus);
  DeclareChapterMenuCommands(menus);
}

// Builds the four pop-up menus and publishes all their items in one step at the end. WireMenus and
// the pop-up handlers get them from the window by the type TMatroskaMenus, so this has to run
// before any of those.
void BuildMatroskaMenus(TFrm_uvo *form) {
  QMenu *tree = MakePopupMenu(form, QStringLiteral("PoM_Matroska_VST"));
  TMenuFiller treeItems(form, tree, QStringLiteral("Mit_Matroska_VST_Sep"));
  // The last argument is an index into the form's 16-pixel image list, so reordering that list
  // changes the pictures here.
  QAction *editAddFirst = treeItems.item("Mit_Matroska_VST_EditAddFirst", Cmp::InsertEditionBeginning, 34);
  QAction *editAddLast = treeItems.item("Mit_Matroska_VST_EditAddLast", Cmp::InsertEditionEnd, 35);
  QAction *editAddBefore =
      treeItems.item("Mit_Matroska_VST_EditAddBefore", Cmp::InsertEditionBeforeSelected, 36);
  QAction *editAddAfter =
      treeItems.item("Mit_Matroska_VST_EditAddAfter", Cmp::InsertEditionAfterSelected, 37);
  treeItems.separator();
  QAction *chapAddFirst = treeItems.item("Mit_Matroska_VST_ChapAddFirst", Cmp::InsertChapterBeginning, 14);
  QAction *chapAddLast = treeItems.item("Mit_Matroska_VST_ChapAddLast", Cmp::InsertChapterEnd, 15);
  QAction *chapAddBefore =
      treeItems.item("Mit_Matroska_VST_ChapAddBefore", Cmp::InsertChapterBeforeSelected, 16);
  QAction *chapAddAfter =
      treeItems.item("Mit_Matroska_VST_ChapAddAfter", Cmp::InsertChapterAfterSelected, 17);
  QAction *chapAddFirstNested =
      treeItems.item("Mit_Matroska_VST_ChapAddFirstNested", Cmp::InsertChapterFirstSubChapter, 38);
  QAction *chapAddLastNested =
      treeItems.item("Mit_Matroska_VST_ChapAddLastNested", Cmp::InsertChapterLastSubChapter, 39);
  treeItems.separator();
  // This item and the move, delete, copy and cut items start with the wording for a chapter.
  // VSTPopup changes it when an edition has the focus.
  QAction *duplicate = treeItems.item("Mit_Matroska_VST_Duplicate", Cmp::DuplicateSelectedChapter, 18);
  treeItems.separator();
  QAction *moveUp = treeItems.item("Mit_Matroska_VST_MoveUp", Cmp::MoveSelectedChapterOneUp, 21);
  QAction *moveDown = treeItems.item("Mit_Matroska_VST_MoveDown", Cmp::MoveSelectedChapterOneDown, 22);
  treeItems.separator();
  QAction *remove = treeItems.item("Mit_Matroska_VST_Delete", Cmp::DeleteSelectedChapter, 19);
  treeItems.separator();
  QAction *tagsCreate = treeItems.item("Mit_Matroska_VST_TagsCreate", Cmp::CreateMatroskaTags, 53);
  treeItems.separator();
  // The items of the tools submenu come ready made and are given their captions and pictures here,
  // since they do not pass through the filler.
  const TChapterToolItems tools = AddChapterToolsMenu(tree, QStringLiteral("Matroska"));
  tools.features->setText(GetCmpText(Cmp::SpecialTools));
  tools.features->setIcon(imageOf(form, 20));
  const std::pair<QAction *, std::pair<Cmp, int>> toolItems[] = {
      {tools.multiChapters, {Cmp::MultiChapters, 13}}, {tools.chapterNaming, {Cmp::ChapterNaming, 48}},
      {tools.timeEdit, {Cmp::TimeAdjustments, 49}},    {tools.splitChapters, {Cmp::SplitChapters, 127}},
      {tools.sourceFps, {Cmp::SourceFpsFiles, 50}},    {tools.diskFiles, {Cmp::DiscFiles, 51}}};
  for (const auto &[item, look] : toolItems) {
    item->setText(GetCmpText(look.first));
    item->setIcon(imageOf(form, look.second));
  }
  // The file panels stand apart from the tools that work on the tab.
  QAction *toolsSeparator = tools.features->menu()->insertSeparator(tools.sourceFps);
  toolsSeparator->setObjectName(QStringLiteral("Mit_Matroska_VST_Features_Sep1"));
  treeItems.separator();
  // The entry that opens a submenu is the submenu's own menu action. Caption and picture go on
  // that action, and it is what gets published as Mit_Matroska_VST_AllNodes.
  QMenu *all = AddSubMenu(tree, QStringLiteral("Mit_Matroska_VST_AllNodes"));
  all->menuAction()->setText(GetCmpText(Cmp::AllNodes));
  all->menuAction()->setIcon(imageOf(form, 44));
  // A filler of its own, so the submenu's separators count from 1 again under their own prefix.
  TMenuFiller allItems(form, all, QStringLiteral("Mit_Matroska_VST_AllNodes_Sep"));
  QAction *expandAll = allItems.item("Mit_Matroska_VST_AllNodes_Expand", Cmp::Expand, 45);
  QAction *collapseAll = allItems.item("Mit_Matroska_VST_AllNodes_Collapse", Cmp::Collapse, 46);
  // Two separators in a row get the names Sep1 and Sep2. QMenu by default draws neighbouring
  // separators as one, so the user sees a single line.
  allItems.separator();
  allItems.separator();
  QAction *deleteAll = allItems.item("Mit_Matroska_VST_AllNodes_Delete", Cmp::Delete, 47);
  treeItems.separator();
  QAction *copy = treeItems.item("Mit_Matroska_VST_Copy", Cmp::CopyChapter, 24);
  QAction *cut = treeItems.item("Mit_Matroska_VST_Cut", Cmp::CutChapter, 25);
  QAction *paste = treeItems.item("Mit_Matroska_VST_Paste", Cmp::PasteChapter, 26);
  // Shares its picture with the plain paste item and is only shown while a chapter is on the
  // clipboard; see VSTPopup.
  QAction *pasteNested = treeItems.item("Mit_Matroska_VST_PasteNested", Cmp::PasteAsSubChapter, 26);
  treeItems.separator();
  QAction *displaysCopy = treeItems.item("Mit_Matroska_VST_DisplaysCopy", Cmp::CopyAllChapterNames, 24);
  QAction *displaysInsert = treeItems.item("Mit_Matroska_VST_DisplaysInsert", Cmp::InsertChapterNames, 26);

  // In the header menus the items that can be checked show an option, while the reset item is a
  // plain command.
  QMenu *header = MakePopupMenu(form, QStringLiteral("PoM_Matroska_VSTHeader"));
  QAction *colMainNameFix =
      addCheckItem(header, "Mit_Matroska_VSTHeader_ColMainNameFix", Cmp::NameFixedMainColumn);
  AddSeparator(header, QStringLiteral("Mit_Matroska_VSTHeader_Sep1"));
  QAction *resetColumns = AddPageMenuItem(header, QStringLiteral("Mit_Matroska_VSTHeader_ResetCols"));
  resetColumns->setText(GetCmpText(Cmp::ResetAllColumns));
  AddSeparator(header, QStringLiteral("Mit_Matroska_VSTHeader_Sep2"));
  QAction *showXmlIndex = addCheckItem(header, "Mit_Matroska_VSTHeader_ShowColXMLIndex", Cmp::XmlIndex);
  QAction *showTimeStart = addCheckItem(header, "Mit_Matroska_VSTHeader_ShowColTimeStart", Cmp::StartTime);
  QAction *showTimeEnd = addCheckItem(header, "Mit_Matroska_VSTHeader_ShowColTimeEnd", Cmp::EndTime);
  QAction *showFlags = addCheckItem(header, "Mit_Matroska_VSTHeader_ShowColFlags", Cmp::Flags);
  QAction *showProcessInfo =
      addCheckItem(header, "Mit_Matroska_VSTHeader_ShowColTrkProcInfo", Cmp::TrackProcessInfo);
  QAction *showComment = addCheckItem(header, "Mit_Matroska_VSTHeader_ShowColComment", Cmp::Comment);

  // The names list has a single column to switch. Its check mark is kept up to date by the same
  // handler as that of the tab trees' header menu.
  QMenu *names = MakePopupMenu(form, QStringLiteral("PoM_Matroska_NamesVSTHeader"));
  QAction *namesResetColumns =
      AddPageMenuItem(names, QStringLiteral("Mit_Matroska_NamesVSTHeader_ResetCols"));
  namesResetColumns->setText(GetCmpText(Cmp::ResetAllColumns));
  AddSeparator(names, QStringLiteral("Mit_Matroska_NamesVSTHeader_Sep1"));
  QAction *namesShowLanguage =
      addCheckItem(names, "Mit_Matroska_NamesVSTHeader_ShowColLanguage", Cmp::Languages);

  QMenu *processes = MakePopupMenu(form, QStringLiteral("PoM_Matroska_ProcsVSTHeader"));
  QAction *processesResetColumns =
      AddPageMenuItem(processes, QStringLiteral("Mit_Matroska_ProcsVSTHeader_ResetCols"));
  processesResetColumns->setText(GetCmpText(Cmp::ResetAllColumns));
  // Unlike the other separators, this one is kept and published, because ProcsVSTHeaderPopup hides
  // it together with the comment item when comments are turned off.
  QAction *processesEmpty = AddSeparator(processes, QStringLiteral("Mit_Matroska_ProcsVSTHeader_Empty1"));
  QAction *processesShowComment =
      addCheckItem(processes, "Mit_Matroska_ProcsVSTHeader_ShowColComment", Cmp::Comment);

  // Named initialisers must follow the order in which the members are declared, so a new item goes
  // at the matching place in this list. One that is left out still compiles but stays without its
  // action, and wiring it would then fail at run time.
  form->PublishControls(Declared(TMatroskaMenus{
      .PoM_Matroska_VST = tree,
      .PoM_Matroska_VSTHeader = header,
      .PoM_Matroska_NamesVSTHeader = names,
      .PoM_Matroska_ProcsVSTHeader = processes,
      .Mit_Matroska_VST_EditAddFirst = editAddFirst,
      .Mit_Matroska_VST_EditAddLast = editAddLast,
      .Mit_Matroska_VST_EditAddBefore = editAddBefore,
      .Mit_Matroska_VST_EditAddAfter = editAddAfter,
      .Mit_Matroska_VST_ChapAddFirst = chapAddFirst,
      .Mit_Matroska_VST_ChapAddLast = chapAddLast,
      .Mit_Matroska_VST_ChapAddBefore = chapAddBefore,
      .Mit_Matroska_VST_ChapAddAfter = chapAddAfter,
      .Mit_Matroska_VST_ChapAddFirstNested = chapAddFirstNested,
      .Mit_Matroska_VST_ChapAddLastNested = chapAddLastNested,
      .Mit_Matroska_VST_Duplicate = duplicate,
      .Mit_Matroska_VST_MoveUp = moveUp,
      .Mit_Matroska_VST_MoveDown = moveDown,
      .Mit_Matroska_VST_Delete = remove,
      .Mit_Matroska_VST_TagsCreate = tagsCreate,
      .Mit_Matroska_VST_Features = tools.features,
      .Mit_Matroska_VST_MultiChaps = tools.multiChapters,
      .Mit_Matroska_VST_ChapNaming = tools.chapterNaming,
      .Mit_Matroska_VST_TimeEdit = tools.timeEdit,
      .Mit_Matroska_VST_SplitChaps = tools.splitChapters,
      .Mit_Matroska_VST_SourceFPS = tools.sourceFps,
      .Mit_Matroska_VST_DiskFiles = tools.diskFiles,
      .Mit_Matroska_VST_AllNodes = all->menuAction(),
      .Mit_Matroska_VST_AllNodes_Expand = expandAll,
      .Mit_Matroska_VST_AllNodes_Collapse = collapseAll,
      .Mit_Matroska_VST_AllNodes_Delete = deleteAll,
      .Mit_Matroska_VST_Copy = copy,
      .Mit_Matroska_VST_Cut = cut,
      .Mit_Matroska_VST_Paste = paste,
      .Mit_Matroska_VST_PasteNested = pasteNested,
      .Mit_Matroska_VST_DisplaysCopy = displaysCopy,
      .Mit_Matroska_VST_DisplaysInsert = displaysInsert,
      .Mit_Matroska_VSTHeader_ColMainNameFix = colMainNameFix,
      .Mit_Matroska_VSTHeader_ResetCols = resetColumns,
      .Mit_Matroska_VSTHeader_ShowColXMLIndex = showXmlIndex,
      .Mit_Matroska_VSTHeader_ShowColTimeStart = showTimeStart,
      .Mit_Matroska_VSTHeader_ShowColTimeEnd = showTimeEnd,
      .Mit_Matroska_VSTHeader_ShowColFlags = showFlags,
      .Mit_Matroska_VSTHeader_ShowColTrkProcInfo = showProcessInfo,
      .Mit_Matroska_VSTHeader_ShowColComment = showComment,
      .Mit_Matroska_NamesVSTHeader_ResetCols = namesResetColumns,
      .Mit_Matroska_NamesVSTHeader_ShowColLanguage = namesShowLanguage,
      .Mit_Matroska_ProcsVSTHeader_ResetCols = processesResetColumns,
      .Mit_Matroska_ProcsVSTHeader_Empty1 = processesEmpty,
      .Mit_Matroska_ProcsVSTHeader_ShowColComment = processesShowComment,
  }));
}

// ---------------------------------------------------------------------------------------------
// Wiring

void TMatroska::WireMenus() {
  // Without a window there are no published menus to connect.
  if (!m_window)
    return;
  const TMatroskaMenus &items = m_window->PageControls<TMatroskaMenus>();
  // The editor is the context of each connection, so Qt drops them when the editor is destroyed
  // and no action can call into a dead object. The checked state that the signal carries is
  // ignored; the handlers work without it.
  auto onTriggered = [this](QAction *item, std::function<void()> action) {
    connect(item, &QAction::triggered, this, std::move(action));
  };
  // The menu is adjusted just before it appears, so nothing has to keep its items in step with the
  // focus or the clipboard in between.
  connect(items.PoM_Matroska_VST, &QMenu::aboutToShow, this, [this] { VSTPopup(); });
  // The tree menu's operations, each on its own item.
  using Operation = void (*)(TMatroska &);
  // Captureless lambdas convert to plain function pointers, which keeps the table simple; the
  // editor is handed over when the item is clicked. Positions and kinds are the same values as in
  // the hotkey table, but here the editor's methods are called directly and not through a role. A
  // new item of the tree menu needs a row here, or it shows but does nothing.
  const std::pair<TControlRef<QAction> TMatroskaMenus::*, Operation> treeOperations[] = {
      {&TMatroskaMenus::Mit_Matroska_VST_EditAddFirst,
       [](TMatroska &e) { e.AddElement(epFirst, ekEdition); }},
      {&TMatroskaMenus::Mit_Matroska_VST_EditAddLast, [](TMatroska &e) { e.AddElement(epLast, ekEdition); }},
      {&TMatroskaMenus::Mit_Matroska_VST_EditAddBefore,
       [](TMatroska &e) { e.AddElement(epBefore, ekEdition); }},
      {&TMatroskaMenus::Mit_Matroska_VST_EditAddAfter,
       [](TMatroska &e) { e.AddElement(epAfter, ekEdition); }},
      {&TMatroskaMenus::Mit_Matroska_VST_ChapAddFirst,
       [](TMatroska &e) { e.AddElement(epFirst, ekChapter); }},
      {&TMatroskaMenus::Mit_Matroska_VST_ChapAddLast, [](TMatroska &e) { e.AddElement(epLast, ekChapter); }},
      {&TMatroskaMenus::Mit_Matroska_VST_ChapAddBefore,
       [](TMatroska &e) { e.AddElement(epBefore, ekChapter); }},
      {&TMatroskaMenus::Mit_Matroska_VST_ChapAddAfter,
       [](TMatroska &e) { e.AddElement(epAfter, ekChapter); }},
      {&TMatroskaMenus::Mit_Matroska_VST_ChapAddFirstNested,
       [](TMatroska &e) { e.AddElement(epFirstSub, ekChapter); }},
      {&TMatroskaMenus::Mit_Matroska_VST_ChapAddLastNested,
       [](TMatroska &e) { e.AddElement(epLastSub, ekChapter); }},
      {&TMatroskaMenus::Mit_Matroska_VST_Duplicate, [](TMatroska &e) { e.DuplicateElement(); }},
      {&TMatroskaMenus::Mit_Matroska_VST_MoveUp, [](TMatroska &e) { e.MoveElement(true); }},
      {&TMatroskaMenus::Mit_Matroska_VST_MoveDown, [](TMatroska &e) { e.MoveElement(false); }},
      {&TMatroskaMenus::Mit_Matroska_VST_Delete, [](TMatroska &e) { e.DeleteElement(); }},
      {&TMatroskaMenus::Mit_Matroska_VST_TagsCreate, [](TMatroska &e) { e.CreateTagsFromChapters(); }},
      {&TMatroskaMenus::Mit_Matroska_VST_AllNodes_Expand, [](TMatroska &e) { e.ExpandCollapseAll(true); }},
      {&TMatroskaMenus::Mit_Matroska_VST_AllNodes_Collapse, [](TMatroska &e) { e.ExpandCollapseAll(false); }},
      {&TMatroskaMenus::Mit_Matroska_VST_AllNodes_Delete, [](TMatroska &e) { e.DeleteAllElements(); }},
      {&TMatroskaMenus::Mit_Matroska_VST_Copy, [](TMatroska &e) { e.CopyElement(false); }},
      {&TMatroskaMenus::Mit_Matroska_VST_Cut, [](TMatroska &e) { e.CopyElement(true); }},
      {&TMatroskaMenus::Mit_Matroska_VST_Paste, [](TMatroska &e) { e.PasteElement(false); }},
      {&TMatroskaMenus::Mit_Matroska_VST_PasteNested, [](TMatroska &e) { e.PasteElement(true); }},
      {&TMatroskaMenus::Mit_Matroska_VST_DisplaysCopy, [](TMatroska &e) { e.TransferChapterNames(true); }},
      {&TMatroskaMenus::Mit_Matroska_VST_DisplaysInsert, [](TMatroska &e) { e.TransferChapterNames(false); }},
  };
  // The operation is copied into the closure, since the table is local and gone by the time an
  // item is clicked.
  for (const auto &[item, operation] : treeOperations)
    onTriggered(items.*item, [this, operation = operation] { operation(*this); });
  connect(items.PoM_Matroska_VSTHeader, &QMenu::aboutToShow, this, [this] { VSTHeaderPopup(); });
  onTriggered(items.Mit_Matroska_VSTHeader_ColMainNameFix, [this] { ToggleColMainNameFix(); });
  onTriggered(items.Mit_Matroska_VSTHeader_ResetCols, [this] { ResetColumns(); });
  // The same table also sets the check marks in VSTHeaderPopup, so an item always shows the state
  // of the column that it switches.
  for (const auto &[item, column] : kShowColumnItems)
    onTriggered(items.*item, [this, column = column] { ShowColumnClick(column); });
  // Uses the handler of the tab trees' header menu, which refreshes the items of both menus. The
  // process list has a handler of its own below.
  connect(items.PoM_Matroska_NamesVSTHeader, &QMenu::aboutToShow, this, [this] { VSTHeaderPopup(); });
  onTriggered(items.Mit_Matroska_NamesVSTHeader_ResetCols, [this] { ResetNamesColumns(); });
  onTriggered(items.Mit_Matroska_NamesVSTHeader_ShowColLanguage, [this] { ShowNamesColumnClick(); });
  connect(items.PoM_Matroska_ProcsVSTHeader, &QMenu::aboutToShow, this, [this] { ProcsVSTHeaderPopup(); });
  onTriggered(items.Mit_Matroska_ProcsVSTHeader_ResetCols, [this] { ResetProcsColumns(); });
  onTriggered(items.Mit_Matroska_ProcsVSTHeader_ShowColComment, [this] { ShowProcsColumnClick(); });
}

// ---------------------------------------------------------------------------------------------
// Tree menu

void TMatroska::VSTPopup() {
  // Fits the tree menu to the clipboard and to the focused element. Items are reworded, hidden or
  // disabled here, and both directions have to be set, because the menu is reused and keeps what
  // the last opening left.
  TMatroskaTab *source = nullptr;
  ChapterPath copied;
  const bool filled = ClipboardSource(source, copied);
  // The length of the copied path tells the kind: one step is an edition, and two or more are a
  // chapter. A path such as {0} therefore offers to paste an edition, and {0, 3} a chapter. An
  // empty clipboard never counts as a chapter.
  const bool copiedChapter = filled && copied.size() > 1;
  const TMatroskaMenus &items = m_window->PageControls<TMatroskaMenus>();
  // With nothing to paste the item is disabled but keeps its last caption, as there is no element
  // to name.
  items.Mit_Matroska_VST_Paste->setEnabled(filled);
  if (filled)
    items.Mit_Matroska_VST_Paste->setText(GetCmpText(copiedChapter ? Cmp::PasteChapter : Cmp::PasteEdition));
  // Hidden and not just disabled, both for a copied edition and for an empty clipboard, since only
  // a chapter can become a sub-chapter.
  items.Mit_Matroska_VST_PasteNested->setVisible(copiedChapter);

  TMatroskaTab *tab = CurrentTab();
  auto setText = [](QAction *item, Cmp caption) { item->setText(GetCmpText(caption)); };
  // These four places are relative to a focused chapter. The items for the first and the last
  // chapter are not in the list and stay visible for an edition too.
  const auto showChapterPlaces = [&items](bool visible) {
    for (QAction *item :
         {items.Mit_Matroska_VST_ChapAddBefore.get(), items.Mit_Matroska_VST_ChapAddAfter.get(),
          items.Mit_Matroska_VST_ChapAddFirstNested.get(), items.Mit_Matroska_VST_ChapAddLastNested.get()})
      item->setVisible(visible);
  };
  // If neither an edition nor a chapter has the focus, no branch runs, and captions and visibility
  // stay as the last opening left them.
  if (tab && tab->FocusedEdition) {
    setText(items.Mit_Matroska_VST_Duplicate, Cmp::DuplicateSelectedEdition);
    setText(items.Mit_Matroska_VST_MoveUp, Cmp::MoveSelectedEditionOneUp);
    setText(items.Mit_Matroska_VST_MoveDown, Cmp::MoveSelectedEditionOneDown);
    setText(items.Mit_Matroska_VST_Delete, Cmp::DeleteSelectedEdition);
    setText(items.Mit_Matroska_VST_Copy, Cmp::CopyEdition);
    setText(items.Mit_Matroska_VST_Cut, Cmp::CutEdition);
    showChapterPlaces(false);
  } else if (tab && tab->FocusedChapter) {
    setText(items.Mit_Matroska_VST_Duplicate, Cmp::DuplicateSelectedChapter);
    setText(items.Mit_Matroska_VST_MoveUp, Cmp::MoveSelectedChapterOneUp);
    setText(items.Mit_Matroska_VST_MoveDown, Cmp::MoveSelectedChapterOneDown);
    setText(items.Mit_Matroska_VST_Delete, Cmp::DeleteSelectedChapter);
    setText(items.Mit_Matroska_VST_Copy, Cmp::CopyChapter);
    setText(items.Mit_Matroska_VST_Cut, Cmp::CutChapter);
    // Needed after an earlier opening on an edition, which hid these items.
    showChapterPlaces(true);
  }
  // Only tests that some names were copied. They may come from the current tab itself, in which
  // case TransferChapterNames returns without doing anything.
  items.Mit_Matroska_VST_DisplaysInsert->setEnabled(ChapterNamesSource().load() != nullptr);
}

// Both halves of the transfer: true marks the current tab as the source, false brings the marked
// names into the current tab. The source is shared through ChapterNamesSource, so it outlasts a
// change of tab.
void TMatroska::TransferChapterNames(bool copy) {
  TMatroskaTab *tab = CurrentTab();
  // A tab without chapters can neither give nor take names. Copying from one leaves the earlier
  // source in place.
  if (!tab || tab->Chapters->CountChapters(-1, true) == 0)
    return;
  if (copy) {
    // Stores a pointer and not the names, so names edited after the copy are inserted in their
    // newer form. It also means that the pointer has to be withdrawn before these chapters are
    // freed.
    ChapterNamesSource().store(tab->Chapters.get());
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChapterNamesCopied), true);
    return;
  }
  TMkChapters *source = ChapterNamesSource().load();
  // Inserting into the tab the names came from would change nothing, so it ends here without a
  // status message.
  if (!source || source == tab->Chapters.get())
    return;
  // The data changes first and the views follow, since the tree cells and the panels are drawn
  // from it. Refreshing before the copy would leave the old names on screen.
  tab->Chapters->CopyNamesFrom(source);
  if (tab->Model)
    tab->Model->RefreshCells();
  // The panels are refilled only while a chapter is focused; for an edition the refreshed tree
  // cells are enough.
  if (tab->FocusedChapter)
    RefreshPanels(tab);
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChapterNamesSuccessfullyTransferred), true);
}

// ---------------------------------------------------------------------------------------------
// Header menus

void TMatroska::VSTHeaderPopup() {
  // Reads the options at each opening, so the check marks are right however a column was last
  // switched. It serves the header menus of the tab trees and of the names list; updating the one
  // that is not opening costs little and does no harm.
  const TMatroskaOptions &o = MatroskaOptions();
  const TMatroskaMenus &items = m_window->PageControls<TMatroskaMenus>();
  // The comment column is offered only while comments are in use. Its check mark is still set by
  // the loop below, even when the item is hidden.
  items.Mit_Matroska_VSTHeader_ShowColComment->setVisible(o.useComments);
  // Setting a check mark from code does not emit `triggered`, so this does not run the handlers
  // that would switch the option back.
  items.Mit_Matroska_VSTHeader_ColMainNameFix->setChecked(o.ColMainNameFix);
  for (const auto &[item, column] : kShowColumnItems) (items.*item)->setChecked(o.ColumnShown(column));
  items.Mit_Matroska_NamesVSTHeader_ShowColLanguage->setChecked(o.NamesColShowLanguage);
}

void TMatroska::ProcsVSTHeaderPopup() {
  const TMatroskaOptions &o = MatroskaOptions();
  const TMatroskaMenus &items = m_window->PageControls<TMatroskaMenus>();
  // The separator goes along with the comment item, so with comments off the menu shows just the
  // reset item.
  items.Mit_Matroska_ProcsVSTHeader_Empty1->setVisible(o.useComments);
  items.Mit_Matroska_ProcsVSTHeader_ShowColComment->setVisible(o.useComments);
  // The column option may still be on while comments are off, so both have to hold for the check
  // mark.
  items.Mit_Matroska_ProcsVSTHeader_ShowColComment->setChecked(o.useComments && o.ProcsColShowComment);
}

}  // namespace quillon
