// Where the DVD worker's signals arrive on the main thread: its lines in the page's logs, its
// chapter and tag sets in new tabs of the Matroska chapter editor and the tags editor (through
// the chapter editor's ChapterSetHost and the tags editor's TagSetHost), its project file
// in its own program.
#pragma once

namespace quillon {

class TDVD2mkvThread;
class TDvdJobLog;

// Connects the worker to the log and the editors; every call arrives queued, on the thread of
// `log` (the main thread), while the worker goes on. A set the editors take is followed by the
// page's line that it was loaded.
void ConnectDvdWorker(TDVD2mkvThread *worker, TDvdJobLog *log);

}  // namespace quillon
