// TMTX against stand-in programs: argument lists, exit-code rules, error codes, bad output,
// missing programs, large output and programs that hang.
#include "model/mkvtoolnix/MKVToolNix.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <thread>

using namespace quillon;
using namespace quillon::test;

namespace {

const QByteArray kRecognised =
    R"({"container":{"recognized":true,"supported":true,"type":"Matroska",)"
    R"("properties":{"container_type":17,"duration":1500000000,"segment_uid":"00112233445566778899aabbccddeeff"}},)"
    R"("errors":[],"warnings":[],"tracks":[{"codec":"SubRip/SRT","id":0,"type":"subtitles",)"
    R"("properties":{"uid":18446744073709551615,"language":"ger","text_subtitles":true}}]})";

FakeToolOptions answer(const QByteArray &output, int exitCode = 0, int sleepMilliseconds = 0) {
  FakeToolOptions options;
  options.stdoutText = output;
  options.exitCode = exitCode;
  options.sleepMilliseconds = sleepMilliseconds;
  return options;
}

QString writeScript(const QString &path, const QByteArray &body) {
  writeFile(path, "#!/bin/sh\n" + body);
  // This replaces the whole permission set. Without the execute bit the file would count as a
  // missing program.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

}  // namespace

class MTXFakeTools : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    // The folder is created here but not yet made the current setting. That is left to fake() or
    // useToolFolder(), after the programs are in place.
    m_folder = homeFile("tools");
    QDir().mkpath(m_folder);
    SetMKVToolNixNoLanguageIETF(false);
    // Saved before a test can change it, since some tests move into the home folder to try
    // relative names.
    m_previousCurrent = QDir::currentPath();
  }
  void TearDown() override {
    // Tests share a process: the current folder must not stay in a home that is removed.
    QDir::setCurrent(m_previousCurrent);
    SetMKVToolNixFolder(QString());
    // A failed ASSERT leaves a test body early, possibly with the switch still on. Resetting it
    // here keeps the extra option out of the argument lists of later tests.
    SetMKVToolNixNoLanguageIETF(false);
    QuillonHomeTest::TearDown();
  }
  // Writes a stand-in and makes the tool folder current again, so its exists-flags are renewed.
  FakeTool fake(const QString &name, const FakeToolOptions &options = {}) {
    // Tests call this repeatedly with the same name to swap the behaviour of a program between
    // cases.
    FakeTool tool = writeFakeTool(m_folder, name, options);
    useToolFolder();
    return tool;
  }
  // Must be called by hand after writeScript(), which does not touch the setting. With no program
  // written it gives a folder in which nothing is found.
  void useToolFolder() {
    // Going through the empty setting makes the next call a real change even when m_folder was
    // already current.
    SetMKVToolNixFolder(QString());
    SetMKVToolNixFolder(m_folder);
  }
  QString m_folder;
  QString m_previousCurrent;
};

TEST_F(MTXFakeTools, FolderSettingFindsProgramsAndTheirExistsFlags) {
  fake("mkvmerge");
  // The name is right but the execute bit is missing, so this must count as absent, just like
  // mkvextract, which is not written at all.
  writeFile(m_folder + "/mkvpropedit", "not executable");
  EXPECT_EQ(MKVToolNixFolder(), m_folder);
  EXPECT_EQ(MKVmergePath(), m_folder + "/mkvmerge");
  EXPECT_TRUE(MKVmergeExists());
  EXPECT_FALSE(MKVextractExists());
  EXPECT_FALSE(MKVpropeditExists());

  TMTX extract;
  EXPECT_FALSE(extract.ExtractChaptersTags(homeFile("a.mkv"), home(), true, true));
  EXPECT_EQ(extract.ErrorCode, TMTX::ErrMKVextractMissing);
  // The file name is stored even though nothing ran, so a caller can still name the file in its
  // message.
  EXPECT_EQ(extract.FileName, homeFile("a.mkv"));
  TMTX propedit;
  EXPECT_FALSE(propedit.PropEdit(homeFile("a.mkv"), "c.xml", {}, {}));
  EXPECT_EQ(propedit.ErrorCode, TMTX::ErrMKVpropeditMissing);
  // The check for the program comes before the argument list is built, so a refused call leaves
  // the list empty.
  EXPECT_TRUE(propedit.Arguments.isEmpty());

  // An empty folder finds the programs on PATH.
  SetMKVToolNixFolder(QString());
  // Holds with or without an installed mkvmerge: findExecutable() returns an empty path when
  // nothing is found, and the flag must then be false.
  EXPECT_EQ(MKVmergePath(), QStandardPaths::findExecutable("mkvmerge"));
  EXPECT_EQ(MKVmergeExists(), !MKVmergePath().isEmpty());
}

