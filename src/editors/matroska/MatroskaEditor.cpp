// The Matroska editor object: tabs, the focus handling that shows the focused element in the
// panels, the drag and drop of the tab trees and the column layout of the trees.
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/naming/ChapterNamingWalk.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MouseChoiceKeys.h"
#include "shell/app/StatusDialogs.h"
#include "shell/texts/Recaption.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/EmptyPageHint.h"
#include "shell/window/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeView>

#include <algorithm>

namespace quillon {

TMatroskaHooks &MatroskaHooks() {
  static TMatroskaHooks hooks;
  return hooks;
}

namespace {

// Positions must be a permutation of 0..6 with the XML-Index column first; anything else
// (a hand-edited settings file) falls back to the index order.
void validatePositions(TMatroskaOptions &options) {
  std::array<bool, MatroskaColumnCount> seen{};
  bool valid = options.ColPos[mcXMLIndex] == 0;
  for (int position : options.ColPos) {
    if (position < 0 || position >= MatroskaColumnCount || seen[size_t(position)])
      valid = false;
    else
      seen[size_t(position)] = true;
  }
  if (!valid)
    for (int column = 0; column < MatroskaColumnCount; ++column) options.ColPos[column] = column;
}

// Whether a widening of the tree's XML-Index column already waits for the events in hand.
const char *const kIndexFitPending = "quillonIndexFitPending";

// The control that takes the keyboard for the tab's focused element: the chapter name, the
// edition UID, or the tree for a chapter without a name (it has no name field to type into
// until the user types its name).
QWidget *ElementField(const TMatroskaSheet &ui, const TMatroskaTab &tab) {
  if (tab.FocusedChapter && tab.FocusedChapter->Displays.IsEmpty())
    return tab.Tree;
  if (tab.FocusedChapter)
    return ui.Edt_ChapSet_Matroska_ChapterNamesName;
  if (tab.FocusedEdition)
    return ui.LaE_qN_XML_Edition_UID->edit();
  return nullptr;
}

}  // namespace

TFrm_uvo *TMatroska::Window() const {
  return m_window;
}

TSegmentLinkPicker *TMatroska::segmentLinkPicker() const {
  return m_window ? m_window->Hosts().Find<TSegmentLinkPicker>() : nullptr;
}

TMatroska::TMatroska(TFrm_uvo *window, const TWindowState &state)
    : m_window(window),
      m_state(state),
      m_editors(window->Hosts().SharedEditors()),
      m_page(window->PageControls<TChapterEditorsPage>()),
      m_ui(window->PageControls<TMatroskaSheet>()),
      m_multiChaps(window->PageControls<TMultiChapsSheet>()),
      m_servedOptions(window->SharedHosts(), this),
      m_servedSets(window->SharedHosts(), this) {
  AddRecaptioned(this);
  connect(window, &TFrm_uvo::windowGoing, this, [this] { m_windowGoing = true; });
  // The window's image list, reached by name as every page does.
  auto *images = ImageListOf(window, kImL16);
  if (images) {
    QPointer<TImageList> list = images;
    TChapterTreeModel::ImageSource() = [list](int index) { return list ? list->icon(index) : QIcon(); };
  }
  // The shell passes the page control's page changes and tab moves on (the tabbed role's
  // ShowTabPage and TabMoved, StoreTabFocus); the editor's own page changes happen while m_state.Run.Busy is
  // set.
  m_pages = m_page.PgC_ChapsMatroska.get();
  if (m_pages)
    new TEmptyPageHint(
        m_pages, QStringLiteral("ChapsMatroska_Empty"),
        [this] { CallHost(HostOf<TFileImportHost>(Window()), &TFileImportHost::OpenFiles, false); },
        [this] { NewTab(); });

  TNodeTreeView *const lists[4] = {m_ui.VST_qN_XML_EditionDisplays, m_ui.VST_ChapSet_Matroska_ChapterNames,
                                   m_ui.VST_ChapSet_Matroska_ChapterTrackUIDs,
                                   m_ui.VST_ChapSet_Matroska_ChapterProcess};
  for (int i = 0; i < 4; ++i) {
    m_listModels[i] = new TPanelListModel(TPanelListKind(i), this);
    m_lists[i] = lists[i];
    SetUpPanelList(TPanelListKind(i), lists[i]);
  }

  // The codec-or-time combo starts empty: mode -1.
  m_ui.CBE_ChapSet_Matroska_ChapterProcessCodecID_Time->setProperty("Tag", -1);
  m_ui.Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time->setText(QStringLiteral("ChapterProcessCodecID"));
  m_ui.LaE_ChapSet_Matroska_ChapterProcessPrivate_Data->setLabelCaption(
      QStringLiteral("ChapterProcessPrivate"));

  // Images of the settings sheet and its chapter sub-pages.
  if (images) {
    TPageControl *chapter = m_ui.PgC_ChapSet_Matroska_Chapter;
    const std::pair<QWidget *, int> pages[] = {{m_ui.TaS_ChapSet_Matroska_ChapterTrackUIDs, 9},
                                               {m_ui.TaS_ChapSet_Matroska_ChapterProcess, 30},
                                               {m_ui.TaS_ChapSet_Matroska_ChapterComments, 33}};
    for (const auto &[sheet, image] : pages)
      chapter->setTabIcon(chapter->indexOf(sheet), images->icon(image));
    m_page.PgC_ChapSettings->setTabIcon(m_page.PgC_ChapSettings->indexOf(m_page.TaS_ChapSet_Matroska),
                                        images->icon(0));
  }
  ConnectPanelControls();
  ApplyUseComments();
  ClearPanels();
  WireMenus();
  WireHelp();
  RegisterRoles(true);
  // The bar buttons of the routines just connected work from now on.
  if (TXBar *bars = BarHolderOf(window))
    bars->UpdateButtonStates();
}

// The page and the roles of the editor the shell's bars, menus, tab rows, drops and tools call;
// unregistered again when the editor goes.
void TMatroska::RegisterRoles(bool fill) {
  if (fill)
    m_editors->RegisterRoles(aeMatroska, {.Tabs = this,
                                          .Elements = this,
                                          .Saving = this,
                                          .Views = this,
                                          .ListTarget = this,
                                          .MatroskaCommands = this,
                                          .Duration = this,
                                          .Player = this});
  else
    m_editors->UnregisterRoles(aeMatroska);
  fill ? m_editors->RegisterPage(aeMatroska, this) : m_editors->UnregisterPage(aeMatroska);
}

// ---------------------------------------------------------------------------------------------
// Roles

bool TMatroska::LoadChapterList(std::shared_ptr<TSimpleChaps> list, bool append) {
  return list && LoadFromSimpleChaps(*list, append);
}

bool TMatroska::ApplyChapterNaming(const TChapNamingValues &values, QStringList &names) {
  return NameChapters(values, names);
}

void TMatroska::SetLastFolder(const QString &folder) {
  MatroskaOptions().LastDir = folder;
}

// A file dropped on the edition duration.
void TMatroska::SetDurationFromFile(const QString &fileName) {
  SetEditionDurationFromFile(fileName);
}

void TMatroska::ActivatePage() {
  TabChange(m_pages ? m_pages->currentWidget() : nullptr);
  ResizeNameColumns();
}

bool TMatroska::HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  return HandleHotKey(sender, key, shift);
}

