// The main road with the real program on a real X display (Xvfb), driven by keys as a user
// would with xdotool: `quillon movie.mkv` opens the file into the Matroska editor, Ctrl+I
// appends an OGM chapter text through the file dialog, Ctrl+S saves into the Matroska file
// with mkvpropedit, and mkvextract reads the chapters back.
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <optional>

namespace quillon::test {
namespace {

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

class MainRoadEndToEndTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "Xvfb and xdotool are needed (test.sh installs them)";
    // Xvfb picks a free display itself and names it on standard output. It never resets: by
    // default a server resets when its last client leaves, which drops a client that is still
    // connecting (the program starting while one of the xdotool searches below ends).
    m_xvfb.start(QStringLiteral("Xvfb"),
                 {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(m_xvfb.waitForStarted(kEventTimeoutMs));
    ASSERT_TRUE(pollUntil([&] { return m_xvfb.canReadLine() || m_xvfb.waitForReadyRead(50); }));
    m_display = u':' + QString::fromLatin1(m_xvfb.readLine().trimmed());
  }
  void TearDown() override {
    if (m_program.state() != QProcess::NotRunning) {
      m_program.kill();
      m_program.waitForFinished(10000);
    }
    if (m_xvfb.state() != QProcess::NotRunning) {
      m_xvfb.terminate();
      if (!m_xvfb.waitForFinished(10000))
        m_xvfb.kill();
    }
    QuillonHomeTest::TearDown();
  }

  QProcessEnvironment environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
  }
  // Runs xdotool on the test's display; its standard output, or nothing when it failed.
  std::optional<QByteArray> xdotool(const QStringList &arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
      return std::nullopt;
    return tool.readAllStandardOutput();
  }
  // The program's shown top-level windows.
  QStringList visibleWindows() const {
    const auto found =
        xdotool({"search", "--onlyvisible", "--pid", QString::number(m_program.processId()), "--name", "."});
    return found ? QString::fromLatin1(*found).split(u'\n', Qt::SkipEmptyParts) : QStringList();
  }
  // Gives a window the keyboard (there is no window manager to do it) and sends it keys.
  void keys(const QString &window, const QStringList &keyArguments) {
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
    ASSERT_TRUE(xdotool(keyArguments));
  }

  void startProgram(const QStringList &arguments) {
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("QUILLON_HOME"), home());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The leak suppression of the .po parser, read at start, needs full allocation stacks. The
    // X keyboard library hands strndup names without a terminator, which strict string checks
    // take for an overflow though strndup stops at the length.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               asan + (asan.isEmpty() ? "" : ":") +
                   QStringLiteral("fast_unwind_on_malloc=0:strict_string_checks=0"));
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(QStringLiteral(QUILLON_BINARY), arguments);
    ASSERT_TRUE(m_program.waitForStarted(kEventTimeoutMs));
  }
  // What the program shows and where its threads stand, for a failure that finds no window.
  std::string diagnosis() {
    std::string text;
    if (m_program.state() == QProcess::NotRunning)
      text += "ended with " + std::to_string(m_program.exitCode()) +
              (m_program.exitStatus() == QProcess::CrashExit ? " (crash)" : "") + "\n";
    text += "output: " + m_program.readAll().toStdString() + "\nwindows:";
    const auto windows = xdotool({"search", "--pid", QString::number(m_program.processId()), "--name", "."});
    for (const QString &id :
         windows ? QString::fromLatin1(*windows).split(u'\n', Qt::SkipEmptyParts) : QStringList()) {
      const auto name = xdotool({"getwindowname", id});
      text += " [" + id.toStdString() + " " + (name ? name->trimmed().toStdString() : "?") + "]";
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty()) {
      QByteArray stacks;
      runProgram(QStringLiteral("gdb"),
                 {"-p", QString::number(m_program.processId()), "-batch", "-ex", "thread apply all bt 40"},
                 &stacks);
      text += "\nstacks:\n" + stacks.toStdString();
    }
    return text;
  }
  // Ends the program as a desktop session does and checks that it ended cleanly.
  void closeProgram() {
    ::kill(pid_t(m_program.processId()), SIGTERM);
    ASSERT_TRUE(m_program.waitForFinished(kEventTimeoutMs));
    const QByteArray output = m_program.readAll();
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(m_program.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Sanitizer")) << output.toStdString();
  }

  QProcess m_xvfb;
  QProcess m_program;
  QString m_display;
};

// The chapter names mkvextract reads from a Matroska file, in file order.
QStringList chapterNames(const QString &matroskaFile) {
  QByteArray output;
  if (runProgram(QStringLiteral("mkvextract"), {matroskaFile, "chapters", "-"}, &output) != 0)
    return {};
  QStringList names;
  static const QRegularExpression name(QStringLiteral("<ChapterString>([^<]*)</ChapterString>"));
  for (const auto &match : name.globalMatch(QString::fromUtf8(output))) names << match.captured(1);
  return names;
}

TEST_F(MainRoadEndToEndTest, OpenAppendSaveIntoTheMatroskaFileAndReadBack) {
  const QString chapters = homeFile(QStringLiteral("in.xml"));
  writeFile(chapters, R"(<?xml version="1.0"?>
<Chapters><EditionEntry>
<ChapterAtom><ChapterTimeStart>00:00:00.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Intro</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>
<ChapterAtom><ChapterTimeStart>00:00:01.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Middle</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>
</EditionEntry></Chapters>
)");
  const QString movie = makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")), {{"--chapters", chapters}});
  const QString extra = homeFile(QStringLiteral("extra.txt"));
  writeFile(extra, "CHAPTER01=00:00:02.000\nCHAPTER01NAME=Appended\n");
  ASSERT_EQ(chapterNames(movie), (QStringList{"Intro", "Middle"}));

  startProgram({movie});
  // The main window shows once the file is in the tree.
  QString window;
  pollUntil(
      [&] {
        const auto found = xdotool({"search", "--onlyvisible", "--pid",
                                    QString::number(m_program.processId()), "--name", "^Quillon \\("});
        window = found ? QString::fromLatin1(*found).section(u'\n', 0, 0) : QString();
        // Without an event loop only a wait tells that the program has ended.
        return !window.isEmpty() || m_program.waitForFinished(0);
      },
      kEventTimeoutMs);
  ASSERT_FALSE(window.isEmpty()) << "no window on " << m_display.toStdString() << ": " << diagnosis();

  // Append Files: the file dialog opens with its name field focused.
  keys(window, {"key", "ctrl+i"});
  QString dialog;
  ASSERT_TRUE(pollUntil(
      [&] {
        for (const QString &shown : visibleWindows())
          if (shown != window)
            dialog = shown;
        return !dialog.isEmpty();
      },
      kEventTimeoutMs));
  keys(dialog, {"type", "--delay", "5", extra});
  keys(dialog, {"key", "Return"});
  ASSERT_TRUE(pollUntil([&] { return visibleWindows() == QStringList{window}; }));

  // Save File writes the chapters into the Matroska file.
  keys(window, {"key", "ctrl+s"});
  EXPECT_TRUE(pollUntil([&] { return chapterNames(movie).contains(QStringLiteral("Appended")); }));
  closeProgram();
  EXPECT_EQ(chapterNames(movie), (QStringList{"Intro", "Middle", "Appended"}));
}

}  // namespace
}  // namespace quillon::test
