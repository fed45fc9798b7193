// The bars and tab rows of a started main window, driven with the mouse: page groups and
// editors chosen by the side bar (also by its wheel), the bar colours and their settings, and
// a tab dragged within its row that keeps the editor's own tab list in step.
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include "editors/matroska/MatroskaEditor.h"
#include "mkvtools/tags/TagsEditor.h"
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterListHost.h"
#include "shell/app/ChapterSetHost.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/EditorBarsHost.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MatroskaEditorHost.h"
#include "shell/app/ProgramComposition.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/Startup.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/TagSetHost.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"
#include "shell/window/WindowImages.h"
#include "support/FixturePage.h"

namespace quillon::test {
namespace {

class ShellNavigationTest : public ShellTest {
protected:
  TFrm_uvo &started() {
    TFrm_uvo &form = window();
    EXPECT_TRUE(form.FormCreate());
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return form;
  }
  TSpeedButton *button(const char *name) { return window().comp<TSpeedButton>(QLatin1String(name)); }
  TPanel *buttonPanel(const char *name) {
    return window().comp<TPanel>(QStringLiteral("Pan_") + QLatin1String(name));
  }
  QWidget *currentPage() { return window().comp<TPageStack>(QStringLiteral("PgC_uvo"))->currentWidget(); }
  // Half-steps of a touchpad: two events of 60 units make one step.
  void wheel(QWidget *target, int delta) {
    for (int half = 0; half < 2; ++half) {
      QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta / 2),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &event);
    }
  }
};

TEST_F(ShellNavigationTest, SideBarChoosesGroupsAndTheirFirstOrLastEditor) {
  started();
  EXPECT_EQ(ActiveEditorOf(&window()), aeMatroska);
  EXPECT_EQ(BarHolderOf(&window())->CurrentGroup(), TPageGroup::Chapters);

  QTest::mouseClick(button("SpB_Sidebar_Matroska"), Qt::LeftButton);
  EXPECT_EQ(ActiveEditorOf(&window()), aeMTTags);  // no tool chosen yet: the first one
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("TaS_uvo_MkTools"));
  EXPECT_TRUE(window().comp<QWidget>(QStringLiteral("Pan_MT_Editors"))->isVisible());

  QTest::mouseClick(button("SpB_MToolBar_MultiMKV"), Qt::LeftButton);
  EXPECT_EQ(ActiveEditorOf(&window()), aeMTMultiMKV);
  EXPECT_FALSE(window().comp<QWidget>(QStringLiteral("Pan_MT_Editors"))->isVisible());

  QTest::mouseClick(button("SpB_Sidebar_database"), Qt::LeftButton);
  EXPECT_EQ(ActiveEditorOf(&window()), aeDatabase);
  QTest::mouseClick(button("SpB_Sidebar_chapters"), Qt::LeftButton);
  EXPECT_EQ(ActiveEditorOf(&window()), aeMatroska);
  QTest::mouseClick(button("SpB_Sidebar_chapters"), Qt::LeftButton);  // the current group: nothing
  EXPECT_EQ(ActiveEditorOf(&window()), aeMatroska);
  QTest::mouseClick(button("SpB_Sidebar_Matroska"), Qt::LeftButton);
  EXPECT_EQ(ActiveEditorOf(&window()), aeMTMultiMKV);  // the tool chosen last
}

TEST_F(ShellNavigationTest, BarsServeTheEditorSwitchWhileTheyLive) {
  started();
  EXPECT_EQ(window().Hosts().Find<TCoreHooks>(), BarHolderOf(&window()));
  SwitchToEditor(&window(), QStringLiteral("qnBD2mkv"));
  EXPECT_EQ(BarHolderOf(&window())->CurrentGroup(), TPageGroup::Discs);
  EXPECT_EQ(BarHolderOf(&window())->CurrentEditor(TPageGroup::Discs), aeBD2mkv);
  EXPECT_EQ(ActiveEditorOf(&window()), aeBD2mkv);

  delete BarHolderOf(&window());
  EXPECT_EQ(window().Hosts().Find<TCoreHooks>(), nullptr);  // the core then switches on its own
  SwitchToEditor(&window(), QStringLiteral("qnOGG"));
  EXPECT_EQ(ActiveEditorOf(&window()), aeOGG);
}

