// What the multiple Matroska files tool declares about its controls: the names on the accessibility
// bus of the buttons that show no caption (the caption they would have or the first line of their
// help), what the control bar's buttons run and their help, and which controls report their keys
// to the component hotkeys.
#include "mkvtools/multimkv/MultiMKVControls.h"

#include "headless/import/EditorCode.h"
#include "shell/app/PageCommands.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTreeView>

namespace quillon {

namespace {

// Controls are named by pointers to members, so renaming or removing one in the controls class
// breaks the build here instead of leaving a button silently unnamed. The text of each row is a
// key of the shared help, dialogue or component texts, not a literal caption. A new button without
// a caption needs its own row.
constexpr TAccessibleNameRow<TMkToolsMultiMKVControls> kMkToolsMultiMKVControlsNames[] = {
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_PathMKV>, Hlp::LoadMatroskaFileRightClick},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_ChapterXML>, Dlg::LoadXmlMatroskaChapterFile},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_EditionNameFavs>, Cmp::OpenTextFavorites},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_EditionDef>, Hlp::UseSelectedEditionDefaultEdition},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_Del>, Hlp::DeleteEditionSegment},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_Clear>, Hlp::DeleteAll},
};

// The control bar: what each button runs in the multi-file tool and its help.
constexpr unsigned kCodes = EditorCodeSet(aeMTMultiMKV);
// A row joins a button to the mouse event it reacts to, the editor codes it applies to, a function
// that builds its command, a function that gives its help, and its picture. The functions capture
// nothing, which lets the table be a compile-time constant; all they need arrives in the TBarInput
// and the editor code. BindRole gets a method of a role class, such as TMatroskaTool, TVideoPlayer
// or TMultiMKVTool, so the table does not depend on the tool's own class.
constexpr TBarCommandRow<TMkToolsMultiMKVControls> kMkToolsMultiMKVBarCommands[] = {
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKVStart>, kBarClick, kCodes,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TMatroskaTool::StartTool); },
     [](int) { return BarHelp(Hlp::StartMatroskaMultiMkv); }, BarPicture(kImL48, 2)},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKVPlay>, kBarClick, kCodes,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TVideoPlayer::PlayVideo); },
     [](int) { return BarHelp(Hlp::PlayMatroskaFileOpenXml, true); }, BarPicture(kImL32, 58)},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKVAddEdition>, kBarClick, kCodes,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TMatroskaTool::AddToolEdition); },
     [](int) { return BarHelp(Hlp::AddNewEditionAllSelected, true); }, BarPicture(kImL32, 64)},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKVAddPart>, kBarClick, kCodes,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TMatroskaTool::AddToolPart); },
     [](int) { return BarHelp(Hlp::AddAllSelectedChapterSegments, true); }, BarPicture(kImL32, 65)},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKVReset>, kBarClick, kCodes,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TMatroskaTool::ResetTool); },
     [](int) { return BarHelp(Hlp::ExitMatroskaMultiMkv); }, BarPicture(kImL48, 1)},
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_Join>, kBarClick, kCodes,
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TMultiMKVTool::JoinFiles); },
     [](int) { return BarHelp(Hlp::ChooseFolderMatroskaFilesMerge, true); }, BarPicture(kImL32, 52)},
    // The left button analyses the file anew after putting its backups back.
    {ControlOf<&TMkToolsMultiMKVControls::SpB_MT_MultiMKV_Undo>, kBarMouseUp, kCodes,
     [](const TBarInput &in, int code) {
       // The command takes the mouse button as a yes or no: button 0, the left one, passes true,
       // and every other button passes false. This is why the row listens to the mouse release,
       // while the other rows use a plain click.
       return BindRole(in.window, code, &TMultiMKVTool::RestoreBackups, in.button == 0);
     },
     [](int) { return BarHelp(Hlp::RestoreOriginalChaptersTags, true); }, BarPicture(kImL32, 69)},
};

