// What the wrappers of the disc tools (PgcDemux, BDSup2Sub, eac3to, tsMuxeR, DGIndexNV) share:
// finding a program by its folder setting, one run of it with its output pumped while a stop
// request is watched, and the console text those programs print (runs of back-spaces and
// carriage returns that redraw a progress figure in place).
//
// The programs are Windows tools; on Linux they are looked up by their plain name first and
// then with ".exe", in the configured folder or, when the folder setting is empty, on PATH.
// Every run gets an argument list (no shell); callers pass absolute file paths.
#pragma once

#include "model/mkvtoolnix/ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace quillon {

// A program as a folder setting finds it.
struct TToolProgram {
  QString path;         // absolute path; when not found, the path where it was expected
  bool exists = false;  // an executable file (or, for a .jar, a readable file) is there
};

// Looks for each name in turn, plain first and then with ".exe" appended: in `folder` when it
// is not empty, else on PATH. A name that already ends in ".exe" or ".jar" is looked up as it is.
TToolProgram FindToolProgram(const QString &folder, const QStringList &names);

// The text of a tool's console output (UTF-8, else windows-1252).
QString ConsoleText(const QByteArray &bytes);
// Removes every run of 80 back-space characters, with which eac3to wipes its progress line.
QString RemoveBackspaceRuns(const QString &text);
// The text as a terminal would leave it on screen: a back-space steps back over the last
// character of the line, a carriage return that ends no line returns to its start, and what
// follows overwrites. Progress figures redrawn in place leave only their last state.
QString RenderConsoleText(const QString &text);

// A file name built from a tool's texts (descriptions, languages), made safe to create in a
// work folder: every character a portable file name may not hold (\ / : * ? " < > |) and
// every control character becomes "_". A name that is empty or holds ".." is refused: false
// with a readable reason, `safe` empty.
bool SafeToolFileName(const QString &name, QString &safe, QString &errorText);

// One run of one disc tool: made, given its arguments, started, pumped, judged, freed.
// Belongs to the thread that made it; only RequestStop may be called from another thread.
class TDiscToolProcess {
public:
  TDiscToolProcess() = default;
  TDiscToolProcess(const TDiscToolProcess &) = delete;
  TDiscToolProcess &operator=(const TDiscToolProcess &) = delete;

  QStringList Arguments;  // the program's parameters, one per entry
  QString Executable;     // the program started by the last run
  QString ErrorText;      // why the last start failed
  QByteArray Output;      // everything Pump read

  using StopCheck = std::function<bool()>;
  using ChunkHandler = std::function<void(const QByteArray &chunk)>;
  using IdleHandler = std::function<void()>;

  // The loop of every caller: while the program runs or output waits, a stop request ends the
  // program (and whatever it started); output is read as it arrives and handed to `onChunk`;
  // a pass without output waits about 10 ms and calls `onIdle`. True when the program ended
  // by itself (its exit code then decides), false when it was stopped or never ran.
  bool Pump(const StopCheck &stopRequested = {}, const ChunkHandler &onChunk = {},
            const IdleHandler &onIdle = {});

  bool Running() { return m_process.Running(); }
  QByteArray ReadOutput(int waitMs = 0) { return m_process.ReadOutput(waitMs); }
  void Terminate() { m_process.Terminate(); }
  void RequestStop() { m_process.RequestStop(); }
  // The exit code of a run that ended by itself, else -1.
  int ExitCode() const { return m_process.ExitCode(); }
  ChildProcess::Outcome Outcome() const { return m_process.outcome(); }
  qint64 ProcessId() const { return m_process.ProcessId(); }

protected:
  // Starts the program with Arguments; false with ErrorText when it cannot be started
  // (a missing program among the reasons).
  bool startProgram(const TToolProgram &program, const QString &displayName);

  ChildProcess m_process;
};

}  // namespace quillon
