#include "editors/import/FileImport.h"

#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "editors/matroska/MatroskaTab.h"
#include "headless/commandline/CommandLine.h"
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/xml/XmlTree.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageKeys.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>

#include <deque>
#include <utility>

namespace quillon {

namespace {

bool isChapterEditor(int code) {
  return code >= aeMatroska && code <= aeConverter;
}

// The Matroska editor handed over; null before and once it is freed.
QPointer<TMatroska> &matroskaEditor() {
  static QPointer<TMatroska> editor;
  return editor;
}

// Whether the editor takes chapter lists at all (an editor that is not there yet takes none).
bool takesChapters(int code) {
  if (code == aeMatroska)
    return matroskaEditor() != nullptr;
  return isChapterEditor(code) && HasEditorRole<TChapterListTarget>(code);
}

bool converterSavesDirectly() {
  TChapterListConverter *converter = EditorRole<TChapterListConverter>(aeConverter);
  return converter && converter->SavesDirectly();
}

// A loader request that waits for the run before it.
struct Request {
  bool tags = false;
  QStringList names;
  bool append = false;
  int reloadEdition = -1;
  QStringList unreadable;  // names that cannot be opened by their text, for the run's message
  QStringList refused;     // report entries of names that name nothing to load, with the reason
};
std::deque<Request> &waiting() {
  static std::deque<Request> queue;
  return queue;
}

// The chapter run going now: its loader, and what its end needs.
struct TChapterRun {
  Request request;
  int code = 0;
  std::unique_ptr<TLoadSystem> loader;
  bool busyBefore = false;
  bool loadedAll = false;
};
std::unique_ptr<TChapterRun> &current() {
  static std::unique_ptr<TChapterRun> run;
  return run;
}

void handOverList(int code, std::unique_ptr<TSimpleChaps> list, bool append, bool firstOfSeveral,
                  bool selectLast) {
  std::shared_ptr<TSimpleChaps> shared(std::move(list));
  if (code == aeConverter &&
      CallRole(code, &TChapterListConverter::AddEditionList, shared, firstOfSeveral, selectLast))
    return;
  CallRole(code, &TChapterListTarget::LoadChapterList, shared, append);
}

// The window's side of a loader run, for the editor active when the run starts. The tags
// editor, the converter and the panels are looked up once, as the run starts.
class TWindowLoadTarget final : public TLoadTarget {
public:
  explicit TWindowLoadTarget(int editor)
      : m_editor(editor),
        m_tags(MainWindowHost<TTagsLoadHost>()),
        m_converter(HasEditorRole<TChapterListConverter>(aeConverter)),
        m_panels(MainWindowHost<TAuxiliaryPanelsHost>() != nullptr) {}

  int ActiveEditor() const override { return m_editor; }
  int AskKeyframeKind() override { return quillon::AskKeyframeKind(); }
  void HandOverList(std::unique_ptr<TSimpleChaps> list, bool append, bool firstOfSeveral,
                    bool selectLast) override {
    handOverList(m_editor, std::move(list), append, firstOfSeveral, selectLast);
  }
  bool ConverterSavesEveryList() const override { return m_converter && converterSavesDirectly(); }

  // The window always routes Matroska chapters to its editor; while the editor is not there its
  // routines answer as a failed load.
  bool HasMatroskaEditor() const override { return true; }
  QString LoadChapterXML(const QString &fileName, bool append, TXmlTree &document,
                         int64_t duration) override {
    TMatroska *editor = matroskaEditor();
    return editor ? editor->LoadChapterXML(fileName, append, &document, duration) : QStringLiteral("invalid");
  }
  bool LoadFromMatroskaFile(TMatroska_Parser &reader, bool append, int64_t duration,
                            const QString &source) override {
    TMatroska *editor = matroskaEditor();
    return editor && editor->LoadFromMatroskaFile(reader, append, duration, source);
  }
  void NewFileTab(const QString &fileName) override {
    if (TMatroska *editor = matroskaEditor())
      editor->NewFileTab(fileName);
  }
  QStringList TakeChapterLoadNotes() override {
    TMatroska *editor = matroskaEditor();
    TMatroskaTab *tab = editor ? editor->CurrentTab() : nullptr;
    return tab && tab->Chapters ? std::exchange(tab->Chapters->LoadNotes, {}) : QStringList();
  }