// Just the two trees are listed, so the tool's edit fields, boxes and buttons are not declared as
// hotkey components here. A further control that should report its keys needs a row in this table.
constexpr THotkeyComponentRow<TMkToolsMultiMKVControls> kMkToolsMultiMKVControlsHotkeyComponents[] = {
    {ControlOf<&TMkToolsMultiMKVControls::VST_MT_MultiMKV_Parts>},
    {ControlOf<&TMkToolsMultiMKVControls::VST_MT_MultiMKV_Editions>},
};

using P = TTextProperty;

// The captions of the tool's controls, written again on each language switch.
constexpr TCaptionRow<TMkToolsMultiMKVControls> kMultiMKVControlsCaptions[] = {
    {ControlOf<&TMkToolsMultiMKVControls::LaE_MT_MultiMKV_PathMKV>, P::EditLabelCaption, -1,
     "{MatroskaFilePath}"},
    {ControlOf<&TMkToolsMultiMKVControls::LaE_MT_MultiMKV_EndTimeMKV>, P::EditLabelCaption, -1,
     "{LastEndTimeStamp}"},
    {ControlOf<&TMkToolsMultiMKVControls::ChB_MT_MultiMKV_Split>, P::Caption, -1, "{SplitMultiMkv}"},
    {ControlOf<&TMkToolsMultiMKVControls::VST_MT_MultiMKV_Parts>, P::Columns, 1, "{ChapterSegment}"},
    {ControlOf<&TMkToolsMultiMKVControls::VST_MT_MultiMKV_Parts>, P::Columns, 2, "{StartTimeEndTime}"},
    {ControlOf<&TMkToolsMultiMKVControls::Lbl_MT_MultiMKV_ChapOptions>, P::Caption, -1, "{ChapterOptions}"},
    {ControlOf<&TMkToolsMultiMKVControls::CBE_MT_MultiMKV_ChapOptions>, P::ItemsEx, 0,
     "{NoChaptersInvisible}"},
    {ControlOf<&TMkToolsMultiMKVControls::CBE_MT_MultiMKV_ChapOptions>, P::ItemsEx, 1,
     "{OneChapterPerSegment}"},
    {ControlOf<&TMkToolsMultiMKVControls::CBE_MT_MultiMKV_ChapOptions>, P::ItemsEx, 2,
     "{TakeOverExternalChapters}"},
    {ControlOf<&TMkToolsMultiMKVControls::LaE_MT_MultiMKV_ChapterXML>, P::EditLabelCaption, -1,
     "{XmlMatroskaChaptersFile}"},
    {ControlOf<&TMkToolsMultiMKVControls::LaE_MT_MultiMKV_EditionName>, P::EditLabelCaption, -1,
     "{EditionName}"},
    {ControlOf<&TMkToolsMultiMKVControls::VST_MT_MultiMKV_Editions>, P::Columns, 1, "{EditionSegment}"},
    {ControlOf<&TMkToolsMultiMKVControls::CBE_MT_MultiMKV_SpliOptions>, P::ItemsEx, 0, "{ExtractEditions}"},
    {ControlOf<&TMkToolsMultiMKVControls::CBE_MT_MultiMKV_SpliOptions>, P::ItemsEx, 1,
     "{ExtractSegmentsButNoDouble}"},
    {ControlOf<&TMkToolsMultiMKVControls::CBE_MT_MultiMKV_SpliOptions>, P::ItemsEx, 2,
     "{AlwaysExtractAllSegments}"},
};

}  // namespace

// Applies the four tables above to one set of controls, so an entry in a table has no effect until
// this has been called for the sheet.
void DeclareSheet(const TMkToolsMultiMKVControls &sheet) {
  DeclareAccessibleNames(sheet, kMkToolsMultiMKVControlsNames);
  DeclareBarCommands(sheet, kMkToolsMultiMKVBarCommands);
  DeclareHotkeyComponents(sheet, kMkToolsMultiMKVControlsHotkeyComponents);
  // The number in a caption row picks the part of the control that gets the text: a column for the
  // trees, an item for the combo boxes, and -1 where the property has no parts. Both trees start
  // at column 1, so column 0 gets no caption from this table. Items are matched by position, so
  // putting a new choice in the middle of a combo box means renumbering the rows after it.
  DeclareCaptions(sheet, TTextSection::MkTools, kMultiMKVControlsCaptions);
}

}  // namespace quillon
