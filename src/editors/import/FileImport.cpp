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

bool converterSavesDirectly(const TEditorTable &editors) {
  TChapterListConverter *converter = editors.Find<TChapterListConverter>(aeConverter);
  return converter && converter->SavesDirectly();
}

// The converter's answer is the list's error text: why its direct save wrote nothing.
QString handOverList(const TEditorTable &editors, int code, std::unique_ptr<TSimpleChaps> list, bool append,
                     bool firstOfSeveral, bool selectLast) {
  std::shared_ptr<TSimpleChaps> shared(std::move(list));
  if (code == aeConverter) {
    shared->ErrorText.clear();
    if (!editors.Call(code, &TChapterListConverter::AddEditionList, shared, firstOfSeveral, selectLast))
      editors.Call(code, &TChapterListTarget::LoadChapterList, shared, append);
    return shared->ErrorText;
  }
  editors.Call(code, &TChapterListTarget::LoadChapterList, shared, append);
  return {};
}

// The window's side of a loader run, for the editor active in the window when the run starts. The
// tags editor, the converter and the panels of the window are looked up once, as the run starts;
// the lists go to the roles of the window's editors.
class TWindowLoadTarget final : public TLoadTarget {
public:
  TWindowLoadTarget(const TFrm_uvo &window, int editor, const TWindowHosts &hosts, TMatroska *matroska)
      : m_window(&window),
        m_editor(editor),
        m_editors(hosts.SharedEditors()),
        m_matroska(matroska),
        m_tags(hosts.Find<TTagsLoadHost>()),
        m_converter(m_editors->Has<TChapterListConverter>(aeConverter)),
        m_panels(hosts.Find<TAuxiliaryPanelsHost>() != nullptr) {}

  int ActiveEditor() const override { return m_editor; }
  int AskKeyframeKind() override { return quillon::AskKeyframeKind(m_window); }
  QString HandOverList(std::unique_ptr<TSimpleChaps> list, bool append, bool firstOfSeveral,
                       bool selectLast) override {
    return handOverList(*m_editors, m_editor, std::move(list), append, firstOfSeveral, selectLast);
  }
  bool ConverterSavesEveryList() const override { return m_converter && converterSavesDirectly(*m_editors); }

