// The controls of the menu builder (the panel "Pan_MT_Menu" of the Matroska tools page), as its
// builder hands them to the window; the menu page object works them through these members.
#pragma once

#include "shell/window/PageControls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTreeView;

namespace quillon {

class TLabeledEdit;
class TPageControl;
class TPanel;
class TSpeedButton;

struct TMkToolsMenuControls {
  // The control bar.
  TControlRef<TSpeedButton> SpB_MT_MenuStart;
  TControlRef<TSpeedButton> SpB_MT_MenuReset;
  TControlRef<TSpeedButton> SpB_MT_MenuPlay;
  TControlRef<TSpeedButton> SpB_MT_MenuMainMkFile;
  TControlRef<TSpeedButton> SpB_MT_MenuAddEdition;
  TControlRef<TSpeedButton> SpB_MT_MenuAddFile;
  // The source and the linking mode.
  TControlRef<QLabel> Lbl_MT_MenuSourceAll;
  TControlRef<QLabel> Lbl_MT_MenuSource;
  TControlRef<QComboBox> CoB_MT_MenuSource;
  TControlRef<TSpeedButton> SpB_MT_MenuSourceFolder;
  TControlRef<TSpeedButton> SpB_MT_MenuSourceFiles;
  TControlRef<QLabel> Lbl_MT_MenuLinkingMode;
  TControlRef<QComboBox> CBE_MT_MenuLinkingMode;
  // The analysed files and the automatic tasks below them.
  TControlRef<QTreeView> VST_MT_MenuSource;
  TControlRef<QPlainTextEdit> Mem_MT_MenuSourceDetails;
  TControlRef<TPanel> Pan_MT_MenuMedMenuAuto_Tasks;
  TControlRef<QLabel> Lbl_MT_MenuMedMenuAutoTasks;
  TControlRef<QComboBox> CoB_MT_MenuMedMenuAutoTasks;
  TControlRef<TSpeedButton> SpB_MT_MenuMedMenuAutoTasksOK;
  TControlRef<QLabel> Lbl_MT_MenuMedMenuAutoTasksEdition;
  TControlRef<QComboBox> CoB_MT_MenuMedMenuAutoTasksEdition;
  TControlRef<QCheckBox> ChB_MT_MenuMedMenuAutoTasksEditionDESC;
  // The pages of the linking modes: hard linking, simple medium linking, the menu.
  TControlRef<TPageControl> PgC_MT_MenuLinkings;
  TControlRef<QLabel> Lbl_MT_MenuHard_LinkOption;
  TControlRef<QComboBox> CBE_MT_MenuHard_LinkOption;
  TControlRef<TSpeedButton> SpB_MT_MenuHard_OK;
  TControlRef<TSpeedButton> SpB_MT_MenuHard_Del;
  TControlRef<QLabel> Lbl_MT_MenuMedSimple_Chapters;
  TControlRef<QComboBox> CBE_MT_MenuMedSimple_Chapters;
  TControlRef<TSpeedButton> SpB_MT_MenuMedSimple_OK;
  TControlRef<QTreeView> VST_MT_MenuMedMenu;
  TControlRef<TLabeledEdit> LaE_MT_MenuMedMenuEditionName;
  TControlRef<TSpeedButton> SpB_MT_MenuMedMenuEditionName_Edit;
  TControlRef<TSpeedButton> SpB_MT_MenuMedMenuEditionName_Favs;
  TControlRef<TSpeedButton> SpB_MT_MenuMedMenuEditionDef;
  TControlRef<TSpeedButton> SpB_MT_MenuMedMenu_Del;
  TControlRef<TSpeedButton> SpB_MT_MenuMedMenu_Clear;
  TControlRef<QLabel> Lbl_MT_MenuMedMenuEditionRepeat;
  TControlRef<QSpinBox> SpE_MT_MenuMedMenuEditionRepeat;
  TControlRef<QLabel> Lbl_MT_MenuMedMenuFileEdition;
  TControlRef<QComboBox> CoB_MT_MenuMedMenuFileEdition;
  TControlRef<TSpeedButton> SpB_MT_MenuMedMenuFileEditionAll;
  TControlRef<TSpeedButton> SpB_MT_MenuMedMenuSave;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h), its
// control bar's commands and help (PageCommands.h) and its hotkey components (PageKeys.h);
// called as the sheet is built.
void DeclareSheet(const TMkToolsMenuControls &sheet);

}  // namespace quillon
