#include "mkvtools/tags/TagsTreeModel.h"

#include "headless/texts/TextCatalogue.h"
#include "services/mkvtools/tags/TagsElementRules.h"
#include "shell/views/TreeBranches.h"
#include "shell/views/TreeNodeIds.h"

#include <QMimeData>

#include <vector>

namespace quillon {

// One node of the tree's shape. `row` is kept up to date by every edit of its parent, so that
// finding a node's parent index costs nothing even with thousands of siblings.
struct TTagsTreeModel::Node {
  Node *parent = nullptr;
  int row = 0;
  std::vector<std::unique_ptr<Node>> children;

  void renumberFrom(int first) {
    for (int i = first; i < int(children.size()); ++i) children[size_t(i)]->row = i;
  }
};

TTagsTreeModel::TTagsTreeModel(QObject *parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<Node>()) {}

TTagsTreeModel::~TTagsTreeModel() = default;

std::function<QIcon(int)> &TTagsTreeModel::IconSource() {
  static std::function<QIcon(int)> source;
  return source;
}

void TTagsTreeModel::SetTags(TMkTags *tags) {
  m_tags = tags;
  Rebuild();
}

void TTagsTreeModel::Rebuild() {
  beginResetModel();
  m_root = std::make_unique<Node>();
  buildGroups(0);
  endResetModel();
}

int TTagsTreeModel::AppendNewGroups() {
  const int shown = int(m_root->children.size());
  const int count = m_tags ? m_tags->Count() : 0;
  if (count <= shown)
    return count;
  beginInsertRows({}, shown, count - 1);
  buildGroups(shown);
  endInsertRows();
  return shown;
}

namespace {

template <class Node>
Node *addChild(Node *parent, int row) {
  auto child = std::make_unique<Node>();
  child->parent = parent;
  child->row = row;
  return parent->children.emplace_back(std::move(child)).get();
}

}  // namespace

// The groups from `first` on, read straight from the elements: the path-addressed build looks
// every node's element up from the top again, which a whole file's worth of nodes should not
// pay. The shape is the one TagsChildCount gives: a Tag's Targets first, with no children.
void TTagsTreeModel::buildGroups(int first) {
  if (!m_tags)
    return;
  m_root->children.reserve(size_t(m_tags->Count()));
  for (int g = first; g < m_tags->Count(); ++g) buildGroup(addChild(m_root.get(), g), *m_tags->GetTags(g));
}

void TTagsTreeModel::buildGroup(Node *node, const TTagsClass &group) {
  node->children.reserve(size_t(group.Count()));
  for (int t = 0; t < group.Count(); ++t) {
    const TTagClass &tag = *group.GetTag(t);
    Node *tagNode = addChild(node, t);
    tagNode->children.reserve(size_t(tag.Count()));
    addChild(tagNode, 0);
    for (int s = 1; s < tag.Count(); ++s) buildSimpleTag(addChild(tagNode, s), *tag.GetSimpleTag(s));
  }
}

void TTagsTreeModel::buildSimpleTag(Node *node, const TSimpleTagClass &simpleTag) {
  node->children.reserve(size_t(simpleTag.Count()));
  for (int s = 0; s < simpleTag.Count(); ++s) buildSimpleTag(addChild(node, s), *simpleTag.GetSimpleTag(s));
}

void TTagsTreeModel::SetDisplay(const TDisplay &display) {
  m_display = display;
  RefreshCells();
}

int TTagsTreeModel::childCountOf(const TagsPath &path) const {
  return m_tags ? TagsChildCount(*m_tags, path) : 0;
}

void TTagsTreeModel::buildChildren(Node *node, const TagsPath &path) const {
  node->children.clear();
  const int count = childCountOf(path);
  node->children.reserve(size_t(count));
  TagsPath childPath = path;
  childPath.append(0);
  for (int i = 0; i < count; ++i) {
    auto child = std::make_unique<Node>();
    child->parent = node;
    child->row = i;
    childPath.last() = i;
    buildChildren(child.get(), childPath);
    node->children.push_back(std::move(child));
  }
}

bool TTagsTreeModel::nodeMatches(const Node *node, const TagsPath &path) const {
  if (int(node->children.size()) != childCountOf(path))
    return false;
  TagsPath childPath = path;
  childPath.append(0);
  for (int i = 0; i < int(node->children.size()); ++i) {
    childPath.last() = i;
    if (!nodeMatches(node->children[size_t(i)].get(), childPath))
      return false;
  }
  return true;
}

bool TTagsTreeModel::MatchesTags() const {
  return nodeMatches(m_root.get(), {});
}

TTagsTreeModel::Node *TTagsTreeModel::nodeOf(const QModelIndex &index) const {
  return index.isValid() ? NodeOfId<Node>(index.internalId()) : m_root.get();
}

TTagsTreeModel::Node *TTagsTreeModel::nodeAt(const TagsPath &path) const {
  Node *node = m_root.get();
  for (int row : path) {
    if (row < 0 || row >= int(node->children.size()))
      return nullptr;
    node = node->children[size_t(row)].get();
  }
  return node;
}

QModelIndex TTagsTreeModel::indexOfNode(const Node *node, int column) const {
  if (!node || node == m_root.get())
    return {};
  return createIndex(node->row, column, NodeId(node));
}

TagsPath TTagsTreeModel::pathOfNode(const Node *node) const {
  TagsPath path;
  for (; node && node != m_root.get(); node = node->parent) path.prepend(node->row);
  return path;
}

QModelIndex TTagsTreeModel::IndexOfPath(const TagsPath &path, int column) const {
  if (path.isEmpty())
    return {};
  return indexOfNode(nodeAt(path), column);
}

int TTagsTreeModel::kindOfNode(const Node *node) const {
  int depth = 0;
  for (const Node *at = node; at && at != m_root.get(); at = at->parent) ++depth;
  return TagsNodeKindAt(depth, node ? node->row : 0);
}

int TTagsTreeModel::KindOf(const QModelIndex &index) const {
  return index.isValid() ? kindOfNode(nodeOf(index)) : tnNone;
}

std::vector<QModelIndex> TTagsTreeModel::BranchesFrom(int firstGroup) const {
  return BranchesBelow(*m_root, firstGroup, [this](const Node *node) { return indexOfNode(node); });
}

TagsPath TTagsTreeModel::PathOf(const QModelIndex &index) const {
  if (!index.isValid())
    return {};
  return pathOfNode(nodeOf(index));
}

// ---- Structural edits

void TTagsTreeModel::InsertNodes(const TagsPath &parentPath, int row, int count,
                                 const std::function<void()> &change) {
  Node *parent = nodeAt(parentPath);
  if (!parent || count <= 0 || row < 0 || row > int(parent->children.size())) {
    if (change)
      change();
    Rebuild();
    return;
  }
  beginInsertRows(indexOfNode(parent), row, row + count - 1);
  if (change)
    change();
  TagsPath childPath = parentPath;
  childPath.append(0);
  for (int i = 0; i < count; ++i) {
    auto child = std::make_unique<Node>();
    child->parent = parent;
    childPath.last() = row + i;
    buildChildren(child.get(), childPath);
    parent->children.insert(parent->children.begin() + row + i, std::move(child));
  }
  parent->renumberFrom(row);
  endInsertRows();
  if (!nodeMatches(parent, parentPath))
    Rebuild();
}

void TTagsTreeModel::RemoveNode(const TagsPath &path, const std::function<void()> &change) {
  Node *node = nodeAt(path);
  if (!node || path.isEmpty()) {
    if (change)
      change();
    Rebuild();
    return;
  }
  Node *parent = node->parent;
  const int row = node->row;
  beginRemoveRows(indexOfNode(parent), row, row);
  if (change)
    change();
  parent->children.erase(parent->children.begin() + row);
  parent->renumberFrom(row);
  endRemoveRows();
  if (!nodeMatches(parent, path.mid(0, path.size() - 1)))
    Rebuild();
}

bool TTagsTreeModel::MoveNode(const TagsPath &source, const TagsPath &destParent, int destRow,
                              const std::function<void()> &change) {
  Node *node = nodeAt(source);
  Node *target = nodeAt(destParent);
  if (!node || source.isEmpty() || !target || destRow < 0 || destRow > int(target->children.size()))
    return false;
  // A node cannot go into itself or below itself.
  for (const Node *up = target; up; up = up->parent)
    if (up == node)
      return false;
  Node *from = node->parent;
  const int row = node->row;
  if (!beginMoveRows(indexOfNode(from), row, row, indexOfNode(target), destRow))
    return false;
  if (change)
    change();
  std::unique_ptr<Node> taken = std::move(from->children[size_t(row)]);
  from->children.erase(from->children.begin() + row);
  const int insertAt = (from == target && destRow > row) ? destRow - 1 : destRow;
  taken->parent = target;
  target->children.insert(target->children.begin() + insertAt, std::move(taken));
  from->renumberFrom(0);
  target->renumberFrom(0);
  endMoveRows();
  if (!nodeMatches(from, pathOfNode(from)) || !nodeMatches(target, pathOfNode(target)))
    Rebuild();
  return true;
}

void TTagsTreeModel::RefreshCells() {
  if (m_root->children.empty())
    return;
  emit dataChanged(index(0, 0), index(int(m_root->children.size()) - 1, ColumnCount - 1));
  emit CellsRefreshed();
}

void TTagsTreeModel::RefreshNode(const TagsPath &path) {
  const QModelIndex first = IndexOfPath(path, 0);
  if (first.isValid())
    emit dataChanged(first, first.sibling(first.row(), ColumnCount - 1));
}

// ---- Cells

QString TTagsTreeModel::CellText(const TagsPath &path, int column) const {
  if (!m_tags || path.isEmpty())
    return {};
  const int kind = TagsNodeKindOf(path);
  if (column == colXMLIndex)
    return XMLIndexText(path);
  switch (kind) {
    case tnTags:
    case tnTag:
      if (column == colElement)
        return TagsElementName(kind);
      if (column == colName && m_display.mainColumn != colValue && !m_display.elementColumnShown)
        return TagsElementName(kind);
      if (column == colValue && m_display.mainColumn == colValue)
        return TagsElementName(kind);
      return {};
    case tnTargets: {
      auto *targets = dynamic_cast<TTargetsClass *>(m_tags->FindElement(path));
      if (!targets)
        return {};
      if (column == colElement)
        return TagsElementName(kind);
      if (column == colName) {
        QString text = targets->TargetType;
        if (!targets->TargetTypeValue.isEmpty())
          text += QStringLiteral(" (") + targets->TargetTypeValue + QLatin1Char(')');
        return text;
      }
      if (column == colValue)
        return QString::number(targets->Count()) + QLatin1Char(' ') + GetCmpText(Cmp::TargetUids);
      return {};
    }
    case tnSimpleTag:
    case tnNestedSimpleTag: {
      auto *simple = dynamic_cast<TSimpleTagClass *>(m_tags->FindElement(path));
      if (!simple)
        return {};
      switch (column) {
        case colElement:
          return TagsElementName(kind);
        case colName:
          return simple->Name;
        case colValue:
          return simple->Value;
        case colLanguage:
          return simple->LanguageIETF;
        default:
          return {};
      }
    }
    default:
      return {};
  }
}

bool TTagsTreeModel::CellHasIcon(const TagsPath &path, int column) const {
  if (!m_display.nodeIcons || path.isEmpty())
    return false;
  switch (column) {
    case colXMLIndex:
    case colElement:
      return true;
    case colName:
      return m_display.mainColumn == colName || !m_display.elementColumnShown;
    case colValue:
      return m_display.mainColumn == colValue;
    default:
      return false;
  }
}

QModelIndex TTagsTreeModel::index(int row, int column, const QModelIndex &parent) const {
  if (column < 0 || column >= ColumnCount || (parent.isValid() && parent.column() != 0))
    return {};
  const Node *node = nodeOf(parent);
  if (!node || row < 0 || row >= int(node->children.size()))
    return {};
  return createIndex(row, column, NodeId(node->children[size_t(row)].get()));
}

QModelIndex TTagsTreeModel::parent(const QModelIndex &child) const {
  if (!child.isValid())
    return {};
  return indexOfNode(nodeOf(child)->parent);
}

int TTagsTreeModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid() && parent.column() != 0)
    return 0;
  const Node *node = nodeOf(parent);
  return node ? int(node->children.size()) : 0;
}

