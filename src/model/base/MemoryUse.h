// How the program's heap hands memory back to the system.
#pragma once

#include <cstddef>

namespace quillon {

// Keeps memory the program frees for its next use instead of handing it back to the system at
// once. Reading a large chapter or tags file builds trees of tens of megabytes and frees them
// again; on systems slow to hand out fresh pages (virtual machines above all) taking them anew
// for every file costs more than the reading itself. Called once at the start of the program.
void KeepFreedMemoryForReuse();

// Readies `bytes` of memory (at most kMostRoomMadeReady) for the next allocations of the calling
// thread: taken, touched and freed, it stays with the thread's heap. A thread that is to build a
// large tree at a moment that counts (the read-back after a save) does this while it waits:
// otherwise its heap grows a page at a time, each page a call into the system and a fault.
inline constexpr size_t kMostRoomMadeReady = size_t(24) << 20;
void MakeRoomReady(size_t bytes);

}  // namespace quillon
