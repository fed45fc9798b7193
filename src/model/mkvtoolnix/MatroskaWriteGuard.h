// What a Matroska file holds before mkvpropedit writes into it, kept so that a write that is
// stopped or fails (a full disk, a killed program) never costs the user the file's chapters
// and tags.
//
// mkvpropedit edits the file in place: it writes a changed element over the old one or into a
// void large enough for it (voiding and zeroing the old one), else appends it at the end, and
// rewrites the seek heads and the segment's size. Cut off half-way, the file holds neither the
// old chapters nor the new ones and its segment no longer reads. What it may change is known,
// though: the segment's size, the seek heads, the segment information, the chapters, the tags,
// the attachments (only when the write changes them), the start of a void, and the end of the
// file. The guard copies those bytes (and notes the old size) before the write, streamed into
// a file of its own, and writes them back after a failed one: the file is then byte for byte
// what it was. The clusters, tracks and cues, and the attachments of a write that leaves them
// alone, are never copied, so the copy costs what the write can change, not what the file
// holds. Should the file not be put back (it went, or can no longer be written), the chapters
// and tags that copy holds are read by the program's own reader and written as XML a user can
// load. Clusters of unknown size (as live recordings write them) end where the program's reader
// ends them: before the first element no cluster holds; their heads are kept with the rest, as
// mkvpropedit writes a size into them. A file whose layout cannot be walked
// (such a cluster runs into damage, so that where it ends cannot be told) gets only that XML,
// made before the write: a stopped or failed write then has mkvpropedit write it back, which
// is checked by reading the file back, but the file is not put back byte for byte.
//
// A Quillon that is killed during the write cannot put the file back itself. Its folder then
// stays, and the next start takes it over: the copy also records which file it was (device and
// inode) and bytes that no write changes (the EBML header, the first and the last cluster), so
// that the file is only put back when nothing but that write can have changed it. A lock in the
// folder, which the writing program inherits, tells whether that write still goes on. The
// folder and its files are the user's alone (0700, 0600): they hold what the file held.
#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace quillon {

class TRunRecord;

// What a write may change beyond the segment's size, seek heads, information, chapters and tags.
struct TWriteReach {
  // The write adds, replaces or removes attachments: mkvpropedit then rewrites the whole
  // Attachments element.
  bool Attachments = false;
  // The size of what the write adds at most (its XML and attachment files); 0 when not known.
  qint64 Growth = 0;
};

// Where a Matroska file may change in a write, and where it holds its clusters.
struct TMatroskaLayout {
  struct TRange {
    qint64 Start = 0;
    qint64 Length = 0;
    qint64 End() const { return Start + Length; }
  };
  qint64 Size = 0;
  // The EBML header and the ID of the first segment: bytes no write into the file changes.
  qint64 FixedHead = 0;
  // What the write may change, in file order: the heads, the elements it may rewrite, the start
  // of each void (as far as anything the write makes reaches into it), and the end of the file
  // after the last element no write changes (mkvpropedit cuts voids off there).
  std::vector<TRange> Kept;
  // The clusters, neighbours joined: no write changes them.
  std::vector<TRange> Clusters;
  // The end of the last element no write changes (a cluster, the cues, ...): no write shortens
  // the file below it.
  qint64 FixedEnd = 0;
  qint64 KeptBytes() const;
};

// Walks the top level of a Matroska file for a write of that reach. False with a reason when it
// cannot be walked (not Matroska, a cluster of unknown size whose end cannot be told).
bool ReadMatroskaLayout(QIODevice &file, const TWriteReach &reach, TMatroskaLayout &layout,
                        QString &errorText);

// Walks the top level of `file` now on a thread of its own; the next keep of that file takes
// that walk instead of walking again, if the file is still the one walked, unchanged. A save
// starts it while it writes what it hands mkvpropedit: a file of many clusters takes a while.
// A walk of that file made ahead that still serves (it runs, or the file is as it was walked)
// is kept. The future is ready once the walk is done.
std::shared_future<void> PrewalkMatroskaFile(const QString &file);
// The same for a file a save may write later (a tab bound to it, a file just written), where
// nobody waits yet: only what the system holds in memory is read, and the walk ends without a
// result at the first byte that would have to come from the disk. Nothing starts while a save's
// walk of another file runs. The future tells, once the walk is done, whether it walked the file.
std::shared_future<bool> WalkMatroskaFileAhead(const QString &file);

// Free room the file system of `file` must have for a write that makes the file grow by up to
// `growth` bytes; empty when there is enough (or the room cannot be told), else the reason.
QString FreeRoomProblem(const QString &file, qint64 growth);

// Whether a recording's element (a cluster, cues) begins at `oldEnd` of a file that is being
// written: there a write of chapters, tags or attachments puts only elements of its own kinds.
// Only such an element counts: while the write runs, other bytes there may be the middle of an
// element it is still writing.
bool RecordingAt(QIODevice &file, qint64 oldEnd);

