#include "model/base/IntegerLists.h"

namespace quillon {
// Compiled once here instead of in every user.
template class TIntegerListOf<int64_t>;
template class TIntegerListOf<int32_t>;
}  // namespace quillon
