// The chapter database page in a main window against the real test server: accounts, sign-in,
// searching with a preview, and the activity log. Every flow drives the page's controls and
// checks the server's rows through a second connection.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "app/OwnedPages.h"
#include "database/page/ChapterDB.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "editors/ogg/OggEditor.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsEditor.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/BlurayPlaylist.h"
#include "model/disc/DiscFixtures.h"
#include "model/disc/DvdIfo.h"
#include "services/database/DatabaseTestServer.h"
#include "shell/NamedControls.h"
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"
#include "support/FixturePage.h"
#include "support/InterfaceLanguageScope.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

// Three chapters at 0, 10 and 20 minutes. The second is disabled and carries two names, which the
// preview test expects as "Mitte / Middle" and as a disabled row.
const QString ThreeChapters = QStringLiteral(
    "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>"
    "<ChapterAtom><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>Anfang</ChapterString></ChapterDisplay></ChapterAtom>"
    "<ChapterAtom><ChapterTimeStart>00:10:00.000000000</ChapterTimeStart><ChapterFlagEnabled>0</"
    "ChapterFlagEnabled>"
    "<ChapterDisplay><ChapterString>Mitte</ChapterString></ChapterDisplay>"
    "<ChapterDisplay><ChapterString>Middle</ChapterString></ChapterDisplay></ChapterAtom>"
    "<ChapterAtom><ChapterTimeStart>00:20:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>Ende</ChapterString></ChapterDisplay></ChapterAtom>"
    "</EditionEntry></Chapters>\n");

// Two editions with two and one chapters, three together. The upload test cuts out "Zwei" to get a
// list with two chapters, one short of what an upload accepts.
const QString TwoEditions = QStringLiteral(
    "<?xml version=\"1.0\"?>\n<Chapters>"
    "<EditionEntry><ChapterAtom><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>Eins</ChapterString></ChapterDisplay></ChapterAtom>"
    "<ChapterAtom><ChapterTimeStart>00:05:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>Zwei</ChapterString></ChapterDisplay></ChapterAtom></EditionEntry>"
    "<EditionEntry><ChapterAtom><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>Drei</ChapterString></ChapterDisplay></ChapterAtom></EditionEntry>"
    "</Chapters>\n");
// The folder downloads are compared with this text as a whole, so its line breaks count too.
const QString FilmTags = QStringLiteral(
    "<?xml "
    "version=\"1.0\"?>\n<Tags><Tag><Simple><Name>TITLE</Name><String>Film</String></Simple></Tag></Tags>\n");

// Builds a main window with the Matroska, OGG and tags editors and the database page, signed out,
// against the test server. Tests work the page through its named controls and look at the result
// over separate connections, so a check does not rest on what the page believes it stored.
class ChapterDBPageTest : public DatabaseServerTest {
protected:
  void SetUp() override {
    DatabaseServerTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // asked for here before anything uses the server.
    if (IsSkipped() || HasFatalFailure())
      return;
    ResetSharedState();
    ChapterDatabaseSettings() = TChapterDatabaseSettings{};
    ChapterDatabaseSettings().Server = server();
    // The plain pointer is taken before ownership moves to the dialog service. It serves to queue
    // answers and read shown dialogs, and must not be used once TearDown has replaced the service.
    auto dialogs = std::make_unique<ScriptedDialogs>();
    m_dialogs = dialogs.get();
    SetDialogService(std::move(dialogs));
    m_window = std::make_unique<TFrm_uvo>(ProgramWindowState());
    m_window->resize(1100, 700);
    // Has to come before the calls below that work through the global MainWindow, such as
    // SetActiveEditor.
    SetMainWindow(m_window.get());
    // The editors the downloads go into, with the shell's tab rows.
    CreateXBar(m_window.get());
    MakeOwnedPage<TMatroska>(*m_window, ProgramWindowState());
    MakeOwnedPage<TOGG>(*m_window, ProgramWindowState());
    MakeOwnedPage<TMT_Tags>(*m_window, ProgramWindowState());
    // Held by the fixture, unlike the three editors above, so TearDown can end it at a chosen
    // moment.
    m_page = std::make_unique<TChapterDB>(m_window.get(), ProgramWindowState());
    SetActiveEditor(MainWindow, aeDatabase);
    // The helper connects to the same schema as the page but keeps its own session, so it can be
    // signed in as a different account than the page.
    ASSERT_TRUE(helper.OpenDatabase(1, server())) << helper.LastError.toStdString();
    // The database page is the shown page; account 2 is the shared one the uploader lists skip.
    comp<TPageStack>("PgC_uvo")->setCurrentWidget(comp<QWidget>("TaS_uvo_Database"));
    // The order counts: the second of these two has to become account 2. Tests add their own
    // accounts afterwards, so a count of the users table starts from two.
    account(QStringLiteral("first"), 7);
    account(QStringLiteral("Zireder Edaride"), 7);
  }

  // Takes down what SetUp built, the page before the window it was made with. This also runs after
  // a skipped SetUp, when the page and window pointers are still null and resetting them does
  // nothing.
  void TearDown() override {
    m_page.reset();
    // The global pointer is cleared first, so that nothing run by the window's destruction reaches
    // the dying window through MainWindow.
    SetMainWindow(nullptr);
    m_window.reset();
    SetDialogService(nullptr);
    ChapterDatabaseSettings() = TChapterDatabaseSettings{};
    ResetSharedState();
    // The helper's session ends before the base class, which supplies the server, is taken down.
    helper.Close();
    DatabaseServerTest::TearDown();
  }

