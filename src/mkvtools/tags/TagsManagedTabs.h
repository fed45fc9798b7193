// The tags editor's tabs as the tab manager and the closing questions see them.
#pragma once

#include "shell/tabs/ManagedTabs.h"

namespace quillon {

class TMT_Tags;

// Without the editor (nullptr) its tabs are its title only.
TManagedTabs TagsManagedTabs(TMT_Tags *editor);

}  // namespace quillon
