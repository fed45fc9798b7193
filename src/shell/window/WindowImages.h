// The pictures of the main window's image lists (ImL_16, ImL_24, ImL_32), for the pages and
// panels that show them.
#pragma once

#include <QIcon>

namespace quillon {

// Picture `index` of the window's image list `list`; none before the window, for a list it does
// not have or an index outside the list.
QIcon WindowImage(const char *list, int index);

}  // namespace quillon
