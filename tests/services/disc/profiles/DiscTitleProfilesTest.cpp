// The disc title profiles store: the default file, the round trip of both sections with repeated
// profile names, the upgrade from version 0, the rating, saving only when changed, and files that
// cannot be read or written.
#include "services/disc/DiscTestSupport.h"
#include "services/disc/profiles/DiscTitleProfiles.h"

#include <QDir>
#include <QFile>

namespace quillon::test {
namespace {

class DiscTitleProfilesTest : public QuillonHomeTest {
protected:
  QString file() const { return homeFile(kDiscTitleProfilesFileName); }
  static std::unique_ptr<TTitleProfile> profile(const QString &name, const QList<uint8_t> &types) {
    auto result = std::make_unique<TTitleProfile>();
    result->Name = name;
    for (uint8_t type : types) result->AddTrack(type, QStringLiteral("t%1").arg(type), "en");
    return result;
  }
  static QStringList names(const TDiscTitleProfiles &store) {
    QStringList list;
    for (int i = 0; i < store.Count(); ++i) list << store.GetProfile(i)->Name;
    return list;
  }
};

constexpr uint8_t V = TTitleTrack::ttVideo, A = TTitleTrack::ttAudio, S = TTitleTrack::ttSubtitle;

TEST_F(DiscTitleProfilesTest, WithoutAFileTheStoreWritesTheEmptyOne) {
  TDiscTitleProfiles store(home());
  EXPECT_TRUE(store.ErrorText.isEmpty()) << store.ErrorText.toStdString();
  EXPECT_EQ(readFile(file()),
            "{\n  \"Quillon Disc Title Profiles\": {\n    \"version\": 1\n  },\n"
            "  \"Bluray\": {},\n  \"DVD\": {}\n}");
  ASSERT_TRUE(store.LoadProfiles(dkDVD));
  EXPECT_EQ(store.Count(), 0);
}

// Every field of every track kind comes back; profiles of one name stay two profiles, in order,
// written as two members with the same key; the other kind's section is kept as it was.
TEST_F(DiscTitleProfilesTest, ProfilesRoundTripWithRepeatedNames) {
  {
    TDiscTitleProfiles store(home());
    ASSERT_TRUE(store.LoadProfiles(dkBluray));
    store.AddProfile(profile("Series", {V}), false);
    ASSERT_TRUE(store.SaveProfiles());

    ASSERT_TRUE(store.LoadProfiles(dkDVD));
    auto first = profile("Series", {});
    first->AddTrack(V, "Main", "en");
    TTitleTrack *audio = first->AddTrack(A, "Deutsch \"DD\"", "de-AT");
    audio->Delay = "-40";
    TTitleTrack *sub = first->AddTrack(S, "Forced", "en");
    sub->DefaultFlag = 1;
    sub->Compression = 255;
    sub->Forced = true;
    store.AddProfile(std::move(first), false);
    store.AddProfile(profile("Other", {V, A}), false);
    store.AddProfile(profile("Series", {V, S}), false);
    ASSERT_TRUE(store.SaveProfiles()) << store.ErrorText.toStdString();
    EXPECT_FALSE(store.Modified);
  }
  const QByteArray text = readFile(file());
  EXPECT_EQ(text.count("\"Series\": {"), 3);  // one Blu-ray, two DVD profiles
  EXPECT_TRUE(
      text.contains("\"0\": {\n          \"Type\": 0,\n          \"Name\": \"Main\",\n"
                    "          \"Language\": \"en\"\n        },"))
      << text.toStdString();
  EXPECT_TRUE(
      text.contains("\"Type\": 2,\n          \"Name\": \"Forced\",\n          \"Language\": \"en\",\n"
                    "          \"Default\": 1,\n          \"Compression\": 255,\n"
                    "          \"Forced\": true"));

  TDiscTitleProfiles store(home());
  ASSERT_TRUE(store.LoadProfiles(dkDVD)) << store.ErrorText.toStdString();
  EXPECT_EQ(names(store), (QStringList{"Series", "Other", "Series"}));
  const TTitleProfile *series = store.GetProfile(0);
  ASSERT_EQ(series->Tracks.Count(), 3);
  EXPECT_EQ(series->GetTrack(0)->TrackType, V);
  EXPECT_EQ(series->GetTrack(1)->Name, "Deutsch \"DD\"");
  EXPECT_EQ(series->GetTrack(1)->Language, "de-AT");
  EXPECT_EQ(series->GetTrack(1)->Delay, "-40");
  EXPECT_EQ(series->GetTrack(2)->DefaultFlag, 1);
  EXPECT_EQ(series->GetTrack(2)->Compression, 255);
  EXPECT_TRUE(series->GetTrack(2)->Forced);
  EXPECT_EQ(store.GetProfile(2)->Tracks.Count(), 2);
  EXPECT_EQ(store.GetProfile(2)->GetTrack(1)->TrackType, S);

  // Changing and saving the DVD list leaves the Blu-ray section as it is.
  store.MoveProfile(2, 0);
  ASSERT_TRUE(store.SaveProfiles());
  ASSERT_TRUE(store.LoadProfiles(dkBluray));
  EXPECT_EQ(names(store), QStringList{"Series"});
  ASSERT_TRUE(store.LoadProfiles(dkDVD));
  EXPECT_EQ(store.GetProfile(0)->Tracks.Count(), 2);
}

// A version-0 file held ISO 639-2 codes: read, it is converted to language tags and rewritten
// as version 1, repeated names and all.
TEST_F(DiscTitleProfilesTest, VersionZeroFilesAreUpgradedAndRewritten) {
  writeFile(file(), R"({
  "Quillon Disc Title Profiles": {"version": 0},
  "Bluray": {"A": {"Tracks": {"0": {"Type": 1, "Name": "x", "Language": "ger", "Delay": "0"}}}},
  "DVD": {
    "B": {"Tracks": {"0": {"Type": 0, "Name": "v", "Language": "eng"}, "1": {"Type": 2, "Name": "s", "Language": "fre", "Default": 0, "Compression": 1, "Forced": false}}},
    "B": {"Tracks": {"0": {"Type": 1, "Name": "a", "Language": "ger", "Delay": "5"}}}
  }
})");
  TDiscTitleProfiles store(home());
  EXPECT_TRUE(store.ErrorText.isEmpty()) << store.ErrorText.toStdString();
  const QByteArray text = readFile(file());
  EXPECT_TRUE(text.contains("\"version\": 1"));
  EXPECT_FALSE(text.contains("\"ger\"")) << text.toStdString();
  EXPECT_EQ(text.count("\"B\": {"), 2);

