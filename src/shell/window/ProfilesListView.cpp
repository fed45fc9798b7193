/*
 * Lets rows be dragged within one profiles list. A drag enters only if it began in this list; each
 * move and the drop itself then ask canDrop, and an accepted drop goes to drop().
 */
#include "shell/window/ProfilesListView.h"

#include "shell/window/Controls.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

namespace quillon {

TProfilesListView::TProfilesListView(QWidget *parent) : QTreeView(parent) {
  SetUpRowDraggingList(*this);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setExpandsOnDoubleClick(false);
}

void TProfilesListView::dragEnterEvent(QDragEnterEvent *event) {
  if (event->source() == this)
    event->acceptProposedAction();
  else
    event->ignore();
}

void TProfilesListView::dragMoveEvent(QDragMoveEvent *event) {
  QTreeView::dragMoveEvent(event);  // places the drop indicator
  if (canDrop(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TProfilesListView::dropEvent(QDropEvent *event) {
  if (canDrop(event)) {
    drop(event);
    // The panel moved the profile itself; the view must not remove the dragged row.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
  } else {
    event->ignore();
  }
  // The base dropEvent is not called, so its clean-up is repeated here; otherwise the view would
  // remain in its dragging state.
  stopAutoScroll();
  setState(QAbstractItemView::NoState);
  viewport()->update();
}

}  // namespace quillon
