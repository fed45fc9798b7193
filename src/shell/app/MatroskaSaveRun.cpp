#include "shell/app/MatroskaSaveRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QToolButton>

#include <deque>

#include "headless/texts/TextCatalogue.h"
#include "model/base/ModelTexts.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/PutBackWhenFree.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/Startup.h"
#include "shell/app/StatusDialogs.h"
#include "shell/tabs/TabChanges.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

const QString TwoBreaks = QStringLiteral("\r\n\r\n");

struct TRunningSave {
  std::unique_ptr<TPropEditThread> thread;
  int serial = 0;
  const void *owner = nullptr;
  TMatroskaWriteEnd onEnd;
  std::vector<TFileStamp> before;  // the state of each write's file when the run began
};

TRunningSave &running() {
  static TRunningSave save;
  return save;
}

// How many stops wait for the end of their run now (a stop may come while another waits).
int &stoppingRuns() {
  static int count = 0;
  return count;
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
    // A stop cuts the write off half-way: it is asked for first, as before a close.
    QObject::connect(button, &QToolButton::clicked, [] { AskStopMatroskaSave(nullptr); });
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

void showSaving(const QString &file) {
  ShowStatus(nullptr, clBtnFace, GetDlgText(Dlg::SavingMatroskaFile) + u' ' + QFileInfo(file).fileName(),
             false);
}

// A kept folder the user was told of is marked with the reason it was kept, so that the next
// start does not ask again but lists it with that reason.
const QString ReportedMark = QStringLiteral("reported");

void markReported(const QString &folder, const QString &reason) {
  QFile mark(QDir(folder).filePath(ReportedMark));
  if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    mark.write(reason.toUtf8());
}

QString reportedReason(const QString &folder) {
  QFile mark(QDir(folder).filePath(ReportedMark));
  return mark.open(QIODevice::ReadOnly) ? QString::fromUtf8(mark.readAll()).trimmed() : QString();
}

// A file that could not be put back is named in a dialog of its own, whatever started the run:
// the status bar is too easily missed for where the user's chapters wait. Its folder is not
// marked as told: the next start looks at it again and offers to put the file back when that
// can be done then (a program of the write that did not end has ended by then, say).
void reportKeptOnly(const TPropEditThread &thread) {
  QString text;
  for (const TPropEditResult &result : thread.Results()) {
    if (result.PutBack == TMatroskaWriteGuard::TPutBack::KeptOnly)
      text +=
          QDir::toNativeSeparators(result.File) + QStringLiteral("\r\n") + PutBackNote(result) + TwoBreaks;
  }
  if (!text.isEmpty())
    ShowErrorText(nullptr, text.trimmed());
}

// Where what a file held waits, and why it was not put back.
QString keptInNote(const QString &folder, const QString &reason) {
  QString note =
      GetDlgText(Dlg::FileNotPutBackKeptIn) + QStringLiteral("\r\n") + QDir::toNativeSeparators(folder);
  if (!reason.isEmpty())
    note += QStringLiteral("\r\n") + reason;
  return note;
}

// The put-backs that wait for the programs that use their files to end.
std::vector<QPointer<TPutBackWhenFree>> &waitingPutBacks() {
  static std::vector<QPointer<TPutBackWhenFree>> waiting;
  return waiting;
}

// Tells how a put-back that waited ended: in the status bar when the file is as it was, in a
// dialog of its own when it could not be put back.
void reportWaitedPutBack(const TPutBackWhenFree &putBack) {
  const QString file = QDir::toNativeSeparators(putBack.File());
  switch (putBack.PutBack()) {
    case TMatroskaWriteGuard::TPutBack::PutBack:
    case TMatroskaWriteGuard::TPutBack::None:
      ShowStatus(nullptr, WindowStateOf(MainWindow).Options.ColorOK,
                 file + u' ' + GetDlgText(Dlg::FilePutBackAsItWas), false);
      break;
    case TMatroskaWriteGuard::TPutBack::WrittenBack:
      ShowStatus(nullptr, WindowStateOf(MainWindow).Options.ColorOK,
                 file + u' ' + GetDlgText(Dlg::ChaptersTagsWrittenBack), false);
      break;
    case TMatroskaWriteGuard::TPutBack::KeptOnly:
      ShowErrorText(nullptr, file + QStringLiteral("\r\n") + GetDlgText(Dlg::FileNotPutBackKeptIn) +
                                 QStringLiteral("\r\n") + QDir::toNativeSeparators(putBack.Folder()) +
                                 QStringLiteral("\r\n") + putBack.ErrorText());
      break;
  }
}

// Puts the files of the run back that waited only for other programs to let go of them, as
// soon as they have: in this session, not at the next start.
void putBackWhenFree(const TPropEditThread &thread) {
  for (const TPropEditResult &result : thread.Results()) {
    if (!result.PutBackWaits || result.RecoveryFolder.isEmpty())
      continue;
    auto *putBack = new TPutBackWhenFree(result.File, result.RecoveryFolder, QCoreApplication::instance());
    QObject::connect(
        putBack, &TJobThread::JobEnded, QCoreApplication::instance(),
        [putBack](TJobOutcome outcome) {
          putBack->wait();
          if (outcome == TJobOutcome::Done)
            reportWaitedPutBack(*putBack);
          putBack->deleteLater();
        },
        Qt::QueuedConnection);
    waitingPutBacks().emplace_back(putBack);
    putBack->start();
  }
}

// A new write into a file whose put-back waits: that put-back is left to the next start, so that
// it never lands over the new write.
void stopWaitingPutBacks(const TPropEditJob &job) {
  auto &waiting = waitingPutBacks();
  for (const QPointer<TPutBackWhenFree> &putBack : waiting) {
    if (!putBack)
      continue;
    for (const TMatroskaWrite &write : job.Writes) {
      if (QFileInfo(write.File).absoluteFilePath() == QFileInfo(putBack->File()).absoluteFilePath())
        putBack->StopAndWait();
    }
  }
  std::erase_if(waiting, [](const QPointer<TPutBackWhenFree> &putBack) { return putBack.isNull(); });
}

// What waits for the writes to end (SaveThen), in the order it was asked for.
std::deque<std::function<void()>> &afterWrites() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

// Runs what waits for the writes, unless the end of one started another.
void runAfterWrites() {
  while (!MatroskaSaveRunning() && !afterWrites().empty()) {
    std::function<void()> next = std::move(afterWrites().front());
    afterWrites().pop_front();
    next();
  }
}

std::vector<TFileStamp> stampsOf(const TPropEditJob &job) {
  std::vector<TFileStamp> stamps;
  for (const TMatroskaWrite &write : job.Writes) stamps.push_back(FileStampOf(write.File));
  return stamps;
}

// Our own writes are no other program's: the tabs that had read a file follow what became of
// it, and those whose part a page wrote ask before they replace that. A tab's own save that
// ended well is followed by its record (TTabChanges::EndSave).
void noteOwnWrites(const TPropEditThread &thread, const void *owner, const std::vector<TFileStamp> &before) {
  const std::vector<TMatroskaWrite> &writes = thread.Job().Writes;
  const std::vector<TPropEditResult> &results = thread.Results();
  const QString writer =
      thread.Job().Writer.isEmpty() ? QCoreApplication::applicationName() : thread.Job().Writer;
  for (size_t i = 0; i < results.size() && i < writes.size() && i < before.size(); ++i) {
    const TMatroskaWrite &write = writes[i];
    const TPropEditResult &result = results[i];
    if (result.Done && owner)
      continue;
    bool chapters = false;
    bool tags = false;
    if (result.Done) {
      chapters = write.Content.Chapters.Kind != TWrittenPart::LeftAlone;
      tags = write.Content.Tags.Kind != TWrittenPart::LeftAlone;
    } else if (!write.Guarded || result.PutBack == TMatroskaWriteGuard::TPutBack::KeptOnly) {
      // What the file holds now is not known.
      chapters = tags = true;
    }
    // Otherwise the file was put back, its chapters and tags written back, or never changed.
    TTabChanges::NoteProgramWrite(write.File, before[i], chapters, tags, writer);
  }
}

// Ends the run on the window's thread: once, whether its end signal or a stop came first.
void finishRun() {
  TRunningSave &save = running();
  if (!save.thread)
    return;
  std::unique_ptr<TPropEditThread> thread = std::move(save.thread);
  TMatroskaWriteEnd onEnd = std::move(save.onEnd);
  const void *owner = save.owner;
  const std::vector<TFileStamp> before = std::move(save.before);
  save.owner = nullptr;
  thread->wait();
  noteOwnWrites(*thread, owner, before);
  showStopButton(false);
  reportKeptOnly(*thread);
  putBackWhenFree(*thread);
  if (onEnd)
    onEnd(*thread);
  runAfterWrites();
}

// Asks whether to write into a file of which only the chapters and tags could be kept before
// the write: a stop or a failure cannot put it back as it was then.
bool askWriteWithoutExactKeep(const QString &file, const QString &reason) {
  TMessageDialog question;
  question.kind = TMsgDlgType::Warning;
  question.caption = QStringLiteral("mkvpropedit");
  question.text = QDir::toNativeSeparators(file) + QStringLiteral("\r\n") + reason + TwoBreaks +
                  GetDlgText(Dlg::OnlyChaptersTagsCanBeKept);
  question.buttons = {{mrYes, GetDlgText(Dlg::WriteIntoIt)}, {mrCancel, GetCmpText(Cmp::Cancel)}};
  question.defaultResult = mrCancel;
  return Dialogs().showMessage(question) == mrYes;
}

// The question of the run `serial` before a write whose file could not be kept itself, put to the
// user on the window's thread while the run waits; a run stopped meanwhile is answered no
// without a question.
std::function<void(const QString &, const QString &, std::shared_ptr<TRunAnswer>)> askOnTheWindowsThread(
    int serial) {
  return [serial](const QString &file, const QString &reason, std::shared_ptr<TRunAnswer> answer) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [serial, file, reason, answer] {
          const TRunningSave &save = running();
          const bool goesOn = save.serial == serial && save.thread && !save.thread->StopRequested();
          answer->Give(goesOn && askWriteWithoutExactKeep(file, reason));
        },
        Qt::QueuedConnection);
  };
}

}  // namespace

