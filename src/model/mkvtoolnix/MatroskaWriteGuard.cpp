#include "model/mkvtoolnix/MatroskaWriteGuard.h"

#include "model/base/ModelTexts.h"
#include "model/base/OntoDisk.h"
#include "model/base/TextFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaElementIds.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/FileWriters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/ProcessTable.h"
#include "model/mkvtoolnix/RunRecord.h"
#include "model/mkvtoolnix/WrittenMatroskaCheck.h"
#include "model/tags/MatroskaTags.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace quillon {

namespace {

// Room mkvpropedit needs beyond the new elements: a moved seek head and voids.
constexpr qint64 kWriteMargin = 64 * 1024;
// How much of the first and of the last cluster is kept as a sign that the clusters are still
// those of the file (reading them all before each write would take too long).
constexpr qint64 kClusterSampleBytes = 64 * 1024;
// Pieces in which ranges are copied: never a whole attachment in memory. Small enough that a
// save's thread, which begins with no memory of its own, does not wait on fresh pages for them.
constexpr qint64 kCopyPiece = qint64(64) << 10;
// The largest range one entry of the undo file holds (its length is a 32-bit number).
constexpr qint64 kMaxUndoEntry = qint64(256) << 20;
const QByteArray kUndoMagic = QByteArrayLiteral("QUILLON-RANGES-2");

struct TElementHead {
  uint32_t Id = 0;
  int IdLength = 0;
  qint64 DataStart = 0;
  qint64 Size = -1;  // -1: unknown
};

// One EBML number at `bytes`: an ID keeps its length marker, a size does not. 0 when the bytes
// hold none.
int readVint(const unsigned char *bytes, int available, bool isId, uint64_t &value) {
  if (available < 1)
    return 0;
  const unsigned char lead = bytes[0];
  int length = 1;
  unsigned char mask = 0x80;
  while (length <= 8 && !(lead & mask)) {
    ++length;
    mask >>= 1;
  }
  if (length > (isId ? 4 : 8) || length > available)
    return 0;
  value = isId ? lead : (lead & (mask - 1));
  bool allOnes = (lead & (mask - 1)) == mask - 1;
  for (int i = 1; i < length; ++i) {
    allOnes = allOnes && bytes[i] == 0xFF;
    value = (value << 8) | bytes[i];
  }
  if (!isId && allOnes)
    value = UINT64_MAX;  // unknown size
  return length;
}

// How a walk reads. A walk made ahead of a save that nobody waits for yet reads only what the
// system holds in memory and stops short at the first miss (the system may start reading ahead
// there, no more), so that a file on a slow disk costs nothing; it also stops once it is given
// up (another walk took its place).
struct TWalkReads {
  bool CachedOnly = false;
  const std::atomic<bool> *GivenUp = nullptr;
  bool StoppedShort = false;
};

// Up to `count` bytes at `position`: from an unbuffered file in one system call (the walk reads
// the head of each of thousands of clusters), else through the device.
qint64 readAt(QIODevice &file, qint64 position, char *into, qint64 count, TWalkReads *reads = nullptr) {
  const auto *device = qobject_cast<QFileDevice *>(&file);
  const bool direct = device && device->handle() >= 0 && (device->openMode() & QIODevice::Unbuffered);
  if (reads && (reads->StoppedShort || (reads->GivenUp && reads->GivenUp->load(std::memory_order_relaxed)) ||
                (reads->CachedOnly && !direct))) {
    reads->StoppedShort = true;
    return -1;
  }
  if (reads && reads->CachedOnly) {
    iovec piece{into, size_t(count)};
    const ssize_t got = ::preadv2(device->handle(), &piece, 1, off_t(position), RWF_NOWAIT);
    // Not in memory (or reads that cannot wait are not offered here): the walk ends.
    if (got < 0 || (got < count && position + got < file.size())) {
      reads->StoppedShort = true;
      return -1;
    }
    return got;
  }
  if (direct)
    return ::pread(device->handle(), into, size_t(count), off_t(position));
  return file.seek(position) ? file.read(into, count) : -1;
}

// The head of the element at `position`.
bool readHead(QIODevice &file, qint64 position, TElementHead &head, TWalkReads *reads = nullptr) {
  unsigned char bytes[12];
  const qint64 available = readAt(file, position, reinterpret_cast<char *>(bytes), sizeof bytes, reads);
  uint64_t id = 0;
  uint64_t size = 0;
  const int idLength = readVint(bytes, int(std::max<qint64>(available, 0)), true, id);
  const int sizeLength = idLength ? readVint(bytes + idLength, int(available) - idLength, false, size) : 0;
  if (!sizeLength)
    return false;
  head.Id = static_cast<uint32_t>(id);
  head.IdLength = idLength;
  head.DataStart = position + idLength + sizeLength;
  head.Size = size == UINT64_MAX || size > uint64_t(INT64_MAX / 2) ? -1 : qint64(size);
  return true;
}

bool fail(QString &errorText, const QString &text) {
  errorText = text;
  return false;
}

using TRange = TMatroskaLayout::TRange;

// Sorts the ranges and joins those that touch or overlap.
std::vector<TRange> joined(std::vector<TRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const TRange &a, const TRange &b) { return a.Start < b.Start; });
  std::vector<TRange> result;
  for (const TRange &range : ranges) {
    if (range.Length <= 0)
      continue;
    if (!result.empty() && range.Start <= result.back().End())
      result.back().Length = std::max(result.back().End(), range.End()) - result.back().Start;
    else
      result.push_back(range);
  }
  return result;
}

// The top level of a file as a walk finds it, whatever the write: each step in file order.
struct TTopLevel {
  struct TStep {
    enum TKind : uint8_t { Whole, Void, Element } Kind;
    uint32_t Id;  // of an Element
    qint64 Start;
    qint64 End;
  };
  qint64 Size = 0;
  qint64 FixedHead = 0;
  std::vector<TStep> Steps;
};

// The top level of a file as a write of a given reach sees it.
struct TWalk {
  TWalk(const TWriteReach &reach, qint64 size) : Reach(reach), Size(size) {}
  const TWriteReach &Reach;
  qint64 Size = 0;
  std::vector<TRange> Whole;     // rewritten as a whole
  std::vector<TRange> Voids;     // written into from their start
  std::vector<TRange> Clusters;  // never changed
  qint64 FixedEnd = 0;           // end of the last element no write changes

  void add(std::vector<TRange> &into, qint64 start, qint64 end) const {
    end = std::min(end, Size);
    if (end > start)
      into.push_back({start, end - start});
  }
  // An element of the segment, from `start` to `end`.
  void element(uint32_t id, qint64 start, qint64 end) {
    switch (id) {
      case mkvid::idSeekHead:
      case mkvid::idInfo:
      // mkvpropedit moves the tracks out of the way of a SeekHead it makes.
      case mkvid::idTracks:
      case mkvid::idChapters:
      case mkvid::idTags:
        return add(Whole, start, end);
      case mkvid::idVoid:
        return add(Voids, start, end);
      case mkvid::idAttachments:
        if (Reach.Attachments)
          return add(Whole, start, end);
        break;
      case mkvid::idCluster:
        if (!Clusters.empty() && Clusters.back().End() == start)
          Clusters.back().Length = std::min(end, Size) - Clusters.back().Start;
        else
          add(Clusters, start, end);
        break;
      default:  // cues and what no write of chapters, tags or links touches
        break;
    }
    FixedEnd = std::max(FixedEnd, std::min(end, Size));
  }
};

// Where a cluster of unknown size whose children start at `position` ends, as the program's
// reader tells it: its children are walked by their sizes up to the first element that cannot
// be one of them (an element of unknown size runs to `end`), or to bytes that are no element.
// Voids at its end may as well be taken for voids of the segment, which a write fills: the
// cluster's own content ends before them.
struct TClusterEnd {
  qint64 Content = 0;  // the end of its last child that is no void
  qint64 End = 0;
};
TClusterEnd unknownSizeClusterEnd(QIODevice &file, qint64 position, qint64 end, TWalkReads *reads) {
  TClusterEnd cluster{position, position};
  TElementHead child;
  while (cluster.End < end && readHead(file, cluster.End, child, reads) && child.DataStart <= end &&
         mkvid::IsClusterChild(child.Id)) {
    cluster.End = child.Size < 0 ? end : std::min(end, child.DataStart + child.Size);
    if (child.Id != mkvid::idVoid)
      cluster.Content = cluster.End;
  }
  return cluster;
}

