// The lists of the profiles panels: a drag from elsewhere is refused at once; a drop the panel
// takes reaches it once and leaves the moving of the row to the panel (the view removes
// nothing); a drop the panel refuses is refused and never reaches it. Only a drag that entered
// is delivered further, and only a drag of the list's own rows enters, so the moves and drops
// are handed to the list's handlers as the application would.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStringListModel>

#include <gtest/gtest.h>

#include "shell/window/ProfilesListView.h"

namespace quillon::test {
namespace {

class RecordingList : public TProfilesListView {
public:
  using TProfilesListView::dragMoveEvent;
  using TProfilesListView::dropEvent;

  bool takes = false;
  int drops = 0;

protected:
  bool canDrop(QDropEvent *) override { return takes; }
  void drop(QDropEvent *) override { ++drops; }
};

TEST(ProfilesListViewTest, DragFromElsewhereIsRefused) {
  RecordingList list;
  list.takes = true;
  QStringListModel model({QStringLiteral("a"), QStringLiteral("b")});
  list.setModel(&model);
  QMimeData data;
  QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list.viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST(ProfilesListViewTest, DropReachesThePanelOnlyWhereItTakesIt) {
  const struct {
    bool takes;
    bool accepted;
    int drops;
  } cases[] = {{true, true, 1}, {false, false, 0}};
  for (const auto &c : cases) {
    RecordingList list;
    list.resize(200, 120);
    list.takes = c.takes;
    QStringListModel model({QStringLiteral("a"), QStringLiteral("b")});
    list.setModel(&model);
    QMimeData data;
    data.setData(QStringLiteral("application/x-quillon-test-row"), "0");
    const QPoint at(10, 10);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    list.dragMoveEvent(&move);
    EXPECT_EQ(move.isAccepted(), c.accepted) << "takes " << c.takes;
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    list.dropEvent(&drop);
    EXPECT_EQ(drop.isAccepted(), c.accepted) << "takes " << c.takes;
    EXPECT_EQ(list.drops, c.drops) << "takes " << c.takes;
    if (c.accepted) {
      EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction) << "the panel moves the row, not the view";
    }
    EXPECT_EQ(model.stringList(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
  }
}

}  // namespace
}  // namespace quillon::test
