// Every statement of the chapter database against a real MariaDB server: accounts, login,
// uploads, searches with each filter and sort order, downloads, edits and the activity log.
#include <gtest/gtest.h>

#include "services/database/DatabaseTestServer.h"
#include "services/database/client/ChapterDataBase.h"
#include "services/database/client/DataPacker.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

// Umlaut, dash and Japanese text show that packing and the database keep characters beyond ASCII.
const QString ChaptersXml = QStringLiteral(
    "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry><ChapterAtom><ChapterTimeStart>00:00:00.000000000"
    "</ChapterTimeStart><ChapterDisplay><ChapterString>Überraschung – 日本</ChapterString>"
    "</ChapterDisplay></ChapterAtom></EditionEntry></Chapters>\n");
const QString TagsXml = QStringLiteral(
    "<?xml version=\"1.0\"?>\n<Tags><Tag><Simple><Name>TITLE</Name>"
    "<String>Film</String></Simple></Tag></Tags>\n");

class ChapterDataBaseTest : public DatabaseServerTest {
protected:
  void SetUp() override {
    DatabaseServerTest::SetUp();
    // A skip or failed assertion in the base SetUp only returns from that function, so it has to
    // be checked here before the server's settings are used.
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(cdb.OpenDatabase(1, server())) << cdb.LastError.toStdString();
  }

  // Registers a user and logs in as that user; returns the user's u_id.
  QString login(const QString &name, const QString &password = QStringLiteral("secret")) {
    // The account is new each time, so a name can be used once per test. Afterwards cdb acts as
    // this user, and uploads belong to it until the next login.
    EXPECT_TRUE(cdb.Register(name, password, name + QStringLiteral("@example.org")))
        << cdb.LastError.toStdString();
    EXPECT_TRUE(cdb.CheckLogin(name, password)) << cdb.LastError.toStdString();
    return cdb.UserID;
  }

  // An entry complete enough to upload, without tags, notes or episode. Editions and Chapters are
  // set by hand to match the one of each in ChaptersXml.
  static TMovieData movie(const QString &title, const QString &disc = QStringLiteral("0"),
                          const QString &language = QStringLiteral("en"),
                          const QString &fps = QStringLiteral("25"), bool names = true) {
    TMovieData m;
    m.Title = title;
    m.Disc = disc;
    m.LangIETF = language;
    m.FPS = fps;
    m.ChapNaming = names;
    m.Duration = QStringLiteral("01:30:00.000000000");
    m.Editions = QStringLiteral("1");
    m.Chapters = QStringLiteral("1");
    m.ChapsXML = ChaptersXml;
    return m;
  }

  // Uploads as the logged-in user; returns the new m_id.
  QString upload(const TMovieData &m) {
    EXPECT_TRUE(cdb.Upload(m)) << cdb.LastError.toStdString();
    // Entry numbers rise and the schema belongs to this test, so the highest one is the row just
    // added.
    return scalar(QStringLiteral("SELECT MAX(m_id) FROM movies"));
  }

  QStringList foundTitles() const {
    QStringList titles;
    for (const TMovieData &m : cdb.Movies) titles << m.Title;
    titles.sort();
    return titles;
  }

  // The newest log row as "action|l_mid|l_log".
  QString lastLog() {
    // Ordered by number because several rows can share a date and time. An upload with tags as
    // entry 7 gives up|7|tags.
    const TSqlResult &r = query(QStringLiteral("SELECT * FROM logs ORDER BY l_id DESC LIMIT 1"));
    return r.Text(0, QStringLiteral("l_action")) + QLatin1Char('|') + r.Text(0, QStringLiteral("l_mid")) +
           QLatin1Char('|') + r.Text(0, QStringLiteral("l_log"));
  }
  int logCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM logs")).toInt(); }

  TChapterDataBase cdb;
};

TEST_F(ChapterDataBaseTest, OpenDatabaseConnectsOnceForItsMode) {
  TChapterDataBase other;
  ASSERT_TRUE(other.OpenDatabase(1, server())) << other.LastError.toStdString();
  EXPECT_EQ(other.ConnectMode, 1);
  // The same mode again sends nothing and keeps the settings it has.
  TDatabaseServer unreachable = server();
  // Nothing is expected to listen on port 1, so success here means that no new connection was
  // tried.
  unreachable.HostName = QStringLiteral("127.0.0.1");
  unreachable.Port = 1;
  EXPECT_TRUE(other.OpenDatabase(1, unreachable));
  // After Close the next statement opens the connection again.
  other.Close();
  EXPECT_FALSE(other.Connected());
  // False alone could also come from a failed query; the empty LastError rules that out.
  EXPECT_FALSE(other.NameTaken(QStringLiteral("nobody")));
  EXPECT_TRUE(other.LastError.isEmpty()) << other.LastError.toStdString();
  EXPECT_TRUE(other.Connected());
}