// Whether what follows a cluster of unknown size that ends at `position` lets its end be told:
// the segment's end, bytes that are no element (damage, a cut-off tail, which are kept whole), or
// an element a segment holds. Any other element is damage inside the cluster, which other
// programs may read past in a way of their own.
bool clusterEndIsClear(QIODevice &file, qint64 position, qint64 end, TWalkReads *reads) {
  TElementHead next;
  return position >= end || !readHead(file, position, next, reads) || mkvid::IsTopLevel(next.Id) ||
         next.Id == mkvid::idVoid || next.Id == mkvid::idCRC32;
}

// Clusters that follow each other are one step: a file of many clusters is walked into a
// handful of steps, which a walk made ahead may hold for a long while.
void addCluster(TTopLevel &top, qint64 start, qint64 end) {
  using TStep = TTopLevel::TStep;
  TStep *last = top.Steps.empty() ? nullptr : &top.Steps.back();
  if (last && last->Kind == TStep::Element && last->Id == mkvid::idCluster && last->End == start)
    last->End = end;
  else
    top.Steps.push_back({TStep::Element, mkvid::idCluster, start, end});
}

// The segment's children from `position` to `end`.
bool scanSegment(QIODevice &file, qint64 position, qint64 end, TTopLevel &top, QString &errorText,
                 TWalkReads *reads) {
  using TStep = TTopLevel::TStep;
  while (position < end) {
    TElementHead head;
    if (!readHead(file, position, head, reads)) {
      // Bytes that are no element (damage, a cut-off tail): the walk ends, and what follows
      // is the end of the file (below).
      top.Steps.push_back({TStep::Void, 0, position, end});
      return true;
    }
    if (head.Size < 0 && head.Id == mkvid::idCluster) {
      // Live recordings write their clusters so. No write changes what they hold, but their
      // heads it may: mkvpropedit gives a cluster of unknown size the size it found before it
      // writes after it. The head is kept as a range to put back, never taken as unchanged.
      const TClusterEnd cluster = unknownSizeClusterEnd(file, head.DataStart, end, reads);
      if (!clusterEndIsClear(file, cluster.End, end, reads))
        return fail(errorText, GetMdlText(Mdl::ClusterEndCannotBeTold).arg(position).arg(cluster.End));
      top.Steps.push_back({TStep::Whole, 0, position, std::min(head.DataStart, end)});
      addCluster(top, std::min(head.DataStart, end), std::min(cluster.Content, end));
      if (cluster.Content < cluster.End)
        top.Steps.push_back({TStep::Void, 0, cluster.Content, cluster.End});
      position = cluster.End;
      continue;
    }
    if (head.Size < 0) {
      top.Steps.push_back({TStep::Whole, 0, position, end});
      return true;
    }
    const qint64 next = head.DataStart + head.Size;
    if (head.Id == mkvid::idCluster)
      addCluster(top, position, std::min(next, end));
    else
      top.Steps.push_back({TStep::Element, head.Id, position, std::min(next, end)});
    position = next;
  }
  return true;
}

}  // namespace

qint64 TMatroskaLayout::KeptBytes() const {
  qint64 total = 0;
  for (const TRange &range : Kept) total += range.Length;
  return total;
}

namespace {
bool scanTopLevel(QIODevice &file, TTopLevel &top, QString &errorText, TWalkReads *reads = nullptr) {
  using TStep = TTopLevel::TStep;
  top = TTopLevel{};
  top.Size = file.size();
  TElementHead head;
  if (!readHead(file, 0, head, reads) || head.Id != mkvid::idEBML)
    return fail(errorText, GetMdlText(Mdl::NoMatroskaFile));
  top.FixedHead = head.Size < 0 ? head.DataStart : std::min(top.Size, head.DataStart + head.Size);
  bool segmentSeen = false;
  qint64 position = 0;
  while (position < top.Size) {
    if (!readHead(file, position, head, reads)) {
      top.Steps.push_back({TStep::Whole, 0, position, top.Size});
      break;
    }
    const qint64 end = head.Size < 0 ? top.Size : std::min(top.Size, head.DataStart + head.Size);
    if (head.Id == mkvid::idSegment && !segmentSeen) {
      top.FixedHead = std::min(top.Size, position + head.IdLength);
      segmentSeen = true;
      // The heads up to the segment's size, which every write may change.
      top.Steps.push_back({TStep::Whole, 0, 0, head.DataStart});
      if (!scanSegment(file, head.DataStart, end, top, errorText, reads))
        return false;
    } else {
      // Before the segment, or after it: mkvpropedit appends there, and cuts the file off
      // where the segment's last element it keeps ends.
      top.Steps.push_back({TStep::Whole, 0, position, end});
    }
    if (head.Size < 0)
      break;
    position = head.DataStart + head.Size;
  }
  return true;
}

void layoutOfTopLevel(const TTopLevel &top, const TWriteReach &reach, TMatroskaLayout &layout) {
  using TStep = TTopLevel::TStep;
  layout = TMatroskaLayout{};
  layout.Size = top.Size;
  layout.FixedHead = top.FixedHead;
  TWalk walk(reach, layout.Size);
  for (const TStep &step : top.Steps) {
    switch (step.Kind) {
      case TStep::Whole:
        walk.add(walk.Whole, step.Start, step.End);
        break;
      case TStep::Void:
        walk.add(walk.Voids, step.Start, step.End);
        break;
      case TStep::Element:
        walk.element(step.Id, step.Start, step.End);
        break;
    }
  }
  // Whatever the write makes fits in what it adds and what it rewrites: no void is written
  // into beyond that (the remainder becomes a void of its own, a header further on).
  walk.Whole = joined(std::move(walk.Whole));
  qint64 rewritten = 0;
  for (const TRange &range : walk.Whole) rewritten += range.Length;
  const qint64 reachIntoVoid = 2 * std::max<qint64>(reach.Growth, 0) + rewritten + kWriteMargin;
  std::vector<TRange> kept = std::move(walk.Whole);
  for (const TRange &range : walk.Voids) {
    // mkvpropedit cuts the file off after the last element it keeps that is no void: what
    // follows the last element no write changes is kept whole.
    const qint64 length = range.Start >= walk.FixedEnd ? range.Length : std::min(range.Length, reachIntoVoid);
    kept.push_back({range.Start, length});
  }

  layout.Kept = joined(std::move(kept));
  layout.Clusters = std::move(walk.Clusters);
  layout.FixedEnd = walk.FixedEnd;
}

}  // namespace

bool ReadMatroskaLayout(QIODevice &file, const TWriteReach &reach, TMatroskaLayout &layout,
                        QString &errorText) {
  TTopLevel top;
  if (!scanTopLevel(file, top, errorText))
    return false;
  layoutOfTopLevel(top, reach, layout);
  return true;
}

