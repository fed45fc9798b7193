// The converter page object: its routines in the shell's registry, the controls' change
// handlers, the arrival of lists from the import, the preview grid, saving, reloading, the
// hotkeys and the status-bar help.
#include "editors/converter/ConverterPage.h"

#include "editors/converter/ConverterGridModel.h"
#include "editors/converter/ConverterPageBuilder.h"
#include "editors/converter/ConverterSettingsSection.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/converter/ConverterSettings.h"
#include "services/editors/naming/ChapterNamingWalk.h"
#include "services/editors/timeedit/TimeEditInputs.h"
#include "services/editors/typing/RetimeVerdict.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/FlagScope.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/tabs/TabChanges.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>

namespace quillon {

namespace {

// How many different times the converted rows show, in the target format's own form.
int distinctTimes(TSimpleChaps &rows) {
  QSet<QString> times;
  // Counts the shown text and not the time behind it: 00:00:01, 00:00:01 and 00:00:02 give 2, even
  // if the first two differ by less than the format can show. TakeRate compares two such counts.
  for (int row = 0; row < rows.Count(); ++row) times.insert(rows.GetChapter(row)->StartText);
  return int(times.size());
}

constexpr int kImageConverter = 3;
constexpr int kFavoritesAlbumTitle = 5;
constexpr int kFavoritesPerformer = 6;
constexpr int kTimeColumnWidth = 120;  // the grid gives the time column this much

// Changes one role in a copy of the widget's palette, leaving its other colours alone. Null is
// accepted, since lineEdit() of a combo box that is not editable is null.
void SetBaseColor(QWidget *widget, TColor color) {
  if (!widget)
    return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, toQColor(color));
  widget->setPalette(palette);
}

QString FolderOf(const QString &fileName) {
  // An empty name has to stay empty, as absolutePath() would turn it into the current directory.
  // Otherwise the result ends in a slash: /a/b.txt gives /a/.
  return fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath() + QLatin1Char('/');
}

// Null for a code that is not in the format table; callers test for it before they use the
// captions or the dialog kind.
const TConverterOutputFormat *FormatOf(int32_t code) {
  const int index = ConverterFormatIndex(code);
  return index < 0 ? nullptr : &ConverterOutputFormats()[std::size_t(index)];
}

// The status-bar help of the options sheet's controls.
constexpr THelpRow<TConverterOptionsSheet, TConverter> kConverterHelp[] = {
    {ControlOf<&TConverterOptionsSheet::ChB_qN_Convert_DirectSave>, Hlp::ConvertedFilesOnlySavedImmediately},
    {[](const TConverterOptionsSheet &ui) -> QWidget * { return ui.LaE_qN_Convert_OutFolder->editLabel(); },
     Hlp::SelectAlternateFolderSaveConverted},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_OutFolder>, Hlp::SelectAlternateFolderSaveConverted},
    {ControlOf<&TConverterOptionsSheet::ChB_qN_Convert_OutFolderUseAlways>, Hlp::ConvertedFilesAutomatically},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_Audio>, Dlg::LoadWavFile},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_Performer>, Hlp::UseMainPerformerAllTracks},
    {ControlOf<&TConverterOptionsSheet::ChB_qN_Convert_Out_Cue_Pregap>, Hlp::PregapAppliedAllIndexesOnly},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_AlbumTitleFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_PerformerFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TConverterOptionsSheet::ChB_qN_Convert_FPS_IgnoreFirstChap>,
     Hlp::FirstChapterIgnoredDuringFps},
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page object

TConverter::TConverter(TFrm_uvo *window, const TWindowOptions &options)
    : m_window(window),
      m_options(options),
      m_editors(window->Hosts().SharedEditors()),
      m_page(window->PageControls<TChapterEditorsPage>()),
      m_preview(window->PageControls<TConverterPreviewSheet>()),
      m_ui(window->PageControls<TConverterOptionsSheet>()),
      m_gridAlive(m_preview.StG_qN_Converter.get()) {
  AddRecaptioned(this);
  // The page is itself the converter core that the model reads. The model has to exist before
  // handlers can run, because FillGrid and OutFormatChange use it without a test.
  m_model = std::make_unique<TConverterGridModel>(*this);
  SetGlyphs(window);
  FillFormatCombo();
  m_preview.StG_qN_Converter->setModel(m_model.get());
  m_preview.StG_qN_Converter->verticalHeader()->hide();
  connect(m_preview.StG_qN_Converter, &TConverterGrid::resized, this, [this] { GridResize(); });
  m_preview.Lbl_qN_Converter_FilePath->clear();
  m_ui.Pan_qN_Convert_XML->hide();
  m_ui.RaB_qN_Convert_XML_Start->setChecked(true);
  // The three check states stand for the pregap modes 0, 1 and 2, which CuePregapChange reads back
  // from the box.
  m_ui.ChB_qN_Convert_Out_Cue_Pregap->setTristate(true);
  // Wired after the controls got their first state, so that this setup calls no handler.
  WireControls();
  // Save and the direct save write under a name nobody chose: an existing file there is
  // replaced only after the question the save dialogs ask.
  MayReplace = [this](const QString &fileName) {
    // The stamp is taken before anything is written and kept with the name in m_replacing;
    // noteWritten later passes it on as the state of the file that was replaced. With the warning
    // switched off there is no question, but the stamp is kept all the same.
    const TFileStamp before = FileStampOf(fileName);
    if (m_options.WarningOverrideFile && !AskOverwriteFile(m_window, {QDir::toNativeSeparators(fileName)}))
      return false;
    m_replacing = {fileName, before};
    return true;
  };
  RegisterRoles(true);
  ConverterApplySettingsHook() = [this] { ApplySettings(); };
  if (TXBar *bars = BarHolderOf(window))
    bars->UpdateButtonStates();
}

// Undoes what the constructor hooked up. The grid belongs to the window and may outlive the page,
// so it must let go of the model before the model is destroyed with the page.
TConverter::~TConverter() {
  RemoveRecaptioned(this);
  // The window frees its grid first when it closes.
  if (m_gridAlive)
    m_gridAlive->setModel(nullptr);
  // Another page may have taken over the converter's place in the registry by now; its roles and
  // its settings hook must not be withdrawn here.
  if (m_editors->Find<TChapterListConverter>(aeConverter) == this) {
    RegisterRoles(false);
    ConverterApplySettingsHook() = nullptr;
  }
}

