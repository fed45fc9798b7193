// The Matroska file reader on files built byte by byte (what mkvmerge will not write: SeekHead
// chains, unknown sizes, damage) and on real files made with mkvmerge, compared with what
// mkvmerge -J and mkvextract report.
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/EbmlWriter.h"
#include "model/matroska/MatroskaReader.h"
#include "model/tags/MatroskaTags.h"
#include "support/DamagedMatroska.h"
#include "support/MatroskaEdits.h"
#include "support/MatroskaTagsTestSupport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace quillon;
using namespace quillon::test;
namespace e = quillon::test::ebml;

namespace {

enum : uint32_t {
  kInfo = 0x1549A966,
  kTracks = 0x1654AE6B,
  kTags = 0x1254C367,
  kChapters = 0x1043A770,
  kAttachments = 0x1941A469,
  kSeekHead = 0x114D9B74,
  kCues = 0x1C53BB6B,
  kCluster = 0x1F43B675,
};

QByteArray info(double duration, uint64_t scale = 1000000) {
  return e::element(kInfo, e::uintElement(0x2AD7B1, scale) + e::floatElement(0x4489, duration) +
                               e::element(0x73A4, QByteArray::fromHex("00112233445566778899aabbccddeeff")));
}

QByteArray simpleTag(const QString &name, const QString &value, const QByteArray &extra = {}) {
  return e::element(0x67C8, e::textElement(0x45A3, name) + e::textElement(0x4487, value) + extra);
}

QByteArray tags(const QByteArray &tagPayloads) {
  return e::element(kTags, tagPayloads);
}

QByteArray tag(const QByteArray &targets, const QByteArray &simpleTags) {
  return e::element(0x7373, e::element(0x63C0, targets) + simpleTags);
}

QByteArray oneTag() {
  return tags(tag(e::uintElement(0x68CA, 50) + e::uintElement(0x63C5, 42), simpleTag("TITLE", "Film")));
}

QByteArray attachments() {
  const QByteArray file = e::textElement(0x467E, "desc") + e::textElement(0x466E, "cover.jpg") +
                          e::textElement(0x4660, "image/jpeg") + e::element(0x465C, "JPEGDATA") +
                          e::uintElement(0x46AE, 77);
  return e::element(kAttachments, e::element(0x61A7, file));
}

// Bytes that cannot be read as an element: a walk that reaches them ends with an error.
QByteArray damage() {
  return QByteArray(16, '\0');
}

// The children of a Segment whose bytes may depend on where the children lie (SeekHeads). Each
// part is made twice: once to learn the sizes, then with the real positions (relative to the
// Segment's payload), which must not change them.
using Part = std::function<QByteArray(const QList<int64_t> &positions)>;

QByteArray segmentPayload(const QList<Part> &parts) {
  QList<int64_t> positions(parts.size(), 0);
  int64_t position = 0;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    positions[i] = position;
    position += parts[i](QList<int64_t>(parts.size(), 0)).size();
  }
  QByteArray payload;
  for (const Part &part : parts) payload += part(positions);
  return payload;
}

Part fixed(const QByteArray &bytes) {
  return [bytes](const QList<int64_t> &) { return bytes; };
}

// A SeekHead whose entries point at parts by index.
Part seekTo(const QList<QPair<uint32_t, int>> &entries) {
  return [entries](const QList<int64_t> &positions) {
    QList<QPair<uint32_t, int64_t>> resolved;
    for (const auto &[target, index] : entries) resolved.append({target, positions[index]});
    return e::seekHead(resolved);
  };
}

class MatroskaParser : public QuillonHomeTest {
protected:
  QString write(const QByteArray &bytes, const QString &name = "test.mkv") {
    const QString path = homeFile(name);
    writeFile(path, bytes);
    return path;
  }
  QString writeSegment(const QList<Part> &parts, const QString &name = "test.mkv") {
    return write(e::header() + e::segment(segmentPayload(parts)), name);
  }
};

// --- Opening and the walk -------------------------------------------------------------------

TEST_F(MatroskaParser, FilesThatAreNotMatroskaGiveNoSegmentAndNoError) {
  for (const QByteArray &bytes :
       {QByteArray("1\n00:00:00,000 --> 00:00:01,000\nText\n"), QByteArray(), QByteArray::fromHex("1A45")}) {
    TMatroska_Parser parser(write(bytes), mpChapters | mpTags);
    EXPECT_FALSE(parser.SegmentFound);
    EXPECT_TRUE(parser.ErrorText.isEmpty()) << parser.ErrorText.toStdString();
  }
  TMatroska_Parser missing(homeFile("missing.mkv"), mpTags);
  EXPECT_FALSE(missing.SegmentFound);
  EXPECT_FALSE(missing.ErrorText.isEmpty());
}

