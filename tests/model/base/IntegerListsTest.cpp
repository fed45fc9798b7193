/*
 * Pins the 32-bit and 64-bit integer lists: signed sorting that keeps duplicates, search from the
 * front, and exceptions for a bad index.
 */
#include "model/base/IntegerLists.h"

#include <gtest/gtest.h>

using namespace quillon;

TEST(IntegerLists, SortOrdersBySignedValue) {
  IntegerList list;
  for (int v : {5, -3, 5, 0}) list.Add(v);
  list.Sort();
  EXPECT_EQ(std::vector<int32_t>(list.begin(), list.end()), (std::vector<int32_t>{-3, 0, 5, 5}));

  IntegerList empty;
  empty.Sort();
  EXPECT_EQ(empty.Count(), 0);

  TListInt64 wide;
  // The values straddle the 32-bit limit: cut to 32 bits, 4294967296 would become 0 and 4294967295
  // would become -1, and the order would be lost.
  for (int64_t v : {int64_t(4294967296), int64_t(0), int64_t(4294967295), int64_t(-1)}) wide.Add(v);
  wide.Sort();
  EXPECT_EQ(std::vector<int64_t>(wide.begin(), wide.end()),
            (std::vector<int64_t>{-1, 0, 4294967295, 4294967296}));
}

TEST(IntegerLists, IndexOfFindsFirstEqualItem) {
  IntegerList list;
  EXPECT_EQ(list.IndexOf(7), -1);
  EXPECT_EQ(list.Add(7), 0);
  EXPECT_EQ(list.Add(7), 1);
  EXPECT_EQ(list.IndexOf(7), 0);
}

TEST(IntegerLists, IndexOutsideRangeRaises) {
  IntegerList list;
  list.Add(1);
  EXPECT_THROW(list.Get(1), std::out_of_range);
  EXPECT_THROW(list.Put(-1, 3), std::out_of_range);
  list.Put(0, 3);
  EXPECT_EQ(list.Get(0), 3);
}
