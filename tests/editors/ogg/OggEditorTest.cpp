// The OGG/OGM editor in the window: tab slots and pages, the commands of the bars, menus, keys
// and wheel, the settings panel, the columns and the editor's status texts.
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "editors/ogg/OggEditorTestSupport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/time/TimeTexts.h"
#include "services/editors/ogg/OggSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/stores/HotKeys.h"
#include "support/InterfaceLanguageScope.h"
#include "support/StatusHelpProbe.h"

#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <QWheelEvent>
#include <algorithm>

using namespace quillon;
using namespace quillon::test;

namespace {

// Sends a vertical wheel turn straight to the viewport, because a QAbstractScrollArea gets its
// wheel events there and not on its frame. The view must really be a scroll area, since the cast
// is unchecked. sendEvent runs the handlers before it returns, so a caller can check the focus on
// the next line. A positive delta turns away from the user, and 120 is one notch.
void wheel(QWidget *view, int delta) {
  QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(static_cast<QAbstractScrollArea *>(view)->viewport(), &event);
}

}  // namespace

// A slot is the number a tab gets when it is made and keeps for life; a page position is where it
// stands in the tab bar. pageTags() lists the slots in page order, and CurrentIndex holds a slot,
// so the two numberings part as soon as tabs are inserted anywhere but at the end.
TEST_F(OggEditorTest, TabSlotsStayApartFromPagePositions) {
  WindowOptions().NewTabInsertType = 2;  // before the active page
  for (int i = 0; i < 3; ++i) editor().NewTab(false);
  // Each new tab goes before the active one and becomes active itself: 0, then 1 0, then 2 1 0.
  EXPECT_EQ(pageTags(), (QList<int>{2, 1, 0}));
  EXPECT_EQ(editor().CurrentIndex, 2);
  ASSERT_TRUE(EditorsOf(MainWindow).Has<TTabbedEditor>(aeOGG));
  EXPECT_EQ(EditorsOf(MainWindow).Find<TTabbedEditor>(aeOGG)->CurrentTabPage(),
            0);  // the shell speaks page positions

  // Closing slot 0 (the last page) leaves its slot empty; new tabs still append.
  CloseEditorTab(&window(), aeOGG, 2);
  // The 2 passed to the close is a page position, and that page holds slot 0. Slots 1 and 2 keep
  // their numbers, so LastIndex() stays 2 and Tab(0) must be checked for null.
  EXPECT_EQ(pageTags(), (QList<int>{2, 1}));
  EXPECT_EQ(editor().LastIndex(), 2);
  EXPECT_EQ(editor().Tab(0), nullptr);

  // With the last page active, "close all left" closes only the page left of it.
  editor().Pages()->setCurrentIndex(1);
  EXPECT_EQ(editor().CurrentIndex, 1);
  TabMenuCloseAllLeft(MainWindow);
  EXPECT_EQ(pageTags(), QList<int>{1});
  // Closing page 0, which held slot 2, moves the remaining tab from page 1 to page 0, yet
  // CurrentIndex stays 1 because it names the slot.
  EXPECT_EQ(editor().CurrentIndex, 1);

  // After the last page closed, slots start again at 0.
  TabMenuClose(MainWindow);
  EXPECT_EQ(editor().Pages()->count(), 0);
  EXPECT_EQ(editor().CurrentIndex, -1);
  EXPECT_EQ(editor().LastIndex(), -1);
  editor().NewTab(false);
  EXPECT_EQ(pageTags(), QList<int>{0});
  EXPECT_EQ(editor().CurrentIndex, 0);

  WindowOptions().NewTabInsertType = 3;  // after the active page
  editor().NewTab(false);
  editor().Pages()->setCurrentIndex(0);
  editor().NewTab(false);
  // Slot 1 was put after slot 0. With page 0 active again, slot 2 goes directly behind it and so
  // before slot 1.
  EXPECT_EQ(pageTags(), (QList<int>{0, 2, 1}));
  WindowOptions().UserTabNaming = true;
  editor().NewTab(false);
  // Slot 2 on page 1 was active, so the fourth tab, slot 3, lands on page 2. Its caption counts
  // from one.
  EXPECT_EQ(pageCaptions().value(2), QStringLiteral("Tab 4"));
}