TEST_F(MTXFakeTools, MissingMKVmergeIsReportedBeforeAnythingRuns) {
  useToolFolder();
  TMTX identify;
  EXPECT_FALSE(identify.Identify(homeFile("a.mkv")));
  EXPECT_EQ(identify.ErrorCode, TMTX::ErrMKVmergeMissing);
  TMTX copy;
  EXPECT_FALSE(copy.CreateChaptersOnlyFile(homeFile("a.mkv"), homeFile("b.mkv")));
  EXPECT_EQ(copy.ErrorCode, TMTX::ErrMKVmergeMissing);
  EXPECT_TRUE(copy.Arguments.isEmpty());
  // The runs that do not look at the flag report the failed start instead.
  TMTX stub;
  EXPECT_FALSE(stub.CreateStubFile(homeFile("a.mkv"), homeFile("b.mkv"), {}));
  EXPECT_EQ(stub.ErrorCode, TMTX::ErrException);
  EXPECT_FALSE(stub.ErrorText.isEmpty());
  TMTX run;
  // RunPropEdit() takes its command line from the caller through Arguments, whereas PropEdit()
  // builds the list itself.
  run.Arguments << homeFile("a.mkv");
  EXPECT_FALSE(run.RunPropEdit());
  EXPECT_EQ(run.ErrorCode, TMTX::ErrException);
  EXPECT_TRUE(run.ErrorText.startsWith("mkvpropedit could not be started")) << run.ErrorText.toStdString();
  TMTX mux;
  EXPECT_FALSE(mux.MuxOptionFile(homeFile("o.json")));
  EXPECT_EQ(mux.ErrorCode, TMTX::ErrException);
}