  // Finds a control of the window by object name. A missing one is reported with its name through
  // EXPECT, since ASSERT cannot be used in a function that returns a value; the null pointer still
  // goes back to the caller.
  template <class T>
  T *comp(const char *name) const {
    T *control = m_window->comp<T>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QLineEdit *edit(const char *name) const { return comp<TLabeledEdit>(name)->edit(); }
  // Replaces the field's text. The characters arrive as separate key events, so handlers of text
  // changes run once per character, as for a user. An empty text just clears the field.
  void type(const char *name, const QString &text) {
    edit(name)->clear();
    QTest::keyClicks(edit(name), text);
  }
  // Sends a real mouse press and release instead of calling the slot, so a disabled button does
  // not react.
  void click(const char *name) { QTest::mouseClick(comp<QPushButton>(name), Qt::LeftButton); }

  // Waits for the page's running statement; the window keeps processing events meanwhile.
  ::testing::AssertionResult settled() {
    // Polls the page and handles events for up to 20 ms per round, because the end of a statement
    // reaches the page through the event loop. After kEventTimeoutMs it gives up with a message,
    // so a hanging statement fails the test instead of blocking it.
    QElapsedTimer timer;
    timer.start();
    while (page().Running()) {
      if (timer.elapsed() > kEventTimeoutMs)
        return ::testing::AssertionFailure() << "the statement did not finish";
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // One more round delivers what the finished statement left queued. A call with nothing running
    // comes straight here and succeeds.
    QCoreApplication::processEvents();
    return ::testing::AssertionSuccess();
  }

  // Gives the object name of the database page's current sheet, which stays the same in every
  // interface language.
  QString sheet() const { return comp<TPageStack>("PgC_DataBase")->currentWidget()->objectName(); }
  QString status() const {
    auto *bar = m_window->comp<TStatusBar>(QStringLiteral("StB_uvo"));
    return bar ? bar->panelText() : QString();
  }
  bool menuVisible(const char *name) const { return comp<QAction>(name)->isVisible(); }
  // Text of the latest dialog, empty when none was shown. Several checks also print it on failure,
  // because an unexpected error box usually explains a wrong sheet or status.
  QString lastDialog() const { return m_dialogs->shown.isEmpty() ? QString() : m_dialogs->shown.last().text; }

  // An account made directly on the server, of a level.
  QString account(const QString &name, int level, const QString &password = QStringLiteral("pw")) {
    // Register takes no level, so the level is set with a direct UPDATE afterwards. The return
    // value is the new account's id as text, as the server gives it.
    EXPECT_TRUE(helper.Register(name, password, name + QStringLiteral("@example.org")))
        << helper.LastError.toStdString();
    exec({{QStringLiteral("UPDATE users SET u_level=? WHERE u_name=?"), {qint64(level), name}}});
    return scalar(QStringLiteral("SELECT u_id FROM users WHERE u_name=?"), {name});
  }
  // Signs in through the login sheet and expects to land on the main sheet. The account must exist
  // already. A failed ASSERT leaves this function but not the calling test, which goes on to its
  // next line.
  void signIn(const QString &name, const QString &password = QStringLiteral("pw")) {
    page().Activate();
    type("LaE_DB_Login_UserName", name);
    type("LaE_DB_Login_UserPass", password);
    click("BiB_DB_Login");
    ASSERT_TRUE(settled());
    ASSERT_EQ(sheet(), QStringLiteral("TaS_DB_Main")) << lastDialog().toStdString();
  }
  // Uploads an entry as `name` through the helper connection.
  void uploadAs(const QString &name, const QString &title, const QString &disc, const QString &language,
                const QString &fps, bool names = true, const QString &chapters = ThreeChapters,
                const QString &tags = QString(), const QString &episode = QString()) {
    // Upload is given no user, so the helper signs in as the uploader first. This changes the
    // helper's session and leaves the page's sign-in alone.
    ASSERT_TRUE(helper.CheckLogin(name, QStringLiteral("pw"))) << helper.LastError.toStdString();
    TMovieData m;
    m.Title = title;
    m.Disc = disc;
    m.LangIETF = language;
    m.FPS = fps;
    m.ChapNaming = names;
    m.Duration = QStringLiteral("00:30:00.000000000");
    // Editions and chapter count are fixed texts, not derived from the given XML. An entry
    // uploaded with TwoEditions is therefore also stored with one edition.
    m.Editions = QStringLiteral("1");
    m.Chapters = QStringLiteral("3");
    m.ChapsXML = chapters;
    m.TagsXML = tags;
    m.Episode = episode;
    ASSERT_TRUE(helper.Upload(m)) << helper.LastError.toStdString();
  }
  // A server administrator ends every other connection of this schema (the page's and the helper's).
  void killOtherConnections() {
    // Leaves out the connection that runs this query, so the test can still kill, drop and count
    // afterwards. The helper's session is among those ended, which is why tests do their uploads
    // before calling this.
    const TSqlResult &ids = query(QStringLiteral(
        "SELECT id FROM information_schema.processlist WHERE db=DATABASE() AND id<>CONNECTION_ID()"));
    QStringList idList;
    // The ids are copied out because the result is held by reference and further statements follow
    // on the same connection.
    for (int i = 0; i < ids.RecordCount(); ++i) idList << ids.Text(i, QStringLiteral("id"));
    ASSERT_FALSE(idList.isEmpty());
    // Passing the id through a number makes sure the statement holds nothing but digits after
    // KILL.
    for (const QString &id : idList) exec({{QStringLiteral("KILL ") + QString::number(id.toLongLong()), {}}});
    // The server ends them a little later: wait until it no longer lists them.
    ASSERT_TRUE(waitUntil([&] {
      return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id IN (%1)")
                        .arg(idList.join(u','))) == QStringLiteral("0");
    }));
  }
  // Column 1 holds the title. The rows come in displayed order, so comparing the list checks both
  // the filter and the sorting.
  QStringList resultTitles() const {
    QStringList titles;
    QAbstractItemModel *model = comp<QTreeView>("VST_DB_Main_Movies")->model();
    for (int row = 0; row < model->rowCount(); ++row) titles << model->index(row, 1).data().toString();
    return titles;
  }

  TChapterDB &page() const { return *m_page; }
  ScriptedDialogs &dialogs() { return *m_dialogs; }
  TChapterDataBase helper;  // a second client of the same schema
  std::unique_ptr<TFrm_uvo> m_window;
  // Declared after the window, so member destruction would take the page first as well.
  std::unique_ptr<TChapterDB> m_page;
  // Not owned; points at the object the dialog service holds.
  ScriptedDialogs *m_dialogs = nullptr;
};

// ---- Accounts and sign-in

TEST_F(ChapterDBPageTest, RegisterSignInAndEditTheOwnAccount) {
  // Activate shows the login sheet here because no user data is remembered in the reset settings.
  page().Activate();
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Login"));
  EXPECT_FALSE(comp<QPushButton>("BiB_DB_Login")->isEnabled());
  EXPECT_FALSE(menuVisible("Mit_uvo_DB_LogOut"));
  // Before signing in the sheet says what it is for, and the database menu, which would hold
  // nothing, is not offered.
  EXPECT_EQ(comp<QLabel>("Lbl_DB_Login_Hint")->text(), GetCmpText(Cmp::DbSignInHint));
  EXPECT_FALSE(menuVisible("Mit_uvo_DataBase"));

  click("BiB_DB_Login_NewAccount");
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Account"));
  // The blank and the apostrophe make sure the name passes through the SQL statements, the login
  // field and the status text unchanged.
  type("LaE_DB_Acc_Name", QStringLiteral("Erika 'O"));
  type("LaE_DB_Acc_Email", QStringLiteral("erika@example.org"));
  type("LaE_DB_Acc_Pass", QStringLiteral("geheim"));
  type("LaE_DB_Acc_PassRepeat", QStringLiteral("geheim"));
  click("BiB_DB_Acc_Edit");
  ASSERT_TRUE(settled());
  EXPECT_EQ(status(), GetDlgText(Dlg::UserSuccessfullyCreated));
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Login"));
  EXPECT_EQ(edit("LaE_DB_Login_UserName")->text(), QStringLiteral("Erika 'O"));
  const TSqlResult &row =
      query(QStringLiteral("SELECT * FROM users WHERE u_name=?"), {QStringLiteral("Erika 'O")});
  ASSERT_EQ(row.RecordCount(), 1);
  EXPECT_EQ(row.Text(0, QStringLiteral("u_email")), QStringLiteral("erika@example.org"));
  // The stored value must be the hash of the password, not the password itself.
  EXPECT_EQ(row.Text(0, QStringLiteral("u_pass")), TChapterDataBase::PasswordHash(QStringLiteral("geheim")));
  EXPECT_EQ(row.Integer(0, QStringLiteral("u_level")), 7);

  // Nothing has been typed on the login sheet yet: the enabled button shows that registering
  // filled in both name and password.
  ASSERT_TRUE(comp<QPushButton>("BiB_DB_Login")->isEnabled());
  click("BiB_DB_Login");
  ASSERT_TRUE(settled());
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Main"));
  EXPECT_TRUE(page().LoggedIn);
  EXPECT_EQ(status(), QStringLiteral("Erika 'O") + GetDlgText(Dlg::HasSuccessfullyLoggedIn));
  for (const char *item :
       {"Mit_uvo_DB_ChapUpload", "Mit_uvo_DB_ChapEdit", "Mit_uvo_DB_Acc", "Mit_uvo_DB_LogOut"})
    EXPECT_TRUE(menuVisible(item)) << item;
  EXPECT_FALSE(menuVisible("Mit_uvo_DB_Logs"));  // level 7 reads no log
  EXPECT_TRUE(menuVisible("Mit_uvo_DataBase"));

  // A new e-mail with a password whose repetition differs changes only the e-mail.
  ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_DB_Acc_Edit")));
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Account"));
  // The account sheet serves for creating and for editing, and hides the name when editing. The
  // window is not shown in this test, so isVisible would be false for everything; isVisibleTo asks
  // whether the field would appear if the window did.
  EXPECT_FALSE(comp<TLabeledEdit>("LaE_DB_Acc_Name")->isVisibleTo(m_window.get()));
  EXPECT_EQ(edit("LaE_DB_Acc_Email")->text(), QStringLiteral("erika@example.org"));
  type("LaE_DB_Acc_Email", QStringLiteral("neu@example.org"));
  type("LaE_DB_Acc_Pass", QStringLiteral("anders"));
  type("LaE_DB_Acc_PassRepeat", QStringLiteral("andres"));
  click("BiB_DB_Acc_Edit");
  ASSERT_TRUE(settled());
  EXPECT_EQ(status(), GetDlgText(Dlg::UserDataSuccessfullyChanged));
  EXPECT_EQ(scalar(QStringLiteral("SELECT u_email FROM users WHERE u_name=?"), {QStringLiteral("Erika 'O")}),
            QStringLiteral("neu@example.org"));
  // The hash of the first password is still there, so the mismatching new one was dropped although
  // the save reported success.
  EXPECT_EQ(scalar(QStringLiteral("SELECT u_pass FROM users WHERE u_name=?"), {QStringLiteral("Erika 'O")}),
            TChapterDataBase::PasswordHash(QStringLiteral("geheim")));
  click("BiB_DB_Acc_Exit");
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Main"));

  ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_DB_LogOut")));
  ASSERT_TRUE(settled());
  EXPECT_FALSE(page().LoggedIn);
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Login"));
  EXPECT_FALSE(menuVisible("Mit_uvo_DB_LogOut"));
  EXPECT_FALSE(menuVisible("Mit_uvo_DataBase"));
  // Signing out keeps the name in the login field.
  EXPECT_EQ(edit("LaE_DB_Login_UserName")->text(), QStringLiteral("Erika 'O"));
}

TEST_F(ChapterDBPageTest, NewAccountInputProblemsAreReportedAndNothingIsStored) {
  account(QStringLiteral("taken"), 7);
  page().Activate();
  page().ShowNewAccount();
  // An empty field takes the focus; a mismatching repetition is named in the status bar.
  m_window->show();
  // Keyboard focus is granted in an active window only; without this wait the hasFocus checks
  // below could fail though the page set the focus correctly.
  QApplication::setActiveWindow(m_window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
  type("LaE_DB_Acc_Name", QStringLiteral("neu"));
  click("BiB_DB_Acc_Edit");
  // Of the fields still empty the e-mail comes first, so it takes the focus.
  EXPECT_TRUE(edit("LaE_DB_Acc_Email")->hasFocus());
  type("LaE_DB_Acc_Email", QStringLiteral("neu@example.org"));
  type("LaE_DB_Acc_Pass", QStringLiteral("a"));
  type("LaE_DB_Acc_PassRepeat", QStringLiteral("b"));
  click("BiB_DB_Acc_Edit");
  // The repetition is compared before anything is sent, so no statement may be running after the
  // click.
  EXPECT_FALSE(page().Running());
  EXPECT_EQ(status(), GetDlgText(Dlg::PasswordPasswordRepetition));
  EXPECT_TRUE(edit("LaE_DB_Acc_PassRepeat")->hasFocus());
  // A name in use.
  type("LaE_DB_Acc_Name", QStringLiteral("taken"));
  // The repetition now matches "a", which leaves the used name as the one remaining problem.
  type("LaE_DB_Acc_PassRepeat", QStringLiteral("a"));
  click("BiB_DB_Acc_Edit");
  ASSERT_TRUE(settled());
  EXPECT_EQ(lastDialog(), GetDlgText(Dlg::UserNameUse));
  // Two accounts from SetUp plus "taken": neither "neu" nor a second "taken" was stored.
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM users")), QStringLiteral("3"));
  click("BiB_DB_Acc_Exit");
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Login"));
}

TEST_F(ChapterDBPageTest, LoginRefusesUnknownDataAndBlockedAccounts) {
  // Level 255 marks an account as blocked.
  account(QStringLiteral("gesperrt"), 255);
  page().Activate();
  type("LaE_DB_Login_UserName", QStringLiteral("gesperrt"));
  // With a wrong password the blocked account gets the same answer as an unknown one. The block is
  // named only after the right password is given below.
  type("LaE_DB_Login_UserPass", QStringLiteral("falsch"));
  click("BiB_DB_Login");
  ASSERT_TRUE(settled());
  EXPECT_EQ(lastDialog(), GetDlgText(Dlg::NoAccountExistsUserData));
  EXPECT_FALSE(page().LoggedIn);

  type("LaE_DB_Login_UserPass", QStringLiteral("pw"));
  click("BiB_DB_Login");
  ASSERT_TRUE(settled());
  EXPECT_EQ(status(), GetDlgText(Dlg::UserAccountBlocked));
  EXPECT_FALSE(page().LoggedIn);
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Login"));
  EXPECT_FALSE(menuVisible("Mit_uvo_DB_ChapUpload"));

  // Clearing the password unchecks both options and disables remember and login.
  comp<QCheckBox>("ChB_DB_Login_Remember")->setChecked(true);
  comp<QCheckBox>("ChB_DB_Login_AutoLogin")->setChecked(true);
  // Ticking the box writes the setting at once, without a separate save.
  EXPECT_TRUE(ChapterDatabaseSettings().AutoLogin);
  // An empty password cannot be remembered or used to sign in, so clearing the field has to reset
  // the boxes and the stored flags together.
  edit("LaE_DB_Login_UserPass")->clear();
  EXPECT_FALSE(comp<QCheckBox>("ChB_DB_Login_Remember")->isChecked());
  EXPECT_FALSE(comp<QCheckBox>("ChB_DB_Login_AutoLogin")->isChecked());
  EXPECT_FALSE(comp<QCheckBox>("ChB_DB_Login_Remember")->isEnabled());
  EXPECT_FALSE(comp<QPushButton>("BiB_DB_Login")->isEnabled());
  EXPECT_FALSE(ChapterDatabaseSettings().RememberUserData);
}

TEST_F(ChapterDBPageTest, LevelsDecideTheLogMenuAndTheIdentifierSearch) {
  struct Case {
    int level;
    bool logs;
    bool idSearch;
  };
  // The three levels lie around two limits: 2 still searches by identifier and 3 does not, 3 still
  // reads the log and 7 does not.
  for (const Case &c : {Case{2, true, true}, Case{3, true, false}, Case{7, false, false}}) {
    SCOPED_TRACE(c.level);
    const QString name = QStringLiteral("level%1").arg(c.level);
    account(name, c.level);
    signIn(name);
    EXPECT_EQ(menuVisible("Mit_uvo_DB_Logs"), c.logs);
    // isVisibleTo is false as long as a parent inside the window is hidden. The box's own hidden
    // flag is therefore asked too, since that is what the level decides.
    EXPECT_EQ(comp<QCheckBox>("ChB_DB_MoviesEdit_IDSearch")->isVisibleTo(m_window.get()) ||
                  !comp<QCheckBox>("ChB_DB_MoviesEdit_IDSearch")->isHidden(),
              c.idSearch);
    // The same page is used for the next level, and signIn needs the login sheet again.
    page().Logout();
    ASSERT_TRUE(settled());
  }
}

TEST_F(ChapterDBPageTest, RememberedDataWithAutoLoginSignsInOnEntering) {
  account(QStringLiteral("auto"), 7);
  TChapterDatabaseSettings &s = ChapterDatabaseSettings();
  s.UserName = QStringLiteral("auto");
  s.UserPass = QStringLiteral("pw");
  s.RememberUserData = true;
  s.AutoLogin = true;
  // With name, password and both flags set, entering the page is enough to start the sign-in; no
  // button is clicked.
  page().Activate();
  ASSERT_TRUE(settled());
  EXPECT_TRUE(page().LoggedIn);
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Main"));

  // A failed automatic login shows the error and then the login sheet.
  page().Logout();
  ASSERT_TRUE(settled());
  // Cleared by hand so that the next Activate counts as entering the page anew and tries the
  // automatic sign-in again.
  page().Activated = false;
  s.UserPass = QStringLiteral("wrong");
  page().Activate();
  ASSERT_TRUE(settled());
  EXPECT_FALSE(page().LoggedIn);
  EXPECT_EQ(lastDialog(), GetDlgText(Dlg::NoAccountExistsUserData));
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Login"));
  // After the failure the user can still reach the option and switch it off.
  EXPECT_TRUE(comp<QCheckBox>("ChB_DB_Login_AutoLogin")->isEnabled());
}

// The box names the chapter database and says in the interface language what went wrong and
// where the server is set, before the client library's own message; Enter in the password field
// signs in as the button does.
TEST_F(ChapterDBPageTest, UnreachableServerIsReportedWithTheClientLibrarysMessage) {
  // A numeric address makes the client library use TCP. On Unix it takes "localhost" as a request
  // for the local socket, which could reach a running server in spite of the port below.
  ChapterDatabaseSettings().Server.HostName = QStringLiteral("127.0.0.1");
  ChapterDatabaseSettings().Server.Port = 1;  // nobody listens there
  ChapterDatabaseSettings().Server.SocketName.clear();
  InterfaceLanguageScope language;
  // The expected texts are fetched after this switch, so they are compared in German as well.
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  page().Activate();
  type("LaE_DB_Login_UserName", QStringLiteral("x"));
  type("LaE_DB_Login_UserPass", QStringLiteral("y"));
  QTest::keyClick(comp<TLabeledEdit>("LaE_DB_Login_UserPass")->edit(), Qt::Key_Return);
  ASSERT_TRUE(settled());
  EXPECT_FALSE(page().LoggedIn);
  ASSERT_FALSE(dialogs().shown.isEmpty());
  EXPECT_EQ(dialogs().shown.last().caption, GetCmpText(Cmp::ChapterDatabase));
  const QString text = lastDialog();
  EXPECT_TRUE(text.startsWith(GetDlgText(Dlg::DbNotReached))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(GetDlgText(Dlg::DbServerInSettings))) << text.toStdString();
  // The box must be more than 8 characters longer than its two fixed parts, so that separators
  // alone between them do not count as the client's message.
  EXPECT_GT(text.size(),
            GetDlgText(Dlg::DbNotReached).size() + GetDlgText(Dlg::DbServerInSettings).size() + 8)
      << "the client's message stands between";
}

// ---- Search and preview

TEST_F(ChapterDBPageTest, SearchFiltersSortingAndPreview) {
  // The id is kept because the uploader filter stores ids, not names; it is compared further down.
  const QString anna = account(QStringLiteral("anna"), 7);
  account(QStringLiteral("bert"), 7);
  // The entries are chosen so that filters narrow step by step: "Ali" finds Alien, Aliens and
  // Alien 3, disc DVD leaves the last two, and uploader anna leaves Aliens. Nameless is stored
  // without chapter names and stays out while the names-only filter is on.
  uploadAs(QStringLiteral("anna"), QStringLiteral("Alien"), QStringLiteral("0"), QStringLiteral("en"),
           QStringLiteral("23.976"));
  uploadAs(QStringLiteral("anna"), QStringLiteral("Aliens"), QStringLiteral("1"), QStringLiteral("de"),
           QStringLiteral("25"));
  uploadAs(QStringLiteral("bert"), QStringLiteral("Alien 3"), QStringLiteral("1"), QStringLiteral("en"),
           QStringLiteral("25"));
  uploadAs(QStringLiteral("bert"), QStringLiteral("Nameless"), QStringLiteral("1"), QStringLiteral("en"),
           QStringLiteral("25"), false);
  signIn(QStringLiteral("bert"));

  // Direct search is off: typing only stores the title, Enter searches.
  comp<QCheckBox>("ChB_DB_Main_TopSearch_Direct")->setChecked(false);
  type("LaE_DB_Main_TopSearch_Title", QStringLiteral("Ali"));
  // With direct search off, no statement may start while typing.
  EXPECT_FALSE(page().Running());
  EXPECT_TRUE(resultTitles().isEmpty());
  QTest::keyClick(edit("LaE_DB_Main_TopSearch_Title"), Qt::Key_Return);
  ASSERT_TRUE(settled());
  EXPECT_EQ(resultTitles().size(), 3);

  // Disc DVD.
  comp<QComboBox>("CBE_DB_Main_TopSearch_Disc")->setCurrentIndex(3);
  ASSERT_TRUE(settled());
  EXPECT_EQ(resultTitles().size(), 2);
  // Frame rate typed: an invalid text only colours the box.
  auto *fps = comp<QComboBox>("CoB_DB_Main_TopSearch_FPS");
  fps->setEditText(QStringLiteral("abc"));
  EXPECT_FALSE(page().Running());
  EXPECT_FALSE(fps->styleSheet().isEmpty());
  fps->setEditText(QStringLiteral("25"));
  ASSERT_TRUE(settled());
  EXPECT_TRUE(fps->styleSheet().isEmpty());
  // Aliens and Alien 3 are both stored with 25, so the number of rows does not change. That the
  // typed value was accepted is seen from the cleared colour.
  EXPECT_EQ(resultTitles().size(), 2);
  // Uploader anna.
  auto *users = comp<QComboBox>("CoB_DB_Main_TopSearch_User");
  // Index 0 lifts the filter; the other two are anna and bert, the accounts that uploaded
  // something.
  ASSERT_EQ(users->count(), 3);
  users->setCurrentIndex(users->findText(QStringLiteral("anna")));
  ASSERT_TRUE(settled());
  EXPECT_EQ(resultTitles(), QStringList{QStringLiteral("Aliens")});
  EXPECT_EQ(page().Db().SearchUploader, anna);
  // The names-only filter off finds the entry without names too.
  users->setCurrentIndex(0);
  // A changed filter starts a search of its own, and the page takes no input while one runs. That
  // is why each reset here waits before the next control is used.
  ASSERT_TRUE(settled());
  comp<QComboBox>("CBE_DB_Main_TopSearch_Disc")->setCurrentIndex(0);
  ASSERT_TRUE(settled());
  type("LaE_DB_Main_TopSearch_Title", QString());
  fps->setCurrentIndex(0);
  ASSERT_TRUE(settled());
  // Sorting by chapters (header, left button) still lists the rows; an empty title searches nothing.
  EXPECT_TRUE(resultTitles().isEmpty());
  type("LaE_DB_Main_TopSearch_Title", QStringLiteral("N"));
  QTest::keyClick(edit("LaE_DB_Main_TopSearch_Title"), Qt::Key_Return);
  ASSERT_TRUE(settled());
  // The names-only filter keeps Nameless out. Alien, Aliens and Alien 3 contain an "n" as well, so
  // the empty list also shows that a title is matched from its start.
  EXPECT_TRUE(resultTitles().isEmpty());
  // Column 2 says whether an entry has chapter names. While the filter admits just those that do,
  // the column would repeat itself and is hidden.
  EXPECT_TRUE(comp<QTreeView>("VST_DB_Main_Movies")->isColumnHidden(2));
  comp<QCheckBox>("ChB_DB_Main_TopSearch_WithNamesOnly")->setChecked(false);
  ASSERT_TRUE(settled());
  EXPECT_EQ(resultTitles(), QStringList{QStringLiteral("Nameless")});
  EXPECT_FALSE(comp<QTreeView>("VST_DB_Main_Movies")->isColumnHidden(2));

  // Focusing a row fetches its chapters once and shows them in the preview.
  auto *movies = comp<QTreeView>("VST_DB_Main_Movies");
  // Moving the current row is what triggers the fetch; no button is involved.
  movies->setCurrentIndex(movies->model()->index(0, 1));
  ASSERT_TRUE(settled());
  QAbstractItemModel *chaps = comp<QTreeView>("VST_DB_Main_Chaps")->model();
  ASSERT_EQ(chaps->rowCount(), 1);
  const QModelIndex edition = chaps->index(0, 0);
  ASSERT_EQ(chaps->rowCount(edition), 3);
  // Row 1 is the second chapter. Its two names are joined with " / ", and its enabled flag of 0
  // appears as the word for disabled in column 4.
  EXPECT_EQ(chaps->index(1, 1, edition).data().toString(), QStringLiteral("Mitte / Middle"));
  EXPECT_EQ(chaps->index(1, 2, edition).data().toString(), QStringLiteral("00:10:00.000000000"));
  EXPECT_EQ(chaps->index(1, 4, edition).data().toString(), GetCmpText(Cmp::Disabled));
  // Numbers are edition, then chapter, both counted from 1: the third chapter of the first edition
  // reads 1.3.
  EXPECT_EQ(chaps->index(2, 0, edition).data().toString(), QStringLiteral("1.3"));
}

TEST_F(ChapterDBPageTest, MiddleClickOnTheLanguageLabelRemovesOnlyNonFavourites) {
  account(QStringLiteral("lena"), 7);
  uploadAs(QStringLiteral("lena"), QStringLiteral("Omega"), QStringLiteral("0"), QStringLiteral("en"),
           QStringLiteral("25"));
  signIn(QStringLiteral("lena"));
  // Fills the language box with its regular entries, so that the one added below can be told apart
  // from them.
  FillLanguageComboBoxes(m_window.get());
  auto *languages = comp<QComboBox>("CBE_DB_Main_TopSearch_LangIETF");
  type("LaE_DB_Main_TopSearch_Title", QStringLiteral("Om"));
  QTest::keyClick(edit("LaE_DB_Main_TopSearch_Title"), Qt::Key_Return);
  ASSERT_TRUE(settled());
  // Counted before French is added; after the removal the box must be back at this number.
  const int count = languages->count();
  // French is not in the box yet, so choosing it adds an entry at the end. Being chosen, it also
  // becomes the search filter, and Omega, an English entry, drops out of the list.
  SelectLanguageTagInComboBox(languages, QStringLiteral("fr"), true);
  ASSERT_TRUE(settled());
  EXPECT_EQ(page().Db().SearchLangIETF, QStringLiteral("fr"));
  EXPECT_TRUE(resultTitles().isEmpty());
  auto *label = comp<QLabel>("Lbl_DB_Main_TopSearch_Language");
  QTest::mouseClick(label, Qt::MiddleButton);
  ASSERT_TRUE(settled());
  // French is gone again, since it was added for this choice and is not a favourite.
  EXPECT_EQ(languages->count(), count);
  // The neighbour before the removed last entry is chosen and searched.
  EXPECT_EQ(page().Db().SearchLangIETF, LanguageTagOfEntry(languages, languages->currentIndex()));
  // A favourite stays.
  languages->setCurrentIndex(languages->findData(QStringLiteral("en"), LanguageTagRole));
  ASSERT_TRUE(settled());
  EXPECT_EQ(resultTitles(), QStringList{QStringLiteral("Omega")});
  // English is a favourite, so the same click leaves the box as it is.
  QTest::mouseClick(label, Qt::MiddleButton);
  EXPECT_EQ(languages->count(), count);
}

TEST_F(ChapterDBPageTest, HeaderClicksSortAndTheAllButtonListsAnUploader) {
  account(QStringLiteral("cora"), 7);
  // Beta is uploaded before the two Alphas, so the alphabetical list below cannot come from the
  // order of insertion.
  uploadAs(QStringLiteral("cora"), QStringLiteral("Beta"), QStringLiteral("0"), QStringLiteral("en"),
           QStringLiteral("25"));
  uploadAs(QStringLiteral("cora"), QStringLiteral("Alpha"), QStringLiteral("0"), QStringLiteral("en"),
           QStringLiteral("25"));
  uploadAs(QStringLiteral("cora"), QStringLiteral("Alpha"), QStringLiteral("0"), QStringLiteral("en"),
           QStringLiteral("25"));
  // The highest id belongs to the second Alpha. The two now differ in their downloads, 5 and 0,
  // which makes the sort order visible.
  exec({{QStringLiteral("UPDATE movies SET m_downloads=5 WHERE m_id=(SELECT MAX(m_id) FROM movies)"), {}}});
  signIn(QStringLiteral("cora"));
  auto *users = comp<QComboBox>("CoB_DB_Main_TopSearch_User");
  // Cora is the only uploader, so she is at index 1. Choosing her alone lists nothing, because an
  // ordinary search needs a title.
  users->setCurrentIndex(1);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(resultTitles().isEmpty());  // no title typed
  // This button lists the chosen uploader's entries without asking for a title.
  click("BiB_DB_Main_TopSearch_UserAll");
  ASSERT_TRUE(settled());
  EXPECT_EQ(resultTitles(),
            (QStringList{QStringLiteral("Alpha"), QStringLiteral("Alpha"), QStringLiteral("Beta")}));

  // The title is emptied before direct search goes on, so the "a" typed next is what starts the
  // search.
  type("LaE_DB_Main_TopSearch_Title", QString());
  comp<QCheckBox>("ChB_DB_Main_TopSearch_Direct")->setChecked(true);
  type("LaE_DB_Main_TopSearch_Title", QStringLiteral("a"));
  ASSERT_TRUE(settled());
  // "a" matches both Alphas regardless of case, but not Beta, which merely ends with the letter;
  // hence two rows below.
  auto *header = comp<QTreeView>("VST_DB_Main_Movies")->header();
  // The downloads column, right button: descending.
  QTest::mouseClick(header->viewport(), Qt::RightButton, {},
                    QPoint(header->sectionViewportPosition(10) + 3, 5));
  ASSERT_TRUE(settled());
  QAbstractItemModel *rows = comp<QTreeView>("VST_DB_Main_Movies")->model();
  ASSERT_EQ(rows->rowCount(), 2);
  EXPECT_EQ(rows->index(0, 10).data().toString(), QStringLiteral("5"));
  // Calls the handler behind the header directly. Its second argument stands for the left button:
  // true sorts ascending, so the entry with 0 downloads moves to the top.
  page().MoviesHeaderClick(10, true);  // ascending
  ASSERT_TRUE(settled());
  EXPECT_EQ(rows->index(0, 10).data().toString(), QStringLiteral("0"));
  // The title header does nothing.
  page().MoviesHeaderClick(1, true);
  EXPECT_FALSE(page().Running());
}

// The connection is cut while no statement runs. The next search has to notice this, reconnect and
// deliver its rows without a dialog or a new sign-in.
TEST_F(ChapterDBPageTest, LostConnectionBetweenStatementsIsReconnected) {
  account(QStringLiteral("dora"), 7);
  uploadAs(QStringLiteral("dora"), QStringLiteral("Gamma"), QStringLiteral("0"), QStringLiteral("en"),
           QStringLiteral("25"));
  signIn(QStringLiteral("dora"));
  killOtherConnections();

  comp<QCheckBox>("ChB_DB_Main_TopSearch_Direct")->setChecked(true);
  type("LaE_DB_Main_TopSearch_Title", QStringLiteral("Ga"));
  ASSERT_TRUE(settled());
  EXPECT_EQ(resultTitles(), QStringList{QStringLiteral("Gamma")}) << lastDialog().toStdString();
}

TEST_F(ChapterDBPageTest, LostConnectionThatCannotBeRenewedIsReported) {
  account(QStringLiteral("dora"), 7);
  uploadAs(QStringLiteral("dora"), QStringLiteral("Gamma"), QStringLiteral("0"), QStringLiteral("en"),
           QStringLiteral("25"));
  signIn(QStringLiteral("dora"));
  // A search that works comes first, so there is a row in the list that the failing one must
  // clear.
  type("LaE_DB_Main_TopSearch_Title", QStringLiteral("Ga"));
  QTest::keyClick(edit("LaE_DB_Main_TopSearch_Title"), Qt::Key_Return);
  ASSERT_TRUE(settled());
  ASSERT_EQ(resultTitles(), QStringList{QStringLiteral("Gamma")});
  // The connection drops and the schema is gone, so the reconnect fails too.
  killOtherConnections();
  // Runs on the test's own connection, which killOtherConnections spared. The server still
  // answers, but the schema the page asks for no longer exists.
  exec({{QStringLiteral("DROP DATABASE ") + server().DatabaseName, {}}});
  QTest::keyClick(edit("LaE_DB_Main_TopSearch_Title"), Qt::Key_Return);
  ASSERT_TRUE(settled());
  ASSERT_FALSE(dialogs().shown.isEmpty());
  EXPECT_TRUE(lastDialog().contains(server().DatabaseName)) << lastDialog().toStdString();
  EXPECT_TRUE(resultTitles().isEmpty());
  // No row may stay chosen once the list is empty; -1 stands for none.
  EXPECT_EQ(page().MovieIndex, -1);
  // The failure clears the results but does not sign the user out or leave the main sheet.
  EXPECT_TRUE(page().LoggedIn);
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Main"));
}

TEST_F(ChapterDBPageTest, ASlowStatementLeavesTheWindowAnswering) {
  account(QStringLiteral("dora"), 7);
  uploadAs(QStringLiteral("dora"), QStringLiteral("Gamma"), QStringLiteral("0"), QStringLiteral("en"),
           QStringLiteral("25"));
  signIn(QStringLiteral("dora"));
  // Another client holds the table, so the search waits on the server.
  exec({{QStringLiteral("LOCK TABLES movies WRITE"), {}}});
  type("LaE_DB_Main_TopSearch_Title", QStringLiteral("Ga"));
  // The table stays locked until this test unlocks it below: had the search run on the
  // window's thread, the key would not come back before then.
  QTest::keyClick(edit("LaE_DB_Main_TopSearch_Title"), Qt::Key_Return);
  // The key event has returned while the search still waits for the table, so the statement runs
  // apart from the window's thread.
  EXPECT_TRUE(page().Running());
  // The window keeps processing events; the page takes no input meanwhile.
  bool timerFired = false;
  // The timer fires only if the window's event loop keeps turning while the search waits.
  QTimer::singleShot(50, [&] { timerFired = true; });
  EXPECT_TRUE(waitUntil([&] { return timerFired; }));
  EXPECT_TRUE(page().Running());
  EXPECT_FALSE(comp<QWidget>("PgC_DataBase")->isEnabled());
  // Must come before settled(), which would otherwise wait for the locked table until its timeout.
  // A table lock belongs to the session that took it, so it is released over the same connection.
  exec({{QStringLiteral("UNLOCK TABLES"), {}}});
  ASSERT_TRUE(settled());
  EXPECT_TRUE(comp<QWidget>("PgC_DataBase")->isEnabled());
  EXPECT_EQ(resultTitles(), QStringList{QStringLiteral("Gamma")}) << lastDialog().toStdString();
}

// ---- Downloads

class ChapterDBDownloadTest : public ChapterDBPageTest {
protected:
  // Signs in, finds the one entry and focuses it.
  void focusEntry(const QString &title) {
    // The test has to create eva and upload one entry beforehand. The first two characters of the
    // title are typed with direct search on, for example "Zw" for "Zwei Teile", and must find
    // exactly that entry.
    signIn(QStringLiteral("eva"));
    comp<QCheckBox>("ChB_DB_Main_TopSearch_Direct")->setChecked(true);
    type("LaE_DB_Main_TopSearch_Title", title.left(2));
    ASSERT_TRUE(settled());
    auto *movies = comp<QTreeView>("VST_DB_Main_Movies");
    ASSERT_EQ(movies->model()->rowCount(), 1);
    movies->setCurrentIndex(movies->model()->index(0, 1));
    ASSERT_TRUE(settled());
    // Row 0 is the page's chosen entry from here on; the download buttons work on it.
    ASSERT_EQ(page().MovieIndex, 0);
  }
  // Reads the counter without naming an entry, so it suits tests that upload a single one.
  QString downloads() { return scalar(QStringLiteral("SELECT m_downloads FROM movies")); }
  // The highest log id is the latest, so this gives what the last download recorded.
  QString lastLogText() {
    return scalar(QStringLiteral("SELECT l_log FROM logs WHERE l_action='down' ORDER BY l_id DESC LIMIT 1"));
  }
};

TEST_F(ChapterDBDownloadTest, DownloadsGoIntoEachEditorAndAreCounted) {
  account(QStringLiteral("eva"), 7);
  uploadAs(QStringLiteral("eva"), QStringLiteral("Zwei Teile"), QStringLiteral("0"), QStringLiteral("de"),
           QStringLiteral("25"), true, TwoEditions, FilmTags, QStringLiteral("Folge 1"));
  focusEntry(QStringLiteral("Zwei Teile"));
  // With these four off, a download does not switch to the editor that receives it. The database
  // page stays in front and the next button can be clicked at once.
  ChapterDatabaseSettings().AutoSelTabsChaps = false;
  ChapterDatabaseSettings().AutoSelTabsNames = false;
  ChapterDatabaseSettings().AutoSelTabsAppend = false;
  ChapterDatabaseSettings().AutoSelTabsTags = false;

  // A new Matroska tab named after the entry, and the tags in a new tags tab.
  click("BiB_DB_Main_Chaps_LoadDown");
  ASSERT_TRUE(settled());
  ASSERT_EQ(WindowPage<TMatroska>()->TabCount(), 1);
  EXPECT_EQ(WindowPage<TMatroska>()->GetMatroskaTab(0)->Caption(), QStringLiteral("Zwei Teile - Folge 1"));
  // Counts editions, not chapters: the uploaded XML has two.
  EXPECT_EQ(WindowPage<TMatroska>()->GetMatroskaTab(0)->Chapters->Count(), 2);
  ASSERT_EQ(WindowPage<TMT_Tags>()->TabCount(), 1);
  EXPECT_EQ(WindowPage<TMT_Tags>()->GetTagsTab(0)->Caption(), QStringLiteral("Zwei Teile"));
  EXPECT_EQ(status(), GetDlgText(Dlg::ChapterTagsFilesSuccessfully));
  // Chapters and tags came with one click and count as one download.
  EXPECT_EQ(downloads(), QStringLiteral("1"));
  EXPECT_EQ(lastLogText(), QStringLiteral("chaps tags"));
  // Without switching to the editor, the new tab is offered at once.
  auto *targets = comp<QComboBox>("CoB_DB_Main_Chaps_LoadTabs");
  ASSERT_EQ(targets->count(), 1);
  EXPECT_EQ(targets->itemText(0), GetCmpText(Cmp::Tab) + QStringLiteral(" 1: Zwei Teile - Folge 1"));

  // One OGG tab per edition, one count.
  click("BiB_DB_Main_Chaps_LoadDownOGG");
  ASSERT_TRUE(settled());
  ASSERT_EQ(WindowPage<TOGG>()->TabCount(), 2);
  EXPECT_EQ(WindowPage<TOGG>()->Pages()->tabText(0),
            QStringLiteral("Zwei Teile - Folge 1 - 1. ") + GetCmpText(Cmp::Edition));
  EXPECT_EQ(WindowPage<TOGG>()->Pages()->tabText(1),
            QStringLiteral("Zwei Teile - Folge 1 - 2. ") + GetCmpText(Cmp::Edition));
  // Two tabs were made, but the click still adds just 1 to the counter.
  EXPECT_EQ(downloads(), QStringLiteral("2"));

  // Appending to the chosen Matroska tab, and the names only.
  click("BiB_DB_Main_Chaps_LoadAppend");
  ASSERT_TRUE(settled());
  // The two editions loaded first plus the same two appended make 4.
  EXPECT_EQ(WindowPage<TMatroska>()->GetMatroskaTab(0)->Chapters->Count(), 4);
  // Walks down to the name on every call instead of keeping a pointer, because the download in
  // between may replace the objects on the way. Edition 0, chapter 1 is "Zwei" in the uploaded
  // XML.
  auto secondName = [] {
    return &WindowPage<TMatroska>()
                ->GetMatroskaTab(0)
                ->Chapters->GetEdition(0)
                ->GetChapter(1)
                ->GetDisplay(0)
                ->ChapterString;
  };
  *secondName() = QStringLiteral("verändert");
  click("BiB_DB_Main_Chaps_LoadNames");
  ASSERT_TRUE(settled());
  // The changed name is overwritten by the one from the database.
  EXPECT_EQ(*secondName(), QStringLiteral("Zwei"));
  EXPECT_EQ(lastLogText(), QStringLiteral("names"));
  EXPECT_EQ(status(), GetDlgText(Dlg::ChapterNamesSuccessfullyTransmitted));

  click("BiB_DB_Main_Chaps_LoadTags");
  ASSERT_TRUE(settled());
  EXPECT_EQ(WindowPage<TMT_Tags>()->TabCount(), 2);
  EXPECT_EQ(lastLogText(), QStringLiteral("tags"));
  EXPECT_EQ(status(), GetDlgText(Dlg::TagsFileSuccessfullyDownloaded));
  // Five clicks so far, counted once each: new tab, OGG, append, names and tags.
  EXPECT_EQ(downloads(), QStringLiteral("5"));
}

TEST_F(ChapterDBDownloadTest, FilesInTheDownloadFolder) {
  account(QStringLiteral("eva"), 7);
  // The slash and the colon cannot go into a file name everywhere. They are dropped and the blank
  // stays, so the files below are called "AB C.xml" and "AB C_Tags.xml".
  uploadAs(QStringLiteral("eva"), QStringLiteral("A/B: C"), QStringLiteral("0"), QStringLiteral("de"),
           QStringLiteral("25"), true, ThreeChapters, FilmTags);
  focusEntry(QStringLiteral("A/B: C"));
  QTemporaryDir folder;
  comp<QCheckBox>("ChB_DB_Main_Chaps_LoadDownToFolder")->setChecked(true);
  EXPECT_TRUE(ChapterDatabaseSettings().DownloadToFolder);

  // A missing folder offers the settings and writes nothing.
  ChapterDatabaseSettings().DownloadFolder = folder.filePath(QStringLiteral("missing"));
  // The answer is queued before the click, as the question is asked and answered while the click
  // is handled.
  dialogs().answers.push_back(mrCancel);
  click("BiB_DB_Main_Chaps_LoadDown");
  EXPECT_EQ(lastDialog(), GetDlgText(Dlg::DownloadFolderNotExist));
  EXPECT_EQ(downloads(), QStringLiteral("0"));
  // Its answer to edit the settings opens them at the database page's own sheet.
  {
    QStringList opened;
    // Records the calls made to the settings page. The enclosing block ends it before the real
    // downloads start.
    RecordingPanels settingsPage(opened, m_window.get());
    dialogs().answers.push_back(mrOk);
    click("BiB_DB_Main_Chaps_LoadDown");
    EXPECT_EQ(opened, QStringList{"panel:ShowSettingsSheet(0)"});
    EXPECT_EQ(downloads(), QStringLiteral("0"));
  }

  ChapterDatabaseSettings().DownloadFolder = folder.path();
  click("BiB_DB_Main_Chaps_LoadDown");
  ASSERT_TRUE(settled());
  EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("AB C.xml"))));
  QFile tags(folder.filePath(QStringLiteral("AB C_Tags.xml")));
  ASSERT_TRUE(tags.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(tags.readAll()), FilmTags);
  EXPECT_EQ(status(), GetDlgText(Dlg::ChapterTagsFilesSuccessfully));
  // The two attempts with the missing folder were not counted, so this is the first.
  EXPECT_EQ(downloads(), QStringLiteral("1"));
  // With the folder option on, the chapters go to the file and no editor tab is opened.
  EXPECT_EQ(WindowPage<TMatroska>()->TabCount(), 0);
  // The file is read back with the program's own parser, which shows that it is complete XML and
  // still has its three chapters.
  TMkChapters written;
  EXPECT_TRUE(written.LoadFromXML(folder.filePath(QStringLiteral("AB C.xml")), false).isEmpty());
  EXPECT_EQ(written.CountChapters(0, true), 3);
}

