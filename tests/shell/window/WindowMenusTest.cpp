// The window's menus and items as the code reaches them: every member of the structs the menu
// builders hand over is the window's menu or item of the member's name, so that code working a
// member works the item the hotkeys, the interface texts and the dispatch know by that name.
#include "shell/ShellTestSupport.h"

#include "editors/flatlist/FlatListMenus.h"
#include "editors/matroska/MatroskaMenus.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowMenus.h"

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

namespace quillon::test {
namespace {

// Pairs a member's expected object name with the object it points at. The pointer is a plain
// QObject because the tables mix QMenu and QAction members, which share that base and its
// objectName. The name is an owned QString rather than a literal because some names are put
// together at run time.
struct NamedItem {
  QString name;
  QObject *item;
};

// A member with the name it stands for.
#define MEMBER(member)                    \
  NamedItem {                             \
    QStringLiteral(#member), menus.member \
  }

// One overload of Members exists per struct, picked by the argument's type. The parameter has to
// be called menus in each of them, because MEMBER expands to menus.member: MEMBER(Mit_uvo_DB_Logs)
// gives the name "Mit_uvo_DB_Logs" and the pointer menus.Mit_uvo_DB_Logs, so name and pointer
// can't drift apart.
std::vector<NamedItem> Members(const TMainMenu &menus) {
  // Kept in a local vector, unlike the other overloads, because the numbered items are appended to
  // these 35 rows before it is returned.
  std::vector<NamedItem> members = {
      MEMBER(Mit_uvo_Quillon),
      MEMBER(Mit_uvo_qNSettings),
      MEMBER(Mit_uvo_qNChapEdits),
      MEMBER(Mit_uvo_qNDatabase),
      MEMBER(Mit_uvo_qNDisc2mkv),
      MEMBER(Mit_uvo_qNMatroskaTools),
      MEMBER(Mit_uvo_qNExit),
      MEMBER(Mit_uvo_Editors),
      MEMBER(Mit_uvo_Editors_New),
      MEMBER(Mit_uvo_Editors_Clear),
      MEMBER(Mit_uvo_Editors_Sep1),
      MEMBER(Mit_uvo_Editors_OpenFile),
      MEMBER(Mit_uvo_Editors_AppendFile),
      MEMBER(Mit_uvo_Editors_OpenDiscFolder),
      MEMBER(Mit_uvo_Editors_AppendDiscFolder),
      MEMBER(Mit_uvo_Editors_OpenFileReload),
      MEMBER(Mit_uvo_Editors_OpenFileRecent),
      MEMBER(Mit_uvo_Editors_TabManagement),
      MEMBER(Mit_uvo_Editors_SaveFileAs),
      MEMBER(Mit_uvo_Editors_SaveFile),
      MEMBER(Mit_uvo_Editors_SaveAll),
      MEMBER(Mit_uvo_Editors_Sep3),
      MEMBER(Mit_uvo_Editors_Close),
      MEMBER(Mit_uvo_Editors_Sep4),
      MEMBER(Mit_uvo_Editors_DelMkChaps),
      MEMBER(Mit_uvo_Editors_DelMkTags),
      MEMBER(Mit_uvo_Editors_DelMkStatsTags),
      MEMBER(Mit_uvo_Editors_AddMkStatsTags),
      MEMBER(Mit_uvo_DataBase),
      MEMBER(Mit_uvo_DB_ChapUpload),
      MEMBER(Mit_uvo_DB_ChapEdit),
      MEMBER(Mit_uvo_DB_Acc),
      MEMBER(Mit_uvo_DB_Acc_Edit),
      MEMBER(Mit_uvo_DB_Logs),
      MEMBER(Mit_uvo_DB_LogOut),
  };
  // The recent-file items sit in an array, so MEMBER can't name them: it would stringify the index
  // expression. Names count from 0 and drop the array's "Items" ending, so element 0 is expected
  // as "Mit_uvo_Editors_OpenFileRecent0". kRecentFileItems must equal the array's length, as the
  // loop indexes by it.
  for (int i = 0; i < kRecentFileItems; ++i)
    members.push_back({QStringLiteral("Mit_uvo_Editors_OpenFileRecent%1").arg(i),
                       menus.Mit_uvo_Editors_OpenFileRecentItems[i]});
  // The total is 35 + kRecentFileItems rows, one for each pointer the struct holds, array elements
  // included; the size check counts on this.
  return members;
}

// Eleven rows, the popup itself among them. Row order is free, since each row is checked on its
// own, but each member belongs here exactly once because the size check compares only the count.
std::vector<NamedItem> Members(const TPopupMenus &menus) {
  return {
      MEMBER(PoM_PgC_TabHelper),   MEMBER(Mit_PgCTabClose),        MEMBER(Mit_PgCTabClear),
      MEMBER(Mit_PgCTabDuplicate), MEMBER(Mit_PgCTabNew),          MEMBER(Mit_PgCTabManagement),
      MEMBER(Mit_PgCTabs),         MEMBER(Mit_PgCTabCloseAllLeft), MEMBER(Mit_PgCTabCloseAllRight),
      MEMBER(Mit_PgCTabCloseAll),  MEMBER(Mit_PgCPlayOpenFile),
  };
}

// These members are actions, yet the parameter is still named menus to satisfy MEMBER.
std::vector<NamedItem> Members(const TWindowActions &menus) {
  return {
      MEMBER(Act_ChapEdit_Matroska),     MEMBER(Act_ChapEdit_OGG),     MEMBER(Act_ChapEdit_AVCHD),
      MEMBER(Act_ChapEdit_Converter),    MEMBER(Act_MkTools_Tags),     MEMBER(Act_Feature_MultiChapters),
      MEMBER(Act_Feature_ChapterNaming), MEMBER(Act_Feature_TimeEdit), MEMBER(Act_AutoFocusOnOff),
      MEMBER(Act_Feature_OKandExit),     MEMBER(Act_Feature_OKonly),   MEMBER(Act_Feature_SplitChaps),
  };
}

// Both popups, for the list and for its header, stand beside their items: 22 rows in all.
std::vector<NamedItem> Members(const TOggMenus &menus) {
  return {
      MEMBER(PoM_OGG_VST),
      MEMBER(Mit_OGG_VST_AddFirst),
      MEMBER(Mit_OGG_VST_AddLast),
      MEMBER(Mit_OGG_VST_AddBefore),
      MEMBER(Mit_OGG_VST_AddAfter),
      MEMBER(Mit_OGG_VST_Duplicate),
      MEMBER(Mit_OGG_VST_MoveUp),
      MEMBER(Mit_OGG_VST_MoveDown),
      MEMBER(Mit_OGG_VST_Delete),
      MEMBER(Mit_OGG_VST_Features),
      MEMBER(Mit_OGG_VST_MultiChaps),
      MEMBER(Mit_OGG_VST_ChapNaming),
      MEMBER(Mit_OGG_VST_TimeEdit),
      MEMBER(Mit_OGG_VST_SplitChaps),
      MEMBER(Mit_OGG_VST_SourceFPS),
      MEMBER(Mit_OGG_VST_DiskFiles),
      MEMBER(Mit_OGG_VST_Copy),
      MEMBER(Mit_OGG_VST_Cut),
      MEMBER(Mit_OGG_VST_Paste),
      MEMBER(PoM_OGG_VSTHeader),
      MEMBER(Mit_OGG_VSTHeader_ResetCols),
      MEMBER(Mit_OGG_VSTHeader_ShowColChapNum),
  };
}

// 26 rows: the same set as the OGG table under its own prefix, plus four more header items, for
// chapter names 2 to 4 and the thumbnail.
std::vector<NamedItem> Members(const TAvchdMenus &menus) {
  return {
      MEMBER(PoM_AVCHD_VST),
      MEMBER(Mit_AVCHD_VST_AddFirst),
      MEMBER(Mit_AVCHD_VST_AddLast),
      MEMBER(Mit_AVCHD_VST_AddBefore),
      MEMBER(Mit_AVCHD_VST_AddAfter),
      MEMBER(Mit_AVCHD_VST_Duplicate),
      MEMBER(Mit_AVCHD_VST_MoveUp),
      MEMBER(Mit_AVCHD_VST_MoveDown),
      MEMBER(Mit_AVCHD_VST_Delete),
      MEMBER(Mit_AVCHD_VST_Features),
      MEMBER(Mit_AVCHD_VST_MultiChaps),
      MEMBER(Mit_AVCHD_VST_ChapNaming),
      MEMBER(Mit_AVCHD_VST_TimeEdit),
      MEMBER(Mit_AVCHD_VST_SplitChaps),
      MEMBER(Mit_AVCHD_VST_SourceFPS),
      MEMBER(Mit_AVCHD_VST_DiskFiles),
      MEMBER(Mit_AVCHD_VST_Copy),
      MEMBER(Mit_AVCHD_VST_Cut),
      MEMBER(Mit_AVCHD_VST_Paste),
      MEMBER(PoM_AVCHD_VSTHeader),
      MEMBER(Mit_AVCHD_VSTHeader_ResetCols),
      MEMBER(Mit_AVCHD_VSTHeader_ShowColChapNum),
      MEMBER(Mit_AVCHD_VSTHeader_ShowColChapName2),
      MEMBER(Mit_AVCHD_VSTHeader_ShowColChapName3),
      MEMBER(Mit_AVCHD_VSTHeader_ShowColChapName4),
      MEMBER(Mit_AVCHD_VSTHeader_ShowColThumbnail),
  };
}

// The four popups come first, then their items, 49 rows together. A submenu's own entry, such as
// Mit_Matroska_VST_AllNodes, needs a row as well as the items below it.
std::vector<NamedItem> Members(const TMatroskaMenus &menus) {
  return {
      MEMBER(PoM_Matroska_VST),
      MEMBER(PoM_Matroska_VSTHeader),
      MEMBER(PoM_Matroska_NamesVSTHeader),
      MEMBER(PoM_Matroska_ProcsVSTHeader),
      MEMBER(Mit_Matroska_VST_EditAddFirst),
      MEMBER(Mit_Matroska_VST_EditAddLast),
      MEMBER(Mit_Matroska_VST_EditAddBefore),
      MEMBER(Mit_Matroska_VST_EditAddAfter),
      MEMBER(Mit_Matroska_VST_ChapAddFirst),
      MEMBER(Mit_Matroska_VST_ChapAddLast),
      MEMBER(Mit_Matroska_VST_ChapAddBefore),
      MEMBER(Mit_Matroska_VST_ChapAddAfter),
      MEMBER(Mit_Matroska_VST_ChapAddFirstNested),
      MEMBER(Mit_Matroska_VST_ChapAddLastNested),
      MEMBER(Mit_Matroska_VST_Duplicate),
      MEMBER(Mit_Matroska_VST_MoveUp),
      MEMBER(Mit_Matroska_VST_MoveDown),
      MEMBER(Mit_Matroska_VST_Delete),
      MEMBER(Mit_Matroska_VST_TagsCreate),
      MEMBER(Mit_Matroska_VST_Features),
      MEMBER(Mit_Matroska_VST_MultiChaps),
      MEMBER(Mit_Matroska_VST_ChapNaming),
      MEMBER(Mit_Matroska_VST_TimeEdit),
      MEMBER(Mit_Matroska_VST_SplitChaps),
      MEMBER(Mit_Matroska_VST_SourceFPS),
      MEMBER(Mit_Matroska_VST_DiskFiles),
      MEMBER(Mit_Matroska_VST_AllNodes),
      MEMBER(Mit_Matroska_VST_AllNodes_Expand),
      MEMBER(Mit_Matroska_VST_AllNodes_Collapse),
      MEMBER(Mit_Matroska_VST_AllNodes_Delete),
      MEMBER(Mit_Matroska_VST_Copy),
      MEMBER(Mit_Matroska_VST_Cut),
      MEMBER(Mit_Matroska_VST_Paste),
      MEMBER(Mit_Matroska_VST_PasteNested),
      MEMBER(Mit_Matroska_VST_DisplaysCopy),
      MEMBER(Mit_Matroska_VST_DisplaysInsert),
      MEMBER(Mit_Matroska_VSTHeader_ColMainNameFix),
      MEMBER(Mit_Matroska_VSTHeader_ResetCols),
      MEMBER(Mit_Matroska_VSTHeader_ShowColXMLIndex),
      MEMBER(Mit_Matroska_VSTHeader_ShowColTimeStart),
      MEMBER(Mit_Matroska_VSTHeader_ShowColTimeEnd),
      MEMBER(Mit_Matroska_VSTHeader_ShowColFlags),
      MEMBER(Mit_Matroska_VSTHeader_ShowColTrkProcInfo),
      MEMBER(Mit_Matroska_VSTHeader_ShowColComment),
      MEMBER(Mit_Matroska_NamesVSTHeader_ResetCols),
      MEMBER(Mit_Matroska_NamesVSTHeader_ShowColLanguage),
      MEMBER(Mit_Matroska_ProcsVSTHeader_ResetCols),
      MEMBER(Mit_Matroska_ProcsVSTHeader_Empty1),
      MEMBER(Mit_Matroska_ProcsVSTHeader_ShowColComment),
  };
}

#undef MEMBER

// Each struct lists every member: a member left out of the table would go unchecked.
template <class Menus>
void ExpectEveryMemberListed(const std::vector<NamedItem> &members) {
  // Derives the member count from the struct's size, which works only while the struct holds
  // nothing but pointer-sized members. With 8-byte pointers, 11 rows call for 88 bytes; a twelfth
  // member makes it 96 and fails the test until its row is added. Menus must be given explicitly,
  // as the vector doesn't carry the type.
  EXPECT_EQ(sizeof(Menus), members.size() * sizeof(void *)) << typeid(Menus).name();
}

// Collects name and pointer pairs from the six structs, checks that each table is complete, then
// compares every pair with what the window finds by that name.
TEST_F(ShellTest, TheMenuBuildersHandOverEachMenuAndItemUnderItsName) {
  const TFrm_uvo &form = window();
  // The pointers are copied out once here and compared later, so the window must not rebuild its
  // menus in between. structName serves the failure trace only.
  const struct {
    const char *structName;
    std::vector<NamedItem> members;
  } structs[] = {
      {"TMainMenu", Members(form.PageControls<TMainMenu>())},
      {"TPopupMenus", Members(form.PageControls<TPopupMenus>())},
      {"TWindowActions", Members(form.PageControls<TWindowActions>())},
      {"TMatroskaMenus", Members(form.PageControls<TMatroskaMenus>())},
      {"TOggMenus", Members(form.PageControls<TOggMenus>())},
      {"TAvchdMenus", Members(form.PageControls<TAvchdMenus>())},
  };
  // Type and index are matched by hand: the indexes follow the order of structs above, where
  // TMatroskaMenus is 3, not the order of the Members overloads. A struct added or moved there
  // needs its line here changed too. A failed count doesn't stop the test, so the names are still
  // checked.
  ExpectEveryMemberListed<TMainMenu>(structs[0].members);
  ExpectEveryMemberListed<TPopupMenus>(structs[1].members);
  ExpectEveryMemberListed<TWindowActions>(structs[2].members);
  ExpectEveryMemberListed<TMatroskaMenus>(structs[3].members);
  ExpectEveryMemberListed<TOggMenus>(structs[4].members);
  ExpectEveryMemberListed<TAvchdMenus>(structs[5].members);
  for (const auto &handed : structs) {
    for (const NamedItem &member : handed.members) {
      // Marks a failure with its row, for example "TOggMenus::Mit_OGG_VST_Copy"; the trace ends
      // with each pass of the loop.
      SCOPED_TRACE(std::string(handed.structName) + "::" + member.name.toStdString());
      // Reads through the pointer, so every member must already be set when the tables are built.
      EXPECT_EQ(member.item->objectName(), member.name);
      // Compares identity, not just names: a second object carrying the same name would pass the
      // line above, but the lookup must return the very object the struct holds.
      EXPECT_EQ(form.component(member.name), member.item);
    }
  }
}

}  // namespace
}  // namespace quillon::test
