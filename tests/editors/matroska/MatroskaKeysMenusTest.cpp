// The Matroska editor's command layer driven as a user does: keys pressed in a tab tree and in
// the edits of the settings sheet (looked up in a hotkeys store with the default keys), the tree's
// pop-up menu, the transfer of chapter names and the status-bar help.
#include "editors/EditorTestSupport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/tags/MatroskaTags.h"
#include "shell/PageStandIn.h"
#include "shell/RoutineRecorder.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/Controls.h"
#include "support/OpenedTagSets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTest>

namespace quillon::test {
namespace {

class MatroskaKeys : public MatroskaEditorTest {
protected:
  void SetUp() override {
    MatroskaEditorTest::SetUp();
    m_store = std::make_unique<THotKeys>(homeFile(QStringLiteral("Hotkeys.qnh")));
    HotKeys = m_store.get();
  }
  void TearDown() override {
    HotKeys = nullptr;
    m_store.reset();
    MatroskaEditorTest::TearDown();
  }

  // Every routine the keys may reach is recorded instead of run; the key handler itself stays
  // the editor's.
  void recordRoutines() {
    m_recorder.RecordAll();
    m_keys = std::make_unique<PageStandIn>(window(), aeMatroska);
    m_keys->Key = [this](QObject *control, int &key, Qt::KeyboardModifiers shift) {
      return editor().HandleHotKey(control, key, shift);
    };
  }
  template <class T>
  T *comp(const char *name) {
    return window().comp<T>(QLatin1String(name));
  }
  QWidget *keyTarget(const char *name) {
    QWidget *control = comp<QWidget>(name);
    if (auto *labeled = qobject_cast<TLabeledEdit *>(control))
      return labeled->edit();
    return control;
  }
  QString statusText() { return comp<TStatusBar>("StB_uvo")->panelText(); }
  QStringList takeCalls() { return std::exchange(m_recorder.calls, {}); }

  RoutineRecorder m_recorder;
  std::unique_ptr<PageStandIn> m_keys;

private:
  std::unique_ptr<THotKeys> m_store;
};

struct TKeyCase {
  const char *control;  // "tree" for the current tab's tree
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QStringList calls;  // what the key reached, in order; empty: nothing
};

TEST_F(MatroskaKeys, KeysOfTheTreeAndEditsRunTheirCommands) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 B@60"));
  tab->FocusPath({0, 0});
  recordRoutines();
  const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
  const TKeyCase cases[] = {
      {"tree", Qt::Key_Q, shift, {"1:AddElement(0,0)"}},
      {"tree", Qt::Key_W, shift, {"1:AddElement(2,0)"}},
      {"tree", Qt::Key_R, shift, {"1:AddElement(1,0)"}},
      {"tree", Qt::Key_Q, none, {"1:AddElement(0,1)"}},
      {"tree", Qt::Key_E, none, {"1:AddElement(3,1)"}},
      {"tree", Qt::Key_R, none, {"1:AddElement(1,1)"}},
      {"tree", Qt::Key_Y, shift, {"1:AddElement(4,1)"}},
      {"tree", Qt::Key_Y, none, {"1:AddElement(5,1)"}},
      {"tree", Qt::Key_D, none, {"1:DuplicateElement"}},
      {"tree", Qt::Key_M, shift, {"1:MoveElement(1)"}},
      {"tree", Qt::Key_M, none, {"1:MoveElement(0)"}},
      {"tree", Qt::Key_Delete, none, {"1:DeleteElement"}},
      {"tree", Qt::Key_C, none, {"1:CopyElement(0)"}},
      {"tree", Qt::Key_X, none, {"1:CopyElement(1)"}},
      {"tree", Qt::Key_V, none, {"1:PasteElement(0)"}},
      {"tree", Qt::Key_B, none, {"1:PasteElement(1)"}},
      {"tree", Qt::Key_T, none, {"1:CreateTagsFromChapters"}},
      {"tree", Qt::Key_D, shift, {"1:DuplicateTab"}},
      {"tree", Qt::Key_A, none, {"load:OpenFiles(1)"}},
      {"tree", Qt::Key_A, shift, {"load:OpenDiscFolder(1)"}},
      {"tree", Qt::Key_S, none, {"1:SaveAs(0)"}},
      {"tree", Qt::Key_S, shift, {"1:Save(0)"}},
      {"tree", Qt::Key_P, none, {"1:VideoPlay"}},
      {"tree", Qt::Key_3, none, {"tools:TimeEditShowPage(1)"}},
      {"tree", Qt::Key_4, none, {"panel:ShowFrameFiles(0)"}},
      {"tree", Qt::Key_4, shift, {"panel:ShowFrameFiles(1)"}},
      {"tree", Qt::Key_5, shift, {"panel:ShowDiscFiles(1)"}},
      // Chapter text from the clipboard: fixed keys, appended unless Shift is held too.
      {"tree", Qt::Key_V, ctrl, {"load:PasteChapters(1)"}},
      {"tree", Qt::Key_V, ctrl | shift, {"load:PasteChapters(0)"}},
      {"tree", Qt::Key_Z, none, {}},
      // The lists of the settings sheet have no keys of their own here.
      {"VST_ChapSet_Matroska_ChapterNames", Qt::Key_V, ctrl, {}},
      {"VST_ChapSet_Matroska_ChapterNames", Qt::Key_R, none, {}},
      {"Edt_ChapSet_Matroska_ChapterNamesName", Qt::Key_Return, shift, {}},
      {"LaE_ChapSet_Matroska_Chapter_Start", Qt::Key_F5, none, {}},
  };
  for (const TKeyCase &c : cases) {
    SCOPED_TRACE(std::string(c.control) + " key " + std::to_string(c.key) + " mods " +
                 std::to_string(int(c.modifiers)));
    QWidget *target = QLatin1String(c.control) == QLatin1String("tree") ? tab->Tree : keyTarget(c.control);
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, c.key, c.modifiers);
    EXPECT_EQ(takeCalls(), c.calls);
  }

