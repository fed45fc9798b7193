/*
 * Runs a Blu-ray job from the chosen source to the finished MKV. StartClick creates the model,
 * continueStart loads it and finishStart shows its playlists in the tree; makeWorker then supplies
 * the threads for analysis, muxing and track work. A locking run sits in m_worker until
 * isLockingRun releases it, while extractions, conversions and exports run beside it. Tree nodes
 * hold plain pointers into the model, so both must change together and nodes must go before what
 * they point to. While code fills the controls, Updating keeps the change handlers from writing
 * back.
 */
#include "disc/bd/BdPage.h"

#include "disc/DiscPageSettingsSections.h"
#include "disc/bd/BdHandOver.h"
#include "disc/common/DiscPageCommon.h"
#include "disc/cutjoin/CutJoinPanel.h"
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/language/LanguageCodes.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/time/DiscClocks.h"
#include "model/time/TimeTexts.h"
#include "services/disc/bd/BdLog.h"
#include "services/disc/bd/BdWorker.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/profiles/DiscTitleProfiles.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/Eac3to.h"
#include "services/disc/tools/TsMuxeR.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/WorkFileQuestions.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/language/LanguageTagService.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeView>

namespace quillon {

namespace {

TDiscPageSettings bdPageSettings() {
  TBD2mkvSettings &s = BD2mkvSettings();
  // The addresses of the live settings are handed out, not copies, so a write through them changes
  // what the rest of this page reads.
  return {&s.PathBD_Folder, &s.PathTarget, &s.BDEditMode, &s.FileNameAsSubFolder, &s.EmptySubFile};
}

const TDiscPageKind kBdPage{"TBD2mkvEditor", aeBD2mkv, "Bluray To mkv", "VST - BD2mkv", bdPageSettings};

int bdMode() {
  return BD2mkvSettings().BDEditMode;
}

bool trackEditing() {
  return BD2mkvSettings().TrackEditing;
}

// Key presses of the page's controls go to the page's hotkeys first.
class KeyFilter : public QObject {
public:
  // The callback takes the key by reference and may set it to 0. Both a true result and a zeroed
  // key end the event here, so the watched control does not see that key press.
  KeyFilter(QObject *parent, std::function<bool(QObject *, int &, Qt::KeyboardModifiers)> keys)
      : QObject(parent), m_keys(std::move(keys)) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress)
      return false;
    auto *press = static_cast<QKeyEvent *>(event);
    int key = press->key();
    const bool handled = m_keys(watched, key, press->modifiers());
    return handled || key == 0;
  }

private:
  std::function<bool(QObject *, int &, Qt::KeyboardModifiers)> m_keys;
};

// A track that eac3to has numbered shows the number in brackets: the description "DTS" with eac3to
// track 3 becomes "DTS [3]". Without a number the description stands alone.
QString trackCaption(const TTrack_Data &track) {
  QString caption = track.Description;
  if (!track.Eac3toTrack.isEmpty())
    caption += QStringLiteral(" [") + track.Eac3toTrack + u']';
  return caption;
}

// Covers both a subtitle on the disc and one held in a file of its own; the default, forced and
// compression flags are offered for these two kinds.
bool isSubtitle(int kind) {
  return kind == bdSubtitle || kind == bdSubtitleFile;
}

// The status-bar help of the page's own controls, and of the shared ones it explains its way.
constexpr THelpRow<TBdSheet, TBD2mkvEditor> kBdSheetHelp[] = {
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathBD>, Dlg::SelectBluRayFolderMpls},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Pathmpls>, Dlg::OpenMplsFile},
    {ControlOf<&TBdSheet::ChB_D2m_BD_TrackEditing>, Hlp::TracksExtractedConvertedRequires},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TrackEdit_DemuxTracks>, Hlp::LeftClickExtractTrackRight},
    {ControlOf<&TBdSheet::VST_D2m_BD_Cover>, Hlp::OpenCoverFilesDoubleClick},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TrackEdit_eac3toOptionsFavs>, Cmp::OpenTextFavorites},
};
constexpr THelpRow<TDiscSheetControls, TBD2mkvEditor> kBdSharedHelp[] = {
    {TargetFolderEdit, Hlp::DestinationFolderSubfolder},
    {ControlOf<&TDiscSheetControls::Start>, Dlg::BD2mkvStart},
    {ControlOf<&TDiscSheetControls::Reset>, Dlg::ExitBD2mkv},
};

}  // namespace

// ---- Life ---------------------------------------------------------------------------------------

TBD2mkvEditor::TBD2mkvEditor(TFrm_uvo *window, const TWindowOptions &options,
                             TSharedTitleProfiles &titleProfiles)
    : TDiscPageBase(kBdPage, window, options, titleProfiles) {
  SetUpAfterSettingsKeys(this, &TBD2mkvEditor::SetupPage, QStringLiteral("BD2mkv"),
                         QStringLiteral("Blu-ray page"));
  m_log = new TBdJobLog(this);
  // The flag exists from the start because the destructor and ResetClick call Request on it
  // without a null test, even if no run was ever begun.
  m_stop = std::make_shared<TJobStop>();
}

TBD2mkvEditor::~TBD2mkvEditor() {
  // Every worker still going is asked to stop and joined before the page goes; each holds the
  // model itself.
  m_stop->Request();
  for (const QPointer<TBD2mkvThread> &worker : m_workers) {
    if (worker) {
      // The worker is cut off from the page and the log before it is deleted, so that its end
      // cannot call into a page that is being taken apart.
      DetachDiscRun(worker.data(), this, m_log);
      delete worker.data();
    }
  }
  // The nodes hold plain pointers to playlists and tracks, so they are removed while the page
  // still holds the model.
  if (m_tree)
    m_tree->Clear();
}

int TBD2mkvEditor::RunningWorkers() const {
  return runningWorkersBesides(nullptr);
}

// A worker that has just reported its end can still count as running, because its thread has not
// returned yet. The end handlers therefore pass it as the one to leave out; null counts every
// running worker.
int TBD2mkvEditor::runningWorkersBesides(const QObject *ending) const {
  int count = 0;
  for (const QPointer<TBD2mkvThread> &worker : m_workers)
    count += worker && worker != ending && worker->isRunning();
  return count;
}

void TBD2mkvEditor::setupOwnControls() {
  m_ui->SpB_D2m_BD_PathBD->setIcon(WindowImage(kImL32, 61));
  m_ui->SpB_D2m_BD_Pathmpls->setIcon(WindowImage(kImL32, 62));
  m_ui->SpB_D2m_BD_TrackEdit_eac3toOptionsFavs->setIcon(WindowImage(kImL24, 28));
  m_ui->SpB_D2m_BD_TrackEdit_DemuxSubs->setIcon(WindowImage(kImL24, 32));
  m_ui->SpB_D2m_BD_TrackEdit_DemuxTracks->setIcon(WindowImage(kImL24, 33));
  m_ui->SpB_D2m_BD_TrackEdit_AudioConvert->setIcon(WindowImage(kImL24, 34));
  m_shared->Tree->header()->resizeSection(0, 59 + 60);
  m_shared->Tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  m_ui->VST_D2m_BD_Cover->header()->resizeSection(0, 40);
  m_ui->VST_D2m_BD_Cover->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->clear();
  m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->addItems({QStringLiteral("ac3"), QStringLiteral("dts"),
                                                    QStringLiteral("flac"), QStringLiteral("m4a"),
                                                    QStringLiteral("mp4"), QStringLiteral("wav")});
  m_ui->ChB_D2m_BD_TrackEditing->setChecked(BD2mkvSettings().TrackEditing);
}

TDiscSheetControls TBD2mkvEditor::takeControls() {
  // Taking the controls also sets m_ui, which the rest of the page uses without a null test, so
  // this has to run before any other method that touches the page's own controls.
  m_ui = &m_window->PageControls<TBdSheet>();
  const TBdSheet &ui = *m_ui;
  // Designated initialisers must keep the order in which the struct declares its members, and a
  // member left out here gets its default value.
  return TDiscSheetControls{
      .Sheet = ui.TaS_D2m_BD.get(),
      .Splitter = ui.Spl_BD2mkv,
      .MKV = ui.SpB_D2m_BD_MKV,
      .RunBatch = ui.SpB_D2m_BD_RunBatch,
      .UserExit = ui.SpB_D2m_BD_UserExit,
      .PlayOpen = ui.SpB_D2m_BD_PlayOpen,
      .Cutting = ui.SpB_D2m_BD_Cutting,
      .AddSub = ui.SpB_D2m_BD_AddSub,
      .TitleProfiles = ui.SpB_D2m_BD_TitleProfiles,
      .MultiEdition = ui.SpB_D2m_BD_Multi,
      .MultiEditionPanel = ui.Pan_SpB_D2m_BD_Multi,
      .RunBatchPanel = ui.Pan_SpB_D2m_BD_RunBatch,
      .AddSubPanel = ui.Pan_SpB_D2m_BD_AddSub,
      .CuttingPanel = ui.Pan_SpB_D2m_BD_Cutting,
      .TitleProfilesPanel = ui.Pan_SpB_D2m_BD_TitleProfiles,
      .StartPanel = ui.Pan_D2m_BD_Start,
      .Source = ui.LaE_D2m_BD_PathSource,
      .Target = ui.LaE_D2m_BD_PathTarget,
      .PathTarget = ui.SpB_D2m_BD_PathTarget,
      .ModeLabel = ui.Lbl_D2m_BD_Mode,
      .Mode = ui.CBE_D2m_BD_Mode,
      .FileNameAsSubFolder = ui.ChB_D2m_BD_FileNameAsSubFolder,
      .Start = ui.SpB_D2m_BD_Start,
      .Reset = ui.SpB_D2m_BD_Reset,
      .Tree = ui.VST_D2m_BD,
      .Settings = ui.Pan_D2m_BD_Settings,
      .FileName = ui.LaE_D2m_BD_MKV_FileName,
      .FileTitle = ui.LaE_D2m_BD_MKV_FileTitle,
      .EditionName = ui.LaE_D2m_BD_MKV_EditionName,
      .EditionNameButton = ui.SpB_D2m_BD_MKV_EditionName,
      .TrackPanel = ui.Pan_D2m_BD_Track,
      .TrackName = ui.LaE_D2m_BD_Track_Name,
      .TrackNameButton = ui.SpB_D2m_BD_Track_Name,
      .Delay = ui.LaE_D2m_BD_Track_Delay,
      .LanguageLabel = ui.Lbl_D2m_BD_Settings_Track_Lng,
      .Language = ui.CBE_D2m_BD_Track_LngIETF,
      .Default = ui.ChB_D2m_BD_Track_Default,
      .Forced = ui.ChB_D2m_BD_Track_Forced,
      .Compression = ui.ChB_D2m_BD_Track_Compression,
      .InfoLog = ui.PgC_D2m_BD_InfoLog,
      .LogSheet = ui.TaS_D2m_BD_Log.get(),
      .Info = ui.Mem_D2m_BD_Info,
      .Log = ui.Mem_D2m_BD_Log,
      .LogMTX = ui.Mem_D2m_BD_LogMTX,
      .LogBDS2S = ui.Mem_D2m_BD_LogBDS2S,
  };
}