namespace {
// A file's identity and state when it was walked: a walk made ahead is taken only for the same
// file, unchanged.
struct TFileState {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  timespec Modified{};
  bool operator==(const TFileState &other) const {
    return Device == other.Device && Inode == other.Inode && Size == other.Size &&
           Modified.tv_sec == other.Modified.tv_sec && Modified.tv_nsec == other.Modified.tv_nsec;
  }
};

TFileState stateOf(const struct stat &status) {
  return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// A state as a line of numbers, as the state file of a keep of only the chapters and tags holds
// it.
QByteArray stateText(const TFileState &state) {
  QByteArray text;
  for (const qint64 number : {qint64(state.Device), qint64(state.Inode), qint64(state.Size),
                              qint64(state.Modified.tv_sec), qint64(state.Modified.tv_nsec)})
    text += QByteArray::number(number) + ' ';
  text.back() = '\n';
  return text;
}

std::optional<TFileState> stateOfText(const QByteArray &text) {
  const QList<QByteArray> numbers = text.trimmed().split(' ');
  std::vector<qint64> values;
  for (const QByteArray &number : numbers) {
    bool ok = false;
    values.push_back(number.toLongLong(&ok));
    if (!ok)
      return std::nullopt;
  }
  if (values.size() != 5)
    return std::nullopt;
  TFileState state;
  state.Device = dev_t(values[0]);
  state.Inode = ino_t(values[1]);
  state.Size = off_t(values[2]);
  state.Modified.tv_sec = time_t(values[3]);
  state.Modified.tv_nsec = long(values[4]);
  return state;
}

struct TPrewalk {
  bool Walked = false;
  TFileState State;
  TTopLevel Top;
};

// The one walk made ahead (the file a save or a bound tab will write next). A walk that is
// replaced is given up, so that waiting for its end costs no more than the read under way.
struct TPrewalkSlot {
  std::mutex Lock;
  QString File;
  std::shared_future<TPrewalk> Walk;
  bool CachedOnly = false;  // a walk ahead, which nobody waits for
  std::shared_ptr<std::atomic<bool>> GiveUp;
  ~TPrewalkSlot() {
    if (GiveUp)
      GiveUp->store(true);
  }
};

TPrewalkSlot &prewalkSlot() {
  static TPrewalkSlot slot;
  return slot;
}

TPrewalk prewalk(const QString &file, TWalkReads reads) {
  TPrewalk result;
  QFile source(file);
  struct stat before {};
  struct stat after {};
  QString ignored;
  if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || ::fstat(source.handle(), &before) != 0 ||
      !scanTopLevel(source, result.Top, ignored, &reads) || ::fstat(source.handle(), &after) != 0)
    return result;
  result.State = stateOf(before);
  // A file that changed while it was walked, or a walk that stopped short, is walked again by
  // the keep.
  result.Walked = !reads.StoppedShort && stateOf(after) == result.State;
  return result;
}

bool isReady(const std::shared_future<TPrewalk> &walk) {
  return walk.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Whether the slot's walk serves a write of `path`: it walked the file as it is now, or it is
// of that file and still runs (for a save, unless it may stop short).
bool servesNow(const TPrewalkSlot &slot, const QString &path, bool forSave) {
  if (slot.File != path || !slot.Walk.valid())
    return false;
  if (!isReady(slot.Walk))
    return !(forSave && slot.CachedOnly);
  const TPrewalk &walk = slot.Walk.get();
  struct stat now {};
  return walk.Walked && ::stat(QFile::encodeName(path).constData(), &now) == 0 && stateOf(now) == walk.State;
}

// Starts a walk of `path` in the slot (whose lock is held); the replaced one is handed back, to
// be let go once the lock is free.
std::shared_future<TPrewalk> startPrewalk(TPrewalkSlot &slot, const QString &path, bool cachedOnly) {
  if (slot.GiveUp)
    slot.GiveUp->store(true);
  slot.GiveUp = std::make_shared<std::atomic<bool>>(false);
  slot.File = path;
  slot.CachedOnly = cachedOnly;
  return std::exchange(slot.Walk, std::async(std::launch::async, [path, cachedOnly, giveUp = slot.GiveUp] {
                                    return prewalk(path, TWalkReads{cachedOnly, giveUp.get()});
                                  }).share());
}

// The walk made ahead for `file`, when there is one; it is taken once.
std::optional<TPrewalk> takePrewalk(const QString &file) {
  TPrewalkSlot &slot = prewalkSlot();
  std::shared_future<TPrewalk> walk;
  {
    const std::lock_guard lock(slot.Lock);
    if (slot.File != file || !slot.Walk.valid())
      return std::nullopt;
    walk = std::exchange(slot.Walk, {});
    slot.File.clear();
    slot.GiveUp.reset();
  }
  return walk.get();
}
}  // namespace

std::shared_future<void> PrewalkMatroskaFile(const QString &file) {
  const QString path = QFileInfo(file).absoluteFilePath();
  TPrewalkSlot &slot = prewalkSlot();
  std::shared_future<TPrewalk> replaced;
  const std::lock_guard lock(slot.Lock);
  if (!servesNow(slot, path, true))
    replaced = startPrewalk(slot, path, false);
  return std::async(std::launch::deferred, [walk = slot.Walk] { walk.wait(); }).share();
}

std::shared_future<bool> WalkMatroskaFileAhead(const QString &file) {
  const QString path = QFileInfo(file).absoluteFilePath();
  TPrewalkSlot &slot = prewalkSlot();
  std::shared_future<TPrewalk> replaced;
  const std::lock_guard lock(slot.Lock);
  // A save's walk of another file that still runs is left alone: the save is about to take it.
  const bool otherRuns = slot.Walk.valid() && !slot.CachedOnly && !isReady(slot.Walk) && slot.File != path;
  if (!otherRuns && !servesNow(slot, path, false))
    replaced = startPrewalk(slot, path, true);
  return std::async(std::launch::deferred,
                    [walk = slot.Walk, otherRuns] { return !otherRuns && walk.valid() && walk.get().Walked; })
      .share();
}

QString FreeRoomProblem(const QString &file, qint64 growth) {
  if (growth <= 0)
    return {};
  const QStorageInfo storage(QFileInfo(file).absolutePath());
  if (!storage.isValid() || !storage.isReady())
    return {};
  const qint64 needed = growth + kWriteMargin;
  const qint64 free = storage.bytesAvailable();
  if (free >= needed)
    return {};
  return GetMdlText(Mdl::NotEnoughRoomForWriting)
      .arg(QDir::toNativeSeparators(file))
      .arg(needed)
      .arg(free)
      .arg(storage.rootPath());
}

// ---- The guard ------------------------------------------------------------------------------

namespace {
// A kept range: where it is in the file, and where its bytes are in the undo file.
struct TKeptRange {
  qint64 Start = 0;
  qint64 Length = 0;
  qint64 At = 0;
};
}  // namespace

// What the undo file holds: the old size and the file's identity, bytes that must still be
// there for the put back to be safe, and the ranges to write back. The ranges' bytes stay in
// the undo file (open in Undo) and are copied from there piece by piece.
struct TMatroskaWriteGuard::TKept {
  qint64 Size = 0;
  // No write into the file shortens it below the end of its last element no write changes (the
  // cues after the clusters, which are not kept, included).
  qint64 MinimumSize = 0;
  quint64 Device = 0;
  quint64 Inode = 0;
  std::vector<std::pair<qint64, QByteArray>> Unchanged;
  std::vector<TKeptRange> Ranges;
  QFile Undo;
};

namespace {

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool readRanges(QDataStream &in, std::vector<std::pair<qint64, QByteArray>> &ranges) {
  quint32 count = 0;
  in >> count;
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    qint64 start = 0;
    QByteArray bytes;
    in >> start >> bytes;
    ranges.emplace_back(start, std::move(bytes));
  }
  return in.status() == QDataStream::Ok;
}

void writeRanges(QDataStream &out, const std::vector<std::pair<qint64, QByteArray>> &ranges) {
  out << quint32(ranges.size());
  for (const auto &[start, bytes] : ranges) out << start << bytes;
}

// Whether the file holds `ranges` at their places.
bool holds(QFile &file, const std::vector<std::pair<qint64, QByteArray>> &ranges) {
  for (const auto &[start, bytes] : ranges) {
    if (!file.seek(start) || file.read(bytes.size()) != bytes)
      return false;
  }
  return true;
}

// Reads the bytes of `range` of the file.
bool readRange(QFile &file, const TMatroskaLayout::TRange &range,
               std::vector<std::pair<qint64, QByteArray>> &into) {
  if (!file.seek(range.Start))
    return false;
  QByteArray bytes = file.read(range.Length);
  if (bytes.size() != range.Length)
    return false;
  into.emplace_back(range.Start, std::move(bytes));
  return true;
}

// Hands `length` bytes of `from` at `position` to `take`, piece by piece; false when they
// cannot all be read or `take` refuses one.
bool readPieces(QFile &from, qint64 position, qint64 length,
                const std::function<bool(QByteArrayView)> &take) {
  if (!from.seek(position))
    return false;
  QByteArray piece;
  while (length > 0) {
    piece.resize(std::min(length, kCopyPiece));
    if (from.read(piece.data(), piece.size()) != piece.size() || !take(piece))
      return false;
    length -= piece.size();
  }
  return true;
}

// Why `file` could not be read: the system's reason, or that it ended before the bytes asked for.
QString unreadable(const QFile &file) {
  return GetMdlText(Mdl::FileCouldNotBeReadNamed)
      .arg(QDir::toNativeSeparators(file.fileName()),
           file.error() != QFileDevice::NoError ? file.errorString() : GetMdlText(Mdl::ItEndedEarly));
}

// Whether `file` holds at each piece's place the bytes the undo file keeps for it.
bool holds(QFile &file, QFile &undo, const std::vector<TKeptRange> &pieces) {
  for (const auto &piece : pieces) {
    qint64 at = piece.Start;
    const bool same = readPieces(undo, piece.At, piece.Length, [&](QByteArrayView kept) {
      const bool equal = file.seek(at) && file.read(kept.size()) == kept;
      at += kept.size();
      return equal;
    });
    if (!same)
      return false;
  }
  return true;
}

// The kinds of element a write of chapters, tags or attachments puts where it writes.
bool writtenByAWrite(uint32_t id) {
  switch (id) {
    case mkvid::idSeekHead:
    case mkvid::idInfo:
    case mkvid::idTracks:
    case mkvid::idChapters:
    case mkvid::idTags:
    case mkvid::idAttachments:
    case mkvid::idVoid:
      return true;
    default:
      return false;
  }
}

// Whether what follows the old end of a file that has grown since its copy was made can only be
// the write's own: the rest of an element the write rewrote larger at the end of the file, and
// elements of the kinds mkvpropedit appends or moves there (the Tracks among them, when the head of
// the file makes room for a SeekHead; the last one perhaps cut off half-way). Anything else
// there (clusters a recording added, bytes of another program) was added by someone else and is
// never cut off. `writable` is where the elements the write may rewrite at the end begin.
bool onlyTheWritesOwnAfter(QFile &file, qint64 writable, qint64 oldEnd) {
  const qint64 size = file.size();
  qint64 at = writable;
  while (at < oldEnd) {
    TElementHead head;
    if (!readHead(file, at, head) || head.Size < 0) {
      at = oldEnd;  // no longer walkable there: what follows the old end is looked at alone
      break;
    }
    at = head.DataStart + head.Size;
  }
  while (at < size) {
    TElementHead head;
    if (!readHead(file, at, head) || head.Size < 0)
      return false;
    if (!writtenByAWrite(head.Id))
      return false;
    at = head.DataStart + head.Size;
  }
  return true;
}

// Every check that lets the kept copy go reads what the disk holds, not what the system keeps in
// memory: a file system that lost a write (a failing FUSE driver) may still hand back the pages
// it was given. What is only in memory is written out first (only pages on the disk can be
// dropped), then the file's pages are dropped. Empty, or why the file could not be written to
// the disk.
QString readFromDiskNext(QFile &file) {
  const QString path = QDir::toNativeSeparators(file.fileName());
  // A file system that cannot sync (EINVAL) has nothing to write out.
  if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
    return GetMdlText(Mdl::CouldNotBeWrittenToDisk).arg(path, qt_error_string(errno));
  ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED);
  return {};
}

