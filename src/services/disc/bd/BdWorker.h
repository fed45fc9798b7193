// The Blu-ray to Matroska worker: one job of the Blu-ray page on a thread of its own. It lists a
// disc's playlists with eac3to, identifies playlists with mkvmerge, analyses a playlist's
// streams with eac3to or tsMuxeR, builds the tracks, writes the job files and runs mkvmerge in
// the 1-Click, single, batch and Multi-Edition modes.
//
// The worker touches no window: log lines, program output, chapter and tag sets for the editors
// and its end reach the main thread through queued signals, every set handed over as a copy.
// Track jobs and muxes may run while the page stays usable: what they read of a playlist's track
// list or its tracks they copy, and what they change there (tracks added, file names, checks) they
// change through Synchronize, on the main thread, where the page makes its own edits.
// The model is shared: the page may drop its reference (a reset) while the job still runs, and
// the model lives until the job ends. Start, stop and end are TJobThread's: no exception leaves
// the thread, and the end's results (by End()) are the result fields.
//
// A playlist run again keeps the result of its earlier run (TWorkFolders) until the new run has
// its Matroska file: a run that is stopped or fails puts the earlier folder back, and so does
// the page when it lets go of a model (MakeBdJobModel) whose analysed playlists were never
// muxed.
//
// Stopping: the page makes one stop request per run (TJobStop) and hands the same request to
// every worker of that run, so a stop reaches all of them, also a worker that starts after the
// stop was asked for. A new worker never clears it.
#pragma once

#include "model/base/JobThread.h"
#include "services/disc/bd/BdLog.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/model/BlurayModel.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace quillon {

class TDiscToolProcess;
class Teac3to;
class TtsMuxeR;

// What the page tells a job besides the model (read when the job is made).
struct TBdJobContext {
  QString SourcePath;                // the disc, folder or playlist the user chose
  QString TargetPath;                // folder that receives the work folders
  bool FileNameAsSubFolder = false;  // work folders go into TargetPath/<file name>
  QString InterfaceLanguage;         // program language, for mkvmerge's messages
  // The page's question before a file of the user's beside the work folder is replaced.
  TAskReplaceFiles AskReplace;

  static TBdJobContext FromSettings();
};

// The work folders of Blu-ray jobs.
const TWorkFolders &BdWorkFolders();
// The page's model for its jobs: when the page and every job have let go of it, the playlists
// whose new run never finished get their earlier results back.
std::shared_ptr<TBD2mkv> MakeBdJobModel();

// What the end of a job tells the page.
enum class TBdJobEnd {
  None,          // nothing: a job stopped before it began, a stopped listing, a track job
  Listing,       // ErrorText, ExitCode
  Identify,      //
  Analyse,       // Playlist, Success
  CreateMKV,     // Success, and whether it was stopped
  RunBatch,      // BatchMuxed
  PrepareMulti,  // Success
  ConvertAudio,  // ConvertSource, Success, ToolLog (also when it was stopped before it began)
  TrackJob,      // Success (jobs 4, 6 and 7)
};

class TBD2mkvThread : public TJobThread {
  Q_OBJECT
public:
  enum TJob : int {
    JobMux = 0,
    JobListPlaylists = 1,
    JobIdentifyAll = 2,
    JobAnalyse = 3,
    JobExtractSubtitles = 4,
    JobConvertAudio = 5,
    JobExtractTrack = 6,
    JobExtractSelected = 7,
    JobPrepareMulti = 8,
    JobExportForced = 9,
  };
  // Single and batch mode, job 0.
  enum { SubSingle = 1, SubBatch = 2 };

  // The mode and the track editing options are read from the settings now; they stay the job's.
  TBD2mkvThread(std::shared_ptr<TBD2mkv> model, std::shared_ptr<TJobStop> stop, const TBdJobContext &context,
                QObject *parent = nullptr);
  // Asks a running job to stop (its run's request) and waits for its end.
  ~TBD2mkvThread() override;

  // ---- Job fields, set before start
  int Job = JobMux;
  int SubMode = 0;
  Tmpls_Data *Playlist = nullptr;
  int LogLineIndex = -1;                 // the page's log line that shows this job's progress
  TTrack_Data *ConvertSource = nullptr;  // job 5: the audio track whose ConvertTarget receives the file
  TTrack_Data *EditTrack = nullptr;      // job 6: the track to extract
  QString TargetFile;                    // the file of the last extraction or conversion
  TTrack_Data *AddedTrack = nullptr;     // job 6: the track added for the extracted file
  bool OnlyChecked = false;              // job 4: only the checked subtitle tracks
  bool ForcedFound = false;              // eac3to reported forced captions in the last demux
  TTrack_Data *SubTrack = nullptr;       // job 9: the subtitle track whose forced captions are exported
  QString ExportFile;                    // job 9: the forced-captions file made

