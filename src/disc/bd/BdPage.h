// The Blu-ray to Matroska page (editor code 6): the user chooses a Blu-ray source (a disc, a
// folder with playlists or one .mpls file) and a target folder and one of three modes; the
// source is read into the Blu-ray model (TBD2mkv), optionally after an eac3to listing and an
// mkvmerge identification, and shown as a tree of playlists and their tracks beside the list of
// cover pictures. Names, languages, delays, flags and clip options typed on the page go straight
// into the model; the Blu-ray worker (TBD2mkvThread) analyses, extracts, converts and muxes, and
// its lines and ends reach the page queued on the main thread.
//
// Every opened disc gets one stop flag shared by all its workers: the cancel button and a reset
// set it, and the next runs get a fresh flag, so a stop reaches exactly the workers running at
// that moment. Workers hold the model themselves, so a reset never frees it under them; their
// end calls no longer reach the page after a reset.
#pragma once

#include "disc/bd/BdTreeModel.h"
#include "shell/app/AppCore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTreeView;

namespace quillon {

class TBD2mkv;
class TBD2mkvThread;
class TBdJobLog;
class TJobStop;
class TLabeledEdit;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TTitleProfile;
class TTrack_Data;
class Tmpls_Data;

// Builds the Blu-ray sheet's controls.
void BuildBdSheet(TTabSheet *sheet);

class TBD2mkvEditor : public QObject, public TQuillon {
  Q_OBJECT
public:
  TBD2mkvEditor();
  ~TBD2mkvEditor() override;

  void SetupPage();
  bool Bound() const { return m_bound; }

  // ---- Source, target, mode
  void PathBDClick();
  void PathMplsClick();
  void PathTargetClick();
  void PathAllChange(QObject *edit);
  void ModeChange();
  void TrackEditingChange();
  void FileNameAsSubFolderChange();
  void StartClick();
  // A disc chosen elsewhere (the disc lists): into the source field and, while the page holds
  // no disc and no run, opened as the start button would. False when the page cannot take it.
  bool OpenSource(const QString &source);
  void ResetClick();
  void SetBatchCount(int count);
  void AddLog(const QString &text, bool clearFirst = false);
  void ShowPlaylistInfo(const Tmpls_Data *playlist);

  // ---- Tree
  void FocusChanged(TBD2mkvNode *node);
  // The pointer moved over `node` (nullptr: off every node).
  void TreeMouseMove(TBD2mkvNode *node);
  void ToggleUse(TBD2mkvNode *node);
  void ToggleBatchMark(TBD2mkvNode *node);
  bool CanDrag(TBD2mkvNode *node) const;
  bool CanDrop(TBD2mkvNode *dragged, TBD2mkvNode *target, int position) const;  // 0 on, -1 above, 1 below
  bool Drop(TBD2mkvNode *dragged, TBD2mkvNode *target, int position);
  void CancelConversion(TBD2mkvNode *targetNode);

  // ---- Properties
  void MKVFileNameChange();
  void MKVFileTitleChange();
  void MKVEditionNameChange();
  void IgnoreM2tsFilesChange(QObject *box);
  void ShowTrackPanel(bool on);
  void TrackNameChange();
  void TrackDelayChange();
  void TrackDefaultChange();
  void TrackForcedChange();
  void TrackCompressionChange();
  void TrackLanguageLabelMouseUp(int button);
  void TrackLanguageChange();
  void AudioFormatChange();
  void Eac3toOptionsChange();
  void TextFavoritesOpenClick(QObject *button);
  void EnableTrackEditButtons(bool extract, bool convert);
  void AddSubtitleFile(const QString &fileName, bool empty);
  void AddEmptySubtitle();
  void TitleProfilesMouseUp(int button);
  void CuttingClick();

  // ---- Runs of the worker
  void UsePlaylist(TBD2mkvNode *node);
  void CreateMKV(Tmpls_Data *playlist = nullptr);
  void RunBatchClick();
  void MultiEditionPrepareClick();
  void DemuxSubsClick();
  void DemuxTracksMouseUp(bool single);
  void AudioConvertClick();
  void UserExitClick();
  // Every run of the page (and the cut-and-join indexer) ends as the stop button ends it; returns
  // once their threads have ended.
  void StopRuns();
  void PlayOpenClick();
  void ExportForcedCaptions(TBD2mkvNode *node);

  bool HotKeys(QObject *sender, int &key, Qt::KeyboardModifiers shift);
  void CompsEnter(QObject *component);
  bool BarButtonEnabled(const QString &button) const;

  // ---- State
  bool Updating = false;
  int BatchCount = 0;
  QString ShownLanguage;
  TBD2mkvNode *SelPlaylist = nullptr;  // the playlist node of the focused node
  TBD2mkvNode *SelTrack = nullptr;     // the focused track node