// Start-up makes the pages and panels that serve the window's kit before the window is known
// to the rest of the program: each serves the window it was made for.
TEST_F(ShellNavigationTest, AStartedWindowIsServedByItsPagesAndPanels) {
  const TWindowHosts &hosts = started().Hosts();
  EXPECT_EQ(hosts.Find<TSegmentLinkPicker>(), Frm_DFF.data());
  EXPECT_NE(hosts.Find<TAuxiliaryPanelsHost>(), nullptr);
  EXPECT_NE(hosts.Find<TEditorBarsHost>(), nullptr);
  EXPECT_NE(hosts.Find<TMatroskaEditorHost>(), nullptr);
  EXPECT_NE(hosts.Find<TChapterListHost>(), nullptr);
  EXPECT_NE(hosts.Find<TTabManagementHost>(), nullptr);
  EXPECT_NE(hosts.Find<TSettingsPageHost>(), nullptr);
  // The editors that take the sets the other pages make are the window's own.
  ASSERT_NE(WindowPage<TMatroska>(), nullptr);
  EXPECT_EQ(hosts.Find<TChapterSetHost>(), static_cast<TChapterSetHost *>(WindowPage<TMatroska>()));
  ASSERT_NE(WindowPage<TMT_Tags>(), nullptr);
  EXPECT_EQ(hosts.Find<TTagSetHost>(), static_cast<TTagSetHost *>(WindowPage<TMT_Tags>()));
  EXPECT_NE(hosts.Find<TFileImportHost>(), nullptr);
  EXPECT_NE(hosts.Find<TTagsLoadHost>(), nullptr);
  EXPECT_NE(hosts.Find<TMultiChaptersTool>(), nullptr);
  EXPECT_NE(hosts.Find<TChapterNamingTool>(), nullptr);
  EXPECT_NE(hosts.Find<TTimeEditTool>(), nullptr);
  EXPECT_NE(hosts.Find<TSplitChaptersTool>(), nullptr);
}

// An object start-up makes for a window (by its class name, the deferred objects' commands, or
// an auxiliary window of its own), and the interface it serves that window.
struct TServingObject {
  const char *className;
  const void *(*served)(const TWindowHosts &hosts);
};
template <class Host>
const void *servedBy(const TWindowHosts &hosts) {
  return hosts.Find<Host>();
}
const char *const kDeferredObjects = "deferred";
// Start-up keeps one auxiliary window for the program; a second window gets one made for it.
const char *const kOwnAuxiliaryWindow = "own TFrm_DFF";
const TServingObject kServingObjects[] = {
    {"TLoadSystem", servedBy<TFileImportHost>},
    {"TMT_Tags", servedBy<TTagsLoadHost>},
    {"TMultiChaps", servedBy<TMultiChaptersTool>},
    {"TChapNaming", servedBy<TChapterNamingTool>},
    {"TTimeEdit", servedBy<TTimeEditTool>},
    {kDeferredObjects, servedBy<TSplitChaptersTool>},
    {kOwnAuxiliaryWindow, servedBy<TAuxiliaryPanelsHost>},
};

void makeServingObject(const char *className, TFrm_uvo &window) {
  if (className == kDeferredObjects)
    ProgramComposition().InstallDeferredObjectCommands(&window);
  if (className == kOwnAuxiliaryWindow)
    (new TFrm_DFF(&window))->ServeWindow(window.SharedHosts());
  for (const TAppObject &object : ProgramComposition().AppObjects())
    if (qstrcmp(object.className, className) == 0)
      object.create(window);
}