class TMatroskaWriteGuard {
public:
  TMatroskaWriteGuard() = default;
  ~TMatroskaWriteGuard();
  TMatroskaWriteGuard(const TMatroskaWriteGuard &) = delete;
  TMatroskaWriteGuard &operator=(const TMatroskaWriteGuard &) = delete;

  // How a file ended up after a write that did not end well.
  enum class TPutBack {
    None,         // nothing to put back (the write changed nothing, or it ended well)
    PutBack,      // the file is as it was before the write
    WrittenBack,  // only its chapters and tags were kept: they are in the file again (read back),
                  // the rest of the file is as the write left it
    KeptOnly,     // the file could not be put back; the kept data waits in Folder()
  };

  // Keeps what a write of that reach may change in `file`, in a new folder named after the file
  // inside `recoveryRoot` (the system's temporary folder when empty): the ranges it may change,
  // or its chapters and tags as XML when its layout cannot be read. `stopped`, asked between
  // pieces of a long copy, ends it. False with ErrorText when nothing safe could be kept or it
  // was stopped; nothing is left behind then.
  bool Keep(const QString &file, const QString &recoveryRoot, const TWriteReach &reach,
            const std::function<bool()> &stopped = {});
  // After Keep or TakeOver: whether the file itself was kept (it is put back byte for byte), or
  // only its chapters and tags; then NotKeptExactly() says why, when that is known.
  bool KeptExactly() const { return m_hasRanges; }
  const QString &NotKeptExactly() const { return m_notKeptExactly; }
  // After a write that was stopped or failed, once nothing of the writing program is left:
  // puts the file back (None when the write changed nothing), or writes its kept chapters and
  // tags back into it, and reads it back. The kept data
  // goes only when the file then holds what was kept; otherwise it stays in Folder(), with the
  // chapters and tags as XML, and ErrorText says why, which the folder records (WhyKept). While
  // any other process uses the file (FindFileHolders), nothing is put back (KeptOnly; ErrorText
  // names the processes and says that the file may still change). A file grown past its old size
  // by what another program appended is never cut back (see GrownTo).
  TPutBack PutBack();
  // After a write that did not end well but whose file may still change (a program holds it
  // open, or one the write started may still be about to write): nothing is put back, the kept
  // data stays in Folder() with the chapters and tags as XML, `reason` recorded (KeptOnly).
  TPutBack KeepForLater(const QString &reason);
  // After a write that ended well: the kept data goes.
  void Discard();
  // The descriptor of the folder's lock, for the writing program to inherit (-1 when none):
  // the lock then lasts as long as the write, also when this program is killed.
  int WriterLock() const { return m_lock; }

  // Forces the copy and every note in its folder onto the disk: the data of each file, then the
  // folder and the folders that hold its name, up to the first one that was there before the
  // keep. Empty, or why not. No write begins, and no message names the copy as kept, before it
  // has said nothing: a power cut or a pulled stick could otherwise leave the file half-written
  // and no copy.
  QString ForceKeptToDisk();

  // How far the write had got when Quillon ended, as its notes in the folder tell.
  enum class TWriteEnd {
    CutOff,        // the write's program had not ended: the file may be cut off in the write
    NotEndedWell,  // it failed, or the file did not read back as written (WriteEndNote says how)
    ReadsWhole,    // it ended well and the file reads back whole now, not compared with what was
                   // written (Quillon ended before that, or the file changed since)
    Saved,         // it ended well, the file read back as written and has not changed since
  };
  // The write's program has ended, `well` or not: noted in the folder and forced onto the disk,
  // after what the program put into the file (so that a note never tells of a write the disk
  // does not hold). The note goes onto the disk beside what the caller does next (the
  // read-back). Empty, or why the file could not be written out to the disk: then the write has
  // not ended well.
  QString NoteWriteEnded(bool well);
  // After a write whose program ended well: the read-back's verdict, noted and forced onto the
  // disk after the note of the program's end; an empty `difference` says the file holds what was
  // written.
  void NoteReadBack(const QString &difference);
  // After TakeOver of a folder whose file can be put back: how far its write had got, and for
  // NotEndedWell what was wrong, when that is known.
  TWriteEnd WriteEnd() const { return m_writeEnd; }
  const QString &WriteEndNote() const { return m_writeEndNote; }

  // Records in the folder why it is kept (a reason as a whole sentence), for the next start.
  void NoteWhyKept(const QString &reason);
  // The write into this file is one of a run over several files: records which of them the run
  // had written before it and which it was still to write, and a note on the run as a whole, so
  // that a start after a kill can name them beside this file.
  struct TRunOfFiles {
    QStringList Done;
    QStringList Later;
    QString Note;
    // The record of that run from its start to its end, when the caller keeps one (Save All over
    // its tabs); not part of what is noted here.
    std::shared_ptr<TRunRecord> Record{};
    bool IsEmpty() const { return Done.isEmpty() && Later.isEmpty(); }
  };
  void NoteRunOfFiles(const TRunOfFiles &run);
  // After TakeOver: the run this write was one of (empty when it wrote one file).
  TRunOfFiles RunOfFiles() const;
  // After TakeOver: why the folder was kept when the write ended; empty when Quillon itself
  // ended during the write.
  const QString &WhyKept() const { return m_whyKept; }
  // After TakeOver (CanPutBack) or a PutBack that kept only: the file has grown past its old
  // size (GrownFrom) to GrownTo by bytes some other program added. It is never cut back: a put
  // back only writes the kept ranges back, and only once AllowPutBackOfGrownFile was called (the
  // user agreed, the sizes named). 0 when it has not grown so.
  qint64 GrownTo() const { return m_grownTo; }
  qint64 GrownFrom() const { return m_keptSize; }
  void AllowPutBackOfGrownFile() { m_mayPutBackGrown = true; }

