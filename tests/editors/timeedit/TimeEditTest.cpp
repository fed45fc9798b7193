// The time edit page: its stretch table, how it reads rates and times, and the page itself
// working on a Matroska tab as a user drives it (keys, typing, the slider, the buttons).
#include "editors/EditorTestSupport.h"
#include "editors/ogg/OggEditorTestSupport.h"
#include "editors/timeedit/TimeEdit.h"
#include "headless/texts/TextCatalogue.h"
#include "services/editors/timeedit/StretchTable.h"
#include "services/editors/timeedit/TimeEditInputs.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/DialogService.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/Controls.h"
#include "support/StatusHelpProbe.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace quillon::test {
namespace {

// ---- The slider's table

TEST(StretchTable, ExactFractionsAndOrder) {
  // Position 0: 2/5 slowed by 1000/1001; 31 exactly 1; 32 the 1001/1000 of 1.
  auto is = [](StretchFraction f, int64_t numerator, int64_t denominator) {
    return f.numerator * denominator == numerator * f.denominator;
  };
  EXPECT_TRUE(is(StretchFractionAt(0), 400, 1001));
  EXPECT_TRUE(is(StretchFractionAt(31), 1, 1));
  EXPECT_TRUE(is(StretchFractionAt(32), 1001, 1000));
  EXPECT_TRUE(is(StretchFractionAt(62), 5005, 2000));
  EXPECT_EQ(StretchFactorAt(31), 1.0L);
  EXPECT_EQ(StretchFactorAt(32), 1001.0L / 1000.0L);

  // The decimal values the slider is known by.
  const double listed[] = {
      0.3996004,   0.4,         0.4004,      0.416250416, 0.416666667, 0.417083333, 0.47952048,  0.48,
      0.48048,     0.4995005,   0.5,         0.5005,      0.52031302,  0.520833333, 0.521354167, 0.599400599,
      0.6,         0.6006,      0.624375624, 0.625,       0.625625,    0.799200799, 0.8,         0.8008,
      0.832500833, 0.833333333, 0.834166667, 0.959040959, 0.96,        0.96096,     0.999000999, 1,
      1.001,       1.040626041, 1.041666667, 1.042708333, 1.198801199, 1.2,         1.2012,      1.248751249,
      1.25,        1.25125,     1.598401598, 1.6,         1.6016,      1.665001665, 1.666666667, 1.668333333,
      1.918081918, 1.92,        1.92192,     1.998001998, 2,           2.002,       2.081252081, 2.083333333,
      2.085416667, 2.397602398, 2.4,         2.4024,      2.497502498, 2.5,         2.5025};
  static_assert(std::size(listed) == StretchPositionCount);
  for (int p = 0; p < StretchPositionCount; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(double(StretchFactorAt(p)), listed[p], 1e-8);
    if (p > 0) {  // strictly increasing, compared exactly
      const StretchFraction a = StretchFractionAt(p - 1), b = StretchFractionAt(p);
      EXPECT_LT(a.numerator * b.denominator, b.numerator * a.denominator);
    }
  }
}

// ---- Reading the inputs

TEST(TimeEditInputs, RatesZeroOrWithoutDenominatorAreNoRates) {
  struct Case {
    const char *text;
    TRateReading reading;
    long double rate;
  };
  const Case cases[] = {
      {"25", TRateReading::Read, 25.0L},
      {"30000/1001", TRateReading::Read, 30000.0L / 1001.0L},
      {"23.976", TRateReading::Read, 23.976L},
      {"29,97", TRateReading::Read, 29.97L},
      {"0", TRateReading::Unusable, 0},
      {"0/1001", TRateReading::Unusable, 0},
      {"1/0", TRateReading::Unusable, 0},
      {"0.0", TRateReading::Unusable, 0},
      {"abc", TRateReading::Unrecognised, 0},
      {"", TRateReading::Unrecognised, 0},
      // Parts the rate reader would take for 1: no rate of 1 fps.
      {"1/10000000000", TRateReading::Unusable, 0},
      {"4294967297/1", TRateReading::Unusable, 0},
      {"9999999999999999999", TRateReading::Unusable, 0},
      {"1/100000000", TRateReading::Read, 1e-8L},
      {"2147483647/1", TRateReading::Read, 2147483647.0L},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    FrameRate rate = -1;
    EXPECT_EQ(ReadFrameRateText(QString::fromUtf8(c.text), rate), c.reading);
    if (c.reading == TRateReading::Read)
      EXPECT_NEAR(double(rate), double(c.rate), 1e-12);
    else
      EXPECT_EQ(rate, -1);  // untouched
  }
  EXPECT_FALSE(StretchFactorOf(25, 0).has_value());
  EXPECT_FALSE(StretchFactorOf(0, 25).has_value());
  EXPECT_EQ(*StretchFactorOf(25, 25), 1.0L);
}

TEST(TimeEditInputs, ShiftTimesAsTimesSecondsOrFrames) {
  struct Case {
    const char *text;
    bool signAllowed;
    std::optional<int64_t> ns;
  };
  const Case cases[] = {
      {"-1000f", true, -40'000'000'000},
      {"1000f", true, 40'000'000'000},
      // A plain number is seconds, as in every other time field.
      {"1000", true, 1'000'000'000'000},
      {"-2", true, -2'000'000'000},
      {"1.5", false, 1'500'000'000},
      {"7m", false, 420'000'000'000},
      {"99999999999999999999", true, std::nullopt},
      {"-00:00:01.5", true, -1'500'000'000},
      {"00:01:00.000", false, 60'000'000'000},
      {"-00:01:00.000", false, std::nullopt},
      {"00:00:10.5f", true, std::nullopt},
      {"12x", true, std::nullopt},
      // Frame counts past 32 bits are read in full; past the largest time they are no shift.
      {"2147483648f", true, 85'899'345'920'000'000},
      {"-2147483648f", true, -85'899'345'920'000'000},
      {"4294967296f", false, 171'798'691'840'000'000},
      {"230584300921369396f", true, std::nullopt},
      {"9999999999999999999f", true, std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadShiftTime(QString::fromUtf8(c.text), c.signAllowed, 25), c.ns);
  }
}

// ---- The page on a Matroska tab

class TimeEditPage : public MatroskaEditorTest {
protected:
  void SetUp() override {
    MatroskaEditorTest::SetUp();
    auto dialogs = std::make_unique<OggDialogs>();
    m_dialogs = dialogs.get();
    SetDialogService(std::move(dialogs));
    m_store = std::make_unique<THotKeys>(homeFile(QStringLiteral("Hotkeys.qnh")));
    HotKeys = m_store.get();
    m_timeEdit = std::make_unique<TTimeEdit>(&window(), ProgramWindowState());
    m_timeEdit->SetMatroskaEditor(&editor());
    FillFrameRateCombos();
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  }
  void TearDown() override {
    m_timeEdit.reset();
    HotKeys = nullptr;
    m_store.reset();
    MatroskaEditorTest::TearDown();
    SetDialogService(nullptr);
  }
  template <class T>
  T *comp(const char *name) {
    return window().comp<T>(QLatin1String(name));
  }
  QLineEdit *edit(const char *name) { return comp<TLabeledEdit>(name)->edit(); }
  void type(QLineEdit *target, const QString &text) {
    target->setFocus();
    target->selectAll();
    QTest::keyClicks(target, text);
  }
  // A click on the radio button's mark.
  void clickRadio(const char *name) {
    auto *radio = comp<QRadioButton>(name);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
  }
  QColor colourOf(QWidget *control) { return control->palette().color(QPalette::Base); }
  QString statusText() { return comp<TStatusBar>("StB_uvo")->panelText(); }
  // Start times of the first edition's top-level chapters in nanoseconds.
  std::vector<int64_t> starts() {
    std::vector<int64_t> times;
    for (const TChapterAtom *atom : editor().CurrentTab()->Chapters->Editions[0]->Chapters)
      times.push_back(atom->StartNs);
    return times;
  }
  OggDialogs &dialogs() { return *m_dialogs; }

  TTimeEdit &page() { return *m_timeEdit; }

private:
  OggDialogs *m_dialogs = nullptr;
  std::unique_ptr<THotKeys> m_store;
  std::unique_ptr<TTimeEdit> m_timeEdit;
};

constexpr int64_t s = 1'000'000'000;

TEST_F(TimeEditPage, AppliedRatesAndTheSliderStretchWithoutAccumulating) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 B@60 C@120"));
  tab->FocusPath({0, 1});
  tab->Tree->setFocus();
  QTest::keyClick(tab->Tree, Qt::Key_3);  // "Time Adjustment"
  auto *settings = comp<TPageControl>("PgC_ChapSettings");
  ASSERT_EQ(RunState().OpenFeatureSheet, 3);
  EXPECT_EQ(settings->currentWidget(), comp<QWidget>("TaS_ChapSet_TimeEdit"));
  auto *source = comp<QComboBox>("CoB_TimeEdit_FPS_Source");
  auto *target = comp<QComboBox>("CoB_TimeEdit_FPS_Target");
  EXPECT_EQ(window().focusWidget(), tab->Tree);
  EXPECT_EQ(target->currentText(), QStringLiteral("24000/1001"));

  // Typed one character after the other: nothing changes until Enter applies the rate.
  type(source->lineEdit(), QStringLiteral("30/1"));
  EXPECT_EQ(source->currentText(), QStringLiteral("30/1"));
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 60 * s, 120 * s}));
  QTest::keyClick(source->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 75'075'000'000, 150'150'000'000}));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully));
  source->setCurrentIndex(3);  // 25 from the list
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 62'562'500'000, 125'125'000'000}));
  target->setCurrentIndex(3);  // 25 too: back to the times before the first stretch
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 60 * s, 120 * s}));

  // A rate of 0 or with a zero denominator is refused: message, error colour, nothing changes.
  for (const char *text : {"0", "1/0", "0/0"}) {
    SCOPED_TRACE(text);
    ShowStatus(nullptr, clBtnFace, QString(), false);
    type(target->lineEdit(), QString::fromLatin1(text));
    EXPECT_EQ(colourOf(target), toQColor(WindowOptions().ColorTimeError));  // judged as typed
    QTest::keyClick(target->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(starts(), (std::vector<int64_t>{0, 60 * s, 120 * s}));
    EXPECT_EQ(page().Factor, 1.0L);
    EXPECT_EQ(colourOf(target), toQColor(WindowOptions().ColorTimeError));
    EXPECT_TRUE(statusText().startsWith(GetDlgText(Dlg::InvalidFpsFormat)));
  }
  target->setEditText(QStringLiteral("abc"));  // not a rate at all: only coloured
  EXPECT_EQ(page().Factor, 1.0L);
  target->setCurrentIndex(3);
  EXPECT_NE(colourOf(target), toQColor(WindowOptions().ColorTimeError));

  // The slider, by keys: one step right is exactly 1001/1000, the next 25/24 slowed by 1.001.
  auto *slider = comp<QSlider>("TrB_TimeEdit_FPS_Stretch");
  auto *factor = comp<QDoubleSpinBox>("FSE_TimeEdit_FPS_Stretch");
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Right);
  EXPECT_EQ(factor->text(), QLocale().toString(1.001, 'f', 9));
  EXPECT_EQ(page().Factor, 1001.0L / 1000.0L);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 60'060'000'000, 120'120'000'000}));
  QTest::keyClick(slider, Qt::Key_Right);
  EXPECT_EQ(factor->value(), 1.040626041);
  // 60 s * 25/24 * 1000/1001 = 62.437562437562... s, rounded to the nearest nanosecond.
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 62'437'562'438, 124'875'124'875}));
  slider->setValue(StretchNeutralPosition);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 60 * s, 120 * s}));

  // An offset is kept out of the stretch.
  type(edit("LaE_TimeEdit_FPS_OffSet"), QStringLiteral("00:01:00.000"));
  EXPECT_EQ(page().Offset, 60 * s);
  QTest::keyClick(slider, Qt::Key_Right);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 60 * s, 120'060'000'000}));
}