  bool HasTagsEditor() const override { return m_tags != nullptr; }
  bool LoadTagsFromMatroska(TMatroska_Parser &reader, bool append) override {
    return m_tags->TakeTagsOfMatroska(reader, append);
  }
  void LoadTagsXML(const QString &fileName, bool append, const QDomDocument *document) override {
    m_tags->TakeTagsXML(fileName, append, document);
  }

  bool HasFrameFilesPanel() const override { return m_panels; }
  bool HasDiscPanel() const override { return m_panels; }

private:
  const int m_editor;
  TTagsLoadHost *const m_tags;
  const bool m_converter;
  const bool m_panels;
};

QStringList groupTitles() {
  return {GetDlgText(Dlg::UnsupportedFileFormat), GetDlgText(Dlg::UnsupportedChapterFormat),
          GetDlgText(Dlg::NoChaptersPresent), GetDlgText(Dlg::CouldNotBeRead)};
}

void addRecentFiles(const TLoadReport &report) {
  for (const QString &name : report.Loaded) AddRecentFile(name);
  UpdateRecentFilesMenu();
}

QString folderOf(const QString &fileName) {
  QString folder = QFileInfo(fileName).absolutePath();
  if (!folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('/');
  return folder;
}

// After a run of several files the editor shows its current tab again (tab changes are not
// followed while files load).
void showCurrentTab(int code) {
  TPageControl *pages = EditorPageControl(code);
  if (pages)
    CallRole(code, &TTabbedEditor::ShowTabPage, pages->currentIndex());
}

// The end of a chapter run: the editor's current tab, the recent files and the report.
void endChapters(TChapterRun &run, TLoadReport report) {
  const Request &request = run.request;
  const int code = run.code;
  if (request.names.size() >= 2) {
    RunState().Busy = run.busyBefore;
    showCurrentTab(code);
  }
  addRecentFiles(report);
  for (const QString &name : request.unreadable)
    report.Groups[TLoadReport::UnsupportedFile].append(name + QStringLiteral(" (") +
                                                       GetDlgText(Dlg::NameNotValidUtf8) + QLatin1Char(')'));
  report.Groups[TLoadReport::NotReadable] += request.refused;
  if (const QString problems = report.ProblemText(groupTitles(), GetCmpText(Cmp::Warnings));
      !problems.isEmpty()) {
    ShowChapterLoadErrors(problems);
  } else if (report.WantsSuccessMessage()) {
    const bool directSave = code == aeConverter && converterSavesDirectly();
    const bool one = report.NameCount == 1;
    ShowStatus(WindowOptions().ColorOK,
               directSave ? (one ? GetDlgText(Dlg::ChapterFileSuccessfullyLoaded)
                                 : GetDlgText(Dlg::AllChapterFilesSuccessfully))
                          : (one ? GetDlgText(Dlg::FileSuccessfullyLoaded)
                                 : GetDlgText(Dlg::AllFilesSuccessfullyLoaded)),
               true);
  }
  if (!request.names.isEmpty() && code != aeConverter)
    CallRole(code, &TMatroskaChapterCommands::SetLastFolder, folderOf(request.names.constFirst()));
  if (report.FrameFiles > 0)
    CallHost(MainWindowHost<TAuxiliaryPanelsHost>(), &TAuxiliaryPanelsHost::ShowNewFrameFiles,
             request.append);
  if (!report.Playlists.isEmpty() || !report.TitleSets.isEmpty())
    CallHost(MainWindowHost<TAuxiliaryPanelsHost>(), &TAuxiliaryPanelsHost::OpenDiscLists, report.Playlists,
             report.TitleSets, request.append);
}

void runNext();
void run(Request request);

// Names given to open that name nothing to load, as report entries with the reason: in the
// chapter run's message, or the tags loader's box.
void sayRefused(const QStringList &refused, bool tags) {
  if (refused.isEmpty())
    return;
  if (!tags) {
    run({false, {}, false, -1, {}, refused});
    return;
  }
  TLoadReport report;
  report.Groups[TLoadReport::NotReadable] = refused;
  ShowTagsLoadErrors(report.IgnoredText(groupTitles()));
}

// A folder the user chose or dropped in which nothing was found to load says so.
void sayFolderHoldsNothing(const QString &folder, bool tags) {
  sayRefused({LoadReportEntry(folder, {GetDlgText(Dlg::FolderHoldsNothingToLoad)})}, tags);
}

// Loads the next file of the chapter run. In a run of several files what follows a file is a
// queued call, so that the window handles its events (repaints, a drop that asks for another
// run) after each file, the last one too before the run reports. Then the run ends and the
// next waiting request starts.
void stepChapters() {
  TChapterRun &run = *current();
  if (!run.loadedAll) {
    run.loadedAll = !run.loader->LoadNextChapterFile();
    if (!run.loadedAll || run.request.names.size() >= 2) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), stepChapters, Qt::QueuedConnection);
      return;
    }
  }
  std::unique_ptr<TChapterRun> ended = std::move(current());
  endChapters(*ended, ended->loader->EndChapterRun());
  emit LoaderRuns().RunEnded();
  runNext();
}

