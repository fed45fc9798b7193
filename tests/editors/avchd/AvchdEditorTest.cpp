// The multiAVCHD editor in the window: new tabs and chapters with their thumbnails, the chapter
// panel with its checks on leaving a time, the columns and their header menu, the thumbnail
// time generator panel, and saving a tab and loading it back.
#include "editors/EditorTestSupport.h"
#include "editors/avchd/AvchdEditor.h"
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"
#include "services/editors/avchd/AvchdSettings.h"
#include "shell/FavoritesPanelStandIn.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"
#include "support/FixturePage.h"
#include "support/InterfaceLanguageScope.h"
#include "support/StatusHelpProbe.h"
#include "support/TestSupport.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <deque>

using namespace quillon;
using namespace quillon::test;

namespace {

// Times in the chapter model are 64-bit nanosecond counts, so 300 * kSecond is 300'000'000'000,
// far more than 32 bits hold.
constexpr int64_t kSecond = 1'000'000'000;

// Takes the place of the real dialogs, so no modal box waits for a user. Each request is stored
// before it is answered, which lets a test count the boxes, read their texts and set the answers
// beforehand.
class RecordingDialogs : public DialogService {
public:
  // Answers are used up in the order they were queued. A box without a queued answer still returns
  // mrOk, so an unexpected box does not stop the run and shows only in the size of shown.
  int showMessage(const TMessageDialog &dialog) override {
    shown.append(dialog);
    if (answers.empty())
      return mrOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<int> answers;  // one result per message box, then mrOk
  // Works like showMessage with its own queue. With nothing queued the result is an empty list,
  // that is, no file name at all.
  QStringList showFileDialog(const TFileDialogRequest &request) override {
    fileRequests.append(request);
    if (fileAnswers.empty())
      return {};
    QStringList answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
  QList<TMessageDialog> shown;
  QList<TFileDialogRequest> fileRequests;
  std::deque<QStringList> fileAnswers;
};

// Sends the focus-out event straight to the inner line edit. The checks on leaving therefore run
// at once, inside this call, and do not depend on the window system really moving the focus.
void leave(TLabeledEdit *edit) {
  QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(edit->edit(), &event);
}

}  // namespace

// Builds a real main window with the AVCHD editor page for each test and replaces only the
// dialogs. Tests drive it through named components, actions and key events, then read the result
// from the model, the settings, the status bar or current(). Settings and shared state are global,
// so they are reset both before and after a test.
class AvchdEditorTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    ResetSharedState();
    ResetLanguageState();
    AvchdSettings() = {};
    auto dialogs = std::make_unique<RecordingDialogs>();
    // The pointer has to be taken before the move, which leaves the local unique_ptr empty.
    m_dialogs = dialogs.get();
    SetDialogService(std::move(dialogs));
    m_window = std::make_unique<TFrm_uvo>(ProgramWindowState());
    m_window->resize(1100, 640);
    // The page activation below goes through the global MainWindow, so the window must be
    // registered first, and the editor must have been made on it.
    SetMainWindow(m_window.get());
    CreateXBar(m_window.get());
    m_editor.make(*m_window, ProgramWindowState());
    ActivateEditorPage(MainWindow, aeAVCHD);
    WindowOptions().autoFocusValues = false;
    m_window->show();
    // A fatal failure here makes the test framework skip the test body, while TearDown still runs.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
  }
  void TearDown() override {
    // Undoes SetUp from the inside out: the editor goes before the window it was made on, and the
    // global window pointer is cleared before the window is destroyed.
    m_editor.reset();
    SetMainWindow(nullptr);
    m_window.reset();
    SetDialogService(nullptr);
    AvchdSettings() = {};
    ResetSharedState();
    QuillonHomeTest::TearDown();
  }

  TAVCHD &editor() { return *m_editor; }
  TFrm_uvo &window() { return *m_window; }
  RecordingDialogs &dialogs() { return *m_dialogs; }
  template <class T>
  T *comp(const char *name) {
    return m_window->comp<T>(QLatin1String(name));
  }
  // "Name1|time|thumbnail" per chapter of the current tab, the focused one marked with "*".
  std::string current() const {
    // A missing tab gives "(no tab)", whereas a tab without chapters gives an empty string, so an
    // expectation can tell the two apart.
    const TAVCHDTab *tab = m_editor->CurrentTab();
    if (!tab)
      return "(no tab)";
    QStringList words;
    for (int row = 0; row < tab->Chapters->Count(); ++row) {
      // The raw TimeText is used, not a text made from TimeNs, so a half-typed or wrong time shows
      // up in the result as well.
      const TChapData &c = *tab->Chapters->At(row);
      words << c.Name + u'|' + c.TimeText + u'|' + AvchdThumbnailText(c) +
                   (row == tab->Chapters->Focused() ? "*" : "");
    }
    return words.join(u' ').toStdString();
  }
  QString statusText() const { return m_window->comp<TStatusBar>(QStringLiteral("StB_uvo"))->panelText(); }
  QString helpOn(const char *name) { return StatusHelpOnEnter(*m_window, comp<QWidget>(name)); }

private:
  std::unique_ptr<TFrm_uvo> m_window;
  FixturePage<TAVCHD> m_editor;
  // Not owned: the object was handed to the dialog service, so this is valid only while that
  // service is installed.
  RecordingDialogs *m_dialogs = nullptr;
};

