// The names on the accessibility bus of the buttons of the multiple chapters tool's sheet that show no
// caption: the caption they would have or the first line of their help.
#include "editors/multichaps/MultiChapsSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TMultiChapsSheet> kMultiChapsSheetNames[] = {
    {ControlOf<&TMultiChapsSheet::SpB_MultiChaps_Depend_TimeMovie>, Hlp::LoadDurationFilesQuillonExtract},
};

}  // namespace

void DeclareSheet(const TMultiChapsSheet &sheet) {
  DeclareAccessibleNames(sheet, kMultiChapsSheetNames);
}

}  // namespace quillon