// The same object made for a second window serves that window only: the started window keeps
// its own, also once the second window is gone.
TEST_F(ShellNavigationTest, AnObjectMadeForASecondWindowServesThatWindowOnly) {
  const TWindowHosts &hosts = started().Hosts();
  for (const TServingObject &row : kServingObjects) {
    SCOPED_TRACE(row.className);
    const void *own = row.served(hosts);
    EXPECT_NE(own, nullptr);
    {
      TFrm_uvo second(ProgramWindowState());
      makeServingObject(row.className, second);
      const void *theirs = row.served(second.Hosts());
      EXPECT_NE(theirs, nullptr);
      EXPECT_NE(theirs, own);
      EXPECT_EQ(row.served(hosts), own);
    }
    EXPECT_EQ(row.served(hosts), own);
  }
}

TEST_F(ShellNavigationTest, SideBarWheelStepsTheEditorsAndWrapsOnlyWithLooping) {
  started();
  QWidget *chapters = button("SpB_Sidebar_chapters");
  wheel(chapters, -120);
  EXPECT_EQ(ActiveEditorOf(&window()), aeOGG);
  wheel(chapters, 120);
  EXPECT_EQ(ActiveEditorOf(&window()), aeMatroska);

  QTest::mouseClick(button("SpB_qN_ChapEditsBa_Converter"), Qt::LeftButton);
  ASSERT_EQ(ActiveEditorOf(&window()), aeConverter);
  WindowOptions().Looping = false;
  wheel(chapters, -120);
  EXPECT_EQ(ActiveEditorOf(&window()), aeConverter);
  WindowOptions().Looping = true;
  wheel(chapters, -120);
  EXPECT_EQ(ActiveEditorOf(&window()), aeMatroska);

  // A single small turn does nothing yet; the second one completes a step.
  QWheelEvent small(QPointF(5, 5), chapters->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -40),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(chapters, &small);
  EXPECT_EQ(ActiveEditorOf(&window()), aeMatroska);
  QApplication::sendEvent(chapters, &small);
  QApplication::sendEvent(chapters, &small);
  EXPECT_EQ(ActiveEditorOf(&window()), aeOGG);

  // Over another group the wheel selects that group.
  wheel(button("SpB_Sidebar_Disk2mkv"), -120);
  EXPECT_EQ(ActiveEditorOf(&window()), aeBD2mkv);
}

// Each group's wheel steps its editors in bar order, stays at either end without the looping
// option and wraps with it.
TEST_F(ShellNavigationTest, EachGroupsWheelStepsItsEditorsInBarOrder) {
  started();
  const struct {
    const char *groupButton;
    std::vector<int> order;
  } cases[] = {
      {"SpB_Sidebar_chapters", {aeMatroska, aeOGG, aeAVCHD, aeConverter}},
      {"SpB_Sidebar_Disk2mkv", {aeBD2mkv, aeDVD2mkv}},
      {"SpB_Sidebar_Matroska", {aeMTTags, aeMTMenu, aeMTMultiMKV}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.groupButton);
    QWidget *group = button(c.groupButton);
    QTest::mouseClick(group, Qt::LeftButton);
    ASSERT_EQ(ActiveEditorOf(&window()), c.order.front());
    WindowOptions().Looping = false;
    for (size_t i = 1; i < c.order.size(); ++i) {
      wheel(group, -120);
      EXPECT_EQ(ActiveEditorOf(&window()), c.order[i]);
    }
    wheel(group, -120);
    EXPECT_EQ(ActiveEditorOf(&window()), c.order.back());
    WindowOptions().Looping = true;
    wheel(group, -120);
    EXPECT_EQ(ActiveEditorOf(&window()), c.order.front());
    wheel(group, 120);
    EXPECT_EQ(ActiveEditorOf(&window()), c.order.back());
    WindowOptions().Looping = false;
    for (size_t i = c.order.size() - 1; i > 0; --i) wheel(group, 120);
    EXPECT_EQ(ActiveEditorOf(&window()), c.order.front());
    wheel(group, 120);
    EXPECT_EQ(ActiveEditorOf(&window()), c.order.front());
  }
}

