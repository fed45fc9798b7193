#include "shell/panels/FavoritesPanel.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryPanelSettings.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/stores/Favorites.h"
#include "shell/texts/AccessibleNames.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

namespace quillon {

namespace {

constexpr int kImageOn = 5;
constexpr int kImageOff = 7;
constexpr int kImagePanel = 84;

QIcon smallImage(int index) {
  auto *images = MainWindow ? MainWindow->comp<TImageList>(QStringLiteral("ImL_16")) : nullptr;
  return images ? images->icon(index) : QIcon();
}

}  // namespace

QString FavoritesCaption(int category) {
  const QString tags = QStringLiteral("Matroska Tags: ");
  const QString converter = GetCmpText<11>() + QStringLiteral(": ");
  QString caption;
  switch (category) {
    case 1:
      caption = tags + QStringLiteral("TagName");
      break;
    case 2:
      caption = tags + QStringLiteral("TagString_Binary");
      break;
    case 3:
      caption = GetCmpText<21>();
      break;
    case 4:
      caption = GetCmpText<936>();
      break;
    case 5:
      caption = converter + GetCmpText<201>();
      break;
    case 6:
      caption = converter + GetCmpText<382>();
      break;
    case 7:
      caption = QStringLiteral("eac3to");
      break;
    case 8:
      caption = QStringLiteral("Audio");
      break;
    case 9:
      caption = GetCmpText<384>();
      break;
    case 10:
      caption = QStringLiteral("Video");
      break;
    case 11:
      caption = GetCmpText<355>() + QStringLiteral(": ") + GetCmpText<741>();
      break;
    default:
      return {};
  }
  return QStringLiteral(" - ") + caption;
}

// ---- Model ------------------------------------------------------------------------------------

TFavoritesModel::TFavoritesModel(QObject *parent) : QAbstractListModel(parent) {}

const QStringList *TFavoritesModel::list() const {
  return m_store ? &m_store->Favorites(m_category) : nullptr;
}

int TFavoritesModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : m_rows;
}

QVariant TFavoritesModel::data(const QModelIndex &index, int role) const {
  const QStringList *texts = list();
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

void TFavoritesModel::Show(const TFavorites *store, int category) {
  beginResetModel();
  m_store = store;
  m_category = category;
  m_rows = list() ? int(list()->size()) : 0;
  endResetModel();
}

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

void TFavoritesModel::Removed(int row) {
  if (row < 0 || row >= m_rows)
    return;
  beginRemoveRows({}, row, row);
  --m_rows;
  endRemoveRows();
}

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
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TFavoritesList::mousePressEvent(QMouseEvent *event) {
  QListView::mousePressEvent(event);
  emit mouseDown(mouseButtonCode(event->button()), event->position().toPoint());
}

void TFavoritesList::mouseReleaseEvent(QMouseEvent *event) {
  QListView::mouseReleaseEvent(event);
  emit mouseUp(mouseButtonCode(event->button()), event->position().toPoint());
}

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
  const QModelIndex target = indexAt(event->position().toPoint());
  // The move is done here; the drag itself must not remove anything.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  emit dropped(target.isValid() ? target.row() : -1);
}

// ---- Panel --------------------------------------------------------------------------------------

QWidget *BuildFavoritesPanel(QWidget *parent) {
  auto *panel = Make<TPanel>(parent, QStringLiteral("Pan_Favorites"));
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(Make<TFavoritesList>(panel, QStringLiteral("LiB_Favorties")), 1);
  layout->addWidget(AddLabeledEdit(panel, QStringLiteral("LaE_TextFav")));
  auto *bar = MakeBoxPanel(panel, QStringLiteral("Pan_FavXbar"), QBoxLayout::LeftToRight, 1, 1);
  bar->setFrameShape(QFrame::StyledPanel);
  for (const char *name : {"SpB_FavXbar_MouseDirect", "SpB_FavXbar_Add", "SpB_FavXbar_Edit",
                           "SpB_FavXbar_Del", "SpB_FavXbar_Use", "SpB_FavXbar_Append", "SpB_FavXbar_Exit"})
    AddBarButton(bar, QLatin1String(name), 16);
  layout->addWidget(bar);
  return panel;
}