QString RecoveryFolder() {
  const QString home = ProgramFolders().App.isEmpty()
                           ? FindWritableHome(QCoreApplication::applicationDirPath() + u'/')
                           : ProgramFolders().App;
  return QDir(home).filePath(QStringLiteral("Recovery"));
}

QString PutBackNote(const TPropEditResult &result) {
  switch (result.PutBack) {
    case TMatroskaWriteGuard::TPutBack::PutBack:
      return GetDlgText(Dlg::FilePutBackAsItWas);
    case TMatroskaWriteGuard::TPutBack::WrittenBack:
      return GetDlgText(Dlg::ChaptersTagsWrittenBack);
    case TMatroskaWriteGuard::TPutBack::KeptOnly:
      return keptInNote(result.RecoveryFolder, result.PutBackProblem);
    case TMatroskaWriteGuard::TPutBack::None:
      break;
  }
  return {};
}

QString StoppedSaveText(const TMTX &failure) {
  const QString note = failure.ErrorText.trimmed();
  return note.isEmpty() ? GetDlgText(Dlg::SavingWasStopped) : GetDlgText(Dlg::SavingWasStopped) + u' ' + note;
}

void FillFailure(const TPropEditResult &result, TMTX &failure) {
  failure.FileName = result.File;
  failure.ErrorCode = result.ErrorCode;
  failure.OutputText = result.OutputText;
  failure.ErrorText = result.ErrorText;
  if (!result.ReadBackDifference.isEmpty())
    failure.ErrorText =
        GetDlgText(Dlg::FileReadBackDiffers) + QStringLiteral("\r\n") + result.ReadBackDifference;
  const QString note = PutBackNote(result);
  if (!note.isEmpty())
    failure.ErrorText =
        failure.ErrorText.trimmed().isEmpty() ? note : failure.ErrorText.trimmed() + TwoBreaks + note;
}

