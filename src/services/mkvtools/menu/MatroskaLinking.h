// Segment linking of the Matroska files of one folder or file list (TMatroskaLinking): the
// files are read into per-file records (segment UID, duration, chapters, tags, video times),
// and then linked in one of three ways:
//   0 hard linking: mkvpropedit writes the neighbours' segment UIDs into every file;
//   1 simple medium linking: a small main play file gets ordered chapters that play the files
//     one after the other;
//   2 medium linking with a menu: the main play file gets one edition per menu edition, each a
//     sequence of editions of the files; the menu itself is kept as a configuration file that is
//     also attached to the main play file, so that it can be opened and edited again.
//
// The reading runs on the menu page's worker thread; every other operation on the main thread
// once the worker has ended. No widgets: the page drives it and tests run it headless.
#pragma once

#include "model/base/OwnedList.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/PropEditThread.h"
#include "services/mkvtools/menu/MenuSettings.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace quillon {

class TMkChapters;
class TMkTags;
class TEditionEntry;
class TUnfinishedOutput;

// Linking modes.
enum TLinkingMode : int { lmHard = 0, lmMediumSimple = 1, lmMediumMenu = 2 };

// Description of the menu configuration attachment.
inline const QString MenuConfigDescription = QStringLiteral("Matroska Medium Menu Config");
// Extension of the menu configuration file (compared with exact case).
inline const QString MenuConfigExtension = QStringLiteral(".mmmcfg");
// A menu configuration is a few kilobytes; an attachment far beyond that is not one, and is
// never read into memory.
inline constexpr int64_t kMaxMenuConfigBytes = 16 * 1024 * 1024;

struct TEditionInfo {
  QString Number;  // 1-based index
  QString Title;   // TITLE tag of the edition, else its UID
  QString EditionUID;
  QString ChapterCount;  // top-level atoms
};

class TMKFileData {
public:
  TMKFileData();
  ~TMKFileData();

  QString Path;
  QString Name;  // with extension; the main play file's without
  std::unique_ptr<TMkChapters> Chapters;
  std::unique_ptr<TMkTags> Tags;
  QString Duration = QStringLiteral("00:00:00.000000000");
  QString VideoStart;
  QString VideoEnd;
  bool VideoTimesKnown = false;
  QString SegmentUID;  // hexadecimal; compared without regard to letter case
  std::vector<TEditionInfo> EditionInfo;
  int DefaultEdition = -1;

  int EditionCount() const;
  // The name without its extension.
  QString BaseName() const;
  void BuildEditionInfo();
};

class TMenuFile {
public:
  TMKFileData *FileData = nullptr;  // a record of the same analysis, not owned
  int EditionIndex = 0;
};

class TMenuEdition : public TOwnedList<TMenuFile> {
public:
  QString Name;
  int RepeatCount = 1;  // 1..255

  TMenuFile *AddFile(TMKFileData *file, int editionIndex = 0);
};

// True when two segment UID texts name the same segment.
bool SameSegmentUID(const QString &a, const QString &b);

// The main play file's name (without extension) for a source file name, by the naming option
// (0 fixed, 1 appended, 2 series prefix), the name part and the series mask.
QString MainPlayFileName(const QString &sourceName, int option, const QString &name, const QString &mask);

// mkvpropedit's edits of PrevUID and NextUID of one file for a hard-linking option; `uids` are
// the segment UIDs of the files in link order.
QStringList HardLinkEdits(const QStringList &uids, int index, int option, bool deleteLinks);
// How much a file may grow by its segment links (room checked before the write).
inline constexpr qint64 kLinkGrowth = 4096;

// The main play file a save makes before it writes the chapters and tags into it: made and
// written in one run, it stays only when the whole run ended well; a stop or a failure takes it
// away again. Until then a file of that name made earlier waits aside, and a record lets the
// next start after a kill remove the unfinished file and put the earlier one back
// (TUnfinishedOutput).
class TNewMainPlayFile {
public:
  explicit TNewMainPlayFile(const QString &file);
  ~TNewMainPlayFile();
  TNewMainPlayFile(const TNewMainPlayFile &) = delete;
  TNewMainPlayFile &operator=(const TNewMainPlayFile &) = delete;

  const QString &File() const { return m_file; }
  // On the run's thread, before mkvmerge makes the file.
  void Begin();
  // After the run (once): it ended well and the file stays.
  void Keep();
  enum class TEnd {
    NotMade,  // the run made nothing under the name (an earlier file there is back)
    Removed,  // the run's file was removed (an earlier file there is back)
    Left,     // the run's file could not be removed
  };
  // After the run (once): it did not end well, the file goes.
  TEnd Remove();

private:
  std::mutex m_lock;
  const QString m_file;
  bool m_existedBefore = false;
  std::unique_ptr<TUnfinishedOutput> m_output;
};

class TMatroskaLinking {
public:
  explicit TMatroskaLinking(int linkingMode);
  ~TMatroskaLinking();
  TMatroskaLinking(const TMatroskaLinking &) = delete;
  TMatroskaLinking &operator=(const TMatroskaLinking &) = delete;

  // Set from any thread; every loop of the reading ends at its next step, and a running
  // mkvmerge or mkvextract is ended.
  void RequestStop();
  bool Stopped() const { return m_stop.load(); }

