// Where the DVD worker's signals arrive on the main thread: its lines in the page's logs, its
// chapter and tag sets in new tabs of the Matroska chapter editor and the tags editor of the
// page's window (through the chapter editor's ChapterSetHost and the tags editor's TagSetHost
// that window's hosts hold), its project file in its own program.
#pragma once

#include <memory>

namespace quillon {

class TDVD2mkvThread;
class TDvdJobLog;
class TWindowHosts;

// Connects the worker to the log and to the editors that serve `hosts`, the hosts of the window
// whose page starts the worker; every call arrives queued, on the thread of `log` (the main
// thread), while the worker goes on. A set the editors take is followed by the page's line that
// it was loaded.
void ConnectDvdWorker(TDVD2mkvThread *worker, TDvdJobLog *log, const std::shared_ptr<TWindowHosts> &hosts);

}  // namespace quillon
