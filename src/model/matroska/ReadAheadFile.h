// Reads a file at scattered places, as a walk through Matroska elements does (a few bytes at
// the head of the file, a jump to the end and back), reading each byte at most once. Reads go
// to the file in whole aligned blocks and never overlap what was read before; the blocks read
// stay for the next request, within a memory budget that drops the longest unused first. A run
// of requests that follows on where the last read ended reads further ahead each time.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <cstdint>
#include <map>

namespace quillon {

class TReadAheadFile {
public:
  static constexpr int64_t kBlockSize = 4096;
  // Read-ahead grows from one block to this on a run of reads that follow each other.
  static constexpr int64_t kMaxReadAhead = 256 * 1024;
  // Requests larger than this (attachment data) go straight into their result; only the
  // blocks at their ends, which neighbouring elements share, are kept.
  static constexpr int64_t kLargeRead = 64 * 1024;
  // Bytes kept at most (beyond the blocks of the request being served).
  static constexpr int64_t kBudget = 1024 * 1024;

  // The device must be open, unbuffered and stay so while this reads it; `size` is its size.
  TReadAheadFile(QIODevice &device, int64_t size) : m_device(device), m_size(size) {}

  // `count` bytes at `position`, fewer only where the file ends; false when the device fails.
  bool Read(int64_t position, int64_t count, QByteArray &bytes);
  // The same bytes without a copy: a view that stays valid until the next request.
  bool View(int64_t position, int64_t count, QByteArrayView &view);

private:
  struct Piece {
    QByteArray Bytes;
    uint64_t LastUse = 0;
  };

  // Reads the gap at `position`, which no piece holds, into a new piece that covers at least
  // up to `wantedEnd` or to the next piece, and with `readAhead` further when the read follows
  // on the last one.
  bool fetch(int64_t position, int64_t wantedEnd, bool readAhead);
  // Reads [from, to) straight from the device into `target`.
  bool readDevice(int64_t from, int64_t to, char *target);
  // The piece holding `position`, or end().
  std::map<int64_t, Piece>::iterator pieceAt(int64_t position);
  void keepWithinBudget();

  QIODevice &m_device;
  int64_t m_size;
  std::map<int64_t, Piece> m_pieces;  // by their first byte; they never overlap
  int64_t m_kept = 0;                 // bytes in m_pieces
  uint64_t m_useCounter = 0;
  int64_t m_lastReadEnd = -1;
  QByteArray m_joined;  // the bytes of a viewed request that spans pieces
  int64_t m_readAhead = kBlockSize;
};

}  // namespace quillon
