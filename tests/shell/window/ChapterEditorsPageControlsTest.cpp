// The chapter editors page hands the window a struct of typed controls for each of its sheets
// (the Matroska editor's sheet is checked beside the editor's tests): every member is the window's control of
// the member's name, so that a page object working through the struct works the control the design names.
#include "shell/ShellTestSupport.h"

#include "editors/avchd/AvchdSheet.h"
#include "editors/converter/ConverterPageBuilder.h"
#include "editors/multichaps/MultiChapsSheet.h"
#include "editors/naming/ChapNamingSheet.h"
#include "editors/ogg/OggSheet.h"
#include "editors/split/SplitChaptersSheet.h"
#include "editors/timeedit/TimeEditSheet.h"
#include "shell/window/ChapterEditorsPage.h"
#include "support/SheetMembers.h"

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

// Pairs each control pointer in a sheet's struct with the spelling of its member, then holds both
// against the live window. The Members overloads share one name and differ in parameter type, so
// passing a struct selects its list. The test at the end gathers these lists through coveringWhole
// into rows of HandedOver and walks every entry, comparing the control's object name and the
// window's own lookup with the member's spelling. C++ cannot list a struct's members by itself, so
// the lists are kept by hand: a member added, removed or renamed in a struct must be followed
// here.
std::vector<NamedMember> Members(const TChapterEditorsPage &controls) {
  return {
      MEMBER(controls, PgC_ChapsMatroska),      MEMBER(controls, PgC_ChapsOGG),
      MEMBER(controls, PgC_ChapsAVCHD),         MEMBER(controls, PgC_ChapsConverter),
      MEMBER(controls, PgC_ChapSettings),       MEMBER(controls, TaS_ChapSet_Matroska),
      MEMBER(controls, TaS_ChapSet_OGG),        MEMBER(controls, TaS_ChapSet_AVCHD),
      MEMBER(controls, TaS_ChapSet_Converter),  MEMBER(controls, TaS_ChapSet_MultiChaps),
      MEMBER(controls, TaS_ChapSet_Naming),     MEMBER(controls, TaS_ChapSet_TimeEdit),
      MEMBER(controls, TaS_ChapSet_SplitChaps),
  };
}

// The object name is compared with the member's spelling letter by letter and case-sensitively, so
// irregular spellings such as the capital S in LaE_TimeEdit_FPS_OffSet have to stay the same in
// the struct and on the control.
std::vector<NamedMember> Members(const TTimeEditSheet &controls) {
  return {
      MEMBER(controls, Lbl_TimeEdit_ActionRange),    MEMBER(controls, CBE_TimeEdit_ActionRange),
      MEMBER(controls, SpE_TimeEdit_RangeCountFix),  MEMBER(controls, Lbl_TimeEdit_FPS_Source),
      MEMBER(controls, Lbl_TimeEdit_FPS_Target),     MEMBER(controls, CoB_TimeEdit_FPS_Source),
      MEMBER(controls, CoB_TimeEdit_FPS_Target),     MEMBER(controls, Lbl_TimeEdit_FPS_Stretch),
      MEMBER(controls, FSE_TimeEdit_FPS_Stretch),    MEMBER(controls, TrB_TimeEdit_FPS_Stretch),
      MEMBER(controls, LaE_TimeEdit_FPS_OffSet),     MEMBER(controls, Pan_TimeEdit_MoveCut),
      MEMBER(controls, RaB_TimeEdit_Move),           MEMBER(controls, RaB_TimeEdit_Cut),
      MEMBER(controls, LaE_TimeEdit_Move),           MEMBER(controls, LaE_TimeEdit_CutStart),
      MEMBER(controls, LaE_TimeEdit_CutEnd),         MEMBER(controls, BiB_TimeEdit_MoveCut_OK),
      MEMBER(controls, BiB_TimeEdit_MoveCut_OKExit), MEMBER(controls, BiB_TimeEdit_Exit),
  };
}

