/*
 * Drives a TFavorites store against a real file under the test home and checks both its in-memory
 * lists and the JSON it leaves on disk. Constructing a store writes the default file if none
 * exists. FillFavoritesList then loads the lists, SetCurrentCategory picks the one that edits go
 * to, and SaveFavoritesList puts changed lists back. Most checks therefore reread the file, either
 * as a parsed document or through a second store. Failures are reported by a false result plus
 * ErrorText, and the tests also pin what the file must still hold afterwards.
 */
#include "shell/stores/Favorites.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace quillon;
using namespace quillon::test;
using nlohmann::ordered_json;

namespace {

// Categories are numbered from 1, because 0 means that no category is current. The tests below
// also use bare numbers: 4 for edition names, 8 for Audio, 9 for Subtitle.
constexpr int kChapterName = 3;
constexpr int kTagName = 1;

// Compared byte for byte with what the store writes, so member order, two-space indent and the
// missing final newline all count. Other tests parse it as a valid starting document and change
// single parts.
const QByteArray kDefaultFile =
    "{\n"
    "  \"Quillon Text Favorites\": {\n"
    "    \"version\": 1\n"
    "  },\n"
    "  \"Matroska Tags\": {\n"
    "    \"TagName\": {},\n"
    "    \"TagString_Binary\": {}\n"
    "  },\n"
    "  \"Chapters Edition Name\": {},\n"
    "  \"Chapter Name\": {},\n"
    "  \"Converter\": {\n"
    "    \"Album Title\": {},\n"
    "    \"Performer\": {}\n"
    "  },\n"
    "  \"eac3to Option\": {},\n"
    "  \"Audio\": {},\n"
    "  \"Subtitle\": {},\n"
    "  \"Video\": {},\n"
    "  \"Matroska Menu\": {\n"
    "    \"Edition\": {}\n"
    "  }\n"
    "}";

class FavoritesStore : public QuillonHomeTest {
protected:
  QString favoritesFile() const { return homeFile(QStringLiteral("Favorites.qnf")); }
  // Reads the disk again on each call, so a result taken before a save does not show that save.
  // Text that is not JSON makes parse throw, which fails the test.
  ordered_json fileDocument() const { return ordered_json::parse(readFile(favoritesFile()).toStdString()); }
  void writeDocument(const ordered_json &document) const {
    // Uses the same two-space dump that the store's own output is compared with.
    writeFile(favoritesFile(), QByteArray::fromStdString(document.dump(2)));
  }
};

}  // namespace

TEST_F(FavoritesStore, MissingFileIsWrittenWithTheDefaults) {
  // Creation alone writes the file; no load or save call is needed for it.
  TFavorites store(favoritesFile());
  EXPECT_EQ(readFile(favoritesFile()), kDefaultFile);
  ASSERT_TRUE(store.FillFavoritesList()) << store.ErrorText().toStdString();
  for (int category = 1; category <= kFavoriteCategoryCount; ++category)
    EXPECT_TRUE(store.Favorites(category).isEmpty()) << category;
  // Loading selects nothing, so a caller must set a category before editing.
  EXPECT_EQ(store.CurrentCategory(), 0);
  EXPECT_FALSE(store.Changed());
  // An existing file is not touched at creation.
  writeFile(favoritesFile(), "keep");
  // The content is not even JSON, which shows that creation looks only at whether the file is
  // there.
  TFavorites again(favoritesFile());
  EXPECT_EQ(readFile(favoritesFile()), QByteArray("keep"));
}

