// What the Matroska menu tool declares about its controls: the names on the accessibility bus of
// the buttons that show no caption (the caption they would have or the first line of their help),
// what the control bar's buttons run and their help, and which controls report their keys to the
// component hotkeys.
#include "mkvtools/menu/MenuControls.h"

#include "headless/import/EditorCode.h"
#include "shell/app/PageCommands.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTreeView>

namespace quillon {

namespace {

// The rows name members of the control struct, not widgets, so the table is made at compile time
// and each row finds its button in the sheet given to DeclareSheet. The same eight buttons have
// rows in the status help table in TMT_Menu::connectControls with the same texts:
// SpB_MT_MenuSourceFolder, for one, has Hlp::SelectFolderMatroskaFiles in both. A text changed
// here has to be changed there too, or the name on the accessibility bus and the status help drift
// apart.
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
// A row does not call the page itself: it gives BindRole a role method, with the window and the
// editor code. TMT_Menu takes these roles in editorRoles, so a click on SpB_MT_MenuAddEdition
// comes to AddToolEdition, which builds the page if needed and then runs AddEdition. Whether a
// button can act is not decided here: TMT_Menu::BarButtonEnabled answers that, and
// LinkingModeChange hides the three buttons that have no use in some linking modes. A new button
// needs an answer in both places besides its row.
constexpr TBarCommandRow<TMkToolsMenuControls> kMkToolsMenuBarCommands[] = {
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuStart>, kBarClick, kCodes,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TMatroskaTool::StartTool); },
     [](int) { return BarHelp(Hlp::MatroskaMenuStart); }, BarPicture(kImL48, 2)},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuPlay>, kBarClick, kCodes,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TVideoPlayer::PlayVideo); },
     [](int) { return BarHelp(Hlp::PlayMatroskaFileOpenXml, true); }, BarPicture(kImL32, 58)},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuAddEdition>, kBarClick, kCodes,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TMatroskaTool::AddToolEdition); },
     [](int) { return BarHelp(Hlp::AddMenuEditionIfNo); }, BarPicture(kImL32, 64)},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuAddFile>, kBarClick, kCodes,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TMatroskaTool::AddToolPart); },
     [](int) { return BarHelp(Hlp::AddFileMenuEdition); }, BarPicture(kImL32, 65)},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuReset>, kBarClick, kCodes,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TMatroskaTool::ResetTool); },
     [](int) { return BarHelp(Cmp::ExitMatroskaMenu); }, BarPicture(kImL48, 1)},
    // The right button opens the main play file, the others create it from the focused file.
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuMainMkFile>, kBarMouseUp, kCodes,
     [](const TBarInput &in, int code) {
       // This row listens to the mouse-up event because the action depends on the button pressed.
       // The comparison becomes the open argument: button 1 gives UseMainPlayFile(true), which
       // opens the existing main play file, and button 0 gives false, which creates one.
       return BindRole(in.window, code, &TMenuBuilderTool::UseMainPlayFile, in.button == 1);
     },
     [](int) { return BarHelp(Hlp::CreateMainPlayFileSelected); }, BarPicture(kImL32, 63)},
};

// These six controls are the ones TMT_Menu::HandleHotKey compares the sender with to find its
// component name. A control added here also needs a branch there, as an unknown sender makes that
// method return false and the key does nothing on this page. The order of the rows has no meaning
// for that comparison.
constexpr THotkeyComponentRow<TMkToolsMenuControls> kMkToolsMenuControlsHotkeyComponents[] = {
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuLinkingMode>},
    {ControlOf<&TMkToolsMenuControls::CoB_MT_MenuSource>},
    {ControlOf<&TMkToolsMenuControls::VST_MT_MenuSource>},
    {ControlOf<&TMkToolsMenuControls::VST_MT_MenuMedMenu>},
    {ControlOf<&TMkToolsMenuControls::LaE_MT_MenuMedMenuEditionName>},
    {ControlOf<&TMkToolsMenuControls::CoB_MT_MenuMedMenuFileEdition>},
};

using P = TTextProperty;

