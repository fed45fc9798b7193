// Writes into Matroska files that never lose what the file held: the real mkvpropedit, slowed
// or failing under strace (or on a really full file system), is stopped or fails half-way
// through a write that moves the chapters to the end of the file; afterwards the file is byte
// for byte what it was. The same runs without the guard show that these faults do damage the
// file.
#include "model/base/ModelTexts.h"
#include "model/base/OntoDisk.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/DiskRunFull.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "model/mkvtoolnix/PropEditThread.h"
#include "support/DamagedMatroska.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <optional>

using namespace quillon;
using namespace quillon::test;

namespace {

QByteArray digest(const QString &file) {
  return QCryptographicHash::hash(readFile(file), QCryptographicHash::Md5).toHex();
}

// Whether the file's file system offers reads that never wait for the disk, which a walk made
// ahead of a save needs. The file is read whole first, so that its bytes are in memory.
bool memoryOnlyReadsOffered(const QString &path) {
  (void)readFile(path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    return false;
  char bytes[12];
  iovec piece{bytes, sizeof bytes};
  return ::preadv2(file.handle(), &piece, 1, 0, RWF_NOWAIT) > 0;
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

namespace {
const QByteArray kSeekHead = QByteArray::fromHex("114D9B74");
const QByteArray kTracks = QByteArray::fromHex("1654AE6B");
const QByteArray kCues = QByteArray::fromHex("1C53BB6B");
const QByteArray kAttachments = QByteArray::fromHex("1941A469");
const QByteArray kVoid = QByteArray::fromHex("EC");
const QByteArray kTimestamp = QByteArray::fromHex("E7");
const QByteArray kSimpleBlock = QByteArray::fromHex("A3");
const QByteArray kBlockGroup = QByteArray::fromHex("A0");
const QByteArray kBlock = QByteArray::fromHex("A1");

// A cluster as live recordings write it: of unknown size, its blocks' data holding the bytes of
// top-level IDs, where a walk that looked for the next ID would end it.
QByteArray liveCluster(char fill) {
  return element(kCluster,
                 element(kTimestamp, "\x01") +
                     element(kSimpleBlock, kChapters + kCluster + QByteArray(40, fill)) +
                     element(kBlockGroup, element(kBlock, kTags + kCues + QByteArray(20, fill))),
                 true);
}

constexpr qint64 kWhole = -1;
// One top-level element of a segment and how much of it a write may change: all of it
// (kWhole), nothing (0) or its first bytes.
struct Part {
  QByteArray bytes;
  qint64 kept;
};

struct LayoutCase {
  const char *name;
  std::vector<Part> parts;
  TWriteReach reach;
  bool unknownSegmentSize = false;
  QByteArray after = {};  // bytes after the segment
  qint64 cutTo = -1;      // the file cut off there
};

TMatroskaLayout layoutOf(QByteArray bytes, const TWriteReach &reach = {}) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  TMatroskaLayout layout;
  QString errorText;
  EXPECT_TRUE(ReadMatroskaLayout(buffer, reach, layout, errorText)) << errorText.toStdString();
  return layout;
}

std::vector<std::pair<qint64, qint64>> rangesOf(const std::vector<TMatroskaLayout::TRange> &ranges) {
  std::vector<std::pair<qint64, qint64>> pairs;
  for (const TMatroskaLayout::TRange &range : ranges) pairs.emplace_back(range.Start, range.Length);
  return pairs;
}
}  // namespace

// A write into the chapters, tags or links changes the heads, the seek heads, the segment
// information, the chapters and the tags, the start of a void and the end of the file, and may
// move the tracks out of the way of a SeekHead it makes: that is kept, never the clusters and
// cues, and the attachments only for a write that changes them.
TEST(MatroskaLayoutTest, KeepsWhatTheWriteCanChangeAndNotTheClustersOrAttachments) {
  const QByteArray head = element(kEbml, "doc");
  const QByteArray cluster = element(kCluster, QByteArray(100, 'c'));
  const QByteArray chapters = element(kChapters, "chapters");
  const QByteArray tags = element(kTags, "tags");
  const QByteArray attachment = element(kAttachments, QByteArray(300000, 'a'));
  const QByteArray bigVoid = element(kVoid, QByteArray(300000, '\0'));
  const QByteArray smallVoid = element(kVoid, QByteArray(40, '\0'));
  const LayoutCase cases[] = {
      {"clusters and cues left out",
       {{element(kSeekHead, "seek"), kWhole},
        {element(kTracks, "tracks"), kWhole},
        {chapters, kWhole},
        {smallVoid, kWhole},
        {cluster, 0},
        {cluster, 0},
        {element(kCues, "cues"), 0},
        {tags, kWhole}},
       {}},
      {"attachments left out of a chapters write", {{attachment, 0}, {chapters, kWhole}, {cluster, 0}}, {}},
      {"attachments kept for a write that changes them",
       {{attachment, kWhole}, {chapters, kWhole}, {cluster, 0}},
       {true, 0}},
      {"a large void only as far as a small write reaches into it",
       {{bigVoid, 2 * 1000 + 15 + 12 + chapters.size() + 64 * 1024}, {chapters, kWhole}, {cluster, 0}},
       {false, 1000}},
      {"a large void whole for a large write",
       {{bigVoid, kWhole}, {chapters, kWhole}, {cluster, 0}},
       {false, 200000}},
      {"voids at the end whole: mkvpropedit cuts them off",
       {{chapters, kWhole}, {cluster, 0}, {tags, kWhole}, {bigVoid, kWhole}},
       {}},
      {"bytes after the segment", {{chapters, kWhole}, {cluster, 0}}, {}, false, "junk after"},
      {"a segment of unknown size", {{chapters, kWhole}, {cluster, 0}, {tags, kWhole}}, {}, true, {}, -1},
      {"a cut-off last cluster",
       {{chapters, kWhole}, {cluster, 0}},
       {},
       false,
       {},
       head.size() + 12 + chapters.size() + 50},
      {"clusters of unknown size in a segment of unknown size, as a live recording writes them",
       {{element(kSeekHead, "seek"), kWhole},
        {element(kTracks, "tracks"), kWhole},
        {chapters, kWhole},
        {liveCluster('a'), 0},
        {liveCluster('b'), 0},
        {tags, kWhole}},
       {},
       true},
      {"a cluster of unknown size before the cues",
       {{chapters, kWhole}, {liveCluster('a'), 0}, {element(kCues, "cues"), 0}, {tags, kWhole}},
       {}},
      {"a void after the last cluster of unknown size, whole",
       {{chapters, kWhole}, {liveCluster('a'), 0}, {bigVoid, kWhole}},
       {}},
      {"a live recording cut off inside its last block",
       {{chapters, kWhole}, {liveCluster('a'), 0}, {liveCluster('b'), 0}},
       {},
       true,
       {},
       head.size() + 12 + chapters.size() + liveCluster('a').size() + 40},
  };
  for (const LayoutCase &c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray body;
    std::vector<std::pair<qint64, qint64>> expected{{0, head.size() + 12}};
    std::vector<std::pair<qint64, qint64>> clusters;
    for (const Part &part : c.parts) {
      const qint64 start = head.size() + 12 + body.size();
      if (part.kept != 0)
        expected.emplace_back(start, part.kept == kWhole ? part.bytes.size() : part.kept);
      // The head of a cluster of unknown size is kept: mkvpropedit writes a size into it.
      const qint64 clusterHead =
          part.bytes.startsWith(kCluster + QByteArray::fromHex("01FFFFFFFFFFFFFF")) ? 12 : 0;
      if (clusterHead)
        expected.emplace_back(start, clusterHead);
      if (part.bytes.startsWith(kCluster))
        clusters.emplace_back(start + clusterHead, part.bytes.size() - clusterHead);
      body += part.bytes;
    }
    QByteArray file = head + element(kSegment, body, c.unknownSegmentSize) + c.after;
    if (!c.after.isEmpty())
      expected.emplace_back(head.size() + 12 + body.size(), c.after.size());
    if (c.cutTo >= 0)
      file.truncate(c.cutTo);
    const TMatroskaLayout layout = layoutOf(file, c.reach);
    // Neighbours joined; nothing past the end.
    std::vector<TMatroskaLayout::TRange> joined;
    for (const auto &[start, length] : expected) {
      const qint64 end = std::min<qint64>(start + length, file.size());
      if (end <= start)
        continue;
      if (!joined.empty() && joined.back().End() == start)
        joined.back().Length = end - joined.back().Start;
      else
        joined.push_back({start, end - start});
    }
    EXPECT_EQ(rangesOf(layout.Kept), rangesOf(joined));
    if (c.cutTo < 0) {
      std::vector<std::pair<qint64, qint64>> joinedClusters;
      for (const auto &[start, length] : clusters) {
        if (!joinedClusters.empty() && joinedClusters.back().first + joinedClusters.back().second == start)
          joinedClusters.back().second += length;
        else
          joinedClusters.emplace_back(start, length);
      }
      EXPECT_EQ(rangesOf(layout.Clusters), joinedClusters);
    }
    // The EBML header and the segment's ID stay as they are in every write.
    EXPECT_EQ(layout.FixedHead, head.size() + 4);
  }
}

TEST(MatroskaLayoutTest, RefusesWhatItCannotWalk) {
  const QByteArray head = element(kEbml, "doc");
  const struct {
    const char *name;
    QByteArray file;
  } cases[] = {
      {"a cluster of unknown size whose end cannot be told: it runs into an element no cluster holds",
       head + element(kSegment,
                      element(kChapters, "chapters") +
                          element(kCluster,
                                  element(kTimestamp, "\x01") +
                                      element(QByteArray::fromHex("4291"), "damage") + element(kTags, "tags"),
                                  true))},
      {"no Matroska file", QByteArray("no Matroska here")},
      {"an empty file", QByteArray()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = c.file;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TMatroskaLayout layout;
    QString errorText;
    EXPECT_FALSE(ReadMatroskaLayout(buffer, {}, layout, errorText));
    EXPECT_FALSE(errorText.isEmpty());
  }
}

// The room is told only for a file system the system names. Where the suite runs in a chroot
// whose root is no mount point, the test's folders may lie on none it names: a small file system
// of the test's own is known then, where the test may mount one. Where the room cannot be told,
// the write goes on.
TEST(FreeRoomTest, TellsWhenTheFileSystemCannotTakeTheGrowth) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QString place = folder.path();
  const QByteArray mountPoint = QFile::encodeName(folder.filePath(QStringLiteral("small")));
  bool mounted = false;
  if (!QStorageInfo(place).isValid() && QDir(place).mkdir(QStringLiteral("small")) &&
      ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m") == 0) {
    mounted = true;
    place = QFile::decodeName(mountPoint);
  }
  const QString file = place + QStringLiteral("/any.mkv");
  EXPECT_TRUE(FreeRoomProblem(file, 0).isEmpty());
  EXPECT_TRUE(FreeRoomProblem(file, 1).isEmpty());
  const QString problem = FreeRoomProblem(file, qint64(1) << 60);
  if (QStorageInfo(place).isValid())
    EXPECT_TRUE(problem.contains(QStringLiteral("any.mkv"))) << problem.toStdString();
  else
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
  if (mounted)
    ::umount2(mountPoint.constData(), MNT_DETACH);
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

  // The film made again with an attachment of `size` random bytes (a byte out of place shows).
  void attachLargeFile(qint64 size = qint64(24) << 20) {
    const QString attachment = homeFile(QStringLiteral("poster.bin"));
    QFile out(attachment);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    std::vector<quint32> block(1 << 18);
    for (qint64 written = 0; written < size; written += qint64(block.size()) * 4) {
      QRandomGenerator::global()->fillRange(block.data(), block.size());
      out.write(reinterpret_cast<const char *>(block.data()), qint64(block.size()) * 4);
    }
    out.close();
    QFile::remove(m_files.matroska);
    MatroskaFileOptions options;
    options.subtitleCount = 200;
    options.globalOptions = {QStringLiteral("--chapters"), homeFile(QStringLiteral("old-chapters.xml")),
                             QStringLiteral("--attach-file"), attachment};
    makeMatroskaFile(m_files.matroska, options);
    ASSERT_GT(QFileInfo(m_files.matroska).size(), size);
    m_before = digest(m_files.matroska);
    m_chaptersAndTags = mkvextractChaptersAndTags(m_files.matroska);
    ASSERT_EQ(mkvextractChapterNames(m_files.matroska), m_names);
  }
  // A write that adds a small attachment.
  TPropEditJob attachmentJob() const {
    const QString added = homeFile(QStringLiteral("added.txt"));
    writeFile(added, "an added attachment");
    TMTXAttachment attachment;
    attachment.Description = QStringLiteral("added");
    attachment.FileName = added;
    TPropEditJob job = SingleWriteJob(PropEditWrite(m_files.matroska, QString(), QString(), {attachment}));
    job.RecoveryFolder = recovery();
    return job;
  }
  // The real mkvpropedit behind a stand-in that first copies the kept folder, as it is while the
  // write runs, to `snapshot` (modes kept).
  void snapshotKeptFolder(const QString &snapshot) {
    const QString tools = homeFile(QStringLiteral("snapshot-tools"));
    ASSERT_TRUE(QDir().mkpath(tools));
    for (const char *name : {"mkvmerge", "mkvextract"})
      QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), tools + u'/' + QLatin1String(name));
    const QString kept = QDir(recovery()).filePath(QFileInfo(m_files.matroska).fileName());
    writeFile(tools + QStringLiteral("/mkvpropedit"),
              "#!/bin/sh\nrm -rf " + shellQuote(QFile::encodeName(snapshot)) + "\ncp -a " +
                  shellQuote(QFile::encodeName(kept)) + " " + shellQuote(QFile::encodeName(snapshot)) +
                  "\nexec " + shellQuote(QFile::encodeName(QStandardPaths::findExecutable("mkvpropedit"))) +
                  " \"$@\"\n");
    QFile::setPermissions(tools + QStringLiteral("/mkvpropedit"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetMKVToolNixFolder(tools);
  }

  // The film as a live recording writes it, damaged inside its second cluster when `damaged`
  // (where that cluster ends cannot be told then); mkvmerge and mkvextract read it as before.
  void becomeLive(LiveSizes sizes, bool damaged = false) {
    QByteArray bytes = readFile(m_files.matroska);
    if (damaged)
      bytes = withClusterChildDamaged(bytes, 1);
    writeFile(m_files.matroska, asLiveRecording(bytes, sizes));
    m_before = digest(m_files.matroska);
    ASSERT_EQ(mkvmergeChapterCount(m_files.matroska), 26);
    ASSERT_EQ(mkvextractChapterNames(m_files.matroska), m_names);
    m_chaptersAndTags = mkvextractChaptersAndTags(m_files.matroska);
    ASSERT_TRUE(m_chaptersAndTags.contains("_STATISTICS_TAGS"));
  }

  // The file as it was: its bytes, its structure as mkvinfo reads it, and its chapters and tags
  // as mkvmerge and mkvextract read them.
  void expectAsBefore(const QString &file) const {
    EXPECT_EQ(digest(file), m_before);
    QByteArray structure;
    EXPECT_EQ(runProgram(QStringLiteral("mkvinfo"), {file}, &structure), 0) << structure.toStdString();
    EXPECT_FALSE(structure.contains("Error")) << structure.toStdString();
    EXPECT_EQ(mkvmergeChapterCount(file), 26);
    EXPECT_EQ(mkvextractChapterNames(file), m_names);
    EXPECT_EQ(mkvextractChaptersAndTags(file), m_chaptersAndTags);
  }

  GrowingChapterFiles m_files;
  QByteArray m_before;
  QStringList m_names;
  QByteArray m_chaptersAndTags;
};

TEST_F(MatroskaWriteGuardTest, AStoppedOrFailedWriteLeavesTheFileAsItWas) {
  struct Case {
    const char *name;
    QByteArray injection;  // strace's tampering with the writes into the file
    bool stop;             // stopped once the file changed, else left to fail
    Launcher launcher = Launcher::Exec;
  } cases[] = {
      {"stopped on a slow disk", "delay_exit=2000000", true},
      // The stop ends the launcher at once; mkvpropedit would write on after it.
      {"stopped on a slow disk behind a launcher", "delay_exit=2000000", true,
       Launcher::OutlivedByTheProgram},
      {"a full disk", "error=ENOSPC:when=3+", false},
      {"a full disk behind a launcher", "error=ENOSPC:when=3+", false, Launcher::OutlivedByTheProgram},
      // The stop ends the launcher; mkvpropedit, in a session of its own, is out of the run's
      // process group.
      {"stopped on a slow disk behind a launcher that starts it in a session of its own",
       "delay_exit=2000000", true, Launcher::NewSession},
      {"a write error", "error=EIO:when=2+", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString tools =
        writeTamperedMkvpropedit(homeFile(QString::fromLatin1(c.name)), c.injection, c.launcher);
    SetMKVToolNixFolder(tools);
    const TPropEditResult result = run(job(true), c.stop);
    // Nothing of the write runs any more once it has ended; whatever it would still have
    // written has landed when the file is looked at.
    const qint64 traced = readFile(tools + u'/' + TracedProgramIdFile).trimmed().toLongLong();
    EXPECT_TRUE(processEnded(traced)) << "mkvpropedit outlived the write";
    ASSERT_TRUE(waitForProcessEnd(traced));
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.Stopped, c.stop);
    EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::PutBack);
    expectAsBefore(m_files.matroska);
    // Nothing is left once the file is as it was.
    EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
  }
  // A write that is let be ends well and leaves nothing behind either.
  SetMKVToolNixFolder(QString());
  const TPropEditResult written = run(job(true), false);
  EXPECT_TRUE(written.Done) << written.ErrorText.toStdString();
  EXPECT_EQ(mkvmergeChapterCount(m_files.matroska), 400);
  const QStringList names = mkvextractChapterNames(m_files.matroska);
  ASSERT_EQ(names.size(), 400);
  EXPECT_EQ(names.back(), QStringLiteral("A new chapter with a much longer name, number 400"));
  EXPECT_TRUE(QDir(recovery()).isEmpty());
}

namespace {
// Another program (in a session of its own, as any program of the desktop) that holds a file
// open for writing until it is ended.
class OtherWriter {
public:
  explicit OtherWriter(const QString &file) {
    m_process.start(
        QStringLiteral("setsid"),
        {QStringLiteral("sh"), QStringLiteral("-c"),
         QStringLiteral("exec 3>>\"$0\" && echo open && exec sleep %1").arg(kStoppedToolSeconds), file});
    EXPECT_TRUE(m_process.waitForReadyRead(kEventTimeoutMs));
    EXPECT_EQ(m_process.readAll(), "open\n");
  }
  ~OtherWriter() { End(); }
  // How a message names it.
  QString Name() const { return QStringLiteral("sleep (process %1)").arg(m_process.processId()); }
  void End() {
    m_process.kill();
    m_process.waitForFinished(kEventTimeoutMs);
  }

private:
  QProcess m_process;
};
}  // namespace

// A program that has the file open for writing may write into it at any moment: the file is not
// put back while one does, nor is a write into it taken as done. Be it mkvpropedit, which its
// launcher left behind in a session of its own, or any other program: the file is left alone,
// the message names the program, and what the file held waits until it can be put back.
TEST_F(MatroskaWriteGuardTest, NothingIsPutBackOrTakenAsDoneWhileAProgramHasTheFileOpenForWriting) {
  {
    SCOPED_TRACE("mkvpropedit left writing in a session of its own by a launcher that ended");
    const QString tools = writeTamperedMkvpropedit(homeFile(QStringLiteral("left behind")),
                                                   "delay_exit=2000000", Launcher::NewSessionLeftBehind);
    SetMKVToolNixFolder(tools);
    const TPropEditResult result = run(job(true), false);
    EXPECT_FALSE(result.Done) << "taken as done while mkvpropedit went on";
    EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::PutBack);
    const qint64 traced = readFile(tools + u'/' + TracedProgramIdFile).trimmed().toLongLong();
    EXPECT_TRUE(processEnded(traced)) << "mkvpropedit outlived the write";
    ASSERT_TRUE(waitForProcessEnd(traced));
    expectAsBefore(m_files.matroska);
    EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
  }
  {
    SCOPED_TRACE("another program has the file open for writing before the write");
    OtherWriter other(m_files.matroska);
    const TPropEditResult result = run(job(true), false);
    // Refused before anything was copied or written.
    EXPECT_FALSE(result.Done);
    EXPECT_FALSE(result.Stopped);
    EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::None);
    EXPECT_TRUE(result.ErrorText.contains(other.Name())) << result.ErrorText.toStdString();
    expectAsBefore(m_files.matroska);
    EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
  }
  {
    SCOPED_TRACE("another program opens the file for writing while a write runs, which is then stopped");
    SetMKVToolNixFolder(
        writeTamperedMkvpropedit(homeFile(QStringLiteral("opened meanwhile")), "delay_exit=2000000"));
    TPropEditThread thread(job(true));
    QFileSystemWatcher watcher({m_files.matroska});
    bool changed = false;
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, [&] { changed = true; });
    thread.start();
    ASSERT_TRUE(waitUntil([&] { return changed || thread.isFinished(); }));
    ASSERT_FALSE(thread.isFinished()) << "mkvpropedit ended before it could be stopped";
    OtherWriter other(m_files.matroska);
    thread.RequestStop();
    thread.wait();
    const TPropEditResult result = thread.Result();
    EXPECT_FALSE(result.Done);
    // Not "stopped": the file may still change while the other program holds it.
    EXPECT_FALSE(result.Stopped);
    ASSERT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::KeptOnly);
    EXPECT_TRUE(result.PutBackProblem.contains(other.Name())) << result.PutBackProblem.toStdString();
    EXPECT_TRUE(result.PutBackProblem.contains(GetMdlText(Mdl::FileMayStillChange)))
        << result.PutBackProblem.toStdString();
    // Left as the write left it; what it held is kept, also as XML.
    EXPECT_NE(digest(m_files.matroska), m_before);
    EXPECT_EQ(readFile(QDir(result.RecoveryFolder).filePath(RecoveryChaptersName)).count("<ChapterAtom>"),
              26);
    // Once nothing holds the file any more, the next start puts it back, and says why the copy
    // was kept.
    other.End();
    TMatroskaWriteGuard left;
    ASSERT_EQ(left.TakeOver(result.RecoveryFolder), TMatroskaWriteGuard::TLeftOver::CanPutBack)
        << left.ErrorText.toStdString();
    EXPECT_EQ(left.WhyKept(), result.PutBackProblem);
    EXPECT_EQ(left.PutBack(), TMatroskaWriteGuard::TPutBack::PutBack) << left.ErrorText.toStdString();
    expectAsBefore(m_files.matroska);
    EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
  }
}