QString WriteFailureText(const TPropEditResult &result) {
  TMTX failure;
  FillFailure(result, failure);
  if (result.Stopped)
    return (GetDlgText(Dlg::SavingWasStopped) + u' ' + PutBackNote(result)).trimmed();
  if (!failure.ErrorText.trimmed().isEmpty())
    return failure.ErrorText.trimmed();
  return QStringLiteral("mkvpropedit failed.");
}

bool RefuseWhileMatroskaSaveRuns() {
  if (!MatroskaSaveRunning())
    return false;
  ShowStatus(nullptr, WindowStateOf(MainWindow).Options.ColorWarning,
             GetDlgText(Dlg::SaveMatroskaFileStillRunning), true);
  return true;
}

bool StartMatroskaWrite(TPropEditJob job, const void *owner, TMatroskaWriteEnd onEnd) {
  if (RefuseWhileMatroskaSaveRuns() || job.Writes.empty())
    return false;
  if (job.RecoveryFolder.isEmpty())
    job.RecoveryFolder = RecoveryFolder();
  stopWaitingPutBacks(job);
  const QString file = job.File();
  // A stop may have ended the run before its signal arrives; a later run is not ended by it.
  const int serial = running().serial + 1;
  if (!job.AskBeforeInexactKeep)
    job.AskBeforeInexactKeep = askOnTheWindowsThread(serial);
  std::vector<TFileStamp> before = stampsOf(job);
  auto thread = std::make_unique<TPropEditThread>(std::move(job));
  // Queued to the application: the end is handled on the window's thread, after the thread's
  // own work (and so the putting back) is done.
  QObject::connect(
      thread.get(), &TJobThread::JobEnded, QCoreApplication::instance(),
      [serial] {
        if (running().serial == serial)
          finishRun();
      },
      Qt::QueuedConnection);
  // What a write waits for before it begins is said in the status bar meanwhile.
  QObject::connect(
      thread.get(), &TPropEditThread::Waiting, QCoreApplication::instance(),
      [serial](const QString &text) {
        const TRunningSave &save = running();
        if (save.serial != serial || !save.thread || stoppingRuns() > 0)
          return;
        if (text.isEmpty())
          showSaving(save.thread->CurrentFile());
        else
          ShowStatus(nullptr, WindowStateOf(MainWindow).Options.ColorWarning, text, false);
      },
      Qt::QueuedConnection);
  TPropEditThread *started = thread.get();
  running() = TRunningSave{std::move(thread), serial, owner, std::move(onEnd), std::move(before)};
  // The thread begins its checks and the copy while the status bar repaints; its end is queued,
  // so it is handled after this.
  started->start();
  showSaving(file);
  showStopButton(true);
  return true;
}

