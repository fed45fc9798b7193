/*
 * Lists the open tabs of an editor in a panel of the auxiliary window and turns keys, mouse
 * releases and drags there into page switches, moves, closes and comparisons. ShowTabManagement
 * stores a snapshot in m_tabs and fills m_rowTexts and m_marks, two parallel lists whose index is
 * both the row and the page index, so moves and removals must change lists and pages together. The
 * list widget hands its input to the manager, which works on the page control and informs
 * TTabRowsModel; the view reads back through data(). While m_filling is set, data() returns
 * nothing and focus changes leave the page control alone.
 */
#include "shell/tabs/TabManagement.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/MouseChoiceKeys.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/tabs/TabChanges.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QAction>
#include <QDialog>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace quillon {

namespace {

// The small images of the window the manager works for.
QIcon smallImage(const TTabManagement &manager, int index) {
  TImageList *images = ImageListOf(MainWindowOf(&manager), kImL16);
  return images && index >= 0 ? images->icon(index) : QIcon();
}

// Sets a flag for the length of a block and puts back the former value, not false, so that a scope
// inside another one does not end the outer one early.
class TFillingScope {
public:
  explicit TFillingScope(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  ~TFillingScope() { m_flag = m_old; }

private:
  bool &m_flag;
  bool m_old;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rows

TTabRowsModel::TTabRowsModel(TTabManagement &manager) : QAbstractListModel(&manager), m_manager(manager) {}

int TTabRowsModel::rowCount(const QModelIndex &parent) const {
  // The list is flat: a valid parent is a row, and without the 0 the tree view would find the
  // whole list again beneath it.
  return parent.isValid() ? 0 : m_manager.RowCount();
}

QVariant TTabRowsModel::data(const QModelIndex &index, int role) const {
  // During a fill or a bulk change the rows and the pages may be out of step, so the view gets
  // empty values until m_filling is cleared.
  if (!index.isValid() || index.row() >= m_manager.RowCount() || m_manager.m_filling)
    return {};
  if (role == Qt::DisplayRole)
    return m_manager.RowText(index.row());
  if (role == Qt::DecorationRole) {
    const int image = m_manager.RowImage(index.row());
    return image < 0 ? QVariant() : QVariant(smallImage(m_manager, image));
  }
  return {};
}

QVariant TTabRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return m_manager.m_tabs.Legend;
  return {};
}

Qt::ItemFlags TTabRowsModel::flags(const QModelIndex &index) const {
  // The invalid index stands for the space beneath the rows, where a drop means BelowAll.
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
         Qt::ItemNeverHasChildren;
}

void TTabRowsModel::Reset(const std::function<void()> &change) {
  beginResetModel();
  change();
  endResetModel();
}

void TTabRowsModel::MoveRow(int from, int to) {
  if (from == to)
    return;
  // Qt wants the row before which the moved one is inserted, counted before the move, while
  // QList::move takes the final index. Moving row 1 to 3 therefore passes 4, and moving row 3 to 1
  // passes 1.
  beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
  m_manager.m_rowTexts.move(from, to);
  m_manager.m_marks.move(from, to);
  endMoveRows();
}

void TTabRowsModel::RemoveRow(int row) {
  // The begin and end calls must enclose the change of both lists; they let the view and
  // persistent indexes follow the rows that shift up.
  beginRemoveRows({}, row, row);
  m_manager.m_rowTexts.removeAt(row);
  m_manager.m_marks.removeAt(row);
  endRemoveRows();
}

void TTabRowsModel::Repaint() {
  // Without rows there is no valid first or last index to report.
  if (m_manager.RowCount() > 0)
    emit dataChanged(index(0), index(m_manager.RowCount() - 1));
}

// ---------------------------------------------------------------------------------------------
// The list

TTabManagementList::TTabManagementList(TTabManagement &manager, QWidget *parent)
    : QTreeView(parent), m_manager(manager) {
  setObjectName(QStringLiteral("VST_TabManagement"));
  SetUpRowDraggingList(*this);
  // The header tells what the parts of the rows ("2/5 | en") stand for.
  setHeaderHidden(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // C compares the tabs: a word typed after a mouse choice of a tab runs none of the keys.
  GuardTypingAfterMouseChoice(this);
}

std::pair<int, TTabDrop> TTabManagementList::DropTarget(const QPoint &position) const {
  const QModelIndex index = indexAt(position);
  if (!index.isValid())
    return {-1, TTabDrop::BelowAll};
  const QRect rect = visualRect(index);
  // The edge strips that mean Above and Below are about a fifth of the row, kept within 2 to 12
  // pixels. A row 22 pixels high gets a margin of 4: offsets 0 to 3 are Above, 18 to 21 Below, and
  // the rest On.
  const int margin = std::clamp(qRound(rect.height() / 5.5), 2, 12);
  if (position.y() - rect.top() < margin)
    return {index.row(), TTabDrop::Above};
  if (rect.bottom() - position.y() < margin)
    return {index.row(), TTabDrop::Below};
  return {index.row(), TTabDrop::On};
}

void TTabManagementList::keyPressEvent(QKeyEvent *event) {
  // The manager's hotkeys come first; a key it does not take keeps its usual meaning in the tree,
  // such as moving the focus.
  if (m_manager.HandleKey(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  QTreeView::keyPressEvent(event);
}

void TTabManagementList::mouseReleaseEvent(QMouseEvent *event) {
  const Qt::MouseButton button = event->button();
  const QPoint global = event->globalPosition().toPoint();
  // The tree finishes its own handling first, so the manager acts on the settled selection; its
  // part may open the menu or close the window.
  QTreeView::mouseReleaseEvent(event);
  m_manager.ListMouseUp(button, global);
}

void TTabManagementList::dragEnterEvent(QDragEnterEvent *event) {
  // Rows come only from the list itself.
  if (event->source() != this) {
    event->ignore();
    return;
  }
  QTreeView::dragEnterEvent(event);
  event->accept();
}

void TTabManagementList::dragMoveEvent(QDragMoveEvent *event) {
  if (event->source() != this) {
    event->ignore();
    return;
  }
  QTreeView::dragMoveEvent(event);  // places the drop mark
  const auto [row, drop] = DropTarget(event->position().toPoint());
  // The manager's verdict replaces whatever the base class decided about the event, since it alone
  // knows which drops would move something.
  if (m_manager.DragOver(row, drop)) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void TTabManagementList::dropEvent(QDropEvent *event) {
  // The base class handler is not called, so the scrolling, the drag state and the drop mark it
  // would clear are reset here, also for a drop that is refused below.
  stopAutoScroll();
  setState(QAbstractItemView::NoState);
  viewport()->update();
  if (event->source() != this) {
    event->ignore();
    return;
  }
  const auto [row, drop] = DropTarget(event->position().toPoint());
  // The target is checked again at the drop itself, because DragDrop does not repeat each test of
  // DragOver.
  if (m_manager.DragOver(row, drop))
    m_manager.DragDrop(row, drop);
  // The manager has moved the rows itself; the view must not remove anything after the drag.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

// ---------------------------------------------------------------------------------------------
// The manager

namespace {

// One pointer serves the whole program, as the panel exists once. It turns null by itself when the
// manager is deleted along with its owner window.
QPointer<TTabManagement> &managerOfWindow() {
  static QPointer<TTabManagement> manager;
  return manager;
}

}  // namespace

TTabManagement *TTabManagement::Existing() {
  QPointer<TTabManagement> &manager = managerOfWindow();
  // A manager counts only while the auxiliary window it was built for is still the current one and
  // its list is alive; the list can be destroyed with that window before the manager is.
  return Frm_DFF && manager && manager->m_window == Frm_DFF && manager->m_list ? manager.data() : nullptr;
}

TTabManagement *TTabManagement::Instance(TFrm_uvo &window) {
  if (TTabManagement *manager = Existing(); manager && manager->parent() == &window)
    return manager;
  if (!Frm_DFF)
    return nullptr;
  // The auxiliary window has one panel for it: the manager another window made there goes.
  delete managerOfWindow().data();
  managerOfWindow() = new TTabManagement(&window, Frm_DFF, Frm_DFF->Panel(TAuxPanel::TabManagement));
  return managerOfWindow();
}

TTabManagement::TTabManagement(QWidget *owner, QDialog *window, QWidget *panel)
    : QObject(owner), m_window(window) {
  // The panel is set up on first use.
  panel->setEnabled(true);
  auto *panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(4, 4, 4, 4);
  m_list = new TTabManagementList(*this, panel);
  panelLayout->addWidget(m_list);
  m_model = new TTabRowsModel(*this);
  m_list->setModel(m_model);
  // The selection model exists only after setModel, so the connection has to follow it. The
  // m_filling test keeps focus changes caused by filling or deleting from switching pages.
  connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &current) {
            // The focused row's tab is shown in the editor.
            if (!m_filling && current.isValid() && m_tabs.Pages)
              m_tabs.Pages->setCurrentIndex(current.row());
          });

  // The menu belongs to the list and is deleted with it, whereas the model belongs to the manager.
  m_menu = new QMenu(m_list);
  m_menu->setObjectName(QStringLiteral("PoM_TabManagement"));
  m_deleteItem = m_menu->addAction(QString());
  m_deleteItem->setObjectName(QStringLiteral("Mit_TabManagement_Delete"));
  m_deleteItem->setIcon(smallImage(*this, 19));
  connect(m_deleteItem, &QAction::triggered, this, [this] { DeleteManagedTabs(); });
  m_compareItem = m_menu->addAction(QString());
  m_compareItem->setObjectName(QStringLiteral("Mit_TabManagement_Compare"));
  m_compareItem->setIcon(smallImage(*this, 63));
  connect(m_compareItem, &QAction::triggered, this, [this] { CompareManagedTabs(); });
  RecaptionTabManagementMenu();
}

TTabManagement::~TTabManagement() {
  // The list lives in the auxiliary window's panel and calls back into the manager.
  if (QWidget *panel = m_list ? m_list->parentWidget() : nullptr) {
    delete panel->layout();
    panel->setEnabled(false);
  }
  delete m_list.data();
}

void TTabManagement::RecaptionTabManagementMenu() {
  m_deleteItem->setText(GetCmpText(Cmp::DeleteTabs));
  m_compareItem->setText(GetCmpText(Cmp::CompareTabs));
}

void TTabManagement::ShowTabManagement() {
  // A new snapshot starts without marks, so the images of an earlier comparison must not show.
  m_compared = false;
  const TFrm_uvo *owner = MainWindowOf(this);
  m_tabs = ManagedTabsOf(owner, ActiveEditorOf(owner));
  if (!m_tabs.Pages || m_tabs.Pages->count() < 2)
    return;
  RecaptionTabManagementMenu();
  // The command is offered only when the editor supplies a comparison function.
  m_compareItem->setVisible(bool(m_tabs.Compare));
  auto *window = qobject_cast<TFrm_DFF *>(m_window.data());
  if (!window)
    return;
  window->SelectPanel(TAuxPanel::TabManagement, 119,
                      GetCmpText(Cmp::TabManagement) + QStringLiteral(": ") + m_tabs.Title);
  // The rows are filled before the window opens. If it is open already, the fill alone refreshes
  // it.
  FillList();
  if (!window->isVisible())
    window->ShowModal();
}

void TTabManagement::FillList() {
  // The scope lasts until the function ends and so covers FocusRow too: selecting the row of the
  // current page must not switch pages.
  TFillingScope filling(m_filling);
  m_model->Reset([this] {
    m_rowTexts.clear();
    m_marks.clear();
    for (int page = 0; page < m_tabs.Pages->count(); ++page) {
      m_rowTexts << (m_tabs.RowText ? m_tabs.RowText(page) : m_tabs.Pages->tabText(page));
      // Each row gets an empty mark, which keeps both lists equally long.
      m_marks << QString();
    }
  });
  FocusRow(m_tabs.Pages->currentIndex());
}

void TTabManagement::FocusRow(int row) {
  if (row < 0 || row >= RowCount())
    return;
  const QModelIndex index = m_model->index(row);
  // Reduces the selection to this one row as well as focusing it.
  m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  m_list->scrollTo(index);
  // Switches the page directly too, because currentChanged is not emitted when the row is already
  // the current one, as can happen after rows above it or at its place were deleted.
  if (!m_filling && m_tabs.Pages)
    m_tabs.Pages->setCurrentIndex(row);
}

QString TTabManagement::RowText(int row) const {
  return m_marks.value(row) + m_rowTexts.value(row);
}

int TTabManagement::RowImage(int row) const {
  if (!m_compared || row < 0 || row >= RowCount())
    return -1;
  return SimilarityImage(TabRowSimilarity(m_marks.at(row)));
}

int TTabManagement::FocusedRow() const {
  const QModelIndex current = m_list->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

QList<int> TTabManagement::SelectedRows() const {
  QList<int> rows;
  for (const QModelIndex &index : m_list->selectionModel()->selectedRows()) rows << index.row();
  // The selection model gives no useful order. Deleting from the bottom and moving a group in its
  // order both rely on ascending rows.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// ---- Marks

QString TTabManagement::ComparisonMark(int result, const QList<int> &bits) {
  // With bits {1, 2} a result of 1 gives "<1,0> "; with bits {1, 2, 4, 8} a result of 5 gives
  // "<1,0,1,0,> ". TabRowSimilarity reads the flags by position, so the two must change together.
  QString mark = QStringLiteral("<");
  for (int i = 0; i < bits.size(); ++i) {
    mark += (result & bits.at(i)) ? u'1' : u'0';
    // The two-piece mark of the list editors has no comma before its end.
    if (bits.size() != 2 || i + 1 < bits.size())
      mark += u',';
  }
  return mark + QStringLiteral("> ");
}

int TTabManagement::TabRowSimilarity(const QString &mark) {
  if (!mark.startsWith(u'<'))
    return 111;
  // The reference mark must be caught before the flags are counted, as it holds none.
  if (mark.startsWith(QStringLiteral("<>")))
    return 101;
  const int end = mark.indexOf(QStringLiteral("> "));
  if (end < 0)
    return 111;
  // "<a,b> " ends at position 5 (two flags); a Matroska mark holds four.
  const int flags = end + 1 == 5 ? 2 : 4;
  int set = 0;
  // Flag i stands at position 2i - 1, with a comma between flags. "<1,0,1,0,> " has ones at
  // positions 1 and 5, so 2 of 4 gives 50; "<1,0> " also gives 50.
  for (int i = 1; i <= flags; ++i)
    if (2 * i - 1 < mark.size() && mark.at(2 * i - 1) == u'1')
      ++set;
  return set * 100 / flags;
}

// The marks read by TabRowSimilarity yield 0, 25, 50, 75 or 100, hence images 5, 120, 122, 124 and
// 125; the reference row's 101 gives 63, and the 111 of an unmarked row gives none.
int TTabManagement::SimilarityImage(int similarity) {
  if (similarity == 0)
    return 5;
  if (similarity >= 1 && similarity <= 30)
    return 120;
  if (similarity >= 31 && similarity <= 45)
    return 121;
  if (similarity >= 46 && similarity <= 55)
    return 122;
  if (similarity >= 56 && similarity <= 70)
    return 123;
  if (similarity >= 71 && similarity <= 99)
    return 124;
  if (similarity == 100)
    return 125;
  if (similarity == 101)
    return 63;
  return -1;
}

// ---- Commands

void TTabManagement::CompareManagedTabs() {
  const QList<int> selected = SelectedRows();
  const int reference = FocusedRow();
  if (!m_tabs.Compare || selected.isEmpty() || reference < 0)
    return;
  // One selected row means that all others are compared with the focused one. With several, only
  // those are compared and the rest lose their marks: with rows 1 and 3 selected and 3 focused,
  // row 3 becomes the reference, row 1 gets a result and the others are cleared.
  const bool all = selected.size() == 1;
  for (int row = 0; row < RowCount(); ++row) {
    if (row == reference)
      m_marks[row] = QStringLiteral("<> ");
    else if (!all && !selected.contains(row))
      m_marks[row].clear();
    else
      m_marks[row] = ComparisonMark(m_tabs.Compare(reference, row), m_tabs.MarkBits);
  }
  // Set before the repaint, since RowImage returns no image until then.
  m_compared = true;
  m_model->Repaint();
}

void TTabManagement::CloseManagedTab(int page) {
  // A tab with unsaved changes goes only when the user agrees.
  if (m_tabs.Pages)
    CloseTabAsking(MainWindowOf(this), m_tabs.Code, page);
}

void TTabManagement::DeleteManagedTabs() {
  const QList<int> selected = SelectedRows();
  if (selected.isEmpty() || !m_tabs.Pages)
    return;
  int focus = 0;
  {
    TFillingScope filling(m_filling);
    // Goes from the bottom up so that the row numbers still to come stay valid: with rows 1 and 3
    // selected, closing 3 first leaves row 1 in place.
    for (auto row = selected.crbegin(); row != selected.crend(); ++row) {
      const int pagesBefore = m_tabs.Pages ? m_tabs.Pages->count() : 0;
      CloseManagedTab(*row);
      // A tab the editor kept open (or that is gone already) keeps its row.
      if (!m_tabs.Pages || m_tabs.Pages->count() >= pagesBefore)
        continue;
      m_model->RemoveRow(*row);
    }
    // After a single deletion the focus stays at the same position, or on the new last row:
    // deleting row 4 of five focuses row 3. After several it goes to the first row.
    if (selected.size() == 1)
      focus = std::min(selected.first(), RowCount() - 1);
  }
  // Must come after the scope has ended, because data() gave empty values until then.
  m_model->Repaint();
  if (RowCount() == 0) {
    if (m_window)
      m_window->close();
    return;
  }
  FocusRow(focus);
}

// ---- Moving

int TTabManagement::DropDestination(int source, int target, TTabDrop drop) const {
  int destination = target;
  if (drop == TTabDrop::Above && source < destination)
    --destination;
  else if (drop == TTabDrop::Below && destination < source)
    ++destination;
  return destination;
}

bool TTabManagement::DragOver(int targetRow, TTabDrop drop) const {
  const int rows = RowCount();
  const int source = FocusedRow();
  if (rows == 0 || source < 0)
    return false;
  if (drop != TTabDrop::BelowAll && targetRow == source)
    return false;
  const int target = drop == TTabDrop::BelowAll || targetRow < 0 ? rows - 1 : targetRow;
  const QList<int> selected = SelectedRows();
  // A group cannot be dropped relative to one of its own rows.
  if (selected.size() > 1 && selected.contains(target))
    return false;
  // Refuses drops that change nothing: row 2 dropped below row 1 would land at 2 again.
  return DropDestination(source, target, drop) != source;
}

void TTabManagement::DragDrop(int targetRow, TTabDrop drop) {
  if (RowCount() == 0)
    return;
  if (SelectedRows().size() > 1) {
    MoveManagedTabs(targetRow, drop);
    return;
  }
  const int source = FocusedRow();
  const int target = drop == TTabDrop::BelowAll || targetRow < 0 ? RowCount() - 1 : targetRow;
  if (source < 0 || target == source)
    return;
  const int destination = DropDestination(source, target, drop);
  if (destination == source)
    return;
  MoveManagedTab(source, destination);
  // The list's rows stay where they are: the target row now stands for whichever tab moved
  // into its place, and the editor shows that tab.
  FocusRow(target);
}

void TTabManagement::MoveManagedTab(int from, int to) {
  if (!m_tabs.Pages || from == to || from < 0 || to < 0 || from >= RowCount() || to >= RowCount())
    return;
  // The tab row reports the move to the editor, which keeps its list of tabs in page order.
  m_tabs.Pages->tabBar()->moveTab(from, to);
  // The lists change without row-move signals, so focus and selection keep their row numbers while
  // the texts pass beneath them; MoveRow, in contrast, makes them travel with the row.
  m_rowTexts.move(from, to);
  m_marks.move(from, to);
  m_model->Repaint();
}

void TTabManagement::MoveManagedTabs(int targetRow, TTabDrop drop) {
  const int rows = RowCount();
  const int focused = FocusedRow();
  const int target = drop == TTabDrop::BelowAll || targetRow < 0 ? rows - 1 : targetRow;
  const QList<int> selected = SelectedRows();
  if (!m_tabs.Pages || target < 0 || selected.contains(target))
    return;
  bool after = true;
  // A drop on a row puts the group on the far side, judged from the focused row: before the target
  // when dragged up, after it when dragged down.
  if (drop == TTabDrop::Above || (drop == TTabDrop::On && focused > target))
    after = false;
  QList<QPersistentModelIndex> moving;
  for (int row : selected) moving << QPersistentModelIndex(m_model->index(row));
  // Each row is placed directly after the target, so the last must go first to keep the order.
  // With A B C D E, moving A and B after D gives A C D B E and then C D A B E.
  if (after)
    std::reverse(moving.begin(), moving.end());
  // Persistent indexes follow the rows through MoveRow's signals; plain numbers would be wrong
  // after the first move.
  const QPersistentModelIndex targetNode(m_model->index(target));
  {
    TFillingScope filling(m_filling);
    for (const QPersistentModelIndex &node : moving) {
      const int source = node.row();
      const int at = targetNode.row();
      const int destination = after ? (at < source ? at + 1 : at) : (source < at ? at - 1 : at);
      if (source == destination)
        continue;
      // Both take the final index, and the page moves along with its row in each step, so the
      // numbers agree for the next one.
      m_tabs.Pages->tabBar()->moveTab(source, destination);
      m_model->MoveRow(source, destination);
    }
  }
  m_model->Repaint();
  RedrawTabRow();
}

void TTabManagement::RedrawTabRow() {
  if (m_tabs.Pages)
    m_tabs.Pages->tabBar()->update();
}

// ---- Keys and mouse

bool TTabManagement::HandleKey(int key, Qt::KeyboardModifiers shift) {
  // Without the hotkey table the key goes back to the tree.
  if (!HotKeys)
    return false;
  const QString command =
      HotKeys->FindHotkeyCommand(QStringLiteral("Tab Management"), QStringLiteral("VST - Tab Management"),
                                 QtKeyToVirtualKey(key), shift);
  if (command == QLatin1String("Delete Tab(s)")) {
    DeleteManagedTabs();
    return true;
  }
  if (command == QLatin1String("Compare Tabs")) {
    // For aeMTTags the key is still consumed, though nothing is compared, so the tree does not
    // also react to it.
    if (m_tabs.Code != aeMTTags)
      CompareManagedTabs();
    return true;
  }
  return false;
}

void TTabManagement::ListMouseUp(Qt::MouseButton button, const QPoint &globalPosition) {
  if (button == Qt::RightButton)
    m_menu->popup(globalPosition);
  else if (button == Qt::MiddleButton && m_window)
    m_window->close();
}

// ---------------------------------------------------------------------------------------------

void ShowTabManagement(TFrm_uvo &window) {
  if (TTabManagement *manager = TTabManagement::Instance(window))
    manager->ShowTabManagement();
}

// This and the next two use Existing, so they do nothing until a manager has been made; only
// ShowTabManagement creates one.
void DeleteManagedTabs() {
  if (TTabManagement *manager = TTabManagement::Existing())
    manager->DeleteManagedTabs();
}

void CompareManagedTabs() {
  if (TTabManagement *manager = TTabManagement::Existing())
    manager->CompareManagedTabs();
}

void RecaptionTabManagementMenu() {
  if (TTabManagement *manager = TTabManagement::Existing())
    manager->RecaptionTabManagementMenu();
}

namespace {

// The tab management as the kit and the pages of one window reach it, for the window's life.
class TTabManagementOpener final : public QObject, public TTabManagementHost {
public:
  explicit TTabManagementOpener(TFrm_uvo &window)
      : QObject(&window), m_window(window), m_served(window.SharedHosts(), this) {}
  // The qualification is needed: the member of the same name hides the free function.
  void ShowTabManagement() override { quillon::ShowTabManagement(m_window); }

private:
  TFrm_uvo &m_window;  // its parent
  TServedHost<TTabManagementHost> m_served;
};

}  // namespace

void InstallTabManagement(TFrm_uvo &window) {
  // The window is the QObject parent and deletes the opener, so no pointer is kept.
  new TTabManagementOpener(window);
}

}  // namespace quillon
