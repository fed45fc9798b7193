#include "disc/common/DiscPageBase.h"

#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/language/LanguageCodes.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/profiles/DiscTitleProfiles.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace quillon {

TDiscPageBase::TDiscPageBase(const TDiscPageKind &kind)
    : m_kind(kind),
      kMKV(controlName("SpB", "MKV")),
      kRunBatch(controlName("SpB", "RunBatch")),
      kUserExit(controlName("SpB", "UserExit")),
      kPlayOpen(controlName("SpB", "PlayOpen")),
      kCutting(controlName("SpB", "Cutting")),
      kAddSub(controlName("SpB", "AddSub")),
      kTitleProfiles(controlName("SpB", "TitleProfiles")) {}

TDiscPageBase::~TDiscPageBase() {
  if (m_bound)
    EditorRoutines(m_kind.EditorCode) = TEditorRoutines{};
}

QByteArray TDiscPageBase::controlName(const char *kind, const char *name) const {
  return QByteArray(kind) + "_D2m_" + m_kind.Code + '_' + name;
}

void TDiscPageBase::noteRoutine(const char *routine) const {
  NoteRoutine((QByteArray(m_kind.Page) + '.' + routine).constData());
}

void TDiscPageBase::noteRoutine(const char *routine, int argument) const {
  NoteRoutine((QByteArray(m_kind.Page) + '.' + routine).constData(), argument);
}

// ---- Binding ------------------------------------------------------------------------------------

void TDiscPageBase::SetupPage() {
  if (!MainWindow)
    return;
  if (!m_bound) {
    if (!bindPage())
      return;
    releaseToWindow();
  }
  Updating = true;
  setupSharedControls();
  setupOwnControls();
  ModeChange();
  recaption();
  Updating = false;
  if (!hasDisc())
    ResetClick();
}

bool TDiscPageBase::bindPage() {
  if (m_bound)
    return true;
  const bool shared = bindSharedControls();
  const bool own = bindOwnControls();
  auto *view = DiscControl<QTreeView>((QByteArray("VST_D2m_") + m_kind.Code).constData());
  // A window without this page: stay unbound.
  if (!shared || !own || !view)
    return false;
  m_view = view;
  m_bound = true;
  setParent(MainWindow);
  connectOwnControls();
  connectSharedControls();
  registerRoutines();
  return true;
}

bool TDiscPageBase::bindSharedControls() {
  m_source = pageControl<TLabeledEdit>("LaE", "PathSource");
  m_target = pageControl<TLabeledEdit>("LaE", "PathTarget");
  m_pathTarget = pageControl<TSpeedButton>("SpB", "PathTarget");
  m_modeLabel = pageControl<QLabel>("Lbl", "Mode");
  m_mode = pageControl<QComboBox>("CBE", "Mode");
  m_fileNameAsSubFolder = pageControl<QCheckBox>("ChB", "FileNameAsSubFolder");
  m_startPanel = pageControl<TPanel>("Pan", "Start");
  m_start = pageControl<TSpeedButton>("SpB", "Start");
  m_reset = pageControl<TSpeedButton>("SpB", "Reset");
  m_settings = pageControl<TPanel>("Pan", "Settings");
  m_fileName = pageControl<TLabeledEdit>("LaE", "MKV_FileName");
  m_fileTitle = pageControl<TLabeledEdit>("LaE", "MKV_FileTitle");
  m_editionName = pageControl<TLabeledEdit>("LaE", "MKV_EditionName");
  m_editionNameButton = pageControl<TSpeedButton>("SpB", "MKV_EditionName");
  m_trackPanel = pageControl<TPanel>("Pan", "Track");
  m_trackName = pageControl<TLabeledEdit>("LaE", "Track_Name");
  m_trackNameButton = pageControl<TSpeedButton>("SpB", "Track_Name");
  m_delay = pageControl<TLabeledEdit>("LaE", "Track_Delay");
  m_languageLabel = pageControl<QLabel>("Lbl", "Settings_Track_Lng");
  m_language = pageControl<QComboBox>("CBE", "Track_LngIETF");
  m_default = pageControl<QCheckBox>("ChB", "Track_Default");
  m_forced = pageControl<QCheckBox>("ChB", "Track_Forced");
  m_compression = pageControl<QCheckBox>("ChB", "Track_Compression");
  m_infoLog = pageControl<TPageControl>("PgC", "InfoLog");
  m_info = pageControl<QPlainTextEdit>("Mem", "Info");
  m_logMemo = pageControl<QPlainTextEdit>("Mem", "Log");
  m_logMTX = pageControl<QPlainTextEdit>("Mem", "LogMTX");
  m_logBDS2S = pageControl<QPlainTextEdit>("Mem", "LogBDS2S");
  return m_source && m_target && m_pathTarget && m_modeLabel && m_mode && m_fileNameAsSubFolder &&
         m_startPanel && m_start && m_reset && m_settings && m_fileName && m_fileTitle && m_editionName &&
         m_editionNameButton && m_trackPanel && m_trackName && m_trackNameButton && m_delay &&
         m_languageLabel && m_language && m_default && m_forced && m_compression && m_infoLog && m_info &&
         m_logMemo && m_logMTX && m_logBDS2S;
}

