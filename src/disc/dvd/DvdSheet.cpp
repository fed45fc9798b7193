// The names on the accessibility bus of the buttons of the DVD page that show no caption:
// the caption they would have or the first line of their help.
#include "disc/dvd/DvdSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TDvdSheet> kDvdSheetNames[] = {
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathDVD>, Dlg::SelectDvdFolderIfoFiles},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathIFO>, Dlg::OpenIfoFile},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathTarget>, Dlg::ChooseOutputFolder},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_Start>, Dlg::DVD2mkvStart},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_Reset>, Dlg::ExitDVD2mkv},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_MKV_EditionName>, Cmp::OpenTextFavorites},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_Track_Name>, Cmp::OpenTextFavorites},
};

}  // namespace

void DeclareSheet(const TDvdSheet &sheet) {
  DeclareAccessibleNames(sheet, kDvdSheetNames);
}

}  // namespace quillon