// Thumbnail times depend on the neighbouring chapter, so adding a chapter also changes the
// thumbnail of the one before it. The expected strings therefore list the whole tab after each
// step.
TEST_F(AvchdEditorTest, NewTabsAndChaptersGetNamesTimesAndThumbnails) {
  comp<QAction>("Mit_uvo_Editors_New")->trigger();
  EXPECT_EQ(current(), "Chapter 01|00:00:00.000|00:00:00.000*");
  EXPECT_EQ(editor().Pages()->tabText(0), GetCmpText(Cmp::NewMultiAVCHDFile));
  EXPECT_EQ(AvchdName(*editor().CurrentTab()->Chapters->At(0), 2), QString());
  // The new chapter comes five minutes after the last one. Chapter 01 now has a successor and
  // moves to the middle, (0:00 + 5:00) / 2 = 2:30; the last chapter has none and uses its own
  // time.
  QTest::mouseClick(comp<TSpeedButton>("SpB_qN_CtrlBa_AVCHD_OGG_addLast"), Qt::LeftButton);
  EXPECT_EQ(current(), "Chapter 01|00:00:00.000|00:02:30.000 Chapter 02|00:05:00.000|00:05:00.000*");
  // In this mode the end of the movie serves as successor of the last chapter. With the default
  // duration of two hours, chapter 03 at 10:00 gets (10:00 + 120:00) / 2 = 65:00, shown as
  // 01:05:00.
  AvchdSettings().ThumbnailMode = tmTimeMiddleMovieDuration;
  editor().AddChapter(3);  // after the focused last chapter: as added last
  EXPECT_EQ(current(),
            "Chapter 01|00:00:00.000|00:02:30.000 Chapter 02|00:05:00.000|00:07:30.000 "
            "Chapter 03|00:10:00.000|01:05:00.000*");
  // Inserting at the front must renumber the chapters behind it: the three present ones move to 2,
  // 3 and 4.
  comp<QAction>("Mit_AVCHD_VST_AddFirst")->trigger();
  EXPECT_EQ(editor().CurrentTab()->Chapters->At(0)->Number, QStringLiteral("1"));
  EXPECT_EQ(editor().CurrentTab()->Chapters->At(3)->Number, QStringLiteral("4"));

  // Two tabs compare by their four name lines only.
  TAVCHDTab *first = editor().CurrentTab();
  editor().DuplicateTab(first->Index);
  TAVCHDTab *copy = editor().CurrentTab();
  EXPECT_EQ(copy->CompareTo(*first), 1);
  SetAvchdName(*copy->Chapters->At(2), 4, QStringLiteral("differs"));
  EXPECT_EQ(copy->CompareTo(*first), 8);
  copy->Chapters->SetFocused(0);
  // The copy now has three chapters against four. The differing count gives 12, although the
  // changed fourth name line is still in the copy.
  editor().DeleteChapter();
  EXPECT_EQ(copy->CompareTo(*first), 12);
}