int TTagsTreeModel::columnCount(const QModelIndex &) const {
  return ColumnCount;
}

QVariant TTagsTreeModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid())
    return {};
  switch (role) {
    case Qt::DisplayRole:
      return CellText(PathOf(index), index.column());
    case Qt::DecorationRole: {
      const TagsPath path = PathOf(index);
      if (!CellHasIcon(path, index.column()) || !IconSource())
        return {};
      return IconSource()(TagsNodeKindOf(path));
    }
    default:
      return {};
  }
}

QVariant TTagsTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  switch (section) {
    case colXMLIndex:
      return GetCmpText(Cmp::XmlIndex);
    case colElement:
      return GetCmpText(Cmp::XmlElement);
    case colName:
      return GetCmpText(Cmp::TargetTypeTagName);
    case colValue:
      return GetCmpText(Cmp::TargetsTagString);
    default:
      return QString();
  }
}

Qt::ItemFlags TTagsTreeModel::flags(const QModelIndex &index) const {
  // Drops are decided by the editor's rules; the view only needs every place to take one.
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
  if (KindOf(index) != tnTargets)
    flags |= Qt::ItemIsDragEnabled;
  return flags;
}

QStringList TTagsTreeModel::mimeTypes() const {
  return {QStringLiteral("application/x-quillon-tags-node")};
}

QMimeData *TTagsTreeModel::mimeData(const QModelIndexList &indexes) const {
  // The dragged node itself is known to the editor; the data only marks the drag as ours.
  auto *data = new QMimeData;
  data->setData(mimeTypes().value(0),
                indexes.isEmpty() ? QByteArray() : XMLIndexText(PathOf(indexes.first())).toUtf8());
  return data;
}

Qt::DropActions TTagsTreeModel::supportedDropActions() const {
  return Qt::MoveAction;
}

}  // namespace quillon