void TDiscPageBase::connectSharedControls() {
  BindDiscPageResize(DiscControl<QWidget>((QByteArray("TaS_D2m_") + m_kind.Code).constData()),
                     DiscControl<QSplitter>((QByteArray("Spl_") + m_kind.Code + "2mkv").constData()));
  connect(m_source->edit(), &QLineEdit::textChanged, this, [this] { PathAllChange(m_source); });
  connect(m_target->edit(), &QLineEdit::textChanged, this, [this] { PathAllChange(m_target); });
  connect(m_pathTarget, &QToolButton::clicked, this, [this] { PathTargetClick(); });
  connect(m_mode, &QComboBox::currentIndexChanged, this, [this] { ModeChange(); });
  connect(m_fileNameAsSubFolder, &QCheckBox::toggled, this, [this] { FileNameAsSubFolderChange(); });
  connect(m_start, &QToolButton::clicked, this, [this] { StartClick(); });
  connect(m_reset, &QToolButton::clicked, this, [this] { ResetClick(); });
  connect(m_fileName->edit(), &QLineEdit::textChanged, this, [this] { MKVFileNameChange(); });
  connect(m_fileTitle->edit(), &QLineEdit::textChanged, this, [this] { MKVFileTitleChange(); });
  connect(m_editionName->edit(), &QLineEdit::textChanged, this, [this] { MKVEditionNameChange(); });
  connect(m_editionNameButton, &QToolButton::clicked, this,
          [this] { TextFavoritesOpenClick(m_editionNameButton); });
  connect(m_trackNameButton, &QToolButton::clicked, this,
          [this] { TextFavoritesOpenClick(m_trackNameButton); });
  connect(m_trackName->edit(), &QLineEdit::textChanged, this, [this] { TrackNameChange(); });
  connect(m_delay->edit(), &QLineEdit::textChanged, this, [this] { TrackDelayChange(); });
  connect(m_language, &QComboBox::currentIndexChanged, this, [this] { TrackLanguageChange(); });
  connect(m_default, &QCheckBox::stateChanged, this, [this] { TrackDefaultChange(); });
  connect(m_forced, &QCheckBox::stateChanged, this, [this] { TrackForcedChange(); });
  connect(m_compression, &QCheckBox::stateChanged, this, [this] { TrackCompressionChange(); });
  m_languageLabel->installEventFilter(new TDiscMouseFilter(m_languageLabel, [this](QMouseEvent *mouse) {
    TrackLanguageLabelMouseUp(mouse->button() == Qt::LeftButton    ? 0
                              : mouse->button() == Qt::RightButton ? 1
                                                                   : 2);
  }));
  for (QWidget *widget : std::initializer_list<QWidget *>{
           m_pathTarget, m_target->edit(), m_fileNameAsSubFolder, m_start, m_reset, m_editionNameButton,
           m_trackNameButton, m_default, m_compression, m_forced, m_languageLabel})
    BindStatusHelp(widget, [this](QObject *sender) { CompsEnter(sender); });
}

