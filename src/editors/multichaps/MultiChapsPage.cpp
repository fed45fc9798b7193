/*
 * Runs the sheet that inserts a series of chapters, either with a fixed count and interval or with
 * one of the two worked out from the playing time. Control signals write into the shared settings,
 * and Execute turns those settings into one call to the active editor. Filling the controls fires
 * the same signals, so m_filling and Acting() keep the handlers from taking program changes for
 * typing. While a time is being typed, m_beforeEdit holds the settings from before the edit, and a
 * refused text brings them back. The sheet is filled once, on its first opening, and keeps its
 * state afterwards.
 */
#include "editors/multichaps/MultiChapsPage.h"

#include "editors/FeatureSheetClosing.h"
#include "editors/FeatureSheetParts.h"
#include "editors/avchd/AvchdEditor.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/timeedit/TimeEditEditors.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"
#include "services/editors/multichaps/MultiChapsCore.h"
#include "services/editors/typing/RetimeVerdict.h"
#include "services/editors/typing/TypedTimes.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/texts/Recaption.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace quillon {

namespace {

// The insert-type box lists beginning, before, after, end; the stored codes are 0 first,
// 1 last, 2 before, 3 after.
constexpr int kInsertTypeOfItem[] = {0, 2, 3, 1};
// The inverse of the table above: code 1 (last) leads to item 3, and item 3 leads back to code 1.
// A change to one table needs the matching change in the other.
constexpr int kItemOfInsertType[] = {0, 3, 1, 2};

// Sets the background together with the enabled state, so that a disabled field looks grey.
// Enabling paints the field white, which also removes an error colour left on it.
void Enable(QWidget *control, bool on) {
  if (!control)
    return;
  control->setEnabled(on);
  PaintFeatureField(control, on ? clWhite : clBtnFace);
}

// The status-bar help of the sheet's controls.
constexpr THelpRow<TMultiChapsSheet, TMultiChaps> kMultiChapsHelp[] = {
    {ControlOf<&TMultiChapsSheet::SpB_MultiChaps_Depend_TimeMovie>, Hlp::LoadDurationFilesQuillonExtract},
};

}  // namespace

// Registers the object for caption changes, which the destructor must undo so that no pointer to a
// destroyed object stays registered. The signals are connected here once, before the sheet is
// first filled.
TMultiChaps::TMultiChaps(TFrm_uvo *window, const TWindowState &state)
    : m_window(window),
      m_state(state),
      m_page(window->PageControls<TChapterEditorsPage>()),
      m_ui(window->PageControls<TMultiChapsSheet>()),
      m_servedTool(window->SharedHosts(), this) {
  AddRecaptioned(this);
  WireControls();
}

TMultiChaps::~TMultiChaps() {
  RemoveRecaptioned(this);
}

void TMultiChaps::SetMatroskaEditor(TMatroska *editor) {
  m_matroska = editor;
}

