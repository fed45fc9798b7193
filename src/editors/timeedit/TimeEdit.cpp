#include "editors/timeedit/TimeEdit.h"

#include "editors/FeatureSheetClosing.h"
#include "editors/FeatureSheetParts.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/timeedit/TimeEditEditors.h"
#include "headless/texts/TextCatalogue.h"
#include "model/time/TimeTexts.h"
#include "services/editors/timeedit/StretchTable.h"
#include "services/editors/timeedit/TimeEditInputs.h"
#include "services/editors/typing/RetimeVerdict.h"
#include "services/editors/typing/TypedTimes.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FlagScope.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace quillon {

namespace {

constexpr int kRangeWidth = 432;
constexpr int kRangeWidthWithCount = 360;

// Range codes of the range list's items, by editor.
int RangeOfItem(int editor, int item) {
  static const int matroska[] = {1, 2, 4, 5};
  static const int lists[] = {1, 3, 5};
  if (editor == aeMatroska)
    return item >= 0 && item < 4 ? matroska[item] : 0;
  return item >= 0 && item < 3 ? lists[item] : 0;
}

bool IsTimeEditor(int editor) {
  return editor == aeMatroska || editor == aeOGG || editor == aeAVCHD;
}

// A time field's help: what its value means, and the forms a time takes there (a plain number is
// seconds, as in every other time field).
template <auto Text>
QString TimeFieldHelp(const TTimeEdit &) {
  return CurrentText(Text) + u' ' + GetHlpText(Hlp::ShiftTimeAcceptedForms);
}

// The status-bar help of the sheet's controls; the offset's edit and its label tell different
// things.
constexpr THelpRow<TTimeEditSheet, TTimeEdit> kTimeEditHelp[] = {
    {ControlOf<&TTimeEditSheet::Pan_TimeEdit_MoveCut>, Hlp::FramesInputFLastCharacter},
    {ControlOf<&TTimeEditSheet::LaE_TimeEdit_Move>, TimeFieldHelp<Hlp::BeforeTimeCodeMeansNegative>},
    {ControlOf<&TTimeEditSheet::LaE_TimeEdit_CutStart>, TimeFieldHelp<Dlg::StartTimeNotGreaterEnd>},
    {ControlOf<&TTimeEditSheet::LaE_TimeEdit_CutEnd>, TimeFieldHelp<Dlg::EndTimeNotSmallerStart>},
    {[](const TTimeEditSheet &ui) -> QWidget * { return ui.LaE_TimeEdit_FPS_OffSet->edit(); },
     Hlp::OffsetTimeNeverLessSmallest},
    {[](const TTimeEditSheet &ui) -> QWidget * { return ui.LaE_TimeEdit_FPS_OffSet->editLabel(); },
     Hlp::OffsetTimeSubtractedChapter},
};

}  // namespace

TTimeEdit::TTimeEdit(TFrm_uvo *window, const TWindowState &state)
    : m_window(window),
      m_state(state),
      m_page(window->PageControls<TChapterEditorsPage>()),
      m_ui(window->PageControls<TTimeEditSheet>()),
      m_servedTool(window->SharedHosts(), this) {
  AddRecaptioned(this);
  wireControls();
}

TTimeEdit::~TTimeEdit() {
  RemoveRecaptioned(this);
}

void TTimeEdit::SetMatroskaEditor(TMatroska *editor) {
  m_matroska = editor;
}

