/*
 * Drives the controls and routines that both disc pages have in common, leaving the disc-specific
 * steps to hooks such as hasDisc, applyLayout, refreshFocus and applyProfile. SetupPage registers
 * the roles at once, but the controls exist in m_shared after showSettings has bound the built
 * page, so code that may run earlier tests m_bound or m_shared. Settings are reached through
 * pointers, which lets the change handlers write straight into them. Updating marks changes the
 * code itself makes to the controls. Bar clicks, role calls and hotkeys end in the same members.
 */
#include "disc/common/DiscPageBase.h"

#include "disc/DiscPage.h"
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "headless/texts/LanguageSwitch.h"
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
#include "shell/app/MouseChoiceKeys.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/texts/Recaption.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace quillon {

// The disc-page role the kit calls: a routine that works the page's controls builds the page
// first.
class TDiscPageBase::TDiscRole final : public TDiscEditor {
public:
  explicit TDiscRole(TDiscPageBase &page) : m_page(page) {}

  // Asks the page without building it, so a mere question does not force the controls into being.
  bool HasParsedDisc() override { return m_page.hasDisc(); }
  // OpenSource refuses while the page is unbound, hence the detour through builtPage.
  bool OpenDiscSource(const QString &source) override { return builtPage().OpenSource(source); }
  void AddSubtitleFile(const QString &fileName, bool empty) override {
    builtPage().AddSubtitleFile(fileName, empty);
  }

private:
  TDiscPageBase &builtPage() {
    m_page.needPage();
    return m_page;
  }
  TDiscPageBase &m_page;
};

// Takes no controls and registers nothing. m_editors stays unset until SetupPage, and the
// destructor reads that as nothing to unregister. The title profiles are kept by address and must
// outlive their use here.
TDiscPageBase::TDiscPageBase(const TDiscPageKind &kind, TFrm_uvo *window, const TWindowOptions &options,
                             TSharedTitleProfiles &titleProfiles)
    : m_kind(kind), m_window(window), m_options(options), m_titleProfiles(&titleProfiles) {}

TDiscPageBase::~TDiscPageBase() {
  // This body runs before the members are destroyed, so the registry lets go of m_discRole and of
  // this page while both still exist.
  if (m_editors) {
    m_editors->UnregisterRoles(m_kind.EditorCode);
    m_editors->UnregisterPage(m_kind.EditorCode);
  }
}

// ---- The control bar's buttons the page's own members serve.

void TDiscPageBase::CreateMKVClick() {
  createMKV();
}

void TDiscPageBase::MultiEditionClick() {
  runMultiEdition();
}

void TDiscPageBase::noteRoutine(const char *routine) const {
  NoteRoutine((QByteArray(m_kind.Page) + '.' + routine).constData());
}

void TDiscPageBase::noteRoutine(const char *routine, int argument) const {
  NoteRoutine((QByteArray(m_kind.Page) + '.' + routine).constData(), argument);
}

// ---- Binding ------------------------------------------------------------------------------------

void TDiscPageBase::SetupPage() {
  // May be called again: the roles are registered once, the wait for the page is set up once, and
  // a page that is already built gets its settings shown anew.
  if (!m_window)
    return;
  if (!m_editors) {
    m_editors = m_window->Hosts().SharedEditors();
    // Its routines are there from the start; those that work the page build it first.
    registerRoles();
  }
  // The page is built on its first showing: its controls are taken then, with the settings and
  // in the language of that moment.
  if (m_window->PageBuilt(DiscPageKey)) {
    showSettings();
  } else if (!m_waitsForPage) {
    // Set before the callback is handed over, so that another call before the page is built does
    // not add a second one.
    m_waitsForPage = true;
    m_window->WhenPageBuilt(DiscPageKey, this, [this](bool) {
      showSettings();
      // What the start did after the settings had been put on a page built with the window: the
      // language boxes filled from the favourites (the reset above emptied the track's) and the
      // texts of the language chosen.
      FillLanguageComboBoxes(m_window, m_shared->Sheet);
      // Its Blu-ray sheet's audio conversion button is captioned with the converter's texts.
      RecaptionBuiltPage(m_window, DiscPageKey, {TTextSection::Bars, TTextSection::Converter},
                         TTextSection::Disc);
    });
  }
}

// Binding itself happens in the callback SetupPage left with WhenPageBuilt, so SetupPage has to
// come first for this to lead to a bound page.
void TDiscPageBase::needPage() {
  if (!m_bound && m_window)
    m_window->BuildPage(DiscPageKey);
}

// Puts the stored settings on the controls. The order counts: controls are taken first, then
// filled, then laid out for the mode, then captioned.
void TDiscPageBase::showSettings() {
  if (!m_bound)
    bindPage();
  // With Updating set, ModeChange skips reading the mode box back and goes straight to the layout,
  // and FileNameAsSubFolderChange stores nothing.
  Updating = true;
  setupSharedControls();
  setupOwnControls();
  ModeChange();
  recaption();
  Updating = false;
  // A disc that is already parsed survives a repeated call; without one the page is brought to its
  // empty state.
  if (!hasDisc())
    ResetClick();
}