QTableView *TConverter::Grid() const {
  return m_preview.StG_qN_Converter;
}

void TConverter::SetGlyphs(TFrm_uvo *window) {
  if (auto *images16 = ImageListOf(window, kImL16))
    m_page.PgC_ChapSettings->setTabIcon(m_page.PgC_ChapSettings->indexOf(m_page.TaS_ChapSet_Converter),
                                        images16->icon(kImageConverter));
  // Pictures drawn as text: a folder or file to choose, favourites, one value for all rows.
  const struct {
    TSpeedButton *button;
    const char *glyph;
  } glyphs[] = {{m_ui.SpB_qN_Convert_OutFolder, "\u2026"},
                {m_ui.SpB_qN_Convert_Out_Cue_Audio, "\u266A"},
                {m_ui.SpB_qN_Convert_Out_Cue_AlbumTitleFavs, "\u2605"},
                {m_ui.SpB_qN_Convert_Out_Cue_PerformerFavs, "\u2605"},
                {m_ui.SpB_qN_Convert_Out_Cue_Performer, "\u21CA"}};
  for (const auto &glyph : glyphs) glyph.button->setText(QString::fromUtf8(glyph.glyph));
}

void TConverter::FillFormatCombo() {
  // Filled just when empty, so a page built again on the same controls does not double the items.
  if (m_ui.CoB_qN_Convert_OutFormat->count() == 0) {
    const QSignalBlocker quiet(m_ui.CoB_qN_Convert_OutFormat);
    for (const TConverterOutputFormat &format : ConverterOutputFormats())
      m_ui.CoB_qN_Convert_OutFormat->addItem(QString::fromUtf8(format.item));
    // Adding the first item makes it the current one; -1 takes that back until ApplySettings
    // chooses the stored format. The blocker keeps these steps from reaching any connected
    // handler.
    m_ui.CoB_qN_Convert_OutFormat->setCurrentIndex(-1);
  }
  for (QComboBox *rates : {m_ui.CoB_qN_Convert_InFPS.get(), m_ui.CoB_qN_Convert_OutFPS.get()}) {
    if (rates->count() == 0) {
      const QSignalBlocker quiet(rates);
      rates->addItems(FrameRateTexts());
    }
  }
}

// What the shell's bars, menus and the import call; withdrawn again when the page goes.
void TConverter::RegisterRoles(bool fill) {
  if (fill)
    m_editors->RegisterRoles(aeConverter, {.Saving = this, .ListTarget = this, .Converter = this});
  else
    m_editors->UnregisterRoles(aeConverter);
  fill ? m_editors->RegisterPage(aeConverter, this) : m_editors->UnregisterPage(aeConverter);
}

// A list loaded alone is added as the only edition; false when the converter refused it.
bool TConverter::LoadChapterList(std::shared_ptr<TSimpleChaps> list, bool) {
  // An empty text is the success case. AddSimpleChaps returns a text when a direct save failed,
  // but not when the user declined to replace a file.
  return list && AddSimpleChaps(list, false, false).isEmpty();
}

bool TConverter::ApplyChapterNaming(const TChapNamingValues &v, QStringList &names) {
  NameChapters(FollowLanguage(Cmp::Chapter, v.ChapName), v.Numbered, names, v.FixedCount, v.KeepOrgName,
               v.StopIfNameListEmpty, v.ActionRange, v.NameFirst, v.NumberLength);
  return true;
}

bool TConverter::ConvertedListHasNames() {
  return CanNameChapters();
}

void TConverter::AddEditionList(std::shared_ptr<TSimpleChaps> list, bool firstOfSeveral, bool selectLast) {
  // selectLast arrives there as selectFirst, so a true value ends the loading with the first
  // edition chosen and converted. The returned text is dropped, but a save that wrote nothing is
  // also noted in the list's ErrorText.
  AddSimpleChaps(std::move(list), firstOfSeveral, selectLast);
}

bool TConverter::SavesDirectly() {
  return DirectSave;
}

int TConverter::OutputFormatCode() {
  return int(FormatCode);
}

void TConverter::SaveFile(bool) {
  Save();
}

void TConverter::SaveFileAs(bool) {
  SaveAs();
}

QString TConverter::LastFolder() {
  return LastDir;
}

