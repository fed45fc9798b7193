/*
 * Creates small disc folders with chapter name files and checks how the names for one playlist are
 * found, read and joined into texts. The digits in the playlist's file name select the name files,
 * and each accepted file adds one language with its list of names. The fixture supplies the
 * folders and files, while the test of the split texts fills the languages by hand and needs no
 * disc.
 */
#include "model/disc/BlurayChapterNames.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace quillon;
using namespace quillon::test;

namespace {

// Call makeDisc before addNameFile, because makeDisc sets the folder that the name files go into.
// The temporary folder is deleted together with the fixture.
class ChapterNamesTest : public ::testing::Test {
protected:
  // A disc whose folders have the given spelling; returns the playlist path.
  QString makeDisc(const QString &bdmv, const QString &playlist, const QString &meta, const QString &tn) {
    QDir().mkpath(m_disc.filePath(bdmv + "/" + playlist));
    QDir().mkpath(m_disc.filePath(bdmv + "/" + meta + "/" + tn));
    m_tn = m_disc.filePath(bdmv + "/" + meta + "/" + tn);
    const QString path = m_disc.filePath(bdmv + "/" + playlist + "/00800.mpls");
    // The content is a mere placeholder: the tests that look up names by this path need just its
    // folder and the number in its name.
    writeFile(path, "MPLS");
    return path;
  }
  void addNameFile(const QString &name, const QByteArray &content) { writeFile(m_tn + "/" + name, content); }

  QTemporaryDir m_disc;
  QString m_tn;
};

}  // namespace

TEST_F(ChapterNamesTest, NamesOfEveryLanguageOfThePlaylist) {
  const QString playlist = makeDisc("BDMV", "PLAYLIST", "META", "TN");
  addNameFile("tnmt_eng_00800.xml", blurayNameFile({"Opening", "Middle", "End"}));
  addNameFile("tnmt_ger_00800.xml", blurayNameFile({"Anfang", "Mitte", "Ende"}));
  // The number 00801 belongs to another playlist, so this file must not add a third language.
  addNameFile("tnmt_eng_00801.xml", blurayNameFile({"Other playlist"}));
  const auto names = Ttnmt_Parser::ReadForPlaylist(playlist);
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->Languages.size(), 2u);
  EXPECT_EQ(names->Languages[0].Tag, "en");
  EXPECT_EQ(names->Languages[0].Names, QStringList({"Opening", "Middle", "End"}));
  EXPECT_EQ(names->Languages[1].Tag, "de");
  EXPECT_EQ(names->GetNamesText(0), "Opening(en) Anfang(de)");
  // Names are joined by blanks, each with its tag in parentheses, and the extra text follows in
  // square brackets. Where no language has the chapter, as with index 3 below, the extra text
  // stands alone without brackets.
  EXPECT_EQ(names->GetNamesText(2, "x"), "End(en) Ende(de) [x]");
  EXPECT_EQ(names->GetNamesText(3), "");
  EXPECT_EQ(names->GetNamesText(3, "extra"), "extra");
}

TEST_F(ChapterNamesTest, LowerCaseFoldersAndNamesAreFound) {
  const QString playlist = makeDisc("bdmv", "playlist", "meta", "tn");
  // The folders are in lower case and the file name in upper case, so on a case-sensitive file
  // system the lookup has to ignore case at each step.
  addNameFile("TNMT_ENG_00800.XML", blurayNameFile({"One"}));
  const auto names = Ttnmt_Parser::ReadForPlaylist(playlist);
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->Languages.size(), 1u);
  EXPECT_EQ(names->Languages[0].Tag, "en");
}

TEST_F(ChapterNamesTest, NoNamesGiveNoObject) {
  const QString playlist = makeDisc("BDMV", "PLAYLIST", "META", "TN");
  EXPECT_EQ(Ttnmt_Parser::ReadForPlaylist(playlist), nullptr);
  // A name file for another playlist counts the same as no name file at all, and the result stays
  // null.
  addNameFile("tnmt_eng_00801.xml", blurayNameFile({"Other"}));
  EXPECT_EQ(Ttnmt_Parser::ReadForPlaylist(playlist), nullptr);
  EXPECT_EQ(Ttnmt_Parser::ReadForPlaylist(m_disc.filePath("elsewhere/00800.mpls")), nullptr);
  // A file that is not accepted is left out, but the object exists.
  addNameFile("tnmt_fre_00800.xml", blurayNameFile({"Un"}, false));
  const auto names = Ttnmt_Parser::ReadForPlaylist(playlist);
  // A null result means that no file matches the playlist. An object without languages means that
  // a matching file was found but refused.
  ASSERT_NE(names, nullptr);
  EXPECT_TRUE(names->Languages.empty());
}