// Automatic names are checked directly for a fixed index first, then through real tabs, where the
// name is joined by the automatic time. In the chapter texts a star marks the focused chapter.
TEST_F(OggEditorTest, NewChaptersGetTheirAutomaticNamesAndTimes) {
  struct Case {
    const char *name;
    std::function<void(TOggSettings &)> set;
    const char *third;
  } cases[] = {
      {"defaults", [](TOggSettings &) {}, "Chapter 03"},
      {"number first", [](TOggSettings &s) { s.autoChapNameFirst = false; }, "03. Chapter"},
      {"three digits", [](TOggSettings &s) { s.autoChapNumLenght = 3; }, "Chapter 003"},
      {"no padding below 2", [](TOggSettings &s) { s.autoChapNumLenght = 0; }, "Chapter 3"},
      {"not numbered", [](TOggSettings &s) { s.autoChapNumbered = false; }, "Chapter"},
      {"not named", [](TOggSettings &s) { s.autoChapNamed = false; }, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes one setting from the defaults, so the change of the case before must be
    // wiped first.
    OggSettings() = {};
    c.set(OggSettings());
    // The index counts from zero: 2 is the third chapter, which the default width of two digits
    // turns into "03".
    EXPECT_EQ(OGGAutoChapName(2), QString::fromUtf8(c.third));
  }
  // The last case switched names off; without this reset the tabs below would get chapters with
  // empty names.
  OggSettings() = {};
  {
    // The default name speaks the interface language.
    InterfaceLanguageScope language;
    ASSERT_TRUE(language.Switch(QStringLiteral("it")));
    editor().NewTab(false);
    EXPECT_EQ(QString::fromStdString(current()),
              GetCmpText(Cmp::Chapter) + QStringLiteral(" 01@00:00:00.000*"));
    // Guards the check above: if the catalogue had stayed English, both sides would read "Chapter"
    // and the comparison would prove nothing about the language.
    EXPECT_NE(GetCmpText(Cmp::Chapter), QStringLiteral("Chapter"));
  }
  editor().NewTab(false);
  EXPECT_EQ(current(), "Chapter 01@00:00:00.000*");
  // Adding after the focused last chapter is adding last, with the automatic time.
  editor().AddChapter(3);
  EXPECT_EQ(current(), "Chapter 01@00:00:00.000 Chapter 02@00:05:00.000*");
  editor().AddChapter(0);
  // A chapter added first is named and timed for position one, whatever is already there. The
  // existing chapters are not renumbered, so "Chapter 01" appears twice.
  EXPECT_EQ(current(), "Chapter 01@00:00:00.000* Chapter 01@00:00:00.000 Chapter 02@00:05:00.000");
  OggSettings().autoFirstChap = false;
  editor().NewTab(false);
  EXPECT_EQ(current(), "");
  // Without a tab, adding makes one without an automatic first chapter. The first tab holds
  // chapters added since it was made: its closing asks, and "Discard" lets them go.
  dialogs().answers = {mrNo};
  CloseEditorTab(&window(), aeOGG, 0);
  CloseEditorTab(&window(), aeOGG, 0);
  // Two closings bring up only one question, since a tab without changes closes silently.
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown[0].caption, GetDlgText(Dlg::UnsavedChanges));
  editor().AddChapter(1);
  EXPECT_EQ(editor().Pages()->count(), 1);
  EXPECT_EQ(current(), "Chapter 01@00:00:00.000*");
}

