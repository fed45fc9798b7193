// The status-bar help of the Matroska editor's settings sheet: what each field holds (the
// Matroska element behind it) and what the mouse buttons of its buttons do.
#include "editors/matroska/MatroskaEditor.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <optional>

namespace quillon {

namespace {

// A control of the sheet, named by its member so that a row for a control the sheet does not
// have cannot compile.
using TSheetControl = QWidget *(*)(const TMatroskaSheet &);
template <auto Member>
QWidget *sheetControl(const TMatroskaSheet &ui) {
  return (ui.*Member).get();
}

// Help of a control: a help text, or (caption) a caption text; `forced` texts show even with
// help in the status bar switched off.
struct THelpRow {
  TSheetControl control;
  std::optional<Hlp> help;  // none: a caption row, or the text follows the process combo
  bool forced = false;
  std::optional<Cmp> caption = std::nullopt;  // shown instead of a help text
};

// Rows whose text depends on what the process combo lists have no help here.
constexpr THelpRow kComponentHelp[] = {
    {sheetControl<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_Start>, Hlp::ChapterTimeStartTimecodeStart},
    {sheetControl<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_End>, Hlp::ChapterTimeEndTimecodeEndChapter},
    {sheetControl<&TMatroskaSheet::ChB_ChapSet_Matroska_Chapter_Enabled>,
     Hlp::ChapterFlagEnabledSpecifyWether},
    {sheetControl<&TMatroskaSheet::ChB_ChapSet_Matroska_Chapter_Hidden>, Hlp::ChapterFlagHiddenIfChapter},
    {sheetControl<&TMatroskaSheet::Lbl_ChapSet_Matroska_Chapter_SkipType>, Hlp::ChapterSkipTypeIndicateWhat},
    {sheetControl<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_UID>, Hlp::ChapterUIDUniqueIdIdentify},
    {sheetControl<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_UIDString>,
     Hlp::ChapterStringUIDUniqueString},
    {sheetControl<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_SegmentUID>,
     Hlp::ChapterSegmentUIDSegmentPlay},
    {sheetControl<&TMatroskaSheet::LaE_ChapSet_Matroska_Chapter_SegmentEditionUID>,
     Hlp::ChapterSegmentEditionUIDEditionUID},
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad>,
     Hlp::LoadMatroskaFileSegmentLinking},
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen>,
     Hlp::OpenChapterSelectionFurther},
    {sheetControl<&TMatroskaSheet::Lbl_ChapSet_Matroska_Chapter_PhysicalEquiv>,
     Hlp::ChapterPhysicalEquivSpecify},
    {sheetControl<&TMatroskaSheet::DvB_ChapSet_Matroska_ChapterNames>,
     Hlp::ChapterDisplayContainsAllPossible},
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesNameFavs>, std::nullopt, false,
     Cmp::OpenTextFavorites},
    {sheetControl<&TMatroskaSheet::SpB_qN_XML_EditionDisplay_NameFavs>, std::nullopt, false,
     Cmp::OpenTextFavorites},
    {sheetControl<&TMatroskaSheet::LaE_ChapSet_Matroska_ChapterTrackUID>, Hlp::TrackUidIdentifiesParticular},
    {sheetControl<&TMatroskaSheet::Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time>, std::nullopt},
    {sheetControl<&TMatroskaSheet::LaE_ChapSet_Matroska_ChapterProcessPrivate_Data>, std::nullopt},
    {sheetControl<&TMatroskaSheet::ChB_qN_XML_Edition_default>, Hlp::EditionFlagDefaultIfFlagSet},
    {sheetControl<&TMatroskaSheet::ChB_qN_XML_Edition_hidden>, Hlp::EditionFlagHiddenIfEdition},
    {sheetControl<&TMatroskaSheet::ChB_qN_XML_Edition_ordered>, Hlp::EditionFlagOrderedSpecifyIf},
    {sheetControl<&TMatroskaSheet::LaE_qN_XML_Edition_UID>, Hlp::EditionUIDUniqueIdIdentify},
    {sheetControl<&TMatroskaSheet::DvB_qN_XML_EditionDisplays>, Hlp::EditionDisplayContainsPossible},
    {sheetControl<&TMatroskaSheet::SpB_qN_XML_EditionDisplays_Add>, Hlp::AddNewEditionName},
    {sheetControl<&TMatroskaSheet::SpB_qN_XML_EditionDisplays_Del>, Hlp::DeleteSelectedEditionName},
    {sheetControl<&TMatroskaSheet::LaE_qN_XML_Edition_Duration>, Hlp::DurationVersionNotOfficial},
    {sheetControl<&TMatroskaSheet::SpB_qN_XML_Edition_Duration>, Hlp::LoadDurationFilesQuillonExtract},
    {sheetControl<&TMatroskaSheet::SpB_qN_XML_Edition_DelChapEndTimes>, Hlp::FlagOrderedAlwaysDeactivated,
     true},
    {sheetControl<&TMatroskaSheet::SpB_qN_XML_Edition_DelChapsByDupTimes>, Hlp::NotNonOrderedEditionsLeft,
     true},
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_Commands>, Hlp::NativeMatroskaMenuCommands, true},
    {sheetControl<&TMatroskaSheet::Lbl_ChapSet_Matroska_ChapterNamesLanguage>,
     Hlp::LanguageOptionsLeftClickNew, true},
    {sheetControl<&TMatroskaSheet::Lbl_qN_XML_EditionDisplay_LangIETF>, Hlp::LanguageOptionsLeftClickNew,
     true},
};