void TMultiChaps::WireControls() {
  connect(m_ui.RaB_MultiChaps_Append, &QRadioButton::toggled, this, [this] { AppendChange(); });
  connect(m_ui.CBE_MultiChaps_Append_InsertTypes, &QComboBox::currentIndexChanged, this,
          [this](int item) { InsertTypeChange(item); });
  // This handler needs no Acting() check: filling the box only writes back the value that was just
  // read from the settings.
  connect(m_ui.ChB_MultiChaps_Append_MoveChapTimes, &QCheckBox::toggled, this,
          [](bool on) { MultiChapsSettings().MoveChapTimes = on; });
  // These three options go through MultiChapsSetOption, because switching one may change the
  // others. The boxes are then all set again from the settings, which remain the one source of
  // what is on.
  const std::pair<QCheckBox *, MultiChapsOption> exclusive[] = {
      {m_ui.ChB_MultiChaps_Append_SubChaps, MultiChapsOption::Nested},
      {m_ui.ChB_MultiChaps_Append_NewEdition, MultiChapsOption::NewEdition},
      {m_ui.ChB_MultiChaps_Append_DelExistChaps, MultiChapsOption::DeleteExisting}};
  for (const auto &[box, option] : exclusive) {
    // The option is captured by an initialiser because a structured binding cannot be captured
    // directly by a lambda in C++17.
    connect(box, &QCheckBox::toggled, this, [this, option = option](bool on) {
      if (!Acting())
        return;
      MultiChapsSetOption(MultiChapsSettings(), option, on);
      SetOptionBoxes();
    });
  }
  connect(m_ui.ChB_MultiChaps_Append_AllTabs, &QCheckBox::toggled, this, [this](bool on) {
    if (Acting())
      MultiChapsSettings().AllTabs = on;
  });
  connect(m_ui.RaB_MultiChaps_Fix, &QRadioButton::toggled, this, [this] { FixChange(); });
  connect(m_ui.RaB_MultiChaps_Depend, &QRadioButton::toggled, this, [this] { DependChange(); });
  connect(m_ui.RaB_MultiChaps_Depend_Time, &QRadioButton::toggled, this, [this] { DependTimeChange(); });
  connect(m_ui.RaB_MultiChaps_Depend_Count, &QRadioButton::toggled, this, [this] { DependCountChange(); });
  connect(m_ui.SpE_MultiChaps_Fix_Count, &QSpinBox::valueChanged, this,
          [this](int value) { NumberFixChange(value); });
  connect(m_ui.SpE_MultiChaps_Depend_Count, &QSpinBox::valueChanged, this,
          [this](int value) { NumberDependChange(value); });
  connect(m_ui.LaE_MultiChaps_Fix_Time->edit(), &QLineEdit::textChanged, this,
          [this] { DurationFixChange(); });
  connect(m_ui.LaE_MultiChaps_Depend_Time->edit(), &QLineEdit::textChanged, this,
          [this] { DurationDependChange(); });
  connect(m_ui.LaE_MultiChaps_Depend_TimeMovie->edit(), &QLineEdit::textChanged, this,
          [this] { MovieDurationChange(); });
  // The filter catches the moment a time field loses focus; textChanged alone cannot tell when an
  // edit is finished.
  for (int which = 0; which < 3; ++which)
    if (QLineEdit *edit = TimeEdit(which))
      edit->installEventFilter(this);
  // A click on a mode's panel checks its radio button.
  for (TPanel *panel : {m_ui.Pan_MultiChaps_Fix.get(), m_ui.Pan_MultiChaps_Depend.get(),
                        m_ui.Pan_MultiChaps_Depend_Time.get(), m_ui.Pan_MultiChaps_Depend_Count.get()})
    panel->installEventFilter(this);
  connect(m_ui.SpB_MultiChaps_Depend_TimeMovie, &QAbstractButton::clicked, this,
          [this] { SelectMovieFile(); });
  DeclareStatusHelp(m_ui, *this, kMultiChapsHelp);
  ConnectFeatureSheetButtons(
      this, m_ui.BiB_MultiChaps_OK, m_ui.BiB_MultiChaps_OKExit, m_ui.BiB_MultiChaps_Exit,
      [this](bool exit) { Execute(exit); }, [this] { ClosePage(); });
  ShowFeatureSheetPictures(m_window, m_page, m_page.TaS_ChapSet_MultiChaps, 13,
                           {{m_ui.BiB_MultiChaps_OKExit, 6},
                            {m_ui.BiB_MultiChaps_OK, 7},
                            {m_ui.BiB_MultiChaps_Exit, 8},
                            {m_ui.SpB_MultiChaps_Depend_TimeMovie, 20}});
}

// The sheet offers what the editor it opens for can take.
void TMultiChaps::arrangeSheetFor(int editor) {
  if (!m_window)
    return;
  const TMultiChapsSheet &ui = m_window->PageControls<TMultiChapsSheet>();
  ui.ChB_MultiChaps_Append_SubChaps->setVisible(editor == aeMatroska);
  ui.ChB_MultiChaps_Append_NewEdition->setVisible(editor == aeMatroska);
  // Appending needs a tab to append to. Without one, the choice moves to a new tab before the
  // append button is disabled, so that a disabled button is never left as the chosen one.
  if (HasCurrentTab(m_window, editor)) {
    ui.RaB_MultiChaps_Append->setEnabled(true);
  } else {
    ui.RaB_MultiChaps_NewTab->setChecked(true);
    ui.RaB_MultiChaps_Append->setEnabled(false);
  }
  ShowToolSheetBesideList(m_window, editor);
}

// The page is filled first, since filling checks the target buttons from the stored choice and
// would otherwise override what arrangeSheetFor has just chosen for this editor.
void TMultiChaps::ShowToolSheet(int editor) {
  ShowPage(editor);
  arrangeSheetFor(editor);
}

// True only when a change can come from the user: the controls are not being filled and the
// settings pages are showing in the window. Handlers that store typed values return early
// otherwise.
bool TMultiChaps::Acting() const {
  return !m_filling && m_window && m_page.PgC_ChapSettings->isVisibleTo(m_window);
}

