// Every component the main window's design names exists with its class inside its container,
// and the menus hold their items in order.
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>

#include "shell/ShellTestSupport.h"

namespace quillon::test {
namespace {

// A table of containers, class names and component names describes the window's design, and the
// first test looks each name up in the window, checks its class through Qt's meta-object and asks
// Holds whether it lies in its container. The other tests check what the table cannot express: the
// panel directly around each bar button, the exact order of menu items and the window's sizes.
// Items and SubMenu turn menus into lists of names, so that a whole menu is compared at once.
// Every test works on the window that the ShellTest fixture supplies.
struct Expected {
  const char *container;  // the component that holds it ("" for the window itself)
  // Passed to QObject::inherits, so it has to be spelled as the meta-object spells it: Qt's
  // classes bare, the kit's with their namespace, as in quillon::TPanel.
  const char *className;
  // Rows differ in length, from a single name to well over a dozen, hence a vector. The pointers
  // refer to string literals, which outlive the table.
  std::vector<const char *> names;
};

// Widgets and other components, by container.
const std::vector<Expected> kComponents = {
    {"Frm_uvo", "quillon::TStatusBar", {"StB_uvo"}},
    {"Frm_uvo", "quillon::TPageStack", {"PgC_uvo"}},
    {"Frm_uvo", "quillon::TPanel", {"Pan_uvo_Sidebar_down"}},
    {"Frm_uvo", "QMenuBar", {"MaM_uvo"}},
    {"Frm_uvo", "quillon::TOpenDialog", {"OpD_uvo"}},
    {"Frm_uvo", "quillon::TSaveDialog", {"SvD_uvo"}},
    {"Frm_uvo", "quillon::TSelectDirectoryDialog", {"DiD_uvo"}},
    {"Frm_uvo", "quillon::TFontDialog", {"FoD_uvo"}},
    {"Frm_uvo", "quillon::TColorDialog", {"ClD_uvo"}},
    {"Frm_uvo", "quillon::TImageList", {"ImL_16", "ImL_24", "ImL_32", "ImL_48"}},
    {"Frm_uvo",
     "QMenu",
     {"PoM_OGG_VST", "PoM_OGG_VSTHeader", "PoM_AVCHD_VST", "PoM_AVCHD_VSTHeader", "PoM_Matroska_VST",
      "PoM_Matroska_VSTHeader", "PoM_Matroska_NamesVSTHeader", "PoM_Matroska_ProcsVSTHeader",
      "PoM_PgC_TabHelper"}},
    {"Frm_uvo", "quillon::TActionList", {"AcL"}},
    {"AcL",
     "QAction",
     {"Act_ChapEdit_Matroska", "Act_ChapEdit_OGG", "Act_ChapEdit_AVCHD", "Act_ChapEdit_Converter",
      "Act_MkTools_Tags", "Act_Feature_MultiChapters", "Act_Feature_ChapterNaming", "Act_Feature_TimeEdit",
      "Act_AutoFocusOnOff", "Act_Feature_OKandExit", "Act_Feature_OKonly", "Act_Feature_SplitChaps"}},
    // Side bar.
    {"Pan_uvo_Sidebar_down", "quillon::TPanel", {"Pan_uvo_Sidebar"}},
    {"Pan_uvo_Sidebar_down", "QPushButton", {"Btn_Focus_SiBa"}},
    {"Pan_uvo_Sidebar",
     "quillon::TPanel",
     {"Pan_SpB_Sidebar_chapters", "Pan_SpB_Sidebar_database", "Pan_SpB_Sidebar_Disk2mkv",
      "Pan_SpB_Sidebar_Matroska"}},
    {"Pan_SpB_Sidebar_chapters", "quillon::TSpeedButton", {"SpB_Sidebar_chapters"}},
    {"Pan_SpB_Sidebar_database", "quillon::TSpeedButton", {"SpB_Sidebar_database"}},
    {"Pan_SpB_Sidebar_Disk2mkv", "quillon::TSpeedButton", {"SpB_Sidebar_Disk2mkv"}},
    {"Pan_SpB_Sidebar_Matroska", "quillon::TSpeedButton", {"SpB_Sidebar_Matroska"}},
    // The five pages.
    {"PgC_uvo",
     "quillon::TTabSheet",
     {"TaS_uvo_ChapEdits", "TaS_uvo_Database", "TaS_uvo_Disk2mkv", "TaS_uvo_MkTools", "TaS_uvo_Settings"}},
    // Chapter editors page.
    {"TaS_uvo_ChapEdits",
     "quillon::TPanel",
     {"Pan_qN_Filebar_down", "Pan_qN_Controllbar_down", "Pan_qN_Featurebar_down", "Pan_qN_ChapEditsbar_down",
      "Pan_ChapEdits"}},
    {"TaS_uvo_ChapEdits", "quillon::TSplitter", {"Spl_ChapEdits"}},
    {"TaS_uvo_ChapEdits", "quillon::TPageControl", {"PgC_ChapSettings"}},
    {"Pan_qN_Filebar_down", "quillon::TPanel", {"Pan_qN_Filebar"}},
    {"Pan_qN_Filebar_down", "QPushButton", {"Btn_Focus_FiBa"}},
    {"Pan_qN_Filebar",
     "quillon::TSpeedButton",
     {"SpB_qN_FiBa_Open_Files", "SpB_qN_FiBa_Open_DiskFolder", "SpB_qN_FiBa_Files_save_as",
      "SpB_qN_FiBa_Files_save"}},
    {"Pan_qN_Controllbar_down",
     "quillon::TPanel",
     {"Pan_qN_Controllbar_XML", "Pan_qN_Controllbar_AVCHD_OGG"}},
    {"Pan_qN_Controllbar_down", "QPushButton", {"Btn_Focus_CtrlBa"}},
    {"Pan_qN_Controllbar_XML",
     "quillon::TSpeedButton",
     {"SpB_qN_CtrlBa_XML_new", "SpB_qN_CtrlBa_XML_Edition_addFirst", "SpB_qN_CtrlBa_XML_Edition_addLast",
      "SpB_qN_CtrlBa_XML_Edition_addBefore", "SpB_qN_CtrlBa_XML_Edition_addAfter", "SpB_qN_CtrlBa_XML_up",
      "SpB_qN_CtrlBa_XML_down", "SpB_qN_CtrlBa_XML_Chap_addFirst", "SpB_qN_CtrlBa_XML_Chap_addLast",
      "SpB_qN_CtrlBa_XML_Chap_addBefor", "SpB_qN_CtrlBa_XML_Chap_addAfter",
      "SpB_qN_CtrlBa_XML_Chap_addSubFirst", "SpB_qN_CtrlBa_XML_Chap_addSubLast",
      "SpB_qN_CtrlBa_XML_Duplicate", "SpB_qN_CtrlBa_XML_del", "SpB_qN_CtrlBa_XML_Tags",
      "SpB_qN_CtrlBa_XML_Copy"}},
    {"Pan_qN_Controllbar_AVCHD_OGG",
     "quillon::TSpeedButton",
     {"SpB_qN_CtrlBa_AVCHD_OGG_new", "SpB_qN_CtrlBa_AVCHD_OGG_addFirst", "SpB_qN_CtrlBa_AVCHD_OGG_addLast",
      "SpB_qN_CtrlBa_AVCHD_OGG_addBefore", "SpB_qN_CtrlBa_AVCHD_OGG_addAfter", "SpB_qN_CtrlBa_AVCHD_OGG_up",
      "SpB_qN_CtrlBa_AVCHD_OGG_down", "SpB_qN_CtrlBa_AVCHD_OGG_copy", "SpB_qN_CtrlBa_AVCHD_OGG_del"}},
    {"Pan_qN_Featurebar_down", "quillon::TPanel", {"Pan_qN_Featurebar"}},
    {"Pan_qN_Featurebar_down", "QPushButton", {"Btn_Focus_FeatBa"}},
    {"Pan_qN_Featurebar",
     "quillon::TSpeedButton",
     {"SpB_qN_FeatBa_MultiChaps", "SpB_qN_FeatBa_ChapNaming", "SpB_qN_FeatBa_ChapTimeEdit",
      "SpB_qN_FeatBa_SourceFPS", "SpB_qN_FeatBa_DiskOption", "SpB_qN_FeatBa_Settings",
      "SpB_qN_FeatBa_ChapSplit", "SpB_qN_FeatBa_VideoPlay"}},
    {"Pan_qN_ChapEditsbar_down", "quillon::TPanel", {"Pan_qN_ChapEditsbar"}},
    {"Pan_qN_ChapEditsbar_down", "QPushButton", {"Btn_Focus_ChapEditsBa"}},
    {"Pan_qN_ChapEditsbar",
     "quillon::TSpeedButton",
     {"SpB_qN_ChapEditsBa_Matroska", "SpB_qN_ChapEditsBa_OGG", "SpB_qN_ChapEditsBa_AVCHD",
      "SpB_qN_ChapEditsBa_Converter"}},
    {"Pan_ChapEdits",
     "quillon::TPageControl",
     {"PgC_ChapsMatroska", "PgC_ChapsOGG", "PgC_ChapsAVCHD", "PgC_ChapsConverter"}},
    {"PgC_ChapsConverter", "quillon::TTabSheet", {"TaS_qN_Converter"}},
    {"PgC_ChapSettings",
     "quillon::TTabSheet",
     {"TaS_ChapSet_Matroska", "TaS_ChapSet_AVCHD", "TaS_ChapSet_OGG", "TaS_ChapSet_Converter",
      "TaS_ChapSet_MultiChaps", "TaS_ChapSet_Naming", "TaS_ChapSet_TimeEdit", "TaS_ChapSet_SplitChaps"}},
    {"TaS_ChapSet_Matroska", "quillon::TPageControl", {"PgC_ChapSet_Matroska_Chapter"}},
    {"PgC_ChapSet_Matroska_Chapter",
     "quillon::TTabSheet",
     {"TaS_ChapSet_Matroska_ChapterMain", "TaS_ChapSet_Matroska_ChapterTrackUIDs",
      "TaS_ChapSet_Matroska_ChapterProcess", "TaS_ChapSet_Matroska_ChapterComments"}},
    {"TaS_ChapSet_Matroska",
     "quillon::TLabeledEdit",
     {"LaE_qN_XML_Edition_UID", "LaE_qN_XML_Edition_Duration", "LaE_ChapSet_Matroska_Chapter_Start",
      "LaE_ChapSet_Matroska_Chapter_End", "LaE_ChapSet_Matroska_Chapter_SegmentUID"}},
    {"TaS_ChapSet_Matroska",
     "QLineEdit",
     {"Edt_qN_XML_EditionDisplay_Name", "Edt_ChapSet_Matroska_ChapterNamesName"}},
    {"TaS_ChapSet_Matroska",
     "QComboBox",
     {"CBE_qN_XML_EditionDisplay_LangIETF", "CBE_ChapSet_Matroska_ChapterNamesLangIETF"}},
    {"TaS_ChapSet_AVCHD",
     "quillon::TLabeledEdit",
     {"LaE_qN_AVCHD_ChapTime", "LaE_qN_AVCHD_ChapThumbnail", "LaE_qN_AVCHD_ChapName1",
      "LaE_qN_AVCHD_ChapName2", "LaE_qN_AVCHD_ChapName3", "LaE_qN_AVCHD_ChapName4"}},
    {"TaS_ChapSet_OGG", "quillon::TLabeledEdit", {"LaE_qN_OGG_ChapName", "LaE_qN_OGG_ChapTime"}},
    {"TaS_ChapSet_OGG",
     "quillon::TSpeedButton",
     {"SpB_qN_OGG_ChapNameFavs", "SpB_qN_OGG_DelChapsByDupTimes"}},
    {"TaS_ChapSet_Converter",
     "quillon::TLabeledEdit",
     {"LaE_qN_Convert_Out_Cue_Audio", "LaE_qN_Convert_Out_Cue_AlbumTitle", "LaE_qN_Convert_Out_Cue_Performer",
      "LaE_qN_Convert_OutFolder"}},
    {"TaS_ChapSet_MultiChaps", "quillon::TSpeedButton", {"SpB_MultiChaps_Depend_TimeMovie"}},
    {"TaS_ChapSet_Naming", "QComboBox", {"CoB_ChapNaming_Name1", "CBE_ChapNaming_Matroska_Set_LangsIETF"}},
    {"TaS_ChapSet_SplitChaps", "quillon::TSpeedButton", {"SpB_SplitChaps_Del", "SpB_SplitChaps_Edit"}},
    {"TaS_ChapSet_SplitChaps", "QSpinBox", {"SpE_SplitChaps_EditionNr", "SpE_SplitChaps_End"}},
    // Chapter database page.
    {"TaS_uvo_Database", "quillon::TPageStack", {"PgC_DataBase"}},
    {"PgC_DataBase", "quillon::TTabSheet", {"TaS_DB_Login", "TaS_DB_Account", "TaS_DB_Main", "TaS_DB_Logs"}},
    {"TaS_DB_Main", "quillon::TPageStack", {"PgC_DB_Main_Top"}},
    {"TaS_DB_Main", "quillon::TSplitter", {"Spl_DB_Main"}},
    {"PgC_DB_Main_Top", "quillon::TTabSheet", {"TaS_DB_Main_TopSearch", "TaS_DB_Main_TopInfo"}},
    // Disc to Matroska page.
    {"TaS_uvo_Disk2mkv", "quillon::TPanel", {"Pan_D2mkvBar_down"}},
    {"Pan_D2mkvBar_down", "quillon::TPanel", {"Pan_D2mkvBar"}},
    {"Pan_D2mkvBar_down", "QPushButton", {"Btn_Focus_D2mkvBar"}},
    {"Pan_D2mkvBar", "quillon::TSpeedButton", {"SpB_D2mkvBar_Bluray", "SpB_D2mkvBar_DVD"}},
    {"TaS_uvo_Disk2mkv", "quillon::TPageStack", {"PgC_Disc2mkv"}},
    {"PgC_Disc2mkv", "quillon::TTabSheet", {"TaS_D2m_BD", "TaS_D2m_DVD"}},
    {"TaS_D2m_BD", "quillon::TPageControl", {"PgC_D2m_BD_InfoLog"}},
    {"PgC_D2m_BD_InfoLog",
     "quillon::TTabSheet",
     {"TaS_D2m_BD_Info", "TaS_D2m_BD_Log", "TaS_D2m_BD_LogMTX", "TaS_D2m_BD_LogEditTool",
      "TaS_D2m_BD_LogBDS2S"}},
    {"TaS_D2m_DVD", "quillon::TPageControl", {"PgC_D2m_DVD_InfoLog"}},
    {"PgC_D2m_DVD_InfoLog",
     "quillon::TTabSheet",
     {"TaS_D2m_DVD_Info", "TaS_D2m_DVD_Log", "TaS_D2m_DVD_LogMTX", "TaS_D2m_DVD_LogBDS2S"}},
    {"TaS_D2m_BD",
     "quillon::TSpeedButton",
     {"SpB_D2m_BD_MKV", "SpB_D2m_BD_UserExit", "SpB_D2m_BD_Multi", "SpB_D2m_BD_RunBatch",
      "SpB_D2m_BD_PlayOpen", "SpB_D2m_BD_Cutting", "SpB_D2m_BD_AddSub", "SpB_D2m_BD_TitleProfiles"}},
    {"TaS_D2m_DVD",
     "quillon::TSpeedButton",
     {"SpB_D2m_DVD_MKV", "SpB_D2m_DVD_UserExit", "SpB_D2m_DVD_DemuxMulti", "SpB_D2m_DVD_RunBatch",
      "SpB_D2m_DVD_PlayOpen", "SpB_D2m_DVD_Cutting", "SpB_D2m_DVD_AddSub", "SpB_D2m_DVD_TitleProfiles"}},
    {"TaS_D2m_BD",
     "quillon::TLabeledEdit",
     {"LaE_D2m_BD_TrackEdit_eac3toOptions", "LaE_D2m_BD_PathSource", "LaE_D2m_BD_PathTarget",
      "LaE_D2m_BD_Track_Name", "LaE_D2m_BD_MKV_EditionName"}},
    {"TaS_D2m_DVD",
     "quillon::TLabeledEdit",
     {"LaE_D2m_DVD_PathSource", "LaE_D2m_DVD_PathTarget", "LaE_D2m_DVD_Track_Name",
      "LaE_D2m_DVD_MKV_EditionName"}},
    {"TaS_D2m_BD", "QTreeView", {"VST_D2m_BD"}},
    {"TaS_D2m_DVD", "QTreeView", {"VST_D2m_DVD"}},
    // Matroska tools page.
    {"TaS_uvo_MkTools",
     "quillon::TPanel",
     {"Pan_MToolBar_down", "Pan_MT_Menu", "Pan_MT_MultiMKV", "Pan_MT_Editors"}},
    // The tags editor's menus come with the page.
    {"Frm_uvo", "QMenu", {"PoM_MT_Tags_VST", "PoM_MT_Tags_VSTHeader"}},
    {"Pan_MToolBar_down", "quillon::TPanel", {"Pan_MToolBar"}},
    {"Pan_MToolBar_down", "QPushButton", {"Btn_Focus_MToolBar"}},
    {"Pan_MToolBar",
     "quillon::TSpeedButton",
     {"SpB_MToolBar_Tags", "SpB_MToolBar_Menu", "SpB_MToolBar_MultiMKV"}},
    {"Pan_MT_Menu", "quillon::TPageControl", {"PgC_MT_MenuLinkings"}},
    {"PgC_MT_MenuLinkings",
     "quillon::TTabSheet",
     {"TaS_MT_MenuHard", "TaS_MT_MenuMedSimple", "TaS_MT_MenuMedMenu"}},
    {"Pan_MT_Menu",
     "quillon::TSpeedButton",
     {"SpB_MT_MenuPlay", "SpB_MT_MenuReset", "SpB_MT_MenuStart", "SpB_MT_MenuAddFile",
      "SpB_MT_MenuAddEdition", "SpB_MT_MenuMainMkFile"}},
    {"Pan_MT_Menu", "QComboBox", {"CBE_MT_MenuLinkingMode", "CoB_MT_MenuSource"}},
    {"Pan_MT_Menu", "QTreeView", {"VST_MT_MenuSource"}},
    {"TaS_MT_MenuMedMenu", "QTreeView", {"VST_MT_MenuMedMenu"}},
    {"TaS_MT_MenuMedMenu", "quillon::TLabeledEdit", {"LaE_MT_MenuMedMenuEditionName"}},
    {"TaS_MT_MenuMedMenu", "QComboBox", {"CoB_MT_MenuMedMenuFileEdition"}},
    {"Pan_MT_MultiMKV",
     "quillon::TSpeedButton",
     {"SpB_MT_MultiMKVPlay", "SpB_MT_MultiMKV_Join", "SpB_MT_MultiMKVReset", "SpB_MT_MultiMKVStart",
      "SpB_MT_MultiMKVAddPart", "SpB_MT_MultiMKVAddEdition", "SpB_MT_MultiMKV_Undo"}},
    {"Pan_MT_MultiMKV", "QTreeView", {"VST_MT_MultiMKV_Parts", "VST_MT_MultiMKV_Editions"}},
    {"Pan_MT_Editors", "quillon::TPanel", {"Pan_MT_Filebar_down", "Pan_MT_Ctrlbar_down"}},
    {"Pan_MT_Editors", "quillon::TPageControl", {"PgC_MT_Edit_Tags", "PgC_MT_Edit_Settings"}},
    {"Pan_MT_Filebar_down", "quillon::TPanel", {"Pan_MT_Filebar"}},
    {"Pan_MT_Filebar_down", "QPushButton", {"Btn_Focus_MT_FiBa"}},
    {"Pan_MT_Filebar",
     "quillon::TSpeedButton",
     {"SpB_MT_FiBa_OpenFiles", "SpB_MT_FiBa_OpenFolder", "SpB_MT_FiBa_FileSaveAs", "SpB_MT_FiBa_FileSave"}},
    {"Pan_MT_Ctrlbar_down", "quillon::TPanel", {"Pan_MT_Ctrlbar_Tags"}},
    {"Pan_MT_Ctrlbar_down", "QPushButton", {"Btn_Focus_MT_CtrlBa"}},
    {"Pan_MT_Ctrlbar_Tags",
     "quillon::TSpeedButton",
     {"SpB_MT_Ctrlbar_Tags_New", "SpB_MT_Ctrlbar_Tags_Settings", "SpB_MT_Ctrlbar_Tags_Duplicate",
      "SpB_MT_Ctrlbar_Tags_Delete", "SpB_MT_Ctrlbar_Tags_Play", "SpB_MT_Ctrlbar_Tags_Add",
      "SpB_MT_Ctrlbar_Tags_Tag", "SpB_MT_Ctrlbar_Tags_UpDown", "SpB_MT_Ctrlbar_Tags_SubSimpleTag",
      "SpB_MT_Ctrlbar_Tags_Copy", "SpB_MT_Ctrlbar_Tags_SimpleTag"}},
    {"PgC_MT_Edit_Settings", "quillon::TTabSheet", {"TaS_MT_Edit_MkTags", "TaS_MT_Edit_MTProfiles"}},
    {"TaS_MT_Edit_MkTags",
     "quillon::TSpeedButton",
     {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add", "SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit",
      "SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del", "SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear"}},
    {"TaS_MT_Edit_MkTags",
     "quillon::TLabeledEdit",
     {"LaE_MT_Edit_TagTargetUID", "LaE_MT_Edit_TagSimpleTag_StringBinary"}},
    {"TaS_MT_Edit_MkTags", "QComboBox", {"CoB_MT_Edit_TagSimpleTag_Name"}},
    {"TaS_MT_Edit_MTProfiles", "QTreeView", {"VST_MkTagsProfiles"}},
    {"TaS_MT_Edit_MTProfiles", "quillon::TLabeledEdit", {"LaE_MkTagsProfiles_Name"}},
    // Settings page.
    {"TaS_uvo_Settings", "quillon::TPageStack", {"PgC_Settings"}},
    {"TaS_uvo_Settings", "QTreeView", {"VST_Settings"}},
    {"TaS_uvo_Settings", "quillon::TPanel", {"Pan_uvo_Settings_BacktoEditor"}},
    {"PgC_Settings",
     "quillon::TTabSheet",
     {"TaS_Set_GUI", "TaS_Set_GUI_XBars", "TaS_Set_GUI_OftenSelections", "TaS_Set_GUI_Hotkeys",
      "TaS_Set_ChapEdits", "TaS_Set_ChapMatroska", "TaS_Set_ChapOGG", "TaS_Set_ChapAVCHD", "TaS_Set_Database",
      "TaS_Set_Disc2mkv", "TaS_Set_MkT_Tags", "TaS_Set_MkT_Menu", "TaS_Set_MkT_MultiMKV",
      "TaS_Set_ExternTools"}},
    {"TaS_Set_GUI_OftenSelections", "quillon::TPageControl", {"PgC_Set_GUI_OftSelect"}},
    {"TaS_Set_GUI_Hotkeys", "quillon::TPageControl", {"PgC_Set_GUI_Hotkeys"}},
    {"TaS_Set_Disc2mkv", "quillon::TPageControl", {"PgC_Set_Disc2mkv"}},
    {"TaS_Set_GUI", "QCheckBox", {"ChB_Set_GUI_GeneralAutoFocus"}},
    {"TaS_Set_Database", "quillon::TLabeledEdit", {"LaE_Set_DB_DownloadFolder"}},
    {"TaS_Set_MkT_Tags", "quillon::TLabeledEdit", {"LaE_Set_MkT_Tags_ProfilesFolder"}},
    {"TaS_Set_ExternTools",
     "quillon::TLabeledEdit",
     {"LaE_Set_ExT_PathMTX", "LaE_Set_ExT_Patheac3to", "LaE_Set_ExT_PathPgcDemuxMod",
      "LaE_Set_ExT_PathDGIndexNV", "LaE_Set_ExT_PathBDSup2Sub", "LaE_Set_ExT_PathJava",
      "LaE_Set_ExT_PathtsMuxeR"}},
};

// Whether `container` holds `component`: a page of a page control, a widget inside a widget,
// or a non-visual component owned by it.
bool Holds(QObject *container, QObject *component) {
  // For a stacked widget this answer is final: only its direct pages count, and there is no
  // fall-through to the parent walk. PgC_uvo can therefore hold TaS_uvo_Database, while a button
  // somewhere on that page would not count as held by PgC_uvo if that is such a stack.
  if (auto *stack = qobject_cast<QStackedWidget *>(container))
    return stack->indexOf(qobject_cast<QWidget *>(component)) >= 0;
  // A tab widget is asked for its pages first, but unlike the stack above, a miss is not final.
  // Something deeper inside one of its pages can still be found by the parent walk below.
  if (auto *tabs = qobject_cast<QTabWidget *>(container)) {
    if (tabs->indexOf(qobject_cast<QWidget *>(component)) >= 0)
      return true;
  }
  // The walk begins at the parent, so a component does not hold itself, and it accepts any depth.
  // An edit listed under TaS_ChapSet_Matroska may thus sit on a page of the page control inside
  // that sheet. QObject parents also cover actions, dialogs and image lists, which are no widgets.
  // The component must not be null; the callers here check their pointers before they ask.
  for (QObject *parent = component->parent(); parent; parent = parent->parent()) {
    if (parent == container)
      return true;
  }
  return false;
}

// A missing container or component ends the test at once, because the checks after it would use
// the null pointer. A wrong class or a wrong place is only recorded, so one run can report many of
// those.
TEST_F(ShellTest, EveryNamedComponentExistsWithItsClassInItsContainer) {
  TFrm_uvo &form = window();
  int checked = 0;
  for (const Expected &group : kComponents) {
    // Containers are looked up by name exactly like their contents, and the window itself goes by
    // Frm_uvo. A container may also be listed as a component in another row: Pan_uvo_Sidebar_down
    // is checked inside Frm_uvo and then serves as the container of Pan_uvo_Sidebar.
    QObject *container = form.component(QLatin1String(group.container));
    ASSERT_NE(container, nullptr) << group.container;
    for (const char *name : group.names) {
      QObject *component = form.component(QLatin1String(name));
      ASSERT_NE(component, nullptr) << name;
      // A subclass of the named class passes as well, so a row may give a base class. A QTreeView
      // row, for instance, accepts any tree derived from QTreeView, and the failure message shows
      // the actual class.
      EXPECT_TRUE(component->inherits(group.className))
          << name << " is a " << component->metaObject()->className() << ", not a " << group.className;
      EXPECT_TRUE(Holds(container, component)) << name << " is not inside " << group.container;
      ++checked;
    }
  }
  // Guards against a table that has lost many of its rows: with few or no names the loops would
  // pass without checking much. Adding rows needs no change here, but removing a large number may.
  EXPECT_GT(checked, 300);
}

// Goes through the window's own component list instead of the table, so a bar button that is added
// later is checked without a new row. The rule is one panel per button, named after it:
// SpB_Sidebar_chapters must sit on Pan_SpB_Sidebar_chapters. A button placed directly on a page
// breaks the rule and has to be matched by the exclusions below.
TEST_F(ShellTest, EachBarButtonSitsOnItsOwnPanel) {
  for (QObject *object : window().components()) {
    auto *button = qobject_cast<TSpeedButton *>(object);
    // The cast gives null for components of other classes, and the name is read only after that
    // test.
    if (!button || !button->objectName().startsWith(QLatin1String("SpB_")))
      continue;
    const QString name = button->objectName();
    // The patterns are kept narrow so that similarly named bar buttons stay under the check.
    // SpB_qN_FeatBa_MultiChaps does not contain MultiChaps_Depend, and SpB_MT_MultiMKVPlay lacks
    // the underscore that the MultiMKV prefix ends with, so both go on to the panel check. Under
    // that prefix, the Undo and Join buttons are let through again by their endings. The disc
    // names at the end are matched whole: SpB_D2m_DVD_MKV_EditionName is skipped while
    // SpB_D2m_DVD_MKV is still checked. Widening a pattern silently drops buttons from the test.
    if (name.contains(QLatin1String("OGG_ChapNameFavs")) ||
        name.contains(QLatin1String("DelChapsByDupTimes")) ||
        name.contains(QLatin1String("DelChapEndTimes")) || name.contains(QLatin1String("SplitChaps")) ||
        name.contains(QLatin1String("MultiChaps_Depend")) || name.startsWith(QLatin1String("SpB_Set_")) ||
        name == QLatin1String("SpB_uvo_Settings_BacktoEditor") ||
        name.startsWith(QLatin1String("SpB_AVCHD_Thumbnail")) ||
        name.startsWith(QLatin1String("SpB_MkTagsProfiles")) ||
        name.startsWith(QLatin1String("SpB_MT_Edit_TagSimpleTag_")) ||
        name.startsWith(QLatin1String("SpB_MT_MenuSource")) ||
        name.startsWith(QLatin1String("SpB_MT_MenuHard_")) ||
        name.startsWith(QLatin1String("SpB_MT_MenuMedSimple_")) ||
        name.startsWith(QLatin1String("SpB_MT_MenuMedMenu")) ||
        (name.startsWith(QLatin1String("SpB_MT_MultiMKV_")) && !name.endsWith(QLatin1String("_Undo")) &&
         !name.endsWith(QLatin1String("_Join"))) ||
        QStringList{"SpB_D2m_DVD_PathDVD", "SpB_D2m_DVD_PathIFO", "SpB_D2m_DVD_PathTarget",
                    "SpB_D2m_DVD_Start", "SpB_D2m_DVD_Reset", "SpB_D2m_DVD_MKV_EditionName",
                    "SpB_D2m_DVD_Track_Name"}
            .contains(name))
      continue;  // page buttons, not bar buttons
    // Only the immediate parent counts here, which is stricter than Holds: a button nested one
    // level deeper, or placed straight on the bar, fails even though it is still inside the bar.
    EXPECT_EQ(button->parentWidget()->objectName(), QStringLiteral("Pan_") + name);
    EXPECT_TRUE(button->parentWidget()->inherits("quillon::TPanel")) << name.toStdString();
  }
}

// The item names of a menu in order; separators as "-".
QStringList Items(const QMenu *menu) {
  QStringList names;
  // QMenu::actions keeps the order in which the menu shows its entries, so the list can be
  // compared position by position. Turning separators into a dash makes their places part of that
  // comparison too. The menu must not be null. A submenu counts as one entry under the name of the
  // item that opens it; its own entries need a separate call.
  for (const QAction *item : menu->actions())
    names << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
  return names;
}

// Takes the name of the item that opens the menu, not of the menu itself, so the tests need no
// names for submenus. The result is null both when no such action exists and when the action opens
// nothing.
QMenu *SubMenu(TFrm_uvo &form, const char *item) {
  auto *action = form.comp<QAction>(QLatin1String(item));
  return action ? action->menu() : nullptr;
}

TEST_F(ShellTest, MainMenuHoldsItsItemsInOrder) {
  TFrm_uvo &form = window();
  auto *bar = form.comp<QMenuBar>(QStringLiteral("MaM_uvo"));
  ASSERT_NE(bar, nullptr);
  QStringList topLevel;
  // A menu bar is not a QMenu, so Items cannot be used and the names are gathered here in the
  // bar's order.
  for (const QAction *item : bar->actions()) topLevel << item->objectName();
  EXPECT_EQ(topLevel, (QStringList{"Mit_uvo_Quillon", "Mit_uvo_Editors", "Mit_uvo_DataBase"}));

  // Whole lists are compared, so an item that is missing, added, renamed or moved fails the test,
  // and so does a misplaced separator. Whoever changes a menu has to change the matching list
  // here.
  EXPECT_EQ(Items(SubMenu(form, "Mit_uvo_Quillon")),
            (QStringList{"Mit_uvo_qNSettings", "-", "Mit_uvo_qNChapEdits", "Mit_uvo_qNDatabase",
                         "Mit_uvo_qNDisc2mkv", "Mit_uvo_qNMatroskaTools", "-", "Mit_uvo_qNExit"}));
  // The recent files entry and the tab management entry stand here as single names; what the
  // former opens is compared further down.
  EXPECT_EQ(Items(SubMenu(form, "Mit_uvo_Editors")), (QStringList{"Mit_uvo_Editors_New",
                                                                  "Mit_uvo_Editors_Clear",
                                                                  "-",
                                                                  "Mit_uvo_Editors_OpenFile",
                                                                  "Mit_uvo_Editors_OpenDiscFolder",
                                                                  "Mit_uvo_Editors_AppendFile",
                                                                  "Mit_uvo_Editors_AppendDiscFolder",
                                                                  "Mit_uvo_Editors_OpenFileReload",
                                                                  "Mit_uvo_Editors_OpenFileRecent",
                                                                  "Mit_uvo_Editors_TabManagement",
                                                                  "-",
                                                                  "Mit_uvo_Editors_SaveFileAs",
                                                                  "Mit_uvo_Editors_SaveFile",
                                                                  "Mit_uvo_Editors_SaveAll",
                                                                  "-",
                                                                  "Mit_uvo_Editors_Close",
                                                                  "-",
                                                                  "Mit_uvo_Editors_DelMkChaps",
                                                                  "Mit_uvo_Editors_DelMkTags",
                                                                  "Mit_uvo_Editors_DelMkStatsTags",
                                                                  "Mit_uvo_Editors_AddMkStatsTags"}));
  QStringList recent;
  // The names end in the numbers 0 to 9, so the submenu must hold exactly ten entries, starting
  // with Mit_uvo_Editors_OpenFileRecent0 and ending with Mit_uvo_Editors_OpenFileRecent9, with no
  // separator between them.
  for (int i = 0; i < 10; ++i) recent << QStringLiteral("Mit_uvo_Editors_OpenFileRecent%1").arg(i);
  EXPECT_EQ(Items(SubMenu(form, "Mit_uvo_Editors_OpenFileRecent")), recent);
  EXPECT_EQ(Items(SubMenu(form, "Mit_uvo_DataBase")),
            (QStringList{"Mit_uvo_DB_ChapUpload", "Mit_uvo_DB_ChapEdit", "-", "Mit_uvo_DB_Acc",
                         "Mit_uvo_DB_Logs", "-", "Mit_uvo_DB_LogOut"}));
  EXPECT_EQ(Items(SubMenu(form, "Mit_uvo_DB_Acc")), QStringList{"Mit_uvo_DB_Acc_Edit"});
}

TEST_F(ShellTest, TabMenuAndSpecialToolsItemsAreInTheirPopupMenus) {
  TFrm_uvo &form = window();
  EXPECT_EQ(Items(form.comp<QMenu>(QStringLiteral("PoM_PgC_TabHelper"))),
            (QStringList{"Mit_PgCTabClose", "Mit_PgCTabClear", "-", "Mit_PgCTabDuplicate", "Mit_PgCTabNew",
                         "Mit_PgCTabManagement", "Mit_PgCTabs", "Mit_PgCPlayOpenFile"}));
  // In the popup above, Mit_PgCTabs counts as one entry; the three closing commands it opens are
  // compared here.
  EXPECT_EQ(Items(SubMenu(form, "Mit_PgCTabs")),
            (QStringList{"Mit_PgCTabCloseAllLeft", "Mit_PgCTabCloseAllRight", "Mit_PgCTabCloseAll"}));

  // Three editors with six items each make 18 actions to find. The editor's name goes into both
  // patterns: OGG gives the popup PoM_OGG_VST and, with TimeEdit, the action Mit_OGG_VST_TimeEdit.
  // The converter has no popup of this kind in the component table and is left out.
  for (const char *editor : {"Matroska", "OGG", "AVCHD"}) {
    auto *popup = form.comp<QMenu>(QStringLiteral("PoM_%1_VST").arg(QLatin1String(editor)));
    ASSERT_NE(popup, nullptr);
    for (const char *item :
         {"MultiChaps", "ChapNaming", "TimeEdit", "SplitChaps", "SourceFPS", "DiskFiles"}) {
      const QString name = QStringLiteral("Mit_%1_VST_%2").arg(QLatin1String(editor), QLatin1String(item));
      auto *action = form.comp<QAction>(name);
      // Ends the test on a missing action, since its parent is asked for next.
      ASSERT_NE(action, nullptr) << name.toStdString();
      // The action's parent is passed, not the action, and Holds starts its walk one level above
      // what it is given. The check therefore passes when the action belongs to something nested
      // in the popup, such as a submenu, and would fail if the popup itself were the direct
      // parent. The order of these items is not checked.
      EXPECT_TRUE(Holds(popup, action->parent())) << name.toStdString();
    }
  }
}

TEST_F(ShellTest, WindowKeepsItsDesignSizes) {
  TFrm_uvo &form = window();
  // Read before the window is shown, so this is the minimum set on the window itself and not a
  // result of the layout.
  EXPECT_EQ(form.minimumSize(), QSize(990, 620));
  // Child widgets get their final geometry when the window is shown, so the sizes of the central
  // widget and the status bar can be measured only after this call.
  form.show();
  EXPECT_EQ(form.centralWidget()->width(), 990);
  // The two heights are added because they share the space below the menu bar: a pixel more for
  // the status bar is a pixel less for the central widget. The menu bar's own height is not in the
  // sum, so a change to it can show up here as a different total.
  EXPECT_EQ(form.centralWidget()->height() + form.statusBar()->height(), 601);
  // Asks for less than the minimum in both directions, 500 against 990 and 300 against 620. Qt
  // holds a resize to the minimum size, so the window must stay at least that large; the checks
  // below allow for a larger one.
  form.resize(500, 300);
  EXPECT_GE(form.width(), 990);
  EXPECT_GE(form.height(), 620);
  // Widgets refuse drops by default, so this holds only if the window has switched them on.
  EXPECT_TRUE(form.acceptDrops());
}

}  // namespace
}  // namespace quillon::test