// Starts a chapter run; false when the active editor takes no chapter lists.
bool startChapters(Request request) {
  const int code = ActiveEditor();
  if (!takesChapters(code))
    return false;
  auto run = std::make_unique<TChapterRun>();
  run->code = code;
  run->loader = MakeWindowLoadSystem(code);
  run->loader->FileNames = request.names;
  run->loader->ReloadOneEdition = request.reloadEdition >= 0;
  run->loader->ReloadEditionIndex = std::max(request.reloadEdition, 0);
  run->busyBefore = RunState().Busy;
  if (request.names.size() >= 2)
    RunState().Busy = true;
  run->loader->BeginChapterRun(request.append);
  run->request = std::move(request);
  current() = std::move(run);
  stepChapters();
  return true;
}

void runTags(const Request &request) {
  if (ActiveEditor() == aeMTTags)
    CallHost(MainWindowHost<TTagsLoadHost>(), &TTagsLoadHost::LoadTagsFilesToTabs, request.names,
             request.append);
}

// Starts the requests that wait, in order, until one of them is a chapter run that goes on
// after this call.
void runNext() {
  while (!current() && !waiting().empty()) {
    Request request = std::move(waiting().front());
    waiting().pop_front();
    if (request.tags) {
      runTags(request);
      emit LoaderRuns().RunEnded();
    } else if (!startChapters(std::move(request))) {
      emit LoaderRuns().RunEnded();
    }
  }
}

void run(Request request) {
  waiting().push_back(std::move(request));
  runNext();
}

// The drop targets from a control outwards, and whether it lies in the tree of an editor tab.
void describeTarget(QObject *target, int code, TDropSituation &situation) {
  TPageControl *pages = EditorPageControl(code);
  bool inView = false;
  for (QObject *object = target; object; object = object->parent()) {
    if (const auto dropTarget = DropTargetOf(object))
      situation.Targets << *dropTarget;
    if (qobject_cast<QAbstractItemView *>(object))
      inView = true;
    if (pages && object == pages && inView)
      situation.TargetIsEditorTree = true;
  }
}

