// The names on the accessibility bus of the buttons of the Matroska editor's settings sheet that show no
// caption: the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys and which take dropped
// files, and what for.
#include "editors/matroska/MatroskaSheet.h"

#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/BarFrames.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace quillon {

namespace {

// Pairs a button with the text that names it. The two favourites buttons, for the edition name and
// the chapter name, share Cmp::OpenTextFavorites. A row holds the member as a template argument of
// ControlOf and not a control, so the table can be constexpr and a row whose member has been
// renamed or removed no longer compiles. The buttons that clear end times and delete chapters with
// identical times are left out, since kMatroskaSheetCaptions gives them a visible caption.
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

// The small buttons on panels of their own outside the bars, which take the bar button colour.
constexpr TPageButtonRow<TMatroskaSheet> kMatroskaSheetPageButtons[] = {
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_Edition_Duration>},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_EditionDisplays_Add>},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_EditionDisplays_Del>},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_EditionDisplay_NameFavs>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesAddLast>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesDelete>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesNameFavs>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsLoad>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsDelete>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessAddLast>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessAddLastCMD>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessDelete>},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Commands>},
};

// The rows are input fields: labelled edits, plain line edits and the two language combo boxes.
// The edition and the chapter mirror each other here, with a name and a language from both. A row
// is just the member, as being in the table is all that is declared. The comment edits and
// LaE_ChapSet_Matroska_ChapterTrackUID have no row, so this sheet does not declare them; a new
// field that should report its keys needs a row here.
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

// The second value tells what a dropped file is for, and controls with one purpose carry the same
// value: the duration edit and its button are both EditionDuration, three controls share
// SegmentUID, and the track list and its load button share ChapterTracks. A drop can thus be
// handled by purpose, whichever of the controls it landed on. Another control for a purpose in use
// takes the value its neighbours have.
constexpr TDropTargetRow<TMatroskaSheet> kMatroskaSheetDropTargets[] = {
    {ControlOf<&TMatroskaSheet::LaE_qN_XML_Edition_Duration>, TDropTarget::EditionDuration},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_Edition_Duration>, TDropTarget::EditionDuration},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_SegmentUID>, TDropTarget::SegmentUID},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad>, TDropTarget::SegmentUID},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen>, TDropTarget::SegmentUID},
    {ControlOf<&TMatroskaSheet::VST_ChapSet_Matroska_ChapterTrackUIDs>, TDropTarget::ChapterTracks},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsLoad>, TDropTarget::ChapterTracks},
};

using P = TTextProperty;

