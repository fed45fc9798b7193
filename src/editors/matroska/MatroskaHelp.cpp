// The status-bar help of the Matroska editor's settings sheet: what each field holds (the
// Matroska element behind it) and what the mouse buttons of its buttons do.
#include "editors/matroska/MatroskaEditor.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

#include <QComboBox>

#include <optional>

namespace quillon {

namespace {

// Help of a control: a help text number, or (caption) a caption text; `forced` texts show even
// with help in the status bar switched off.
struct THelpRow {
  const char *control;
  std::optional<Hlp> help;  // none: a caption row, or the text follows the process combo
  bool forced = false;
  std::optional<Cmp> caption = std::nullopt;  // shown instead of a help text
};

// Rows whose text depends on what the process combo lists have no help here.
constexpr THelpRow kComponentHelp[] = {
    {"LaE_ChapSet_Matroska_Chapter_Start", Hlp::ChapterTimeStartTimecodeStart},
    {"LaE_ChapSet_Matroska_Chapter_End", Hlp::ChapterTimeEndTimecodeEndChapter},
    {"ChB_ChapSet_Matroska_Chapter_Enabled", Hlp::ChapterFlagEnabledSpecifyWether},
    {"ChB_ChapSet_Matroska_Chapter_Hidden", Hlp::ChapterFlagHiddenIfChapter},
    {"Lbl_ChapSet_Matroska_Chapter_SkipType", Hlp::ChapterSkipTypeIndicateWhat},
    {"LaE_ChapSet_Matroska_Chapter_UID", Hlp::ChapterUIDUniqueIdIdentify},
    {"LaE_ChapSet_Matroska_Chapter_UIDString", Hlp::ChapterStringUIDUniqueString},
    {"LaE_ChapSet_Matroska_Chapter_SegmentUID", Hlp::ChapterSegmentUIDSegmentPlay},
    {"LaE_ChapSet_Matroska_Chapter_SegmentEditionUID", Hlp::ChapterSegmentEditionUIDEditionUID},
    {"SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad", Hlp::LoadMatroskaFileSegmentLinking},
    {"SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen", Hlp::OpenChapterSelectionFurther},
    {"Lbl_ChapSet_Matroska_Chapter_PhysicalEquiv", Hlp::ChapterPhysicalEquivSpecify},
    {"DvB_ChapSet_Matroska_ChapterNames", Hlp::ChapterDisplayContainsAllPossible},
    {"SpB_ChapSet_Matroska_ChapterNamesNameFavs", std::nullopt, false, Cmp::OpenTextFavorites},
    {"SpB_qN_XML_EditionDisplay_NameFavs", std::nullopt, false, Cmp::OpenTextFavorites},
    {"LaE_ChapSet_Matroska_ChapterTrackUID", Hlp::TrackUidIdentifiesParticular},
    {"Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time", std::nullopt},
    {"LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", std::nullopt},
    {"ChB_qN_XML_Edition_default", Hlp::EditionFlagDefaultIfFlagSet},
    {"ChB_qN_XML_Edition_hidden", Hlp::EditionFlagHiddenIfEdition},
    {"ChB_qN_XML_Edition_ordered", Hlp::EditionFlagOrderedSpecifyIf},
    {"LaE_qN_XML_Edition_UID", Hlp::EditionUIDUniqueIdIdentify},
    {"DvB_qN_XML_EditionDisplays", Hlp::EditionDisplayContainsPossible},
    {"SpB_qN_XML_EditionDisplays_Add", Hlp::AddNewEditionName},
    {"SpB_qN_XML_EditionDisplays_Del", Hlp::DeleteSelectedEditionName},
    {"LaE_qN_XML_Edition_Duration", Hlp::DurationVersionNotOfficial},
    {"SpB_qN_XML_Edition_Duration", Hlp::LoadDurationFilesQuillonExtract},
    {"SpB_qN_XML_Edition_DelChapEndTimes", Hlp::FlagOrderedAlwaysDeactivated, true},
    {"SpB_qN_XML_Edition_DelChapsByDupTimes", Hlp::NotNonOrderedEditionsLeft, true},
    {"SpB_ChapSet_Matroska_Commands", Hlp::NativeMatroskaMenuCommands, true},
    {"Lbl_ChapSet_Matroska_ChapterNamesLanguage", Hlp::LanguageOptionsLeftClickNew, true},
    {"Lbl_qN_XML_EditionDisplay_LangIETF", Hlp::LanguageOptionsLeftClickNew, true},
};

// The small add, delete and load buttons of the lists.
constexpr std::pair<const char *, Hlp> kBarButtonHelp[] = {
    {"SpB_ChapSet_Matroska_ChapterNamesDelete", Hlp::DeleteSelectedChapterName},
    {"SpB_ChapSet_Matroska_ChapterNamesAddLast", Hlp::AddNewChapterName},
    {"SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast", Hlp::AddTrack},
    {"SpB_ChapSet_Matroska_ChapterTrackUIDsLoad", Hlp::LoadAllTracksTheirUids},
    {"SpB_ChapSet_Matroska_ChapterTrackUIDsDelete", Hlp::DeleteSelectedTrack},
    {"SpB_ChapSet_Matroska_ChapterProcessAddLast", Hlp::AddNewChapterProcess},
    {"SpB_ChapSet_Matroska_ChapterProcessAddLastCMD", Hlp::AddNewChapterCommand},
    {"SpB_ChapSet_Matroska_ChapterProcessDelete", Hlp::DeleteSelectedElement},
};

// What the process combo lists: 0 codec IDs, 1 process times, anything else nothing.
int processComboMode(const QComboBox *combo) {
  return combo->property("Tag").toInt();
}

}  // namespace

void TMatroska::WireHelp() {
  if (!m_window)
    return;
  for (const THelpRow &row : kComponentHelp) {
    if (auto *control = m_window->comp<QWidget>(QLatin1String(row.control)))
      BindComponentHelp(control, aeMatroska);
  }
  for (const auto &[name, help] : kBarButtonHelp) {
    (void)help;
    if (auto *button = m_window->comp<QWidget>(QLatin1String(name)))
      BindStatusHelp(
          button, [this](QObject *sender) { ShowBarButtonHint(sender); }, true);
  }
}

void TMatroska::ShowComponentHelp(QObject *control) {
  const QString name = control ? control->objectName() : QString();
  for (const THelpRow &row : kComponentHelp) {
    if (name != QLatin1String(row.control))
      continue;
    std::optional<Hlp> help = row.help;
    if (name == QLatin1String("Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time")) {
      const int mode = processComboMode(m_ui.CBE_ChapSet_Matroska_ChapterProcessCodecID_Time);
      help = mode == 0   ? Hlp::ContainsTypeCodecUsedProcessing
             : mode == 1 ? Hlp::DefinesWhenProcessCommandHandled
                         : std::optional<Hlp>();
    } else if (name == QLatin1String("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data")) {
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
  const QString name = button ? button->objectName() : QString();
  for (const auto &[buttonName, help] : kBarButtonHelp) {
    if (name == QLatin1String(buttonName)) {
      ShowStatusHelp(GetHlpText(help), false);
      return;
    }
  }
}

}  // namespace quillon
