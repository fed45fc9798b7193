// The chapters and tags files of a disc title: "chapters.xml" built from the disc's own chapter
// marks and, in Multi-Edition mode, one ordered edition per further selected title or playlist
// whose chapters point into the one time line the option file lays all segments on (with
// hidden chapters covering what a chapter leaves over in a segment), and "tags.xml" with one
// TITLE tag per edition. The chapter set and the tags stay in the model (Chapters, Tags) for the
// editors.
#pragma once

#include <QString>

#include <cstdint>

namespace quillon {

class TDVD2mkv;
class TDVDItem;
class TIFO_Data;
class TBD2mkv;
class Tmpls_Data;

// Replaces the item's Chapters and writes WorkFolder + "/chapters.xml". The chapters are named
// `chapterName` and their number; Multi-Edition leftovers `hiddenName`, a number and the
// segment. False with the reason in model.ErrorText (emptied first) when the item has no
// program chain or the file cannot be written.
bool WriteChaptersXml(TDVD2mkv &model, TDVDItem &item, const QString &chapterName, const QString &hiddenName);
// Multi-Edition: the chapters of the title set's MainTitle with one edition per selected title.
bool WriteChaptersXml(TDVD2mkv &model, TIFO_Data &titleSet, const QString &chapterName,
                      const QString &hiddenName);
// A Blu-ray playlist; in Multi-Edition mode the first edition playlist.
bool WriteChaptersXml(TBD2mkv &model, Tmpls_Data &playlist, const QString &chapterName,
                      const QString &hiddenName);

// Multi-Edition tags, after the chapters: the MainTitle's (the first edition playlist's) Tags
// with one TITLE tag per edition, targeted at that edition's UID, written to "tags.xml" of its
// work folder. False with the reason in model.ErrorText.
bool WriteTagsXml(TDVD2mkv &model, TIFO_Data &titleSet);
bool WriteTagsXml(TBD2mkv &model);

// Blu-ray 45 kHz ticks as nanoseconds, also beyond the 32-bit range of a playlist's own times.
int64_t TicksToNs(int64_t ticks);

}  // namespace quillon
