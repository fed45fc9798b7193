// The typed controls the disc builders hand over: in the started window, every member of the DVD
// and Blu-ray sheet structs is the control of its own name; the cut-and-join and title profiles
// panels' structs likewise. A member filled with the wrong widget works the wrong control without
// any lookup failing, so only a check against the names catches it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include "disc/bd/BdSheet.h"
#include "disc/cutjoin/CutJoinPanel.h"
#include "disc/dvd/DvdSheet.h"
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "services/disc/DiscSettingsReset.h"
#include "shell/ShellTestSupport.h"
#include "shell/window/Controls.h"
#include "support/SheetMembers.h"

#include <string>
#include <vector>

namespace quillon::test {
namespace {

// Starts the main window, has it build the disc page and then compares the structs its builders
// filled with the names of the controls they hold. The two sheet tests ask the window for the
// struct by its type and pass a list of members along with the sheet that contains them. The panel
// test needs no window: it builds each panel into a bare widget and runs the same comparison on
// the struct it gets back. In each case the page or panel has to be built before its struct is
// read.
class DiscSheetControls : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Clears the disc settings before the form is created, so that values left by an earlier test
    // cannot influence how the window starts.
    ResetDiscSettings();
    // In place before the form is created, so that it already covers whatever creation brings up.
    scriptDialogs();
    // A failure here leaves SetUp at once, so no page is built on a half-started form. GoogleTest
    // then skips the test body but still runs TearDown.
    ASSERT_TRUE(window().FormCreate());
    // The page is built on its first showing; its builders hand the controls over then.
    window().BuildPage(DiscPageKey);
  }
  // Clears the disc settings while the shell fixture is still up, then lets the base class finish,
  // in the reverse of the order in SetUp.
  void TearDown() override {
    ResetDiscSettings();
    ShellTest::TearDown();
  }
};

