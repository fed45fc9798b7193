// The tab manager: the open tabs of the active editor (Matroska, OGG/OGM, multiAVCHD chapters
// or Matroska tags) listed in a panel of the auxiliary window, to switch to a tab, reorder tabs
// by dragging rows, close several tabs at once and compare tabs with a reference tab. The list
// is a snapshot taken when the manager opens; only the manager's own moves and deletions keep
// it in step afterwards.
#pragma once

#include "shell/tabs/ManagedTabs.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTreeView>

class QAction;
class QMenu;

namespace quillon {

class TFrm_uvo;
class TTabManagement;

// Where a dragged row is dropped: above, below or on a row, or below all rows.
enum class TTabDrop { Above, Below, On, BelowAll };

// The rows of the list: one per tab, in tab order, each with its comparison mark.
class TTabRowsModel : public QAbstractListModel {
  Q_OBJECT
public:
  explicit TTabRowsModel(TTabManagement &manager);
  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }
  // Tells the view about changes made to the manager's rows.
  void Reset(const std::function<void()> &change);
  void MoveRow(int from, int to);
  void RemoveRow(int row);
  void Repaint();

private:
  TTabManagement &m_manager;
};

// VST_TabManagement: passes its keys, mouse releases and drags to the manager.
class TTabManagementList : public QTreeView {
  Q_OBJECT
public:
  TTabManagementList(TTabManagement &manager, QWidget *parent);
  // The row and drop position under a point of the viewport.
  std::pair<int, TTabDrop> DropTarget(const QPoint &position) const;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  TTabManagement &m_manager;
};

class TTabManagement : public QObject {
  Q_OBJECT
public:
  // The manager of `window`, made on its first use there in the auxiliary window's
  // tab-management panel (nullptr without the auxiliary window). The panel is one: a manager
  // another window made there before goes.
  static TTabManagement *Instance(TFrm_uvo &window);
  // The manager when it was made already, of whichever window made it last.
  static TTabManagement *Existing();
  ~TTabManagement() override;

  // Opens the manager for the active editor; nothing when it has fewer than two tabs.
  void ShowTabManagement();
  void DeleteManagedTabs();
  void CompareManagedTabs();
  void RecaptionTabManagementMenu();
  // The list's key handler ("Tab Management" hotkeys); true when a command ran.
  bool HandleKey(int key, Qt::KeyboardModifiers shift);
  void ListMouseUp(Qt::MouseButton button, const QPoint &globalPosition);
  // Dragging rows: whether a drop at that row (-1 below all rows) is accepted, and the drop.
  bool DragOver(int targetRow, TTabDrop drop) const;
  void DragDrop(int targetRow, TTabDrop drop);
  // Gives tab `from` the page index `to` and moves its row text along.
  void MoveManagedTab(int from, int to);

  // ---- State, for the list and for tests
  const TManagedTabs &Tabs() const { return m_tabs; }
  int RowCount() const { return int(m_rowTexts.size()); }
  QString RowText(int row) const;  // mark and text, as the list shows it
  // The image of ImL_16 a row shows (-1: none); only after a comparison.
  int RowImage(int row) const;
  bool Filling() const { return m_filling; }
  bool Compared() const { return m_compared; }
  QDialog *Window() const { return m_window; }
  TTabManagementList *List() const { return m_list; }
  QMenu *PopupMenu() const { return m_menu; }
  int FocusedRow() const;
  QList<int> SelectedRows() const;

  // The mark for a comparison result: "<" and one "1," or "0," per difference bit (the last
  // piece of a two-bit mark without its comma), then "> "; the reference row's mark is "<> ".
  static QString ComparisonMark(int result, const QList<int> &bits);
  // A mark's similarity: 0 (equal) to 100 (every bit differs), 101 for the reference row,
  // 111 for no mark.
  static int TabRowSimilarity(const QString &mark);
  static int SimilarityImage(int similarity);

private:
  TTabManagement(QWidget *owner, QDialog *window, QWidget *panel);
  void FillList();
  void FocusRow(int row);
  void CloseManagedTab(int page);
  void MoveManagedTabs(int targetRow, TTabDrop drop);
  void RedrawTabRow();
  int DropDestination(int source, int target, TTabDrop drop) const;

  friend class TTabRowsModel;
  TManagedTabs m_tabs;
  QStringList m_rowTexts;
  QStringList m_marks;
  bool m_filling = false;
  bool m_compared = false;
  QPointer<QDialog> m_window;  // the auxiliary window, which owns the panel and the list
  QPointer<TTabManagementList> m_list;
  TTabRowsModel *m_model = nullptr;
  QMenu *m_menu = nullptr;
  QAction *m_deleteItem = nullptr;
  QAction *m_compareItem = nullptr;
};

// The routines the menus, the tab pop-up and chapter naming call; the manager shows the tabs of
// the active editor of `window`.
void ShowTabManagement(TFrm_uvo &window);
void DeleteManagedTabs();
void CompareManagedTabs();
void RecaptionTabManagementMenu();
// Serves the tab management host of the pages of `window` with this tab manager.
void InstallTabManagement(TFrm_uvo &window);

}  // namespace quillon
