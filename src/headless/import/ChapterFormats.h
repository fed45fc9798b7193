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

// Whether a line holds a time: a colon or semicolon between digits, or the comma timecode of
// CCE lists.
bool LineHoldsTime(const QString &line);

// What a line must hold to be named when no chapter was read from it: a time, or, in the
// lists whose marks are frame numbers, any number as well.
enum class TLineMarks { Times, FrameNumbers };

// The lines of a chapter text a reader took its chapters from. Every other line that holds a
// mark is named in the list's load notes: a reader never passes over a chapter without a word.
class TTakenLines {
public:
  // `text` must outlive this object and stay unchanged.
  explicit TTakenLines(const QString &text, TLineMarks marks = TLineMarks::Times);
  // Marks every line the text from `from` up to `to` (not included) touches.
  void Take(qsizetype from, qsizetype to);
  // Marks every line that begins with `prefix` (such as the comment lines of a header).
  void TakeLinesStartingWith(const QString &prefix);
  // The reader refuses the line at `position` for the reason `note` gives ("%1" is put in for
  // the line number, "%2" for the line, "%3" and "%4" for the first two `details`): it is
  // named with that note, whatever it holds.
  void Refuse(qsizetype position, const QString &note, const QStringList &details = {});
  // One note per line that was refused, or was not taken and holds a mark, naming the line, in
  // the order of the lines.
  QStringList UntakenTimeLines() const;

private:
  const QString &m_text;
  TLineMarks m_marks;
  std::vector<qsizetype> m_starts;  // where each line starts
  std::vector<bool> m_taken;
  struct Refusal {
    QString note;
    QStringList details;
  };
  std::vector<Refusal> m_refusals;  // per line; an empty note: not refused
  qsizetype lineOf(qsizetype position) const;
  QString lineText(size_t line) const;
  QString noteOf(size_t line) const;
};

// Ends a line reader's run: the untaken lines that hold a time go to the list's load notes;
// when the reader found no chapter at all, the first of them becomes its error text.
void NoteUntakenTimeLines(TSimpleChaps &list, const TTakenLines &taken);

// Line ends of a chapter text made CR LF (lone LF and lone CR too), since the patterns spell
// out CR LF while files written on Linux or pasted from the clipboard often have LF only.
QString NormalizeLineEnds(const QString &text);

}  // namespace quillon
