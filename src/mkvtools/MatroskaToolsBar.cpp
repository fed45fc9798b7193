// What the Matroska tools bar's buttons run and their help: each selects its tool.
#include "mkvtools/MatroskaToolsPage.h"

#include "headless/import/EditorCode.h"
#include "shell/app/PageCommands.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

// The button's own window selects the editor in its bar.
TBarAction SelectTool(const TBarInput &in, int code) {
  return RunForWindow(in.window, MkEditsBarSelectTool, code);
}

constexpr TBarCommandRow<TMkToolsBar> kToolsBarCommands[] = {
    {ControlOf<&TMkToolsBar::SpB_MToolBar_Tags>, kBarClick, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectTool(in, aeMTTags); },
     [](int) { return BarHelp(Hlp::CreateEditMatroskaTagsXml); }, BarPicture(kImL16, 53)},
    {ControlOf<&TMkToolsBar::SpB_MToolBar_Menu>, kBarClick, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectTool(in, aeMTMenu); },
     [](int) { return BarHelp(Hlp::EditorCreateMatroskaMenusMenu); }, BarPicture(kImL16, 54)},
    {ControlOf<&TMkToolsBar::SpB_MToolBar_MultiMKV>, kBarClick, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectTool(in, aeMTMultiMKV); }, nullptr, BarPicture(kImL16, 118)},
};

// The tools bar's captions, written again on each language switch.
constexpr TCaptionRow<TMkToolsBar> kToolsBarCaptions[] = {
    {ControlOf<&TMkToolsBar::SpB_MToolBar_Tags>, TTextProperty::Caption, -1, "{MatroskaTags}"},
    {ControlOf<&TMkToolsBar::SpB_MToolBar_Menu>, TTextProperty::Caption, -1, "{MatroskaMenu}"},
    {ControlOf<&TMkToolsBar::SpB_MToolBar_MultiMKV>, TTextProperty::Caption, -1, "{MultiMkv}"},
};

}  // namespace

void DeclareSheet(const TMkToolsBar &bar) {
  DeclareCaptions(bar, TTextSection::Bars, kToolsBarCaptions);
  DeclareBarCommands(bar, kToolsBarCommands);
}

}  // namespace quillon