// The small add, delete and load buttons of the lists.
constexpr std::pair<TSheetControl, Hlp> kBarButtonHelp[] = {
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesDelete>, Hlp::DeleteSelectedChapterName},
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterNamesAddLast>, Hlp::AddNewChapterName},
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast>, Hlp::AddTrack},
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsLoad>, Hlp::LoadAllTracksTheirUids},
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterTrackUIDsDelete>, Hlp::DeleteSelectedTrack},
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessAddLast>, Hlp::AddNewChapterProcess},
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessAddLastCMD>, Hlp::AddNewChapterCommand},
    {sheetControl<&TMatroskaSheet::SpB_ChapSet_Matroska_ChapterProcessDelete>, Hlp::DeleteSelectedElement},
};

// What the process combo lists: 0 codec IDs, 1 process times, anything else nothing.
int processComboMode(const QComboBox *combo) {
  return combo->property("Tag").toInt();
}

}  // namespace

void TMatroska::WireHelp() {
  if (!m_window)
    return;
  for (const THelpRow &row : kComponentHelp) BindComponentHelp(row.control(m_ui), aeMatroska);
  for (const auto &[button, help] : kBarButtonHelp) {
    (void)help;
    BindStatusHelp(
        button(m_ui), [this](QObject *sender) { ShowBarButtonHint(sender); }, true);
  }
}

void TMatroska::ShowComponentHelp(QObject *control) {
  for (const THelpRow &row : kComponentHelp) {
    if (!control || control != row.control(m_ui))
      continue;
    std::optional<Hlp> help = row.help;
    if (control == m_ui.Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time) {
      const int mode = processComboMode(m_ui.CBE_ChapSet_Matroska_ChapterProcessCodecID_Time);
      help = mode == 0   ? Hlp::ContainsTypeCodecUsedProcessing
             : mode == 1 ? Hlp::DefinesWhenProcessCommandHandled
                         : std::optional<Hlp>();
    } else if (control == m_ui.LaE_ChapSet_Matroska_ChapterProcessPrivate_Data) {
      const int mode = processComboMode(m_ui.CBE_ChapSet_Matroska_ChapterProcessCodecID_Time);
      help = mode == 0   ? Hlp::SomeOptionalDataAttachedChapProcessCodecID
             : mode == 1 ? Hlp::ContainsCommandInformation
                         : std::optional<Hlp>();
    }
    if (row.caption)
      ShowStatusHelp(GetCmpText(*row.caption), row.forced);
    else if (help)
      ShowStatusHelp(GetHlpText(*help), row.forced);
    return;
  }
}

void TMatroska::ShowBarButtonHint(QObject *button) {
  for (const auto &[barButton, help] : kBarButtonHelp) {
    if (button && button == barButton(m_ui)) {
      ShowStatusHelp(GetHlpText(help), false);
      return;
    }
  }
}

}  // namespace quillon