void TDiscPageBase::registerRoutines() {
  TEditorRoutines &r = EditorRoutines(m_kind.EditorCode);
  r.ActivateEditor = [this] {
    recaption();
    ShowStatus(clBtnFace, QString(), false);
  };
  r.RunBatch = [this] { RunBatchClick(); };
  r.UserExit = [this] { UserExitClick(); };
  r.StopRuns = [this] { StopRuns(); };
  r.PlayOpen = [this] { PlayOpenClick(); };
  r.Cutting = [this] { CuttingClick(); };
  r.AddSubtitleFile = [this](const QString &fileName, bool empty) { AddSubtitleFile(fileName, empty); };
  r.AddEmptySubtitle = [this] { AddEmptySubtitle(); };
  r.TitleProfiles = [this](int button) { TitleProfilesMouseUp(button); };
  r.HasParsedDisc = [this] { return hasDisc(); };
  r.OpenDiscSource = [this](const QString &source) { return OpenSource(source); };
  r.HandleHotKey = [this](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
    return HotKeys(sender, key, shift);
  };
  r.ShowComponentHelp = [this](QObject *component) { CompsEnter(component); };
  r.ButtonEnabled = [this](const QString &button) { return BarButtonEnabled(button); };
  registerOwnRoutines(r);
}

