// The dispatch tables: which registry routine each bar button, menu item and key reaches for
// which editor, mouse button and modifiers, and that an unconnected routine runs nothing.
#include <QLineEdit>

#include "shell/NamedControls.h"
#include "shell/PageStandIn.h"
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/MenuCommands.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ProgramComposition.h"
#include "shell/app/ShellDispatch.h"
#include "shell/window/ButtonBars.h"
#include "support/FixturePage.h"

namespace quillon::test {
namespace {

// Drives the bar, menu and key dispatchers with small cases and checks which routine each one
// reaches. A recorder takes the place of the real routines and notes each call as text: the editor
// code or a host group, a colon, then the routine with its arguments. A test connects its
// recorders and gets the buttons' or items' rows declared before it dispatches, then compares the
// noted list. The main window, the active editor and the fields of RunState() are shared state, so
// a test sets the ones its dispatch depends on. Later tests use a second window to show that calls
// stay with the window that owns the control.
constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kAlt = Qt::AltModifier;

// One event on one bar button. The expected text starts with the same number as code when an
// editor routine runs, so code 2 gives "2:NewTab(1)"; calls to the file import or the panels start
// with "load:" or "panel:" instead.
struct BarCase {
  const char *button;
  TBarEvent event;
  // 0 is the left button, 1 the right and 2 the middle one, as the copy rows show: 0 and 2 copy, 1
  // pastes. Click and wheel rows leave it at 0.
  int mouse;
  Qt::KeyboardModifiers shift;
  // Filled in wheel rows only. Its sign gives the direction where a command has one: +120 on the
  // tags tool's up-down button becomes MoveElement(1).
  int wheelDelta;
  int code;
  const char *expected;  // "" when nothing may run
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BarCase; without it a failed case is shown as raw bytes. Modifiers and wheel delta are not
// printed, so two copy rows that differ only in Alt look the same and are told apart by their
// index.
void PrintTo(const BarCase &c, std::ostream *os) {
  *os << c.button << " event " << int(c.event) << " mouse " << c.mouse << " code " << c.code;
}

// Rows with an empty result matter as much as the others: they fix which pairs of button and
// editor must stay silent. The same event may also mean something else per editor: the middle
// button on the save button gives SaveAll(0) for editor 1 but Save(0) for editor 4. Alt with Shift
// is not exactly Alt, so that right click pastes with PasteElement(1) instead of transferring
// names. The test of unconnected routines walks this table too, so a new row is checked there as
// well.
const BarCase kBarCases[] = {
    // Matroska control bar: click and wheel run the same command; some buttons have no wheel.
    {"SpB_qN_CtrlBa_XML_new", TBarEvent::Click, 0, kNone, 0, 1, "1:NewTab(0)"},
    {"SpB_qN_CtrlBa_XML_Edition_addBefore", TBarEvent::Click, 0, kNone, 0, 1, "1:AddElement(2,0)"},
    {"SpB_qN_CtrlBa_XML_Chap_addSubFirst", TBarEvent::Click, 0, kNone, 0, 1, "1:AddElement(4,1)"},
    {"SpB_qN_CtrlBa_XML_Chap_addSubLast", TBarEvent::Wheel, 0, kNone, -120, 1, "1:AddElement(5,1)"},
    {"SpB_qN_CtrlBa_XML_down", TBarEvent::Wheel, 0, kNone, 120, 1, "1:MoveElement(0)"},
    {"SpB_qN_CtrlBa_XML_Duplicate", TBarEvent::Click, 0, kNone, 0, 1, "1:DuplicateElement"},
    {"SpB_qN_CtrlBa_XML_Duplicate", TBarEvent::Wheel, 0, kNone, 120, 1, ""},
    {"SpB_qN_CtrlBa_XML_Tags", TBarEvent::Click, 0, kNone, 0, 1, "1:CreateTagsFromChapters"},
    {"SpB_qN_CtrlBa_XML_new", TBarEvent::Click, 0, kNone, 0, 2, ""},
    // Copy: left and middle copy or cut, right pastes; exactly Alt transfers chapter names.
    {"SpB_qN_CtrlBa_XML_Copy", TBarEvent::MouseUp, 0, kNone, 0, 1, "1:CopyElement(0)"},
    {"SpB_qN_CtrlBa_XML_Copy", TBarEvent::MouseUp, 2, kShift, 0, 1, "1:CopyElement(1)"},
    {"SpB_qN_CtrlBa_XML_Copy", TBarEvent::MouseUp, 0, kAlt, 0, 1, "1:TransferChapterNames(1)"},
    {"SpB_qN_CtrlBa_XML_Copy", TBarEvent::MouseUp, 1, kNone, 0, 1, "1:PasteElement(0)"},
    {"SpB_qN_CtrlBa_XML_Copy", TBarEvent::MouseUp, 1, kShift, 0, 1, "1:PasteElement(1)"},
    {"SpB_qN_CtrlBa_XML_Copy", TBarEvent::MouseUp, 1, kAlt, 0, 1, "1:TransferChapterNames(0)"},
    {"SpB_qN_CtrlBa_XML_Copy", TBarEvent::MouseUp, 1, kAlt | kShift, 0, 1, "1:PasteElement(1)"},
    // OGG/OGM and multiAVCHD share a bar; the OGG/OGM tab starts without a chapter.
    {"SpB_qN_CtrlBa_AVCHD_OGG_new", TBarEvent::Click, 0, kNone, 0, 2, "2:NewTab(1)"},
    {"SpB_qN_CtrlBa_AVCHD_OGG_new", TBarEvent::Click, 0, kNone, 0, 3, "3:NewTab(0)"},
    {"SpB_qN_CtrlBa_AVCHD_OGG_addBefore", TBarEvent::Wheel, 0, kNone, 120, 3, "3:AddElement(2,1)"},
    {"SpB_qN_CtrlBa_AVCHD_OGG_copy", TBarEvent::Click, 0, kNone, 0, 2, "2:DuplicateElement"},
    {"SpB_qN_CtrlBa_AVCHD_OGG_del", TBarEvent::Wheel, 0, kNone, 120, 2, ""},
    // File bars.
    {"SpB_qN_FiBa_Open_Files", TBarEvent::MouseUp, 1, kNone, 0, 2, "load:OpenFiles(1)"},
    {"SpB_qN_FiBa_Open_DiskFolder", TBarEvent::MouseUp, 0, kNone, 0, 4, "load:OpenDiscFolder(0)"},
    {"SpB_MT_FiBa_OpenFiles", TBarEvent::MouseUp, 0, kNone, 0, 9, "load:OpenFiles(0)"},
    {"SpB_qN_FiBa_Files_save", TBarEvent::MouseUp, 2, kNone, 0, 1, "1:SaveAll(0)"},
    {"SpB_qN_FiBa_Files_save", TBarEvent::MouseUp, 1, kNone, 0, 1, "1:Save(1)"},
    {"SpB_qN_FiBa_Files_save", TBarEvent::MouseUp, 2, kNone, 0, 4, "4:Save(0)"},
    {"SpB_MT_FiBa_FileSave", TBarEvent::MouseUp, 2, kNone, 0, 9, "9:SaveAll(0)"},
    {"SpB_MT_FiBa_FileSave", TBarEvent::MouseUp, 0, kNone, 0, 1, ""},
    {"SpB_MT_FiBa_OpenFolder", TBarEvent::MouseUp, 1, kNone, 0, 9, "load:OpenDiscFolder(1)"},
    {"SpB_MT_FiBa_FileSaveAs", TBarEvent::MouseUp, 0, kNone, 0, 9, "9:SaveAs(0)"},
    {"SpB_qN_FiBa_Open_Files", TBarEvent::MouseUp, 0, kNone, 0, 9, ""},
    {"SpB_qN_FiBa_Files_save_as", TBarEvent::MouseUp, 1, kNone, 0, 3, "3:SaveAs(1)"},
    // Feature bar.
    {"SpB_qN_FeatBa_VideoPlay", TBarEvent::Click, 0, kNone, 0, 1, "1:VideoPlay"},
    {"SpB_qN_FeatBa_VideoPlay", TBarEvent::Click, 0, kNone, 0, 2, ""},
    {"SpB_qN_FeatBa_SourceFPS", TBarEvent::MouseUp, 1, kNone, 0, 2, "panel:ShowFrameFiles(1)"},
    {"SpB_qN_FeatBa_DiskOption", TBarEvent::MouseUp, 0, kNone, 0, 1, "panel:ShowDiscFiles(0)"},
    {"SpB_qN_FeatBa_Settings", TBarEvent::Click, 0, kNone, 0, 4, "panel:ShowSettingsSheet(0)"},
    {"SpB_qN_FeatBa_MultiChaps", TBarEvent::Click, 0, kNone, 0, 4, ""},
    {"SpB_qN_FeatBa_ChapSplit", TBarEvent::MouseUp, 0, kNone, 0, 1, ""},
    // Tags tool: positions by mouse button, the wheel adds last and moves by direction.
    {"SpB_MT_Ctrlbar_Tags_Add", TBarEvent::MouseUp, 0, kNone, 0, 9, "9:AddElement(1,2)"},
    {"SpB_MT_Ctrlbar_Tags_Tag", TBarEvent::MouseUp, 1, kNone, 0, 9, "9:AddElement(0,3)"},
    {"SpB_MT_Ctrlbar_Tags_SimpleTag", TBarEvent::MouseUp, 2, kNone, 0, 9, "9:AddElement(3,5)"},
    {"SpB_MT_Ctrlbar_Tags_SimpleTag", TBarEvent::Wheel, 0, kNone, 120, 9, "9:AddElement(1,5)"},
    {"SpB_MT_Ctrlbar_Tags_SubSimpleTag", TBarEvent::MouseUp, 1, kNone, 0, 9, "9:AddElement(4,6)"},
    {"SpB_MT_Ctrlbar_Tags_SubSimpleTag", TBarEvent::MouseUp, 0, kNone, 0, 9, "9:AddElement(5,6)"},
    {"SpB_MT_Ctrlbar_Tags_UpDown", TBarEvent::MouseUp, 1, kNone, 0, 9, "9:MoveElement(0)"},
    {"SpB_MT_Ctrlbar_Tags_UpDown", TBarEvent::Wheel, 0, kNone, 120, 9, "9:MoveElement(1)"},
    {"SpB_MT_Ctrlbar_Tags_Copy", TBarEvent::MouseUp, 2, kShift, 0, 9, "9:CopyElement(1)"},
    {"SpB_MT_Ctrlbar_Tags_Copy", TBarEvent::MouseUp, 1, kShift, 0, 9, "9:PasteElement(1)"},
    {"SpB_MT_Ctrlbar_Tags_New", TBarEvent::Wheel, 0, kNone, -120, 9, "9:NewTab(0)"},
    // Menu builder, multi-MKV tool and disc pages.
    {"SpB_MT_MenuMainMkFile", TBarEvent::MouseUp, 1, kNone, 0, 8, "8:MainPlayFile(1)"},
    {"SpB_MT_MenuMainMkFile", TBarEvent::MouseUp, 0, kNone, 0, 8, "8:MainPlayFile(0)"},
    {"SpB_MT_MenuStart", TBarEvent::Click, 0, kNone, 0, 8, "8:Start"},
    {"SpB_MT_MenuReset", TBarEvent::Click, 0, kNone, 0, 8, "8:Reset"},
    {"SpB_MT_MenuAddEdition", TBarEvent::Click, 0, kNone, 0, 8, "8:AddEdition"},
    {"SpB_MT_MenuAddFile", TBarEvent::Click, 0, kNone, 0, 8, "8:AddPart"},
    {"SpB_MT_MenuStart", TBarEvent::Click, 0, kNone, 0, 10, ""},
    {"SpB_MT_MultiMKVStart", TBarEvent::Click, 0, kNone, 0, 10, "10:Start"},
    {"SpB_MT_MultiMKVReset", TBarEvent::Click, 0, kNone, 0, 10, "10:Reset"},
    {"SpB_MT_MultiMKVAddEdition", TBarEvent::Click, 0, kNone, 0, 10, "10:AddEdition"},
    {"SpB_MT_MultiMKVAddPart", TBarEvent::Click, 0, kNone, 0, 10, "10:AddPart"},
    {"SpB_MT_MultiMKV_Join", TBarEvent::Click, 0, kNone, 0, 10, "10:Join"},
    {"SpB_MT_MultiMKV_Undo", TBarEvent::MouseUp, 0, kNone, 0, 10, "10:Undo(1)"},
    {"SpB_MT_MultiMKV_Undo", TBarEvent::MouseUp, 1, kNone, 0, 10, "10:Undo(0)"},
    {"SpB_MT_MultiMKV_Join", TBarEvent::Click, 0, kNone, 0, 8, ""},
    {"SpB_D2m_BD_AddSub", TBarEvent::MouseUp, 0, kNone, 0, 6, "6:AddSubtitleFile(,0)"},
    {"SpB_D2m_BD_AddSub", TBarEvent::MouseUp, 2, kNone, 0, 6, ""},
    {"SpB_D2m_DVD_AddSub", TBarEvent::MouseUp, 0, kNone, 0, 7, "7:AddSubtitleFile(,0)"},
    {"SpB_D2m_DVD_AddSub", TBarEvent::MouseUp, 1, kNone, 0, 7, "7:AddEmptySubtitle"},
    {"SpB_D2m_BD_TitleProfiles", TBarEvent::MouseUp, 1, kNone, 0, 6, "6:TitleProfiles(1)"},
    {"SpB_D2m_DVD_TitleProfiles", TBarEvent::MouseUp, 2, kNone, 0, 7, "7:TitleProfiles(2)"},
    {"SpB_D2m_BD_Multi", TBarEvent::Click, 0, kNone, 0, 6, "6:MultiEdition"},
    {"SpB_D2m_DVD_DemuxMulti", TBarEvent::Click, 0, kNone, 0, 7, "7:MultiEdition"},
    {"SpB_D2m_BD_MKV", TBarEvent::Click, 0, kNone, 0, 6, "6:CreateMKV"},
    {"SpB_D2m_DVD_MKV", TBarEvent::Click, 0, kNone, 0, 7, "7:CreateMKV"},
    {"SpB_D2m_BD_RunBatch", TBarEvent::Click, 0, kNone, 0, 6, "6:RunBatch"},
    {"SpB_D2m_DVD_UserExit", TBarEvent::Click, 0, kNone, 0, 7, "7:UserExit"},
    {"SpB_D2m_BD_PlayOpen", TBarEvent::Click, 0, kNone, 0, 6, "6:PlayOpen"},
    {"SpB_D2m_DVD_Cutting", TBarEvent::Click, 0, kNone, 0, 7, "7:Cutting"},
    {"SpB_D2m_BD_MKV", TBarEvent::Click, 0, kNone, 0, 7, ""},
};

class BarDispatchTest : public ShellTest, public ::testing::WithParamInterface<BarCase> {};

// The recorders are in place before the dispatch, so whatever the button reaches ends up in
// recorder.calls. Both the return value and the list are checked: a routine that ran while the
// dispatcher reported false, or the reverse, fails the case.
TEST_P(BarDispatchTest, ButtonReachesItsRoutine) {
  const BarCase &c = GetParam();
  SetMainWindow(&window());  // the kit reaches the hosts of the main window's pages
  RoutineRecorder recorder(&window());
  recorder.RecordAll();
  // A page declares its buttons' rows as it is built.
  buildEveryPage();
  const bool ran =
      DispatchBarButton(BarButtonNamed(c.button), {c.event, c.mouse, c.shift, c.wheelDelta}, c.code);
  const QString expected = QLatin1String(c.expected);
  EXPECT_EQ(ran, !expected.isEmpty());
  // One expected text means exactly one call, so a second routine run by the same event fails too.
  // The empty case needs an empty list of its own, because QStringList{expected} would then hold
  // one empty string.
  EXPECT_EQ(recorder.calls, expected.isEmpty() ? QStringList() : QStringList{expected});
}

// Cases are numbered by their place in the table, so a row put in the middle shifts the numbers of
// the cases after it. Add rows where that does not disturb a test filter that names a number.
INSTANTIATE_TEST_SUITE_P(Table, BarDispatchTest, ::testing::ValuesIn(kBarCases));

// Connection is looked up per role and per editor code. The test first dispatches the whole table
// with nothing registered, then registers a single role for one editor and checks both what this
// connects and what it leaves unconnected.
TEST_F(ShellTest, UnconnectedRoutinesRunNothingAndShowAsUnconnected) {
  // Nothing is registered: no bar button reaches anything and none counts as connected.
  for (const BarCase &c : kBarCases) {
    window().component(QLatin1String(c.button));
    EXPECT_FALSE(
        DispatchBarButton(BarButtonNamed(c.button), {c.event, c.mouse, c.shift, c.wheelDelta}, c.code))
        << c.button;
    if (!QLatin1String(c.button).startsWith(QLatin1String("SpB_Sidebar"))) {
      EXPECT_FALSE(BarButtonConnected(BarButtonNamed(c.button), c.code)) << c.button;
    }
  }
  // One role registered connects exactly the buttons of that role, for that code only.
  QStringList calls;
  // Writes into calls and puts the given text before each call, which is where the "1:" in the
  // expected result comes from. The list is declared first so that it outlives the editor that
  // holds on to it.
  RecordingEditor elements(calls, QStringLiteral("1"));
  // Only the second of the three roles is filled. That connects the copy and delete buttons, while
  // the new and save buttons depend on roles that are null here and must stay unconnected for the
  // same editor.
  window().Hosts().Editors().RegisterRoles(aeMatroska, {nullptr, &elements, nullptr});
  EXPECT_TRUE(BarButtonConnected(BarButtonNamed("SpB_qN_CtrlBa_XML_Copy"), aeMatroska));
  EXPECT_TRUE(BarButtonConnected(BarButtonNamed("SpB_qN_CtrlBa_XML_del"), aeMatroska));
  // The button that was connected for Matroska is asked about again with another code: a
  // registration must not leak from one editor to the next.
  EXPECT_FALSE(BarButtonConnected(BarButtonNamed("SpB_qN_CtrlBa_XML_Copy"), aeOGG));
  EXPECT_FALSE(BarButtonConnected(BarButtonNamed("SpB_qN_CtrlBa_XML_new"), aeMatroska));
  EXPECT_FALSE(BarButtonConnected(BarButtonNamed("SpB_qN_FiBa_Files_save"), aeMatroska));
  // Exactly Alt turns the copy button into the chapter-name transfer, which is no element command.
  EXPECT_FALSE(DispatchBarButton(BarButtonNamed("SpB_qN_CtrlBa_XML_Copy"),
                                 {TBarEvent::MouseUp, 0, Qt::AltModifier}, aeMatroska));
  EXPECT_TRUE(
      DispatchBarButton(BarButtonNamed("SpB_qN_CtrlBa_XML_Copy"), {TBarEvent::MouseUp, 1}, aeMatroska));
  // A single entry also proves that the Alt event before it left no trace: had it fallen back to a
  // plain copy, a CopyElement call would stand in front of the paste.
  EXPECT_EQ(calls, QStringList{QStringLiteral("1:PasteElement(0)")});
  // The recording editor is a local of this test, so its pointer leaves the registry before the
  // object goes out of scope.
  window().Hosts().Editors().UnregisterRoles(aeMatroska);
}

// Each case fills one role for one tool and lists the buttons that must then be connected and
// those that must not. The cases come in mirrored pairs: MatroskaTool connects the menu builder's
// start button but not its main-file button, and MenuBuilder does the opposite.
TEST_F(ShellTest, ToolButtonsAreConnectedByTheRoleTheyCall) {
  // The shared bar role connects the shared buttons only; each tool's own buttons need its own
  // role.
  buildEveryPage();
  QStringList calls;
  // One object serves in turn as each of the roles below, so a difference between two cases can
  // only come from the field it was put in.
  RecordingEditor tool(calls, QStringLiteral("tool"));
  struct Case {
    int code;
    TEditorRoles roles;
    std::vector<const char *> connected;
    std::vector<const char *> unconnected;
  };
  const Case cases[] = {
      {aeMTMenu,
       {.MatroskaTool = &tool},
       {"SpB_MT_MenuStart", "SpB_MT_MenuReset", "SpB_MT_MenuAddEdition", "SpB_MT_MenuAddFile"},
       {"SpB_MT_MenuMainMkFile"}},
      {aeMTMenu, {.MenuBuilder = &tool}, {"SpB_MT_MenuMainMkFile"}, {"SpB_MT_MenuStart"}},
      {aeMTMultiMKV,
       {.MatroskaTool = &tool},
       {"SpB_MT_MultiMKVStart", "SpB_MT_MultiMKVReset", "SpB_MT_MultiMKVAddEdition",
        "SpB_MT_MultiMKVAddPart"},
       {"SpB_MT_MultiMKV_Join", "SpB_MT_MultiMKV_Undo"}},
      {aeMTMultiMKV,
       {.MultiMKV = &tool},
       {"SpB_MT_MultiMKV_Join", "SpB_MT_MultiMKV_Undo"},
       {"SpB_MT_MultiMKVStart"}},
  };
  for (const Case &c : cases) {
    // Registered and unregistered within the same round, because neighbouring cases use the same
    // code. The second menu case expects the start button to be unconnected, which holds only if
    // the MatroskaTool role of the first case is gone.
    window().Hosts().Editors().RegisterRoles(c.code, c.roles);
    for (const char *button : c.connected) window().component(QLatin1String(button));
    for (const char *button : c.connected)
      EXPECT_TRUE(BarButtonConnected(BarButtonNamed(button), c.code)) << button;
    for (const char *button : c.unconnected)
      EXPECT_FALSE(BarButtonConnected(BarButtonNamed(button), c.code)) << button;
    window().Hosts().Editors().UnregisterRoles(c.code);
  }
  // Asking whether a button is connected must not run its routine: after all the questions above
  // the list is still empty.
  EXPECT_TRUE(calls.isEmpty());
}

// Saving under another name sets a flag that spares the status text from one clearing. The first
// leave uses the flag up and returns false, so the second one clears and returns true.
TEST_F(ShellTest, SaveAsKeepsTheResultInTheStatusBarOnce) {
  RoutineRecorder recorder(&window());
  recorder.RecordAll();
  // The flag is part of the shared run state. Setting it to false first means that a true value
  // after the dispatch can only come from the dispatch itself.
  RunState().KeepStatusOnce = false;
  window();  // its chapter editors page declares the file bar's rows
  DispatchBarButton(BarButtonNamed("SpB_qN_FiBa_Files_save_as"), {TBarEvent::MouseUp, 0}, aeMatroska);
  EXPECT_TRUE(RunState().KeepStatusOnce);
  EXPECT_FALSE(ClearStatusOnLeave(&window()));  // the first leave keeps it
  EXPECT_TRUE(ClearStatusOnLeave(&window()));   // the next one clears
}

// One menu item or action with the state it is chosen in. Several calls may be expected, because
// an action can run more than one routine, and their order counts; an empty list means that
// nothing may run.
struct MenuCase {
  const char *item;
  int code;
  // Number of the feature sheet that counts as open when the item is dispatched. The rows tie 1 to
  // the multi-chapter tool, 2 to naming, 3 to time editing and 4 to splitting; rows that do not
  // depend on a sheet use 0.
  int openFeatureSheet;
  std::vector<const char *> expected;
};

// The same item is listed for several editors where the result differs: SaveAll runs for editor 2
// and does nothing for editor 4. The two OK actions follow the open sheet, and some also depend on
// the editor. With sheet 4 open, OKandExit runs SplitChapsSplit(1) for editor 3 but nothing for
// editor 6.
const MenuCase kMenuCases[] = {
    {"Mit_uvo_Editors_New", 9, 0, {"9:NewTab(0)"}},
    {"Mit_uvo_Editors_New", 4, 0, {}},
    {"Mit_uvo_Editors_SaveFile", 4, 0, {"4:Save(0)"}},
    {"Mit_uvo_Editors_SaveFileAs", 1, 0, {"1:SaveAs(0)"}},
    {"Mit_uvo_Editors_SaveAll", 2, 0, {"2:SaveAll(0)"}},
    {"Mit_uvo_Editors_SaveAll", 4, 0, {}},
    {"Mit_uvo_Editors_AppendDiscFolder", 9, 0, {"load:OpenDiscFolder(1)"}},
    {"Mit_uvo_Editors_OpenFileReload", 4, 0, {"4:ReloadFile"}},
    {"Mit_uvo_Editors_TabManagement", 3, 0, {"panel:ShowTabManagement"}},
    {"Mit_PgCTabCloseAllRight", 2, 0, {"2:CloseTabs(1,0)"}},
    {"Mit_PgCTabCloseAllLeft", 9, 0, {"9:CloseTabs(0,0)"}},
    {"Mit_PgCTabCloseAll", 3, 0, {"3:CloseTabs(1,1)"}},
    {"Mit_PgCPlayOpenFile", 2, 0, {}},
    {"Mit_PgCPlayOpenFile", 9, 0, {"9:VideoPlay"}},
    {"Mit_uvo_DB_Logs", 5, 0, {"5:ShowLogs"}},
    {"Mit_uvo_DB_Logs", 1, 0, {}},
    {"Mit_uvo_DB_ChapUpload", 5, 0, {"5:StartUpload"}},
    {"Mit_uvo_DB_ChapEdit", 5, 0, {"5:StartEdit"}},
    {"Mit_uvo_DB_Acc_Edit", 5, 0, {"5:ShowAccountEdit"}},
    {"Mit_uvo_DB_LogOut", 5, 0, {"5:Logout"}},
    {"Mit_uvo_DB_LogOut", 8, 0, {}},
    {"Mit_uvo_qNSettings", 7, 0, {"panel:ShowSettingsPage"}},
    {"Act_Feature_OKandExit", 1, 3, {"tools:TimeEditApplyMoveCut", "tools:TimeEditClosePage"}},
    {"Act_Feature_OKonly", 2, 1, {"tools:MultiChapsExecute(0)"}},
    {"Act_Feature_OKandExit", 4, 2, {"tools:ChapNamingExecute(0,1,0,0)"}},
    {"Act_Feature_OKandExit", 3, 4, {"tools:SplitChapsSplit(1)"}},
    {"Act_Feature_OKandExit", 6, 4, {}},
};

// The items' rows are declared as the window's menus are built.
class MenuDispatchTest : public ShellTest, public ::testing::WithParamInterface<MenuCase> {
protected:
  // The base version has to be called by hand, since overriding replaces it. The window is then
  // asked for only for its effect, so that the rows exist before a test body looks up an item by
  // name.
  void SetUp() override {
    ShellTest::SetUp();
    window();
  }
};

TEST_P(MenuDispatchTest, ItemReachesItsRoutine) {
  const MenuCase &c = GetParam();
  SetMainWindow(&window());  // the kit reaches the hosts of the main window's pages
  RoutineRecorder recorder(&window());
  recorder.RecordAll();
  // A menu item is dispatched without an editor code or a sheet number, unlike a bar button. Both
  // are read from this state, so they have to be set before the dispatch.
  SetActiveEditor(&window(), c.code);
  RunState().OpenFeatureSheet = c.openFeatureSheet;
  DispatchMenuItem(MenuItemNamed(c.item));
  QStringList expected;
  for (const char *call : c.expected) expected << QLatin1String(call);
  // The whole lists are compared, so order and number of calls count: for the time editor,
  // applying must come before closing the page. The message names the item and the editor because
  // MenuCase has no printer of its own.
  EXPECT_EQ(recorder.calls, expected) << c.item << " for editor " << c.code;
}

INSTANTIATE_TEST_SUITE_P(Table, MenuDispatchTest, ::testing::ValuesIn(kMenuCases));

// ---- Two windows: a bar button or menu item acts in the window it belongs to, never in the
// program's registered main window when that is another one.

struct SecondWindowCase {
  const char *control;  // a bar button or a menu item of the second window
  TBarEvent event;      // the button's event and mouse button; an item ignores them
  int mouse;
  int code;
  int openFeatureSheet;
  // Exactly one call. The test also requires the dispatch to report true, so a row with an empty
  // text has no place in this table.
  const char *expected;
};

void PrintTo(const SecondWindowCase &c, std::ostream *os) {
  *os << c.control << " for editor " << c.code;
}

// The chapter tools receive the editor as their argument, which ties these rows to code: ShowPage
// gets 1 for Matroska, 2 for OGG and 3 for AVCHD. The OK actions depend on the sheet number
// instead, so those rows set 1 or 4 while the others leave it at 0.
const SecondWindowCase kSecondWindowCases[] = {
    // Bar buttons: the file import, the panels and settings, the chapter tools.
    {"SpB_qN_FiBa_Open_Files", TBarEvent::MouseUp, 1, aeOGG, 0, "load:OpenFiles(1)"},
    {"SpB_qN_FiBa_Open_DiskFolder", TBarEvent::MouseUp, 0, aeConverter, 0, "load:OpenDiscFolder(0)"},
    {"SpB_MT_FiBa_OpenFiles", TBarEvent::MouseUp, 0, aeMTTags, 0, "load:OpenFiles(0)"},
    {"SpB_MT_FiBa_OpenFolder", TBarEvent::MouseUp, 1, aeMTTags, 0, "load:OpenDiscFolder(1)"},
    {"SpB_MT_Ctrlbar_Tags_Settings", TBarEvent::Click, 0, aeMTTags, 0, "panel:ShowSettingsSheet(0)"},
    {"SpB_qN_FeatBa_SourceFPS", TBarEvent::MouseUp, 1, aeOGG, 0, "panel:ShowFrameFiles(1)"},
    {"SpB_qN_FeatBa_DiskOption", TBarEvent::MouseUp, 0, aeMatroska, 0, "panel:ShowDiscFiles(0)"},
    {"SpB_qN_FeatBa_Settings", TBarEvent::Click, 0, aeConverter, 0, "panel:ShowSettingsSheet(0)"},
    {"SpB_qN_FeatBa_MultiChaps", TBarEvent::Click, 0, aeOGG, 0, "tools:MultiChapsShowPage(2)"},
    {"SpB_qN_FeatBa_ChapNaming", TBarEvent::Click, 0, aeMatroska, 0, "tools:ChapNamingShowPage(1)"},
    {"SpB_qN_FeatBa_ChapTimeEdit", TBarEvent::Click, 0, aeAVCHD, 0, "tools:TimeEditShowPage(3)"},
    {"SpB_qN_FeatBa_ChapSplit", TBarEvent::Click, 0, aeMatroska, 0, "tools:SplitChapsShowPage(1)"},
    // Main menu, tab menu and actions.
    {"Mit_uvo_qNSettings", TBarEvent::Click, 0, aeDVD2mkv, 0, "panel:ShowSettingsPage"},
    {"Mit_uvo_Editors_OpenFile", TBarEvent::Click, 0, aeMatroska, 0, "load:OpenFiles(0)"},
    {"Mit_uvo_Editors_AppendDiscFolder", TBarEvent::Click, 0, aeMTTags, 0, "load:OpenDiscFolder(1)"},
    {"Mit_uvo_Editors_TabManagement", TBarEvent::Click, 0, aeAVCHD, 0, "panel:ShowTabManagement"},
    {"Mit_PgCTabManagement", TBarEvent::Click, 0, aeOGG, 0, "panel:ShowTabManagement"},
    {"Act_Feature_MultiChapters", TBarEvent::Click, 0, aeAVCHD, 0, "tools:MultiChapsShowPage(3)"},
    {"Act_Feature_TimeEdit", TBarEvent::Click, 0, aeOGG, 0, "tools:TimeEditShowPage(2)"},
    {"Act_Feature_OKonly", TBarEvent::Click, 0, aeOGG, 1, "tools:MultiChapsExecute(0)"},
    {"Act_Feature_OKonly", TBarEvent::Click, 0, aeMatroska, 4, "tools:SplitChapsSplit(0)"},
    // The chapter editors' own menus.
    {"Mit_OGG_VST_SourceFPS", TBarEvent::Click, 0, aeOGG, 0, "panel:ShowFrameFiles(0)"},
    {"Mit_AVCHD_VST_DiskFiles", TBarEvent::Click, 0, aeAVCHD, 0, "panel:ShowDiscFiles(0)"},
    {"Mit_Matroska_VST_MultiChaps", TBarEvent::Click, 0, aeMatroska, 0, "tools:MultiChapsShowPage(1)"},
    {"Mit_AVCHD_VST_ChapNaming", TBarEvent::Click, 0, aeAVCHD, 0, "tools:ChapNamingShowPage(3)"},
};

// The hosts of a window's pages, each noting its calls in its own list.
struct WindowHostsRecorder {
  // Replaces the file import, the chapter tools and the panels of one window. Editor roles are not
  // included; a test that needs them records them separately for the code it uses.
  explicit WindowHostsRecorder(const TFrm_uvo *window) : recorder(window) {
    recorder.RecordLoadSystem();
    recorder.RecordTools();
    recorder.RecordPanels();
  }
  RoutineRecorder recorder;
};

class SecondWindowTest : public ShellTest, public ::testing::WithParamInterface<SecondWindowCase> {};

// Both windows get recorders, but only the first is registered as the main window. The control is
// taken from the second window, so its own list must hold the one expected call and the first
// window's list must stay empty. A dispatcher that went through the registered main window would
// fill the wrong list.
TEST_P(SecondWindowTest, ControlReachesTheHostsOfItsOwnWindow) {
  const SecondWindowCase &c = GetParam();
  SetMainWindow(&window());  // the program's registered window is the first one
  WindowHostsRecorder first(&window());
  TFrm_uvo second(ProgramWindowState());
  // Builds the deferred pages up front, so that the controls on them exist when they are looked up
  // by name below. The recorders are attached after that and, being declared later than the
  // window, are destroyed before it.
  for (const TDeferredPageEntry &page : ProgramComposition().DeferredPages()) second.BuildPage(page.page);
  WindowHostsRecorder own(&second);
  RoutineRecorder editors(&second);  // the second window's editor roles
  editors.RecordEditor(c.code);
  QObject *control = second.component(QLatin1String(c.control));
  // Stops the case here when the name is not found, so that no null control is dispatched.
  ASSERT_NE(control, nullptr);
  SetActiveEditor(&second, c.code);
  RunState().OpenFeatureSheet = c.openFeatureSheet;

  // Null for anything that is not a QAction, which is how the table can mix both kinds: actions go
  // to the menu dispatcher, other controls to the bar dispatcher with their event and mouse
  // button.
  const auto *item = qobject_cast<const QAction *>(control);
  EXPECT_TRUE(item ? DispatchMenuItem(item) : DispatchBarButton(control, {c.event, c.mouse}, c.code));
  EXPECT_EQ(own.recorder.calls, QStringList{QLatin1String(c.expected)});
  EXPECT_EQ(first.recorder.calls, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Table, SecondWindowTest, ::testing::ValuesIn(kSecondWindowCases));

// A key pressed in a control of the second window goes to that window's open naming sheet.
TEST_F(ShellTest, KeysGoToTheNamingSheetOfTheirOwnWindow) {
  SetMainWindow(&window());
  RoutineRecorder first(&window());
  first.RecordTools();
  TFrm_uvo second(ProgramWindowState());
  RoutineRecorder own(&second);
  own.RecordTools();
  // Both windows get the same handler, each writing to its own list. The recorder pointer is
  // captured by value because the loop variable changes and ends with the loop, while the handlers
  // are called later.
  for (RoutineRecorder *recorder : {&first, &own})
    recorder->Naming()->keyDown = [recorder](QObject *, int &key, Qt::KeyboardModifiers) {
      recorder->calls << QStringLiteral("tools:ChapNamingHotKeyDown");
      key = 0;
      return true;
    };
  SetActiveEditor(&second, aeMatroska);
  // The sheet number is shared by the whole program, so it would suit either window. Only the
  // window passed to DispatchKeyDown decides whose naming sheet gets the key.
  RunState().OpenFeatureSheet = 2;
  QObject control;
  int key = Qt::Key_F2;
  EXPECT_TRUE(DispatchKeyDown(&second, &control, key, Qt::NoModifier));
  EXPECT_EQ(own.calls, QStringList{QStringLiteral("tools:ChapNamingHotKeyDown")});
  EXPECT_EQ(first.calls, QStringList());
}

// What a button or item of a window binds runs nothing once that window has gone, though the
// objects that served it are still there.
TEST_F(ShellTest, AnActionBoundInAWindowRunsNothingOnceTheWindowHasGone) {
  QStringList calls;
  // Held by pointer so that the test can destroy the window halfway while the recorders declared
  // after it live on.
  auto second = std::make_unique<TFrm_uvo>(ProgramWindowState());
  RecordingFileImport import(calls, second.get());
  RecordingPanels panels(calls, second.get());
  RecordingMultiChapters multiChapters(calls, second.get());
  std::vector<TBarAction> actions;
  for (const char *name : {"SpB_qN_FiBa_Open_Files", "SpB_qN_FeatBa_SourceFPS", "SpB_qN_FeatBa_MultiChaps"}) {
    const auto row = DeclaredBarCommand(second->component(QLatin1String(name)));
    ASSERT_TRUE(row) << name;
    // Binding only prepares the call and must not make it: the list checked at the end would also
    // show a routine that ran here. The window travels in the last field of the event.
    actions.push_back(row->bind({TBarEvent::MouseUp, 0, Qt::NoModifier, 0, second.get()}, aeOGG));
  }
  for (const char *name : {"Mit_uvo_Editors_OpenFile", "Mit_OGG_VST_SourceFPS", "Act_Feature_OKonly"}) {
    const auto row = DeclaredMenuCommand(second->comp<QAction>(QLatin1String(name)));
    ASSERT_TRUE(row) << name;
    actions.push_back(row->bind(second.get(), aeOGG));
  }
  // An empty action would make the check below pass without proving anything, so each one has to
  // be callable while the window still exists.
  for (const TBarAction &action : actions) ASSERT_TRUE(action);

  second.reset();
  // With sheet 1 open the OK action has a target, MultiChapsExecute. Without this the action could
  // stay silent for lack of a sheet and not because its window has gone.
  RunState().OpenFeatureSheet = 1;
  for (const TBarAction &action : actions) action();
  EXPECT_EQ(calls, QStringList());
}

// Three tabs with the middle one current give CloseTab a first argument of 1, whether the command
// comes from the main menu or the tab menu. The recorder only notes the call and closes nothing,
// so both items report the same numbers.
TEST_F(ShellTest, TabCommandsActOnTheCurrentPageAndPauseWhileBusy) {
  RoutineRecorder recorder(&window());
  recorder.RecordAll();
  TFrm_uvo &form = window();
  SetMainWindow(&form);
  TPageControl *pages = EditorPageControl(&form, aeOGG);
  ASSERT_NE(pages, nullptr);
  for (const char *caption : {"a", "b", "c"}) pages->addTab(new QWidget, QLatin1String(caption));
  pages->setCurrentIndex(1);
  SetActiveEditor(&window(), aeOGG);

  DispatchMenuItem(MenuItemNamed("Mit_uvo_Editors_Close"));
  DispatchMenuItem(MenuItemNamed("Mit_PgCTabClose"));
  // While the program is busy neither closing nor opening a tab may go through, so these two items
  // add nothing to the list. The flag is put back afterwards because it belongs to the shared run
  // state.
  RunState().Busy = true;
  DispatchMenuItem(MenuItemNamed("Mit_PgCTabClose"));
  DispatchMenuItem(MenuItemNamed("Mit_uvo_Editors_New"));
  RunState().Busy = false;
  EXPECT_EQ(recorder.calls, (QStringList{"2:CloseTab(1,3)", "2:CloseTab(1,3)"}));
}

TEST_F(ShellTest, KeysGoToTheNamingSheetFirstThenToTheActivePage) {
  SetMainWindow(&window());  // the kit reaches the hosts of the main window's pages
  RoutineRecorder recorder(&window());
  recorder.RecordAll();
  // Read by the handler through a reference, so the test can switch between a sheet that takes the
  // key and one that passes it on, without installing a new handler.
  bool namingHandles = true;
  recorder.Naming()->keyDown = [&](QObject *, int &, Qt::KeyboardModifiers) {
    recorder.calls << QStringLiteral("tools:ChapNamingHotKeyDown");
    return namingHandles;
  };
  PageStandIn matroska(window(), aeMatroska);
  matroska.Key = [&](QObject *, int &, Qt::KeyboardModifiers) {
    recorder.calls << QStringLiteral("1:HandleHotKey");
    return false;
  };
  QLineEdit edit;
  QObject other;

  SetActiveEditor(&window(), aeMatroska);
  RunState().OpenFeatureSheet = 2;
  int key = Qt::Key_F2;
  DispatchKeyDown(MainWindow, &other, key, Qt::NoModifier);
  namingHandles = false;
  DispatchKeyDown(MainWindow, &other, key, Qt::NoModifier);
  RunState().OpenFeatureSheet = 0;
  DispatchKeyDown(MainWindow, &other, key, Qt::NoModifier);
  // Three presses give four entries. The first is taken by the sheet and goes no further; the
  // second is noted by the sheet, refused and passed to the page; the third finds no sheet open
  // and reaches the page alone.
  EXPECT_EQ(recorder.calls, (QStringList{"tools:ChapNamingHotKeyDown", "tools:ChapNamingHotKeyDown",
                                         "1:HandleHotKey", "1:HandleHotKey"}));

  // The arrows stop at an edit after its hotkey lookup; other keys and other controls go on.
  key = Qt::Key_Up;
  EXPECT_TRUE(DispatchKeyDown(MainWindow, &edit, key, Qt::NoModifier));
  EXPECT_EQ(key, 0);
  // The key has to be set again for each press, because a handled one comes back as 0.
  key = Qt::Key_Up;
  EXPECT_FALSE(DispatchKeyDown(MainWindow, &other, key, Qt::NoModifier));
  key = Qt::Key_A;
  EXPECT_FALSE(DispatchKeyDown(MainWindow, &edit, key, Qt::NoModifier));

  // The database page has no key handler.
  recorder.calls.clear();
  SetActiveEditor(&window(), aeDatabase);
  key = Qt::Key_A;
  DispatchKeyDown(MainWindow, &other, key, Qt::NoModifier);
  EXPECT_EQ(recorder.calls, QStringList{});
  SetActiveEditor(&window(), aeSettings);
  DispatchKeyDown(MainWindow, &other, key, Qt::NoModifier);
  // 11 is the settings page's code and 65 the value of Qt::Key_A. The key was set once before the
  // database press, so this also shows that a page without a handler leaves it unchanged.
  EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("11:HandleHotKey(65)")});
}

}  // namespace
}  // namespace quillon::test