TEST_F(ChapterDataBaseTest, RegisterStoresThePasswordDigestAndLogsTheNewUser) {
  // The apostrophe would end a string literal if the name were pasted into the SQL.
  ASSERT_TRUE(
      cdb.Register(QStringLiteral("O'Neil"), QStringLiteral("password"), QStringLiteral("o@example.org")))
      << cdb.LastError.toStdString();
  const TSqlResult &user =
      query(QStringLiteral("SELECT * FROM users WHERE u_name=?"), {QStringLiteral("O'Neil")});
  ASSERT_EQ(user.RecordCount(), 1);
  // Copied now, because the query on logs replaces the result that user refers to.
  const QString id = user.Text(0, QStringLiteral("u_id"));
  // Written out instead of calling PasswordHash, so a change to the digest, which would lock out
  // existing accounts, is noticed.
  EXPECT_EQ(user.Text(0, QStringLiteral("u_pass")), QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99"));
  EXPECT_EQ(user.Text(0, QStringLiteral("u_email")), QStringLiteral("o@example.org"));
  EXPECT_EQ(user.Integer(0, QStringLiteral("u_level")), 7);
  const TSqlResult &log = query(QStringLiteral("SELECT * FROM logs"));
  ASSERT_EQ(log.RecordCount(), 1);
  EXPECT_EQ(log.Text(0, QStringLiteral("l_uid")), id);
  EXPECT_EQ(log.Text(0, QStringLiteral("l_action")), QStringLiteral("new"));
  EXPECT_EQ(log.Text(0, QStringLiteral("l_date")), TChapterDataBase::TodayText());

  EXPECT_TRUE(cdb.NameTaken(QStringLiteral("O'Neil")));
  EXPECT_FALSE(cdb.NameTaken(QStringLiteral("Other")));

  struct Attempt {
    const char *name;
    const char *password;
  };
  // A wrong password and two inputs that would change the condition of a pasted statement. All
  // three have to end as ordinary refusals without an SQL error, and UserID is still empty because
  // Register does not log in.
  for (const Attempt &a :
       {Attempt{"O'Neil", "wrong"}, Attempt{"' OR '1'='1", "password"}, Attempt{"O'Neil", "' OR '1'='1"}}) {
    EXPECT_FALSE(cdb.CheckLogin(QString::fromUtf8(a.name), QString::fromUtf8(a.password))) << a.name;
    EXPECT_TRUE(cdb.LastError.isEmpty()) << a.name;
    EXPECT_TRUE(cdb.UserID.isEmpty()) << a.name;
  }
  ASSERT_TRUE(cdb.CheckLogin(QStringLiteral("O'Neil"), QStringLiteral("password")));
  EXPECT_EQ(cdb.UserID, id);
  EXPECT_EQ(cdb.UserLogin, QStringLiteral("O'Neil"));
  EXPECT_EQ(cdb.UserPassHash, QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99"));
  EXPECT_EQ(cdb.UserEmail, QStringLiteral("o@example.org"));
  EXPECT_EQ(cdb.UserLevel, 7);
  EXPECT_EQ(cdb.UserUploads, 0);
  // Login also presets the uploader for searches in the user's own entries.
  EXPECT_EQ(cdb.EditSearchUploader, id);
}

TEST_F(ChapterDataBaseTest, EditAccountChangesEmailOrPasswordAndLogsWhichOne) {
  const QString id = login(QStringLiteral("editor"), QStringLiteral("first"));
  struct Case {
    const char *email;
    const char *password;
    const char *log;
  };
  // An empty string leaves that field as it is.
  const Case cases[] = {
      {"new@example.org", "", "email"},
      {"", "second", "pass"},
      {"both@example.org", "third", "email pass"},
  };
  // The password that must work after each case: first, second, third.
  QString password = QStringLiteral("first");
  for (const Case &c : cases) {
    ASSERT_TRUE(cdb.EditAccount(QString::fromUtf8(c.email), QString::fromUtf8(c.password)))
        << c.log << ": " << cdb.LastError.toStdString();
    const TSqlResult &log = query(QStringLiteral("SELECT * FROM logs ORDER BY l_id DESC LIMIT 1"));
    EXPECT_EQ(log.Text(0, QStringLiteral("l_action")), QStringLiteral("edit"));
    EXPECT_EQ(log.Text(0, QStringLiteral("l_log")), QString::fromUtf8(c.log));
    EXPECT_EQ(log.Text(0, QStringLiteral("l_uid_edit")), id);
    if (*c.password)
      password = QString::fromUtf8(c.password);
    if (*c.email) {
      EXPECT_EQ(cdb.UserEmail, QString::fromUtf8(c.email));
    }
    // Checked before CheckLogin, which loads the user's fields anew and would hide a stale copy.
    EXPECT_EQ(cdb.UserPassHash, TChapterDataBase::PasswordHash(password));
    EXPECT_EQ(scalar(QStringLiteral("SELECT u_email FROM users WHERE u_id=?"), {id}), cdb.UserEmail);
    EXPECT_TRUE(cdb.CheckLogin(QStringLiteral("editor"), password)) << c.log;
  }
  const int logs = logCount();
  // With nothing to change the call returns false and writes no log row.
  EXPECT_FALSE(cdb.EditAccount(QString(), QString()));
  EXPECT_EQ(logCount(), logs);
}

TEST_F(ChapterDataBaseTest, UploadStoresTheEntryAsTypedWithDefaultsAndCountsIt) {
  const QString id = login(QStringLiteral("uploader"));
  // Language and disc are left empty to see the defaults, und and 5, below.
  TMovieData m = movie(QStringLiteral("Rock 'n' Roll"), QString(), QString());
  // A backslash, a quote and a whole statement must come back as plain text.
  m.Notes = QStringLiteral("back\\slash; '); DROP TABLE movies; --");
  const QString mid = upload(m);
  const TSqlResult &row = query(QStringLiteral("SELECT * FROM movies WHERE m_id=?"), {mid});
  ASSERT_EQ(row.RecordCount(), 1);
  EXPECT_EQ(row.Text(0, QStringLiteral("m_title")), QStringLiteral("Rock 'n' Roll"));
  EXPECT_EQ(row.Text(0, QStringLiteral("m_notes")), m.Notes);
  EXPECT_EQ(row.Text(0, QStringLiteral("m_langietf")), QStringLiteral("und"));
  EXPECT_EQ(row.Text(0, QStringLiteral("m_disc")), QStringLiteral("5"));
  EXPECT_EQ(row.Text(0, QStringLiteral("m_uid")), id);
  EXPECT_EQ(row.Text(0, QStringLiteral("m_chapnaming")), QStringLiteral("1"));
  // m_chaps holds the packed form, while missing tags are stored as NULL, not as packed empty
  // text.
  EXPECT_EQ(row.Bytes(0, QStringLiteral("m_chaps")), PackBytes(ChaptersXml));
  EXPECT_TRUE(row.IsNull(0, QStringLiteral("m_tags")));
  EXPECT_EQ(lastLog(), QStringLiteral("up|%1|").arg(mid));
  // The object's counter and the stored one have to rise together.
  EXPECT_EQ(cdb.UserUploads, 1);
  EXPECT_EQ(scalar(QStringLiteral("SELECT u_uploads FROM users WHERE u_id=?"), {id}), QStringLiteral("1"));

  m.TagsXML = TagsXml;
  // Same title with an episode, so TitleExists can be asked about both below.
  m.Episode = QStringLiteral("2");
  const QString withTags = upload(m);
  EXPECT_EQ(lastLog(), QStringLiteral("up|%1|tags").arg(withTags));
  EXPECT_EQ(cdb.UserUploads, 2);

  // Title and chapters are required; nothing is sent without them.
  const int logs = logCount();
  TMovieData untitled = movie(QString());
  TMovieData empty = movie(QStringLiteral("No chapters"));
  empty.ChapsXML.clear();
  EXPECT_FALSE(cdb.Upload(untitled));
  EXPECT_FALSE(cdb.Upload(empty));
  EXPECT_EQ(logCount(), logs);

  // Only the user's own entries count as existing titles.
  EXPECT_TRUE(cdb.TitleExists(QStringLiteral("Rock 'n' Roll"), QString()));
  // The user now has this title without an episode and with episode 2, so 3 is free.
  EXPECT_TRUE(cdb.TitleExists(QStringLiteral("Rock 'n' Roll"), QStringLiteral("2")));
  EXPECT_FALSE(cdb.TitleExists(QStringLiteral("Rock 'n' Roll"), QStringLiteral("3")));
  login(QStringLiteral("someone else"));
  EXPECT_FALSE(cdb.TitleExists(QStringLiteral("Rock 'n' Roll"), QString()));
}

TEST_F(ChapterDataBaseTest, SearchAppliesEachFilter) {
  const QString first = login(QStringLiteral("first"));
  // Star_Wars and StarXWars differ in one character, which LIKE takes as a wildcard if the
  // underscore is not escaped: Star_ would then find all four Star titles.
  upload(movie(QStringLiteral("Star_Wars"), QStringLiteral("0"), QStringLiteral("en"),
               QStringLiteral("23.976")));
  upload(movie(QStringLiteral("StarXWars"), QStringLiteral("1"), QStringLiteral("de"), QStringLiteral("25")));
  // The only entry without chapter names, so NamesOnly must drop it.
  upload(movie(QStringLiteral("Star Trek"), QStringLiteral("0"), QStringLiteral("de"), QStringLiteral("25"),
               false));
  upload(movie(QStringLiteral("100% Love"), QStringLiteral("5")));
  upload(movie(QStringLiteral("Rock 'n' Roll"), QStringLiteral("1")));
  const QString second = login(QStringLiteral("second"));
  const QString dust = upload(
      movie(QStringLiteral("Star Dust"), QStringLiteral("6"), QStringLiteral("en"), QStringLiteral("24")));
  // Set in the table directly, so this is the one entry with number 4711.
  exec({{QStringLiteral("UPDATE movies SET m_cgid=4711 WHERE m_id=?"), {dust}}});

  // own and all are the first two arguments of Search. result tells a search that ran from one
  // that was refused: a lone % runs and finds nothing, while an empty title returns false.
  struct Case {
    const char *what;
    std::function<void(TChapterDataBase &)> filter;
    bool own;
    bool all;
    QStringList expected;
    bool result = true;
  };
  // Returns a filter that keeps the pointer, not a copy, so t has to outlive it; the callers pass
  // literals.
  auto title = [](const char *t, bool namesOnly = false) {
    return [t, namesOnly](TChapterDataBase &c) {
      c.SearchTitle = QString::fromUtf8(t);
      c.NamesOnly = namesOnly;
    };
  };
  // The title comes along so that both conditions must hold. Of the four Star entries, StarXWars
  // and Star Trek are de.
  auto language = [&](TChapterDataBase &c) {
    title("Star")(c);
    c.SearchLangIETF = QStringLiteral("de");
  };
  auto disc = [&](TChapterDataBase &c) {
    title("Star")(c);
    c.SearchDisc = QStringLiteral("0");
  };
  // 25 must not match 23.976 or 24, the rates of Star_Wars and Star Dust.
  auto fps = [&](TChapterDataBase &c) {
    title("Star")(c);
    c.SearchFPS = QStringLiteral("25");
  };
  auto uploader = [&](TChapterDataBase &c) {
    title("Star")(c);
    c.SearchUploader = second;
  };
  // A search in own entries reads the EditSearch fields instead of the Search ones. Star Dust
  // belongs to the second user and stays out.
  auto ownTitle = [&](TChapterDataBase &c) {
    c.EditSearchTitle = QStringLiteral("Star");
    c.EditSearchUploader = first;
  };
  auto ownAll = [&](TChapterDataBase &c) { c.EditSearchUploader = first; };
  auto byUploader = [&](TChapterDataBase &c) { c.SearchUploader = second; };
  // With SearchBy 1 the title field carries the entry number as text, so 0, abc and an empty
  // string have to be refused before anything is sent.
  auto byId = [&](const QString &text) {
    return [text](TChapterDataBase &c) {
      c.SearchBy = 1;
      c.SearchTitle = text;
    };
  };
  // SearchBy 2 compares the same text with m_cgid.
  auto byCgid = [&](TChapterDataBase &c) {
    c.SearchBy = 2;
    c.SearchTitle = QStringLiteral("4711");
  };
  // No uploader is set, so the entry number alone decides, even in a search of own entries.
  auto ownById = [&](TChapterDataBase &c) {
    c.SearchBy = 1;
    c.EditSearchTitle = dust;
  };
  auto nothing = [](TChapterDataBase &) {};
  // clang-format off
  const Case cases[] = {
      {"title prefix",          title("Star"),       false, false, {"Star Dust", "Star Trek", "StarXWars", "Star_Wars"}},
      {"underscore is literal", title("Star_"),      false, false, {"Star_Wars"}},
      {"percent is literal",    title("%"),          false, false, {}},
      {"percent inside",        title("100%"),       false, false, {"100% Love"}},
      {"quote in the title",    title("Rock 'n"),    false, false, {"Rock 'n' Roll"}},
      {"names only",            title("Star", true), false, false, {"Star Dust", "StarXWars", "Star_Wars"}},
      {"language",              language,            false, false, {"Star Trek", "StarXWars"}},
      {"disc",                  disc,                false, false, {"Star Trek", "Star_Wars"}},
      {"frame rate",            fps,                 false, false, {"Star Trek", "StarXWars"}},
      {"uploader",              uploader,            false, false, {"Star Dust"}},
      {"own entries by title",  ownTitle,            true,  false, {"Star Trek", "StarXWars", "Star_Wars"}},
      {"all own entries",       ownAll,              true,  true,  {"100% Love", "Rock 'n' Roll", "Star Trek", "StarXWars", "Star_Wars"}},
      {"all of an uploader",    byUploader,          false, true,  {"Star Dust"}},
      {"by entry number",       byId(dust),          false, false, {"Star Dust"}},
      {"by second number",      byCgid,              false, false, {"Star Dust"}},
      {"own by entry number",   ownById,             true,  false, {"Star Dust"}},
      // Searches that lack their input send nothing.
      {"empty title",           title(""),           false, false, {}, false},
      {"all without uploader",  nothing,             false, true,  {}, false},
      {"own without title",     nothing,             true,  false, {}, false},
      {"entry number 0",        byId("0"),           false, false, {}, false},
      {"entry number abc",      byId("abc"),         false, false, {}, false},
      {"no entry number",       byId(""),            false, false, {}, false},
  };
  // clang-format on
  for (const Case &c : cases) {
    // A new object per case keeps filters of one case out of the next.
    TChapterDataBase search;
    ASSERT_TRUE(search.OpenDatabase(1, server()));
    search.Movies.append(TMovieData());  // a stale result must never survive a search
    c.filter(search);
    EXPECT_EQ(search.Search(c.own, c.all, 0), c.result) << c.what << ": " << search.LastError.toStdString();
    QStringList titles;
    for (const TMovieData &m : search.Movies) titles << m.Title;
    titles.sort();
    QStringList expected = c.expected;
    expected.sort();
    EXPECT_EQ(titles, expected) << c.what;
  }

  // Every column reaches the entry.
  cdb.SearchBy = 1;
  cdb.SearchTitle = dust;
  ASSERT_TRUE(cdb.Search(false, false, 0));
  ASSERT_EQ(cdb.Movies.size(), 1);
  const TMovieData &m = cdb.Movies[0];
  EXPECT_EQ(m.ID, dust);
  EXPECT_EQ(m.UploaderID, second);
  EXPECT_EQ(m.Uploader, QStringLiteral("second"));
  EXPECT_EQ(m.Disc, QStringLiteral("6"));
  EXPECT_EQ(m.Duration, QStringLiteral("01:30:00.000000000"));
  EXPECT_EQ(m.LangIETF, QStringLiteral("en"));
  EXPECT_EQ(m.FPS, QStringLiteral("24"));
  EXPECT_EQ(m.CGID, QStringLiteral("4711"));
  EXPECT_EQ(m.Downloads, QStringLiteral("0"));
  EXPECT_TRUE(m.ChapNaming);
  // Search leaves the chapters out; FetchChapters loads them for one entry.
  EXPECT_TRUE(m.ChapsXML.isEmpty());
}

TEST_F(ChapterDataBaseTest, SearchSortsByEachSortCode) {
  login(QStringLiteral("sorter"));
  struct Entry {
    const char *duration;
    const char *chapters;
    const char *fps;
    int downloads;
    const char *disc;
    const char *language;
  };
  // Uploaded in this order, so the numbers rise from A to C. All share one title, so it cannot
  // decide the order.
  const Entry entries[] = {
      {"00:01:00.000000000", "3", "25", 2, "1", "en"},  // A
      {"00:03:00.000000000", "1", "30", 0, "0", "en"},  // B
      {"00:02:00.000000000", "2", "24", 1, "0", "de"},  // C
  };
  QStringList ids;
  for (const Entry &e : entries) {
    TMovieData m = movie(QStringLiteral("Sorted"), QString::fromUtf8(e.disc), QString::fromUtf8(e.language),
                         QString::fromUtf8(e.fps));
    m.Duration = QString::fromUtf8(e.duration);
    m.Chapters = QString::fromUtf8(e.chapters);
    const QString id = upload(m);
    // An upload starts with no downloads, so the count is written straight into the row.
    exec({{QStringLiteral("UPDATE movies SET m_downloads=? WHERE m_id=?"), {qint64(e.downloads), id}}});
    ids << id;
  }
  const QString A = ids[0], B = ids[1], C = ids[2];
  // Code 5 gives the rates 24, 25, 30 and code 6 the reverse. A, C, B is rising duration, but also
  // falling chapters (3, 2, 1) and falling downloads (2, 1, 0), so several codes share an order.
  // For code 0, C, B, A fits disc 0 before 1 with de before en, and also the newest entry first.
  const QList<QPair<int, QStringList>> cases = {
      {1, {A, C, B}}, {2, {B, C, A}}, {3, {B, C, A}}, {4, {A, C, B}}, {5, {C, A, B}},
      {6, {B, A, C}}, {7, {B, C, A}}, {8, {A, C, B}}, {0, {C, B, A}},
  };
  cdb.SearchTitle = QStringLiteral("Sorted");
  for (const auto &[code, expected] : cases) {
    ASSERT_TRUE(cdb.Search(false, false, code)) << cdb.LastError.toStdString();
    QStringList found;
    for (const TMovieData &m : cdb.Movies) found << m.ID;
    EXPECT_EQ(found, expected) << "sort code " << code;
  }
}

TEST_F(ChapterDataBaseTest, FetchChaptersUnpacksAndReportsDamagedRows) {
  login(QStringLiteral("fetcher"));
  TMovieData m = movie(QStringLiteral("Fetched"));
  m.TagsXML = TagsXml;
  const QString id = upload(m);
  // FetchChapters takes an index into Movies, so a search has to fill the list first.
  cdb.SearchTitle = QStringLiteral("Fetched");
  ASSERT_TRUE(cdb.Search(false, false, 0));
  ASSERT_EQ(cdb.Movies.size(), 1);
  ASSERT_TRUE(cdb.FetchChapters(0)) << cdb.LastError.toStdString();
  EXPECT_EQ(cdb.Movies[0].ChapsXML, ChaptersXml);
  EXPECT_EQ(cdb.Movies[0].TagsXML, TagsXml);

  // A row another client stored without compression, and one without tags.
  exec({{QStringLiteral("UPDATE movies SET m_chaps=?,m_tags=NULL WHERE m_id=?"),
         {QByteArray::fromHex("0003616263"), id}}});
  ASSERT_TRUE(cdb.FetchChapters(0)) << cdb.LastError.toStdString();
  EXPECT_EQ(cdb.Movies[0].ChapsXML, QStringLiteral("abc"));
  // NULL has to clear the tags that the first fetch left in the entry.
  EXPECT_TRUE(cdb.Movies[0].TagsXML.isEmpty());

  // A damaged row is reported and leaves the entry as it was.
  exec({{QStringLiteral("UPDATE movies SET m_chaps=? WHERE m_id=?"),
         {QByteArray::fromHex("789cdeadbeef"), id}}});
  EXPECT_FALSE(cdb.FetchChapters(0));
  EXPECT_TRUE(cdb.LastError.contains(id)) << cdb.LastError.toStdString();
  EXPECT_EQ(cdb.Movies[0].ChapsXML, QStringLiteral("abc"));

  // The list has one entry, so 1 and -1 lie just outside it.
  EXPECT_FALSE(cdb.FetchChapters(1));
  EXPECT_FALSE(cdb.FetchChapters(-1));
  // The entry is still in Movies but its row is gone, so the index is valid and the fetch fails at
  // the server with a message.
  exec({{QStringLiteral("DELETE FROM movies"), {}}});
  EXPECT_FALSE(cdb.FetchChapters(0));
  EXPECT_FALSE(cdb.LastError.isEmpty());
}

TEST_F(ChapterDataBaseTest, CountDownloadRaisesBothCountersAndLogsWhatWasTaken) {
  const QString uid = login(QStringLiteral("downloader"));
  const QString id = upload(movie(QStringLiteral("Popular")));
  cdb.SearchTitle = QStringLiteral("Popular");
  ASSERT_TRUE(cdb.Search(false, false, 0));
  struct Case {
    bool onlyNames, onlyTags, withTags;
    const char *log;
  };
  // The two only flags log a single word; with neither, chaps is logged and withTags adds tags.
  const Case cases[] = {
      {true, false, false, "names"},
      {false, true, false, "tags"},
      {false, false, true, "chaps tags"},
      {false, false, false, "chaps"},
  };
  // Raised once per case: after the third one, the entry in Movies, its row and the user's row all
  // have to show 3.
  int count = 0;
  for (const Case &c : cases) {
    ASSERT_TRUE(cdb.CountDownload(0, c.onlyNames, c.onlyTags, c.withTags)) << cdb.LastError.toStdString();
    ++count;
    EXPECT_EQ(lastLog(), QStringLiteral("down|%1|%2").arg(id, QString::fromUtf8(c.log)));
    EXPECT_EQ(cdb.Movies[0].Downloads, QString::number(count));
    EXPECT_EQ(scalar(QStringLiteral("SELECT m_downloads FROM movies WHERE m_id=?"), {id}),
              QString::number(count));
    EXPECT_EQ(scalar(QStringLiteral("SELECT u_downloads FROM users WHERE u_id=?"), {uid}),
              QString::number(count));
  }
  EXPECT_FALSE(cdb.CountDownload(5, false, false, false));
}

TEST_F(ChapterDataBaseTest, EditMovieSendsOnlyWhatChanged) {
  login(QStringLiteral("editor"));
  TMovieData original =
      movie(QStringLiteral("Edited"), QStringLiteral("0"), QStringLiteral("en"), QStringLiteral("25"), false);
  original.TagsXML = TagsXml;
  const QString id = upload(original);
  cdb.SearchTitle = QStringLiteral("Edited");
  // The entry has no chapter names, so with NamesOnly the search would not find it.
  cdb.NamesOnly = false;
  ASSERT_TRUE(cdb.Search(false, false, 0));
  ASSERT_EQ(cdb.Movies.size(), 1);
  // A copy, since a successful edit changes Movies[0], the entry that EditMovie compares with.
  const TMovieData cached = cdb.Movies[0];

  // Nothing changed: nothing is sent.
  const int logs = logCount();
  EXPECT_FALSE(cdb.EditMovie(cached, 0));
  // Tells nothing to do apart from a failed statement, as both return false.
  EXPECT_TRUE(cdb.LastError.isEmpty());
  EXPECT_EQ(logCount(), logs);

  // Only the chapter-names flag.
  TMovieData flag = cached;
  // The upload had it false, so this is a real change. The log text stays empty because it names
  // only changes to chapters and tags.
  flag.ChapNaming = true;
  ASSERT_TRUE(cdb.EditMovie(flag, 0)) << cdb.LastError.toStdString();
  EXPECT_EQ(scalar(QStringLiteral("SELECT m_chapnaming FROM movies WHERE m_id=?"), {id}),
            QStringLiteral("1"));
  EXPECT_EQ(lastLog(), QStringLiteral("edit|%1|").arg(id));
  EXPECT_TRUE(cdb.Movies[0].ChapNaming);

  // New chapters with the tags removed, and a new title.
  TMovieData changed = cdb.Movies[0];
  changed.ChapsXML = QStringLiteral("<Chapters>new</Chapters>");
  changed.Chapters = QStringLiteral("9");
  changed.Editions = QStringLiteral("2");
  // The mark asks for the stored tags to be removed, which the log reports as delTags and the row
  // shows as NULL.
  changed.TagsXML = QString::fromLatin1(TChapterDataBase::DeleteTagsMark);
  changed.Title = QStringLiteral("New 'Title' \\");
  ASSERT_TRUE(cdb.EditMovie(changed, 0)) << cdb.LastError.toStdString();
  EXPECT_EQ(lastLog(), QStringLiteral("edit|%1|chaps delTags").arg(id));
  const TSqlResult &row = query(QStringLiteral("SELECT * FROM movies WHERE m_id=?"), {id});
  EXPECT_TRUE(row.IsNull(0, QStringLiteral("m_tags")));
  EXPECT_EQ(row.Text(0, QStringLiteral("m_chapters")), QStringLiteral("9"));
  EXPECT_EQ(row.Text(0, QStringLiteral("m_editions")), QStringLiteral("2"));
  EXPECT_EQ(row.Text(0, QStringLiteral("m_title")), changed.Title);
  // Not part of this edit, so it has to keep its value.
  EXPECT_EQ(row.Text(0, QStringLiteral("m_fps")), QStringLiteral("25"));
  EXPECT_EQ(cdb.Movies[0].ChapsXML, changed.ChapsXML);
  EXPECT_TRUE(cdb.Movies[0].TagsXML.isEmpty());
  EXPECT_EQ(cdb.Movies[0].Title, changed.Title);
  EXPECT_EQ(cdb.Movies[0].Chapters, QStringLiteral("1"));  // counts are taken from the server's next search

  // New tags and other fields.
  TMovieData tags = cdb.Movies[0];
  // Empty chapters mean no change, not removal: the fetch below still finds the text of the edit
  // before.
  tags.ChapsXML.clear();
  tags.TagsXML = TagsXml;
  // Rate and duration are stored too but leave no word in the log.
  tags.FPS = QStringLiteral("24");
  tags.Duration = QStringLiteral("00:42:00.000000000");
  ASSERT_TRUE(cdb.EditMovie(tags, 0)) << cdb.LastError.toStdString();
  EXPECT_EQ(lastLog(), QStringLiteral("edit|%1|tags").arg(id));
  // Reads the row back, as Movies alone would show only what the edit put there.
  ASSERT_TRUE(cdb.FetchChapters(0));
  EXPECT_EQ(cdb.Movies[0].TagsXML, TagsXml);
  EXPECT_EQ(cdb.Movies[0].ChapsXML, changed.ChapsXML);
  EXPECT_EQ(scalar(QStringLiteral("SELECT m_duration FROM movies WHERE m_id=?"), {id}), tags.Duration);

  EXPECT_FALSE(cdb.EditMovie(tags, 3));
}

TEST_F(ChapterDataBaseTest, ReadLogsListsTheDateRangeNewestFirst) {
  const QString uid = login(QStringLiteral("reader"));
  // Written by hand for fixed dates and times. The row that login logged carries today's date and
  // so lies outside the range asked for.
  exec({{QStringLiteral("INSERT INTO logs (l_uid,l_date,l_time,l_action,l_log) VALUES "
                        "(?,'2020-03-01','09:00:00','down','a'),(?,'2020-03-02','08:00:00','down','b'),"
                        "(?,'2020-03-02','10:00:00','up','c'),(?,'2021-01-01','10:00:00','up','d')"),
         {uid, uid, uid, uid}}});
  // The first day is included, as row a shows, and d from the following year is not.
  ASSERT_TRUE(cdb.ReadLogs(QStringLiteral("2020-03-01"), QStringLiteral("2020-12-31")))
      << cdb.LastError.toStdString();
  QStringList details;
  // ReadLogs leaves its rows in cdb.Query, with the name of the user added to each.
  for (int row = 0; row < cdb.Query.RecordCount(); ++row) {
    details << cdb.Query.Text(row, QStringLiteral("l_log"));
    EXPECT_EQ(cdb.Query.Text(row, QStringLiteral("u_name")), QStringLiteral("reader"));
    EXPECT_EQ(cdb.Query.Text(row, QStringLiteral("l_uid")), uid);
  }
  // b and c share a date; c at 10:00 is the later one and comes first.
  EXPECT_EQ(details, (QStringList{"c", "b", "a"}));
  // Row 0 is c, and the day moves to the front.
  EXPECT_EQ(TSQL_DB::SwapDateFormat(cdb.Query.Text(0, QStringLiteral("l_date"))),
            QStringLiteral("02.03.2020"));

  EXPECT_FALSE(cdb.ReadLogs(QString(), QStringLiteral("2020-12-31")));
  EXPECT_FALSE(cdb.ReadLogs(QStringLiteral("2020-01-01"), QString()));
}

TEST_F(ChapterDataBaseTest, LoadUploadersListsUsersWithUploadsButNotNumberTwo) {
  // The order matters: a new schema counts users from 1, so bert gets number 2.
  const QString a = login(QStringLiteral("anna"));
  const QString b = login(QStringLiteral("bert"));
  const QString c = login(QStringLiteral("carl"));
  login(QStringLiteral("dora"));
  // The rest depends on this number, so the test stops here if it differs.
  ASSERT_EQ(b, QStringLiteral("2"));
  exec({{QStringLiteral("UPDATE users SET u_uploads=5 WHERE u_id=?"), {a}},
        {QStringLiteral("UPDATE users SET u_uploads=3 WHERE u_id=?"), {b}},
        {QStringLiteral("UPDATE users SET u_uploads=1 WHERE u_id=?"), {c}}});
  ASSERT_TRUE(cdb.LoadUploaders()) << cdb.LastError.toStdString();
  QStringList names;
  for (int row = 0; row < cdb.Query.RecordCount(); ++row)
    names << cdb.Query.Text(row, QStringLiteral("u_name"));
  // bert is left out in spite of three uploads, and dora because she has none. carl with 1 comes
  // before anna with 5.
  EXPECT_EQ(names, (QStringList{"carl", "anna"}));
}

}  // namespace
}  // namespace quillon::test
