// The names on the accessibility bus of the buttons of the chapter naming tool's sheet that show no caption:
// the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys and which take dropped
// files, and what for.
#include "editors/naming/ChapNamingSheet.h"

#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/BarFrames.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace quillon {

namespace {

// Each row names a member of the sheet type, not a live control, which is why the tables can be
// constexpr: the control is looked up in the sheet that DeclareSheet passes along. A renamed
// member therefore breaks the build here instead of silently losing its name. The four favourites
// buttons share one text, and they need it because they have no row in the caption table below. A
// new button without a caption belongs in this table too.
constexpr TAccessibleNameRow<TChapNamingSheet> kChapNamingSheetNames[] = {
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name1_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name2_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name3_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name4_Favs>, Cmp::OpenTextFavorites},
};

// The small buttons on panels of their own outside the bars, which take the bar button colour.
constexpr TPageButtonRow<TChapNamingSheet> kChapNamingSheetPageButtons[] = {
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name1_Favs>},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name2_Favs>},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name3_Favs>},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name4_Favs>},
};

// Being listed is what makes a control report its keys, so the sheet's other combo boxes, such as
// the action range, get nothing from this table. The name box also appears among the drop targets;
// the two roles are declared separately and do not depend on each other.
constexpr THotkeyComponentRow<TChapNamingSheet> kChapNamingSheetHotkeyComponents[] = {
    {ControlOf<&TChapNamingSheet::CoB_ChapNaming_Name1>},
    {ControlOf<&TChapNamingSheet::CBE_ChapNaming_Matroska_Set_LangsIETF>},
};

// The three rows share one purpose, so a file dropped on the button, on the name box or on the
// box's label is handled as a name list. Removing the label's row would shrink the area that
// accepts the file without affecting the other two.
constexpr TDropTargetRow<TChapNamingSheet> kChapNamingSheetDropTargets[] = {
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_Namelist>, TDropTarget::NamingList},
    {ControlOf<&TChapNamingSheet::CoB_ChapNaming_Name1>, TDropTarget::NamingList},
    {ControlOf<&TChapNamingSheet::Lbl_ChapNaming_Name>, TDropTarget::NamingList},
};

using P = TTextProperty;