// The EBML header names the kind of file; a string may be padded with zeros. Damage in the
// header costs only the kind: the Segment is still found.
TEST_F(MatroskaParser, TheDocTypeOfTheEbmlHeader) {
  const QByteArray segment = e::segment(oneTag());
  const auto headerWith = [](const QByteArray &children) { return e::element(0x1A45DFA3, children); };
  const struct {
    const char *name;
    QByteArray header;
    QString docType;
  } cases[] = {
      {"matroska", e::header(), "matroska"},
      {"webm padded with zeros",
       headerWith(e::uintElement(0x4286, 1) + e::element(0x4282, QByteArray("webm\0\0\0\0", 8))), "webm"},
      {"none", headerWith(e::uintElement(0x4287, 4)), ""},
      {"a child larger than the header", headerWith(e::id(0x4287) + e::size(40) + QByteArray(4, '\1')), ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TMatroska_Parser parser(write(c.header + segment), mpTags);
    EXPECT_EQ(parser.DocType, c.docType);
    EXPECT_TRUE(parser.SegmentFound);
    EXPECT_TRUE(parser.TagsFound);
  }
}

TEST_F(MatroskaParser, ReadsInfoDurationScaleAndSegmentUID) {
  {
    TMatroska_Parser parser(writeSegment({fixed(info(5400000.0))}), mpDuration | mpSegmentUID);
    EXPECT_TRUE(parser.SegmentFound);
    EXPECT_TRUE(parser.InfoFound);
    EXPECT_EQ(parser.Duration, 5400000000000);
    EXPECT_EQ(parser.TimestampScale, 1000000);
    EXPECT_EQ(parser.SegmentUID, "00112233445566778899aabbccddeeff");
  }
  {
    // A Duration before the TimestampScale is scaled by the default; ties round to even.
    const QByteArray payload = e::floatElement(0x4489, 2.5) + e::uintElement(0x2AD7B1, 1);
    TMatroska_Parser parser(writeSegment({fixed(e::element(kInfo, payload))}), mpDuration);
    EXPECT_EQ(parser.Duration, 2500000);
    EXPECT_EQ(parser.TimestampScale, 1);
  }
  {
    TMatroska_Parser parser(writeSegment({fixed(info(3.5, 1))}), mpDuration);
    EXPECT_EQ(parser.Duration, 4);
  }
  {
    TMatroska_Parser parser(writeSegment({fixed(oneTag())}), mpDuration | mpSegmentUID);
    EXPECT_TRUE(parser.SegmentFound);
    EXPECT_FALSE(parser.InfoFound);
    EXPECT_EQ(parser.Duration, -1);
    EXPECT_EQ(parser.TimestampScale, 1000000);
    EXPECT_TRUE(parser.ErrorText.isEmpty());
  }
}

TEST_F(MatroskaParser, FollowsSeekHeadChainsWithoutPassingTheClusters) {
  // SeekHead 1 -> Info and SeekHead 2; SeekHead 2 -> Tags and Attachments behind the clusters.
  // The bytes after the first cluster are damage: a walk through them would fail, and a reader
  // that reads past damage would note it. Reading past damage is a way of reading, not a wish
  // for more elements: once the SeekHeads gave everything asked for, neither reader walks on
  // (a walk through a film's clusters costs a large file's open more than its chapters).
  for (const int recover : {0, int(mpRecover)}) {
    SCOPED_TRACE(recover);
    const QString path = writeSegment({
        seekTo({{kInfo, 2}, {kSeekHead, 5}}),        // 0
        fixed(e::cluster(0, e::simpleBlock(1, 0))),  // 1: never reached in file order
        fixed(info(1000.0)),                         // 2
        fixed(damage()),                             // 3
        fixed(oneTag()),                             // 4
        seekTo({{kTags, 4}, {kAttachments, 6}}),     // 5
        fixed(attachments()),                        // 6
    });
    TMatroska_Parser parser(path, mpTags | mpDuration | mpAttachments | recover);
    EXPECT_TRUE(parser.Damage.isEmpty()) << parser.Damage.join(u' ').toStdString();
    EXPECT_TRUE(parser.ErrorText.isEmpty()) << parser.ErrorText.toStdString();
    EXPECT_EQ(parser.Duration, 1000000000);
    ASSERT_TRUE(parser.TagsFound);
    ASSERT_TRUE(parser.AttachmentsFound);
    ASSERT_EQ(parser.AttachmentCount(), 1);
    const TAttachment *attachment = parser.GetAttachment(0);
    EXPECT_EQ(attachment->FileName, "cover.jpg");
    EXPECT_EQ(attachment->Description, "desc");
    EXPECT_EQ(attachment->MediaType, "image/jpeg");
    EXPECT_EQ(attachment->FileUID, 77u);
    ASSERT_TRUE(attachment->Data);
    EXPECT_EQ(*attachment->Data, "JPEGDATA");

    TMkTags model;
    ASSERT_TRUE(parser.ReadTags(model, false)) << parser.ErrorText.toStdString();
    EXPECT_EQ(tagsDump(model), "S|T 50 - T:42|. TITLE=Film @und *");
  }
}

TEST_F(MatroskaParser, SeekHeadLoopsAndBadPointersEndWithoutHanging) {
  // SeekHead 0 refers to itself and to SeekHead 2, which refers back to 0; entries point at
  // the wrong element or past the end of the file. The Tags are found in file order.
  const QString path = writeSegment({
      seekTo({{kSeekHead, 0}, {kSeekHead, 2}, {kChapters, 1}}),  // 0
      fixed(info(10.0)),                                         // 1: not the Chapters
      seekTo({{kSeekHead, 0}, {kTags, 1}}),                      // 2
      fixed(oneTag()),                                           // 3
  });
  TMatroska_Parser parser(path, mpTags | mpChapters);
  EXPECT_TRUE(parser.ErrorText.isEmpty()) << parser.ErrorText.toStdString();
  EXPECT_FALSE(parser.ChaptersFound);
  EXPECT_TRUE(parser.TagsFound);

  const QByteArray pastEnd = e::seekHead({{kTags, int64_t(1) << 40}, {kInfo, 1000000}});
  TMatroska_Parser far(write(e::header() + e::segment(pastEnd + oneTag() + info(7.0)), "far.mkv"),
                       mpTags | mpDuration);
  EXPECT_TRUE(far.ErrorText.isEmpty()) << far.ErrorText.toStdString();
  EXPECT_TRUE(far.TagsFound);
  EXPECT_EQ(far.Duration, 7000000);
}

TEST_F(MatroskaParser, SeekEntriesForOtherElementsAreSkippedAndAttachmentsNeedASeekHead) {
  // A Cues entry whose position comes after its ID is skipped without effect; Attachments
  // that no SeekHead lists are not found.
  const QString path = writeSegment({
      seekTo({{kCues, 1}, {kTags, 2}}),
      fixed(attachments()),
      fixed(oneTag()),
  });
  TMatroska_Parser parser(path, mpTags | mpAttachments);
  EXPECT_TRUE(parser.ErrorText.isEmpty()) << parser.ErrorText.toStdString();
  EXPECT_TRUE(parser.TagsFound);
  EXPECT_FALSE(parser.AttachmentsFound);
  EXPECT_EQ(parser.AttachmentCount(), 0);
}

TEST_F(MatroskaParser, ElementsAfterTheClustersAreFoundInFileOrder) {
  const QString path = writeSegment({
      fixed(info(100.0)),
      fixed(e::cluster(0, e::simpleBlock(1, 0))),
      fixed(e::cluster(50, e::simpleBlock(1, 0))),
      fixed(oneTag()),
  });
  TMatroska_Parser parser(path, mpTags | mpClusters);
  EXPECT_TRUE(parser.ErrorText.isEmpty());
  EXPECT_TRUE(parser.TagsFound);
  ASSERT_EQ(parser.ClusterCount(), 1);  // only the first one starts the index
  EXPECT_EQ(parser.GetCluster(0)->Element.ID, kCluster);
}

// --- Tracks ---------------------------------------------------------------------------------

TEST_F(MatroskaParser, TracksAndTheChoiceOfTheVideoTrack) {
  const QByteArray tracks = e::element(kTracks, e::trackEntry(1, 11, 2, true, true, 0, "A_AAC") +
                                                    e::trackEntry(2, 22, 1, false, true, 40000000) +
                                                    e::trackEntry(3, 33, 1, true, false, 40000000) +
                                                    e::trackEntry(4, 44, 1, true, true, 41708333) +
                                                    e::trackEntry(5, 55, 1, true, true, 40000000));
  const QString path = writeSegment({fixed(info(1.0)), fixed(tracks)});
  {
    TMatroska_Parser parser(path, mpTracks);
    ASSERT_EQ(parser.TrackCount(), 5);
    const TTrackEntry *audio = parser.GetTrack(0);
    EXPECT_EQ(audio->TrackNumber, 1u);
    EXPECT_EQ(audio->TrackUID, 11u);
    EXPECT_EQ(audio->TrackType, 2);
    EXPECT_EQ(audio->CodecID, "A_AAC");
    EXPECT_TRUE(audio->FlagDefault);
    EXPECT_TRUE(audio->FlagEnabled);
    EXPECT_FALSE(parser.GetTrack(1)->FlagDefault);
    EXPECT_FALSE(parser.GetTrack(2)->FlagEnabled);
    EXPECT_EQ(parser.GetTrack(5), nullptr);
    EXPECT_EQ(parser.GetAttachment(0), nullptr);
    EXPECT_EQ(parser.GetTrack(3)->DefaultDuration, 0);  // read only for the video times
    EXPECT_EQ(parser.VideoTrackNumber, 0);
  }
  {
    TMatroska_Parser parser(path, mpTracks | mpVideoStart);
    EXPECT_EQ(parser.VideoTrackNumber, 4);
    EXPECT_EQ(parser.VideoTrackUID, "44");
    EXPECT_EQ(parser.VideoDefaultDuration, 41708333);
    EXPECT_EQ(parser.TrackCount(), 4);  // the walk ends at the chosen track
  }
}

// --- Tags -----------------------------------------------------------------------------------

TEST_F(MatroskaParser, TagsWithTargetsLanguagesBinaryValuesAndNesting) {
  const QByteArray nested =
      simpleTag("ACTOR", "Anna", e::textElement(0x447A, "ger") + simpleTag("CHARACTER", "Eve"));
  const QByteArray binary =
      e::element(0x67C8, e::textElement(0x45A3, "BIN") + e::element(0x4485, "\x01\x02"));
  const QByteArray longBinary =
      e::element(0x67C8, e::textElement(0x45A3, "LONG") + e::element(0x4485, QByteArray(9, '\xAB')));
  const QByteArray ietf = simpleTag(
      "T", "x", e::textElement(0x447A, "ger") + e::textElement(0x447B, "de-CH") + e::uintElement(0x4484, 0));
  const QByteArray payload =
      tag(e::textElement(0x63CA, "MOVIE") + e::uintElement(0x63C9, 12) +
              e::uintElement(0x63C4, 18446744073709551615u) + e::uintElement(0x63C6, 3),
          nested + binary + longBinary + ietf) +
      tag({}, simpleTag("UND", "y", e::textElement(0x447A, "und")));
  const QString path = writeSegment({fixed(tags(payload))});
  TMatroska_Parser parser(path, mpTags);
  ASSERT_TRUE(parser.TagsFound);
  TMkTags model;
  ASSERT_TRUE(parser.ReadTags(model, false));
  EXPECT_EQ(tagsDump(model),
            "S|T 50 MOVIE E:12 C:18446744073709551615 A:3|. ACTOR=Anna @de *|.. CHARACTER=Eve @und *"
            "|. BIN#0102 @und *|. LONG#ababababababababab @und *|. T=x @de-CH"
            "|T 50|. UND=y @und *");

  // Without append the model keeps one source; with append a second source is added.
  auto second = tagsFrom("S|T 50 -|S|T 30 -");
  ASSERT_TRUE(parser.ReadTags(*second, false));
  EXPECT_EQ(second->Count(), 1);
  ASSERT_TRUE(parser.ReadTags(*second, true));
  EXPECT_EQ(second->Count(), 2);
  std::unique_ptr<TMkTags> made;
  ASSERT_TRUE(parser.ReadTags(made, false));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Count(), 1);
}

// Languages that are no tags are named one by one up to a few; the line that sums up the rest
// speaks of languages, not of elements passed over.
TEST_F(MatroskaParser, FurtherInvalidTagLanguagesAreSummedUpAsLanguages) {
  QByteArray simpleTags;
  for (int i = 1; i <= 9; ++i)
    simpleTags += simpleTag(QStringLiteral("T%1").arg(i), "x", e::textElement(0x447B, "d?"));
  TMatroska_Parser parser(writeSegment({fixed(tags(tag({}, simpleTags)))}), mpTags | mpRecover);
  TMkTags model;
  ASSERT_TRUE(parser.ReadTags(model, false)) << parser.ErrorText.toStdString();
  ASSERT_EQ(parser.Notes.size(), 9) << parser.Notes.join('\n').toStdString();
  for (int i = 1; i <= 8; ++i)
    EXPECT_TRUE(parser.Notes[i - 1].contains(
        QStringLiteral("The SimpleTag T%1 of tag 1 has the language \"d?\"").arg(i)))
        << parser.Notes[i - 1].toStdString();
  EXPECT_EQ(parser.Notes.last(), "Further languages are no valid tags either.");
}

// A SimpleTag's name is put into a note as it stands, even when it looks like a placeholder.
TEST_F(MatroskaParser, ASimpleTagNameThatLooksLikeAPlaceholderIsNamedAsItStands) {
  const QByteArray named = simpleTag("X%3", "x", e::textElement(0x447B, "d?"));
  TMatroska_Parser parser(writeSegment({fixed(tags(tag({}, named)))}), mpTags | mpRecover);
  TMkTags model;
  ASSERT_TRUE(parser.ReadTags(model, false)) << parser.ErrorText.toStdString();
  ASSERT_EQ(parser.Notes.size(), 1) << parser.Notes.join('\n').toStdString();
  EXPECT_TRUE(parser.Notes[0].contains(R"(The SimpleTag X%3 of tag 1 has the language "d?")"))
      << parser.Notes[0].toStdString();
  EXPECT_TRUE(
      model.InvalidLanguageText().startsWith(R"(The SimpleTag "X%3" (Tags 1, Tag 1) has the language "d?")"))
      << model.InvalidLanguageText().toStdString();
}

// --- Clusters and video times ---------------------------------------------------------------

QByteArray videoTracks(uint64_t defaultDuration = 40) {
  return e::element(kTracks, e::trackEntry(1, 7, 1, true, true, defaultDuration) + e::trackEntry(2, 8, 2));
}

TEST_F(MatroskaParser, VideoTimesFromSimpleBlocksAndBlockGroups) {
  // Ticks of 1 ms. The first video block comes late in its cluster, a negative relative time
  // reaches before the cluster, and the last block is a BlockGroup with its own duration.
  const QString path = writeSegment({
      fixed(info(10.0)),
      fixed(videoTracks(40000000)),
      fixed(e::cluster(1000, e::simpleBlock(2, -500) + e::simpleBlock(1, 40) + e::simpleBlock(1, -3))),
      fixed(e::element(0xEC, QByteArray(4, '\0'))),  // Void between clusters
      fixed(e::cluster(2000, e::simpleBlock(1, 0) + e::blockGroup(1, 120, 25) + e::blockGroup(1, 80, 0) +
                                 e::simpleBlock(2, 900))),
  });
  {
    TMatroska_Parser parser(path, mpVideoTimes);
    ASSERT_TRUE(parser.ReadVideoTimes(false)) << parser.ErrorText.toStdString();
    EXPECT_EQ(parser.FirstVideoTime, 997000000);
    EXPECT_EQ(parser.LastVideoEnd, 2120000000 + 25000000);
    EXPECT_EQ(parser.ClusterCount(), 2);
  }
  {
    TMatroska_Parser parser(path, mpVideoStart);
    ASSERT_TRUE(parser.ReadVideoTimes(true));
    EXPECT_EQ(parser.FirstVideoTime, 997000000);
    EXPECT_EQ(parser.LastVideoEnd, -1);
  }
}