// The edits work in two stages. Typing writes the raw text to the chapter and colours the field;
// leaving parses the text and either stores the value in normal form or restores the old one.
TEST_F(AvchdEditorTest, ChapterPanelChecksTimesWhenLeft) {
  editor().NewTab(false);
  editor().AddChapter(1);
  TAVCHDTab *tab = editor().CurrentTab();
  auto *time = comp<TLabeledEdit>("LaE_qN_AVCHD_ChapTime");
  auto *thumbnail = comp<TLabeledEdit>("LaE_qN_AVCHD_ChapThumbnail");
  auto *name3 = comp<TLabeledEdit>("LaE_qN_AVCHD_ChapName3");
  auto *settings = comp<TPageControl>("PgC_ChapSettings");
  // The sheet is looked up by its widget, so the test does not depend on the order of the pages.
  const int sheet = settings->indexOf(comp<QWidget>("TaS_ChapSet_AVCHD"));
  EXPECT_EQ(settings->tabText(sheet), QStringLiteral("2. ") + GetCmpText(Cmp::Chapter));
  EXPECT_EQ(thumbnail->edit()->text(), QStringLiteral("00:05:00.000"));

  // While typed, a text goes to the list as it is; its value only when the edit is left.
  time->edit()->clear();
  QTest::keyClicks(time->edit(), QStringLiteral("abc"));
  EXPECT_EQ(current(), "Chapter 01|00:00:00.000|00:02:30.000 Chapter 02|abc|00:05:00.000*");
  EXPECT_EQ(tab->Model->index(1, acTime).data().toString(), QStringLiteral("abc"));
  EXPECT_EQ(time->edit()->palette().color(QPalette::Base), toQColor(WindowOptions().ColorTimeError));
  // The stored value is still the 300 seconds from before the typing. It is what the text can be
  // restored from when the edit is left.
  EXPECT_EQ(tab->Chapters->At(1)->TimeNs, 300 * kSecond);
  leave(time);
  ASSERT_EQ(dialogs().shown.size(), 1);  // "Incorrect time format"
  EXPECT_EQ(time->edit()->text(), QStringLiteral("00:05:00.000"));
  EXPECT_EQ(current(), "Chapter 01|00:00:00.000|00:02:30.000 Chapter 02|00:05:00.000|00:05:00.000*");

  // A short form is accepted and rewritten: 1:02:03 is 3600 + 120 + 3 = 3723 seconds and comes
  // back as 01:02:03.000.
  time->edit()->setText(QStringLiteral("1:02:03"));
  leave(time);
  EXPECT_EQ(time->edit()->text(), QStringLiteral("01:02:03.000"));
  EXPECT_EQ(tab->Chapters->At(1)->TimeNs, 3723 * kSecond);
  // Nine fraction digits keep their precision behind a three-digit text.
  thumbnail->edit()->setText(QStringLiteral("00:00:01.123456789"));
  leave(thumbnail);
  EXPECT_EQ(thumbnail->edit()->text(), QStringLiteral("00:00:01.123"));
  EXPECT_EQ(tab->Chapters->At(1)->ExtraNs, 1'123'456'789);
  // Still the one box from "abc": the two valid times raised none.
  EXPECT_EQ(dialogs().shown.size(), 1);

  // A name line has nothing to check, so its text is in the list at once, without leaving the
  // edit.
  name3->edit()->setText(QStringLiteral("third line"));
  EXPECT_EQ(tab->Model->index(1, acName3).data().toString(), QStringLiteral("third line"));

  // Deleting the only chapter of a tab leaves no chapter to show: the panel goes.
  editor().NewTab(false);
  // A new tab starts with one chapter, so a single delete empties it.
  comp<QAction>("Mit_AVCHD_VST_Delete")->trigger();
  EXPECT_TRUE(editor().CurrentTab()->Chapters->IsEmpty());
  EXPECT_TRUE(comp<QWidget>("Pan_ChapSet_AVCHD")->isHidden());
  EXPECT_EQ(settings->tabText(sheet), QString());
}

TEST_F(AvchdEditorTest, KeysOfTheListAndThePanelEditsRunTheirCommands) {
  THotKeys store(homeFile(QStringLiteral("Hotkeys.qnh")));
  // The key commands look up their keys through this global pointer, so it has to be set before
  // the first key is sent.
  HotKeys = &store;
  // Three chapters 100 seconds apart, at 0, 100 and 200 seconds. The first thumbnail is therefore
  // at 50 seconds, the value expected further down.
  editor().GenerateChapters(3, false, 100 * kSecond, false, false, false, 1);
  TAVCHDTab *tab = editor().CurrentTab();
  tab->List->setCurrentIndex(tab->Model->index(0, 0));
  auto *thumbnail = comp<TLabeledEdit>("LaE_qN_AVCHD_ChapThumbnail");
  auto *name2 = comp<TLabeledEdit>("LaE_qN_AVCHD_ChapName2");
  auto *generator = comp<QWidget>("Pan_ChapSet_AVCHD_Thumbnail");

  // The list's commands: the shared ones and the editor's own.
  QTest::keyClick(tab->List, Qt::Key_R);  // "Add Chapter last"
  EXPECT_EQ(tab->Chapters->Count(), 4);
  EXPECT_EQ(tab->Chapters->Focused(), 3);
  // The focus moves along with the chapter, from row 3 to row 2.
  QTest::keyClick(tab->List, Qt::Key_M, Qt::ShiftModifier);  // "Move Element UP"
  EXPECT_EQ(tab->Chapters->Focused(), 2);
  EXPECT_TRUE(generator->isHidden());
  QTest::keyClick(tab->List, Qt::Key_T);  // "Thumbnail Time Generator"
  EXPECT_FALSE(generator->isHidden());
  // The generator takes the place of the chapter panel, so it is closed before the edits of that
  // panel are used.
  editor().CloseThumbnailGenerator();

  // A name line steps through the list.
  tab->List->setCurrentIndex(tab->Model->index(0, 0));
  QTest::keyClick(name2->edit(), Qt::Key_Down);  // "Select Next Element"
  EXPECT_EQ(tab->Chapters->Focused(), 1);
  QTest::keyClick(name2->edit(), Qt::Key_Up);  // "Select Prior Element"
  EXPECT_EQ(tab->Chapters->Focused(), 0);

  // A time edit judges what was typed before the focus steps on.
  thumbnail->edit()->clear();
  QTest::keyClicks(thumbnail->edit(), QStringLiteral("abc"));
  // The order matters here: the text belongs to the first chapter and must be judged before the
  // second one becomes current. The first chapter keeps its 50 seconds, and the edit then shows
  // the second chapter's thumbnail.
  QTest::keyClick(thumbnail->edit(), Qt::Key_Down);
  ASSERT_EQ(dialogs().shown.size(), 1);  // "Incorrect time format"
  EXPECT_EQ(AvchdThumbnailText(*tab->Chapters->At(0)), QStringLiteral("00:00:50.000"));
  EXPECT_EQ(tab->Chapters->Focused(), 1);
  EXPECT_EQ(thumbnail->edit()->text(), AvchdThumbnailText(*tab->Chapters->At(1)));
  // The store is a local object, so the global pointer to it is cleared before the scope ends.
  HotKeys = nullptr;
}

TEST_F(AvchdEditorTest, NameFavouritesFillTheLineTheyBelongTo) {
  THotKeys keys(homeFile(QStringLiteral("Hotkeys.qnh")));
  HotKeys = &keys;
  TFavorites store(homeFile(QStringLiteral("Favorites.qnf")));
  Favorites = &store;
  ScriptedFavoritesPanel panel(store, &window());
  // Both are references into the panel: category tells which list the editor asked for, and
  // setting chosen decides what the next opening picks.
  int &category = panel.category;
  QString &chosen = panel.chosen;
  editor().NewTab(false);
  auto *name2 = comp<TLabeledEdit>("LaE_qN_AVCHD_ChapName2");
  auto *name3 = comp<TLabeledEdit>("LaE_qN_AVCHD_ChapName3");
  editor().TabSheetShow(editor().CurrentTab()->TabSheet);  // the buttons follow the routine
  auto *button = comp<QAbstractButton>("SpE_qN_AVCHD_ChapName3Favs");
  ASSERT_TRUE(button->isEnabled());

  chosen = QStringLiteral("Bonus");
  button->click();
  // The category is the number of the name line, so each line has favourites of its own.
  EXPECT_EQ(category, 3);
  EXPECT_EQ(name3->edit()->text(), QStringLiteral("Bonus"));
  EXPECT_EQ(AvchdName(*editor().CurrentTab()->Chapters->At(0), 3), QStringLiteral("Bonus"));
  // In append mode the pick is added to the text already there. Name 2 was empty, so it holds just
  // " scene" with the leading space kept, and name 3 must not change.
  store.SetAppend(true);
  chosen = QStringLiteral(" scene");
  QTest::keyClick(name2->edit(), Qt::Key_Return);  // "Open Text Favorites"
  EXPECT_EQ(name2->edit()->text(), QStringLiteral(" scene"));
  EXPECT_EQ(name3->edit()->text(), QStringLiteral("Bonus"));
  // Nothing picked: the line stays.
  chosen.clear();
  button->click();
  EXPECT_EQ(name3->edit()->text(), QStringLiteral("Bonus"));
  Favorites = nullptr;
  HotKeys = nullptr;
}

// Column visibility, order and widths live in the shared settings, so a change made in one tab has
// to reach the others. Two tabs are opened to see both sides.
TEST_F(AvchdEditorTest, ColumnsFollowTheHeaderMenuAndStayInStep) {
  editor().NewTab(false);
  editor().NewTab(false);
  TAVCHDTab *first = editor().Tab(0);
  TAVCHDTab *second = editor().Tab(1);
  comp<QAction>("Mit_AVCHD_VSTHeader_ShowColThumbnail")->trigger();
  EXPECT_FALSE(AvchdSettings().ColShowThumbnail);
  EXPECT_TRUE(first->List->isColumnHidden(acThumbnail));
  EXPECT_TRUE(second->List->isColumnHidden(acThumbnail));
  EXPECT_FALSE(comp<QAction>("Mit_AVCHD_VSTHeader_ShowColThumbnail")->isChecked());
  comp<QAction>("Mit_AVCHD_VSTHeader_ShowColChapName3")->trigger();
  EXPECT_TRUE(second->List->isColumnHidden(acName3));

  // A dragged column never takes the Number column's place; positions follow in every tab.
  QHeaderView *header = second->List->header();
  // moveSection takes visual positions, hence the lookup for Name 2. The drop on position 0 ends
  // at position 1, because Number keeps the front.
  header->moveSection(header->visualIndex(acName2), 0);
  EXPECT_EQ(header->visualIndex(acNumber), 0);
  EXPECT_EQ(AvchdSettings().ColPosChapName2, 1);
  EXPECT_EQ(first->List->header()->visualIndex(acName2), 1);

  // Widths go into the settings; with ColResizeAll off other tabs keep theirs.
  AvchdSettings().ColResizeAll = false;
  // resizeSection takes the logical column, so the earlier move does not matter here.
  header->resizeSection(acName4, 150);
  EXPECT_EQ(AvchdSettings().ColWidthChapName4, 150);
  EXPECT_EQ(first->List->columnWidth(acName4), 100);

  // Name 1 fills the tab, but never gets narrower than 100.
  editor().CurrentTab()->TabSheet->resize(300, 200);
  editor().ResizeNameColumns();
  EXPECT_EQ(first->List->columnWidth(acName1), 100);

  // The reset restores visibility and order in the settings, and the widths only in the lists:
  // Name 4 is 100 wide again in both tabs while its setting stays at 150.
  comp<QAction>("Mit_AVCHD_VSTHeader_ResetCols")->trigger();
  EXPECT_TRUE(AvchdSettings().ColShowThumbnail && AvchdSettings().ColShowChapName3);
  EXPECT_EQ(AvchdSettings().ColWidthChapName4, 150);  // the stored widths stay
  EXPECT_EQ(AvchdSettings().ColPosChapName2, 3);
  for (TAVCHDTab *tab : {first, second}) {
    EXPECT_FALSE(tab->List->isColumnHidden(acThumbnail));
    EXPECT_EQ(tab->List->columnWidth(acName4), 100);
    EXPECT_EQ(tab->List->header()->visualIndex(acName2), 3);
  }
  EXPECT_TRUE(comp<QAction>("Mit_AVCHD_VSTHeader_ShowColThumbnail")->isChecked());
}

// The three chapters lie at 0, 100 and 200 seconds. The panel first applies the movie rule to all
// of them, then the variable rule from the second one on.
TEST_F(AvchdEditorTest, ThumbnailGeneratorPanel) {
  editor().GenerateChapters(3, false, 100 * kSecond, false, false, false, 1);
  auto *generator = comp<QWidget>("Pan_ChapSet_AVCHD_Thumbnail");
  auto *chapterPanel = comp<QWidget>("Pan_ChapSet_AVCHD");
  auto *movie = comp<TLabeledEdit>("LaE_AVCHD_Thumbnail_Movie");
  auto *variable = comp<TLabeledEdit>("LaE_AVCHD_Thumbnail_Variable");
  EXPECT_TRUE(generator->isHidden());
  QTest::mouseClick(comp<TSpeedButton>("SpB_AVCHD_ThumbnailGenerator"), Qt::LeftButton);
  EXPECT_FALSE(generator->isHidden());
  EXPECT_TRUE(chapterPanel->isHidden());
  EXPECT_TRUE(comp<QRadioButton>("RaB_AVCHD_Thumbnail_Middle")->isChecked());
  EXPECT_FALSE(movie->isEnabled());
  // The duration fields show nine fraction digits, unlike the chapter edits with three.
  EXPECT_EQ(movie->edit()->text(), QStringLiteral("02:00:00.000000000"));

  comp<QRadioButton>("RaB_AVCHD_Thumbnail_MiddleMovie")->click();
  EXPECT_EQ(AvchdSettings().ThumbnailMode, tmTimeMiddleMovieDuration);
  // Only the field that the chosen rule needs can be edited.
  EXPECT_TRUE(movie->isEnabled());
  EXPECT_FALSE(variable->isEnabled());
  movie->edit()->setText(QStringLiteral("00:04:10"));
  leave(movie);
  EXPECT_EQ(movie->edit()->text(), QStringLiteral("00:04:10.000000000"));
  EXPECT_EQ(AvchdSettings().ThumbnailMovieDuration, 250 * kSecond);
  // Same two stages as in the chapter panel: the colour changes while the text is wrong, and
  // leaving shows a box and puts back the 250 seconds stored before.
  movie->edit()->setText(QStringLiteral("later"));
  EXPECT_EQ(movie->edit()->palette().color(QPalette::Base), toQColor(WindowOptions().ColorTimeError));
  leave(movie);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(movie->edit()->text(), QStringLiteral("00:04:10.000000000"));

  // This button applies the rule and leaves the generator open. The last chapter gets the middle
  // between itself and the end of the movie, (200 + 250) / 2 = 225 seconds, shown as 00:03:45.
  comp<QPushButton>("BiB_AVCHD_Thumbnail_OK")->click();
  EXPECT_FALSE(generator->isHidden());
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ThumbnailTimesSuccessfully));
  EXPECT_EQ(current(),
            "Chapter 01|00:00:00.000|00:00:50.000 Chapter 02|00:01:40.000|00:02:30.000 "
            "Chapter 03|00:03:20.000|00:03:45.000*");

  // From the selected chapter with the variable rule; OK and exit brings the chapter panel back.
  comp<QRadioButton>("RaB_AVCHD_ThumbnailStartSelected")->click();
  EXPECT_FALSE(AvchdSettings().ThumbnailStartFirst);
  comp<QRadioButton>("RaB_AVCHD_Thumbnail_Variable")->click();
  editor().CurrentTab()->List->setCurrentIndex(editor().CurrentTab()->Model->index(1, 0));
  EXPECT_TRUE(chapterPanel->isHidden());  // the open generator keeps its place
  // The variable rule adds one second to the chapter's own time: 100 becomes 101 and 200 becomes
  // 201 seconds. The first chapter lies before the selected one and keeps its 50 seconds.
  comp<QPushButton>("BiB_AVCHD_Thumbnail_OKExit")->click();
  EXPECT_TRUE(generator->isHidden());
  EXPECT_FALSE(chapterPanel->isHidden());
  EXPECT_EQ(current(),
            "Chapter 01|00:00:00.000|00:00:50.000 Chapter 02|00:01:40.000|00:01:41.000* "
            "Chapter 03|00:03:20.000|00:03:21.000");
}