TEST_F(OggEditorTest, ControlBarAndMenusReachTheEditor) {
  auto *newButton = comp<TSpeedButton>("SpB_qN_CtrlBa_AVCHD_OGG_new");
  // A click on a disabled button does nothing, so a disabled one would make the later checks fail
  // for the wrong reason.
  ASSERT_TRUE(newButton->isEnabled());
  QTest::mouseClick(newButton, Qt::LeftButton);
  EXPECT_EQ(current(), "");  // the bar's new tab starts without a chapter
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_CtrlBa_AVCHD_OGG_addLast"), Qt::LeftButton);
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_CtrlBa_AVCHD_OGG_addLast"), Qt::LeftButton);
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_CtrlBa_AVCHD_OGG_up"), Qt::LeftButton);
  // Moving up carries name and time along, so the list may stand out of time order.
  EXPECT_EQ(current(), "Chapter 02@00:05:00.000* Chapter 01@00:00:00.000");
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_CtrlBa_AVCHD_OGG_copy"), Qt::LeftButton);
  EXPECT_EQ(current(), "Chapter 02@00:05:00.000 Chapter 02@00:05:00.000* Chapter 01@00:00:00.000");
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_CtrlBa_AVCHD_OGG_del"), Qt::LeftButton);
  // Of three chapters the focused middle one goes, and the focus passes to the chapter that takes
  // its place.
  EXPECT_EQ(current(), "Chapter 02@00:05:00.000 Chapter 01@00:00:00.000*");
  comp<QAction>("Mit_OGG_VST_AddFirst")->trigger();
  EXPECT_EQ(current(), "Chapter 01@00:00:00.000* Chapter 02@00:05:00.000 Chapter 01@00:00:00.000");
  comp<QAction>("Mit_OGG_VST_MoveDown")->trigger();
  EXPECT_EQ(current(), "Chapter 02@00:05:00.000 Chapter 01@00:00:00.000* Chapter 01@00:00:00.000");
  comp<QAction>("Mit_uvo_Editors_New")->trigger();
  EXPECT_EQ(current(), "Chapter 01@00:00:00.000*");  // the menu's new tab has the automatic chapter
  EXPECT_EQ(editor().Pages()->count(), 2);
}

// A cut only marks the chapter; the source tab loses it when the paste succeeds. That is why the
// status after the cut is the same "copied" text, and why both tabs are checked after the paste.
TEST_F(OggEditorTest, CutAndPasteAcrossTabsThroughTheListMenu) {
  TOGGTab *first = tabWith(QStringLiteral("A@00:00:00.000 B@00:01:00.000 C@00:02:00.000"));
  TOGGTab *second = tabWith(QStringLiteral("X@00:10:00.000"));
  editor().Pages()->setCurrentIndex(editor().PageOf(first));
  first->Chapters->SetFocused(1);
  comp<QAction>("Mit_OGG_VST_Cut")->trigger();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::Copied));
  editor().Pages()->setCurrentIndex(editor().PageOf(second));
  ASSERT_EQ(editor().CurrentTab(), second);
  // The menu is never opened here, so its signal is emitted by hand to refresh the enabled states.
  // This must come before the trigger, as a disabled QAction ignores trigger().
  comp<QMenu>("PoM_OGG_VST")->aboutToShow();
  EXPECT_TRUE(comp<QAction>("Mit_OGG_VST_Paste")->isEnabled());
  comp<QAction>("Mit_OGG_VST_Paste")->trigger();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::CutPasteSuccessful));
  EXPECT_EQ(chaptersOf(second), "X@00:10:00.000 B@00:01:00.000*");
  EXPECT_EQ(chaptersOf(first), "A@00:00:00.000 C@00:02:00.000*");
  // A cut can be pasted once. In the source the focus has moved from B to C, the chapter that
  // followed it.
  EXPECT_TRUE(editor().Clipboard.IsEmpty());

  // A copy stays; clearing the tab that holds it empties the clipboard and disables Paste.
  comp<QAction>("Mit_OGG_VST_Copy")->trigger();
  comp<QAction>("Mit_OGG_VST_Paste")->trigger();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::CopyingCompletedSuccessfully));
  EXPECT_EQ(chaptersOf(second), "X@00:10:00.000 B@00:01:00.000 B@00:01:00.000*");
  editor().ClearTab();
  comp<QMenu>("PoM_OGG_VST")->aboutToShow();
  EXPECT_FALSE(comp<QAction>("Mit_OGG_VST_Paste")->isEnabled());
  EXPECT_EQ(pageCaptions().value(editor().PageOf(second)), GetCmpText(Cmp::NewOggOgmFile));
}

