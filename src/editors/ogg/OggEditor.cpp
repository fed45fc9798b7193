// The OGG/OGM editor object: its routines in the shell's registry, the settings panel of the
// focused chapter, the list columns, the hotkeys and the status-bar help. The tabs and the
// chapter, file and tool operations are the flat chapter-list editors' own.
#include "editors/ogg/OggEditor.h"

#include "editors/flatlist/FlatListMenus.h"
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"
#include "services/editors/naming/ChapterNamingWalk.h"
#include "services/editors/ogg/OggSettings.h"
#include "services/editors/typing/TypedTimes.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScopedValueRollback>

#include <algorithm>

namespace quillon {

namespace {

// These four are positions in the 16-pixel image list, so they have to change together with the
// order of the images there.
constexpr int kImageWithFile = 1;
constexpr int kImageShown = 5;
constexpr int kImageHidden = 7;
constexpr int kImageReset = 8;
// Pixels kept free beside the columns when the Name column's width is worked out from the tab's
// width.
constexpr int kNameColumnMargin = 24;

const TFlatListKind kOggKind{aeOGG,          "OGG-OGM Chapters",      Cmp::NewOggOgmFile,
                             kImageWithFile, TSaveDialogKind::OggOgm, ChapterFormat::Ogm};

// The page's controls the list editors share, as the OGG/OGM editor has them.
TFlatListControls OggControls(const TFrm_uvo *window) {
  // Everything is fetched from the window because this runs for the base class's initialiser,
  // before the editor's own m_ui exists.
  const TChapterEditorsPage &page = window->PageControls<TChapterEditorsPage>();
  const TOggSheet &sheet = window->PageControls<TOggSheet>();
  const TOggMenus &menus = window->PageControls<TOggMenus>();
  return {.Pages = page.PgC_ChapsOGG,
          .SettingsSheet = page.TaS_ChapSet_OGG,
          .ChapterPanel = sheet.Pan_ChapSet_OGG,
          .DuplicateTimesButton = sheet.SpB_qN_OGG_DelChapsByDupTimes,
          .ListMenu = menus.PoM_OGG_VST,
          .HeaderMenu = menus.PoM_OGG_VSTHeader,
          .PasteItem = menus.Mit_OGG_VST_Paste};
}

}  // namespace

// Empty when automatic naming is off, and the bare name when numbering is off. Otherwise index 0
// with a length of 2 and the name "Chapter" gives "Chapter 01" with the name first, or "01.
// Chapter" with the number first.
QString OGGAutoChapName(int index) {
  const TOggSettings &s = OggSettings();
  if (!s.autoChapNamed)
    return {};
  const QString name = FollowLanguage(Cmp::Chapter, s.autoChapName);
  if (!s.autoChapNumbered)
    return name;
  // The length is a minimum, not a limit: index 99 with a length of 2 still gives "100". A
  // negative setting counts as 0, which means no padding.
  const QString number =
      QString::number(index + 1).rightJustified(std::max(s.autoChapNumLenght, 0), QLatin1Char('0'));
  return s.autoChapNameFirst ? name + QLatin1Char(' ') + number : number + QStringLiteral(". ") + name;
}

// The two time rules are copied at this moment, while FillTexts captures nothing and reads the
// naming settings anew for each chapter it fills.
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

TOGG::TOGG(TFrm_uvo *window, const TWindowState &state)
    : TFlatListEditorOf(window, state, kOggKind, OggControls(window)),
      m_ui(window->PageControls<TOggSheet>()),
      m_servedLists(window->SharedHosts(), this) {
  m_ui.LaE_qN_OGG_ChapTime->setLabelCaption(GetCmpText(Cmp::TimeStamp));
  m_ui.LaE_qN_OGG_ChapName->setLabelCaption(GetCmpText(Cmp::Name));

  // The image list may be missing; the editor then works without these icons, so each use below is
  // guarded.
  auto *images16 = ImageListOf(window, kImL16);
  if (images16)
    m_page.PgC_ChapSettings->setTabIcon(m_page.PgC_ChapSettings->indexOf(m_page.TaS_ChapSet_OGG),
                                        images16->icon(kImageWithFile));
  DecorateFavoritesButton(m_ui.SpB_qN_OGG_ChapNameFavs);
  const TOggMenus &menus = window->PageControls<TOggMenus>();
  if (images16)
    menus.Mit_OGG_VSTHeader_ResetCols->setIcon(images16->icon(kImageReset));
  QAction *showNumber = menus.Mit_OGG_VSTHeader_ShowColChapNum;
  showNumber->setCheckable(true);
  showNumber->setChecked(OggSettings().ColShowChapNumber);
  if (images16)
    showNumber->setIcon(images16->icon(OggSettings().ColShowChapNumber ? kImageShown : kImageHidden));
  // Hidden until ShowFocusedChapter finds a chapter to show.
  m_controls.ChapterPanel->hide();
  WireControls();
  RegisterRoles(true);
  // The bar buttons and menu items of the routines just connected work from now on.
  if (TXBar *bars = BarHolderOf(window))
    bars->UpdateButtonStates();
}

// The tabs are released in this destructor's body, while the members and the overrides of this
// class still exist. Once the base destructor runs, a virtual call would no longer reach them.
TOGG::~TOGG() {
  ReleaseTabs();
  RegisterRoles(false);
}

bool TOGG::OpenChapterList(const TSimpleChaps &list, const QString &caption) {
  TOGGTab *tab = NewTab(true);
  if (!tab)
    return false;
  // The tab exists before the chapters are loaded into it; when none could be made, the caller
  // gets false and nothing is loaded.
  LoadFromSimpleChaps(list, true, tab);
  // The caption is applied only while the option for the user's own tab names is off.
  if (!m_state.Options.UserTabNaming && Pages())
    Pages()->setTabText(PageOf(tab), caption);
  return true;
}

// The factory through which the shared base code obtains tabs of this editor's own type, which the
// typed CurrentTab() relies on.
std::unique_ptr<TFlatListTab> TOGG::CreateTab(int index) {
  return std::make_unique<TOGGTab>(*this, index);
}

bool TOGG::AutoFirstChapter() const {
  return OggSettings().autoFirstChap;
}

// Hands out the settings field itself, so a caller assigning to the result changes the stored
// folder even though the method is const.
QString &TOGG::LastDir() const {
  return OggSettings().LastDir;
}

// The routines that differ from the other list editor's; RegisterSharedRoles has the rest.
void TOGG::RegisterRoles(bool fill) {
  RegisterSharedRoles(fill);
}

void TOGG::ToggleColumn(int column) {
  if (column == 0)
    ToggleColChapNum();
}

bool TOGG::ApplyChapterNaming(const TChapNamingValues &v, QStringList &names) {
  // NameChapters returns nothing, so the verdict comes from this separate check. It is taken first
  // because naming may change the chapters and draw lines from the list.
  const bool refused = NamingRefused(v);
  NameChapters(v.ChapName, v.Numbered, names, v.FixedCount, v.KeepOrgName, v.StopIfNameListEmpty,
               v.NameListGlobal, v.ApplyToAllTabs, v.ActionRange, v.NameFirst, v.NumberLength);
  return !refused;
}

namespace {

constexpr THelpRow<TOggSheet, TOGG> kOggSheetHelp[] = {
    {ControlOf<&TOggSheet::SpB_qN_OGG_ChapNameFavs>, Cmp::OpenTextFavorites},
};

}  // namespace

void TOGG::WireControls() {
  // textChanged also fires when code calls setText, not just on typing. That is why the places
  // that fill these edits set Filling around the call.
  connect(m_ui.LaE_qN_OGG_ChapTime->edit(), &QLineEdit::textChanged, this,
          [this] { ChapSettingsChange(true); });
  // The line edit inside the labelled edit receives the focus events, so the filter sits on it and
  // not on the outer control.
  m_ui.LaE_qN_OGG_ChapTime->edit()->installEventFilter(this);
  connect(m_ui.LaE_qN_OGG_ChapName->edit(), &QLineEdit::textChanged, this,
          [this] { ChapSettingsChange(false); });
  connect(m_ui.SpB_qN_OGG_ChapNameFavs, &QToolButton::clicked, this, [this] { ChapNameFavorites(); });
  DeclareStatusHelp(m_ui, *this, kOggSheetHelp);
  WireSharedControls();
}

bool TOGG::eventFilter(QObject *watched, QEvent *event) {
  // Leaving the time edit for another control checks it; the window losing the focus does not.
  if (event->type() == QEvent::FocusOut && watched == m_ui.LaE_qN_OGG_ChapTime->edit()) {
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // A popup, such as the edit's own context menu, takes the focus only for a while, so the edit
    // is treated as still going on.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      ChapTimeExit();
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Settings panel

void TOGG::ShowFocusedChapter(TFlatListTab &tab) {
  // Filling also stops a nested call while the panel is being written.
  if (Filling || m_controls.Pages->isHidden())
    return;
  const TChapData *chapter = tab.Chapters->FocusedChapter();
  if (!chapter) {
    SetSettingsCaption(QString());
    m_controls.ChapterPanel->hide();
    return;
  }
  // A new display ends any edit in progress. Without the reset, a later refused text could bring
  // back a time remembered from an earlier edit of the same chapter.
  m_timeBeforeEdit = {};
  {
    // The inner block ends the filling state before the focus is moved below, so changes made from
    // then on count as the user's.
    QScopedValueRollback<bool> filling(Filling, true);
    ShowSettingsSheet();
    m_controls.ChapterPanel->show();
    m_ui.LaE_qN_OGG_ChapTime->edit()->setText(chapter->TimeText);
    // Removes the error colour a refused time may have left for the previous chapter.
    SetEditColor(m_ui.LaE_qN_OGG_ChapTime, clWhite);
    m_ui.LaE_qN_OGG_ChapName->edit()->setText(chapter->Name);
    SetSettingsCaption(chapter->Number + QStringLiteral(". {Chapter}"));
    m_ui.SpB_qN_OGG_ChapNameFavs->setEnabled(HostOf<TAuxiliaryPanelsHost>(Window()) != nullptr);
  }
  AutoFocusControl(m_ui.LaE_qN_OGG_ChapName->edit(), tab.List);
}

// Runs on each change of either edit and writes straight into the focused chapter, so there is no
// separate step that accepts the input.
void TOGG::ChapSettingsChange(bool timeChanged) {
  TOGGTab *tab = CurrentTab();
  if (!ChapterPanelActive() || !tab)
    return;
  TChapData *chapter = tab->Chapters->FocusedChapter();
  if (!chapter)
    return;
  if (timeChanged) {
    // Remembers the time at the first change only, while the chapter still holds its old value.
    // Say it stands at 10 s and the typing passes through a readable 1 s before becoming
    // unreadable: the chapter was set to 1 s on the way, yet goes back to 10 s.
    if (m_timeBeforeEdit.chapter != chapter)
      m_timeBeforeEdit = {chapter, chapter->TimeNs, chapter->TimeText};
    const QString text = m_ui.LaE_qN_OGG_ChapTime->edit()->text();
    const TTypedTime time = ReadTypedTime(text);
    // Tests whether there is a value, not whether it is non-zero, so a chapter at time 0 is
    // accepted.
    if (!time.ns) {
      // Refused like any unreadable time: the chapter keeps the time it had before the edit.
      RestoreTimeBeforeEdit(*chapter);
      SetEditColor(m_ui.LaE_qN_OGG_ChapTime, m_state.Options.ColorTimeError);
      ShowStatus(m_window, m_state.Options.ColorError, time.reason, false);
    } else {
      SetEditColor(m_ui.LaE_qN_OGG_ChapTime, clWhite);
      // Clears just the messages that begin like a time refusal; other status texts stay.
      ClearStatusStartingWith(m_window, TypedTimeRefusalStart());
      chapter->SetTime(*time.ns);
    }
  } else {
    chapter->Name = m_ui.LaE_qN_OGG_ChapName->edit()->text();
  }
  // The model is not told of direct changes to a chapter, so the whole row is announced as changed
  // for the list to redraw it.
  const int row = tab->Chapters->Focused();
  emit tab->Model->dataChanged(tab->Model->index(row, 0),
                               tab->Model->index(row, tab->Model->columnCount() - 1));
}

void TOGG::ChapTimeExit() {
  TOGGTab *tab = CurrentTab();
  if (!ChapterPanelActive() || !tab)
    return;
  TChapData *chapter = tab->Chapters->FocusedChapter();
  if (!chapter)
    return;
  // The edit ends here; a refused text gives back the time from before it.
  const bool refused = !ParseTypedTime(m_ui.LaE_qN_OGG_ChapTime->edit()->text());
  // Checked again from the text, because leaving the field can follow a refused entry that is
  // still standing there.
  if (refused)
    RestoreTimeBeforeEdit(*chapter);
  // Forgotten in both cases, so the next change remembers a fresh starting time. An accepted text
  // needs nothing more, since ChapSettingsChange has already stored it.
  m_timeBeforeEdit = {};
  if (!refused)
    return;
  ShowTimeFormatError(m_window);
  SetEditColor(m_ui.LaE_qN_OGG_ChapTime, clWhite);
  {
    // Putting the old text back is marked as filling, so that it is not taken for a new edit.
    QScopedValueRollback<bool> filling(Filling, true);
    m_ui.LaE_qN_OGG_ChapTime->edit()->setText(chapter->TimeText);
  }
  const int row = tab->Chapters->Focused();
  emit tab->Model->dataChanged(tab->Model->index(row, 0),
                               tab->Model->index(row, tab->Model->columnCount() - 1));
}

void TOGG::RestoreTimeBeforeEdit(TChapData &chapter) const {
  // Does nothing when no edit is remembered or when it belongs to another chapter, which keeps one
  // chapter's time from being written into another.
  if (m_timeBeforeEdit.chapter != &chapter)
    return;
  // Both fields are put back as they were, so the text returns exactly and is not formatted anew
  // from the nanoseconds.
  chapter.TimeNs = m_timeBeforeEdit.ns;
  chapter.TimeText = m_timeBeforeEdit.text;
}

void TOGG::ChapNameFavorites() {
  TakeNameFavorite(m_ui.LaE_qN_OGG_ChapName);
}

// ---------------------------------------------------------------------------------------------
// Columns

void TOGG::ApplyColumns(TFlatListTab &tab) {
  if (!tab.List)
    return;
  TOggSettings &s = OggSettings();
  // Positions must be 1 and 2 in some order (the Number column stays first).
  const bool validPositions =
      (s.ColPosChapTime == 1 && s.ColPosChapName == 2) || (s.ColPosChapTime == 2 && s.ColPosChapName == 1);
  // The correction goes into the settings themselves. A stored pair such as 0 and 2 would
  // otherwise push the Number column from its first place.
  if (!validPositions) {
    s.ColPosChapTime = 1;
    s.ColPosChapName = 2;
  }
  // QHeaderView signals moves and width changes made by code just like a user's dragging; the flag
  // marks these as the editor's own.
  QScopedValueRollback<bool> fitting(ColumnFitting, true);
  PlaceHeaderColumns(*tab.List->header());
  tab.List->setColumnHidden(0, !s.ColShowChapNumber);
  tab.List->setColumnWidth(0, s.ColWidthChapNumber);
  tab.List->setColumnWidth(1, s.ColWidthChapTime);
  const TOGGTab *current = CurrentTab();
  // The width comes from the current tab, which need not be the one being set up. With a sheet of
  // 600 and both other columns at 100, the Name column gets 600 - 100 - 24 - 100 = 376. Without a
  // current tab the result is negative and the lower limit of 20 applies.
  const int sheetWidth = current && current->TabSheet ? current->TabSheet->width() : 0;
  int nameWidth = sheetWidth - s.ColWidthChapTime - kNameColumnMargin;
  if (s.ColShowChapNumber)
    nameWidth -= s.ColWidthChapNumber;
  tab.List->setColumnWidth(2, std::max(nameWidth, 20));
  KeepCaptionsWhole(tab, 2);
}

int *TOGG::ColumnWidthSetting(int column) const {
  // The Name column fills the rest of the tab.
  TOggSettings &s = OggSettings();
  // A null pointer tells the caller that the column has no stored width.
  return column == 0 ? &s.ColWidthChapNumber : column == 1 ? &s.ColWidthChapTime : nullptr;
}

bool TOGG::ResizeAllTabs() const {
  return OggSettings().ColResizeAll;
}

// Sections keep their logical numbers 1 and 2 when moved, so this saves where each is now seen.
// With Name dragged before Time, Time is stored as 2 and Name as 1.
void TOGG::StoreColumnPositions(const QHeaderView &header) {
  TOggSettings &s = OggSettings();
  s.ColPosChapTime = header.visualIndex(1);
  s.ColPosChapName = header.visualIndex(2);
}

void TOGG::PlaceHeaderColumns(QHeaderView &header) const {
  const TOggSettings &s = OggSettings();
  // moveSection takes visual positions, and each move can shift the others, so the position is
  // looked up anew every time. With Time at 2 and Name at 1, moving Time to 2 already brings Name
  // to 1, and the last call changes nothing.
  header.moveSection(header.visualIndex(0), 0);
  header.moveSection(header.visualIndex(1), s.ColPosChapTime);
  header.moveSection(header.visualIndex(2), s.ColPosChapName);
}

void TOGG::ResizeNameColumns() {
  const TOggSettings &s = OggSettings();
  const TOGGTab *current = CurrentTab();
  const int sheetWidth = current && current->TabSheet ? current->TabSheet->width() : 0;
  // The same sum as in ApplyColumns; a change to one belongs in the other, or the column jumps at
  // the next resize. The result is used for every tab.
  int nameWidth = sheetWidth - s.ColWidthChapTime - kNameColumnMargin;
  if (s.ColShowChapNumber)
    nameWidth -= s.ColWidthChapNumber;
  QScopedValueRollback<bool> fitting(ColumnFitting, true);
  for (const auto &tab : Tabs)
    if (tab && tab->List) {
      tab->List->setColumnWidth(2, std::max(nameWidth, 20));
      KeepCaptionsWhole(*tab, 2);
    }
}

void TOGG::ResetColumns() {
  TOggSettings &s = OggSettings();
  // The settings come first because ApplyColumns reads them for each tab.
  s.ColShowChapNumber = true;
  s.ColWidthChapNumber = 100;
  s.ColWidthChapTime = 100;
  s.ColPosChapTime = 1;
  s.ColPosChapName = 2;
  for (const auto &tab : Tabs)
    if (tab)
      ApplyColumns(*tab);
  // ApplyColumns does not touch the menu, so the item's check mark and icon are set here.
  QAction *showNumber = m_window->PageControls<TOggMenus>().Mit_OGG_VSTHeader_ShowColChapNum;
  showNumber->setChecked(true);
  if (auto *images = ImageListOf(m_window, kImL16))
    showNumber->setIcon(images->icon(kImageShown));
}

void TOGG::ToggleColChapNum() {
  TOggSettings &s = OggSettings();
  s.ColShowChapNumber = !s.ColShowChapNumber;
  QScopedValueRollback<bool> fitting(ColumnFitting, true);
  for (const auto &tab : Tabs) {
    if (!tab || !tab->List)
      continue;
    // Works from each tab's own Name width, so a width that differs between tabs is kept. The
    // Number column's width moves to or from Name: at 376 and 100, hiding gives 476 and showing
    // gives 376 again, never below 20.
    const int name = tab->List->columnWidth(2);
    tab->List->setColumnHidden(0, !s.ColShowChapNumber);
    if (s.ColShowChapNumber) {
      tab->List->setColumnWidth(0, s.ColWidthChapNumber);
      tab->List->setColumnWidth(2, std::max(name - s.ColWidthChapNumber, 20));
    } else {
      tab->List->setColumnWidth(2, name + s.ColWidthChapNumber);
    }
  }
  QAction *showNumber = m_window->PageControls<TOggMenus>().Mit_OGG_VSTHeader_ShowColChapNum;
  showNumber->setChecked(s.ColShowChapNumber);
  if (auto *images = ImageListOf(m_window, kImL16))
    showNumber->setIcon(images->icon(s.ColShowChapNumber ? kImageShown : kImageHidden));
}

// ---------------------------------------------------------------------------------------------
// Keys and help

TFlatListEditor::TPanelEditKey TOGG::PanelEditOf(const QObject *sender) const {
  // Compares with the labelled edits, not the line edits inside them; a sender that is neither
  // gets an empty key.
  if (sender == m_ui.LaE_qN_OGG_ChapName)
    return {m_ui.LaE_qN_OGG_ChapName.get(), 1};
  if (sender == m_ui.LaE_qN_OGG_ChapTime)
    return {m_ui.LaE_qN_OGG_ChapTime.get(), 0};
  return {};
}

}  // namespace quillon
