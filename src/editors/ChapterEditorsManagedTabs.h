// The tabs of the three chapter editors as the tab manager and the closing questions see them.
#pragma once

#include "shell/tabs/ManagedTabs.h"

namespace quillon {

TManagedTabs MatroskaManagedTabs();
TManagedTabs OggManagedTabs();
TManagedTabs AvchdManagedTabs();

}  // namespace quillon