// The tags go beside the chapter file as "<entry>_Tags.xml", a name that may be a file of the
// user's: one the page did not write is asked about first ("Cancel" for Enter) and, kept, stays
// as it was while the chapters are written all the same; a file the page wrote itself is
// replaced without a question.
TEST_F(ChapterDBDownloadTest, TheTagsFileReplacesOnlyAFileThePageWroteItself) {
  account(QStringLiteral("eva"), 7);
  uploadAs(QStringLiteral("eva"), QStringLiteral("Film"), QStringLiteral("0"), QStringLiteral("de"),
           QStringLiteral("25"), true, ThreeChapters, FilmTags);
  focusEntry(QStringLiteral("Film"));
  comp<QCheckBox>("ChB_DB_Main_Chaps_LoadDownToFolder")->setChecked(true);
  // Gives the user's file a different content in each case, so the hash comparison cannot match a
  // file of an earlier case.
  int number = 0;
  for (const TReplaceQuestionCase &c : kReplaceQuestionCases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no file from the case before can cause or hide a question.
    QTemporaryDir folder;
    ChapterDatabaseSettings().DownloadFolder = folder.path();
    const QString chapters = folder.filePath(QStringLiteral("Film.xml"));
    const QString tags = folder.filePath(QStringLiteral("Film_Tags.xml"));
    if (c.there == TFileThere::UsersFile) {
      writeFile(tags, "the user's own " + QByteArray::number(++number));
    } else if (c.there == TFileThere::OwnEarlierFile) {
      // A first download makes the tags file one the page wrote itself; the second download below
      // must then replace it without asking.
      click("BiB_DB_Main_Chaps_LoadDown");
      ASSERT_TRUE(settled());
      ASSERT_EQ(readFile(tags), FilmTags.toUtf8());
      // The chapter file follows the overwrite warning of its own; this case is about the tags.
      QFile::remove(chapters);
    }
    // Taken right before the download under test; it is compared when the user's file is to be
    // kept.
    const QByteArray before = sha1Of(tags);
    dialogs().shown.clear();
    dialogs().answers = {c.key};
    click("BiB_DB_Main_Chaps_LoadDown");
    ASSERT_TRUE(settled());
    // Neither a missing file nor one of the page's own may lead to a question.
    const bool asked = c.there == TFileThere::UsersFile;
    ASSERT_EQ(dialogs().shown.size(), asked ? 1 : 0);
    if (asked) {
      // Enter must choose Cancel, so that a hasty key press does not replace the user's file.
      EXPECT_EQ(dialogs().shown[0].defaultResult, mrCancel);
      EXPECT_TRUE(dialogs().shown[0].text.contains(QDir::toNativeSeparators(tags)));
    }
    TMkChapters written;
    EXPECT_TRUE(written.LoadFromXML(chapters, false).isEmpty()) << "the chapters are written all the same";
    EXPECT_EQ(written.CountChapters(0, true), 3);
    if (!asked || c.key == mrOk) {
      EXPECT_EQ(readFile(tags), FilmTags.toUtf8());
      EXPECT_EQ(status(), GetDlgText(Dlg::ChapterTagsFilesSuccessfully));
    } else {
      EXPECT_EQ(sha1Of(tags), before) << "the user's file stays as it was";
      // The status reports both outcomes, the chapters written and the tags file kept, and names
      // that file.
      EXPECT_EQ(status(), GetDlgText(Dlg::ChapterFileSuccessfullyDownloaded) + u' ' +
                              GetDlgText(Dlg::ExistingFileKept).arg(QDir::toNativeSeparators(tags)));
    }
    // When nothing was asked, the queued answer was not used up; left there it would answer a
    // dialog of the next case.
    dialogs().answers.clear();
  }
}