bool hasChildNoCase(const QString &folder, const QStringList &path) {
  QString current = folder;
  for (const QString &name : path) {
    bool found = false;
    for (const QString &entry : QDir(current).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
      if (entry.compare(name, Qt::CaseInsensitive) == 0) {
        current = QDir(current).filePath(entry);
        found = true;
        break;
      }
    }
    if (!found)
      return false;
  }
  return true;
}

void setEditText(TDropEdit edit, const QString &text) {
  QWidget *object = DropEditControl(edit);
  if (auto *labeled = qobject_cast<TLabeledEdit *>(object))
    labeled->edit()->setText(text);
  else if (auto *edit = qobject_cast<QLineEdit *>(object))
    edit->setText(text);
}

// Each tool routine a drop can lead to, with the routine's name for the report of missing
// routines.
struct TDropRoutine {
  TDropTool tool;
  const char *routineName;
};
const TDropRoutine kDropRoutines[] = {
    {TDropTool::MultiChapsMovieDuration, "MultiChapsSetMovieDurationFromFile"},
    {TDropTool::NamingNameList, "ChapNamingLoadNameList"},
    {TDropTool::EditionDuration, "SetDurationFromFile(1)"},
    {TDropTool::SegmentUID, "SetSegmentUIDFromFile"},
    {TDropTool::ChapterTracks, "AddChapterTracksFromFile"},
    {TDropTool::ThumbnailMovieDuration, "SetDurationFromFile(3)"},
    {TDropTool::MultiMkvFile, "FilesDrop(10)"},
};

// Whether the tool or editor role behind a tool routine is there.
bool hasToolRoutine(TDropTool tool) {
  switch (tool) {
    case TDropTool::MultiChapsMovieDuration:
      return MainWindowHost<TMultiChaptersTool>() != nullptr;
    case TDropTool::NamingNameList:
      return MainWindowHost<TChapterNamingTool>() != nullptr;
    case TDropTool::EditionDuration:
      return HasEditorRole<TDurationTarget>(aeMatroska);
    case TDropTool::SegmentUID:
    case TDropTool::ChapterTracks:
      return HasEditorRole<TMatroskaChapterCommands>(aeMatroska);
    case TDropTool::ThumbnailMovieDuration:
      return HasEditorRole<TDurationTarget>(aeAVCHD);
    case TDropTool::MultiMkvFile:
      return HasEditorRole<TFilesDropTarget>(aeMTMultiMKV);
  }
  return false;
}

// Gives the first dropped name to a tool routine; nothing while its tool or role is not there.
void runToolRoutine(TDropTool tool, const QString &fileName) {
  switch (tool) {
    case TDropTool::MultiChapsMovieDuration:
      CallHost(MainWindowHost<TMultiChaptersTool>(), &TMultiChaptersTool::TakeMovieDurationFrom, fileName);
      return;
    case TDropTool::NamingNameList:
      CallHost(MainWindowHost<TChapterNamingTool>(), &TChapterNamingTool::LoadNameList, fileName);
      return;
    case TDropTool::EditionDuration:
      CallRole(aeMatroska, &TDurationTarget::SetDurationFromFile, fileName);
      return;
    case TDropTool::SegmentUID:
      CallRole(aeMatroska, &TMatroskaChapterCommands::SetSegmentUIDFromFile, fileName);
      return;
    case TDropTool::ChapterTracks:
      CallRole(aeMatroska, &TMatroskaChapterCommands::AddChapterTracksFromFile, fileName);
      return;
    case TDropTool::ThumbnailMovieDuration:
      CallRole(aeAVCHD, &TDurationTarget::SetDurationFromFile, fileName);
      return;
    case TDropTool::MultiMkvFile:
      CallRole(aeMTMultiMKV, &TFilesDropTarget::TakeDroppedFiles, QStringList{fileName});
      return;
  }
}

}  // namespace

