// The status-bar help of the Matroska editor's settings sheet: what each field holds (the
// Matroska element behind it) and what the mouse buttons of its buttons do.
#include "editors/matroska/MatroskaEditor.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

#include <QComboBox>

namespace quillon {

namespace {

// Help of a control: a help text number, or (caption) a caption text; `forced` texts show even
// with help in the status bar switched off.
struct THelpRow {
  const char *control;
  int help;
  bool forced = false;
  bool caption = false;
};

// Rows whose text depends on what the process combo lists have help 0 here.
constexpr THelpRow kComponentHelp[] = {
    {"LaE_ChapSet_Matroska_Chapter_Start", 70},
    {"LaE_ChapSet_Matroska_Chapter_End", 71},
    {"ChB_ChapSet_Matroska_Chapter_Enabled", 73},
    {"ChB_ChapSet_Matroska_Chapter_Hidden", 72},
    {"Lbl_ChapSet_Matroska_Chapter_SkipType", 268},
    {"LaE_ChapSet_Matroska_Chapter_UID", 74},
    {"LaE_ChapSet_Matroska_Chapter_UIDString", 75},
    {"LaE_ChapSet_Matroska_Chapter_SegmentUID", 76},
    {"LaE_ChapSet_Matroska_Chapter_SegmentEditionUID", 77},
    {"SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad", 68},
    {"SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen", 69},
    {"Lbl_ChapSet_Matroska_Chapter_PhysicalEquiv", 78},
    {"DvB_ChapSet_Matroska_ChapterNames", 79},
    {"SpB_ChapSet_Matroska_ChapterNamesNameFavs", 448, false, true},
    {"SpB_qN_XML_EditionDisplay_NameFavs", 448, false, true},
    {"LaE_ChapSet_Matroska_ChapterTrackUID", 87},
    {"Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time", 0},
    {"LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", 0},
    {"ChB_qN_XML_Edition_default", 92},
    {"ChB_qN_XML_Edition_hidden", 93},
    {"ChB_qN_XML_Edition_ordered", 94},
    {"LaE_qN_XML_Edition_UID", 95},
    {"DvB_qN_XML_EditionDisplays", 271},
    {"SpB_qN_XML_EditionDisplays_Add", 269},
    {"SpB_qN_XML_EditionDisplays_Del", 270},
    {"LaE_qN_XML_Edition_Duration", 96},
    {"SpB_qN_XML_Edition_Duration", 97},
    {"SpB_qN_XML_Edition_DelChapEndTimes", 177, true},
    {"SpB_qN_XML_Edition_DelChapsByDupTimes", 261, true},
    {"SpB_ChapSet_Matroska_Commands", 182, true},
    {"Lbl_ChapSet_Matroska_ChapterNamesLanguage", 266, true},
    {"Lbl_qN_XML_EditionDisplay_LangIETF", 266, true},
};

// The small add, delete and load buttons of the lists.
constexpr std::pair<const char *, int> kBarButtonHelp[] = {
    {"SpB_ChapSet_Matroska_ChapterNamesDelete", 80},       {"SpB_ChapSet_Matroska_ChapterNamesAddLast", 81},
    {"SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast", 82},  {"SpB_ChapSet_Matroska_ChapterTrackUIDsLoad", 83},
    {"SpB_ChapSet_Matroska_ChapterTrackUIDsDelete", 84},   {"SpB_ChapSet_Matroska_ChapterProcessAddLast", 85},
    {"SpB_ChapSet_Matroska_ChapterProcessAddLastCMD", 86}, {"SpB_ChapSet_Matroska_ChapterProcessDelete", 28},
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
    int help = row.help;
    if (name == QLatin1String("Lbl_ChapSet_Matroska_ChapterProcessCodecID_Time")) {
      const int mode = processComboMode(m_ui.CBE_ChapSet_Matroska_ChapterProcessCodecID_Time);
      help = mode == 0 ? 88 : mode == 1 ? 89 : 0;
    } else if (name == QLatin1String("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data")) {
      const int mode = processComboMode(m_ui.CBE_ChapSet_Matroska_ChapterProcessCodecID_Time);
      help = mode == 0 ? 90 : mode == 1 ? 91 : 0;
    }
    if (help > 0)
      ShowStatusHelp(row.caption ? GetCmpText(help) : GetHlpText(help), row.forced);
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
