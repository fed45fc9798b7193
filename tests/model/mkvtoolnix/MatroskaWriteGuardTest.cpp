// Writes into Matroska files that never lose what the file held: the real mkvpropedit, slowed
// or failing under strace (or on a really full file system), is stopped or fails half-way
// through a write that moves the chapters to the end of the file; afterwards the file is byte
// for byte what it was. The same runs without the guard show that these faults do damage the
// file.
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "model/mkvtoolnix/PropEditThread.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QStandardPaths>

#include <sys/mount.h>

using namespace quillon;
using namespace quillon::test;

namespace {

QByteArray digest(const QString &file) {
  return QCryptographicHash::hash(readFile(file), QCryptographicHash::Md5).toHex();
}

// An EBML element: ID bytes, an 8-byte size (or "unknown"), the data.
QByteArray element(const QByteArray &id, const QByteArray &data, bool unknownSize = false) {
  QByteArray size(8, '\0');
  size[0] = char(0x01);
  if (unknownSize) {
    size = QByteArray(8, char(0xFF));
    size[0] = char(0x01);
  } else {
    for (int i = 0; i < 7; ++i) size[7 - i] = char((data.size() >> (8 * i)) & 0xFF);
  }
  return id + size + data;
}

const QByteArray kEbml = QByteArray::fromHex("1A45DFA3");
const QByteArray kSegment = QByteArray::fromHex("18538067");
const QByteArray kCluster = QByteArray::fromHex("1F43B675");
const QByteArray kChapters = QByteArray::fromHex("1043A770");
const QByteArray kTags = QByteArray::fromHex("1254C367");

}  // namespace

TEST(MatroskaLayoutTest, KeepsEverythingOutsideTheClustersAndRefusesWhatItCannotWalk) {
  const QByteArray head = element(kEbml, "doc");
  const QByteArray chapters = element(kChapters, "chapters");
  const QByteArray cluster = element(kCluster, QByteArray(100, 'c'));
  const QByteArray tags = element(kTags, "tags");
  struct Case {
    const char *name;
    QByteArray file;
    bool readable;
    // The kept ranges as (start, length).
    std::vector<std::pair<qint64, qint64>> kept;
  } cases[] = {
      {"clusters left out",
       head + element(kSegment, chapters + cluster + tags),
       true,
       {{0, head.size() + 12 + chapters.size()},
        {head.size() + 12 + chapters.size() + cluster.size(), tags.size()}}},
      {"a cut-off last cluster",
       head + element(kSegment, chapters + cluster).left(head.size() + 12 + chapters.size() + 50),
       true,
       {{0, head.size() + 12 + chapters.size()}}},
      {"bytes after the segment are kept",
       head + element(kSegment, cluster) + "junk",
       true,
       {{0, head.size() + 12}, {head.size() + 12 + cluster.size(), 4}}},
      {"a segment of unknown size",
       head + element(kSegment, chapters + cluster + tags, true),
       true,
       {{0, head.size() + 12 + chapters.size()},
        {head.size() + 12 + chapters.size() + cluster.size(), tags.size()}}},
      {"a cluster of unknown size",
       head + element(kSegment, chapters + element(kCluster, "c", true)),
       false,
       {}},
      {"no Matroska file", QByteArray("no Matroska here"), false, {}},
      {"an empty file", QByteArray(), false, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = c.file;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TMatroskaLayout layout;
    QString errorText;
    ASSERT_EQ(ReadMatroskaLayout(buffer, layout, errorText), c.readable) << errorText.toStdString();
    if (!c.readable) {
      EXPECT_FALSE(errorText.isEmpty());
      continue;
    }
    std::vector<std::pair<qint64, qint64>> kept;
    for (const TMatroskaLayout::TRange &range : layout.Kept) kept.emplace_back(range.Start, range.Length);
    EXPECT_EQ(kept, c.kept);
  }
}

TEST(FreeRoomTest, TellsWhenTheFileSystemCannotTakeTheGrowth) {
  const QString here = QDir::currentPath() + QStringLiteral("/any.mkv");
  EXPECT_TRUE(FreeRoomProblem(here, 0).isEmpty());
  EXPECT_TRUE(FreeRoomProblem(here, 1).isEmpty());
  const QString problem = FreeRoomProblem(here, qint64(1) << 60);
  EXPECT_TRUE(problem.contains(QStringLiteral("any.mkv"))) << problem.toStdString();
}

class MatroskaWriteGuardTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    SetMKVToolNixFolder(QString());
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
      GTEST_SKIP() << "strace is not installed";
    m_files = makeGrowingChapterFiles(home());
    ASSERT_EQ(mkvmergeChapterCount(m_files.matroska), 26);
    m_before = digest(m_files.matroska);
  }
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    QuillonHomeTest::TearDown();
  }
  QString recovery() const { return homeFile(QStringLiteral("Recovery")); }
  TPropEditJob job(bool guarded, qint64 growth = -1) const {
    TPropEditJob job = SingleWriteJob(PropEditWrite(m_files.matroska, m_files.newChapters, QString()));
    job.RecoveryFolder = recovery();
    job.Writes.front().Guarded = guarded;
    if (growth >= 0)
      job.Writes.front().Growth = growth;
    return job;
  }
  // Runs the job; `stopOnFirstWrite` stops it as soon as mkvpropedit has changed the file.
  TPropEditResult run(TPropEditJob job, bool stopOnFirstWrite) {
    TPropEditThread thread(std::move(job));
    QFileSystemWatcher watcher({m_files.matroska});
    bool changed = false;
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, [&] { changed = true; });
    thread.start();
    if (stopOnFirstWrite) {
      EXPECT_TRUE(waitUntil([&] { return changed || thread.isFinished(); }));
      EXPECT_FALSE(thread.isFinished()) << "mkvpropedit ended before it could be stopped";
      thread.RequestStop();
    }
    thread.wait();
    return thread.Result();
  }

  GrowingChapterFiles m_files;
  QByteArray m_before;
};

