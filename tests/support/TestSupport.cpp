#include "TestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <poll.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <csignal>
#include <thread>

namespace quillon::test {

void QuillonHomeTest::SetUp() {
  ASSERT_TRUE(m_home.isValid());
  m_previousFolder = QDir::currentPath();
  // Remembered only if set, so that TearDown can tell a variable that was empty from one that was
  // absent.
  if (qEnvironmentVariableIsSet("QUILLON_HOME"))
    m_previous = qgetenv("QUILLON_HOME");
  // Set in the real environment, so programs started by the test inherit the scratch home as well.
  qputenv("QUILLON_HOME", QFile::encodeName(m_home.path()));
}

void QuillonHomeTest::TearDown() {
  QDir::setCurrent(m_previousFolder);
  if (m_previous)
    qputenv("QUILLON_HOME", *m_previous);
  else
    qunsetenv("QUILLON_HOME");
}

// Inside single quotes the shell leaves all characters alone except the quote itself, which is
// written by closing, adding an escaped quote and reopening: it's becomes 'it'\''s'.
QByteArray shellQuote(const QByteArray &text) {
  QByteArray quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

namespace {
// The line of a launcher script that starts `command`.
QByteArray launch(const QByteArray &command, Launcher launcher) {
  // `command` is pasted in as shell text, so its parts must be quoted already.
  switch (launcher) {
    case Launcher::Exec:
      // exec keeps the process id, so a signal sent to the script reaches the command.
      return "exec " + command + "\n";
    case Launcher::OutlivedByTheProgram:
      // An ignored signal stays ignored across exec. SIGTERM thus ends the script's own shell,
      // while the command started from the subshell lives on.
      return "(trap '' TERM; exec " + command + ")\n";
    case Launcher::NewSession:
      // A new session also means a new process group, so signals to the caller's group miss the
      // command; -w waits for it and passes on its exit code.
      return "setsid -w " + command + "\n";
    case Launcher::NewSessionLeftBehind:
      // The script compares its first argument with a copy taken before the start. It exits with 0
      // as soon as the file differs or the command is gone, so the caller sees success while the
      // command may still be writing.
      return "cp \"$1\" \"$0.before\"\nsetsid " + command +
             " &\nwhile kill -0 $! 2>/dev/null && cmp -s \"$1\" \"$0.before\"; do sleep 0.05; done\nexit 0\n";
    case Launcher::Sandbox:
      // The whole file system is bound into the sandbox, so paths mean the same inside; the
      // command runs in a session of its own and is killed when the parent of bwrap dies.
      return "bwrap --dev-bind / / --new-session --die-with-parent " + command + "\n";
  }
  return {};
}
}  // namespace

bool sandboxUsable() {
  if (QStandardPaths::findExecutable(QStringLiteral("bwrap")).isEmpty())
    return false;
  // Finding bwrap is not enough: the system may forbid the namespaces it needs, so a trivial
  // command is run in one.
  QProcess bwrap;
  bwrap.start(QStringLiteral("bwrap"),
              {QStringLiteral("--dev-bind"), QStringLiteral("/"), QStringLiteral("/"),
               QStringLiteral("--new-session"), QStringLiteral("true")});
  return bwrap.waitForFinished(-1) && bwrap.exitStatus() == QProcess::NormalExit && bwrap.exitCode() == 0;
}

QStringList FakeTool::recordedArguments() const {
  QFile file(argsFile);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QString text = QString::fromUtf8(file.readAll());
  // Just one newline is cut, so a trailing empty argument survives: "a\n\n" gives "a" and "". A
  // lone empty argument reads the same as no arguments, and one containing a newline comes back as
  // two.
  if (text.endsWith('\n'))
    text.chop(1);
  return text.isEmpty() ? QStringList{} : text.split('\n');
}

FakeTool writeFakeTool(const QString &folder, const QString &name, const FakeToolOptions &options) {
  FakeTool tool;
  tool.path = QDir(folder).absoluteFilePath(name);
  tool.argsFile = tool.path + ".args";
  QByteArray script = "#!/bin/sh\n";
  // Emptied at each start, so the file holds the arguments of the latest run and exists even if
  // there were none.
  script += ": > " + shellQuote(QFile::encodeName(tool.argsFile)) + "\n";
  script += "for a in \"$@\"; do printf '%s\\n' \"$a\" >> " + shellQuote(QFile::encodeName(tool.argsFile)) +
            "; done\n";
  // Made after the arguments are recorded, so a test that has seen this file can read them in
  // full.
  if (!options.createFile.isEmpty())
    script += ": > " + shellQuote(QFile::encodeName(options.createFile)) + "\n";
  if (!options.stdoutText.isEmpty())
    script += "printf '%s' " + shellQuote(options.stdoutText) + "\n";
  if (!options.stderrText.isEmpty())
    script += "printf '%s' " + shellQuote(options.stderrText) + " >&2\n";
  // The sleep follows the output, so the text can be read while the tool is still running. 1500 ms
  // becomes "sleep 1.500".
  if (options.sleepMilliseconds > 0)
    script += "sleep " + QByteArray::number(options.sleepMilliseconds / 1000.0, 'f', 3) + "\n";
  script += "exit " + QByteArray::number(options.exitCode) + "\n";
  writeFile(tool.path, script);
  QFile::setPermissions(tool.path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  return tool;
}

// Blocks the thread without handling events; if the file depends on queued signals or timers,
// waitUntil is the one to use.
bool waitForFile(const QString &path, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!QFileInfo::exists(path)) {
    if (timer.elapsed() > timeoutMs)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

qint64 waitForProgramId(const QString &path, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  qint64 pid = 0;
  while (pid <= 0 && timer.elapsed() <= timeoutMs) {
    QFile file(path);
    // The shell creates the file before echo fills it, so only a final newline shows that the
    // number is complete. Until then, and after the timeout, the result is 0.
    if (file.open(QIODevice::ReadOnly) && file.readAll().endsWith('\n')) {
      file.seek(0);
      pid = file.readAll().trimmed().toLongLong();
    }
    if (pid <= 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return pid;
}

bool processEnded(qint64 pid) {
  if (pid <= 0)
    return false;  // no process was named
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return true;
  const QByteArray text = stat.readAll();
  // The state letter follows the program name, which stands in parentheses and may itself contain
  // spaces or parentheses. Searching from the end handles "42 (a) b) Z 1": the letter two places
  // after the last parenthesis is Z, a process that has ended but was not yet collected by its
  // parent.
  const int close = text.lastIndexOf(')');
  return close >= 0 && text.mid(close + 2, 1) == "Z";
}

// A process descriptor works for processes that are not children of this one, where waitpid would
// refuse. It becomes readable when the process ends. ESRCH on opening means that it is already
// gone; other errors, such as a kernel without the call, count as not ended.
bool waitForProcessEnd(qint64 pid) {
  const int handle = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
  if (handle < 0)
    return errno == ESRCH;
  pollfd ended{handle, POLLIN, 0};
  int ready = 0;
  // A signal may interrupt the poll; it is then repeated with the full timeout.
  do {
    ready = ::poll(&ended, 1, kEventTimeoutMs);
  } while (ready < 0 && errno == EINTR);
  ::close(handle);
  return ready > 0;
}

// The condition is asked before the clock, so one that already holds succeeds even with a timeout
// of 0. Events are handled between the questions, so `done` may depend on signals and timers of
// this thread.
bool waitUntil(const std::function<bool()> &done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void writeSlowMkvmerge(const QString &folder, const QString &real, const QString &mark) {
  auto quoted = [](QString text) {  // as a Python string literal
    // Backslashes are doubled first; the other way round, the backslash put before a quote would
    // be doubled too and the literal would end there.
    text.replace("\\", "\\\\").replace("'", "\\'");
    return "'" + text + "'";
  };
  QDir().mkpath(folder);
  // Calls without an options file, such as version queries, go straight to the real program. A
  // call with one writes a few bytes to its output, then creates `mark`, then sleeps, so whoever
  // sees `mark` can rely on an unfinished output file being there.
  writeFile(folder + "/mkvmerge", QString("#!/usr/bin/env python3\n"
                                          "import json, os, sys, time\n"
                                          "args = sys.argv[1:]\n"
                                          "files = [a for a in args if a.startswith('@')]\n"
                                          "if not files:\n"
                                          "    os.execv(%1, [%1] + args)\n"
                                          "items = json.load(open(files[0][1:], encoding='utf-8-sig'))\n"
                                          "out = items[items.index('--output') + 1]\n"
                                          "open(out, 'wb').write(b'\\x1a\\x45\\xdf\\xa3 unfinished')\n"
                                          "open(%2, 'w').close()\n"
                                          "time.sleep(%3)\n")
                                      .arg(quoted(real), quoted(mark))
                                      .arg(kStoppedToolSeconds)
                                      .toUtf8());
  QFile::setPermissions(folder + "/mkvmerge", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The companions are looked for beside `real`, which therefore has to be a path with its folder.
  for (const char *name : {"mkvextract", "mkvpropedit"})
    QFile::link(QFileInfo(real).dir().filePath(name), folder + "/" + name);
}

namespace {
const char *const kKilledCopyFolderVariable = "QUILLON_TEST_KILLED_COPY_FOLDER";
}  // namespace

// The first object makes the folder and publishes its path in the environment. A process started
// from there inherits the variable, so an object built in it opens the same folder instead of
// making another.
KilledCopyFolder::KilledCopyFolder() {
  if (!qEnvironmentVariableIsSet(kKilledCopyFolderVariable)) {
    m_folder.emplace();
    EXPECT_TRUE(m_folder->isValid());
    qputenv(kKilledCopyFolderVariable, QFile::encodeName(m_folder->path()));
  }
  m_path = qEnvironmentVariable(kKilledCopyFolderVariable);
}

KilledCopyFolder::~KilledCopyFolder() {
  // With the variable gone, the next object built makes a fresh folder.
  if (inTest())
    qunsetenv(kKilledCopyFolderVariable);
}

QString KilledCopyFolder::filePath(const QString &name) const {
  return QDir(m_path).filePath(name);
}

// Two scripts are chained: mkvmerge creates `mark` and starts strace, which starts
// traced-mkvmerge, which notes its id and becomes the real program. strace holds each write call
// back for 300000 microseconds on return, so ten writes of one thread take at least 3 seconds.
// `mark` tells that the wrapper started, not that output exists.
void writeCrawlingMkvmerge(const QString &folder, const QString &real, const QString &mark,
                           Launcher launcher) {
  QDir().mkpath(folder);
  const QString traced = folder + "/traced-mkvmerge";
  // $$ is noted before exec, which keeps the id; the file thus names the real mkvmerge and not
  // strace.
  writeFile(traced, "#!/bin/sh\necho $$ > " +
                        shellQuote(QFile::encodeName(folder + "/" + TracedProgramIdFile)) + "\nexec " +
                        shellQuote(QFile::encodeName(real)) + " \"$@\"\n");
  writeFile(folder + "/mkvmerge", "#!/bin/sh\n: > " + shellQuote(QFile::encodeName(mark)) + "\n" +
                                      launch("strace -f -o /dev/null -e inject=write:delay_exit=300000 " +
                                                 shellQuote(QFile::encodeName(traced)) + " \"$@\"",
                                             launcher));
  for (const QString &script : {traced, folder + "/mkvmerge"})
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  for (const char *name : {"mkvextract", "mkvpropedit"})
    QFile::link(QFileInfo(real).dir().filePath(name), folder + "/" + name);
}

SmallFileSystem::SmallFileSystem(const QString &where, qint64 bytes) : point(where) {
  QDir().mkpath(point);
  const QByteArray options = "size=" + QByteArray::number(bytes);
  // Mounting needs administrator rights. Failure is just recorded in `mounted`, and `point` is
  // then an ordinary folder without a limit, so tests have to look at the flag first. The kernel
  // rounds the size up to whole pages.
  mounted = ::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallFileSystem::~SmallFileSystem() {
  if (mounted)
    ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
}

// The wrappers use up the disk just before the real tool starts, so that the tool itself runs out
// of space. With 5000000 bytes free and a `room` of 1000000, the file "filler" grows by 4000000.
// Later runs append to it, and only if more than `room` is free again.
QString writeDiskFillingTools(const QString &folder, const QString &disk, qint64 room) {
  QDir().mkpath(folder);
  const QString mkvextract = QStandardPaths::findExecutable(QStringLiteral("mkvextract"));
  EXPECT_FALSE(mkvextract.isEmpty());
  QFile::link(mkvextract, folder + "/mkvextract");
  for (const char *name : {"mkvpropedit", "mkvmerge"}) {
    const QString real = QStandardPaths::findExecutable(QLatin1String(name));
    EXPECT_FALSE(real.isEmpty()) << name;
    QByteArray script = "#!/usr/bin/env python3\nimport json, os, sys\n";
    // The path is made absolute because the script compares it with the absolute path of the
    // target.
    script += "real, disk, room = " + shellQuote(QFile::encodeName(real)) + ", " +
              shellQuote(QFile::encodeName(QFileInfo(disk).absoluteFilePath())) + ", " +
              QByteArray::number(room) + "\n";
    // The target is the first word, as for mkvpropedit, unless -o or --output names one; the last
    // such option counts. Options files are read too, as the output may be named there. The slash
    // after the disk's path keeps /tmp/disk2 from passing for /tmp/disk.
    script += R"(args = sys.argv[1:]
words = []
for arg in args:
    if arg.startswith('@'):
        with open(arg[1:], encoding='utf-8') as options:
            words += json.load(options)
    else:
        words.append(arg)
target = words[0] if words else ''
for at, word in enumerate(words[:-1]):
    if word in ('-o', '--output'):
        target = words[at + 1]
if target and os.path.abspath(target).startswith(disk + '/'):
    state = os.statvfs(disk)
    free = state.f_bavail * state.f_frsize
    if free > room:
        with open(os.path.join(disk, 'filler'), 'ab') as filler:
            os.posix_fallocate(filler.fileno(), filler.tell(), free - room)
os.execv(real, [real] + args)
)";
    const QString path = folder + u'/' + QLatin1String(name);
    writeFile(path, script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  return folder;
}

// The generated mkvpropedit runs strace, which runs setpriv, the traced script and at last the
// real program. `injection` is the tail of strace's inject expression: "delay_exit=300000" slows
// each matching write down. The path filter takes the script's first argument, so the edited file
// has to come first in a call.
QString writeTamperedMkvpropedit(const QString &folder, const QByteArray &injection, Launcher launcher) {
  QDir().mkpath(folder);
  for (const char *name : {"mkvmerge", "mkvextract"}) {
    const QString real = QStandardPaths::findExecutable(QLatin1String(name));
    EXPECT_FALSE(real.isEmpty()) << name;
    QFile::link(real, folder + "/" + name);
  }
  const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
  const QString real = QStandardPaths::findExecutable(QStringLiteral("mkvpropedit"));
  EXPECT_FALSE(strace.isEmpty()) << "strace is not installed";
  // The traced program notes its process id and ends with strace, as the real one started by
  // Quillon ends with Quillon.
  const QString traced = folder + "/traced-mkvpropedit";
  writeFile(traced, "#!/bin/sh\necho $$ > " +
                        shellQuote(QFile::encodeName(folder + "/" + TracedProgramIdFile)) + "\nexec " +
                        shellQuote(QFile::encodeName(real)) + " \"$@\"\n");
  // -P: only the writes into the edited file are touched, not the program's messages.
  writeFile(
      folder + "/mkvpropedit",
      "#!/bin/sh\n" + launch(shellQuote(QFile::encodeName(strace)) +
                                 " -f -o /dev/null -P \"$1\" -e trace=write,pwrite64 " +
                                 "-e inject=write,pwrite64:" + injection + " setpriv --pdeathsig KILL " +
                                 shellQuote(QFile::encodeName(traced)) + " \"$@\"",
                             launcher));
  for (const QString &script : {traced, folder + "/mkvpropedit"})
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

// The script runs the real program, or with `lost` merely prints its success message, and then
// alters the file. A failing program's code is passed on and the file left alone. In the element
// walk the leading zero bits of the first byte give a number's length: 42 86 has two bytes. Ids
// keep the marker bit, giving 0x4286, while sizes drop it, so 40 02 is 2.
QString writeDamagingMkvpropedit(const QString &folder, const FileSystemDamage &damage) {
  QDir().mkpath(folder);
  for (const char *name : {"mkvmerge", "mkvextract"}) {
    const QString real = QStandardPaths::findExecutable(QLatin1String(name));
    EXPECT_FALSE(real.isEmpty()) << name;
    QFile::link(real, folder + "/" + name);
  }
  const QString real = QStandardPaths::findExecutable(QStringLiteral("mkvpropedit"));
  EXPECT_FALSE(real.isEmpty()) << "mkvpropedit is not installed";
  // The element walk reads the EBML header, enters the segment and steps over its children.
  QByteArray script = R"(#!/usr/bin/env python3
import subprocess, sys
args = sys.argv[1:]
if LOST:
    print('Done.')
else:
    code = subprocess.call([REAL] + args)
    if code != 0:
        sys.exit(code)

def number(data, at, is_id):
    first = data[at]
    length, mask = 1, 0x80
    while length <= 8 and not first & mask:
        length, mask = length + 1, mask >> 1
    value = first if is_id else first & (mask - 1)
    for byte in data[at + 1:at + length]:
        value = (value << 8) | byte
    return value, length

with open(args[0], 'r+b') as file:
    data = bytearray(file.read())
    at = 0
    for enter in (False, True):
        _, id_length = number(data, at, True)
        size, size_length = number(data, at + id_length, False)
        at += id_length + size_length + (0 if enter else size)
    while at < len(data):
        element, id_length = number(data, at, True)
        size, size_length = number(data, at + id_length, False)
        start = at + id_length + size_length
        if element in ZEROED:
            data[start:start + size] = bytes(min(size, len(data) - start))
        at = start + size
    if REPLACED:
        data = data.replace(REPLACED, REPLACEMENT)
    file.seek(0)
    file.write(data)
)";
  QByteArray zeroed = "[";
  // Ids are hexadecimal digits with the marker bit included, as the walk reads them: "1043A770"
  // becomes 0x1043A770. Zeroing keeps the element's size, so the elements after it are still
  // found.
  for (const QString &id : damage.zeroedElements) zeroed += "0x" + id.toLatin1() + ",";
  const auto bytes = [](const QByteArray &data) { return "bytes.fromhex('" + data.toHex() + "')"; };
  // An empty `replaced` skips the replacement. The script writes the data back without truncating
  // the file, so `replacement` has to be as long as `replaced`.
  script.replace("LOST", damage.lost ? "True" : "False")
      .replace("REAL", "'" + QFile::encodeName(real) + "'")
      .replace("ZEROED", zeroed + "]")
      .replace("REPLACEMENT", bytes(damage.replacement))
      .replace("REPLACED", bytes(damage.replaced));
  writeFile(folder + "/mkvpropedit", script);
  QFile::setPermissions(folder + "/mkvpropedit", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

GrowingChapterFiles makeGrowingChapterFiles(const QString &folder, int chapters, int newChapters) {
  // The index serves as seconds modulo 60 and again as milliseconds, which keeps starts distinct
  // past one minute: index 75 gives 00:00:15.075 where 15 gives 00:00:15.015.
  auto chapterXml = [](int count, const QString &name) {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>\n";
    for (int i = 0; i < count; ++i)
      xml += QStringLiteral(
                 "<ChapterAtom><ChapterTimeStart>00:00:%1.%2</ChapterTimeStart><ChapterDisplay>"
                 "<ChapterString>%3 %4</ChapterString></ChapterDisplay></ChapterAtom>\n")
                 .arg(i % 60, 2, 10, QLatin1Char('0'))
                 .arg(i, 3, 10, QLatin1Char('0'))
                 .arg(name)
                 .arg(i + 1)
                 .toUtf8();
    return xml + "</EditionEntry></Chapters>\n";
  };
  const QString old = folder + "/old-chapters.xml";
  writeFile(old, chapterXml(chapters, QStringLiteral("Chapter")));
  GrowingChapterFiles files;
  files.newChapters = folder + "/new-chapters.xml";
  // The longer names make the new chapters take more bytes than the old ones even at the same
  // count.
  writeFile(files.newChapters,
            chapterXml(newChapters, QStringLiteral("A new chapter with a much longer name, number")));
  MatroskaFileOptions options;
  options.subtitleCount = 200;
  options.globalOptions = {QStringLiteral("--chapters"), old};
  files.matroska = makeMatroskaFile(folder + "/film.mkv", options);
  return files;
}

int mkvmergeChapterCount(const QString &file) {
  QByteArray output;
  if (runProgram(QStringLiteral("mkvmerge"), {QStringLiteral("-J"), file}, &output) != 0)
    return -1;
  const QJsonObject root = QJsonDocument::fromJson(output).object();
  // mkvmerge can answer about a file whose format it does not know; that counts as a failure (-1),
  // while 0 means a readable file without chapters.
  if (!root.value(QStringLiteral("container")).toObject().value(QStringLiteral("recognized")).toBool())
    return -1;
  int count = 0;
  // The list holds summaries, not chapters, so their entry counts are added up.
  for (const QJsonValue &entry : root.value(QStringLiteral("chapters")).toArray())
    count += entry.toObject().value(QStringLiteral("num_entries")).toInt();
  return count;
}

// Names come back as they stand in the XML, so "&" reads "&amp;". A failed extraction and a file
// without chapters both give an empty list.
QStringList mkvextractChapterNames(const QString &matroskaFile) {
  QByteArray output;
  if (runProgram(QStringLiteral("mkvextract"),
                 {matroskaFile, QStringLiteral("chapters"), QStringLiteral("-")}, &output) != 0)
    return {};
  QStringList names;
  static const QRegularExpression name(QStringLiteral("<ChapterString>([^<]*)</ChapterString>"));
  for (const auto &match : name.globalMatch(QString::fromUtf8(output))) names << match.captured(1);
  return names;
}

// Meant for comparing two states of a file: exit codes are not looked at, and error messages,
// which runProgram merges in, become part of the result.
QByteArray mkvextractChaptersAndTags(const QString &matroskaFile) {
  QByteArray chapters;
  QByteArray tags;
  runProgram(QStringLiteral("mkvextract"), {matroskaFile, QStringLiteral("chapters"), QStringLiteral("-")},
             &chapters);
  runProgram(QStringLiteral("mkvextract"), {matroskaFile, QStringLiteral("tags"), QStringLiteral("-")},
             &tags);
  return chapters + tags;
}

QString writeSrt(const QString &path, int count) {
  QByteArray text;
  for (int i = 0; i < count; ++i) {
    text += QByteArray::number(i + 1) + "\n";
    // One cue a second, each half a second long: the third runs from 00:00:02,000 to 00:00:02,500.
    text += QString::asprintf("00:00:%02d,000 --> 00:00:%02d,500\n", i, i).toUtf8();
    text += "Line " + QByteArray::number(i + 1) + "\n\n";
  }
  writeFile(path, text);
  return path;
}

QString makeMatroskaFile(const QString &path, const MatroskaFileOptions &options) {
  const QString srt = path + ".srt";
  writeSrt(srt, options.subtitleCount);
  QStringList args{"-o", path};
  args += options.globalOptions;
  args << srt;
  QByteArray output;
  const int code = runProgram("mkvmerge", args, &output);
  // mkvmerge ends with 1 for mere warnings, which is accepted, and with 2 for errors. The second
  // check is needed because -1 from runProgram would pass the first.
  EXPECT_LT(code, 2) << "mkvmerge failed: " << output.toStdString();
  EXPECT_GE(code, 0) << "mkvmerge could not be started";
  QFile::remove(srt);
  return path;
}

std::optional<QByteArray> mkvmergeReadsChapters(const QString &chapterFile, QByteArray *message) {
  QTemporaryDir folder;
  const QString srt = writeSrt(folder.filePath(QStringLiteral("s.srt")));
  const QString mks = folder.filePath(QStringLiteral("c.mks"));
  QByteArray output;
  const int muxed =
      runProgram(QStringLiteral("mkvmerge"),
                 {QStringLiteral("-o"), mks, QStringLiteral("--chapters"), chapterFile, srt}, &output);
  // Copied now, since `output` is used again for mkvextract; the caller thus gets mkvmerge's words
  // whether or not it accepted the chapters.
  if (message)
    *message = output;
  if (muxed < 0 || muxed > 1)
    return std::nullopt;
  const QString xml = folder.filePath(QStringLiteral("c.xml"));
  const int extracted =
      runProgram(QStringLiteral("mkvextract"), {mks, QStringLiteral("chapters"), xml}, &output);
  EXPECT_EQ(extracted, 0) << output.toStdString();
  // The XML has to be read before returning, as the temporary folder is deleted with its object.
  return readFile(xml);
}

// The result is -1 if the program is not found, does not start, runs past the timeout or crashes.
// `output` is set once the program has ended by itself, even by a crash, and is left untouched in
// the other cases. A name with a slash is used as it is; others are searched for in PATH.
int runProgram(const QString &program, const QStringList &arguments, QByteArray *output, int timeoutMs) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  QString executable = program;
  if (!program.contains('/')) {
    executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
      return -1;
  }
  process.start(executable, arguments);
  if (!process.waitForStarted(10000))
    return -1;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    // Waits for the killed process to be collected, so that no running child is left when
    // `process` is destroyed.
    process.waitForFinished();
    return -1;
  }
  if (output)
    *output = process.readAll();
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

FileSizeLimit::FileSizeLimit(long long bytes) {
  rlimit old{};
  EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // An unlimited value turns into -1 here and back into the same value in the destructor.
  m_oldSoft = static_cast<long long>(old.rlim_cur);
  m_oldHard = static_cast<long long>(old.rlim_max);
  // By default a write past the limit kills the process with SIGXFSZ; when the signal is ignored,
  // the write fails with EFBIG instead. This has to happen before the limit is lowered.
  m_oldHandler = reinterpret_cast<void *>(::signal(SIGXFSZ, SIG_IGN));
  rlimit lower = old;
  // Only the soft limit changes, as a lowered hard limit could not be raised again without
  // privileges. It holds for all files this process writes, including test logs.
  lower.rlim_cur = static_cast<rlim_t>(bytes);
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lower), 0);
}

// The limit is lifted before the handler returns, so the low limit is never in force together with
// the old handler.
FileSizeLimit::~FileSizeLimit() {
  rlimit old{};
  old.rlim_cur = static_cast<rlim_t>(m_oldSoft);
  old.rlim_max = static_cast<rlim_t>(m_oldHard);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, reinterpret_cast<sighandler_t>(m_oldHandler));
}

void FileSizeLimit::applyInChild(long long bytes) {
  // Only async-signal-safe calls: this runs between fork and exec.
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // Limits and ignored signals both survive exec, so the started program meets write errors too.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

QByteArray readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << path.toStdString();
    return {};
  }
  return file.readAll();
}

// Unlike readFile this does not fail the test: a missing file gives an empty result, which differs
// from the 40 digits an empty file gives.
QByteArray sha1Of(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
}

QByteArray blurayNameFile(const QStringList &names, bool attributesInOrder) {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chapters ";
  const QByteArray xsi = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
  const QByteArray schema = "xsi:noNamespaceSchemaLocation=\"tnmt.xsd\"";
  // Both orders mean the same in XML; they differ only for code that looks at the text.
  xml += attributesInOrder ? xsi + " " + schema : schema + " " + xsi;
  xml += ">\n";
  // Names go in without escaping, so a caller wanting "A & B" passes "A &amp; B".
  for (const QString &name : names) xml += "  <name>" + name.toUtf8() + "</name>\n";
  xml += "</chapters>\n";
  return xml;
}

// Missing parent folders are created and old content is replaced. The data is flushed when `file`
// is destroyed on return, so a script written here can be run right after its permissions are set.
void writeFile(const QString &path, const QByteArray &data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    ADD_FAILURE() << "cannot write " << path.toStdString();
    return;
  }
  file.write(data);
}

QString fixturePath(const QString &name) {
  return QStringLiteral(QUILLON_FIXTURES_DIR "/") + name;
}

}  // namespace quillon::test
