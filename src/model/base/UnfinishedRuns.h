// Results that wait aside while a run goes on. A run that writes where an earlier run left its
// result (an output file, a title's work folder) moves that result to a hidden name beside it
// until the new run has ended, and puts it back when the run is stopped or fails. A program
// that is killed in the middle (kill -9, a crash, a power cut) can do neither; a record of each
// run under way, kept in the program's home, lets the next start put the earlier result back
// and take away what the killed run left under the name: a run that never ended has no result.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillon {

// Where the records go (made when needed); empty, the default, keeps none.
void SetUnfinishedRunsFolder(const QString &folder);

struct TUnfinishedRun {
  QString Path;     // the name the run writes: a file, or a work folder
  QString Earlier;  // where the earlier result waits; empty: there was none
  // A work folder only: the name of the mark file its pipeline puts into the folders it makes,
  // and the mark of this run (the mark file's content). Empty for a file.
  QString Mark;
  QString Run;
};

// Notes a run under `key` (letters, digits and "-" only; unique in this program) before its
// earlier result is moved aside. False when no record could be kept (none are kept, or the
// folder cannot be written); the run goes on without one.
bool NoteUnfinishedRun(const QString &key, const TUnfinishedRun &run);
// The run has settled (its result is in place, or the earlier one is back): its record goes.
void DropUnfinishedRun(const QString &key);

// The text of a record of `run` made by the process `process` (what tells it apart from later
// processes of the same id), and the run and process read back from such a text; false when the
// text is no record.
QByteArray UnfinishedRunRecordText(const TUnfinishedRun &run, const QString &process);
bool ReadUnfinishedRunRecord(const QByteArray &text, TUnfinishedRun &run, QString &process);

// At start-up: settles the runs of programs that no longer run. What such a run left under its
// name goes and the earlier result comes back; a result that cannot be put back stays where it
// waits and keeps its record, and a line for the user names both places. A run of a program that
// still runs (another instance) is left alone.
QStringList RecoverUnfinishedRuns();

}  // namespace quillon
