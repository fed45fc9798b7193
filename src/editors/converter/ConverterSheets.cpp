// The names on the accessibility bus of the buttons of the converter's options sheet that show no caption:
// the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys and which take dropped
// files, and what for.
#include "editors/converter/ConverterSheets.h"

#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/BarFrames.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace quillon {

namespace {

// Each row pairs a control, named by its member pointer, with the text that becomes its accessible
// name. The rows hold no control themselves, so the tables can be constant; a control is reached
// only once DeclareSheet passes a sheet. The check box stands among the buttons because the
// caption table below has no row for it.
constexpr TAccessibleNameRow<TConverterOptionsSheet> kConverterOptionsSheetNames[] = {
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_OutFolder>, Hlp::SelectAlternateFolderSaveConverted},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_Audio>, Dlg::LoadWavFile},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_Performer>, Hlp::UseMainPerformerAllTracks},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_AlbumTitleFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_PerformerFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TConverterOptionsSheet::ChB_qN_Convert_FPS_IgnoreFirstChap>,
     Hlp::FirstChapterIgnoredDuringFps},
};

// The small buttons on panels of their own outside the bars, which take the bar button colour.
constexpr TPageButtonRow<TConverterOptionsSheet> kConverterOptionsSheetPageButtons[] = {
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_OutFolder>},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_Audio>},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_AlbumTitleFavs>},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_PerformerFavs>},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_Out_Cue_Performer>},
};

// Only labelled edits stand here. The genre edit and the date field have no row, so this table
// does not report their keys.
constexpr THotkeyComponentRow<TConverterOptionsSheet> kConverterOptionsSheetHotkeyComponents[] = {
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_Out_Cue_Audio>},
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_Out_Cue_AlbumTitle>},
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_Out_Cue_Performer>},
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_OutFolder>},
};

// The edit, its button and the check box share one target, so a drop on any of the three counts as
// a drop for the output folder. This table says which controls take a drop, while
// kConverterOptionsSheetDropEdits says which edit receives the name; a control may stand in one
// without the other.
constexpr TDropTargetRow<TConverterOptionsSheet> kConverterOptionsSheetDropTargets[] = {
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_OutFolder>, TDropTarget::ConverterOutFolder},
    {ControlOf<&TConverterOptionsSheet::SpB_qN_Convert_OutFolder>, TDropTarget::ConverterOutFolder},
    {ControlOf<&TConverterOptionsSheet::ChB_qN_Convert_OutFolderUseAlways>, TDropTarget::ConverterOutFolder},
};

using P = TTextProperty;

// The captions of the sheet's controls, written again on each language switch.
constexpr TCaptionRow<TConverterPreviewSheet> kConverterPreviewSheetCaptions[] = {
    {ControlOf<&TConverterPreviewSheet::TaS_qN_Converter>, P::Caption, -1, "{Converter}"},
    {ControlOf<&TConverterPreviewSheet::Lbl_qN_Converter_File>, P::Caption, -1, "{FilePath}:"},
};

