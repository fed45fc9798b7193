// Section Chapter_Database of the settings file: the page's options, the server settings with
// their defaults, and the user's password kept only when the user asked for it.
#include <gtest/gtest.h>
#include <QFile>

#include "database/ChapterDatabaseSettings.h"
#include "shell/ProgramFolderSetter.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsFrame.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

// The settings live in one object shared by the whole process, so the fixture resets it before and
// after a test. The settings path is pointed into the test's own home folder, which keeps reads
// and writes off a real Quillon.ini.
class ChapterDatabaseSettingsTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    ResetSettingsRegistry();
    SetProgramFolder(&TProgramFolders::SettingsFile, homeFile(QStringLiteral("Quillon.ini")));
    ChapterDatabaseSettings() = TChapterDatabaseSettings();
  }
  // Undoes SetUp in reverse. The base class goes last, so the path into its home folder is cleared
  // while the base is still set up.
  void TearDown() override {
    ChapterDatabaseSettings() = TChapterDatabaseSettings();
    SetProgramFolder(&TProgramFolders::SettingsFile, {});
    ResetSettingsRegistry();
    QuillonHomeTest::TearDown();
  }
  // Returns the section's text up to and including its last line break, or an empty string when
  // the header is missing.
  QString section() const {
    const QString text = QString::fromUtf8(readFile(ProgramFolders().SettingsFile));
    const qsizetype start = text.indexOf(QStringLiteral("[Chapter_Database]"));
    if (start < 0)
      return QString();
    const qsizetype end = text.indexOf(QStringLiteral("\r\n\r\n["), start);
    // The +2 keeps the line break that ends the last key. In
    // "[Chapter_Database]\r\nA=1\r\n\r\n[Next]" the blank line is found at 23, so 25 characters
    // are taken. With no section after it, -1 takes the rest of the file.
    return text.mid(start, end < 0 ? -1 : end - start + 2);
  }
};

TEST_F(ChapterDatabaseSettingsTest, MissingKeysGiveTheDefaults) {
  // The file exists but lacks the section, so the values checked below come from missing keys and
  // not from a failed read.
  writeFile(ProgramFolders().SettingsFile, "[Quillon]\r\n");
  ASSERT_TRUE(ReadSettings().isEmpty());
  const TChapterDatabaseSettings &s = ChapterDatabaseSettings();
  EXPECT_TRUE(s.MoviesWithChapNames);
  EXPECT_FALSE(s.SearchDirect);
  EXPECT_FALSE(s.RememberUserData);
  EXPECT_TRUE(s.AutoLoadTags);
  EXPECT_TRUE(s.AutoSelTabsChaps && s.AutoSelTabsNames && s.AutoSelTabsAppend && s.AutoSelTabsTags);
  EXPECT_FALSE(s.DownloadToFolder);
  EXPECT_EQ(s.Server.HostName, QStringLiteral("localhost"));
  EXPECT_EQ(s.Server.Port, 0u);
  EXPECT_EQ(s.Server.DatabaseName, QStringLiteral("chapterdb"));
  EXPECT_EQ(s.Server.UserName, QStringLiteral("chapterdb"));
  EXPECT_TRUE(s.Server.Password.isEmpty());
  EXPECT_TRUE(s.Server.LibraryName.isEmpty());
}

