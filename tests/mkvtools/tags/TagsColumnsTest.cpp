// The column rules of the tags trees, on the options alone.
#include "mkvtools/tags/TagsColumns.h"
#include "mkvtools/tags/TagsTreeModel.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// Checks the rules by setting fields of a plain TTagsSettings and calling free functions on it, so
// no tree or window is built. Each test starts from fresh settings, but within a test the steps
// build on one another, so moving a step changes what later lines expect. The last test needs no
// settings: it converts between index paths and their text.
TEST(TagsColumnsTest, MainColumnComesFromTheFixedTypeOrTheShownColumns) {
  struct Case {
    int fixType;
    bool showIndex, showElements;
    int mainColumn;
  };
  // Type 0 takes the first shown of index, element and name; types 1 to 3 name their column
  // outright, so type 3 gives the value column although the index is shown.
  const Case cases[] = {
      {0, true, true, TTagsTreeModel::colXMLIndex}, {0, false, true, TTagsTreeModel::colElement},
      {0, false, false, TTagsTreeModel::colName},   {1, true, true, TTagsTreeModel::colElement},
      {2, true, true, TTagsTreeModel::colName},     {3, true, false, TTagsTreeModel::colValue},
  };
  for (const Case &c : cases) {
    TTagsSettings s;
    s.ColFixMainType = c.fixType;
    s.ColShowXMLIndex = c.showIndex;
    s.ColShowElements = c.showElements;
    EXPECT_EQ(TagsMainColumnOf(s), c.mainColumn) << c.fixType << c.showIndex << c.showElements;
  }
}

TEST(TagsColumnsTest, TagStringWidthIsWhatTheOtherColumnsLeaveButNotBelowTheUsersWidth) {
  TTagsSettings s;  // 116 + 110 + 150 + 36 shown, user width 150
  EXPECT_EQ(TagStringColumnWidth(1000, s), 1000 - 32 - 116 - 110 - 150 - 36);
  s.ColShowElements = false;
  s.ColShowLanguage = false;
  EXPECT_EQ(TagStringColumnWidth(1000, s), 1000 - 32 - 116 - 150);
  // 400 - 32 - 116 - 150 leaves 102, less than the user's 150, so 150 wins.
  EXPECT_EQ(TagStringColumnWidth(400, s), 150);
  s.ColWidthStringBinaryUserSet = 300;
  EXPECT_EQ(TagStringColumnWidth(400, s), 300);
}

TEST(TagsColumnsTest, HeaderMenuRules) {
  TTagsSettings s;
  EXPECT_FALSE(FixTagsMainColumn(s, 0)) << "already the type";
  s.ColShowElements = false;
  EXPECT_TRUE(FixTagsMainColumn(s, 1));
  EXPECT_TRUE(s.ColShowElements) << "fixing the element column shows it";
  // Needs the element column fixed and shown by the step above; the toggle then hides it.
  EXPECT_TRUE(ToggleTagsColumn(s, TTagsTreeModel::colElement));
  EXPECT_FALSE(s.ColShowElements);
  EXPECT_EQ(s.ColFixMainType, 0) << "hiding the fixed element column gives up the fixing";
  EXPECT_FALSE(ToggleTagsColumn(s, TTagsTreeModel::colName)) << "the TagName column is always shown";

  s.ColWidthXMLIndex = 10;
  s.ColPosXMLIndex = 4;
  s.ColPosLanguage = 0;
  s.ColShowLanguage = false;
  ResetTagsColumns(s);
  EXPECT_TRUE(s.ColShowElements && s.ColShowLanguage && s.ColShowXMLIndex);
  EXPECT_EQ(TagsColumnPositions(s), (std::array<int, 5>{0, 1, 2, 3, 4}));
  EXPECT_EQ(s.ColWidthXMLIndex, 116);

  // Positions that are no order of the five columns are not used.
  s.ColPosElements = 0;
  // Index and element now both claim position 0 and none claims 1, so the default order is
  // returned.
  EXPECT_EQ(TagsColumnPositions(s), (std::array<int, 5>{0, 1, 2, 3, 4}));
  // The element's 0 is still stored, so moving the index to 1 makes the positions valid again.
  s.ColPosXMLIndex = 1;
  EXPECT_EQ(TagsColumnPositions(s), (std::array<int, 5>{1, 0, 2, 3, 4}));

  s.ColFixMainType = 5;
  NormalizeTagsColumns(s);
  EXPECT_EQ(s.ColFixMainType, 0);
  s.ColFixMainType = 1;
  s.ColShowElements = false;
  NormalizeTagsColumns(s);
  EXPECT_TRUE(s.ColShowElements);
}

TEST(TagsColumnsTest, IndexPathsAndDottedIndexes) {
  // Paths count from 0, their text from 1.
  EXPECT_EQ(XMLIndexText({0, 1, 0}), QStringLiteral("1.2.1"));
  EXPECT_EQ(ParseIndexPath(QStringLiteral("1.2.1")), (TagsPath{0, 1, 0}));
  EXPECT_EQ(ParseIndexPath(QString()), TagsPath());
  // A part of 0 would mean index -1, so the whole path comes back empty, not cut to {0}.
  EXPECT_EQ(ParseIndexPath(QStringLiteral("1.0")), TagsPath());
  // At depth three the last index decides: 0 is the Targets, 2 a SimpleTag. One level deeper, 0 is
  // a nested SimpleTag.
  EXPECT_EQ(TagsNodeKindOf({0, 0, 0}), int(tnTargets));
  EXPECT_EQ(TagsNodeKindOf({0, 0, 2}), int(tnSimpleTag));
  EXPECT_EQ(TagsNodeKindOf({0, 0, 2, 0}), int(tnNestedSimpleTag));
}

}  // namespace
}  // namespace quillon