void TConverter::WireControls() {
  // These helpers tie a control's signal to a member function and drop the signal's arguments; the
  // handlers read the state from the control itself.
  auto onCheck = [this](QCheckBox *box, void (TConverter::*handler)()) {
    connect(box, &QCheckBox::stateChanged, this, [this, handler] { (this->*handler)(); });
  };
  auto onText = [this](TLabeledEdit *edit, void (TConverter::*handler)()) {
    connect(edit->edit(), &QLineEdit::textChanged, this, [this, handler] { (this->*handler)(); });
  };
  auto onClick = [this](TSpeedButton *button, auto handler) {
    connect(button, &QToolButton::clicked, this, [this, handler, button] { handler(this, button); });
  };
  onCheck(m_ui.ChB_qN_Convert_DirectSave, &TConverter::DirectSaveChange);
  onCheck(m_ui.ChB_qN_Convert_OutFolderUseAlways, &TConverter::OutFolderUseAlwaysChange);
  onCheck(m_ui.ChB_qN_Convert_FPS_IgnoreFirstChap, &TConverter::IgnoreFirstChapChange);
  onCheck(m_ui.ChB_qN_Convert_Out_Cue_Pregap, &TConverter::CuePregapChange);
  onText(m_ui.LaE_qN_Convert_OutFolder, &TConverter::OutFolderChange);
  onText(m_ui.LaE_qN_Convert_Out_Cue_Audio, &TConverter::CueAudioChange);
  onText(m_ui.LaE_qN_Convert_Out_Cue_AlbumTitle, &TConverter::CueAlbumTitleChange);
  onText(m_ui.LaE_qN_Convert_Out_Cue_Performer, &TConverter::CuePerformerChange);
  onText(m_ui.LaE_qN_Convert_Out_CueComment_Genre, &TConverter::CueGenreChange);
  connect(m_ui.DaE_qN_Convert_Out_CueComment_Date, &QLineEdit::textChanged, this,
          [this] { CueDateChange(); });
  connect(m_ui.CoB_qN_Convert_OutFormat, &QComboBox::currentIndexChanged, this,
          [this] { OutFormatChange(); });
  // currentTextChanged fires for each typed character as well as for a chosen item, so TakeRate
  // sees half-typed rates too.
  connect(m_ui.CoB_qN_Convert_InFPS, &QComboBox::currentTextChanged, this, [this] { InFPSChange(); });
  connect(m_ui.CoB_qN_Convert_OutFPS, &QComboBox::currentTextChanged, this, [this] { OutFPSChange(); });
  // An editable combo box holds the focus on behalf of its line edit, so the filter on the box
  // sees when the user leaves it.
  m_ui.CoB_qN_Convert_InFPS->installEventFilter(this);
  m_ui.CoB_qN_Convert_OutFPS->installEventFilter(this);
  // Enter on a refused rate shows the rate in use again; the box stays marked until it is left.
  connect(m_ui.CoB_qN_Convert_InFPS->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { ShowRateInUse(0); });
  connect(m_ui.CoB_qN_Convert_OutFPS->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { ShowRateInUse(1); });
  connect(m_ui.CoB_qN_Convert_XML_Editions, &QComboBox::currentIndexChanged, this,
          [this] { XMLEditionsChange(); });
  // Connecting one of the two buttons is enough: choosing the end times switches this one off,
  // which fires toggled as well.
  connect(m_ui.RaB_qN_Convert_XML_Start, &QRadioButton::toggled, this, [this] { XMLStartChange(); });
  connect(m_ui.SpE_qN_Convert_Out_Cue_Pregap, &QSpinBox::valueChanged, this,
          [this] { CuePregapTimeChange(); });
  onClick(m_ui.SpB_qN_Convert_OutFolder, [](TConverter *page, QObject *) { page->SelectOutFolder(); });
  onClick(m_ui.SpB_qN_Convert_Out_Cue_Audio, [](TConverter *page, QObject *) { page->SelectCueAudio(); });
  onClick(m_ui.SpB_qN_Convert_Out_Cue_Performer,
          [](TConverter *page, QObject *) { page->SetPerformerForAll(); });
  onClick(m_ui.SpB_qN_Convert_Out_Cue_AlbumTitleFavs,
          [](TConverter *page, QObject *button) { page->TextFavoritesOpen(button); });
  onClick(m_ui.SpB_qN_Convert_Out_Cue_PerformerFavs,
          [](TConverter *page, QObject *button) { page->TextFavoritesOpen(button); });
  DeclareStatusHelp(m_ui, *this, kConverterHelp);
}

// ---------------------------------------------------------------------------------------------
// Settings

void TConverter::ApplySettings() {
  // Runs once: a second call would put the stored values over what the user has changed on the
  // page since.
  if (SettingsApplied)
    return;
  const TConverterSettings s = ConverterSettings();
  {
    // While Filling is set the option handlers return without taking over or storing anything, so
    // the controls can be set one after the other.
    TFlagScope filling(Filling);
    DirectSave = s.DirectSave;
    OutFolder = s.OutFolder;
    OutFolderAlwaysUse = s.OutFolderAlwaysUse;
    LastDir = s.LastDir;
    IgnoreFirstChap = s.IgnoreFirstChap;
    // Out of range is treated differently in the two values: a stored mode of 5 is clamped to 2,
    // while a stored time of 300 is not cut to 120 but falls back to 2.
    CuePreGap = std::clamp(s.CuePreGap, 0, 2);
    CuePreGapTime = (s.CuePreGapTime < 1 || s.CuePreGapTime > 120) ? 2 : s.CuePreGapTime;
    m_ui.ChB_qN_Convert_DirectSave->setChecked(DirectSave);
    m_ui.LaE_qN_Convert_OutFolder->edit()->setText(OutFolder);
    m_ui.ChB_qN_Convert_OutFolderUseAlways->setChecked(OutFolderAlwaysUse);
    {
      // The rate handlers do not look at Filling, so the signals of these two boxes are blocked;
      // otherwise TakeRate would judge the stored rates as an edit.
      const QSignalBlocker quietIn(m_ui.CoB_qN_Convert_InFPS);
      const QSignalBlocker quietOut(m_ui.CoB_qN_Convert_OutFPS);
      SourceFps = FPSTextToValue(s.SourceFPS, m_ui.CoB_qN_Convert_InFPS);
      // The text kept beside the rate has to be one that can be read again, so an unreadable
      // stored text gives way to the first entry of the rate list.
      SourceFpsText = DetectFpsFormat(s.SourceFPS) ? s.SourceFPS : FrameRateTexts().constFirst();
      TargetFps = FPSTextToValue(s.TargetFPS, m_ui.CoB_qN_Convert_OutFPS);
      TargetFpsText = DetectFpsFormat(s.TargetFPS) ? s.TargetFPS : FrameRateTexts().constFirst();
    }
    // The stored rates are the rates in use: no edit of them is going on.
    for (int which : {0, 1}) {
      m_rateBeforeEdit[which].reset();
      m_rateRefusal[which].clear();
    }
    RefusedInput.clear();
    (UseStartTimes ? m_ui.RaB_qN_Convert_XML_Start : m_ui.RaB_qN_Convert_XML_End)->setChecked(true);
    m_ui.ChB_qN_Convert_FPS_IgnoreFirstChap->setChecked(IgnoreFirstChap);
    m_ui.ChB_qN_Convert_Out_Cue_Pregap->setCheckState(CuePreGap == 0   ? Qt::Unchecked
                                                      : CuePreGap == 1 ? Qt::PartiallyChecked
                                                                       : Qt::Checked);
    // Called directly because setCheckState sends nothing when the state is unchanged, and the
    // spin box still needs its enabling and colour. Filling stops the call before it stores.
    CuePregapChange();
    m_ui.SpE_qN_Convert_Out_Cue_Pregap->setValue(CuePreGapTime);
    // A stored format code that the table does not know becomes Celltimes.
    FormatCode = ConverterFormatIndex(s.OutFormat) >= 0 ? s.OutFormat : ChapterFormat::Celltimes;
    const QSignalBlocker quiet(m_ui.CoB_qN_Convert_OutFormat);
    m_ui.CoB_qN_Convert_OutFormat->setCurrentIndex(ConverterFormatIndex(FormatCode));
    // The signal is blocked and the handler called by hand, so captions and columns are set even
    // if the index did not change. Filling keeps it from converting.
    OutFormatChange();
  }
  // Set after the last control is filled: StoreSettings does nothing before this, and the call
  // below then writes back the values as corrected above.
  SettingsApplied = true;
  StoreSettings();
}

