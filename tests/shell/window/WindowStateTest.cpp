// The kit reads the options of the window its controls belong to: two windows on records of
// their own wrap their lists and tabs each by its own option, a dialog a window made follows
// that window, and a control outside any window follows the program's records.
#include <QComboBox>
#include <QDialog>

#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

namespace quillon::test {
namespace {

class WindowStateTest : public ShellTest {};

// Where a list and a tab row of three entries, made on `parent`, are after a step past their
// last entry: 0 when they wrapped, 2 when they stayed.
struct StepOutcome {
  int list = -1;
  int tabs = -1;
};

StepOutcome stepPastTheEnd(QWidget *parent) {
  auto *combo = new QComboBox(parent);
  combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  combo->setCurrentIndex(2);
  StepItemIndex(combo, true, false);

  auto *pages = new TPageControl(parent);
  for (const char *caption : {"1", "2", "3"}) pages->addTab(new QWidget(pages), QLatin1String(caption));
  pages->setCurrentIndex(2);
  TabMouseWheel(pages, -120);
  return {combo->currentIndex(), pages->currentIndex()};
}

TEST_F(WindowStateTest, ListsAndTabsWrapByTheLoopingOptionOfTheirOwnWindow) {
  TRunState run;
  TWindowOptions loopingOptions;
  loopingOptions.Looping = true;
  TWindowOptions stoppingOptions;
  stoppingOptions.Looping = false;
  TFrm_uvo looping(TWindowState{loopingOptions, run});
  TFrm_uvo stopping(TWindowState{stoppingOptions, run});
  QDialog dialogOfLooping(&looping);
  QDialog dialogOfStopping(&stopping);

  // The program's own option set against each window's shows which record a control reads.
  for (const bool programLooping : {false, true}) {
    WindowOptions().Looping = programLooping;
    struct Case {
      const char *where;
      QWidget *parent;
      bool wraps;
    } cases[] = {
        {"looping window", &looping, true},
        {"stopping window", &stopping, false},
        {"dialog of the looping window", &dialogOfLooping, true},
        {"dialog of the stopping window", &dialogOfStopping, false},
        {"no window", nullptr, programLooping},
    };
    for (const Case &c : cases) {
      QWidget loose;
      const StepOutcome outcome = stepPastTheEnd(c.parent ? c.parent : &loose);
      const int expected = c.wraps ? 0 : 2;
      EXPECT_EQ(outcome.list, expected) << c.where << " with the program's option " << programLooping;
      EXPECT_EQ(outcome.tabs, expected) << c.where << " with the program's option " << programLooping;
    }
  }
  WindowOptions().Looping = true;
}

}  // namespace
}  // namespace quillon::test
