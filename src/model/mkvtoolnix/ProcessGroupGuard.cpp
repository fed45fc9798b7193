#include "model/mkvtoolnix/ProcessGroupGuard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <vector>

namespace quillon::ProcessGroupGuard {

namespace {

// One announcement or withdrawal; a sequenced-packet socket keeps each whole.
struct Message {
  std::uint64_t token;
  std::int32_t group;    // the announced group
  std::int32_t process;  // or the announced process, named for good with its start time
  std::uint64_t startTime;
  // Neither group nor process: the token is withdrawn, with all it announced.
  bool withdraws() const { return group <= 0 && process <= 0; }
};

// Groups and single processes of runs that go at the same time; more are not guarded.
constexpr int kGroupCapacity = 1024;

// waitid's selector of a process by its pidfd (Linux 5.4), named here for older headers.
constexpr idtype_t kByPidfd = idtype_t(3);

struct TGuard {
  std::mutex lock;
  int socket = -1;  // this program's end
  pid_t pid = 0;
  int pidfd = -1;  // the guard's pidfd (-1 when the kernel has none): it is reaped through it
  // Every group announced and not yet withdrawn, for a guard that takes over from one that went.
  std::vector<Message> announced;
};

TGuard &guard() {
  static TGuard state;
  return state;
}

std::atomic<std::uint64_t> lastToken{0};

// Kills `pid` if it is still the process that started at `startTime` (clock ticks after boot).
// Made of system calls alone, for the guard: the start time is read from the process's stat
// line, "pid (name) state ppid ... starttime" with the start time the 20th field after the name.
void killProcess(pid_t pid, std::uint64_t startTime) {
  const int handle = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0)
    return;
  char path[32] = "/proc/";
  char digits[16];
  int length = 0;
  for (unsigned value = unsigned(pid); value > 0 && length < 15; value /= 10)
    digits[length++] = char('0' + value % 10);
  int at = 6;
  while (length > 0) path[at++] = digits[--length];
  for (const char c : {'/', 's', 't', 'a', 't', '\0'}) path[at++] = c;
  char text[512];
  ssize_t got = -1;
  if (const int stat = ::open(path, O_RDONLY | O_CLOEXEC); stat >= 0) {
    got = ::read(stat, text, sizeof text - 1);
    ::close(stat);
  }
  const char *field = nullptr;
  for (ssize_t i = got - 1; i >= 0 && !field; --i) {
    if (text[i] == ')')
      field = text + i + 1;
  }
  std::uint64_t started = 0;
  for (int spaces = 0; field && field < text + got && spaces <= 20; ++field) {
    if (*field == ' ')
      ++spaces;
    else if (spaces == 20 && *field >= '0' && *field <= '9')
      started = started * 10 + std::uint64_t(*field - '0');
  }
  if (field && started == startTime)
    ::syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0);
  ::close(handle);
}

void closeAllFrom(int first) {
  if (::close_range(static_cast<unsigned>(first), ~0U, 0) == 0)
    return;
  rlimit limit{};
  const int last = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                       ? static_cast<int>(limit.rlim_cur)
                       : 65536;
  for (int fd = first; fd < last; ++fd) ::close(fd);
}

// The guard itself. It was forked from a program that may run many threads, so it makes only
// async-signal-safe calls and allocates nothing.
[[noreturn]] void guardMain(int socket) {
  // A session of its own: a kill of the program's process group, or the end of its terminal
  // session, leaves the guard to do its work.
  ::setsid();
  // It holds no file of the program's (no pipe a reader waits on, no folder kept busy), and
  // signals meant for the program (Ctrl+C, log-out) leave it waiting for the program's real end.
  if (socket != 0 && ::dup2(socket, 0) < 0)
    ::_exit(1);
  closeAllFrom(1);
  [[maybe_unused]] const int changed = ::chdir("/");
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU})
    ::sigaction(signal, &ignore, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::prctl(PR_SET_NAME, "quillon-guard", 0, 0, 0);

  Message entries[kGroupCapacity];
  int count = 0;
  for (;;) {
    Message message{};
    const ssize_t got = ::recv(0, &message, sizeof message, 0);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;  // every end on the program's side is closed: the program is gone
    if (got != sizeof message)
      continue;
    if (!message.withdraws()) {
      if (count < kGroupCapacity)
        entries[count++] = message;
      continue;
    }
    for (int i = 0; i < count;) {
      if (entries[i].token == message.token)
        entries[i] = entries[--count];
      else
        ++i;
    }
  }
  for (int i = 0; i < count; ++i) {
    if (entries[i].group > 0)
      ::kill(-entries[i].group, SIGKILL);
    else
      killProcess(entries[i].process, entries[i].startTime);
  }
  ::_exit(0);
}