void StartMatroskaSave(TPropEditJob job, const void *owner, TMatroskaSaveEnd onEnd) {
  const bool started = StartMatroskaWrite(std::move(job), owner, [onEnd](const TPropEditThread &run) {
    const TPropEditResult &result = run.Result();
    auto failure = std::make_unique<TMTX>();
    if (result.Done)
      return onEnd(TSaveRunEnd::Done, std::move(failure));
    FillFailure(result, *failure);
    if (!result.Stopped)
      return onEnd(TSaveRunEnd::Failed, std::move(failure));
    // A stopped save reports only what became of the file.
    failure->ErrorText = PutBackNote(result);
    onEnd(TSaveRunEnd::Stopped, std::move(failure));
  });
  if (!started)
    onEnd(TSaveRunEnd::Refused, std::make_unique<TMTX>());
}

void SaveThen(const std::function<void()> &save, std::function<void()> next) {
  const bool runningBefore = MatroskaSaveRunning();
  save();
  if (!runningBefore && MatroskaSaveRunning())
    afterWrites().push_back(std::move(next));
  else
    next();
}

QStringList PlannedFilesFrom(const std::vector<QString> &planned, size_t from) {
  QStringList files;
  for (size_t later = from; later < planned.size(); ++later)
    if (!planned[later].isEmpty())
      files << planned[later];
  return files;
}

