/*
 * Runs the quillon executable against a private Xvfb server and works its windows through xdotool.
 * SetUp starts the server and learns the display name, which environment() then passes to the
 * program and to the xdotool calls. A test calls startProgram, waits for a window, sends keys to
 * the window id it got, and ends with closeProgram. No event loop runs here, so process state and
 * output advance just inside QProcess's blocking wait calls, which is why the polls make such
 * calls themselves.
 */
#include "support/ProgramOnDisplay.h"

#include <QStandardPaths>

#include <csignal>

namespace quillon::test {

void ProgramOnDisplayTest::SetUp() {
  QuillonHomeTest::SetUp();
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "Xvfb and xdotool are needed (test.sh installs them)";
  // Xvfb picks a free display itself and names it on standard output. It never resets: by
  // default a server resets when its last client leaves, which drops a client that is still
  // connecting (the program starting while one of the xdotool searches ends).
  m_xvfb.start(QStringLiteral("Xvfb"),
               {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
  ASSERT_TRUE(m_xvfb.waitForStarted(kEventTimeoutMs));
  // waitForReadyRead is what fetches data from the pipe; canReadLine alone would look at an
  // unchanged buffer. A server that prints "5" makes the display ":5".
  ASSERT_TRUE(pollUntil([&] { return m_xvfb.canReadLine() || m_xvfb.waitForReadyRead(50); }));
  m_display = u':' + QString::fromLatin1(m_xvfb.readLine().trimmed());
}

// GoogleTest calls this also after SetUp skipped or failed, so either process may never have
// started. The program goes first, as it is a client of the server.
void ProgramOnDisplayTest::TearDown() {
  if (m_program.state() != QProcess::NotRunning) {
    m_program.kill();
    m_program.waitForFinished(10000);
  }
  if (m_xvfb.state() != QProcess::NotRunning) {
    // SIGTERM gives Xvfb the chance to remove its lock file and socket; the kill is for a server
    // that does not react.
    m_xvfb.terminate();
    if (!m_xvfb.waitForFinished(10000))
      m_xvfb.kill();
  }
  QuillonHomeTest::TearDown();
}

QProcessEnvironment ProgramOnDisplayTest::environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), m_display);
  // With this variable left in, programs could open on the Wayland session of whoever runs the
  // tests instead of on Xvfb.
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  return environment;
}

std::optional<QByteArray> ProgramOnDisplayTest::xdotool(const QStringList &arguments) const {
  QProcess tool;
  tool.setProcessEnvironment(environment());
  tool.start(QStringLiteral("xdotool"), arguments);
  // waitForFinished is also false when xdotool could not be started, so that case gives nothing
  // too.
  if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    return std::nullopt;
  return tool.readAllStandardOutput();
}

QStringList ProgramOnDisplayTest::visibleWindows() const {
  const auto found =
      xdotool({"search", "--onlyvisible", "--pid", QString::number(m_program.processId()), "--name", "."});
  return found ? QString::fromLatin1(*found).split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

void ProgramOnDisplayTest::keys(const QString &window, const QStringList &keyArguments) {
  // --sync waits until the focus has arrived; keys sent earlier could reach another window.
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
  ASSERT_TRUE(xdotool(keyArguments));
}

void ProgramOnDisplayTest::startProgram(const QStringList &arguments) {
  QProcessEnvironment env = environment();
  env.insert(QStringLiteral("QUILLON_HOME"), home());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // The leak suppression of the .po parser, read at start, needs full allocation stacks. The
  // X keyboard library hands strndup names without a terminator, which strict string checks
  // take for an overflow though strndup stops at the length.
  const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
  // Options already set by the caller are kept in front: "detect_leaks=1" becomes
  // "detect_leaks=1:fast_unwind_on_malloc=0:strict_string_checks=0".
  env.insert(
      QStringLiteral("ASAN_OPTIONS"),
      asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("fast_unwind_on_malloc=0:strict_string_checks=0"));
  m_program.setProcessEnvironment(env);
  // Sanitizer reports go to standard error; merged, they are found by the one readAll in
  // closeProgram and diagnosis.
  m_program.setProcessChannelMode(QProcess::MergedChannels);
  m_program.start(QStringLiteral(QUILLON_BINARY), arguments);
  ASSERT_TRUE(m_program.waitForStarted(kEventTimeoutMs));
}

QString ProgramOnDisplayTest::waitForMainWindow() {
  QString window;
  // The result of the poll is not needed: after a timeout or an early end of the program `window`
  // is still empty, which the check below reports. diagnosis() runs just when that check fails.
  pollUntil([&] {
    const auto found = xdotool({"search", "--onlyvisible", "--pid", QString::number(m_program.processId()),
                                "--name", "^Quillon \\("});
    window = found ? QString::fromLatin1(*found).section(u'\n', 0, 0) : QString();
    // Without an event loop only a wait tells that the program has ended.
    return !window.isEmpty() || m_program.waitForFinished(0);
  });
  EXPECT_FALSE(window.isEmpty()) << "no window on " << m_display.toStdString() << ": " << diagnosis();
  return window;
}

QString ProgramOnDisplayTest::waitForOtherWindow(const QString &window) {
  QString other;
  // If several other windows are shown at the same poll, the last one listed is returned.
  pollUntil([&] {
    for (const QString &shown : visibleWindows())
      if (shown != window)
        other = shown;
    return !other.isEmpty() || m_program.waitForFinished(0);
  });
  EXPECT_FALSE(other.isEmpty()) << "no second window: " << diagnosis();
  return other;
}

std::string ProgramOnDisplayTest::diagnosis() {
  std::string text;
  if (m_program.state() == QProcess::NotRunning)
    text += "ended with " + std::to_string(m_program.exitCode()) +
            (m_program.exitStatus() == QProcess::CrashExit ? " (crash)" : "") + "\n";
  // readAll empties the buffer, so a later closeProgram checks only the output that comes after
  // this.
  text += "output: " + m_program.readAll().toStdString() + "\nwindows:";
  const auto windows = xdotool({"search", "--pid", QString::number(m_program.processId()), "--name", "."});
  for (const QString &id :
       windows ? QString::fromLatin1(*windows).split(u'\n', Qt::SkipEmptyParts) : QStringList()) {
    const auto name = xdotool({"getwindowname", id});
    text += " [" + id.toStdString() + " " + (name ? name->trimmed().toStdString() : "?") + "]";
  }
  if (!QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty() &&
      m_program.state() != QProcess::NotRunning) {
    QByteArray stacks;
    runProgram(QStringLiteral("gdb"),
               {"-p", QString::number(m_program.processId()), "-batch", "-ex", "thread apply all bt 40"},
               &stacks);
    text += "\nstacks:\n" + stacks.toStdString();
  }
  return text;
}

void ProgramOnDisplayTest::closeProgram() {
  ::kill(pid_t(m_program.processId()), SIGTERM);
  ASSERT_TRUE(m_program.waitForFinished(kEventTimeoutMs));
  const QByteArray output = m_program.readAll();
  // A program that does not handle SIGTERM is ended by it, which Qt reports as CrashExit; passing
  // therefore needs an orderly shutdown with code 0.
  EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(m_program.exitCode(), 0) << output.toStdString();
  EXPECT_FALSE(output.contains("Sanitizer")) << output.toStdString();
}

}  // namespace quillon::test
