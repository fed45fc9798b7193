// Set-up of the DVD pipeline tests: a VIDEO_TS tree written by the IFO test writer, the PgcDemux
// and BDSup2Sub stand-ins in the tool folder (PgcDemux leaving real MPEG media that mkvmerge
// reads), and a job run to its end on its thread with every signal it sent collected.
#pragma once

#include "model/disc/DiscFixtures.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/DiscTestSupport.h"
#include "services/disc/dvd/DvdLog.h"
#include "services/disc/dvd/DvdMedia.h"
#include "services/disc/dvd/DvdWorker.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/model/DvdModel.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/PgcDemux.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>

namespace quillon::test {

// What a job sent, in order, as the main thread received it.
struct DvdJobRecord {
  QList<int> steps;      // step codes of the log lines
  QStringList lines;     // the lines as sent
  QStringList mkvmerge;  // mkvmerge output blocks
  QStringList bdsup2sub;
  struct Chapters {
    std::shared_ptr<TMkChapters> set;
    QString path, caption;
  };
  QList<Chapters> chapters;
  struct Tags {
    std::shared_ptr<TMkTags> set;
    QString path, caption;
  };
  QList<Tags> tags;
  QStringList ends;      // "CreateMKVDone ok|failed", "UseTitleDone 1", ...
  QStringList exported;  // index files of forced-subtitle exports

  // The lines that carry no catalogue step (the program's own reasons).
  QStringList details() const {
    QStringList result;
    for (int i = 0; i < steps.size(); ++i)
      if (steps[i] == dlsDetail)
        result << lines[i];
    return result;
  }
  QString dump() const { return lines.join(u'\n'); }
};

// A title set: PGC n plays cells of VobIDs; audio 0x80 (German) and 0x81 (English), subtitles
// 0x20 (German) and 0x21 (English) in every PGC.
struct DvdPgcSpec {
  std::vector<uint16_t> vobIDs{1, 2, 3, 4};
  int secondsPerCell = 30;
  int programs = 4;
};

inline IfoPgc makeIfoPgc(const DvdPgcSpec &spec) {
  IfoPgc pgc;
  for (uint16_t id : spec.vobIDs) pgc.cells.push_back({0, secondsTime(spec.secondsPerCell), id, 1});
  // Programs start at the first cells; with fewer cells than programs the rest point past them.
  for (int p = 0; p < spec.programs; ++p)
    pgc.programMap.push_back(uint8_t(std::min<int>(p + 1, int(pgc.cells.size()))));
  pgc.time = secondsTime(spec.secondsPerCell * int(spec.vobIDs.size()));
  pgc.audioControls[0] = 0x8000;           // stream 0 -> 0x80
  pgc.audioControls[1] = 0x8000 | 1 << 8;  // stream 1 -> 0x81
  pgc.subPicControls[0] = 0x80000000u;     // 0x20 in all four forms
  pgc.subPicControls[1] = 0x80000000u | 0x01010101u;
  return pgc;
}

inline IfoFile makeIfoFile(const std::vector<IfoPgc> &pgcs) {
  IfoFile file;
  file.titleVideo[0] = 0x5C;  // MPEG-2, PAL, 16:9
  file.titleVideo[1] = 0x01;  // 720x576, film
  file.titleAudio = {audioAttribute(0, "de", 6), audioAttribute(0, "en", 2)};
  file.titleSubPic = {subPicAttribute("de"), subPicAttribute("en")};
  file.pgcs = pgcs;
  return file;
}

class DvdPipelineTest : public DiscToolTest {
protected:
  void SetUp() override {
    DiscToolTest::SetUp();
    SetMKVToolNixFolder(QString());
    m_pgcDemux = install("PgcDemux");
    m_bdsup2sub = install("bdsup2sub++");
    TPgcDemux::SetFolder(tools());
    TBDSup2Sub::SetFolder(tools());
    TBDSup2Sub::SetJavaVersion(false);
    QDir().mkpath(homeFile("media"));
    writeFile(homeFile("media/title.vob"), mpegProgramStream({0x80, 0x81}));
    writeFile(homeFile("media/video.m2v"), mpeg2Video());
    writeFile(homeFile("media/audio.ac3"), ac3Audio());
    configurePgcDemux({});
    // A dummy VobSub for missing subtitles: an index of the shape BDSup2Sub writes (so that
    // mkvmerge may append it to a converted track) with a palette of its own, and an empty data file.
    QStringList dummy{"# VobSub index file, v7 (do not modify this line!)"};
    while (dummy.size() < 30) dummy << "#";
    dummy << "size: 720x576"
          << "palette: 101010, 101010, 101010, 101010, 101010, 101010, 101010, 101010, 101010, "
             "101010, 101010, 101010, 101010, 101010, 101010, 101010"
          << "custom colors: OFF, tridx: 0000, colors: 000000, 000000, 000000, 000000";
    while (dummy.size() < 39) dummy << "#";
    dummy << "# xx"
          << "id: xx, index: 0"
          << "# Decomment next line to activate alternative name in DirectVobSub / Windows Media Player 6.x"
          << "# alt: xx"
          << "# Vob/Cell ID: 1, 1 (PTS: 0)"
          << "timestamp: 00:00:01:000, filepos: 000000000";
    writeFile(homeFile("media/dummy.idx"), dummy.join("\r\n").toUtf8() + "\r\n");
    writeFile(homeFile("media/dummy.sub"), QByteArray());
    SetDummySubFile(homeFile("media/dummy.idx"));
    DVD2mkvSettings().PathTarget = homeFile("target");
    QDir().mkpath(homeFile("target"));
    Disc2mkvSettings().MinPlayDuration = 60;
    Disc2mkvSettings().Save_mtxcfgFile = false;
  }