// A save walks the file ahead while it writes mkvpropedit's input. The keep takes that walk only
// for the file as it was walked: a file another program changed in between is walked again, so
// a failed write still puts back what the file held just before it.
TEST_F(MatroskaWriteGuardTest, AWalkMadeAheadIsTakenOnlyForTheFileAsItWasWalked) {
  struct WalkCase {
    const char *name;
    bool ahead;  // walked ahead of a save (a bound tab), else by the save itself
    bool changedInBetween;
  };
  for (const WalkCase c : {WalkCase{"the save's walk, unchanged", false, false},
                           WalkCase{"the save's walk, changed in between", false, true},
                           WalkCase{"walked ahead, unchanged", true, false},
                           WalkCase{"walked ahead, changed in between", true, true}}) {
    SCOPED_TRACE(c.name);
    const bool changedInBetween = c.changedInBetween;
    if (c.ahead) {
      // In memory, as a file just loaded or written is. Where the file system offers no reads
      // that never wait, nothing is walked ahead and the save walks the file itself.
      const bool walkable = memoryOnlyReadsOffered(m_files.matroska);
      EXPECT_EQ(WalkMatroskaFileAhead(m_files.matroska).get(), walkable);
    } else {
      PrewalkMatroskaFile(m_files.matroska).wait();
    }
    if (changedInBetween) {
      // Another program's write moves the chapters: a layout of the walked file no longer fits.
      SetMKVToolNixFolder(QString());
      ASSERT_TRUE(run(job(false), false).Done);
      m_before = digest(m_files.matroska);
      m_names = mkvextractChapterNames(m_files.matroska);
      m_chaptersAndTags = mkvextractChaptersAndTags(m_files.matroska);
    }
    SetMKVToolNixFolder(writeTamperedMkvpropedit(homeFile(changedInBetween ? "changed" : "unchanged"),
                                                 "error=ENOSPC:when=3+", Launcher::Exec));
    const TPropEditResult result = run(job(true), false);
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::PutBack) << result.PutBackProblem.toStdString();
    EXPECT_EQ(digest(m_files.matroska), m_before);
    EXPECT_EQ(mkvextractChapterNames(m_files.matroska), m_names);
    EXPECT_EQ(mkvextractChaptersAndTags(m_files.matroska), m_chaptersAndTags);
    EXPECT_TRUE(QDir(recovery()).isEmpty());
  }
}

