#include "editors/timeedit/TimeEdit.h"

#include "editors/FeatureSheetClosing.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/timeedit/TimeEditEditors.h"
#include "headless/texts/TextCatalogue.h"
#include "model/time/TimeTexts.h"
#include "services/editors/timeedit/StretchTable.h"
#include "services/editors/timeedit/TimeEditInputs.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace quillon {

TTimeEdit *TimeEdit = nullptr;

namespace {

constexpr int kRangeWidth = 432;
constexpr int kRangeWidthWithCount = 360;

// Valid input shows in the normal field colour, invalid and out-of-order input in the
// program's time colours, disabled fields in the button face.
void Paint(QWidget *control, TColor color) {
  if (!control)
    return;
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base,
                   color == clWhite ? QApplication::palette().color(QPalette::Base) : toQColor(color));
  control->setPalette(palette);
}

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

}  // namespace

TTimeEdit::TTimeEdit(TFrm_uvo *window) : m_window(window) {
  TimeEdit = this;
  findControls(window);
  wireControls();
  fillRoutineSlots(true);
}

TTimeEdit::~TTimeEdit() {
  if (TimeEdit == this) {
    TimeEdit = nullptr;
    fillRoutineSlots(false);
  }
}

void CreateTimeEdit() {
  if (MainWindow && !TimeEdit)
    (new TTimeEdit(MainWindow))->setParent(MainWindow);
}

void TTimeEdit::findControls(TFrm_uvo *window) {
  if (!window)
    return;
  m_settings = window->comp<TPageControl>(QStringLiteral("PgC_ChapSettings"));
  m_range = window->comp<QComboBox>(QStringLiteral("CBE_TimeEdit_ActionRange"));
  m_count = window->comp<QSpinBox>(QStringLiteral("SpE_TimeEdit_RangeCountFix"));
  m_source = window->comp<QComboBox>(QStringLiteral("CoB_TimeEdit_FPS_Source"));
  m_target = window->comp<QComboBox>(QStringLiteral("CoB_TimeEdit_FPS_Target"));
  m_stretch = window->comp<QDoubleSpinBox>(QStringLiteral("FSE_TimeEdit_FPS_Stretch"));
  m_slider = window->comp<QSlider>(QStringLiteral("TrB_TimeEdit_FPS_Stretch"));
  m_offset = window->comp<TLabeledEdit>(QStringLiteral("LaE_TimeEdit_FPS_OffSet"));
  m_moveCutPanel = window->comp<QWidget>(QStringLiteral("Pan_TimeEdit_MoveCut"));
  m_moveRadio = window->comp<QRadioButton>(QStringLiteral("RaB_TimeEdit_Move"));
  m_edits[0] = window->comp<TLabeledEdit>(QStringLiteral("LaE_TimeEdit_Move"));
  m_edits[1] = window->comp<TLabeledEdit>(QStringLiteral("LaE_TimeEdit_CutStart"));
  m_edits[2] = window->comp<TLabeledEdit>(QStringLiteral("LaE_TimeEdit_CutEnd"));
  m_adjust = window->comp<QWidget>(QStringLiteral("BiB_TimeEdit_MoveCut_OK"));
}

