/*
 * Tells a node's kind from its depth and row, and converts between zero-based paths and one-based
 * dotted texts. TagsNodeKindOf reduces a path to those two numbers for TagsNodeKindAt; no tag set
 * is consulted, so a path to a node that does not exist gets a kind too.
 */
#include "services/mkvtools/tags/TagsNodeKinds.h"

namespace quillon {

int TagsNodeKindOf(const TagsPath &path) {
  return TagsNodeKindAt(int(path.size()), path.isEmpty() ? 0 : path.last());
}

int TagsNodeKindAt(int depth, int row) {
  switch (depth) {
    case 0:
      return tnNone;
    case 1:
      return tnTags;
    case 2:
      return tnTag;
    case 3:
      // Row matters only at this depth: {0, 1, 0} is a Targets and {0, 1, 1} a SimpleTag, while
      // deeper down row 0 is an ordinary nested SimpleTag.
      return row == 0 ? tnTargets : tnSimpleTag;
    default:
      return tnNestedSimpleTag;
  }
}

QString XMLIndexText(const TagsPath &path) {
  QString text;
  for (int i = 0; i < path.size(); ++i) {
    if (i > 0)
      text += QLatin1Char('.');
    text += QString::number(path[i] + 1);
  }
  return text;
}

TagsPath ParseIndexPath(const QString &xmlIndex) {
  TagsPath path;
  if (xmlIndex.isEmpty())
    return path;
  for (const QString &part : xmlIndex.split(QLatin1Char('.'))) {
    bool ok = false;
    const int number = part.toInt(&ok);
    // One bad part discards the whole path: "1.0.2" gives an empty path, not {0}.
    if (!ok || number < 1)
      return {};
    path.append(number - 1);
  }
  return path;
}

QString TagsElementName(int kind) {
  switch (kind) {
    case tnTags:
      return QStringLiteral("Tags");
    case tnTag:
      return QStringLiteral("Tag");
    case tnTargets:
      return QStringLiteral("Targets");
    case tnSimpleTag:
    case tnNestedSimpleTag:
      return QStringLiteral("SimpleTag");
    default:
      return {};
  }
}

QString TargetKindText(int kind) {
  switch (kind) {
    case tkEditionUID:
      return QStringLiteral("TagEditionUID");
    case tkChapterUID:
      return QStringLiteral("TagChapterUID");
    case tkAttachmentUID:
      return QStringLiteral("TagAttachmentUID");
    default:
      return QStringLiteral("TagTrackUID");
  }
}

}  // namespace quillon
