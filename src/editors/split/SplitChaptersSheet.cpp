// The names on the accessibility bus of the buttons of the chapter splitting tool's sheet that show no
// caption: the caption they would have or the first line of their help.
#include "editors/split/SplitChaptersSheet.h"

#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace quillon {

namespace {

// Ties the controls of the sheet to catalogue texts through constant tables, which DeclareSheet
// hands over together with the sheet. Each row picks its control through a member of
// TSplitChaptersSheet, so renaming a member means changing its rows. In the caption tables the
// number is the item or column index, and -1 goes with properties that hold a single text: the
// mode list has rows 0 to 3, its label one row with -1. The builder sets the same captions when it
// makes the controls, so a text changed in one place only would differ after a language switch.
constexpr TAccessibleNameRow<TSplitChaptersSheet> kSplitChaptersSheetNames[] = {
    {ControlOf<&TSplitChaptersSheet::SpB_SplitChaps_Add>, Cmp::Add},
    {ControlOf<&TSplitChaptersSheet::SpB_SplitChaps_Edit>, Hlp::EditSplit},
    {ControlOf<&TSplitChaptersSheet::SpB_SplitChaps_Del>, Hlp::LeftClickDeleteRightClick},
};

using P = TTextProperty;

// The captions of the sheet's controls, written again on each language switch.
constexpr TCaptionRow<TSplitChaptersSheet> kSplitChaptersSheetCaptions[] = {
    {ControlOf<&TSplitChaptersSheet::Lbl_SplitChaps_ActionRange>, P::Caption, -1, "{ActionRange}"},
    {ControlOf<&TSplitChaptersSheet::ChB_SplitChaps_AllTabs>, P::Caption, -1, "{AllTabs}"},
    {ControlOf<&TSplitChaptersSheet::ChB_SplitChaps_Load>, P::Caption, -1, "{LoadChapterSplitsEditor}"},
    {ControlOf<&TSplitChaptersSheet::ChB_SplitChaps_Save>, P::Caption, -1, "{SaveChapterSplits}"},
    {ControlOf<&TSplitChaptersSheet::Lbl_SplitOptions>, P::Caption, -1, "{SplitOptions}"},
    {ControlOf<&TSplitChaptersSheet::CoB_SplitChaps_Options>, P::Items, 0, "{SplitAfterXChapters}"},
    {ControlOf<&TSplitChaptersSheet::CoB_SplitChaps_Options>, P::Items, 1, "{SplitBeforeXChapters}"},
    {ControlOf<&TSplitChaptersSheet::CoB_SplitChaps_Options>, P::Items, 2, "{SplitUpIndividually}"},
    {ControlOf<&TSplitChaptersSheet::CoB_SplitChaps_Options>, P::Items, 3, "{SplitByParts}"},
    {ControlOf<&TSplitChaptersSheet::Lbl_SplitChaps_EditionNr>, P::Caption, -1, "{EditionNumber}"},
    {ControlOf<&TSplitChaptersSheet::LaE_SplitChaps_NewName>, P::EditLabelCaption, -1, "{NewFilename}"},
    {ControlOf<&TSplitChaptersSheet::Lbl_SplitChaps_List>, P::Caption, -1, "{SplitList}"},
    {ControlOf<&TSplitChaptersSheet::VST_SplitChaps>, P::Columns, 0, "{Start}"},
    {ControlOf<&TSplitChaptersSheet::VST_SplitChaps>, P::Columns, 1, "{End}"},
    {ControlOf<&TSplitChaptersSheet::Lbl_SplitChaps_Start>, P::Caption, -1, "{Start}"},
    {ControlOf<&TSplitChaptersSheet::Lbl_SplitChaps_End>, P::Caption, -1, "{End}"},
    {ControlOf<&TSplitChaptersSheet::BiB_SplitChaps_Split_Exit>, P::Caption, -1, "{SplitAndExit}"},
    {ControlOf<&TSplitChaptersSheet::BiB_SplitChaps_Split>, P::Caption, -1, "{Split}"},
    {ControlOf<&TSplitChaptersSheet::BiB_SplitChaps_Exit>, P::Caption, -1, "{Exit}"},
};

// The automatic naming option, captioned with the chapter naming tool's texts.
constexpr TCaptionRow<TSplitChaptersSheet> kSplitChaptersSheetNamingCaptions[] = {
    {ControlOf<&TSplitChaptersSheet::ChB_SplitChaps_ChapNaming>, P::Caption, -1, "{AutomaticChapterNaming}"},
};

}  // namespace

// Only reads the controls out of the sheet, so the sheet has to be filled by
// BuildSplitChaptersSheet first.
void DeclareSheet(const TSplitChaptersSheet &sheet) {
  DeclareAccessibleNames(sheet, kSplitChaptersSheetNames);
  DeclareCaptions(sheet, TTextSection::Split, kSplitChaptersSheetCaptions);
  // The text section is given once per call and holds for the whole table, which is why the naming
  // option can't be a row of the Split table. A control that borrows texts from another section
  // needs a table and a call of its own.
  DeclareCaptions(sheet, TTextSection::Naming, kSplitChaptersSheetNamingCaptions);
}

}  // namespace quillon