// The numbers used throughout for the time fields: 0 is the interval of the fixed mode, 1 the
// interval of the playing-time mode, 2 the playing time itself.
QLineEdit *TMultiChaps::TimeEdit(int which) const {
  const TLabeledEdit *edit = which == 0   ? m_ui.LaE_MultiChaps_Fix_Time.get()
                             : which == 1 ? m_ui.LaE_MultiChaps_Depend_Time.get()
                                          : m_ui.LaE_MultiChaps_Depend_TimeMovie.get();
  return edit->edit();
}

// Writes a time without its change handler treating it as typed. The previous m_filling is put
// back rather than set to false, because FillControls calls this while it is still filling.
void TMultiChaps::SetTimeText(QLineEdit *edit, int64_t ns) {
  if (!edit)
    return;
  const bool filling = m_filling;
  m_filling = true;
  edit->setText(NsToTime(TimeFormat::Nanos, ns));
  m_filling = filling;
}

void TMultiChaps::SetOptionBoxes() {
  const TMultiChapsSettings &s = MultiChapsSettings();
  const bool filling = m_filling;
  m_filling = true;
  m_ui.ChB_MultiChaps_Append_SubChaps->setChecked(s.ChapsNested);
  m_ui.ChB_MultiChaps_Append_NewEdition->setChecked(s.NewEdition);
  m_ui.ChB_MultiChaps_Append_DelExistChaps->setChecked(s.DelExistChaps);
  m_filling = filling;
}

// ---------------------------------------------------------------------------------------------
// Opening and filling

void TMultiChaps::ShowPage(int editor) {
  // Only the first call fills the controls; later openings just note the editor and leave the
  // entries as they were.
  PageEditor = editor;
  if (!Filled)
    FillControls();
}

// Copies the settings into the controls and then runs the mode handlers by hand. Setting a button
// that already has the wanted state emits no signal, so relying on the signals alone could leave
// fields enabled for the wrong mode.
void TMultiChaps::FillControls() {
  TMultiChapsSettings &s = MultiChapsSettings();
  m_beforeEdit.reset();
  m_filling = true;
  if (Append)
    m_ui.RaB_MultiChaps_Append->setChecked(true);
  else
    m_ui.RaB_MultiChaps_NewTab->setChecked(true);
  // Called directly because the enabled states must be right even when the button above did not
  // change.
  AppendChange();
  m_ui.ChB_MultiChaps_Append_MoveChapTimes->setChecked(s.MoveChapTimes);
  m_ui.ChB_MultiChaps_Append_AllTabs->setChecked(s.AllTabs);
  SetOptionBoxes();
  m_ui.SpE_MultiChaps_Fix_Count->setValue(s.ChapNumber);
  m_ui.SpE_MultiChaps_Depend_Count->setValue(s.ChapNumber);
  SetTimeText(TimeEdit(0), s.ChapDuration);
  SetTimeText(TimeEdit(1), s.ChapDuration);
  SetTimeText(TimeEdit(2), s.MovieDuration);
  m_ui.Lbl_MultiChaps_Depend_CountNum->setText(
      QString::number(MultiChapsCountFromInterval(s.MovieDuration, s.ChapDuration)));
  m_ui.LaE_MultiChaps_Depend_CountTime->edit()->setText(
      MultiChapsIntervalTextFromCount(s.MovieDuration, s.ChapNumber));
  // The radio buttons' handlers run while filling and leave the options as the page shows them.
  const int mode = s.MultiChapsType;
  // The mode was copied before the buttons change, as their handlers work on the same settings.
  // Mode 1 starts from the interval and mode 2 from the count; any other value falls to the fixed
  // mode. The inner button is checked before the outer one, so that DependChange finds the right
  // branch to run.
  if (mode == 1 || mode == 2) {
    if (mode == 1)
      m_ui.RaB_MultiChaps_Depend_Time->setChecked(true);
    else
      m_ui.RaB_MultiChaps_Depend_Count->setChecked(true);
    m_ui.RaB_MultiChaps_Depend->setChecked(true);
    if (!m_ui.RaB_MultiChaps_Fix->isChecked())
      FixChange();
    DependChange();
  } else {
    m_ui.RaB_MultiChaps_Depend_Time->setChecked(true);
    m_ui.RaB_MultiChaps_Fix->setChecked(true);
    DependChange();
    FixChange();
  }
  QComboBox *insertTypes = m_ui.CBE_MultiChaps_Append_InsertTypes;
  // Emptying and refilling the box moves its current index. As m_filling is still set,
  // InsertTypeChange ignores that, and the stored insert type is still there to be selected below.
  insertTypes->clear();
  auto *small = m_window ? ImageListOf(m_window, kImL16) : nullptr;
  const std::pair<Cmp, int> items[] = {{Cmp::InsertChaptersBeginning, 14},
                                       {Cmp::InsertChaptersBeforeSelected, 16},
                                       {Cmp::InsertChaptersAfterSelected, 17},
                                       {Cmp::InsertChaptersEnd, 15}};
  for (const auto &[caption, image] : items) {
    if (small)
      insertTypes->addItem(small->icon(image), GetCmpText(caption));
    else
      insertTypes->addItem(GetCmpText(caption));
  }
  const int type = s.ChapsInsertType;
  // Stored code 2 (before) selects item 1. A code outside 0 to 3 selects item 3, the end, instead
  // of reading past the table.
  insertTypes->setCurrentIndex(type >= 0 && type < 4 ? kItemOfInsertType[type] : 3);
  m_filling = false;
  Filled = true;
}

