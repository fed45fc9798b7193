// Writes into Matroska files that other programs write or hold open: a recording in progress, or
// mkvpropedit itself when a launcher leaves it behind. No write begins while another program
// writes the file; a copy stays while anything but this program holds the file, and a file that
// has grown since its copy was made is never cut back to its old size. The real mkvpropedit runs
// behind each kind of launcher, slowed or failing under strace; the files are read back with
// mkvinfo and mkvextract.
#include "model/base/ModelTexts.h"
#include "model/mkvtoolnix/DiskRunFull.h"
#include "model/mkvtoolnix/FileWriters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "model/mkvtoolnix/ProcessTable.h"
#include "model/mkvtoolnix/PropEditThread.h"
#include "model/mkvtoolnix/PutBackWhenFree.h"
#include "support/OtherUser.h"
#include "support/RecordingRest.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStorageInfo>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <optional>

using namespace quillon;
using namespace quillon::test;

namespace {

QByteArray digest(const QByteArray &bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// A recording in progress, as a program in a session of its own: it appends clusters to the
// file, each with a mark of its own ("REC000001", ...), either through one descriptor it keeps
// open for writing (as ffmpeg does) or opening the file anew for each. How many it has appended
// is in `<file>.count`. One in bursts keeps the file open too, but appends its next cluster only
// when told to (Burst), as a recorder that writes every few seconds.
class Recorder {
public:
  enum TMode { Holds, Reopens, Bursts };
  // `user`: the user the recorder runs as, once it has opened the file (Holds and Bursts).
  Recorder(const QString &file, TMode mode, std::optional<std::pair<uid_t, gid_t>> user = std::nullopt)
      : m_count(file + QStringLiteral(".count")) {
    static const char script[] = R"(
import os, sys, time
path, count, mode, user = sys.argv[1:5]
os.setsid()
held = open(path, 'ab') if mode != 'reopens' else None
if user:
    uid, gid = map(int, user.split(':'))
    os.setgroups([])
    os.setgid(gid)
    os.setuid(uid)
n = 0
while True:
    n += 1
    mark = b'REC%06d' % n
    block = b'\xa3' + bytes([0x80 | (len(mark) + 4)]) + b'\x81\x00\x00\x80' + mark
    data = b'\xe7\x81\x00' + block
    cluster = b'\x1f\x43\xb6\x75' + bytes([0x80 | len(data)]) + data
    if held:
        held.write(cluster)
        held.flush()
    else:
        with open(path, 'ab') as once:
            once.write(cluster)
    with open(count + '.new', 'w') as note:
        note.write(str(n))
    os.replace(count + '.new', count)
    if n == 1:
        print('recording', flush=True)
    elif mode == 'bursts':
        print('burst', flush=True)
    if mode != 'bursts':
        time.sleep(0.02)
    elif not sys.stdin.readline():
        break
)";
    m_process.start(QStringLiteral("python3"),
                    {QStringLiteral("-c"), QString::fromLatin1(script), file, m_count,
                     mode == Holds    ? QStringLiteral("holds")
                     : mode == Bursts ? QStringLiteral("bursts")
                                      : QStringLiteral("reopens"),
                     user ? QStringLiteral("%1:%2").arg(user->first).arg(user->second) : QString()});
    // The line may come in more than one piece when the machine is busy.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(kEventTimeoutMs)) {
    }
    EXPECT_EQ(m_process.readLine(), "recording\n");
  }
  ~Recorder() { End(); }
  // A recorder in bursts appends its next cluster now; returns once it is in the file.
  void Burst() {
    m_process.write("\n");
    while (!m_process.canReadLine() && m_process.waitForReadyRead(kEventTimeoutMs)) {
    }
    EXPECT_EQ(m_process.readLine(), "burst\n");
  }
  // How a message names it.
  QString Name() const { return QStringLiteral("python3 (process %1)").arg(m_process.processId()); }
  // Ends the recording; the number of clusters it appended.
  int End() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(kEventTimeoutMs);
    }
    return readFile(m_count).toInt();
  }

private:
  QString m_count;
  QProcess m_process;
};

// How a launcher in front of mkvpropedit starts it.
struct LauncherKind {
  const char *name;
  // The script's lines that start the command in "$@" ("$0" is the script).
  QByteArray lines;
  bool needsSandbox = false;
};

// A daemon as services start themselves: it forks twice, the middle process in a session of its
// own ends at once, and the program closes every descriptor it inherited before it starts (the
// run's output pipe and the lock it was handed among them). The launcher notes its process id
// in "$0.daemon".
const QByteArray kDaemonStart = R"(python3 - "$0.daemon" "$@" <<'EOF'
import os, sys
note, program = sys.argv[1], sys.argv[2:]
if os.fork() == 0:
    os.setsid()
    if os.fork() == 0:
        os.closerange(0, 65536)
        os.open('/dev/null', os.O_RDWR)
        os.dup2(0, 1)
        os.dup2(0, 2)
        open(note + '.new', 'w').write(str(os.getpid()))
        os.rename(note + '.new', note)
        os.execv(program[0], program)
    os._exit(0)
os.wait()
EOF
)";

const LauncherKind kLaunchers[] = {
    {"exec", "exec \"$@\"\n"},
    {"sh without exec", "(trap '' TERM; exec \"$@\")\n"},
    {"setsid -w", "setsid -w \"$@\"\n"},
    {"setsid -f", "setsid -f \"$@\"\nexit 0\n"},
    {"bwrap", "bwrap --dev-bind / / --new-session \"$@\"\n", true},
    {"bwrap --unshare-pid --die-with-parent",
     "bwrap --dev-bind / / --new-session --unshare-pid --die-with-parent \"$@\"\n", true},
    {"a daemon, and the launcher returns at once", kDaemonStart + "exit 0\n"},
    {"a daemon the launcher polls for",
     kDaemonStart + "while [ ! -s \"$0.daemon\" ]; do sleep 0.05; done\n"
                    "while [ -d /proc/$(cat \"$0.daemon\") ]; do sleep 0.05; done\nexit 0\n"},
};

