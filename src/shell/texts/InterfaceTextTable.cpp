// The table of interface texts. Rows name the component as the page builders name it; a row
// whose component is not built (yet) is passed over by the re-captioning. The controls of a
// page's typed struct are not here: the page declares their captions (PageCaptions.h).
#include "shell/texts/InterfaceTextTable.h"

namespace quillon {

namespace {

using P = TTextProperty;

// clang-format off
// Main menu
const TInterfaceText kMainMenu[] = {
    {"Mit_uvo_Editors_OpenFileRecent", P::Caption, -1, "{RecentlyUsedFiles}"},
};

// Matroska chapter editor
const TInterfaceText kMatroskaEditor[] = {
    {"Lbl_qN_XML_Edition_Flags", P::Caption, -1, "{Flags}"},
    {"DvB_qN_XML_Edition", P::Caption, -1, "{QuillonExtensions}"},
    {"TaS_ChapSet_Matroska_ChapterMain", P::Caption, -1, "{TimesFlagsUidsNames}"},
    {"Lbl_ChapSet_Matroska_Chapter_Flags", P::Caption, -1, "{Flags}"},
};

// multiAVCHD chapter editor
const TInterfaceText kAvchdEditor[] = {
    {"Lbl_AVCHD_ThumbnailStart", P::Caption, -1, "{StartOption}"},
};

// Converter
const TInterfaceText kConverter[] = {
    {"TaS_qN_Converter", P::Caption, -1, "{Converter}"},
    {"TaS_ChapSet_Converter", P::Caption, -1, "{Converter}"},
    {"Lbl_qN_Converter_File", P::Caption, -1, "{FilePath}:"},
    {"Lbl_qN_Convert_OutFormat", P::Caption, -1, "{OutputFormat}"},
    {"Lbl_qN_Convert_InFPS", P::Caption, -1, "{SourceFps}"},
    {"Lbl_qN_Convert_OutFPS", P::Caption, -1, "{TargetFps}"},
    {"Lbl_qN_Convert_XML_StartEnd", P::Caption, -1, "{ChapterTimeStartEnd}"},
    {"Lbl_qN_Convert_Out_CueComment", P::Caption, -1, "{CueSheetComments}"},
    {"Lbl_qN_Convert_Out_CueComment_Date", P::Caption, -1, "{Date}"},
};

// Chapter-naming sheet
const TInterfaceText kNaming[] = {
    {"DvB_ChapNaming_Matroska_Set_Lng", P::Caption, -1, "{SetLanguagesChapterNames}"},
    {"Lbl_ChapNaming_ActionRange", P::Caption, -1, "{ActionRange}"},
    {"Lbl_ChapNaming_NamesChangesFor", P::Caption, -1, "{ChangeNamesFor}"},
    {"ChB_Set_QNs_MatroskaAutoChapNaming", P::Caption, -1, "{ChapterNaming}"},
    {"ChB_Set_QNs_OGGAutoChapNaming", P::Caption, -1, "{ChapterNaming}"},
    {"ChB_Set_QNs_AVCHDAutoChapNaming", P::Caption, -1, "{ChapterNaming}"},
};

// Time-edit sheet
const TInterfaceText kTimeEdit[] = {
    {"Lbl_TimeEdit_ActionRange", P::Caption, -1, "{ActionRange}"},
    {"Lbl_TimeEdit_FPS_Source", P::Caption, -1, "{SourceFps}"},
    {"Lbl_TimeEdit_FPS_Target", P::Caption, -1, "{TargetFps}"},
    {"Lbl_TimeEdit_FPS_Stretch", P::Caption, -1, "{MultiplyTimesFactor}"},
    {"RaB_TimeEdit_Cut", P::Caption, -1, "{CutTimes}"},
};

// Split sheet
const TInterfaceText kSplit[] = {
    {"Lbl_SplitChaps_ActionRange", P::Caption, -1, "{ActionRange}"},
    {"Lbl_SplitOptions", P::Caption, -1, "{SplitOptions}"},
};

// Chapter database page
const TInterfaceText kDatabase[] = {
    {"Lbl_DB_Login_Hint", P::Caption, -1, "{DbSignInHint}"},
    {"Lbl_DB_Main_TopSearch", P::Caption, -1, "{Search}"},
    {"Lbl_DB_Main_TopSearch_Disc", P::Caption, -1, "{DiscType}"},
    {"Lbl_DB_Main_TopSearch_User", P::Caption, -1, "{User}"},
    {"Lbl_DB_Main_Movies", P::Caption, -1, "{Movies}"},
    {"Lbl_DB_Main_Chaps", P::Caption, -1, "{Chapters}"},
    {"Lbl_DB_Main_Chaps_LoadTabs", P::Caption, -1, "{MatroskaChaptersTabs}"},
    {"Lbl_DB_Main_TopInfo", P::Caption, -1, "{MovieInformation}"},
    {"Lbl_DB_Main_TopInfo_ChapsTabs", P::Caption, -1, "{MatroskaChaptersTabs}"},
    {"Lbl_DB_Main_TopInfo_TagsTabs", P::Caption, -1, "{MatroskaTagsTabs}"},
    {"Lbl_DB_Main_TopInfo_Disc", P::Caption, -1, "{DiscType}"},
    {"Lbl_DB_MoviesEdit_Search", P::Caption, -1, "{Search}"},
    {"Lbl_DB_Logs", P::Caption, -1, "{Logs}"},
    {"Lbl_DB_Logs_from", P::Caption, -1, "{DateFrom}"},
    {"Lbl_DB_Logs_to", P::Caption, -1, "{DateTo}"},
};

// Disc to Matroska pages
const TInterfaceText kDisc[] = {
    {"TaS_D2m_DVD_Info", P::Caption, -1, "{Info}"},
    {"TaS_D2m_DVD_LogMTX", P::Caption, -1, "{MtxLog}"},
    {"TaS_D2m_DVD_LogBDS2S", P::Caption, -1, "{SubLog}"},
    {"TaS_D2m_BD_Info", P::Caption, -1, "{Info}"},
    {"TaS_D2m_BD_LogMTX", P::Caption, -1, "{MtxLog}"},
    {"TaS_D2m_BD_LogEditTool", P::Caption, -1, "{TrackEditingLog}"},
    {"TaS_D2m_BD_LogBDS2S", P::Caption, -1, "{SubLog}"},
};

// Matroska tools page (tags editor, tag profiles, menu builder, multi-file tool)
const TInterfaceText kMkTools[] = {
    {"Mit_MT_Tags_VST_AllNodes", P::Caption, -1, "{AllNodes}"},
    {"Lbl_MT_Edit_Tags_ActRng", P::Caption, -1, "{ActionRange}"},
    {"Lbl_MT_Edit_Tags_TagCountMax", P::Caption, -1, "{TagCount}"},
    {"Lbl_MT_Edit_TagTargetUIDs", P::Caption, -1, "{TargetUids2}"},
    {"Lbl_MT_Edit_TagTargetUIDType", P::Caption, -1, "{TagUIDType}"},
    {"Lbl_MT_Edit_TagTargets_ActRng", P::Caption, -1, "{ActionRange}"},
    {"Lbl_MT_Edit_TagSimpleTag_ActRng", P::Caption, -1, "{ActionRange}"},
    {"Lbl_MkTagsProfiles_ActRng", P::Caption, -1, "{ActionRange}"},
    {"Lbl_MkTagsProfiles_Info", P::Caption, -1, "{ProfileOverview}"},
    {"Lbl_MT_MenuHard_LinkOption", P::Caption, -1, "{HardLinkingOptions}"},
    {"Lbl_MT_MenuMedSimple_Chapters", P::Caption, -1, "{ChapterOptions}"},
    {"Lbl_MT_MenuMedMenuAutoTasks", P::Caption, -1, "{AutomaticTasks}"},
};

// clang-format on

}  // namespace

std::span<const TInterfaceText> InterfaceTexts(TTextSection section) {
  switch (section) {
    case TTextSection::MainMenu:
      return kMainMenu;
    case TTextSection::Bars:
      return {};  // the bars declare all their captions themselves
    case TTextSection::MultiChaps:
      return {};  // its pages declare all their captions themselves
    case TTextSection::Naming:
      return kNaming;
    case TTextSection::TimeEdit:
      return kTimeEdit;
    case TTextSection::Split:
      return kSplit;
    case TTextSection::TabMenu:
      return {};  // the tab menu declares all its captions itself
    case TTextSection::MatroskaEditor:
      return kMatroskaEditor;
    case TTextSection::OggEditor:
      return {};  // the editor's sheet and menus declare all their captions themselves
    case TTextSection::AvchdEditor:
      return kAvchdEditor;
    case TTextSection::Converter:
      return kConverter;
    case TTextSection::Database:
      return kDatabase;
    case TTextSection::Disc:
      return kDisc;
    case TTextSection::MkTools:
      return kMkTools;
    case TTextSection::Settings:
      return {};  // the settings page and the shortcut capture window declare their captions themselves
    case TTextSection::Auxiliary:
      return {};  // the auxiliary panels declare all their captions themselves
  }
  return {};
}

}  // namespace quillon