TEST_F(ShellNavigationTest, AChoiceMadeBeforeItsPageIsBuiltIsMarkedWhenItIsBuilt) {
  started();
  const TWindowSheet discPage = DiscPageKey;
  ASSERT_FALSE(window().PageBuilt(discPage));
  EXPECT_TRUE(BarHolderOf(&window())->MarkEditor(aeDVD2mkv));
  EXPECT_FALSE(BarHolderOf(&window())->MarkEditor(aeDVD2mkv));  // already the group's choice
  EXPECT_EQ(BarHolderOf(&window())->CurrentEditor(TPageGroup::Discs), aeDVD2mkv);
  window().BuildPage(discPage);
  ASSERT_TRUE(window().PageBuilt(discPage));
  const TXBarColors &colors = XBarColors();
  EXPECT_EQ(buttonPanel("SpB_D2mkvBar_DVD")->color(), colors.PanelSpBActive);
  EXPECT_EQ(buttonPanel("SpB_D2mkvBar_Bluray")->color(), colors.PanelSpB);

  // The group shown then starts on that choice, not on its first disc.
  QTest::mouseClick(button("SpB_Sidebar_Disk2mkv"), Qt::LeftButton);
  EXPECT_EQ(ActiveEditorOf(&window()), aeDVD2mkv);
  EXPECT_EQ(buttonPanel("SpB_Sidebar_Disk2mkv")->color(), colors.PanelSpBActive);
  EXPECT_EQ(buttonPanel("SpB_Sidebar_chapters")->color(), colors.PanelSpB);
}

// The file bar's save buttons show the chosen chapter editor's picture, the list editors' New
// button that of the list editor chosen last.
TEST_F(ShellNavigationTest, TheChosenChapterEditorsPicturesShowOnItsBars) {
  started();
  TImageList *images = ImageListOf(&window(), kImL32);
  const auto shows = [images](QAbstractButton *b, int picture) {
    return b->icon().pixmap(32).toImage() == images->icon(picture).pixmap(32).toImage();
  };
  const struct {
    const char *editorButton;
    int savePicture;
    int newPicture;
  } cases[] = {
      {"SpB_qN_ChapEditsBa_OGG", 3, 3},       {"SpB_qN_ChapEditsBa_AVCHD", 4, 4},
      {"SpB_qN_ChapEditsBa_Converter", 5, 4}, {"SpB_qN_ChapEditsBa_Matroska", 2, 4},
      {"SpB_qN_ChapEditsBa_OGG", 3, 3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.editorButton);
    QTest::mouseClick(button(c.editorButton), Qt::LeftButton);
    EXPECT_TRUE(shows(button("SpB_qN_FiBa_Files_save"), c.savePicture));
    EXPECT_TRUE(shows(button("SpB_qN_FiBa_Files_save_as"), c.savePicture));
    EXPECT_TRUE(shows(button("SpB_qN_CtrlBa_AVCHD_OGG_new"), c.newPicture));
  }
}

TEST_F(ShellNavigationTest, HoverKeepsTheSelectedButtonsColours) {
  started();
  const TXBarColors &colors = XBarColors();
  TPanel *current = buttonPanel("SpB_qN_ChapEditsBa_Matroska");
  TPanel *other = buttonPanel("SpB_qN_ChapEditsBa_OGG");
  EXPECT_EQ(current->color(), colors.PanelSpBActive);
  emit button("SpB_qN_ChapEditsBa_Matroska")->mouseEnter(button("SpB_qN_ChapEditsBa_Matroska"));
  EXPECT_EQ(current->color(), colors.PanelSpBActive);
  emit button("SpB_qN_ChapEditsBa_OGG")->mouseEnter(button("SpB_qN_ChapEditsBa_OGG"));
  EXPECT_EQ(other->color(), colors.PanelSpBMouseEnter);
  emit button("SpB_qN_ChapEditsBa_OGG")->mouseLeave(button("SpB_qN_ChapEditsBa_OGG"));
  EXPECT_EQ(other->color(), colors.PanelSpB);
  // Themed defaults: silver bars, black captions.
  EXPECT_EQ(colors.PanelBar, 0xC0C0C0u);
  EXPECT_EQ(colors.SpBFont, 0u);
}

