// What the tags editor declares about its controls: the names on the accessibility bus of the
// buttons of its edit and profiles sheets that show no caption (the caption they would have or the
// first line of their help), what its control and file bars' buttons run and their help, and which
// controls report their keys to the component hotkeys.
#include "mkvtools/tags/TagsEditorControls.h"

#include "headless/import/EditorCode.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MenuCommands.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace quillon {

namespace {

// Names for six buttons. Both favourites buttons share one text, so the spoken name alone does not
// tell tag names from tag values. The four UID bar buttons take theirs from help texts. A row
// names its control by member pointer, so renaming or removing a button without changing its row
// fails to compile.
constexpr TAccessibleNameRow<TTagsEditSheet> kTagsEditSheetNames[] = {
    {ControlOf<&TTagsEditSheet::SpB_MT_Edit_TagSimpleTag_NameFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TTagsEditSheet::SpB_MT_Edit_TagSimpleTag_StringBinaryFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add>, Hlp::AddTargetUidIfNo},
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit>, Hlp::EditTargetUidUidType},
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del>, Hlp::DeleteTrargetUid},
    {ControlOf<&TTagsEditSheet::SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear>, Hlp::DeleteAllTargetUids},
};

// The profiles sheet's other buttons, such as Append and Apply, get a caption from
// kTagsProfilesSheetCaptions and therefore need no row here.
constexpr TAccessibleNameRow<TTagsProfilesSheet> kTagsProfilesSheetNames[] = {
    {ControlOf<&TTagsProfilesSheet::SpB_MkTagsProfiles_Add>, Cmp::AddNewProfile},
    {ControlOf<&TTagsProfilesSheet::SpB_MkTagsProfiles_Del>, Cmp::DeleteProfile},
};

// Where an add button puts a new element: left last, right first, middle after the focused
// element; the wheel adds last.
int AddPosition(const TBarInput &in) {
  // The event is tested before the button, so a wheel turn gives the same place whatever the
  // button field holds. The direction is not looked at either: turning up or down both add last.
  if (in.event == TBarEvent::Wheel)
    return epLast;
  // Buttons count 0 left, 1 right, 2 middle throughout these tables. Left and any further button
  // fall through to last. For example, a right click on the Tag button ends as
  // AddElementAt(epFirst, 3).
  return in.button == 1 ? epFirst : in.button == 2 ? epAfter : epLast;
}

// The kind is a template argument, so each table row can name a ready function, such as
// AddElement<3>, instead of writing its own lambda. The numbers are those of
// TMT_Tags::AddTagsElement: 2 Tags, 3 Tag, 5 SimpleTag. Kind 6, the nested SimpleTag, does not
// come through here because it needs the sub-element positions, which AddPosition never returns.
template <int Kind>
TBarAction AddElement(const TBarInput &in, int code) {
  // The position is worked out now, while the input is at hand; the call being bound gets a plain
  // position and kind and does not have to look at the mouse again.
  return BindRole(in.window, code, &TElementEditor::AddElementAt, AddPosition(in), Kind);
}

// Shift turns copy into cut and paste into paste as sub-element. Only the Shift flag is tested, so
// Ctrl+Shift counts as Shift too.
bool WithShift(const TBarInput &in) {
  return in.shift.testFlag(Qt::ShiftModifier);
}

// The editor set with aeMTTags as its one member, named by each row of the two bar tables below.
// The handlers still receive an editor code of their own and look the role up under that.
constexpr unsigned kTags = EditorCodeSet(aeMTTags);