// Swapping two controls of the same type compiles without complaint. If the builder stored the
// "Default" check box in ChB_D2m_DVD_Track_Forced, that box would still exist and be found by
// name, but its own name would not match the member's, which is the mismatch this list brings out.
TEST_F(DiscSheetControls, TheDvdSheetHandsOverEachControlUnderItsName) {
  // A reference to the struct the window keeps, chosen by its type; it is filled only because
  // SetUp has built the page.
  const TDvdSheet &ui = window().PageControls<TDvdSheet>();
  // The list is kept by hand, so a member added to the struct needs a line here to be compared.
  // Each line gives the member once, which keeps the expected name and the control from drifting
  // apart. The last argument is the tab sheet that holds the DVD controls; it also appears as the
  // first entry, so its own name is compared too.
  expectNamedAsMembers<TDvdSheet>(
      {
          MEMBER(ui, TaS_D2m_DVD),
          MEMBER(ui, Spl_DVD2mkv),
          MEMBER(ui, SpB_D2m_DVD_MKV),
          MEMBER(ui, SpB_D2m_DVD_DemuxMulti),
          MEMBER(ui, SpB_D2m_DVD_RunBatch),
          MEMBER(ui, SpB_D2m_DVD_UserExit),
          MEMBER(ui, SpB_D2m_DVD_PlayOpen),
          MEMBER(ui, SpB_D2m_DVD_Cutting),
          MEMBER(ui, SpB_D2m_DVD_AddSub),
          MEMBER(ui, SpB_D2m_DVD_TitleProfiles),
          MEMBER(ui, Pan_SpB_D2m_DVD_DemuxMulti),
          MEMBER(ui, Pan_SpB_D2m_DVD_RunBatch),
          MEMBER(ui, Pan_SpB_D2m_DVD_PlayOpen),
          MEMBER(ui, Pan_SpB_D2m_DVD_Cutting),
          MEMBER(ui, Pan_SpB_D2m_DVD_AddSub),
          MEMBER(ui, Pan_SpB_D2m_DVD_TitleProfiles),
          MEMBER(ui, Pan_D2m_DVD_Start),
          MEMBER(ui, LaE_D2m_DVD_PathSource),
          MEMBER(ui, SpB_D2m_DVD_PathDVD),
          MEMBER(ui, SpB_D2m_DVD_PathIFO),
          MEMBER(ui, LaE_D2m_DVD_PathTarget),
          MEMBER(ui, SpB_D2m_DVD_PathTarget),
          MEMBER(ui, Lbl_D2m_DVD_Mode),
          MEMBER(ui, CBE_D2m_DVD_Mode),
          MEMBER(ui, ChB_D2m_DVD_UseMenu),
          MEMBER(ui, ChB_D2m_DVD_FileNameAsSubFolder),
          MEMBER(ui, SpB_D2m_DVD_Start),
          MEMBER(ui, SpB_D2m_DVD_Reset),
          MEMBER(ui, VST_D2m_DVD),
          MEMBER(ui, Pan_D2m_DVD_Settings),
          MEMBER(ui, LaE_D2m_DVD_MKV_FileName),
          MEMBER(ui, LaE_D2m_DVD_MKV_FileTitle),
          MEMBER(ui, LaE_D2m_DVD_MKV_EditionName),
          MEMBER(ui, SpB_D2m_DVD_MKV_EditionName),
          MEMBER(ui, Pan_D2m_DVD_Track),
          MEMBER(ui, LaE_D2m_DVD_Track_Name),
          MEMBER(ui, SpB_D2m_DVD_Track_Name),
          MEMBER(ui, LaE_D2m_DVD_Track_Delay),
          MEMBER(ui, Lbl_D2m_DVD_Track_DelayVobIDs),
          MEMBER(ui, CoB_D2m_DVD_Track_DelayVobIDs),
          MEMBER(ui, Lbl_D2m_DVD_Settings_Track_Lng),
          MEMBER(ui, CBE_D2m_DVD_Track_LngIETF),
          MEMBER(ui, ChB_D2m_DVD_Track_Default),
          MEMBER(ui, ChB_D2m_DVD_Track_Forced),
          MEMBER(ui, ChB_D2m_DVD_Track_Compression),
          MEMBER(ui, PgC_D2m_DVD_InfoLog),
          MEMBER(ui, TaS_D2m_DVD_Info),
          MEMBER(ui, TaS_D2m_DVD_Log),
          MEMBER(ui, TaS_D2m_DVD_LogMTX),
          MEMBER(ui, TaS_D2m_DVD_LogBDS2S),
          MEMBER(ui, Mem_D2m_DVD_Info),
          MEMBER(ui, Mem_D2m_DVD_Log),
          MEMBER(ui, Mem_D2m_DVD_LogMTX),
          MEMBER(ui, Mem_D2m_DVD_LogBDS2S),
      },
      ui.TaS_D2m_DVD);
}

