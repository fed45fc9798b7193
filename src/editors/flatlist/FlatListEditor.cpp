// The shared part of the flat chapter-list editors: the tabs, the chapter operations on the
// current tab, the routines in the shell's registry and the list's hotkey commands.
#include "editors/flatlist/FlatListEditor.h"

#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/naming/ChapterNamingWalk.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/tabs/TabPages.h"
#include "shell/texts/Recaption.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"

#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace quillon {

namespace {

// The image numbers belong to different lists: kImageNoFile is looked up in kImL16, the other two
// in kImL24. kFavoritesChapterName is no image but the number TakeNameFavorite passes to
// ShowFavorites.
constexpr int kImageNoFile = 12;
constexpr int kFavoritesImage = 28;
constexpr int kDuplicateTimesImage = 8;
constexpr int kFavoritesChapterName = 3;

// Other modifier bits, such as the keypad flag, are masked out before the comparison. Ctrl alone
// passes, Ctrl+Shift does not.
bool ExactlyCtrl(Qt::KeyboardModifiers shift) {
  return (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
         Qt::ControlModifier;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The editor object

TFlatListEditor::TFlatListEditor(TFrm_uvo *window, const TWindowState &state, const TFlatListKind &kind,
                                 const TFlatListControls &controls)
    : m_window(window),
      m_state(state),
      m_editors(window->Hosts().SharedEditors()),
      m_controls(controls),
      m_page(window->PageControls<TChapterEditorsPage>()),
      m_multiChaps(window->PageControls<TMultiChapsSheet>()),
      m_kind(kind) {}

TFlatListEditor::~TFlatListEditor() = default;

// The clipboard remembers the chapter list it was filled from, as the comparison in PasteChapter
// shows, so it is emptied along with the tabs that own those lists.
void TFlatListEditor::ReleaseTabs() {
  {
    // The pages go without page-change or focus handling.
    QScopedValueRollback<bool> busy(m_state.Run.Busy, true);
    // While Filling is set, ListFocusChanged returns at once, so the dying lists cannot bring the
    // chapter panel back.
    QScopedValueRollback<bool> filling(Filling, true);
    Tabs.clear();
  }
  Clipboard.Clear();
}

// What the shell's bars, menus, tab rows and tools call; withdrawn again when the editor goes.
// Tabs are addressed by page index there.
void TFlatListEditor::RegisterSharedRoles(bool fill, TEditorRoles ownRoles) {
  // The roles passed in are kept, and the shared ones are put on top of them, all served by this
  // one object.
  if (fill) {
    ownRoles.Tabs = this;
    ownRoles.Elements = this;
    ownRoles.Saving = this;
    ownRoles.Views = this;
    ownRoles.Times = this;
    ownRoles.ListTarget = this;
    ownRoles.Columns = this;
    m_editors->RegisterRoles(m_kind.EditorCode, ownRoles);
    m_editors->RegisterPage(m_kind.EditorCode, this);
  } else if (m_editors->Find<TTabbedEditor>(m_kind.EditorCode) == this) {
    // Withdrawn only while this object is still the one registered under the code, so an editor
    // that goes late does not remove the roles of another that has taken its place.
    m_editors->UnregisterRoles(m_kind.EditorCode);
    m_editors->UnregisterPage(m_kind.EditorCode);
  }
}

// ---------------------------------------------------------------------------------------------
// Roles

void TFlatListEditor::ActivatePage() {
  // With no page left the current widget is null, which TabSheetShow turns into the state without
  // a tab.
  TabSheetShow(m_controls.Pages->currentWidget());
  ResizeNameColumns();
}

bool TFlatListEditor::HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  return HandleHotKey(sender, key, shift);
}

bool TFlatListEditor::LoadChapterList(std::shared_ptr<TSimpleChaps> list, bool append) {
  return list && LoadFromSimpleChaps(*list, append);
}

int TFlatListEditor::CurrentTabPage() {
  return PageOf(CurrentTab());
}

bool TFlatListEditor::CurrentTabHasElements() {
  return CurrentTab() && !CurrentTab()->Chapters->IsEmpty();
}

void TFlatListEditor::OpenNewTab(bool withoutFirstElement) {
  NewTab(withoutFirstElement);
}

void TFlatListEditor::ClearCurrentTab() {
  ClearTab();
}

void TFlatListEditor::DuplicateCurrentTab() {
  DuplicateTab(CurrentIndex);
}

void TFlatListEditor::CloseTabAt(int pageIndex, int pageCount) {
  // The shell counts pages, while CloseTab wants the slot in Tabs. The two part ways once a tab is
  // dragged, inserted between others or closed: with slots 0, 1 and 2 and slot 0 closed, page 0 is
  // slot 1. A page that belongs to no tab gives -1, which CloseTab ignores.
  const TFlatListTab *tab = TabOfSheet(m_controls.Pages->widget(pageIndex));
  CloseTab(tab ? tab->Index : -1, pageCount);
}

void TFlatListEditor::CloseTabRange(bool rightOnly, bool all) {
  CloseTabs(rightOnly, all);
}

// The tabs keep their slots when dragged: only the shown tab changes.
void TFlatListEditor::TabMoved(int, int to) {
  TabSheetShow(m_controls.Pages->widget(to));
}

void TFlatListEditor::ShowTabPage(int pageIndex) {
  TabSheetShow(m_controls.Pages->widget(pageIndex));
}

void TFlatListEditor::SaveAllTabs(bool quiet) {
  SaveAll(quiet);
}

void TFlatListEditor::SaveAllTabsThen(bool quiet, std::function<void(bool allSaved)> ended) {
  SaveAll(quiet, ended);
}

// The lists hold chapters only: the kind is always a chapter.
void TFlatListEditor::AddElementAt(int position, int) {
  AddChapter(position);
}

void TFlatListEditor::MoveFocusedElement(bool up) {
  MoveChapter(up);
}

void TFlatListEditor::DuplicateFocusedElement() {
  DuplicateChapter();
}

void TFlatListEditor::DeleteFocusedElement() {
  DeleteChapter();
}

void TFlatListEditor::CopyFocusedElement(bool cut) {
  CopyChapter(cut);
}

// A flat list has no sub-elements.
void TFlatListEditor::PasteCopiedElement(bool) {
  PasteChapter();
}

void TFlatListEditor::SaveFile(bool) {
  Save();
}

void TFlatListEditor::SaveFileAs(bool) {
  SaveAs();
}

QString TFlatListEditor::LastFolder() {
  return LastDir();
}

void TFlatListEditor::FitNameColumns() {
  ResizeNameColumns();
}

void TFlatListEditor::RefreshChapterPanel() {
  if (TFlatListTab *tab = CurrentTab())
    ShowFocusedChapter(*tab);
}

TRetimeVerdict TFlatListEditor::StretchChapterTimes(int range, int count, long double factor,
                                                    int64_t offset) {
  return StretchTimes(range, count, factor, offset);
}

TRetimeVerdict TFlatListEditor::MoveChapterTimes(int range, int count, int64_t shift) {
  return MoveTimes(range, count, shift);
}

TRetimeVerdict TFlatListEditor::CutChapterTimes(int range, int count, int64_t cutStart, int64_t cutEnd) {
  return CutTimes(range, count, cutStart, cutEnd);
}

// A flat list has no editions or sub-chapters, and no movie duration to fill.
bool TFlatListEditor::GenerateChapterRun(int count, bool append, int64_t interval, int64_t, bool, bool,
                                         bool moveTimes, bool allTabs, bool deleteExisting, int position) {
  return GenerateChapters(count, append, interval, moveTimes, allTabs, deleteExisting, position);
}

namespace {

constexpr THelpRow<TFlatListControls, TFlatListEditor> kSharedControlsHelp[] = {
    {ControlOf<&TFlatListControls::DuplicateTimesButton>, Hlp::LeftClickCurrentTabRight, true},
};

}  // namespace

void TFlatListEditor::WireSharedControls() {
  TSpeedButton *duplicates = m_controls.DuplicateTimesButton;
  if (auto *images24 = ImageListOf(m_window, kImL24))
    duplicates->setIcon(images24->icon(kDuplicateTimesImage));
  duplicates->setText(GetCmpText(Cmp::DeleteChaptersIdenticalTimes));
  connect(duplicates, &TSpeedButton::mouseUp, this,
          [this](QObject *, int button, Qt::KeyboardModifiers shift) {
            // Button 1, or a click with Ctrl alone, passes true; any other click passes false.
            DeleteChaptersByDuplicateTimes(button == 1 || ExactlyCtrl(shift));
          });
  DeclareStatusHelp(m_controls, *this, kSharedControlsHelp);
  // aboutToShow fires before the menu appears, so the paste item has the right state when it is
  // first seen.
  connect(m_controls.ListMenu, &QMenu::aboutToShow, this, [this] { VSTPopup(); });
}

void TFlatListEditor::DecorateFavoritesButton(QWidget *button) const {
  auto *favorites = qobject_cast<TSpeedButton *>(button);
  if (!favorites)
    return;
  if (auto *images24 = ImageListOf(m_window, kImL24))
    favorites->setIcon(images24->icon(kFavoritesImage));
  // Without an image the button would be blank, so a star character stands in for it.
  if (favorites->icon().isNull())
    favorites->setText(QStringLiteral("\u2605"));
}

// ---------------------------------------------------------------------------------------------
// Tabs

TPageControl *TFlatListEditor::Pages() const {
  return m_controls.Pages;
}

TFrm_uvo *TFlatListEditor::Window() const {
  return m_window;
}

TFlatListTab *TFlatListEditor::Tab(int index) const {
  // Null means either an index out of range or the empty slot of a closed tab, so callers need a
  // single check for both.
  if (index < 0 || index >= int(Tabs.size()))
    return nullptr;
  return Tabs[size_t(index)].get();
}

TFlatListTab *TFlatListEditor::TabOfSheet(const QWidget *sheet) const {
  if (!sheet)
    return nullptr;
  bool ok = false;
  // The sheet carries its slot number in the Tag property. A sheet without one leaves ok false;
  // without that test it would read as 0 and pass for the first tab. The last comparison rejects a
  // foreign sheet that happens to carry the number of an existing slot.
  const int index = sheet->property("Tag").toInt(&ok);
  TFlatListTab *tab = ok ? Tab(index) : nullptr;
  return tab && tab->TabSheet == sheet ? tab : nullptr;
}

int TFlatListEditor::PageOf(const TFlatListTab *tab) const {
  return tab ? m_controls.Pages->indexOf(tab->TabSheet) : -1;
}

int TFlatListEditor::TabCount() const {
  // Closed tabs leave null slots behind, so the size of Tabs is no count of open tabs: three
  // opened and one closed gives a size of 3 but a count of 2.
  return int(std::count_if(Tabs.begin(), Tabs.end(), [](const auto &tab) { return tab != nullptr; }));
}

TChapterListView *TFlatListEditor::CurrentList() const {
  TFlatListTab *tab = CurrentTab();
  return tab ? tab->List.data() : nullptr;
}

QString TFlatListEditor::NewTabCaption(int index) const {
  if (!m_state.Options.UserTabNaming)
    return GetCmpText(m_kind.NewFileCaption);
  // The number is the slot plus one. With the user name "Film" and index 0 the caption is "Film 1"
  // or "1. Film", depending on UserTabNameFirst.
  const QString number = QString::number(index + 1);
  return m_state.Options.UserTabNameFirst ? m_state.Options.UserTabName + QLatin1Char(' ') + number
                                          : number + QStringLiteral(". ") + m_state.Options.UserTabName;
}

void TFlatListEditor::SetPageImage(TFlatListTab &tab, bool hasFile) {
  auto *images = ImageListOf(m_window, kImL16);
  if (images && tab.TabSheet)
    m_controls.Pages->setTabIcon(m_controls.Pages->indexOf(tab.TabSheet),
                                 images->icon(hasFile ? m_kind.ImageWithFile : kImageNoFile));
}

void TFlatListEditor::HidePanels() {
  m_controls.ChapterPanel->hide();
}

// Creates the tab, places its page, makes it current and returns it. With noAutoChapter the list
// stays empty, for callers that fill it themselves, such as AddChapter and DuplicateTab.
TFlatListTab *TFlatListEditor::NewTab(bool noAutoChapter) {
  // The index must equal the position push_back gives the tab, because Tab and TabOfSheet find
  // tabs by it. Slots of closed tabs are not filled again.
  const int index = LastIndex() + 1;
  Tabs.push_back(CreateTab(index));
  TFlatListTab *tab = Tabs.back().get();
  {
    // The page is placed and shown without the shell's page-change handling; the editor makes
    // it the current tab itself, once.
    QScopedValueRollback<bool> busy(m_state.Run.Busy, true);
    const int position = NewTabPosition(Options().NewTabInsertType, m_controls.Pages->count(),
                                        m_controls.Pages->currentIndex());
    {
      QScopedValueRollback<bool> filling(Filling, true);
      m_controls.Pages->insertTab(position, tab->TabSheet, NewTabCaption(index));
    }
    SetPageImage(*tab, false);
    m_controls.Pages->setCurrentWidget(tab->TabSheet);
  }
  ApplyColumns(*tab);
  // Must come before the automatic chapter, since AddChapter works on the current tab.
  TabSheetShow(tab->TabSheet);
  ResizeNameColumns();
  if (m_page.PgC_ChapSettings->isHidden())
    m_page.PgC_ChapSettings->show();
  if (!noAutoChapter && AutoFirstChapter())
    AddChapter(1);
  // A new tab holds nothing that could be lost.
  tab->MarkNew();
  // Index 0 comes back whenever the last tab has gone, because CloseTab empties Tabs then.
  // Appending, which CloseTab disabled, becomes possible again here.
  if (index == 0)
    m_multiChaps.RaB_MultiChaps_Append->setEnabled(true);
  return tab;
}

// Makes the tab of this sheet the current one and shows its focused chapter. A null sheet, or one
// that is no tab of this editor, leaves no current tab and takes the panel, the caption and the
// settings sheet away.
void TFlatListEditor::TabSheetShow(QWidget *sheet) {
  TFlatListTab *tab = TabOfSheet(sheet);
  if (!tab) {
    CurrentIndex = -1;
    SetSettingsCaption(QString());
    HidePanels();
    HideSettingsSheet();
    return;
  }
  CurrentIndex = tab->Index;
  ShowFocusedChapter(*tab);
}

// Takes a slot index, not a page number, and the number of pages before the closing. Negative
// indexes and slots already empty are ignored.
void TFlatListEditor::CloseTab(int index, int pageCountBefore) {
  if (index < 0 || !Tab(index))
    return;
  {
    QScopedValueRollback<bool> busy(m_state.Run.Busy, true);
    QScopedValueRollback<bool> filling(Filling, true);
    // The slot is emptied, not erased: erasing would shift the later tabs, and their Index and the
    // Tag of their sheets would then point at the wrong slot.
    Tabs[size_t(index)].reset();
  }
  if (pageCountBefore == 1 || TabCount() == 0) {
    // Dropping the empty slots as well lets the next tab start at slot 0 again.
    Tabs.clear();
    CurrentIndex = -1;
    // The naming, time and split sheets (2, 3 and 4) work on an open tab. With the last one gone,
    // the open one is hidden and the editor's own settings sheet takes its place.
    if (m_state.Run.OpenFeatureSheet >= 2 && m_state.Run.OpenFeatureSheet <= 4) {
      TPageControl *settings = m_page.PgC_ChapSettings;
      TTabSheet *feature = m_state.Run.OpenFeatureSheet == 2   ? m_page.TaS_ChapSet_Naming.get()
                           : m_state.Run.OpenFeatureSheet == 3 ? m_page.TaS_ChapSet_TimeEdit.get()
                                                               : m_page.TaS_ChapSet_SplitChaps.get();
      settings->setTabVisible(settings->indexOf(feature), false);
      settings->setTabVisible(settings->indexOf(m_controls.SettingsSheet), true);
      settings->setCurrentWidget(m_controls.SettingsSheet);
      // Reset before HideSettingsSheet is called below, which returns without doing anything while
      // a feature sheet counts as open.
      m_state.Run.OpenFeatureSheet = 0;
    }
    HidePanels();
    HideSettingsSheet();
    SetSettingsCaption(QString());
    // The choice moves to a new tab before Append is disabled, so that a disabled button does not
    // stay checked.
    m_multiChaps.RaB_MultiChaps_NewTab->setChecked(true);
    m_multiChaps.RaB_MultiChaps_Append->setEnabled(false);
    return;
  }
  // The page that is active now becomes the current tab.
  TabSheetShow(m_controls.Pages->currentWidget());
}

// With all set, rightOnly has no effect; with neither set, the pages left of the active one are
// closed.
void TFlatListEditor::CloseTabs(bool rightOnly, bool all) {
  if (m_controls.Pages->count() == 0)
    return;
  const int active = m_controls.Pages->currentIndex();
  int first = 0, last = -1;
  if (all) {
    last = m_controls.Pages->count() - 1;
  } else if (rightOnly) {
    first = active + 1;
    last = m_controls.Pages->count() - 1;
  } else {
    last = active - 1;
  }
  // Runs from right to left, so that closing a page does not change the numbers of those still to
  // come. With five pages and page 2 active, rightOnly closes 4 and 3, while the left side closes
  // 1 and 0. If there is nothing on that side, last is less than first and the loop does not run.
  for (int page = last; page >= first; --page) {
    if (const TFlatListTab *tab = TabOfSheet(m_controls.Pages->widget(page)))
      CloseTab(tab->Index, m_controls.Pages->count());
  }
}

void TFlatListEditor::DuplicateTab(int index) {
  const TFlatListTab *source = Tab(index);
  if (!source)
    return;
  const QString caption = m_controls.Pages->tabText(PageOf(source));
  // The tab comes without its automatic chapter, which would otherwise stand before the copied
  // ones. The source pointer stays valid while Tabs grows, because the vector holds pointers to
  // the tabs and not the tabs themselves.
  TFlatListTab *tab = NewTab(true);
  if (!tab)
    return;
  tab->HasFile = source->HasFile;
  SetPageImage(*tab, tab->HasFile);
  m_controls.Pages->setTabText(PageOf(tab), caption);
  tab->EditionIndex = source->EditionIndex;
  tab->SetFileName(source->FilePath());
  std::vector<TChapData> chapters;
  chapters.reserve(size_t(source->Chapters->Count()));
  // The chapters are copied by value, so later edits in one tab do not replace entries in the
  // other.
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
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::TabSuccessfullyDuplicated), false);
}

