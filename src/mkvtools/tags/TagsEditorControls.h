// The controls of the tags editor (the panel "Pan_MT_Editors" of the Matroska tools page: the
// tags tabs, the edit sheet and the tag profiles sheet beside them, and the menus of the tags
// trees), as its builder hands them to the window; the tags editor and the profiles panel work
// them through these members.
#pragma once

#include "shell/window/PageControls.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

namespace quillon {

class TLabeledEdit;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TTagsProfilesTree;
class TUseTagValuesBox;

// The edit sheet beside the tags trees: one panel per kind of focused element.
struct TTagsEditSheet {
  TControlRef<TTabSheet> TaS_MT_Edit_MkTags;
  // The Tags group's consolidation.
  TControlRef<TPanel> Pan_MT_Edit_Tags;
  TControlRef<QLabel> Lbl_MT_Edit_Tags_ActRng;
  TControlRef<QCheckBox> ChB_MT_Edit_Tags_ActRng;
  TControlRef<QCheckBox> ChB_MT_Edit_Tags_ActRngALL;
  TControlRef<QLabel> Lbl_MT_Edit_Tags_TagCountMax;
  TControlRef<QSpinBox> SpE_MT_Edit_Tags_TagCountMax;
  TControlRef<QPushButton> BiB_MT_Edit_Tags_ConsolidateSimpleTag;
  // The Targets.
  TControlRef<TPanel> Pan_MT_Edit_TagTarget;
  TControlRef<QComboBox> CoB_MT_Edit_TagTargetTypeValue;
  TControlRef<QComboBox> CBE_MT_Edit_TagTargetType;
  TControlRef<QLabel> Lbl_MT_Edit_TagTargetUIDType;
  TControlRef<QComboBox> CBE_MT_Edit_TagTargetUIDType;
  TControlRef<TLabeledEdit> LaE_MT_Edit_TagTargetUID;
  TControlRef<QLabel> Lbl_MT_Edit_TagTargetUIDs;
  TControlRef<TSpeedButton> SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add;
  TControlRef<TSpeedButton> SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit;
  TControlRef<TSpeedButton> SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del;
  TControlRef<TSpeedButton> SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear;
  TControlRef<QTreeWidget> LiV_MT_Edit_TagTargetUIDs;
  TControlRef<QLabel> Lbl_MT_Edit_TagTargets_ActRng;
  TControlRef<QComboBox> CBE_MT_Edit_TagTargets_ActRngOptions;
  TControlRef<QSpinBox> SpE_MT_Edit_TagTargets_RangeCountFix;
  TControlRef<QCheckBox> ChB_MT_Edit_TagTargets_ActRngALL;
  // The SimpleTag.
  TControlRef<TPanel> Pan_MT_Edit_TagSimpleTag;
  TControlRef<QComboBox> CoB_MT_Edit_TagSimpleTag_Name;
  TControlRef<TSpeedButton> SpB_MT_Edit_TagSimpleTag_NameFavs;
  TControlRef<QRadioButton> RaB_MT_Edit_TagSimpleTag_String;
  TControlRef<QRadioButton> RaB_MT_Edit_TagSimpleTag_Binary;
  TControlRef<TLabeledEdit> LaE_MT_Edit_TagSimpleTag_StringBinary;
  TControlRef<TSpeedButton> SpB_MT_Edit_TagSimpleTag_StringBinaryFavs;
  TControlRef<QCheckBox> ChB_MT_Edit_TagSimpleTag_LngDef;
  TControlRef<QLabel> Lbl_MT_Edit_TagSimpleTag_Lng;
  TControlRef<QComboBox> CBE_MT_Edit_TagSimpleTag_LngIETF;
  TControlRef<QLabel> Lbl_MT_Edit_TagSimpleTag_ActRng;
  TControlRef<QComboBox> CBE_MT_Edit_TagSimpleTag_ActRngOptions;
  TControlRef<QSpinBox> SpE_MT_Edit_TagSimpleTag_RangeCountFix;
  TControlRef<QCheckBox> ChB_MT_Edit_TagSimpleTag_ActRngALL;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h) and its
// hotkey components (PageKeys.h); called as the sheet is built.
void DeclareSheet(const TTagsEditSheet &sheet);

// The tag profiles sheet: the start panel until the profiles are opened, then the list.
struct TTagsProfilesSheet {
  TControlRef<TTabSheet> TaS_MT_Edit_MTProfiles;
  TControlRef<TPanel> Pan_MkTagsProfilesStart;
  TControlRef<TSpeedButton> SpB_MkTagsProfilesStart;
  TControlRef<TPanel> Pan_MkTagsProfiles;
  TControlRef<QLabel> Lbl_MkTagsProfiles_ActRng;
  TControlRef<QCheckBox> ChB_MkTagsProfiles_ActRngALL;
  TControlRef<TSpeedButton> SpB_MkTagsProfiles_ApplyData;
  TControlRef<TSpeedButton> SpB_MkTagsProfiles_Append;
  TControlRef<TTagsProfilesTree> VST_MkTagsProfiles;
  TControlRef<TLabeledEdit> LaE_MkTagsProfiles_Name;
  TControlRef<TSpeedButton> SpB_MkTagsProfiles_NameChange;
  TControlRef<TSpeedButton> SpB_MkTagsProfiles_Add;
  TControlRef<TSpeedButton> SpB_MkTagsProfiles_Del;
  TControlRef<QLabel> Lbl_MkTagsProfiles_Info;
  TControlRef<QPlainTextEdit> Mem_MkTagsProfiles_Info;
  TControlRef<TUseTagValuesBox> CBE_MkTags_UseTagValues;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h) and its
// hotkey components (PageKeys.h); called as the sheet is built.
void DeclareSheet(const TTagsProfilesSheet &sheet);

// The window's menus of the tags trees with the items the page puts into them.
struct TTagsTreeMenus {
  TControlRef<QMenu> PoM_MT_Tags_VST;
  TControlRef<QAction> Mit_MT_Tags_VST_TagsAddLast;
  TControlRef<QAction> Mit_MT_Tags_VST_TagAddLast;
  TControlRef<QAction> Mit_MT_Tags_VST_SimpleTagAddLast;
  TControlRef<QAction> Mit_MT_Tags_VST_SubSimpleTagAddLast;
  TControlRef<QAction> Mit_MT_Tags_VST_Duplicate;
  TControlRef<QAction> Mit_MT_Tags_VST_MoveUp;
  TControlRef<QAction> Mit_MT_Tags_VST_MoveDown;
  TControlRef<QAction> Mit_MT_Tags_VST_Delete;
  TControlRef<QAction> Mit_MT_Tags_VST_Copy;
  TControlRef<QAction> Mit_MT_Tags_VST_Cut;
  TControlRef<QAction> Mit_MT_Tags_VST_Paste;
  TControlRef<QAction> Mit_MT_Tags_VST_PasteSub;
  TControlRef<QAction> Mit_MT_Tags_VST_AllNodes;  // the submenu's item
  TControlRef<QAction> Mit_MT_Tags_VST_AllNodes_Expand;
  TControlRef<QAction> Mit_MT_Tags_VST_AllNodes_Collapse;
  TControlRef<QAction> Mit_MT_Tags_VST_AllNodes_Clear;
  TControlRef<QMenu> PoM_MT_Tags_VSTHeader;
  TControlRef<QAction> Mit_MT_Tags_VSTHeader_ColFixDefault;
  TControlRef<QAction> Mit_MT_Tags_VSTHeader_ColFixXMLElement;
  TControlRef<QAction> Mit_MT_Tags_VSTHeader_ColFixTagName;
  TControlRef<QAction> Mit_MT_Tags_VSTHeader_ColFixTagString;
  TControlRef<QAction> Mit_MT_Tags_VSTHeader_ResetCols;
  TControlRef<QAction> Mit_MT_Tags_VSTHeader_ShowColXMLIndex;
  TControlRef<QAction> Mit_MT_Tags_VSTHeader_ShowColXMLElement;
  TControlRef<QAction> Mit_MT_Tags_VSTHeader_ShowColLanguage;
};

// Declares the captions of the menus' items (PageCaptions.h); called as they are built.
void DeclareSheet(const TTagsTreeMenus &menus);

// The control bar above the tags tabs.
struct TTagsControlBar {
  TControlRef<TSpeedButton> SpB_MT_Ctrlbar_Tags_New;
  TControlRef<TSpeedButton> SpB_MT_Ctrlbar_Tags_Add;
  TControlRef<TSpeedButton> SpB_MT_Ctrlbar_Tags_Tag;
  TControlRef<TSpeedButton> SpB_MT_Ctrlbar_Tags_SimpleTag;
  TControlRef<TSpeedButton> SpB_MT_Ctrlbar_Tags_SubSimpleTag;
  TControlRef<TSpeedButton> SpB_MT_Ctrlbar_Tags_UpDown;
  TControlRef<TSpeedButton> SpB_MT_Ctrlbar_Tags_Duplicate;
  TControlRef<TSpeedButton> SpB_MT_Ctrlbar_Tags_Copy;
  TControlRef<TSpeedButton> SpB_MT_Ctrlbar_Tags_Delete;
  TControlRef<TSpeedButton> SpB_MT_Ctrlbar_Tags_Play;
  TControlRef<TSpeedButton> SpB_MT_Ctrlbar_Tags_Settings;
};

// Declares the bar's commands and help (PageCommands.h); called as the bar is built.
void DeclareSheet(const TTagsControlBar &bar);

// The file bar beside the tags tabs.
struct TTagsFileBar {
  TControlRef<TSpeedButton> SpB_MT_FiBa_OpenFiles;
  TControlRef<TSpeedButton> SpB_MT_FiBa_OpenFolder;
  TControlRef<TSpeedButton> SpB_MT_FiBa_FileSaveAs;
  TControlRef<TSpeedButton> SpB_MT_FiBa_FileSave;
};

// Declares the file bar's commands and help (PageCommands.h); called as the bar is built.
void DeclareSheet(const TTagsFileBar &bar);

struct TMkToolsTagsControls {
  TTagsControlBar Bar;
  TTagsFileBar FileBar;
  // The tabs of tag sets and the sheets beside them.
  TControlRef<TPageControl> PgC_MT_Edit_Tags;
  TControlRef<TPageControl> PgC_MT_Edit_Settings;
  TTagsEditSheet Edit;
  TTagsProfilesSheet Profiles;
  TTagsTreeMenus Menus;
};

}  // namespace quillon