// Many names here differ only in their prefix or last word, for example Pan_, RaB_ and
// LaE_MultiChaps_Depend_Time. Such near twins are easily swapped when the sheet fills its struct:
// if RaB_MultiChaps_Fix held the button named RaB_MultiChaps_Depend, both being of one type, the
// compiler would accept it, and the name comparison in the test would fail for that entry.
std::vector<NamedMember> Members(const TMultiChapsSheet &controls) {
  return {
      MEMBER(controls, RaB_MultiChaps_NewTab),
      MEMBER(controls, RaB_MultiChaps_Append),
      MEMBER(controls, CBE_MultiChaps_Append_InsertTypes),
      MEMBER(controls, ChB_MultiChaps_Append_MoveChapTimes),
      MEMBER(controls, ChB_MultiChaps_Append_NewEdition),
      MEMBER(controls, ChB_MultiChaps_Append_SubChaps),
      MEMBER(controls, ChB_MultiChaps_Append_DelExistChaps),
      MEMBER(controls, ChB_MultiChaps_Append_AllTabs),
      MEMBER(controls, Pan_MultiChaps_Fix),
      MEMBER(controls, RaB_MultiChaps_Fix),
      MEMBER(controls, Lbl_MultiChaps_Fix_Count),
      MEMBER(controls, SpE_MultiChaps_Fix_Count),
      MEMBER(controls, LaE_MultiChaps_Fix_Time),
      MEMBER(controls, Pan_MultiChaps_Depend),
      MEMBER(controls, RaB_MultiChaps_Depend),
      MEMBER(controls, LaE_MultiChaps_Depend_TimeMovie),
      MEMBER(controls, SpB_MultiChaps_Depend_TimeMovie),
      MEMBER(controls, Pan_MultiChaps_Depend_Time),
      MEMBER(controls, RaB_MultiChaps_Depend_Time),
      MEMBER(controls, LaE_MultiChaps_Depend_Time),
      MEMBER(controls, Lbl_MultiChaps_Depend_Count),
      MEMBER(controls, Lbl_MultiChaps_Depend_CountNum),
      MEMBER(controls, Pan_MultiChaps_Depend_Count),
      MEMBER(controls, RaB_MultiChaps_Depend_Count),
      MEMBER(controls, SpE_MultiChaps_Depend_Count),
      MEMBER(controls, LaE_MultiChaps_Depend_CountTime),
      MEMBER(controls, BiB_MultiChaps_OKExit),
      MEMBER(controls, BiB_MultiChaps_OK),
      MEMBER(controls, BiB_MultiChaps_Exit),
  };
}

// The first name field is CoB_ChapNaming_Name1 while the other three are LaE_ChapNaming_Name2 to
// LaE_ChapNaming_Name4, so the four cannot be written as one numbered pattern.
// CoB_ChapNaming_Name1 and CBE_ChapNaming_Matroska_Set_LangsIETF also stand as strings in the
// hotkey list of ControlsTest.cpp, and a rename has to reach that list too.
std::vector<NamedMember> Members(const TChapNamingSheet &controls) {
  return {
      MEMBER(controls, Lbl_ChapNaming_Name),
      MEMBER(controls, CoB_ChapNaming_Name1),
      MEMBER(controls, SpB_ChapNaming_Name1_Favs),
      MEMBER(controls, Pan_ChapNaming_AVCHD),
      MEMBER(controls, Lbl_ChapNaming_NamesChangesFor),
      MEMBER(controls, ChB_ChapNaming_NamesChangesFor_Line1),
      MEMBER(controls, ChB_ChapNaming_NamesChangesFor_Line2),
      MEMBER(controls, ChB_ChapNaming_NamesChangesFor_Line3),
      MEMBER(controls, ChB_ChapNaming_NamesChangesFor_Line4),
      MEMBER(controls, LaE_ChapNaming_Name2),
      MEMBER(controls, SpB_ChapNaming_Name2_Favs),
      MEMBER(controls, LaE_ChapNaming_Name3),
      MEMBER(controls, SpB_ChapNaming_Name3_Favs),
      MEMBER(controls, LaE_ChapNaming_Name4),
      MEMBER(controls, SpB_ChapNaming_Name4_Favs),
      MEMBER(controls, ChB_ChapNaming_Thumbnail_Use),
      MEMBER(controls, CoB_ChapNaming_Thumbnail_Zeile),
      MEMBER(controls, ChB_ChapNaming_KeepOrgName),
      MEMBER(controls, ChB_ChapNaming_Numbering),
      MEMBER(controls, CoB_ChapNaming_Type),
      MEMBER(controls, Lbl_ChapNaming_MinNumbers),
      MEMBER(controls, SpE_ChapNaming_MinNumbers),
      MEMBER(controls, ChB_ChapNaming_NameFirst),
      MEMBER(controls, Lbl_ChapNaming_ActionRange),
      MEMBER(controls, CBE_ChapNaming_ActionRange),
      MEMBER(controls, SpE_ChapNaming_RangeCountFix),
      MEMBER(controls, Lbl_ChapNaming_StartNumber),
      MEMBER(controls, SpE_ChapNaming_StartNumber),
      MEMBER(controls, ChB_ChapNaming_ApplyAllTab),
      MEMBER(controls, ChB_ChapNaming_NameListGlobal),
      MEMBER(controls, BiB_ChapNaming_Namelist),
      MEMBER(controls, ChB_ChapNaming_StopNameListEmpty),
      MEMBER(controls, Pan_ChapNaming_Matroska),
      MEMBER(controls, ChB_ChapNaming_SkipHidden),
      MEMBER(controls, ChB_ChapNaming_SkipDisabled),
      MEMBER(controls, Lbl_ChapNaming_Matroska_LanguageReplace),
      MEMBER(controls, CBE_ChapNaming_Matroska_LangIETFReplace),
      MEMBER(controls, ChB_ChapNaming_NewDisplay),
      MEMBER(controls, DvB_ChapNaming_Matroska_Set_Lng),
      MEMBER(controls, Lbl_ChapNaming_Matroska_Set_Language),
      MEMBER(controls, CBE_ChapNaming_Matroska_Set_LangsIETF),
      MEMBER(controls, BiB_ChapNaming_Matroska_Set_Lng_OK),
      MEMBER(controls, BiB_ChapNaming_Matroska_Set_Lng_OKExit),
      MEMBER(controls, BiB_ChapNaming_Matroska_Set_ALL),
      MEMBER(controls, BiB_ChapNaming_OK),
      MEMBER(controls, BiB_ChapNaming_OKExit),
      MEMBER(controls, BiB_ChapNaming_Exit),
  };
}