TEST_F(AvchdEditorTest, MovieDurationFromAFile) {
  QStringList probed;
  // Replaces the media reader, so the file name alone picks the outcome and no such file has to
  // exist. False means the file is passed over silently; true hands over a result that holds a
  // duration, a status and a text.
  editor().ProbeDuration = [&probed](const QString &fileName, TMediaDuration &result) {
    probed << fileName;
    if (fileName.endsWith(QLatin1String(".wav")))
      return false;  // no duration source: ignored
    if (fileName.endsWith(QLatin1String("good.mkv")))
      result = {3600 * kSecond, 0, {}};
    else if (fileName.endsWith(QLatin1String("partial.mkv")))
      result = {1800 * kSecond, 1, QStringLiteral("warning text")};
    else if (fileName.endsWith(QLatin1String("bad.mkv")))
      result = {0, 1, QStringLiteral("not readable")};
    else
      result = {0, 200, QStringLiteral("reader failed")};
    return true;
  };
  editor().NewTab(false);
  editor().OpenThumbnailGenerator();
  comp<QRadioButton>("RaB_AVCHD_Thumbnail_MiddleMovie")->click();
  auto *movie = comp<TLabeledEdit>("LaE_AVCHD_Thumbnail_Movie");
  ASSERT_TRUE(comp<TSpeedButton>("SpB_AVCHD_Thumbnail_Movie")->isEnabled());

  // The answer has to be queued before the click, because the file dialog is asked while the click
  // is being handled.
  dialogs().fileAnswers.push_back({homeFile(QStringLiteral("good.mkv"))});
  QTest::mouseClick(comp<TSpeedButton>("SpB_AVCHD_Thumbnail_Movie"), Qt::LeftButton);
  EXPECT_EQ(AvchdSettings().ThumbnailMovieDuration, 3600 * kSecond);
  EXPECT_EQ(movie->edit()->text(), QStringLiteral("01:00:00.000000000"));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined));

  // A status other than 0 does not reject the result as long as there is a duration: the 1800
  // seconds are taken and the warning is added to the status text.
  editor().SetMovieDurationFromFile(homeFile(QStringLiteral("partial.mkv")));
  EXPECT_EQ(AvchdSettings().ThumbnailMovieDuration, 1800 * kSecond);
  EXPECT_EQ(statusText(),
            GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined) + QStringLiteral(" -> warning text"));

  editor().SetMovieDurationFromFile(homeFile(QStringLiteral("sound.wav")));
  editor().SetMovieDurationFromFile(homeFile(QStringLiteral("bad.mkv")));
  editor().SetMovieDurationFromFile(homeFile(QStringLiteral("list.xspf")));
  // None of the three files gave a duration, so the last good value stays.
  EXPECT_EQ(AvchdSettings().ThumbnailMovieDuration, 1800 * kSecond);
  ASSERT_EQ(dialogs().shown.size(), 2);  // the unreadable file and the failed reader, not the WAV
  EXPECT_TRUE(dialogs().shown[0].text.contains(QStringLiteral("not readable")));
  EXPECT_TRUE(dialogs().shown[1].text.contains(QStringLiteral("reader failed")));
  // All five files reached the probe, the WAV included; it is the probe's answer that makes the
  // editor ignore it.
  EXPECT_EQ(probed.size(), 5);
}

