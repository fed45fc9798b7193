// The two trees of the Matroska menu page as item models over the analysis: the source files
// (number and name, in link order) and the menu (one row per menu edition with its entries as
// children). Both read TMatroskaLinking directly and hold no copies; the page tells them when
// the analysis or its lists change.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>
#include <optional>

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
  // A new caption of an existing column (after a change of the interface language).
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) override;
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
  // A new caption of an existing column (after a change of the interface language).
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QStringList mimeTypes() const override;
  bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                       const QModelIndex &parent) const override;
  bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                    const QModelIndex &parent) override;
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
  QMimeData *mimeData(const QModelIndexList &indexes) const override;

  // A source file dropped on a menu node (invalid: on no node); set by the page.
  std::function<void(int sourceRow, const QModelIndex &target)> SourceDropped;
  // A menu node moved by a drop to this place (entry -1 for a menu edition); set by the page.
  std::function<void(int edition, int entry)> Moved;

  // Where a dragged menu node lands for a drop at (row, parent), or nothing when the drop is
  // refused: a menu edition among the menu editions, an entry inside its own menu edition.
  // A node never stays where it is.
  struct TMenuMove {
    int edition = -1;  // the dragged node's menu edition
    int from = -1;     // its index (among editions, or among the edition's entries)
    int to = -1;
    bool isEntry = false;
  };
  std::optional<TMenuMove> PlanMove(const QMimeData *data, int row, const QModelIndex &parent) const;

private:
  TMatroskaLinking *m_linking = nullptr;
  QStringList m_headers;
};

}  // namespace quillon