// ---- Upload and edit

class ChapterDBUploadTest : public ChapterDBPageTest {
protected:
  // Opens a Matroska tab with parsed chapters and no file name. The tab takes over the chapters;
  // the caption is what the upload form's list shows behind the tab number.
  TMatroskaTab *matroskaTab(const QString &xml, const QString &caption) {
    TMatroskaTab *tab = WindowPage<TMatroska>()->NewEmptyTab();
    auto chapters = std::make_unique<TMkChapters>();
    QString error;
    EXPECT_TRUE(chapters->LoadFromText(xml, false, error)) << error.toStdString();
    tab->AssignChapters(QString(), std::move(chapters), caption);
    return tab;
  }
  // The frame rate is set as free text, so invalid values can be entered too.
  void fillInfo(const QString &title, const QString &fps) {
    type("LaE_DB_Main_TopInfo_Title", title);
    comp<QComboBox>("CoB_DB_Main_TopInfo_FPS")->setEditText(fps);
  }
  // Queues the reply to the confirmation before clicking, since the page may ask while it handles
  // the click, then waits for the upload or change to finish.
  void submit(int confirmation = mrOk) {
    dialogs().answers.push_back(confirmation);
    click("BiB_DB_Main_TopInfo_UpEdit");
    ASSERT_TRUE(settled());
  }
};