// Chapters 300 seconds apart get thumbnails at 2:30, 7:30 and, for the last one, its own 10:00.
// The same three values must come back from the file.
TEST_F(AvchdEditorTest, SavedTabsLoadBackWithTheirThumbnails) {
  editor().GenerateChapters(3, false, 300 * kSecond, false, false, false, 1);
  SetAvchdName(*editor().CurrentTab()->Chapters->At(1), 2, QStringLiteral("line two"));
  const QString fileName = homeFile(QStringLiteral("saved.txt"));
  dialogs().fileAnswers.push_back({fileName});
  FilebarSaveAs(MainWindow, false);
  // An empty list here means that the saving reported nothing.
  ASSERT_TRUE(dialogs().shown.isEmpty());
  EXPECT_TRUE(editor().CurrentTab()->HasFile);
  EXPECT_EQ(editor().Pages()->tabText(editor().PageOf(editor().CurrentTab())), QStringLiteral("saved.txt"));

  TSimpleChaps list;
  list.FileName = fileName;
  TLoadSystem loader;
  ASSERT_EQ(loader.LoadSimpleChapterFile(list), 0);
  // The list lives on the stack, so the shared pointer gets a deleter that does nothing; the
  // default one would try to free it.
  ASSERT_TRUE(EditorsOf(MainWindow)
                  .Find<TChapterListTarget>(aeAVCHD)
                  ->LoadChapterList(std::shared_ptr<TSimpleChaps>(&list, [](TSimpleChaps *) {}), false));
  // Loading opened a second tab and did not replace the first. The focus now sits on the first
  // chapter, while the generated tab had it on the last.
  EXPECT_EQ(editor().Pages()->count(), 2);
  TAVCHDTab *loaded = editor().CurrentTab();
  EXPECT_TRUE(loaded->HasFile);
  EXPECT_EQ(loaded->FileName(), fileName);
  EXPECT_EQ(current(),
            "Chapter 01|00:00:00.000|00:02:30.000* Chapter 02|00:05:00.000|00:07:30.000 "
            "Chapter 03|00:10:00.000|00:10:00.000");
  EXPECT_EQ(AvchdName(*loaded->Chapters->At(1), 2), QStringLiteral("line two"));
  // Equal in all name lines, even though the focused chapters differ.
  EXPECT_EQ(loaded->CompareTo(*editor().Tab(0)), 1);

  // A file that cannot be written is reported and leaves the tab unbound.
  editor().NewTab(false);
  dialogs().fileAnswers.push_back({homeFile(QStringLiteral("missing/folder/x.txt"))});
  FilebarSaveAs(MainWindow, false);
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_FALSE(editor().CurrentTab()->HasFile);
  EXPECT_EQ(TAVCHD::DefaultSaveName(GetCmpText(Cmp::NewMultiAVCHDFile)),
            GetCmpText(Cmp::NewMultiAVCHDFile) + QStringLiteral(".txt"));
}