// The small buttons of every page sit on their button panels, which the bar colour reaches.
TEST_F(ShellNavigationTest, TheBarButtonColourReachesTheSmallButtonsOfEveryBuilder) {
  TFrm_uvo &form = started();
  form.BuildPage(DiscPageKey);
  const TColor painted = 0x336699;
  BarHolderOf(&window())->SetColorPanelSpB(painted);
  for (const char *name : {"SpB_Sidebar_Disk2mkv", "SpB_qN_XML_Edition_Duration", "SpB_qN_Convert_OutFolder",
                           "SpB_ChapNaming_Name1_Favs", "SpB_D2m_BD_PathTarget"}) {
    SCOPED_TRACE(name);
    TPanel *holder = buttonPanel(name);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->color(), painted);
  }
}

// Every small button the window holds sits on its own button panel, found here by where it sits:
// each takes the bar button colour, on the pages built with the window and on those built later,
// whatever its name; a marked selection button keeps its own colour.
TEST_F(ShellNavigationTest, TheBarButtonColourReachesEverySmallButtonOfTheWindow) {
  TFrm_uvo &form = started();
  const auto expectPainted = [&](TColor painted) {
    int buttons = 0;
    for (auto *holder : form.findChildren<TButtonPanel *>())
      for (auto *button : holder->findChildren<TSpeedButton *>(Qt::FindDirectChildrenOnly)) {
        ++buttons;
        if (BarHolderOf(&window())->IsSelectionButton(button) &&
            holder->color() == XBarColors().PanelSpBActive)
          continue;
        EXPECT_EQ(holder->color(), painted) << button->objectName().toStdString();
      }
    EXPECT_GT(buttons, 0);
  };
  BarHolderOf(&window())->SetColorPanelSpB(0x00336699);
  buildEveryPage();
  expectPainted(0x00336699);
  BarHolderOf(&window())->SetColorPanelSpB(0x00996633);
  expectPainted(0x00996633);
}

TEST_F(ShellNavigationTest, BarColoursRoundTripThroughTheSettingsFile) {
  started();
  BarHolderOf(&window())->SetColorPanelBar(0x00123456);
  XBarColors().SpBFontMouseEnter = 0x00ABCDEF;
  ASSERT_TRUE(WriteSettings());
  const QString text = QString::fromUtf8(readFile(ProgramFolders().SettingsFile));
  EXPECT_TRUE(text.contains(QStringLiteral("[XBarColors]\r\nPanelBar=$00123456\r\n"))) << text.toStdString();

  BarHolderOf(&window())->ResetBarColors();
  ASSERT_EQ(ReadSettings(), QString());
  EXPECT_EQ(XBarColors().PanelBar, 0x00123456u);
  EXPECT_EQ(XBarColors().SpBFontMouseEnter, 0x00ABCDEFu);
  EXPECT_EQ(window().comp<TPanel>(QStringLiteral("Pan_qN_Filebar"))->color(), 0x00123456u);
}