// One entry of the undo file's ranges: its place and length as a QByteArray would be streamed,
// so that the bytes can follow piece by piece.
QByteArray undoEntryHead(qint64 start, qint64 length) {
  QByteArray head;
  QDataStream out(&head, QIODevice::WriteOnly);
  out << start << quint32(length);
  return head;
}

// A new, empty file only the user may read, which a writer then fills (keeping its mode); false
// with the reason when it cannot be made.
bool createPrivateFile(const QString &path, QString &reason) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly))
    return true;
  reason = file.errorString();
  return false;
}

// The message of a folder that could not be made, with the system's reason.
QString folderNotMade(const QString &path, int error) {
  return GetMdlText(Mdl::FolderCouldNotBeMade).arg(QDir::toNativeSeparators(path), qt_error_string(error));
}

// Makes the folder the kept folders go in, unless it is there: only the user may open it. False
// with the reason when it cannot be made; the folders it made are added to `made`.
bool makeRecoveryRoot(const QString &path, QString &errorText, QStringList &made) {
  if (QFileInfo(path).isDir())
    return true;
  if (!MakeFolders(path, errorText, made))
    return false;
  QFile::setPermissions(path, kOwnerOnly | QFileDevice::ExeOwner);
  return true;
}

// Makes a new folder only the user may open, named `name` inside `root` or, where that name is
// taken (by a folder that may hold the only copy of what a file held, or by the records of runs
// over several files), "name (2)", "name (3)", ...: the name is claimed also against another
// Quillon that keeps a file of that name at the same time. Its path, or empty with the reason.
QString makeKeptFolder(const QDir &root, const QString &name, QString &errorText) {
  QString path = root.filePath(name == RecoveryRunsName ? QStringLiteral("%1 (2)").arg(name) : name);
  for (int n = name == RecoveryRunsName ? 3 : 2;; ++n) {
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
      return path;
    if (errno != EEXIST) {
      errorText = folderNotMade(path, errno);
      return {};
    }
    path = root.filePath(QStringLiteral("%1 (%2)").arg(name).arg(n));
  }
}

// The file as its kept ranges show it: their bytes at their places (from the undo file), none
// elsewhere.
class TKeptView : public QIODevice {
public:
  TKeptView(QFile &undo, const std::vector<TKeptRange> &ranges, qint64 size)
      : m_undo(undo), m_ranges(ranges), m_size(size) {}
  bool isSequential() const override { return false; }
  qint64 size() const override { return m_size; }

protected:
  // Reads on across ranges that follow each other; stops where a range ends in a gap.
  qint64 readData(char *data, qint64 maxSize) override {
    qint64 done = 0;
    while (done < maxSize) {
      const qint64 position = pos() + done;
      const auto range = std::find_if(m_ranges.begin(), m_ranges.end(), [&](const TKeptRange &kept) {
        return kept.Start <= position && position < kept.Start + kept.Length;
      });
      if (range == m_ranges.end())
        break;
      const qint64 count = std::min(maxSize - done, range->Start + range->Length - position);
      if (!m_undo.seek(range->At + position - range->Start) || m_undo.read(data + done, count) != count)
        return -1;
      done += count;
    }
    return done;
  }
  qint64 writeData(const char *, qint64) override { return -1; }

private:
  QFile &m_undo;
  const std::vector<TKeptRange> &m_ranges;
  qint64 m_size;
};

// The kept chapters and tags as a small Matroska file for the program's reader: the EBML header,
// a segment of unknown size and the two elements as the file held them. The kept ranges hold
// whole elements from their starts on, the segment's head first. The reason when it could not
// be made, else empty.
QString writeKeptElements(QFile &undo, const std::vector<TKeptRange> &ranges, qint64 size,
                          const QString &target) {
  const QString noElements = GetMdlText(Mdl::KeptCopyHoldsNoChaptersTags).arg(undo.fileName());
  TKeptView view(undo, ranges, size);
  view.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  TElementHead head;
  if (!readHead(view, 0, head) || head.Id != mkvid::idEBML || head.Size < 0 || !view.seek(0))
    return noElements;
  QByteArray elements = view.read(head.DataStart + head.Size);
  elements += QByteArray::fromHex("1853806701FFFFFFFFFFFFFF");
  bool found = false;
  for (size_t i = 0; i < ranges.size(); ++i) {
    if (i > 0 && ranges[i - 1].Start + ranges[i - 1].Length == ranges[i].Start)
      continue;  // walked on from the range before
    for (qint64 position = ranges[i].Start; readHead(view, position, head);) {
      // Into the segment, also one of unknown size (as live recordings write it).
      if (head.Id == mkvid::idSegment) {
        position = head.DataStart;
        continue;
      }
      if (head.Size < 0)
        break;
      const qint64 next = head.DataStart + head.Size;
      if (head.Id == mkvid::idChapters || head.Id == mkvid::idTags) {
        const QByteArray bytes = view.seek(position) ? view.read(next - position) : QByteArray();
        if (bytes.size() == next - position) {
          elements += bytes;
          found = true;
        }
      }
      position = next;
    }
  }
  QString reason;
  if (found)
    WriteTextFile(target, elements, reason, kOwnerOnly);
  return found ? reason : noElements;
}

}  // namespace

TMatroskaWriteGuard::~TMatroskaWriteGuard() {
  waitForEndNote();
  unlockFolder();
}

void TMatroskaWriteGuard::waitForEndNote() {
  if (m_endNoted.valid())
    m_endNoted.get();
}

QString TMatroskaWriteGuard::undoFile() const {
  return QDir(m_folder).filePath(RecoveryUndoName);
}

// The lock of the folder is taken without waiting: false when another holds it, or with the
// system's reason in `reason` when it could not be made. Taking over a folder without a lock
// (`create` off) finds nobody holding it.
bool TMatroskaWriteGuard::lockFolder(bool create, QString *reason) {
  unlockFolder();
  const QByteArray path = QFile::encodeName(QDir(m_folder).filePath(RecoveryLockName));
  const int lock = ::open(path.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (lock < 0) {
    if (reason)
      *reason = qt_error_string(errno);
    return !create;
  }
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    if (reason)
      *reason = qt_error_string(errno);
    ::close(lock);
    return false;
  }
  m_lock = lock;
  return true;
}

void TMatroskaWriteGuard::unlockFolder() {
  if (m_lock >= 0)
    ::close(m_lock);
  m_lock = -1;
}