  // The PgcDemux stand-in's configuration beside its media (keys of the stand-in's own).
  void configurePgcDemux(nlohmann::json config) {
    config["media"] = {{"*.VOB", homeFile("media/title.vob").toStdString()},
                       {"*.m2v", homeFile("media/video.m2v").toStdString()},
                       {"*.ac3", homeFile("media/audio.ac3").toStdString()}};
    configureDiscFake(m_pgcDemux, QByteArray::fromStdString(config.dump()));
  }
  void configureBDSup2Sub(const QByteArray &json) { configureDiscFake(m_bdsup2sub, json); }

  // Writes <home>/dvd/VIDEO_TS/VTS_01_0.IFO (names as given) and returns the DVD folder.
  QString writeDvd(const IfoFile &file, const QString &videoTS = "VIDEO_TS",
                   const QString &name = "VTS_01_0.IFO") {
    QDir().mkpath(homeFile("dvd/" + videoTS));
    writeFile(homeFile("dvd/" + videoTS + "/" + name), writeIfo(file));
    return homeFile("dvd");
  }

  std::shared_ptr<TDVD2mkv> loadDvd(const QString &path) { return std::make_shared<TDVD2mkv>(path); }

  std::unique_ptr<TDVD2mkvThread> makeJob(const std::shared_ptr<TDVD2mkv> &model) {
    TDvdJobContext context = TDvdJobContext::FromSettings();
    context.InterfaceLanguage = "en";
    return std::make_unique<TDVD2mkvThread>(model, context);
  }

  // Connects the collector, runs the job to its end and delivers its queued signals.
  DvdJobRecord run(TDVD2mkvThread &job, const std::function<void()> &whileRunning = {}) {
    DvdJobRecord record;
    QObject receiver;
    auto queued = Qt::QueuedConnection;
    QObject::connect(
        &job, &TDVD2mkvThread::LogLine, &receiver,
        [&](int step, const QString &line) {
          record.steps << step;
          record.lines << line;
        },
        queued);
    QObject::connect(
        &job, &TDVD2mkvThread::MkvmergeOutput, &receiver,
        [&](const QString &block) { record.mkvmerge << block; }, queued);
    QObject::connect(
        &job, &TDVD2mkvThread::BDSup2SubOutput, &receiver,
        [&](const QString &text) { record.bdsup2sub << text; }, queued);
    QObject::connect(
        &job, &TDVD2mkvThread::ChaptersForEditor, &receiver,
        [&](std::shared_ptr<TMkChapters> set, const QString &path, const QString &caption) {
          record.chapters.append({set, path, caption});
        },
        queued);
    QObject::connect(
        &job, &TDVD2mkvThread::TagsForEditor, &receiver,
        [&](std::shared_ptr<TMkTags> set, const QString &path, const QString &caption) {
          record.tags.append({set, path, caption});
        },
        queued);
    // The end as the page reads it: the job's kind and its result fields.
    QObject::connect(
        &job, &TDVD2mkvThread::JobEnded, &receiver,
        [&](TJobOutcome outcome) {
          switch (job.Kind()) {
            case TDvdJobKind::CreateMKV:
              record.ends << QString("CreateMKVDone %1%2")
                                 .arg(job.MuxOK ? "ok" : "failed",
                                      outcome == TJobOutcome::Stopped ? " cancelled" : "");
              break;
            case TDvdJobKind::UseTitle:
              record.ends << QString("UseTitleDone %1").arg(job.ChaptersReady);
              break;
            case TDvdJobKind::DemuxMulti:
              record.ends << QString("DemuxMultiDone %1").arg(job.ChaptersReady);
              break;
            case TDvdJobKind::RunBatch:
              record.ends << QString("RunBatchDone %1").arg(job.BatchMuxed);
              break;
            case TDvdJobKind::ExportSubtitle:
              break;  // the export's result is the file it sends
          }
        },
        queued);
    QObject::connect(
        &job, &TDVD2mkvThread::ForcedSubtitleExported, &receiver,
        [&](TDataSubPic *source, const QString &index) {
          record.exported << QString("%1 %2").arg(source ? source->StreamID : "-", index);
        },
        queued);
    job.start();
    if (whileRunning)
      whileRunning();
    EXPECT_TRUE(job.wait(kEventTimeoutMs)) << "the job did not end";
    QCoreApplication::processEvents();
    return record;
  }

  // mkvmerge -J of a file.
  TIdentifyJSONContent identify(const QString &file) {
    TMTX mtx;
    EXPECT_TRUE(mtx.Identify(file)) << mtx.ErrorText.toStdString();
    return mtx.Identification;
  }
  // mkvmerge -J as JSON (for what the identification record leaves out: chapters, tags).
  nlohmann::json identifyJson(const QString &file) {
    QByteArray output;
    runProgram(MKVmergePath(), {"-J", file}, &output);
    return nlohmann::json::parse(output.toStdString(), nullptr, false);
  }

  QString m_pgcDemux, m_bdsup2sub;
};

}  // namespace quillon::test
