#include "model/base/DiskReadFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace quillon {

namespace {

qint64 pageSize() {
  static const qint64 page = ::sysconf(_SC_PAGESIZE) > 0 ? qint64(::sysconf(_SC_PAGESIZE)) : 4096;
  return page;
}

// The system keeps a file's pages in pieces of up to this size (one huge page), and drops only
// pieces wholly inside the range it is given: a range is widened to these bounds.
qint64 dropSpan() {
  static const qint64 span = [] {
    qint64 bytes = 0;
    std::ifstream("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size") >> bytes;
    return bytes > pageSize() ? std::min<qint64>(bytes, qint64(1) << 30) : qint64(2) << 20;
  }();
  return span;
}

}  // namespace

bool TDiskReadFile::stillCached(qint64 from, qint64 to) const {
  struct stat state {};
  if (::fstat(handle(), &state) != 0)
    return true;
  to = std::min<qint64>(to, state.st_size);
  if (to <= from)
    return false;
  const size_t length = size_t(to - from);
  void *map = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, handle(), from);
  if (map == MAP_FAILED)
    return true;  // cannot be told: taken as cached
  std::vector<unsigned char> resident(size_t((length + size_t(pageSize()) - 1) / size_t(pageSize())));
  const bool told = ::mincore(map, length, resident.data()) == 0;
  ::munmap(map, length);
  return !told || std::any_of(resident.begin(), resident.end(), [](unsigned char page) { return page & 1; });
}

void TDiskReadFile::FromDisk(qint64 from, qint64 to) {
  if (handle() < 0 || to <= from || from < 0)
    return;
  // Held until the place is dropped: a reader beside this one does not read it before.
  const std::lock_guard lock(m_drops->Lock);
  if (m_drops->WholeFile)
    return;
  std::map<qint64, qint64> &dropped = m_drops->Dropped;
  const qint64 span = dropSpan();
  qint64 first = from - from % span;
  const qint64 end = to % span == 0 ? to : to - to % span + span;
  // Joined with the dropped ranges it meets or touches; only the gaps between them are dropped.
  std::vector<std::pair<qint64, qint64>> gaps;
  auto at = dropped.upper_bound(first);
  if (at != dropped.begin() && std::prev(at)->second >= first)
    --at;
  qint64 joinedFirst = first;
  qint64 joinedEnd = end;
  while (at != dropped.end() && at->first <= end) {
    if (at->first > first)
      gaps.emplace_back(first, at->first);
    first = std::max(first, at->second);
    joinedFirst = std::min(joinedFirst, at->first);
    joinedEnd = std::max(joinedEnd, at->second);
    at = dropped.erase(at);
  }
  if (first < end)
    gaps.emplace_back(first, end);
  dropped.emplace(joinedFirst, joinedEnd);
  for (const auto &[gapFirst, gapEnd] : gaps) {
    ::posix_fadvise(handle(), gapFirst, gapEnd - gapFirst, POSIX_FADV_DONTNEED);
    // A piece the system would not drop (larger than thought, or mapped by another program)
    // would be read from memory: then the whole file is dropped, as far as it can be.
    if (stillCached(gapFirst, gapEnd)) {
      ::posix_fadvise(handle(), 0, 0, POSIX_FADV_DONTNEED);
      m_drops->WholeFile = true;
      return;
    }
  }
}

void TDiskReadFile::ReadAhead(qint64 from, qint64 to) {
  FromDisk(from, to);
  if (handle() >= 0 && to > from)
    ::posix_fadvise(handle(), from, to - from, POSIX_FADV_WILLNEED);
}

qint64 TDiskReadFile::readData(char *data, qint64 maxSize) {
  // Where the system reads next, whatever this device buffers.
  const off_t at = ::lseek(handle(), 0, SEEK_CUR);
  if (at >= 0)
    FromDisk(at, at + maxSize);
  return QFile::readData(data, maxSize);
}

}  // namespace quillon
