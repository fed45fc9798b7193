// The tags editor's tabs as the tab manager and the closing questions see them.
#pragma once

#include "shell/tabs/ManagedTabs.h"

namespace quillon {

TManagedTabs TagsManagedTabs();

}  // namespace quillon
