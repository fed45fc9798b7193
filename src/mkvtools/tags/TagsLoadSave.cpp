// Loading tag sets into tags tabs (tags XML files, Matroska files through the program's reader
// or mkvextract) and saving tabs as tags XML files or into Matroska files through mkvpropedit.
#include "mkvtools/tags/TagsEditor.h"

#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsSaving.h"
#include "model/base/FileHelpers.h"
#include "model/chapters/SimpleChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <future>
#include <vector>

namespace quillon {

namespace {

const QString kBreak = QStringLiteral("\r\n");

class TFlagSet {
public:
  TFlagSet(bool &flag, bool value) : m_flag(flag), m_old(flag) { m_flag = value; }
  ~TFlagSet() { m_flag = m_old; }
  TFlagSet(const TFlagSet &) = delete;
  TFlagSet &operator=(const TFlagSet &) = delete;

private:
  bool &m_flag;
  bool m_old;
};

QString NamePart(const QString &fileName) {
  return QFileInfo(fileName).fileName();
}

// The note that no tags XML was kept beside the film, since `notKept` is the user's.
QString notKeptText(const QString &notKept) {
  return GetDlgText(Dlg::ExistingFileKept).arg(QDir::toNativeSeparators(notKept));
}

}  // namespace

// ---- Loading

void TMT_Tags::BindTab(TMT_TagsTab *tab, const QString &fileName) {
  if (!tab)
    return;
  tab->SetFileName(fileName);
  if (!m_state.Options.UserTabNaming)
    tab->SetCaption(NamePart(fileName));
  tab->SetBound(true);
}

bool TMT_Tags::LoadIntoTab(const std::function<bool(TMkTags &, QString &)> &read, bool append,
                           const QString &fileName, bool bindAlways, QString &errorText) {
  errorText.clear();
  // The tags are read into a model of their own first: a file that cannot be read leaves every
  // tab as it was, the one it was to be appended to included.
  auto loaded = std::make_unique<TMkTags>();
  if (!read(*loaded, errorText)) {
    if (errorText.isEmpty())
      errorText = QStringLiteral("The tags could not be read.");
    return false;
  }
  // Tags that come with a file opened elsewhere (a Matroska file in the chapter editor) wait
  // for the page, which is built when it is first shown: building it for them would cost the
  // open more than reading them.
  if (m_handedOver && !append && !m_ui) {
    m_waiting.push_back({std::move(loaded), fileName, bindAlways});
    return true;
  }
  needPage();  // an append goes to the current tab, which may be waiting
  return placeLoaded(std::move(loaded), append, fileName, bindAlways);
}

bool TMT_Tags::placeLoaded(std::unique_ptr<TMkTags> loaded, bool append, const QString &fileName,
                           bool bindAlways) {
  TMT_TagsTab *tab = append ? CurrentTab() : nullptr;
  const bool newTab = !tab;
  if (newTab)
    tab = NewTagsTab(false);
  if (!tab)
    return false;
  const bool replace = newTab || m_reloading;
  if (m_reloading) {
    HidePanels();
    tab->Tags->Clear();
  }
  while (loaded->Count() > 0) tab->Tags->Add(loaded->Extract(0));
  // The fingerprint of a loaded file is taken on another core while the tree's rows are made:
  // both only read the set, and nothing can change it before the fingerprint is back.
  std::future<QByteArray> loadedPrint;
  if (!append)
    loadedPrint = std::async(std::launch::async, [&tags = *tab->Tags] { return tags.XmlFingerprint(); });
  const TagsPath focus = tab->FillRows(!replace);
  const QByteArray loadedContent = loadedPrint.valid() ? loadedPrint.get() : QByteArray();
  if (!focus.isEmpty())
    tab->FocusPath(focus);
  if (!append) {
    tab->SetFileName(fileName);
    if (!m_state.Options.UserTabNaming)
      tab->SetCaption(NamePart(fileName));
    if (bindAlways || m_state.Options.SaveInMatroskaFiles)
      tab->SetBound(true);
    if (m_state.Options.SaveInMatroskaFiles && IsTagsMatroskaExtension(LowerExtension(fileName)))
      WalkMatroskaFileAhead(fileName);  // for the copy a save into it keeps first
    tab->MarkLoaded(loadedContent);
  }
  ShowFocusedElement(tab);
  return true;
}

void TMT_Tags::OpenWaitingTabs() {
  if (m_waiting.empty())
    return;
  if (!m_ui) {
    needPage();  // its building opens them
    return;
  }
  std::vector<TWaitingTags> waiting;
  waiting.swap(m_waiting);
  for (TWaitingTags &tags : waiting) placeLoaded(std::move(tags.Tags), false, tags.FileName, tags.BindAlways);
}

QString TMT_Tags::LoadTagsXML(const QString &fileName, bool append, const QDomDocument *document,
                              QStringList *notes) {
  QString errorText;
  LoadIntoTab(
      [&](TMkTags &tags, QString &error) {
        tags.LoadFromXML(fileName, false, error, document);
        if (notes)
          *notes = tags.LoadNotes;
        return error.isEmpty();
      },
      append, fileName, LowerExtension(fileName) == QLatin1String(".xml"), errorText);
  return errorText;
}

bool TMT_Tags::LoadTagsFromMatroska(TMatroska_Parser &parser, bool append) {
  QString errorText;
  const bool ok = LoadIntoTab(
      [&](TMkTags &tags, QString &error) {
        const bool read = parser.ReadTags(tags, false);
        error = parser.ErrorText;
        return read;
      },
      append, parser.FileName, false, errorText);
  if (!ok && parser.ErrorText.isEmpty())
    parser.ErrorText = errorText;
  return ok;
}

int TMT_Tags::TagSetCount() {
  OpenWaitingTabs();
  return TabCount();
}

QString TMT_Tags::TagSetCaption(int tab) const {
  const TMT_TagsTab *found = GetTagsTab(tab);
  return found ? found->Caption() : QString();
}

TMkTags *TMT_Tags::TagSetAt(int tab) const {
  const TMT_TagsTab *found = GetTagsTab(tab);
  return found ? found->Tags.get() : nullptr;
}

bool TMT_Tags::OpenTagSet(std::unique_ptr<TMkTags> tags, const QString &filePath, const QString &caption) {
  needPage();
  TMT_TagsTab *tab = tags ? NewTagsTab(false) : nullptr;
  if (!tab)
    return false;
  while (tags->Count() > 0) tab->Tags->Add(tags->Extract(0));
  tab->FillTree(false);
  if (filePath.isEmpty()) {
    // Tags of no file (a database entry's): the tab holds them unsaved.
    if (!m_state.Options.UserTabNaming)
      tab->SetCaption(caption);
    return true;
  }
  // A file another page wrote: the tab shows it, is bound to it and counts as unchanged.
  tab->SetFileName(filePath);
  tab->SetBound(true);
  if (!m_state.Options.UserTabNaming)
    tab->SetCaption(caption.isEmpty() ? NamePart(filePath) : caption);
  tab->MarkLoaded();
  ShowFocusedElement(tab);
  return true;
}

bool TMT_Tags::ShowNewTagSet(std::unique_ptr<TMkTags> tags) {
  needPage();
  return OpenTagsTab(std::move(tags)) != nullptr;
}

void TMT_Tags::NewNamedTab(const QString &fileName) {
  TMT_TagsTab *tab = NewTagsTab(false);
  if (!tab)
    return;
  tab->SetFileName(fileName);
  if (!m_state.Options.UserTabNaming)
    tab->SetCaption(NamePart(fileName));
  if (m_state.Options.SaveInMatroskaFiles)
    tab->SetBound(true);
  tab->MarkLoaded();
}

void TMT_Tags::LoadTagsFiles(const QStringList &fileNames, bool append) {
  // The names are copied: a load may run events, and nothing may change the list meanwhile.
  const QStringList names = fileNames;
  QStringList groups[4];
  int loaded = 0;
  auto loadedOne = [&](const QString &name) {
    ++loaded;
    AddRecentFile(name);
  };
  auto internalError = [&](const QString &name, const QString &error) {
    groups[3] << LoadReportEntry(name, {error});
  };
  // Files whose tags were read past damage: loaded, and the damage is reported.
  QStringList recoveredFiles;
  auto recovered = [&](const QString &name, const QStringList &notes) {
    if (!notes.isEmpty())
      recoveredFiles << LoadReportEntry(name, notes);
  };
  auto xmlResult = [&](const QString &name, const QString &error) {
    if (error == QLatin1String("invalid"))
      groups[1] << NamePart(name);
    else if (!error.isEmpty())
      internalError(name, error);
    else
      loadedOne(name);
  };
  // A file without tags: appending reports it; otherwise it opens an empty tab named after it.
  // A reload of a file that no longer holds tags empties the tab.
  auto noTags = [&](const QString &name) {
    if (m_reloading) {
      if (TMT_TagsTab *tab = CurrentTab()) {
        HidePanels();
        tab->Tags->Clear();
        tab->Model->Rebuild();
      }
    }
    if (append) {
      groups[2] << NamePart(name);
    } else {
      NewNamedTab(name);
      loadedOne(name);
    }
  };

  {
    TFlagSet focusing(m_state.Run.Busy, m_state.Run.Busy || names.size() > 1);
    for (const QString &name : names) {
      const QString extension = LowerExtension(name);
      const QString notAFile = NotAFileReason(name);
      if (!notAFile.isEmpty() && (extension == QLatin1String(".xml") || IsTagsMatroskaExtension(extension))) {
        // A named pipe or a device is never opened: its reading could wait or run for ever.
        internalError(name, notAFile);
      } else if (extension == QLatin1String(".xml")) {
        QStringList notes;
        const QString error = LoadTagsXML(name, append, nullptr, &notes);
        xmlResult(name, error);
        if (error.isEmpty())
          recovered(name, notes);
      } else if (!IsTagsMatroskaExtension(extension)) {
        groups[0] << NamePart(name);
      } else if (m_state.Options.qNMatroskaParser) {
        TMatroska_Parser parser(name, mpTags | mpRecover);
        QStringList problems = parser.Damage;
        if (!parser.ErrorText.isEmpty())
          problems.append(parser.ErrorText);
        if (!parser.SegmentFound && !parser.ErrorText.isEmpty()) {
          internalError(name, parser.ErrorText);
        } else if (!parser.SegmentFound) {
          groups[1] << NamePart(name);
        } else if (parser.TagsFound) {
          const qsizetype before = parser.Damage.size();
          if (LoadTagsFromMatroska(parser, append)) {
            loadedOne(name);
            recovered(name, problems + parser.Damage.mid(before) + parser.Notes);
          } else {
            internalError(name, parser.ErrorText);
          }
        } else if (!problems.isEmpty()) {
          // Damage the reader could not read past: the file may well hold tags, so it is not
          // opened as a file without them.
          groups[3] << LoadReportEntry(name, problems);
        } else {
          noTags(name);
        }
      } else {
        // mkvextract writes into a private folder of its own; a file it did not write there is
        // never read.
        TMTX mtx;
        if (mtx.ExtractChaptersTags(name, QString(), true, false)) {
          xmlResult(name, LoadTagsXML(name, append, mtx.TagsXML.get()));
        } else {
          switch (mtx.ErrorCode) {
            case TMTX::ErrMKVextractMissing:
              internalError(name, GetDlgText(Dlg::ExternalProgramNotFound));
              break;
            case TMTX::ErrException:
              internalError(name, mtx.ErrorText);
              break;
            case TMTX::ErrExtractedUnreadable:
              noTags(name);
              break;
            default:
              break;
          }
        }
      }
    }
  }
  UpdateRecentFilesMenu();
  if (!names.isEmpty())
    TagsSettings().LastDir = QFileInfo(names.first()).absolutePath();
  ShowFocusedElement(CurrentTab());

  static const int titles[] = {44, 78, 79, int(Dlg::CouldNotBeRead)};
  QString report;
  for (int g = 0; g < 4; ++g) {
    if (groups[g].isEmpty())
      continue;
    report += kBreak + QStringLiteral("--- ") + GetDlgText(titles[g]) + QStringLiteral(" ---");
    for (const QString &entry : groups[g]) report += kBreak + entry;
  }
  if (!report.isEmpty())
    report = GetDlgText(Dlg::FilesIgnored) + kBreak + report;
  if (!recoveredFiles.isEmpty()) {
    if (!report.isEmpty())
      report += kBreak;
    report += QStringLiteral("--- ") + GetCmpText(Cmp::Warnings) + QStringLiteral(" ---");
    for (const QString &entry : recoveredFiles) report += kBreak + entry;
  }
  if (!report.isEmpty())
    ShowTagsLoadErrors(m_window, report);
  else
    ShowStatus(
        this, m_state.Options.ColorOK,
        loaded == 1 ? GetDlgText(Dlg::FileSuccessfullyLoaded) : GetDlgText(Dlg::AllFilesSuccessfullyLoaded),
        true);
}

void TMT_Tags::ReloadTagsTab() {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab)
    return;
  const QString fileName = tab->FilePath();
  if (fileName.isEmpty())
    return;
  if (!QFileInfo(fileName).isFile()) {
    ShowStatus(m_window, m_state.Options.ColorWarning, GetDlgText(Dlg::ReloadingNotPossibleBecause), true);
    return;
  }
  const QPointer<TTabSheet> sheet = tab->TabSheet;
  {
    TFlagSet reloading(m_reloading, true);
    AppendTagsFile(fileName);
  }
  // The tab holds its file again (or, when the file holds no tags any more, nothing).
  if (sheet)
    tab->MarkLoaded();
}

