// The favourites panel of the auxiliary window: the text favourites of one category from the
// favourites store, to use or append to the field that opened the panel, or to add, edit,
// delete and reorder (by drag and drop). The store keeps the lists, the file and the outcome.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QObject>

#include "shell/panels/FavoritesSheet.h"

class QLineEdit;

namespace quillon {

class TFavorites;
class TFrm_DFF;
class TLabeledEdit;
class TSpeedButton;

// The texts of one category, read from the store's list itself.
class TFavoritesModel : public QAbstractListModel {
  Q_OBJECT
public:
  explicit TFavoritesModel(QObject *parent = nullptr);
  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

  // Shows the category's list of the store (nullptr: none).
  void Show(const TFavorites *store, int category);
  int Category() const { return m_category; }
  // The rows changed in the store: one appended, one changed, one removed, one moved.
  void Appended();
  void Changed(int row);
  void Removed(int row);
  void Moved(int from, int to);

private:
  const QStringList *list() const;
  const TFavorites *m_store = nullptr;
  int m_category = 0;
  int m_rows = 0;
};

// The list box (LiB_Favorties): reports presses and releases with the button and the point, and
// takes drops only from itself, reporting the row dropped on (-1 below the last row).
class TFavoritesList : public QListView {
  Q_OBJECT
public:
  explicit TFavoritesList(QWidget *parent = nullptr);
signals:
  void mouseDown(int button, QPoint point);
  void mouseUp(int button, QPoint point);
  void dropped(int row);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
};

// Builds Pan_Favorites with its components inside `parent`.
TFavoritesSheet BuildFavoritesPanel(QWidget *parent);
// Declares the captions of the panel's controls (PageCaptions.h); called as it is built.
void DeclareSheet(const TFavoritesSheet &sheet);

// The caption after "Text Favorites" for a category, e.g. " - Matroska Tags: TagName".
QString FavoritesCaption(int category);

class TFavoritesPanel : public QObject {
  Q_OBJECT
public:
  TFavoritesPanel(TFrm_DFF *window, const TFavoritesSheet &ui);

  // The opener (see TFrm_DFF::ShowFavorites).
  bool ShowFavorites(int category);

  void AddClick();
  void EditClick();
  void DelClick();
  void UseClick();
  void AppendClick();
  void MouseDirectClick();
  // Saves changed lists (a failure is shown) and closes the window.
  void ExitClick();
  void SelectionChange();
  void FavoritesMouseDown(int button, QPoint point);
  void FavoritesMouseUp(int button, QPoint point);
  // A drop of the selected item on `row` (-1: below the last item).
  void DragDrop(int row);
  // The hotkey commands of the list or the edit; true when the command is one of them.
  bool RunCommand(QObject *sender, const QString &command);

  TFavoritesModel *Model() const { return m_model; }
  TFavoritesList *List() const { return m_ui.LiB_Favorties; }
  QLineEdit *Edit() const;
  int SelectedRow() const;

private:
  void recaption();
  void selectRow(int row);
  void showToggle();
  void useText(bool append);

  TFrm_DFF *m_window;
  const TFavoritesSheet m_ui;
  TFavoritesModel *m_model = nullptr;
  bool m_dropEnded = false;  // a drop has just ended: the release that follows picks nothing
};

}  // namespace quillon
