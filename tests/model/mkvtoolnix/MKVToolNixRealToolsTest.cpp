// TMTX with the real mkvmerge, mkvextract and mkvpropedit on files made during the test.
#include "model/mkvtoolnix/MKVToolNix.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

using namespace quillon;
using namespace quillon::test;

namespace {

// One edition with one chapter. EditionUID is 2^64 - 1 and ChapterUID is above 2^63, so neither
// fits a signed 64-bit number, and a double would round both. The "ä" shows whether UTF-8 survives
// the way in and out.
const QByteArray kChaptersXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Chapters>
  <EditionEntry>
    <EditionUID>18446744073709551615</EditionUID>
    <ChapterAtom>
      <ChapterUID>12345678901234567890</ChapterUID>
      <ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>
      <ChapterDisplay><ChapterString>Kapitel ä</ChapterString><ChapLanguageIETF>de</ChapLanguageIETF></ChapterDisplay>
    </ChapterAtom>
  </EditionEntry>
</Chapters>
)";

// The quotes inside the String element must come back as plain characters, whatever escaping the
// tools use in between.
const QByteArray kTagsXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Tags>
  <Tag>
    <Targets><TargetTypeValue>50</TargetTypeValue></Targets>
    <Simple><Name>TITLE</Name><String>Film "One"</String></Simple>
  </Tag>
</Tags>
)";

// mkvmerge's own view of a file, for checks the wrapper does not read.
nlohmann::json identifyDirectly(const QString &file) {
  QByteArray output;
  // A function that returns a value cannot use ASSERT, so a failed run is noted and parsing still
  // follows. Output that is no JSON makes parse throw, which GoogleTest reports as a failure of
  // the calling test.
  EXPECT_EQ(runProgram("mkvmerge", {"-J", file}, &output), 0);
  return nlohmann::json::parse(output.toStdString());
}

// Walks depth first and appends a match before the matches below it, so the texts come in document
// order. A matching element's children are searched too.
void collectTexts(const std::vector<TXmlNode> &nodes, const QString &name, QStringList &texts) {
  for (const TXmlNode &node : nodes) {
    if (!node.IsComment && node.Name == name)
      texts << node.Text;
    collectTexts(node.Children, name, texts);
  }
}

QStringList elementTexts(const TXmlTree &document, const QString &name) {
  QStringList texts;
  collectTexts(document.Nodes(), name, texts);
  return texts;
}

// Same result as the overload for TXmlTree, so the tests can check ChaptersXML and TagsXML alike
// without regard to their types. An absent element gives an empty list in both.
QStringList elementTexts(const QDomDocument &document, const QString &name) {
  QStringList texts;
  const QDomNodeList nodes = document.elementsByTagName(name);
  for (int i = 0; i < nodes.size(); ++i) texts << nodes.at(i).toElement().text();
  return texts;
}

}  // namespace

class MTXRealTools : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    SetMKVToolNixFolder(QString());
    // These settings outlive a single test: StubAndChaptersOnlyCopies turns this one on and does
    // not turn it off again, so it has to be reset here.
    SetMKVToolNixNoLanguageIETF(false);
    // A fatal failure in SetUp keeps the test body from running, so a machine without the tools
    // gets one clear failure per test instead of many odd ones. It is not a skip.
    ASSERT_TRUE(MKVmergeExists() && MKVextractExists() && MKVpropeditExists())
        << "MKVToolNix is not installed";
  }
  // Muxes a small Matroska file into the test's home and returns its path. The options go to
  // mkvmerge as global options. The tests rely on the result having a single SubRip track and
  // lasting 2.5 s.
  QString makeFile(const QString &name, const QStringList &options = {}) {
    return makeMatroskaFile(homeFile(name), {.globalOptions = options});
  }
  QString m_previousCurrent;
};