// ---- Saving

bool TMT_Tags::SaveTagsAsXML(TMT_TagsTab *tab, const QString &fileName) {
  // mkvmerge and mkvpropedit refuse a tags file with a language that is no tag: it is named
  // rather than written.
  if (const QString problem = tab->Tags->InvalidLanguageText(); !problem.isEmpty()) {
    ShowErrorText(m_window, problem);
    return false;
  }
  if (!tab->Changes.BeginSave(fileName, tab->Content()))
    return false;
  QString errorText;
  tab->Tags->SaveToXML(fileName, errorText);
  if (!errorText.isEmpty()) {
    ShowErrorText(m_window, errorText);
    return false;
  }
  tab->Changes.EndSave();
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::MatroskaTagsFileSuccessfully), true);
  return true;
}

void TMT_Tags::SaveTagsIntoMatroska(TMT_TagsTab *tab, const QString &fileName, bool keepStatistics,
                                    bool forceKeepXML, const TSaved &saved) {
  auto notWritten = [&saved] {
    if (saved)
      saved(false);
  };
  if (!tab)
    return notWritten();
  // Quillon's own running save is no change by another program: it is refused as such first.
  if (RefuseWhileMatroskaSaveRuns())
    return notWritten();
  if (QFileInfo(fileName).isFile() && !tab->Changes.BeginSave(fileName, tab->Content()))
    return notWritten();
  const TTagsSettings &s = TagsSettings();
  TTagsIntoMatroskaOptions options;
  options.keepXML = forceKeepXML || s.SaveToMKV_KeepXML;
  options.xmlName = s.SaveToMKV_XMLName;
  // The statistics tags of the file are kept only for tags that did not come from a Matroska
  // file (those hold the file's own statistics tags already).
  const bool boundToMatroska = tab->BoundToFile && LowerExtension(tab->FileName()) != QLatin1String(".xml");
  options.withStatistics = keepStatistics && s.StatsTagsKeep && !boundToMatroska;
  // The tab may be closed while mkvpropedit runs (after the question whether to stop it); the
  // window's options outlive its pages.
  const QPointer<TTabSheet> sheet = tab->TabSheet;
  TTabChanges *changes = &tab->Changes;
  WriteTagsIntoMatroska(
      *tab->Tags, fileName, options, changes,
      [sheet, changes, saved, owner = m_window,
       &colors = m_state.Options](const TTagsIntoMatroskaResult &result) {
        const bool done = result.end == TSaveRunEnd::Done;
        if (done) {
          if (sheet)
            changes->EndSave();
          if (result.notKept.isEmpty())
            ShowStatus(owner, colors.ColorOK, GetDlgText(Dlg::TagsSavedSuccessfullyMatroska), true);
          else
            ShowStatus(owner, colors.ColorWarning,
                       GetDlgText(Dlg::TagsSavedSuccessfullyMatroska) + u' ' + notKeptText(result.notKept),
                       true);
        } else if (result.fileMissing) {
          ShowStatus(owner, colors.ColorError, GetDlgText(Dlg::SpecifiedMatroskaFileNotExist), true);
        } else if (!result.errorText.isEmpty()) {
          ShowErrorText(owner, result.errorText);
        } else if (result.end == TSaveRunEnd::Stopped) {
          ShowStatus(owner, colors.ColorWarning,
                     result.mtx ? StoppedSaveText(*result.mtx) : GetDlgText(Dlg::SavingWasStopped), true);
        } else if (result.mtx) {
          ReportMTXError(owner, *result.mtx);
        }
        if (saved)
          saved(done);
      });
}

