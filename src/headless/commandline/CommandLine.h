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
  // One readable line per problem of the last split job; empty when it ran cleanly.
  QStringList Problems;

  // The "-S" job; false (with a problem line) when it has fewer than four arguments.
  bool RunSplitJob();
};

// The program's own path and arguments, as main() received them; before any application
// object exists they cannot be read elsewhere.
void SetProgramArguments(int argc, char **argv);
const QStringList &ProgramArguments();

// The one command-line object of the program, or nullptr.
TGUIcli *CommandLine();
// Makes it from the program's own parameters unless it exists, and returns it.
TGUIcli &MakeCommandLine();
void FreeCommandLine();

// Runs a "-S" job when it is the first argument and answers true, with the job's exit status
// (0 clean, 1 problems, each printed as one line on standard error); otherwise false. Uses
// no window and no display, so it runs before any application object is made.
bool RunCommandLineOnly(int argc, char **argv, int &exitStatus);

// The settings names of the editors that "-l" may select.
bool IsTabIdentifier(const QString &text);

}  // namespace quillon
