// What the Matroska menu tool declares about its controls: the names on the accessibility bus of
// the buttons that show no caption (the caption they would have or the first line of their help),
// what the control bar's buttons run and their help, and which controls report their keys to the
// component hotkeys.
#include "mkvtools/menu/MenuControls.h"

#include "headless/import/EditorCode.h"
#include "shell/app/PageCommands.h"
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

// The control bar: what each button runs in the menu builder and its help.
constexpr unsigned kCodes = EditorCodeSet(aeMTMenu);
constexpr TBarCommandRow<TMkToolsMenuControls> kMkToolsMenuBarCommands[] = {
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuStart>, kBarClick, kCodes,
     [](const TBarInput &, int code) { return BindRole(code, &TMatroskaTool::StartTool); },
     [](int) { return BarHelp(Hlp::MatroskaMenuStart); }},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuPlay>, kBarClick, kCodes,
     [](const TBarInput &, int code) { return BindRole(code, &TVideoPlayer::PlayVideo); },
     [](int) { return BarHelp(Hlp::PlayMatroskaFileOpenXml, true); }},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuAddEdition>, kBarClick, kCodes,
     [](const TBarInput &, int code) { return BindRole(code, &TMatroskaTool::AddToolEdition); },
     [](int) { return BarHelp(Hlp::AddMenuEditionIfNo); }},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuAddFile>, kBarClick, kCodes,
     [](const TBarInput &, int code) { return BindRole(code, &TMatroskaTool::AddToolPart); },
     [](int) { return BarHelp(Hlp::AddFileMenuEdition); }},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuReset>, kBarClick, kCodes,
     [](const TBarInput &, int code) { return BindRole(code, &TMatroskaTool::ResetTool); },
     [](int) { return BarHelp(Cmp::ExitMatroskaMenu); }},
    // The right button opens the main play file, the others create it from the focused file.
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuMainMkFile>, kBarMouseUp, kCodes,
     [](const TBarInput &in, int code) {
       return BindRole(code, &TMenuBuilderTool::UseMainPlayFile, in.button == 1);
     },
     [](int) { return BarHelp(Hlp::CreateMainPlayFileSelected); }},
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
  DeclareBarCommands(sheet, kMkToolsMenuBarCommands);
  DeclareHotkeyComponents(sheet, kMkToolsMenuControlsHotkeyComponents);
}

}  // namespace quillon
