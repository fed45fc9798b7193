// The segment linking panel of the auxiliary window: the chapters of another Matroska file as
// editions with nested chapters, from which the user picks the chapter whose range the Matroska
// chapter editor links to; a file without chapters gives its whole duration.
#pragma once

#include <QAbstractItemModel>
#include <QObject>

#include "shell/panels/SegmentLinkPicker.h"
#include "shell/panels/SegmentLinkSource.h"
#include "shell/panels/SegmentLinkingSheet.h"

#include <vector>

namespace quillon {

class TFrm_DFF;
class TPanelTreeView;

// VST_SegLink: one node per edition with its chapters nested below, addressed by their paths.
class TSegLinkModel : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit TSegLinkModel(const TMkChapters &chapters, QObject *parent = nullptr);
  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Rebuilds the nodes from the chapter set.
  void Refill();
  ChapterPath PathOf(const QModelIndex &index) const;

private:
  struct Node {
    ChapterPath path;
    int parent = -1;  // -1: an edition
    int row = 0;
    std::vector<int> children;
  };
  void addAtoms(int parent, const ChapterPath &path, const TOwnedList<TChapterAtom> &atoms);
  const Node *nodeOf(const QModelIndex &index) const;

  const TMkChapters &m_chapters;
  std::vector<Node> m_nodes;
  std::vector<int> m_editions;
};

// Builds Pan_SegmentLinking with its components inside `parent`.
TSegmentLinkingSheet BuildSegmentLinkingPanel(QWidget *parent);
// Declares the captions of the panel's controls (PageCaptions.h); called as it is built.
void DeclareSheet(const TSegmentLinkingSheet &sheet);

class TSegmentLinkingPanel : public QObject {
  Q_OBJECT
public:
  TSegmentLinkingPanel(TFrm_DFF *window, const TSegmentLinkingSheet &ui);

  // Reads the chapters of the request's file (with its playing time and its segment UID as the
  // caller entered it) and lets the user pick one; with ShowOnly the list held is shown again.
  // The results are in Source() afterwards: an empty LinkStart means nothing was chosen.
  void ShowSegmentLinking(const TSegmentLinkRequest &request);
  // The focused chapter's range becomes the result and the window closes; an edition or no
  // focused node does nothing.
  void LinkSelectedChapter();
  // The hotkey commands of the panel; true when the command is one of them.
  bool RunCommand(const QString &command);

  TSegmentLinkSource &Source() { return m_source; }
  TPanelTreeView *View() const { return m_ui.VST_SegLink; }

private:
  void initialise();
  void fillTree();

  TFrm_DFF *m_window;
  const TSegmentLinkingSheet m_ui;
  TSegmentLinkSource m_source;
  TSegLinkModel *m_model = nullptr;
};

}  // namespace quillon
