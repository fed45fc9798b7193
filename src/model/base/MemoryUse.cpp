#include "model/base/MemoryUse.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ on glibc systems
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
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

void PreferLargePages(void *block, size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only whole large pages inside the block can be advised.
  constexpr uintptr_t kLargePage = 2 * 1024 * 1024;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) & ~(kLargePage - 1);
  if (end > begin)
    madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);  // advice only: failure is harmless
#else
  (void)block;
  (void)size;
#endif
}

void PrepareHeapForLargeRead(size_t bytes) {
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
  // Below a few large pages the faults saved do not pay for the preparing.
  constexpr size_t kSmallest = 8 * 1024 * 1024;
  // Blocks below glibc's mapping threshold (KeepFreedMemoryForReuse), so that they come from the
  // heap itself; and no more room than glibc keeps at the top of the heap when it is freed.
  constexpr size_t kBlock = 24 * 1024 * 1024;
  constexpr size_t kMost = 192 * 1024 * 1024;
  if (bytes < kSmallest)
    return;
  bytes = std::min(bytes, kMost);
  std::vector<void *> blocks;
  uintptr_t low = UINTPTR_MAX;
  uintptr_t high = 0;
  for (size_t taken = 0; taken < bytes; taken += kBlock) {
    void *block = std::malloc(kBlock);
    if (!block)
      break;
    blocks.push_back(block);
    low = std::min(low, reinterpret_cast<uintptr_t>(block));
    high = std::max(high, reinterpret_cast<uintptr_t>(block) + kBlock);
  }
  // The blocks follow each other at the top of the heap; the span between them is advised whole.
  if (!blocks.empty() && high - low <= 2 * blocks.size() * kBlock)
    PreferLargePages(reinterpret_cast<void *>(low), high - low);
  for (void *block : blocks) std::free(block);
#else
  (void)bytes;
#endif
}

}  // namespace quillon
