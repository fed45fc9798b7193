// The chapter loader's runs without a window: which route each file takes, what reaches the
// editors through the load target, the four-group report, and the outside programs it runs
// (mkvmerge for MP4 files, mkvextract when the program's own Matroska reader is off).
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"
#include "headless/import/SourceFpsFiles.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/BlurayPlaylist.h"
#include "model/disc/DvdIfo.h"
#include "model/matroska/MatroskaReader.h"
#include "model/xml/XmlTree.h"

#include "headless/import/RecordingLoadTarget.h"
#include "model/disc/DiscFixtures.h"
#include "support/ChapterSetBuilder.h"
#include "support/DamagedMatroska.h"
#include "support/MatroskaEdits.h"
#include "support/Mp4Writer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <tuple>

using namespace quillon;
using namespace quillon::test;

namespace {

// Headings for the four report groups, in the index order of report.Groups: 0 takes files of an
// unknown extension, 1 (UnsupportedFormat) known extensions with a content nobody reads, 2
// (NoChapters) readable files that hold none, 3 (NotReadable) errors. The last heading reads
// "internal" here, so that is what to look for when a case checks the text of group 3.
const QStringList kTitles = {"unsupported file", "unsupported format", "no chapters", "internal"};

// A loader whose target writes one line per call, with the Matroska and tags editors there.
class LoadRunTest : public QuillonHomeTest {
protected:
  // The chapter settings and the SourceFPS list are global and outlive a test, so they are put
  // into a known state here and again in TearDown. The base class goes first because it provides
  // the home folder that the helpers below write into.
  void SetUp() override {
    QuillonHomeTest::SetUp();
    // With this value the records of Matroska files read by the program's own reader show -1 as
    // duration. A case that wants the file's real duration there has to switch it to btFalse
    // itself.
    MkChaptersSettings().LastEndTimeAsDuration = TTriState::btTrue;
    SourceFPS().Clear();
    // Editor numbers used in the cases: 1 is the Matroska editor, 2 the OGG/OGM editor, 4 the
    // converter. The drop tests at the end also use 6 for Blu-ray, 7 for DVD and 9 for tags.
    target->editor = 1;
    target->matroskaEditor = true;
    target->tagsEditor = true;
  }
  // Undoes the global state before the base class takes its own set-up down, the reverse of the
  // order in SetUp.
  void TearDown() override {
    SourceFPS().Clear();
    MkChaptersSettings().LastEndTimeAsDuration = TTriState::btTrue;
    QuillonHomeTest::TearDown();
  }

  // Runs the loader over the names in one go and hands back its report. Neither the loader's
  // options nor the recorded calls are reset in here, so a case that runs twice and compares
  // events has to clear them in between.
  TLoadReport run(const QStringList &names, bool append = false) {
    loader.FileNames = names;
    return loader.LoadChapterFiles(append);
  }
  // Writes the chapter set that the short description stands for as chapter XML. In a description
  // "E" opens an edition, "name@time" adds a chapter and ";" separates editions, so "E A@0 B@1;E
  // C@0" gives two editions that are recorded as "A,B|C". SaveToXML returns an error text, empty
  // on success; a failure marks the test as failed but the path still comes back.
  QString chapterXml(const QString &fileName, const QString &description) {
    const QString path = homeFile(fileName);
    EXPECT_TRUE(buildSet(description)->SaveToXML(path, false).isEmpty());
    return path;
  }
  // Makes a real Matroska file. Without a description it has no chapters; otherwise the set goes
  // through chapterXml first and is passed with --chapters. The XML takes the movie's name plus a
  // suffix, so two movies in one test do not share it.
  QString matroska(const QString &fileName, const QString &chapters = {}) {
    MatroskaFileOptions options;
    if (!chapters.isEmpty())
      options.globalOptions = {"--chapters", chapterXml(fileName + ".chapters.xml", chapters)};
    return makeMatroskaFile(homeFile(fileName), options);
  }
  QString text(const QString &fileName, const QByteArray &content) {
    writeFile(homeFile(fileName), content);
    return homeFile(fileName);
  }

  // The order of these members matters, because C++ initialises them as declared: the loader is
  // built from target, and the two references below bind to fields of the same object. Moving
  // target further down would make them use a pointer that is not set yet.
  std::shared_ptr<TRecordingLoadTarget> target = std::make_shared<TRecordingLoadTarget>();
  TLoadSystem loader{target};
  // The target's active editor and its record, under the names the cases use.
  int &editor = target->editor;
  // One line per call, in call order. The record grows over several runs until a case clears it.
  QStringList &events = target->calls;
};

}  // namespace

// An extension must match as a whole, with its dot: "txt" lacks the dot, ".tx" is too short,
// ".xmll" too long and ".txt " has a trailing space, and all of them are refused. Upper case makes
// no difference, which the loop checks by asking for each accepted extension a second time in
// capitals.
TEST(ExtensionGroups, EachGroupTakesItsExtensionsInAnyCase) {
  const struct {
    int group;
    QStringList in, out;
  } cases[] = {
      {fegChapterSources,
       {".xspf", ".xml", ".webmv", ".webma", ".webm", ".txt", ".tsv", ".qpf",  ".mpls",
        ".mp4",  ".mkv", ".mks",   ".mka",   ".mk3d", ".m4v", ".m4a", ".m3u8", ".m3u",
        ".json", ".ini", ".ifo",   ".dgi",   ".cue",  ".csv", ".chp", ".chf",  ".chapters"},
       {".srt", ".doc", ".wav", "txt", ".tx", ".txt ", ".xmll"}},
      {fegNameLists, {".xml", ".txt"}, {".chp", ".mkv"}},
      {fegDurationSources,
       {".xspf", ".mpls", ".mkv", ".mks", ".mka", ".mk3d", ".m3u8", ".m3u", ".dgi", ".chapters"},
       {".webm", ".xml", ".txt", ".mp4"}},
      {fegMatroska, {".mkv", ".mks", ".mka", ".mk3d"}, {".webm", ".xml"}},
      {fegMatroskaWebM, {".webmv", ".webma", ".webm", ".mkv", ".mks", ".mka", ".mk3d"}, {".xml", ".mp4"}},
      {fegTagsSources, {".xml", ".webm", ".mkv", ".mk3d"}, {".txt", ".mp4"}},
      {fegSubtitles, {".usf", ".sup", ".ssa", ".srt", ".ogx", ".idx", ".ass"}, {".sub", ".txt"}},
  };
  for (const auto &c : cases) {
    for (const QString &ext : c.in) {
      EXPECT_TRUE(TLoadSystem::CheckExtension(ext, c.group)) << c.group << " " << ext.toStdString();
      EXPECT_TRUE(TLoadSystem::CheckExtension(ext.toUpper(), c.group)) << c.group << " " << ext.toStdString();
    }
    for (const QString &ext : c.out)
      EXPECT_FALSE(TLoadSystem::CheckExtension(ext, c.group)) << ext.toStdString();
    // A file name without an extension yields an empty string, which must not count as a member of
    // any group.
    EXPECT_FALSE(TLoadSystem::CheckExtension(QString(), c.group));
  }
  // A group number outside the known ones accepts nothing, even for ".xml", which several of the
  // groups above take.
  EXPECT_FALSE(TLoadSystem::CheckExtension(".xml", 7));
  EXPECT_FALSE(TLoadSystem::CheckExtension(".xml", -1));
  // Group 0 is the format table's: every extension of a row, nothing else.
  for (const TChapterFormatInfo &row : ChapterFormatTable())
    for (const QString &ext : row.extensions) EXPECT_TRUE(CheckExtension(ext, fegChapterSources));
  // The result is in lower case and keeps the dot. The folder "a.b" is there on purpose: a search
  // for the last dot in the whole path would return ".b/film" for the second name instead of
  // nothing.
  EXPECT_EQ(FileExtensionOf("/a.b/Film.MKV"), ".mkv");
  EXPECT_EQ(FileExtensionOf("/a.b/film"), "");
}

// Each kind of source reaches the hook the Matroska editor loads it with.
TEST_F(LoadRunTest, EachSourceTakesItsRouteIntoTheMatroskaEditor) {
  // One file per route, all in a single run, so that the record also proves the order: files reach
  // the target in the order of the names. The set "E A@0 B@10" has one edition, hence "A,B"
  // without a bar in its record.
  const QString xml = chapterXml("film.xml", "E A@0 B@10");
  const QString ffprobe = text("probe.xml", R"(<ffprobe><chapters>
      <chapter id="0" time_base="1/1000" start="1500" end="2000"><tag key="title" value="One"/></chapter>
      </chapters></ffprobe>)");
  const QString ogm = text(
      "ogm.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Intro\nCHAPTER02=00:01:00.000\nCHAPTER02NAME=Two\n");
  const QString mkv = matroska("movie.mkv", "E A@0 B@1;E C@0");
  const QString bare = matroska("bare.mkv");
  const QString mp4 = writeMp4(homeFile("phone.mp4"), {{0, "Start"}, {1000, "Goal"}});
  const QString m3u =
      text("list.m3u", "#EXTM3U\n#EXTINF:120,Film\n#EXTVLCOPT:bookmarks={name=Jump,time=5}\nfilm.mkv\n");
  const TLoadReport report = run({xml, ffprobe, ogm, mkv, bare, mp4, m3u});
  // How to read the record: "list" is followed by format code, file name, chapter count and first
  // chapter name; "xml" and "mkv" by file name, duration and the chapter names, with "|" between
  // editions. A Matroska file brings a second call for its tags. The MP4 file arrives as the
  // converted copy mp4.mks under its own name, and no tags call follows it.
  EXPECT_EQ(events,
            (QStringList{"xml film.xml 0 A,B", "list 14 probe.xml 1 One", "list 5 ogm.txt 2 Intro",
                         "mkv movie.mkv -1 A,B|C", "tags movie.mkv", "mkv bare.mkv -1 ", "tags bare.mkv",
                         "mkv mp4.mks as phone.mp4 0 Start,Goal", "list 4 list.m3u 1 Jump"}));
  EXPECT_FALSE(report.HasIgnoredFiles()) << report.IgnoredText(kTitles).toStdString();
  EXPECT_EQ(report.Loaded, (QStringList{xml, ffprobe, ogm, mkv, bare, mp4, m3u}));
  // The file without chapters opened as an empty tab, and the message says it holds none.
  EXPECT_EQ(report.Recovered, QStringList{"bare.mkv:\r\n- The file holds no chapters."});
  // All seven files loaded, yet the note about bare.mkv is enough to hold the plain success
  // message back, since the user has to see that note instead.
  EXPECT_FALSE(report.WantsSuccessMessage());
  // mkvmerge's copy of the MP4 file lived in a folder of its own, which is gone.
  EXPECT_FALSE(QFileInfo::exists(homeFile("mp4.mks")));
  // The current folder is looked at as well, because an output name without a path would have
  // ended up there.
  EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("mp4.mks")));
}