// Empties the current tab but keeps its page open. MarkNew comes last, so that the clearing itself
// does not count as an unsaved change.
void TFlatListEditor::ClearTab() {
  TFlatListTab *tab = CurrentTab();
  if (!tab)
    return;
  HidePanels();
  SetSettingsCaption(QString());
  tab->Chapters->Clear();
  tab->SetFileName(QString());
  // A caption made from the user's own tab name names no file, so it stays.
  if (!m_state.Options.UserTabNaming)
    m_controls.Pages->setTabText(PageOf(tab), GetCmpText(m_kind.NewFileCaption));
  SetPageImage(*tab, false);
  tab->HasFile = false;
  tab->MarkNew();
}

// ---------------------------------------------------------------------------------------------
// Chapters

void TFlatListEditor::ShowListFocus(TFlatListTab &tab) {
  // Carries the focus from the chapter list to the view, the opposite way to ListFocusChanged.
  if (tab.List) {
    // Selecting a row makes the view report a focus change; Filling keeps ListFocusChanged from
    // answering it. The guard ends with this block, because ChapterPanelActive is false while it
    // is set and the panel is refreshed below.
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
  // The panel is shared by the tabs, so a background tab, such as the source of a paste, must not
  // write to it.
  if (&tab == CurrentTab())
    ShowFocusedChapter(tab);
}

void TFlatListEditor::ListFocusChanged(TFlatListTab &tab, int row) {
  // A change made by the program is skipped here; ShowListFocus refreshes the panel itself
  // afterwards.
  if (Filling)
    return;
  tab.Chapters->SetFocused(row);
  ShowFocusedChapter(tab);
}

// Does nothing here. AddChapter calls it between adding the row and showing it, so whatever is
// done to the chapter at this point is in place when the panel fills.
void TFlatListEditor::ChapterAdded(TFlatListTab &, int) {}

// The position is 0 for first, 1 for last, 2 for before and 3 for after the focused chapter, as
// RunListCommand uses it. Returns the new row, or -1 if no tab could be opened.
int TFlatListEditor::AddChapter(int position) {
  // The tab is opened without an automatic chapter, otherwise the first addition would give two.
  // NewTab also makes it current, on which the next line relies.
  if (!CurrentTab() && !NewTab(true))
    return -1;
  TFlatListTab &tab = *CurrentTab();
  const int row = tab.Chapters->Add(position, NewChapterRules());
  ChapterAdded(tab, row);
  ShowListFocus(tab);
  return row;
}

int TFlatListEditor::DuplicateChapter() {
  TFlatListTab *tab = CurrentTab();
  if (!tab)
    return -1;
  const int row = tab->Chapters->Duplicate();
  if (row >= 0)
    ShowListFocus(*tab);
  return row;
}

int TFlatListEditor::DeleteChapter() {
  TFlatListTab *tab = CurrentTab();
  if (!tab || !tab->Chapters->FocusedChapter())
    return -1;
  // AutoTimeAdjustment is handed on to the list, which does the deletion; the focus is shown
  // afterwards because the row it stood on is gone.
  const int row = tab->Chapters->Delete(m_state.Options.AutoTimeAdjustment);
  ShowListFocus(*tab);
  return row;
}

void TFlatListEditor::CopyChapter(bool cut) {
  TFlatListTab *tab = CurrentTab();
  if (tab && tab->Chapters->Copy(cut))
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::Copied), false);
}

