// The names on the accessibility bus of the buttons of the multiple chapters tool's sheet that show no
// caption: the caption they would have or the first line of their help.
// Also which of its controls take dropped files, and what for.
#include "editors/multichaps/MultiChapsSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"
#include "shell/window/PageKeys.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TMultiChapsSheet> kMultiChapsSheetNames[] = {
    {ControlOf<&TMultiChapsSheet::SpB_MultiChaps_Depend_TimeMovie>, Hlp::LoadDurationFilesQuillonExtract},
};

constexpr TDropTargetRow<TMultiChapsSheet> kMultiChapsSheetDropTargets[] = {
    {ControlOf<&TMultiChapsSheet::LaE_MultiChaps_Depend_TimeMovie>, TDropTarget::MultiChapsMovie},
    {ControlOf<&TMultiChapsSheet::SpB_MultiChaps_Depend_TimeMovie>, TDropTarget::MultiChapsMovie},
};

}  // namespace

void DeclareSheet(const TMultiChapsSheet &sheet) {
  DeclareAccessibleNames(sheet, kMultiChapsSheetNames);
  DeclareDropTargets(sheet, kMultiChapsSheetDropTargets);
}

}  // namespace quillon