TEST_F(MatroskaParser, LastVideoEndUsesTheDefaultDurationWithoutABlockDuration) {
  const QString path = writeSegment({
      fixed(videoTracks(40000000)),
      fixed(e::cluster(0, e::simpleBlock(1, 0) + e::blockGroup(1, 40, 0))),
  });
  TMatroska_Parser parser(path, mpVideoTimes);
  ASSERT_TRUE(parser.ReadVideoTimes(false));
  EXPECT_EQ(parser.FirstVideoTime, 0);
  EXPECT_EQ(parser.LastVideoEnd, 80000000);
}

TEST_F(MatroskaParser, ClusterProgressCanAbortAndNoClusterIsAnError) {
  QList<Part> parts{fixed(videoTracks())};
  for (int i = 0; i < 5; ++i) parts.append(fixed(e::cluster(uint64_t(i) * 100, e::simpleBlock(1, 0))));
  const QString path = writeSegment(parts);
  {
    TMatroska_Parser parser(path, mpVideoTimes);
    QList<int> counts;
    parser.OnCluster = [&](int count, bool &abort) {
      counts.append(count);
      abort = count == 3;
    };
    EXPECT_FALSE(parser.ReadVideoTimes(false));
    EXPECT_TRUE(parser.ErrorText.isEmpty());
    EXPECT_EQ(counts, QList<int>({1, 2, 3}));
  }
  {
    TMatroska_Parser parser(writeSegment({fixed(videoTracks())}, "noclusters.mkv"), mpVideoTimes);
    EXPECT_FALSE(parser.ReadVideoTimes(false));
    EXPECT_FALSE(parser.ErrorText.isEmpty());
    EXPECT_TRUE(parser.ReadVideoTimes(true));
    EXPECT_EQ(parser.FirstVideoTime, -1);
  }
}

TEST_F(MatroskaParser, UnknownSizeSegmentAndClustersOfLiveRecordings) {
  const QByteArray clusters =
      e::unknownSizeElement(kCluster,
                            e::uintElement(0xE7, 0) + e::simpleBlock(1, 0) + e::simpleBlock(1, 40)) +
      e::unknownSizeElement(kCluster,
                            e::uintElement(0xE7, 80) + e::simpleBlock(1, 0) + e::blockGroup(1, 40, 10));
  const QByteArray payload = info(0.0) + videoTracks(40000000) + clusters + oneTag();
  const QString path = write(e::header() + e::unknownSizeElement(0x18538067, payload));
  TMatroska_Parser parser(path, mpTags | mpVideoTimes | mpDuration);
  EXPECT_TRUE(parser.ErrorText.isEmpty()) << parser.ErrorText.toStdString();
  EXPECT_TRUE(parser.SegmentFound);
  EXPECT_TRUE(parser.Segment.UnknownSize);
  EXPECT_TRUE(parser.TagsFound);
  ASSERT_TRUE(parser.ReadVideoTimes(false)) << parser.ErrorText.toStdString();
  EXPECT_EQ(parser.ClusterCount(), 2);
  EXPECT_EQ(parser.FirstVideoTime, 0);
  EXPECT_EQ(parser.LastVideoEnd, 130000000);
  TMkTags model;
  EXPECT_TRUE(parser.ReadTags(model, false));
  EXPECT_EQ(tagsDump(model), "S|T 50 - T:42|. TITLE=Film @und *");
}

// --- Damage ---------------------------------------------------------------------------------

TEST_F(MatroskaParser, TruncatedFilesKeepWhatWasReadBeforeTheCut) {
  const QByteArray full =
      e::header() + e::segment(info(10.0) + videoTracks(40000000) +
                               e::cluster(0, e::simpleBlock(1, 0) + e::simpleBlock(1, 40)) + oneTag());
  const qsizetype tagsStart = full.size() - oneTag().size();
  {
    // Cut inside the Tags: found, but reading them fails with a message.
    TMatroska_Parser parser(write(full.left(tagsStart + 12)), mpTags | mpDuration);
    EXPECT_TRUE(parser.SegmentFound);
    EXPECT_EQ(parser.Duration, 10000000);
    EXPECT_FALSE(parser.TagsFound);
    EXPECT_FALSE(parser.ErrorText.isEmpty());
  }
  {
    // Cut inside the last cluster: the video times come from what is left.
    TMatroska_Parser parser(write(full.left(tagsStart - 4)), mpVideoTimes);
    EXPECT_TRUE(parser.SegmentFound);
    ASSERT_TRUE(parser.ReadVideoTimes(false)) << parser.ErrorText.toStdString();
    EXPECT_EQ(parser.FirstVideoTime, 0);
    EXPECT_EQ(parser.LastVideoEnd, 40000000);
  }
  // Every cut of the file ends without a crash, also when the reader reads past damage.
  for (const int recover : {0, int(mpRecover)}) {
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
      TMatroska_Parser parser(write(full.left(cut), "cut.mkv"),
                              mpTags | mpDuration | mpSegmentUID | mpVideoTimes | recover);
      TMkTags model;
      if (parser.TagsFound)
        parser.ReadTags(model, false);
      parser.ReadVideoTimes(false);
    }
  }
}

TEST_F(MatroskaParser, DamagedHeadersAndOversizedElementsGiveAnErrorText) {
  struct Case {
    const char *name;
    QByteArray segmentPayload;
  };
  const QList<Case> cases{
      {"ID without length marker", info(1.0) + QByteArray::fromHex("00 81 00")},
      {"ID longer than 4 bytes", QByteArray::fromHex("08 11 22 33 44 81 00")},
      {"size without length marker", QByteArray::fromHex("EC 00 00")},
      {"number longer than 8 bytes", e::element(kInfo, e::element(0x2AD7B1, QByteArray(9, '\1')))},
      {"float of 5 bytes", e::element(kInfo, e::element(0x4489, QByteArray(5, '\1')))},
      {"child larger than its parent", e::element(kInfo, e::id(0x4489) + e::size(200) + QByteArray(8, '\0'))},
      {"element larger than the file", e::id(kTracks) + e::size(uint64_t(1) << 50) + QByteArray(20, '\0')},
  };
  for (const Case &c : cases) {
    TMatroska_Parser parser(write(e::header() + e::segment(c.segmentPayload)), mpDuration | mpTracks);
    EXPECT_TRUE(parser.SegmentFound) << c.name;
    EXPECT_FALSE(parser.ErrorText.isEmpty()) << c.name;
  }
}

TEST_F(MatroskaParser, HugeSizeFieldsAllocateNothing) {
  // A FileData that claims a gigabyte in a file of a few hundred bytes, and a TagString that
  // claims 2^55 bytes.
  const QByteArray hugeData = e::element(
      kAttachments, e::id(0x61A7) + e::size(40) + e::id(0x465C) + e::size(1000000000) + QByteArray(36, 'x'));
  const QString path = writeSegment({seekTo({{kAttachments, 1}}), fixed(hugeData)});
  TMatroska_Parser parser(path, mpAttachments);
  EXPECT_FALSE(parser.ErrorText.isEmpty());

  const QByteArray hugeString = tags(e::element(0x7373, e::id(0x67C8) + e::size(uint64_t(1) << 55)));
  TMatroska_Parser tagsParser(write(e::header() + e::segment(hugeString), "s.mkv"), mpTags);
  TMkTags model;
  EXPECT_FALSE(tagsParser.TagsFound && tagsParser.ReadTags(model, false));
}

TEST_F(MatroskaParser, DeeplyNestedSimpleTagsAreRefused) {
  QByteArray nested = simpleTag("LEAF", "x");
  for (int i = 0; i < 300; ++i) nested = e::element(0x67C8, e::textElement(0x45A3, "N") + nested);
  TMatroska_Parser parser(write(e::header() + e::segment(tags(tag({}, nested)))), mpTags);
  ASSERT_TRUE(parser.TagsFound);
  TMkTags model;
  EXPECT_FALSE(parser.ReadTags(model, false));
  EXPECT_FALSE(parser.ErrorText.isEmpty());
}

// --- Chapters -------------------------------------------------------------------------------

QByteArray display(const QString &name, const QByteArray &languages) {
  return e::element(0x80, e::textElement(0x85, name) + languages);
}

QByteArray atom(uint64_t uid, uint64_t start, std::optional<uint64_t> end, const QByteArray &more = {}) {
  QByteArray payload = e::uintElement(0x73C4, uid) + e::uintElement(0x91, start);
  if (end)
    payload += e::uintElement(0x92, *end);
  return e::element(0xB6, payload + more);
}

QByteArray edition(uint64_t uid, const QByteArray &payload) {
  return e::element(0x45B9, e::uintElement(0x45BC, uid) + payload);
}

QByteArray chapters(const QByteArray &editions) {
  return e::element(kChapters, editions);
}

QString languagesOf(const TChapterAtom *atom, int display = 0) {
  return atom->GetDisplay(display)->LanguagesIETF.join(',');
}

// The chapter model's shared settings, put back after each test.
class MatroskaParserChapters : public MatroskaParser {
protected:
  void TearDown() override {
    MkChaptersSettings().LastEndTimeAsDuration = m_lastEnd;
    MatroskaParser::TearDown();
  }

private:
  TTriState m_lastEnd = MkChaptersSettings().LastEndTimeAsDuration;
};

