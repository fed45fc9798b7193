// A file read from what the disk holds, not from the pages the system keeps of it in memory: a
// file system that lost a write while the kernel kept the pages it was given (a failing FUSE
// driver) then shows the loss. Each read first drops the cached pages around what it reads that
// were not dropped before, so only the places read are dropped: dropping every page of a large
// file costs more than reading the few elements that are looked at. Where pages stay in memory
// all the same, the whole file is dropped.
//
// Only pages that are on the disk can be dropped: what was written is to be written out first
// (fsync).
#pragma once

#include <QFile>

#include <map>
#include <memory>
#include <mutex>

namespace quillon {

// What has been dropped of one file, for the readers of it that read it at the same time: a
// place one of them dropped is not dropped again under the reads of another.
struct TDiskDrops {
  std::mutex Lock;
  // Ranges of bytes [first, end) on the bounds of the system's largest cached piece of a file,
  // by their first byte; they never touch or overlap.
  std::map<qint64, qint64> Dropped;
  bool WholeFile = false;
};

class TDiskReadFile : public QFile {
public:
  explicit TDiskReadFile(const QString &name,
                         std::shared_ptr<TDiskDrops> drops = std::make_shared<TDiskDrops>())
      : QFile(name), m_drops(std::move(drops)) {}

  // Makes the next reads of [from, to) come from the disk (as far as not done before).
  void FromDisk(qint64 from, qint64 to);
  // The same, and asks the system to read [from, to) in at once: a walk through many small
  // elements would otherwise wait on the disk for each of its reads in turn.
  void ReadAhead(qint64 from, qint64 to);

protected:
  qint64 readData(char *data, qint64 maxSize) override;

private:
  bool stillCached(qint64 from, qint64 to) const;

  std::shared_ptr<TDiskDrops> m_drops;
};

}  // namespace quillon