// Each row gives the button, the events it answers, its editors, the handler, the help and the
// picture. A handler does not do the work itself: it returns the action to run. Handlers that read
// in.button stand in rows with kBarMouseUp, while the kBarClick rows make no difference between
// buttons; keep the two in step when changing a row.
constexpr TBarCommandRow<TTagsControlBar> kTagsBarCommands[] = {
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_New>, kBarClick | kBarWheel, kTags,
     [](const TBarInput &in, int code) {
       // The argument is withoutFirstElement, so false asks for a tab that starts with its first
       // elements. A wheel turn in either direction does the same as a click, since the handler
       // reads neither event nor direction.
       return BindRole(in.window, code, &TTabbedEditor::OpenNewTab, false);
     },
     [](int) { return BarHelp(Hlp::CreateNewMatroskaTagsTab); }, BarPicture(kImL32, 21)},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Add>, kBarMouseUp | kBarWheel, kTags, AddElement<2>,
     [](int) { return BarHelp(Hlp::AddTagsLeftClickLast); }, BarPicture(kImL32, 28)},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Tag>, kBarMouseUp | kBarWheel, kTags, AddElement<3>,
     [](int) { return BarHelp(Hlp::AddTagLeftClickLast); }, BarPicture(kImL32, 29)},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_SimpleTag>, kBarMouseUp | kBarWheel, kTags,
     AddElement<5>, [](int) { return BarHelp(Hlp::AddSimpleTagLeftClickLast); }, BarPicture(kImL32, 30)},
    // Right adds a first sub-element, the others a last one.
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_SubSimpleTag>, kBarMouseUp, kTags,
     [](const TBarInput &in, int code) {
       // AddPosition would place the element beside the focused one, so the sub-element positions
       // are chosen here. The middle button counts as left: both add a last child. This row has no
       // kBarWheel, so no wheel case is needed.
       return BindRole(in.window, code, &TElementEditor::AddElementAt,
                       in.button == 1 ? epFirstSub : epLastSub, 6);
     },
     [](int) { return BarHelp(Hlp::AddSubSimpleTagLeftClick); }, BarPicture(kImL32, 22)},
    // Left or wheel up moves up.
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_UpDown>, kBarMouseUp | kBarWheel, kTags,
     [](const TBarInput &in, int code) {
       // For a wheel turn only the sign counts: a delta of 120 moves up, -120 moves down, and 0
       // would count as down. For a mouse button only left moves up; right and middle both move
       // down.
       const bool up = in.event == TBarEvent::Wheel ? in.wheelDelta > 0 : in.button == 0;
       return BindRole(in.window, code, &TElementEditor::MoveFocusedElement, up);
     },
     [](int) { return BarHelp(Hlp::MoveUpDownLeftClick); }, BarPicture(kImL32, 31)},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Duplicate>, kBarClick, kTags,
     [](const TBarInput &in, int code) {
       return BindRole(in.window, code, &TElementEditor::DuplicateFocusedElement);
     },
     [](int) { return BarHelp(Hlp::DuplicateSelectedElement); }, BarPicture(kImL32, 26)},
    // Right pastes (as sub-element with Shift), the others copy (cut with Shift).
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Copy>, kBarMouseUp, kTags,
     [](const TBarInput &in, int code) {
       // Shift is passed to both roles but means something different in each: asSubElement when
       // pasting, cut when copying. So Shift with the right button pastes as a sub-element, Shift
       // with the left or middle button cuts, and the middle button without Shift copies just as
       // the left one does.
       return in.button == 1 ? BindRole(in.window, code, &TElementEditor::PasteCopiedElement, WithShift(in))
                             : BindRole(in.window, code, &TElementEditor::CopyFocusedElement, WithShift(in));
     },
     [](int) { return BarHelp(Hlp::CopyCutPasteLeftClick); }, BarPicture(kImL32, 32)},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Delete>, kBarClick, kTags,
     [](const TBarInput &in, int code) {
       return BindRole(in.window, code, &TElementEditor::DeleteFocusedElement);
     },
     [](int) { return BarHelp(Hlp::DeleteSelectedElement); }, BarPicture(kImL32, 27)},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Play>, kBarClick, kTags,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TVideoPlayer::PlayVideo); },
     [](int) { return BarHelp(Hlp::PlayMatroskaFileOpenXml); }, BarPicture(kImL32, 58)},
    {ControlOf<&TTagsControlBar::SpB_MT_Ctrlbar_Tags_Settings>, kBarClick, kTags,
     [](const TBarInput &in, int) {
       // The settings are reached through a host of the window and not through an editor's role,
       // so the editor code is not needed and its parameter stays unnamed.
       return BindHost<TSettingsPageHost>(in.window, &TSettingsPageHost::ShowSettingsSheet,
                                          TSettingsTarget::OfPreviousEditor);
     },
     [](int) { return BarHelp(Hlp::OpenSettings); }, BarPicture(kImL32, 46)},
};