void TTimeEdit::wireControls() {
  connect(m_ui.CBE_TimeEdit_ActionRange, &QComboBox::currentIndexChanged, this,
          [this] { ActionRangeChange(); });
  connect(m_ui.SpE_TimeEdit_RangeCountFix, &QSpinBox::valueChanged, this, [this] { RangeCountFixChange(); });
  for (bool source : {true, false}) {
    QComboBox *box = rateBox(source);
    // The rates in use start as the default rate, the first of the lists, which are filled as
    // the settings are read.
    m_appliedRateText[source ? 0 : 1] = QLatin1String(StandardFrameRates.front().text);
    // A rate picked from the list applies at once, one typed when Enter confirms it; typing
    // alone only colours the box.
    connect(box, &QComboBox::currentIndexChanged, this, [this, source] {
      if (!m_leavingRate && !m_restoringRates && ratesPending())
        FPSChange(source);
    });
    connect(box, &QComboBox::editTextChanged, this, [this, source] { RateTextChange(source); });
    connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, source] { FPSChange(source); });
    // The box has the focus for its edit and hands it the leave.
    box->installEventFilter(this);
  }
  connect(m_ui.FSE_TimeEdit_FPS_Stretch, &QDoubleSpinBox::valueChanged, this, [this] { StretchChange(); });
  connect(m_ui.TrB_TimeEdit_FPS_Stretch, &QSlider::valueChanged, this,
          [this](int position) { StretchSliderChange(position); });
  m_appliedStretch = {m_ui.FSE_TimeEdit_FPS_Stretch->value(), m_ui.TrB_TimeEdit_FPS_Stretch->value(), {}};
  connect(m_ui.LaE_TimeEdit_FPS_OffSet->edit(), &QLineEdit::textChanged, this, [this] { OffsetChange(); });
  m_ui.LaE_TimeEdit_FPS_OffSet->edit()->installEventFilter(this);
  connect(m_ui.RaB_TimeEdit_Move, &QRadioButton::toggled, this, [this] { MoveCutModeChange(); });
  // The page starts in move mode: the cut fields are off.
  SetControlEnabled(m_ui.LaE_TimeEdit_CutStart, false, false);
  SetControlEnabled(m_ui.LaE_TimeEdit_CutEnd, false, false);
  for (int which = 0; which < 3; ++which) {
    connect(moveCutEdit(which)->edit(), &QLineEdit::textChanged, this,
            [this, which] { MoveCutTimeChange(which, false); });
    moveCutEdit(which)->edit()->installEventFilter(this);
  }
  DeclareStatusHelp(m_ui, *this, kTimeEditHelp);
  ConnectFeatureSheetButtons(
      this, m_ui.BiB_TimeEdit_MoveCut_OK, m_ui.BiB_TimeEdit_MoveCut_OKExit, m_ui.BiB_TimeEdit_Exit,
      [this](bool) { ApplyMoveCut(); }, [this] { ClosePage(); });
  ShowFeatureSheetPictures(m_window, m_page, m_page.TaS_ChapSet_TimeEdit, 49,
                           {{m_ui.BiB_TimeEdit_MoveCut_OKExit, 6},
                            {m_ui.BiB_TimeEdit_MoveCut_OK, 12},
                            {m_ui.BiB_TimeEdit_Exit, 8}});
}

void TTimeEdit::arrangeSheetFor(int editor) {
  if (!m_window)
    return;
  const TTimeEditSheet &ui = m_window->PageControls<TTimeEditSheet>();
  FillActionRange(ui.CBE_TimeEdit_ActionRange);
  ui.SpE_TimeEdit_RangeCountFix->setEnabled(false);
  ShowToolSheetBesideList(m_window, editor);
}

void TTimeEdit::ShowToolSheet(int editor) {
  ShowPage(editor);
  arrangeSheetFor(editor);
}

bool TTimeEdit::pageControlVisible() const {
  return m_window && m_page.PgC_ChapSettings->isVisibleTo(m_window);
}

QComboBox *TTimeEdit::rateBox(bool source) const {
  return source ? m_ui.CoB_TimeEdit_FPS_Source : m_ui.CoB_TimeEdit_FPS_Target;
}

QLineEdit *TTimeEdit::timeEdit(int which) const {
  TLabeledEdit *edit = moveCutEdit(which);
  return edit ? edit->edit() : nullptr;
}