void TMatroska::LeaveTabPage(int pageIndex) {
  StoreTabFocus(pageIndex);
}

int TMatroska::CurrentTabPage() {
  return CurrentMatroskaTab;
}

bool TMatroska::CurrentTabHasElements() {
  return CurrentTab() && CurrentTab()->Model->rowCount() > 0;
}

void TMatroska::OpenNewTab(bool withoutFirstElement) {
  withoutFirstElement ? NewEmptyTab() : NewTab();
}

void TMatroska::ClearCurrentTab() {
  ClearTab();
}

void TMatroska::DuplicateCurrentTab() {
  DuplicateTab();
}

void TMatroska::CloseTabAt(int pageIndex, int pageCount) {
  CloseTab(pageIndex, pageCount);
}

void TMatroska::CloseTabRange(bool rightOnly, bool all) {
  CloseTabs(rightOnly, all);
}

void TMatroska::TabMoved(int from, int to) {
  MoveMatroskaTab(from, to);
}

void TMatroska::ShowTabPage(int pageIndex) {
  TabChange(m_pages ? m_pages->widget(pageIndex) : nullptr);
}

void TMatroska::SaveAllTabs(bool quiet) {
  SaveAll(quiet);
}

void TMatroska::SaveAllTabsThen(bool quiet, std::function<void(bool allSaved)> ended) {
  SaveAll(quiet, std::move(ended));
}

void TMatroska::AddElementAt(int position, int kind) {
  AddElement(position, kind, false);
}

void TMatroska::MoveFocusedElement(bool up) {
  MoveElement(up);
}

void TMatroska::DuplicateFocusedElement() {
  DuplicateElement();
}

void TMatroska::DeleteFocusedElement() {
  DeleteElement();
}

void TMatroska::CopyFocusedElement(bool cut) {
  CopyElement(cut);
}

void TMatroska::PasteCopiedElement(bool asSubElement) {
  PasteElement(asSubElement);
}

void TMatroska::SaveFile(bool keepXML) {
  Save(keepXML);
}