  // When the write began, on the system's clock of process starts (ProcessClockNow): a program
  // that was running before then is no part of it. After TakeOver: a moment before the copy was
  // complete. 0 when not known.
  std::uint64_t RunStart() const { return m_runStart; }
  // After a write: whether the file holds, after the last element no write changes, what no
  // write of chapters, tags or attachments puts there and was not there before (clusters another
  // program appended, or what is left of them), as far as whole elements can be read. False when
  // only the chapters and tags were kept, or nothing was.
  bool GrownByAnother();
  // After a write: whether the file still holds each kept range as it was, whatever was appended
  // after them: nothing of the write is in it. False when only the chapters and tags were kept.
  bool KeptRangesHold();

  // A folder left by a write whose Quillon ended during it, as the next start finds it.
  enum class TLeftOver {
    InUse,          // a write still holds it (another Quillon's, or a program that outlived its
                    // Quillon): it is left alone
    Unchanged,      // the file holds what it held: that write changed nothing (or never began)
    CanPutBack,     // nothing but that write can have changed the file: PutBack restores it
    CannotPutBack,  // ErrorText says why; what the file held stays in the folder
  };
  // Takes over such a folder (and its lock, until PutBack or Discard). File() names the file.
  // Unless the file is unchanged, the folder then holds the chapters and tags as XML. A folder
  // that kept only those (KeptExactly() false) can put them back into the same file.
  TLeftOver TakeOver(const QString &folder);
  const QString &File() const { return m_file; }

  const QString &Folder() const { return m_folder; }
  QString ErrorText;

private:
  bool keepRanges(const QString &file, const TWriteReach &reach, const std::function<bool()> &stopped);
  QString keepXml(const QString &file);
  QString keepXmlFromRanges();
  bool keepXmlForTheUser();
  TPutBack putRangesBack();
  TPutBack writeXmlBack();
  bool putXmlBack();
  QString xmlPutBackDifference() const;
  QString undoFile() const;
  bool lockFolder(bool create, QString *reason = nullptr);
  bool noteFileState();
  TLeftOver examineXmlKeep();
  struct TKept;
  bool readKept(TKept &kept);
  TLeftOver examine(TKept &kept);
  void unlockFolder();
  QString grownText() const;
  QString noteWriteEnd(const QByteArray &line);
  void waitForEndNote();
  void judgeWriteEnd();
  void forceKeptToDiskBeforeTelling();

  QString m_file;
  QString m_folder;
  int m_lock = -1;
  bool m_hasRanges = false;
  bool m_hasChapters = false;
  bool m_hasTags = false;
  QString m_notKeptExactly;
  QString m_whyKept;
  qint64 m_keptSize = 0;
  qint64 m_grownTo = 0;
  bool m_mayPutBackGrown = false;
  std::uint64_t m_runStart = 0;
  // The folders the keep made (the recovery folder and those above it), whose parents hold their
  // names.
  QStringList m_madeFolders;
  TWriteEnd m_writeEnd = TWriteEnd::CutOff;
  QString m_writeEndNote;
  // The note of the write's end on its way onto the disk.
  std::future<void> m_endNoted;
};

// Inside the folder the kept folders go in: the records of runs over several files (TRunRecord).
// No kept folder takes this name.
inline const QString RecoveryRunsName = QStringLiteral(".runs");

// The names inside a recovery folder.
inline const QString RecoveryChaptersName = QStringLiteral("chapters.xml");
inline const QString RecoveryTagsName = QStringLiteral("tags.xml");
inline const QString RecoveryUndoName = QStringLiteral("ranges.undo");
inline const QString RecoveryFileName = QStringLiteral("file.txt");
inline const QString RecoveryLockName = QStringLiteral("writing.lock");
// Why the folder was kept when the write ended (none: Quillon ended during the write).
inline const QString RecoveryReasonName = QStringLiteral("kept.why");
// The other files of the run the write was one of (TRunOfFiles), as JSON.
inline const QString RecoveryRunName = QStringLiteral("run.json");
// How far the write got: made empty with the copy, then a line when the write's program ended
// and one with the read-back's verdict.
inline const QString RecoveryEndName = QStringLiteral("write.end");
// Beside chapters.xml and tags.xml when only they were kept: which file it was and how it was
// (device, inode, size, time of the last change), so that the next start knows whether a write
// changed it.
inline const QString RecoveryStateName = QStringLiteral("file.state");

}  // namespace quillon