  QString ErrorText;
  const int LinkingMode;
  QString Folder;  // ends in "/"
  TOwnedList<TMKFileData> Files;
  QStringList FileNames;
  std::unique_ptr<TMKFileData> MainFile;
  TOwnedList<TMenuEdition> MenuEditions;
  int DefaultEditionIndex = 0;
  QString EditionName;
  bool AttachmentPrepared = false;
  TMTXAttachment AttachmentEdit;  // its UID is the found configuration attachment's
  // Worker notifications of the cluster scan (may set the stop flag).
  std::function<void(int cluster, bool &stop)> OnClusterProgress;
  std::function<void(const QString &fileName, bool &stop)> OnFileStart;

  // The options of the reading, taken when the analysis was made (the worker never reads the
  // live settings); the linking operations on the main thread read MenuSettings().
  const TMenuSettings ReadOptions;

  TMKFileData *GetFileData(int index) const { return Files.Get(index); }
  TMenuEdition *GetMenuEdition(int index) const { return MenuEditions.Get(index); }
  int IndexOfFile(const TMKFileData *file) const { return Files.IndexOf(file); }
  // Moves a file to another place of the link order.
  bool MoveFile(int from, int to) { return Files.Move(from, to); }

  // ---- Reading (worker thread)
  // False, with ErrorText, also when a file holds no segment UID of 16 bytes: no link to it
  // could be read (every file of a reading is linked to, or links the others).
  bool ReadFolder(const QString &folder, bool ownReader);
  bool ReadFileList(QStringList paths, bool ownReader);
  bool ReadFilesWithParser();
  bool ReadFilesWithMKVToolNix();
  void PrepareFileChapters(TMKFileData &file) const;

  // ---- Hard linking and the main play file
  // The hard-link writes into every file, for a run off the caller's thread; SetHardLinks
  // runs them here.
  std::vector<TMatroskaWrite> HardLinkWrites(bool deleteLinks) const;
  bool SetHardLinks(bool deleteLinks);
  // The mkvmerge run that makes the main play file, guarded by `guard`, which the caller
  // settles once the run has ended (Keep, or Remove and report what became of the file), and the
  // file's record to take as MainFile once it ran well; CreateMainPlayFile does all here. False
  // with ErrorText.
  bool PrepareMainPlayFile(int index, TMatroskaWrite &write, std::unique_ptr<TMKFileData> &made,
                           std::shared_ptr<TNewMainPlayFile> &guard);
  bool CreateMainPlayFile(int index);

  // ---- Medium linking
  bool BuildSimpleLinking();
  TMenuEdition *AddMenuEdition(int fileIndex, int fileEditionIndex);
  // Returns the number of menu editions added (they are the last ones of MenuEditions).
  int RunAutoTask(int task, int requestedEdition, bool descending, int firstFile);
  bool BuildMenu();
  // Saves the main play file's chapters and tags beside it (and the menu configuration) and
  // gives the write of them into the file; SaveAndApply runs it here. False with ErrorText;
  // after true, ErrorText may hold a menu configuration that could not be written.
  bool PrepareApply(TMatroskaWrite &write);
  // The writes of a save: when MainFile is still to be made (the build set it up), mkvmerge
  // making it comes first, guarded by `made`, which the caller settles once the run has ended
  // (Keep or Remove, then NewMainPlayFileEnded); then the write of the chapters and tags. False
  // with ErrorText, as PrepareApply.
  bool PrepareApplyWrites(std::vector<TMatroskaWrite> &writes, std::shared_ptr<TNewMainPlayFile> &made);
  // After such a run: a main play file it was to make and that did not stay is forgotten, so
  // that the next build makes it again.
  void NewMainPlayFileEnded(bool kept);
  // Whether MainFile is still to be made by the next save.
  bool MainFileIsNew() const { return !m_newMainFileSource.isEmpty(); }
  bool SaveAndApply();
  // The files beside the linked ones that the apply of a build in this linking mode writes (for
  // the main play file there is, or the one the build will make): the chapters, the tags when
  // the build makes some, and in menu mode the configuration. A page asks before they replace
  // files it did not write.
  QStringList ApplyWorkFiles() const;
  // Removes a menu edition and keeps the default pointing at the same edition (the first one
  // when the default itself goes).
  bool DeleteMenuEdition(int index);
  void ClearMenu() { MenuEditions.Clear(); }

  // ---- Menu configuration
  QByteArray MenuConfigText() const;
  bool WriteMenuConfig();
  bool ReadMenuConfig(const QString &path);
  // Reads a configuration document into the menu (used by ReadMenuConfig after the folder was
  // read); false with ErrorText when it is not one.
  bool ApplyMenuConfig(const QByteArray &document);

private:
  QString lngTag() const;
  bool readOneFileWithParser(const QString &path, int flags);
  bool readOneFileWithMKVToolNix(const QString &path, int identifyMode, bool tags);
  // Whether the file's segment UID can be linked to; else its refusal goes into ErrorText.
  bool linkable(const QString &path, const QString &segmentUid);
  void addTitleTag(const QString &editionUID, const QString &title);
  void placeChapter(TEditionEntry *edition, std::unique_ptr<class TChapterAtom> atom, int j,
                    const QString &displayText) const;
  bool runTool(TMTX &mtx, const std::function<bool(TMTX &)> &operation);
  // The first attachment with the configuration description: its UID and, when asked and its
  // size is sane, its content. False without one (an error text when it is too large).
  bool findConfigAttachment(const QString &path, uint64_t &uid, QByteArray *content);
  // Sets MainFile up as the file the next save makes from the first file (not made here).
  bool prepareNewMainPlayFile();

  QString m_newMainFileSource;    // the file a main play file still to be made is made from
  bool m_unlinkableRead = false;  // a file of the last reading cannot be linked to

  std::atomic<bool> m_stop{false};
  std::mutex m_activeMutex;
  TMTX *m_active = nullptr;
};

}  // namespace quillon