// The mkvpropedit that runs on `file` now, as this system's process list shows it (also one in a
// sandbox of its own process ids); 0 when none does.
qint64 mkvpropeditOn(const QString &file) {
  qint64 found = 0;
  const QByteArray path = QFile::encodeName(file);
  const QString real =
      QFileInfo(QStandardPaths::findExecutable(QStringLiteral("mkvpropedit"))).canonicalFilePath();
  ForEachProcessId([&](pid_t pid) {
    // The program itself, not a launcher script of the same name.
    if (found || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != real)
      return;
    QFile arguments(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (arguments.open(QIODevice::ReadOnly) && arguments.readAll().split('\0').contains(path))
      found = pid;
  });
  return found;
}

// Whether the process has `file` open.
bool holdsFile(qint64 pid, const QString &file) {
  struct stat target {};
  if (pid <= 0 || ::stat(QFile::encodeName(file).constData(), &target) != 0)
    return false;
  bool holds = false;
  ForEachOpenDescriptor(pid_t(pid), [&](int, const struct stat &open) {
    holds = holds || (open.st_dev == target.st_dev && open.st_ino == target.st_ino);
  });
  return holds;
}

// Runs the rest of the process with every change of a file's size refused (EPERM), as a FUSE
// driver of FAT refuses it.
bool refuseSizeChanges() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_ftruncate, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_truncate, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A cluster as a recording appends it, with the mark "REC" and `number` in six digits, as octal
// escapes for printf in a shell script.
QByteArray recordedClusterForPrintf(int number) {
  const QByteArray mark = "REC" + QByteArray::number(number).rightJustified(6, '0');
  const QByteArray block =
      QByteArray::fromHex("A3") + char(0x80 | (mark.size() + 4)) + QByteArray::fromHex("81000080") + mark;
  const QByteArray data = QByteArray::fromHex("E78100") + block;
  const QByteArray cluster = QByteArray::fromHex("1F43B675") + char(0x80 | data.size()) + data;
  QByteArray escaped;
  for (const char byte : cluster) escaped += '\\' + QByteArray::number(uchar(byte), 8).rightJustified(3, '0');
  return escaped;
}

// Waits until the process clock has passed `tick`.
void waitForTheClockToPass(std::uint64_t tick) {
  ASSERT_TRUE(waitUntil([tick] { return ProcessClockNow() > tick; }));
}

}  // namespace

class HeldFileWriteTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    SetMKVToolNixFolder(QString());
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
      GTEST_SKIP() << "strace is not installed";
    m_files = makeGrowingChapterFiles(home());
    m_original = readFile(m_files.matroska);
    m_names = mkvextractChapterNames(m_files.matroska);
    ASSERT_EQ(m_names.size(), 26);
    m_chaptersAndTags = mkvextractChaptersAndTags(m_files.matroska);
    ASSERT_TRUE(m_chaptersAndTags.contains("_STATISTICS_TAGS"));
  }
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    QuillonHomeTest::TearDown();
  }
  QString recovery() const { return homeFile(QStringLiteral("Recovery")); }
  QStringList keptFolders() const { return QDir(recovery()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
  TPropEditJob job(TMatroskaWrite write) const {
    TPropEditJob job = SingleWriteJob(std::move(write));
    job.RecoveryFolder = recovery();
    return job;
  }
  TPropEditJob chaptersJob() const {
    return job(PropEditWrite(m_files.matroska, m_files.newChapters, QString()));
  }
  // Each route by which the program writes into an existing Matroska file, as it builds its write.
  std::vector<std::pair<const char *, TMatroskaWrite>> routes() const {
    const QString file = m_files.matroska;
    const QString tags = homeFile(QStringLiteral("tags.xml"));
    writeFile(tags,
              "<?xml version=\"1.0\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue></Targets>"
              "<Simple><Name>TITLE</Name><String>A new title</String></Simple></Tag></Tags>\n");
    const QString attached = homeFile(QStringLiteral("menu.txt"));
    writeFile(attached, "a menu");
    TMTXAttachment attachment;
    attachment.Description = QStringLiteral("menu");
    attachment.FileName = attached;
    TMatroskaWrite statistics{file, [file](TMTX &mtx) { return mtx.ChangeTrackStatisticsTags(file, false); },
                              0, true};
    statistics.Content.Chapters.Kind = TWrittenPart::LeftAlone;
    return {
        {"the chapter editor's save", PropEditWrite(file, m_files.newChapters, QString())},
        {"the tags editor's save", PropEditWrite(file, QString(), tags)},
        {"Remove chapters", PropEditWrite(file, MTXRemoveElement, QString())},
        {"Remove tags", PropEditWrite(file, QString(), MTXRemoveElement)},
        {"the statistics tags", statistics},
        {"Multi-MKV's Create", PropEditWriteOfCopies(file, m_files.newChapters, QString())},
        {"Multi-MKV's undo", PropEditWrite(file, m_files.newChapters, tags)},
        {"a segment linking menu", PropEditWrite(file, m_files.newChapters, tags, {attachment})},
    };
  }

  // The real mkvpropedit behind `launcher`, under strace: each read of the file it edits takes
  // `readDelayUs` (it looks at the file a while, open for reading only), its writes into it fail
  // with EIO as `failingWrites` says (strace's "when": from the third on by default).
  QString launchedMkvpropedit(const QString &folder, const LauncherKind &launcher, int readDelayUs,
                              const QByteArray &failingWrites = "3+") {
    QDir().mkpath(folder);
    for (const char *name : {"mkvmerge", "mkvextract"})
      QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), folder + u'/' + QLatin1String(name));
    const QByteArray strace = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("strace")));
    const QByteArray real = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("mkvpropedit")));
    const QString traced = folder + QStringLiteral("/traced-mkvpropedit");
    writeFile(traced, "#!/bin/sh\necho $$ > " +
                          shellQuote(QFile::encodeName(folder + u'/' + TracedProgramIdFile)) + "\nexec " +
                          shellQuote(real) + " \"$@\"\n");
    const QString inner = folder + QStringLiteral("/strace-mkvpropedit");
    writeFile(inner, "#!/bin/sh\nexec " + shellQuote(strace) + " -f -o /dev/null -P \"$1\"" +
                         " -e trace=read,pread64,write,pwrite64 -e inject=read,pread64:delay_exit=" +
                         QByteArray::number(readDelayUs) + " -e inject=write,pwrite64:error=EIO:when=" +
                         failingWrites + " " + shellQuote(QFile::encodeName(traced)) + " \"$@\"\n");
    writeFile(folder + QStringLiteral("/mkvpropedit"),
              "#!/bin/sh\nset -- " + shellQuote(QFile::encodeName(inner)) + " \"$@\"\n" + launcher.lines);
    for (const QString &script : {traced, inner, folder + QStringLiteral("/mkvpropedit")})
      QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
  }

  // The file as it was: its bytes, its structure as mkvinfo reads it, its chapters and tags as
  // mkvextract reads them.
  void expectAsBefore() const {
    EXPECT_EQ(digest(readFile(m_files.matroska)), digest(m_original));
    expectChaptersAndTagsAsBefore();
  }
  void expectChaptersAndTagsAsBefore() const {
    QByteArray structure;
    EXPECT_EQ(runProgram(QStringLiteral("mkvinfo"), {m_files.matroska}, &structure), 0)
        << structure.toStdString();
    EXPECT_FALSE(structure.contains("Error")) << structure.toStdString();
    EXPECT_EQ(mkvextractChapterNames(m_files.matroska), m_names);
    EXPECT_EQ(mkvextractChaptersAndTags(m_files.matroska), m_chaptersAndTags);
  }
  // The file begins with what it held before and still holds every cluster the recorder
  // appended, and its chapters and tags read as before.
  void expectRecordingWhole(int appended) const {
    const QByteArray now = readFile(m_files.matroska);
    EXPECT_EQ(digest(now.left(m_original.size())), digest(m_original));
    for (int n = 1; n <= appended; ++n)
      EXPECT_TRUE(now.contains(QByteArray("REC") + QByteArray::number(n).rightJustified(6, '0'))) << n;
    expectChaptersAndTagsAsBefore();
  }

  GrowingChapterFiles m_files;
  QByteArray m_original;
  QStringList m_names;
  QByteArray m_chaptersAndTags;
};