// ErrorCode 0 does not mean success here. Exit code 3 and a filled errors list both return false
// with code 0 and explain themselves in ErrorText alone, so the returned bool has to be checked.
TEST_F(MTXFakeTools, IdentificationJudgesExitCodesAndOutput) {
  const QByteArray errors = R"({"errors":["The file could not be opened.\n"],"warnings":[]})";
  const QByteArray unrecognised = R"({"container":{"recognized":false,"supported":false},"errors":[]})";
  const QByteArray unsupported = R"({"container":{"recognized":true,"supported":false},"errors":[]})";
  // The first four rows send the same JSON and differ in the exit code: 0 and 1 succeed, 2 and 3
  // fail. A filled errors list wins over exit code 2: its message becomes the error text and
  // ErrMKVmergeFailed is not set. A container that is recognised but not supported is treated like
  // one that is not recognised.
  const struct {
    const char *name;
    QByteArray output;
    int exitCode;
    bool result;
    int errorCode;
    QString errorText;  // "*": the whole output
  } cases[] = {
      {"done", kRecognised, 0, true, 0, ""},
      {"warnings", kRecognised, 1, true, 0, "*"},
      {"failed", kRecognised, 2, false, TMTX::ErrMKVmergeFailed, "*"},
      {"unknown exit code", kRecognised, 3, false, 0, "*"},
      {"errors list", errors, 2, false, 0, "The file could not be opened.\n"},
      {"not recognised", unrecognised, 0, false, TMTX::ErrNotRecognised, ""},
      {"not supported", unsupported, 0, false, TMTX::ErrNotRecognised, ""},
      {"failure without JSON", "Error: unknown option\n", 2, false, TMTX::ErrMKVmergeFailed, "*"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const FakeTool tool = fake("mkvmerge", answer(c.output, c.exitCode));
    TMTX mtx;
    EXPECT_EQ(mtx.IdentifyDuration(homeFile("a.mkv")), c.result);
    EXPECT_EQ(mtx.ErrorCode, c.errorCode);
    // With exit code 1 the call succeeds and still fills ErrorText with the whole output, so a
    // non-empty text can be a mere warning.
    EXPECT_EQ(mtx.ErrorText, c.errorText == "*" ? QString::fromUtf8(c.output) : c.errorText);
    EXPECT_EQ(mtx.ExitCode(), c.exitCode);
    // The rows with exit codes 2 and 3 also carry 1500000000 in their JSON, yet the duration must
    // stay 0: a failed run hands over no values.
    EXPECT_EQ(mtx.Identification.Duration, c.result ? 1500000000 : 0);
    EXPECT_EQ(tool.recordedArguments(), (QStringList{"-J", homeFile("a.mkv")}));
    EXPECT_EQ(mtx.Operation, TMTX::OpIdentify);
  }
}

TEST_F(MTXFakeTools, OutputThatIsNotJSONIsAnErrorNotACrash) {
  // Plain text, no output at all and an array cut off in the middle, each with exit code 0, so
  // that nothing but the parsing can make the call fail.
  for (const QByteArray &output : {QByteArray("plain text"), QByteArray(), QByteArray("{\"errors\": [")}) {
    fake("mkvmerge", answer(output));
    TMTX mtx;
    EXPECT_FALSE(mtx.Identify(homeFile("a.mkv")));
    EXPECT_EQ(mtx.ErrorCode, TMTX::ErrException);
    EXPECT_TRUE(mtx.ErrorText.contains("not valid JSON")) << mtx.ErrorText.toStdString();
  }
  // JSON of the wrong shape.
  for (const QByteArray &output :
       {QByteArray(R"({"container":{"recognized":true,"supported":true,"properties":{"duration":"long"}}})"),
        QByteArray(R"({"container":{"recognized":true,"supported":true,"properties":{}},"tracks":[]})"),
        QByteArray(
            R"({"container":{"recognized":true,"supported":true,"properties":{"container_type":1}}})")}) {
    fake("mkvmerge", answer(output));
    TMTX mtx;
    // The first output has a text where the duration number belongs and is read with mode 1. The
    // other two are read with mode 0: one has empty container properties, the other has no tracks
    // member.
    EXPECT_FALSE(mtx.IdentifyWithMode(homeFile("a.mkv"), output.contains("long") ? 1 : 0));
    EXPECT_EQ(mtx.ErrorCode, TMTX::ErrException) << output.toStdString();
  }
}

// The numbers are picked to expose a detour through floating point. 9007199254740993 is 2^53 + 1,
// which a double would round to 9007199254740992, and 18446744073709551557 lies above the signed
// 64-bit range.
TEST_F(MTXFakeTools, FullIdentificationReadsEveryMemberAndKeepsUIDsExact) {
  const QByteArray output = R"({
    "container": {"recognized": true, "supported": true, "type": "MPEG-2 program stream",
      "properties": {"container_type": 13, "duration": 9223372036854775807,
        "is_providing_timecodes": true, "is_providing_timestamps": true,
        "other_file": ["/d/VTS_01_2.VOB", "/d/VTS_01_3.VOB"], "segment_uid": "abc"}},
    "errors": [], "file_name": "/d/VTS_01_1.VOB",
    "tracks": [
      {"codec": "MPEG-1/2", "id": 0, "type": "video", "properties": {"default_track": false,
        "enabled_track": true, "uid": 1, "number": 1, "display_dimensions": "720x576"}},
      {"codec": "MPEG-1/2", "id": 1, "type": "video", "properties": {"default_track": true,
        "enabled_track": true, "uid": 18446744073709551557, "number": 9007199254740993,
        "minimum_timestamp": 40000000, "pixel_dimensions": "720x576", "display_dimensions": "1024x576",
        "stream_id": 224}},
      {"codec": "AC-3", "id": 2, "type": "audio", "properties": {"audio_bits_per_sample": 16,
        "audio_channels": 6, "audio_sampling_frequency": 48000, "language": "deu",
        "multiplexed_tracks": [2, 3], "stream_id": 189, "sub_stream_id": 128, "uid": 9007199254740993}},
      {"codec": "VobSub", "id": 3, "type": "subtitles", "properties": {"language": "eng",
        "text_subtitles": false, "default_track": true, "enabled_track": true}},
      {"codec": "Other", "id": 4, "type": "video", "properties": {"default_track": true,
        "enabled_track": true, "uid": 5}}
    ]})";
  fake("mkvmerge", answer(output));
  TMTX mtx;
  ASSERT_TRUE(mtx.Identify(homeFile("a.mkv"))) << mtx.ErrorText.toStdString();
  const TIdentifyJSONContent &id = mtx.Identification;
  EXPECT_EQ(id.FileName, "/d/VTS_01_1.VOB");
  EXPECT_EQ(id.Duration, INT64_MAX);
  EXPECT_EQ(id.Container.Type, "MPEG-2 program stream");
  EXPECT_EQ(id.Container.ContainerType, 13);
  EXPECT_TRUE(id.Container.IsProvidingTimecodes);
  EXPECT_TRUE(id.Container.IsProvidingTimestamps);
  EXPECT_EQ(id.Container.OtherFiles, (QStringList{"/d/VTS_01_2.VOB", "/d/VTS_01_3.VOB"}));
  EXPECT_EQ(id.Container.SegmentUID, "abc");
  EXPECT_TRUE(id.ErrorMessage.isEmpty());
  // An ASSERT, because the lines below index into the list and would read past its end if tracks
  // were missing.
  ASSERT_EQ(id.Tracks.size(), 5u);
  const TIdentifyTrack &video = id.Tracks[1];
  // UIDs are kept as decimal text, which holds the full unsigned range. Number is a signed 64-bit
  // value and must still be exact.
  EXPECT_EQ(video.UID, "18446744073709551557");
  EXPECT_EQ(video.Number, 9007199254740993);
  EXPECT_EQ(video.MinimumTimestamp, 40000000);
  EXPECT_EQ(video.PixelDimensions, "720x576");
  EXPECT_EQ(video.DisplayDimensions, "1024x576");
  // The JSON has the number 224 here, but the model keeps stream IDs as text. The same goes for
  // the sub-stream ID and the multiplexed track list below.
  EXPECT_EQ(video.StreamID, "224");
  const TIdentifyTrack &audio = id.Tracks[2];
  EXPECT_EQ(audio.Codec, "AC-3");
  EXPECT_EQ(audio.ID, 2);
  EXPECT_EQ(audio.Type, "audio");
  EXPECT_EQ(audio.AudioBitsPerSample, 16);
  EXPECT_EQ(audio.AudioChannels, 6);
  EXPECT_EQ(audio.AudioSamplingFrequency, 48000);
  EXPECT_EQ(audio.Language, "deu");
  EXPECT_EQ(audio.MultiplexedTracks, (QStringList{"2", "3"}));
  EXPECT_EQ(audio.SubStreamID, "128");
  EXPECT_EQ(audio.UID, "9007199254740993");
  // The audio track has no such member in the JSON; a missing optional member leaves the field
  // empty and is no error.
  EXPECT_TRUE(audio.DisplayDimensions.isEmpty());
  const TIdentifyTrack &subtitles = id.Tracks[3];
  EXPECT_EQ(subtitles.Language, "eng");
  EXPECT_FALSE(subtitles.TextSubtitles);
  // The first default, enabled video track, and only the first.
  EXPECT_EQ(mtx.FirstVideo.UID, "18446744073709551557");
  // Track 0 is a video track but not a default one, so it is passed over and track 1 is taken.
  // Track 4 would also qualify, and its UID 5 would show up here if a later match replaced the
  // first.
  EXPECT_EQ(mtx.FirstVideo.Number, 9007199254740993);
  EXPECT_EQ(mtx.FirstVideo.MinimumTimestamp, 40000000);
}

