// Registers in a window's editor table a stand-in for every editor role that notes its call,
// and serves stand-ins for the window's hosts that do the same, so that
// tests see exactly which routine a control reached, for which editor code, with which
// arguments ("1:AddElement(4,1)", "load:OpenFiles(1)", "tools:TimeEditClosePage").
#pragma once

#include <QStringList>

#include "disc/common/DiscBarCommands.h"
#include "shell/HostScope.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/ShellPanelHosts.h"

#include <array>
#include <functional>
#include <memory>

namespace quillon::test {

inline QString ArgText(bool value) {
  return value ? QStringLiteral("1") : QStringLiteral("0");
}
inline QString ArgText(int value) {
  return QString::number(value);
}
inline QString ArgText(const QString &value) {
  return value;
}
inline QString ArgText(const QStringList &values) {
  return values.join(QLatin1Char('|'));
}

template <class... Args>
QString CallText(const QString &who, const char *routine, Args... args) {
  QStringList parts{ArgText(args)...};
  QString text = who + QLatin1Char(':') + QLatin1String(routine);
  if (sizeof...(Args) > 0)
    text += QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
  return text;
}

// Stands in for the editor of one code in every role, noting each call under the name of the
// command ("1:NewTab(0)"); it has a current tab that holds elements.
class RecordingEditor : public TTabbedEditor,
                        public TElementEditor,
                        public TSavingEditor,
                        public TChapterViews,
                        public TDiscEditor,
                        public TDiscBarCommands,
                        public TMatroskaChapterCommands,
                        public TEditorPage,
                        public TVideoPlayer,
                        public TMatroskaTool,
                        public TMenuBuilderTool,
                        public TMultiMKVTool,
                        public TDatabaseMenu {
public:
  RecordingEditor(QStringList &calls, QString who) : m_calls(calls), m_who(std::move(who)) {}

  int CurrentTabPage() override { return 0; }
  bool CurrentTabHasElements() override { return true; }
  void OpenNewTab(bool withoutFirstElement) override { note("NewTab", withoutFirstElement); }
  void ClearCurrentTab() override { note("ClearTab"); }
  void DuplicateCurrentTab() override { note("DuplicateTab"); }
  void CloseTabAt(int pageIndex, int pageCount) override { note("CloseTab", pageIndex, pageCount); }
  void CloseTabRange(bool rightOnly, bool all) override { note("CloseTabs", rightOnly, all); }
  void TabMoved(int from, int to) override { note("MoveTab", from, to); }
  void LeaveTabPage(int pageIndex) override { note("StoreTabFocus", pageIndex); }
  void ShowTabPage(int pageIndex) override { note("TabChange", pageIndex); }
  void SaveAllTabs(bool quiet) override { note("SaveAll", quiet); }
  void SaveAllTabsThen(bool quiet, std::function<void(bool)> ended) override {
    note("SaveAll", quiet);
    if (ended)
      ended(true);
  }
  void AddElementAt(int position, int kind) override { note("AddElement", position, kind); }
  void MoveFocusedElement(bool up) override { note("MoveElement", up); }
  void DuplicateFocusedElement() override { note("DuplicateElement"); }
  void DeleteFocusedElement() override { note("DeleteElement"); }
  void CopyFocusedElement(bool cut) override { note("CopyElement", cut); }
  void PasteCopiedElement(bool asSubElement) override { note("PasteElement", asSubElement); }
  void SaveFile(bool flag) override { note("Save", flag); }
  void SaveFileAs(bool flag) override { note("SaveAs", flag); }
  QString LastFolder() override { return {}; }
  void ReloadFile() override { note("ReloadFile"); }
  void FitNameColumns() override { note("ResizeNameColumns"); }
  void RefreshChapterPanel() override { note("RefreshChapterPanel"); }
  // A disc page without a disc that takes no source.
  bool HasParsedDisc() override { return false; }
  bool OpenDiscSource(const QString &source) override {
    note("OpenDiscSource", source);
    return false;
  }
  // A disc page's own bar commands, which its sheet's rows bind on the page of the code.
  void CreateMKVClick() override { note("CreateMKV"); }
  void RunBatchClick() override { note("RunBatch"); }
  void UserExitClick() override { note("UserExit"); }
  void PlayOpenClick() override { note("PlayOpen"); }
  void MultiEditionClick() override { note("MultiEdition"); }
  void CuttingClick() override { note("Cutting"); }
  void AddSubtitleFile(const QString &fileName, bool empty) override {
    note("AddSubtitleFile", fileName, empty);
  }
  void AddEmptySubtitle() override { note("AddEmptySubtitle"); }
  void TitleProfilesMouseUp(int button) override { note("TitleProfiles", button); }
  // The Matroska editor's commands the bars and keys reach; the language, drop and folder
  // hand-overs are taken silently.
  void TransferChapterNames(bool copy) override { note("TransferChapterNames", copy); }
  void CreateTagsFromChapters() override { note("CreateTagsFromChapters"); }
  void SetDisplayLanguagesOfRange(const QStringList &, int, int, bool) override {}
  void SetSegmentUIDFromFile(const QString &) override {}
  void AddChapterTracksFromFile(const QString &) override {}
  void SetLastFolder(const QString &) override {}
  // The page: keys are noted and taken; button states are left alone.
  void ActivatePage() override { note("ActivateEditor"); }
  bool HandlePageKey(QObject *, int &key, Qt::KeyboardModifiers) override {
    note("HandleHotKey", key);
    return true;
  }
  bool PageButtonEnabled(const TSpeedButton *) override { return true; }
  void PlayVideo() override { note("VideoPlay"); }
  void StartTool() override { note("Start"); }
  void ResetTool() override { note("Reset"); }
  void AddToolEdition() override { note("AddEdition"); }
  void AddToolPart() override { note("AddPart"); }
  void UseMainPlayFile(bool open) override { note("MainPlayFile", open); }
  void RestoreBackups(bool analyseAgain) override { note("Undo", analyseAgain); }
  void JoinFiles() override { note("Join"); }
  void StartUpload() override { note("StartUpload"); }
  void StartEdit() override { note("StartEdit"); }
  void ShowAccountEdit() override { note("ShowAccountEdit"); }
  void ShowLogs() override { note("ShowLogs"); }
  void Logout() override { note("Logout"); }

private:
  template <class... Args>
  void note(const char *routine, Args... args) {
    m_calls << CallText(m_who, routine, args...);
  }
  QStringList &m_calls;
  const QString m_who;
};

// Notes calls into a list under one name ("tools").
class CallNoter {
public:
  CallNoter(QStringList &calls, QString who) : m_calls(calls), m_who(std::move(who)) {}

protected:
  template <class... Args>
  void note(const char *routine, Args... args) {
    m_calls << CallText(m_who, routine, args...);
  }

private:
  QStringList &m_calls;
  const QString m_who;
};

// Stand in for the chapter tools, noting each call as "tools:<tool><command>".
class RecordingMultiChapters : public TMultiChaptersTool, CallNoter {
public:
  RecordingMultiChapters(QStringList &calls, const TFrm_uvo *window)
      : CallNoter(calls, QStringLiteral("tools")), m_scope(this, window) {}
  void ShowToolSheet(int editor) override { note("MultiChapsShowPage", editor); }
  void CloseToolSheet() override { note("MultiChapsClosePage"); }
  void MakeChapters(bool exit) override { note("MultiChapsExecute", exit); }
  void TakeMovieDurationFrom(const QString &fileName) override {
    note("MultiChapsSetMovieDurationFromFile", fileName);
  }

private:
  HostScope<TMultiChaptersTool> m_scope;
};

class RecordingChapterNaming : public TChapterNamingTool, CallNoter {
public:
  RecordingChapterNaming(QStringList &calls, const TFrm_uvo *window)
      : CallNoter(calls, QStringLiteral("tools")), m_scope(this, window) {}
  // What a key pressed on the naming sheet does; by default the sheet leaves every key alone
  // (and nothing is noted).
  std::function<bool(QObject *sender, int &key, Qt::KeyboardModifiers shift)> keyDown;

