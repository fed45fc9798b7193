// What the multiple Matroska files tool declares about its controls: the names on the accessibility
// bus of the buttons that show no caption (the caption they would have or the first line of their
// help), what the control bar's buttons run and their help, and which controls report their keys
// to the component hotkeys.
#include "mkvtools/multimkv/MultiMKVControls.h"

#include "headless/import/EditorCode.h"
#include "shell/app/PageCommands.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TMkToolsMultiMKVControls> kMkToolsMultiMKVControlsNames[] = {
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_PathMKV>, Hlp::LoadMatroskaFileRightClick},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_ChapterXML>, Dlg::LoadXmlMatroskaChapterFile},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_EditionNameFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_EditionDef>, Hlp::UseSelectedEditionDefaultEdition},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_Del>, Hlp::DeleteEditionSegment},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_Clear>, Hlp::DeleteAll},
};

// The control bar: what each button runs in the multi-file tool and its help.
constexpr unsigned kCodes = EditorCodeSet(aeMTMultiMKV);
constexpr TBarCommandRow<TMkToolsMultiMKVControls> kMkToolsMultiMKVBarCommands[] = {
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKVStart>, kBarClick, kCodes,
     [](const TBarInput &, int code) { return BindRole(code, &TMatroskaTool::StartTool); },
     [](int) { return BarHelp(Hlp::StartMatroskaMultiMkv); }},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKVPlay>, kBarClick, kCodes,
     [](const TBarInput &, int code) { return BindRole(code, &TVideoPlayer::PlayVideo); },
     [](int) { return BarHelp(Hlp::PlayMatroskaFileOpenXml, true); }},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKVAddEdition>, kBarClick, kCodes,
     [](const TBarInput &, int code) { return BindRole(code, &TMatroskaTool::AddToolEdition); },
     [](int) { return BarHelp(Hlp::AddNewEditionAllSelected, true); }},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKVAddPart>, kBarClick, kCodes,
     [](const TBarInput &, int code) { return BindRole(code, &TMatroskaTool::AddToolPart); },
     [](int) { return BarHelp(Hlp::AddAllSelectedChapterSegments, true); }},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKVReset>, kBarClick, kCodes,
     [](const TBarInput &, int code) { return BindRole(code, &TMatroskaTool::ResetTool); },
     [](int) { return BarHelp(Hlp::ExitMatroskaMultiMkv); }},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_Join>, kBarClick, kCodes,
     [](const TBarInput &, int code) { return BindRole(code, &TMultiMKVTool::JoinFiles); },
     [](int) { return BarHelp(Hlp::ChooseFolderMatroskaFilesMerge, true); }},
    // The left button analyses the file anew after putting its backups back.
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_Undo>, kBarMouseUp, kCodes,
     [](const TBarInput &in, int code) {
       return BindRole(code, &TMultiMKVTool::RestoreBackups, in.button == 0);
     },
     [](int) { return BarHelp(Hlp::RestoreOriginalChaptersTags, true); }},
};

constexpr THotkeyComponentRow<TMkToolsMultiMKVControls> kMkToolsMultiMKVControlsHotkeyComponents[] = {
    {ControlOf<&TMkToolsMultiMKVControls::VST_MT_MultiMKV_Parts>},
    {ControlOf<&TMkToolsMultiMKVControls::VST_MT_MultiMKV_Editions>},
};

}  // namespace

void DeclareSheet(const TMkToolsMultiMKVControls &sheet) {
  DeclareAccessibleNames(sheet, kMkToolsMultiMKVControlsNames);
  DeclareBarCommands(sheet, kMkToolsMultiMKVBarCommands);
  DeclareHotkeyComponents(sheet, kMkToolsMultiMKVControlsHotkeyComponents);
}

}  // namespace quillon
