// The changes one copy of the program made to a shared list, made again on the list as another
// copy stored it meanwhile: each rule as a row, the copy's own list beside the stored one.
#include "model/base/ListChanges.h"

#include "model/base/FileUpdateLock.h"

#include <QLockFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;

namespace {

using TChanges = TListChanges<QString>;

struct ChangesCase {
  const char *what;
  QStringList read;    // the list as this copy read it
  QStringList stored;  // the list as another copy stored it since
  std::function<void(QStringList &own, TChanges &changes)> act;
  QStringList own;     // this copy's list after its changes
  QStringList merged;  // what this copy writes
};

// Makes one change on the copy's own list and keeps it, as the stores do.
void change(QStringList &own, TChanges &changes, TChanges::TChange made) {
  made(own);
  changes.Record(std::move(made));
}

}  // namespace

TEST(ListChanges, OwnChangesAreMadeAgainOnTheStoredList) {
  const std::vector<ChangesCase> cases = {
      {"nothing changed here: the stored list as it is",
       {"a", "b"},
       {"b", "x"},
       [](QStringList &, TChanges &) {},
       {"a", "b"},
       {"b", "x"}},
      {"both added",
       {"a"},
       {"a", "x"},
       [](QStringList &own, TChanges &changes) { change(own, changes, InsertEntry<QString>("y", -1)); },
       {"a", "y"},
       {"a", "x", "y"}},
      {"added first while the other added at the end",
       {"a"},
       {"a", "x"},
       [](QStringList &own, TChanges &changes) { change(own, changes, InsertEntry<QString>("y", 0)); },
       {"y", "a"},
       {"y", "a", "x"}},
      {"deleted here, added there",
       {"a", "b"},
       {"a", "b", "x"},
       [](QStringList &own, TChanges &changes) { change(own, changes, RemoveEntry<QString>("a")); },
       {"b"},
       {"b", "x"}},
      {"deleted here what the other moved",
       {"a", "b", "c"},
       {"c", "a", "b"},
       [](QStringList &own, TChanges &changes) { change(own, changes, RemoveEntry<QString>("c")); },
       {"a", "b"},
       {"a", "b"}},
      {"deleted on both sides",
       {"a", "b"},
       {"b"},
       [](QStringList &own, TChanges &changes) { change(own, changes, RemoveEntry<QString>("a")); },
       {"b"},
       {"b"}},
      {"edited in its place",
       {"a", "b"},
       {"x", "a", "b"},
       [](QStringList &own, TChanges &changes) { change(own, changes, ReplaceEntry<QString>("a", "A")); },
       {"A", "b"},
       {"x", "A", "b"}},
      {"edited what the other deleted: the edit is kept at the end",
       {"a", "b"},
       {"b"},
       [](QStringList &own, TChanges &changes) { change(own, changes, ReplaceEntry<QString>("a", "A")); },
       {"A", "b"},
       {"b", "A"}},
      {"moved",
       {"a", "b", "c"},
       {"a", "b", "c", "x"},
       [](QStringList &own, TChanges &changes) { change(own, changes, MoveEntry<QString>("c", 0)); },
       {"c", "a", "b"},
       {"c", "a", "b", "x"}},
      {"moved past the end of a shorter stored list",
       {"a", "b", "c"},
       {"a", "c"},
       [](QStringList &own, TChanges &changes) { change(own, changes, MoveEntry<QString>("a", 2)); },
       {"b", "c", "a"},
       {"c", "a"}},
      {"moved what the other deleted",
       {"a", "b"},
       {"b"},
       [](QStringList &own, TChanges &changes) { change(own, changes, MoveEntry<QString>("a", 1)); },
       {"b", "a"},
       {"b"}},
      {"a run of changes in their order",
       {"a"},
       {"a", "x"},
       [](QStringList &own, TChanges &changes) {
         change(own, changes, InsertEntry<QString>("b", -1));
         change(own, changes, ReplaceEntry<QString>("b", "B"));
         change(own, changes, MoveEntry<QString>("B", 0));
         change(own, changes, RemoveEntry<QString>("a"));
       },
       {"B"},
       {"B", "x"}},
  };
  for (const ChangesCase &item : cases) {
    SCOPED_TRACE(item.what);
    QStringList own = item.read;
    TChanges changes;
    item.act(own, changes);
    EXPECT_EQ(own, item.own);
    EXPECT_EQ(changes.AppliedTo(item.stored), item.merged);
    EXPECT_EQ(changes.IsEmpty(), item.own == item.read);
    changes.Clear();
    EXPECT_EQ(changes.AppliedTo(item.stored), item.stored);
  }
}

TEST(ListChanges, ListsOfDistinctEntriesKeepWhatTheOtherCopyAddedAndRemoved) {
  struct Case {
    const char *what;
    QStringList before, mine, stored, merged;
  };
  const std::vector<Case> cases = {
      {"added on both sides", {"en", "de"}, {"en", "de", "fr"}, {"en", "de", "es"}, {"en", "de", "es", "fr"}},
      {"removed here, added there", {"en", "de"}, {"en"}, {"en", "de", "es"}, {"en", "es"}},
      {"added here, removed there", {"en", "de"}, {"en", "de", "fr"}, {"en"}, {"en", "fr"}},
      {"the other's entry stays after the one it follows",
       {"en", "de", "it"},
       {"it", "en", "de"},
       {"en", "ja", "de", "it"},
       {"it", "en", "ja", "de"}},
      {"the other's entry first when it follows none",
       {"en"},
       {"en", "fr"},
       {"ja", "en"},
       {"ja", "en", "fr"}},
      {"added the same on both sides", {"en"}, {"en", "fr"}, {"en", "fr"}, {"en", "fr"}},
  };
  for (const Case &item : cases) {
    SCOPED_TRACE(item.what);
    EXPECT_EQ(MergeListEntries(item.before, item.mine, item.stored), item.merged);
  }
}

// The lock of one file is held by one updater at a time; the next takes it once it is free.
TEST(FileUpdateLock, OneUpdaterAtATime) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("Quillon.ini"));
  {
    const TFileUpdateLock first(file);
    EXPECT_TRUE(first.IsLocked());
    QLockFile other(file + QStringLiteral(".lock"));
    EXPECT_FALSE(other.tryLock(0));
  }
  const TFileUpdateLock next(file);
  EXPECT_TRUE(next.IsLocked());

  // A folder that takes no lock file: the update goes on without one.
  const TFileUpdateLock nowhere(folder.filePath(QStringLiteral("missing/Quillon.ini")));
  EXPECT_FALSE(nowhere.IsLocked());
}
