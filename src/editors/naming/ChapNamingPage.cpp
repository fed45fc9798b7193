/*
 * Runs the sheet that renames chapters for whichever editor opened it. ShowPage records that
 * editor in OpenFor and fills the controls from the shared ChapNamingSettings, with Updating set
 * meanwhile; later changes by the user go to those settings or to page members as they happen. The
 * OK buttons take a snapshot with Values and hand it, mostly with NameList, to the editor.
 * FinishNaming then saves, closes, reports and opens the tab management, in that order and only as
 * far as asked. ClosePage sets OpenFor back to 0, which several handlers take as closed.
 */
#include "editors/naming/ChapNamingPage.h"

#include "editors/FeatureSheetClosing.h"
#include "editors/FeatureSheetParts.h"
#include "editors/converter/ConverterPage.h"
#include "editors/converter/ConverterPageBuilder.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/disc/BlurayChapterNames.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/language/LanguageTagService.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/tabs/ManagedTabs.h"
#include "shell/tabs/TabChanges.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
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

namespace {

constexpr int kFavoritesChapterName = 3;
// Largest widths of the range box in pixels. It gives up 72 of them (432 - 360) while the count
// box is shown.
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
    // The cast below holds only for mouse events, so the filter may be built only for types such
    // as MouseButtonPress and MouseButtonRelease.
    if (event->type() == m_type)
      m_action(mouseButtonCode(static_cast<QMouseEvent *>(event)->button()));
    // False lets the event go on to the widget, which still handles its click as usual, after the
    // action has run.
    return false;
  }

private:
  QEvent::Type m_type;
  std::function<void(int)> m_action;
};

// The filter is a child of the widget and is deleted with it. Each call adds one more filter, so
// calling this twice for the same widget and type runs both actions.
void OnMouse(QWidget *widget, QEvent::Type type, std::function<void(int button)> action) {
  widget->installEventFilter(new TMouseFilter(widget, type, std::move(action)));
}

// Points into the shared settings, so writing through the result changes them at once. Lines count
// from 1 to 4 and others give null; the loops in this file stay within that range and do not test
// for it.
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
  // The tables follow the order of the entries in the box, so the same entry can mean different
  // ranges: entry 2 is nrLevel for Matroska but nrFixedCount for the others. An index outside the
  // table, such as -1 for a box without a choice, gives 0, which ActionRangeChange ignores.
  static const int matroska[] = {nrAll, nrEdition, nrLevel, nrFixedCount};
  static const int lists[] = {nrAll, nrFromFocused, nrFixedCount};
  if (editor == aeMatroska)
    return entry >= 0 && entry < 4 ? matroska[entry] : 0;
  return entry >= 0 && entry < 3 ? lists[entry] : 0;
}

// Language tags do not depend on case, so de-DE and de-de count as the same tag.
bool HasTag(const QStringList &tags, const QString &tag) {
  return std::any_of(tags.begin(), tags.end(),
                     [&](const QString &t) { return t.compare(tag, Qt::CaseInsensitive) == 0; });
}

QString NameCountText(const QStringList &names) {
  return QStringLiteral(" >> ") + GetHlpText(Hlp::NumberOfExistingNames) + QStringLiteral(": ") +
         QString::number(names.size());
}

// A help text followed by the count of names in the name list.
template <Hlp Help>
QString WithNameCount(const TChapNaming &page) {
  // The help is a template argument, so each use is a plain function that fits in the constexpr
  // table. The count is taken from the page when the text is built and so follows a list loaded or
  // cleared in the meantime.
  return GetHlpText(Help) + NameCountText(page.NameList);
}

// A help text of a button that opens the tab management with Shift, which the converter's
// naming does not do.
template <Hlp Help>
QString WithShiftHelp(const TChapNaming &page) {
  const QString shift = QStringLiteral(" >> ") + GetHlpText(Hlp::HoldDownShiftKeyOpens);
  // Must agree with Execute, which drops the Shift request for the converter.
  return GetHlpText(Help) + (page.OpenFor == aeConverter ? QString() : shift);
}

// Needs no test for the converter, because SetAllOK works on the Matroska editor only.
QString SetAllHelp(const TChapNaming &) {
  return GetHlpText(Hlp::LeftClickChangeNameLanguages) + QStringLiteral(" >> ") +
         GetHlpText(Hlp::HoldDownShiftKeyOpens);
}

using TNamingHelp = THelpRow<TChapNamingSheet, TChapNaming>;
constexpr TNamingHelp kNamingSheetHelp[] = {
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_Namelist>, WithNameCount<Hlp::NamelistAllowedFilesSimple>,
     true},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_KeepOrgName>, Hlp::ExistingChapterNamesUsedExpanded, true},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name1_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name2_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name3_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name4_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_StopNameListEmpty>, WithNameCount<Hlp::IfNameListUsedNo>,
     true},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_NewDisplay>, Hlp::GrayStateIfNamesName, true},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_ApplyAllTab>, Hlp::AllSettingsAppliedAllTabs},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_NameListGlobal>, WithNameCount<Hlp::EnabledAllNamesListUsed>,
     true},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_Matroska_Set_Lng_OKExit>,
     WithShiftHelp<Hlp::LeftClickChangeLanguagesCountries>, true},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_Matroska_Set_Lng_OK>,
     WithShiftHelp<Hlp::LeftClickChangeLanguagesCountries>, true},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_OKExit>, WithShiftHelp<Hlp::LeftClickChangeNamesOnly>, true},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_OK>, WithShiftHelp<Hlp::LeftClickChangeNamesOnly>, true},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_Matroska_Set_ALL>, SetAllHelp, true},
    {ControlOf<&TChapNamingSheet::Lbl_ChapNaming_Matroska_LanguageReplace>, Hlp::LanguageOptionsLeftClickNew,
     true},
    {ControlOf<&TChapNamingSheet::Lbl_ChapNaming_Matroska_Set_Language>, Hlp::LanguageOptionsLeftClickNew,
     true},
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life

