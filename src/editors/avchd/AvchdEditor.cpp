// The multiAVCHD editor object: its components, its routines in the shell's registry and what
// its chapters add to the shared chapter operations (the thumbnail times).
#include "editors/avchd/AvchdEditor.h"

#include "editors/avchd/AvchdSettings.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/naming/ChapterNamingWalk.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QRadioButton>

namespace quillon {

TAVCHD *AVCHD = nullptr;

namespace {

constexpr int kImageWithFile = 2;
constexpr int kSaveDialogAvchd = 2;

const TFlatListKind kAvchdKind{aeAVCHD,
                               "PgC_ChapsAVCHD",
                               "TaS_ChapSet_AVCHD",
                               "Pan_ChapSet_AVCHD",
                               "PoM_AVCHD_VST",
                               "PoM_AVCHD_VSTHeader",
                               "Mit_AVCHD_VST_Paste",
                               "SpB_qN_AVCHD_DelChapsByDupTimes",
                               "multiAVCHD Chapters",
                               Cmp::NewMultiAVCHDFile,
                               kImageWithFile,
                               kSaveDialogAvchd,
                               ChapterFormat::TabList,
                               &TAVCHD::ShowComponentHelp};

template <class T>
T *component(const TFrm_uvo *window, const QString &name) {
  return window ? window->comp<T>(name) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The editor object

TAVCHD::TAVCHD(TFrm_uvo *window) : TFlatListEditorOf(window, kAvchdKind), ProbeDuration(ProbeMovieDuration) {
  AVCHD = this;
  FindControls();
  for (QWidget *panel : {m_chapterPanel.data(), m_generatorButtonPanel.data()})
    if (panel)
      panel->hide();
  if (m_generatorPanel) {
    m_generatorPanel->hide();
    m_generatorPanel->setEnabled(false);  // set up on first opening
  }
  UpdateHeaderMenu();
  WireControls();
  WireThumbnailGenerator();
  FillRoutineSlots(true);
  if (XBar)
    XBar->UpdateButtonStates();
}

void CreateAvchdEditor() {
  if (MainWindow)
    (new TAVCHD(MainWindow))->setParent(MainWindow);
}

TAVCHD::~TAVCHD() {
  ReleaseTabs();
  if (AVCHD == this) {
    AVCHD = nullptr;
    FillRoutineSlots(false);
  }
}

void TAVCHD::FindControls() {
  m_generatorButtonPanel = component<QWidget>(m_window, QStringLiteral("Pan_AVCHD_ThumbnailGenerator"));
  m_generatorPanel = component<QWidget>(m_window, QStringLiteral("Pan_ChapSet_AVCHD_Thumbnail"));
  m_timeEdit = component<TLabeledEdit>(m_window, QStringLiteral("LaE_qN_AVCHD_ChapTime"));
  m_thumbnailEdit = component<TLabeledEdit>(m_window, QStringLiteral("LaE_qN_AVCHD_ChapThumbnail"));
  for (int line = 1; line <= 4; ++line)
    m_nameEdits[size_t(line - 1)] =
        component<TLabeledEdit>(m_window, QStringLiteral("LaE_qN_AVCHD_ChapName%1").arg(line));
  m_ruleRadios = {component<QRadioButton>(m_window, QStringLiteral("RaB_AVCHD_Thumbnail_Middle")),
                  component<QRadioButton>(m_window, QStringLiteral("RaB_AVCHD_Thumbnail_MiddleMovie")),
                  component<QRadioButton>(m_window, QStringLiteral("RaB_AVCHD_Thumbnail_Variable"))};
  m_startFirst = component<QRadioButton>(m_window, QStringLiteral("RaB_AVCHD_ThumbnailStartFirst"));
  m_startSelected = component<QRadioButton>(m_window, QStringLiteral("RaB_AVCHD_ThumbnailStartSelected"));
  m_movieEdit = component<TLabeledEdit>(m_window, QStringLiteral("LaE_AVCHD_Thumbnail_Movie"));
  m_variableEdit = component<TLabeledEdit>(m_window, QStringLiteral("LaE_AVCHD_Thumbnail_Variable"));
  m_movieButton = component<TSpeedButton>(m_window, QStringLiteral("SpB_AVCHD_Thumbnail_Movie"));
}

// The routines that differ from the other list editor's; FillSharedRoutineSlots has the rest.
void TAVCHD::FillRoutineSlots(bool fill) {
  TEditorRoutines &r = EditorRoutines(aeAVCHD);
  FillSharedRoutineSlots(r, fill);
  auto slot = [fill](auto &target, auto routine) { FillSlot(fill, target, routine); };
  slot(r.ResetColumns, [this] { ResetColumns(); });
  slot(r.ToggleColumn, [this](int column) { ToggleColumn(column); });
  slot(r.NameChapters, [this](const TChapNamingValues &v, QStringList &names) {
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
    // NameChapters refuses a single tab without the focused chapter its range needs.
    const bool refused = NamingRefused(v);
    NameChapters(naming, names);
    return !refused;
  });
  slot(r.SetDurationFromFile, [this](const QString &fileName) { SetMovieDurationFromFile(fileName); });
}

std::unique_ptr<TFlatListTab> TAVCHD::CreateTab(int index) {
  return std::make_unique<TAVCHDTab>(*this, index);
}

bool TAVCHD::AutoFirstChapter() const {
  return AvchdSettings().autoFirstChap;
}

QString &TAVCHD::LastDir() const {
  return AvchdSettings().LastDir;
}

void TAVCHD::HidePanels() {
  for (QWidget *panel : {m_chapterPanel.data(), m_generatorButtonPanel.data(), m_generatorPanel.data()})
    if (panel)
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
  SetGeneratedThumbnails(*tab.Chapters, last - count + 1, last, interval, atEnd, AvchdSettings());
}

void TAVCHD::CopyChapter(bool cut) {
  TAVCHDTab *tab = CurrentTab();
  if (!tab)
    return;
  if (!tab->Chapters->Copy(cut))
    Clipboard.Clear();
  ShowStatus(ColorOK, GetDlgText(Dlg::Copied), false);
}

}  // namespace quillon