bool TMatroskaWriteGuard::Keep(const QString &file, const QString &recoveryRoot, const TWriteReach &reach,
                               const std::function<bool()> &stopped) {
  ErrorText.clear();
  m_notKeptExactly.clear();
  m_runStart = ProcessClockNow();
  m_file = QFileInfo(file).absoluteFilePath();
  m_hasRanges = m_hasChapters = m_hasTags = false;
  // A folder left by an earlier write that never ended is never replaced: it may hold the only
  // copy of what the file held. Making the folder claims the name, also against another
  // Quillon that keeps a file of the same name at the same time. What the file held is the
  // user's alone, whatever the file's own mode.
  const QString name = QFileInfo(file).fileName();
  const QDir root(recoveryRoot.isEmpty() ? QDir::temp().filePath(QStringLiteral("quillon-recovery"))
                                         : recoveryRoot);
  m_madeFolders.clear();
  m_folder = makeRecoveryRoot(root.path(), ErrorText, m_madeFolders) ? makeKeptFolder(root, name, ErrorText)
                                                                     : QString();
  if (m_folder.isEmpty())
    return false;
  m_madeFolders << QFileInfo(m_folder).absoluteFilePath();

  // The lock is held until the write has ended: a start of Quillon meanwhile leaves the folder
  // alone.
  QString reason;
  bool kept = lockFolder(true, &reason);
  if (!kept)
    ErrorText = GetMdlText(Mdl::CouldNotBeLocked).arg(m_folder, reason);
  if (kept && !keepRanges(file, reach, stopped) && !ErrorText.isEmpty())
    kept = false;
  // With the ranges kept, the XML is made from them only when it is needed (the file could not
  // be put back); without them it is all there is, made now.
  if (kept && !m_hasRanges) {
    const QString xmlProblem = keepXml(file);
    if (!xmlProblem.isEmpty()) {
      ErrorText =
          GetMdlText(Mdl::ChaptersTagsNotKeptBeforeWriting).arg(QDir::toNativeSeparators(file), xmlProblem);
      kept = false;
    }
    kept = kept && noteFileState();
  }
  // The notes of the write's end are made now, empty, so that noting the end later adds no name
  // to the folder that would have to be forced onto the disk too.
  if (kept) {
    QString reason;
    kept = createPrivateFile(QDir(m_folder).filePath(RecoveryEndName), reason);
    if (!kept)
      ErrorText =
          GetMdlText(Mdl::CouldNotBeWrittenBecause).arg(QDir(m_folder).filePath(RecoveryEndName), reason);
  }
  // The file's name comes last: a folder without it is a keep cut off before the write began.
  if (kept) {
    QFile note(QDir(m_folder).filePath(RecoveryFileName));
    kept =
        note.open(QIODevice::WriteOnly, kOwnerOnly) && note.write(m_file.toUtf8() + '\n') > 0 && note.flush();
    if (!kept)
      ErrorText = GetMdlText(Mdl::CouldNotBeWrittenBecause).arg(note.fileName(), note.errorString());
  }
  if (!kept) {
    const QString reason = ErrorText;
    Discard();
    ErrorText = reason;
    return false;
  }
  ErrorText.clear();
  return true;
}

// False with ErrorText empty when the file's layout cannot be read (the XML is all there is
// then); with ErrorText when the copy could not be written or was stopped.
bool TMatroskaWriteGuard::keepRanges(const QString &file, const TWriteReach &reach,
                                     const std::function<bool()> &stopped) {
  QFile source(file);
  TMatroskaLayout layout;
  struct stat identity {};
  if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || ::fstat(source.handle(), &identity) != 0) {
    m_notKeptExactly = unreadable(source);
    return false;
  }
  const std::optional<TPrewalk> walkedAhead = takePrewalk(QFileInfo(file).absoluteFilePath());
  if (walkedAhead && walkedAhead->Walked && walkedAhead->State == stateOf(identity))
    layoutOfTopLevel(walkedAhead->Top, reach, layout);
  else if (!ReadMatroskaLayout(source, reach, layout, m_notKeptExactly))
    return false;
  TKept kept;
  kept.Size = layout.Size;
  kept.Device = quint64(identity.st_dev);
  kept.Inode = quint64(identity.st_ino);
  const std::vector<TMatroskaLayout::TRange> &clusters = layout.Clusters;
  kept.MinimumSize = layout.FixedEnd;
  std::vector<TMatroskaLayout::TRange> unchanged{{0, layout.FixedHead}};
  if (!clusters.empty()) {
    unchanged.push_back({clusters.front().Start, std::min(clusters.front().Length, kClusterSampleBytes)});
    const qint64 tail = std::min(clusters.back().Length, kClusterSampleBytes);
    unchanged.push_back({clusters.back().End() - tail, tail});
  }
  bool read = true;
  for (const TMatroskaLayout::TRange &range : unchanged)
    read = read && readRange(source, range, kept.Unchanged);
  if (!read) {
    ErrorText = unreadable(source);
    return false;
  }
  // Entries of the undo file hold at most kMaxUndoEntry bytes each.
  std::vector<TMatroskaLayout::TRange> entries;
  for (const TMatroskaLayout::TRange &range : layout.Kept) {
    for (qint64 at = range.Start; at < range.End(); at += kMaxUndoEntry)
      entries.push_back({at, std::min(kMaxUndoEntry, range.End() - at)});
  }
  const QString problem = FreeRoomProblem(undoFile(), layout.KeptBytes() + 3 * kClusterSampleBytes + 4096);
  if (!problem.isEmpty()) {
    ErrorText = problem;
    return false;
  }
  // Streamed: the kept ranges may be large (attachments) and are never held in memory whole.
  // Not forced to the disk: that would wait for whatever else the system still has to write;
  // the copy serves a write that is stopped or fails or a program that is killed. A copy cut
  // off half-way is never taken for a whole one: the file's name is noted after it (Keep).
  bool wasStopped = false;
  bool sourceUnread = false;
  QString writeError;
  const bool written = WritePrivateFileInPieces(
      undoFile(),
      [&](const TPieceWriter &write) {
        QByteArray head;
        QDataStream out(&head, QIODevice::WriteOnly);
        out.writeRawData(kUndoMagic.constData(), int(kUndoMagic.size()));
        out << kept.Size << kept.MinimumSize << kept.Device << kept.Inode;
        writeRanges(out, kept.Unchanged);
        out << quint32(entries.size());
        if (!write(head))
          return false;
        for (const TMatroskaLayout::TRange &entry : entries) {
          if (!write(undoEntryHead(entry.Start, entry.Length)))
            return false;
          bool pieceWritten = true;
          const bool copied = readPieces(source, entry.Start, entry.Length, [&](QByteArrayView piece) {
            wasStopped = stopped && stopped();
            pieceWritten = !wasStopped && write(piece);
            return pieceWritten;
          });
          if (!copied) {
            sourceUnread = !wasStopped && pieceWritten;
            return false;
          }
        }
        return true;
      },
      writeError);
  if (!written) {
    if (wasStopped)
      ErrorText = GetMdlText(Mdl::Stopped);
    else if (sourceUnread)
      ErrorText = unreadable(source);
    else
      ErrorText = writeError;
    return false;
  }
  m_hasRanges = true;
  return true;
}

// Which file an XML keep kept and how it was, for the next start (examineXmlKeep).
bool TMatroskaWriteGuard::noteFileState() {
  struct stat status {};
  if (::stat(QFile::encodeName(m_file).constData(), &status) != 0) {
    ErrorText = GetMdlText(Mdl::FileCouldNotBeReadNamed)
                    .arg(QDir::toNativeSeparators(m_file), qt_error_string(errno));
    return false;
  }
  QFile note(QDir(m_folder).filePath(RecoveryStateName));
  if (note.open(QIODevice::WriteOnly, kOwnerOnly) && note.write(stateText(stateOf(status))) > 0 &&
      note.flush())
    return true;
  ErrorText = GetMdlText(Mdl::CouldNotBeWrittenBecause).arg(note.fileName(), note.errorString());
  return false;
}