// These are the panel's fields for the UID, the tag name and the tag value. A row holds only the
// control; which key does what is not decided here.
constexpr THotkeyComponentRow<TTagsEditSheet> kTagsEditSheetHotkeyComponents[] = {
    {ControlOf<&TTagsEditSheet::LaE_MT_Edit_TagTargetUID>},
    {ControlOf<&TTagsEditSheet::CoB_MT_Edit_TagSimpleTag_Name>},
    {ControlOf<&TTagsEditSheet::LaE_MT_Edit_TagSimpleTag_StringBinary>},
};

// The profile tree is listed along with the name field, so keys pressed while a profile is
// selected in the tree are reported as well as those typed into the name.
constexpr THotkeyComponentRow<TTagsProfilesSheet> kTagsProfilesSheetHotkeyComponents[] = {
    {ControlOf<&TTagsProfilesSheet::VST_MkTagsProfiles>},
    {ControlOf<&TTagsProfilesSheet::LaE_MkTagsProfiles_Name>},
};

// The file bar: the right button appends (open) or saves quietly (save, save as); the middle
// button saves every tab.

// The save button's help names the middle click that saves every tab.
TBarHelp SaveHelp(Hlp text) {
  // Joins two separate texts with a space, because the middle click sentence is a text of its own.
  // Both are fetched on each call instead of being stored in the constexpr table, so the table
  // holds no text of a particular language.
  return {CurrentText(text) + QLatin1Char(' ') + CurrentText(Dlg::MiddleClickSavesFilesAll), true};
}

// Each row answers the mouse release, since each handler reads which button it was. The two open
// buttons go to a host of the window and need no editor code; the two save buttons call shared
// file bar routines, and therefore check for the editor's role themselves.
constexpr TBarCommandRow<TTagsFileBar> kTagsFileBarCommands[] = {
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_OpenFiles>, kBarMouseUp, kTags,
     [](const TBarInput &in, int) {
       // The flag is true for the right button only, which means append; left and middle both open
       // without appending.
       return BindHost<TFileImportHost>(in.window, &TFileImportHost::OpenFiles, in.button == 1);
     },
     [](int) { return BarHelp(Hlp::OpenTagsXmlMatroskaFiles); }, BarPicture(kImL32, 21)},
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_OpenFolder>, kBarMouseUp, kTags,
     [](const TBarInput &in, int) {
       // Same rule as for files: only the right button passes true for append.
       return BindHost<TFileImportHost>(in.window, &TFileImportHost::OpenDiscFolder, in.button == 1);
     },
     [](int) { return BarHelp(Hlp::SelectFolderTagsXmlMatroska); }, BarPicture(kImL32, 47)},
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_FileSaveAs>, kBarMouseUp, kTags,
     [](const TBarInput &in, int code) {
       // FilebarSaveAs is a free function, not a method of a role, so BindRole cannot be used and
       // the role is looked up by hand. Without a saving editor under this code the result is an
       // empty action.
       if (!EditorsOf(in.window).Has<TSavingEditor>(code))
         return TBarAction();
       // The input arrives by reference and may be gone by the time the action runs, so what is
       // needed is copied into the lambda: the window, the quiet flag (true for the right button)
       // and the code.
       return TBarAction([window = QPointer<const TFrm_uvo>(in.window), f = in.button == 1, code] {
         // The QPointer becomes null when the window is destroyed, so an action that outlives its
         // window does nothing instead of reaching a dead object.
         if (window)
           FilebarSaveAs(window, f, code);
       });
     },
     [](int) { return BarHelp(Dlg::SaveTagsXmlNewFile); }, BarPicture(kImL32, 21)},
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_FileSave>, kBarMouseUp, kTags,
     [](const TBarInput &in, int code) {
       const TEditorTable &editors = EditorsOf(in.window);
       // The role depends on the button: the middle one saves every tab and needs the tabbed
       // editor, the others save the current file and need the saving editor. With only
       // TSavingEditor registered under the code, a left click gets an action and a middle click
       // gets none.
       const bool hasRole =
           in.button == 2 ? editors.Has<TTabbedEditor>(code) : editors.Has<TSavingEditor>(code);
       if (!hasRole)
         return TBarAction();
       // Here the button number itself is handed on, not a flag as in Save As, because FilebarSave
       // has three cases to tell apart: save, save quietly and save every tab.
       return TBarAction([window = QPointer<const TFrm_uvo>(in.window), b = in.button, code] {
         if (window)
           FilebarSave(window, b, code);
       });
     },
     [](int) { return SaveHelp(Hlp::SaveTagsXmlImmediatelyMatroska); }, BarPicture(kImL32, 21)},
};

