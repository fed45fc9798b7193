// What the chapter editors page's own bars run and their help: the editor bar selects an editor,
// the file bar opens and saves for the active editor, the feature bar opens the chapter tools.
#include "editors/ChapterEditorsBars.h"

#include "headless/import/EditorCode.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

namespace quillon {

namespace {

// ---- Editor bar

// The button's own window selects the editor in its bar.
TBarAction SelectEditor(const TBarInput &in, int code) {
  // The code here is the editor to switch to, a constant given by the row, and not the code of the
  // editor active at the press.
  return RunForWindow(in.window, ChapEditsBarSelectEditor, code);
}

using TEditorsRow = TBarCommandRow<TChapterEditorsBar>;
// The rows accept any editor code and their lambdas leave that parameter unnamed, because
// switching must work whichever editor is active. They have no help function.
constexpr TEditorsRow kEditorsBarCommands[] = {
    {ControlOf<&TChapterEditorsBar::SpB_qN_ChapEditsBa_Matroska>, kBarClick, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectEditor(in, aeMatroska); }, nullptr, BarPicture(kImL16, 0)},
    {ControlOf<&TChapterEditorsBar::SpB_qN_ChapEditsBa_OGG>, kBarClick, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectEditor(in, aeOGG); }, nullptr, BarPicture(kImL16, 1)},
    {ControlOf<&TChapterEditorsBar::SpB_qN_ChapEditsBa_AVCHD>, kBarClick, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectEditor(in, aeAVCHD); }, nullptr, BarPicture(kImL16, 2)},
    {ControlOf<&TChapterEditorsBar::SpB_qN_ChapEditsBa_Converter>, kBarClick, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectEditor(in, aeConverter); }, nullptr, BarPicture(kImL16, 3)},
};

// ---- File bar: the right button appends (open) or saves quietly (save, save as); the middle
// button saves every tab.

// The save button's help names the middle click that saves every tab.
TBarHelp SaveHelp(Hlp text) {
  // Both texts are fetched at each call and joined by one space, so the help follows the language
  // current at that moment.
  return {CurrentText(text) + QLatin1Char(' ') + CurrentText(Dlg::MiddleClickSavesFilesAll), true};
}

// Decides first whether the active editor can do the save asked for, and only then makes the
// action, which hands the button and the code on to FilebarSave.
TBarAction Save(const TBarInput &in, int code) {
  const TEditorTable &editors = EditorsOf(in.window);
  // The middle button saves every tab, so it asks for the tabbed role. The converter is excepted
  // and is asked for the saving role with any button. Button 2 with aeOGG checks TTabbedEditor;
  // button 2 with aeConverter, or button 0 with aeOGG, checks TSavingEditor.
  const bool hasRole = in.button == 2 && code != aeConverter ? editors.Has<TTabbedEditor>(code)
                                                             : editors.Has<TSavingEditor>(code);
  // An empty action is returned when the editor lacks the role, so FilebarSave is not reached for
  // an editor that cannot serve it.
  if (!hasRole)
    return {};
  // The button and code are copied because `in` is a reference that need not outlive this call.
  // The window is held by a QPointer, which becomes null when the window is destroyed, so the
  // action then does nothing instead of using a dangling pointer.
  return [window = QPointer<const TFrm_uvo>(in.window), b = in.button, code] {
    if (window)
      FilebarSave(window, b, code);
  };
}

// Unlike Save, there is no form for every tab: the middle button acts as the left one, and the
// saving role is enough for each editor.
TBarAction SaveAs(const TBarInput &in, int code) {
  if (!EditorsOf(in.window).Has<TSavingEditor>(code))
    return {};
  // f is true just for the right button, the quiet save. Window and values are captured as in
  // Save, with the same check when the action runs.
  return [window = QPointer<const TFrm_uvo>(in.window), f = in.button == 1, code] {
    if (window)
      FilebarSaveAs(window, f, code);
  };
}