void TTimeEdit::wireControls() {
  if (!m_window)
    return;
  if (m_range)
    connect(m_range, &QComboBox::currentIndexChanged, this, [this] { ActionRangeChange(); });
  if (m_count)
    connect(m_count, &QSpinBox::valueChanged, this, [this] { RangeCountFixChange(); });
  // A rate picked from the list sets the edit text as typing does.
  if (m_source)
    connect(m_source, &QComboBox::editTextChanged, this, [this] { FPSChange(true); });
  if (m_target)
    connect(m_target, &QComboBox::editTextChanged, this, [this] { FPSChange(false); });
  if (m_stretch)
    connect(m_stretch, &QDoubleSpinBox::valueChanged, this, [this] { StretchChange(); });
  if (m_slider)
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) { StretchSliderChange(position); });
  if (m_offset) {
    connect(m_offset->edit(), &QLineEdit::textChanged, this, [this] { OffsetChange(); });
    BindStatusHelp(m_offset->edit(), [this](QObject *control) { ShowHelp(control); });
    BindStatusHelp(m_offset->editLabel(), [this](QObject *control) { ShowHelp(control); });
  }
  if (m_moveRadio)
    connect(m_moveRadio, &QRadioButton::toggled, this, [this] { MoveCutModeChange(); });
  // The page starts in move mode: the cut fields are off.
  SetControlEnabled(m_edits[1], false, false);
  SetControlEnabled(m_edits[2], false, false);
  for (int which = 0; which < 3; ++which) {
    if (!m_edits[which])
      continue;
    connect(m_edits[which]->edit(), &QLineEdit::textChanged, this,
            [this, which] { MoveCutTimeChange(which, false); });
    m_edits[which]->edit()->installEventFilter(this);
    BindStatusHelp(m_edits[which], [this](QObject *control) { ShowHelp(control); });
  }
  if (m_moveCutPanel)
    BindStatusHelp(m_moveCutPanel, [this](QObject *control) { ShowHelp(control); });
  auto onClick = [this](const char *name, std::function<void()> action) {
    if (auto *button = m_window->comp<QPushButton>(QLatin1String(name)))
      connect(button, &QPushButton::clicked, this, std::move(action));
  };
  onClick("BiB_TimeEdit_MoveCut_OK", [this] { ApplyMoveCut(); });
  onClick("BiB_TimeEdit_MoveCut_OKExit", [this] {
    ApplyMoveCut();
    ClosePage();
  });
  onClick("BiB_TimeEdit_Exit", [this] {
    ClosePage();
    ShowStatus(clBtnFace, QString(), false);
  });
  // Pictures: the sheet's from the small list, the buttons' from the large one.
  auto *small = m_window->comp<TImageList>(QStringLiteral("ImL_16"));
  auto *large = m_window->comp<TImageList>(QStringLiteral("ImL_32"));
  if (QWidget *sheet = m_window->comp<QWidget>(QStringLiteral("TaS_ChapSet_TimeEdit"));
      sheet && m_settings && small)
    m_settings->setTabIcon(m_settings->indexOf(sheet), small->icon(49));
  if (large) {
    for (const auto &[name, image] : {std::pair{"BiB_TimeEdit_MoveCut_OKExit", 6},
                                      {"BiB_TimeEdit_MoveCut_OK", 12},
                                      {"BiB_TimeEdit_Exit", 8}})
      if (auto *button = m_window->comp<QPushButton>(QLatin1String(name)))
        button->setIcon(large->icon(image));
  }
}

void TTimeEdit::fillRoutineSlots(bool fill) {
  TChapterToolRoutines &tools = ChapterToolRoutines();
  if (!fill) {
    tools.TimeEditShowPage = nullptr;
    tools.TimeEditClosePage = nullptr;
    tools.TimeEditApplyMoveCut = nullptr;
    return;
  }
  tools.TimeEditShowPage = [this](int editor) { ShowPage(editor); };
  tools.TimeEditClosePage = [this] { ClosePage(); };
  tools.TimeEditApplyMoveCut = [this] { ApplyMoveCut(); };
}

bool TTimeEdit::pageControlVisible() const {
  return m_settings && m_window && m_settings->isVisibleTo(m_window);
}

