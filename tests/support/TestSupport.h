// Helpers shared by every test program.
#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <ostream>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define QUILLON_HAS_LSAN 1
#endif

// Readable QString and QByteArray values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os) {
  *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray &bytes, std::ostream *os) {
  *os << '"' << bytes.toStdString() << '"';
}

namespace quillon::test {

// How long a test waits for an event (a signal, a state, a file a program writes) before it
// calls the event lost. A wait ends as soon as its event comes, so the bound costs nothing on a
// fast machine and still holds on one busy with other builds: it only turns a hang into a
// failure, it never measures speed.
inline constexpr int kEventTimeoutMs = 120000;
// How long (seconds) a stand-in program that a test stops sleeps: far beyond any wait of the
// test, so that a run that ends at all was ended by the stop, not by the stand-in itself.
inline constexpr int kStoppedToolSeconds = 3600;

// libgettextpo keeps the name of the file it read last and drops it at the next read. A test
// program that records short allocation stacks cannot tell that from a leak of ours, so its
// reads of .po files run inside this scope (the reader's own tests check it with full stacks).
class GettextReadScope {
public:
#ifdef QUILLON_HAS_LSAN
  GettextReadScope() {
    __lsan_disable();
  }
  ~GettextReadScope() {
    __lsan_enable();
  }
#else
  GettextReadScope() {}  // nothing to pause in a build without the leak checker
#endif
  GettextReadScope(const GettextReadScope &) = delete;
  GettextReadScope &operator=(const GettextReadScope &) = delete;
};

// Gives each test a fresh, empty writable home (QUILLON_HOME) and restores the old value and
// the current folder afterwards (tests may change into the home folder).
class QuillonHomeTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  QString home() const { return m_home.path(); }
  // Absolute path of a file inside the home folder.
  QString homeFile(const QString &name) const { return m_home.filePath(name); }

private:
  QTemporaryDir m_home;
  std::optional<QByteArray> m_previous;
  QString m_previousFolder;
};

// A stand-in outside program: a shell script that records its arguments (one per line, in
// "<path>.args"), prints canned output and exits with a chosen code.
struct FakeTool {
  QString path;      // the executable script
  QString argsFile;  // where each run's arguments land
  QStringList recordedArguments() const;
};

struct FakeToolOptions {
  QByteArray stdoutText;  // printed on standard output
  QByteArray stderrText;  // printed on standard error
  int exitCode = 0;
  int sleepMilliseconds = 0;  // wait before exiting (to test stops and timeouts)
  QString createFile;         // touch this file when run, before any output (empty: none)
};

FakeTool writeFakeTool(const QString &folder, const QString &name, const FakeToolOptions &options = {});

// Waits until `path` exists, such as the file a fake tool touches once it runs (createFile):
// the sign that a started program is really under way. False when it did not appear in time.
bool waitForFile(const QString &path, int timeoutMs = kEventTimeoutMs);

// Waits until `path` holds a process id, as a launcher writes it once the program it starts is
// under way (the file may be made a moment before the id is in it). The id, or 0 when none came
// in time.
qint64 waitForProgramId(const QString &path, int timeoutMs = kEventTimeoutMs);

// True when the process has ended, looked at once: it is gone, or a zombie that does nothing
// more (an orphan's is init's to reap). False for no process id (0).
bool processEnded(qint64 pid);
// Waits for the end of a process that need not be a child of this one. True when it ended (or
// was gone already) within the bound.
bool waitForProcessEnd(qint64 pid);

// Waits until `done` holds, handling the events of this thread meanwhile (queued signals of
// workers, timers). False when it did not hold within the bound.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = kEventTimeoutMs);

// Writes an mkvmerge into `folder` that passes every run on to the real one (`real`) except a
// mux with an option file: that one starts the output file the option file names with a few
// bytes, creates `mark` and then takes its time (a minute), as a long mux does half-way.
// mkvextract and mkvpropedit in the folder are the real ones.
void writeSlowMkvmerge(const QString &folder, const QString &real, const QString &mark);

