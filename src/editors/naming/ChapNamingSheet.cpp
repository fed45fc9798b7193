// The names on the accessibility bus of the buttons of the chapter naming tool's sheet that show no caption:
// the caption they would have or the first line of their help.
#include "editors/naming/ChapNamingSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TChapNamingSheet> kChapNamingSheetNames[] = {
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name1_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name2_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name3_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TChapNamingSheet::SpB_ChapNaming_Name4_Favs>, Cmp::OpenTextFavorites},
};

}  // namespace

void DeclareSheet(const TChapNamingSheet &sheet) {
  DeclareAccessibleNames(sheet, kChapNamingSheetNames);
}

}  // namespace quillon
