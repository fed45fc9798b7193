// Closing a feature sheet of the chapter editors (time adjustments, multiple chapters, split
// chapters) hands the settings area back to the sheet of the editor the feature worked on.
#pragma once

class QWidget;

namespace quillon {

class TMatroska;
struct TChapterEditorsPage;

// Hides the feature's own sheet `ownSheet`, shows and selects the editor's sheet, gives the
// Matroska tree of `matroska` (the window's Matroska editor, nullptr without one) the focus and
// shows the editor's focused element again. With `hideMatroskaSheetWithoutFocus`, a Matroska tab
// without a focused element keeps its sheet hidden instead (its panel would have nothing to show).
void ReturnToEditorSheet(const TChapterEditorsPage &page, QWidget *ownSheet, int editor, TMatroska *matroska,
                         bool hideMatroskaSheetWithoutFocus);

}  // namespace quillon