TEST_F(MatroskaWriteGuardTest, AStoppedOrFailedWriteLeavesTheFileAsItWas) {
  struct Case {
    const char *name;
    QByteArray injection;  // strace's tampering with the writes into the file
    bool stop;             // stopped once the file changed, else left to fail
  } cases[] = {
      {"stopped on a slow disk", "delay_exit=2000000", true},
      {"a full disk", "error=ENOSPC:when=3+", false},
      {"a write error", "error=EIO:when=2+", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetMKVToolNixFolder(writeTamperedMkvpropedit(homeFile(QString::fromLatin1(c.name)), c.injection));
    const TPropEditResult result = run(job(true), c.stop);
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.Stopped, c.stop);
    EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::PutBack);
    EXPECT_EQ(digest(m_files.matroska), m_before);
    EXPECT_EQ(mkvmergeChapterCount(m_files.matroska), 26);
    // Nothing is left once the file is as it was.
    EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
  }
  // A write that is let be ends well and leaves nothing behind either.
  SetMKVToolNixFolder(QString());
  const TPropEditResult written = run(job(true), false);
  EXPECT_TRUE(written.Done) << written.ErrorText.toStdString();
  EXPECT_EQ(mkvmergeChapterCount(m_files.matroska), 400);
  EXPECT_TRUE(QDir(recovery()).isEmpty());
}

TEST_F(MatroskaWriteGuardTest, WithoutTheGuardTheSameFaultsCostTheFileItsChapters) {
  for (const QByteArray &injection : {QByteArray("error=ENOSPC:when=3+"), QByteArray("delay_exit=2000000")}) {
    SCOPED_TRACE(injection.toStdString());
    const QString folder = homeFile(QString::fromLatin1(injection.left(5)));
    QFile::copy(m_files.matroska, folder + QStringLiteral(".mkv"));
    SetMKVToolNixFolder(writeTamperedMkvpropedit(folder, injection));
    const TPropEditResult result = run(job(false), injection.startsWith("delay"));
    EXPECT_FALSE(result.Done);
    EXPECT_NE(digest(m_files.matroska), m_before);
    EXPECT_LE(mkvmergeChapterCount(m_files.matroska), 0);
    // Back to the file as it was for the next case.
    QFile::remove(m_files.matroska);
    QFile::copy(folder + QStringLiteral(".mkv"), m_files.matroska);
  }
}

