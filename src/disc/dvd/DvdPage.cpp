/*
 * Drives the conversion of a DVD folder or IFO file to Matroska in three modes: one click, batch
 * and Multi-Edition. StartClick parses the source into a shared model, and fillTree mirrors it in
 * nodes that hold raw pointers into that model. Edits of the focused node are written to the
 * model, which a worker thread reads. The main run sits in m_worker and a subtitle export may go
 * beside it in m_export; their results return as queued calls that check the sender. Updating
 * mutes the edit handlers while code fills the controls. ResetClick has to drop the model before
 * another start.
 */
#include "disc/dvd/DvdPage.h"

#include "disc/DiscPageSettingsSections.h"
#include "disc/common/DiscPageCommon.h"
#include "disc/cutjoin/CutJoinPanel.h"
#include "disc/dvd/DvdHandOver.h"
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/language/LanguageCodes.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/time/TimeTexts.h"
#include "services/disc/dvd/DvdLog.h"
#include "services/disc/dvd/DvdWorker.h"
#include "services/disc/model/DvdModel.h"
#include "services/disc/profiles/DiscTitleProfiles.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/PgcDemux.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/RoutineTrace.h"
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
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeView>

namespace quillon {

namespace {

// Hands out addresses inside the settings object, not copies, so a value written through them is
// at once the one that StartClick and dvdMode read.
TDiscPageSettings dvdPageSettings() {
  TDVD2mkvSettings &s = DVD2mkvSettings();
  return {&s.PathDVD_IFO, &s.PathTarget, &s.DVD2mkvMode, &s.FileNameAsSubFolder, &s.EmptySubFile};
}

const TDiscPageKind kDvdPage{"TDVD2mkvEditor", aeDVD2mkv, "DVD To mkv", "VST - DVD2mkv", dvdPageSettings};

int dvdMode() {
  return DVD2mkvSettings().DVD2mkvMode;
}

// The name of a title set as the page and the worker's log lines show it: its number.
QString ifoName(const TIFO_Data &ifo) {
  // A title set without a number is named after its file: VIDEO_TS.IFO gives VIDEO_TS.
  return ifo.TitleSetNumber.isEmpty() ? QFileInfo(ifo.NamePart).completeBaseName() : ifo.TitleSetNumber;
}

// The status-bar help of the page's own controls, and of the shared ones it explains its way.
constexpr THelpRow<TDvdSheet, TDVD2mkvEditor> kDvdSheetHelp[] = {
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathDVD>, Dlg::SelectDvdFolderIfoFiles},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathIFO>, Dlg::OpenIfoFile},
};
constexpr THelpRow<TDiscSheetControls, TDVD2mkvEditor> kDvdSharedHelp[] = {
    {TargetFolderEdit, Hlp::DestinationFolderSubfolderCreated},
    {ControlOf<&TDiscSheetControls::Start>, Dlg::DVD2mkvStart},
    {ControlOf<&TDiscSheetControls::Reset>, Dlg::ExitDVD2mkv},
};

}  // namespace

// ---- Life ---------------------------------------------------------------------------------------

TDVD2mkvEditor::TDVD2mkvEditor(TFrm_uvo *window, const TWindowOptions &options,
                               TSharedTitleProfiles &titleProfiles)
    : TDiscPageBase(kDvdPage, window, options, titleProfiles) {
  SetUpAfterSettingsKeys(this, &TDVD2mkvEditor::SetupPage, QStringLiteral("DVD2mkv"),
                         QStringLiteral("DVD page"));
  // connectOwnControls connects to this log, so it has to exist before that method runs.
  m_log = new TDvdJobLog(this);
}

TDVD2mkvEditor::~TDVD2mkvEditor() {
  // A run still going ends here: its thread is asked to stop and joined before the page goes.
  for (QPointer<TDVD2mkvThread> *run : {&m_worker, &m_export}) {
    if (*run) {
      DetachDiscRun(run->data(), this, m_log);
      delete run->data();
    }
  }
  // These are the runs that ResetClick let go. They were asked to stop there but may still be on
  // the way to their next check. The entries are QPointers, so a thread that has already been
  // deleted reads as null and is passed over.
  for (const QPointer<TDVD2mkvThread> &run : m_detached)
    if (run)
      run->wait();
  // The tree model is a QObject child, deleted after the page's own members. Clearing it here
  // removes the nodes while the model they point into can still be there. m_tree is null when
  // connectOwnControls did not run.
  if (m_tree) {
    m_tree->Clear();
  }
}

void TDVD2mkvEditor::setupOwnControls() {
  m_ui->SpB_D2m_DVD_PathDVD->setIcon(WindowImage(kImL32, 50));
  m_ui->SpB_D2m_DVD_PathIFO->setIcon(WindowImage(kImL32, 51));
  // Wider than the design: the check image, the indentation and the kind of a track fit.
  m_shared->Tree->header()->resizeSection(0, 170);
  m_ui->ChB_D2m_DVD_UseMenu->setChecked(DVD2mkvSettings().UseMenuPGCs);
}

// Maps the DVD page's widgets to the names under which the shared page code uses them. It also
// sets m_ui, which the other methods dereference, so it has to run before setupOwnControls and
// connectOwnControls.
TDiscSheetControls TDVD2mkvEditor::takeControls() {
  m_ui = &m_window->PageControls<TDvdSheet>();
  const TDvdSheet &ui = *m_ui;
  return TDiscSheetControls{
      .Sheet = ui.TaS_D2m_DVD.get(),
      .Splitter = ui.Spl_DVD2mkv,
      .MKV = ui.SpB_D2m_DVD_MKV,
      .RunBatch = ui.SpB_D2m_DVD_RunBatch,
      .UserExit = ui.SpB_D2m_DVD_UserExit,
      .PlayOpen = ui.SpB_D2m_DVD_PlayOpen,
      .Cutting = ui.SpB_D2m_DVD_Cutting,
      .AddSub = ui.SpB_D2m_DVD_AddSub,
      .TitleProfiles = ui.SpB_D2m_DVD_TitleProfiles,
      .MultiEdition = ui.SpB_D2m_DVD_DemuxMulti,
      .MultiEditionPanel = ui.Pan_SpB_D2m_DVD_DemuxMulti,
      .RunBatchPanel = ui.Pan_SpB_D2m_DVD_RunBatch,
      .AddSubPanel = ui.Pan_SpB_D2m_DVD_AddSub,
      .CuttingPanel = ui.Pan_SpB_D2m_DVD_Cutting,
      .TitleProfilesPanel = ui.Pan_SpB_D2m_DVD_TitleProfiles,
      .StartPanel = ui.Pan_D2m_DVD_Start,
      .Source = ui.LaE_D2m_DVD_PathSource,
      .Target = ui.LaE_D2m_DVD_PathTarget,
      .PathTarget = ui.SpB_D2m_DVD_PathTarget,
      .ModeLabel = ui.Lbl_D2m_DVD_Mode,
      .Mode = ui.CBE_D2m_DVD_Mode,
      .FileNameAsSubFolder = ui.ChB_D2m_DVD_FileNameAsSubFolder,
      .Start = ui.SpB_D2m_DVD_Start,
      .Reset = ui.SpB_D2m_DVD_Reset,
      .Tree = ui.VST_D2m_DVD,
      .Settings = ui.Pan_D2m_DVD_Settings,
      .FileName = ui.LaE_D2m_DVD_MKV_FileName,
      .FileTitle = ui.LaE_D2m_DVD_MKV_FileTitle,
      .EditionName = ui.LaE_D2m_DVD_MKV_EditionName,
      .EditionNameButton = ui.SpB_D2m_DVD_MKV_EditionName,
      .TrackPanel = ui.Pan_D2m_DVD_Track,
      .TrackName = ui.LaE_D2m_DVD_Track_Name,
      .TrackNameButton = ui.SpB_D2m_DVD_Track_Name,
      .Delay = ui.LaE_D2m_DVD_Track_Delay,
      .LanguageLabel = ui.Lbl_D2m_DVD_Settings_Track_Lng,
      .Language = ui.CBE_D2m_DVD_Track_LngIETF,
      .Default = ui.ChB_D2m_DVD_Track_Default,
      .Forced = ui.ChB_D2m_DVD_Track_Forced,
      .Compression = ui.ChB_D2m_DVD_Track_Compression,
      .InfoLog = ui.PgC_D2m_DVD_InfoLog,
      .LogSheet = ui.TaS_D2m_DVD_Log.get(),
      .Info = ui.Mem_D2m_DVD_Info,
      .Log = ui.Mem_D2m_DVD_Log,
      .LogMTX = ui.Mem_D2m_DVD_LogMTX,
      .LogBDS2S = ui.Mem_D2m_DVD_LogBDS2S,
  };
}

void TDVD2mkvEditor::connectOwnControls() {
  m_tree = new TDvdTreeModel(this);
  // Level 0 holds the title sets, which can be neither used nor marked, so clicks there end here.
  // The batch mark in column 3 reacts in batch mode and on titles and menus; tracks have none.
  bindTree<TDVD2mkvNode>(m_tree, this, [this](TDVD2mkvNode *node, TDiscTreeClick click) {
    if (!node || node->Level() == 0)
      return;
    if (click == TDiscTreeClick::ToggleUse)
      ToggleUse(node);
    else if (click == TDiscTreeClick::Column3 && dvdMode() == dvdModeBatch && node->IsTitleOrMenu())
      ToggleBatchMark(node);
  });

  connect(m_ui->SpB_D2m_DVD_PathDVD, &QToolButton::clicked, this, [this] { PathDVDClick(); });
  connect(m_ui->SpB_D2m_DVD_PathIFO, &QToolButton::clicked, this, [this] { PathIFOClick(); });
  connect(m_ui->ChB_D2m_DVD_UseMenu, &QCheckBox::toggled, this, [this] { UseMenuChange(); });
  connect(m_ui->CoB_D2m_DVD_Track_DelayVobIDs, &QComboBox::currentIndexChanged, this,
          [this] { TrackDelayVobIDsChange(); });

  // A new line brings the log sheet to the front. A method that wants another sheet shown
  // therefore has to switch to it after its last log line, as onCreateMKVDone does with the
  // mkvmerge log.
  connect(m_log, &TDvdJobLog::LineAdded, this, [this](const QString &line) {
    m_shared->InfoLog->setCurrentWidget(m_shared->LogSheet);
    m_shared->Log->appendPlainText(line);
    ShowLogEnd(m_shared->Log);
  });
  connectSharedLogs(m_log);
  DeclareStatusHelp(*m_ui, *this, kDvdSheetHelp);
  DeclareStatusHelp(*m_shared, *this, kDvdSharedHelp);
}

