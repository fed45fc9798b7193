// Finding the processes that have a file open for writing: whatever name or session they opened
// it under, and also one that holds it only through a writable mapping of it.
#include "model/mkvtoolnix/FileWriters.h"
#include "model/mkvtoolnix/ProcessTable.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

using namespace quillon;
using namespace quillon::test;

namespace {

// A program in a session of its own that opens `file` with the shell redirection `redirection`
// ("<", ">>", "<>") and then waits until it is ended.
class Holder {
public:
  Holder(const QString &file, const QString &redirection) {
    m_process.start(QStringLiteral("setsid"), {QStringLiteral("sh"), QStringLiteral("-c"),
                                               QStringLiteral("exec 3%1\"$0\" && echo open && exec sleep %2")
                                                   .arg(redirection)
                                                   .arg(kStoppedToolSeconds),
                                               file});
    EXPECT_TRUE(m_process.waitForReadyRead(kEventTimeoutMs));
    EXPECT_EQ(m_process.readAll(), "open\n");
    // The shell says so just before it becomes sleep.
    EXPECT_TRUE(waitUntil([this] { return ProcessName(Pid()) == QStringLiteral("sleep"); }));
  }
  ~Holder() {
    m_process.kill();
    m_process.waitForFinished(kEventTimeoutMs);
  }
  pid_t Pid() const { return pid_t(m_process.processId()); }

private:
  QProcess m_process;
};

}  // namespace

using FileWritersTest = QuillonHomeTest;

TEST_F(FileWritersTest, NamesEveryProcessThatHasTheFileOpenForWritingAndOnlyThose) {
  const QString file = homeFile(QStringLiteral("film.mkv"));
  const QString link = homeFile(QStringLiteral("other name.mkv"));
  writeFile(file, "content");
  ASSERT_TRUE(QFile::link(file, homeFile(QStringLiteral("symbolic.mkv"))));
  ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
  const struct {
    const char *name;
    QString opened;  // the name the program opens the file under; none: nobody opens it
    QString redirection;
    bool writes;
  } cases[] = {
      {"nobody has it open", {}, {}, false},
      {"a reader", file, QStringLiteral("<"), false},
      {"a program that appends to it", file, QStringLiteral(">>"), true},
      {"a program that reads and writes it under another name", link, QStringLiteral("<>"), true},
      {"a program that writes it through a symbolic link", homeFile(QStringLiteral("symbolic.mkv")),
       QStringLiteral(">>"), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Holder> holder;
    if (!c.opened.isEmpty())
      holder.emplace(c.opened, c.redirection);
    const TFileWriters writers = FindFileWriters(file);
    EXPECT_FALSE(writers.Unseen);
    if (!c.writes) {
      EXPECT_TRUE(writers.Empty());
      EXPECT_TRUE(StillOpenForWriting(file).isEmpty());
      continue;
    }
    ASSERT_EQ(writers.Named.size(), 1u);
    EXPECT_EQ(writers.Named[0].Pid, holder->Pid());
    EXPECT_EQ(writers.Named[0].Name, QStringLiteral("sleep"));
    EXPECT_EQ(
        StillOpenForWriting(file),
        QStringLiteral("%1 is still open for writing by sleep (process %2).").arg(file).arg(holder->Pid()));
  }
  EXPECT_TRUE(FindFileWriters(homeFile(QStringLiteral("missing.mkv"))).Empty());
}

// A writable shared mapping writes into the file without any descriptor: the system still counts
// it as open for writing, and so does the search, though it cannot name who holds it.
TEST_F(FileWritersTest, AWritableMappingWithoutADescriptorStillCounts) {
  const QString file = homeFile(QStringLiteral("mapped.mkv"));
  writeFile(file, QByteArray(4096, 'x'));
  const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  {
    // Only the system knows of such a holder; it tells through a lease, which a file system may
    // not offer.
    const int reader = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    const bool leases = ::fcntl(reader, F_SETLEASE, F_RDLCK) == 0 || errno == EAGAIN;
    ::close(reader);
    if (!leases) {
      ::close(descriptor);
      GTEST_SKIP() << "this file system offers no leases";
    }
  }
  void *mapping = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  ::close(descriptor);
  ASSERT_NE(mapping, MAP_FAILED);
  const TFileWriters writers = FindFileWriters(file);
  ::munmap(mapping, 4096);
  EXPECT_TRUE(writers.Named.empty());
  EXPECT_TRUE(writers.Unseen);
  EXPECT_TRUE(FindFileWriters(file).Empty());
}