namespace {
// How many of a file's pages the system holds in memory; -1 when it cannot tell.
qint64 pagesInMemory(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
    return -1;
  void *map = ::mmap(nullptr, size_t(file.size()), PROT_READ, MAP_SHARED, file.handle(), 0);
  if (map == MAP_FAILED)
    return -1;
  const long page = ::sysconf(_SC_PAGESIZE);
  std::vector<unsigned char> resident(size_t((file.size() + page - 1) / page));
  const bool told = ::mincore(map, size_t(file.size()), resident.data()) == 0;
  ::munmap(map, size_t(file.size()));
  return told ? std::count_if(resident.begin(), resident.end(), [](unsigned char p) { return p & 1; }) : -1;
}

// Asks the system to drop the file's pages from memory; true when none is left there.
bool dropFromMemory(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || ::fdatasync(file.handle()) != 0 ||
      ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED) != 0)
    return false;
  return pagesInMemory(path) == 0;
}
}  // namespace

// A tab bound to a Matroska file has the file walked ahead of its save, on the chance that the
// file is still in memory (it was just loaded or written). A file that has to come from the
// disk is not read for it: the walk stops at its first byte, and the save walks the file itself.
TEST(MatroskaWalkAheadTest, WalksAFileInMemoryAndLeavesOneOnTheDiskUnread) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // 16 MB of clusters, far more than the system reads ahead of a miss.
  QByteArray clusters;
  for (int i = 0; i < 256; ++i) clusters += element(kCluster, QByteArray(64 * 1024, char('a' + i % 26)));
  const QString path = folder.filePath(QStringLiteral("film.mkv"));
  writeFile(path, element(kEbml, "doc") + element(kSegment, element(kChapters, "chapters") + clusters));

  if (!memoryOnlyReadsOffered(path))
    GTEST_SKIP() << "this file system offers no reads that never wait for the disk";
  EXPECT_TRUE(WalkMatroskaFileAhead(path).get()) << "a file in memory is walked";
  // Walked already and unchanged: asked again, the walk is not made again.
  EXPECT_TRUE(WalkMatroskaFileAhead(path).get());

  if (!dropFromMemory(path))
    GTEST_SKIP() << "the system keeps this file in memory";
  // Another file's walk first, so that the next one is not the walk already made.
  const QString other = folder.filePath(QStringLiteral("other.mkv"));
  writeFile(other, element(kEbml, "doc") + element(kSegment, element(kCluster, "c")));
  EXPECT_TRUE(WalkMatroskaFileAhead(other).get());
  EXPECT_FALSE(WalkMatroskaFileAhead(path).get()) << "a file on the disk is not walked ahead";
  // At most what the system reads ahead of the first miss came into memory, not the clusters.
  const qint64 pages = pagesInMemory(path);
  const qint64 allPages = (QFileInfo(path).size() + ::sysconf(_SC_PAGESIZE) - 1) / ::sysconf(_SC_PAGESIZE);
  EXPECT_LT(pages, allPages / 4) << pages << " of " << allPages << " pages were read";
}