// A stand-in editor keeping its own list of tabs, as the editors do; its tabs hold no elements
// and the commands it does not need do nothing.
struct ListEditor : TTabbedEditor {
  QStringList tabs;
  TPageControl *pages = nullptr;
  int code = -1;
  TEditorRoles before;  // the roles of the code it stands in for, back when it goes
  ~ListEditor() override {
    if (EditorsOf(MainWindow).Roles(code).Tabs == this)
      MainWindow->Hosts().Editors().RegisterRoles(code, before);
  }
  void install(int editorCode, TPageControl *control, const QStringList &captions) {
    code = editorCode;
    pages = control;
    for (const QString &caption : captions) {
      tabs << caption;
      pages->addTab(new QWidget, caption);
    }
    before = EditorsOf(MainWindow).Roles(code);
    TEditorRoles roles = before;
    roles.Tabs = this;
    MainWindow->Hosts().Editors().RegisterRoles(code, roles);
  }
  int CurrentTabPage() override { return pages->currentIndex(); }
  bool CurrentTabHasElements() override { return false; }
  void OpenNewTab(bool) override {}
  void ClearCurrentTab() override {}
  void DuplicateCurrentTab() override {}
  void CloseTabAt(int index, int count) override {
    EXPECT_EQ(count, pages->count());
    tabs.removeAt(index);
    delete pages->widget(index);
  }
  void CloseTabRange(bool, bool) override {}
  void TabMoved(int from, int to) override { tabs.move(from, to); }
  void ShowTabPage(int) override {}
  void LeaveTabPage(int) override {}
  void SaveAllTabs(bool) override {}
  void SaveAllTabsThen(bool, std::function<void(bool)>) override {}
  QStringList visible() const {
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i) captions << pages->tabText(i);
    return captions;
  }
};

TEST_F(ShellNavigationTest, DraggedTabKeepsTheTabListInStepAndClosesItself) {
  TFrm_uvo &form = started();
  ListEditor editor;
  TPageControl *pages = form.comp<TPageControl>(QStringLiteral("PgC_ChapsMatroska"));
  editor.install(aeMatroska, pages, {"A", "B", "C", "D"});
  QTabBar *row = pages->tabBar();
  QTest::qWait(50);

  // Drag A over C with the left button.
  const QPoint start = row->tabRect(0).center();
  const QPoint target = row->tabRect(2).center() + QPoint(row->tabRect(2).width() / 4, 0);
  QTest::mousePress(row, Qt::LeftButton, Qt::NoModifier, start);
  for (int step = 1; step <= 10; ++step) QTest::mouseMove(row, start + (target - start) * step / 10);
  QTest::mouseRelease(row, Qt::LeftButton, Qt::NoModifier, target);
  // The tab row animates the drop before it moves the tab.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return editor.visible().indexOf(QStringLiteral("A")) != 0; }, kEventTimeoutMs))
      << "the drag did not move the tab";
  EXPECT_EQ(editor.tabs, editor.visible());

  // Middle-click the dragged tab: that tab goes, in the row and in the editor's list.
  const int dragged = editor.visible().indexOf(QStringLiteral("A"));
  QTest::mouseClick(row, Qt::MiddleButton, Qt::NoModifier, row->tabRect(dragged).center());
  EXPECT_FALSE(editor.tabs.contains(QStringLiteral("A")));
  EXPECT_EQ(editor.tabs, editor.visible());
  EXPECT_EQ(editor.tabs.size(), 3);
}

