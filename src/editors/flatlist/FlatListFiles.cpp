// Loading and saving of the flat chapter-list editors: chapter lists from the import into tabs,
// tabs as the editor's chapter text (UTF-8 without a byte-order mark, CR LF), and reloading a
// tab from its file.
#include "editors/flatlist/FlatListEditor.h"
#include "editors/lists/ChapterListModel.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/base/TextFiles.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QFileInfo>
#include <QPointer>

namespace quillon {

namespace {

// Used only for the messages built here: it sets a file name apart from its error text and one
// failed tab from the next. The chapter text comes finished from ChapterFileText.
const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

QString TFlatListEditor::DefaultSaveName(const QString &caption) {
  return FileNameFromCaption(caption, QStringLiteral(".txt"));
}

// A negative index writes the current tab to fileName; otherwise fileName is ignored and the tab
// goes to its own file name. Without a tab the result is empty, which callers read as success, so
// Save and SaveAs check for a tab first.
QString TFlatListEditor::SaveChapterFile(const QString &fileName, int index) {
  const TFlatListTab *tab = index < 0 ? CurrentTab() : Tab(index);
  if (!tab)
    return {};
  const QString target = index < 0 ? fileName : tab->FileName();
  QString errorText;
  // An empty text means success to the callers, so a failed write that gives no reason reports the
  // target path instead.
  if (!WriteTextFile(target, ChapterFileText(*tab), errorText) && errorText.isEmpty())
    errorText = target;
  return errorText;
}

void TFlatListEditor::SaveAs() {
  TFlatListTab *tab = CurrentTab();
  if (!tab || tab->Chapters->IsEmpty())
    return;
  // The proposed name comes from the tab's caption, not from its file name, so a renamed tab
  // proposes its new name.
  const QString caption = Pages() ? Pages()->tabText(PageOf(tab)) : QString();
  PrepareSaveDialog(m_window, m_kind.SaveDialogKind, LastDir(), DefaultSaveName(caption));
  const QString fileName = ExecuteSaveDialog(m_window);
  if (fileName.isEmpty())
    return;
  // The folder is remembered before anything is written, so it stays the start folder even when
  // the save then fails. For D:/video/a.txt it becomes D:/video/.
  LastDir() = QFileInfo(fileName).absolutePath() + QLatin1Char('/');
  if (!tab->Changes.BeginSave(fileName, tab->Content()))
    return;
  const QString errorText = SaveChapterFile(fileName, -1);
  if (!errorText.isEmpty()) {
    ShowErrorText(m_window, errorText);
    return;
  }
  // Reached only after a successful write; a failed one returns above and leaves the tab's file
  // name, HasFile and caption as they were.
  tab->Changes.EndSave();
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChapterFileSuccessfullySaved), true);
  tab->SetFileName(fileName);
  tab->HasFile = true;
  SetPageImage(*tab, true);
  if (!m_state.Options.UserTabNaming && Pages())
    Pages()->setTabText(PageOf(tab), QFileInfo(fileName).fileName());
}

void TFlatListEditor::Save() {
  TFlatListTab *tab = CurrentTab();
  if (!tab || tab->Chapters->IsEmpty())
    return;
  // HasFile, not the file name, decides: a tab loaded from a format the editor does not write has
  // a name but no HasFile, so its source is not overwritten and the user picks a target.
  if (!tab->HasFile) {
    SaveAs();
    return;
  }
  if (!tab->Changes.BeginSave(tab->FileName(), tab->Content()))
    return;
  const QString errorText = SaveChapterFile(QString(), tab->Index);
  if (!errorText.isEmpty()) {
    ShowErrorText(m_window, errorText);
    return;
  }
  tab->Changes.EndSave();
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChapterFileSuccessfullySaved), true);
}

// One tab's failure does not stop the others: errors are collected and shown together. Tabs
// without a file or without chapters are skipped and do not count as failures. Without tabs, ended
// gets true and no message appears.
void TFlatListEditor::SaveAll(bool quiet, const std::function<void(bool allSaved)> &ended) {
  if (TabCount() == 0) {
    if (ended)
      ended(true);
    return;
  }
  QString errors;
  for (const auto &tab : Tabs) {
    if (!tab || !tab->HasFile || tab->Chapters->IsEmpty())
      continue;
    // Only what was changed is written: an unchanged tab would put back what it read.
    if (!tab->Modified() && QFileInfo::exists(tab->FileName()))
      continue;
    // An unchanged tab whose file no longer exists also gets here, so its file is written anew.
    if (!tab->Changes.BeginSave(tab->FileName(), tab->Content())) {
      errors += tab->FileName() + kCrLf + tab->Changes.RefusalText() + kCrLf + kCrLf;
      continue;
    }
    const QString errorText = SaveChapterFile(QString(), tab->Index);
    if (errorText.isEmpty())
      tab->Changes.EndSave();
    else
      errors += tab->FileName() + kCrLf + errorText + kCrLf + kCrLf;
  }
  // A tab that was not saved is named whatever asked for the save.
  if (!errors.isEmpty())
    ShowErrorText(m_window, errors);
  else if (!quiet)
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::SavingAllTabsSuccessful), true);
  if (ended)
    ended(errors.isEmpty());
}