using TFileRow = TBarCommandRow<TChapterFileBar>;
// Each row here reads in.button, hence kBarMouseUp throughout instead of kBarClick. All serve the
// converter as well as the tabbed editors, so the help functions branch on the code.
constexpr TFileRow kFileBarCommands[] = {
    {ControlOf<&TChapterFileBar::SpB_qN_FiBa_Open_Files>, kBarMouseUp, kChapterEditorCodes,
     [](const TBarInput &in, int) {
       // True for the right button, which appends; left and middle both pass false. The editor
       // code is not handed over.
       return BindHost<TFileImportHost>(in.window, &TFileImportHost::OpenFiles, in.button == 1);
     },
     [](int code) {
       return BarHelp(code == aeConverter ? Hlp::LoadOneOrMoreSupportedFiles
                                          : Hlp::LoadOneMoreSupportedFiles);
     },
     BarPicture(kImL32, 0)},
    {ControlOf<&TChapterFileBar::SpB_qN_FiBa_Open_DiskFolder>, kBarMouseUp, kChapterEditorCodes,
     [](const TBarInput &in, int) {
       // Same button rule as for files: only button 1 sets the append flag.
       return BindHost<TFileImportHost>(in.window, &TFileImportHost::OpenDiscFolder, in.button == 1);
     },
     [](int code) {
       return BarHelp(code == aeConverter ? Hlp::LoadBluRayDvdFolder : Hlp::LoadBluRayDvdFolderLeft);
     },
     BarPicture(kImL32, 1)},
    {ControlOf<&TChapterFileBar::SpB_qN_FiBa_Files_save_as>, kBarMouseUp, kChapterEditorCodes, SaveAs,
     [](int code) {
       // The converter's text is an Hlp value and the others are Dlg values. These are different
       // types, so they cannot share one conditional expression, and BarHelp is called separately
       // in each branch. The last alternative, the chapters XML text, stands for aeMatroska.
       return code == aeConverter ? BarHelp(Hlp::SaveNewFileCurrentOutput)
                                  : BarHelp(code == aeOGG     ? Dlg::SaveOggOgmTxtNew
                                            : code == aeAVCHD ? Dlg::SaveMultiAVCHDTxtNewFile
                                                              : Dlg::SaveChaptersXmlNewFile);
     },
     BarPicture(kImL32, 2)},
    {ControlOf<&TChapterFileBar::SpB_qN_FiBa_Files_save>, kBarMouseUp, kChapterEditorCodes, Save,
     [](int code) {
       // The converter gets plain BarHelp without the sentence on the middle click, matching Save,
       // which does not treat button 2 as saving every tab for it. The tabbed editors go through
       // SaveHelp, which adds it.
       return code == aeConverter ? BarHelp(Hlp::ImmediatelySaveFileCurrent)
                                  : SaveHelp(code == aeOGG     ? Hlp::SaveOggOgmTxtImmediately
                                             : code == aeAVCHD ? Hlp::SaveMultiAVCHDTxtImmediately
                                                               : Hlp::SaveChaptersXmlImmediately);
     },
     BarPicture(kImL32, 2)},
};

// ---- Feature bar: each chapter tool opens while the button's window serves its tool.