// ---------------------------------------------------------------------------------------------
// Target and options

void TMultiChaps::AppendChange() {
  // Append is kept as a member because it is not part of the settings: Execute passes it on
  // separately, and FillControls reads it to restore the choice.
  Append = m_ui.RaB_MultiChaps_Append->isChecked();
  Enable(m_ui.CBE_MultiChaps_Append_InsertTypes, Append);
  for (QCheckBox *box :
       {m_ui.ChB_MultiChaps_Append_MoveChapTimes.get(), m_ui.ChB_MultiChaps_Append_NewEdition.get(),
        m_ui.ChB_MultiChaps_Append_SubChaps.get(), m_ui.ChB_MultiChaps_Append_DelExistChaps.get(),
        m_ui.ChB_MultiChaps_Append_AllTabs.get()})
    box->setEnabled(Append);
}

void TMultiChaps::InsertTypeChange(int itemIndex) {
  if (itemIndex < 0 || itemIndex > 3 || m_filling)
    return;
  // The item's position is not the stored code: item 1 (before the selected chapter) is stored as
  // 2.
  MultiChapsSettings().ChapsInsertType = kInsertTypeOfItem[itemIndex];
}

// ---------------------------------------------------------------------------------------------
// Modes

void TMultiChaps::FixChange() {
  // Runs when the button is switched on and when it is switched off. Switching off only disables
  // the fields; the settings are left to the handler of the mode that was switched on.
  const bool on = m_ui.RaB_MultiChaps_Fix->isChecked();
  Enable(m_ui.SpE_MultiChaps_Fix_Count, on);
  Enable(m_ui.LaE_MultiChaps_Fix_Time->edit(), on);
  m_ui.LaE_MultiChaps_Fix_Time->editLabel()->setEnabled(on);
  m_ui.Lbl_MultiChaps_Fix_Count->setEnabled(on);
  if (!on)
    return;
  TMultiChapsSettings &s = MultiChapsSettings();
  const int count = m_ui.SpE_MultiChaps_Fix_Count->value();
  const QString text = TimeEdit(0) ? TimeEdit(0)->text() : QString();
  // The field's text counts only in its full nanosecond form and when it can be read. Otherwise
  // the interval already in the settings is used, so a half-typed time does not get in through a
  // mode change.
  const int64_t interval = (DetectTimeFormat(text) == TimeFormat::Nanos ? ParseTypedTime(text) : std::nullopt)
                               .value_or(s.ChapDuration);
  MultiChapsFixMode(s, count, interval);
  // Focus moves only on a real choice by the user; while filling, it would be pulled into the
  // sheet.
  if (m_ui.SpE_MultiChaps_Fix_Count->isEnabled() && !m_filling)
    m_ui.SpE_MultiChaps_Fix_Count->setFocus();
}

void TMultiChaps::DependChange() {
  const bool on = m_ui.RaB_MultiChaps_Depend->isChecked();
  m_ui.Pan_MultiChaps_Depend_Time->setEnabled(on);
  m_ui.Pan_MultiChaps_Depend_Count->setEnabled(on);
  Enable(TimeEdit(2), on);
  m_ui.LaE_MultiChaps_Depend_TimeMovie->editLabel()->setEnabled(on);
  m_ui.SpB_MultiChaps_Depend_TimeMovie->setEnabled(on);
  m_ui.RaB_MultiChaps_Depend_Time->setEnabled(on);
  m_ui.RaB_MultiChaps_Depend_Count->setEnabled(on);
  // The inner fields are disabled one by one, not just through their panels, because Enable also
  // paints them grey. The settings stay untouched here.
  if (!on) {
    Enable(TimeEdit(1), false);
    Enable(m_ui.SpE_MultiChaps_Depend_Count, false);
    Enable(m_ui.LaE_MultiChaps_Depend_CountTime->edit(), false);
    m_ui.Lbl_MultiChaps_Depend_CountNum->setEnabled(false);
    m_ui.Lbl_MultiChaps_Depend_Count->setEnabled(false);
    return;
  }
  if (m_ui.RaB_MultiChaps_Depend_Time->isChecked())
    DependTimeChange();
  else
    DependCountChange();
}

