// Two main windows side by side, each with its own bar holder, the second built after the first:
// each keeps the rows, frames and bar holder of its own bars, so building or working one window
// leaves the other's bars as they were.
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ProgramComposition.h"
#include "shell/app/ShellDispatch.h"
#include "shell/texts/Recaption.h"
#include "shell/window/BarFrames.h"
#include "shell/window/ButtonBars.h"
#include "support/FixturePage.h"

namespace quillon::test {
namespace {

void BuildEveryPage(TFrm_uvo &form) {
  for (const TDeferredPageEntry &page : ProgramComposition().DeferredPages()) form.BuildPage(page.page);
  for (const TDeferredPartEntry &part : ProgramComposition().DeferredParts()) form.BuildPage(part.part);
}

class WindowBarsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetMainWindow(&window());
    buildEveryPage();
    CreateXBar(&window());
    m_second = std::make_unique<TFrm_uvo>(ProgramWindowState());
    BuildEveryPage(*m_second);
    CreateXBar(m_second.get());
  }
  void TearDown() override {
    m_second.reset();
    ShellTest::TearDown();
  }
  TFrm_uvo &second() { return *m_second; }

  template <class T = QWidget>
  static T *named(TFrm_uvo &form, const char *name) {
    auto *found = form.comp<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // The declared bar buttons of a window (the selection buttons, which their bars mark instead,
  // left out).
  static std::vector<TSpeedButton *> commandButtons(TFrm_uvo &form) {
    std::vector<TSpeedButton *> buttons;
    ForEachDeclaredBarCommand(&form, [&](const TDeclaredBarCommand &row) {
      auto *button = qobject_cast<TSpeedButton *>(row.control.data());
      if (button && !BarHolderOf(&form)->IsSelectionButton(button))
        buttons.push_back(button);
    });
    return buttons;
  }
  static void disableAll(const std::vector<TSpeedButton *> &buttons) {
    for (TSpeedButton *button : buttons) button->setEnabled(false);
  }
  // The buttons whose state differs from their row's rule for the active editor.
  static QStringList againstTheirRule(const std::vector<TSpeedButton *> &buttons) {
    QStringList wrong;
    for (TSpeedButton *button : buttons)
      if (button->isEnabled() != BarButtonConnected(button, ActiveEditorOf(MainWindowOf(button))))
        wrong << button->objectName();
    return wrong;
  }
  static int enabledCount(const std::vector<TSpeedButton *> &buttons) {
    return int(std::count_if(buttons.begin(), buttons.end(),
                             [](TSpeedButton *button) { return button->isEnabled(); }));
  }

private:
  std::unique_ptr<TFrm_uvo> m_second;
};

TEST_F(WindowBarsTest, EachWindowHasItsOwnBarHolderAndFindsItThroughItsControls) {
  TXBar *first = BarHolderOf(&window());
  TXBar *own = BarHolderOf(&second());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(first, own);
  EXPECT_EQ(first->Window(), &window());
  EXPECT_EQ(own->Window(), &second());
  EXPECT_EQ(BarHolderOf(named(window(), "SpB_qN_FiBa_Open_Files")), first);
  EXPECT_EQ(BarHolderOf(named(second(), "SpB_qN_FiBa_Open_Files")), own);
  EXPECT_EQ(BarHolderOf(nullptr), nullptr);

  delete own;
  EXPECT_EQ(BarHolderOf(&second()), nullptr);  // a holder that went serves no more
  EXPECT_EQ(BarHolderOf(&window()), first);
}

// The first window's buttons keep their rows: wired, they reach the first window's stand-ins and
// its bar holder enables them by their rule, not the second window's.
TEST_F(WindowBarsTest, TheFirstWindowsButtonsKeepTheirRowsOnceASecondWindowIsBuilt) {
  RoutineRecorder first(&window());
  RoutineRecorder own(&second());
  for (RoutineRecorder *recorder : {&first, &own}) {
    recorder->RecordLoadSystem();
    recorder->RecordTools();
    recorder->RecordPanels();
  }
  const std::vector<TSpeedButton *> firstButtons = commandButtons(window());
  const std::vector<TSpeedButton *> ownButtons = commandButtons(second());
  ASSERT_FALSE(firstButtons.empty());
  EXPECT_EQ(firstButtons.size(), ownButtons.size());

  for (int code : {aeOGG, aeMTTags, aeConverter}) {
    SCOPED_TRACE(code);
    SetActiveEditor(&window(), code);
    SetActiveEditor(&second(), code);
    disableAll(firstButtons);
    disableAll(ownButtons);
    BarHolderOf(&window())->UpdateButtonStates();
    EXPECT_EQ(againstTheirRule(firstButtons), QStringList());
    EXPECT_GT(enabledCount(firstButtons), 0);
    EXPECT_EQ(enabledCount(ownButtons), 0) << "the first window's holder left the second's buttons alone";
    // The second window's holder updates its own buttons only.
    disableAll(firstButtons);
    BarHolderOf(&second())->UpdateButtonStates();
    EXPECT_EQ(againstTheirRule(ownButtons), QStringList());
    EXPECT_EQ(enabledCount(firstButtons), 0);
  }

  SetActiveEditor(&window(), aeOGG);
  BarHolderOf(&window())->UpdateButtonStates();
  auto *open = named<TSpeedButton>(window(), "SpB_qN_FiBa_Open_Files");
  EXPECT_TRUE(open->property("shellButtonWired").toBool());
  QTest::mouseClick(open, Qt::LeftButton);
  EXPECT_EQ(first.calls, QStringList{QStringLiteral("load:OpenFiles(0)")});
  EXPECT_EQ(own.calls, QStringList());
}

// A language switch writes the captions of both windows' bars.
TEST_F(WindowBarsTest, BothWindowsBarsTakeTheirCaptionsAgain) {
  for (TFrm_uvo *form : {&window(), &second()})
    for (const char *name : {"SpB_qN_FiBa_Open_Files", "SpB_Sidebar_database", "SpB_MT_FiBa_OpenFiles"})
      named<TSpeedButton>(*form, name)->setText(QStringLiteral("stale"));
  ApplyInterfaceTexts(TTextSection::Bars);
  for (const char *name : {"SpB_qN_FiBa_Open_Files", "SpB_Sidebar_database", "SpB_MT_FiBa_OpenFiles"}) {
    SCOPED_TRACE(name);
    const QString text = named<TSpeedButton>(window(), name)->text();
    EXPECT_NE(text, QStringLiteral("stale"));
    EXPECT_EQ(named<TSpeedButton>(second(), name)->text(), text);
  }
}

// Each holder paints the bars, strips, buttons and captions of its own window.
TEST_F(WindowBarsTest, EachHolderPaintsItsOwnWindowsBars) {
  const struct {
    TFrm_uvo *form;
    TColor colour;
  } windows[] = {{&window(), 0x00123456}, {&second(), 0x00654321}};
  for (const auto &w : windows) {
    TXBar *bars = BarHolderOf(w.form);
    bars->SetColorPanelBar(w.colour);
    bars->SetColorPanelDown(w.colour);
    bars->SetColorPanelSpB(w.colour);
    bars->SetColorSpBFont(w.colour);
  }
  for (const auto &w : windows) {
    SCOPED_TRACE(w.form == &window() ? "first" : "second");
    for (const char *panel : {"Pan_qN_Filebar", "Pan_qN_Filebar_down", "Pan_MT_Filebar",
                              "Pan_uvo_Sidebar_down", "Pan_SpB_qN_FiBa_Open_Files"})
      EXPECT_EQ(named<TPanel>(*w.form, panel)->color(), w.colour) << panel;
    EXPECT_EQ(
        named(*w.form, "SpB_qN_FiBa_Open_Files")->palette().color(QPalette::Active, QPalette::ButtonText),
        toQColor(w.colour));
  }
}

// A bar option shown or hidden for one window leaves the other's strips as they are.
TEST_F(WindowBarsTest, ABarOptionActsOnTheGivenWindowsStripsOnly) {
  const struct {
    void (*apply)(TWindowOptions &, bool, TFrm_uvo *);
    std::vector<const char *> strips;
  } cases[] = {
      {ApplyShowSidebar, {"Pan_uvo_Sidebar_down"}},
      {ApplyShowFilebar, {"Pan_qN_Filebar_down", "Pan_MT_Filebar_down"}},
      {ApplyShowFeaturebar, {"Pan_qN_Featurebar_down"}},
      {ApplyShowControllbar, {"Pan_qN_Controllbar_down", "Pan_MT_Ctrlbar_down"}},
  };
  for (const auto &c : cases) {
    for (TFrm_uvo *hidden : {&window(), &second()}) {
      TFrm_uvo *other = hidden == &window() ? &second() : &window();
      c.apply(WindowOptions(), false, hidden);
      for (const char *strip : c.strips) {
        EXPECT_TRUE(named(*hidden, strip)->isHidden()) << strip;
        EXPECT_FALSE(named(*other, strip)->isHidden()) << strip;
      }
      c.apply(WindowOptions(), true, hidden);
      for (const char *strip : c.strips) EXPECT_FALSE(named(*hidden, strip)->isHidden()) << strip;
    }
  }
}

}  // namespace
// A group chosen again on a window's side bar makes that window's editor of the group active
// again, and no other window's.
TEST_F(WindowBarsTest, ASideBarGroupChosenAgainActivatesItsEditorInItsOwnWindow) {
  SetActiveEditor(&window(), aeOGG);
  const std::optional<TPageGroup> firstGroup = BarHolderOf(&window())->CurrentGroup();
  for (const char *group : {"SpB_Sidebar_Matroska", "SpB_Sidebar_database", "SpB_Sidebar_Matroska"}) {
    SCOPED_TRACE(group);
    QTest::mouseClick(named<TSpeedButton>(second(), group), Qt::LeftButton);
  }
  EXPECT_EQ(ActiveEditorOf(&second()), aeMTTags);
  EXPECT_EQ(BarHolderOf(&second())->CurrentGroup(), TPageGroup::MatroskaTools);
  EXPECT_EQ(ActiveEditorOf(&window()), aeOGG);
  EXPECT_EQ(BarHolderOf(&window())->CurrentGroup(), firstGroup);
}

