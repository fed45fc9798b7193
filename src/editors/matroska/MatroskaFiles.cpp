// Loading chapter sources into the Matroska editor's tabs, and saving tabs as chapter XML or into
// Matroska files with mkvpropedit.
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/MatroskaOptions.h"
#include "headless/import/ChapterFormats.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/OwnWrittenFiles.h"
#include "model/base/TempFolders.h"
#include "model/chapters/SimpleChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "model/xml/XmlTree.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/WorkFileQuestions.h"
#include "shell/window/MainWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace quillon {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString noFileText() {
  return GetCmpText(Cmp::NewMatroskaXmlFile);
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

// Whether Save All writes the tab: one with chapters, bound to a chapter XML or Matroska file,
// and changed (or its file is gone). Only what was changed is written: an unchanged tab would put
// back what it read.
bool savedByAll(const TMatroskaTab *tab) {
  if (!tab || !tab->Model || tab->Model->rowCount() == 0 || !tab->HasFile)
    return false;
  const QString fileName = tab->FileText();
  if (!tab->Modified() && QFileInfo::exists(fileName))
    return false;
  const QString ext = FileExtensionOf(fileName);
  return ext == QLatin1String(".xml") || saveAllWritesInto(ext);
}

// How a write into a Matroska file ended; `writeError` holds the writer's reason when the chapter
// XML could not be written (then nothing was run); `notKept` names the file of the user's that
// the chapter XML to be kept would have replaced, when the user kept it (then no copy was kept).
using TIntoMatroskaEnd = std::function<void(TSaveRunEnd end, const TMTX &failure, const QString &writeError,
                                            const QString &notKept)>;

// Writes the set as chapter XML for mkvpropedit and starts it on the Matroska file, off the
// window's thread (the window stays responsive and the run can be stopped); `onEnd` follows
// once it has ended. Without `keep` the XML goes to a private temporary folder (never a user's
// "chapters.xml"), which goes with the end of the run. `changes`, the record of the tab being
// saved (or null), owns the run and is given what it writes. `around`: the other files of a Save
// All this write is one step of.
void writeIntoMatroska(const QObject *owner, TMkChapters &chapters, const QString &matroskaFile, bool keep,
                       TTabChanges *changes, const TIntoMatroskaEnd &onEnd,
                       const TMatroskaWriteGuard::TRunOfFiles &around = {}) {
  // The kept copy goes beside the film under a name of the settings, which may well be a file of
  // the user's ("chapters.xml"): one this program did not write is replaced only when the user
  // agrees; otherwise the chapters still go into the film, without a kept copy.
  QString notKept;
  if (keep && !AskReplaceForeignFiles(owner, {keptChapterXmlName(matroskaFile)})) {
    notKept = keptChapterXmlName(matroskaFile);
    keep = false;
  }
  std::shared_ptr<QTemporaryDir> folder;
  QString xmlName;
  if (keep) {
    xmlName = keptChapterXmlName(matroskaFile);
  } else {
    folder = std::make_shared<QTemporaryDir>(PrivateTempFolderTemplate(QStringLiteral("chapters")));
    if (!folder->isValid()) {
      onEnd(TSaveRunEnd::Failed, TMTX(), folder->errorString(), notKept);
      return;
    }
    xmlName = folder->filePath(QStringLiteral("chapters.xml"));
  }
  // The copy kept before the write needs a walk over the file's clusters: it is made meanwhile.
  PrewalkMatroskaFile(matroskaFile);
  // A file only mkvpropedit reads leaves out the default flags: a 10,000-chapter file is a
  // quarter smaller, which mkvpropedit reads faster. A kept file is the user's, in full.
  QByteArray content;
  const QString writeError = chapters.SaveXMLWithFingerprint(xmlName, !keep, content);
  if (changes)
    changes->SavingContent(content);
  if (!writeError.isEmpty()) {
    if (!keep)
      QFile::remove(xmlName);
    onEnd(TSaveRunEnd::Failed, TMTX(), writeError, notKept);
    return;
  }
  if (keep)
    NoteOwnWrittenFile(xmlName);  // the next save replaces it without a question
  TPropEditJob job = SingleWriteJob(PropEditWrite(matroskaFile, xmlName, QString()));
  job.Around = around;
  StartMatroskaSave(std::move(job), changes,
                    [folder, onEnd, notKept](TSaveRunEnd end, std::unique_ptr<TMTX> failure) {
                      onEnd(end, *failure, QString(), notKept);
                    });
}

// The note that no chapter XML was kept beside the film, since `notKept` is the user's.
QString notKeptText(const QString &notKept) {
  return GetDlgText(Dlg::ExistingFileKept).arg(QDir::toNativeSeparators(notKept));
}

