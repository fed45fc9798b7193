// Loading and saving of the multiAVCHD editor: chapter lists from the import into tabs, tabs as
// multiAVCHD chapter text (UTF-8 without a byte-order mark, CR LF), and reloading a tab.
#include "editors/avchd/AvchdEditor.h"
#include "editors/avchd/AvchdSettings.h"
#include "editors/lists/ChapterListModel.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/base/TextFiles.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/Controls.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>

namespace quillon {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kSaveDialogAvchd = 2;

}  // namespace

QString TAVCHD::DefaultSaveName(const QString &caption) {
  return FileNameFromCaption(caption, QStringLiteral(".txt"));
}

QString TAVCHD::SaveAVCHDChapterFile(const QString &fileName, int index) {
  const TAVCHDTab *tab = index < 0 ? CurrentTab() : Tab(index);
  if (!tab)
    return {};
  const QString target = index < 0 ? fileName : tab->FileName();
  QString errorText;
  if (!WriteTextFile(target, AvchdChapterText(*tab->Chapters), errorText) && errorText.isEmpty())
    errorText = target;
  return errorText;
}

void TAVCHD::SaveAs() {
  TAVCHDTab *tab = CurrentTab();
  if (!tab || tab->Chapters->IsEmpty())
    return;
  const QString caption = Pages() ? Pages()->tabText(PageOf(tab)) : QString();
  PrepareSaveDialog(kSaveDialogAvchd, AvchdSettings().LastDir, DefaultSaveName(caption));
  const QString fileName = ExecuteSaveDialog();
  if (fileName.isEmpty())
    return;
  AvchdSettings().LastDir = QFileInfo(fileName).absolutePath() + QLatin1Char('/');
  if (!tab->Changes.BeginSave(fileName, tab->Content()))
    return;
  const QString errorText = SaveAVCHDChapterFile(fileName, -1);
  if (!errorText.isEmpty()) {
    ShowErrorText(errorText);
    return;
  }
  tab->Changes.EndSave();
  ShowStatus(ColorOK, GetDlgText(Dlg::ChapterFileSuccessfullySaved), true);
  tab->SetFileName(fileName);
  tab->HasFile = true;
  SetPageImage(*tab, true);
  if (!UserTabNaming && Pages())
    Pages()->setTabText(PageOf(tab), QFileInfo(fileName).fileName());
}

void TAVCHD::Save() {
  TAVCHDTab *tab = CurrentTab();
  if (!tab || tab->Chapters->IsEmpty())
    return;
  if (!tab->HasFile) {
    SaveAs();
    return;
  }
  if (!tab->Changes.BeginSave(tab->FileName(), tab->Content()))
    return;
  const QString errorText = SaveAVCHDChapterFile(QString(), tab->Index);
  if (!errorText.isEmpty()) {
    ShowErrorText(errorText);
    return;
  }
  tab->Changes.EndSave();
  ShowStatus(ColorOK, GetDlgText(Dlg::ChapterFileSuccessfullySaved), true);
}

void TAVCHD::SaveAll(bool quiet) {
  if (TabCount() == 0)
    return;
  QString errors;
  for (const auto &tab : Tabs) {
    if (!tab || !tab->HasFile || tab->Chapters->IsEmpty())
      continue;
    if (!tab->Changes.BeginSave(tab->FileName(), tab->Content())) {
      errors += tab->FileName() + kCrLf + GetDlgText(Dlg::FileChangedAnotherProgramSince) + kCrLf + kCrLf;
      continue;
    }
    const QString errorText = SaveAVCHDChapterFile(QString(), tab->Index);
    if (errorText.isEmpty())
      tab->Changes.EndSave();
    else
      errors += tab->FileName() + kCrLf + errorText + kCrLf + kCrLf;
  }
  if (quiet)
    return;
  if (!errors.isEmpty())
    ShowErrorText(errors);
  else
    ShowStatus(ColorOK, GetDlgText(Dlg::SavingAllTabsSuccessful), true);
}

bool TAVCHD::LoadFromSimpleChaps(const TSimpleChaps &list, bool append, TAVCHDTab *tab) {
  const bool newTab = !append || !CurrentTab();
  TAVCHDTab *target = newTab ? NewTab(true) : (tab ? tab : CurrentTab());
  if (!target)
    return false;
  std::vector<TChapData> chapters;
  chapters.reserve(size_t(list.Count()));
  for (int i = 0; i < list.Count(); ++i) chapters.push_back(AvchdChapterFromList(list, i));
  target->Chapters->Append(std::move(chapters));
  ShowListFocus(*target);
  if (!append) {
    target->SetFileName(list.FileName);
    if (!UserTabNaming && Pages()) {
      QString caption = GetCmpText(Cmp::NewMultiAVCHDFile);
      if (!list.FileName.isEmpty())
        caption = list.FileExt.isEmpty() ? list.FileName : QFileInfo(list.FileName).fileName();
      if (list.FormatCode == ChapterFormat::DvdTitle)
        caption += QStringLiteral(" - ") + list.TitleName;
      else if (list.FormatCode == ChapterFormat::MatroskaEdition && !list.Caption.isEmpty())
        caption += QStringLiteral(" - ") + list.Caption;
      Pages()->setTabText(PageOf(target), caption);
    }
    if (list.FormatCode == ChapterFormat::TabList) {
      target->HasFile = true;
      SetPageImage(*target, true);
    } else if (list.FormatCode == ChapterFormat::MatroskaEdition) {
      target->SourceEdition = list.EditionIndex;
    }
    target->MarkLoaded();
  }
  return true;
}

void TAVCHD::ReloadFile() {
  TAVCHDTab *tab = CurrentTab();
  if (!tab)
    return;
  const QString fileName = tab->FilePath();
  if (fileName.isEmpty())
    return;
  if (!QFileInfo::exists(fileName)) {
    ShowStatus(ColorWarning, GetDlgText(Dlg::ReloadingNotPossibleBecause), true);
    return;
  }
  if (LoadSystemRoutines().ReloadChapterFile) {
    tab->Chapters->Clear();
    ShowListFocus(*tab);
    const QPointer<TTabSheet> sheet = tab->TabSheet;
    LoadSystemRoutines().ReloadChapterFile(fileName, tab->SourceEdition);
    // The tab holds its file again (or, when the file cannot be read any more, nothing).
    if (sheet)
      tab->MarkLoaded();
    return;
  }
  // Without the import's routing, the tab-list files this editor writes are read here; the
  // tab stays as it was when the file cannot be read.
  TLoadSystem loader;
  TSimpleChaps list;
  list.FileName = fileName;
  if (loader.LoadSimpleChapterFile(list) != 0 || list.Count() == 0) {
    ShowChapterLoadErrors(list.ErrorText.isEmpty() ? fileName : fileName + kCrLf + list.ErrorText);
    return;
  }
  tab->Chapters->Clear();
  LoadFromSimpleChaps(list, true, tab);
  tab->MarkLoaded();
}

}  // namespace quillon