// UIDs a file gives twice: every edition and chapter is kept, the later one of a UID gets a new
// one, and the set's load notes say so with the byte where it stands. A chapter UID may stand
// again in another edition.
TEST_F(MatroskaParserChapters, UidsGivenTwiceAreRenewedWithTheirPlace) {
  const QByteArray nestedAtom = atom(7, 1, std::nullopt);
  const QByteArray firstAtom = atom(7, 0, std::nullopt, nestedAtom);
  const QByteArray firstEdition = edition(5, firstAtom + atom(8, 2, std::nullopt));
  const QByteArray secondEdition = edition(5, atom(8, 3, std::nullopt));
  const QString file = writeSegment({fixed(chapters(firstEdition + secondEdition))});
  TMatroska_Parser parser(file, mpChapters | mpRecover);
  TMkChapters set;
  ASSERT_TRUE(parser.ReadChapters(set, false)) << parser.ErrorText.toStdString();
  EXPECT_TRUE(parser.Damage.isEmpty());
  ASSERT_EQ(set.Count(), 2);
  const TChapterAtom *nested = set.Editions[0]->Chapters[0]->Chapters[0];
  EXPECT_EQ(set.Editions[0]->Chapters[0]->ChapterUID, "7");
  EXPECT_NE(nested->ChapterUID, "7");
  EXPECT_TRUE(IsUIDSet(nested->ChapterUID));
  EXPECT_EQ(set.Editions[1]->Chapters[0]->ChapterUID, "8");
  EXPECT_NE(set.Editions[1]->EditionUID, "5");
  const QByteArray bytes = readFile(file);
  EXPECT_EQ(set.LoadNotes,
            QStringList(
                {QStringLiteral("Byte %1: The chapter 1.1 of edition 1 has the ChapterUID 7 of the chapter 1 "
                                "of edition 1 (byte %2); it was given the new ChapterUID %3.")
                     .arg(bytes.indexOf(nestedAtom))
                     .arg(bytes.indexOf(firstAtom))
                     .arg(nested->ChapterUID),
                 QStringLiteral("Byte %1: The edition 2 has the EditionUID 5 of the edition 1 (byte %2); it "
                                "was given the new EditionUID %3.")
                     .arg(bytes.indexOf(secondEdition))
                     .arg(bytes.indexOf(firstEdition))
                     .arg(set.Editions[1]->EditionUID)}));
}

// Chapters whose bytes hold no edition, or an edition whose chapters are damaged away: nothing
// that a save would refuse is made, and the damage is told.
TEST_F(MatroskaParserChapters, NoEditionWithoutChapters) {
  {
    TMatroska_Parser parser(writeSegment({fixed(chapters(QByteArray(40, '\xFF')))}), mpChapters | mpRecover);
    ASSERT_TRUE(parser.ChaptersFound);
    TMkChapters set;
    EXPECT_FALSE(parser.ReadChapters(set, false));
    EXPECT_EQ(set.Count(), 0);
    EXPECT_TRUE(parser.ErrorText.contains("the Chapters element holds no edition"))
        << parser.ErrorText.toStdString();
  }
  {
    const QByteArray payload =
        chapters(edition(5, atom(7, 0, std::nullopt)) + edition(6, QByteArray(10, '\xFF')));
    TMatroska_Parser parser(writeSegment({fixed(payload)}), mpChapters | mpRecover);
    TMkChapters set;
    ASSERT_TRUE(parser.ReadChapters(set, false)) << parser.ErrorText.toStdString();
    ASSERT_EQ(set.Count(), 1);
    EXPECT_EQ(set.Editions[0]->EditionUID, "5");
    // The garbage in the second edition is noted where it lies, then the edition left out.
    ASSERT_EQ(parser.Damage.size(), 2) << parser.Damage.join("\n").toStdString();
    EXPECT_TRUE(parser.Damage[1].endsWith("the edition 2 holds no chapter. It was left out."))
        << parser.Damage[1].toStdString();
  }
}

TEST_F(MatroskaParserChapters, AtomsDisplaysLanguagesAndProcesses) {
  const QByteArray process = e::element(
      0x6944,
      e::uintElement(0x6955, 1) + e::element(0x450D, QByteArray::fromHex("0a0b")) +
          e::element(0x6911, e::uintElement(0x6922, 1) + e::element(0x6933, QByteArray::fromHex("c0ffee"))));
  const QByteArray first = atom(
      18446744073709551615u, 0, 5000000000,
      display("Anfang", e::textElement(0x437D, "de")) +  // IETF only: no "eng"
          display("Start", {}) +                         // nothing: "eng"
          display("Beginn", e::textElement(0x437C, "ger") + e::textElement(0x437E, "at")) +  // legacy pair
          e::uintElement(0x98, 1) + e::uintElement(0x4598, 0) +
          e::element(0x6E67, QByteArray::fromHex("00112233445566778899aabbccddeeff")) +
          e::uintElement(0x4588, 2) + e::uintElement(0x6EBC, 99) + e::uintElement(0x63C3, 70) +
          e::element(0x8F, e::uintElement(0x89, 1) + e::uintElement(0x89, 2)) + process +
          atom(2, 1000000000, std::nullopt, display("Nested", e::textElement(0x437C, "eng"))));
  const QByteArray noUid = e::element(0xB6, e::uintElement(0x91, 7000000000) + e::uintElement(0x92, 0));
  const QByteArray payload = chapters(
      edition(11, e::uintElement(0x45DD, 1) + e::uintElement(0x45DB, 1) +
                      e::element(0x4520, e::textElement(0x4521, "Director's cut") +
                                             e::textElement(0x45E4, "en") + e::textElement(0x45E4, "en")) +
                      first + noUid + atom(0, 8000000000, std::nullopt)) +
      edition(12, e::uintElement(0x45BD, 1) + atom(3, 0, std::nullopt)) +
      edition(0, atom(4, 0, std::nullopt)));
  TMatroska_Parser parser(writeSegment({fixed(payload)}), mpChapters);
  ASSERT_TRUE(parser.ChaptersFound);
  TMkChapters set;
  ASSERT_TRUE(parser.ReadChapters(set, false)) << parser.ErrorText.toStdString();
  EXPECT_FALSE(set.Loading);
  EXPECT_TRUE(set.RenumberEnabled);
  ASSERT_EQ(set.Count(), 3);

  const TEditionEntry *cut = set.GetEdition(0);
  EXPECT_EQ(cut->EditionUID, "11");
  EXPECT_TRUE(cut->EditionFlagOrdered);
  EXPECT_TRUE(cut->EditionFlagDefault);
  EXPECT_FALSE(cut->EditionFlagHidden);
  ASSERT_EQ(cut->Displays.Count(), 1);
  EXPECT_EQ(cut->GetDisplay(0)->EditionString, "Director's cut");
  EXPECT_EQ(cut->GetDisplay(0)->LanguagesIETF, QStringList{"en"});
  EXPECT_TRUE(set.GetEdition(1)->EditionFlagHidden);

  ASSERT_EQ(cut->Chapters.Count(), 3);
  const TChapterAtom *a = cut->GetChapter(0);
  EXPECT_EQ(a->NumberText, "1.1");
  EXPECT_EQ(a->ChapterUID, "18446744073709551615");
  EXPECT_EQ(a->StartText, "00:00:00.000000000");
  EXPECT_EQ(a->EndText, "00:00:05.000000000");
  EXPECT_EQ(a->Name, "Anfang");
  EXPECT_TRUE(a->OrderedEdition);
  EXPECT_TRUE(a->ChapterFlagHidden);
  EXPECT_FALSE(a->ChapterFlagEnabled);
  EXPECT_EQ(a->ChapterSegmentUID, "00112233445566778899aabbccddeeff");
  EXPECT_EQ(a->ChapterSkipType, 2);
  EXPECT_EQ(a->ChapterSegmentEditionUID, "99");
  EXPECT_EQ(a->ChapterPhysicalEquiv, "70");
  ASSERT_EQ(a->Tracks.Count(), 2);
  EXPECT_EQ(a->Tracks[1]->ChapterTrackNumber, "2");
  EXPECT_EQ(languagesOf(a, 0), "de");
  EXPECT_EQ(languagesOf(a, 1), "en");
  EXPECT_EQ(languagesOf(a, 2), "de-AT");
  EXPECT_TRUE(a->GetDisplay(2)->Languages.isEmpty());
  EXPECT_TRUE(a->GetDisplay(2)->Countries.isEmpty());
  ASSERT_EQ(a->Processes.Count(), 1);
  EXPECT_EQ(a->GetProcess(0)->ChapterProcessCodecID, "1");
  EXPECT_EQ(a->GetProcess(0)->ChapterProcessPrivate, "0A0B");
  ASSERT_EQ(a->GetProcess(0)->Commands.Count(), 1);
  EXPECT_EQ(a->GetProcess(0)->GetCommand(0)->ChapterProcessTime, "1");
  EXPECT_EQ(a->GetProcess(0)->GetCommand(0)->ChapterProcessData, "C0FFEE");
  ASSERT_EQ(a->Chapters.Count(), 1);
  EXPECT_EQ(a->Chapters[0]->NumberText, "1.1.1");
  EXPECT_EQ(a->Chapters[0]->EndText, "");
  EXPECT_EQ(languagesOf(a->Chapters[0]), "en");

  const TChapterAtom *b = cut->GetChapter(1);
  EXPECT_TRUE(b->ChapterFlagEnabled);
  EXPECT_EQ(b->EndText, "00:00:00.000000000");  // an end at 0 is kept as an end
  EXPECT_TRUE(b->Displays.IsEmpty());
  // A chapter without a UID, or with the UID 0 that Matroska does not allow, gets a new one, as
  // from chapter XML; so does an edition with the UID 0. The set is then written as mkvmerge
  // takes it.
  const TChapterAtom *zero = cut->GetChapter(2);
  EXPECT_TRUE(IsUIDSet(b->ChapterUID)) << b->ChapterUID.toStdString();
  EXPECT_TRUE(IsUIDSet(zero->ChapterUID)) << zero->ChapterUID.toStdString();
  EXPECT_NE(b->ChapterUID, zero->ChapterUID);
  EXPECT_TRUE(IsUIDSet(set.GetEdition(2)->EditionUID));
  QString xml;
  ASSERT_TRUE(set.SaveToText(xml)) << xml.toStdString();
}