void TMT_Tags::SaveTagsAs(bool forceKeepXML) {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab || !tab->HasNodes())
    return;
  TTagsSettings &s = TagsSettings();
  PrepareSaveDialog(m_window, TSaveDialogKind::MatroskaTags, s.LastDir,
                    SuggestedTagsFileName(tab->Caption()));
  const QString fileName = ExecuteSaveDialog(m_window);
  if (fileName.isEmpty()) {
    ShowStatus(m_window, clBtnFace, QString(), false);
    return;
  }
  s.LastDir = QFileInfo(fileName).absolutePath();
  const QString extension = LowerExtension(fileName);
  if (extension == QLatin1String(".xml")) {
    if (SaveTagsAsXML(tab, fileName))
      BindTab(tab, fileName);
  } else if (IsTagsMatroskaExtension(extension)) {
    const QPointer<TTabSheet> sheet = tab->TabSheet;
    const QPointer<TMT_Tags> editor = this;
    SaveTagsIntoMatroska(tab, fileName, true, forceKeepXML, [editor, sheet, fileName](bool saved) {
      TMT_TagsTab *saving = saved && editor && sheet ? editor->TabOfSheet(sheet) : nullptr;
      if (saving)
        editor->BindTab(saving, fileName);
    });
  } else {
    // Nothing is written into a file of another kind; say so rather than nothing.
    ShowStatus(m_window, m_state.Options.ColorError,
               GetDlgText(Dlg::UnsupportedFileFormat) + QStringLiteral(": ") + NamePart(fileName), true);
  }
}