void TMultiChaps::DependTimeChange() {
  // Both buttons have to be checked: the inner choice is remembered while the fixed mode is on,
  // but must not take effect then.
  const bool on = m_ui.RaB_MultiChaps_Depend_Time->isChecked() && m_ui.RaB_MultiChaps_Depend->isChecked();
  Enable(TimeEdit(1), on);
  m_ui.Lbl_MultiChaps_Depend_CountNum->setEnabled(on);
  m_ui.Lbl_MultiChaps_Depend_Count->setEnabled(on);
  if (!on)
    return;
  TMultiChapsSettings &s = MultiChapsSettings();
  const QString text = TimeEdit(1) ? TimeEdit(1)->text() : QString();
  const int64_t interval = (DetectTimeFormat(text) == TimeFormat::Nanos ? ParseTypedTime(text) : std::nullopt)
                               .value_or(s.ChapDuration);
  MultiChapsDependTime(s, interval);
  // The count is worked out from the settings, so it has to follow the call that stores the
  // interval.
  m_ui.Lbl_MultiChaps_Depend_CountNum->setText(
      QString::number(MultiChapsCountFromInterval(s.MovieDuration, s.ChapDuration)));
  if (!m_filling && TimeEdit(1))
    TimeEdit(1)->setFocus();
}

