// The roles an editor takes towards the kit's bars, menus, tab rows and keys, and the registry
// that maps an editor code to the roles its editor registered.
//
// Each role is an abstract class: an editor that takes a role implements every routine of it,
// or it does not compile. The editor registers its roles when it is made and unregisters them
// when it goes; a code without a role has no such commands: the button, menu item or key that
// would call one does nothing and shows as disabled.
//
// Tabs are addressed by their page index, the position of the tab in its tab row as the user
// sees it (see EditorRoutines.h).
#pragma once

#include <QString>

#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>

namespace quillon {

class TSimpleChaps;
struct TChapNamingValues;

// An editor of several tabs, each holding one chapter or tags set (Matroska, OGG/OGM,
// multiAVCHD, tags).
class TTabbedEditor {
public:
  virtual ~TTabbedEditor() = default;
  // Page index of the current tab, -1 without tabs.
  virtual int CurrentTabPage() = 0;
  // Whether the current tab's tree holds elements.
  virtual bool CurrentTabHasElements() = 0;
  // A new tab; `withoutFirstElement` skips the automatic first chapter (the OGG/OGM control bar).
  virtual void OpenNewTab(bool withoutFirstElement) = 0;
  virtual void ClearCurrentTab() = 0;
  virtual void DuplicateCurrentTab() = 0;
  // Closes the tab at that page index; `pageCount` is the number of pages before closing.
  virtual void CloseTabAt(int pageIndex, int pageCount) = 0;
  // Closes all tabs (all), those right of the current tab (rightOnly) or those left of it.
  virtual void CloseTabRange(bool rightOnly, bool all) = 0;
  // The user dragged the tab at page index `from` to `to`; the editor keeps its tab list in that
  // order and makes `to` the current tab.
  virtual void TabMoved(int from, int to) = 0;
  // The page at that index (-1: none) became the shown tab. The kit calls it when the user or a
  // routine changes the shown tab of the active editor (not while Busy) and when the editor's
  // pages are shown again; editors need not watch their page control for this.
  virtual void ShowTabPage(int pageIndex) = 0;
  // Saves every tab; `quiet` without asking for file names already known.
  virtual void SaveAllTabs(bool quiet) = 0;
};

// An editor of the elements of its current tab's tree (the chapter editors and tags). Positions
// and kinds are those of EditorRoutines.h (ElementPosition, ElementKind); the list editors
// ignore the kind (they add chapters).
class TElementEditor {
public:
  virtual ~TElementEditor() = default;
  virtual void AddElementAt(int position, int kind) = 0;
  virtual void MoveFocusedElement(bool up) = 0;
  virtual void DuplicateFocusedElement() = 0;
  virtual void DeleteFocusedElement() = 0;
  virtual void CopyFocusedElement(bool cut) = 0;
  virtual void PasteCopiedElement(bool asSubElement) = 0;
};

// An editor that saves what it shows to a file (the chapter editors, the converter and tags).
class TSavingEditor {
public:
  virtual ~TSavingEditor() = default;
  // `flag`: the Matroska and tags editors' quiet or right-button variant; others ignore it.
  virtual void SaveFile(bool flag) = 0;
  virtual void SaveFileAs(bool flag) = 0;
  // The folder the editor's file dialogs start in.
  virtual QString LastFolder() = 0;
};

// The views of a chapter editor's tabs (Matroska, OGG/OGM, multiAVCHD).
class TChapterViews {
public:
  virtual ~TChapterViews() = default;
  // Re-fits the Name columns of every tab.
  virtual void FitNameColumns() = 0;
  // Shows the current tab's focused element in the editor's panel again (after a tool closed).
  virtual void RefreshChapterPanel() = 0;
};

// The editor side of the chapter time tools (OGG/OGM, multiAVCHD; the tools work the Matroska
// editor's trees themselves). Action ranges: 1 every chapter, 3 the focused chapter and all
// after it, 5 `count` chapters from the focused one. A range other than 1 without a focused
// chapter shows "No start chapter" and changes nothing.
class TChapterTimeEditor {
public:
  virtual ~TChapterTimeEditor() = default;
  virtual void StretchChapterTimes(int range, int count, long double factor, int64_t offset) = 0;
  virtual void MoveChapterTimes(int range, int count, int64_t shift) = 0;
  virtual void CutChapterTimes(int range, int count, int64_t cutStart, int64_t cutEnd) = 0;
  // `count` chapters `interval` apart at insert position 0 first, 1 last, 2 before, 3 after the
  // focused chapter; into a new tab unless `append`. The list editors ignore the tree-only
  // arguments (movie duration, nested, new edition).
  virtual void GenerateChapterRun(int count, bool append, int64_t interval, int64_t movieDuration,
                                  bool nested, bool newEdition, bool moveTimes, bool allTabs,
                                  bool deleteExisting, int position) = 0;
};

// An editor that takes chapter lists and names its chapters from the naming page (Matroska,
// OGG/OGM, multiAVCHD, the converter).
class TChapterListTarget {
public:
  virtual ~TChapterListTarget() = default;
  // Puts a chapter list into the editor: a new tab unless `append`. The editor may keep the list
  // (the converter does); an error goes into the list's error text; false on error or without a
  // list.
  virtual bool LoadChapterList(std::shared_ptr<TSimpleChaps> list, bool append) = 0;
  // Names the current tab's chapters, or every tab's with the values' ApplyToAllTabs, drawing
  // names from `names`; a range other than 1 without a focused chapter shows "No start chapter"
  // and returns false (nothing named). Matroska also gives display languages to a range.
  virtual bool ApplyChapterNaming(const TChapNamingValues &values, QStringList &names) = 0;
};

// The converter's side towards the import and the naming page.
class TChapterListConverter {
public:
  virtual ~TChapterListConverter() = default;
  // Whether its converted list carries names (the naming page can name them).
  virtual bool ConvertedListHasNames() = 0;
  // Takes a list of one of several editions of one source: `firstOfSeveral` for the first,
  // `selectLast` for the last.
  virtual void AddEditionList(std::shared_ptr<TSimpleChaps> list, bool firstOfSeveral, bool selectLast) = 0;
  // Whether it converts and saves each list as it comes (without it a load run stops after the
  // first list).
  virtual bool SavesDirectly() = 0;
  virtual int OutputFormatCode() = 0;
};

// ---- The Matroska tools' bars, the chapter database menu and dropped files.

// The control bar both Matroska tools share (the menu builder, the multi-MKV tool). Each routine
// builds the tool's page first when it is not built yet.
class TMatroskaTool {
public:
  virtual ~TMatroskaTool() = default;
  virtual void StartTool() = 0;
  // Starts afresh; the menu builder also stops a running analysis.
  virtual void ResetTool() = 0;
  virtual void AddToolEdition() = 0;
  // The menu builder adds the focused file to the edition, the multi-MKV tool the chosen parts.
  virtual void AddToolPart() = 0;
};

// The menu builder's main play file button.
class TMenuBuilderTool {
public:
  virtual ~TMenuBuilderTool() = default;
  // Opens the main play file (`open`) or creates it from the focused source file.
  virtual void UseMainPlayFile(bool open) = 0;
};

// The multi-MKV tool's own buttons.
class TMultiMKVTool {
public:
  virtual ~TMultiMKVTool() = default;
  // Puts the file's backups back; `analyseAgain` analyses it anew afterwards.
  virtual void RestoreBackups(bool analyseAgain) = 0;
  // Joins the Matroska files of a folder, or stops the running join.
  virtual void JoinFiles() = 0;
};

// The chapter database page's menu.
class TDatabaseMenu {
public:
  virtual ~TDatabaseMenu() = default;
  virtual void StartUpload() = 0;
  virtual void StartEdit() = 0;
  virtual void ShowAccountEdit() = 0;
  virtual void ShowLogs() = 0;
  virtual void Logout() = 0;
};

// A page that takes the names dropped on the window while it is shown (the menu builder and the
// settings page every name, the multi-MKV tool the first).
class TFilesDropTarget {
public:
  virtual ~TFilesDropTarget() = default;
  virtual void TakeDroppedFiles(const QStringList &fileNames) = 0;
};

// The roles of one editor code; null where the code has no such role.
struct TEditorRoles {
  TTabbedEditor *Tabs = nullptr;
  TElementEditor *Elements = nullptr;
  TSavingEditor *Saving = nullptr;
  TChapterViews *Views = nullptr;
  TChapterTimeEditor *Times = nullptr;
  TChapterListTarget *ListTarget = nullptr;
  TChapterListConverter *Converter = nullptr;