void TDVD2mkvEditor::createMKV() {
  CreateMKVClick();
}

void TDVD2mkvEditor::runMultiEdition() {
  DemuxMultiClick();
}

void TDVD2mkvEditor::recaption() {
  recaptionShared();
  m_shared->ModeLabel->setText(GetCmpText(Cmp::DvdEditingMode));
  m_ui->ChB_D2m_DVD_UseMenu->setText(GetCmpText(Cmp::UseMenus));
  m_tree->setHeaderData(0, Qt::Horizontal, GetCmpText(Cmp::TitlesTracks), Qt::DisplayRole);
  m_ui->Lbl_D2m_DVD_Track_DelayVobIDs->setText(QStringLiteral("VobID ") + GetCmpText(Cmp::Tracks));
  // The box is empty until fillVobIDBox has run. Changing the text of entry 0 in place keeps the
  // chosen entry and its index, where a refill would lose both.
  if (m_ui->CoB_D2m_DVD_Track_DelayVobIDs->count() > 0)
    m_ui->CoB_D2m_DVD_Track_DelayVobIDs->setItemText(0, GetCmpText(Cmp::MainTrack));
  // The Info pane's captions follow the language as the rest of the page does.
  if (m_bound)
    fillInfo(focusedNode());
}

// ---- Source, target, mode -----------------------------------------------------------------------

void TDVD2mkvEditor::PathDVDClick() {
  NoteRoutine("TDVD2mkvEditor.PathDVDClick");
  BrowseFolderInto(m_shared->Source, TFolderPurpose::DvdFolder, DVD2mkvSettings().PathDVD_IFO);
}

void TDVD2mkvEditor::PathIFOClick() {
  NoteRoutine("TDVD2mkvEditor.PathIFOClick");
  BrowseFileInto(m_shared->Source, TOpenPurpose::IfoFile, DVD2mkvSettings().PathDVD_IFO);
}

void TDVD2mkvEditor::applyLayout() {
  const int mode = dvdMode();
  applySharedLayout(mode);
  // fillTree reads the menu setting while it builds the tree, so the box is open for change in
  // batch mode and while no model is loaded. A later change would not reach the tree that is
  // shown.
  m_ui->ChB_D2m_DVD_UseMenu->setEnabled(mode == dvdModeBatch && !m_model);
  m_ui->Lbl_D2m_DVD_Track_DelayVobIDs->setVisible(mode == dvdModeMulti);
  m_ui->CoB_D2m_DVD_Track_DelayVobIDs->setVisible(mode == dvdModeMulti);
  m_ui->Pan_SpB_D2m_DVD_DemuxMulti->setVisible(mode == dvdModeMulti);
  m_ui->Pan_SpB_D2m_DVD_PlayOpen->setVisible(mode != dvdMode1Click);
}

void TDVD2mkvEditor::UseMenuChange() {
  NoteRoutine("TDVD2mkvEditor.UseMenuChange");
  // A change made while Updating is set comes from code and not from the user, so it is not
  // stored.
  if (!Updating)
    DVD2mkvSettings().UseMenuPGCs = m_ui->ChB_D2m_DVD_UseMenu->isChecked();
}

void TDVD2mkvEditor::AddLog(const QString &text, bool clearFirst) {
  addLogLine(m_log, text, clearFirst);
}

// Looks for the tools a run needs and notes which PgcDemux variants exist; one of the two is
// enough to start. fillTree later needs the plain variant, HasPgcDemux, before it offers menus.
// With several programs missing, the one found last is reported, as each finding replaces the one
// before.
bool TDVD2mkvEditor::checkPrograms() {
  QString missing;
  if (!MKVmergeExists())
    missing = QStringLiteral("mkvmerge");
  HasPgcDemux = TPgcDemux::Program(false).exists;
  HasPgcDemuxMod = TPgcDemux::Program(true).exists;
  if (!HasPgcDemux && !HasPgcDemuxMod)
    missing = QStringLiteral("PgcDemux");
  if (const QString tool = MissingBDSup2Sub(); !tool.isEmpty())
    missing = tool;
  return ReportMissingProgram(missing);
}

void TDVD2mkvEditor::StartClick() {
  NoteRoutine("TDVD2mkvEditor.StartClick");
  // A loaded model blocks a second start until ResetClick has dropped it, and so does a run that
  // is still going.
  if (!m_bound || m_model || m_worker)
    return;
  ShowStatus(m_window, clBtnFace, QString(), false);
  if (!checkPrograms())
    return;
  AddLog(GetDlgText(Dlg::DVD2mkvStart), true);
  const TDVD2mkvSettings &s = DVD2mkvSettings();
  if (s.PathDVD_IFO.trimmed().isEmpty()) {
    ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::NoDvdIfoFileSelected), true);
    return;
  }
  if (!CheckTargetFolder(s.PathTarget) || !CheckFreeSpace(s.PathTarget, s.MinFreeSpace))
    return;
  AddLog(GetDlgText(Dlg::IfoParsingStart));
  // The parse result stays in a local until it is known to hold a title set. A source without one
  // thus leaves m_model null and the page ready for another start. Parse errors alone do not end
  // the start: they are logged, and the title sets that were read are used.
  auto model = MakeDvdJobModel(s.PathDVD_IFO);
  AddLog(GetDlgText(Dlg::IfoParsingEnd));
  if (!model->ErrorText.isEmpty())
    AddLog(GetDlgText(Dlg::ErrorsOccurredWhileParsingIfo) + model->ErrorText);
  if (model->IFOs.IsEmpty()) {
    ShowStatus(m_window, m_options.ColorWarning, GetDlgText(Dlg::NoIfoFilesFound), true);
    clearLog(m_log);
    return;
  }
  // fillTree walks m_model and the guards of the other methods test it, so it is set before the
  // tree is built.
  m_model = std::move(model);
  m_model->TargetFolder = s.PathTarget;
  m_shared->StartPanel->setEnabled(false);
  setEnabled(m_shared->Tree, true, false);
  m_shared->Settings->setEnabled(true);
  m_shared->Reset->setEnabled(true);
  m_ui->ChB_D2m_DVD_UseMenu->setEnabled(false);
  fillTree();
  switch (dvdMode()) {
    case dvdMode1Click:
      prepareOneClick();
      break;
    case dvdModeBatch:
      setBarButton(m_shared->MKV, false);
      // fillTree leaves menus out without the plain PgcDemux, even when the menu option is
      // checked; the line tells the user why.
      if (!HasPgcDemux)
        AddLog(GetDlgText(Dlg::MenusNotUsedPgcDemuxRequired));
      break;
    default:
      // The source had title sets, but fillTree kept none with two titles or more. ResetClick
      // releases the model, so the user can choose another source at once.
      if (m_tree->Root()->ChildCount() == 0) {
        ResetClick();
        ShowStatus(m_window, m_options.ColorWarning, GetDlgText(Dlg::NoTooFewMultiSegmentTitles), true);
      }
      break;
  }
}

// Builds two levels: title sets, and below them their titles and, in batch mode, menus. Track
// nodes come later, when a run has demuxed an item. The nodes own none of the IFO, title and menu
// objects they point to, so the tree has to be cleared before the model goes.
void TDVD2mkvEditor::fillTree() {
  m_tree->Clear();
  const int mode = dvdMode();
  for (TIFO_Data *ifo : m_model->IFOs) {
    // An edition file needs at least two titles, so a set with none or one gets no node in
    // Multi-Edition.
    if (mode == dvdModeMulti && ifo->Titles.Count() < 2)
      continue;
    // The title set's node comes with its first title or menu.
    TDVD2mkvNode *ifoNode = nullptr;
    auto addIfoNode = [this, ifo, &ifoNode] {
      if (ifoNode)
        return;
      auto node = std::make_unique<TDVD2mkvNode>();
      node->Caption = QStringLiteral("IFO ") + ifoName(*ifo);
      node->IFO = ifo;
      ifoNode = m_tree->AddNode(nullptr, std::move(node));
    };
    for (TTitle_Data *title : ifo->Titles) {
      addIfoNode();
      auto node = std::make_unique<TDVD2mkvNode>();
      node->Caption = QString::number(title->TitleNumber);
      node->CheckImage = dtiUnused;
      node->IFO = ifo;
      node->Title = title;
      node->Duration = title->PGC ? NsToTime(TimeFormat::Millis, title->PGC->PlaybackTime) : QString();
      m_tree->AddNode(ifoNode, std::move(node));
    }
    if (mode == dvdModeMulti && ifoNode && ifoNode->ChildCount() < 2) {
      m_tree->RemoveNode(ifoNode);
      continue;
    }
    // Menus need the plain PgcDemux, the user's option and batch mode. addIfoNode is called here
    // again because a set may have menus but no title, and then has no node yet.
    if (mode == dvdModeBatch && HasPgcDemux && DVD2mkvSettings().UseMenuPGCs) {
      for (TMenu_Data *menu : ifo->Menus) {
        addIfoNode();
        auto node = std::make_unique<TDVD2mkvNode>();
        node->Caption = QString::number(menu->LanguageUnit) + u'.' + QString::number(menu->MenuNumber);
        node->CheckImage = dtiUnused;
        node->IFO = ifo;
        node->Menu = menu;
        node->Duration = menu->PGC ? NsToTime(TimeFormat::Millis, menu->PGC->PlaybackTime) : QString();
        m_tree->AddNode(ifoNode, std::move(node));
      }
    }
  }
  m_shared->Tree->expandAll();
  m_shared->Tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  if (m_tree->Root()->ChildCount() > 0)
    focusNode(m_tree->Root()->Child(0));
  m_shared->Tree->setFocus();
}