void TFlatListEditor::PasteChapter() {
  TFlatListTab *tab = CurrentTab();
  if (!tab || Clipboard.IsEmpty())
    return;
  // The tab the chapter came from is found before Paste runs, while the clipboard still names its
  // list. It stays null if that tab has been closed.
  TFlatListTab *source = nullptr;
  for (const auto &candidate : Tabs)
    if (candidate && candidate->Chapters.get() == Clipboard.List)
      source = candidate.get();
  bool cut = false;
  if (tab->Chapters->Paste(&cut) < 0)
    return;
  // A cut takes the chapter out of the other tab, so its view needs its focus shown anew as well.
  if (source && source != tab)
    ShowListFocus(*source);
  ShowListFocus(*tab);
  ShowStatus(m_window, m_state.Options.ColorOK,
             cut ? GetDlgText(Dlg::CutPasteSuccessful) : GetDlgText(Dlg::CopyingCompletedSuccessfully), true);
}

void TFlatListEditor::MoveChapter(bool up) {
  TFlatListTab *tab = CurrentTab();
  if (tab && tab->Chapters->Move(up, m_state.Options.Looping) >= 0)
    ShowListFocus(*tab);
}

void TFlatListEditor::DragDrop(TFlatListTab &tab, int target, TListDropMode mode) {
  // The chapter that moves is the focused one; a refused move gives a negative row and leaves the
  // view alone.
  if (tab.Chapters->DropMove(tab.Chapters->Focused(), target, mode) >= 0)
    ShowListFocus(tab);
}

