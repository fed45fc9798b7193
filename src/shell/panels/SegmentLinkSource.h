// The chapters of the Matroska file a chapter is linked to (Matroska segment linking): read with
// the program's own reader or with mkvextract, every edition made ordered so that each chapter
// has a range, and the range the user picks. No widgets: the segment linking panel shows them.
#pragma once

#include <QString>

#include "model/chapters/MatroskaChapters.h"

#include <cstdint>
#include <memory>

namespace quillon {

class TMatroska_Parser;

class TSegmentLinkSource {
public:
  enum Outcome {
    Listed,     // chapters were read: the user picks one
    WholeFile,  // the file has no chapters: the whole file is the range
    Failed,     // nothing could be read; ErrorText (or the missing program) says why
  };

  TSegmentLinkSource();
  ~TSegmentLinkSource();

  // The chapters of the file read last (ordered editions), empty when none were read.
  TMkChapters &Chapters() { return *m_chapters; }
  const TMkChapters &Chapters() const { return *m_chapters; }

  // Results for the caller; start and end stay empty until a range was chosen.
  QString LinkStart;
  QString LinkEnd;
  QString LinkNote;  // extra text for the caller's status message
  QString LinkSegmentUID;
  QString LinkDuration;
  // After a failure: the text to show, and the wrapper's error code when mkvextract is
  // missing (2), else 0.
  QString ErrorText;
  int MissingProgram = 0;

  // Empties the results of the last pick (not the chapters).
  void ResetLink();
  // Reads with the program's own reader, which has opened the file (chapters and duration).
  Outcome ReadWithParser(TMatroska_Parser &parser);
  // Extracts the chapters with mkvextract into a private temporary folder. `duration` is the
  // file's playing time in ns.
  Outcome ReadWithMkvextract(const QString &fileName, int64_t duration);
  // The range of the chapter at `path` (an edition: nothing); true when one was chosen.
  bool LinkChapter(const ChapterPath &path);
  // Whether a list is held (the last read listed chapters).
  bool HoldsList() const { return m_holdsList; }

private:
  void clear();
  Outcome wholeFile(int64_t duration);
  // Every edition gets the file's duration and is made ordered.
  void prepare(int64_t duration);

  std::unique_ptr<TMkChapters> m_chapters;
  bool m_holdsList = false;
};

}  // namespace quillon