using TFeatureRow = TBarCommandRow<TChapterFeatureBar>;
// The code sets differ by tool: multi chapters, time edit and split are limited to the tabbed
// editors, video playing to Matroska, and the remaining rows serve all chapter editor codes. A
// tool that is to work in the converter needs kChapterEditorCodes.
constexpr TFeatureRow kFeatureBarCommands[] = {
    {ControlOf<&TChapterFeatureBar::SpB_qN_FeatBa_MultiChaps>, kBarClick, kTabbedChapterEditors,
     [](const TBarInput &in, int) { return BindForWindow<TMultiChaptersTool>(in.window, OpenMultiChapters); },
     [](int) { return BarHelp(Hlp::MultiChaptersOpenClose); }, BarPicture(kImL32, 11)},
    {ControlOf<&TChapterFeatureBar::SpB_qN_FeatBa_ChapNaming>, kBarClick, kChapterEditorCodes,
     [](const TBarInput &in, int) { return BindForWindow<TChapterNamingTool>(in.window, OpenChapterNaming); },
     [](int) { return BarHelp(Hlp::ChapterNamingOpenClose); }, BarPicture(kImL32, 10)},
    {ControlOf<&TChapterFeatureBar::SpB_qN_FeatBa_ChapTimeEdit>, kBarClick, kTabbedChapterEditors,
     [](const TBarInput &in, int) { return BindForWindow<TTimeEditTool>(in.window, OpenTimeEdit); },
     [](int) { return BarHelp(Hlp::TimeAdjustmentsChangeFpsMove); }, BarPicture(kImL32, 12)},
    {ControlOf<&TChapterFeatureBar::SpB_qN_FeatBa_SourceFPS>, kBarMouseUp, kChapterEditorCodes,
     [](const TBarInput &in, int) {
       // The flag is true for the left button, so right and middle both give false. The file bar
       // tests the opposite way, with true for the right button.
       return BindForWindow<TAuxiliaryPanelsHost>(in.window, OpenFrameFiles, in.button == 0);
     },
     [](int) { return BarHelp(Hlp::SourceFpsFilesSetOptions); }, BarPicture(kImL32, 14)},
    {ControlOf<&TChapterFeatureBar::SpB_qN_FeatBa_DiskOption>, kBarMouseUp, kChapterEditorCodes,
     [](const TBarInput &in, int) {
       // Shares the host and the left button rule with the row above; only the function opened
       // differs.
       return BindForWindow<TAuxiliaryPanelsHost>(in.window, OpenDiscFiles, in.button == 0);
     },
     [](int) { return BarHelp(Hlp::BdDvdSetOptionsLoad); }, BarPicture(kImL32, 1)},
    {ControlOf<&TChapterFeatureBar::SpB_qN_FeatBa_Settings>, kBarClick, kChapterEditorCodes,
     [](const TBarInput &in, int) {
       return BindForWindow<TSettingsPageHost>(in.window, OpenFeatureSettings);
     },
     [](int) { return BarHelp(Hlp::OpenSettings); }, BarPicture(kImL32, 46)},
    {ControlOf<&TChapterFeatureBar::SpB_qN_FeatBa_ChapSplit>, kBarClick, kTabbedChapterEditors,
     [](const TBarInput &in, int) { return BindForWindow<TSplitChaptersTool>(in.window, OpenSplitChapters); },
     [](int) { return BarHelp(Hlp::SplitChaptersOpenClose); }, BarPicture(kImL32, 57)},
    {ControlOf<&TChapterFeatureBar::SpB_qN_FeatBa_VideoPlay>, kBarClick, EditorCodeSet(aeMatroska),
     [](const TBarInput &in, int code) { return BindRole(in.window, code, &TVideoPlayer::PlayVideo); },
     [](int) { return BarHelp(Hlp::PlayMatroskaFileOpenXml); }, BarPicture(kImL32, 58)},
};

// The editor bar's captions, written again on each language switch.
constexpr TCaptionRow<TChapterEditorsBar> kEditorsBarCaptions[] = {
    {ControlOf<&TChapterEditorsBar::SpB_qN_ChapEditsBa_Matroska>, TTextProperty::Caption, -1, "{Matroska}"},
    {ControlOf<&TChapterEditorsBar::SpB_qN_ChapEditsBa_OGG>, TTextProperty::Caption, -1, "{OggOgm}"},
    {ControlOf<&TChapterEditorsBar::SpB_qN_ChapEditsBa_AVCHD>, TTextProperty::Caption, -1, "{MultiAVCHD}"},
    {ControlOf<&TChapterEditorsBar::SpB_qN_ChapEditsBa_Converter>, TTextProperty::Caption, -1, "{Converter}"},
};

// The file bar's captions, written again on each language switch.
constexpr TCaptionRow<TChapterFileBar> kFileBarCaptions[] = {
    {ControlOf<&TChapterFileBar::SpB_qN_FiBa_Open_Files>, TTextProperty::Caption, -1, "{File}"},
    {ControlOf<&TChapterFileBar::SpB_qN_FiBa_Open_DiskFolder>, TTextProperty::Caption, -1, "{BdDvd}"},
    {ControlOf<&TChapterFileBar::SpB_qN_FiBa_Files_save_as>, TTextProperty::Caption, -1, "{SaveAs}"},
    {ControlOf<&TChapterFileBar::SpB_qN_FiBa_Files_save>, TTextProperty::Caption, -1, "{Save}"},
};

}  // namespace

// Captions and commands are declared separately from two tables over the same controls, so a new
// button in this bar needs a row in each.
void DeclareSheet(const TChapterEditorsBar &bar) {
  DeclareCaptions(bar, TTextSection::Bars, kEditorsBarCaptions);
  DeclareBarCommands(bar, kEditorsBarCommands);
}

// The pictures declared here for save and save as are the Matroska ones; ShowEditorPictures
// replaces them when another editor is shown.
void DeclareSheet(const TChapterFileBar &bar) {
  DeclareCaptions(bar, TTextSection::Bars, kFileBarCaptions);
  DeclareBarCommands(bar, kFileBarCommands);
}

// No captions are declared for this bar: its buttons have just pictures and help, so a new tool
// needs a single row.
void DeclareSheet(const TChapterFeatureBar &bar) {
  DeclareBarCommands(bar, kFeatureBarCommands);
}

}  // namespace quillon