TEST_F(MTXFakeTools, ModesReadOnlyTheirMembers) {
  fake("mkvmerge", answer(kRecognised));
  TMTX duration;
  ASSERT_TRUE(duration.IdentifyDuration(homeFile("a.mkv")));
  EXPECT_EQ(duration.Identification.Duration, 1500000000);
  // The answer does contain a segment UID and a track, so empty fields here prove that this mode
  // skipped them.
  EXPECT_TRUE(duration.Identification.Container.SegmentUID.isEmpty());
  EXPECT_TRUE(duration.Identification.Tracks.empty());

  TMTX segment;
  ASSERT_TRUE(segment.IdentifySegmentUID(homeFile("a.mkv")));
  EXPECT_EQ(segment.Identification.Container.SegmentUID, "00112233445566778899aabbccddeeff");
  // The segment mode reads the duration as well, so one run serves for both values.
  EXPECT_EQ(segment.Identification.Duration, 1500000000);

  TMTX tracks;
  ASSERT_TRUE(tracks.IdentifyTracks(homeFile("a.mkv")));
  ASSERT_EQ(tracks.Identification.Tracks.size(), 1u);
  EXPECT_EQ(tracks.Identification.Tracks[0].UID, "18446744073709551615");
  EXPECT_EQ(tracks.Identification.Tracks[0].Type, "subtitles");
  EXPECT_EQ(tracks.Identification.Tracks[0].Codec, "SubRip/SRT");
  // The JSON says "ger" for this track; the tracks mode leaves the language out.
  EXPECT_TRUE(tracks.Identification.Tracks[0].Language.isEmpty());

  // The container is recognised and supported, so the empty track list alone makes the call fail.
  fake("mkvmerge", answer(R"({"container":{"recognized":true,"supported":true},"tracks":[]})"));
  TMTX none;
  EXPECT_FALSE(none.IdentifyTracks(homeFile("a.mkv")));
  EXPECT_EQ(none.ErrorCode, TMTX::ErrNoTracks);
}

// The script puts 6,000,000 letters between the start and the end of a warnings entry, which gives
// one valid JSON object. TMTX has to read while the program is running: if it waited for the end
// first, the script would block on the full pipe and never finish.
TEST_F(MTXFakeTools, IdentificationOfSeveralMegabytes) {
  // A valid answer far larger than a pipe buffer.
  writeScript(
      m_folder + "/mkvmerge",
      "printf '{\"container\":{\"recognized\":true,\"supported\":true,\"properties\":{\"duration\":7}},"
      "\"errors\":[],\"warnings\":[\"'\n"
      "head -c 6000000 /dev/zero | tr '\\0' w\n"
      "printf '\"]}'\nexit 1\n");
  useToolFolder();
  TMTX mtx;
  // The text is cut to 200 characters because a failure would otherwise print several megabytes.
  ASSERT_TRUE(mtx.IdentifyDuration(homeFile("a.mkv"))) << mtx.ErrorText.left(200).toStdString();
  EXPECT_EQ(mtx.Identification.Duration, 7);
  // Strictly greater, since the JSON around the letters adds to the 6,000,000.
  EXPECT_GT(mtx.OutputText.size(), 6000000);
  EXPECT_EQ(mtx.ErrorText, mtx.OutputText);  // exit code 1: the output is the warning text
}

