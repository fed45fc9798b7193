// Closing a feature sheet of the chapter editors (time adjustments, multiple chapters, split
// chapters) hands the settings area back to the sheet of the editor the feature worked on.
#pragma once

namespace quillon {

class TFrm_uvo;
class TPageControl;

// Hides the feature's own sheet `ownSheet`, shows and selects the editor's sheet, gives the
// Matroska tree the focus and shows the editor's focused element again. With
// `hideMatroskaSheetWithoutFocus`, a Matroska tab without a focused element keeps its sheet
// hidden instead (its panel would have nothing to show).
void ReturnToEditorSheet(TFrm_uvo *window, TPageControl *settings, const char *ownSheet, int editor,
                         bool hideMatroskaSheetWithoutFocus);

}  // namespace quillon
