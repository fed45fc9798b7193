// Loading chapter sources into the Matroska editor's tabs, and saving tabs as chapter XML or into
// Matroska files with mkvpropedit.
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/MatroskaOptions.h"
#include "headless/import/ChapterFormats.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/xml/XmlTree.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/StatusDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace quillon {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString noFileText() {
  return GetCmpText<78>();
}

// The folder of a file with its trailing "/", as the last folders are kept.
QString folderOf(const QString &fileName) {
  QString folder = QFileInfo(fileName).absolutePath();
  if (!folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('/');
  return folder;
}

// Where the chapter XML for mkvpropedit goes when it is kept: beside the Matroska file, named
// by "SaveToMKV_XMLName", else after the Matroska file ("movie.mkv.chapters.xml").
QString keptChapterXmlName(const QString &matroskaFile) {
  const QString base = MatroskaOptions().SaveToMKV_XMLName;
  if (base.isEmpty())
    return matroskaFile + QStringLiteral(".chapters.xml");
  return QFileInfo(matroskaFile).absoluteDir().filePath(base + QStringLiteral(".xml"));
}

// The extensions Save All writes into (the WebM audio and video extensions only by Save and
// Save As).
bool saveAllWritesInto(const QString &ext) {
  return ext == QLatin1String(".webm") || CheckExtension(ext, fegMatroska);
}

// Writes the set as chapter XML for mkvpropedit and runs it on the Matroska file. Without
// `keep` the XML goes to a private temporary folder (never a user's "chapters.xml") and is gone
// afterwards. False with `mtx` holding the run's failure, or `writeError` the writer's.
bool writeIntoMatroska(TMkChapters &chapters, const QString &matroskaFile, bool keep, TMTX &mtx,
                       QString &writeError) {
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quillon-XXXXXX"));
  QString xmlName;
  if (keep) {
    xmlName = keptChapterXmlName(matroskaFile);
  } else if (folder.isValid()) {
    xmlName = folder.filePath(QStringLiteral("chapters.xml"));
  } else {
    writeError = folder.errorString();
    return false;
  }
  writeError = chapters.SaveToXML(xmlName, keep);
  if (!writeError.isEmpty()) {
    if (!keep)
      QFile::remove(xmlName);
    return false;
  }
  return mtx.PropEdit(matroskaFile, xmlName, {}, {});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tabs and files

void TMatroska::BindTabToFile(TMatroskaTab &tab, const QString &fileName, bool bind) {
  tab.SetFileText(fileName);
  if (!UserTabNaming)
    tab.SetCaption(QFileInfo(fileName).fileName());
  if (bind) {
    tab.HasFile = true;
    tab.SetImageIndex(0);
  }
}

void TMatroska::RemoveFailedTab(TMatroskaTab *tab) {
  const int index = IndexOfTab(tab);
  if (index < 0)
    return;
  const int counter = MatroskaTabCounter;
  CloseTab(index, TabCount());
  MatroskaTabCounter = counter;
}

QString TMatroska::LoadChapterXML(const QString &fileName, bool append, TXmlTree *document,
                                  int64_t editionDuration) {
  TMatroskaTab *made = !append || !CurrentTab() ? NewEmptyTab() : nullptr;
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return QStringLiteral("invalid");
  const int first = tab->Chapters->Count();
  const QString errorText = document ? tab->Chapters->LoadFromXML(*document, append, false)
                                     : tab->Chapters->LoadFromXML(fileName, append, false);
  if (!errorText.isEmpty()) {
    if (made)
      RemoveFailedTab(made);
    else
      tab->ResetTree();  // an append that failed half-way shows what the set holds
    return errorText;
  }
  if (MkChaptersSettings().LastEndTimeAsDuration.load() == TTriState::btFalse)
    tab->Chapters->SetEditionProperties(first, tab->Chapters->Count() - 1, QStringLiteral(" "), QString(),
                                        editionDuration);
  tab->FillTree(append);
  if (!append) {
    const bool bind = FileExtensionOf(fileName) == QLatin1String(".xml") || SaveInMatroskaFiles;
    BindTabToFile(*tab, fileName, bind);
  }
  return {};
}

bool TMatroska::LoadFromMatroskaFile(TMatroska_Parser &reader, bool append, int64_t editionDuration,
                                     const QString &sourceName) {
  if (!reader.ChaptersFound) {
    if (append)
      return false;
    NewFileTab(reader.FileName);
    return true;
  }
  TMatroskaTab *made = !append || !CurrentTab() ? NewEmptyTab() : nullptr;
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return false;
  const int first = tab->Chapters->Count();
  if (!reader.ReadChapters(*tab->Chapters, append)) {
    if (made)
      RemoveFailedTab(made);
    else
      tab->ResetTree();
    return false;
  }
  if (sourceName.isEmpty())
    tab->Chapters->SetEditionProperties(first, tab->Chapters->Count() - 1, QStringLiteral(" "), QString(),
                                        editionDuration);
  tab->FillTree(append);
  if (!append) {
    if (sourceName.isEmpty())
      BindTabToFile(*tab, reader.FileName, SaveInMatroskaFiles);
    else
      BindTabToFile(*tab, sourceName, false);
  }
  return true;
}

TMatroskaTab *TMatroska::NewFileTab(const QString &fileName) {
  TMatroskaTab *tab = NewEmptyTab();
  if (tab)
    BindTabToFile(*tab, fileName, SaveInMatroskaFiles);
  return tab;
}

bool TMatroska::LoadFromSimpleChaps(const TSimpleChaps &list, bool append) {
  if (!append || !CurrentTab())
    NewEmptyTab();
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return false;
  tab->Chapters->ImportSimpleChaps(list, append);
  tab->FillTree(append);
  if (append)
    return true;
  tab->SetFileText(list.FileName);
  QString caption;
  if (UserTabNaming) {
    const QString position = QString::number(CurrentMatroskaTab + 1);
    caption =
        UserTabNameFirst ? UserTabName + u' ' + position : position + QStringLiteral(". ") + UserTabName;
  } else {
    caption = list.FileName.isEmpty() ? noFileText() : QFileInfo(list.FileName).fileName();
    if (list.FormatCode == ChapterFormat::DvdTitle)
      caption += QStringLiteral(" - ") + list.TitleName;
  }
  tab->SetCaption(caption);
  return true;
}

void TMatroska::ReloadFile() {
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return;
  const QString fileName = tab->FilePath();
  if (fileName.isEmpty())
    return;
  if (!QFileInfo::exists(fileName)) {
    ShowStatus(ColorWarning, GetDlgText<101>(), true);
    return;
  }
  ClearTreeAndSet(*tab);
  SetSettingsCaption(QString());
  CallRoutine(LoadSystemRoutines().ReloadChapterFile, fileName, 0);
}

// ---------------------------------------------------------------------------------------------
// Saving

QString TMatroska::SuggestFileName(const TMatroskaTab *tab) const {
  if (!tab)
    return {};
  QString name = tab->Caption();
  if (name.isEmpty())
    return {};
  const QString ext = FileExtensionOf(name);
  if (ext.isEmpty())
    name += QStringLiteral(".xml");
  else if (!CheckExtension(ext, fegTagsSources))
    name = name.left(name.size() - ext.size()) + QStringLiteral(".xml");
  for (const char c : {'\\', '/', ':', '*', '?', '"', '<', '>', '|'}) name.remove(QLatin1Char(c));
  return name;
}

QString TMatroska::WriteChapterXML(TMatroskaTab &tab, const QString &fileName) {
  return tab.Chapters->SaveToXML(fileName, MatroskaOptions().useComments);
}

void TMatroska::SaveAs(bool keepXML) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab || !tab->Model || tab->Model->rowCount() == 0)
    return;
  TMatroskaOptions &options = MatroskaOptions();
  PrepareSaveDialog(0, options.LastDir, SuggestFileName(tab));
  const QString fileName = ExecuteSaveDialog();
  if (fileName.isEmpty()) {
    ShowStatus(clBtnFace, QString(), false);
    return;
  }
  options.LastDir = folderOf(fileName);
  const QString ext = FileExtensionOf(fileName);
  if (ext == QLatin1String(".xml")) {
    const QString errorText = WriteChapterXML(*tab, fileName);
    if (!errorText.isEmpty()) {
      ShowErrorText(errorText);
      return;
    }
    ShowStatus(ColorOK, GetDlgText<7>(), true);
    BindTabToFile(*tab, fileName, true);
  } else if (CheckExtension(ext, fegMatroskaWebM)) {
    if (SaveIntoMatroskaFile(*tab->Chapters, fileName, keepXML))
      BindTabToFile(*tab, fileName, true);
  } else {
    // Only chapter XML and Matroska files take chapters: nothing is written, and the user is told.
    ShowStatus(ColorError, GetDlgText<44>() + QStringLiteral(": ") + QFileInfo(fileName).fileName(), true);
  }
}