TEST_F(MTXFakeTools, PropEditArgumentsCarryNoQuotesAndAbsolutePaths) {
  const FakeTool tool = fake("mkvpropedit");
  // The names in the call below are relative and have to be resolved against this folder.
  QDir::setCurrent(home());
  // The names are awkward on purpose. Passed as they are, a leading "-" would look like an option
  // and a leading "@" like an option file, and the colon in "old:name.ttf" would end the name part
  // of the replace selector too early.
  TMTXAttachments edits{
      {TMTXAttachment::Add, "Cover art", "-cover.jpg", {}, 0},
      {TMTXAttachment::ReplaceByName, {}, "old:name.ttf", "new font.ttf", 0},
      {TMTXAttachment::ReplaceByUID, {}, "@other.ttf", {}, 18446744073709551615ull},
  };
  TMTX mtx;
  ASSERT_TRUE(mtx.PropEdit("-film.mkv", "chapters.xml", edits, "tags.xml")) << mtx.ErrorText.toStdString();
  const QString h = home() + "/";
  // These are the arguments as the program received them. Absolute paths take the meaning from the
  // leading "-" and "@", the colon in the old name is escaped as \c, the UID is marked with "=",
  // and names with spaces arrive as one argument without added quotes.
  EXPECT_EQ(tool.recordedArguments(),
            (QStringList{h + "-film.mkv", "--chapters", h + "chapters.xml", "--tags", "all:" + h + "tags.xml",
                         "--attachment-description", "Cover art", "--add-attachment", h + "-cover.jpg",
                         "--replace-attachment", "name:old\\cname.ttf:" + h + "new font.ttf",
                         "--replace-attachment", "=18446744073709551615:" + h + "@other.ttf"}));
  EXPECT_EQ(mtx.Operation, TMTX::OpPropEdit);
  // FileName keeps what the caller passed; the absolute path appears in the arguments alone.
  EXPECT_EQ(mtx.FileName, "-film.mkv");
}

TEST_F(MTXFakeTools, PropEditRemovesWithEmptyArgumentsAndAddsIETFOption) {
  const FakeTool tool = fake("mkvpropedit");
  SetMKVToolNixNoLanguageIETF(true);
  TMTX remove;
  // MTXRemoveElement differs from an empty value. It passes the option with nothing behind it, ""
  // for chapters and "all:" for tags, which makes mkvpropedit delete the element. An empty value
  // leaves the option out, so the element is untouched.
  ASSERT_TRUE(remove.PropEdit(homeFile("a.mkv"), MTXRemoveElement, {}, MTXRemoveElement));
  EXPECT_EQ(tool.recordedArguments(),
            (QStringList{homeFile("a.mkv"), "--disable-language-ietf", "--chapters", "", "--tags", "all:"}));
  SetMKVToolNixNoLanguageIETF(false);
  TMTX chaptersOnly;
  ASSERT_TRUE(chaptersOnly.PropEditWithAttachment(homeFile("a.mkv"), homeFile("c.xml"),
                                                  {TMTXAttachment::Add, "", homeFile("f.txt"), {}, 0}, {}));
  // No --tags appears, because the tags value was empty. The empty description is still passed as
  // an empty argument and not dropped.
  EXPECT_EQ(tool.recordedArguments(),
            (QStringList{homeFile("a.mkv"), "--chapters", homeFile("c.xml"), "--attachment-description", "",
                         "--add-attachment", homeFile("f.txt")}));
}

// Exit code 1 counts as a failure here, unlike in the mkvmerge runs, where it stands for warnings.
TEST_F(MTXFakeTools, MKVpropeditSucceedsOnlyWithExitCodeZero) {
  for (int exitCode : {0, 1, 2}) {
    SCOPED_TRACE(exitCode);
    fake("mkvpropedit", answer("Warning: something\n", exitCode));
    TMTX edit;
    EXPECT_EQ(edit.PropEdit(homeFile("a.mkv"), homeFile("c.xml"), {}, {}), exitCode == 0);
    EXPECT_EQ(edit.ErrorCode, exitCode == 0 ? 0 : TMTX::ErrMKVpropeditFailed);
    EXPECT_EQ(edit.ErrorText, exitCode == 0 ? QString() : QString("Warning: something\n"));
    TMTX run;
    run.Arguments << homeFile("a.mkv") << "-s"
                  << "title=x";
    EXPECT_EQ(run.RunPropEdit(), exitCode == 0);
    EXPECT_EQ(run.ErrorCode, exitCode == 0 ? 0 : TMTX::ErrMKVpropeditFailed);
    EXPECT_EQ(run.Operation, TMTX::OpRunPropEdit);
    TMTX remove;
    // The statistics run follows the same rule. This is the call with the flag set to true; the
    // next test covers false.
    EXPECT_EQ(remove.ChangeTrackStatisticsTags(homeFile("a.mkv"), true), exitCode == 0);
  }
}

