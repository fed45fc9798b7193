// Loading and saving of the OGG/OGM editor: chapter lists from the import into tabs, tabs as
// OGM chapter text ("CHAPTERnn=time" and "CHAPTERnnNAME=name" lines, CR LF, UTF-8 without a
// byte-order mark), and reloading a tab from its file.
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "editors/ogg/OggEditor.h"
#include "editors/ogg/OggSettings.h"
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

// The name a list entry gives a chapter: its name, the further names (not for the formats whose
// further names are no chapter names) and the second time text, the non-empty ones joined by
// blanks.
QString ChapterNameOf(const TSimpleChaps &list, const TChapterData &entry) {
  const int format = list.FormatCode;
  const bool furtherNames = !(format == ChapterFormat::Ogm ||
                              (format >= ChapterFormat::DgiAvc && format <= ChapterFormat::DgiHevc) ||
                              format == ChapterFormat::BluRayPlaylist);
  QStringList parts{entry.Name};
  if (furtherNames)
    parts << entry.Name2 << entry.Name3 << entry.Name4;
  parts << entry.ExtraText;
  parts.removeAll(QString());
  return parts.join(QLatin1Char(' '));
}

}  // namespace

QString TOGG::DefaultSaveName(const QString &caption) {
  return FileNameFromCaption(caption, QStringLiteral(".txt"));
}

QString TOGG::SaveOGGChapterFile(const QString &fileName, int index) {
  const TOGGTab *tab = index < 0 ? CurrentTab() : Tab(index);
  if (!tab)
    return {};
  const QString target = index < 0 ? fileName : tab->FileName();
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::Ogm;
  for (int row = 0; row < tab->Chapters->Count(); ++row) {
    const TChapData *chapter = tab->Chapters->At(row);
    TChapterData *entry = list.AddChapter();
    entry->StartText = chapter->TimeText;
    entry->Name = chapter->Name;
  }
  list.WriteOGM(OggSettings().ChapNumStartAt1 ? 1 : 0);
  QString errorText;
  if (!WriteTextFile(target, list.Text, errorText) && errorText.isEmpty())
    errorText = target;
  return errorText;
}

void TOGG::SaveAs() {
  TOGGTab *tab = CurrentTab();
  if (!tab || tab->Chapters->IsEmpty())
    return;
  const QString caption = Pages() ? Pages()->tabText(PageOf(tab)) : QString();
  PrepareSaveDialog(1, OggSettings().LastDir, DefaultSaveName(caption));
  const QString fileName = ExecuteSaveDialog();
  if (fileName.isEmpty())
    return;
  OggSettings().LastDir = QFileInfo(fileName).absolutePath() + QLatin1Char('/');
  if (!tab->Changes.BeginSave(fileName, tab->Content()))
    return;
  const QString errorText = SaveOGGChapterFile(fileName, -1);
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

void TOGG::Save() {
  TOGGTab *tab = CurrentTab();
  if (!tab || tab->Chapters->IsEmpty())
    return;
  if (!tab->HasFile) {
    SaveAs();
    return;
  }
  if (!tab->Changes.BeginSave(tab->FileName(), tab->Content()))
    return;
  const QString errorText = SaveOGGChapterFile(QString(), tab->Index);
  if (!errorText.isEmpty()) {
    ShowErrorText(errorText);
    return;
  }
  tab->Changes.EndSave();
  ShowStatus(ColorOK, GetDlgText(Dlg::ChapterFileSuccessfullySaved), true);
}

void TOGG::SaveAll(bool quiet) {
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
    const QString errorText = SaveOGGChapterFile(QString(), tab->Index);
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

bool TOGG::LoadFromSimpleChaps(const TSimpleChaps &list, bool append, TOGGTab *tab) {
  const bool newTab = !append || !CurrentTab();
  TOGGTab *target = newTab ? NewTab(true) : (tab ? tab : CurrentTab());
  if (!target)
    return false;
  std::vector<TChapData> chapters;
  chapters.reserve(size_t(list.Count()));
  for (int i = 0; i < list.Count(); ++i) {
    const TChapterData &entry = *list.GetChapter(i);
    TChapData chapter;
    chapter.SetTime(entry.StartNs);
    chapter.Name = ChapterNameOf(list, entry);
    chapters.push_back(std::move(chapter));
  }
  target->Chapters->Append(std::move(chapters));
  ShowListFocus(*target);
  if (!append) {
    target->SetFileName(list.FileName);
    if (!UserTabNaming && Pages()) {
      QString caption = GetCmpText(Cmp::NewOggOgmFile);
      if (!list.FileName.isEmpty())
        caption = list.FileExt.isEmpty() ? list.FileName : QFileInfo(list.FileName).fileName();
      if (list.FormatCode == ChapterFormat::DvdTitle)
        caption += QStringLiteral(" - ") + list.TitleName;
      else if (list.FormatCode == ChapterFormat::MatroskaEdition && !list.Caption.isEmpty())
        caption += QStringLiteral(" - ") + list.Caption;
      Pages()->setTabText(PageOf(target), caption);
    }
    if (list.FormatCode == ChapterFormat::Ogm) {
      target->HasFile = true;
      SetPageImage(*target, true);
    } else if (list.FormatCode == ChapterFormat::MatroskaEdition) {
      target->EditionIndex = list.EditionIndex;
    }
    target->MarkLoaded();
  }
  return true;
}

void TOGG::ReloadFile() {
  TOGGTab *tab = CurrentTab();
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
    LoadSystemRoutines().ReloadChapterFile(fileName, tab->EditionIndex);
    // The tab holds its file again (or, when the file cannot be read any more, nothing).
    if (sheet)
      tab->MarkLoaded();
    return;
  }
  // Without the import's routing, the OGM and tab-list files this editor writes and reads most
  // are read here; the tab stays as it was when the file cannot be read.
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