std::unique_ptr<TLoadSystem> MakeWindowLoadSystem(int editor) {
  auto loader = std::make_unique<TLoadSystem>(std::make_shared<TWindowLoadTarget>(editor));
  loader->OwnMatroskaReader = WindowOptions().qNMatroskaParser;
  loader->LoadTagsToo = MatroskaOptions().LoadTagsToo;
  return loader;
}

void RunChapterLoader(const QStringList &fileNames, bool append, int reloadEdition) {
  run({false, fileNames, append, reloadEdition, {}, {}});
}

void RunTagsLoader(const QStringList &fileNames, bool append) {
  run({true, fileNames, append, -1, {}, {}});
}

bool LoaderRunning() {
  return current() || !waiting().empty();
}

TLoaderRuns &LoaderRuns() {
  static TLoaderRuns runs;
  return runs;
}

QList<TDropTool> DropTools() {
  QList<TDropTool> tools;
  for (const TDropRoutine &row : kDropRoutines) tools << row.tool;
  return tools;
}

QStringList UnservedDropRoutines(const TFrm_uvo &window) {
  QStringList empty;
  if (!window.Hosts().Find<TFileImportHost>())
    empty << QStringLiteral("DropFiles");
  for (const TDropRoutine &row : kDropRoutines) {
    if (!hasToolRoutine(row.tool))
      empty << QLatin1String(row.routineName);
  }
  // The disc pages take subtitle files; the menu builder and the settings page every name.
  for (int code : {aeBD2mkv, aeDVD2mkv}) {
    if (!HasEditorRole<TDiscEditor>(code))
      empty << QStringLiteral("AddSubtitleFile(%1)").arg(code);
  }
  for (int code : {aeMTMenu, aeSettings}) {
    if (!HasEditorRole<TFilesDropTarget>(code))
      empty << QStringLiteral("FilesDrop(%1)").arg(code);
  }
  return empty;
}

void DropFiles(const QStringList &fileNames, QObject *dropTarget) {
  if (fileNames.isEmpty())
    return;
  TDropSituation situation;
  situation.ActiveEditor = ActiveEditor();
  situation.OpenFeatureSheet = RunState().OpenFeatureSheet;
  describeTarget(dropTarget, situation.ActiveEditor, situation);
  situation.FirstName = fileNames.constFirst();
  const QFileInfo first(situation.FirstName);
  situation.FirstIsFolder = first.isDir();
  if (TChapterListConverter *converter = EditorRole<TChapterListConverter>(aeConverter))
    situation.ConverterFormat = converter->OutputFormatCode();
  if (TDiscEditor *disc = EditorRole<TDiscEditor>(situation.ActiveEditor))
    situation.DiscParsed = disc->HasParsedDisc();
  if (situation.FirstIsFolder) {
    const QString folder = first.absoluteFilePath();
    const QString name = QDir(folder).dirName();
    situation.FolderIsBluray = name == QLatin1String("PLAYLIST") || QDir(folder).isRoot() ||
                               hasChildNoCase(folder, {QStringLiteral("BDMV"), QStringLiteral("PLAYLIST")}) ||
                               hasChildNoCase(folder, {QStringLiteral("PLAYLIST")});
    situation.FolderIsDvd =
        name == QLatin1String("VIDEO_TS") || hasChildNoCase(folder, {QStringLiteral("VIDEO_TS")});
  }
  const TDropRoute route = DecideDrop(situation);
  switch (route.action) {
    case TDropRoute::LoadChapters:
      RunChapterLoader(fileNames, route.Append);
      break;
    case TDropRoute::LoadTags:
      RunTagsLoader(fileNames, route.Append);
      break;
    case TDropRoute::ScanAndLoadChapters:
    case TDropRoute::ScanAndLoadTags: {
      TLoadSystem scan;
      if (!scan.ScanDiscFolder(situation.FirstName)) {
        sayFolderHoldsNothing(situation.FirstName, route.action == TDropRoute::ScanAndLoadTags);
        break;
      }
      if (route.action == TDropRoute::ScanAndLoadTags)
        RunTagsLoader(scan.FileNames, route.Append);
      else
        RunChapterLoader(scan.FileNames, route.Append);
      break;
    }
    case TDropRoute::ToolRoutine:
      runToolRoutine(*route.Tool, situation.FirstName);
      break;
    case TDropRoute::SetEditText:
      setEditText(*route.Edit, situation.FirstName);
      break;
    case TDropRoute::AddSubtitle:
      CallRole(situation.ActiveEditor, &TDiscEditor::AddSubtitleFile, situation.FirstName, false);
      break;
    case TDropRoute::AllNamesToTool:
      CallRole(situation.ActiveEditor, &TFilesDropTarget::TakeDroppedFiles, fileNames);
      break;
    case TDropRoute::Nothing:
      break;
  }
}

