// Work that only lets things go (the memory of a large set, a descriptor whose closing waits on
// the system) and that no answer waits for: done on a thread of its own, in the order given, so
// that the end of a long job is told without waiting for it. What is still queued when the
// program ends is done before it ends.
#pragma once

#include <functional>

namespace quillon {

// Runs `work` beside the caller (or at once, where no thread can be had). The work and what it
// holds are destroyed on that thread too.
void LetGoBeside(std::function<void()> work);

}  // namespace quillon