QLineEdit *TChapNaming::NameLineEdit(int line) const {
  switch (line) {
    case 1:
      return m_ui.CoB_ChapNaming_Name1->lineEdit();
    case 2:
      return m_ui.LaE_ChapNaming_Name2->edit();
    case 3:
      return m_ui.LaE_ChapNaming_Name3->edit();
    case 4:
      return m_ui.LaE_ChapNaming_Name4->edit();
    default:
      return nullptr;
  }
}

// The whole control, for enabling and disabling; NameLineEdit gives the inner editor, for the
// text.
QWidget *TChapNaming::NameLineControl(int line) const {
  switch (line) {
    case 1:
      return m_ui.CoB_ChapNaming_Name1;
    case 2:
      return m_ui.LaE_ChapNaming_Name2;
    case 3:
      return m_ui.LaE_ChapNaming_Name3;
    case 4:
      return m_ui.LaE_ChapNaming_Name4;
    default:
      return nullptr;
  }
}

TSpeedButton *TChapNaming::FavoritesButton(int line) const {
  switch (line) {
    case 1:
      return m_ui.SpB_ChapNaming_Name1_Favs;
    case 2:
      return m_ui.SpB_ChapNaming_Name2_Favs;
    case 3:
      return m_ui.SpB_ChapNaming_Name3_Favs;
    case 4:
      return m_ui.SpB_ChapNaming_Name4_Favs;
    default:
      return nullptr;
  }
}

QCheckBox *TChapNaming::UseLineBox(int line) const {
  switch (line) {
    case 1:
      return m_ui.ChB_ChapNaming_NamesChangesFor_Line1;
    case 2:
      return m_ui.ChB_ChapNaming_NamesChangesFor_Line2;
    case 3:
      return m_ui.ChB_ChapNaming_NamesChangesFor_Line3;
    case 4:
      return m_ui.ChB_ChapNaming_NamesChangesFor_Line4;
    default:
      return nullptr;
  }
}

TChapNaming::TChapNaming(TFrm_uvo *window, const TWindowState &state)
    : m_window(window),
      m_state(state),
      m_page(window->PageControls<TChapterEditorsPage>()),
      m_converter(window->PageControls<TConverterPreviewSheet>()),
      m_ui(window->PageControls<TChapNamingSheet>()),
      m_servedTool(window->SharedHosts(), this) {
  // Paired with RemoveRecaptioned in the destructor, so that no pointer to a deleted page stays
  // registered.
  AddRecaptioned(this);
  WireControls();
}

TChapNaming::~TChapNaming() {
  RemoveRecaptioned(this);
}

// ClosePage hands this editor on to ReturnToEditorSheet.
void TChapNaming::SetMatroskaEditor(TMatroska *editor) {
  m_matroska = editor;
}

// The sheet offers what the editor it opens for can take.
void TChapNaming::arrangeSheetFor(int editor) {
  if (!m_window)
    return;
  const TChapNamingSheet &ui = m_window->PageControls<TChapNamingSheet>();
  ui.CoB_ChapNaming_Type->setVisible(editor == aeMatroska);
  ui.Pan_ChapNaming_Matroska->setVisible(editor == aeMatroska);
  ui.Pan_ChapNaming_AVCHD->setVisible(editor == aeAVCHD);
  FillActionRange(ui.CBE_ChapNaming_ActionRange);
  // The range starts at nrAll, which needs neither a count nor a start number. These stay disabled
  // until ActionRangeChange meets a range that uses them.
  for (QWidget *w : {static_cast<QWidget *>(ui.SpE_ChapNaming_RangeCountFix),
                     static_cast<QWidget *>(ui.SpE_ChapNaming_StartNumber),
                     static_cast<QWidget *>(ui.Lbl_ChapNaming_StartNumber)})
    w->setEnabled(false);
  // Hidden for the converter because Execute ignores ApplyToAllTabs there.
  ui.ChB_ChapNaming_ApplyAllTab->setVisible(editor != aeConverter);
  ui.ChB_ChapNaming_NameListGlobal->setVisible(editor != aeConverter);
  ui.ChB_ChapNaming_NewDisplay->setVisible(editor == aeMatroska);
  ShowToolSheetBesideList(m_window, editor,
                          editor == aeConverter ? m_converter.StG_qN_Converter.get() : nullptr);
}

// ShowPage must come first: it sets OpenFor, and ActionRangeChange, which can run while the range
// box is being filled, does nothing without it and uses it to translate the entries.
void TChapNaming::ShowToolSheet(int editor) {
  ShowPage(editor);
  arrangeSheetFor(editor);
}

// The last two flags are in the opposite order to those of Execute. All are bool, so a mix-up
// would compile without a word.
void TChapNaming::ApplyNames(bool save, bool leave, bool tabManagement, bool silent) {
  Execute(save, leave, silent, tabManagement);
}