  // ---- Results, valid after the end signal
  bool Success = false;
  int BatchMuxed = 0;  // playlists of a batch run whose batch mark was cleared
  int ExitCode = -1;   // exit code of the last child process
  QString ErrorText;

  // Which end the job had; valid after JobEnded.
  TBdJobEnd End() const;
  // Job 5: the conversion tool's log for the edit-tool log; valid after JobEnded.
  QString ToolLog() const { return m_toolLog; }
  // Job 5: the page deleted the conversion's node; the conversion ends as failed.
  void CancelConversion() { m_cancelConversion.store(true); }
  std::shared_ptr<TBD2mkv> Model() const { return m_model; }

  // ---- Pieces of the jobs, public for tests. All run on the worker thread.
  bool PrepareWorkFolder();
  bool BuildTracks();
  bool MuxMKV(bool join);

signals:
  // A line of the job log, already stamped with the time ("hh:mm:ss> text").
  void LogLine(const QString &line);
  // The last line of the job log: `text` appended to it, or the line replaced by `text` (the log
  // stamps it with the time).
  void LastLogLine(const QString &text, bool append);
  void MkvmergeOutput(const QString &block);
  // A block of eac3to's or tsMuxeR's log for the edit-tool log.
  void EditToolLog(const QString &block);
  void ChaptersForEditor(std::shared_ptr<TMkChapters> chapters, const QString &filePath,
                         const QString &caption);
  void TagsForEditor(std::shared_ptr<TMkTags> tags, const QString &filePath, const QString &caption);
  void OpenProjectFile(const QString &path);
  // Replaces the page's log line `index` by the stamped text.
  void SetLogLine(int index, const QString &line);
  // Job 6: the extracted file became `added`, to be shown after `after`.
  void TrackAdded(TTrack_Data *after, TTrack_Data *added);
  void BDSup2SubOutput(const QString &output);
  // A forced-captions file of `source`, added before it as `added`.
  void ForcedTrackAdded(Tmpls_Data *playlist, TTrack_Data *source, TTrack_Data *added);
  // Job 9: BDSup2Sub made `exportFile` from the captions the user exported from `source`; the
  // page adds it as a subtitle file before the source (BdAddExportedSubtitle). Not sent when
  // the user exported nothing or the export holds no forced captions.
  void ForcedExportDone(Tmpls_Data *playlist, TTrack_Data *source, const QString &exportFile);

protected:
  // The job (the base catches what it throws); true when it did its work.
  bool Execute() final;
  void Finish(TJobOutcome &outcome, const QString &error) override;
  // The job's body by its job fields.
  virtual void RunJob();

private:
  void Log(int step, const QString &argument = {});
  void Detail(const QString &text) { Log(blsDetail, text); }
  // The job's own log line (progress or result) becomes `line`; nothing once a stop was asked
  // for: the page has reset its log.
  void ShowJobLine(const QString &line);
  bool PumpTool(TDiscToolProcess &process, const std::function<void(const QByteArray &)> &onChunk = {});
  QString ClipPathsArgument(const Tmpls_Data &playlist) const;
  // An earlier run's folder there waits aside until this run has its result.
  bool MakeFolder(const QString &folder, QString &run);
  // The run of the playlist is over: with its result (`done`) the earlier folder goes; without
  // it the folder this job made goes and the earlier one comes back.
  void FinishPlaylistRun(const Tmpls_Data &playlist, bool done);
  void RestoreEarlierResult();
  // The fresh folder stays as it is: its run finished or waits for a later job of the page.
  void ForgetFreshFolder() {
    m_freshFolder.clear();
    m_freshRun.clear();
  }
  void LoadChaptersToEditor(Tmpls_Data &playlist);
  void LoadTagsToEditor(Tmpls_Data &playlist);
  bool WriteChapters(Tmpls_Data &playlist);
  bool WriteOptions(Tmpls_Data &playlist, bool join);
  void WriteScriptAndProject(Tmpls_Data &playlist);
  // False only when the QP file the settings ask for could not be written.
  bool WriteQP(Tmpls_Data &playlist, bool withPlan);
  bool PrepareJoin(Tmpls_Data &playlist);
  void PreselectTracks();