// How a launcher script in front of a real program starts it.
enum class Launcher {
  // It becomes the program (exec), as most wrappers do.
  Exec,
  // A launcher that does not exec (as some distribution and bundle wrappers): the script goes on
  // as a process of its own and waits for the program, which it starts with SIGTERM ignored. A
  // SIGTERM to the run's process group ends the script at once while the program writes on;
  // only SIGKILL ends the program.
  OutlivedByTheProgram,
  // A launcher that starts the program in a session of its own (`setsid -w`, as sandboxes and
  // desktop launchers do) and waits for it: a signal to the run's process group ends the script
  // and never reaches the program.
  NewSession,
  // A launcher that starts the program in a session of its own and ends with exit code 0 as soon
  // as the program has begun to change the file that is its first argument, while the program
  // goes on.
  NewSessionLeftBehind,
  // A sandbox that starts the program in a session of its own and waits for it, ending it when
  // the launcher ends (`bwrap --new-session --die-with-parent`).
  Sandbox,
};

// A small tmpfs of `bytes` mounted at `where` (made when missing) for the object's life, where
// the machine lets the test mount one (as root, or in a user namespace it may not have here).
struct SmallFileSystem {
  SmallFileSystem(const QString &where, qint64 bytes);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem &) = delete;
  SmallFileSystem &operator=(const SmallFileSystem &) = delete;
  QString point;
  bool mounted = false;
};

// Writes mkvpropedit and mkvmerge into `folder` that first fill `disk` (a SmallFileSystem's
// point) up to `room` bytes, as another program could, when the file they write lies on it
// (mkvpropedit's first argument, mkvmerge's output, also one named in an option file), and then
// become the real ones: their write runs into a full disk. The filling goes into "filler" on
// the disk. mkvextract in the folder is the real one. Returns the folder.
QString writeDiskFillingTools(const QString &folder, const QString &disk, qint64 room);

// Whether bwrap can start a program here (it needs user namespaces or its setuid bit).
bool sandboxUsable();

// Writes an mkvmerge into `folder` that is the real one (`real`) crawling as on a very slow disk
// or share: strace holds each of its writes back for 0.3 s (a small split takes some ten
// seconds), so a run is still half-way when a test stops it. It creates `mark` before the real
// one starts and writes the real one's process id into TracedProgramIdFile in the folder.
// mkvextract and mkvpropedit in the folder are the real ones.
void writeCrawlingMkvmerge(const QString &folder, const QString &real, const QString &mark,
                           Launcher launcher = Launcher::Exec);
// Writes an mkvpropedit into `folder` that runs the real one under strace, which tampers with
// the program's writes into the file it edits (its first argument): `injection` is strace's
// tampering of "write" and "pwrite64", such as "delay_exit=2000000" (each write takes two
// seconds, as on a slow disk or share) or "error=ENOSPC:when=3+" (the disk is full from the third
// write on). mkvmerge and mkvextract in the folder are the real ones. The real mkvpropedit ends
// when strace does and writes its process id into TracedProgramIdFile in the folder. Returns
// the folder.
QString writeTamperedMkvpropedit(const QString &folder, const QByteArray &injection,
                                 Launcher launcher = Launcher::Exec);
// How a file system may damage what mkvpropedit writes while it still ends well, as a FUSE
// driver of vfat did: a stand-in runs the real program and then damages the file it edited.
struct FileSystemDamage {
  // The top-level elements of the segment whose data become zeros (hex IDs, "1043A770" the
  // chapters, "1254C367" the tags, "1F43B675" the clusters).
  QStringList zeroedElements = {};
  // A byte string replaced by another of the same length wherever the file holds it.
  QByteArray replaced = {};
  QByteArray replacement = {};
  // The write is lost as a whole: the real program does not run, the stand-in says "Done.".
  bool lost = false;
};
// Writes such an mkvpropedit into `folder` (mkvmerge and mkvextract beside it are the real
// ones); it damages the file (its first argument) only after a run that ended well, and ends as
// that run did. Returns the folder.
QString writeDamagingMkvpropedit(const QString &folder, const FileSystemDamage &damage);
// Single-quotes a byte string for a POSIX shell script a test writes.
QByteArray shellQuote(const QByteArray &text);
inline constexpr char TracedProgramIdFile[] = "traced.pid";

