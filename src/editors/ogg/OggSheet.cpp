// The names on the accessibility bus of the buttons of the OGG/OGM editor's sheet that show no caption:
// the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys.
#include "editors/ogg/OggSheet.h"

#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TOggSheet> kOggSheetNames[] = {
    {ControlOf<&TOggSheet::SpB_qN_OGG_ChapNameFavs>, Cmp::OpenTextFavorites},
};

constexpr THotkeyComponentRow<TOggSheet> kOggSheetHotkeyComponents[] = {
    {ControlOf<&TOggSheet::LaE_qN_OGG_ChapName>},
    {ControlOf<&TOggSheet::LaE_qN_OGG_ChapTime>},
};

using P = TTextProperty;

// The captions of the sheet's controls, written again on each language switch.
constexpr TCaptionRow<TOggSheet> kOggSheetCaptions[] = {
    {ControlOf<&TOggSheet::LaE_qN_OGG_ChapTime>, P::EditLabelCaption, -1, "{TimeStamp}"},
    {ControlOf<&TOggSheet::LaE_qN_OGG_ChapName>, P::EditLabelCaption, -1, "{Name}"},
    {ControlOf<&TOggSheet::SpB_qN_OGG_DelChapsByDupTimes>, P::Caption, -1, "{DeleteChaptersIdenticalTimes}"},
};

}  // namespace

void DeclareSheet(const TOggSheet &sheet) {
  DeclareAccessibleNames(sheet, kOggSheetNames);
  DeclareHotkeyComponents(sheet, kOggSheetHotkeyComponents);
  DeclareCaptions(sheet, TTextSection::OggEditor, kOggSheetCaptions);
}

}  // namespace quillon