// Works as the DVD test does, on the struct of the other sheet. Both sheets belong to the same
// page, so the one BuildPage call in SetUp fills this struct as well. The fixture runs anew for
// each test, so nothing the DVD test did is needed here.
TEST_F(DiscSheetControls, TheBluraySheetHandsOverEachControlUnderItsName) {
  const TBdSheet &ui = window().PageControls<TBdSheet>();
  // Not a copy of the DVD list with another prefix: this sheet also has the playlist options, the
  // track editing controls, the cover tree and a log for the editing tool, while the menu check
  // box and the VOB delay box exist only on the DVD side. A control added to both sheets needs an
  // entry in both lists.
  expectNamedAsMembers<TBdSheet>(
      {
          MEMBER(ui, TaS_D2m_BD),
          MEMBER(ui, Spl_BD2mkv),
          MEMBER(ui, SpB_D2m_BD_MKV),
          MEMBER(ui, SpB_D2m_BD_Multi),
          MEMBER(ui, SpB_D2m_BD_RunBatch),
          MEMBER(ui, SpB_D2m_BD_UserExit),
          MEMBER(ui, SpB_D2m_BD_PlayOpen),
          MEMBER(ui, SpB_D2m_BD_Cutting),
          MEMBER(ui, SpB_D2m_BD_AddSub),
          MEMBER(ui, SpB_D2m_BD_TitleProfiles),
          MEMBER(ui, Pan_SpB_D2m_BD_Multi),
          MEMBER(ui, Pan_SpB_D2m_BD_RunBatch),
          MEMBER(ui, Pan_SpB_D2m_BD_Cutting),
          MEMBER(ui, Pan_SpB_D2m_BD_AddSub),
          MEMBER(ui, Pan_SpB_D2m_BD_TitleProfiles),
          MEMBER(ui, Pan_D2m_BD_Start),
          MEMBER(ui, LaE_D2m_BD_PathSource),
          MEMBER(ui, SpB_D2m_BD_PathBD),
          MEMBER(ui, SpB_D2m_BD_Pathmpls),
          MEMBER(ui, LaE_D2m_BD_PathTarget),
          MEMBER(ui, SpB_D2m_BD_PathTarget),
          MEMBER(ui, Lbl_D2m_BD_Mode),
          MEMBER(ui, CBE_D2m_BD_Mode),
          MEMBER(ui, ChB_D2m_BD_TrackEditing),
          MEMBER(ui, ChB_D2m_BD_FileNameAsSubFolder),
          MEMBER(ui, SpB_D2m_BD_Start),
          MEMBER(ui, Pan_D2m_BD_mplsOptions),
          MEMBER(ui, ChB_D2m_BD_mplsOptions_RemoveDuplicate),
          MEMBER(ui, ChB_D2m_BD_mplsOptions_IgnoreFirst),
          MEMBER(ui, ChB_D2m_BD_mplsOptions_IgnoreLast),
          MEMBER(ui, Pan_D2m_BD_TrackEdit),
          MEMBER(ui, SpB_D2m_BD_TrackEdit_DemuxSubs),
          MEMBER(ui, ChB_D2m_BD_TrackEdit_DemuxCheckedSubs),
          MEMBER(ui, SpB_D2m_BD_TrackEdit_DemuxTracks),
          MEMBER(ui, SpB_D2m_BD_TrackEdit_AudioConvert),
          MEMBER(ui, Lbl_D2m_BD_TrackEdit_AudioFormat),
          MEMBER(ui, CoB_D2m_BD_TrackEdit_AudioFormat),
          MEMBER(ui, LaE_D2m_BD_TrackEdit_eac3toOptions),
          MEMBER(ui, SpB_D2m_BD_TrackEdit_eac3toOptionsFavs),
          MEMBER(ui, SpB_D2m_BD_Reset),
          MEMBER(ui, VST_D2m_BD),
          MEMBER(ui, Pan_D2m_BD_Cover),
          MEMBER(ui, VST_D2m_BD_Cover),
          MEMBER(ui, Pan_D2m_BD_Settings),
          MEMBER(ui, LaE_D2m_BD_MKV_FileName),
          MEMBER(ui, LaE_D2m_BD_MKV_FileTitle),
          MEMBER(ui, LaE_D2m_BD_MKV_EditionName),
          MEMBER(ui, SpB_D2m_BD_MKV_EditionName),
          MEMBER(ui, Pan_D2m_BD_Track),
          MEMBER(ui, LaE_D2m_BD_Track_Name),
          MEMBER(ui, SpB_D2m_BD_Track_Name),
          MEMBER(ui, LaE_D2m_BD_Track_Delay),
          MEMBER(ui, Lbl_D2m_BD_Settings_Track_Lng),
          MEMBER(ui, CBE_D2m_BD_Track_LngIETF),
          MEMBER(ui, ChB_D2m_BD_Track_Default),
          MEMBER(ui, ChB_D2m_BD_Track_Forced),
          MEMBER(ui, ChB_D2m_BD_Track_Compression),
          MEMBER(ui, PgC_D2m_BD_InfoLog),
          MEMBER(ui, TaS_D2m_BD_Info),
          MEMBER(ui, TaS_D2m_BD_Log),
          MEMBER(ui, TaS_D2m_BD_LogMTX),
          MEMBER(ui, TaS_D2m_BD_LogEditTool),
          MEMBER(ui, TaS_D2m_BD_LogBDS2S),
          MEMBER(ui, Mem_D2m_BD_Info),
          MEMBER(ui, Mem_D2m_BD_Log),
          MEMBER(ui, Mem_D2m_BD_LogMTX),
          MEMBER(ui, Mem_D2m_BD_LogEditTool),
          MEMBER(ui, Mem_D2m_BD_LogBDS2S),
      },
      ui.TaS_D2m_BD);
}