// Makes a Matroska file with `chapters` chapters (and mkvmerge's statistics tags), and an XML
// of `newChapters` chapters with longer names beside it, which needs more room than the old
// ones: mkvpropedit then appends the new element and voids the old one.
struct GrowingChapterFiles {
  QString matroska;
  QString newChapters;
};
GrowingChapterFiles makeGrowingChapterFiles(const QString &folder, int chapters = 26, int newChapters = 400);

// The chapters and the tags of a Matroska file as mkvextract writes them (chapter XML, then tags
// XML); empty when it reads neither.
QByteArray mkvextractChaptersAndTags(const QString &matroskaFile);

// The number of chapters (entries of every edition) mkvmerge -J sees in a file, -1 when it
// cannot read the file.
int mkvmergeChapterCount(const QString &file);
// The chapter names mkvextract reads from a Matroska file, in file order; empty when it reads
// none.
QStringList mkvextractChapterNames(const QString &matroskaFile);

// Writes a small SubRip file with `count` subtitles, one per second.
QString writeSrt(const QString &path, int count = 3);

// Makes a real Matroska file with mkvmerge from a generated .srt. Extra mkvmerge options
// (for instance "--chapters", file) go before the input. Fails the test when mkvmerge fails.
struct MatroskaFileOptions {
  QStringList globalOptions;  // e.g. {"--chapters", "c.xml", "--tags", "0:t.xml"}
  int subtitleCount = 3;
};
QString makeMatroskaFile(const QString &path, const MatroskaFileOptions &options = {});

// How mkvmerge reads a chapter file (chapter XML, OGM text, CUE sheet): muxed with a small
// subtitle track and extracted again with mkvextract, as chapter XML with nine-digit times.
// Nothing when mkvmerge refuses the file; its message then goes to `message`.
std::optional<QByteArray> mkvmergeReadsChapters(const QString &chapterFile, QByteArray *message = nullptr);

// Runs a program with arguments, returning its exit code (-1 when it could not start) and
// putting its merged output into `output`.
int runProgram(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
               int timeoutMs = 60000);

// The folder a test shares with the copy of itself that a death test runs (and kills, so that
// it cannot remove anything): made by the test and handed to the copy by the environment. The
// test itself (not the copy) writes the fixtures; the folder goes at the end of its scope.
class KilledCopyFolder {
public:
  KilledCopyFolder();
  ~KilledCopyFolder();
  KilledCopyFolder(const KilledCopyFolder &) = delete;
  KilledCopyFolder &operator=(const KilledCopyFolder &) = delete;
  QString path() const { return m_path; }
  QString filePath(const QString &name) const;
  // True in the test, false in the copy a death test runs.
  bool inTest() const { return m_folder.has_value(); }

private:
  std::optional<QTemporaryDir> m_folder;
  QString m_path;
};

// Lowers this process's file-size limit (RLIMIT_FSIZE) to `bytes` with SIGXFSZ ignored, so that
// a write past it fails as on a full disk; the old limit and handler come back at the end of the
// scope. No writes of other tests may happen meanwhile (test programs run one test at a time).
class FileSizeLimit {
public:
  explicit FileSizeLimit(long long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;
  // For a child process (QProcess::setChildProcessModifier): the same limit there only.
  static void applyInChild(long long bytes);

private:
  long long m_oldSoft = 0;
  long long m_oldHard = 0;
  void *m_oldHandler = nullptr;
};

QByteArray readFile(const QString &path);
// What a file holds, as a hex SHA-1 digest (empty when it is not there).
QByteArray sha1Of(const QString &path);
void writeFile(const QString &path, const QByteArray &data);
// A Blu-ray chapter-name file (tnmt_LLL_NNNNN.xml) listing the names; `attributesInOrder` false
// swaps the root's two attributes, which the reader refuses.
QByteArray blurayNameFile(const QStringList &names, bool attributesInOrder = true);

// Path of a file under tests/fixtures.
QString fixturePath(const QString &name);

}  // namespace quillon::test
