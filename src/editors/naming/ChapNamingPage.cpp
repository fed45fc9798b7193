#include "editors/naming/ChapNamingPage.h"

#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/disc/BlurayChapterNames.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/language/LanguageTagService.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>

#include <algorithm>

namespace quillon {

TChapNaming *ChapNaming = nullptr;

namespace {

constexpr int kFavoritesChapterName = 3;
constexpr int kOpenNameList = 1;  // purpose of the shared open dialog
constexpr int kRangeWidthWithCount = 360;
constexpr int kRangeWidth = 432;
// Entries of the replace box before its language tags, and of the display-language box.
constexpr int kReplaceFixedRows = 2;
constexpr int kLanguageFixedRows = 1;

// Calls back with the mouse button code when a button is pressed or released on a control.
class TMouseFilter : public QObject {
public:
  TMouseFilter(QObject *parent, QEvent::Type type, std::function<void(int button)> action)
      : QObject(parent), m_type(type), m_action(std::move(action)) {}

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == m_type)
      m_action(mouseButtonCode(static_cast<QMouseEvent *>(event)->button()));
    return false;
  }

private:
  QEvent::Type m_type;
  std::function<void(int)> m_action;
};

void OnMouse(QWidget *widget, QEvent::Type type, std::function<void(int button)> action) {
  if (widget)
    widget->installEventFilter(new TMouseFilter(widget, type, std::move(action)));
}

template <class T>
T *comp(const char *name) {
  return MainWindow ? MainWindow->comp<T>(QLatin1String(name)) : nullptr;
}

void SetChecked(const char *name, bool checked) {
  if (auto *box = comp<QCheckBox>(name))
    box->setChecked(checked);
}

QLineEdit *NameLineEdit(int line) {
  if (line == 1) {
    auto *combo = comp<QComboBox>("CoB_ChapNaming_Name1");
    return combo ? combo->lineEdit() : nullptr;
  }
  auto *edit = MainWindow ? MainWindow->comp<TLabeledEdit>(QStringLiteral("LaE_ChapNaming_Name%1").arg(line))
                          : nullptr;
  return edit ? edit->edit() : nullptr;
}

QWidget *NameLineControl(int line) {
  return MainWindow ? MainWindow->comp<QWidget>(line == 1 ? QStringLiteral("CoB_ChapNaming_Name1")
                                                          : QStringLiteral("LaE_ChapNaming_Name%1").arg(line))
                    : nullptr;
}

QWidget *FavoritesButton(int line) {
  return MainWindow ? MainWindow->comp<QWidget>(QStringLiteral("SpB_ChapNaming_Name%1_Favs").arg(line))
                    : nullptr;
}

QString *NameLineField(int line) {
  TChapNamingSettings &s = ChapNamingSettings();
  switch (line) {
    case 1:
      return &s.ChapName;
    case 2:
      return &s.ChapName2;
    case 3:
      return &s.ChapName3;
    case 4:
      return &s.ChapName4;
    default:
      return nullptr;
  }
}

bool *UseLineField(int line) {
  TChapNamingSettings &s = ChapNamingSettings();
  bool *fields[] = {&s.AVCHD_UseLine1, &s.AVCHD_UseLine2, &s.AVCHD_UseLine3, &s.AVCHD_UseLine4};
  return line >= 1 && line <= 4 ? fields[line - 1] : nullptr;
}

// The range code of an entry of the range box: Matroska 1, 2, 4, 5; the others 1, 3, 5.
int RangeOfEntry(int editor, int entry) {
  static const int matroska[] = {nrAll, nrEdition, nrLevel, nrFixedCount};
  static const int lists[] = {nrAll, nrFromFocused, nrFixedCount};
  if (editor == aeMatroska)
    return entry >= 0 && entry < 4 ? matroska[entry] : 0;
  return entry >= 0 && entry < 3 ? lists[entry] : 0;
}

bool HasTag(const QStringList &tags, const QString &tag) {
  return std::any_of(tags.begin(), tags.end(),
                     [&](const QString &t) { return t.compare(tag, Qt::CaseInsensitive) == 0; });
}

