// Drag and drop in a tab tree: where a dropped edition or chapter goes, by drop mode (above,
// on, below a node, or on empty space) and by the kinds of the dragged node and the target;
// which drops the tree accepts at all.
#include "editors/EditorTestSupport.h"

#include "services/editors/matroska/TreeDropRules.h"

namespace quillon::test {
namespace {

constexpr char kSet[] = "E A@0 B@1 [B1@2] C@3; E D@4 F@5; E G@6";
constexpr char kUnchanged[] = "A B[B1] C | D F | G";

struct DropCase {
  ChapterPath source;
  ChapterPath target;  // empty: empty space
  TDropMode mode;
  const char *shape;
};

std::string modeName(TDropMode mode) {
  switch (mode) {
    case TDropMode::Above:
      return "above";
    case TDropMode::On:
      return "on";
    case TDropMode::Below:
      return "below";
    default:
      return "nowhere";
  }
}

std::string pathText(const ChapterPath &path) {
  return path.empty() ? std::string("-") : ChapterPathNumberText(path).toStdString();
}

using MatroskaDragDrop = MatroskaEditorTest;

TEST_F(MatroskaDragDrop, DropRuleTable) {
  const DropCase cases[] = {
      // An edition.
      {{0}, {2}, TDropMode::Above, "D F | A B[B1] C | G"},
      {{0}, {1}, TDropMode::Above, kUnchanged},          // directly before already
      {{2}, {0}, TDropMode::On, "G | A B[B1] C | D F"},  // the target comes first: before it
      {{0}, {2}, TDropMode::On, "D F | G | A B[B1] C"},  // the target comes later: after it
      {{0}, {1}, TDropMode::Below, "D F | A B[B1] C | G"},
      {{1}, {0}, TDropMode::Below, kUnchanged},  // directly after already
      {{0}, {}, TDropMode::Nowhere, "D F | G | A B[B1] C"},
      {{2}, {}, TDropMode::Nowhere, kUnchanged},  // last already
      {{0}, {1, 0}, TDropMode::On, kUnchanged},   // never onto a chapter
      // A chapter over an edition.
      {{0, 0}, {0}, TDropMode::Above, kUnchanged},  // first top-level chapter already
      {{1, 0}, {0}, TDropMode::Above, "D A B[B1] C | F | G"},
      {{0, 0}, {1}, TDropMode::On, "B[B1] C | D F A | G"},
      {{0, 0}, {1}, TDropMode::Below, "B[B1] C | D F A | G"},
      {{0, 2}, {0}, TDropMode::On, kUnchanged},  // last top-level chapter already
      {{0, 1, 0}, {2}, TDropMode::Below, "A B C | D F | G B1"},
      // A chapter over a chapter.
      {{0, 0}, {0, 1}, TDropMode::Above, kUnchanged},  // directly before under the same parent
      {{0, 2}, {0, 1}, TDropMode::Above, "A C B[B1] | D F | G"},
      {{1, 1}, {0, 0}, TDropMode::Above, "F A B[B1] C | D | G"},
      {{0, 0}, {0, 1}, TDropMode::On, "B[B1 A] C | D F | G"},
      {{0, 1, 0}, {0, 1}, TDropMode::On, kUnchanged},  // last child already
      {{0, 1, 0}, {0, 0}, TDropMode::On, "A[B1] B C | D F | G"},
      {{0, 0}, {1, 1}, TDropMode::Below, "B[B1] C | D F A | G"},  // below a chapter of another edition
      {{1, 1}, {0, 0}, TDropMode::Below, "A F B[B1] C | D | G"},
      {{0, 1}, {0, 0}, TDropMode::Below, kUnchanged},  // directly after already
      {{0, 1}, {0, 1, 0}, TDropMode::On, kUnchanged},  // never into its own subtree
      // A chapter on empty space: last chapter of the last edition.
      {{0, 0}, {}, TDropMode::Nowhere, "B[B1] C | D F | G A"},
      {{2, 0}, {}, TDropMode::Nowhere, kUnchanged},
  };
  for (const DropCase &c : cases) {
    SCOPED_TRACE(pathText(c.source) + " " + modeName(c.mode) + " " + pathText(c.target));
    editor().CloseTabs(true, true);
    TMatroskaTab *tab = tabWith(QString::fromLatin1(kSet));
    tab->FocusPath(c.source);
    editor().TreeDragDrop(tab, c.target, c.mode);
    EXPECT_EQ(currentShape(), c.shape);
    EXPECT_TRUE(tabsInStep());
    if (std::string(c.shape) != kUnchanged) {
      // The dragged node keeps the focus at its new place.
      const TChapterAtom *atom = tab->FocusedChapter;
      const TEditionEntry *edition = tab->FocusedEdition;
      EXPECT_TRUE(atom || edition);
      if (atom) {
        EXPECT_EQ(tab->Chapters->AtomOfPath(tab->FocusedPath()), atom);
      }
    }
  }
}

TEST_F(MatroskaDragDrop, TheTreeAcceptsDropsOnlyFromItselfAndByKind) {
  EXPECT_TRUE(TabTreeDropAllowed(true, {0}, {1}));
  EXPECT_TRUE(TabTreeDropAllowed(true, {0}, {}));
  EXPECT_FALSE(TabTreeDropAllowed(true, {0}, {1, 0}));  // an edition onto a chapter
  EXPECT_TRUE(TabTreeDropAllowed(true, {0, 1}, {1}));
  EXPECT_TRUE(TabTreeDropAllowed(true, {0, 1}, {0, 2, 0}));
  EXPECT_FALSE(TabTreeDropAllowed(true, {0, 1}, {0, 1, 0, 3}));  // inside the dragged chapter
  EXPECT_FALSE(TabTreeDropAllowed(false, {0, 1}, {1}));          // from another tree

  TMatroskaTab *first = tabWith(QString::fromLatin1(kSet));
  TMatroskaTab *second = tabWith(QString::fromLatin1(kSet));
  editor().DraggedNode.View = first->Tree;
  editor().DraggedNode.Node = first->Model->IndexOfPath({0, 0});
  EXPECT_TRUE(editor().TreeDragOver(first, first->Tree, first->Model->IndexOfPath({1})));
  EXPECT_FALSE(editor().TreeDragOver(second, first->Tree, second->Model->IndexOfPath({1})));
}

TEST_F(MatroskaDragDrop, CaptionAndExpansionFollowTheDrop) {
  TMatroskaTab *tab = tabWith(QString::fromLatin1(kSet));
  tab->FocusPath({1, 1});
  editor().TreeDragDrop(tab, {0, 1, 0}, TDropMode::On);
  EXPECT_EQ(currentShape(), "A B[B1[F]] C | D | G");
  // The chapter that got its first child opens.
  EXPECT_TRUE(tab->Tree->isExpanded(tab->Model->IndexOfPath({0, 1, 0})));
  auto *settings = window().comp<TPageControl>(QStringLiteral("PgC_ChapSettings"));
  auto *sheet = window().comp<QWidget>(QStringLiteral("TaS_ChapSet_Matroska"));
  EXPECT_EQ(settings->tabText(settings->indexOf(sheet)).toStdString(), "Chapter 1.2.1.1");
}

TEST_F(MatroskaDragDrop, PathsAfterAMove) {
  // The set's own move takes the parent as it was before the move.
  EXPECT_EQ(PathAfterMove({0, 0}, {{0, 2}, 0}), (ChapterPath{0, 1, 0}));
  EXPECT_EQ(SetTargetOfMove({0, 0}, {{0, 2}, 0}), (ChapterPath{0, 2, 0}));
  EXPECT_EQ(PathAfterMove({0, 0}, {{0}, 3}), (ChapterPath{0, 2}));
  EXPECT_EQ(SetTargetOfMove({0, 0}, {{0}, 3}), (ChapterPath{0, 2}));
  EXPECT_EQ(PathAfterMove({0, 3}, {{0}, 1}), (ChapterPath{0, 1}));
  EXPECT_EQ(PathAfterMove({1}, {{}, 0}), (ChapterPath{0}));
  EXPECT_EQ(PathAfterMove({0, 1}, {{1}, 0}), (ChapterPath{1, 0}));
}

}  // namespace
}  // namespace quillon::test