QLineEdit *TTimeEdit::timeEdit(int which) const {
  return which >= 0 && which < 3 && m_edits[which] ? m_edits[which]->edit() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Opening, range

void TTimeEdit::ShowPage(int editor) {
  EditorKind = editor;
  ActionRange = 1;
  if (m_range)
    m_range->setMaximumWidth(kRangeWidth);
  if (m_count)
    m_count->hide();
}

void TTimeEdit::ActionRangeChange() {
  if (!pageControlVisible() || !m_range || m_range->currentIndex() < 0)
    return;
  const int range = RangeOfItem(ActiveEditor(), m_range->currentIndex());
  if (range == 0)
    return;
  ActionRange = range;
  const bool counted = range == 5;
  if (m_count) {
    m_count->setVisible(counted);
    m_count->setEnabled(counted);
  }
  m_range->setMaximumWidth(counted ? kRangeWidthWithCount : kRangeWidth);
}

void TTimeEdit::RangeCountFixChange() {
  if (pageControlVisible() && m_count)
    FixedCount = m_count->value();
}

// ---------------------------------------------------------------------------------------------
// Stretch

void TTimeEdit::FPSChange(bool source) {
  QComboBox *combo = source ? m_source : m_target;
  if (!combo)
    return;
  const QString text = combo->currentText();
  FrameRate rate = DefaultFrameRate;
  const int item = combo->currentIndex();
  if (item >= 0 && item < int(StandardFrameRates.size()) && text == combo->itemText(item)) {
    rate = StandardFrameRates[std::size_t(item)].value;
  } else {
    switch (ReadFrameRateText(text, rate)) {
      case TRateReading::Read:
        break;
      case TRateReading::Unrecognised:
        Paint(combo, ColorTimeError);
        return;
      case TRateReading::Unusable:
        // A rate of 0 (or a zero denominator) would make the factor infinite or undefined and
        // put nonsense into every chapter time: refused, nothing changes.
        Paint(combo, ColorTimeError);
        ShowStatus(ColorError,
                   GetDlgText(Dlg::InvalidFpsFormat) + QStringLiteral(" (") + text + QLatin1Char(')'), false);
        return;
    }
  }
  const std::optional<long double> factor =
      source ? StretchFactorOf(rate, TargetRate) : StretchFactorOf(SourceRate, rate);
  if (!factor) {
    // Rates so far apart that no stretch takes their ratio: refused as well.
    Paint(combo, ColorTimeError);
    ShowStatus(ColorError, GetDlgText(Dlg::InvalidFpsFormat) + QStringLiteral(" (") + text + QLatin1Char(')'),
               false);
    return;
  }
  Paint(combo, clWhite);
  (source ? SourceRate : TargetRate) = rate;
  Factor = *factor;
  ApplyStretch();
}

void TTimeEdit::StretchSliderChange(int position) {
  if (!m_stretch)
    return;
  const long double factor = StretchFactorAt(position);
  // The spin edit shows nine decimals; the stretch takes the slider's factor in full.
  m_sliderFactor = factor;
  {
    // The spin edit's change handler runs inside setValue and must take the full factor.
    TFlagScope setting(m_settingFromSlider);
    m_stretch->setValue(double(factor));
  }
  m_sliderShown = m_stretch->value();
}

void TTimeEdit::StretchChange() {
  if (!m_stretch)
    return;
  const double shown = m_stretch->value();
  if (m_sliderFactor && (m_settingFromSlider || shown == m_sliderShown)) {
    Factor = *m_sliderFactor;
  } else {
    m_sliderFactor.reset();
    Factor = shown;
  }
  ApplyStretch();
}

void TTimeEdit::ApplyStretch() {
  const int editor = ActiveEditor();
  // Only while the page is open for a chapter editor: filling the lists at start-up or any
  // other change of its controls while it is closed touches no chapter.
  if (EditorKind == 0 || !IsTimeEditor(editor))
    return;
  EditorStretchTimes(editor, ActionRange, FixedCount, Factor, Offset);
  ShowStatus(ColorOK, GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully), false);
}

void TTimeEdit::OffsetChange() {
  if (!m_offset)
    return;
  const QString text = m_offset->edit()->text();
  const int format = DetectTimeFormat(text);
  if (format != TimeFormat::None) {
    Offset = TimeToNs(text, format);
    Paint(m_offset, clWhite);
    return;
  }
  Offset = 0;
  Paint(m_offset, text.isEmpty() ? clWhite : ColorTimeError);
}

// ---------------------------------------------------------------------------------------------
// Move and cut

