/*
 * Holds the one pointer through which the kit reaches the installed composition.
 */
#include "shell/app/ProgramComposition.h"

#include <QtGlobal>

namespace quillon {

namespace {
const TProgramComposition *&installed() {
  static const TProgramComposition *composition = nullptr;
  return composition;
}
}  // namespace

void SetProgramComposition(const TProgramComposition &composition) {
  // Keeps the address, not a copy; a later call replaces the earlier composition.
  installed() = &composition;
}

const TProgramComposition &ProgramComposition() {
  if (!installed())
    qFatal("The program's composition is asked for before it is installed");
  return *installed();
}

}  // namespace quillon
