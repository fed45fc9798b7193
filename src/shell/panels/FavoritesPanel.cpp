/*
 * Lets the user keep lists of favourite texts by category and pick one to use or append. The text
 * lists live in the shared Favorites store; the model holds only a pointer to it, a category and a
 * row count, so each edit changes the store first and then tells the model. ShowFavorites loads
 * the lists when needed, shows the category and runs the window modally. The buttons, direct mouse
 * selection and hotkey commands put a result into the store and end through ExitClick, which saves
 * changed lists and closes the window. ShowFavorites then reports whether a text was chosen.
 */
#include "shell/panels/FavoritesPanel.h"
#include "shell/window/BarFrames.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "headless/texts/TextCatalogue.h"
#include "services/panels/AuxiliaryPanelSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/stores/Favorites.h"
#include "shell/texts/AccessibleNames.h"
#include "shell/texts/PageCaptions.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

namespace {

// The first two are indexes into the image list kImL16 for the states of the direct selection
// button; kImagePanel is handed to SelectPanel instead.
constexpr int kImageOn = 5;
constexpr int kImageOff = 7;
constexpr int kImagePanel = 84;

// Gives an empty icon while there is no main window or image list, so callers need no check of
// their own.
QIcon smallImage(int index) {
  auto *images = MainWindow ? ImageListOf(MainWindow, kImL16) : nullptr;
  return images ? images->icon(index) : QIcon();
}

}  // namespace

// Gives the part of the window title that follows the favourites caption, with its own leading
// separator: category 7 gives " - eac3to". A category outside 1 to 11 gives an empty string
// without the separator, so the title then ends cleanly. A new category needs its case here, or
// its title stays without a name.
QString FavoritesCaption(int category) {
  const QString tags = QStringLiteral("Matroska Tags: ");
  const QString converter = GetCmpText(Cmp::Converter) + QStringLiteral(": ");
  QString caption;
  switch (category) {
    case 1:
      caption = tags + QStringLiteral("TagName");
      break;
    case 2:
      caption = tags + QStringLiteral("TagString_Binary");
      break;
    case 3:
      caption = GetCmpText(Cmp::ChapterName);
      break;
    case 4:
      caption = GetCmpText(Cmp::EditionName2);
      break;
    case 5:
      caption = converter + GetCmpText(Cmp::AlbumTitle);
      break;
    case 6:
      caption = converter + GetCmpText(Cmp::Performer);
      break;
    case 7:
      caption = QStringLiteral("eac3to");
      break;
    case 8:
      caption = QStringLiteral("Audio");
      break;
    case 9:
      caption = GetCmpText(Cmp::Subtitle);
      break;
    case 10:
      caption = QStringLiteral("Video");
      break;
    case 11:
      caption = GetCmpText(Cmp::MatroskaMenu) + QStringLiteral(": ") + GetCmpText(Cmp::MenuEditionName);
      break;
    default:
      return {};
  }
  return QStringLiteral(" - ") + caption;
}

// ---- Model ------------------------------------------------------------------------------------

TFavoritesModel::TFavoritesModel(QObject *parent) : QAbstractListModel(parent) {}

// Null until Show() has been given a store; the other methods treat that as an empty list.
const QStringList *TFavoritesModel::list() const {
  return m_store ? &m_store->Favorites(m_category) : nullptr;
}

// Answers from the count last announced to the view, not from the store. The store changes before
// the model is told, and the view must not see a new count outside the begin and end calls.
int TFavoritesModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : m_rows;
}

QVariant TFavoritesModel::data(const QModelIndex &index, int role) const {
  const QStringList *texts = list();
  // Both limits are needed: after a deletion in the store, the list is already one shorter than
  // m_rows until Removed() runs.
  if (!texts || !index.isValid() || index.row() >= m_rows || index.row() >= texts->size())
    return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
    return texts->at(index.row());
  return {};
}

Qt::ItemFlags TFavoritesModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