std::shared_ptr<TRunRecord> BeginRecordOfRun(const std::vector<QString> &planned) {
  QStringList files = PlannedFilesFrom(planned, 0);
  files.removeDuplicates();
  return files.size() > 1 ? TRunRecord::Begin(RecoveryFolder(), files, {}) : nullptr;
}

void NoteInRecordOfRun(const std::shared_ptr<TRunRecord> &record, const QString &file, bool written) {
  if (!record)
    return;
  record->At(file);
  record->Ended(file, written ? TRunRecord::TEnd::Done : TRunRecord::TEnd::Unchanged);
}

namespace {
// A paragraph of a report: a heading and the files under it; nothing without files.
QString filesParagraph(Dlg heading, const QStringList &files) {
  if (files.isEmpty())
    return {};
  QStringList shown;
  for (const QString &file : files) shown << QDir::toNativeSeparators(file);
  return TwoBreaks + GetDlgText(heading) + QStringLiteral("\r\n") + shown.join(QStringLiteral("\r\n"));
}

// What a run over several files left, file by file (those done, put back, not put back and not
// reached), and what the run says of itself as a whole once it has changed a file (`changed`:
// the file a question is about was changed too); empty for a write of one file.
QString runParagraphs(const TRunProgress &run, bool changed) {
  QString note = filesParagraph(Dlg::TheseFilesWereDone, run.Done) +
                 filesParagraph(Dlg::TheseFilesWerePutBack, run.PutBack) +
                 filesParagraph(Dlg::TheseFilesNotPutBack, run.Kept) +
                 filesParagraph(Dlg::TheseFilesNotReached, run.Unchanged + run.Later);
  if (!run.Note.isEmpty() && (changed || run.ChangedAny()))
    note += TwoBreaks + run.Note;
  return note;
}

// The run a killed write was one of, as the folder of its copy records it.
TRunProgress runOfFolder(const TMatroskaWriteGuard &left) {
  const TMatroskaWriteGuard::TRunOfFiles noted = left.RunOfFiles();
  TRunProgress run;
  run.Done = noted.Done;
  run.Later = noted.Later;
  run.Note = noted.Note;
  return run;
}

// What a run over several files cut off left, when no question about the file it was at names
// it: that the run did not end, that file (which holds what it held before: its write had not
// begun, or it was put back), and the others file by file.
QString cutOffRunNote(const TRunProgress &run) {
  QString note = GetDlgText(Dlg::RunOfFilesCutOff);
  if (!run.At.isEmpty())
    note += QStringLiteral("\r\n") + GetDlgText(Dlg::FileRunWasAtAsBefore) + QStringLiteral("\r\n") +
            QDir::toNativeSeparators(run.At);
  return note + runParagraphs(run, false) + TwoBreaks;
}

// Whether the write a killed Quillon left had ended well: the file was saved.
bool savedBeforeTheEnd(const TMatroskaWriteGuard &left) {
  using TWriteEnd = TMatroskaWriteGuard::TWriteEnd;
  return left.WhyKept().isEmpty() &&
         (left.WriteEnd() == TWriteEnd::Saved || left.WriteEnd() == TWriteEnd::ReadsWhole);
}

// Why the copy of a file was kept, as the next start tells it: Quillon ended during the write, or
// after a write that had ended (well, or not), or the write ended and the file could not be put
// back then (a program held it open, say).
QString whyKept(const TMatroskaWriteGuard &left) {
  using TWriteEnd = TMatroskaWriteGuard::TWriteEnd;
  const QString keptIn = QStringLiteral("\r\n") + GetDlgText(Dlg::KeptWhatTheFileHeldIn);
  if (!left.WhyKept().isEmpty())
    return GetDlgText(Dlg::WriteEndedNotPutBack) + QStringLiteral("\r\n") + left.WhyKept() + keptIn;
  switch (left.WriteEnd()) {
    case TWriteEnd::CutOff:
      break;
    case TWriteEnd::NotEndedWell:
      return GetDlgText(Dlg::WriteNotEndedWellNotPutBack) +
             (left.WriteEndNote().isEmpty() ? QString() : QStringLiteral("\r\n") + left.WriteEndNote()) +
             keptIn;
    case TWriteEnd::ReadsWhole:
      return GetDlgText(Dlg::SaveEndedReadsWholeNow) + keptIn;
    case TWriteEnd::Saved:
      return GetDlgText(Dlg::SaveEndedReadBackAsSaved) + keptIn;
  }
  return GetDlgText(Dlg::WriteIntoFileCutOff);
}

// What the question offers: to put the file back (or, when only they were kept, to write its
// chapters and tags back), or to keep a saved file as saved. A file that has grown since is never
// cut back: only the kept parts can be written back.
QString whatToDo(const TMatroskaWriteGuard &left) {
  if (left.GrownTo() > 0)
    return GetMdlText(Mdl::GrownSinceKept)
               .arg(QDir::toNativeSeparators(left.File()))
               .arg(left.GrownTo())
               .arg(left.GrownFrom())
               .arg(left.GrownTo() - left.GrownFrom()) +
           u' ' + GetDlgText(Dlg::WriteBackKeptPartsOnly).arg(left.GrownTo() - left.GrownFrom());
  if (savedBeforeTheEnd(left))
    return GetDlgText(left.KeptExactly() ? Dlg::KeepSavedOrPutBack : Dlg::KeepSavedOrWriteBack);
  return GetDlgText(left.KeptExactly() ? Dlg::PutFileBackAsItWas : Dlg::WriteKeptChaptersTagsBack);
}

// Asks whether to put back a file whose write a killed Quillon left (or, when only they were
// kept, to write its chapters and tags back into it), naming the other files of the run it was
// one of: mrYes put back, mrNo keep it as it is, mrNone not answered (asked again at the next
// start).
int askPutBack(const TMatroskaWriteGuard &left, const TRunProgress &run) {
  TMessageDialog question;
  question.kind = TMsgDlgType::Warning;
  question.caption = QStringLiteral("mkvpropedit");
  question.text = QDir::toNativeSeparators(left.File()) + QStringLiteral("\r\n") + whyKept(left) +
                  QStringLiteral("\r\n") + QDir::toNativeSeparators(left.Folder()) +
                  runParagraphs(run, true) + TwoBreaks + whatToDo(left);
  question.buttons = {{mrYes, GetDlgText(left.KeptExactly() ? Dlg::PutBack : Dlg::WriteBack)},
                      {mrNo, GetDlgText(Dlg::KeepAsItIs)}};
  // Putting back replaces what the file holds now: Enter keeps it.
  question.defaultResult = mrNo;
  return Dialogs().showMessage(question);
}

// The file and where what it held waits, with the reason it was not put back.
QString keptOnlyNote(const QString &file, const QString &folder, const QString &reason) {
  return QDir::toNativeSeparators(file) + QStringLiteral("\r\n") + keptInNote(folder, reason) + TwoBreaks;
}
}  // namespace