// One-click mode starts with the titles in the tree selected and named, so that a mux can follow
// without further input. The user can still take titles out with ToggleUse.
void TDVD2mkvEditor::prepareOneClick() {
  for (auto &ifoNode : m_tree->Root()->Children) {
    for (auto &node : ifoNode->Children) {
      if (!node->Title)
        continue;
      node->Title->Selected = true;
      node->CheckImage = dtiUsed;
      // The set 01 and its title 3 give IFO 01 - Title 3, with the catalogue's word for title. A
      // title with an angle other than 0 gets the angle suffix too, which tells the angles of one
      // title apart.
      QString name = ifoNode->Caption + QStringLiteral(" - ") + GetCmpText(Cmp::Title) + u' ' + node->Caption;
      if (node->Title->Angle != 0)
        name += AngleSuffix(node->Title->Angle);
      node->Title->FileName = name;
    }
  }
  m_tree->Repaint();
  setBarButton(m_shared->MKV, true);
  // The focus was set before the names existed, so the focused node is shown again to bring its
  // new name into the edits.
  refreshFocus();
}

// Returns the page to its state before StartClick without waiting for a run. Runs are cut off from
// the page first, then the pointers to nodes are cleared, then the nodes go, and the model comes
// last.
void TDVD2mkvEditor::ResetClick() {
  NoteRoutine("TDVD2mkvEditor.ResetClick");
  if (!m_bound)
    return;
  // A run goes on to its next check; it holds the model itself. Its end call no longer
  // belongs to this page.
  m_detached.removeAll(nullptr);
  for (QPointer<TDVD2mkvThread> *run : {&m_worker, &m_export}) {
    if (*run) {
      (*run)->RequestStop();
      DetachDiscRun(run->data(), this, m_log);
      // The page forgets the run but keeps it in this list, so that the destructor and StopRuns
      // can still wait for its thread. With m_worker null a new start is possible while the old
      // run winds down.
      m_detached << *run;
      *run = nullptr;
    }
  }
  // What the dropped runs sent before they were cut off is still queued: it goes too.
  QCoreApplication::removePostedEvents(m_log, QEvent::MetaCall);
  // These point at nodes that the Clear below deletes, so they are emptied before it.
  SelIFO = SelTitle = SelTrack = nullptr;
  UseTitleNode = nullptr;
  VobIDIFONode = nullptr;
  VobIDIndex = 0;
  // Emptying the edits and boxes fires their change signals. With Updating set the handlers ignore
  // them and do not write blank values into settings or model.
  Updating = true;
  m_tree->Clear();
  resetSharedControls();
  setBarButton(m_ui->SpB_D2m_DVD_DemuxMulti, false);
  setEnabled(m_ui->CoB_D2m_DVD_Track_DelayVobIDs, false, true);
  m_log->Clear();
  m_shared->InfoLog->setCurrentIndex(1);
  m_ui->ChB_D2m_DVD_UseMenu->setEnabled(dvdMode() == dvdModeBatch);
  Updating = false;
  // The page gives up its share last, after the nodes that point into the model are gone. A
  // dropped run keeps the model alive through its own share until it ends.
  m_model.reset();
}

// ---- Tree ---------------------------------------------------------------------------------------

TDVD2mkvNode *TDVD2mkvEditor::focusedNode() const {
  return currentNode(m_tree);
}

// A track leads to the title or menu above it and a title or menu to itself. A title set or no
// focus gives null, which callers have to test.
TDVD2mkvNode *TDVD2mkvEditor::itemNodeOfFocus() const {
  TDVD2mkvNode *node = focusedNode();
  if (!node)
    return nullptr;
  if (node->IsTrack())
    return node->Parent;
  return node->IsTitleOrMenu() ? node : nullptr;
}

void TDVD2mkvEditor::focusNode(TDVD2mkvNode *node) {
  focusIndex(m_tree->IndexOf(node));
}

void TDVD2mkvEditor::refreshFocus() {
  FocusChanged(focusedNode());
}

// The pane is cleared before the test, so a null node leaves it empty. A title set has information
// in Multi-Edition after its demux, a title or menu shows its segment map, and a track its stream
// ID. An external subtitle comes from a file and not from a disc stream, so it shows no ID.
void TDVD2mkvEditor::fillInfo(const TDVD2mkvNode *node) {
  m_shared->Info->clear();
  if (!node)
    return;
  const auto line = [this](const QString &caption, const QString &value) {
    m_shared->Info->appendPlainText(caption + QStringLiteral(": ") + value);
  };
  if (node->Level() == 0) {
    if (dvdMode() == dvdModeMulti && node->IFO->SegmentsDemuxed)
      line(GetCmpText(Cmp::MultiEditionSegmentMap), node->IFO->VobIDText);
  } else if (node->IsTitleOrMenu()) {
    const TDVDItem *item = node->Item();
    line(GetCmpText(Cmp::SegmentMap), item->VobIDText);
    if (item->PGC) {
      line(GetCmpText(Cmp::AudioTracks), item->PGC->AudioSummary);
      line(GetCmpText(Cmp::SubtitleTracks), item->PGC->SubPicSummary);
    }
  } else if (const TDataAudio *audio = AsAudio(node->Track)) {
    line(QStringLiteral("ID"), audio->StreamID);
  } else if (const TDataSubPic *sub = AsSubPic(node->Track); sub && node->TrackKind == dtkSubPic) {
    line(QStringLiteral("ID"), sub->StreamID);
  }
}

// Derives SelIFO, SelTitle and SelTrack from the level of the node and sets the controls to match.
// SelTrack is set for a track alone, and then the other two are set as well; the edit handlers
// rely on that. A run in m_worker keeps the edits and the buttons that change data locked. It can
// be called again for the same node to refresh the controls after a change, as refreshFocus does.
void TDVD2mkvEditor::FocusChanged(TDVD2mkvNode *node) {
  if (!m_bound)
    return;
  // Without a node the selection is dropped, but the controls stay as they were.
  if (!node) {
    SelIFO = SelTitle = SelTrack = nullptr;
    return;
  }
  const int mode = dvdMode();
  const bool running = m_worker != nullptr;
  Updating = true;
  fillInfo(node);
  m_shared->InfoLog->setCurrentIndex(0);
  if (node->Level() == 0) {
    SelIFO = node;
    SelTitle = SelTrack = nullptr;
    setEnabled(m_shared->FileName, false, true);
    setEnabled(m_shared->FileTitle, false, true);
    setBarButton(m_shared->AddSub, false);
    setBarButton(m_shared->PlayOpen, false);
    setBarButton(m_shared->TitleProfiles, false);
    if (mode == dvdModeBatch) {
      setBarButton(m_shared->MKV, false);
      setBarButton(m_shared->Cutting, false);
    }
    if (mode != dvdMode1Click)
      ShowTrackPanel(false);
    if (mode == dvdModeMulti) {
      setEnabled(m_shared->EditionName, false, true);
      m_shared->EditionNameButton->setEnabled(false);
    }
  } else if (node->IsTitleOrMenu()) {
    SelIFO = node->Parent;
    SelTitle = node;
    SelTrack = nullptr;
    TDVDItem *item = node->Item();
    showFileEdits(!running, item->FileName, item->SegmentTitle);
    const bool used = item->Selected;
    bool profiles = node->Title && used && mode != dvdMode1Click;
    // The titles of a set make one file in Multi-Edition, so profiles are offered on the first
    // title, the one at index 0, which is also where onDemuxMultiDone hangs the tracks.
    if (mode == dvdModeMulti)
      profiles = profiles && node->Index() == 0;
    setBarButton(m_shared->TitleProfiles, profiles && !running);
    setBarButton(m_shared->AddSub, used && mode != dvdMode1Click && !running);
    setBarButton(m_shared->PlayOpen, used && mode != dvdMode1Click);
    if (mode == dvdModeBatch) {
      setBarButton(m_shared->Cutting, used && node->Title && !running);
      setBarButton(m_shared->MKV, used && !running);
      ShowTrackPanel(false);
    } else if (mode == dvdModeMulti) {
      ShowTrackPanel(false);
      // The demux needs two selected titles in a set that is not yet demuxed: with one selected
      // the button is off, with the second it comes on.
      setBarButton(m_ui->SpB_D2m_DVD_DemuxMulti,
                   !node->IFO->SegmentsDemuxed && node->IFO->SelectedCount >= 2 && !running);
      showEditionName(!running, node->Title ? node->Title->EditionName : QString());
    }
  } else {
    // A track lies at level 2, so its title or menu is one step up and its title set two.
    SelIFO = node->Parent->Parent;
    SelTitle = node->Parent;
    SelTrack = node;
    TDVDItem *item = SelTitle->Item();
    showFileEdits(!running, item->FileName, item->SegmentTitle);
    if (mode != dvdMode1Click)
      ShowTrackPanel(!running);
    setBarButton(m_shared->AddSub, item->Selected && !running);
    setBarButton(m_shared->PlayOpen, item->Selected);
    if (mode == dvdModeBatch) {
      setBarButton(m_shared->Cutting, SelTitle->Title != nullptr && item->Selected && !running);
      setBarButton(m_shared->MKV, item->Selected && !running);
      setBarButton(m_shared->TitleProfiles, SelTitle->Title != nullptr && item->Selected && !running);
    } else if (mode == dvdModeMulti) {
      setBarButton(m_ui->SpB_D2m_DVD_DemuxMulti, false);
      showEditionName(!running, SelTitle->Title ? SelTitle->Title->EditionName : QString());
      setBarButton(m_shared->TitleProfiles,
                   SelTitle->Title && item->Selected && SelTitle->Index() == 0 && !running);
    }
  }
  // In Multi-Edition the whole title set is muxed, so the button depends on the set and not on the
  // node in focus. SegmentsDemuxed has to be true, because the mux works on the files the demux
  // made.
  if (mode == dvdModeMulti)
    setBarButton(m_shared->MKV, SelIFO && SelIFO->IFO->SegmentsDemuxed && !running);
  Updating = false;
}

