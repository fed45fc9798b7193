// The table of interface texts. Rows name the component as the page builders name it; a row
// whose component is not built (yet) is passed over by the re-captioning. The controls of a
// page's typed struct are not here: the page declares their captions (PageCaptions.h).
#include "shell/texts/InterfaceTextTable.h"

namespace quillon {

namespace {

using P = TTextProperty;

// clang-format off
// Matroska chapter editor
const TInterfaceText kMatroskaEditor[] = {
    {"Mit_Matroska_VST_AllNodes", P::Caption, -1, "{AllNodes}"},
    {"Lbl_ChapSet_Matroska_Chapter_Flags", P::Caption, -1, "{Flags}"},
};

// OGG/OGM chapter editor
const TInterfaceText kOggEditor[] = {
    {"Mit_OGG_VST_Features", P::Caption, -1, "{SpecialTools}"},
};

// multiAVCHD chapter editor
const TInterfaceText kAvchdEditor[] = {
    {"Mit_AVCHD_VST_Features", P::Caption, -1, "{SpecialTools}"},
};

// Chapter-naming sheet
const TInterfaceText kNaming[] = {
    {"DvB_ChapNaming_Matroska_Set_Lng", P::Caption, -1, "{SetLanguagesChapterNames}"},
    {"Lbl_ChapNaming_NamesChangesFor", P::Caption, -1, "{ChangeNamesFor}"},
    {"ChB_Set_QNs_MatroskaAutoChapNaming", P::Caption, -1, "{ChapterNaming}"},
    {"ChB_Set_QNs_OGGAutoChapNaming", P::Caption, -1, "{ChapterNaming}"},
    {"ChB_Set_QNs_AVCHDAutoChapNaming", P::Caption, -1, "{ChapterNaming}"},
};

// Settings page and shortcut capture window
const TInterfaceText kSettings[] = {
    {"Lbl_Set_GUI_General", P::Caption, -1, "{GeneralOptions}"},
    {"Lbl_Set_GUI_GeneralLng", P::Caption, -1, "{InterfaceLanguage}"},
    {"CBE_Set_GUI_GeneralLng", P::ItemsEx, 0, "{English} (English)"},
    {"CBE_Set_GUI_GeneralLng", P::ItemsEx, 1, "{German} (Deutsch)"},
    {"CBE_Set_GUI_GeneralLng", P::ItemsEx, 2, "{Italian} (Italiano)"},
    {"LaE_Set_GUI_GeneralFont", P::EditLabelCaption, -1, "{Font}"},
    {"ChB_Set_GUI_GeneralLooping", P::Caption, -1, "{UseLoopMode}"},
    {"ChB_Set_GUI_GeneralShowHelp", P::Caption, -1, "{DisplayHelpStatusBar}"},
    {"ChB_Set_GUI_GeneralSaveInMatroskaFile", P::Caption, -1, "{AllowImmediateSavingMatroska}"},
    {"ChB_Set_GUI_GeneralqNMatroskaParser", P::Caption, -1, "{UseInternalMatroskaParser}"},
    {"Lbl_Set_GUI_GeneralLoadOption_dgi", P::Caption, -1, "{LoadOptionKeyframesDGIndexNV}"},
    {"CBE_Set_GUI_GeneralLoadOption_dgi", P::ItemsEx, 0, "{AlwaysAsk}"},
    {"CBE_Set_GUI_GeneralLoadOption_dgi", P::ItemsEx, 1, "{OnlyIdrFrames}"},
    {"CBE_Set_GUI_GeneralLoadOption_dgi", P::ItemsEx, 2, "{AllIdrFrames}"},
    {"Lbl_Set_GUI_Tabs", P::Caption, -1, "{Tabs}"},
    {"ChB_Set_GUI_TabsUserNaming", P::Caption, -1, "{CustomTabName}"},
    {"LaE_Set_GUI_TabsUserName", P::EditLabelCaption, -1, "{TabName}"},
    {"ChB_Set_GUI_TabsUserNameFirst", P::Caption, -1, "{TabNameBeforeTabNumber}"},
    {"Lbl_Set_GUI_TabsNewTabPos", P::Caption, -1, "{PositionForNewTabs}"},
    {"CBE_Set_GUI_TabsNewTabPos", P::ItemsEx, 0, "{AsFirstTab}"},
    {"CBE_Set_GUI_TabsNewTabPos", P::ItemsEx, 1, "{BeforeSelectedTab}"},
    {"CBE_Set_GUI_TabsNewTabPos", P::ItemsEx, 2, "{AfterSelectedTab}"},
    {"CBE_Set_GUI_TabsNewTabPos", P::ItemsEx, 3, "{AsLastTab}"},
    {"Lbl_Set_GUI_Warning", P::Caption, -1, "{Warnings}"},
    {"ChB_Set_GUI_WarnOverrideFile", P::Caption, -1, "{WarnBeforeOverwritingFiles}"},
    {"LaE_Set_GUI_WarnColorWarning", P::Caption, -1, "{InputIsNotExact}"},
    {"LaE_Set_GUI_WarnColorWarning", P::EditLabelCaption, -1, "{WarningColorTextFields}"},
    {"LaE_Set_GUI_WarnColorError", P::Caption, -1, "{InputIsIncorrect}"},
    {"LaE_Set_GUI_WarnColorError", P::EditLabelCaption, -1, "{ErrorColorTextFields}"},
    {"Lbl_Set_GUI_Statusbar", P::Caption, -1, "{StatusBar}"},
    {"Pan_Set_GUI_StBColorDef", P::Caption, -1, "{StandardColor}"},
    {"Pan_Set_GUI_StBColorOK", P::Caption, -1, "{OkColor}"},
    {"Pan_Set_GUI_StBColorWarning", P::Caption, -1, "{WarningColor}"},
    {"Pan_Set_GUI_StBColorError", P::Caption, -1, "{ErrorColor}"},
    {"Pan_Set_GUI_StBColorHelp", P::Caption, -1, "{HelpColor}"},
    {"ChB_Set_GUI_XBarsShowSidebar", P::Caption, -1, "{ShowSidebar}"},
    {"ChB_Set_GUI_XBarsShowFilebar", P::Caption, -1, "{ShowFileBars}"},
    {"ChB_Set_GUI_XBarsShowFeaturebar", P::Caption, -1, "{ShowSpecialToolsBar}"},
    {"ChB_Set_GUI_XBarsShowCtrlBar", P::Caption, -1, "{ShowOperationBars}"},
    {"Lbl_Set_GUI_XBarsColors", P::Caption, -1, "{Colors}"},
    {"Lbl_Set_GUI_XBarsColors_PanelBar", P::Caption, -1, "{BarColor}"},
    {"Lbl_Set_GUI_XBarsColors_PanelFrame", P::Caption, -1, "{BarFrameColor}"},
    {"Lbl_Set_GUI_XBarsColors_PanelFrameFocus", P::Caption, -1, "{BarFrameColorFocussed}"},
    {"Lbl_Set_GUI_XBarsColors_PanelSpB", P::Caption, -1, "{ButtonColor}"},
    {"Lbl_Set_GUI_XBarsColors_PanelSpBActive", P::Caption, -1, "{ButtonColorActivated}"},
    {"Lbl_Set_GUI_XBarsColors_PanelSpBMouseEnter", P::Caption, -1, "{ButtonColorMouseOver}"},
    {"Lbl_Set_GUI_XBarsColors_SpBFont", P::Caption, -1, "{ButtonFontColor}"},
    {"Lbl_Set_GUI_XBarsColors_SpBFontActive", P::Caption, -1, "{ButtonFontColorActivated}"},
    {"Lbl_Set_GUI_XBarsColors_SpBFontMouseEnter", P::Caption, -1, "{ButtonFontColorMouseOver}"},
    {"TaS_Set_GUI_HKs_GlobalGUI", P::Caption, -1, "{GlobalProgramShortcuts}"},
    {"TaS_Set_GUI_HKs_Comps", P::Caption, -1, "{ComponentsHotkeys}"},
    {"ChB_Set_GUI_HKs_CompsMultiChanging", P::Caption, -1, "{ChangeHotkeysAllCommandsSame}"},
    {"Frm_Shortcut", P::Caption, -1, "{CatchShortcut}"},
    {"Lbl_Shortcut", P::Caption, -1, "{EnterShortcut}"},
    {"Lbl_Set_QNs_XMLotherEditors", P::Caption, -1, "{LoadMatroskaChaptersOtherChapter}"},
    {"ChB_Set_QNs_XMLotherEditors_UseNested", P::Caption, -1, "{UseNestedChapters}"},
    {"ChB_Set_QNs_XMLotherEditors_UseHidden", P::Caption, -1, "{UseHiddenChapters}"},
    {"ChB_Set_QNs_XMLotherEditors_UseDisabled", P::Caption, -1, "{UseDisabledChapters}"},
    {"ChB_Set_QNs_AutoTimeAdjustment", P::Caption, -1, "{AutomaticTimeAdjustmentWhen}"},
    {"Lbl_Set_QNs_DelChapsByDupTimes_Tolerance", P::Caption, -1, "{TimeToleranceDeletingChapters}"},
    {"Lbl_Set_ChapMatroska_Auto", P::Caption, -1, "{Automatic}"},
    {"Lbl_Set_QNs_MatroskaAutoChapName", P::Caption, -1, "{ChapterName}"},
    {"ChB_Set_QNs_MatroskaAutoChapNumbering", P::Caption, -1, "{ChapterNameNumbered}"},
    {"CBE_Set_QNs_MatroskaAutoChapNumbering", P::ItemsEx, 0, "{SimpleNumbering}"},
    {"CBE_Set_QNs_MatroskaAutoChapNumbering", P::ItemsEx, 1, "{NestedNumbering}"},
    {"CBE_Set_QNs_MatroskaAutoChapNumbering", P::ItemsEx, 2, "{Indexed}"},
    {"Lbl_Set_QNs_MatroskaNumLenght", P::Caption, -1, "{MinNumberDigitsChapterNumber}"},
    {"ChB_Set_QNs_MatroskaAutoChapNameFirst", P::Caption, -1, "{NameFirst}"},
    {"Lbl_Set_QNs_MatroskaUIDRange", P::Caption, -1, "{NumberDigitsUid}"},
    {"ChB_Set_QNs_MatroskaAutoTimeLastChap", P::Caption, -1, "{ChapterTimesNewLastChapter}"},
    {"LaE_Set_QNs_MatroskaAutoTimeLastChapTime", P::EditLabelCaption, -1, "{Duration}"},
    {"ChB_Set_QNs_MatroskaCalcEndTimes", P::Caption, -1, "{ChapterEndTimesCalculation}"},
    {"ChB_Set_QNs_MatroskaAutoFirstEdition", P::Caption, -1, "{InsertFirstEditionNewTabs}"},
    {"ChB_Set_QNs_MatroskaAutoFirstChapter", P::Caption, -1, "{InsertFirstChapterNewEditions}"},
    {"ChB_Set_QNs_MatroskaAutoLoadTags", P::Caption, -1, "{LoadTagsMatroskaFiles}"},
    {"ChB_Set_QNs_MatroskaAutoLastEndTimeAsDuration", P::Caption, -1, "{LastChapterEndTimeDuration}"},
    {"ChB_Set_QNs_MatroskaComments", P::Caption, -1, "{ReadWriteXmlComments}"},
    {"Lbl_Set_QNs_MatroskaSegLinkTime", P::Caption, -1, "{ChapterSegmentLinkingChapter}"},
    {"CBE_Set_QNs_MatroskaSegLinkTime", P::ItemsEx, 0, "{NoChapterTimeOnlySegmentUID}"},
    {"CBE_Set_QNs_MatroskaSegLinkTime", P::ItemsEx, 1, "{AlwaysAsk}"},
    {"CBE_Set_QNs_MatroskaSegLinkTime", P::ItemsEx, 2, "{ChapterTimesSelection}"},
    {"CBE_Set_QNs_MatroskaSegLinkTime", P::ItemsEx, 3, "{DurationOfMatroskaFile}"},
    {"ChB_Set_QNs_MatroskaNonOrderedOptions", P::Caption, -1, "{AllowAccessOptionsNonOrdered}"},
    {"ChB_Set_QNs_Matroska1DefaultEdition", P::Caption, -1, "{OneDefaultEditionOnly}"},
    {"ChB_Set_QNs_Matroska_KeepXML", P::Caption, -1, "{KeepXmlFileWhenSaving}"},
    {"Edt_Set_QNs_Matroska_XMLName", P::TextHint, -1, "{CustomXmlFileName}"},
    {"Lbl_Set_ChapMatroska_VST", P::Caption, -1, "{Treeview}"},
    {"Lbl_Set_QNs_MatroskaInTypeDuplicateEdition", P::Caption, -1, "{PositionForDuplicatedEditions}"},
    {"CBE_Set_QNs_MatroskaInTypeDuplicateEdition", P::ItemsEx, 0, "{InsertEditionBeginning}"},
    {"CBE_Set_QNs_MatroskaInTypeDuplicateEdition", P::ItemsEx, 1, "{InsertEditionBeforeSelected}"},
    {"CBE_Set_QNs_MatroskaInTypeDuplicateEdition", P::ItemsEx, 2, "{InsertEditionAfterSelected}"},
    {"CBE_Set_QNs_MatroskaInTypeDuplicateEdition", P::ItemsEx, 3, "{InsertEditionEnd}"},
    {"Lbl_Set_QNs_MatroskaInTypeDuplicateChapter", P::Caption, -1, "{PositionForDuplicatedChapters}"},
    {"CBE_Set_QNs_MatroskaInTypeDuplicateChapter", P::ItemsEx, 0, "{InsertChapterBeginning}"},
    {"CBE_Set_QNs_MatroskaInTypeDuplicateChapter", P::ItemsEx, 1, "{InsertChapterBeforeSelected}"},
    {"CBE_Set_QNs_MatroskaInTypeDuplicateChapter", P::ItemsEx, 2, "{InsertChapterAfterSelected}"},
    {"CBE_Set_QNs_MatroskaInTypeDuplicateChapter", P::ItemsEx, 3, "{InsertChapterEnd}"},
    {"ChB_Set_QNs_Matroska_VSTIcons", P::Caption, -1, "{UseIcons}"},
    {"ChB_Set_QNs_Matroska_VSTColResize", P::Caption, -1, "{ChangeColumnSizeApplyAll}"},
    {"Lbl_Set_ChapOGG_Auto", P::Caption, -1, "{Automatic}"},
    {"Lbl_Set_QNs_OGGAutoChapName", P::Caption, -1, "{ChapterName}"},
    {"ChB_Set_QNs_OGGAutoChapNumbering", P::Caption, -1, "{ChapterNameNumbered}"},
    {"ChB_Set_QNs_OGGAutoChapNameFirst", P::Caption, -1, "{NameFirst}"},
    {"Lbl_Set_QNs_OGGNumLenght", P::Caption, -1, "{MinNumberDigitsChapterNumber}"},
    {"ChB_Set_QNs_OGGAutoFirstChapter", P::Caption, -1, "{InsertFirstChapterNewTabs}"},
    {"ChB_Set_QNs_OGGAutoTimeLastChap", P::Caption, -1, "{ChapterTimeNewLastChapter}"},
    {"LaE_Set_QNs_OGGAutoTimeLastChapTime", P::EditLabelCaption, -1, "{Duration}"},
    {"ChB_Set_QNs_OGGChapNumAt1", P::Caption, -1, "{OggOgmChapterNumberStarts}"},
    {"Lbl_Set_QNs_OGG_VST", P::Caption, -1, "{Treeview}"},
    {"ChB_Set_QNs_OGG_VSTColResize", P::Caption, -1, "{ChangeColumnSizeApplyAll}"},
    {"Lbl_Set_ChapAVCHD_Auto", P::Caption, -1, "{Automatic}"},
    {"Lbl_Set_QNs_AVCHDAutoChapName", P::Caption, -1, "{ChapterName}"},
    {"ChB_Set_QNs_AVCHDAutoChapNumbering", P::Caption, -1, "{ChapterNameNumbered}"},
    {"ChB_Set_QNs_AVCHDAutoChapNameFirst", P::Caption, -1, "{NameFirst}"},
    {"Lbl_Set_QNs_AVCHDNumLenght", P::Caption, -1, "{MinNumberDigitsChapterNumber}"},
    {"LaE_Set_QNs_AVCHDAutoChapName2", P::EditLabelCaption, -1, "{NameLine} 2"},
    {"LaE_Set_QNs_AVCHDAutoChapName3", P::EditLabelCaption, -1, "{NameLine} 3"},
    {"LaE_Set_QNs_AVCHDAutoChapName4", P::EditLabelCaption, -1, "{NameLine} 4"},
    {"ChB_Set_QNs_AVCHDAutoFirstChapter", P::Caption, -1, "{InsertFirstChapterNewTabs}"},
    {"ChB_Set_QNs_AVCHDAutoTimeLastChap", P::Caption, -1, "{ChapterTimeNewLastChapter}"},
    {"LaE_Set_QNs_AVCHDAutoTimeLastChapTime", P::EditLabelCaption, -1, "{Duration}"},
    {"ChB_Set_QNs_AVCHDAutoThumbnailTime", P::Caption, -1, "{ThumbnailTime}"},
    {"Lbl_Set_QNs_AVCHD_VST", P::Caption, -1, "{Treeview}"},
    {"ChB_Set_QNs_AVCHD_VSTColResize", P::Caption, -1, "{ChangeColumnSizeApplyAll}"},
    {"Lbl_Set_Disc2mkv_MinPlayDuration", P::Caption, -1, "{MinimumVideoPlaybackTimeSeconds}"},
    {"Lbl_Set_Disc2mkv_MinChapCount", P::Caption, -1, "{MinimumNumberOfChapters}"},
    {"ChB_Set_Disc2mkv_LoadChaps", P::Caption, -1, "{LoadChapterFileEditor}"},
    {"ChB_Set_Disc2mkv_LoadTags", P::Caption, -1, "{LoadTagsFileEditor}"},
    {"ChB_Set_Disc2mkv_OrderPreSelLangs", P::Caption, -1, "{SortPreselectedTracks}"},
    {"ChB_Set_Disc2mkv_PreTrackFlag_Default", P::Caption, -1, "{PreselectionTrackFlagDefault}"},
    {"ChB_Set_Disc2mkv_PreTrackFlag_Compress", P::Caption, -1, "{PreselectionTrackFlagCompression}"},
    {"ChB_Set_Disc2mkv_QPFile", P::Caption, -1, "{CreateQpFile}"},
    {"ChB_Set_Disc2mkv_QPFileMeGUI", P::Caption, -1, "{CreateQpfFileMeGUI}"},
    {"LaE_Set_D2m_AutoNameDefSubTrack", P::EditLabelCaption, -1, "{AutomaticTrackNameDefaultSubtitle}"},
    {"ChB_Set_D2m_RemoveDialNorm", P::Caption, -1, "{RemoveDialogNormalizationSpecific}"},
    {"ChB_Set_D2m_SegmentInfoEdition", P::Caption, -1, "{InsertEditionSegmentInformation}"},
    {"ChB_Set_D2m_mtxcfg", P::Caption, -1, "{CreateMtxcfgFile}"},
    {"ChB_Set_D2m_mtxcfgOpen", P::Caption, -1, "{OpenMtxcfgFileAutomatically}"},
    {"ChB_Set_D2m_MuxMKVmanually", P::Caption, -1, "{ManuallyMuxingMatroskaFiles}"},
    {"ChB_Set_D2m_MKV2TempDir", P::Caption, -1, "{CreateMatroskaFileTempFolder}"},
    {"ChB_Set_D2m_DelTempDir", P::Caption, -1, "{DeleteTempFolderAutomatically}"},
    {"ChB_Set_D2m_Log_MTXTabInFront", P::Caption, -1, "{AlwaysBringMKVToolNixLogTab}"},
    {"ChB_Set_D2m_Log_GotoLastLine", P::Caption, -1, "{AlwaysJumpLastLineLog}"},
    {"ChB_Set_D2m_Attach_QPFile", P::Caption, -1, "{QpFileX264}"},
    {"LaE_Set_D2m_Attach_QPFileDescription", P::TextHint, -1, "{Description}"},
    {"ChB_Set_D2m_Attach_Covers", P::Caption, -1, "{BluRayCoverFiles}"},
    {"TaS_Set_Disc2mkv_Attachments", P::Caption, -1, "{Attachments}"},
    {"ChB_Set_Disc2mkv_DVD_UsePDMAudioDelay", P::Caption, -1, "{UsePgcDemuxAudioDelays}"},
    {"ChB_Set_Disc2mkv_DVD_UseVobDemux", P::Caption, -1, "{UseVobVobDemux}"},
    {"LaE_Set_Disc2mkv_DVD_SubDummy", P::EditLabelCaption, -1, "{SubtitleDummyFile}"},
    {"LaE_Set_D2m_DVD_FreeSpace", P::Caption, -1, "{MinimumFreeSpaceGb}"},
    {"LaE_Set_Disc2mkv_DVD_SubEmpty", P::EditLabelCaption, -1, "{EmptySubtitleFile}"},
    {"ChB_Set_D2m_BD_mplsIdentify", P::Caption, -1, "{AnalyzeAllMplsFilesImmediately}"},
    {"ChB_Set_D2m_BD_Useeac3tompls", P::Caption, -1, "{UseEac3toMplsFilesOnly}"},
    {"ChB_Set_D2m_BD_m2tsAutoIgnore", P::Caption, -1, "{AutomaticallyIgnoreM2tsFiles}"},
    {"Lbl_Set_D2m_m2tsIgnore", P::Caption, -1, "{IgnoreM2tsFiles}"},
    {"Lbl_Set_D2m_m2tsMinTimeFirst", P::Caption, -1, "{FirstM2tsMinimumDuration}"},
    {"Lbl_Set_D2m_m2tsMinTimeLast", P::Caption, -1, "{LastM2tsMinimumDuration}"},
    {"Lbl_Set_D2m_TrackEditTool", P::Caption, -1, "{TracksEditingProgram}"},
    {"ChB_Set_D2m_BD_Useeac3toRunTimes", P::Caption, -1, "{UseEac3toPlayingTimeLimits}"},
    {"LaE_Set_D2m_BD_Useeac3toRunTimesMin", P::EditLabelCaption, -1, "{Minimum}"},
    {"LaE_Set_D2m_BD_Useeac3toRunTimesMax", P::EditLabelCaption, -1, "{Maximum}"},
    {"LaE_Set_Disc2mkv_BD_SubEmpty", P::EditLabelCaption, -1, "{EmptySubtitleFile}"},
    {"LaE_Set_D2m_BD_FreeSpace", P::Caption, -1, "{MinimumFreeSpaceGb}"},
    {"LaE_Set_D2m_DVD_LastVobID_Time", P::Caption, -1, "{LastVobIDMinimumDurationMs}"},
    {"Lbl_Set_DB_TabSelect", P::Caption, -1, "{SwitchCorrespondingTabAfter}"},
    {"ChB_Set_DB_TabSelect_ChapsDown", P::Caption, -1, "{ChapterFileDownloaded}"},
    {"ChB_Set_DB_TabSelect_ChapsNames", P::Caption, -1, "{ChapterNamesTransmitted}"},
    {"ChB_Set_DB_TabSelect_ChapsAppend", P::Caption, -1, "{ChaptersWereAppended}"},
    {"ChB_Set_DB_TabSelect_TagsDown", P::Caption, -1, "{TagsFileDownloaded}"},
    {"ChB_Set_DB_AutoLoadTags", P::Caption, -1, "{AutomaticallyDownloadTagsFile}"},
    {"Lbl_Set_MkT_TagsAuto", P::Caption, -1, "{Automatic}"},
    {"ChB_Set_MkT_TagsAutoSimpleTag", P::Caption, -1, "{SimpleTagData}"},
    {"ChB_Set_MkT_TagsAutoSimpleTagLngDef", P::Caption, -1, "{DefaultLanguage}"},
    {"ChB_Set_MkT_TagsAutoTargets", P::Caption, -1, "{TargetsData}"},
    {"CoB_Set_MkT_TagsAutoTargetsTypeValue", P::Items, 0, "{AreNotUsing}"},
    {"CBE_Set_MkT_TagsAutoTargetsType", P::ItemsEx, 0, "{AreNotUsing}", true},
    {"ChB_Set_MkT_autoStartProfiles", P::Caption, -1, "{AutomaticallyActivateTagsProfiles}"},
    {"ChB_Set_MkT_Tags_KeepXML", P::Caption, -1, "{KeepXmlFileWhenSaving}"},
    {"Edt_Set_MkT_Tags_XMLName", P::TextHint, -1, "{CustomXmlFileName}"},
    {"Lbl_Set_MkT_TagsVSTInTypeDuplicate", P::Caption, -1, "{PositionForDuplicatedElements}"},
    {"CBE_Set_MkT_TagsVSTInTypeDuplicate", P::ItemsEx, 0, "{InsertElementBeginning}"},
    {"CBE_Set_MkT_TagsVSTInTypeDuplicate", P::ItemsEx, 1, "{InsertElementBeforeSelected}"},
    {"CBE_Set_MkT_TagsVSTInTypeDuplicate", P::ItemsEx, 2, "{InsertElementAfterSelected}"},
    {"CBE_Set_MkT_TagsVSTInTypeDuplicate", P::ItemsEx, 3, "{InsertElementEnd}"},
    {"ChB_Set_MkT_TagsAutoKeepStatsTags", P::Caption, -1, "{WhenSavingMatroskaFilesKeep}"},
    {"Lbl_Set_MkT_TagsVST", P::Caption, -1, "{Treeview}"},
    {"ChB_Set_MkT_TagsVSTUseIcons", P::Caption, -1, "{UseIcons}"},
    {"ChB_Set_MkT_TagsVSTColResize", P::Caption, -1, "{ChangeColumnSizeApplyAll}"},
    {"Lbl_Set_MkT_MenuMainFile", P::Caption, -1, "{MainPlayFile}"},
    {"LaE_Set_MkT_MenuMainFile_Name", P::EditLabelCaption, -1, "{Name}"},
    {"Lbl_Set_MkT_MenuMainFile_NameOptions", P::Caption, -1, "{OptionsNameMainPlayFile}"},
    {"CoB_Set_MkT_MenuMainFile_NameOptions", P::Items, 0, "{FixedName}"},
    {"CoB_Set_MkT_MenuMainFile_NameOptions", P::Items, 1, "{AppendName}"},
    {"CoB_Set_MkT_MenuMainFile_NameOptions", P::Items, 2, "{SeriesPrefix}"},
    {"LaE_Set_MkT_MenuMainFile_NameMask", P::EditLabelCaption, -1, "{SeriesPrefixMask}"},
    {"Lbl_Set_MkT_MenuVideoTimes", P::Caption, -1, "{DetermineStartEndTimeStandard}"},
    {"ChB_Set_MkT_MenuVideoTimes_StatsTags", P::Caption, -1, "{StatisticsTags}"},
    {"ChB_Set_MkT_MenuVideoTimes_Cluster", P::Caption, -1, "{Clusters}"},
    {"Lbl_Set_MkT_MenuChapStructure", P::Caption, -1, "{ChapterStructureOptions}"},
    {"CoB_Set_MkT_MenuChapStructure", P::Items, 0, "{TopLevelChaptersOnly}"},
    {"CoB_Set_MkT_MenuChapStructure", P::Items, 1, "{NestedChaptersLavSplitter}"},
    {"ChB_Set_MkT_MenuLoadChapsTags", P::Caption, -1, "{LoadChaptersTagsFilesEditors}"},
    {"ChB_Set_MkT_MultiMKV_LoadChapsTags", P::Caption, -1, "{LoadChaptersTagsFilesEditors}"},
    {"ChB_Set_MkT_MultiMKV_ManualSplitMux", P::Caption, -1, "{ManualSplittingAndMuxing}"},
    {"LaE_Set_MkT_MultiMKV_MTXNameTemplate", P::EditLabelCaption, -1, "{MKVToolNixChapterNameTemplate}"},
    {"Lbl_Set_ExT_Path", P::Caption, -1, "{Paths}"},
};

// clang-format on

}  // namespace

std::span<const TInterfaceText> InterfaceTexts(TTextSection section) {
  switch (section) {
    case TTextSection::MainMenu:
      return {};  // the menus declare all their captions themselves
    case TTextSection::Bars:
      return {};  // the bars declare all their captions themselves
    case TTextSection::MultiChaps:
      return {};  // its pages declare all their captions themselves
    case TTextSection::Naming:
      return kNaming;
    case TTextSection::TimeEdit:
      return {};  // its sheet declares all its captions itself
    case TTextSection::Split:
      return {};  // its sheet declares all its captions itself
    case TTextSection::TabMenu:
      return {};  // the tab menu declares all its captions itself
    case TTextSection::MatroskaEditor:
      return kMatroskaEditor;
    case TTextSection::OggEditor:
      return kOggEditor;
    case TTextSection::AvchdEditor:
      return kAvchdEditor;
    case TTextSection::Converter:
      return {};  // its sheets declare all their captions themselves
    case TTextSection::Database:
      return {};  // its page declares all its captions itself
    case TTextSection::Disc:
      return {};  // its pages declare all their captions themselves
    case TTextSection::MkTools:
      return {};  // its parts declare all their captions themselves
    case TTextSection::Settings:
      return kSettings;
    case TTextSection::Auxiliary:
      return {};  // the auxiliary panels declare all their captions themselves
  }
  return {};
}

}  // namespace quillon