TEST_F(MTXRealTools, IdentifiesDurationSegmentUIDTracksAndExactUIDs) {
  const QString file = makeFile("film.mkv", {"--segment-uid", "0x00112233445566778899aabbccddeeff"});
  // A track UID above 2^63 survives only when the number is never turned into a double.
  QByteArray output;
  // The value is 2^64 - 59. Doubles just below 2^64 are 2048 apart, so a detour through one would
  // give 18446744073709551616 and the comparison of the UID as text would fail.
  ASSERT_EQ(runProgram("mkvpropedit", {file, "--edit", "track:1", "--set", "track-uid=18446744073709551557"},
                       &output),
            0)
      << output.toStdString();

  TMTX full;
  ASSERT_TRUE(full.Identify(file)) << full.ErrorText.toStdString();
  EXPECT_EQ(full.ExitCode(), 0);
  // In nanoseconds, so 2.5 s. That is already more than a signed 32-bit number holds (2147483647).
  EXPECT_EQ(full.Identification.Duration, 2500000000);
  // Compared without the "0x" that the option was given with.
  EXPECT_EQ(full.Identification.Container.SegmentUID, "00112233445566778899aabbccddeeff");
  EXPECT_EQ(full.Identification.Container.Type, "Matroska");
  EXPECT_EQ(full.Identification.Container.ContainerType, 17);
  EXPECT_TRUE(full.Identification.Container.IsProvidingTimestamps);
  EXPECT_EQ(full.Identification.FileName, file);
  ASSERT_EQ(full.Identification.Tracks.size(), 1u);
  const TIdentifyTrack &track = full.Identification.Tracks[0];
  EXPECT_EQ(track.UID, "18446744073709551557");
  EXPECT_EQ(track.Type, "subtitles");
  EXPECT_EQ(track.Codec, "SubRip/SRT");
  EXPECT_EQ(track.Number, 1);
  EXPECT_TRUE(track.TextSubtitles);
  EXPECT_TRUE(track.DefaultTrack);
  // The file holds only a subtitle track, so the first video track stays at its empty default.
  EXPECT_TRUE(full.FirstVideo.UID.isEmpty());

  // The narrower calls must fill their part of Identification by themselves, so each runs on a
  // fresh object that holds nothing from the full run.
  TMTX segment;
  ASSERT_TRUE(segment.IdentifySegmentUID(file));
  EXPECT_EQ(segment.Identification.Container.SegmentUID, "00112233445566778899aabbccddeeff");
  TMTX tracks;
  ASSERT_TRUE(tracks.IdentifyTracks(file));
  ASSERT_EQ(tracks.Identification.Tracks.size(), 1u);
  EXPECT_EQ(tracks.Identification.Tracks[0].UID, "18446744073709551557");
}

TEST_F(MTXRealTools, IdentificationFailures) {
  writeFile(homeFile("text.txt"), "nothing to see\n");
  TMTX unknown;
  EXPECT_FALSE(unknown.Identify(homeFile("text.txt")));
  EXPECT_EQ(unknown.ErrorCode, TMTX::ErrNotRecognised);
  TMTX missing;
  EXPECT_FALSE(missing.Identify(homeFile("missing.mkv")));
  // Unlike an unrecognised file, a missing one sets no error code: only the return value and
  // ErrorText tell of it. A caller that looks at ErrorCode alone would take this for success.
  EXPECT_EQ(missing.ErrorCode, 0);
  EXPECT_TRUE(missing.ErrorText.contains("could not be opened")) << missing.ErrorText.toStdString();
}

TEST_F(MTXRealTools, NamesThatLookLikeOptionsStayFileNames) {
  const QString dash = makeFile("-o.mkv");
  const QString at = makeFile("@args.mkv");
  // The names must reach the tools as relative ones. An absolute path begins with "/", so its
  // leading "-" or "@" could never be taken for an option or an option file.
  QDir::setCurrent(home());
  for (const QString name : {"-o.mkv", "@args.mkv"}) {
    TMTX mtx;
    EXPECT_TRUE(mtx.IdentifyDuration(name)) << name.toStdString() << ": " << mtx.ErrorText.toStdString();
    EXPECT_EQ(mtx.Identification.Duration, 2500000000);
  }
  TMTX edit;
  writeFile(homeFile("-chapters.xml"), kChaptersXml);
  EXPECT_TRUE(edit.PropEdit("@args.mkv", "-chapters.xml", {}, {})) << edit.ErrorText.toStdString();
}

