// Puts back a file whose write did not end well as soon as no other program uses it, in the same
// session: a program the write started that outlived the run (a launcher's mkvpropedit in a
// session of its own), or one that held the file when the write ended, may write at any moment,
// so the copy waits in its folder (TMatroskaWriteGuard) until they have gone. Then the folder is
// taken over as the next start would take it, and the file is put back (a file grown by another
// program is not: that waits for the user, as at the next start). A stop (the program ends, a
// new write into the file begins) leaves the folder to the next start.
#pragma once

#include "model/base/JobThread.h"
#include "model/mkvtoolnix/FileWriters.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"

#include <QString>

namespace quillon {

class TPutBackWhenFree : public TJobThread {
  Q_OBJECT
public:
  TPutBackWhenFree(QString file, QString folder, QObject *parent = nullptr);
  ~TPutBackWhenFree() override;

  const QString &File() const { return m_file; }
  const QString &Folder() const { return m_folder; }
  // Valid once JobEnded was sent (Done): how the file ended up (None: it held what was kept
  // already), and why it was not put back (KeptOnly).
  TMatroskaWriteGuard::TPutBack PutBack() const { return m_putBack; }
  const QString &ErrorText() const { return m_errorText; }

protected:
  bool Execute() override;

private:
  TFileWriters holdersNow() const;
  bool settle();
  void waitForAChange(const TFileWriters &holders);

  const QString m_file;
  const QString m_folder;
  TMatroskaWriteGuard::TPutBack m_putBack = TMatroskaWriteGuard::TPutBack::KeptOnly;
  QString m_errorText;
};

}  // namespace quillon
