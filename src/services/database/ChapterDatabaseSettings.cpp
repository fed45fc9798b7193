/*
 * Supplies the default server record and the single settings object, which is created on the first
 * call and handed out by reference from then on.
 */
#include "services/database/ChapterDatabaseSettings.h"

namespace quillon {

TDatabaseServer TChapterDatabaseSettings::DefaultDatabaseServer() {
  TDatabaseServer server;
  server.HostName = QStringLiteral("localhost");
  server.DatabaseName = QStringLiteral("chapterdb");
  server.UserName = QStringLiteral("chapterdb");
  return server;
}

TChapterDatabaseSettings &ChapterDatabaseSettings() {
  static TChapterDatabaseSettings settings;
  return settings;
}

}  // namespace quillon
