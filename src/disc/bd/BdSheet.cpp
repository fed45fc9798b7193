// What the Blu-ray page declares about its sheet's controls: the names on the accessibility bus of
// the buttons that show no caption (the caption they would have or the first line of their help),
// what the control bar's buttons run and their help, which controls report their keys to the
// component hotkeys and which take dropped files, and what for; and the captions of its controls.
#include "disc/bd/BdSheet.h"

#include "disc/common/DiscBarCommands.h"
#include "headless/import/EditorCode.h"
#include "shell/app/PageCommands.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/BarFrames.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTreeView>

namespace quillon {

namespace {

// ControlOf takes the member pointer as a template argument, so renaming or removing a sheet field
// stops the build here instead of silently dropping a row. The three favourites buttons share one
// text. The extract and convert buttons of the track-edit panel are missing on purpose of the
// table's rule: they get visible captions from the caption tables below.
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

// The small buttons on panels of their own outside the bars, which take the bar button colour.
constexpr TPageButtonRow<TBdSheet> kBdSheetPageButtons[] = {
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathBD>},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Pathmpls>},
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathTarget>},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Start>},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TrackEdit_DemuxSubs>},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TrackEdit_DemuxTracks>},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TrackEdit_AudioConvert>},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TrackEdit_eac3toOptionsFavs>},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Reset>},
    {ControlOf<&TBdSheet::SpB_D2m_BD_MKV_EditionName>},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Track_Name>},
};

// The control bar, which only its own page serves: what each button runs on the Blu-ray page and its help.
constexpr TPageBarCommandRow<TBdSheet, TDiscBarCommands> kBdBarCommands[] = {
    {ControlOf<&TBdSheet::SpB_D2m_BD_MKV>, kBarClick, aeBD2mkv,
     DiscBarCommand<&TDiscBarCommands::CreateMKVClick>, [](int) { return BarHelp(Dlg::MkvFileMuxStart); },
     BarPicture(kImL48, 0)},
    {ControlOf<&TBdSheet::SpB_D2m_BD_RunBatch>, kBarClick, aeBD2mkv,
     DiscBarCommand<&TDiscBarCommands::RunBatchClick>, [](int) { return BarHelp(Dlg::BatchProcessStart); },
     BarPicture(kImL32, 54)},
    {ControlOf<&TBdSheet::SpB_D2m_BD_UserExit>, kBarClick, aeBD2mkv,
     DiscBarCommand<&TDiscBarCommands::UserExitClick>, [](int) { return BarHelp(Dlg::CancelCurrentProcess); },
     BarPicture(kImL32, 55)},
    {ControlOf<&TBdSheet::SpB_D2m_BD_PlayOpen>, kBarClick, aeBD2mkv,
     DiscBarCommand<&TDiscBarCommands::PlayOpenClick>,
     [](int) { return BarHelp(Hlp::PlayOpenFileOpenSelected); }, BarPicture(kImL32, 58)},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Multi>, kBarClick, aeBD2mkv,
     DiscBarCommand<&TDiscBarCommands::MultiEditionClick>,
     [](int) { return BarHelp(Hlp::MultiEditionsMkvStartPreparation); }, BarPicture(kImL32, 52)},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Cutting>, kBarClick, aeBD2mkv,
     DiscBarCommand<&TDiscBarCommands::CuttingClick>, [](int) { return BarHelp(Hlp::OpenCuttingFeature); },
     BarPicture(kImL32, 13)},
    {ControlOf<&TBdSheet::SpB_D2m_BD_AddSub>, kBarMouseUp, aeBD2mkv, DiscAddSubtitleCommand,
     [](int) { return BarHelp(Dlg::AddSubpictureFileLeftClick); }, BarPicture(kImL32, 56)},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TitleProfiles>, kBarMouseUp, aeBD2mkv, DiscTitleProfilesCommand,
     [](int) { return BarHelp(Hlp::DiscTitleProfilesLeftClick); }},
};

// A row names only the control and no command; the page receives command and component together in
// runOwnHotkey. The list is selective: the file name, the file title and the track delay have no
// row, so a component hotkey for one of them would first need a row here.
constexpr THotkeyComponentRow<TBdSheet> kBdSheetHotkeyComponents[] = {
    {ControlOf<&TBdSheet::LaE_D2m_BD_TrackEdit_eac3toOptions>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathSource>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathTarget>},
    {ControlOf<&TBdSheet::VST_D2m_BD>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_Track_Name>},
    {ControlOf<&TBdSheet::LaE_D2m_BD_MKV_EditionName>},
};

