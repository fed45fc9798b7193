/*
 * Builds the table that ties the disc controls of the settings page to the values behind them. A
 * row names its sheet, its control, the kind of control and its caption, and wrappers around it
 * add a range, a list of choices, a help text, a browse button or a dependence on another box.
 * Most rows work directly on a field of the shared, Blu-ray or DVD settings object. Rows whose
 * change must do more than store a value, or whose value lives in the eac3to wrapper, get their
 * own functions instead.
 */
#include "disc/DiscSettingRows.h"

#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/model/DvdModel.h"
#include "services/disc/tools/Eac3to.h"
#include "shell/settings/SettingRowBuilders.h"

namespace quillon {

namespace {

using namespace settingrows;

// The boxes other rows follow.
const TSettingKey qpFile{};
// Both keys are constructed alike and carry no distinguishing content. A dependent row names the
// box it follows by the key's address, so each such box needs a key object of its own that
// outlives the table.
const TSettingKey runTimes{};

}  // namespace

std::vector<TSettingBinding> DiscSettingRows() {
  std::vector<TSettingBinding> t;
  // ---- Disc2mkv: the options both disc pipelines share, in three columns above the inner
  // sheets of the Blu-ray, DVD and attachment options
  TDisc2mkvSettings &dc = Disc2mkvSettings();
  // Three sheet values for the three columns: general limits and preselection, files to create,
  // and muxing with its log.
  const TSettingsSheet common = TSettingsSheet::DiscCommon;
  const TSettingsSheet files = TSettingsSheet::DiscFiles;
  const TSettingsSheet mux = TSettingsSheet::DiscMux;
  // ReadDisc2mkv clamps the stored value to the same 0 to 3600 seconds. Change both places
  // together, or a value entered here could come back different after a restart.
  t.push_back(withRange(row(common, "SpE_Set_Disc2mkv_MinPlayDuration", B::Spin,
                            Cmp::MinimumVideoPlaybackTimeSeconds, dc.MinPlayDuration),
                        0, 3600));
  t.push_back(items(row(common, "CoB_Set_Disc2mkv_MinChapCount", B::Number, Cmp::MinimumNumberOfChapters,
                        dc.MinChapterCount),
                    numberTexts({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})));
  t.push_back(
      row(common, "ChB_Set_Disc2mkv_LoadChaps", B::Check, Cmp::LoadChapterFileEditor, dc.LoadChapsToEditor));
  t.push_back(
      row(common, "ChB_Set_Disc2mkv_LoadTags", B::Check, Cmp::LoadTagsFileEditor, dc.LoadTagsToEditor));
  t.push_back(row(common, "ChB_Set_Disc2mkv_OrderPreSelLangs", B::Check, Cmp::SortPreselectedTracks,
                  dc.OrderPreSelLangs));
  // The help text is chosen by a function, so it can follow the flag's current state: 1 gives the
  // text about a single standard track, any other state the general one. Capturing dc by reference
  // binds the settings object itself and not the local name, so the function stays valid after
  // this one returns.
  t.push_back(withHelpBy(triState(common, "ChB_Set_Disc2mkv_PreTrackFlag_Default",
                                  Cmp::PreselectionTrackFlagDefault, dc.PreTrackFlagDefault),
                         [&dc] {
                           return dc.PreTrackFlagDefault == 1 ? Hlp::SinceOnlyOneStandardTrack
                                                              : Hlp::PreselectionAppliedAllOriginal;
                         }));
  // Unlike the default flag above, the help here is the same in each state, so a fixed text is
  // enough.
  t.push_back(withHelp(triState(common, "ChB_Set_Disc2mkv_PreTrackFlag_Compress",
                                Cmp::PreselectionTrackFlagCompression, dc.PreTrackFlagCompress),
                       Hlp::PreselectionAppliedAllOriginal));
  // The key marks this box as the one that the MeGUI row below follows.
  t.push_back(withHelp(
      keyed(row(files, "ChB_Set_Disc2mkv_QPFile", B::Check, Cmp::CreateQpFile, dc.Save_QPFile), qpFile),
      Hlp::QpFFileRequiredReencoding));
  // This row can be used only while the QP file box is checked. The dependence concerns the
  // control; Save_MeGUIFile keeps its own value.
  t.push_back(withHelp(enabledBy(row(files, "ChB_Set_Disc2mkv_QPFileMeGUI", B::Check, Cmp::CreateQpfFileMeGUI,
                                     dc.Save_MeGUIFile),
                                 {&qpFile}),
                       Hlp::AdditionalQpfFileMeGUIFormat));
  t.push_back(row(files, "LaE_Set_D2m_AutoNameDefSubTrack", B::Text, Cmp::AutomaticTrackNameDefaultSubtitle,
                  dc.AutoNameDefSubTrack));
  t.push_back(withHelp(row(files, "ChB_Set_D2m_RemoveDialNorm", B::Check,
                           Cmp::RemoveDialogNormalizationSpecific, dc.RemoveDialNorm),
                       Hlp::Ac3Eac3DtsHdTrueHD));
  t.push_back(withHelp(row(files, "ChB_Set_D2m_SegmentInfoEdition", B::Check,
                           Cmp::InsertEditionSegmentInformation, dc.Make_SegInfoEdition),
                       Hlp::MultiMkvsLastInvisibleEdition));
  t.push_back(withHelp(row(files, "ChB_Set_D2m_mtxcfg", B::Check, Cmp::CreateMtxcfgFile, dc.Save_mtxcfgFile),
                       Hlp::MtxcfgFileSettingsFileMKVToolNix));
  t.push_back(withHelp(
      row(files, "ChB_Set_D2m_mtxcfgOpen", B::Check, Cmp::OpenMtxcfgFileAutomatically, dc.Open_mtxcfgFile),
      Hlp::MtxcfgFileOpenedMKVToolNix));
  t.push_back(withHelp(row(mux, "ChB_Set_D2m_MuxMKVmanually", B::Check, Cmp::ManuallyMuxingMatroskaFiles,
                           dc.MuxMkFilesManually),
                       Hlp::IfActivatedMatroskaFilesCreated));
  t.push_back(withHelp(
      row(mux, "ChB_Set_D2m_MKV2TempDir", B::Check, Cmp::CreateMatroskaFileTempFolder, dc.SaveMKV2TempDir),
      Hlp::DisabledMatroskaFileCreated));
  // Three states instead of a check box's two; the value is stored through the ThreeStateFlag
  // names in section "Disc2mkv".
  t.push_back(withHelp(
      triState(mux, "ChB_Set_D2m_DelTempDir", Cmp::DeleteTempFolderAutomatically, dc.DeleteTempFolder),
      Hlp::DeletionOnlyWorksIfMkv));
  t.push_back(withHelp(row(mux, "ChB_Set_D2m_Log_MTXTabInFront", B::Check, Cmp::AlwaysBringMKVToolNixLogTab,
                           dc.Log_MTXTabInFront),
                       Hlp::MKVToolNixTabLogDisplayedSoon));
  t.push_back(withHelp(
      row(mux, "ChB_Set_D2m_Log_GotoLastLine", B::Check, Cmp::AlwaysJumpLastLineLog, dc.Log_GotoLastLine),
      Hlp::IfFunctionDeactivatedNotLast));

  // ---- Disc2mkv: Blu-ray
  const TSettingsSheet bd = TSettingsSheet::Bluray;
  // Besides the Blu-ray sheet, the cover row at the end of the table uses this object too.
  TBD2mkvSettings &bs = BD2mkvSettings();
  t.push_back(withHelp(row(bd, "ChB_Set_D2m_BD_mplsIdentify", B::Check, Cmp::AnalyzeAllMplsFilesImmediately,
                           bs.mplsIdentify_directly),
                       Hlp::DeactivatedMkvmergeIdentifies));
  t.push_back(withHelp(
      row(bd, "ChB_Set_D2m_BD_Useeac3tompls", B::Check, Cmp::UseEac3toMplsFilesOnly, bs.Use_eac3to_mpls_only),
      Hlp::EnabledEac3toRequiredOnlyMpls));
  // One list serves both the first and the last m2ts limit: single steps up to 10, then 15, 20, 30
  // and 60.
  const std::vector<QString> m2tsTimes = numberTexts({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 60});
  t.push_back(items(
      row(bd, "CoB_Set_D2m_m2tsMinTimeFirst", B::Number, Cmp::FirstM2tsMinimumDuration, bs.m2tsMinTimeFirst),
      m2tsTimes));
  t.push_back(items(
      row(bd, "CoB_Set_D2m_m2tsMinTimeLast", B::Number, Cmp::LastM2tsMinimumDuration, bs.m2tsMinTimeLast),
      m2tsTimes));
  t.push_back(row(bd, "ChB_Set_D2m_BD_m2tsAutoIgnore", B::Check, Cmp::AutomaticallyIgnoreM2tsFiles,
                  bs.m2tsAutoIgnore));
  // The order of the entries must match the stored numbers: eac3to is 0 and tsMuxeR is 1, the
  // value that the settings file reader uses as TsMuxeRTool. Swapping them would turn a user's
  // stored choice into the other program.
  t.push_back(
      items(row(bd, "CoB_Set_D2m_TrackEditTool", B::Choice, Cmp::TracksEditingProgram, bs.TrackEditTool),
            {QStringLiteral("eac3to"), QStringLiteral("tsMuxeR")}));
  {
    // The playing-time limits go through the eac3to wrapper, which keeps its default for a text
    // that is no playing time; the edit then shows the error colour.
    TSettingBinding on{bd, "ChB_Set_D2m_BD_Useeac3toRunTimes", B::Check, Cmp::UseEac3toPlayingTimeLimits};
    // No field of bs is behind this box. The value is fetched from the wrapper on each call and is
    // saved by WriteEac3to in section "eac3to", not with the other Blu-ray options.
    on.get = [] { return QVariant(Teac3to::UsePlayListRuntimes()); };
    on.set = [](const QVariant &v, TFrm_uvo &) { Teac3to::SetUsePlayListRuntimes(v.toBool()); };
    // Gives the box the key that the two limit edits below name, so both can be used only while it
    // is checked.
    t.push_back(keyed(on, runTimes));
    TSettingBinding min{bd, "LaE_Set_D2m_BD_Useeac3toRunTimesMin", B::Text, Cmp::Minimum};
    min.get = [] { return QVariant(Teac3to::MinPlayListRuntime()); };
    // The text is handed on unparsed, because the wrapper decides whether it is a playing time.
    // What the getter returns afterwards can therefore differ from what was typed.
    min.set = [](const QVariant &v, TFrm_uvo &) { Teac3to::SetMinPlayListRuntime(v.toString()); };
    t.push_back(enabledBy(min, {&runTimes}));
    TSettingBinding max{bd, "LaE_Set_D2m_BD_Useeac3toRunTimesMax", B::Text, Cmp::Maximum};
    max.get = [] { return QVariant(Teac3to::MaxPlayListRuntime()); };
    max.set = [](const QVariant &v, TFrm_uvo &) { Teac3to::SetMaxPlayListRuntime(v.toString()); };
    t.push_back(enabledBy(max, {&runTimes}));
  }
  // The same 0 to 1000 is applied when section "BD2mkv" is read, so the two bounds belong
  // together.
  t.push_back(withHelp(
      withRange(row(bd, "SpE_Set_D2m_BD_FreeSpace", B::Spin, Cmp::MinimumFreeSpaceGb, bs.MinFreeSpace), 0,
                1000),
      Hlp::WhenStartingEditorWarningDisplayed));
  // The second control name is the button that opens the file dialog; the purpose tells the dialog
  // what kind of file is wanted.
  t.push_back(
      browse(row(bd, "LaE_Set_Disc2mkv_BD_SubEmpty", B::Text, Cmp::EmptySubtitleFile, bs.EmptySubFile),
             "SpB_Set_Disc2mkv_BD_SubEmpty", TOpenPurpose::SubtitleFile));

  // ---- Disc2mkv: DVD
  const TSettingsSheet dvd = TSettingsSheet::Dvd;
  // The DVD rows work on an object of their own, so free space and the empty subtitle file are set
  // separately from the Blu-ray ones.
  TDVD2mkvSettings &ds = DVD2mkvSettings();
  t.push_back(row(dvd, "ChB_Set_Disc2mkv_DVD_UsePDMAudioDelay", B::Check, Cmp::UsePgcDemuxAudioDelays,
                  ds.UsePDMAudioDelays));
  t.push_back(row(dvd, "ChB_Set_Disc2mkv_DVD_UseVobDemux", B::Check, Cmp::UseVobVobDemux, ds.VobDemux));
  {
    // The dummy index also names its ".sub" twin.
    TSettingBinding b =
        row(dvd, "LaE_Set_Disc2mkv_DVD_SubDummy", B::Text, Cmp::SubtitleDummyFile, ds.DummySubFile);
    // Replaces only the setter of the row; reading still takes ds.DummySubFile. Storing the text
    // directly would leave the ".sub" name pointing at the earlier file.
    b.set = [](const QVariant &v, TFrm_uvo &) { SetDummySubFile(v.toString()); };
    t.push_back(browse(b, "SpB_Set_Disc2mkv_DVD_SubDummy", TOpenPurpose::DummySubtitle));
  }
  t.push_back(
      browse(row(dvd, "LaE_Set_Disc2mkv_DVD_SubEmpty", B::Text, Cmp::EmptySubtitleFile, ds.EmptySubFile),
             "SpB_Set_Disc2mkv_DVD_SubEmpty", TOpenPurpose::SubtitleFile));
  t.push_back(withHelp(
      withRange(row(dvd, "SpE_Set_D2m_DVD_FreeSpace", B::Spin, Cmp::MinimumFreeSpaceGb, ds.MinFreeSpace), 0,
                1000),
      Hlp::WhenStartingEditorWarningDisplayed));
  t.push_back(withHelp(withRange(row(dvd, "SpE_Set_Disc2mkv_DVD_LastVobID_Tme", B::Spin,
                                     Cmp::LastVobIDMinimumDurationMs, ds.IgnoreLastVobID_Time),
                                 0, 10000),
                       Hlp::MinimumDurationLastVobIDMilliseconds));

  // ---- Disc2mkv: attachments
  const TSettingsSheet attach = TSettingsSheet::DiscAttachments;
  {
    // Attaching the QP file needs it written: checking the box also checks "Create QP-file".
    TSettingBinding b = row(attach, "ChB_Set_D2m_Attach_QPFile", B::Check, Cmp::QpFileX264, dc.Attach_QPFile);
    // The link works one way: checking the box sets Save_QPFile as well, but unchecking it leaves
    // Save_QPFile as it is, since the file may be wanted without being attached.
    b.set = [&dc](const QVariant &v, TFrm_uvo &) {
      dc.Attach_QPFile = v.toBool();
      if (dc.Attach_QPFile)
        dc.Save_QPFile = true;
    };
    t.push_back(withHelp(b, Hlp::QpFileAttachmentMkvWhen));
  }
  t.push_back(withHelp(hinted(row(attach, "LaE_Set_D2m_Attach_QPFileDescription", B::Text, Cmp::Description,
                                  dc.Attach_QPFile_Text),
                              Cmp::Description),
                       Hlp::DescriptionFileAttached));
  // Shown among the attachments but stored in the Blu-ray settings, so it is saved as UseCovers in
  // section "BD2mkv".
  t.push_back(row(attach, "ChB_Set_D2m_Attach_Covers", B::Check, Cmp::BluRayCoverFiles, bs.UseCovers));

  return t;
}

}  // namespace quillon