void TChapNaming::WireControls() {
  // The lambdas below keep this reference for as long as the connections live, so
  // ChapNamingSettings has to return the same object each time.
  TChapNamingSettings &s = ChapNamingSettings();
  // setChecked emits toggled as well, so Storing() is asked first: a state set by the code is not
  // to be taken for a choice of the user.
  auto onToggle = [this](QCheckBox *box, std::function<void(bool)> action) {
    connect(box, &QCheckBox::toggled, this, [this, action](bool on) {
      if (Storing())
        action(on);
    });
  };
  onToggle(m_ui.ChB_ChapNaming_KeepOrgName, [&s](bool on) { s.KeepOrgName = on; });
  onToggle(m_ui.ChB_ChapNaming_NameFirst, [&s](bool on) { s.NameFirst = on; });
  onToggle(m_ui.ChB_ChapNaming_SkipHidden, [&s](bool on) { s.SkipChapsHidden = on; });
  onToggle(m_ui.ChB_ChapNaming_SkipDisabled, [&s](bool on) { s.SkipChapsDisabled = on; });
  onToggle(m_ui.ChB_ChapNaming_StopNameListEmpty, [&s](bool on) { s.StopIfNameListEmpty = on; });
  onToggle(m_ui.ChB_ChapNaming_ApplyAllTab, [&s](bool on) { s.ApplyToAllTabs = on; });
  onToggle(m_ui.ChB_ChapNaming_NameListGlobal, [&s](bool on) { s.NameListGlobal = on; });
  for (int line = 1; line <= 4; ++line) {
    // Flips the field instead of storing the new state. This works because ShowPage has set the
    // box from the same field, so the two start out equal.
    onToggle(UseLineBox(line), [line](bool) {
      if (bool *use = UseLineField(line))
        *use = !*use;
    });
  }
  connect(m_ui.ChB_ChapNaming_Numbering, &QCheckBox::toggled, this, [this] { NumberingChange(); });
  connect(m_ui.ChB_ChapNaming_Thumbnail_Use, &QCheckBox::toggled, this, [this] { ThumbnailUseChange(); });
  // The box has three states, and toggled stays silent between ticked and grayed, since Qt counts
  // both as checked. stateChanged reports that step too.
  connect(m_ui.ChB_ChapNaming_NewDisplay, &QCheckBox::stateChanged, this,
          [this] { NewDisplayChange(false); });
  // The box itself handles the left button only. For button code 1 the filter steps the state on,
  // in the order described at NewDisplayChange.
  OnMouse(m_ui.ChB_ChapNaming_NewDisplay, QEvent::MouseButtonRelease, [this](int button) {
    if (button == 1)
      NewDisplayChange(true);
  });

  // editTextChanged comes for typed text as well as for a picked entry, so one handler covers
  // both.
  connect(m_ui.CoB_ChapNaming_Name1, &QComboBox::editTextChanged, this, [this](const QString &text) {
    if (Storing())
      ChapNamingSettings().ChapName = text;
  });
  for (int line = 2; line <= 4; ++line) {
    connect(NameLineEdit(line), &QLineEdit::textChanged, this, [this, line](const QString &text) {
      if (Storing())
        *NameLineField(line) = text;
    });
  }
  for (int line = 1; line <= 4; ++line)
    connect(FavoritesButton(line), &QAbstractButton::clicked, this,
            [this, line] { OpenTextFavorites(line); });
  connect(m_ui.CoB_ChapNaming_Type, &QComboBox::currentIndexChanged, this, [this] { NumberTypeChange(); });
  connect(m_ui.CoB_ChapNaming_Thumbnail_Zeile, &QComboBox::currentIndexChanged, this,
          [this] { ThumbnailLineChange(); });
  connect(m_ui.CBE_ChapNaming_ActionRange, &QComboBox::currentIndexChanged, this,
          [this] { ActionRangeChange(); });
  connect(m_ui.CBE_ChapNaming_Matroska_LangIETFReplace, &QComboBox::currentIndexChanged, this,
          [this] { LangIETFReplaceChange(); });
  connect(m_ui.SpE_ChapNaming_MinNumbers, &QSpinBox::valueChanged, this, [this](int value) {
    if (Storing())
      ChapNamingSettings().NumberLength = value;
  });
  // The count and the start number are members of the page, not settings. ShowPage resets neither,
  // and Values copies them into the snapshot.
  connect(m_ui.SpE_ChapNaming_RangeCountFix, &QSpinBox::valueChanged, this, [this](int value) {
    if (Storing())
      FixedCount = value;
  });
  connect(m_ui.SpE_ChapNaming_StartNumber, &QSpinBox::valueChanged, this, [this](int value) {
    if (Storing())
      StartNumber = value;
  });
  // activated comes only from the user, also when the chosen entry stays the same, so an entry can
  // be ticked and unticked again. Without force the toggle counts only on the check area.
  connect(m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF, &QComboBox::activated, this,
          [this] { ToggleSetLanguage(false); });
  // An index of -1, an empty box, counts as none, as does the fixed entry 0. There is no Storing()
  // test, so a change made by the code is recorded too.
  connect(m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF, &QComboBox::currentIndexChanged, this,
          [](int index) { ChapNamingSettings().LanguageBoxAtNone = index <= 0; });
  OnMouse(m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF, QEvent::MouseButtonPress, [this](int button) {
    if (button == 1)
      ToggleSetLanguage(true);
  });
  OnMouse(m_ui.Lbl_ChapNaming_Matroska_LanguageReplace, QEvent::MouseButtonRelease,
          [this](int button) { LanguageReplaceMouseUp(button); });
  OnMouse(m_ui.Lbl_ChapNaming_Matroska_Set_Language, QEvent::MouseButtonRelease,
          [this](int button) { SetLanguageMouseUp(button); });

  // Buttons: right releases also save, Shift opens the tab management afterwards.
  auto onButton = [this](TSpeedButton *button, std::function<void(bool save, bool shift)> action) {
    connect(button, &TSpeedButton::mouseUp, this,
            [action](QObject *, int mouse, Qt::KeyboardModifiers modifiers) {
              // Shift has to be the only modifier: Ctrl and Shift together do not open the tab
              // management.
              action(mouse == 1, modifiers == Qt::ShiftModifier);
            });
  };
  onButton(m_ui.BiB_ChapNaming_OK, [this](bool save, bool shift) { Execute(save, false, false, shift); });
  onButton(m_ui.BiB_ChapNaming_OKExit, [this](bool save, bool shift) { Execute(save, true, false, shift); });
  onButton(m_ui.BiB_ChapNaming_Matroska_Set_Lng_OK,
           [this](bool save, bool shift) { SetLanguagesOK(save, false, shift); });
  onButton(m_ui.BiB_ChapNaming_Matroska_Set_Lng_OKExit,
           [this](bool save, bool shift) { SetLanguagesOK(save, true, shift); });
  // Leaves the page in each case, whereas the other two actions have one button that stays and one
  // that leaves.
  onButton(m_ui.BiB_ChapNaming_Matroska_Set_ALL,
           [this](bool save, bool shift) { SetAllOK(save, true, false, shift); });
  connect(m_ui.BiB_ChapNaming_Namelist, &TSpeedButton::mouseUp, this,
          [this](QObject *, int mouse, Qt::KeyboardModifiers) { NameListMouseUp(mouse); });
  // Leaving this way undoes nothing, because the settings were stored as they were changed. The
  // empty status text clears an earlier message.
  connect(m_ui.BiB_ChapNaming_Exit, &QAbstractButton::clicked, this, [this] {
    ClosePage();
    ShowStatus(m_window, clBtnFace, QString(), false);
  });

  DeclareStatusHelp(m_ui, *this, kNamingSheetHelp);
}

