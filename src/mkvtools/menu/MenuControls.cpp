// The names on the accessibility bus of the buttons of the Matroska menu tool that show no caption:
// the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys.
#include "mkvtools/menu/MenuControls.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TMkToolsMenuControls> kMkToolsMenuControlsNames[] = {
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuSourceFolder>, Hlp::SelectFolderMatroskaFiles},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuSourceFiles>, Hlp::LoadLeast2MatroskaFiles},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuMedMenuEditionName_Edit>, Hlp::EditNameSelectedMenuEdition},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuMedMenuEditionName_Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuMedMenuEditionDef>, Hlp::UseSelectedMenuEditionDefault},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuMedMenuFileEditionAll>, Hlp::ChangeUsedFileEditionFiles},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuMedMenu_Del>, Hlp::DeleteMenuEditionFile},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuMedMenu_Clear>, Cmp::ClearMatroskaMenu},
};

constexpr THotkeyComponentRow<TMkToolsMenuControls> kMkToolsMenuControlsHotkeyComponents[] = {
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuLinkingMode>},
    {ControlOf<&TMkToolsMenuControls::CoB_MT_MenuSource>},
    {ControlOf<&TMkToolsMenuControls::VST_MT_MenuSource>},
    {ControlOf<&TMkToolsMenuControls::VST_MT_MenuMedMenu>},
    {ControlOf<&TMkToolsMenuControls::LaE_MT_MenuMedMenuEditionName>},
    {ControlOf<&TMkToolsMenuControls::CoB_MT_MenuMedMenuFileEdition>},
};

}  // namespace

void DeclareSheet(const TMkToolsMenuControls &sheet) {
  DeclareAccessibleNames(sheet, kMkToolsMenuControlsNames);
  DeclareHotkeyComponents(sheet, kMkToolsMenuControlsHotkeyComponents);
}

}  // namespace quillon
