// The item model behind a tab tree of the Matroska chapter editor. It reads the tab's chapter
// set directly: a node's index path is the chapter path of the element it shows (an edition,
// then its chapters), and every cell text is read from the set when the view asks. The shape
// and its structural edits are the node shape model's.
#pragma once

#include "model/chapters/MatroskaChapters.h"

#include "shell/views/NodeShapeModel.h"

#include <QIcon>

#include <functional>

namespace quillon {

// The texts of the Flags and Track - Process info columns.
QString EditionFlagsText(const TEditionEntry &edition);
QString ChapterFlagsText(const TChapterAtom &atom);
QString TrackProcessInfoText(const TChapterAtom &atom);

class TChapterTreeModel : public TNodeShapeModel<ChapterPath> {
  Q_OBJECT
public:
  explicit TChapterTreeModel(QObject *parent = nullptr);
  ~TChapterTreeModel() override;

  TMkChapters *Chapters() const { return m_chapters; }
  // Shows another set (or none) and rebuilds the shape from it.
  void SetChapters(TMkChapters *chapters);

  // True when every node has as many children as its element has chapters (or the set
  // editions); a tree out of step with its set is a fault.
  bool MatchesChapters() const;

  // Every cell is to be read again (texts changed, the shape did not).
  void RefreshCells();

  // The cell text of a node (empty for a path that finds nothing).
  QString CellText(const ChapterPath &path, int column) const;

  // Pictures of the shared 16-pixel image list by index; installed by the window.
  static std::function<QIcon(int)> &ImageSource();
  static const QString NodeMimeType;

  // QAbstractItemModel
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QStringList mimeTypes() const override;
  QMimeData *mimeData(const QModelIndexList &indexes) const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::DropActions supportedDragActions() const override;

signals:
  // RefreshCells ran: views repaint every row. A tree view repaints a changed range only over
  // the rows of that range, so the rows below the editions need this.
  void CellsRefreshed();

private:
  int childCountAt(const ChapterPath &path) const override;
  void buildChildren(Node *node, const ChapterPath &path) const override;

  TMkChapters *m_chapters = nullptr;
};

}  // namespace quillon
