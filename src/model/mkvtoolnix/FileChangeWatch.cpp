#include "model/mkvtoolnix/FileChangeWatch.h"

#include "model/base/LetGoBeside.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <mutex>

namespace quillon {

namespace {

// The rest a file must show where its writers cannot be seen, unless a test set another.
constexpr int kDefaultRecordingRestMs = 60000;
std::atomic<int> testRecordingRestMs{0};

// How often a wait for a rest looks at the file's state and at a stop: a change made on another
// machine (a network file system) sends no event.
constexpr int kRestLookMs = 100;

// Changes of the file itself; opening, reading and closing it change nothing.
constexpr uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;

bool sameTime(const timespec &a, const timespec &b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The same file in the same state: the system changes the time of the last change (ctime) with
// each write and each change of its attributes, which no program can set back.
bool sameState(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         sameTime(a.st_mtim, b.st_mtim) && sameTime(a.st_ctim, b.st_ctim);
}

// The state each file was left in by this program's last write into it.
struct TOwnWrites {
  std::mutex Lock;
  QHash<QByteArray, struct stat> States;
};

TOwnWrites &ownWrites() {
  static TOwnWrites writes;
  return writes;
}

bool leftSoByOwnWrite(const QByteArray &path, const struct stat &state) {
  TOwnWrites &writes = ownWrites();
  const std::lock_guard lock(writes.Lock);
  const auto own = writes.States.constFind(path);
  return own != writes.States.constEnd() && sameState(*own, state);
}

// Milliseconds since the file last changed (content or attributes), as the system's clock says.
qint64 msSinceChanged(const struct stat &state) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const timespec &last = std::max(state.st_mtim, state.st_ctim, [](const timespec &a, const timespec &b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
  });
  return (qint64(now.tv_sec) - qint64(last.tv_sec)) * 1000 +
         (qint64(now.tv_nsec) - qint64(last.tv_nsec)) / 1000000;
}

// Closing a descriptor of inotify waits until the system has retired its watches, which takes
// milliseconds: that is done beside, so that the end of a save does not wait for it.
void closeBeside(int descriptor) {
  LetGoBeside([descriptor] { ::close(descriptor); });
}

}  // namespace

TFileChangeWatch::TFileChangeWatch(const QString &file)
    : m_path(QFile::encodeName(QFileInfo(file).absoluteFilePath())) {
  // The watch is set before the state is taken: a change between the two is not missed.
  m_events = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (m_events >= 0 && ::inotify_add_watch(m_events, m_path.constData(), kChanges) < 0) {
    ::close(m_events);
    m_events = -1;
  }
  m_hasState = ::stat(m_path.constData(), &m_state) == 0;
}

TFileChangeWatch::~TFileChangeWatch() {
  if (m_writing)
    WriterEnded();
  if (m_events >= 0)
    closeBeside(m_events);
}

// Reads the events that wait; true when one of them is a change.
bool TFileChangeWatch::takeEvents() {
  if (m_events < 0)
    return false;
  bool changed = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t length = ::read(m_events, buffer, sizeof buffer);
    if (length <= 0)
      break;
    for (ssize_t at = 0; at < length;) {
      const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
      changed = changed || (event->mask & (kChanges | IN_IGNORED | IN_Q_OVERFLOW));
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
  return changed;
}

bool TFileChangeWatch::stateChanged() const {
  struct stat now {};
  if (::stat(m_path.constData(), &now) != 0)
    return m_hasState;
  return !m_hasState || !sameState(now, m_state);
}

bool TFileChangeWatch::Changed() {
  const bool seen = takeEvents();
  if (!m_writing)
    m_changed = m_changed || seen || stateChanged();
  return m_changed || m_foreignFound.load();
}

void TFileChangeWatch::WriterStarts(TAnothersWrite anothersWrite, std::function<void()> found) {
  Changed();
  m_writing = true;
  m_stopLooking = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (m_events < 0 || m_stopLooking < 0 || !m_hasState || !anothersWrite)
    return;
  // Its own descriptor of the events, so that those of the write stay for WriterEnded to take.
  const int events = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (events < 0)
    return;
  if (::inotify_add_watch(events, m_path.constData(), IN_MODIFY) < 0) {
    ::close(events);
    return;
  }
  const qint64 oldEnd = m_state.st_size;
  m_looking =
      std::thread([this, events, oldEnd, anothersWrite = std::move(anothersWrite), found = std::move(found)] {
        QFile file(QFile::decodeName(m_path));
        const bool opened = file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        pollfd waited[] = {{events, POLLIN, 0}, {m_stopLooking, POLLIN, 0}};
        while (opened && !m_foreignFound.load()) {
          if (::poll(waited, 2, -1) < 0 && errno != EINTR)
            break;
          if (waited[1].revents)
            break;
          char buffer[4096];
          while (::read(events, buffer, sizeof buffer) > 0) {
          }
          if (anothersWrite(file, oldEnd)) {
            m_foreignFound.store(true);
            if (found)
              found();
          }
        }
        closeBeside(events);
      });
}

void TFileChangeWatch::WriterEnded() {
  if (m_looking.joinable()) {
    ::eventfd_write(m_stopLooking, 1);
    m_looking.join();
  }
  if (m_stopLooking >= 0)
    ::close(m_stopLooking);
  m_stopLooking = -1;
  // The write's own changes wait among the events until now: they all were made before its
  // program ended.
  takeEvents();
  m_hasState = ::stat(m_path.constData(), &m_state) == 0;
  m_writing = false;
}

void TFileChangeWatch::NoteOwnWrite() {
  // The state the checks found, not the file's state now: a write of another program's since
  // then would be taken for this program's.
  if (!m_hasState)
    return;
  TOwnWrites &writes = ownWrites();
  const std::lock_guard lock(writes.Lock);
  writes.States.insert(m_path, m_state);
}

int TFileChangeWatch::RecordingRestMs() {
  const int rest = testRecordingRestMs.load();
  return rest > 0 ? rest : kDefaultRecordingRestMs;
}

void TFileChangeWatch::SetRecordingRestMs(int milliseconds) {
  testRecordingRestMs.store(std::max(milliseconds, 0));
}

bool TFileChangeWatch::ChangesWhileItRests(const std::function<bool()> &stopped,
                                           const std::function<void(qint64)> &waits) {
  if (Changed() || !m_hasState || leftSoByOwnWrite(m_path, m_state))
    return m_changed;
  // A time of change ahead of the clock (a file system of another machine) waits the whole rest.
  const qint64 restMs = RecordingRestMs();
  const qint64 since = msSinceChanged(m_state);
  const qint64 rest = since < 0 ? restMs : std::max<qint64>(restMs - since, 0);
  if (rest == 0)
    return false;
  if (waits)
    waits(rest);
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const qint64 left = rest - waited.elapsed();
    if (left <= 0 || (stopped && stopped()))
      return Changed();
    // Any change the system reports ends the wait at once; the state is looked at now and then
    // too, and so is a stop.
    pollfd changes{m_events, POLLIN, 0};
    ::poll(&changes, m_events >= 0 ? 1 : 0, int(std::min<qint64>(left, kRestLookMs)));
    if (Changed())
      return true;
  }
}

}  // namespace quillon
