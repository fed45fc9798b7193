// Every benchmark program runs with the heap settings the program itself starts with.
#include "model/base/MemoryUse.h"

namespace {

[[maybe_unused]] const bool kMemorySettings = (quillon::KeepFreedMemoryForReuse(), true);

}  // namespace
