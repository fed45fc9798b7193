// The multiAVCHD editor object: its routines in the shell's registry, the tabs and the chapter
// operations on the current tab.
#include "editors/avchd/AvchdEditor.h"

#include "editors/avchd/AvchdSettings.h"
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/naming/ChapterNamingWalk.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace quillon {

TAVCHD *AVCHD = nullptr;

namespace {

constexpr int kImageNoFile = 12;
constexpr int kImageWithFile = 2;

template <class T>
T *component(const TFrm_uvo *window, const QString &name) {
  return window ? window->comp<T>(name) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The editor object

TAVCHD::TAVCHD(TFrm_uvo *window) : ProbeDuration(ProbeMovieDuration), m_window(window) {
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
  {
    QScopedValueRollback<bool> busy(Busy, true);
    QScopedValueRollback<bool> filling(Filling, true);
    Tabs.clear();
  }
  Clipboard.Clear();
  if (AVCHD == this) {
    AVCHD = nullptr;
    FillRoutineSlots(false);
  }
}

void TAVCHD::FindControls() {
  m_pages = component<TPageControl>(m_window, QStringLiteral("PgC_ChapsAVCHD"));
  m_settings = component<TPageControl>(m_window, QStringLiteral("PgC_ChapSettings"));
  m_settingsSheet = component<QWidget>(m_window, QStringLiteral("TaS_ChapSet_AVCHD"));
  m_chapterPanel = component<QWidget>(m_window, QStringLiteral("Pan_ChapSet_AVCHD"));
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

// What the shell's bars, menus, tab rows and tools call, one line each; emptied again when the
// editor goes. Tabs are addressed by page index there.
void TAVCHD::FillRoutineSlots(bool fill) {
  TEditorRoutines &r = EditorRoutines(aeAVCHD);
  auto slot = [fill](auto &target, auto routine) {
    if (fill)
      target = routine;
    else
      target = nullptr;
  };
  auto pageWidget = [this](int pageIndex) { return m_pages ? m_pages->widget(pageIndex) : nullptr; };
  auto tabIndexOfPage = [this, pageWidget](int pageIndex) {
    const TAVCHDTab *tab = TabOfSheet(pageWidget(pageIndex));
    return tab ? tab->Index : -1;
  };
  slot(r.ActivateEditor, [this] {
    TabSheetShow(m_pages ? m_pages->currentWidget() : nullptr);
    ResizeNameColumns();
  });
  slot(r.CurrentTab, [this] { return PageOf(CurrentTab()); });
  slot(r.TabHasChapters, [this] { return CurrentTab() && !CurrentTab()->Chapters->IsEmpty(); });
  slot(r.NewTab, [this](bool withoutFirstElement) { NewTab(withoutFirstElement); });
  slot(r.ClearTab, [this] { ClearTab(); });
  slot(r.DuplicateTab, [this] { DuplicateTab(CurrentIndex); });
  slot(r.CloseTab, [this, tabIndexOfPage](int pageIndex, int pageCount) {
    CloseTab(tabIndexOfPage(pageIndex), pageCount);
  });
  slot(r.CloseTabs, [this](bool rightOnly, bool all) { CloseTabs(rightOnly, all); });
  slot(r.MoveTab, [this, pageWidget](int, int to) { TabSheetShow(pageWidget(to)); });
  slot(r.TabChange, [this, pageWidget](int pageIndex) { TabSheetShow(pageWidget(pageIndex)); });
  slot(r.ResizeNameColumns, [this] { ResizeNameColumns(); });
  slot(r.ResetColumns, [this] { ResetColumns(); });
  slot(r.ToggleColumn, [this](int column) { ToggleColumn(column); });
  slot(r.ReloadFile, [this] { ReloadFile(); });
  slot(r.AddElement, [this](int position, int) { AddChapter(position); });
  slot(r.MoveElement, [this](bool up) { MoveChapter(up); });
  slot(r.DuplicateElement, [this] { DuplicateChapter(); });
  slot(r.DeleteElement, [this] { DeleteChapter(); });
  slot(r.CopyElement, [this](bool cut) { CopyChapter(cut); });
  slot(r.PasteElement, [this](bool) { PasteChapter(); });
  slot(r.LoadFromSimpleChaps, [this](std::shared_ptr<TSimpleChaps> list, bool append) {
    return list && LoadFromSimpleChaps(*list, append);
  });
  slot(r.StretchTimes, [this](int range, int count, long double factor, int64_t offset) {
    StretchTimes(range, count, factor, offset);
  });
  slot(r.MoveTimes, [this](int range, int count, int64_t shift) { MoveTimes(range, count, shift); });
  slot(r.CutTimes, [this](int range, int count, int64_t a, int64_t b) { CutTimes(range, count, a, b); });
  slot(r.GenerateChapters, [this](int count, bool append, int64_t interval, int64_t, bool, bool,
                                  bool moveTimes, bool allTabs, bool deleteExisting, int position) {
    GenerateChapters(count, append, interval, moveTimes, allTabs, deleteExisting, position);
  });
  slot(r.RefreshChapterPanel, [this] {
    if (TAVCHDTab *tab = CurrentTab())
      ShowFocusedChapter(*tab);
  });
  slot(r.Save, [this](bool) { Save(); });
  slot(r.SaveAs, [this](bool) { SaveAs(); });
  slot(r.SaveAll, [this](bool quiet) { SaveAll(quiet); });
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
    const TAVCHDTab *tab = CurrentTab();
    const bool refused = (!v.ApplyToAllTabs || Tabs.size() < 2) &&
                         (!tab || (v.ActionRange != arAll && !tab->Chapters->FocusedChapter()));
    NameChapters(naming, names);
    return !refused;
  });
  slot(r.LastFolder, [] { return AvchdSettings().LastDir; });
  slot(r.SetDurationFromFile, [this](const QString &fileName) { SetMovieDurationFromFile(fileName); });
  slot(r.HandleHotKey, [this](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
    return HandleHotKey(sender, key, shift);
  });
  slot(r.ShowComponentHelp, [](QObject *control) { ShowComponentHelp(control); });
}

// ---------------------------------------------------------------------------------------------
// Tabs

TPageControl *TAVCHD::Pages() const {
  return m_pages.data();
}

TFrm_uvo *TAVCHD::Window() const {
  return m_window;
}

TAVCHDTab *TAVCHD::Tab(int index) const {
  if (index < 0 || index >= int(Tabs.size()))
    return nullptr;
  return Tabs[size_t(index)].get();
}

TAVCHDTab *TAVCHD::TabOfSheet(const QWidget *sheet) const {
  if (!sheet)
    return nullptr;
  bool ok = false;
  const int index = sheet->property("Tag").toInt(&ok);
  TAVCHDTab *tab = ok ? Tab(index) : nullptr;
  return tab && tab->TabSheet == sheet ? tab : nullptr;
}

int TAVCHD::PageOf(const TAVCHDTab *tab) const {
  return tab && m_pages ? m_pages->indexOf(tab->TabSheet) : -1;
}

int TAVCHD::TabCount() const {
  return int(std::count_if(Tabs.begin(), Tabs.end(), [](const auto &tab) { return tab != nullptr; }));
}

TChapterListView *TAVCHD::CurrentList() const {
  TAVCHDTab *tab = CurrentTab();
  return tab ? tab->List.data() : nullptr;
}

QString TAVCHD::NewTabCaption(int index) const {
  if (!UserTabNaming)
    return GetCmpText(Cmp::NewMultiAVCHDFile);
  const QString number = QString::number(index + 1);
  return UserTabNameFirst ? UserTabName + QLatin1Char(' ') + number
                          : number + QStringLiteral(". ") + UserTabName;
}

void TAVCHD::SetPageImage(TAVCHDTab &tab, bool hasFile) {
  auto *images = component<TImageList>(m_window, QStringLiteral("ImL_16"));
  if (images && m_pages && tab.TabSheet)
    m_pages->setTabIcon(m_pages->indexOf(tab.TabSheet),
                        images->icon(hasFile ? kImageWithFile : kImageNoFile));
}

TAVCHDTab *TAVCHD::NewTab(bool noAutoChapter) {
  if (!m_pages)
    return nullptr;
  const int index = LastIndex() + 1;
  Tabs.push_back(std::make_unique<TAVCHDTab>(*this, index));
  TAVCHDTab *tab = Tabs.back().get();
  {
    // The page is placed and shown without the shell's page-change handling; the editor makes
    // it the current tab itself, once.
    QScopedValueRollback<bool> busy(Busy, true);
    const int active = m_pages->currentIndex();
    int position = m_pages->count();
    if (active >= 0) {
      if (NewTabInsertType == 0)
        position = 0;
      else if (NewTabInsertType == 2)
        position = active;
      else if (NewTabInsertType == 3)
        position = active + 1;
    }
    {
      QScopedValueRollback<bool> filling(Filling, true);
      m_pages->insertTab(position, tab->TabSheet, NewTabCaption(index));
    }
    SetPageImage(*tab, false);
    m_pages->setCurrentWidget(tab->TabSheet);
  }
  ApplyColumns(*tab);
  TabSheetShow(tab->TabSheet);
  ResizeNameColumns();
  if (m_settings && m_settings->isHidden())
    m_settings->show();
  if (!noAutoChapter && AvchdSettings().autoFirstChap)
    AddChapter(1);
  // A new tab holds nothing that could be lost.
  tab->MarkLoaded();
  if (index == 0)
    if (auto *append = component<QRadioButton>(m_window, QStringLiteral("RaB_MultiChaps_Append")))
      append->setEnabled(true);
  return tab;
}

void TAVCHD::TabSheetShow(QWidget *sheet) {
  TAVCHDTab *tab = TabOfSheet(sheet);
  if (!tab) {
    CurrentIndex = -1;
    SetSettingsCaption(QString());
    for (QWidget *panel : {m_chapterPanel.data(), m_generatorButtonPanel.data(), m_generatorPanel.data()})
      if (panel)
        panel->hide();
    return;
  }
  CurrentIndex = tab->Index;
  ShowFocusedChapter(*tab);
}

void TAVCHD::CloseTab(int index, int pageCountBefore) {
  if (index < 0 || !Tab(index))
    return;
  {
    QScopedValueRollback<bool> busy(Busy, true);
    QScopedValueRollback<bool> filling(Filling, true);
    Tabs[size_t(index)].reset();
  }
  if (pageCountBefore == 1 || TabCount() == 0) {
    Tabs.clear();
    CurrentIndex = -1;
    if (OpenFeatureSheet >= 2 && OpenFeatureSheet <= 4 && m_settings) {
      static const char *const sheets[] = {"TaS_ChapSet_Naming", "TaS_ChapSet_TimeEdit",
                                           "TaS_ChapSet_SplitChaps"};
      if (auto *feature = component<QWidget>(m_window, QLatin1String(sheets[OpenFeatureSheet - 2])))
        m_settings->setTabVisible(m_settings->indexOf(feature), false);
      if (m_settingsSheet) {
        m_settings->setTabVisible(m_settings->indexOf(m_settingsSheet), true);
        m_settings->setCurrentWidget(m_settingsSheet);
      }
      OpenFeatureSheet = 0;
    }
    for (QWidget *panel : {m_chapterPanel.data(), m_generatorButtonPanel.data(), m_generatorPanel.data()})
      if (panel)
        panel->hide();
    SetSettingsCaption(QString());
    if (auto *newTab = component<QRadioButton>(m_window, QStringLiteral("RaB_MultiChaps_NewTab")))
      newTab->setChecked(true);
    if (auto *append = component<QRadioButton>(m_window, QStringLiteral("RaB_MultiChaps_Append")))
      append->setEnabled(false);
    return;
  }
  TabSheetShow(m_pages ? m_pages->currentWidget() : nullptr);
}

void TAVCHD::CloseTabs(bool rightOnly, bool all) {
  if (!m_pages || m_pages->count() == 0)
    return;
  const int active = m_pages->currentIndex();
  int first = 0, last = -1;
  if (all) {
    last = m_pages->count() - 1;
  } else if (rightOnly) {
    first = active + 1;
    last = m_pages->count() - 1;
  } else {
    last = active - 1;
  }
  for (int page = last; page >= first; --page) {
    if (const TAVCHDTab *tab = TabOfSheet(m_pages->widget(page)))
      CloseTab(tab->Index, m_pages->count());
  }
}

void TAVCHD::DuplicateTab(int index) {
  const TAVCHDTab *source = Tab(index);
  if (!source)
    return;
  const QString caption = m_pages ? m_pages->tabText(PageOf(source)) : QString();
  TAVCHDTab *tab = NewTab(true);
  if (!tab)
    return;
  tab->HasFile = source->HasFile;
  SetPageImage(*tab, tab->HasFile);
  if (m_pages)
    m_pages->setTabText(PageOf(tab), caption);
  tab->SourceEdition = source->SourceEdition;
  tab->SetFileName(source->FilePath());
  std::vector<TChapData> chapters;
  chapters.reserve(size_t(source->Chapters->Count()));
  for (int row = 0; row < source->Chapters->Count(); ++row) chapters.push_back(*source->Chapters->At(row));
  tab->Chapters->Append(std::move(chapters));
  if (tab->List && !tab->Chapters->IsEmpty())
    tab->List->scrollTo(tab->Model->index(tab->Chapters->Count() - 1, 0));
  tab->Chapters->SetFocused(0);
  // The copy differs from the file (or from nothing) exactly as the original does.
  tab->Changes = source->Changes;
  ShowListFocus(*tab);
  if (tab->List && tab->List->isVisible())
    tab->List->setFocus(Qt::OtherFocusReason);
  ShowStatus(ColorOK, GetDlgText(Dlg::TabSuccessfullyDuplicated), false);
}

void TAVCHD::ClearTab() {
  TAVCHDTab *tab = CurrentTab();
  if (!tab)
    return;
  SetSettingsCaption(QString());
  for (QWidget *panel : {m_chapterPanel.data(), m_generatorButtonPanel.data(), m_generatorPanel.data()})
    if (panel)
      panel->hide();
  tab->Chapters->Clear();
  tab->SetFileName(QString());
  if (!UserTabNaming && m_pages)
    m_pages->setTabText(PageOf(tab), GetCmpText(Cmp::NewMultiAVCHDFile));
  SetPageImage(*tab, false);
  tab->HasFile = false;
  tab->MarkLoaded();
}

// ---------------------------------------------------------------------------------------------
// Chapters

void TAVCHD::ShowListFocus(TAVCHDTab &tab) {
  if (tab.List) {
    QScopedValueRollback<bool> filling(Filling, true);
    const QModelIndex row = tab.Model->index(tab.Chapters->Focused(), 0);
    QItemSelectionModel *selection = tab.List->selectionModel();
    if (row.isValid()) {
      selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      tab.List->scrollTo(row, QAbstractItemView::PositionAtCenter);
    } else {
      selection->clear();
    }
  }
  if (&tab == CurrentTab())
    ShowFocusedChapter(tab);
}

void TAVCHD::ListFocusChanged(TAVCHDTab &tab, int row) {
  if (Filling)
    return;
  tab.Chapters->SetFocused(row);
  ShowFocusedChapter(tab);
}

int TAVCHD::AddChapter(int position) {
  if (!CurrentTab() && !NewTab(true))
    return -1;
  TAVCHDTab &tab = *CurrentTab();
  const TAvchdSettings &settings = AvchdSettings();
  const int row = tab.Chapters->Add(position, AvchdNewChapterRules(settings));
  SetAddedLastThumbnails(*tab.Chapters, row, settings);
  ShowListFocus(tab);
  return row;
}

int TAVCHD::DuplicateChapter() {
  TAVCHDTab *tab = CurrentTab();
  if (!tab)
    return -1;
  const int row = tab->Chapters->Duplicate();
  if (row >= 0)
    ShowListFocus(*tab);
  return row;
}

int TAVCHD::DeleteChapter() {
  TAVCHDTab *tab = CurrentTab();
  if (!tab || !tab->Chapters->FocusedChapter())
    return -1;
  const int row = tab->Chapters->Delete(AutoTimeAdjustment);
  ShowListFocus(*tab);
  return row;
}

void TAVCHD::CopyChapter(bool cut) {
  TAVCHDTab *tab = CurrentTab();
  if (!tab)
    return;
  if (!tab->Chapters->Copy(cut))
    Clipboard.Clear();
  ShowStatus(ColorOK, GetDlgText(Dlg::Copied), false);
}

void TAVCHD::PasteChapter() {
  TAVCHDTab *tab = CurrentTab();
  if (!tab || Clipboard.IsEmpty())
    return;
  TAVCHDTab *source = nullptr;
  for (const auto &candidate : Tabs)
    if (candidate && candidate->Chapters.get() == Clipboard.List)
      source = candidate.get();
  bool cut = false;
  if (tab->Chapters->Paste(&cut) < 0)
    return;
  if (source && source != tab)
    ShowListFocus(*source);
  ShowListFocus(*tab);
  ShowStatus(ColorOK,
             cut ? GetDlgText(Dlg::CutPasteSuccessful) : GetDlgText(Dlg::CopyingCompletedSuccessfully), true);
}

void TAVCHD::MoveChapter(bool up) {
  TAVCHDTab *tab = CurrentTab();
  if (tab && tab->Chapters->Move(up, Looping) >= 0)
    ShowListFocus(*tab);
}

void TAVCHD::DragDrop(TAVCHDTab &tab, int target, TListDropMode mode) {
  if (tab.Chapters->DropMove(tab.Chapters->Focused(), target, mode) >= 0)
    ShowListFocus(tab);
}

bool TAVCHD::MouseWheel(TAVCHDTab &tab, bool awayFromUser) {
  if (!tab.Chapters->FocusedChapter())
    return false;
  if (tab.Chapters->StepFocus(!awayFromUser, Looping))
    ShowListFocus(tab);
  return true;
}

void TAVCHD::VSTPopup() {
  if (auto *paste = component<QAction>(m_window, QStringLiteral("Mit_AVCHD_VST_Paste")))
    paste->setEnabled(!Clipboard.IsEmpty() && CurrentTab());
}

}  // namespace quillon