TEST_F(MTXRealTools, NonASCIINamesSurviveALocaleWithoutUTF8) {
  const QString file = makeFile("Ärger – ü.mkv");
  writeFile(homeFile("Kapitel ö.xml"), kChaptersXml);
  QDir().mkpath(homeFile("Ordner ß"));
  // qgetenv gives a null array for an unset variable and an empty one for a variable set to
  // nothing; the restore below depends on that difference.
  const QByteArray previous = qgetenv("LC_ALL");
  qputenv("LC_ALL", "C");
  TMTX identify;
  const bool identified = identify.IdentifyDuration(file);
  TMTX edit;
  const bool edited = edit.PropEdit(file, homeFile("Kapitel ö.xml"), {}, {});
  TMTX extract;
  // The two flags ask for tags and chapters, in that order, so this extracts the chapters only.
  // The target folder has a non-ASCII name as well.
  const bool extracted = extract.ExtractChaptersTags(file, homeFile("Ordner ß"), false, true);
  // The environment belongs to the whole process, so it is restored before anything is checked.
  // The results were collected in variables for that reason.
  previous.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", previous);
  EXPECT_TRUE(identified) << identify.ErrorText.toStdString();
  EXPECT_EQ(identify.Identification.Duration, 2500000000);
  EXPECT_TRUE(edited) << edit.ErrorText.toStdString();
  EXPECT_TRUE(extracted) << extract.ErrorText.toStdString() << extract.OutputText.toStdString();
}

TEST_F(MTXRealTools, WritesChaptersAndTagsReadsThemBackAndRemovesThem) {
  const QString file = makeFile("film.mkv");
  writeFile(homeFile("c.xml"), kChaptersXml);
  writeFile(homeFile("t.xml"), kTagsXml);
  TMTX write;
  ASSERT_TRUE(write.PropEdit(file, homeFile("c.xml"), {}, homeFile("t.xml")))
      << write.ErrorText.toStdString();
  EXPECT_EQ(write.ExitCode(), 0);

  TMTX extract;
  ASSERT_TRUE(extract.ExtractChaptersTags(file, home(), true, true)) << extract.ErrorText.toStdString();
  EXPECT_EQ(extract.ErrorCode, 0);
  ASSERT_NE(extract.ChaptersXML, nullptr);
  ASSERT_NE(extract.TagsXML, nullptr);
  // UIDs are compared as text, digit for digit, so a conversion to a signed or floating number on
  // the way would show.
  EXPECT_EQ(elementTexts(*extract.ChaptersXML, "EditionUID"), QStringList{"18446744073709551615"});
  EXPECT_EQ(elementTexts(*extract.ChaptersXML, "ChapterUID"), QStringList{"12345678901234567890"});
  EXPECT_EQ(elementTexts(*extract.ChaptersXML, "ChapterString"), QStringList{"Kapitel ä"});
  EXPECT_EQ(elementTexts(*extract.ChaptersXML, "ChapterTimeStart"), QStringList{"00:00:01.000000000"});
  // Only asks that the title is among the strings, since other tags in the file may have String
  // elements too.
  EXPECT_TRUE(elementTexts(*extract.TagsXML, "String").contains("Film \"One\""));
  // No working folder of the extraction may stay behind in the folder it was given.
  EXPECT_EQ(QDir(home()).entryList({"quillon-*"}, QDir::Dirs), QStringList{});

  TMTX remove;
  // MTXRemoveElement stands in the place of a file name and asks for removal, whereas an empty
  // argument leaves that part of the file alone.
  ASSERT_TRUE(remove.PropEdit(file, MTXRemoveElement, {}, MTXRemoveElement))
      << remove.ErrorText.toStdString();
  TMTX again;
  EXPECT_FALSE(again.ExtractChaptersTags(file, home(), true, true));
  EXPECT_EQ(again.ErrorCode, TMTX::ErrExtractedUnreadable);
  EXPECT_EQ(again.ChaptersXML, nullptr);
  // The statistics tags that mkvmerge wrote are gone with the rest.
  EXPECT_EQ(again.TagsXML, nullptr);
}

TEST_F(MTXRealTools, ExtractionOfAFileWithoutChaptersStillReadsItsTags) {
  const QString file = makeFile("film.mkv");
  TMTX mtx;
  // The result is false as soon as one requested part is missing, even though the other was read.
  // Callers have to look at ChaptersXML and TagsXML separately to see what they got.
  EXPECT_FALSE(mtx.ExtractChaptersTags(file, home(), true, true));
  EXPECT_EQ(mtx.ErrorCode, TMTX::ErrExtractedUnreadable);
  EXPECT_EQ(mtx.ChaptersXML, nullptr);
  ASSERT_NE(mtx.TagsXML, nullptr);
  EXPECT_TRUE(elementTexts(*mtx.TagsXML, "Name").contains("NUMBER_OF_FRAMES"));
}