void TConverter::StoreSettings() {
  // Before the stored settings are on the page its blank controls must not replace them.
  if (!SettingsApplied)
    return;
  TConverterSettings &s = ConverterSettings();
  s.DirectSave = DirectSave;
  s.OutFolder = OutFolder;
  s.OutFolderAlwaysUse = OutFolderAlwaysUse;
  // An unknown format code is not stored, so the last known one remains in the settings.
  if (ConverterFormatIndex(FormatCode) >= 0)
    s.OutFormat = FormatCode;
  // The rates are kept as texts, in the form the user gave them, and turned into numbers again by
  // ApplySettings.
  s.SourceFPS = SourceFpsText;
  s.TargetFPS = TargetFpsText;
  s.IgnoreFirstChap = IgnoreFirstChap;
  s.CuePreGap = CuePreGap;
  s.CuePreGapTime = CuePreGapTime;
  s.LastDir = LastDir;
}

// ---------------------------------------------------------------------------------------------
// Sources

QString TConverter::AddSimpleChaps(std::shared_ptr<TSimpleChaps> list, bool firstOfSeveral,
                                   bool selectFirst) {
  // Takes a loaded list in, sets the page to fit it, converts it and, with direct save on, writes
  // the result. The returned text is empty unless that save failed; a missing list is ignored.
  if (!list)
    return {};
  const TConverterSourceKind kind = TakeList(list, firstOfSeveral);
  if (list->Fps > 0) {
    // The list's rate stands in the source box: no edit of it is going on.
    m_rateBeforeEdit[0].reset();
    m_rateRefusal[0].clear();
    // Taking the list's rate settles the source box, but a refused target rate still stands, so
    // its reason, or an empty text, becomes the current refusal.
    RefusedInput = m_rateRefusal[1];
    SourceFps = list->Fps;
    // A list with a rate but no text for it shows the number itself.
    SourceFpsText = list->FpsText.isEmpty() ? QString::number(double(list->Fps)) : list->FpsText;
    // Without the blocker the new text would run through TakeRate and be judged against the other
    // rate.
    const QSignalBlocker quiet(m_ui.CoB_qN_Convert_InFPS);
    FPSTextToValue(SourceFpsText, m_ui.CoB_qN_Convert_InFPS);
    SetBaseColor(m_ui.CoB_qN_Convert_InFPS->lineEdit(), clWhite);
    StoreSettings();
  }
  if (!UseStartTimes) {
    // Each list starts with its start times. Filling keeps the radio button's signal from starting
    // a conversion of its own; the branches below convert where needed.
    TFlagScope filling(Filling);
    UseStartTimes = true;
    m_ui.RaB_qN_Convert_XML_Start->setChecked(true);
  }
  if (kind == TConverterSourceKind::Edition) {
    TFlagScope filling(Filling);
    // The first edition of a file empties the box of the previous file's editions; the following
    // ones are added behind it.
    if (firstOfSeveral) {
      const QSignalBlocker quiet(m_ui.CoB_qN_Convert_XML_Editions);
      m_ui.CoB_qN_Convert_XML_Editions->clear();
      ShowEditionPanel(true, true);
    }
    const QSignalBlocker quiet(m_ui.CoB_qN_Convert_XML_Editions);
    m_ui.CoB_qN_Convert_XML_Editions->addItem(EditionItemText(*list));
    // Editions arrive one by one, so each is converted here just when it is to be saved at once.
    // The grid is filled when an edition is chosen, by selectFirst below or by the user.
    if (DirectSave)
      Convert(false);
  } else {
    // A list that is no edition hides the edition box; the choice between start and end times
    // remains for the Premiere kind.
    ShowEditionPanel(false, kind == TConverterSourceKind::Premiere);
    Convert(false);
    FillGrid(false);
    ShowFilePath(list->FileName);
  }
  QString errorText;
  if (DirectSave) {
    // What the save did goes back with the list, for whoever loaded it to report: a save that
    // wrote nothing is never taken for one that did.
    m_replacing = {};
    const QString notSaved = SaveUnderDefaultName();
    noteWritten(notSaved);
    list->ErrorText =
        notSaved.isEmpty() ? QString() : GetDlgText(Dlg::ConvertedChaptersNotSaved).arg(notSaved);
    // Declining to replace a file is the user's choice and no error for the caller, although the
    // list's ErrorText still says that nothing was saved.
    if (!SaveDeclined)
      errorText = notSaved;
  }
  if (selectFirst && !LoadedLists.empty()) {
    ShowFilePath(LoadedLists.front()->FileName);
    const QSignalBlocker quiet(m_ui.CoB_qN_Convert_XML_Editions);
    // The box may stand at 0 already, since adding to an empty box selects its first item, and
    // then no signal would come. So the signal is blocked and the handler called once by hand.
    m_ui.CoB_qN_Convert_XML_Editions->setCurrentIndex(0);
    XMLEditionsChange();
  }
  return errorText;
}

void TConverter::ShowEditionPanel(bool editions, bool startEnd) {
  m_ui.Lbl_qN_Convert_XML_Editions->setVisible(editions);
  m_ui.CoB_qN_Convert_XML_Editions->setVisible(editions);
  // XMLEditionsChange may have disabled the end times for an edition; without the edition box
  // nothing would enable them again.
  if (!editions)
    m_ui.RaB_qN_Convert_XML_End->setEnabled(true);
  m_ui.Pan_qN_Convert_XML->setVisible(editions || startEnd);
}

void TConverter::ShowFilePath(const QString &fileName) {
  m_preview.Lbl_qN_Converter_FilePath->setText(fileName);
}