TEST_F(MTXFakeTools, AddingStatisticsTagsWaitsAndIsJudged) {
  const FakeTool tool = fake("mkvpropedit", answer("Error: no space\n", 2, 300));
  QElapsedTimer timer;
  timer.start();
  TMTX mtx;
  EXPECT_FALSE(mtx.ChangeTrackStatisticsTags(homeFile("a.mkv"), false));
  EXPECT_GE(timer.elapsed(), 300);
  EXPECT_EQ(mtx.ErrorCode, TMTX::ErrMKVpropeditFailed);
  EXPECT_EQ(mtx.ErrorText, "Error: no space\n");
  EXPECT_EQ(mtx.Operation, TMTX::OpAddStatistics);
  EXPECT_EQ(tool.recordedArguments(), (QStringList{homeFile("a.mkv"), "--add-track-statistics-tags"}));
  EXPECT_FALSE(mtx.Running());
}

// Exit codes 0 and 1 give a usable file and count as success. With 1 the output is kept in
// ErrorText as a warning, so callers must go by the returned bool and not by whether the text is
// empty.
TEST_F(MTXFakeTools, MKVmergeCopiesSucceedBelowExitCodeTwo) {
  for (int exitCode : {0, 1, 2}) {
    SCOPED_TRACE(exitCode);
    const FakeTool tool = fake("mkvmerge", answer("Warning: x\n", exitCode));
    TMTX stub;
    EXPECT_EQ(stub.CreateStubFile(homeFile("a.mkv"), homeFile("s.mkv"), {}), exitCode < 2);
    EXPECT_EQ(stub.ErrorText, exitCode == 0 ? QString() : QString("Warning: x\n"));
    TMTX copy;
    EXPECT_EQ(copy.CreateChaptersOnlyFile(homeFile("a.mkv"), homeFile("c.mkv")), exitCode < 2);
    EXPECT_EQ(copy.Operation, TMTX::OpChaptersOnlyFile);
  }
}

TEST_F(MTXFakeTools, MKVmergeCopyArguments) {
  const FakeTool tool = fake("mkvmerge");
  // The split keeps just the first millisecond of the source. The options that leave out chapters
  // and attachments have to stand before the input file, because mkvmerge applies them to the file
  // that follows.
  const QStringList common{"--split",          "parts:00:00:00.000-00:00:00.001",
                           "--output",         homeFile("s.mkv"),
                           "--no-chapters",    "--no-global-tags",
                           "--no-attachments", "--disable-track-statistics-tags"};
  TMTX plain;
  ASSERT_TRUE(plain.CreateStubFile(homeFile("a.mkv"), homeFile("s.mkv"), {}));
  EXPECT_EQ(tool.recordedArguments(), (common + QStringList{homeFile("a.mkv")}));
  SetMKVToolNixNoLanguageIETF(true);
  TMTX linked;
  ASSERT_TRUE(linked.CreateStubFile(homeFile("a.mkv"), homeFile("s.mkv"), "0011"));
  // The optional parts go between the fixed options and the input file, which stays last.
  EXPECT_EQ(tool.recordedArguments(),
            (common + QStringList{"--segment-uid", "0011", "--disable-language-ietf", homeFile("a.mkv")}));
  TMTX copy;
  ASSERT_TRUE(copy.CreateChaptersOnlyFile(homeFile("a.mkv"), homeFile("c.mkv")));
  // --no-chapters is missing from this list on purpose: the chapters are what this copy keeps,
  // while tracks, tags and attachments are left out.
  EXPECT_EQ(tool.recordedArguments(),
            (QStringList{"--output", homeFile("c.mkv"), "--disable-language-ietf", "--no-video", "--no-audio",
                         "--no-subtitles", "--no-global-tags", "--no-attachments",
                         "--disable-track-statistics-tags", homeFile("a.mkv")}));
}

