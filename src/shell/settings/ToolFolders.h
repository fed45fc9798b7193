// The folders of the seven outside programs as the "External programs" sheet shows them: which
// folder setting each edit stands for, what a folder holds (the program found there, or on PATH
// when the folder is empty), and which program a dropped folder belongs to. No widgets here.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "services/disc/tools/DiscToolProcess.h"
#include "shell/app/FileDialogs.h"

namespace quillon {

enum TToolIndex : int {
  toolMKVToolNix = 0,
  toolEac3to,
  toolPgcDemux,
  toolDGIndexNV,
  toolBDSup2Sub,
  toolJava,
  toolTsMuxeR,
};

struct TToolFolderEntry {
  const char *edit;              // path edit
  const char *button;            // folder button
  const char *stateLabel;        // the label that shows what the folder holds
  const char *caption;           // the edit's label: the program's name
  const char *detectedName;      // the name reported when a dropped folder holds the program
  TFolderPurpose dialogPurpose;  // purpose of the shared folder dialog
  QStringList programFiles;      // the files that stand for the program, in the order they are tried
};

// The seven programs in the order in which a dropped folder is tested.
const std::array<TToolFolderEntry, 7> &ToolFolderTable();

// The stored folder of a program and its setter (the wrapper's class-wide setting; the
// MKVToolNix setter finds its three programs anew, the BDSup2Sub setter its form).
QString ToolFolder(int index);
void SetToolFolder(int index, const QString &folder);

// The program the stored folder stands for: looked up in the folder, or on PATH when the folder
// setting is empty. `path` is where it was found (or expected).
TToolProgram RecognizeToolProgram(int index);
// The program of a folder that is not stored (yet): the same rules as above.
TToolProgram FindProgramInFolder(int index, const QString &folder);

// The first program of the table whose file lies in the folder, -1 when none does (also for a
// name that is no folder). The folder may end with a separator.
int DetectToolInFolder(const QString &folder);

// The first line of `mkvmerge --version` ("mkvmerge v74.0.0 ('...') 64-bit"), read from its
// output; empty when the text has none.
QString MKVmergeVersionLine(const QByteArray &output);

}  // namespace quillon