bool TFlatListEditor::LoadFromSimpleChaps(const TSimpleChaps &list, bool append, TFlatListTab *tab) {
  const bool newTab = !append || !CurrentTab();
  // The argument true keeps the new tab from getting an automatic first chapter, which would
  // otherwise stand before the loaded ones.
  TFlatListTab *target = newTab ? NewTab(true) : (tab ? tab : CurrentTab());
  if (!target)
    return false;
  target->Chapters->Append(ChaptersFromList(list));
  ShowListFocus(*target);
  // Appending leaves the tab's file name, caption, HasFile and load state alone; ReloadFile relies
  // on this and calls MarkLoaded itself.
  if (!append) {
    target->SetFileName(list.FileName);
    if (!m_state.Options.UserTabNaming && Pages()) {
      // A list without a file name keeps the new-file caption. With an extension only the last
      // path part is shown, so C:/v/a.txt gives a.txt; without one the whole name is. A DVD title
      // named Main then adds " - Main".
      QString caption = GetCmpText(m_kind.NewFileCaption);
      if (!list.FileName.isEmpty())
        caption = list.FileExt.isEmpty() ? list.FileName : QFileInfo(list.FileName).fileName();
      if (list.FormatCode == ChapterFormat::DvdTitle)
        caption += QStringLiteral(" - ") + list.TitleName;
      else if (list.FormatCode == ChapterFormat::MatroskaEdition && !list.Caption.isEmpty())
        caption += QStringLiteral(" - ") + list.Caption;
      Pages()->setTabText(PageOf(target), caption);
    }
    if (list.FormatCode == m_kind.FileFormat) {
      target->HasFile = true;
      SetPageImage(*target, true);
    } else if (list.FormatCode == ChapterFormat::MatroskaEdition) {
      // Kept for ReloadFile, which passes it on so that the same edition is read again.
      target->EditionIndex = list.EditionIndex;
    }
    target->MarkLoaded();
  }
  return true;
}

void TFlatListEditor::ReloadFile() {
  TFlatListTab *tab = CurrentTab();
  if (!tab)
    return;
  const QString fileName = tab->FilePath();
  if (fileName.isEmpty())
    return;
  if (!QFileInfo::exists(fileName)) {
    ShowStatus(m_window, m_state.Options.ColorWarning, GetDlgText(Dlg::ReloadingNotPossibleBecause), true);
    return;
  }
  if (TFileImportHost *fileImport = HostOf<TFileImportHost>(m_window)) {
    tab->Chapters->Clear();
    ShowListFocus(*tab);
    // The import may close the tab while it runs, and the plain tab pointer would not show that.
    // The guarded sheet pointer turns null when the sheet is destroyed, so the tab is touched
    // afterwards only if its sheet still lives.
    const QPointer<TTabSheet> sheet = tab->TabSheet;
    fileImport->ReloadChapterFile(fileName, tab->EditionIndex);
    // The tab holds its file again (or, when the file cannot be read any more, nothing).
    if (sheet)
      tab->MarkLoaded();
    return;
  }
  // Without the import's routing, the files the editors write and read most are read here;
  // the tab stays as it was when the file cannot be read.
  TLoadSystem loader;
  TSimpleChaps list;
  list.FileName = fileName;
  // Zero means the file was read. A list without chapters counts as a failure too, so the tab is
  // cleared only once there is something to put in it.
  if (loader.LoadSimpleChapterFile(list) != 0 || list.Count() == 0) {
    ShowChapterLoadErrors(m_window, list.ErrorText.isEmpty() ? fileName : fileName + kCrLf + list.ErrorText);
    return;
  }
  tab->Chapters->Clear();
  LoadFromSimpleChaps(list, true, tab);
  tab->MarkLoaded();
}

}  // namespace quillon