void TMultiChaps::DependCountChange() {
  const bool on = m_ui.RaB_MultiChaps_Depend_Count->isChecked() && m_ui.RaB_MultiChaps_Depend->isChecked();
  Enable(m_ui.SpE_MultiChaps_Depend_Count, on);
  m_ui.LaE_MultiChaps_Depend_CountTime->setEnabled(on);
  if (!on)
    return;
  TMultiChapsSettings &s = MultiChapsSettings();
  // Stores the count first; the interval shown on the next line is then read back from the
  // settings rather than from a field.
  MultiChapsDependCount(s, m_ui.SpE_MultiChaps_Depend_Count->value());
  m_ui.LaE_MultiChaps_Depend_CountTime->edit()->setText(NsToTime(TimeFormat::Nanos, s.ChapDuration));
  if (!m_filling)
    m_ui.SpE_MultiChaps_Depend_Count->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Typed values (only while the page is shown)

void TMultiChaps::NumberFixChange(int value) {
  if (!Acting())
    return;
  SetMultiChapsNumber(value);
}

void TMultiChaps::NumberDependChange(int value) {
  if (!Acting())
    return;
  TMultiChapsSettings &s = MultiChapsSettings();
  MultiChapsDependCount(s, value);
  // The interval field shown here is a result. It follows each change of the count, so that both
  // always describe the same run.
  m_ui.LaE_MultiChaps_Depend_CountTime->edit()->setText(NsToTime(TimeFormat::Nanos, s.ChapDuration));
}

std::optional<int64_t> TMultiChaps::TakeTypedTime(int which) {
  TMultiChapsSettings &s = MultiChapsSettings();
  // The first change of an edit saves the three values, and later keystrokes keep that copy. If
  // the interval was 5 minutes and typing has already stored 1 minute, a refused text returns to
  // the 5 minutes. DurationExit ends the edit by dropping the copy.
  if (!m_beforeEdit)
    m_beforeEdit = TTimesBeforeEdit{s.ChapDuration, s.MovieDuration, s.ChapNumber};
  const TTypedTime time = ReadFieldTime(which);
  if (time.ns) {
    PaintFeatureField(TimeEdit(which), clWhite);
    // Only messages that begin like a time refusal are cleared, so that other news in the status
    // bar survives a valid keystroke.
    ClearStatusStartingWith(m_window, TypedTimeRefusalStart());
    for (const QString &start : RetimeRefusalStarts()) ClearStatusStartingWith(m_window, start);
    return time.ns;
  }
  // Refused like any unreadable time: nothing typed on the way to it stays in the options.
  s.ChapDuration = m_beforeEdit->chapDuration;
  s.MovieDuration = m_beforeEdit->movieDuration;
  s.ChapNumber = m_beforeEdit->chapNumber;
  // The settings have just gone back, so the count and interval derived from them are shown again.
  // The typed text stays in its field, coloured as an error, for the user to correct.
  ShowDependentValues();
  PaintFeatureField(TimeEdit(which), m_state.Options.ColorTimeError);
  ShowStatus(m_window, m_state.Options.ColorError, time.reason, false);
  return std::nullopt;
}

void TMultiChaps::ShowDependentValues() {
  const TMultiChapsSettings &s = MultiChapsSettings();
  m_ui.Lbl_MultiChaps_Depend_CountNum->setText(
      QString::number(MultiChapsCountFromInterval(s.MovieDuration, s.ChapDuration)));
  const bool filling = m_filling;
  m_filling = true;
  m_ui.LaE_MultiChaps_Depend_CountTime->edit()->setText(
      MultiChapsIntervalTextFromCount(s.MovieDuration, s.ChapNumber));
  m_filling = filling;
}

TTypedTime TMultiChaps::ReadFieldTime(int which) const {
  const QString text = TimeEdit(which) ? TimeEdit(which)->text() : QString();
  TTypedTime time = ReadTypedTime(text);
  // An interval of 0 would put chapters on the same time, so the two interval fields refuse it
  // although it reads as a time. The playing time, field 2, may be 0. Comparing the optional with
  // 0 is false when no time was read, which keeps the reader's own reason.
  if (which < 2 && time.ns == 0)
    return {std::nullopt, RetimeRefusal(TRetimeVerdict::MergesTimes, text)};
  return time;
}

QLineEdit *TMultiChaps::RefusedTimeEdit() const {
  // Disabled fields are skipped: their values belong to a mode that is not chosen and must not
  // block a run.
  for (int which = 0; which < 3; ++which)
    if (QLineEdit *edit = TimeEdit(which); edit && edit->isEnabled() && !ReadFieldTime(which).ns)
      return edit;
  return nullptr;
}

void TMultiChaps::DurationFixChange() {
  if (!Acting() || !TimeEdit(0))
    return;
  // When the text is refused nothing more is stored, as TakeTypedTime has already restored the
  // earlier values.
  if (const std::optional<int64_t> ns = TakeTypedTime(0))
    MultiChapsTypedInterval(MultiChapsSettings(), *ns);
}

void TMultiChaps::DurationDependChange() {
  if (!Acting() || !TimeEdit(1))
    return;
  const std::optional<int64_t> ns = TakeTypedTime(1);
  if (!ns)
    return;
  TMultiChapsSettings &s = MultiChapsSettings();
  MultiChapsTypedInterval(s, *ns);
  m_ui.Lbl_MultiChaps_Depend_CountNum->setText(
      QString::number(MultiChapsCountFromInterval(s.MovieDuration, s.ChapDuration)));
}

void TMultiChaps::MovieDurationChange() {
  if (!Acting() || !TimeEdit(2))
    return;
  const std::optional<int64_t> ns = TakeTypedTime(2);
  if (!ns)
    return;
  TMultiChapsSettings &s = MultiChapsSettings();
  MultiChapsTypedMovieDuration(s, *ns);
  // With the interval as the basis, the count follows from the stored interval, and the other
  // mode's interval is previewed from its own count box.
  if (m_ui.RaB_MultiChaps_Depend_Time->isChecked()) {
    m_ui.Lbl_MultiChaps_Depend_CountNum->setText(
        QString::number(MultiChapsCountFromInterval(s.MovieDuration, s.ChapDuration)));
    m_ui.LaE_MultiChaps_Depend_CountTime->edit()->setText(
        MultiChapsIntervalTextFromCount(s.MovieDuration, m_ui.SpE_MultiChaps_Depend_Count->value()));
  } else {
    // With the count as the basis, the stored interval belongs to the count. The label of the
    // interval mode is therefore worked out from the text in field 1, and stays as it is when that
    // text is not a full time.
    m_ui.LaE_MultiChaps_Depend_CountTime->edit()->setText(NsToTime(TimeFormat::Nanos, s.ChapDuration));
    const QString typed = TimeEdit(1) ? TimeEdit(1)->text() : QString();
    const std::optional<int64_t> interval =
        DetectTimeFormat(typed) == TimeFormat::Nanos ? ParseTypedTime(typed) : std::nullopt;
    if (interval)
      m_ui.Lbl_MultiChaps_Depend_CountNum->setText(
          QString::number(MultiChapsCountFromInterval(s.MovieDuration, *interval)));
  }
}

void TMultiChaps::DurationExit(int which) {
  QLineEdit *edit = TimeEdit(which);
  // The message box below takes the focus and can cause another focus loss; m_leaving stops that
  // from checking the same field again.
  if (!edit || !Acting() || m_leaving)
    return;
  // The edit ends here: the options already hold the values from before it when its text is
  // refused.
  m_beforeEdit.reset();
  const TMultiChapsSettings &s = MultiChapsSettings();
  const int64_t stored = which == 2 ? s.MovieDuration : s.ChapDuration;
  // Three outcomes need a rewrite of the field: a readable time the field does not take, an
  // unreadable text, and a valid time in a shorter shape. Only the unreadable text opens a box and
  // brings the focus back. A text already in full form is left alone.
  if (ParseTypedTime(edit->text()) && !ReadFieldTime(which).ns) {
    // A time that no run takes (an interval of 0): the field shows the value in use again, and
    // the status bar still says why.
    SetTimeText(edit, stored);
  } else if (!ParseTypedTime(edit->text())) {
    m_leaving = true;
    ShowTimeFormatError(m_window);
    m_leaving = false;
    SetTimeText(edit, stored);
    if (edit->isVisible())
      edit->setFocus();
  } else if (DetectTimeFormat(edit->text()) != TimeFormat::Nanos) {
    // The time itself is already stored; this only rewrites it in the nanosecond form, which the
    // mode handlers require before they use a field's text.
    SetTimeText(edit, stored);
  }
  PaintFeatureField(edit, clWhite);
}

bool TMultiChaps::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusOut) {
    // Leaving for another control checks the time; the window or a menu taking the focus does not.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Without this exception, switching to another window or opening the context menu in the
    // middle of typing would end the edit and report an unfinished time.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      for (int which = 0; which < 3; ++which)
        if (watched == TimeEdit(which))
          DurationExit(which);
  } else if (event->type() == QEvent::MouseButtonRelease) {
    QRadioButton *radio = watched == m_ui.Pan_MultiChaps_Fix           ? m_ui.RaB_MultiChaps_Fix.get()
                          : watched == m_ui.Pan_MultiChaps_Depend      ? m_ui.RaB_MultiChaps_Depend.get()
                          : watched == m_ui.Pan_MultiChaps_Depend_Time ? m_ui.RaB_MultiChaps_Depend_Time.get()
                          : watched == m_ui.Pan_MultiChaps_Depend_Count
                              ? m_ui.RaB_MultiChaps_Depend_Count.get()
                              : nullptr;
    // A click on a panel whose button is disabled does nothing, so the inner modes cannot be
    // chosen while the fixed mode is on.
    if (radio && radio->isEnabled())
      radio->setChecked(true);
  }
  // The event is passed on in every case, so the fields and panels still handle focus and clicks
  // themselves.
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The playing time from a file

