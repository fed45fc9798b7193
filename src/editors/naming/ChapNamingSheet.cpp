// The names on the accessibility bus of the buttons of the chapter naming tool's sheet that show no caption:
// the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys and which take dropped
// files, and what for.
#include "editors/naming/ChapNamingSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TChapNamingSheet> kChapNamingSheetNames[] = {
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name1_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name2_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name3_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name4_Favs>, Cmp::OpenTextFavorites},
};

constexpr THotkeyComponentRow<TChapNamingSheet> kChapNamingSheetHotkeyComponents[] = {
    {ControlOf<&TChapNamingSheet::CoB_ChapNaming_Name1>},
    {ControlOf<&TChapNamingSheet::CBE_ChapNaming_Matroska_Set_LangsIETF>},
};

constexpr TDropTargetRow<TChapNamingSheet> kChapNamingSheetDropTargets[] = {
    {ControlOf<&TChapNamingSheet::BiB_ChapNaming_Namelist>, TDropTarget::NamingList},
    {ControlOf<&TChapNamingSheet::CoB_ChapNaming_Name1>, TDropTarget::NamingList},
    {ControlOf<&TChapNamingSheet::Lbl_ChapNaming_Name>, TDropTarget::NamingList},
};

}  // namespace

void DeclareSheet(const TChapNamingSheet &sheet) {
  DeclareAccessibleNames(sheet, kChapNamingSheetNames);
  DeclareHotkeyComponents(sheet, kChapNamingSheetHotkeyComponents);
  DeclareDropTargets(sheet, kChapNamingSheetDropTargets);
}

}  // namespace quillon
