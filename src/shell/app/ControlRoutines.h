// Small routines that every page uses on its controls: the frame-rate and target-type lists,
// stepping through lists and trees with the program's wrap rule, enabling with colours, the
// automatic focus, the nearest existing folder for the file dialogs and reading a frame-rate
// box the same way on every locale.
#pragma once

#include <QString>

#include "model/time/FrameRates.h"

class QComboBox;
class QSpinBox;
class QTreeView;
class QWidget;

namespace quillon {

class TFrm_uvo;

// The fixed images of the main menu items.
void SetMainMenuImages();
// Fills every frame-rate list of every main window and of the auxiliary window with the twelve
// rate texts (the pages' lists through the program's composition).
void FillFrameRateCombos();
// One frame-rate list: emptied first when `empty`, `first` (when not empty) before the rates,
// its first item chosen.
void FillFrameRateCombo(QComboBox *combo, bool empty, const QString &first);
// Makes a combo box a frame-rate box: a rate is picked from the list or typed, and a typed
// rate stays exactly what was typed: the list never completes it ("25" is 25, not 25000/1001)
// and never gains it as an item.
void MakeFrameRateBox(QComboBox *combo);
// Shows a rate text in a frame-rate box: the list item of that text when there is one, else the
// text itself; selected while the box has the focus, so that typing replaces it.
void ShowFrameRateText(QComboBox *combo, const QString &text);
// The twelve rate texts in list order ("24000/1001", "24", ..., "60").
QStringList FrameRateTexts();
// Fills a list with the caption row and the Matroska TargetType words of a level (0 all
// levels, 1 to 7 the levels 70 to 10); selects the caption row when it was selected before,
// else the first word (the caption row when the level has no words).
void FillTargetTypeCombo(QComboBox *combo, int level);
// Makes the drop-down list wide enough for its widest item.
void FitComboDropDownWidth(QComboBox *combo);
// A number typed below the box's smallest value becomes that value as the box is left (not the
// value it held before), and the status bar says so.
void SayWhenBelowMinimum(QSpinBox *box);
// The note of the last such raise, until the user types into the box again; empty when there is
// none. Taking it leaves it to the caller: a result line that would replace the note at once
// (a button clicked straight from the box) carries it instead, and the note is not shown again.
QString TakeBelowMinimumNote(QSpinBox *box);
// With its window's automatic focus option on, gives the control the focus (while the window's
// run state is busy).
// `keyOwner` is the list or tree whose element the control shows: until the user takes the
// control over, that list's command keys with Ctrl or Alt act as its commands; everything else
// is typed into the control (see AutoFocusHold.h). Without it the control keeps every key.
void AutoFocusControl(QWidget *control, QWidget *keyOwner = nullptr);
// Moves the focus of a tree to the next (previous) visible row; past the end it wraps with
// its window's option Looping, otherwise the tree is left without a current row.
void StepTreeFocus(QTreeView *tree, bool forward);
// Enables or disables a control with the matching colour; disabling empties memos, unchecks
// check boxes and, with `clear`, empties labelled edits and combo selections.
void SetControlEnabled(QWidget *control, bool enabled, bool clear);
// Steps the selected item of a combo box or list: forward wraps with the looping option or `forceWrap`,
// backward only with the looping option.
void StepItemIndex(QWidget *control, bool forward, bool forceWrap);
// The path itself when it is empty or an existing folder, else its nearest existing ancestor
// (at worst the file-system root). A path ending in "/" is taken as that folder.
QString NearestExistingFolder(const QString &path);
// The rate of a frame-rate box text: a standard text selects its item; any other valid text
// clears the selection and is read the same on every locale; an invalid text becomes
// "24000/1001".
FrameRate FPSTextToValue(const QString &text, QComboBox *combo);
// Whether the pointer lies on the check-mark column of an item list with check marks.
bool IsMouseOnCheckArea(QComboBox *combo);
// Re-fits the Name columns of the tabs of the active chapter editor of `window` (splitter moved).
void AdjustActiveEditorColumns(const TFrm_uvo *window);

}  // namespace quillon
