// The output file of an outside program (mkvmerge, an indexer) while the program runs.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quillon {

// An outside program writes straight into its output's final name. A run that is stopped
// half-way or fails must leave no cut-off file there that looks finished, and must not cost the
// file an earlier run made there: that file waits beside the final name under a hidden name
// until the run has ended, and comes back unless the run put a new file in its place. A program
// killed during the run leaves a record, so that its next start does the same.
class TUnfinishedOutput {
public:
  // Notes `file` before the run and moves a file already there aside. An empty name guards
  // nothing.
  explicit TUnfinishedOutput(const QString &file);
  // A run that neither kept nor removed its output (an exception ended it) counts as failed.
  ~TUnfinishedOutput();
  TUnfinishedOutput(const TUnfinishedOutput &) = delete;
  TUnfinishedOutput &operator=(const TUnfinishedOutput &) = delete;

  // The run ended well: the earlier file goes when the run wrote a new one, otherwise it comes
  // back.
  void Keep();
  // The run was stopped or failed: the file it wrote goes and the earlier file comes back. True
  // when a file of the run was removed.
  bool Remove();

  const QString &File() const { return m_file; }
  // Where the earlier file waits during the run (empty when there was none or it could not be
  // moved; then it is never removed unless the run changed it).
  const QString &Earlier() const { return m_earlier; }

private:
  bool writtenByRun() const;
  void putEarlierBack();
  void dropRecord();

  QString m_file;
  QString m_earlier;
  bool m_existed = false;  // a file was there before the run and stayed in place
  QDateTime m_modified;
  qint64 m_size = -1;
  bool m_settled = false;
  QString m_record;  // the key of the run's record for a start after a kill (UnfinishedRuns)
};

// The outputs of runs that belong together (a split into several files, a split and the join
// that puts its parts in order): each is guarded as above, and all are kept or removed at once.
class TUnfinishedOutputs {
public:
  // Guards these files too; a file already guarded is guarded once.
  void Add(const QStringList &files);
  void Keep();
  // True when a file of the runs was removed.
  bool Remove();

private:
  std::vector<std::unique_ptr<TUnfinishedOutput>> m_outputs;
};

}  // namespace quillon