namespace {
mode_t modeOf(const QString &path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

}  // namespace

// A file with a large attachment: a chapters write keeps what it can change, kilobytes, not the
// attachment, in a folder only the user may open whatever the file's own mode; a write that
// changes the attachments keeps them too.
TEST_F(MatroskaWriteGuardTest, TheKeptCopyCostsWhatTheWriteCanChange) {
  attachLargeFile();
  QFile::setPermissions(m_files.matroska, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
  const QString snapshot = homeFile(QStringLiteral("kept-during-write"));
  snapshotKeptFolder(snapshot);
  const TPropEditResult written = run(job(true), false);
  ASSERT_TRUE(written.Done) << written.ErrorText.toStdString();
  EXPECT_EQ(mkvmergeChapterCount(m_files.matroska), 400);

  EXPECT_EQ(modeOf(snapshot), mode_t(0700));
  EXPECT_EQ(QDir(snapshot).entryList(QDir::Files),
            (QStringList{RecoveryFileName, RecoveryUndoName, RecoveryEndName, RecoveryLockName}));
  for (const QString &name : QDir(snapshot).entryList(QDir::Files))
    EXPECT_EQ(modeOf(QDir(snapshot).filePath(name)), mode_t(0600)) << name.toStdString();
  EXPECT_LT(QFileInfo(QDir(snapshot).filePath(RecoveryUndoName)).size(), 512 * 1024);

  const TPropEditResult added = run(attachmentJob(), false);
  ASSERT_TRUE(added.Done) << added.ErrorText.toStdString();
  EXPECT_GT(QFileInfo(QDir(snapshot).filePath(RecoveryUndoName)).size(), qint64(24) << 20);
  EXPECT_TRUE(QDir(recovery()).isEmpty());
}

// A home with little free room: the copy for a chapters write into a file with a large
// attachment takes kilobytes, so the write goes ahead.
TEST_F(MatroskaWriteGuardTest, AHomeWithLittleFreeRoomStillTakesAChaptersWrite) {
  attachLargeFile();
  const SmallFileSystem home(homeFile(QStringLiteral("small-home")), 2 << 20);
  if (!home.mounted)
    GTEST_SKIP() << "no small file system can be mounted here";
  TPropEditJob write = job(true);
  write.RecoveryFolder = home.point + QStringLiteral("/Recovery");
  const TPropEditResult result = run(std::move(write), false);
  EXPECT_TRUE(result.Done) << result.ErrorText.toStdString();
  EXPECT_EQ(mkvmergeChapterCount(m_files.matroska), 400);
}

// With a large attachment, and for a write that changes the attachments too, a stopped or
// failed write leaves the file byte for byte as it was; so it does when the old place of a
// removed attachment, a large void, takes the new chapters.
TEST_F(MatroskaWriteGuardTest, WithAttachmentsAStoppedOrFailedWriteLeavesTheFileAsItWas) {
  attachLargeFile();
  struct Case {
    const char *name;
    bool attachmentWrite;
    QByteArray injection;
    bool stop;
  } cases[] = {
      {"chapters, stopped on a slow disk", false, "delay_exit=2000000", true},
      {"chapters, a full disk", false, "error=ENOSPC:when=3+", false},
      {"an added attachment, stopped on a slow disk", true, "delay_exit=2000000", true},
      {"an added attachment, a full disk", true, "error=ENOSPC:when=3+", false},
  };
  const auto runCases = [&](const char *file) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(file) + ", " + c.name);
      SetMKVToolNixFolder(writeTamperedMkvpropedit(homeFile(QString::fromLatin1(c.name)), c.injection));
      const TPropEditResult result = run(c.attachmentWrite ? attachmentJob() : job(true), c.stop);
      EXPECT_FALSE(result.Done);
      EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::PutBack)
          << result.PutBackProblem.toStdString();
      expectAsBefore(m_files.matroska);
      EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
    }
  };
  runCases("an attachment");

  // The attachment removed: its place becomes a void of 24 MB before the clusters.
  SetMKVToolNixFolder(QString());
  QByteArray output;
  ASSERT_EQ(
      runProgram(QStringLiteral("mkvpropedit"),
                 {m_files.matroska, QStringLiteral("--delete-attachment"), QStringLiteral("1")}, &output),
      0)
      << output.toStdString();
  m_before = digest(m_files.matroska);
  m_chaptersAndTags = mkvextractChaptersAndTags(m_files.matroska);
  runCases("a large void");
  // There the new chapters go into the void: the file keeps its size.
  const qint64 size = QFileInfo(m_files.matroska).size();
  SetMKVToolNixFolder(QString());
  ASSERT_TRUE(run(job(true), false).Done);
  EXPECT_EQ(QFileInfo(m_files.matroska).size(), size);
  EXPECT_EQ(mkvmergeChapterCount(m_files.matroska), 400);
}

namespace {
// What mkvinfo shows of a file, every element with its place and size.
QByteArray mkvinfoOf(const QString &file) {
  QByteArray output;
  EXPECT_EQ(
      runProgram(QStringLiteral("mkvinfo"), {QStringLiteral("-v"), QStringLiteral("-z"), file}, &output), 0)
      << output.toStdString();
  return output;
}
}  // namespace

// A live recording (its clusters and segment of unknown size, as streaming recorders write
// them; or only its last cluster so, as a recording that was cut off): a write that is stopped,
// fails or whose Quillon is killed leaves it byte for byte as it was, as mkvextract and mkvinfo
// read it, and what is kept is what the write can change, not the clusters.
TEST_F(MatroskaWriteGuardTest, ALiveRecordingIsPutBackByteForByte) {
  enum TEnd { Stop, Fail, Kill };
  const struct {
    const char *name;
    LiveSizes sizes;
    QByteArray injection;
    TEnd end;
  } cases[] = {
      {"stopped on a slow disk", LiveSizes::ClustersAndSegment, "delay_exit=2000000", Stop},
      {"a full disk", LiveSizes::ClustersAndSegment, "error=ENOSPC:when=3+", Fail},
      {"Quillon killed during the write", LiveSizes::ClustersAndSegment, "error=ENOSPC:when=3+", Kill},
      {"its last cluster of unknown size, a full disk", LiveSizes::LastCluster, "error=ENOSPC:when=3+", Fail},
  };
  const QByteArray pristine = readFile(m_files.matroska);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(m_files.matroska, pristine);
    becomeLive(c.sizes);
    const QByteArray shownBefore = mkvinfoOf(m_files.matroska);
    ASSERT_TRUE(shownBefore.contains("Cluster")) << shownBefore.toStdString();
    SetMKVToolNixFolder(writeTamperedMkvpropedit(homeFile(QString::fromLatin1(c.name)), c.injection));
    if (c.end == Kill) {
      // The write runs into a full disk, and its Quillon is gone before it could put the file
      // back: its folder stays for the next start.
      std::optional<TMatroskaWriteGuard> killed(std::in_place);
      ASSERT_TRUE(killed->Keep(m_files.matroska, recovery(), {})) << killed->ErrorText.toStdString();
      EXPECT_TRUE(killed->KeptExactly()) << killed->NotKeptExactly().toStdString();
      EXPECT_LT(QFileInfo(QDir(killed->Folder()).filePath(RecoveryUndoName)).size(), 256 * 1024);
      const QString folder = killed->Folder();
      ASSERT_FALSE(run(job(false), false).Done);
      ASSERT_NE(digest(m_files.matroska), m_before);
      killed.reset();
      TMatroskaWriteGuard left;
      ASSERT_EQ(left.TakeOver(folder), TMatroskaWriteGuard::TLeftOver::CanPutBack)
          << left.ErrorText.toStdString();
      EXPECT_TRUE(left.KeptExactly());
      EXPECT_EQ(left.PutBack(), TMatroskaWriteGuard::TPutBack::PutBack) << left.ErrorText.toStdString();
    } else {
      const TPropEditResult result = run(job(true), c.end == Stop);
      EXPECT_FALSE(result.Done);
      EXPECT_EQ(result.Stopped, c.end == Stop);
      EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::PutBack)
          << result.PutBackProblem.toStdString();
    }
    expectAsBefore(m_files.matroska);
    EXPECT_EQ(mkvinfoOf(m_files.matroska), shownBefore);
    EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
  }
}