TEST_F(OggEditorTest, WheelAndHotkeysOnTheList) {
  THotKeys store(homeFile(QStringLiteral("Hotkeys.qnh")));
  // The global points to a store on this test's stack, so it is set back to null at the end,
  // before the store is destroyed.
  HotKeys = &store;
  TOGGTab *tab = tabWith(QStringLiteral("A@00:00:00.000 B@00:01:00.000 C@00:02:00.000"));
  tab->Chapters->SetFocused(0);
  // SetFocused changes only the chapter list; this call brings the view and its current row in
  // line with it.
  editor().ShowListFocus(*tab);
  WindowOptions().Looping = false;
  wheel(tab->List, 120);  // away from the user: the previous chapter, none before the first
  EXPECT_EQ(tab->Chapters->Focused(), 0);
  wheel(tab->List, -120);
  EXPECT_EQ(tab->Chapters->Focused(), 1);
  EXPECT_EQ(tab->List->currentIndex().row(), 1);
  WindowOptions().Looping = true;
  // Two notches in one event make two steps: from chapter 1 to 2, then past the end to 0, because
  // looping is on.
  wheel(tab->List, -240);
  EXPECT_EQ(tab->Chapters->Focused(), 0);

  // A drop moves the dragged (focused) chapter and leaves times alone.
  tab->List->setCurrentIndex(tab->Model->index(2, 0));
  tab->List->dropped(0, TListDropMode::On);
  // The drop row is the target position: C goes from row 2 to row 0 and stays focused, and the
  // settings caption below takes its new number, 1.
  EXPECT_EQ(current(), "C@00:02:00.000* A@00:00:00.000 B@00:01:00.000");
  auto *settings = comp<TPageControl>("PgC_ChapSettings");
  EXPECT_EQ(settings->tabText(settings->indexOf(comp<QWidget>("TaS_ChapSet_OGG"))),
            QStringLiteral("1. ") + GetCmpText(Cmp::Chapter));
  tab->List->dropped(-1, TListDropMode::Nowhere);
  // A drop on no row sends the dragged chapter to the end, which here restores the original order.
  EXPECT_EQ(current(), "A@00:00:00.000 B@00:01:00.000 C@00:02:00.000*");
  tab->Chapters->SetFocused(0);
  editor().ShowListFocus(*tab);

  QTest::keyClick(tab->List, Qt::Key_R);  // "Add Chapter last"
  // The new chapter is the fourth, hence "04", and its time is that of the last chapter plus the
  // five-minute step: 00:02 + 00:05 = 00:07.
  EXPECT_EQ(current(), "A@00:00:00.000 B@00:01:00.000 C@00:02:00.000 Chapter 04@00:07:00.000*");
  QTest::keyClick(tab->List, Qt::Key_M, Qt::ShiftModifier);  // "Move Element UP"
  QTest::keyClick(tab->List, Qt::Key_Delete);                // "Delete Element"
  // The new chapter was moved above C and then deleted, so the focus falls to C and the list is as
  // it was before the addition.
  EXPECT_EQ(current(), "A@00:00:00.000 B@00:01:00.000 C@00:02:00.000*");
  QTest::keyClick(tab->List, Qt::Key_D, Qt::ShiftModifier);  // "Duplicate Tab"
  EXPECT_EQ(editor().Pages()->count(), 2);
  // The duplicate takes over the chapters but not the focus: the source had C focused, the copy
  // starts at A.
  EXPECT_EQ(current(), "A@00:00:00.000* B@00:01:00.000 C@00:02:00.000");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TabSuccessfullyDuplicated));
  HotKeys = nullptr;
}