void TDVD2mkvEditor::TreeMouseMove(TDVD2mkvNode *node) {
  // While the editions of a title set can still be reordered, the tree says how.
  if (dvdMode() != dvdModeMulti || !m_model)
    return;
  if (node && node->IFO && !node->IFO->SegmentsDemuxed)
    ShowStatusHelp(m_window, GetHlpText(Hlp::EditionsMovedDragDropAfter), true);
  else
    ShowStatus(m_window, clBtnFace, QString(), false);
}

// Switches a title, menu or track between used and unused, with a different effect in each mode.
// One click just flips the flag, batch starts a demux at once, and Multi-Edition counts the choice
// towards the joint demux. It does nothing while a main run is going, as the worker reads the same
// flags.
void TDVD2mkvEditor::ToggleUse(TDVD2mkvNode *node) {
  if (!node || !m_model || node->Level() == 0 || m_worker)
    return;
  const int mode = dvdMode();
  if (node->IsTitleOrMenu()) {
    TDVDItem *item = node->Item();
    if (mode == dvdMode1Click) {
      item->Selected = !item->Selected;
      node->CheckImage = item->Selected ? dtiUsed : dtiUnused;
    } else if (mode == dvdModeBatch) {
      // In batch mode a used item cannot be switched off again here, since its selection has
      // already started a demux. UseTitle and onUseTitleDone take the selection back when the run
      // cannot start or fails.
      if (item->Selected)
        return;
      item->Selected = true;
      node->CheckImage = dtiUsed;
      // UseTitle and the end handler of its run work on this node, whatever has the focus by then.
      UseTitleNode = node;
      m_tree->Repaint();
      UseTitle();
      return;
    } else {
      // After the demux the choice of titles is fixed, because the segments and files were made
      // from it. Menus take no part in editions.
      if (node->IFO->SegmentsDemuxed || !node->Title)
        return;
      item->Selected = !item->Selected;
      node->CheckImage = item->Selected ? dtiUsed : dtiUnused;
      // The count has to follow the Selected flags exactly, since it alone decides about the demux
      // button. Deselecting one of two titles brings it from 2 to 1 and switches the button off.
      node->IFO->SelectedCount += item->Selected ? 1 : -1;
      setBarButton(m_ui->SpB_D2m_DVD_DemuxMulti, node->IFO->SelectedCount >= 2);
    }
  } else {
    // The video track is part of the output in any case, so it cannot be deselected.
    if (node->TrackKind == dtkVideo)
      return;
    bool selected = false;
    if (TDataAudio *audio = AsAudio(node->Track)) {
      audio->Selected = !audio->Selected;
      selected = audio->Selected;
    } else if (TDataSubPic *sub = AsSubPic(node->Track)) {
      sub->Selected = !sub->Selected;
      selected = sub->Selected;
    }
    // The segment titles hold their own copies of the tracks. The choice is passed to the track at
    // the same index in each of them, which works as long as their track order equals that of the
    // rows shown.
    if (mode == dvdModeMulti && node->Title && node->TrackKind != dtkExternalSub) {
      const int index = node->Index();
      for (TTitle_Data *segment : node->Title->SegmentTitles) {
        if (TDataAudio *audio = AsAudio(segment->GetTrack(index)))
          audio->Selected = selected;
        else if (TDataSubPic *sub = AsSubPic(segment->GetTrack(index)))
          sub->Selected = selected;
      }
    }
    node->CheckImage = selected ? dtiUsed : dtiUnused;
  }
  m_tree->Repaint();
}

// Marks a used title or menu for the batch run or takes the mark back. An item that is not used
// has no demuxed tracks to mux, so it is refused.
void TDVD2mkvEditor::ToggleBatchMark(TDVD2mkvNode *node) {
  if (!node || !node->IsTitleOrMenu() || dvdMode() != dvdModeBatch || m_worker)
    return;
  TDVDItem *item = node->Item();
  if (!item->Selected)
    return;
  item->ReadyForBatch = !item->ReadyForBatch;
  // The count moves by one with each change: marking a third item takes it from 2 to 3, unmarking
  // it back to 2. RunBatchClick refuses a count of 0.
  SetBatchCount(BatchCount + (item->ReadyForBatch ? 1 : -1));
  m_tree->Repaint();
}

// Batch mode allows tracks to be moved, except the video track at index 0. Multi-Edition has two
// phases: before the demux the titles are moved, which orders the editions, and after it the
// tracks. One-click mode moves nothing, and neither does a page with a run going or without a
// model.
bool TDVD2mkvEditor::CanDrag(TDVD2mkvNode *node) const {
  if (!node || !m_model || m_worker)
    return false;
  const int mode = dvdMode();
  if (mode == dvdModeBatch)
    return node->IsTrack() && node->Index() > 0;
  if (mode == dvdModeMulti) {
    if (!node->IFO || !node->IFO->SegmentsDemuxed)
      return node->IsTitleOrMenu() && node->Title;
    return node->IsTrack() && node->Index() > 0;
  }
  return false;
}

bool TDVD2mkvEditor::CanDrop(TDVD2mkvNode *dragged, TDVD2mkvNode *target, int position) const {
  if (!IsSiblingDrop(dragged, target) || !CanDrag(dragged))
    return false;
  const int mode = dvdMode();
  const int level = dragged->Level();
  if (mode == dvdModeBatch && level != 2)
    return false;
  // The level that may move changes with the demux: 1 for titles before it, 2 for tracks after it.
  if (mode == dvdModeMulti && level != (dragged->IFO->SegmentsDemuxed ? 2 : 1))
    return false;
  // Nothing goes before the video track.
  if (level == 2 && target->Index() == 0 && position < 0)
    return false;
  return DropMovesNode(dragged, target, position);
}

bool TDVD2mkvEditor::Drop(TDVD2mkvNode *dragged, TDVD2mkvNode *target, int position) {
  if (!CanDrop(dragged, target, position))
    return false;
  const int from = dragged->Index();
  const int at = target->Index();
  // The final position: above a node is before it, below is after it; on a node is after it
  // when it lies below the dragged node and before it otherwise, after the video track always.
  bool after = position > 0 || (position == 0 && at > from);
  // Dropping track 3 right on the video track gives false by the rule above, since 0 is not
  // greater than 3. This turns it to true, so the track lands behind the video and the video stays
  // first.
  if (position == 0 && dragged->Level() == 2 && at == 0)
    after = true;
  int to = DropIndex(from, at, after);
  TDVD2mkvNode *parent = dragged->Parent;
  // The rows move first and the model follows below with the same two indexes. Both orders have to
  // stay equal, because ToggleUse and the delay methods find a segment's track by the index of its
  // row. If the tree refuses the move, the model is left alone.
  if (!m_tree->MoveNode(parent, from, to))
    return false;
  if (dragged->Level() == 2) {
    if (dvdMode() == dvdModeMulti && dragged->Title)
      dragged->Title->MoveTrack(from, to);
    else if (TDVDItem *item = parent->Item())
      item->Tracks.Move(from, to);
  } else {
    dragged->IFO->Titles.Move(from, to);
  }
  m_tree->Repaint();
  return true;
}

// ---- Properties ---------------------------------------------------------------------------------

void TDVD2mkvEditor::setFileText(QString TDVDItem::*text, const QString &value) {
  // In Multi-Edition the titles of the title set make one file: each of them takes the text.
  if (SelTitle->Menu)
    SelTitle->Menu->*text = value;
  else if (dvdMode() == dvdModeMulti)
    for (TTitle_Data *title : SelTitle->IFO->Titles) title->*text = value;
  else
    SelTitle->Title->*text = value;
}

void TDVD2mkvEditor::MKVFileNameChange() {
  NoteRoutine("TDVD2mkvEditor.MKVFileNameChange");
  // FocusChanged fills the edits with Updating set, and that must not be written back as if the
  // user had typed it.
  if (Updating || !SelTitle)
    return;
  setFileText(&TDVDItem::FileName, cleanedFileName());
}

void TDVD2mkvEditor::MKVFileTitleChange() {
  NoteRoutine("TDVD2mkvEditor.MKVFileTitleChange");
  if (Updating || !SelTitle)
    return;
  setFileText(&TDVDItem::SegmentTitle, m_shared->FileTitle->edit()->text());
}

// Unlike file name and file title, which setFileText gives to the whole title set in
// Multi-Edition, the edition name belongs to the focused title alone.
void TDVD2mkvEditor::MKVEditionNameChange() {
  NoteRoutine("TDVD2mkvEditor.MKVEditionNameChange");
  if (Updating || !SelTitle || !SelTitle->Title)
    return;
  SelTitle->Title->EditionName = m_shared->EditionName->edit()->text();
}

// Needs a focused track, since SelTrack is read without a test. Disc subtitles and external ones
// share the last value.
int TDVD2mkvEditor::trackFavorites() const {
  return SelTrack->TrackKind == dtkVideo ? 10 : SelTrack->TrackKind == dtkAudio ? 8 : 9;
}

