// The tabs of the three chapter editors as the tab manager and the closing questions see them.
// Without its editor (nullptr) an editor's tabs are its titles only.
#pragma once

#include "shell/tabs/ManagedTabs.h"

namespace quillon {

class TAVCHD;
class TMatroska;
class TOGG;

TManagedTabs MatroskaManagedTabs(TMatroska *editor);
TManagedTabs OggManagedTabs(TOGG *editor);
TManagedTabs AvchdManagedTabs(TAVCHD *editor);

}  // namespace quillon