bool TFlatListEditor::MouseWheel(TFlatListTab &tab, bool awayFromUser) {
  if (!tab.Chapters->FocusedChapter())
    return false;
  if (tab.Chapters->StepFocus(!awayFromUser, m_state.Options.Looping))
    ShowListFocus(tab);
  // True even if the focus could not move, for example at the end of the list without Looping, so
  // the wheel counts as handled whenever a chapter has the focus.
  return true;
}

void TFlatListEditor::VSTPopup() {
  m_controls.PasteItem->setEnabled(!Clipboard.IsEmpty() && CurrentTab());
}

// ---------------------------------------------------------------------------------------------
// Columns

void TFlatListEditor::KeepCaptionsWhole(TFlatListTab &tab, int restColumn) {
  if (!tab.List)
    return;
  // Keeps ColumnResize from storing these widths as if the user had set them.
  QScopedValueRollback<bool> fitting(ColumnFitting, true);
  QHeaderView *header = tab.List->header();
  for (int column = 0; column < header->count(); ++column) {
    const int needed = header->sectionSizeHint(column);
    // Columns are only widened: a caption needing 80 pixels takes a column from 60 to 80 but
    // leaves one of 100 as it is. The rest column and hidden columns are left out.
    if (column != restColumn && !header->isSectionHidden(column) && header->sectionSize(column) < needed)
      header->resizeSection(column, needed);
  }
}

