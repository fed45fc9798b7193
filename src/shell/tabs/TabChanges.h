// Unsaved changes in the tabs of the chapter editors (Matroska, OGG/OGM, multiAVCHD) and the
// tags editor, kept the same way for every editor.
//
// Each tab keeps a TTabChanges: a digest of what it held when it was last loaded or saved (its
// full content in the form it is saved in) and the state of the file it was read from or
// written to. A tab differs from what was loaded or saved exactly when its content's digest
// differs, whatever edits led there; a file that another program changed since the tab read or
// wrote it is noticed by its size, modification time and file number. A write of this program
// into the file (another tab's save, or a page's own write: Multi-MKV, the removals, segment
// linking, menus) is no change by another program: the tabs that had read the file follow it,
// and one whose part of the file was written asks before it replaces that write.
//
// The shell's tab commands that would throw a tab's changes away (close, close all, clear,
// reload, and the end of the program) ask first: "Save", "Discard" or "Cancel". A save over a
// file that was changed since the tab read it asks whether to replace it. Enter answers each
// of these questions with "Cancel".
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace quillon {

class TFrm_uvo;

// One state of a file on disk.
struct TFileStamp {
  bool Exists = false;
  qint64 Size = 0;
  qint64 ModifiedNs = 0;
  quint64 Inode = 0;  // a program that writes a new file in the old one's place changes it
  bool operator==(const TFileStamp &other) const = default;
};
TFileStamp FileStampOf(const QString &path);

// What of its file a tab holds. A Matroska file keeps its chapters and its tags apart, and a
// save writes only the part its tab holds; a text file is written whole.
enum class TFilePart { Chapters, Tags };

class TTabChanges {
public:
  explicit TTabChanges(TFilePart holds = TFilePart::Chapters);
  ~TTabChanges();
  // A copy (a duplicated tab) differs from its file exactly as the original does.
  TTabChanges(const TTabChanges &other);
  TTabChanges &operator=(const TTabChanges &other);

  // The tab now holds `content` as it was loaded or saved; `file` is the file it was read from
  // or written to and that a plain save writes again (empty: none).
  void MarkClean(const QByteArray &content, const QString &file = {});
  // The tab now holds `content` that was loaded or made for it. `source` is the file it came
  // from (its own, or one read in another format), `file` as for MarkClean. Content that no
  // file on disk holds (a split part, tags made from chapters, a pasted list) is the user's
  // unsaved work: unless it is `empty`, the tab differs from what was saved until it is saved.
  void MarkLoaded(const QByteArray &content, const QString &source, const QString &file, bool empty);
  // Whether `content` differs from what the tab held when it was last loaded or saved.
  bool Differs(const QByteArray &content) const;
  // Whether `file` was changed by another program since the tab read or wrote it; false for a
  // file the tab did not read or write, and for one that is gone.
  bool ChangedOnDisk(const QString &file) const;
  // Whether another tab of this program saved into `file` since this tab read or wrote it, and
  // the file no longer holds what this tab held then.
  bool SavedFromAnotherTab(const QString &file) const;
  // What of this program other than a tab (WrittenByProgram's `writer`) wrote this tab's part of
  // `file` since the tab read or wrote it; empty when nothing did.
  QString WrittenByProgram(const QString &file) const;

  // A write of this program into `file` that was no tab's save has ended; `before` is the state
  // of the file when it began. Every tab that had read that state follows the file to its new
  // state, as after a save of its own. One holding a part that the write may have changed (for
  // a Matroska file, whose chapters and tags are kept apart: `chapters` or `tags`; for any other
  // file, either) asks, before its next save, whether to replace what `writer` wrote.
  static void NoteProgramWrite(const QString &file, const TFileStamp &before, bool chapters, bool tags,
                               const QString &writer);

  // Before the tab is saved over `file`, holding `content`: when the file was changed by
  // another program since, or saved from another tab with other content, asks whether to
  // replace it; false when the user chose not to (RefusalText then says why it was not saved).
  bool BeginSave(const QString &file, const QByteArray &content);
  // The same for a save that learns what it writes while it writes it: SavingContent gives the
  // content before the save can end.
  bool BeginSave(const QString &file);
  void SavingContent(const QByteArray &content);
  // Why the last BeginSave returned false, for a list of the tabs that were not saved.
  QString RefusalText() const;
  // The save begun last succeeded: the tab matches the file now (the content given to
  // BeginSave, even when the tab was edited while the save ran). Every other tab that had read
  // the same state of that file follows it to its new state: our own write is no change by
  // another program. One that holds the same part with other content now holds what the save
  // replaced, and its next save asks first whether to replace what this tab saved.
  void EndSave();

private:
  TFilePart m_holds;
  QByteArray m_digest;
  QString m_file;
  TFileStamp m_stamp;
  bool m_replacedByAnotherTab = false;
  QString m_writtenBy;  // see WrittenByProgram
  // Why the last BeginSave returned false.
  enum class TRefusal { ChangedOnDisk, WrittenByProgram, SavedFromAnotherTab };
  TRefusal m_refusal = TRefusal::ChangedOnDisk;
  QString m_refusedWriter;
  QByteArray m_savingDigest;
  QString m_savingFile;
  TFileStamp m_savingBefore;
};

// ---- The shell's tab commands (editor codes 1 Matroska, 2 OGG/OGM, 3 multiAVCHD, 9 tags).

// Called once the questions are answered: whether the tabs may go.
using TAgreed = std::function<void(bool agreed)>;
// For each tab at `pages` of the editor `code` of `window` that holds unsaved changes, shown in turn: "Save"
// saves it as Save does (a tab still unsaved afterwards, because the save failed, was stopped
// or its dialog was cancelled, cancels), "Discard" lets it go, "Cancel" keeps every tab. A
// running save into a Matroska file of one of these tabs is asked about first. A save into a
// Matroska file ends later: the questions go on once it has ended, and `agreed` follows then.
// After a termination request nothing is asked and the answer is true.
void ConfirmDiscardTabs(const TFrm_uvo *window, int code, const QList<int> &pages, const TAgreed &agreed);
// The same for every tab of every editor of `window`, before it closes.
void ConfirmDiscardAllTabs(const TFrm_uvo *window, const TAgreed &agreed);

// The commands themselves: each asks as above for the tabs it would discard and runs the
// editor's routine only when the user agreed (after the saves the answers started); the editor is
// the one of `window`.
void CloseTabAsking(const TFrm_uvo *window, int code, int pageIndex);
void CloseTabsAsking(const TFrm_uvo *window, int code, bool rightOnly, bool all);
void ClearTabAsking(const TFrm_uvo *window, int code);
void ReloadTabAsking(const TFrm_uvo *window, int code);

}  // namespace quillon
