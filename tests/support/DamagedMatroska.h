// Real Matroska files made with mkvmerge and damaged the ways users meet: a SeekHead entry
// overwritten, a Chapters element short of its last bytes, a file cut off by an interrupted copy.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace quillon::test {

// A Matroska file (subtitles only) with one edition of `count` chapters named "Chapter 01"...,
// one a second from 1 s on, and a tag; mkvmerge writes the Chapters before the clusters and the
// Tags at the end.
QByteArray matroskaWithChapters(const QString &folder, int count = 26);

enum class MatroskaDamage {
  SeekEntryOverwritten,   // 8 bytes of the SeekHead's entry for the Chapters become zeros
  ChaptersShortOf3Bytes,  // the Chapters element's last 3 bytes are gone, the rest follows on
  CutInsideTheChapters,   // the file ends in the middle of the Chapters element
  CutInsideTheClusters,   // the file ends in its first cluster
  ChaptersUnreadable,     // the SeekHead entry and the Chapters element's header are zeros
  TagsEntryOverwritten,   // 8 bytes of the SeekHead's entry for the Tags become zeros
  TagsUnreadable,         // that entry and the Tags element's header are zeros
};

struct DamagedMatroska {
  QByteArray bytes;
  int64_t damageStart = 0;    // the first byte changed or, for a cut, where the file now ends
  int64_t chaptersStart = 0;  // where the Chapters element begins (in the intact file too)
  int64_t chaptersLast = 0;   // its last byte in the intact file
  int64_t tagsStart = 0;      // where the Tags element begins
};

DamagedMatroska damageMatroska(const QByteArray &intact, MatroskaDamage damage);

// The chapter XML mkvextract writes for the file, or an empty array when it writes none.
QByteArray mkvextractChapters(const QString &path);

}  // namespace quillon::test