void TFlatListEditor::ColumnResize(TFlatListTab &tab, int column, int width) {
  int *setting = ColumnWidthSetting(column);
  // Skips widths set by the program, columns without a stored setting, and hidden columns, for
  // which the header reports a width of 0 that would wipe out the stored one.
  if (ColumnFitting || !setting || width <= 0 || !tab.List || tab.List->isColumnHidden(column))
    return;
  *setting = width;
  if (!ResizeAllTabs())
    return;
  // Setting a width in another tab reports a resize there, which would come back here without the
  // guard.
  QScopedValueRollback<bool> fitting(ColumnFitting, true);
  for (const auto &other : Tabs)
    if (other && other.get() != &tab && other->List)
      other->List->setColumnWidth(column, width);
}

void TFlatListEditor::HeaderDragged(TFlatListTab &tab) {
  if (ColumnFitting || !tab.List)
    return;
  QHeaderView *header = tab.List->header();
  {
    // A column dragged before the Number column goes back behind it.
    QScopedValueRollback<bool> fitting(ColumnFitting, true);
    // Logical column 0 must stand at visual position 0. This is put right before the positions are
    // stored, so the stored order and the other tabs never get the wrong one.
    if (header->visualIndex(0) != 0)
      header->moveSection(header->visualIndex(0), 0);
  }
  StoreColumnPositions(*header);
  QScopedValueRollback<bool> fitting(ColumnFitting, true);
  for (const auto &other : Tabs)
    if (other && other.get() != &tab && other->List)
      PlaceHeaderColumns(*other->List->header());
}

