// The Blu-ray worker run headless on a BDMV tree written by the playlist test writer with a
// tiny transport stream clip: the recorded arguments of the eac3to and tsMuxeR stand-ins, the
// log lines, the tracks built, and the muxed result identified by mkvmerge.
#include "disc/DiscPageSettingsSections.h"
#include "disc/bd/BdHandOver.h"
#include "disc/bd/BdMedia.h"
#include "headless/texts/TextCatalogue.h"
#include "model/disc/DiscFixtures.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/DiscTestSupport.h"
#include "services/disc/bd/BdWorker.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/Eac3to.h"
#include "services/disc/tools/TsMuxeR.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/WorkFileQuestions.h"
#include "support/OpenedChapterSets.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <atomic>

namespace quillon::test {
namespace {

// What one run of a job sent out. run() fills it through queued connections, so every entry is
// written on the main thread in the order the job emitted its signals. Tests mostly compare ends
// as a whole list, so an extra signal fails them just as an absent one does.
struct BdJobRecord {
  QStringList lines;  // job log lines without their time
  QStringList last;   // updates of the last line
  QStringList mkvmerge;
  QStringList editTool;
  // Counts the ChaptersForEditor signals; the chapter sets themselves are not kept.
  int chapterSets = 0;
  // End signals share this list with the signals that hand a track, a file or tags to the page.
  // That lets a test check their order, for instance "TagsForEditor" before "CreateMKVDone ok".
  QStringList ends;
  QStringList progress;  // the job's log line as rewritten, without its time
  QStringList bdsup2sub;
  // For failure messages and text searches. All of lines comes before all of last, so the joined
  // text does not show how the two kinds of line followed each other in time.
  QString dump() const { return (lines + last).join(u'\n'); }
};

// Gives each test a disc of one playlist with one clip, fake tools and known settings. A test
// calls loadDisc() or audioPlaylist(), then makeJob(), fills in the job's fields and calls run().
// Settings a job should see have to be changed before makeJob(), because that is where its context
// is taken from them.
class BdWorkerTest : public DiscToolTest {
protected:
  void SetUp() override {
    DiscToolTest::SetUp();
    SetMKVToolNixFolder(QString());
    m_eac3to = install("eac3to");
    m_tsMuxeR = install("tsMuxeR");
    // The tool folders are set on the classes and not on a job, so the workers of a test find the
    // fakes here without being told about them.
    Teac3to::SetFolder(tools());
    TtsMuxeR::SetFolder(tools());
    BD2mkvSettings().PathTarget = homeFile("target");
    QDir().mkpath(homeFile("target"));
    // Both extra files are off from the start. The tests that check them, such as the one with the
    // blocked QP-file, switch them on before they make their job.
    Disc2mkvSettings().Save_mtxcfgFile = false;
    Disc2mkvSettings().Save_QPFile = false;
    // One playlist of one clip: video PID 4113 (0x1011), AC-3 PID 4352 (0x1100).
    MplsItem item;
    // The clip name has to match the m2ts file written below. Playlist times count 45000 ticks to
    // the second, so 45000 to 90000 is one second of playing time.
    item.clip = "00001";
    item.in = 45000;
    item.out = 90000;
    MplsStream video;
    // 0x02 is the stream type of MPEG-2 video and 0x81, further down, that of AC-3. They agree
    // with what mkvmerge finds in the clip: the identification test expects "MPEG 2" and "AC-3".
    video.coding = 0x02;
    video.firstByte = 0x31;  // 1080i, 25 fps
    video.pid = 0x1011;
    MplsStream audio;
    audio.coding = 0x81;
    audio.firstByte = 0x31;
    audio.language = "eng";
    audio.pid = 0x1100;
    item.video = {video};
    item.audio = {audio};
    QDir().mkpath(homeFile("disc/BDMV/PLAYLIST"));
    QDir().mkpath(homeFile("disc/BDMV/STREAM"));
    // The mark's time, 45000, equals the item's in time, so it lies at the very start of the clip.
    // The name 00800 comes back in the tests as the name of the work folder, target/00800, and in
    // the log lines.
    writeFile(homeFile("disc/BDMV/PLAYLIST/00800.mpls"), writeMpls({item}, {{1, 0, 45000}}));
    writeFile(homeFile("disc/BDMV/STREAM/00001.m2ts"), blurayClip());
    // mkvmerge finds a playlist's clips from the disc's base folder, which this file marks.
    writeFile(homeFile("disc/BDMV/index.bdmv"), "INDX0200");
  }

  std::shared_ptr<TBD2mkv> loadDisc() {
    auto model = std::make_shared<TBD2mkv>();
    model->Source = homeFile("disc/BDMV/PLAYLIST/00800.mpls");
    model->Load();
    // A function that returns a value cannot use ASSERT, so a failed load is recorded here and the
    // test goes on with the model it gets.
    EXPECT_EQ(model->ErrorText, "");
    return model;
  }

  // Without a stop of its own the job gets a fresh one that the test cannot reach. A test that
  // wants to stop the run therefore makes the TJobStop itself, passes it in and keeps its pointer.
  std::unique_ptr<TBD2mkvThread> makeJob(const std::shared_ptr<TBD2mkv> &model, int job,
                                         std::shared_ptr<TJobStop> stop = {}) {
    // The context takes the settings as they stand at this call. SourcePath is set to the disc
    // folder, which is what the listing test finds as eac3to's argument.
    TBdJobContext context = TBdJobContext::FromSettings();
    context.SourcePath = homeFile("disc");
    context.InterfaceLanguage = "en";
    auto worker = std::make_unique<TBD2mkvThread>(model, stop ? stop : std::make_shared<TJobStop>(), context);
    worker->Job = job;
    return worker;
  }

  // Runs a job to its end and returns what it sent. The receiver lives on this thread and is
  // destroyed on return, before the record it writes to could go, so nothing delivered late can
  // reach the record. whileRunning is called once on the main thread, right after the start.
  BdJobRecord run(TBD2mkvThread &job, const std::function<void()> &whileRunning = {}) {
    BdJobRecord record;
    QObject receiver;
    const auto queued = Qt::QueuedConnection;
    // The first ten characters of a log line are its time. Cutting them off lets the tests compare
    // whole lines exactly.
    QObject::connect(
        &job, &TBD2mkvThread::LogLine, &receiver, [&](const QString &line) { record.lines << line.mid(10); },
        queued);
    QObject::connect(
        &job, &TBD2mkvThread::LastLogLine, &receiver, [&](const QString &text, bool) { record.last << text; },
        queued);
    QObject::connect(
        &job, &TBD2mkvThread::MkvmergeOutput, &receiver, [&](const QString &b) { record.mkvmerge << b; },
        queued);
    QObject::connect(
        &job, &TBD2mkvThread::EditToolLog, &receiver, [&](const QString &b) { record.editTool << b; },
        queued);
    QObject::connect(
        &job, &TBD2mkvThread::ChaptersForEditor, &receiver,
        [&](std::shared_ptr<TMkChapters>, const QString &, const QString &) { ++record.chapterSets; },
        queued);
    // The end as the page reads it: which end the job had and its result fields.
    QObject::connect(
        &job, &TBD2mkvThread::JobEnded, &receiver,
        [&](TJobOutcome outcome) {
          // Read when the queued signal is delivered, so the job has set its end and result fields
          // by then. Reading them here, and not on the worker's thread, is also what the page
          // does.
          switch (job.End()) {
            case TBdJobEnd::CreateMKV:
              // The second placeholder brings its own leading space: a plain success reads
              // "CreateMKVDone ok", while a failure by a stop reads "CreateMKVDone failed
              // stopped".
              record.ends << QString("CreateMKVDone %1%2")
                                 .arg(job.Success ? "ok" : "failed",
                                      outcome == TJobOutcome::Stopped ? " stopped" : "");
              break;
            case TBdJobEnd::Listing:
              record.ends << QString("ListingDone %1 %2")
                                 .arg(job.ExitCode)
                                 .arg(job.ErrorText.isEmpty() ? "ok" : "error");
              break;
            case TBdJobEnd::Identify:
              record.ends << "IdentifyDone";
              break;
            case TBdJobEnd::Analyse:
              // arg() writes a bool as a number, so success reads "AnalyseDone 1" and failure
              // "AnalyseDone 0". The other ends built from Success read the same way.
              record.ends << QString("AnalyseDone %1").arg(job.Success);
              break;
            case TBdJobEnd::ConvertAudio:
              record.ends << QString("AudioConvertDone %1").arg(job.Success);
              break;
            case TBdJobEnd::RunBatch:
              record.ends << QString("RunBatchDone %1").arg(job.BatchMuxed);
              break;
            case TBdJobEnd::PrepareMulti:
              record.ends << QString("MultiEditionPrepareDone %1").arg(job.Success);
              break;
            case TBdJobEnd::TrackJob:
              record.ends << QString("TrackJobDone %1").arg(job.Success);
              break;
            // An end of this kind adds no entry, so it cannot be told apart from a job that
            // reported no end at all.
            case TBdJobEnd::None:
              break;
          }
        },
        queued);
    QObject::connect(
        &job, &TBD2mkvThread::ForcedTrackAdded, &receiver,
        [&](Tmpls_Data *, TTrack_Data *, TTrack_Data *added) {
          record.ends << "ForcedTrackAdded " + QFileInfo(added->FileName).fileName();
        },
        queued);
    QObject::connect(
        &job, &TBD2mkvThread::TagsForEditor, &receiver,
        [&](std::shared_ptr<TMkTags>, const QString &, const QString &) { record.ends << "TagsForEditor"; },
        queued);
    QObject::connect(
        &job, &TBD2mkvThread::OpenProjectFile, &receiver,
        [&](const QString &path) { record.ends << "OpenProjectFile " + path; }, queued);
    QObject::connect(
        &job, &TBD2mkvThread::SetLogLine, &receiver,
        [&](int, const QString &line) { record.progress << line.mid(10); }, queued);
    QObject::connect(
        &job, &TBD2mkvThread::BDSup2SubOutput, &receiver, [&](const QString &b) { record.bdsup2sub << b; },
        queued);
    QObject::connect(
        &job, &TBD2mkvThread::ForcedExportDone, &receiver,
        [&](Tmpls_Data *, TTrack_Data *, const QString &file) { record.ends << "ForcedExportDone " + file; },
        queued);
    QObject::connect(
        &job, &TBD2mkvThread::TrackAdded, &receiver,
        [&](TTrack_Data *, TTrack_Data *added) {
          record.ends << "TrackAdded " + QFileInfo(added->FileName).fileName();
        },
        queued);
    // All connections are made before the start, otherwise the first log lines could be lost.
    job.start();
    // The main thread's event loop below has not begun yet, so the record is not a dependable
    // source for the callback: signals may still be queued. Callbacks look at the fakes' recorded
    // calls or at atomics set through direct connections. An ASSERT in a callback leaves just the
    // callback, and the job is still waited for.
    if (whileRunning)
      whileRunning();
    // The job changes the page's tracks through calls on this (the main) thread: keep them going.
    QDeadlineTimer deadline(kEventTimeoutMs);
    while (!job.wait(10) && !deadline.hasExpired()) QCoreApplication::processEvents();
    EXPECT_TRUE(job.isFinished()) << "the job did not end";
    // When wait() reports the end, the loop stops without another round of events. This last call
    // delivers what the job queued just before its thread finished, which includes its end signal.
    QCoreApplication::processEvents();
    return record;
  }

