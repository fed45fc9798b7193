// Two main windows side by side, each with its own OGG/OGM editor, tab rows, tab menu and run
// state: the tab commands, the tab menu and its list of tabs, the tab manager, the closing
// questions, the composition's page lookups and the re-captioning after a language switch each
// work on the window at hand and leave the other window's tabs as they were.
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <optional>

#include "editors/ogg/OggEditor.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/ProgramComposition.h"
#include "shell/app/ShellDispatch.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/tabs/ManagedTabs.h"
#include "shell/tabs/TabChanges.h"
#include "shell/tabs/TabManagement.h"
#include "shell/texts/Recaption.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/PageNavigation.h"
#include "support/FixturePage.h"

namespace quillon::test {
namespace {

class WindowTabsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    m_dialogs = scriptDialogs();
    SetMainWindow(&window());
    CreateXBar(&window());  // also wires the window's tab rows and menus
    m_second = std::make_unique<TFrm_uvo>(TWindowState{WindowOptions(), m_secondRun});
    CreateXBar(m_second.get());
    m_firstOgg.make(window(), ProgramWindowState());
    m_secondOgg.make(*m_second, m_second->State());
    CreateAuxiliaryWindow(&window());  // the tab manager's list lives in one of its panels
    InstallTabManagement(window());
    InstallTabManagement(*m_second);
    for (TFrm_uvo *form : {&window(), m_second.get()}) {
      form->resize(990, 620);
      ActivateEditorPage(form, aeOGG);
    }
    // Three tabs each, the last one current, none holding anything unsaved.
    for (const char *caption : {"A", "B", "C"}) {
      addTab(*m_firstOgg, QStringLiteral("first ") + QLatin1String(caption));
      addTab(*m_secondOgg, QStringLiteral("second ") + QLatin1String(caption));
    }
  }
  void TearDown() override {
    m_secondOgg.reset();
    m_firstOgg.reset();
    m_second.reset();
    ShellTest::TearDown();
  }

  TFrm_uvo &second() { return *m_second; }
  TOGG &ogg(const TFrm_uvo &form) { return &form == m_second.get() ? *m_secondOgg : *m_firstOgg; }
  static TPageControl *oggPages(const TFrm_uvo &form) {
    return form.comp<TPageControl>(QStringLiteral("PgC_ChapsOGG"));
  }
  static QStringList tabTexts(const TFrm_uvo &form) {
    QStringList texts;
    TPageControl *pages = oggPages(form);
    for (int page = 0; page < pages->count(); ++page) texts << pages->tabText(page);
    return texts;
  }
  static void addTab(TOGG &editor, const QString &caption, bool unsaved = false) {
    TOGGTab *tab = editor.NewTab(true);
    if (unsaved) {
      TChapData chapter;
      chapter.Name = QStringLiteral("changed");
      tab->Chapters->Append({chapter});
    }
    editor.Pages()->setTabText(editor.PageOf(tab), caption);
    if (!unsaved)
      tab->Changes.MarkClean(tab->Content());
  }
  static QAction *item(const TFrm_uvo &form, const char *name) {
    auto *found = form.comp<QAction>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // The entries of the tab menu's list of tabs (after its close-all items).
  static QStringList listedTabs(const TFrm_uvo &form) {
    QStringList texts;
    for (QAction *entry : item(form, "Mit_PgCTabs")->menu()->actions())
      if (entry->property("tabListItem").toBool() && !entry->isSeparator())
        texts << entry->text();
    return texts;
  }
  void showBoth() {
    for (TFrm_uvo *form : {&window(), m_second.get()}) {
      form->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
  }
  // Half-steps of a touchpad: two events of 60 units make one step.
  static void wheel(QWidget *target, int delta) {
    for (int half = 0; half < 2; ++half) {
      QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta / 2),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &event);
    }
  }

  ScriptedDialogs *m_dialogs = nullptr;
  TRunState m_secondRun;  // the second window's own run state, so that each can be busy alone

private:
  std::unique_ptr<TFrm_uvo> m_second;
  FixturePage<TOGG> m_firstOgg;
  FixturePage<TOGG> m_secondOgg;
};