  // The window always routes Matroska chapters to its editor; while the editor is not there its
  // routines answer as a failed load.
  bool HasMatroskaEditor() const override { return true; }
  QString LoadChapterXML(const QString &fileName, bool append, TXmlTree &document,
                         int64_t duration) override {
    return m_matroska ? m_matroska->LoadChapterXML(fileName, append, &document, duration)
                      : QStringLiteral("invalid");
  }
  bool LoadFromMatroskaFile(TMatroska_Parser &reader, bool append, int64_t duration,
                            const QString &source) override {
    return m_matroska && m_matroska->LoadFromMatroskaFile(reader, append, duration, source);
  }
  void NewFileTab(const QString &fileName) override {
    if (m_matroska)
      m_matroska->NewFileTab(fileName);
  }
  QStringList TakeChapterLoadNotes() override {
    TMatroskaTab *tab = m_matroska ? m_matroska->CurrentTab() : nullptr;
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
  const QPointer<const TFrm_uvo> m_window;  // the questions of the run are asked over it
  const int m_editor;
  const std::shared_ptr<TEditorTable> m_editors;
  const QPointer<TMatroska> m_matroska;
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
void showCurrentTab(const TFrm_uvo &window, int code) {
  if (TPageControl *pages = EditorPageControl(&window, code))
    EditorsOf(&window).Call(code, &TTabbedEditor::ShowTabPage, pages->currentIndex());
}

// The drop targets from a control outwards, and whether it lies in the tree of a tab of its
// window's editor.
void describeTarget(QObject *target, int code, TDropSituation &situation) {
  TPageControl *pages = EditorPageControl(MainWindowOf(target), code);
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
constexpr TDropRoutine kDropRoutines[] = {
    {TDropTool::MultiChapsMovieDuration, "MultiChapsSetMovieDurationFromFile"},
    {TDropTool::NamingNameList, "ChapNamingLoadNameList"},
    {TDropTool::EditionDuration, "SetDurationFromFile(1)"},
    {TDropTool::SegmentUID, "SetSegmentUIDFromFile"},
    {TDropTool::ChapterTracks, "AddChapterTracksFromFile"},
    {TDropTool::ThumbnailMovieDuration, "SetDurationFromFile(3)"},
    {TDropTool::MultiMkvFile, "FilesDrop(10)"},
};

// Whether the tool the window's hosts serve or the editor role behind a tool routine is there.
bool hasToolRoutine(TDropTool tool, const TWindowHosts &hosts) {
  const TEditorTable &editors = hosts.Editors();
  switch (tool) {
    case TDropTool::MultiChapsMovieDuration:
      return hosts.Find<TMultiChaptersTool>() != nullptr;
    case TDropTool::NamingNameList:
      return hosts.Find<TChapterNamingTool>() != nullptr;
    case TDropTool::EditionDuration:
      return editors.Has<TDurationTarget>(aeMatroska);
    case TDropTool::SegmentUID:
    case TDropTool::ChapterTracks:
      return editors.Has<TMatroskaChapterCommands>(aeMatroska);
    case TDropTool::ThumbnailMovieDuration:
      return editors.Has<TDurationTarget>(aeAVCHD);
    case TDropTool::MultiMkvFile:
      return editors.Has<TFilesDropTarget>(aeMTMultiMKV);
  }
  return false;
}

// The situation of a drop: the active editor and what lies under the pointer, and what the first
// name is.
TDropSituation describeDrop(const TEditorTable &editors, const QStringList &fileNames, QObject *dropTarget,
                            int openFeatureSheet) {
  TDropSituation situation;
  situation.ActiveEditor = editors.Active();
  situation.OpenFeatureSheet = openFeatureSheet;
  describeTarget(dropTarget, situation.ActiveEditor, situation);
  situation.FirstName = fileNames.constFirst();
  const QFileInfo first(situation.FirstName);
  situation.FirstIsFolder = first.isDir();
  if (TChapterListConverter *converter = editors.Find<TChapterListConverter>(aeConverter))
    situation.ConverterFormat = converter->OutputFormatCode();
  if (TDiscEditor *disc = editors.Find<TDiscEditor>(situation.ActiveEditor))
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
  return situation;
}

QString lastFolderOf(const TEditorTable &editors, int code) {
  TSavingEditor *saving = editors.Find<TSavingEditor>(code);
  return saving ? saving->LastFolder() : QString();
}

}  // namespace

// The chapter run going now: its loader, and what its end needs.
struct TFileImport::TChapterRun {
  TRequest request;
  int code = 0;
  std::unique_ptr<TLoadSystem> loader;
  bool busyBefore = false;
  bool loadedAll = false;
};

TFileImport::TFileImport(TFrm_uvo *window, const TWindowState &state)
    : m_window(*window), m_state(state), m_served(window->SharedHosts(), this) {}

TFileImport::~TFileImport() = default;

void TFileImport::SetMatroskaEditor(TMatroska *editor) {
  m_matroska = editor;
}

std::unique_ptr<TLoadSystem> TFileImport::MakeLoadSystem(int editor) const {
  auto loader = std::make_unique<TLoadSystem>(
      std::make_shared<TWindowLoadTarget>(m_window, editor, m_window.Hosts(), m_matroska));
  loader->OwnMatroskaReader = m_state.Options.qNMatroskaParser;
  loader->LoadTagsToo = MatroskaOptions().LoadTagsToo;
  return loader;
}

const TEditorTable &TFileImport::editors() const {
  return m_window.Hosts().Editors();
}

// Whether the editor takes chapter lists at all (an editor that is not there yet takes none).
bool TFileImport::takesChapters(int code) const {
  if (code == aeMatroska)
    return m_matroska != nullptr;
  return isChapterEditor(code) && editors().Has<TChapterListTarget>(code);
}

void TFileImport::RunChapterLoader(const QStringList &fileNames, bool append, int reloadEdition) {
  run({false, fileNames, append, reloadEdition, {}, {}});
}

void TFileImport::RunTagsLoader(const QStringList &fileNames, bool append) {
  run({true, fileNames, append, -1, {}, {}});
}

bool TFileImport::LoaderRunning() const {
  return m_current || !m_waiting.empty();
}

void TFileImport::run(TRequest request) {
  m_waiting.push_back(std::move(request));
  runNext();
}

// Starts the requests that wait, in order, until one of them is a chapter run that goes on
// after this call.
void TFileImport::runNext() {
  while (!m_current && !m_waiting.empty()) {
    TRequest request = std::move(m_waiting.front());
    m_waiting.pop_front();
    if (request.tags) {
      runTags(request);
      emit RunEnded();
    } else if (!startChapters(std::move(request))) {
      emit RunEnded();
    }
  }
}

// Starts a chapter run; false when the active editor takes no chapter lists.
bool TFileImport::startChapters(TRequest request) {
  const int code = editors().Active();
  if (!takesChapters(code))
    return false;
  auto run = std::make_unique<TChapterRun>();
  run->code = code;
  run->loader = MakeLoadSystem(code);
  run->loader->FileNames = request.names;
  run->loader->ReloadOneEdition = request.reloadEdition >= 0;
  run->loader->ReloadEditionIndex = std::max(request.reloadEdition, 0);
  run->busyBefore = m_state.Run.Busy;
  if (request.names.size() >= 2)
    m_state.Run.Busy = true;
  run->loader->BeginChapterRun(request.append);
  run->request = std::move(request);
  m_current = std::move(run);
  stepChapters();
  return true;
}

// Loads the next file of the chapter run. In a run of several files what follows a file is a
// queued call, so that the window handles its events (repaints, a drop that asks for another
// run) after each file, the last one too before the run reports. Then the run ends and the
// next waiting request starts. A queued step of an import that is gone is dropped with it.
void TFileImport::stepChapters() {
  TChapterRun &run = *m_current;
  if (!run.loadedAll) {
    run.loadedAll = !run.loader->LoadNextChapterFile();
    if (!run.loadedAll || run.request.names.size() >= 2) {
      QMetaObject::invokeMethod(
          this, [this] { stepChapters(); }, Qt::QueuedConnection);
      return;
    }
  }
  std::unique_ptr<TChapterRun> ended = std::move(m_current);
  endChapters(*ended, ended->loader->EndChapterRun());
  emit RunEnded();
  runNext();
}

// The end of a chapter run: the editor's current tab, the recent files and the report.
void TFileImport::endChapters(const TChapterRun &run, TLoadReport report) {
  const TRequest &request = run.request;
  const int code = run.code;
  if (request.names.size() >= 2) {
    m_state.Run.Busy = run.busyBefore;
    showCurrentTab(m_window, code);
  }
  addRecentFiles(report);
  for (const QString &name : request.unreadable)
    report.Groups[TLoadReport::UnsupportedFile].append(name + QStringLiteral(" (") +
                                                       GetDlgText(Dlg::NameNotValidUtf8) + QLatin1Char(')'));
  report.Groups[TLoadReport::NotReadable] += request.refused;
  if (const QString problems = report.ProblemText(groupTitles(), GetCmpText(Cmp::Warnings));
      !problems.isEmpty()) {
    if (report.HasIgnoredFiles())
      ShowChapterLoadErrors(&m_window, problems);
    else
      ShowChapterLoadWarnings(&m_window, problems);
  } else if (report.WantsSuccessMessage()) {
    const bool directSave = code == aeConverter && converterSavesDirectly(editors());
    const bool one = report.NameCount == 1;
    ShowStatus(&m_window, m_state.Options.ColorOK,
               directSave ? (one ? GetDlgText(Dlg::ChapterFileSuccessfullyLoaded)
                                 : GetDlgText(Dlg::AllChapterFilesSuccessfully))
                          : (one ? GetDlgText(Dlg::FileSuccessfullyLoaded)
                                 : GetDlgText(Dlg::AllFilesSuccessfullyLoaded)),
               true);
  }
  if (!request.names.isEmpty() && code != aeConverter)
    editors().Call(code, &TMatroskaChapterCommands::SetLastFolder, folderOf(request.names.constFirst()));
  TAuxiliaryPanelsHost *panels = m_window.Hosts().Find<TAuxiliaryPanelsHost>();
  if (report.FrameFiles > 0)
    CallHost(panels, &TAuxiliaryPanelsHost::ShowNewFrameFiles, request.append);
  if (!report.Playlists.isEmpty() || !report.TitleSets.isEmpty())
    CallHost(panels, &TAuxiliaryPanelsHost::OpenDiscLists, report.Playlists, report.TitleSets,
             request.append);
}

void TFileImport::runTags(const TRequest &request) {
  if (editors().Active() == aeMTTags)
    CallHost(m_window.Hosts().Find<TTagsLoadHost>(), &TTagsLoadHost::LoadTagsFilesToTabs, request.names,
             request.append);
}

// Names given to open that name nothing to load, as report entries with the reason: in the
// chapter run's message, or the tags loader's box.
void TFileImport::sayRefused(const QStringList &refused, bool tags) {
  if (refused.isEmpty())
    return;
  if (!tags) {
    run({false, {}, false, -1, {}, refused});
    return;
  }
  TLoadReport report;
  report.Groups[TLoadReport::NotReadable] = refused;
  ShowTagsLoadErrors(&m_window, report.IgnoredText(groupTitles()));
}

// A folder the user chose or dropped in which nothing was found to load says so.
void TFileImport::sayFolderHoldsNothing(const QString &folder, bool tags) {
  sayRefused({LoadReportEntry(folder, {GetDlgText(Dlg::FolderHoldsNothingToLoad)})}, tags);
}

// Gives the first dropped name to a tool routine; nothing while its tool or role is not there.
void TFileImport::runToolRoutine(TDropTool tool, const QString &fileName) {
  const TWindowHosts &hosts = m_window.Hosts();
  switch (tool) {
    case TDropTool::MultiChapsMovieDuration:
      CallHost(hosts.Find<TMultiChaptersTool>(), &TMultiChaptersTool::TakeMovieDurationFrom, fileName);
      return;
    case TDropTool::NamingNameList:
      CallHost(hosts.Find<TChapterNamingTool>(), &TChapterNamingTool::LoadNameList, fileName);
      return;
    case TDropTool::EditionDuration:
      hosts.Editors().Call(aeMatroska, &TDurationTarget::SetDurationFromFile, fileName);
      return;
    case TDropTool::SegmentUID:
      hosts.Editors().Call(aeMatroska, &TMatroskaChapterCommands::SetSegmentUIDFromFile, fileName);
      return;
    case TDropTool::ChapterTracks:
      hosts.Editors().Call(aeMatroska, &TMatroskaChapterCommands::AddChapterTracksFromFile, fileName);
      return;
    case TDropTool::ThumbnailMovieDuration:
      hosts.Editors().Call(aeAVCHD, &TDurationTarget::SetDurationFromFile, fileName);
      return;
    case TDropTool::MultiMkvFile:
      hosts.Editors().Call(aeMTMultiMKV, &TFilesDropTarget::TakeDroppedFiles, QStringList{fileName});
      return;
  }
}

// Routed by the control under the pointer at the last drop on the window.
void TFileImport::DropFiles(const QStringList &fileNames) {
  if (fileNames.isEmpty())
    return;
  const TDropSituation situation =
      describeDrop(editors(), fileNames, m_window.DropTarget, m_state.Run.OpenFeatureSheet);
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
      editors().Call(situation.ActiveEditor, &TDiscEditor::AddSubtitleFile, situation.FirstName, false);
      break;
    case TDropRoute::AllNamesToTool:
      editors().Call(situation.ActiveEditor, &TFilesDropTarget::TakeDroppedFiles, fileNames);
      break;
    case TDropRoute::Nothing:
      break;
  }
}

void TFileImport::OpenFiles(bool append) {
  if (!callTagsDialog(&TTagsLoadHost::OpenTagsFiles, append))
    openChapterOrTagsFiles(append);
}

void TFileImport::OpenDiscFolder(bool append) {
  if (!callTagsDialog(&TTagsLoadHost::OpenTagsFolder, append))
    openChapterOrTagsFolder(append);
}

bool TFileImport::callTagsDialog(void (TTagsLoadHost::*dialog)(bool), bool append) const {
  return editors().Active() == aeMTTags && CallHost(m_window.Hosts().Find<TTagsLoadHost>(), dialog, append);
}

void TFileImport::openChapterOrTagsFiles(bool append) {
  const int code = editors().Active();
  if (isChapterEditor(code)) {
    if (!takesChapters(code))
      return;
    PrepareOpenDialog(&m_window, TOpenPurpose::ChapterSources, lastFolderOf(editors(), code));
    const QStringList names = ExecuteOpenDialog(&m_window);
    if (!names.isEmpty())
      RunChapterLoader(names, append);
  } else if (code == aeMTTags) {
    PrepareOpenDialog(&m_window, TOpenPurpose::TagsSources, lastFolderOf(editors(), code));
    const QStringList names = ExecuteOpenDialog(&m_window);
    if (!names.isEmpty())
      RunTagsLoader(names, append);
  }
}

void TFileImport::openChapterOrTagsFolder(bool append) {
  const int code = editors().Active();
  const bool tags = code == aeMTTags;
  if (!tags && !takesChapters(code))
    return;
  PrepareFolderDialog(&m_window, tags ? TFolderPurpose::TagsSources : TFolderPurpose::DiscSources,
                      lastFolderOf(editors(), code));
  const QString folder = ExecuteFolderDialog(&m_window);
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

void TFileImport::LoadChapterFile(const QString &fileName) {
  RunChapterLoader({fileName}, false);
}

void TFileImport::ReloadChapterFile(const QString &fileName, int editionIndex) {
  RunChapterLoader({fileName}, true, std::max(editionIndex, 0));
}

void TFileImport::PasteChapters(bool append) {
  const int code = editors().Active();
  if (code < aeMatroska || code > aeAVCHD || !takesChapters(code))
    return;
  const QClipboard *clipboard = QGuiApplication::clipboard();
  const QString text = clipboard ? clipboard->text() : QString();
  if (text.isEmpty())
    return;
  std::unique_ptr<TLoadSystem> loader = MakeLoadSystem(code);
  auto list = std::make_unique<TSimpleChaps>();
  switch (loader->ParseClipboardText(text, *list)) {
    case 0:
      editors().Call(code, &TChapterListTarget::LoadChapterList,
                     std::shared_ptr<TSimpleChaps>(std::move(list)), append);
      ShowStatus(&m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChaptersSuccessfullyLoadedClipboard), true);
      break;
    case 1:
      ShowStatus(&m_window, m_state.Options.ColorError, GetDlgText(Dlg::NoValidChapterFormatFound), true);
      break;
    case 2:
      ShowStatus(&m_window, m_state.Options.ColorError, GetDlgText(Dlg::NoChaptersPresent), true);
      break;
    default:  // a text the reader refused (such as a time with a sign) says where and why
      ShowErrorText(&m_window, list->ErrorText);
      break;
  }
}

void TFileImport::LoadCommandLineFiles(const QStringList &parameters, const QStringList &unreadable) {
  if (parameters.isEmpty() && unreadable.isEmpty())
    return;
  QStringList arguments = parameters;
  if (!parameters.isEmpty() && parameters.constFirst() == QLatin1String("-l")) {
    if (parameters.size() < 2 || !IsTabIdentifier(parameters.at(1)))
      return;
    SwitchToEditor(&m_window, parameters.at(1));
    arguments = parameters.mid(2);
  } else {
    const int code = editors().Active();
    if (!isChapterEditor(code) && code != aeMTTags)
      SwitchToEditor(&m_window, QStringLiteral("qnMatroska"));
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
  const int code = editors().Active();
  if (isChapterEditor(code)) {
    if (!names.isEmpty() || !unreadable.isEmpty() || !refused.isEmpty())
      run({false, names, false, -1, unreadable, refused});
  } else if (code == aeMTTags) {
    // The tags loader reports on its own; the names it cannot be given are named first.
    if (!unreadable.isEmpty())
      ShowUnreadableNames(&m_window, unreadable);
    sayRefused(refused, true);
    if (!names.isEmpty())
      RunTagsLoader(names, false);
  }
}

void ShowUnreadableNames(const QObject *owner, const QStringList &names) {
  if (names.isEmpty())
    return;
  TMessageDialog warning;
  warning.kind = TMsgDlgType::Warning;
  warning.caption = QStringLiteral("Quillon");
  warning.text =
      GetDlgText(Dlg::NamesNotValidUtf8) + QStringLiteral("\r\n\r\n") + names.join(QStringLiteral("\r\n"));
  warning.buttons = {{mrOk, QStringLiteral("OK")}};
  warning.window = MainWindowOf(owner);
  Dialogs().showMessage(warning);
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
    if (!hasToolRoutine(row.tool, window.Hosts()))
      empty << QLatin1String(row.routineName);
  }
  // The disc pages take subtitle files; the menu builder and the settings page every name.
  const TEditorTable &editors = window.Hosts().Editors();
  for (int code : {aeBD2mkv, aeDVD2mkv}) {
    if (!editors.Has<TDiscEditor>(code))
      empty << QStringLiteral("AddSubtitleFile(%1)").arg(code);
  }
  for (int code : {aeMTMenu, aeSettings}) {
    if (!editors.Has<TFilesDropTarget>(code))
      empty << QStringLiteral("FilesDrop(%1)").arg(code);
  }
  return empty;
}

}  // namespace quillon
