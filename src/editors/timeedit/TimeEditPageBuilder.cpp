// The controls of the time edit page: the action range, the stretch panel (frame rates, factor,
// slider, offset) and the move and cut panel with the adjust buttons.
#include "editors/timeedit/TimeEdit.h"
#include "headless/texts/TextCatalogue.h"
#include "services/editors/timeedit/StretchTable.h"
#include "services/editors/timeedit/TimeEditInputs.h"
#include "shell/app/ControlRoutines.h"
#include "shell/texts/PageCaptions.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace quillon {

namespace {

QLabel *AddLabel(QWidget *parent, const char *name, Cmp caption) {
  auto *label = Make<QLabel>(parent, QLatin1String(name));
  label->setText(GetCmpText(caption));
  return label;
}

QPushButton *AddButton(QWidget *parent, const char *name, Cmp caption) {
  auto *button = Make<QPushButton>(parent, QLatin1String(name));
  button->setText(GetCmpText(caption));
  button->setIconSize(QSize(32, 32));
  return button;
}

TLabeledEdit *AddEdit(QWidget *parent, const char *name, Cmp caption) {
  auto *edit = Make<TLabeledEdit>(parent, QLatin1String(name));
  edit->setLabelCaption(GetCmpText(caption));
  return edit;
}

QComboBox *AddRateCombo(QWidget *parent, const char *name) {
  auto *combo = Make<QComboBox>(parent, QLatin1String(name));
  MakeFrameRateBox(combo);
  return combo;
}

}  // namespace

TTimeEditSheet BuildTimeEditSheet(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);

  auto *rangeLabel = AddLabel(sheet, "Lbl_TimeEdit_ActionRange", Cmp::ActionRange);
  layout->addWidget(rangeLabel);
  auto *rangeRow = new QHBoxLayout;
  auto *range = Make<QComboBox>(sheet, QStringLiteral("CBE_TimeEdit_ActionRange"));
  range->setMaximumWidth(432);
  range->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto *count = Make<QSpinBox>(sheet, QStringLiteral("SpE_TimeEdit_RangeCountFix"));
  count->setRange(1, 10000);
  count->setValue(1);
  count->hide();
  rangeRow->addWidget(range, 1);
  rangeRow->addWidget(count);
  layout->addLayout(rangeRow);

  auto *fps = Make<TPanel>(sheet, QStringLiteral("Pan_TimeEdit_FPS"));
  fps->setFrameShape(QFrame::StyledPanel);
  auto *fpsGrid = new QGridLayout(fps);
  fpsGrid->setContentsMargins(6, 6, 6, 6);
  auto *sourceLabel = AddLabel(fps, "Lbl_TimeEdit_FPS_Source", Cmp::SourceFps);
  fpsGrid->addWidget(sourceLabel, 0, 0);
  auto *targetLabel = AddLabel(fps, "Lbl_TimeEdit_FPS_Target", Cmp::TargetFps);
  fpsGrid->addWidget(targetLabel, 0, 1);
  auto *source = AddRateCombo(fps, "CoB_TimeEdit_FPS_Source");
  auto *target = AddRateCombo(fps, "CoB_TimeEdit_FPS_Target");
  fpsGrid->addWidget(source, 1, 0);
  fpsGrid->addWidget(target, 1, 1);
  auto *stretchLabel = AddLabel(fps, "Lbl_TimeEdit_FPS_Stretch", Cmp::MultiplyTimesFactor);
  fpsGrid->addWidget(stretchLabel, 2, 0, 1, 2);
  auto *factor = Make<QDoubleSpinBox>(fps, QStringLiteral("FSE_TimeEdit_FPS_Stretch"));
  factor->setDecimals(9);
  factor->setRange(double(MinimumStretchFactor), double(MaximumStretchFactor));
  factor->setSingleStep(0.1);
  factor->setValue(1.0);
  // Each value applies to the chapters: a typed one only once Enter or leaving confirms it.
  factor->setKeyboardTracking(false);
  fpsGrid->addWidget(factor, 3, 0);
  auto *slider = Make<QSlider>(fps, QStringLiteral("TrB_TimeEdit_FPS_Stretch"), Qt::Horizontal);
  slider->setRange(0, StretchPositionCount - 1);
  slider->setValue(StretchNeutralPosition);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(3);
  slider->setPageStep(3);
  fpsGrid->addWidget(slider, 3, 1);
  auto *offset = AddEdit(fps, "LaE_TimeEdit_FPS_OffSet", Cmp::OffsetTime);
  fpsGrid->addWidget(offset, 4, 0, 1, 2);
  layout->addWidget(fps);

  auto *moveCut = Make<TPanel>(sheet, QStringLiteral("Pan_TimeEdit_MoveCut"));
  moveCut->setFrameShape(QFrame::StyledPanel);
  auto *moveGrid = new QGridLayout(moveCut);
  moveGrid->setContentsMargins(6, 6, 6, 6);
  auto *move = Make<QRadioButton>(moveCut, QStringLiteral("RaB_TimeEdit_Move"));
  move->setText(GetCmpText(Cmp::MoveTimes));
  move->setChecked(true);
  auto *cut = Make<QRadioButton>(moveCut, QStringLiteral("RaB_TimeEdit_Cut"));
  cut->setText(GetCmpText(Cmp::CutTimes));
  moveGrid->addWidget(move, 0, 0);
  moveGrid->addWidget(cut, 0, 1);
  auto *shift = AddEdit(moveCut, "LaE_TimeEdit_Move", Cmp::TimeShift);
  moveGrid->addWidget(shift, 1, 0);
  auto *cutStart = AddEdit(moveCut, "LaE_TimeEdit_CutStart", Cmp::CutStart);
  auto *cutEnd = AddEdit(moveCut, "LaE_TimeEdit_CutEnd", Cmp::CutEnd);
  cutStart->setEnabled(false);
  cutEnd->setEnabled(false);
  moveGrid->addWidget(cutStart, 2, 0);
  moveGrid->addWidget(cutEnd, 2, 1);
  auto *adjust = AddButton(moveCut, "BiB_TimeEdit_MoveCut_OK", Cmp::AdjustTimes);
  auto *adjustExit = AddButton(moveCut, "BiB_TimeEdit_MoveCut_OKExit", Cmp::AdjustTimesAndExit);
  moveGrid->addWidget(adjust, 3, 0);
  moveGrid->addWidget(adjustExit, 3, 1);
  layout->addWidget(moveCut);

  layout->addStretch(1);
  auto *exitRow = new QHBoxLayout;
  exitRow->addStretch(1);
  auto *exit = AddButton(sheet, "BiB_TimeEdit_Exit", Cmp::Exit);
  exitRow->addWidget(exit);
  layout->addLayout(exitRow);
  KeepInView(exitRow);
  return {
      .Lbl_TimeEdit_ActionRange = rangeLabel,
      .CBE_TimeEdit_ActionRange = range,
      .SpE_TimeEdit_RangeCountFix = count,
      .Lbl_TimeEdit_FPS_Source = sourceLabel,
      .Lbl_TimeEdit_FPS_Target = targetLabel,
      .CoB_TimeEdit_FPS_Source = source,
      .CoB_TimeEdit_FPS_Target = target,
      .Lbl_TimeEdit_FPS_Stretch = stretchLabel,
      .FSE_TimeEdit_FPS_Stretch = factor,
      .TrB_TimeEdit_FPS_Stretch = slider,
      .LaE_TimeEdit_FPS_OffSet = offset,
      .Pan_TimeEdit_MoveCut = moveCut,
      .RaB_TimeEdit_Move = move,
      .RaB_TimeEdit_Cut = cut,
      .LaE_TimeEdit_Move = shift,
      .LaE_TimeEdit_CutStart = cutStart,
      .LaE_TimeEdit_CutEnd = cutEnd,
      .BiB_TimeEdit_MoveCut_OK = adjust,
      .BiB_TimeEdit_MoveCut_OKExit = adjustExit,
      .BiB_TimeEdit_Exit = exit,
  };
}

