// What the DVD page declares about its sheet's controls: the names on the accessibility bus of the
// buttons that show no caption (the caption they would have or the first line of their help), what
// the control bar's buttons run and their help, which controls report their keys to the component
// hotkeys and which take dropped files, and what for.
#include "disc/dvd/DvdSheet.h"

#include "disc/common/DiscBarCommands.h"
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

// Ties the DVD sheet's controls to their texts, commands, hotkeys and file drops through constant
// tables. Each row names a control by its TDvdSheet member and not by a widget, so the tables
// exist before any sheet does; DeclareSheet later hands them over together with a built sheet. A
// control may stand in several tables: the source edit has a caption, reports its keys, takes
// drops and is filled by them. In the command table most buttons act on a click, but the subtitle
// and title profile buttons act on mouse up, and the page's TitleProfilesMouseUp receives the
// mouse button used.
constexpr TAccessibleNameRow<TDvdSheet> kDvdSheetNames[] = {
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathDVD>, Dlg::SelectDvdFolderIfoFiles},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathIFO>, Dlg::OpenIfoFile},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathTarget>, Dlg::ChooseOutputFolder},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_Start>, Dlg::DVD2mkvStart},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_Reset>, Dlg::ExitDVD2mkv},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_MKV_EditionName>, Cmp::OpenTextFavorites},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_Track_Name>, Cmp::OpenTextFavorites},
};

// The control bar, which only its own page serves: what each button runs on the DVD page and its help.
constexpr TPageBarCommandRow<TDvdSheet, TDiscBarCommands> kDvdBarCommands[] = {
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_MKV>, kBarClick, aeDVD2mkv,
     DiscBarCommand<&TDiscBarCommands::CreateMKVClick>, [](int) { return BarHelp(Dlg::MkvFileMuxStart); },
     BarPicture(kImL48, 0)},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_RunBatch>, kBarClick, aeDVD2mkv,
     DiscBarCommand<&TDiscBarCommands::RunBatchClick>, [](int) { return BarHelp(Dlg::BatchProcessStart); },
     BarPicture(kImL32, 54)},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_UserExit>, kBarClick, aeDVD2mkv,
     DiscBarCommand<&TDiscBarCommands::UserExitClick>, [](int) { return BarHelp(Dlg::CancelCurrentProcess); },
     BarPicture(kImL32, 55)},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PlayOpen>, kBarClick, aeDVD2mkv,
     DiscBarCommand<&TDiscBarCommands::PlayOpenClick>,
     [](int) { return BarHelp(Hlp::PlayOpenFileOpenSelectedTrack); }, BarPicture(kImL32, 58)},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_DemuxMulti>, kBarClick, aeDVD2mkv,
     DiscBarCommand<&TDiscBarCommands::MultiEditionClick>,
     [](int) { return BarHelp(Dlg::StartMultiEditionDemuxProcess); }, BarPicture(kImL32, 52)},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_Cutting>, kBarClick, aeDVD2mkv,
     DiscBarCommand<&TDiscBarCommands::CuttingClick>, [](int) { return BarHelp(Hlp::OpenCuttingFeature); },
     BarPicture(kImL32, 13)},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_AddSub>, kBarMouseUp, aeDVD2mkv, DiscAddSubtitleCommand,
     [](int) { return BarHelp(Dlg::AddSubpictureFileLeftClick); }, BarPicture(kImL32, 56)},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_TitleProfiles>, kBarMouseUp, aeDVD2mkv, DiscTitleProfilesCommand,
     [](int) { return BarHelp(Hlp::DiscTitleProfilesLeftClick); }},
};

// A control takes part in the component hotkeys through its row here, and the page's runOwnHotkey
// receives a component beside the command. The delay edit and the file name edit have no row, so
// this table declares nothing for them. A new row needs only the control, as the command is not
// chosen here.
constexpr THotkeyComponentRow<TDvdSheet> kDvdSheetHotkeyComponents[] = {
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathSource>},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathTarget>},
    {ControlOf<&TDvdSheet::VST_D2m_DVD>},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_Track_Name>},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_MKV_EditionName>},
};

// The folder and file buttons carry the same target as the edit they stand beside, so a drop on
// either is routed alike. A row gives only the kind of drop; the edit to fill comes from
// kDvdSheetDropEdits. For example, a name dropped on SpB_D2m_DVD_PathIFO counts as DvdSource, and
// the DvdSource row there leads to LaE_D2m_DVD_PathSource. A new kind of target that should fill
// an edit therefore needs a row in both tables.
constexpr TDropTargetRow<TDvdSheet> kDvdSheetDropTargets[] = {
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathSource>, TDropTarget::DvdSource},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathDVD>, TDropTarget::DvdSource},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathIFO>, TDropTarget::DvdSource},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathTarget>, TDropTarget::DvdTarget},
    {ControlOf<&TDvdSheet::SpB_D2m_DVD_PathTarget>, TDropTarget::DvdTarget},
};

using P = TTextProperty;

