// The application core: the base class of every page and tool object, the one core object
// made before the main window, the paths of the program's files and the state that more than
// one feature reads, each kind in one record that its accessor below reaches.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "headless/import/EditorCode.h"
#include "shell/window/Controls.h"
#include "shell/window/SideBar.h"
#include "shell/window/WindowHosts.h"

namespace quillon {

class TFrm_uvo;
class TFavorites;
class THotKeys;

inline constexpr char QuillonVersion[] = "0.1.0";

// The application core, made once by the program entry: making it fixes the folders and paths
// and creates the shared objects, destroying it frees them. The state it fills lives in the
// records below.
class TQuillon {
public:
  virtual ~TQuillon() = default;

  // Makes the application core: fixes the folders and paths and creates the shared objects.
  // Only the program entry calls it, once.
  static std::unique_ptr<TQuillon> Create();

protected:
  TQuillon() = default;
};

// ---- Folders and paths

// The program's folders and paths, fixed by the core when it is made and read-only after that;
// each folder ends in "/".
struct TProgramFolders {
  // Where the program file lies; read-only data shipped with the program (languages/) is here.
  QString Program;
  // The writable home: $QUILLON_HOME when set, else the program folder when it is writable,
  // else the per-user configuration folder.
  QString App;
  QString SettingsFile;  // App + "Quillon.ini"
  QString Data;          // App + "Data" (no trailing "/")
  QString DVDData;       // Data + "/DVD"
  QString MySQLData;     // Data + "/MySQL"
};
// The folders in use (all empty before the core is made).
const TProgramFolders &ProgramFolders();
// Only the core sets them when it is made (and tests, to a home of their own).
void SetProgramFolders(const TProgramFolders &folders);

// The single-instance marker "1.qn" in the writable home (decided as below when the core is
// not made yet); while it exists, a later start hands its command line to the running instance.
QString UniqueInstanceMarkerFile();

// Decides the writable home as described above and makes sure it exists.
QString FindWritableHome(const QString &programFolder);

// ---- Shared state

// These stay program-wide: each names one object that the program entry or the core owns and
// that pages of every feature reach without a window of their own.
// The one main window, set by start-up (SetMainWindow); nullptr before and in window-less runs.
extern TFrm_uvo *MainWindow;
// The recent files of the file menu, kept by the core for its life and stored by the settings.
extern QStringList RecentFiles;
// The favourites and hotkey stores, owned by the core (nullptr before it exists).
extern TFavorites *Favorites;
extern THotKeys *HotKeys;

// The window's options: what the settings page binds and the settings file stores (sections
// "Quillon" and "StatusBar", under these names). Each starts at its settings default.
struct TWindowOptions {
  QString FontName;          // set by the core when it is made
  int NewTabInsertType = 1;  // 0 first, 1 last, 2 before, 3 after the current tab
  bool Looping = true;
  bool WarningOverrideFile = true;
  bool ShowHelpStB = true;
  bool autoFocusValues = true;
  bool SaveInMatroskaFiles = true;
  bool qNMatroskaParser = true;
  bool AutoTimeAdjustment = false;
  bool HotkeyCompGroupChange = true;
  bool UserTabNaming = false;
  bool UserTabNameFirst = true;
  QString UserTabName = QStringLiteral("Tab");
  TColor ColorTimeError = 0x507FFF;
  TColor ColorTimeWarning = 0xAAE8EE;
  TColor ColorDefault = clBtnFace;
  TColor ColorOK = 0x8FBC8F;
  TColor ColorHelp = 0xFACE87;
  TColor ColorWarning = 0xAAE8EE;
  TColor ColorError = 0x507FFF;
  bool ShowSidebar = true;
  bool ShowFilebar = true;
  bool ShowFeaturebar = true;
  bool ShowControllbar = true;
};
// The program's options, owned by the settings sections that read and write them (with or
// without a window); the program entry hands them to its window. Code working for a window reads
// that window's (TFrm_uvo::State, WindowStateOf).
TWindowOptions &WindowOptions();

// What the running window is doing right now; every page reads and sets it, so it has one
// record for the whole window.
struct TRunState {
  bool Busy = false;            // the program fills or changes pages: their change handling waits
  bool KeepStatusOnce = false;  // the next leave of a control keeps the status bar's message
  TColor StatusColor = clBtnFace;
  int OpenFeatureSheet = 0;  // 0 none, 1 multiple chapters, 2 naming, 3 time edit, 4 splitting
};
// The program's run state, handed to its window as the options are.
TRunState &RunState();

// The code of the editor active in `window` (aeNone without a window); SetActiveEditor is its
// only writer.
int ActiveEditorOf(const TFrm_uvo *window);

// ---- Routines

void SetMainWindow(TFrm_uvo *window);
// Makes the editor of that code the active one of `window`: its control bar, menus and caption
// follow (nothing without a window).
void SetActiveEditor(const TFrm_uvo *window, int code);
// Shows the page and editor a settings name stands for in `window`.
void SwitchToEditor(const TFrm_uvo *window, const QString &settingsName);
// The writers of the options that show at once: each sets its option in `options` and brings
// `window` in line with it (nullptr: no window yet, as while start-up reads the settings).
void SetFontName(TWindowOptions &options, const QString &name, TFrm_uvo *window);
// Gives `window` (and its menus) the font of that name, as SetFontName does.
void ApplyFontName(const QString &name, TFrm_uvo &window);
// The same for every main window: a program-wide option shows alike in each, and is stored also
// while there is no window.
void SetFontNameOfEveryWindow(TWindowOptions &options, const QString &name);
void ApplyShowToEveryWindow(void (*apply)(TWindowOptions &, bool, TFrm_uvo *), TWindowOptions &options,
                            bool show);
void SetColorTimeWarning(TWindowOptions &options, TColor color);
void SetColorTimeError(TWindowOptions &options, TColor color);
void ApplyShowSidebar(TWindowOptions &options, bool show, TFrm_uvo *window);
void ApplyShowFilebar(TWindowOptions &options, bool show, TFrm_uvo *window);
void ApplyShowFeaturebar(TWindowOptions &options, bool show, TFrm_uvo *window);
void ApplyShowControllbar(TWindowOptions &options, bool show, TFrm_uvo *window);
// Shows or hides the file and control bars of `window` as its options say, for the bars of a
// page built after the options were applied.
void ShowFileAndControlBars(TFrm_uvo &window);
// Brings the menus and caption of `window` in line with its active editor.
void UpdateEditorMenus(const TFrm_uvo *window);
// Captions `window` with its active editor's name, in the current language (nothing without an
// active editor).
void CaptionWindow(const TFrm_uvo *window);

// The window caption's prefix: "Quillon", the version label in parentheses, " - ".
QString TitlePrefix();

// The page group and editor a settings name stands for (the settings keep the names).
struct EditorSwitchTarget {
  bool known = false;
  TPageGroup group = TPageGroup::Chapters;
  int editorCode = aeNone;
};
EditorSwitchTarget FindEditorSwitchTarget(const QString &settingsName);

// The routines of the button bars that the core calls. The bars serve them to their window
// (TFrm_uvo::Hosts) while they live; while none serves them the core applies the result a
// selection has on that window: the editor becomes its active one.
class TCoreHooks {
public:
  // Marks the side bar's button of the group.
  virtual void MarkSideBarGroup(TPageGroup group) = 0;
  // Selects the editor in its group's bar, which makes it active.
  virtual void SelectEditor(int editorCode) = 0;
  virtual void ActivateDatabase() = 0;
  // Runs after the active editor changed (the menus follow it).
  virtual void ActiveEditorChanged() = 0;

protected:
  ~TCoreHooks() = default;
};

// Clears the status bar after a control with status help was left, unless the last result
// message is to be kept once; returns whether it cleared. `owner` is the control left (its
// window's status bar and kept message).
bool ClearStatusOnLeave(const QObject *owner);

// Resets the shared state to its start values (used by the core and by tests).
void ResetSharedState();

}  // namespace quillon