void TConverter::XMLEditionsChange() {
  // An index without a loaded list, such as -1 after the box was cleared, leaves the shown
  // conversion alone. After success CurrentSource is the chosen edition.
  if (!SelectLoadedList(m_ui.CoB_qN_Convert_XML_Editions->currentIndex()))
    return;
  if (CurrentSource->OrderedEdition) {
    m_ui.RaB_qN_Convert_XML_End->setEnabled(true);
  } else {
    // End times are offered for an ordered edition; any other goes back to start times. Filling
    // keeps the button change from converting, so the edition is converted once, below.
    TFlagScope filling(Filling);
    UseStartTimes = true;
    m_ui.RaB_qN_Convert_XML_Start->setChecked(true);
    m_ui.RaB_qN_Convert_XML_End->setEnabled(false);
  }
  Convert(false);
  FillGrid(false);
}

void TConverter::XMLStartChange() {
  if (Filling)
    return;
  UseStartTimes = m_ui.RaB_qN_Convert_XML_Start->isChecked();
  ConvertAndRefresh(false);
}

// ---------------------------------------------------------------------------------------------
// Conversion and the grid

void TConverter::ConvertAndRefresh(bool rebuild) {
  // Both calls take the opposite of rebuild: false means the rows stay and just their times are
  // new, true means the rows are built anew and the grid counts them again.
  Convert(!rebuild);
  FillGrid(!rebuild);
}

void TConverter::FillGrid(bool keepRows) {
  if (keepRows)
    m_model->RefreshTimes();
  else
    m_model->Refill();
}

void TConverter::OutFormatChange() {
  // With nothing chosen the index is -1 and FormatCode stays as it was, but the columns below are
  // still set up for it.
  const int index = m_ui.CoB_qN_Convert_OutFormat->currentIndex();
  if (index >= 0 && index < int(ConverterOutputFormats().size()))
    FormatCode = ConverterOutputFormats()[std::size_t(index)].code;
  const bool cue = FormatCode == ChapterFormat::Cue;
  m_ui.Pan_qN_Convert_Out_Cue->setVisible(cue);
  const TConverterOutputFormat *format = FormatOf(FormatCode);
  const QString time = format ? GetCmpText(format->timeCaption) : QString();
  const QString name = format && format->nameCaption ? GetCmpText(*format->nameCaption) : QString();
  m_model->SetCaptions({time, name, GetCmpText(Cmp::TrackPerformer)});
  m_preview.StG_qN_Converter->setColumnHidden(1, !format || !format->nameCaption);
  m_preview.StG_qN_Converter->setColumnHidden(2, !cue);
  // Comes after the columns were hidden or shown, because the widths are shared out among the
  // visible ones.
  GridResize();
  // ApplySettings calls this while filling, to set up the view without converting or storing.
  if (!Filling) {
    ConvertAndRefresh(false);
    StoreSettings();
  }
}

void TConverter::GridResize() {
  if (m_preview.StG_qN_Converter->isColumnHidden(1))
    return;
  const int width = m_preview.StG_qN_Converter->viewport()->width();
  // The space beside the time column goes to the names, or is halved with the performers. A width
  // of 600 gives 480 for the names alone or 240 each; in a narrow grid each keeps at least 40.
  const int names = m_preview.StG_qN_Converter->isColumnHidden(2) ? width - kTimeColumnWidth
                                                                  : (width - kTimeColumnWidth) / 2;
  m_preview.StG_qN_Converter->setColumnWidth(0, kTimeColumnWidth);
  m_preview.StG_qN_Converter->setColumnWidth(1, std::max(names, 40));
  m_preview.StG_qN_Converter->setColumnWidth(2, std::max(names, 40));
}

bool TConverter::TakeRate(QComboBox *box, FrameRate &rate, QString &rateText) {
  if (!box)
    return false;
  // Judges the text in a rate box and either takes it over or puts the earlier rate back. The
  // parameters rate and rateText refer to the page's own fields, so assigning to them changes what
  // Convert works with. True leaves converting and storing to the caller; after a refusal both are
  // already done.
  const int which = box == m_ui.CoB_qN_Convert_InFPS ? 0 : 1;
  std::optional<TRateBeforeEdit> &before = m_rateBeforeEdit[which];
  // Kept from the first change of an edit until the box is left. Going from 25 to 29.97 passes
  // through "2" and "29"; each step is judged against 25, and a refusal returns to 25, not to the
  // last step that was accepted.
  if (!before)
    before = TRateBeforeEdit{rate, rateText};
  const QString text = box->currentText();
  FrameRate typed = 0;
  QString reason;
  if (ReadFrameRateText(text, typed) != TRateReading::Read) {
    reason = GetDlgText(Dlg::InvalidFpsFormat) + QStringLiteral(" (") + text + QStringLiteral(") ") +
             GetDlgText(Dlg::LastValidValueKept);
  } else {
    // A rate is judged by the conversion it gives. Refused: a ratio to the other rate that no
    // stretch of the times takes (as on the time adjustment page), one time past the largest,
    // and chapters that the rate from before the edit shows at different times sharing one
    // (every time shrunk to 00:00:00): their times would be lost.
    rate = before->rate;
    // The first conversion, with the earlier rate, gives the count to compare with; the second
    // leaves Target with the typed rate, which TimesFit and the later count then judge.
    Convert(true);
    const int distinctBefore = distinctTimes(Target);
    rate = typed;
    Convert(true);
    // A rate not yet given on the other side (0) judges no ratio. The times grow by the ratio of
    // the source rate to the target rate.
    const FrameRate other = which == 0 ? TargetFps : SourceFps;
    const bool noStretch = other > 0 && !StretchFactorOf(SourceFps, TargetFps);
    // The direction decides the reason when no stretch exists: times grow with the source rate
    // above the target rate, so they would pass the largest time, and shrink the other way, so
    // they would merge. With a usable ratio, 12 different times becoming 11 is enough to refuse.
    TRetimeVerdict verdict = TRetimeVerdict::Taken;
    if (!TimesFit() || (noStretch && SourceFps > TargetFps))
      verdict = TRetimeVerdict::BeyondLargest;
    else if (noStretch || distinctTimes(Target) < distinctBefore)
      verdict = TRetimeVerdict::MergesTimes;
    reason = RetimeRefusal(verdict, text);
  }
  QString &refusal = m_rateRefusal[which];
  // A change nobody types (the lists filled at start-up) is an edit of its own: the next edit
  // starts from the rate in use then.
  const auto endEdit = qScopeGuard([&before, box] {
    if (!box->hasFocus())
      before.reset();
  });
  if (reason.isEmpty()) {
    SetBaseColor(box->lineEdit(), clWhite);
    // Removes just the messages that a rate refusal can have left; other status texts stay.
    ClearStatusStartingWith(m_window, GetDlgText(Dlg::InvalidFpsFormat) + QStringLiteral(" ("));
    for (const QString &start : RetimeRefusalStarts()) ClearStatusStartingWith(m_window, start);
    rate = typed;
    rateText = text;
    refusal.clear();
    // The other box may still show a refused text, and its reason has to stay in force.
    RefusedInput = m_rateRefusal[1 - which];
    return true;
  }
  // Refused like any unreadable rate: the conversion keeps the rate from before the edit, and
  // nothing is saved while the box shows the refused text.
  rate = before->rate;
  rateText = before->text;
  // The trial conversion above left Target with the refused rate, so the times are made again from
  // the restored one.
  ConvertAndRefresh(false);
  SetBaseColor(box->lineEdit(), m_options.ColorTimeError);
  refusal = reason;
  RefusedInput = refusal;
  ShowStatus(m_window, m_options.ColorError, refusal, false);
  // An earlier character of the same edit may have been accepted and stored: after "30" the text
  // "30x" is refused, and the settings must return to the rate from before the edit.
  StoreSettings();
  return false;
}