  // The Matroska tools, the database menu and dropped files.
  TMatroskaTool *MatroskaTool = nullptr;
  TMenuBuilderTool *MenuBuilder = nullptr;
  TMultiMKVTool *MultiMKV = nullptr;
  TDatabaseMenu *DatabaseMenu = nullptr;
  TFilesDropTarget *FilesDrop = nullptr;

  template <class Role>
  Role *Get() const;
};

template <>
inline TTabbedEditor *TEditorRoles::Get<TTabbedEditor>() const {
  return Tabs;
}
template <>
inline TElementEditor *TEditorRoles::Get<TElementEditor>() const {
  return Elements;
}
template <>
inline TSavingEditor *TEditorRoles::Get<TSavingEditor>() const {
  return Saving;
}
template <>
inline TChapterViews *TEditorRoles::Get<TChapterViews>() const {
  return Views;
}
template <>
inline TChapterTimeEditor *TEditorRoles::Get<TChapterTimeEditor>() const {
  return Times;
}
template <>
inline TChapterListTarget *TEditorRoles::Get<TChapterListTarget>() const {
  return ListTarget;
}
template <>
inline TChapterListConverter *TEditorRoles::Get<TChapterListConverter>() const {
  return Converter;
}

template <>
inline TMatroskaTool *TEditorRoles::Get<TMatroskaTool>() const {
  return MatroskaTool;
}
template <>
inline TMenuBuilderTool *TEditorRoles::Get<TMenuBuilderTool>() const {
  return MenuBuilder;
}
template <>
inline TMultiMKVTool *TEditorRoles::Get<TMultiMKVTool>() const {
  return MultiMKV;
}
template <>
inline TDatabaseMenu *TEditorRoles::Get<TDatabaseMenu>() const {
  return DatabaseMenu;
}
template <>
inline TFilesDropTarget *TEditorRoles::Get<TFilesDropTarget>() const {
  return FilesDrop;
}

// The roles registered for an editor code (0 to 11); any other code has none.
const TEditorRoles &EditorRoles(int code);
// An editor registers its roles when it is made and unregisters them when it goes.
void RegisterEditorRoles(int code, const TEditorRoles &roles);
void UnregisterEditorRoles(int code);
// Forgets every registered role (for tests; ResetEditorRoutines does it too).
void ResetEditorRoles();

template <class Role>
Role *EditorRole(int code) {
  return EditorRoles(code).Get<Role>();
}

template <class Role>
bool HasEditorRole(int code) {
  return EditorRole<Role>(code) != nullptr;
}

// Calls a routine of the code's role when the code has the role; returns whether it had.
template <class Role, class Result, class... Params, class... Args>
bool CallRole(int code, Result (Role::*routine)(Params...), Args &&...args) {
  Role *holder = EditorRole<Role>(code);
  if (!holder)
    return false;
  (holder->*routine)(std::forward<Args>(args)...);
  return true;
}

}  // namespace quillon
