// The view of a flat chapter list: a tree view without branches that drags its focused row
// within itself, reports where it was dropped, turns wheel steps into focus steps and passes key
// presses on before handling them. What each event does is the editor's business.
#pragma once

#include "services/editors/lists/ChapterListCore.h"

#include <QTreeView>

#include <functional>

namespace quillon {

class TChapterListView : public QTreeView {
  Q_OBJECT
public:
  explicit TChapterListView(QWidget *parent = nullptr);

  // A drop of a dragged row: the target row (-1: below every row) and where relative to it.
  std::function<void(int targetRow, TListDropMode mode)> dropped;
  // One wheel step (120 units): true away from the user. Returning false lets the view scroll.
  std::function<bool(bool awayFromUser)> wheelStep;
  // A key press before the view handles it; returning true swallows it.
  std::function<bool(int key, Qt::KeyboardModifiers modifiers)> keyDown;
  // The view was resized.
  std::function<void()> resized;

  static TListDropMode ModeOf(DropIndicatorPosition position);

protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  bool acceptsDrag(const QDropEvent *event) const;
  int m_wheelRest = 0;
};

}  // namespace quillon