// Tells the user how a save of Save or Save As into a Matroska file ended; true when written.
bool reportIntoMatroska(const QObject *owner, const TWindowOptions &options, TSaveRunEnd end,
                        const TMTX &failure, const QString &writeError, const QString &notKept) {
  switch (end) {
    case TSaveRunEnd::Done:
      if (notKept.isEmpty())
        ShowStatus(owner, options.ColorOK, GetDlgText(Dlg::ChaptersSavedSuccessfullyMatroska), true);
      else
        ShowStatus(owner, options.ColorWarning,
                   GetDlgText(Dlg::ChaptersSavedSuccessfullyMatroska) + u' ' + notKeptText(notKept), true);
      return true;
    case TSaveRunEnd::Stopped:
      ShowStatus(owner, options.ColorWarning, StoppedSaveText(failure), true);
      return false;
    case TSaveRunEnd::Refused:
      return false;  // the status bar says why
    case TSaveRunEnd::Failed:
      if (!writeError.isEmpty())
        ShowErrorText(owner, writeError);
      else
        ReportMTXError(owner, failure);
      return false;
  }
  return false;
}

// The text Save All lists for a failed run into a Matroska file.
QString runFailureText(const TMTX &failure) {
  const QString text = failure.ErrorText.trimmed();
  if (!text.isEmpty())
    return text;
  return failure.ErrorCode == TMTX::ErrMKVpropeditMissing ? GetDlgText(Dlg::ExternalProgramNotFound)
                                                          : QStringLiteral("mkvpropedit failed.");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tabs and files

void TMatroska::BindTabToFile(TMatroskaTab &tab, const QString &fileName, bool bind) {
  tab.SetFileText(fileName);
  if (!m_state.Options.UserTabNaming)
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
  if (!append)
    tab->BeginLoadedFingerprint();
  tab->FillTree(append);
  if (!append) {
    const bool bind =
        FileExtensionOf(fileName) == QLatin1String(".xml") || m_state.Options.SaveInMatroskaFiles;
    BindTabToFile(*tab, fileName, bind);
    tab->MarkLoaded();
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
  if (!append)
    tab->BeginLoadedFingerprint();
  tab->FillTree(append);
  if (!append) {
    if (sourceName.isEmpty()) {
      BindTabToFile(*tab, reader.FileName, m_state.Options.SaveInMatroskaFiles);
      if (m_state.Options.SaveInMatroskaFiles)
        WalkMatroskaFileAhead(reader.FileName);  // for the copy a save into it keeps first
    } else
      BindTabToFile(*tab, sourceName, false);
    tab->MarkLoaded();
  }
  return true;
}

TMatroskaTab *TMatroska::NewFileTab(const QString &fileName) {
  TMatroskaTab *tab = NewEmptyTab();
  if (tab) {
    BindTabToFile(*tab, fileName, m_state.Options.SaveInMatroskaFiles);
    if (m_state.Options.SaveInMatroskaFiles)
      WalkMatroskaFileAhead(fileName);
    tab->MarkLoaded();
  }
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
  if (m_state.Options.UserTabNaming) {
    const QString position = QString::number(CurrentMatroskaTab + 1);
    caption = m_state.Options.UserTabNameFirst
                  ? m_state.Options.UserTabName + u' ' + position
                  : position + QStringLiteral(". ") + m_state.Options.UserTabName;
  } else {
    caption = list.FileName.isEmpty() ? noFileText() : QFileInfo(list.FileName).fileName();
    if (list.FormatCode == ChapterFormat::DvdTitle)
      caption += QStringLiteral(" - ") + list.TitleName;
  }
  tab->SetCaption(caption);
  tab->MarkLoaded();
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
    ShowStatus(m_window, m_state.Options.ColorWarning, GetDlgText(Dlg::ReloadingNotPossibleBecause), true);
    return;
  }
  ClearTreeAndSet(*tab);
  SetSettingsCaption(QString());
  const QPointer<TTabSheet> sheet = tab->TabSheet;
  CallHost(HostOf<TFileImportHost>(Window()), &TFileImportHost::ReloadChapterFile, fileName, 0);
  // The tab holds its file again (or, when the file cannot be read any more, nothing).
  if (sheet)
    tab->MarkLoaded();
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

bool TMatroska::SaveTabAsXML(TMatroskaTab &tab, const QString &fileName) {
  if (!tab.Changes.BeginSave(fileName, tab.Content()))
    return false;
  const QString errorText = WriteChapterXML(tab, fileName);
  if (!errorText.isEmpty()) {
    ShowErrorText(m_window, errorText);
    return false;
  }
  tab.Changes.EndSave();
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChapterFileSuccessfullySaved), true);
  return true;
}