TLabeledEdit *TTimeEdit::moveCutEdit(int which) const {
  switch (which) {
    case 0:
      return m_ui.LaE_TimeEdit_Move;
    case 1:
      return m_ui.LaE_TimeEdit_CutStart;
    case 2:
      return m_ui.LaE_TimeEdit_CutEnd;
    default:
      return nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Opening, range

void TTimeEdit::ShowPage(int editor) {
  EditorKind = editor;
  ActionRange = 1;
  m_ui.CBE_TimeEdit_ActionRange->setMaximumWidth(kRangeWidth);
  m_ui.SpE_TimeEdit_RangeCountFix->hide();
}

void TTimeEdit::ActionRangeChange() {
  if (!pageControlVisible() || m_ui.CBE_TimeEdit_ActionRange->currentIndex() < 0)
    return;
  const int range = RangeOfItem(ActiveEditorOf(m_window), m_ui.CBE_TimeEdit_ActionRange->currentIndex());
  if (range == 0)
    return;
  ActionRange = range;
  const bool counted = range == 5;
  m_ui.SpE_TimeEdit_RangeCountFix->setVisible(counted);
  m_ui.SpE_TimeEdit_RangeCountFix->setEnabled(counted);
  m_ui.CBE_TimeEdit_ActionRange->setMaximumWidth(counted ? kRangeWidthWithCount : kRangeWidth);
}

void TTimeEdit::RangeCountFixChange() {
  if (pageControlVisible())
    FixedCount = m_ui.SpE_TimeEdit_RangeCountFix->value();
}

// ---------------------------------------------------------------------------------------------
// Stretch

bool TTimeEdit::readRate(bool source, FrameRate &rate) const {
  const QComboBox *combo = rateBox(source);
  const QString text = combo->currentText();
  const int item = combo->currentIndex();
  if (item >= 0 && item < int(StandardFrameRates.size()) && text == combo->itemText(item)) {
    rate = StandardFrameRates[std::size_t(item)].value;
    return true;
  }
  // No rate, or a rate of 0 (or a zero denominator), which would make the factor infinite or
  // undefined and put nonsense into every chapter time.
  return ReadFrameRateText(text, rate) == TRateReading::Read;
}

QString TTimeEdit::rateRefusal(bool source, FrameRate &rate) const {
  const QString text = rateBox(source)->currentText();
  if (!readRate(source, rate))
    return GetDlgText(Dlg::InvalidFpsFormat) + QStringLiteral(" (") + text + QStringLiteral(") ") +
           GetDlgText(Dlg::LastValidValueKept);
  // Judged against the rate the other box holds in use: rates so far apart that no stretch takes
  // their ratio would put every time past the largest one or shrink them all to nothing.
  const FrameRate sourceRate = source ? rate : SourceRate;
  const FrameRate targetRate = source ? TargetRate : rate;
  if (StretchFactorOf(sourceRate, targetRate))
    return {};
  return RetimeRefusal(sourceRate > targetRate ? TRetimeVerdict::BeyondLargest : TRetimeVerdict::MergesTimes,
                       text);
}

bool TTimeEdit::ratePending(bool source) const {
  return rateBox(source)->currentText() != m_appliedRateText[source ? 0 : 1];
}

bool TTimeEdit::ratesPending() const {
  return ratePending(true) || ratePending(false);
}

void TTimeEdit::RateTextChange(bool source) {
  if (m_restoringRates)
    return;
  m_refusedShown[source ? 0 : 1] = false;
  QComboBox *combo = rateBox(source);
  const QString text = combo->currentText();
  FrameRate rate = 0;
  PaintFeatureField(
      combo, ReadFrameRateText(text, rate) == TRateReading::Read ? clWhite : m_state.Options.ColorTimeError);
}

void TTimeEdit::FPSChange(bool source) {
  // The box shows the rate in use since its text was refused: nothing new to apply.
  if (m_refusedShown[source ? 0 : 1])
    return;
  FrameRate rate = 0;
  if (const QString refusal = rateRefusal(source, rate); !refusal.isEmpty()) {
    refuseRate(source, refusal);
    return;
  }
  // A rate typed into the other box and not applied yet is taken along; one it refused never
  // stays there (see leaveRate).
  FrameRate other = source ? TargetRate : SourceRate;
  if (ratePending(!source) && !readRate(!source, other))
    other = source ? TargetRate : SourceRate;
  const FrameRate sourceRate = source ? rate : other;
  const FrameRate targetRate = source ? other : rate;
  QComboBox *combo = rateBox(source);
  const std::optional<long double> factor = StretchFactorOf(sourceRate, targetRate);
  if (!factor) {
    refuseRate(source, RetimeRefusal(sourceRate > targetRate ? TRetimeVerdict::BeyondLargest
                                                             : TRetimeVerdict::MergesTimes,
                                     combo->currentText()));
    return;
  }
  const long double appliedFactor = Factor;
  Factor = *factor;
  if (const TRetimeVerdict verdict = ApplyStretch(); verdict != TRetimeVerdict::Taken) {
    // The chapters keep the times of the rates applied last, and so does the page. A refused
    // offset or a missing start chapter has said why already.
    Factor = appliedFactor;
    if (verdict != TRetimeVerdict::NotRun)
      refuseRate(source, RetimeRefusal(verdict, combo->currentText()));
    return;
  }
  PaintFeatureField(rateBox(true), clWhite);
  PaintFeatureField(rateBox(false), clWhite);
  SourceRate = sourceRate;
  TargetRate = targetRate;
  m_appliedRateText[0] = rateBox(true)->currentText();
  m_appliedRateText[1] = rateBox(false)->currentText();
}

void TTimeEdit::refuseRate(bool source, const QString &reason) {
  // The box shows the rate in use again, marked, and the status bar names the text refused.
  ShowStatus(m_window, m_state.Options.ColorError, reason, false);
  restoreAppliedRate(source);
  PaintFeatureField(rateBox(source), m_state.Options.ColorTimeError);
  m_refusedShown[source ? 0 : 1] = true;
}

void TTimeEdit::leaveRate(bool source) {
  m_refusedShown[source ? 0 : 1] = false;
  if (ratePending(source)) {
    FrameRate rate = 0;
    if (const QString refusal = rateRefusal(source, rate); !refusal.isEmpty()) {
      ShowStatus(m_window, m_state.Options.ColorError, refusal, false);
      restoreAppliedRate(source);
    }
  }
  // What a left box shows is a rate: in use, or typed to be taken along.
  if (!ratePending(source))
    PaintFeatureField(rateBox(source), clWhite);
}

void TTimeEdit::refuseStretch(QWidget *field, const QString &value, TRetimeVerdict verdict) {
  // A refused offset or a missing start chapter has said why already.
  if (verdict == TRetimeVerdict::NotRun)
    return;
  PaintFeatureField(field, m_state.Options.ColorTimeError);
  ShowStatus(m_window, m_state.Options.ColorError, RetimeRefusal(verdict, value), false);
}

void TTimeEdit::restoreAppliedRate(bool source) {
  TFlagScope restoring(m_restoringRates);
  QComboBox *combo = rateBox(source);
  const QString &applied = m_appliedRateText[source ? 0 : 1];
  if (combo->currentText() != applied)
    ShowFrameRateText(combo, applied);
}

void TTimeEdit::restoreAppliedRates() {
  for (bool source : {true, false}) {
    m_refusedShown[source ? 0 : 1] = false;
    restoreAppliedRate(source);
    PaintFeatureField(rateBox(source), clWhite);
  }
}

void TTimeEdit::StretchSliderChange(int position) {
  const long double factor = StretchFactorAt(position);
  // The spin edit shows nine decimals; the stretch takes the slider's factor in full.
  m_sliderFactor = factor;
  {
    // The spin edit's change handler runs inside setValue and must take the full factor.
    TFlagScope setting(m_settingFromSlider);
    m_ui.FSE_TimeEdit_FPS_Stretch->setValue(double(factor));
  }
  m_sliderShown = m_ui.FSE_TimeEdit_FPS_Stretch->value();
}

void TTimeEdit::StretchChange() {
  const long double appliedFactor = Factor;
  const double shown = m_ui.FSE_TimeEdit_FPS_Stretch->value();
  if (m_sliderFactor && (m_settingFromSlider || shown == m_sliderShown)) {
    Factor = *m_sliderFactor;
  } else {
    m_sliderFactor.reset();
    Factor = shown;
  }
  const TRetimeVerdict verdict = ApplyStretch();
  if (verdict == TRetimeVerdict::Taken) {
    m_appliedStretch = {shown, m_ui.TrB_TimeEdit_FPS_Stretch->value(), m_sliderFactor};
    PaintFeatureField(m_ui.FSE_TimeEdit_FPS_Stretch, clWhite);
    return;
  }
  // The chapters keep the factor they hold, and the box and the slider show it again; the box is
  // marked and the status bar names the factor refused.
  Factor = appliedFactor;
  refuseStretch(m_ui.FSE_TimeEdit_FPS_Stretch, m_ui.FSE_TimeEdit_FPS_Stretch->text(), verdict);
  showAppliedStretch();
}

void TTimeEdit::showAppliedStretch() {
  const QSignalBlocker quietBox(m_ui.FSE_TimeEdit_FPS_Stretch);
  const QSignalBlocker quietSlider(m_ui.TrB_TimeEdit_FPS_Stretch);
  m_ui.FSE_TimeEdit_FPS_Stretch->setValue(m_appliedStretch.shown);
  m_ui.TrB_TimeEdit_FPS_Stretch->setValue(m_appliedStretch.position);
  m_sliderFactor = m_appliedStretch.sliderFactor;
  m_sliderShown = m_appliedStretch.shown;
}

TRetimeVerdict TTimeEdit::ApplyStretch() {
  const int editor = ActiveEditorOf(m_window);
  // Only while the page is open for a chapter editor: filling the lists at start-up or any
  // other change of its controls while it is closed touches no chapter.
  if (EditorKind == 0 || !IsTimeEditor(editor))
    return TRetimeVerdict::Taken;
  // A refused offset runs nothing, not even the offset it replaced: its field says why.
  const QString offset = m_ui.LaE_TimeEdit_FPS_OffSet->edit()->text();
  if (const TTypedTime typed = ReadTypedTime(offset); !offset.isEmpty() && !typed.ns) {
    PaintFeatureField(m_ui.LaE_TimeEdit_FPS_OffSet, m_state.Options.ColorTimeError);
    ShowStatus(m_window, m_state.Options.ColorError, typed.reason, true);
    return TRetimeVerdict::NotRun;
  }
  const TRetimeVerdict verdict = EditorStretchTimes(EditorsOf(m_window.data()), editor, m_matroska,
                                                    ActionRange, FixedCount, Factor, Offset);
  if (verdict == TRetimeVerdict::Taken)
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully), false);
  return verdict;
}

