// The multiAVCHD editor's chapter panel (the focused chapter's time, thumbnail and four name
// lines), the columns of the tabs' lists with their header menu, the hotkeys and the help texts.
#include "editors/avchd/AvchdEditor.h"

#include "editors/flatlist/FlatListMenus.h"
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "headless/texts/TextCatalogue.h"
#include "model/time/TimeTexts.h"
#include "services/editors/avchd/AvchdSettings.h"
#include "services/editors/typing/TypedTimes.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/texts/Recaption.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageHelp.h"
#include "shell/window/PageNavigation.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QScopedValueRollback>

#include <algorithm>

namespace quillon {

namespace {

constexpr int kImageShown = 5;
constexpr int kImageHidden = 7;
constexpr int kImageReset = 8;
// Room that NameColumnWidth subtracts from the sheet width on top of the other shown columns, so
// that Name 1 doesn't claim the full rest.
constexpr int kNameColumnMargin = 24;
// Matches the widths ResetColumns hands out: 80 for the number, 5 times 100 for the columns other
// than Name 1, and kNameColumnMargin, so 80 + 500 + 24 = 604. A change to one of these widths
// needs a change here too.
constexpr int kResetNameMargin = 604;
constexpr int kMinNameWidth = 100;

// The settings of the column widths, positions and visibility, by column.
int &WidthSetting(int column) {
  TAvchdSettings &s = AvchdSettings();
  switch (column) {
    case acNumber:
      return s.ColWidthChapNumber;
    case acTime:
      return s.ColWidthChapTime;
    case acName1:
      return s.ColWidthChapName1;
    case acName2:
      return s.ColWidthChapName2;
    case acName3:
      return s.ColWidthChapName3;
    case acName4:
      return s.ColWidthChapName4;
    // The default takes acThumbnail and also an index out of range, so a caller with an unchecked
    // column must test it first, as ColumnWidthSetting does.
    default:
      return s.ColWidthThumbnail;
  }
}

// The stored visual position of a column. The number column has none, as PlaceColumns pins it to
// position 0; callers that dereference the result start their loop at acTime.
int *PositionSetting(int column) {
  TAvchdSettings &s = AvchdSettings();
  switch (column) {
    case acTime:
      return &s.ColPosChapTime;
    case acName1:
      return &s.ColPosChapName1;
    case acName2:
      return &s.ColPosChapName2;
    case acName3:
      return &s.ColPosChapName3;
    case acName4:
      return &s.ColPosChapName4;
    case acThumbnail:
      return &s.ColPosThumbnail;
    default:
      return nullptr;
  }
}

// The shown setting of an optional column; nullptr for Time stamp and Name 1, always shown.
bool *ShownSetting(int column) {
  TAvchdSettings &s = AvchdSettings();
  switch (column) {
    case acNumber:
      return &s.ColShowChapNumber;
    case acName2:
      return &s.ColShowChapName2;
    case acName3:
      return &s.ColShowChapName3;
    case acName4:
      return &s.ColShowChapName4;
    case acThumbnail:
      return &s.ColShowThumbnail;
    default:
      return nullptr;
  }
}

// A column without a shown setting counts as shown, so Time stamp and Name 1 can't be hidden
// through the settings.
bool IsShown(int column) {
  const bool *shown = ShownSetting(column);
  return !shown || *shown;
}

// The header menu's item that shows or hides the column; none for the columns always shown.
QAction *HeaderItemOf(const TAvchdMenus &menus, int column) {
  switch (column) {
    case acNumber:
      return menus.Mit_AVCHD_VSTHeader_ShowColChapNum;
    case acName2:
      return menus.Mit_AVCHD_VSTHeader_ShowColChapName2;
    case acName3:
      return menus.Mit_AVCHD_VSTHeader_ShowColChapName3;
    case acName4:
      return menus.Mit_AVCHD_VSTHeader_ShowColChapName4;
    case acThumbnail:
      return menus.Mit_AVCHD_VSTHeader_ShowColThumbnail;
    default:
      return nullptr;
  }
}

// Stored positions are valid when columns 1 to 6 take the positions 1 to 6 once each.
bool ValidPositions() {
  std::vector<int> positions;
  for (int column = acTime; column < acColumnCount; ++column) positions.push_back(*PositionSetting(column));
  // Sorted, a valid set reads 1, 2, 3, 4, 5, 6. With 1, 2, 2, 4, 5, 6 the check fails at index 2,
  // where 2 stands instead of 3, so duplicates, gaps and values out of range are all caught by one
  // comparison.
  std::sort(positions.begin(), positions.end());
  for (int i = 0; i < int(positions.size()); ++i)
    if (positions[size_t(i)] != i + 1)
      return false;
  return true;
}

// Moves the header's sections to the stored positions, with the number column first. The positions
// must have passed ValidPositions or been reset, because moveSection takes visual indexes that
// have to exist in the header.
void PlaceColumns(QHeaderView *header) {
  header->moveSection(header->visualIndex(acNumber), 0);
  // In order of position, so that each move lands where the setting says.
  std::vector<std::pair<int, int>> order;
  for (int column = acTime; column < acColumnCount; ++column)
    order.push_back({*PositionSetting(column), column});
  // Going upwards, a section is taken from its target position or from further right, so the ones
  // already placed to the left don't shift. In another order a later move could push a placed
  // column away again.
  std::sort(order.begin(), order.end());
  for (const auto &[position, column] : order) header->moveSection(header->visualIndex(column), position);
}

constexpr THelpRow<TAvchdSheet, TAVCHD> kAvchdSheetHelp[] = {
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName1Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName2Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName3Favs>, Cmp::OpenTextFavorites},
    {ControlOf<&TAvchdSheet::SpE_qN_AVCHD_ChapName4Favs>, Cmp::OpenTextFavorites},
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Chapter panel

void TAVCHD::WireControls() {
  // textChanged also fires when the code itself calls setText, not just on typing. That is why the
  // methods that fill these edits raise Filling around it.
  auto watchChanges = [this](TLabeledEdit *edit, int field) {
    connect(edit->edit(), &QLineEdit::textChanged, this, [this, field] { ChapSettingsChange(field); });
  };
  watchChanges(m_ui.LaE_qN_AVCHD_ChapTime, 0);
  watchChanges(m_ui.LaE_qN_AVCHD_ChapThumbnail, 1);
  for (int line = 1; line <= 4; ++line) watchChanges(NameLineEdit(line), line + 1);
  for (TLabeledEdit *edit : {m_ui.LaE_qN_AVCHD_ChapTime.get(), m_ui.LaE_qN_AVCHD_ChapThumbnail.get()})
    edit->edit()->installEventFilter(this);
  if (auto *images16 = ImageListOf(m_window, kImL16))
    m_page.PgC_ChapSettings->setTabIcon(m_page.PgC_ChapSettings->indexOf(m_controls.SettingsSheet),
                                        images16->icon(Kind().ImageWithFile));
  for (int line = 1; line <= 4; ++line) {
    TSpeedButton *favorites = NameFavoritesButton(line);
    DecorateFavoritesButton(favorites);
    connect(favorites, &QToolButton::clicked, this, [this, line] { ChapNameFavorites(line); });
  }
  DeclareStatusHelp(m_ui, *this, kAvchdSheetHelp);
  WireSharedControls();
}

bool TAVCHD::eventFilter(QObject *watched, QEvent *event) {
  // Leaving a time edit for another control checks it; the window losing the focus does not.
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // A popup, such as the edit's own context menu, or a switch to another window takes the focus
    // only for a while. Checking then would replace a half-typed time and report an error too
    // early.
    const bool leaves = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    if (leaves && watched == m_ui.LaE_qN_AVCHD_ChapTime->edit())
      ChapTimesExit(true);
    else if (leaves && watched == m_ui.LaE_qN_AVCHD_ChapThumbnail->edit())
      ChapTimesExit(false);
    else if (leaves && watched == m_ui.LaE_AVCHD_Thumbnail_Movie->edit())
      ThumbnailDurationExit(true);
    else if (leaves && watched == m_ui.LaE_AVCHD_Thumbnail_Variable->edit())
      ThumbnailDurationExit(false);
  }
  // The event is passed on in each case, so the edit still does its own work on losing the focus.
  return QObject::eventFilter(watched, event);
}

// Fills the panel from the tab's focused chapter, or hides it with the generator panel when there
// is none. It does nothing while Filling is set, which stops a nested call from overwriting edits
// that are just being filled.
void TAVCHD::ShowFocusedChapter(TFlatListTab &tab) {
  if (Filling || m_controls.Pages->isHidden())
    return;
  const TChapData *chapter = tab.Chapters->FocusedChapter();
  if (!chapter) {
    SetSettingsCaption(QString());
    m_controls.ChapterPanel->hide();
    m_ui.Pan_AVCHD_ThumbnailGenerator->hide();
    return;
  }
  {
    // Limited to this block, so that Filling has its old value again before the focus moves below.
    // The rollback also restores it on an early exit.
    QScopedValueRollback<bool> filling(Filling, true);
    ShowSettingsSheet();
    if (!ThumbnailGeneratorShown()) {
      m_controls.ChapterPanel->show();
      m_ui.Pan_AVCHD_ThumbnailGenerator->show();
    }
    auto fill = [](TLabeledEdit *edit, const QString &text) { edit->edit()->setText(text); };
    fill(m_ui.LaE_qN_AVCHD_ChapTime, chapter->TimeText);
    fill(m_ui.LaE_qN_AVCHD_ChapThumbnail, AvchdThumbnailText(*chapter));
    // The colour belongs to the edit and not to the chapter, so an error colour left by the
    // chapter shown before has to be cleared.
    SetEditColor(m_ui.LaE_qN_AVCHD_ChapTime, clWhite);
    SetEditColor(m_ui.LaE_qN_AVCHD_ChapThumbnail, clWhite);
    for (int line = 1; line <= 4; ++line) fill(NameLineEdit(line), AvchdName(*chapter, line));
    SetSettingsCaption(chapter->Number + QStringLiteral(". {Chapter}"));
    for (int line = 1; line <= 4; ++line)
      NameFavoritesButton(line)->setEnabled(HostOf<TAuxiliaryPanelsHost>(Window()) != nullptr);
  }
  // While the generator is open the name edit doesn't take the focus.
  if (!ThumbnailGeneratorShown())
    AutoFocusControl(m_ui.LaE_qN_AVCHD_ChapName1->edit(), tab.List);
}

void TAVCHD::RepaintFocused(TFlatListTab &tab) {
  const int row = tab.Chapters->Focused();
  tab.Chapters->AnnounceChanged(row, row);
}

// Copies a typed text into the focused chapter and repaints its row, so the list follows each
// keystroke. For the two times just the text changes here; TimeNs and ExtraNs keep their old
// values until ChapTimesExit, which needs them to undo a refused text.
void TAVCHD::ChapSettingsChange(int field) {
  TAVCHDTab *tab = CurrentTab();
  if (!ChapterPanelActive() || !tab)
    return;
  TChapData *chapter = tab->Chapters->FocusedChapter();
  if (!chapter)
    return;
  if (field <= 1) {
    // A time text is taken as typed; its value only when the edit is left.
    TLabeledEdit *edit =
        field == 0 ? m_ui.LaE_qN_AVCHD_ChapTime.get() : m_ui.LaE_qN_AVCHD_ChapThumbnail.get();
    const QString text = edit->edit()->text();
    if (field == 0)
      chapter->TimeText = text;
    else
      chapter->Extra[atThumbnail] = text;
    const TTypedTime time = ReadTypedTime(text);
    SetEditColor(edit, time.ns ? clWhite : m_state.Options.ColorTimeError);
    // On a readable text only a message that begins like a typed-time refusal is cleared, so other
    // messages in the status bar stay.
    if (!time.ns)
      ShowStatus(m_window, m_state.Options.ColorError, time.reason, false);
    else
      ClearStatusStartingWith(m_window, TypedTimeRefusalStart());
  } else {
    const int line = field - 1;
    if (TLabeledEdit *edit = NameLineEdit(line))
      SetAvchdName(*chapter, line, edit->edit()->text());
  }
  RepaintFocused(*tab);
}

// Completes the edit begun in ChapSettingsChange: it stores the value, or goes back to the last
// one, and then brings the chapter's text, the edit and the list row into line.
void TAVCHD::ChapTimesExit(bool isTime) {
  TAVCHDTab *tab = CurrentTab();
  TLabeledEdit *edit = isTime ? m_ui.LaE_qN_AVCHD_ChapTime.get() : m_ui.LaE_qN_AVCHD_ChapThumbnail.get();
  if (!ChapterPanelActive() || !tab)
    return;
  TChapData *chapter = tab->Chapters->FocusedChapter();
  if (!chapter)
    return;
  const QString text = edit->edit()->text();
  // The value is taken only here, read once for the check and the store; a refused text (a time
  // past the largest one among them) gives back the time from before the edit.
  const std::optional<int64_t> ns = ParseTypedTime(text);
  QString shown;
  if (!ns) {
    ShowTimeFormatError(m_window);
    // The old value is still in nanoseconds here. With 90,000,000,000 stored and an unreadable
    // text typed, the edit shows 00:01:30.000 again.
    shown = NsToTime(TimeFormat::Millis, isTime ? chapter->TimeNs : chapter->ExtraNs);
  } else {
    (isTime ? chapter->TimeNs : chapter->ExtraNs) = *ns;
    // A text in the list's own shape stays as typed; any other becomes HH:MM:SS.mmm.
    shown = DetectTimeFormat(text) == TimeFormat::Millis ? text : NsToTime(TimeFormat::Millis, *ns);
  }
  if (isTime)
    chapter->TimeText = shown;
  else
    chapter->Extra[atThumbnail] = shown;
  {
    // The text written back is already in the chapter, so Filling marks this setText as the
    // program's own.
    QScopedValueRollback<bool> filling(Filling, true);
    edit->edit()->setText(shown);
    SetEditColor(edit, clWhite);
  }
  // After a refusal the user is put back into the edit, but only if it can take the focus; the
  // sheet may have been hidden or disabled in the meantime.
  if (!ns && edit->isVisible() && edit->isEnabled())
    edit->edit()->setFocus(Qt::OtherFocusReason);
  RepaintFocused(*tab);
}

void TAVCHD::ChapNameFavorites(int line) {
  TakeNameFavorite(line >= 1 && line <= 4 ? NameLineEdit(line) : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Columns

int TAVCHD::NameColumnWidth(bool reset) const {
  // The width is measured on the current tab, whichever tab it is then applied to. Without one it
  // counts as 0 and the result is kMinNameWidth.
  const TAVCHDTab *current = CurrentTab();
  const int sheetWidth = current && current->TabSheet ? current->TabSheet->width() : 0;
  if (reset)
    return std::max(sheetWidth - kResetNameMargin, kMinNameWidth);
  // The time column is added without a test because it can't be hidden. With a sheet of 1000, the
  // number at 80 and the other five at 100, others is 580 and Name 1 gets 1000 - 580 - 24 = 396.
  int others = WidthSetting(acTime);
  for (int column : {int(acNumber), int(acName2), int(acName3), int(acName4), int(acThumbnail)})
    if (IsShown(column))
      others += WidthSetting(column);
  return std::max(sheetWidth - others - kNameColumnMargin, kMinNameWidth);
}

// Brings one tab's header into the state of the settings: order, visibility, then widths. Name 1
// comes last because its width is worked out from the others.
void TAVCHD::ApplyColumns(TFlatListTab &tab) {
  if (!tab.List)
    return;
  // One bad position discards all six, since a single repaired value could collide with another.
  // The default order equals the column numbers and is written back to the settings.
  if (!ValidPositions())
    for (int column = acTime; column < acColumnCount; ++column) *PositionSetting(column) = column;
  // ColumnFitting marks the moves and resizes below as made by the program and not by the user
  // dragging the header.
  QScopedValueRollback<bool> fitting(ColumnFitting, true);
  PlaceColumns(tab.List->header());
  for (int column = 0; column < acColumnCount; ++column) {
    tab.List->setColumnHidden(column, !IsShown(column));
    if (column != acName1)
      tab.List->setColumnWidth(column, WidthSetting(column));
  }
  tab.List->setColumnWidth(acName1, NameColumnWidth(false));
  KeepCaptionsWhole(tab, acName1);
}

// Refits Name 1 in the tabs after a change of the available room. Without tabs it returns early,
// so the stored width isn't replaced by the minimum.
void TAVCHD::ResizeNameColumns() {
  if (TabCount() == 0)
    return;
  const int width = NameColumnWidth(false);
  AvchdSettings().ColWidthChapName1 = width;
  QScopedValueRollback<bool> fitting(ColumnFitting, true);
  for (const auto &tab : Tabs)
    if (tab && tab->List) {
      tab->List->setColumnWidth(acName1, width);
      KeepCaptionsWhole(*tab, acName1);
    }
}

int *TAVCHD::ColumnWidthSetting(int column) const {
  // The range check is needed because WidthSetting would answer an unknown column with the
  // thumbnail width. The pointer leads into the shared settings, so writing through it changes
  // them.
  return column >= 0 && column < acColumnCount ? &WidthSetting(column) : nullptr;
}

bool TAVCHD::ResizeAllTabs() const {
  return AvchdSettings().ColResizeAll;
}

// Takes over the order the user dragged the columns into. The number column isn't stored; if it
// had left position 0, another column would store 0, and ValidPositions would reject the set at
// the next ApplyColumns.
void TAVCHD::StoreColumnPositions(const QHeaderView &header) {
  for (int column = acTime; column < acColumnCount; ++column)
    *PositionSetting(column) = header.visualIndex(column);
}

void TAVCHD::PlaceHeaderColumns(QHeaderView &header) const {
  PlaceColumns(&header);
}

// Sets the header menu's ticks and icons from the settings. Methods that change visibility must
// call it afterwards, as ResetColumns and ToggleColumn do.
void TAVCHD::UpdateHeaderMenu() {
  auto *images = ImageListOf(m_window, kImL16);
  const TAvchdMenus &menus = m_window->PageControls<TAvchdMenus>();
  if (images)
    menus.Mit_AVCHD_VSTHeader_ResetCols->setIcon(images->icon(kImageReset));
  for (int column = 0; column < acColumnCount; ++column) {
    QAction *item = HeaderItemOf(menus, column);
    if (!item)
      continue;
    item->setCheckable(true);
    item->setChecked(IsShown(column));
    if (images)
      item->setIcon(images->icon(IsShown(column) ? kImageShown : kImageHidden));
  }
}

void TAVCHD::ResetColumns() {
  TAvchdSettings &s = AvchdSettings();
  // The settings are reset first, because PlaceColumns below reads the positions from them.
  for (int column = 0; column < acColumnCount; ++column) {
    if (bool *shown = ShownSetting(column))
      *shown = true;
    if (int *position = PositionSetting(column))
      *position = column;
  }
  {
    QScopedValueRollback<bool> fitting(ColumnFitting, true);
    const int nameWidth = NameColumnWidth(true);
    for (const auto &tab : Tabs) {
      if (!tab || !tab->List)
        continue;
      PlaceColumns(tab->List->header());
      for (int column = 0; column < acColumnCount; ++column) {
        tab->List->setColumnHidden(column, false);
        tab->List->setColumnWidth(column, column == acNumber ? 80 : 100);
      }
      // Name 1 got 100 in the loop like the others and is now set to the remaining room, 396 on a
      // sheet 1000 wide.
      tab->List->setColumnWidth(acName1, nameWidth);
    }
  }
  (void)s;
  UpdateHeaderMenu();
}

// Flips an optional column in all tabs at once. The setting changes before the width is measured,
// so NameColumnWidth already counts the new state: hiding a thumbnail column of 100 widens Name 1
// from 396 to 496. Columns that can't be hidden are ignored.
void TAVCHD::ToggleColumn(int column) {
  bool *shown = ShownSetting(column);
  if (!shown)
    return;
  *shown = !*shown;
  {
    QScopedValueRollback<bool> fitting(ColumnFitting, true);
    // Name 1 takes the room the other columns leave; its stored width stays.
    const int nameWidth = NameColumnWidth(false);
    for (const auto &tab : Tabs) {
      if (!tab || !tab->List)
        continue;
      tab->List->setColumnHidden(column, !*shown);
      if (*shown)
        tab->List->setColumnWidth(column, WidthSetting(column));
      tab->List->setColumnWidth(acName1, nameWidth);
    }
  }
  UpdateHeaderMenu();
}

// ---------------------------------------------------------------------------------------------
// Keys and help

TFlatListEditor::TPanelEditKey TAVCHD::PanelEditOf(const QObject *sender) const {
  // Returns the edit with its name line, 1 to 4, or with 0 for the two time edits. An empty result
  // means the sender isn't an edit of this panel.
  for (int line = 1; line <= 4; ++line)
    if (sender == NameLineEdit(line))
      return {NameLineEdit(line), line};
  for (TLabeledEdit *edit : {m_ui.LaE_qN_AVCHD_ChapTime.get(), m_ui.LaE_qN_AVCHD_ChapThumbnail.get()})
    if (sender == edit)
      return {edit, 0};
  return {};
}

// Returning false tells the caller that the command wasn't handled here; the name is compared
// exactly, including case.
bool TAVCHD::RunEditorCommand(const QString &command) {
  if (command != QLatin1String("Thumbnail Time Generator"))
    return false;
  OpenThumbnailGenerator();
  return true;
}

}  // namespace quillon