TEST_F(OggEditorTest, SettingsPanelShowsAndEditsTheFocusedChapter) {
  THotKeys store(homeFile(QStringLiteral("Hotkeys.qnh")));
  HotKeys = &store;
  TOGGTab *tab = tabWith(QStringLiteral("A@00:00:00.000 B@00:01:00.000"));
  auto *time = comp<TLabeledEdit>("LaE_qN_OGG_ChapTime");
  auto *name = comp<TLabeledEdit>("LaE_qN_OGG_ChapName");
  auto *panel = comp<QWidget>("Pan_ChapSet_OGG");
  auto *settings = comp<TPageControl>("PgC_ChapSettings");
  const int sheet = settings->indexOf(comp<QWidget>("TaS_ChapSet_OGG"));

  // Choosing a row in the view is enough to fill the panel; no refresh call is needed.
  tab->List->setCurrentIndex(tab->Model->index(1, 0));
  EXPECT_FALSE(panel->isHidden());
  EXPECT_EQ(time->edit()->text(), QStringLiteral("00:01:00.000"));
  EXPECT_EQ(name->edit()->text(), QStringLiteral("B"));
  EXPECT_EQ(settings->tabText(sheet), QStringLiteral("2. ") + GetCmpText(Cmp::Chapter));

  time->edit()->clear();
  QTest::keyClicks(time->edit(), QStringLiteral("1:02:03"));
  // The chapter follows the text while it is being typed, before the edit is left. The list shows
  // the time in full form, the edit leaves the short form alone so that the cursor is not
  // disturbed.
  EXPECT_EQ(current(), "A@00:00:00.000 B@01:02:03.000*");
  EXPECT_EQ(time->edit()->text(), QStringLiteral("1:02:03"));  // the edit keeps what was typed
  // Sent by hand, so the handler for leaving the edit runs without a real change of window focus.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(time->edit(), &leave);
  ASSERT_EQ(dialogs().shown.size(), 0);
  // A refused text gives back the time from before its edit, the one typed and left above.
  QTest::keyClicks(time->edit(), QStringLiteral("x"));
  // Unreadable text never reaches the chapter, which keeps its last good time; until the edit is
  // left, only the colour tells of the error.
  EXPECT_EQ(current(), "A@00:00:00.000 B@01:02:03.000*");
  EXPECT_EQ(time->edit()->palette().color(QPalette::Base), toQColor(WindowOptions().ColorTimeError));
  QApplication::sendEvent(time->edit(), &leave);
  ASSERT_EQ(dialogs().shown.size(), 1);  // the time-format message
  EXPECT_EQ(time->edit()->text(), QStringLiteral("01:02:03.000"));
  EXPECT_EQ(time->edit()->palette().color(QPalette::Base), QColor(Qt::white));

  name->edit()->setText(QStringLiteral("Middle"));
  EXPECT_EQ(current(), "A@00:00:00.000 Middle@01:02:03.000*");
  // The arrow key works from inside the name edit and moves the list's focus from chapter 2 to 1,
  // and the panel refills from there.
  QTest::keyClick(name->edit(), Qt::Key_Up);  // "Select Prior Element"
  EXPECT_EQ(name->edit()->text(), QStringLiteral("A"));
  EXPECT_EQ(settings->tabText(sheet), QStringLiteral("1. ") + GetCmpText(Cmp::Chapter));

  // No focused chapter: the panel goes.
  tab->List->setCurrentIndex(QModelIndex());
  EXPECT_TRUE(panel->isHidden());
  EXPECT_EQ(settings->tabText(sheet), QString());
  HotKeys = nullptr;
}