// The store is not copied or owned and has to outlive its use here. The whole model is reset
// because another category shares no rows with the one before; a null store gives an empty list.
void TFavoritesModel::Show(const TFavorites *store, int category) {
  beginResetModel();
  m_store = store;
  m_category = category;
  m_rows = list() ? int(list()->size()) : 0;
  endResetModel();
}

// Compares the store's count with the announced one and inserts the difference at the end. With
// m_rows 3 and 4 texts in the store, row 3 is inserted; when nothing was added it does nothing.
void TFavoritesModel::Appended() {
  const int rows = list() ? int(list()->size()) : 0;
  if (rows <= m_rows)
    return;
  beginInsertRows({}, m_rows, rows - 1);
  m_rows = rows;
  endInsertRows();
}

void TFavoritesModel::Changed(int row) {
  if (row >= 0 && row < m_rows)
    emit dataChanged(index(row), index(row));
}

// Takes the row as it was numbered before the deletion. m_rows has to drop between the begin and
// end calls, because the view asks for the new count when the removal ends.
void TFavoritesModel::Removed(int row) {
  if (row < 0 || row >= m_rows)
    return;
  beginRemoveRows({}, row, row);
  --m_rows;
  endRemoveRows();
}

// Both rows are positions in the list, as the store's MoveFavorite takes them. Moving row 1 to 3
// passes 4 to Qt, moving row 3 to 1 passes 1. Equal rows must be left out: Qt refuses such a move,
// and endMoveRows may not follow a refused begin.
void TFavoritesModel::Moved(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= m_rows || to >= m_rows)
    return;
  // Qt counts the destination before the move: moving down lands before row to + 1.
  beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
  endMoveRows();
}

// ---- List ---------------------------------------------------------------------------------------