// Runs once for the page; a second run would connect each handler twice. The controls must be in
// m_shared before the connecting starts, since connectSharedControls dereferences it.
void TDiscPageBase::bindPage() {
  m_shared.emplace(takeControls());
  m_bound = true;
  connectOwnControls();
  connectSharedControls();
}

namespace {

// A track flag's help: what the flag does, and how the outside tool's flag relates to it.
template <Hlp Flag>
QString TrackFlagHelp(const TDiscPageBase &) {
  return GetHlpText(Flag) + QStringLiteral(" - ") + GetHlpText(Hlp::DirectMKVToolNixMtxFlagHalf);
}

// The status-bar help of the controls both disc pages have and explain alike.
constexpr THelpRow<TDiscSheetControls, TDiscPageBase> kSharedHelp[] = {
    {ControlOf<&TDiscSheetControls::PathTarget>, Dlg::ChooseOutputFolder},
    {ControlOf<&TDiscSheetControls::FileNameAsSubFolder>, Hlp::FunctionIntendedSeriesDiscs},
    {ControlOf<&TDiscSheetControls::EditionNameButton>, Cmp::OpenTextFavorites},
    {ControlOf<&TDiscSheetControls::TrackNameButton>, Cmp::OpenTextFavorites},
    {ControlOf<&TDiscSheetControls::Default>, TrackFlagHelp<Hlp::DefaultTrackPreferredMostPlayers>},
    {ControlOf<&TDiscSheetControls::Compression>, TrackFlagHelp<Hlp::SubtitlesCompressedDefault>},
    {ControlOf<&TDiscSheetControls::Forced>, Hlp::IfActivatedPlayersPlayTrack},
    {ControlOf<&TDiscSheetControls::LanguageLabel>, Hlp::LanguageOptionsLeftClickNew, true},
};

}  // namespace

void TDiscPageBase::connectSharedControls() {
  BindDiscPageResize(m_shared->Sheet, m_shared->Splitter);
  connect(m_shared->Source->edit(), &QLineEdit::textChanged, this,
          [this] { PathAllChange(m_shared->Source); });
  connect(m_shared->Target->edit(), &QLineEdit::textChanged, this,
          [this] { PathAllChange(m_shared->Target); });
  connect(m_shared->PathTarget, &QToolButton::clicked, this, [this] { PathTargetClick(); });
  // This signal also comes when code changes the box, for instance with -1 when clear() empties
  // it; ModeChange sorts those cases out.
  connect(m_shared->Mode, &QComboBox::currentIndexChanged, this, [this] { ModeChange(); });
  connect(m_shared->FileNameAsSubFolder, &QCheckBox::toggled, this, [this] { FileNameAsSubFolderChange(); });
  connect(m_shared->Start, &QToolButton::clicked, this, [this] { StartClick(); });
  connect(m_shared->Reset, &QToolButton::clicked, this, [this] { ResetClick(); });
  connect(m_shared->FileName->edit(), &QLineEdit::textChanged, this, [this] { MKVFileNameChange(); });
  connect(m_shared->FileTitle->edit(), &QLineEdit::textChanged, this, [this] { MKVFileTitleChange(); });
  connect(m_shared->EditionName->edit(), &QLineEdit::textChanged, this, [this] { MKVEditionNameChange(); });
  connect(m_shared->EditionNameButton, &QToolButton::clicked, this,
          [this] { TextFavoritesOpenClick(m_shared->EditionNameButton); });
  connect(m_shared->TrackNameButton, &QToolButton::clicked, this,
          [this] { TextFavoritesOpenClick(m_shared->TrackNameButton); });
  connect(m_shared->TrackName->edit(), &QLineEdit::textChanged, this, [this] { TrackNameChange(); });
  connect(m_shared->Delay->edit(), &QLineEdit::textChanged, this, [this] { TrackDelayChange(); });
  connect(m_shared->Language, &QComboBox::currentIndexChanged, this, [this] { TrackLanguageChange(); });
  // stateChanged rather than toggled: showTrackFlags can give a box the partly checked state, and
  // toggled does not report a step between partly and fully checked.
  connect(m_shared->Default, &QCheckBox::stateChanged, this, [this] { TrackDefaultChange(); });
  connect(m_shared->Forced, &QCheckBox::stateChanged, this, [this] { TrackForcedChange(); });
  connect(m_shared->Compression, &QCheckBox::stateChanged, this, [this] { TrackCompressionChange(); });
  m_shared->LanguageLabel->installEventFilter(
      new TDiscMouseFilter(m_shared->LanguageLabel, [this](QMouseEvent *mouse) {
        // The same button codes as on the control bar: 0 left, 1 right, and 2 for whatever else
        // was released.
        TrackLanguageLabelMouseUp(mouse->button() == Qt::LeftButton    ? 0
                                  : mouse->button() == Qt::RightButton ? 1
                                                                       : 2);
      }));
  // A title or track row chosen with the mouse has no field that takes the keyboard: a letter
  // typed next (a name meant for a field) makes no Matroska file, runs no batch and loads no
  // subtitle until the user presses Escape or moves in the tree with the keys.
  GuardTypingAfterMouseChoice(m_shared->Tree);
  DeclareStatusHelp(*m_shared, *this, kSharedHelp);
}