void TMatroska::SaveAs(bool keepXML) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab || !tab->Model || tab->Model->rowCount() == 0)
    return;
  TMatroskaOptions &options = MatroskaOptions();
  PrepareSaveDialog(m_window, TSaveDialogKind::MatroskaChapters, options.LastDir, SuggestFileName(tab));
  const QString fileName = ExecuteSaveDialog(m_window);
  if (fileName.isEmpty()) {
    ShowStatus(m_window, clBtnFace, QString(), false);
    return;
  }
  options.LastDir = folderOf(fileName);
  const QString ext = FileExtensionOf(fileName);
  if (ext == QLatin1String(".xml")) {
    if (SaveTabAsXML(*tab, fileName))
      BindTabToFile(*tab, fileName, true);
  } else if (CheckExtension(ext, fegMatroskaWebM)) {
    const QPointer<TTabSheet> sheet = tab->TabSheet;
    const QPointer<TMatroska> editor = this;
    SaveTabIntoMatroska(*tab, fileName, keepXML, [editor, sheet, fileName](bool saved) {
      TMatroskaTab *saving = saved && editor && sheet ? editor->TabOfSheet(sheet) : nullptr;
      if (saving)
        editor->BindTabToFile(*saving, fileName, true);
    });
  } else {
    // Only chapter XML and Matroska files take chapters: nothing is written, and the user is told.
    ShowStatus(m_window, m_state.Options.ColorError,
               GetDlgText(Dlg::UnsupportedFileFormat) + QStringLiteral(": ") + QFileInfo(fileName).fileName(),
               true);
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
    SaveTabAsXML(*tab, fileName);
  } else if (CheckExtension(ext, fegMatroskaWebM)) {
    if (m_state.Options.SaveInMatroskaFiles)
      SaveTabIntoMatroska(*tab, fileName, keepXML, {});
    else
      SaveAs(keepXML);
  }
}

void TMatroska::SaveTabIntoMatroska(TMatroskaTab &tab, const QString &matroskaFile, bool keepXML,
                                    const TSaved &saved) {
  // The file must be there before anything is asked about it.
  if (!QFileInfo(matroskaFile).isFile()) {
    SaveIntoMatroskaFile(*tab.Chapters, matroskaFile, keepXML, nullptr, saved);
    return;
  }
  // Quillon's own running save is no change by another program: it is refused as such first.
  // What the save writes is recorded while it is written.
  if (RefuseWhileMatroskaSaveRuns() || !tab.Changes.BeginSave(matroskaFile)) {
    if (saved)
      saved(false);
    return;
  }
  // The tab may be closed while mkvpropedit runs (after the question whether to stop it).
  const QPointer<TTabSheet> sheet = tab.TabSheet;
  TTabChanges *changes = &tab.Changes;
  SaveIntoMatroskaFile(*tab.Chapters, matroskaFile, keepXML, changes, [sheet, changes, saved](bool done) {
    if (done && sheet)
      changes->EndSave();
    if (saved)
      saved(done);
  });
}

void TMatroska::SaveIntoMatroskaFile(TMkChapters &chapters, const QString &matroskaFile, bool keepXML,
                                     TTabChanges *changes, const TSaved &saved) {
  if (!QFileInfo(matroskaFile).isFile()) {
    ShowStatus(m_window, m_state.Options.ColorError, GetDlgText(Dlg::SpecifiedMatroskaFileNotExist), true);
    if (saved)
      saved(false);
    return;
  }
  const bool keep = keepXML || MatroskaOptions().SaveToMKV_KeepXML;
  writeIntoMatroska(
      m_window, chapters, matroskaFile, keep, changes,
      [saved, owner = m_window, &options = m_state.Options](
          TSaveRunEnd end, const TMTX &failure, const QString &writeError, const QString &notKept) {
        const bool done = reportIntoMatroska(owner, options, end, failure, writeError, notKept);
        if (saved)
          saved(done);
      });
}

// A Save All on its way through the tabs it found.
struct TMatroska::TSaveAllRun {
  std::vector<QPointer<TTabSheet>> sheets;
  // For each sheet the file Save All is to write, as found at its start; empty for a tab it
  // leaves alone.
  std::vector<QString> planned;
  size_t next = 0;
  bool quiet = false;
  std::function<void(bool allSaved)> ended;
  QString collected;       // each tab that was not saved, with the reason
  QStringList saved;       // the files saved so far
  QStringList notReached;  // the changed tabs a stop left unsaved before their turn
  QStringList notKept;     // the user's files no kept chapter XML replaced
  // What a start after a kill part-way names file by file.
  std::shared_ptr<TRunRecord> record;

  void entry(const QString &fileName, const QString &errorText) {
    collected += fileName + kCrLf + errorText + kCrLf + kCrLf;
  }
  // The files still to come, from the next tab on.
  QStringList plannedFromNext() const { return PlannedFilesFrom(planned, next); }
};