// A chapterInfo file may be named .xml too, as the format table offers it.
TEST_F(LoadRunTest, ChapterInfoNamedXml) {
  const QString info = text("info.xml", R"(<?xml version="1.0"?>
<chapterInfo xml:lang="eng"><title>T</title>
<source><name>x</name><fps>25</fps><duration>00:10:00</duration></source>
<chapters><chapter time="00:00:00" name="One"/><chapter time="00:05:00" name="Two"/></chapters></chapterInfo>)");
  // Both the Matroska editor and a list editor get the same single list: format code 2, two
  // chapters, the first named "One". The record is cleared per round, as it would otherwise hold
  // the call of the round before.
  for (const int active : {1, 2}) {
    editor = active;
    events.clear();
    const TLoadReport report = run({info});
    EXPECT_EQ(events, QStringList{"list 2 info.xml 2 One"});
    EXPECT_FALSE(report.HasIgnoredFiles()) << report.IgnoredText(kTitles).toStdString();
  }
}

// ffprobe output whose chapters carry EDITION_UID tags holds several editions: the Matroska
// editor takes them as editions of one tab, a list editor as the numbered editions of one
// source, as it takes those of a Matroska file.
TEST_F(LoadRunTest, FfprobeEditionsStayApart) {
  // The editions are interleaved on purpose: the UIDs come as 11, 22, 11. Grouping must go by the
  // UID and not by neighbourhood, so A and B end up together and C alone, in the order in which
  // the UIDs first appear.
  const QByteArray json = R"({"chapters":[
    {"time_base":"1/1000","start":0,"end":1000,"tags":{"EDITION_UID":"11","title":"A"}},
    {"time_base":"1/1000","start":1000,"end":2000,"tags":{"EDITION_UID":"22","title":"C"}},
    {"time_base":"1/1000","start":1000,"end":3000,"tags":{"EDITION_UID":"11","title":"B"}}]})";
  // The same chapters as XML, with two twists: the second chapter has its title before the UID
  // tag, and the third writes the key in lower case. Neither the order of the tags nor the case of
  // the key may change the grouping.
  const QByteArray xml = R"(<ffprobe><chapters>
    <chapter time_base="1/1000" start="0" end="1000"><tag key="EDITION_UID" value="11"/><tag key="title" value="A"/></chapter>
    <chapter time_base="1/1000" start="1000" end="2000"><tag key="title" value="C"/><tag key="EDITION_UID" value="22"/></chapter>
    <chapter time_base="1/1000" start="1000" end="3000"><tag key="edition_uid" value="11"/><tag key="title" value="B"/></chapter>
    </chapters></ffprobe>)";
  // What a case needs from a list that was handed over: one line of text to compare, and the two
  // flags that tell the target where in a series of lists this one stands.
  struct Handed {
    QString line;
    bool first, last;
  };
  // The lists the target took in the last run.
  const auto takeHanded = [this] {
    // Turns the recorded lists into text and then empties the target's record, so the next call
    // returns the lists of the next run and no older ones.
    std::vector<Handed> handed;
    for (const TRecordingLoadTarget::Handed &h : target->handed) {
      QStringList names;
      for (int i = 0; i < h.list->Count(); ++i) names << h.list->GetChapter(i)->Name;
      // The three-argument form of arg() fills its places in one pass, so a percent sign in a
      // caption or chapter name is not taken for a place to fill.
      handed.push_back({QStringLiteral("%1 %2 %3%4")
                            .arg(h.list->FormatCode)
                            .arg(h.list->Caption, names.join(u','), h.append ? " append" : ""),
                        h.firstOfSeveral, h.selectLast});
    }
    target->handed.clear();
    return handed;
  };
  // The two forms differ only in their format code, 15 for JSON and 14 for XML; the rest of the
  // body must hold for both.
  for (const auto &[fileName, content, code] :
       {std::tuple{"probe.json", json, 15}, std::tuple{"probe.xml", xml, 14}}) {
    SCOPED_TRACE(fileName);
    const QString file = text(fileName, content);
    editor = 1;
    target->handed.clear();
    run({file});
    std::vector<Handed> handed = takeHanded();
    ASSERT_EQ(handed.size(), 2u);
    // Two spaces follow the code because the caption between them is empty. In the Matroska editor
    // the second edition is marked "append", which is what puts both into one tab.
    EXPECT_EQ(handed[0].line, QStringLiteral("%1  A,B").arg(code));
    EXPECT_EQ(handed[1].line, QStringLiteral("%1  C append").arg(code));

    // In a list editor the editions arrive as format 1, the code that lists from Matroska files
    // carry too, with a numbered caption. Instead of "append" the flags do the work:
    // firstOfSeveral is set on the first list, selectLast on the last.
    editor = 4;
    const TLoadReport report = run({file});
    handed = takeHanded();
    EXPECT_EQ(report.Loaded, QStringList{file});
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].line, "1 1. " + GetCmpText(Cmp::Edition) + " A,B");
    EXPECT_TRUE(handed[0].first);
    EXPECT_FALSE(handed[0].last);
    EXPECT_EQ(handed[1].line, "1 2. " + GetCmpText(Cmp::Edition) + " C");
    EXPECT_FALSE(handed[1].first);
    EXPECT_TRUE(handed[1].last);
  }
}

// One file for each way to fail. The entries of a group keep the order of the names given, so the
// lists below can be compared as a whole. The way an entry is written depends on the group: a bare
// name, a name with the reason in brackets, or in group 3 the name, a colon and the reason on a
// new line.
TEST_F(LoadRunTest, FilesThatCannotBeLoadedAreReportedInTheirGroups) {
  const QString document = text("letter.doc", "Dear reader");
  const QString unknownXml = text("other.xml", "<svg/>");
  const QString brokenXml = text("broken.xml", "<Chapters><EditionEntry>");
  const QString noFormat = text("notes.txt", "nothing to see\n");
  const QString fakeMkv = text("fake.mkv", "not a Matroska file");
  // The DVD's manager file has a known extension but no titles of its own to load, so it is
  // refused with its own wording. It comes in both spellings, as the name must be recognised
  // whatever its case.
  const QString videoManager = text("VIDEO_TS.IFO", "DVDVIDEO-VMG");
  const QString lowerManager = text("video_ts.ifo", "DVDVIDEO-VMG");
  QDir(home()).mkdir("folder.txt");  // a text file that cannot be read
  const QString unreadable = homeFile("folder.txt");
  const QString failing = chapterXml("fail.xml", "E A@0");
  // This error comes from the target and not from a reader: fail.xml is well-formed and gets as
  // far as the hook. An error that an editor returns must be reported like a read error, and the
  // file must not count as loaded.
  target->chapterXmlError = "boom";
  const TLoadReport report = run(
      {document, unknownXml, brokenXml, noFormat, fakeMkv, videoManager, lowerManager, unreadable, failing});
  EXPECT_EQ(report.Groups[0], (QStringList{"letter.doc"}));
  const QString manager = " (" + GetDlgText(Dlg::VideoManagerIfoVideoTs) + ")";
  // fake.mkv stands here without a reason, since the program's own reader merely finds that it is
  // no Matroska file. When mkvextract does the reading, the same kind of file ends up in group 3
  // with an error text.
  EXPECT_EQ(
      report.Groups[1],
      (QStringList{"other.xml (an XML file whose root element <svg> is not <Chapters>)",
                   "notes.txt (a text without a chapter time at the start of a line, so no chapter list of a "
                   "known kind)",
                   "fake.mkv", "VIDEO_TS.IFO" + manager, "video_ts.ifo" + manager}));
  EXPECT_TRUE(report.Groups[2].isEmpty());
  // XML that is not well-formed says where, as the command line does.
  ASSERT_EQ(report.Groups[3].size(), 3);
  EXPECT_TRUE(report.Groups[3][0].startsWith("broken.xml:\r\n- XML error in line 1, column "))
      << report.Groups[3][0].toStdString();
  EXPECT_EQ(report.Groups[3][1], "folder.txt:\r\n- this is a folder, not a file");
  EXPECT_EQ(report.Groups[3][2], "fail.xml:\r\n- boom");
  EXPECT_TRUE(report.Loaded.isEmpty());
  EXPECT_FALSE(report.WantsSuccessMessage());
}