void TConverter::ShowRateInUse(int which) {
  // Without a refusal the box already shows the rate in use, and its text must not be touched.
  if (m_rateRefusal[which].isEmpty())
    return;
  // The conversion took the rate in use back when the text was refused; the box shows it again
  // without judging it anew, and the status bar still says why the text was refused.
  QComboBox *box = which == 0 ? m_ui.CoB_qN_Convert_InFPS : m_ui.CoB_qN_Convert_OutFPS;
  {
    const QSignalBlocker quiet(box);
    ShowFrameRateText(box, which == 0 ? SourceFpsText : TargetFpsText);
  }
  m_rateRefusal[which].clear();
  // This box no longer holds anything back; what remains is the refusal of the other one, if it
  // has any.
  RefusedInput = m_rateRefusal[1 - which];
}

// Ends an edit. The rate in use is shown first, then the error colour goes and the remembered rate
// is dropped, so that the next change starts a new edit from the rate in use.
void TConverter::LeaveRate(int which) {
  ShowRateInUse(which);
  QComboBox *box = which == 0 ? m_ui.CoB_qN_Convert_InFPS : m_ui.CoB_qN_Convert_OutFPS;
  SetBaseColor(box->lineEdit(), clWhite);
  m_rateBeforeEdit[which].reset();
}

bool TConverter::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusOut) {
    // The window or a menu taking the focus ends no edit.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    if (left && watched == m_ui.CoB_qN_Convert_InFPS)
      LeaveRate(0);
    else if (left && watched == m_ui.CoB_qN_Convert_OutFPS)
      LeaveRate(1);
  }
  // The filter just watches: the event goes on to the combo box, which needs FocusOut for its own
  // work.
  return QObject::eventFilter(watched, event);
}

void TConverter::InFPSChange() {
  // After a refusal TakeRate has already converted with the earlier rate and stored it, so nothing
  // is left to do here.
  if (!TakeRate(m_ui.CoB_qN_Convert_InFPS, SourceFps, SourceFpsText))
    return;
  ConvertAndRefresh(false);
  StoreSettings();
}

void TConverter::OutFPSChange() {
  if (!TakeRate(m_ui.CoB_qN_Convert_OutFPS, TargetFps, TargetFpsText))
    return;
  ConvertAndRefresh(false);
  StoreSettings();
}

// ---------------------------------------------------------------------------------------------
// Options

void TConverter::DirectSaveChange() {
  if (Filling)
    return;
  DirectSave = m_ui.ChB_qN_Convert_DirectSave->isChecked();
  StoreSettings();
}

void TConverter::IgnoreFirstChapChange() {
  if (Filling)
    return;
  IgnoreFirstChap = m_ui.ChB_qN_Convert_FPS_IgnoreFirstChap->isChecked();
  StoreSettings();
}

void TConverter::OutFolderChange() {
  if (Filling)
    return;
  QLineEdit *edit = m_ui.LaE_qN_Convert_OutFolder->edit();
  QString folder = edit->text();
  // Stops when the text is the folder in use, for instance after the separator was the one thing
  // added or restored.
  if (folder == OutFolder)
    return;
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) {
    folder += QLatin1Char('/');
    // setText would call this handler again from within itself; Filling makes that inner call
    // return.
    TFlagScope filling(Filling);
    edit->setText(folder);
    // Typing goes on in front of the separator just added.
    edit->setCursorPosition(int(folder.size()) - 1);
  }
  // A folder that does not exist gets the warning colour but is kept and stored all the same,
  // since any path is incomplete while it is typed.
  SetBaseColor(edit, folder.isEmpty() || QDir(folder).exists() ? clWhite : m_options.ColorTimeWarning);
  OutFolder = folder;
  StoreSettings();
}

void TConverter::SelectOutFolder() {
  PrepareFolderDialog(m_window, TFolderPurpose::AlternativeOutputFolder, OutFolder);
  const QString folder = ExecuteFolderDialog(m_window);
  // Setting the text runs OutFolderChange, which adds the closing slash and stores the folder. A
  // cancelled dialog gives an empty name and changes nothing.
  if (!folder.isEmpty())
    m_ui.LaE_qN_Convert_OutFolder->edit()->setText(folder);
}

void TConverter::OutFolderUseAlwaysChange() {
  if (Filling)
    return;
  OutFolderAlwaysUse = m_ui.ChB_qN_Convert_OutFolderUseAlways->isChecked();
  StoreSettings();
}

void TConverter::CueAudioChange() {
  if (Filling || m_ui.LaE_qN_Convert_Out_Cue_Audio->edit()->text() == CueAudioFile)
    return;
  CueAudioFile = m_ui.LaE_qN_Convert_Out_Cue_Audio->edit()->text();
}