  void ShowToolSheet(int editor) override { note("ChapNamingShowPage", editor); }
  void CloseToolSheet() override { note("ChapNamingClosePage"); }
  void ApplyNames(bool save, bool leave, bool tabManagement, bool silent) override {
    note("ChapNamingExecute", save, leave, tabManagement, silent);
  }
  bool NamingKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift) override {
    return keyDown && keyDown(sender, key, shift);
  }
  void LoadNameList(const QString &fileName) override { note("ChapNamingLoadNameList", fileName); }

private:
  HostScope<TChapterNamingTool> m_scope;
};

class RecordingTimeEdit : public TTimeEditTool, CallNoter {
public:
  RecordingTimeEdit(QStringList &calls, const TFrm_uvo *window)
      : CallNoter(calls, QStringLiteral("tools")), m_scope(this, window) {}
  void ShowToolSheet(int editor) override { note("TimeEditShowPage", editor); }
  void CloseToolSheet() override { note("TimeEditClosePage"); }
  void ApplyMoveCut() override { note("TimeEditApplyMoveCut"); }

private:
  HostScope<TTimeEditTool> m_scope;
};

class RecordingSplitChapters : public TSplitChaptersTool, CallNoter {
public:
  RecordingSplitChapters(QStringList &calls, const TFrm_uvo *window)
      : CallNoter(calls, QStringLiteral("tools")), m_scope(this, window) {}
  void ShowToolSheet(int editor) override { note("SplitChapsShowPage", editor); }
  void CloseToolSheet() override { note("SplitChapsClosePanel"); }
  void SplitChapters(bool closeAfter) override { note("SplitChapsSplit", closeAfter); }

private:
  HostScope<TSplitChaptersTool> m_scope;
};

