// The time edit page ("Time adjustments") beside the chapter editors: it retimes the chapters
// of the active editor's current tab. A stretch (a factor typed, picked on the slider or given
// as the ratio of a source and a target frame rate, around an optional offset) is applied as
// soon as the user applies a value: a rate picked from a list or typed and confirmed with
// Enter, a factor stepped, slid to or typed and confirmed. What is still being typed changes no
// chapter. A move by a signed time or frame count and a cut of a time span are applied by the
// adjust buttons. The page only reads and checks its inputs; the editor does the work.
#pragma once

#include "editors/timeedit/TimeEditSheet.h"
#include "model/time/FrameRates.h"
#include "services/editors/typing/RetimeVerdict.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/WindowState.h"
#include "shell/texts/Recaptioned.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/WindowHosts.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;
class QWidget;

namespace quillon {

class TFrm_uvo;
class TLabeledEdit;
class TMatroska;
class TPageControl;
class TTabSheet;

// Builds the page's controls into its sheet of the chapter settings.
TTimeEditSheet BuildTimeEditSheet(TTabSheet *sheet);
// Declares the captions of the sheet's controls (PageCaptions.h); called as it is built.
void DeclareSheet(const TTimeEditSheet &sheet);

class TTimeEdit : public QObject, public TRecaptioned, public TTimeEditTool {
  Q_OBJECT
public:
  // Takes the page's controls from the window and connects them; shares the window's `state`.
  TTimeEdit(TFrm_uvo *window, const TWindowState &state);
  ~TTimeEdit() override;

  // The captions that follow its state, set again on a language switch.
  TTextSection RecaptionedSection() const override { return TTextSection::TimeEdit; }
  void RecaptionStates() override;

  // ---- The tool as the shell reaches it
  void ShowToolSheet(int editor) override;
  void CloseToolSheet() override { ClosePage(); }

  // The window's Matroska editor, whose trees the page works on itself; the composition hands it
  // over when it makes the editor, after this page.
  void SetMatroskaEditor(TMatroska *editor);

  // ---- State (kept while the program runs, between openings of the page)
  int EditorKind = 0;  // the editor the page is open for, 0 while closed
  int ActionRange = 1;
  int FixedCount = 1;
  FrameRate SourceRate = DefaultFrameRate;
  FrameRate TargetRate = DefaultFrameRate;
  long double Factor = 1.0L;
  int Mode = 0;  // 0 move, 1 cut
  int64_t Shift = 0;
  int64_t CutStart = 0;
  int64_t CutEnd = 0;
  int64_t Offset = 0;

  // ---- Operations
  void ShowPage(int editor);
  void ActionRangeChange();
  void RangeCountFixChange();
  // A rate box's text changed: judged as typed (coloured), applied only by FPSChange.
  void RateTextChange(bool source);
  // The user applied the rate of a box: it is judged against the rate in use of the other box (a
  // rate typed there and not applied yet is taken along), and the stretch follows their ratio. A
  // refused rate gives way to the one in use.
  void FPSChange(bool source);
  void StretchChange();
  void StretchSliderChange(int position);
  // Stretches the chapters by Factor while the page is open for a chapter editor; anything but
  // Taken when the editor or a refused offset refused (and said why) and nothing changed.
  TRetimeVerdict ApplyStretch();
  void OffsetChange();
  void MoveCutModeChange();
  // `which`: 0 the move, 1 the cut start, 2 the cut end; `leaving` when the edit loses the focus.
  void MoveCutTimeChange(int which, bool leaving);
  void ApplyMoveCut() override;
  void ClosePage();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void wireControls();
  void arrangeSheetFor(int editor);
  bool pageControlVisible() const;
  TLabeledEdit *moveCutEdit(int which) const;
  QLineEdit *timeEdit(int which) const;
  QComboBox *rateBox(bool source) const;
  // The rate a box shows; false when its text is none.
  bool readRate(bool source, FrameRate &rate) const;
  // Why the rate a box shows is refused, judged against the rate in use of the other box; empty
  // (and `rate` read) when it is not.
  QString rateRefusal(bool source, FrameRate &rate) const;
  // Whether a box shows a text other than the rate in use.
  bool ratePending(bool source) const;
  bool ratesPending() const;
  // A rate refused: the status bar says why, and the box shows the rate in use again, marked.
  void refuseRate(bool source, const QString &reason);
  // The user left a rate box: a text it refuses gives way to the rate in use, and says why.
  void leaveRate(bool source);
  // The box shows the rate in use again (its text selected, so that typing replaces it).
  void restoreAppliedRate(bool source);
  // Closing drops what was typed and not applied: the boxes show the rates in use again.
  void restoreAppliedRates();
  // The stretch box and slider show the factor the chapters hold (after a refused one).
  void showAppliedStretch();
  // Marks the field whose `value` the chapters refused and says why in the status bar.
  void refuseStretch(QWidget *field, const QString &value, TRetimeVerdict verdict);
  // The value a typed time field (0 the move, 1 the cut start, 2 the cut end, 3 the offset)
  // changes, as it stood before the edit going on in it began; a refused text gives it back.
  int64_t &typedValue(int which);
  void beginEdit(int which);
  void refuseTyped(int which, const QString &reason);
  void leaveOffset();
  // Why a move or cut time is refused.
  static QString shiftRefusal(const QString &text, bool signAllowed);

  QPointer<TFrm_uvo> m_window;
  const TWindowState m_state;
  QPointer<TMatroska> m_matroska;
  const TChapterEditorsPage m_page;
  const TTimeEditSheet m_ui;
  // The tool serves its window's pages while it lives.
  TServedHost<TTimeEditTool> m_servedTool;
  // The slider's factor in full precision while the spin edit shows it rounded.
  std::optional<long double> m_sliderFactor;
  double m_sliderShown = 0;
  bool m_settingFromSlider = false;
  bool m_leaving = false;  // a leave check is showing its box
  // The texts of the source and target boxes that the stretch uses now.
  QString m_appliedRateText[2];
  bool m_leavingRate = false;  // a rate box is being left
  // A box shows the rate in use again since the text typed there was refused (and stays marked
  // until it is edited or left).
  bool m_refusedShown[2] = {false, false};
  bool m_restoringRates = false;
  // What the stretch box and slider showed when the chapters last took a factor from them.
  struct TShownStretch {
    double shown = 1.0;
    int position = 0;
    std::optional<long double> sliderFactor;
  };
  TShownStretch m_appliedStretch;
  std::optional<int64_t> m_beforeEdit[4];
  QString m_offsetTextBeforeEdit;  // the offset's text as its last edit left it
  bool m_restoringOffset = false;
};

}  // namespace quillon
