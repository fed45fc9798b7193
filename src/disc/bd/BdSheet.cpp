// The names on the accessibility bus of the buttons of the Blu-ray page that show no caption:
// the caption they would have or the first line of their help.
#include "disc/bd/BdSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"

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

}  // namespace

void DeclareSheet(const TBdSheet &sheet) {
  DeclareAccessibleNames(sheet, kBdSheetNames);
}

}  // namespace quillon
