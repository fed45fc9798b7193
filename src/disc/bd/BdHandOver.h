// Where the Blu-ray worker's signals arrive on the main thread: its lines and tool output in the
// page's logs, its chapter and tag sets in new tabs of the Matroska chapter editor and the tags
// editor of the page's window (through the chapter editor's ChapterSetHost and the tags editor's
// TagSetHost that window's hosts hold), its project file in its own program. The page's tree
// follows the track signals itself.
#pragma once

#include <memory>

namespace quillon {

class TBD2mkvThread;
class TBdJobLog;
class TTrack_Data;
class Tmpls_Data;
class TWindowHosts;

// Connects the worker to the logs and to the editors that serve `hosts`, the hosts of the window
// whose page starts the worker; every call arrives queued, on the thread of `log` (the main
// thread), while the worker goes on. A set the editors take is followed by the page's line that
// it was loaded.
void ConnectBdWorker(TBD2mkvThread *worker, TBdJobLog *log, const std::shared_ptr<TWindowHosts> &hosts);

// The model's part of an exported forced-captions file that the page added as the playlist's
// last track (`added`): it takes the language of `source` when it differs and moves to the
// place of `source`, before it. False when either track is not in the playlist.
bool BdPlaceExportedSubtitle(Tmpls_Data &playlist, const TTrack_Data *source, TTrack_Data *added);

}  // namespace quillon
