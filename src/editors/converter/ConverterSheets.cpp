// The names on the accessibility bus of the buttons of the converter's options sheet that show no caption:
// the caption they would have or the first line of their help.
#include "editors/converter/ConverterSheets.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"

#include <QCheckBox>

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TConverterOptionsSheet> kConverterOptionsSheetNames[] = {
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_OutFolder>, Hlp::SelectAlternateFolderSaveConverted},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_Audio>, Dlg::LoadWavFile},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_Performer>, Hlp::UseMainPerformerAllTracks},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_AlbumTitleFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_PerformerFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TConverterOptionsSheet::ChB_qN_Convert_FPS_IgnoreFirstChap>,
     Hlp::FirstChapterIgnoredDuringFps},
};

}  // namespace

void DeclareSheet(const TConverterOptionsSheet &sheet) {
  DeclareAccessibleNames(sheet, kConverterOptionsSheetNames);
}

}  // namespace quillon