// Sources refused for what they hold say why: ffprobe output without chapters, JSON that is
// none, a tags file given to a chapter editor, a CUE sheet that cannot be read.
TEST_F(LoadRunTest, RefusedSourcesSayWhy) {
  const QString emptyProbe = text("empty.json", R"({"chapters": []})");
  // The comma before the closing brace is what breaks this JSON. It stands on the second line of
  // the text, and the expected message names that line.
  const QString brokenProbe = text("broken.json", "{\"chapters\": [\n  {\"start\": 0,}\n]}");
  const QString badTimeBase = text("bad.json", R"({"chapters":[{"time_base":"bad","start":0}]})");
  const QString tags = text("tags.xml",
                            "<Tags><Tag><Targets/><Simple><Name>A</Name><String>b</String></Simple>"
                            "</Tag></Tags>");
  const QString cue = text("long.cue",
                           "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
                           "  TRACK 99999999999999 AUDIO\r\n    INDEX 01 00:10:00\r\n");
  const TLoadReport report = run({emptyProbe, brokenProbe, badTimeBase, tags, cue});
  EXPECT_EQ(report.Groups[1],
            QStringList{"tags.xml (a tags file: open it in the tags editor, Matroska Tools, Matroska Tags)"});
  // An empty "chapters" list is valid ffprobe output, so the file is reported as one without
  // chapters and not as an error or an unknown format.
  EXPECT_EQ(report.Groups[2], QStringList{"empty.json"});
  ASSERT_EQ(report.Groups[3].size(), 3);
  EXPECT_TRUE(
      report.Groups[3][0].startsWith("broken.json:\r\n- The file is no valid JSON: parse error at line 2"))
      << report.Groups[3][0].toStdString();
  EXPECT_EQ(report.Groups[3][1],
            "bad.json:\r\n- Chapter 1: its time_base \"bad\" is no fraction of two whole numbers (such as "
            "1/1000).");
  EXPECT_EQ(
      report.Groups[3][2],
      "long.cue:\r\n- Line 4: \"TRACK 99999999999999 AUDIO\" is malformed: the track number is too large.");
  EXPECT_TRUE(report.Loaded.isEmpty());
}

// A source that yields no chapter, or is of another kind than its name says, is reported with
// the reason; none reaches an editor as an empty list (which could not be saved).
TEST_F(LoadRunTest, SourcesWithoutChaptersOrOfAnotherKindSayWhy) {
  // A tab instead of a space follows FILE here, so the sheet is also a check that both separate
  // the words. Its one track is data, not AUDIO, which leaves no chapter.
  const QString dataOnly =
      text("data.cue", "FILE\t\"a.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n    INDEX 01 00:00:00\r\n");
  const QString noTracks = text("notracks.cue", "TITLE \"Album\"\r\nFILE \"a.wav\" WAVE\r\n");
  // An object where ffprobe writes an array. It would be easy to read this as an empty list, but
  // the file must be refused for its shape.
  const QString objectChapters = text("object.json", R"({"chapters":{"time_base":"1/1000","start":0}})");
  const QString noEditions = text("empty.xml", "<?xml version=\"1.0\"?>\n<Chapters/>\n");
  const QString noProbeChapters = text("probe.xml", "<ffprobe><streams/></ffprobe>");
  // The Matroska editor and the list editors take a source by different ways, so both are tried;
  // the report must be the same for either.
  for (const int activeEditor : {1, 2}) {
    SCOPED_TRACE(activeEditor);
    editor = activeEditor;
    target->handed.clear();
    const TLoadReport report = run({dataOnly, noTracks, objectChapters, noEditions, noProbeChapters});
    // The line between the two groups: a file goes here if its structure is not that of a chapter
    // source, such as ffprobe XML that has no chapters element. It goes to NoChapters if the
    // structure is right and merely empty, as with the bare Chapters element.
    EXPECT_EQ(report.Groups[TLoadReport::UnsupportedFormat],
              (QStringList{
                  "notracks.cue (a CUE sheet without a TRACK line after its FILE line, so without "
                  "chapters)",
                  "object.json (its \"chapters\" is of the JSON type object, not a list (array) of "
                  "chapters)",
                  "probe.xml (ffprobe output without chapters (ffprobe writes them with -show_chapters))"}));
    EXPECT_EQ(
        report.Groups[TLoadReport::NoChapters],
        (QStringList{"data.cue (no AUDIO track of the sheet has an INDEX line)",
                     "empty.xml (its Chapters element holds no EditionEntry, so it holds no chapter)"}));
    EXPECT_TRUE(report.Loaded.isEmpty());
    EXPECT_TRUE(target->handed.empty());
  }
}

// Each refusal names what the file is and what is read instead: ffprobe's text forms say that
// its JSON and XML are read, a CUE sheet with a malformed INDEX or TRACK line names that line.
TEST_F(LoadRunTest, RefusalsNameWhatTheFileIsAndWhatIsRead) {
  // The message has one place for the name of the form, so the five ffprobe cases below share it
  // and differ only in that word.
  const QString probeForms =
      "ffprobe output in its %1 form, which is not read: ffprobe's JSON and XML output are (ffprobe "
      "-show_chapters -of json, or -of xml)";
  struct Case {
    const char *name;
    const char *content;
    TLoadReport::Group group;
    QString entry;
  };
  const Case cases[] = {
      {"default.txt",
       "[CHAPTER]\nid=1\ntime_base=1/1000000000\nstart=0\nstart_time=0.000000\nend=5000000000\nend_time=5."
       "000000\nTAG:title=Intro\n[/CHAPTER]\n",
       TLoadReport::UnsupportedFormat, "default.txt (" + probeForms.arg("default") + ")"},
      {"probe.ini",
       "# ffprobe output\n\n[chapters.chapter.0]\nid=1\ntime_base=1/1000000000\nstart=0\nstart_time=0:00:00."
       "000000\n\n[chapters.chapter.0.tags]\ntitle=Intro\n",
       TLoadReport::UnsupportedFormat, "probe.ini (" + probeForms.arg("ini") + ")"},
      {"flat.txt", "chapters.chapter.0.id=1\nchapters.chapter.0.time_base=\"1/1000000000\"\n",
       TLoadReport::UnsupportedFormat, "flat.txt (" + probeForms.arg("flat") + ")"},
      {"compact.txt", "chapter|id=1|time_base=1/1000000000|start=0|start_time=0.000000|tag:title=Intro\n",
       TLoadReport::UnsupportedFormat, "compact.txt (" + probeForms.arg("compact") + ")"},
      {"probe.csv", "chapter,1,1/1000000000,0,0:00:00.000000,5000000000,0:00:05.000000,Intro\n",
       TLoadReport::UnsupportedFormat, "probe.csv (" + probeForms.arg("csv") + ")"},
      {"index.cue", "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00\n",
       TLoadReport::NotReadable,
       "index.cue:\r\n- Line 4: \"INDEX 01 00:00\" is malformed: an INDEX line is INDEX, its number and a "
       "time MM:SS:FF."},
      {"track.cue", "FILE \"a.wav\" WAVE\n  TRACK AUDIO\n    INDEX 01 00:00:00\n", TLoadReport::NotReadable,
       "track.cue:\r\n- Line 2: \"TRACK AUDIO\" is malformed: a TRACK line is TRACK, its number and its "
       "type."},
  };
  for (const int activeEditor : {1, 2}) {
    editor = activeEditor;
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.name) + " in editor " + std::to_string(activeEditor));
      const TLoadReport report = run({text(c.name, c.content)});
      EXPECT_TRUE(report.Loaded.isEmpty());
      EXPECT_EQ(report.Groups[c.group], QStringList{c.entry});
      // Exactly one mention in the whole text means that the file is not listed under a second
      // heading and that the reason does not repeat its name.
      EXPECT_EQ(report.IgnoredText(kTitles).count(QString::fromLatin1(c.name)), 1);
    }
  }
}

// A Matroska file without chapters opens in the Matroska editor as an empty tab for it, and the
// message says that the file holds none, under its name, whichever reader reads it.
TEST_F(LoadRunTest, AMatroskaFileWithoutChaptersSaysItHoldsNone) {
  const QString bare = matroska("bare.mkv");
  const QString webm = homeFile("bare.webm");
  // The same bytes under another extension: a WebM name must lead to the same readers and the same
  // note as a Matroska name.
  ASSERT_TRUE(QFile::copy(bare, webm));
  const QString chapters = matroska("chapters.mkv", "E A@0");
  // The own reader sees directly that there are no chapters, while the mkvextract route has to
  // conclude it from what the program delivers. Loaded files, report and notes must not show the
  // difference.
  for (const bool ownReader : {true, false}) {
    SCOPED_TRACE(ownReader ? "own reader" : "mkvextract");
    loader.OwnMatroskaReader = ownReader;
    events.clear();
    const TLoadReport report = run({bare, chapters, webm});
    EXPECT_EQ(report.Loaded, (QStringList{bare, chapters, webm}));
    EXPECT_FALSE(report.HasIgnoredFiles());
    EXPECT_EQ(report.Recovered, (QStringList{"bare.mkv:\r\n- The file holds no chapters.",
                                             "bare.webm:\r\n- The file holds no chapters."}));
    EXPECT_FALSE(report.WantsSuccessMessage());
    // Each opened as an empty tab of its own.
    for (const QString name : {"bare.mkv", "bare.webm"}) {
      // The own reader still hands over the file, with an empty list of names after the duration.
      // On the mkvextract route there is no chapter XML to hand over, so the target is asked for a
      // new tab instead.
      const QString tab = ownReader ? "mkv " + name + " -1 " : "new tab " + name;
      // filter() looks for the text anywhere in a line, so the search text has to be specific
      // enough not to hit the tags call of the same file.
      EXPECT_EQ(events.filter(tab).size(), 1) << events.join('\n').toStdString();
    }
  }
}