void TMatroska::Save(bool keepXML) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab || !tab->Model || tab->Model->rowCount() == 0)
    return;
  if (!tab->HasFile) {
    SaveAs(keepXML);
    return;
  }
  const QString fileName = tab->FileText();
  const QString ext = FileExtensionOf(fileName);
  if (ext == QLatin1String(".xml")) {
    const QString errorText = WriteChapterXML(*tab, fileName);
    if (errorText.isEmpty())
      ShowStatus(ColorOK, GetDlgText<7>(), true);
    else
      ShowErrorText(errorText);
  } else if (CheckExtension(ext, fegMatroskaWebM)) {
    if (SaveInMatroskaFiles)
      SaveIntoMatroskaFile(*tab->Chapters, fileName, keepXML);
    else
      SaveAs(keepXML);
  }
}

bool TMatroska::SaveIntoMatroskaFile(TMkChapters &chapters, const QString &matroskaFile, bool keepXML) {
  if (!QFileInfo(matroskaFile).isFile()) {
    ShowStatus(ColorError, GetDlgText<11>(), true);
    return false;
  }
  const bool keep = keepXML || MatroskaOptions().SaveToMKV_KeepXML;
  TMTX mtx;
  QString writeError;
  if (!writeIntoMatroska(chapters, matroskaFile, keep, mtx, writeError)) {
    if (!writeError.isEmpty())
      ShowErrorText(writeError);
    else
      ReportMTXError(mtx);
    return false;
  }
  ShowStatus(ColorOK, GetDlgText<59>(), true);
  return true;
}