// Lbl_SplitOptions lacks the SplitChaps part that the other names carry. It is listed as it
// stands, because the same spelling is used to find the control in the window.
std::vector<NamedMember> Members(const TSplitChaptersSheet &controls) {
  return {
      MEMBER(controls, Lbl_SplitChaps_ActionRange),
      MEMBER(controls, ChB_SplitChaps_AllTabs),
      MEMBER(controls, ChB_SplitChaps_Load),
      MEMBER(controls, ChB_SplitChaps_Save),
      MEMBER(controls, ChB_SplitChaps_ChapNaming),
      MEMBER(controls, Lbl_SplitOptions),
      MEMBER(controls, CoB_SplitChaps_Options),
      MEMBER(controls, SpE_SplitChaps_XChaps),
      MEMBER(controls, Lbl_SplitChaps_EditionNr),
      MEMBER(controls, SpE_SplitChaps_EditionNr),
      MEMBER(controls, LaE_SplitChaps_NewName),
      MEMBER(controls, Lbl_SplitChaps_List),
      MEMBER(controls, VST_SplitChaps),
      MEMBER(controls, Lbl_SplitChaps_Start),
      MEMBER(controls, SpE_SplitChaps_Start),
      MEMBER(controls, Lbl_SplitChaps_End),
      MEMBER(controls, SpE_SplitChaps_End),
      MEMBER(controls, SpB_SplitChaps_Add),
      MEMBER(controls, SpB_SplitChaps_Edit),
      MEMBER(controls, SpB_SplitChaps_Del),
      MEMBER(controls, BiB_SplitChaps_Split_Exit),
      MEMBER(controls, BiB_SplitChaps_Split),
      MEMBER(controls, BiB_SplitChaps_Exit),
  };
}

// The converter hands over two structs, this one and TConverterOptionsSheet, and each needs its
// own overload and its own row in the test. The tab sheet TaS_qN_Converter is itself an entry, so
// the container is checked along with the controls listed after it.
std::vector<NamedMember> Members(const TConverterPreviewSheet &controls) {
  return {
      MEMBER(controls, TaS_qN_Converter),
      MEMBER(controls, Lbl_qN_Converter_File),
      MEMBER(controls, Lbl_qN_Converter_FilePath),
      MEMBER(controls, StG_qN_Converter),
  };
}