TFavoritesList::TFavoritesList(QWidget *parent) : QListView(parent) {
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
  // The panel works with one row at a time: SelectedRow() reports a single row, and a drag moves
  // that one.
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Texts are changed through the edit field and EditClick, which also writes the store; editing
  // in place would bypass both.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// The base class handles the press first, so its own handling of the selection is done before the
// panel's handler may select a row itself.
void TFavoritesList::mousePressEvent(QMouseEvent *event) {
  QListView::mousePressEvent(event);
  emit mouseDown(mouseButtonCode(event->button()), event->position().toPoint());
}

void TFavoritesList::mouseReleaseEvent(QMouseEvent *event) {
  QListView::mouseReleaseEvent(event);
  emit mouseUp(mouseButtonCode(event->button()), event->position().toPoint());
}

// Only drags that began in this list are taken, since a drop here means reordering. Text dragged
// in from elsewhere is refused.
void TFavoritesList::dragEnterEvent(QDragEnterEvent *event) {
  if (event->source() == this)
    event->acceptProposedAction();
  else
    event->ignore();
}

void TFavoritesList::dragMoveEvent(QDragMoveEvent *event) {
  if (event->source() == this)
    event->acceptProposedAction();
  else
    event->ignore();
}

void TFavoritesList::dropEvent(QDropEvent *event) {
  if (event->source() != this) {
    event->ignore();
    return;
  }
  // The base class is not called, so Qt inserts no row by itself; the panel moves the text in the
  // store and the model.
  const QModelIndex target = indexAt(event->position().toPoint());
  // The move is done here; the drag itself must not remove anything.
  event->setDropAction(Qt::CopyAction);
  // Plain accept() keeps the copy action set above; acceptProposedAction() would put the proposed
  // action back, and after a move the view removes the dragged row.
  event->accept();
  // A drop on the empty area reports -1, which DragDrop turns into the last row.
  emit dropped(target.isValid() ? target.row() : -1);
}

// ---- Panel --------------------------------------------------------------------------------------

TFavoritesSheet BuildFavoritesPanel(QWidget *parent) {
  auto *panel = Make<TPanel>(parent, QStringLiteral("Pan_Favorites"));
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(6, 6, 6, 6);
  auto *list = Make<TFavoritesList>(panel, QStringLiteral("LiB_Favorties"));
  layout->addWidget(list, 1);
  TLabeledEdit *text = AddLabeledEdit(panel, QStringLiteral("LaE_TextFav"));
  layout->addWidget(text);
  auto *bar = MakeBoxPanel(panel, QStringLiteral("Pan_FavXbar"), QBoxLayout::LeftToRight, 1, 1);
  DeclareBarFrames<TFavoritesSheet>({{.bar = bar}});
  bar->setFrameShape(QFrame::StyledPanel);
  auto button = [&](const char *name) { return AddBarButton(bar, QLatin1String(name), 16); };
  TSpeedButton *mouseDirect = button("SpB_FavXbar_MouseDirect");
  TSpeedButton *add = button("SpB_FavXbar_Add");
  TSpeedButton *change = button("SpB_FavXbar_Edit");
  TSpeedButton *del = button("SpB_FavXbar_Del");
  TSpeedButton *use = button("SpB_FavXbar_Use");
  TSpeedButton *append = button("SpB_FavXbar_Append");
  TSpeedButton *exit = button("SpB_FavXbar_Exit");
  layout->addWidget(bar);

  // Designated initialisers have to stand in the order in which TFavoritesSheet declares its
  // fields, so a new control must be placed to match.
  return TFavoritesSheet{
      .Pan_Favorites = panel,
      .LiB_Favorties = list,
      .LaE_TextFav = text,
      .SpB_FavXbar_MouseDirect = mouseDirect,
      .SpB_FavXbar_Add = add,
      .SpB_FavXbar_Edit = change,
      .SpB_FavXbar_Del = del,
      .SpB_FavXbar_Use = use,
      .SpB_FavXbar_Append = append,
      .SpB_FavXbar_Exit = exit,
  };
}

using P = TTextProperty;

// The captions of the panel's controls, written again on each language switch.
constexpr TCaptionRow<TFavoritesSheet> kFavoritesSheetCaptions[] = {
    {ControlOf<&TFavoritesSheet::SpB_FavXbar_MouseDirect>, P::Caption, -1, "{UseDirectFavoriteSelection}"},
    {ControlOf<&TFavoritesSheet::SpB_FavXbar_Add>, P::Caption, -1, "{AddText}"},
    {ControlOf<&TFavoritesSheet::SpB_FavXbar_Edit>, P::Caption, -1, "{EditText}"},
    {ControlOf<&TFavoritesSheet::SpB_FavXbar_Del>, P::Caption, -1, "{DeleteText}"},
    {ControlOf<&TFavoritesSheet::SpB_FavXbar_Use>, P::Caption, -1, "{UseText}"},
    {ControlOf<&TFavoritesSheet::SpB_FavXbar_Append>, P::Caption, -1, "{AppendText}"},
    {ControlOf<&TFavoritesSheet::SpB_FavXbar_Exit>, P::Caption, -1, "{Exit}"},
};

// The table also gives the direct selection button a caption; recaption() clears that text again
// at each opening and leaves the button with its icon and hint.
void DeclareSheet(const TFavoritesSheet &sheet) {
  DeclareCaptions(sheet, TTextSection::Auxiliary, kFavoritesSheetCaptions);
}

TFavoritesPanel::TFavoritesPanel(TFrm_DFF *window, const TFavoritesSheet &ui)
    : QObject(window), m_window(window), m_ui(ui) {
  m_model = new TFavoritesModel(this);
  // The model must be set before the selection model is connected further down: setModel gives the
  // view a new selection model, and a connection to an earlier one would never fire for this list.
  m_ui.LiB_Favorties->setModel(m_model);

  // Connects one button to its handler and to the shared hover routines, which receive the button
  // the signal came from.
  auto button = [&](TSpeedButton *b, void (TFavoritesPanel::*handler)()) {
    connect(b, &QToolButton::clicked, this, handler);
    connect(b, &TSpeedButton::mouseEnter, this, [](QObject *s) { AuxBarButtonMouseEnter(s); });
    connect(b, &TSpeedButton::mouseLeave, this, [](QObject *s) { AuxBarButtonMouseLeave(s); });
  };
  button(m_ui.SpB_FavXbar_MouseDirect, &TFavoritesPanel::MouseDirectClick);
  button(m_ui.SpB_FavXbar_Add, &TFavoritesPanel::AddClick);
  button(m_ui.SpB_FavXbar_Edit, &TFavoritesPanel::EditClick);
  button(m_ui.SpB_FavXbar_Del, &TFavoritesPanel::DelClick);
  button(m_ui.SpB_FavXbar_Use, &TFavoritesPanel::UseClick);
  button(m_ui.SpB_FavXbar_Append, &TFavoritesPanel::AppendClick);
  button(m_ui.SpB_FavXbar_Exit, &TFavoritesPanel::ExitClick);
  connect(m_ui.LiB_Favorties->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFavoritesPanel::SelectionChange);
  connect(m_ui.LiB_Favorties, &TFavoritesList::mouseDown, this, &TFavoritesPanel::FavoritesMouseDown);
  connect(m_ui.LiB_Favorties, &TFavoritesList::mouseUp, this, &TFavoritesPanel::FavoritesMouseUp);
  connect(m_ui.LiB_Favorties, &TFavoritesList::dropped, this, &TFavoritesPanel::DragDrop);
  window->TakeKeysOf(m_ui.LiB_Favorties);
  window->TakeKeysOf(m_ui.LaE_TextFav->edit());
}

QLineEdit *TFavoritesPanel::Edit() const {
  return m_ui.LaE_TextFav->edit();
}

// The current row counts only while it is also selected, as Qt keeps the two apart. Gives -1
// otherwise, and the callers treat that as nothing to do.
int TFavoritesPanel::SelectedRow() const {
  const QModelIndex current = m_ui.LiB_Favorties->currentIndex();
  return current.isValid() && m_ui.LiB_Favorties->selectionModel()->isSelected(current) ? current.row() : -1;
}

// A row out of range, such as -1 or row 0 of an empty list, clears both the selection and the
// current row. The edit field keeps its text then, because SelectionChange ignores -1.
void TFavoritesPanel::selectRow(int row) {
  if (row < 0 || row >= m_model->rowCount()) {
    m_ui.LiB_Favorties->selectionModel()->clear();
    return;
  }
  m_ui.LiB_Favorties->setCurrentIndex(m_model->index(row));
}

// Runs at each opening, so the texts follow the language in use at that time. The direct selection
// button shows only its icon, with the text as a hint; the others show both.
void TFavoritesPanel::recaption() {
  const std::pair<TSpeedButton *, QString> captions[] = {
      {m_ui.SpB_FavXbar_MouseDirect, GetCmpText(Cmp::UseDirectFavoriteSelection)},
      {m_ui.SpB_FavXbar_Add, GetCmpText(Cmp::AddText)},
      {m_ui.SpB_FavXbar_Edit, GetCmpText(Cmp::EditText)},
      {m_ui.SpB_FavXbar_Del, GetCmpText(Cmp::DeleteText)},
      {m_ui.SpB_FavXbar_Use, GetCmpText(Cmp::UseText)},
      {m_ui.SpB_FavXbar_Append, GetCmpText(Cmp::AppendText)},
      {m_ui.SpB_FavXbar_Exit, GetCmpText(Cmp::Exit)}};
  for (const auto &[b, text] : captions) {
    b->setToolTip(text);
    const bool toggle = b == m_ui.SpB_FavXbar_MouseDirect;
    b->setText(toggle ? QString() : text);
    b->setToolButtonStyle(toggle ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
  }
  m_ui.LaE_TextFav->setLabelCaption(GetCmpText(Cmp::TextFavorites));
  NameImageButtons(m_ui.Pan_Favorites);
}

// Sets the button from the stored setting, which also overrides whatever checked state the click
// itself left behind.
void TFavoritesPanel::showToggle() {
  const bool on = TextFavoritesSettings().UseDirectMouseSelection;
  m_ui.SpB_FavXbar_MouseDirect->setCheckable(true);
  m_ui.SpB_FavXbar_MouseDirect->setChecked(on);
  m_ui.SpB_FavXbar_MouseDirect->setIcon(smallImage(on ? kImageOn : kImageOff));
}

// Returns true when the window was left with a text chosen, which the caller then finds in the
// store together with the append flag. Returns false for an unknown category, a missing store or
// lists that could not be loaded, without opening the window.
bool TFavoritesPanel::ShowFavorites(int category) {
  ShowStatus(this, clBtnFace, QString(), false);
  if (!Favorites || category < 1 || category > kFavoriteCategoryCount)
    return false;
  // The enabled state of the panel doubles as the mark that the lists are loaded; it is set only
  // after a successful load.
  if (!m_ui.Pan_Favorites->isEnabled()) {
    showToggle();
    if (!Favorites->LoadFavoriteLists()) {
      // The panel stays unset; the next opening tries again.
      ShowErrorText(this, Favorites->ErrorText());
      return false;
    }
    m_ui.Pan_Favorites->setEnabled(true);
  }
  recaption();
  m_window->SelectPanel(TAuxPanel::Favorites, kImagePanel,
                        GetCmpText(Cmp::TextFavorites) + FavoritesCaption(category));
  // The old category is compared before the new one is set below. Opening the same category again
  // skips the reset, so the selected row stays. The model's own category is checked too, because
  // the store may already stand on the category before the model has shown it.
  if (category != Favorites->CurrentCategory() || m_model->Category() != category) {
    m_model->Show(Favorites, category);
    selectRow(0);
  }
  Favorites->SetCurrentCategory(category);
  // The last choice is cleared before the window runs; otherwise leaving without a choice would
  // return the earlier text once more.
  Favorites->SetFavoriteResult(QString());
  Favorites->SetAppend(false);
  m_dropEnded = false;
  m_window->ShowModal();
  return !Favorites->ChosenText().isEmpty();
}

// Copies the selected text into the edit field, where it can be changed or used. Without a
// selected row the field is left alone, so typed text is not lost.
void TFavoritesPanel::SelectionChange() {
  const int row = SelectedRow();
  if (row >= 0 && m_model->rowCount() > 0)
    m_ui.LaE_TextFav->edit()->setText(m_model->data(m_model->index(row), Qt::DisplayRole).toString());
}

// A negative result from the store means nothing was added, and the model is then not told. The
// beep confirms a successful change, as it does for editing and deleting.
void TFavoritesPanel::AddClick() {
  const QString text = m_ui.LaE_TextFav->edit()->text();
  if (text.isEmpty() || !Favorites || Favorites->AddFavorite(text) < 0)
    return;
  m_model->Appended();
  QApplication::beep();
}

void TFavoritesPanel::EditClick() {
  const int row = SelectedRow();
  const QString text = m_ui.LaE_TextFav->edit()->text();
  if (row < 0 || text.isEmpty() || !Favorites || !Favorites->EditFavorite(text, row))
    return;
  m_model->Changed(row);
  QApplication::beep();
}

void TFavoritesPanel::DelClick() {
  const int row = SelectedRow();
  if (row < 0 || !Favorites || !Favorites->DeleteFavorite(row))
    return;
  m_model->Removed(row);
  // Selects the row that moved up into the gap, or the new last one: deleting row 3 of 4 leaves 3
  // rows and selects min(3, 2) = 2. Deleting the only row gives -1, which clears the selection.
  selectRow(std::min(row, m_model->rowCount() - 1));
  QApplication::beep();
}

// Takes the text from the edit field, so it need not be in the list. An empty field leaves the
// window open. The result has to be stored before ExitClick, since ShowFavorites reads it once the
// window has closed.
void TFavoritesPanel::useText(bool append) {
  const QString text = m_ui.LaE_TextFav->edit()->text();
  if (text.isEmpty() || !Favorites)
    return;
  Favorites->SetFavoriteResult(text);
  Favorites->SetAppend(append);
  ExitClick();
}

void TFavoritesPanel::UseClick() {
  useText(false);
}

void TFavoritesPanel::AppendClick() {
  useText(true);
}

void TFavoritesPanel::MouseDirectClick() {
  // A reference, so that the flip changes the setting itself; showToggle() then reads it back.
  bool &flag = TextFavoritesSettings().UseDirectMouseSelection;
  flag = !flag;
  showToggle();
}

// Saves only when the store reports changes. A failed save is shown, but the window still closes
// and a chosen text stays valid. The dialog is accepted with or without a choice; ShowFavorites
// judges by the text alone.
void TFavoritesPanel::ExitClick() {
  if (Favorites && Favorites->Changed() && !Favorites->SaveFavoritesList())
    ShowErrorText(this, Favorites->ErrorText());
  m_window->done(QDialog::Accepted);
}

void TFavoritesPanel::FavoritesMouseDown(int button, QPoint point) {
  // A new press ends the wait for the release after a drop, so a mark left over from an earlier
  // drag cannot swallow this click.
  m_dropEnded = false;
  // Code 1 is the right button: the row under the pointer is selected explicitly for it, while the
  // other buttons are left to the list's own handling.
  if (button != 1 || m_model->rowCount() == 0)
    return;
  const QModelIndex index = m_ui.LiB_Favorties->indexAt(point);
  if (index.isValid())
    selectRow(index.row());
}

// With direct selection on, releasing a button over a row takes that row's text at once and closes
// the window: the left button (0) uses it, the others append it. The text comes from the row, not
// from the edit field, so changes typed there do not count.
void TFavoritesPanel::FavoritesMouseUp(int button, QPoint point) {
  if (m_dropEnded) {
    m_dropEnded = false;
    return;
  }
  if (!TextFavoritesSettings().UseDirectMouseSelection || m_model->rowCount() == 0 || !Favorites)
    return;
  const QModelIndex index = m_ui.LiB_Favorties->indexAt(point);
  if (!index.isValid())
    return;
  Favorites->SetFavoriteResult(m_model->data(index, Qt::DisplayRole).toString());
  Favorites->SetAppend(button != 0);
  ExitClick();
}

// The dragged row is taken to be the selected one. A drop below the rows arrives as -1 and means
// the last place: with 5 rows, `to` becomes 4.
void TFavoritesPanel::DragDrop(int row) {
  const int from = SelectedRow();
  if (from < 0 || !Favorites)
    return;
  const int to = row < 0 ? m_model->rowCount() - 1 : row;
  if (from == to)
    return;
  // The store moves first, so that the view reads the texts in their new order when the model
  // announces the move.
  Favorites->MoveFavorite(from, to);
  m_model->Moved(from, to);
  selectRow(to);
  // Makes FavoritesMouseUp ignore one release, which direct selection would otherwise take as a
  // choice and close the window.
  m_dropEnded = true;
}

// Returns false when the command is not handled here. Using and appending work from anywhere in
// the panel; stepping, editing, deleting and adding only when the command came from the edit
// field.
bool TFavoritesPanel::RunCommand(QObject *sender, const QString &command) {
  // The sender may be the inner line edit or the labelled control around it, and both count as the
  // edit field.
  const bool fromEdit = sender == m_ui.LaE_TextFav->edit() || sender == m_ui.LaE_TextFav;
  if (command == QLatin1String("Use Text Favorite"))
    UseClick();
  else if (command == QLatin1String("Append Text Favorite"))
    AppendClick();
  else if (!fromEdit)
    return false;
  else if (command == QLatin1String("Prior Text Favorite"))
    StepItemIndex(m_ui.LiB_Favorties, false, false);
  else if (command == QLatin1String("Next Text Favorite"))
    StepItemIndex(m_ui.LiB_Favorties, true, false);
  else if (command == QLatin1String("Edit Text Favorite"))
    EditClick();
  else if (command == QLatin1String("Delete Text Favorite"))
    DelClick();
  else if (command == QLatin1String("Add Text Favorite"))
    AddClick();
  else
    return false;
  return true;
}

}  // namespace quillon