// Column numbers passed to the view are logical and fixed: 0 is the number, 1 the time, 2 the
// name. visualIndex() gives the place on screen, which is what the ColPos settings store.
TEST_F(OggEditorTest, ColumnsFollowTheHeaderMenuAndStayInStepAcrossTabs) {
  TOGGTab *first = tabWith(QStringLiteral("A@00:00:00.000"));
  TOGGTab *second = tabWith(QStringLiteral("B@00:00:00.000"));
  comp<QAction>("Mit_OGG_VSTHeader_ShowColChapNum")->trigger();
  EXPECT_FALSE(OggSettings().ColShowChapNumber);
  EXPECT_TRUE(first->List->isColumnHidden(0));
  EXPECT_TRUE(second->List->isColumnHidden(0));
  EXPECT_FALSE(comp<QAction>("Mit_OGG_VSTHeader_ShowColChapNum")->isChecked());

  // A user's width goes into the settings and, with ColResizeAll, into every tab.
  second->List->header()->resizeSection(1, 140);
  EXPECT_EQ(OggSettings().ColWidthChapTime, 140);
  EXPECT_EQ(first->List->columnWidth(1), 140);
  // A column dragged before the Number column goes back behind it; positions follow in all tabs.
  QHeaderView *header = second->List->header();
  // The drag alone would give name, number, time. The number column is put back in front, leaving
  // number, name, time, so name is stored at 1 and time at 2.
  header->moveSection(header->visualIndex(2), 0);
  EXPECT_EQ(header->visualIndex(0), 0);
  EXPECT_EQ(OggSettings().ColPosChapName, 1);
  EXPECT_EQ(OggSettings().ColPosChapTime, 2);
  EXPECT_EQ(first->List->header()->visualIndex(2), 1);

  comp<QAction>("Mit_OGG_VSTHeader_ResetCols")->trigger();
  EXPECT_TRUE(OggSettings().ColShowChapNumber);
  EXPECT_EQ(OggSettings().ColWidthChapTime, 100);
  EXPECT_EQ(OggSettings().ColPosChapTime, 1);
  for (TOGGTab *tab : {first, second}) {
    EXPECT_FALSE(tab->List->isColumnHidden(0));
    // The stored width, or wider where the caption needs more.
    EXPECT_EQ(tab->List->columnWidth(1), std::max(100, tab->List->header()->sectionSizeHint(1)));
    EXPECT_EQ(tab->List->header()->visualIndex(1), 1);
  }
}

