/*
 * A tree view that leaves the decisions about dragging, dropping and keys to callbacks set by its
 * owner. A drag starts from the current node and is reported through dragStarted, dragOver then
 * judges each position, and dropped receives the target with its drop mode. The view itself moves
 * no rows. Its cell delegate turns off text shaping for strings made up only of characters from
 * listed ranges.
 */
#include "shell/views/NodeTreeView.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

namespace quillon {

// Stops at the first character outside the ranges. An é stored as U+00E9 passes, but e followed by
// the combining accent U+0301 does not; surrogates fall outside too, so text beyond the basic
// plane keeps its shaping. Empty text gives true.
bool DrawsAlikeUnshaped(QStringView text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool drawsAlike = (u < 0x0300 && u != 0x00AD)      // Latin, Latin-1, Latin extended
                            || (u >= 0x0370 && u < 0x0483)   // Greek, Cyrillic
                            || (u >= 0x048A && u < 0x0530)   // Cyrillic after its marks
                            || (u >= 0x2010 && u < 0x2028)   // dashes, quotes, bullets
                            || (u >= 0x2030 && u < 0x205F);  // per mille, primes
    if (!drawsAlike)
      return false;
  }
  return true;
}

void TCellTextDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
  // The base call fills in the text and font that the lines below examine and change.
  QStyledItemDelegate::initStyleOption(option, index);
  if (!option->text.isEmpty() && DrawsAlikeUnshaped(option->text))
    option->font.setStyleStrategy(
        QFont::StyleStrategy(option->font.styleStrategy() | QFont::PreferNoShaping));
}

TNodeTreeView::TNodeTreeView(QWidget *parent) : QTreeView(parent) {
  setItemDelegate(new TCellTextDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Lets the view measure one row and use that height for all, which holds only while no row is
  // taller than the others.
  setUniformRowHeights(true);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDragDropOverwriteMode(false);
  setDefaultDropAction(Qt::MoveAction);
  setAllColumnsShowFocus(true);
  // Widths are set by the program and the user only.
  header()->setStretchLastSection(false);
}

TDropMode TNodeTreeView::ModeOf(DropIndicatorPosition position) {
  switch (position) {
    case AboveItem:
      return TDropMode::Above;
    case BelowItem:
      return TDropMode::Below;
    case OnItem:
      return TDropMode::On;
    default:
      return TDropMode::Nowhere;
  }
}

void TNodeTreeView::startDrag(Qt::DropActions) {
  // The current node is dragged, and the actions passed in are ignored: the drag offers a move
  // only.
  const QModelIndex node = currentIndex();
  if (!node.isValid() || !model())
    return;
  if (dragStarted)
    dragStarted(node);
  auto *drag = new QDrag(this);
  drag->setMimeData(model()->mimeData({node}));
  // The editor has moved the element by the time exec returns; the view removes nothing.
  drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void TNodeTreeView::dragEnterEvent(QDragEnterEvent *event) {
  // A drag from another TNodeTreeView may enter as well, provided it carries the model's first
  // format; dragOver decides about the source and target afterwards.
  if (qobject_cast<TNodeTreeView *>(event->source()) && model() &&
      event->mimeData()->hasFormat(model()->mimeTypes().value(0))) {
    QTreeView::dragEnterEvent(event);
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TNodeTreeView::dragMoveEvent(QDragMoveEvent *event) {
  // The base call comes first because it updates the drop indicator position read next. Its own
  // verdict on the event is then replaced by that of dragOver, and with no callback set the move
  // is refused.
  QTreeView::dragMoveEvent(event);
  const DropIndicatorPosition position = dropIndicatorPosition();
  const QModelIndex target = position == OnViewport ? QModelIndex() : indexAt(event->position().toPoint());
  if (dragOver && dragOver(event->source(), target))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TNodeTreeView::dropEvent(QDropEvent *event) {
  const DropIndicatorPosition position = dropIndicatorPosition();
  const QModelIndex target = position == OnViewport ? QModelIndex() : indexAt(event->position().toPoint());
  // The same question as during the move is asked again for the final position.
  const bool allowed = dragOver && dragOver(event->source(), target);
  // The base dropEvent is not called, so its ending of the scrolling and the drag state is done
  // here, before either way out.
  stopAutoScroll();
  setState(NoState);
  viewport()->update();
  if (!allowed) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Column 0 stands for the row: a drop on column 2 of row 5 reports row 5, column 0. An invalid
  // target stays invalid and comes with Nowhere.
  if (dropped)
    dropped(target.sibling(target.row(), 0), ModeOf(position));
}

void TNodeTreeView::keyPressEvent(QKeyEvent *event) {
  // A key the callback claims never reaches QTreeView, so it neither moves the current row nor
  // starts a keyboard search.
  if (keyDown && keyDown(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  QTreeView::keyPressEvent(event);
}

void TNodeTreeView::resizeEvent(QResizeEvent *event) {
  QTreeView::resizeEvent(event);
  if (resized)
    resized();
}

}  // namespace quillon