TFavoritesPanel::TFavoritesPanel(TFrm_DFF *window, QWidget *panel)
    : QObject(window), m_window(window), m_panel(panel) {
  m_list = panel->findChild<TFavoritesList *>(QStringLiteral("LiB_Favorties"));
  m_edit = panel->findChild<TLabeledEdit *>(QStringLiteral("LaE_TextFav"));
  m_mouseDirect = panel->findChild<TSpeedButton *>(QStringLiteral("SpB_FavXbar_MouseDirect"));
  m_model = new TFavoritesModel(this);
  m_list->setModel(m_model);

  auto button = [&](const char *name, void (TFavoritesPanel::*handler)()) {
    auto *b = panel->findChild<TSpeedButton *>(QLatin1String(name));
    connect(b, &QToolButton::clicked, this, handler);
    connect(b, &TSpeedButton::mouseEnter, this, [](QObject *s) { AuxBarButtonMouseEnter(s); });
    connect(b, &TSpeedButton::mouseLeave, this, [](QObject *s) { AuxBarButtonMouseLeave(s); });
  };
  button("SpB_FavXbar_MouseDirect", &TFavoritesPanel::MouseDirectClick);
  button("SpB_FavXbar_Add", &TFavoritesPanel::AddClick);
  button("SpB_FavXbar_Edit", &TFavoritesPanel::EditClick);
  button("SpB_FavXbar_Del", &TFavoritesPanel::DelClick);
  button("SpB_FavXbar_Use", &TFavoritesPanel::UseClick);
  button("SpB_FavXbar_Append", &TFavoritesPanel::AppendClick);
  button("SpB_FavXbar_Exit", &TFavoritesPanel::ExitClick);
  connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFavoritesPanel::SelectionChange);
  connect(m_list, &TFavoritesList::mouseDown, this, &TFavoritesPanel::FavoritesMouseDown);
  connect(m_list, &TFavoritesList::mouseUp, this, &TFavoritesPanel::FavoritesMouseUp);
  connect(m_list, &TFavoritesList::dropped, this, &TFavoritesPanel::DragDrop);
  m_list->installEventFilter(window);
  m_edit->edit()->installEventFilter(window);
}

QLineEdit *TFavoritesPanel::Edit() const {
  return m_edit->edit();
}

int TFavoritesPanel::SelectedRow() const {
  const QModelIndex current = m_list->currentIndex();
  return current.isValid() && m_list->selectionModel()->isSelected(current) ? current.row() : -1;
}

void TFavoritesPanel::selectRow(int row) {
  if (row < 0 || row >= m_model->rowCount()) {
    m_list->selectionModel()->clear();
    return;
  }
  m_list->setCurrentIndex(m_model->index(row));
}