QString NameCountText(const QStringList &names) {
  return QStringLiteral(" >> ") + GetHlpText(Hlp::NumberOfExistingNames) + QStringLiteral(": ") +
         QString::number(names.size());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life

TChapNaming::TChapNaming(TFrm_uvo *window) : m_window(window) {
  ChapNaming = this;
  m_settings = comp<TPageControl>("PgC_ChapSettings");
  m_sheet = comp<TTabSheet>("TaS_ChapSet_Naming");
  m_name1 = comp<QComboBox>("CoB_ChapNaming_Name1");
  m_type = comp<QComboBox>("CoB_ChapNaming_Type");
  m_range = comp<QComboBox>("CBE_ChapNaming_ActionRange");
  m_replace = comp<QComboBox>("CBE_ChapNaming_Matroska_LangIETFReplace");
  m_languages = comp<QComboBox>("CBE_ChapNaming_Matroska_Set_LangsIETF");
  m_thumbnailLine = comp<QComboBox>("CoB_ChapNaming_Thumbnail_Zeile");
  m_newDisplay = comp<QCheckBox>("ChB_ChapNaming_NewDisplay");
  m_count = comp<QSpinBox>("SpE_ChapNaming_RangeCountFix");
  m_start = comp<QSpinBox>("SpE_ChapNaming_StartNumber");
  WireControls();
  FillRoutineSlots(true);
}

TChapNaming::~TChapNaming() {
  if (ChapNaming == this) {
    ChapNaming = nullptr;
    FillRoutineSlots(false);
  }
}

void CreateChapNaming() {
  if (MainWindow)
    (new TChapNaming(MainWindow))->setParent(MainWindow);
}

void TChapNaming::FillRoutineSlots(bool fill) {
  TChapterToolRoutines &tools = ChapterToolRoutines();
  if (!fill) {
    tools.ChapNamingShowPage = nullptr;
    tools.ChapNamingClosePage = nullptr;
    tools.ChapNamingExecute = nullptr;
    tools.ChapNamingHotKeyDown = nullptr;
    tools.ChapNamingLoadNameList = nullptr;
    return;
  }
  tools.ChapNamingShowPage = [this](int editor) { ShowPage(editor); };
  tools.ChapNamingClosePage = [this] { ClosePage(); };
  tools.ChapNamingExecute = [this](bool save, bool leave, bool tabManagement, bool silent) {
    Execute(save, leave, silent, tabManagement);
  };
  tools.ChapNamingHotKeyDown = [this](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
    return HotKeyDown(sender, key, shift);
  };
  tools.ChapNamingLoadNameList = [this](const QString &fileName) { LoadNameList(fileName); };
}

void TChapNaming::WireControls() {
  TChapNamingSettings &s = ChapNamingSettings();
  auto onToggle = [this](const char *name, std::function<void(bool)> action) {
    if (auto *box = comp<QCheckBox>(name))
      connect(box, &QCheckBox::toggled, this, [this, action](bool on) {
        if (Storing())
          action(on);
      });
  };
  onToggle("ChB_ChapNaming_KeepOrgName", [&s](bool on) { s.KeepOrgName = on; });
  onToggle("ChB_ChapNaming_NameFirst", [&s](bool on) { s.NameFirst = on; });
  onToggle("ChB_ChapNaming_SkipHidden", [&s](bool on) { s.SkipChapsHidden = on; });
  onToggle("ChB_ChapNaming_SkipDisabled", [&s](bool on) { s.SkipChapsDisabled = on; });
  onToggle("ChB_ChapNaming_StopNameListEmpty", [&s](bool on) { s.StopIfNameListEmpty = on; });
  onToggle("ChB_ChapNaming_ApplyAllTab", [&s](bool on) { s.ApplyToAllTabs = on; });
  onToggle("ChB_ChapNaming_NameListGlobal", [&s](bool on) { s.NameListGlobal = on; });
  for (int line = 1; line <= 4; ++line) {
    const QByteArray name = "ChB_ChapNaming_NamesChangesFor_Line" + QByteArray::number(line);
    onToggle(name.constData(), [line](bool) {
      if (bool *use = UseLineField(line))
        *use = !*use;
    });
  }
  if (auto *box = comp<QCheckBox>("ChB_ChapNaming_Numbering"))
    connect(box, &QCheckBox::toggled, this, [this] { NumberingChange(); });
  if (auto *box = comp<QCheckBox>("ChB_ChapNaming_Thumbnail_Use"))
    connect(box, &QCheckBox::toggled, this, [this] { ThumbnailUseChange(); });
  if (m_newDisplay) {
    connect(m_newDisplay, &QCheckBox::stateChanged, this, [this] { NewDisplayChange(false); });
    OnMouse(m_newDisplay, QEvent::MouseButtonRelease, [this](int button) {
      if (button == 1)
        NewDisplayChange(true);
    });
  }

  if (m_name1)
    connect(m_name1, &QComboBox::editTextChanged, this, [this](const QString &text) {
      if (Storing())
        ChapNamingSettings().ChapName = text;
    });
  for (int line = 2; line <= 4; ++line) {
    if (QLineEdit *edit = NameLineEdit(line))
      connect(edit, &QLineEdit::textChanged, this, [this, line](const QString &text) {
        if (Storing())
          *NameLineField(line) = text;
      });
  }
  for (int line = 1; line <= 4; ++line) {
    if (auto *button = qobject_cast<QAbstractButton *>(FavoritesButton(line)))
      connect(button, &QAbstractButton::clicked, this, [this, line] { OpenTextFavorites(line); });
  }
  if (m_type)
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { NumberTypeChange(); });
  if (m_thumbnailLine)
    connect(m_thumbnailLine, &QComboBox::currentIndexChanged, this, [this] { ThumbnailLineChange(); });
  if (m_range)
    connect(m_range, &QComboBox::currentIndexChanged, this, [this] { ActionRangeChange(); });
  if (m_replace)
    connect(m_replace, &QComboBox::currentIndexChanged, this, [this] { LangIETFReplaceChange(); });
  if (auto *digits = comp<QSpinBox>("SpE_ChapNaming_MinNumbers"))
    connect(digits, &QSpinBox::valueChanged, this, [this](int value) {
      if (Storing())
        ChapNamingSettings().NumberLength = value;
    });
  if (m_count)
    connect(m_count, &QSpinBox::valueChanged, this, [this](int value) {
      if (Storing())
        FixedCount = value;
    });
  if (m_start)
    connect(m_start, &QSpinBox::valueChanged, this, [this](int value) {
      if (Storing())
        StartNumber = value;
    });
  if (m_languages) {
    connect(m_languages, &QComboBox::activated, this, [this] { ToggleSetLanguage(false); });
    connect(m_languages, &QComboBox::currentIndexChanged, this,
            [](int index) { ChapNamingSettings().LanguageBoxAtNone = index <= 0; });
    OnMouse(m_languages, QEvent::MouseButtonPress, [this](int button) {
      if (button == 1)
        ToggleSetLanguage(true);
    });
  }
  OnMouse(comp<QLabel>("Lbl_ChapNaming_Matroska_LanguageReplace"), QEvent::MouseButtonRelease,
          [this](int button) { LanguageReplaceMouseUp(button); });
  OnMouse(comp<QLabel>("Lbl_ChapNaming_Matroska_Set_Language"), QEvent::MouseButtonRelease,
          [this](int button) { SetLanguageMouseUp(button); });

  // Buttons: right releases also save, Shift opens the tab management afterwards.
  auto onButton = [this](const char *name, std::function<void(bool save, bool shift)> action) {
    if (auto *button = comp<TSpeedButton>(name))
      connect(button, &TSpeedButton::mouseUp, this,
              [action](QObject *, int mouse, Qt::KeyboardModifiers modifiers) {
                action(mouse == 1, modifiers == Qt::ShiftModifier);
              });
  };
  onButton("BiB_ChapNaming_OK", [this](bool save, bool shift) { Execute(save, false, false, shift); });
  onButton("BiB_ChapNaming_OKExit", [this](bool save, bool shift) { Execute(save, true, false, shift); });
  onButton("BiB_ChapNaming_Matroska_Set_Lng_OK",
           [this](bool save, bool shift) { SetLanguagesOK(save, false, shift); });
  onButton("BiB_ChapNaming_Matroska_Set_Lng_OKExit",
           [this](bool save, bool shift) { SetLanguagesOK(save, true, shift); });
  onButton("BiB_ChapNaming_Matroska_Set_ALL",
           [this](bool save, bool shift) { SetAllOK(save, true, false, shift); });
  if (auto *button = comp<TSpeedButton>("BiB_ChapNaming_Namelist"))
    connect(button, &TSpeedButton::mouseUp, this,
            [this](QObject *, int mouse, Qt::KeyboardModifiers) { NameListMouseUp(mouse); });
  if (auto *button = comp<TSpeedButton>("BiB_ChapNaming_Exit"))
    connect(button, &QAbstractButton::clicked, this, [this] {
      ClosePage();
      ShowStatus(clBtnFace, QString(), false);
    });

  for (const char *name :
       {"BiB_ChapNaming_Namelist", "ChB_ChapNaming_KeepOrgName", "SpB_ChapNaming_Name1_Favs",
        "SpB_ChapNaming_Name2_Favs", "SpB_ChapNaming_Name3_Favs", "SpB_ChapNaming_Name4_Favs",
        "ChB_ChapNaming_StopNameListEmpty", "ChB_ChapNaming_NewDisplay", "ChB_ChapNaming_ApplyAllTab",
        "ChB_ChapNaming_NameListGlobal", "BiB_ChapNaming_Matroska_Set_Lng_OKExit",
        "BiB_ChapNaming_Matroska_Set_Lng_OK", "BiB_ChapNaming_OKExit", "BiB_ChapNaming_OK",
        "BiB_ChapNaming_Matroska_Set_ALL", "Lbl_ChapNaming_Matroska_LanguageReplace",
        "Lbl_ChapNaming_Matroska_Set_Language"})
    BindStatusHelp(comp<QWidget>(name), [this](QObject *control) { ShowHelp(control); });
}

