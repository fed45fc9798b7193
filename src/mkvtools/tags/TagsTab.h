// One tab of the Matroska tags editor: its page in the editor's page control with the file
// labels and the tree of Tags groups, Tags, Targets and SimpleTags, and the tag set the tree
// shows. The tab owns everything it holds and frees it when it goes.
#pragma once

#include "mkvtools/tags/TagsTreeModel.h"
#include "model/tags/MatroskaTags.h"
#include "shell/tabs/TabChanges.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/Controls.h"

#include <QLabel>
#include <QPointer>
#include <QTreeView>

#include <memory>

namespace quillon {

class TMT_Tags;

class TMT_TagsTab {
public:
  TMT_TagsTab(TMT_Tags &editor, int tag);
  ~TMT_TagsTab();
  TMT_TagsTab(const TMT_TagsTab &) = delete;
  TMT_TagsTab &operator=(const TMT_TagsTab &) = delete;

  QPointer<TTabSheet> TabSheet;
  QPointer<QLabel> PathCaption;
  QPointer<QLabel> FileNameLabel;
  QPointer<TNodeTreeView> Tree;     // drags one node; drops follow the editor's rules
  TTagsTreeModel *Model = nullptr;  // owned by the tree
  // Plain save writes to the file of FileNameLabel (this is not a modified flag).
  bool BoundToFile = false;
  std::unique_ptr<TMkTags> Tags;
  int SelectedUIDRow = -1;  // target UID row selected when the tab was last left
  int Tag = 0;              // the tab counter when the tab was made
  // What the tab held when it was last loaded or saved, and the state of its file then.
  TTabChanges Changes{TFilePart::Tags};

  // Makes the page, placed by the new-tab position rule next to page `activeIndex` (-1: none
  // active), with its labels and tree; returns the page's index.
  int CreateControls(TPageControl *pages, int activeIndex, const QString &caption);
  // Rebuilds the tree from `Tags`: everything, or only the groups after those the tree shows.
  // Every added group is expanded and the first SimpleTag added is focused.
  void FillTree(bool append);
  // FillTree's rows without the focus: returns the path FillTree would focus (empty: none).
  // Reads the tag set without changing it.
  TagsPath FillRows(bool append);

  int PageIndex() const;
  QString Caption() const;
  void SetCaption(const QString &caption);
  // The label's text: the file name or the placeholder "New tags".
  QString FileName() const;
  // The file the tab shows; empty for none. Kept apart from the label, whose placeholder is in
  // the language of the moment it was written.
  QString FilePath() const { return m_filePath; }
  // Shows `fileName` on the label, or the placeholder when it is empty.
  void SetFileName(const QString &fileName);
  // The bound state with its page icon.
  void SetBound(bool bound);
  // Whether the tree shows any node.
  bool HasNodes() const;
  // The fingerprint of the tag set as tags XML: what is compared with what was loaded or saved.
  QByteArray Content() const;
  // What the tab holds now was just loaded or made for it (see TTabChanges::MarkLoaded).
  void MarkLoaded() { MarkLoaded(Content()); }
  // The same with the fingerprint of what it holds already taken.
  void MarkLoaded(const QByteArray &content) {
    Changes.MarkLoaded(content, FilePath(), BoundToFile ? FilePath() : QString(),
                       !Tags || Tags->Count() == 0);
  }
  // The tab was just made or emptied: nothing in it could be lost.
  void MarkNew() { Changes.MarkClean(Content()); }
  // Whether the tab holds changes that were not saved.
  bool Modified() const { return Changes.Differs(Content()); }

  // The focused node and its path (empty: none).
  QModelIndex FocusedIndex() const;
  TagsPath FocusedPath() const;
  // Focuses and selects the node of a path and scrolls it into view; an empty or bad path
  // clears the focus.
  void FocusPath(const TagsPath &path);

private:
  TMT_Tags &m_editor;
  QString m_filePath;
};

// The kind icons of the tags trees (one per level: group, Tag, Targets, SimpleTag).
QIcon TagsKindIcon(int kind);
// The page icon of a tab bound to its file.
QIcon TagsBoundIcon();

}  // namespace quillon
