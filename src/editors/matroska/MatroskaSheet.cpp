// The names on the accessibility bus of the buttons of the Matroska editor's settings sheet that show no
// caption: the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys and which take dropped
// files, and what for.
#include "editors/matroska/MatroskaSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TMatroskaSheet> kMatroskaSheetNames[] = {
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_EditionDisplays_Add>, Hlp::AddNewEditionName},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_EditionDisplays_Del>, Hlp::DeleteSelectedEditionName},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_EditionDisplay_NameFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_Edition_Duration>, Hlp::LoadDurationFilesQuillonExtract},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad>,
     Hlp::LoadMatroskaFileSegmentLinking},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen>,
     Hlp::OpenChapterSelectionFurther},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesAddLast>, Hlp::AddNewChapterName},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesDelete>, Hlp::DeleteSelectedChapterName},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesNameFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast>, Hlp::AddTrack},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsLoad>, Hlp::LoadAllTracksTheirUids},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsDelete>, Hlp::DeleteSelectedTrack},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessAddLast>, Hlp::AddNewChapterProcess},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessAddLastCMD>, Hlp::AddNewChapterCommand},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessDelete>, Hlp::DeleteSelectedElement},
};

constexpr THotkeyComponentRow<TMatroskaSheet> kMatroskaSheetHotkeyComponents[] = {
    {ControlOf<&TMatroskaSheet::LaE_qN_XML_Edition_UID>},
    {ControlOf<&TMatroskaSheet::LaE_qN_XML_Edition_Duration>},
    {ControlOf<&TMatroskaSheet::Edt_qN_XML_EditionDisplay_Name>},
    {ControlOf<&TMatroskaSheet::CBE_qN_XML_EditionDisplay_LangIETF>},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_Start>},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_End>},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_SegmentUID>},
    {ControlOf<&TMatroskaSheet::Edt_ChapSet_Matroska_ChapterNamesName>},
    {ControlOf<&TMatroskaSheet::CBE_ChapSet_Matroska_ChapterNamesLangIETF>},
};

constexpr TDropTargetRow<TMatroskaSheet> kMatroskaSheetDropTargets[] = {
    {ControlOf<&TMatroskaSheet::LaE_qN_XML_Edition_Duration>, TDropTarget::EditionDuration},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_Edition_Duration>, TDropTarget::EditionDuration},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_SegmentUID>, TDropTarget::SegmentUID},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad>, TDropTarget::SegmentUID},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen>, TDropTarget::SegmentUID},
    {ControlOf<&TMatroskaSheet::VST_ChapSet_Matroska_ChapterTrackUIDs>, TDropTarget::ChapterTracks},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsLoad>, TDropTarget::ChapterTracks},
};

}  // namespace

void DeclareSheet(const TMatroskaSheet &sheet) {
  DeclareAccessibleNames(sheet, kMatroskaSheetNames);
  DeclareHotkeyComponents(sheet, kMatroskaSheetHotkeyComponents);
  DeclareDropTargets(sheet, kMatroskaSheetDropTargets);
}

}  // namespace quillon