// ---------------------------------------------------------------------------------------------
// Values

bool TChapNaming::LanguagesActive() const {
  return m_languages && m_languages->currentIndex() >= kLanguageFixedRows &&
         !ChapNamingSettings().ChapLangsIETF.isEmpty();
}

TChapNamingValues TChapNaming::Values() const {
  TChapNamingValues v;
  static_cast<TChapNamingSettings &>(v) = ChapNamingSettings();
  v.ActionRange = ActionRange;
  v.FixedCount = FixedCount;
  v.StartNumber = StartNumber;
  v.LanguagesActive = LanguagesActive();
  if (!v.Numbered)
    v.Numbering = 0;
  return v;
}

// ---------------------------------------------------------------------------------------------
// Showing and leaving

void TChapNaming::ShowPage(int editor) {
  TChapNamingSettings &s = ChapNamingSettings();
  OpenFor = editor;
  NameList.clear();
  ActionRange = nrAll;
  for (QWidget *w : {static_cast<QWidget *>(m_count.data()), static_cast<QWidget *>(m_start.data()),
                     comp<QWidget>("Lbl_ChapNaming_StartNumber")})
    if (w)
      w->hide();
  if (m_range)
    m_range->setMaximumWidth(kRangeWidth);

  Updating = true;
  SetChecked("ChB_ChapNaming_KeepOrgName", s.KeepOrgName);
  if (m_name1)
    m_name1->setEditText(s.ChapName);
  SetChecked("ChB_ChapNaming_Numbering", s.Numbered);
  if (m_type)
    m_type->setCurrentIndex(std::max(s.Numbering - 1, 0));
  if (auto *digits = comp<QSpinBox>("SpE_ChapNaming_MinNumbers"))
    digits->setValue(s.NumberLength);
  SetChecked("ChB_ChapNaming_NameFirst", s.NameFirst);
  SetNumberingControls(s.Numbered);
  SetChecked("ChB_ChapNaming_SkipHidden", s.SkipChapsHidden);
  SetChecked("ChB_ChapNaming_SkipDisabled", s.SkipChapsDisabled);
  if (m_replace) {
    if (s.ReplaceNameType == 2 && !s.ReplaceLangIETF.isEmpty())
      SelectLanguageTagInComboBox(m_replace, s.ReplaceLangIETF, true);
    else
      m_replace->setCurrentIndex(std::clamp(s.ReplaceNameType, 0, 1));
  }
  if (m_newDisplay)
    m_newDisplay->setCheckState(s.NewDisplay == 1   ? Qt::Checked
                                : s.NewDisplay == 2 ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
  MarkLanguages();
  SetChecked("ChB_ChapNaming_StopNameListEmpty", s.StopIfNameListEmpty);
  SetChecked("ChB_ChapNaming_NameListGlobal", s.NameListGlobal);
  SetChecked("ChB_ChapNaming_ApplyAllTab", s.ApplyToAllTabs);
  for (int line = 2; line <= 4; ++line)
    if (QLineEdit *edit = NameLineEdit(line))
      edit->setText(*NameLineField(line));
  for (int line = 1; line <= 4; ++line)
    SetChecked(QByteArray("ChB_ChapNaming_NamesChangesFor_Line" + QByteArray::number(line)).constData(),
               *UseLineField(line));
  if (m_thumbnailLine)
    m_thumbnailLine->setCurrentIndex(std::clamp(s.ThumbnailLine, 2, 4) - 2);
  SetChecked("ChB_ChapNaming_Thumbnail_Use", s.ThumbnailAsName);
  for (int line = 1; line <= 4; ++line) SetThumbnailLineControls(line, true);
  SetThumbnailLineControls(s.ThumbnailLine, !s.ThumbnailAsName);
  if (m_thumbnailLine)
    m_thumbnailLine->setEnabled(s.ThumbnailAsName);
  Updating = false;
}

void TChapNaming::MarkLanguages() {
  if (!m_languages)
    return;
  MarkLanguageTagsInComboBox(m_languages, ChapNamingSettings().ChapLangsIETF, false, kLanguageFixedRows);
  if (ChapNamingSettings().ChapLangsIETF.isEmpty())
    m_languages->setCurrentIndex(0);
}

void TChapNaming::ClosePage() {
  const int editor = OpenFor ? OpenFor : ActiveEditor();
  OpenFeatureSheet = 0;
  OpenFor = 0;
  if (!m_settings)
    return;
  m_settings->hide();
  if (m_sheet)
    m_settings->setTabVisible(m_settings->indexOf(m_sheet), false);
  static const char *const sheets[] = {nullptr, "TaS_ChapSet_Matroska", "TaS_ChapSet_OGG",
                                       "TaS_ChapSet_AVCHD", "TaS_ChapSet_Converter"};
  QWidget *own = editor >= aeMatroska && editor <= aeConverter ? comp<QWidget>(sheets[editor]) : nullptr;
  const int index = own ? m_settings->indexOf(own) : -1;
  if (index >= 0) {
    m_settings->setTabVisible(index, true);
    m_settings->setCurrentIndex(index);
  }
  if (editor == aeConverter) {
    if (auto *grid = comp<QWidget>("StG_qN_Converter"))
      grid->setFocus(Qt::OtherFocusReason);
  } else if (editor == aeMatroska) {
    TMatroskaTab *tab = Matroska ? Matroska->CurrentTab() : nullptr;
    if (tab && tab->Tree)
      tab->Tree->setFocus(Qt::OtherFocusReason);
    if (!tab || !tab->FocusedIndex().isValid()) {
      if (index >= 0)
        m_settings->setTabVisible(index, false);
    } else if (tab->FocusedChapter) {
      Matroska->RefreshPanels(tab);
    }
  } else {
    // The list editors show their focused chapter (or hide their panel) themselves.
    CallRoutine(EditorRoutines(editor).RefreshChapterPanel);
  }
  m_settings->show();
  AppProcessMessages();
}

// ---------------------------------------------------------------------------------------------
// Naming

void TChapNaming::SaveAfterNaming(int editor, bool allTabs) {
  TEditorRoutines &r = EditorRoutines(editor);
  if (editor == aeConverter)
    CallRoutine(r.Save, false);
  else if (allTabs)
    CallRoutine(r.SaveAll, true);
  else
    CallRoutine(r.Save, editor == aeMatroska && MatroskaOptions().SaveToMKV_KeepXML);
}

void TChapNaming::Execute(bool save, bool leave, bool quiet, bool tabManagement) {
  const int editor = OpenFor ? OpenFor : ActiveEditor();
  TEditorRoutines &r = EditorRoutines(editor);
  // An editor that cannot name (yet), or a range without its start chapter, changes nothing:
  // then nothing is saved and no success is reported.
  const TChapNamingValues values = Values();
  if (!r.NameChapters || !r.NameChapters(values, NameList))
    return;
  if (save)
    SaveAfterNaming(editor, values.ApplyToAllTabs && editor != aeConverter);
  if (leave)
    ClosePage();
  if (!quiet)
    ShowStatus(ColorOK, GetDlgText(Dlg::ChapterNamesChangedSuccessfully), true);
  if (tabManagement && editor != aeConverter)
    CallRoutine(ShellPanelRoutines().ShowTabManagement);
}

void TChapNaming::SetLanguagesOK(bool save, bool leave, bool tabManagement) {
  const TChapNamingValues values = Values();
  const bool apply = values.LanguagesActive && EditorRoutines(aeMatroska).SetDisplayLanguagesOfRange;
  if (apply)
    EditorRoutines(aeMatroska)
        .SetDisplayLanguagesOfRange(values.ChapLangsIETF, values.ActionRange, values.FixedCount,
                                    values.ApplyToAllTabs);
  if (save)
    SaveAfterNaming(aeMatroska, values.ApplyToAllTabs);
  if (leave)
    ClosePage();
  if (apply)
    ShowStatus(ColorOK, GetDlgText(Dlg::LanguagesCountriesChangedSuccessfully), true);
  if (tabManagement)
    CallRoutine(ShellPanelRoutines().ShowTabManagement);
}

void TChapNaming::SetAllOK(bool save, bool leave, bool quiet, bool tabManagement) {
  TEditorRoutines &r = EditorRoutines(aeMatroska);
  const TChapNamingValues values = Values();
  if (values.NewDisplay == 0 && values.LanguagesActive)
    CallRoutine(r.SetDisplayLanguagesOfRange, values.ChapLangsIETF, values.ActionRange, values.FixedCount,
                values.ApplyToAllTabs);
  if (!r.NameChapters || !r.NameChapters(values, NameList))
    return;
  if (save)
    SaveAfterNaming(aeMatroska, values.ApplyToAllTabs);
  if (leave)
    ClosePage();
  if (!quiet)
    ShowStatus(ColorOK, GetDlgText(Dlg::EverythingChangedSuccessfully), true);
  if (tabManagement)
    CallRoutine(ShellPanelRoutines().ShowTabManagement);
}

// ---------------------------------------------------------------------------------------------
// Name list

void TChapNaming::LoadNameList(const QString &fileName) {
  const QString extension = QFileInfo(fileName).suffix().toLower();
  if (extension != u"txt" && extension != u"xml")
    return;
  QString error;
  NameList.clear();
  if (extension == u"txt") {
    const QString text = ReadTextFile(fileName, error);
    if (error.isEmpty())
      NameList = SplitTextLines(text);
  } else {
    error = ReadChapterNamesFromXML(fileName, NameList);
    if (!error.isEmpty()) {
      if (Ttnmt_Parser::ReadNameFile(fileName, NameList)) {
        error.clear();
        if (OpenFor == aeMatroska) {
          const QString tag = Ttnmt_Parser::LanguageOfFile(fileName);
          ChapNamingSettings().ChapLangsIETF = tag.isEmpty() ? QStringList() : QStringList{tag};
          MarkLanguages();
        }
      } else {
        error = NameList.isEmpty() ? QStringLiteral("invalid") : NameList.first();
      }
    }
  }
  if (!error.isEmpty()) {
    NameList.clear();
    ShowErrorText(error == u"invalid" ? GetDlgText(Dlg::InvalidXmlFileAllowedMatroska) : error);
    return;
  }
  ShowStatus(ColorOK, GetDlgText(Dlg::NameListLoadedSuccessfully), true);
}

void TChapNaming::NameListMouseUp(int button) {
  if (button == 1) {
    NameList.clear();
    ShowStatus(ColorWarning, GetDlgText(Dlg::NameListDeleted), true);
    return;
  }
  const TEditorRoutines &r = EditorRoutines(OpenFor);
  PrepareOpenDialog(kOpenNameList, r.LastFolder ? r.LastFolder() : QString());
  const QStringList files = ExecuteOpenDialog();
  if (!files.isEmpty())
    LoadNameList(files.first());
}

// ---------------------------------------------------------------------------------------------
// Control handlers

void TChapNaming::SetNumberingControls(bool enabled) {
  for (const char *name : {"Lbl_ChapNaming_MinNumbers", "SpE_ChapNaming_MinNumbers",
                           "ChB_ChapNaming_NameFirst", "CoB_ChapNaming_Type"})
    if (auto *w = comp<QWidget>(name))
      w->setEnabled(enabled);
}

void TChapNaming::NumberingChange() {
  auto *box = comp<QCheckBox>("ChB_ChapNaming_Numbering");
  if (!box || !Storing())
    return;
  TChapNamingSettings &s = ChapNamingSettings();
  s.Numbered = box->isChecked();
  if (OpenFor == aeMatroska && s.Numbered) {
    if (m_type && m_type->currentIndex() >= 0)
      s.Numbering = m_type->currentIndex() + 1;
  } else {
    s.Numbering = s.Numbered ? 1 : 0;
  }
  SetNumberingControls(s.Numbered);
}

void TChapNaming::NumberTypeChange() {
  if (Storing() && m_type && m_type->currentIndex() >= 0)
    ChapNamingSettings().Numbering = m_type->currentIndex() + 1;
}

void TChapNaming::ActionRangeChange() {
  if (!m_range || OpenFor == 0)
    return;
  const int range = RangeOfEntry(OpenFor, m_range->currentIndex());
  if (range == 0)
    return;
  ActionRange = range;
  const bool counted = range == nrFixedCount;
  const bool numbered = OpenFor == aeMatroska && (range == nrLevel || range == nrFixedCount);
  for (QWidget *w : {static_cast<QWidget *>(m_start.data()), comp<QWidget>("Lbl_ChapNaming_StartNumber")})
    if (w) {
      w->setVisible(numbered);
      w->setEnabled(numbered);
    }
  if (m_count) {
    m_count->setVisible(counted);
    m_count->setEnabled(counted);
  }
  m_range->setMaximumWidth(counted ? kRangeWidthWithCount : kRangeWidth);
}

void TChapNaming::SetThumbnailLineControls(int line, bool enabled) {
  if (QWidget *w = NameLineControl(line))
    w->setEnabled(enabled);
  // Without the favourites panel the buttons have nothing to open.
  if (QWidget *w = FavoritesButton(line))
    w->setEnabled(enabled && bool(ShellPanelRoutines().ShowFavorites));
}

void TChapNaming::ThumbnailUseChange() {
  auto *box = comp<QCheckBox>("ChB_ChapNaming_Thumbnail_Use");
  if (!box || !Storing())
    return;
  TChapNamingSettings &s = ChapNamingSettings();
  s.ThumbnailAsName = box->isChecked();
  if (m_thumbnailLine)
    m_thumbnailLine->setEnabled(s.ThumbnailAsName);
  SetThumbnailLineControls(s.ThumbnailLine, !s.ThumbnailAsName);
}

void TChapNaming::ThumbnailLineChange() {
  if (!Storing() || !m_thumbnailLine || m_thumbnailLine->currentIndex() < 0)
    return;
  TChapNamingSettings &s = ChapNamingSettings();
  SetThumbnailLineControls(s.ThumbnailLine, true);
  SetChapNamingThumbnailLine(m_thumbnailLine->currentIndex() + 2);
  SetThumbnailLineControls(s.ThumbnailLine, false);
}

void TChapNaming::NewDisplayChange(bool click) {
  if (!m_newDisplay || !Storing())
    return;
  if (click) {
    // Unticked, ticked, grayed, unticked: the order a left click follows too.
    const Qt::CheckState state = m_newDisplay->checkState();
    m_newDisplay->setCheckState(state == Qt::Unchecked ? Qt::Checked
                                : state == Qt::Checked ? Qt::PartiallyChecked
                                                       : Qt::Unchecked);
    return;
  }
  const Qt::CheckState state = m_newDisplay->checkState();
  ChapNamingSettings().NewDisplay = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

void TChapNaming::OpenTextFavorites(int line) {
  QLineEdit *edit = NameLineEdit(line);
  const auto &showFavorites = ShellPanelRoutines().ShowFavorites;
  if (!edit || !Favorites || !showFavorites || !showFavorites(kFavoritesChapterName))
    return;
  const QString picked = Favorites->ChosenText();
  if (picked.isEmpty())
    return;
  edit->setText(Favorites->Append() ? edit->text() + picked : picked);
  edit->setFocus();
  if (line == 1) {
    ChapNamingSettings().ChapName = edit->text();
    if (OpenFor == aeMatroska && !Favorites->ChosenLanguages().isEmpty()) {
      ChapNamingSettings().ChapLangsIETF = Favorites->ChosenLanguages();
      MarkLanguages();
    }
  }
}

void TChapNaming::LangIETFReplaceChange() {
  if (!Storing() || !m_replace || m_replace->currentIndex() < 0)
    return;
  TChapNamingSettings &s = ChapNamingSettings();
  const int index = m_replace->currentIndex();
  if (index < kReplaceFixedRows) {
    s.ReplaceNameType = index;
    return;
  }
  s.ReplaceNameType = 2;
  s.ReplaceLangIETF = LanguageTagOfEntry(m_replace, index);
}

void TChapNaming::LanguageReplaceMouseUp(int button) {
  if (!m_replace)
    return;
  const int index = m_replace->currentIndex();
  if (button == 2) {
    if (index < kReplaceFixedRows || IsLangIETFFavorite(LanguageTagOfEntry(m_replace, index)))
      return;
    m_replace->removeItem(index);
    m_replace->setCurrentIndex(std::min(index, m_replace->count() - 1));
    LangIETFReplaceChange();
    return;
  }
  ShowBCP47Dialog(button == 1 && index >= kReplaceFixedRows ? LanguageTagOfEntry(m_replace, index)
                                                            : QString());
  const QString chosen = GetBCP47DialogResult();
  if (chosen.isEmpty())
    return;
  SelectLanguageTagInComboBox(m_replace, chosen, true);
  LangIETFReplaceChange();
}

void TChapNaming::SetLanguageMouseUp(int button) {
  if (!m_languages)
    return;
  const int index = m_languages->currentIndex();
  QStringList &tags = ChapNamingSettings().ChapLangsIETF;
  if (button == 2) {
    if (index < kLanguageFixedRows)
      return;
    const QString tag = LanguageTagOfEntry(m_languages, index);
    if (HasTag(tags, tag))
      ToggleSetLanguage(true);
    if (IsLangIETFFavorite(tag))
      return;
    m_languages->removeItem(index);
    m_languages->setCurrentIndex(std::min(index, m_languages->count() - 1));
    return;
  }
  ShowBCP47Dialog(button == 1 && index >= kLanguageFixedRows ? LanguageTagOfEntry(m_languages, index)
                                                             : QString());
  const QString chosen = GetBCP47DialogResult();
  if (chosen.isEmpty())
    return;
  SelectLanguageTagInComboBox(m_languages, chosen, true);
  if (!HasTag(tags, chosen))
    ToggleSetLanguage(true);
}

void TChapNaming::ToggleSetLanguage(bool force) {
  if (!m_languages || OpenFor == 0 || (!force && !IsMouseOnCheckArea(m_languages)))
    return;
  const int index = m_languages->currentIndex();
  if (index < kLanguageFixedRows)
    return;
  const QString tag = LanguageTagOfEntry(m_languages, index);
  QStringList &tags = ChapNamingSettings().ChapLangsIETF;
  if (HasTag(tags, tag))
    tags.removeIf([&](const QString &t) { return t.compare(tag, Qt::CaseInsensitive) == 0; });
  else
    tags.append(tag);
  MarkLanguages();
  // The entry toggled stays the chosen one, so that the list counts as active.
  for (int i = kLanguageFixedRows; i < m_languages->count(); ++i)
    if (LanguageTagOfEntry(m_languages, i).compare(tag, Qt::CaseInsensitive) == 0)
      m_languages->setCurrentIndex(i);
  if (!force)
    m_languages->showPopup();
}

// ---------------------------------------------------------------------------------------------
// Keys and help

bool TChapNaming::HotKeyDown(QObject *control, int &key, Qt::KeyboardModifiers shift) {
  if (OpenFor < aeMatroska || OpenFor > aeAVCHD || !control)
    return false;
  const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (control == m_languages || (m_languages && control->parent() == m_languages)) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && mods == Qt::NoModifier) {
      ToggleSetLanguage(true);
      key = 0;
      return true;
    }
    return false;
  }
  const bool onName = control == m_name1 || (m_name1 && control == m_name1->lineEdit());
  if (!onName || !HotKeys)
    return false;
  const QString command =
      HotKeys->FindHotkeyCommand(QStringLiteral("Chapter Naming"), QStringLiteral("ComboBox - Chapter Name"),
                                 QtKeyToVirtualKey(key), mods);
  if (command.isEmpty())
    return false;
  if (command == u"Open Text Favorites")
    OpenTextFavorites(1);
  else if (command == u"Load Name List")
    NameListMouseUp(0);
  else if (command == u"Clear Name List")
    NameListMouseUp(1);
  else if (command == u"Change Action Range UP" || command == u"Change Action Range DOWN") {
    StepItemIndex(m_range, command.endsWith(u"DOWN"), false);
    ActionRangeChange();
  } else
    return false;
  key = 0;
  return true;
}

