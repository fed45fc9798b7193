// The tags editor's element operations, action ranges and consolidation, driven through the
// page's controls and routines: the tree and the tag set must change in step.
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/MatroskaToolsPage.h"
#include "mkvtools/TagsEditorTestSupport.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace quillon::test {
namespace {

class TagsElementOpsTest : public TagsEditorTest {
protected:
  // The element role the kit calls, which the editor registered.
  TElementEditor &routines() {
    TElementEditor *elements = EditorsOf(MainWindow).Find<TElementEditor>(aeMTTags);
    EXPECT_NE(elements, nullptr);
    return *elements;
  }
};

TEST_F(TagsElementOpsTest, RoutinesEditTreeAndTagsInStep) {
  TMT_TagsTab *tab = tabWith("S|T 50|. A=1|. B=2");
  // Moving the first SimpleTag up: nothing without "Looping", the Tag's last child with it.
  WindowOptions().Looping = false;
  tab->FocusPath({0, 0, 1});
  routines().MoveFocusedElement(true);
  EXPECT_EQ(currentTags(), "S|T 50|. A=1|. B=2");
  WindowOptions().Looping = true;
  routines().MoveFocusedElement(true);
  EXPECT_EQ(currentTags(), "S|T 50|. B=2|. A=1");
  EXPECT_EQ(tab->FocusedPath(), (TagsPath{0, 0, 2})) << "the moved element keeps the focus";
  WindowOptions().Looping = false;

  // A duplicate goes first with "ditFirst": right after the Targets.
  TagsSettings().DuplicateInsertType = 0;
  routines().DuplicateFocusedElement();
  EXPECT_EQ(currentTags(), "S|T 50|. A=1|. B=2|. A=1");
  EXPECT_EQ(tab->FocusedPath(), (TagsPath{0, 0, 1}));

  routines().DeleteFocusedElement();
  EXPECT_EQ(currentTags(), "S|T 50|. B=2|. A=1");
  EXPECT_EQ(tab->FocusedPath(), (TagsPath{0, 0, 1})) << "the next sibling takes the focus";

  // A new SimpleTag gets the automatic values; a Targets cannot move, be duplicated or deleted.
  routines().AddElementAt(epAfter, ekSimpleTag);
  EXPECT_EQ(currentTags(), "S|T 50|. B=2|. TITLE= @und *|. A=1");
  tab->FocusPath({0, 0, 0});
  for (auto &[operation, message] :
       std::vector<std::pair<std::function<void()>, int>>{{[&] { routines().MoveFocusedElement(false); }, 99},
                                                          {[&] { routines().DuplicateFocusedElement(); }, 90},
                                                          {[&] { routines().DeleteFocusedElement(); }, 91}}) {
    operation();
    EXPECT_EQ(statusText(), GetDlgText(message));
  }
  EXPECT_EQ(currentTags(), "S|T 50|. B=2|. TITLE= @und *|. A=1");
  EXPECT_TRUE(tabsInStep());
}

TEST_F(TagsElementOpsTest, AddingWithoutFocusOrTabMakesGroups) {
  routines().AddElementAt(epLast, ekSimpleTag);  // no tab: a new tab with one group
  ASSERT_EQ(editor().TabCount(), 1);
  EXPECT_EQ(currentTags(), "S|T 50 EPISODE|. TITLE= @und *");
  TagsSettings().autoTargetsValues = false;
  editor().CurrentTab()->FocusPath({});
  routines().AddElementAt(epLast, ekSimpleTag);  // no focus: a group at the end
  EXPECT_EQ(currentTags(), "S|T 50 EPISODE|. TITLE= @und *|S|T 50|. TITLE= @und *");
  EXPECT_EQ(editor().CurrentTab()->FocusedPath(), (TagsPath{1, 0, 1}));
  EXPECT_TRUE(tabsInStep());
}

TEST_F(TagsElementOpsTest, CopyCutAndPasteBetweenTabs) {
  TMT_TagsTab *first = tabWith("S|T 10|. A=1|S|T 20|. B=2");
  first->FocusPath({1});
  routines().CopyFocusedElement(false);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::Copied));
  // Within its tab the group goes after the focused node's group ...
  first->FocusPath({0, 0});
  routines().PasteCopiedElement(false);
  EXPECT_EQ(currentTags(), "S|T 10|. A=1|S|T 20|. B=2|S|T 20|. B=2");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::CopyingCompletedSuccessfully));
  // ... from another tab it goes first.
  TMT_TagsTab *second = tabWith("S|T 30|. C=3");
  second->FocusPath({0, 0, 1});
  routines().PasteCopiedElement(false);
  EXPECT_EQ(currentTags(), "S|T 20|. B=2|S|T 30|. C=3");

  // A cut SimpleTag moves into the other tab, and its own tree follows.
  second->FocusPath({1, 0, 1});
  routines().CopyFocusedElement(true);
  editor().Pages()->setCurrentIndex(editor().IndexOfTab(first));
  first->FocusPath({0, 0, 1});
  routines().PasteCopiedElement(true);
  EXPECT_EQ(currentTags(), "S|T 10|. A=1|.. C=3|S|T 20|. B=2|S|T 20|. B=2");
  EXPECT_EQ(tagsDump(*second->Tags), "S|T 20|. B=2|S|T 30");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::CutPasteSuccessful));
  EXPECT_EQ(TagsClipboard.Model.load(), nullptr);
  EXPECT_TRUE(tabsInStep());

  // Cutting and then deleting the element leaves nothing to paste.
  first->FocusPath({2});
  routines().CopyFocusedElement(true);
  routines().DeleteFocusedElement();
  EXPECT_EQ(TagsClipboard.Model.load(), nullptr);
  first->FocusPath({0});
  routines().PasteCopiedElement(false);
  EXPECT_EQ(currentTags(), "S|T 10|. A=1|.. C=3|S|T 20|. B=2");

  // Targets data is a value copy; onto anything else it is refused.
  first->FocusPath({1, 0, 0});
  routines().CopyFocusedElement(false);
  first->FocusPath({0, 0, 1});
  routines().PasteCopiedElement(false);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TargetElementTargetsElement));
  first->FocusPath({0, 0, 0});
  routines().PasteCopiedElement(false);
  EXPECT_EQ(currentTags(), "S|T 20|. A=1|.. C=3|S|T 20|. B=2");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TargetsElementDataSuccessfully));
}

