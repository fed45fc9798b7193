// The names on the accessibility bus of the buttons of the Matroska editor's settings sheet that show no
// caption: the caption they would have or the first line of their help.
#include "editors/matroska/MatroskaSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"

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

}  // namespace

void DeclareSheet(const TMatroskaSheet &sheet) {
  DeclareAccessibleNames(sheet, kMatroskaSheetNames);
}

}  // namespace quillon
