// Points one of the program's folders (or its settings file) at a place of the test's own,
// leaving the others as they are; an empty value clears it.
#pragma once

#include "shell/app/AppCore.h"

namespace quillon::test {

inline void SetProgramFolder(QString TProgramFolders::*folder, const QString &value) {
  TProgramFolders folders = ProgramFolders();
  folders.*folder = value;
  SetProgramFolders(folders);
}

}  // namespace quillon::test
