/*
 * Drives the page that generates runs of chapters by mouse clicks and typed keys, and checks what
 * reaches the editors and MultiChapsSettings. The fixture puts the page beside the Matroska and
 * OGG/OGM editors in one window. A test first calls openPage for an editor, because click insists
 * on visible and enabled controls, then sets a mode, types its values and presses one of the
 * insert buttons. Typed values go into the settings at once, before anything is inserted, so the
 * tests read them there as well as in the controls.
 */
#include "editors/multichaps/MultiChapsPage.h"

#include "editors/ChapterToolWindowFixture.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "editors/ogg/OggEditor.h"
#include "editors/ogg/OggEditorTestSupport.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "services/editors/multichaps/MultiChapsSettings.h"
#include "services/editors/ogg/OggSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/PageNavigation.h"
#include "support/ChapterSetBuilder.h"
#include "support/FixturePage.h"
#include "support/StatusHelpProbe.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// The main window with the Matroska and OGG/OGM editors and the generator page; the window is
// shown, since the page takes typed values only while it is open.
class MultiChapsPageTest : public ChapterToolWindowFixture {
protected:
  MultiChapsPageTest() : ChapterToolWindowFixture(900) {}
  void CreatePages() override {
    m_page = std::make_unique<TMultiChaps>(m_window.get(), ProgramWindowState());
    // The page gets a bare pointer to an editor the fixture owns, so the editor has to outlive the
    // page. FreePages is where the page goes.
    m_page->SetMatroskaEditor(m_matroska.get());
  }
  void FreePages() override { m_page.reset(); }

  // A failed ASSERT leaves this helper and not the calling test: the test is marked as failed but
  // runs on with its next line.
  void click(const char *name) {
    auto *widget = comp<QWidget>(name);
    ASSERT_NE(widget, nullptr) << name;
    ASSERT_TRUE(widget->isVisible()) << name;
    ASSERT_TRUE(widget->isEnabled()) << name;
    // Check boxes and radio buttons take clicks on their box and caption only, at their left.
    const bool box = qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      box ? QPoint(8, widget->height() / 2) : widget->rect().center());
  }
  // Replaces a spin box's value or a time edit's text as a user types it.
  void type(const char *name, const QString &text) {
    // A labelled edit is a wrapper, so the keys must go to the line edit inside it. An unknown
    // name gives null, which the cast passes through to the ASSERT below.
    QWidget *widget = comp<QWidget>(name);
    if (auto *edit = qobject_cast<TLabeledEdit *>(widget))
      widget = edit->edit();
    ASSERT_NE(widget, nullptr) << name;
    ASSERT_TRUE(widget->isEnabled()) << name;
    widget->setFocus();
    // Selecting everything makes the first key replace the old text. The keys arrive one by one,
    // so the page also sees the half-typed values in between.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
  }
  // Reads a labelled edit or a plain label; a name that is neither gives an empty string.
  QString text(const char *name) {
    if (auto *edit = comp<TLabeledEdit>(name))
      return edit->edit()->text();
    auto *label = comp<QLabel>(name);
    return label ? label->text() : QString();
  }
  QString statusText() const {
    auto *bar = m_window->comp<TStatusBar>(QStringLiteral("StB_uvo"));
    return bar ? bar->panelText() : QString();
  }
  void openPage(int editor) {
    // OpenMultiChapters is given the window and no editor, so the wanted editor's page has to be
    // the active one before the call.
    ActivateEditorPage(MainWindow, editor);
    OpenMultiChapters(MainWindow);
    ASSERT_TRUE(comp<QWidget>("BiB_MultiChaps_OK")->isVisible());
  }

  std::unique_ptr<TMultiChaps> m_page;
};