// Several controls may lead to the same target, so a drop on a button counts like a drop on the
// edit beside it. For example, a folder dropped on SpB_D2m_BD_PathBD is routed as BluraySource,
// and the drop edit table further down names LaE_D2m_BD_PathSource as the edit for that kind. A
// new kind of target that fills an edit therefore needs a row in both tables.
constexpr TDropTargetRow<TBdSheet> kBdSheetDropTargets[] = {
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathSource>, TDropTarget::BluraySource},
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathBD>, TDropTarget::BluraySource},
    {ControlOf<&TBdSheet::SpB_D2m_BD_Pathmpls>, TDropTarget::BluraySource},
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathTarget>, TDropTarget::BlurayTarget},
    {ControlOf<&TBdSheet::SpB_D2m_BD_PathTarget>, TDropTarget::BlurayTarget},
};

using P = TTextProperty;

// The captions of the sheet's controls, written again on each language switch.
constexpr TCaptionRow<TBdSheet> kBdSheetCaptions[] = {
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathSource>, P::EditLabelCaption, -1, "{Source}"},
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathTarget>, P::EditLabelCaption, -1, "{Target}"},
    {ControlOf<&TBdSheet::Lbl_D2m_BD_Mode>, P::Caption, -1, "{BluRayEditingMode}"},
    {ControlOf<&TBdSheet::ChB_D2m_BD_TrackEditing>, P::Caption, -1, "{EditTracks}"},
    {ControlOf<&TBdSheet::ChB_D2m_BD_FileNameAsSubFolder>, P::Caption, -1, "{UseFileNameSubfolder}"},
    {ControlOf<&TBdSheet::VST_D2m_BD>, P::Columns, 0, "{MplsTracks}"},
    {ControlOf<&TBdSheet::VST_D2m_BD>, P::Columns, 1, "{Info}"},
    {ControlOf<&TBdSheet::LaE_D2m_BD_MKV_FileName>, P::EditLabelCaption, -1, "{FileName}"},
    {ControlOf<&TBdSheet::LaE_D2m_BD_MKV_FileTitle>, P::EditLabelCaption, -1, "{FileTitle}"},
    {ControlOf<&TBdSheet::LaE_D2m_BD_MKV_EditionName>, P::EditLabelCaption, -1, "{TagsEditionName}"},
    {ControlOf<&TBdSheet::LaE_D2m_BD_Track_Name>, P::EditLabelCaption, -1, "{TrackName}"},
    {ControlOf<&TBdSheet::LaE_D2m_BD_Track_Delay>, P::EditLabelCaption, -1, "{TrackDelay}"},
    {ControlOf<&TBdSheet::Lbl_D2m_BD_Settings_Track_Lng>, P::Caption, -1, "{TrackLanguage}"},
    {ControlOf<&TBdSheet::ChB_D2m_BD_Track_Default>, P::Caption, -1, "{DefaultTrack}"},
    {ControlOf<&TBdSheet::ChB_D2m_BD_Track_Forced>, P::Caption, -1, "{ForcedTrack}"},
    {ControlOf<&TBdSheet::ChB_D2m_BD_Track_Compression>, P::Caption, -1, "{TrackCompression}"},
    {ControlOf<&TBdSheet::TaS_D2m_BD_Info>, P::Caption, -1, "{Info}"},
    {ControlOf<&TBdSheet::TaS_D2m_BD_Log>, P::Caption, -1, "{Log}"},
    {ControlOf<&TBdSheet::TaS_D2m_BD_LogMTX>, P::Caption, -1, "{MtxLog}"},
    {ControlOf<&TBdSheet::TaS_D2m_BD_LogEditTool>, P::Caption, -1, "{TrackEditingLog}"},
    {ControlOf<&TBdSheet::TaS_D2m_BD_LogBDS2S>, P::Caption, -1, "{SubLog}"},
    {ControlOf<&TBdSheet::CBE_D2m_BD_Mode>, P::ItemsEx, 0, "{N1ClickMode}", true},
    {ControlOf<&TBdSheet::CBE_D2m_BD_Mode>, P::ItemsEx, 1, "{SingleBatchProcessingMode}", true},
    {ControlOf<&TBdSheet::CBE_D2m_BD_Mode>, P::ItemsEx, 2, "{MultiEditionMkvMode}", true},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TrackEdit_DemuxTracks>, P::Caption, -1, "{ExtractTracks}"},
    {ControlOf<&TBdSheet::ChB_D2m_BD_TrackEdit_DemuxCheckedSubs>, P::Caption, -1, "{OnlyCheckedSubtitles}"},
    {ControlOf<&TBdSheet::SpB_D2m_BD_TrackEdit_DemuxSubs>, P::Caption, -1, "{ExtractAllSubtitles}"},
    {ControlOf<&TBdSheet::Lbl_D2m_BD_TrackEdit_AudioFormat>, P::Caption, -1, "{AudioFormat}"},
    {ControlOf<&TBdSheet::LaE_D2m_BD_TrackEdit_eac3toOptions>, P::EditLabelCaption, -1, "{Eac3toOptions}"},
    {ControlOf<&TBdSheet::VST_D2m_BD_Cover>, P::Columns, 1, "{CoverFiles}"},
    {ControlOf<&TBdSheet::ChB_D2m_BD_mplsOptions_RemoveDuplicate>, P::Caption, -1,
     "{RemoveDuplicateM2tsFiles}"},
    {ControlOf<&TBdSheet::ChB_D2m_BD_mplsOptions_IgnoreFirst>, P::Caption, -1, "{IgnoreFirstM2tsFile}"},
    {ControlOf<&TBdSheet::ChB_D2m_BD_mplsOptions_IgnoreLast>, P::Caption, -1, "{IgnoreLastM2tsFile}"},
};

