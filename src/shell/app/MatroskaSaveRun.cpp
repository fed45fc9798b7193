#include "shell/app/MatroskaSaveRun.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QToolButton>

#include "headless/texts/TextCatalogue.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/Startup.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

struct TRunningSave {
  TPropEditThread *thread = nullptr;
  const void *owner = nullptr;
};

TRunningSave &running() {
  static TRunningSave save;
  return save;
}

// The Stop button at the right of the status bar, shown while a save runs.
QToolButton *stopButton() {
  if (!MainWindow)
    return nullptr;
  TStatusBar *bar = MainWindow->PageControls<TWindowFrame>().StB_uvo;
  static QPointer<QToolButton> button;
  if (!button || button->parentWidget() != bar) {
    button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("SpB_StB_SaveStop"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    QObject::connect(button, &QToolButton::clicked, [] {
      if (running().thread)
        running().thread->RequestStop();
    });
    bar->addPermanentWidget(button);
    button->hide();
  }
  return button;
}

void showStopButton(bool shown) {
  if (QToolButton *button = stopButton()) {
    button->setText(GetCmpText(Cmp::Stop));
    button->setVisible(shown);
  }
}

}  // namespace

TSaveRunEnd RunMatroskaSave(const TPropEditJob &job, const void *owner, TMTX &failure) {
  if (MatroskaSaveRunning()) {
    ShowStatus(ColorWarning, GetDlgText(Dlg::SaveMatroskaFileStillRunning), true);
    return TSaveRunEnd::Refused;
  }
  TPropEditThread thread(job);
  running() = TRunningSave{&thread, owner};
  ShowStatus(clBtnFace, GetDlgText(Dlg::SavingMatroskaFile) + u' ' + QFileInfo(job.File).fileName(), false);
  showStopButton(true);
  {
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread.start();
    loop.exec();
  }
  // The loop also ends when the program quits (the window closed on a termination request):
  // the save is stopped then, and nothing of it outlives this call.
  if (!thread.isFinished()) {
    thread.RequestStop();
    thread.wait();
  }
  showStopButton(false);
  running() = TRunningSave{};

  const TPropEditResult &result = thread.Result();
  if (result.Done)
    return TSaveRunEnd::Done;
  if (result.Stopped)
    return TSaveRunEnd::Stopped;
  failure.FileName = job.File;
  failure.ErrorCode = result.ErrorCode;
  failure.ErrorText = result.ErrorText;
  failure.OutputText = result.OutputText;
  return TSaveRunEnd::Failed;
}

bool MatroskaSaveRunning() {
  return running().thread != nullptr;
}

const void *MatroskaSaveOwner() {
  return running().owner;
}

void StopMatroskaSave() {
  if (TPropEditThread *thread = running().thread) {
    thread->RequestStop();
    thread->wait();
  }
}

bool AskStopMatroskaSave(const void *owner) {
  if (!MatroskaSaveRunning() || (owner && running().owner != owner))
    return true;
  if (!TerminationRequested()) {
    TMessageDialog question;
    question.kind = TMsgDlgType::Warning;
    question.caption = QStringLiteral("mkvpropedit");
    question.text = GetDlgText(Dlg::SaveMatroskaFileStillRunning) + QStringLiteral("\r\n") +
                    running().thread->Job().File + QStringLiteral("\r\n\r\n") +
                    GetDlgText(Dlg::StopStoppedSaveLeaveMatroska);
    question.buttons = {{mrAbort, GetCmpText(Cmp::Stop)}, {mrCancel, GetCmpText(Cmp::Cancel)}};
    if (Dialogs().showMessage(question) != mrAbort && !TerminationRequested())
      return false;
  }
  StopMatroskaSave();
  return true;
}

}  // namespace quillon