void TConverter::SelectCueAudio() {
  // Opens in the folder of the audio file already entered, or in the last used folder when there
  // is none.
  PrepareOpenDialog(m_window, TOpenPurpose::WavFile,
                    CueAudioFile.isEmpty() ? LastDir : FolderOf(CueAudioFile));
  const QStringList names = ExecuteOpenDialog(m_window);
  if (!names.isEmpty())
    m_ui.LaE_qN_Convert_Out_Cue_Audio->edit()->setText(names.constFirst());
}

void TConverter::CueAlbumTitleChange() {
  // The cue texts live on the page alone: unlike the folder and the pregap, StoreSettings does not
  // write them.
  if (!Filling)
    CueTitle = m_ui.LaE_qN_Convert_Out_Cue_AlbumTitle->edit()->text();
}

void TConverter::CuePerformerChange() {
  if (!Filling)
    CuePerformer = m_ui.LaE_qN_Convert_Out_Cue_Performer->edit()->text();
}

void TConverter::CueGenreChange() {
  if (!Filling)
    CueGenre = m_ui.LaE_qN_Convert_Out_CueComment_Genre->edit()->text();
}

void TConverter::CueDateChange() {
  if (!Filling)
    CueDate = m_ui.DaE_qN_Convert_Out_CueComment_Date->text();
}

void TConverter::SetPerformerForAll() {
  // The class name is needed: without it this method would call itself. The core changes the
  // entries, and the grid is then told to repaint them; with an empty Target the range 0 to -1
  // sends nothing.
  TConverterCore::SetPerformerForAll();
  m_model->RefreshRows(0, Target.Count() - 1);
}

void TConverter::TextFavoritesOpen(QObject *button) {
  // Any button but the album title's, null included, leads to the performer edit.
  const bool album = button && button == m_ui.SpB_qN_Convert_Out_Cue_AlbumTitleFavs.get();
  TLabeledEdit *target =
      album ? m_ui.LaE_qN_Convert_Out_Cue_AlbumTitle.get() : m_ui.LaE_qN_Convert_Out_Cue_Performer.get();
  TAuxiliaryPanelsHost *panels = HostOf<TAuxiliaryPanelsHost>(m_window);
  if (!target || !panels || !panels->ShowFavorites(album ? kFavoritesAlbumTitle : kFavoritesPerformer))
    return;
  const QString chosen = Favorites ? Favorites->ChosenText() : QString();
  const bool append = Favorites && Favorites->Append();
  QLineEdit *edit = target->edit();
  // Goes through the edit so that its change handler takes the text over into CueTitle or
  // CuePerformer.
  edit->setText(append ? edit->text() + chosen : chosen);
  edit->setFocus(Qt::OtherFocusReason);
}

void TConverter::CuePregapChange() {
  const Qt::CheckState state = m_ui.ChB_qN_Convert_Out_Cue_Pregap->checkState();
  const int mode = state == Qt::Unchecked ? 0 : state == Qt::PartiallyChecked ? 1 : 2;
  // The look is set before the test of Filling, because ApplySettings relies on this call to
  // enable and colour the spin box while it fills the page.
  m_ui.SpE_qN_Convert_Out_Cue_Pregap->setEnabled(mode != 0);
  SetBaseColor(m_ui.SpE_qN_Convert_Out_Cue_Pregap, mode == 0   ? clBtnFace
                                                   : mode == 1 ? TColor(0xC0C0C0)
                                                               : clWhite);
  m_ui.Lbl_qN_Convert_Out_Cue_PregapSec->setEnabled(mode != 0);
  if (Filling)
    return;
  CuePreGap = mode;
  StoreSettings();
}

void TConverter::CuePregapTimeChange() {
  if (Filling)
    return;
  CuePreGapTime = m_ui.SpE_qN_Convert_Out_Cue_Pregap->value();
  StoreSettings();
}

// ---------------------------------------------------------------------------------------------
// Naming

void TConverter::NameChapters(const QString &firstName, bool numbering, QStringList &names, int count,
                              bool keepName, bool stopWhenListEmpty, int range, bool nameFirst,
                              int minDigits) {
  // Without a current cell the naming starts from row 0.
  const int selected = m_preview.StG_qN_Converter->currentIndex().isValid()
                           ? m_preview.StG_qN_Converter->currentIndex().row()
                           : 0;
  const auto [first, last] = TConverterCore::NameChapters(
      firstName, numbering, names, count, keepName, stopWhenListEmpty, range, selected, nameFirst, minDigits);
  // The core returns the rows it named; just these are repainted, and RefreshRows cuts the range
  // to the rows of the grid.
  m_model->RefreshRows(first, last);
}

// ---------------------------------------------------------------------------------------------
// Saving and reloading

void TConverter::noteWritten(const QString &errorText) const {
  // Nothing is noted unless a file was really written: no error, no declined question, and a name
  // to report.
  if (!errorText.isEmpty() || SaveDeclined || SavedFileName.isEmpty())
    return;
  // The stamp counts only if it was taken of the very file that was saved; for another name an
  // empty one is passed.
  const TFileStamp before = m_replacing.first == SavedFileName ? m_replacing.second : TFileStamp{};
  TTabChanges::NoteProgramWrite(SavedFileName, before, true, true, GetCmpText(Cmp::Converter));
}

// Saves under the given name, or under the default name when it is empty, and reports the result.
// Callers make sure beforehand that Target has entries.
void TConverter::SaveTo(const QString &fileName) {
  // A refused rate still in its box has given way to the rate in use, as the status bar said: the
  // box shows that rate again, as on leaving it, and the save writes its times.
  for (int which : {0, 1}) LeaveRate(which);
  QString errorText;
  // Has to happen before the write, which changes the file. For the default name MayReplace puts
  // in the real name and stamp if it is asked about an existing file.
  m_replacing = {fileName, FileStampOf(fileName)};
  if (fileName.isEmpty()) {
    errorText = SaveUnderDefaultName();
  } else if (!SaveToFile(fileName, errorText) && errorText.isEmpty()) {
    // A failure without a text of its own is reported by the file name, since an empty errorText
    // would count as success.
    errorText = fileName;
  }
  noteWritten(errorText);
  m_lastSaveWrote = errorText.isEmpty() && !SaveDeclined;
  // Tested before the error text: after a declined question errorText can be filled too, but it
  // belongs in a warning and not in an error message.
  if (SaveDeclined)
    ShowStatus(m_window, m_options.ColorWarning, GetDlgText(Dlg::ConvertedChaptersNotSaved).arg(errorText),
               true);
  else if (!errorText.isEmpty())
    ShowErrorText(m_window, errorText);
  else
    ShowStatus(m_window, m_options.ColorOK,
               GetDlgText(Dlg::ChapterFileSuccessfullySaved) + QLatin1Char(' ') +
                   QDir::toNativeSeparators(SavedFileName),
               true);
}

