// One tab of a flat chapter-list editor (OGG/OGM, multiAVCHD): its page with the file labels
// and the chapter list with its model and view, what it was filled from, and the list's events,
// which go to the editor. An editor's own tab class adds its columns and its export.
#pragma once

#include "headless/texts/TextNames.h"
#include "services/editors/lists/ChapterListCore.h"
#include "shell/tabs/TabChanges.h"

#include <QPointer>

#include <memory>
#include <vector>

class QLabel;

namespace quillon {

class TChapterListModel;
class TChapterListView;
class TFlatListEditor;
class TSimpleChaps;
class TTabSheet;
struct TChapterListColumn;

class TFlatListTab {
public:
  virtual ~TFlatListTab();
  TFlatListTab(const TFlatListTab &) = delete;
  TFlatListTab &operator=(const TFlatListTab &) = delete;

  int Index;  // the slot in the tab array, also the page's "Tag"
  QPointer<TTabSheet> TabSheet;
  QPointer<QLabel> PathLabel;
  QPointer<QLabel> FileLabel;
  QPointer<TChapterListView> List;
  std::unique_ptr<TChapterList> Chapters;
  std::unique_ptr<TChapterListModel> Model;
  bool HasFile = false;   // filled from or saved to a chapter file of the editor's own format
  int EditionIndex = -1;  // the Matroska edition the tab was filled from, -1 for none
  // What the tab held when it was last loaded or saved, and the state of its file then.
  TTabChanges Changes;

  // The file label's text: the file name, or the editor's "New ... file".
  QString FileName() const;
  // The file the tab was filled from or saved to; empty for none. Kept apart from the label,
  // whose placeholder is in the language of the moment it was written.
  QString FilePath() const { return m_filePath; }
  // Shows `fileName` on the label, or the placeholder when it is empty.
  void SetFileName(const QString &fileName);
  // The list as it would be saved: what is compared with what was loaded or saved.
  QByteArray Content() const { return Chapters ? Chapters->ContentText() : QByteArray(); }
  // What the tab holds now was just loaded or made for it (see TTabChanges::MarkLoaded).
  void MarkLoaded() {
    Changes.MarkLoaded(Content(), FilePath(), HasFile ? FilePath() : QString(),
                       !Chapters || Chapters->Count() == 0);
  }
  // The tab was just made or emptied: nothing in it could be lost.
  void MarkNew() { Changes.MarkClean(Content()); }
  // Whether the tab holds changes that were not saved.
  bool Modified() const { return Changes.Differs(Content()); }
  // The tab as a list of the editor's format with millisecond times; the caller owns it.
  virtual std::unique_ptr<TSimpleChaps> ExportToSimpleChaps() const = 0;

protected:
  // Makes the chapter list on the editor's clipboard; the editor's tab then makes the model.
  TFlatListTab(TFlatListEditor &editor, int index);
  // Builds the page around the model: labels, the list view with the header images (by column,
  // from the 16-pixel image list) and the events that go to `editor`.
  void CreateControls(TFlatListEditor &editor, const std::vector<int> &columnImages);

private:
  Cmp m_newFileCaption;
  QString m_filePath;
};

}  // namespace quillon