  // Ctrl+Ins in the name edit adds a name to the focused chapter.
  const int names = tab->FocusedChapter->Displays.Count();
  QTest::keyClick(keyTarget("Edt_ChapSet_Matroska_ChapterNamesName"), Qt::Key_Insert, ctrl);
  EXPECT_EQ(tab->FocusedChapter->Displays.Count(), names + 1);
}

TEST_F(MatroskaKeys, TreeKeysExpandAddAndFocusTheFields) {
  window().show();
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 [A1@10] B@60"));
  tab->FocusPath({0, 0});
  // "Edition Default" and "Chapter Enabled" share U: the chapter's Enabled box while a chapter
  // is shown; H its Hidden box.
  QTest::keyClick(tab->Tree, Qt::Key_U);
  EXPECT_FALSE(tab->FocusedChapter->ChapterFlagEnabled);
  QTest::keyClick(tab->Tree, Qt::Key_H);
  EXPECT_TRUE(tab->FocusedChapter->ChapterFlagHidden);
  // Expand and collapse every node: the keys of the main keyboard's plus and minus.
  QTest::keyClick(tab->Tree, Qt::Key_Minus);
  EXPECT_FALSE(tab->Tree->isExpanded(tab->Model->index(0, 0)));
  QTest::keyClick(tab->Tree, Qt::Key_Plus);
  EXPECT_TRUE(tab->Tree->isExpanded(tab->Model->index(0, 0)));
  EXPECT_TRUE(tab->Tree->isExpanded(tab->Model->index(0, 0, tab->Model->index(0, 0))));

  // Add a chapter at the end, then focus its start time with Shift+Enter.
  tab->FocusPath({0, 1});
  QTest::keyClick(tab->Tree, Qt::Key_R);
  EXPECT_EQ(currentShape(), "A[A1] B Chapter 03");
  tab->Tree->setFocus();
  QTest::keyClick(tab->Tree, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(window().focusWidget(), keyTarget("LaE_ChapSet_Matroska_Chapter_Start"));
  QTest::keyClick(window().focusWidget(), Qt::Key_Escape);  // "Back To Main Component"
  EXPECT_EQ(window().focusWidget(), tab->Tree);
}

TEST_F(MatroskaKeys, NextElementFromTheNameEditWrapsOnlyWithLooping) {
  window().show();
  WindowOptions().autoFocusValues = false;
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 B@60"));
  tab->FocusPath({0, 1});
  QWidget *name = keyTarget("Edt_ChapSet_Matroska_ChapterNamesName");
  name->setFocus();
  WindowOptions().Looping = false;
  QTest::keyClick(name, Qt::Key_Down);  // "Select Next Element" on the last node
  EXPECT_EQ(tab->FocusedPath(), (ChapterPath{0, 1}));
  EXPECT_EQ(window().focusWidget(), name);
  WindowOptions().Looping = true;
  QTest::keyClick(name, Qt::Key_Down);
  EXPECT_EQ(tab->FocusedPath(), (ChapterPath{0}));
  // On an edition the name edit is hidden: the edition UID edit takes the focus.
  EXPECT_EQ(window().focusWidget(), keyTarget("LaE_qN_XML_Edition_UID"));
  QTest::keyClick(window().focusWidget(), Qt::Key_Down);
  EXPECT_EQ(tab->FocusedPath(), (ChapterPath{0, 0}));
  EXPECT_EQ(window().focusWidget(), name);
  WindowOptions().Looping = false;
}

TEST_F(MatroskaKeys, TreeMenuFollowsTheClipboardAndTheFocusedElement) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 B@60; E C@0"));
  auto *menu = comp<QMenu>("PoM_Matroska_VST");
  auto *paste = comp<QAction>("Mit_Matroska_VST_Paste");
  auto *pasteNested = comp<QAction>("Mit_Matroska_VST_PasteNested");
  auto *before = comp<QAction>("Mit_Matroska_VST_ChapAddBefore");

  tab->FocusPath({0, 0});
  emit menu->aboutToShow();
  EXPECT_FALSE(paste->isEnabled());
  EXPECT_FALSE(pasteNested->isVisible());
  EXPECT_TRUE(before->isVisible());
  EXPECT_EQ(comp<QAction>("Mit_Matroska_VST_Delete")->text(), GetCmpText(Cmp::DeleteSelectedChapter));

  // A copied edition: "Paste edition", no sub-chapter paste; chapter places hidden on an edition.
  tab->FocusPath({1});
  comp<QAction>("Mit_Matroska_VST_Copy")->trigger();
  emit menu->aboutToShow();
  EXPECT_TRUE(paste->isEnabled());
  EXPECT_EQ(paste->text(), GetCmpText(Cmp::PasteEdition));
  EXPECT_FALSE(pasteNested->isVisible());
  EXPECT_FALSE(before->isVisible());
  EXPECT_EQ(comp<QAction>("Mit_Matroska_VST_Delete")->text(), GetCmpText(Cmp::DeleteSelectedEdition));
  paste->trigger();
  EXPECT_EQ(currentShape(), "A B | C | C");

  // A copied chapter: "Paste chapter" and the sub-chapter paste.
  tab->FocusPath({0, 1});
  comp<QAction>("Mit_Matroska_VST_Copy")->trigger();
  emit menu->aboutToShow();
  EXPECT_EQ(paste->text(), GetCmpText(Cmp::PasteChapter));
  EXPECT_TRUE(pasteNested->isVisible());
  comp<QAction>("Mit_Matroska_VST_ChapAddLast")->trigger();
  EXPECT_EQ(currentShape(), "A B Chapter 03 | C | C");
  comp<QAction>("Mit_Matroska_VST_AllNodes_Delete")->trigger();
  EXPECT_EQ(currentShape(), "");
}