void TMatroska::SaveAll(bool quiet) {
  if (TabBuilding || MatroskaTabs.empty())
    return;
  QString collected;
  auto entry = [&collected](const QString &fileName, const QString &errorText) {
    collected += fileName + kCrLf + errorText + kCrLf + kCrLf;
  };
  for (const auto &tab : MatroskaTabs) {
    if (!tab->Model || tab->Model->rowCount() == 0 || !tab->HasFile)
      continue;
    const QString fileName = tab->FileText();
    const QString ext = FileExtensionOf(fileName);
    if (ext == QLatin1String(".xml")) {
      const QString errorText = WriteChapterXML(*tab, fileName);
      if (!errorText.isEmpty())
        entry(fileName, errorText);
    } else if (saveAllWritesInto(ext)) {
      if (!QFileInfo(fileName).isFile()) {
        entry(fileName, GetDlgText<11>());
        continue;
      }
      TMTX mtx;
      QString writeError;
      if (!writeIntoMatroska(*tab->Chapters, fileName, MatroskaOptions().SaveToMKV_KeepXML, mtx,
                             writeError)) {
        QString errorText = !writeError.isEmpty() ? writeError : mtx.ErrorText.trimmed();
        if (errorText.isEmpty())
          errorText = mtx.ErrorCode == TMTX::ErrMKVpropeditMissing ? GetDlgText<63>()
                                                                   : QStringLiteral("mkvpropedit failed.");
        entry(fileName, errorText);
      }
    }
  }
  if (quiet)
    return;
  if (!collected.isEmpty())
    ShowErrorText(collected);
  else
    ShowStatus(ColorOK, GetDlgText<264>(), true);
}

}  // namespace quillon
