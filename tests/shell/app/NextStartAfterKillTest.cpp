// A save into a Matroska file (the real mkvpropedit) whose Quillon is killed (kill -9) at each
// point of the write, and the next start: a write cut off before it changed the file is settled
// without a word; one cut off in the write is called possibly damaged; one whose program had
// ended well is called saved (read back as saved, or reading back whole now), and the question
// offers to keep it; one whose read-back found the file other than written says what it found.
// Every question keeps the file on Enter. After each answer the file is checked with mkvextract
// and by its SHA-1.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "headless/texts/TextCatalogue.h"
#include "model/base/OntoDisk.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "model/mkvtoolnix/PropEditThread.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/MatroskaSaveRun.h"

namespace quillon::test {
namespace {

// Where the save's Quillon is killed.
enum class KillPoint {
  BeforeTheTool,              // the copy is made and on the disk; mkvpropedit was not started
  InTheToolBeforeItWrites,    // mkvpropedit runs, but has not written yet
  DuringTheWrite,             // mkvpropedit has begun to change the file
  AfterTheToolEnded,          // it ended well; the file was not read back yet
  AfterTheReadBack,           // it was read back as saved; the copy is still there
  AfterAReadBackThatDiffers,  // it was read back other than written (a file system that damages
                              // what it is given); the file is not put back yet
};

// Waits until the file no longer holds `before`, woken by each change the system tells of.
bool waitForChange(const QString &path, const QByteArray &before) {
  const int changes = ::inotify_init1(IN_CLOEXEC);
  if (changes < 0 || ::inotify_add_watch(changes, QFile::encodeName(path).constData(), IN_MODIFY) < 0)
    return false;
  bool changed = readFile(path) != before;
  while (!changed) {
    pollfd told{changes, POLLIN, 0};
    if (::poll(&told, 1, kEventTimeoutMs) <= 0)
      break;
    char events[4096];
    (void)!::read(changes, events, sizeof events);
    changed = readFile(path) != before;
  }
  ::close(changes);
  return changed;
}

// Kills this process once the notes of the write's end begin with `notes`, as they are forced
// onto the disk.
void killOnceTheEndNotesRead(const QByteArray &notes) {
  WatchForcingOntoDisk([notes](const QString &path) {
    if (path.endsWith(u'/' + RecoveryEndName) && readFile(path).startsWith(notes))
      ::raise(SIGKILL);
  });
}

class NextStartAfterKillTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetMainWindow(&window());
    SetMKVToolNixFolder(QString());
    dialogs = scriptDialogs();
  }
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    ShellTest::TearDown();
  }
  ScriptedDialogs *dialogs = nullptr;
};