// What a reader had to change in a file that opened is told under the file's name, as a
// warning: an ffprobe chapter that starts before the media starts at 0.
TEST_F(LoadRunTest, WhatAReaderChangedIsToldWithTheFile) {
  // With a time base of 1/1000, a start of -1000 is one second before the media. Chapter 1 ends at
  // 500, after the beginning, and keeps its end; chapter 3 lies wholly before it and loses its end
  // too. The numbers count through the file and not per edition: chapter 3 is the second one of
  // edition 22 but is still called 3.
  const QString probe = text("probe.json", R"({"chapters":[
    {"time_base":"1/1000","start":-1000,"end":500,"tags":{"title":"A"}},
    {"time_base":"1/1000","start":1000,"end":3000,"tags":{"EDITION_UID":"22"}},
    {"time_base":"1/1000","start":-3000,"end":-2000,"tags":{"EDITION_UID":"22"}}]})");
  const QString single =
      text("single.json", R"({"chapters":[{"time_base":"1/1000","start":-1000,"end":500}]})");
  const TLoadReport report = run({probe, single});
  EXPECT_FALSE(report.HasIgnoredFiles()) << report.IgnoredText(kTitles).toStdString();
  EXPECT_EQ(report.Loaded, (QStringList{probe, single}));
  EXPECT_EQ(report.Recovered,
            (QStringList{
                "probe.json:\r\n- Chapter 1 (\"A\") starts at -00:00:01.000000000, before the media begins: "
                "it starts at 0 here.\r\n- Chapter 3 starts at -00:00:03.000000000 and ends at "
                "-00:00:02.000000000, before the media begins: it starts at 0 here and has no end.",
                "single.json:\r\n- Chapter 1 starts at -00:00:01.000000000, before the media begins: it "
                "starts at 0 here."}));
  EXPECT_FALSE(report.WantsSuccessMessage());
}

// UIDs that a chapter XML or Matroska file gives twice are renewed as it loads, and the load
// message says which, where.
TEST_F(LoadRunTest, RenewedUidsAreToldWithTheirPlace) {
  const QByteArray twice =
      "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>\n"
      "<ChapterAtom><ChapterUID>7</ChapterUID><ChapterTimeStart>0:00:00</ChapterTimeStart>"
      "</ChapterAtom>\n"
      "<ChapterAtom><ChapterUID>7</ChapterUID><ChapterTimeStart>0:00:01</ChapterTimeStart>"
      "</ChapterAtom>\n</EditionEntry></Chapters>\n";
  const QString xml = text("twice.xml", twice);
  // mkvpropedit writes both chapters with their UID (mkvmerge would merge them into one).
  const QString mkv = makeMatroskaFile(homeFile("twice.mkv"));
  // Asserted, since a failed mkvpropedit run would leave a file without chapters and make the
  // checks below fail for a misleading reason.
  ASSERT_EQ(runProgram("mkvpropedit", {mkv, "--chapters", xml}), 0);
  const TLoadReport report = run({xml, mkv});
  EXPECT_FALSE(report.HasIgnoredFiles()) << report.IgnoredText(kTitles).toStdString();
  EXPECT_EQ(report.Loaded, (QStringList{xml, mkv}));
  ASSERT_EQ(report.Recovered.size(), 2);
  // Patterns are used because the new UID is not known beforehand. Anchoring at both ends makes
  // sure that the entry holds this one note and nothing more.
  const QRegularExpression xmlNote(
      R"(^twice\.xml:\r\n- Line 4: The chapter 2 of edition 1 has the ChapterUID 7 of the chapter 1 of edition 1 )"
      R"(\(line 3\); it was given the new ChapterUID \d+\.$)");
  EXPECT_TRUE(xmlNote.match(report.Recovered[0]).hasMatch()) << report.Recovered[0].toStdString();
  // A binary file has no lines, so the place is given as a byte offset, and its value depends on
  // what the Matroska tools wrote.
  const QRegularExpression mkvNote(
      R"(^twice\.mkv:\r\n- Byte \d+: The chapter 2 of edition 1 has the ChapterUID 7 of the chapter 1 of edition 1 )"
      R"(\(byte \d+\); it was given the new ChapterUID \d+\.$)");
  EXPECT_TRUE(mkvNote.match(report.Recovered[1]).hasMatch()) << report.Recovered[1].toStdString();
  EXPECT_FALSE(report.WantsSuccessMessage());
}

// The text starts with a general heading, and then a group appears only if it has entries: here
// the first and the last group are printed and the two between them are left out, headings
// included. The folder named locked.txt serves as the unreadable file.
TEST_F(LoadRunTest, ReportTextListsTheGroupsThatHaveEntries) {
  QDir(home()).mkdir("locked.txt");
  const TLoadReport report = run({text("a.doc", "x"), homeFile("locked.txt")});
  const QString textOut = report.IgnoredText(kTitles);
  const QString expectedStart =
      GetDlgText(Dlg::FilesIgnored) +
      "\r\n\r\n--- unsupported file ---\r\na.doc\r\n--- internal ---\r\nlocked.txt:\r\n- ";
  EXPECT_TRUE(textOut.startsWith(expectedStart)) << textOut.toStdString();
  EXPECT_FALSE(textOut.contains("unsupported format"));
  // Without entries even the general heading is missing, so an empty text can be taken to mean
  // that there is nothing to show.
  EXPECT_TRUE(TLoadReport().IgnoredText(kTitles).isEmpty());
}

TEST_F(LoadRunTest, MatroskaFilesWithoutChaptersAndAppending) {
  const QString bare = matroska("bare.mkv");
  const QString chapters = matroska("chapters.mkv", "E A@0");
  // Appending changes what happens to a file without chapters. In a normal run it opens as an
  // empty tab and is noted as recovered; here there is nothing to add to the current tab, so it
  // goes to the group without chapters and no call is made for it.
  TLoadReport report = run({bare, chapters}, true);
  EXPECT_EQ(events, (QStringList{"mkv chapters.mkv append -1 A", "tags chapters.mkv"}));
  EXPECT_EQ(report.Groups[2], (QStringList{"bare.mkv"}));

  // The list editors get one list per edition; a file without chapters has none to give.
  events.clear();
  editor = 2;
  // The two editions become two calls with the same file name, and the count in each is that of
  // its own edition: 1 for A, 2 for B and C.
  report = run({matroska("two.mkv", "E A@0;E B@0 C@1"), bare});
  EXPECT_EQ(events, (QStringList{"list 1 two.mkv 1 A", "list 1 two.mkv 2 B"}));
  EXPECT_EQ(report.Groups[2], (QStringList{"bare.mkv"}));
}

// A damaged Matroska file is never shown as one without chapters: what the reader can read past
// the damage is loaded and the damage reported with its place; when the chapters cannot be
// found at all, the file is an error.
TEST_F(LoadRunTest, DamagedMatroskaFilesAreReportedNotOpenedAsEmpty) {
  // All three files are made from one intact file, so a difference in the outcome comes from the
  // damage alone. The seek file loses an entry that leads to the chapters, the cut file ends
  // inside them, and in the last file they cannot be read.
  const QByteArray intact = matroskaWithChapters(home());
  const QString seek = text("seek.mkv", damageMatroska(intact, MatroskaDamage::SeekEntryOverwritten).bytes);
  const DamagedMatroska cut = damageMatroska(intact, MatroskaDamage::CutInsideTheChapters);
  const QString cutFile = text("cut.mkv", cut.bytes);
  const QString lost = text("lost.mkv", damageMatroska(intact, MatroskaDamage::ChaptersUnreadable).bytes);
  QStringList allChapters;
  // Builds "Chapter 01" to "Chapter 26", padded with a zero to two digits as in the intact file.
  for (int i = 1; i <= 26; ++i) allChapters << QStringLiteral("Chapter %1").arg(i, 2, 10, QLatin1Char('0'));

  for (const int listEditor : {1, 2}) {
    SCOPED_TRACE(listEditor == 1 ? "Matroska editor" : "OGG/OGM editor");
    editor = listEditor;
    events.clear();
    const TLoadReport report = run({seek, cutFile, lost});
    // At least two calls must be there before the first two are looked at. The exact number
    // differs by editor and is asserted in the branches.
    ASSERT_GE(events.size(), 2) << events.join('\n').toStdString();
    // The damaged seek entry costs no chapter: all 26 arrive. For the cut file only the start of
    // the record is compared, because how many chapters lie before the cut depends on the file. It
    // is also the one without a tags call, hence three calls and not four.
    if (listEditor == 1) {
      EXPECT_EQ(events[0], "mkv seek.mkv -1 " + allChapters.join(','));
      EXPECT_EQ(events[1], "tags seek.mkv");
      ASSERT_EQ(events.size(), 3) << events.join('\n').toStdString();
      EXPECT_TRUE(events[2].startsWith("mkv cut.mkv -1 Chapter 01,")) << events[2].toStdString();
    } else {
      EXPECT_EQ(events[0], "list 1 seek.mkv 26 Chapter 01");
      ASSERT_EQ(events.size(), 2) << events.join('\n').toStdString();
      EXPECT_TRUE(events[1].startsWith("list 1 cut.mkv ")) << events[1].toStdString();
    }
    EXPECT_EQ(report.Loaded, (QStringList{seek, cutFile}));
    ASSERT_EQ(report.Recovered.size(), 2);
    EXPECT_TRUE(report.Recovered[0].startsWith("seek.mkv:\r\n- Damaged Matroska data at byte "))
        << report.Recovered[0].toStdString();
    EXPECT_TRUE(report.Recovered[1].contains(QString::number(cut.damageStart - 1)))
        << report.Recovered[1].toStdString();
    ASSERT_EQ(report.Groups[3].size(), 1);
    EXPECT_TRUE(report.Groups[3][0].startsWith("lost.mkv:\r\n- Damaged Matroska data at byte "))
        << report.Groups[3][0].toStdString();
    EXPECT_TRUE(report.Groups[2].isEmpty());
    EXPECT_FALSE(report.WantsSuccessMessage());
    // ProblemText joins both kinds of news: first the ignored files under their group headings,
    // then the recovered ones under the heading passed as second argument, which must come last.
    const QString message = report.ProblemText(kTitles, "warnings");
    EXPECT_TRUE(message.contains("--- internal ---\r\nlost.mkv:")) << message.toStdString();
    EXPECT_TRUE(message.endsWith("--- warnings ---\r\n" + report.Recovered.join("\r\n")))
        << message.toStdString();
  }
  // Only recovered files: the message has no heading of ignored files.
  editor = 1;
  const TLoadReport recovered = run({seek});
  EXPECT_TRUE(recovered.ProblemText(kTitles, "warnings").startsWith("--- warnings ---\r\nseek.mkv:"));
}

