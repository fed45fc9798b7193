// The names on the accessibility bus of the buttons of the Blu-ray page that show no caption:
// the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys and which take dropped
// files, and what for.
#include "disc/bd/BdSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TBdSheet> kBdSheetNames[] = {
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathBD>, Dlg::SelectBluRayFolderMpls},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Pathmpls>, Dlg::OpenMplsFile},
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathTarget>, Dlg::ChooseOutputFolder},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Start>, Dlg::BD2mkvStart},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Reset>, Dlg::ExitBD2mkv},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TrackEdit_eac3toOptionsFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TBdSheet::SpB_D2m_BD_MKV_EditionName>, Cmp::OpenTextFavorites},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Track_Name>, Cmp::OpenTextFavorites},
};

constexpr THotkeyComponentRow<TBdSheet> kBdSheetHotkeyComponents[] = {
    {ControlOf<&TBdSheet::LaE_D2m_BD_TrackEdit_eac3toOptions>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathSource>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathTarget>},
    {ControlOf<&TBdSheet::VST_D2m_BD>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_Track_Name>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_MKV_EditionName>},
};

constexpr TDropTargetRow<TBdSheet> kBdSheetDropTargets[] = {
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathSource>, TDropTarget::BluraySource},
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathBD>, TDropTarget::BluraySource},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Pathmpls>, TDropTarget::BluraySource},
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathTarget>, TDropTarget::BlurayTarget},
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathTarget>, TDropTarget::BlurayTarget},
};

}  // namespace

void DeclareSheet(const TBdSheet &sheet) {
  DeclareAccessibleNames(sheet, kBdSheetNames);
  DeclareHotkeyComponents(sheet, kBdSheetHotkeyComponents);
  DeclareDropTargets(sheet, kBdSheetDropTargets);
}

}  // namespace quillon