// The result depends on what can be read back and not on the exit code. The script ends with 2 and
// writes the chapters alone, so the call returns true with ChaptersXML set, while the missing tags
// file still leaves ErrExtractedUnreadable in ErrorCode. A caller who asked for both must check
// both documents.
TEST_F(MTXFakeTools, ExtractionReadsBackIntoAPrivateFolderAndSparesUserFiles) {
  // A stand-in mkvextract that writes the chapters file it is given and no tags.
  writeScript(m_folder + "/mkvextract",
              "printf '%s\\n' \"$@\" > '" + homeFile("extract.args").toUtf8() +
                  "'\nprintf '<Chapters><EditionEntry/></Chapters>' > \"$3\"\nexit 2\n");
  useToolFolder();
  // Same folder and same file name as the extracted chapters would have, so extracting straight
  // into the target folder would overwrite it.
  writeFile(homeFile("chapters.xml"), "user's own file");
  TMTX mtx;
  EXPECT_TRUE(mtx.ExtractChaptersTags(homeFile("a.mkv"), home(), true, true));
  ASSERT_NE(mtx.ChaptersXML, nullptr);
  ASSERT_NE(mtx.ChaptersXML->Root(), nullptr);
  EXPECT_EQ(mtx.ChaptersXML->Root()->Name, "Chapters");
  EXPECT_EQ(mtx.TagsXML, nullptr);
  EXPECT_EQ(mtx.ErrorCode, TMTX::ErrExtractedUnreadable);
  // When both parts are requested, the run is reported as a chapters extraction.
  EXPECT_EQ(mtx.Operation, TMTX::OpExtractChapters);
  // Without trimmed() the final newline would give a sixth, empty entry.
  const QStringList args = QString::fromUtf8(readFile(homeFile("extract.args"))).trimmed().split('\n');
  ASSERT_EQ(args.size(), 5);
  EXPECT_EQ(args[0], homeFile("a.mkv"));
  EXPECT_EQ(args[1], "chapters");
  EXPECT_TRUE(args[2].startsWith(home() + "/quillon-") && args[2].endsWith("/chapters.xml"));
  EXPECT_EQ(args[3], "tags");
  // The model is already in memory, so the extracted file and its folder must be gone when the
  // call returns.
  EXPECT_FALSE(QFileInfo::exists(args[2]));
  EXPECT_EQ(readFile(homeFile("chapters.xml")), "user's own file");
  EXPECT_EQ(QDir(home()).entryList({"quillon-*"}, QDir::Dirs), QStringList{});

  // Tags only: the stand-in now writes the tags file, and the result follows it.
  TMTX tagsOnly;
  // The two flags are tags first, then chapters. With tags alone, the third argument of the script
  // is the tags path. The script still writes a Chapters root, and TagsXML is set all the same, so
  // at this stage well-formed XML is enough.
  EXPECT_TRUE(tagsOnly.ExtractChaptersTags(homeFile("a.mkv"), home(), true, false));
  EXPECT_EQ(tagsOnly.ErrorCode, 0);
  EXPECT_NE(tagsOnly.TagsXML, nullptr);
  EXPECT_EQ(tagsOnly.ChaptersXML, nullptr);
  EXPECT_EQ(tagsOnly.Operation, TMTX::OpExtractTags);
}

TEST_F(MTXFakeTools, HangingProgramIsStoppedByTheWrapper) {
  FakeToolOptions hanging = answer({}, 0, kStoppedToolSeconds * 1000);
  hanging.createFile = homeFile("mkvpropedit.started");
  fake("mkvpropedit", hanging);
  TMTX timed;
  timed.SetTimeLimit(300);
  EXPECT_FALSE(timed.PropEdit(homeFile("a.mkv"), homeFile("c.xml"), {}, {}));
  EXPECT_EQ(timed.ErrorCode, TMTX::ErrException);
  EXPECT_EQ(timed.ErrorText, "mkvpropedit did not finish in time and was stopped.");
  // On Linux /proc keeps an entry even for a process that has ended but was not waited for, so a
  // missing entry shows that the program was both stopped and collected.
  EXPECT_FALSE(QFileInfo::exists(QString("/proc/%1").arg(timed.ProcessId())));

  TMTX stopped;
  // The marker is left over from the first run. If it stayed, the stopper thread would find it at
  // once and send its request before the new program is running.
  ASSERT_TRUE(QFile::remove(hanging.createFile));
  // ChangeTrackStatisticsTags() blocks this thread until the program ends, so the request has to
  // come from a second one.
  std::thread stopper([&stopped, &hanging] {
    // The stop must reach the running program, not one that is still being started.
    EXPECT_TRUE(waitForFile(hanging.createFile));
    stopped.RequestStop();
  });
  EXPECT_FALSE(stopped.ChangeTrackStatisticsTags(homeFile("a.mkv"), false));
  // The thread holds references to locals of this test and must be joined before they go. The call
  // above is checked with EXPECT for the same reason: an ASSERT would leave the test with a
  // joinable thread, which terminates the process.
  stopper.join();
  EXPECT_EQ(stopped.ErrorCode, TMTX::ErrException);
  EXPECT_EQ(stopped.ErrorText, "mkvpropedit was stopped.");
  EXPECT_FALSE(QFileInfo::exists(QString("/proc/%1").arg(stopped.ProcessId())));
}

