#include "model/mkvtoolnix/PutBackWhenFree.h"

#include <QFile>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace quillon {

namespace {
// How often the folder's lock and holders that give no sign of their end (a program that
// cannot be seen) are looked at again.
constexpr int kLookAgainMs = 500;

// Closes the descriptors it holds when it goes.
struct TDescriptors {
  std::vector<pollfd> Polled;
  ~TDescriptors() {
    for (const pollfd &polled : Polled) ::close(polled.fd);
  }
  void add(int descriptor) {
    if (descriptor >= 0)
      Polled.push_back({descriptor, POLLIN, 0});
  }
};
}  // namespace

TPutBackWhenFree::TPutBackWhenFree(QString file, QString folder, QObject *parent)
    : TJobThread(parent), m_file(std::move(file)), m_folder(std::move(folder)) {}

TPutBackWhenFree::~TPutBackWhenFree() {
  StopAndWait();
}

bool TPutBackWhenFree::Execute() {
  while (!StopRequested()) {
    const TFileWriters holders = holdersNow();
    if (holders.Empty() && settle())
      return true;
    waitForAChange(holders);
  }
  return false;
}

// Who holds the file up now, as the folder tells who may be part of its write; a folder whose
// lock a program of the write still holds is held up by "a program that cannot be seen".
TFileWriters TPutBackWhenFree::holdersNow() const {
  TMatroskaWriteGuard left;
  if (left.TakeOver(m_folder) == TMatroskaWriteGuard::TLeftOver::InUse) {
    TFileWriters lock;
    lock.Unseen = true;
    return lock;
  }
  return FindFileHolders(left.File().isEmpty() ? m_file : left.File(), left.RunStart());
}

// Once nobody holds the file up: the folder is taken over afresh (the file as it is now) and
// settled; false when a program took the file up again meanwhile.
bool TPutBackWhenFree::settle() {
  using TLeftOver = TMatroskaWriteGuard::TLeftOver;
  TMatroskaWriteGuard left;
  switch (left.TakeOver(m_folder)) {
    case TLeftOver::InUse:
      return false;
    case TLeftOver::Unchanged:
      left.Discard();
      m_putBack = TMatroskaWriteGuard::TPutBack::None;
      return true;
    case TLeftOver::CannotPutBack:
      m_errorText = left.ErrorText;
      return true;
    case TLeftOver::CanPutBack:
      break;
  }
  m_putBack = left.PutBack();
  m_errorText = left.ErrorText;
  // PutBack leaves the file alone while another program uses it: then it is waited for again.
  return m_putBack != TMatroskaWriteGuard::TPutBack::KeptOnly ||
         FindFileHolders(left.File(), left.RunStart()).Empty();
}

// Waits until a program closes the file, one of `holders` ends, a stop is asked for, or a while
// has passed.
void TPutBackWhenFree::waitForAChange(const TFileWriters &holders) {
  TDescriptors watched;
  const int stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  watched.add(stop);
  const int closes = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (closes >= 0 &&
      ::inotify_add_watch(closes, QFile::encodeName(m_file).constData(),
                          IN_CLOSE_WRITE | IN_CLOSE_NOWRITE | IN_DELETE_SELF | IN_MOVE_SELF) < 0) {
    ::close(closes);
  } else {
    watched.add(closes);
  }
  for (const TFileWriter &holder : holders.Named) watched.add(int(::syscall(SYS_pidfd_open, holder.Pid, 0)));
  const RunningProgram waiting(*this, [stop] {
    if (stop >= 0)
      ::eventfd_write(stop, 1);
  });
  if (!StopRequested())
    ::poll(watched.Polled.data(), nfds_t(watched.Polled.size()), kLookAgainMs);
}

}  // namespace quillon
