// The DVD to Matroska worker: one job of the DVD page on a thread of its own. It demuxes titles,
// menus and Multi-Edition VobID segments with PgcDemux, reads PgcDemux's log into the DVD model
// (tracks identified by mkvmerge), converts the subtitles with BDSup2Sub, writes the job files
// and runs mkvmerge.
//
// The worker touches no window: log lines, program output, chapter and tag sets for the editors
// and its end reach the main thread through queued signals, every set handed over as a copy of
// its own. The model is shared: the page may drop its reference (a reset) while the job still
// runs, and the model lives until the job ends. Start, stop and end are TJobThread's: no
// exception leaves the thread, one that reaches the top is logged and ends the job with its end
// signal, whose results (by the job's Kind) are the result fields.
//
// The page makes one worker per job, sets its job fields, connects it (ConnectDvdWorker and its
// own end handler), lets finished() delete it later and starts it.
//
// A title or menu run again keeps the result of its earlier run (TWorkFolders) until the new
// run has its Matroska file: a run that is stopped or fails puts the earlier folder back, and
// so does the page when it lets go of a model (MakeDvdJobModel) whose demuxed titles were
// never muxed.
#pragma once

#include "model/base/JobThread.h"
#include "services/disc/dvd/DvdLog.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/model/DvdModel.h"

#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace quillon {

class TDiscToolProcess;

// What the page tells a job besides the model (read when the job is made).
struct TDvdJobContext {
  QString TargetPath;                // folder that receives the work folders
  bool FileNameAsSubFolder = false;  // the work folder goes into TargetPath/<file name>
  bool HasPgcDemuxMod = false;       // titles are demuxed with the modified PgcDemux
  QString DummyIdxFile;              // VobSub index that stands in for a missing subtitle
  QString DummyDataFile;             // its data file
  QString InterfaceLanguage;         // program language, for mkvmerge's messages
  // The page's question before a file of the user's beside the work folder is replaced.
  TAskReplaceFiles AskReplace;

  // The page's values as the settings and the found programs give them.
  static TDvdJobContext FromSettings();
};

// The tracks a job took out of titles and menus it demuxed again, in the order it did so. The
// page's tree rows may still point at them: they are freed on the window's thread, after the
// page has rebuilt those rows from the items' new tracks.
struct TReplacedDvdTracks {
  std::vector<std::pair<const TDVDItem *, TOwnedList<TDataTrack>>> Items;
};

// The work folders of DVD jobs.
const TWorkFolders &DvdWorkFolders();
// The page's model for its jobs: when the page and every job have let go of it, the titles and
// menus whose new run never finished get their earlier results back.
std::shared_ptr<TDVD2mkv> MakeDvdJobModel(const QString &dvdPath);

// What a job does, as its end tells it.
enum class TDvdJobKind {
  CreateMKV,       // a mux (1-Click, single or Multi-Edition): MuxOK
  UseTitle,        // a title or menu demuxed for single mode: ChaptersReady
  DemuxMulti,      // the Multi-Edition demux: ChaptersReady
  RunBatch,        // the batch run: BatchMuxed
  ExportSubtitle,  // the forced-subtitle export of one track (its result: ForcedSubtitleExported)
};

class TDVD2mkvThread : public TJobThread {
  Q_OBJECT
public:
  // Single-mode jobs (SubMode).
  enum { SubPrepare = 0, SubCreate = 1, SubBatch = 2 };
  // Subtitle slot of the Multi-Edition main title (one per PgcDemux subtitle slot).
  struct TSubSlot {
    QString StreamID;              // the slot's stream id in the main title's log ("None" or empty: none)
    bool HasForced = false;        // the main title got a forced-only companion for it
    TDataSubPic *Track = nullptr;  // the main title's full track of the slot
    QString PaletteLine;           // palette of the slot's dummies
  };

  // The DVD mode is read from the settings now; it stays the job's mode.
  TDVD2mkvThread(std::shared_ptr<TDVD2mkv> model, const TDvdJobContext &context, QObject *parent = nullptr);
  // Asks a running job to stop and waits for its end.
  ~TDVD2mkvThread() override;

  // ---- Job fields, set before start (see the page's runs)
  int Mode;  // TDVD2mkvMode
  int SubMode = -1;
  bool TitleMode = false;
  TIFO_Data *IFO = nullptr;
  TTitle_Data *Title = nullptr;
  TMenu_Data *Menu = nullptr;
  bool MultiDemux = false;    // Multi-Edition: demux (set) or mux (clear)
  bool SubtitleOnly = false;  // the forced-subtitle export of one track
  QString SubSourceFile;      // its VobSub ".sub" file
  TDataSubPic *SubData = nullptr;

  // ---- Results, valid after the end signal
  bool ChaptersReady = false;
  bool MuxOK = false;
  int BatchMuxed = 0;  // items of a batch run whose batch mark was cleared
  QString SubOutFile;  // forced-subtitle export: the file written
  int ExitCode = -1;   // exit code of the last child process

  // What the job does, from its mode and job fields.
  TDvdJobKind Kind() const;
  std::shared_ptr<TDVD2mkv> Model() const { return m_model; }