// The captions of the sheet's controls, written again on each language switch.
constexpr TCaptionRow<TMatroskaSheet> kMatroskaSheetCaptions[] = {
    {ControlOf<&TMatroskaSheet::Lbl_qN_XML_Edition_Flags>, P::Caption, -1, "{Flags}"},
    {ControlOf<&TMatroskaSheet::DvB_qN_XML_Edition>, P::Caption, -1, "{QuillonExtensions}"},
    {ControlOf<&TMatroskaSheet::TaS_ChapSet_Matroska_ChapterMain>, P::Caption, -1, "{TimesFlagsUidsNames}"},
    {ControlOf<&TMatroskaSheet::ChB_qN_XML_Edition_default>, P::Caption, -1, "{Default2}"},
    {ControlOf<&TMatroskaSheet::ChB_qN_XML_Edition_hidden>, P::Caption, -1, "{Hidden}"},
    {ControlOf<&TMatroskaSheet::ChB_qN_XML_Edition_ordered>, P::Caption, -1, "{Ordered2}"},
    {ControlOf<&TMatroskaSheet::DvB_qN_XML_EditionDisplays>, P::Caption, -1, "{Names}"},
    {ControlOf<&TMatroskaSheet::VST_qN_XML_EditionDisplays>, P::Columns, 0, "{Name}"},
    {ControlOf<&TMatroskaSheet::VST_qN_XML_EditionDisplays>, P::Columns, 1, "{Languages}"},
    {ControlOf<&TMatroskaSheet::Lbl_qN_XML_EditionDisplay_Name>, P::Caption, -1, "{Name}"},
    {ControlOf<&TMatroskaSheet::Lbl_qN_XML_EditionDisplay_LangIETF>, P::Caption, -1, "{Languages}"},
    {ControlOf<&TMatroskaSheet::LaE_qN_XML_Edition_Duration>, P::EditLabelCaption, -1,
     "{EditionPlayingTime}"},
    {ControlOf<&TMatroskaSheet::LaE_qN_XML_Edition_Comment>, P::EditLabelCaption, -1, "{Comment}"},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_Start>, P::EditLabelCaption, -1, "{StartTime}"},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_End>, P::EditLabelCaption, -1, "{EndTime}"},
    {ControlOf<&TMatroskaSheet::Lbl_ChapSet_Matroska_Chapter_SkipType>, P::Caption, -1, "{SkipType}"},
    {ControlOf<&TMatroskaSheet::CoB_ChapSet_Matroska_Chapter_SkipType>, P::Items, 0, "{AreNotUsing}"},
    {ControlOf<&TMatroskaSheet::CoB_ChapSet_Matroska_Chapter_SkipType>, P::Items, 1, "(0) {NoSkipping}"},
    {ControlOf<&TMatroskaSheet::CoB_ChapSet_Matroska_Chapter_SkipType>, P::Items, 2, "(1) {OpeningCredits}"},
    {ControlOf<&TMatroskaSheet::CoB_ChapSet_Matroska_Chapter_SkipType>, P::Items, 3, "(2) {EndCredits}"},
    {ControlOf<&TMatroskaSheet::CoB_ChapSet_Matroska_Chapter_SkipType>, P::Items, 4, "(3) {Recap}"},
    {ControlOf<&TMatroskaSheet::CoB_ChapSet_Matroska_Chapter_SkipType>, P::Items, 5, "(4) {NextPreview}"},
    {ControlOf<&TMatroskaSheet::CoB_ChapSet_Matroska_Chapter_SkipType>, P::Items, 6, "(5) {Preview}"},
    {ControlOf<&TMatroskaSheet::CoB_ChapSet_Matroska_Chapter_SkipType>, P::Items, 7, "(6) {Advertisement}"},
    {ControlOf<&TMatroskaSheet::Lbl_ChapSet_Matroska_Chapter_Flags>, P::Caption, -1, "{Flags}"},
    {ControlOf<&TMatroskaSheet::ChB_ChapSet_Matroska_Chapter_Enabled>, P::Caption, -1, "{Enabled}"},
    {ControlOf<&TMatroskaSheet::ChB_ChapSet_Matroska_Chapter_Hidden>, P::Caption, -1, "{Hidden}"},
    {ControlOf<&TMatroskaSheet::CoB_ChapSet_Matroska_Chapter_PhysicalEquiv>, P::Items, 0, "{AreNotUsing}"},
    {ControlOf<&TMatroskaSheet::DvB_ChapSet_Matroska_ChapterNames>, P::Caption, -1, "{Names}"},
    {ControlOf<&TMatroskaSheet::VST_ChapSet_Matroska_ChapterNames>, P::Columns, 0, "{Name}"},
    {ControlOf<&TMatroskaSheet::VST_ChapSet_Matroska_ChapterNames>, P::Columns, 1, "{Languages}"},
    {ControlOf<&TMatroskaSheet::Lbl_ChapSet_Matroska_ChapterNamesName>, P::Caption, -1, "{Name}"},
    {ControlOf<&TMatroskaSheet::Lbl_ChapSet_Matroska_ChapterNamesLanguage>, P::Caption, -1, "{Languages}"},
    {ControlOf<&TMatroskaSheet::TaS_ChapSet_Matroska_ChapterTrackUIDs>, P::Caption, -1, "{Tracks}"},
    {ControlOf<&TMatroskaSheet::VST_ChapSet_Matroska_ChapterTrackUIDs>, P::Columns, 0, "{Track} UID"},
    {ControlOf<&TMatroskaSheet::VST_ChapSet_Matroska_ChapterTrackUIDs>, P::Columns, 1, "{Comment}"},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_ChapterTrackUID>, P::EditLabelCaption, -1,
     "{Track} UID"},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_ChapterTrackComment>, P::EditLabelCaption, -1,
     "{Comment}"},
    {ControlOf<&TMatroskaSheet::TaS_ChapSet_Matroska_ChapterProcess>, P::Caption, -1, "{Processes}"},
    {ControlOf<&TMatroskaSheet::VST_ChapSet_Matroska_ChapterProcess>, P::Columns, 0, "{Process}/{Command}"},
    {ControlOf<&TMatroskaSheet::VST_ChapSet_Matroska_ChapterProcess>, P::Columns, 3, "{Comment}"},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_ChapterProcessCommandComment>, P::EditLabelCaption, -1,
     "{Comment}"},
    {ControlOf<&TMatroskaSheet::TaS_ChapSet_Matroska_ChapterComments>, P::Caption, -1, "{Comment}"},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_Comment>, P::EditLabelCaption, -1, "{Comment}"},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_Edition_DelChapEndTimes>, P::Caption, -1,
     "{ClearEndTimeAllChapters}"},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_Edition_DelChapsByDupTimes>, P::Caption, -1,
     "{DeleteChaptersIdenticalTimes}"},
};

}  // namespace

// Hands the five tables above to the shared declaring functions, with the sheet supplying the
// controls that the rows name by member. One control can stand in several tables:
// SpB_qN_XML_Edition_Duration is a page button, has an accessible name and is a drop target. A
// control added to the struct alone is declared as nothing; it needs a row in whichever tables
// apply to it.
void DeclareSheet(const TMatroskaSheet &sheet) {
  // This table and the one for names overlap but are kept apart:
  // SpB_ChapSet_Matroska_ChapterNamesAddLast has a row here for its colour and one in the next
  // table for its name. A small button without a caption that sits outside the bars therefore
  // needs both rows.
  DeclarePageButtons(sheet, kMatroskaSheetPageButtons);
  DeclareAccessibleNames(sheet, kMatroskaSheetNames);
  // The edition duration and segment UID edits are declared here and again as drop targets below.
  // The two roles are independent, so taking a field out of one table leaves the other role as it
  // was.
  DeclareHotkeyComponents(sheet, kMatroskaSheetHotkeyComponents);
  DeclareDropTargets(sheet, kMatroskaSheetDropTargets);
  // The number in a caption row is the column or item the text belongs to, and -1 where the
  // property has a single text. In the skip type list item 0 means the field is not used, so the
  // value in brackets is the item number less one: item 1 shows (0) and item 7 shows (6). An item
  // inserted between them shifts the numbers after it. The process tree has rows for columns 0 and
  // 3 alone, and the physical equivalent list for item 0 alone, so this table sets no text for
  // their other columns and items.
  DeclareCaptions(sheet, TTextSection::MatroskaEditor, kMatroskaSheetCaptions);
}

}  // namespace quillon