void TMT_Tags::SaveTags(bool forceKeepXML) {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab || !tab->HasNodes())
    return;
  if (!tab->BoundToFile) {
    SaveTagsAs(forceKeepXML);
    return;
  }
  const QString fileName = tab->FileName();
  const QString extension = LowerExtension(fileName);
  if (extension == QLatin1String(".xml")) {
    SaveTagsAsXML(tab, fileName);
  } else if (IsTagsMatroskaExtension(extension)) {
    if (m_state.Options.SaveInMatroskaFiles)
      SaveTagsIntoMatroska(tab, fileName, false, forceKeepXML);
    else
      SaveTagsAs(forceKeepXML);
  }
}

namespace {
// Whether a tab is one Save All saves: it has tags, is bound to a file and was changed (or its
// file is gone). Only what was changed is written: an unchanged tab would put back what it read.
bool changedAndBound(const TMT_TagsTab *tab) {
  return tab && tab->HasNodes() && tab->BoundToFile &&
         (tab->Modified() || !QFileInfo::exists(tab->FileName()));
}
// The Matroska extensions Save All writes into (the WebM audio and video ones only by Save).
bool savedAllInto(const QString &extension) {
  return IsTagsMatroskaExtension(extension) && extension != QLatin1String(".webmv") &&
         extension != QLatin1String(".webma");
}
// Whether Save All writes the tab (into its tags XML or Matroska file).
bool savedByAll(const TMT_TagsTab *tab) {
  if (!changedAndBound(tab))
    return false;
  const QString extension = LowerExtension(tab->FileName());
  return extension == QLatin1String(".xml") || savedAllInto(extension);
}
}  // namespace