  // ---- Pieces of the job, public for the page's tests. All run on the worker thread.
  // The work folder of the current title or menu (or VobID segment); false after logging why.
  bool PrepareWorkFolder();
  bool PrepareSegmentFolder();
  // PgcDemux on the current item into its work folder.
  bool RunPgcDemux();
  // PgcDemux's log of the current title or menu into its tracks.
  bool ParsePgcDemuxLog();
  bool ParsePgcDemuxMenuLog();
  void ApplyPreSelectedLanguages();
  // mkvmerge with the option file (or the join file) of the current item.
  bool RunMkvmerge(bool join);
  // BDSup2Sub on a new subtitle track; a forced-only companion when the stream has forced and
  // normal captions.
  bool ConvertSubtitles(TDataSubPic &track, std::unique_ptr<TDataSubPic> &companion);
  // A dummy track for subtitle slot `slot` (0-based) that the current VobID segment lacks.
  bool MakeDummySubtitle(int slot, bool forced, std::unique_ptr<TDataSubPic> &track);

signals:
  // A step's line, already stamped with the time ("hh:mm:ss> text").
  void LogLine(int step, const QString &line);
  void MkvmergeOutput(const QString &block);
  void BDSup2SubOutput(const QString &output);
  // A copy of the chapters (tags) just written, for a new editor tab: the file they were
  // written to and the tab caption.
  void ChaptersForEditor(std::shared_ptr<TMkChapters> chapters, const QString &filePath,
                         const QString &caption);
  void TagsForEditor(std::shared_ptr<TMkTags> tags, const QString &filePath, const QString &caption);
  // The MKVToolNix GUI project file, to open with its program ("Open_mtxcfgFile").
  void OpenProjectFile(const QString &path);
  // Titles and menus of the model got new tracks; the earlier ones come along, still alive.
  // Sent before the end signal.
  void TracksReplaced(std::shared_ptr<TReplacedDvdTracks> replaced);
  // The forced-subtitle export wrote this index; it belongs before `source` in its item.
  void ForcedSubtitleExported(TDataSubPic *source, const QString &indexFile);

protected:
  // The job body (the base catches what it throws); true when the job did its work.
  bool Execute() override;
  void Finish(TJobOutcome &outcome, const QString &error) override;

private:
  void AddLogLine(int step, const QString &argument = {});
  void AddDetail(const QString &text) { AddLogLine(dlsDetail, text); }

  TDVDItem *CurrentItem() const;
  bool ItemFileNameAllowed(const TDVDItem &item);
  // `keepEarlier`: an earlier run's folder there waits aside until this run has its result.
  bool MakeFolder(const QString &folder, bool keepEarlier, QString &run);
  // The run of the item is over: with its result (`done`) the earlier folder goes; without it
  // the folder this job made goes and the earlier one comes back.
  void FinishItemRun(const TDVDItem &item, bool done);
  void RestoreEarlierResult();
  // The fresh folder stays as it is: its run finished or waits for a later job of the page.
  void ForgetFreshFolder() {
    m_freshFolder.clear();
    m_freshRun.clear();
  }
  bool ReadDemuxLog(TDVDItem &item, bool isTitle);
  // Takes the item's tracks out of it without freeing them (see TReplacedDvdTracks).
  void RetireTracks(TDVDItem &item);
  bool PumpTool(TDiscToolProcess &process);
  bool IdentifyInto(const QString &file, TIdentifyJSONContent &identification);
  void LoadChaptersToEditor();
  void LoadTagsToEditor();
  void FinishTitleFiles(TTitle_Data *title, bool withQP, bool &join);
  bool WriteOptions(TDVDItem &item, bool join);
  void WriteProjectFile(TDVDItem &item);
  void DeleteWorkFolder(const QString &folder);

  bool OneClickTitle(TIFO_Data &ifo, TTitle_Data &title);
  void RunOneClick();
  void PrepareUsedTitle();
  void CreateSingleMKV();
  void RunBatch();
  void DemuxMultiEdition();
  void CreateMultiEditionMKV();
  void ExportForcedSubtitles();

  std::shared_ptr<TDVD2mkv> m_model;
  TDvdJobContext m_context;
  TDisc2mkvSettings m_disc;  // the shared disc options when the job was made
  TDVD2mkvSettings m_dvd;    // the DVD options when the job was made
  bool m_began = false;
  std::shared_ptr<TReplacedDvdTracks> m_replaced = std::make_shared<TReplacedDvdTracks>();

  bool SegmentMode = false;
  TDataVobID *Segment = nullptr;
  bool FilterStreams = false;
  std::array<TSubSlot, 32> SubSlots;
  QString OutText;
  // The work folder this job made for the current item while its run has no result yet.
  QString m_freshFolder;
  QString m_freshRun;  // its mark
};

// Lines of VobSub index files (".idx") the worker edits.
// Rewrites the language block: "# <name>" before the "id: " line (expected at index 40, else the
// first one), "id: <code>, index: 0", and "# alt: <name>" two lines after it. Lines outside
// the file are not written; without an "id: " line nothing changes.
void SetIdxLanguage(QStringList &lines, const QString &languageName, const QString &code);
// The palette line (expected at index 31, else the first line starting with "palette: "), empty
// when there is none; replacing it does nothing without one.
QString IdxPaletteLine(const QStringList &lines);
void SetIdxPaletteLine(QStringList &lines, const QString &palette);

}  // namespace quillon
