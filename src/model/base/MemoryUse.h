// How the program's heap hands memory back to the system.
#pragma once

#include <cstddef>

namespace quillon {

// Keeps memory the program frees for its next use instead of handing it back to the system at
// once. Reading a large chapter or tags file builds trees of tens of megabytes and frees them
// again; on systems slow to hand out fresh pages (virtual machines above all) taking them anew
// for every file costs more than the reading itself. Called once at the start of the program.
void KeepFreedMemoryForReuse();

// Asks the system to back a large block that has not been written yet with large pages, so that
// filling it takes a page fault every 2 MB rather than every 4 kB. Blocks of tens of megabytes
// (the text of a large chapter file) come fresh from the system on every read, and on virtual
// machines their page faults cost more than parsing the text. Does nothing for small blocks or
// where the system has no such advice.
void PreferLargePages(void *block, size_t size);

// Readies the heap for a read that makes about `bytes` of small blocks (a parsed document and
// what is built from it): that much room is taken at the top of the heap at once and advised as
// PreferLargePages does, then given back to the heap, where the small blocks are then made. On
// a virtual machine the page faults of a large file's first read cost as much as the reading
// itself; with large pages there is one for every 2 MB instead of every 4 kB. Room not used
// costs no memory. Does nothing for small amounts, where the heap cannot be readied so, or where
// the system has no such advice.
void PrepareHeapForLargeRead(size_t bytes);

}  // namespace quillon