TEST_F(ChapterDBUploadTest, UploadFromAnEditorTabWithItsChecks) {
  account(QStringLiteral("udo"), 7);
  signIn(QStringLiteral("udo"));
  // Nothing to upload without chapters.
  ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_DB_ChapUpload")));
  EXPECT_EQ(status(), GetDlgText(Dlg::NoNotEnoughChaptersUpload));
  // 0 means that neither the upload nor the edit form is open.
  EXPECT_EQ(page().TopMode, 0);
  // Without uploads a user of level 7 has nothing to edit.
  ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_DB_ChapEdit")));
  EXPECT_EQ(status(), GetDlgText(Dlg::NotUploadedAnyChaptersNothing));
  EXPECT_EQ(page().TopMode, 0);

  // 2 and 3 top-level chapters over two editions.
  const QString second = QStringLiteral(
      "<ChapterAtom><ChapterTimeStart>00:05:00.000000000</ChapterTimeStart>"
      "<ChapterDisplay><ChapterString>Zwei</ChapterString></ChapterDisplay>"
      "</ChapterAtom>");
  // QString::remove does nothing when the text is not found, so this makes sure that a chapter
  // really gets cut out below.
  ASSERT_TRUE(TwoEditions.contains(second));
  // The captions tell the number of chapters: "zwei" has one in each edition, "drei" has two and
  // one.
  matroskaTab(QString(TwoEditions).remove(second), QStringLiteral("zwei"));
  matroskaTab(TwoEditions, QStringLiteral("drei"));
  TMT_TagsTab *tags = WindowPage<TMT_Tags>()->NewTagsTab(false);
  QString error;
  ASSERT_TRUE(tags->Tags->LoadFromXMLString(FilmTags, error)) << error.toStdString();
  tags->FillTree(false);

  ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_DB_ChapUpload")));
  // 1 stands for the upload form.
  ASSERT_EQ(page().TopMode, 1);
  auto *chapsTabs = comp<QComboBox>("CoB_DB_Main_TopInfo_ChapsTabs");
  auto *tagsTabs = comp<QComboBox>("CoB_DB_Main_TopInfo_TagsTabs");
  ASSERT_EQ(chapsTabs->count(), 2);
  // The entry for using no tags comes first, followed by the one tags tab opened above.
  ASSERT_EQ(tagsTabs->count(), 2);
  EXPECT_EQ(tagsTabs->itemText(0), GetCmpText(Cmp::AreNotUsing));
  // The preview shows the chosen tab.
  EXPECT_EQ(comp<QTreeView>("VST_DB_Main_Chaps")->model()->rowCount(), 2);

  // No title; an invalid frame rate; too few chapters.
  submit();
  EXPECT_EQ(status(), GetDlgText(Dlg::NoTitleWasEntered));
  fillInfo(QStringLiteral("Rock 'n' Roll"), QStringLiteral("abc"));
  submit();
  EXPECT_EQ(status(), GetDlgText(Dlg::InvalidFpsFormat));
  fillInfo(QStringLiteral("Rock 'n' Roll"), QStringLiteral("25"));
  // Finds an entry by the caption at its end, as the text in front holds the tab's number. It
  // returns -1 when no entry matches.
  auto tabItem = [&](const QString &caption) {
    for (int i = 0; i < chapsTabs->count(); ++i)
      if (chapsTabs->itemText(i).endsWith(QStringLiteral(": ") + caption))
        return i;
    return -1;
  };
  chapsTabs->setCurrentIndex(tabItem(QStringLiteral("zwei")));
  submit();
  // Two chapters over both editions are too few, although the title and frame rate are fine by
  // now.
  EXPECT_EQ(status(), GetDlgText(Dlg::NotEnoughChaptersFoundLeast));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM movies")), QStringLiteral("0"));
  // Cancelled at the confirmation: nothing is sent.
  chapsTabs->setCurrentIndex(tabItem(QStringLiteral("drei")));
  tagsTabs->setCurrentIndex(1);
  submit(mrCancel);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM movies")), QStringLiteral("0"));

  submit();
  EXPECT_EQ(status(), GetDlgText(Dlg::ChaptersMovieInformationSuccessfully)) << lastDialog().toStdString();
  const TSqlResult &row = query(QStringLiteral("SELECT * FROM movies"));
  ASSERT_EQ(row.RecordCount(), 1);
  EXPECT_EQ(row.Text(0, QStringLiteral("m_title")), QStringLiteral("Rock 'n' Roll"));
  // Both counts are taken from the chosen tab: two editions, and three chapters added up over
  // them.
  EXPECT_EQ(row.Text(0, QStringLiteral("m_editions")), QStringLiteral("2"));
  EXPECT_EQ(row.Text(0, QStringLiteral("m_chapters")), QStringLiteral("3"));
  EXPECT_EQ(row.Text(0, QStringLiteral("m_fps")), QStringLiteral("25"));
  EXPECT_FALSE(row.IsNull(0, QStringLiteral("m_tags")));

  // The same title again asks first; "still upload" makes a second entry.
  dialogs().answers.push_back(mrOk);
  dialogs().answers.push_back(mrIgnore);
  click("BiB_DB_Main_TopInfo_UpEdit");
  ASSERT_TRUE(settled());
  // The upload may start as a new statement after the title question is answered, so a second wait
  // covers it.
  ASSERT_TRUE(settled());
  EXPECT_EQ(dialogs().shown.last().text, GetDlgText(Dlg::TitleNameUploadedAvoidDouble));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM movies")), QStringLiteral("2"));

  click("BiB_DB_Main_TopInfo_Exit");
  EXPECT_EQ(page().TopMode, 0);
}

