// The tree view of the chapter and tags editors' tab trees and panel lists. It adds what an
// editor needs on top of QTreeView: the drag of one node (whose meaning the editor knows), drop
// checks and drops decided by the editor's rules with the drop position (above, on, below a node
// or on empty space), and key presses passed on before the view handles them. It knows no
// editor, so every page can use it.
#pragma once

#include "services/editors/matroska/TreeDropRules.h"

#include <QStringView>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <functional>

namespace quillon {

// Whether a text is drawn alike with and without shaping: Latin, Greek and Cyrillic letters,
// digits and common punctuation, with no combining mark, soft hyphen, joiner or direction mark.
bool DrawsAlikeUnshaped(QStringView text);

// Draws cells as the standard delegate does, but lays out the texts that draw alike without
// shaping (nearly every name and time) without it: each paint lays out every visible cell
// anew, and shaping is most of that cost. Other texts (Arabic, Indic, marks) are shaped.
class TCellTextDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

class TNodeTreeView : public QTreeView {
  Q_OBJECT
public:
  explicit TNodeTreeView(QWidget *parent = nullptr);

  // A drag of the focused node begins.
  std::function<void(const QModelIndex &node)> dragStarted;
  // Whether a drag from `source` (a view) may end over `target` (invalid: empty space).
  std::function<bool(QObject *source, const QModelIndex &target)> dragOver;
  // The drop: the target node (invalid: empty space) and where relative to it.
  std::function<void(const QModelIndex &target, TDropMode mode)> dropped;
  // A key press before the view handles it; returning true swallows it.
  std::function<bool(int key, Qt::KeyboardModifiers modifiers)> keyDown;
  // The view was resized (the editor fits a column to the new width).
  std::function<void()> resized;

  // The drop mode of an indicator position.
  static TDropMode ModeOf(DropIndicatorPosition position);
  // Where over a node the pointer is while a drag moves.
  TDropMode DropMode() const { return ModeOf(dropIndicatorPosition()); }

protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
};

}  // namespace quillon