// Each item of the tree menu runs its own operation: triggered on a fresh tab with a chapter
// focused, every item leaves its own trace (the set's shape, the expanded nodes, what the menu
// offers to paste, a tags set handed to the tags editor, the status line). Inserting chapter
// names needs a second tab: ChapterNamesGoFromOneTabToAnother.
TEST_F(MatroskaKeys, EachTreeMenuItemRunsItsOwnOperation) {
  OpenedTagSets tagsEditor(window().SharedHosts());
  // The tag sets handed over since the last look.
  size_t tagSetsSeen = 0;
  const auto newTagSets = [&] {
    return int(tagsEditor.All().size() - std::exchange(tagSetsSeen, tagsEditor.All().size()));
  };
  auto *menu = comp<QMenu>("PoM_Matroska_VST");
  auto trigger = [this](const char *item) { comp<QAction>(item)->trigger(); };
  auto outcome = [&](TMatroskaTab *tab) {
    emit menu->aboutToShow();
    const QModelIndex edition = tab->Model->index(0, 0);
    const QModelIndex first = tab->Model->index(0, 0, edition);
    return currentShape() + " expanded:" + std::to_string(tab->Tree->isExpanded(edition)) +
           std::to_string(first.isValid() && tab->Tree->isExpanded(first)) +
           " paste:" + std::to_string(comp<QAction>("Mit_Matroska_VST_Paste")->isEnabled()) +
           " cut:" + std::to_string(ChapterClipboard().Cut) + " tags:" + std::to_string(newTagSets()) +
           " status:" + statusText().toStdString();
  };
  const struct {
    const char *item;
    const char *before;  // an item triggered first, on the same tab
    std::string outcome;
  } cases[] = {
      {"Mit_Matroska_VST_EditAddFirst", nullptr,
       "Chapter 01 | A[A1] B | C D[D1] F | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_EditAddLast", nullptr,
       "A[A1] B | C D[D1] F | G | Chapter 01 expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_EditAddBefore", nullptr,
       "A[A1] B | Chapter 01 | C D[D1] F | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_EditAddAfter", nullptr,
       "A[A1] B | C D[D1] F | Chapter 01 | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_ChapAddFirst", nullptr,
       "A[A1] B | Chapter 01 C D[D1] F | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_ChapAddLast", nullptr,
       "A[A1] B | C D[D1] F Chapter 04 | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_ChapAddBefore", nullptr,
       "A[A1] B | C Chapter 02 D[D1] F | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_ChapAddAfter", nullptr,
       "A[A1] B | C D[D1] Chapter 03 F | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_ChapAddFirstNested", nullptr,
       "A[A1] B | C D[Chapter 01 D1] F | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_ChapAddLastNested", nullptr,
       "A[A1] B | C D[D1 Chapter 02] F | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_Duplicate", nullptr,
       "A[A1] B | C D[D1] D[D1] F | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_MoveUp", nullptr,
       "A[A1] B | D[D1] C F | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_MoveDown", nullptr,
       "A[A1] B | C F D[D1] | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_Delete", nullptr, "A[A1] B | C F | G expanded:10 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_TagsCreate", nullptr,
       "A[A1] B | C D[D1] F | G expanded:10 paste:0 cut:0 tags:1 status:"},
      {"Mit_Matroska_VST_AllNodes_Expand", nullptr,
       "A[A1] B | C D[D1] F | G expanded:11 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_AllNodes_Collapse", nullptr,
       "A[A1] B | C D[D1] F | G expanded:00 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_AllNodes_Delete", nullptr, " expanded:00 paste:0 cut:0 tags:0 status:"},
      {"Mit_Matroska_VST_Copy", nullptr,
       "A[A1] B | C D[D1] F | G expanded:10 paste:1 cut:0 tags:0 status:Copied!"},
      {"Mit_Matroska_VST_Cut", nullptr,
       "A[A1] B | C D[D1] F | G expanded:10 paste:1 cut:1 tags:0 status:Copied!"},
      {"Mit_Matroska_VST_Paste", "Mit_Matroska_VST_Copy",
       "A[A1] B | C D[D1] D[D1] F | G expanded:10 paste:1 cut:0 tags:0 status:Copying completed "
       "successfully."},
      {"Mit_Matroska_VST_PasteNested", "Mit_Matroska_VST_Copy",
       "A[A1] B | C D[D1 D[D1]] F | G expanded:10 paste:1 cut:0 tags:0 status:Copying completed "
       "successfully."},
      {"Mit_Matroska_VST_Paste", "Mit_Matroska_VST_Cut",
       "A[A1] B | C D[D1] F | G expanded:10 paste:1 cut:1 tags:0 status:The insertion of the element at this "
       "point is not possible or not necessary."},
      {"Mit_Matroska_VST_DisplaysCopy", nullptr,
       "A[A1] B | C D[D1] F | G expanded:10 paste:0 cut:0 tags:0 status:Chapter names copied"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    ChapterClipboard().Clear();
    ShowStatus(nullptr, WindowOptions().ColorOK, QString(), false);
    TMatroskaTab *tab = tabWith(QStringLiteral("E A@0 [A1@10] B@60; E C@0 D@60 [D1@70] F@120; E G@0"));
    // The first edition open, its first chapter closed: expanding and collapsing show.
    tab->Tree->collapseAll();
    tab->Tree->expand(tab->Model->index(0, 0));
    tab->FocusPath({1, 1});
    if (c.before)
      trigger(c.before);
    trigger(c.item);
    EXPECT_EQ(outcome(tab), c.outcome);
  }
}

TEST_F(MatroskaKeys, ChapterNamesGoFromOneTabToAnother) {
  TMatroskaTab *source = tabWith(QStringLiteral("E One@0 Two@60 [Sub@70]"));
  auto *menu = comp<QMenu>("PoM_Matroska_VST");
  auto *insert = comp<QAction>("Mit_Matroska_VST_DisplaysInsert");
  source->FocusPath({0, 0});
  comp<QAction>("Mit_Matroska_VST_DisplaysCopy")->trigger();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChapterNamesCopied));

  // Into its own set: nothing happens.
  emit menu->aboutToShow();
  EXPECT_TRUE(insert->isEnabled());
  insert->trigger();
  EXPECT_EQ(currentShape(), "One Two[Sub]");

  TMatroskaTab *target = tabWith(QStringLiteral("E @0 x@60 [@70] @80"));
  // Making the second tab's set keeps the pending transfer: the names are still there to insert.
  emit menu->aboutToShow();
  EXPECT_TRUE(insert->isEnabled());
  ASSERT_EQ(editor().CurrentTab(), target);
  target->FocusPath({0, 1});
  emit menu->aboutToShow();
  ASSERT_TRUE(insert->isEnabled());
  insert->trigger();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChapterNamesSuccessfullyTransferred));
  EXPECT_EQ(currentShape(), "One Two[Sub] -");
  // The focused chapter's panel shows its new name.
  EXPECT_EQ(window().comp<QLineEdit>(QStringLiteral("Edt_ChapSet_Matroska_ChapterNamesName"))->text(),
            QStringLiteral("Two"));
}