void TDiscPageBase::registerRoles() {
  // A routine of the roles that works the page's controls builds the page first (TDiscRole).
  m_discRole = std::make_unique<TDiscRole>(*this);
  // Disc calls go through the role object, which builds the page when needed; the run role is the
  // page itself.
  m_editors->RegisterRoles(m_kind.EditorCode, {.Disc = m_discRole.get(), .Runs = this});
  m_editors->RegisterPage(m_kind.EditorCode, this);
}

void TDiscPageBase::ActivatePage() {
  needPage();
  recaption();
  // After a change of language the focused title's information is written anew; the sheet in
  // front stays.
  const QString language = InterfaceLanguage();
  // On the first activation m_shownLanguage is still empty, so nothing is rewritten and the
  // language is just remembered for the next comparison.
  if (m_bound && !m_shownLanguage.isEmpty() && m_shownLanguage != language) {
    const int sheet = m_shared->InfoLog->currentIndex();
    refreshFocus();
    m_shared->InfoLog->setCurrentIndex(sheet);
  }
  m_shownLanguage = language;
  ShowStatus(m_window, clBtnFace, QString(), false);
}

bool TDiscPageBase::HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  return m_bound && HotKeys(sender, key, shift);
}

// Makes the row current and the sole selected one in a single step, so current row and selection
// agree. An invalid index leaves both as they are.
void TDiscPageBase::focusIndex(const QModelIndex &index) {
  if (!index.isValid())
    return;
  m_shared->Tree->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_shared->Tree->scrollTo(index);
}

// ---- Setup and captions -------------------------------------------------------------------------

void TDiscPageBase::setupSharedControls() {
  const TDiscPageSettings s = m_kind.Settings();
  m_shared->PathTarget->setIcon(WindowImage(kImL32, 47));
  m_shared->TitleProfiles->setIcon(WindowImage(kImL32, 70));
  m_shared->Start->setIcon(WindowImage(kImL48, 2));
  m_shared->Reset->setIcon(WindowImage(kImL48, 1));
  m_shared->EditionNameButton->setIcon(WindowImage(kImL24, 28));
  m_shared->TrackNameButton->setIcon(WindowImage(kImL24, 28));
  m_shared->Tree->header()->resizeSection(2, 27 + 30);
  m_shared->Tree->header()->resizeSection(3, 32);
  m_shared->InfoLog->setTabIcon(0, WindowImage(kImL16, 32));
  // Tab 0 is the information sheet; the tabs after it are logs and share one icon, however many
  // the sheet has.
  for (int i = 1; i < m_shared->InfoLog->count(); ++i)
    m_shared->InfoLog->setTabIcon(i, WindowImage(kImL16, 106));
  m_shared->Source->edit()->setText(*s.Source);
  m_shared->Target->edit()->setText(*s.Target);
  // Emptied first because showSettings can run more than once. The position of an entry is the
  // mode number used throughout: 0 one click, 1 single and batch, 2 multi-edition.
  m_shared->Mode->clear();
  m_shared->Mode->addItem(WindowImage(kImL16, 103), GetCmpText(Cmp::N1ClickMode));
  m_shared->Mode->addItem(WindowImage(kImL16, 104), GetCmpText(Cmp::SingleBatchProcessingMode));
  m_shared->Mode->addItem(WindowImage(kImL16, 105), GetCmpText(Cmp::MultiEditionMkvMode));
  // A stored value out of range falls to the nearest mode: 7 becomes 2 and -1 becomes 0.
  m_shared->Mode->setCurrentIndex(std::clamp(*s.Mode, 0, 2));
  m_shared->FileNameAsSubFolder->setChecked(*s.FileNameAsSubFolder);
}

void TDiscPageBase::recaptionShared() {
  m_shared->Source->setLabelCaption(GetCmpText(Cmp::Source));
  m_shared->Target->setLabelCaption(GetCmpText(Cmp::Target));
  m_shared->FileNameAsSubFolder->setText(GetCmpText(Cmp::UseFileNameSubfolder));
  m_shared->Tree->model()->setHeaderData(1, Qt::Horizontal, GetCmpText(Cmp::Info), Qt::DisplayRole);
  m_shared->FileName->setLabelCaption(GetCmpText(Cmp::FileName));
  m_shared->FileTitle->setLabelCaption(GetCmpText(Cmp::FileTitle));
  m_shared->EditionName->setLabelCaption(GetCmpText(Cmp::TagsEditionName));
  m_shared->TrackName->setLabelCaption(GetCmpText(Cmp::TrackName));
  m_shared->Delay->setLabelCaption(GetCmpText(Cmp::TrackDelay));
  m_shared->LanguageLabel->setText(GetCmpText(Cmp::TrackLanguage));
  m_shared->Default->setText(GetCmpText(Cmp::DefaultTrack));
  m_shared->Forced->setText(GetCmpText(Cmp::ForcedTrack));
  m_shared->Compression->setText(GetCmpText(Cmp::TrackCompression));
  m_shared->InfoLog->setTabText(0, GetCmpText(Cmp::Info));
  m_shared->InfoLog->setTabText(1, GetCmpText(Cmp::Log));
  m_shared->InfoLog->setTabText(2, GetCmpText(Cmp::MtxLog));
  // Found from the count instead of a fixed number, so that a sheet with a further log tab before
  // the last one still gets this caption in the right place.
  m_shared->InfoLog->setTabText(m_shared->InfoLog->count() - 1, GetCmpText(Cmp::SubLog));
  // Before setupSharedControls has filled the box there is nothing to rename. Changing the texts
  // in place keeps the chosen entry and raises no index change, which clearing and refilling
  // would.
  if (m_shared->Mode->count() == 3) {
    m_shared->Mode->setItemText(0, GetCmpText(Cmp::N1ClickMode));
    m_shared->Mode->setItemText(1, GetCmpText(Cmp::SingleBatchProcessingMode));
    m_shared->Mode->setItemText(2, GetCmpText(Cmp::MultiEditionMkvMode));
  }
}