void TConverter::Save() {
  // Reset before the early return, so that an attempt with nothing to save does not keep the
  // success of an earlier one.
  m_lastSaveWrote = false;
  if (Target.Count() == 0)
    return;
  SaveTo(QString());
}

void TConverter::SaveAs() {
  const TConverterOutputFormat *format = FormatOf(FormatCode);
  m_lastSaveWrote = false;
  if (Target.Count() == 0 || !format)
    return;
  PrepareSaveDialog(m_window, format->saveDialogKind,
                    FolderOf(CurrentSource ? CurrentSource->FileName : Target.FileName), QString());
  const QString fileName = ExecuteSaveDialog(m_window);
  if (fileName.isEmpty())
    return;
  // The folder is remembered as soon as it is chosen, even if the write then fails.
  LastDir = FolderOf(fileName);
  StoreSettings();
  SaveTo(fileName);
}

void TConverter::ReloadFile() {
  // The label is where the path is kept: it shows the file of the list last taken in, and an empty
  // label means there is nothing to reload.
  const QString fileName = m_preview.Lbl_qN_Converter_FilePath->text();
  if (fileName.isEmpty())
    return;
  if (!QFileInfo::exists(fileName)) {
    ShowStatus(m_window, m_options.ColorWarning, GetDlgText(Dlg::ReloadingNotPossibleBecause), true);
    return;
  }
  if (CallHost(HostOf<TFileImportHost>(m_window), &TFileImportHost::LoadChapterFile, fileName))
    return;
  // Without the import's routing the OGM and tab-list files are read here; the page stays as it
  // was when the file cannot be read.
  TLoadSystem loader;
  auto list = std::make_shared<TSimpleChaps>();
  list->FileName = fileName;
  // A result other than 0 and a file without chapters are both refused before AddSimpleChaps is
  // reached, so the lists on the page are left alone.
  if (loader.LoadSimpleChapterFile(*list) != 0 || list->Count() == 0) {
    ShowChapterLoadErrors(
        this, list->ErrorText.isEmpty() ? fileName : fileName + QStringLiteral("\r\n") + list->ErrorText);
    return;
  }
  AddSimpleChaps(list, false, false);
}

// ---------------------------------------------------------------------------------------------
// Keys and help

bool TConverter::HandleHotKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  if (!HotKeys || !sender)
    return false;
  // The control names, like the commands below, are keys for looking up the hotkey and must match
  // its table word for word; they are not texts to translate.
  QString control;
  if (sender == m_ui.LaE_qN_Convert_OutFolder.get())
    control = QStringLiteral("Edit - Alternate Folder");
  else if (sender == m_ui.LaE_qN_Convert_Out_Cue_Audio.get())
    control = QStringLiteral("Edit - Load WAV File");
  else if (sender == m_ui.LaE_qN_Convert_Out_Cue_AlbumTitle.get())
    control = QStringLiteral("Edit - Album Title");
  else if (sender == m_ui.LaE_qN_Convert_Out_Cue_Performer.get())
    control = QStringLiteral("Edit - Main Performer");
  else
    return false;
  const QString command =
      HotKeys->FindHotkeyCommand(QStringLiteral("Chapter Converter"), control, QtKeyToVirtualKey(key), shift);
  // The sender is tested again with each command, so a command runs just from the edit it belongs
  // to. "Open Text Favorites" serves two edits, and the sender decides which one gets the text.
  if (command == QLatin1String("Select Alternate Folder") && sender == m_ui.LaE_qN_Convert_OutFolder.get())
    SelectOutFolder();
  else if (command == QLatin1String("Load WAV File") && sender == m_ui.LaE_qN_Convert_Out_Cue_Audio.get())
    SelectCueAudio();
  else if (command == QLatin1String("Open Text Favorites") &&
           sender == m_ui.LaE_qN_Convert_Out_Cue_AlbumTitle.get())
    TextFavoritesOpen(m_ui.SpB_qN_Convert_Out_Cue_AlbumTitleFavs);
  else if (command == QLatin1String("Open Text Favorites") &&
           sender == m_ui.LaE_qN_Convert_Out_Cue_Performer.get())
    TextFavoritesOpen(m_ui.SpB_qN_Convert_Out_Cue_PerformerFavs);
  else if (command == QLatin1String("Main Performer For All") &&
           sender == m_ui.LaE_qN_Convert_Out_Cue_Performer.get())
    SetPerformerForAll();
  else
    return false;
  // The key is cleared just when a command ran; each false return leaves it as it came.
  key = 0;
  return true;
}

// ---- Captions

void TConverter::RecaptionStates() {
  // The grid heads its time and name columns as the output format names them.
  auto *model = m_gridAlive ? qobject_cast<TConverterGridModel *>(m_gridAlive->model()) : nullptr;
  if (model) {
    QStringList captions;
    // Starts from the captions now shown, so a FormatCode missing from the table keeps the first
    // two as they are.
    for (int column = 0; column < 3; ++column)
      captions.append(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    for (const TConverterOutputFormat &format : ConverterOutputFormats()) {
      if (format.code != FormatCode)
        continue;
      captions[0] = GetCmpText(format.timeCaption);
      captions[1] = format.nameCaption ? GetCmpText(*format.nameCaption) : QString();
    }
    captions[2] = GetCmpText(Cmp::TrackPerformer);
    model->SetCaptions(captions);
  }
  // The editions of the shown Matroska source name their chapter counts in words.
  QComboBox *editions = m_ui.CoB_qN_Convert_XML_Editions;
  // The items are matched to the lists by position, which holds just while both have the same
  // number; otherwise the texts are left alone.
  if (editions->count() == int(LoadedLists.size()))
    for (int i = 0; i < editions->count(); ++i)
      editions->setItemText(i, EditionItemText(*LoadedLists[size_t(i)]));
}

}  // namespace quillon