using P = TTextProperty;

// The captions of the edit sheet's controls, written again on each language switch.
constexpr TCaptionRow<TTagsEditSheet> kTagsEditSheetCaptions[] = {
    {ControlOf<&TTagsEditSheet::Lbl_MT_Edit_Tags_ActRng>, P::Caption, -1, "{ActionRange}"},
    {ControlOf<&TTagsEditSheet::Lbl_MT_Edit_Tags_TagCountMax>, P::Caption, -1, "{TagCount}"},
    {ControlOf<&TTagsEditSheet::Lbl_MT_Edit_TagTargetUIDs>, P::Caption, -1, "{TargetUids2}"},
    {ControlOf<&TTagsEditSheet::Lbl_MT_Edit_TagTargetUIDType>, P::Caption, -1, "{TagUIDType}"},
    {ControlOf<&TTagsEditSheet::Lbl_MT_Edit_TagTargets_ActRng>, P::Caption, -1, "{ActionRange}"},
    {ControlOf<&TTagsEditSheet::Lbl_MT_Edit_TagSimpleTag_ActRng>, P::Caption, -1, "{ActionRange}"},
    {ControlOf<&TTagsEditSheet::ChB_MT_Edit_Tags_ActRng>, P::Caption, -1, "{AllTags}"},
    {ControlOf<&TTagsEditSheet::ChB_MT_Edit_Tags_ActRngALL>, P::Caption, -1, "{AllTabs}"},
    {ControlOf<&TTagsEditSheet::BiB_MT_Edit_Tags_ConsolidateSimpleTag>, P::Caption, -1,
     "{ConsolidateAllSimpleTagFirst}"},
    {ControlOf<&TTagsEditSheet::LiV_MT_Edit_TagTargetUIDs>, P::Columns, 0, "{TagUIDType}"},
    {ControlOf<&TTagsEditSheet::CoB_MT_Edit_TagTargetTypeValue>, P::Items, 0, "{AreNotUsing}"},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagTargetType>, P::ItemsEx, 0, "{AreNotUsing}", true},
    {ControlOf<&TTagsEditSheet::ChB_MT_Edit_TagTargets_ActRngALL>, P::Caption, -1, "{AllTabs}"},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagTargets_ActRngOptions>, P::ItemsEx, 0, "{Disabled}", true},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagTargets_ActRngOptions>, P::ItemsEx, 1, "{AllTargets}", true},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagTargets_ActRngOptions>, P::ItemsEx, 2, "{AllTargetsTags}",
     true},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagTargets_ActRngOptions>, P::ItemsEx, 3,
     "{TargetsTagsSelectedOne}", true},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagTargets_ActRngOptions>, P::ItemsEx, 4, "{FixedNumberTargets}",
     true},
    {ControlOf<&TTagsEditSheet::Lbl_MT_Edit_TagSimpleTag_Lng>, P::Caption, -1, "{Language}"},
    {ControlOf<&TTagsEditSheet::ChB_MT_Edit_TagSimpleTag_LngDef>, P::Caption, -1, "{DefaultLanguage}"},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagSimpleTag_ActRngOptions>, P::ItemsEx, 0, "{Disabled}", true},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagSimpleTag_ActRngOptions>, P::ItemsEx, 1, "{AllSimpleTags}",
     true},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagSimpleTag_ActRngOptions>, P::ItemsEx, 2, "{AllSimpleTagsTags}",
     true},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagSimpleTag_ActRngOptions>, P::ItemsEx, 3, "{AllSimpleTagsTag}",
     true},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagSimpleTag_ActRngOptions>, P::ItemsEx, 4,
     "{SimpleTagsSelectedSameHigher}", true},
    {ControlOf<&TTagsEditSheet::CBE_MT_Edit_TagSimpleTag_ActRngOptions>, P::ItemsEx, 5,
     "{FixedNumberSimpleTags}", true},
    {ControlOf<&TTagsEditSheet::ChB_MT_Edit_TagSimpleTag_ActRngALL>, P::Caption, -1, "{AllTabs}"},
    {ControlOf<&TTagsEditSheet::LaE_MT_Edit_TagSimpleTag_StringBinary>, P::EditLabelCaption, -1,
     "{StringOrBinary}"},
};

