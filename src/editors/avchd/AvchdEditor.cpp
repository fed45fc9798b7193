// The multiAVCHD editor object: its components, its routines in the shell's registry and what
// its chapters add to the shared chapter operations (the thumbnail times).
#include "editors/avchd/AvchdEditor.h"

#include "editors/flatlist/FlatListMenus.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/avchd/AvchdSettings.h"
#include "services/editors/naming/ChapterNamingWalk.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QRadioButton>

namespace quillon {

namespace {

constexpr int kImageWithFile = 2;

const TFlatListKind kAvchdKind{aeAVCHD,        "multiAVCHD Chapters",       Cmp::NewMultiAVCHDFile,
                               kImageWithFile, TSaveDialogKind::MultiAvchd, ChapterFormat::TabList};

// The page's controls the list editors share, as the multiAVCHD editor has them.
TFlatListControls AvchdControls(const TFrm_uvo *window) {
  const TChapterEditorsPage &page = window->PageControls<TChapterEditorsPage>();
  const TAvchdSheet &sheet = window->PageControls<TAvchdSheet>();
  const TAvchdMenus &menus = window->PageControls<TAvchdMenus>();
  // Designated initializers must follow the order in which TFlatListControls declares its members,
  // so a new entry has to go in its matching place.
  return {.Pages = page.PgC_ChapsAVCHD,
          .SettingsSheet = page.TaS_ChapSet_AVCHD,
          .ChapterPanel = sheet.Pan_ChapSet_AVCHD,
          .DuplicateTimesButton = sheet.SpB_qN_AVCHD_DelChapsByDupTimes,
          .ListMenu = menus.PoM_AVCHD_VST,
          .HeaderMenu = menus.PoM_AVCHD_VSTHeader,
          .PasteItem = menus.Mit_AVCHD_VST_Paste};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The editor object

TAVCHD::TAVCHD(TFrm_uvo *window, const TWindowState &state)
    : TFlatListEditorOf(window, state, kAvchdKind, AvchdControls(window)),
      ProbeDuration([this](const QString &fileName, TMediaDuration &result) {
        // Options() is read on each probe rather than captured once, so a changed Matroska reader
        // choice applies to the next file.
        return ProbeMovieDuration(fileName, Options(), result);
      }),
      m_ui(window->PageControls<TAvchdSheet>()) {
  m_controls.ChapterPanel->hide();
  m_ui.Pan_AVCHD_ThumbnailGenerator->hide();
  m_ui.Pan_ChapSet_AVCHD_Thumbnail->hide();
  m_ui.Pan_ChapSet_AVCHD_Thumbnail->setEnabled(false);  // set up on first opening
  UpdateHeaderMenu();
  WireControls();
  WireThumbnailGenerator();
  // Roles are registered only after the controls are wired, and the button bars are refreshed
  // last, when the editor's routines are already in place.
  RegisterRoles(true);
  if (TXBar *bars = BarHolderOf(window))
    bars->UpdateButtonStates();
}

// Tabs are released while this class is still whole: once the base destructor runs, virtual calls
// no longer reach the overrides here and m_ui is gone. The roles are withdrawn after that.
TAVCHD::~TAVCHD() {
  ReleaseTabs();
  RegisterRoles(false);
}

TLabeledEdit *TAVCHD::NameLineEdit(int line) const {
  switch (line) {
    case 1:
      return m_ui.LaE_qN_AVCHD_ChapName1;
    case 2:
      return m_ui.LaE_qN_AVCHD_ChapName2;
    case 3:
      return m_ui.LaE_qN_AVCHD_ChapName3;
    case 4:
      return m_ui.LaE_qN_AVCHD_ChapName4;
    default:
      return nullptr;
  }
}

TSpeedButton *TAVCHD::NameFavoritesButton(int line) const {
  switch (line) {
    case 1:
      return m_ui.SpE_qN_AVCHD_ChapName1Favs;
    case 2:
      return m_ui.SpE_qN_AVCHD_ChapName2Favs;
    case 3:
      return m_ui.SpE_qN_AVCHD_ChapName3Favs;
    case 4:
      return m_ui.SpE_qN_AVCHD_ChapName4Favs;
    default:
      return nullptr;
  }
}

// Unlike the name lines, rules count from 0.
QRadioButton *TAVCHD::RuleRadio(int rule) const {
  switch (rule) {
    case 0:
      return m_ui.RaB_AVCHD_Thumbnail_Middle;
    case 1:
      return m_ui.RaB_AVCHD_Thumbnail_MiddleMovie;
    case 2:
      return m_ui.RaB_AVCHD_Thumbnail_Variable;
    default:
      return nullptr;
  }
}

// The routines that differ from the other list editor's; RegisterSharedRoles has the rest.
void TAVCHD::RegisterRoles(bool fill) {
  // Passing this as the Duration target is what lets a dropped file reach SetDurationFromFile. The
  // constructor calls with true, the destructor with false.
  RegisterSharedRoles(fill, {.Duration = this});
}

// A file dropped on the thumbnail generator's movie duration.
void TAVCHD::SetDurationFromFile(const QString &fileName) {
  SetMovieDurationFromFile(fileName);
}

// Translates the naming page's values into the editor's own structure and runs the naming. The
// list is passed on by reference, so changes NameChapters makes to it reach the caller.
bool TAVCHD::ApplyChapterNaming(const TChapNamingValues &v, QStringList &names) {
  TAvchdNaming naming;
  naming.Line1 = v.ChapName;
  naming.Line2 = v.ChapName2;
  naming.Line3 = v.ChapName3;
  naming.Line4 = v.ChapName4;
  naming.UseLine1 = v.AVCHD_UseLine1;
  naming.UseLine2 = v.AVCHD_UseLine2;
  naming.UseLine3 = v.AVCHD_UseLine3;
  naming.UseLine4 = v.AVCHD_UseLine4;
  naming.Numbering = v.Numbered;
  naming.NumberLength = v.NumberLength;
  naming.NameFirst = v.NameFirst;
  naming.KeepOrgName = v.KeepOrgName;
  naming.ThumbnailAsName = v.ThumbnailAsName;
  naming.ThumbnailLine = v.ThumbnailLine;
  naming.Range = v.ActionRange;
  naming.Count = v.FixedCount;
  naming.ApplyToAllTabs = v.ApplyToAllTabs;
  naming.NameListGlobal = v.NameListGlobal;
  naming.StopIfNameListEmpty = v.StopIfNameListEmpty;
  // Judged before the naming runs, so that nothing NameChapters changes can affect the answer.
  // NameChapters is called even after a refusal, as it makes the same check itself; the result
  // only tells the caller.
  const bool refused = NamingRefused(v);
  NameChapters(naming, names);
  return !refused;
}

// CurrentTab hands tabs out as TAVCHDTab, so the tabs made here must be of that type.
std::unique_ptr<TFlatListTab> TAVCHD::CreateTab(int index) {
  return std::make_unique<TAVCHDTab>(*this, index);
}

bool TAVCHD::AutoFirstChapter() const {
  return AvchdSettings().autoFirstChap;
}

// Returns the settings' own string, not a copy: assigning through the reference changes the
// remembered folder directly.
QString &TAVCHD::LastDir() const {
  return AvchdSettings().LastDir;
}

void TAVCHD::HidePanels() {
  for (TPanel *panel : {m_controls.ChapterPanel.get(), m_ui.Pan_AVCHD_ThumbnailGenerator.get(),
                        m_ui.Pan_ChapSet_AVCHD_Thumbnail.get()})
    panel->hide();
}

// ---------------------------------------------------------------------------------------------
// Chapters

TNewChapterRules TAVCHD::NewChapterRules() const {
  return AvchdNewChapterRules(AvchdSettings());
}

void TAVCHD::ChapterAdded(TFlatListTab &tab, int row) {
  SetAddedLastThumbnails(*tab.Chapters, row, AvchdSettings());
}

void TAVCHD::ChaptersGenerated(TFlatListTab &tab, int count, int last, int64_t interval) {
  // The core appended the chapters when their last one is the list's last chapter.
  const bool atEnd = last == tab.Chapters->Count() - 1;
  // Rows count from 0 and both ends are included. With count 3 and last 9 in a list of 10, the
  // range is rows 7 to 9 and atEnd is true; with last 6 it is rows 4 to 6 and atEnd is false, as
  // other chapters follow.
  SetGeneratedThumbnails(*tab.Chapters, last - count + 1, last, interval, atEnd, AvchdSettings());
}

void TAVCHD::CopyChapter(bool cut) {
  TAVCHDTab *tab = CurrentTab();
  if (!tab)
    return;
  // Emptying the clipboard when nothing was copied keeps a later paste from inserting the chapters
  // of an earlier copy.
  if (!tab->Chapters->Copy(cut))
    Clipboard.Clear();
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::Copied), false);
}

}  // namespace quillon
