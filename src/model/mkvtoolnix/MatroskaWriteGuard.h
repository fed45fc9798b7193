// What a Matroska file holds before mkvpropedit writes into it, kept so that a write that is
// stopped or fails (a full disk, a killed program) never costs the user the file's chapters
// and tags.
//
// mkvpropedit edits the file in place: it turns the old element into a void, appends the new
// one at the end, and rewrites the seek head and the segment's size. Cut off half-way, the file
// holds neither the old chapters nor the new ones and its segment no longer reads. It never
// touches the clusters, though, so every byte it may change lies outside them or past the
// file's old end. The guard copies those ranges (and notes the old size) before the write and
// writes them back after a failed one: the file is then byte for byte what it was. Beside that
// copy it keeps the chapters and tags as mkvextract reads them, as XML a user can load, for the
// case that the file cannot be put back (it went, or can no longer be written).
//
// A Quillon that is killed during the write cannot put the file back itself. Its folder then
// stays, and the next start takes it over: the copy also records which file it was (device and
// inode) and bytes that no write changes (the EBML header, the first and the last cluster), so
// that the file is only put back when nothing but that write can have changed it. A lock in the
// folder, which the writing program inherits, tells whether that write still goes on.
#pragma once

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <vector>

namespace quillon {

class TMTX;

// The ranges of a Matroska file outside its clusters: its headers and every top-level element
// but the clusters, also anything after the segment.
struct TMatroskaLayout {
  struct TRange {
    qint64 Start = 0;
    qint64 Length = 0;
    qint64 End() const { return Start + Length; }
  };
  qint64 Size = 0;
  // The EBML header and the ID of the first segment: bytes no write into the file changes.
  qint64 FixedHead = 0;
  std::vector<TRange> Kept;
  qint64 KeptBytes() const;
  // The ranges between the kept ones, in order: the clusters.
  std::vector<TRange> Clusters() const;
};

// Walks the top level of a Matroska file. False with a reason when it cannot be walked (not
// Matroska, an element of unknown size, more outside the clusters than is sensible to copy).
bool ReadMatroskaLayout(QIODevice &file, TMatroskaLayout &layout, QString &errorText);

// Free room the file system of `file` must have for a write that makes the file grow by up to
// `growth` bytes; empty when there is enough (or the room cannot be told), else the reason.
QString FreeRoomProblem(const QString &file, qint64 growth);

class TMatroskaWriteGuard {
public:
  TMatroskaWriteGuard() = default;
  ~TMatroskaWriteGuard();
  TMatroskaWriteGuard(const TMatroskaWriteGuard &) = delete;
  TMatroskaWriteGuard &operator=(const TMatroskaWriteGuard &) = delete;

  // How a file ended up after a write that did not end well.
  enum class TPutBack {
    None,      // nothing to put back (the write changed nothing, or it ended well)
    PutBack,   // the file is as it was before the write
    KeptOnly,  // the file could not be put back; the kept data waits in Folder()
  };

  // Keeps what `file` holds in a new folder named after the file inside `recoveryRoot` (the
  // system's temporary folder when empty):
  // the ranges outside its clusters (when its layout can be read) and, through `extractor`
  // (mkvextract; may be stopped from another thread), its chapters and tags as XML. False with
  // ErrorText when nothing safe could be kept; nothing is left behind then.
  bool Keep(const QString &file, const QString &recoveryRoot, TMTX &extractor);
  // After a write that was stopped or failed, once nothing of the writing program is left:
  // puts the file back (None when the write changed nothing) and reads it back. The kept data
  // goes only when the file then holds what was kept; otherwise it stays in Folder() and
  // ErrorText says why.
  TPutBack PutBack();
  // After a write that ended well: the kept data goes.
  void Discard();
  // The descriptor of the folder's lock, for the writing program to inherit (-1 when none):
  // the lock then lasts as long as the write, also when this program is killed.
  int WriterLock() const { return m_lock; }

  // A folder left by a write whose Quillon ended during it, as the next start finds it.
  enum class TLeftOver {
    InUse,          // a write still holds it (another Quillon's, or a program that outlived its
                    // Quillon): it is left alone
    Unchanged,      // the file holds what it held: that write changed nothing
    CanPutBack,     // nothing but that write can have changed the file: PutBack restores it
    CannotPutBack,  // ErrorText says why; what the file held stays in the folder
  };
  // Takes over such a folder (and its lock, until PutBack or Discard). File() names the file.
  TLeftOver TakeOver(const QString &folder);
  const QString &File() const { return m_file; }

  const QString &Folder() const { return m_folder; }
  QString ErrorText;

private:
  bool keepRanges(const QString &file);
  TPutBack putRangesBack();
  bool putXmlBack();
  QString undoFile() const;
  bool lockFolder(bool create);
  struct TKept;
  TLeftOver examine(TKept &kept);
  void unlockFolder();

  QString m_file;
  QString m_folder;
  int m_lock = -1;
  bool m_hasRanges = false;
  bool m_hasChapters = false;
  bool m_hasTags = false;
};

// The names inside a recovery folder.
inline const QString RecoveryChaptersName = QStringLiteral("chapters.xml");
inline const QString RecoveryTagsName = QStringLiteral("tags.xml");
inline const QString RecoveryUndoName = QStringLiteral("ranges.undo");
inline const QString RecoveryFileName = QStringLiteral("file.txt");
inline const QString RecoveryLockName = QStringLiteral("writing.lock");

}  // namespace quillon