TEST_F(MTXRealTools, StatisticsTagsAreRemovedAndAddedAndWaitedFor) {
  const QString file = makeFile("film.mkv");
  TMTX remove;
  // The flag is true to remove the statistics tags and false to add them.
  ASSERT_TRUE(remove.ChangeTrackStatisticsTags(file, true)) << remove.ErrorText.toStdString();
  TMTX none;
  // With the statistics tags gone the file has no tags left, so an extraction of tags alone has
  // nothing to read and fails.
  EXPECT_FALSE(none.ExtractChaptersTags(file, home(), true, false));
  TMTX add;
  ASSERT_TRUE(add.ChangeTrackStatisticsTags(file, false)) << add.ErrorText.toStdString();
  // Adding was waited for: the tags are there as soon as the call returns.
  TMTX read;
  ASSERT_TRUE(read.ExtractChaptersTags(file, home(), true, false));
  EXPECT_TRUE(elementTexts(*read.TagsXML, "Name").contains("NUMBER_OF_FRAMES"));

  TMTX broken;
  EXPECT_FALSE(broken.ChangeTrackStatisticsTags(homeFile("missing.mkv"), false));
  EXPECT_EQ(broken.ErrorCode, TMTX::ErrMKVpropeditFailed);
  EXPECT_FALSE(broken.ErrorText.isEmpty());
}

TEST_F(MTXRealTools, AttachmentsAreAddedAndReplacedByNameAndUID) {
  const QString file = makeFile("film.mkv");
  writeFile(homeFile("a:b.txt"), "first");
  writeFile(homeFile("second.txt"), "second content");
  writeFile(homeFile("third.txt"), "third, longest content");
  TMTX add;
  ASSERT_TRUE(
      add.PropEditWithAttachment(file, {}, {TMTXAttachment::Add, "Notes", homeFile("a:b.txt"), {}, 0}, {}))
      << add.ErrorText.toStdString();
  nlohmann::json attachments = identifyDirectly(file)["attachments"];
  ASSERT_EQ(attachments.size(), 1u);
  // The attachment is stored under the bare file name, without its folder.
  EXPECT_EQ(attachments[0]["file_name"], "a:b.txt");
  EXPECT_EQ(attachments[0]["description"], "Notes");

  // The name holds a colon: it must be escaped, and no quote may reach mkvpropedit.
  TMTX byName;
  ASSERT_TRUE(byName.PropEditWithAttachment(
      file, {}, {TMTXAttachment::ReplaceByName, {}, "a:b.txt", homeFile("second.txt"), 0}, {}))
      << byName.ErrorText.toStdString();
  attachments = identifyDirectly(file)["attachments"];
  // "second content" is 14 bytes long, "first" only 5, so the size shows that the content was
  // replaced.
  EXPECT_EQ(attachments[0]["size"], 14);
  const uint64_t uid = attachments[0]["properties"]["uid"].get<uint64_t>();

  TMTX byUID;
  // The third field changes its meaning with the kind: here and for Add it is the new file, while
  // for ReplaceByName it is the name of the attachment to replace and the new file comes fourth.
  ASSERT_TRUE(byUID.PropEditWithAttachment(
      file, {}, {TMTXAttachment::ReplaceByUID, {}, homeFile("third.txt"), {}, uid}, {}))
      << byUID.ErrorText.toStdString();
  // The 22 bytes of "third, longest content".
  EXPECT_EQ(identifyDirectly(file)["attachments"][0]["size"], 22);

  // No attachment of that name: mkvpropedit only warns (exit code 1), which is a failure here.
  TMTX warning;
  EXPECT_FALSE(warning.PropEditWithAttachment(
      file, {}, {TMTXAttachment::ReplaceByName, {}, "other.txt", homeFile("second.txt"), 0}, {}));
  EXPECT_EQ(warning.ExitCode(), 1);
  EXPECT_EQ(warning.ErrorCode, TMTX::ErrMKVpropeditFailed);
  EXPECT_TRUE(warning.ErrorText.contains("Warning")) << warning.ErrorText.toStdString();
}