// Every other process that has the file open is named, in any mode, and one started with the file
// among its arguments that has not opened it yet; this program's own descriptors are not.
TEST_F(HeldFileWriteTest, EveryOtherProcessThatHoldsTheFileOpenIsNamed) {
  const QString file = m_files.matroska;
  const struct {
    const char *name;
    QString redirection;  // none: no other process opens it
    bool writes;
  } cases[] = {
      {"nobody else", {}, false},
      {"a reader", QStringLiteral("<"), false},
      {"an appender", QStringLiteral(">>"), true},
      {"a reader and writer", QStringLiteral("<>"), true},
  };
  QFile own(file);
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QProcess other;
    if (!c.redirection.isEmpty()) {
      other.start(QStringLiteral("setsid"), {QStringLiteral("sh"), QStringLiteral("-c"),
                                             QStringLiteral("exec 3%1\"$0\" && echo open && exec sleep %2")
                                                 .arg(c.redirection)
                                                 .arg(kStoppedToolSeconds),
                                             file});
      ASSERT_TRUE(other.waitForReadyRead(kEventTimeoutMs));
      ASSERT_TRUE(
          waitUntil([&] { return ProcessName(pid_t(other.processId())) == QStringLiteral("sleep"); }));
    }
    const TFileWriters holders = FindFileHolders(file);
    EXPECT_FALSE(holders.Unseen);
    const QString named = QStringLiteral("sleep (process %1)").arg(other.processId());
    if (c.redirection.isEmpty()) {
      EXPECT_TRUE(holders.Empty()) << holders.Text().toStdString();
      EXPECT_TRUE(StillHeldOpen(file).isEmpty());
    } else {
      ASSERT_EQ(holders.Named.size(), 1u) << holders.Text().toStdString();
      EXPECT_EQ(holders.Text(), named);
      EXPECT_TRUE(StillHeldOpen(file).contains(named));
    }
    EXPECT_EQ(FindFileWriters(file).Empty(), !c.writes);
    other.kill();
    other.waitForFinished(kEventTimeoutMs);
  }
  // Handed the file, not yet opened it.
  QProcess handed;
  handed.start(QStringLiteral("setsid"),
               {QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("echo started; sleep %1; :").arg(kStoppedToolSeconds), file});
  ASSERT_TRUE(handed.waitForReadyRead(kEventTimeoutMs));
  EXPECT_EQ(FindFileHolders(file).Text(), QStringLiteral("sh (process %1)").arg(handed.processId()));
  EXPECT_TRUE(FindFileWriters(file).Empty());
  handed.kill();
  handed.waitForFinished(kEventTimeoutMs);
}

