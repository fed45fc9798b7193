// The Matroska editor's menus: the tab trees' pop-up menu with the element operations, and the
// header menus that show, hide and reset the columns of the tab trees, the chapter-names list
// and the process list. Also the transfer of chapter names from one tab to another.
#include "editors/matroska/MatroskaMenus.h"

#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

#include <QMenu>

namespace quillon {

namespace {

QMenu *windowMenu(TFrm_uvo *form, const char *name) {
  return form ? form->findChild<QMenu *>(QLatin1String(name)) : nullptr;
}

QAction *menuItem(const char *name) {
  return MainWindow ? MainWindow->comp<QAction>(QLatin1String(name)) : nullptr;
}

// One item of the tree menu: name, caption number and picture; "-" names a separator.
struct TMenuRow {
  const char *name;
  int caption;
  int image;
};

constexpr TMenuRow kTreeItemsBeforeTools[] = {
    {"Mit_Matroska_VST_EditAddFirst", 112, 34},
    {"Mit_Matroska_VST_EditAddLast", 115, 35},
    {"Mit_Matroska_VST_EditAddBefore", 113, 36},
    {"Mit_Matroska_VST_EditAddAfter", 114, 37},
    {"-", 0, 0},
    {"Mit_Matroska_VST_ChapAddFirst", 45, 14},
    {"Mit_Matroska_VST_ChapAddLast", 48, 15},
    {"Mit_Matroska_VST_ChapAddBefore", 46, 16},
    {"Mit_Matroska_VST_ChapAddAfter", 47, 17},
    {"Mit_Matroska_VST_ChapAddFirstNested", 116, 38},
    {"Mit_Matroska_VST_ChapAddLastNested", 117, 39},
    {"-", 0, 0},
    {"Mit_Matroska_VST_Duplicate", 49, 18},
    {"-", 0, 0},
    {"Mit_Matroska_VST_MoveUp", 52, 21},
    {"Mit_Matroska_VST_MoveDown", 53, 22},
    {"-", 0, 0},
    {"Mit_Matroska_VST_Delete", 50, 19},
    {"-", 0, 0},
    {"Mit_Matroska_VST_TagsCreate", 377, 53},
    {"-", 0, 0},
};

constexpr TMenuRow kTreeItemsAfterTools[] = {
    {"-", 0, 0},
    {"Mit_Matroska_VST_Copy", 57, 24},
    {"Mit_Matroska_VST_Cut", 58, 25},
    {"Mit_Matroska_VST_Paste", 59, 26},
    {"Mit_Matroska_VST_PasteNested", 111, 26},
    {"-", 0, 0},
    {"Mit_Matroska_VST_DisplaysCopy", 890, 24},
    {"Mit_Matroska_VST_DisplaysInsert", 891, 26},
};

constexpr TMenuRow kAllNodesItems[] = {
    {"Mit_Matroska_VST_AllNodes_Expand", 120, 45},
    {"Mit_Matroska_VST_AllNodes_Collapse", 121, 46},
    {"-", 0, 0},
    {"-", 0, 0},
    {"Mit_Matroska_VST_AllNodes_Delete", 119, 47},
};

// The header items that show or hide a column of the tab trees, by column.
constexpr std::pair<const char *, int> kShowColumnItems[] = {
    {"Mit_Matroska_VSTHeader_ShowColXMLIndex", mcXMLIndex},   {"Mit_Matroska_VSTHeader_ShowColTimeStart", mcTimeStart},
    {"Mit_Matroska_VSTHeader_ShowColTimeEnd", mcTimeEnd},     {"Mit_Matroska_VSTHeader_ShowColFlags", mcFlags},
    {"Mit_Matroska_VSTHeader_ShowColTrkProcInfo", mcTrkProcInfo}, {"Mit_Matroska_VSTHeader_ShowColComment", mcComment},
};

QIcon imageOf(TFrm_uvo *form, int index) {
  auto *images = ImageListOf(form, kImL16);
  return images ? images->icon(index) : QIcon();
}

template <std::size_t N>
void addRows(TFrm_uvo *form, QMenu *menu, const TMenuRow (&rows)[N], const QString &separatorPrefix,
             int &separators) {
  for (const TMenuRow &row : rows) {
    if (QLatin1String(row.name) == QLatin1String("-")) {
      AddSeparator(menu, separatorPrefix + QString::number(++separators));
      continue;
    }
    QAction *item = AddPageMenuItem(menu, QLatin1String(row.name));
    item->setText(GetCmpText(row.caption));
    item->setIcon(imageOf(form, row.image));
  }
}

QAction *addCheckItem(QMenu *menu, const char *name, int caption) {
  QAction *item = AddPageMenuItem(menu, QLatin1String(name));
  item->setText(GetCmpText(caption));
  item->setCheckable(true);
  return item;
}

void setText(const char *item, int caption) {
  if (QAction *action = menuItem(item))
    action->setText(GetCmpText(caption));
}

void setVisible(const char *item, bool visible) {
  if (QAction *action = menuItem(item))
    action->setVisible(visible);
}

void setChecked(const char *item, bool checked) {
  if (QAction *action = menuItem(item))
    action->setChecked(checked);
}

}  // namespace

void BuildMatroskaMenus(TFrm_uvo *form) {
  if (QMenu *tree = windowMenu(form, "PoM_Matroska_VST")) {
    // The special-tools submenu is already there; the editor's items go around it.
    QAction *tools = nullptr;
    for (QAction *item : tree->actions())
      if (item->objectName() == QLatin1String("Mit_Matroska_VST_Features"))
        tools = item;
    if (tools)
      tree->removeAction(tools);
    int separators = 0;
    const QString prefix = QStringLiteral("Mit_Matroska_VST_Sep");
    addRows(form, tree, kTreeItemsBeforeTools, prefix, separators);
    if (tools) {
      tree->addAction(tools);
      tools->setText(GetCmpText(Cmp::SpecialTools));
      tools->setIcon(imageOf(form, 20));
      if (QMenu *toolsMenu = tools->menu()) {
        const std::pair<const char *, std::pair<int, int>> toolItems[] = {
            {"Mit_Matroska_VST_MultiChaps", {29, 13}}, {"Mit_Matroska_VST_ChapNaming", {152, 48}},
            {"Mit_Matroska_VST_TimeEdit", {168, 49}},  {"Mit_Matroska_VST_SplitChaps", {899, 127}},
            {"Mit_Matroska_VST_SourceFPS", {241, 50}}, {"Mit_Matroska_VST_DiskFiles", {242, 51}}};
        for (QAction *item : toolsMenu->actions()) {
          for (const auto &[name, look] : toolItems) {
            if (item->objectName() != QLatin1String(name))
              continue;
            item->setText(GetCmpText(look.first));
            item->setIcon(imageOf(form, look.second));
            // The file panels stand apart from the tools that work on the tab.
            if (QLatin1String(name) == QLatin1String("Mit_Matroska_VST_SourceFPS")) {
              QAction *separator = toolsMenu->insertSeparator(item);
              separator->setObjectName(QStringLiteral("Mit_Matroska_VST_Features_Sep1"));
            }
          }
        }
      }
    }
    AddSeparator(tree, prefix + QString::number(++separators));
    QMenu *all = AddSubMenu(tree, QStringLiteral("Mit_Matroska_VST_AllNodes"));
    all->menuAction()->setText(GetCmpText(Cmp::AllNodes));
    all->menuAction()->setIcon(imageOf(form, 44));
    int allSeparators = 0;
    addRows(form, all, kAllNodesItems, QStringLiteral("Mit_Matroska_VST_AllNodes_Sep"), allSeparators);
    addRows(form, tree, kTreeItemsAfterTools, prefix, separators);
  }
  if (QMenu *header = windowMenu(form, "PoM_Matroska_VSTHeader")) {
    addCheckItem(header, "Mit_Matroska_VSTHeader_ColMainNameFix", 122);
    AddSeparator(header, QStringLiteral("Mit_Matroska_VSTHeader_Sep1"));
    AddPageMenuItem(header, QStringLiteral("Mit_Matroska_VSTHeader_ResetCols"))
        ->setText(GetCmpText(Cmp::ResetAllColumns));
    AddSeparator(header, QStringLiteral("Mit_Matroska_VSTHeader_Sep2"));
    const int captions[] = {73, 74, 75, 76, 77, 80};
    int i = 0;
    for (const auto &[name, column] : kShowColumnItems) {
      (void)column;
      addCheckItem(header, name, captions[i++]);
    }
  }
  if (QMenu *names = windowMenu(form, "PoM_Matroska_NamesVSTHeader")) {
    AddPageMenuItem(names, QStringLiteral("Mit_Matroska_NamesVSTHeader_ResetCols"))
        ->setText(GetCmpText(Cmp::ResetAllColumns));
    AddSeparator(names, QStringLiteral("Mit_Matroska_NamesVSTHeader_Sep1"));
    addCheckItem(names, "Mit_Matroska_NamesVSTHeader_ShowColLanguage", 129);
  }
  if (QMenu *processes = windowMenu(form, "PoM_Matroska_ProcsVSTHeader")) {
    AddPageMenuItem(processes, QStringLiteral("Mit_Matroska_ProcsVSTHeader_ResetCols"))
        ->setText(GetCmpText(Cmp::ResetAllColumns));
    AddSeparator(processes, QStringLiteral("Mit_Matroska_ProcsVSTHeader_Empty1"));
    addCheckItem(processes, "Mit_Matroska_ProcsVSTHeader_ShowColComment", 80);
  }
}

// ---------------------------------------------------------------------------------------------
// Wiring

void TMatroska::WireMenus() {
  if (!m_window)
    return;
  if (QMenu *tree = windowMenu(m_window, "PoM_Matroska_VST")) {
    connect(tree, &QMenu::aboutToShow, this, [this] { VSTPopup(); });
    // Every item of the menu and of its submenus that the editor owns.
    for (QAction *item : tree->findChildren<QAction *>()) {
      if (IsPageMenuItem(item))
        connect(item, &QAction::triggered, this, [this, item] { VSTMenuClick(item); });
    }
  }
  auto onTriggered = [this](const char *name, std::function<void()> action) {
    if (QAction *item = menuItem(name))
      connect(item, &QAction::triggered, this, std::move(action));
  };
  if (QMenu *header = windowMenu(m_window, "PoM_Matroska_VSTHeader"))
    connect(header, &QMenu::aboutToShow, this, [this] { VSTHeaderPopup(); });
  onTriggered("Mit_Matroska_VSTHeader_ColMainNameFix", [this] { ToggleColMainNameFix(); });
  onTriggered("Mit_Matroska_VSTHeader_ResetCols", [this] { ResetColumns(); });
  for (const auto &[name, column] : kShowColumnItems)
    onTriggered(name, [this, column = column] { ShowColumnClick(column); });
  if (QMenu *names = windowMenu(m_window, "PoM_Matroska_NamesVSTHeader"))
    connect(names, &QMenu::aboutToShow, this, [this] { VSTHeaderPopup(); });
  onTriggered("Mit_Matroska_NamesVSTHeader_ResetCols", [this] { ResetNamesColumns(); });
  onTriggered("Mit_Matroska_NamesVSTHeader_ShowColLanguage", [this] { ShowNamesColumnClick(); });
  if (QMenu *processes = windowMenu(m_window, "PoM_Matroska_ProcsVSTHeader"))
    connect(processes, &QMenu::aboutToShow, this, [this] { ProcsVSTHeaderPopup(); });
  onTriggered("Mit_Matroska_ProcsVSTHeader_ResetCols", [this] { ResetProcsColumns(); });
  onTriggered("Mit_Matroska_ProcsVSTHeader_ShowColComment", [this] { ShowProcsColumnClick(); });
}

// ---------------------------------------------------------------------------------------------
// Tree menu

void TMatroska::VSTPopup() {
  TMatroskaTab *source = nullptr;
  ChapterPath copied;
  const bool filled = ClipboardSource(source, copied);
  const bool copiedChapter = filled && copied.size() > 1;
  if (QAction *paste = menuItem("Mit_Matroska_VST_Paste")) {
    paste->setEnabled(filled);
    if (filled)
      paste->setText(GetCmpText(copiedChapter ? Cmp::PasteChapter : Cmp::PasteEdition));
  }
  setVisible("Mit_Matroska_VST_PasteNested", copiedChapter);

  TMatroskaTab *tab = CurrentTab();
  const char *const chapterPlaces[] = {"Mit_Matroska_VST_ChapAddBefore", "Mit_Matroska_VST_ChapAddAfter",
                                       "Mit_Matroska_VST_ChapAddFirstNested", "Mit_Matroska_VST_ChapAddLastNested"};
  if (tab && tab->FocusedEdition) {
    setText("Mit_Matroska_VST_Duplicate", 84);
    setText("Mit_Matroska_VST_MoveUp", 86);
    setText("Mit_Matroska_VST_MoveDown", 87);
    setText("Mit_Matroska_VST_Delete", 85);
    setText("Mit_Matroska_VST_Copy", 81);
    setText("Mit_Matroska_VST_Cut", 82);
    for (const char *item : chapterPlaces) setVisible(item, false);
  } else if (tab && tab->FocusedChapter) {
    setText("Mit_Matroska_VST_Duplicate", 49);
    setText("Mit_Matroska_VST_MoveUp", 52);
    setText("Mit_Matroska_VST_MoveDown", 53);
    setText("Mit_Matroska_VST_Delete", 50);
    setText("Mit_Matroska_VST_Copy", 57);
    setText("Mit_Matroska_VST_Cut", 58);
    for (const char *item : chapterPlaces) setVisible(item, true);
  }
  if (QAction *insert = menuItem("Mit_Matroska_VST_DisplaysInsert"))
    insert->setEnabled(ChapterNamesSource().load() != nullptr);
}

void TMatroska::VSTMenuClick(QAction *item) {
  if (!item)
    return;
  static const std::pair<const char *, std::function<void(TMatroska &)>> actions[] = {
      {"Mit_Matroska_VST_EditAddFirst", [](TMatroska &e) { e.AddElement(0, 0); }},
      {"Mit_Matroska_VST_EditAddLast", [](TMatroska &e) { e.AddElement(1, 0); }},
      {"Mit_Matroska_VST_EditAddBefore", [](TMatroska &e) { e.AddElement(2, 0); }},
      {"Mit_Matroska_VST_EditAddAfter", [](TMatroska &e) { e.AddElement(3, 0); }},
      {"Mit_Matroska_VST_ChapAddFirst", [](TMatroska &e) { e.AddElement(0, 1); }},
      {"Mit_Matroska_VST_ChapAddLast", [](TMatroska &e) { e.AddElement(1, 1); }},
      {"Mit_Matroska_VST_ChapAddBefore", [](TMatroska &e) { e.AddElement(2, 1); }},
      {"Mit_Matroska_VST_ChapAddAfter", [](TMatroska &e) { e.AddElement(3, 1); }},
      {"Mit_Matroska_VST_ChapAddFirstNested", [](TMatroska &e) { e.AddElement(4, 1); }},
      {"Mit_Matroska_VST_ChapAddLastNested", [](TMatroska &e) { e.AddElement(5, 1); }},
      {"Mit_Matroska_VST_Duplicate", [](TMatroska &e) { e.DuplicateElement(); }},
      {"Mit_Matroska_VST_MoveUp", [](TMatroska &e) { e.MoveElement(true); }},
      {"Mit_Matroska_VST_MoveDown", [](TMatroska &e) { e.MoveElement(false); }},
      {"Mit_Matroska_VST_Delete", [](TMatroska &e) { e.DeleteElement(); }},
      {"Mit_Matroska_VST_TagsCreate", [](TMatroska &e) { e.CreateTagsFromChapters(); }},
      {"Mit_Matroska_VST_AllNodes_Expand", [](TMatroska &e) { e.ExpandCollapseAll(true); }},
      {"Mit_Matroska_VST_AllNodes_Collapse", [](TMatroska &e) { e.ExpandCollapseAll(false); }},
      {"Mit_Matroska_VST_AllNodes_Delete", [](TMatroska &e) { e.DeleteAllElements(); }},
      {"Mit_Matroska_VST_Copy", [](TMatroska &e) { e.CopyElement(false); }},
      {"Mit_Matroska_VST_Cut", [](TMatroska &e) { e.CopyElement(true); }},
      {"Mit_Matroska_VST_Paste", [](TMatroska &e) { e.PasteElement(false); }},
      {"Mit_Matroska_VST_PasteNested", [](TMatroska &e) { e.PasteElement(true); }},
      {"Mit_Matroska_VST_DisplaysCopy", [](TMatroska &e) { e.TransferChapterNames(true); }},
      {"Mit_Matroska_VST_DisplaysInsert", [](TMatroska &e) { e.TransferChapterNames(false); }},
  };
  const QString name = item->objectName();
  for (const auto &[itemName, action] : actions) {
    if (name == QLatin1String(itemName)) {
      action(*this);
      return;
    }
  }
}

void TMatroska::TransferChapterNames(bool copy) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab || tab->Chapters->CountChapters(-1, true) == 0)
    return;
  if (copy) {
    ChapterNamesSource().store(tab->Chapters.get());
    ShowStatus(ColorOK, GetDlgText(Dlg::ChapterNamesCopied), true);
    return;
  }
  TMkChapters *source = ChapterNamesSource().load();
  if (!source || source == tab->Chapters.get())
    return;
  tab->Chapters->CopyNamesFrom(source);
  if (tab->Model)
    tab->Model->RefreshCells();
  if (tab->FocusedChapter)
    RefreshPanels(tab);
  ShowStatus(ColorOK, GetDlgText(Dlg::ChapterNamesSuccessfullyTransferred), true);
}

// ---------------------------------------------------------------------------------------------
// Header menus

void TMatroska::VSTHeaderPopup() {
  const TMatroskaOptions &o = MatroskaOptions();
  setVisible("Mit_Matroska_VSTHeader_ShowColComment", o.useComments);
  setChecked("Mit_Matroska_VSTHeader_ColMainNameFix", o.ColMainNameFix);
  for (const auto &[name, column] : kShowColumnItems) setChecked(name, o.ColumnShown(column));
  setChecked("Mit_Matroska_NamesVSTHeader_ShowColLanguage", o.NamesColShowLanguage);
}

void TMatroska::ProcsVSTHeaderPopup() {
  const TMatroskaOptions &o = MatroskaOptions();
  setVisible("Mit_Matroska_ProcsVSTHeader_Empty1", o.useComments);
  setVisible("Mit_Matroska_ProcsVSTHeader_ShowColComment", o.useComments);
  setChecked("Mit_Matroska_ProcsVSTHeader_ShowColComment", o.useComments && o.ProcsColShowComment);
}

}  // namespace quillon