TEST_F(MultiChapsPageTest, GeneratesIntoMatroskaTabsByClicks) {
  openPage(aeMatroska);
  // Without a tab the chapters can only go into a new one.
  EXPECT_TRUE(comp<QRadioButton>("RaB_MultiChaps_NewTab")->isChecked());
  EXPECT_FALSE(comp<QWidget>("RaB_MultiChaps_Append")->isEnabled());
  EXPECT_TRUE(comp<QRadioButton>("RaB_MultiChaps_Fix")->isChecked());
  type("SpE_MultiChaps_Fix_Count", QStringLiteral("4"));
  type("LaE_MultiChaps_Fix_Time", QStringLiteral("00:01:00.000000000"));
  click("BiB_MultiChaps_OK");
  ASSERT_EQ(m_matroska->TabCount(), 1);
  EXPECT_EQ(dumpSet(*m_matroska->CurrentTab()->Chapters).count(QStringLiteral("\n  1.")), 4);
  // The first chapter lies at 0, so four chapters a minute apart end at 3 * 60 = 180 s.
  EXPECT_TRUE(dumpSet(*m_matroska->CurrentTab()->Chapters).contains(QStringLiteral(" 180 ")));
  EXPECT_EQ(statusText(), "All chapters have been successfully inserted.");
  EXPECT_TRUE(comp<QRadioButton>("RaB_MultiChaps_Fix")->hasFocus());

  // Appending into a new edition of that tab; "Insert chapters and exit" closes the page.
  click("RaB_MultiChaps_Append");
  click("ChB_MultiChaps_Append_NewEdition");
  type("SpE_MultiChaps_Fix_Count", QStringLiteral("3"));
  click("BiB_MultiChaps_OKExit");
  EXPECT_EQ(m_matroska->TabCount(), 1);
  // Chapters->Count() counts editions: the one generated before and the new one. The three new
  // chapters must all be in the second.
  EXPECT_EQ(m_matroska->CurrentTab()->Chapters->Count(), 2);
  EXPECT_EQ(m_matroska->CurrentTab()->Chapters->GetEdition(1)->Chapters.Count(), 3);
  EXPECT_FALSE(comp<QWidget>("BiB_MultiChaps_OK")->isVisible());
  EXPECT_EQ(RunState().OpenFeatureSheet, 0);
}

