// The owning list of the chapter and tags models: a bad index changes nothing and is reported,
// items are freed exactly when the list lets them go.
#include "model/base/OwnedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quillon;

namespace {

// Counts the items alive, so that a test sees what the list freed.
struct Item {
  explicit Item(std::string name, int *alive) : Name(std::move(name)), Alive(alive) { ++*Alive; }
  ~Item() { --*Alive; }
  std::string Name;
  int *Alive;
};

std::vector<std::string> names(const TOwnedList<Item> &list) {
  std::vector<std::string> result;
  for (const Item *item : list) result.push_back(item->Name);
  return result;
}

class OwnedList : public ::testing::Test {
protected:
  std::unique_ptr<Item> item(const char *name) { return std::make_unique<Item>(name, &alive); }
  void fill(TOwnedList<Item> &list, std::initializer_list<const char *> items) {
    for (const char *name : items) ASSERT_NE(list.Add(item(name)), nullptr);
  }
  // As a fixture member it outlives the lists local to a test body, whose items still count down
  // here when they are destroyed.
  int alive = 0;
};

}  // namespace

TEST_F(OwnedList, InsertTakesZeroToCountAndRefusesTheRest) {
  TOwnedList<Item> list;
  fill(list, {"b"});
  EXPECT_EQ(list.Insert(0, item("a"))->Name, "a");
  // Index 2 equals the count at this point, so the item goes to the end.
  EXPECT_EQ(list.Insert(2, item("c"))->Name, "c");
  EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c"}));

  // The list holds three items, so 3 would still be a valid place to insert and 4 is the first
  // refused.
  for (int bad : {-1, 4, 100}) {
    auto refused = item("x");
    // std::move only offers the item. It stays in refused because Insert does not take it over for
    // a bad index; a parameter taken by value would leave refused null and free the item.
    EXPECT_EQ(list.Insert(bad, std::move(refused)), nullptr) << bad;
    ASSERT_NE(refused, nullptr) << "a refused item stays with the caller";
    EXPECT_EQ(refused->Name, "x");
  }
  EXPECT_EQ(list.Insert(0, nullptr), nullptr);
  EXPECT_EQ(list.Add(nullptr), nullptr);
  EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c"}));
  // The three refused items were freed by their own pointers at the end of each round, so only the
  // listed ones count.
  EXPECT_EQ(alive, 3);
}

TEST_F(OwnedList, ReadsOutsideTheListGiveNothing) {
  TOwnedList<Item> list;
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), nullptr);
  EXPECT_EQ(list.Get(0), nullptr);
  fill(list, {"a", "b"});
  for (int bad : {-1, 2, 1000}) {
    EXPECT_EQ(list.Get(bad), nullptr) << bad;
    EXPECT_EQ(list[bad], nullptr) << bad;
    EXPECT_FALSE(list.IsValidIndex(bad)) << bad;
  }
  EXPECT_EQ(list.First()->Name, "a");
  EXPECT_EQ(list.Last()->Name, "b");
  EXPECT_EQ(list.IndexOf(list.Get(1)), 1);
  Item stranger("s", &alive);
  EXPECT_EQ(list.IndexOf(&stranger), -1);
}

TEST_F(OwnedList, ChangesWithABadIndexChangeNothing) {
  TOwnedList<Item> list;
  fill(list, {"a", "b", "c"});
  EXPECT_FALSE(list.Delete(3));
  EXPECT_FALSE(list.Delete(-1));
  EXPECT_EQ(list.Extract(3), nullptr);
  // A move needs an existing index as its target: 3 is refused with three items, though Insert
  // would accept it.
  EXPECT_FALSE(list.Move(0, 3));
  EXPECT_FALSE(list.Move(-1, 0));
  EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(alive, 3);
}

TEST_F(OwnedList, DeleteFreesExtractHandsOverMoveReorders) {
  TOwnedList<Item> list;
  fill(list, {"a", "b", "c", "d"});
  // The target is the index after the item is taken out: without a, the list is b, c, d, and index
  // 3 is its end.
  EXPECT_TRUE(list.Move(0, 3));
  EXPECT_EQ(names(list), (std::vector<std::string>{"b", "c", "d", "a"}));
  EXPECT_TRUE(list.Move(3, 1));
  // Moving an item onto its own place succeeds and changes nothing.
  EXPECT_TRUE(list.Move(2, 2));
  EXPECT_EQ(names(list), (std::vector<std::string>{"b", "a", "c", "d"}));

  std::unique_ptr<Item> taken = list.Extract(1);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->Name, "a");
  EXPECT_EQ(alive, 4);  // out of the list, not freed
  EXPECT_TRUE(list.Delete(0));
  EXPECT_EQ(alive, 3);
  EXPECT_EQ(names(list), (std::vector<std::string>{"c", "d"}));
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  // Clear freed c and d; the item left alive is the extracted one, which taken still owns.
  EXPECT_EQ(alive, 1);
}
