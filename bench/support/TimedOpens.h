// The loop of the benchmarks that open files in the started main window.
#pragma once

#include "support/StartedWindow.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <functional>

namespace quillon {

// Opens `commandLine` in a started window as `quillon COMMAND_LINE` does, once an iteration, timed
// until the window has painted what it opened. After each open (not timed) `openedWhole` must
// hold for the window, and every tab is closed again. `file` is the file the command line opens,
// empty when it could not be made.
inline void TimeOpens(benchmark::State &state, const QString &file, const QStringList &commandLine,
                      const std::function<bool(const TStartedWindow &)> &openedWhole) {
  if (file.isEmpty()) {
    state.SkipWithError("the file could not be made");
    return;
  }
  TStartedWindow window;
  if (!window.IsStarted()) {
    state.SkipWithError("the window did not start");
    return;
  }
  bool whole = true;
  for (auto _ : state) {
    window.OpenFromCommandLine(commandLine);
    state.PauseTiming();
    whole = whole && openedWhole(window);
    window.CloseAllTabs();
    state.ResumeTiming();
  }
  if (!whole)
    state.SkipWithError("the file did not open whole");
}

}  // namespace quillon
