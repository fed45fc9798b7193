/*
 * Runs the SQL of the chapter database: login and accounts, search, download, upload, edit and
 * logs. CheckLogin comes first for work on an account, since it sets the UserID that changes and
 * log rows are filed under. Search fills Movies, and FetchChapters, CountDownload and EditMovie
 * take an index into that list, so an index is good only until the next Search or Close. Reads
 * leave their rows in Query, where LoadUploaders and ReadLogs let the caller pick them up. Changes
 * go through ExecScript together with their log row, and cached fields follow only once it
 * succeeds.
 */
#include "services/database/client/ChapterDataBase.h"

#include <QCryptographicHash>
#include <QDate>
#include <QTime>

#include "headless/texts/TextCatalogue.h"
#include "services/database/client/DataPacker.h"

namespace quillon {

namespace {

// Whoever appends the condition must also add M.m_uid=U.u_id, or each movie would be paired with
// every user. The packed m_chaps and m_tags are left out, so a search stays light; FetchChapters
// gets them for one entry.
const QString MovieColumns = QStringLiteral(
    "SELECT M.m_id,M.m_uid,M.m_disc,M.m_title,M.m_episode,M.m_duration,M.m_editions,M.m_chapters,"
    "M.m_langietf,M.m_notes,M.m_downloads,M.m_chapnaming,M.m_fps,M.m_cgid,U.u_name "
    "FROM movies M,users U WHERE ");

// The values go in this order: user, date, time, movie, action, details.
const QString InsertLog =
    QStringLiteral("INSERT INTO logs (l_uid,l_date,l_time,l_mid,l_action,l_log) VALUES (?,?,?,?,?,?)");

// Begins with a comma because it continues an ORDER BY of title and episode, so it only decides
// among entries equal in both. Codes other than 1 to 8 get the default order.
QString SortSuffix(int sortCode) {
  switch (sortCode) {
    case 1:
      return QStringLiteral(",m_duration");
    case 2:
      return QStringLiteral(",m_duration DESC");
    case 3:
      return QStringLiteral(",m_chapters");
    case 4:
      return QStringLiteral(",m_chapters DESC");
    case 5:
      return QStringLiteral(",m_fps");
    case 6:
      return QStringLiteral(",m_fps DESC");
    case 7:
      return QStringLiteral(",m_downloads");
    case 8:
      return QStringLiteral(",m_downloads DESC");
    default:
      return QStringLiteral(",M.m_disc,M.m_langietf,M.m_fps,M.m_downloads DESC");
  }
}

// Empty text is not packed but gives a default value, so that an upload without tags does not
// store a packed empty text.
TSqlValue PackedOrNull(const QString &text) {
  if (text.isEmpty())
    return TSqlValue();
  return PackBytes(text);
}

}  // namespace

TChapterDataBase::TChapterDataBase(QObject *parent) : TSQL_DB(parent) {}

// Register and EditAccount store this form and CheckLogin compares with it inside the SQL, so a
// change to the encoding, hash or hex form would stop existing accounts from matching.
QString TChapterDataBase::PasswordHash(const QString &password) {
  return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Year first and zero-padded, so that text order is date order.
QString TChapterDataBase::TodayText() {
  return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString TChapterDataBase::NowTimeText() {
  // Fixed 24-hour digits, so that the log sorts by time within a day.
  return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// Makes the text match literally by putting "!" before each LIKE wildcard and before "!" itself;
// Search names the same character in its ESCAPE clause. The text 50%_a! becomes 50!%!_a!!%, and an
// empty text becomes %, which matches any title.
QString TChapterDataBase::BeginsWithPattern(const QString &text) {
  QString pattern;
  pattern.reserve(text.size() + 2);
  for (const QChar c : text) {
    if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
      pattern += QLatin1Char('!');
    pattern += c;
  }
  return pattern + QLatin1Char('%');
}

bool TChapterDataBase::OpenDatabase(int mode, const TDatabaseServer &server) {
  if (mode == ConnectMode)
    return true;
  ConnectMode = mode;
  if (mode == 0)
    return false;
  // Only mode 1 takes over the server's values; another nonzero mode connects with the fields as
  // they stand.
  if (mode == 1) {
    LibraryName = server.LibraryName;
    HostName = server.HostName;
    Port = server.Port;
    SocketName = server.SocketName;
    DatabaseName = server.DatabaseName;
    UserName = server.UserName;
    Password = server.Password;
  }
  return Connect();
}

void TChapterDataBase::Close() {
  Movies.clear();
  Disconnect();
}

// The values follow the order of the question marks, hash before name. Anything but exactly one
// matching row is a failure, and the user fields then keep their earlier values.
bool TChapterDataBase::CheckLogin(const QString &name, const QString &password) {
  if (!OpenQuery({QStringLiteral("SELECT * FROM users WHERE u_pass=? AND u_name=?"),
                  {PasswordHash(password), name}}))
    return false;
  if (Query.RecordCount() != 1)
    return false;
  UserLevel = Query.Integer(0, QStringLiteral("u_level"));
  UserID = Query.Text(0, QStringLiteral("u_id"));
  UserLogin = Query.Text(0, QStringLiteral("u_name"));
  UserPassHash = Query.Text(0, QStringLiteral("u_pass"));
  UserEmail = Query.Text(0, QStringLiteral("u_email"));
  UserUploads = Query.Integer(0, QStringLiteral("u_uploads"));
  // Makes an own search list the entries of the user who has just logged in.
  EditSearchUploader = UserID;
  return true;
}

// False also when the query itself failed, so it does not prove that the name is free.
bool TChapterDataBase::NameTaken(const QString &name) {
  return OpenQuery({QStringLiteral("SELECT u_id FROM users WHERE u_name=?"), {name}}) &&
         Query.RecordCount() > 0;
}

// The new user's ID travels to the log row in the session variable @var_uid. It has to be taken
// right after the INSERT INTO users, before another insert can change LAST_INSERT_ID(), and on the
// same connection.
bool TChapterDataBase::Register(const QString &name, const QString &password, const QString &email) {
  return ExecScript({
      {QStringLiteral("SET @var_uid=0"), {}},
      {QStringLiteral("INSERT INTO users (u_name,u_pass,u_email,u_level,u_uploads,u_downloads) "
                      "VALUES (?,?,?,7,0,0)"),
       {name, PasswordHash(password), email}},
      {QStringLiteral("SET @var_uid=LAST_INSERT_ID()"), {}},
      {QStringLiteral("INSERT INTO logs (l_uid,l_date,l_time,l_action) VALUES (@var_uid,?,?,?)"),
       {TodayText(), NowTimeText(), QStringLiteral("new")}},
  });
}

// An empty argument leaves that part of the account unchanged; with both empty, or nobody logged
// in, nothing is sent.
bool TChapterDataBase::EditAccount(const QString &email, const QString &password) {
  if (UserID.isEmpty() || (email.isEmpty() && password.isEmpty()))
    return false;
  QStringList assignments;
  QList<TSqlValue> values;
  QStringList logWords;
  const QString hash = password.isEmpty() ? QString() : PasswordHash(password);
  if (!email.isEmpty()) {
    assignments << QStringLiteral("u_email=?");
    values << email;
    logWords << QStringLiteral("email");
  }
  if (!password.isEmpty()) {
    assignments << QStringLiteral("u_pass=?");
    values << hash;
    logWords << QStringLiteral("pass");
  }
  values << UserID;
  // The assignments are fixed column texts, and the values stand in the same order with the ID
  // last. With both parts given this is SET u_email=?,u_pass=? WHERE u_id=? with email, hash and
  // UserID, logged as "email pass".
  const bool done = ExecScript({
      {QStringLiteral("UPDATE users SET %1 WHERE u_id=?").arg(assignments.join(QLatin1Char(','))), values},
      {QStringLiteral(
           "INSERT INTO logs (l_uid,l_uid_edit,l_date,l_time,l_action,l_log) VALUES (?,?,?,?,?,?)"),
       {UserID, UserID, TodayText(), NowTimeText(), QStringLiteral("edit"), logWords.join(QLatin1Char(' '))}},
  });
  if (done) {
    if (!email.isEmpty())
      UserEmail = email;
    if (!password.isEmpty())
      UserPassHash = hash;
  }
  return done;
}

// Only users with uploads, fewest first; the user with ID 2 is left out.
bool TChapterDataBase::LoadUploaders() {
  return OpenQuery({QStringLiteral("SELECT u_id,u_name FROM users WHERE u_uploads>0 AND u_id!=2 "
                                   "ORDER BY u_uploads,u_name"),
                    {}});
}

// SearchBy 1 or 2 looks up one number; any other value searches by the beginning of the title.
// `own` takes the edit page's fields, and `all` drops the title and lists everything of one
// uploader. The list is emptied first, so a refused or failed search leaves no old entries behind.
bool TChapterDataBase::Search(bool own, bool all, int sortCode) {
  Movies.clear();
  TSqlStatement statement;
  if (SearchBy == 1 || SearchBy == 2) {
    bool isNumber = false;
    const qint64 number = (own ? EditSearchTitle : SearchTitle).trimmed().toLongLong(&isNumber);
    // Only a whole number from 1 up is looked up: " 12 " passes as 12, while "12a" and "0" end the
    // search before any query.
    if (!isNumber || number < 1)
      return false;
    statement.text = MovieColumns +
                     (SearchBy == 1 ? QStringLiteral("M.m_id=?") : QStringLiteral("M.m_cgid=?")) +
                     QStringLiteral(" AND M.m_uid=U.u_id");
    statement.values << number;
  } else {
    QString title;
    QString filters;
    QList<TSqlValue> filterValues;
    // Adds condition and value together, so that the question marks and values stay in step.
    auto addFilter = [&](const QString &condition, const TSqlValue &value) {
      filters += QStringLiteral(" AND ") + condition;
      filterValues << value;
    };
    if (own) {
      if (!all) {
        if (EditSearchTitle.isEmpty())
          return false;
        title = EditSearchTitle;
      }
      // With `all` the title is still empty here, so its pattern is % and this filter alone limits
      // the list.
      addFilter(QStringLiteral("M.m_uid=?"), EditSearchUploader);
    } else if (all) {
      if (SearchUploader.isEmpty())
        return false;
      addFilter(QStringLiteral("M.m_uid=?"), SearchUploader);
    } else {
      if (SearchTitle.isEmpty())
        return false;
      title = SearchTitle;
      if (!SearchLangIETF.isEmpty())
        addFilter(QStringLiteral("M.m_langietf=?"), SearchLangIETF);
      if (!SearchDisc.isEmpty())
        addFilter(QStringLiteral("M.m_disc=?"), SearchDisc);
      if (!SearchFPS.isEmpty())
        addFilter(QStringLiteral("M.m_fps=?"), SearchFPS);
      if (!SearchUploader.isEmpty())
        addFilter(QStringLiteral("M.m_uid=?"), SearchUploader);
      // Has no question mark and so bypasses addFilter.
      if (NamesOnly)
        filters += QStringLiteral(" AND M.m_chapnaming>0");
    }
    statement.text = MovieColumns + QStringLiteral("M.m_title LIKE ? ESCAPE '!'") + filters +
                     QStringLiteral(" AND M.m_uid=U.u_id ORDER BY M.m_title,M.m_episode") +
                     SortSuffix(sortCode);
    // The title's question mark comes before those of the filters, so its value goes first. Title
    // "Up" with language "en" gives the values "Up%" and "en".
    statement.values << BeginsWithPattern(title);
    statement.values << filterValues;
  }
  if (!OpenQuery(statement))
    return false;
  // Copied out of Query because the next query replaces its rows. ChapsXML and TagsXML stay empty
  // until FetchChapters fills them.
  for (int row = 0; row < Query.RecordCount(); ++row) {
    TMovieData movie;
    movie.ID = Query.Text(row, QStringLiteral("m_id"));
    movie.UploaderID = Query.Text(row, QStringLiteral("m_uid"));
    movie.Uploader = Query.Text(row, QStringLiteral("u_name"));
    movie.Disc = Query.Text(row, QStringLiteral("m_disc"));
    movie.Title = Query.Text(row, QStringLiteral("m_title"));
    movie.Episode = Query.Text(row, QStringLiteral("m_episode"));
    movie.Duration = Query.Text(row, QStringLiteral("m_duration"));
    movie.Editions = Query.Text(row, QStringLiteral("m_editions"));
    movie.Chapters = Query.Text(row, QStringLiteral("m_chapters"));
    movie.LangIETF = Query.Text(row, QStringLiteral("m_langietf"));
    movie.Notes = Query.Text(row, QStringLiteral("m_notes"));
    movie.Downloads = Query.Text(row, QStringLiteral("m_downloads"));
    movie.ChapNaming = Query.Boolean(row, QStringLiteral("m_chapnaming"));
    movie.FPS = Query.Text(row, QStringLiteral("m_fps"));
    movie.CGID = Query.Text(row, QStringLiteral("m_cgid"));
    Movies.append(movie);
  }
  return true;
}

// Reads row 0 only, so the caller makes sure that there is one.
bool TChapterDataBase::UnpackColumn(const QString &column, QString &text) {
  QString errorText;
  if (UnpackText(Query.Bytes(0, column), text, errorText))
    return true;
  SetError(errorText, ekOther);
  return false;
}

bool TChapterDataBase::FetchChapters(int index) {
  if (!ValidIndex(index))
    return false;
  TMovieData &movie = Movies[index];
  if (!OpenQuery({QStringLiteral("SELECT m_chaps,m_tags FROM movies WHERE m_id=?"), {movie.ID}}))
    return false;
  // The entry can have been deleted since the search that listed it.
  if (Query.RecordCount() == 0) {
    SetError(GetDlgText(Dlg::EntryNoLongerInDatabase).arg(movie.ID), ekOther);
    return false;
  }
  // A damaged row is reported and leaves the entry as it was.
  QString chapters;
  QString tags;
  if (!UnpackColumn(QStringLiteral("m_chaps"), chapters) || !UnpackColumn(QStringLiteral("m_tags"), tags)) {
    // LastError is read before SetError runs, so the new message can carry the reason UnpackColumn
    // reported.
    SetError(GetDlgText(Dlg::StoredDataDamaged).arg(movie.ID, LastError), ekOther);
    return false;
  }
  movie.ChapsXML = chapters;
  movie.TagsXML = tags;
  return true;
}

bool TChapterDataBase::CountDownload(int index, bool onlyNames, bool onlyTags, bool withTags) {
  if (!ValidIndex(index))
    return false;
  TMovieData &movie = Movies[index];
  // The first flag that is set decides: onlyNames wins over onlyTags, and withTags counts only
  // without both.
  const QString logText = onlyNames  ? QStringLiteral("names")
                          : onlyTags ? QStringLiteral("tags")
                          : withTags ? QStringLiteral("chaps tags")
                                     : QStringLiteral("chaps");
  const bool done = ExecScript({
      {QStringLiteral("UPDATE movies SET m_downloads=m_downloads+1 WHERE m_id=?"), {movie.ID}},
      {QStringLiteral("UPDATE users SET u_downloads=u_downloads+1 WHERE u_id=?"), {UserID}},
      {InsertLog, {UserID, TodayText(), NowTimeText(), movie.ID, QStringLiteral("down"), logText}},
  });
  if (done)
    movie.Downloads = QString::number(movie.Downloads.toLongLong() + 1);
  return done;
}

// Chapters and a title are required; disc, editions, chapter count and language get a fallback
// when empty. The new movie's ID is put into @v_mid directly after its insert, for the log row at
// the end of the script.
bool TChapterDataBase::Upload(const TMovieData &movie) {
  if (movie.ChapsXML.isEmpty() || movie.Title.isEmpty())
    return false;
  auto orDefault = [](const QString &value, const char *fallback) {
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
  };
  const QString logText = movie.TagsXML.isEmpty() ? QString() : QStringLiteral("tags");
  const bool done = ExecScript({
      {QStringLiteral("INSERT INTO movies (m_uid,m_disc,m_title,m_episode,m_duration,m_editions,m_chapters,"
                      "m_langietf,m_notes,m_chaps,m_tags,m_chapnaming,m_fps) "
                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
       {UserID, orDefault(movie.Disc, "5"), movie.Title, movie.Episode, movie.Duration,
        orDefault(movie.Editions, "1"), orDefault(movie.Chapters, "1"), orDefault(movie.LangIETF, "und"),
        movie.Notes, PackedOrNull(movie.ChapsXML), PackedOrNull(movie.TagsXML),
        qint64(movie.ChapNaming ? 1 : 0), movie.FPS}},
      {QStringLiteral("SET @v_mid=LAST_INSERT_ID()"), {}},
      {QStringLiteral("UPDATE users SET u_uploads=u_uploads+1 WHERE u_id=?"), {UserID}},
      {QStringLiteral(
           "INSERT INTO logs (l_uid,l_date,l_time,l_mid,l_action,l_log) VALUES (?,?,?,@v_mid,?,?)"),
       {UserID, TodayText(), NowTimeText(), QStringLiteral("up"), logText}},
  });
  if (done)
    ++UserUploads;
  return done;
}

// Writes only what differs from the cached entry. Empty ChapsXML or TagsXML means unchanged, not
// deleted; tags are deleted by passing DeleteTagsMark as TagsXML. The chapter and edition counts
// are written only along with new chapters.
bool TChapterDataBase::EditMovie(const TMovieData &movie, int index) {
  if (!ValidIndex(index))
    return false;
  TMovieData &cached = Movies[index];
  QStringList assignments;
  QList<TSqlValue> values;
  QString logText;
  // The column name becomes part of the SQL text, so it must be a literal from this method; the
  // value goes in as a parameter.
  auto assign = [&](const char *column, const TSqlValue &value) {
    assignments << QString::fromLatin1(column) + QStringLiteral("=?");
    values << value;
  };

  const bool newChapters = !movie.ChapsXML.isEmpty();
  if (newChapters) {
    assign("m_chaps", PackBytes(movie.ChapsXML));
    assign("m_chapters", movie.Chapters);
    assign("m_editions", movie.Editions);
    logText = QStringLiteral("chaps");
  }
  const bool deleteTags = movie.TagsXML == QLatin1String(DeleteTagsMark);
  const bool newTags = !deleteTags && !movie.TagsXML.isEmpty();
  if (deleteTags) {
    // NULL stands in the SQL itself, so no value is added and the order of the others holds.
    assignments << QStringLiteral("m_tags=NULL");
    logText += (logText.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1String(DeleteTagsMark);
  } else if (newTags) {
    assign("m_tags", PackBytes(movie.TagsXML));
    logText = newChapters ? QStringLiteral("chaps tags") : QStringLiteral("tags");
  }
  if (movie.Title != cached.Title)
    assign("m_title", movie.Title);
  if (movie.Episode != cached.Episode)
    assign("m_episode", movie.Episode);
  if (movie.Notes != cached.Notes)
    assign("m_notes", movie.Notes);
  if (movie.LangIETF != cached.LangIETF)
    assign("m_langietf", movie.LangIETF);
  if (movie.Disc != cached.Disc)
    assign("m_disc", movie.Disc);
  if (movie.FPS != cached.FPS)
    assign("m_fps", movie.FPS);
  if (movie.Duration != cached.Duration)
    assign("m_duration", movie.Duration);
  if (movie.ChapNaming != cached.ChapNaming)
    assign("m_chapnaming", qint64(movie.ChapNaming ? 1 : 0));
  // Nothing differs: no update and no log row, and the answer is false as for a failure.
  if (assignments.isEmpty())
    return false;
  // Last, because the WHERE clause follows all assignments. A changed title alone gives SET
  // m_title=? WHERE m_id=? with the title and this ID.
  values << cached.ID;

  const bool done = ExecScript({
      {QStringLiteral("UPDATE movies SET %1 WHERE m_id=?").arg(assignments.join(QLatin1Char(','))), values},
      {InsertLog, {UserID, TodayText(), NowTimeText(), cached.ID, QStringLiteral("edit"), logText}},
  });
  // Only after success, as the next edit compares with these fields and would skip a change that
  // was never stored.
  if (done) {
    if (newChapters)
      cached.ChapsXML = movie.ChapsXML;
    // The mark is a command, not tags, so it must not end up in the cached entry.
    if (deleteTags)
      cached.TagsXML.clear();
    else if (newTags)
      cached.TagsXML = movie.TagsXML;
    cached.Title = movie.Title;
    cached.Episode = movie.Episode;
    cached.Notes = movie.Notes;
    cached.LangIETF = movie.LangIETF;
    cached.Disc = movie.Disc;
    cached.FPS = movie.FPS;
    cached.Duration = movie.Duration;
    cached.ChapNaming = movie.ChapNaming;
  }
  return done;
}

// Looks only among the user's own entries, so the same title from another uploader does not count.
// As in NameTaken, false can also mean a failed query.
bool TChapterDataBase::TitleExists(const QString &title, const QString &episode) {
  return OpenQuery({QStringLiteral("SELECT m_id FROM movies WHERE m_uid=? AND m_title=? AND m_episode=?"),
                    {UserID, title, episode}}) &&
         Query.RecordCount() > 0;
}

// Both days are included, and they need the form of TodayText for the comparison to work. Newest
// rows come first; a row whose user no longer exists drops out through the join.
bool TChapterDataBase::ReadLogs(const QString &firstDate, const QString &lastDate) {
  if (firstDate.isEmpty() || lastDate.isEmpty())
    return false;
  return OpenQuery({QStringLiteral("SELECT L.*,U.u_name FROM logs L,users U WHERE L.l_date BETWEEN ? AND ? "
                                   "AND L.l_uid=U.u_id ORDER BY l_date DESC,l_time DESC"),
                    {firstDate, lastDate}});
}

}  // namespace quillon