// A plain TEST, since neither builder needs the main window. The widgets still need the
// application object that Qt demands before any QWidget is made, and that has to come from the
// test program.
TEST(DiscPanelControls, TheCutAndJoinAndTitleProfilesPanelsHandOverEachControlUnderItsName) {
  // Parent of everything the builder creates, so Qt deletes those controls along with it. It is
  // declared before the struct and stays alive for the whole test, which keeps the struct's
  // pointers valid during the comparison.
  QWidget cutJoinHolder;
  // Unlike the sheets, whose structs are read from the window, the builder returns this struct
  // directly to its caller.
  const TCutJoinSheet cut = BuildCutJoinPanel(&cutJoinHolder);
  expectNamedAsMembers<TCutJoinSheet>(
      {
          MEMBER(cut, Lbl_Cut_Join_Mode),
          MEMBER(cut, CoB_Cut_Join_Mode),
          MEMBER(cut, SpB_Cut_Join_OK),
          MEMBER(cut, SpB_Cut_Join_Exit),
          MEMBER(cut, Lbl_Cut_Join_CutTimes),
          MEMBER(cut, VST_Cut_Join_CutTimes),
          MEMBER(cut, LaE_Cut_Join_CutTime),
          MEMBER(cut, SpB_Cut_Join_CutTimeAdd),
          MEMBER(cut, SpB_Cut_Join_CutTimeDel),
          MEMBER(cut, Lbl_Cut_Join_Parts),
          MEMBER(cut, VST_Cut_Join_Parts),
          MEMBER(cut, ChB_Cut_Join_PartsDirect),
          MEMBER(cut, ChB_Cut_Join_PartsAuto),
          MEMBER(cut, LaE_Cut_Join_NewPlaytime),
          MEMBER(cut, Lbl_Cut_Join_DGI_KeyFrames),
          MEMBER(cut, VST_Cut_Join_DGI_KeyFrames),
          MEMBER(cut, SpB_Cut_Join_DGI_Load),
          MEMBER(cut, SpB_Cut_Join_DGI_Create),
          MEMBER(cut, SpB_Cut_Join_DGI_Exit),
      },
      &cutJoinHolder);

  // A second holder keeps the two panels apart, so a control of one cannot be found under the root
  // of the other.
  QWidget profilesHolder;
  const TDiscTitleProfilesSheet profiles = BuildDiscTitleProfilesPanel(&profilesHolder);
  expectNamedAsMembers<TDiscTitleProfilesSheet>(
      {
          MEMBER(profiles, Pan_DiscTitleProfiles),
          MEMBER(profiles, VST_DiscTitleProfiles),
          MEMBER(profiles, SpB_DTProfiles_Add),
          MEMBER(profiles, LaE_DTProfiles_Name),
          MEMBER(profiles, SpB_DTProfiles_ChangeName),
          MEMBER(profiles, Lbl_DTProfiles_Tracks),
          MEMBER(profiles, Mem_DTProfiles_Tracks),
      },
      &profilesHolder);
}

}  // namespace
}  // namespace quillon::test