// A chapter whose name or UID runs past the element that holds it costs that value, not the
// chapters after it: the tab holds every chapter, and the load says what the damage cost.
TEST_F(LoadRunTest, AValueThatRunsPastItsChapterCostsNoOtherChapter) {
  // 0x85 is the Matroska ID of a chapter's name and 0x73C4 that of its UID. The 2 picks the third
  // name, counted from zero, which is why entry 2 of the expected names changes below.
  const QByteArray intact = matroskaWithChapters(home());
  const QString name = text("name.mkv", withSizeRunningPast(intact, 0x85, 2, 3));
  const QString uid = text("uid.mkv", withSizeRunningPast(intact, 0x73C4, 5, 3));
  QStringList allChapters;
  for (int i = 1; i <= 26; ++i) allChapters << QStringLiteral("Chapter %1").arg(i, 2, 10, QLatin1Char('0'));
  QStringList withoutThird = allChapters;
  withoutThird[2] = "Chapter";  // the name a display gets without its ChapterString

  editor = 1;
  const TLoadReport report = run({name, uid});
  // The lost UID does not show in the names, so the second file has its full list. Both files also
  // get their tags read, as the damage stays inside one chapter.
  EXPECT_EQ(events, (QStringList{"mkv name.mkv -1 " + withoutThird.join(','), "tags name.mkv",
                                 "mkv uid.mkv -1 " + allChapters.join(','), "tags uid.mkv"}));
  EXPECT_EQ(report.Loaded, (QStringList{name, uid}));
  ASSERT_EQ(report.Recovered.size(), 2);
  EXPECT_TRUE(report.Recovered[0].startsWith("name.mkv:\r\n- Damaged Matroska data at byte "))
      << report.Recovered[0].toStdString();
  EXPECT_FALSE(report.WantsSuccessMessage());
}

// Valid files that in-place editors and later Matroska versions leave: a Void where a chapter's
// UID was, a UID of an ID this reader does not know. Every chapter opens (the one without a UID
// gets a new one) and nothing is called damage; the element that a save leaves out is named.
TEST_F(LoadRunTest, AVoidOrAnUnknownElementInAChapterCostsNoChapter) {
  const QByteArray intact = matroskaWithChapters(home());
  const ElementParts uid = partsOf(intact, 0x73C4, 1);
  // The Void takes up exactly as many bytes as the UID element did, so the sizes of the enclosing
  // elements and the places of everything behind it remain right. A shorter one would be damage
  // and not a valid file.
  const QString voided = text("void.mkv", withElement(intact, uid, voidOf(uid.total())));
  // 0x72C4 has two bytes like the real ID, so changing it in place moves nothing either.
  const QString unknown = text("unknown.mkv", withID(intact, uid, 0x72C4));
  QStringList allChapters;
  for (int i = 1; i <= 26; ++i) allChapters << QStringLiteral("Chapter %1").arg(i, 2, 10, QLatin1Char('0'));

  editor = 1;
  const TLoadReport report = run({voided, unknown});
  EXPECT_EQ(events, (QStringList{"mkv void.mkv -1 " + allChapters.join(','), "tags void.mkv",
                                 "mkv unknown.mkv -1 " + allChapters.join(','), "tags unknown.mkv"}));
  EXPECT_EQ(report.Loaded, (QStringList{voided, unknown}));
  // One note for two files: padding is normal and void.mkv is not mentioned. The unknown element
  // is, because a save would drop it, and the note gives the offset at which the UID element used
  // to start.
  EXPECT_EQ(
      report.Recovered,
      QStringList("unknown.mkv:\r\n- Byte " + QString::number(uid.at.start) +
                  ": an element that this program does not know (ID 0x72C4, 11 bytes) was passed over; a "
                  "save into the file leaves it out."));
}

TEST_F(LoadRunTest, EditionDurationsFollowTheLastEndTimeSetting) {
  // The file's own duration (three one-second subtitles) replaces the edition durations unless
  // the last end times are kept as durations.
  const QString mkv = matroska("movie.mkv", "E A@0");
  // With this setting off, the record has the duration of the file itself in nanoseconds where it
  // otherwise shows -1.
  MkChaptersSettings().LastEndTimeAsDuration = TTriState::btFalse;
  run({mkv});
  ASSERT_EQ(events.size(), 2);
  // The record reads "mkv movie.mkv duration names", so the third field, index 2, is the duration.
  // Text that is no number gives 0 and fails the next check.
  const int64_t duration = events[0].section(' ', 2, 2).toLongLong();
  // The three subtitles make about three seconds. The range from two to four leaves room for how
  // the muxer rounds the end.
  EXPECT_GE(duration, sec(2)) << events[0].toStdString();
  EXPECT_LT(duration, sec(4)) << events[0].toStdString();
}

TEST_F(LoadRunTest, Mp4FilesGoThroughAChaptersOnlyCopy) {
  // An MP4 file without chapters does not open an empty tab, although a Matroska file would in the
  // same editor. It is reported in the group without chapters.
  const QString none = writeMp4(homeFile("none.mp4"), {});
  const QString broken = text("broken.mp4", "this is no MP4 file at all");
  // A user's own file of the copy's name is never touched.
  writeFile(homeFile("mp4.mks"), "mine");
  // The current folder is made the one with the user's mp4.mks, so a copy written under a relative
  // name would overwrite that file and be noticed at the end.
  QDir::setCurrent(home());
  const TLoadReport report = run({none, broken});
  EXPECT_TRUE(events.isEmpty()) << events.join("\n").toStdString();
  EXPECT_EQ(report.Groups[2], (QStringList{"none.mp4"}));
  // A failed mkvmerge run is an error with mkvmerge's own words, never a success.
  ASSERT_EQ(report.Groups[3].size(), 1);
  EXPECT_TRUE(report.Groups[3][0].startsWith("broken.mp4:\r\n- ")) << report.Groups[3][0].toStdString();
  // The prefix alone would also pass the check before this one. Asking for more than ten further
  // characters makes sure that a real message follows it.
  EXPECT_GT(report.Groups[3][0].size(), QString("broken.mp4:\r\n- ").size() + 10);
  EXPECT_FALSE(report.WantsSuccessMessage());
  EXPECT_EQ(readFile(homeFile("mp4.mks")), "mine");

  editor = 3;
  events.clear();
  run({writeMp4(homeFile("phone.mp4"), {{0, "Start"}, {2000, "Goal"}})});
  // A list editor gets the chapters under the MP4 file's name and with a format code of their own,
  // 43. Nothing of the Matroska copy in between shows in the record.
  EXPECT_EQ(events, (QStringList{"list 43 phone.mp4 2 Start"}));
}

TEST_F(LoadRunTest, MkvextractRouteWhenTheOwnReaderIsOff) {
  loader.OwnMatroskaReader = false;
  const QString mkv = matroska("movie.mkv", "E A@0 B@1");
  const QString bare = matroska("bare.mkv");
  const QString fake = text("fake.mkv", "not Matroska");
  // A decoy: mkvextract's output is a chapters.xml too, and the current folder is set to this one.
  // The file must still have its old content after the run, and no tags.xml may be left beside it.
  writeFile(homeFile("chapters.xml"), "a user's file");
  QDir::setCurrent(home());
  const TLoadReport report = run({mkv, bare, fake});
  ASSERT_EQ(events.size(), 4) << events.join("\n").toStdString();
  // The chapters arrive as XML here, so the hook is "xml" and not "mkv", but under the movie's
  // name. The duration between name and chapters varies, hence the checks of start and end.
  EXPECT_TRUE(events[0].startsWith("xml movie.mkv ")) << events[0].toStdString();
  EXPECT_TRUE(events[0].endsWith(" A,B")) << events[0].toStdString();
  EXPECT_GT(events[0].section(' ', 2, 2).toLongLong(), sec(2));  // the identified duration
  EXPECT_EQ(events[1], "tags xml movie.mkv 1");
  EXPECT_EQ(events[2], "new tab bare.mkv");
  EXPECT_EQ(events[3], "tags xml bare.mkv 1");
  // mkvextract refuses a file that is no Matroska: an error, not an empty tab for it.
  ASSERT_EQ(report.Groups[3].size(), 1);
  EXPECT_TRUE(report.Groups[3][0].startsWith("fake.mkv:\r\n- ")) << report.Groups[3][0].toStdString();
  EXPECT_EQ(readFile(homeFile("chapters.xml")), "a user's file");
  EXPECT_FALSE(QFileInfo::exists(homeFile("tags.xml")));
}