// Fills the track controls from the stream behind SelTrack, or empties them when the panel is off
// or no track is selected. FocusChanged therefore has to set SelTrack before it calls this.
void TDVD2mkvEditor::ShowTrackPanel(bool on) {
  enableTrackPanel(on);
  if (!on || !SelTrack) {
    ShownLanguage.clear();
    clearTrackProperties(m_ui->CoB_D2m_DVD_Track_DelayVobIDs);
    return;
  }
  TDataTrack *stream = SelTrack->Track;
  // FocusChanged calls this with Updating already set and goes on filling controls afterwards.
  // Putting back the old value, and not simply false, keeps the handlers muted until it is done.
  const bool wasUpdating = Updating;
  Updating = true;
  m_shared->TrackName->edit()->setText(stream->TrackName);
  const int kind = SelTrack->TrackKind;
  const bool audio = kind == dtkAudio;
  const bool sub = kind == dtkSubPic || kind == dtkExternalSub;
  enableTrackFlags(audio, sub);
  setEnabled(m_ui->CoB_D2m_DVD_Track_DelayVobIDs, audio, true);
  m_ui->Lbl_D2m_DVD_Track_DelayVobIDs->setEnabled(audio);
  // In Multi-Edition the delay shown depends on the entry chosen in the VobID box, so fillVobIDBox
  // sets the edit. In the other modes there is one delay per track.
  if (TDataAudio *a = AsAudio(stream)) {
    if (dvdMode() == dvdModeMulti)
      fillVobIDBox(SelTrack, a->Delay);
    else
      m_shared->Delay->edit()->setText(a->Delay);
  }
  if (TDataSubPic *s = AsSubPic(stream))
    showTrackFlags(s->DefaultFlag, s->ForcedFlag, s->Compression);
  showTrackLanguage(stream->LanguageCode);
  Updating = wasUpdating;
}

void TDVD2mkvEditor::fillVobIDBox(TDVD2mkvNode *trackNode, const QString &delay) {
  TDVD2mkvNode *ifoNode = trackNode->Parent ? trackNode->Parent->Parent : nullptr;
  if (!ifoNode)
    return;
  // Moving between tracks of the same title set keeps the chosen VobID, so the user can compare or
  // edit one segment across tracks. Entry 0 is the main track, and entry n stands for segment
  // title n - 1. If that segment has no audio at this index, the main delay is shown.
  if (ifoNode == VobIDIFONode) {
    const TDataAudio *copy = nullptr;
    if (VobIDIndex > 0 && trackNode->Title)
      if (TTitle_Data *segment = trackNode->Title->GetSegmentTitle(VobIDIndex - 1))
        copy = AsAudio(segment->GetTrack(trackNode->Index()));
    m_shared->Delay->edit()->setText(VobIDIndex > 0 && copy ? copy->Delay : delay);
    m_ui->CoB_D2m_DVD_Track_DelayVobIDs->setCurrentIndex(VobIDIndex);
    return;
  }
  VobIDIFONode = ifoNode;
  VobIDIndex = 0;
  // The caller has set Updating, so the index changes caused by emptying and filling the box are
  // ignored by TrackDelayVobIDsChange.
  m_ui->CoB_D2m_DVD_Track_DelayVobIDs->clear();
  m_ui->CoB_D2m_DVD_Track_DelayVobIDs->addItem(GetCmpText(Cmp::MainTrack));
  TIFO_Data *ifo = ifoNode->IFO;
  // The list skips as many segments as the main title has VobIDs. With 4 VobIDs in the main title
  // and 6 segments, the box gets the main track and the segments at 4 and 5, as entries 1 and 2.
  // Without a main title or its VobIDs the list starts at 0.
  const int first = ifo->MainTitle && ifo->MainTitle->VobIDs ? int(ifo->MainTitle->VobIDs->size()) : 0;
  for (int i = first; i < ifo->VobIDSegments.Count(); ++i)
    m_ui->CoB_D2m_DVD_Track_DelayVobIDs->addItem(QStringLiteral("VobID ") + ifo->VobIDSegments[i]->VobID);
  m_ui->CoB_D2m_DVD_Track_DelayVobIDs->setCurrentIndex(0);
  m_shared->Delay->edit()->setText(delay);
}

void TDVD2mkvEditor::TrackNameChange() {
  NoteRoutine("TDVD2mkvEditor.TrackNameChange");
  if (Updating || !SelTrack)
    return;
  // The name is kept twice: in the node, which the tree shows, and in the stream, which is part of
  // the model. Both have to be set, or the two drift apart.
  SelTrack->TrackName = m_shared->TrackName->edit()->text();
  SelTrack->Track->TrackName = SelTrack->TrackName;
  m_tree->Repaint();
}

void TDVD2mkvEditor::TrackLanguageChange() {
  NoteRoutine("TDVD2mkvEditor.TrackLanguageChange");
  if (Updating || !SelTrack)
    return;
  const QString tag = chosenLanguageTag();
  // An empty tag means no usable choice, so the track keeps its former language.
  if (tag.isEmpty())
    return;
  SelTrack->Language = tag;
  SelTrack->Track->LanguageCode = tag;
  ShownLanguage = tag;
  m_tree->Repaint();
}

// Joins three tests in one for the handlers: null while code fills the controls, null without a
// focused track, and null when the track is no subtitle. editedAudio does the same for audio.
TDataSubPic *TDVD2mkvEditor::editedSubtitle() const {
  return Updating || !SelTrack ? nullptr : AsSubPic(SelTrack->Track);
}

TDataAudio *TDVD2mkvEditor::editedAudio() const {
  return Updating || !SelTrack ? nullptr : AsAudio(SelTrack->Track);
}

// Takes the state of the check box into the focused subtitle. SelTitle can be used here because
// FocusChanged sets it whenever it sets SelTrack.
void TDVD2mkvEditor::TrackDefaultChange() {
  NoteRoutine("TDVD2mkvEditor.TrackDefaultChange");
  TDataSubPic *sub = editedSubtitle();
  if (!sub)
    return;
  const int value = DiscCheckStateToFlag(m_shared->Default->checkState());
  if (value == 1) {
    nameDefaultSubtitle(sub->TrackName);
    // At most one subtitle track of a title is the default track.
    if (TDVDItem *item = SelTitle->Item())
      for (TDataTrack *track : item->Tracks)
        if (TDataSubPic *other = AsSubPic(track); other && other != sub && other->DefaultFlag == 1) {
          other->DefaultFlag = 0;
          break;
        }
  }
  sub->DefaultFlag = value;
}

void TDVD2mkvEditor::TrackForcedChange() {
  NoteRoutine("TDVD2mkvEditor.TrackForcedChange");
  if (TDataSubPic *sub = editedSubtitle()) {
    sub->ForcedFlag = m_shared->Forced->isChecked();
    m_tree->Repaint();
  }
}

void TDVD2mkvEditor::TrackCompressionChange() {
  NoteRoutine("TDVD2mkvEditor.TrackCompressionChange");
  if (TDataSubPic *sub = editedSubtitle())
    sub->Compression = DiscCheckStateToFlag(m_shared->Compression->checkState());
}

void TDVD2mkvEditor::TrackDelayChange() {
  NoteRoutine("TDVD2mkvEditor.TrackDelayChange");
  TDataAudio *audio = editedAudio();
  if (!audio)
    return;
  const QString text = m_shared->Delay->edit()->text();
  // With a VobID chosen, the text belongs to that segment's copy of the track: entry 2 writes to
  // segment title 1. The method returns even when there is no such copy, so the main track's delay
  // is not overwritten by a value meant for a segment.
  if (dvdMode() == dvdModeMulti && VobIDIndex > 0 && SelTrack->Title) {
    if (TTitle_Data *segment = SelTrack->Title->GetSegmentTitle(VobIDIndex - 1))
      if (TDataAudio *copy = AsAudio(segment->GetTrack(SelTrack->Index())))
        copy->Delay = text;
    return;
  }
  audio->Delay = text;
}

void TDVD2mkvEditor::TrackDelayVobIDsChange() {
  NoteRoutine("TDVD2mkvEditor.TrackDelayVobIDsChange");
  TDataAudio *audio = editedAudio();
  if (!audio)
    return;
  // An empty box reports -1, which becomes 0, the main track.
  VobIDIndex = std::max(0, m_ui->CoB_D2m_DVD_Track_DelayVobIDs->currentIndex());
  QString delay = audio->Delay;
  if (VobIDIndex > 0 && SelTrack->Title)
    if (TTitle_Data *segment = SelTrack->Title->GetSegmentTitle(VobIDIndex - 1))
      if (TDataAudio *copy = AsAudio(segment->GetTrack(SelTrack->Index())))
        delay = copy->Delay;
  // Showing the stored delay would otherwise call TrackDelayChange and write it back.
  Updating = true;
  m_shared->Delay->edit()->setText(delay);
  Updating = false;
}