// ---------------------------------------------------------------------------------------------
// Values

bool TChapNaming::LanguagesActive() const {
  // Both are needed: a tag entry chosen in the box and at least one tag in the list. With the box
  // at entry 0, a list of two tags is kept but not applied.
  return m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF->currentIndex() >= kLanguageFixedRows &&
         !ChapNamingSettings().ChapLangsIETF.isEmpty();
}

// A copy, so the naming and what follows it work with the same values even if a setting changes
// meanwhile.
TChapNamingValues TChapNaming::Values() const {
  TChapNamingValues v;
  static_cast<TChapNamingSettings &>(v) = ChapNamingSettings();
  v.ActionRange = ActionRange;
  v.FixedCount = FixedCount;
  v.StartNumber = StartNumber;
  v.LanguagesActive = LanguagesActive();
  // With numbering off the snapshot says 0, whatever type the settings hold; the settings
  // themselves are not touched.
  if (!v.Numbered)
    v.Numbering = 0;
  return v;
}

// ---------------------------------------------------------------------------------------------
// Showing and leaving

void TChapNaming::ShowPage(int editor) {
  TChapNamingSettings &s = ChapNamingSettings();
  OpenFor = editor;
  // The name list and the range belong to one opening of the page, so both start afresh here,
  // unlike the stored settings below.
  NameList.clear();
  ActionRange = nrAll;
  for (QWidget *w :
       std::initializer_list<QWidget *>{m_ui.SpE_ChapNaming_RangeCountFix, m_ui.SpE_ChapNaming_StartNumber,
                                        m_ui.Lbl_ChapNaming_StartNumber})
    w->hide();
  m_ui.CBE_ChapNaming_ActionRange->setMaximumWidth(kRangeWidth);

  // The setters below emit the same signals as a user's change, so the flag has to stay set until
  // the last of them has run.
  Updating = true;
  m_ui.ChB_ChapNaming_KeepOrgName->setChecked(s.KeepOrgName);
  m_ui.CoB_ChapNaming_Name1->setEditText(FollowLanguage(Cmp::Chapter, s.ChapName));
  m_ui.ChB_ChapNaming_Numbering->setChecked(s.Numbered);
  // Number types count from 1 and entries from 0: type 3 is entry 2. Type 0, no numbering, is
  // raised from -1 to entry 0.
  m_ui.CoB_ChapNaming_Type->setCurrentIndex(std::max(s.Numbering - 1, 0));
  m_ui.SpE_ChapNaming_MinNumbers->setValue(s.NumberLength);
  m_ui.ChB_ChapNaming_NameFirst->setChecked(s.NameFirst);
  // Called directly, because the box emits no signal when it already had this state, and the
  // controls would then keep the look of the previous opening.
  SetNumberingControls(s.Numbered);
  m_ui.ChB_ChapNaming_SkipHidden->setChecked(s.SkipChapsHidden);
  m_ui.ChB_ChapNaming_SkipDisabled->setChecked(s.SkipChapsDisabled);
  // Type 2 stands for a tag of the list. If its tag is empty, the clamp turns 2 into 1 and the box
  // shows the last fixed entry.
  if (s.ReplaceNameType == 2 && !s.ReplaceLangIETF.isEmpty())
    SelectLanguageTagInComboBox(m_ui.CBE_ChapNaming_Matroska_LangIETFReplace, s.ReplaceLangIETF, true);
  else
    m_ui.CBE_ChapNaming_Matroska_LangIETFReplace->setCurrentIndex(std::clamp(s.ReplaceNameType, 0, 1));
  // 1 is ticked, 2 grayed and anything else unticked; NewDisplayChange maps the states back the
  // same way.
  m_ui.ChB_ChapNaming_NewDisplay->setCheckState(s.NewDisplay == 1   ? Qt::Checked
                                                : s.NewDisplay == 2 ? Qt::PartiallyChecked
                                                                    : Qt::Unchecked);
  MarkLanguages();
  m_ui.ChB_ChapNaming_StopNameListEmpty->setChecked(s.StopIfNameListEmpty);
  m_ui.ChB_ChapNaming_NameListGlobal->setChecked(s.NameListGlobal);
  m_ui.ChB_ChapNaming_ApplyAllTab->setChecked(s.ApplyToAllTabs);
  for (int line = 2; line <= 4; ++line) NameLineEdit(line)->setText(*NameLineField(line));
  for (int line = 1; line <= 4; ++line) UseLineBox(line)->setChecked(*UseLineField(line));
  m_ui.CoB_ChapNaming_Thumbnail_Zeile->setCurrentIndex(std::clamp(s.ThumbnailLine, 2, 4) - 2);
  m_ui.ChB_ChapNaming_Thumbnail_Use->setChecked(s.ThumbnailAsName);
  // All four lines are enabled first, to undo what an earlier opening disabled; only then is the
  // line used by the thumbnail switched off.
  for (int line = 1; line <= 4; ++line) SetThumbnailLineControls(line, true);
  SetThumbnailLineControls(s.ThumbnailLine, !s.ThumbnailAsName);
  m_ui.CoB_ChapNaming_Thumbnail_Zeile->setEnabled(s.ThumbnailAsName);
  Updating = false;
}

void TChapNaming::MarkLanguages() {
  MarkLanguageTagsInComboBox(m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF, ChapNamingSettings().ChapLangsIETF,
                             false, kLanguageFixedRows);
  // Without tags the box goes back to its fixed entry. With tags the index is left alone, so
  // callers that need a certain entry choose it afterwards.
  if (ChapNamingSettings().ChapLangsIETF.isEmpty())
    m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF->setCurrentIndex(0);
}