TEST_F(MultiChapsPageTest, PlayingTimeModesFollowTheTypedValues) {
  openPage(aeMatroska);
  click("RaB_MultiChaps_Depend");
  click("RaB_MultiChaps_Depend_Time");
  // The playing time never falls below the interval: the interval goes first.
  type("LaE_MultiChaps_Depend_Time", QStringLiteral("00:00:30.000000000"));
  type("LaE_MultiChaps_Depend_TimeMovie", QStringLiteral("00:01:40.000000000"));
  EXPECT_EQ(text("Lbl_MultiChaps_Depend_CountNum"), "3");  // 3.33 truncated
  EXPECT_EQ(MultiChapsSettings().MultiChapsType, 1);

  click("RaB_MultiChaps_Depend_Count");
  type("SpE_MultiChaps_Depend_Count", QStringLiteral("3"));
  // The opposite calculation: the playing time of 1:40 typed above is still in force, and 100 s /
  // 3 gives 33.333333333 s. The setting holds the same value in whole nanoseconds, with the rest
  // cut off.
  EXPECT_EQ(text("LaE_MultiChaps_Depend_CountTime"), "00:00:33.333333333");
  EXPECT_EQ(MultiChapsSettings().ChapDuration, 33'333'333'333);

  // An interval far below the playing time: the insertion stops at 10000 chapters.
  click("RaB_MultiChaps_Depend_Time");
  type("LaE_MultiChaps_Depend_Time", QStringLiteral("00:00:00.500000000"));
  type("LaE_MultiChaps_Depend_TimeMovie", QStringLiteral("02:00:00.000000000"));
  // The label shows the plain quotient, 7200 s / 0.5 s = 14400. The limit of 10000 applies at the
  // insertion, which also writes the lowered number back to the settings.
  EXPECT_EQ(text("Lbl_MultiChaps_Depend_CountNum"), "14400");
  click("BiB_MultiChaps_OK");
  EXPECT_EQ(MultiChapsSettings().ChapNumber, 10000);
  ASSERT_EQ(m_matroska->TabCount(), 1);
  EXPECT_EQ(m_matroska->CurrentTab()->Chapters->GetEdition(0)->Chapters.Count(), 10000);
}

TEST_F(MultiChapsPageTest, TypedIntervalsAreCheckedAndKeptInRange) {
  openPage(aeMatroska);
  // 0.05 s is raised to 0.1 s in the settings while the text is still as typed; the edit shows the
  // corrected time once the focus leaves it.
  type("LaE_MultiChaps_Fix_Time", QStringLiteral("00:00:00.050"));
  EXPECT_EQ(MultiChapsSettings().ChapDuration, 100'000'000);  // at least 0.1 s
  click("SpE_MultiChaps_Fix_Count");                          // leaving the edit
  EXPECT_EQ(text("LaE_MultiChaps_Fix_Time"), "00:00:00.100000000");
  EXPECT_TRUE(m_dialogs->shown.isEmpty());

  // Text that is no time leaves the last good interval in the settings. Leaving the edit then
  // brings one message and puts that interval back.
  type("LaE_MultiChaps_Fix_Time", QStringLiteral("soon"));
  EXPECT_EQ(MultiChapsSettings().ChapDuration, 100'000'000);
  click("SpE_MultiChaps_Fix_Count");
  EXPECT_EQ(m_dialogs->shown.size(), 1);  // the time-format message
  EXPECT_EQ(text("LaE_MultiChaps_Fix_Time"), "00:00:00.100000000");
}

TEST_F(MultiChapsPageTest, OptionsExcludeEachOtherAndListEditorsGetNoTreeOptions) {
  struct Call {
    int count;
    bool append, nested, newEdition, deleteExisting, allTabs;
  };
  std::vector<Call> calls;
  // Notes each generation the page asks an editor for and passes it on to that editor (the
  // Matroska editor generates through its own object).
  struct NotingTimes : TChapterTimeEditor {
    std::vector<Call> *calls = nullptr;
    TChapterTimeEditor *real = nullptr;
    // The interface requires these three as well. The test does not use them, so they accept and
    // change nothing.
    TRetimeVerdict StretchChapterTimes(int, int, long double, int64_t) override {
      return TRetimeVerdict::Taken;
    }
    TRetimeVerdict MoveChapterTimes(int, int, int64_t) override { return TRetimeVerdict::Taken; }
    TRetimeVerdict CutChapterTimes(int, int, int64_t, int64_t) override { return TRetimeVerdict::Taken; }
    bool GenerateChapterRun(int count, bool append, int64_t interval, int64_t movie, bool nested,
                            bool newEdition, bool moveTimes, bool allTabs, bool deleteExisting,
                            int position) override {
      calls->push_back({count, append, nested, newEdition, deleteExisting, allTabs});
      if (real)
        return real->GenerateChapterRun(count, append, interval, movie, nested, newEdition, moveTimes,
                                        allTabs, deleteExisting, position);
      if (WindowPage<TMatroska>())
        return WindowPage<TMatroska>()->GenerateChapters(count, append, interval, movie, nested, newEdition,
                                                         moveTimes, allTabs, deleteExisting, position);
      return true;
    }
  };
  NotingTimes noting[2];
  const int editors[] = {aeMatroska, aeOGG};
  TEditorRoles before[2];
  for (int i = 0; i < 2; ++i) {
    before[i] = EditorsOf(MainWindow).Roles(editors[i]);
    noting[i].calls = &calls;
    noting[i].real = before[i].Times;
    TEditorRoles roles = before[i];
    roles.Times = &noting[i];
    MainWindow->Hosts().Editors().RegisterRoles(editors[i], roles);
  }
  // Appending needs a tab; without one its radio button is disabled.
  m_matroska->NewEmptyTab()->AssignChapters(QStringLiteral("a"), buildSet("E A@0 B@10"), QString());
  openPage(aeMatroska);
  click("RaB_MultiChaps_Append");
  click("ChB_MultiChaps_Append_NewEdition");
  // Each tick clears the option it cannot go with: sub-chapters clear the new edition, deleting
  // clears sub-chapters, and ticking sub-chapters again clears deleting. Sub-chapters and all tabs
  // are left, which is what calls[0] must hold.
  click("ChB_MultiChaps_Append_SubChaps");
  EXPECT_FALSE(comp<QCheckBox>("ChB_MultiChaps_Append_NewEdition")->isChecked());
  click("ChB_MultiChaps_Append_DelExistChaps");
  EXPECT_FALSE(comp<QCheckBox>("ChB_MultiChaps_Append_SubChaps")->isChecked());
  click("ChB_MultiChaps_Append_SubChaps");
  click("ChB_MultiChaps_Append_AllTabs");
  click("BiB_MultiChaps_OKExit");

  // The OGG/OGM editor: the tree options are hidden and not passed on.
  ActivateEditorPage(MainWindow, aeOGG);
  m_ogg->NewTab(true);
  openPage(aeOGG);
  EXPECT_FALSE(comp<QWidget>("ChB_MultiChaps_Append_SubChaps")->isVisible());
  EXPECT_FALSE(comp<QWidget>("ChB_MultiChaps_Append_NewEdition")->isVisible());
  click("BiB_MultiChaps_OK");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].append && calls[0].nested && !calls[0].newEdition && !calls[0].deleteExisting &&
              calls[0].allTabs);
  // Sub-chapters were last ticked in the Matroska round, yet the call for the list editor must
  // carry false.
  EXPECT_TRUE(calls[1].append && !calls[1].nested && !calls[1].newEdition);
  // No count is typed in this test, so 10 is the number the page offers by itself.
  EXPECT_EQ(m_ogg->CurrentTab()->Chapters->Count(), 10);
  for (int i = 0; i < 2; ++i) MainWindow->Hosts().Editors().RegisterRoles(editors[i], before[i]);
}