// The upload form takes the disc type and frame rate from the source of the chapter tab: a DVD
// title set by its video standard, a Blu-ray playlist by its video stream; they are stored so.
TEST_F(ChapterDBUploadTest, DiscTypeAndFrameRateComeFromTheTabsSource) {
  // The disc files are written here and read back by the real parsers, so the test covers the way
  // from the source's bytes to the stored row.
  QTemporaryDir discs;
  ASSERT_TRUE(discs.isValid());
  const QString folder = discs.path() + QLatin1Char('/');
  // Makes a title set of 30 minutes, reads it and loads its title into a new Matroska tab.
  auto titleSet = [&](const char *name, uint8_t standard) {
    IfoFile file;
    // The standard sits in bits 4 and 5: NTSC gives 0x40, PAL gives 0x50.
    file.titleVideo[0] = uint8_t(0x40 | standard << 4);  // MPEG-2, NTSC (0) or PAL (1)
    IfoPgc pgc;
    pgc.time = secondsTime(1800);
    // Four cells of 450 seconds fill the 1800, and each cell starts a program. That yields four
    // chapters, enough for an upload.
    for (int c = 0; c < 4; ++c) {
      IfoCell cell;
      cell.time = secondsTime(450);
      cell.cellId = uint8_t(c + 1);
      pgc.cells.push_back(cell);
      pgc.programMap.push_back(uint8_t(c + 1));
    }
    file.pgcs = {pgc};
    writeFile(folder + QLatin1String(name), writeIfo(file));
    TIFOvtsParser reader(folder + QLatin1String(name));
    EXPECT_TRUE(reader.Parse(false)) << reader.ErrorText.toStdString();
    TSimpleChaps list;
    EXPECT_TRUE(
        TLoadSystem().LoadFromIFOTitle(reader.FileName, QStringLiteral("Title 1"), *reader.GetPGC(0), list));
    WindowPage<TMatroska>()->LoadFromSimpleChaps(list, false);
  };
  // The Blu-ray counterpart: one play item of 30 minutes with four chapter marks, loaded into a
  // new Matroska tab.
  auto playlist = [&](const char *name) {
    MplsItem item;
    // Playlist times count in 45 kHz ticks, so 1800 seconds are 81,000,000.
    item.out = 1800 * 45000;
    MplsStream video;
    video.firstByte = 6 << 4 | 1;  // 1080p, 24000/1001
    item.video = {video};
    std::vector<MplsMark> marks;
    // The marks lie at 0, 450, 900 and 1350 seconds, inside the play item.
    for (uint32_t c = 0; c < 4; ++c) marks.push_back({1, 0, c * 450 * 45000});
    writeFile(folder + QLatin1String(name), writeMpls({item}, marks));
    TmplsParser reader(folder + QLatin1String(name));
    EXPECT_TRUE(reader.ParseWithChapters()) << reader.ErrorText.toStdString();
    TSimpleChaps list;
    EXPECT_TRUE(TLoadSystem().LoadFromPlaylist(reader, list));
    WindowPage<TMatroska>()->LoadFromSimpleChaps(list, false);
  };
  struct Case {
    const char *title;
    std::function<void()> source;
    const char *disc;
    const char *fps;
  };
  const Case cases[] = {
      {"NTSC", [&] { titleSet("VTS_01_0.IFO", 0); }, "1", "30000/1001"},
      {"PAL", [&] { titleSet("VTS_02_0.IFO", 1); }, "1", "25"},
      {"Blu-ray", [&] { playlist("00800.mpls"); }, "0", "24000/1001"},
  };
  account(QStringLiteral("udo"), 7);
  signIn(QStringLiteral("udo"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.title);
    // The form starts from what the previous upload left, not from the defaults.
    comp<QComboBox>("CBE_DB_Main_TopInfo_Disc")->setCurrentIndex(4);
    // Neither 60 nor the disc type set above belongs to one of the cases, so the right values in
    // the stored row must come from the tab's source.
    comp<QComboBox>("CoB_DB_Main_TopInfo_FPS")->setEditText(QStringLiteral("60"));
    c.source();
    ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_DB_ChapUpload")));
    ASSERT_EQ(page().TopMode, 1);
    auto *chapsTabs = comp<QComboBox>("CoB_DB_Main_TopInfo_ChapsTabs");
    // Each case adds a tab behind the earlier ones, so the last entry is the one just loaded.
    chapsTabs->setCurrentIndex(chapsTabs->count() - 1);  // the new tab
    type("LaE_DB_Main_TopInfo_Title", QLatin1String(c.title));
    submit();
    EXPECT_EQ(status(), GetDlgText(Dlg::ChaptersMovieInformationSuccessfully)) << lastDialog().toStdString();
    // The rows of earlier cases are still in the table, so the entry is looked up by its title.
    const TSqlResult &row = query(QStringLiteral("SELECT m_disc, m_fps FROM movies WHERE m_title=?"),
                                  {QString::fromLatin1(c.title)});
    ASSERT_EQ(row.RecordCount(), 1);
    EXPECT_EQ(row.Text(0, QStringLiteral("m_disc")), QLatin1String(c.disc));
    EXPECT_EQ(row.Text(0, QStringLiteral("m_fps")), QLatin1String(c.fps));
    // Leaves the form, so the next case opens it afresh through the menu.
    click("BiB_DB_Main_TopInfo_Exit");
  }
}

