// The time edit page reaches the chapter editor it works on only through these four calls.
// They go to the roles the editor registered in the kit (the time editor's stretch, move and cut,
// the chapter views' panel refresh). The Matroska editor takes no time-editor role: the page
// works on its current tab with the chapter model's passes directly.
#pragma once

#include "services/editors/typing/RetimeVerdict.h"

#include <cstdint>

namespace quillon {

class TEditorTable;
class TMatroska;

// Editor codes 1 (Matroska), 2 (OGG/OGM) and 3 (multiAVCHD) among the window's `editors`; any
// other code does nothing.
// A range other than 1 needs a focused chapter; without one the editor shows "No start
// chapter" and changes nothing. A change that would put a time beyond the largest time, or
// chapters at different times at one time, changes nothing either, and the status bar says so.
// `matroska` is the window's Matroska editor (nullptr without one), whose current tab the passes
// work on for code 1. Each returns Taken when the change was made, else why not (NotRun also
// with no editor or tab to make it in).
TRetimeVerdict EditorStretchTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range,
                                  int count, long double factor, int64_t offset);
TRetimeVerdict EditorMoveTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range,
                               int count, int64_t shift);
TRetimeVerdict EditorCutTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range,
                              int count, int64_t cutStart, int64_t cutEnd);
// Shows the focused element of the editor's current tab in its panel again.
void EditorRefreshChapterPanel(const TEditorTable &editors, int editor);

}  // namespace quillon