// TaS_ChapSet_Converter is also listed for TChapterEditorsPage. Both entries are compared with the
// one control the window finds under that name, so the two structs must point to the same tab
// sheet; a second sheet object in either of them would fail the lookup check even if it bore the
// same name.
std::vector<NamedMember> Members(const TConverterOptionsSheet &controls) {
  return {
      MEMBER(controls, TaS_ChapSet_Converter),
      MEMBER(controls, ChB_qN_Convert_DirectSave),
      MEMBER(controls, LaE_qN_Convert_OutFolder),
      MEMBER(controls, SpB_qN_Convert_OutFolder),
      MEMBER(controls, ChB_qN_Convert_OutFolderUseAlways),
      MEMBER(controls, Lbl_qN_Convert_OutFormat),
      MEMBER(controls, CoB_qN_Convert_OutFormat),
      MEMBER(controls, Lbl_qN_Convert_InFPS),
      MEMBER(controls, CoB_qN_Convert_InFPS),
      MEMBER(controls, ChB_qN_Convert_FPS_IgnoreFirstChap),
      MEMBER(controls, Lbl_qN_Convert_OutFPS),
      MEMBER(controls, CoB_qN_Convert_OutFPS),
      MEMBER(controls, Pan_qN_Convert_XML),
      MEMBER(controls, Lbl_qN_Convert_XML_Editions),
      MEMBER(controls, CoB_qN_Convert_XML_Editions),
      MEMBER(controls, Lbl_qN_Convert_XML_StartEnd),
      MEMBER(controls, RaB_qN_Convert_XML_Start),
      MEMBER(controls, RaB_qN_Convert_XML_End),
      MEMBER(controls, Pan_qN_Convert_Out_Cue),
      MEMBER(controls, LaE_qN_Convert_Out_Cue_Audio),
      MEMBER(controls, SpB_qN_Convert_Out_Cue_Audio),
      MEMBER(controls, LaE_qN_Convert_Out_Cue_AlbumTitle),
      MEMBER(controls, SpB_qN_Convert_Out_Cue_AlbumTitleFavs),
      MEMBER(controls, LaE_qN_Convert_Out_Cue_Performer),
      MEMBER(controls, SpB_qN_Convert_Out_Cue_PerformerFavs),
      MEMBER(controls, SpB_qN_Convert_Out_Cue_Performer),
      MEMBER(controls, ChB_qN_Convert_Out_Cue_Pregap),
      MEMBER(controls, SpE_qN_Convert_Out_Cue_Pregap),
      MEMBER(controls, Lbl_qN_Convert_Out_Cue_PregapSec),
      MEMBER(controls, Lbl_qN_Convert_Out_CueComment),
      MEMBER(controls, LaE_qN_Convert_Out_CueComment_Genre),
      MEMBER(controls, Lbl_qN_Convert_Out_CueComment_Date),
      MEMBER(controls, DaE_qN_Convert_Out_CueComment_Date),
  };
}

// LaE_qN_OGG_ChapTime and LaE_qN_OGG_ChapName appear again as strings in ControlsTest.cpp, where
// key presses are expected to be reported under these names. Renaming the member and the control
// together would satisfy this list but not that one.
std::vector<NamedMember> Members(const TOggSheet &controls) {
  return {
      MEMBER(controls, Pan_ChapSet_OGG),
      MEMBER(controls, LaE_qN_OGG_ChapTime),
      MEMBER(controls, LaE_qN_OGG_ChapName),
      MEMBER(controls, SpB_qN_OGG_ChapNameFavs),
      MEMBER(controls, SpB_qN_OGG_DelChapsByDupTimes),
  };
}

// The buttons beside the four name fields begin with SpE_ here, while the matching OGG one begins
// with SpB_; the prefix is part of the compared name, so neither can be adjusted on one side only.
// MEMBER is undefined right after this function, so a further overload has to be placed above that
// point.
std::vector<NamedMember> Members(const TAvchdSheet &controls) {
  return {
      MEMBER(controls, Pan_ChapSet_AVCHD),
      MEMBER(controls, LaE_qN_AVCHD_ChapTime),
      MEMBER(controls, LaE_qN_AVCHD_ChapThumbnail),
      MEMBER(controls, LaE_qN_AVCHD_ChapName1),
      MEMBER(controls, SpE_qN_AVCHD_ChapName1Favs),
      MEMBER(controls, LaE_qN_AVCHD_ChapName2),
      MEMBER(controls, SpE_qN_AVCHD_ChapName2Favs),
      MEMBER(controls, LaE_qN_AVCHD_ChapName3),
      MEMBER(controls, SpE_qN_AVCHD_ChapName3Favs),
      MEMBER(controls, LaE_qN_AVCHD_ChapName4),
      MEMBER(controls, SpE_qN_AVCHD_ChapName4Favs),
      MEMBER(controls, SpB_qN_AVCHD_DelChapsByDupTimes),
      MEMBER(controls, Pan_AVCHD_ThumbnailGenerator),
      MEMBER(controls, SpB_AVCHD_ThumbnailGenerator),
      MEMBER(controls, Pan_ChapSet_AVCHD_Thumbnail),
      MEMBER(controls, RaB_AVCHD_Thumbnail_Middle),
      MEMBER(controls, RaB_AVCHD_Thumbnail_MiddleMovie),
      MEMBER(controls, LaE_AVCHD_Thumbnail_Movie),
      MEMBER(controls, SpB_AVCHD_Thumbnail_Movie),
      MEMBER(controls, RaB_AVCHD_Thumbnail_Variable),
      MEMBER(controls, LaE_AVCHD_Thumbnail_Variable),
      MEMBER(controls, Lbl_AVCHD_ThumbnailStart),
      MEMBER(controls, RaB_AVCHD_ThumbnailStartFirst),
      MEMBER(controls, RaB_AVCHD_ThumbnailStartSelected),
      MEMBER(controls, BiB_AVCHD_Thumbnail_OK),
      MEMBER(controls, BiB_AVCHD_Thumbnail_OKExit),
      MEMBER(controls, BiB_AVCHD_Thumbnail_Exit),
  };
}

