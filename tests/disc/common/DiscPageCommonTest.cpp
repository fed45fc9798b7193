// What the two disc pages share: the splitter limits, the captions of added subtitle files, the
// parts their sheets build alike and the node tree behind their trees (drop targets, moves,
// removal with the page's own clean-up, drags that only this tree can drop).
#include "disc/common/DiscPageCommon.h"
#include "disc/common/DiscTreeModelBase.h"
#include "shell/window/Controls.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quillon::test {
namespace {

TEST(DiscPageCommonTest, TheSplitterKeepsBothSidesWithinTheirLimits) {
  struct Case {
    int position, sheet, expected;
  };
  for (const Case &c : {Case{300, 1400, 448},    // too far left
                        Case{600, 1400, 600},    // room on both sides
                        Case{975, 1400, 974},    // right side exactly 425: moves to leave 426
                        Case{974, 1400, 974},    // right side 426: stays
                        Case{1300, 1400, 974},   // right side too narrow
                        Case{600, 800, 448}}) {  // no room for both: the left limit wins
    SCOPED_TRACE(std::to_string(c.position) + " in " + std::to_string(c.sheet));
    EXPECT_EQ(DiscSplitterPosition(c.position, c.sheet), c.expected);
  }
}

// The pages reach the log pages by index (the information page, the log page, a page's own log
// as the fourth): the page's own logs stand between the mkvmerge and the BDSup2Sub logs.
TEST(DiscPageCommonTest, TheInformationAndLogPagesStandInTheirOrderWithTheirMemos) {
  QWidget right;
  new QVBoxLayout(&right);
  const TDiscInfoLog made = AddDiscInfoLog(&right, QStringLiteral("D2m_XY"), {"LogOwnA", "LogOwnB"});
  const QStringList parts{"Info", "Log", "LogMTX", "LogOwnA", "LogOwnB", "LogBDS2S"};
  ASSERT_EQ(made.pages->count(), parts.size());
  for (int i = 0; i < parts.size(); ++i) {
    QWidget *sheet = made.pages->widget(i);
    EXPECT_EQ(sheet->objectName(), QStringLiteral("TaS_D2m_XY_") + parts[i]);
    auto *memo = sheet->findChild<QPlainTextEdit *>();
    ASSERT_NE(memo, nullptr) << parts[i].toStdString();
    EXPECT_EQ(memo->objectName(), QStringLiteral("Mem_D2m_XY_") + parts[i]);
  }
  EXPECT_EQ(made.info->parentWidget(), made.pages->widget(0));
  EXPECT_EQ(made.logSheet, made.pages->widget(1));
  EXPECT_EQ(made.log->parentWidget(), made.logSheet);
  EXPECT_EQ(made.logMTX->parentWidget(), made.pages->widget(2));
  ASSERT_EQ(made.ownLogs.size(), 2u);
  EXPECT_EQ(made.ownLogs[1]->parentWidget(), made.pages->widget(4));
  EXPECT_EQ(made.logBDS2S->parentWidget(), made.pages->widget(5));
}

// The bar buttons keep their order left to right, the title profiles' button after the gap.
TEST(DiscPageCommonTest, TheControlBarHoldsItsButtonsInOrder) {
  QWidget sheet;
  auto *layout = new QVBoxLayout(&sheet);
  const TDiscControlBar bar = AddDiscControlBar(layout, &sheet, QStringLiteral("D2m_XY"), "Multi");
  const std::vector<std::pair<TSpeedButton *, const char *>> buttons{
      {bar.mkv, "SpB_D2m_XY_MKV"},           {bar.multiEdition, "SpB_D2m_XY_Multi"},
      {bar.runBatch, "SpB_D2m_XY_RunBatch"}, {bar.userExit, "SpB_D2m_XY_UserExit"},
      {bar.playOpen, "SpB_D2m_XY_PlayOpen"}, {bar.cutting, "SpB_D2m_XY_Cutting"},
      {bar.addSub, "SpB_D2m_XY_AddSub"},     {bar.titleProfiles, "SpB_D2m_XY_TitleProfiles"}};
  ASSERT_EQ(layout->count(), 1);
  QWidget *panel = layout->itemAt(0)->widget();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->objectName(), QStringLiteral("Pan_D2m_XY_CtrlBar"));
  QBoxLayout *row = qobject_cast<QBoxLayout *>(panel->layout());
  ASSERT_NE(row, nullptr);
  int previous = -1;
  for (const auto &[button, name] : buttons) {
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->objectName(), QLatin1String(name));
    const int at = row->indexOf(BarButtonPanel(button));
    EXPECT_GT(at, previous) << name;
    previous = at;
  }
}

