/*
 * Turns the records of the DVD tree into the texts and image indexes its view draws. Text and
 * ImageOf branch on the node's level first and on the column second. Details of a title or menu
 * are read from the DVD model through the node's Item at each call, so nothing here has to be
 * refreshed when the model changes.
 */
#include "disc/dvd/DvdTreeModel.h"

#include "headless/texts/TextCatalogue.h"
#include "services/disc/model/DvdModel.h"

namespace quillon {

const char *const TDvdTreeModel::MimeType = "application/x-quillon-dvd-node";

TDVDItem *TDVD2mkvNode::Item() const {
  if (Title)
    return Title;
  return Menu;
}

// A node without a chain counts 0. A chain of 12 programs counts 11 when RemoveLastChapter is set;
// the max keeps a chain of 0 programs from counting -1.
int DvdNodeChapterCount(const TDVD2mkvNode &node) {
  const TDVDItem *item = node.Item();
  if (!item || !item->PGC)
    return 0;
  const int count = item->PGC->ProgramCount;
  return item->PGC->RemoveLastChapter ? std::max(0, count - 1) : count;
}

TDvdTreeModel::TDvdTreeModel(QObject *parent) : TDiscTreeModel(MimeType, parent) {}

TDvdTreeModel::~TDvdTreeModel() = default;

QString TDvdTreeModel::Text(const TDVD2mkvNode *node, int column) const {
  if (!node)
    return {};
  const int level = node->Level();
  if (level == 0)
    return column == 0 ? node->Caption : QString();
  if (level == 1) {
    if (column == 0)
      return (node->Title ? GetCmpText(Cmp::Title) : GetCmpText(Cmp::Menu)) + u' ' + node->Caption;
    if (column == 1) {
      const int count = DvdNodeChapterCount(*node);
      QString text = QString::number(count) + u' ' +
                     (count == 1 ? GetCmpText(Cmp::Chapter) : GetCmpText(Cmp::Chapters)) +
                     QStringLiteral(" - ") + node->Duration;
      // Angle 0 stands for a title without a separate angle, so none is named.
      if (node->Title && node->Title->Angle != 0)
        text +=
            QStringLiteral(" (") + GetCmpText(Cmp::Angle) + u' ' + QString::number(node->Title->Angle) + u')';
      return text;
    }
    return {};
  }
  switch (column) {
    case 0:
      if (node->TrackKind == dtkVideo)
        return GetCmpText(Cmp::Video);
      if (node->TrackKind == dtkAudio)
        return GetCmpText(Cmp::Audio);
      return GetCmpText(Cmp::Subtitle);
    case 1: {
      QString text =
          node->TrackName.isEmpty() ? node->Caption : node->TrackName + QStringLiteral(" - ") + node->Caption;
      if (node->TrackKind == dtkSubPic) {
        if (const TDataSubPic *sub = AsSubPic(node->Track); sub && sub->ForcedFlag)
          text += QStringLiteral(", ") + GetCmpText(Cmp::Forced);
      } else if (node->TrackKind == dtkExternalSub) {
        text += QStringLiteral(", ") + GetCmpText(Cmp::External);
      }
      return text;
    }
    case 2:
      return node->Language;
    default:
      return {};
  }
}

// The node must not be null here, while Text answers a null node with an empty text.
int TDvdTreeModel::ImageOf(const TDVD2mkvNode *node, int column) const {
  const int level = node->Level();
  if (column == 0 && level >= 1)
    return node->CheckImage;
  if (column == 1 && level == 2)
    return node->KindImage;
  // Mode is a callback that may be unset. The batch image needs batch mode and a selected title or
  // menu.
  if (column == 3 && level == 1 && Mode && Mode() == dvdModeBatch) {
    const TDVDItem *item = node->Item();
    if (item && item->Selected)
      return item->ReadyForBatch ? dtiUsed : dtiUnused;
  }
  return dtiNone;
}

}  // namespace quillon
