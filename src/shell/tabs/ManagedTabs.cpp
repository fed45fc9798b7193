/*
 * Hands the lookup to the program's composition; a null window gets a default-constructed
 * TManagedTabs.
 */
#include "shell/tabs/ManagedTabs.h"

#include "shell/app/ProgramComposition.h"

namespace quillon {

TManagedTabs ManagedTabsOf(const TFrm_uvo *window, int code) {
  return window ? ProgramComposition().ManagedTabsOf(*window, code) : TManagedTabs{};
}

}  // namespace quillon