TEST_F(OggEditorTest, ToolsReportAMissingStartChapter) {
  TOGGTab *tab = tabWith(QStringLiteral("A@00:00:05.000 B@00:01:00.000"));
  tab->List->setCurrentIndex(QModelIndex());
  ASSERT_TRUE(EditorsOf(MainWindow).Has<TChapterTimeEditor>(aeOGG));
  TChapterTimeEditor &times = *EditorsOf(MainWindow).Find<TChapterTimeEditor>(aeOGG);
  // The shift is in nanoseconds, here ten seconds back. With no focused chapter the range has no
  // start, so a message appears and no time changes.
  times.MoveChapterTimes(arFromFocused, 0, -10'000'000'000);
  ASSERT_EQ(dialogs().shown.size(), 1);  // "No start chapter"
  EXPECT_EQ(current(), "A@00:00:05.000 B@00:01:00.000");
  times.MoveChapterTimes(arAll, 0, -10'000'000'000);
  // Times stop at zero: 5 s less 10 s gives 0, while 60 s less 10 s gives 50 s. The distance
  // between chapters may therefore shrink.
  EXPECT_EQ(current(), "A@00:00:00.000 B@00:00:50.000");
  times.GenerateChapterRun(2, true, 60'000'000'000, 0, false, false, false, false, false, 1);
  // The run continues the current tab: one minute after 00:50 comes 01:50, then 02:50, and the
  // numbering goes on from the two chapters present.
  EXPECT_EQ(current(), "A@00:00:00.000 B@00:00:50.000 Chapter 03@00:01:50.000 Chapter 04@00:02:50.000*");
  times.GenerateChapterRun(1, false, 60'000'000'000, 0, false, false, false, false, false, 1);
  EXPECT_EQ(editor().Pages()->count(), 2);
  // With the second argument false the run goes into a tab of its own, starting at zero and at
  // number one.
  EXPECT_EQ(current(), "Chapter 01@00:00:00.000*");
}

TEST_F(OggEditorTest, NamingWalksTheRangeAndStopsWhenTheListRunsOut) {
  tabWith(QStringLiteral("a@00:00:00.000 b@00:01:00.000 c@00:02:00.000 d@00:03:00.000 e@00:04:00.000"));
  QStringList names{QStringLiteral("One"), QStringLiteral("Two")};
  editor().NameChapters(QStringLiteral("Part"), true, names, 0, false, true, false, false, arAll, true, 2);
  EXPECT_EQ(current(), "One@00:00:00.000* Two@00:01:00.000 c@00:02:00.000 d@00:03:00.000 e@00:04:00.000");
  // The names are taken out of the caller's own list when one tab is named. Two names serve two
  // chapters, and the remaining three are left untouched, not given the fallback text.
  EXPECT_TRUE(names.isEmpty());
  // Now the names come from the text and the position, with the number in front and padded to
  // three digits.
  editor().NameChapters(QStringLiteral("Part"), true, names, 0, false, false, false, false, arAll, false, 3);
  EXPECT_EQ(current(),
            "001. Part@00:00:00.000* 002. Part@00:01:00.000 003. Part@00:02:00.000 004. Part@00:03:00.000 "
            "005. Part@00:04:00.000");
  // Range 5 with a count of 2 in every tab; each tab draws from its own copy of the list.
  tabWith(QStringLiteral("x@00:00:00.000 y@00:01:00.000 z@00:02:00.000"));
  editor().Tab(0)->Chapters->SetFocused(3);
  editor().Tab(1)->Chapters->SetFocused(0);
  names = QStringList{QStringLiteral("N")};
  editor().NameChapters(QString(), false, names, 2, true, false, false, true, arCountFromFocused, true, 2);
  // The range covers x and y, but the single name is used up on x, so y keeps its name. In the
  // other tab the range starts at the fourth chapter in the same way, and "005. Part" stays.
  EXPECT_EQ(chaptersOf(editor().Tab(1)), "N@00:00:00.000* y@00:01:00.000 z@00:02:00.000");
  EXPECT_EQ(chaptersOf(editor().Tab(0)),
            "001. Part@00:00:00.000 002. Part@00:01:00.000 003. Part@00:02:00.000 N@00:03:00.000* "
            "005. Part@00:04:00.000");
  // Unlike the run over one tab, the caller's list is still whole, which lets the second tab start
  // with the same name as the first.
  EXPECT_EQ(names.size(), 1);
}

// The same two buttons are probed with status help on and then off, so the second pair shows which
// text depends on the setting.
TEST_F(OggEditorTest, ButtonsShowTheirStatusHelp) {
  QWidget *favorites = comp<QWidget>("SpB_qN_OGG_ChapNameFavs");
  QWidget *duplicates = comp<QWidget>("SpB_qN_OGG_DelChapsByDupTimes");
  EXPECT_EQ(StatusHelpOnEnter(window(), favorites), GetCmpText(Cmp::OpenTextFavorites));
  EXPECT_EQ(StatusHelpOnEnter(window(), duplicates), GetHlpText(Hlp::LeftClickCurrentTabRight));
  // Help switched off: only the duplicate-times button's forced text still shows.
  WindowOptions().ShowHelpStB = false;
  EXPECT_EQ(StatusHelpOnEnter(window(), favorites), QString());
  EXPECT_EQ(StatusHelpOnEnter(window(), duplicates), GetHlpText(Hlp::LeftClickCurrentTabRight));
}
