// The status-bar help of the Matroska editor's settings sheet: what each field holds (the
// Matroska element behind it) and what the mouse buttons of its buttons do.
#include "editors/matroska/MatroskaEditor.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace quillon {

namespace {

using TSheetHelp = THelpRow<TMatroskaSheet, TMatroska>;

// What the process combo lists: 0 codec IDs, 1 process times, anything else nothing.
int processComboMode(const TMatroska &page) {
  // The mode lives in the combo's "Tag" property. A property that was never set, or one that holds
  // no number, converts to 0, so an untagged combo counts as listing codec IDs.
  return page.Sheet().CBE_ChapSet_Matroska_ChapterProcessCodecID_Time->property("Tag").toInt();
}

// The help of the two process fields follows what the combo lists; nothing for anything else.
template <Hlp CodecIds, Hlp ProcessTimes>
QString ProcessFieldHelp(const TMatroska &page) {
  // The two texts are template arguments, so each pair of texts makes its own plain function that
  // takes the page. That is what lets a row of the constant table below name such a function
  // without any stored state.
  const int mode = processComboMode(page);
  // Mode 1 gives the ProcessTimes text, while a mode such as 2 or -1 gives a null string, so the
  // field then has no help text. The mode is read anew on each call, so the help follows a change
  // of the combo without being declared again.
  return mode == 0 ? GetHlpText(CodecIds) : mode == 1 ? GetHlpText(ProcessTimes) : QString();
}

// A row ties a control to either a fixed text key or a function that is asked with the page. Only
// the two process rows need the function, because their text changes with the combo's mode. Keys
// come from Hlp, except for the two favourites buttons, whose texts are in Cmp. Controls may share
// a text, as the two language labels do. Each row refers to a member of the sheet, so renaming a
// control there breaks the build here instead of silently losing its help.
constexpr TSheetHelp kComponentHelp[] = {
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_Start>, Hlp::ChapterTimeStartTimecodeStart},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_End>, Hlp::ChapterTimeEndTimecodeEndChapter},
    {ControlOf<&TMatroskaSheet::ChB_ChapSet_Matroska_Chapter_Enabled>, Hlp::ChapterFlagEnabledSpecifyWether},
    {ControlOf<&TMatroskaSheet::ChB_ChapSet_Matroska_Chapter_Hidden>, Hlp::ChapterFlagHiddenIfChapter},
    {ControlOf<&TMatroskaSheet::Lbl_ChapSet_Matroska_Chapter_SkipType>, Hlp::ChapterSkipTypeIndicateWhat},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_UID>, Hlp::ChapterUIDUniqueIdIdentify},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_UIDString>, Hlp::ChapterStringUIDUniqueString},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_SegmentUID>, Hlp::ChapterSegmentUIDSegmentPlay},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_SegmentEditionUID>,
     Hlp::ChapterSegmentEditionUIDEditionUID},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad>,
     Hlp::LoadMatroskaFileSegmentLinking},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen>,
     Hlp::OpenChapterSelectionFurther},
    {ControlOf<&TMatroskaSheet::Lbl_ChapSet_Matroska_Chapter_PhysicalEquiv>,
     Hlp::ChapterPhysicalEquivSpecify},
    {ControlOf<&TMatroskaSheet::DvB_ChapSet_Matroska_ChapterNames>, Hlp::ChapterDisplayContainsAllPossible},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesNameFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_EditionDisplay_NameFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_ChapterTrackUID>, Hlp::TrackUidIdentifiesParticular},
    {ControlOf<&TMatroskaSheet::Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time>,
     ProcessFieldHelp<Hlp::ContainsTypeCodecUsedProcessing, Hlp::DefinesWhenProcessCommandHandled>},
    {ControlOf<&TMatroskaSheet::LaE_ChapSet_Matroska_ChapterProcessPrivate_Data>,
     ProcessFieldHelp<Hlp::SomeOptionalDataAttachedChapProcessCodecID, Hlp::ContainsCommandInformation>},
    {ControlOf<&TMatroskaSheet::ChB_qN_XML_Edition_default>, Hlp::EditionFlagDefaultIfFlagSet},
    {ControlOf<&TMatroskaSheet::ChB_qN_XML_Edition_hidden>, Hlp::EditionFlagHiddenIfEdition},
    {ControlOf<&TMatroskaSheet::ChB_qN_XML_Edition_ordered>, Hlp::EditionFlagOrderedSpecifyIf},
    {ControlOf<&TMatroskaSheet::LaE_qN_XML_Edition_UID>, Hlp::EditionUIDUniqueIdIdentify},
    {ControlOf<&TMatroskaSheet::DvB_qN_XML_EditionDisplays>, Hlp::EditionDisplayContainsPossible},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_EditionDisplays_Add>, Hlp::AddNewEditionName},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_EditionDisplays_Del>, Hlp::DeleteSelectedEditionName},
    {ControlOf<&TMatroskaSheet::LaE_qN_XML_Edition_Duration>, Hlp::DurationVersionNotOfficial},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_Edition_Duration>, Hlp::LoadDurationFilesQuillonExtract},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_Edition_DelChapEndTimes>, Hlp::FlagOrderedAlwaysDeactivated, true},
    {ControlOf<&TMatroskaSheet::SpB_qN_XML_Edition_DelChapsByDupTimes>, Hlp::NotNonOrderedEditionsLeft, true},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_Commands>, Hlp::NativeMatroskaMenuCommands, true},
    {ControlOf<&TMatroskaSheet::Lbl_ChapSet_Matroska_ChapterNamesLanguage>, Hlp::LanguageOptionsLeftClickNew,
     true},
    {ControlOf<&TMatroskaSheet::Lbl_qN_XML_EditionDisplay_LangIETF>, Hlp::LanguageOptionsLeftClickNew, true},
};

// The small add, delete and load buttons of the lists.
constexpr TSheetHelp kBarButtonHelp[] = {
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesDelete>, Hlp::DeleteSelectedChapterName},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesAddLast>, Hlp::AddNewChapterName},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast>, Hlp::AddTrack},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsLoad>, Hlp::LoadAllTracksTheirUids},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsDelete>, Hlp::DeleteSelectedTrack},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessAddLast>, Hlp::AddNewChapterProcess},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessAddLastCMD>, Hlp::AddNewChapterCommand},
    {ControlOf<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessDelete>, Hlp::DeleteSelectedElement},
};

}  // namespace

// Hands both tables to the status help with the same sheet and the same editor, which becomes the
// page argument of the process fields' functions. The tables are kept apart because their rows
// behave differently when the mouse leaves, so the choice of table for a new control also settles
// that behaviour.
void TMatroska::WireHelp() {
  // An editor without a window declares no help at all. WireMenus starts with the same test, and
  // the hotkey helpers also accept a null window.
  if (!m_window)
    return;
  // No leave mode is passed here, so these controls get the default one, unlike the list buttons
  // declared next.
  DeclareStatusHelp(m_ui, *this, kComponentHelp);
  // Leaving a list button always clears the bar.
  DeclareStatusHelp(m_ui, *this, kBarButtonHelp, THelpLeave::Clear);
}

}  // namespace quillon
