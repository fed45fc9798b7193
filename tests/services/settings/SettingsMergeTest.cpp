// What a copy of the program writes for a key of the settings file at close, when another copy
// may have written the file since this one read it: each rule as a row.
#include "services/settings/SettingsMerge.h"

#include "services/settings/RecentFileList.h"

#include <gtest/gtest.h>

using namespace quillon;

namespace {

// Tables of cases decide what is stored for a key when this copy and another may both have changed
// it. WritesSettingsValue lets a plain value be written or left as a whole, while
// SettingsListValueToWrite merges lists entry by entry. The last test is about the recent files
// list, which keeps a fixed length.
const std::optional<QString> missing;

}  // namespace

TEST(SettingsMerge, OnlyThisCopysChangesReplaceWhatAnotherCopyStored) {
  struct Case {
    const char *what;
    QString value;  // what this copy writes now
    TSettingsKeyState key;
    bool writes;
  };
  // A key state holds the value this copy noted at the read, the file's text then, and its text
  // now. A value unlike the first is written. An equal one is written unless the file's text has
  // changed since: "1" with {"1", "1", "0"} leaves the 0 alone, but a key gone from the file is
  // written again.
  const std::vector<Case> cases = {
      {"changed here", "0", {"1", "1", "1"}, true},
      {"changed here and there: this copy's value", "0", {"1", "1", "2"}, true},
      {"changed there only: the other copy's value stays", "1", {"1", "1", "0"}, false},
      {"changed nowhere: written again", "1", {"1", "1", "1"}, true},
      {"read in another form, changed nowhere: stored in its own form",
       "$00507FFF",
       {"$00507FFF", "$507FFF", "$507FFF"},
       true},
      {"read in another form, changed there", "$00507FFF", {"$00507FFF", "$507FFF", "$00FFFFFF"}, false},
      {"missing when read, stored by the other copy since", "1", {"1", missing, "0"}, false},
      {"missing when read and still missing: the default is written", "1", {"1", missing, missing}, true},
      {"gone from the file since: written again", "1", {"1", "1", missing}, true},
      {"no value noted at the read (a key not read): written", "1", {missing, "0", "0"}, true},
  };
  for (const Case &item : cases) {
    SCOPED_TRACE(item.what);
    EXPECT_EQ(WritesSettingsValue(item.value, item.key), item.writes);
  }
}

TEST(SettingsMerge, FavouriteListsAreMergedEntryByEntryWhenBothCopiesChangedThem) {
  struct Case {
    const char *what;
    QString value;
    TSettingsKeyState key;
    std::optional<QString> written;
  };
  // This copy's own additions and removals are applied to the file's present list. In the third
  // row it dropped de and added fr, so "en,de,es" becomes "en,es,fr". No value means that nothing
  // is written.
  const std::vector<Case> cases = {
      {"changed here only", "en,de,fr", {"en,de", "en,de", "en,de"}, "en,de,fr"},
      {"changed there only", "en,de", {"en,de", "en,de", "en,de,es"}, missing},
      {"changed on both sides", "en,fr", {"en,de", "en,de", "en,de,es"}, "en,es,fr"},
      {"changed nowhere", "en,de", {"en,de", "en,de", "en,de"}, "en,de"},
      {"missing when read, stored since, changed here", "en,fr", {"en", missing, "en,ja"}, "en,ja,fr"},
  };
  for (const Case &item : cases) {
    SCOPED_TRACE(item.what);
    EXPECT_EQ(SettingsListValueToWrite(item.value, item.key), item.written);
  }
}

TEST(RecentFileList, OpeningsAndRemovalsKeepTenEntries) {
  QStringList list;
  PutRecentFileFirst(list, QStringLiteral("/m/a.xml"));
  // One opening already gives the full length, as unused places hold empty strings.
  EXPECT_EQ(list.size(), kRecentFilesKept);
  EXPECT_EQ(list.first(), QStringLiteral("/m/a.xml"));
  PutRecentFileFirst(list, QStringLiteral("/m/b.xml"));
  // Paths are compared without regard to case, so this replaces /m/a.xml and the third place stays
  // empty.
  PutRecentFileFirst(list, QStringLiteral("/M/A.XML"));  // the earlier place is given up
  EXPECT_EQ(list.mid(0, 3), (QStringList{"/M/A.XML", "/m/b.xml", QString()}));
  DropRecentFile(list, QStringLiteral("/m/b.xml"));
  EXPECT_EQ(list.mid(0, 2), (QStringList{"/M/A.XML", QString()}));
  EXPECT_EQ(list.size(), kRecentFilesKept);
}