// The audio conversion button, captioned with the chapter converter's texts.
constexpr TCaptionRow<TBdSheet> kBdSheetConverterCaptions[] = {
    {ControlOf<&TBdSheet::SpB_D2m_BD_TrackEdit_AudioConvert>, P::Caption, -1, "{ConvertAudioTrack}"},
};

// The edits the drop routing fills with a dropped name.
constexpr TDropEditRow<TBdSheet> kBdSheetDropEdits[] = {
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathSource>, TDropEdit::BluraySource},
    {ControlOf<&TBdSheet::LaE_D2m_BD_PathTarget>, TDropEdit::BlurayTarget},
};

}  // namespace

// Applies the tables above to one built sheet. Their rows hold member pointers and no widgets, so
// the tables can be constants, and the controls are looked up in `sheet` here. The struct must
// therefore come filled from BuildBdSheet: a field that was left out there would reach these calls
// without a control.
void DeclareSheet(const TBdSheet &sheet) {
  // Covers eleven buttons: the eight that also have an accessible name row and the three captioned
  // track-edit buttons. The buttons of the control bar are left out, since they have their own
  // table.
  DeclarePageButtons(sheet, kBdSheetPageButtons);
  // A button that shows only a picture has no text for a screen reader to fall back on, so a new
  // one of that kind needs a row in this table too.
  DeclareAccessibleNames(sheet, kBdSheetNames);
  // The handlers are the commands shared by the disc pages, and aeBD2mkv in each row ties them to
  // this page. Six buttons run on a plain click; adding a subtitle and the title profiles run on
  // mouse-up, because the mouse button matters there, as the parameter of TitleProfilesMouseUp
  // shows. The help functions ignore their int argument, so the text doesn't vary with it. The
  // title profiles row gives no picture and keeps the row's default.
  DeclarePageBarCommands<TDiscBarCommands>(sheet, kBdBarCommands);
  // The source and target edits appear in this table and in the drop tables. The declarations are
  // separate, so removing a control from one doesn't take it out of the others.
  DeclareHotkeyComponents(sheet, kBdSheetHotkeyComponents);
  // Declares where a drop is accepted and as what kind; which edit then shows the name is the
  // matter of the next call.
  DeclareDropTargets(sheet, kBdSheetDropTargets);
  // One edit for each kind, against three controls for the source and two for the target in the
  // table before.
  DeclareDropEdits(sheet, kBdSheetDropEdits);
  // The number in a row picks the column or list entry, and -1 stands for a property with just one
  // text. The mode list, for example, gets its three entries through the rows 0, 1 and 2, so their
  // order must match the modes the page tells apart by position. The cover list has a row for
  // column 1 only, which leaves column 0 without a caption from here.
  DeclareCaptions(sheet, TTextSection::Disc, kBdSheetCaptions);
  // The text section is given per call and not per row, which is why a single button has a table
  // of its own. Moved into the table above, its key would be looked up among the disc texts
  // instead of the converter's.
  DeclareCaptions(sheet, TTextSection::Converter, kBdSheetConverterCaptions);
}

}  // namespace quillon