// The pointer on a bar button of the second window shows the button's help in the second
// window's status bar; the first window's status bar keeps what it showed.
TEST_F(WindowBarsTest, ABarButtonsHelpShowsInItsOwnWindowsStatusBar) {
  WindowOptions().ShowHelpStB = true;
  SetActiveEditor(&window(), aeMatroska);
  SetActiveEditor(&second(), aeMatroska);
  auto *firstStatus = named<TStatusBar>(window(), "StB_uvo");
  auto *secondStatus = named<TStatusBar>(second(), "StB_uvo");
  firstStatus->setPanelText(QStringLiteral("first"));
  secondStatus->setPanelText(QString());
  auto *button = named<TSpeedButton>(second(), "SpB_qN_FiBa_Files_save");
  const std::optional<TBarHelp> help = BarButtonHelp(button, aeMatroska);
  ASSERT_TRUE(help && !help->text.isEmpty());
  emit button->mouseEnter(button);
  EXPECT_EQ(secondStatus->panelText(), help->text);
  EXPECT_EQ(firstStatus->panelText(), QStringLiteral("first"));
  emit button->mouseLeave(button);
  EXPECT_TRUE(secondStatus->panelText().isEmpty());
  EXPECT_EQ(firstStatus->panelText(), QStringLiteral("first"));
}

}  // namespace quillon::test