// What the target says is not there takes nothing: without the tags editor a Matroska file's
// tags stay unread, without the Matroska editor its sources are unsupported or failed loads
// (mkvextract's chapters are a format nobody reads then, and no empty tab opens).
TEST_F(LoadRunTest, EditorsThatAreNotThereTakeNothing) {
  const QString xml = chapterXml("film.xml", "E A@0");
  const QString mkv = matroska("movie.mkv", "E A@0");
  const QString bare = matroska("bare.mkv");
  // The tags call is the one thing that disappears; the chapters load as before.
  target->tagsEditor = false;
  run({mkv});
  EXPECT_EQ(events, QStringList{"mkv movie.mkv -1 A"});

  target->matroskaEditor = false;
  // The result depends on the route. The own reader opens the file itself, so a missing editor
  // makes it a failed load. With mkvextract the result is a chapter XML, which is now as
  // unsupported as film.xml, and bare.mkv simply has no chapters.
  const struct {
    bool ownReader;
    QStringList unsupported, noChapters, failed;
  } cases[] = {
      {true, {"film.xml"}, {}, {"movie.mkv:", "bare.mkv:"}},
      {false, {"film.xml", "movie.mkv"}, {"bare.mkv"}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ownReader ? "own reader" : "mkvextract");
    loader.OwnMatroskaReader = c.ownReader;
    events.clear();
    const TLoadReport report = run({xml, mkv, bare});
    EXPECT_TRUE(events.isEmpty()) << events.join('\n').toStdString();
    EXPECT_TRUE(report.Loaded.isEmpty());
    EXPECT_EQ(report.Groups[TLoadReport::UnsupportedFormat], c.unsupported);
    EXPECT_EQ(report.Groups[TLoadReport::NoChapters], c.noChapters);
    QStringList failed;
    // Keeps what stands before the first line break, the file name with its colon, so the wording
    // of the errors can change without touching this case.
    for (const QString &entry : report.Groups[TLoadReport::NotReadable]) failed << entry.section('\r', 0, 0);
    EXPECT_EQ(failed, c.failed);
  }
}

TEST_F(LoadRunTest, FrameBasedFilesWaitForTheirPanel) {
  // The times in such a file are frame numbers; they become chapter times once a frame rate is
  // known. Hence it cannot go straight to an editor and has to wait in SourceFPS for its rate.
  const QString qp = text("cuts.txt", "0 I\n1500 I -1\n");
  const QString ogm = text("ogm.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Intro\n");
  // Without the frame-files panel such a file cannot be read here.
  TLoadReport report = run({qp});
  EXPECT_EQ(report.Groups[1], (QStringList{"cuts.txt"}));
  EXPECT_TRUE(SourceFPS().IsEmpty());

  target->frameFilesPanel = true;
  // A left-over entry that the new run must drop. If it stayed, the count below would be 2 and the
  // panel would offer a file of an earlier run.
  SourceFPS().Add(std::make_unique<TSimpleChaps>());  // from an earlier run
  report = run({qp, ogm});
  ASSERT_EQ(SourceFPS().Count(), 1);
  EXPECT_EQ(SourceFPS().GetEntry(0)->FormatCode, ChapterFormat::X264Qp);
  EXPECT_EQ(SourceFPS().GetEntry(0)->FileName, qp);
  EXPECT_EQ(report.FrameFiles, 1);
  // The success message is due to ogm.txt, which went straight to the editor. The waiting file
  // alone would not bring one.
  EXPECT_TRUE(report.WantsSuccessMessage());
  // Only frame-based files: their panel opens, no success message.
  EXPECT_FALSE(run({qp}).WantsSuccessMessage());
}

// Text that is no chapter list is refused with the line that fits none: ffprobe's text forms
// and mkvinfo's output hold times, but not at the start of their lines as a short time list
// does. A list of frame timecodes is one, and waits for its frame rate as in a ".csv".
TEST_F(LoadRunTest, TextThatIsNoChapterListIsRefusedNamingItsLine) {
  // ffprobe's text forms are named as such, with the forms that are read.
  QStringList names;
  // Filled side by side with the names, one reason per refused file in the same order, so that the
  // whole group can be compared at once.
  QStringList reasons;
  for (const char *form : {"default", "flat", "compact"}) {
    const QString fixture = QStringLiteral("ffprobe-%1.txt").arg(QLatin1String(form));
    // The fixture is copied into the home folder and loaded from there, under the name that the
    // expected reason repeats.
    names << text(fixture, readFile(fixturePath(QStringLiteral("chaptertext/") + fixture)));
    reasons << QStringLiteral(
                   "%1 (ffprobe output in its %2 form, which is not read: ffprobe's JSON and XML output "
                   "are (ffprobe -show_chapters -of json, or -of xml))")
                   .arg(fixture, QLatin1String(form));
  }
  names << text("mkvinfo.txt", readFile(fixturePath(QStringLiteral("chaptertext/mkvinfo.txt"))));
  reasons << QStringLiteral(
      "mkvinfo.txt (a text that is no chapter list of a known kind: its line 16 (\"| + Duration: "
      "00:01:31.000000000\") holds a time, but fits none of them)");
  names << text("words.txt", "Chapters\nIntro\nPart two\n");
  reasons << "words.txt (a text without a chapter time at the start of a line, so no chapter list of a known "
             "kind)";
  target->frameFilesPanel = true;
  // Hours, minutes, seconds and frames. At 25 frames per second 00:00:12:05 is 12 + 5/25 = 12.2 s,
  // and 00:05:00:12 is 300 + 12/25 = 300.48 s, the nanoseconds checked at the end.
  const QByteArray timecodes = "00:00:12:05\n00:05:00:12\n";
  const QString txt = text("timecodes.txt", timecodes);
  const QString csv = text("timecodes.csv", timecodes);
  const TLoadReport report = run(names + QStringList{txt, csv});
  EXPECT_EQ(report.Groups[TLoadReport::UnsupportedFormat], reasons);
  // Files that wait for a frame rate count neither as loaded nor as refused, and no list has been
  // handed to the target for them.
  EXPECT_TRUE(report.Loaded.isEmpty());
  EXPECT_TRUE(target->handed.empty());
  ASSERT_EQ(SourceFPS().Count(), 2);
  // The bytes are the same, so it is the extension that decides between the two formats. The frame
  // rate must lead to the same times for both.
  EXPECT_EQ(SourceFPS().GetEntry(0)->FormatCode, ChapterFormat::FrameTimecodeList);
  EXPECT_EQ(SourceFPS().GetEntry(1)->FormatCode, ChapterFormat::SonicCinevision);
  for (int index = 0; index < 2; ++index) {
    TSimpleChaps *list = SourceFPS().GetEntry(index);
    // Stands in for the choice made in the panel. The rate has to be set before
    // LoadFrameBasedChapters, which needs it to turn frames into times and returns 0 on success.
    list->Fps = 25;
    ASSERT_EQ(loader.LoadFrameBasedChapters(*list), 0);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->GetChapter(0)->StartNs, 12200000000);
    EXPECT_EQ(list->GetChapter(1)->StartNs, 300480000000);
  }
}

// A line with a time that the reader passes over is named under the file, as a warning.
TEST_F(LoadRunTest, ALineWithATimeThatIsNotReadIsAWarning) {
  // The fifth line is indented and has spaces around the equals sign, so it is not a chapter line
  // of this format. The note quotes it without the indent. The name line that follows has no time
  // in it and gets no note of its own.
  const QString ogm = text("ogm.txt",
                           "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Intro\nCHAPTER02=00:01:00.000\n"
                           "CHAPTER02NAME=Two\n  CHAPTER03 = 00:02:00.000\nCHAPTER03NAME=Three\n");
  const TLoadReport report = run({ogm});
  EXPECT_FALSE(report.HasIgnoredFiles()) << report.IgnoredText(kTitles).toStdString();
  EXPECT_EQ(report.Loaded, QStringList{ogm});
  EXPECT_EQ(report.Recovered,
            QStringList{"ogm.txt:\r\n- Line 5: \"CHAPTER03 = 00:02:00.000\" holds a time but was "
                        "not read: it is no chapter line of this format."});
  EXPECT_FALSE(report.WantsSuccessMessage());
  ASSERT_EQ(target->handed.size(), 1u);
  EXPECT_EQ(target->handed[0].list->Count(), 2);
}