TEST_F(MatroskaParserChapters, AppendAndReplacePlaceTheEditions) {
  const QByteArray payload =
      chapters(edition(21, atom(1, 0, std::nullopt)) + edition(22, atom(2, 0, std::nullopt)));
  TMatroska_Parser parser(writeSegment({fixed(payload)}), mpChapters);
  std::unique_ptr<TMkChapters> set;
  ASSERT_TRUE(parser.ReadChapters(set, false));
  ASSERT_TRUE(set);
  ASSERT_TRUE(parser.ReadChapters(*set, true));
  ASSERT_EQ(set->Count(), 4);
  EXPECT_EQ(set->GetEdition(2)->Chapters[0]->ChapterUID, "1");
  EXPECT_EQ(set->GetEdition(3)->NumberText, "4");
  // An appended edition whose EditionUID the set has already gets a new one.
  EXPECT_NE(set->GetEdition(2)->EditionUID, "21");
  EXPECT_NE(set->GetEdition(3)->EditionUID, "22");
  EXPECT_EQ(set->LoadNotes.size(), 2);
  // Without append the file's editions go in front of what the set holds.
  TMkChapters other;
  other.AddEdition(0, false, false, false, 5);
  ASSERT_TRUE(parser.ReadChapters(other, false));
  ASSERT_EQ(other.Count(), 3);
  EXPECT_EQ(other.GetEdition(0)->EditionUID, "21");
  EXPECT_EQ(other.GetEdition(2)->EditionUID, "5");
}

TEST_F(MatroskaParserChapters, LastEndTimeAsDurationMeansWhatItMeansForChapterXml) {
  // The last top-level atom has no end, an earlier one ends later; the second edition's last
  // atom ends at 4 s.
  const QByteArray payload =
      chapters(edition(1, atom(1, 0, 9000000000) + atom(2, 1000000000, std::nullopt)) +
               edition(2, atom(3, 0, 6000000000) + atom(4, 1000000000, 4000000000)) + edition(3, {}));
  const QString path = writeSegment({fixed(payload)});
  struct Case {
    TTriState setting;
    int64_t first, second, third;
  };
  for (const Case &c :
       {Case{TTriState::btTrue, 0, 4000000000, 0}, Case{TTriState::btUndetermined, 0, 4000000000, 0},
        Case{TTriState::btFalse, 0, 0, 0}}) {
    MkChaptersSettings().LastEndTimeAsDuration = c.setting;
    TMatroska_Parser parser(path, mpChapters);
    TMkChapters set;
    ASSERT_TRUE(parser.ReadChapters(set, false));
    EXPECT_EQ(set.GetEdition(0)->DurationNs, c.first) << int(c.setting);
    EXPECT_EQ(set.GetEdition(1)->DurationNs, c.second) << int(c.setting);
    EXPECT_EQ(set.GetEdition(2)->DurationNs, c.third) << int(c.setting);

    // The same chapters as XML give the same durations (an edition without chapters is no
    // chapter XML).
    set.DeleteEdition(2);
    QString xml;
    ASSERT_TRUE(set.SaveToText(xml)) << xml.toStdString();
    TMkChapters fromXml;
    QString error;
    ASSERT_TRUE(fromXml.LoadFromText(xml, false, error)) << error.toStdString();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(fromXml.GetEdition(i)->DurationNs, set.GetEdition(i)->DurationNs);
  }
}

TEST_F(MatroskaParserChapters, DamagedAndDeeplyNestedChaptersGiveAnErrorAndKeepWhatWasRead) {
  QByteArray nested = atom(1, 0, std::nullopt);
  for (int i = 0; i < 300; ++i) nested = e::element(0xB6, e::uintElement(0x73C4, uint64_t(i) + 2) + nested);
  TMatroska_Parser parser(writeSegment({fixed(chapters(edition(1, atom(5, 0, 1)) + edition(2, nested)))}),
                          mpChapters);
  TMkChapters set;
  EXPECT_FALSE(parser.ReadChapters(set, false));
  EXPECT_FALSE(parser.ErrorText.isEmpty());
  EXPECT_FALSE(set.Loading);
  ASSERT_GE(set.Count(), 1);
  EXPECT_EQ(set.GetEdition(0)->GetChapter(0)->ChapterUID, "5");
}

TEST_F(MatroskaParserChapters, DisplayLanguagesFollowTheSameRuleAsChapterXml) {
  // One display per case, as chapter XML and as Matroska elements; both readers must agree.
  enum Kind { Language, IETF, Country };
  struct Case {
    const char *name;
    std::vector<std::pair<Kind, const char *>> elements;
    QStringList tags;
  };
  const std::vector<Case> cases = {
      {"no language at all", {}, {"en"}},
      {"IETF only", {{IETF, "de"}}, {"de"}},
      {"legacy pair", {{Language, "ger"}, {Country, "at"}}, {"de-AT"}},
      {"uk is Great Britain", {{Language, "eng"}, {Country, "UK"}}, {"en-GB"}},
      {"unknown country keeps the language", {{Language, "ger"}, {Country, "ab"}}, {"de"}},
      {"legacy beside IETF is ignored", {{Language, "fre"}, {IETF, "fr-CA"}}, {"fr-CA"}},
      {"legacy pair beside IETF is ignored",
       {{Language, "eng"}, {Country, "uk"}, {IETF, "en-GB"}},
       {"en-GB"}},
      {"legacy beside an empty IETF counts", {{Language, "ger"}, {IETF, ""}}, {"de"}},
      {"empty IETF rules out the default", {{IETF, ""}}, {}},
      {"IETF repeats stay", {{IETF, "de"}, {IETF, "de"}}, {"de", "de"}},
  };
  const char *xmlNames[] = {"ChapterLanguage", "ChapLanguageIETF", "ChapterCountry"};
  const uint32_t ebmlIds[] = {0x437C, 0x437D, 0x437E};
  QString xmlAtoms;
  QByteArray ebmlAtoms;
  for (size_t i = 0; i < cases.size(); ++i) {
    QString xmlDisplay = QStringLiteral("<ChapterString>x</ChapterString>");
    QByteArray ebmlLanguages;
    for (const auto &[kind, text] : cases[i].elements) {
      xmlDisplay += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(xmlNames[kind]), QLatin1String(text));
      ebmlLanguages += e::textElement(ebmlIds[kind], QLatin1String(text));
    }
    xmlAtoms +=
        QStringLiteral(
            "<ChapterAtom><ChapterUID>%1</ChapterUID><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>"
            "<ChapterDisplay>%2</ChapterDisplay>"
            "</ChapterAtom>")
            .arg(i + 1)
            .arg(xmlDisplay);
    ebmlAtoms += atom(i + 1, 0, std::nullopt, display("x", ebmlLanguages));
  }
  writeFile(homeFile("displays.xml"),
            ("<Chapters><EditionEntry><EditionUID>1</EditionUID>" + xmlAtoms + "</EditionEntry></Chapters>")
                .toUtf8());
  TMkChapters fromXml;
  ASSERT_EQ(fromXml.LoadFromXML(homeFile("displays.xml"), false).toStdString(), "");
  TMatroska_Parser parser(writeSegment({fixed(chapters(edition(1, ebmlAtoms)))}), mpChapters);
  TMkChapters fromMatroska;
  ASSERT_TRUE(parser.ReadChapters(fromMatroska, false)) << parser.ErrorText.toStdString();

  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    for (const TMkChapters *set : {&fromXml, &fromMatroska}) {
      const TChapterDisplay *read = set->GetEdition(0)->GetChapter(int(i))->GetDisplay(0);
      EXPECT_EQ(read->LanguagesIETF, cases[i].tags);
      EXPECT_TRUE(read->Languages.isEmpty());
      EXPECT_TRUE(read->Countries.isEmpty());
    }
  }
}

// --- Real files -----------------------------------------------------------------------------

const QByteArray kTagsXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Tags>
  <Tag>
    <Targets><TargetTypeValue>50</TargetTypeValue><TargetType>MOVIE</TargetType></Targets>
    <Simple><Name>TITLE</Name><String>Der Film ä</String><TagLanguageIETF>de</TagLanguageIETF>
      <Simple><Name>SUBTITLE</Name><String>Teil 1</String><TagLanguage>ger</TagLanguage></Simple>
    </Simple>
    <Simple><Name>COMMENT</Name><String>plain</String><DefaultLanguage>0</DefaultLanguage></Simple>
    <Simple><Name>BINARY</Name><Binary>0102030405060708090A</Binary></Simple>
  </Tag>
  <Tag>
    <Targets><TargetTypeValue>30</TargetTypeValue><EditionUID>123</EditionUID></Targets>
    <Simple><Name>ARTIST</Name><String>Someone</String></Simple>
  </Tag>
</Tags>
)";

const QByteArray kChaptersXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Chapters>
  <EditionEntry>
    <EditionUID>1111</EditionUID>
    <EditionFlagDefault>1</EditionFlagDefault>
    <EditionDisplay><EditionString>Main</EditionString><EditionLanguageIETF>en</EditionLanguageIETF></EditionDisplay>
    <ChapterAtom>
      <ChapterUID>10</ChapterUID>
      <ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>
      <ChapterTimeEnd>00:00:02.000000000</ChapterTimeEnd>
      <ChapterDisplay><ChapterString>Eins ä</ChapterString><ChapLanguageIETF>de</ChapLanguageIETF></ChapterDisplay>
      <ChapterDisplay><ChapterString>One</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay>
      <ChapterDisplay><ChapterString>Un</ChapterString><ChapterLanguage>fre</ChapterLanguage><ChapterCountry>ca</ChapterCountry></ChapterDisplay>
      <ChapterAtom>
        <ChapterUID>11</ChapterUID>
        <ChapterTimeStart>00:00:00.500000000</ChapterTimeStart>
        <ChapterFlagHidden>1</ChapterFlagHidden>
        <ChapterDisplay><ChapterString>Sub</ChapterString></ChapterDisplay>
        <ChapterAtom>
          <ChapterUID>12</ChapterUID>
          <ChapterTimeStart>00:00:00.750000000</ChapterTimeStart>
          <ChapterDisplay><ChapterString>Deep</ChapterString><ChapLanguageIETF>sr-Latn</ChapLanguageIETF></ChapterDisplay>
        </ChapterAtom>
      </ChapterAtom>
    </ChapterAtom>
    <ChapterAtom>
      <ChapterUID>20</ChapterUID>
      <ChapterTimeStart>00:00:02.000000000</ChapterTimeStart>
      <ChapterFlagEnabled>0</ChapterFlagEnabled>
      <ChapterDisplay><ChapterString>Two</ChapterString></ChapterDisplay>
    </ChapterAtom>
  </EditionEntry>
  <EditionEntry>
    <EditionUID>2222</EditionUID>
    <EditionFlagOrdered>1</EditionFlagOrdered>
    <EditionFlagHidden>1</EditionFlagHidden>
    <ChapterAtom>
      <ChapterUID>30</ChapterUID>
      <ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>
      <ChapterTimeEnd>00:00:03.000000000</ChapterTimeEnd>
      <ChapterSegmentUID format="hex">0123456789abcdef0123456789abcdef</ChapterSegmentUID>
      <ChapterTrack><ChapterTrackNumber>1</ChapterTrackNumber></ChapterTrack>
      <ChapterDisplay><ChapterString>Part</ChapterString><ChapterLanguage>ger</ChapterLanguage></ChapterDisplay>
    </ChapterAtom>
  </EditionEntry>
