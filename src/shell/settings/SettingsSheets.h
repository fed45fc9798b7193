// The controls of the settings page, as its builder hands them to the window: the frame (tree,
// sheets, back button), the "Hotkeys" sheet's two lists and the folder edits. The page's units
// work them through these members. The page is built on its first showing, so the units reach
// the structs through the two routines at the end.
#pragma once

#include "shell/window/MainWindow.h"
#include "shell/window/PageControls.h"

class QCheckBox;
class QLabel;
class QTreeView;
class QTreeWidget;

namespace quillon {

class TLabeledEdit;
class TPageStack;
class TPanel;
class TSpeedButton;
class TTabSheet;

struct TSettingsPageControls {
  TControlRef<TTabSheet> TaS_uvo_Settings;
  TControlRef<QTreeView> VST_Settings;
  TControlRef<TPageStack> PgC_Settings;
  TControlRef<TPanel> Pan_uvo_Settings_BacktoEditor;
  TControlRef<TSpeedButton> SpB_uvo_Settings_BacktoEditor;
  TControlRef<QCheckBox> ChB_Set_GUI_GeneralUnique;
  // Made by the bindings table; the window's auto-focus command switches it.
  TControlRef<QCheckBox> ChB_Set_GUI_GeneralAutoFocus;
  // The sheets of PgC_Settings, in the order of the navigation tree.
  TControlRef<TTabSheet> TaS_Set_GUI;
  TControlRef<TTabSheet> TaS_Set_GUI_XBars;
  TControlRef<TTabSheet> TaS_Set_GUI_OftenSelections;
  TControlRef<TTabSheet> TaS_Set_GUI_Hotkeys;
  TControlRef<TTabSheet> TaS_Set_ChapEdits;
  TControlRef<TTabSheet> TaS_Set_ChapMatroska;
  TControlRef<TTabSheet> TaS_Set_ChapOGG;
  TControlRef<TTabSheet> TaS_Set_ChapAVCHD;
  TControlRef<TTabSheet> TaS_Set_Database;
  TControlRef<TTabSheet> TaS_Set_Disc2mkv;
  TControlRef<TTabSheet> TaS_Set_MkT_Tags;
  TControlRef<TTabSheet> TaS_Set_MkT_Menu;
  TControlRef<TTabSheet> TaS_Set_MkT_MultiMKV;
  TControlRef<TTabSheet> TaS_Set_ExternTools;
  // The heading over the database sheet's tab choices and the inner sheet of the disc
  // attachments.
  TControlRef<QLabel> Lbl_Set_DB_TabSelect;
  TControlRef<TTabSheet> TaS_Set_Disc2mkv_Attachments;
  // The database sheet's note on where the server is set.
  TControlRef<QLabel> Lbl_Set_DB_Server;
};

struct TSettingsHotkeysSheet {
  TControlRef<TTabSheet> TaS_Set_GUI_HKs_GlobalGUI;
  TControlRef<QTreeWidget> LiV_Set_GUI_HKs_GlobalGUI;
  TControlRef<TTabSheet> TaS_Set_GUI_HKs_Comps;
  TControlRef<QTreeView> VST_Set_GUI_HKs_Comps;
};

// Declare the captions of the page's own controls and of its hotkey lists (PageCaptions.h);
// called as the page is built.
void DeclareSheet(const TSettingsPageControls &sheet);
void DeclareSheet(const TSettingsHotkeysSheet &sheet);
// Sets the page's texts that no caption row holds in the current language: the server note (a
// message) and the navigation tree's node captions (painted again).
void RecaptionSettingsPageNotes(const TSettingsPageControls &page);

// The folder edits: the heading and the seven outside programs (path edit, folder button, state
// line, in the order of ToolFolderTable), the chapter-database downloads and the tag profiles.
struct TSettingsFolderControls {
  TControlRef<QLabel> Lbl_Set_ExT_Path;  // the heading of the programs' folders
  TControlRef<TLabeledEdit> LaE_Set_ExT_PathMTX;
  TControlRef<TSpeedButton> SpB_Set_ExT_PathMTX;
  TControlRef<QLabel> Lbl_Set_ExT_PathMTX_State;
  TControlRef<TLabeledEdit> LaE_Set_ExT_Patheac3to;
  TControlRef<TSpeedButton> SpB_Set_ExT_Patheac3to;
  TControlRef<QLabel> Lbl_Set_ExT_Patheac3to_State;
  TControlRef<TLabeledEdit> LaE_Set_ExT_PathPgcDemuxMod;
  TControlRef<TSpeedButton> SpB_Set_ExT_PathPgcDemuxMod;
  TControlRef<QLabel> Lbl_Set_ExT_PathPgcDemuxMod_State;
  TControlRef<TLabeledEdit> LaE_Set_ExT_PathDGIndexNV;
  TControlRef<TSpeedButton> SpB_Set_ExT_PathDGIndexNV;
  TControlRef<QLabel> Lbl_Set_ExT_PathDGIndexNV_State;
  TControlRef<TLabeledEdit> LaE_Set_ExT_PathBDSup2Sub;
  TControlRef<TSpeedButton> SpB_Set_ExT_PathBDSup2Sub;
  TControlRef<QLabel> Lbl_Set_ExT_PathBDSup2Sub_State;
  TControlRef<TLabeledEdit> LaE_Set_ExT_PathJava;
  TControlRef<TSpeedButton> SpB_Set_ExT_PathJava;
  TControlRef<QLabel> Lbl_Set_ExT_PathJava_State;
  TControlRef<TLabeledEdit> LaE_Set_ExT_PathtsMuxeR;
  TControlRef<TSpeedButton> SpB_Set_ExT_PathtsMuxeR;
  TControlRef<QLabel> Lbl_Set_ExT_PathtsMuxeR_State;

  TControlRef<TLabeledEdit> LaE_Set_DB_DownloadFolder;
  TControlRef<TSpeedButton> SpB_Set_DB_DownloadFolder;
  TControlRef<TLabeledEdit> LaE_Set_MkT_Tags_ProfilesFolder;
  TControlRef<TSpeedButton> SpB_Set_MkT_Tags_ProfilesFolder;
};

// The settings page's controls of that struct. A page not built yet is built first.
template <class Controls>
const Controls &SettingsPageControls(TFrm_uvo &window) {
  window.BuildPage(SettingsPageKey);
  return window.PageControls<Controls>();
}

// The same only once the page is built, else nullptr: for routines that bring shown controls up
// to date, which a page built later gets at its building.
template <class Controls>
const Controls *BuiltSettingsPageControls(const TFrm_uvo &window) {
  return window.PageBuilt(SettingsPageKey) ? &window.PageControls<Controls>() : nullptr;
}

}  // namespace quillon