TEST_F(FavoritesStore, CategoriesAreReadFromTheirPaths) {
  ordered_json document = ordered_json::parse(kDefaultFile.toStdString());
  // Braced pairs that start with a string become a JSON object here, not an array of arrays.
  // ordered_json keeps them in the order given.
  document["Matroska Tags"]["TagName"] = {{"0", "TITLE"}, {"1", "ARTIST"}};
  document["Converter"]["Performer"] = {{"0", "Band"}};
  document["Matroska Menu"]["Edition"] = {
      {"x", "Menu"}, {"y", 7}, {"z", true}};  // names ignored, values as text
  document.erase("Video");                    // missing: empty list
  writeDocument(document);

  TFavorites store(favoritesFile());
  // Goes through LoadFavoriteLists, while the other tests load with FillFavoritesList.
  ASSERT_TRUE(store.LoadFavoriteLists()) << store.ErrorText().toStdString();
  EXPECT_EQ(store.Favorites(kTagName), (QStringList{"TITLE", "ARTIST"}));
  EXPECT_EQ(store.Favorites(6), QStringList{"Band"});
  // Values follow member order whatever the names are: x, y, z give "Menu", then the number 7 as
  // "7" and true as "true".
  EXPECT_EQ(store.Favorites(11), (QStringList{"Menu", "7", "true"}));
  EXPECT_TRUE(store.Favorites(10).isEmpty());
  // The default file has eleven lists, so 12 lies one past the last, and asking for it gives an
  // empty list.
  EXPECT_TRUE(store.Favorites(12).isEmpty());
  // A dot separates the outer object from the inner one; a top-level list such as 4 has no dot.
  EXPECT_EQ(TFavorites::CategoryPath(1), QStringLiteral("Matroska Tags.TagName"));
  EXPECT_EQ(TFavorites::CategoryPath(4), QStringLiteral("Chapters Edition Name"));
  EXPECT_EQ(TFavorites::CategoryPath(11), QStringLiteral("Matroska Menu.Edition"));
}

TEST_F(FavoritesStore, VersionZeroFileGainsEditionNamesAndIsRewritten) {
  // Has no "Chapters Edition Name" object, which is the part that the load must add.
  ordered_json old = ordered_json::object();
  old["Quillon Text Favorites"] = {{"version", 0}};
  old["Matroska Tags"] = {{"TagName", ordered_json::object()}, {"TagString_Binary", ordered_json::object()}};
  old["Chapter Name"] = {{"0", "Intro"}};
  writeDocument(old);

  TFavorites store(favoritesFile());
  ASSERT_TRUE(store.FillFavoritesList()) << store.ErrorText().toStdString();
  EXPECT_EQ(store.Favorites(kChapterName), QStringList{"Intro"});
  const ordered_json rewritten = fileDocument();
  EXPECT_EQ(rewritten["Quillon Text Favorites"]["version"], 1);
  EXPECT_EQ(rewritten["Chapters Edition Name"], ordered_json::object());
  // The new object is appended after the existing parts, so their order in the file is not
  // disturbed.
  EXPECT_EQ(std::prev(rewritten.end()).key(), "Chapters Edition Name");
  EXPECT_EQ(readFile(favoritesFile()).toStdString(), rewritten.dump(2));

  // Edition names can be kept right away.
  store.SetCurrentCategory(4);
  // AddFavorite returns the position of the new entry, 0 in an empty list. The save works only
  // because the load has put the category's object into the file.
  EXPECT_EQ(store.AddFavorite(QStringLiteral("Director's Cut")), 0);
  ASSERT_TRUE(store.SaveFavoritesList()) << store.ErrorText().toStdString();
  EXPECT_EQ(fileDocument()["Chapters Edition Name"], (ordered_json{{"0", "Director's Cut"}}));
}

TEST_F(FavoritesStore, LongListsKeepTheirOrderThroughSaveAndRead) {
  TFavorites store(favoritesFile());
  ASSERT_TRUE(store.FillFavoritesList());
  store.SetCurrentCategory(kChapterName);
  QStringList expected;
  // Twelve entries are needed to reach two-digit names: sorted as text, "10" and "11" would come
  // before "2", and the list would come back in the wrong order.
  for (int i = 0; i < 12; ++i) {
    expected.append(QStringLiteral("Chapter %1").arg(i));
    EXPECT_EQ(store.AddFavorite(expected.back()), i);
  }
  ASSERT_TRUE(store.SaveFavoritesList()) << store.ErrorText().toStdString();

  const QByteArray text = readFile(favoritesFile());
  // Holds only for insertion order, since a sorted object would put "10" before "9".
  EXPECT_LT(text.indexOf("\"9\": \"Chapter 9\""), text.indexOf("\"10\": \"Chapter 10\""));
  EXPECT_TRUE(text.contains("  \"Chapter Name\": {\n    \"0\": \"Chapter 0\",\n    \"1\": \"Chapter 1\",\n"));
  TFavorites reread(favoritesFile());
  ASSERT_TRUE(reread.FillFavoritesList());
  EXPECT_EQ(reread.Favorites(kChapterName), expected);
}