QString TTimeEdit::shiftRefusal(const QString &text, bool signAllowed) {
  // A time or frame count of a shape the fields take that is refused is too large to hold.
  QString rest = text;
  if (signAllowed && rest.startsWith(u'-'))
    rest.remove(0, 1);
  if (rest.endsWith(u'f'))
    rest.chop(1);
  const bool count = !rest.isEmpty() &&
                     std::all_of(rest.cbegin(), rest.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  return TypedTimeRefusal(text, count || DetectTimeFormat(rest) != TimeFormat::None);
}

int64_t &TTimeEdit::typedValue(int which) {
  return which == 0 ? Shift : which == 1 ? CutStart : which == 2 ? CutEnd : Offset;
}

void TTimeEdit::beginEdit(int which) {
  if (!m_beforeEdit[which])
    m_beforeEdit[which] = typedValue(which);
}

void TTimeEdit::refuseTyped(int which, const QString &reason) {
  typedValue(which) = *m_beforeEdit[which];
  PaintFeatureField(which == 3 ? m_ui.LaE_TimeEdit_FPS_OffSet.get() : moveCutEdit(which),
                    m_state.Options.ColorTimeError);
  if (!reason.isEmpty())
    ShowStatus(m_window, m_state.Options.ColorError, reason, false);
}

void TTimeEdit::OffsetChange() {
  if (m_restoringOffset)
    return;
  const QString text = m_ui.LaE_TimeEdit_FPS_OffSet->edit()->text();
  if (!m_beforeEdit[3])
    m_beforeEdit[3] = Offset;
  if (text.isEmpty()) {
    Offset = 0;
    PaintFeatureField(m_ui.LaE_TimeEdit_FPS_OffSet, clWhite);
    return;
  }
  // One reading for the check and the value: a time past the largest one is refused, not 0.
  const TTypedTime time = ReadTypedTime(text);
  if (!time.ns) {
    refuseTyped(3, time.reason);
    return;
  }
  Offset = *time.ns;
  PaintFeatureField(m_ui.LaE_TimeEdit_FPS_OffSet, clWhite);
  ClearStatusStartingWith(m_window, TypedTimeRefusalStart());
}

void TTimeEdit::leaveOffset() {
  if (m_leaving)
    return;
  const std::optional<int64_t> before = m_beforeEdit[3];
  m_beforeEdit[3].reset();
  QLineEdit *edit = m_ui.LaE_TimeEdit_FPS_OffSet->edit();
  if (!before || edit->text().isEmpty() || ParseTypedTime(edit->text())) {
    m_offsetTextBeforeEdit = edit->text();
    return;
  }
  // A refused offset gives back the one from before the edit, in the field as in use.
  TFlagScope showing(m_leaving);
  ShowTimeFormatError(m_window);
  Offset = *before;
  {
    TFlagScope restoring(m_restoringOffset);
    edit->setText(m_offsetTextBeforeEdit);
  }
  PaintFeatureField(m_ui.LaE_TimeEdit_FPS_OffSet, clWhite);
}

// ---------------------------------------------------------------------------------------------
// Move and cut

void TTimeEdit::MoveCutModeChange() {
  const bool move = m_ui.RaB_TimeEdit_Move->isChecked();
  Mode = move ? 0 : 1;
  SetControlEnabled(m_ui.LaE_TimeEdit_Move, move, false);
  SetControlEnabled(m_ui.LaE_TimeEdit_CutStart, !move, false);
  SetControlEnabled(m_ui.LaE_TimeEdit_CutEnd, !move, false);
  if (auto *large = m_window ? ImageListOf(m_window, kImL32) : nullptr)
    m_ui.BiB_TimeEdit_MoveCut_OK->setIcon(large->icon(move ? 12 : 13));
  if (QLineEdit *focus = timeEdit(move ? 0 : 1); focus && focus->isEnabled())
    focus->setFocus(Qt::OtherFocusReason);
}

void TTimeEdit::MoveCutTimeChange(int which, bool leaving) {
  QLineEdit *edit = timeEdit(which);
  if (!edit)
    return;
  const QString text = edit->text();
  const std::optional<int64_t> value = ReadShiftTime(text, which == 0, SourceRate);
  auto focusBack = [](QLineEdit *target) {
    if (target && target->isEnabled() && target->isVisible())
      target->setFocus(Qt::OtherFocusReason);
  };
  if (leaving) {
    // A box takes the focus from the edit; the checks of that leave wait until it has closed.
    if (m_leaving)
      return;
    m_beforeEdit[which].reset();
    if (text.isEmpty())
      return;
    TFlagScope showing(m_leaving);
    if (!value) {
      ShowTimeFormatError(m_window);
      focusBack(edit);
      return;
    }
    if (which == 0)
      return;
    const QLineEdit *other = timeEdit(which == 1 ? 2 : 1);
    if (other && !other->text().isEmpty() && CutEnd < CutStart) {
      ShowCutTimeError(m_window);
      focusBack(timeEdit(which == 1 ? 2 : 1));
    }
    return;
  }

  beginEdit(which);
  if (text.isEmpty()) {
    typedValue(which) = 0;
    PaintFeatureField(moveCutEdit(which), clWhite);
    return;
  }
  if (!value) {
    // Nothing typed on the way to a refused text stays in use.
    refuseTyped(which, shiftRefusal(text, which == 0));
    return;
  }
  ClearStatusStartingWith(m_window, TypedTimeRefusalStart());
  switch (which) {
    case 0:
      Shift = *value;
      PaintFeatureField(m_ui.LaE_TimeEdit_Move, clWhite);
      break;
    case 1:
      CutStart = *value;
      if (CutStart < CutEnd) {
        PaintFeatureField(m_ui.LaE_TimeEdit_CutStart, clWhite);
        PaintFeatureField(m_ui.LaE_TimeEdit_CutEnd, clWhite);
      } else {
        PaintFeatureField(m_ui.LaE_TimeEdit_CutStart, m_state.Options.ColorTimeWarning);
      }
      break;
    default:
      CutEnd = *value;
      if (CutStart >= CutEnd) {
        PaintFeatureField(m_ui.LaE_TimeEdit_CutEnd, m_state.Options.ColorTimeWarning);
      } else {
        PaintFeatureField(m_ui.LaE_TimeEdit_CutStart, clWhite);
        PaintFeatureField(m_ui.LaE_TimeEdit_CutEnd, clWhite);
      }
      break;
  }
}

void TTimeEdit::ApplyMoveCut() {
  const int editor = ActiveEditorOf(m_window);
  if (!IsTimeEditor(editor))
    return;
  // A refused text (its field red, its leave said why) applies nothing: not the last valid value
  // it replaced, reported as done.
  for (int which = Mode == 0 ? 0 : 1; which <= (Mode == 0 ? 0 : 2); ++which) {
    const QLineEdit *edit = timeEdit(which);
    if (edit && !edit->text().isEmpty() && !ReadShiftTime(edit->text(), which == 0, SourceRate)) {
      ShowStatus(m_window, m_state.Options.ColorError, shiftRefusal(edit->text(), which == 0), true);
      return;
    }
  }
  TRetimeVerdict verdict = TRetimeVerdict::NotRun;
  if (Mode == 0) {
    if (Shift == 0)
      return;
    verdict = EditorMoveTimes(EditorsOf(m_window.data()), editor, m_matroska, ActionRange, FixedCount, Shift);
  } else {
    if (!(CutStart >= 0 && CutStart < CutEnd))
      return;
    verdict = EditorCutTimes(EditorsOf(m_window.data()), editor, m_matroska, ActionRange, FixedCount,
                             CutStart, CutEnd);
  }
  if (verdict == TRetimeVerdict::Taken) {
    for (int which = 0; which < 3; ++which) PaintFeatureField(moveCutEdit(which), clWhite);
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully), true);
    return;
  }
  // A refused change is not reported as done: the field whose value it was is marked, and the
  // status bar names that value (a missing start chapter has said why already).
  if (verdict == TRetimeVerdict::NotRun)
    return;
  TLabeledEdit *field = moveCutEdit(Mode == 0 ? 0 : 1);
  const QString value =
      Mode == 0 ? field->edit()->text() : field->edit()->text() + QStringLiteral(" - ") + timeEdit(2)->text();
  PaintFeatureField(field, m_state.Options.ColorTimeError);
  if (Mode == 1)
    PaintFeatureField(m_ui.LaE_TimeEdit_CutEnd, m_state.Options.ColorTimeError);
  ShowStatus(m_window, m_state.Options.ColorError, RetimeRefusal(verdict, value), true);
}