void OpenFiles(bool append) {
  const int code = ActiveEditor();
  TSavingEditor *saving = EditorRole<TSavingEditor>(code);
  const QString lastFolder = saving ? saving->LastFolder() : QString();
  if (isChapterEditor(code)) {
    if (!takesChapters(code))
      return;
    PrepareOpenDialog(TOpenPurpose::ChapterSources, lastFolder);
    const QStringList names = ExecuteOpenDialog();
    if (!names.isEmpty())
      RunChapterLoader(names, append);
  } else if (code == aeMTTags) {
    PrepareOpenDialog(TOpenPurpose::TagsSources, lastFolder);
    const QStringList names = ExecuteOpenDialog();
    if (!names.isEmpty())
      RunTagsLoader(names, append);
  }
}

void OpenDiscFolder(bool append) {
  const int code = ActiveEditor();
  TSavingEditor *saving = EditorRole<TSavingEditor>(code);
  const QString lastFolder = saving ? saving->LastFolder() : QString();
  const bool tags = code == aeMTTags;
  if (!tags && !takesChapters(code))
    return;
  PrepareFolderDialog(tags ? TFolderPurpose::TagsSources : TFolderPurpose::DiscSources, lastFolder);
  const QString folder = ExecuteFolderDialog();
  if (folder.isEmpty())
    return;
  TLoadSystem scan;
  if (!scan.ScanDiscFolder(folder)) {
    sayFolderHoldsNothing(folder, tags);
    return;
  }
  if (tags)
    RunTagsLoader(scan.FileNames, append);
  else
    RunChapterLoader(scan.FileNames, append);
}

void LoadChapterFile(const QString &fileName) {
  RunChapterLoader({fileName}, false);
}

void ReloadChapterFile(const QString &fileName, int editionIndex) {
  RunChapterLoader({fileName}, true, std::max(editionIndex, 0));
}

void PasteChaptersFromClipboard(bool append) {
  const int code = ActiveEditor();
  if (code < aeMatroska || code > aeAVCHD || !takesChapters(code))
    return;
  const QClipboard *clipboard = QGuiApplication::clipboard();
  const QString text = clipboard ? clipboard->text() : QString();
  if (text.isEmpty())
    return;
  std::unique_ptr<TLoadSystem> loader = MakeWindowLoadSystem(code);
  auto list = std::make_unique<TSimpleChaps>();
  switch (loader->ParseClipboardText(text, *list)) {
    case 0:
      CallRole(code, &TChapterListTarget::LoadChapterList, std::shared_ptr<TSimpleChaps>(std::move(list)),
               append);
      ShowStatus(WindowOptions().ColorOK, GetDlgText(Dlg::ChaptersSuccessfullyLoadedClipboard), true);
      break;
    case 1:
      ShowStatus(WindowOptions().ColorError, GetDlgText(Dlg::NoValidChapterFormatFound), true);
      break;
    default:
      break;
  }
}