// A save into a file that a recording in progress writes is refused before anything is copied or
// written, by whichever route it comes, and the message names the recorder with its process id.
TEST_F(HeldFileWriteTest, NoWriteBeginsWhileAnotherProgramWritesTheFile) {
  for (auto &[route, write] : routes()) {
    SCOPED_TRACE(route);
    Recorder recorder(m_files.matroska, Recorder::Holds);
    TPropEditThread thread(job(write));
    thread.start();
    thread.wait();
    const TPropEditResult result = thread.Result();
    const QString named = recorder.Name();
    const int appended = recorder.End();
    EXPECT_FALSE(result.Done);
    EXPECT_FALSE(result.Stopped);
    EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::None);
    EXPECT_TRUE(result.ErrorText.contains(named)) << result.ErrorText.toStdString();
    EXPECT_TRUE(keptFolders().isEmpty()) << keptFolders().join(u' ').toStdString();
    expectRecordingWhole(appended);
    writeFile(m_files.matroska, m_original);
  }
}

// A recorder that opens the file anew for each cluster holds it only for moments: the save goes
// ahead, but the put-back after a failed write never cuts off what the recording added. It waits
// for the user, who is told the sizes; the next start writes back only the kept parts.
TEST_F(HeldFileWriteTest, APutBackNeverCutsOffWhatAnotherProgramAddedSinceTheCopy) {
  for (const bool writeChangedTheFile : {true, false}) {
    SCOPED_TRACE(writeChangedTheFile ? "the failed write changed the file"
                                     : "the write failed before it changed it");
    writeFile(m_files.matroska, m_original);
    std::optional<TMatroskaWriteGuard> writing(std::in_place);
    TMatroskaWriteGuard &guard = *writing;
    ASSERT_TRUE(
        guard.Keep(m_files.matroska, recovery(), TWriteReach{false, QFileInfo(m_files.newChapters).size()}))
        << guard.ErrorText.toStdString();
    if (writeChangedTheFile) {
      // mkvpropedit fails half-way through moving the chapters to the end of the file.
      SetMKVToolNixFolder(writeTamperedMkvpropedit(homeFile(QStringLiteral("failing")), "error=EIO:when=3+"));
      TMTX mtx;
      EXPECT_FALSE(mtx.PropEdit(m_files.matroska, m_files.newChapters, {}, QString()));
      SetMKVToolNixFolder(QString());
      ASSERT_NE(digest(readFile(m_files.matroska)), digest(m_original));
    }
    int appended = 0;
    {
      Recorder recorder(m_files.matroska, Recorder::Reopens);
      ASSERT_TRUE(waitUntil([&] { return readFile(m_files.matroska + ".count").toInt() >= 5; }));
      appended = recorder.End();
    }
    const qint64 grown = QFileInfo(m_files.matroska).size();
    const TMatroskaWriteGuard::TPutBack outcome = guard.PutBack();
    EXPECT_EQ(QFileInfo(m_files.matroska).size(), grown) << "the file was cut back";
    if (!writeChangedTheFile) {
      // Nothing the write changes was changed: nothing is put back, and nothing is cut off.
      EXPECT_EQ(outcome, TMatroskaWriteGuard::TPutBack::None) << guard.ErrorText.toStdString();
      EXPECT_TRUE(keptFolders().isEmpty());
      expectRecordingWhole(appended);
      continue;
    }
    ASSERT_EQ(outcome, TMatroskaWriteGuard::TPutBack::KeptOnly);
    const QString sizes = GetMdlText(Mdl::GrownSinceKept)
                              .arg(QDir::toNativeSeparators(m_files.matroska))
                              .arg(grown)
                              .arg(m_original.size())
                              .arg(grown - m_original.size());
    EXPECT_EQ(guard.ErrorText, sizes);
    const QString folder = guard.Folder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(readFile(QDir(folder).filePath(RecoveryChaptersName)).count("<ChapterAtom>"), 26);
    writing.reset();

    // The next start names the reason and the sizes; only once the user agreed, the kept parts
    // are written back, and the file keeps its size.
    TMatroskaWriteGuard left;
    ASSERT_EQ(left.TakeOver(folder), TMatroskaWriteGuard::TLeftOver::CanPutBack)
        << left.ErrorText.toStdString();
    EXPECT_EQ(left.WhyKept(), sizes);
    EXPECT_EQ(left.GrownTo(), grown);
    EXPECT_EQ(left.GrownFrom(), m_original.size());
    left.AllowPutBackOfGrownFile();
    EXPECT_EQ(left.PutBack(), TMatroskaWriteGuard::TPutBack::PutBack) << left.ErrorText.toStdString();
    EXPECT_EQ(QFileInfo(m_files.matroska).size(), grown);
    expectRecordingWhole(appended);
    EXPECT_TRUE(keptFolders().isEmpty()) << keptFolders().join(u' ').toStdString();
  }
}

// The same during a save: a recorder appends while mkvpropedit looks at the file, whose writes
// then fail (EIO) before they change it. While the recorder still uses the file, its copy stays
// and the result says the file may still change; nothing is ever cut off the recording.
TEST_F(HeldFileWriteTest, AFailedSaveDuringARecordingKeepsTheRecordingWhole) {
  const QString tools = launchedMkvpropedit(homeFile(QStringLiteral("tools")), kLaunchers[0], 500000, "1+");
  SetMKVToolNixFolder(tools);
  std::optional<Recorder> recorder;
  TPropEditThread thread(chaptersJob());
  thread.start();
  // The recording starts once mkvpropedit looks at the file (the copy is made by then).
  ASSERT_TRUE(waitUntil(
      [&] { return holdsFile(mkvpropeditOn(m_files.matroska), m_files.matroska) || thread.isFinished(); }));
  ASSERT_FALSE(thread.isFinished());
  recorder.emplace(m_files.matroska, Recorder::Reopens);
  const QString named = recorder->Name();
  thread.wait();
  const TPropEditResult result = thread.Result();
  const int appended = recorder->End();
  EXPECT_FALSE(result.Done);
  EXPECT_GT(appended, 0);
  // The recorder is seen using the file (it is named, or what starts it) unless mkvpropedit ended
  // before the recorder had even begun; nothing is put back either way.
  EXPECT_NE(result.PutBack, TMatroskaWriteGuard::TPutBack::PutBack);
  if (result.PutBack == TMatroskaWriteGuard::TPutBack::KeptOnly) {
    EXPECT_TRUE(result.PutBackProblem.contains(named) ||
                result.PutBackProblem.contains(QStringLiteral(" (process ")))
        << result.PutBackProblem.toStdString();
    EXPECT_TRUE(result.PutBackProblem.contains(GetMdlText(Mdl::FileMayStillChange)))
        << result.PutBackProblem.toStdString();
    // Once the recording has ended: the write changed nothing, so nothing is put back or cut off.
    const QStringList kept = keptFolders();
    ASSERT_EQ(kept.size(), 1);
    TMatroskaWriteGuard left;
    EXPECT_EQ(left.TakeOver(QDir(recovery()).filePath(kept.front())),
              TMatroskaWriteGuard::TLeftOver::Unchanged)
        << left.ErrorText.toStdString();
    left.Discard();
  }
  EXPECT_TRUE(keptFolders().isEmpty());
  expectRecordingWhole(appended);
}

