#include "model/mkvtoolnix/ProcessGroupGuard.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>

namespace quillon::ProcessGroupGuard {

namespace {

// One announcement or withdrawal; a sequenced-packet socket keeps each whole.
struct Message {
  std::uint64_t token;
  std::int32_t group;  // the announced group; 0 withdraws the token
  std::int32_t unused;
};

// Programs of one program that run at the same time; more are not guarded.
constexpr int kGroupCapacity = 1024;

std::mutex &guardLock() {
  static std::mutex lock;
  return lock;
}
// The socket's number stays the same for the program's life (a new guard's socket is put in
// its place), so a child forked at any time never writes into some other file that took it.
std::atomic<int> guardSocket{-1};
pid_t guardPid = 0;
std::atomic<std::uint64_t> lastToken{0};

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
  // It holds no file of the program's (no pipe a reader waits on, no folder kept busy), and
  // signals meant for the program (Ctrl+C, log-out, a stop of the program's group) leave it
  // waiting for the program's real end.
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

  struct Entry {
    std::uint64_t token;
    pid_t group;
  } entries[kGroupCapacity];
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
    if (message.group > 0) {
      if (count < kGroupCapacity)
        entries[count++] = {message.token, message.group};
      continue;
    }
    for (int i = 0; i < count; ++i) {
      if (entries[i].token == message.token) {
        entries[i] = entries[--count];
        break;
      }
    }
  }
  for (int i = 0; i < count; ++i) ::kill(-entries[i].group, SIGKILL);
  ::_exit(0);
}

bool guardRuns() {
  if (guardPid <= 0)
    return false;
  int status = 0;
  return ::waitpid(guardPid, &status, WNOHANG) == 0;
}

}  // namespace

int Prepare() {
  const std::lock_guard<std::mutex> lock(guardLock());
  if (guardRuns())
    return guardSocket.load();
  guardPid = 0;
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
    return -1;
  int ours = ends[0];
  const int previous = guardSocket.load();
  if (previous >= 0) {
    // The guard went (someone ended it): the new one takes its socket's number.
    if (::dup3(ends[0], previous, O_CLOEXEC) < 0) {
      ::close(ends[0]);
      ::close(ends[1]);
      return -1;
    }
    ::close(ends[0]);
    ours = previous;
  }
  guardSocket.store(ours);
  const pid_t pid = ::fork();
  if (pid == 0)
    guardMain(ends[1]);
  ::close(ends[1]);
  if (pid < 0)
    return -1;
  guardPid = pid;
  return ours;
}

void AnnounceFromChild(int socket, std::uint64_t token) {
  if (socket < 0)
    return;
  const Message message{token, static_cast<std::int32_t>(::getpid()), 0};
  // A guard that is gone costs nothing but this failed send.
  [[maybe_unused]] const ssize_t sent = ::send(socket, &message, sizeof message, MSG_NOSIGNAL);
}

std::uint64_t NextToken() {
  return ++lastToken;
}

void Withdraw(std::uint64_t token) {
  const int socket = guardSocket.load();
  if (socket < 0 || token == 0)
    return;
  const Message message{token, 0, 0};
  [[maybe_unused]] const ssize_t sent = ::send(socket, &message, sizeof message, MSG_NOSIGNAL);
}

pid_t GuardProcessId() {
  const std::lock_guard<std::mutex> lock(guardLock());
  return guardRuns() ? guardPid : 0;
}

}  // namespace quillon::ProcessGroupGuard
