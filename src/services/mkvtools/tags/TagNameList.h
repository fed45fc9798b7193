// The items of the SimpleTag name lists (the tags editor's and the settings page's): the
// official names, each group after its separator row (a title between underscores, starting with
// ten of them).
#pragma once

#include <QStringList>

namespace quillon {

QStringList TagNameListItems();

}  // namespace quillon
