// Which edits of the window a drop fills: each edit the drop routing puts a dropped name into has
// its control here. The controls that take a dropped file for a purpose of their own are declared
// by their pages (PageKeys.h). The routing itself knows no control.
#pragma once

#include "headless/import/DropTargets.h"

#include <QString>

namespace quillon {

// The name of the edit a drop puts its first name into.
QString DropEditName(TDropEdit edit);

}  // namespace quillon