</Chapters>
)";

TEST_F(MatroskaParserChapters, RealFileChaptersMatchMkvextract) {
  writeFile(homeFile("chapters.xml"), kChaptersXml);
  const QString path =
      makeMatroskaFile(homeFile("chapters.mkv"), {{"--chapters", homeFile("chapters.xml")}, 5});
  ASSERT_EQ(runProgram("mkvextract", {path, "chapters", homeFile("extracted.xml")}), 0);
  TMkChapters extracted;
  ASSERT_EQ(extracted.LoadFromXML(homeFile("extracted.xml"), false), "");

  TMatroska_Parser parser(path, mpChapters);
  ASSERT_TRUE(parser.ChaptersFound);
  TMkChapters direct;
  ASSERT_TRUE(parser.ReadChapters(direct, false)) << parser.ErrorText.toStdString();

  QString directXml, extractedXml;
  ASSERT_TRUE(direct.SaveToText(directXml));
  ASSERT_TRUE(extracted.SaveToText(extractedXml));
  EXPECT_EQ(directXml, extractedXml);
  for (int i = 0; i < direct.Count(); ++i)
    EXPECT_EQ(direct.GetEdition(i)->DurationNs, extracted.GetEdition(i)->DurationNs);
  EXPECT_EQ(direct.CompareWith(&extracted) & ccEqual, ccEqual);

  // Spot checks that the comparison covers what matters.
  ASSERT_EQ(direct.Count(), 2);
  const TChapterAtom *first = direct.GetEdition(0)->GetChapter(0);
  EXPECT_EQ(first->Name, "Eins ä");
  EXPECT_EQ(languagesOf(first, 0), "de");
  EXPECT_EQ(languagesOf(first, 2), "fr-CA");
  EXPECT_EQ(first->Chapters[0]->Chapters[0]->NumberText, "1.1.1.1");
  EXPECT_TRUE(direct.GetEdition(1)->EditionFlagOrdered);
  EXPECT_EQ(direct.GetEdition(1)->GetChapter(0)->ChapterSegmentUID, "0123456789abcdef0123456789abcdef");
}

// The byte positions a reader's notes name.
QList<int64_t> placesNamed(const QStringList &notes) {
  QList<int64_t> places;
  static const QRegularExpression byte(R"(byte (\d+))");
  for (auto match = byte.globalMatch(notes.join('\n')); match.hasNext();)
    places.append(match.next().captured(1).toLongLong());
  return places;
}

bool namesPlaceNear(const QStringList &notes, int64_t position) {
  const QList<int64_t> places = placesNamed(notes);
  return std::any_of(places.begin(), places.end(),
                     [&](int64_t place) { return std::abs(place - position) <= 8; });
}

QString xmlOf(TMkChapters &set) {
  QString xml;
  EXPECT_TRUE(set.SaveToText(xml));
  return xml;
}

int chapterCount(const TMkChapters &set) {
  int count = 0;
  for (int i = 0; i < set.Count(); ++i) count += set.GetEdition(i)->Chapters.Count();
  return count;
}

// Real files damaged as users meet them: reading past the damage gives the chapters mkvextract
// finds in the same file, and the notes say where the damage is.
TEST_F(MatroskaParserChapters, DamagedRealFilesGiveWhatMkvextractReadsAndNameThePlace) {
  const QByteArray intact = matroskaWithChapters(home());
  {
    TMatroska_Parser parser(write(intact, "intact.mkv"), mpChapters | mpTags | mpRecover);
    TMkChapters set;
    ASSERT_TRUE(parser.ReadChapters(set, false));
    EXPECT_EQ(chapterCount(set), 26);
    EXPECT_TRUE(parser.Damage.isEmpty()) << parser.Damage.join('\n').toStdString();
  }
  struct Case {
    const char *name;
    MatroskaDamage damage;
    int chapters;  // -1: some, fewer than all
  };
  const Case cases[] = {
      {"SeekHead entry overwritten", MatroskaDamage::SeekEntryOverwritten, 26},
      {"Chapters short of their last 3 bytes", MatroskaDamage::ChaptersShortOf3Bytes, 26},
      {"cut inside the chapters", MatroskaDamage::CutInsideTheChapters, -1},
      {"cut inside the clusters", MatroskaDamage::CutInsideTheClusters, 26},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const DamagedMatroska damaged = damageMatroska(intact, c.damage);
    const QString path = write(damaged.bytes, "damaged.mkv");
    writeFile(homeFile("extracted.xml"), mkvextractChapters(path));
    TMkChapters extracted;
    ASSERT_EQ(extracted.LoadFromXML(homeFile("extracted.xml"), false), "");

    TMatroska_Parser parser(path, mpChapters | mpTags | mpDuration | mpRecover);
    ASSERT_TRUE(parser.ChaptersFound) << parser.Damage.join('\n').toStdString();
    TMkChapters read;
    ASSERT_TRUE(parser.ReadChapters(read, false)) << parser.ErrorText.toStdString();
    EXPECT_EQ(xmlOf(read), xmlOf(extracted));
    if (c.chapters < 0) {
      EXPECT_GT(chapterCount(read), 0);
      EXPECT_LT(chapterCount(read), 26);
    } else {
      EXPECT_EQ(chapterCount(read), c.chapters);
    }
    EXPECT_TRUE(namesPlaceNear(parser.Damage, damaged.damageStart)) << parser.Damage.join('\n').toStdString();
    EXPECT_TRUE(parser.ErrorText.isEmpty()) << parser.ErrorText.toStdString();

    // Without reading past damage the file is refused, never read as if it were whole.
    TMatroska_Parser strict(path, mpChapters | mpTags | mpDuration);
    TMkChapters strictSet;
    const bool whole =
        strict.ChaptersFound && strict.ReadChapters(strictSet, false) && strict.ErrorText.isEmpty();
    EXPECT_TRUE(!whole || xmlOf(strictSet) == xmlOf(read));
    EXPECT_TRUE(strict.Damage.isEmpty());
  }

  // Damage that leaves no Chapters element to find is not a file without chapters.
  const DamagedMatroska lost = damageMatroska(intact, MatroskaDamage::ChaptersUnreadable);
  TMatroska_Parser parser(write(lost.bytes, "lost.mkv"), mpChapters | mpRecover);
  EXPECT_TRUE(parser.SegmentFound);
  EXPECT_FALSE(parser.ChaptersFound);
  EXPECT_TRUE(namesPlaceNear(parser.Damage, lost.damageStart)) << parser.Damage.join('\n').toStdString();
  EXPECT_TRUE(namesPlaceNear(parser.Damage, lost.chaptersStart)) << parser.Damage.join('\n').toStdString();
}

// Calls `visit` for every chapter of a set, nested ones too.
void forEachAtom(const TMkChapters &set, const std::function<void(const TChapterAtom &)> &visit) {
  const std::function<void(const TOwnedList<TChapterAtom> &)> walk =
      [&](const TOwnedList<TChapterAtom> &atoms) {
        for (int i = 0; i < atoms.Count(); ++i) {
          visit(*atoms[i]);
          walk(atoms[i]->Chapters);
        }
      };
  for (int i = 0; i < set.Count(); ++i) walk(set.GetEdition(i)->Chapters);
}

// The start times of every chapter of a set, nested ones too, in order.
std::vector<int64_t> startTimes(const TMkChapters &set) {
  std::vector<int64_t> times;
  forEachAtom(set, [&](const TChapterAtom &atom) { times.push_back(atom.StartNs); });
  std::sort(times.begin(), times.end());
  return times;
}

// The start time of each named chapter of a set, nested ones too.
std::map<QString, int64_t> namedStarts(const TMkChapters &set) {
  std::map<QString, int64_t> starts;
  forEachAtom(set, [&](const TChapterAtom &atom) {
    if (!atom.Name.isEmpty())
      starts[atom.Name] = atom.StartNs;
  });
  return starts;
}

// What the reader got from a damaged file, judged chapter by chapter against the intact file and
// against mkvextract on the damaged one: every named chapter mkvextract reads is read, each with
// its true start or the one mkvextract reads (a chapter whose name was lost with a true start),
// and nothing that neither holds is made up. Empty
// when the read is at least as good as mkvextract's; otherwise the first chapter that is not.
QString worseThanMkvextract(const TMkChapters &read, const TMkChapters &extracted,
                            const TMkChapters &intact) {
  const std::map<QString, int64_t> ours = namedStarts(read), theirs = namedStarts(extracted),
                                   truth = namedStarts(intact);
  const auto startOf = [](const std::map<QString, int64_t> &starts, const QString &name) {
    const auto found = starts.find(name);
    return found == starts.end() ? std::optional<int64_t>() : std::optional<int64_t>(found->second);
  };
  for (const auto &[name, start] : theirs)
    if (!ours.contains(name))
      return QStringLiteral("\"%1\" is not read; mkvextract reads it").arg(name);
  const auto isTrueStart = [&](int64_t start) {
    return std::any_of(truth.begin(), truth.end(), [&](const auto &entry) { return entry.second == start; });
  };
  for (const auto &[name, start] : ours)
    if (truth.contains(name) || theirs.contains(name)
            ? start != startOf(truth, name) && start != startOf(theirs, name)
            : !isTrueStart(start))  // its name was lost
      return QStringLiteral("\"%1\" starts at %2 ns; the file says %3, mkvextract %4")
          .arg(name)
          .arg(start)
          .arg(startOf(truth, name).value_or(-1))
          .arg(startOf(theirs, name).value_or(-1));
  return {};
}

int simpleTagCount(const TMkTags &tags) {
  int count = 0;
  const std::function<void(const TSimpleTagClass &)> add = [&](const TSimpleTagClass &simple) {
    ++count;
    for (const auto &child : simple) add(*child);
  };
  for (int s = 0; s < tags.Count(); ++s)
    for (const auto &tag : *tags.GetTags(s))
      for (const auto &simple : tag->SimpleTags()) add(*simple);
  return count;
}

