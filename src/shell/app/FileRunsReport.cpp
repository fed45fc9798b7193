/*
 * Turns the results of an mkvpropedit run into one outcome per file and words them as a report.
 * FileRunsOf copies the thread's results; FileByFileReport groups the outcomes by error code, stop
 * and put-back state, and takes the error texts from CollectFailures. Outcomes must follow the
 * order of the file list, since they are matched to it by count alone.
 */
#include "shell/app/FileRunsReport.h"

#include "headless/texts/TextCatalogue.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/PropEditThread.h"
#include "shell/app/MatroskaSaveRun.h"

#include <algorithm>

namespace quillon {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString TwoBreaks = QStringLiteral("\r\n\r\n");

// A heading and the lines under it, as one paragraph of a report; nothing without lines.
QString paragraph(Dlg heading, const QStringList &lines) {
  // The blank line comes first, so paragraphs can be joined however many of them are empty.
  return lines.isEmpty() ? QString() : TwoBreaks + GetDlgText(heading) + CRLF + lines.join(CRLF);
}

}  // namespace

std::vector<TFileRun> FileRunsOf(const TPropEditThread &run) {
  std::vector<TFileRun> runs;
  for (const TPropEditResult &result : run.Results()) {
    if (result.Done) {
      TFileRun done;
      done.fileName = result.File;
      runs.push_back(done);
      continue;
    }
    // A write not done may still carry ErrNone; it becomes ErrException, since the report takes
    // ErrNone to mean done.
    runs.push_back({result.File, result.ErrorCode == TMTX::ErrNone ? TMTX::ErrException : result.ErrorCode,
                    WriteFailureText(result), result.Stopped, result.PutBack, PutBackNote(result)});
  }
  return runs;
}

QString CollectFailures(const std::vector<TFileRun> &runs, int &count) {
  QString text;
  count = 0;
  for (const TFileRun &run : runs) {
    if (run.errorCode == TMTX::ErrNone || run.stopped)
      continue;
    text += run.fileName + CRLF + run.errorText + CRLF;
    ++count;
  }
  return text;
}

QString FileByFileReport(const QStringList &files, const std::vector<TFileRun> &runs) {
  QStringList done, putBack, notPutBack, unchanged;
  // A stopped file with only its chapters and tags written back (WrittenBack) ends in the last
  // branch, like KeptOnly, with its note.
  for (const TFileRun &run : runs) {
    if (run.errorCode == TMTX::ErrNone)
      done << run.fileName;
    else if (!run.stopped)
      continue;  // a failure, listed with the errors
    else if (run.putBack == TMatroskaWriteGuard::TPutBack::PutBack)
      putBack << run.fileName;
    else if (run.putBack == TMatroskaWriteGuard::TPutBack::None)
      unchanged << run.fileName;  // stopped before its write changed it
    else
      notPutBack << run.fileName + CRLF + run.putBackNote;
  }
  // With five files and three outcomes, files[3] and files[4] were never begun.
  for (qsizetype next = qsizetype(runs.size()); next < files.size(); ++next) unchanged << files[next];
  const bool stopped = std::any_of(runs.begin(), runs.end(), [](const TFileRun &run) { return run.stopped; });
  int failures = 0;
  const QString failureText = CollectFailures(runs, failures);
  QString report = (stopped ? GetDlgText(Dlg::CommandWasStopped) : QString()) +
                   paragraph(Dlg::TheseFilesWereDone, done) + paragraph(Dlg::TheseFilesWerePutBack, putBack) +
                   paragraph(Dlg::TheseFilesNotPutBack, notPutBack);
  if (failures > 0)
    report += TwoBreaks + GetDlgText(Dlg::FollowingErrorOccurred) + TwoBreaks + failureText.trimmed();
  report += paragraph(Dlg::TheseFilesNotReached, unchanged);
  // Without the stop sentence the text starts with a paragraph's blank line, which is cut off
  // here.
  return stopped ? report : report.mid(TwoBreaks.size());
}

}  // namespace quillon