TEST_F(MultiChapsPageTest, PlayingTimeFromAMatroskaFile) {
  QTemporaryDir dir;
  const QString movie = makeMatroskaFile(dir.filePath("movie.mkv"), {{}, 5});
  openPage(aeMatroska);
  click("RaB_MultiChaps_Depend");
  click("RaB_MultiChaps_Depend_Time");
  type("LaE_MultiChaps_Depend_Time", QStringLiteral("00:00:01.000000000"));  // below the movie's time
  // The answer has to be queued before the click that opens the file dialog.
  m_dialogs->fileAnswers.push_back({movie});
  click("SpB_MultiChaps_Depend_TimeMovie");
  EXPECT_EQ(statusText(), "The playing time was successfully determined and entered.");
  const int64_t duration = MultiChapsSettings().MovieDuration;
  EXPECT_GT(duration, 3'000'000'000);
  EXPECT_LT(duration, 10'000'000'000);
  // The bound of 10 s above keeps the seconds to one digit, so a duration of 5.2 s, for example,
  // must show as "00:00:05".
  EXPECT_EQ(text("LaE_MultiChaps_Depend_TimeMovie").left(8),
            "00:00:0" + QString::number(duration / 1'000'000'000));
}

TEST_F(MultiChapsPageTest, TheMovieButtonShowsItsStatusHelpOnlyWithHelpOn) {
  openPage(aeMatroska);
  auto *movie = comp<QWidget>("SpB_MultiChaps_Depend_TimeMovie");
  for (bool helpOn : {true, false}) {
    WindowOptions().ShowHelpStB = helpOn;
    EXPECT_EQ(StatusHelpOnEnter(*m_window, movie),
              helpOn ? GetHlpText(Hlp::LoadDurationFilesQuillonExtract) : QString())
        << (helpOn ? "on" : "off");
    // Left, the help goes.
    EXPECT_EQ(StatusAfterLeave(*m_window, movie), QString());
  }
}

}  // namespace