namespace {

// The real mkvpropedit under strace, which notes each write into the edited file in `log` as it
// begins and tampers with them as `injection` says (nothing when empty).
QString writeLoggingMkvpropedit(const QString &folder, const QString &log, const QByteArray &injection) {
  QDir().mkpath(folder);
  for (const char *name : {"mkvmerge", "mkvextract"})
    QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), folder + u'/' + QLatin1String(name));
  const QByteArray inject = injection.isEmpty() ? QByteArray() : " -e inject=write,pwrite64:" + injection;
  writeFile(folder + QStringLiteral("/mkvpropedit"),
            "#!/bin/sh\nexec " + shellQuote(QFile::encodeName(QStandardPaths::findExecutable("strace"))) +
                " -f -o " + shellQuote(QFile::encodeName(log)) + " -P \"$1\" -e trace=write,pwrite64" +
                inject + " setpriv --pdeathsig KILL " +
                shellQuote(QFile::encodeName(QStandardPaths::findExecutable("mkvpropedit"))) + " \"$@\"\n");
  QFile::setPermissions(folder + QStringLiteral("/mkvpropedit"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

// How many writes into the file the log notes as begun.
int writesBegun(const QString &log) {
  QFile file(log);  // not there before strace starts
  int count = 0;
  for (const QByteArray &line :
       file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QByteArrayList())
    count += line.contains(" write(") || line.contains(" pwrite64(");
  return count;
}

// Chapters with UIDs of their own, so that each write of them into a file writes the same bytes.
QByteArray chaptersWithUIDs(int count) {
  QByteArray xml = "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry><EditionUID>77</EditionUID>\n";
  for (int i = 0; i < count; ++i)
    xml += QStringLiteral(
               "<ChapterAtom><ChapterUID>%1</ChapterUID><ChapterTimeStart>00:00:%2.000"
               "</ChapterTimeStart><ChapterDisplay><ChapterString>A written chapter, number %1"
               "</ChapterString></ChapterDisplay></ChapterAtom>\n")
               .arg(i + 1)
               .arg(i % 60, 2, 10, QLatin1Char('0'))
               .toUtf8();
  return xml + "</EditionEntry></Chapters>\n";
}

}  // namespace

// A live recording whose sizes are of eight bytes, as recorders write them: mkvpropedit first
// gives its first cluster the size it finds, and only then writes the chapters. Stopped, failed
// or its Quillon killed after the first, a middle or the last write, the file is put back byte for
// byte, wherever its chapters stand.
TEST_F(MatroskaWriteGuardTest, ALiveRecordingWithLongSizesIsPutBackAfterAnyWrite) {
  const QString made = homeFile(QStringLiteral("made.mkv"));
  makeMatroskaFile(made, {{QStringLiteral("--chapters"), homeFile(QStringLiteral("old-chapters.xml")),
                           QStringLiteral("--cues"), QStringLiteral("0:none"),
                           QStringLiteral("--disable-track-statistics-tags")},
                          200});
  const QString newChapters = homeFile(QStringLiteral("written-chapters.xml"));
  writeFile(newChapters, chaptersWithUIDs(400));
  enum TEnd { Stop, Fail, Kill };
  for (const bool chaptersAfter : {false, true}) {
    SCOPED_TRACE(chaptersAfter ? "its chapters after the clusters" : "its chapters before the clusters");
    const QByteArray live = asLiveRecordingWithLongSizes(readFile(made), chaptersAfter);
    writeFile(m_files.matroska, live);
    const QByteArray shownBefore = mkvinfoOf(m_files.matroska);
    const QByteArray extractedBefore = mkvextractChaptersAndTags(m_files.matroska);
    ASSERT_GT(live.count(QByteArray::fromHex("1F43B67501FFFFFFFFFFFFFF")), 10);
    {
      // This program reads the chapters wherever they stand; mkvextract finds them before the
      // clusters only.
      TMatroska_Parser reader(m_files.matroska, mpChapters);
      std::unique_ptr<TMkChapters> chapters;
      ASSERT_TRUE(reader.ReadChapters(chapters, false)) << reader.ErrorText.toStdString();
      EXPECT_EQ(chapters->GetEdition(0)->Chapters.Count(), 26);
      EXPECT_EQ(mkvextractChapterNames(m_files.matroska).size(), chaptersAfter ? 0 : 26);
    }
    const auto job = [&](bool guarded) {
      TPropEditJob job = SingleWriteJob(PropEditWrite(m_files.matroska, newChapters, QString()));
      job.RecoveryFolder = recovery();
      job.Writes.front().Guarded = guarded;
      return job;
    };
    // How many writes the whole save makes; the first gives the cluster its size.
    const QString counted =
        homeFile(chaptersAfter ? QStringLiteral("after.log") : QStringLiteral("before.log"));
    SetMKVToolNixFolder(writeLoggingMkvpropedit(homeFile(QStringLiteral("counting")), counted, {}));
    ASSERT_TRUE(run(job(true), false).Done);
    const int writes = writesBegun(counted);
    ASSERT_GE(writes, 3);
    EXPECT_NE(readFile(m_files.matroska).mid(0, live.size()), live);
    const struct {
      const char *name;
      TEnd end;
      int after;  // the writes made before it ends
    } cases[] = {
        {"stopped after the first write", Stop, 1},
        {"stopped after a middle write", Stop, writes / 2},
        {"stopped after the last write", Stop, writes},
        {"the first write fails", Fail, 0},
        {"a middle write fails", Fail, writes / 2},
        {"the last write fails", Fail, writes - 1},
        {"Quillon killed after the first write", Kill, 1},
        {"Quillon killed after a middle write", Kill, writes / 2},
        {"Quillon killed after the last write", Kill, writes},
    };
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      writeFile(m_files.matroska, live);
      const QString folder = homeFile(QString::fromLatin1(c.name) + (chaptersAfter ? " after" : " before"));
      const QString log = folder + QStringLiteral(".log");
      QByteArray injection;
      if (c.end == Fail)
        injection = "error=EIO:when=" + QByteArray::number(c.after + 1);
      else if (c.after < writes)  // held before the next write begins
        injection = "delay_enter=20000000:when=" + QByteArray::number(c.after + 1);
      else  // held once the last one is made
        injection = "delay_exit=20000000:when=" + QByteArray::number(c.after);
      SetMKVToolNixFolder(writeLoggingMkvpropedit(folder, log, injection));
      const int held = c.after < writes ? c.after + 1 : c.after;
      std::optional<TMatroskaWriteGuard> killed;
      if (c.end == Kill) {
        // Its Quillon is gone during the write: the folder stays for the next start.
        killed.emplace();
        ASSERT_TRUE(killed->Keep(m_files.matroska, recovery(), {})) << killed->ErrorText.toStdString();
        EXPECT_TRUE(killed->KeptExactly()) << killed->NotKeptExactly().toStdString();
      }
      TPropEditThread thread(job(c.end != Kill));
      thread.start();
      if (c.end != Fail) {
        EXPECT_TRUE(waitUntil([&] { return writesBegun(log) >= held || thread.isFinished(); }));
        EXPECT_FALSE(thread.isFinished()) << "mkvpropedit ended before it could be stopped";
        thread.RequestStop();
      }
      thread.wait();
      const TPropEditResult result = thread.Result();
      EXPECT_FALSE(result.Done);
      EXPECT_EQ(writesBegun(log), c.end == Fail ? c.after + 1 : held);
      if (c.end == Kill) {
        ASSERT_NE(readFile(m_files.matroska), live);
        const QString kept = killed->Folder();
        killed.reset();
        TMatroskaWriteGuard left;
        ASSERT_EQ(left.TakeOver(kept), TMatroskaWriteGuard::TLeftOver::CanPutBack)
            << left.ErrorText.toStdString();
        EXPECT_EQ(left.PutBack(), TMatroskaWriteGuard::TPutBack::PutBack) << left.ErrorText.toStdString();
      } else {
        EXPECT_EQ(result.Stopped, c.end == Stop);
        EXPECT_EQ(result.PutBack,
                  c.after == 0 ? TMatroskaWriteGuard::TPutBack::None : TMatroskaWriteGuard::TPutBack::PutBack)
            << result.PutBackProblem.toStdString();
      }
      EXPECT_TRUE(readFile(m_files.matroska) == live) << "the file is not as it was";
      EXPECT_EQ(mkvinfoOf(m_files.matroska), shownBefore);
      EXPECT_EQ(mkvextractChaptersAndTags(m_files.matroska), extractedBefore);
      EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
    }
  }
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
    EXPECT_NE(mkvextractChapterNames(m_files.matroska), m_names);
    // Back to the file as it was for the next case.
    QFile::remove(m_files.matroska);
    QFile::copy(folder + QStringLiteral(".mkv"), m_files.matroska);
  }
}

TEST_F(MatroskaWriteGuardTest, AFileThatCannotBePutBackLeavesItsChaptersAndTagsWhereTheUserIsTold) {
  TMatroskaWriteGuard guard;
  ASSERT_TRUE(guard.Keep(m_files.matroska, recovery(), {})) << guard.ErrorText.toStdString();
  // The file goes while mkvpropedit would write: there is nothing to put back into.
  QFile::remove(m_files.matroska);
  ASSERT_TRUE(QDir().mkpath(m_files.matroska));
  EXPECT_EQ(guard.PutBack(), TMatroskaWriteGuard::TPutBack::KeptOnly);
  EXPECT_TRUE(guard.ErrorText.contains(m_files.matroska)) << guard.ErrorText.toStdString();
  EXPECT_EQ(guard.Folder(), QDir(recovery()).filePath(QStringLiteral("film.mkv")));
  // The chapters and tags as the program reads them from the kept copy, as XML the user can
  // load, for the user's eyes only.
  const QByteArray chapters = readFile(QDir(guard.Folder()).filePath(RecoveryChaptersName));
  EXPECT_EQ(chapters.count("<ChapterAtom>"), 26);
  EXPECT_TRUE(chapters.contains("<ChapterString>Chapter 26</ChapterString>"));
  EXPECT_TRUE(readFile(QDir(guard.Folder()).filePath(RecoveryTagsName)).contains("_STATISTICS_TAGS"));
  EXPECT_EQ(readFile(QDir(guard.Folder()).filePath(RecoveryFileName)).trimmed(), m_files.matroska.toUtf8());
  EXPECT_EQ(modeOf(guard.Folder()), mode_t(0700));
  for (const QString &name : QDir(guard.Folder()).entryList(QDir::Files))
    EXPECT_EQ(modeOf(QDir(guard.Folder()).filePath(name)), mode_t(0600)) << name.toStdString();

  // A second write into a file of that name never replaces what the first one kept.
  QDir().rmdir(m_files.matroska);
  m_files = makeGrowingChapterFiles(home());
  TMatroskaWriteGuard second;
  ASSERT_TRUE(second.Keep(m_files.matroska, recovery(), {}));
  EXPECT_EQ(second.Folder(), QDir(recovery()).filePath(QStringLiteral("film.mkv (2)")));
  second.Discard();
  EXPECT_FALSE(QFileInfo::exists(second.Folder()));
  EXPECT_TRUE(QFileInfo::exists(QDir(guard.Folder()).filePath(RecoveryChaptersName)));
}

// A file whose segment is of unknown size (as live recordings write it) that cannot be put back
// leaves its chapters and tags as XML where the user is told, made from the kept copy as for any
// other file.
TEST_F(MatroskaWriteGuardTest, AFileOfUnknownSizesThatCannotBePutBackLeavesItsChaptersAndTags) {
  const QByteArray pristine = readFile(m_files.matroska);
  for (const LiveSizes sizes : {LiveSizes::Segment, LiveSizes::ClustersAndSegment}) {
    SCOPED_TRACE(sizes == LiveSizes::Segment ? "its segment" : "its segment and clusters");
    QDir().rmdir(m_files.matroska);
    writeFile(m_files.matroska, asLiveRecording(pristine, sizes));
    TMatroskaWriteGuard guard;
    ASSERT_TRUE(guard.Keep(m_files.matroska, recovery(), {})) << guard.ErrorText.toStdString();
    EXPECT_TRUE(guard.KeptExactly()) << guard.NotKeptExactly().toStdString();
    QFile::remove(m_files.matroska);
    ASSERT_TRUE(QDir().mkpath(m_files.matroska));
    EXPECT_EQ(guard.PutBack(), TMatroskaWriteGuard::TPutBack::KeptOnly);
    const QByteArray chapters = readFile(QDir(guard.Folder()).filePath(RecoveryChaptersName));
    EXPECT_EQ(chapters.count("<ChapterAtom>"), 26);
    EXPECT_TRUE(chapters.contains("<ChapterString>Chapter 26</ChapterString>"));
    EXPECT_TRUE(readFile(QDir(guard.Folder()).filePath(RecoveryTagsName)).contains("_STATISTICS_TAGS"));
    QDir(recovery()).removeRecursively();
  }
}