// A CUE sheet's tracks become the chapters, at their INDEX 01, with performer and album as the
// further name lines; the INDEX points are no chapters of their own.
TEST_F(AvchdEditorTest, CueSheetTracksBecomeChapters) {
  const std::shared_ptr<TSimpleChaps> list = TwoTrackCueSheet();
  ASSERT_TRUE(EditorsOf(MainWindow).Find<TChapterListTarget>(aeAVCHD)->LoadChapterList(list, false));
  const TAVCHDTab *tab = editor().CurrentTab();
  // Stops the test here if the count is wrong, before the second chapter is read.
  ASSERT_EQ(tab->Chapters->Count(), 2);
  EXPECT_EQ(tab->Chapters->At(0)->Name, QStringLiteral("One"));
  EXPECT_EQ(AvchdName(*tab->Chapters->At(0), 2), QStringLiteral("Singer"));
  EXPECT_EQ(tab->Chapters->At(1)->Name, QStringLiteral("Two"));
  EXPECT_EQ(tab->Chapters->At(1)->TimeText, QStringLiteral("00:04:00.000"));
}

// The file label of an unsaved tab holds the placeholder of the language it was written in; after
// a switch, reload must still know the tab has no file (and reload a saved one).
TEST_F(AvchdEditorTest, ReloadAfterALanguageSwitchKnowsTabsWithAndWithoutFile) {
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  editor().GenerateChapters(2, false, 300 * kSecond, false, false, false, 1);
  TAVCHDTab *saved = editor().CurrentTab();
  dialogs().fileAnswers.push_back({homeFile(QStringLiteral("kept.txt"))});
  FilebarSaveAs(MainWindow, false);
  ASSERT_TRUE(saved->HasFile);
  TAVCHDTab *unsaved = editor().NewTab(false);
  // Taken before the switch, because the point is a label that no longer matches the current
  // placeholder.
  const QString englishLabel = unsaved->FileName();
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  // If both languages used the same placeholder, the rest would prove nothing.
  ASSERT_NE(GetCmpText(Cmp::NewMultiAVCHDFile), englishLabel);

  const std::string before = current();
  // The new tab without a file is current here. Reload leaves it as it is, without a box and
  // without the message that reloading failed.
  comp<QAction>("Mit_uvo_Editors_OpenFileReload")->trigger();
  EXPECT_NE(statusText(), GetDlgText(Dlg::ReloadingNotPossibleBecause));
  EXPECT_TRUE(dialogs().shown.isEmpty());
  EXPECT_EQ(current(), before);

  editor().Pages()->setCurrentIndex(editor().PageOf(saved));
  ASSERT_EQ(editor().CurrentTab(), saved);
  // Emptying the list is an unsaved change, which makes the reload ask first. The answer is no, so
  // the file is not overwritten and its two chapters come back.
  saved->Chapters->Clear();
  // The only box is the question before the change goes.
  dialogs().answers = {mrNo};
  comp<QAction>("Mit_uvo_Editors_OpenFileReload")->trigger();
  ASSERT_EQ(dialogs().shown.size(), 1);
  EXPECT_EQ(dialogs().shown[0].caption, GetDlgText(Dlg::UnsavedChanges));
  EXPECT_EQ(saved->Chapters->Count(), 2);
}

