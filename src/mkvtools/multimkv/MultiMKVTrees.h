// The two trees of the multi-file page as item models over the tool's model: the file's parts
// (a flat list) and the editions with their parts as children. Both read TMultiMKV directly;
// the page tells them when the model was replaced or changed.
#pragma once

#include <QAbstractItemModel>

#include <functional>

namespace quillon {

class TMultiMKV;
class TMultiEdition;
class TSegmentPart;

// Drag payloads between and inside the trees.
inline constexpr char kMultiMKVPartsMime[] = "application/x-quillon-multimkv-parts";
inline constexpr char kMultiMKVEditionsMime[] = "application/x-quillon-multimkv-editions";

class TMultiMKVPartsModel : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit TMultiMKVPartsModel(QObject *parent = nullptr);
  void SetSource(TMultiMKV *model);
  TMultiMKV *Source() const { return m_model; }
  // Repaints every row (a part's times changed).
  void Refresh();
  void SetHeaders(const QStringList &headers);

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // A new caption of an existing column (after a change of the interface language).
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QStringList mimeTypes() const override;
  // The dragged rows, in tree order.
  QMimeData *mimeData(const QModelIndexList &indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

private:
  TMultiMKV *m_model = nullptr;
  QStringList m_headers;
};

// Root rows are editions; the children of an edition are its parts (internal id: 0 for an
// edition, the edition's index + 1 for a part).
class TMultiMKVEditionsModel : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit TMultiMKVEditionsModel(QObject *parent = nullptr);
  void SetSource(TMultiMKV *model);
  TMultiMKV *Source() const { return m_model; }
  void SetHeaders(const QStringList &headers);

  // Whether a drop of `data` at (row, parent) is allowed, and carrying it out. The page
  // installs them; without them nothing can be dropped.
  std::function<bool(const QMimeData *data, int row, const QModelIndex &parent)> CanDrop;
  std::function<bool(const QMimeData *data, int row, const QModelIndex &parent)> Drop;

  TMultiEdition *EditionOf(const QModelIndex &index) const;  // the edition of any node
  TSegmentPart *PartOf(const QModelIndex &index) const;      // nullptr for an edition node
  bool IsEditionNode(const QModelIndex &index) const { return index.isValid() && index.internalId() == 0; }
  QModelIndex EditionIndex(int edition, int column = 0) const;
  QModelIndex PartIndex(int edition, int part, int column = 0) const;

  // Structure changes made by the page, announced to the views.
  void BeginInsertEdition(int edition);
  void EndInsert();
  void BeginInsertParts(int edition, int first, int last);
  void BeginRemoveEdition(int edition);
  void BeginRemovePart(int edition, int part);
  void EndRemove();
  void BeginMoveEdition(int from, int to);
  void BeginMovePart(int edition, int from, int to);
  void EndMove();
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void Refresh();

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // A new caption of an existing column (after a change of the interface language).
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QStringList mimeTypes() const override;
  QMimeData *mimeData(const QModelIndexList &indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
  bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                       const QModelIndex &parent) const override;
  bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                    const QModelIndex &parent) override;

private:
  TMultiMKV *m_model = nullptr;
  QStringList m_headers;
};

// Payload helpers: the part rows of a parts drag; the edition and part (-1: the edition
// itself) of a drag inside the editions tree.
QList<int> DraggedPartRows(const QMimeData *data);
bool DraggedEditionNode(const QMimeData *data, int &edition, int &part);

}  // namespace quillon
