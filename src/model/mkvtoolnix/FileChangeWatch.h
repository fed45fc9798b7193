// Watches a file that is about to be written for changes of another program: its size and times,
// and each write into it that the system reports, from a moment before the copy of what it holds
// until the write has been checked. No process needs to be seen for that: a recording of another
// user, whose descriptors this program cannot look at, still changes the file.
//
// While the write's own program runs, the file changes by that program: what another one adds
// meanwhile is told by what the file then holds where the write writes, which is looked at on a
// thread of the watch's own each time the file changes, before the write's program may write
// over it.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <thread>

namespace quillon {

class TFileChangeWatch {
public:
  // Starts watching `file` now.
  explicit TFileChangeWatch(const QString &file);
  ~TFileChangeWatch();
  TFileChangeWatch(const TFileChangeWatch &) = delete;
  TFileChangeWatch &operator=(const TFileChangeWatch &) = delete;

  // Where not every program that may write the file can be seen: a file changed less than
  // RecordingRestMs ago (other than by this program's own last write into it) may be a recording
  // between two of its writes. It is watched until it has rested that long since its last change,
  // or `stopped` says so; `waits` is told first how many milliseconds are left. True when it
  // changed meanwhile.
  bool ChangesWhileItRests(const std::function<bool()> &stopped,
                           const std::function<void(qint64)> &waits = {});
  // Whether the file changed since the watch began or since the write's program ended (it is
  // gone, another file took its name, or its size, times or content changed).
  bool Changed();
  // Whether `file` shows another program's write at `oldEnd`, its end when the write began.
  using TAnothersWrite = std::function<bool(QIODevice &file, qint64 oldEnd)>;
  // The write's own program starts now: what changes the file until WriterEnded is its own,
  // unless `anothersWrite`, asked on the watch's thread each time the file changes, finds another
  // program's write in it; `found` is then called at once (on that thread), to stop the write
  // before it writes over that.
  void WriterStarts(TAnothersWrite anothersWrite, std::function<void()> found);
  void WriterEnded();
  // Whether another program's write was found while the write's program ran.
  bool ForeignWriteFound() const { return m_foreignFound.load(); }
  // The file as this program's own write left it, as Changed last found it unchanged: a later
  // save into it does not wait for it to rest. A change since then is no write of this program's.
  void NoteOwnWrite();

  // How long a file must have rested before a write into it, where its writers cannot be seen:
  // longer than a recorder's pause between two writes. A recorder writes in bursts: ffmpeg's
  // Matroska muxer gathers clusters of about 5 s and writes them in pieces of 256 KiB, which is a
  // burst every 2 to 10 s for a video and every 30 s for sound alone at 64 kbit/s. A minute is
  // twice the longest of those.
  static int RecordingRestMs();
  // Another rest for tests (0: the default again).
  static void SetRecordingRestMs(int milliseconds);

private:
  bool takeEvents();
  bool stateChanged() const;

  QByteArray m_path;
  int m_events = -1;
  struct stat m_state {};
  bool m_hasState = false;
  bool m_changed = false;
  bool m_writing = false;
  std::atomic<bool> m_foreignFound{false};
  int m_stopLooking = -1;
  std::thread m_looking;
};

}  // namespace quillon