void TBD2mkvEditor::connectOwnControls() {
  m_tree = new TBdTreeModel(this);
  // The node can be null when the click met none. In batch mode the third column has two uses: on
  // a playlist it sets the batch mark, on a track that is being converted into it cancels that
  // conversion.
  bindTree<TBD2mkvNode>(m_tree, this, [this](TBD2mkvNode *node, TDiscTreeClick click) {
    if (!node)
      return;
    if (click == TDiscTreeClick::ToggleUse)
      ToggleUse(node);
    else if (click == TDiscTreeClick::Column3 && bdMode() == bdModeBatch) {
      if (node->IsPlaylist())
        ToggleBatchMark(node);
      else if (node->ConvertWorker)
        CancelConversion(node);
    }
  });
  m_covers = new TBdCoverModel(this);
  m_covers->Image = [](int index) { return WindowImage(kImL16, index); };
  m_ui->VST_D2m_BD_Cover->setModel(m_covers);
  m_ui->VST_D2m_BD_Cover->viewport()->installEventFilter(
      new TDiscMouseFilter(m_ui->VST_D2m_BD_Cover, [this](QMouseEvent *mouse) {
        const QPoint at = mouse->position().toPoint();
        const QModelIndex index = m_ui->VST_D2m_BD_Cover->indexAt(at);
        if (!index.isValid())
          return;
        // The x position is measured from the left edge of the row's first column. A left click
        // toggles the cover only from 3 to 21, where 12 toggles and 30 does not; other buttons
        // toggle it anywhere on the row.
        const int x = at.x() - m_ui->VST_D2m_BD_Cover->visualRect(index.siblingAtColumn(0)).left();
        if (mouse->button() != Qt::LeftButton || (x >= 3 && x <= 21))
          m_covers->Toggle(index.row());
      }));
  auto openCover = [this](const QModelIndex &index) {
    // The row number is the cover's index in the model. The model is gone after a reset, so both
    // it and the cover are tested before the path is used.
    const TCover *cover = m_model ? m_model->GetCover(index.row()) : nullptr;
    if (cover && !OpenDocumentChecked(cover->Path))
      ShowOpenFailure(m_window, cover->Path);
  };
  connect(m_ui->VST_D2m_BD_Cover, &QTreeView::doubleClicked, this, openCover);
  m_ui->VST_D2m_BD_Cover->installEventFilter(
      new KeyFilter(this, [this, openCover](QObject *, int &key, Qt::KeyboardModifiers) {
        const QModelIndex index = m_ui->VST_D2m_BD_Cover->currentIndex();
        if (!index.isValid())
          return false;
        // Space toggles the current cover and Return or Enter opens it. Other keys return false
        // with the key left as it was, so the tree view still gets them, among them the arrow
        // keys.
        if (key == Qt::Key_Space)
          m_covers->Toggle(index.row());
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
          openCover(index);
        else
          return false;
        key = 0;
        return true;
      }));

  connect(m_ui->SpB_D2m_BD_PathBD, &QToolButton::clicked, this, [this] { PathBDClick(); });
  connect(m_ui->SpB_D2m_BD_Pathmpls, &QToolButton::clicked, this, [this] { PathMplsClick(); });
  connect(m_ui->ChB_D2m_BD_TrackEditing, &QCheckBox::toggled, this, [this] { TrackEditingChange(); });
  for (QCheckBox *box : {m_ui->ChB_D2m_BD_mplsOptions_RemoveDuplicate,
                         m_ui->ChB_D2m_BD_mplsOptions_IgnoreFirst, m_ui->ChB_D2m_BD_mplsOptions_IgnoreLast})
    connect(box, &QCheckBox::toggled, this, [this, box] { IgnoreM2tsFilesChange(box); });
  connect(m_ui->SpB_D2m_BD_TrackEdit_DemuxSubs, &QToolButton::clicked, this, [this] { DemuxSubsClick(); });
  // The mouse button decides the job: button 0 extracts the focused track alone, any other button
  // extracts the selected tracks. That is why mouseUp is connected here instead of clicked.
  connect(m_ui->SpB_D2m_BD_TrackEdit_DemuxTracks, &TSpeedButton::mouseUp, this,
          [this](QObject *, int button, Qt::KeyboardModifiers) { DemuxTracksMouseUp(button == 0); });
  connect(m_ui->SpB_D2m_BD_TrackEdit_AudioConvert, &QToolButton::clicked, this,
          [this] { AudioConvertClick(); });
  connect(m_ui->CoB_D2m_BD_TrackEdit_AudioFormat, &QComboBox::currentIndexChanged, this,
          [this] { AudioFormatChange(); });
  connect(m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions->edit(), &QLineEdit::textChanged, this,
          [this] { Eac3toOptionsChange(); });
  connect(m_ui->SpB_D2m_BD_TrackEdit_eac3toOptionsFavs, &QToolButton::clicked, this,
          [this] { TextFavoritesOpenClick(m_ui->SpB_D2m_BD_TrackEdit_eac3toOptionsFavs); });

  // Each change of the job log brings the log sheet to the front and writes the whole text again,
  // since lines can be rewritten in the middle and not just added at the end.
  connect(m_log, &TBdJobLog::JobLogChanged, this, [this] {
    m_shared->InfoLog->setCurrentWidget(m_shared->LogSheet);
    m_shared->Log->setPlainText(m_log->Lines().join(u'\n'));
    ShowLogEnd(m_shared->Log);
  });
  connectSharedLogs(m_log);
  // The signal's block is ignored and the full stored text is shown, so the box matches the log
  // whatever it held before.
  connect(m_log, &TBdJobLog::EditToolLogAdded, this,
          [this](const QString &) { m_ui->Mem_D2m_BD_LogEditTool->setPlainText(m_log->EditToolText()); });

  // One filter object serves the six controls below. Its sender tells HotKeys in which of them the
  // key was pressed, so that one key can mean different things in a text field and in the tree.
  auto *keys = new KeyFilter(this, [this](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
    return HotKeys(sender, key, shift);
  });
  for (QWidget *widget : std::initializer_list<QWidget *>{
           m_shared->Source->edit(), m_shared->Target->edit(), m_shared->Tree, m_shared->TrackName->edit(),
           m_shared->EditionName->edit(), m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions->edit()})
    widget->installEventFilter(keys);

  DeclareStatusHelp(*m_ui, *this, kBdSheetHelp);
  DeclareStatusHelp(*m_shared, *this, kBdSharedHelp);
}

void TBD2mkvEditor::createMKV() {
  CreateMKV();
}

void TBD2mkvEditor::runMultiEdition() {
  MultiEditionPrepareClick();
}

void TBD2mkvEditor::recaption() {
  recaptionShared();
  m_shared->ModeLabel->setText(GetCmpText(Cmp::BluRayEditingMode));
  m_ui->ChB_D2m_BD_TrackEditing->setText(GetCmpText(Cmp::EditTracks));
  m_tree->setHeaderData(0, Qt::Horizontal, GetCmpText(Cmp::MplsTracks), Qt::DisplayRole);
  m_ui->SpB_D2m_BD_TrackEdit_DemuxTracks->setText(GetCmpText(Cmp::ExtractTracks));
  m_ui->ChB_D2m_BD_TrackEdit_DemuxCheckedSubs->setText(GetCmpText(Cmp::OnlyCheckedSubtitles));
  m_ui->SpB_D2m_BD_TrackEdit_DemuxSubs->setText(GetCmpText(Cmp::ExtractAllSubtitles));
  m_ui->Lbl_D2m_BD_TrackEdit_AudioFormat->setText(GetCmpText(Cmp::AudioFormat));
  m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions->setLabelCaption(GetCmpText(Cmp::Eac3toOptions));
  m_ui->ChB_D2m_BD_mplsOptions_RemoveDuplicate->setText(GetCmpText(Cmp::RemoveDuplicateM2tsFiles));
  m_ui->ChB_D2m_BD_mplsOptions_IgnoreFirst->setText(GetCmpText(Cmp::IgnoreFirstM2tsFile));
  m_ui->ChB_D2m_BD_mplsOptions_IgnoreLast->setText(GetCmpText(Cmp::IgnoreLastM2tsFile));
  // The tab is addressed by its position, so moving the sheets of this tab control means changing
  // this index too.
  m_shared->InfoLog->setTabText(3, GetCmpText(Cmp::TrackEditingLog));
}

// ---- Source, target, mode -----------------------------------------------------------------------

void TBD2mkvEditor::PathBDClick() {
  NoteRoutine("TBD2mkvEditor.PathBDClick");
  BrowseFolderInto(m_shared->Source, TFolderPurpose::BlurayFolder, BD2mkvSettings().PathBD_Folder);
}

void TBD2mkvEditor::PathMplsClick() {
  NoteRoutine("TBD2mkvEditor.PathMplsClick");
  BrowseFileInto(m_shared->Source, TOpenPurpose::MplsFile, BD2mkvSettings().PathBD_Folder);
}

void TBD2mkvEditor::applyLayout() {
  const int mode = bdMode();
  applySharedLayout(mode);
  // Track editing can be switched only before a job is loaded, because finishStart chooses the
  // panels by it. One-click mode offers no track editing at all.
  m_ui->ChB_D2m_BD_TrackEditing->setEnabled(mode != bdMode1Click && !m_model);
  m_ui->Pan_SpB_D2m_BD_Multi->setVisible(mode == bdModeMulti);
}

void TBD2mkvEditor::TrackEditingChange() {
  NoteRoutine("TBD2mkvEditor.TrackEditingChange");
  if (!Updating)
    BD2mkvSettings().TrackEditing = m_ui->ChB_D2m_BD_TrackEditing->isChecked();
}

void TBD2mkvEditor::AddLog(const QString &text, bool clearFirst) {
  addLogLine(m_log, text, clearFirst);
}

// Adds a progress line at 0% and returns its index, which the worker uses to rewrite that same
// line. With seven lines in the log before the call, the result is 7. Nothing may be added between
// the two statements, and the index is good only until the log is cleared.
int TBD2mkvEditor::addJobLine(const QString &caption) {
  AddLog(caption + QStringLiteral(": 0%"));
  return int(m_log->Lines().size()) - 1;
}

bool TBD2mkvEditor::checkPrograms() {
  const TBD2mkvSettings &s = BD2mkvSettings();
  // One name is kept, and a later finding replaces an earlier one, so the user is told of one
  // missing program at a time. Which tools are needed depends on the settings: eac3to for listing
  // or for editing with tool 0, tsMuxeR for editing with tool 1, and the BDSup2Sub check for
  // editing with either.
  QString missing;
  if (!MKVmergeExists())
    missing = QStringLiteral("mkvmerge");
  if ((s.Use_eac3to_mpls_only || (s.TrackEditing && s.TrackEditTool == 0)) && !Teac3to::Program().exists)
    missing = QStringLiteral("eac3to");
  if (s.TrackEditing) {
    if (s.TrackEditTool == 1 && !TtsMuxeR::Program().exists)
      missing = QStringLiteral("tsMuxeR");
    if (const QString tool = MissingBDSup2Sub(); !tool.isEmpty())
      missing = tool;
  }
  return ReportMissingProgram(missing);
}

void TBD2mkvEditor::newStopFlag() {
  // Workers already made share the old flag and keep it, so a stop requested on it goes on holding
  // for them, while workers made from now on start with a flag nobody has raised.
  m_stop = std::make_shared<TJobStop>();
}

void TBD2mkvEditor::StartClick() {
  NoteRoutine("TBD2mkvEditor.StartClick");
  // A loaded model means that a job is open, and starting again takes a ResetClick first.
  if (!m_bound || m_model || m_worker)
    return;
  ShowStatus(m_window, clBtnFace, QString(), false);
  const TBD2mkvSettings &s = BD2mkvSettings();
  if (s.PathBD_Folder.trimmed().isEmpty()) {
    ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::NoBluRayMplsFile), true);
    return;
  }
  // The checks stop at the first that fails, so a start that is refused leaves no model behind and
  // does not run the checks after it.
  if (!CheckTargetFolder(s.PathTarget) || !checkPrograms() || !CheckFreeSpace(s.PathTarget, s.MinFreeSpace))
    return;
  m_log->SetActive(true);
  AddLog(GetDlgText(Dlg::BD2mkvStart), true);
  // ResetClick leaves its flag raised. Without a new one, the workers of this job would see a stop
  // request before they had done anything.
  newStopFlag();
  m_model = MakeBdJobModel();
  m_model->Source = s.PathBD_Folder;
  m_shared->Reset->setEnabled(true);
  // With this option a folder is first listed by eac3to in a worker, and the start goes on in
  // onListingDone. A source that ends in .mpls, in upper or lower case, names its playlist already
  // and is loaded at once.
  if (s.Use_eac3to_mpls_only && !s.PathBD_Folder.endsWith(QLatin1String(".mpls"), Qt::CaseInsensitive)) {
    m_shared->Start->setEnabled(false);
    m_shared->StartPanel->setEnabled(false);
    AddLog(GetDlgText(Dlg::Eac3toScansBluRay));
    startLocked(makeWorker(TBD2mkvThread::JobListPlaylists));
    return;
  }
  continueStart(false);
}

void TBD2mkvEditor::onJobEnded() {
  // The worker is found through sender(), so this works as a slot only. The handlers called below
  // still see the same sender, and isLockingRun depends on that.
  const auto *worker = qobject_cast<const TBD2mkvThread *>(sender());
  if (!worker)
    return;
  switch (worker->End()) {
    case TBdJobEnd::Listing:
      onListingDone(worker->ErrorText, worker->ExitCode);
      break;
    case TBdJobEnd::Identify:
      onIdentifyDone();
      break;
    case TBdJobEnd::Analyse:
      onAnalyseDone(worker->Playlist, worker->Success);
      break;
    case TBdJobEnd::CreateMKV:
      onCreateMKVDone(worker->Success, worker->Outcome() == TJobOutcome::Stopped);
      break;
    case TBdJobEnd::RunBatch:
      onRunBatchDone(worker->BatchMuxed);
      break;
    case TBdJobEnd::PrepareMulti:
      onMultiEditionPrepareDone(worker->Success);
      break;
    case TBdJobEnd::ConvertAudio:
      onAudioConvertDone(worker->ConvertSource, worker->Success, worker->ToolLog());
      break;
    case TBdJobEnd::TrackJob:
    case TBdJobEnd::None:
      break;  // these end without a call of their own
  }
}