  // A loaded playlist with a work folder and one audio track of the playlist, as analysis left it.
  std::shared_ptr<TBD2mkv> audioPlaylist(TTrack_Data *&audio) {
    auto model = loadDisc();
    // The pointer belongs to the model, so the caller has to keep the returned model for as long
    // as it uses the playlist or the track.
    Tmpls_Data *p = model->GetPlaylist(0);
    p->WorkFolder = homeFile("target/00800");
    // The conversion and extraction tests start from this folder without an analysis, so it has to
    // exist already. Tests that loop remove it after each round, and this line makes it again.
    QDir().mkpath(p->WorkFolder);
    auto track = std::make_unique<TTrack_Data>();
    track->Kind = bdAudio;
    track->TrackID = "1";
    // The two tools name a track differently. StreamID becomes "track=4354" and "_track_4354" with
    // tsMuxeR, whereas Eac3toTrack "3" becomes the argument "3:" and the "[a03]" of a file name
    // with eac3to.
    track->StreamID = "4354";
    track->Language = "en";
    track->Eac3toTrack = "3";
    // File names are built from this text: the slash becomes "_" and "xxxxx" becomes "Ch", which
    // gives "TrueHD_AC3, 7.1 Ch, 48kHz".
    track->Description = "TrueHD/AC3, 7.1 xxxxx, 48kHz";
    track->Ext = "thd";
    track->TsMuxeRCodec = "A_MLP";
    track->TsMuxeRStreamType = "TRUE-HD";
    // The list takes ownership of the track. The caller's pointer merely refers to it.
    audio = p->Tracks.Add(std::move(track));
    return model;
  }
  // The conversion target the page adds before it starts a conversion; the source is left out.
  static TTrack_Data *addTarget(Tmpls_Data &p, TTrack_Data &source) {
    auto target = std::make_unique<TTrack_Data>();
    target->Kind = bdAudioFile;
    target->AudioFormat = "ac3";
    // The list owns the target and the source just points at it, so removing the target from the
    // list would leave this pointer dangling.
    source.ConvertTarget = p.Tracks.Add(std::move(target));
    // A conversion that fails or is cancelled has to set this back, because the source would
    // otherwise be left out of the mux. The tests for both cases check it.
    source.Checked = false;
    return source.ConvertTarget;
  }