// Answers from the page's record. Before binding, and for a button that is not one of this page's
// bar, the answer is false.
bool TDiscPageBase::BarButtonEnabled(const TSpeedButton *button) const {
  if (!m_shared)
    return false;
  for (TSpeedButton *bar : {m_shared->MKV, m_shared->MultiEdition, m_shared->RunBatch, m_shared->UserExit,
                            m_shared->PlayOpen, m_shared->Cutting, m_shared->AddSub, m_shared->TitleProfiles})
    if (bar == button)
      return barButtonOn(bar);
  return false;
}

// Keeps record and widget in step. A bar button switched directly would show one state while
// BarButtonEnabled reports another.
void TDiscPageBase::setBarButton(TSpeedButton *button, bool enabled) {
  m_barButtons.insert(button, enabled);
  button->setEnabled(enabled);
}

bool TDiscPageBase::barButtonOn(const TSpeedButton *button) const {
  // A button the page never set keeps the state it was built with.
  return m_barButtons.value(button, button->isEnabled());
}

void TDiscPageBase::setEnabled(QWidget *widget, bool enabled, bool clear) {
  SetDiscControlEnabled(Updating, widget, enabled, clear);
}

// ---- Source, target, mode -----------------------------------------------------------------------

void TDiscPageBase::PathTargetClick() {
  noteRoutine("PathTargetClick");
  BrowseFolderInto(m_shared->Target, TFolderPurpose::OutputFolder, *m_kind.Settings().Target);
}

// Does not look at Updating: when setupSharedControls fills a field, the text stored here is the
// one just read from the same setting.
void TDiscPageBase::PathAllChange(QObject *edit) {
  noteRoutine("PathAllChange");
  const TDiscPageSettings s = m_kind.Settings();
  if (edit == m_shared->Source)
    *s.Source = m_shared->Source->edit()->text();
  else if (edit == m_shared->Target)
    *s.Target = m_shared->Target->edit()->text();
}

// Serves both the user's choice and the code's own calls. A choice is stored and then laid out;
// under Updating just the layout is applied. If the setting is 1 and the user picks 2 while the
// mode is locked, the box returns to 1 and the setting is untouched.
void TDiscPageBase::ModeChange() {
  noteRoutine("ModeChange");
  if (!m_bound)
    return;
  int &mode = *m_kind.Settings().Mode;
  // The index is -1 while the box is empty, and that must not reach the setting.
  if (!Updating && m_shared->Mode->currentIndex() >= 0) {
    // Workers read the mode when they are made: no change while the page holds them to it.
    if (modeLocked()) {
      const bool wasUpdating = Updating;
      // Setting the box back raises the index signal and enters ModeChange a second time; with
      // Updating set, that inner call does no more than lay out the page.
      Updating = true;
      m_shared->Mode->setCurrentIndex(mode);
      Updating = wasUpdating;
      return;
    }
    mode = m_shared->Mode->currentIndex();
  }
  applyLayout();
}

// Mode 0 hides both extra columns, the track panel and the optional buttons. Mode 1 shows columns
// 2 and 3 with batch and cutting. Mode 2 shows column 2 and the edition name, without batch or
// cutting. The track panel, subtitle and title profile buttons belong to modes 1 and 2 alike.
void TDiscPageBase::applySharedLayout(int mode) {
  m_shared->Tree->setColumnHidden(2, mode == 0);
  m_shared->Tree->setColumnHidden(3, mode != 1);
  m_shared->EditionName->setVisible(mode == 2);
  m_shared->EditionNameButton->setVisible(mode == 2);
  m_shared->TrackPanel->setVisible(mode != 0);
  m_shared->RunBatchPanel->setVisible(mode == 1);
  m_shared->AddSubPanel->setVisible(mode != 0);
  m_shared->CuttingPanel->setVisible(mode == 1);
  m_shared->TitleProfilesPanel->setVisible(mode != 0);
}

void TDiscPageBase::FileNameAsSubFolderChange() {
  noteRoutine("FileNameAsSubFolderChange");
  if (!Updating)
    *m_kind.Settings().FileNameAsSubFolder = m_shared->FileNameAsSubFolder->isChecked();
}

// True means the path was put in the field, not that reading began: with a disc already present or
// a locking run under way, the start is left out.
bool TDiscPageBase::OpenSource(const QString &source) {
  if (!m_bound || source.isEmpty())
    return false;
  m_shared->Source->edit()->setText(source);
  if (!hasDisc() && !lockingRun())
    StartClick();
  return true;
}

