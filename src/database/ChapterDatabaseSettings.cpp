/*
 * Carries the chapter database options between the shared ChapterDatabaseSettings() record and one
 * section of the settings file. Registration gives the registry a reader and a writer that use the
 * same keys, so a key renamed in one must be renamed in the other. The reader overwrites the
 * record in place and then runs the hook, if one is installed, so that controls can follow the new
 * values. A hook installed after a read sees nothing until the next one.
 */
#include "database/ChapterDatabaseSettings.h"

#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

void ReadChapterDatabase(TSettingsReader &r) {
  TChapterDatabaseSettings &s = ChapterDatabaseSettings();
  s.MoviesWithChapNames = r.boolean(QStringLiteral("MoviesWithChapNames"), true);
  s.SearchDirect = r.boolean(QStringLiteral("SearchDirect"), false);
  s.UserName = r.text(QStringLiteral("User_Name"), QString());
  s.UserPass = r.text(QStringLiteral("User_Pass"), QString());
  s.RememberUserData = r.boolean(QStringLiteral("RememberUserData"), false);
  // Needs RememberUserData from the line above, so the two must stay in this order. A file with
  // RememberUserData false and AutoLogin true yields false here.
  s.AutoLogin = s.RememberUserData && r.boolean(QStringLiteral("AutoLogin"), false);
  s.AutoLoadTags = r.boolean(QStringLiteral("AutoLoadTags"), true);
  s.AutoSelTabsChaps = r.boolean(QStringLiteral("AutoSelTabs_Chaps"), true);
  s.AutoSelTabsNames = r.boolean(QStringLiteral("AutoSelTabs_Names"), true);
  s.AutoSelTabsAppend = r.boolean(QStringLiteral("AutoSelTabs_Append"), true);
  s.AutoSelTabsTags = r.boolean(QStringLiteral("AutoSelTabs_Tags"), true);
  s.DownloadToFolder = r.boolean(QStringLiteral("DownloadToFolder"), false);
  s.DownloadFolder = r.text(QStringLiteral("DownloadFolder"), QString());

  // The fallbacks for the server come from the record's own default server rather than from
  // literals here.
  const TDatabaseServer defaults = TChapterDatabaseSettings::DefaultDatabaseServer();
  TDatabaseServer &server = s.Server;
  server.LibraryName = r.text(QStringLiteral("DB_Library"), defaults.LibraryName);
  server.HostName = r.text(QStringLiteral("DB_Host"), defaults.HostName);
  // Bounded while still signed: -1 becomes 0 and 70000 becomes 65535. Converting -1 to unsigned
  // first would give a huge number instead.
  server.Port = unsigned(qBound(0, r.integer(QStringLiteral("DB_Port"), int(defaults.Port)), 65535));
  server.SocketName = r.text(QStringLiteral("DB_Socket"), defaults.SocketName);
  server.DatabaseName = r.text(QStringLiteral("DB_Schema"), defaults.DatabaseName);
  server.UserName = r.text(QStringLiteral("DB_User"), defaults.UserName);
  server.Password = r.text(QStringLiteral("DB_Pass"), defaults.Password);
  // Runs last, when every field is filled. The test is needed because calling an empty
  // std::function throws.
  if (ChapterDatabaseSettingsApplied())
    ChapterDatabaseSettingsApplied()();
}

void WriteChapterDatabase(TSettingsWriter &w) {
  const TChapterDatabaseSettings &s = ChapterDatabaseSettings();
  w.boolean(QStringLiteral("MoviesWithChapNames"), s.MoviesWithChapNames);
  w.boolean(QStringLiteral("SearchDirect"), s.SearchDirect);
  // Without "remember", the account data do not outlive the run.
  w.text(QStringLiteral("User_Name"), s.RememberUserData ? s.UserName : QString());
  w.text(QStringLiteral("User_Pass"), s.RememberUserData ? s.UserPass : QString());
  w.boolean(QStringLiteral("RememberUserData"), s.RememberUserData);
  // The same condition as in the reader, so the file does not hold an automatic login without
  // remembered account data.
  w.boolean(QStringLiteral("AutoLogin"), s.RememberUserData && s.AutoLogin);
  w.boolean(QStringLiteral("AutoLoadTags"), s.AutoLoadTags);
  w.boolean(QStringLiteral("AutoSelTabs_Chaps"), s.AutoSelTabsChaps);
  w.boolean(QStringLiteral("AutoSelTabs_Names"), s.AutoSelTabsNames);
  w.boolean(QStringLiteral("AutoSelTabs_Append"), s.AutoSelTabsAppend);
  w.boolean(QStringLiteral("AutoSelTabs_Tags"), s.AutoSelTabsTags);
  w.boolean(QStringLiteral("DownloadToFolder"), s.DownloadToFolder);
  w.text(QStringLiteral("DownloadFolder"), s.DownloadFolder);

  const TDatabaseServer &server = s.Server;
  w.text(QStringLiteral("DB_Library"), server.LibraryName);
  w.text(QStringLiteral("DB_Host"), server.HostName);
  w.integer(QStringLiteral("DB_Port"), int(server.Port));
  w.text(QStringLiteral("DB_Socket"), server.SocketName);
  w.text(QStringLiteral("DB_Schema"), server.DatabaseName);
  w.text(QStringLiteral("DB_User"), server.UserName);
  w.text(QStringLiteral("DB_Pass"), server.Password);
}

}  // namespace

// Hands out a reference to one static slot, made on the first call; assigning to it installs the
// hook and replaces the one before.
std::function<void()> &ChapterDatabaseSettingsApplied() {
  static std::function<void()> hook;
  return hook;
}

void RegisterChapterDatabaseSettings() {
  RegisterSettingsKeys(QStringLiteral("Chapter_Database"), QStringLiteral("chapter database"),
                       ReadChapterDatabase, WriteChapterDatabase);
}

}  // namespace quillon