TEST_F(NextStartAfterKillTest, TellsAWriteCutOffFromASaveThatHadEndedAndKeepsTheFileOnEnter) {
  if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
    GTEST_SKIP() << "strace is not installed";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KilledCopyFolder shared;
  const char *recoveryVariable = "QUILLON_TEST_KILLED_SAVE_RECOVERY";
  if (shared.inTest())
    qputenv(recoveryVariable, QFile::encodeName(RecoveryFolder()));
  const QString keptIn = QStringLiteral("\r\n") + GetDlgText(Dlg::KeptWhatTheFileHeldIn);
  // What the file holds after the answer.
  enum class Holds { AsBefore, AsTheKillLeftIt };
  const struct Case {
    const char *name;
    KillPoint point;
    int answer;
    QString why;  // why the copy was kept, as the question says; empty: no question
    Dlg what;     // what it offers
    Holds holds;
    QStringList chapters;  // as mkvextract reads them then; empty: not read
    bool folderStays;
  } cases[] = {
      {"killed before the tool",
       KillPoint::BeforeTheTool,
       mrNone,
       {},
       Dlg::PutFileBackAsItWas,
       Holds::AsBefore,
       {QStringLiteral("One")},
       false},
      {"killed in the tool before it wrote",
       KillPoint::InTheToolBeforeItWrites,
       mrNone,
       {},
       Dlg::PutFileBackAsItWas,
       Holds::AsBefore,
       {QStringLiteral("One")},
       false},
      {"killed during the write, put back",
       KillPoint::DuringTheWrite,
       mrYes,
       GetDlgText(Dlg::WriteIntoFileCutOff),
       Dlg::PutFileBackAsItWas,
       Holds::AsBefore,
       {QStringLiteral("One")},
       false},
      {"killed during the write, Enter",
       KillPoint::DuringTheWrite,
       ScriptedDialogs::kEnter,
       GetDlgText(Dlg::WriteIntoFileCutOff),
       Dlg::PutFileBackAsItWas,
       Holds::AsTheKillLeftIt,
       {},
       true},
      {"killed after the tool ended, put back",
       KillPoint::AfterTheToolEnded,
       mrYes,
       GetDlgText(Dlg::SaveEndedReadsWholeNow) + keptIn,
       Dlg::KeepSavedOrPutBack,
       Holds::AsBefore,
       {QStringLiteral("One")},
       false},
      {"killed after the tool ended, Enter",
       KillPoint::AfterTheToolEnded,
       ScriptedDialogs::kEnter,
       GetDlgText(Dlg::SaveEndedReadsWholeNow) + keptIn,
       Dlg::KeepSavedOrPutBack,
       Holds::AsTheKillLeftIt,
       {QStringLiteral("Saved chapter")},
       false},
      {"killed after the read-back, put back",
       KillPoint::AfterTheReadBack,
       mrYes,
       GetDlgText(Dlg::SaveEndedReadBackAsSaved) + keptIn,
       Dlg::KeepSavedOrPutBack,
       Holds::AsBefore,
       {QStringLiteral("One")},
       false},
      {"killed after the read-back, Enter",
       KillPoint::AfterTheReadBack,
       ScriptedDialogs::kEnter,
       GetDlgText(Dlg::SaveEndedReadBackAsSaved) + keptIn,
       Dlg::KeepSavedOrPutBack,
       Holds::AsTheKillLeftIt,
       {QStringLiteral("Saved chapter")},
       false},
      {"killed after a read-back that differs, put back",
       KillPoint::AfterAReadBackThatDiffers,
       mrYes,
       GetDlgText(Dlg::WriteNotEndedWellNotPutBack),
       Dlg::PutFileBackAsItWas,
       Holds::AsBefore,
       {QStringLiteral("One")},
       false},
      {"killed after a read-back that differs, Enter",
       KillPoint::AfterAReadBackThatDiffers,
       ScriptedDialogs::kEnter,
       GetDlgText(Dlg::WriteNotEndedWellNotPutBack),
       Dlg::PutFileBackAsItWas,
       Holds::AsTheKillLeftIt,
       {QStringLiteral("Sated chapter")},
       true},
  };
  int number = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = shared.filePath(QStringLiteral("case%1").arg(++number));
    const QString film = folder + QStringLiteral("/film.mkv");
    const QString saved = folder + QStringLiteral("/saved.xml");
    const QString tools = folder + QStringLiteral("/tools");
    if (shared.inTest()) {
      ASSERT_TRUE(QDir().mkpath(folder));
      writeFile(
          folder + QStringLiteral("/one.xml"),
          "<?xml version=\"1.0\"?><Chapters><EditionEntry><ChapterAtom><ChapterTimeStart>00:00:01.000000000"
          "</ChapterTimeStart><ChapterDisplay><ChapterString>One</ChapterString></ChapterDisplay>"
          "</ChapterAtom></EditionEntry></Chapters>");
      writeFile(
          saved,
          "<?xml version=\"1.0\"?><Chapters><EditionEntry><ChapterAtom><ChapterTimeStart>00:00:02.000000000"
          "</ChapterTimeStart><ChapterDisplay><ChapterString>Saved chapter</ChapterString></ChapterDisplay>"
          "</ChapterAtom></EditionEntry></Chapters>");
      MatroskaFileOptions options;
      options.globalOptions = {QStringLiteral("--chapters"), folder + QStringLiteral("/one.xml")};
      makeMatroskaFile(film, options);
      switch (c.point) {
        case KillPoint::InTheToolBeforeItWrites:
          // Every write into the file waits before it begins.
          writeTamperedMkvpropedit(tools, "delay_enter=600000000");
          break;
        case KillPoint::DuringTheWrite:
          // The first write into the file is made, then it waits.
          writeTamperedMkvpropedit(tools, "delay_exit=600000000");
          break;
        case KillPoint::AfterAReadBackThatDiffers:
          writeDamagingMkvpropedit(tools, {{}, "Saved chapter", "Sated chapter"});
          break;
        default:
          break;
      }
    }
    const QByteArray before = readFile(film);
    if (shared.inTest()) {
      ASSERT_EQ(mkvextractChapterNames(film), QStringList{QStringLiteral("One")});
    }
    EXPECT_EXIT(
        {
          SetMKVToolNixFolder(QFileInfo::exists(tools) ? tools : QString());
          TPropEditJob job = SingleWriteJob(PropEditWrite(film, saved, QString()));
          job.RecoveryFolder = qEnvironmentVariable(recoveryVariable);
          std::optional<std::thread> killer;
          switch (c.point) {
            case KillPoint::BeforeTheTool:
              job.Writes.front().Run = [](TMTX &) {
                ::raise(SIGKILL);
                return false;
              };
              break;
            case KillPoint::InTheToolBeforeItWrites:
              killer.emplace([tools] {
                if (waitForProgramId(tools + u'/' + QLatin1String(TracedProgramIdFile)) > 0)
                  ::raise(SIGKILL);
              });
              break;
            case KillPoint::DuringTheWrite:
              killer.emplace([film, before] {
                if (waitForChange(film, before))
                  ::raise(SIGKILL);
              });
              break;
            case KillPoint::AfterTheToolEnded:
              killOnceTheEndNotesRead("ended well\n");
              break;
            case KillPoint::AfterTheReadBack:
              killOnceTheEndNotesRead("ended well\nsaved ");
              break;
            case KillPoint::AfterAReadBackThatDiffers:
              killOnceTheEndNotesRead("ended well\ndiffers\n");
              break;
          }
          TPropEditThread run(std::move(job));
          run.start();
          run.wait();
          ::_exit(3);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    if (!shared.inTest())
      continue;
    // The tool the killed Quillon started is ended with it.
    if (const QString pid = tools + u'/' + QLatin1String(TracedProgramIdFile); QFileInfo::exists(pid)) {
      ASSERT_TRUE(waitForProcessEnd(readFile(pid).trimmed().toLongLong()));
    }
    const QStringList kept = QDir(RecoveryFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(kept.size(), 1);
    const QString keptFolder = QDir(RecoveryFolder()).filePath(kept.first());
    const QByteArray left = readFile(film);
    EXPECT_EQ(left == before, c.why.isEmpty());

    dialogs->shown.clear();
    dialogs->answers = {c.answer};
    SettleUnfinishedWrites();
    ASSERT_EQ(dialogs->shown.size(), c.why.isEmpty() ? 0 : 1);
    if (!c.why.isEmpty()) {
      const TMessageDialog &question = dialogs->shown.front();
      const QString start = film + QStringLiteral("\r\n") + c.why + QStringLiteral("\r\n");
      const QString end =
          QStringLiteral("\r\n") + keptFolder + QStringLiteral("\r\n\r\n") + GetDlgText(c.what);
      EXPECT_TRUE(question.text.startsWith(start) && question.text.endsWith(end))
          << question.text.toStdString();
      if (c.point == KillPoint::AfterAReadBackThatDiffers) {
        // What the read-back found stands between why and where.
        EXPECT_GT(question.text.size(), start.size() + keptIn.size() + end.size());
        EXPECT_TRUE(question.text.contains(keptIn + end)) << question.text.toStdString();
      } else {
        EXPECT_EQ(question.text, start.chopped(2) + end) << question.text.toStdString();
      }
      ASSERT_EQ(question.buttons.size(), 2);
      EXPECT_EQ(question.buttons[0].label, GetDlgText(Dlg::PutBack));
      EXPECT_EQ(question.buttons[1].label, GetDlgText(Dlg::KeepAsItIs));
      EXPECT_EQ(question.defaultResult, mrNo);
    }
    const QByteArray expected = c.holds == Holds::AsBefore ? before : left;
    EXPECT_EQ(sha1Of(film), QCryptographicHash::hash(expected, QCryptographicHash::Sha1).toHex());
    if (!c.chapters.isEmpty()) {
      EXPECT_EQ(mkvextractChapterNames(film), c.chapters);
    }
    EXPECT_EQ(QFileInfo::exists(keptFolder), c.folderStays);
    QDir(RecoveryFolder()).removeRecursively();
  }
  if (shared.inTest())
    qunsetenv(recoveryVariable);
}

}  // namespace
}  // namespace quillon::test
