// The chapter editors page hands the window a struct of typed controls for each of its sheets
// (the Matroska editor's sheet is checked beside the editor's tests): every member is the window's control of
// the member's name, so that a page object working through the struct works the control the design names.
#include "shell/ShellTestSupport.h"

#include "editors/ChapterEditorsPage.h"
#include "editors/avchd/AvchdSheet.h"
#include "editors/converter/ConverterPageBuilder.h"
#include "editors/multichaps/MultiChapsSheet.h"
#include "editors/naming/ChapNamingSheet.h"
#include "editors/ogg/OggSheet.h"
#include "editors/split/SplitChaptersSheet.h"
#include "editors/timeedit/TimeEditSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTreeWidget>

#include <vector>

namespace quillon::test {
namespace {

struct NamedControl {
  const char *name;
  QObject *control;
};

// The members of a struct with the names they stand for.
#define MEMBER(member)       \
  NamedControl {             \
#member, controls.member \
  }

std::vector<NamedControl> Members(const TChapterEditorsPage &controls) {
  return {
      MEMBER(PgC_ChapsMatroska),      MEMBER(PgC_ChapsOGG),       MEMBER(PgC_ChapsAVCHD),
      MEMBER(PgC_ChapsConverter),     MEMBER(PgC_ChapSettings),   MEMBER(TaS_ChapSet_Matroska),
      MEMBER(TaS_ChapSet_OGG),        MEMBER(TaS_ChapSet_AVCHD),  MEMBER(TaS_ChapSet_Converter),
      MEMBER(TaS_ChapSet_MultiChaps), MEMBER(TaS_ChapSet_Naming), MEMBER(TaS_ChapSet_TimeEdit),
      MEMBER(TaS_ChapSet_SplitChaps),
  };
}

std::vector<NamedControl> Members(const TTimeEditSheet &controls) {
  return {
      MEMBER(CBE_TimeEdit_ActionRange), MEMBER(SpE_TimeEdit_RangeCountFix),  MEMBER(CoB_TimeEdit_FPS_Source),
      MEMBER(CoB_TimeEdit_FPS_Target),  MEMBER(FSE_TimeEdit_FPS_Stretch),    MEMBER(TrB_TimeEdit_FPS_Stretch),
      MEMBER(LaE_TimeEdit_FPS_OffSet),  MEMBER(Pan_TimeEdit_MoveCut),        MEMBER(RaB_TimeEdit_Move),
      MEMBER(LaE_TimeEdit_Move),        MEMBER(LaE_TimeEdit_CutStart),       MEMBER(LaE_TimeEdit_CutEnd),
      MEMBER(BiB_TimeEdit_MoveCut_OK),  MEMBER(BiB_TimeEdit_MoveCut_OKExit), MEMBER(BiB_TimeEdit_Exit),
  };
}

std::vector<NamedControl> Members(const TMultiChapsSheet &controls) {
  return {
      MEMBER(RaB_MultiChaps_NewTab),
      MEMBER(RaB_MultiChaps_Append),
      MEMBER(CBE_MultiChaps_Append_InsertTypes),
      MEMBER(ChB_MultiChaps_Append_MoveChapTimes),
      MEMBER(ChB_MultiChaps_Append_NewEdition),
      MEMBER(ChB_MultiChaps_Append_SubChaps),
      MEMBER(ChB_MultiChaps_Append_DelExistChaps),
      MEMBER(ChB_MultiChaps_Append_AllTabs),
      MEMBER(Pan_MultiChaps_Fix),
      MEMBER(RaB_MultiChaps_Fix),
      MEMBER(Lbl_MultiChaps_Fix_Count),
      MEMBER(SpE_MultiChaps_Fix_Count),
      MEMBER(LaE_MultiChaps_Fix_Time),
      MEMBER(Pan_MultiChaps_Depend),
      MEMBER(RaB_MultiChaps_Depend),
      MEMBER(LaE_MultiChaps_Depend_TimeMovie),
      MEMBER(SpB_MultiChaps_Depend_TimeMovie),
      MEMBER(Pan_MultiChaps_Depend_Time),
      MEMBER(RaB_MultiChaps_Depend_Time),
      MEMBER(LaE_MultiChaps_Depend_Time),
      MEMBER(Lbl_MultiChaps_Depend_Count),
      MEMBER(Lbl_MultiChaps_Depend_CountNum),
      MEMBER(Pan_MultiChaps_Depend_Count),
      MEMBER(RaB_MultiChaps_Depend_Count),
      MEMBER(SpE_MultiChaps_Depend_Count),
      MEMBER(LaE_MultiChaps_Depend_CountTime),
      MEMBER(BiB_MultiChaps_OKExit),
      MEMBER(BiB_MultiChaps_OK),
      MEMBER(BiB_MultiChaps_Exit),
  };
}

std::vector<NamedControl> Members(const TChapNamingSheet &controls) {
  return {
      MEMBER(CoB_ChapNaming_Name1),
      MEMBER(SpB_ChapNaming_Name1_Favs),
      MEMBER(Pan_ChapNaming_AVCHD),
      MEMBER(ChB_ChapNaming_NamesChangesFor_Line1),
      MEMBER(ChB_ChapNaming_NamesChangesFor_Line2),
      MEMBER(ChB_ChapNaming_NamesChangesFor_Line3),
      MEMBER(ChB_ChapNaming_NamesChangesFor_Line4),
      MEMBER(LaE_ChapNaming_Name2),
      MEMBER(SpB_ChapNaming_Name2_Favs),
      MEMBER(LaE_ChapNaming_Name3),
      MEMBER(SpB_ChapNaming_Name3_Favs),
      MEMBER(LaE_ChapNaming_Name4),
      MEMBER(SpB_ChapNaming_Name4_Favs),
      MEMBER(ChB_ChapNaming_Thumbnail_Use),
      MEMBER(CoB_ChapNaming_Thumbnail_Zeile),
      MEMBER(ChB_ChapNaming_KeepOrgName),
      MEMBER(ChB_ChapNaming_Numbering),
      MEMBER(CoB_ChapNaming_Type),
      MEMBER(Lbl_ChapNaming_MinNumbers),
      MEMBER(SpE_ChapNaming_MinNumbers),
      MEMBER(ChB_ChapNaming_NameFirst),
      MEMBER(CBE_ChapNaming_ActionRange),
      MEMBER(SpE_ChapNaming_RangeCountFix),
      MEMBER(Lbl_ChapNaming_StartNumber),
      MEMBER(SpE_ChapNaming_StartNumber),
      MEMBER(ChB_ChapNaming_ApplyAllTab),
      MEMBER(ChB_ChapNaming_NameListGlobal),
      MEMBER(BiB_ChapNaming_Namelist),
      MEMBER(ChB_ChapNaming_StopNameListEmpty),
      MEMBER(Pan_ChapNaming_Matroska),
      MEMBER(ChB_ChapNaming_SkipHidden),
      MEMBER(ChB_ChapNaming_SkipDisabled),
      MEMBER(Lbl_ChapNaming_Matroska_LanguageReplace),
      MEMBER(CBE_ChapNaming_Matroska_LangIETFReplace),
      MEMBER(ChB_ChapNaming_NewDisplay),
      MEMBER(Lbl_ChapNaming_Matroska_Set_Language),
      MEMBER(CBE_ChapNaming_Matroska_Set_LangsIETF),
      MEMBER(BiB_ChapNaming_Matroska_Set_Lng_OK),
      MEMBER(BiB_ChapNaming_Matroska_Set_Lng_OKExit),
      MEMBER(BiB_ChapNaming_Matroska_Set_ALL),
      MEMBER(BiB_ChapNaming_OK),
      MEMBER(BiB_ChapNaming_OKExit),
      MEMBER(BiB_ChapNaming_Exit),
  };
}

std::vector<NamedControl> Members(const TSplitChaptersSheet &controls) {
  return {
      MEMBER(ChB_SplitChaps_AllTabs),    MEMBER(ChB_SplitChaps_Load),      MEMBER(ChB_SplitChaps_Save),
      MEMBER(ChB_SplitChaps_ChapNaming), MEMBER(CoB_SplitChaps_Options),   MEMBER(SpE_SplitChaps_XChaps),
      MEMBER(Lbl_SplitChaps_EditionNr),  MEMBER(SpE_SplitChaps_EditionNr), MEMBER(LaE_SplitChaps_NewName),
      MEMBER(Lbl_SplitChaps_List),       MEMBER(VST_SplitChaps),           MEMBER(Lbl_SplitChaps_Start),
      MEMBER(SpE_SplitChaps_Start),      MEMBER(Lbl_SplitChaps_End),       MEMBER(SpE_SplitChaps_End),
      MEMBER(SpB_SplitChaps_Add),        MEMBER(SpB_SplitChaps_Edit),      MEMBER(SpB_SplitChaps_Del),
      MEMBER(BiB_SplitChaps_Split_Exit), MEMBER(BiB_SplitChaps_Split),     MEMBER(BiB_SplitChaps_Exit),
  };
}

std::vector<NamedControl> Members(const TConverterPreviewSheet &controls) {
  return {
      MEMBER(Lbl_qN_Converter_FilePath),
      MEMBER(StG_qN_Converter),
  };
}

std::vector<NamedControl> Members(const TConverterOptionsSheet &controls) {
  return {
      MEMBER(ChB_qN_Convert_DirectSave),
      MEMBER(LaE_qN_Convert_OutFolder),
      MEMBER(SpB_qN_Convert_OutFolder),
      MEMBER(ChB_qN_Convert_OutFolderUseAlways),
      MEMBER(CoB_qN_Convert_OutFormat),
      MEMBER(CoB_qN_Convert_InFPS),
      MEMBER(ChB_qN_Convert_FPS_IgnoreFirstChap),
      MEMBER(CoB_qN_Convert_OutFPS),
      MEMBER(Pan_qN_Convert_XML),
      MEMBER(Lbl_qN_Convert_XML_Editions),
      MEMBER(CoB_qN_Convert_XML_Editions),
      MEMBER(RaB_qN_Convert_XML_Start),
      MEMBER(RaB_qN_Convert_XML_End),
      MEMBER(Pan_qN_Convert_Out_Cue),
      MEMBER(LaE_qN_Convert_Out_Cue_Audio),
      MEMBER(SpB_qN_Convert_Out_Cue_Audio),
      MEMBER(LaE_qN_Convert_Out_Cue_AlbumTitle),
      MEMBER(SpB_qN_Convert_Out_Cue_AlbumTitleFavs),
      MEMBER(LaE_qN_Convert_Out_Cue_Performer),
      MEMBER(SpB_qN_Convert_Out_Cue_PerformerFavs),
      MEMBER(SpB_qN_Convert_Out_Cue_Performer),
      MEMBER(ChB_qN_Convert_Out_Cue_Pregap),
      MEMBER(SpE_qN_Convert_Out_Cue_Pregap),
      MEMBER(Lbl_qN_Convert_Out_Cue_PregapSec),
      MEMBER(LaE_qN_Convert_Out_CueComment_Genre),
      MEMBER(DaE_qN_Convert_Out_CueComment_Date),
  };
}

std::vector<NamedControl> Members(const TOggSheet &controls) {
  return {
      MEMBER(Pan_ChapSet_OGG),         MEMBER(LaE_qN_OGG_ChapTime),           MEMBER(LaE_qN_OGG_ChapName),
      MEMBER(SpB_qN_OGG_ChapNameFavs), MEMBER(SpB_qN_OGG_DelChapsByDupTimes),
  };
}

std::vector<NamedControl> Members(const TAvchdSheet &controls) {
  return {
      MEMBER(Pan_ChapSet_AVCHD),
      MEMBER(LaE_qN_AVCHD_ChapTime),
      MEMBER(LaE_qN_AVCHD_ChapThumbnail),
      MEMBER(LaE_qN_AVCHD_ChapName1),
      MEMBER(SpE_qN_AVCHD_ChapName1Favs),
      MEMBER(LaE_qN_AVCHD_ChapName2),
      MEMBER(SpE_qN_AVCHD_ChapName2Favs),
      MEMBER(LaE_qN_AVCHD_ChapName3),
      MEMBER(SpE_qN_AVCHD_ChapName3Favs),
      MEMBER(LaE_qN_AVCHD_ChapName4),
      MEMBER(SpE_qN_AVCHD_ChapName4Favs),
      MEMBER(SpB_qN_AVCHD_DelChapsByDupTimes),
      MEMBER(Pan_AVCHD_ThumbnailGenerator),
      MEMBER(SpB_AVCHD_ThumbnailGenerator),
      MEMBER(Pan_ChapSet_AVCHD_Thumbnail),
      MEMBER(RaB_AVCHD_Thumbnail_Middle),
      MEMBER(RaB_AVCHD_Thumbnail_MiddleMovie),
      MEMBER(LaE_AVCHD_Thumbnail_Movie),
      MEMBER(SpB_AVCHD_Thumbnail_Movie),
      MEMBER(RaB_AVCHD_Thumbnail_Variable),
      MEMBER(LaE_AVCHD_Thumbnail_Variable),
      MEMBER(RaB_AVCHD_ThumbnailStartFirst),
      MEMBER(RaB_AVCHD_ThumbnailStartSelected),
      MEMBER(BiB_AVCHD_Thumbnail_OK),
      MEMBER(BiB_AVCHD_Thumbnail_OKExit),
      MEMBER(BiB_AVCHD_Thumbnail_Exit),
  };
}

#undef MEMBER

struct HandedOver {
  const char *structName;
  std::vector<NamedControl> members;
};

TEST_F(ShellTest, ChapterEditorsPageHandsOverEachControlUnderItsName) {
  const TFrm_uvo &form = window();
  const std::vector<HandedOver> structs = {
      {"TChapterEditorsPage", Members(form.PageControls<TChapterEditorsPage>())},
      {"TTimeEditSheet", Members(form.PageControls<TTimeEditSheet>())},
      {"TMultiChapsSheet", Members(form.PageControls<TMultiChapsSheet>())},
      {"TChapNamingSheet", Members(form.PageControls<TChapNamingSheet>())},
      {"TSplitChaptersSheet", Members(form.PageControls<TSplitChaptersSheet>())},
      {"TConverterPreviewSheet", Members(form.PageControls<TConverterPreviewSheet>())},
      {"TConverterOptionsSheet", Members(form.PageControls<TConverterOptionsSheet>())},
      {"TOggSheet", Members(form.PageControls<TOggSheet>())},
      {"TAvchdSheet", Members(form.PageControls<TAvchdSheet>())},
  };
  for (const HandedOver &handed : structs) {
    for (const NamedControl &member : handed.members) {
      SCOPED_TRACE(std::string(handed.structName) + "::" + member.name);
      EXPECT_EQ(member.control->objectName(), QLatin1String(member.name));
      EXPECT_EQ(form.component(QLatin1String(member.name)), member.control);
    }
  }
}

}  // namespace
}  // namespace quillon::test