  void ListPlaylists();
  void IdentifyAllPlaylists();
  void AnalysePlaylist();
  bool Eac3toScanPlaylist(Teac3to &eac3to);
  bool Eac3toReadTrackInfo(Teac3to &eac3to);
  bool TsMuxeRScanPlaylist(TtsMuxeR &tsMuxeR);
  bool TsMuxeRReadTrackInfo(TtsMuxeR &tsMuxeR);
  bool ConversionStopped() const { return StopRequested() || m_cancelConversion.load(); }
  // How a run of eac3to shows its progress and what ends it.
  enum class TEac3toRun {
    Subtitles,   // job 4 and subtitle demuxes: no second pass
    Track,       // jobs 6 and 7: a second pass counts up again; the analysis line spins too
    Conversion,  // job 5: as a track, and the node's cancel ends it as well
  };
  // eac3to with its progress shown on the job's log line; false when it was stopped or failed.
  bool RunEac3to(Teac3to &eac3to, const QString &caption, TEac3toRun kind);
  bool RunTsMuxeRDemux(TtsMuxeR &tsMuxeR, const QString &caption, const QStringList &metaLines,
                       bool conversion);
  QString LogArgument(const QString &path) const { return QStringLiteral("-log=") + path; }
  bool SafeName(const QString &text, QString &safe);
  QString TrackPrefix(const TTrack_Data &track, const QString &letter) const;
  void ConvertAudio();
  bool Eac3toConvertAudio(Teac3to &eac3to, const TTrack_Data &source, const QString &format);
  bool TsMuxeRConvertAudio(TtsMuxeR &tsMuxeR, const TTrack_Data &source);
  bool IdentifyFile(const QString &file, TIdentifyJSONContent &identification);
  void ExtractTrack();
  bool Eac3toExtractAV(Teac3to &eac3to);
  bool TsMuxeRExtractAV(TtsMuxeR &tsMuxeR);
  bool AddExtractedTrack();
  void ExtractSubtitles();
  bool ExtractSubtitleTrack();
  void ExtractSelectedTracks();
  bool Eac3toDemuxSubtitles(Teac3to &eac3to, const QList<TTrack_Data *> &tracks, const QString &logFile);
  bool TsMuxeRDemuxSubtitles(TtsMuxeR &tsMuxeR, const QList<TTrack_Data *> &tracks);
  // The first track of the playlist that matches, looked up on the window's thread.
  TTrack_Data *FindPlaylistTrack(const std::function<bool(const TTrack_Data &)> &matches);
  void Eac3toForcedSubtitles(const Teac3to &eac3to);
  void TsMuxeRForcedSubtitles(const TtsMuxeR &tsMuxeR);
  bool ForcedPass(TTrack_Data *subTrack, bool fromTsMuxeR);
  // Copies of tracks as the page holds them now, read on the main thread.
  bool CopyTrack(const TTrack_Data *track, TTrack_Data &copy);
  void SetFileName(TTrack_Data *track, const QString &file);
  bool CopyTracks(const QList<TTrack_Data *> &tracks, QList<TTrack_Data> &copies);
  // Gives each of `tracks` the file name of its copy.
  bool SetFileNames(const QList<TTrack_Data *> &tracks, const QList<TTrack_Data> &copies);
  bool WritePlaylistFiles(Tmpls_Data &playlist, bool &join);
  void ExportForcedCaptions();
  bool OneClickPlaylist(Tmpls_Data &playlist);
  void RunOneClick();
  void RunSingle();
  void RunBatch();
  void PrepareMultiEdition();

  std::shared_ptr<TBD2mkv> m_model;
  TBdJobContext m_context;
  bool m_began = false;
  TDisc2mkvSettings m_disc;  // the shared disc options when the job was made
  TBD2mkvSettings m_bd;      // the Blu-ray options when the job was made
  std::atomic<bool> m_cancelConversion{false};
  TTrack_Data m_edit;  // jobs 6 and 7: a copy of EditTrack as it was when its extraction began
  QString m_toolLog;   // the conversion tool's log for the page
  // The work folder this job made for the playlist while its run has no result yet.
  QString m_freshFolder;
  QString m_freshRun;  // its mark
};

}  // namespace quillon