// The captions of the sheet's controls, written again on each language switch.
constexpr TCaptionRow<TChapNamingSheet> kChapNamingSheetCaptions[] = {
    {ControlOf<&TChapNamingSheet::Lbl_ChapNaming_Name>, P::Caption, -1, "{ChapterName}"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_KeepOrgName>, P::Caption, -1, "{KeepExistingChapterNames}"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_Numbering>, P::Caption, -1, "{ChapterNameNumbered}"},
    {ControlOf<&TChapNamingSheet::Lbl_ChapNaming_ActionRange>, P::Caption, -1, "{ActionRange}"},
    {ControlOf<&TChapNamingSheet::CoB_ChapNaming_Type>, P::Items, 0, "{SimpleNumbering}"},
    {ControlOf<&TChapNamingSheet::CoB_ChapNaming_Type>, P::Items, 1, "{NestedNumbering}"},
    {ControlOf<&TChapNamingSheet::CoB_ChapNaming_Type>, P::Items, 2, "{Indexed}"},
    {ControlOf<&TChapNamingSheet::Lbl_ChapNaming_MinNumbers>, P::Caption, -1,
     "{MinNumberDigitsChapterNumber}"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_NameFirst>, P::Caption, -1, "{NameFirst}"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_NewDisplay>, P::Caption, -1, "{NewDisplay}"},
    {ControlOf<&TChapNamingSheet::Lbl_ChapNaming_Matroska_LanguageReplace>, P::Caption, -1,
     "{LanguageChapterNamesReplace}"},
    {ControlOf<&TChapNamingSheet::CBE_ChapNaming_Matroska_LangIETFReplace>, P::ItemsEx, 0,
     "--- {FirstChapterNameRegardless} ---"},
    {ControlOf<&TChapNamingSheet::CBE_ChapNaming_Matroska_LangIETFReplace>, P::ItemsEx, 1,
     "--- {AllChapterNamesRegardlessTheir} ---"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_SkipHidden>, P::Caption, -1, "{SkipHiddenChapters}"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_SkipDisabled>, P::Caption, -1, "{SkipDisabledChapters}"},
    {ControlOf<&TChapNamingSheet::CBE_ChapNaming_Matroska_Set_LangsIETF>, P::ItemsEx, 0,
     "--- {NotChange} ---"},
    {ControlOf<&TChapNamingSheet::DvB_ChapNaming_Matroska_Set_Lng>, P::Caption, -1,
     "{SetLanguagesChapterNames}"},
    {ControlOf<&TChapNamingSheet::Lbl_ChapNaming_Matroska_Set_Language>, P::Caption, -1, "{Languages}"},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_Matroska_Set_Lng_OKExit>, P::Caption, -1, "{ChangeAndExit}"},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_Matroska_Set_Lng_OK>, P::Caption, -1, "{Change}"},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_Matroska_Set_ALL>, P::Caption, -1, "{ChangeAllAndExit}"},
    {ControlOf<&TChapNamingSheet::Lbl_ChapNaming_StartNumber>, P::Caption, -1, "{ChapterStartNumber}"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_ApplyAllTab>, P::Caption, -1, "{AllTabs}"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_NameListGlobal>, P::Caption, -1, "{GlobalNameList}"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_StopNameListEmpty>, P::Caption, -1, "{Stop}"},
    {ControlOf<&TChapNamingSheet::LaE_ChapNaming_Name2>, P::EditLabelCaption, -1, "{ChapterNameLine} 2"},
    {ControlOf<&TChapNamingSheet::LaE_ChapNaming_Name3>, P::EditLabelCaption, -1, "{ChapterNameLine} 3"},
    {ControlOf<&TChapNamingSheet::LaE_ChapNaming_Name4>, P::EditLabelCaption, -1, "{ChapterNameLine} 4"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_Thumbnail_Use>, P::Caption, -1,
     "{ThumbnailTimeChapterNameLine}"},
    {ControlOf<&TChapNamingSheet::Lbl_ChapNaming_NamesChangesFor>, P::Caption, -1, "{ChangeNamesFor}"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_NamesChangesFor_Line1>, P::Caption, -1, "{Line} 1"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_NamesChangesFor_Line2>, P::Caption, -1, "{Line} 2"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_NamesChangesFor_Line3>, P::Caption, -1, "{Line} 3"},
    {ControlOf<&TChapNamingSheet::ChB_ChapNaming_NamesChangesFor_Line4>, P::Caption, -1, "{Line} 4"},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_OKExit>, P::Caption, -1, "{ChangeNamesAndExit}"},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_OK>, P::Caption, -1, "{ChangeNames}"},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_Exit>, P::Caption, -1, "{Exit}"},
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_Namelist>, P::Caption, -1, "{NameList}"},
};

}  // namespace

// Pairs the one sheet with each of the tables above; a table without a call here has no effect.
// The control references in the sheet must already be filled in, since the rows are resolved
// against this very object.
void DeclareSheet(const TChapNamingSheet &sheet) {
  // The favourites buttons go through two calls: this one for their colour and the next one for
  // their accessible name. A further button of this sort needs a row in both tables.
  DeclarePageButtons(sheet, kChapNamingSheetPageButtons);
  DeclareAccessibleNames(sheet, kChapNamingSheetNames);
  DeclareHotkeyComponents(sheet, kChapNamingSheetHotkeyComponents);
  DeclareDropTargets(sheet, kChapNamingSheetDropTargets);
  // In the caption rows the number is the position of an entry in a box, and -1 stands where a
  // control has a single text. The numbering type box, for example, gets its entries 0, 1 and 2
  // from three rows, so their order decides which index means which type. Braces enclose a text
  // key and everything outside them is literal: "{ChapterNameLine} 2" is the translated words
  // followed by a 2. Controls whose entries are not listed, such as the thumbnail line box,
  // receive none from this table.
  DeclareCaptions(sheet, TTextSection::Naming, kChapNamingSheetCaptions);
}

}  // namespace quillon