// A put-back into a file whose size is already right changes no size: a file system that refuses
// any change of size (a FUSE driver of FAT) still gets its file back.
TEST_F(HeldFileWriteTest, APutBackOfAFileOfTheRightSizeChangesNoSize) {
  TMatroskaWriteGuard guard;
  ASSERT_TRUE(guard.Keep(m_files.matroska, recovery(), TWriteReach{false, 0}))
      << guard.ErrorText.toStdString();
  // A write cut off half-way that left the size as it was: the chapters are zeros now.
  QByteArray damaged = m_original;
  const qsizetype chapters = damaged.indexOf(QByteArray::fromHex("1043A770"));
  ASSERT_GT(chapters, 0);
  damaged.replace(chapters, 64, QByteArray(64, '\0'));
  writeFile(m_files.matroska, damaged);
  EXPECT_EXIT(
      {
        if (!refuseSizeChanges())
          std::_Exit(2);
        QFile probe(m_files.matroska);
        if (!probe.open(QIODevice::ReadWrite) || probe.resize(probe.size()))
          std::_Exit(3);  // the file system does not refuse it: the test shows nothing
        probe.close();
        const TMatroskaWriteGuard::TPutBack outcome = guard.PutBack();
        std::fprintf(stderr, "%s\n", guard.ErrorText.toLocal8Bit().constData());
        std::_Exit(outcome == TMatroskaWriteGuard::TPutBack::PutBack ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // The child put it back (the parent's guard still holds the folder).
  expectAsBefore();
}

// mkvpropedit behind each kind of launcher, stopped while it still looks at the file (open for
// reading only), or left to fail half-way (EIO). Whatever outlives the run: while it holds the
// file the copy stays and the message says the file may still change, never "stopped" or "put
// back"; once it has ended, the file is put back as it was.
TEST_F(HeldFileWriteTest, TheCopyStaysWhileAProgramTheWriteLeftBehindHoldsTheFile) {
  const bool sandbox = sandboxUsable();
  for (const LauncherKind &launcher : kLaunchers) {
    if (launcher.needsSandbox && !sandbox)
      continue;
    for (const bool stop : {true, false}) {
      SCOPED_TRACE(std::string(launcher.name) + (stop ? ", stopped while it reads" : ", failing half-way"));
      writeFile(m_files.matroska, m_original);
      const QString tools = launchedMkvpropedit(
          homeFile(QStringLiteral("%1 %2").arg(QString::fromLatin1(launcher.name)).arg(stop)), launcher,
          400000);
      SetMKVToolNixFolder(tools);
      TPropEditThread thread(chaptersJob());
      thread.start();
      if (stop) {
        ASSERT_TRUE(waitUntil([&] {
          return holdsFile(mkvpropeditOn(m_files.matroska), m_files.matroska) || thread.isFinished();
        }));
        thread.RequestStop();
      }
      thread.wait();
      const TPropEditResult result = thread.Result();
      const qint64 traced = mkvpropeditOn(m_files.matroska);
      const bool outlived = holdsFile(traced, m_files.matroska);
      EXPECT_FALSE(result.Done);
      const QString text = result.ErrorText + u' ' + result.PutBackProblem;
      if (result.PutBack == TMatroskaWriteGuard::TPutBack::KeptOnly) {
        EXPECT_FALSE(result.Stopped);
        EXPECT_TRUE(text.contains(GetMdlText(Mdl::FileMayStillChange))) << text.toStdString();
      } else {
        EXPECT_FALSE(outlived) << "the copy went while mkvpropedit still held the file";
      }
      if (outlived) {
        // Named as it was when the run ended: mkvpropedit, or what was about to start it.
        EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::KeptOnly);
        EXPECT_TRUE(text.contains(QStringLiteral(" (process "))) << text.toStdString();
      }
      // A copy that waits only for the programs that use the file is put back in this session,
      // as soon as they have gone.
      EXPECT_EQ(result.PutBackWaits, result.PutBack == TMatroskaWriteGuard::TPutBack::KeptOnly);
      std::optional<TPutBackWhenFree> putBack;
      if (result.PutBackWaits) {
        putBack.emplace(m_files.matroska, result.RecoveryFolder);
        putBack->start();
      }
      // Whatever the write left behind ends (mkvpropedit, strace, the launcher); then the kept
      // copy puts the file back.
      if (traced > 0) {
        ASSERT_TRUE(waitForProcessEnd(traced));
      }
      if (putBack) {
        ASSERT_TRUE(putBack->wait(QDeadlineTimer(kEventTimeoutMs)));
        EXPECT_EQ(putBack->Outcome(), TJobOutcome::Done);
        EXPECT_NE(putBack->PutBack(), TMatroskaWriteGuard::TPutBack::KeptOnly)
            << putBack->ErrorText().toStdString();
      }
      ASSERT_TRUE(waitUntil([&] { return FindFileHolders(m_files.matroska).Empty(); }))
          << FindFileHolders(m_files.matroska).Text().toStdString();
      for (const QString &name : keptFolders()) {
        TMatroskaWriteGuard left;
        const TMatroskaWriteGuard::TLeftOver state = left.TakeOver(QDir(recovery()).filePath(name));
        if (state == TMatroskaWriteGuard::TLeftOver::Unchanged) {
          left.Discard();
          continue;
        }
        ASSERT_EQ(state, TMatroskaWriteGuard::TLeftOver::CanPutBack) << left.ErrorText.toStdString();
        EXPECT_FALSE(left.WhyKept().isEmpty());
        EXPECT_EQ(left.PutBack(), TMatroskaWriteGuard::TPutBack::PutBack) << left.ErrorText.toStdString();
      }
      expectAsBefore();
      EXPECT_TRUE(keptFolders().isEmpty()) << keptFolders().join(u' ').toStdString();
    }
  }
}

// A recording of another user, whose descriptors this program cannot look at and whose file it
// cannot ask the system about: by whichever route, nothing is written into the file while it may
// still grow, nothing is kept, and the message says why. One that writes steadily changes it while
// it is looked at; one that writes in bursts seconds apart, as ffmpeg's Matroska muxer does, has
// its file written only once it has rested longer than such a pause, and what the save waits for
// is said meanwhile: a burst during the wait refuses the save, and a recording that has ended is
// saved into once its file has rested.
TEST_F(HeldFileWriteTest, NoWriteBeginsIntoAFileThatAnotherUsersRecordingChanges) {
  std::string why;
  const std::optional<std::pair<uid_t, gid_t>> user = otherUser(why);
  if (!user)
    GTEST_SKIP() << why;
  // The recorder writes its count beside the file, as that user.
  QFile::setPermissions(home(), QFileDevice::Permissions(0x7777));
  const OtherUsersUnseen unseen;
  enum TRecording { Steady, BurstWhileWaiting, Ended };
  const struct {
    const char *name;
    TRecording recording;
    int restMs;  // 0: the program's own
  } cases[] = {
      {"a recording that writes steadily", Steady, 0},
      // Only a burst ends a rest of an hour.
      {"a burst while the save waits", BurstWhileWaiting, 3600 * 1000},
      // A rest of a fifth of a second ends by itself.
      {"the recording has ended", Ended, 200},
  };
  const QString file = QDir::toNativeSeparators(m_files.matroska);
  for (const auto &c : cases) {
    const RecordingRestScope rest(c.restMs);
    for (auto &[route, write] : routes()) {
      SCOPED_TRACE(std::string(route) + ", " + c.name);
      writeFile(m_files.matroska, m_original);
      ASSERT_EQ(::chown(QFile::encodeName(m_files.matroska).constData(), user->first, user->second), 0);
      Recorder recorder(m_files.matroska, c.recording == Steady ? Recorder::Holds : Recorder::Bursts, user);
      ASSERT_TRUE(FindFileWriters(m_files.matroska).Empty()) << "the recorder is seen";
      if (c.recording == Ended)
        recorder.End();
      TPropEditThread thread(job(write));
      QStringList said;
      const QObject window;
      QObject::connect(&thread, &TPropEditThread::Waiting, &window,
                       [&](const QString &text) { said << text; });
      thread.start();
      if (c.recording == BurstWhileWaiting) {
        ASSERT_TRUE(waitUntil([&] { return !said.isEmpty() || thread.isFinished(); }));
        ASSERT_FALSE(said.isEmpty()) << "the save did not wait";
        recorder.Burst();
      }
      thread.wait();
      QCoreApplication::processEvents();
      const TPropEditResult result = thread.Result();
      const int appended = recorder.End();
      if (!said.isEmpty() && c.restMs > 0) {
        // What is awaited, with the seconds of the rest still to come; then that the wait is over.
        bool named = false;
        for (int seconds = c.restMs / 1000 - 60; seconds <= (c.restMs + 999) / 1000; ++seconds)
          named = named || said.front() == GetMdlText(Mdl::WaitingForFileToRest)
                                               .arg(QFileInfo(m_files.matroska).fileName())
                                               .arg(seconds);
        EXPECT_TRUE(named) << said.front().toStdString();
        EXPECT_EQ(said, (QStringList{said.front(), QString()}));
      }
      EXPECT_FALSE(result.Stopped);
      EXPECT_TRUE(keptFolders().isEmpty()) << keptFolders().join(u' ').toStdString();
      if (c.recording == Ended) {
        EXPECT_TRUE(result.Done) << result.ErrorText.toStdString();
        continue;
      }
      if (c.recording == BurstWhileWaiting) {
        EXPECT_EQ(appended, 2);
      }
      EXPECT_FALSE(result.Done);
      EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::None);
      EXPECT_EQ(result.ErrorText, GetMdlText(Mdl::ChangingNothingWritten).arg(file));
      expectRecordingWhole(appended);
    }
  }
}

// A writer that opens the file after the looks and closes it before mkvpropedit ends: one that
// appends a cluster before mkvpropedit looks at the file (mkvpropedit, slowed, is ended before
// it writes over it), or after mkvpropedit has written. By whichever route, the save is no save,
// what was appended is never cut off, and only what the write changed is kept.
TEST_F(HeldFileWriteTest, AWriterThatComesAfterTheLooksIsNeverTakenForTheSave) {
  const QByteArray cluster = recordedClusterForPrintf(1);
  const struct {
    const char *name;
    LauncherKind launcher;
    bool writeLands;  // mkvpropedit has written before the cluster came
  } cases[] = {
      {"appended before mkvpropedit looks at the file",
       {"appends first", "printf '" + cluster + "' >> \"$2\"\nexec \"$@\"\n"},
       false},
      {"appended once mkvpropedit has written",
       {"appends after", "\"$@\"\nstatus=$?\nprintf '" + cluster + "' >> \"$2\"\nexit $status\n"},
       true},
  };
  for (const auto &c : cases) {
    for (auto &[route, write] : routes()) {
      SCOPED_TRACE(std::string(c.name) + ", " + route);
      writeFile(m_files.matroska, m_original);
      SetMKVToolNixFolder(
          launchedMkvpropedit(homeFile(QString::fromLatin1(c.launcher.name)), c.launcher, 20000, "65535+"));
      TPropEditThread thread(job(write));
      thread.start();
      thread.wait();
      const TPropEditResult result = thread.Result();
      const QString file = QDir::toNativeSeparators(m_files.matroska);
      EXPECT_FALSE(result.Done);
      EXPECT_FALSE(result.Stopped);
      const QByteArray now = readFile(m_files.matroska);
      EXPECT_TRUE(now.contains("REC000001")) << "the appended cluster is gone";
      if (!c.writeLands) {
        EXPECT_EQ(result.ErrorText, GetMdlText(Mdl::ChangingNothingWritten).arg(file));
        EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::None);
        EXPECT_TRUE(keptFolders().isEmpty());
        expectRecordingWhole(1);
        continue;
      }
      EXPECT_EQ(result.ErrorText, GetMdlText(Mdl::ChangedWhileBeingSaved).arg(file));
      EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::KeptOnly);
      EXPECT_TRUE(result.PutBackProblem.contains(GetMdlText(Mdl::NotPutBackWhileChanging)))
          << result.PutBackProblem.toStdString();
      EXPECT_TRUE(now.endsWith("REC000001")) << "the file was cut back";
      ASSERT_EQ(keptFolders().size(), 1);
      QDir(QDir(recovery()).filePath(keptFolders().front())).removeRecursively();
    }
  }
}