TEST_F(LoadRunTest, DiscItemsGoToTheirPanelOrAreLoadedTitleByTitle) {
  MplsItem item;
  item.clip = "00055";
  item.in = 0;
  // Playlist times count 45000 ticks per second, so the clip runs for 600 s and the second mark of
  // 00002.mpls lies at one minute.
  item.out = 45000 * 600;
  QDir().mkpath(homeFile("BDMV/PLAYLIST"));
  const QString b = homeFile("BDMV/PLAYLIST/00002.mpls");
  const QString a = homeFile("BDMV/PLAYLIST/00001.mpls");
  writeFile(b, writeMpls({item}, {{1, 0, 0}, {1, 0, 45000 * 60}}));
  writeFile(a, writeMpls({item}, {{1, 0, 0}}));
  IfoFile ifo;
  IfoPgc pgc;
  // The title's time is the sum of its two cells, 10 s and 20 s. The program map then names the
  // first cell of each program, counted from 1, which gives two chapters.
  pgc.time = secondsTime(30);
  for (int s : {10, 20}) {
    IfoCell cell;
    cell.time = secondsTime(s);
    pgc.cells.push_back(cell);
  }
  pgc.programMap = {1, 2};
  ifo.pgcs = {pgc};
  QDir().mkpath(homeFile("VIDEO_TS"));
  const QString vts = homeFile("VIDEO_TS/VTS_01_0.IFO");
  writeFile(vts, writeIfo(ifo));

  target->discPanel = true;
  TLoadReport report = run({b, vts, a});
  // The playlists come back sorted by name although 00002 was given first, and title sets are kept
  // in a list of their own. Nothing is loaded yet, since the panel lets the user choose; that is
  // also why there is no success message.
  EXPECT_EQ(report.Playlists, (QStringList{a, b}));
  EXPECT_EQ(report.TitleSets, (QStringList{vts}));
  EXPECT_TRUE(events.isEmpty());
  EXPECT_FALSE(report.WantsSuccessMessage());

  target->discPanel = false;
  report = run({b, vts});
  // Without the panel the titles go to the editor as lists, in the order given. A playlist's
  // chapter is named after its clip, 00055 plus ".m2ts"; the DVD's chapters have no name, so the
  // record ends with a space.
  EXPECT_EQ(events, (QStringList{"list 40 00002.mpls 2 00055.m2ts", "list 41 VTS_01_0.IFO 2 "}));
  EXPECT_TRUE(report.Playlists.isEmpty());
  EXPECT_TRUE(report.WantsSuccessMessage());
}

// The window loads a file per step and handles its events between two: a step loads exactly
// one file, and names given for a later run meanwhile do not change this one.
TEST_F(LoadRunTest, AStepwiseRunLoadsOneFileAtATimeFromTheNamesItWasGiven) {
  const QString first = text("a.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=A\n");
  const QString second = text("b.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=B\n");
  const QString intruder = text("c.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=C\n");
  loader.FileNames = {first, second};
  // This call fixes the names of the run. Whatever is assigned to FileNames afterwards belongs to
  // a later one, which the next line tests.
  loader.BeginChapterRun(false);
  loader.FileNames = {intruder};
  // The result tells whether another file is waiting, not whether this one could be loaded. So it
  // is false after the second of two files although that one loads well.
  EXPECT_TRUE(loader.LoadNextChapterFile());
  EXPECT_EQ(events, (QStringList{"list 5 a.txt 1 A"}));
  EXPECT_FALSE(loader.LoadNextChapterFile());
  EXPECT_EQ(events, (QStringList{"list 5 a.txt 1 A", "list 5 b.txt 1 B"}));
  const TLoadReport report = loader.EndChapterRun();
  // Counts the names taken at the start: two, and not the single one that FileNames holds by now.
  EXPECT_EQ(report.NameCount, 2);
  EXPECT_EQ(report.Loaded, (QStringList{first, second}));
}

TEST_F(LoadRunTest, TheConverterStopsAfterItsFirstListWithoutDirectSave) {
  // The converter has room for one list at a time. Unless the target saves each list as it comes,
  // a second one would replace the first before the user has seen it, so the run ends after a.txt
  // and says so in StoppedEarly.
  editor = 4;
  const QStringList names = {text("a.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=A\n"),
                             text("b.txt", "CHAPTER01=00:00:00.000\nCHAPTER01NAME=B\n")};
  TLoadReport report = run(names);
  EXPECT_EQ(events, (QStringList{"list 5 a.txt 1 A"}));
  EXPECT_TRUE(report.StoppedEarly);
  EXPECT_TRUE(report.WantsSuccessMessage());
  events.clear();
  target->savesEveryList = true;
  report = run(names);
  EXPECT_EQ(events.size(), 2);
  EXPECT_FALSE(report.StoppedEarly);
}

TEST_F(LoadRunTest, ACancelledSingleFileShowsNoMessage) {
  // A kind of 0 is the target's answer for a cancelled question about the key frames. The file
  // then counts neither as loaded nor as ignored, and the result code 4 is what marks the cancel.
  target->keyframeKind = 0;
  const QString dgi =
      text("movie.dgi",
           "DGAVCIndexFileNV16 DGIndexNV 2053.0.0.200 X64\r\n\r\nx\r\n\r\n0: 1\r\n\r\nFPS 24000 / 1001\r\n");
  TLoadReport report = run({dgi});
  EXPECT_FALSE(report.HasIgnoredFiles());
  EXPECT_EQ(report.LastResult, 4);
  EXPECT_FALSE(report.WantsSuccessMessage());
  EXPECT_TRUE(events.isEmpty());
  // A run without names loads nothing, so it must not claim success either.
  EXPECT_FALSE(run({}).WantsSuccessMessage());
}

// ---- Entry points

TEST_F(LoadRunTest, CommandLineArguments) {
  const QString a = text("a.txt", "x");
  const QString b = text("b.txt", "x");
  EXPECT_TRUE(loader.SetFilesFromCommandLine(a));
  EXPECT_EQ(loader.FileNames, (QStringList{a}));
  // Bars separate several names. A name whose file does not exist is dropped without an error and
  // the others keep their order; the call returns false only when nothing is left to load.
  EXPECT_TRUE(loader.SetFilesFromCommandLine(a + "|" + homeFile("missing.txt") + "|" + b));
  EXPECT_EQ(loader.FileNames, (QStringList{a, b}));
  // A bar in the first place loads nothing, whatever follows it.
  EXPECT_FALSE(loader.SetFilesFromCommandLine("|" + a));
  EXPECT_FALSE(loader.SetFilesFromCommandLine(homeFile("missing.txt")));
  QDir().mkpath(homeFile("disc/VIDEO_TS"));
  // The content is no real IFO data, so the names alone decide here. Of a disc folder the title
  // set is taken, while VIDEO_TS.IFO, the manager that the loader would refuse, is left out.
  writeFile(homeFile("disc/VIDEO_TS/VTS_01_0.IFO"), "x");
  writeFile(homeFile("disc/VIDEO_TS/VIDEO_TS.IFO"), "x");
  EXPECT_TRUE(loader.SetFilesFromCommandLine(homeFile("disc")));
  EXPECT_EQ(loader.FileNames, (QStringList{homeFile("disc/VIDEO_TS/VTS_01_0.IFO")}));
  // A folder that looks like a Blu-ray disc but has no playlist offers nothing to load.
  QDir().mkpath(homeFile("empty/BDMV"));
  EXPECT_FALSE(loader.SetFilesFromCommandLine(homeFile("empty")));
}

TEST_F(LoadRunTest, PlayingTimeProbe) {
  const QString mkv = matroska("movie.mkv");
  // Status 0 means that a duration was found; other values are error codes and come with a text.
  // Both Matroska readers must succeed on the same file, and a playlist of media files gets its
  // duration from its EXTINF entries.
  const struct {
    bool ownReader;
    QString file;
    int status;
    bool hasDuration;
  } cases[] = {
      {true, mkv, 0, true},
      {false, mkv, 0, true},
      {true, text("fake.mkv", "no"), 1, false},
      {true, text("broken.mpls", "MPLS0200"), 200, false},
      {true, text("film.m3u", "#EXTM3U\n#EXTINF:120,Film\n#EXTVLCOPT:bookmarks={name=J,time=5}\nf.mkv\n"), 0,
       true},
  };
  for (const auto &c : cases) {
    loader.OwnMatroskaReader = c.ownReader;
    TMediaDuration result;
    loader.GetMediaDuration(c.file, result);
    EXPECT_EQ(result.Status, c.status) << c.file.toStdString() << " " << result.ErrorText.toStdString();
    EXPECT_EQ(result.Duration > 0, c.hasDuration) << c.file.toStdString();
    EXPECT_EQ(result.ErrorText.isEmpty(), c.status == 0) << c.file.toStdString();
  }
  // Uses the fake.mkv that the table above wrote, and the own reader, which its last row has left
  // switched on.
  TMediaDuration fake;
  loader.GetMediaDuration(homeFile("fake.mkv"), fake);
  EXPECT_EQ(fake.ErrorText, GetDlgText(Dlg::FileNotValidMatroskaFile));
}

TEST_F(LoadRunTest, ClipboardTakesOnlyTheTwoListsMadeForIt) {
  // Result 0 means read and 1 refused. The CHAPTER01 list is one that loads well from a file, so
  // its refusal shows that the clipboard has a narrower choice of formats. A refused text must
  // leave the list empty.
  const struct {
    QString text;
    int result;
    int count;
  } cases[] = {
      {"00:00:00.000 : en:Intro / de:Einleitung\n00:05:00.000 : en:Scene\n\n", 0, 2},
      {"0:00 Intro\n4:30 Scene\n", 0, 2},
      {"CHAPTER01=00:00:00.000\nCHAPTER01NAME=Intro\n", 1, 0},
      {"just some words", 1, 0},
  };
  for (const auto &c : cases) {
    TSimpleChaps list;
    EXPECT_EQ(loader.ParseClipboardText(c.text, list), c.result) << c.text.toStdString();
    EXPECT_EQ(list.Count(), c.count) << c.text.toStdString();
  }
}