// One size byte changed in a real file, as a bit that flips on a disk changes it: every chapter
// and tag that mkvextract reads in the damaged file is read, none is made up, and the notes say
// where the damage is. Damage costs the element it hits, not what follows it.
TEST_F(MatroskaParserChapters, OneChangedSizeByteLosesNothingMkvextractReads) {
  const QByteArray intact = matroskaWithChapters(home(), 8);
  TMatroska_Parser intactParser(write(intact, "intact.mkv"), mpChapters | mpTags | mpRecover);
  TMkChapters intactSet;
  ASSERT_TRUE(intactParser.ReadChapters(intactSet, false));
  const std::vector<int64_t> intactTimes = startTimes(intactSet);
  ASSERT_EQ(intactTimes.size(), 8u);

  enum : uint32_t {
    kSeekHeadID = 0x114D9B74,
    kEditionUID = 0x45BC,
    kAtom = 0xB6,
    kUID = 0x73C4,
    kStart = 0x91,
    kDisplay = 0x80,
    kString = 0x85,
    kLanguage = 0x437C,
    kTargets = 0x63C0,
    kTagName = 0x45A3,
  };
  constexpr int kRunsPast = 1000;  // not a change by: the element ends 2 bytes past its parent
  struct Case {
    const char *name;
    uint32_t id;
    int occurrence;
    int change;
    // The value of the element's last data byte, set before the damage: where a UID is cut
    // short, that byte is read as the start of the next element, and what it says decides how
    // the reader gets back on track.
    int lastByte = -1;
  };
  const Case cases[] = {
      {"a chapter name runs past its display", kString, 2, kRunsPast},
      {"a chapter name one byte longer", kString, 2, +1},
      {"a chapter UID runs past its chapter", kUID, 2, kRunsPast},
      {"a chapter UID of 9 bytes", kUID, 2, +1},
      {"a chapter UID one byte shorter", kUID, 2, -1},
      {"a start time runs past its chapter", kStart, 4, kRunsPast},
      {"a display language runs past its display", kLanguage, 1, kRunsPast},
      {"a display one byte shorter", kDisplay, 3, -1},
      {"a chapter two bytes longer", kAtom, 5, +2},
      {"a chapter one byte shorter", kAtom, 5, -1},
      {"the edition UID one byte shorter", kEditionUID, 0, -1},
      {"the edition UID one byte shorter, its last byte a checksum ID", kEditionUID, 0, -1, 0xBF},
      {"the edition UID one byte shorter, its last byte a chapter ID", kEditionUID, 0, -1, 0xB6},
      {"the edition UID one byte shorter, its last byte no ID", kEditionUID, 0, -1, 0x00},
      {"a chapter UID one byte shorter, its last byte a start time ID", kUID, 2, -1, 0x91},
      {"a chapter UID one byte shorter, its last byte a display ID", kUID, 2, -1, 0x80},
      {"a chapter UID one byte shorter, its last byte a chapter ID", kUID, 2, -1, 0xB6},
      {"a chapter UID one byte shorter, its last byte an unknown ID", kUID, 2, -1, 0x4A},
      {"a chapter UID one byte shorter, its last byte no ID", kUID, 2, -1, 0x00},
      {"the edition UID of 9 bytes", kEditionUID, 0, +1},
      {"the SeekHead one byte shorter", kSeekHeadID, 0, -1},
      {"a tag's Targets run past the tag", kTargets, 0, kRunsPast},
      {"a tag name runs past its SimpleTag", kTagName, 1, kRunsPast},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray source =
        c.lastByte < 0 ? intact : withLastDataByte(intact, c.id, c.occurrence, c.lastByte);
    const QByteArray bytes = c.change == kRunsPast
                                 ? withSizeRunningPast(source, c.id, c.occurrence, 2)
                                 : withSizeByteChanged(source, c.id, c.occurrence, c.change);
    const QString path = write(bytes, "damaged.mkv");
    writeFile(homeFile("extracted.xml"), mkvextractChapters(path));
    TMkChapters extracted;
    ASSERT_EQ(extracted.LoadFromXML(homeFile("extracted.xml"), false), "");
    const qsizetype extractedTags = mkvextractTags(path).count("<Simple>");

    TMatroska_Parser parser(path, mpChapters | mpTags | mpDuration | mpRecover);
    ASSERT_TRUE(parser.ChaptersFound) << parser.Damage.join('\n').toStdString();
    TMkChapters read;
    ASSERT_TRUE(parser.ReadChapters(read, false)) << parser.ErrorText.toStdString();
    EXPECT_EQ(worseThanMkvextract(read, extracted, intactSet), "");
    EXPECT_LE(startTimes(read).size(), intactTimes.size());
    ASSERT_TRUE(parser.TagsFound);
    TMkTags tags;
    ASSERT_TRUE(parser.ReadTags(tags, false)) << parser.ErrorText.toStdString();
    EXPECT_GE(simpleTagCount(tags), extractedTags);
    EXPECT_FALSE(parser.Damage.isEmpty());
    for (const QString &note : parser.Damage)
      EXPECT_TRUE(note.startsWith("Damaged Matroska data at byte ")) << note.toStdString();
  }
}