void TDiscPageBase::focusIndex(const QModelIndex &index) {
  if (!index.isValid())
    return;
  m_view->selectionModel()->setCurrentIndex(index,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_view->scrollTo(index);
}

// ---- Setup and captions -------------------------------------------------------------------------

void TDiscPageBase::setupSharedControls() {
  const TDiscPageSettings s = m_kind.Settings();
  m_pathTarget->setIcon(DiscImage("ImL_32", 47));
  if (auto *profiles = DiscControl<TSpeedButton>(kTitleProfiles.constData()))
    profiles->setIcon(DiscImage("ImL_32", 70));
  m_start->setIcon(DiscImage("ImL_48", 2));
  m_reset->setIcon(DiscImage("ImL_48", 1));
  m_editionNameButton->setIcon(DiscImage("ImL_24", 28));
  m_trackNameButton->setIcon(DiscImage("ImL_24", 28));
  m_view->header()->resizeSection(2, 27 + 30);
  m_view->header()->resizeSection(3, 32);
  m_infoLog->setTabIcon(0, DiscImage("ImL_16", 32));
  for (int i = 1; i < m_infoLog->count(); ++i) m_infoLog->setTabIcon(i, DiscImage("ImL_16", 106));
  m_source->edit()->setText(*s.Source);
  m_target->edit()->setText(*s.Target);
  m_mode->clear();
  m_mode->addItem(DiscImage("ImL_16", 103), GetCmpText(Cmp::N1ClickMode));
  m_mode->addItem(DiscImage("ImL_16", 104), GetCmpText(Cmp::SingleBatchProcessingMode));
  m_mode->addItem(DiscImage("ImL_16", 105), GetCmpText(Cmp::MultiEditionMkvMode));
  m_mode->setCurrentIndex(std::clamp(*s.Mode, 0, 2));
  m_fileNameAsSubFolder->setChecked(*s.FileNameAsSubFolder);
}

void TDiscPageBase::recaptionShared() {
  m_source->setLabelCaption(GetCmpText(Cmp::Source));
  m_target->setLabelCaption(GetCmpText(Cmp::Target));
  m_fileNameAsSubFolder->setText(GetCmpText(Cmp::UseFileNameSubfolder));
  m_view->model()->setHeaderData(1, Qt::Horizontal, GetCmpText(Cmp::Info), Qt::DisplayRole);
  m_fileName->setLabelCaption(GetCmpText(Cmp::FileName));
  m_fileTitle->setLabelCaption(GetCmpText(Cmp::FileTitle));
  m_editionName->setLabelCaption(GetCmpText(Cmp::TagsEditionName));
  m_trackName->setLabelCaption(GetCmpText(Cmp::TrackName));
  m_delay->setLabelCaption(GetCmpText(Cmp::TrackDelay));
  m_languageLabel->setText(GetCmpText(Cmp::TrackLanguage));
  m_default->setText(GetCmpText(Cmp::DefaultTrack));
  m_forced->setText(GetCmpText(Cmp::ForcedTrack));
  m_compression->setText(GetCmpText(Cmp::TrackCompression));
  m_infoLog->setTabText(0, GetCmpText(Cmp::Info));
  m_infoLog->setTabText(1, GetCmpText(Cmp::Log));
  m_infoLog->setTabText(2, GetCmpText(Cmp::MtxLog));
  m_infoLog->setTabText(m_infoLog->count() - 1, GetCmpText(Cmp::SubLog));
  if (m_mode->count() == 3) {
    m_mode->setItemText(0, GetCmpText(Cmp::N1ClickMode));
    m_mode->setItemText(1, GetCmpText(Cmp::SingleBatchProcessingMode));
    m_mode->setItemText(2, GetCmpText(Cmp::MultiEditionMkvMode));
  }
}

bool TDiscPageBase::BarButtonEnabled(const QString &button) const {
  auto *widget = DiscControl<QWidget>(button.toLatin1().constData());
  return widget && widget->isEnabled();
}

void TDiscPageBase::setEnabled(QWidget *widget, bool enabled, bool clear) {
  SetDiscControlEnabled(Updating, widget, enabled, clear);
}

void TDiscPageBase::setButton(const char *name, bool enabled) {
  SetDiscButton(name, enabled);
}

bool TDiscPageBase::buttonEnabled(const char *name) const {
  return DiscButtonEnabled(name);
}

// ---- Source, target, mode -----------------------------------------------------------------------

void TDiscPageBase::PathTargetClick() {
  noteRoutine("PathTargetClick");
  BrowseFolderInto(m_target, 8, *m_kind.Settings().Target);
}

void TDiscPageBase::PathAllChange(QObject *edit) {
  noteRoutine("PathAllChange");
  const TDiscPageSettings s = m_kind.Settings();
  if (edit == m_source)
    *s.Source = m_source->edit()->text();
  else if (edit == m_target)
    *s.Target = m_target->edit()->text();
}

void TDiscPageBase::ModeChange() {
  noteRoutine("ModeChange");
  if (!m_bound)
    return;
  int &mode = *m_kind.Settings().Mode;
  if (!Updating && m_mode->currentIndex() >= 0) {
    // Workers read the mode when they are made: no change while the page holds them to it.
    if (modeLocked()) {
      const bool wasUpdating = Updating;
      Updating = true;
      m_mode->setCurrentIndex(mode);
      Updating = wasUpdating;
      return;
    }
    mode = m_mode->currentIndex();
  }
  applyLayout();
}

void TDiscPageBase::applySharedLayout(int mode) {
  m_view->setColumnHidden(2, mode == 0);
  m_view->setColumnHidden(3, mode != 1);
  m_editionName->setVisible(mode == 2);
  m_editionNameButton->setVisible(mode == 2);
  m_trackPanel->setVisible(mode != 0);
  showBarPanel("RunBatch", mode == 1);
  showBarPanel("AddSub", mode != 0);
  showBarPanel("Cutting", mode == 1);
  showBarPanel("TitleProfiles", mode != 0);
}

void TDiscPageBase::showBarPanel(const char *button, bool visible) const {
  if (auto *panel = DiscControl<QWidget>(("Pan_" + controlName("SpB", button)).constData()))
    panel->setVisible(visible);
}

void TDiscPageBase::FileNameAsSubFolderChange() {
  noteRoutine("FileNameAsSubFolderChange");
  if (!Updating)
    *m_kind.Settings().FileNameAsSubFolder = m_fileNameAsSubFolder->isChecked();
}

bool TDiscPageBase::OpenSource(const QString &source) {
  if (!m_bound || source.isEmpty())
    return false;
  m_source->edit()->setText(source);
  if (!hasDisc() && !lockingRun())
    StartClick();
  return true;
}

void TDiscPageBase::SetBatchCount(int count) {
  BatchCount = std::max(count, 0);
  setButton(kRunBatch, BatchCount > 0 && !lockingRun());
}

bool TDiscPageBase::CheckTargetFolder(const QString &folder) {
  if (folder.trimmed().isEmpty()) {
    ShowStatus(ColorError, GetDlgText(Dlg::NoTargetFolderSelected), true);
    return false;
  }
  const QFileInfo target(folder);
  if (!target.isDir() && !(target.absoluteDir().exists() && QDir().mkdir(target.absoluteFilePath()))) {
    ShowStatus(ColorError, GetDlgText(Dlg::TargetFolderNotExist), true);
    return false;
  }
  return true;
}

bool TDiscPageBase::CheckFreeSpace(const QString &folder, int minFreeSpace) {
  if (minFreeSpace >= 1 && !HasEnoughDiskSpace(QFileInfo(folder).absoluteFilePath(), minFreeSpace)) {
    ShowStatus(ColorWarning, GetDlgText(Dlg::NotEnoughFreeSpaceDestination), true);
    return false;
  }
  return true;
}

QString TDiscPageBase::MissingBDSup2Sub() {
  QString missing;
  if (TBDSup2Sub::JavaVersion()) {
    if (!TBDSup2Sub::Program().exists && TBDSup2Sub::UsesJava())
      missing = QStringLiteral("java");
    if (!TBDSup2Sub::UsesJava())
      missing = QStringLiteral("BDS2Sjar");
  } else if (!TBDSup2Sub::Program().exists) {
    missing = QStringLiteral("BDS2Swin");
  }
  return missing;
}

bool TDiscPageBase::ReportMissingProgram(const QString &missing) {
  if (missing.isEmpty())
    return true;
  if (AskProgramNotFound(missing) == 9)
    CallRoutine(ShellPanelRoutines().ShowSettingsSheet, 9);
  return false;
}

void TDiscPageBase::resetSharedControls() {
  SetBatchCount(0);
  ShowStatus(clBtnFace, QString(), false);
  setEnabled(m_view, false, false);
  m_settings->setEnabled(false);
  for (const QByteArray &name : {kRunBatch, kMKV, kUserExit, kAddSub, kPlayOpen, kCutting, kTitleProfiles})
    setButton(name.constData(), false);
  m_editionNameButton->setEnabled(false);
  m_trackPanel->setEnabled(false);
  m_trackNameButton->setEnabled(false);
  m_reset->setEnabled(false);
  for (QWidget *widget :
       std::initializer_list<QWidget *>{m_fileName, m_fileTitle, m_editionName, m_trackName, m_delay,
                                        m_language, m_default, m_compression, m_forced})
    setEnabled(widget, false, true);
  m_info->clear();
  m_logMemo->clear();
  m_logMTX->clear();
  m_logBDS2S->clear();
  m_startPanel->setEnabled(true);
  ShownLanguage.clear();
}

void TDiscPageBase::appendMkvmergeLog(const QString &block) {
  m_logMTX->moveCursor(QTextCursor::End);
  m_logMTX->insertPlainText(block);
}

void TDiscPageBase::showBDSup2SubLog(const QString &text) {
  m_logBDS2S->setPlainText(text);
}

// ---- Properties ---------------------------------------------------------------------------------

QString TDiscPageBase::cleanedFileName() {
  QString text = m_fileName->edit()->text();
  if (HasInvalidFileNameChars(text)) {
    ReplaceInvalidFileNameChars(text, QString());
    Updating = true;
    m_fileName->edit()->setText(text);
    m_fileName->edit()->setCursorPosition(int(text.size()));
    Updating = false;
  }
  return text;
}

void TDiscPageBase::enableTrackPanel(bool on) {
  m_trackPanel->setEnabled(on);
  setEnabled(m_trackName, on, true);
  m_trackNameButton->setEnabled(on);
  setEnabled(m_language, on, false);
}

void TDiscPageBase::enableTrackFlags(bool audio, bool subtitle) {
  setEnabled(m_delay, audio, true);
  setEnabled(m_default, subtitle, true);
  setEnabled(m_forced, subtitle, true);
  setEnabled(m_compression, subtitle, true);
}

void TDiscPageBase::nameDefaultSubtitle(const QString &trackName) {
  const QString autoName = Disc2mkvSettings().AutoNameDefSubTrack;
  if (!autoName.isEmpty() && trackName.isEmpty())
    m_trackName->edit()->setText(autoName);
}

int TDiscPageBase::AddedSubtitleDefaultFlag() {
  return Disc2mkvSettings().PreTrackFlagDefault == 2 ? 2 : 0;
}

int TDiscPageBase::AddedSubtitleCompression() {
  const int preset = Disc2mkvSettings().PreTrackFlagCompress;
  return preset == 2 ? 2 : preset == 1 ? 1 : 0;
}

QString TDiscPageBase::AngleSuffix(int angle) {
  return QStringLiteral(" (") + GetCmpText(Cmp::Angle) + u' ' + QString::number(angle) + u')';
}

void TDiscPageBase::OpenDiscFile(const QString &file) {
  if (!OpenDocumentChecked(file))
    ShowOpenFailure(file);
}

void TDiscPageBase::showTrackFlags(int defaultFlag, bool forced, int compression) {
  m_default->setCheckState(DiscFlagToCheckState(defaultFlag));
  m_forced->setChecked(forced);
  m_compression->setCheckState(DiscFlagToCheckState(compression));
}

void TDiscPageBase::showTrackLanguage(const QString &language) {
  if (language != ShownLanguage) {
    SelectLanguageTagInComboBox(m_language, language, true);
    ShownLanguage = language;
  }
}

void TDiscPageBase::TrackLanguageLabelMouseUp(int button) {
  noteRoutine("TrackLanguageLabelMouseUp", button);
  if (hasTrack() && m_language->isEnabled() && EditDiscLanguageBox(m_language, button))
    TrackLanguageChange();
}

void TDiscPageBase::TextFavoritesOpenClick(QObject *button) {
  noteRoutine("TextFavoritesOpenClick");
  if (!ShellPanelRoutines().ShowFavorites || !Favorites)
    return;
  if (button == m_trackNameButton) {
    if (hasTrack() && m_trackName->isEnabled())
      PickDiscFavorite(m_trackName, trackFavorites());
  } else if (button == m_editionNameButton) {
    if (hasTitle() && m_editionName->isEnabled())
      PickDiscFavorite(m_editionName, 4);
  } else {
    openOwnFavorites(button);
  }
}

bool TDiscPageBase::identifySubtitleFile(QString &fileName, TMTX &mtx) const {
  if (fileName.isEmpty()) {
    PrepareOpenDialog(13, *m_kind.Settings().Target);
    const QStringList files = ExecuteOpenDialog();
    if (files.isEmpty())
      return false;
    fileName = files.constFirst();
  }
  if (!mtx.Identify(fileName)) {
    ReportMTXError(mtx);
    return false;
  }
  return true;
}

QString TDiscPageBase::SubtitleFileLanguage(const QString &fileName, const TMTX &mtx) {
  const QString ext = QFileInfo(fileName).suffix();
  if (ext.compare(QLatin1String("idx"), Qt::CaseInsensitive) != 0 &&
      ext.compare(QLatin1String("usf"), Qt::CaseInsensitive) != 0)
    return Disc2mkvSettings().LngIETF_Chaps_Tags;
  const QString found = mtx.Identification.Tracks.empty() ? QString() : mtx.Identification.Tracks[0].Language;
  const QString language = found.isEmpty() ? QString() : ISO639ToBCP47Code(found);
  return language.isEmpty() ? QStringLiteral("und") : language;
}

void TDiscPageBase::AddEmptySubtitle() {
  ShowStatus(clBtnFace, QString(), false);
  const QString file = *m_kind.Settings().EmptySubFile;
  if (file.isEmpty() || !QFileInfo(file).isFile())
    return;
  AddSubtitleFile(file, true);
  ShowStatus(ColorOK, GetDlgText(Dlg::EmptySubtitleFileSuccessfully), false);
}

void TDiscPageBase::runTitleProfiles(int button) {
  TDisc_Title_Profiles *panel = TitleProfilesPanel();
  if (button == 2) {
    if (!panel || !panel->Chosen)
      return;
  } else {
    ShowDiscTitleProfiles(makeProfile(button == 1), button == 1);
    panel = TitleProfilesPanel();
    if (panel)
      panel->SaveProfiles();
    if (!panel || !panel->Applied || !panel->Chosen)
      return;
  }
  const bool full = applyProfile(*panel->Chosen);
  ShowStatus(
      full ? ColorOK : ColorError,
      full ? GetDlgText(Dlg::TitleProfileTemplateSuccessfully) : GetDlgText(Dlg::TitleProfileTemplateNotUsed),
      !full);
  ShownLanguage.clear();
  refreshFocus();
  repaintTree();
  m_view->setFocus();
}

// ---- Runs, keys and help ------------------------------------------------------------------------

void TDiscPageBase::noteUserExit() {
  ShowStatus(clBtnFace, QString(), false);
  setButton(kUserExit, false);
  AddLog(QStringLiteral("--------- ") + GetDlgText(Dlg::CanceledByUser) + QStringLiteral(" ---------"));
}

QString TDiscPageBase::hotkeyCommand(QObject *sender, int key, Qt::KeyboardModifiers shift,
                                     QString &component) const {
  if (!quillon::HotKeys || !sender || !m_bound)
    return {};
  if (sender == m_source->edit() || sender == m_source)
    component = QStringLiteral("Edit - Source");
  else if (sender == m_target->edit() || sender == m_target)
    component = QStringLiteral("Edit - Target");
  else if (sender == m_view)
    component = QLatin1String(m_kind.TreeComponent);
  else if (sender == m_trackName->edit() || sender == m_trackName)
    component = QStringLiteral("Edit - Track Name");
  else if (sender == m_editionName->edit() || sender == m_editionName)
    component = QStringLiteral("Edit - Edition Name");
  else
    component = ownHotkeyComponent(sender);
  if (component.isEmpty())
    return {};
  return quillon::HotKeys->FindHotkeyCommand(QLatin1String(m_kind.HotkeySection), component,
                                             QtKeyToVirtualKey(key), shift);
}

bool TDiscPageBase::runSharedHotkey(const QString &command) {
  auto is = [&command](const char *name) { return command == QLatin1String(name); };
  if (is("Open Target Folder"))
    PathTargetClick();
  else if (is("Use Last Profile"))
    TitleProfilesMouseUp(2);
  else if (is("Text Favs - Tracks")) {
    TextFavoritesOpenClick(m_trackNameButton);
    m_view->setFocus();
  } else if (is("Run Batch"))
    RunBatchClick();
  else if (is("Play-Open Files"))
    PlayOpenClick();
  else if (is("Open Disc Title Profiles"))
    TitleProfilesMouseUp(0);
  else if (is("Load Subtitle File"))
    AddSubtitleFile(QString(), false);
  else if (is("Load Empty Subtitle"))
    AddEmptySubtitle();
  else if (is("Cutting"))
    CuttingClick();
  else if (is("Add Title Profile"))
    TitleProfilesMouseUp(1);
  else
    return false;
  return true;
}

bool TDiscPageBase::showSharedHelp(QObject *component) const {
  if (component == m_pathTarget)
    ShowStatusHelp(GetDlgText(Dlg::ChooseOutputFolder), false);
  else if (component == m_fileNameAsSubFolder)
    ShowStatusHelp(GetHlpText(Hlp::FunctionIntendedSeriesDiscs), false);
  else if (component == m_editionNameButton || component == m_trackNameButton)
    ShowStatusHelp(GetCmpText(Cmp::OpenTextFavorites), false);
  else if (component == m_default)
    ShowStatusHelp(GetHlpText(Hlp::DefaultTrackPreferredMostPlayers) + QStringLiteral(" - ") +
                       GetHlpText(Hlp::DirectMKVToolNixMtxFlagHalf),
                   false);
  else if (component == m_compression)
    ShowStatusHelp(GetHlpText(Hlp::SubtitlesCompressedDefault) + QStringLiteral(" - ") +
                       GetHlpText(Hlp::DirectMKVToolNixMtxFlagHalf),
                   false);
  else if (component == m_forced)
    ShowStatusHelp(GetHlpText(Hlp::IfActivatedPlayersPlayTrack), false);
  else if (component == m_languageLabel)
    ShowStatusHelp(GetHlpText(Hlp::LanguageOptionsLeftClickNew), true);
  else
    return false;
  return true;
}

}  // namespace quillon
