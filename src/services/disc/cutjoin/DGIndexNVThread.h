// One DGIndexNV run on a thread of its own: the program indexes a title's video into an index
// file whose key frames the cut-and-join panel offers as cut times. The thread touches no
// window; its progress figures and its end reach the panel through queued signals.
//
// A stop request (TJobThread) is seen within about 10 ms whether or not the program prints
// anything: the program and whatever it started (its process group) are ended then, and the
// index file it was writing goes (an index an earlier run wrote comes back). The exit code is not
// judged; the end tells whether this run wrote the index file.
#pragma once

#include "model/base/JobThread.h"

#include <QString>
#include <QStringList>

#include <atomic>

namespace quillon {

class TDGIndexNVThread : public TJobThread {
  Q_OBJECT
public:
  explicit TDGIndexNVThread(QObject *parent = nullptr);
  // Asks a running indexer to stop and waits for its end.
  ~TDGIndexNVThread() override;

  // ---- Job fields, set before start
  QStringList Arguments;  // "-i", the video files, "-o", OutputFile, "-e" or "-h"
  QString OutputFile;     // the index file the run is to produce

  // ---- Results, valid after the end signal
  QByteArray Output;          // everything the program printed
  QString Progress;           // the last progress figure
  bool IndexWritten = false;  // the output file was made or rewritten during this run
  QString ErrorText;          // why the program could not be started (empty otherwise)

  // The program's process id once it runs (0 before); it leads the program's process group.
  qint64 ProcessId() const { return m_pid.load(); }

signals:
  // After every read that brought output: the current progress figure ("0" to "100").
  void ProgressChanged(const QString &progress);

protected:
  bool Execute() override;
  void Finish(TJobOutcome &outcome, const QString &error) override;

private:
  std::atomic<qint64> m_pid{0};
};

}  // namespace quillon
