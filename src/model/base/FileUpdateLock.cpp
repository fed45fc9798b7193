#include "model/base/FileUpdateLock.h"

namespace quillon {

TFileUpdateLock::TFileUpdateLock(const QString &fileName) : m_lock(fileName + QStringLiteral(".lock")) {
  // The default stale time stays: a copy that was stopped while it held the lock, not ended,
  // frees it for the others after half a minute.
  m_lock.lock();
}

}  // namespace quillon