TEST_F(FavoritesStore, ChangesOfTheCurrentList) {
  TFavorites store(favoritesFile());
  ASSERT_TRUE(store.FillFavoritesList());

  // No current category: nothing changes.
  EXPECT_EQ(store.AddFavorite(QStringLiteral("lost")), -1);
  EXPECT_FALSE(store.EditFavorite(QStringLiteral("lost"), 0));
  EXPECT_FALSE(store.DeleteFavorite(0));
  store.MoveFavorite(0, 0);
  EXPECT_FALSE(store.Changed());
  // Saving without changes counts as success.
  EXPECT_TRUE(store.SaveFavoritesList());

  store.SetCurrentCategory(kTagName);
  for (const char *text : {"A", "B", "C"}) store.AddFavorite(QString::fromUtf8(text));
  // The entry is taken out at the first position and put in at the second: A, B, C with C moved
  // from 2 to 0 becomes C, A, B.
  store.MoveFavorite(2, 0);
  EXPECT_EQ(store.Favorites(kTagName), (QStringList{"C", "A", "B"}));
  // Valid positions are 0 to 2 here, so -1 and 3 must leave the list alone. 3 equals the size and
  // catches a bound that is off by one.
  store.MoveFavorite(-1, 0);
  store.MoveFavorite(0, 3);
  EXPECT_EQ(store.Favorites(kTagName), (QStringList{"C", "A", "B"}));
  EXPECT_FALSE(store.EditFavorite(QStringLiteral("X"), 3));
  EXPECT_FALSE(store.EditFavorite(QStringLiteral("X"), -1));
  EXPECT_FALSE(store.DeleteFavorite(3));
  EXPECT_EQ(store.Favorites(kTagName), (QStringList{"C", "A", "B"}));
  ASSERT_TRUE(store.SaveFavoritesList()) << store.ErrorText().toStdString();
  EXPECT_EQ(fileDocument()["Matroska Tags"]["TagName"], (ordered_json{{"0", "C"}, {"1", "A"}, {"2", "B"}}));

  // From C, A, B the edit replaces A at 1, then the delete removes C at 0. The two entries left
  // are renumbered from "0" in the file, and the quotes survive the JSON escaping.
  EXPECT_TRUE(store.EditFavorite(QStringLiteral("Ä\"quoted\""), 1));
  EXPECT_TRUE(store.DeleteFavorite(0));
  ASSERT_TRUE(store.SaveFavoritesList());
  EXPECT_EQ(fileDocument()["Matroska Tags"]["TagName"], (ordered_json{{"0", "Ä\"quoted\""}, {"1", "B"}}));
  // The rest of the document is written as it was.
  EXPECT_EQ(fileDocument()["Matroska Tags"]["TagString_Binary"], ordered_json::object());
  // Ten top-level members as in the default file, so saving one list neither dropped nor added a
  // part.
  EXPECT_EQ(fileDocument().size(), 10u);
}

// A list changed while its save failed still reaches the file with the next save of another list.
TEST_F(FavoritesStore, EveryChangedListIsSaved) {
  TFavorites store(favoritesFile());
  ASSERT_TRUE(store.FillFavoritesList());
  store.SetCurrentCategory(8);
  store.AddFavorite(QStringLiteral("Commentary"));
  // Switching the category must not forget the change to list 8: one save, made while 9 is
  // current, has to write both.
  store.SetCurrentCategory(9);
  store.AddFavorite(QStringLiteral("Forced"));
  ASSERT_TRUE(store.SaveFavoritesList());
  EXPECT_EQ(fileDocument()["Audio"], (ordered_json{{"0", "Commentary"}}));
  EXPECT_EQ(fileDocument()["Subtitle"], (ordered_json{{"0", "Forced"}}));
}

TEST_F(FavoritesStore, UnchangedListsKeepTheirMembersAsRead) {
  ordered_json document = ordered_json::parse(kDefaultFile.toStdString());
  // Would be read as the text "1080" and, if written back from the list, become {"0": "1080"}. The
  // name "first" and the number survive only if the save leaves unchanged lists alone.
  document["Video"] = {{"first", 1080}};
  writeDocument(document);
  TFavorites store(favoritesFile());
  ASSERT_TRUE(store.FillFavoritesList());
  store.SetCurrentCategory(kChapterName);
  store.AddFavorite(QStringLiteral("Intro"));
  ASSERT_TRUE(store.SaveFavoritesList());
  EXPECT_EQ(fileDocument()["Video"], (ordered_json{{"first", 1080}}));
}

