#include "model/base/MemoryUse.h"

#include <algorithm>
#include <cstdlib>  // defines __GLIBC__ on glibc systems
#include <vector>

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

void MakeRoomReady(size_t bytes) {
  bytes = std::min(bytes, kMostRoomMadeReady);
  // Taken in blocks, the room comes from the free memory of the heap first, as the next
  // allocations will: memory freed but never written (the unused end of a large buffer) gets
  // its pages too, not only the top of the heap.
  constexpr size_t kBlock = 64 * 1024;
  std::vector<volatile char *> blocks;
  blocks.reserve(bytes / kBlock + 1);
  for (size_t taken = 0; taken < bytes; taken += kBlock) {
    auto *block = static_cast<volatile char *>(std::malloc(kBlock));
    if (!block)
      break;
    // A write a page has the system give the page; through volatile, none is left out.
    for (size_t at = 0; at < kBlock; at += 4096) block[at] = 0;
    blocks.push_back(block);
  }
  for (volatile char *block : blocks) std::free(const_cast<char *>(block));
}

}  // namespace quillon
