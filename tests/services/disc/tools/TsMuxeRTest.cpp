// The tsMuxeR wrapper: the stream listing and the descriptions made of it, progress, the names
// of demuxed files and the meta file, fed with what the tsMuxeR stand-in prints and writes.
#include "services/disc/DiscTestSupport.h"
#include "services/disc/tools/TsMuxeR.h"

#include <QFile>

namespace quillon::test {
namespace {

class TsMuxeRTest : public DiscToolTest {
protected:
  void SetUp() override {
    DiscToolTest::SetUp();
    m_fake = install("tsMuxeR");
    TtsMuxeR::SetFolder(tools());
  }
  QString m_fake;
};

TEST_F(TsMuxeRTest, ListingOfTheStandInGivesOneRecordPerStream) {
  TtsMuxeR tsMuxeR;
  tsMuxeR.Arguments << "/disc/BDMV/PLAYLIST/00800.mpls";
  ASSERT_TRUE(tsMuxeR.Run());
  ASSERT_TRUE(tsMuxeR.Pump());
  EXPECT_EQ(tsMuxeR.ExitCode(), 0);
  EXPECT_EQ(discFakeCalls(m_fake), (QList<QStringList>{{"/disc/BDMV/PLAYLIST/00800.mpls"}}));
  tsMuxeR.OutputText = ConsoleText(tsMuxeR.Output);
  // Starts non-empty so that the check below proves a successful parse clears an old message.
  QString error = "stale";
  ASSERT_TRUE(tsMuxeR.ParseStreams(error));
  EXPECT_TRUE(error.isEmpty());

  QStringList rows;
  for (const TtsMuxeR_TrackData &stream : tsMuxeR.Streams) {
    // Declared inside the loop so that each stream starts with empty texts. A subtitle stream
    // takes neither branch below, which is why its description fields stay empty in the expected
    // row.
    QString description, delay, core, coreDescription, ext;
    if (stream.StreamCodec.startsWith("V_"))
      TtsMuxeR::GetVideoInfo(stream, description);
    else if (stream.StreamCodec.startsWith("A_"))
      TtsMuxeR::GetAudioInfo(stream, description, stream.StreamType == "TRUE-HD", delay, core,
                             coreDescription);
    TsMuxeRCodecExt(stream.StreamCodec, ext);
    rows << QStringList{stream.StreamPID, stream.StreamCodec, ext, description, delay, core, coreDescription}
                .join(" | ");
  }
  // Seven fields per row: PID, codec, extension, description, delay, core, core description. A_MLP
  // has an empty extension because TsMuxeRCodecExt leaves the text it was given alone for that
  // codec.
  EXPECT_EQ(rows, (QStringList{
                      "4113 | V_MPEG4/ISO/AVC | 264 | H.264, High@4.1, 1920:1080p, 23.976 |  |  | ",
                      "4352 | A_DTS | dts | DTS-HD MA, 5.1 xxxxx, 1509Kbps, 48KHz | 20 | core 1509Kbps | ",
                      "4353 | A_AC3 | ac3 | AC3, 5.1 xxxxx, 448Kbps, 48KHz |  |  | ",
                      "4354 | A_MLP |  | TRUE-HD, 7.1 xxxxx, 2304Kbps, 48KHz |  |  | "
                      "Bitrate: 2304Kbps Sample Rate: 48KHz Channels: 7.1 AC3 core, 640Kbps",
                      "4608 | S_HDMV/PGS | sup |  |  |  | ",
                  }));
}

// Counting from one, the ninth character tells the stream lines apart: D in "Stream ID", y in
// "Stream type", e in "Stream delay". "Track ID:" has the colon there and opens a new record.
TEST(TsMuxeRListing, KeysAreTheFirstAndNinthCharacter) {
  TtsMuxeR tsMuxeR;
  tsMuxeR.OutputText =
      "Track ID:    1 banner with digits 42\n"  // the banner is never a stream
      "Stream type: ignored before the first track\n"
      "Track ID:    4113\r\n"
      "Stream ID: V_MS/VFW/WVC1\r\n"  // one blank after the colon: not read
      "Stream type: VC-1\r\n"
      "Stream lang: eng\r\n"
      "short\r\n"
      "Track ID:    4352\r\n"
      "Stream ID:   A_AC3\r\n"
      "Stream delay: -12\r\n";
  QString error;
  ASSERT_TRUE(tsMuxeR.ParseStreams(error));
  ASSERT_EQ(tsMuxeR.Streams.size(), 2u);
  EXPECT_EQ(tsMuxeR.Streams[0].StreamPID, "4113");
  EXPECT_EQ(tsMuxeR.Streams[0].StreamType, "VC-1");
  EXPECT_EQ(tsMuxeR.Streams[0].StreamCodec, "");
  EXPECT_EQ(tsMuxeR.Streams[1].StreamCodec, "A_AC3");
  EXPECT_EQ(tsMuxeR.Streams[1].StreamDelay, "-12");
}

TEST(TsMuxeRProgressAndNames, PercentsExtensionsAndOutputNames) {
  TtsMuxeR tsMuxeR;
  EXPECT_TRUE(tsMuxeR.Percent.isEmpty());
  // One chunk can hold several percentages separated by a carriage return; the last one wins,
  // without its percent sign.
  tsMuxeR.ParseProgress("12.5% complete\r100.0% complete\n");
  EXPECT_EQ(tsMuxeR.Percent, "100.0");
  // A text without a percentage must leave the last value standing.
  tsMuxeR.ParseProgress("Demux complete.");
  EXPECT_EQ(tsMuxeR.Percent, "100.0");

  EXPECT_EQ(TsMuxeROutputName({"00001", "00002"}, "4113", "264"), "00001+00002.track_4113.264");
  EXPECT_EQ(TsMuxeROutputName({"00001", "00002"}, "4352", "ac3"), "00001+00002.track_4352.ac3");
  const QStringList codecs{
      "V_MS/VFW/WVC1", "V_MPEGH/ISO/HEVC", "V_MPEG4/ISO/MVC", "V_MPEG4/ISO/AVC", "V_MPEG-2",
      "S_HDMV/PGS",    "A_LPCM",           "A_DTS",           "A_AC3",           "A_MLP"};
  QStringList exts;
  for (const QString &codec : codecs) {
    // A marker instead of an empty text: A_MLP still showing it at the end proves that the codec
    // writes no extension.
    QString ext = "kept";
    TsMuxeRCodecExt(codec, ext);
    exts << ext;
  }
  EXPECT_EQ(exts, (QStringList{"vc1", "hevc", "mvc", "264", "mpv", "sup", "wav", "dts", "ac3", "kept"}));
}

TEST_F(TsMuxeRTest, DemuxByMetaFileWritesTheFilesTsMuxeRNames) {
  const QString folder = work();
  QDir().mkpath(folder);
  QString clips, error;
  ASSERT_TRUE(
      TsMuxeRClipPaths({"/disc/BDMV/STREAM/00001.m2ts", "/disc/BDMV/STREAM/00002.m2ts"}, clips, error));
  EXPECT_EQ(clips, R"("/disc/BDMV/STREAM/00001.m2ts"+"/disc/BDMV/STREAM/00002.m2ts")");
  // The option text brings its own leading comma, so an empty one leaves no gap between the clips
  // and the track.
  const QStringList lines{TsMuxeRMetaLine("A_AC3", clips, ", down-to-ac3", "4353"),
                          TsMuxeRMetaLine("S_HDMV/PGS", clips, "", "4608")};
  ASSERT_TRUE(WriteTsMuxeRMeta(folder, lines, error)) << error.toStdString();
  EXPECT_EQ(readFile(folder + "/demux.meta"),
            "MUXOPT --demux\r\n"
            R"(A_AC3, "/disc/BDMV/STREAM/00001.m2ts"+"/disc/BDMV/STREAM/00002.m2ts", down-to-ac3, track=4353)"
            "\r\n"
            R"(S_HDMV/PGS, "/disc/BDMV/STREAM/00001.m2ts"+"/disc/BDMV/STREAM/00002.m2ts", track=4608)"
            "\r\n");

  TtsMuxeR tsMuxeR;
  tsMuxeR.Arguments << folder + "/demux.meta" << folder;
  ASSERT_TRUE(tsMuxeR.Run());
  // The callback gets raw bytes while the tool runs, so they are turned into text before the
  // progress is read.
  ASSERT_TRUE(tsMuxeR.Pump({}, [&](const QByteArray &chunk) { tsMuxeR.ParseProgress(ConsoleText(chunk)); }));
  EXPECT_EQ(tsMuxeR.Percent, "100.0");
  EXPECT_TRUE(QFile::exists(folder + "/" + TsMuxeROutputName({"00001", "00002"}, "4353", "ac3")));
  EXPECT_TRUE(QFile::exists(folder + "/" + TsMuxeROutputName({"00001", "00002"}, "4608", "sup")));
}

// The meta file is read line by line with quoted paths: a quote would end the path early and a
// line break would start another line, so both are refused.
TEST_F(TsMuxeRTest, MetaLinesCannotCarryLineBreaksOrQuotes) {
  QString text, error;
  EXPECT_FALSE(TsMuxeRClipPaths({"/disc/a\"b.m2ts"}, text, error));
  EXPECT_FALSE(TsMuxeRClipPaths({"/disc/a\nMUXOPT --other"}, text, error));
  EXPECT_FALSE(error.isEmpty());
  // Emptied so that the next check shows WriteTsMuxeRMeta setting a message of its own.
  error.clear();
  EXPECT_FALSE(WriteTsMuxeRMeta(work(), {"A_AC3, \"x\", track=1\r\nV_MPEG-2, \"y\", track=2"}, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(work() + "/demux.meta"));
}

}  // namespace
}  // namespace quillon::test
