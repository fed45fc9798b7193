// How the program's heap hands memory back to the system.
#pragma once

#include <cstddef>

namespace quillon {

// Keeps memory the program frees for its next use instead of handing it back to the system at
// once. Reading a large chapter or tags file builds trees of tens of megabytes and frees them
// again; on systems slow to hand out fresh pages (virtual machines above all) taking them anew
// for every file costs more than the reading itself. Called once at the start of the program.
void KeepFreedMemoryForReuse();

}  // namespace quillon
