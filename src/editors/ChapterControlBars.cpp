// What the chapter editors' control bars run and their help. The create, add and move buttons
// repeat on the wheel.
#include "editors/ChapterControlBars.h"

#include "headless/import/EditorCode.h"
#include "shell/app/PageCommands.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

// Position and Kind are template arguments so that each combination becomes a plain function of
// the signature the tables store, with no captured state. As the rows below pair them, Position 0
// to 5 means first, last, before, after, first sub and last sub, and Kind 0 is an edition, 1 a
// chapter. AddElement<2, 0> is thus a new edition before the selected one.
template <int Position, int Kind>
TBarAction AddElement(const TBarInput &in, int code) {
  // The editor is looked up by the code handed in, not fixed by the row, so the same instantiation
  // serves the Matroska bar and the list bar.
  return BindRole(in.window, code, &TElementEditor::AddElementAt, Position, Kind);
}

// Up is a template argument for the same reason as in AddElement: both directions fit a table cell
// without a lambda of their own.
template <bool Up>
TBarAction MoveElement(const TBarInput &in, int code) {
  return BindRole(in.window, code, &TElementEditor::MoveFocusedElement, Up);
}

// Shared by both tables, under controls named differently: Duplicate in the Matroska bar and copy
// in the list bar.
TBarAction DuplicateElement(const TBarInput &in, int code) {
  return BindRole(in.window, code, &TElementEditor::DuplicateFocusedElement);
}

TBarAction DeleteElement(const TBarInput &in, int code) {
  return BindRole(in.window, code, &TElementEditor::DeleteFocusedElement);
}