// The captions of the sheet's controls, written again on each language switch.
constexpr TCaptionRow<TDvdSheet> kDvdSheetCaptions[] = {
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathSource>, P::EditLabelCaption, -1, "{Source}"},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathTarget>, P::EditLabelCaption, -1, "{Target}"},
    {ControlOf<&TDvdSheet::Lbl_D2m_DVD_Mode>, P::Caption, -1, "{DvdEditingMode}"},
    {ControlOf<&TDvdSheet::ChB_D2m_DVD_UseMenu>, P::Caption, -1, "{UseMenus}"},
    {ControlOf<&TDvdSheet::ChB_D2m_DVD_FileNameAsSubFolder>, P::Caption, -1, "{UseFileNameSubfolder}"},
    {ControlOf<&TDvdSheet::VST_D2m_DVD>, P::Columns, 0, "{TitlesTracks}"},
    {ControlOf<&TDvdSheet::VST_D2m_DVD>, P::Columns, 1, "{Info}"},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_MKV_FileName>, P::EditLabelCaption, -1, "{FileName}"},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_MKV_FileTitle>, P::EditLabelCaption, -1, "{FileTitle}"},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_MKV_EditionName>, P::EditLabelCaption, -1, "{TagsEditionName}"},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_Track_Name>, P::EditLabelCaption, -1, "{TrackName}"},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_Track_Delay>, P::EditLabelCaption, -1, "{TrackDelay}"},
    {ControlOf<&TDvdSheet::Lbl_D2m_DVD_Track_DelayVobIDs>, P::Caption, -1, "VobID {Tracks}"},
    {ControlOf<&TDvdSheet::CoB_D2m_DVD_Track_DelayVobIDs>, P::Items, 0, "{MainTrack}", true},
    {ControlOf<&TDvdSheet::Lbl_D2m_DVD_Settings_Track_Lng>, P::Caption, -1, "{TrackLanguage}"},
    {ControlOf<&TDvdSheet::ChB_D2m_DVD_Track_Default>, P::Caption, -1, "{DefaultTrack}"},
    {ControlOf<&TDvdSheet::ChB_D2m_DVD_Track_Forced>, P::Caption, -1, "{ForcedTrack}"},
    {ControlOf<&TDvdSheet::ChB_D2m_DVD_Track_Compression>, P::Caption, -1, "{TrackCompression}"},
    {ControlOf<&TDvdSheet::TaS_D2m_DVD_Info>, P::Caption, -1, "{Info}"},
    {ControlOf<&TDvdSheet::TaS_D2m_DVD_Log>, P::Caption, -1, "{Log}"},
    {ControlOf<&TDvdSheet::TaS_D2m_DVD_LogMTX>, P::Caption, -1, "{MtxLog}"},
    {ControlOf<&TDvdSheet::TaS_D2m_DVD_LogBDS2S>, P::Caption, -1, "{SubLog}"},
    {ControlOf<&TDvdSheet::CBE_D2m_DVD_Mode>, P::ItemsEx, 0, "{N1ClickMode}", true},
    {ControlOf<&TDvdSheet::CBE_D2m_DVD_Mode>, P::ItemsEx, 1, "{SingleBatchProcessingMode}", true},
    {ControlOf<&TDvdSheet::CBE_D2m_DVD_Mode>, P::ItemsEx, 2, "{MultiEditionMkvMode}", true},
};

// The edits the drop routing fills with a dropped name.
constexpr TDropEditRow<TDvdSheet> kDvdSheetDropEdits[] = {
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathSource>, TDropEdit::DvdSource},
    {ControlOf<&TDvdSheet::LaE_D2m_DVD_PathTarget>, TDropEdit::DvdTarget},
};

}  // namespace

// Picked by its parameter type, so it serves the DVD sheet alone. It expects the sheet as
// BuildDvdSheet returns it, with the controls already made, because the rows are resolved to
// widgets through the sheet's members. The calls read separate tables and none uses the result of
// another.
void DeclareSheet(const TDvdSheet &sheet) {
  // These rows cover buttons that show a picture and no caption, which would otherwise have no
  // readable name for assistive tools. A new button without a caption needs a row as well.
  DeclareAccessibleNames(sheet, kDvdSheetNames);
  // The template argument is the type whose members the rows call. The buttons therefore reach the
  // page through TDiscBarCommands and not through TDVD2mkvEditor directly: the DemuxMulti button
  // runs MultiEditionClick, not DemuxMultiClick.
  DeclarePageBarCommands<TDiscBarCommands>(sheet, kDvdBarCommands);
  DeclareHotkeyComponents(sheet, kDvdSheetHotkeyComponents);
  DeclareDropTargets(sheet, kDvdSheetDropTargets);
  // Goes with the drop targets above: those say where a drop may land, these say which edit
  // receives the name.
  DeclareDropEdits(sheet, kDvdSheetDropEdits);
  // The number in a caption row is the position inside the control, and -1 stands where there is
  // just one text. Rows 0 and 1 of the tree are its two column headings, and row 2 of the mode
  // list is its third entry, {MultiEditionMkvMode}; reordering the modes means renumbering these
  // rows. Text outside the braces is fixed, as in "VobID {Tracks}", where only the second word
  // comes from the translated texts.
  DeclareCaptions(sheet, TTextSection::Disc, kDvdSheetCaptions);
}

}  // namespace quillon
