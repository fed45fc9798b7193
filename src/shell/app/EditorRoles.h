// The roles an editor takes towards the kit's bars, menus, tab rows and keys, and the table of a
// window (TEditorTable) that maps an editor code to the roles its editor registered there.
//
// Each role is an abstract class: an editor that takes a role implements every routine of it,
// or it does not compile. The editor registers its roles in its window's table when it is made
// and unregisters them when it goes; a code without a role has no such commands: the button,
// menu item or key that would call one does nothing and shows as disabled.
//
// Tabs are addressed by their page index, the position of the tab in its tab row as the user
// sees it (see EditorRoutines.h).
#pragma once

#include <QtCore/qnamespace.h>
#include <QString>

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "headless/import/EditorCode.h"
#include "services/editors/typing/RetimeVerdict.h"

class QObject;

namespace quillon {

class TSimpleChaps;
class TSpeedButton;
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
  // The page at that index is being left, before ShowTabPage of the next (not while the window is busy): the
  // Matroska editor remembers the focus of its side trees, the tags tool the selected target.
  virtual void LeaveTabPage(int pageIndex) = 0;
  // The page at that index (-1: none) became the shown tab. The kit calls it when the user or a
  // routine changes the shown tab of the active editor (not while the window is busy) and when the editor's
  // pages are shown again; editors need not watch their page control for this.
  virtual void ShowTabPage(int pageIndex) = 0;
  // Saves every tab; `quiet` without asking for file names already known.
  virtual void SaveAllTabs(bool quiet) = 0;
  // The same; `quiet` leaves out only the success message (a tab not saved is always named with
  // its reason). `ended` follows once the last write has ended, with whether every tab that was
  // to be written was.
  virtual void SaveAllTabsThen(bool quiet, std::function<void(bool allSaved)> ended) = 0;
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

// An editor that saves what it shows to a file and reads its file again (the chapter editors,
// the converter and tags).
class TSavingEditor {
public:
  virtual ~TSavingEditor() = default;
  // Reads the current tab's file again (the kit has asked before a changed tab is replaced).
  virtual void ReloadFile() = 0;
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
// chapter shows "No start chapter" and changes nothing; so does a change that would put a time
// beyond the largest time, with the message of ShowTimeBeyondLargest, and one that would put
// chapters at different times at one time, with that of ShowTimesMerged. Each call says whether
// it did its change (Taken) or why not, so that the tool does not report success and can name
// the value it refused.
class TChapterTimeEditor {
public:
  virtual ~TChapterTimeEditor() = default;
  virtual TRetimeVerdict StretchChapterTimes(int range, int count, long double factor, int64_t offset) = 0;
  virtual TRetimeVerdict MoveChapterTimes(int range, int count, int64_t shift) = 0;
  virtual TRetimeVerdict CutChapterTimes(int range, int count, int64_t cutStart, int64_t cutEnd) = 0;
  // `count` chapters `interval` apart at insert position 0 first, 1 last, 2 before, 3 after the
  // focused chapter; into a new tab unless `append`. The list editors ignore the tree-only
  // arguments (movie duration, nested, new edition).
  virtual bool GenerateChapterRun(int count, bool append, int64_t interval, int64_t movieDuration,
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

// A disc page (Blu-ray, DVD) towards the load system: a disc or subtitle file chosen or dropped
// elsewhere. A routine that works the page's controls builds the page first. (Its bar buttons
// bind the page's own members: only that page serves them.)
class TDiscEditor {
public:
  virtual ~TDiscEditor() = default;
  // Whether a disc is parsed on the page (asking does not build the page).
  virtual bool HasParsedDisc() = 0;
  // A disc chosen elsewhere (folder, title-set or playlist file) goes into the source field and,
  // on a page without a parsed disc, is opened. False when the page cannot take it (not set up,
  // empty name).
  virtual bool OpenDiscSource(const QString &source) = 0;
  // A subtitle file for the selected title (an empty name asks for it); `empty`: the settings'
  // empty subtitle file.
  virtual void AddSubtitleFile(const QString &fileName, bool empty) = 0;
};

// A page with long work (Blu-ray, DVD, menu builder, multi-MKV).
class TLongRuns {
public:
  virtual ~TLongRuns() = default;
  // Every run of the page ends as the page's own stop ends it (a half-written output goes, an
  // earlier one comes back); returns once the page's workers have ended.
  virtual void StopRuns() = 0;
};

// ---- The Matroska chapter editor's own commands, and the drop targets of a file's duration.

// The commands only the Matroska chapter editor has.
class TMatroskaChapterCommands {
public:
  virtual ~TMatroskaChapterCommands() = default;
  // `copy`: the current tab's set becomes the source of chapter names; else the source's names
  // go onto the current tab's chapters at the same places.
  virtual void TransferChapterNames(bool copy) = 0;
  virtual void CreateTagsFromChapters() = 0;
  // Gives display languages to a range of chapters (ranges as the time tools'; see
  // TChapterTimeEditor), in every tab with `allTabs`.
  virtual void SetDisplayLanguagesOfRange(const QStringList &languages, int range, int count,
                                          bool allTabs) = 0;
  // A file dropped on the segment UID or on the chapter tracks.
  virtual void SetSegmentUIDFromFile(const QString &fileName) = 0;
  virtual void AddChapterTracksFromFile(const QString &fileName) = 0;
  // The folder of files just loaded becomes the folder its dialogs start in.
  virtual void SetLastFolder(const QString &folder) = 0;
};

// A page with a duration field that takes the playing time of a dropped file (the Matroska
// editor's edition duration, the multiAVCHD editor's thumbnail movie).
class TDurationTarget {
public:
  virtual ~TDurationTarget() = default;
  virtual void SetDurationFromFile(const QString &fileName) = 0;
};

// A page whose play button opens the video of what it shows in the desktop's player (Matroska,
// tags, the menu builder and the multi-MKV tool).
class TVideoPlayer {
public:
  virtual ~TVideoPlayer() = default;
  virtual void PlayVideo() = 0;
};

// The header menu of the list editors' tabs (OGG/OGM, multiAVCHD).
class TTabListColumns {
public:
  virtual ~TTabListColumns() = default;
  // Every column back to its start layout.
  virtual void ResetColumns() = 0;
  // One column shown or hidden in every tab; a column the editor cannot hide changes nothing.
  virtual void ToggleColumn(int column) = 0;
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
  TDiscEditor *Disc = nullptr;
  TLongRuns *Runs = nullptr;

  // The Matroska chapter editor's own commands; the duration drop targets.
  TMatroskaChapterCommands *MatroskaCommands = nullptr;
  TDurationTarget *Duration = nullptr;
  // The list editors' column commands.
  TTabListColumns *Columns = nullptr;
  // The play button's page.
  TVideoPlayer *Player = nullptr;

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
inline TDiscEditor *TEditorRoles::Get<TDiscEditor>() const {
  return Disc;
}
template <>
inline TLongRuns *TEditorRoles::Get<TLongRuns>() const {
  return Runs;
}

template <>
inline TMatroskaChapterCommands *TEditorRoles::Get<TMatroskaChapterCommands>() const {
  return MatroskaCommands;
}
template <>
inline TDurationTarget *TEditorRoles::Get<TDurationTarget>() const {
  return Duration;
}
template <>
inline TTabListColumns *TEditorRoles::Get<TTabListColumns>() const {
  return Columns;
}
template <>
inline TVideoPlayer *TEditorRoles::Get<TVideoPlayer>() const {
  return Player;
}

// ---- The page of an editor code: what the kit asks of every page it shows, whatever roles the
// page takes besides.

class TEditorPage {
public:
  virtual ~TEditorPage() = default;
  // The kit has made the code active and shown its page (the file bar's images, the page or
  // panel); the page does what it does itself on becoming active (showing its current tab, the
  // database's remembered login, ...). Not called when the code was already active.
  virtual void ActivatePage() = 0;
  // A key pressed in one of the page's controls (Qt key value, modifiers): whether the page
  // handled it; `key` is set to 0 when the control must not process it any further.
  virtual bool HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) = 0;
  // Whether a connected bar button of the page can act in the page's present state (a page
  // without such states answers true).
  virtual bool PageButtonEnabled(const TSpeedButton *button) = 0;
};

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

// One window's editors: the roles and the page each editor code (0 to 11) registered, and the
// code of the editor active in that window. Every window keeps its own, so that the editors of
// two windows (as the tests make them) never take each other's commands.
class TEditorTable {
public:
  // The roles registered for an editor code; any other code has none.
  const TEditorRoles &Roles(int code) const;
  template <class Role>
  Role *Find(int code) const {
    return Roles(code).template Get<Role>();
  }
  template <class Role>
  bool Has(int code) const {
    return Find<Role>(code) != nullptr;
  }
  // Calls a routine of the code's role when the code has the role; returns whether it had.
  template <class Role, class Result, class... Params, class... Args>
  bool Call(int code, Result (Role::*routine)(Params...), Args &&...args) const {
    Role *holder = Find<Role>(code);
    if (!holder)
      return false;
    (holder->*routine)(std::forward<Args>(args)...);
    return true;
  }

  // An editor registers its roles when it is made and unregisters them when it goes. Parts of
  // one editor code may register their roles apart (a page and the tool around it): registering
  // adds the roles given and keeps the others, unregistering with roles drops only those, and
  // without them drops every role of the code.
  void RegisterRoles(int code, const TEditorRoles &roles);
  void UnregisterRoles(int code, const TEditorRoles &roles);
  void UnregisterRoles(int code);

  // The page registered for an editor code, nullptr for none (and for any other code). A page
  // registers itself when it is made and withdraws when it goes. Pages are kept apart from the
  // roles: registering the one never touches the other.
  TEditorPage *Page(int code) const;
  void RegisterPage(int code, TEditorPage *page);
  void UnregisterPage(int code);

  // The code of the window's active editor (aeNone at first); SetActiveEditor is its only writer.
  int Active() const { return m_active; }
  void SetActive(int code) { m_active = code; }

  // Ends the runs of every code with the long-runs role, in the order of the codes, and waits
  // for their workers (the window on closing).
  void StopAllRuns() const;

  static constexpr int kCodes = 12;  // 0 none .. 11 settings page

private:
  std::array<TEditorRoles, kCodes> m_roles{};
  std::array<TEditorPage *, kCodes> m_pages{};
  int m_active = aeNone;
};

}  // namespace quillon