TEST_F(MatroskaKeys, HelpTextsOnEnteringTheSettingsControls) {
  auto enter = [this](const char *name, bool label = false) {
    QWidget *control = comp<QWidget>(name);
    if (!control)
      return QStringLiteral("no control ") + QLatin1String(name);
    if (auto *labeled = qobject_cast<TLabeledEdit *>(control); labeled && label)
      control = labeled->editLabel();
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(control, &event);
    return statusText();
  };
  WindowOptions().ShowHelpStB = true;
  EXPECT_EQ(enter("LaE_ChapSet_Matroska_Chapter_Start", true),
            GetHlpText(Hlp::ChapterTimeStartTimecodeStart));
  EXPECT_EQ(enter("LaE_qN_XML_Edition_Duration", true), GetHlpText(Hlp::DurationVersionNotOfficial));
  EXPECT_EQ(enter("SpB_qN_XML_EditionDisplay_NameFavs"), GetCmpText(Cmp::OpenTextFavorites));
  // The captions above the name lists of both panels explain the lists.
  EXPECT_EQ(enter("DvB_ChapSet_Matroska_ChapterNames"), GetHlpText(Hlp::ChapterDisplayContainsAllPossible));
  EXPECT_EQ(enter("DvB_qN_XML_EditionDisplays"), GetHlpText(Hlp::EditionDisplayContainsPossible));
  auto *process = comp<QComboBox>("CBE_ChapSet_Matroska_ChapterProcessCodecID_Time");
  process->setProperty("Tag", 1);
  EXPECT_EQ(enter("Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time"),
            GetHlpText(Hlp::DefinesWhenProcessCommandHandled));
  process->setProperty("Tag", 0);
  EXPECT_EQ(enter("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", true),
            GetHlpText(Hlp::SomeOptionalDataAttachedChapProcessCodecID));
  process->setProperty("Tag", 2);
  ShowStatus(nullptr, clBtnFace, QString(), false);
  EXPECT_EQ(enter("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", true), QString());
  // The lists' small buttons are named by what they do.
  EXPECT_EQ(enter("SpB_ChapSet_Matroska_ChapterProcessDelete"), GetHlpText(Hlp::DeleteSelectedElement));

  // Help switched off: only the forced texts still show.
  WindowOptions().ShowHelpStB = false;
  ShowStatus(nullptr, clBtnFace, QString(), false);
  EXPECT_EQ(enter("LaE_qN_XML_Edition_UID", true), QString());
  EXPECT_EQ(enter("SpB_ChapSet_Matroska_Commands"), GetHlpText(Hlp::NativeMatroskaMenuCommands));
  EXPECT_EQ(enter("Lbl_ChapSet_Matroska_ChapterNamesLanguage"), GetHlpText(Hlp::LanguageOptionsLeftClickNew));
}

}  // namespace
}  // namespace quillon::test
