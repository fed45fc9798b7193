// Fills every slot of the editor routine registry with a lambda that notes its call, and
// registers a stand-in for every editor role that does the same, so that
// tests see exactly which routine a control reached, for which editor code, with which
// arguments ("1:AddElement(4,1)", "load:OpenFiles(1)", "tools:TimeEditClosePage").
#pragma once

#include <QStringList>

#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"

#include <array>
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
  void ShowTabPage(int pageIndex) override { note("TabChange", pageIndex); }
  void SaveAllTabs(bool quiet) override { note("SaveAll", quiet); }
  void AddElementAt(int position, int kind) override { note("AddElement", position, kind); }
  void MoveFocusedElement(bool up) override { note("MoveElement", up); }
  void DuplicateFocusedElement() override { note("DuplicateElement"); }
  void DeleteFocusedElement() override { note("DeleteElement"); }
  void CopyFocusedElement(bool cut) override { note("CopyElement", cut); }
  void PasteCopiedElement(bool asSubElement) override { note("PasteElement", asSubElement); }
  void SaveFile(bool flag) override { note("Save", flag); }
  void SaveFileAs(bool flag) override { note("SaveAs", flag); }
  QString LastFolder() override { return {}; }
  void FitNameColumns() override { note("ResizeNameColumns"); }
  void RefreshChapterPanel() override { note("RefreshChapterPanel"); }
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

class RoutineRecorder {
public:
  QStringList calls;

  RoutineRecorder() = default;
  RoutineRecorder(const RoutineRecorder &) = delete;
  RoutineRecorder &operator=(const RoutineRecorder &) = delete;
  // The roles it registered go with it.
  ~RoutineRecorder() {
    for (int code = 0; code < int(m_editors.size()); ++code) {
      if (m_editors[size_t(code)] && EditorRoles(code).Tabs == m_editors[size_t(code)].get())
        UnregisterEditorRoles(code);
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
    TEditorRoutines &r = EditorRoutines(code);
    const QString who = QString::number(code);
    auto &editor = m_editors[size_t(code)];
    editor = std::make_unique<RecordingEditor>(calls, who);
    RecordingEditor *stand = editor.get();
    RegisterEditorRoles(code, {.Tabs = stand,
                               .Elements = stand,
                               .Saving = stand,
                               .Views = stand,
                               .MatroskaTool = stand,
                               .MenuBuilder = stand,
                               .MultiMKV = stand,
                               .DatabaseMenu = stand});
#define REC0(slot) r.slot = [this, who] { calls << CallText(who, #slot); }
#define REC1(slot, T) r.slot = [this, who](T a) { calls << CallText(who, #slot, a); }
#define REC2(slot, T, U) r.slot = [this, who](T a, U b) { calls << CallText(who, #slot, a, b); }
    REC0(ActivateEditor);
    REC1(StoreTabFocus, int);
    REC0(ReloadFile);
    REC0(VideoPlay);
    REC1(TransferChapterNames, bool);
    REC0(CreateTagsFromChapters);
    r.HandleHotKey = [this, who](QObject *, int &key, Qt::KeyboardModifiers) {
      calls << CallText(who, "HandleHotKey", key);
      return true;
    };
    REC0(CreateMKV);
    REC0(RunBatch);
    REC0(UserExit);
    REC0(PlayOpen);
    REC0(MultiEdition);
    REC0(Cutting);
    r.AddSubtitleFile = [this, who](const QString &name, bool empty) {
      calls << CallText(who, "AddSubtitleFile", name, empty);
    };
    REC0(AddEmptySubtitle);
    REC1(TitleProfiles, int);
  }

  void RecordLoadSystem() {
    TLoadSystemRoutines &r = LoadSystemRoutines();
    const QString who = QStringLiteral("load");
    REC1(OpenFiles, bool);
    REC1(OpenDiscFolder, bool);
    r.DropFiles = [this, who](const QStringList &files) {
      calls << CallText(who, "DropFiles", files.join('|'));
    };
    r.LoadChapterFile = [this, who](const QString &file) { calls << CallText(who, "LoadChapterFile", file); };
    r.LoadTagsFile = [this, who](const QString &file) { calls << CallText(who, "LoadTagsFile", file); };
  }

  void RecordTools() {
    TChapterToolRoutines &r = ChapterToolRoutines();
    const QString who = QStringLiteral("tools");
    REC1(MultiChapsShowPage, int);
    REC0(MultiChapsClosePage);
    REC1(MultiChapsExecute, bool);
    REC1(ChapNamingShowPage, int);
    REC0(ChapNamingClosePage);
    r.ChapNamingExecute = [this, who](bool save, bool leave, bool tabs, bool silent) {
      calls << CallText(who, "ChapNamingExecute", save, leave, tabs, silent);
    };
    REC1(TimeEditShowPage, int);
    REC0(TimeEditClosePage);
    REC0(TimeEditApplyMoveCut);
    REC1(SplitChapsShowPage, int);
    REC0(SplitChapsClosePanel);
    REC1(SplitChapsSplit, bool);
  }

  void RecordPanels() {
    TShellPanelRoutines &r = ShellPanelRoutines();
    const QString who = QStringLiteral("panel");
    REC0(ShowTabManagement);
    REC0(ShowSettingsPage);
    REC1(ShowSettingsSheet, int);
    REC1(ShowFrameFiles, bool);
    REC1(ShowDiscFiles, bool);
#undef REC0
#undef REC1
#undef REC2
  }

private:
  std::array<std::unique_ptr<RecordingEditor>, 12> m_editors;
};

}  // namespace quillon::test
