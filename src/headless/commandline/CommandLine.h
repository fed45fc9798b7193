// The command line: a window-less chapter-splitting job ("-S"), and otherwise the chapter
// sources to open at start-up. The same parameters arrive as text from a later instance.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace quillon {

class TSplitChapters;

class TGUIcli {
public:
  // An empty text takes the program's own parameters (see SetProgramArguments); otherwise
  // the parameters are the text's lines, the first of them the sender's program path.
  explicit TGUIcli(const QString &text = {});
  ~TGUIcli();
  TGUIcli(const TGUIcli &) = delete;
  TGUIcli &operator=(const TGUIcli &) = delete;

  // The last valid parameter index: the number of arguments.
  int Count = 0;
  // Entry 0 is the program's path, entries 1 to Count the arguments in order.
  QStringList Parameters;
  std::unique_ptr<TSplitChapters> Splitter;
  // Indexes of the parameters whose bytes are no valid text in the system's encoding: such a
  // name cannot name its file again once it is text.
  QList<int> UnreadableParameters;
  // One readable line per problem of the last split job, and per line or element that the
  // reading of an input left out or changed (the window's words); empty when it ran cleanly.
  QStringList Problems;
  // True when the last split job was refused for its wording; the usage text explains it.
  bool UsageWanted = false;

  // The "-S" job; false (with a problem line) when it has fewer than four arguments. Nothing
  // is written while the job's wording, its numbers or its output names are not sound.
  bool RunSplitJob();
  // True when parameter i came from bytes that no text reproduces.
  bool IsUnreadableParameter(int index) const { return UnreadableParameters.contains(index); }
};

// How the "-S" job is written, for its refusals.
QString SplitJobUsage();

// The program's own path and arguments, as main() received them; before any application
// object exists they cannot be read elsewhere.
void SetProgramArguments(int argc, char **argv);
const QStringList &ProgramArguments();
// The indexes in ProgramArguments() whose bytes do not survive the way to text and back.
const QList<int> &UnreadableProgramArguments();

// The one command-line object of the program, or nullptr.
TGUIcli *CommandLine();
// Makes it from the program's own parameters unless it exists, and returns it.
TGUIcli &MakeCommandLine();

// Runs a "-S" job when it is the first argument and answers true, with the job's exit status
// (0 clean, 1 problems, each printed as one line on standard error); otherwise false. Uses
// no window and no display, so it runs before any application object is made.
bool RunCommandLineOnly(int argc, char **argv, int &exitStatus);

// The settings names of the editors that "-l" may select.
bool IsTabIdentifier(const QString &text);

}  // namespace quillon