// A Save All on its way through the tabs it found.
struct TMT_Tags::TSaveAllRun {
  std::vector<QPointer<TTabSheet>> sheets;
  // For each sheet the file Save All is to write, as found at its start; empty for a tab it
  // leaves alone.
  std::vector<QString> planned;
  size_t next = 0;
  QString report;          // each tab that was not saved, with the reason
  QStringList saved;       // the files saved so far
  QStringList skipped;     // tabs bound to files of a kind tags are not written into
  QStringList notReached;  // the changed tabs a stop left unsaved before their turn
  QStringList notKept;     // the user's files no kept tags XML replaced
  std::function<void(bool allSaved)> ended;
  // What a start after a kill part-way names file by file.
  std::shared_ptr<TRunRecord> record;

  void addError(const QString &fileName, const QString &error) {
    report += fileName + kBreak + error + kBreak + kBreak;
  }
  // The files still to come, from the next tab on.
  QStringList plannedFromNext() const { return PlannedFilesFrom(planned, next); }
};

void TMT_Tags::SaveAllTags(std::function<void(bool allSaved)> ended) {
  if (TagsTabs.empty()) {
    if (ended)
      ended(true);
    return;
  }
  auto run = std::make_shared<TSaveAllRun>();
  run->ended = std::move(ended);
  for (const auto &tab : TagsTabs) {
    run->sheets.push_back(tab->TabSheet);
    run->planned.push_back(savedByAll(tab.get()) ? tab->FileName() : QString());
  }
  run->record = BeginRecordOfRun(run->planned);
  SaveAllFrom(run);
}

