/*
 * Adapts a tree view to a flat, single-selection list whose events are decided by callbacks. A
 * drag starts from the current row, is accepted when it comes from this same view with the model's
 * MIME type, and ends in the dropped callback with a target row and a position; the model is not
 * changed here. Wheel and key events are offered to their callbacks first and go to the base class
 * when these are unset or decline.
 */
#include "editors/lists/ChapterListView.h"

#include "editors/lists/ChapterListModel.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QWheelEvent>

namespace quillon {

TChapterListView::TChapterListView(QWidget *parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAllColumnsShowFocus(true);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDragDropOverwriteMode(false);
  setDefaultDropAction(Qt::MoveAction);
  // Column widths are set by the program and the user only.
  header()->setStretchLastSection(false);
  header()->setSectionsClickable(false);
}

TListDropMode TChapterListView::ModeOf(DropIndicatorPosition position) {
  switch (position) {
    case AboveItem:
      return TListDropMode::Above;
    case BelowItem:
      return TListDropMode::Below;
    case OnItem:
      return TListDropMode::On;
    // Covers OnViewport, a drop that hits no row.
    default:
      return TListDropMode::Nowhere;
  }
}

// Replaces the base version, which would remove the dragged rows from the model after a move.
void TChapterListView::startDrag(Qt::DropActions) {
  const QModelIndex row = currentIndex();
  if (!row.isValid() || !model())
    return;
  auto *drag = new QDrag(this);
  drag->setMimeData(model()->mimeData({row}));
  // The editor has moved the chapter by the time exec returns; the view removes nothing.
  drag->exec(Qt::MoveAction, Qt::MoveAction);
}

// Chapters move within their own list only: the other tabs' lists are never visible beside it.
bool TChapterListView::acceptsDrag(const QDropEvent *event) const {
  return event->source() == this && event->mimeData()->hasFormat(TChapterListModel::ChapterMimeType());
}

void TChapterListView::dragEnterEvent(QDragEnterEvent *event) {
  if (!acceptsDrag(event)) {
    event->ignore();
    return;
  }
  // The base class prepares its drag state first; the acceptance after it overrides the base's own
  // verdict, as in dragMoveEvent.
  QTreeView::dragEnterEvent(event);
  event->acceptProposedAction();
}

void TChapterListView::dragMoveEvent(QDragMoveEvent *event) {
  // Runs even for a foreign drag, since the base keeps the drop indicator and auto-scrolling up to
  // date.
  QTreeView::dragMoveEvent(event);
  if (acceptsDrag(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TChapterListView::dropEvent(QDropEvent *event) {
  // Read before the drag state is reset below, while the indicator still describes this drop.
  const DropIndicatorPosition position = dropIndicatorPosition();
  const QModelIndex target = position == OnViewport ? QModelIndex() : indexAt(event->position().toPoint());
  // The base dropEvent is not called, so its tidying up is done here, for refused drops as well.
  stopAutoScroll();
  setState(NoState);
  viewport()->update();
  if (!acceptsDrag(event)) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  if (dropped)
    dropped(target.isValid() ? target.row() : -1,
            target.isValid() ? ModeOf(position) : TListDropMode::Nowhere);
}

void TChapterListView::wheelEvent(QWheelEvent *event) {
  if (!wheelStep) {
    QTreeView::wheelEvent(event);
    return;
  }
  // Fine-grained wheels send parts of a step, so the rest is carried over: three events of 50 add
  // up to 150, which gives one step and leaves 30.
  m_wheelRest += event->angleDelta().y();
  bool handled = false;
  while (m_wheelRest >= 120 || m_wheelRest <= -120) {
    const bool away = m_wheelRest > 0;
    m_wheelRest += away ? -120 : 120;
    // The call stands left of the || so that a step is still delivered after an earlier one was
    // handled.
    handled = wheelStep(away) || handled;
  }
  if (handled)
    event->accept();
  else
    QTreeView::wheelEvent(event);
}

void TChapterListView::keyPressEvent(QKeyEvent *event) {
  if (keyDown && keyDown(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  QTreeView::keyPressEvent(event);
}

void TChapterListView::resizeEvent(QResizeEvent *event) {
  QTreeView::resizeEvent(event);
  if (resized)
    resized();
}

}  // namespace quillon