// The file bar's captions, written again on each language switch.
constexpr TCaptionRow<TTagsFileBar> kTagsFileBarCaptions[] = {
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_OpenFiles>, TTextProperty::Caption, -1, "{File}"},
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_OpenFolder>, TTextProperty::Caption, -1, "{Folder}"},
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_FileSaveAs>, TTextProperty::Caption, -1, "{SaveAs}"},
    {ControlOf<&TTagsFileBar::SpB_MT_FiBa_FileSave>, TTextProperty::Caption, -1, "{Save}"},
};

// The captions of the tree and header menus' items, written again on each language switch.
constexpr TActionCaptionRow<TTagsTreeMenus> kTagsTreeMenuCaptions[] = {
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VSTHeader_ColFixDefault>, "{MainColumnDefaultBehavior}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VSTHeader_ColFixXMLElement>, "{MainColumnXmlElement}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VSTHeader_ColFixTagName>, "{MainColumnTagName}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VSTHeader_ColFixTagString>, "{MainColumnTagString}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VSTHeader_ResetCols>, "{ResetAllColumns}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VSTHeader_ShowColXMLIndex>, "{XmlIndex}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VSTHeader_ShowColXMLElement>, "{XmlElement}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VSTHeader_ShowColLanguage>, "{Language}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_TagsAddLast>, "{InsertTags}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_TagAddLast>, "{InsertTag}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_SimpleTagAddLast>, "{InsertSimpleTag}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_SubSimpleTagAddLast>, "{InsertSubSimpleTag}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_Duplicate>, "{DuplicateSelectedElement}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_MoveUp>, "{MoveSelectedElementOneUp}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_MoveDown>, "{MoveSelectedElementOneDown}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_Delete>, "{DeleteSelectedElement}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_AllNodes>, "{AllNodes}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_AllNodes_Expand>, "{Expand}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_AllNodes_Collapse>, "{Collapse}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_AllNodes_Clear>, "{Delete}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_Copy>, "{CopyElement}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_Cut>, "{CutElement}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_Paste>, "{PasteElement}"},
    {ActionOf<&TTagsTreeMenus::Mit_MT_Tags_VST_PasteSub>, "{PasteSimpleTagAsSubSimpleTag}"},
};

}  // namespace

// One DeclareSheet exists per group of controls, and the argument's type picks it. The tables are
// constexpr at namespace scope and last as long as the program, so they stay valid after this
// returns.
void DeclareSheet(const TTagsEditSheet &sheet) {
  DeclareAccessibleNames(sheet, kTagsEditSheetNames);
  DeclareHotkeyComponents(sheet, kTagsEditSheetHotkeyComponents);
  // In the caption table, the number is the position of an item or column, and -1 stands where the
  // property has none. The range boxes have rows for items 0 to 4 (Targets) and 0 to 5
  // (SimpleTag), so reordering their items means renumbering the rows, or texts land on the wrong
  // choice.
  DeclareCaptions(sheet, TTextSection::MkTools, kTagsEditSheetCaptions);
}

