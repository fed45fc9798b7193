// The typed controls of the Matroska tools page: the window's builder hands over the structs of
// the menu builder, the multi-file tool and the tags editor, and every member is the very control
// the window knows by the member's name (a builder that swaps two controls of a kind fails here).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>
#include <QTreeWidget>

#include "mkvtools/MatroskaToolsPage.h"
#include "mkvtools/menu/MenuControls.h"
#include "mkvtools/multimkv/MultiMKVControls.h"
#include "mkvtools/tags/TagsEditorControls.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "shell/ShellTestSupport.h"

namespace quillon::test {
namespace {

// One control to compare: the name the window should know it by, and the object that the builder
// put into the member of that name. The row does not own the object.
struct TControlRow {
  const char *name;
  // Widgets, menus and actions all fit into this base pointer. The conversion needs the full
  // definition of each control's class, so a control of a new kind also needs its Qt header
  // included above.
  QObject *control;
};

// A row of a struct member: its name is the objectName it stands for.
#define CONTROL_ROW(controls, member) \
  TControlRow {                       \
#member, (controls).member.get()  \
  }

// Lists the menu builder's controls. The macro takes the expected name from the member itself:
// SpB_MT_MenuStart becomes the text "SpB_MT_MenuStart" beside the pointer in ui.SpB_MT_MenuStart.
// Renaming a member therefore changes the objectName that the test asks for, and the builder has
// to follow.
std::vector<TControlRow> MenuRows(const TMkToolsMenuControls &ui) {
  // The order of the rows does not matter, since each is compared on its own. A member left out of
  // this list is not compared at all, so a new control in the struct needs a row here.
  return {CONTROL_ROW(ui, SpB_MT_MenuStart),
          CONTROL_ROW(ui, SpB_MT_MenuReset),
          CONTROL_ROW(ui, SpB_MT_MenuPlay),
          CONTROL_ROW(ui, SpB_MT_MenuMainMkFile),
          CONTROL_ROW(ui, SpB_MT_MenuAddEdition),
          CONTROL_ROW(ui, SpB_MT_MenuAddFile),
          CONTROL_ROW(ui, Lbl_MT_MenuSourceAll),
          CONTROL_ROW(ui, Lbl_MT_MenuSource),
          CONTROL_ROW(ui, CoB_MT_MenuSource),
          CONTROL_ROW(ui, SpB_MT_MenuSourceFolder),
          CONTROL_ROW(ui, SpB_MT_MenuSourceFiles),
          CONTROL_ROW(ui, Lbl_MT_MenuLinkingMode),
          CONTROL_ROW(ui, CBE_MT_MenuLinkingMode),
          CONTROL_ROW(ui, VST_MT_MenuSource),
          CONTROL_ROW(ui, Mem_MT_MenuSourceDetails),
          CONTROL_ROW(ui, Pan_MT_MenuMedMenuAuto_Tasks),
          CONTROL_ROW(ui, Lbl_MT_MenuMedMenuAutoTasks),
          CONTROL_ROW(ui, CoB_MT_MenuMedMenuAutoTasks),
          CONTROL_ROW(ui, SpB_MT_MenuMedMenuAutoTasksOK),
          CONTROL_ROW(ui, Lbl_MT_MenuMedMenuAutoTasksEdition),
          CONTROL_ROW(ui, CoB_MT_MenuMedMenuAutoTasksEdition),
          CONTROL_ROW(ui, ChB_MT_MenuMedMenuAutoTasksEditionDESC),
          CONTROL_ROW(ui, PgC_MT_MenuLinkings),
          CONTROL_ROW(ui, Lbl_MT_MenuHard_LinkOption),
          CONTROL_ROW(ui, CBE_MT_MenuHard_LinkOption),
          CONTROL_ROW(ui, SpB_MT_MenuHard_OK),
          CONTROL_ROW(ui, SpB_MT_MenuHard_Del),
          CONTROL_ROW(ui, Lbl_MT_MenuMedSimple_Chapters),
          CONTROL_ROW(ui, CBE_MT_MenuMedSimple_Chapters),
          CONTROL_ROW(ui, SpB_MT_MenuMedSimple_OK),
          CONTROL_ROW(ui, VST_MT_MenuMedMenu),
          CONTROL_ROW(ui, LaE_MT_MenuMedMenuEditionName),
          CONTROL_ROW(ui, SpB_MT_MenuMedMenuEditionName_Edit),
          CONTROL_ROW(ui, SpB_MT_MenuMedMenuEditionName_Favs),
          CONTROL_ROW(ui, SpB_MT_MenuMedMenuEditionDef),
          CONTROL_ROW(ui, SpB_MT_MenuMedMenu_Del),
          CONTROL_ROW(ui, SpB_MT_MenuMedMenu_Clear),
          CONTROL_ROW(ui, Lbl_MT_MenuMedMenuEditionRepeat),
          CONTROL_ROW(ui, SpE_MT_MenuMedMenuEditionRepeat),
          CONTROL_ROW(ui, Lbl_MT_MenuMedMenuFileEdition),
          CONTROL_ROW(ui, CoB_MT_MenuMedMenuFileEdition),
          CONTROL_ROW(ui, SpB_MT_MenuMedMenuFileEditionAll),
          CONTROL_ROW(ui, SpB_MT_MenuMedMenuSave)};
}

// Does the same for the multi-file tool. Several names differ in their prefix alone, such as
// SpB_MT_MultiMKV_Undo and Pan_SpB_MT_MultiMKV_Undo. They are separate members with separate
// objects, and each must be found under its full name.
std::vector<TControlRow> MultiMKVRows(const TMkToolsMultiMKVControls &ui) {
  // Names are compared letter by letter, so a spelling such as SpliOptions has to be the same in
  // the struct and in the objectName.
  return {CONTROL_ROW(ui, SpB_MT_MultiMKVStart),        CONTROL_ROW(ui, SpB_MT_MultiMKVReset),
          CONTROL_ROW(ui, SpB_MT_MultiMKVPlay),         CONTROL_ROW(ui, SpB_MT_MultiMKVAddEdition),
          CONTROL_ROW(ui, SpB_MT_MultiMKVAddPart),      CONTROL_ROW(ui, SpB_MT_MultiMKV_Undo),
          CONTROL_ROW(ui, SpB_MT_MultiMKV_Join),        CONTROL_ROW(ui, Pan_SpB_MT_MultiMKVAddEdition),
          CONTROL_ROW(ui, Pan_SpB_MT_MultiMKVAddPart),  CONTROL_ROW(ui, Pan_SpB_MT_MultiMKV_Undo),
          CONTROL_ROW(ui, Pan_SpB_MT_MultiMKV_Join),    CONTROL_ROW(ui, LaE_MT_MultiMKV_PathMKV),
          CONTROL_ROW(ui, SpB_MT_MultiMKV_PathMKV),     CONTROL_ROW(ui, ChB_MT_MultiMKV_Split),
          CONTROL_ROW(ui, VST_MT_MultiMKV_Parts),       CONTROL_ROW(ui, LaE_MT_MultiMKV_EndTimeMKV),
          CONTROL_ROW(ui, Pan_MT_MultiMKV_Editions),    CONTROL_ROW(ui, VST_MT_MultiMKV_Editions),
          CONTROL_ROW(ui, LaE_MT_MultiMKV_EditionName), CONTROL_ROW(ui, SpB_MT_MultiMKV_EditionNameFavs),
          CONTROL_ROW(ui, SpB_MT_MultiMKV_EditionDef),  CONTROL_ROW(ui, SpB_MT_MultiMKV_Del),
          CONTROL_ROW(ui, SpB_MT_MultiMKV_Clear),       CONTROL_ROW(ui, Lbl_MT_MultiMKV_ChapOptions),
          CONTROL_ROW(ui, CBE_MT_MultiMKV_ChapOptions), CONTROL_ROW(ui, LaE_MT_MultiMKV_ChapterXML),
          CONTROL_ROW(ui, SpB_MT_MultiMKV_ChapterXML),  CONTROL_ROW(ui, Pan_MT_MultiMKV_EditionsSplit),
          CONTROL_ROW(ui, CBE_MT_MultiMKV_SpliOptions), CONTROL_ROW(ui, Mem_MT_MultiMKV_EditionsSplit),
          CONTROL_ROW(ui, SpB_MT_MultiMKV_Create)};
}

// The controls of the tags editor are spread over the struct itself and three structs inside it.
// The expected name is still the bare member name: edit.Pan_MT_Edit_Tags stands for
// "Pan_MT_Edit_Tags", without a trace of the inner struct. Names therefore have to be unique
// across all four, because the window looks them up in one space.
std::vector<TControlRow> TagsRows(const TMkToolsTagsControls &ui) {
  // These references keep the first argument of the macro short. That argument is used for the
  // access alone and does not enter the name.
  const TTagsEditSheet &edit = ui.Edit;
  const TTagsProfilesSheet &profiles = ui.Profiles;
  const TTagsTreeMenus &menus = ui.Menus;
  // The rows are not sorted by struct: some of the profiles and menus stand among those of the
  // edit sheet. The first argument says where a member lives, so moving a member to another struct
  // means changing it here, or the row does not compile.
  return {CONTROL_ROW(ui, PgC_MT_Edit_Tags),
          CONTROL_ROW(ui, PgC_MT_Edit_Settings),
          CONTROL_ROW(edit, TaS_MT_Edit_MkTags),
          CONTROL_ROW(edit, Pan_MT_Edit_Tags),
          CONTROL_ROW(edit, Lbl_MT_Edit_Tags_ActRng),
          CONTROL_ROW(edit, ChB_MT_Edit_Tags_ActRng),
          CONTROL_ROW(edit, ChB_MT_Edit_Tags_ActRngALL),
          CONTROL_ROW(edit, Lbl_MT_Edit_Tags_TagCountMax),
          CONTROL_ROW(edit, SpE_MT_Edit_Tags_TagCountMax),
          CONTROL_ROW(edit, Lbl_MT_Edit_TagTargetUIDType),
          CONTROL_ROW(edit, Lbl_MT_Edit_TagTargetUIDs),
          CONTROL_ROW(edit, Lbl_MT_Edit_TagTargets_ActRng),
          CONTROL_ROW(edit, Lbl_MT_Edit_TagSimpleTag_ActRng),
          CONTROL_ROW(profiles, Lbl_MkTagsProfiles_ActRng),
          CONTROL_ROW(profiles, Lbl_MkTagsProfiles_Info),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_AllNodes),
          CONTROL_ROW(edit, BiB_MT_Edit_Tags_ConsolidateSimpleTag),
          CONTROL_ROW(edit, Pan_MT_Edit_TagTarget),
          CONTROL_ROW(edit, CoB_MT_Edit_TagTargetTypeValue),
          CONTROL_ROW(edit, CBE_MT_Edit_TagTargetType),
          CONTROL_ROW(edit, CBE_MT_Edit_TagTargetUIDType),
          CONTROL_ROW(edit, LaE_MT_Edit_TagTargetUID),
          CONTROL_ROW(edit, SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add),
          CONTROL_ROW(edit, SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit),
          CONTROL_ROW(edit, SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del),
          CONTROL_ROW(edit, SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear),
          CONTROL_ROW(edit, LiV_MT_Edit_TagTargetUIDs),
          CONTROL_ROW(edit, CBE_MT_Edit_TagTargets_ActRngOptions),
          CONTROL_ROW(edit, SpE_MT_Edit_TagTargets_RangeCountFix),
          CONTROL_ROW(edit, ChB_MT_Edit_TagTargets_ActRngALL),
          CONTROL_ROW(edit, Pan_MT_Edit_TagSimpleTag),
          CONTROL_ROW(edit, CoB_MT_Edit_TagSimpleTag_Name),
          CONTROL_ROW(edit, SpB_MT_Edit_TagSimpleTag_NameFavs),
          CONTROL_ROW(edit, RaB_MT_Edit_TagSimpleTag_String),
          CONTROL_ROW(edit, RaB_MT_Edit_TagSimpleTag_Binary),
          CONTROL_ROW(edit, LaE_MT_Edit_TagSimpleTag_StringBinary),
          CONTROL_ROW(edit, SpB_MT_Edit_TagSimpleTag_StringBinaryFavs),
          CONTROL_ROW(edit, ChB_MT_Edit_TagSimpleTag_LngDef),
          CONTROL_ROW(edit, Lbl_MT_Edit_TagSimpleTag_Lng),
          CONTROL_ROW(edit, CBE_MT_Edit_TagSimpleTag_LngIETF),
          CONTROL_ROW(edit, CBE_MT_Edit_TagSimpleTag_ActRngOptions),
          CONTROL_ROW(edit, SpE_MT_Edit_TagSimpleTag_RangeCountFix),
          CONTROL_ROW(edit, ChB_MT_Edit_TagSimpleTag_ActRngALL),
          CONTROL_ROW(profiles, TaS_MT_Edit_MTProfiles),
          CONTROL_ROW(profiles, Pan_MkTagsProfilesStart),
          CONTROL_ROW(profiles, SpB_MkTagsProfilesStart),
          CONTROL_ROW(profiles, Pan_MkTagsProfiles),
          CONTROL_ROW(profiles, ChB_MkTagsProfiles_ActRngALL),
          CONTROL_ROW(profiles, SpB_MkTagsProfiles_ApplyData),
          CONTROL_ROW(profiles, SpB_MkTagsProfiles_Append),
          CONTROL_ROW(profiles, VST_MkTagsProfiles),
          CONTROL_ROW(profiles, LaE_MkTagsProfiles_Name),
          CONTROL_ROW(profiles, SpB_MkTagsProfiles_NameChange),
          CONTROL_ROW(profiles, SpB_MkTagsProfiles_Add),
          CONTROL_ROW(profiles, SpB_MkTagsProfiles_Del),
          CONTROL_ROW(profiles, Mem_MkTagsProfiles_Info),
          CONTROL_ROW(profiles, CBE_MkTags_UseTagValues),
          CONTROL_ROW(menus, PoM_MT_Tags_VST),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_TagsAddLast),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_TagAddLast),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_SimpleTagAddLast),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_SubSimpleTagAddLast),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_Duplicate),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_MoveUp),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_MoveDown),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_Delete),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_Copy),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_Cut),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_Paste),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_PasteSub),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_AllNodes_Expand),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_AllNodes_Collapse),
          CONTROL_ROW(menus, Mit_MT_Tags_VST_AllNodes_Clear),
          CONTROL_ROW(menus, PoM_MT_Tags_VSTHeader),
          CONTROL_ROW(menus, Mit_MT_Tags_VSTHeader_ColFixDefault),
          CONTROL_ROW(menus, Mit_MT_Tags_VSTHeader_ColFixXMLElement),
          CONTROL_ROW(menus, Mit_MT_Tags_VSTHeader_ColFixTagName),
          CONTROL_ROW(menus, Mit_MT_Tags_VSTHeader_ColFixTagString),
          CONTROL_ROW(menus, Mit_MT_Tags_VSTHeader_ResetCols),
          CONTROL_ROW(menus, Mit_MT_Tags_VSTHeader_ShowColXMLIndex),
          CONTROL_ROW(menus, Mit_MT_Tags_VSTHeader_ShowColXMLElement),
          CONTROL_ROW(menus, Mit_MT_Tags_VSTHeader_ShowColLanguage)};
}