// ---------------------------------------------------------------------------------------------
// Chapter panel

void TFlatListEditor::SetSettingsCaption(const QString &pattern) {
  SetCatalogueText(m_controls.SettingsSheet, TTextProperty::Caption, pattern);
}

bool TFlatListEditor::ChapterPanelActive() const {
  // isHidden, unlike isVisible, tells only whether the control itself was hidden, so the panel
  // also counts as active while the window around it is not on screen.
  return !Filling && !m_page.PgC_ChapSettings->isHidden();
}

void TFlatListEditor::ShowSettingsSheet() {
  // An open feature sheet holds the settings area, and the editor's own sheet must not push it
  // aside. HideSettingsSheet follows the same rule.
  if (m_state.Run.OpenFeatureSheet != 0)
    return;
  const int sheet = m_page.PgC_ChapSettings->indexOf(m_controls.SettingsSheet);
  m_page.PgC_ChapSettings->setTabVisible(sheet, true);
  m_page.PgC_ChapSettings->setCurrentIndex(sheet);
}

void TFlatListEditor::HideSettingsSheet() {
  if (m_state.Run.OpenFeatureSheet != 0)
    return;
  m_page.PgC_ChapSettings->setTabVisible(m_page.PgC_ChapSettings->indexOf(m_controls.SettingsSheet), false);
}