void TFavoritesPanel::recaption() {
  const std::pair<const char *, QString> captions[] = {
      {"SpB_FavXbar_MouseDirect", GetCmpText<381>()}, {"SpB_FavXbar_Add", GetCmpText<385>()},
      {"SpB_FavXbar_Edit", GetCmpText<386>()},        {"SpB_FavXbar_Del", GetCmpText<387>()},
      {"SpB_FavXbar_Use", GetCmpText<388>()},         {"SpB_FavXbar_Append", GetCmpText<389>()},
      {"SpB_FavXbar_Exit", GetCmpText<44>()}};
  for (const auto &[name, text] : captions) {
    if (auto *b = m_panel->findChild<TSpeedButton *>(QLatin1String(name))) {
      b->setToolTip(text);
      const bool toggle = b == m_mouseDirect;
      b->setText(toggle ? QString() : text);
      b->setToolButtonStyle(toggle ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
  }
  m_edit->setLabelCaption(GetCmpText<380>());
  NameImageButtons(m_panel);
}

void TFavoritesPanel::showToggle() {
  const bool on = TextFavoritesSettings().UseDirectMouseSelection;
  m_mouseDirect->setCheckable(true);
  m_mouseDirect->setChecked(on);
  m_mouseDirect->setIcon(smallImage(on ? kImageOn : kImageOff));
}

bool TFavoritesPanel::ShowFavorites(int category) {
  ShowStatus(clBtnFace, QString(), false);
  if (!Favorites || category < 1 || category > kFavoriteCategoryCount)
    return false;
  if (!m_panel->isEnabled()) {
    showToggle();
    if (!Favorites->LoadFavoriteLists()) {
      // The panel stays unset; the next opening tries again.
      ShowErrorText(Favorites->ErrorText());
      return false;
    }
    m_panel->setEnabled(true);
  }
  recaption();
  m_window->SelectPanel(TAuxPanel::Favorites, kImagePanel, GetCmpText<380>() + FavoritesCaption(category));
  if (category != Favorites->CurrentCategory() || m_model->Category() != category) {
    m_model->Show(Favorites, category);
    selectRow(0);
  }
  Favorites->SetCurrentCategory(category);
  Favorites->SetFavoriteResult(QString());
  Favorites->SetAppend(false);
  m_dropEnded = false;
  m_window->ShowModal();
  return !Favorites->ChosenText().isEmpty();
}

void TFavoritesPanel::SelectionChange() {
  const int row = SelectedRow();
  if (row >= 0 && m_model->rowCount() > 0)
    m_edit->edit()->setText(m_model->data(m_model->index(row), Qt::DisplayRole).toString());
}

void TFavoritesPanel::AddClick() {
  const QString text = m_edit->edit()->text();
  if (text.isEmpty() || !Favorites || Favorites->AddFavorite(text) < 0)
    return;
  m_model->Appended();
  QApplication::beep();
}

void TFavoritesPanel::EditClick() {
  const int row = SelectedRow();
  const QString text = m_edit->edit()->text();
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
  selectRow(std::min(row, m_model->rowCount() - 1));
  QApplication::beep();
}

void TFavoritesPanel::useText(bool append) {
  const QString text = m_edit->edit()->text();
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
  bool &flag = TextFavoritesSettings().UseDirectMouseSelection;
  flag = !flag;
  showToggle();
}

void TFavoritesPanel::ExitClick() {
  if (Favorites && Favorites->Changed() && !Favorites->SaveFavoritesList())
    ShowErrorText(Favorites->ErrorText());
  m_window->done(QDialog::Accepted);
}

void TFavoritesPanel::FavoritesMouseDown(int button, QPoint point) {
  m_dropEnded = false;
  if (button != 1 || m_model->rowCount() == 0)
    return;
  const QModelIndex index = m_list->indexAt(point);
  if (index.isValid())
    selectRow(index.row());
}

void TFavoritesPanel::FavoritesMouseUp(int button, QPoint point) {
  if (m_dropEnded) {
    m_dropEnded = false;
    return;
  }
  if (!TextFavoritesSettings().UseDirectMouseSelection || m_model->rowCount() == 0 || !Favorites)
    return;
  const QModelIndex index = m_list->indexAt(point);
  if (!index.isValid())
    return;
  Favorites->SetFavoriteResult(m_model->data(index, Qt::DisplayRole).toString());
  Favorites->SetAppend(button != 0);
  ExitClick();
}

void TFavoritesPanel::DragDrop(int row) {
  const int from = SelectedRow();
  if (from < 0 || !Favorites)
    return;
  const int to = row < 0 ? m_model->rowCount() - 1 : row;
  if (from == to)
    return;
  Favorites->MoveFavorite(from, to);
  m_model->Moved(from, to);
  selectRow(to);
  m_dropEnded = true;
}

bool TFavoritesPanel::RunCommand(QObject *sender, const QString &command) {
  const bool fromEdit = sender == m_edit->edit() || sender == m_edit;
  if (command == QLatin1String("Use Text Favorite"))
    UseClick();
  else if (command == QLatin1String("Append Text Favorite"))
    AppendClick();
  else if (!fromEdit)
    return false;
  else if (command == QLatin1String("Prior Text Favorite"))
    StepItemIndex(m_list, false, false);
  else if (command == QLatin1String("Next Text Favorite"))
    StepItemIndex(m_list, true, false);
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
