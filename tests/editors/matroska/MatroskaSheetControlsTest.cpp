// The typed controls of the Matroska editor's settings sheet: every member of the struct the
// builder hands over is the control of its own name on that sheet, and the list below covers the
// whole struct. A member filled with the wrong widget works the wrong control without any lookup
// failing, so only a check against the names catches it.
#include "editors/EditorTestSupport.h"

#include "editors/matroska/MatroskaSheet.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/Controls.h"
#include "support/SheetMembers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace quillon::test {
namespace {

using MatroskaSheetControls = MatroskaEditorTest;

// Compares the struct of typed pointers the editor code works with against the widgets that sit on
// the settings sheet, using the object name as the link between them. The fixture's window
// supplies both sides: the struct under test and, from the separate chapter editors page struct,
// the sheet the controls belong to. The body makes no tab and edits no chapter, so a failure here
// points at how the struct was filled and not at editor behaviour.
TEST_F(MatroskaSheetControls, TheSheetHandsOverEachControlUnderItsName) {
  // Held by const reference, so the entries below read the very struct the window hands out and
  // the test can't alter it for the tests of other behaviour. The type in angle brackets picks
  // which page's struct is returned; the same call with another type gives the sheet at the end.
  const TMatroskaSheet &ui = window().PageControls<TMatroskaSheet>();
  // Each entry names the member once, and that one token serves as both the value and the expected
  // name, so the two can't drift apart in this list. For example, if
  // LaE_ChapSet_Matroska_Chapter_Start held the widget named LaE_ChapSet_Matroska_Chapter_End, the
  // code would still compile when both have one type, but the names would differ and the check
  // would fail. A control added to the struct needs its entry here too, and one renamed in the
  // struct alone stops this list from compiling. The last argument is the sheet itself, taken from
  // the other struct so that the expected parent doesn't depend on the struct being checked.
  expectNamedAsMembers<TMatroskaSheet>(
      {
          MEMBER(ui, Pan_ChapSet_Matroska_Edition),
          MEMBER(ui, Lbl_qN_XML_Edition_Flags),
          MEMBER(ui, ChB_qN_XML_Edition_default),
          MEMBER(ui, ChB_qN_XML_Edition_hidden),
          MEMBER(ui, ChB_qN_XML_Edition_ordered),
          MEMBER(ui, LaE_qN_XML_Edition_UID),
          MEMBER(ui, LaE_qN_XML_Edition_Duration),
          MEMBER(ui, SpB_qN_XML_Edition_Duration),
          MEMBER(ui, LaE_qN_XML_Edition_Comment),
          MEMBER(ui, DvB_qN_XML_EditionDisplays),
          MEMBER(ui, SpB_qN_XML_EditionDisplays_Add),
          MEMBER(ui, SpB_qN_XML_EditionDisplays_Del),
          MEMBER(ui, VST_qN_XML_EditionDisplays),
          MEMBER(ui, Lbl_qN_XML_EditionDisplay_Name),
          MEMBER(ui, Edt_qN_XML_EditionDisplay_Name),
          MEMBER(ui, SpB_qN_XML_EditionDisplay_NameFavs),
          MEMBER(ui, Lbl_qN_XML_EditionDisplay_LangIETF),
          MEMBER(ui, CBE_qN_XML_EditionDisplay_LangIETF),
          MEMBER(ui, DvB_qN_XML_Edition),
          MEMBER(ui, SpB_qN_XML_Edition_DelChapEndTimes),
          MEMBER(ui, SpB_qN_XML_Edition_DelChapsByDupTimes),
          MEMBER(ui, PgC_ChapSet_Matroska_Chapter),
          MEMBER(ui, TaS_ChapSet_Matroska_ChapterMain),
          MEMBER(ui, TaS_ChapSet_Matroska_ChapterTrackUIDs),
          MEMBER(ui, TaS_ChapSet_Matroska_ChapterProcess),
          MEMBER(ui, TaS_ChapSet_Matroska_ChapterComments),
          MEMBER(ui, LaE_ChapSet_Matroska_Chapter_Start),
          MEMBER(ui, LaE_ChapSet_Matroska_Chapter_End),
          MEMBER(ui, Lbl_ChapSet_Matroska_Chapter_Flags),
          MEMBER(ui, ChB_ChapSet_Matroska_Chapter_Enabled),
          MEMBER(ui, ChB_ChapSet_Matroska_Chapter_Hidden),
          MEMBER(ui, LaE_ChapSet_Matroska_Chapter_UID),
          MEMBER(ui, LaE_ChapSet_Matroska_Chapter_UIDString),
          MEMBER(ui, LaE_ChapSet_Matroska_Chapter_SegmentUID),
          MEMBER(ui, SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad),
          MEMBER(ui, SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen),
          MEMBER(ui, LaE_ChapSet_Matroska_Chapter_SegmentEditionUID),
          MEMBER(ui, Lbl_ChapSet_Matroska_Chapter_PhysicalEquiv),
          MEMBER(ui, CoB_ChapSet_Matroska_Chapter_PhysicalEquiv),
          MEMBER(ui, Lbl_ChapSet_Matroska_Chapter_SkipType),
          MEMBER(ui, CoB_ChapSet_Matroska_Chapter_SkipType),
          MEMBER(ui, DvB_ChapSet_Matroska_ChapterNames),
          MEMBER(ui, SpB_ChapSet_Matroska_ChapterNamesAddLast),
          MEMBER(ui, SpB_ChapSet_Matroska_ChapterNamesDelete),
          MEMBER(ui, VST_ChapSet_Matroska_ChapterNames),
          MEMBER(ui, Lbl_ChapSet_Matroska_ChapterNamesName),
          MEMBER(ui, Edt_ChapSet_Matroska_ChapterNamesName),
          MEMBER(ui, SpB_ChapSet_Matroska_ChapterNamesNameFavs),
          MEMBER(ui, Lbl_ChapSet_Matroska_ChapterNamesLanguage),
          MEMBER(ui, CBE_ChapSet_Matroska_ChapterNamesLangIETF),
          MEMBER(ui, SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast),
          MEMBER(ui, SpB_ChapSet_Matroska_ChapterTrackUIDsLoad),
          MEMBER(ui, SpB_ChapSet_Matroska_ChapterTrackUIDsDelete),
          MEMBER(ui, VST_ChapSet_Matroska_ChapterTrackUIDs),
          MEMBER(ui, LaE_ChapSet_Matroska_ChapterTrackUID),
          MEMBER(ui, LaE_ChapSet_Matroska_ChapterTrackComment),
          MEMBER(ui, SpB_ChapSet_Matroska_ChapterProcessAddLast),
          MEMBER(ui, SpB_ChapSet_Matroska_ChapterProcessAddLastCMD),
          MEMBER(ui, SpB_ChapSet_Matroska_ChapterProcessDelete),
          MEMBER(ui, VST_ChapSet_Matroska_ChapterProcess),
          MEMBER(ui, Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time),
          MEMBER(ui, CBE_ChapSet_Matroska_ChapterProcessCodecID_Time),
          MEMBER(ui, SpB_ChapSet_Matroska_Commands),
          MEMBER(ui, LaE_ChapSet_Matroska_ChapterProcessPrivate_Data),
          MEMBER(ui, LaE_ChapSet_Matroska_ChapterProcessCommandComment),
          MEMBER(ui, LaE_ChapSet_Matroska_Chapter_Comment),
      },
      window().PageControls<TChapterEditorsPage>().TaS_ChapSet_Matroska);
}

}  // namespace
}  // namespace quillon::test