void send(int socket, const Message &message) {
  // A guard that is gone costs nothing but this failed send; the next Prepare replaces it.
  [[maybe_unused]] const ssize_t sent = ::send(socket, &message, sizeof message, MSG_NOSIGNAL);
}

// Whether the guard still holds its end of the socket: it does for as long as it lives, and
// nothing else holds it. This holds whoever reaped the guard, and the guard's process id may
// meanwhile belong to another process.
bool guardRuns(const TGuard &state) {
  if (state.socket < 0 || state.pid <= 0)
    return false;
  pollfd end{state.socket, 0, 0};
  return ::poll(&end, 1, 0) == 0;
}

// Reaps a guard that went. Its end of the socket closes when it exits, so the wait is short.
void reapGuard(TGuard &state) {
  if (state.pidfd >= 0) {
    siginfo_t info{};
    while (::waitid(kByPidfd, id_t(state.pidfd), &info, WEXITED) != 0 && errno == EINTR) {
    }
    ::close(state.pidfd);
  } else if (state.pid > 0) {
    while (::waitpid(state.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  state.pidfd = -1;
  state.pid = 0;
}

bool makeGuard(TGuard &state) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
    return false;
  const pid_t pid = ::fork();
  if (pid == 0)
    guardMain(ends[1]);
  ::close(ends[1]);
  if (pid < 0) {
    ::close(ends[0]);
    return false;
  }
  state.socket = ends[0];
  state.pid = pid;
  // The guard is an unreaped child now, so the pidfd is surely its own.
  state.pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  for (const Message &message : state.announced) send(state.socket, message);
  return true;
}

bool prepare(TGuard &state) {
  if (guardRuns(state))
    return true;
  if (state.socket >= 0)
    ::close(state.socket);
  state.socket = -1;
  reapGuard(state);
  return makeGuard(state);
}

// Keeps `message` until its run is withdrawn and tells the guard (made first when needed).
void announce(const Message &message) {
  TGuard &state = guard();
  const std::lock_guard<std::mutex> lock(state.lock);
  state.announced.push_back(message);
  // A new guard is told every announcement kept, this one included.
  const bool running = guardRuns(state);
  if (prepare(state) && running)
    send(state.socket, message);
}

}  // namespace

bool Prepare() {
  TGuard &state = guard();
  const std::lock_guard<std::mutex> lock(state.lock);
  return prepare(state);
}

std::uint64_t NextToken() {
  return ++lastToken;
}

void Announce(std::uint64_t token, pid_t group) {
  if (token == 0 || group <= 0)
    return;
  announce(Message{token, static_cast<std::int32_t>(group), 0, 0});
}

void AnnounceProcess(std::uint64_t token, pid_t process, std::uint64_t startTime) {
  if (token == 0 || process <= 0)
    return;
  announce(Message{token, 0, static_cast<std::int32_t>(process), startTime});
}

void Withdraw(std::uint64_t token) {
  if (token == 0)
    return;
  TGuard &state = guard();
  const std::lock_guard<std::mutex> lock(state.lock);
  std::erase_if(state.announced, [token](const Message &message) { return message.token == token; });
  if (state.socket >= 0)
    send(state.socket, Message{token, 0, 0, 0});
}

pid_t GuardProcessId() {
  TGuard &state = guard();
  const std::lock_guard<std::mutex> lock(state.lock);
  return guardRuns(state) ? state.pid : 0;
}

}  // namespace quillon::ProcessGroupGuard