// The chapters and tags as the program reads them, as XML a user can load; the reason when
// they could not be read or written.
QString TMatroskaWriteGuard::keepXml(const QString &file) {
  TMatroska_Parser reader(file, mpChapters | mpTags);
  if (!reader.SegmentFound)
    return reader.ErrorText.isEmpty() ? GetMdlText(Mdl::NoMatroskaFileReason) : reader.ErrorText;
  QString problem;
  // Each kind in a file only the user may read, which its writer fills.
  const auto keepAs = [&](const QString &name, const std::function<QString(const QString &path)> &write) {
    const QString path = QDir(m_folder).filePath(name);
    QString reason;
    if (problem.isEmpty())
      problem = createPrivateFile(path, reason)
                    ? write(path)
                    : GetMdlText(Mdl::FileCouldNotBeWrittenReason).arg(path, reason);
    return problem.isEmpty() && QFileInfo(path).size() > 0;
  };
  const QString notRead = GetMdlText(Mdl::FileCouldNotBeReadReason).arg(QDir::toNativeSeparators(file));
  if (reader.ChaptersFound) {
    m_hasChapters = keepAs(RecoveryChaptersName, [&](const QString &path) {
      std::unique_ptr<TMkChapters> chapters;
      if (!reader.ReadChapters(chapters, false) || !chapters)
        return reader.ErrorText.isEmpty() ? notRead : reader.ErrorText;
      return chapters->SaveToXML(path, false);
    });
  }
  if (reader.TagsFound) {
    m_hasTags = keepAs(RecoveryTagsName, [&](const QString &path) {
      std::unique_ptr<TMkTags> tags;
      if (!reader.ReadTags(tags, false) || !tags)
        return reader.ErrorText.isEmpty() ? notRead : reader.ErrorText;
      QString error;
      tags->SaveToXML(path, error);
      return error;
    });
  }
  return problem;
}

// The chapters and tags as XML a user can load, made from the kept ranges (which hold them
// whole) through a small Matroska file of their own; the reason when that was not possible.
QString TMatroskaWriteGuard::keepXmlFromRanges() {
  TKept kept;
  if (!readKept(kept))
    return GetMdlText(Mdl::KeptCopyCannotBeRead).arg(undoFile());
  const QString elements = QDir(m_folder).filePath(QStringLiteral("kept.mks"));
  QString problem = writeKeptElements(kept.Undo, kept.Ranges, kept.Size, elements);
  if (problem.isEmpty())
    problem = keepXml(elements);
  QFile::remove(elements);
  return problem;
}

// Reads the undo file into `kept` (the ranges' places; their bytes stay in kept.Undo).
bool TMatroskaWriteGuard::readKept(TKept &kept) {
  kept.Undo.setFileName(undoFile());
  if (!kept.Undo.open(QIODevice::ReadOnly) || kept.Undo.read(kUndoMagic.size()) != kUndoMagic)
    return false;
  QDataStream in(&kept.Undo);
  in >> kept.Size >> kept.MinimumSize >> kept.Device >> kept.Inode;
  quint32 count = 0;
  if (!readRanges(in, kept.Unchanged))
    return false;
  in >> count;
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    TKeptRange piece;
    quint32 length = 0;
    in >> piece.Start >> length;
    piece.Length = length == 0xFFFFFFFF ? 0 : qint64(length);
    piece.At = kept.Undo.pos();
    if (piece.At + piece.Length > kept.Undo.size() || !kept.Undo.seek(piece.At + piece.Length))
      return false;
    kept.Ranges.push_back(piece);
  }
  return in.status() == QDataStream::Ok;
}

// Whether the file may be put back from the kept ranges, which it reads into `kept`: only when
// it is the same file, still holds all its clusters and the bytes no write changes; then only
// the write can have changed it.
TMatroskaWriteGuard::TLeftOver TMatroskaWriteGuard::examine(TKept &kept) {
  auto cannot = [this](const QString &reason) {
    ErrorText = reason;
    return TLeftOver::CannotPutBack;
  };
  if (!readKept(kept))
    return cannot(GetMdlText(Mdl::KeptCopyCannotBeRead).arg(undoFile()));

  const QString file = QDir::toNativeSeparators(m_file);
  QFile target(m_file);
  struct stat identity {};
  if (!target.open(QIODevice::ReadOnly))
    return cannot(GetMdlText(Mdl::GoneOrCannotBeRead).arg(file, target.errorString()));
  if (::fstat(target.handle(), &identity) != 0)
    return cannot(GetMdlText(Mdl::GoneOrCannotBeRead).arg(file, qt_error_string(errno)));
  if (!S_ISREG(identity.st_mode))
    return cannot(GetMdlText(Mdl::IsNoFileNow).arg(file));
  if (quint64(identity.st_dev) != kept.Device || quint64(identity.st_ino) != kept.Inode)
    return cannot(GetMdlText(Mdl::IsAnotherFileNow).arg(file));
  m_keptSize = kept.Size;
  m_grownTo = 0;
  if (const QString unwritten = readFromDiskNext(target); !unwritten.isEmpty())
    return cannot(unwritten);
  const bool rangesHold = holds(target, kept.Undo, kept.Ranges);
  if (target.size() == kept.Size && rangesHold)
    return TLeftOver::Unchanged;
  if (target.size() < kept.MinimumSize || !holds(target, kept.Unchanged))
    return cannot(GetMdlText(Mdl::ChangedWhereNoWriteChangesIt).arg(file));
  // Bytes another program added after the copy was made stay, whatever else happened: such a
  // file is never cut back to its old size. Without a change where the write writes, nothing
  // is to be put back; otherwise only the kept ranges can be, once the user has agreed.
  if (target.size() > kept.Size && !onlyTheWritesOwnAfter(target, kept.MinimumSize, kept.Size)) {
    if (rangesHold)
      return TLeftOver::Unchanged;
    m_grownTo = target.size();
  }
  return TLeftOver::CanPutBack;
}

// Whether the chapters and tags an XML keep holds may be written back: only into the file they
// were kept from, where it still is, and only when a write changed it (it no longer holds them,
// or its size or time of change is not as it was).
TMatroskaWriteGuard::TLeftOver TMatroskaWriteGuard::examineXmlKeep() {
  auto cannot = [this](const QString &reason) {
    ErrorText = reason;
    return TLeftOver::CannotPutBack;
  };
  QFile note(QDir(m_folder).filePath(RecoveryStateName));
  const std::optional<TFileState> kept =
      note.open(QIODevice::ReadOnly) ? stateOfText(note.read(256)) : std::nullopt;
  // Without the state (kept by an older Quillon) the file cannot be told from another one.
  if (!kept)
    return cannot(m_notKeptExactly);
  const QString file = QDir::toNativeSeparators(m_file);
  struct stat status {};
  if (::stat(QFile::encodeName(m_file).constData(), &status) != 0)
    return cannot(GetMdlText(Mdl::GoneOrCannotBeRead).arg(file, qt_error_string(errno)));
  if (!S_ISREG(status.st_mode))
    return cannot(GetMdlText(Mdl::IsNoFileNow).arg(file));
  if (status.st_dev != kept->Device || status.st_ino != kept->Inode)
    return cannot(GetMdlText(Mdl::IsAnotherFileNow).arg(file));
  if (stateOf(status) == *kept && xmlPutBackDifference().isEmpty())
    return TLeftOver::Unchanged;
  return TLeftOver::CanPutBack;
}

TMatroskaWriteGuard::TPutBack TMatroskaWriteGuard::putRangesBack() {
  TKept kept;
  switch (examine(kept)) {
    case TLeftOver::Unchanged:
      // A write that failed before it changed anything (a read-only file, a program that did
      // not start) leaves nothing to put back.
      return TPutBack::None;
    case TLeftOver::CanPutBack:
      break;
    case TLeftOver::InUse:
    case TLeftOver::CannotPutBack:
      return TPutBack::KeptOnly;
  }
  const QString file = QDir::toNativeSeparators(m_file);
  QFile target(m_file);
  // What could not be done to the file, as a whole sentence, with the system's reason.
  const auto cannot = [&](Mdl what, const QString &reason = {}) {
    ErrorText = GetMdlText(what).arg(file, reason.isEmpty() ? target.errorString() : reason);
    return TPutBack::KeptOnly;
  };
  const bool grown = m_grownTo > 0;
  if (grown && !m_mayPutBackGrown) {
    ErrorText = grownText();
    return TPutBack::KeptOnly;
  }
  if (!target.open(QIODevice::ReadWrite))
    return cannot(Mdl::CouldNotBeOpenedForWriting);
  // Only a size that differs is set: some file systems (FUSE drivers of FAT) refuse any change
  // of size, even to the one the file has.
  if (!grown && target.size() != kept.Size && !target.resize(kept.Size))
    return cannot(Mdl::CouldNotBeGivenOldSizeBack);
  for (const TKeptRange &piece : kept.Ranges) {
    qint64 at = piece.Start;
    bool done = true;
    const bool written = readPieces(kept.Undo, piece.At, piece.Length, [&](QByteArrayView bytes) {
      done = target.seek(at) && target.write(bytes.data(), bytes.size()) == bytes.size();
      at += bytes.size();
      return done;
    });
    if (!written)
      return cannot(Mdl::CouldNotBeWrittenBecause, done ? unreadable(kept.Undo) : QString());
  }
  if (!target.flush())
    return cannot(Mdl::CouldNotBeWrittenToDisk);
  if (const QString unwritten = readFromDiskNext(target); !unwritten.isEmpty()) {
    ErrorText = unwritten;
    return TPutBack::KeptOnly;
  }
  // Read back: only what is on the disk counts as put back.
  if ((!grown && target.size() != kept.Size) || !holds(target, kept.Undo, kept.Ranges)) {
    ErrorText = GetMdlText(Mdl::DoesNotReadBackAsItWas).arg(file);
    return TPutBack::KeptOnly;
  }
  return TPutBack::PutBack;
}