// A folder for the kept copy that cannot be made refuses the write, and says why as the system
// tells it: the home's folder is a file, the home is on a read-only file system (where the test
// may mount one), or it may not be written (where the test does not run as root).
TEST_F(MatroskaWriteGuardTest, AFolderThatCannotBeMadeIsNamedWithTheSystemsReason) {
  const struct {
    const char *name;
    std::function<QString()> recoveryRoot;  // empty: the case cannot be made here
    int error;
  } cases[] = {
      {"the home is a file",
       [&] {
         writeFile(homeFile(QStringLiteral("home-file")), "not a folder");
         return homeFile(QStringLiteral("home-file/Recovery"));
       },
       ENOTDIR},
      {"a read-only home",
       [&] {
         const QString point = homeFile(QStringLiteral("read-only"));
         QDir().mkpath(point);
         return ::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", MS_RDONLY, "size=1m") == 0
                    ? point + QStringLiteral("/Recovery")
                    : QString();
       },
       EROFS},
      {"a read-only recovery folder",
       [&] {
         const QString point = homeFile(QStringLiteral("read-only-recovery"));
         QDir().mkpath(point);
         const QByteArray at = QFile::encodeName(point);
         if (::mount("tmpfs", at.constData(), "tmpfs", 0, "size=1m") != 0)
           return QString();
         QDir().mkpath(point + QStringLiteral("/Recovery"));
         ::mount("tmpfs", at.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m");
         return point + QStringLiteral("/Recovery");
       },
       EROFS},
      {"a home that may not be written",
       [&] {
         const QString locked = homeFile(QStringLiteral("locked"));
         QDir().mkpath(locked);
         QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
         // The superuser writes anyway.
         return ::access(QFile::encodeName(locked).constData(), W_OK) == 0
                    ? QString()
                    : locked + QStringLiteral("/Recovery");
       },
       EACCES},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString root = c.recoveryRoot();
    if (root.isEmpty())
      continue;
    TMatroskaWriteGuard guard;
    EXPECT_FALSE(guard.Keep(m_files.matroska, root, {}));
    EXPECT_TRUE(guard.ErrorText.contains(qt_error_string(c.error))) << guard.ErrorText.toStdString();
    EXPECT_TRUE(guard.ErrorText.contains(root)) << guard.ErrorText.toStdString();
    EXPECT_TRUE(guard.Folder().isEmpty());
  }
  for (const char *point : {"read-only", "read-only-recovery"})
    ::umount2(QFile::encodeName(homeFile(QLatin1String(point))).constData(), MNT_DETACH);
  QFile::setPermissions(homeFile(QStringLiteral("locked")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  expectAsBefore(m_files.matroska);
}

// A really full file system, where the machine lets the test mount one.
TEST_F(MatroskaWriteGuardTest, ARealFullFileSystemNeitherTakesTheWriteNorLosesTheChapters) {
  const qint64 size = QFileInfo(m_files.matroska).size();
  // Room for the file and a little more, not for the new chapters.
  const SmallFileSystem small(homeFile(QStringLiteral("small")), (size / 4096 + 4) * 4096);
  if (!small.mounted)
    GTEST_SKIP() << "no small file system can be mounted here";
  const QString film = small.point + QStringLiteral("/film.mkv");
  ASSERT_TRUE(QFile::copy(m_files.matroska, film));
  m_files.matroska = film;

  // The size of the new chapters is known: the write is refused before it begins.
  TPropEditResult refused = run(job(true), false);
  EXPECT_FALSE(refused.Done);
  EXPECT_TRUE(refused.ErrorText.contains(QStringLiteral("free room"))) << refused.ErrorText.toStdString();
  EXPECT_EQ(refused.PutBack, TMatroskaWriteGuard::TPutBack::None);
  expectAsBefore(film);

  // Not known (the room check passes): mkvpropedit runs into the full disk, the file comes back.
  const TPropEditResult failed = run(job(true, 0), false);
  EXPECT_FALSE(failed.Done);
  EXPECT_EQ(failed.ErrorCode, TMTX::ErrMKVpropeditFailed) << failed.ErrorText.toStdString();
  // Named as a full disk, with the room there once the file is put back.
  EXPECT_EQ(failed.ErrorText, DiskFullText(film));
  EXPECT_EQ(failed.PutBack, TMatroskaWriteGuard::TPutBack::PutBack);
  expectAsBefore(film);
}

// The file counts as put back only when it reads back as it was kept. When it cannot be put back
// now (its file system went read-only under the failed write, as one does after an error), the
// copy stays where the user is told, with the reason, and the next start offers to put the file
// back once that can be done.
// A file whose clusters cannot be walked (a live recording damaged inside a cluster of unknown
// size, so that where it ends cannot be told) keeps its chapters and tags as XML. After a failed
// write mkvpropedit writes them back; the copy goes only once the file is read back holding
// what was kept, and stays where the user is told when it does not.
TEST_F(MatroskaWriteGuardTest, ChaptersAndTagsKeptAsXmlGoOnlyOnceTheFileIsReadBackHoldingThem) {
  const QByteArray unwalkable =
      asLiveRecording(withClusterChildDamaged(readFile(m_files.matroska), 1), LiveSizes::ClustersAndSegment);
  writeFile(m_files.matroska, unwalkable);
  {
    TMatroskaLayout layout;
    QString why;
    QFile file(m_files.matroska);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_FALSE(ReadMatroskaLayout(file, {}, layout, why));
  }
  // mkvpropedit writes the kept XML as it is given: every flag, also at its default value, in
  // the writer's order of elements, and the IETF language forms it adds. What mkvextract reads
  // is compared as a set of lines without those.
  const auto contentOf = [](const QByteArray &xml) {
    static const QList<QByteArray> added = {
        "<EditionFlagHidden>0</EditionFlagHidden>", "<EditionFlagDefault>0</EditionFlagDefault>",
        "<ChapterFlagHidden>0</ChapterFlagHidden>", "<ChapterFlagEnabled>1</ChapterFlagEnabled>"};
    QList<QByteArray> lines;
    for (const QByteArray &line : xml.split('\n')) {
      const QByteArray trimmed = line.trimmed();
      if (!trimmed.contains("LanguageIETF>") && !added.contains(trimmed))
        lines.append(trimmed);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  };
  const QList<QByteArray> before = contentOf(mkvextractChaptersAndTags(m_files.matroska));
  ASSERT_EQ(mkvextractChapterNames(m_files.matroska), m_names);

  // mkvpropedit behind a stand-in: its first run writes and then fails; later runs (the put
  // back) write what they are given and, where `wrong` exists, the new chapters after it.
  const QString tools = homeFile(QStringLiteral("put-back-tools"));
  ASSERT_TRUE(QDir().mkpath(tools));
  for (const char *name : {"mkvmerge", "mkvextract"})
    QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), tools + u'/' + QLatin1String(name));
  const QByteArray real = shellQuote(QFile::encodeName(QStandardPaths::findExecutable("mkvpropedit")));
  const QString runs = tools + QStringLiteral("/runs");
  const QString wrong = tools + QStringLiteral("/wrong");
  writeFile(tools + QStringLiteral("/mkvpropedit"),
            "#!/bin/sh\necho run >> " + shellQuote(QFile::encodeName(runs)) + "\nif [ $(wc -l < " +
                shellQuote(QFile::encodeName(runs)) + ") -eq 1 ]; then " + real + " \"$@\"; exit 2; fi\n" +
                real + " \"$@\" || exit $?\nif [ -e " + shellQuote(QFile::encodeName(wrong)) +
                " ]; then exec " + real + " \"$1\" --chapters " +
                shellQuote(QFile::encodeName(m_files.newChapters)) + "; fi\n");
  QFile::setPermissions(tools + QStringLiteral("/mkvpropedit"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SetMKVToolNixFolder(tools);

  for (const bool putBackWrongly : {false, true}) {
    SCOPED_TRACE(putBackWrongly ? "put back wrongly" : "put back as kept");
    writeFile(m_files.matroska, unwalkable);
    QFile::remove(runs);
    if (putBackWrongly)
      writeFile(wrong, "");
    const TPropEditResult result = run(job(true), false);
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(readFile(runs).count('\n'), 2) << "the write and the put back";
    const QString folder = QDir(recovery()).filePath(QStringLiteral("film.mkv"));
    if (!putBackWrongly) {
      EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::WrittenBack)
          << result.PutBackProblem.toStdString();
      EXPECT_EQ(mkvextractChapterNames(m_files.matroska), m_names);
      EXPECT_EQ(contentOf(mkvextractChaptersAndTags(m_files.matroska)), before);
      EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
    } else {
      EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::KeptOnly);
      EXPECT_TRUE(result.PutBackProblem.contains(QStringLiteral("are not those that were kept")))
          << result.PutBackProblem.toStdString();
      EXPECT_EQ(result.RecoveryFolder, folder);
      EXPECT_EQ(readFile(QDir(folder).filePath(RecoveryChaptersName)).count("<ChapterAtom>"), 26);
      EXPECT_TRUE(readFile(QDir(folder).filePath(RecoveryTagsName)).contains("_STATISTICS_TAGS"));
    }
  }
}

// A write into a file of which only the chapters and tags were kept that fails before it changes
// anything (mkvpropedit refuses the file) leaves the file as it is: nothing is written back into
// it, and nothing stays behind.
TEST_F(MatroskaWriteGuardTest, AKeepOfOnlyTheChaptersAndTagsWritesNothingIntoAFileTheWriteLeftAlone) {
  writeFile(m_files.matroska, asLiveRecording(withClusterChildDamaged(readFile(m_files.matroska), 1),
                                              LiveSizes::ClustersAndSegment));
  const QByteArray before = readFile(m_files.matroska);
  const QString tools = homeFile(QStringLiteral("refusing"));
  ASSERT_TRUE(QDir().mkpath(tools));
  for (const char *name : {"mkvmerge", "mkvextract"})
    QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), tools + u'/' + QLatin1String(name));
  writeFile(tools + QStringLiteral("/mkvpropedit"), "#!/bin/sh\necho 'Error: refused' >&2\nexit 2\n");
  QFile::setPermissions(tools + QStringLiteral("/mkvpropedit"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SetMKVToolNixFolder(tools);
  const TPropEditResult result = run(job(true), false);
  EXPECT_FALSE(result.Done);
  EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::None) << result.PutBackProblem.toStdString();
  EXPECT_EQ(readFile(m_files.matroska), before);
  EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
}

TEST_F(MatroskaWriteGuardTest, AFileThatCannotBePutBackNowKeepsItsCopyForTheNextStart) {
  const QString mountPoint = homeFile(QStringLiteral("disk"));
  ASSERT_TRUE(QDir().mkpath(mountPoint));
  const QByteArray point = QFile::encodeName(mountPoint);
  if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=4m") != 0)
    GTEST_SKIP() << "no file system can be mounted here";
  struct Unmount {
    QByteArray point;
    ~Unmount() { ::umount2(point.constData(), MNT_DETACH); }
  } unmount{point};
  const QString film = mountPoint + QStringLiteral("/film.mkv");
  ASSERT_TRUE(QFile::copy(m_files.matroska, film));
  m_files.matroska = film;
  // mkvpropedit runs into a full disk, and then the file system turns read-only.
  const QString tools = writeTamperedMkvpropedit(homeFile(QStringLiteral("failing")), "error=ENOSPC:when=3+");
  const QString tampered = tools + QStringLiteral("/mkvpropedit.tampered");
  ASSERT_TRUE(QFile::rename(tools + QStringLiteral("/mkvpropedit"), tampered));
  writeFile(tools + QStringLiteral("/mkvpropedit"), "#!/bin/sh\n'" + QFile::encodeName(tampered) +
                                                        "' \"$@\"\ncode=$?\nmount -o remount,ro '" + point +
                                                        "'\nexit $code\n");
  QFile::setPermissions(tools + QStringLiteral("/mkvpropedit"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SetMKVToolNixFolder(tools);

  const TPropEditResult result = run(job(true), false);
  EXPECT_FALSE(result.Done);
  ASSERT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::KeptOnly);
  EXPECT_TRUE(result.PutBackProblem.contains(QStringLiteral("Read-only file system")))
      << result.PutBackProblem.toStdString();
  EXPECT_NE(digest(film), m_before);
  const QString folder = result.RecoveryFolder;
  EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(RecoveryUndoName)));
  EXPECT_EQ(readFile(QDir(folder).filePath(RecoveryChaptersName)).count("<ChapterAtom>"), 26);

  // The next start, with the file system writable again.
  ASSERT_EQ(::mount("tmpfs", point.constData(), "tmpfs", MS_REMOUNT, "size=4m"), 0);
  TMatroskaWriteGuard left;
  ASSERT_EQ(left.TakeOver(folder), TMatroskaWriteGuard::TLeftOver::CanPutBack)
      << left.ErrorText.toStdString();
  EXPECT_EQ(left.PutBack(), TMatroskaWriteGuard::TPutBack::PutBack);
  expectAsBefore(film);
  EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
}