// The page controls and tabs the composition gives for a window are those of that window.
TEST_F(WindowTabsTest, TheCompositionGivesEachWindowItsOwnPageControlsAndTabs) {
  const struct {
    int code;
    const char *pages;
  } codes[] = {{aeMatroska, "PgC_ChapsMatroska"}, {aeOGG, "PgC_ChapsOGG"}, {aeAVCHD, "PgC_ChapsAVCHD"}};
  for (const auto &c : codes) {
    SCOPED_TRACE(c.pages);
    for (TFrm_uvo *form : {&window(), &second()}) {
      auto *own = form->comp<TPageControl>(QLatin1String(c.pages));
      ASSERT_NE(own, nullptr);
      EXPECT_EQ(EditorPageControl(form, c.code), own);
      EXPECT_EQ(ProgramComposition().EditorPageControl(*form, c.code), own);
    }
    EXPECT_NE(EditorPageControl(&window(), c.code), EditorPageControl(&second(), c.code));
  }
  EXPECT_EQ(ManagedTabsOf(&second(), aeOGG).Pages, oggPages(second()));
  EXPECT_EQ(ManagedTabsOf(&window(), aeOGG).Pages, oggPages(window()));
  EXPECT_EQ(ManagedTabsOf(&second(), aeOGG).RowText(0).section(kManagedTabsSeparator, 0, 0), "second A");
  EXPECT_EQ(ManagedTabsOf(nullptr, aeOGG).Pages, nullptr);
  EXPECT_EQ(EditorPageControl(nullptr, aeOGG), nullptr);

  // The tags editor's page is built on its first showing: the second window's, when it shows it.
  EXPECT_EQ(EditorPageControl(&second(), aeMTTags), nullptr);
  ProgramComposition().ShowEditorPage(second(), aeMTTags);
  ASSERT_TRUE(second().PageBuilt(MkToolsPageKey));
  EXPECT_FALSE(window().PageBuilt(MkToolsPageKey));
  EXPECT_EQ(EditorPageControl(&second(), aeMTTags),
            second().comp<TPageControl>(QStringLiteral("PgC_MT_Edit_Tags")));
  EXPECT_EQ(EditorPageControl(&window(), aeMTTags), nullptr);

  // The frame-rate lists are filled in every window.
  for (TFrm_uvo *form : {&window(), &second()})
    form->comp<QComboBox>(QStringLiteral("CoB_TimeEdit_FPS_Source"))->clear();
  FillFrameRateCombos();
  for (TFrm_uvo *form : {&window(), &second()})
    EXPECT_EQ(form->comp<QComboBox>(QStringLiteral("CoB_TimeEdit_FPS_Source"))->count(),
              FrameRateTexts().size());
}

struct TabCommandCase {
  const char *item;            // a tab-menu or main-menu item of the second window
  QStringList kept;            // the second window's tabs still there afterwards, in order
  int added = 0;               // the tabs it made
  bool waitsWhileBusy = true;  // whether it does nothing while its window loads files
};

void PrintTo(const TabCommandCase &c, std::ostream *os) {
  *os << c.item;
}

class WindowTabCommandTest : public WindowTabsTest, public ::testing::WithParamInterface<TabCommandCase> {};