TEST_F(ShellNavigationTest, TabWheelStopsAtTheEndsWithoutLooping) {
  TFrm_uvo &form = started();
  ListEditor editor;
  TPageControl *pages = form.comp<TPageControl>(QStringLiteral("PgC_ChapsMatroska"));
  editor.install(aeMatroska, pages, {"A", "B"});
  pages->setCurrentIndex(1);
  WindowOptions().Looping = false;
  wheel(pages->tabBar(), -120);
  EXPECT_EQ(pages->currentIndex(), 1);
  WindowOptions().Looping = true;
  wheel(pages->tabBar(), -120);
  EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(ShellNavigationTest, TabMenuListsTabsDirectlyUpToSixtyThenInGroupsOfFifty) {
  TFrm_uvo &form = started();
  TPageControl *pages = form.comp<TPageControl>(QStringLiteral("PgC_ChapsMatroska"));
  for (int i = 1; i <= 61; ++i) pages->addTab(new QWidget, QStringLiteral("t%1").arg(i));
  QMenu *tabs = form.comp<QAction>(QStringLiteral("Mit_PgCTabs"))->menu();
  auto listed = [&] {
    QStringList texts;
    for (QAction *item : tabs->actions())
      if (item->property("tabListItem").toBool() && !item->isSeparator())
        texts << item->text();
    return texts;
  };
  BuildTabsMenu(&form, -1);
  EXPECT_EQ(listed(), (QStringList{"1 - 50", "51 - 61"}));
  delete pages->widget(60);
  BuildTabsMenu(&form, -1);
  EXPECT_EQ(listed().size(), 60);
  // The close-all items stay in the submenu.
  EXPECT_TRUE(tabs->actions().contains(form.comp<QAction>(QStringLiteral("Mit_PgCTabCloseAll"))));
}

TEST_F(ShellNavigationTest, UnconnectedBarButtonsAreDisabledUntilTheirToolFillsThem) {
  started();
  // Without the multiple-chapter page's routines its feature-bar button stays off until they
  // come.
  window().Hosts().Withdraw(window().Hosts().Find<TMultiChaptersTool>());
  QTest::mouseClick(button("SpB_qN_ChapEditsBa_OGG"), Qt::LeftButton);
  QTest::mouseClick(button("SpB_qN_ChapEditsBa_Matroska"), Qt::LeftButton);
  EXPECT_FALSE(button("SpB_qN_FeatBa_MultiChaps")->isEnabled());
  RoutineRecorder recorder(&window());
  recorder.RecordTools();
  QTest::mouseClick(button("SpB_qN_ChapEditsBa_OGG"), Qt::LeftButton);
  QTest::mouseClick(button("SpB_qN_ChapEditsBa_Matroska"), Qt::LeftButton);
  ASSERT_TRUE(button("SpB_qN_FeatBa_MultiChaps")->isEnabled());
  recorder.calls.clear();
  QTest::mouseClick(button("SpB_qN_FeatBa_MultiChaps"), Qt::LeftButton);
  EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("tools:MultiChapsShowPage(1)")});
}

// A control's help shows when the pointer enters it; what leaving it does to the status bar
// depends on the way it was declared, and on a result kept before or while the pointer was on it.
TEST_F(ShellNavigationTest, DeclaredHelpShowsOnEnterAndLeavesTheStatusBarByItsWay) {
  TFrm_uvo &form = started();
  auto *status = form.comp<TStatusBar>(QStringLiteral("StB_uvo"));
  ASSERT_NE(status, nullptr);
  const QString help = QStringLiteral("help of the control");
  const QString saved = QStringLiteral("saved");
  const struct {
    THelpLeave leave;
    bool keptBefore;   // a result was kept before the pointer came
    bool keptWhileOn;  // a result was shown and kept while the pointer was on the control
    QString afterLeave;
    QString afterSecondLeave;
  } cases[] = {
      {THelpLeave::KeepResult, false, false, QString(), QString()},
      {THelpLeave::KeepResult, false, true, saved, QString()},
      {THelpLeave::KeepResult, true, false, help, QString()},
      {THelpLeave::Clear, false, true, QString(), QString()},
      {THelpLeave::DropKeptResult, true, false, QString(), QString()},
      {THelpLeave::DropKeptResult, false, true, saved, QString()},
      {THelpLeave::Stay, false, false, help, help},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << "leave " << int(c.leave) << " kept before " << c.keptBefore
                                      << " kept while on " << c.keptWhileOn);
    QLineEdit control(&form);
    BindDeclaredHelp(
        &control, [help] { return help; }, true, c.leave);
    ShowStatus(nullptr, clBtnFace, QString(), false);
    RunState().KeepStatusOnce = c.keptBefore;
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(&control, &enter);
    EXPECT_EQ(status->panelText(), help);
    if (c.keptWhileOn) {
      ShowStatus(nullptr, WindowOptions().ColorOK, saved, false);
      RunState().KeepStatusOnce = true;
    }
    QApplication::sendEvent(&control, &leave);
    EXPECT_EQ(status->panelText(), c.afterLeave);
    QApplication::sendEvent(&control, &leave);
    EXPECT_EQ(status->panelText(), c.afterSecondLeave);
    RunState().KeepStatusOnce = false;
  }
}

}  // namespace
}  // namespace quillon::test