// Stands in for the window's file import, noting each call ("load:OpenFiles(1)"), for as long
// as it lives.
class RecordingFileImport : public TFileImportHost, CallNoter {
public:
  RecordingFileImport(QStringList &calls, const TFrm_uvo *window, QString who = QStringLiteral("load"))
      : CallNoter(calls, std::move(who)), m_scope(this, window) {}
  void OpenFiles(bool append) override { note("OpenFiles", append); }
  void OpenDiscFolder(bool append) override { note("OpenDiscFolder", append); }
  void DropFiles(const QStringList &fileNames) override { note("DropFiles", fileNames); }
  void LoadChapterFile(const QString &fileName) override { note("LoadChapterFile", fileName); }
  void ReloadChapterFile(const QString &fileName, int editionIndex) override {
    note("ReloadChapterFile", fileName, editionIndex);
  }
  void PasteChapters(bool append) override { note("PasteChapters", append); }

private:
  HostScope<TFileImportHost> m_scope;
};

// Stands in for the tags editor's loading in the same way; the tags of Matroska files count as
// taken.
class RecordingTagsLoad : public TTagsLoadHost, CallNoter {
public:
  RecordingTagsLoad(QStringList &calls, const TFrm_uvo *window, QString who = QStringLiteral("load"))
      : CallNoter(calls, std::move(who)), m_scope(this, window) {}
  void LoadTagsFileToTab(const QString &fileName) override { note("LoadTagsFile", fileName); }
  void LoadTagsFilesToTabs(const QStringList &fileNames, bool append) override {
    note("LoadTagsFiles", fileNames, append);
  }
  bool TakeTagsOfMatroska(TMatroska_Parser &, bool append) override {
    note("LoadTagsFromMatroska", append);
    return true;
  }
  QString TakeTagsXML(const QString &fileName, bool append, const QDomDocument *) override {
    note("LoadTagsXML", fileName, append);
    return {};
  }
  void OpenTagsFiles(bool append) override { note("OpenTagsFiles", append); }
  void OpenTagsFolder(bool append) override { note("OpenTagsFolder", append); }

private:
  HostScope<TTagsLoadHost> m_scope;
};

