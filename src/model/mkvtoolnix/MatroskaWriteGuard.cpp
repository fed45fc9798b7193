#include "model/mkvtoolnix/MatroskaWriteGuard.h"

#include "model/mkvtoolnix/MKVToolNix.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>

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
const QByteArray kUndoMagic = QByteArrayLiteral("QUILLON-RANGES-1");

struct TElementHead {
  uint32_t Id = 0;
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

bool ReadMatroskaLayout(QIODevice &file, TMatroskaLayout &layout, QString &errorText) {
  layout = TMatroskaLayout{};
  layout.Size = file.size();
  TElementHead head;
  if (!readHead(file, 0, head) || head.Id != kEbmlHeaderId)
    return fail(errorText, QStringLiteral("No Matroska file"));
  qint64 position = 0;
  while (position < layout.Size) {
    if (!readHead(file, position, head)) {
      addRange(layout, position, layout.Size);
      break;
    }
    const qint64 end = head.Size < 0 ? layout.Size : std::min(layout.Size, head.DataStart + head.Size);
    if (head.Id == kSegmentId) {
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

QString TMatroskaWriteGuard::undoFile() const {
  return QDir(m_folder).filePath(RecoveryUndoName);
}

bool TMatroskaWriteGuard::Keep(const QString &file, const QString &recoveryRoot, TMTX &extractor) {
  ErrorText.clear();
  m_file = QFileInfo(file).absoluteFilePath();
  // A folder left by an earlier write that never ended is never replaced: it may hold the only
  // copy of what the file held.
  const QString name = QFileInfo(file).fileName();
  QDir root(recoveryRoot.isEmpty() ? QDir::temp().filePath(QStringLiteral("quillon-recovery"))
                                   : recoveryRoot);
  QString folderName = name;
  for (int n = 2; root.exists(folderName); ++n) folderName = QStringLiteral("%1 (%2)").arg(name).arg(n);
  if (!root.mkpath(folderName)) {
    ErrorText = QStringLiteral("The folder %1 could not be made.").arg(root.filePath(folderName));
    return false;
  }
  m_folder = root.filePath(folderName);

  QFile note(QDir(m_folder).filePath(RecoveryFileName));
  bool kept = note.open(QIODevice::WriteOnly) && note.write(m_file.toUtf8() + '\n') > 0 && note.flush();
  note.close();
  if (!kept)
    ErrorText = QStringLiteral("%1 could not be written.").arg(note.fileName());
  else if (!keepRanges(file) && !ErrorText.isEmpty())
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
    QDir(m_folder).removeRecursively();
    m_folder.clear();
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
  if (!source.open(QIODevice::ReadOnly) || !ReadMatroskaLayout(source, layout, layoutError))
    return false;
  const QString problem = FreeRoomProblem(undoFile(), layout.KeptBytes() + 4096);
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
  out << layout.Size << quint32(layout.Kept.size());
  for (const TMatroskaLayout::TRange &range : layout.Kept) {
    if (!source.seek(range.Start))
      return false;
    const QByteArray bytes = source.read(range.Length);
    if (bytes.size() != range.Length) {
      ErrorText = QStringLiteral("%1 could not be read.").arg(file);
      return false;
    }
    out << range.Start << bytes;
  }
  if (out.status() != QDataStream::Ok || !undo.commit()) {
    ErrorText = undo.errorString();
    return false;
  }
  m_hasRanges = true;
  return true;
}

namespace {
struct TKeptRanges {
  qint64 Size = 0;
  std::vector<std::pair<qint64, QByteArray>> Ranges;
};

bool readKeptRanges(const QString &undoFile, TKeptRanges &kept) {
  QFile undo(undoFile);
  if (!undo.open(QIODevice::ReadOnly) || undo.read(kUndoMagic.size()) != kUndoMagic)
    return false;
  QDataStream in(&undo);
  quint32 count = 0;
  in >> kept.Size >> count;
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    qint64 start = 0;
    QByteArray bytes;
    in >> start >> bytes;
    kept.Ranges.emplace_back(start, std::move(bytes));
  }
  return in.status() == QDataStream::Ok;
}

// Whether the file holds the kept ranges at their places and has its old size.
bool holdsKeptRanges(QFile &file, const TKeptRanges &kept) {
  if (file.size() != kept.Size)
    return false;
  for (const auto &[start, bytes] : kept.Ranges) {
    if (!file.seek(start) || file.read(bytes.size()) != bytes)
      return false;
  }
  return true;
}
}  // namespace

TMatroskaWriteGuard::TPutBack TMatroskaWriteGuard::putRangesBack() {
  TKeptRanges kept;
  if (!readKeptRanges(undoFile(), kept))
    return TPutBack::KeptOnly;
  // A write that failed before it changed anything (a read-only file, a program that did not
  // start) leaves nothing to put back.
  QFile target(m_file);
  if (target.open(QIODevice::ReadOnly) && holdsKeptRanges(target, kept))
    return TPutBack::None;
  target.close();
  if (!target.open(QIODevice::ReadWrite) || !target.resize(kept.Size))
    return TPutBack::KeptOnly;
  for (const auto &[start, bytes] : kept.Ranges) {
    if (!target.seek(start) || target.write(bytes) != bytes.size())
      return TPutBack::KeptOnly;
  }
  if (!target.flush() || ::fsync(target.handle()) != 0)
    return TPutBack::KeptOnly;
  // Read back: only what is on the disk counts as put back.
  return holdsKeptRanges(target, kept) ? TPutBack::PutBack : TPutBack::KeptOnly;
}

// Without the copied ranges: mkvpropedit writes the kept elements back (a file that held none
// gets none).
bool TMatroskaWriteGuard::putXmlBack() {
  TMTX mtx;
  const QString chapters = m_hasChapters ? QDir(m_folder).filePath(RecoveryChaptersName) : MTXRemoveElement;
  const QString tags = m_hasTags ? QDir(m_folder).filePath(RecoveryTagsName) : MTXRemoveElement;
  return mtx.PropEdit(m_file, chapters, {}, tags);
}

TMatroskaWriteGuard::TPutBack TMatroskaWriteGuard::PutBack() {
  if (m_folder.isEmpty())
    return TPutBack::None;
  const TPutBack outcome =
      m_hasRanges ? putRangesBack() : (putXmlBack() ? TPutBack::PutBack : TPutBack::KeptOnly);
  if (outcome != TPutBack::KeptOnly)
    Discard();
  return outcome;
}

void TMatroskaWriteGuard::Discard() {
  if (!m_folder.isEmpty())
    QDir(m_folder).removeRecursively();
  m_folder.clear();
}

}  // namespace quillon