// Adds a subtitle file to the focused title or menu as a stream in the model and a row in the
// tree. It is used for files the user picks, for the empty subtitle and for the result of a forced
// subtitle export. The item has to be in use.
void TDVD2mkvEditor::AddSubtitleFile(const QString &givenFile, bool empty) {
  TDVD2mkvNode *parent = itemNodeOfFocus();
  if (!parent || !parent->Item()->Selected || !m_model)
    return;
  QString fileName = givenFile;
  TMTX mtx;
  if (!identifySubtitleFile(fileName, mtx))
    return;
  auto stream = std::make_unique<TDataSubPic>();
  stream->Selected = true;
  // This mark tells the stream apart from the disc's own subtitles; addTrackNodes reads it when it
  // builds the rows anew.
  stream->PairLead = TDataSubPic::PairUserFile;
  stream->CodeExtension = GetCmpText(Cmp::External);
  stream->TrackID = QStringLiteral("0");
  stream->DefaultFlag = AddedSubtitleDefaultFlag();
  stream->Compression = AddedSubtitleCompression();
  stream->Identification = mtx.Identification;
  stream->FileName = fileName;
  const QString language = SubtitleFileLanguage(fileName, mtx);
  stream->LanguageCode = language;
  stream->LanguageName =
      language == QLatin1String("und") ? QStringLiteral("Undetermined") : LanguageNameOf(language, true);
  if (empty)
    stream->TrackName = GetCmpText(Cmp::Empty);

  TDVDItem *item = parent->Item();
  // The track list takes ownership. The raw pointer stays behind for the segment copies and the
  // new row.
  TDataSubPic *added = AsSubPic(item->Tracks.Add(std::move(stream)));
  const bool multi = dvdMode() == dvdModeMulti && parent->Title;
  if (multi) {
    // Each segment title gets a copy of its own, so that a track index still means the same track
    // in the main title and in its segments.
    for (TTitle_Data *segment : parent->Title->SegmentTitles) {
      auto copy = std::make_unique<TDataSubPic>(*added);
      segment->Tracks.Add(std::move(copy));
    }
  }
  auto node = std::make_unique<TDVD2mkvNode>();
  node->TrackKind = dtkExternalSub;
  node->CheckImage = dtiUsed;
  node->KindImage = dtiSubtitle;
  node->Language = language;
  node->Track = added;
  node->IFO = parent->IFO;
  node->Title = parent->Title;
  node->Menu = parent->Menu;
  node->Caption = DiscSubtitleCaption(fileName);
  node->TrackName = added->TrackName;
  TDVD2mkvNode *trackNode = m_tree->AddNode(parent, std::move(node));
  if (empty) {
    // The empty subtitle goes before the first subtitle of the disc.
    int firstSub = -1;
    // The search leaves out the last entry, which is the new track itself. With video, audio,
    // subtitle and the new one at 3, it finds 2 and the empty subtitle moves from 3 to 2. Without
    // an earlier subtitle it stays at the end.
    for (int i = 0; i < item->Tracks.Count() - 1; ++i)
      if (AsSubPic(item->Tracks[i])) {
        firstSub = i;
        break;
      }
    if (firstSub >= 0) {
      const int from = item->Tracks.Count() - 1;
      // The row and the track are moved by the same distance, so the two orders stay equal.
      m_tree->MoveNode(parent, trackNode->Index(), firstSub);
      if (multi)
        parent->Title->MoveTrack(from, firstSub);
      else
        item->Tracks.Move(from, firstSub);
    }
  }
  m_shared->Tree->expand(m_tree->IndexOf(parent));
  m_tree->Repaint();
}

// Opens the cut-and-join panel for the focused title. The title owns the plan and keeps it between
// openings; the fields below are filled while they are empty, so cuts made earlier are not lost.
void TDVD2mkvEditor::CuttingClick() {
  if (dvdMode() != dvdModeBatch || !SelTitle || !SelTitle->Title || !SelTitle->Title->Selected || m_worker)
    return;
  TTitle_Data *title = SelTitle->Title;
  if (!title->CutJoin)
    title->CutJoin = std::make_unique<TCutting_Join>();
  TCutting_Join &plan = *title->CutJoin;
  if (plan.MaxTimeText.isEmpty() && title->PGC)
    plan.SetMaxTime(NsToTime(TimeFormat::Nanos, title->PGC->PlaybackTime));
  if (plan.VideoFiles.isEmpty())
    plan.VideoFiles = title->GetSourceFiles();
  // The key-frame index goes beside the title's demuxed files by default.
  if (plan.IndexFolder.isEmpty())
    plan.IndexFolder = title->WorkFolder;
  // Returns when the panel closes. The panel edits the plan in place, so nothing has to be copied
  // back.
  OpenCutJoinPanel(&plan);
}

// ---- Runs ---------------------------------------------------------------------------------------

TDVD2mkvThread *TDVD2mkvEditor::makeWorker() {
  TDvdJobContext context = TDvdJobContext::FromSettings();
  // The question may come after the window is gone. The QPointer is then null and the answer is
  // no, so foreign files are not replaced without consent.
  context.AskReplace = [window = QPointer<TFrm_uvo>(m_window)](const QStringList &files) {
    return window && AskReplaceForeignFiles(window, files);
  };
  // The worker gets its own share of the model, which keeps the model alive if ResetClick drops it
  // during the run. Callers set the job's fields on the returned object before they start it.
  auto *worker = new TDVD2mkvThread(m_model, context);
  ConnectDvdWorker(worker, m_log, m_window ? m_window->SharedHosts() : nullptr);
  // The connections are queued because the handlers change widgets and the tree, which belong to
  // the page's thread.
  connect(worker, &TDVD2mkvThread::JobEnded, this, &TDVD2mkvEditor::onJobEnded, Qt::QueuedConnection);
  connect(worker, &TDVD2mkvThread::ForcedSubtitleExported, this, &TDVD2mkvEditor::onForcedSubtitleExported,
          Qt::QueuedConnection);
  connect(worker, &TDVD2mkvThread::TracksReplaced, this, &TDVD2mkvEditor::onTracksReplaced,
          Qt::QueuedConnection);
  // The worker deletes itself after its thread has ended. The page holds it in QPointers, which
  // turn null then and do not dangle.
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  return worker;
}

// m_worker is set before the start, so that a job that ends at once is still recognised by
// takeWorker.
void TDVD2mkvEditor::startWorker(TDVD2mkvThread *worker) {
  m_worker = worker;
  worker->start();
}

// Frees the slot of the main run, if the sender is the run in it. On false the caller has to leave
// the page alone, because the call came from another run. The stop flag is read before the pointer
// is dropped, and m_worker is null from here on, so the controls refreshed later are unlocked.
bool TDVD2mkvEditor::takeWorker(QObject *sender, bool &cancelled) {
  auto *worker = qobject_cast<TDVD2mkvThread *>(sender);
  if (!worker || worker != m_worker)
    return false;
  cancelled = worker->StopRequested();
  m_worker = nullptr;
  return true;
}

// Starts the demux of the item that ToggleUse has just marked as used. It locks the tree and the
// file edits, and onUseTitleDone unlocks them.
void TDVD2mkvEditor::UseTitle() {
  if (!UseTitleNode || !m_model)
    return;
  TDVDItem *item = UseTitleNode->Item();
  // The work folder needs a name. Without one the selection made by ToggleUse is undone, so that
  // the user can type a name and click the same item again.
  if (subFolderNameMissing()) {
    item->Selected = false;
    UseTitleNode->CheckImage = dtiUnused;
    m_tree->Repaint();
    askForFileName();
    return;
  }
  setEnabled(m_shared->Tree, false, false);
  setEnabled(m_shared->FileName, false, false);
  setEnabled(m_shared->FileTitle, false, false);
  setBarButton(m_shared->RunBatch, false);
  setBarButton(m_shared->UserExit, true);
  TDVD2mkvThread *worker = makeWorker();
  worker->SubMode = TDVD2mkvThread::SubPrepare;
  // A node has either a title or a menu, so one of the two pointers below is null and TitleMode
  // says which one counts.
  worker->TitleMode = UseTitleNode->Title != nullptr;
  worker->Title = UseTitleNode->Title;
  worker->Menu = UseTitleNode->Menu;
  worker->IFO = UseTitleNode->IFO;
  startWorker(worker);
}

// Adds one row per track in the order of the track list, so that row and track indexes agree. The
// parent must have no rows yet; callers remove old ones first.
void TDVD2mkvEditor::addTrackNodes(TDVD2mkvNode *parent) {
  TDVDItem *item = parent->Item();
  for (TDataTrack *track : item->Tracks) {
    auto node = std::make_unique<TDVD2mkvNode>();
    node->IFO = parent->IFO;
    node->Title = parent->Title;
    node->Menu = parent->Menu;
    node->Track = track;
    node->Language = track->LanguageCode;
    node->TrackName = track->TrackName;
    if (const TDataVideo *video = AsVideo(track)) {
      node->TrackKind = dtkVideo;
      node->CheckImage = dtiUsed;
      node->KindImage = dtiVideo;
      QStringList parts;
      // Empty parts are skipped, so a video without a standard reads format, resolution, aspect
      // ratio with single commas between them.
      for (const QString &part : {video->Format, video->Resolution, video->Standard, video->AspectRatio})
        if (!part.isEmpty())
          parts << part;
      node->Caption = parts.join(QStringLiteral(", "));
    } else if (const TDataAudio *audio = AsAudio(track)) {
      node->TrackKind = dtkAudio;
      node->CheckImage = audio->Selected ? dtiUsed : dtiUnused;
      node->KindImage = dtiAudio;
      node->Caption = audio->Format + QStringLiteral(", ") + audio->Channels;
      if (!audio->Quantization.isEmpty())
        node->Caption += QStringLiteral(", ") + audio->Quantization;
    } else if (const TDataSubPic *sub = AsSubPic(track)) {
      const bool external = sub->PairLead == TDataSubPic::PairUserFile;
      node->TrackKind = external ? dtkExternalSub : dtkSubPic;
      node->CheckImage = sub->Selected ? dtiUsed : dtiUnused;
      node->KindImage = dtiSubtitle;
      node->Caption = external ? DiscSubtitleCaption(sub->FileName) : QStringLiteral("VobSub-idx");
    }
    m_tree->AddNode(parent, std::move(node));
  }
  m_shared->Tree->expand(m_tree->IndexOf(parent));
}

// Sends the end of a run to the handler of its kind. The handlers call sender() again themselves,
// which works because they are called directly from this slot.
void TDVD2mkvEditor::onJobEnded(TJobOutcome outcome) {
  const auto *worker = qobject_cast<const TDVD2mkvThread *>(sender());
  if (!worker)
    return;
  switch (worker->Kind()) {
    case TDvdJobKind::UseTitle:
      onUseTitleDone(worker->ChaptersReady);
      break;
    case TDvdJobKind::CreateMKV:
      onCreateMKVDone(worker->MuxOK, outcome == TJobOutcome::Stopped);
      break;
    case TDvdJobKind::DemuxMulti:
      onDemuxMultiDone(worker->ChaptersReady);
      break;
    case TDvdJobKind::RunBatch:
      onRunBatchDone(worker->BatchMuxed);
      break;
    case TDvdJobKind::ExportSubtitle:
      break;  // the export's result is the subtitle file it sends
  }
}