// Stands in for the tab management, the settings page and the auxiliary window's panels,
// noting each call ("panel:ShowSettingsSheet(0)"); the favourites panel chooses nothing.
class RecordingPanels : public TTabManagementHost,
                        public TSettingsPageHost,
                        public TAuxiliaryPanelsHost,
                        CallNoter {
public:
  RecordingPanels(QStringList &calls, const TFrm_uvo *window, QString who = QStringLiteral("panel"))
      : CallNoter(calls, std::move(who)),
        m_tabs(this, window),
        m_settings(this, window),
        m_auxiliary(this, window) {}
  void ShowTabManagement() override { note("ShowTabManagement"); }
  void ShowSettingsPage() override { note("ShowSettingsPage"); }
  void ShowSettingsSheet(TSettingsTarget sheet) override { note("ShowSettingsSheet", int(sheet)); }
  void ShowFrameFiles(bool append) override { note("ShowFrameFiles", append); }
  void ShowDiscFiles(bool append) override { note("ShowDiscFiles", append); }
  void OpenDiscLists(const QStringList &playlists, const QStringList &titleSets, bool append) override {
    note("OpenDiscLists", playlists, titleSets, append);
  }
  bool ShowFavorites(int category) override {
    note("ShowFavorites", category);
    return false;
  }
  void ShowNewFrameFiles(bool append) override { note("ShowNewFrameFiles", append); }

private:
  HostScope<TTabManagementHost> m_tabs;
  HostScope<TSettingsPageHost> m_settings;
  HostScope<TAuxiliaryPanelsHost> m_auxiliary;
};

class RoutineRecorder {
public:
  QStringList calls;

  // The stand-ins serve the pages of `window`; none given: the program's main window when they
  // are made.
  explicit RoutineRecorder(const TFrm_uvo *window = nullptr) : m_window(window) {}
  RoutineRecorder(const RoutineRecorder &) = delete;
  RoutineRecorder &operator=(const RoutineRecorder &) = delete;
  // The roles and hosts it registered go with it.
  ~RoutineRecorder() {
    for (int code = 0; code < int(m_editors.size()); ++code) {
      if (!m_table)
        break;
      if (m_editors[size_t(code)] && m_table->Roles(code).Tabs == m_editors[size_t(code)].get())
        m_table->UnregisterRoles(code);
      if (m_editors[size_t(code)] && m_table->Page(code) == m_editors[size_t(code)].get())
        m_table->UnregisterPage(code);
    }
  }

  // Records every routine of every editor code and of the load system, tools and panels.
  void RecordAll() {
    for (int code = 0; code <= 11; ++code) RecordEditor(code);
    RecordLoadSystem();
    RecordTools();
    RecordPanels();
  }

  void RecordEditor(int code) {
    const QString who = QString::number(code);
    auto &editor = m_editors[size_t(code)];
    editor = std::make_unique<RecordingEditor>(calls, who);
    if (!m_table)
      m_table = window()->Hosts().SharedEditors();
    m_table->RegisterRoles(code, {.Tabs = editor.get(),
                                  .Elements = editor.get(),
                                  .Saving = editor.get(),
                                  .Views = editor.get(),
                                  .Disc = editor.get(),
                                  .MatroskaCommands = editor.get(),
                                  .Player = editor.get(),
                                  .MatroskaTool = editor.get(),
                                  .MenuBuilder = editor.get(),
                                  .MultiMKV = editor.get(),
                                  .DatabaseMenu = editor.get()});
    m_table->RegisterPage(code, editor.get());
  }

  void RecordLoadSystem() {
    remake(m_import);
    remake(m_tagsLoad);
  }

  void RecordTools() {
    remake(m_multiChapters);
    remake(m_naming);
    remake(m_timeEdit);
    remake(m_split);
  }

  // The naming tool's stand-in, once RecordTools made it.
  RecordingChapterNaming *Naming() const { return m_naming.get(); }

  void RecordPanels() { remake(m_panels); }

private:
  // A new stand-in in place of the one made before, which withdraws first.
  template <class Stand>
  void remake(std::unique_ptr<Stand> &stand) {
    stand.reset();
    stand = std::make_unique<Stand>(calls, window());
  }

  const TFrm_uvo *window() const { return m_window ? m_window : MainWindow; }

  const TFrm_uvo *m_window;
  // The editors of the window the editor stand-ins registered in.
  std::shared_ptr<TEditorTable> m_table;

  std::array<std::unique_ptr<RecordingEditor>, 12> m_editors;
  std::unique_ptr<RecordingMultiChapters> m_multiChapters;
  std::unique_ptr<RecordingChapterNaming> m_naming;
  std::unique_ptr<RecordingTimeEdit> m_timeEdit;
  std::unique_ptr<RecordingSplitChapters> m_split;
  std::unique_ptr<RecordingFileImport> m_import;
  std::unique_ptr<RecordingTagsLoad> m_tagsLoad;
  std::unique_ptr<RecordingPanels> m_panels;
};

}  // namespace quillon::test
