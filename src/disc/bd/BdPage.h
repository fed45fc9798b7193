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

#include "disc/bd/BdSheet.h"
#include "disc/bd/BdTreeModel.h"
#include "disc/common/DiscPageBase.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace quillon {

class TBD2mkv;
class TBD2mkvThread;
class TBdJobLog;
class TJobStop;
class TTabSheet;
class TTitleProfile;
class TTrack_Data;
class Tmpls_Data;

// Builds the Blu-ray sheet's controls.
TBdSheet BuildBdSheet(TTabSheet *sheet);

class TBD2mkvEditor : public TDiscPageBase {
  Q_OBJECT
public:
  // The page works the controls of `window`'s disc page and reads the window's `options`.
  TBD2mkvEditor(TFrm_uvo *window, const TWindowOptions &options, TSharedTitleProfiles &titleProfiles);
  ~TBD2mkvEditor() override;

  // ---- Source, target, mode
  void PathBDClick();
  void PathMplsClick();
  void TrackEditingChange();
  void StartClick() override;
  void ResetClick() override;
  void AddLog(const QString &text, bool clearFirst = false) override;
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
  void MKVFileNameChange() override;
  void MKVFileTitleChange() override;
  void MKVEditionNameChange() override;
  void IgnoreM2tsFilesChange(QObject *box);
  void ShowTrackPanel(bool on);
  void TrackNameChange() override;
  void TrackDelayChange() override;
  void TrackDefaultChange() override;
  void TrackForcedChange() override;
  void TrackCompressionChange() override;
  void TrackLanguageChange() override;
  void AudioFormatChange();
  void Eac3toOptionsChange();
  void EnableTrackEditButtons(bool extract, bool convert);
  void AddSubtitleFile(const QString &fileName, bool empty) override;
  void TitleProfilesMouseUp(int button) override;
  void CuttingClick() override;

  // ---- Runs of the worker
  void UsePlaylist(TBD2mkvNode *node);
  void CreateMKV(Tmpls_Data *playlist = nullptr);
  void RunBatchClick() override;
  void MultiEditionPrepareClick();
  void DemuxSubsClick();
  void DemuxTracksMouseUp(bool single);
  void AudioConvertClick();
  void UserExitClick() override;
  void StopRuns() override;
  void PlayOpenClick() override;
  void ExportForcedCaptions(TBD2mkvNode *node);

  // ---- State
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

private:
  TDiscSheetControls takeControls() override;
  void setupOwnControls() override;
  void connectOwnControls() override;
  void createMKV() override;
  void runMultiEdition() override;
  bool runOwnHotkey(const QString &command, const QString &component) override;
  void recaption() override;
  void applyLayout() override;
  bool hasDisc() const override { return m_model != nullptr; }
  bool lockingRun() const override { return m_worker != nullptr; }
  // Workers read the mode when they are made: no change while a disc is open.
  bool modeLocked() const override { return m_model != nullptr; }
  bool hasTrack() const override { return SelTrack != nullptr; }
  bool hasTitle() const override { return SelPlaylist != nullptr; }
  int trackFavorites() const override;
  void openOwnFavorites(QObject *button) override;
  void repaintTree() override { m_tree->Repaint(); }
  QString ownHotkeyComponent(QObject *sender) const override;
  bool checkPrograms();
  // True when the playlist has a checked track to mux; otherwise the status bar says why not.
  bool sayWhenNothingToMux(const Tmpls_Data &playlist);
  void continueStart(bool afterListing);
  void finishStart(bool userOrIdentify);
  void fillTree();
  void prepareOneClick();
  void addTrackNodes(TBD2mkvNode *playlistNode);
  TBD2mkvNode *newTrackNode(Tmpls_Data *playlist, TTrack_Data *track) const;
  void focusNode(TBD2mkvNode *node);
  TBD2mkvNode *focusedNode() const;
  void refreshFocus() override;
  void updateClipOptions(const Tmpls_Data *playlist);
  // A text of the Matroska file (`text`: its field of the playlist) typed on the page.
  void setFileText(QString Tmpls_Data::*text, const QString &value);
  // The selected subtitle track while the user edits it (nullptr: none, or the page updates).
  TTrack_Data *editedSubtitle() const;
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
  std::unique_ptr<TTitleProfile> makeProfile(bool addMode) const override;
  bool applyProfile(const TTitleProfile &profile) override;

  std::shared_ptr<TBD2mkv> m_model;
  std::shared_ptr<TJobStop> m_stop;
  TBdTreeModel *m_tree = nullptr;
  TBdCoverModel *m_covers = nullptr;
  TBdJobLog *m_log = nullptr;
  QPointer<TBD2mkvThread> m_worker;          // the run that locks the page
  QList<QPointer<TBD2mkvThread>> m_workers;  // every worker started for the open disc

  // The sheet's controls (once the page is bound).
  const TBdSheet *m_ui = nullptr;
};

}  // namespace quillon
