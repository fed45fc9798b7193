// The converter page object: its routines in the shell's registry, the controls' change
// handlers, the arrival of lists from the import, the preview grid, saving, reloading, the
// hotkeys and the status-bar help.
#include "editors/converter/ConverterPage.h"

#include "editors/converter/ConverterGridModel.h"
#include "editors/converter/ConverterPageBuilder.h"
#include "editors/converter/ConverterSettings.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/naming/ChapterNamingWalk.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>

namespace quillon {

TConverter *Converter = nullptr;

namespace {

constexpr int kImageConverter = 3;
constexpr int kFavoritesAlbumTitle = 5;
constexpr int kFavoritesPerformer = 6;
constexpr int kOpenWavFile = 2;
constexpr int kFolderAlternate = 0;
constexpr int kTimeColumnWidth = 120;  // the grid gives the time column this much

template <class T>
T *component(const TFrm_uvo *window, const char *name) {
  return window ? window->comp<T>(QLatin1String(name)) : nullptr;
}

// Sets a flag for a scope and puts its old value back.
class TFlagScope {
public:
  explicit TFlagScope(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  ~TFlagScope() { m_flag = m_old; }
  TFlagScope(const TFlagScope &) = delete;
  TFlagScope &operator=(const TFlagScope &) = delete;

private:
  bool &m_flag;
  bool m_old;
};

void SetBaseColor(QWidget *widget, TColor color) {
  if (!widget)
    return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, toQColor(color));
  widget->setPalette(palette);
}

QString FolderOf(const QString &fileName) {
  return fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath() + QLatin1Char('/');
}

const TConverterOutputFormat *FormatOf(int32_t code) {
  const int index = ConverterFormatIndex(code);
  return index < 0 ? nullptr : &ConverterOutputFormats()[std::size_t(index)];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page object

TConverter::TConverter(TFrm_uvo *window) : m_window(window) {
  Converter = this;
  m_model = std::make_unique<TConverterGridModel>(*this);
  FindControls(window);
  SetGlyphs(window);
  FillFormatCombo();
  if (m_grid) {
    m_grid->setModel(m_model.get());
    m_grid->verticalHeader()->hide();
    if (auto *grid = qobject_cast<TConverterGrid *>(m_grid.data()))
      connect(grid, &TConverterGrid::resized, this, [this] { GridResize(); });
  }
  if (m_filePath)
    m_filePath->clear();
  if (m_xmlPanel)
    m_xmlPanel->hide();
  if (m_start)
    m_start->setChecked(true);
  if (m_preGap)
    m_preGap->setTristate(true);
  WireControls();
  FillRoutineSlots(true);
  ConverterApplySettingsHook() = [this] { ApplySettings(); };
  if (XBar)
    XBar->UpdateButtonStates();
}

void CreateConverterPage() {
  if (MainWindow && !Converter)
    (new TConverter(MainWindow))->setParent(MainWindow);
}

TConverter::~TConverter() {
  if (m_grid)
    m_grid->setModel(nullptr);
  if (Converter == this) {
    Converter = nullptr;
    FillRoutineSlots(false);
    ConverterApplySettingsHook() = nullptr;
  }
}

void TConverter::FindControls(TFrm_uvo *window) {
  m_grid = component<QTableView>(window, "StG_qN_Converter");
  m_filePath = component<QLabel>(window, "Lbl_qN_Converter_FilePath");
  m_directSave = component<QCheckBox>(window, "ChB_qN_Convert_DirectSave");
  m_outFolder = component<TLabeledEdit>(window, "LaE_qN_Convert_OutFolder");
  m_outFolderAlways = component<QCheckBox>(window, "ChB_qN_Convert_OutFolderUseAlways");
  m_outFormat = component<QComboBox>(window, "CoB_qN_Convert_OutFormat");
  m_inFps = component<QComboBox>(window, "CoB_qN_Convert_InFPS");
  m_outFps = component<QComboBox>(window, "CoB_qN_Convert_OutFPS");
  m_ignoreFirst = component<QCheckBox>(window, "ChB_qN_Convert_FPS_IgnoreFirstChap");
  m_xmlPanel = component<QWidget>(window, "Pan_qN_Convert_XML");
  m_editionsLabel = component<QLabel>(window, "Lbl_qN_Convert_XML_Editions");
  m_editions = component<QComboBox>(window, "CoB_qN_Convert_XML_Editions");
  m_start = component<QRadioButton>(window, "RaB_qN_Convert_XML_Start");
  m_end = component<QRadioButton>(window, "RaB_qN_Convert_XML_End");
  m_cuePanel = component<QWidget>(window, "Pan_qN_Convert_Out_Cue");
  m_cueAudio = component<TLabeledEdit>(window, "LaE_qN_Convert_Out_Cue_Audio");
  m_cueTitle = component<TLabeledEdit>(window, "LaE_qN_Convert_Out_Cue_AlbumTitle");
  m_cuePerformer = component<TLabeledEdit>(window, "LaE_qN_Convert_Out_Cue_Performer");
  m_cueGenre = component<TLabeledEdit>(window, "LaE_qN_Convert_Out_CueComment_Genre");
  m_cueDate = component<QLineEdit>(window, "DaE_qN_Convert_Out_CueComment_Date");
  m_preGap = component<QCheckBox>(window, "ChB_qN_Convert_Out_Cue_Pregap");
  m_preGapTime = component<QSpinBox>(window, "SpE_qN_Convert_Out_Cue_Pregap");
  m_preGapLabel = component<QLabel>(window, "Lbl_qN_Convert_Out_Cue_PregapSec");
}

void TConverter::SetGlyphs(TFrm_uvo *window) {
  auto *images16 = component<TImageList>(window, "ImL_16");
  auto *settings = component<TPageControl>(window, "PgC_ChapSettings");
  auto *sheet = component<QWidget>(window, "TaS_ChapSet_Converter");
  if (images16 && settings && sheet)
    settings->setTabIcon(settings->indexOf(sheet), images16->icon(kImageConverter));
  // Pictures drawn as text: a folder or file to choose, favourites, one value for all rows.
  const struct {
    const char *button;
    const char *glyph;
  } glyphs[] = {{"SpB_qN_Convert_OutFolder", "\u2026"},
                {"SpB_qN_Convert_Out_Cue_Audio", "\u266A"},
                {"SpB_qN_Convert_Out_Cue_AlbumTitleFavs", "\u2605"},
                {"SpB_qN_Convert_Out_Cue_PerformerFavs", "\u2605"},
                {"SpB_qN_Convert_Out_Cue_Performer", "\u21CA"}};
  for (const auto &glyph : glyphs)
    if (auto *button = component<TSpeedButton>(window, glyph.button))
      button->setText(QString::fromUtf8(glyph.glyph));
}

void TConverter::FillFormatCombo() {
  if (m_outFormat && m_outFormat->count() == 0) {
    const QSignalBlocker quiet(m_outFormat);
    for (const TConverterOutputFormat &format : ConverterOutputFormats())
      m_outFormat->addItem(QString::fromUtf8(format.item));
    m_outFormat->setCurrentIndex(-1);
  }
  for (QComboBox *rates : {m_inFps.data(), m_outFps.data()}) {
    if (rates && rates->count() == 0) {
      const QSignalBlocker quiet(rates);
      rates->addItems(FrameRateTexts());
    }
  }
}

// What the shell's bars, menus and the import call, one line each; emptied again when the page
// goes.
void TConverter::FillRoutineSlots(bool fill) {
  TEditorRoutines &r = EditorRoutines(aeConverter);
  auto slot = [fill](auto &target, auto routine) {
    if (fill)
      target = routine;
    else
      target = nullptr;
  };
  slot(r.ActivateEditor, [this] { GridResize(); });
  slot(r.ReloadFile, [this] { ReloadFile(); });
  slot(r.LoadFromSimpleChaps, [this](std::shared_ptr<TSimpleChaps> list, bool) {
    return list && AddSimpleChaps(list, false, false).isEmpty();
  });
  slot(r.AddSimpleChaps, [this](std::shared_ptr<TSimpleChaps> list, bool firstOfSeveral, bool selectLast) {
    AddSimpleChaps(std::move(list), firstOfSeveral, selectLast);
  });
  slot(r.DirectSave, [this] { return DirectSave; });
  slot(r.OutputFormat, [this] { return int(FormatCode); });
  slot(r.CanNameChapters, [this] { return CanNameChapters(); });
  slot(r.NameChapters, [this](const TChapNamingValues &v, QStringList &names) {
    NameChapters(v.ChapName, v.Numbered, names, v.FixedCount, v.KeepOrgName, v.StopIfNameListEmpty, v.ActionRange,
                 v.NameFirst, v.NumberLength);
    return true;
  });
  slot(r.Save, [this](bool) { Save(); });
  slot(r.SaveAs, [this](bool) { SaveAs(); });
  slot(r.LastFolder, [this] { return LastDir; });
  slot(r.HandleHotKey, [this](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
    return HandleHotKey(sender, key, shift);
  });
  slot(r.ShowComponentHelp, [](QObject *control) { ShowComponentHelp(control); });
}

void TConverter::WireControls() {
  auto onCheck = [this](QCheckBox *box, void (TConverter::*handler)()) {
    if (box)
      connect(box, &QCheckBox::stateChanged, this, [this, handler] { (this->*handler)(); });
  };
  auto onText = [this](TLabeledEdit *edit, void (TConverter::*handler)()) {
    if (edit)
      connect(edit->edit(), &QLineEdit::textChanged, this, [this, handler] { (this->*handler)(); });
  };
  auto onClick = [this](const char *name, auto handler) {
    if (auto *button = component<TSpeedButton>(m_window, name)) {
      connect(button, &QToolButton::clicked, this, [this, handler, button] { handler(this, button); });
      BindComponentHelp(button, aeConverter);
    }
  };
  onCheck(m_directSave, &TConverter::DirectSaveChange);
  onCheck(m_outFolderAlways, &TConverter::OutFolderUseAlwaysChange);
  onCheck(m_ignoreFirst, &TConverter::IgnoreFirstChapChange);
  onCheck(m_preGap, &TConverter::CuePregapChange);
  onText(m_outFolder, &TConverter::OutFolderChange);
  onText(m_cueAudio, &TConverter::CueAudioChange);
  onText(m_cueTitle, &TConverter::CueAlbumTitleChange);
  onText(m_cuePerformer, &TConverter::CuePerformerChange);
  onText(m_cueGenre, &TConverter::CueGenreChange);
  if (m_cueDate)
    connect(m_cueDate, &QLineEdit::textChanged, this, [this] { CueDateChange(); });
  if (m_outFormat)
    connect(m_outFormat, &QComboBox::currentIndexChanged, this, [this] { OutFormatChange(); });
  if (m_inFps)
    connect(m_inFps, &QComboBox::currentTextChanged, this, [this] { InFPSChange(); });
  if (m_outFps)
    connect(m_outFps, &QComboBox::currentTextChanged, this, [this] { OutFPSChange(); });
  if (m_editions)
    connect(m_editions, &QComboBox::currentIndexChanged, this, [this] { XMLEditionsChange(); });
  if (m_start)
    connect(m_start, &QRadioButton::toggled, this, [this] { XMLStartChange(); });
  if (m_preGapTime)
    connect(m_preGapTime, &QSpinBox::valueChanged, this, [this] { CuePregapTimeChange(); });
  onClick("SpB_qN_Convert_OutFolder", [](TConverter *page, QObject *) { page->SelectOutFolder(); });
  onClick("SpB_qN_Convert_Out_Cue_Audio", [](TConverter *page, QObject *) { page->SelectCueAudio(); });
  onClick("SpB_qN_Convert_Out_Cue_Performer",
          [](TConverter *page, QObject *) { page->SetPerformerForAll(); });
  onClick("SpB_qN_Convert_Out_Cue_AlbumTitleFavs",
          [](TConverter *page, QObject *button) { page->TextFavoritesOpen(button); });
  onClick("SpB_qN_Convert_Out_Cue_PerformerFavs",
          [](TConverter *page, QObject *button) { page->TextFavoritesOpen(button); });
  for (QWidget *control :
       std::initializer_list<QWidget *>{m_directSave, m_outFolderAlways, m_preGap, m_ignoreFirst})
    if (control)
      BindComponentHelp(control, aeConverter);
  if (m_outFolder)
    BindComponentHelp(m_outFolder->editLabel(), aeConverter);
}

// ---------------------------------------------------------------------------------------------
// Settings

void TConverter::ApplySettings() {
  if (SettingsApplied)
    return;
  const TConverterSettings s = ConverterSettings();
  {
    TFlagScope filling(Filling);
    DirectSave = s.DirectSave;
    OutFolder = s.OutFolder;
    OutFolderAlwaysUse = s.OutFolderAlwaysUse;
    LastDir = s.LastDir;
    IgnoreFirstChap = s.IgnoreFirstChap;
    CuePreGap = std::clamp(s.CuePreGap, 0, 2);
    CuePreGapTime = (s.CuePreGapTime < 1 || s.CuePreGapTime > 120) ? 2 : s.CuePreGapTime;
    if (m_directSave)
      m_directSave->setChecked(DirectSave);
    if (m_outFolder)
      m_outFolder->edit()->setText(OutFolder);
    if (m_outFolderAlways)
      m_outFolderAlways->setChecked(OutFolderAlwaysUse);
    {
      const QSignalBlocker quietIn(m_inFps);
      const QSignalBlocker quietOut(m_outFps);
      SourceFps = FPSTextToValue(s.SourceFPS, m_inFps);
      SourceFpsText = DetectFpsFormat(s.SourceFPS) ? s.SourceFPS : FrameRateTexts().constFirst();
      TargetFps = FPSTextToValue(s.TargetFPS, m_outFps);
      TargetFpsText = DetectFpsFormat(s.TargetFPS) ? s.TargetFPS : FrameRateTexts().constFirst();
    }
    if (m_start)
      (UseStartTimes ? m_start.data() : static_cast<QRadioButton *>(m_end.data()))->setChecked(true);
    if (m_ignoreFirst)
      m_ignoreFirst->setChecked(IgnoreFirstChap);
    if (m_preGap)
      m_preGap->setCheckState(CuePreGap == 0   ? Qt::Unchecked
                              : CuePreGap == 1 ? Qt::PartiallyChecked
                                               : Qt::Checked);
    CuePregapChange();
    if (m_preGapTime)
      m_preGapTime->setValue(CuePreGapTime);
    FormatCode = ConverterFormatIndex(s.OutFormat) >= 0 ? s.OutFormat : ChapterFormat::Celltimes;
    if (m_outFormat) {
      const QSignalBlocker quiet(m_outFormat);
      m_outFormat->setCurrentIndex(ConverterFormatIndex(FormatCode));
    }
    OutFormatChange();
  }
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
  if (ConverterFormatIndex(FormatCode) >= 0)
    s.OutFormat = FormatCode;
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
  if (!list)
    return {};
  const TConverterSourceKind kind = TakeList(list, firstOfSeveral);
  if (list->Fps > 0) {
    SourceFps = list->Fps;
    SourceFpsText = list->FpsText.isEmpty() ? QString::number(double(list->Fps)) : list->FpsText;
    if (m_inFps) {
      const QSignalBlocker quiet(m_inFps);
      FPSTextToValue(SourceFpsText, m_inFps);
      SetBaseColor(m_inFps->lineEdit(), clWhite);
    }
    StoreSettings();
  }
  if (!UseStartTimes) {
    TFlagScope filling(Filling);
    UseStartTimes = true;
    if (m_start)
      m_start->setChecked(true);
  }
  if (kind == TConverterSourceKind::Edition) {
    TFlagScope filling(Filling);
    if (firstOfSeveral) {
      if (m_editions) {
        const QSignalBlocker quiet(m_editions);
        m_editions->clear();
      }
      ShowEditionPanel(true, true);
    }
    if (m_editions) {
      const QSignalBlocker quiet(m_editions);
      m_editions->addItem(EditionItemText(*list));
    }
    if (DirectSave)
      Convert(false);
  } else {
    ShowEditionPanel(false, kind == TConverterSourceKind::Premiere);
    Convert(false);
    FillGrid(false);
    ShowFilePath(list->FileName);
  }
  QString errorText;
  if (DirectSave) {
    errorText = SaveUnderDefaultName();
    list->ErrorText = errorText;
  }
  if (selectFirst && !LoadedLists.empty()) {
    ShowFilePath(LoadedLists.front()->FileName);
    if (m_editions) {
      const QSignalBlocker quiet(m_editions);
      m_editions->setCurrentIndex(0);
    }
    XMLEditionsChange();
  }
  return errorText;
}

void TConverter::ShowEditionPanel(bool editions, bool startEnd) {
  if (m_editionsLabel)
    m_editionsLabel->setVisible(editions);
  if (m_editions)
    m_editions->setVisible(editions);
  if (m_end && !editions)
    m_end->setEnabled(true);
  if (m_xmlPanel)
    m_xmlPanel->setVisible(editions || startEnd);
}

void TConverter::ShowFilePath(const QString &fileName) {
  if (m_filePath)
    m_filePath->setText(fileName);
}

void TConverter::XMLEditionsChange() {
  if (!m_editions || !SelectLoadedList(m_editions->currentIndex()))
    return;
  if (CurrentSource->OrderedEdition) {
    if (m_end)
      m_end->setEnabled(true);
  } else {
    TFlagScope filling(Filling);
    UseStartTimes = true;
    if (m_start)
      m_start->setChecked(true);
    if (m_end)
      m_end->setEnabled(false);
  }
  Convert(false);
  FillGrid(false);
}

void TConverter::XMLStartChange() {
  if (Filling || !m_start)
    return;
  UseStartTimes = m_start->isChecked();
  ConvertAndRefresh(false);
}

// ---------------------------------------------------------------------------------------------
// Conversion and the grid

void TConverter::ConvertAndRefresh(bool rebuild) {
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
  const int index = m_outFormat ? m_outFormat->currentIndex() : -1;
  if (index >= 0 && index < int(ConverterOutputFormats().size()))
    FormatCode = ConverterOutputFormats()[std::size_t(index)].code;
  const bool cue = FormatCode == ChapterFormat::Cue;
  if (m_cuePanel)
    m_cuePanel->setVisible(cue);
  const TConverterOutputFormat *format = FormatOf(FormatCode);
  const QString time = format ? GetCmpText(format->timeCaption) : QString();
  const QString name = format && format->nameCaption ? GetCmpText(format->nameCaption) : QString();
  m_model->SetCaptions({time, name, GetCmpText(Cmp::TrackPerformer)});
  if (m_grid) {
    m_grid->setColumnHidden(1, !format || format->nameCaption == 0);
    m_grid->setColumnHidden(2, !cue);
  }
  GridResize();
  if (!Filling) {
    ConvertAndRefresh(false);
    StoreSettings();
  }
}

void TConverter::GridResize() {
  if (!m_grid || m_grid->isColumnHidden(1))
    return;
  const int width = m_grid->viewport()->width();
  const int names = m_grid->isColumnHidden(2) ? width - kTimeColumnWidth : (width - kTimeColumnWidth) / 2;
  m_grid->setColumnWidth(0, kTimeColumnWidth);
  m_grid->setColumnWidth(1, std::max(names, 40));
  m_grid->setColumnWidth(2, std::max(names, 40));
}

bool TConverter::TakeRate(QComboBox *box, FrameRate &rate, QString &rateText) {
  if (!box)
    return false;
  const QString text = box->currentText();
  const int format = DetectFpsFormat(text);
  if (format == FpsFormat::Invalid) {
    SetBaseColor(box->lineEdit(), ColorTimeError);
    return false;
  }
  SetBaseColor(box->lineEdit(), clWhite);
  rate = FpsTextToValue(text, format);
  rateText = text;
  return true;
}

void TConverter::InFPSChange() {
  if (!TakeRate(m_inFps, SourceFps, SourceFpsText))
    return;
  ConvertAndRefresh(false);
  StoreSettings();
}

void TConverter::OutFPSChange() {
  if (!TakeRate(m_outFps, TargetFps, TargetFpsText))
    return;
  ConvertAndRefresh(false);
  StoreSettings();
}

// ---------------------------------------------------------------------------------------------
// Options

void TConverter::DirectSaveChange() {
  if (Filling || !m_directSave)
    return;
  DirectSave = m_directSave->isChecked();
  StoreSettings();
}

void TConverter::IgnoreFirstChapChange() {
  if (Filling || !m_ignoreFirst)
    return;
  IgnoreFirstChap = m_ignoreFirst->isChecked();
  StoreSettings();
}

void TConverter::OutFolderChange() {
  if (Filling || !m_outFolder)
    return;
  QLineEdit *edit = m_outFolder->edit();
  QString folder = edit->text();
  if (folder == OutFolder)
    return;
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) {
    folder += QLatin1Char('/');
    TFlagScope filling(Filling);
    edit->setText(folder);
    // Typing goes on in front of the separator just added.
    edit->setCursorPosition(int(folder.size()) - 1);
  }
  SetBaseColor(edit, folder.isEmpty() || QDir(folder).exists() ? clWhite : ColorTimeWarning);
  OutFolder = folder;
  StoreSettings();
}

void TConverter::SelectOutFolder() {
  if (!m_outFolder)
    return;
  PrepareFolderDialog(kFolderAlternate, OutFolder);
  const QString folder = ExecuteFolderDialog();
  if (!folder.isEmpty())
    m_outFolder->edit()->setText(folder);
}

void TConverter::OutFolderUseAlwaysChange() {
  if (Filling || !m_outFolderAlways)
    return;
  OutFolderAlwaysUse = m_outFolderAlways->isChecked();
  StoreSettings();
}

void TConverter::CueAudioChange() {
  if (Filling || !m_cueAudio || m_cueAudio->edit()->text() == CueAudioFile)
    return;
  CueAudioFile = m_cueAudio->edit()->text();
}

void TConverter::SelectCueAudio() {
  if (!m_cueAudio)
    return;
  PrepareOpenDialog(kOpenWavFile, CueAudioFile.isEmpty() ? LastDir : FolderOf(CueAudioFile));
  const QStringList names = ExecuteOpenDialog();
  if (!names.isEmpty())
    m_cueAudio->edit()->setText(names.constFirst());
}

void TConverter::CueAlbumTitleChange() {
  if (!Filling && m_cueTitle)
    CueTitle = m_cueTitle->edit()->text();
}

void TConverter::CuePerformerChange() {
  if (!Filling && m_cuePerformer)
    CuePerformer = m_cuePerformer->edit()->text();
}

void TConverter::CueGenreChange() {
  if (!Filling && m_cueGenre)
    CueGenre = m_cueGenre->edit()->text();
}

void TConverter::CueDateChange() {
  if (!Filling && m_cueDate)
    CueDate = m_cueDate->text();
}

void TConverter::SetPerformerForAll() {
  TConverterCore::SetPerformerForAll();
  m_model->RefreshRows(0, Target.Count() - 1);
}

void TConverter::TextFavoritesOpen(QObject *button) {
  const bool album = button && button->objectName() == QLatin1String("SpB_qN_Convert_Out_Cue_AlbumTitleFavs");
  TLabeledEdit *target = album ? m_cueTitle.data() : m_cuePerformer.data();
  if (!target || !ShellPanelRoutines().ShowFavorites ||
      !ShellPanelRoutines().ShowFavorites(album ? kFavoritesAlbumTitle : kFavoritesPerformer))
    return;
  const QString chosen = Favorites ? Favorites->ChosenText() : QString();
  const bool append = Favorites && Favorites->Append();
  QLineEdit *edit = target->edit();
  edit->setText(append ? edit->text() + chosen : chosen);
  edit->setFocus(Qt::OtherFocusReason);
}

void TConverter::CuePregapChange() {
  if (!m_preGap)
    return;
  const Qt::CheckState state = m_preGap->checkState();
  const int mode = state == Qt::Unchecked ? 0 : state == Qt::PartiallyChecked ? 1 : 2;
  if (m_preGapTime) {
    m_preGapTime->setEnabled(mode != 0);
    SetBaseColor(m_preGapTime, mode == 0 ? clBtnFace : mode == 1 ? TColor(0xC0C0C0) : clWhite);
  }
  if (m_preGapLabel)
    m_preGapLabel->setEnabled(mode != 0);
  if (Filling)
    return;
  CuePreGap = mode;
  StoreSettings();
}

void TConverter::CuePregapTimeChange() {
  if (Filling || !m_preGapTime)
    return;
  CuePreGapTime = m_preGapTime->value();
  StoreSettings();
}

// ---------------------------------------------------------------------------------------------
// Naming

void TConverter::NameChapters(const QString &firstName, bool numbering, QStringList &names, int count,
                              bool keepName, bool stopWhenListEmpty, int range, bool nameFirst,
                              int minDigits) {
  const int selected = m_grid && m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
  const auto [first, last] = TConverterCore::NameChapters(
      firstName, numbering, names, count, keepName, stopWhenListEmpty, range, selected, nameFirst, minDigits);
  m_model->RefreshRows(first, last);
}

// ---------------------------------------------------------------------------------------------
// Saving and reloading

void TConverter::SaveTo(const QString &fileName) {
  QString errorText;
  if (fileName.isEmpty()) {
    errorText = SaveUnderDefaultName();
  } else if (!SaveToFile(fileName, errorText) && errorText.isEmpty()) {
    errorText = fileName;
  }
  if (!errorText.isEmpty())
    ShowErrorText(errorText);
  else
    ShowStatus(ColorOK, GetDlgText(Dlg::ChapterFileSuccessfullySaved), true);
}

void TConverter::Save() {
  if (Target.Count() == 0)
    return;
  SaveTo(QString());
}

void TConverter::SaveAs() {
  const TConverterOutputFormat *format = FormatOf(FormatCode);
  if (Target.Count() == 0 || !format)
    return;
  PrepareSaveDialog(format->saveDialogKind,
                    FolderOf(CurrentSource ? CurrentSource->FileName : Target.FileName), QString());
  const QString fileName = ExecuteSaveDialog();
  if (fileName.isEmpty())
    return;
  LastDir = FolderOf(fileName);
  StoreSettings();
  SaveTo(fileName);
}

void TConverter::ReloadFile() {
  const QString fileName = m_filePath ? m_filePath->text() : QString();
  if (fileName.isEmpty())
    return;
  if (!QFileInfo::exists(fileName)) {
    ShowStatus(ColorWarning, GetDlgText(Dlg::ReloadingNotPossibleBecause), true);
    return;
  }
  if (LoadSystemRoutines().LoadChapterFile) {
    LoadSystemRoutines().LoadChapterFile(fileName);
    return;
  }
  // Without the import's routing the OGM and tab-list files are read here; the page stays as it
  // was when the file cannot be read.
  TLoadSystem loader;
  auto list = std::make_shared<TSimpleChaps>();
  list->FileName = fileName;
  if (loader.LoadSimpleChapterFile(*list) != 0 || list->Count() == 0) {
    ShowChapterLoadErrors(list->ErrorText.isEmpty() ? fileName
                                                    : fileName + QStringLiteral("\r\n") + list->ErrorText);
    return;
  }
  AddSimpleChaps(list, false, false);
}

// ---------------------------------------------------------------------------------------------
// Keys and help

bool TConverter::HandleHotKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  if (!HotKeys || !sender)
    return false;
  QString control;
  if (sender == m_outFolder.data())
    control = QStringLiteral("Edit - Alternate Folder");
  else if (sender == m_cueAudio.data())
    control = QStringLiteral("Edit - Load WAV File");
  else if (sender == m_cueTitle.data())
    control = QStringLiteral("Edit - Album Title");
  else if (sender == m_cuePerformer.data())
    control = QStringLiteral("Edit - Main Performer");
  else
    return false;
  const QString command =
      HotKeys->FindHotkeyCommand(QStringLiteral("Chapter Converter"), control, QtKeyToVirtualKey(key), shift);
  if (command == QLatin1String("Select Alternate Folder") && sender == m_outFolder.data())
    SelectOutFolder();
  else if (command == QLatin1String("Load WAV File") && sender == m_cueAudio.data())
    SelectCueAudio();
  else if (command == QLatin1String("Open Text Favorites") && sender == m_cueTitle.data())
    TextFavoritesOpen(component<QObject>(m_window, "SpB_qN_Convert_Out_Cue_AlbumTitleFavs"));
  else if (command == QLatin1String("Open Text Favorites") && sender == m_cuePerformer.data())
    TextFavoritesOpen(component<QObject>(m_window, "SpB_qN_Convert_Out_Cue_PerformerFavs"));
  else if (command == QLatin1String("Main Performer For All") && sender == m_cuePerformer.data())
    SetPerformerForAll();
  else
    return false;
  key = 0;
  return true;
}

void TConverter::ShowComponentHelp(QObject *control) {
  if (!control)
    return;
  const QString name = control->objectName();
  auto is = [&name](const char *component) { return name == QLatin1String(component); };
  const bool folderLabel = qobject_cast<QLabel *>(control) && control->parent() &&
                           control->parent()->objectName() == QLatin1String("LaE_qN_Convert_OutFolder");
  if (is("ChB_qN_Convert_DirectSave"))
    ShowStatusHelp(GetHlpText(Hlp::ConvertedFilesOnlySavedImmediately), false);
  else if (folderLabel || is("SpB_qN_Convert_OutFolder"))
    ShowStatusHelp(GetHlpText(Hlp::SelectAlternateFolderSaveConverted), false);
  else if (is("ChB_qN_Convert_OutFolderUseAlways"))
    ShowStatusHelp(GetHlpText(Hlp::ConvertedFilesAutomatically), false);
  else if (is("SpB_qN_Convert_Out_Cue_Audio"))
    ShowStatusHelp(GetDlgText(Dlg::LoadWavFile), false);
  else if (is("SpB_qN_Convert_Out_Cue_Performer"))
    ShowStatusHelp(GetHlpText(Hlp::UseMainPerformerAllTracks), false);
  else if (is("ChB_qN_Convert_Out_Cue_Pregap"))
    ShowStatusHelp(GetHlpText(Hlp::PregapAppliedAllIndexesOnly), false);
  else if (is("SpB_qN_Convert_Out_Cue_AlbumTitleFavs") || is("SpB_qN_Convert_Out_Cue_PerformerFavs"))
    ShowStatusHelp(GetCmpText(Cmp::OpenTextFavorites), false);
  else if (is("ChB_qN_Convert_FPS_IgnoreFirstChap"))
    ShowStatusHelp(GetHlpText(Hlp::FirstChapterIgnoredDuringFps), false);
}

}  // namespace quillon
