// The list of a profiles panel (the disc title profiles, the tags profiles): one row per
// profile, one selected at a time, and the rows moved by dragging them within the list. Where a
// dragged row may land and what a drop does is the panel's: the list asks it.
#pragma once

#include <QTreeView>

class QDropEvent;

namespace quillon {

class TProfilesListView : public QTreeView {
  Q_OBJECT
public:
  explicit TProfilesListView(QWidget *parent = nullptr);

protected:
  // Whether the panel takes a drop of the dragged row here; a drag from elsewhere is never taken.
  virtual bool canDrop(QDropEvent *event) = 0;
  // Hands the drop to the panel, which moves the profile itself.
  virtual void drop(QDropEvent *event) = 0;

  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
};

}  // namespace quillon
