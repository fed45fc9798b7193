// What the tags editor declares about its controls: the names on the accessibility bus of the
// buttons of its edit and profiles sheets that show no caption (the caption they would have or the
// first line of their help), what its control and file bars' buttons run and their help, and which
// controls report their keys to the component hotkeys.
#include "mkvtools/tags/TagsEditorControls.h"

#include "headless/import/EditorCode.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ShellPanelHosts.h"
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

// Where an add button puts a new element: left last, right first, middle after the focused
// element; the wheel adds last.
int AddPosition(const TBarInput &in) {
  if (in.event == TBarEvent::Wheel)
    return epLast;
  return in.button == 1 ? epFirst : in.button == 2 ? epAfter : epLast;
}

template <int Kind>
TBarAction AddElement(const TBarInput &in, int code) {
  return BindRole(code, &TElementEditor::AddElementAt, AddPosition(in), Kind);
}

bool WithShift(const TBarInput &in) {
  return in.shift.testFlag(Qt::ShiftModifier);
}

constexpr unsigned kTags = EditorCodeSet(aeMTTags);

constexpr TBarCommandRow<TTagsControlBar> kTagsBarCommands[] = {
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_New>, kBarClick | kBarWheel, kTags,
     [](const TBarInput &, int code) { return BindRole(code, &TTabbedEditor::OpenNewTab, false); },
     [](int) { return BarHelp(Hlp::CreateNewMatroskaTagsTab); }},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Add>, kBarMouseUp | kBarWheel, kTags, AddElement<2>,
     [](int) { return BarHelp(Hlp::AddTagsLeftClickLast); }},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Tag>, kBarMouseUp | kBarWheel, kTags, AddElement<3>,
     [](int) { return BarHelp(Hlp::AddTagLeftClickLast); }},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_SimpleTag>, kBarMouseUp | kBarWheel, kTags,
     AddElement<5>, [](int) { return BarHelp(Hlp::AddSimpleTagLeftClickLast); }},
    // Right adds a first sub-element, the others a last one.
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_SubSimpleTag>, kBarMouseUp, kTags,
     [](const TBarInput &in, int code) {
       return BindRole(code, &TElementEditor::AddElementAt, in.button == 1 ? epFirstSub : epLastSub, 6);
     },
     [](int) { return BarHelp(Hlp::AddSubSimpleTagLeftClick); }},
    // Left or wheel up moves up.
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_UpDown>, kBarMouseUp | kBarWheel, kTags,
     [](const TBarInput &in, int code) {
       const bool up = in.event == TBarEvent::Wheel ? in.wheelDelta > 0 : in.button == 0;
       return BindRole(code, &TElementEditor::MoveFocusedElement, up);
     },
     [](int) { return BarHelp(Hlp::MoveUpDownLeftClick); }},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Duplicate>, kBarClick, kTags,
     [](const TBarInput &, int code) { return BindRole(code, &TElementEditor::DuplicateFocusedElement); },
     [](int) { return BarHelp(Hlp::DuplicateSelectedElement); }},
    // Right pastes (as sub-element with Shift), the others copy (cut with Shift).
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Copy>, kBarMouseUp, kTags,
     [](const TBarInput &in, int code) {
       return in.button == 1 ? BindRole(code, &TElementEditor::PasteCopiedElement, WithShift(in))
                             : BindRole(code, &TElementEditor::CopyFocusedElement, WithShift(in));
     },
     [](int) { return BarHelp(Hlp::CopyCutPasteLeftClick); }},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Delete>, kBarClick, kTags,
     [](const TBarInput &, int code) { return BindRole(code, &TElementEditor::DeleteFocusedElement); },
     [](int) { return BarHelp(Hlp::DeleteSelectedElement); }},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Play>, kBarClick, kTags,
     [](const TBarInput &, int code) { return BindRole(code, &TVideoPlayer::PlayVideo); },
     [](int) { return BarHelp(Hlp::PlayMatroskaFileOpenXml); }},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Settings>, kBarClick, kTags,
     [](const TBarInput &, int) {
       return BindHost(SettingsPageHost, &TSettingsPageHost::ShowSettingsSheet, 0);
     },
     [](int) { return BarHelp(Hlp::OpenSettings); }},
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

// The file bar: the right button appends (open) or saves quietly (save, save as); the middle
// button saves every tab.

// The save button's help names the middle click that saves every tab.
TBarHelp SaveHelp(Hlp text) {
  return {CurrentText(text) + QLatin1Char(' ') + CurrentText(Dlg::MiddleClickSavesFilesAll), true};
}

constexpr TBarCommandRow<TTagsFileBar> kTagsFileBarCommands[] = {
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_OpenFiles>, kBarMouseUp, kTags,
     [](const TBarInput &in, int) {
       return BindHost(FileImportHost, &TFileImportHost::OpenFiles, in.button == 1);
     },
     [](int) { return BarHelp(Hlp::OpenTagsXmlMatroskaFiles); }},
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_OpenFolder>, kBarMouseUp, kTags,
     [](const TBarInput &in, int) {
       return BindHost(FileImportHost, &TFileImportHost::OpenDiscFolder, in.button == 1);
     },
     [](int) { return BarHelp(Hlp::SelectFolderTagsXmlMatroska); }},
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_FileSaveAs>, kBarMouseUp, kTags,
     [](const TBarInput &in, int code) {
       return HasEditorRole<TSavingEditor>(code)
                  ? TBarAction([f = in.button == 1, code] { FilebarSaveAs(f, code); })
                  : TBarAction();
     },
     [](int) { return BarHelp(Dlg::SaveTagsXmlNewFile); }},
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_FileSave>, kBarMouseUp, kTags,
     [](const TBarInput &in, int code) {
       const bool hasRole =
           in.button == 2 ? HasEditorRole<TTabbedEditor>(code) : HasEditorRole<TSavingEditor>(code);
       return hasRole ? TBarAction([b = in.button, code] { FilebarSave(b, code); }) : TBarAction();
     },
     [](int) { return SaveHelp(Hlp::SaveTagsXmlImmediatelyMatroska); }},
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

void DeclareSheet(const TTagsControlBar &bar) {
  DeclareBarCommands(bar, kTagsBarCommands);
}

void DeclareSheet(const TTagsFileBar &bar) {
  DeclareBarCommands(bar, kTagsFileBarCommands);
}

}  // namespace quillon
