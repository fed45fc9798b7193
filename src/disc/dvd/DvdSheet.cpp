// The names on the accessibility bus of the buttons of the DVD page that show no caption:
// the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys and which take dropped
// files, and what for.
#include "disc/dvd/DvdSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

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

constexpr THotkeyComponentRow<TDvdSheet> kDvdSheetHotkeyComponents[] = {
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathSource>},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathTarget>},
    {ControlOf<&TDvdSheet::VST_D2m_DVD>},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_Track_Name>},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_MKV_EditionName>},
};

constexpr TDropTargetRow<TDvdSheet> kDvdSheetDropTargets[] = {
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathSource>, TDropTarget::DvdSource},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathDVD>, TDropTarget::DvdSource},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathIFO>, TDropTarget::DvdSource},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathTarget>, TDropTarget::DvdTarget},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathTarget>, TDropTarget::DvdTarget},
};

}  // namespace

void DeclareSheet(const TDvdSheet &sheet) {
  DeclareAccessibleNames(sheet, kDvdSheetNames);
  DeclareHotkeyComponents(sheet, kDvdSheetHotkeyComponents);
  DeclareDropTargets(sheet, kDvdSheetDropTargets);
}

}  // namespace quillon