TEST_F(MatroskaWriteGuardTest, AFileThatCannotBePutBackLeavesItsChaptersAndTagsWhereTheUserIsTold) {
  TMatroskaWriteGuard guard;
  TMTX extractor;
  ASSERT_TRUE(guard.Keep(m_files.matroska, recovery(), extractor)) << guard.ErrorText.toStdString();
  // The file goes while mkvpropedit would write: there is nothing to put back into.
  QFile::remove(m_files.matroska);
  ASSERT_TRUE(QDir().mkpath(m_files.matroska));
  EXPECT_EQ(guard.PutBack(), TMatroskaWriteGuard::TPutBack::KeptOnly);
  EXPECT_EQ(guard.Folder(), QDir(recovery()).filePath(QStringLiteral("film.mkv")));
  const QByteArray chapters = readFile(QDir(guard.Folder()).filePath(RecoveryChaptersName));
  EXPECT_EQ(chapters.count("<ChapterAtom>"), 26);
  EXPECT_TRUE(readFile(QDir(guard.Folder()).filePath(RecoveryTagsName)).contains("_STATISTICS_TAGS"));
  EXPECT_EQ(readFile(QDir(guard.Folder()).filePath(RecoveryFileName)).trimmed(), m_files.matroska.toUtf8());

  // A second write into a file of that name never replaces what the first one kept.
  QDir().rmdir(m_files.matroska);
  m_files = makeGrowingChapterFiles(home());
  TMatroskaWriteGuard second;
  ASSERT_TRUE(second.Keep(m_files.matroska, recovery(), extractor));
  EXPECT_EQ(second.Folder(), QDir(recovery()).filePath(QStringLiteral("film.mkv (2)")));
  second.Discard();
  EXPECT_FALSE(QFileInfo::exists(second.Folder()));
  EXPECT_TRUE(QFileInfo::exists(QDir(guard.Folder()).filePath(RecoveryChaptersName)));
}

// A really full file system, where the machine lets the test mount one (as root, or in a user
// namespace it may not have here).
TEST_F(MatroskaWriteGuardTest, ARealFullFileSystemNeitherTakesTheWriteNorLosesTheChapters) {
  const QString mountPoint = homeFile(QStringLiteral("small"));
  ASSERT_TRUE(QDir().mkpath(mountPoint));
  const qint64 size = QFileInfo(m_files.matroska).size();
  // Room for the file and a little more, not for the new chapters.
  const QByteArray options = "size=" + QByteArray::number((size / 4096 + 4) * 4096);
  if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, options.constData()) != 0)
    GTEST_SKIP() << "no small file system can be mounted here";
  struct Unmount {
    QString point;
    ~Unmount() { ::umount2(QFile::encodeName(point).constData(), MNT_DETACH); }
  } unmount{mountPoint};
  const QString film = mountPoint + QStringLiteral("/film.mkv");
  ASSERT_TRUE(QFile::copy(m_files.matroska, film));
  m_files.matroska = film;

  // The size of the new chapters is known: the write is refused before it begins.
  TPropEditResult refused = run(job(true), false);
  EXPECT_FALSE(refused.Done);
  EXPECT_TRUE(refused.ErrorText.contains(QStringLiteral("free room"))) << refused.ErrorText.toStdString();
  EXPECT_EQ(refused.PutBack, TMatroskaWriteGuard::TPutBack::None);
  EXPECT_EQ(digest(film), m_before);

  // Not known (the room check passes): mkvpropedit runs into the full disk, the file comes back.
  const TPropEditResult failed = run(job(true, 0), false);
  EXPECT_FALSE(failed.Done);
  EXPECT_EQ(failed.ErrorCode, TMTX::ErrMKVpropeditFailed) << failed.ErrorText.toStdString();
  EXPECT_EQ(failed.PutBack, TMatroskaWriteGuard::TPutBack::PutBack);
  EXPECT_EQ(digest(film), m_before);
  EXPECT_EQ(mkvmergeChapterCount(film), 26);
}