using P = TTextProperty;

// The captions of the sheet's controls, written again on each language switch.
constexpr TCaptionRow<TTimeEditSheet> kTimeEditSheetCaptions[] = {
    {ControlOf<&TTimeEditSheet::Lbl_TimeEdit_ActionRange>, P::Caption, -1, "{ActionRange}"},
    {ControlOf<&TTimeEditSheet::Lbl_TimeEdit_FPS_Source>, P::Caption, -1, "{SourceFps}"},
    {ControlOf<&TTimeEditSheet::Lbl_TimeEdit_FPS_Target>, P::Caption, -1, "{TargetFps}"},
    {ControlOf<&TTimeEditSheet::Lbl_TimeEdit_FPS_Stretch>, P::Caption, -1, "{MultiplyTimesFactor}"},
    {ControlOf<&TTimeEditSheet::RaB_TimeEdit_Move>, P::Caption, -1, "{MoveTimes}"},
    {ControlOf<&TTimeEditSheet::RaB_TimeEdit_Cut>, P::Caption, -1, "{CutTimes}"},
    {ControlOf<&TTimeEditSheet::LaE_TimeEdit_Move>, P::EditLabelCaption, -1, "{TimeShift}"},
    {ControlOf<&TTimeEditSheet::LaE_TimeEdit_CutStart>, P::EditLabelCaption, -1, "{CutStart}"},
    {ControlOf<&TTimeEditSheet::LaE_TimeEdit_CutEnd>, P::EditLabelCaption, -1, "{CutEnd}"},
    {ControlOf<&TTimeEditSheet::BiB_TimeEdit_MoveCut_OK>, P::Caption, -1, "{AdjustTimes}"},
    {ControlOf<&TTimeEditSheet::BiB_TimeEdit_MoveCut_OKExit>, P::Caption, -1, "{AdjustTimesAndExit}"},
    {ControlOf<&TTimeEditSheet::BiB_TimeEdit_Exit>, P::Caption, -1, "{Exit}"},
    {ControlOf<&TTimeEditSheet::LaE_TimeEdit_FPS_OffSet>, P::EditLabelCaption, -1, "{OffsetTime}"},
};

void DeclareSheet(const TTimeEditSheet &sheet) {
  DeclareCaptions(sheet, TTextSection::TimeEdit, kTimeEditSheetCaptions);
}

}  // namespace quillon
