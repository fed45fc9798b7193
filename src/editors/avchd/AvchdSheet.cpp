// The names on the accessibility bus of the buttons of the multiAVCHD editor's sheet that show no caption:
// the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys and which take dropped
// files, and what for.
#include "editors/avchd/AvchdSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TAvchdSheet> kAvchdSheetNames[] = {
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName1Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName2Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName3Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName4Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpB_AVCHD_Thumbnail_Movie>, Hlp::LoadDurationFilesQuillonExtract},
};

constexpr THotkeyComponentRow<TAvchdSheet> kAvchdSheetHotkeyComponents[] = {
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapTime>},  {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapThumbnail>},
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName1>}, {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName2>},
    {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName3>}, {ControlOf<&TAvchdSheet::LaE_qN_AVCHD_ChapName4>},
};

constexpr TDropTargetRow<TAvchdSheet> kAvchdSheetDropTargets[] = {
    {ControlOf<&TAvchdSheet::LaE_AVCHD_Thumbnail_Movie>, TDropTarget::ThumbnailMovie},
    {ControlOf<&TAvchdSheet::SpB_AVCHD_Thumbnail_Movie>, TDropTarget::ThumbnailMovie},
};

}  // namespace

void DeclareSheet(const TAvchdSheet &sheet) {
  DeclareAccessibleNames(sheet, kAvchdSheetNames);
  DeclareHotkeyComponents(sheet, kAvchdSheetHotkeyComponents);
  DeclareDropTargets(sheet, kAvchdSheetDropTargets);
}

}  // namespace quillon