namespace {
// Rewrites the file in place, as a program that edits it does (it stays the same file).
void overwrite(const QString &file, const QByteArray &bytes) {
  QFile target(file);
  ASSERT_TRUE(target.open(QIODevice::ReadWrite | QIODevice::Truncate));
  ASSERT_EQ(target.write(bytes), bytes.size());
}

void flipByte(const QString &file, qint64 position) {
  QByteArray bytes = readFile(file);
  ASSERT_LT(position, bytes.size());
  bytes[position] = char(~bytes[position]);
  overwrite(file, bytes);
}

}  // namespace

// A Quillon killed during a write leaves its folder; the next start takes it over and puts the
// file back only when nothing but that write can have changed the file: the same file (not one
// put in its place), its clusters all there and unchanged, its EBML header too. A removal at
// the end may have made the file shorter than before; that is still the write's doing.
TEST_F(MatroskaWriteGuardTest, TheNextStartPutsBackOnlyAFileNothingButTheCutOffWriteChanged) {
  // What a write cut off half-way leaves: the real mkvpropedit running into a full disk.
  const QByteArray pristine = readFile(m_files.matroska);
  SetMKVToolNixFolder(writeTamperedMkvpropedit(homeFile(QStringLiteral("full")), "error=ENOSPC:when=3+"));
  ASSERT_FALSE(run(job(false), false).Done);
  SetMKVToolNixFolder(QString());
  const QByteArray cutOff = readFile(m_files.matroska);
  ASSERT_NE(cutOff, pristine);
  ASSERT_NE(mkvextractChapterNames(m_files.matroska), m_names);

  const QString film = m_files.matroska;
  const std::vector<TMatroskaLayout::TRange> clusters = layoutOf(pristine).Clusters;
  ASSERT_FALSE(clusters.empty());
  // mkvmerge writes the cues after the clusters: no write changes them either.
  const qint64 fixedEnd = layoutOf(pristine).FixedEnd;
  ASSERT_GT(fixedEnd, clusters.back().End());
  using TLeftOver = TMatroskaWriteGuard::TLeftOver;
  struct Case {
    const char *name;
    std::function<void()> change;  // after the cut-off write
    TLeftOver expected;
  } cases[] = {
      {"only the write changed the file", [] {}, TLeftOver::CanPutBack},
      {"a removal at the end made it shorter", [&] { QFile::resize(film, fixedEnd); }, TLeftOver::CanPutBack},
      {"cut into the cues after its clusters", [&] { QFile::resize(film, fixedEnd - 1); },
       TLeftOver::CannotPutBack},
      {"the write had changed nothing yet", [&] { overwrite(film, pristine); }, TLeftOver::Unchanged},
      {"cut into its last cluster", [&] { QFile::resize(film, clusters.back().End() - 1); },
       TLeftOver::CannotPutBack},
      {"its first cluster changed", [&] { flipByte(film, clusters.front().Start + 20); },
       TLeftOver::CannotPutBack},
      {"its last cluster changed", [&] { flipByte(film, clusters.back().End() - 1); },
       TLeftOver::CannotPutBack},
      {"its EBML header changed", [&] { flipByte(film, 8); }, TLeftOver::CannotPutBack},
      {"another file saved in its place",
       [&] {
         writeFile(film + QStringLiteral(".new"), cutOff);
         ::rename(QFile::encodeName(film + QStringLiteral(".new")).constData(),
                  QFile::encodeName(film).constData());
       },
       TLeftOver::CannotPutBack},
      {"the file went", [&] { QFile::remove(film); }, TLeftOver::CannotPutBack},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    overwrite(film, pristine);
    std::optional<TMatroskaWriteGuard> killed(std::in_place);
    ASSERT_TRUE(killed->Keep(film, recovery(), {})) << killed->ErrorText.toStdString();
    const QString folder = killed->Folder();
    overwrite(film, cutOff);
    c.change();
    // While the write goes on (its program holds the folder's lock) nothing is touched.
    TMatroskaWriteGuard early;
    EXPECT_EQ(early.TakeOver(folder), TLeftOver::InUse);
    killed.reset();  // the program is killed: its folder stays

    TMatroskaWriteGuard left;
    ASSERT_EQ(left.TakeOver(folder), c.expected) << left.ErrorText.toStdString();
    EXPECT_EQ(left.File(), film);
    switch (c.expected) {
      case TLeftOver::CanPutBack:
        EXPECT_EQ(left.PutBack(), TMatroskaWriteGuard::TPutBack::PutBack);
        expectAsBefore(film);
        break;
      case TLeftOver::Unchanged:
        left.Discard();
        expectAsBefore(film);
        break;
      default:
        // What the file held stays where the user is told.
        EXPECT_FALSE(left.ErrorText.isEmpty());
        EXPECT_EQ(readFile(QDir(folder).filePath(RecoveryChaptersName)).count("<ChapterAtom>"), 26);
        QDir(folder).removeRecursively();
        break;
    }
    EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
  }
}

// A Quillon killed during a write into a file of which only the chapters and tags were kept (a
// live recording damaged inside a cluster): the next start offers to write them back when that
// write changed the file, settles a write that changed nothing without a word, and never
// writes into another file or none. Written back, the file is read back holding them; a file
// the write left half-written, which mkvpropedit refuses to change, keeps its folder, and the
// reason says so.
TEST_F(MatroskaWriteGuardTest, TheNextStartWritesBackTheChaptersAndTagsOfAKeepOfOnlyThose) {
  const QByteArray unwalkable =
      asLiveRecording(withClusterChildDamaged(readFile(m_files.matroska), 1), LiveSizes::ClustersAndSegment);
  const QString film = m_files.matroska;
  // What the real mkvpropedit leaves of the file: its write done, or cut off by a full disk.
  const auto writtenBy = [&](const QString &tools) {
    writeFile(film, unwalkable);
    SetMKVToolNixFolder(tools);
    run(job(false), false);
    SetMKVToolNixFolder(QString());
    return readFile(film);
  };
  const QByteArray written = writtenBy(QString());
  ASSERT_EQ(mkvmergeChapterCount(film), 400);
  const QByteArray cutOff =
      writtenBy(writeTamperedMkvpropedit(homeFile(QStringLiteral("full")), "error=ENOSPC:when=3+"));
  ASSERT_NE(cutOff, unwalkable);
  ASSERT_NE(mkvextractChapterNames(film), m_names);

  using TLeftOver = TMatroskaWriteGuard::TLeftOver;
  using TPutBack = TMatroskaWriteGuard::TPutBack;
  const struct {
    const char *name;
    std::function<void()> change;  // what happened to the file after the keep
    TLeftOver expected;
    TPutBack putBack;  // of a file that can be put back
  } cases[] = {
      {"the write was done", [&] { overwrite(film, written); }, TLeftOver::CanPutBack, TPutBack::WrittenBack},
      {"the write was cut off half-way", [&] { overwrite(film, cutOff); }, TLeftOver::CanPutBack,
       TPutBack::KeptOnly},
      {"the write had not begun", [] {}, TLeftOver::Unchanged, TPutBack::None},
      {"another file saved in its place",
       [&] {
         writeFile(film + QStringLiteral(".new"), written);
         ::rename(QFile::encodeName(film + QStringLiteral(".new")).constData(),
                  QFile::encodeName(film).constData());
       },
       TLeftOver::CannotPutBack, TPutBack::None},
      {"the file went", [&] { QFile::remove(film); }, TLeftOver::CannotPutBack, TPutBack::None},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(film, unwalkable);
    std::optional<TMatroskaWriteGuard> killed(std::in_place);
    ASSERT_TRUE(killed->Keep(film, recovery(), {})) << killed->ErrorText.toStdString();
    ASSERT_FALSE(killed->KeptExactly());
    EXPECT_TRUE(killed->NotKeptExactly().contains(QStringLiteral("cluster of unknown size")))
        << killed->NotKeptExactly().toStdString();
    const QString folder = killed->Folder();
    c.change();
    killed.reset();

    TMatroskaWriteGuard left;
    ASSERT_EQ(left.TakeOver(folder), c.expected) << left.ErrorText.toStdString();
    EXPECT_EQ(left.File(), film);
    EXPECT_FALSE(left.KeptExactly());
    if (c.expected == TLeftOver::CanPutBack) {
      EXPECT_EQ(left.PutBack(), c.putBack) << left.ErrorText.toStdString();
      if (c.putBack == TPutBack::WrittenBack) {
        EXPECT_EQ(mkvextractChapterNames(film), m_names);
      }
    } else if (c.expected == TLeftOver::Unchanged) {
      left.Discard();
      EXPECT_EQ(readFile(film), unwalkable);
    }
    if (c.expected == TLeftOver::CannotPutBack || c.putBack == TPutBack::KeptOnly) {
      // What the file held stays where the user is told.
      EXPECT_FALSE(left.ErrorText.isEmpty());
      EXPECT_EQ(readFile(QDir(folder).filePath(RecoveryChaptersName)).count("<ChapterAtom>"), 26);
      QDir(folder).removeRecursively();
    }
    EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
  }
}

