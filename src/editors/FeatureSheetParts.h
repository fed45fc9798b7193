// What the feature sheets of the chapter editors (time adjustments, multiple chapters, naming,
// splitting) do alike besides their closing: the colour of their fields, their pictures, their
// three buttons and the captions that name the editor they work for.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>

#include "headless/texts/TextNames.h"
#include "shell/window/Controls.h"

class QAbstractButton;
class QComboBox;
class QObject;
class QWidget;

namespace quillon {

class TFrm_uvo;
struct TChapterEditorsPage;

// A field shows in the normal field colour (clWhite), in one of the program's time colours
// (wrong or out-of-order input) or in the button face (disabled).
void PaintFeatureField(QWidget *control, TColor color);

// The sheet's pictures: its tab's from the small image list, its buttons' from the large one.
void ShowFeatureSheetPictures(TFrm_uvo *window, const TChapterEditorsPage &page, QWidget *sheet,
                              int sheetImage,
                              std::initializer_list<std::pair<QAbstractButton *, int>> buttons);

// The sheet's buttons: OK applies (`apply(false)`), OK-and-exit applies (`apply(true)`) and
// closes, Exit closes and clears the status line.
void ConnectFeatureSheetButtons(QObject *context, QAbstractButton *ok, QAbstractButton *okExit,
                                QAbstractButton *exit, std::function<void(bool exit)> apply,
                                std::function<void()> close);

// The sheet's caption while it works for a chapter editor (aeMatroska, aeOGG, aeAVCHD):
// "caption: editor"; any other code leaves it as it is.
void CaptionFeatureSheet(QWidget *sheet, Cmp caption, int editor);
// The items of an action range box filled for a chapter editor: the Matroska editor's name
// editions and chapters, the list editors' only lists; any other code leaves them as they are.
void CaptionActionRangeItems(QComboBox *range, int editor);

}  // namespace quillon