void TMatroska::SaveFileAs(bool keepXML) {
  SaveAs(keepXML);
}

QString TMatroska::LastFolder() {
  return MatroskaOptions().LastDir;
}

void TMatroska::FitNameColumns() {
  ResizeNameColumns();
}

// After a chapter tool closed: a focused edition's panel holds nothing the tool changed.
void TMatroska::RefreshChapterPanel() {
  if (TMatroskaTab *tab = CurrentTab(); tab && tab->FocusedChapter)
    RefreshPanels(tab);
}

TMatroska::~TMatroska() {
  RemoveRecaptioned(this);
  const bool busy = m_state.Run.Busy;
  m_state.Run.Busy = true;  // the pages go without page-change handling
  ElementClipboard = {};
  DraggedNode = {};
  for (auto &tab : MatroskaTabs) tab.reset();
  MatroskaTabs.clear();
  for (const QPointer<TNodeTreeView> &list : m_lists) {
    if (list)
      list->setModel(nullptr);
  }
  m_state.Run.Busy = busy;
  // A later editor of the window takes the roles over; only the one holding them withdraws them.
  if (const TTabbedEditor *holder = m_editors->Find<TTabbedEditor>(aeMatroska); !holder || holder == this) {
    TChapterTreeModel::ImageSource() = nullptr;
    RegisterRoles(false);
  }
}

// ---------------------------------------------------------------------------------------------
// Tabs

TMatroskaTab *TMatroska::GetMatroskaTab(int index) const {
  if (index < 0 || index >= TabCount())
    return nullptr;
  return MatroskaTabs[size_t(index)].get();
}

int TMatroska::IndexOfTab(const TMatroskaTab *tab) const {
  for (int i = 0; i < TabCount(); ++i) {
    if (MatroskaTabs[size_t(i)].get() == tab)
      return i;
  }
  return -1;
}

TMatroskaTab *TMatroska::TabOfSheet(const QWidget *sheet) const {
  if (!sheet)
    return nullptr;
  for (const auto &tab : MatroskaTabs) {
    if (tab->TabSheet == sheet)
      return tab.get();
  }
  return nullptr;
}

bool TMatroska::EditorPagesVisible() const {
  return m_pages && (!m_window || m_pages->isVisibleTo(m_window));
}

TMatroskaTab *TMatroska::NewTab() {
  if (!m_pages)
    return nullptr;
  if (TMatroskaTab *left = TabOfSheet(m_shownSheet))
    StoreTabFocus(IndexOfTab(left));
  const bool firstTab = MatroskaTabs.empty();
  ++MatroskaTabCounter;
  auto tab = std::make_unique<TMatroskaTab>(*this, MatroskaTabCounter);
  TMatroskaTab *made = tab.get();
  int pageIndex = 0;
  {
    // The page control reports page changes while the page goes in; the tab list learns of
    // the tab only afterwards, so those reports wait.
    TFlagScope building(TabBuilding);
    TFlagScope busy(m_state.Run.Busy);
    pageIndex = tab->BuildControls(m_pages);
    MatroskaTabs.insert(MatroskaTabs.begin() + std::clamp(pageIndex, 0, TabCount()), std::move(tab));
    SyncTabOrder();
    m_pages->setCurrentIndex(IndexOfTab(made));
  }
  {
    // The new tree has not been drawn yet and lays itself out from the header when it first
    // is: told of each column set up here, it would draw itself a second time right after.
    const QSignalBlocker quiet(made->Tree->header());
    ApplyColumns(made);
  }
  TNodeTreeView *tree = made->Tree;
  tree->dragStarted = [this, tree](const QModelIndex &node) {
    DraggedNode.View = tree;
    DraggedNode.Node = node.sibling(node.row(), 0);
  };
  tree->dragOver = [this, made](QObject *source, const QModelIndex &target) {
    return TreeDragOver(made, source, target);
  };
  tree->dropped = [this, made](const QModelIndex &target, TDropMode mode) {
    TreeDragDrop(made, made->Model->PathOf(target), mode);
  };
  // Keys of the tree go to the window's key dispatcher first, as those of its other controls.
  tree->keyDown = [tree, window = m_window](int key, Qt::KeyboardModifiers modifiers) {
    if (!window)
      return false;
    emit window->componentKeyDown(tree, key, modifiers);
    int code = key;
    return window->keyDownHandler && window->keyDownHandler(tree, code, modifiers);
  };
  connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this, made](const QModelIndex &current) { TreeFocusChanged(made, current); });
  // Whatever way the mouse chose the element (the row already current, a double-click), what
  // is typed next goes to its field, never to the tree's single-key commands. A chapter without
  // a name gets its first name, in the default language, from what the user types.
  GuardTypingAfterMouseChoice(tree, [this, made](bool typing) -> QWidget * {
    if (made != CurrentTab() || !EditorPagesVisible() || !(made->FocusedEdition || made->FocusedChapter))
      return nullptr;
    if (typing && made->FocusedChapter && made->FocusedChapter->Displays.IsEmpty())
      AddChapterDisplay();
    AutoFocusControl(ElementField(m_ui, *made), made->Tree);
    QWidget *focus = QApplication::focusWidget();
    return focus != made->Tree ? focus : nullptr;
  });
  // A reset may have freed the focused element: nothing is focused until a node is again.
  connect(made->Model, &QAbstractItemModel::modelReset, this, [this, made] { TreeFocusChanged(made, {}); });
  connect(tree->header(), &QHeaderView::sectionResized, this,
          [this, made](int column) { TreeColumnResize(made, column); });
  connect(tree->header(), &QHeaderView::sectionMoved, this, [this, made] { TreeHeaderDragged(made); });
  // Nodes that come or open may need a wider XML-Index column; one widening follows a burst.
  const auto fitSoon = [this, tree] {
    if (tree->property(kIndexFitPending).toBool())
      return;
    tree->setProperty(kIndexFitPending, true);
    QMetaObject::invokeMethod(
        tree,
        [this, tree] {
          tree->setProperty(kIndexFitPending, false);
          WidenIndexColumn(tree);
        },
        Qt::QueuedConnection);
  };
  connect(tree, &QTreeView::expanded, this, fitSoon);
  connect(made->Model, &QAbstractItemModel::rowsInserted, this, fitSoon);
  connect(made->Model, &QAbstractItemModel::modelReset, this, fitSoon);
  connect(made->Model, &QAbstractItemModel::layoutChanged, this, fitSoon);

  CurrentMatroskaTab = m_pages->currentIndex();
  TabChange(made->TabSheet);
  if (MatroskaOptions().autoFirstEdition)
    AddElement(0, 0);
  // A new tab holds nothing that could be lost.
  made->MarkNew();
  if (firstTab)
    m_multiChaps.RaB_MultiChaps_Append->setEnabled(true);
  return made;
}

