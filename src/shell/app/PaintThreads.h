// How many helper threads Qt's raster painting may use.
#pragma once

namespace quillon {

// Qt hands every solid fill taller than about a hundred lines to its shared thread pool in
// slices, and the painting thread waits for all of them. The fills of this window take tens of
// microseconds; waking up to one thread per processor for each costs more than it saves, and
// on a busy machine (a muxing job beside us) the paint waits until each woken thread is given a
// processor. One helper thread keeps the hand-over cheap. Called once the application object
// exists, before the window is made.
void KeepPaintingOnOneHelperThread();

}  // namespace quillon