void TDVD2mkvEditor::onTracksReplaced(std::shared_ptr<TReplacedDvdTracks> replaced) {
  // A run that was dropped or replaced must not touch the tree. The shared pointer holds the
  // earlier tracks while rows still point at them, and the last connection below captures a copy
  // to hold them until a running export has finished.
  if (!replaced || sender() != m_worker)
    return;
  // The rows of an item whose tracks the run replaced follow its new tracks; the earlier
  // tracks, which those rows pointed at, go only after that.
  for (const auto &entry : replaced->Items) {
    const TDVDItem *item = entry.first;
    for (auto &ifoNode : m_tree->Root()->Children)
      for (auto &itemNode : ifoNode->Children) {
        // Items without rows have nothing that points at the earlier tracks, so they are passed
        // over.
        if (itemNode->Item() != item || itemNode->ChildCount() == 0)
          continue;
        while (itemNode->ChildCount() > 0) m_tree->RemoveNode(itemNode->Child(0));
        if (!item->Tracks.IsEmpty())
          addTrackNodes(itemNode.get());
      }
  }
  m_tree->Repaint();
  // A subtitle export beside the run may still read one of the earlier tracks.
  if (m_export)
    connect(
        m_export.data(), &QThread::finished, this, [replaced] {}, Qt::SingleShotConnection);
}

void TDVD2mkvEditor::onUseTitleDone(bool ok) {
  bool cancelled = false;
  // If the run is not the page's current one, nothing here applies any more.
  if (!takeWorker(sender(), cancelled))
    return;
  setBarButton(m_shared->UserExit, false);
  setEnabled(m_shared->FileName, true, false);
  setEnabled(m_shared->FileTitle, true, false);
  // UseTitle switched the batch button off. Setting the unchanged count again brings the button
  // back in line with it.
  SetBatchCount(BatchCount);
  setBarButton(m_shared->AddSub, ok);
  setBarButton(m_shared->PlayOpen, ok);
  if (UseTitleNode) {
    // A node demuxed again gets its tracks afresh.
    while (UseTitleNode->ChildCount() > 0) m_tree->RemoveNode(UseTitleNode->Child(0));
    if (ok) {
      addTrackNodes(UseTitleNode);
      setBarButton(m_shared->MKV, true);
      setBarButton(m_shared->Cutting, UseTitleNode->Title != nullptr);
      setBarButton(m_shared->TitleProfiles, UseTitleNode->Title != nullptr);
      logTracksEdited();
    } else {
      // After a failure the item counts as unused again. Otherwise ToggleUse would refuse it as
      // already used and it could not be tried a second time.
      UseTitleNode->CheckImage = dtiUnused;
      UseTitleNode->Item()->Selected = false;
    }
  }
  endRunOnTree();
}

void TDVD2mkvEditor::CreateMKVClick() {
  // The hot key calls this without a click on the button, so the button's state is tested here as
  // well.
  if (!m_model || m_worker || !barButtonOn(m_shared->MKV))
    return;
  const int mode = dvdMode();
  QString folder;
  // One-click mode checks the target folder, batch mode the work folder of the focused item, and
  // Multi-Edition that of the set's main title. A missing selection leaves the folder text empty.
  if (mode == dvdMode1Click)
    folder = DVD2mkvSettings().PathTarget;
  else if (mode == dvdModeBatch)
    folder = SelTitle ? SelTitle->Item()->WorkFolder : QString();
  else
    folder = SelIFO && SelIFO->IFO->MainTitle ? SelIFO->IFO->MainTitle->WorkFolder : QString();
  if (!CheckWorkFolder(folder))
    return;
  // This may end the method, so it comes before controls are locked and a worker is made.
  if (mode == dvdModeMulti && !NameUnnamedEditions(SelIFO->IFO->SelectedTitles))
    return;
  setBarButton(m_shared->MKV, false);
  setEnabled(m_shared->FileName, false, false);
  setEnabled(m_shared->FileTitle, false, false);
  setBarButton(m_shared->UserExit, true);
  TDVD2mkvThread *worker = makeWorker();
  // In one-click mode the worker gets no title or menu; the selected titles are in the model it
  // shares.
  if (mode == dvdMode1Click) {
    setEnabled(m_shared->Tree, false, false);
    AddLog(GetDlgText(Dlg::N1ClickModeStart));
  } else if (mode == dvdModeBatch) {
    setBarButton(m_shared->RunBatch, false);
    worker->SubMode = TDVD2mkvThread::SubCreate;
    worker->TitleMode = SelTitle->Title != nullptr;
    worker->Title = SelTitle->Title;
    worker->Menu = SelTitle->Menu;
    worker->IFO = SelTitle->IFO;
  } else {
    setEnabled(m_shared->EditionName, false, false);
    m_shared->TrackPanel->setEnabled(false);
    // Multi-Edition makes one file of the set, and its main title carries the track list.
    worker->TitleMode = true;
    worker->IFO = SelIFO->IFO;
    worker->Title = SelIFO->IFO->MainTitle;
  }
  startWorker(worker);
}

void TDVD2mkvEditor::onCreateMKVDone(bool muxOK, bool cancelled) {
  bool wasCancelled = cancelled;
  if (!takeWorker(sender(), wasCancelled))
    return;
  // The run counts as cancelled if its outcome says so or if a stop was asked for, even when it
  // finished before it noticed the request.
  cancelled = cancelled || wasCancelled;
  const int mode = dvdMode();
  setBarButton(m_shared->MKV, true);
  setEnabled(m_shared->FileName, true, false);
  setEnabled(m_shared->FileTitle, true, false);
  setEnabled(m_shared->Tree, true, false);
  setBarButton(m_shared->UserExit, false);
  if (mode == dvdMode1Click) {
    if (!cancelled)
      logResultLine(muxOK);
  } else if (mode == dvdModeBatch) {
    // A cancelled mux that came out whole gets no line.
    if (!muxOK || !cancelled)
      logResultLine(muxOK);
    SetBatchCount(BatchCount);
  } else {
    logResultLine(muxOK);
    setEnabled(m_shared->EditionName, true, false);
    m_shared->TrackPanel->setEnabled(true);
  }
  refreshFocus();
  // Focusing the title again showed its information; the mux's outcome is mkvmerge's log.
  bringMkvmergeLogToFront();
  // Comes last, when m_worker is null and the controls are restored. A subtitle track held back by
  // onForcedSubtitleExported is added on this signal.
  emit runEnded();
}

// Muxes the items marked for the batch in one run. The edits, the tree and the track panel are
// locked meanwhile, because the worker reads what they would change.
void TDVD2mkvEditor::RunBatchClick() {
  if (!m_model || m_worker || BatchCount <= 0)
    return;
  if (!CheckWorkFolder(DVD2mkvSettings().PathTarget))
    return;
  setBarButton(m_shared->MKV, false);
  setBarButton(m_shared->RunBatch, false);
  setEnabled(m_shared->FileName, false, false);
  setEnabled(m_shared->Tree, false, false);
  m_shared->TrackPanel->setEnabled(false);
  setBarButton(m_shared->UserExit, true);
  logBatchStart();
  // No title or menu is handed over, since the marks in the model tell which items to mux.
  TDVD2mkvThread *worker = makeWorker();
  worker->SubMode = TDVD2mkvThread::SubBatch;
  startWorker(worker);
}

void TDVD2mkvEditor::onRunBatchDone(int) {
  bool cancelled = false;
  if (!takeWorker(sender(), cancelled))
    return;
  // The worker clears the batch mark of every item it muxed.
  int marked = 0;
  // The marks are counted anew from the model, not reduced by a number from the run. With three
  // marked and two muxed, one mark is left and the count becomes 1, also after a run that was
  // stopped halfway.
  for (TIFO_Data *ifo : m_model->IFOs) {
    for (TTitle_Data *title : ifo->Titles) marked += title->Selected && title->ReadyForBatch;
    for (TMenu_Data *menu : ifo->Menus) marked += menu->Selected && menu->ReadyForBatch;
  }
  SetBatchCount(marked);
  setBarButton(m_shared->MKV, true);
  setEnabled(m_shared->FileName, true, false);
  setBarButton(m_shared->UserExit, false);
  setEnabled(m_shared->Tree, true, false);
  m_shared->TrackPanel->setEnabled(true);
  m_tree->Repaint();
  logBatchEnd();
  refreshFocus();
  emit runEnded();
}

void TDVD2mkvEditor::DemuxMultiClick() {
  if (!m_model || m_worker || dvdMode() != dvdModeMulti || !SelIFO)
    return;
  if (!CheckEditionsTarget(DVD2mkvSettings().PathTarget))
    return;
  // The hot key comes here without the button, and the button's state holds the rule that two
  // titles must be selected and the set not yet demuxed.
  if (!barButtonOn(m_ui->SpB_D2m_DVD_DemuxMulti))
    return;
  if (subFolderNameMissing()) {
    askForFileName();
    return;
  }
  lockForEditions();
  setBarButton(m_ui->SpB_D2m_DVD_DemuxMulti, false);
  setBarButton(m_shared->UserExit, true);
  TDVD2mkvThread *worker = makeWorker();
  worker->MultiDemux = true;
  worker->IFO = SelIFO->IFO;
  AddLog(QStringLiteral("{------------- IFO ") + ifoName(*SelIFO->IFO) + QStringLiteral(": ") +
         GetDlgText(Dlg::MultiEditionDemuxStart) + QStringLiteral(" -------------}"));
  startWorker(worker);
}

