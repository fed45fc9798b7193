#include "model/base/DiskReadFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <vector>

namespace quillon {
namespace {

// Which pages of the file the system holds in memory.
std::vector<bool> residentPages(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  uchar *map = file.map(0, file.size());
  const long page = sysconf(_SC_PAGESIZE);
  std::vector<unsigned char> resident(size_t((file.size() + page - 1) / page));
  const int result = mincore(map, size_t(file.size()), resident.data());
  file.unmap(map);
  std::vector<bool> pages;
  if (result == 0)
    for (unsigned char r : resident) pages.push_back(r & 1);
  return pages;
}

class DiskReadFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    struct statfs system {};
    ASSERT_EQ(statfs(QFile::encodeName(m_folder.path()).constData(), &system), 0);
    if (system.f_type == TMPFS_MAGIC)
      GTEST_SKIP() << "the temporary folder is in memory (tmpfs): its pages are the file";
    m_path = m_folder.filePath(QStringLiteral("written.bin"));
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int page = 0; page < kPages; ++page) file.write(QByteArray(int(m_page), char('a' + page % 26)));
    ASSERT_TRUE(file.flush());
    ASSERT_EQ(::fsync(file.handle()), 0);
    file.close();
    // Every page in memory, whatever the system did with them since the write.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    file.readAll();
  }

  const qint64 m_page = sysconf(_SC_PAGESIZE);
  // The largest piece the system may keep of a file (a huge page; 2 MiB where it cannot be told).
  const qint64 m_piece = [this] {
    QFile size(QStringLiteral("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size"));
    const qint64 bytes = size.open(QIODevice::ReadOnly) ? size.readAll().trimmed().toLongLong() : 0;
    return bytes > m_page ? bytes : qint64(2) << 20;
  }();
  const int kPages = int(8 * m_piece / m_page);
  QTemporaryDir m_folder;
  QString m_path;
};

// A range drops the pieces of the file it touches; the rest of a large file stays in memory.
// The system keeps a file written at once in pieces of up to a huge page: the pieces are those.
TEST_F(DiskReadFileTest, DropsOnlyThePiecesOfTheRangeAskedFor) {
  TDiskReadFile file(m_path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
  ASSERT_EQ(residentPages(m_path), std::vector<bool>(kPages, true));
  file.FromDisk(3 * m_piece + 100, 3 * m_piece + 200);
  std::vector<bool> expected(kPages, true);
  for (qint64 page = 3 * m_piece / m_page; page < 4 * m_piece / m_page; ++page)
    expected[size_t(page)] = false;
  EXPECT_EQ(residentPages(m_path), expected);
}

// Each read brings its bytes from the disk: the pieces it covers are dropped first, once (a
// second reader that shares the drops does not drop them again), and read; reads through a
// buffer drop what the buffer is filled with.
TEST_F(DiskReadFileTest, ReadsWhatItReadsFromTheDiskOnce) {
  for (const QIODevice::OpenMode mode : std::initializer_list<QIODevice::OpenMode>{
           QIODevice::ReadOnly | QIODevice::Unbuffered, QIODevice::ReadOnly}) {
    const auto drops = std::make_shared<TDiskDrops>();
    TDiskReadFile file(m_path, drops);
    ASSERT_TRUE(file.open(mode));
    const qint64 at = 5 * m_piece + 5;
    ASSERT_TRUE(file.seek(at));
    EXPECT_EQ(file.read(3), QByteArray(3, char('a' + (at / m_page) % 26)));
    std::vector<bool> after = residentPages(m_path);
    ASSERT_EQ(after.size(), size_t(kPages));
    EXPECT_TRUE(after[0]) << "a piece before the read stays";
    EXPECT_TRUE(after[size_t(kPages - 1)]) << "a piece after the read stays";
    // The same piece once more, by a reader beside, drops nothing: what the read brought in stays.
    TDiskReadFile beside(m_path, drops);
    ASSERT_TRUE(beside.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    beside.FromDisk(at, at + 1);
    EXPECT_TRUE(residentPages(m_path)[size_t(at / m_page)]);
    file.close();
    // Every page in memory again for the next way of reading.
    QFile plain(m_path);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    plain.readAll();
  }
}

}  // namespace
}  // namespace quillon