void TChapNaming::ClosePage() {
  // Read before OpenFor is reset below. If the page was not opened for an editor, the active one
  // is used.
  const int editor = OpenFor ? OpenFor : ActiveEditorOf(m_window.data());
  m_state.Run.OpenFeatureSheet = 0;
  OpenFor = 0;
  if (editor == aeConverter) {
    TPageControl *settings = m_page.PgC_ChapSettings;
    // Hidden while the tabs are exchanged and shown again at the end, so the steps between are not
    // seen.
    settings->hide();
    settings->setTabVisible(settings->indexOf(m_page.TaS_ChapSet_Naming), false);
    const int index = settings->indexOf(m_page.TaS_ChapSet_Converter);
    // indexOf gives -1 when the converter's sheet is not in this control, and then no tab is
    // chosen.
    if (index >= 0) {
      settings->setTabVisible(index, true);
      settings->setCurrentIndex(index);
    }
    m_converter.StG_qN_Converter->setFocus(Qt::OtherFocusReason);
    settings->show();
  } else {
    // A Matroska tab without a focused element keeps its sheet hidden: nothing to show there.
    ReturnToEditorSheet(m_page, m_page.TaS_ChapSet_Naming, editor, m_matroska, true);
  }
}

// ---------------------------------------------------------------------------------------------
// Naming

void TChapNaming::SaveAfterNaming(int editor, bool allTabs, const std::shared_ptr<bool> &allSaved) {
  // Three ways to save, which report differently. The converter's result is known at once, Save
  // All sets the flag from its callback, and the save of a single tab leaves the flag as it was;
  // FinishNaming judges that one by the tab's content.
  if (editor == aeConverter) {
    // The converter writes at once; a save that wrote nothing keeps the page open, unreported.
    EditorsOf(m_window.data()).Call(editor, &TSavingEditor::SaveFile, false);
    // If the editor found is not a TConverter the cast gives null, which counts as nothing
    // written.
    const auto *converter =
        dynamic_cast<const TConverter *>(EditorsOf(m_window.data()).Find<TChapterListConverter>(editor));
    *allSaved = converter && converter->LastSaveWrote();
  } else if (allTabs) {
    // The callback holds its own share of the flag, so it can still set it after this function has
    // returned.
    EditorsOf(m_window.data()).Call(editor, &TTabbedEditor::SaveAllTabsThen, true, [allSaved](bool saved) {
      *allSaved = saved;
    });
  } else {
    EditorsOf(m_window.data())
        .Call(editor, &TSavingEditor::SaveFile, editor == aeMatroska && MatroskaOptions().SaveToMKV_KeepXML);
  }
}

// False both when the editor takes no chapter names and when it refuses these values. Callers stop
// then, before any save or message.
bool TChapNaming::NameChaptersOf(int editor, const TChapNamingValues &values) {
  TChapterListTarget *target = EditorsOf(m_window.data()).Find<TChapterListTarget>(editor);
  return target && target->ApplyChapterNaming(values, NameList);
}

namespace {

// Whether the tab of `sheet` still holds changes that its file does not: its save did not
// write it (it failed, was refused or stopped, or its dialog was cancelled).
bool tabStillUnsaved(const TFrm_uvo *window, int editor, const QPointer<QWidget> &sheet) {
  const TManagedTabs tabs = ManagedTabsOf(window, editor);
  // The tab is looked up by its widget, since its index may have changed during the save. If it
  // was closed, the pointer is null, the page is -1 and the answer is false: nothing is left that
  // could be unsaved.
  const int page = sheet && tabs.Pages ? tabs.Pages->indexOf(sheet) : -1;
  TTabChanges *changes = page >= 0 && tabs.Changes ? tabs.Changes(page) : nullptr;
  return changes && tabs.Content && changes->Differs(tabs.Content(page));
}

}  // namespace

void TChapNaming::FinishNaming(int editor, bool save, bool allTabs, bool leave, std::optional<Dlg> done,
                               bool tabManagement) {
  // A save that did not write everything it was to write has named what and why: the page then
  // stays open and no success is reported. A Save All tells once it has ended; until then
  // nothing counts as saved.
  auto allSaved = std::make_shared<bool>(!(save && allTabs));
  const TManagedTabs tabs = ManagedTabsOf(m_window.data(), editor);
  // Remembered before the save, because another tab may be current when it ends. Null means there
  // is no single tab to check.
  const QPointer<QWidget> sheet = save && !allTabs && tabs.Pages ? tabs.Pages->currentWidget() : nullptr;
  // What follows a save into a Matroska file waits for its end.
  SaveThen(
      [&] {
        if (save)
          SaveAfterNaming(editor, allTabs, allSaved);
      },
      [this, page = QPointer<TChapNaming>(this), editor, sheet, allSaved, leave, done, tabManagement] {
        // The page may have been deleted while the save was running, so this test has to come
        // before any use of a member. For the same reason everything else needed here is captured
        // by value.
        if (!page)
          return;
        // The flag covers the converter and Save All, the content check covers the single tab. If
        // either fails, the page stays open, without a message and without the tab management.
        if (!*allSaved || (sheet && tabStillUnsaved(m_window.data(), editor, sheet)))
          return;
        if (leave)
          ClosePage();
        if (done)
          ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(*done), true);
        if (tabManagement && m_window)
          CallHost(m_window->Hosts().Find<TTabManagementHost>(), &TTabManagementHost::ShowTabManagement);
      });
}

// Example: releasing the right button on BiB_ChapNaming_OKExit with Shift held gives save, leave
// and tabManagement as true and quiet as false, so the chapters are named, saved and the page
// closed, the success is shown and the tab management opens.
void TChapNaming::Execute(bool save, bool leave, bool quiet, bool tabManagement) {
  const int editor = OpenFor ? OpenFor : ActiveEditorOf(m_window.data());
  // An editor that cannot name (yet), or a range without its start chapter, changes nothing:
  // then nothing is saved and no success is reported.
  const TChapNamingValues values = Values();
  if (!NameChaptersOf(editor, values))
    return;
  // The converter gets neither all tabs nor the tab management, whatever the settings or Shift
  // say. quiet drops only the message; saving and leaving go on.
  FinishNaming(editor, save, values.ApplyToAllTabs && editor != aeConverter, leave,
               quiet ? std::nullopt : std::optional(Dlg::ChapterNamesChangedSuccessfully),
               tabManagement && editor != aeConverter);
}