// The first window is busy loading files; the second window's tab commands still run, on its own
// tabs only.
TEST_P(WindowTabCommandTest, ActsOnTheTabsOfItsOwnWindowOnly) {
  const TabCommandCase &c = GetParam();
  RunState().Busy = true;
  const QStringList firstBefore = tabTexts(window());
  EXPECT_TRUE(DispatchMenuItem(item(second(), c.item)));
  const QStringList secondAfter = tabTexts(second());
  ASSERT_EQ(secondAfter.size(), c.kept.size() + c.added);
  // A tab a command makes comes after the current one, the last; it may take the caption of the
  // tab it copies, so only the tabs there before are compared.
  EXPECT_EQ(secondAfter.mid(0, c.kept.size()), c.kept);
  EXPECT_EQ(tabTexts(window()), firstBefore);
  EXPECT_TRUE(m_dialogs->shown.isEmpty());

  // Busy in its own right, the second window leaves its tabs alone.
  if (!c.waitsWhileBusy)
    return;
  m_secondRun.Busy = true;
  RunState().Busy = false;
  DispatchMenuItem(item(second(), c.item));
  EXPECT_EQ(tabTexts(second()), secondAfter);
  EXPECT_EQ(tabTexts(window()), firstBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowTabCommandTest,
    ::testing::Values(TabCommandCase{"Mit_PgCTabNew", {"second A", "second B", "second C"}, 1},
                      TabCommandCase{"Mit_uvo_Editors_New", {"second A", "second B", "second C"}, 1},
                      TabCommandCase{"Mit_PgCTabDuplicate", {"second A", "second B", "second C"}, 1},
                      TabCommandCase{"Mit_PgCTabClose", {"second A", "second B"}},
                      TabCommandCase{"Mit_uvo_Editors_Close", {"second A", "second B"}, 0, false},
                      TabCommandCase{"Mit_PgCTabCloseAllLeft", {"second C"}},
                      TabCommandCase{"Mit_PgCTabCloseAll", {}}));

// The tab menu of the second window lists its own tabs; choosing one steps through its own tabs.
TEST_F(WindowTabsTest, TheTabMenuListsAndChoosesTheTabsOfItsOwnWindow) {
  TabMenuPopup(&second());
  EXPECT_EQ(listedTabs(second()), (QStringList{"second A", "second B", "second C"}));
  EXPECT_EQ(listedTabs(window()), QStringList());
  for (QAction *entry : item(second(), "Mit_PgCTabs")->menu()->actions())
    if (entry->text() == QLatin1String("second A"))
      entry->trigger();
  EXPECT_EQ(oggPages(second())->currentIndex(), 0);
  EXPECT_EQ(oggPages(window())->currentIndex(), 2);

  TabMenuPopup(&window());
  EXPECT_EQ(listedTabs(window()), (QStringList{"first A", "first B", "first C"}));
  EXPECT_EQ(listedTabs(second()), (QStringList{"second A", "second B", "second C"}));
}

// The mouse on the second window's tab row: the wheel steps to the next and previous tab, a
// middle click closes the tab under the pointer, a right click opens that window's tab menu.
TEST_F(WindowTabsTest, TheSecondWindowsTabRowStepsClosesAndOpensItsOwnTabs) {
  showBoth();
  QTabBar *row = oggPages(second())->tabBar();
  oggPages(second())->setCurrentIndex(1);
  wheel(row, -120);
  EXPECT_EQ(oggPages(second())->currentIndex(), 2);
  wheel(row, 120);
  wheel(row, 120);
  EXPECT_EQ(oggPages(second())->currentIndex(), 0);
  EXPECT_EQ(oggPages(window())->currentIndex(), 2);

  QTest::mouseClick(row, Qt::MiddleButton, Qt::NoModifier, row->tabRect(1).center());
  EXPECT_EQ(tabTexts(second()), (QStringList{"second A", "second C"}));
  EXPECT_EQ(tabTexts(window()), (QStringList{"first A", "first B", "first C"}));

  QMenu *secondMenu = second().comp<QMenu>(QStringLiteral("PoM_PgC_TabHelper"));
  QMenu *firstMenu = window().comp<QMenu>(QStringLiteral("PoM_PgC_TabHelper"));
  QTest::mouseClick(row, Qt::RightButton, Qt::NoModifier, row->tabRect(0).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return secondMenu->isVisible(); }));
  EXPECT_FALSE(firstMenu->isVisible());
  EXPECT_EQ(listedTabs(second()), (QStringList{"second A", "second C"}));
  secondMenu->hide();
}