TEST_F(TagsElementOpsTest, DropsMoveNodesByTheRules) {
  TMT_TagsTab *tab = tabWith("S|T 10|. A=1|T 20|. B=2|. C=3");
  const QModelIndex c = tab->Model->IndexOfPath({0, 1, 2});
  tab->Tree->dragStarted(c);
  // Dragging a SimpleTag above a Tag makes it that Tag's first SimpleTag, after the Targets.
  EXPECT_TRUE(editor().TagsTreeDragOver(tab, tab->Tree, {0, 0}, TDropMode::Above));
  EXPECT_FALSE(editor().TagsTreeDragOver(tab, nullptr, {0, 0}, TDropMode::Above)) << "only from its own tree";
  tab->Tree->dropped(tab->Model->IndexOfPath({0, 0}), TDropMode::Above);
  EXPECT_EQ(currentTags(), "S|T 10|. C=3|. A=1|T 20|. B=2");
  EXPECT_EQ(tab->FocusedPath(), (TagsPath{0, 0, 1}));
  EXPECT_TRUE(tabsInStep());
}

// Action range x field x all tabs -> the values of both tabs.
TEST_F(TagsElementOpsTest, FieldEditsOverActionRanges) {
  const QString set = "S|T 50|. A=a @en|.. N=n @en|. B=b @en|T 50|. C=c @en";
  struct Case {
    const char *name;
    int rangeItem, count;
    bool allTabs;
    QString current, other;  // after setting the language of {0,0,1} to "de"
  };
  const Case cases[] = {
      {"disabled", 0, 1, false, "S|T 50|. A=a @de|.. N=n @en|. B=b @en|T 50|. C=c @en", set},
      {"disabled, all tabs: the same XML index everywhere", 0, 1, true,
       "S|T 50|. A=a @de|.. N=n @en|. B=b @en|T 50|. C=c @en",
       "S|T 50|. A=a @de|.. N=n @en|. B=b @en|T 50|. C=c @en"},
      {"all SimpleTags", 1, 1, false, "S|T 50|. A=a @de|.. N=n @de|. B=b @de|T 50|. C=c @de", set},
      {"all of the Tag", 3, 1, false, "S|T 50|. A=a @de|.. N=n @de|. B=b @de|T 50|. C=c @en", set},
      {"a fixed number", 5, 2, true, "S|T 50|. A=a @de|.. N=n @de|. B=b @en|T 50|. C=c @en",
       "S|T 50|. A=a @de|.. N=n @de|. B=b @en|T 50|. C=c @en"},
  };
  window().BuildPage(MkToolsPageKey);
  auto *range = comp<QComboBox>("CBE_MT_Edit_TagSimpleTag_ActRngOptions");
  auto *count = comp<QSpinBox>("SpE_MT_Edit_TagSimpleTag_RangeCountFix");
  auto *allTabs = comp<QCheckBox>("ChB_MT_Edit_TagSimpleTag_ActRngALL");
  auto *language = comp<QComboBox>("CBE_MT_Edit_TagSimpleTag_LngIETF");
  for (const Case &c : cases) {
    editor().CloseTagsTabs(false, true);
    TMT_TagsTab *other = tabWith(set);
    TMT_TagsTab *tab = tabWith(set);
    range->setCurrentIndex(c.rangeItem);
    count->setValue(c.count);
    allTabs->setChecked(c.allTabs);
    EXPECT_EQ(count->isVisibleTo(range->parentWidget()), c.rangeItem == 5) << c.name;
    tab->FocusPath({0, 0, 1});
    language->setEditText(QStringLiteral("de"));
    editor().SimpleTagLanguageIETFChange();
    EXPECT_EQ(tagsDump(*tab->Tags), c.current) << c.name;
    EXPECT_EQ(tagsDump(*other->Tags), c.other) << c.name;
  }
}