// The captions of the profiles sheet's controls, written again on each language switch.
constexpr TCaptionRow<TTagsProfilesSheet> kTagsProfilesSheetCaptions[] = {
    {ControlOf<&TTagsProfilesSheet::Lbl_MkTagsProfiles_ActRng>, P::Caption, -1, "{ActionRange}"},
    {ControlOf<&TTagsProfilesSheet::Lbl_MkTagsProfiles_Info>, P::Caption, -1, "{ProfileOverview}"},
    {ControlOf<&TTagsProfilesSheet::CBE_MkTags_UseTagValues>, P::ItemsEx, 2, "SimpleTag - {StringOrBinary}",
     true},
    {ControlOf<&TTagsProfilesSheet::CBE_MkTags_UseTagValues>, P::ItemsEx, 4, "SimpleTag - {Language}", true},
    {ControlOf<&TTagsProfilesSheet::CBE_MkTags_UseTagValues>, P::ItemsEx, 5, "SimpleTag - {DefaultLanguage}",
     true},
    {ControlOf<&TTagsProfilesSheet::CBE_MkTags_UseTagValues>, P::ItemsEx, 9, "Targets - {TargetUids2}", true},
    {ControlOf<&TTagsProfilesSheet::SpB_MkTagsProfilesStart>, P::Caption, -1, "{ActivateTagsProfiles}"},
    {ControlOf<&TTagsProfilesSheet::TaS_MT_Edit_MTProfiles>, P::Caption, -1, "{TagsProfiles}"},
    {ControlOf<&TTagsProfilesSheet::ChB_MkTagsProfiles_ActRngALL>, P::Caption, -1, "{AllTabs}"},
    {ControlOf<&TTagsProfilesSheet::SpB_MkTagsProfiles_ApplyData>, P::Caption, -1, "{Apply}*"},
    {ControlOf<&TTagsProfilesSheet::SpB_MkTagsProfiles_Append>, P::Caption, -1, "{Append}"},
    {ControlOf<&TTagsProfilesSheet::LaE_MkTagsProfiles_Name>, P::EditLabelCaption, -1, "{ProfileName}"},
    {ControlOf<&TTagsProfilesSheet::SpB_MkTagsProfiles_NameChange>, P::Caption, -1, "{ChangeName}"},
    {ControlOf<&TTagsProfilesSheet::VST_MkTagsProfiles>, P::Columns, 0, "{TagsProfiles}"},
};

// Works like the edit sheet's overload, with the profiles sheet's own three tables.
void DeclareSheet(const TTagsProfilesSheet &sheet) {
  DeclareAccessibleNames(sheet, kTagsProfilesSheetNames);
  DeclareHotkeyComponents(sheet, kTagsProfilesSheetHotkeyComponents);
  // Of the tag values box, only items 2, 4, 5 and 9 have rows; the other items are not written
  // from this table. A row may mix fixed words with a name in braces, as "SimpleTag - {Language}"
  // does, so the fixed part stays the same in each language.
  DeclareCaptions(sheet, TTextSection::MkTools, kTagsProfilesSheetCaptions);
}

// The control bar gets commands but no captions: its buttons are told apart by picture and help,
// both of which come from the command rows.
void DeclareSheet(const TTagsControlBar &bar) {
  DeclareBarCommands(bar, kTagsBarCommands);
}

void DeclareSheet(const TTagsFileBar &bar) {
  // These captions belong to the Bars text section, unlike those of the sheets and menus, which
  // are looked up in MkTools. A name moved to the wrong section would not be looked for where its
  // text is.
  DeclareCaptions(bar, TTextSection::Bars, kTagsFileBarCaptions);
  DeclareBarCommands(bar, kTagsFileBarCommands);
}

// Only the wording of the menu items is declared here; what an item runs is not part of this
// table. The rows name actions through ActionOf, where the sheets' rows name controls through
// ControlOf.
void DeclareSheet(const TTagsTreeMenus &menus) {
  DeclareCaptions(menus, TTextSection::MkTools, kTagsTreeMenuCaptions);
}

}  // namespace quillon
