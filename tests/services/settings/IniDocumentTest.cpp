// The settings file format: order, case, line ends and what a rewrite keeps.
#include "services/settings/IniDocument.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::readFile;
using quillon::test::writeFile;

// Feeds small texts to IniDocument, edits them with the write calls and compares the complete text
// that comes out. The expected texts fix the layout: lines end in CR LF whatever the input used,
// names are matched without regard to case, an existing key is changed in its place and a new one
// joins the end of its section. Most tests stay in memory; the last one goes through load and
// save, which answer false and fill the error text on failure.
TEST(IniDocument, NewFileGetsSectionsAndKeysInWritingOrder) {
  IniDocument ini = IniDocument::fromText("[Quillon]\r\n");
  ini.writeString(QStringLiteral("Quillon"), QStringLiteral("Language"), QStringLiteral("de"));
  ini.writeBool(QStringLiteral("Quillon"), QStringLiteral("wsNormal"), true);
  ini.writeInteger(QStringLiteral("BCP47"), QStringLiteral("FormLeft"), -20);
  // The number is 2^53 + 1, which a double cannot hold, so a detour through floating point would
  // change the last digit. The key is written after BCP47 was begun, yet has to land in the
  // earlier Quillon section.
  ini.writeInt64(QStringLiteral("Quillon"), QStringLiteral("DelChapsByTimes_Tolerance"), 9007199254740993LL);
  // A null string still makes a line, "file0=", so the key exists afterwards with an empty value.
  ini.writeString(QStringLiteral("RecentFiles"), QStringLiteral("file0"), QString());
  EXPECT_EQ(ini.toText(), QByteArray("[Quillon]\r\n"
                                     "Language=de\r\n"
                                     "wsNormal=1\r\n"
                                     "DelChapsByTimes_Tolerance=9007199254740993\r\n"
                                     "\r\n"
                                     "[BCP47]\r\n"
                                     "FormLeft=-20\r\n"
                                     "\r\n"
                                     "[RecentFiles]\r\n"
                                     "file0=\r\n"));
  EXPECT_EQ(ini.sectionNames(), (QStringList{"Quillon", "BCP47", "RecentFiles"}));
  EXPECT_EQ(ini.readInt64(QStringLiteral("quillon"), QStringLiteral("delchapsbytimes_tolerance"), 0),
            9007199254740993LL);
}

TEST(IniDocument, RewriteKeepsUnknownKeysCommentsAndPlaces) {
  // The input mixes what a hand edit may leave: a byte order mark, bare line feeds, blanks inside
  // and around a section header, blanks around an equals sign, a line without one, and two blank
  // lines in a row.
  const QByteArray original =
      "\xEF\xBB\xBF; written by hand\n"
      "[Quillon]\n"
      "Language=en\n"
      "MyOwnKey=keep me\n"
      "\n"
      "  [ statusbar ]  \n"
      "# colours\n"
      "ColorOK = $8FBC8F\n"
      "not a key line\n"
      "\n"
      "\n"
      "[Other]\n"
      "x=1\n";
  IniDocument ini = IniDocument::fromText(original);
  EXPECT_EQ(ini.readString(QStringLiteral("QUILLON"), QStringLiteral("language"), QString()),
            QStringLiteral("en"));
  // The blank before the equals sign is dropped from the key, but the one after it belongs to the
  // value. The line is therefore written back as "ColorOK= $8FBC8F".
  EXPECT_EQ(ini.value(QStringLiteral("Statusbar"), QStringLiteral("ColorOK")), QStringLiteral(" $8FBC8F"));
  EXPECT_FALSE(ini.valueExists(QStringLiteral("Statusbar"), QStringLiteral("not a key line")));

  // The value changes but the key keeps the spelling it has in the file, so the output says
  // Language and not LANGUAGE.
  ini.writeString(QStringLiteral("Quillon"), QStringLiteral("LANGUAGE"), QStringLiteral("it"));
  // The name has to match "[ statusbar ]", or a second section would appear. The new key follows
  // the last line that is not blank, here "not a key line", so the two blank lines still separate
  // the section from [Other].
  ini.writeString(QStringLiteral("StatusBar"), QStringLiteral("ColorError"), QStringLiteral("$00507FFF"));
  ini.writeString(QStringLiteral("Quillon"), QStringLiteral("FontName"), QStringLiteral("Arial"));
  EXPECT_EQ(ini.toText(), QByteArray("; written by hand\r\n"
                                     "[Quillon]\r\n"
                                     "Language=it\r\n"
                                     "MyOwnKey=keep me\r\n"
                                     "FontName=Arial\r\n"
                                     "\r\n"
                                     "  [ statusbar ]  \r\n"
                                     "# colours\r\n"
                                     "ColorOK= $8FBC8F\r\n"
                                     "not a key line\r\n"
                                     "ColorError=$00507FFF\r\n"
                                     "\r\n"
                                     "\r\n"
                                     "[Other]\r\n"
                                     "x=1\r\n"));
}

