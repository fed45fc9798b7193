// The DVD to Matroska page (editor code 7): the user chooses a DVD source and a target folder
// and one of three modes, the DVD is read into the DVD model (TDVD2mkv) and shown as a tree of
// title sets, titles, menus and tracks; names, languages, delays and flags typed on the page go
// straight into the model; the DVD worker (TDVD2mkvThread) demuxes and muxes, and its lines,
// chapters and end reach the page queued on the main thread.
//
// The page object is made once at start-up and binds to the main window's controls when the
// settings section "DVD2mkv" has been read (SetupPage).
#pragma once

#include "disc/common/DiscPageBase.h"
#include "disc/dvd/DvdSheet.h"
#include "disc/dvd/DvdTreeModel.h"
#include "services/disc/dvd/DvdWorker.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace quillon {

class TDataAudio;
class TDataSubPic;
class TDataTrack;
class TDVD2mkv;
class TDVD2mkvThread;
class TDvdJobLog;
class TTabSheet;
class TTitleProfile;

// Builds the DVD sheet's controls (the control bar, the source panel, the tree, the file and
// track panels and the information and log pages).
TDvdSheet BuildDvdSheet(TTabSheet *sheet);

class TDVD2mkvEditor : public TDiscPageBase {
  Q_OBJECT
public:
  // The page works the controls of `window`'s disc page and reads the window's `options`.
  TDVD2mkvEditor(TFrm_uvo *window, const TWindowOptions &options, TSharedTitleProfiles &titleProfiles);
  ~TDVD2mkvEditor() override;

  // ---- Source, target, mode (the page's own controls call these)
  void PathDVDClick();
  void PathIFOClick();
  void UseMenuChange();
  void StartClick() override;
  void ResetClick() override;
  void AddLog(const QString &text, bool clearFirst = false) override;

  // ---- Tree
  void FocusChanged(TDVD2mkvNode *node);
  // The Info pane's lines for the focused node (none without one).
  void fillInfo(const TDVD2mkvNode *node);
  // The pointer moved over `node` (nullptr: off every node).
  void TreeMouseMove(TDVD2mkvNode *node);
  void ToggleUse(TDVD2mkvNode *node);
  void ToggleBatchMark(TDVD2mkvNode *node);
  bool CanDrag(TDVD2mkvNode *node) const;
  bool CanDrop(TDVD2mkvNode *dragged, TDVD2mkvNode *target, int position) const;  // 0 on, -1 above, 1 below
  bool Drop(TDVD2mkvNode *dragged, TDVD2mkvNode *target, int position);

  // ---- Properties
  void MKVFileNameChange() override;
  void MKVFileTitleChange() override;
  void MKVEditionNameChange() override;
  void ShowTrackPanel(bool on);
  void TrackNameChange() override;
  void TrackLanguageChange() override;
  void TrackDefaultChange() override;
  void TrackForcedChange() override;
  void TrackCompressionChange() override;
  void TrackDelayChange() override;
  void TrackDelayVobIDsChange();
  void AddSubtitleFile(const QString &fileName, bool empty) override;
  void TitleProfilesMouseUp(int button) override;
  void CuttingClick() override;

  // ---- Runs of the worker
  void UseTitle();
  void CreateMKVClick();
  void RunBatchClick() override;
  void DemuxMultiClick();
  void UserExitClick() override;
  void StopRuns() override;
  void PlayOpenClick() override;
  void ConvertSubPicture(TDVD2mkvNode *node);

  // ---- State
  TDVD2mkvNode *SelIFO = nullptr;
  TDVD2mkvNode *SelTitle = nullptr;
  TDVD2mkvNode *SelTrack = nullptr;
  TDVD2mkvNode *UseTitleNode = nullptr;
  TDVD2mkvNode *VobIDIFONode = nullptr;
  int VobIDIndex = 0;
  bool HasPgcDemux = false;
  bool HasPgcDemuxMod = false;

  TDVD2mkv *Model() const { return m_model.get(); }
  TDvdTreeModel *Tree() const { return m_tree; }
  TDvdJobLog *JobLog() const { return m_log; }
  bool WorkerRunning() const { return m_worker != nullptr; }
  // A forced-subtitle export beside the run, until its end call was handled.
  bool ExportRunning() const { return m_export != nullptr; }
  TDVD2mkvThread *Worker() const { return m_worker.data(); }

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
  // The worker reads the mode when it is made: no change while a run goes on.
  bool modeLocked() const override { return m_worker != nullptr; }
  bool hasTrack() const override { return SelTrack != nullptr; }
  bool hasTitle() const override { return SelTitle != nullptr; }
  int trackFavorites() const override;
  void repaintTree() override { m_tree->Repaint(); }
  void fillTree();
  void prepareOneClick();
  bool checkPrograms();
  void addTrackNodes(TDVD2mkvNode *parent);
  void focusNode(TDVD2mkvNode *node);
  TDVD2mkvNode *focusedNode() const;
  TDVD2mkvNode *itemNodeOfFocus() const;
  void refreshFocus() override;
  TDVD2mkvThread *makeWorker();
  void startWorker(TDVD2mkvThread *worker);
  bool takeWorker(QObject *sender, bool &cancelled);
  void onJobEnded(TJobOutcome outcome);
  void onUseTitleDone(bool ok);
  void onCreateMKVDone(bool muxOK, bool cancelled);
  void onRunBatchDone(int muxed);
  void onDemuxMultiDone(bool ok);
  void onForcedSubtitleExported(TDataSubPic *source, const QString &indexFile);
  void onTracksReplaced(std::shared_ptr<TReplacedDvdTracks> replaced);
  std::unique_ptr<TTitleProfile> makeProfile(bool addMode) const override;
  bool applyProfile(const TTitleProfile &profile) override;
  void fillVobIDBox(TDVD2mkvNode *trackNode, const QString &delay);
  // A text of the Matroska file (`text`: its field of the title or menu) typed on the page.
  void setFileText(QString TDVDItem::*text, const QString &value);
  // The selected subtitle or audio track while the user edits it (nullptr: none, another kind,
  // or the page updates).
  TDataSubPic *editedSubtitle() const;
  TDataAudio *editedAudio() const;

  std::shared_ptr<TDVD2mkv> m_model;
  TDvdTreeModel *m_tree = nullptr;
  TDvdJobLog *m_log = nullptr;
  QPointer<TDVD2mkvThread> m_worker;           // the run that locks the page
  QPointer<TDVD2mkvThread> m_export;           // a forced-subtitle export beside it
  QList<QPointer<TDVD2mkvThread>> m_detached;  // runs a reset let go that may still be ending
  bool m_resetDuringRun = false;               // the end call of that run leaves the tree alone
  bool m_profilesChosen = false;

  // The sheet's controls (once the page is bound).
  const TDvdSheet *m_ui = nullptr;
};

}  // namespace quillon