TEST_F(ChapterDBUploadTest, EditAnOwnEntryAndDeleteItsTags) {
  account(QStringLiteral("udo"), 7);
  uploadAs(QStringLiteral("udo"), QStringLiteral("Alt"), QStringLiteral("1"), QStringLiteral("de"),
           QStringLiteral("25"), true, ThreeChapters, FilmTags);
  signIn(QStringLiteral("udo"));
  ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_DB_ChapEdit")));
  // 2 stands for the edit form.
  ASSERT_EQ(page().TopMode, 2);
  EXPECT_TRUE(comp<QWidget>("Pan_DB_MoviesEdit_Search")->isVisibleTo(m_window.get()));
  // Editing needs a chosen entry.
  submit();
  EXPECT_EQ(status(), GetDlgText(Dlg::NoMovieSelectedEditing));

  // Lists the user's entries without a title being typed.
  click("BiB_DB_MoviesEdit_SearchAll");
  ASSERT_TRUE(settled());
  ASSERT_EQ(resultTitles(), QStringList{QStringLiteral("Alt")});
  auto *movies = comp<QTreeView>("VST_DB_Main_Movies");
  movies->setCurrentIndex(movies->model()->index(0, 1));
  ASSERT_TRUE(settled());
  // Choosing the row copies the stored entry into the form.
  EXPECT_EQ(edit("LaE_DB_Main_TopInfo_Title")->text(), QStringLiteral("Alt"));
  EXPECT_EQ(comp<QComboBox>("CoB_DB_Main_TopInfo_FPS")->currentText(), QStringLiteral("25"));
  // The stored value 1 is index 2 in this box, while the search box above the list has the same
  // type at index 3.
  EXPECT_EQ(comp<QComboBox>("CBE_DB_Main_TopInfo_Disc")->currentIndex(), 2);  // DVD
  auto *tagsTabs = comp<QComboBox>("CoB_DB_Main_TopInfo_TagsTabs");
  // Keeping the tags is the first entry and deleting them the last, so the choice to delete is
  // found from the end of the list.
  EXPECT_EQ(tagsTabs->itemText(0), GetCmpText(Cmp::KeepCurrentTags));
  EXPECT_EQ(tagsTabs->itemText(tagsTabs->count() - 1), GetCmpText(Cmp::DeleteTags));

  type("LaE_DB_Main_TopInfo_Title", QStringLiteral("Neu"));
  tagsTabs->setCurrentIndex(tagsTabs->count() - 1);
  submit();
  EXPECT_EQ(status(), GetDlgText(Dlg::AllChangesSuccessfullySaved)) << lastDialog().toStdString();
  const TSqlResult &row = query(QStringLiteral("SELECT * FROM movies"));
  EXPECT_EQ(row.Text(0, QStringLiteral("m_title")), QStringLiteral("Neu"));
  EXPECT_TRUE(row.IsNull(0, QStringLiteral("m_tags")));
  // No chapter tab was chosen, so the stored chapters stay; changing the title and tags leaves
  // this column alone.
  EXPECT_EQ(row.Text(0, QStringLiteral("m_chapters")), QStringLiteral("3"));  // kept
  EXPECT_TRUE(scalar(QStringLiteral("SELECT l_log FROM logs ORDER BY l_id DESC LIMIT 1"))
                  .contains(QStringLiteral("delTags")));
  // The list shows the new title without another search.
  EXPECT_EQ(resultTitles(), QStringList{QStringLiteral("Neu")});
}