namespace {
// Why a folder the user chose to keep stays.
const QString KeptAtUsersChoice =
    QStringLiteral("The file was kept as the cut-off write left it, as chosen at an earlier start.");

// A folder the user was told of before: gone when the file holds again what it kept (nothing is
// lost then), else named with its reason and what to do, at every start until the user removes
// it.
QString earlierFolderNote(const QString &name, const QString &folder) {
  using TLeftOver = TMatroskaWriteGuard::TLeftOver;
  TMatroskaWriteGuard left;
  const TLeftOver state = left.TakeOver(folder);
  if (state == TLeftOver::InUse)
    return {};
  if (state == TLeftOver::Unchanged) {
    left.Discard();
    return {};
  }
  QString reason = reportedReason(folder);
  if (reason.isEmpty())
    reason = left.ErrorText;
  const QString file = left.File().isEmpty() ? name : QDir::toNativeSeparators(left.File());
  QString note = file + QStringLiteral("\r\n") + QDir::toNativeSeparators(folder);
  if (!reason.isEmpty())
    note += QStringLiteral("\r\n") + reason;
  return note + TwoBreaks;
}

// Looking at what a killed write left can read the whole file, and a put-back may write the kept
// chapters and tags back with mkvpropedit: both can take long on a big file, so they run off the
// window thread while the window goes on drawing itself.
template <class Work>
auto offWindowThread(Work work) {
  decltype(work()) result{};
  std::unique_ptr<QThread> worker(QThread::create([&work, &result] { result = work(); }));
  QEventLoop waitForEnd;
  QObject::connect(worker.get(), &QThread::finished, &waitForEnd, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  waitForEnd.exec(QEventLoop::ExcludeUserInputEvents);
  worker->wait();
  return result;
}

// A record of a cut-off run as the next start settles it: told with the question about the file
// it was at, left for a later start while that file's write still goes on, or told on its own.
struct TSettledRun {
  std::unique_ptr<TLeftRun> Left;
  bool Told = false;
  bool Waits = false;
};

// The record whose run was at the file kept in `folder`: the copy it made, or (before it noted
// the copy) the file `file`.
TSettledRun *runAt(std::vector<TSettledRun> &runs, const QString &folder, const QString &file) {
  const QString kept = QFileInfo(folder).absoluteFilePath();
  for (TSettledRun &run : runs)
    if (QFileInfo(run.Left->State.KeptIn).absoluteFilePath() == kept)
      return &run;
  for (TSettledRun &run : runs)
    if (!file.isEmpty() && run.Left->State.KeptIn.isEmpty() && run.Left->State.At == file)
      return &run;
  return nullptr;
}

// What the start tells of the folders it settled.
struct TSettledFolders {
  QString Notes;
  QString Earlier;
  QString PutBack;
  QString WrittenBack;
};

// Settles one folder a killed write left: asks about a file it can put back, names one it
// cannot, and takes away a folder whose file the write did not change. The run it was one of is
// named with it (and so told), or waits with it.
void settleFolder(const QString &name, const QString &folder, std::vector<TSettledRun> &runs,
                  TSettledFolders &told) {
  using TLeftOver = TMatroskaWriteGuard::TLeftOver;
  if (QDir(folder).exists(ReportedMark)) {
    told.Earlier += earlierFolderNote(name, folder);
    return;
  }
  TMatroskaWriteGuard left;
  const TLeftOver state = offWindowThread([&left, &folder] { return left.TakeOver(folder); });
  TSettledRun *run = runAt(runs, folder, left.File());
  if (run && state == TLeftOver::InUse)
    run->Waits = true;
  if (run && (state == TLeftOver::CanPutBack || state == TLeftOver::CannotPutBack))
    run->Told = true;
  const TRunProgress runOfIt = run ? run->Left->State : runOfFolder(left);
  switch (state) {
    case TLeftOver::InUse:
      break;
    case TLeftOver::Unchanged:
      left.Discard();
      // A run cut off before this file changed: named on its own, from its record, or from what
      // the folder noted when there is none.
      if (!run && (!runOfIt.Done.isEmpty() || !runOfIt.Later.isEmpty())) {
        TRunProgress cutOff = runOfIt;
        cutOff.At = left.File();
        told.Notes += cutOffRunNote(cutOff);
      }
      break;
    case TLeftOver::CanPutBack:
      switch (askPutBack(left, runOfIt)) {
        case mrYes: {
          const QString file = left.File();
          // The user agreed with the sizes named.
          left.AllowPutBackOfGrownFile();
          switch (offWindowThread([&left] { return left.PutBack(); })) {
            case TMatroskaWriteGuard::TPutBack::KeptOnly:
              told.Notes += keptOnlyNote(file, folder, left.ErrorText);
              markReported(folder, left.ErrorText);
              break;
            case TMatroskaWriteGuard::TPutBack::WrittenBack:
              told.WrittenBack += QDir::toNativeSeparators(file) + u' ';
              break;
            case TMatroskaWriteGuard::TPutBack::PutBack:
            case TMatroskaWriteGuard::TPutBack::None:
              told.PutBack += QDir::toNativeSeparators(file) + u' ';
              break;
          }
          break;
        }
        case mrNo:
          // A file saved before Quillon ended is kept as any save is: its copy goes.
          if (savedBeforeTheEnd(left))
            left.Discard();
          else
            markReported(folder, KeptAtUsersChoice);
          break;
        default:
          break;
      }
      break;
    case TLeftOver::CannotPutBack:
      told.Notes += keptOnlyNote(left.File().isEmpty() ? name : left.File(), folder, left.ErrorText);
      if (const QString others = runParagraphs(runOfIt, true); !others.isEmpty())
        told.Notes += others.mid(TwoBreaks.size()) + TwoBreaks;
      markReported(folder, left.ErrorText);
      break;
  }
}
}  // namespace

void SettleUnfinishedWrites() {
  const QDir root(RecoveryFolder());
  std::vector<TSettledRun> runs;
  for (std::unique_ptr<TLeftRun> &left : FindLeftRuns(root.path())) runs.push_back({std::move(left)});
  TSettledFolders told;
  // Hidden files have kept folders of hidden names.
  for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
    if (name != RecoveryRunsName)
      settleFolder(name, root.filePath(name), runs, told);
  }
  // The runs no question named are named on their own, and their records go; a run whose file
  // is still written waits for a later start.
  for (TSettledRun &run : runs) {
    if (run.Waits)
      continue;
    if (!run.Told)
      told.Notes += cutOffRunNote(run.Left->State);
    run.Left->Remove();
  }
  QString settled;
  if (!told.PutBack.isEmpty())
    settled = told.PutBack + GetDlgText(Dlg::FilePutBackAsItWas);
  if (!told.WrittenBack.isEmpty())
    settled += (settled.isEmpty() ? QString() : QStringLiteral(" ")) + told.WrittenBack +
               GetDlgText(Dlg::ChaptersTagsWrittenBack);
  if (!settled.isEmpty())
    ShowStatus(nullptr, WindowStateOf(MainWindow).Options.ColorOK, settled, false);
  QString notes = told.Notes;
  if (!told.Earlier.isEmpty())
    notes += GetDlgText(Dlg::KeptFoldersWhatToDo) + TwoBreaks + told.Earlier;
  if (!notes.isEmpty())
    ShowErrorText(nullptr, notes.trimmed());
}

