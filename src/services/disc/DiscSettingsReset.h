// The class-wide settings of the disc pipelines: the outside programs' wrappers, the shared
// options ("Disc2mkv") and the DVD and Blu-ray model settings.
#pragma once

namespace quillon {

// Puts every one of them back to its start value (for tests).
void ResetDiscSettings();

}  // namespace quillon