// A disk that runs full during a write, by whichever route mkvpropedit or mkvmerge writes into a
// user's file: another program fills it once the checks for room have passed. Where the write
// needs room, the user is told that the disk ran full and how much room is on it now, not the
// tool's "An unknown error occurred.", and the file is put back byte for byte; a write that fits
// where the old elements were (a removal, the small tags replacing the film's) still ends well.
TEST_F(HeldFileWriteTest, ADiskThatRunsFullDuringAWriteIsNamedAndTheFileIsPutBack) {
  const SmallFileSystem disk(homeFile(QStringLiteral("disk")), m_original.size() + (4 << 20));
  if (!disk.mounted)
    GTEST_SKIP() << "no small file system can be mounted here";
  const QString filler = disk.point + QStringLiteral("/filler");
  m_files.matroska = disk.point + QStringLiteral("/film.mkv");
  const QString made = disk.point + QStringLiteral("/main.mkv");
  SetMKVToolNixFolder(writeDiskFillingTools(homeFile(QStringLiteral("tools")), disk.point, 4096));
  const QByteArray before = QCryptographicHash::hash(m_original, QCryptographicHash::Sha1).toHex();
  auto writes = routes();
  // mkvmerge making a main play file beside the films, as the linking does.
  writes.emplace_back("mkvmerge making a main play file",
                      TMatroskaWrite{made,
                                     [film = m_files.matroska, made](TMTX &mtx) {
                                       return mtx.CreateStubFile(film, made, QString());
                                     },
                                     0, false});
  const QStringList fitInPlace = {QStringLiteral("the tags editor's save"), QStringLiteral("Remove chapters"),
                                  QStringLiteral("Remove tags"), QStringLiteral("the statistics tags")};
  for (auto &[route, write] : writes) {
    SCOPED_TRACE(route);
    QFile::remove(filler);
    QFile::remove(made);
    writeFile(m_files.matroska, m_original);
    TPropEditThread thread(job(write));
    thread.start();
    thread.wait();
    const TPropEditResult result = thread.Result();
    if (fitInPlace.contains(QLatin1String(route))) {
      EXPECT_TRUE(result.Done) << result.ErrorText.toStdString();
      EXPECT_TRUE(result.ErrorText.isEmpty()) << result.ErrorText.toStdString();
      EXPECT_TRUE(keptFolders().isEmpty()) << keptFolders().join(u' ').toStdString();
      continue;
    }
    EXPECT_FALSE(result.Done);
    EXPECT_FALSE(result.Stopped);
    EXPECT_EQ(result.ErrorText, DiskFullText(write.File));
    EXPECT_TRUE(result.ErrorText.contains(QString::number(QStorageInfo(disk.point).bytesAvailable())))
        << result.ErrorText.toStdString();
    if (write.Guarded) {
      EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::PutBack)
          << result.PutBackProblem.toStdString();
      EXPECT_EQ(sha1Of(m_files.matroska), before);
      expectChaptersAndTagsAsBefore();
    }
    EXPECT_TRUE(keptFolders().isEmpty()) << keptFolders().join(u' ').toStdString();
  }
}

