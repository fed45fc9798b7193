// The remote chapter database: the logged-in user, the search filters, the cached search result
// and every statement the program sends to the database's tables users, movies and logs.
//
// Every value goes into its statement as a bound parameter, free texts and numbers alike, so a
// title like Rock 'n' Roll or a crafted search text is stored and matched exactly as typed.
// Passwords: the server's rows hold the unsalted MD5 digest of each password (every client of
// the database relies on that), so the digest is computed here, sent only as a bound value and
// never written to any log or message.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "services/database/client/SqlConnection.h"

namespace quillon {

// Where the chapter database lives: settings of section Chapter_Database.
struct TDatabaseServer {
  QString LibraryName;  // client library file; empty: the system's libmariadb.so.3
  QString HostName;
  unsigned Port = 0;   // 0: the client library's default
  QString SocketName;  // used with an empty HostName or "localhost"
  QString DatabaseName;
  QString UserName;
  QString Password;
};

// One row of a search result.
struct TMovieData {
  QString ID;
  QString UploaderID;
  QString Uploader;
  QString Disc;  // 0 Blu-ray, 1 DVD, 2 HD-DVD, 3 CD, 4 self made, 5 unknown, 6 UHD Blu-ray
  QString Title;
  QString Episode;
  QString Duration;  // "00:00:00.000000000"
  QString Editions;
  QString Chapters;
  QString LangIETF;
  QString Notes;
  QString Downloads;
  bool ChapNaming = false;
  QString FPS;
  QString CGID;
  QString ChapsXML;  // unpacked m_chaps; empty until fetched
  QString TagsXML;   // unpacked m_tags; empty until fetched or when the entry has none
};
using TMovieList = QList<TMovieData>;

class TChapterDataBase : public TSQL_DB {
  Q_OBJECT

public:
  explicit TChapterDataBase(QObject *parent = nullptr);

  // The text EditMovie takes as TagsXML to remove an entry's tags.
  static constexpr char DeleteTagsMark[] = "delTags";

  QString UserID;
  QString UserLogin;
  QString UserPassHash;
  int UserLevel = 0;
  QString UserEmail;
  int UserUploads = 0;
  int ConnectMode = 0;  // 0 not configured, 1 the chapter database

  // Search filters.
  bool NamesOnly = true;
  QString SearchTitle;     // beginning of the title, or the number for an identifier search
  QString SearchLangIETF;  // empty: all
  QString SearchDisc;      // disc type code; empty: all
  QString SearchFPS;       // empty: all
  QString SearchUploader;  // u_id; empty: all
  QStringList UploaderIDs;
  QString EditSearchTitle;
  QString EditSearchUploader;
  QStringList EditUploaderIDs;
  TMovieList Movies;
  int SearchBy = 0;  // 0 by title, 1 by m_id, 2 by m_cgid

  // Configures the connection for mode 1 from `server` and connects; the same mode again sends
  // nothing (a closed connection is reopened by the next statement). Mode 0 gives false.
  bool OpenDatabase(int mode, const TDatabaseServer &server);
  void Close();

  bool CheckLogin(const QString &name, const QString &password);
  bool NameTaken(const QString &name);
  bool Register(const QString &name, const QString &password, const QString &email);
  // Changes the logged-in user's e-mail and/or password (an empty one stays as it is).
  bool EditAccount(const QString &email, const QString &password);
  // Uploaders for the page's lists; the rows (u_id, u_name) are left in Query.
  bool LoadUploaders();
  // Sort codes: 1/2 duration, 3/4 chapters, 5/6 frame rate, 7/8 downloads (ascending /
  // descending) after title and episode; any other: disc, language, frame rate, downloads.
  bool Search(bool own, bool all, int sortCode);
  bool FetchChapters(int index);
  bool CountDownload(int index, bool onlyNames, bool onlyTags, bool withTags);
  bool Upload(const TMovieData &movie);
  bool EditMovie(const TMovieData &movie, int index);
  bool TitleExists(const QString &title, const QString &episode);
  // Dates as "yyyy-mm-dd"; the rows are left in Query.
  bool ReadLogs(const QString &firstDate, const QString &lastDate);

  // The stored value of a column of the first row of Query, unpacked; false with LastError set
  // when it is damaged.
  bool UnpackColumn(const QString &column, QString &text);

  static QString PasswordHash(const QString &password);
  static QString TodayText();
  static QString NowTimeText();
  // A LIKE pattern that matches texts beginning with `text` taken literally ("!" escapes).
  static QString BeginsWithPattern(const QString &text);

private:
  bool ValidIndex(int index) const { return index >= 0 && index < Movies.size(); }
};

}  // namespace quillon
