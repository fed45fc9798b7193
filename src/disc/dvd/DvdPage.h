// The DVD to Matroska page (editor code 7): the user chooses a DVD source and a target folder
// and one of three modes, the DVD is read into the DVD model (TDVD2mkv) and shown as a tree of
// title sets, titles, menus and tracks; names, languages, delays and flags typed on the page go
// straight into the model; the DVD worker (TDVD2mkvThread) demuxes and muxes, and its lines,
// chapters and end reach the page queued on the main thread.
//
// The page object is made once at start-up and binds to the main window's controls when the
// settings section "DVD2mkv" has been read (SetupPage).
#pragma once

#include "disc/dvd/DvdTreeModel.h"
#include "services/disc/dvd/DvdWorker.h"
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
class QSplitter;
class QTreeView;

namespace quillon {

class TDataSubPic;
class TDataTrack;
class TDVD2mkv;
class TDVD2mkvThread;
class TDvdJobLog;
class TLabeledEdit;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TTitleProfile;

// Builds the DVD sheet's controls (the control bar, the source panel, the tree, the file and
// track panels and the information and log pages).
void BuildDvdSheet(TTabSheet *sheet);

class TDVD2mkvEditor : public QObject, public TQuillon {
  Q_OBJECT
public:
  TDVD2mkvEditor();
  ~TDVD2mkvEditor() override;

  // Binds the page to the main window's controls (once) and puts the settings on it.
  void SetupPage();
  bool Bound() const { return m_bound; }

  // ---- Source, target, mode (the page's own controls call these)
  void PathDVDClick();
  void PathIFOClick();
  void PathTargetClick();
  void PathAllChange(QObject *edit);
  void ModeChange();
  void UseMenuChange();
  void FileNameAsSubFolderChange();
  void StartClick();
  // A disc chosen elsewhere (the disc lists): into the source field and, while the page holds
  // no disc and no run, opened as the start button would. False when the page cannot take it.
  bool OpenSource(const QString &source);
  void ResetClick();
  void SetBatchCount(int count);
  void AddLog(const QString &text, bool clearFirst = false);

  // ---- Tree
  void FocusChanged(TDVD2mkvNode *node);
  // The pointer moved over `node` (nullptr: off every node).
  void TreeMouseMove(TDVD2mkvNode *node);
  void ToggleUse(TDVD2mkvNode *node);
  void ToggleBatchMark(TDVD2mkvNode *node);
  bool CanDrag(TDVD2mkvNode *node) const;
  bool CanDrop(TDVD2mkvNode *dragged, TDVD2mkvNode *target, int position) const;  // 0 on, -1 above, 1 below
  bool Drop(TDVD2mkvNode *dragged, TDVD2mkvNode *target, int position);

  // ---- Properties
  void MKVFileNameChange();
  void MKVFileTitleChange();
  void MKVEditionNameChange();
  void TextFavoritesOpenClick(QObject *button);
  void ShowTrackPanel(bool on);
  void TrackNameChange();
  void TrackLanguageLabelMouseUp(int button);
  void TrackLanguageChange();
  void TrackDefaultChange();
  void TrackForcedChange();
  void TrackCompressionChange();
  void TrackDelayChange();
  void TrackDelayVobIDsChange();
  void AddSubtitleFile(const QString &fileName, bool empty);
  void AddEmptySubtitle();
  void TitleProfilesMouseUp(int button);
  void CuttingClick();

  // ---- Runs of the worker
  void UseTitle();
  void CreateMKVClick();
  void RunBatchClick();
  void DemuxMultiClick();
  void UserExitClick();
  // Every run of the page (and the cut-and-join indexer) ends as the stop button ends it; returns
  // once their threads have ended.
  void StopRuns();
  void PlayOpenClick();
  void ConvertSubPicture(TDVD2mkvNode *node);

  bool HotKeys(QObject *sender, int &key, Qt::KeyboardModifiers shift);
  void CompsEnter(QObject *component);
  bool BarButtonEnabled(const QString &button) const;

  // ---- State
  bool Updating = false;
  QString ShownLanguage;
  int BatchCount = 0;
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

signals:
  // A run of the worker has ended and the page shows its result.
  void runEnded();

private:
  void bindControls();
  void connectControls();
  void registerRoutines();
  void recaption();
  void applyLayout();
  void fillTree();
  void prepareOneClick();
  bool checkPrograms();
  void addTrackNodes(TDVD2mkvNode *parent);
  void focusNode(TDVD2mkvNode *node);
  TDVD2mkvNode *focusedNode() const;
  TDVD2mkvNode *itemNodeOfFocus() const;
  void refreshFocus();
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
  void setEnabled(QWidget *control, bool enabled, bool clear = true);
  void setButton(const char *name, bool enabled);
  std::unique_ptr<TTitleProfile> makeProfile(bool addMode) const;
  bool applyProfile(const TTitleProfile &profile);
  void fillVobIDBox(TDVD2mkvNode *trackNode, const QString &delay);
  TDataTrack *selectedStream() const;

  bool m_bound = false;
  std::shared_ptr<TDVD2mkv> m_model;
  TDvdTreeModel *m_tree = nullptr;
  TDvdJobLog *m_log = nullptr;
  QPointer<TDVD2mkvThread> m_worker;  // the run that locks the page
  QPointer<TDVD2mkvThread> m_export;  // a forced-subtitle export beside it
  QList<QPointer<TDVD2mkvThread>> m_detached;  // runs a reset let go that may still be ending
  bool m_resetDuringRun = false;      // the end call of that run leaves the tree alone
  bool m_profilesChosen = false;

  // Controls
  TLabeledEdit *m_source = nullptr;
  TLabeledEdit *m_target = nullptr;
  TSpeedButton *m_pathDVD = nullptr;
  TSpeedButton *m_pathIFO = nullptr;
  TSpeedButton *m_pathTarget = nullptr;
  QLabel *m_modeLabel = nullptr;
  QComboBox *m_mode = nullptr;
  QCheckBox *m_useMenu = nullptr;
  QCheckBox *m_fileNameAsSubFolder = nullptr;
  TPanel *m_startPanel = nullptr;
  TSpeedButton *m_start = nullptr;
  TSpeedButton *m_reset = nullptr;
  QTreeView *m_view = nullptr;
  TPanel *m_settings = nullptr;
  TLabeledEdit *m_fileName = nullptr;
  TLabeledEdit *m_fileTitle = nullptr;
  TLabeledEdit *m_editionName = nullptr;
  TSpeedButton *m_editionNameButton = nullptr;
  TPanel *m_trackPanel = nullptr;
  TLabeledEdit *m_trackName = nullptr;
  TSpeedButton *m_trackNameButton = nullptr;
  TLabeledEdit *m_delay = nullptr;
  QLabel *m_vobIDsLabel = nullptr;
  QComboBox *m_vobIDs = nullptr;
  QLabel *m_languageLabel = nullptr;
  QComboBox *m_language = nullptr;
  QCheckBox *m_default = nullptr;
  QCheckBox *m_forced = nullptr;
  QCheckBox *m_compression = nullptr;
  TPageControl *m_infoLog = nullptr;
  QPlainTextEdit *m_info = nullptr;
  QPlainTextEdit *m_logMemo = nullptr;
  QPlainTextEdit *m_logMTX = nullptr;
  QPlainTextEdit *m_logBDS2S = nullptr;
};

// The page object (nullptr before start-up made it or after the window closed).
TDVD2mkvEditor *DVD2mkvEditor();
// Start-up object 7: makes the page object.
void CreateDVD2mkvEditor();

}  // namespace quillon
