// The real message boxes of the dialog service: Escape answers as the "Cancel" button does, and
// after a termination request no box is shown at all (nobody is there to answer it).
#include "shell/ShellTestSupport.h"
#include "shell/app/DialogService.h"
#include "shell/app/Startup.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace quillon::test {
namespace {

class DialogServiceTest : public ShellTest {
protected:
  // Every 10 ms: a modal box that has appeared is counted and gets Escape; one that is still
  // there afterwards did not take Escape and is rejected, so that the test goes on.
  void escapeEveryBox() {
    m_watch.setInterval(10);
    QObject::connect(&m_watch, &QTimer::timeout, [this] {
      auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!box)
        return;
      if (box == m_escaped) {
        box->reject();
        return;
      }
      ++boxesShown;
      m_escaped = box;
      QTest::keyClick(box, Qt::Key_Escape);
    });
    m_watch.start();
  }
  int boxesShown = 0;

private:
  QTimer m_watch;
  QPointer<QDialog> m_escaped;
};

TEST_F(DialogServiceTest, EscapeAnswersAsCancelAndATerminationRequestShowsNoBox) {
  SetDialogService(nullptr);
  escapeEveryBox();
  const TMessageDialog question{TMsgDlgType::Confirmation,
                                QStringLiteral("Unsaved changes"),
                                QStringLiteral("film.xml"),
                                {{mrYes, QStringLiteral("Save")},
                                 {mrNo, QStringLiteral("Discard")},
                                 {mrCancel, QStringLiteral("Cancel")}}};
  EXPECT_EQ(Dialogs().showMessage(question), mrCancel);
  EXPECT_EQ(boxesShown, 1);

  RequestTermination();
  EXPECT_EQ(Dialogs().showMessage(question), mrNone);
  EXPECT_EQ(boxesShown, 1);
}

}  // namespace
}  // namespace quillon::test