TEST_F(FavoritesStore, SelectingSplitsTextAndLanguages) {
  TFavorites store(favoritesFile());
  // The text ends at "||" and a comma-separated language list follows. "xx1" is not accepted as a
  // language and is dropped without affecting "en".
  store.SelectFavorite(QStringLiteral("Intro||en,xx1"));
  EXPECT_EQ(store.ChosenText(), QStringLiteral("Intro"));
  EXPECT_EQ(store.ChosenLanguages(), QStringList{"en"});

  // Fills the same two results as SelectFavorite. "EN-us" is normalised to "en-US", " de " loses
  // its spaces, the empty item is skipped and "zh-hant-tw||x" adds no language.
  store.SetFavoriteResult(QStringLiteral("Fin||EN-us, de ,,zh-hant-tw||x"));
  EXPECT_EQ(store.ChosenText(), QStringLiteral("Fin"));
  EXPECT_EQ(store.ChosenLanguages(), (QStringList{"en-US", "de"}));

  // Each selection replaces both results, so the languages of the one before must not linger.
  store.SelectFavorite(QStringLiteral("Plain"));
  EXPECT_EQ(store.ChosenText(), QStringLiteral("Plain"));
  EXPECT_TRUE(store.ChosenLanguages().isEmpty());

  store.SelectFavorite(QStringLiteral("||de"));
  EXPECT_TRUE(store.ChosenText().isEmpty());
  EXPECT_EQ(store.ChosenLanguages(), QStringList{"de"});

  store.SelectFavorite(QString());
  EXPECT_TRUE(store.ChosenText().isEmpty());
  EXPECT_TRUE(store.ChosenLanguages().isEmpty());

  // Only the first 1000 characters of the language list are read.
  store.SelectFavorite(QStringLiteral("Long||") + QString(998, u' ') + QStringLiteral("fr,it"));
  EXPECT_EQ(store.ChosenLanguages(), QStringList{"fr"});
}

// Files that cannot be used: the read fails with the error text, the lists stay empty, and a
// later save cannot overwrite the file with nothing but the new entries.
TEST_F(FavoritesStore, UnusableFilesGiveTheErrorTextAndEmptyLists) {
  // The last three are valid JSON: the store also needs an object at the top and a version that is
  // a number, not the text "1".
  const std::vector<std::pair<const char *, QByteArray>> files = {
      {"empty", QByteArray()},
      {"truncated", kDefaultFile.left(120)},
      {"not JSON", QByteArray("Intro\r\nOutro\r\n")},
      {"no version", QByteArray("{\"Chapter Name\": {\"0\": \"Intro\"}}")},
      {"text version", QByteArray("{\"Quillon Text Favorites\": {\"version\": \"1\"}}")},
      {"array", QByteArray("[\"Intro\"]")},
  };
  for (const auto &[label, content] : files) {
    // Written before the store is created, otherwise creation would put the defaults there.
    writeFile(favoritesFile(), content);
    TFavorites store(favoritesFile());
    EXPECT_FALSE(store.FillFavoritesList()) << label;
    EXPECT_FALSE(store.ErrorText().isEmpty()) << label;
    for (int category = 1; category <= kFavoriteCategoryCount; ++category)
      EXPECT_TRUE(store.Favorites(category).isEmpty()) << label;
    // The failed load does not block editing in memory; it is the save that must refuse and leave
    // the bytes as they were.
    store.SetCurrentCategory(kChapterName);
    store.AddFavorite(QStringLiteral("New"));
    EXPECT_FALSE(store.SaveFavoritesList()) << label;
    EXPECT_FALSE(store.ErrorText().isEmpty()) << label;
    EXPECT_EQ(readFile(favoritesFile()), content) << label;
  }
}

TEST_F(FavoritesStore, MissingCategoryObjectFailsTheSave) {
  ordered_json document = ordered_json::parse(kDefaultFile.toStdString());
  document.erase("Audio");
  writeDocument(document);
  TFavorites store(favoritesFile());
  // A missing list is no load error, it just reads as empty. Only saving a change to it fails,
  // with the missing name in the error text.
  ASSERT_TRUE(store.FillFavoritesList());
  store.SetCurrentCategory(8);
  store.AddFavorite(QStringLiteral("Commentary"));
  EXPECT_FALSE(store.SaveFavoritesList());
  EXPECT_TRUE(store.ErrorText().contains(QStringLiteral("Audio")));
}