TEST_F(ChapterDatabaseSettingsTest, ReadsEveryKeyAndAutoLoginOnlyWithRememberedData) {
  // RememberUserData is left out, so that the two halves of the test can put 1 or 0 in front of
  // the same keys. The password holds "=" and ";" to show that a value is split at the first "="
  // and not cut at a semicolon.
  const QByteArray keys =
      "MoviesWithChapNames=0\r\nSearchDirect=1\r\nUser_Name=anna\r\nUser_Pass=p=w;rd\r\n"
      "AutoLoadTags=0\r\nAutoSelTabs_Chaps=0\r\nAutoSelTabs_Names=0\r\nAutoSelTabs_Append=0\r\n"
      "AutoSelTabs_Tags=0\r\nDownloadToFolder=1\r\nDownloadFolder=/srv/chapters\r\nDB_Library=/opt/lib/"
      "libmariadb.so.3\r\n"
      "DB_Host=db.example.org\r\nDB_Port=3307\r\nDB_Socket=/run/db.sock\r\nDB_Schema=chapters\r\n"
      "DB_User=reader\r\nDB_Pass=s3cret\r\nAutoLogin=1\r\n";
  writeFile(ProgramFolders().SettingsFile, "[Chapter_Database]\r\nRememberUserData=1\r\n" + keys);
  ASSERT_TRUE(ReadSettings().isEmpty());
  // A reference to the shared object, so it also shows the result of the second read below.
  TChapterDatabaseSettings &s = ChapterDatabaseSettings();
  EXPECT_FALSE(s.MoviesWithChapNames);
  EXPECT_TRUE(s.SearchDirect);
  EXPECT_EQ(s.UserName, QStringLiteral("anna"));
  EXPECT_EQ(s.UserPass, QStringLiteral("p=w;rd"));
  EXPECT_TRUE(s.RememberUserData);
  EXPECT_TRUE(s.AutoLogin);
  EXPECT_FALSE(s.AutoLoadTags || s.AutoSelTabsChaps || s.AutoSelTabsNames || s.AutoSelTabsAppend ||
               s.AutoSelTabsTags);
  EXPECT_TRUE(s.DownloadToFolder);
  EXPECT_EQ(s.DownloadFolder, QStringLiteral("/srv/chapters"));
  EXPECT_EQ(s.Server.LibraryName, QStringLiteral("/opt/lib/libmariadb.so.3"));
  EXPECT_EQ(s.Server.HostName, QStringLiteral("db.example.org"));
  EXPECT_EQ(s.Server.Port, 3307u);
  EXPECT_EQ(s.Server.SocketName, QStringLiteral("/run/db.sock"));
  EXPECT_EQ(s.Server.DatabaseName, QStringLiteral("chapters"));
  EXPECT_EQ(s.Server.UserName, QStringLiteral("reader"));
  EXPECT_EQ(s.Server.Password, QStringLiteral("s3cret"));

  // AutoLogin=1 is still in the file; with RememberUserData=0 the read has to turn it off.
  writeFile(ProgramFolders().SettingsFile, "[Chapter_Database]\r\nRememberUserData=0\r\n" + keys);
  ASSERT_TRUE(ReadSettings().isEmpty());
  EXPECT_FALSE(s.AutoLogin);
}

TEST_F(ChapterDatabaseSettingsTest, TheUsersPasswordIsWrittenOnlyWhenRemembered) {
  // RememberUserData is false after SetUp. Name, password and AutoLogin are set in memory all the
  // same, and the file must show them blank or 0, while the server's own password is written
  // regardless.
  TChapterDatabaseSettings &s = ChapterDatabaseSettings();
  s.UserName = QStringLiteral("anna");
  s.UserPass = QStringLiteral("secret");
  s.AutoLogin = true;
  s.Server.Password = QStringLiteral("account");
  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(
      section(),
      QStringLiteral(
          "[Chapter_Database]\r\nMoviesWithChapNames=1\r\nSearchDirect=0\r\nUser_Name=\r\nUser_Pass=\r\n"
          "RememberUserData=0\r\nAutoLogin=0\r\nAutoLoadTags=1\r\nAutoSelTabs_Chaps=1\r\nAutoSelTabs_Names="
          "1\r\n"
          "AutoSelTabs_Append=1\r\nAutoSelTabs_Tags=1\r\nDownloadToFolder=0\r\nDownloadFolder=\r\nDB_Library="
          "\r\n"
          "DB_Host=localhost\r\nDB_Port=0\r\nDB_Socket=\r\nDB_Schema=chapterdb\r\nDB_User=chapterdb\r\n"
          "DB_Pass=account\r\n"));
  // The file holds passwords as plain text, so neither the group nor others may read it.
  EXPECT_EQ(QFile::permissions(ProgramFolders().SettingsFile) & (QFile::ReadGroup | QFile::ReadOther),
            QFile::Permissions());

  // The first write blanked the values in the file but not in memory, so setting the flag is
  // enough to get them written now.
  s.RememberUserData = true;
  ASSERT_TRUE(WriteSettings());
  EXPECT_TRUE(
      section().contains(QStringLiteral("User_Name=anna\r\nUser_Pass=secret\r\nRememberUserData=1\r\n"
                                        "AutoLogin=1\r\n")))
      << section().toStdString();
}

}  // namespace
}  // namespace quillon::test
