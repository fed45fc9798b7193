// The controls of the outside-program folders on the "External programs" sheet (a path edit, a
// folder button and a line that tells what the folder holds, for each of the seven programs),
// the two other folder edits of the settings page (chapter-database downloads, tag profiles), the
// page's Enter key that opens the folder dialog of the focused folder edit, and folders dropped on
// the page.
#pragma once

#include <QObject>
#include <QStringList>

#include <array>

#include "shell/settings/SettingsSheets.h"

class QLabel;
class QWidget;

namespace quillon {

// ---- Building

// A folder edit with its folder button beside it.
struct TFolderEditRow {
  TLabeledEdit *edit;
  TSpeedButton *button;
};
// A program's row: its folder edit and button, and the line that tells what the folder holds.
struct TToolFolderRow {
  TLabeledEdit *edit;
  TSpeedButton *button;
  QLabel *state;
};

// The sheet of the programs' folders: its heading over the seven rows.
struct TToolFoldersSheet {
  QLabel *title;
  std::array<TToolFolderRow, 7> rows;
};

// Puts the heading and the seven rows on the sheet, in the order of ToolFolderTable.
TToolFoldersSheet BuildToolFoldersSheet(QWidget *sheet);
// A folder edit with its folder button beside it ("SpB_" + the edit's name after "LaE_").
TFolderEditRow AddFolderEdit(QWidget *sheet, const QString &editName);
// The folder controls the page builder hands to the window.
TSettingsFolderControls FolderControlsOf(const TToolFoldersSheet &tools, TFolderEditRow download,
                                         TFolderEditRow profiles);
// Declares the folder edits as hotkey components (PageKeys.h); called as the controls are made.
void DeclareSheet(const TSettingsFolderControls &controls);
// The members of a program's row in the struct, by its index in ToolFolderTable.
struct TToolFolderMembers {
  TControlRef<TLabeledEdit> TSettingsFolderControls::*edit;
  TControlRef<TSpeedButton> TSettingsFolderControls::*button;
  TControlRef<QLabel> TSettingsFolderControls::*state;
};
const TToolFolderMembers &ToolFolderMembers(int index);

// ---- The page (of `window`, whose page's controls each routine works)

// Connects the edits and buttons, and takes the drops on the settings page.
void WireToolFolders(TFrm_uvo &window);
// Shows the stored folders in the edits (under the filling flag) and what each folder holds.
void FillToolFolders(TFrm_uvo &window);
// Shows what the folder of one program holds: the program's path, or that it was not found;
// for MKVToolNix also the version mkvmerge reports (read without blocking the window).
void ShowToolFolderState(TFrm_uvo &window, int index);

// The change handler of the seven path edits: the text, unchecked, becomes the program's folder.
void StoreToolFolder(TFrm_uvo &window, int index);
// The folder dialog of one program; the chosen folder goes into its edit.
void BrowseToolFolder(TFrm_uvo &window, int index);
void BrowseDownloadFolder(TFrm_uvo &window);
void BrowseProfilesFolder(TFrm_uvo &window);

// The settings page's keys: Enter without Shift, Ctrl or Alt in a folder edit of the shown sheet
// opens its folder dialog. True when the key was used.
bool HandleSettingsKey(TFrm_uvo &window, QObject *control, int key, Qt::KeyboardModifiers shift);
// Names dropped on the page (only the first counts) over `control`: on the "External programs"
// sheet onto a program's edit or button that edit takes the name; elsewhere on that sheet the
// folder is searched for the programs; on the "Chapter database" sheet the download folder takes it.
void DetectToolFolder(TFrm_uvo &window, const QStringList &names, QObject *control);

}  // namespace quillon