  ASSERT_TRUE(store.LoadProfiles(dkDVD));
  EXPECT_EQ(names(store), (QStringList{"B", "B"}));
  EXPECT_EQ(store.GetProfile(0)->GetTrack(0)->Language, "en");
  EXPECT_EQ(store.GetProfile(0)->GetTrack(1)->Language, "fr");
  EXPECT_EQ(store.GetProfile(1)->GetTrack(0)->Language, "de");
  ASSERT_TRUE(store.LoadProfiles(dkBluray));
  EXPECT_EQ(store.GetProfile(0)->GetTrack(0)->Language, "de");
}

TEST_F(DiscTitleProfilesTest, RatingCountsTheTrackTypesAtTheSamePlaces) {
  struct Case {
    QList<uint8_t> profile;
    QList<uint8_t> reference;
    bool withReference;
    int mismatch;
  };
  const Case cases[] = {
      {{V, A, A}, {V, A, S, S}, true, 50},  // 2 of 4 places match
      {{V, A, S}, {V, A, S}, true, 0},      // the same layout
      {{A, S}, {V, A, S}, true, 100},       // nothing at the same place
      {{V, A}, {V, A, A}, true, 34},        // 100 - 200 div 3
      {{V}, {}, true, 100},                 // nothing to compare with
      {{}, {}, true, 100},                  // two empty profiles have nothing in common
      {{V, A}, {}, false, 111},             // not rated
  };
  for (const Case &c : cases) {
    auto rated = profile("p", c.profile);
    auto reference = profile("r", c.reference);
    EXPECT_TRUE(rated->Rate(c.withReference ? reference.get() : nullptr));
    EXPECT_EQ(rated->Mismatch, c.mismatch);
  }
}

TEST_F(DiscTitleProfilesTest, OnlyAChangedListIsWrittenAndAtItsNewOrder) {
  TDiscTitleProfiles store(home());
  ASSERT_TRUE(store.LoadProfiles(dkDVD));
  for (const char *name : {"one", "two", "three"}) store.AddProfile(profile(name, {V}), false);
  ASSERT_TRUE(store.SaveProfiles());

  // Nothing changed: nothing is written (a removed file stays removed).
  QFile::remove(file());
  EXPECT_TRUE(store.SaveProfiles());
  EXPECT_FALSE(QFile::exists(file()));

  store.MoveProfile(2, 0);
  store.AddProfile(profile("new", {V}), true);
  store.RenameProfile(3, "zwei");
  ASSERT_TRUE(store.SaveProfiles());
  TDiscTitleProfiles reread(home());
  ASSERT_TRUE(reread.LoadProfiles(dkDVD));
  EXPECT_EQ(names(reread), (QStringList{"new", "three", "one", "zwei"}));
  // A file without a Blu-ray section just has no Blu-ray profiles.
  EXPECT_TRUE(reread.LoadProfiles(dkBluray));
  EXPECT_EQ(reread.Count(), 0);
}

// A file that cannot be read or has no version (a whole number) leaves the store without a
// document: the lists cannot be loaded and the reason stays. A failed save keeps the list marked
// as changed.
TEST_F(DiscTitleProfilesTest, UnreadableFilesAndFailedWritesAreReported) {
  const QByteArray broken[] = {
      "{ \"Bluray\": ",
      "{\"Bluray\": {}, \"DVD\": {}}",
      "[1, 2]",
      "{\"Quillon Disc Title Profiles\": {\"version\": 1e119}, \"DVD\": {}}",
      "{\"Quillon Disc Title Profiles\": {\"version\": 0.5}, \"DVD\": {}}",
      "{\"Quillon Disc Title Profiles\": {\"version\": 4294967296}, \"DVD\": {}}",
      "{\"Quillon Disc Title Profiles\": {\"version\": 18446744073709551615}, \"DVD\": {}}",
  };
  for (const QByteArray &text : broken) {
    writeFile(file(), text);
    TDiscTitleProfiles store(home());
    EXPECT_FALSE(store.ErrorText.isEmpty()) << text.toStdString();
    EXPECT_FALSE(store.Document);
    EXPECT_FALSE(store.LoadProfiles(dkDVD));
    EXPECT_FALSE(store.ErrorText.isEmpty());
    EXPECT_EQ(readFile(file()), text);  // left as it was
  }

  TDiscTitleProfiles missingFolder(homeFile("no/such/folder"));
  EXPECT_FALSE(missingFolder.ErrorText.isEmpty());
  EXPECT_FALSE(missingFolder.LoadProfiles(dkBluray));

  QFile::remove(file());
  TDiscTitleProfiles store(home());
  ASSERT_TRUE(store.LoadProfiles(dkBluray));
  store.AddProfile(profile("p", {V}), false);
  store.FileName = homeFile("no/such/folder/") + kDiscTitleProfilesFileName;
  EXPECT_FALSE(store.SaveProfiles());
  EXPECT_FALSE(store.ErrorText.isEmpty());
  EXPECT_TRUE(store.Modified);
}

// Another copy of the program saved profiles while this one had the list open: this copy's
// additions, deletions, moves and renames go into the section as the file holds it then, the
// other kind's section included as the other copy left it. A file that cannot be read any more
// is left as it is, and the changes wait for a later save.
TEST_F(DiscTitleProfilesTest, ASaveGoesIntoTheFileAsAnotherCopyLeftIt) {
  {
    TDiscTitleProfiles first(home());
    ASSERT_TRUE(first.LoadProfiles(dkDVD));
    for (const char *name : {"one", "two", "three"}) first.AddProfile(profile(name, {V}), false);
    ASSERT_TRUE(first.SaveProfiles());
  }
  TDiscTitleProfiles mine(home());
  ASSERT_TRUE(mine.LoadProfiles(dkDVD));
  TDiscTitleProfiles other(home());
  ASSERT_TRUE(other.LoadProfiles(dkDVD));

  other.AddProfile(profile("theirs", {V, A}), false);
  other.DeleteProfile(0);
  ASSERT_TRUE(other.SaveProfiles());
  ASSERT_TRUE(other.LoadProfiles(dkBluray));
  other.AddProfile(profile("disc", {V}), false);
  ASSERT_TRUE(other.SaveProfiles());

  mine.AddProfile(profile("mine", {V, S}), true);
  mine.MoveProfile(3, 1);  // three before one
  mine.RenameProfile(3, "zwei");
  mine.DeleteProfile(2);  // one, which the other copy deleted too
  EXPECT_EQ(names(mine), (QStringList{"mine", "three", "zwei"}));
  ASSERT_TRUE(mine.SaveProfiles()) << mine.ErrorText.toStdString();

  TDiscTitleProfiles reread(home());
  ASSERT_TRUE(reread.LoadProfiles(dkDVD));
  EXPECT_EQ(names(reread), (QStringList{"mine", "three", "zwei", "theirs"}));
  ASSERT_TRUE(reread.LoadProfiles(dkBluray));
  EXPECT_EQ(names(reread), QStringList{"disc"});

  mine.RenameProfile(0, "meins");
  writeFile(file(), "{ broken");
  EXPECT_FALSE(mine.SaveProfiles());
  EXPECT_FALSE(mine.ErrorText.isEmpty());
  EXPECT_EQ(readFile(file()), "{ broken");
  EXPECT_TRUE(mine.Modified);
  QFile::remove(file());
  ASSERT_TRUE(mine.SaveProfiles()) << mine.ErrorText.toStdString();
  ASSERT_TRUE(reread.LoadFile());
  ASSERT_TRUE(reread.LoadProfiles(dkDVD));
  EXPECT_EQ(names(reread), (QStringList{"meins", "three", "zwei", "theirs"}));
}

TEST_F(DiscTitleProfilesTest, RepeatedKeysSurviveParsingAndWriting) {
  nlohmann::ordered_json document =
      ParseJsonKeepingRepeatedKeys(R"({"a": 1, "b": [true, null, {"a": 2, "a": 3}], "a": "x"})");
  ASSERT_EQ(document.size(), 3u);
  EXPECT_EQ(document.dump(), R"({"a":1,"b":[true,null,{"a":2,"a":3}],"a":"x"})");
  AppendJsonMember(document, "b", 4.5);
  EXPECT_EQ(document.dump(), R"({"a":1,"b":[true,null,{"a":2,"a":3}],"a":"x","b":4.5})");
  EXPECT_THROW(ParseJsonKeepingRepeatedKeys("{\"a\": }"), std::exception);
}

}  // namespace
}  // namespace quillon::test