  // Full paths of the installed fakes. Each fake records its calls in a file beside it with
  // ".calls" added to the name; loops delete that file so that each round counts from zero.
  QString m_eac3to, m_tsMuxeR;
};

TEST_F(BdWorkerTest, IdentificationOfThePlaylistFindsItsStreams) {
  auto model = loadDisc();
  auto job = makeJob(model, TBD2mkvThread::JobIdentifyAll);
  const BdJobRecord record = run(*job);
  EXPECT_EQ(record.ends, QStringList{"IdentifyDone"});
  // The log's last line is rewritten in place: once when mkvmerge starts on the playlist and once
  // with the result.
  EXPECT_EQ(record.last,
            (QStringList{"mkvmerge mpls identification: 00800", "mkvmerge mpls identification: -- OK --"}));
  const Tmpls_Data *p = model->GetPlaylist(0);
  ASSERT_TRUE(p->Identified) << model->ErrorText.toStdString();
  // The playlist declares 1080i, yet 720x576 is expected, so the text comes from the stream that
  // mkvmerge read and not from the playlist's own entry.
  EXPECT_EQ(p->VideoInfo, "\r\n- MPEG 2, 720x576");
  EXPECT_TRUE(p->AudioInfo.contains("AC-3")) << p->AudioInfo.toStdString();
}

// The whole path in one job: the test neither identifies nor analyses first and gives the job no
// Playlist. The job finds its work by the Selected flag, writes the chapters and the options file,
// and muxes.
TEST_F(BdWorkerTest, OneClickMuxesTheSelectedPlaylist) {
  BD2mkvSettings().BDEditMode = bdMode1Click;
  auto model = loadDisc();
  model->GetPlaylist(0)->Selected = true;
  auto job = makeJob(model, TBD2mkvThread::JobMux);
  const BdJobRecord record = run(*job);
  EXPECT_EQ(record.ends, QStringList{"CreateMKVDone ok"})
      << record.dump().toStdString() << record.mkvmerge.join("").toStdString();
  EXPECT_EQ(record.lines.first(), "{------------------- mpls 00800 -------------------}");
  EXPECT_TRUE(record.lines.contains("MTX processes all tracks data"));
  EXPECT_TRUE(record.lines.contains("Chapter file was created successfully"));
  EXPECT_TRUE(record.lines.contains("MTX-options file has been successfully created"));
  EXPECT_TRUE(record.lines.contains("MKV file has been successfully created")) << record.dump().toStdString();
  // The chapters went to the editor exactly once for the one selected playlist.
  EXPECT_EQ(record.chapterSets, 1);
  const Tmpls_Data *p = model->GetPlaylist(0);
  ASSERT_FALSE(p->OutputFile.isEmpty());
  // The file is read back with mkvmerge instead of trusting the log, and the track types also show
  // the order: video first, then audio.
  TMTX mtx;
  ASSERT_TRUE(mtx.Identify(p->OutputFile)) << mtx.ErrorText.toStdString();
  QStringList types;
  for (const TIdentifyTrack &t : mtx.Identification.Tracks) types << t.Type;
  EXPECT_EQ(types, (QStringList{"video", "audio"}));
}

TEST_F(BdWorkerTest, AStopOfTheRunReachesWorkersMadeAfterIt) {
  // The page's stop is for the whole run: a worker made afterwards must not clear it.
  auto stop = std::make_shared<TJobStop>();
  auto model = loadDisc();
  // One worker is made before the request and one after it, both on the same stop. If the
  // constructor reset the stop, the second would clear it for the first as well.
  auto first = makeJob(model, TBD2mkvThread::JobListPlaylists, stop);
  stop->Request();
  auto second = makeJob(model, TBD2mkvThread::JobListPlaylists, stop);
  EXPECT_TRUE(first->StopRequested());
  EXPECT_TRUE(second->StopRequested());
  // The stop is already set when this worker starts, so it ends without an end signal and without
  // having started eac3to.
  const BdJobRecord record = run(*second);
  EXPECT_TRUE(record.ends.isEmpty());
  EXPECT_TRUE(discFakeCalls(m_eac3to).isEmpty());
}

// The same job with a working and with a failing eac3to. An eac3to failure still ends the listing
// with its signal, unlike a stop, and the page can tell the two results apart by ExitCode and
// ErrorText.
TEST_F(BdWorkerTest, Eac3toListingNamesThePlaylistsOrReportsItsError) {
  auto model = loadDisc();
  auto job = makeJob(model, TBD2mkvThread::JobListPlaylists);
  BdJobRecord record = run(*job);
  EXPECT_EQ(record.ends, QStringList{"ListingDone 0 ok"});
  // The disc folder holds one playlist, 00800, but three are expected, so the list is taken from
  // what eac3to prints and not from the files.
  EXPECT_EQ(model->Eac3toPlaylists, (QStringList{"00800", "00801", "00802"}));
  ASSERT_EQ(discFakeCalls(m_eac3to).size(), 1);
  EXPECT_EQ(discFakeCalls(m_eac3to)[0], QStringList{homeFile("disc")});
  EXPECT_FALSE(record.last.isEmpty());  // the growing dash line

  // The fake now exits with code 2, which has to appear in the end as "ListingDone 2 error".
  configureDiscFake(m_eac3to, R"({"exit": 2})");
  auto failing = makeJob(model, TBD2mkvThread::JobListPlaylists);
  record = run(*failing);
  EXPECT_EQ(record.ends, QStringList{"ListingDone 2 error"});
  // Character 8 is the backspace, with which a console program redraws its progress. It must not
  // end up in a text shown to the user.
  EXPECT_FALSE(failing->ErrorText.contains(QChar(8)));
}

// The eac3to side of the analysis, TrackEditTool 0; TsMuxeRAnalysisFillsTheTracks is its
// counterpart with 1. eac3to is given the clip's m2ts file, whereas tsMuxeR is given the mpls
// file.
TEST_F(BdWorkerTest, Eac3toAnalysisFillsTheTracks) {
  BD2mkvSettings().TrackEditing = true;
  BD2mkvSettings().TrackEditTool = 0;
  auto model = loadDisc();
  Tmpls_Data *p = model->GetPlaylist(0);
  // The analysis works on a playlist that is already identified, so the test does that step itself
  // on the main thread.
  ASSERT_TRUE(p->Identify(*model)) << model->ErrorText.toStdString();
  auto job = makeJob(model, TBD2mkvThread::JobAnalyse);
  job->Playlist = p;
  const BdJobRecord record = run(*job);
  EXPECT_EQ(record.ends, QStringList{"AnalyseDone 1"}) << record.dump().toStdString();
  ASSERT_EQ(discFakeCalls(m_eac3to).size(), 1);
  EXPECT_EQ(discFakeCalls(m_eac3to)[0],
            (QStringList{homeFile("disc/BDMV/STREAM/00001.m2ts"), "-progressnumbers", "-logpids"}));
  ASSERT_EQ(p->Tracks.Count(), 2);
  EXPECT_EQ(p->GetTrack(0)->Eac3toTrack, "2");
  // The clip carries MPEG-2, but the fake reports an h264 track. The expected values here
  // therefore show that eac3to's answer was read, and say nothing about the clip.
  EXPECT_EQ(p->GetTrack(0)->Ext, "h264");
  EXPECT_EQ(p->GetTrack(1)->Eac3toTrack, "3");
  EXPECT_FALSE(p->GetTrack(1)->CoreInfo.isEmpty());
  EXPECT_TRUE(record.lines.contains("eac3to scans the used m2ts files: 0%"));
  EXPECT_TRUE(record.lines.contains("Chapter file was created successfully"));
  // The chapters file belongs to the analysis and not to the mux: later jobs find it in the work
  // folder.
  EXPECT_TRUE(QFileInfo(p->WorkFolder + "/chapters.xml").isFile());
}

// A file the analysis or the Multi-Edition preparation writes after eac3to has read the tracks
// cannot be written (a folder of its name is in the way): the job ends as failed, so that the
// page does not offer the tracks for editing.
TEST_F(BdWorkerTest, AFileThatCannotBeWrittenAfterTheTrackScanFailsTheJob) {
  // blocked is the file whose place a folder takes, and unsaid is the success line that must not
  // appear in the log for it.
  struct Case {
    int mode;
    int job;
    const char *blocked;
    const char *end;
    const char *unsaid;
  };
  BD2mkvSettings().TrackEditing = true;
  BD2mkvSettings().TrackEditTool = 0;
  Disc2mkvSettings().Save_QPFile = true;
  for (const Case &c : {Case{bdModeBatch, TBD2mkvThread::JobAnalyse, "chapters.xml", "AnalyseDone 0",
                             "Chapter file was created successfully"},
                        Case{bdModeMulti, TBD2mkvThread::JobPrepareMulti, "QP_x264.txt",
                             "MultiEditionPrepareDone 0", "The QP-file was created successfully."}}) {
    SCOPED_TRACE(c.blocked);
    BD2mkvSettings().BDEditMode = c.mode;
    QDir(homeFile("target")).removeRecursively();
    QDir().mkpath(homeFile("target"));
    // The count of one call further down holds for this round alone, so the record of the previous
    // round has to go.
    QFile::remove(m_eac3to + ".calls");
    const QString blocked = homeFile("target/00800/") + c.blocked;
    // The fake makes the folder while it runs, which is after the job has prepared the work folder
    // and before it writes the file. Making it beforehand would test the preparation of the work
    // folder instead.
    configureDiscFake(m_eac3to, QJsonDocument(QJsonObject{{"mkdir", QJsonArray{blocked}}}).toJson());
    auto model = loadDisc();
    Tmpls_Data *p = model->GetPlaylist(0);
    ASSERT_TRUE(p->Identify(*model)) << model->ErrorText.toStdString();
    // The two jobs choose their playlist differently: the Multi-Edition preparation goes by
    // Selected, and the analysis by the job's Playlist. Setting both serves either case.
    p->Selected = true;
    auto job = makeJob(model, c.job);
    job->Playlist = p;
    const BdJobRecord record = run(*job);
    EXPECT_EQ(record.ends, QStringList{c.end}) << record.dump().toStdString();
    // Shows that the track scan did take place, so the failure comes from the write that followed
    // it.
    EXPECT_EQ(discFakeCalls(m_eac3to).size(), 1);
    EXPECT_FALSE(record.lines.contains(c.unsaid)) << record.dump().toStdString();
  }
}

TEST_F(BdWorkerTest, Eac3toConvertsAudioIntoASafelyNamedFile) {
  BD2mkvSettings().TrackEditing = true;
  TTrack_Data *audio = nullptr;
  auto model = audioPlaylist(audio);
  Tmpls_Data *p = model->GetPlaylist(0);
  audio->Description = "TrueHD/AC3: 7.1 xxxxx";  // eac3to's text with characters no file name may hold
  audio->Eac3toOptions = "-448";
  TTrack_Data *target = addTarget(*p, *audio);
  auto job = makeJob(model, TBD2mkvThread::JobConvertAudio);
  job->Playlist = p;
  job->ConvertSource = audio;
  job->LogLineIndex = 0;
  const BdJobRecord record = run(*job);
  EXPECT_EQ(record.ends, QStringList{"AudioConvertDone 1"}) << record.dump().toStdString();
  const QString folder = p->WorkFolder + "/";
  // "a" stands for audio and 03 is track "3" with two digits. In "TrueHD/AC3: 7.1 xxxxx" the slash
  // and the colon each become "_", and "xxxxx" becomes "Ch".
  const QString name = "[a03] en, TrueHD_AC3_ 7.1 Ch";
  EXPECT_EQ(target->FileName, folder + name + ".ac3");
  EXPECT_TRUE(QFileInfo(target->FileName).isFile());
  ASSERT_EQ(discFakeCalls(m_eac3to).size(), 1);
  // The track number is followed directly by its output file, and the track's own options come
  // after that file. The log file takes the output's name without the extension, plus "_Log.txt".
  EXPECT_EQ(discFakeCalls(m_eac3to)[0],
            (QStringList{homeFile("disc/BDMV/STREAM/00001.m2ts"), "-progressnumbers",
                         "3:", folder + name + ".ac3", "-448", "-log=" + folder + name + "_Log.txt"}));
  // The new file is identified within the same job, so the page can show and mux it without
  // another run.
  EXPECT_FALSE(target->Identification.Tracks.empty());
}

// With exit code 2 the target is unusable, so the two Checked flags swap back: the source goes
// into the mux again and the target stays out.
TEST_F(BdWorkerTest, AFailedConversionKeepsTheSourceInTheMuxAndSaysSo) {
  BD2mkvSettings().TrackEditing = true;
  configureDiscFake(m_eac3to, R"({"exit": 2})");
  TTrack_Data *audio = nullptr;
  auto model = audioPlaylist(audio);
  Tmpls_Data *p = model->GetPlaylist(0);
  TTrack_Data *target = addTarget(*p, *audio);
  auto job = makeJob(model, TBD2mkvThread::JobConvertAudio);
  job->Playlist = p;
  job->ConvertSource = audio;
  const BdJobRecord record = run(*job);
  EXPECT_EQ(record.ends, QStringList{"AudioConvertDone 0"});
  EXPECT_TRUE(audio->Checked);
  EXPECT_FALSE(target->Checked);
  // The message uses the TrackID, "1", and not the number eac3to gives the track, "3".
  EXPECT_TRUE(record.dump().contains("The conversion of audio track 1 failed"))
      << record.dump().toStdString();
}

// tsMuxeR gets its orders through a meta file and picks the down conversion by stream type. The
// description stays the same in all rounds; just type, codec and extension change, so differences
// in the result come from those.
TEST_F(BdWorkerTest, TsMuxeRDownConvertsByTheStreamType) {
  BD2mkvSettings().TrackEditing = true;
  BD2mkvSettings().TrackEditTool = 1;
  struct Case {
    const char *type, *codec, *ext, *option, *extension;
  };
  const Case cases[] = {
      {"TRUE-HD", "A_MLP", "thd", ", down-to-ac3", ".ac3"},
      {"E-AC3 (DD+)", "A_EAC3", "eac3", ", down-to-ac3", ".ac3"},
      {"DTS-HD", "A_DTS", "dts", ", down-to-dts", ".dts"},
      {"AC3", "A_AC3", "ac3", "", ""},  // another type: no option, a target without extension
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    // The check below looks at the first recorded call, which has to be the one of this round.
    QFile::remove(m_tsMuxeR + ".calls");
    TTrack_Data *audio = nullptr;
    auto model = audioPlaylist(audio);
    Tmpls_Data *p = model->GetPlaylist(0);
    audio->TsMuxeRStreamType = c.type;
    audio->TsMuxeRCodec = c.codec;
    audio->Ext = c.ext;
    TTrack_Data *target = addTarget(*p, *audio);
    auto job = makeJob(model, TBD2mkvThread::JobConvertAudio);
    job->Playlist = p;
    job->ConvertSource = audio;
    const BdJobRecord record = run(*job);
    EXPECT_EQ(record.ends, QStringList{"AudioConvertDone 1"}) << record.dump().toStdString();
    // For "TRUE-HD" the second line reads A_MLP, the quoted clip path, down-to-ac3 and track=4354.
    // Each option in the table starts with its own comma, so the empty one leaves no stray comma.
    // Line ends are CR LF and part of the comparison.
    const QString meta = QString::fromUtf8(readFile(p->WorkFolder + "/demux.meta"));
    EXPECT_EQ(meta, QString("MUXOPT --demux\r\n%1, \"%2\"%3, track=4354\r\n")
                        .arg(c.codec, homeFile("disc/BDMV/STREAM/00001.m2ts"), c.option));
    // The name ends with the language and the PID, for example "TrueHD_AC3, 7.1 Ch,
    // 48kHz_en_track_4354.ac3". For "AC3" nothing follows the PID.
    EXPECT_EQ(target->FileName,
              p->WorkFolder + "/TrueHD_AC3, 7.1 Ch, 48kHz_en_track_4354" + QString(c.extension));
    EXPECT_TRUE(QFileInfo(target->FileName).isFile());
    EXPECT_EQ(discFakeCalls(m_tsMuxeR)[0], (QStringList{p->WorkFolder + "/demux.meta", p->WorkFolder}));
    // Each round starts with an empty work folder, so a file found there cannot be left over from
    // the round before.
    QDir(p->WorkFolder).removeRecursively();
  }
}

// With "-core" the result is no longer what the Description says, so name, extension and
// description of the new track come from CoreInfo. "DTS, 5.1 xxxxx, 1509kbps" gives a .dts file
// although the source's extension is dtsma.
TEST_F(BdWorkerTest, ExtractingTheCoreNamesTheFileByTheCore) {
  BD2mkvSettings().TrackEditing = true;
  TTrack_Data *audio = nullptr;
  auto model = audioPlaylist(audio);
  Tmpls_Data *p = model->GetPlaylist(0);
  audio->Description = "DTS Master Audio, 5.1 xxxxx";
  audio->CoreInfo = "DTS, 5.1 xxxxx, 1509kbps";
  audio->Ext = "dtsma";
  audio->Eac3toOptions = "-core";
  auto job = makeJob(model, TBD2mkvThread::JobExtractTrack);
  job->Playlist = p;
  job->EditTrack = audio;
  const BdJobRecord record = run(*job);
  const QString file = "[a03] en, DTS, 5.1 Ch, 1509kbps.dts";
  // The new track is announced before the job's end, so the page has it in the list when it reacts
  // to the end.
  EXPECT_EQ(record.ends, (QStringList{"TrackAdded " + file, "TrackJobDone 1"}))
      << record.dump().toStdString();
  ASSERT_EQ(p->Tracks.Count(), 2);
  EXPECT_EQ(p->GetTrack(1)->Kind, int(bdAudioFile));
  EXPECT_EQ(p->GetTrack(1)->Description, audio->CoreInfo);
  // Skips the first two arguments, the clip and "-progressnumbers", and takes the three that
  // concern the track.
  EXPECT_EQ(discFakeCalls(m_eac3to)[0].mid(2, 3), (QStringList{"3:", p->WorkFolder + "/" + file, "-core"}));
}

// A track job changes the playlist's track list only on the main thread, between the page's own
// reads and edits: while the main thread is busy the extracted file waits. A stop asked for then
// drops the change, and waiting for the job (as a closing page does) does not hang.
TEST_F(BdWorkerTest, AnExtractedTrackJoinsTheListOnlyOnTheMainThread) {
  for (const bool stopWhileWaiting : {false, true}) {
    SCOPED_TRACE(stopWhileWaiting ? "stopped while waiting" : "taken by the main thread");
    BD2mkvSettings().TrackEditing = true;
    TTrack_Data *audio = nullptr;
    auto model = audioPlaylist(audio);
    Tmpls_Data *p = model->GetPlaylist(0);
    auto stop = std::make_shared<TJobStop>();
    auto job = makeJob(model, TBD2mkvThread::JobExtractTrack, stop);
    job->Playlist = p;
    job->EditTrack = audio;
    job->LogLineIndex = 0;
    // Written on the worker's thread and read on the main thread, hence atomic.
    std::atomic<bool> extracted{false};
    // A direct connection runs the lambda on the worker's thread at once. A queued one would need
    // the main thread's event loop, which this test deliberately keeps from running.
    QObject::connect(
        job.get(), &TBD2mkvThread::SetLogLine, job.get(),
        [&](int, const QString &line) {
          if (line.contains("-- OK --"))
            extracted = true;
        },
        Qt::DirectConnection);
    const BdJobRecord record = run(*job, [&] {
      ASSERT_TRUE(waitUntil([&] { return extracted.load(); }));
      // The main thread is busy: mkvmerge identifies the file, then the job waits.
      QThread::msleep(1500);
      // The count is still one, the source itself, and the job still runs: it has its file but may
      // not touch the list until the main thread takes the call.
      EXPECT_EQ(p->Tracks.Count(), 1);
      EXPECT_TRUE(job->isRunning());
      if (stopWhileWaiting) {
        stop->Request();
        // The main thread blocks here without handling events. The job can end just because the
        // stop releases it from waiting for that same thread; otherwise both would wait for each
        // other until the timeout.
        EXPECT_TRUE(job->wait(kEventTimeoutMs));
      }
    });
    if (stopWhileWaiting) {
      // The extracted file is not announced at all after the stop, and the job ends as failed.
      EXPECT_EQ(record.ends, QStringList{"TrackJobDone 0"}) << record.dump().toStdString();
      EXPECT_EQ(p->Tracks.Count(), 1);
    } else {
      EXPECT_EQ(record.ends,
                (QStringList{"TrackAdded [a03] en, TrueHD_AC3, 7.1 Ch, 48kHz.thd", "TrackJobDone 1"}))
          << record.dump().toStdString();
      ASSERT_EQ(p->Tracks.Count(), 2);
      EXPECT_EQ(p->GetTrack(1)->Kind, int(bdAudioFile));
    }
    QDir(p->WorkFolder).removeRecursively();
  }
}

// The types of the tracks of a muxed file, as mkvmerge reads them.
QStringList trackTypes(const QString &file) {
  TMTX mtx;
  EXPECT_TRUE(mtx.Identify(file)) << mtx.ErrorText.toStdString();
  QStringList types;
  for (const TIdentifyTrack &t : mtx.Identification.Tracks) types << t.Type;
  return types;
}

// Three ways into the mux job on one model: a single playlist named by the job, a batch of
// prepared playlists, and a batch whose playlist has lost its folder. The steps build on each
// other, so their order matters.
TEST_F(BdWorkerTest, SingleModeAnalysesThenMuxesAndBatchSkipsAVanishedFolder) {
  BD2mkvSettings().BDEditMode = bdModeBatch;
  auto model = loadDisc();
  Tmpls_Data *p = model->GetPlaylist(0);
  ASSERT_TRUE(p->Identify(*model));
  auto analyse = makeJob(model, TBD2mkvThread::JobAnalyse);
  analyse->Playlist = p;
  BdJobRecord record = run(*analyse);
  EXPECT_EQ(record.ends, QStringList{"AnalyseDone 1"}) << record.dump().toStdString();
  EXPECT_EQ(p->Tracks.Count(), 2);
  EXPECT_EQ(p->GetTrack(0)->Description, "MPEG 2, 720x576");  // descriptions without track editing

  // SubSingle muxes the playlist named here. SubBatch, below, is given none and goes by Selected
  // and BatchReady.
  auto single = makeJob(model, TBD2mkvThread::JobMux);
  single->SubMode = TBD2mkvThread::SubSingle;
  single->Playlist = p;
  record = run(*single);
  EXPECT_EQ(record.ends, QStringList{"CreateMKVDone ok"}) << record.dump().toStdString();
  EXPECT_EQ(trackTypes(p->OutputFile), (QStringList{"video", "audio"}));

  // A batch run takes the prepared playlists whose work folder is still there.
  p->Selected = true;
  p->BatchReady = true;
  auto batch = makeJob(model, TBD2mkvThread::JobMux);
  batch->SubMode = TBD2mkvThread::SubBatch;
  record = run(*batch);
  EXPECT_EQ(record.ends, QStringList{"RunBatchDone 1"}) << record.dump().toStdString();
  // Muxing uses up the flag, so a second batch would pass over this playlist. That is why the next
  // part has to set it again.
  EXPECT_FALSE(p->BatchReady);

  p->BatchReady = true;
  // The flag still says ready while the folder with the options is gone. The batch has to notice
  // this, log it and end with zero files muxed.
  QDir(p->WorkFolder).removeRecursively();
  auto vanished = makeJob(model, TBD2mkvThread::JobMux);
  vanished->SubMode = TBD2mkvThread::SubBatch;
  record = run(*vanished);
  EXPECT_EQ(record.ends, QStringList{"RunBatchDone 0"});
  EXPECT_TRUE(record.lines.contains("The target folder no longer exists.")) << record.dump().toStdString();
}

// Preparation and mux are two jobs that hand over through the model: the first leaves the chosen
// playlists in EditionPlaylists, and the second muxes from them and writes the tags.
TEST_F(BdWorkerTest, MultiEditionPreparesTheEditionsAndMuxesThemWithTags) {
  BD2mkvSettings().BDEditMode = bdModeMulti;
  auto model = loadDisc();
  Tmpls_Data *p = model->GetPlaylist(0);
  ASSERT_TRUE(p->Identify(*model));
  p->Selected = true;
  auto prepare = makeJob(model, TBD2mkvThread::JobPrepareMulti);
  BdJobRecord record = run(*prepare);
  EXPECT_EQ(record.ends, QStringList{"MultiEditionPrepareDone 1"}) << record.dump().toStdString();
  EXPECT_TRUE(record.lines.contains("Multi-Edition segment map is created"));
  ASSERT_EQ(model->EditionPlaylists.size(), 1u);
  // The mux job is run with the count of selected playlists in the model, which the test has to
  // set itself to match the one playlist selected above.
  model->SelectedCount = 1;

  auto mux = makeJob(model, TBD2mkvThread::JobMux);
  record = run(*mux);
  // The tags go to the editor before the end of the job is reported.
  EXPECT_EQ(record.ends, (QStringList{"TagsForEditor", "CreateMKVDone ok"})) << record.dump().toStdString();
  EXPECT_TRUE(record.lines.contains("Tags file was created successfully"));
  EXPECT_EQ(trackTypes(p->OutputFile), (QStringList{"video", "audio"}));
}

TEST_F(BdWorkerTest, TsMuxeRAnalysisFillsTheTracks) {
  BD2mkvSettings().TrackEditing = true;
  BD2mkvSettings().TrackEditTool = 1;
  auto model = loadDisc();
  Tmpls_Data *p = model->GetPlaylist(0);
  ASSERT_TRUE(p->Identify(*model));
  auto job = makeJob(model, TBD2mkvThread::JobAnalyse);
  job->Playlist = p;
  const BdJobRecord record = run(*job);
  EXPECT_EQ(record.ends, QStringList{"AnalyseDone 1"}) << record.dump().toStdString();
  // tsMuxeR reads the playlist file, so it receives the mpls path and no further arguments.
  EXPECT_EQ(discFakeCalls(m_tsMuxeR)[0], QStringList{homeFile("disc/BDMV/PLAYLIST/00800.mpls")});
  EXPECT_TRUE(record.lines.contains("tsMuxeR scans the mpls file"));
  ASSERT_EQ(p->Tracks.Count(), 2);
  // As with eac3to, codec and stream type come from the fake's answer and do not match the MPEG-2
  // and AC-3 clip on purpose of the comparison.
  EXPECT_EQ(p->GetTrack(0)->TsMuxeRCodec, "V_MPEG4/ISO/AVC");
  EXPECT_EQ(p->GetTrack(1)->TsMuxeRStreamType, "DTS-HD");
  EXPECT_EQ(p->GetTrack(1)->Ext, "dts");
}

// A job whose work throws at once. It shows what the base class's thread code makes of an
// exception that RunJob() lets out; if nothing caught it there, the whole program would end.
class ThrowingJob : public TBD2mkvThread {
public:
  using TBD2mkvThread::TBD2mkvThread;

protected:
  void RunJob() override { throw std::runtime_error("disk on fire"); }
};

// The end signal is still the one that belongs to the Job value, here the mux's "CreateMKVDone",
// so a page waiting for that end is not left hanging. The exception's text goes to the log.
TEST_F(BdWorkerTest, AnExceptionIsLoggedAndEndsTheJobWithItsEndSignal) {
  BD2mkvSettings().BDEditMode = bdMode1Click;
  auto model = loadDisc();
  ThrowingJob job(model, std::make_shared<TJobStop>(), TBdJobContext::FromSettings());
  job.Job = TBD2mkvThread::JobMux;
  const BdJobRecord record = run(job);
  EXPECT_EQ(record.ends, QStringList{"CreateMKVDone failed"});
  EXPECT_TRUE(record.dump().contains("disk on fire")) << record.dump().toStdString();
}

TEST_F(BdWorkerTest, StoppingEndsARunningConversionAndKeepsTheSource) {
  BD2mkvSettings().TrackEditing = true;
  // The fake keeps running until it is stopped, so the conversion cannot finish before the cancel
  // comes.
  configureDiscFake(m_eac3to, sleepUntilStopped());
  TTrack_Data *audio = nullptr;
  auto model = audioPlaylist(audio);
  Tmpls_Data *p = model->GetPlaylist(0);
  addTarget(*p, *audio);
  auto stop = std::make_shared<TJobStop>();
  auto job = makeJob(model, TBD2mkvThread::JobConvertAudio, stop);
  job->Playlist = p;
  job->ConvertSource = audio;
  const BdJobRecord record = run(*job, [&] {
    // The cancel reaches eac3to while it converts.
    ASSERT_TRUE(waitUntil([&] { return !discFakeCalls(m_eac3to).isEmpty(); }));
    job->CancelConversion();
  });
  // A cancel is reported like a failed conversion, and the source returns to the mux in the same
  // way.
  EXPECT_EQ(record.ends, QStringList{"AudioConvertDone 0"});
  EXPECT_TRUE(audio->Checked);
  EXPECT_FALSE(stop->Requested());  // the node's cancel ends this conversion only
}

// One job does two steps for each subtitle: the tool chosen by the setting demuxes it, then
// BDSup2Sub makes a second file with the forced captions alone. Both tools have to lead to the
// same track list, with different file names.
TEST_F(BdWorkerTest, SubtitlesAreDemuxedAndTheirForcedCaptionsAddedBeforeThem) {
  BD2mkvSettings().TrackEditing = true;
  const QString bdsup2sub = install("bdsup2sub++");
  TBDSup2Sub::SetFolder(tools());
  TBDSup2Sub::SetJavaVersion(false);
  configureDiscFake(bdsup2sub, R"({"forced": 2})");
  // The key "6" is the subtitle's Eac3toTrack, set further down; the two have to agree.
  configureDiscFake(m_eac3to, R"({"forced": {"6": 3}})");
  for (int tool : {0, 1}) {
    SCOPED_TRACE(tool);
    BD2mkvSettings().TrackEditTool = tool;
    TTrack_Data *audio = nullptr;
    auto model = audioPlaylist(audio);
    Tmpls_Data *p = model->GetPlaylist(0);
    auto sub = std::make_unique<TTrack_Data>();
    sub->Kind = bdSubtitle;
    sub->TrackID = "2";
    sub->StreamID = "4608";
    sub->Language = "en";
    sub->Eac3toTrack = "6";
    sub->Description = "Subtitle (PGS)";
    sub->Ext = "sup";
    sub->TsMuxeRCodec = "S_HDMV/PGS";
    TTrack_Data *subtitle = p->Tracks.Add(std::move(sub));
    auto job = makeJob(model, TBD2mkvThread::JobExtractSubtitles);
    job->Playlist = p;
    const BdJobRecord record = run(*job);
    // eac3to's name starts with "[s06]", s for subtitle and the two-digit track number. tsMuxeR's
    // name ends with the PID, 4608, instead.
    const QString name = tool == 0 ? "[s06] en, Subtitle (PGS)" : "en, Subtitle (PGS)_track_4608";
    EXPECT_EQ(subtitle->FileName, p->WorkFolder + "/" + name + ".sup");
    EXPECT_TRUE(QFileInfo(subtitle->FileName).isFile());
    EXPECT_EQ(record.ends, (QStringList{"ForcedTrackAdded " + name + "_forced.sup", "TrackJobDone 1"}))
        << record.dump().toStdString();
    // The list is now audio, forced file, subtitle. The forced file went in at the subtitle's old
    // place, index 1, and moved the subtitle to index 2.
    ASSERT_EQ(p->Tracks.Count(), 3);
    EXPECT_EQ(p->GetTrack(1)->Kind, int(bdSubtitleFile));
    // 1 marks the forced file the job made, as distinct from 0 for a demuxed stream and 2 for a
    // file the user added.
    EXPECT_EQ(p->GetTrack(1)->SubFileKind, 1);
    EXPECT_EQ(p->GetTrack(2), subtitle);
    EXPECT_TRUE(record.dump().contains("Extract forced subtitles (PID: 4608")) << record.dump().toStdString();
    QDir(p->WorkFolder).removeRecursively();
  }
}

// Extracts the video and the audio track in one job. The files are appended as tracks of their own
// behind the two sources, which stay in the list.
TEST_F(BdWorkerTest, SelectedTracksAreExtractedAndAddedAsFiles) {
  BD2mkvSettings().TrackEditing = true;
  for (int tool : {0, 1}) {
    SCOPED_TRACE(tool);
    BD2mkvSettings().TrackEditTool = tool;
    TTrack_Data *audio = nullptr;
    auto model = audioPlaylist(audio);
    Tmpls_Data *p = model->GetPlaylist(0);
    auto video = std::make_unique<TTrack_Data>();
    video->Kind = bdVideo;
    video->StreamID = "4113";
    video->Language = "en";
    video->Eac3toTrack = "2";
    video->Description = "h264/AVC, 1080p24";
    video->Ext = "h264";
    video->TsMuxeRCodec = "V_MPEG4/ISO/AVC";
    // Inserted before the audio track, because the expected order of files and of arguments
    // follows the list.
    p->Tracks.Insert(0, std::move(video));
    auto job = makeJob(model, TBD2mkvThread::JobExtractSelected);
    job->Playlist = p;
    const BdJobRecord record = run(*job);
    const QString folder = p->WorkFolder + "/";
    // With eac3to both names carry the language. With tsMuxeR the video's name leaves it out,
    // while the audio's starts with it, and the PID closes both.
    const QStringList files =
        tool == 0 ? QStringList{"[v02] en, h264_AVC, 1080p24.h264", "[a03] en, TrueHD_AC3, 7.1 Ch, 48kHz.thd"}
                  : QStringList{"h264_AVC, 1080p24_track_4113.h264",
                                "en, TrueHD_AC3, 7.1 Ch, 48kHz_track_4354.thd"};
    EXPECT_EQ(record.ends,
              (QStringList{"TrackAdded " + files[0], "TrackAdded " + files[1], "TrackJobDone 1"}))
        << record.dump().toStdString();
    // Two sources and two files. The files follow the sources in the same order, video at index 2
    // and audio at index 3.
    ASSERT_EQ(p->Tracks.Count(), 4);
    EXPECT_EQ(p->GetTrack(2)->Kind, int(bdVideoFile));
    EXPECT_EQ(p->GetTrack(3)->Kind, int(bdAudioFile));
    if (tool == 0) {
      // Both tracks are read in a single pass over the clip, so there is one call with two number
      // and file pairs and one common log file.
      EXPECT_EQ(
          discFakeCalls(m_eac3to).last(),
          (QStringList{homeFile("disc/BDMV/STREAM/00001.m2ts"), "-progressnumbers", "2:", folder + files[0],
                       "3:", folder + files[1], "-log=" + folder + "Demux_Log.txt"}));
    }
    QDir(p->WorkFolder).removeRecursively();
  }
}

// A stopped listing differs from a failed one: no end signal reaches the page, and the model keeps
// no playlists from the part that was read.
TEST_F(BdWorkerTest, AStopDuringTheListingEndsItWithoutCallingThePage) {
  configureDiscFake(m_eac3to, sleepUntilStopped());
  auto model = loadDisc();
  auto stop = std::make_shared<TJobStop>();
  auto job = makeJob(model, TBD2mkvThread::JobListPlaylists, stop);
  // The callback waits for a call beyond this count, so it works whatever the fake has recorded
  // before.
  const qsizetype calls = discFakeCalls(m_eac3to).size();
  const BdJobRecord record = run(*job, [&] {
    // The stop reaches eac3to while it lists.
    ASSERT_TRUE(waitUntil([&] { return discFakeCalls(m_eac3to).size() > calls; }));
    stop->Request();
  });
  EXPECT_TRUE(record.ends.isEmpty()) << record.ends.join(", ").toStdString();
  EXPECT_TRUE(model->Eac3toPlaylists.isEmpty());
}

// The job does everything up to the mux and leaves mkvmerge alone. It counts as a success because
// the files the user needs are there.
TEST_F(BdWorkerTest, MuxingLeftToTheUserWritesTheJobFilesAndOpensTheProject) {
  BD2mkvSettings().BDEditMode = bdMode1Click;
  Disc2mkvSettings().MuxMkFilesManually = true;
  Disc2mkvSettings().Save_mtxcfgFile = true;
  Disc2mkvSettings().Open_mtxcfgFile = true;
  auto model = loadDisc();
  Tmpls_Data *p = model->GetPlaylist(0);
  p->Selected = true;
  // The temporary pointer lives until the end of this whole statement, so the job outlasts run().
  const BdJobRecord record = run(*makeJob(model, TBD2mkvThread::JobMux));
  // The project is opened before the end is reported, and its file is named after the playlist.
  EXPECT_EQ(record.ends,
            (QStringList{"OpenProjectFile " + p->WorkFolder + "/00800.mtxcfg", "CreateMKVDone ok"}))
      << record.dump().toStdString();
  EXPECT_TRUE(record.lines.contains("The mtxcfg file was created successfully."));
  EXPECT_EQ(record.lines.last(), "The Matroska file can now be created manually.");
  // No output block arrived, so mkvmerge was not run to mux.
  EXPECT_TRUE(record.mkvmerge.isEmpty());
  EXPECT_TRUE(QFileInfo(p->WorkFolder + "/mtxOptions.json").isFile());
  EXPECT_TRUE(QFileInfo(p->WorkFolder + "/00800.mtxcfg").isFile());
}

// ---- Writers

TEST_F(BdWorkerTest, WriterFailuresAreReportedAndEndTheRun) {
  BD2mkvSettings().BDEditMode = bdModeBatch;
  auto model = loadDisc();
  Tmpls_Data *p = model->GetPlaylist(0);
  ASSERT_TRUE(p->Identify(*model));
  auto analyse = makeJob(model, TBD2mkvThread::JobAnalyse);
  analyse->Playlist = p;
  ASSERT_EQ(run(*analyse).ends, QStringList{"AnalyseDone 1"});
  // Each failure below needs a new job, because a job object is used for one run here. The lambda
  // returns the record by value, so it outlives the job.
  auto single = [&] {
    auto job = makeJob(model, TBD2mkvThread::JobMux);
    job->SubMode = TBD2mkvThread::SubSingle;
    job->Playlist = p;
    return run(*job);
  };

  // A typed name that would put the Matroska file elsewhere.
  p->MKVFileName = "../elsewhere";
  BdJobRecord record = single();
  // value() gives an empty string for a line that does not exist, so a log that is too short fails
  // the comparison instead of ending the test program.
  EXPECT_EQ(record.lines.value(0), "Could not create MTX-options file");
  EXPECT_TRUE(record.lines.value(1).contains("refused")) << record.dump().toStdString();
  EXPECT_EQ(record.ends, QStringList{"CreateMKVDone failed"});
  EXPECT_TRUE(record.mkvmerge.isEmpty());

  // With the refused name left in place, the next part could fail for this reason and not for the
  // one it is about.
  p->MKVFileName.clear();

  // The Multi-Edition tags need the chapters that only the analysis writes.
  BD2mkvSettings().BDEditMode = bdModeMulti;
  // Sets by hand what the Multi-Edition preparation leaves in the model, so that the mux job gets
  // as far as the tags and fails there on the chapters removed below.
  model->EditionPlaylists = {p};
  model->SelectedCount = 1;
  p->Chapters.reset();
  record = run(*makeJob(model, TBD2mkvThread::JobMux));
  EXPECT_EQ(record.lines.value(0), "The Tags file could not be created");
  EXPECT_FALSE(record.lines.value(1).isEmpty()) << record.dump().toStdString();
  EXPECT_EQ(record.ends, QStringList{"CreateMKVDone failed"});
}

// ---- Job 9: forced captions exported in BDSup2Sub's window

TEST_F(BdWorkerTest, ForcedCaptionsTheUserExportsBecomeAFileBeforeTheirTrack) {
  const QString bdsup2sub = install("bdsup2sub++");
  TBDSup2Sub::SetFolder(tools());
  TBDSup2Sub::SetJavaVersion(false);
  struct Case {
    const char *name;
    // The fake's behaviour: "export" makes it write the file a user would export in the window,
    // and "forced" is how many forced captions it finds.
    const char *config;
    int subFileKind;        // 0 a demuxed stream of the playlist, 2 a file the user added
    bool fileNameAsFolder;  // the file goes into the folder above the work folder
    const char *made;       // the file name made, empty when nothing comes of it
  };
  const Case cases[] = {
      {"exported", R"({"export": true, "forced": 2})", 0, false, "en(4608)_forced.sup"},
      {"from an added file", R"({"export": true, "forced": 2})", 2, true, "added.sup_forced.sup"},
      {"the user exported nothing", R"({"forced": 2})", 0, false, ""},
      {"no forced captions", R"({"export": true, "forced": 0})", 0, false, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(bdsup2sub + ".calls");
    configureDiscFake(bdsup2sub, c.config);
    BD2mkvSettings().FileNameAsSubFolder = c.fileNameAsFolder;
    TTrack_Data *audio = nullptr;
    auto model = audioPlaylist(audio);
    Tmpls_Data *p = model->GetPlaylist(0);
    auto sub = std::make_unique<TTrack_Data>();
    sub->Kind = c.subFileKind == 0 ? bdSubtitle : bdSubtitleFile;
    sub->SubFileKind = c.subFileKind;
    sub->StreamID = "4608";
    sub->Language = "en";
    sub->FileName = p->WorkFolder + (c.subFileKind == 0 ? "/[s06] en, Subtitle (PGS).sup" : "/added.sup");
    // The subtitle file has to exist before the job starts, since this job demuxes nothing itself.
    writeFile(sub->FileName, "PG");
    TTrack_Data *subtitle = p->Tracks.Add(std::move(sub));
    auto job = makeJob(model, TBD2mkvThread::JobExportForced);
    job->Playlist = p;
    job->SubTrack = subtitle;
    const BdJobRecord record = run(*job);

    const QString source = subtitle->FileName;
    const QStringList keep{"--palette-mode", "keep", "--resolution", "keep"};
    const QList<QStringList> calls = discFakeCalls(bdsup2sub);
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls[0], QStringList{source} + keep);  // the window, on the subtitle file
    const QString folder = c.fileNameAsFolder ? homeFile("target") : p->WorkFolder;
    // A demuxed stream gives language, PID in brackets and "_forced.sup", so
    // "en(4608)_forced.sup". An added file gives its full name plus that ending,
    // "added.sup_forced.sup". Where nothing should be made, the name it would have had is used to
    // check that it is absent.
    const QString target = folder + "/" + (*c.made ? c.made : "en(4608)_forced.sup");
    // chopped(4) takes off ".sup", so "added.sup" is expected to be exported as "added_exp.sup" in
    // the same folder.
    const QString exported = source.chopped(4) + "_exp.sup";
    // Without an exported file there is nothing to filter, so the second call is left out. With no
    // forced captions the second call does take place, and its result is then discarded.
    if (QString(c.name) == "the user exported nothing") {
      EXPECT_EQ(calls.size(), 1);
    } else {
      ASSERT_EQ(calls.size(), 2);
      EXPECT_EQ(calls[1], keep + (QStringList{"--forced-only", "-o", target, exported}));
    }
    if (*c.made) {
      EXPECT_EQ(record.ends, QStringList{"ForcedExportDone " + target}) << record.dump().toStdString();
      EXPECT_EQ(job->ExportFile, target);
      EXPECT_TRUE(QFileInfo(target).isFile());
    } else {
      // When nothing comes of the export, the page is told nothing: neither a file nor an end is
      // reported.
      EXPECT_TRUE(record.ends.isEmpty()) << record.ends.join(", ").toStdString();
      EXPECT_FALSE(QFileInfo(target).exists());  // a file without forced captions is removed
    }
    QDir(p->WorkFolder).removeRecursively();
    // In the round that uses the folder above, the file lies outside the work folder and would
    // survive the line before.
    QFile::remove(target);
  }
}

// Checks the function on a bare playlist without a worker. The list starts as en, de, fr with the
// new file at the end, and becomes en, new file, de, fr.
TEST_F(BdWorkerTest, AnExportedFileTakesThePlaceAndLanguageOfItsTrack) {
  Tmpls_Data p;
  for (const char *language : {"en", "de", "fr"}) {
    auto track = std::make_unique<TTrack_Data>();
    track->Kind = bdSubtitle;
    track->Language = language;
    p.Tracks.Add(std::move(track));
  }
  TTrack_Data *source = p.GetTrack(1);
  auto file = std::make_unique<TTrack_Data>();
  file->Kind = bdSubtitleFile;
  file->Language = "und";  // what the file itself says
  TTrack_Data *added = p.Tracks.Add(std::move(file));
  ASSERT_TRUE(BdPlaceExportedSubtitle(p, source, added));
  EXPECT_EQ(p.GetTrack(1), added);
  EXPECT_EQ(p.GetTrack(2), source);
  // The file itself says "und"; the language of the track it was made from wins.
  EXPECT_EQ(added->Language, "de");
  // A track that is not in the playlist gives no place to insert at, so the call reports false.
  TTrack_Data stranger;
  EXPECT_FALSE(BdPlaceExportedSubtitle(p, &stranger, added));
}

// ---- eac3to progress

TEST_F(BdWorkerTest, ARunWithASecondPassOfEac3toIsReportedDone) {
  BD2mkvSettings().TrackEditing = true;
  // The fake runs through its figures twice and pauses between its outputs, so that the job sees
  // progress arrive in pieces.
  configureDiscFake(m_eac3to, R"({"second_pass": true, "pace": 0.03})");
  // Converting and extracting both read eac3to's progress but show different captions, so both are
  // run through a second pass.
  for (int jobKind : {int(TBD2mkvThread::JobConvertAudio), int(TBD2mkvThread::JobExtractTrack)}) {
    SCOPED_TRACE(jobKind);
    TTrack_Data *audio = nullptr;
    auto model = audioPlaylist(audio);
    Tmpls_Data *p = model->GetPlaylist(0);
    auto job = makeJob(model, jobKind);
    job->Playlist = p;
    job->LogLineIndex = 0;
    if (jobKind == TBD2mkvThread::JobConvertAudio) {
      // A conversion needs a target track to fill; an extraction adds its track by itself.
      addTarget(*p, *audio);
      job->ConvertSource = audio;
    } else {
      job->EditTrack = audio;
    }
    const BdJobRecord record = run(*job);
    const QString caption = jobKind == TBD2mkvThread::JobConvertAudio ? "Convert audio" : "Extract track";
    const QString joined = record.progress.join("\n");
    // The first pass ends at 100% and the run after the second pass is reported done. Which of
    // the second pass's figures show depends on how the pipe splits the output; that they count
    // from 0 again however it is split is checked on eac3to's progress reading itself.
    EXPECT_GE(joined.indexOf(caption + ": 100% "), 0) << joined.toStdString();
    EXPECT_EQ(record.progress.last(), caption + ": -- OK --");
    QDir(p->WorkFolder).removeRecursively();
  }
}

TEST_F(BdWorkerTest, WhileEac3toIsSilentItsProgressLineKeepsSpinningUntilAStop) {
  BD2mkvSettings().TrackEditing = true;
  configureDiscFake(m_eac3to, sleepUntilStopped());
  TTrack_Data *audio = nullptr;
  auto model = audioPlaylist(audio);
  Tmpls_Data *p = model->GetPlaylist(0);
  auto stop = std::make_shared<TJobStop>();
  auto job = makeJob(model, TBD2mkvThread::JobExtractTrack, stop);
  job->Playlist = p;
  job->EditTrack = audio;
  job->LogLineIndex = 0;
  // Whether the run's stop was set when each progress line was written, and how many spinner
  // lines came, on the worker's thread.
  std::atomic<int> linesAfterStop{0};
  std::atomic<int> spinnerLines{0};
  QObject::connect(
      job.get(), &TBD2mkvThread::SetLogLine, job.get(),
      [&](int, const QString &line) {
        // Evaluated at the moment the line is written. Looking at the queued record afterwards
        // could not tell whether a line came before or after the stop.
        if (stop->Requested())
          ++linesAfterStop;
        // The line still begins with its time here, hence contains(). In the record the time is
        // cut off, so the loop below can use startsWith().
        if (line.contains("Extract track: 0% (analyze) "))
          ++spinnerLines;
      },
      Qt::DirectConnection);
  const BdJobRecord record = run(*job, [&] {
    // The stop comes once the line has turned three times.
    ASSERT_TRUE(waitUntil([&] { return spinnerLines >= 3; }));
    stop->Request();
  });
  // Nothing was read for over a second: the analysis line was refreshed with a turning spinner.
  QStringList spinning;
  for (const QString &line : record.progress)
    if (line.startsWith("Extract track: 0% (analyze) "))
      spinning << line.right(1);
  // Has to hold before the first three entries are compared; the joined progress lines show what
  // came instead.
  ASSERT_GE(spinning.size(), 3) << record.progress.join("\n").toStdString();
  // Each refresh changes the last character, and the first three show the direction in which it
  // turns.
  EXPECT_EQ(spinning.mid(0, 3), (QStringList{"-", "\\", "|"}));
  // Once the stop is set, the job must not write another progress line, not even one last turn of
  // the spinner.
  EXPECT_EQ(linesAfterStop.load(), 0);
  EXPECT_EQ(record.ends, QStringList{"TrackJobDone 0"});
}

// ---- mkvmerge's exit code and the work folder

// A job whose body the test gives; it sends no end signal of its own.
class CallingJob : public TBD2mkvThread {
public:
  using TBD2mkvThread::TBD2mkvThread;
  // Has to be set before the job starts: calling an empty std::function throws. It runs on the
  // worker's thread and gets the job itself, so that it can call the steps of a mux one at a time.
  std::function<void(CallingJob &)> body;

protected:
  void RunJob() override { body(*this); }
};

// Runs just two steps of a job, preparing the work folder and muxing, for the combinations of
// warning, folder setting and place of the Matroska file.
TEST_F(BdWorkerTest, MkvmergeWarningsCountAsSuccessAndTheWorkFolderFollowsItsSetting) {
  auto model = loadDisc();
  Tmpls_Data *p = model->GetPlaylist(0);
  struct Case {
    bool warning;      // mkvmerge ends with exit code 1
    int deleteFolder;  // "DeleteTempFolder": 0 btFalse, 1 btTrue, 2 btUndetermined
    bool mkvInFolder;  // "SaveMKV2TempDir"
    bool removed;
  };
  // Setting 2 decides by the result: the folder goes after a mux without warnings and stays after
  // one with a warning. The last row keeps the folder although deletion is on, because the
  // Matroska file is to be saved in it.
  const Case cases[] = {
      {false, 0, false, false}, {false, 1, false, true}, {false, 2, false, true}, {true, 0, false, false},
      {true, 1, false, true},   {true, 2, false, false}, {false, 1, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(QString("warning %1, delete %2, in folder %3")
                     .arg(c.warning)
                     .arg(c.deleteFolder)
                     .arg(c.mkvInFolder)
                     .toStdString());
    Disc2mkvSettings().DeleteTempFolder = c.deleteFolder;
    Disc2mkvSettings().SaveMKV2TempDir = c.mkvInFolder;
    auto job =
        std::make_unique<CallingJob>(model, std::make_shared<TJobStop>(), TBdJobContext::FromSettings());
    job->Job = -1;
    job->Playlist = p;
    bool muxed = false;
    // The lambda refers to variables of this round. That holds because run() does not normally
    // return before the job has ended.
    job->body = [&](CallingJob &self) {
      if (!self.PrepareWorkFolder())
        return;
      // A language for a track the input does not have is a warning of mkvmerge's.
      QStringList options{"--output", homeFile("target/out.mkv")};
      // The option has to stand before the input file, since mkvmerge applies such options to the
      // file that follows them.
      if (c.warning)
        options << "--language"
                << "7:de";
      options << homeFile("disc/BDMV/STREAM/00001.m2ts");
      // The mux takes its arguments from this file in the work folder, a JSON array of strings, so
      // it has to be written after the folder is prepared and before MuxMKV().
      writeFile(p->WorkFolder + "/mtxOptions.json",
                QJsonDocument(QJsonArray::fromStringList(options)).toJson());
      muxed = self.MuxMKV(false);
    };
    const BdJobRecord record = run(*job);
    EXPECT_TRUE(muxed) << record.dump().toStdString() << record.mkvmerge.join("").toStdString();
    // mkvmerge exits with 1 when it has finished with warnings, so both codes are a success here
    // and just the log line differs.
    EXPECT_EQ(job->ExitCode, c.warning ? 1 : 0);
    EXPECT_EQ(record.lines.last(), c.warning
                                       ? "MKV file has been successfully created  --->   However, mkvmerge "
                                         "has issued at least one warning."
                                       : "MKV file has been successfully created");
    EXPECT_EQ(QFileInfo(p->WorkFolder).exists(), !c.removed);
    // Rounds that keep the folder would otherwise pass it on to the next one.
    QDir(p->WorkFolder).removeRecursively();
  }
}

// With "SaveMKV2TempDir" off the Matroska file goes beside the work folder, where a file of the
// user's may have its name: that one is asked about first, with "Cancel" for Enter and Escape;
// kept, it stays as it was, nothing is muxed and the log says so. A file an earlier run made is
// replaced without a question.
TEST_F(BdWorkerTest, TheMatroskaFileBesideTheWorkFolderReplacesOnlyAFileThisProgramWrote) {
  // The dialog service takes ownership on the next line; the plain pointer stays usable until the
  // guard below replaces the service at the end of the test.
  auto *dialogs = new ScriptedDialogs;
  SetDialogService(std::unique_ptr<DialogService>(dialogs));
  const auto restore = qScopeGuard([] { SetDialogService(nullptr); });
  Disc2mkvSettings().SaveMKV2TempDir = false;
  auto model = loadDisc();
  Tmpls_Data *p = model->GetPlaylist(0);
  const QString output = homeFile("target/out.mkv");
  int number = 0;
  for (const TReplaceQuestionCase &c : kReplaceQuestionCases) {
    SCOPED_TRACE(c.name);
    QDir(homeFile("target")).removeRecursively();
    // One complete mux onto the output path, returning the log lines and whether it succeeded. It
    // is used to produce the program's own earlier file as well as for the run under test.
    const auto mux = [&] {
      TBdJobContext context = TBdJobContext::FromSettings();
      // The job does not show the question itself; it calls this function from its context, which
      // puts it to the scripted dialogs.
      context.AskReplace = [](const QStringList &files) { return AskReplaceForeignFiles(nullptr, files); };
      auto job = std::make_unique<CallingJob>(model, std::make_shared<TJobStop>(), context);
      job->Job = -1;
      job->Playlist = p;
      bool muxed = false;
      job->body = [&](CallingJob &self) {
        if (!self.PrepareWorkFolder())
          return;
        // The output path is set twice, in the playlist and in mkvmerge's arguments, and the two
        // have to agree for the question to concern the file that is written.
        p->OutputFile = output;
        writeFile(p->WorkFolder + "/mtxOptions.json",
                  QJsonDocument(QJsonArray::fromStringList(
                                    {"--output", output, homeFile("disc/BDMV/STREAM/00001.m2ts")}))
                      .toJson());
        muxed = self.MuxMKV(false);
      };
      const BdJobRecord record = run(*job);
      return std::pair(record.lines, muxed);
    };
    if (c.there == TFileThere::UsersFile) {
      QDir().mkpath(homeFile("target"));
      // The running number makes the content different in each case, so an unchanged file cannot
      // be mistaken for one from an earlier case.
      writeFile(output, "the user's own " + QByteArray::number(++number));
    } else if (c.there == TFileThere::OwnEarlierFile) {
      // The earlier file is made by a real mux, so whatever marks it as the program's own is in
      // place.
      ASSERT_TRUE(mux().second);
    }
    const QByteArray before = QFileInfo(output).isFile() ? readFile(output) : QByteArray();
    // Forgets what the first mux may have shown, so that the count below covers the second one
    // alone.
    dialogs->shown.clear();
    dialogs->answers = {c.key};
    const auto [lines, muxed] = mux();
    const bool asked = c.there == TFileThere::UsersFile;
    ASSERT_EQ(dialogs->shown.size(), asked ? 1 : 0);
    if (asked) {
      EXPECT_EQ(dialogs->shown[0].defaultResult, mrCancel);
      EXPECT_TRUE(dialogs->shown[0].text.contains(QDir::toNativeSeparators(output)));
    }
    // Without a question the file is written. With one, just OK leads to a mux, and any other key
    // keeps the user's file.
    const bool replaced = !asked || c.key == mrOk;
    EXPECT_EQ(muxed, replaced) << lines.join('\n').toStdString();
    const QString note = GetDlgText(Dlg::ExistingFileKept).arg(QDir::toNativeSeparators(output));
    if (replaced) {
      // This holds for the program's own earlier file too: mkvmerge gives every file it writes new
      // random identifiers, so the same input does not give the same bytes.
      EXPECT_NE(readFile(output), before);
      EXPECT_GT(mkvmergeChapterCount(output), -1) << "a Matroska file";
    } else {
      EXPECT_EQ(readFile(output), before) << "the user's file stays as it was";
      EXPECT_TRUE(lines.join('\n').contains(note)) << lines.join('\n').toStdString();
    }
  }
}

// Takes PrepareWorkFolder() through a foreign folder, the program's own folder, a sub folder from
// the file name and no target at all. The playlist and the folders carry over from step to step,
// so the steps cannot be reordered freely.
TEST_F(BdWorkerTest, TheWorkFolderIsEmptiedOnlyWhenTheProgramMadeIt) {
  auto model = loadDisc();
  Tmpls_Data *p = model->GetPlaylist(0);
  bool fresh = false;  // the folder held no chapters file right after it was made
  // Runs a job that does nothing but prepare the folder, so it ends without a result in it. made
  // reports the outcome, and fresh is read inside the job, before its end can bring an earlier
  // folder back.
  auto prepare = [&](const TBdJobContext &context, bool &made) {
    auto job = std::make_unique<CallingJob>(model, std::make_shared<TJobStop>(), context);
    job->Job = -1;
    job->Playlist = p;
    job->body = [&](CallingJob &self) {
      made = self.PrepareWorkFolder();
      fresh = !QFileInfo::exists(p->WorkFolder + "/chapters.xml");
    };
    return run(*job);
  };
  const TBdJobContext context = TBdJobContext::FromSettings();
  const QString folder = homeFile("target/00800");

  // A folder of the user's that merely has the work folder's name is left as it is.
  writeFile(folder + "/keep.txt", "mine");
  // Starts as true so that the expected false can come from the job alone.
  bool made = true;
  BdJobRecord record = prepare(context, made);
  EXPECT_FALSE(made);
  EXPECT_EQ(record.lines.first(), "The temp folder could not be created.");
  EXPECT_TRUE(QFileInfo(folder + "/keep.txt").isFile());
  // The foreign folder has to go, because the following steps need the name 00800 free for the
  // program's own folder.
  QDir(folder).removeRecursively();

  // The program's own work folder is made afresh when it is prepared again; a job that ends
  // without a result of its own there gives the earlier folder back.
  record = prepare(context, made);
  ASSERT_TRUE(made) << record.dump().toStdString();
  EXPECT_EQ(p->WorkFolder, folder);
  writeFile(folder + "/chapters.xml", "old");
  record = prepare(context, made);
  ASSERT_TRUE(made);
  // Inside the job the folder was new and had no chapters file. After the job the old file is
  // back, so the earlier folder had been put aside and not deleted.
  EXPECT_TRUE(fresh);
  EXPECT_EQ(readFile(folder + "/chapters.xml"), "old");

  // The file name as a sub folder; a name that would leave the target folder is refused.
  TBdJobContext sub = context;
  sub.FileNameAsSubFolder = true;
  p->MKVFileName = "Feature";
  record = prepare(sub, made);
  ASSERT_TRUE(made);
  // The name becomes a level between the target folder and the playlist's own folder.
  EXPECT_EQ(p->WorkFolder, homeFile("target/Feature/00800"));
  // Would resolve to a folder beside the target folder and not below it.
  p->MKVFileName = "../Feature";
  record = prepare(sub, made);
  EXPECT_FALSE(made);
  EXPECT_TRUE(record.dump().contains("refused")) << record.dump().toStdString();

  // No target folder at all.
  TBdJobContext none = context;
  none.TargetPath.clear();
  record = prepare(none, made);
  EXPECT_FALSE(made);
  EXPECT_EQ(record.lines.first(), "The temp folder could not be created.");
}

// ---- Hand-over to the window

TEST_F(BdWorkerTest, ChaptersReachANewEditorTabAndTheLogsFillOnTheMainThread) {
  // Connects the worker as the application does and checks both sides: the editor of the starting
  // window gets the chapters, and the log object fills with the same lines the job sent.
  BD2mkvSettings().BDEditMode = bdMode1Click;
  // The set reaches the editor of the window whose page started the job, not another window's.
  const auto startingWindow = std::make_shared<TWindowHosts>();
  const auto otherWindow = std::make_shared<TWindowHosts>();
  OpenedChapterSets editor(startingWindow);
  OpenedChapterSets otherEditor(otherWindow);
  auto model = loadDisc();
  Tmpls_Data *p = model->GetPlaylist(0);
  p->Selected = true;
  // Declared before the job, so it is destroyed after it and the connection does not outlive the
  // log.
  TBdJobLog log;
  auto job = makeJob(model, TBD2mkvThread::JobMux);
  // Connected before the start so that the first line is not lost. run() adds its own connections
  // next to these and supplies the event loop in which the hand-over takes place; its record is
  // not needed.
  ConnectBdWorker(job.get(), &log, startingWindow);
  run(*job);
  EXPECT_TRUE(otherEditor.All().empty());
  ASSERT_EQ(editor.All().size(), 1u);
  const OpenedChapterSets::Opened &opened = editor.All().front();
  ASSERT_TRUE(opened.set);
  EXPECT_TRUE(opened.onMainThread);
  EXPECT_EQ(opened.path, p->WorkFolder + "/chapters.xml");
  EXPECT_EQ(opened.caption, "chapters.xml");
  QStringList texts;
  for (const QString &line : log.Lines()) texts << line.mid(10);
  EXPECT_EQ(texts.first(), "{------------------- mpls 00800 -------------------}");
  const int loaded = texts.indexOf("Chapters successfully loaded in the editor");
  // The editor's line has to come after the one about the written file. If the editor's line were
  // absent, indexOf() would give -1 and the comparison would fail as well.
  EXPECT_GT(loaded, texts.indexOf("Chapter file was created successfully"));
  EXPECT_EQ(texts.last(), "MKV file has been successfully created") << texts.join("\n").toStdString();
  EXPECT_FALSE(log.MkvmergeBlocks().isEmpty());
}

}  // namespace
}  // namespace quillon::test