TMatroskaTab *TMatroska::NewEmptyTab() {
  TMatroskaOptions &options = MatroskaOptions();
  const bool firstEdition = options.autoFirstEdition;
  options.autoFirstEdition = false;
  TMatroskaTab *tab = NewTab();
  options.autoFirstEdition = firstEdition;
  return tab;
}

void TMatroska::SyncTabOrder() {
  if (!m_pages)
    return;
  std::vector<std::unique_ptr<TMatroskaTab>> ordered;
  ordered.reserve(MatroskaTabs.size());
  for (int page = 0; page < m_pages->count(); ++page) {
    for (auto &tab : MatroskaTabs) {
      if (tab && tab->TabSheet == m_pages->widget(page)) {
        ordered.push_back(std::move(tab));
        break;
      }
    }
  }
  for (auto &tab : MatroskaTabs) {
    if (tab)
      ordered.push_back(std::move(tab));
  }
  MatroskaTabs = std::move(ordered);
}

void TMatroska::MoveMatroskaTab(int, int) {
  // The page has moved already; the list follows the pages (whatever the indexes passed say,
  // so that a repeated call changes nothing).
  SyncTabOrder();
  if (m_pages)
    CurrentMatroskaTab = m_pages->currentIndex();
}

void TMatroska::ActivateEditor() {
  if (ActiveEditorOf(m_window) == aeMatroska)
    return;
  SetActiveEditor(m_window, aeMatroska);
}

void TMatroska::StoreTabFocus(int pageIndex) {
  TMatroskaTab *tab = GetMatroskaTab(pageIndex);
  if (!tab)
    return;
  tab->NamesFocus = ListFocusRow(TPanelListKind::ChapterNames);
  tab->TracksFocus = ListFocusRow(TPanelListKind::ChapterTracks);
  tab->ProcessFocus = ListFocusRow(TPanelListKind::Processes);
}

int TMatroska::ListFocusRow(TPanelListKind kind) const {
  const TNodeTreeView *list = m_lists[int(kind)];
  if (!list || !list->model())
    return -1;
  return ListModel(kind)->AbsoluteIndex(list->currentIndex());
}

void TMatroska::TabChange(QWidget *sheet) {
  if (m_state.Run.Busy)
    return;
  CurrentMatroskaTab = sheet && m_pages ? m_pages->currentIndex() : -1;
  m_shownSheet = qobject_cast<TTabSheet *>(sheet);
  TMatroskaTab *tab = CurrentTab();
  if (tab && tab->Tree) {
    TreeFocusChanged(tab, tab->Tree->currentIndex());
    if (tab->FocusedChapter)
      tab->RestoreListFocus();
    return;
  }
  ClearPanels();
}