void TChapNaming::SetLanguagesOK(bool save, bool leave, bool tabManagement) {
  const TChapNamingValues values = Values();
  // Unlike Execute, this goes on when there is nothing to apply: it still saves and leaves as
  // asked, only without a message of success.
  const bool apply =
      values.LanguagesActive && EditorsOf(m_window.data()).Has<TMatroskaChapterCommands>(aeMatroska);
  if (apply)
    EditorsOf(m_window.data())
        .Call(aeMatroska, &TMatroskaChapterCommands::SetDisplayLanguagesOfRange, values.ChapLangsIETF,
              values.ActionRange, values.FixedCount, values.ApplyToAllTabs);
  FinishNaming(aeMatroska, save, values.ApplyToAllTabs, leave,
               apply ? std::optional(Dlg::LanguagesCountriesChangedSuccessfully) : std::nullopt,
               tabManagement);
}

void TChapNaming::SetAllOK(bool save, bool leave, bool quiet, bool tabManagement) {
  const TChapNamingValues values = Values();
  // With NewDisplay at 0 the languages are set in a step of their own, before the naming. For 1
  // and 2 this step is left out and they reach the editor only inside values.
  if (values.NewDisplay == 0 && values.LanguagesActive)
    EditorsOf(m_window.data())
        .Call(aeMatroska, &TMatroskaChapterCommands::SetDisplayLanguagesOfRange, values.ChapLangsIETF,
              values.ActionRange, values.FixedCount, values.ApplyToAllTabs);
  if (!NameChaptersOf(aeMatroska, values))
    return;
  FinishNaming(aeMatroska, save, values.ApplyToAllTabs, leave,
               quiet ? std::nullopt : std::optional(Dlg::EverythingChangedSuccessfully), tabManagement);
}

// ---------------------------------------------------------------------------------------------
// Name list

void TChapNaming::LoadNameList(const QString &fileName) {
  // Only the last extension counts, in any case: names.TXT is read as txt. With another extension
  // the function returns without a message and keeps the list loaded before.
  const QString extension = QFileInfo(fileName).suffix().toLower();
  if (extension != u"txt" && extension != u"xml")
    return;
  QString error;
  // Cleared before reading, so the old names are gone even if the new file fails.
  NameList.clear();
  if (extension == u"txt") {
    const QString text = ReadTextFile(fileName, error);
    if (error.isEmpty())
      NameList = SplitTextLines(text);
  } else {
    // XML is tried as a Matroska chapter file first. Only if that fails is the second reader
    // asked, and its success wipes the first error.
    error = ReadChapterNamesFromXML(fileName, NameList);
    if (!error.isEmpty()) {
      if (Ttnmt_Parser::ReadNameFile(fileName, NameList)) {
        error.clear();
        if (OpenFor == aeMatroska) {
          const QString tag = Ttnmt_Parser::LanguageOfFile(fileName);
          // The file's language replaces the chosen tags instead of joining them; a file without
          // one empties the list. Other editors leave the tags alone.
          ChapNamingSettings().ChapLangsIETF = tag.isEmpty() ? QStringList() : QStringList{tag};
          MarkLanguages();
        }
      } else {
        // When the second reader fails, the list carries its error text as first entry, not a
        // name. An empty list becomes the marker "invalid".
        error = NameList.isEmpty() ? QStringLiteral("invalid") : NameList.first();
      }
    }
  }
  if (!error.isEmpty()) {
    // Needed because the list may hold that error text, which would otherwise be used as a chapter
    // name.
    NameList.clear();
    // "invalid" is a marker, replaced here by a text in the interface language; other errors are
    // shown as they came.
    ShowErrorText(m_window, error == u"invalid" ? GetDlgText(Dlg::InvalidXmlFileAllowedMatroska) : error);
    return;
  }
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::NameListLoadedSuccessfully), true);
}

void TChapNaming::NameListMouseUp(int button) {
  // Button code 1 empties the list and any other code opens the dialog. HotKeyDown uses this and
  // passes 1 or 0 without a mouse.
  if (button == 1) {
    NameList.clear();
    ShowStatus(m_window, m_state.Options.ColorWarning, GetDlgText(Dlg::NameListDeleted), true);
    return;
  }
  TSavingEditor *saving = EditorsOf(m_window.data()).Find<TSavingEditor>(OpenFor);
  // The dialog gets the last folder of the editor the page is open for, or an empty one if that
  // editor cannot save.
  PrepareOpenDialog(m_window, TOpenPurpose::NameList, saving ? saving->LastFolder() : QString());
  const QStringList files = ExecuteOpenDialog(m_window);
  if (!files.isEmpty())
    LoadNameList(files.first());
}

// ---------------------------------------------------------------------------------------------
// Control handlers

void TChapNaming::SetNumberingControls(bool enabled) {
  for (QWidget *w :
       std::initializer_list<QWidget *>{m_ui.Lbl_ChapNaming_MinNumbers, m_ui.SpE_ChapNaming_MinNumbers,
                                        m_ui.ChB_ChapNaming_NameFirst, m_ui.CoB_ChapNaming_Type})
    w->setEnabled(enabled);
}

void TChapNaming::NumberingChange() {
  if (!Storing())
    return;
  TChapNamingSettings &s = ChapNamingSettings();
  s.Numbered = m_ui.ChB_ChapNaming_Numbering->isChecked();
  // Only Matroska shows the type box, so only there does its entry decide: entry 2 gives type 3.
  // The other editors get 1 when numbering is on, and switching it off gives 0 for all.
  if (OpenFor == aeMatroska && s.Numbered) {
    if (m_ui.CoB_ChapNaming_Type->currentIndex() >= 0)
      s.Numbering = m_ui.CoB_ChapNaming_Type->currentIndex() + 1;
  } else {
    s.Numbering = s.Numbered ? 1 : 0;
  }
  SetNumberingControls(s.Numbered);
}

