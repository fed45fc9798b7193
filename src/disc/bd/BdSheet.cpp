// What the Blu-ray page declares about its sheet's controls: the names on the accessibility bus of
// the buttons that show no caption (the caption they would have or the first line of their help),
// what the control bar's buttons run and their help, which controls report their keys to the
// component hotkeys and which take dropped files, and what for.
#include "disc/bd/BdSheet.h"

#include "headless/import/EditorCode.h"
#include "shell/app/PageCommands.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TBdSheet> kBdSheetNames[] = {
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathBD>, Dlg::SelectBluRayFolderMpls},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Pathmpls>, Dlg::OpenMplsFile},
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathTarget>, Dlg::ChooseOutputFolder},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Start>, Dlg::BD2mkvStart},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Reset>, Dlg::ExitBD2mkv},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TrackEdit_eac3toOptionsFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TBdSheet::SpB_D2m_BD_MKV_EditionName>, Cmp::OpenTextFavorites},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Track_Name>, Cmp::OpenTextFavorites},
};

// The control bar: what each button runs on the Blu-ray page and its help.
constexpr TBarCommandRow<TBdSheet> kBdBarCommands[] = {
    {ControlOf<&TBdSheet::SpB_D2m_BD_MKV>, kBarClick, EditorCodeSet(aeBD2mkv),
     [](const TBarInput &, int code) { return BindRole(code, &TDiscEditor::CreateMKV); },
     [](int) { return BarHelp(Dlg::MkvFileMuxStart); }},
    {ControlOf<&TBdSheet::SpB_D2m_BD_RunBatch>, kBarClick, EditorCodeSet(aeBD2mkv),
     [](const TBarInput &, int code) { return BindRole(code, &TDiscEditor::RunBatch); },
     [](int) { return BarHelp(Dlg::BatchProcessStart); }},
    {ControlOf<&TBdSheet::SpB_D2m_BD_UserExit>, kBarClick, EditorCodeSet(aeBD2mkv),
     [](const TBarInput &, int code) { return BindRole(code, &TDiscEditor::UserExit); },
     [](int) { return BarHelp(Dlg::CancelCurrentProcess); }},
    {ControlOf<&TBdSheet::SpB_D2m_BD_PlayOpen>, kBarClick, EditorCodeSet(aeBD2mkv),
     [](const TBarInput &, int code) { return BindRole(code, &TDiscEditor::PlayOpen); },
     [](int) { return BarHelp(Hlp::PlayOpenFileOpenSelected); }},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Multi>, kBarClick, EditorCodeSet(aeBD2mkv),
     [](const TBarInput &, int code) { return BindRole(code, &TDiscEditor::MultiEdition); },
     [](int) { return BarHelp(Hlp::MultiEditionsMkvStartPreparation); }},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Cutting>, kBarClick, EditorCodeSet(aeBD2mkv),
     [](const TBarInput &, int code) { return BindRole(code, &TDiscEditor::Cutting); },
     [](int) { return BarHelp(Hlp::OpenCuttingFeature); }},
    // Left adds a subtitle file, right an empty subtitle.
    {ControlOf<&TBdSheet::SpB_D2m_BD_AddSub>, kBarMouseUp, EditorCodeSet(aeBD2mkv),
     [](const TBarInput &in, int code) {
       return in.button == 0   ? BindRole(code, &TDiscEditor::AddSubtitleFile, QString(), false)
              : in.button == 1 ? BindRole(code, &TDiscEditor::AddEmptySubtitle)
                               : TBarAction();
     },
     [](int) { return BarHelp(Dlg::AddSubpictureFileLeftClick); }},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TitleProfiles>, kBarMouseUp, EditorCodeSet(aeBD2mkv),
     [](const TBarInput &in, int code) { return BindRole(code, &TDiscEditor::TitleProfiles, in.button); },
     [](int) { return BarHelp(Hlp::DiscTitleProfilesLeftClick); }},
};

constexpr THotkeyComponentRow<TBdSheet> kBdSheetHotkeyComponents[] = {
    {ControlOf<&TBdSheet::LaE_D2m_BD_TrackEdit_eac3toOptions>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathSource>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathTarget>},
    {ControlOf<&TBdSheet::VST_D2m_BD>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_Track_Name>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_MKV_EditionName>},
};

constexpr TDropTargetRow<TBdSheet> kBdSheetDropTargets[] = {
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathSource>, TDropTarget::BluraySource},
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathBD>, TDropTarget::BluraySource},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Pathmpls>, TDropTarget::BluraySource},
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathTarget>, TDropTarget::BlurayTarget},
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathTarget>, TDropTarget::BlurayTarget},
};

}  // namespace

void DeclareSheet(const TBdSheet &sheet) {
  DeclareAccessibleNames(sheet, kBdSheetNames);
  DeclareBarCommands(sheet, kBdBarCommands);
  DeclareHotkeyComponents(sheet, kBdSheetHotkeyComponents);
  DeclareDropTargets(sheet, kBdSheetDropTargets);
}

}  // namespace quillon
