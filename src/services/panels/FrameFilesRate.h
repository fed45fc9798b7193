// The source frame rate the frame-based files panel loads its waiting files at, judged before
// it is taken: the files' marks (frame numbers, timecodes that count frames) become times at it.
#pragma once

#include "model/time/FrameRates.h"
#include "services/editors/typing/RetimeVerdict.h"

namespace quillon {

class TSourceFPS;

// Taken when every waiting file's marks give times within the range at `rate` and marks that
// differ give different times; else why not. A file its reader refuses is judged by its load.
TRetimeVerdict JudgeFrameFilesRate(const TSourceFPS &files, FrameRate rate);

}  // namespace quillon