// Here the editor keeps its own probe. The same file is first probed directly, and that result is
// the measure for what the button and the routine store.
TEST_F(AvchdEditorTest, MovieDurationFromARealMatroskaFile) {
  const QString movie = makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")));
  TMediaDuration probed;
  ASSERT_TRUE(ProbeMovieDuration(movie, window().State().Options, probed));
  ASSERT_EQ(probed.Status, 0) << probed.ErrorText.toStdString();
  EXPECT_GT(probed.Duration, 0);
  EXPECT_FALSE(ProbeMovieDuration(homeFile(QStringLiteral("sound.wav")), window().State().Options, probed));

  editor().NewTab(false);
  editor().OpenThumbnailGenerator();
  comp<QRadioButton>("RaB_AVCHD_Thumbnail_MiddleMovie")->click();
  dialogs().fileAnswers.push_back({movie});
  QTest::mouseClick(comp<TSpeedButton>("SpB_AVCHD_Thumbnail_Movie"), Qt::LeftButton);
  EXPECT_EQ(AvchdSettings().ThumbnailMovieDuration, probed.Duration);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::PlayingTimeSuccessfullyDetermined));
  // A file dropped on the movie duration reaches the editor through its routine.
  AvchdSettings().ThumbnailMovieDuration = 0;
  EXPECT_TRUE(EditorsOf(MainWindow).Call(aeAVCHD, &TDurationTarget::SetDurationFromFile, movie));
  EXPECT_EQ(AvchdSettings().ThumbnailMovieDuration, probed.Duration);
}