void TChapNaming::ShowHelp(QObject *control) {
  if (!control)
    return;
  const QString name = control->objectName();
  const bool converter = OpenFor == aeConverter;
  const QString shiftHelp =
      converter ? QString() : QStringLiteral(" >> ") + GetHlpText(Hlp::HoldDownShiftKeyOpens);
  QString text;
  bool force = true;
  if (name == u"BiB_ChapNaming_Namelist")
    text = GetHlpText(Hlp::NamelistAllowedFilesSimple) + NameCountText(NameList);
  else if (name == u"ChB_ChapNaming_KeepOrgName")
    text = GetHlpText(Hlp::ExistingChapterNamesUsedExpanded);
  else if (name.startsWith(u"SpB_ChapNaming_Name")) {
    text = GetCmpText(Cmp::OpenTextFavorites);
    force = false;
  } else if (name == u"ChB_ChapNaming_StopNameListEmpty")
    text = GetHlpText(Hlp::IfNameListUsedNo) + NameCountText(NameList);
  else if (name == u"ChB_ChapNaming_NewDisplay")
    text = GetHlpText(Hlp::GrayStateIfNamesName);
  else if (name == u"ChB_ChapNaming_ApplyAllTab") {
    text = GetHlpText(Hlp::AllSettingsAppliedAllTabs);
    force = false;
  } else if (name == u"ChB_ChapNaming_NameListGlobal")
    text = GetHlpText(Hlp::EnabledAllNamesListUsed) + NameCountText(NameList);
  else if (name.startsWith(u"BiB_ChapNaming_Matroska_Set_Lng"))
    text = GetHlpText(Hlp::LeftClickChangeLanguagesCountries) + shiftHelp;
  else if (name == u"BiB_ChapNaming_OKExit" || name == u"BiB_ChapNaming_OK")
    text = GetHlpText(Hlp::LeftClickChangeNamesOnly) + shiftHelp;
  else if (name == u"BiB_ChapNaming_Matroska_Set_ALL")
    text = GetHlpText(Hlp::LeftClickChangeNameLanguages) + QStringLiteral(" >> ") +
           GetHlpText(Hlp::HoldDownShiftKeyOpens);
  else if (name.startsWith(u"Lbl_ChapNaming_Matroska_"))
    text = GetHlpText(Hlp::LanguageOptionsLeftClickNew);
  if (!text.isEmpty())
    ShowStatusHelp(text, force);
}

}  // namespace quillon