// The mask keeps just the four listed modifiers, so another flag such as the keypad one does not
// spoil the match. Alt alone gives true; Alt with Shift, Control or Meta gives false, and so does
// no modifier.
bool ExactlyAlt(Qt::KeyboardModifiers shift) {
  return (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
         Qt::AltModifier;
}

// Left or middle copies (cuts with Shift), right pastes (as sub-element with Shift); with exactly
// Alt held they copy or apply the chapter names instead.
TBarAction CopyOrPaste(const TBarInput &in, int code) {
  // Shift has a different meaning per button: it turns a copy into a cut and a paste into a paste
  // as sub-element.
  const bool shift = in.shift.testFlag(Qt::ShiftModifier);
  // The Alt test has to come before the button test, since both buttons have an Alt meaning. Alt
  // with Shift is not exactly Alt, so it falls through to the element commands with shift true: a
  // left press then cuts. The flag passed on is true for copying names (buttons 0 and 2) and false
  // for applying them (button 1).
  if (ExactlyAlt(in.shift))
    return BindRole(in.window, code, &TMatroskaChapterCommands::TransferChapterNames, in.button != 1);
  // Just button 1 pastes; 0 and 2 both reach the copy branch, so the middle button needs no case
  // of its own.
  return in.button == 1 ? BindRole(in.window, code, &TElementEditor::PasteCopiedElement, shift)
                        : BindRole(in.window, code, &TElementEditor::CopyFocusedElement, shift);
}

// The triggers are bit flags joined with |. Rows that delete, duplicate or create tags use
// kBarClick alone, so turning the wheel over them does not repeat the command.
constexpr unsigned kRepeating = kBarClick | kBarWheel;
// A set of editor codes, not a code: it limits a row to the Matroska editor, while the code itself
// is still passed to the row's functions.
constexpr unsigned kMatroska = EditorCodeSet(aeMatroska);

using TMatroskaRow = TBarCommandRow<TMatroskaControlBar>;
// Each row holds the control, its triggers, the set of editor codes it serves, the function that
// makes the action, the one that makes the help, and the picture. The functions are free functions
// or lambdas without captures, which lets the table be constexpr. A row whose action reads
// in.button, like Copy, uses kBarMouseUp.
constexpr TMatroskaRow kMatroskaBarCommands[] = {
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_new>, kRepeating, kMatroska,
     [](const TBarInput &in, int code) {
       // The flag is fixed to false here, whereas the list bar's New button derives it from the
       // editor code.
       return BindRole(in.window, code, &TTabbedEditor::OpenNewTab, false);
     },
     [](int) { return BarHelp(Hlp::CreateNewMatroskaChaptersTab); }, BarPicture(kImL32, 21)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Edition_addFirst>, kRepeating, kMatroska,
     AddElement<0, 0>, [](int) { return BarHelp(Hlp::InsertNewFirstEditionLeft); }, BarPicture(kImL32, 38)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Edition_addLast>, kRepeating, kMatroska,
     AddElement<1, 0>, [](int) { return BarHelp(Hlp::InsertNewLastEditionLeft); }, BarPicture(kImL32, 39)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Edition_addBefore>, kRepeating, kMatroska,
     AddElement<2, 0>, [](int) { return BarHelp(Hlp::InsertNewEditionBeforeSelected); },
     BarPicture(kImL32, 40)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Edition_addAfter>, kRepeating, kMatroska,
     AddElement<3, 0>, [](int) { return BarHelp(Hlp::InsertNewEditionAfterSelected); },
     BarPicture(kImL32, 41)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Chap_addFirst>, kRepeating, kMatroska,
     AddElement<0, 1>, [](int) { return BarHelp(Hlp::InsertNewFirstChapterLeft); }, BarPicture(kImL32, 42)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Chap_addLast>, kRepeating, kMatroska, AddElement<1, 1>,
     [](int) { return BarHelp(Hlp::InsertNewLastChapterLeft); }, BarPicture(kImL32, 43)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Chap_addBefor>, kRepeating, kMatroska,
     AddElement<2, 1>, [](int) { return BarHelp(Hlp::InsertNewChapterBeforeSelected); },
     BarPicture(kImL32, 44)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Chap_addAfter>, kRepeating, kMatroska,
     AddElement<3, 1>, [](int) { return BarHelp(Hlp::InsertNewChapterAfterSelected); },
     BarPicture(kImL32, 45)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Chap_addSubFirst>, kRepeating, kMatroska,
     AddElement<4, 1>, [](int) { return BarHelp(Hlp::InsertNewFirstSubChapter); }, BarPicture(kImL32, 23)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Chap_addSubLast>, kRepeating, kMatroska,
     AddElement<5, 1>, [](int) { return BarHelp(Hlp::InsertNewLastSubChapter); }, BarPicture(kImL32, 22)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_up>, kRepeating, kMatroska, MoveElement<true>,
     [](int) { return BarHelp(Hlp::MoveSelectedElementOneUp); }, BarPicture(kImL32, 24)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_down>, kRepeating, kMatroska, MoveElement<false>,
     [](int) { return BarHelp(Hlp::MoveSelectedElementOneDown); }, BarPicture(kImL32, 25)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Duplicate>, kBarClick, kMatroska, DuplicateElement,
     [](int) { return BarHelp(Hlp::DuplicateSelectedElement); }, BarPicture(kImL32, 26)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_del>, kBarClick, kMatroska, DeleteElement,
     [](int) { return BarHelp(Hlp::DeleteSelectedElement); }, BarPicture(kImL32, 27)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Tags>, kBarClick, kMatroska,
     [](const TBarInput &in, int code) {
       // The role asked for is the Matroska editor's own command interface, also used by
       // CopyOrPaste for chapter names, rather than the general TElementEditor.
       return BindRole(in.window, code, &TMatroskaChapterCommands::CreateTagsFromChapters);
     },
     [](int) { return BarHelp(Hlp::CreateMatroskaTagsFileMatroska); }, BarPicture(kImL32, 35)},
    {ControlOf<&TMatroskaControlBar::SpB_qN_CtrlBa_XML_Copy>, kBarMouseUp, kMatroska, CopyOrPaste,
     [](int) { return BarHelp(Hlp::CopyCutPasteLeftClick, true); }, BarPicture(kImL32, 32)},
};

// The two sets are merged with |, so one row answers for both editors and tells them apart by the
// code it receives.
constexpr unsigned kLists = EditorCodeSet(aeOGG) | EditorCodeSet(aeAVCHD);