void TMultiChaps::SelectMovieFile() {
  ShowStatus(m_window, clBtnFace, QString(), false);
  PrepareOpenDialog(m_window, TOpenPurpose::PlayingTimeSource, QString());
  // An empty list means that no file was chosen; the playing time then stays as it is.
  const QStringList chosen = ExecuteOpenDialog(m_window);
  if (!chosen.isEmpty())
    SetMovieDurationFromFile(chosen.first());
}

void TMultiChaps::SetMovieDurationFromFile(const QString &fileName) {
  TMediaDuration result;
  if (!ProbeMovieDuration(fileName, m_state.Options, result))
    return;
  // Status 0 is a full success. Status 1 is still used when it brings a duration above 0, but
  // shown as a warning with its error text; with a duration of 0 it is reported as an error and
  // the field is left alone.
  const bool taken = result.Status == 0 || (result.Status == 1 && result.Duration > 0);
  if (taken) {
    // The edit's own handler stores the time, as if it had been typed.
    if (TimeEdit(2))
      TimeEdit(2)->setText(NsToTime(TimeFormat::Nanos, result.Duration));
    // The time from the file stands: no edit is going on.
    m_beforeEdit.reset();
    if (result.Status == 0)
      ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined), true);
    else
      ShowStatus(
          this, m_state.Options.ColorWarning,
          GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined) + QStringLiteral(" -> ") + result.ErrorText,
          true);
  } else if (result.Status == 1) {
    ShowErrorText(m_window, result.ErrorText);
  } else if (result.Status == 101) {
    // Status 101 leads to the settings for outside programs instead of an error message.
    OpenSettingsSheet(m_window, TSettingsTarget::OutsidePrograms);
  } else if (!result.ErrorText.isEmpty()) {
    // A failed read that would otherwise pass without a word.
    ShowErrorText(m_window, result.ErrorText);
  }
}

// ---------------------------------------------------------------------------------------------
// Inserting and closing

