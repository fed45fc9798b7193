// What the Matroska tools bar's buttons run and their help: each selects its tool.
#include "mkvtools/MatroskaToolsPage.h"

#include "headless/import/EditorCode.h"
#include "shell/app/PageCommands.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

TBarAction SelectTool(int code) {
  return [code] { MkEditsBarSelectTool(code); };
}

constexpr TBarCommandRow<TMkToolsBar> kToolsBarCommands[] = {
    {ControlOf<&TMkToolsBar::SpB_MToolBar_Tags>, kBarClick, kAnyEditorCode,
     [](const TBarInput &, int) { return SelectTool(aeMTTags); },
     [](int) { return BarHelp(Hlp::CreateEditMatroskaTagsXml); }, BarPicture(kImL16, 53)},
    {ControlOf<&TMkToolsBar::SpB_MToolBar_Menu>, kBarClick, kAnyEditorCode,
     [](const TBarInput &, int) { return SelectTool(aeMTMenu); },
     [](int) { return BarHelp(Hlp::EditorCreateMatroskaMenusMenu); }, BarPicture(kImL16, 54)},
    {ControlOf<&TMkToolsBar::SpB_MToolBar_MultiMKV>, kBarClick, kAnyEditorCode,
     [](const TBarInput &, int) { return SelectTool(aeMTMultiMKV); }, nullptr, BarPicture(kImL16, 118)},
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
