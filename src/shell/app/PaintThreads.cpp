/*
 * Limits the thread pool that Qt shares across the whole process.
 */
#include "shell/app/PaintThreads.h"

#include <QThreadPool>

namespace quillon {

void KeepPaintingOnOneHelperThread() {
  QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace quillon