// Which programs hold up a put-back: a writer whoever it is; a reader or a program handed the
// file only when it may be part of the write, that is, it began after the write did.
TEST_F(HeldFileWriteTest, OnlyProgramsThatMayBePartOfTheWriteHoldUpItsPutBack) {
  const QString file = m_files.matroska;
  const struct {
    const char *name;
    QString redirection;  // none: it is handed the file, and does not open it
    bool beganBefore;
    bool holdsUp;
  } cases[] = {
      {"a player that was reading before the write began", QStringLiteral("<"), true, false},
      {"a reader that began after the write", QStringLiteral("<"), false, true},
      {"a writer that was there before the write", QStringLiteral(">>"), true, true},
      {"a program handed the file before the write began", {}, true, false},
      {"a program handed the file after the write began", {}, false, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t runStart = 0;
    if (!c.beganBefore) {
      runStart = ProcessClockNow();
      waitForTheClockToPass(runStart);
    }
    QProcess other;
    const QString command = c.redirection.isEmpty()
                                ? QStringLiteral("echo open; sleep %1; :").arg(kStoppedToolSeconds)
                                : QStringLiteral("exec 3%1\"$0\" && echo open && exec sleep %2")
                                      .arg(c.redirection)
                                      .arg(kStoppedToolSeconds);
    other.start(QStringLiteral("setsid"), {QStringLiteral("sh"), QStringLiteral("-c"), command, file});
    ASSERT_TRUE(other.waitForReadyRead(kEventTimeoutMs));
    if (c.beganBefore) {
      const std::optional<TProcessEntry> process = ReadProcessEntry(pid_t(other.processId()));
      ASSERT_TRUE(process);
      waitForTheClockToPass(process->StartTime);
      runStart = ProcessClockNow();
    }
    const TFileWriters holders = FindFileHolders(file, runStart);
    EXPECT_FALSE(holders.Unseen);
    EXPECT_EQ(!holders.Empty(), c.holdsUp) << holders.Text().toStdString();
    // Without the write's start every one of them holds it up.
    EXPECT_FALSE(FindFileHolders(file).Empty());
    other.kill();
    other.waitForFinished(kEventTimeoutMs);
  }
}

// The write of a Quillon started by a launcher that is handed the file (timeout, sudo, xvfb-run,
// dbus-run-session), or beside a player that was reading the file before: mkvpropedit fails
// half-way, and the file is put back at once. Quillon is this test program, started again.
TEST_F(HeldFileWriteTest, AQuillonStartedByALauncherPutsItsFileBack) {
  struct Case {
    const char *name;
    QStringList launcher;
    bool player = false;
  };
  std::vector<Case> cases = {
      {"timeout", {QStringLiteral("timeout"), QStringLiteral("3600")}},
      {"a launcher that waits for it, as sudo does",
       {QStringLiteral("python3"), QStringLiteral("-c"),
        QStringLiteral("import subprocess, sys; sys.exit(subprocess.call(sys.argv[1:]))")}},
      {"beside a player that reads the file", {}, true},
  };
  for (const char *program : {"sudo", "xvfb-run", "dbus-run-session", "firejail"}) {
    if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
      continue;
    if (QLatin1String(program) == QLatin1String("xvfb-run"))
      cases.push_back({program, {QStringLiteral("xvfb-run"), QStringLiteral("-a")}});
    else if (QLatin1String(program) == QLatin1String("dbus-run-session"))
      cases.push_back({program, {QStringLiteral("dbus-run-session"), QStringLiteral("--")}});
    else if (QLatin1String(program) == QLatin1String("sudo"))
      cases.push_back({program, {QStringLiteral("sudo"), QStringLiteral("-E"), QStringLiteral("--")}});
    else
      cases.push_back(
          {program, {QStringLiteral("firejail"), QStringLiteral("--quiet"), QStringLiteral("--noprofile")}});
  }
  const QString failing = writeTamperedMkvpropedit(homeFile(QStringLiteral("failing")), "error=EIO:when=3+");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(m_files.matroska, m_original);
    QProcess player;
    if (c.player) {
      player.start(QStringLiteral("setsid"),
                   {QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("exec 3<\"$0\" && echo open && exec sleep %1").arg(kStoppedToolSeconds),
                    m_files.matroska});
      ASSERT_TRUE(player.waitForReadyRead(kEventTimeoutMs));
    }
    QProcess quillon;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The copy runs its one test, whatever shard this one is.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    environment.insert(QStringLiteral("QUILLON_LAUNCHED_TOOLS"), failing);
    environment.insert(QStringLiteral("QUILLON_LAUNCHED_RECOVERY"), recovery());
    environment.insert(QStringLiteral("QUILLON_LAUNCHED_CHAPTERS"), m_files.newChapters);
    quillon.setProcessEnvironment(environment);
    quillon.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = c.launcher;
    arguments << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_also_run_disabled_tests")
              << QStringLiteral("--gtest_filter=LaunchedQuillon.DISABLED_PutsItsFailedWriteBack")
              << m_files.matroska;
    quillon.start(arguments.takeFirst(), arguments);
    ASSERT_TRUE(quillon.waitForFinished(120000));
    const QByteArray output = quillon.readAll();
    EXPECT_EQ(quillon.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    expectAsBefore();
    EXPECT_TRUE(keptFolders().isEmpty()) << keptFolders().join(u' ').toStdString();
    player.kill();
    player.waitForFinished(kEventTimeoutMs);
  }
}

// The Quillon that test starts: its last argument is the file.
TEST(LaunchedQuillon, DISABLED_PutsItsFailedWriteBack) {
  const QStringList arguments = QCoreApplication::arguments();
  const QString file = arguments.last();
  SetMKVToolNixFolder(qEnvironmentVariable("QUILLON_LAUNCHED_TOOLS"));
  TPropEditJob job =
      SingleWriteJob(PropEditWrite(file, qEnvironmentVariable("QUILLON_LAUNCHED_CHAPTERS"), QString()));
  job.RecoveryFolder = qEnvironmentVariable("QUILLON_LAUNCHED_RECOVERY");
  TPropEditThread thread(std::move(job));
  thread.start();
  thread.wait();
  const TPropEditResult &result = thread.Result();
  EXPECT_FALSE(result.Done);
  EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::PutBack)
      << result.ErrorText.toStdString() << ' ' << result.PutBackProblem.toStdString();
  SetMKVToolNixFolder(QString());
}
