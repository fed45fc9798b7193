#include "model/base/MemoryUse.h"

#include <cstdlib>  // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quillon {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Blocks up to 32 MB (glibc's upper limit for this setting) come from the heap rather than
  // from mappings of their own, and up to 256 MB of free memory at the top of the heap stay with
  // the program. Setting these values also stops glibc from adjusting them as it goes.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}  // namespace quillon