void TChapNaming::NumberTypeChange() {
  // An index of -1 would become type 0, which means no numbering, so it is not stored.
  if (Storing() && m_ui.CoB_ChapNaming_Type->currentIndex() >= 0)
    ChapNamingSettings().Numbering = m_ui.CoB_ChapNaming_Type->currentIndex() + 1;
}

void TChapNaming::ActionRangeChange() {
  // Tests OpenFor instead of Storing(), because the range is a member of the page and not a stored
  // setting.
  if (OpenFor == 0)
    return;
  const int range = RangeOfEntry(OpenFor, m_ui.CBE_ChapNaming_ActionRange->currentIndex());
  if (range == 0)
    return;
  ActionRange = range;
  const bool counted = range == nrFixedCount;
  // A start number is offered only for Matroska, for a level or a fixed count. In another editor a
  // fixed count shows the count box alone.
  const bool numbered = OpenFor == aeMatroska && (range == nrLevel || range == nrFixedCount);
  for (QWidget *w :
       std::initializer_list<QWidget *>{m_ui.SpE_ChapNaming_StartNumber, m_ui.Lbl_ChapNaming_StartNumber}) {
    // Both are set, because ShowPage hides these controls and arrangeSheetFor disables them.
    w->setVisible(numbered);
    w->setEnabled(numbered);
  }
  m_ui.SpE_ChapNaming_RangeCountFix->setVisible(counted);
  m_ui.SpE_ChapNaming_RangeCountFix->setEnabled(counted);
  m_ui.CBE_ChapNaming_ActionRange->setMaximumWidth(counted ? kRangeWidthWithCount : kRangeWidth);
}

void TChapNaming::SetThumbnailLineControls(int line, bool enabled) {
  if (QWidget *w = NameLineControl(line))
    w->setEnabled(enabled);
  // Without the favourites panel the buttons have nothing to open.
  if (TSpeedButton *button = FavoritesButton(line))
    button->setEnabled(enabled && HostOf<TAuxiliaryPanelsHost>(m_window.data()) != nullptr);
}

void TChapNaming::ThumbnailUseChange() {
  if (!Storing())
    return;
  TChapNamingSettings &s = ChapNamingSettings();
  s.ThumbnailAsName = m_ui.ChB_ChapNaming_Thumbnail_Use->isChecked();
  m_ui.CoB_ChapNaming_Thumbnail_Zeile->setEnabled(s.ThumbnailAsName);
  // The line that receives the thumbnail cannot be typed in meanwhile; unticking the box frees it
  // again.
  SetThumbnailLineControls(s.ThumbnailLine, !s.ThumbnailAsName);
}

void TChapNaming::ThumbnailLineChange() {
  if (!Storing() || m_ui.CoB_ChapNaming_Thumbnail_Zeile->currentIndex() < 0)
    return;
  TChapNamingSettings &s = ChapNamingSettings();
  SetThumbnailLineControls(s.ThumbnailLine, true);
  SetChapNamingThumbnailLine(m_ui.CoB_ChapNaming_Thumbnail_Zeile->currentIndex() + 2);
  SetThumbnailLineControls(s.ThumbnailLine, false);
}

