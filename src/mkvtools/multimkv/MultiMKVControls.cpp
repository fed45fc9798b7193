// The names on the accessibility bus of the buttons of the multiple Matroska files tool that show no caption:
// the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys.
#include "mkvtools/multimkv/MultiMKVControls.h"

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

constexpr THotkeyComponentRow<TMkToolsMultiMKVControls> kMkToolsMultiMKVControlsHotkeyComponents[] = {
    {ControlOf<&TMkToolsMultiMKVControls::VST_MT_MultiMKV_Parts>},
    {ControlOf<&TMkToolsMultiMKVControls::VST_MT_MultiMKV_Editions>},
};

}  // namespace

void DeclareSheet(const TMkToolsMultiMKVControls &sheet) {
  DeclareAccessibleNames(sheet, kMkToolsMultiMKVControlsNames);
  DeclareHotkeyComponents(sheet, kMkToolsMultiMKVControlsHotkeyComponents);
}

}  // namespace quillon
