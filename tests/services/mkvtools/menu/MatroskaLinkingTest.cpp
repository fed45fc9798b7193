// The segment linker's rules without outside programs: the hard-link edits of every option,
// the name of the main play file, the automatic tasks, deleting menu editions and the menu
// configuration's reading of repeated keys and bad values.
#include "model/chapters/MatroskaChapters.h"
#include "services/mkvtools/menu/MatroskaLinking.h"
#include "services/mkvtools/menu/MenuLinkingTestSupport.h"

namespace quillon::test {
namespace {

TEST(MatroskaLinkingRules, HardLinkEditsFollowTheOptionTable) {
  const QStringList uids{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
  struct Case {
    int option;
    QStringList first, middle, last;
  };
  const QString dp = QStringLiteral("-d prev-uid"), dn = QStringLiteral("-d next-uid");
  const Case cases[] = {
      {0, {dp, "-s next-uid=B"}, {"-s prev-uid=A", "-s next-uid=C"}, {"-s prev-uid=B", dn}},
      {1, {dp, "-s next-uid=B"}, {dp, "-s next-uid=C"}, {dp, dn}},
      {2, {dp, dn}, {"-s prev-uid=A", dn}, {"-s prev-uid=B", dn}},
      {3, {dp, dn}, {"-s prev-uid=A", dn}, {dn, "-s prev-uid=A"}},
      {4, {dp, "-s next-uid=C"}, {dp, "-s next-uid=C"}, {dn, dp}},
      {5, {dp, dn}, {"-s prev-uid=A", "-s next-uid=C"}, {dn, dp}},
  };
  for (const Case &c : cases) {
    const QStringList expected[] = {c.first, c.middle, c.last};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(HardLinkEdits(uids, i, c.option, false).join(u' '), expected[i].join(u' '))
          << "option " << c.option << " file " << i;
    EXPECT_EQ(HardLinkEdits(uids, 1, c.option, true).join(u' '), dp + u' ' + dn);
  }
  // Two files with option 5: both only lose their links.
  const QStringList two{QStringLiteral("A"), QStringLiteral("B")};
  EXPECT_EQ(HardLinkEdits(two, 0, 5, false).join(u' '), dp + u' ' + dn);
  EXPECT_EQ(HardLinkEdits(two, 1, 5, false).join(u' '), dn + u' ' + dp);
}

TEST(MatroskaLinkingRules, MainPlayFileNames) {
  const QString source = QStringLiteral("S01E01 - First Episode.mkv");
  EXPECT_EQ(MainPlayFileName(source, 2, QStringLiteral("Mainmenu"), QStringLiteral("????::???")),
            QStringLiteral("S01E00 - Mainmenu"));
  // The ninth mask character is a letter where the source has a blank: the rule fails.
  EXPECT_EQ(MainPlayFileName(source, 2, QStringLiteral("Mainmenu"), QStringLiteral("????::??x")),
            QStringLiteral("Mainmenu"));
  EXPECT_EQ(MainPlayFileName(source, 2, QStringLiteral("Mainmenu"), QString()), QStringLiteral("Mainmenu"));
  EXPECT_EQ(MainPlayFileName(QStringLiteral("Film.mka"), 1, QStringLiteral("_Menu"), QString()),
            QStringLiteral("Film_Menu"));
  EXPECT_EQ(MainPlayFileName(QStringLiteral("Film.mka"), 0, QString(), QString()), QStringLiteral("__"));
  // A mask longer than the name, and a digit place over a letter.
  EXPECT_EQ(MainPlayFileName(QStringLiteral("ab.mkv"), 2, QStringLiteral("M"), QStringLiteral("???")),
            QStringLiteral("M"));
  EXPECT_EQ(MainPlayFileName(QStringLiteral("ab.mkv"), 2, QStringLiteral("M"), QStringLiteral(":")),
            QStringLiteral("M"));
}

// A menu analysis of files with the given edition counts, built in memory.
std::unique_ptr<TMatroskaLinking> menuOf(std::initializer_list<int> editionCounts) {
  auto linking = std::make_unique<TMatroskaLinking>(lmMediumMenu);
  linking->Folder = QStringLiteral("/films/");
  int n = 0;
  for (int count : editionCounts) {
    auto file = std::make_unique<TMKFileData>();
    file->Name = QStringLiteral("F%1.mkv").arg(++n);
    file->SegmentUID = QStringLiteral("%1").arg(n, 32, 10, QLatin1Char('A'));
    QStringList editions;
    for (int e = 0; e < count; ++e) editions << QStringLiteral("Eo C%1@0").arg(e);
    file->Chapters = buildSet(editions.join(QStringLiteral(";")));
    file->BuildEditionInfo();
    linking->Files.Add(std::move(file));
  }
  return linking;
}

QString menuText(const TMatroskaLinking &linking) {
  QStringList lines;
  for (const TMenuEdition *edition : linking.MenuEditions) {
    QStringList entries;
    for (const TMenuFile *entry : *edition)
      entries << QStringLiteral("%1/%2").arg(entry->FileData->BaseName()).arg(entry->EditionIndex);
    lines << edition->Name + u'*' + QString::number(edition->RepeatCount) + u':' + entries.join(u',');
  }
  return lines.join(u" | ");
}

TEST(MatroskaLinkingRules, AutomaticTasks) {
  auto linking = menuOf({1, 3, 2, 1});
  // Task 2 with the descending flag on the file of three editions.
  EXPECT_EQ(linking->RunAutoTask(2, -1, true, 1), 3);
  EXPECT_EQ(menuText(*linking), QStringLiteral("F2*1:F2/2,F2/1,F2/0 | F3*1:F3/1,F3/0 | F4*1:F4/0"));
  linking->ClearMenu();
  // Task 0 from the third file with file edition 1: a file of one edition plays its first.
  linking->EditionName = QStringLiteral("All");
  EXPECT_EQ(linking->RunAutoTask(0, 1, false, 2), 1);
  EXPECT_EQ(menuText(*linking), QStringLiteral("All*1:F3/1,F4/0"));
  // Task 1 names each edition after its file and keeps the chosen name for later editions.
  EXPECT_EQ(linking->RunAutoTask(1, 0, false, 3), 1);
  EXPECT_EQ(menuText(*linking), QStringLiteral("All*1:F3/1,F4/0 | F4*1:F4/0"));
  EXPECT_EQ(linking->EditionName, QStringLiteral("All"));
}

TEST(MatroskaLinkingRules, DeletingMenuEditionsKeepsTheDefaultOnItsEdition) {
  auto linking = menuOf({1, 1, 1});
  linking->RunAutoTask(1, -1, false, 0);
  linking->DefaultEditionIndex = 1;
  ASSERT_TRUE(linking->DeleteMenuEdition(0));
  EXPECT_EQ(linking->DefaultEditionIndex, 0);
  EXPECT_EQ(linking->GetMenuEdition(0)->Name, QStringLiteral("F2"));
  linking->DefaultEditionIndex = 1;
  ASSERT_TRUE(linking->DeleteMenuEdition(1));
  EXPECT_EQ(linking->DefaultEditionIndex, 0);
  EXPECT_FALSE(linking->DeleteMenuEdition(5));
}

TEST(MatroskaLinkingRules, AMenuEditionRepeatedZeroTimesIsRefusedBeforeAnythingIsMade) {
  auto linking = menuOf({1, 1});
  linking->RunAutoTask(0, -1, false, 0);
  linking->GetMenuEdition(0)->RepeatCount = 0;
  EXPECT_FALSE(linking->BuildMenu());
  EXPECT_TRUE(linking->ErrorText.contains(QStringLiteral("repeated 0 times")))
      << linking->ErrorText.toStdString();
  EXPECT_FALSE(linking->MainFile);  // no main play file was made for a menu that cannot be built
}

TEST(MatroskaLinkingRules, TheConfigurationKeepsRepeatedKeysInOrder) {
  auto linking = menuOf({2, 1});
  TMKFileData *f1 = linking->GetFileData(0);
  TMKFileData *f2 = linking->GetFileData(1);
  for (int i = 0; i < 2; ++i) {
    auto edition = std::make_unique<TMenuEdition>();
    edition->Name = QStringLiteral("Same \"name\"");
    edition->RepeatCount = i + 2;
    edition->AddFile(f1, 1);
    edition->AddFile(f2, 0);
    edition->AddFile(f1, 0);
    linking->MenuEditions.Add(std::move(edition));
  }
  linking->DefaultEditionIndex = 1;
  const QByteArray text = linking->MenuConfigText();
  // The document is valid JSON, indented by two spaces.
  EXPECT_FALSE(nlohmann::json::parse(text.toStdString(), nullptr, false).is_discarded())
      << text.toStdString();
  EXPECT_TRUE(text.contains("\n  \"Default Edition Index\": 1,\n")) << text.toStdString();
  const QString before = menuText(*linking);
  linking->ClearMenu();
  linking->DefaultEditionIndex = 0;
  ASSERT_TRUE(linking->ApplyMenuConfig(text)) << linking->ErrorText.toStdString();
  EXPECT_EQ(menuText(*linking), before);
  EXPECT_EQ(linking->DefaultEditionIndex, 1);
}

TEST(MatroskaLinkingRules, BadConfigurationValuesAreReadSafely) {
  auto linking = menuOf({2, 1});
  const QString uid1 = linking->GetFileData(0)->SegmentUID.toLower();
  const QString uid2 = linking->GetFileData(1)->SegmentUID;
  const QString document = QStringLiteral(R"({"Default Edition Index": 2, "Menu Editions": {
        "Gone": {"Repeat": 1, "Edition Files": {"00000000000000000000000000000000": {"File Edition Index": 0}}},
        "Zero": {"Repeat": 0, "Edition Files": {"%1": {"File Edition Index": 1}, "%1": {"File Edition Index": 7}}},
        "Wrap": {"Repeat": 256, "Edition Files": {"%2": {"File Edition Index": 0}, "%2": {"File Edition Index": "x"}}}
      }, "Main Menu File": "none"})")
                               .arg(uid1, uid2);
  ASSERT_TRUE(linking->ApplyMenuConfig(document.toUtf8())) << linking->ErrorText.toStdString();
  // The edition without files is dropped; repeat counts outside 1..255 play once; entries
  // naming an edition their file does not have are left out.
  EXPECT_EQ(menuText(*linking), QStringLiteral("Zero*1:F1/1 | Wrap*1:F2/0"));
  // A default index not below the number of editions read gives 0.
  EXPECT_EQ(linking->DefaultEditionIndex, 0);

  for (const char *bad : {"", "[1]", "{\"Menu Editions\": 3}", "{\"a\": ", "{}"}) {
    EXPECT_FALSE(linking->ApplyMenuConfig(QByteArray(bad))) << bad;
    EXPECT_FALSE(linking->ErrorText.isEmpty()) << bad;
  }
  // Deep nesting is refused, not recursed into.
  EXPECT_FALSE(linking->ApplyMenuConfig(QByteArray(100000, '[')));
}

}  // namespace
}  // namespace quillon::test