void TMatroska::SaveAll(bool quiet, std::function<void(bool allSaved)> ended) {
  if (TabBuilding || MatroskaTabs.empty()) {
    if (ended)
      ended(!TabBuilding);
    return;
  }
  auto run = std::make_shared<TSaveAllRun>();
  run->quiet = quiet;
  run->ended = std::move(ended);
  for (const auto &tab : MatroskaTabs) {
    run->sheets.push_back(tab->TabSheet);
    run->planned.push_back(savedByAll(tab.get()) ? tab->FileText() : QString());
  }
  run->record = BeginRecordOfRun(run->planned);
  SaveAllFrom(run);
}

void TMatroska::SaveAllFrom(const std::shared_ptr<TSaveAllRun> &run) {
  // The window stays responsive while mkvpropedit runs, so tabs may come and go meanwhile:
  // each tab is looked up by its page again before it is saved.
  while (run->next < run->sheets.size()) {
    const QPointer<TTabSheet> sheet = run->sheets[run->next++];
    TMatroskaTab *tab = sheet ? TabOfSheet(sheet) : nullptr;
    if (!savedByAll(tab))
      continue;
    const QString fileName = tab->FileText();
    const bool intoMatroska = saveAllWritesInto(FileExtensionOf(fileName));
    if (intoMatroska && !QFileInfo(fileName).isFile()) {
      run->entry(fileName, GetDlgText(Dlg::SpecifiedMatroskaFileNotExist));
      continue;
    }
    if (intoMatroska && MatroskaSaveRunning()) {
      run->entry(fileName, GetDlgText(Dlg::SaveMatroskaFileStillRunning));
      continue;
    }
    const bool begun =
        intoMatroska ? tab->Changes.BeginSave(fileName) : tab->Changes.BeginSave(fileName, tab->Content());
    if (!begun) {
      run->entry(fileName, tab->Changes.RefusalText());
      continue;
    }
    if (!intoMatroska) {
      const QString errorText = WriteChapterXML(*tab, fileName);
      NoteInRecordOfRun(run->record, fileName, errorText.isEmpty());
      if (errorText.isEmpty()) {
        tab->Changes.EndSave();
        run->saved << fileName;
      } else
        run->entry(fileName, errorText);
      continue;
    }
    // The next tab follows once mkvpropedit has ended.
    TTabChanges *changes = &tab->Changes;
    const QPointer<TMatroska> editor = this;
    // A start after a kill during this write names the files saved before it and those to come.
    const TMatroskaWriteGuard::TRunOfFiles around{run->saved, run->plannedFromNext(), {}, run->record};
    writeIntoMatroska(
        m_window, *tab->Chapters, fileName, MatroskaOptions().SaveToMKV_KeepXML, changes,
        [editor, run, sheet, changes, fileName](TSaveRunEnd end, const TMTX &failure,
                                                const QString &writeError, const QString &notKept) {
          if (!notKept.isEmpty())
            run->notKept << notKept;
          if (end == TSaveRunEnd::Done) {
            run->saved << fileName;
            if (sheet)
              changes->EndSave();
          } else if (end == TSaveRunEnd::Stopped) {
            run->entry(fileName, StoppedSaveText(failure));
            // A stop ends Save All, not only this file: the changed tabs after it are named as not
            // reached.
            run->notReached << run->plannedFromNext();
            run->next = run->sheets.size();
          } else if (end == TSaveRunEnd::Refused) {
            run->entry(fileName, GetDlgText(Dlg::SaveMatroskaFileStillRunning));
          } else {
            run->entry(fileName, !writeError.isEmpty() ? writeError : runFailureText(failure));
          }
          if (editor)
            editor->SaveAllFrom(run);
        },
        around);
    return;
  }
  // A tab that was not saved is named whatever asked for the save.
  QString report = run->collected;
  if (!run->notReached.isEmpty())
    report += GetDlgText(Dlg::TheseFilesNotReached) + kCrLf + run->notReached.join(kCrLf);
  QStringList notKept;
  for (const QString &file : run->notKept) notKept << notKeptText(file);
  if (!report.isEmpty())
    ShowErrorText(m_window, notKept.isEmpty() ? report : report + kCrLf + notKept.join(kCrLf));
  else if (!notKept.isEmpty())
    ShowStatus(m_window, m_state.Options.ColorWarning,
               GetDlgText(Dlg::SavingAllTabsSuccessful) + u' ' + notKept.join(u' '), true);
  else if (!run->quiet)
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::SavingAllTabsSuccessful), true);
  // Told: the record goes.
  run->record.reset();
  if (run->ended)
    run->ended(report.isEmpty());
}

}  // namespace quillon
