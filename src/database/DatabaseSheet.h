// The controls of the chapter database page that its page object works, as the page's builder
// made them; each member is named as its control. One struct per sheet or panel, each made by
// the builder of that part; the page's struct is all of them.
#pragma once

#include <QString>

#include "shell/window/PageControls.h"
#include "shell/window/WindowSheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QTreeWidget;

namespace quillon {

class TFrm_uvo;
class TTabSheet;

// Builds the page on its first showing (or when it is asked for by its key, DatabasePageKey).
TTabSheet *BuildPageDatabase(TFrm_uvo *form);

class TLabeledEdit;
class TPageStack;
class TPanel;
class TSplitter;
class TTabSheet;

struct TDatabaseLoginSheet {
  TControlRef<TTabSheet> TaS_DB_Login;
  TControlRef<QLabel> Lbl_DB_Login_Hint;
  TControlRef<TLabeledEdit> LaE_DB_Login_UserName;
  TControlRef<TLabeledEdit> LaE_DB_Login_UserPass;
  TControlRef<QCheckBox> ChB_DB_Login_Remember;
  TControlRef<QCheckBox> ChB_DB_Login_AutoLogin;
  TControlRef<QPushButton> BiB_DB_Login;
  TControlRef<QPushButton> BiB_DB_Login_NewAccount;
};

struct TDatabaseAccountSheet {
  TControlRef<TTabSheet> TaS_DB_Account;
  TControlRef<TLabeledEdit> LaE_DB_Acc_Name;
  TControlRef<TLabeledEdit> LaE_DB_Acc_Email;
  TControlRef<TLabeledEdit> LaE_DB_Acc_Pass;
  TControlRef<TLabeledEdit> LaE_DB_Acc_PassRepeat;
  TControlRef<QPushButton> BiB_DB_Acc_Edit;
  TControlRef<QPushButton> BiB_DB_Acc_Exit;
};

// The main sheet's frame: the part above the splitter with the top panels and the result list.
struct TDatabaseMainSheet {
  TControlRef<TTabSheet> TaS_DB_Main;
  TControlRef<TPanel> Pan_DB_Main_Upper;
  TControlRef<TPageStack> PgC_DB_Main_Top;
  TControlRef<TTabSheet> TaS_DB_Main_TopSearch;
  TControlRef<TTabSheet> TaS_DB_Main_TopInfo;
  TControlRef<TPanel> Pan_DB_Main_Movies;
  TControlRef<QLabel> Lbl_DB_Main_Movies;
  TControlRef<QTreeView> VST_DB_Main_Movies;
  TControlRef<TSplitter> Spl_DB_Main;
};

struct TDatabaseSearchPanel {
  TControlRef<QLabel> Lbl_DB_Main_TopSearch;
  TControlRef<QCheckBox> ChB_DB_Main_TopSearch_WithNamesOnly;
  TControlRef<QCheckBox> ChB_DB_Main_TopSearch_Direct;
  TControlRef<TLabeledEdit> LaE_DB_Main_TopSearch_Title;
  TControlRef<QLabel> Lbl_DB_Main_TopSearch_Language;
  TControlRef<QComboBox> CBE_DB_Main_TopSearch_LangIETF;
  TControlRef<QLabel> Lbl_DB_Main_TopSearch_Disc;
  TControlRef<QComboBox> CBE_DB_Main_TopSearch_Disc;
  TControlRef<QComboBox> CoB_DB_Main_TopSearch_FPS;
  TControlRef<QLabel> Lbl_DB_Main_TopSearch_User;
  TControlRef<QComboBox> CoB_DB_Main_TopSearch_User;
  TControlRef<QPushButton> BiB_DB_Main_TopSearch_UserAll;
};

// The information panel of uploads and edits.
struct TDatabaseInfoPanel {
  TControlRef<QLabel> Lbl_DB_Main_TopInfo;
  TControlRef<TLabeledEdit> LaE_DB_Main_TopInfo_Title;
  TControlRef<TLabeledEdit> LaE_DB_Main_TopInfo_Episode;
  TControlRef<TLabeledEdit> LaE_DB_Main_TopInfo_Duration;
  TControlRef<TLabeledEdit> LaE_DB_Main_TopInfo_Notes;
  TControlRef<QLabel> Lbl_DB_Main_TopInfo_Language;
  TControlRef<QComboBox> CBE_DB_Main_TopInfo_LangIETF;
  TControlRef<QLabel> Lbl_DB_Main_TopInfo_Disc;
  TControlRef<QComboBox> CBE_DB_Main_TopInfo_Disc;
  TControlRef<QComboBox> CoB_DB_Main_TopInfo_FPS;
  TControlRef<QCheckBox> ChB_DB_Main_TopInfo_ChapNames;
  TControlRef<QLabel> Lbl_DB_Main_TopInfo_ChapsTabs;
  TControlRef<QComboBox> CoB_DB_Main_TopInfo_ChapsTabs;
  TControlRef<QLabel> Lbl_DB_Main_TopInfo_TagsTabs;
  TControlRef<QComboBox> CoB_DB_Main_TopInfo_TagsTabs;
  TControlRef<QPushButton> BiB_DB_Main_TopInfo_UpEdit;
  TControlRef<QPushButton> BiB_DB_Main_TopInfo_Exit;
};

// The search of own entries above the result list in edit mode.
struct TDatabaseOwnSearchPanel {
  TControlRef<TPanel> Pan_DB_MoviesEdit_Search;
  TControlRef<QLabel> Lbl_DB_MoviesEdit_Search;
  TControlRef<QCheckBox> ChB_DB_MoviesEdit_IDSearch;
  TControlRef<QLabel> Lbl_DB_MoviesEdit_SearchUser;
  TControlRef<QComboBox> CoB_DB_MoviesEdit_SearchUser;
  TControlRef<TLabeledEdit> LaE_DB_MoviesEdit_SearchTitle;
  TControlRef<QPushButton> BiB_DB_MoviesEdit_SearchAll;
};

// The chapter preview below the splitter with the download panel.
struct TDatabaseChaptersPanel {
  TControlRef<QLabel> Lbl_DB_Main_Chaps;
  TControlRef<QTreeView> VST_DB_Main_Chaps;
  TControlRef<TPanel> Pan_DB_Main_Chaps_Load;
  TControlRef<QCheckBox> ChB_DB_Main_Chaps_LoadDownToFolder;
  TControlRef<QPushButton> BiB_DB_Main_Chaps_LoadDown;
  TControlRef<QPushButton> BiB_DB_Main_Chaps_LoadDownOGG;
  TControlRef<QLabel> Lbl_DB_Main_Chaps_LoadTabs;
  TControlRef<QComboBox> CoB_DB_Main_Chaps_LoadTabs;
  TControlRef<QPushButton> BiB_DB_Main_Chaps_LoadNames;
  TControlRef<QPushButton> BiB_DB_Main_Chaps_LoadAppend;
  TControlRef<QPushButton> BiB_DB_Main_Chaps_LoadTags;
};

struct TDatabaseLogsSheet {
  TControlRef<TTabSheet> TaS_DB_Logs;
  TControlRef<QLabel> Lbl_DB_Logs;
  TControlRef<QLabel> Lbl_DB_Logs_from;
  TControlRef<QLineEdit> DaE_DB_Logs_from;
  TControlRef<QLabel> Lbl_DB_Logs_to;
  TControlRef<QLineEdit> DaE_DB_Logs_to;
  TControlRef<QPushButton> BiB_DB_Logs_Show;
  TControlRef<QPushButton> BiB_DB_Logs_Exit;
  TControlRef<QTreeWidget> LiV_DB_Logs;
};

// The whole page (sheet TaS_uvo_Database). An aggregate of its parts: it is made from one of
// each, in this order, and then the stack of its sheets.
struct TDatabaseSheet : TDatabaseLoginSheet,
                        TDatabaseAccountSheet,
                        TDatabaseMainSheet,
                        TDatabaseSearchPanel,
                        TDatabaseInfoPanel,
                        TDatabaseOwnSearchPanel,
                        TDatabaseChaptersPanel,
                        TDatabaseLogsSheet {
  TControlRef<TPageStack> PgC_DataBase;
};

// Declares the captions of the page's controls (PageCaptions.h); called as the page is built.
void DeclareSheet(const TDatabaseSheet &sheet);

}  // namespace quillon
