// What the import derives from the chapter format table: the readers of the recognised texts and
// the groups of file extensions it and its neighbours ask about.
#pragma once

#include "model/chapters/ChapterFormatTable.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace quillon {

class TLoadSystem;
class TSimpleChaps;

// Fills a list from its text (frame-based formats: once its frame rate is set); 0 done, 2 no
// chapter found, 3 an error (message in ErrorText), other codes as the reader documents.
using TChapterReader = int (*)(TLoadSystem &, TSimpleChaps &);

// The import's routine of a reader kind; nullptr for None.
TChapterReader ChapterReaderOf(TChapterReaderKind reader);

// The groups of file extensions the import and its neighbours ask about. Group 0 is every
// extension of the format table, group 2 every duration extension of it; the others are fixed
// lists.
enum FileExtensionGroup : int {
  fegChapterSources = 0,   // what the chapter loader accepts at all
  fegNameLists = 1,        // name lists of the chapter naming page: .xml .txt
  fegDurationSources = 2,  // files a playing time can be read from
  fegMatroska = 3,         // .mkv .mks .mka .mk3d
  fegMatroskaWebM = 4,     // group 3 and .webm .webma .webmv
  fegTagsSources = 5,      // .xml and group 4
  fegSubtitles = 6,        // subtitle files of the disc pages
};
// Whether an extension (with its dot, any case) belongs to a group; false for an empty
// extension and an unknown group.
bool CheckExtension(const QString &extension, int group);
// The extension of a file name as the groups take it: "." and the last suffix, lower-cased;
// empty when the name has none.
QString FileExtensionOf(const QString &fileName);

// Compiles a recognition or line pattern with the engine settings every chapter pattern relies
// on: "." matches line breaks too, "^" and "$" anchor at the ends of the whole text.
QRegularExpression ChapterPattern(const QString &pattern);

// ChapterPattern of a line pattern with kTimeSignMark put in for each "%1", before the times a
// reader must refuse with their sign.
QRegularExpression SignedTimePattern(QString pattern);

// Throws, naming the line, when a plus or minus sign stands right before the time (or frame
// mark) a reader found at `position` of `text`: the patterns find the digits after it, and a
// time must not be read as its amount without its sign. Chapter times carry no sign and are
// never negative. A dash right after a digit parts two times ("00:01:00-00:02:00"); it is no
// sign.
void RefuseSignedTime(const QString &text, qsizetype position);

// The lines of a chapter text a reader took its chapters from. Every other line that holds a
// time (a colon or semicolon between digits, or the comma timecode of CCE lists) is named in the
// list's load notes: a reader never passes over a time without a word.
class TTakenLines {
public:
  // `text` must outlive this object and stay unchanged.
  explicit TTakenLines(const QString &text);
  // Marks every line the text from `from` up to `to` (not included) touches.
  void Take(qsizetype from, qsizetype to);
  // Marks every line that begins with `prefix` (such as the comment lines of a header).
  void TakeLinesStartingWith(const QString &prefix);
  // One note per line that was not taken and holds a time, naming the line.
  QStringList UntakenTimeLines() const;

private:
  const QString &m_text;
  std::vector<qsizetype> m_starts;  // where each line starts
  std::vector<bool> m_taken;
  qsizetype lineOf(qsizetype position) const;
  QString lineText(size_t line) const;
};

// Ends a line reader's run: the untaken lines that hold a time go to the list's load notes;
// when the reader found no chapter at all, the first of them becomes its error text.
void NoteUntakenTimeLines(TSimpleChaps &list, const TTakenLines &taken);

// Line ends of a chapter text made CR LF (lone LF and lone CR too), since the patterns spell
// out CR LF while files written on Linux or pasted from the clipboard often have LF only.
QString NormalizeLineEnds(const QString &text);

}  // namespace quillon