#undef CONTROL_ROW

using MatroskaToolsControls = ShellTest;

// Compares every listed member in two ways, by the name the object carries and by the object the
// window returns for that name. Failures do not end the loops, so one run reports all the rows
// that differ.
TEST_F(MatroskaToolsControls, EveryMemberIsTheControlOfItsName) {
  TFrm_uvo &form = window();
  // The page is built on its first showing; its builder hands the controls over then.
  form.BuildPage(MkToolsPageKey);
  // The menu builder and the multi-file tool are parts with keys of their own and are asked for
  // separately. The tags editor gets no further call, so its controls have to be there after these
  // three.
  form.BuildPage(MkToolsMenuPartKey);
  form.BuildPage(MkToolsMultiMKVPartKey);
  // The rows copy the pointers at this moment, so all three builds must come first. Rows taken
  // earlier would not see controls that are handed over later. The text in each pair goes into the
  // failure output and tells which tool a row belongs to.
  const std::pair<const char *, std::vector<TControlRow>> tools[] = {
      {"menu builder", MenuRows(form.PageControls<TMkToolsMenuControls>())},
      {"multi-file tool", MultiMKVRows(form.PageControls<TMkToolsMultiMKVControls>())},
      {"tags editor", TagsRows(form.PageControls<TMkToolsTagsControls>())}};
  // Bound by reference, so the lists of rows are not copied.
  for (const auto &[tool, rows] : tools) {
    for (const TControlRow &row : rows) {
      // This catches controls that changed places. If the reset button were stored in
      // SpB_MT_MenuStart, its objectName would read "SpB_MT_MenuReset" and the row would fail, and
      // so would the row of the other member. The control must not be null, since the name is read
      // through it.
      EXPECT_EQ(row.control->objectName(), QLatin1String(row.name)) << tool;
      // The right name alone is not enough, as a second object could carry it too. The pointers
      // are compared, so the member and the window's lookup must lead to one and the same object.
      // The lookup asks for a plain QObject because the rows mix widgets with menus and actions.
      EXPECT_EQ(form.comp<QObject>(QLatin1String(row.name)), row.control) << tool << ": " << row.name;
    }
  }
}

}  // namespace
}  // namespace quillon::test