TEST_F(TimeEditPage, TypedRatesMeanWhatWasTyped) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 B@60"));
  tab->FocusPath({0, 1});
  QTest::keyClick(tab->Tree, Qt::Key_3);
  ASSERT_EQ(RunState().OpenFeatureSheet, 3);
  auto *source = comp<QComboBox>("CoB_TimeEdit_FPS_Source");
  auto *target = comp<QComboBox>("CoB_TimeEdit_FPS_Target");
  // "25" is 25 fps, not 25000/1001: 60 s * 25 / (24000/1001) = 62.5625 s.
  type(source->lineEdit(), QStringLiteral("25"));
  QTest::keyClick(source->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(source->currentText(), QStringLiteral("25"));
  EXPECT_EQ(page().SourceRate, 25.0L);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 62'562'500'000}));
  // "24" is 24 fps: 60 s * 25 / 24. Enter on a typed text that is a list item picks that item;
  // nothing is added to the list.
  type(target->lineEdit(), QStringLiteral("24"));
  QTest::keyClick(target->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(target->currentText(), QStringLiteral("24"));
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 62'500'000'000}));
  EXPECT_EQ(target->currentIndex(), 1);
  EXPECT_EQ(target->count(), int(StandardFrameRates.size()));
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 62'500'000'000}));
}

// The page opens with the focus on the chapter list, in none of its values: a key typed right
// after opening changes no rate and no chapter, and the key that opened the page closes it.
// A rate typed and left without Enter applies nothing; closing shows the rate in use again.
TEST_F(TimeEditPage, KeysAfterOpeningChangeNoRateAndWhatIsNotAppliedIsDropped) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 B@60"));
  tab->FocusPath({0, 1});
  tab->Tree->setFocus();
  QTest::keyClick(tab->Tree, Qt::Key_3);
  ASSERT_EQ(RunState().OpenFeatureSheet, 3);
  auto *source = comp<QComboBox>("CoB_TimeEdit_FPS_Source");
  ASSERT_EQ(window().focusWidget(), tab->Tree);
  QTest::keyClick(window().focusWidget(), Qt::Key_3);
  EXPECT_EQ(RunState().OpenFeatureSheet, 0);
  EXPECT_EQ(source->currentText(), QStringLiteral("24000/1001"));
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 60 * s}));

  QTest::keyClick(tab->Tree, Qt::Key_3);
  ASSERT_EQ(RunState().OpenFeatureSheet, 3);
  type(source->lineEdit(), QStringLiteral("25"));
  comp<QComboBox>("CoB_TimeEdit_FPS_Target")->setFocus(Qt::TabFocusReason);  // leaving the box
  EXPECT_EQ(source->currentText(), QStringLiteral("25"));
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 60 * s}));
  QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_Exit"), Qt::LeftButton);
  EXPECT_EQ(source->currentText(), QStringLiteral("24000/1001"));
  EXPECT_EQ(page().SourceRate, DefaultFrameRate);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 60 * s}));
}