TEST(IniDocument, ValuesAreOneLineAndKeptAsTheyAre) {
  IniDocument ini;
  const QString edgeBlanks = QStringLiteral("  Tab  ");
  ini.writeString(QStringLiteral("Quillon"), QStringLiteral("UserTabName"), edgeBlanks);
  // Just the first equals sign on a line ends the key; later ones, semicolons and quotes are plain
  // parts of the value.
  ini.writeString(QStringLiteral("Quillon"), QStringLiteral("Path"), QStringLiteral("C:\\a=b;c \"q\" ü"));
  // Each line break turns into one blank, and CR LF counts as a single break:
  // "x\n[Quillon]\r\nLanguage" becomes "x [Quillon] Language".
  ini.writeString(QStringLiteral("RecentFiles"), QStringLiteral("file0"),
                  QStringLiteral("/tmp/x\n[Quillon]\r\nLanguage=de"));
  // Checked on a second document, because only parsing the written text shows where its lines and
  // values really end.
  const IniDocument reread = IniDocument::fromText(ini.toText());
  EXPECT_EQ(reread.value(QStringLiteral("Quillon"), QStringLiteral("UserTabName")), edgeBlanks);
  EXPECT_EQ(reread.value(QStringLiteral("Quillon"), QStringLiteral("Path")),
            QStringLiteral("C:\\a=b;c \"q\" ü"));
  // A line break cannot start a new section or key.
  EXPECT_EQ(reread.sectionNames(), (QStringList{"Quillon", "RecentFiles"}));
  EXPECT_EQ(reread.value(QStringLiteral("RecentFiles"), QStringLiteral("file0")),
            QStringLiteral("/tmp/x [Quillon] Language=de"));
  EXPECT_FALSE(reread.valueExists(QStringLiteral("Quillon"), QStringLiteral("Language")));
}

TEST(IniDocument, ReadsLineEndsBomAndOtherEncodings) {
  // The rows cover LF, CR LF without a final line end, CR alone, a byte order mark, and a lone E4
  // byte. That byte is not valid UTF-8 here, so the text has to be read in a one-byte encoding,
  // where it is the same letter.
  for (const QByteArray &text :
       {QByteArray("[A]\nk=v\xc3\xa4\n"), QByteArray("[A]\r\nk=v\xc3\xa4"), QByteArray("[A]\rk=v\xc3\xa4\r"),
        QByteArray("\xEF\xBB\xBF[A]\r\nk=v\xc3\xa4\r\n"), QByteArray("[A]\nk=v\xe4\n")}) {
    const IniDocument ini = IniDocument::fromText(text);
    EXPECT_EQ(ini.value(QStringLiteral("a"), QStringLiteral("K")), QString::fromUtf8("v\xc3\xa4"))
        << text.toStdString();
  }
}

TEST(IniDocument, FirstOfDuplicateNamesWinsAndMissingGivesDefaults) {
  IniDocument ini = IniDocument::fromText("[A]\nk=1\nK=2\n[a]\nk=3\nj=\n");
  // Three lines match this name, k=1, K=2 and k=3 under [a]; the first one in the file answers.
  EXPECT_EQ(ini.readInteger(QStringLiteral("A"), QStringLiteral("k"), 0), 1);
  // The search goes on into the second section of the same name, where j stands. Its empty text is
  // no number, so the integer read gives 7, while the string read below returns the empty text and
  // not its default.
  EXPECT_EQ(ini.readInteger(QStringLiteral("A"), QStringLiteral("j"), 7), 7);  // present but empty
  EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("d")), QString());
  ini.writeString(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("set"));  // in the second [a]
  EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("missing"), QStringLiteral("d")),
            QStringLiteral("d"));
  EXPECT_EQ(ini.readString(QStringLiteral("B"), QStringLiteral("k"), QStringLiteral("d")),
            QStringLiteral("d"));
  EXPECT_TRUE(ini.readBool(QStringLiteral("B"), QStringLiteral("k"), true));
  // Writing picks the same line as reading does: k=1 becomes k=5, and the duplicates K=2 and k=3
  // stay as they were.
  ini.writeInteger(QStringLiteral("a"), QStringLiteral("K"), 5);
  ini.writeInteger(QStringLiteral("A"), QStringLiteral("new"), 6);  // appended to the first [A]
  EXPECT_EQ(ini.toText(), QByteArray("[A]\r\nk=5\r\nK=2\r\nnew=6\r\n[a]\r\nk=3\r\nj=set\r\n"));
  // The names of both sections come back in file order, duplicates included.
  EXPECT_EQ(ini.keyNames(QStringLiteral("A")), (QStringList{"k", "K", "new", "k", "j"}));
}

TEST(IniDocument, SavesAtomicallyForTheOwnerOnly) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Quillon.ini"));
  IniDocument ini;
  QString error;
  EXPECT_FALSE(ini.load(path, error));
  EXPECT_TRUE(error.contains(path));

  ini = IniDocument::fromText("[Quillon]\r\n");
  ASSERT_TRUE(ini.save(path, error)) << error.toStdString();
  EXPECT_EQ(readFile(path), QByteArray("[Quillon]\r\n"));
  // The mask leaves just the group's and others' read and write bits, and none of them may be set.
  EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());

  writeFile(path, "[Quillon]\nLanguage=de\n");
  IniDocument loaded;
  ASSERT_TRUE(loaded.load(path, error));
  EXPECT_EQ(loaded.readString(QStringLiteral("Quillon"), QStringLiteral("Language"), QString()),
            QStringLiteral("de"));

  // Save does not create missing folders; it fails and names the path.
  EXPECT_FALSE(ini.save(folder.filePath(QStringLiteral("no/such/folder/Quillon.ini")), error));
  EXPECT_TRUE(error.contains(QStringLiteral("no/such/folder")));
}