void TMatroska::ClearTreeAndSet(TMatroskaTab &tab) {
  ClearPanels();
  ForgetClipboardOf(&tab);
  tab.FocusedEdition = nullptr;
  tab.FocusedChapter = nullptr;
  tab.Chapters->Clear();
  if (tab.Model)
    tab.Model->Rebuild();
}

void TMatroska::ForgetClipboardOf(TMatroskaTab *tab) {
  if (ElementClipboard.Tab == tab)
    ElementClipboard = {};
  if (tab && ChapterClipboard().Source.load() == tab->Chapters.get())
    ChapterClipboard().Clear();
}

void TMatroska::DuplicateTab() {
  TMatroskaTab *old = CurrentTab();
  if (!old || !m_pages)
    return;
  const std::vector<ChapterPath> expanded = old->ExpandedPaths();
  TMatroskaTab *copy = NewEmptyTab();
  if (!copy)
    return;
  // The copy keeps the UIDs: it is the same chapters of the same file, and the tags that target
  // them must still find them when either tab is saved there.
  old->Chapters->CopyTo(*copy->Chapters);
  copy->Model->Rebuild();
  copy->ExpandPaths(expanded);
  if (old->HasFile) {
    copy->SetImageIndex(0);
    copy->HasFile = true;
  }
  copy->SetFileText(old->FilePath());
  copy->SetCaption(old->Caption());
  // The copy differs from the file (or from nothing) exactly as the original does.
  copy->Changes = old->Changes;
  copy->FocusPath({0});
  if (copy->Tree && copy->Tree->isVisible())
    copy->Tree->setFocus();
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::TabSuccessfullyDuplicated), false);
}

void TMatroska::ClearTab() {
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return;
  ClearTreeAndSet(*tab);
  tab->SetFileText(QString());
  if (!m_state.Options.UserTabNaming)
    tab->ShowPlaceholderCaption();
  tab->SetImageIndex(12);
  tab->HasFile = false;
  tab->MarkNew();
}

void TMatroska::CloseTab(int index, int) {
  TMatroskaTab *tab = GetMatroskaTab(index);
  if (!tab || !m_pages)
    return;
  ClearPanels();
  {
    // The tab leaves the list before it is freed, so that the list is whole while its page
    // goes; the page changes this makes are the editor's own.
    TFlagScope building(TabBuilding);
    TFlagScope busy(m_state.Run.Busy);
    if (m_shownSheet == tab->TabSheet)
      m_shownSheet = nullptr;
    std::unique_ptr<TMatroskaTab> closing = std::move(MatroskaTabs[size_t(index)]);
    MatroskaTabs.erase(MatroskaTabs.begin() + index);
    closing.reset();
  }
  if (MatroskaTabs.empty()) {
    CurrentMatroskaTab = -1;
    MatroskaTabCounter = -1;
    if (m_state.Run.OpenFeatureSheet >= 2 && m_state.Run.OpenFeatureSheet <= 4) {
      TPageControl *settings = m_page.PgC_ChapSettings;
      QWidget *sheet = m_page.TaS_ChapSet_Matroska;
      for (int i = 0; i < settings->count(); ++i) settings->setTabVisible(i, settings->widget(i) == sheet);
      settings->setCurrentWidget(sheet);
      m_state.Run.OpenFeatureSheet = 0;
    }
    ClearPanels();
    m_multiChaps.RaB_MultiChaps_NewTab->setChecked(true);
    m_multiChaps.RaB_MultiChaps_Append->setEnabled(false);
    return;
  }
  CurrentMatroskaTab = m_pages->currentIndex();
  TabChange(m_pages->currentWidget());
}

void TMatroska::CloseTabs(bool rightOnly, bool all) {
  const int current = CurrentMatroskaTab;
  std::vector<TMatroskaTab *> closing;
  for (int i = TabCount() - 1; i >= 0; --i) {
    if (all || (rightOnly && i > current) || (!rightOnly && i < current))
      closing.push_back(GetMatroskaTab(i));
  }
  for (TMatroskaTab *tab : closing) CloseTab(IndexOfTab(tab), TabCount());
}

void TMatroska::RefreshPanels(TMatroskaTab *tab) {
  if (tab && tab->Tree)
    TreeFocusChanged(tab, tab->Tree->currentIndex());
}

// ---------------------------------------------------------------------------------------------
// Focus handling

void TMatroska::SetSettingsCaption(const QString &pattern) {
  SetCatalogueText(m_page.TaS_ChapSet_Matroska, TTextProperty::Caption, pattern);
}

