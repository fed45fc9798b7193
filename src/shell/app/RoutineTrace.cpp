/*
 * Passes routine names to one replaceable listener, which is empty until something is assigned to
 * it.
 */
#include "shell/app/RoutineTrace.h"

namespace quillon {

TRoutineListener &RoutineListener() {
  static TRoutineListener listener;
  return listener;
}

void NoteRoutine(const char *routine) {
  if (const TRoutineListener &listener = RoutineListener())
    listener(QLatin1String(routine));
}

void NoteRoutine(const char *routine, int argument) {
  // Argument 1 turns "A.B" into "A.B(1)"; without a listener no text is built.
  if (const TRoutineListener &listener = RoutineListener())
    listener(QLatin1String(routine) + QLatin1Char('(') + QString::number(argument) + QLatin1Char(')'));
}

}  // namespace quillon
