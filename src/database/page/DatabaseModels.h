// The two trees of the chapter database page as models: the search result (one row per entry,
// from a copy of the result list that the window thread owns) and the chapter preview (one root
// row per edition, nested rows per chapter atom, read straight from the preview's chapter set).
#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include <functional>

#include <memory>
#include <vector>

#include "services/database/client/ChapterDataBase.h"

namespace quillon {

class TMkChapters;

class TMoviesModel : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;
  static constexpr int ColumnCount = 12;

  void SetMovies(const TMovieList &movies);
  const TMovieList &Movies() const { return m_movies; }
  // One row changed (its chapters were fetched): its cells are repainted.
  void UpdateMovie(int row, const TMovieData &movie);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The texts of a row's cells, as the tree shows them.
  static QString CellText(const TMovieData &movie, int column);
  // The image list index of a column's header image (-1: none).
  static int HeaderImageIndex(int column);

  // The window's 16-pixel images by index (unset: the trees show no images).
  std::function<QIcon(int)> Images;

private:
  TMovieList m_movies;
};

class TPreviewModel : public QAbstractItemModel {
  Q_OBJECT
public:
  using QAbstractItemModel::QAbstractItemModel;

  void SetChapters(const TMkChapters *chapters) { m_chapters = chapters; }
  void BeginReset() {
    beginResetModel();
    m_nodes.clear();
    m_nodeOf.clear();
  }
  void EndReset() { endResetModel(); }

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The image list index of a column's header image.
  static int HeaderImageIndex(int column);

  // The window's 16-pixel images by index (unset: the tree shows no images).
  std::function<QIcon(int)> Images;

  // The flags texts of an edition and of an atom.
  static QString EditionFlags(bool isDefault, bool hidden, bool ordered);
  static QString AtomFlags(bool enabled, bool hidden);

private:
  // Every row's internal pointer is a node: the edition or atom and its parent's node.
  struct TNode {
    void *item;
    bool edition;
    const TNode *parent;
    int row;
  };
  const TNode *nodeFor(void *item, bool edition, const TNode *parent, int row) const;

  const TMkChapters *m_chapters = nullptr;
  mutable std::vector<std::unique_ptr<TNode>> m_nodes;
  mutable QHash<void *, const TNode *> m_nodeOf;
};

}  // namespace quillon
