#include "model/mkvtoolnix/MatroskaWriteGuard.h"

#include "model/mkvtoolnix/MKVToolNix.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

namespace {

constexpr uint32_t kEbmlHeaderId = 0x1A45DFA3;
constexpr uint32_t kSegmentId = 0x18538067;
constexpr uint32_t kClusterId = 0x1F43B675;
// More than this outside the clusters is no sensible copy (attachments of that size are not
// what mkvpropedit rewrites here); such a file is guarded by its XML alone.
constexpr qint64 kMaxKeptBytes = qint64(512) << 20;
// Room mkvpropedit needs beyond the new elements: a moved seek head and voids.
constexpr qint64 kWriteMargin = 64 * 1024;
// How much of the first and of the last cluster is kept as a sign that the clusters are still
// those of the file (reading them all before each write would take too long).
constexpr qint64 kClusterSampleBytes = 64 * 1024;
const QByteArray kUndoMagic = QByteArrayLiteral("QUILLON-RANGES-2");

struct TElementHead {
  uint32_t Id = 0;
  int IdLength = 0;
  qint64 DataStart = 0;
  qint64 Size = -1;  // -1: unknown
};

// One EBML number at the current position: an ID keeps its length marker, a size does not.
bool readVint(QIODevice &file, bool isId, uint64_t &value, int &length) {
  char first = 0;
  if (!file.getChar(&first))
    return false;
  const auto lead = static_cast<unsigned char>(first);
  length = 1;
  unsigned char mask = 0x80;
  while (length <= 8 && !(lead & mask)) {
    ++length;
    mask >>= 1;
  }
  if (length > (isId ? 4 : 8))
    return false;
  value = isId ? lead : (lead & (mask - 1));
  bool allOnes = (lead & (mask - 1)) == mask - 1;
  for (int i = 1; i < length; ++i) {
    char next = 0;
    if (!file.getChar(&next))
      return false;
    const auto byte = static_cast<unsigned char>(next);
    allOnes = allOnes && byte == 0xFF;
    value = (value << 8) | byte;
  }
  if (!isId && allOnes)
    value = UINT64_MAX;  // unknown size
  return true;
}

bool readHead(QIODevice &file, qint64 position, TElementHead &head) {
  if (!file.seek(position))
    return false;
  uint64_t id = 0;
  uint64_t size = 0;
  int idLength = 0;
  int sizeLength = 0;
  if (!readVint(file, true, id, idLength) || !readVint(file, false, size, sizeLength))
    return false;
  head.Id = static_cast<uint32_t>(id);
  head.IdLength = idLength;
  head.DataStart = position + idLength + sizeLength;
  head.Size = size == UINT64_MAX || size > uint64_t(INT64_MAX / 2) ? -1 : qint64(size);
  return true;
}

void addRange(TMatroskaLayout &layout, qint64 start, qint64 end) {
  end = std::min(end, layout.Size);
  if (end <= start)
    return;
  if (!layout.Kept.empty()) {
    TMatroskaLayout::TRange &last = layout.Kept.back();
    if (last.Start + last.Length == start) {
      last.Length += end - start;
      return;
    }
  }
  layout.Kept.push_back({start, end - start});
}

bool fail(QString &errorText, const QString &text) {
  errorText = text;
  return false;
}

// The segment's children from `position` to `end`: clusters are left out, everything else kept.
bool walkSegment(QIODevice &file, qint64 position, qint64 end, TMatroskaLayout &layout, QString &errorText) {
  while (position < end) {
    TElementHead head;
    if (!readHead(file, position, head)) {
      // Bytes that are no element (a cut-off tail): kept as they are.
      addRange(layout, position, end);
      return true;
    }
    if (head.Size < 0) {
      if (head.Id == kClusterId)
        return fail(errorText, QStringLiteral("A cluster of unknown size"));
      addRange(layout, position, end);
      return true;
    }
    const qint64 next = head.DataStart + head.Size;
    if (head.Id != kClusterId)
      addRange(layout, position, std::min(next, end));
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

std::vector<TMatroskaLayout::TRange> TMatroskaLayout::Clusters() const {
  std::vector<TRange> clusters;
  qint64 position = 0;
  for (const TRange &range : Kept) {
    if (range.Start > position)
      clusters.push_back({position, range.Start - position});
    position = range.End();
  }
  if (position < Size)
    clusters.push_back({position, Size - position});
  return clusters;
}

bool ReadMatroskaLayout(QIODevice &file, TMatroskaLayout &layout, QString &errorText) {
  layout = TMatroskaLayout{};
  layout.Size = file.size();
  TElementHead head;
  if (!readHead(file, 0, head) || head.Id != kEbmlHeaderId)
    return fail(errorText, QStringLiteral("No Matroska file"));
  layout.FixedHead = head.Size < 0 ? head.DataStart : std::min(layout.Size, head.DataStart + head.Size);
  bool segmentSeen = false;
  qint64 position = 0;
  while (position < layout.Size) {
    if (!readHead(file, position, head)) {
      addRange(layout, position, layout.Size);
      break;
    }
    const qint64 end = head.Size < 0 ? layout.Size : std::min(layout.Size, head.DataStart + head.Size);
    if (head.Id == kSegmentId) {
      if (!segmentSeen)
        layout.FixedHead = std::min(layout.Size, position + head.IdLength);
      segmentSeen = true;
      addRange(layout, position, head.DataStart);
      if (!walkSegment(file, head.DataStart, end, layout, errorText))
        return false;
    } else {
      addRange(layout, position, end);
    }
    if (head.Size < 0)
      break;
    position = head.DataStart + head.Size;
  }
  if (layout.KeptBytes() > kMaxKeptBytes)
    return fail(errorText, QStringLiteral("Too much outside the clusters"));
  return true;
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
  return QStringLiteral(
             "There is not enough free room for writing into %1: about %2 bytes are needed, %3 "
             "bytes are free on %4.")
      .arg(QDir::toNativeSeparators(file))
      .arg(needed)
      .arg(free)
      .arg(storage.rootPath());
}

// ---- The guard ------------------------------------------------------------------------------

// What the undo file holds: the old size and the file's identity, bytes that must still be
// there for the put back to be safe, and the ranges to write back.
struct TMatroskaWriteGuard::TKept {
  qint64 Size = 0;
  // No write into the file shortens it below the end of its last cluster.
  qint64 MinimumSize = 0;
  quint64 Device = 0;
  quint64 Inode = 0;
  std::vector<std::pair<qint64, QByteArray>> Unchanged;
  std::vector<std::pair<qint64, QByteArray>> Ranges;
};

namespace {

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

}  // namespace

TMatroskaWriteGuard::~TMatroskaWriteGuard() {
  unlockFolder();
}

QString TMatroskaWriteGuard::undoFile() const {
  return QDir(m_folder).filePath(RecoveryUndoName);
}

// The lock of the folder is taken without waiting: false when another holds it. Taking over a
// folder without a lock (`create` off) finds nobody holding it.
bool TMatroskaWriteGuard::lockFolder(bool create) {
  unlockFolder();
  const QByteArray path = QFile::encodeName(QDir(m_folder).filePath(RecoveryLockName));
  const int lock = ::open(path.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (lock < 0)
    return !create;
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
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

bool TMatroskaWriteGuard::Keep(const QString &file, const QString &recoveryRoot, TMTX &extractor) {
  ErrorText.clear();
  m_file = QFileInfo(file).absoluteFilePath();
  // A folder left by an earlier write that never ended is never replaced: it may hold the only
  // copy of what the file held. Making the folder claims the name, also against another
  // Quillon that keeps a file of the same name at the same time.
  const QString name = QFileInfo(file).fileName();
  QDir root(recoveryRoot.isEmpty() ? QDir::temp().filePath(QStringLiteral("quillon-recovery"))
                                   : recoveryRoot);
  QString folderName = name;
  bool made = root.mkpath(QStringLiteral("."));
  for (int n = 2; made && !root.mkdir(folderName); ++n) {
    made = root.exists(folderName);
    folderName = QStringLiteral("%1 (%2)").arg(name).arg(n);
  }
  if (!made) {
    ErrorText = QStringLiteral("The folder %1 could not be made.").arg(root.filePath(folderName));
    return false;
  }
  m_folder = root.filePath(folderName);

  // The lock is held until the write has ended: a start of Quillon meanwhile leaves the folder
  // alone.
  bool kept = lockFolder(true);
  if (!kept) {
    ErrorText = QStringLiteral("%1 could not be locked.").arg(m_folder);
  } else {
    QFile note(QDir(m_folder).filePath(RecoveryFileName));
    kept = note.open(QIODevice::WriteOnly) && note.write(m_file.toUtf8() + '\n') > 0 && note.flush();
    if (!kept)
      ErrorText = QStringLiteral("%1 could not be written.").arg(note.fileName());
  }
  if (kept && !keepRanges(file) && !ErrorText.isEmpty())
    kept = false;
  if (kept) {
    const QString chapters = QDir(m_folder).filePath(RecoveryChaptersName);
    const QString tags = QDir(m_folder).filePath(RecoveryTagsName);
    const bool extracted = MKVextractExists() && extractor.ExtractChaptersTagsTo(file, chapters, tags);
    m_hasChapters = extracted && QFileInfo(chapters).size() > 0;
    m_hasTags = extracted && QFileInfo(tags).size() > 0;
    if (extractor.Outcome() == ChildProcess::Outcome::Stopped) {
      ErrorText = QStringLiteral("Stopped.");
      kept = false;
    } else if (!m_hasRanges && !extracted) {
      ErrorText =
          QStringLiteral("The chapters and tags of %1 could not be kept before writing into it (%2).")
              .arg(QDir::toNativeSeparators(file), ErrorText.isEmpty() ? extractor.ErrorText : ErrorText);
      kept = false;
    }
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
// then); with ErrorText when the copy could not be written.
bool TMatroskaWriteGuard::keepRanges(const QString &file) {
  QFile source(file);
  TMatroskaLayout layout;
  QString layoutError;
  struct stat identity {};
  if (!source.open(QIODevice::ReadOnly) || ::fstat(source.handle(), &identity) != 0 ||
      !ReadMatroskaLayout(source, layout, layoutError))
    return false;
  TKept kept;
  kept.Size = layout.Size;
  kept.Device = quint64(identity.st_dev);
  kept.Inode = quint64(identity.st_ino);
  const std::vector<TMatroskaLayout::TRange> clusters = layout.Clusters();
  kept.MinimumSize = clusters.empty() ? 0 : clusters.back().End();
  std::vector<TMatroskaLayout::TRange> unchanged{{0, layout.FixedHead}};
  if (!clusters.empty()) {
    unchanged.push_back({clusters.front().Start, std::min(clusters.front().Length, kClusterSampleBytes)});
    const qint64 tail = std::min(clusters.back().Length, kClusterSampleBytes);
    unchanged.push_back({clusters.back().End() - tail, tail});
  }
  bool read = true;
  for (const TMatroskaLayout::TRange &range : unchanged)
    read = read && readRange(source, range, kept.Unchanged);
  for (const TMatroskaLayout::TRange &range : layout.Kept)
    read = read && readRange(source, range, kept.Ranges);
  if (!read) {
    ErrorText = QStringLiteral("%1 could not be read.").arg(file);
    return false;
  }
  const QString problem = FreeRoomProblem(undoFile(), layout.KeptBytes() + 3 * kClusterSampleBytes + 4096);
  if (!problem.isEmpty()) {
    ErrorText = problem;
    return false;
  }
  QSaveFile undo(undoFile());
  if (!undo.open(QIODevice::WriteOnly)) {
    ErrorText = undo.errorString();
    return false;
  }
  QDataStream out(&undo);
  out.writeRawData(kUndoMagic.constData(), int(kUndoMagic.size()));
  out << kept.Size << kept.MinimumSize << kept.Device << kept.Inode;
  writeRanges(out, kept.Unchanged);
  writeRanges(out, kept.Ranges);
  if (out.status() != QDataStream::Ok || !undo.commit()) {
    ErrorText = undo.errorString();
    return false;
  }
  m_hasRanges = true;
  return true;
}

// Whether the file may be put back from the kept ranges, which it reads into `kept`: only when
// it is the same file, still holds all its clusters and the bytes no write changes; then only
// the write can have changed it.
TMatroskaWriteGuard::TLeftOver TMatroskaWriteGuard::examine(TKept &kept) {
  auto cannot = [this](const QString &reason) {
    ErrorText = reason;
    return TLeftOver::CannotPutBack;
  };
  QFile undo(undoFile());
  if (!undo.open(QIODevice::ReadOnly) || undo.read(kUndoMagic.size()) != kUndoMagic)
    return cannot(QStringLiteral("The kept copy %1 cannot be read.").arg(undo.fileName()));
  QDataStream in(&undo);
  in >> kept.Size >> kept.MinimumSize >> kept.Device >> kept.Inode;
  if (!readRanges(in, kept.Unchanged) || !readRanges(in, kept.Ranges))
    return cannot(QStringLiteral("The kept copy %1 cannot be read.").arg(undo.fileName()));

  const QString file = QDir::toNativeSeparators(m_file);
  QFile target(m_file);
  struct stat identity {};
  if (!target.open(QIODevice::ReadOnly) || ::fstat(target.handle(), &identity) != 0 ||
      !S_ISREG(identity.st_mode))
    return cannot(QStringLiteral("%1 is gone or cannot be read.").arg(file));
  if (quint64(identity.st_dev) != kept.Device || quint64(identity.st_ino) != kept.Inode)
    return cannot(QStringLiteral("%1 is another file now.").arg(file));
  if (target.size() == kept.Size && holds(target, kept.Ranges))
    return TLeftOver::Unchanged;
  if (target.size() < kept.MinimumSize || !holds(target, kept.Unchanged))
    return cannot(
        QStringLiteral("%1 was changed where no write into its chapters and tags changes it.").arg(file));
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
  QFile target(m_file);
  auto notWritten = [this, &target] {
    ErrorText = QStringLiteral("%1 could not be written: %2")
                    .arg(QDir::toNativeSeparators(m_file), target.errorString());
    return TPutBack::KeptOnly;
  };
  if (!target.open(QIODevice::ReadWrite) || !target.resize(kept.Size))
    return notWritten();
  for (const auto &[start, bytes] : kept.Ranges) {
    if (!target.seek(start) || target.write(bytes) != bytes.size())
      return notWritten();
  }
  if (!target.flush() || ::fsync(target.handle()) != 0)
    return notWritten();
  // Read back: only what is on the disk counts as put back.
  if (target.size() == kept.Size && holds(target, kept.Ranges))
    return TPutBack::PutBack;
  ErrorText = QStringLiteral("%1 does not read back as it was kept after it was put back.")
                  .arg(QDir::toNativeSeparators(m_file));
  return TPutBack::KeptOnly;
}

// Without the copied ranges: mkvpropedit writes the kept elements back (a file that held none
// gets none).
bool TMatroskaWriteGuard::putXmlBack() {
  TMTX mtx;
  const QString chapters = m_hasChapters ? QDir(m_folder).filePath(RecoveryChaptersName) : MTXRemoveElement;
  const QString tags = m_hasTags ? QDir(m_folder).filePath(RecoveryTagsName) : MTXRemoveElement;
  if (mtx.PropEdit(m_file, chapters, {}, tags))
    return true;
  ErrorText = QStringLiteral("mkvpropedit could not write the kept chapters and tags back into %1. %2")
                  .arg(QDir::toNativeSeparators(m_file), mtx.ErrorText.trimmed())
                  .trimmed();
  return false;
}

TMatroskaWriteGuard::TPutBack TMatroskaWriteGuard::PutBack() {
  ErrorText.clear();
  if (m_folder.isEmpty())
    return TPutBack::None;
  const TPutBack outcome =
      m_hasRanges ? putRangesBack() : (putXmlBack() ? TPutBack::PutBack : TPutBack::KeptOnly);
  if (outcome != TPutBack::KeptOnly)
    Discard();
  return outcome;
}

void TMatroskaWriteGuard::Discard() {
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

TMatroskaWriteGuard::TLeftOver TMatroskaWriteGuard::TakeOver(const QString &folder) {
  ErrorText.clear();
  m_folder = folder;
  m_hasRanges = m_hasChapters = m_hasTags = false;
  QFile note(QDir(folder).filePath(RecoveryFileName));
  if (!lockFolder(false) || !note.open(QIODevice::ReadOnly)) {
    // Held by a write that goes on, or emptied by its owner meanwhile.
    unlockFolder();
    m_folder.clear();
    return TLeftOver::InUse;
  }
  m_file = QString::fromUtf8(note.readAll()).trimmed();
  m_hasChapters = QFileInfo(QDir(folder).filePath(RecoveryChaptersName)).size() > 0;
  m_hasTags = QFileInfo(QDir(folder).filePath(RecoveryTagsName)).size() > 0;
  if (!QFileInfo::exists(undoFile())) {
    ErrorText =
        QStringLiteral("Only the chapters and tags of %1 were kept.").arg(QDir::toNativeSeparators(m_file));
    return TLeftOver::CannotPutBack;
  }
  m_hasRanges = true;
  TKept kept;
  return examine(kept);
}

}  // namespace quillon