// The tab manager opened from a window lists that window's tabs, and closes them there.
TEST_F(WindowTabsTest, TheTabManagerShowsTheTabsOfTheWindowItIsOpenedFrom) {
  const auto rows = [] {
    QStringList texts;
    TTabManagement *manager = TTabManagement::Existing();
    for (int row = 0; manager && row < manager->RowCount(); ++row)
      texts << manager->RowText(row).section(kManagedTabsSeparator, 0, 0);
    return texts;
  };
  EXPECT_TRUE(DispatchMenuItem(item(second(), "Mit_PgCTabManagement")));
  EXPECT_EQ(rows(), (QStringList{"second A", "second B", "second C"}));
  EXPECT_TRUE(DispatchMenuItem(item(window(), "Mit_uvo_Editors_TabManagement")));
  EXPECT_EQ(rows(), (QStringList{"first A", "first B", "first C"}));
  EXPECT_TRUE(DispatchMenuItem(item(second(), "Mit_uvo_Editors_TabManagement")));
  ASSERT_EQ(rows().size(), 3);
  TTabManagement &manager = *TTabManagement::Existing();
  QItemSelectionModel *selection = manager.List()->selectionModel();
  selection->clearSelection();
  selection->select(manager.List()->model()->index(0, 0), QItemSelectionModel::Select);
  manager.DeleteManagedTabs();
  EXPECT_EQ(tabTexts(second()), (QStringList{"second B", "second C"}));
  EXPECT_EQ(tabTexts(window()), (QStringList{"first A", "first B", "first C"}));
}

// Closing a window asks about the unsaved tabs of that window only.
TEST_F(WindowTabsTest, TheClosingQuestionsAskAboutTheTabsOfTheClosingWindowOnly) {
  addTab(ogg(window()), QStringLiteral("first unsaved"), true);
  std::optional<bool> agreed;
  ConfirmDiscardAllTabs(&second(), [&](bool answer) { agreed = answer; });
  EXPECT_EQ(agreed, std::optional<bool>(true));
  EXPECT_TRUE(m_dialogs->shown.isEmpty());

  addTab(ogg(second()), QStringLiteral("second unsaved"), true);
  agreed.reset();
  m_dialogs->answers = {mrCancel};
  ConfirmDiscardAllTabs(&second(), [&](bool answer) { agreed = answer; });
  EXPECT_EQ(agreed, std::optional<bool>(false));
  EXPECT_EQ(m_dialogs->shown.size(), 1);
}

// A language switch re-captions every window: each window's caption names its own active editor
// and its editors menu offers what its own editor opens.
TEST_F(WindowTabsTest, ALanguageSwitchRecaptionsEveryWindowForItsOwnActiveEditor) {
  QTemporaryDir languages;
  ASSERT_TRUE(languages.isValid());
  SetTranslationFolder(languages.path());
  WriteMarkedGermanCatalogue(languages.path());
  InstallRecaptionHandler();

  // Each window's caption follows its own active editor.
  SetActiveEditor(&second(), aeMTTags);
  EXPECT_EQ(second().windowTitle(), TitlePrefix() + GetCmpText(Cmp::MatroskaTags));
  EXPECT_EQ(window().windowTitle(), TitlePrefix() + GetCmpText(Cmp::OggOgm));

  {
    const GettextReadScope reading;
    ASSERT_TRUE(SetLanguage(QStringLiteral("de")));
  }
  ASSERT_TRUE(GetCmpText(Cmp::OggOgm).startsWith(QStringLiteral("DE·")));
  EXPECT_EQ(window().windowTitle(), TitlePrefix() + GetCmpText(Cmp::OggOgm));
  EXPECT_EQ(second().windowTitle(), TitlePrefix() + GetCmpText(Cmp::MatroskaTags));
  EXPECT_EQ(item(window(), "Mit_uvo_Editors_OpenDiscFolder")->text(), GetCmpText(Cmp::OpenDiscOrFolder));
  EXPECT_EQ(item(second(), "Mit_uvo_Editors_OpenDiscFolder")->text(), GetCmpText(Cmp::OpenFolder));
  EXPECT_EQ(item(second(), "Mit_uvo_Editors_AppendDiscFolder")->text(), GetCmpText(Cmp::AppendFolder));
  for (TFrm_uvo *form : {&window(), &second()})
    EXPECT_TRUE(item(*form, "Mit_PgCTabNew")->text().startsWith(QStringLiteral("DE·")))
        << form->objectName().toStdString();

  SetRecaptionHandler({});
  SetTranslationFolder(QString());
}

}  // namespace
}  // namespace quillon::test