TEST_F(ChapterNamesTest, ReadNameFileChecksTheRoot) {
  makeDisc("BDMV", "PLAYLIST", "META", "TN");
  const struct {
    const char *what;
    QByteArray content;
    bool accepted;
  } cases[] = {
      {"names", blurayNameFile({"A", "B"}), true},
      {"attributes in the other order", blurayNameFile({"A"}, false), false},
      {"no name child", blurayNameFile({}), false},
      {"other root", "<list xmlns:xsi=\"x\" xsi:noNamespaceSchemaLocation=\"y\"><name>A</name></list>",
       false},
      {"broken XML", "<chapters xmlns:xsi=\"x\" xsi:noNamespaceSchemaLocation=\"y\"><name>A</chapters>",
       false},
  };
  for (const auto &c : cases) {
    addNameFile("tnmt_eng_00800.xml", c.content);
    // The old entry checks that an accepted file replaces the list instead of adding to it.
    QStringList names{"stale"};
    EXPECT_EQ(Ttnmt_Parser::ReadNameFile(m_tn + "/tnmt_eng_00800.xml", names), c.accepted) << c.what;
    if (c.accepted) {
      EXPECT_EQ(names, QStringList({"A", "B"}));
    }
  }
  // The last case of the table left its broken XML on disk, and this call reads that file again,
  // so the broken case has to stay last.
  QStringList names;
  EXPECT_FALSE(Ttnmt_Parser::ReadNameFile(m_tn + "/tnmt_eng_00800.xml", names));
  EXPECT_EQ(names.size(), 1);  // the parser's message
  EXPECT_FALSE(Ttnmt_Parser::ReadNameFile(m_tn + "/missing.xml", names));
  // The failed read replaces the earlier message, so the list holds one entry and not two.
  EXPECT_EQ(names.size(), 1);
  EXPECT_EQ(Ttnmt_Parser::LanguageOfFile(m_tn + "/tnmt_ger_00800.xml"), "de");
  // A code without a known two-letter form is kept as it is. A bare file name without a folder is
  // enough.
  EXPECT_EQ(Ttnmt_Parser::LanguageOfFile("tnmt_xyz_00800.xml"), "xyz");
}

TEST(ChapterNames, SplitOverFourTexts) {
  Ttnmt_Parser names;
  const char *tags[] = {"en", "de", "fr", "it", "es"};
  for (const char *tag : tags) names.Languages.push_back({tag, {QString("N-") + tag}});
  // With de skipped, four names remain and fill the four texts exactly, with no gap where de was.
  names.Languages[1].Names.clear();  // a language without this chapter is skipped
  QString t1, t2, t3, t4;
  names.GetNamesSplit(0, t1, t2, t3, t4);
  EXPECT_EQ(QStringList({t1, t2, t3, t4}), QStringList({"N-en(en)", "N-fr(fr)", "N-it(it)", "N-es(es)"}));

  names.Languages[1].Names = QStringList{"N-de"};
  // Five names do not fit into four texts, so the last text takes the fourth and fifth together,
  // followed by the extra text in brackets.
  names.GetNamesSplit(0, t1, t2, t3, t4, "extra");
  EXPECT_EQ(QStringList({t1, t2, t3, t4}),
            QStringList({"N-en(en)", "N-de(de)", "N-fr(fr)", "N-it(it) N-es(es) [extra]"}));

  Ttnmt_Parser one;
  one.Languages.push_back({"en", {"Only"}});
  // When a text is still free, the extra text gets it for itself and needs no brackets.
  one.GetNamesSplit(0, t1, t2, t3, t4, "extra");
  EXPECT_EQ(QStringList({t1, t2, t3, t4}), QStringList({"Only(en)", "extra", "", ""}));
  // No language has a chapter 5. All four texts must be emptied, or the values of the call above
  // would remain.
  one.GetNamesSplit(5, t1, t2, t3, t4);
  EXPECT_EQ(QStringList({t1, t2, t3, t4}), QStringList({"", "", "", ""}));
}