TEST_F(FavoritesStore, ByteOrderMarkAndUnicodeTextsAreRead) {
  ordered_json document = ordered_json::parse(kDefaultFile.toStdString());
  document["Chapter Name"] = {{"0", "Kapitel Über"}, {"1", "章"}};
  // The three bytes are the UTF-8 byte order mark, which the store has to skip before parsing.
  writeFile(favoritesFile(), QByteArray("\xEF\xBB\xBF") + QByteArray::fromStdString(document.dump(2)));
  TFavorites store(favoritesFile());
  ASSERT_TRUE(store.FillFavoritesList()) << store.ErrorText().toStdString();
  EXPECT_EQ(store.Favorites(kChapterName),
            (QStringList{QStringLiteral("Kapitel Über"), QStringLiteral("章")}));
}

TEST_F(FavoritesStore, FailedDefaultWriteLeavesTheErrorText) {
  // Nothing creates the "missing" folder, so the default file cannot be written. A constructor
  // returns no result, which leaves ErrorText as the way to see the failure.
  TFavorites store(homeFile(QStringLiteral("missing/Favorites.qnf")));
  EXPECT_FALSE(store.ErrorText().isEmpty());
  EXPECT_FALSE(store.FillFavoritesList());
}

// What the file holds when the copy saves decides what its save does: the copy's own changes go
// into what another copy stored, a file that is gone is written anew, and one that cannot be read
// is left as it is while the copy keeps its changes for a later save.
TEST_F(FavoritesStore, ASaveGoesIntoTheFileAsItIsThen) {
  struct Case {
    const char *what;
    // Runs after the store has changed its list and before it saves.
    std::function<void()> meanwhile;
    bool saved;
    QStringList stored;  // the chapter names in the file after the save
  };
  const std::vector<Case> cases = {
      {"another copy added a favourite",
       [this] {
         // The store drops "Old" from position 0, but here "Old" is at 1. Expecting "Theirs",
         // "Mine" means the deletion is applied to the entry itself; applied by position it would
         // remove "Theirs".
         ordered_json document = ordered_json::parse(kDefaultFile.toStdString());
         document["Chapter Name"] = {{"0", "Theirs"}, {"1", "Old"}};
         writeDocument(document);
       },
       true,
       {"Theirs", "Mine"}},
      {"the file was removed", [this] { QFile::remove(favoritesFile()); }, true, {"Mine"}},
      {"the file cannot be read", [this] { writeFile(favoritesFile(), "{broken"); }, false, {}},
  };
  for (const Case &item : cases) {
    SCOPED_TRACE(item.what);
    ordered_json document = ordered_json::parse(kDefaultFile.toStdString());
    document["Chapter Name"] = {{"0", "Old"}};
    writeDocument(document);
    TFavorites store(favoritesFile());
    ASSERT_TRUE(store.FillFavoritesList());
    // The store's list goes from "Old" to "Old", "Mine" and then to "Mine", leaving one addition
    // and one deletion to be saved.
    store.SetCurrentCategory(kChapterName);
    store.AddFavorite(QStringLiteral("Mine"));
    ASSERT_TRUE(store.DeleteFavorite(0));
    item.meanwhile();
    const QByteArray before = QFile::exists(favoritesFile()) ? readFile(favoritesFile()) : QByteArray();
    EXPECT_EQ(store.SaveFavoritesList(), item.saved);
    // The save does not pull the other copy's entries into this store's own list.
    EXPECT_EQ(store.Favorites(kChapterName), QStringList{"Mine"});
    if (!item.saved) {
      EXPECT_EQ(readFile(favoritesFile()), before);
      EXPECT_FALSE(store.ErrorText().isEmpty());
      // Once the file can be read again, the kept changes reach it.
      writeDocument(ordered_json::parse(kDefaultFile.toStdString()));
      ASSERT_TRUE(store.SaveFavoritesList()) << store.ErrorText().toStdString();
      EXPECT_EQ(fileDocument()["Chapter Name"], (ordered_json{{"0", "Mine"}}));
      // The checks below expect a first save that succeeded.
      continue;
    }
    TFavorites reread(favoritesFile());
    ASSERT_TRUE(reread.FillFavoritesList());
    EXPECT_EQ(reread.Favorites(kChapterName), item.stored);
    // Saved changes are not made a second time.
    ASSERT_TRUE(store.SaveFavoritesList());
    TFavorites again(favoritesFile());
    ASSERT_TRUE(again.FillFavoritesList());
    EXPECT_EQ(again.Favorites(kChapterName), item.stored);
  }
}