void TMT_Tags::SaveAllFrom(const std::shared_ptr<TSaveAllRun> &run) {
  const TTagsSettings &s = TagsSettings();
  // The window stays responsive while mkvpropedit runs, so tabs may come and go meanwhile:
  // each tab is looked up by its page again before it is saved.
  while (run->next < run->sheets.size()) {
    const QPointer<TTabSheet> sheet = run->sheets[run->next++];
    TMT_TagsTab *tab = sheet ? TabOfSheet(sheet) : nullptr;
    if (!changedAndBound(tab))
      continue;
    const QString fileName = tab->FileName();
    const QString extension = LowerExtension(fileName);
    const bool xml = extension == QLatin1String(".xml");
    const bool intoMatroska = savedAllInto(extension);
    if (!xml && !intoMatroska) {
      run->skipped << fileName;
      continue;
    }
    if (intoMatroska && MatroskaSaveRunning()) {
      run->addError(fileName, GetDlgText(Dlg::SaveMatroskaFileStillRunning));
      continue;
    }
    if (const QString problem = xml ? tab->Tags->InvalidLanguageText() : QString(); !problem.isEmpty()) {
      run->addError(fileName, problem);
      continue;
    }
    if (!tab->Changes.BeginSave(fileName, tab->Content())) {
      run->addError(fileName, tab->Changes.RefusalText());
      continue;
    }
    if (xml) {
      QString errorText;
      tab->Tags->SaveToXML(fileName, errorText);
      NoteInRecordOfRun(run->record, fileName, errorText.isEmpty());
      if (errorText.isEmpty()) {
        tab->Changes.EndSave();
        run->saved << fileName;
      } else {
        run->addError(fileName, errorText);
      }
      continue;
    }
    TTagsIntoMatroskaOptions options;
    options.keepXML = s.SaveToMKV_KeepXML;
    options.xmlName = s.SaveToMKV_XMLName;
    // A start after a kill during this write names the files saved before it and those to come.
    options.around = {run->saved, run->plannedFromNext(), {}, run->record};
    // The next tab follows once mkvpropedit has ended.
    TTabChanges *changes = &tab->Changes;
    const QPointer<TMT_Tags> editor = this;
    WriteTagsIntoMatroska(
        *tab->Tags, fileName, options, changes,
        [editor, run, sheet, changes, fileName](const TTagsIntoMatroskaResult &result) {
          if (!result.notKept.isEmpty())
            run->notKept << notKeptText(result.notKept);
          if (result.end == TSaveRunEnd::Done) {
            run->saved << fileName;
            if (sheet)
              changes->EndSave();
          } else if (result.fileMissing) {
            run->addError(fileName, GetDlgText(Dlg::SpecifiedMatroskaFileNotExist));
          } else if (!result.errorText.isEmpty()) {
            run->addError(fileName, result.errorText);
          } else if (result.end == TSaveRunEnd::Stopped) {
            run->addError(fileName,
                          result.mtx ? StoppedSaveText(*result.mtx) : GetDlgText(Dlg::SavingWasStopped));
            // A stop ends Save All, not only the file it reached: the changed tabs after it are
            // named as not reached.
            run->notReached << run->plannedFromNext();
            run->next = run->sheets.size();
          } else if (result.end == TSaveRunEnd::Refused) {
            run->addError(fileName, GetDlgText(Dlg::SaveMatroskaFileStillRunning));
          } else if (result.mtx) {
            run->addError(fileName, result.mtx->ErrorText.isEmpty() ? GetDlgText(Dlg::ExternalProgramNotFound)
                                                                    : result.mtx->ErrorText);
          }
          if (editor)
            editor->SaveAllFrom(run);
        });
    return;
  }
  // Tabs that were not written are never counted as saved.
  if (!run->notReached.isEmpty())
    run->report +=
        GetDlgText(Dlg::TheseFilesNotReached) + kBreak + run->notReached.join(kBreak) + kBreak + kBreak;
  if (!run->report.isEmpty()) {
    QString report = run->report;
    if (!run->notKept.isEmpty())
      report += run->notKept.join(kBreak) + kBreak + kBreak;
    if (!run->skipped.isEmpty())
      report += QStringLiteral("--- ") + GetDlgText(Dlg::UnsupportedFileFormat) + QStringLiteral(" ---") +
                kBreak + run->skipped.join(kBreak);
    ShowErrorText(m_window, report);
  } else if (!run->skipped.isEmpty()) {
    QStringList names;
    for (const QString &fileName : run->skipped) names << NamePart(fileName);
    ShowStatus(
        this, m_state.Options.ColorWarning,
        GetDlgText(Dlg::UnsupportedFileFormat) + QStringLiteral(": ") + names.join(QStringLiteral(", ")),
        true);
  } else if (!run->notKept.isEmpty()) {
    ShowStatus(m_window, m_state.Options.ColorWarning,
               GetDlgText(Dlg::SavingAllTabsSuccessful) + u' ' + run->notKept.join(u' '), true);
  } else {
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::SavingAllTabsSuccessful), true);
  }
  // Told: the record goes.
  run->record.reset();
  if (run->ended)
    run->ended(run->report.isEmpty() && run->skipped.isEmpty());
}

void TMT_Tags::VideoPlay() {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab)
    return;
  const QString fileName = tab->FileName();
  if (!QFileInfo::exists(fileName))
    return;
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)))
    ShowOpenFailure(m_window, fileName);
}

}  // namespace quillon