// Without the copied ranges: the kept chapters and tags go back into the file when the write
// changed it. A write that failed before it changed anything (mkvpropedit refused the file, or
// did not start) leaves nothing to write back.
TMatroskaWriteGuard::TPutBack TMatroskaWriteGuard::writeXmlBack() {
  switch (examineXmlKeep()) {
    case TLeftOver::Unchanged:
      return TPutBack::None;
    case TLeftOver::CanPutBack:
      return putXmlBack() ? TPutBack::WrittenBack : TPutBack::KeptOnly;
    case TLeftOver::InUse:
    case TLeftOver::CannotPutBack:
      break;
  }
  return TPutBack::KeptOnly;
}

// Without the copied ranges: mkvpropedit writes the kept elements back (a file that held none
// gets none).
bool TMatroskaWriteGuard::putXmlBack() {
  TMTX mtx;
  const QString chapters = m_hasChapters ? QDir(m_folder).filePath(RecoveryChaptersName) : MTXRemoveElement;
  const QString tags = m_hasTags ? QDir(m_folder).filePath(RecoveryTagsName) : MTXRemoveElement;
  if (!mtx.PropEdit(m_file, chapters, {}, tags)) {
    ErrorText = GetMdlText(Mdl::MkvpropeditCouldNotWriteKeptBack).arg(mtx.ErrorText.trimmed());
    return false;
  }
  // The copy goes only once the file is seen to hold what was kept.
  const QString difference = xmlPutBackDifference();
  if (!difference.isEmpty()) {
    ErrorText = GetMdlText(Mdl::WrittenBackNotThoseKept).arg(QDir::toNativeSeparators(m_file), difference);
    return false;
  }
  return true;
}

// What the file holds against the kept XML, as this program reads both; empty when the same.
QString TMatroskaWriteGuard::xmlPutBackDifference() const {
  if (const QString unwritten = WriteOutToDisk(m_file); !unwritten.isEmpty())
    return unwritten;
  TReadBackRules rules;
  rules.Expected = TReadBackRules::Kept;
  rules.LegacyLanguagesOnly = MKVToolNixNoLanguageIETF();
  const QDir folder(m_folder);
  return MatroskaFileDifference(m_file, m_hasChapters ? folder.filePath(RecoveryChaptersName) : QString(),
                                m_hasTags ? folder.filePath(RecoveryTagsName) : QString(), rules);
}

TMatroskaWriteGuard::TPutBack TMatroskaWriteGuard::PutBack() {
  ErrorText.clear();
  if (m_folder.isEmpty())
    return TPutBack::None;
  // Nothing is put back while a program has the file open for writing: it may write again, over
  // what was put back. The file is left alone and the kept data waits for the user.
  // The same while any other program uses it at all: mkvpropedit, left behind by a launcher,
  // opens the file for reading first and writes later.
  if (const QString holding = StillHeldOpen(m_file, m_runStart); !holding.isEmpty()) {
    ErrorText = holding + u' ' + GetMdlText(Mdl::FileMayStillChange);
    NoteWhyKept(ErrorText);
    keepXmlForTheUser();
    forceKeptToDiskBeforeTelling();
    return TPutBack::KeptOnly;
  }
  const TPutBack outcome = m_hasRanges ? putRangesBack() : writeXmlBack();
  if (outcome != TPutBack::KeptOnly) {
    Discard();
  } else {
    NoteWhyKept(ErrorText);
    keepXmlForTheUser();
    forceKeptToDiskBeforeTelling();
  }
  return outcome;
}

TMatroskaWriteGuard::TPutBack TMatroskaWriteGuard::KeepForLater(const QString &reason) {
  ErrorText = reason;
  if (m_folder.isEmpty())
    return TPutBack::None;
  NoteWhyKept(reason);
  keepXmlForTheUser();
  forceKeptToDiskBeforeTelling();
  return TPutBack::KeptOnly;
}

QString TMatroskaWriteGuard::grownText() const {
  return GetMdlText(Mdl::GrownSinceKept)
      .arg(QDir::toNativeSeparators(m_file))
      .arg(m_grownTo)
      .arg(m_keptSize)
      .arg(m_grownTo - m_keptSize);
}

void TMatroskaWriteGuard::NoteWhyKept(const QString &reason) {
  if (m_folder.isEmpty() || reason.isEmpty())
    return;
  m_whyKept = reason;
  QFile note(QDir(m_folder).filePath(RecoveryReasonName));
  if (note.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly))
    note.write(reason.toUtf8());
}

void TMatroskaWriteGuard::NoteRunOfFiles(const TRunOfFiles &run) {
  if (m_folder.isEmpty() || run.IsEmpty())
    return;
  auto list = [](const QStringList &files) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const QString &file : files) items.push_back(file.toStdString());
    return items;
  };
  const nlohmann::ordered_json record = {
      {"done", list(run.Done)}, {"later", list(run.Later)}, {"note", run.Note.toStdString()}};
  QFile note(QDir(m_folder).filePath(RecoveryRunName));
  if (note.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly))
    note.write(
        QByteArray::fromStdString(record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)));
}

TMatroskaWriteGuard::TRunOfFiles TMatroskaWriteGuard::RunOfFiles() const {
  TRunOfFiles run;
  QFile file(QDir(m_folder).filePath(RecoveryRunName));
  TRunProgress noted;
  if (m_folder.isEmpty() || !file.open(QIODevice::ReadOnly) || !ReadRunRecord(file.read(1024 * 1024), noted))
    return run;
  run.Done = noted.Done;
  run.Later = noted.Later;
  run.Note = noted.Note;
  return run;
}

// ---- On the disk, and how far the write got --------------------------------------------------

QString TMatroskaWriteGuard::ForceKeptToDisk() {
  if (m_folder.isEmpty())
    return {};
  const QDir folder(m_folder);
  QStringList paths;
  for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    paths << folder.filePath(name);
  // The names in the folder, then its own name in the folder above it, and the name of each
  // folder the keep made in the folder above that one.
  paths << folder.absolutePath() << QFileInfo(folder.absolutePath()).absolutePath();
  for (const QString &made : m_madeFolders) paths << QFileInfo(made).absolutePath();
  paths.removeDuplicates();
  return ForceOntoDisk(paths);
}

// Before a message names the copy as kept: it is on the disk, or ErrorText says why not.
void TMatroskaWriteGuard::forceKeptToDiskBeforeTelling() {
  waitForEndNote();
  if (const QString problem = ForceKeptToDisk(); !problem.isEmpty())
    ErrorText = ErrorText.isEmpty() ? problem : ErrorText + u' ' + problem;
}

namespace {
const QByteArray kEndedWell = QByteArrayLiteral("ended well\n");
const QByteArray kEndedFailed = QByteArrayLiteral("ended failed\n");
const QByteArray kSaved = QByteArrayLiteral("saved ");
const QByteArray kDiffers = QByteArrayLiteral("differs\n");
}  // namespace

// Adds `line` to the notes of the write's end and forces them onto the disk.
QString TMatroskaWriteGuard::noteWriteEnd(const QByteArray &line) {
  const QString path = QDir(m_folder).filePath(RecoveryEndName);
  QFile note(path);
  if (!note.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnly) || note.write(line) != line.size() ||
      !note.flush())
    return GetMdlText(Mdl::CouldNotBeWrittenBecause).arg(path, note.errorString());
  note.close();
  return ForceOntoDisk({path, m_folder});
}