bool MatroskaSaveRunning() {
  return running().thread != nullptr;
}

void StopMatroskaSave() {
  TPropEditThread *thread = running().thread.get();
  if (!thread)
    return;
  thread->RequestStop();
  // The run's programs get a grace to end before they are killed, and the file is put back only
  // once none of them is left: that may take a few seconds, in which the window goes on drawing
  // itself and saying what it waits for. What the user does meanwhile waits until then. The
  // run ends through its end signal (finishRun), which this loop handles.
  const int serial = running().serial;
  ++stoppingRuns();
  ShowStatus(
      nullptr, clBtnFace,
      GetDlgText(Dlg::StoppingSavePutBackOnceEnded) + u' ' + QFileInfo(thread->CurrentFile()).fileName(),
      false);
  while (MatroskaSaveRunning() && running().serial == serial)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  --stoppingRuns();
}

bool AskStopMatroskaSave(const void *owner) {
  if (!MatroskaSaveRunning() || (owner && running().owner != owner))
    return true;
  // A stop under way is waited for by the one that asked for it; whatever asks meanwhile (a
  // second close of the window) asks again later.
  if (stoppingRuns() > 0 && !TerminationRequested())
    return false;
  if (!TerminationRequested()) {
    TMessageDialog question;
    question.kind = TMsgDlgType::Warning;
    question.caption = QStringLiteral("mkvpropedit");
    question.text = GetDlgText(Dlg::SaveMatroskaFileStillRunning) + QStringLiteral("\r\n") +
                    running().thread->CurrentFile() + TwoBreaks +
                    GetDlgText(Dlg::StopStoppedSaveLeaveMatroska);
    question.buttons = {{mrAbort, GetCmpText(Cmp::Stop)}, {mrCancel, GetCmpText(Cmp::Cancel)}};
    // A stop throws the save away: Enter lets it go on.
    question.defaultResult = mrCancel;
    if (Dialogs().showMessage(question) != mrAbort && !TerminationRequested())
      return false;
  }
  StopMatroskaSave();
  return true;
}

}  // namespace quillon