void TMatroska::ClearPanels() {
  for (int i = 0; i < 4; ++i) {
    if (m_listModels[i])
      m_listModels[i]->ShowNothing();
  }
  SetSettingsCaption(QString());
  m_ui.Pan_ChapSet_Matroska_Edition->hide();
  m_ui.PgC_ChapSet_Matroska_Chapter->hide();
  // With nothing to show the sheet leaves the strip (unless a chapter tool's sheet stands in
  // its place); the first element shown brings it back.
  if (m_state.Run.OpenFeatureSheet == 0)
    m_page.PgC_ChapSettings->setTabVisible(m_page.PgC_ChapSettings->indexOf(m_page.TaS_ChapSet_Matroska),
                                           false);
}

void TMatroska::TreeFocusChanged(TMatroskaTab *tab, const QModelIndex &node) {
  if (TabBuilding || !tab || !tab->Model)
    return;
  tab->FocusedEdition = nullptr;
  tab->FocusedChapter = nullptr;
  const ChapterPath path = tab->Model->PathOf(node);
  if (path.size() == 1)
    tab->FocusedEdition = tab->Chapters->GetEdition(path[0]);
  else if (path.size() > 1)
    tab->FocusedChapter = tab->Chapters->AtomOfPath(path);
  // Only the current tab's element is shown, and only while the editor's pages are.
  if (tab != CurrentTab() || !EditorPagesVisible())
    return;
  if (!tab->FocusedEdition && !tab->FocusedChapter) {
    ClearPanels();
    return;
  }
  ShowFocusedElement(*tab);
}

void TMatroska::ShowFocusedElement(TMatroskaTab &tab) {
  const TFlagScope filling(PanelFilling);  // the fields' change handlers store nothing now
  QWidget *editionPanel = m_ui.Pan_ChapSet_Matroska_Edition;
  QWidget *chapterPanel = m_ui.PgC_ChapSet_Matroska_Chapter;
  if (tab.FocusedChapter) {
    editionPanel->hide();
    chapterPanel->show();
    m_listModels[int(TPanelListKind::EditionDisplays)]->ShowNothing();
    ShowListEntries(TPanelListKind::ChapterNames, nullptr, tab.FocusedChapter);
    ShowListEntries(TPanelListKind::ChapterTracks, nullptr, tab.FocusedChapter);
    ShowListEntries(TPanelListKind::Processes, nullptr, tab.FocusedChapter);
    FillChapterFields(tab);
    if (MatroskaHooks().fillChapterPanel)
      MatroskaHooks().fillChapterPanel(tab);
    SetSettingsCaption(QStringLiteral("{Chapter} ") + tab.FocusedChapter->NumberText);
  } else {
    chapterPanel->hide();
    editionPanel->show();
    for (TPanelListKind kind :
         {TPanelListKind::ChapterNames, TPanelListKind::ChapterTracks, TPanelListKind::Processes})
      m_listModels[int(kind)]->ShowNothing();
    ShowListEntries(TPanelListKind::EditionDisplays, tab.FocusedEdition, nullptr);
    FillEditionFields(tab);
    if (MatroskaHooks().fillEditionPanel)
      MatroskaHooks().fillEditionPanel(tab);
    SetSettingsCaption(QStringLiteral("{EditionEntry} ") + tab.FocusedEdition->NumberText);
  }
  if (m_state.Run.OpenFeatureSheet == 0)
    m_page.PgC_ChapSettings->setTabVisible(m_page.PgC_ChapSettings->indexOf(m_page.TaS_ChapSet_Matroska),
                                           true);
  AutoFocusControl(ElementField(m_ui, tab), tab.Tree);
}

// ---------------------------------------------------------------------------------------------
// Drag and drop in a tab tree

bool TMatroska::TreeDragOver(TMatroskaTab *tab, QObject *source, const QModelIndex &target) {
  if (!tab || !tab->Tree || source != tab->Tree || DraggedNode.View != tab->Tree ||
      !DraggedNode.Node.isValid())
    return false;
  return TabTreeDropAllowed(true, tab->Model->PathOf(DraggedNode.Node), tab->Model->PathOf(target));
}