// Negative counts are taken as 0. The count is kept even before binding, when there is no button
// to set yet, and during a locking run, when the button stays off.
void TDiscPageBase::SetBatchCount(int count) {
  BatchCount = std::max(count, 0);
  if (m_shared)
    setBarButton(m_shared->RunBatch, BatchCount > 0 && !lockingRun());
}

// Besides checking, this may create the folder, but just its last level: for D:/Out/Film the
// folder D:/Out must exist, otherwise the target is refused. A blank path is reported with a text
// of its own.
bool TDiscPageBase::CheckTargetFolder(const QString &folder) const {
  if (folder.trimmed().isEmpty()) {
    ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::NoTargetFolderSelected), true);
    return false;
  }
  const QFileInfo target(folder);
  if (!target.isDir() && !(target.absoluteDir().exists() && QDir().mkdir(target.absoluteFilePath()))) {
    ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::TargetFolderNotExist), true);
    return false;
  }
  return true;
}

// A minimum below 1 turns the check off, and the folder is then accepted without asking for the
// free space.
bool TDiscPageBase::CheckFreeSpace(const QString &folder, int minFreeSpace) const {
  if (minFreeSpace >= 1 && !HasEnoughDiskSpace(QFileInfo(folder).absoluteFilePath(), minFreeSpace)) {
    ShowStatus(m_window, m_options.ColorWarning, GetDlgText(Dlg::NotEnoughFreeSpaceDestination), true);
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

// An empty name means nothing is missing, so the result of MissingBDSup2Sub can be passed straight
// in. Answer 9 opens the program settings, yet the result is still false, because the program is
// not there for the present call.
bool TDiscPageBase::ReportMissingProgram(const QString &missing) const {
  if (missing.isEmpty())
    return true;
  if (AskProgramNotFound(m_window, missing) == 9)
    OpenSettingsSheet(m_window, TSettingsTarget::OutsidePrograms);
  return false;
}

// Brings the shared controls to the state without a disc: tree, properties and listed buttons off,
// logs emptied. The batch count goes to 0 first, which also switches off the batch button.
void TDiscPageBase::resetSharedControls() {
  SetBatchCount(0);
  ShowStatus(m_window, clBtnFace, QString(), false);
  setEnabled(m_shared->Tree, false, false);
  m_shared->Settings->setEnabled(false);
  // Through the page's own record of its buttons, which the bar follows whenever the page is
  // shown again: greyed only on the widget, they would come back with the next showing.
  for (TSpeedButton *button : {m_shared->RunBatch, m_shared->MKV, m_shared->UserExit, m_shared->AddSub,
                               m_shared->PlayOpen, m_shared->Cutting, m_shared->TitleProfiles})
    setBarButton(button, false);
  m_shared->EditionNameButton->setEnabled(false);
  m_shared->TrackPanel->setEnabled(false);
  m_shared->TrackNameButton->setEnabled(false);
  m_shared->Reset->setEnabled(false);
  for (QWidget *widget : std::initializer_list<QWidget *>{
           m_shared->FileName, m_shared->FileTitle, m_shared->EditionName, m_shared->TrackName,
           m_shared->Delay, m_shared->Language, m_shared->Default, m_shared->Compression, m_shared->Forced})
    setEnabled(widget, false, true);
  m_shared->Info->clear();
  m_shared->Log->clear();
  m_shared->LogMTX->clear();
  m_shared->LogBDS2S->clear();
  // The start panel is switched on while the rest goes off, so that another source can be chosen
  // and started.
  m_shared->StartPanel->setEnabled(true);
  // Forgets the language last shown. Otherwise a new track with the same tag would be taken as
  // already displayed and the emptied box would stay as it is.
  ShownLanguage.clear();
}

// The block is inserted exactly as it comes, without an added line break, so it has to bring its
// own. The setting decides whether the view follows the text.
void TDiscPageBase::appendMkvmergeLog(const QString &block) {
  QPlainTextEdit *memo = m_shared->LogMTX;
  const TDisc2mkvSettings &s = Disc2mkvSettings();
  if (s.Log_GotoLastLine) {
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(block);
    memo->ensureCursorVisible();
  } else {
    // The block goes to the end while the user's caret and view stay where they were.
    QScrollBar *bar = memo->verticalScrollBar();
    const int view = bar->value();
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    end.insertText(block);
    bar->setValue(view);
  }
  bringMkvmergeLogToFront();
}

void TDiscPageBase::bringMkvmergeLogToFront() {
  // mkvmerge's output is what a user waits for after M: its sheet comes to the front unless
  // the user chose otherwise.
  if (!Disc2mkvSettings().Log_MTXTabInFront)
    return;
  TPageControl *pages = m_shared->InfoLog;
  // The sheet is found by the memo it contains, which holds for both discs whatever the order of
  // their tabs and however deep the memo sits.
  for (int i = 0; i < pages->count(); ++i)
    if (pages->widget(i)->isAncestorOf(m_shared->LogMTX))
      pages->setCurrentIndex(i);
}

void TDiscPageBase::showBDSup2SubLog(const QString &text) {
  m_shared->LogBDS2S->setPlainText(text);
}

// ---- Properties ---------------------------------------------------------------------------------

QString TDiscPageBase::cleanedFileName() {
  // Returns the name without characters a file name may not have and shows the result in the
  // field. Writing it back raises textChanged and so calls MKVFileNameChange again, this time with
  // Updating set. Updating is false afterwards, so call this outside an updating section.
  QString text = m_shared->FileName->edit()->text();
  if (HasInvalidFileNameChars(text)) {
    ReplaceInvalidFileNameChars(text, QString());
    Updating = true;
    m_shared->FileName->edit()->setText(text);
    m_shared->FileName->edit()->setCursorPosition(int(text.size()));
    Updating = false;
  }
  return text;
}

// Switches the fields first and fills them afterwards, so that the clearing asked for by the last
// argument cannot wipe the new texts. Filling them raises textChanged and reaches
// MKVFileNameChange and MKVFileTitleChange.
void TDiscPageBase::showFileEdits(bool enabled, const QString &fileName, const QString &title) {
  setEnabled(m_shared->FileName, enabled, true);
  setEnabled(m_shared->FileTitle, enabled, true);
  m_shared->FileName->edit()->setText(fileName);
  m_shared->FileTitle->edit()->setText(title);
}

void TDiscPageBase::showEditionName(bool enabled, const QString &name) {
  setEnabled(m_shared->EditionName, enabled, true);
  m_shared->EditionNameButton->setEnabled(enabled);
  m_shared->EditionName->edit()->setText(name);
}

// Name and language are left out here because enableTrackPanel looks after them; ownControl is a
// further control the calling page adds.
void TDiscPageBase::clearTrackProperties(QWidget *ownControl) {
  for (QWidget *widget : std::initializer_list<QWidget *>{
           m_shared->Delay, m_shared->Default, m_shared->Compression, m_shared->Forced, ownControl})
    setEnabled(widget, false, true);
}

QString TDiscPageBase::chosenLanguageTag() const {
  return LanguageTagOfEntry(m_shared->Language, m_shared->Language->currentIndex());
}

void TDiscPageBase::enableTrackPanel(bool on) {
  m_shared->TrackPanel->setEnabled(on);
  setEnabled(m_shared->TrackName, on, true);
  m_shared->TrackNameButton->setEnabled(on);
  // The language is not cleared, unlike the name. showTrackLanguage skips a tag equal to
  // ShownLanguage, so a box emptied here would stay blank for the next track in the same language.
  setEnabled(m_shared->Language, on, false);
}

// The delay belongs to audio and the three flags to subtitles; with both arguments false, as suits
// a video track, all four are off.
void TDiscPageBase::enableTrackFlags(bool audio, bool subtitle) {
  setEnabled(m_shared->Delay, audio, true);
  setEnabled(m_shared->Default, subtitle, true);
  setEnabled(m_shared->Forced, subtitle, true);
  setEnabled(m_shared->Compression, subtitle, true);
}

// A track that already has a name keeps it. The text is put in through the edit, so
// TrackNameChange is called as if it had been typed.
void TDiscPageBase::nameDefaultSubtitle(const QString &trackName) {
  const QString autoName = Disc2mkvSettings().AutoNameDefSubTrack;
  if (!autoName.isEmpty() && trackName.isEmpty())
    m_shared->TrackName->edit()->setText(autoName);
}

// Just preset 2 carries over; preset 1 gives 0 here, whereas AddedSubtitleCompression below passes
// 1 on as 1.
int TDiscPageBase::AddedSubtitleDefaultFlag() {
  return Disc2mkvSettings().PreTrackFlagDefault == 2 ? 2 : 0;
}

// Presets 1 and 2 are passed on, and any other stored value becomes 0.
int TDiscPageBase::AddedSubtitleCompression() {
  const int preset = Disc2mkvSettings().PreTrackFlagCompress;
  return preset == 2 ? 2 : preset == 1 ? 1 : 0;
}

// Angle 2 gives a blank and then the angle word and 2 in brackets, the same form
// TBdTreeModel::Text appends to a playlist's caption.
QString TDiscPageBase::AngleSuffix(int angle) {
  return QStringLiteral(" (") + GetCmpText(Cmp::Angle) + u' ' + QString::number(angle) + u')';
}

void TDiscPageBase::OpenDiscFile(const QString &file) const {
  if (!OpenDocumentChecked(file))
    ShowOpenFailure(m_window, file);
}

// Forced has two states, while the other two flags are numbers that DiscFlagToCheckState turns
// into a check state.
void TDiscPageBase::showTrackFlags(int defaultFlag, bool forced, int compression) {
  m_shared->Default->setCheckState(DiscFlagToCheckState(defaultFlag));
  m_shared->Forced->setChecked(forced);
  m_shared->Compression->setCheckState(DiscFlagToCheckState(compression));
}

// Selects an entry just when the tag differs from the one last shown. Code that changes the box in
// another way has to clear ShownLanguage, as the reset and runTitleProfiles do.
void TDiscPageBase::showTrackLanguage(const QString &language) {
  if (language != ShownLanguage) {
    SelectLanguageTagInComboBox(m_shared->Language, language, true);
    ShownLanguage = language;
  }
}

void TDiscPageBase::TrackLanguageLabelMouseUp(int button) {
  noteRoutine("TrackLanguageLabelMouseUp", button);
  // The label can be clicked even when the box is greyed, so both the track and the box are
  // checked before the box is edited.
  if (hasTrack() && m_shared->Language->isEnabled() && EditDiscLanguageBox(m_shared->Language, button))
    TrackLanguageChange();
}

// The checks for a track or title and for an enabled field are needed although the buttons can be
// greyed: runSharedHotkey calls this directly, without a click. A button that is not shared goes
// to openOwnFavorites.
void TDiscPageBase::TextFavoritesOpenClick(QObject *button) {
  noteRoutine("TextFavoritesOpenClick");
  TAuxiliaryPanelsHost *panels = HostOf<TAuxiliaryPanelsHost>(m_window.data());
  if (!panels || !Favorites)
    return;
  if (button == m_shared->TrackNameButton) {
    if (hasTrack() && m_shared->TrackName->isEnabled())
      PickDiscFavorite(panels, m_shared->TrackName, trackFavorites());
  } else if (button == m_shared->EditionNameButton) {
    if (hasTitle() && m_shared->EditionName->isEnabled())
      PickDiscFavorite(panels, m_shared->EditionName, 4);
  } else {
    openOwnFavorites(button);
  }
}

// An empty fileName asks the user and receives the chosen path; cancelling returns false without a
// message, while a failed identification is reported. After true, mtx holds the identification
// that SubtitleFileLanguage reads.
bool TDiscPageBase::identifySubtitleFile(QString &fileName, TMTX &mtx) const {
  if (fileName.isEmpty()) {
    PrepareOpenDialog(m_window, TOpenPurpose::SubtitleFile, *m_kind.Settings().Target);
    const QStringList files = ExecuteOpenDialog(m_window);
    if (files.isEmpty())
      return false;
    fileName = files.constFirst();
  }
  if (!mtx.Identify(fileName)) {
    ReportMTXError(m_window, mtx);
    return false;
  }
  return true;
}

// Just .idx and .usf files are asked for their own language, taken from the first identified
// track. An .srt file gets the tag from the settings. A language that is absent or has no BCP 47
// code becomes "und".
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
  // Cleared first, so that an older message does not remain when the settings name no existing
  // file and nothing is added.
  ShowStatus(m_window, clBtnFace, QString(), false);
  const QString file = *m_kind.Settings().EmptySubFile;
  if (file.isEmpty() || !QFileInfo(file).isFile())
    return;
  AddSubtitleFile(file, true);
  ShowStatus(m_window, m_options.ColorOK, GetDlgText(Dlg::EmptySubtitleFileSuccessfully), false);
}

// Button 0 opens the panel, 1 opens it for adding a profile, and 2 applies the profile chosen last
// without showing the panel. For button 2 nothing happens until a panel exists and holds a choice.
void TDiscPageBase::runTitleProfiles(int button) {
  if (!m_titleProfiles)
    return;
  TDisc_Title_Profiles *panel = m_titleProfiles->Panel();
  if (button == 2) {
    if (!panel || !panel->Chosen)
      return;
  } else {
    m_titleProfiles->Show(makeProfile(button == 1), button == 1, m_kind.EditorCode, m_window);
    // The panel is fetched again because it may not have existed before Show. Its profiles are
    // saved even if the user applied none of them.
    panel = m_titleProfiles->Panel();
    if (panel)
      panel->SaveProfiles();
    if (!panel || !panel->Applied || !panel->Chosen)
      return;
  }
  const bool full = applyProfile(*panel->Chosen);
  ShowStatus(
      this, full ? m_options.ColorOK : m_options.ColorError,
      full ? GetDlgText(Dlg::TitleProfileTemplateSuccessfully) : GetDlgText(Dlg::TitleProfileTemplateNotUsed),
      !full);
  // The profile may have changed the focused track, so the remembered language is dropped before
  // refreshFocus fills the fields. This happens whether or not the profile could be used in full.
  ShownLanguage.clear();
  refreshFocus();
  repaintTree();
  m_shared->Tree->setFocus();
}

// ---- Log ----------------------------------------------------------------------------------------

void TDiscPageBase::clearLogMemo() {
  m_shared->Log->clear();
}

void TDiscPageBase::logTracksEdited() {
  AddLog(QStringLiteral("----- ") + GetDlgText(Dlg::TracksEdited) + QStringLiteral(" -----"));
}

void TDiscPageBase::logBatchStart() {
  AddLog(QStringLiteral("----------------") + GetDlgText(Dlg::BatchProcessStart) +
         QStringLiteral("-----------------"));
}

void TDiscPageBase::logBatchEnd() {
  AddLog(QStringLiteral("----------------") + GetDlgText(Dlg::BatchProcessEnd) +
         QStringLiteral("-----------------"));
}

void TDiscPageBase::logResultLine(bool ok) {
  AddLog(ok ? QStringLiteral("<-------------------- OK ------------------------>")
            : QStringLiteral("<------------------------------------------------>"));
}

// ---- Runs, keys and help ------------------------------------------------------------------------

bool TDiscPageBase::CheckWorkFolder(const QString &folder) const {
  // Unlike CheckTargetFolder, this creates nothing: a folder that has vanished is an error here.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::TargetFolderNoLongerExists), true);
    return false;
  }
  return true;
}