#undef MEMBER

// One row of the test: a struct's entries together with the struct's name as text. Entries from
// different structs may share a member name, as TaS_ChapSet_Converter does, so the member alone
// would not tell which struct a failure belongs to.
struct HandedOver {
  // Used for the failure message only and compared with nothing, so a wrong text here would
  // mislead the reader of a failure without changing the result. It points to a string literal,
  // which outlives the row.
  const char *structName;
  std::vector<NamedMember> members;
};

// Runs without clicking through the pages or calling buildEveryPage first, so the structs are
// asked for just as the fixture's window provides them.
TEST_F(ShellTest, ChapterEditorsPageHandsOverEachControlUnderItsName) {
  const TFrm_uvo &form = window();
  // Each row names its struct type twice in code, once to pass the struct itself and once to pick
  // the Members overload, and the two must agree with the text in front. A new sheet needs both an
  // overload above and a row here: an overload that no row calls checks nothing.
  const std::vector<HandedOver> structs = {
      {"TChapterEditorsPage", coveringWhole(form.PageControls<TChapterEditorsPage>(),
                                            Members(form.PageControls<TChapterEditorsPage>()))},
      {"TTimeEditSheet",
       coveringWhole(form.PageControls<TTimeEditSheet>(), Members(form.PageControls<TTimeEditSheet>()))},
      {"TMultiChapsSheet",
       coveringWhole(form.PageControls<TMultiChapsSheet>(), Members(form.PageControls<TMultiChapsSheet>()))},
      {"TChapNamingSheet",
       coveringWhole(form.PageControls<TChapNamingSheet>(), Members(form.PageControls<TChapNamingSheet>()))},
      {"TSplitChaptersSheet", coveringWhole(form.PageControls<TSplitChaptersSheet>(),
                                            Members(form.PageControls<TSplitChaptersSheet>()))},
      {"TConverterPreviewSheet", coveringWhole(form.PageControls<TConverterPreviewSheet>(),
                                               Members(form.PageControls<TConverterPreviewSheet>()))},
      {"TConverterOptionsSheet", coveringWhole(form.PageControls<TConverterOptionsSheet>(),
                                               Members(form.PageControls<TConverterOptionsSheet>()))},
      {"TOggSheet", coveringWhole(form.PageControls<TOggSheet>(), Members(form.PageControls<TOggSheet>()))},
      {"TAvchdSheet",
       coveringWhole(form.PageControls<TAvchdSheet>(), Members(form.PageControls<TAvchdSheet>()))},
  };
  // The EXPECT checks inside do not end the test, so one run reports every mismatch in all the
  // structs and not just the first.
  for (const HandedOver &handed : structs) {
    for (const NamedMember &member : handed.members) {
      // Gives a failure its place, for example TOggSheet::LaE_qN_OGG_ChapTime. The std::string
      // around the first part is needed because two plain character pointers cannot be joined with
      // +.
      SCOPED_TRACE(std::string(handed.structName) + "::" + member.member);
      // Reads the name from the control the struct points to, which catches two members of one
      // type filled the wrong way round: LaE_TimeEdit_CutStart holding the control called
      // LaE_TimeEdit_CutEnd fails here. The pointer is followed directly, so every member has to
      // be set by the time the struct is handed over.
      EXPECT_EQ(member.control->objectName(), QLatin1String(member.member));
      // Goes the other way, from the name to the control, and compares the objects themselves. The
      // name check alone would pass for a second control with the same object name; this one fails
      // unless the window's lookup leads to the very object the struct holds, which code using
      // comp or component by name would also reach.
      EXPECT_EQ(form.component(QLatin1String(member.member)), member.control);
    }
  }
}

}  // namespace
}  // namespace quillon::test