TEST(DiscPageCommonTest, AddedSubtitleFilesAreCaptionedByTheirKind) {
  const std::pair<const char *, const char *> cases[] = {{"/a/b.SRT", "Subtitle Ripper-srt"},
                                                         {"/a/b.sup", "PGS Bluray-sup"},
                                                         {"/a/b.xml", "Universal Subtitle Format-usf"},
                                                         {"/a/b.idx", "VobSub-idx"},
                                                         {"/a/b.ogg", "OggKate-ogx"},
                                                         {"/a/b.ass", "Advanced Substation Alpha-ass"},
                                                         {"/a/b.txt", ""},
                                                         {"/a/noextension", ""}};
  for (const auto &[file, caption] : cases) EXPECT_EQ(DiscSubtitleCaption(file), caption) << file;
  for (int flag : {0, 1, 2}) EXPECT_EQ(DiscCheckStateToFlag(DiscFlagToCheckState(flag)), flag);
}

struct TestNode : TDiscNodeBase<TestNode> {
  QString Name;
  TestNode *Link = nullptr;
};

class TestTree : public TDiscTreeModel<TestNode> {
public:
  TestTree() : TDiscTreeModel("application/x-quillon-test-node", nullptr) {}
  QString Text(const TestNode *node, int column) const override {
    return column == 0 ? node->Name : QString();
  }
  int ImageOf(const TestNode *, int) const override { return -1; }
  TestNode *Add(TestNode *parent, const QString &name) {
    auto node = std::make_unique<TestNode>();
    node->Name = name;
    return AddNode(parent, std::move(node));
  }
  QStringList Names(const TestNode *parent) const {
    QStringList names;
    for (const auto &child : parent->Children) names << child->Name;
    return names;
  }

protected:
  void forgetNode(TestNode *node) override {
    for (const auto &top : Root()->Children)
      for (const auto &child : top->Children)
        if (child->Link == node)
          child->Link = nullptr;
  }
};

TEST(DiscTreeModelTest, NodesMoveAndDropWhereThePageAllows) {
  TestTree tree;
  TestNode *top = tree.Add(nullptr, "top");
  TestNode *a = tree.Add(top, "a");
  TestNode *b = tree.Add(top, "b");
  TestNode *c = tree.Add(top, "c");
  EXPECT_EQ(top->Level(), 0);
  EXPECT_EQ(c->Level(), 1);
  EXPECT_EQ(c->Index(), 2);
  EXPECT_EQ(tree.Node(tree.IndexOf(b)), b);
  EXPECT_EQ(tree.index(1, 0, tree.IndexOf(top)).data().toString(), "b");

  // Where a drop lands: on a node, between rows (above), past the last row (below the last).
  struct Case {
    int row;
    TestNode *target;
    int position;
  };
  const QModelIndex parent = tree.IndexOf(top);
  for (const Case &k : {Case{1, b, -1}, Case{3, c, 1}, Case{0, a, -1}}) {
    int position = 9;
    EXPECT_EQ(tree.DropTarget(parent, k.row, position), k.target) << k.row;
    EXPECT_EQ(position, k.position) << k.row;
  }
  int position = 9;
  EXPECT_EQ(tree.DropTarget(tree.IndexOf(b), -1, position), b);
  EXPECT_EQ(position, 0);

  // A drag of this tree carries its node to the page's rules; foreign data is refused.
  std::vector<std::tuple<QString, QString, int>> asked;
  tree.BindDrops(
      [&](TestNode *dragged, TestNode *target, int where) {
        asked.emplace_back(dragged->Name, target ? target->Name : QString(), where);
        return target != nullptr;
      },
      [&](TestNode *dragged, TestNode *target, int) {
        return tree.MoveNode(top, dragged->Index(), target->Index());
      });
  std::unique_ptr<QMimeData> drag(tree.mimeData({tree.IndexOf(a)}));
  ASSERT_NE(drag, nullptr);
  EXPECT_TRUE(tree.canDropMimeData(drag.get(), Qt::MoveAction, -1, 0, tree.IndexOf(c)));
  EXPECT_FALSE(tree.canDropMimeData(drag.get(), Qt::CopyAction, -1, 0, tree.IndexOf(c)));
  QMimeData foreign;
  foreign.setData("application/x-quillon-test-node", "1234");
  EXPECT_FALSE(tree.canDropMimeData(&foreign, Qt::MoveAction, -1, 0, tree.IndexOf(c)));
  // The view must not remove the row itself: the drop reports false after moving.
  EXPECT_FALSE(tree.dropMimeData(drag.get(), Qt::MoveAction, -1, 0, tree.IndexOf(c)));
  EXPECT_EQ(tree.Names(top), (QStringList{"b", "c", "a"}));
  EXPECT_EQ(asked.front(), std::make_tuple(QString("a"), QString("c"), 0));

  // Moves outside the children are refused; removal lets the page forget the node first.
  EXPECT_FALSE(tree.MoveNode(top, 0, 3));
  EXPECT_FALSE(tree.MoveNode(top, 1, 1));
  b->Link = a;
  tree.RemoveNode(a);
  EXPECT_EQ(b->Link, nullptr);
  EXPECT_EQ(tree.Names(top), (QStringList{"b", "c"}));
  TestNode *first = tree.InsertNode(top, -5, std::make_unique<TestNode>());
  EXPECT_EQ(first->Index(), 0);
  tree.Clear();
  EXPECT_EQ(tree.rowCount(), 0);
}

}  // namespace
}  // namespace quillon::test