// One flipped bit of an element's ID in a real file, as a disk leaves it: every chapter that
// mkvextract reads is read, none is made up, and the user is told (an element passed over, or
// damage). An ID that no element has is an element of a later version, passed by its size; a
// value's ID that Matroska places elsewhere is damage inside a chapter that is still read.
TEST_F(MatroskaParserChapters, OneFlippedIdBitLosesNoChapterMkvextractReads) {
  const QByteArray intact = matroskaWithChapters(home(), 8);
  TMatroska_Parser intactParser(write(intact, "intact.mkv"), mpChapters | mpRecover);
  TMkChapters intactSet;
  ASSERT_TRUE(intactParser.ReadChapters(intactSet, false));

  struct Case {
    const char *name;
    uint32_t id;
    int occurrence;
    uint32_t flipped;
  };
  const Case cases[] = {
      {"a chapter's first ChapterUID read as an ID no element has", 0x73C4, 0, 0x72C4},
      {"a chapter's ChapterUID read as the ID of a tag's TagChapterUID", 0x73C4, 3, 0x63C4},
      {"a chapter's ChapterUID read as the ID of a TrackUID", 0x73C4, 5, 0x73C5},
      {"a start time read as an ID no element has", 0x91, 2, 0x93},
      {"a chapter name read as an ID no element has", 0x85, 4, 0x87},
      {"a display read as an ID no element has", 0x80, 6, 0x81},
      {"a chapter read as an ID no element has", 0xB6, 7, 0xB7},
      {"the edition's UID read as an ID no element has", 0x45BC, 0, 0x45BE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = write(withID(intact, partsOf(intact, c.id, c.occurrence), c.flipped), "flipped.mkv");
    writeFile(homeFile("extracted.xml"), mkvextractChapters(path));
    TMkChapters extracted;
    ASSERT_EQ(extracted.LoadFromXML(homeFile("extracted.xml"), false), "");

    TMatroska_Parser parser(path, mpChapters | mpTags | mpDuration | mpRecover);
    ASSERT_TRUE(parser.ChaptersFound);
    TMkChapters read;
    ASSERT_TRUE(parser.ReadChapters(read, false)) << parser.ErrorText.toStdString();
    EXPECT_EQ(worseThanMkvextract(read, extracted, intactSet), "");
    EXPECT_EQ(chapterCount(read), chapterCount(extracted));
    EXPECT_FALSE(parser.Damage.isEmpty() && parser.Notes.isEmpty());
  }
}

// mkvpropedit puts chapters that do not fit where the old ones were behind a short SeekHead (one
// entry, for a second SeekHead at the end). A SeekHead whose size grew over the chapters must
// not hide them: they are found where that SeekHead really ends, though mkvextract reads none.
TEST_F(MatroskaParserChapters, ASeekHeadThatGrewOverTheChaptersDoesNotHideThem) {
  writeFile(homeFile("chapters.xml"), [] {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>\n";
    for (int i = 1; i <= 60; ++i)
      xml += QStringLiteral(
                 "<ChapterAtom><ChapterTimeStart>00:%1:%2.000</ChapterTimeStart><ChapterDisplay>"
                 "<ChapterString>Chapter number %3</ChapterString></ChapterDisplay></ChapterAtom>\n")
                 .arg(i / 60, 2, 10, QLatin1Char('0'))
                 .arg(i % 60, 2, 10, QLatin1Char('0'))
                 .arg(i)
                 .toUtf8();
    return xml + "</EditionEntry></Chapters>\n";
  }());
  const QString path = makeMatroskaFile(homeFile("late.mkv"), {{}, 12});
  ASSERT_EQ(runProgram("mkvpropedit", {path, "--chapters", homeFile("chapters.xml")}), 0);
  const QByteArray intact = readFile(path);
  const std::vector<MatroskaElementAt> elements = matroskaElements(intact);
  const auto chaptersAt =
      std::find_if(elements.begin(), elements.end(),
                   [](const MatroskaElementAt &element) { return element.id == kChapters; });
  ASSERT_NE(chaptersAt, elements.end());
  const MatroskaElementAt &seekHead = elements[2];  // the Segment's first child
  ASSERT_EQ(seekHead.id, uint32_t(kSeekHead));
  ASSERT_LT(seekHead.last, chaptersAt->start);
  // The SeekHead now ends 40 bytes into the chapters.
  const QByteArray damaged =
      withSizeByteChanged(intact, kSeekHead, 0, int(chaptersAt->start + 40 - seekHead.last));
  writeFile(path, damaged);

  TMatroska_Parser parser(path, mpChapters | mpDuration | mpRecover);
  ASSERT_TRUE(parser.ChaptersFound) << parser.Damage.join('\n').toStdString();
  EXPECT_EQ(parser.ChaptersElement.Start, chaptersAt->start);
  TMkChapters read;
  ASSERT_TRUE(parser.ReadChapters(read, false)) << parser.ErrorText.toStdString();
  EXPECT_EQ(chapterCount(read), 60);
  EXPECT_TRUE(namesPlaceNear(parser.Damage, chaptersAt->start)) << parser.Damage.join('\n').toStdString();
}

TEST_F(MatroskaParserChapters, DamageThatLeavesNothingToReadIsAnError) {
  // The first edition's header is damaged: nothing of the chapters can be read.
  const QByteArray broken = e::element(kChapters, QByteArray::fromHex("45B9 00") + QByteArray(12, '\0'));
  TMatroska_Parser parser(writeSegment({fixed(info(1.0)), fixed(broken)}), mpChapters | mpRecover);
  ASSERT_TRUE(parser.ChaptersFound);
  TMkChapters set;
  EXPECT_FALSE(parser.ReadChapters(set, false));
  EXPECT_TRUE(parser.ErrorText.contains("byte")) << parser.ErrorText.toStdString();

  // The same for tags: a Tag cut off before its first SimpleTag.
  const QByteArray brokenTags = tags(e::id(0x7373) + e::size(40) + QByteArray(6, '\0'));
  TMatroska_Parser tagsParser(writeSegment({fixed(brokenTags)}, "t.mkv"), mpTags | mpRecover);
  ASSERT_TRUE(tagsParser.TagsFound);
  TMkTags model;
  EXPECT_FALSE(tagsParser.ReadTags(model, false));
  EXPECT_FALSE(tagsParser.ErrorText.isEmpty());
}

TEST_F(MatroskaParserChapters, ReadingPastDamageKeepsWhatCameBeforeAndAfterIt) {
  // Two editions; the second atom of the second edition holds a number of 9 bytes, and after
  // the Chapters comes garbage, then the Tags. The damaged number alone is lost.
  const QByteArray badAtom =
      e::element(0xB6, e::uintElement(0x73C4, 7) + e::element(0x91, QByteArray(9, '\1')));
  const QByteArray set =
      chapters(edition(1, atom(5, 0, 1000, display("Eins", e::textElement(0x437C, "ger")))) +
               edition(2, atom(6, 0, std::nullopt) + badAtom + atom(8, 5, std::nullopt)));
  const QString path = writeSegment({fixed(set), fixed(damage()), fixed(oneTag())});
  TMatroska_Parser parser(path, mpChapters | mpTags | mpRecover);
  ASSERT_TRUE(parser.ChaptersFound);
  ASSERT_TRUE(parser.TagsFound) << parser.Damage.join('\n').toStdString();
  TMkChapters read;
  ASSERT_TRUE(parser.ReadChapters(read, false)) << parser.ErrorText.toStdString();
  ASSERT_EQ(read.Count(), 2);
  // What came before the damage is whole: names, languages, the edition's flags.
  EXPECT_EQ(read.GetEdition(0)->GetChapter(0)->Name, "Eins");
  EXPECT_EQ(languagesOf(read.GetEdition(0)->GetChapter(0)), "de");
  ASSERT_EQ(read.GetEdition(1)->Chapters.Count(), 3);
  EXPECT_EQ(read.GetEdition(1)->GetChapter(1)->ChapterUID, "7");
  EXPECT_EQ(read.GetEdition(1)->GetChapter(1)->StartNs, 0);
  EXPECT_EQ(read.GetEdition(1)->GetChapter(2)->ChapterUID, "8");
  EXPECT_EQ(read.GetEdition(1)->GetChapter(2)->StartNs, 5);
  TMkTags model;
  ASSERT_TRUE(parser.ReadTags(model, false));
  EXPECT_EQ(tagsDump(model), "S|T 50 - T:42|. TITLE=Film @und *");
  // The damage, and the chapter it was in, with what of it was lost.
  EXPECT_EQ(parser.Damage.size(), 3) << parser.Damage.join('\n').toStdString();
  for (const QString &note : parser.Damage)
    EXPECT_TRUE(note.contains("Damaged Matroska data at byte ")) << note.toStdString();
  EXPECT_TRUE(parser.Damage.join('\n').contains(
      ": chapter 2 of edition 2 holds damaged data. It was kept with what of it could be read. Its start "
      "time was lost: it was read as starting at 0."))
      << parser.Damage.join('\n').toStdString();
}

nlohmann::json identify(const QString &path) {
  QByteArray output;
  EXPECT_EQ(runProgram("mkvmerge", {"-J", path}, &output), 0);
  return nlohmann::json::parse(output.toStdString());
}

TEST_F(MatroskaParser, RealFileMatchesMkvmergeAndMkvextract) {
  writeFile(homeFile("tags.xml"), kTagsXml);
  writeFile(homeFile("cover.png"), QByteArray("\x89PNG fake picture data", 22));
  const QString path = makeMatroskaFile(
      homeFile("real.mkv"),
      {{"--tags", "0:" + homeFile("tags.xml"), "--segment-uid", "0123456789abcdef0123456789abcdef",
        "--attachment-description", "The cover", "--attachment-mime-type", "image/png", "--attach-file",
        homeFile("cover.png"), "--global-tags", homeFile("tags.xml")},
       5});
  const nlohmann::json info = identify(path);

  TMatroska_Parser parser(path, mpTags | mpDuration | mpSegmentUID | mpTracks | mpAttachments);
  ASSERT_TRUE(parser.ErrorText.isEmpty()) << parser.ErrorText.toStdString();
  ASSERT_TRUE(parser.SegmentFound);
  EXPECT_EQ(parser.SegmentUID.toStdString(),
            info["container"]["properties"]["segment_uid"].get<std::string>());
  EXPECT_EQ(parser.Duration, info["container"]["properties"]["duration"].get<int64_t>());

  const auto &tracks = info["tracks"];
  ASSERT_EQ(parser.TrackCount(), int(tracks.size()));
  for (int i = 0; i < parser.TrackCount(); ++i) {
    const auto &properties = tracks[size_t(i)]["properties"];
    const TTrackEntry *track = parser.GetTrack(i);
    EXPECT_EQ(track->TrackNumber, properties["number"].get<uint32_t>());
    EXPECT_EQ(track->TrackUID, properties["uid"].get<uint64_t>());
    EXPECT_EQ(track->CodecID.toStdString(), properties["codec_id"].get<std::string>());
    EXPECT_EQ(track->FlagDefault, properties["default_track"].get<bool>());
    EXPECT_EQ(track->FlagEnabled, properties["enabled_track"].get<bool>());
    EXPECT_EQ(track->TrackType, 17);  // subtitles
  }

  const auto &attached = info["attachments"];
  ASSERT_EQ(parser.AttachmentCount(), int(attached.size()));
  const TAttachment *attachment = parser.GetAttachment(0);
  EXPECT_EQ(attachment->FileName.toStdString(), attached[0]["file_name"].get<std::string>());
  EXPECT_EQ(attachment->MediaType.toStdString(), attached[0]["content_type"].get<std::string>());
  EXPECT_EQ(attachment->Description.toStdString(), attached[0]["description"].get<std::string>());
  EXPECT_EQ(attachment->FileUID, attached[0]["properties"]["uid"].get<uint64_t>());
  ASSERT_TRUE(attachment->Data);
  EXPECT_EQ(*attachment->Data, readFile(homeFile("cover.png")));

  // Tags: what mkvextract writes, read by the tags XML reader, is the model read directly.
  ASSERT_TRUE(parser.TagsFound);
  TMkTags direct;
  ASSERT_TRUE(parser.ReadTags(direct, false)) << parser.ErrorText.toStdString();
  ASSERT_EQ(runProgram("mkvextract", {path, "tags", homeFile("extracted.xml")}), 0);
  TMkTags extracted;
  QString error;
  extracted.LoadFromXML(homeFile("extracted.xml"), false, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(tagsDump(direct), tagsDump(extracted));
  EXPECT_TRUE(tagsDump(direct).contains("TITLE=Der Film ä @de *|.. SUBTITLE=Teil 1 @de *"));
}

// An IVF file of fake VP8 key frames (mkvmerge takes them as they are).
void writeIvf(const QString &path, int frames, int rate) {
  QByteArray data("DKIF");
  const auto le16 = [&](int v) { data.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  const auto le32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) data.append(char((v >> (8 * i)) & 0xFF));
  };
  le16(0);
  le16(32);
  data.append("VP80");
  le16(64);
  le16(64);
  le32(uint32_t(rate));
  le32(1);
  le32(uint32_t(frames));
  le32(0);
  const QByteArray frame = QByteArray::fromHex("1000009d012a4000400000") + QByteArray(20, '\0');
  for (int i = 0; i < frames; ++i) {
    le32(uint32_t(frame.size()));
    le32(uint32_t(i));
    le32(0);
    data.append(frame);
  }
  writeFile(path, data);
}

TEST_F(MatroskaParser, RealVideoFileTimesMatchMkvmerge) {
  writeIvf(homeFile("v.ivf"), 30, 25);
  const QString path = homeFile("video.mkv");
  QByteArray output;
  ASSERT_LT(runProgram("mkvmerge", {"-o", path, "--sync", "0:120", homeFile("v.ivf")}, &output), 2)
      << output.toStdString();
  const nlohmann::json info = identify(path);
  const auto &video = info["tracks"][0]["properties"];

  // The frame times as mkvextract lists them (milliseconds, one per line), followed by the end
  // of the last frame.
  ASSERT_EQ(runProgram("mkvextract", {path, "timestamps_v2", "0:" + homeFile("times.txt")}), 0);
  QList<int64_t> times;
  for (const QByteArray &line : readFile(homeFile("times.txt")).split('\n'))
    if (!line.isEmpty() && !line.startsWith('#'))
      times.append(line.toLongLong() * 1000000);
  ASSERT_EQ(times.size(), 31) << readFile(homeFile("times.txt")).toStdString();

  for (const bool quick : {false, true}) {
    TMatroska_Parser parser(path, mpVideoTimes | mpTracks);
    ASSERT_TRUE(parser.ReadVideoTimes(quick)) << parser.ErrorText.toStdString();
    EXPECT_EQ(parser.VideoTrackNumber, video["number"].get<int64_t>());
    EXPECT_EQ(parser.VideoTrackUID.toStdString(), std::to_string(video["uid"].get<uint64_t>()));
    EXPECT_EQ(parser.VideoDefaultDuration, video["default_duration"].get<int64_t>());
    EXPECT_EQ(parser.FirstVideoTime, video["minimum_timestamp"].get<int64_t>());
    EXPECT_EQ(parser.FirstVideoTime, times.first());
    if (!quick) {
      EXPECT_EQ(parser.LastVideoEnd, times.last());
    }
  }
}

}  // namespace