void TBD2mkvEditor::onListingDone(const QString &errorText, int exitCode) {
  // Testing the sender also releases the lock, so it has to come before anything that may start
  // the next worker or reset the page.
  if (!isLockingRun(sender()))
    return;
  if (!errorText.isEmpty()) {
    // An exit code of 1 or more is shown as an error of eac3to itself; with a lower code the text
    // is shown plainly, without naming the tool.
    if (exitCode >= 1)
      ShowToolError(m_window, QStringLiteral("eac3to"), errorText);
    else
      ShowErrorText(m_window, errorText);
    ResetClick();
    return;
  }
  continueStart(true);
}

void TBD2mkvEditor::continueStart(bool afterListing) {
  AddLog(GetDlgText(Dlg::BluRayMplsParsingStart));
  // The playlists are read here on the page's own thread, so the window waits until Load returns.
  m_model->Load();
  AddLog(GetDlgText(Dlg::BluRayMplsParsingEnd));
  // A damaged playlist costs only itself: the readable ones are loaded and the damaged ones
  // named in the log. When nothing could be read, the reasons are what the user needs.
  const QString unreadable = m_model->UnreadablePlaylists;
  if (!m_model->ErrorText.isEmpty() || (m_model->Playlists.IsEmpty() && !unreadable.isEmpty())) {
    // The message is read from the model before ResetClick, because the reset lets the model go.
    ShowErrorText(m_window, m_model->ErrorText.isEmpty() ? unreadable : m_model->ErrorText);
    ResetClick();
    return;
  }
  if (!unreadable.isEmpty())
    AddLog(GetDlgText(Dlg::ErrorsOccurredWhileParsing) +
           QString(unreadable).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  if (m_model->Playlists.IsEmpty()) {
    ResetClick();
    ShowStatus(m_window, m_options.ColorWarning, GetDlgText(Dlg::NoMatchingMplsFilesFound), true);
    return;
  }
  // The loop runs from the end so that a deletion does not shift playlists still to be tested. If
  // five playlists are found and four of them have one clip, a single one is left and the start is
  // given up, since an edition needs a second one beside it.
  if (bdMode() == bdModeMulti) {
    // Only playlists of several clips can be editions of one another.
    for (int i = m_model->Playlists.Count() - 1; i >= 0; --i)
      if (m_model->Playlists[i]->M2tsFiles.size() < 2)
        m_model->Playlists.Delete(i);
    if (m_model->Playlists.Count() < 2) {
      ResetClick();
      ShowStatus(m_window, m_options.ColorWarning, GetDlgText(Dlg::NoTooFewMultiSegment), true);
      return;
    }
  }
  // Identifying everything now costs time at the start; otherwise FocusChanged identifies a
  // playlist when it is first focused. The start goes on in onIdentifyDone.
  if (BD2mkvSettings().mplsIdentify_directly) {
    AddLog(GetDlgText(Dlg::MkvmergeMplsIdentification) + QStringLiteral(": "));
    m_shared->Start->setEnabled(false);
    m_shared->StartPanel->setEnabled(false);
    startLocked(makeWorker(TBD2mkvThread::JobIdentifyAll));
    return;
  }
  // After a listing StartClick has already switched Start off and Reset on, so finishStart is told
  // that it need not do this again.
  finishStart(!afterListing);
}

void TBD2mkvEditor::onIdentifyDone() {
  if (!isLockingRun(sender()))
    return;
  finishStart(true);
}

void TBD2mkvEditor::finishStart(bool userOrIdentify) {
  // The model is tested again because this is the last stage of a start that may have passed
  // through one or two workers.
  if (!m_model)
    return;
  const TBD2mkvSettings &s = BD2mkvSettings();
  const int mode = bdMode();
  const bool editing = s.TrackEditing && mode != bdMode1Click;
  m_shared->StartPanel->setEnabled(false);
  // The start panel and the track editing panel take turns: exactly one of the two is made
  // visible, depending on whether tracks can be edited in this mode.
  m_shared->StartPanel->setVisible(!editing);
  m_ui->Pan_D2m_BD_mplsOptions->setVisible(true);
  m_ui->Pan_D2m_BD_TrackEdit->setVisible(editing);
  setEnabled(m_shared->Tree, true, false);
  if (userOrIdentify) {
    m_shared->Start->setEnabled(false);
    m_shared->Reset->setEnabled(true);
    m_shared->Settings->setEnabled(true);
  }
  m_shared->Settings->setEnabled(true);
  if (s.Use_eac3to_mpls_only && !m_model->Eac3toListing.isEmpty())
    m_log->AddEditToolLog(QStringLiteral("-------------------- Bluray --------------------\n") +
                          m_model->Eac3toListing + QString(50, u'-'));
  m_model->TargetFolder = s.PathTarget;
  // The audio format and the options field are of use to eac3to only, so they are hidden when
  // another track tool is set.
  const bool eac3toControls = s.TrackEditTool == 0;
  for (QWidget *widget : std::initializer_list<QWidget *>{
           m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions, m_ui->SpB_D2m_BD_TrackEdit_eac3toOptionsFavs,
           m_ui->Lbl_D2m_BD_TrackEdit_AudioFormat, m_ui->CoB_D2m_BD_TrackEdit_AudioFormat})
    widget->setVisible(eac3toControls);
  EnableTrackEditButtons(false, false);
  m_covers->SetModel(m_model);
  m_ui->Pan_D2m_BD_Cover->setVisible(!m_model->Covers.IsEmpty());
  m_ui->VST_D2m_BD_Cover->setEnabled(!m_model->Covers.IsEmpty());
  // The tree is filled once the panels and the cover list are ready, because focusing its first
  // node brings the page's controls into line with that playlist.
  fillTree();
  if (mode == bdMode1Click)
    prepareOneClick();
}

void TBD2mkvEditor::fillTree() {
  m_tree->Clear();
  for (Tmpls_Data *playlist : m_model->Playlists) {
    auto node = std::make_unique<TBD2mkvNode>();
    node->Caption = QFileInfo(playlist->FileName).fileName();
    node->CheckImage = playlist->Selected ? btiUsed : btiUnused;
    // The node refers to the playlist inside the model and does not own it. Nodes are added in the
    // order of the model's list, so before any preparation a node's index is also its playlist's
    // index.
    node->Playlist = playlist;
    node->Duration = BdPlaylistDuration(*playlist);
    m_tree->AddNode(nullptr, std::move(node));
  }
  if (m_tree->Root()->ChildCount() > 0)
    focusNode(m_tree->Root()->Child(0));
  m_shared->Tree->setFocus();
}

void TBD2mkvEditor::prepareOneClick() {
  // One-click mode needs no choice from the user: each playlist starts as selected and is named
  // after its own file, such as 00800.mpls, with a suffix for any angle other than 0 so that
  // angles of one file get different names.
  for (auto &node : m_tree->Root()->Children) {
    Tmpls_Data *playlist = node->Playlist;
    playlist->Selected = true;
    node->CheckImage = btiUsed;
    QString name = QFileInfo(playlist->FileName).fileName();
    if (playlist->Angle != 0)
      name += AngleSuffix(playlist->Angle);
    playlist->MKVFileName = name;
  }
  m_tree->Repaint();
  setBarButton(m_shared->MKV, true);
  // The name field was filled before the names were set, so the focused playlist is shown again.
  refreshFocus();
}

void TBD2mkvEditor::ResetClick() {
  NoteRoutine("TBD2mkvEditor.ResetClick");
  if (!m_bound)
    return;
  // Every running worker of this disc stops; each holds the model itself, and their end calls
  // no longer reach the page or its log.
  m_stop->Request();
  for (const QPointer<TBD2mkvThread> &worker : m_workers) DetachDiscRun(worker.data(), this, m_log);
  // Forgetting the worker here makes isLockingRun answer false for it, should one of its end calls
  // still come through.
  m_worker = nullptr;
  m_log->SetActive(false);
  EnableTrackEditButtons(false, false);
  // The selection points at nodes that Clear is about to delete, so it is emptied first.
  SelPlaylist = SelTrack = nullptr;
  // Raised for the whole clean-up, because unticking boxes and emptying fields would otherwise be
  // taken for edits by the user.
  Updating = true;
  m_tree->Clear();
  m_covers->SetModel(nullptr);
  resetSharedControls();
  m_ui->VST_D2m_BD_Cover->setEnabled(false);
  m_ui->Pan_D2m_BD_Cover->setVisible(false);
  setBarButton(m_ui->SpB_D2m_BD_Multi, false);
  setEnabled(m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions, false, true);
  // The log's Clear emits no signal, so this box has to be emptied by hand.
  m_ui->Mem_D2m_BD_LogEditTool->clear();
  m_log->Clear();
  m_shared->InfoLog->setCurrentIndex(1);
  m_shared->Start->setEnabled(true);
  m_shared->StartPanel->setVisible(true);
  m_ui->ChB_D2m_BD_TrackEditing->setEnabled(bdMode() != bdMode1Click);
  for (QCheckBox *box : {m_ui->ChB_D2m_BD_mplsOptions_RemoveDuplicate,
                         m_ui->ChB_D2m_BD_mplsOptions_IgnoreFirst, m_ui->ChB_D2m_BD_mplsOptions_IgnoreLast}) {
    box->setChecked(false);
    box->setEnabled(false);
  }
  m_ui->Pan_D2m_BD_mplsOptions->setVisible(false);
  m_ui->Pan_D2m_BD_TrackEdit->setVisible(false);
  Updating = false;
  // The model goes last, after the tree and the cover list have stopped pointing into it. Detached
  // workers share it and keep it alive until they end.
  m_model.reset();
  // Only entries whose worker is already deleted are dropped. Those still running stay in the
  // list, so that StopRuns and the destructor can wait for them.
  m_workers.removeAll(nullptr);
}

void TBD2mkvEditor::ShowPlaylistInfo(const Tmpls_Data *playlist) {
  if (!playlist)
    return;
  // Once the editions are prepared, the clip text is headed as the segment map of the editions and
  // no longer as that of a single playlist.
  const bool prepared = bdMode() == bdModeMulti && m_model && m_model->EditionsPrepared;
  QString text = (prepared ? GetCmpText(Cmp::MultiEditionSegmentMap) : GetCmpText(Cmp::SegmentMap)) +
                 QStringLiteral(": ") + playlist->M2tsText;
  text += QStringLiteral("\n\n") + GetCmpText(Cmp::VideoTracks) + u':' + playlist->VideoInfo;
  QString audio = playlist->AudioInfo;
  // The audio text carries the mark xxxxx where the word for channels belongs. It is replaced in a
  // copy, so the model's text stays free of any language and can be shown again after a change of
  // language.
  audio.replace(QStringLiteral("xxxxx"), GetCmpText(Cmp::Channels));
  text += QStringLiteral("\n\n") + GetCmpText(Cmp::AudioTracks) + u':' + audio;
  text += QStringLiteral("\n\n") + GetCmpText(Cmp::SubtitleTracks) + u':' + playlist->SubtitleInfo;
  m_shared->Info->setPlainText(text);
}

// ---- Tree ---------------------------------------------------------------------------------------

TBD2mkvNode *TBD2mkvEditor::focusedNode() const {
  return currentNode(m_tree);
}

void TBD2mkvEditor::focusNode(TBD2mkvNode *node) {
  focusIndex(m_tree->IndexOf(node));
}

void TBD2mkvEditor::refreshFocus() {
  // Runs the focus handling again for the node that is focused already, so that buttons and fields
  // follow a state that changed without a move of the focus, such as the end of a run.
  FocusChanged(focusedNode());
}

void TBD2mkvEditor::updateClipOptions(const Tmpls_Data *playlist) {
  const int mode = bdMode();
  // The clip choices are open until tracks have been built on them: in batch mode until the
  // playlist is in use, in Multi-Edition mode until the editions are prepared, and in one-click
  // mode throughout.
  bool changeable = true;
  if (mode == bdModeBatch)
    changeable = !playlist->Selected;
  else if (mode == bdModeMulti)
    changeable = !(m_model && m_model->EditionsPrepared);
  // The former value is put back at the end instead of false, because FocusChanged calls this with
  // Updating already raised and goes on filling controls afterwards.
  const bool wasUpdating = Updating;
  Updating = true;
  // A box can be changed only if the playlist has such clips at all, but its tick always shows the
  // playlist's stored choice, even when the box is disabled.
  m_ui->ChB_D2m_BD_mplsOptions_RemoveDuplicate->setEnabled(playlist->HasDupM2ts && changeable);
  m_ui->ChB_D2m_BD_mplsOptions_IgnoreFirst->setEnabled(playlist->FirstM2tsShort && changeable);
  m_ui->ChB_D2m_BD_mplsOptions_IgnoreLast->setEnabled(playlist->LastM2tsShort && changeable);
  m_ui->ChB_D2m_BD_mplsOptions_RemoveDuplicate->setChecked(playlist->RemoveDupM2ts);
  m_ui->ChB_D2m_BD_mplsOptions_IgnoreFirst->setChecked(playlist->IgnoreFirstM2ts);
  m_ui->ChB_D2m_BD_mplsOptions_IgnoreLast->setChecked(playlist->IgnoreLastM2ts);
  Updating = wasUpdating;
}

void TBD2mkvEditor::FocusChanged(TBD2mkvNode *node) {
  if (!m_bound)
    return;
  if (!node || !m_model) {
    // Without a node or a model there is nothing to edit, and the null selection makes the change
    // handlers return early.
    SelPlaylist = SelTrack = nullptr;
    setBarButton(m_shared->PlayOpen, false);
    return;
  }
  const int mode = bdMode();
  // Only a locking run counts as running here. Extractions and conversions leave the page usable,
  // so they do not switch the buttons off.
  const bool running = m_worker != nullptr;
  Updating = true;
  m_shared->Info->clear();
  m_shared->InfoLog->setCurrentIndex(0);
  setBarButton(m_shared->PlayOpen, true);
  // For a track the parent node is its playlist, so SelPlaylist is set for both kinds of node,
  // while SelTrack is set for tracks alone.
  TBD2mkvNode *playlistNode = node->IsPlaylist() ? node : node->Parent;
  Tmpls_Data *playlist = playlistNode->Playlist;
  SelPlaylist = playlistNode;
  updateClipOptions(playlist);
  const bool firstEdition = playlistNode->Index() == 0;
  if (node->IsPlaylist()) {
    // A null SelTrack keeps the track handlers from writing to the track that was focused before.
    // Below, a playlist not yet identified is identified on the spot, so the first focus can take
    // longer than later ones.
    SelTrack = nullptr;
    // A playlist mkvmerge cannot identify is logged with the playlist's name and mkvmerge's
    // words on lines of their own, as the DVD page logs an unreadable title set.
    if (!playlist->Identified && !playlist->Identify(*m_model))
      AddLog(GetDlgText(Dlg::ErrorsOccurredWhileParsing) + QStringLiteral("\n\n") +
             QDir::toNativeSeparators(playlist->FileName) + u'\n' + m_model->ErrorText);
    showFileEdits(!running, playlist->MKVFileName, playlist->MKVTitle);
    ShowPlaylistInfo(playlist);
    ShowTrackPanel(false);
    if (mode == bdModeBatch) {
      // In batch mode a playlist has tracks only after it was taken into use, so muxing, cutting,
      // profiles and added subtitles wait for that and for the end of a locking run.
      setBarButton(m_shared->MKV, playlist->Selected && !running);
      EnableTrackEditButtons(playlist->Selected, false);
      setBarButton(m_shared->AddSub, playlist->Selected && !running);
      setBarButton(m_shared->Cutting, playlist->Selected && !running);
      setBarButton(m_shared->TitleProfiles, playlist->Selected && !running);
    } else if (mode == bdModeMulti) {
      showEditionName(!running, playlist->EditionName);
      // The prepared tracks hang under the first edition alone, so extraction and profiles are
      // offered on that node and on no other.
      EnableTrackEditButtons(firstEdition && m_model->EditionsPrepared, false);
      setBarButton(m_shared->TitleProfiles, firstEdition && m_model->EditionsPrepared && !running);
    }
  } else {
    SelTrack = node;
    const TTrack_Data *track = node->Track;
    if (trackEditing()) {
      // The core of a multiplexed audio pair is not converted on its own. With tsMuxeR the stream
      // must also be one of the three types below; plain AC3, for instance, leaves the button off.
      bool convert = node->TrackKind == bdAudio && !track->MuxCore;
      if (BD2mkvSettings().TrackEditTool == 1)
        convert = convert && (track->TsMuxeRStreamType == QLatin1String("TRUE-HD") ||
                              track->TsMuxeRStreamType == QLatin1String("E-AC3 (DD+)") ||
                              track->TsMuxeRStreamType == QLatin1String("DTS-HD"));
      EnableTrackEditButtons(true, convert);
    }
    // In batch mode the track panel stays open during a locking run, so tracks can be edited while
    // another playlist is being muxed.
    ShowTrackPanel(!running || mode == bdModeBatch);
    showFileEdits(!running, playlist->MKVFileName, playlist->MKVTitle);
    setBarButton(m_shared->AddSub, !running);
    setBarButton(m_shared->TitleProfiles, !running && (mode != bdModeMulti || firstEdition));
    if (!track->StreamID.isEmpty())
      m_shared->Info->setPlainText(QStringLiteral("PID: ") + track->StreamID + u'\n' + track->CoreInfo);
    if (mode == bdModeBatch) {
      setBarButton(m_shared->MKV, !running);
      setBarButton(m_shared->Cutting, !running);
    } else if (mode == bdModeMulti) {
      showEditionName(!running, playlist->EditionName);
    }
  }
  // The cover list makes room when a track is focused and returns with a playlist; a disc without
  // covers keeps it hidden as finishStart left it.
  if (!m_model->Covers.IsEmpty())
    m_ui->Pan_D2m_BD_Cover->setVisible(node->IsPlaylist());
  // Set to false outright and not to a former value, so this method should not be called from
  // inside a section that still needs Updating raised.
  Updating = false;
}

void TBD2mkvEditor::TreeMouseMove(TBD2mkvNode *node) {
  // While the editions can still be reordered, the tree says how.
  if (bdMode() != bdModeMulti || !m_model || m_model->EditionsPrepared)
    return;
  if (node)
    ShowStatusHelp(m_window, GetHlpText(Hlp::EditionsMovedDragDropAfter), true);
  else
    ShowStatus(m_window, clBtnFace, QString(), false);
}

void TBD2mkvEditor::ToggleUse(TBD2mkvNode *node) {
  if (!node || !m_model)
    return;
  const int mode = bdMode();
  if (node->IsPlaylist()) {
    Tmpls_Data *playlist = node->Playlist;
    if (mode == bdMode1Click) {
      // Playlists keep their selection while a locking run is at work, because the worker reads
      // the same model.
      if (m_worker)
        return;
      playlist->Selected = !playlist->Selected;
      node->CheckImage = playlist->Selected ? btiUsed : btiUnused;
    } else if (mode == bdModeBatch) {
      // In batch mode the choice goes one way: the first click starts the analysis, and a playlist
      // in use is not switched off again by clicking.
      if (playlist->Selected || m_worker)
        return;
      UsePlaylist(node);
    } else {
      if (m_model->EditionsPrepared || m_worker)
        return;
      playlist->Selected = !playlist->Selected;
      node->CheckImage = playlist->Selected ? btiUsed : btiUnused;
      // The count follows each click by one step, and preparing needs two editions: going from 1
      // to 2 switches the button on, going back to 1 switches it off.
      m_model->SelectedCount += playlist->Selected ? 1 : -1;
      setBarButton(m_ui->SpB_D2m_BD_Multi, m_model->SelectedCount >= 2);
    }
  } else if (node->Track) {
    // The flag in the track decides what is muxed and the node's image shows it, so the two are
    // changed together.
    node->Track->Checked = !node->Track->Checked;
    node->CheckImage = node->Track->Checked ? btiUsed : btiUnused;
  }
  m_tree->Repaint();
}

void TBD2mkvEditor::ToggleBatchMark(TBD2mkvNode *node) {
  if (!node || !node->IsPlaylist() || bdMode() != bdModeBatch || m_worker)
    return;
  Tmpls_Data *playlist = node->Playlist;
  if (!playlist->Selected)
    return;
  playlist->BatchReady = !playlist->BatchReady;
  // The count moves with the mark so that it equals the number of marked playlists; onRunBatchDone
  // counts afresh, since the worker takes marks away itself.
  SetBatchCount(BatchCount + (playlist->BatchReady ? 1 : -1));
  m_tree->Repaint();
}

bool TBD2mkvEditor::CanDrag(TBD2mkvNode *node) const {
  if (!node || !m_model || m_worker)
    return false;
  const int mode = bdMode();
  // A track that a conversion is still writing to stays where it is. One-click mode reaches the
  // end of this method and allows no dragging.
  if (mode == bdModeBatch)
    return node->IsTrack() && !node->ConvertWorker;
  // Before the preparation the playlists are dragged, which sets the order of the editions;
  // afterwards that order is fixed and the tracks are dragged.
  if (mode == bdModeMulti)
    return m_model->EditionsPrepared ? node->IsTrack() : node->IsPlaylist();
  return false;
}

bool TBD2mkvEditor::CanDrop(TBD2mkvNode *dragged, TBD2mkvNode *target, int position) const {
  // A drop is taken only between nodes of the same parent, and only when it would really change
  // the order.
  return IsSiblingDrop(dragged, target) && CanDrag(dragged) && DropMovesNode(dragged, target, position);
}

bool TBD2mkvEditor::Drop(TBD2mkvNode *dragged, TBD2mkvNode *target, int position) {
  // Tested again although the tree may have asked already, because a worker can have started
  // between the dragging and the drop.
  if (!CanDrop(dragged, target, position))
    return false;
  const int from = dragged->Index();
  const int at = target->Index();
  // Above a node is before it, below is after it; on a node takes its place.
  const bool after = position > 0 || (position == 0 && at > from);
  const int to = DropIndex(from, at, after);
  TBD2mkvNode *parent = dragged->Parent;
  // The tree is moved first and the model follows, so a move the tree refuses leaves the model as
  // it was.
  if (!m_tree->MoveNode(parent, from, to))
    return false;
  if (dragged->IsPlaylist()) {
    m_model->Playlists.Move(from, to);
  } else if (Tmpls_Data *playlist = parent->Playlist) {
    // The tree's order of a playlist's tracks is the model's.
    const int modelFrom = playlist->Tracks.IndexOf(dragged->Track);
    // The place in the model is found through the neighbour in the tree, which has already moved.
    // With A B C D and A dropped at 2, the tree reads B C A D; the neighbour C has model index 2,
    // so modelTo is 3. Taking A out shifts the rest down, hence the move from 0 to 2. At place 0
    // the node now second serves as the neighbour.
    const int modelTo =
        playlist->Tracks.IndexOf(parent->Child(to == 0 ? 1 : to - 1)->Track) + (to == 0 ? 0 : 1);
    if (modelFrom >= 0 && modelTo >= 0)
      playlist->Tracks.Move(modelFrom, modelTo > modelFrom ? modelTo - 1 : modelTo);
  }
  m_tree->Repaint();
  return true;
}

// ---- Properties ---------------------------------------------------------------------------------

void TBD2mkvEditor::setFileText(QString Tmpls_Data::*text, const QString &value) {
  // In Multi-Edition the playlists make one file: each of them takes the text.
  if (bdMode() == bdModeMulti)
    for (Tmpls_Data *playlist : m_model->Playlists) playlist->*text = value;
  else
    SelPlaylist->Playlist->*text = value;
}

void TBD2mkvEditor::MKVFileNameChange() {
  NoteRoutine("TBD2mkvEditor.MKVFileNameChange");
  // A change made by code while Updating is raised is not an edit, and without a selected playlist
  // there is no place for the text.
  if (Updating || !SelPlaylist || !m_model)
    return;
  setFileText(&Tmpls_Data::MKVFileName, cleanedFileName());
}

void TBD2mkvEditor::MKVFileTitleChange() {
  NoteRoutine("TBD2mkvEditor.MKVFileTitleChange");
  if (Updating || !SelPlaylist || !m_model)
    return;
  setFileText(&Tmpls_Data::MKVTitle, m_shared->FileTitle->edit()->text());
}

void TBD2mkvEditor::MKVEditionNameChange() {
  NoteRoutine("TBD2mkvEditor.MKVEditionNameChange");
  if (Updating || !SelPlaylist)
    return;
  // The edition name belongs to the single playlist even in Multi-Edition mode, unlike the file
  // name and the title, which setFileText gives to each playlist of the shared file.
  SelPlaylist->Playlist->EditionName = m_shared->EditionName->edit()->text();
}

void TBD2mkvEditor::IgnoreM2tsFilesChange(QObject *box) {
  NoteRoutine("TBD2mkvEditor.IgnoreM2tsFilesChange");
  if (Updating || !SelPlaylist)
    return;
  Tmpls_Data *playlist = SelPlaylist->Playlist;
  const int mode = bdMode();
  // A second guard beside the disabled boxes: once tracks were built from the clips, changing the
  // clips would no longer fit them.
  if ((mode == bdModeBatch && playlist->Selected) || (mode == bdModeMulti && m_model->EditionsPrepared))
    return;
  if (box == m_ui->ChB_D2m_BD_mplsOptions_RemoveDuplicate)
    playlist->SetRemoveDupM2ts(m_ui->ChB_D2m_BD_mplsOptions_RemoveDuplicate->isChecked());
  else if (box == m_ui->ChB_D2m_BD_mplsOptions_IgnoreFirst)
    playlist->SetIgnoreFirstM2ts(m_ui->ChB_D2m_BD_mplsOptions_IgnoreFirst->isChecked());
  else if (box == m_ui->ChB_D2m_BD_mplsOptions_IgnoreLast)
    playlist->SetIgnoreLastM2ts(m_ui->ChB_D2m_BD_mplsOptions_IgnoreLast->isChecked());
  else
    return;
  // Leaving clips out changes the playing time and the segment map, so the node's duration and the
  // information box are worked out again.
  SelPlaylist->Duration = BdPlaylistDuration(*playlist);
  ShowPlaylistInfo(playlist);
  m_tree->Repaint();
}

void TBD2mkvEditor::ShowTrackPanel(bool on) {
  enableTrackPanel(on);
  // A panel that is off, or a focus without a track, gets its fields emptied so that no values of
  // the former track stay visible.
  if (!on || !SelTrack || !SelTrack->Track) {
    clearTrackProperties(m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions);
    return;
  }
  TTrack_Data *track = SelTrack->Track;
  const bool wasUpdating = Updating;
  Updating = true;
  m_shared->TrackName->edit()->setText(track->TrackName);
  const int kind = SelTrack->TrackKind;
  const bool audio = kind == bdAudio || kind == bdAudioFile;
  const bool sub = isSubtitle(kind);
  enableTrackFlags(audio, sub);
  if (audio) {
    m_shared->Delay->edit()->setText(track->Delay);
    // A format that is not in the box gives -1, which shows an empty box. AudioFormatChange
    // ignores -1, so the track's format is not overwritten by it.
    const int format = m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->findText(track->AudioFormat);
    m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->setCurrentIndex(format);
    m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions->edit()->setText(track->Eac3toOptions);
  }
  if (sub)
    showTrackFlags(track->DefaultFlag, track->Forced, track->Compression);
  showTrackLanguage(track->Language);
  Updating = wasUpdating;
}

void TBD2mkvEditor::TrackNameChange() {
  NoteRoutine("TBD2mkvEditor.TrackNameChange");
  if (Updating || !SelTrack || !SelTrack->Track)
    return;
  // The name is kept twice: the node holds the copy the tree shows and the track holds the one
  // that is muxed. Changing one alone would let the two drift apart.
  SelTrack->TrackName = m_shared->TrackName->edit()->text();
  SelTrack->Track->TrackName = SelTrack->TrackName;
  m_tree->Repaint();
}

void TBD2mkvEditor::TrackDelayChange() {
  NoteRoutine("TBD2mkvEditor.TrackDelayChange");
  if (Updating || !SelTrack || !SelTrack->Track)
    return;
  SelTrack->Track->Delay = m_shared->Delay->edit()->text();
}

TTrack_Data *TBD2mkvEditor::editedSubtitle() const {
  // One guard for the three subtitle flag handlers. A null result means that the change came from
  // code, that no track is focused or that the track is no subtitle.
  if (Updating || !SelTrack || !SelTrack->Track || !isSubtitle(SelTrack->TrackKind))
    return nullptr;
  return SelTrack->Track;
}

void TBD2mkvEditor::TrackDefaultChange() {
  NoteRoutine("TBD2mkvEditor.TrackDefaultChange");
  TTrack_Data *track = editedSubtitle();
  if (!track)
    return;
  const int value = DiscCheckStateToFlag(m_shared->Default->checkState());
  // Only a definite yes takes the flag from another subtitle. The search may stop at the first one
  // found, because this same rule has kept a second one from arising by way of this handler.
  if (value == 1) {
    nameDefaultSubtitle(track->TrackName);
    // At most one subtitle track of a playlist is the default track.
    for (TTrack_Data *other : SelPlaylist->Playlist->Tracks)
      if (other != track && isSubtitle(other->Kind) && other->DefaultFlag == 1) {
        other->DefaultFlag = 0;
        break;
      }
  }
  track->DefaultFlag = value;
}

void TBD2mkvEditor::TrackForcedChange() {
  NoteRoutine("TBD2mkvEditor.TrackForcedChange");
  if (TTrack_Data *track = editedSubtitle())
    track->Forced = m_shared->Forced->isChecked();
}

void TBD2mkvEditor::TrackCompressionChange() {
  NoteRoutine("TBD2mkvEditor.TrackCompressionChange");
  if (TTrack_Data *track = editedSubtitle())
    track->Compression = DiscCheckStateToFlag(m_shared->Compression->checkState());
}

void TBD2mkvEditor::TrackLanguageChange() {
  NoteRoutine("TBD2mkvEditor.TrackLanguageChange");
  if (Updating || !SelTrack || !SelTrack->Track)
    return;
  const QString tag = chosenLanguageTag();
  // An empty tag means that no language was chosen, and the track keeps the one it has.
  if (tag.isEmpty())
    return;
  SelTrack->Language = tag;
  SelTrack->Track->Language = tag;
  ShownLanguage = tag;
  m_tree->Repaint();
}

void TBD2mkvEditor::AudioFormatChange() {
  NoteRoutine("TBD2mkvEditor.AudioFormatChange");
  // Index -1 stands for no entry and is reached when the box is filled for a track without a known
  // format; it must not wipe the track's own value.
  if (Updating || !SelTrack || !SelTrack->Track || m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->currentIndex() < 0)
    return;
  SelTrack->Track->AudioFormat = m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->currentText();
}

void TBD2mkvEditor::Eac3toOptionsChange() {
  NoteRoutine("TBD2mkvEditor.Eac3toOptionsChange");
  if (Updating || !SelTrack || !SelTrack->Track)
    return;
  SelTrack->Track->Eac3toOptions = m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions->edit()->text();
}

int TBD2mkvEditor::trackFavorites() const {
  // Gives the number of the favourites list that fits the track's kind: 10 for video, 8 for audio
  // and 9 for the rest. SelTrack is read without a test, so the caller makes sure that a track is
  // focused.
  const int kind = SelTrack->TrackKind;
  return kind == bdVideo || kind == bdVideoFile ? 10 : kind == bdAudio || kind == bdAudioFile ? 8 : 9;
}

void TBD2mkvEditor::openOwnFavorites(QObject *button) {
  // The options field is disabled when the focused track cannot be converted, and then the list
  // stays closed too, so nothing is put into a field that is out of use.
  if (button == m_ui->SpB_D2m_BD_TrackEdit_eac3toOptionsFavs && SelTrack &&
      m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions->isEnabled())
    PickDiscFavorite(HostOf<TAuxiliaryPanelsHost>(m_window.data()), m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions,
                     7, QStringLiteral(" "));
}

void TBD2mkvEditor::EnableTrackEditButtons(bool extract, bool convert) {
  m_ui->SpB_D2m_BD_TrackEdit_DemuxTracks->setEnabled(extract);
  m_ui->ChB_D2m_BD_TrackEdit_DemuxCheckedSubs->setEnabled(extract);
  m_ui->SpB_D2m_BD_TrackEdit_DemuxSubs->setEnabled(extract);
  m_ui->SpB_D2m_BD_TrackEdit_AudioConvert->setEnabled(convert);
  // The format and options controls follow the convert button, but only with tool 0, since
  // finishStart hides them for the other one.
  if (BD2mkvSettings().TrackEditTool == 0) {
    m_ui->Lbl_D2m_BD_TrackEdit_AudioFormat->setEnabled(convert);
    setEnabled(m_ui->CoB_D2m_BD_TrackEdit_AudioFormat, convert, false);
    setEnabled(m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions, convert, !convert);
    m_ui->SpB_D2m_BD_TrackEdit_eac3toOptionsFavs->setEnabled(convert);
  }
}

TBD2mkvNode *TBD2mkvEditor::newTrackNode(Tmpls_Data *playlist, TTrack_Data *track) const {
  // The node is returned as a plain pointer, and the caller puts it into a unique_ptr at once.
  // Language and name are copied for display, so later changes to the track must be written to the
  // node as well.
  auto *node = new TBD2mkvNode;
  node->Playlist = playlist;
  node->Track = track;
  node->CheckImage = track->Checked ? btiUsed : btiUnused;
  node->Language = track->Language;
  node->TrackName = track->TrackName;
  node->Caption = trackCaption(*track);
  node->TrackKind = track->Kind;
  node->KindImage = isSubtitle(track->Kind)                                ? btiSubtitle
                    : track->Kind == bdAudio || track->Kind == bdAudioFile ? btiAudio
                                                                           : btiVideo;
  return node;
}

// Old children are removed first, so a second call rebuilds the list instead of doubling it. The
// nodes follow the order of the model's tracks.
void TBD2mkvEditor::addTrackNodes(TBD2mkvNode *playlistNode) {
  while (playlistNode->ChildCount() > 0) m_tree->RemoveNode(playlistNode->Child(0));
  for (TTrack_Data *track : playlistNode->Playlist->Tracks)
    m_tree->AddNode(playlistNode, std::unique_ptr<TBD2mkvNode>(newTrackNode(playlistNode->Playlist, track)));
  m_shared->Tree->expand(m_tree->IndexOf(playlistNode));
}

void TBD2mkvEditor::AddSubtitleFile(const QString &givenFile, bool empty) {
  // Works on the selected playlist only, and only when that is in use; a caller with another
  // playlist in mind has to move the focus first, as onForcedExportDone does.
  if (!SelPlaylist || !SelPlaylist->Playlist->Selected || !m_model)
    return;
  QString fileName = givenFile;
  TMTX mtx;
  // A file that cannot be identified ends the method before anything is changed, so the number of
  // tracks tells a caller whether one was added.
  if (!identifySubtitleFile(fileName, mtx))
    return;
  const QString ext = QFileInfo(fileName).suffix();
  const QString language = SubtitleFileLanguage(fileName, mtx);
  auto track = std::make_unique<TTrack_Data>();
  track->Checked = true;
  track->Kind = bdSubtitleFile;
  track->SubFileKind = 2;
  track->Ext = ext;
  track->Language = language;
  track->FileName = fileName;
  track->Identification = mtx.Identification;
  track->TrackID = QStringLiteral("0");
  track->DefaultFlag = AddedSubtitleDefaultFlag();
  track->Compression = AddedSubtitleCompression();
  if (empty)
    track->TrackName = GetCmpText(Cmp::Empty);
  Tmpls_Data *playlist = SelPlaylist->Playlist;
  // The new track goes to the end of the model's list, and onForcedExportDone counts on finding it
  // there.
  TTrack_Data *added = playlist->Tracks.Add(std::move(track));
  std::unique_ptr<TBD2mkvNode> node(newTrackNode(playlist, added));
  node->Caption = DiscSubtitleCaption(fileName);
  TBD2mkvNode *trackNode = m_tree->AddNode(SelPlaylist, std::move(node));
  // Example: with video, audio and two subtitles at 0 to 3, the empty one arrives at 4 and moves
  // to 2. The loop stops before the last track so that it cannot find the new one itself, and
  // without an earlier subtitle the track stays at the end.
  if (empty) {
    // The empty subtitle goes before the first subtitle track that was there before.
    for (int i = 0; i < playlist->Tracks.Count() - 1; ++i) {
      if (!isSubtitle(playlist->Tracks[i]->Kind))
        continue;
      // The node is looked up before the model's move, while index i still means the old first
      // subtitle.
      TBD2mkvNode *before = m_tree->NodeOfTrack(playlist->Tracks[i]);
      playlist->Tracks.Move(playlist->Tracks.Count() - 1, i);
      if (before)
        m_tree->MoveNode(SelPlaylist, trackNode->Index(), before->Index());
      break;
    }
  }
  m_shared->Tree->expand(m_tree->IndexOf(SelPlaylist));
  m_tree->Repaint();
}

void TBD2mkvEditor::CuttingClick() {
  if (bdMode() != bdModeBatch || !SelPlaylist || !SelPlaylist->Playlist->Selected || m_worker || !m_model)
    return;
  Tmpls_Data *playlist = SelPlaylist->Playlist;
  // The plan is made once for each playlist and only its empty fields are filled below, so what
  // was entered on an earlier visit is kept.
  if (!playlist->CuttingJoin)
    playlist->CuttingJoin = std::make_unique<TCutting_Join>();
  TCutting_Join &plan = *playlist->CuttingJoin;
  // Playlist times count in a 45 kHz clock: 45000 ticks are one second, so 270000000 ticks are
  // 6000 seconds, or 1:40:00. The result is the longest time the cut points can take.
  if (plan.MaxTimeText.isEmpty() && playlist->Parser)
    plan.SetMaxTime(NsToTime(TimeFormat::Nanos, Ticks45kToNs(playlist->Parser->TotalTicks)));
  // The playlist joins its clip paths with plus signs, while the plan lists them with commas:
  // a.m2ts+b.m2ts becomes a.m2ts,b.m2ts.
  if (plan.VideoFiles.isEmpty())
    plan.VideoFiles = playlist->GetM2tsPaths(m_model->StreamFolder).replace(u'+', u',');
  if (plan.IndexFolder.isEmpty())
    plan.IndexFolder = playlist->WorkFolder;
  // The panel gets the address of the playlist's own plan, so it edits that object directly and
  // must not outlive the playlist.
  OpenCutJoinPanel(&plan);
}

// ---- Profiles -----------------------------------------------------------------------------------

std::unique_ptr<TTitleProfile> TBD2mkvEditor::makeProfile(bool addMode) const {
  auto profile = std::make_unique<TTitleProfile>();
  profile->Name = GetCmpText(Cmp::NewProfile);
  if (!SelPlaylist)
    return profile;
  // Only checked tracks enter the profile, in the order of the model. Kind, name and language are
  // taken over in any case; delay and subtitle flags only with addMode, and without it they keep
  // the profile's defaults.
  for (const TTrack_Data *track : SelPlaylist->Playlist->Tracks) {
    if (!track->Checked)
      continue;
    if (track->Kind == bdVideo || track->Kind == bdVideoFile) {
      profile->AddTrack(TTitleTrack::ttVideo, track->TrackName, track->Language);
    } else if (track->Kind == bdAudio || track->Kind == bdAudioFile) {
      TTitleTrack *t = profile->AddTrack(TTitleTrack::ttAudio, track->TrackName, track->Language);
      if (addMode)
        t->Delay = track->Delay;
    } else {
      TTitleTrack *t = profile->AddTrack(TTitleTrack::ttSubtitle, track->TrackName, track->Language);
      if (addMode) {
        t->Forced = track->Forced;
        t->DefaultFlag = ProfileFlag(track->DefaultFlag);
        t->Compression = ProfileFlag(track->Compression);
      }
    }
  }
  return profile;
}

bool TBD2mkvEditor::applyProfile(const TTitleProfile &profile) {
  if (!SelPlaylist)
    return false;
  // The first entry is matched with the first checked track, the second with the second, and so
  // on. A different kind ends the method with false, and the tracks before it have taken their
  // values by then, so false does not mean that nothing changed.
  const int count = profile.Tracks.Count();
  int j = 0;
  for (auto &nodePtr : SelPlaylist->Children) {
    if (j >= count)
      break;
    TBD2mkvNode *node = nodePtr.get();
    TTrack_Data *track = node->Track;
    if (!track || !track->Checked)
      continue;
    const TTitleTrack *t = profile.GetTrack(j);
    if (track->Kind == bdVideo || track->Kind == bdVideoFile) {
      if (t->TrackType != TTitleTrack::ttVideo)
        return false;
    } else if (track->Kind == bdAudio || track->Kind == bdAudioFile) {
      if (t->TrackType != TTitleTrack::ttAudio)
        return false;
      track->Delay = t->Delay;
    } else {
      if (t->TrackType != TTitleTrack::ttSubtitle)
        return false;
      track->Forced = t->Forced;
      track->DefaultFlag = TrackFlag(t->DefaultFlag);
      track->Compression = TrackFlag(t->Compression);
    }
    track->TrackName = t->Name;
    track->Language = t->Language;
    node->TrackName = t->Name;
    node->Language = t->Language;
    ++j;
  }
  // True means that each entry of a profile that is not empty found its track. Three entries for
  // five checked tracks succeed and leave two tracks alone; three entries for two tracks give
  // false.
  return count > 0 && j >= count;
}

void TBD2mkvEditor::TitleProfilesMouseUp(int button) {
  const int mode = bdMode();
  if (mode == bdMode1Click || !SelPlaylist || !SelPlaylist->Playlist->Selected || m_worker)
    return;
  // In Multi-Edition mode the track nodes hang under the first playlist, so a profile has nothing
  // to work on elsewhere.
  if (mode == bdModeMulti && SelPlaylist->Index() != 0)
    return;
  runTitleProfiles(button);
}

// ---- Runs ---------------------------------------------------------------------------------------

TBD2mkvThread *TBD2mkvEditor::makeWorker(int job) {
  // The settings are read when the worker is made, so a setting changed later counts for the next
  // run and not for this one.
  TBdJobContext context = TBdJobContext::FromSettings();
  // The window is held by a guarded pointer. If it is gone when the question comes, the answer is
  // no and the files are not replaced.
  context.AskReplace = [window = QPointer<TFrm_uvo>(m_window)](const QStringList &files) {
    return window && AskReplaceForeignFiles(window, files);
  };
  auto *worker = new TBD2mkvThread(m_model, m_stop, context);
  worker->Job = job;
  // The log is connected before the page. On JobEnded the slots are called in the order of
  // connection, so the tool log of a conversion is stored before onAudioConvertDone runs.
  ConnectBdWorker(worker, m_log, m_window ? m_window->SharedHosts() : nullptr);
  const auto queued = Qt::QueuedConnection;
  connect(worker, &TBD2mkvThread::JobEnded, this, &TBD2mkvEditor::onJobEnded, queued);
  connect(worker, &TBD2mkvThread::TrackAdded, this, &TBD2mkvEditor::onTrackAdded, queued);
  connect(worker, &TBD2mkvThread::ForcedTrackAdded, this, &TBD2mkvEditor::onForcedTrackAdded, queued);
  connect(worker, &TBD2mkvThread::ForcedExportDone, this, &TBD2mkvEditor::onForcedExportDone, queued);
  // The track jobs and an export that found nothing end without a call of their own: once
  // their thread is done, the cancel button stays only for what still runs.
  connect(
      worker, &QThread::finished, this,
      [this, ended = QPointer<TBD2mkvThread>(worker)] {
        // The finished worker is left out of the count, so the cancel button goes off with the
        // last run and stays on while a locking or another free run is at work.
        setBarButton(m_shared->UserExit, m_worker != nullptr || runningWorkersBesides(ended.data()) > 0);
      },
      queued);
  // The worker deletes itself after its thread has finished, which is why the list holds guarded
  // pointers and is swept of null entries below.
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  m_workers.removeAll(nullptr);
  m_workers << worker;
  // The worker is returned without being started, so the caller can set the job's fields first.
  // After the start the thread reads them.
  return worker;
}

void TBD2mkvEditor::startLocked(TBD2mkvThread *worker) {
  // The run becomes the one locking run before its thread starts, so each handler that tests
  // m_worker holds back from then on.
  m_worker = worker;
  setBarButton(m_shared->UserExit, true);
  worker->start();
}

void TBD2mkvEditor::startFree(TBD2mkvThread *worker) {
  // A free run leaves m_worker alone: several can go on at once, beside each other and beside a
  // locking run.
  setBarButton(m_shared->UserExit, true);
  worker->start();
}

bool TBD2mkvEditor::isLockingRun(QObject *sender) {
  auto *worker = qobject_cast<TBD2mkvThread *>(sender);
  // A worker of a former job does not match, and its end is ignored.
  if (!worker || worker != m_worker)
    return false;
  // The test also releases the lock, so an end handler calls this once and first; a second call
  // for the same run would answer false.
  m_worker = nullptr;
  setBarButton(m_shared->UserExit, runningWorkersBesides(worker) > 0);
  return true;
}

void TBD2mkvEditor::UsePlaylist(TBD2mkvNode *node) {
  if (!node || !node->IsPlaylist() || !m_model || m_worker)
    return;
  ShowStatus(m_window, clBtnFace, QString(), false);
  // The focus comes first, because the file name field below must belong to this playlist when the
  // user is asked for a name.
  focusNode(node);
  if (subFolderNameMissing()) {
    askForFileName();
    return;
  }
  // Marked as in use before the analysis has succeeded; onAnalyseDone takes the mark back when it
  // fails.
  node->Playlist->Selected = true;
  node->CheckImage = btiUsed;
  m_tree->Repaint();
  setEnabled(m_shared->Tree, false, false);
  setEnabled(m_shared->FileName, false, false);
  setBarButton(m_shared->RunBatch, false);
  TBD2mkvThread *worker = makeWorker(TBD2mkvThread::JobAnalyse);
  worker->Playlist = node->Playlist;
  startLocked(worker);
}

void TBD2mkvEditor::onAnalyseDone(Tmpls_Data *playlist, bool success) {
  if (!isLockingRun(sender()))
    return;
  setEnabled(m_shared->FileName, true, false);
  // The count is the same as before. The call is for the batch button, which UsePlaylist had
  // switched off.
  SetBatchCount(BatchCount);
  setBarButton(m_shared->AddSub, success);
  TBD2mkvNode *node = m_tree->NodeOfPlaylist(playlist);
  if (node && success) {
    addTrackNodes(node);
    setBarButton(m_shared->MKV, true);
    setBarButton(m_shared->Cutting, true);
    setBarButton(m_shared->TitleProfiles, true);
    logTracksEdited();
    // The clips are fixed from here on, because the tracks just added were built from them. The
    // focus has not moved, so the boxes are disabled here directly.
    for (QCheckBox *box : {m_ui->ChB_D2m_BD_mplsOptions_RemoveDuplicate,
                           m_ui->ChB_D2m_BD_mplsOptions_IgnoreFirst, m_ui->ChB_D2m_BD_mplsOptions_IgnoreLast})
      box->setEnabled(false);
    EnableTrackEditButtons(trackEditing(), false);
  } else if (node) {
    // Image and flag go back together, so that the playlist can be clicked again for another try.
    node->CheckImage = btiUnused;
    playlist->Selected = false;
    logResultLine(false);
  }
  endRunOnTree();
}

bool TBD2mkvEditor::sayWhenNothingToMux(const Tmpls_Data &playlist) {
  // True means that there is something to mux. On false the user has been told which case it is:
  // the playlist has no tracks at all, or it has tracks but none is checked.
  if (!playlist.NoCheckedTracks(false))
    return true;
  ShowStatus(m_window, m_options.ColorError,
             playlist.Tracks.IsEmpty() ? GetDlgText(Dlg::MkvmergeNotFoundAnyTracks)
                                       : GetDlgText(Dlg::NoCheckedTrackToMux),
             true);
  return false;
}

void TBD2mkvEditor::CreateMKV(Tmpls_Data *given) {
  if (!m_model || m_worker)
    return;
  // A given playlist comes from a mux that was put off until the conversions were done, and it
  // goes ahead whatever the focused node has done to the button.
  if (!given && !barButtonOn(m_shared->MKV))
    return;
  const int mode = bdMode();
  Tmpls_Data *playlist = given ? given : SelPlaylist ? SelPlaylist->Playlist : nullptr;
  // Where the file is written depends on the mode: one-click uses the target folder itself, batch
  // the playlist's own work folder, Multi-Edition the work folder of the first edition.
  QString folder;
  if (mode == bdMode1Click)
    folder = BD2mkvSettings().PathTarget;
  else if (mode == bdModeBatch)
    folder = playlist ? playlist->WorkFolder : QString();
  else if (Tmpls_Data *first = m_model->GetEditionPlaylist(0))
    folder = first->WorkFolder;
  if (!CheckWorkFolder(folder))
    return;
  if (mode == bdModeBatch) {
    if (!playlist || !playlist->Selected || !sayWhenNothingToMux(*playlist))
      return;
    // With conversions still open the user decides. Answer 2 notes the wish in the playlist, and
    // onAudioConvertDone starts the mux later; either way nothing is muxed now, because the
    // converted files are not complete.
    if (!given && playlist->ConvertCount > 0) {
      if (AskMuxAfterAudio(m_window, playlist->ConvertCount) == 2)
        playlist->MuxAfterConvert = true;
      return;
    }
  } else if (mode == bdModeMulti) {
    Tmpls_Data *first = m_model->GetEditionPlaylist(0);
    // The first edition carries the tracks of the common file, so its conversions and its checked
    // tracks decide whether the mux can start.
    if (!first || first->ConvertCount > 0 || !sayWhenNothingToMux(*first))
      return;
    if (!NameUnnamedEditions(m_model->EditionPlaylists))
      return;
  }
  setBarButton(m_shared->MKV, false);
  setEnabled(m_shared->FileName, false, false);
  setEnabled(m_shared->FileTitle, false, false);
  TBD2mkvThread *worker = makeWorker(TBD2mkvThread::JobMux);
  if (mode == bdMode1Click) {
    setEnabled(m_shared->Tree, false, false);
    AddLog(GetDlgText(Dlg::N1ClickModeStart));
  } else if (mode == bdModeBatch) {
    // In batch mode the tree stays enabled, so other playlists can be looked at and edited during
    // the mux; the other two modes lock it.
    setBarButton(m_shared->RunBatch, false);
    worker->SubMode = TBD2mkvThread::SubSingle;
    worker->Playlist = playlist;
  } else {
    setEnabled(m_shared->Tree, false, false);
    m_shared->TrackPanel->setEnabled(false);
    setEnabled(m_shared->EditionName, false, false);
    m_shared->EditionNameButton->setEnabled(false);
    setBarButton(m_shared->AddSub, false);
    EnableTrackEditButtons(false, false);
  }
  startLocked(worker);
}

void TBD2mkvEditor::onCreateMKVDone(bool success, bool stopped) {
  if (!isLockingRun(sender()))
    return;
  const int mode = bdMode();
  setBarButton(m_shared->MKV, true);
  setEnabled(m_shared->FileName, true, false);
  setEnabled(m_shared->FileTitle, true, false);
  setEnabled(m_shared->Tree, true, false);
  if (mode == bdMode1Click) {
    // A stopped one-click run has no single result to report, so the line is left out; the other
    // modes write it in any case.
    if (!stopped)
      logResultLine(success);
  } else if (mode == bdModeBatch) {
    logResultLine(success);
    SetBatchCount(BatchCount);
  } else {
    logResultLine(success);
    setEnabled(m_shared->EditionName, true, false);
    m_shared->EditionNameButton->setEnabled(true);
    m_shared->TrackPanel->setEnabled(true);
    EnableTrackEditButtons(trackEditing(), false);
  }
  // Comes after isLockingRun has cleared m_worker, so the buttons are set for a page at rest and
  // not for one still running.
  refreshFocus();
  // Focusing the playlist again showed its information; the mux's outcome is mkvmerge's log.
  bringMkvmergeLogToFront();
  emit runEnded();
}

void TBD2mkvEditor::RunBatchClick() {
  if (!m_model || m_worker || BatchCount <= 0 || bdMode() != bdModeBatch)
    return;
  if (!CheckWorkFolder(BD2mkvSettings().PathTarget))
    return;
  setBarButton(m_shared->MKV, false);
  setBarButton(m_shared->RunBatch, false);
  setBarButton(m_shared->AddSub, false);
  setEnabled(m_shared->FileName, false, false);
  setEnabled(m_shared->Tree, false, false);
  m_shared->TrackPanel->setEnabled(false);
  // The whole editing panel is locked as one, so its single buttons keep their own state and show
  // it again when the batch ends.
  m_ui->Pan_D2m_BD_TrackEdit->setEnabled(false);
  logBatchStart();
  TBD2mkvThread *worker = makeWorker(TBD2mkvThread::JobMux);
  // No playlist is passed, because the worker goes through the marked ones by itself.
  worker->SubMode = TBD2mkvThread::SubBatch;
  startLocked(worker);
}

void TBD2mkvEditor::onRunBatchDone(int) {
  if (!isLockingRun(sender()))
    return;
  // The worker clears the batch mark of every playlist it muxed.
  int marked = 0;
  // Counted afresh instead of taken from the worker: if five were marked and three were muxed, the
  // two that are left keep their mark and can be run again.
  for (const Tmpls_Data *playlist : m_model->Playlists) marked += playlist->Selected && playlist->BatchReady;
  SetBatchCount(marked);
  setBarButton(m_shared->MKV, true);
  setBarButton(m_shared->AddSub, true);
  setEnabled(m_shared->FileName, true, false);
  setEnabled(m_shared->Tree, true, false);
  m_shared->TrackPanel->setEnabled(true);
  m_ui->Pan_D2m_BD_TrackEdit->setEnabled(true);
  m_tree->Repaint();
  logBatchEnd();
  refreshFocus();
  emit runEnded();
}

void TBD2mkvEditor::MultiEditionPrepareClick() {
  if (!m_model || m_worker || bdMode() != bdModeMulti || !barButtonOn(m_ui->SpB_D2m_BD_Multi))
    return;
  if (!CheckEditionsTarget(BD2mkvSettings().PathTarget))
    return;
  if (subFolderNameMissing()) {
    askForFileName();
    return;
  }
  lockForEditions();
  setBarButton(m_ui->SpB_D2m_BD_Multi, false);
  AddLog(QStringLiteral("{----------------- ") + GetCmpText(Cmp::PrepareMultiEditions) +
         QStringLiteral(" -------------------}"));
  startLocked(makeWorker(TBD2mkvThread::JobPrepareMulti));
}

void TBD2mkvEditor::onMultiEditionPrepareDone(bool success) {
  if (!isLockingRun(sender()))
    return;
  setBarButton(m_shared->AddSub, success);
  // The flag is set before the nodes are rebuilt and focused, because the focus handling reads it
  // to decide which buttons apply.
  m_model->EditionsPrepared = success;
  if (success) {
    // Walked from the end, since a removal shifts the nodes behind it. Nodes go first and their
    // playlists after them, so no node ever points at a deleted playlist.
    for (int i = m_tree->Root()->ChildCount() - 1; i >= 0; --i)
      if (m_tree->Root()->Child(i)->CheckImage == btiUnused)
        m_tree->RemoveNode(m_tree->Root()->Child(i));
    // The playlists left out leave the model only now that no node shows them.
    for (int i = m_model->Playlists.Count() - 1; i >= 0; --i)
      if (!m_model->Playlists[i]->Selected)
        m_model->Playlists.Delete(i);
    if (TBD2mkvNode *first = m_tree->Root()->Child(0)) {
      // Only the first edition gets track nodes; its tracks stand for those of the whole file.
      addTrackNodes(first);
      focusNode(first);
    }
    setBarButton(m_shared->MKV, true);
    setBarButton(m_shared->TitleProfiles, true);
    logTracksEdited();
    for (QCheckBox *box : {m_ui->ChB_D2m_BD_mplsOptions_RemoveDuplicate,
                           m_ui->ChB_D2m_BD_mplsOptions_IgnoreFirst, m_ui->ChB_D2m_BD_mplsOptions_IgnoreLast})
      box->setEnabled(false);
    setEnabled(m_shared->FileName, true, false);
    setEnabled(m_shared->EditionName, true, false);
  } else {
    // After a failure the selection is still there, so the preparation can be started again at
    // once.
    setBarButton(m_ui->SpB_D2m_BD_Multi, true);
    AddLog(QStringLiteral("--------------- ") + GetDlgText(Dlg::AbortTrackDataNotProcessed) +
           QStringLiteral(" ---------------"));
  }
  endRunOnTree();
}

void TBD2mkvEditor::DemuxSubsClick() {
  NoteRoutine("TBD2mkvEditor.DemuxSubsClick");
  if (!SelPlaylist || !m_model || !trackEditing())
    return;
  TBD2mkvThread *worker = makeWorker(TBD2mkvThread::JobExtractSubtitles);
  worker->Playlist = SelPlaylist->Playlist;
  // The line is added before the start, so that its index is set when the thread first reports
  // progress.
  worker->LogLineIndex = addJobLine(GetDlgText(Dlg::ExtractSubtitles));
  worker->OnlyChecked = m_ui->ChB_D2m_BD_TrackEdit_DemuxCheckedSubs->isChecked();
  startFree(worker);
}

void TBD2mkvEditor::DemuxTracksMouseUp(bool single) {
  NoteRoutine("TBD2mkvEditor.DemuxTracksMouseUp", single);
  if (!SelPlaylist || !m_model || !trackEditing())
    return;
  TBD2mkvThread *worker = nullptr;
  if (single) {
    // All tests come before makeWorker. A worker is deleted when its thread finishes, so one that
    // was made and never started would stay in the list.
    if (!SelTrack || !SelTrack->Track)
      return;
    const int kind = SelTrack->TrackKind;
    // The core of a multiplexed audio pair cannot be extracted on its own.
    if ((kind != bdVideo && kind != bdAudio && kind != bdSubtitle) ||
        (kind == bdAudio && SelTrack->Track->MuxCore))
      return;
    worker = makeWorker(TBD2mkvThread::JobExtractTrack);
    worker->EditTrack = SelTrack->Track;
    worker->LogLineIndex = addJobLine(GetCmpText(Cmp::ExtractTrack));
  } else {
    worker = makeWorker(TBD2mkvThread::JobExtractSelected);
    worker->LogLineIndex = addJobLine(GetDlgText(Dlg::ExtractSelectedTracks));
  }
  worker->Playlist = SelPlaylist->Playlist;
  startFree(worker);
}

void TBD2mkvEditor::onTrackAdded(TTrack_Data *source, TTrack_Data *added) {
  // The lookup gives null when the source has no node any more, and then the report is passed
  // over.
  TBD2mkvNode *sourceNode = m_tree->NodeOfTrack(source);
  if (!sourceNode || !added)
    return;
  TBD2mkvNode *playlistNode = sourceNode->Parent;
  // The tree is locked while the node is added, and afterwards gets back the state it had, because
  // a locking run may have disabled it for its own reasons.
  const bool treeEnabled = m_shared->Tree->isEnabled();
  setEnabled(m_shared->Tree, false, false);
  m_tree->AddNode(playlistNode, std::unique_ptr<TBD2mkvNode>(newTrackNode(playlistNode->Playlist, added)));
  // The extracted file takes the place of the disc track in the mux, so the source is unchecked in
  // the model and in the tree.
  source->Checked = false;
  sourceNode->CheckImage = btiUnused;
  setEnabled(m_shared->Tree, treeEnabled, false);
  m_tree->Repaint();
}

void TBD2mkvEditor::onForcedTrackAdded(Tmpls_Data *, TTrack_Data *source, TTrack_Data *added) {
  TBD2mkvNode *sourceNode = m_tree->NodeOfTrack(source);
  if (!sourceNode || !added)
    return;
  std::unique_ptr<TBD2mkvNode> node(newTrackNode(sourceNode->Playlist, added));
  node->Caption = added->Description;
  if (!source->Eac3toTrack.isEmpty())
    node->Caption += QStringLiteral(" [") + source->Eac3toTrack + u']';
  // The node goes directly before its source. The source stays checked, since the forced captions
  // are an addition and no replacement, and the model's order is not touched here.
  m_tree->InsertNode(sourceNode->Parent, sourceNode->Index(), std::move(node));
  m_tree->Repaint();
}

void TBD2mkvEditor::AudioConvertClick() {
  NoteRoutine("TBD2mkvEditor.AudioConvertClick");
  if (!SelPlaylist || !SelTrack || !SelTrack->Track || !m_model || !trackEditing() ||
      SelTrack->TrackKind != bdAudio || SelTrack->Track->MuxCore || SelTrack->ConvertWorker)
    return;
  Tmpls_Data *playlist = SelPlaylist->Playlist;
  TBD2mkvNode *sourceNode = SelTrack;
  TTrack_Data *source = sourceNode->Track;
  if (source->ConvertTarget && sourceNode->ConvertNode && sourceNode->ConvertNode->ConvertWorker)
    return;  // that target is still being converted into
  // Counted up before the worker exists and counted down once in onAudioConvertDone, so the number
  // tells CreateMKV how many files of this playlist are still being written.
  ++playlist->ConvertCount;
  TTrack_Data *target = source->ConvertTarget;
  // A source converted before keeps its target, which is filled anew below; the first time, a
  // track and a node are inserted right behind the source, at the same relative place in model and
  // tree.
  if (!target || !sourceNode->ConvertNode) {
    const int at = playlist->Tracks.IndexOf(source) + 1;
    target = playlist->Tracks.Insert(at, std::make_unique<TTrack_Data>());
    source->ConvertTarget = target;
    auto node = std::make_unique<TBD2mkvNode>();
    node->Track = target;
    sourceNode->ConvertNode = m_tree->InsertNode(SelPlaylist, sourceNode->Index() + 1, std::move(node));
  }
  target->Checked = true;
  target->Kind = bdAudioFile;
  target->TrackID = QStringLiteral("0");
  target->Language = source->Language;
  target->Delay = QStringLiteral("0");
  target->Description = source->Description;
  if (BD2mkvSettings().TrackEditTool == 0) {
    // A conversion needs a target format: without a chosen one the box's first format is taken,
    // so that the file never comes out without an extension.
    if (source->AudioFormat.isEmpty() && m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->count() > 0) {
      // With nothing chosen the box stands at -1, and std::max turns that into 0, the first format
      // of the list.
      source->AudioFormat = m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->itemText(
          std::max(0, m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->currentIndex()));
      // The box is set by code here, so Updating keeps AudioFormatChange from treating it as a
      // choice for the focused track.
      const bool wasUpdating = Updating;
      Updating = true;
      m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->setCurrentIndex(
          m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->findText(source->AudioFormat));
      Updating = wasUpdating;
    }
    target->AudioFormat = source->AudioFormat;  // the worker names the file by it
    target->Ext = source->AudioFormat;
    target->Description += QStringLiteral(" [") + source->AudioFormat + u']';
  } else {
    // Without eac3to there is no choice of format: the file keeps the source's extension and its
    // caption is marked as the core.
    target->Ext = source->Ext;
    target->Description += QStringLiteral(" [core]");
  }
  TBD2mkvNode *targetNode = sourceNode->ConvertNode;
  targetNode->Playlist = playlist;
  targetNode->CheckImage = btiUsed;
  targetNode->Language = target->Language;
  targetNode->Caption = target->Description;
  targetNode->TrackKind = bdAudioFile;
  targetNode->KindImage = sourceNode->KindImage;
  // The converted file is muxed in place of the source, so the source is unchecked until a failure
  // brings it back.
  sourceNode->CheckImage = btiUnused;
  source->Checked = false;

  TBD2mkvThread *worker = makeWorker(TBD2mkvThread::JobConvertAudio);
  worker->Playlist = playlist;
  worker->ConvertSource = source;
  worker->LogLineIndex = addJobLine(GetCmpText(Cmp::ConvertAudio));
  // While this pointer is set, the target cannot be dragged or converted into again, and a click
  // in the third column cancels the run.
  targetNode->ConvertWorker = worker;
  focusNode(targetNode);
  m_shared->Tree->setFocus();
  m_tree->Repaint();
  m_shared->InfoLog->setCurrentWidget(m_shared->LogSheet);
  startFree(worker);
}

void TBD2mkvEditor::onAudioConvertDone(TTrack_Data *source, bool success, const QString &) {
  TBD2mkvNode *sourceNode = m_tree->NodeOfTrack(source);
  if (!sourceNode)
    return;
  Tmpls_Data *playlist = sourceNode->Playlist;
  TBD2mkvNode *targetNode = sourceNode->ConvertNode;
  if (targetNode)
    targetNode->ConvertWorker = nullptr;
  if (!success) {
    // The focus leaves the target before its node is deleted, so SelTrack does not go on pointing
    // at it.
    if (targetNode && focusedNode() == targetNode)
      focusNode(sourceNode);
    // The index is taken while ConvertTarget is still set. The node goes before the track it
    // points to, and both links of the source are emptied before the track is deleted.
    const int at = playlist->Tracks.IndexOf(source->ConvertTarget);
    if (targetNode)
      m_tree->RemoveNode(targetNode);
    sourceNode->ConvertNode = nullptr;
    source->ConvertTarget = nullptr;
    playlist->Tracks.Delete(at);
    // The source goes back into the mux in place of the file that did not come out; the worker
    // did so already unless a stop came first.
    source->Checked = true;
    sourceNode->CheckImage = source->Checked ? btiUsed : btiUnused;
    if (auto *worker = qobject_cast<TBD2mkvThread *>(sender()); worker && !worker->ErrorText.isEmpty())
      ShowErrorText(m_window, worker->ErrorText);
  }
  // Kept from falling below zero, since CreateMKV takes any count above zero as work still open.
  if (playlist->ConvertCount > 0)
    --playlist->ConvertCount;
  AddLog(GetDlgText(Dlg::RemainingAudioConversionsMpls) + u' ' + playlist->PlaylistNo + QStringLiteral(": ") +
         QString::number(playlist->ConvertCount));
  setBarButton(m_shared->UserExit, m_worker != nullptr || runningWorkersBesides(sender()) > 0);
  m_tree->Repaint();
  refreshFocus();
  // The mux the user agreed to starts when the last open conversion has succeeded. The playlist is
  // passed along because the focus may be on another one by now.
  if (success && playlist->ConvertCount == 0 && playlist->MuxAfterConvert) {
    playlist->MuxAfterConvert = false;
    CreateMKV(playlist);
  }
}

void TBD2mkvEditor::CancelConversion(TBD2mkvNode *targetNode) {
  if (!targetNode || !targetNode->ConvertWorker)
    return;
  // Stops this one conversion and not the shared flag, so other runs go on. Track and node stay
  // until the worker reports its end, and onAudioConvertDone removes them then.
  targetNode->ConvertWorker->CancelConversion();
  targetNode->ConvertWorker = nullptr;
  m_tree->Repaint();
}

void TBD2mkvEditor::UserExitClick() {
  if (RunningWorkers() == 0 && !m_worker)
    return;
  // The stop reaches every worker running now; the next runs get a flag of their own.
  m_stop->Request();
  // The running workers hold the raised flag, and the page takes a new one, so the next run does
  // not begin as stopped.
  newStopFlag();
  noteUserExit();
}

void TBD2mkvEditor::StopRuns() {
  // This returns early when nothing runs, which does no harm to the wait below: it goes through
  // the whole list, including workers a reset has detached. The calling thread is held until the
  // last of them has ended.
  UserExitClick();
  // Runs a reset let go were stopped then; every worker of the page ends now.
  for (const QPointer<TBD2mkvThread> &worker : m_workers)
    if (worker)
      worker->wait();
  StopCutJoinIndexer();
}

void TBD2mkvEditor::PlayOpenClick() {
  TBD2mkvNode *node = focusedNode();
  if (!node || !SelPlaylist)
    return;
  const Tmpls_Data *playlist = SelPlaylist->Playlist;
  if (node->IsPlaylist() || !node->Track) {
    OpenDiscFile(playlist->FileName);
    return;
  }
  const TTrack_Data *track = node->Track;
  // A track on the disc cannot be opened by itself, so its playlist is opened instead; a track
  // with a file of its own opens that file.
  switch (node->TrackKind) {
    case bdVideo:
    case bdAudio:
      OpenDiscFile(playlist->FileName);
      break;
    case bdVideoFile:
    case bdAudioFile:
      OpenDiscFile(track->FileName);
      break;
    case bdSubtitle:
      // A disc subtitle that already has an extracted file goes to the export of its forced
      // captions; without the file the playlist is opened.
      if (!track->FileName.isEmpty() && QFileInfo(track->FileName).isFile())
        ExportForcedCaptions(node);
      else
        OpenDiscFile(playlist->FileName);
      break;
    default:
      if (!QFileInfo(track->FileName).isFile())
        break;
      // For these two picture-based subtitle formats the forced captions are exported. Any other
      // subtitle file, such as srt, is opened, and a file that is missing does nothing.
      if (track->Ext.compare(QLatin1String("sup"), Qt::CaseInsensitive) == 0 ||
          track->Ext.compare(QLatin1String("idx"), Qt::CaseInsensitive) == 0)
        ExportForcedCaptions(node);
      else
        OpenDiscFile(track->FileName);
      break;
  }
}

void TBD2mkvEditor::ExportForcedCaptions(TBD2mkvNode *node) {
  if (!node || !node->Track || !m_model)
    return;
  TBD2mkvThread *worker = makeWorker(TBD2mkvThread::JobExportForced);
  worker->SubTrack = node->Track;
  worker->Playlist = node->Playlist;
  startFree(worker);
}

void TBD2mkvEditor::onForcedExportDone(Tmpls_Data *playlist, TTrack_Data *source, const QString &file) {
  TBD2mkvNode *sourceNode = m_tree->NodeOfTrack(source);
  if (!sourceNode || !playlist)
    return;
  // An export made again rewrote the file of the first one, whose track already holds it.
  for (const TTrack_Data *known : playlist->Tracks)
    if (known->FileName == file)
      return;
  // AddSubtitleFile works on the selected playlist, and the user may have moved on during the
  // export, so the focus returns to the playlist the file belongs to.
  focusNode(sourceNode->Parent);
  // AddSubtitleFile reports nothing back, so the number of tracks before and after shows whether
  // the file was taken.
  const int before = playlist->Tracks.Count();
  AddSubtitleFile(file, false);
  if (playlist->Tracks.Count() != before + 1)
    return;
  TTrack_Data *added = playlist->Tracks[playlist->Tracks.Count() - 1];
  // The model is put in order first and the node follows: the new node is the last child and moves
  // to the source's index, which leaves the source directly behind it.
  if (!BdPlaceExportedSubtitle(*playlist, source, added))
    return;
  if (TBD2mkvNode *addedNode = m_tree->NodeOfTrack(added)) {
    addedNode->Language = added->Language;
    m_tree->MoveNode(sourceNode->Parent, addedNode->Index(), sourceNode->Index());
  }
  m_tree->Repaint();
}

// ---- Keys and help ------------------------------------------------------------------------------

QString TBD2mkvEditor::ownHotkeyComponent(QObject *sender) const {
  // Gives the options field a name of its own in the hotkey settings; an empty result means that
  // the control is none of the page's own.
  if (sender == m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions->edit() ||
      sender == m_ui->LaE_D2m_BD_TrackEdit_eac3toOptions)
    return QStringLiteral("Edit - eac3to Options");
  return {};
}

bool TBD2mkvEditor::runOwnHotkey(const QString &command, const QString &component) {
  // Commands are compared by their stored English names, so these texts must stay the same as
  // those under which the hotkeys are kept.
  auto is = [&command](const char *name) { return command == QLatin1String(name); };
  const bool editing = trackEditing();
  const bool eac3toAudio = editing && BD2mkvSettings().TrackEditTool == 0 && SelTrack && SelTrack->Track &&
                           SelTrack->TrackKind == bdAudio && !SelTrack->Track->Eac3toTrack.isEmpty();
  // A hotkey respects a disabled box. The change goes through the box itself, so its toggled
  // handler runs as it would after a click.
  auto flip = [](QCheckBox *box) {
    if (box->isEnabled())
      box->setChecked(!box->isChecked());
  };
  if (is("Open mpls"))
    PathMplsClick();
  else if (is("Open Bluray - Folder"))
    PathBDClick();
  else if (is("Use mpls"))
    ToggleUse(focusedNode());
  else if (is("Remove Duplicate m2ts"))
    flip(m_ui->ChB_D2m_BD_mplsOptions_RemoveDuplicate);
  else if (is("Ignore First m2ts"))
    flip(m_ui->ChB_D2m_BD_mplsOptions_IgnoreFirst);
  else if (is("Ignore Last m2ts"))
    flip(m_ui->ChB_D2m_BD_mplsOptions_IgnoreLast);
  else if (is("Ready For Batch"))
    ToggleBatchMark(focusedNode());
  else if (is("Open eac3to Options")) {
    if (eac3toAudio) {
      TextFavoritesOpenClick(m_ui->SpB_D2m_BD_TrackEdit_eac3toOptionsFavs);
      m_shared->Tree->setFocus();
    }
  } else if (is("Only Checked Subs")) {
    if (editing && SelPlaylist && SelPlaylist->Playlist->Selected)
      m_ui->ChB_D2m_BD_TrackEdit_DemuxCheckedSubs->setChecked(
          !m_ui->ChB_D2m_BD_TrackEdit_DemuxCheckedSubs->isChecked());
  } else if (is("Multi Edition Prepare"))
    MultiEditionPrepareClick();
  else if (is("Extract Tracks")) {
    if (editing)
      DemuxTracksMouseUp(false);
  } else if (is("Extract Track")) {
    if (editing)
      DemuxTracksMouseUp(true);
  } else if (is("Extract All Subs")) {
    if (editing && SelPlaylist && SelPlaylist->Playlist->Selected)
      DemuxSubsClick();
  } else if (is("Create MKV"))
    CreateMKV();
  else if (is("Audio Convert"))
    AudioConvertClick();
  else if (is("eac3to Output Format")) {
    // Steps through the formats and starts over after the last: with six entries, index 5 is
    // followed by 0, and an empty box at -1 goes to 0 as well.
    if (eac3toAudio && m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->count() > 0)
      m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->setCurrentIndex(
          (m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->currentIndex() + 1) %
          m_ui->CoB_D2m_BD_TrackEdit_AudioFormat->count());
  } else if (is("Open Text Favorites")) {
    // The field in which the key was pressed chooses the favourites button; any other place falls
    // back to the eac3to options.
    if (component == QLatin1String("Edit - Track Name"))
      TextFavoritesOpenClick(m_shared->TrackNameButton);
    else if (component == QLatin1String("Edit - Edition Name"))
      TextFavoritesOpenClick(m_shared->EditionNameButton);
    else
      TextFavoritesOpenClick(m_ui->SpB_D2m_BD_TrackEdit_eac3toOptionsFavs);
  } else
    return false;
  // True means that the command belongs to this page, even if its conditions were not met and
  // nothing happened; only an unknown name gives false.
  return true;
}

}  // namespace quillon