void TChapNaming::NewDisplayChange(bool click) {
  if (!Storing())
    return;
  if (click) {
    // Unticked, ticked, grayed, unticked: the order a left click follows too.
    const Qt::CheckState state = m_ui.ChB_ChapNaming_NewDisplay->checkState();
    // Setting the state emits stateChanged, which calls this method again with click false. That
    // second call does the storing, so this one can return.
    m_ui.ChB_ChapNaming_NewDisplay->setCheckState(state == Qt::Unchecked ? Qt::Checked
                                                  : state == Qt::Checked ? Qt::PartiallyChecked
                                                                         : Qt::Unchecked);
    return;
  }
  const Qt::CheckState state = m_ui.ChB_ChapNaming_NewDisplay->checkState();
  ChapNamingSettings().NewDisplay = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

void TChapNaming::OpenTextFavorites(int line) {
  QLineEdit *edit = NameLineEdit(line);
  TAuxiliaryPanelsHost *panels = HostOf<TAuxiliaryPanelsHost>(m_window.data());
  // The text is read only after ShowFavorites has returned true; otherwise the line stays as it
  // is.
  if (!edit || !Favorites || !panels || !panels->ShowFavorites(kFavoritesChapterName))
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
  if (!Storing() || m_ui.CBE_ChapNaming_Matroska_LangIETFReplace->currentIndex() < 0)
    return;
  TChapNamingSettings &s = ChapNamingSettings();
  const int index = m_ui.CBE_ChapNaming_Matroska_LangIETFReplace->currentIndex();
  // The fixed entries 0 and 1 are stored as their own index, and the last tag stays remembered
  // beside them. From entry 2 on the type is 2 and the tag says which language.
  if (index < kReplaceFixedRows) {
    s.ReplaceNameType = index;
    return;
  }
  s.ReplaceNameType = 2;
  s.ReplaceLangIETF = LanguageTagOfEntry(m_ui.CBE_ChapNaming_Matroska_LangIETFReplace, index);
}

void TChapNaming::LanguageReplaceMouseUp(int button) {
  const int index = m_ui.CBE_ChapNaming_Matroska_LangIETFReplace->currentIndex();
  // Button code 2 takes a tag out of the box. Fixed entries and favorites cannot be removed.
  if (button == 2) {
    if (index < kReplaceFixedRows ||
        IsLangIETFFavorite(LanguageTagOfEntry(m_ui.CBE_ChapNaming_Matroska_LangIETFReplace, index)))
      return;
    m_ui.CBE_ChapNaming_Matroska_LangIETFReplace->removeItem(index);
    // The index is kept where possible: removing entry 4 of five leaves entries 0 to 3 and selects
    // 3.
    m_ui.CBE_ChapNaming_Matroska_LangIETFReplace->setCurrentIndex(
        std::min(index, m_ui.CBE_ChapNaming_Matroska_LangIETFReplace->count() - 1));
    // Called directly, because after a removal the same index can stand for another tag, and
    // setCurrentIndex emits nothing for an index that does not change.
    LangIETFReplaceChange();
    return;
  }
  // Button code 1 opens the dialog with the present tag; other buttons, or a fixed entry, start it
  // empty. An empty result changes nothing.
  ShowBCP47Dialog(button == 1 && index >= kReplaceFixedRows
                      ? LanguageTagOfEntry(m_ui.CBE_ChapNaming_Matroska_LangIETFReplace, index)
                      : QString());
  const QString chosen = GetBCP47DialogResult();
  if (chosen.isEmpty())
    return;
  SelectLanguageTagInComboBox(m_ui.CBE_ChapNaming_Matroska_LangIETFReplace, chosen, true);
  LangIETFReplaceChange();
}

void TChapNaming::SetLanguageMouseUp(int button) {
  const int index = m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF->currentIndex();
  // A reference into the settings, so it already shows what ToggleSetLanguage has changed.
  QStringList &tags = ChapNamingSettings().ChapLangsIETF;
  if (button == 2) {
    if (index < kLanguageFixedRows)
      return;
    const QString tag = LanguageTagOfEntry(m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF, index);
    // The tag has to leave the list before its entry leaves the box, because ToggleSetLanguage
    // works on the current entry. Otherwise the list would keep a tag that the box no longer
    // shows. A favorite is only unticked and keeps its entry.
    if (HasTag(tags, tag))
      ToggleSetLanguage(true);
    if (IsLangIETFFavorite(tag))
      return;
    m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF->removeItem(index);
    m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF->setCurrentIndex(
        std::min(index, m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF->count() - 1));
    return;
  }
  ShowBCP47Dialog(button == 1 && index >= kLanguageFixedRows
                      ? LanguageTagOfEntry(m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF, index)
                      : QString());
  const QString chosen = GetBCP47DialogResult();
  if (chosen.isEmpty())
    return;
  SelectLanguageTagInComboBox(m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF, chosen, true);
  // Asked first, since a toggle would take out a tag that is already chosen. The new tag's entry
  // has to be the current one here, which the line above sees to.
  if (!HasTag(tags, chosen))
    ToggleSetLanguage(true);
}

void TChapNaming::ToggleSetLanguage(bool force) {
  // A forced toggle comes from a key, button code 1 or the language label; an unforced one counts
  // only when the mouse is on the check area.
  if (OpenFor == 0 || (!force && !IsMouseOnCheckArea(m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF)))
    return;
  const int index = m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF->currentIndex();
  if (index < kLanguageFixedRows)
    return;
  const QString tag = LanguageTagOfEntry(m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF, index);
  QStringList &tags = ChapNamingSettings().ChapLangsIETF;
  if (HasTag(tags, tag))
    tags.removeIf([&](const QString &t) { return t.compare(tag, Qt::CaseInsensitive) == 0; });
  else
    tags.append(tag);
  // Marking comes before the search below, because it moves the box to entry 0 when the last tag
  // was taken out. The loop then goes back to the toggled entry; with an empty list
  // LanguagesActive still says no.
  MarkLanguages();
  // The entry toggled stays the chosen one, so that the list counts as active.
  for (int i = kLanguageFixedRows; i < m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF->count(); ++i)
    if (LanguageTagOfEntry(m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF, i).compare(tag, Qt::CaseInsensitive) ==
        0)
      m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF->setCurrentIndex(i);
  // Choosing an entry closes the list, so it is opened again and several languages can be ticked
  // in a row.
  if (!force)
    m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF->showPopup();
}

// ---------------------------------------------------------------------------------------------
// Keys and help

bool TChapNaming::HotKeyDown(QObject *control, int &key, Qt::KeyboardModifiers shift) {
  // Relies on the numeric order of the editor codes; a closed page has 0.
  if (OpenFor < aeMatroska || OpenFor > aeAVCHD || !control)
    return false;
  // Drops the other modifiers. Enter on the number pad carries KeypadModifier and would fail the
  // test for no modifier below.
  const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // The focus can be on the box or on a child of it, such as its line edit, so both are accepted.
  if (control == m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF ||
      (control->parent() == m_ui.CBE_ChapNaming_Matroska_Set_LangsIETF)) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && mods == Qt::NoModifier) {
      ToggleSetLanguage(true);
      // A key of 0 together with true tells the caller that the key has been used up.
      key = 0;
      return true;
    }
    return false;
  }
  const bool onName =
      control == m_ui.CoB_ChapNaming_Name1 || (control == m_ui.CoB_ChapNaming_Name1->lineEdit());
  if (!onName || !HotKeys)
    return false;
  // The commands are found and compared by their names, so these texts must stay the same as in
  // the hot key store.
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
    StepItemIndex(m_ui.CBE_ChapNaming_ActionRange, command.endsWith(u"DOWN"), false);
    // Run here even if the step has already emitted the index signal; a second run sets the same
    // values again.
    ActionRangeChange();
  } else
    return false;
  key = 0;
  return true;
}

// ---- Captions

void TChapNaming::RecaptionStates() {
  // 2 marks this sheet as the open one, and ClosePage sets 0. Only then are its title and range
  // entries written.
  if (m_state.Run.OpenFeatureSheet == 2) {
    CaptionFeatureSheet(m_page.TaS_ChapSet_Naming, Cmp::ChapterNaming, OpenFor);
    CaptionActionRangeItems(m_ui.CBE_ChapNaming_ActionRange, OpenFor);
  }
  // The first name line offers the chapter word in German, English and Italian first: a chosen
  // word follows the interface language.
  QComboBox *name = m_ui.CoB_ChapNaming_Name1;
  // Without a chosen entry there is no word to exchange, so the text stays as it is.
  if (name->currentIndex() < 0)
    return;
  const QString language = InterfaceLanguage();
  // German takes entry 0, English 1 and Italian 3. Other languages give -1 and keep the present
  // choice, as does a box with too few entries.
  const int index = language == QLatin1String("de")   ? 0
                    : language == QLatin1String("en") ? 1
                    : language == QLatin1String("it") ? 3
                                                      : -1;
  if (index >= 0 && index < name->count())
    name->setCurrentIndex(index);
}

}  // namespace quillon
