// The page routines that the window's controls reach note their names here, so the wiring
// tests can drive a control as a user does and see which routine ran ("TMT_Menu.SaveMenu",
// "TChapterDB.PickSearchLanguage(1)"). Without a listener a note costs one empty check.
#pragma once

#include <QString>

#include <functional>

namespace quillon {

using TRoutineListener = std::function<void(const QString &routine)>;

// The one listener (empty outside the tests).
TRoutineListener &RoutineListener();

void NoteRoutine(const char *routine);
// The routine with its argument, e.g. the mouse button (0 left, 1 right, 2 middle).
void NoteRoutine(const char *routine, int argument);

}  // namespace quillon