QString TMatroskaWriteGuard::NoteWriteEnded(bool well) {
  if (m_folder.isEmpty())
    return {};
  const QString unwritten = well ? WriteOutToDisk(m_file) : QString();
  const QByteArray line = well && unwritten.isEmpty() ? kEndedWell : kEndedFailed;
  const auto note = [this, line] { noteWriteEnd(line); };
  try {
    m_endNoted = std::async(std::launch::async, note);
  } catch (const std::system_error &) {
    note();  // without a thread to spare, now
  }
  return unwritten;
}

void TMatroskaWriteGuard::NoteReadBack(const QString &difference) {
  if (m_folder.isEmpty())
    return;
  waitForEndNote();
  struct stat status {};
  if (difference.isEmpty() && ::stat(QFile::encodeName(m_file).constData(), &status) == 0)
    noteWriteEnd(kSaved + stateText(stateOf(status)));
  else
    noteWriteEnd(kDiffers + difference.trimmed().toUtf8() + '\n');
}

// How far the write had got, from its notes; where its program had ended well but the read-back
// gave no verdict that still holds, from reading the file back now.
void TMatroskaWriteGuard::judgeWriteEnd() {
  m_writeEnd = TWriteEnd::CutOff;
  m_writeEndNote.clear();
  QFile note(QDir(m_folder).filePath(RecoveryEndName));
  const QByteArray text = note.open(QIODevice::ReadOnly) ? note.read(1024 * 1024) : QByteArray();
  if (text.startsWith(kEndedFailed)) {
    m_writeEnd = TWriteEnd::NotEndedWell;
    return;
  }
  if (!text.startsWith(kEndedWell))
    return;
  const QByteArray verdict = text.mid(kEndedWell.size());
  if (verdict.startsWith(kDiffers)) {
    m_writeEnd = TWriteEnd::NotEndedWell;
    m_writeEndNote = QString::fromUtf8(verdict.mid(kDiffers.size())).trimmed();
    return;
  }
  if (verdict.startsWith(kSaved)) {
    const std::optional<TFileState> saved = stateOfText(verdict.mid(kSaved.size()));
    struct stat status {};
    if (saved && ::stat(QFile::encodeName(m_file).constData(), &status) == 0 && stateOf(status) == *saved) {
      m_writeEnd = TWriteEnd::Saved;
      return;
    }
  }
  m_writeEndNote = MatroskaFileReadProblem(m_file);
  m_writeEnd = m_writeEndNote.isEmpty() ? TWriteEnd::ReadsWhole : TWriteEnd::NotEndedWell;
}

// What the user is pointed to when the file was not put back: the chapters and tags as XML,
// made from the kept ranges when they are not there yet. Whether it made them.
bool TMatroskaWriteGuard::keepXmlForTheUser() {
  if (!m_hasRanges || m_hasChapters || m_hasTags)
    return false;
  keepXmlFromRanges();
  return true;
}

void TMatroskaWriteGuard::Discard() {
  waitForEndNote();
  if (!m_folder.isEmpty()) {
    // The lock goes last: whoever waits for it finds the folder gone, not half emptied.
    QDir folder(m_folder);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
      if (name != RecoveryLockName)
        folder.remove(name);
    }
    folder.remove(RecoveryLockName);
    QDir().rmdir(m_folder);
  }
  m_folder.clear();
  unlockFolder();
}

namespace {
std::uint64_t runStartOfKeptFolder(const QString &folder);
}  // namespace

TMatroskaWriteGuard::TLeftOver TMatroskaWriteGuard::TakeOver(const QString &folder) {
  ErrorText.clear();
  m_notKeptExactly.clear();
  m_whyKept.clear();
  m_folder = folder;
  m_hasRanges = m_hasChapters = m_hasTags = false;
  m_writeEnd = TWriteEnd::CutOff;
  m_writeEndNote.clear();
  QFile note(QDir(folder).filePath(RecoveryFileName));
  if (!lockFolder(false) || !note.open(QIODevice::ReadOnly)) {
    // A keep cut off before it named the file: the write never began, nothing to settle
    // (Discard removes the folder).
    if (m_lock >= 0 && !note.exists())
      return TLeftOver::Unchanged;
    // Held by a write that goes on, or emptied by its owner meanwhile.
    unlockFolder();
    m_folder.clear();
    return TLeftOver::InUse;
  }
  m_file = QString::fromUtf8(note.readAll()).trimmed();
  m_runStart = runStartOfKeptFolder(folder);
  QFile why(QDir(folder).filePath(RecoveryReasonName));
  m_whyKept = why.open(QIODevice::ReadOnly) ? QString::fromUtf8(why.readAll()).trimmed() : QString();
  m_hasChapters = QFileInfo(QDir(folder).filePath(RecoveryChaptersName)).size() > 0;
  m_hasTags = QFileInfo(QDir(folder).filePath(RecoveryTagsName)).size() > 0;
  TLeftOver state = TLeftOver::Unchanged;
  if (!QFileInfo::exists(undoFile())) {
    m_notKeptExactly = GetMdlText(Mdl::OnlyChaptersTagsKept).arg(QDir::toNativeSeparators(m_file));
    state = examineXmlKeep();
  } else {
    m_hasRanges = true;
    {
      TKept kept;
      state = examine(kept);
    }
    // The XML the user is pointed to is on the disk before the folder is named.
    if (state != TLeftOver::Unchanged && keepXmlForTheUser())
      ForceKeptToDisk();
  }
  if (state == TLeftOver::CanPutBack)
    judgeWriteEnd();
  return state;
}

// ---- What another program did to the file meanwhile ------------------------------------------

namespace {
// A moment before the file's name was noted in the folder, which is done once the copy is
// complete and before the write begins; 0 when the note is not there.
std::uint64_t runStartOfKeptFolder(const QString &folder) {
  struct stat note {};
  if (::stat(QFile::encodeName(QDir(folder).filePath(RecoveryFileName)).constData(), &note) != 0)
    return 0;
  // The wall clock counts in whole ticks of its own: a second earlier, so that no program of the
  // write is taken for one from before it.
  timespec noted = note.st_mtim;
  noted.tv_sec -= 1;
  return ProcessClockAt(noted);
}
}  // namespace


bool RecordingAt(QIODevice &file, qint64 oldEnd) {
  TElementHead head;
  return oldEnd < file.size() && readHead(file, oldEnd, head) && head.DataStart <= file.size() &&
         (head.Id == mkvid::idCluster || head.Id == mkvid::idCues);
}

namespace {
// Whether the file held the `length` bytes it holds at `position` there before the write too, as
// the kept ranges show them.
bool heldSoBefore(QFile &file, QFile &undo, const std::vector<TKeptRange> &ranges, qint64 position,
                  qint64 length) {
  for (const TKeptRange &range : ranges) {
    if (range.Start > position || position + length > range.Start + range.Length)
      continue;
    if (!file.seek(position) || !undo.seek(range.At + position - range.Start))
      return false;
    const QByteArray now = file.read(length);
    return now.size() == length && undo.read(length) == now;
  }
  return false;
}
}  // namespace

bool TMatroskaWriteGuard::GrownByAnother() {
  TKept kept;
  if (m_folder.isEmpty() || !m_hasRanges || !readKept(kept))
    return false;
  QFile target(m_file);
  if (!target.open(QIODevice::ReadOnly))
    return false;
  const qint64 size = target.size();
  if (size > kept.Size && !onlyTheWritesOwnAfter(target, kept.MinimumSize, kept.Size))
    return true;
  // A write that shortened the file: what follows the last element no write changes is what
  // the write put there, or was there before it, as far as whole elements can be read.
  TElementHead head;
  for (qint64 at = kept.MinimumSize; at < size && readHead(target, at, head) && head.Size >= 0;) {
    if (!writtenByAWrite(head.Id) && !heldSoBefore(target, kept.Undo, kept.Ranges, at, head.DataStart - at))
      return true;
    at = head.DataStart + head.Size;
  }
  return false;
}

bool TMatroskaWriteGuard::KeptRangesHold() {
  TKept kept;
  if (m_folder.isEmpty() || !m_hasRanges || !readKept(kept))
    return false;
  QFile target(m_file);
  struct stat identity {};
  return target.open(QIODevice::ReadOnly) && ::fstat(target.handle(), &identity) == 0 &&
         quint64(identity.st_dev) == kept.Device && quint64(identity.st_ino) == kept.Inode &&
         target.size() >= kept.Size && holds(target, kept.Undo, kept.Ranges);
}

}  // namespace quillon
