// The OGG/OGM editor object: its routines in the shell's registry, the tabs, the chapter
// operations on the current tab, the settings panel of the focused chapter, the list columns,
// the hotkeys and the status-bar help.
#include "editors/ogg/OggEditor.h"

#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "editors/ogg/OggSettings.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"
#include "services/editors/naming/ChapterNamingWalk.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/texts/Recaption.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include <algorithm>

namespace quillon {

TOGG *OGG = nullptr;

namespace {

constexpr int kImageNoFile = 12;
constexpr int kImageWithFile = 1;
constexpr int kImageShown = 5;
constexpr int kImageHidden = 7;
constexpr int kImageReset = 8;
constexpr int kNameColumnMargin = 24;
constexpr int kFavoritesChapterName = 3;

template <class T>
T *component(const TFrm_uvo *window, const char *name) {
  return window ? window->comp<T>(QLatin1String(name)) : nullptr;
}

// Sets a flag for a scope and puts its old value back.
class TFlagScope {
public:
  explicit TFlagScope(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  ~TFlagScope() { m_flag = m_old; }
  TFlagScope(const TFlagScope &) = delete;
  TFlagScope &operator=(const TFlagScope &) = delete;

private:
  bool &m_flag;
  bool m_old;
};

void SetEditColor(TLabeledEdit *edit, TColor color) {
  if (!edit)
    return;
  QPalette palette = edit->edit()->palette();
  palette.setColor(QPalette::Base, toQColor(color));
  edit->edit()->setPalette(palette);
}

bool ExactlyCtrl(Qt::KeyboardModifiers shift) {
  return (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
         Qt::ControlModifier;
}

}  // namespace

QString OGGAutoChapName(int index) {
  const TOggSettings &s = OggSettings();
  if (!s.autoChapNamed)
    return {};
  if (!s.autoChapNumbered)
    return s.autoChapName;
  const QString number =
      QString::number(index + 1).rightJustified(std::max(s.autoChapNumLenght, 0), QLatin1Char('0'));
  return s.autoChapNameFirst ? s.autoChapName + QLatin1Char(' ') + number
                             : number + QStringLiteral(". ") + s.autoChapName;
}

TNewChapterRules TOGG::NewChapterRules() const {
  const TOggSettings &s = OggSettings();
  TNewChapterRules rules;
  rules.AutoTimeLast = s.autoChapTime_itLast;
  rules.AutoTimeDuration = s.autoChapTimeDuration;
  rules.FillTexts = [](TChapData &chapter, int row) { chapter.Name = OGGAutoChapName(row); };
  return rules;
}

// ---------------------------------------------------------------------------------------------
// The editor object

TOGG::TOGG(TFrm_uvo *window) : m_window(window) {
  OGG = this;
  m_pages = component<TPageControl>(window, "PgC_ChapsOGG");
  m_settings = component<TPageControl>(window, "PgC_ChapSettings");
  m_settingsSheet = component<QWidget>(window, "TaS_ChapSet_OGG");
  m_chapterPanel = component<QWidget>(window, "Pan_ChapSet_OGG");
  m_timeEdit = component<TLabeledEdit>(window, "LaE_qN_OGG_ChapTime");
  m_nameEdit = component<TLabeledEdit>(window, "LaE_qN_OGG_ChapName");
  if (m_timeEdit)
    m_timeEdit->setLabelCaption(GetCmpText(Cmp::TimeStamp));
  if (m_nameEdit)
    m_nameEdit->setLabelCaption(GetCmpText(Cmp::Name));

  auto *images16 = component<TImageList>(window, "ImL_16");
  auto *images24 = component<TImageList>(window, "ImL_24");
  if (images16 && m_settings && m_settingsSheet)
    m_settings->setTabIcon(m_settings->indexOf(m_settingsSheet), images16->icon(kImageWithFile));
  if (auto *favorites = component<TSpeedButton>(window, "SpB_qN_OGG_ChapNameFavs")) {
    if (images24)
      favorites->setIcon(images24->icon(28));
    if (favorites->icon().isNull())
      favorites->setText(QStringLiteral("\u2605"));
  }
  if (auto *duplicates = component<TSpeedButton>(window, "SpB_qN_OGG_DelChapsByDupTimes")) {
    if (images24)
      duplicates->setIcon(images24->icon(8));
    duplicates->setText(GetCmpText(Cmp::DeleteChaptersIdenticalTimes));
  }
  if (images16) {
    if (auto *reset = component<QAction>(window, "Mit_OGG_VSTHeader_ResetCols"))
      reset->setIcon(images16->icon(kImageReset));
  }
  if (auto *showNumber = component<QAction>(window, "Mit_OGG_VSTHeader_ShowColChapNum")) {
    showNumber->setCheckable(true);
    showNumber->setChecked(OggSettings().ColShowChapNumber);
    if (images16)
      showNumber->setIcon(images16->icon(OggSettings().ColShowChapNumber ? kImageShown : kImageHidden));
  }
  if (m_chapterPanel)
    m_chapterPanel->hide();
  WireControls();
  FillRoutineSlots(true);
  // The bar buttons and menu items of the routines just connected work from now on.
  if (XBar)
    XBar->UpdateButtonStates();
}

void CreateOggEditor() {
  if (MainWindow)
    (new TOGG(MainWindow))->setParent(MainWindow);
}

TOGG::~TOGG() {
  {
    // The pages go without page-change or focus handling.
    TFlagScope busy(Busy);
    TFlagScope filling(Filling);
    Tabs.clear();
  }
  Clipboard.Clear();
  if (OGG == this) {
    OGG = nullptr;
    FillRoutineSlots(false);
  }
}

// What the shell's bars, menus, tab rows and tools call, one line each; emptied again when the
// editor goes. Tabs are addressed by page index there.
void TOGG::FillRoutineSlots(bool fill) {
  TEditorRoutines &r = EditorRoutines(aeOGG);
  auto slot = [fill](auto &target, auto routine) {
    if (fill)
      target = routine;
    else
      target = nullptr;
  };
  auto pageWidget = [this](int pageIndex) { return m_pages ? m_pages->widget(pageIndex) : nullptr; };
  auto tabIndexOfPage = [this, pageWidget](int pageIndex) {
    const TOGGTab *tab = TabOfSheet(pageWidget(pageIndex));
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
  slot(r.ToggleColumn, [this](int column) {
    if (column == 0)
      ToggleColChapNum();
  });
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
    if (TOGGTab *tab = CurrentTab())
      ShowFocusedChapter(*tab);
  });
  slot(r.Save, [this](bool) { Save(); });
  slot(r.SaveAs, [this](bool) { SaveAs(); });
  slot(r.SaveAll, [this](bool quiet) { SaveAll(quiet); });
  slot(r.NameChapters, [this](const TChapNamingValues &v, QStringList &names) {
    // NameChapters refuses a single tab without the focused chapter its range needs.
    const TOGGTab *tab = CurrentTab();
    const bool refused = (!v.ApplyToAllTabs || Tabs.size() < 2) &&
                         (!tab || (v.ActionRange != 1 && !tab->Chapters->FocusedChapter()));
    NameChapters(v.ChapName, v.Numbered, names, v.FixedCount, v.KeepOrgName, v.StopIfNameListEmpty,
                 v.NameListGlobal, v.ApplyToAllTabs, v.ActionRange, v.NameFirst, v.NumberLength);
    return !refused;
  });
  slot(r.LastFolder, [] { return OggSettings().LastDir; });
  slot(r.HandleHotKey, [this](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
    return HandleHotKey(sender, key, shift);
  });
  slot(r.ShowComponentHelp, [](QObject *control) { ShowComponentHelp(control); });
}

void TOGG::WireControls() {
  if (m_timeEdit) {
    connect(m_timeEdit->edit(), &QLineEdit::textChanged, this, [this] { ChapSettingsChange(true); });
    m_timeEdit->edit()->installEventFilter(this);
  }
  if (m_nameEdit)
    connect(m_nameEdit->edit(), &QLineEdit::textChanged, this, [this] { ChapSettingsChange(false); });
  if (auto *favorites = component<TSpeedButton>(m_window, "SpB_qN_OGG_ChapNameFavs")) {
    connect(favorites, &QToolButton::clicked, this, [this] { ChapNameFavorites(); });
    BindComponentHelp(favorites, aeOGG);
  }
  if (auto *duplicates = component<TSpeedButton>(m_window, "SpB_qN_OGG_DelChapsByDupTimes")) {
    connect(duplicates, &TSpeedButton::mouseUp, this,
            [this](QObject *, int button, Qt::KeyboardModifiers shift) {
              DeleteChaptersByDuplicateTimes(button == 1 || ExactlyCtrl(shift));
            });
    BindComponentHelp(duplicates, aeOGG);
  }
  if (auto *menu = m_window ? m_window->findChild<QMenu *>(QStringLiteral("PoM_OGG_VST")) : nullptr)
    connect(menu, &QMenu::aboutToShow, this, [this] { VSTPopup(); });
}

bool TOGG::eventFilter(QObject *watched, QEvent *event) {
  // Leaving the time edit for another control checks it; the window losing the focus does not.
  if (event->type() == QEvent::FocusOut && m_timeEdit && watched == m_timeEdit->edit()) {
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      ChapTimeExit();
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Tabs

TPageControl *TOGG::Pages() const {
  return m_pages.data();
}

TFrm_uvo *TOGG::Window() const {
  return m_window;
}

TOGGTab *TOGG::Tab(int index) const {
  if (index < 0 || index >= int(Tabs.size()))
    return nullptr;
  return Tabs[size_t(index)].get();
}

TOGGTab *TOGG::TabOfSheet(const QWidget *sheet) const {
  if (!sheet)
    return nullptr;
  bool ok = false;
  const int index = sheet->property("Tag").toInt(&ok);
  TOGGTab *tab = ok ? Tab(index) : nullptr;
  return tab && tab->TabSheet == sheet ? tab : nullptr;
}

int TOGG::PageOf(const TOGGTab *tab) const {
  return tab && m_pages ? m_pages->indexOf(tab->TabSheet) : -1;
}

int TOGG::TabCount() const {
  return int(std::count_if(Tabs.begin(), Tabs.end(), [](const auto &tab) { return tab != nullptr; }));
}

TChapterListView *TOGG::CurrentList() const {
  TOGGTab *tab = CurrentTab();
  return tab ? tab->List.data() : nullptr;
}

QString TOGG::NewTabCaption(int index) const {
  if (!UserTabNaming)
    return GetCmpText(Cmp::NewOggOgmFile);
  const QString number = QString::number(index + 1);
  return UserTabNameFirst ? UserTabName + QLatin1Char(' ') + number
                          : number + QStringLiteral(". ") + UserTabName;
}

void TOGG::SetPageImage(TOGGTab &tab, bool hasFile) {
  auto *images = component<TImageList>(m_window, "ImL_16");
  if (images && m_pages && tab.TabSheet)
    m_pages->setTabIcon(m_pages->indexOf(tab.TabSheet),
                        images->icon(hasFile ? kImageWithFile : kImageNoFile));
}

TOGGTab *TOGG::NewTab(bool noAutoChapter) {
  if (!m_pages)
    return nullptr;
  const int index = LastIndex() + 1;
  Tabs.push_back(std::make_unique<TOGGTab>(*this, index));
  TOGGTab *tab = Tabs.back().get();
  {
    // The page is placed and shown without the shell's page-change handling; the editor makes
    // it the current tab itself, once.
    const bool busy = Busy;
    Busy = true;
    const int active = m_pages->currentIndex();
    int position = m_pages->count();
    if (active >= 0) {
      switch (NewTabInsertType) {
        case 0:
          position = 0;
          break;
        case 2:
          position = active;
          break;
        case 3:
          position = active + 1;
          break;
        default:
          break;
      }
    }
    {
      TFlagScope filling(Filling);
      m_pages->insertTab(position, tab->TabSheet, NewTabCaption(index));
    }
    SetPageImage(*tab, false);
    m_pages->setCurrentWidget(tab->TabSheet);
    Busy = busy;
  }
  ApplyColumns(*tab);
  TabSheetShow(tab->TabSheet);
  ResizeNameColumns();
  if (m_settings && m_settings->isHidden())
    m_settings->show();
  if (!noAutoChapter && OggSettings().autoFirstChap)
    AddChapter(1);
  // A new tab holds nothing that could be lost.
  tab->MarkLoaded();
  if (index == 0)
    if (auto *append = component<QRadioButton>(m_window, "RaB_MultiChaps_Append"))
      append->setEnabled(true);
  return tab;
}

void TOGG::TabSheetShow(QWidget *sheet) {
  TOGGTab *tab = TabOfSheet(sheet);
  if (!tab) {
    CurrentIndex = -1;
    SetSettingsCaption(QString());
    if (m_chapterPanel)
      m_chapterPanel->hide();
    return;
  }
  CurrentIndex = tab->Index;
  ShowFocusedChapter(*tab);
}

void TOGG::CloseTab(int index, int pageCountBefore) {
  if (index < 0 || !Tab(index))
    return;
  {
    TFlagScope busy(Busy);
    TFlagScope filling(Filling);
    Tabs[size_t(index)].reset();
  }
  if (pageCountBefore == 1 || TabCount() == 0) {
    Tabs.clear();
    CurrentIndex = -1;
    if (OpenFeatureSheet >= 2 && OpenFeatureSheet <= 4 && m_settings) {
      static const char *const sheets[] = {"TaS_ChapSet_Naming", "TaS_ChapSet_TimeEdit",
                                           "TaS_ChapSet_SplitChaps"};
      if (auto *feature = component<QWidget>(m_window, sheets[OpenFeatureSheet - 2]))
        m_settings->setTabVisible(m_settings->indexOf(feature), false);
      if (m_settingsSheet) {
        m_settings->setTabVisible(m_settings->indexOf(m_settingsSheet), true);
        m_settings->setCurrentWidget(m_settingsSheet);
      }
      OpenFeatureSheet = 0;
    }
    if (m_chapterPanel)
      m_chapterPanel->hide();
    SetSettingsCaption(QString());
    if (auto *newTab = component<QRadioButton>(m_window, "RaB_MultiChaps_NewTab"))
      newTab->setChecked(true);
    if (auto *append = component<QRadioButton>(m_window, "RaB_MultiChaps_Append"))
      append->setEnabled(false);
    return;
  }
  // The page that is active now becomes the current tab.
  TabSheetShow(m_pages ? m_pages->currentWidget() : nullptr);
}

void TOGG::CloseTabs(bool rightOnly, bool all) {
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
    const TOGGTab *tab = TabOfSheet(m_pages->widget(page));
    if (tab)
      CloseTab(tab->Index, m_pages->count());
  }
}

void TOGG::DuplicateTab(int index) {
  const TOGGTab *source = Tab(index);
  if (!source)
    return;
  const QString caption = m_pages ? m_pages->tabText(PageOf(source)) : QString();
  TOGGTab *tab = NewTab(true);
  if (!tab)
    return;
  tab->HasFile = source->HasFile;
  SetPageImage(*tab, tab->HasFile);
  if (m_pages)
    m_pages->setTabText(PageOf(tab), caption);
  tab->EditionIndex = source->EditionIndex;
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
  AfterEdit(*tab);
  if (tab->List && tab->List->isVisible())
    tab->List->setFocus(Qt::OtherFocusReason);
  ShowStatus(ColorOK, GetDlgText(Dlg::TabSuccessfullyDuplicated), false);
}

void TOGG::ClearTab() {
  TOGGTab *tab = CurrentTab();
  if (!tab)
    return;
  if (m_chapterPanel)
    m_chapterPanel->hide();
  SetSettingsCaption(QString());
  tab->Chapters->Clear();
  tab->SetFileName(QString());
  if (!UserTabNaming && m_pages)
    m_pages->setTabText(PageOf(tab), GetCmpText(Cmp::NewOggOgmFile));
  SetPageImage(*tab, false);
  tab->HasFile = false;
  tab->MarkLoaded();
}

// ---------------------------------------------------------------------------------------------
// Chapters

void TOGG::AfterEdit(TOGGTab &tab) {
  ShowListFocus(tab);
}

void TOGG::ShowListFocus(TOGGTab &tab) {
  if (tab.List) {
    TFlagScope filling(Filling);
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

void TOGG::ListFocusChanged(TOGGTab &tab, int row) {
  if (Filling)
    return;
  tab.Chapters->SetFocused(row);
  ShowFocusedChapter(tab);
}

int TOGG::AddChapter(int position) {
  if (!CurrentTab()) {
    if (!NewTab(true))
      return -1;
  }
  TOGGTab &tab = *CurrentTab();
  const int row = tab.Chapters->Add(position, NewChapterRules());
  AfterEdit(tab);
  return row;
}

int TOGG::DuplicateChapter() {
  TOGGTab *tab = CurrentTab();
  if (!tab)
    return -1;
  const int row = tab->Chapters->Duplicate();
  if (row >= 0)
    AfterEdit(*tab);
  return row;
}

int TOGG::DeleteChapter() {
  TOGGTab *tab = CurrentTab();
  if (!tab || !tab->Chapters->FocusedChapter())
    return -1;
  const int row = tab->Chapters->Delete(AutoTimeAdjustment);
  AfterEdit(*tab);
  return row;
}

void TOGG::CopyChapter(bool cut) {
  TOGGTab *tab = CurrentTab();
  if (tab && tab->Chapters->Copy(cut))
    ShowStatus(ColorOK, GetDlgText(Dlg::Copied), false);
}

void TOGG::PasteChapter() {
  TOGGTab *tab = CurrentTab();
  if (!tab || Clipboard.IsEmpty())
    return;
  TOGGTab *source = nullptr;
  for (const auto &candidate : Tabs)
    if (candidate && candidate->Chapters.get() == Clipboard.List)
      source = candidate.get();
  bool cut = false;
  if (tab->Chapters->Paste(&cut) < 0)
    return;
  if (source && source != tab)
    ShowListFocus(*source);
  AfterEdit(*tab);
  ShowStatus(ColorOK,
             cut ? GetDlgText(Dlg::CutPasteSuccessful) : GetDlgText(Dlg::CopyingCompletedSuccessfully), true);
}

void TOGG::MoveChapter(bool up) {
  TOGGTab *tab = CurrentTab();
  if (tab && tab->Chapters->Move(up, Looping) >= 0)
    AfterEdit(*tab);
}

void TOGG::DragDrop(TOGGTab &tab, int target, TListDropMode mode) {
  if (tab.Chapters->DropMove(tab.Chapters->Focused(), target, mode) >= 0)
    AfterEdit(tab);
}

bool TOGG::MouseWheel(TOGGTab &tab, bool awayFromUser) {
  if (!tab.Chapters->FocusedChapter())
    return false;
  if (tab.Chapters->StepFocus(!awayFromUser, Looping))
    AfterEdit(tab);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Settings panel

void TOGG::SetSettingsCaption(const QString &pattern) {
  if (m_settings && m_settingsSheet)
    SetCatalogueText(m_settingsSheet, TTextProperty::Caption, pattern);
}

bool TOGG::ChapterPanelActive() const {
  return !Filling && m_settings && !m_settings->isHidden();
}

void TOGG::ShowFocusedChapter(TOGGTab &tab) {
  if (Filling || !m_pages || m_pages->isHidden())
    return;
  const TChapData *chapter = tab.Chapters->FocusedChapter();
  if (!chapter) {
    SetSettingsCaption(QString());
    if (m_chapterPanel)
      m_chapterPanel->hide();
    return;
  }
  {
    TFlagScope filling(Filling);
    if (m_settings && m_settingsSheet) {
      const int sheet = m_settings->indexOf(m_settingsSheet);
      // An open chapter tool keeps its sheet in front.
      if (OpenFeatureSheet == 0) {
        m_settings->setTabVisible(sheet, true);
        m_settings->setCurrentIndex(sheet);
      }
    }
    if (m_chapterPanel)
      m_chapterPanel->show();
    if (m_timeEdit) {
      m_timeEdit->edit()->setText(chapter->TimeText);
      SetEditColor(m_timeEdit, clWhite);
    }
    if (m_nameEdit)
      m_nameEdit->edit()->setText(chapter->Name);
    SetSettingsCaption(chapter->Number + QStringLiteral(". {17}"));
    if (auto *favorites = component<QWidget>(m_window, "SpB_qN_OGG_ChapNameFavs"))
      favorites->setEnabled(bool(ShellPanelRoutines().ShowFavorites));
  }
  if (m_nameEdit)
    AutoFocusControl(m_nameEdit->edit(), tab.List);
}

void TOGG::ChapSettingsChange(bool timeChanged) {
  TOGGTab *tab = CurrentTab();
  if (!ChapterPanelActive() || !tab)
    return;
  TChapData *chapter = tab->Chapters->FocusedChapter();
  if (!chapter)
    return;
  if (timeChanged) {
    if (!m_timeEdit)
      return;
    const QString text = m_timeEdit->edit()->text();
    const int shape = DetectTimeFormat(text);
    if (shape == TimeFormat::None) {
      SetEditColor(m_timeEdit, ColorTimeError);
      return;
    }
    SetEditColor(m_timeEdit, clWhite);
    chapter->SetTime(TimeToNs(text, shape));
  } else {
    if (!m_nameEdit)
      return;
    chapter->Name = m_nameEdit->edit()->text();
  }
  const int row = tab->Chapters->Focused();
  emit tab->Model->dataChanged(tab->Model->index(row, 0),
                               tab->Model->index(row, tab->Model->columnCount() - 1));
}

void TOGG::ChapTimeExit() {
  TOGGTab *tab = CurrentTab();
  if (!ChapterPanelActive() || !tab || !m_timeEdit)
    return;
  const TChapData *chapter = tab->Chapters->FocusedChapter();
  if (!chapter || DetectTimeFormat(m_timeEdit->edit()->text()) != TimeFormat::None)
    return;
  ShowTimeFormatError();
  SetEditColor(m_timeEdit, clWhite);
  TFlagScope filling(Filling);
  m_timeEdit->edit()->setText(chapter->TimeText);
}

void TOGG::ChapNameFavorites() {
  if (!m_nameEdit || !ShellPanelRoutines().ShowFavorites ||
      !ShellPanelRoutines().ShowFavorites(kFavoritesChapterName))
    return;
  const QString chosen = Favorites ? Favorites->ChosenText() : QString();
  const bool append = Favorites && Favorites->Append();
  QLineEdit *edit = m_nameEdit->edit();
  edit->setText(append ? edit->text() + chosen : chosen);
  edit->setFocus(Qt::OtherFocusReason);
}

void TOGG::VSTPopup() {
  if (auto *paste = component<QAction>(m_window, "Mit_OGG_VST_Paste"))
    paste->setEnabled(!Clipboard.IsEmpty() && CurrentTab());
}

// ---------------------------------------------------------------------------------------------
// Columns

void TOGG::ApplyColumns(TOGGTab &tab) {
  if (!tab.List)
    return;
  TOggSettings &s = OggSettings();
  // Positions must be 1 and 2 in some order (the Number column stays first).
  const bool validPositions =
      (s.ColPosChapTime == 1 && s.ColPosChapName == 2) || (s.ColPosChapTime == 2 && s.ColPosChapName == 1);
  if (!validPositions) {
    s.ColPosChapTime = 1;
    s.ColPosChapName = 2;
  }
  TFlagScope fitting(ColumnFitting);
  QHeaderView *header = tab.List->header();
  header->moveSection(header->visualIndex(0), 0);
  header->moveSection(header->visualIndex(1), s.ColPosChapTime);
  header->moveSection(header->visualIndex(2), s.ColPosChapName);
  tab.List->setColumnHidden(0, !s.ColShowChapNumber);
  tab.List->setColumnWidth(0, s.ColWidthChapNumber);
  tab.List->setColumnWidth(1, s.ColWidthChapTime);
  const TOGGTab *current = CurrentTab();
  const int sheetWidth = current && current->TabSheet ? current->TabSheet->width() : 0;
  int nameWidth = sheetWidth - s.ColWidthChapTime - kNameColumnMargin;
  if (s.ColShowChapNumber)
    nameWidth -= s.ColWidthChapNumber;
  tab.List->setColumnWidth(2, std::max(nameWidth, 20));
}

void TOGG::ResizeNameColumns() {
  const TOggSettings &s = OggSettings();
  const TOGGTab *current = CurrentTab();
  const int sheetWidth = current && current->TabSheet ? current->TabSheet->width() : 0;
  int nameWidth = sheetWidth - s.ColWidthChapTime - kNameColumnMargin;
  if (s.ColShowChapNumber)
    nameWidth -= s.ColWidthChapNumber;
  TFlagScope fitting(ColumnFitting);
  for (const auto &tab : Tabs)
    if (tab && tab->List)
      tab->List->setColumnWidth(2, std::max(nameWidth, 20));
}

void TOGG::ColumnResize(TOGGTab &tab, int column, int width) {
  if (ColumnFitting || column > 1 || width <= 0 || !tab.List || tab.List->isColumnHidden(column))
    return;
  TOggSettings &s = OggSettings();
  (column == 0 ? s.ColWidthChapNumber : s.ColWidthChapTime) = width;
  if (!s.ColResizeAll)
    return;
  TFlagScope fitting(ColumnFitting);
  for (const auto &other : Tabs)
    if (other && other.get() != &tab && other->List)
      other->List->setColumnWidth(column, width);
}

void TOGG::HeaderDragged(TOGGTab &tab) {
  if (ColumnFitting || !tab.List)
    return;
  QHeaderView *header = tab.List->header();
  {
    // A column dragged before the Number column goes back behind it.
    TFlagScope fitting(ColumnFitting);
    if (header->visualIndex(0) != 0)
      header->moveSection(header->visualIndex(0), 0);
  }
  TOggSettings &s = OggSettings();
  s.ColPosChapTime = header->visualIndex(1);
  s.ColPosChapName = header->visualIndex(2);
  TFlagScope fitting(ColumnFitting);
  for (const auto &other : Tabs) {
    if (!other || other.get() == &tab || !other->List)
      continue;
    QHeaderView *otherHeader = other->List->header();
    otherHeader->moveSection(otherHeader->visualIndex(1), s.ColPosChapTime);
    otherHeader->moveSection(otherHeader->visualIndex(2), s.ColPosChapName);
  }
}

void TOGG::ResetColumns() {
  TOggSettings &s = OggSettings();
  s.ColShowChapNumber = true;
  s.ColWidthChapNumber = 100;
  s.ColWidthChapTime = 100;
  s.ColPosChapTime = 1;
  s.ColPosChapName = 2;
  for (const auto &tab : Tabs)
    if (tab)
      ApplyColumns(*tab);
  if (auto *showNumber = component<QAction>(m_window, "Mit_OGG_VSTHeader_ShowColChapNum")) {
    showNumber->setChecked(true);
    if (auto *images = component<TImageList>(m_window, "ImL_16"))
      showNumber->setIcon(images->icon(kImageShown));
  }
}

void TOGG::ToggleColChapNum() {
  TOggSettings &s = OggSettings();
  s.ColShowChapNumber = !s.ColShowChapNumber;
  TFlagScope fitting(ColumnFitting);
  for (const auto &tab : Tabs) {
    if (!tab || !tab->List)
      continue;
    const int name = tab->List->columnWidth(2);
    tab->List->setColumnHidden(0, !s.ColShowChapNumber);
    if (s.ColShowChapNumber) {
      tab->List->setColumnWidth(0, s.ColWidthChapNumber);
      tab->List->setColumnWidth(2, std::max(name - s.ColWidthChapNumber, 20));
    } else {
      tab->List->setColumnWidth(2, name + s.ColWidthChapNumber);
    }
  }
  if (auto *showNumber = component<QAction>(m_window, "Mit_OGG_VSTHeader_ShowColChapNum")) {
    showNumber->setChecked(s.ColShowChapNumber);
    if (auto *images = component<TImageList>(m_window, "ImL_16"))
      showNumber->setIcon(images->icon(s.ColShowChapNumber ? kImageShown : kImageHidden));
  }
}

// ---------------------------------------------------------------------------------------------
// Keys and help

bool TOGG::HandleHotKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  TOGGTab *tab = CurrentTab();
  const bool fromList = tab && sender && sender == tab->List.data();
  const bool fromName = sender && m_nameEdit && sender == m_nameEdit.data();
  const bool fromTime = sender && m_timeEdit && sender == m_timeEdit.data();
  if (!fromList && !fromName && !fromTime)
    return false;
  auto handled = [&key] {
    key = 0;
    return true;
  };
  const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (fromList && key == Qt::Key_V &&
      (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
    // Chapter text from the system clipboard: fixed keys, looked up nowhere.
    CallRoutine(LoadSystemRoutines().PasteChapters, mods == Qt::ControlModifier);
    return handled();
  }
  if (!HotKeys)
    return false;
  const QString control = fromList   ? QStringLiteral("VST - Chapters")
                          : fromName ? QStringLiteral("Edit - Chapter Name")
                                     : QStringLiteral("Edit - Chapter Time");
  const QString command =
      HotKeys->FindHotkeyCommand(QStringLiteral("OGG-OGM Chapters"), control, QtKeyToVirtualKey(key), shift);
  if (command.isEmpty())
    return false;
  auto is = [&command](const char *name) { return command == QLatin1String(name); };
  auto focusIfPossible = [](QWidget *widget) {
    if (widget && widget->isEnabled() && widget->isVisible())
      widget->setFocus(Qt::OtherFocusReason);
  };

  if (!fromList) {
    QWidget *edit = fromName ? m_nameEdit->edit() : m_timeEdit->edit();
    if (is("Select Prior Element") || is("Select Next Element")) {
      StepTreeFocus(CurrentList(), is("Select Next Element"));
      if (fromTime || !autoFocusValues)
        focusIfPossible(edit);
    } else if (fromName && is("Open Text Favorites")) {
      ChapNameFavorites();
    } else if (is("Back To Main Component")) {
      focusIfPossible(CurrentList());
    } else {
      return false;
    }
    return handled();
  }

  if (is("Add Chapter first"))
    AddChapter(0);
  else if (is("Add Chapter last"))
    AddChapter(1);
  else if (is("Add Chapter before"))
    AddChapter(2);
  else if (is("Add Chapter after"))
    AddChapter(3);
  else if (is("Duplicate Element"))
    DuplicateChapter();
  else if (is("Delete Element"))
    DeleteChapter();
  else if (is("Copy Element"))
    CopyChapter(false);
  else if (is("Cut Element"))
    CopyChapter(true);
  else if (is("Paste Element"))
    PasteChapter();
  else if (is("Move Element UP"))
    MoveChapter(true);
  else if (is("Move Element DOWN"))
    MoveChapter(false);
  else if (is("Focus - Chapter Time"))
    focusIfPossible(m_timeEdit ? m_timeEdit->edit() : nullptr);
  else if (is("Focus - Chapter Name"))
    focusIfPossible(m_nameEdit ? m_nameEdit->edit() : nullptr);
  else if (is("Duplicate Tab"))
    DuplicateTab(CurrentIndex);
  else if (is("Save File"))
    Save();
  else if (is("Save File As"))
    SaveAs();
  else if (is("Multi Chapters"))
    OpenMultiChapters();
  else if (is("Chapter Naming"))
    OpenChapterNaming();
  else if (is("Time Adjustment"))
    OpenTimeEdit();
  else if (is("FPS Files - Append Mode"))
    OpenFrameFiles(false);
  else if (is("FPS Files"))
    OpenFrameFiles(true);
  else if (is("Disc Files - Append Mode"))
    OpenDiscFiles(false);
  else if (is("Disc Files"))
    OpenDiscFiles(true);
  else if (is("Append Files"))
    CallRoutine(LoadSystemRoutines().OpenFiles, true);
  else if (is("Append Disc Or Folder"))
    CallRoutine(LoadSystemRoutines().OpenDiscFolder, true);
  else
    return false;
  return handled();
}

void TOGG::ShowComponentHelp(QObject *control) {
  if (!control)
    return;
  const QString name = control->objectName();
  if (name == QLatin1String("SpB_qN_OGG_ChapNameFavs"))
    ShowStatusHelp(GetCmpText(Cmp::OpenTextFavorites), false);
  else if (name == QLatin1String("SpB_qN_OGG_DelChapsByDupTimes"))
    ShowStatusHelp(GetHlpText(Hlp::LeftClickCurrentTabRight), true);
}

}  // namespace quillon