  TBD2mkv *Model() const { return m_model.get(); }
  TBdTreeModel *Tree() const { return m_tree; }
  TBdCoverModel *Covers() const { return m_covers; }
  TBdJobLog *JobLog() const { return m_log; }
  // The run that locks the page (mux, batch, analysis, preparation, listing, identification).
  TBD2mkvThread *Worker() const { return m_worker.data(); }
  // Every worker of the page that is still running.
  int RunningWorkers() const;

signals:
  // A run of the worker has ended and the page shows its result.
  void runEnded();

private:
  void bindControls();
  void connectControls();
  void registerRoutines();
  void recaption();
  void applyLayout();
  bool checkPrograms();
  void continueStart(bool afterListing);
  void finishStart(bool userOrIdentify);
  void fillTree();
  void prepareOneClick();
  void addTrackNodes(TBD2mkvNode *playlistNode);
  TBD2mkvNode *newTrackNode(Tmpls_Data *playlist, TTrack_Data *track) const;
  void focusNode(TBD2mkvNode *node);
  TBD2mkvNode *focusedNode() const;
  void refreshFocus();
  void updateClipOptions(const Tmpls_Data *playlist);
  TBD2mkvThread *makeWorker(int job);
  void startLocked(TBD2mkvThread *worker);
  void startFree(TBD2mkvThread *worker);
  bool isLockingRun(QObject *sender);
  int runningWorkersBesides(const QObject *ending) const;
  void newStopFlag();
  int addJobLine(const QString &caption);
  void onJobEnded();
  void onListingDone(const QString &errorText, int exitCode);
  void onIdentifyDone();
  void onAnalyseDone(Tmpls_Data *playlist, bool success);
  void onCreateMKVDone(bool success, bool stopped);
  void onRunBatchDone(int muxed);
  void onMultiEditionPrepareDone(bool success);
  void onAudioConvertDone(TTrack_Data *source, bool success, const QString &log);
  void onTrackAdded(TTrack_Data *source, TTrack_Data *added);
  void onForcedTrackAdded(Tmpls_Data *playlist, TTrack_Data *source, TTrack_Data *added);
  void onForcedExportDone(Tmpls_Data *playlist, TTrack_Data *source, const QString &file);
  void setEnabled(QWidget *control, bool enabled, bool clear = true);
  void setButton(const char *name, bool enabled);
  bool buttonEnabled(const char *name) const;
  std::unique_ptr<TTitleProfile> makeProfile(bool addMode) const;
  bool applyProfile(const TTitleProfile &profile);

  bool m_bound = false;
  std::shared_ptr<TBD2mkv> m_model;
  std::shared_ptr<TJobStop> m_stop;
  TBdTreeModel *m_tree = nullptr;
  TBdCoverModel *m_covers = nullptr;
  TBdJobLog *m_log = nullptr;
  QPointer<TBD2mkvThread> m_worker;          // the run that locks the page
  QList<QPointer<TBD2mkvThread>> m_workers;  // every worker started for the open disc

  // Controls
  TLabeledEdit *m_source = nullptr;
  TLabeledEdit *m_target = nullptr;
  TSpeedButton *m_pathBD = nullptr;
  TSpeedButton *m_pathMpls = nullptr;
  TSpeedButton *m_pathTarget = nullptr;
  QLabel *m_modeLabel = nullptr;
  QComboBox *m_mode = nullptr;
  QCheckBox *m_trackEditing = nullptr;
  QCheckBox *m_fileNameAsSubFolder = nullptr;
  TPanel *m_startPanel = nullptr;
  TSpeedButton *m_start = nullptr;
  TSpeedButton *m_reset = nullptr;
  TPanel *m_clipOptions = nullptr;
  QCheckBox *m_removeDuplicate = nullptr;
  QCheckBox *m_ignoreFirst = nullptr;
  QCheckBox *m_ignoreLast = nullptr;
  TPanel *m_trackEdit = nullptr;
  TSpeedButton *m_demuxSubs = nullptr;
  QCheckBox *m_demuxCheckedSubs = nullptr;
  TSpeedButton *m_demuxTracks = nullptr;
  TSpeedButton *m_audioConvert = nullptr;
  QLabel *m_audioFormatLabel = nullptr;
  QComboBox *m_audioFormat = nullptr;
  TLabeledEdit *m_eac3toOptions = nullptr;
  TSpeedButton *m_eac3toOptionsFavs = nullptr;
  QTreeView *m_view = nullptr;
  TPanel *m_coverPanel = nullptr;
  QTreeView *m_coverView = nullptr;
  TPanel *m_settings = nullptr;
  TLabeledEdit *m_fileName = nullptr;
  TLabeledEdit *m_fileTitle = nullptr;
  TLabeledEdit *m_editionName = nullptr;
  TSpeedButton *m_editionNameButton = nullptr;
  TPanel *m_trackPanel = nullptr;
  TLabeledEdit *m_trackName = nullptr;
  TSpeedButton *m_trackNameButton = nullptr;
  TLabeledEdit *m_delay = nullptr;
  QLabel *m_languageLabel = nullptr;
  QComboBox *m_language = nullptr;
  QCheckBox *m_default = nullptr;
  QCheckBox *m_forced = nullptr;
  QCheckBox *m_compression = nullptr;
  TPageControl *m_infoLog = nullptr;
  QPlainTextEdit *m_info = nullptr;
  QPlainTextEdit *m_logMemo = nullptr;
  QPlainTextEdit *m_logMTX = nullptr;
  QPlainTextEdit *m_logEditTool = nullptr;
  QPlainTextEdit *m_logBDS2S = nullptr;
};

// The page object (nullptr before start-up made it or after the window closed).
TBD2mkvEditor *BD2mkvEditor();
// Start-up object 8: makes the page object.
void CreateBD2mkvEditor();

}  // namespace quillon