TEST_F(ChapterDBUploadTest, SplitterStaysInRangeAndUploadShowsOnlyTheInformationPanel) {
  // The window has to be shown, as the heights checked below exist only after a real layout.
  m_window->show();
  account(QStringLiteral("udo"), 3);
  signIn(QStringLiteral("udo"));
  matroskaTab(ThreeChapters, QStringLiteral("drei"));
  auto *splitter = comp<TSplitter>("Spl_DB_Main");
  auto *upper = comp<QWidget>("Pan_DB_Main_Upper");
  auto *sheet = comp<QWidget>("TaS_DB_Main");
  // Stands in for a drag with the mouse. Setting the position alone does not report a move, so the
  // signal is sent by hand, and the events are handled so that the layout is done before heights
  // are read.
  auto drag = [&](int position) {
    splitter->setPosition(position);
    emit splitter->moved(splitter);
    QCoreApplication::processEvents();
  };
  // Dragged too high or too low, the splitter stops at the limit.
  drag(50);
  // 200 is the least height of the upper part outside edit mode.
  EXPECT_EQ(upper->height(), 200);
  drag(sheet->height());
  // 222 pixels stay free below the upper part. On a sheet 600 high it would stop at 378.
  EXPECT_EQ(upper->height(), sheet->height() - 222);
  // A smaller window pushes it up again.
  m_window->resize(m_window->width(), m_window->height() - 100);
  QCoreApplication::processEvents();
  // The limit follows the sheet's height, so the upper part has shrunk with the window and nobody
  // touched the splitter.
  EXPECT_EQ(upper->height(), sheet->height() - 222);
  // A known position within the limits for the steps that follow.
  drag(230);

  // Upload: only the information panel above the chapters; its end gives the list back.
  ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_DB_ChapUpload")));
  QCoreApplication::processEvents();
  EXPECT_EQ(upper->height(), 150);
  // The upload form has a fixed height, so there is nothing to drag.
  EXPECT_FALSE(splitter->isVisible());
  EXPECT_TRUE(comp<QWidget>("Pan_DB_Main_Chaps")->geometry().top() <= 150 + 5);
  // Edit mode needs room for its own search: the splitter goes down to 284.
  ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_DB_ChapEdit")));
  QCoreApplication::processEvents();
  EXPECT_EQ(upper->height(), 284);
  drag(220);
  // In edit mode the least height is 270 instead of 200, so dragging to 220 stops there.
  EXPECT_EQ(upper->height(), 270);
  click("BiB_DB_Main_TopInfo_Exit");
  QCoreApplication::processEvents();
  // 270 is also within the ordinary limits, so leaving the form does not move the splitter.
  EXPECT_EQ(upper->height(), 270);
  EXPECT_TRUE(splitter->isVisible());
}

TEST_F(ChapterDBPageTest, TitleColumnsTakeUpTheTreesWidth) {
  m_window->show();
  account(QStringLiteral("udo"), 7);
  signIn(QStringLiteral("udo"));
  QCoreApplication::processEvents();
  auto *movies = comp<QTreeView>("VST_DB_Main_Movies");
  // Adds up the columns that are shown; a hidden one takes no room.
  auto visibleWidth = [](QTreeView *tree) {
    int sum = 0;
    for (int column = 0; column < tree->header()->count(); ++column)
      if (!tree->header()->isSectionHidden(column))
        sum += tree->header()->sectionSize(column);
    return sum;
  };
  for (QTreeView *tree : {movies, comp<QTreeView>("VST_DB_Main_Chaps")}) {
    // Equal widths mean neither an empty strip at the right nor a horizontal scroll bar.
    EXPECT_EQ(visibleWidth(tree), tree->viewport()->width()) << tree->objectName().toStdString();
  }
  // A wider window widens the title column only; hiding the names column gives it the room.
  const int title = movies->header()->sectionSize(1);
  const int before = movies->viewport()->width();
  m_window->resize(m_window->width() + 120, m_window->height());
  QCoreApplication::processEvents();
  // The title column grows by exactly what the viewport gained, so the other columns kept their
  // widths.
  EXPECT_EQ(movies->header()->sectionSize(1), title + movies->viewport()->width() - before);
  EXPECT_EQ(visibleWidth(movies), movies->viewport()->width());
  auto *namesOnly = comp<QCheckBox>("ChB_DB_Main_TopSearch_WithNamesOnly");
  // Switching the filter shows or hides the names column and also starts a search, hence the wait
  // before measuring again.
  namesOnly->setChecked(!namesOnly->isChecked());
  ASSERT_TRUE(settled());
  EXPECT_EQ(visibleWidth(movies), movies->viewport()->width());
}

// ---- Activity log

TEST_F(ChapterDBPageTest, TheLogSheetListsTheLastTwoWeeks) {
  // The id is kept because the log prints it in brackets behind the user's name.
  const QString admin = account(QStringLiteral("admin"), 1);
  uploadAs(QStringLiteral("admin"), QStringLiteral("Delta"), QStringLiteral("0"), QStringLiteral("en"),
           QStringLiteral("25"));
  signIn(QStringLiteral("admin"));
  ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_DB_Logs")));
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Logs"));
  const QDate today = QDate::currentDate();
  EXPECT_EQ(comp<QLineEdit>("DaE_DB_Logs_from")->text(),
            today.addDays(-14).toString(QStringLiteral("dd.MM.yyyy")));
  EXPECT_EQ(comp<QLineEdit>("DaE_DB_Logs_to")->text(), today.toString(QStringLiteral("dd.MM.yyyy")));
  click("BiB_DB_Logs_Show");
  ASSERT_TRUE(settled());
  auto *list = comp<QTreeWidget>("LiV_DB_Logs");
  // Every log row was written during this test and so lies within the two weeks; the list must
  // hold as many rows as the whole table.
  EXPECT_EQ(QString::number(list->topLevelItemCount()), scalar(QStringLiteral("SELECT COUNT(*) FROM logs")));
  QStringList uploads;
  // Column 5 holds the action and column 0 the user. The single upload has to appear once, for an
  // account with id 3 as "admin (3)".
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->text(5) == QStringLiteral("up"))
      uploads << list->topLevelItem(i)->text(0);
  EXPECT_EQ(uploads, QStringList{QStringLiteral("admin (%1)").arg(admin)});
  click("BiB_DB_Logs_Exit");
  EXPECT_EQ(sheet(), QStringLiteral("TaS_DB_Main"));
}

}  // namespace
}  // namespace quillon::test
