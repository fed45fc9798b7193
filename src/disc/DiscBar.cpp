// What the disc bar's buttons run: each selects its disc kind's sheet.
#include "disc/DiscBar.h"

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
TBarAction SelectDisc(const TBarInput &in, int code) {
  return RunForWindow(in.window, Disc2mkvBarSelectDisc, code);
}

constexpr TBarCommandRow<TDiscBar> kDiscBarCommands[] = {
    {ControlOf<&TDiscBar::SpB_D2mkvBar_Bluray>, kBarClick, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectDisc(in, aeBD2mkv); }, nullptr, BarPicture(kImL16, 51)},
    {ControlOf<&TDiscBar::SpB_D2mkvBar_DVD>, kBarClick, kAnyEditorCode,
     [](const TBarInput &in, int) { return SelectDisc(in, aeDVD2mkv); }, nullptr, BarPicture(kImL16, 40)},
};

// The disc bar's captions, written again on each language switch.
constexpr TCaptionRow<TDiscBar> kDiscBarCaptions[] = {
    {ControlOf<&TDiscBar::SpB_D2mkvBar_Bluray>, TTextProperty::Caption, -1, "{BluRay2mkv}"},
    {ControlOf<&TDiscBar::SpB_D2mkvBar_DVD>, TTextProperty::Caption, -1, "{DVD2mkv}"},
};

}  // namespace

void DeclareSheet(const TDiscBar &bar) {
  DeclareCaptions(bar, TTextSection::Bars, kDiscBarCaptions);
  DeclareBarCommands(bar, kDiscBarCommands);
}

}  // namespace quillon
