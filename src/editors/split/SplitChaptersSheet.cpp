// The names on the accessibility bus of the buttons of the chapter splitting tool's sheet that show no
// caption: the caption they would have or the first line of their help.
#include "editors/split/SplitChaptersSheet.h"

#include "shell/texts/PageDeclarations.h"
#include "shell/window/Controls.h"

namespace quillon {

namespace {

constexpr TAccessibleNameRow<TSplitChaptersSheet> kSplitChaptersSheetNames[] = {
    {ControlOf<&TSplitChaptersSheet::SpB_SplitChaps_Add>, Cmp::Add},
    {ControlOf<&TSplitChaptersSheet::SpB_SplitChaps_Edit>, Hlp::EditSplit},
    {ControlOf<&TSplitChaptersSheet::SpB_SplitChaps_Del>, Hlp::LeftClickDeleteRightClick},
};

}  // namespace

void DeclareSheet(const TSplitChaptersSheet &sheet) {
  DeclareAccessibleNames(sheet, kSplitChaptersSheetNames);
}

}  // namespace quillon
