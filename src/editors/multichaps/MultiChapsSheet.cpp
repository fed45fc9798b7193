// The names on the accessibility bus of the buttons of the multiple chapters tool's sheet that show no
// caption: the caption they would have or the first line of their help.
// Also which of its controls take dropped files, and what for.
#include "editors/multichaps/MultiChapsSheet.h"

#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace quillon {

namespace {

// ControlOf names a member of the sheet, not a widget, which lets these tables be constexpr; the
// widget comes from the sheet that DeclareSheet passes along. One row is enough because the
// sheet's push buttons have rows in the caption table below. A new button without a caption needs
// a row here.
constexpr TAccessibleNameRow<TMultiChapsSheet> kMultiChapsSheetNames[] = {
    {ControlOf<&TMultiChapsSheet::SpB_MultiChaps_Depend_TimeMovie>, Hlp::LoadDurationFilesQuillonExtract},
};

// The edit for the movie's playing time and the button that loads it carry the same target, so a
// file dropped on either one serves the same purpose.
constexpr TDropTargetRow<TMultiChapsSheet> kMultiChapsSheetDropTargets[] = {
    {ControlOf<&TMultiChapsSheet::LaE_MultiChaps_Depend_TimeMovie>, TDropTarget::MultiChapsMovie},
    {ControlOf<&TMultiChapsSheet::SpB_MultiChaps_Depend_TimeMovie>, TDropTarget::MultiChapsMovie},
};

using P = TTextProperty;

// The captions of the sheet's controls, written again on each language switch.
constexpr TCaptionRow<TMultiChapsSheet> kMultiChapsSheetCaptions[] = {
    {ControlOf<&TMultiChapsSheet::RaB_MultiChaps_NewTab>, P::Caption, -1, "{CreateChaptersNewTab}"},
    {ControlOf<&TMultiChapsSheet::RaB_MultiChaps_Append>, P::Caption, -1, "{AppendChapters}"},
    {ControlOf<&TMultiChapsSheet::RaB_MultiChaps_Fix>, P::Caption, -1, "{ChaptersFixedDurationFixed}"},
    {ControlOf<&TMultiChapsSheet::RaB_MultiChaps_Depend>, P::Caption, -1, "{ChaptersDependingMoviePlaying}"},
    {ControlOf<&TMultiChapsSheet::Lbl_MultiChaps_Fix_Count>, P::Caption, -1, "{Number2}"},
    {ControlOf<&TMultiChapsSheet::LaE_MultiChaps_Fix_Time>, P::EditLabelCaption, -1, "{Duration}"},
    {ControlOf<&TMultiChapsSheet::LaE_MultiChaps_Depend_TimeMovie>, P::EditLabelCaption, -1,
     "{MoviePlayingTime}"},
    {ControlOf<&TMultiChapsSheet::RaB_MultiChaps_Depend_Time>, P::Caption, -1, "{Duration}"},
    {ControlOf<&TMultiChapsSheet::Lbl_MultiChaps_Depend_Count>, P::Caption, -1, "{Number2}"},
    {ControlOf<&TMultiChapsSheet::RaB_MultiChaps_Depend_Count>, P::Caption, -1, "{Number2}"},
    {ControlOf<&TMultiChapsSheet::LaE_MultiChaps_Depend_CountTime>, P::EditLabelCaption, -1, "{Duration}"},
    {ControlOf<&TMultiChapsSheet::ChB_MultiChaps_Append_MoveChapTimes>, P::Caption, -1,
     "{MoveChapterTimesChapters}"},
    {ControlOf<&TMultiChapsSheet::ChB_MultiChaps_Append_NewEdition>, P::Caption, -1,
     "{InsertChaptersNewEdition}"},
    {ControlOf<&TMultiChapsSheet::ChB_MultiChaps_Append_SubChaps>, P::Caption, -1,
     "{InsertChaptersSubChapters}"},
    {ControlOf<&TMultiChapsSheet::ChB_MultiChaps_Append_DelExistChaps>, P::Caption, -1,
     "{DeleteExistingChapters}"},
    {ControlOf<&TMultiChapsSheet::ChB_MultiChaps_Append_AllTabs>, P::Caption, -1, "{AllTabs}"},
    {ControlOf<&TMultiChapsSheet::BiB_MultiChaps_OKExit>, P::Caption, -1, "{InsertChaptersAndExit}"},
    {ControlOf<&TMultiChapsSheet::BiB_MultiChaps_OK>, P::Caption, -1, "{InsertChapters}"},
    {ControlOf<&TMultiChapsSheet::BiB_MultiChaps_Exit>, P::Caption, -1, "{Exit}"},
};

}  // namespace

// Joins the three constant tables to one sheet. The controls must exist by then, because the rows
// are resolved against the sheet given here.
void DeclareSheet(const TMultiChapsSheet &sheet) {
  DeclareAccessibleNames(sheet, kMultiChapsSheetNames);
  DeclareDropTargets(sheet, kMultiChapsSheetDropTargets);
  // The texts in braces are keys looked up in section MultiChaps, not the words shown, so the rows
  // can be written again in another language. Several controls may share a key: {Duration} and
  // {Number2} serve three each, and a changed text shows on all three.
  DeclareCaptions(sheet, TTextSection::MultiChaps, kMultiChapsSheetCaptions);
}

}  // namespace quillon