// After a successful demux the tree keeps the selected titles of the set, and the joint track list
// hangs below the first of them. After a failure the buttons and edits come back, so the demux can
// be repeated.
void TDVD2mkvEditor::onDemuxMultiDone(bool ok) {
  bool cancelled = false;
  if (!takeWorker(sender(), cancelled))
    return;
  setBarButton(m_shared->UserExit, false);
  TDVD2mkvNode *ifoNode = SelIFO;
  if (ok && ifoNode) {
    setBarButton(m_shared->TitleProfiles, true);
    UseTitleNode = nullptr;
    // Going backwards keeps the remaining indexes valid when a row is removed. It also leaves
    // UseTitleNode on the first selected title, as that one is assigned last: with titles 1 and 3
    // selected out of 0 to 3, it ends on 1.
    for (int i = ifoNode->ChildCount() - 1; i >= 0; --i) {
      TDVD2mkvNode *child = ifoNode->Child(i);
      if (!child->Item()->Selected)
        m_tree->RemoveNode(child);
      else
        UseTitleNode = child;
    }
    if (UseTitleNode)
      addTrackNodes(UseTitleNode);
    m_tree->Repaint();
    logTracksEdited();
    setEnabled(m_shared->Tree, true, false);
    focusNode(ifoNode);
  } else {
    setBarButton(m_ui->SpB_D2m_DVD_DemuxMulti, true);
    setEnabled(m_shared->FileName, true, false);
    setEnabled(m_shared->EditionName, true, false);
  }
  setEnabled(m_shared->Tree, true, false);
  refreshFocus();
  if (m_shared->Tree->isVisible())
    m_shared->Tree->setFocus();
  emit runEnded();
}

// Asks the runs to stop and returns at once. A run goes on to its next check, and the handler of
// its end unlocks the controls.
void TDVD2mkvEditor::UserExitClick() {
  if (!m_worker && !m_export)
    return;
  if (m_worker)
    m_worker->RequestStop();
  if (m_export)
    m_export->RequestStop();
  noteUserExit();
}

// Ends the page's threads and returns when they are done. The requests go out to both runs before
// the first wait, so they wind down side by side. The dropped runs were asked in ResetClick and
// need just the wait.
void TDVD2mkvEditor::StopRuns() {
  UserExitClick();
  for (QPointer<TDVD2mkvThread> *run : {&m_worker, &m_export})
    if (*run)
      (*run)->wait();
  for (const QPointer<TDVD2mkvThread> &run : m_detached)
    if (run)
      run->wait();
  StopCutJoinIndexer();
}

void TDVD2mkvEditor::PlayOpenClick() {
  TDVD2mkvNode *node = focusedNode();
  if (!node || !SelIFO || !SelTitle)
    return;
  // A title or menu opens the file of its first track, which is the video where there is one,
  // since CanDrop lets no track go before it.
  if (node->IsTitleOrMenu()) {
    TDVDItem *item = node->Item();
    if (item->Selected && !item->Tracks.IsEmpty())
      OpenDiscFile(item->Tracks.First()->FileName);
    return;
  }
  if (!node->IsTrack())
    return;
  // Disc subtitles and external .idx files go through an export first; other tracks are opened as
  // they are.
  if (node->TrackKind == dtkSubPic ||
      (node->TrackKind == dtkExternalSub &&
       node->Track->FileName.endsWith(QLatin1String(".idx"), Qt::CaseInsensitive))) {
    ConvertSubPicture(node);
    return;
  }
  OpenDiscFile(node->Track->FileName);
}

void TDVD2mkvEditor::ConvertSubPicture(TDVD2mkvNode *node) {
  TDataSubPic *sub = node ? AsSubPic(node->Track) : nullptr;
  // One export at a time, since m_export holds a single run.
  if (!sub || sub->FileName.isEmpty() || m_export)
    return;
  TDVD2mkvThread *worker = makeWorker();
  worker->SubtitleOnly = true;
  // The last three characters are replaced, so movie.idx becomes movie.sub. The name has to end in
  // a three-letter extension.
  worker->SubSourceFile = sub->FileName.left(sub->FileName.size() - 3) + QStringLiteral("sub");
  worker->SubData = sub;
  // The export locks nothing and sends no end call; it is tracked beside the run it may join,
  // which stays cancellable.
  m_export = worker;
  worker->start();
}

// Adds the exported subtitle file to the item that holds its source track, at once or after the
// main run beside it has ended.
void TDVD2mkvEditor::onForcedSubtitleExported(TDataSubPic *source, const QString &indexFile) {
  auto *worker = qobject_cast<TDVD2mkvThread *>(sender());
  if (!worker || worker != m_export)
    return;
  m_export = nullptr;
  // A weak pointer, so that a call waiting for the end of a run does not keep a dropped model
  // alive.
  const std::weak_ptr<TDVD2mkv> model = m_model;
  auto addTrack = [this, model, source, indexFile] {
    // The null test is needed beside the comparison: after a reset m_model is null and an expired
    // pointer also gives null, so the two would count as equal.
    if (!m_model || m_model != model.lock())
      return;  // the page was reset meanwhile
    // Find the item node whose tracks hold the source stream.
    for (auto &ifoNode : m_tree->Root()->Children)
      for (auto &itemNode : ifoNode->Children)
        for (auto &trackNode : itemNode->Children)
          if (trackNode->Track == source) {
            focusNode(itemNode.get());
            AddSubtitleFile(indexFile, false);
            return;
          }
  };
  // A run beside the export reads the track lists on its thread: the new track joins its title
  // only after that run has ended.
  if (m_worker)
    connect(this, &TDVD2mkvEditor::runEnded, this, addTrack, Qt::SingleShotConnection);
  else
    addTrack();
}

// ---- Profiles -----------------------------------------------------------------------------------

std::unique_ptr<TTitleProfile> TDVD2mkvEditor::makeProfile(bool addMode) const {
  // Describes the tracks of the focused item as a profile. Unselected audio and subtitle tracks
  // are left out, so the entries line up with the selected rows that applyProfile walks. With
  // addMode the delays and flags go in too; without it, just type, name and language.
  auto profile = std::make_unique<TTitleProfile>();
  profile->Name = GetCmpText(Cmp::NewProfile);
  const TDVDItem *item = SelTitle ? SelTitle->Item() : nullptr;
  if (!item)
    return profile;
  for (TDataTrack *track : item->Tracks) {
    if (AsVideo(track)) {
      profile->AddTrack(TTitleTrack::ttVideo, track->TrackName, track->LanguageCode);
    } else if (const TDataAudio *audio = AsAudio(track)) {
      if (!audio->Selected)
        continue;
      TTitleTrack *t = profile->AddTrack(TTitleTrack::ttAudio, track->TrackName, track->LanguageCode);
      if (addMode)
        t->Delay = audio->Delay;
    } else if (const TDataSubPic *sub = AsSubPic(track)) {
      if (!sub->Selected)
        continue;
      TTitleTrack *t = profile->AddTrack(TTitleTrack::ttSubtitle, track->TrackName, track->LanguageCode);
      if (addMode) {
        t->Forced = sub->ForcedFlag;
        t->DefaultFlag = ProfileFlag(sub->DefaultFlag);
        t->Compression = ProfileFlag(sub->Compression);
      }
    }
  }
  return profile;
}

// Gives the profile's entries to the rows of the focused item in order, the n-th entry to the n-th
// row in use. j moves on when a row has taken its entry, so an unselected row that is passed over
// uses none up. A row whose type differs from its entry ends the method with false; rows before it
// keep what they have taken.
bool TDVD2mkvEditor::applyProfile(const TTitleProfile &profile) {
  TDVDItem *item = SelTitle ? SelTitle->Item() : nullptr;
  if (!item)
    return false;
  const int count = profile.Tracks.Count();
  int j = 0;
  for (auto &nodePtr : SelTitle->Children) {
    if (j >= count)
      break;
    TDVD2mkvNode *node = nodePtr.get();
    const TTitleTrack *t = profile.GetTrack(j);
    TDataTrack *track = node->Track;
    if (AsVideo(track)) {
      // takes name and language
    } else if (TDataAudio *audio = AsAudio(track)) {
      if (t->TrackType != TTitleTrack::ttAudio)
        return false;
      if (!audio->Selected)
        continue;
      audio->Delay = t->Delay;
    } else if (TDataSubPic *sub = AsSubPic(track)) {
      if (t->TrackType != TTitleTrack::ttSubtitle)
        return false;
      if (!sub->Selected)
        continue;
      sub->ForcedFlag = t->Forced;
      sub->DefaultFlag = TrackFlag(t->DefaultFlag);
      sub->Compression = TrackFlag(t->Compression);
    }
    // Stream and node get the same values, so that the tree shows what the model holds.
    track->TrackName = t->Name;
    track->LanguageCode = t->Language;
    node->TrackName = t->Name;
    node->Language = t->Language;
    ++j;
  }
  // Success means that the profile had entries and that rows were found for the whole list: 3
  // entries and 2 fitting rows give false, as does an empty profile.
  return count > 0 && j >= count;
}

// Profiles need the focused title in use, because its track rows exist from the demux on, and no
// main run that reads those tracks.
void TDVD2mkvEditor::TitleProfilesMouseUp(int button) {
  const int mode = dvdMode();
  if (mode == dvdMode1Click || !SelTitle || !SelTitle->Title || !SelTitle->Title->Selected || m_worker)
    return;
  runTitleProfiles(button);
}

// ---- Keys and help ------------------------------------------------------------------------------

bool TDVD2mkvEditor::runOwnHotkey(const QString &command, const QString &component) {
  // Matches the command by its exact name. False tells the caller that the command is not one of
  // the page's own; true means it was recognised, even if the method called then refused to act.
  // ToggleUse and ToggleBatchMark accept the null that focusedNode gives without a focus.
  auto is = [&command](const char *name) { return command == QLatin1String(name); };
  if (is("Open IFO"))
    PathIFOClick();
  else if (is("Open DVD - Folder"))
    PathDVDClick();
  else if (is("Use Title"))
    ToggleUse(focusedNode());
  else if (is("Ready For Batch"))
    ToggleBatchMark(focusedNode());
  else if (is("Multi Edition Demux"))
    DemuxMultiClick();
  else if (is("Create MKV"))
    CreateMKVClick();
  else if (is("Open Text Favorites"))
    TextFavoritesOpenClick(component == QLatin1String("Edit - Track Name") ? m_shared->TrackNameButton
                                                                           : m_shared->EditionNameButton);
  else
    return false;
  return true;
}

}  // namespace quillon
