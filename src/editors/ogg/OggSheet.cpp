// The names on the accessibility bus of the buttons of the OGG/OGM editor's sheet that show no caption:
// the caption they would have or the first line of their help.
#include "editors/ogg/OggSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TOggSheet> kOggSheetNames[] = {
    {ControlOf<&TOggSheet::SpB_qN_OGG_ChapNameFavs>, Cmp::OpenTextFavorites},
};

}  // namespace

void DeclareSheet(const TOggSheet &sheet) {
  DeclareAccessibleNames(sheet, kOggSheetNames);
}

}  // namespace quillon