void TMatroska::TreeDragDrop(TMatroskaTab *tab, const ChapterPath &target, TDropMode mode) {
  if (!tab || !tab->Model)
    return;
  ChapterPath source;
  if (DraggedNode.View == tab->Tree && DraggedNode.Node.isValid())
    source = tab->Model->PathOf(DraggedNode.Node);
  else
    source = tab->FocusedPath();
  DraggedNode = {};
  if (source.empty() || source == target)
    return;
  if (!TabTreeDropAllowed(true, source, target))
    return;
  const std::optional<TTreePlace> place = TabTreeDropPlace(*tab->Chapters, source, target, mode);
  if (!place)
    return;
  const bool parentWasEmpty =
      !place->parent.empty() && tab->Model->rowCount(tab->Model->IndexOfPath(place->parent)) == 0;
  const ChapterPath setTarget = SetTargetOfMove(source, *place);
  const ChapterPath moved = PathAfterMove(source, *place);
  TMkChapters *set = tab->Chapters.get();
  if (!tab->Model->MoveNode(source, place->parent, place->row, [&] { set->MoveItemTo(source, setTarget); }))
    return;
  if (parentWasEmpty)
    tab->ExpandPath(ChapterPath(moved.begin(), moved.end() - 1));
  tab->Model->RefreshCells();
  if (tab == CurrentTab()) {
    const QString kind = moved.size() > 1 ? QStringLiteral("{Chapter} ") : QStringLiteral("{EditionEntry} ");
    SetSettingsCaption(kind + ChapterPathNumberText(moved));
  }
}

// ---------------------------------------------------------------------------------------------
// Columns of the tab trees

int TMatroska::MainColumn() const {
  const TMatroskaOptions &o = MatroskaOptions();
  return !o.ColShow[mcXMLIndex] || o.ColMainNameFix ? mcName : mcXMLIndex;
}

int TMatroska::FitNameColumn() {
  TMatroskaOptions &o = MatroskaOptions();
  int sum = 0;
  for (int column = 0; column < MatroskaColumnCount; ++column) {
    if (column != mcName && o.ColumnShown(column))
      sum += o.ColWidth[column];
  }
  const int width = (m_pages ? m_pages->width() : 0) - (sum + 32);
  if (width < o.ColWidthNameUserSet)
    return o.ColWidthNameUserSet;
  o.ColWidth[mcName] = width;
  return width;
}

void TMatroska::ApplyColumns(TMatroskaTab *tab) {
  if (!tab || !tab->Tree)
    return;
  TMatroskaOptions &o = MatroskaOptions();
  validatePositions(o);
  TFlagScope fitting(ColumnFitting);
  QHeaderView *header = tab->Tree->header();
  for (int column = 0; column < MatroskaColumnCount; ++column) {
    header->setSectionHidden(column, !o.ColumnShown(column));
    if (column != mcName)
      header->resizeSection(column, o.ColWidth[column]);
  }
  header->resizeSection(mcName, FitNameColumn());
  for (int position = 0; position < MatroskaColumnCount; ++position) {
    const int column = int(std::find(o.ColPos.begin(), o.ColPos.end(), position) - o.ColPos.begin());
    if (column < MatroskaColumnCount && header->visualIndex(column) != position)
      header->moveSection(header->visualIndex(column), position);
  }
  tab->Tree->setTreePosition(MainColumn());
  WidenIndexColumn(tab->Tree);
}

void TMatroska::WidenIndexColumn(QTreeView *tree) {
  // As the main column the XML-Index column also holds the indentation of the nodes, and the
  // dotted place of a nested chapter ("1.2.3") does not fit the usual width beside it. The
  // column widens to what its shown nodes need; the stored width stays the one the user set.
  if (!tree || MainColumn() != mcXMLIndex || tree->header()->isSectionHidden(mcXMLIndex))
    return;
  // The tree's own measure (indentation, picture and text of the shown nodes), public on the base.
  const int needed = static_cast<const QAbstractItemView *>(tree)->sizeHintForColumn(mcXMLIndex);
  if (needed <= tree->header()->sectionSize(mcXMLIndex))
    return;
  TFlagScope fitting(ColumnFitting);
  tree->header()->resizeSection(mcXMLIndex, needed);
}

void TMatroska::ResizeNameColumns() {
  TFlagScope fitting(ColumnFitting);
  const int width = FitNameColumn();
  for (const auto &tab : MatroskaTabs) {
    if (tab->Tree)
      tab->Tree->header()->resizeSection(mcName, width);
  }
}

void TMatroska::TreeColumnResize(TMatroskaTab *tab, int column) {
  if (ColumnFitting || !tab || !tab->Tree || column < 0 || column >= MatroskaColumnCount)
    return;
  TMatroskaOptions &o = MatroskaOptions();
  const int width = tab->Tree->header()->sectionSize(column);
  o.ColWidth[column] = width;
  if (column == mcName)
    o.ColWidthNameUserSet = width;
  if (!o.ColResizeAll)
    return;
  TFlagScope fitting(ColumnFitting);
  for (const auto &other : MatroskaTabs) {
    if (other.get() != tab && other->Tree)
      other->Tree->header()->resizeSection(column, width);
  }
}

