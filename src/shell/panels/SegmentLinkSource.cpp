/*
 * Turns a Matroska file into a list of chapters to link to, or into one range over the whole file
 * when it has none. Both readers start with clear() and end in prepare(), in wholeFile() or with a
 * failure that leaves no list held. LinkChapter() later copies the times of one listed chapter
 * into the results. ResetLink() has to run before a read, because the readers do not empty the
 * range and note of the last pick.
 */
#include "shell/panels/SegmentLinkSource.h"

#include "headless/texts/TextCatalogue.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/time/TimeTexts.h"
#include "model/xml/XmlTree.h"

namespace quillon {

namespace {
const QString kZero = QStringLiteral("00:00:00.000000000");
}

TSegmentLinkSource::TSegmentLinkSource() : m_chapters(std::make_unique<TMkChapters>()) {}

TSegmentLinkSource::~TSegmentLinkSource() = default;

void TSegmentLinkSource::ResetLink() {
  LinkStart.clear();
  LinkEnd.clear();
  LinkNote.clear();
}

void TSegmentLinkSource::clear() {
  if (m_chapters->Count() > 0)
    m_chapters->Clear();
  m_holdsList = false;
  ErrorText.clear();
  MissingProgram = 0;
}

TSegmentLinkSource::Outcome TSegmentLinkSource::wholeFile(int64_t duration) {
  // The text is appended, so a note that was not reset first would grow with each file.
  LinkNote = LinkNote + QLatin1Char(' ') + GetDlgText(Dlg::NoChaptersFoundThereforeEntire);
  LinkStart = kZero;
  // A negative duration counts as 0, so the range never ends before it starts.
  LinkEnd = NsToTime(TimeFormat::Nanos, std::max<int64_t>(duration, 0));
  LinkDuration = LinkEnd;
  return WholeFile;
}

void TSegmentLinkSource::prepare(int64_t duration) {
  m_chapters->SetEditionProperties(0, m_chapters->Count() - 1, QStringLiteral(" "), QString(), duration);
  // Ordered editions fill the missing end times, so that every chapter has a range to link to.
  for (int i = 0; i < m_chapters->Count(); ++i)
    if (!m_chapters->GetEdition(i)->EditionFlagOrdered)
      m_chapters->SetEditionOrdered(i, true);
  m_holdsList = true;
}

TSegmentLinkSource::Outcome TSegmentLinkSource::ReadWithParser(TMatroska_Parser &parser) {
  clear();
  const int64_t duration = std::max<int64_t>(parser.Duration, 0);
  LinkDuration = NsToTime(TimeFormat::Nanos, duration);
  if (!parser.ChaptersFound) {
    if (!parser.SegmentFound) {
      // A file that could not be read is no file without chapters.
      ErrorText = parser.ErrorText.isEmpty() ? GetDlgText(Dlg::FileNotValidMatroskaFile) : parser.ErrorText;
      return Failed;
    }
    return wholeFile(duration);
  }
  if (!parser.ReadChapters(*m_chapters, false)) {
    ErrorText = parser.ErrorText;
    // A failed read may leave some chapters behind; they are dropped so that no partial list is
    // offered. The held flag is still false from clear().
    m_chapters->Clear();
    return Failed;
  }
  prepare(duration);
  return Listed;
}

TSegmentLinkSource::Outcome TSegmentLinkSource::ReadWithMkvextract(const QString &fileName,
                                                                   int64_t duration) {
  clear();
  TMTX mtx;
  // The wrapper extracts into a private temporary folder and deletes it afterwards.
  if (!mtx.ExtractChaptersTags(fileName, QString(), false, true)) {
    if (mtx.ErrorCode == TMTX::ErrExtractedUnreadable && mtx.ExitCode() == 0)
      return wholeFile(duration);  // mkvextract ran cleanly and wrote nothing: no chapters
    if (mtx.ErrorCode == TMTX::ErrMKVextractMissing) {
      // Only the code is kept here and ErrorText stays empty; the panel makes the message from the
      // code.
      MissingProgram = mtx.ErrorCode;
      return Failed;
    }
    // mkvextract failed: the file is not known to have no chapters.
    if (mtx.ErrorCode == TMTX::ErrException) {
      ErrorText = mtx.ErrorText;
    } else {
      ErrorText = QStringLiteral("mkvextract could not read the chapters of \"%1\" (exit code %2).")
                      .arg(fileName)
                      .arg(mtx.ExitCode());
      const QString output = mtx.OutputText.trimmed();
      if (!output.isEmpty())
        ErrorText += QStringLiteral("\n\n") + output;
    }
    return Failed;
  }
  const QString error = m_chapters->LoadFromXML(*mtx.ChaptersXML, false, false);
  if (!error.isEmpty()) {
    ErrorText = error;
    m_chapters->Clear();
    return Failed;
  }
  LinkDuration = NsToTime(TimeFormat::Nanos, std::max<int64_t>(duration, 0));
  prepare(duration);
  return Listed;
}

bool TSegmentLinkSource::LinkChapter(const ChapterPath &path) {
  // A path is the edition's number followed by one number per chapter level: {0} is the first
  // edition and is refused, {0, 2} is its third chapter.
  if (path.size() < 2)
    return false;
  const TChapterAtom *atom = m_chapters->AtomOfPath(path);
  if (!atom)
    return false;
  LinkStart = atom->StartText;
  LinkEnd = atom->EndText;
  return true;
}

}  // namespace quillon