void TFlatListEditor::TakeNameFavorite(TLabeledEdit *edit) {
  TAuxiliaryPanelsHost *panels = HostOf<TAuxiliaryPanelsHost>(m_window);
  if (!edit || !panels || !panels->ShowFavorites(kFavoritesChapterName))
    return;
  const QString chosen = Favorites ? Favorites->ChosenText() : QString();
  const bool append = Favorites && Favorites->Append();
  QLineEdit *field = edit->edit();
  // Appending adds no separator: "Part" chosen for a field holding "Intro" gives "IntroPart".
  field->setText(append ? field->text() + chosen : chosen);
  field->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Keys

void TFlatListEditor::SetEditColor(TLabeledEdit *edit, TColor color) {
  if (!edit)
    return;
  QPalette palette = edit->edit()->palette();
  // Changes only the background of the field; the copied palette keeps its other colours.
  palette.setColor(QPalette::Base, toQColor(color));
  edit->edit()->setPalette(palette);
}

// Does nothing here. RunPanelEditCommand calls it before the focus leaves a time edit for another
// chapter.
void TFlatListEditor::LeavingTimeEdit(TLabeledEdit *) {}

bool TFlatListEditor::RunEditorCommand(const QString &) {
  // False means not handled, so HandleHotKey goes on to RunListCommand.
  return false;
}

// Handles keys from the current tab's list and from the edits that PanelEditOf recognises. Returns
// whether a command ran, and sets the key to 0 in that case so that the caller does not act on it
// again.
bool TFlatListEditor::HandleHotKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  TFlatListTab *tab = CurrentTab();
  const bool fromList = tab && sender && sender == tab->List.data();
  const TPanelEditKey panelEdit = sender ? PanelEditOf(sender) : TPanelEditKey();
  if (!fromList && !panelEdit.Edit)
    return false;
  const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  bool used = false;
  if (fromList && key == Qt::Key_V &&
      (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
    // Chapter text from the system clipboard: fixed keys, looked up nowhere.
    CallHost(HostOf<TFileImportHost>(m_window), &TFileImportHost::PasteChapters, mods == Qt::ControlModifier);
    used = true;
  } else if (HotKeys) {
    // These names are lookup keys into the hotkey table, so a changed spelling would cut the
    // control off from its assigned keys.
    const QString control = fromList             ? QStringLiteral("VST - Chapters")
                            : panelEdit.NameLine ? QStringLiteral("Edit - Chapter Name")
                                                 : QStringLiteral("Edit - Chapter Time");
    // The table works with virtual key codes, hence the conversion from Qt's. For the list,
    // RunEditorCommand is asked first, so an editor can take a command before the shared ones see
    // it.
    const QString command = HotKeys->FindHotkeyCommand(QLatin1String(m_kind.HotkeySection), control,
                                                       QtKeyToVirtualKey(key), shift);
    if (!command.isEmpty())
      used = fromList ? RunEditorCommand(command) || RunListCommand(command)
                      : RunPanelEditCommand(command, panelEdit);
  }
  if (used)
    key = 0;
  return used;
}

namespace {

// The focus moves as by a key: an edit entered so shows its text selected, and typing replaces it.
void FocusIfPossible(QWidget *widget) {
  if (widget && widget->isEnabled() && widget->isVisible())
    widget->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace

bool TFlatListEditor::RunPanelEditCommand(const QString &command, const TPanelEditKey &panelEdit) {
  auto is = [&command](const char *name) { return command == QLatin1String(name); };
  if (is("Select Prior Element") || is("Select Next Element")) {
    // Has to happen before the step, while the chapter the typed time belongs to still has the
    // focus.
    if (!panelEdit.NameLine)
      LeavingTimeEdit(panelEdit.Edit);
    StepTreeFocus(CurrentList(), is("Select Next Element"));
    // The focus goes back to the same edit, so one can walk through the chapters field by field.
    // For a name line with autoFocusValues on, it is not set here.
    if (!panelEdit.NameLine || !m_state.Options.autoFocusValues)
      FocusIfPossible(panelEdit.Edit->edit());
  } else if (panelEdit.NameLine && is("Open Text Favorites")) {
    // Reached only from a name line; in a time edit the same command falls through to false and
    // the key stays unused.
    NameFavorites(panelEdit.NameLine);
  } else if (is("Back To Main Component")) {
    FocusIfPossible(CurrentList());
  } else {
    return false;
  }
  return true;
}

// Maps the command names of the hotkey table to the chapter, tab and shell operations. The names
// must match the table exactly; an unknown one gives false.
bool TFlatListEditor::RunListCommand(const QString &command) {
  auto is = [&command](const char *name) { return command == QLatin1String(name); };
  // TimeEdit and NameEdit may give null, which FocusIfPossible ignores.
  auto focusEdit = [](TLabeledEdit *edit) { FocusIfPossible(edit ? edit->edit() : nullptr); };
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
    focusEdit(TimeEdit());
  else if (is("Focus - Chapter Name"))
    focusEdit(NameEdit());
  else if (is("Duplicate Tab"))
    DuplicateTab(CurrentIndex);
  else if (is("Save File"))
    Save();
  else if (is("Save File As"))
    SaveAs();
  else if (is("Multi Chapters"))
    OpenMultiChapters(m_window);
  else if (is("Chapter Naming"))
    OpenChapterNaming(m_window);
  else if (is("Time Adjustment"))
    OpenTimeEdit(m_window);
  else if (is("FPS Files - Append Mode"))
    OpenFrameFiles(m_window, false);
  else if (is("FPS Files"))
    OpenFrameFiles(m_window, true);
  else if (is("Disc Files - Append Mode"))
    OpenDiscFiles(m_window, false);
  else if (is("Disc Files"))
    OpenDiscFiles(m_window, true);
  else if (is("Append Files"))
    CallHost(HostOf<TFileImportHost>(m_window), &TFileImportHost::OpenFiles, true);
  else if (is("Append Disc Or Folder"))
    CallHost(HostOf<TFileImportHost>(m_window), &TFileImportHost::OpenDiscFolder, true);
  else
    return false;
  // True says that the command was known, not that it changed anything: "Paste Element" with an
  // empty clipboard still uses up the key. Mind the flags above: append mode is false for the
  // frame and disc file dialogs but true for OpenFiles and OpenDiscFolder.
  return true;
}

}  // namespace quillon