using TListRow = TBarCommandRow<TListControlBar>;
// Rows are laid out as in kMatroskaBarCommands. The add rows all use Kind 1 and Positions 0 to 3:
// this bar offers neither editions nor sub-chapters.
constexpr TListRow kListBarCommands[] = {
    // The OGG/OGM editor's new tab from this bar starts without a chapter.
    {ControlOf<&TListControlBar::SpB_qN_CtrlBa_AVCHD_OGG_new>, kRepeating, kLists,
     [](const TBarInput &in, int code) {
       // One button serves two editors, so the flag comes from the code: true for aeOGG, false for
       // aeAVCHD.
       return BindRole(in.window, code, &TTabbedEditor::OpenNewTab, code == aeOGG);
     },
     [](int code) {
       // With kLists as the row's set, whatever is not aeAVCHD is aeOGG. A further editor added to
       // the set would silently get the OGG/OGM text. The row's picture 3 is likewise the OGG one;
       // TChapterBarsFollower::ShowEditorPictures changes it to 4 for aeAVCHD.
       return BarHelp(code == aeAVCHD ? Hlp::CreateNewMultiAVCHDChapters : Hlp::CreateNewOggOgmChapters);
     },
     BarPicture(kImL32, 3)},
    {ControlOf<&TListControlBar::SpB_qN_CtrlBa_AVCHD_OGG_addFirst>, kRepeating, kLists, AddElement<0, 1>,
     [](int) { return BarHelp(Hlp::InsertNewFirstChapterLeft); }, BarPicture(kImL32, 42)},
    {ControlOf<&TListControlBar::SpB_qN_CtrlBa_AVCHD_OGG_addLast>, kRepeating, kLists, AddElement<1, 1>,
     [](int) { return BarHelp(Hlp::InsertNewLastChapterLeft); }, BarPicture(kImL32, 43)},
    {ControlOf<&TListControlBar::SpB_qN_CtrlBa_AVCHD_OGG_addBefore>, kRepeating, kLists, AddElement<2, 1>,
     [](int) { return BarHelp(Hlp::InsertNewChapterBeforeSelected); }, BarPicture(kImL32, 44)},
    {ControlOf<&TListControlBar::SpB_qN_CtrlBa_AVCHD_OGG_addAfter>, kRepeating, kLists, AddElement<3, 1>,
     [](int) { return BarHelp(Hlp::InsertNewChapterAfterSelected); }, BarPicture(kImL32, 45)},
    {ControlOf<&TListControlBar::SpB_qN_CtrlBa_AVCHD_OGG_up>, kRepeating, kLists, MoveElement<true>,
     [](int) { return BarHelp(Hlp::MoveSelectedElementOneUp); }, BarPicture(kImL32, 24)},
    {ControlOf<&TListControlBar::SpB_qN_CtrlBa_AVCHD_OGG_down>, kRepeating, kLists, MoveElement<false>,
     [](int) { return BarHelp(Hlp::MoveSelectedElementOneDown); }, BarPicture(kImL32, 25)},
    {ControlOf<&TListControlBar::SpB_qN_CtrlBa_AVCHD_OGG_copy>, kBarClick, kLists, DuplicateElement,
     [](int) { return BarHelp(Hlp::DuplicateSelectedChapter); }, BarPicture(kImL32, 26)},
    {ControlOf<&TListControlBar::SpB_qN_CtrlBa_AVCHD_OGG_del>, kBarClick, kLists, DeleteElement,
     [](int) { return BarHelp(Hlp::DeleteSelectedChapter); }, BarPicture(kImL32, 27)},
};

}  // namespace

// The overload is chosen by the bar's type, which must match the row type of the table:
// TBarCommandRow is instantiated per bar, so the other bar's table would not fit.
void DeclareSheet(const TMatroskaControlBar &bar) {
  DeclareBarCommands(bar, kMatroskaBarCommands);
}

void DeclareSheet(const TListControlBar &bar) {
  DeclareBarCommands(bar, kListBarCommands);
}

}  // namespace quillon