void TTimeEdit::MoveCutModeChange() {
  const bool move = m_moveRadio && m_moveRadio->isChecked();
  Mode = move ? 0 : 1;
  SetControlEnabled(m_edits[0], move, false);
  SetControlEnabled(m_edits[1], !move, false);
  SetControlEnabled(m_edits[2], !move, false);
  if (m_window && m_adjust) {
    if (auto *large = m_window->comp<TImageList>(QStringLiteral("ImL_32")))
      if (auto *button = qobject_cast<QPushButton *>(m_adjust.data()))
        button->setIcon(large->icon(move ? 12 : 13));
  }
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
    if (m_leaving || text.isEmpty())
      return;
    TFlagScope showing(m_leaving);
    if (!value) {
      ShowTimeFormatError();
      focusBack(edit);
      return;
    }
    if (which == 0)
      return;
    const QLineEdit *other = timeEdit(which == 1 ? 2 : 1);
    if (other && !other->text().isEmpty() && CutEnd < CutStart) {
      ShowCutTimeError();
      focusBack(timeEdit(which == 1 ? 2 : 1));
    }
    return;
  }

  if (text.isEmpty()) {
    (which == 0 ? Shift : which == 1 ? CutStart : CutEnd) = 0;
    Paint(m_edits[which], clWhite);
    return;
  }
  if (!value) {
    Paint(m_edits[which], ColorTimeError);
    return;
  }
  switch (which) {
    case 0:
      Shift = *value;
      Paint(m_edits[0], clWhite);
      break;
    case 1:
      CutStart = *value;
      if (CutStart < CutEnd) {
        Paint(m_edits[1], clWhite);
        Paint(m_edits[2], clWhite);
      } else {
        Paint(m_edits[1], ColorTimeWarning);
      }
      break;
    default:
      CutEnd = *value;
      if (CutStart >= CutEnd) {
        Paint(m_edits[2], ColorTimeWarning);
      } else {
        Paint(m_edits[1], clWhite);
        Paint(m_edits[2], clWhite);
      }
      break;
  }
}

void TTimeEdit::ApplyMoveCut() {
  const int editor = ActiveEditor();
  if (!IsTimeEditor(editor))
    return;
  if (Mode == 0) {
    if (Shift == 0)
      return;
    EditorMoveTimes(editor, ActionRange, FixedCount, Shift);
  } else {
    if (!(CutStart >= 0 && CutStart < CutEnd))
      return;
    EditorCutTimes(editor, ActionRange, FixedCount, CutStart, CutEnd);
  }
  ShowStatus(ColorOK, GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully), true);
}

bool TTimeEdit::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusOut) {
    // Leaving for another control checks the time; the window or a menu taking the focus does not.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      for (int which = 0; which < 3; ++which)
        if (watched == timeEdit(which))
          MoveCutTimeChange(which, true);
    }
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Closing and help

void TTimeEdit::ClosePage() {
  const int editor = ActiveEditor();
  EditorKind = 0;
  OpenFeatureSheet = 0;
  ReturnToEditorSheet(m_window, m_settings, "TaS_ChapSet_TimeEdit", editor, true);
}

void TTimeEdit::ShowHelp(QObject *control) {
  if (!control)
    return;
  QString text;
  if (control == m_moveCutPanel)
    text = GetHlpText(Hlp::FramesInputFLastCharacter);
  else if (control == m_edits[0])
    text = GetHlpText(Hlp::BeforeTimeCodeMeansNegative);
  else if (control == m_edits[1])
    text = GetDlgText(Dlg::StartTimeNotGreaterEnd);
  else if (control == m_edits[2])
    text = GetDlgText(Dlg::EndTimeNotSmallerStart);
  else if (m_offset && control == m_offset->edit())
    text = GetHlpText(Hlp::OffsetTimeNeverLessSmallest);
  else if (m_offset && control == m_offset->editLabel())
    text = GetHlpText(Hlp::OffsetTimeSubtractedChapter);
  if (!text.isEmpty())
    ShowStatusHelp(text, false);
}

}  // namespace quillon
