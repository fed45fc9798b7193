// The file import as the kit and the pages reach it: one object opens chapter and tags files
// for every chapter editor (the window's file import), one takes tags files into the tags
// editor. Each serves the pages of the window it is made for (TFrm_uvo::Hosts) while it lives;
// while none serves, the commands that would reach it are not connected.
#pragma once

#include "shell/app/CallHost.h"

#include <QString>
#include <QStringList>

class QDomDocument;

namespace quillon {

class TMatroska_Parser;

class TFileImportHost {
public:
  // Shows the open dialog of the active editor (see PrepareOpenDialog) and loads the chosen
  // files: into a new tab, or into the current tab with `append`.
  virtual void OpenFiles(bool append) = 0;
  // The same with the folder dialog, loading the chapter sources of a disc or folder.
  virtual void OpenDiscFolder(bool append) = 0;
  // Files dropped on the window.
  virtual void DropFiles(const QStringList &fileNames) = 0;
  // One file into a new tab of the active chapter editor.
  virtual void LoadChapterFile(const QString &fileName) = 0;
  // Loads a file again, appending to the current tab of the active chapter editor; for a
  // Matroska source only the edition of that index.
  virtual void ReloadChapterFile(const QString &fileName, int editionIndex) = 0;
  // Chapter text from the system clipboard: into the current tab (`append`) or a new one.
  virtual void PasteChapters(bool append) = 0;

protected:
  ~TFileImportHost() = default;
};

class TTagsLoadHost {
public:
  // One file into a new tab of the tags editor.
  virtual void LoadTagsFileToTab(const QString &fileName) = 0;
  // The tags loader: the files into new tabs, or with `append` into the current tab; the files
  // not loaded are reported together.
  virtual void LoadTagsFilesToTabs(const QStringList &fileNames, bool append) = 0;
  // The tags of a Matroska file loaded into the Matroska chapter editor go into a new tags tab
  // as well ("LoadTagsToo"): the tags a reader found, or the tags XML mkvextract wrote (an error
  // text, empty on success).
  virtual bool TakeTagsOfMatroska(TMatroska_Parser &reader, bool append) = 0;
  virtual QString TakeTagsXML(const QString &fileName, bool append, const QDomDocument *document) = 0;
  // The open and folder dialogs while the tags editor is the active editor: they choose tags
  // sources.
  virtual void OpenTagsFiles(bool append) = 0;
  virtual void OpenTagsFolder(bool append) = 0;

protected:
  ~TTagsLoadHost() = default;
};

}  // namespace quillon