void LoadCommandLineFiles(const QStringList &parameters, const QStringList &unreadable) {
  if (parameters.isEmpty() && unreadable.isEmpty())
    return;
  QStringList arguments = parameters;
  if (!parameters.isEmpty() && parameters.constFirst() == QLatin1String("-l")) {
    if (parameters.size() < 2 || !IsTabIdentifier(parameters.at(1)))
      return;
    SwitchToEditor(parameters.at(1));
    arguments = parameters.mid(2);
  } else {
    const int code = ActiveEditor();
    if (!isChapterEditor(code) && code != aeMTTags)
      SwitchToEditor(QStringLiteral("qnMatroska"));
  }
  // The files of every argument go into one run, so that those that cannot be opened are named
  // in one message at its end.
  // Every argument that names nothing to load is named there too, with the reason.
  QStringList names;
  QStringList refused;
  for (const QString &argument : arguments) {
    TLoadSystem files;
    if (files.SetFilesFromCommandLine(argument, &refused))
      names += files.FileNames;
  }
  const int code = ActiveEditor();
  if (isChapterEditor(code)) {
    if (!names.isEmpty() || !unreadable.isEmpty() || !refused.isEmpty())
      run({false, names, false, -1, unreadable, refused});
  } else if (code == aeMTTags) {
    // The tags loader reports on its own; the names it cannot be given are named first.
    if (!unreadable.isEmpty())
      ShowUnreadableNames(unreadable);
    sayRefused(refused, true);
    if (!names.isEmpty())
      RunTagsLoader(names, false);
  }
}

void ShowUnreadableNames(const QStringList &names) {
  if (names.isEmpty())
    return;
  TMessageDialog warning;
  warning.kind = TMsgDlgType::Warning;
  warning.caption = QStringLiteral("Quillon");
  warning.text =
      GetDlgText(Dlg::NamesNotValidUtf8) + QStringLiteral("\r\n\r\n") + names.join(QStringLiteral("\r\n"));
  warning.buttons = {{mrOk, QStringLiteral("OK")}};
  Dialogs().showMessage(warning);
}

namespace {

// The window's file import as the pages of one window reach it, for the window's life. With the
// tags editor active, the open and folder dialogs are the tags editor's own.
class TWindowFileImport final : public QObject, public TFileImportHost {
public:
  explicit TWindowFileImport(TFrm_uvo &window)
      : QObject(&window), m_window(window), m_served(window.SharedHosts(), this) {}

  void OpenFiles(bool append) override {
    if (!CallTagsDialog(&TTagsLoadHost::OpenTagsFiles, append))
      quillon::OpenFiles(append);
  }
  void OpenDiscFolder(bool append) override {
    if (!CallTagsDialog(&TTagsLoadHost::OpenTagsFolder, append))
      quillon::OpenDiscFolder(append);
  }
  // Routed by the control under the pointer at the last drop on the window.
  void DropFiles(const QStringList &fileNames) override {
    quillon::DropFiles(fileNames, m_window.DropTarget);
  }
  void LoadChapterFile(const QString &fileName) override { quillon::LoadChapterFile(fileName); }
  void ReloadChapterFile(const QString &fileName, int editionIndex) override {
    quillon::ReloadChapterFile(fileName, editionIndex);
  }
  void PasteChapters(bool append) override { PasteChaptersFromClipboard(append); }

private:
  bool CallTagsDialog(void (TTagsLoadHost::*dialog)(bool), bool append) const {
    return ActiveEditor() == aeMTTags && CallHost(m_window.Hosts().Find<TTagsLoadHost>(), dialog, append);
  }

  TFrm_uvo &m_window;
  TServedHost<TFileImportHost> m_served;
};

}  // namespace

void CreateFileImport(TFrm_uvo &window) {
  new TWindowFileImport(window);
}

void SetFileImportMatroskaEditor(TMatroska *editor) {
  matroskaEditor() = editor;
}

}  // namespace quillon