void TMultiChaps::Execute(bool exit) {
  // A refused time runs nothing, not even the value it replaced: the field says why.
  if (QLineEdit *refused = RefusedTimeEdit()) {
    // The field's number is needed to read its reason again, since an interval and the playing
    // time are judged by different rules.
    const int which = refused == TimeEdit(0) ? 0 : refused == TimeEdit(1) ? 1 : 2;
    ShowStatus(m_window, m_state.Options.ColorError, ReadFieldTime(which).reason, true);
    if (refused->isVisible())
      refused->setFocus();
    return;
  }
  const int editor = ActiveEditorOf(m_window);
  // The call's values come from the settings, not from the fields. That is why refused fields are
  // sorted out beforehand: the settings would still hold the earlier, valid time.
  const TMultiChapsCall c = MultiChapsPrepareCall(MultiChapsSettings(), Append);
  // A run the editor refused (a time beyond the largest time) has said why: it is not reported
  // as inserted.
  bool done = true;
  if (editor == aeMatroska || editor == aeOGG || editor == aeAVCHD) {
    // The list editors have no editions or sub-chapters: those flags are not theirs.
    const bool tree = editor == aeMatroska;
    // An editor registered for chapter times is preferred; the directly held Matroska object
    // serves only when none is found.
    if (TChapterTimeEditor *times = EditorsOf(m_window.data()).Find<TChapterTimeEditor>(editor)) {
      done = times->GenerateChapterRun(c.count, c.append, c.interval, c.movieDuration, tree && c.nested,
                                       tree && c.newEdition, c.moveTimes, c.allTabs, c.deleteExisting,
                                       c.insertType);
    } else if (tree && m_matroska) {
      // The Matroska editor generates through its own object.
      done =
          m_matroska->GenerateChapters(c.count, c.append, c.interval, c.movieDuration, c.nested, c.newEdition,
                                       c.moveTimes, c.allTabs, c.deleteExisting, c.insertType);
    }
  }
  // Here exit only decides the focus: if the sheet stays open, it returns to the button of the
  // chosen mode. Closing the sheet is not done in this method.
  if (!exit) {
    QRadioButton *focus = m_ui.RaB_MultiChaps_Fix->isChecked() ? m_ui.RaB_MultiChaps_Fix.get()
                          : m_ui.RaB_MultiChaps_Depend_Time->isChecked()
                              ? m_ui.RaB_MultiChaps_Depend_Time.get()
                              : m_ui.RaB_MultiChaps_Depend_Count.get();
    if (focus && focus->isVisible())
      focus->setFocus();
  }
  if (done) {
    // Removes the error colour that an earlier refused run may have left on the count box.
    PaintFeatureField(m_ui.SpE_MultiChaps_Depend_Count, clWhite);
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::AllChaptersSuccessfullyInserted), true);
    return;
  }
  // The editors refuse a run only when one of its times, or of the chapters it moves, would lie
  // past the largest time: the field that sets its spacing is marked and named.
  QWidget *spacing = m_ui.SpE_MultiChaps_Depend_Count.get();
  QString value = m_ui.SpE_MultiChaps_Depend_Count->text();
  // In count mode no time field sets the spacing, so the count box stays the one marked, and its
  // number is named in the message. In the other two modes the interval field takes its place.
  if (QLineEdit *interval = m_ui.RaB_MultiChaps_Fix->isChecked()           ? TimeEdit(0)
                            : m_ui.RaB_MultiChaps_Depend_Time->isChecked() ? TimeEdit(1)
                                                                           : nullptr) {
    spacing = interval;
    value = interval->text();
  }
  PaintFeatureField(spacing, m_state.Options.ColorTimeError);
  ShowStatus(m_window, m_state.Options.ColorError, RetimeRefusal(TRetimeVerdict::BeyondLargest, value), true);
}

void TMultiChaps::ClosePage() {
  // The active editor is read before the sheet's state is reset, and is the one to return to. A
  // PageEditor of 0 means that the sheet is not open for an editor.
  const int editor = ActiveEditorOf(m_window);
  m_state.Run.OpenFeatureSheet = 0;
  PageEditor = 0;
  ReturnToEditorSheet(m_page, m_page.TaS_ChapSet_MultiChaps, editor, m_matroska, true);
}

// ---- Captions

void TMultiChaps::RecaptionStates() {
  // The insert types keep their items while the sheet is closed (and while the box is
  // disabled), so they follow every switch.
  SetFilledItems(m_ui.CBE_MultiChaps_Append_InsertTypes,
                 {Cmp::InsertChaptersBeginning, Cmp::InsertChaptersBeforeSelected,
                  Cmp::InsertChaptersAfterSelected, Cmp::InsertChaptersEnd});
  // The sheet works for the editor it was opened for (the language is switched on the settings
  // page, while no chapter editor is active).
  if (m_state.Run.OpenFeatureSheet == 1)
    CaptionFeatureSheet(m_page.TaS_ChapSet_MultiChaps, Cmp::MultiChapters,
                        PageEditor != 0 ? PageEditor : ActiveEditorOf(m_window));
}

}  // namespace quillon
