/*
 * Finds a tool on disk, runs it and cleans up the text it prints. FindToolProgram reports where
 * the program is or was expected; startProgram turns a missing one into ErrorText or starts the
 * child process, and Pump then collects its output until it ends or is stopped. Pump needs a
 * successful start first and returns false at once without one. The text helpers keep no state
 * between calls.
 */
#include "services/disc/tools/DiscToolProcess.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillon {

namespace {

// How long a pass without output waits for some.
constexpr int kIdleWaitMs = 10;

bool isUsableFile(const QString &path) {
  const QFileInfo info(path);
  if (!info.isFile())
    return false;
  // A Java archive is read by java, not run.
  if (path.endsWith(QLatin1String(".jar"), Qt::CaseInsensitive))
    return info.isReadable();
  return info.isExecutable();
}

QStringList spellings(const QString &name) {
  if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ||
      name.endsWith(QLatin1String(".jar"), Qt::CaseInsensitive))
    return {name};
  return {name, name + QStringLiteral(".exe")};
}

}  // namespace

TToolProgram FindToolProgram(const QString &folder, const QStringList &names) {
  if (names.isEmpty())
    return {};
  // All plain names before any ".exe" spelling.
  QStringList candidates;
  for (const QString &name : names) candidates << spellings(name).first();
  // For the names A and B the list becomes A, B, A.exe, B.exe; a name that already carries its
  // extension adds nothing here.
  for (const QString &name : names) {
    const QStringList forms = spellings(name);
    if (forms.size() > 1)
      candidates << forms.at(1);
  }
  if (folder.isEmpty()) {
    for (const QString &candidate : candidates) {
      const QString found = QStandardPaths::findExecutable(candidate);
      if (!found.isEmpty())
        return {QFileInfo(found).absoluteFilePath(), true};
    }
    // With no folder there is no place to point at, so the path is the bare first name, which
    // startProgram shows in its message.
    return {candidates.first(), false};
  }
  const QDir dir(folder);
  for (const QString &candidate : candidates) {
    const QString path = QFileInfo(dir.absoluteFilePath(candidate)).absoluteFilePath();
    if (isUsableFile(path))
      return {path, true};
  }
  return {QFileInfo(dir.absoluteFilePath(candidates.first())).absoluteFilePath(), false};
}

QString ConsoleText(const QByteArray &bytes) {
  return DecodeTextBytes(bytes);
}

QString RemoveBackspaceRuns(const QString &text) {
  // Exactly 80 in a row count as one run: 160 vanish as two runs, while the last 10 of 90 stay.
  static const QString run(80, QChar(0x08));
  QString result = text;
  result.remove(run);
  return result;
}

QString RenderConsoleText(const QString &text) {
  QString result;
  result.reserve(text.size());
  QString line;
  qsizetype cursor = 0;
  auto endLine = [&] {
    result += line;
    result += QLatin1Char('\n');
    line.clear();
    cursor = 0;
  };
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\n')) {
      endLine();
    } else if (c == QLatin1Char('\r')) {
      if (i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) {
        endLine();
        ++i;
      } else {
        cursor = 0;
      }
    } else if (c == QChar(0x08)) {
      // Stepping back erases nothing; only later characters overwrite. "100%", four back-spaces
      // and "5%" therefore give "5%0%".
      if (cursor > 0)
        --cursor;
    } else {
      if (cursor < line.size())
        line[cursor] = c;
      else
        line += c;
      ++cursor;
    }
  }
  // The last line may still be growing, so it is added without a line end.
  result += line;
  return result;
}

bool SafeToolFileName(const QString &name, QString &safe, QString &errorText) {
  static const QString invalid = QStringLiteral("\\/:*?\"<>|");
  safe.clear();
  QString result = name;
  for (QChar &c : result) {
    if (invalid.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
      c = QLatin1Char('_');
  }
  if (result.trimmed().isEmpty()) {
    errorText = GetDlgText(Dlg::NoFileNameCanBeMade).arg(name);
    return false;
  }
  // Replacing separators leaves dots alone: "a/../b" is "a_.._b" here and is still refused.
  if (result.contains(QLatin1String(".."))) {
    errorText = GetDlgText(Dlg::FileNameHoldsDots).arg(name);
    return false;
  }
  safe = result;
  return true;
}

bool TDiscToolProcess::startProgram(const TToolProgram &program, const QString &displayName) {
  // Cleared before anything can fail, so that a failed start leaves no output or message of an
  // earlier run behind.
  ErrorText.clear();
  Output.clear();
  Executable = program.path;
  if (!program.exists) {
    ErrorText = program.path.isEmpty() ? GetDlgText(Dlg::ProgramNotFound).arg(displayName)
                                       : GetDlgText(Dlg::ProgramNotFoundAt).arg(displayName, program.path);
    return false;
  }
  if (!m_process.Start(program.path, Arguments)) {
    ErrorText = m_process.OutcomeText(displayName);
    return false;
  }
  return true;
}

bool TDiscToolProcess::Pump(const StopCheck &stopRequested, const ChunkHandler &onChunk,
                            const IdleHandler &onIdle) {
  if (m_process.outcome() == ChildProcess::Outcome::NotRun ||
      m_process.outcome() == ChildProcess::Outcome::FailedToStart)
    return false;
  for (;;) {
    // Asked before reading: a program that ends between the two calls still counts as running, so
    // another pass picks up its last output.
    const bool running = m_process.Running();
    if ((stopRequested && stopRequested()) || m_process.StopRequested()) {
      m_process.Terminate();
      // What was still waiting goes into Output but is not handed to onChunk.
      Output += m_process.ReadOutput();
      return false;
    }
    const QByteArray chunk = m_process.ReadOutput(running ? kIdleWaitMs : 0);
    if (!chunk.isEmpty()) {
      Output += chunk;
      if (onChunk)
        onChunk(chunk);
      // Going round again without looking at `running` drains a program that has already ended;
      // only an empty read can end the loop.
      continue;
    }
    if (!running)
      break;
    if (onIdle)
      onIdle();
  }
  return m_process.outcome() == ChildProcess::Outcome::Exited;
}

}  // namespace quillon