TEST_F(TimeEditPage, RateChangesBackAndForthGiveTheTimesBackExactly) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 B@372.68"));
  ASSERT_EQ(starts(), (std::vector<int64_t>{0, 372'680'000'000}));
  tab->FocusPath({0, 1});
  QTest::keyClick(tab->Tree, Qt::Key_3);
  ASSERT_EQ(RunState().OpenFeatureSheet, 3);
  auto *source = comp<QComboBox>("CoB_TimeEdit_FPS_Source");
  auto *target = comp<QComboBox>("CoB_TimeEdit_FPS_Target");
  auto *slider = comp<QSlider>("TrB_TimeEdit_FPS_Stretch");
  // Picked from the lists, then the whole slider from left to right, then back to 1 both ways.
  source->setCurrentIndex(2);  // 25000/1001
  target->setCurrentIndex(6);  // 48000/1001
  source->setCurrentIndex(0);
  target->setCurrentIndex(0);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 372'680'000'000}));
  for (int position = 0; position < StretchPositionCount; ++position) slider->setValue(position);
  slider->setValue(StretchNeutralPosition);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 372'680'000'000}));
  EXPECT_EQ(tab->Chapters->Editions[0]->Chapters[1]->StartText, QStringLiteral("00:06:12.680000000"));
}

TEST_F(TimeEditPage, MoveCutRangeAndClosing) {
  // Both rates at 25 before the page opens: nothing is stretched while it is closed.
  comp<QComboBox>("CoB_TimeEdit_FPS_Source")->setCurrentIndex(3);
  comp<QComboBox>("CoB_TimeEdit_FPS_Target")->setCurrentIndex(3);
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 B@60 C@120"));
  tab->FocusPath({0, 2});
  QTest::keyClick(tab->Tree, Qt::Key_3);
  ASSERT_EQ(RunState().OpenFeatureSheet, 3);
  auto *adjust = comp<QPushButton>("BiB_TimeEdit_MoveCut_OK");
  QLineEdit *move = edit("LaE_TimeEdit_Move");

  type(move, QStringLiteral("-1000f"));  // 1000 frames at 25 fps earlier, clamped at 0
  QTest::mouseClick(adjust, Qt::LeftButton);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 20 * s, 80 * s}));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersTimesAdjustedSuccessfully));
  type(move, QStringLiteral("00:00:10.5f"));  // frames need a plain count
  EXPECT_EQ(colourOf(move), toQColor(WindowOptions().ColorTimeError));
  type(move, QStringLiteral("1000"));  // seconds, as in every other time field
  QTest::mouseClick(adjust, Qt::LeftButton);
  EXPECT_EQ(starts(), (std::vector<int64_t>{1000 * s, 1020 * s, 1080 * s}));
  type(move, QStringLiteral("-1000"));
  QTest::mouseClick(adjust, Qt::LeftButton);

  // Cut: an end before the start warns, is reported on leaving, and adjusts nothing.
  clickRadio("RaB_TimeEdit_Cut");
  QLineEdit *cutStart = edit("LaE_TimeEdit_CutStart");
  QLineEdit *cutEnd = edit("LaE_TimeEdit_CutEnd");
  EXPECT_FALSE(move->isEnabled());
  EXPECT_EQ(window().focusWidget(), cutStart);
  type(cutStart, QStringLiteral("00:01:00.000"));
  EXPECT_EQ(colourOf(cutStart), toQColor(WindowOptions().ColorTimeWarning));
  type(cutEnd, QStringLiteral("00:00:30.000"));
  EXPECT_EQ(colourOf(cutEnd), toQColor(WindowOptions().ColorTimeWarning));
  const qsizetype boxes = dialogs().shown.size();
  cutStart->setFocus(Qt::TabFocusReason);  // leaving the end edit
  EXPECT_EQ(dialogs().shown.size(), boxes + 1);
  QTest::mouseClick(adjust, Qt::LeftButton);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 20 * s, 80 * s}));
  type(cutEnd, QStringLiteral("00:01:30.000"));
  EXPECT_NE(colourOf(cutStart), toQColor(WindowOptions().ColorTimeWarning));
  QTest::mouseClick(adjust, Qt::LeftButton);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 20 * s, 60 * s}));

  // A fixed number of chapters: the count appears and the list narrows.
  auto *range = comp<QComboBox>("CBE_TimeEdit_ActionRange");
  auto *count = comp<QSpinBox>("SpE_TimeEdit_RangeCountFix");
  range->setCurrentIndex(3);
  EXPECT_EQ(page().ActionRange, 5);
  EXPECT_TRUE(count->isVisible());
  EXPECT_EQ(range->maximumWidth(), 360);
  count->setValue(1);
  tab->FocusPath({0, 1});
  clickRadio("RaB_TimeEdit_Move");
  type(move, QStringLiteral("00:00:01.000"));
  QTest::mouseClick(adjust, Qt::LeftButton);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 21 * s, 60 * s}));

  // A range from the focused chapter without one: "No start chapter", nothing changes.
  range->setCurrentIndex(1);
  EXPECT_FALSE(count->isVisible());
  EXPECT_EQ(range->maximumWidth(), 432);
  tab->Tree->setCurrentIndex(QModelIndex());
  ASSERT_TRUE(tab->FocusedPath().empty());
  const qsizetype before = dialogs().shown.size();
  QTest::mouseClick(adjust, Qt::LeftButton);
  EXPECT_EQ(dialogs().shown.size(), before + 1);
  EXPECT_EQ(starts(), (std::vector<int64_t>{0, 21 * s, 60 * s}));

  // Closing with a chapter focused shows the Matroska sheet again, the tree has the focus, and
  // the chapter's panel shows the times moved while the page was open.
  tab->FocusPath({0, 2});
  range->setCurrentIndex(0);
  type(move, QStringLiteral("00:00:01.000"));
  QTest::mouseClick(adjust, Qt::LeftButton);
  EXPECT_EQ(starts(), (std::vector<int64_t>{1 * s, 22 * s, 61 * s}));
  QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_Exit"), Qt::LeftButton);
  EXPECT_EQ(edit("LaE_ChapSet_Matroska_Chapter_Start")->text(), QStringLiteral("00:01:01.000000000"));
  EXPECT_EQ(RunState().OpenFeatureSheet, 0);
  auto *settings = comp<TPageControl>("PgC_ChapSettings");
  EXPECT_FALSE(settings->isTabVisible(settings->indexOf(comp<QWidget>("TaS_ChapSet_TimeEdit"))));
  EXPECT_EQ(settings->currentWidget(), comp<QWidget>("TaS_ChapSet_Matroska"));
  EXPECT_TRUE(settings->isTabVisible(settings->indexOf(comp<QWidget>("TaS_ChapSet_Matroska"))));
  EXPECT_EQ(window().focusWidget(), tab->Tree);
}

