// Cut, copy and paste between tabs, and the clipboard when its source goes away: a cleared,
// emptied, reloaded or closed tab never lets a later paste reach its old elements.
#include "editors/EditorTestSupport.h"

#include "editors/matroska/MatroskaOptions.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"

namespace quillon::test {
namespace {

class MatroskaClipboard : public MatroskaEditorTest {
protected:
  // Tab A and tab B; B is current.
  void SetUp() override {
    MatroskaEditorTest::SetUp();
    a = tabWith(QStringLiteral("E A@0 B@10 [B1@11] C@20; E D@0"));
    b = tabWith(QStringLiteral("E X@0 Y@5"));
  }
  void select(TMatroskaTab *tab) { editor().Pages()->setCurrentIndex(tab->PageIndex()); }
  void copyFrom(TMatroskaTab *tab, const ChapterPath &path, bool cut) {
    select(tab);
    tab->FocusPath(path);
    editor().CopyElement(cut);
  }
  bool clipboardEmpty() { return ChapterClipboard().IsEmpty() && editor().ElementClipboard.Tab == nullptr; }
  TMatroskaTab *a = nullptr;
  TMatroskaTab *b = nullptr;
};

TEST_F(MatroskaClipboard, CutInOneTabPastedInAnother) {
  copyFrom(a, {0, 1}, true);
  select(b);
  b->FocusPath({0, 0});
  editor().PasteElement(false);
  EXPECT_EQ(shapeOf(*a->Chapters).toStdString(), "A C | D");
  EXPECT_EQ(shapeOf(*b->Chapters).toStdString(), "X B[B1] Y");
  EXPECT_EQ(b->FocusedPath(), (ChapterPath{0, 1}));
  EXPECT_TRUE(clipboardEmpty());
  EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorOK);
  EXPECT_TRUE(tabsInStep());
  // The numbers of both sets follow the new shape.
  EXPECT_EQ(a->Model->CellText({0, 1}, mcXMLIndex).toStdString(), "1.2");
  EXPECT_EQ(b->Model->CellText({0, 1, 0}, mcXMLIndex).toStdString(), "1.2.1");

  // The clipboard is empty now: a second paste changes nothing.
  editor().PasteElement(false);
  EXPECT_EQ(shapeOf(*b->Chapters).toStdString(), "X B[B1] Y");
}

TEST_F(MatroskaClipboard, EditionsBetweenTabsWithoutFocus) {
  // A copied edition goes first into a tab with editions but no focused node, a cut one last.
  copyFrom(a, {1}, false);
  select(b);
  b->FocusPath({});
  editor().PasteElement(false);
  EXPECT_EQ(shapeOf(*b->Chapters).toStdString(), "D | X Y");
  EXPECT_EQ(shapeOf(*a->Chapters).toStdString(), "A B[B1] C | D");

  copyFrom(a, {0}, true);
  select(b);
  b->FocusPath({});
  editor().PasteElement(false);
  EXPECT_EQ(shapeOf(*b->Chapters).toStdString(), "D | X Y | A B[B1] C");
  EXPECT_EQ(shapeOf(*a->Chapters).toStdString(), "D");
  EXPECT_TRUE(tabsInStep());

  // A chapter pasted into an empty tab gets an edition made for it.
  copyFrom(a, {0, 0}, true);
  TMatroskaTab *empty = editor().NewEmptyTab();
  editor().PasteElement(false);
  EXPECT_EQ(shapeOf(*empty->Chapters).toStdString(), "D");
  EXPECT_EQ(shapeOf(*a->Chapters).toStdString(), "");
  EXPECT_TRUE(tabsInStep());
}

TEST_F(MatroskaClipboard, ClearTabEmptiesTheClipboard) {
  copyFrom(a, {0, 1}, false);
  ASSERT_FALSE(clipboardEmpty());
  select(a);
  editor().ClearTab();
  EXPECT_TRUE(clipboardEmpty());
  select(b);
  b->FocusPath({0, 0});
  editor().PasteElement(false);
  EXPECT_EQ(shapeOf(*b->Chapters).toStdString(), "X Y");
}

TEST_F(MatroskaClipboard, DeletingEverythingAndReloadingNeverPastesTheOldElement) {
  copyFrom(a, {0, 1}, true);
  select(a);
  editor().DeleteAllElements();
  EXPECT_TRUE(clipboardEmpty());
  // A reload fills the tab with the same shape again; the cut path would now name a new
  // element, which must stay where it is.
  a->Chapters = buildSet(QStringLiteral("E A@0 B@10 [B1@11] C@20; E D@0"));
  a->FillTree(false);
  select(b);
  b->FocusPath({0, 0});
  editor().PasteElement(false);
  EXPECT_EQ(shapeOf(*a->Chapters).toStdString(), "A B[B1] C | D");
  EXPECT_EQ(shapeOf(*b->Chapters).toStdString(), "X Y");
  EXPECT_TRUE(tabsInStep());
}

TEST_F(MatroskaClipboard, ClosingOrReplacingTheSourceEmptiesTheClipboard) {
  copyFrom(a, {0, 0}, false);
  editor().CloseTab(a->PageIndex(), editor().TabCount());
  a = nullptr;
  EXPECT_TRUE(clipboardEmpty());
  b->FocusPath({0, 0});
  editor().PasteElement(false);
  EXPECT_EQ(shapeOf(*b->Chapters).toStdString(), "X Y");

  copyFrom(b, {0, 1}, true);
  b->AssignChapters(QString(), buildSet(QStringLiteral("E Z@0")), QStringLiteral("new"));
  EXPECT_TRUE(clipboardEmpty());
}

TEST_F(MatroskaClipboard, DeletingTheCopiedElementOrItsParentEmptiesTheClipboard) {
  copyFrom(a, {0, 1, 0}, false);
  a->FocusPath({0, 1});
  editor().DeleteElement();
  EXPECT_TRUE(clipboardEmpty());

  // Deleting another element keeps it, and the paste finds the element where it is now.
  copyFrom(a, {0, 1}, false);
  a->FocusPath({0, 0});
  editor().DeleteElement();
  EXPECT_FALSE(clipboardEmpty());
  select(b);
  b->FocusPath({0, 1});
  editor().PasteElement(false);
  EXPECT_EQ(shapeOf(*b->Chapters).toStdString(), "X Y C");
}

}  // namespace
}  // namespace quillon::test