// The SimpleTag count and the consolidation count each have their own handler: neither
// overwrites the Targets count.
TEST_F(TagsElementOpsTest, RangeCountsAreKeptApart) {
  window().BuildPage(MkToolsPageKey);
  comp<QSpinBox>("SpE_MT_Edit_TagTargets_RangeCountFix")->setValue(3);
  comp<QSpinBox>("SpE_MT_Edit_TagSimpleTag_RangeCountFix")->setValue(7);
  comp<QSpinBox>("SpE_MT_Edit_Tags_TagCountMax")->setValue(0);
  EXPECT_EQ(editor().TargetsReach.count, 3);
  EXPECT_EQ(editor().SimpleTagsReach.count, 7);
  comp<QComboBox>("CBE_MT_Edit_TagTargets_ActRngOptions")->setCurrentIndex(2);
  EXPECT_EQ(editor().TargetsReach.range, 6);
  comp<QComboBox>("CBE_MT_Edit_TagSimpleTag_ActRngOptions")->setCurrentIndex(4);
  EXPECT_EQ(editor().SimpleTagsReach.range, 3);
}

TEST_F(TagsElementOpsTest, ConsolidationMergesTagsIntoTheFirst) {
  const QString set = "S|T 10|. A=1|T 20|. B=2|T 30|. C=3|S|T 40|. D=4|T 50|. E=5";
  struct Case {
    const char *name;
    int max;
    bool allGroups;
    QString after;
  };
  const Case cases[] = {
      {"all Tags of the group", 0, false, "S|T 10|. A=1|. B=2|. C=3|S|T 40|. D=4|T 50|. E=5"},
      {"only the next Tag", 1, false, "S|T 10|. A=1|. B=2|T 30|. C=3|S|T 40|. D=4|T 50|. E=5"},
      {"every group", 0, true, "S|T 10|. A=1|. B=2|. C=3|S|T 40|. D=4|. E=5"},
  };
  for (const Case &c : cases) {
    TMT_TagsTab *tab = tabWith(set);
    comp<QSpinBox>("SpE_MT_Edit_Tags_TagCountMax")->setValue(c.max);
    comp<QCheckBox>("ChB_MT_Edit_Tags_ActRng")->setChecked(c.allGroups);
    tab->FocusPath({0, 1});
    comp<QPushButton>("BiB_MT_Edit_Tags_ConsolidateSimpleTag")->click();
    EXPECT_EQ(tagsDump(*tab->Tags), c.after) << c.name;
    EXPECT_EQ(tab->FocusedPath(), (TagsPath{0})) << c.name;
    EXPECT_TRUE(tabsInStep()) << c.name;
  }
}

}  // namespace
}  // namespace quillon::test