// Follows the one-level rule of CheckTargetFolder: a missing last folder is created when its
// parent exists.
bool TDiscPageBase::CheckEditionsTarget(const QString &folder) const {
  const QFileInfo target(folder);
  if (!target.isDir() && !(target.absoluteDir().exists() && QDir().mkdir(target.absoluteFilePath()))) {
    ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::TargetFolderNoLongerExists), true);
    return false;
  }
  return true;
}

// An empty file name matters here just when the setting asks for a subfolder named after the file.
bool TDiscPageBase::subFolderNameMissing() const {
  return *m_kind.Settings().FileNameAsSubFolder && m_shared->FileName->edit()->text().isEmpty();
}

void TDiscPageBase::askForFileName() {
  ShowStatus(m_window, m_options.ColorError, GetDlgText(Dlg::NoFileNameSpecified), true);
  m_shared->FileName->edit()->setFocus();
}

bool TDiscPageBase::AgreeToDefaultEditionNames() const {
  // Answer 2 is the consent; any other value the dialog returns counts as a refusal.
  return AskDefaultEditionName(m_window) == 2;
}

QString TDiscPageBase::DefaultEditionName(int position) {
  return GetCmpText(Cmp::EditionEntry) + u' ' + QString::number(position);
}

// Nothing is cleared, so the texts stay readable while the editions are made. endRunOnTree
// switches the tree back on and calls refreshFocus for the fields.
void TDiscPageBase::lockForEditions() {
  setEnabled(m_shared->Tree, false, false);
  setEnabled(m_shared->FileName, false, false);
  setEnabled(m_shared->FileTitle, false, false);
  setEnabled(m_shared->EditionName, false, false);
  m_shared->EditionNameButton->setEnabled(false);
}