TEST_F(MTXFakeTools, MuxRunsInTheBackgroundUntilTheCallerStopsIt) {
  const FakeTool tool = fake("mkvmerge", answer("Progress: 10%\n", 0, kStoppedToolSeconds * 1000));
  QDir::setCurrent(home());
  TMTX mtx;
  // Returns as soon as the program has started. From here on the caller reads the output and
  // decides when the run ends.
  ASSERT_TRUE(mtx.MuxOptionFile("mtxOptions.json"));
  EXPECT_EQ(mtx.Operation, TMTX::OpMux);
  QByteArray seen;
  QElapsedTimer timer;
  timer.start();
  while (!seen.contains("Progress") && timer.elapsed() < kEventTimeoutMs) seen += mtx.ReadOutput(50);
  EXPECT_EQ(seen, "Progress: 10%\n");
  EXPECT_TRUE(mtx.Running());
  // The "@" tells mkvmerge to read its arguments from that file. The relative name was made
  // absolute.
  EXPECT_EQ(tool.recordedArguments(), QStringList{"@" + homeFile("mtxOptions.json")});
  mtx.Terminate();
  EXPECT_FALSE(mtx.Running());
  // A program that was terminated has no exit code of its own, and -1 keeps it apart from the real
  // codes 0, 1 and 2.
  EXPECT_EQ(mtx.ExitCode(), -1);
  EXPECT_FALSE(QFileInfo::exists(QString("/proc/%1").arg(mtx.ProcessId())));
}

TEST_F(MTXFakeTools, MuxReportsTheExitCodeAtTheEnd) {
  fake("mkvmerge", answer("Warning: x\n", 1));
  TMTX mtx;
  // True means no more than that the program started; the exit code is known after WaitForEnd()
  // and is left for the caller to judge.
  ASSERT_TRUE(mtx.MuxOptionFile(homeFile("o.json")));
  EXPECT_TRUE(mtx.WaitForEnd(10000));
  EXPECT_EQ(mtx.ExitCode(), 1);
}

// The setting is first reduced to a language and that to a locale, so "ger_def" becomes "de" and
// then "de_DE". An empty setting means English. An unknown "xx" passes through the first step
// unchanged and falls back to "en_US" in the second.
TEST(MTXHelpers, InterfaceLanguageAndLocale) {
  const struct {
    QString setting, language, locale;
  } cases[] = {
      {"it", "it", "it_IT"},      {"de", "de", "de_DE"}, {"ger_def", "de", "de_DE"}, {"ger", "de", "de_DE"},
      {"eng_def", "en", "en_US"}, {"", "en", "en_US"},   {"fr", "fr", "fr_FR"},      {"xx", "xx", "en_US"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(MKVToolNixUILanguage(c.setting), c.language) << c.setting.toStdString();
    EXPECT_EQ(MKVToolNixUILocale(MKVToolNixUILanguage(c.setting)), c.locale) << c.setting.toStdString();
  }
}

// Video extensions give 1 and subtitle extensions 2. An empty extension gives 0 just like the
// audio ones, so 0 alone does not prove an audio file.
TEST(MTXHelpers, TrackTypeOfExtension) {
  for (const char *ext : {"vc1", "m2v", "h264"}) EXPECT_EQ(TrackTypeOfExtension(ext), 1) << ext;
  for (const char *ext : {"sup", "srt", "idx"}) EXPECT_EQ(TrackTypeOfExtension(ext), 2) << ext;
  for (const char *ext :
       {"wav", "thd+ac3", "pcm", "mp4", "m4a", "flac", "eac3", "dtsma", "dtshr", "dts", "ac3", ""})
    EXPECT_EQ(TrackTypeOfExtension(ext), 0) << ext;
}

// The object is created, used and destroyed inside the worker, which runs no event loop of its
// own, so a run must not depend on one.
TEST_F(MTXFakeTools, RunsOnAWorkerThread) {
  fake("mkvmerge", answer(kRecognised));
  bool identified = false;
  int64_t duration = 0;
  std::unique_ptr<QThread> worker(QThread::create([&] {
    TMTX mtx;
    identified = mtx.IdentifyDuration(homeFile("a.mkv"));
    duration = mtx.Identification.Duration;
  }));
  worker->start();
  // The two results are written by the worker and read after this wait, so they need no lock. The
  // limit keeps a blocked run from hanging the whole test program.
  ASSERT_TRUE(worker->wait(20000));
  EXPECT_TRUE(identified);
  EXPECT_EQ(duration, 1500000000);
}
