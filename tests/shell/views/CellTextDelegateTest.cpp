// The tree cells' text layout: texts that draw alike without shaping are laid out without it,
// every other text (joined scripts, combining marks, joiners, direction marks) is shaped.
#include "shell/views/NodeTreeView.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace quillon::test {
namespace {

struct ShapingCase {
  const char *label;
  const char16_t *text;
  bool drawsAlike;
};

const ShapingCase kShapingCases[] = {
    {"time", u"00:01:23.456000000", true},
    {"latin with accents", u"Ünïcödé café – naïve “quoted” …", true},
    {"greek and cyrillic", u"Ελληνικά Привет мир", true},
    {"empty", u"", true},
    {"arabic", u"مرحبا بالعالم", false},
    {"hebrew", u"שלום", false},
    {"devanagari", u"नमस्ते", false},
    {"combining acute", u"e\u0301", false},
    {"cyrillic combining mark", u"а\u0483", false},
    {"zero-width joiner", u"a\u200Db", false},
    {"soft hyphen", u"Kapitel\u00ADende", false},
    {"right-to-left mark", u"abc\u200F", false},
    {"cjk", u"日本語", false},
};

TEST(CellTextDelegate, TellsTextsThatDrawAlikeUnshaped) {
  for (const ShapingCase &c : kShapingCases)
    EXPECT_EQ(DrawsAlikeUnshaped(QStringView(c.text)), c.drawsAlike) << c.label;
}

// The tree's cells get the unshaped layout for plain texts only, whatever the view's font.
TEST(CellTextDelegate, LaysOutOnlyPlainTextsUnshaped) {
  TNodeTreeView view;
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(9);
  view.setFont(font);
  QStandardItemModel model;
  model.appendRow(new QStandardItem(QStringLiteral("Chapter 01")));
  model.appendRow(new QStandardItem(QStringLiteral("مرحبا")));
  view.setModel(&model);
  auto *delegate = qobject_cast<TCellTextDelegate *>(view.itemDelegate());
  ASSERT_NE(delegate, nullptr);
  const auto strategyOf = [&](int row) {
    QStyleOptionViewItem option;
    option.font = view.font();
    delegate->initStyleOption(&option, model.index(row, 0));
    return option.font.styleStrategy() & QFont::PreferNoShaping;
  };
  EXPECT_TRUE(strategyOf(0));
  EXPECT_FALSE(strategyOf(1));
  EXPECT_EQ(view.font().styleStrategy() & QFont::PreferNoShaping, 0);
}

}  // namespace
}  // namespace quillon::test