bool TTimeEdit::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusOut && (watched == rateBox(true) || watched == rateBox(false))) {
    // Leaving a rate box applies nothing. The box picks the list item that matches a typed rate
    // as it is left, which would read as a pick: it takes the leave while that is marked.
    {
      TFlagScope leaving(m_leavingRate);
      watched->event(event);
    }
    // A text the box refuses gives way to the rate in use; the window or a menu taking the focus
    // ends no edit.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      leaveRate(watched == rateBox(true));
    return true;
  }
  if (event->type() == QEvent::FocusOut) {
    // Leaving for another control checks the time; the window or a menu taking the focus does not.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      for (int which = 0; which < 3; ++which)
        if (watched == timeEdit(which))
          MoveCutTimeChange(which, true);
      if (watched == m_ui.LaE_TimeEdit_FPS_OffSet->edit())
        leaveOffset();
    }
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Closing and help

void TTimeEdit::ClosePage() {
  const int editor = ActiveEditorOf(m_window);
  restoreAppliedRates();
  EditorKind = 0;
  m_state.Run.OpenFeatureSheet = 0;
  ReturnToEditorSheet(m_page, m_page.TaS_ChapSet_TimeEdit, editor, m_matroska, true);
}

// ---- Captions

void TTimeEdit::RecaptionStates() {
  if (m_state.Run.OpenFeatureSheet != 3)
    return;
  CaptionFeatureSheet(m_page.TaS_ChapSet_TimeEdit, Cmp::TimeAdjustments, EditorKind);
  CaptionActionRangeItems(m_ui.CBE_TimeEdit_ActionRange, EditorKind);
}

}  // namespace quillon
