// One tab of the Matroska chapter editor: its page in the editor's page control with the file
// labels and the tree of editions and chapters, and the chapter set the tree shows. The tab
// owns everything it holds and frees it when it goes.
#pragma once

#include "editors/matroska/ChapterTreeModel.h"
#include "model/chapters/MatroskaChapters.h"
#include "shell/tabs/TabChanges.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/Controls.h"

#include <QLabel>
#include <QPointer>

#include <future>
#include <memory>
#include <vector>

namespace quillon {

class TMatroska;

class TMatroskaTab {
public:
  TMatroskaTab(TMatroska &editor, int tag);
  ~TMatroskaTab();
  TMatroskaTab(const TMatroskaTab &) = delete;
  TMatroskaTab &operator=(const TMatroskaTab &) = delete;

  QPointer<TTabSheet> TabSheet;
  QPointer<QLabel> PathLabel;
  QPointer<QLabel> FileLabel;
  QPointer<TNodeTreeView> Tree;
  TChapterTreeModel *Model = nullptr;  // owned by the tree
  bool HasFile = false;
  std::unique_ptr<TMkChapters> Chapters;
  TEditionEntry *FocusedEdition = nullptr;
  TChapterAtom *FocusedChapter = nullptr;
  int NamesFocus = 0;
  int TracksFocus = 0;
  int ProcessFocus = 0;
  int Tag = 0;  // the tab counter when the tab was made
  // What the tab held when it was last loaded or saved, and the state of its file then.
  TTabChanges Changes;

  // Makes the page (placed by the new-tab position rule) and its controls; returns the
  // page's index.
  int BuildControls(TPageControl *pages);
  // Rebuilds the tree from `Chapters`: everything, or only the editions after those the tree
  // already shows. Every added edition is fully expanded and the first one focused. False when
  // the tab has no tree.
  bool FillTree(bool append);
  // Takes `chapters` as the tab's set, shows `fileName` and rebuilds the tree; the page caption
  // becomes `caption` (or the file's name) unless user tab naming is on.
  void AssignChapters(const QString &fileName, std::unique_ptr<TMkChapters> chapters, const QString &caption);
  // Focuses the list entries stored when the tab was left (NamesFocus, TracksFocus,
  // ProcessFocus) when they are 1 or more.
  void RestoreListFocus();
  // The fingerprint of the set as chapter XML with comments: what is compared with what was
  // loaded or saved. Taken without writing the document, which large sets would feel.
  QByteArray Content() const;
  // The set now holds what was loaded: its fingerprint is taken on another core while the tree
  // is filled and the tab bound to its file, which only read the set; MarkLoaded takes it up.
  // Nothing may change the set in between.
  void BeginLoadedFingerprint();
  // What the tab holds now was just loaded or made for it (see TTabChanges::MarkLoaded).
  void MarkLoaded();
  // The tab was just made or emptied: nothing in it could be lost.
  void MarkNew();
  // Whether the tab holds changes that were not saved.
  bool Modified() const { return Changes.Differs(Content()); }

  // The page's index in the page control (-1 without page).
  int PageIndex() const;
  QString Caption() const;
  // The caption of an unsaved tab, in the interface language now and after each change of it.
  void ShowPlaceholderCaption();
  void SetCaption(const QString &caption);
  // Page image: 12 without a file, 0 with one.
  int ImageIndex() const { return m_imageIndex; }
  void SetImageIndex(int index);
  QString FileText() const;
  // Shows `fileName` on the label, or the placeholder when it is empty.
  void SetFileText(const QString &fileName);
  // The file the tab shows; empty for none. Kept apart from the label, whose placeholder is in
  // the language of the moment it was written.
  QString FilePath() const { return m_filePath; }

  // The tree's focused node and its path (empty: none).
  QModelIndex FocusedIndex() const;
  ChapterPath FocusedPath() const;
  // Focuses and selects the node of a path and scrolls it into view, centred; an empty or
  // bad path clears the focus.
  void FocusPath(const ChapterPath &path, bool scroll = true);
  // The paths of the expanded nodes, and expanding them again (after a model reset).
  std::vector<ChapterPath> ExpandedPaths() const;
  void ExpandPaths(const std::vector<ChapterPath> &paths);
  void ExpandPath(const ChapterPath &path, bool recursively = false);
  // A reset of the tree from the set that keeps the expanded nodes and the focus by path.
  void ResetTree();

private:
  TMatroska &m_editor;
  int m_imageIndex = 12;
  QString m_filePath;
  // The fingerprint begun by BeginLoadedFingerprint; it goes (waiting for its thread) before
  // the set it reads.
  std::future<QByteArray> m_loadedFingerprint;
};

}  // namespace quillon
