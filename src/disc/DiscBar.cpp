// What the disc bar's buttons run: each selects its disc kind's sheet.
#include "disc/DiscBar.h"

#include "headless/import/EditorCode.h"
#include "shell/app/PageCommands.h"
#include "shell/texts/PageCaptions.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

TBarAction SelectDisc(int code) {
  return [code] { Disc2mkvBarSelectDisc(code); };
}

constexpr TBarCommandRow<TDiscBar> kDiscBarCommands[] = {
    {ControlOf<&TDiscBar::SpB_D2mkvBar_Bluray>, kBarClick, kAnyEditorCode,
     [](const TBarInput &, int) { return SelectDisc(aeBD2mkv); }, nullptr, BarPicture(kImL16, 51)},
    {ControlOf<&TDiscBar::SpB_D2mkvBar_DVD>, kBarClick, kAnyEditorCode,
     [](const TBarInput &, int) { return SelectDisc(aeDVD2mkv); }, nullptr, BarPicture(kImL16, 40)},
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
