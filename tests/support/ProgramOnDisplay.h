// The real program on a real X display (Xvfb), driven by keys as a user would with xdotool:
// the fixture of the tests that run the quillon executable with its window.
#pragma once

#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <optional>
#include <string>

namespace quillon::test {

// Asks `done` every 50 ms (it may start a program) until it holds; the bound only turns a hang
// into a failure.
template <typename Condition>
bool pollUntil(Condition done, int timeoutMs = kEventTimeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired())
      return false;
    QThread::msleep(50);
  }
  return true;
}

class ProgramOnDisplayTest : public QuillonHomeTest {
protected:
  // Starts Xvfb (the test is skipped when Xvfb or xdotool is missing).
  void SetUp() override;
  // Kills a program still running and ends Xvfb.
  void TearDown() override;

  // This process's environment on the test's display.
  QProcessEnvironment environment() const;
  // Runs xdotool on the test's display; its standard output, or nothing when it failed.
  std::optional<QByteArray> xdotool(const QStringList &arguments) const;
  // The program's shown top-level windows.
  QStringList visibleWindows() const;
  // Gives a window the keyboard (there is no window manager to do it) and sends it keys.
  void keys(const QString &window, const QStringList &keyArguments);

  // Starts the program with the test's home on the display.
  void startProgram(const QStringList &arguments);
  // The main window once it is shown; empty (and the test failed) when it never came.
  QString waitForMainWindow();
  // The first shown window of the program other than `window`, once there is one.
  QString waitForOtherWindow(const QString &window);
  // What the program shows and where its threads stand, for a failure that finds no window.
  std::string diagnosis();
  // Ends the program as a desktop session does and checks that it ended cleanly.
  void closeProgram();

  QProcess m_program;

private:
  QProcess m_xvfb;
  QString m_display;
};

}  // namespace quillon::test
