// The item model of the small lists in the Matroska editor's panels: the displays of the
// focused edition, and the displays, track entries and processes (with their commands) of the
// focused chapter. Like the tab trees the lists read the element directly: row i is entry i of
// the element's list, and a process's child j is its command j.
#pragma once

#include "model/chapters/MatroskaChapters.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <vector>

namespace quillon {

enum class TPanelListKind { EditionDisplays, ChapterNames, ChapterTracks, Processes };

// Languages as comma text: entries joined by ",", an entry holding a comma, blank or quote set
// in double quotes.
QString LanguagesCommaText(const QStringList &languages);

class TPanelListModel : public QAbstractItemModel {
  Q_OBJECT
public:
  TPanelListModel(TPanelListKind kind, QObject *parent = nullptr);

  TPanelListKind Kind() const { return m_kind; }
  // The element whose entries are shown (nullptr: none); each call resets the list.
  void ShowEdition(TEditionEntry *edition);
  void ShowChapter(TChapterAtom *chapter);
  void ShowNothing();
  TEditionEntry *Edition() const { return m_edition; }
  TChapterAtom *Chapter() const { return m_chapter; }
  // Reads the entries again after the element's lists changed.
  void Reload();
  // The number of entries at the root (displays, tracks or processes).
  int EntryCount() const { return rowCount(); }

  // Index paths: {row} at the root, {process, command} below a process.
  std::vector<int> PathOf(const QModelIndex &index) const;
  QModelIndex IndexOfPath(const std::vector<int> &path, int column = 0) const;
  // Position of a node in display order (commands counted after their process), and back.
  int AbsoluteIndex(const QModelIndex &index) const;
  QModelIndex IndexAtAbsolute(int position) const;
  // The command counts of the shown chapter's processes.
  std::vector<int> CommandCounts() const;

  QString CellText(const std::vector<int> &path, int column) const;

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QStringList mimeTypes() const override;
  QMimeData *mimeData(const QModelIndexList &indexes) const override;
  Qt::DropActions supportedDropActions() const override;

private:
  TPanelListKind m_kind;
  TEditionEntry *m_edition = nullptr;
  TChapterAtom *m_chapter = nullptr;
};

}  // namespace quillon