// A Quillon killed while it was still keeping what the file held leaves a folder that does not
// name the file yet: the write never began, so the next start removes it without a word.
TEST_F(MatroskaWriteGuardTest, AKeepCutOffBeforeTheWriteBeganIsRemovedAtTheNextStart) {
  const QString folder = QDir(recovery()).filePath(QStringLiteral("film.mkv"));
  ASSERT_TRUE(QDir().mkpath(folder));
  writeFile(QDir(folder).filePath(RecoveryLockName), "");
  TMatroskaWriteGuard left;
  EXPECT_EQ(left.TakeOver(folder), TMatroskaWriteGuard::TLeftOver::Unchanged);
  left.Discard();
  EXPECT_FALSE(QFileInfo::exists(folder));
}

// The lock of the kept folder is handed to the writing program, so that it outlasts a killed
// Quillon for as long as the program still writes.
TEST_F(MatroskaWriteGuardTest, TheWritingProgramHoldsTheLockOfTheKeptFolder) {
  const QString tools = homeFile(QStringLiteral("tools"));
  ASSERT_TRUE(QDir().mkpath(tools));
  for (const char *name : {"mkvmerge", "mkvextract"})
    QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), tools + u'/' + QLatin1String(name));
  const QString held = homeFile(QStringLiteral("held.txt"));
  // It notes what it holds and hands over to the real one: a write that wrote nothing would not
  // read back as done.
  writeFile(tools + QStringLiteral("/mkvpropedit"),
            "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > '" + QFile::encodeName(held) +
                "'\nexec " + shellQuote(QFile::encodeName(QStandardPaths::findExecutable("mkvpropedit"))) +
                " \"$@\"\n");
  QFile::setPermissions(tools + QStringLiteral("/mkvpropedit"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SetMKVToolNixFolder(tools);
  EXPECT_TRUE(run(job(true), false).Done);
  const QString lock = QDir(recovery()).filePath(QStringLiteral("film.mkv/") + RecoveryLockName);
  EXPECT_TRUE(QString::fromUtf8(readFile(held)).split(u'\n').contains(lock)) << readFile(held).toStdString();
}

// The keep forces its copy and every note beside it onto the disk: the data of each file, then
// the kept folder's names, its name in the recovery folder, and the name of each folder the keep
// had to make in the folder above it.
TEST_F(MatroskaWriteGuardTest, TheKeepForcesItsCopyAndEveryNoteOntoTheDisk) {
  const struct Case {
    const char *name;
    QString root;             // where the kept folders go
    QStringList madeHolders;  // the folders that hold the names of folders the keep made
  } cases[] = {
      {"a recovery folder that was there", recovery(), {}},
      {"a recovery folder made with two folders above it",
       homeFile(QStringLiteral("a/b/Recovery")),
       {home(), homeFile(QStringLiteral("a")), homeFile(QStringLiteral("a/b"))}},
  };
  ASSERT_TRUE(QDir().mkpath(recovery()));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QStringList forced;
    WatchForcingOntoDisk([&forced](const QString &path) { forced << path; });
    TMatroskaWriteGuard guard;
    ASSERT_TRUE(guard.Keep(m_files.matroska, c.root, {})) << guard.ErrorText.toStdString();
    guard.NoteRunOfFiles({{QStringLiteral("/films/a.mkv")}, {}, {}, {}});
    EXPECT_EQ(guard.ForceKeptToDisk(), QString());
    WatchForcingOntoDisk({});
    const QDir folder(guard.Folder());
    QStringList expected;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
      expected << folder.filePath(name);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{RecoveryFileName, RecoveryUndoName, RecoveryRunName, RecoveryEndName,
                           RecoveryLockName}));
    // Every file (the largest first) before the first folder.
    ASSERT_GE(forced.size(), expected.size());
    EXPECT_EQ(forced.first(), folder.filePath(RecoveryUndoName));
    QStringList files = forced.mid(0, expected.size());
    files.sort();
    expected.sort();
    EXPECT_EQ(files, expected);
    QStringList holders{folder.absolutePath(), QDir(c.root).absolutePath()};
    holders << c.madeHolders;
    EXPECT_EQ(forced.mid(expected.size()), holders);
    guard.Discard();
  }
}

// The notes of a write's end tell the next start how far the write got: its program cut off, or
// ended and failed, or ended well with the file read back as saved (and not changed since), or
// ended well without a verdict that still holds, when the file is read back then; a read-back
// that found the file other than written is named with what it found. Each file is put back
// byte for byte afterwards.
TEST_F(MatroskaWriteGuardTest, TheNotesOfAWritesEndTellTheNextStartHowFarItGot) {
  using TWriteEnd = TMatroskaWriteGuard::TWriteEnd;
  const QString film = m_files.matroska;
  const QByteArray pristine = readFile(film);
  // What the real mkvpropedit makes of the file, and that file with its chapters zeroed.
  const QString copy = homeFile(QStringLiteral("saved.mkv"));
  writeFile(copy, pristine);
  QByteArray output;
  ASSERT_EQ(runProgram(QStringLiteral("mkvpropedit"),
                       {copy, QStringLiteral("--chapters"), m_files.newChapters}, &output),
            0)
      << output.toStdString();
  const QByteArray saved = readFile(copy);
  QByteArray damaged = saved;
  const qsizetype chapters = damaged.lastIndexOf(kChapters);
  ASSERT_GT(chapters, 0);
  damaged.replace(chapters + 12, 64, QByteArray(64, '\0'));
  // A void appended: the file changed after its save, and still reads whole.
  const QByteArray changedSince = saved + QByteArray::fromHex("EC81") + QByteArray(1, '\0');
  const struct Case {
    const char *name;
    QByteArray written;  // the file when the notes are written
    QByteArray after;    // the file at the next start
    std::function<void(TMatroskaWriteGuard &)> note;
    TWriteEnd expected;
    bool explained;  // WriteEndNote says what was wrong
  } cases[] = {
      {"the program had not ended", saved, saved, [](TMatroskaWriteGuard &) {}, TWriteEnd::CutOff, false},
      {"the program failed", saved, saved,
       [](TMatroskaWriteGuard &g) { EXPECT_EQ(g.NoteWriteEnded(false), QString()); }, TWriteEnd::NotEndedWell,
       false},
      {"read back as saved", saved, saved,
       [](TMatroskaWriteGuard &g) {
         EXPECT_EQ(g.NoteWriteEnded(true), QString());
         g.NoteReadBack({});
       },
       TWriteEnd::Saved, false},
      {"read back as saved, changed since", saved, changedSince,
       [](TMatroskaWriteGuard &g) {
         g.NoteWriteEnded(true);
         g.NoteReadBack({});
       },
       TWriteEnd::ReadsWhole, false},
      {"ended well, not read back", saved, saved, [](TMatroskaWriteGuard &g) { g.NoteWriteEnded(true); },
       TWriteEnd::ReadsWhole, false},
      {"ended well, not read back, damaged", damaged, damaged,
       [](TMatroskaWriteGuard &g) { g.NoteWriteEnded(true); }, TWriteEnd::NotEndedWell, true},
      {"read back other than written", saved, saved,
       [](TMatroskaWriteGuard &g) {
         g.NoteWriteEnded(true);
         g.NoteReadBack(QStringLiteral("The chapter was not there."));
       },
       TWriteEnd::NotEndedWell, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    overwrite(film, pristine);
    std::optional<TMatroskaWriteGuard> killed(std::in_place);
    ASSERT_TRUE(killed->Keep(film, recovery(), {})) << killed->ErrorText.toStdString();
    const QString folder = killed->Folder();
    overwrite(film, c.written);
    c.note(*killed);
    if (c.after != c.written)
      overwrite(film, c.after);
    killed.reset();

    TMatroskaWriteGuard left;
    ASSERT_EQ(left.TakeOver(folder), TMatroskaWriteGuard::TLeftOver::CanPutBack)
        << left.ErrorText.toStdString();
    EXPECT_EQ(left.WriteEnd(), c.expected);
    EXPECT_EQ(left.WriteEndNote().isEmpty(), !c.explained) << left.WriteEndNote().toStdString();
    if (c.expected == TWriteEnd::NotEndedWell && c.explained && c.written == c.after && c.after == saved) {
      EXPECT_EQ(left.WriteEndNote(), QStringLiteral("The chapter was not there."));
    }
    EXPECT_EQ(left.PutBack(), TMatroskaWriteGuard::TPutBack::PutBack) << left.ErrorText.toStdString();
    expectAsBefore(film);
    EXPECT_TRUE(QDir(recovery()).isEmpty());
  }
}
