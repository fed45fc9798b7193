// The controls of the chapter database page in the started main window: every control exists,
// and the event a user causes on it runs its page routine. The server is one that cannot be
// reached, so the routines that ask it end at once with their error.
#include <QEnterEvent>
#include <QTest>
#include <QTreeView>

#include "database/ChapterDatabaseSettings.h"
#include "database/DatabaseSheet.h"
#include "database/page/ChapterDB.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/NamedControls.h"
#include "shell/ShellTestSupport.h"
#include "shell/WiringDriver.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/StatusDialogs.h"
#include "support/FixturePage.h"
#include "support/StatusHelpProbe.h"

namespace quillon::test {
namespace {

using A = TUserAct;

// Builds a fresh main window for each test, opens the database page through its sidebar button and
// takes both down again. The tests then check the window from outside: the controls handed to the
// page, the routine each user act reaches, the help in the status bar, the header images and the
// menu's link to the page. They look the page up anew through WindowPage instead of holding a
// pointer, since the last test deletes it. Settings, window options and run state are reached
// through global accessors, so a value set in one step stays for the next. Jobs run on after the
// act that started them, so Running() has to turn false before the next act or the teardown.
class DatabaseWiring : public ShellTest {
protected:
  // The order counts: the form is created, then given its settings, then shown, and only then
  // clicked. A failed ASSERT here skips the test body, but TearDown still runs, possibly without a
  // page.
  void SetUp() override {
    ShellTest::SetUp();
    scriptDialogs();
    TFrm_uvo &form = window();
    form.resize(1200, 800);
    ASSERT_TRUE(form.FormCreate());
    // Names a file in the test's home folder that the fixture never creates. It is set before the
    // click that opens the page, so no routine of the page can run with another library name.
    ChapterDatabaseSettings().Server.LibraryName = homeFile(QStringLiteral("no-client-library.so"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.comp<QAbstractButton>(QStringLiteral("SpB_Sidebar_database")), Qt::LeftButton);
    // The tests use WindowPage<TChapterDB>() without a null check, so a page that did not open has
    // to stop the test here.
    ASSERT_NE(WindowPage<TChapterDB>(), nullptr);
  }
  void TearDown() override {
    // There is no page when SetUp stopped early or the test deleted it; asking Running() would
    // then go through a null pointer.
    if (WindowPage<TChapterDB>()) {
      // A job still running must not meet a window that is being taken down. EXPECT rather than
      // ASSERT, because a fatal failure would return from here and skip the base teardown and the
      // settings reset below.
      EXPECT_TRUE(QTest::qWaitFor([] { return !WindowPage<TChapterDB>()->Running(); }, kEventTimeoutMs));
    }
    ShellTest::TearDown();
    // The settings outlive the window, so the library name set in SetUp would otherwise carry over
    // into the next test of the same process.
    ChapterDatabaseSettings() = TChapterDatabaseSettings{};
  }
};

// The controls the page's builder hands over are the window's controls of the members' names,
// and every member is listed here (the struct holds nothing but them).
TEST_F(DatabaseWiring, ThePageHandsOverEachControlUnderItsName) {
  const TDatabaseSheet &ui = window().PageControls<TDatabaseSheet>();
// Makes the name and the pointer from one token, so an entry cannot pair one member's name with
// another member's control.
#define CONTROL(member) std::pair<const char *, QObject *>(#member, ui.member.get())
  const std::pair<const char *, QObject *> controls[] = {
      CONTROL(TaS_DB_Login),
      CONTROL(Lbl_DB_Login_Hint),
      CONTROL(LaE_DB_Login_UserName),
      CONTROL(LaE_DB_Login_UserPass),
      CONTROL(ChB_DB_Login_Remember),
      CONTROL(ChB_DB_Login_AutoLogin),
      CONTROL(BiB_DB_Login),
      CONTROL(BiB_DB_Login_NewAccount),
      CONTROL(TaS_DB_Account),
      CONTROL(LaE_DB_Acc_Name),
      CONTROL(LaE_DB_Acc_Email),
      CONTROL(LaE_DB_Acc_Pass),
      CONTROL(LaE_DB_Acc_PassRepeat),
      CONTROL(BiB_DB_Acc_Edit),
      CONTROL(BiB_DB_Acc_Exit),
      CONTROL(TaS_DB_Main),
      CONTROL(Pan_DB_Main_Upper),
      CONTROL(PgC_DB_Main_Top),
      CONTROL(TaS_DB_Main_TopSearch),
      CONTROL(TaS_DB_Main_TopInfo),
      CONTROL(Pan_DB_Main_Movies),
      CONTROL(Lbl_DB_Main_Movies),
      CONTROL(VST_DB_Main_Movies),
      CONTROL(Spl_DB_Main),
      CONTROL(Lbl_DB_Main_TopSearch),
      CONTROL(ChB_DB_Main_TopSearch_WithNamesOnly),
      CONTROL(ChB_DB_Main_TopSearch_Direct),
      CONTROL(LaE_DB_Main_TopSearch_Title),
      CONTROL(Lbl_DB_Main_TopSearch_Language),
      CONTROL(CBE_DB_Main_TopSearch_LangIETF),
      CONTROL(Lbl_DB_Main_TopSearch_Disc),
      CONTROL(CBE_DB_Main_TopSearch_Disc),
      CONTROL(CoB_DB_Main_TopSearch_FPS),
      CONTROL(Lbl_DB_Main_TopSearch_User),
      CONTROL(CoB_DB_Main_TopSearch_User),
      CONTROL(BiB_DB_Main_TopSearch_UserAll),
      CONTROL(Lbl_DB_Main_TopInfo),
      CONTROL(LaE_DB_Main_TopInfo_Title),
      CONTROL(LaE_DB_Main_TopInfo_Episode),
      CONTROL(LaE_DB_Main_TopInfo_Duration),
      CONTROL(LaE_DB_Main_TopInfo_Notes),
      CONTROL(Lbl_DB_Main_TopInfo_Language),
      CONTROL(CBE_DB_Main_TopInfo_LangIETF),
      CONTROL(Lbl_DB_Main_TopInfo_Disc),
      CONTROL(CBE_DB_Main_TopInfo_Disc),
      CONTROL(CoB_DB_Main_TopInfo_FPS),
      CONTROL(ChB_DB_Main_TopInfo_ChapNames),
      CONTROL(Lbl_DB_Main_TopInfo_ChapsTabs),
      CONTROL(CoB_DB_Main_TopInfo_ChapsTabs),
      CONTROL(Lbl_DB_Main_TopInfo_TagsTabs),
      CONTROL(CoB_DB_Main_TopInfo_TagsTabs),
      CONTROL(BiB_DB_Main_TopInfo_UpEdit),
      CONTROL(BiB_DB_Main_TopInfo_Exit),
      CONTROL(Pan_DB_MoviesEdit_Search),
      CONTROL(Lbl_DB_MoviesEdit_Search),
      CONTROL(ChB_DB_MoviesEdit_IDSearch),
      CONTROL(Lbl_DB_MoviesEdit_SearchUser),
      CONTROL(CoB_DB_MoviesEdit_SearchUser),
      CONTROL(LaE_DB_MoviesEdit_SearchTitle),
      CONTROL(BiB_DB_MoviesEdit_SearchAll),
      CONTROL(Lbl_DB_Main_Chaps),
      CONTROL(VST_DB_Main_Chaps),
      CONTROL(Pan_DB_Main_Chaps_Load),
      CONTROL(ChB_DB_Main_Chaps_LoadDownToFolder),
      CONTROL(BiB_DB_Main_Chaps_LoadDown),
      CONTROL(BiB_DB_Main_Chaps_LoadDownOGG),
      CONTROL(Lbl_DB_Main_Chaps_LoadTabs),
      CONTROL(CoB_DB_Main_Chaps_LoadTabs),
      CONTROL(BiB_DB_Main_Chaps_LoadNames),
      CONTROL(BiB_DB_Main_Chaps_LoadAppend),
      CONTROL(BiB_DB_Main_Chaps_LoadTags),
      CONTROL(TaS_DB_Logs),
      CONTROL(Lbl_DB_Logs),
      CONTROL(Lbl_DB_Logs_from),
      CONTROL(DaE_DB_Logs_from),
      CONTROL(Lbl_DB_Logs_to),
      CONTROL(DaE_DB_Logs_to),
      CONTROL(BiB_DB_Logs_Show),
      CONTROL(BiB_DB_Logs_Exit),
      CONTROL(LiV_DB_Logs),
      CONTROL(PgC_DataBase),
  };
#undef CONTROL
  // Catches a member that was added to the struct but not to the list: each entry stands for one
  // TControlRef, so one forgotten member leaves the left side one TControlRef short. This holds
  // only while the struct has nothing but such references, all of one size.
  EXPECT_EQ(std::size(controls) * sizeof(TControlRef<QObject>), sizeof(TDatabaseSheet));
  // Compares object identity, not just existence: the reference must point at the very object the
  // window finds under that name.
  for (const auto &[name, control] : controls)
    EXPECT_EQ(control, window().comp<QObject>(QLatin1String(name))) << name;
}

// Performs each row's act on the live window and looks for the routine among those that ran. The
// rows share one window and run in order, so what an earlier row changed is still there for the
// later ones.
TEST_F(DatabaseWiring, EveryDatabaseControlRunsItsRoutine) {
  // A control has one row for each act that matters. The routine text includes its argument, which
  // tells the mouse buttons apart: on a language label the left click must give (0), the right
  // click (1) and the middle click (2).
  const std::vector<TWiringRow> rows = {
      {"LaE_DB_Login_UserName", A::Type, "TChapterDB.LoginDataChanged"},
      {"LaE_DB_Login_UserPass", A::Type, "TChapterDB.LoginDataChanged"},
      {"ChB_DB_Login_Remember", A::Toggle, "TChapterDB.LoginOptionsChanged"},
      {"ChB_DB_Login_AutoLogin", A::Toggle, "TChapterDB.LoginOptionsChanged"},
      {"BiB_DB_Login", A::Click, "TChapterDB.Login"},
      {"BiB_DB_Login_NewAccount", A::Click, "TChapterDB.ShowNewAccount"},
      {"BiB_DB_Acc_Edit", A::Click, "TChapterDB.SubmitAccount"},
      {"BiB_DB_Acc_Exit", A::Click, "TChapterDB.CloseAccount"},
      {"ChB_DB_Main_TopSearch_WithNamesOnly", A::Toggle, "TChapterDB.NamesOnlyChanged"},
      {"ChB_DB_Main_TopSearch_Direct", A::Toggle, "TChapterDB.DirectSearchChanged"},
      {"LaE_DB_Main_TopSearch_Title", A::Type, "TChapterDB.SearchTitleChanged"},
      {"Lbl_DB_Main_TopSearch_Language", A::Click, "TChapterDB.PickSearchLanguage(0)"},
      {"Lbl_DB_Main_TopSearch_Language", A::RightClick, "TChapterDB.PickSearchLanguage(1)"},
      {"Lbl_DB_Main_TopSearch_Language", A::MiddleClick, "TChapterDB.PickSearchLanguage(2)"},
      {"CBE_DB_Main_TopSearch_LangIETF", A::Next, "TChapterDB.SearchLanguageChanged"},
      {"CBE_DB_Main_TopSearch_Disc", A::Next, "TChapterDB.SearchDiscChanged"},
      {"CoB_DB_Main_TopSearch_FPS", A::Next, "TChapterDB.SearchFPSChanged"},
      {"CoB_DB_Main_TopSearch_User", A::Next, "TChapterDB.SearchUserChanged"},
      // The uploader's all-entries button on the search sheet is the movie edit list's one.
      {"BiB_DB_Main_TopSearch_UserAll", A::Click, "TChapterDB.EditSearchAll"},
      {"ChB_DB_Main_Chaps_LoadDownToFolder", A::Toggle, "TChapterDB.DownToFolderChanged"},
      {"BiB_DB_Main_Chaps_LoadDown", A::Click, "TChapterDB.LoadDown"},
      {"BiB_DB_Main_Chaps_LoadDownOGG", A::Click, "TChapterDB.LoadDownOGG"},
      {"BiB_DB_Main_Chaps_LoadNames", A::Click, "TChapterDB.LoadNames"},
      {"BiB_DB_Main_Chaps_LoadAppend", A::Click, "TChapterDB.LoadAppend"},
      {"BiB_DB_Main_Chaps_LoadTags", A::Click, "TChapterDB.LoadTags"},
      {"CoB_DB_Main_Chaps_LoadTabs", A::Next, "TChapterDB.LoadTabsChanged"},
      {"Lbl_DB_Main_TopInfo_Language", A::Click, "TChapterDB.PickInfoLanguage(0)"},
      {"Lbl_DB_Main_TopInfo_Language", A::RightClick, "TChapterDB.PickInfoLanguage(1)"},
      {"Lbl_DB_Main_TopInfo_Language", A::MiddleClick, "TChapterDB.PickInfoLanguage(2)"},
      {"CoB_DB_Main_TopInfo_ChapsTabs", A::Next, "TChapterDB.InfoTabChanged"},
      {"BiB_DB_Main_TopInfo_UpEdit", A::Click, "TChapterDB.SubmitUploadEdit"},
      {"BiB_DB_Main_TopInfo_Exit", A::Click, "TChapterDB.CloseTopInfo"},
      {"LaE_DB_MoviesEdit_SearchTitle", A::Type, "TChapterDB.EditSearchTitleChanged"},
      {"ChB_DB_MoviesEdit_IDSearch", A::Toggle, "TChapterDB.EditSearchIDChanged"},
      {"CoB_DB_MoviesEdit_SearchUser", A::Next, "TChapterDB.EditSearchUserChanged"},
      {"BiB_DB_MoviesEdit_SearchAll", A::Click, "TChapterDB.EditSearchAll"},
      {"TaS_DB_Main", A::Resize, "TChapterDB.Resize"},
      {"BiB_DB_Logs_Show", A::Click, "TChapterDB.LoadLogs"},
      {"BiB_DB_Logs_Exit", A::Click, "TChapterDB.CloseLogs"},
  };
  for (const TWiringRow &row : rows) {
    const QStringList ran = DriveRow(window(), row);
    // Whole entries are compared, so PickSearchLanguage(1) does not pass for
    // PickSearchLanguage(0). Further routines may run as well, since one act can set off several.
    // A miss is not fatal, and the remaining rows are still driven.
    EXPECT_TRUE(ran.contains(QLatin1String(row.routine)))
        << row.control << " (" << UserActName(row.act) << ") should run " << row.routine
        << ", ran: " << ran.join(QStringLiteral(", ")).toStdString();
    // A job the routine started (sign-in, logs) ends before the next row.
    ASSERT_TRUE(QTest::qWaitFor([] { return !WindowPage<TChapterDB>()->Running(); }, kEventTimeoutMs))
        << row.control;
  }
}

// The way back from the upload and edit panel is captioned, and every control with a help
// text shows it when the pointer enters it (those of the panel's buttons by its mode).
TEST_F(DatabaseWiring, TheControlsShowTheirHelpAndTheWayBackIsCaptioned) {
  auto *back = window().comp<QAbstractButton>(QStringLiteral("BiB_DB_Main_TopInfo_Exit"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text(), GetCmpText(Cmp::Cancel));

  // Help texts that are not forced appear only with this option on, so it has to be set before the
  // first case.
  WindowOptions().ShowHelpStB = true;
  struct Case {
    const char *control;
    int mode;  // TopMode: 0 search, 1 upload, 2 edit
    int help;  // 0: none
  };
  // The same button can expect different texts: BiB_DB_Main_TopInfo_Exit shows text 121 in mode 1,
  // text 122 in mode 2 and an empty bar in mode 0.
  const Case cases[] = {
      {"BiB_DB_Main_TopInfo_Exit", 1, 121},       {"BiB_DB_Main_TopInfo_Exit", 2, 122},
      {"BiB_DB_Main_TopInfo_Exit", 0, 0},         {"BiB_DB_Main_TopInfo_UpEdit", 1, 123},
      {"BiB_DB_Main_TopInfo_UpEdit", 2, 124},     {"ChB_DB_Main_TopSearch_Direct", 0, 245},
      {"Lbl_DB_Main_TopSearch_Language", 0, 266}, {"Lbl_DB_Main_TopInfo_Language", 1, 266},
      {"BiB_DB_Main_Chaps_LoadNames", 0, 119},    {"ChB_DB_Main_Chaps_LoadDownToFolder", 0, 248},
      {"BiB_DB_Main_Chaps_LoadDownOGG", 0, 247},  {"BiB_DB_Main_Chaps_LoadAppend", 0, 120},
      {"ChB_DB_Main_TopInfo_ChapNames", 1, 125},  {"BiB_DB_Main_TopSearch_UserAll", 0, 127},
      {"BiB_DB_MoviesEdit_SearchAll", 2, 126},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.control);
    auto *control = window().comp<QWidget>(QLatin1String(c.control));
    ASSERT_NE(control, nullptr);
    // Sets the mode directly instead of going through the upload or edit routines, so no server
    // answer is needed to reach modes 1 and 2.
    WindowPage<TChapterDB>()->TopMode = c.mode;
    // Empties the bar first. Otherwise the text of the case before could remain and pass for this
    // one's, or spoil a case that expects nothing.
    ShowStatus(nullptr, clBtnFace, QString(), false);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // sendEvent delivers the event at once and straight to the widget, wherever the real pointer
    // is and whether or not the control's sheet is showing. The bar can therefore be read on the
    // next line.
    QCoreApplication::sendEvent(control, &enter);
    EXPECT_EQ(window().comp<TStatusBar>(QStringLiteral("StB_uvo"))->panelText(),
              c.help ? GetHlpText(c.help) : QString());
  }
  WindowPage<TChapterDB>()->TopMode = 0;
}

// With the status-bar help switched off only the forced texts show; entering a control ends a
// result kept from before, so that leaving it clears the bar.
TEST_F(DatabaseWiring, HelpSwitchedOffShowsOnlyForcedTextsAndEnteringEndsAKeptResult) {
  const struct {
    const char *control;
    Hlp help;
    bool forced;
  } rows[] = {
      {"ChB_DB_Main_TopSearch_Direct", Hlp::DisabledTitleSearchOnlyStarts, true},
      {"Lbl_DB_Main_TopSearch_Language", Hlp::LanguageOptionsLeftClickNew, true},
      {"BiB_DB_Main_Chaps_LoadNames", Hlp::TransferChapterNamesChapters, false},
      {"BiB_DB_MoviesEdit_SearchAll", Hlp::ShowAllMovies, false},
  };
  // Each row runs with help on and then off. The option is read from the global window options, so
  // it is switched before the rows are entered.
  for (bool helpOn : {true, false}) {
    WindowOptions().ShowHelpStB = helpOn;
    for (const auto &row : rows) {
      SCOPED_TRACE(std::string(row.control) + (helpOn ? " on" : " off"));
      auto *control = window().comp<QWidget>(QLatin1String(row.control));
      ASSERT_NE(control, nullptr);
      // The condition groups as (helpOn || row.forced). With help off,
      // ChB_DB_Main_TopSearch_Direct is forced and still expects its text, while
      // BiB_DB_Main_Chaps_LoadNames expects an empty bar.
      const QString shown = helpOn || row.forced ? GetHlpText(row.help) : QString();
      EXPECT_EQ(StatusHelpOnEnter(window(), control), shown);
      // Relies on the enter just before it: leaving has to clear the help text that entering put
      // there.
      EXPECT_EQ(StatusAfterLeave(window(), control), QString());
      // A result kept before the pointer came is gone once it leaves again.
      ShowStatus(nullptr, WindowOptions().ColorOK, QStringLiteral("uploaded"), false);
      // Together with the text just shown, the raised flag sets up the state of a kept result
      // without running an upload.
      RunState().KeepStatusOnce = true;
      // The returned text is of no interest here, as it was checked above; the call is made for
      // what entering does to the flag.
      StatusHelpOnEnter(window(), control);
      EXPECT_EQ(StatusAfterLeave(window(), control), QString());
      // A flag still raised would let some later leave keep a text that should go.
      EXPECT_FALSE(RunState().KeepStatusOnce);
    }
  }
}

// Checks the icons that the two trees' header models give out against the window's image list
// ImL_16, by column and image index.
TEST_F(DatabaseWiring, TheTreeHeadersShowTheirImages) {
  auto *images = window().comp<TImageList>(QStringLiteral("ImL_16"));
  ASSERT_NE(images, nullptr);
  struct Case {
    const char *tree;
    int column;
    int image;  // -1: none
  };
  // Column 0 of VST_DB_Main_Movies must carry image 51, for example, while its column 7 must have
  // no image at all.
  const Case cases[] = {
      {"VST_DB_Main_Movies", 0, 51}, {"VST_DB_Main_Movies", 1, 11},   {"VST_DB_Main_Movies", 3, 27},
      {"VST_DB_Main_Movies", 7, -1}, {"VST_DB_Main_Movies", 10, 112}, {"VST_DB_Main_Movies", 11, 9},
      {"VST_DB_Main_Chaps", 0, 9},   {"VST_DB_Main_Chaps", 3, 10},    {"VST_DB_Main_Chaps", 4, 31}};
  for (const Case &c : cases) {
    auto *tree = window().comp<QTreeView>(QLatin1String(c.tree));
    ASSERT_NE(tree, nullptr) << c.tree;
    const QVariant shown = tree->model()->headerData(c.column, Qt::Horizontal, Qt::DecorationRole);
    // A column without an image must return an invalid QVariant, not an empty icon. The continue
    // also keeps -1 from being used as an index into the image list.
    if (c.image < 0) {
      EXPECT_FALSE(shown.isValid()) << c.tree << " column " << c.column;
      continue;
    }
    // Guards the comparison below: a null QIcon has cache key 0, and so has the one taken from an
    // invalid QVariant, so a missing image would match a missing decoration.
    ASSERT_FALSE(images->icon(c.image).isNull()) << "image " << c.image;
    // QIcon has no equality operator. Copies of one icon share their cache key, while an icon
    // built separately from the same picture gets a different one, so the header has to hand out
    // the list's own icon.
    EXPECT_EQ(shown.value<QIcon>().cacheKey(), images->icon(c.image).cacheKey())
        << c.tree << " column " << c.column;
  }
}

// The database menu's items reach the page through the role it registered, for the database page
// only; once the page is gone they reach nothing.
TEST_F(DatabaseWiring, TheDatabaseMenuReachesThePageWhileItLives) {
  const char *items[] = {"Mit_uvo_DB_ChapUpload", "Mit_uvo_DB_ChapEdit", "Mit_uvo_DB_Acc_Edit",
                         "Mit_uvo_DB_Logs", "Mit_uvo_DB_LogOut"};
  // The registered role must be the page object itself, not some other object that offers the same
  // menu interface.
  EXPECT_EQ(EditorsOf(&window()).Find<TDatabaseMenu>(aeDatabase), WindowPage<TChapterDB>());
  for (const char *item : items) {
    EXPECT_TRUE(MenuItemConnected(MenuItemNamed(item), aeDatabase)) << item;
    // The same item is asked about a second editor, which shows that the link depends on the
    // active editor and is not simply always there.
    EXPECT_FALSE(MenuItemConnected(MenuItemNamed(item), aeMatroska)) << item;
  }
  // The page is deleted next, and a job it started must not outlive it. On a timeout the ASSERT
  // leaves the test before the delete.
  ASSERT_TRUE(QTest::qWaitFor([] { return !WindowPage<TChapterDB>()->Running(); }, kEventTimeoutMs));
  // Deleting the page has to withdraw its role as well. TearDown allows for the page being gone.
  delete WindowPage<TChapterDB>();
  EXPECT_FALSE(EditorsOf(&window()).Has<TDatabaseMenu>(aeDatabase));
  // The menu items themselves live on in the window, so each must now report no connection rather
  // than lead to the deleted page.
  for (const char *item : items) EXPECT_FALSE(MenuItemConnected(MenuItemNamed(item), aeDatabase)) << item;
}

}  // namespace
}  // namespace quillon::test
