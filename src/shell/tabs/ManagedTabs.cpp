#include "shell/tabs/ManagedTabs.h"

#include "shell/app/ProgramComposition.h"

namespace quillon {

TManagedTabs ManagedTabsOf(int code) {
  return ProgramComposition().ManagedTabsOf(code);
}

}  // namespace quillon
