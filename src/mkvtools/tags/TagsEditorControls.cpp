// The names on the accessibility bus of the buttons of the tags editor's edit and profiles sheets
// that show no caption: the caption they would have or the first line of their help.
// Also which of its controls report their keys to the component hotkeys.
#include "mkvtools/tags/TagsEditorControls.h"

#include "mkvtools/tags/TagsProfilesPanel.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TTagsEditSheet> kTagsEditSheetNames[] = {
    {ControlOf<&TTagsEditSheet::SpB_MT_Edit_TagSimpleTag_NameFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TTagsEditSheet::SpB_MT_Edit_TagSimpleTag_StringBinaryFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add>, Hlp::AddTargetUidIfNo},
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit>, Hlp::EditTargetUidUidType},
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del>, Hlp::DeleteTrargetUid},
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear>, Hlp::DeleteAllTargetUids},
};

constexpr TAccessibleNameRow<TTagsProfilesSheet> kTagsProfilesSheetNames[] = {
    {ControlOf<&TTagsProfilesSheet::SpB_MkTagsProfiles_Add>, Cmp::AddNewProfile},
    {ControlOf<&TTagsProfilesSheet::SpB_MkTagsProfiles_Del>, Cmp::DeleteProfile},
};

constexpr THotkeyComponentRow<TTagsEditSheet> kTagsEditSheetHotkeyComponents[] = {
    {ControlOf<&TTagsEditSheet::LaE_MT_Edit_TagTargetUID>},
    {ControlOf<&TTagsEditSheet::CoB_MT_Edit_TagSimpleTag_Name>},
    {ControlOf<&TTagsEditSheet::LaE_MT_Edit_TagSimpleTag_StringBinary>},
};

constexpr THotkeyComponentRow<TTagsProfilesSheet> kTagsProfilesSheetHotkeyComponents[] = {
    {ControlOf<&TTagsProfilesSheet::VST_MkTagsProfiles>},
    {ControlOf<&TTagsProfilesSheet::LaE_MkTagsProfiles_Name>},
};

}  // namespace

void DeclareSheet(const TTagsEditSheet &sheet) {
  DeclareAccessibleNames(sheet, kTagsEditSheetNames);
  DeclareHotkeyComponents(sheet, kTagsEditSheetHotkeyComponents);
}

void DeclareSheet(const TTagsProfilesSheet &sheet) {
  DeclareAccessibleNames(sheet, kTagsProfilesSheetNames);
  DeclareHotkeyComponents(sheet, kTagsProfilesSheetHotkeyComponents);
}

}  // namespace quillon
