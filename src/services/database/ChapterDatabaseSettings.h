// The options of the chapter database page and the server it talks to (section
// Chapter_Database of the settings file, read and written by the page's section in
// database/ChapterDatabaseSettings.h). A plain record, so that the settings page can show and
// change them without knowing the page.
//
// The server, schema, account and account password are settings rather than values inside the
// program, so that no secret is part of the program file. The user's own password is kept in
// the settings file (which only its owner may read) only while the user asked to remember it.
#pragma once

#include <QString>

#include "services/database/client/ChapterDataBase.h"

namespace quillon {

struct TChapterDatabaseSettings {
  bool MoviesWithChapNames = true;  // search only movies whose chapters have names
  bool SearchDirect = false;        // search while a title is typed
  QString UserName;
  QString UserPass;  // as typed; stored only with RememberUserData
  bool RememberUserData = false;
  bool AutoLogin = false;  // only with RememberUserData
  bool AutoLoadTags = true;
  bool AutoSelTabsChaps = true;
  bool AutoSelTabsNames = true;
  bool AutoSelTabsAppend = true;
  bool AutoSelTabsTags = true;
  bool DownloadToFolder = false;
  QString DownloadFolder;

  TDatabaseServer Server = DefaultDatabaseServer();

  // Host localhost, the client's default port, schema and account "chapterdb", no password.
  static TDatabaseServer DefaultDatabaseServer();
};

// The program's one copy of these options.
TChapterDatabaseSettings &ChapterDatabaseSettings();

}  // namespace quillon
