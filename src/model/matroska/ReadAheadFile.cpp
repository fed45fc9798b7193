/*
 * Serves byte ranges of a device from a map of kept pieces, reading the device only where no piece
 * covers the range. View and Read share one loop: look up the piece at the cursor, take what it
 * holds, or fill the gap and look again. They split the work by size, View passing large requests
 * to Read and Read passing small ones to View. Each request raises a use counter and stamps the
 * pieces it touches, so that the trimming at its end drops only pieces of earlier requests.
 */
#include "model/matroska/ReadAheadFile.h"

#include <algorithm>
#include <iterator>

namespace quillon {

namespace {

int64_t alignDown(int64_t position) {
  return position - position % TReadAheadFile::kBlockSize;
}

// A position already on a block boundary stays: 4096 gives 4096, while 4097 gives 8192.
int64_t alignUp(int64_t position) {
  return alignDown(position + TReadAheadFile::kBlockSize - 1);
}

}  // namespace

// Since pieces never overlap, only the last one starting at or before the position can hold it; a
// position past that piece's end lies in a gap.
std::map<int64_t, TReadAheadFile::Piece>::iterator TReadAheadFile::pieceAt(int64_t position) {
  auto after = m_pieces.upper_bound(position);
  if (after == m_pieces.begin())
    return m_pieces.end();
  const auto candidate = std::prev(after);
  return position < candidate->first + candidate->second.Bytes.size() ? candidate : m_pieces.end();
}

// A device may deliver less than asked, so the read repeats until the range is full; an end of
// data before that counts as failure.
bool TReadAheadFile::readDevice(int64_t from, int64_t to, char *target) {
  if (!m_device.seek(from))
    return false;
  while (from < to) {
    const qint64 got = m_device.read(target, to - from);
    if (got <= 0)
      return false;
    from += got;
    target += got;
  }
  return true;
}

bool TReadAheadFile::fetch(int64_t position, int64_t wantedEnd, bool readAhead) {
  // The gap runs from the end of the piece before (or the block start) to the next piece.
  const auto next = m_pieces.upper_bound(position);
  const int64_t limit = next == m_pieces.end() ? m_size : next->first;
  int64_t from = alignDown(position);
  if (next != m_pieces.begin()) {
    const auto before = std::prev(next);
    from = std::max(from, before->first + int64_t(before->second.Bytes.size()));
  }
  if (readAhead)
    m_readAhead = from == m_lastReadEnd ? std::min(m_readAhead * 2, kMaxReadAhead) : kBlockSize;
  // For example, a first request for bytes 5000 to 5010 reads 4096 to 8192. A following fetch at
  // 8192 continues it, so the read-ahead doubles to 8192 bytes and the piece runs to 16384, unless
  // the next piece or the file's end comes first.
  const int64_t to = std::min(alignUp(std::max(wantedEnd, from + (readAhead ? m_readAhead : 1))), limit);

  Piece piece;
  piece.Bytes.resize(qsizetype(to - from));
  piece.LastUse = m_useCounter;
  if (!readDevice(from, to, piece.Bytes.data()))
    return false;
  m_kept += to - from;
  m_lastReadEnd = to;
  m_pieces.emplace(from, std::move(piece));
  return true;
}

void TReadAheadFile::keepWithinBudget() {
  while (m_kept > kBudget) {
    auto oldest = m_pieces.end();
    for (auto it = m_pieces.begin(); it != m_pieces.end(); ++it)
      if (it->second.LastUse != m_useCounter &&
          (oldest == m_pieces.end() || it->second.LastUse < oldest->second.LastUse))
        oldest = it;
    if (oldest == m_pieces.end())
      return;  // everything kept serves the request just made
    m_kept -= oldest->second.Bytes.size();
    m_pieces.erase(oldest);
  }
}

bool TReadAheadFile::View(int64_t position, int64_t count, QByteArrayView &view) {
  view = {};
  if (count <= 0 || position < 0 || position >= m_size)
    return true;
  const int64_t end = std::min(m_size, position + count);
  // Read tests the same threshold the other way round, so the two methods cannot call each other
  // endlessly.
  if (end - position > kLargeRead) {
    if (!Read(position, count, m_joined))
      return false;
    view = m_joined;
    return true;
  }
  ++m_useCounter;
  m_joined.clear();
  int64_t cursor = position;
  while (cursor < end) {
    const auto piece = pieceAt(cursor);
    if (piece == m_pieces.end()) {
      if (!fetch(cursor, end, true))
        return false;
      continue;
    }
    const int64_t pieceEnd = piece->first + piece->second.Bytes.size();
    const int64_t take = std::min(end, pieceEnd) - cursor;
    const char *source = piece->second.Bytes.constData() + (cursor - piece->first);
    piece->second.LastUse = m_useCounter;
    if (cursor == position && take == end - position) {
      view = QByteArrayView(source, qsizetype(take));  // the usual case: inside one piece
      break;
    }
    m_joined.append(source, qsizetype(take));
    // Set again after each append, which may move the buffer.
    view = m_joined;
    cursor += take;
  }
  // Trimming waits until the view is complete; the piece it points into carries the current count
  // and so is kept.
  keepWithinBudget();
  return true;
}

bool TReadAheadFile::Read(int64_t position, int64_t count, QByteArray &bytes) {
  bytes.clear();
  if (count <= 0 || position < 0 || position >= m_size)
    return true;
  const int64_t end = std::min(m_size, position + count);
  if (end - position <= kLargeRead) {
    QByteArrayView view;
    if (!View(position, count, view))
      return false;
    bytes = view.toByteArray();
    return true;
  }
  // A large request: the middle of each gap goes straight into the result, the blocks at its
  // ends that other elements share become pieces.
  ++m_useCounter;
  bytes.resize(qsizetype(end - position));
  int64_t cursor = position;
  while (cursor < end) {
    const auto piece = pieceAt(cursor);
    if (piece != m_pieces.end()) {
      const int64_t pieceEnd = piece->first + piece->second.Bytes.size();
      const int64_t take = std::min(end, pieceEnd) - cursor;
      const char *source = piece->second.Bytes.constData() + (cursor - piece->first);
      piece->second.LastUse = m_useCounter;
      std::copy(source, source + take, bytes.data() + (cursor - position));
      cursor += take;
      continue;
    }
    const auto next = m_pieces.upper_bound(cursor);
    const int64_t gapEnd = std::min(end, next == m_pieces.end() ? m_size : next->first);
    // If the request ends at 100000 inside a longer file, the direct read stops at 98304 and the
    // last block is fetched as a piece.
    const int64_t middleEnd = gapEnd == end && end != m_size ? alignDown(gapEnd) : gapEnd;
    if (cursor % kBlockSize != 0 || middleEnd <= cursor) {
      if (!fetch(cursor, cursor + 1, false))
        return false;
      continue;
    }
    if (!readDevice(cursor, middleEnd, bytes.data() + (cursor - position)))
      return false;
    m_lastReadEnd = middleEnd;
    cursor = middleEnd;
  }
  keepWithinBudget();
  return true;
}

}  // namespace quillon