// The captions of the tool's controls, written again on each language switch.
constexpr TCaptionRow<TMkToolsMenuControls> kMenuControlsCaptions[] = {
    {ControlOf<&TMkToolsMenuControls::Lbl_MT_MenuSource>, P::Caption, -1, "{Source}"},
    {ControlOf<&TMkToolsMenuControls::Lbl_MT_MenuSourceAll>, P::Caption, -1, "{FolderOrFiles}"},
    {ControlOf<&TMkToolsMenuControls::Lbl_MT_MenuLinkingMode>, P::Caption, -1, "{MatroskaLinkingMode}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuLinkingMode>, P::ItemsEx, 0, "{HardLinking}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuLinkingMode>, P::ItemsEx, 1, "{MediumLinkingSimple}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuLinkingMode>, P::ItemsEx, 2, "{MediumLinkingMenu}"},
    {ControlOf<&TMkToolsMenuControls::VST_MT_MenuSource>, P::Columns, 1, "{MatroskaFile}"},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuHard_OK>, P::Caption, -1, "{SetUpHardLinking}"},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuHard_Del>, P::Caption, -1, "{DeleteHardLinking}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuHard_LinkOption>, P::ItemsEx, 0,
     "{FullHardLinkingNextUIDPrevUID}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuHard_LinkOption>, P::ItemsEx, 1, "{LinkingWithNextUIDOnly}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuHard_LinkOption>, P::ItemsEx, 2, "{LinkingWithPrevUIDOnly}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuHard_LinkOption>, P::ItemsEx, 3,
     "{SeriesEpisodesWithIntro}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuHard_LinkOption>, P::ItemsEx, 4,
     "{SeriesEpisodesWithCredits}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuHard_LinkOption>, P::ItemsEx, 5,
     "{SeriesEpisodesIntroCredits}"},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuMedSimple_OK>, P::Caption, -1,
     "{CreateSimpleMediumLinking}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuMedSimple_Chapters>, P::ItemsEx, 0, "{NoChaptersInvisible}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuMedSimple_Chapters>, P::ItemsEx, 1, "{OneChapterPerFile}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuMedSimple_Chapters>, P::ItemsEx, 2,
     "{TakeOverOriginalChapters}"},
    {ControlOf<&TMkToolsMenuControls::CBE_MT_MenuMedSimple_Chapters>, P::ItemsEx, 3,
     "{OriginalChaptersSeparateEdition}"},
    {ControlOf<&TMkToolsMenuControls::ChB_MT_MenuMedMenuAutoTasksEditionDESC>, P::Caption, -1,
     "{InsertFileEditionsDescending}"},
    {ControlOf<&TMkToolsMenuControls::CoB_MT_MenuMedMenuAutoTasks>, P::Items, 0,
     "{CreateMenuEditionAllFiles}"},
    {ControlOf<&TMkToolsMenuControls::CoB_MT_MenuMedMenuAutoTasks>, P::Items, 1,
     "{CreateEachFileMenuEdition}"},
    {ControlOf<&TMkToolsMenuControls::CoB_MT_MenuMedMenuAutoTasks>, P::Items, 2,
     "{CreateEachFileMenuEditionAll}"},
    {ControlOf<&TMkToolsMenuControls::Lbl_MT_MenuHard_LinkOption>, P::Caption, -1, "{HardLinkingOptions}"},
    {ControlOf<&TMkToolsMenuControls::Lbl_MT_MenuMedSimple_Chapters>, P::Caption, -1, "{ChapterOptions}"},
    {ControlOf<&TMkToolsMenuControls::Lbl_MT_MenuMedMenuAutoTasks>, P::Caption, -1, "{AutomaticTasks}"},
    {ControlOf<&TMkToolsMenuControls::Lbl_MT_MenuMedMenuAutoTasksEdition>, P::Caption, -1, "{FileEdition}"},
    {ControlOf<&TMkToolsMenuControls::SpB_MT_MenuMedMenuSave>, P::Caption, -1,
     "{MediumLinkingSaveMatroskaMenu}"},
    {ControlOf<&TMkToolsMenuControls::LaE_MT_MenuMedMenuEditionName>, P::EditLabelCaption, -1,
     "{MenuEditionName}"},
    {ControlOf<&TMkToolsMenuControls::Lbl_MT_MenuMedMenuEditionRepeat>, P::Caption, -1, "{Repeats}"},
    {ControlOf<&TMkToolsMenuControls::Lbl_MT_MenuMedMenuFileEdition>, P::Caption, -1,
     "{FileEditionsSelection}"},
    {ControlOf<&TMkToolsMenuControls::VST_MT_MenuMedMenu>, P::Columns, 1, "{MenuEditionFile}"},
};

}  // namespace

// Ties the four tables of the page to one built sheet. The tables hold no state and name no
// window, so the same rows serve whichever sheet is passed in, but its control members must be
// filled by then, since the rows are looked up through them.
void DeclareSheet(const TMkToolsMenuControls &sheet) {
  DeclareAccessibleNames(sheet, kMkToolsMenuControlsNames);
  DeclareBarCommands(sheet, kMkToolsMenuBarCommands);
  DeclareHotkeyComponents(sheet, kMkToolsMenuControlsHotkeyComponents);
  // The captions go under the MkTools section, one of the two that TMkToolsTool::InitGUI has
  // written again when the page is built late. Rows for list items carry the item's position,
  // which must match the order of the lists in TMT_Menu::recaption: item 2 of
  // CBE_MT_MenuLinkingMode is the medium linking menu in both. Since the position is also what
  // gets stored as the setting, swapping two rows would show one mode and use another.
  DeclareCaptions(sheet, TTextSection::MkTools, kMenuControlsCaptions);
}

}  // namespace quillon