TEST_F(AvchdEditorTest, ButtonsAndThumbnailRulesShowTheirStatusHelp) {
  // The flag marks help texts that show even when the status bar help is switched off.
  const struct {
    const char *control;
    QString help;
    bool forced;
  } rows[] = {
      {"SpE_qN_AVCHD_ChapName1Favs", GetCmpText(Cmp::OpenTextFavorites), false},
      {"SpE_qN_AVCHD_ChapName4Favs", GetCmpText(Cmp::OpenTextFavorites), false},
      {"SpB_qN_AVCHD_DelChapsByDupTimes", GetHlpText(Hlp::LeftClickCurrentTabRight), true},
      {"SpB_AVCHD_ThumbnailGenerator", GetHlpText(Hlp::OpenThumbnailTimeGenerator), false},
      {"SpB_AVCHD_Thumbnail_Movie", GetHlpText(Hlp::LoadDurationFilesQuillonExtract), false},
      {"RaB_AVCHD_Thumbnail_Middle", GetHlpText(Hlp::ThumbnailTimeMiddleCurrent), false},
      {"RaB_AVCHD_Thumbnail_MiddleMovie", GetHlpText(Hlp::ThumbnailTimeMiddleCurrentChapter), false},
      {"RaB_AVCHD_Thumbnail_Variable", GetHlpText(Hlp::ThumbnailTimeCurrentChapter), false},
  };
  // The control's name is added to the message, since a failure inside the loop would not tell
  // which row it was.
  for (const auto &row : rows) EXPECT_EQ(helpOn(row.control), row.help) << row.control;
  // Help switched off: only the forced texts still show.
  WindowOptions().ShowHelpStB = false;
  for (const auto &row : rows)
    EXPECT_EQ(helpOn(row.control), row.forced ? row.help : QString()) << row.control;
}