TEST_F(MTXRealTools, StubAndChaptersOnlyCopies) {
  writeFile(homeFile("c.xml"), kChaptersXml);
  const QString file = makeFile("film.mkv", {"--chapters", homeFile("c.xml")});
  SetMKVToolNixNoLanguageIETF(true);
  TMTX stub;
  ASSERT_TRUE(stub.CreateStubFile(file, homeFile("stub.mkv"), "00112233445566778899aabbccddeeff"))
      << stub.ErrorText.toStdString();
  TMTX stubId;
  ASSERT_TRUE(stubId.IdentifySegmentUID(homeFile("stub.mkv")));
  EXPECT_EQ(stubId.Identification.Container.SegmentUID, "00112233445566778899aabbccddeeff");
  // The source was muxed with chapters, so an empty list shows that the stub does not take them
  // over.
  EXPECT_EQ(identifyDirectly(homeFile("stub.mkv"))["chapters"].size(), 0u);

  TMTX copy;
  ASSERT_TRUE(copy.CreateChaptersOnlyFile(file, homeFile("chapters-only.mkv")))
      << copy.ErrorText.toStdString();
  const nlohmann::json copied = identifyDirectly(homeFile("chapters-only.mkv"));
  EXPECT_EQ(copied["tracks"].size(), 0u);
  // mkvmerge lists one entry per edition here, not one per chapter.
  EXPECT_EQ(copied["chapters"].size(), 1u);
}

TEST_F(MTXRealTools, MuxesFromAnOptionFileWhileTheCallerReadsTheOutput) {
  writeSrt(homeFile("in.srt"), 3);
  for (const QString language : {"ger_def", "it", "en"}) {
    SCOPED_TRACE(language.toStdString());
    TMTXOptionsFile options(language);
    options.AddOption("--output", homeFile("out.mkv"));
    options.AddOption("--no-global-tags");
    options.AddInputFiles(homeFile("in.srt"), false);
    QString error;
    ASSERT_TRUE(options.SaveToFile(homeFile("mtxOptions.json"), &error)) << error.toStdString();
    // Removes the file of the previous round, which would otherwise satisfy the size check below
    // even if this run wrote nothing.
    QFile::remove(homeFile("out.mkv"));

    TMTX mux;
    // Returns while mkvmerge is still running; the caller has to keep reading until it ends.
    ASSERT_TRUE(mux.MuxOptionFile(homeFile("mtxOptions.json")));
    QByteArray log;
    while (mux.Running()) log += mux.ReadOutput(50);
    // Fetches what arrived between the last timed read and the end of the program.
    log += mux.ReadOutput();
    EXPECT_EQ(mux.ExitCode(), 0) << log.toStdString();
    EXPECT_FALSE(log.isEmpty());
    EXPECT_TRUE(QFileInfo(homeFile("out.mkv")).size() > 100);
  }
}

TEST_F(MTXRealTools, JobScriptRepeatsTheRun) {
  writeSrt(homeFile("in.srt"), 2);
  writeFile(homeFile("chapters.xml"), kChaptersXml);
  // Spaces, a single quote, $( ) and backticks all mean something to the shell, so the target is
  // only created under this name if the script quotes it properly.
  const QString target = homeFile("it's $(out) `x`.mkv");
  TMTXOptionsFile options("de");
  options.AddOption("--output", target);
  options.AddInputFiles(homeFile("in.srt"), false);
  ASSERT_TRUE(options.SaveToFile(homeFile(MTXOptionsFileName)));
  // The chapters file is named relative to the script's folder.
  ASSERT_TRUE(WriteMKVmergeBatchFile(home(), false, target, "chapters.xml"));
  QByteArray output;
  // Run from elsewhere: the script finds its files in its own folder.
  EXPECT_EQ(runProgram("/bin/sh", {homeFile(MTXScriptFileName)}, &output), 0) << output.toStdString();
  ASSERT_TRUE(QFileInfo::exists(target)) << output.toStdString();
  // The saved options do not mention chapters, so the one edition found here can only have come in
  // through the script.
  EXPECT_EQ(identifyDirectly(target)["chapters"].size(), 1u);
}
