// The item model of a flat chapter list: one row per chapter, one column per text the editor
// shows. It holds no copy of the chapters: every cell is read from the list when the view
// paints, and the list's hooks announce each change, so long lists stay instant.
#pragma once

#include "services/editors/lists/ChapterListCore.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>
#include <vector>

namespace quillon {

// A column: the text of a chapter in it, and its header (read whenever the header is painted,
// so that it follows a language switch).
struct TChapterListColumn {
  std::function<QString(const TChapData &chapter)> Text;
  std::function<QString()> Caption;
  QIcon Icon;
};

class TChapterListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // Installs itself as the list's hooks; the list must outlive the model or be cleared first.
  TChapterListModel(TChapterList &list, std::vector<TChapterListColumn> columns, QObject *parent = nullptr);
  ~TChapterListModel() override;

  TChapterList &List() const { return m_list; }
  void SetColumnIcon(int column, const QIcon &icon);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::DropActions supportedDragActions() const override;
  QStringList mimeTypes() const override;
  QMimeData *mimeData(const QModelIndexList &indexes) const override;

  // The MIME type of a dragged chapter row (the row itself travels through the view).
  static QString ChapterMimeType();

private:
  TChapterList &m_list;
  std::vector<TChapterListColumn> m_columns;
};

}  // namespace quillon