TEST_F(LoadRunTest, DiscTitlesAsLists) {
  MplsItem item;
  item.out = 45000 * 100;
  QDir().mkpath(homeFile("BDMV/PLAYLIST"));
  const QString path = homeFile("BDMV/PLAYLIST/00001.mpls");
  // At 45000 ticks per second the clip lasts 100 s and the marks lie at 0, 50 and 99 s.
  writeFile(path, writeMpls({item}, {{1, 0, 0}, {1, 0, 45000 * 50}, {1, 0, 45000 * 99}}));
  TmplsParser playlist(path);
  ASSERT_TRUE(playlist.ParseWithChapters());
  TSimpleChaps all;
  ASSERT_TRUE(loader.LoadFromPlaylist(playlist, all));
  EXPECT_EQ(all.Count(), 3);
  EXPECT_EQ(all.FormatCode, ChapterFormat::BluRayPlaylist);
  EXPECT_EQ(all.DurationNs, sec(100));
  EXPECT_EQ(all.GetChapter(1)->StartNs, sec(50));
  // The same parser is used again with the flag set, so the third mark, one second before the end,
  // is the only thing that may disappear.
  playlist.RemoveLastChapter = true;  // the last mark lies too close to the end
  TSimpleChaps fewer;
  ASSERT_TRUE(loader.LoadFromPlaylist(playlist, fewer));
  EXPECT_EQ(fewer.Count(), 2);

  TPGCTable title;
  title.ProgramCount = 3;
  // Three starts in a title of 30 s, the last at 29 s. With RemoveLastChapter set, two chapters
  // remain, as with the playlist.
  title.ChapterStarts = {0, sec(10), sec(29)};
  title.PlaybackTime = sec(30);
  title.RemoveLastChapter = true;
  TSimpleChaps dvd;
  // The chapters come from the title table and the path merely labels the list, so no such file
  // has to exist. FileExt keeps the capitals of the name, unlike the result of FileExtensionOf.
  ASSERT_TRUE(loader.LoadFromIFOTitle("/d/VTS_01_0.IFO", "Title 1", title, dvd));
  EXPECT_EQ(dvd.Count(), 2);
  EXPECT_EQ(dvd.FormatCode, ChapterFormat::DvdTitle);
  EXPECT_EQ(dvd.TitleName, "Title 1");
  EXPECT_EQ(dvd.FileExt, ".IFO");
  EXPECT_EQ(dvd.DurationText, "00:00:30.000000000");
}

TEST_F(LoadRunTest, DGIndexKeyFramesKeepTheirFrameNumbers) {
  loader.KeyFrameOption = 4;
  TSimpleChaps list;
  list.FileName = text("movie.dgi",
                       "DGMPGIndexFileNV16 DGIndexNV 2053.0.0.200 X64\r\n\r\nx\r\n\r\n0: 1\r\n\r\n"
                       "24:FRM I\r\n48:FRM I\r\n\r\nFPS 25 / 1\r\n");
  list.Text = "old";
  ASSERT_TRUE(loader.LoadDGIndexFile(list));
  ASSERT_EQ(list.Count(), 2);
  // The frame number is kept as text in Name3 next to the time worked out from it: frame 24 at 25
  // frames per second is 24/25 = 0.96 s.
  EXPECT_EQ(list.GetChapter(0)->Name3, "24");
  EXPECT_EQ(list.GetChapter(0)->StartText, "00:00:00.960000000");
  TSimpleChaps missing;
  missing.FileName = homeFile("none.dgi");
  EXPECT_FALSE(loader.LoadDGIndexFile(missing));
}

// ---- Drop routing

TEST(DropRouting, ByEditorSheetAndTarget) {
  // Fills in one drop with plain defaults: a single text file, no feature sheet open, not dropped
  // on the editor's tree. Each check then names just what differs from that.
  auto route = [](int editor, QList<TDropTarget> targets, const QString &first = "/f/a.txt",
                  bool folder = false, int sheet = 0, bool tree = false) {
    TDropSituation s;
    s.ActiveEditor = editor;
    s.Targets = std::move(targets);
    s.FirstName = first;
    s.FirstIsFolder = folder;
    s.OpenFeatureSheet = sheet;
    s.TargetIsEditorTree = tree;
    return DecideDrop(s);
  };
  using R = TDropRoute;
  using T = TDropTarget;
  EXPECT_EQ(route(1, {}).action, R::LoadChapters);
  EXPECT_FALSE(route(1, {}).Append);
  // Dropping on the tree of an editor adds to what is there; dropping elsewhere replaces it. The
  // same goes for a folder, which is scanned for its files first.
  EXPECT_TRUE(route(1, {}, "/f/a.txt", false, 0, true).Append);
  EXPECT_EQ(route(2, {}, "/f/disc", true).action, R::ScanAndLoadChapters);
  EXPECT_TRUE(route(2, {}, "/f/disc", true, 0, true).Append);
  EXPECT_EQ(route(9, {}, "/f/t.xml").action, R::LoadTags);
  EXPECT_EQ(route(1, {T::EditionDuration}).Tool, TDropTool::EditionDuration);
  EXPECT_EQ(route(1, {T::ChapterTracks}).Tool, TDropTool::ChapterTracks);
  EXPECT_EQ(route(1, {T::SegmentUID}).Tool, TDropTool::SegmentUID);
  // A target counts only in its own setting. The thumbnail movie field belongs to editor 3 and the
  // naming list to sheet 2; in another editor or sheet the same drop loads chapters as if the
  // field were not there.
  EXPECT_EQ(route(3, {T::ThumbnailMovie}).Tool, TDropTool::ThumbnailMovieDuration);
  EXPECT_EQ(route(1, {T::ThumbnailMovie}).action, R::LoadChapters);
  EXPECT_EQ(route(1, {T::NamingList}, "/f/n.txt", false, 2).Tool, TDropTool::NamingNameList);
  EXPECT_EQ(route(1, {T::NamingList}, "/f/n.txt", false, 1).action, R::LoadChapters);
  EXPECT_EQ(route(2, {T::MultiChapsMovie}, "/f/m.mkv", false, 1).Tool, TDropTool::MultiChapsMovieDuration);

  TDropSituation converter;
  converter.ActiveEditor = 4;
  converter.FirstName = "/f/song.WAV";
  EXPECT_EQ(DecideDrop(converter).action, R::LoadChapters);
  // An audio file goes into the CUE audio field only while CUE is the chosen output format. The
  // name ends in ".WAV", so the extension is compared without regard to case.
  converter.ConverterFormat = ChapterFormat::Cue;
  EXPECT_EQ(DecideDrop(converter).Edit, TDropEdit::ConverterCueAudio);
  converter.FirstName = "/f/out";
  converter.FirstIsFolder = true;
  converter.Targets = {TDropTarget::ConverterOutFolder};
  EXPECT_EQ(DecideDrop(converter).Edit, TDropEdit::ConverterOutFolder);
  converter.Targets = {};
  EXPECT_EQ(DecideDrop(converter).action, R::ScanAndLoadChapters);

  // The situation is changed step by step from here on, so each check builds on the fields set
  // before it. Reordering the steps changes what they test.
  TDropSituation bluray;
  bluray.ActiveEditor = 6;
  bluray.FirstName = "/f/movie.SUP";
  EXPECT_EQ(DecideDrop(bluray).action, R::AddSubtitle);
  bluray.FirstName = "/d/BDMV/PLAYLIST/00001.mpls";
  EXPECT_EQ(DecideDrop(bluray).Edit, TDropEdit::BluraySource);
  bluray.FirstName = "/d/out";
  // A plain folder is taken as the place to write to, but one that holds a Blu-ray is taken as the
  // source.
  bluray.FirstIsFolder = true;
  EXPECT_EQ(DecideDrop(bluray).Edit, TDropEdit::BlurayTarget);
  bluray.FolderIsBluray = true;
  EXPECT_EQ(DecideDrop(bluray).Edit, TDropEdit::BluraySource);
  // Once a disc has been read, a drop no longer replaces the source. Only a drop right on the
  // target field is still accepted, and there even a Blu-ray folder counts as the output.
  bluray.DiscParsed = true;
  EXPECT_EQ(DecideDrop(bluray).action, R::Nothing);
  bluray.Targets = {TDropTarget::BlurayTarget};
  EXPECT_EQ(DecideDrop(bluray).Edit, TDropEdit::BlurayTarget);

  TDropSituation dvd;
  dvd.ActiveEditor = 7;
  dvd.FirstName = "/d/VIDEO_TS/VTS_01_0.IFO";
  EXPECT_EQ(DecideDrop(dvd).Edit, TDropEdit::DvdSource);
  // The dropped file is still the IFO from above, so from here on it is the active editor alone
  // that decides. These two pass on all dropped names, editor 10 takes a file for its own tool,
  // and editor 5 accepts no drop at all.
  for (int code : {8, 11}) {
    dvd.ActiveEditor = code;
    EXPECT_EQ(DecideDrop(dvd).action, R::AllNamesToTool);
  }
  dvd.ActiveEditor = 10;
  EXPECT_EQ(DecideDrop(dvd).Tool, TDropTool::MultiMkvFile);
  dvd.ActiveEditor = 5;
  EXPECT_EQ(DecideDrop(dvd).action, R::Nothing);
}