void TDiscPageBase::endRunOnTree() {
  // The tree has to be enabled before it can take the keyboard focus below. The signal goes out
  // last, when the page is already restored.
  setEnabled(m_shared->Tree, true, false);
  repaintTree();
  refreshFocus();
  // If the user has moved to another page by now, the focus is not pulled away from there.
  if (m_shared->Tree->isVisible())
    m_shared->Tree->setFocus();
  emit runEnded();
}

// Records the cancelling but does not stop a worker itself; the button goes off so that the same
// run is not cancelled twice.
void TDiscPageBase::noteUserExit() {
  ShowStatus(m_window, clBtnFace, QString(), false);
  setBarButton(m_shared->UserExit, false);
  AddLog(QStringLiteral("--------- ") + GetDlgText(Dlg::CanceledByUser) + QStringLiteral(" ---------"));
}

// Tells the caller through key as well as the result: 0 means the key was used. Shared commands
// are tried first, so a page's own command of the same name would not be reached.
bool TDiscPageBase::HotKeys(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  QString component;
  const QString command = hotkeyCommand(sender, key, shift, component);
  if (command.isEmpty())
    return false;
  key = 0;
  if (runSharedHotkey(command) || runOwnHotkey(command, component))
    return true;
  key = 1;  // a command of the list that this page does not know: leave the key alone
  return false;
}

