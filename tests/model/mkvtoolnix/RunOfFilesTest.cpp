// A job that writes several Matroska files one after the other records, with what each file
// held before its write, which files the job had written before it and which it was still to
// write: what a start after a kill in the middle of that write names beside the file.
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "model/mkvtoolnix/PropEditThread.h"
#include "model/mkvtoolnix/RunRecord.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>

using namespace quillon;
using namespace quillon::test;

namespace {

using RunOfFilesTest = QuillonHomeTest;

// The run note a write finds in the kept folder of its file while it runs.
nlohmann::json runNoteDuringTheWrite(const QString &recovery) {
  const QStringList folders = QDir(recovery).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  if (folders.size() != 1)
    return nullptr;
  // A job of one file records no run: there is no file to read then.
  QFile note(QDir(recovery).filePath(folders.first() + u'/' + RecoveryRunName));
  if (!note.open(QIODevice::ReadOnly))
    return nlohmann::json();
  return nlohmann::json::parse(note.readAll().toStdString(), nullptr, false);
}

nlohmann::json filesJson(const QStringList &files) {
  nlohmann::json list = nlohmann::json::array();
  for (const QString &file : files) list.push_back(file.toStdString());
  return list;
}

TEST_F(RunOfFilesTest, EachWriteOfSeveralFilesRecordsTheFilesDoneBeforeAndStillToCome) {
  const QString recovery = homeFile(QStringLiteral("Recovery"));
  QStringList files;
  for (const char *name : {"a.mkv", "b.mkv", "c.mkv"})
    files << makeMatroskaFile(homeFile(QLatin1String(name)), {});
  const struct Case {
    const char *name;
    QStringList writes;
    bool secondFails;
    // What each write finds: the files done before it and those still to come; none for a
    // job of one file.
    std::vector<nlohmann::json> seen;
  } cases[] = {
      {"three files",
       files,
       false,
       {{{"done", filesJson({})}, {"later", filesJson({files[1], files[2]})}, {"note", "N"}},
        {{"done", filesJson({files[0]})}, {"later", filesJson({files[2]})}, {"note", "N"}},
        {{"done", filesJson({files[0], files[1]})}, {"later", filesJson({})}, {"note", "N"}}}},
      {"the second fails",
       files,
       true,
       {{{"done", filesJson({})}, {"later", filesJson({files[1], files[2]})}, {"note", "N"}},
        {{"done", filesJson({files[0]})}, {"later", filesJson({files[2]})}, {"note", "N"}},
        {{"done", filesJson({files[0]})}, {"later", filesJson({})}, {"note", "N"}}}},
      {"one file", {files[0]}, false, {nlohmann::json()}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto seen = std::make_shared<std::vector<nlohmann::json>>();
    TPropEditJob job;
    job.RecoveryFolder = recovery;
    job.ContinueAfterFailure = true;
    job.RunNote = QStringLiteral("N");
    for (const QString &file : c.writes) {
      const bool fails = c.secondFails && file == files[1];
      job.Writes.push_back({file, [seen, recovery, fails](TMTX &) {
                              seen->push_back(runNoteDuringTheWrite(recovery));
                              return !fails;
                            }});
    }
    TPropEditThread thread(std::move(job));
    thread.start();
    thread.wait();
    EXPECT_EQ(*seen, c.seen);
    EXPECT_TRUE(QDir(recovery).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
  }
}

// The record of the run a job over several files keeps in the recovery folder, as it is while one
// of its writes runs, and how many records a start would take for those of cut-off runs.
struct SeenRecord {
  nlohmann::json record;
  size_t leftRuns = 0;
  bool operator==(const SeenRecord &) const = default;
};

SeenRecord recordDuringTheWrite(const QString &recovery) {
  const QDir runs(QDir(recovery).filePath(RecoveryRunsName));
  const QStringList records = runs.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  SeenRecord seen;
  seen.leftRuns = FindLeftRuns(recovery).size();
  if (records.size() == 1)
    seen.record = nlohmann::json::parse(
        readFile(runs.filePath(records.first() + QStringLiteral("/run.json"))).toStdString(), nullptr, false);
  return seen;
}

void PrintTo(const SeenRecord &seen, std::ostream *out) {
  *out << seen.record.dump() << " with " << seen.leftRuns << " left runs";
}

nlohmann::json recordOf(const QString &at, const QString &keptIn, const QStringList &done,
                        const QStringList &unchanged, const QStringList &later) {
  return {{"done", filesJson(done)},
          {"putBack", filesJson({})},
          {"unchanged", filesJson(unchanged)},
          {"kept", filesJson({})},
          {"at", at.toStdString()},
          {"keptIn", keptIn.toStdString()},
          {"later", filesJson(later)},
          {"note", "N"}};
}

// A job over several files keeps a record of its run from its start to its end: before each file's
// write it names the file it is at and the folder of that file's copy, the files done (or left
// unchanged by a failed write) and those to come. A start meanwhile takes no record of a run that
// goes on for one that was cut off; the record goes with the end of the run. A job of one file
// keeps none.
TEST_F(RunOfFilesTest, AJobOfSeveralFilesKeepsARecordOfItsRunUntilItEnds) {
  const QString recovery = homeFile(QStringLiteral("Recovery"));
  QStringList files;
  for (const char *name : {"a.mkv", "b.mkv", "c.mkv"})
    files << makeMatroskaFile(homeFile(QLatin1String(name)), {});
  const auto keptIn = [&recovery](const QString &file) {
    return QDir(recovery).filePath(QFileInfo(file).fileName());
  };
  const struct Case {
    const char *name;
    QStringList writes;
    std::vector<SeenRecord> seen;
  } cases[] = {
      {"three files, the second fails",
       files,
       {{recordOf(files[0], keptIn(files[0]), {}, {}, {files[1], files[2]}), 0},
        {recordOf(files[1], keptIn(files[1]), {files[0]}, {}, {files[2]}), 0},
        {recordOf(files[2], keptIn(files[2]), {files[0]}, {files[1]}, {}), 0}}},
      {"one file", {files[0]}, {{nlohmann::json(), 0}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto seen = std::make_shared<std::vector<SeenRecord>>();
    {
      TPropEditJob job;
      job.RecoveryFolder = recovery;
      job.ContinueAfterFailure = true;
      job.RunNote = QStringLiteral("N");
      for (const QString &file : c.writes) {
        const bool fails = file == files[1];
        job.Writes.push_back({file, [seen, recovery, fails](TMTX &) {
                                seen->push_back(recordDuringTheWrite(recovery));
                                return !fails;
                              }});
      }
      TPropEditThread thread(std::move(job));
      thread.start();
      thread.wait();
      EXPECT_EQ(*seen, c.seen);
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(recovery).filePath(RecoveryRunsName)));
  }
}

}  // namespace