TEST_F(TimeEditPage, FieldsShowTheirStatusHelpAndTheOffsetsLabelTellsMore) {
  const QString forms = u' ' + GetHlpText(Hlp::ShiftTimeAcceptedForms);
  auto *offset = comp<TLabeledEdit>("LaE_TimeEdit_FPS_OffSet");
  const struct {
    const char *name;
    QWidget *control;
    QString help;
  } rows[] = {
      {"Pan_TimeEdit_MoveCut", comp<QWidget>("Pan_TimeEdit_MoveCut"),
       GetHlpText(Hlp::FramesInputFLastCharacter)},
      {"LaE_TimeEdit_Move", edit("LaE_TimeEdit_Move"), GetHlpText(Hlp::BeforeTimeCodeMeansNegative) + forms},
      {"LaE_TimeEdit_Move label", comp<TLabeledEdit>("LaE_TimeEdit_Move")->editLabel(),
       GetHlpText(Hlp::BeforeTimeCodeMeansNegative) + forms},
      {"LaE_TimeEdit_CutStart", edit("LaE_TimeEdit_CutStart"),
       GetDlgText(Dlg::StartTimeNotGreaterEnd) + forms},
      {"LaE_TimeEdit_CutEnd", edit("LaE_TimeEdit_CutEnd"), GetDlgText(Dlg::EndTimeNotSmallerStart) + forms},
      {"offset edit", offset->edit(), GetHlpText(Hlp::OffsetTimeNeverLessSmallest)},
      {"offset label", offset->editLabel(), GetHlpText(Hlp::OffsetTimeSubtractedChapter)},
  };
  for (bool helpOn : {true, false}) {
    WindowOptions().ShowHelpStB = helpOn;
    for (const auto &row : rows)
      EXPECT_EQ(StatusHelpOnEnter(window(), row.control), helpOn ? row.help : QString())
          << row.name << (helpOn ? " on" : " off");
  }
}

}  // namespace
}  // namespace quillon::test
