// The two trees of the Matroska menu page as item models over the analysis: the source files
// (number and name, in link order) and the menu (one row per menu edition with its entries as
// children). Both read TMatroskaLinking directly and hold no copies; the page tells them when
// the analysis or its lists change.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>

namespace quillon {

class TMatroskaLinking;
class TMenuEdition;
class TMenuFile;

class TMenuSourceModel : public QAbstractItemModel {
  Q_OBJECT
public:
  using QAbstractItemModel::QAbstractItemModel;
  void SetLinking(TMatroskaLinking *linking);
  void Refresh();
  void SetHeaders(const QStringList &headers);

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &) const override { return {}; }
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex & = {}) const override { return 2; }
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  QStringList mimeTypes() const override;
  QMimeData *mimeData(const QModelIndexList &indexes) const override;
  bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                       const QModelIndex &parent) const override;
  bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                    const QModelIndex &parent) override;

  // The source row a drag carries (-1 for anything else).
  static int DraggedRow(const QMimeData *data);
  // Called after a drop moved a file.
  std::function<void(int to)> Moved;

private:
  TMatroskaLinking *m_linking = nullptr;
  QStringList m_headers;
};

class TMenuTreeModel : public QAbstractItemModel {
  Q_OBJECT
public:
  using QAbstractItemModel::QAbstractItemModel;
  void SetLinking(TMatroskaLinking *linking);
  void Refresh();
  void SetHeaders(const QStringList &headers);
  QIcon DefaultImage;

  // The menu edition of a node (of its parent for an entry node), and the entry of an entry node.
  TMenuEdition *EditionOf(const QModelIndex &index) const;
  TMenuFile *EntryOf(const QModelIndex &index) const;
  QModelIndex EditionIndex(int edition) const;
  QModelIndex EntryIndex(int edition, int entry) const;

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex & = {}) const override { return 4; }
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QStringList mimeTypes() const override;
  bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                       const QModelIndex &parent) const override;
  bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                    const QModelIndex &parent) override;
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }

  // A source file dropped on a menu node (invalid: on no node); set by the page.
  std::function<void(int sourceRow, const QModelIndex &target)> SourceDropped;

private:
  TMatroskaLinking *m_linking = nullptr;
  QStringList m_headers;
};

}  // namespace quillon