QString TDiscPageBase::hotkeyCommand(QObject *sender, int key, Qt::KeyboardModifiers shift,
                                     QString &component) const {
  // The global list needs its namespace here, because the member function of the same name hides
  // it.
  if (!quillon::HotKeys || !sender || !m_bound)
    return {};
  if (sender == m_shared->Source->edit() || sender == m_shared->Source)
    component = QStringLiteral("Edit - Source");
  else if (sender == m_shared->Target->edit() || sender == m_shared->Target)
    component = QStringLiteral("Edit - Target");
  else if (sender == m_shared->Tree)
    component = QLatin1String(m_kind.TreeComponent);
  else if (sender == m_shared->TrackName->edit() || sender == m_shared->TrackName)
    component = QStringLiteral("Edit - Track Name");
  else if (sender == m_shared->EditionName->edit() || sender == m_shared->EditionName)
    component = QStringLiteral("Edit - Edition Name");
  else
    component = ownHotkeyComponent(sender);
  // A control without a component name has no hotkeys, so the list is not searched at all.
  if (component.isEmpty())
    return {};
  return quillon::HotKeys->FindHotkeyCommand(QLatin1String(m_kind.HotkeySection), component,
                                             QtKeyToVirtualKey(key), shift);
}

// True means the name is known, even if the member called then finds nothing to do. The names are
// compared exactly, including case, and the numbers passed to TitleProfilesMouseUp are the mouse
// button codes: 2 last profile, 0 open, 1 add.
bool TDiscPageBase::runSharedHotkey(const QString &command) {
  auto is = [&command](const char *name) { return command == QLatin1String(name); };
  if (is("Open Target Folder"))
    PathTargetClick();
  else if (is("Use Last Profile"))
    TitleProfilesMouseUp(2);
  else if (is("Text Favs - Tracks")) {
    TextFavoritesOpenClick(m_shared->TrackNameButton);
    m_shared->Tree->setFocus();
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

}  // namespace quillon