void TMatroska::TreeHeaderDragged(TMatroskaTab *tab) {
  if (ColumnFitting || !tab || !tab->Tree)
    return;
  QHeaderView *header = tab->Tree->header();
  if (header->visualIndex(mcXMLIndex) != 0) {
    // The XML-Index column keeps the first place.
    TFlagScope fitting(ColumnFitting);
    header->moveSection(header->visualIndex(mcXMLIndex), 0);
  }
  TMatroskaOptions &o = MatroskaOptions();
  for (int column = 0; column < MatroskaColumnCount; ++column) o.ColPos[column] = header->visualIndex(column);
  for (const auto &other : MatroskaTabs) {
    if (other.get() != tab)
      ApplyColumns(other.get());
  }
}

void TMatroska::ShowColumnClick(int column) {
  if (column < 0 || column >= MatroskaColumnCount || column == mcName)
    return;
  TMatroskaOptions &o = MatroskaOptions();
  const bool shown = o.ColumnShown(column);
  o.ColShow[column] = !shown;
  for (const auto &tab : MatroskaTabs) ApplyColumns(tab.get());
}

void TMatroska::ToggleColMainNameFix() {
  TMatroskaOptions &o = MatroskaOptions();
  o.ColMainNameFix = !o.ColMainNameFix;
  for (const auto &tab : MatroskaTabs) {
    if (tab->Tree) {
      tab->Tree->setTreePosition(MainColumn());
      WidenIndexColumn(tab->Tree);
    }
  }
}

void TMatroska::ResetColumns() {
  TMatroskaOptions &o = MatroskaOptions();
  for (int column = 0; column < MatroskaColumnCount; ++column) {
    o.ColShow[column] = true;
    o.ColPos[column] = column;
  }
  o.ColWidth = {100, 130, 130, 130, 100, 100, 100};
  o.ColWidthNameUserSet = 130;
  for (const auto &tab : MatroskaTabs) ApplyColumns(tab.get());
}

void TMatroska::ApplyUseComments() {
  const TMatroskaOptions &o = MatroskaOptions();
  const bool on = o.useComments;
  for (TLabeledEdit *comment :
       {m_ui.LaE_qN_XML_Edition_Comment.get(), m_ui.LaE_ChapSet_Matroska_ChapterTrackComment.get(),
        m_ui.LaE_ChapSet_Matroska_ChapterProcessCommandComment.get()})
    comment->setVisible(on);
  TPageControl *chapter = m_ui.PgC_ChapSet_Matroska_Chapter;
  chapter->setTabVisible(chapter->indexOf(m_ui.TaS_ChapSet_Matroska_ChapterComments), on);
  ApplyPanelListColumns();
  for (const auto &tab : MatroskaTabs) ApplyColumns(tab.get());
}

QString TMatroska::ChapterSetCaption(int tab) const {
  const TMatroskaTab *found = GetMatroskaTab(tab);
  return found ? found->Caption() : QString();
}

QString TMatroska::ChapterSetFile(int tab) const {
  const TMatroskaTab *found = GetMatroskaTab(tab);
  return found ? found->FilePath() : QString();
}

TMkChapters *TMatroska::ChapterSetAt(int tab) const {
  const TMatroskaTab *found = GetMatroskaTab(tab);
  return found ? found->Chapters.get() : nullptr;
}

bool TMatroska::OpenChapterSet(std::unique_ptr<TMkChapters> chapters, const QString &filePath,
                               const QString &caption) {
  TMatroskaTab *tab = chapters ? NewEmptyTab() : nullptr;
  if (!tab)
    return false;
  tab->AssignChapters(filePath, std::move(chapters), caption);
  return true;
}

bool TMatroska::ChangeChapterSet(int tab, const std::function<void(TMkChapters &)> &change) {
  TMatroskaTab *found = GetMatroskaTab(tab);
  if (!found)
    return false;
  change(*found->Chapters);
  found->FillTree(false);
  return true;
}

// ---- Captions

void TMatroska::RecaptionStates() {
  // One combo serves the codec IDs (Tag 0) and the process times (Tag 1) of a process.
  QComboBox *combo = m_ui.CBE_ChapSet_Matroska_ChapterProcessCodecID_Time;
  if (combo->count() == 0)
    return;
  const int tag = combo->property("Tag").toInt();
  if (tag == 0)
    SetFilledItems(combo, {Cmp::N0NativeMatroskaProcessing, Cmp::N1DvdCommandSet});
  else if (tag == 1)
    SetFilledItems(combo,
                   {Cmp::N0DuringWholeChapter, Cmp::N1BeforeStartingPlayback, Cmp::N2AfterPlaybackChapter});
}

}  // namespace quillon
