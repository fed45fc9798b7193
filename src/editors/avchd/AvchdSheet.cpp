// The names on the accessibility bus of the buttons of the multiAVCHD editor's sheet that show no caption:
// the caption they would have or the first line of their help.
#include "editors/avchd/AvchdSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TAvchdSheet> kAvchdSheetNames[] = {
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName1Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName2Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName3Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName4Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpB_AVCHD_Thumbnail_Movie>, Hlp::LoadDurationFilesQuillonExtract},
};

}  // namespace

void DeclareSheet(const TAvchdSheet &sheet) {
  DeclareAccessibleNames(sheet, kAvchdSheetNames);
}

}  // namespace quillon