// Braces enclose the key of a catalogue text, and what stands outside them is kept, as the colon
// in "{FilePath}:" of the preview table. Labelled edits use EditLabelCaption because their caption
// belongs to the attached label and not to the text being edited. A control that shows a caption
// needs a row here, or a language switch leaves it as it was; combo boxes, the spin box and the
// panels have none.
constexpr TCaptionRow<TConverterOptionsSheet> kConverterOptionsSheetCaptions[] = {
    {ControlOf<&TConverterOptionsSheet::TaS_ChapSet_Converter>, P::Caption, -1, "{Converter}"},
    {ControlOf<&TConverterOptionsSheet::ChB_qN_Convert_DirectSave>, P::Caption, -1,
     "{LoadedFilesImmediatelyConverted}"},
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_OutFolder>, P::EditLabelCaption, -1,
     "{AlternateFolderForSaving}"},
    {ControlOf<&TConverterOptionsSheet::ChB_qN_Convert_OutFolderUseAlways>, P::Caption, -1, "{AlwaysUse}"},
    {ControlOf<&TConverterOptionsSheet::Lbl_qN_Convert_OutFormat>, P::Caption, -1, "{OutputFormat}"},
    {ControlOf<&TConverterOptionsSheet::Lbl_qN_Convert_InFPS>, P::Caption, -1, "{SourceFps}"},
    {ControlOf<&TConverterOptionsSheet::Lbl_qN_Convert_OutFPS>, P::Caption, -1, "{TargetFps}"},
    {ControlOf<&TConverterOptionsSheet::Lbl_qN_Convert_XML_Editions>, P::Caption, -1, "{XmlEditions}"},
    {ControlOf<&TConverterOptionsSheet::Lbl_qN_Convert_XML_StartEnd>, P::Caption, -1,
     "{ChapterTimeStartEnd}"},
    {ControlOf<&TConverterOptionsSheet::RaB_qN_Convert_XML_Start>, P::Caption, -1, "{StartTime}"},
    {ControlOf<&TConverterOptionsSheet::RaB_qN_Convert_XML_End>, P::Caption, -1, "{EndTime}"},
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_Out_Cue_Audio>, P::EditLabelCaption, -1,
     "{WavFilePath}"},
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_Out_Cue_AlbumTitle>, P::EditLabelCaption, -1,
     "{AlbumTitle}"},
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_Out_Cue_Performer>, P::EditLabelCaption, -1,
     "{MainPerformer}"},
    {ControlOf<&TConverterOptionsSheet::ChB_qN_Convert_Out_Cue_Pregap>, P::Caption, -1, "{Pregap}"},
    {ControlOf<&TConverterOptionsSheet::Lbl_qN_Convert_Out_Cue_PregapSec>, P::Caption, -1, "{Seconds}"},
    {ControlOf<&TConverterOptionsSheet::Lbl_qN_Convert_Out_CueComment>, P::Caption, -1, "{CueSheetComments}"},
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_Out_CueComment_Genre>, P::EditLabelCaption, -1,
     "{Genre}"},
    {ControlOf<&TConverterOptionsSheet::Lbl_qN_Convert_Out_CueComment_Date>, P::Caption, -1, "{Date}"},
};

// The edits the drop routing fills with a dropped name.
constexpr TDropEditRow<TConverterOptionsSheet> kConverterOptionsSheetDropEdits[] = {
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_OutFolder>, TDropEdit::ConverterOutFolder},
    {ControlOf<&TConverterOptionsSheet::LaE_qN_Convert_Out_Cue_Audio>, TDropEdit::ConverterCueAudio},
};

}  // namespace

// The members of the sheet must be filled in before this call, since the rows are resolved against
// the object passed. This sheet declares captions only: it has no rows for buttons, hotkeys or
// drops.
void DeclareSheet(const TConverterPreviewSheet &sheet) {
  DeclareCaptions(sheet, TTextSection::Converter, kConverterPreviewSheetCaptions);
}

// Chosen by the type of the sheet, so both sheets are declared through the same function name. All
// the work lies in the tables: a new control needs a row in each table that applies to it and no
// further code here.
void DeclareSheet(const TConverterOptionsSheet &sheet) {
  DeclarePageButtons(sheet, kConverterOptionsSheetPageButtons);
  DeclareAccessibleNames(sheet, kConverterOptionsSheetNames);
  DeclareHotkeyComponents(sheet, kConverterOptionsSheetHotkeyComponents);
  DeclareDropTargets(sheet, kConverterOptionsSheetDropTargets);
  DeclareDropEdits(sheet, kConverterOptionsSheetDropEdits);
  // Both sheets take their texts from the Converter section, and their tabs share the key
  // {Converter}, so one catalogue entry changes both.
  DeclareCaptions(sheet, TTextSection::Converter, kConverterOptionsSheetCaptions);
}

}  // namespace quillon
