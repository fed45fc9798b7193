/*
 * Presents a tag set to Qt's views as rows, cell texts, kind icons and drag data. Only the nesting
 * is held here, as nodes without text: a cell request turns its index into a path, looks the
 * element up in the tag set and reads it. A change in the tag set's structure must therefore be
 * matched by a change of the nodes, as Rebuild and AppendNewGroups do, while a changed text only
 * needs RefreshNode or RefreshCells. MatchesTags checks that nodes and elements still agree in
 * shape.
 */
#include "mkvtools/tags/TagsTreeModel.h"

#include "headless/texts/TextCatalogue.h"
#include "services/mkvtools/tags/TagsElementRules.h"

#include <QMimeData>

#include <vector>

namespace quillon {

TTagsTreeModel::TTagsTreeModel(QObject *parent) : TNodeShapeModel(parent) {}

TTagsTreeModel::~TTagsTreeModel() = default;

std::function<QIcon(int)> &TTagsTreeModel::IconSource() {
  // One function shared by every model, handed out by reference so that it can be assigned. It is
  // empty until then.
  static std::function<QIcon(int)> source;
  return source;
}

void TTagsTreeModel::SetTags(TMkTags *tags) {
  // The model keeps a bare pointer and never frees the tag set, so the set has to outlive the
  // model's use of it or be replaced here first. Null gives an empty tree.
  m_tags = tags;
  Rebuild();
}

void TTagsTreeModel::buildRoot() {
  root()->children.clear();
  buildGroups(0);
}

// Works by count alone, so it is right only when the new groups stand after those already shown; a
// group inserted in the middle needs Rebuild. With 2 groups shown and 5 held it inserts rows 2 to
// 4 and returns 2.
int TTagsTreeModel::AppendNewGroups() {
  const int shown = int(root()->children.size());
  const int count = m_tags ? m_tags->Count() : 0;
  // Announcing an insertion whose last row lies before its first would break Qt's row protocol, so
  // the call ends here when nothing is new.
  if (count <= shown)
    return count;
  beginInsertRows({}, shown, count - 1);
  buildGroups(shown);
  endInsertRows();
  return shown;
}

// The groups from `first` on, read straight from the elements: the path-addressed build looks
// every node's element up from the top again, which a whole file's worth of nodes should not
// pay. The shape is the one TagsChildCount gives: a Tag's Targets first, with no children.
void TTagsTreeModel::buildGroups(int first) {
  if (!m_tags)
    return;
  root()->children.reserve(size_t(m_tags->Count()));
  for (int g = first; g < m_tags->Count(); ++g) buildGroup(root()->addChild(), *m_tags->GetTags(g));
}

void TTagsTreeModel::buildGroup(Node *node, const TTagsClass &group) {
  node->children.reserve(size_t(group.Count()));
  for (int t = 0; t < group.Count(); ++t) {
    const TTagClass &tag = *group.GetTag(t);
    Node *tagNode = node->addChild();
    tagNode->children.reserve(size_t(tag.Count()));
    // The node for the Targets, item 0 of the Tag. The loop after it starts at 1 for that reason:
    // a Tag with count 3 gets this node and two SimpleTag nodes.
    tagNode->addChild();
    for (int s = 1; s < tag.Count(); ++s) buildSimpleTag(tagNode->addChild(), *tag.GetSimpleTag(s));
  }
}

void TTagsTreeModel::buildSimpleTag(Node *node, const TSimpleTagClass &simpleTag) {
  node->children.reserve(size_t(simpleTag.Count()));
  // Starts at 0, unlike the loop over a Tag's items, because a SimpleTag holds nothing but
  // SimpleTags.
  for (int s = 0; s < simpleTag.Count(); ++s) buildSimpleTag(node->addChild(), *simpleTag.GetSimpleTag(s));
}

void TTagsTreeModel::SetDisplay(const TDisplay &display) {
  m_display = display;
  RefreshCells();
}

int TTagsTreeModel::childCountAt(const TagsPath &path) const {
  return m_tags ? TagsChildCount(*m_tags, path) : 0;
}

// Compares child counts level by level and stops at the first difference. Names and values are not
// looked at, so two sets of equal shape pass.
bool TTagsTreeModel::shapeMatches(const Node *node, const TagsPath &path) const {
  if (int(node->children.size()) != childCountAt(path))
    return false;
  TagsPath childPath = path;
  // One extra path step is added once and overwritten for each child, which spares a new path per
  // sibling.
  childPath.append(0);
  for (int i = 0; i < int(node->children.size()); ++i) {
    childPath.last() = i;
    if (!shapeMatches(node->children[size_t(i)].get(), childPath))
      return false;
  }
  return true;
}

bool TTagsTreeModel::MatchesTags() const {
  return shapeMatches(root(), {});
}

int TTagsTreeModel::kindOfNode(const Node *node) const {
  // Depth alone cannot tell Targets from a SimpleTag, as both are children of a Tag; row 0 marks
  // the Targets.
  return TagsNodeKindAt(depthOf(node), node ? node->row : 0);
}

int TTagsTreeModel::KindOf(const QModelIndex &index) const {
  return index.isValid() ? kindOfNode(nodeOf(index)) : tnNone;
}

void TTagsTreeModel::RefreshCells() {
  // Without rows there is no valid index to build the changed range from.
  if (root()->children.empty())
    return;
  emit dataChanged(index(0, 0), index(int(root()->children.size()) - 1, ColumnCount - 1));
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
  // Answered before any element lookup, since the index text follows from the path alone.
  if (column == colXMLIndex)
    return XMLIndexText(path);
  switch (kind) {
    case tnTags:
    case tnTag:
      if (column == colElement)
        return TagsElementName(kind);
      // Groups and Tags have no name or value of their own, so their element name moves to where
      // the user can see it. With the element column hidden it appears under colName, unless
      // colValue is the main column, which then shows it.
      if (column == colName && m_display.mainColumn != colValue && !m_display.elementColumnShown)
        return TagsElementName(kind);
      if (column == colValue && m_display.mainColumn == colValue)
        return TagsElementName(kind);
      return {};
    case tnTargets: {
      auto *targets = dynamic_cast<TTargetsClass *>(m_tags->FindElement(path));
      // The cast gives null both when nothing is found at the path and when the element is of
      // another type, so either case yields an empty cell.
      if (!targets)
        return {};
      if (column == colElement)
        return TagsElementName(kind);
      // TargetType "ALBUM" with TargetTypeValue "50" reads "ALBUM (50)"; without the value it is
      // just "ALBUM".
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
      // The source is tested before the call because calling an empty std::function throws.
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
  // Targets has a fixed place as the first item of its Tag, so it cannot be dragged away. It still
  // accepts drops.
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
  // Dragging a row passes one index for each of its columns; they share a node, so the first is
  // enough to name it.
  data->setData(mimeTypes().value(0),
                indexes.isEmpty() ? QByteArray() : XMLIndexText(PathOf(indexes.first())).toUtf8());
  return data;
}

Qt::DropActions TTagsTreeModel::supportedDropActions() const {
  return Qt::MoveAction;
}

}  // namespace quillon
