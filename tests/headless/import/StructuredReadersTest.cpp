// Readers of chapterInfo XML, VLC playlists, ffprobe output, CUE sheets and DGIndexNV files.
#include "headless/import/ChapterImport.h"
#include "headless/import/RecordingLoadTarget.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"

#include "support/TestSupport.h"

#include "model/xml/XmlTree.h"

#include <nlohmann/json.hpp>

using namespace quillon;
using namespace quillon::test;

namespace {
// Nanoseconds in one second. The StartNs, EndNs and DurationNs values checked below are whole
// nanoseconds, so expected times are built from this factor: 310 * kSecond + 500000000 is 5
// minutes 10.5 seconds.
constexpr int64_t kSecond = 1000000000;

// One chapter as the tests compare it: the start as text, the same start in nanoseconds, and the
// name. The defaulted comparison lets a whole vector of these be held against the expected one in
// a single EXPECT_EQ, so a wrong count or order fails as well as a wrong value.
struct Entry {
  QString start;
  int64_t ns;
  QString name;
  bool operator==(const Entry &) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Entry. Without it a failed comparison would print the raw bytes of the struct instead of the
// time and the name.
void PrintTo(const Entry &e, std::ostream *os) {
  *os << "{" << e.start.toStdString() << ", " << e.ns << ", " << e.name.toStdString() << "}";
}
// How mkvmerge reads a chapter file, as a chapter set; nothing (and a failure) when it does not.
std::unique_ptr<TMkChapters> mkvmergeReading(const QString &file) {
  // The function returns a value, so the ASSERT macros, which return void, cannot be used in it.
  // It records the failure with ADD_FAILURE and returns null; callers must follow with ASSERT_TRUE
  // on the pointer before they touch it, which ends the test there.
  QByteArray message;
  const std::optional<QByteArray> extracted = mkvmergeReadsChapters(file, &message);
  if (!extracted) {
    ADD_FAILURE() << message.toStdString();
    return nullptr;
  }
  auto set = std::make_unique<TMkChapters>();
  QString error;
  // The text mkvmerge extracted goes through this program's own chapter loader. A failure here
  // therefore means that mkvmerge took the file but its output did not load, and the second
  // message tells that apart from a refusal by mkvmerge itself.
  if (!set->LoadFromText(QString::fromUtf8(*extracted), false, error)) {
    ADD_FAILURE() << error.toStdString();
    return nullptr;
  }
  return set;
}

// Copies the three compared values of each chapter in list order. Ends, performers, nesting and
// the further names are left out, so a test that cares about them has to check them on the list
// itself.
std::vector<Entry> entries(const TSimpleChaps &list) {
  std::vector<Entry> result;
  for (int i = 0; i < list.Count(); ++i)
    result.push_back({list.GetChapter(i)->StartText, list.GetChapter(i)->StartNs, list.GetChapter(i)->Name});
  return result;
}
}  // namespace

// The base class supplies the home directory helpers homeFile and writeFile. GoogleTest builds a
// new fixture object for each test, so no loader state passes from one test to the next, though
// several loads inside one test share the loader.
class StructuredReaders : public QuillonHomeTest {
protected:
  // Writes the content under the given name and returns a list that knows only the file name. Text
  // stays unset, so the content can reach a loader only through the file. A second call with the
  // same name replaces the file of the first.
  TSimpleChaps listFromFile(const QString &name, const QByteArray &content) {
    writeFile(homeFile(name), content);
    TSimpleChaps list;
    list.FileName = homeFile(name);
    return list;
  }
  // The loads answer with a number. In these tests 0 means the list was filled, 2 that the input
  // holds no chapters, and 3 that it was refused with the reason in ErrorText; 1 is the answer to
  // several inputs that lack what the format needs.
  TLoadSystem loader;
};

// Of the four chapter elements the one without a time is passed over, while the one with an empty
// name stays as an unnamed chapter. Fractions are brought to nine digits: none becomes .000000000,
// .5 becomes .500000000, and the ten digits of .1234567891 become .123456789. 01:02:03 is 3723
// seconds, hence 3723123456789 ns.
TEST_F(StructuredReaders, ChapterInfoTimesGetNineFractionDigits) {
  TSimpleChaps list = listFromFile("a.chapters", R"(<?xml version="1.0"?>
<chapterInfo xml:lang="deu"><title>T</title>
<source><name>x</name><fps>23.976</fps><duration>01:30:00.5</duration></source>
<chapters><chapter time="00:00:00" name="One"/><chapter name="no time"/>
<chapter time="00:05:10.5" name=""/><chapter time="01:02:03.1234567891" name="Three"/></chapters>
</chapterInfo>)");
  ASSERT_EQ(loader.LoadChapterInfoXml(list), 0);
  EXPECT_EQ(entries(list), (std::vector<Entry>{{"00:00:00.000000000", 0, "One"},
                                               {"00:05:10.500000000", 310 * kSecond + 500000000, ""},
                                               {"01:02:03.123456789", 3723123456789, "Three"}}));
  EXPECT_EQ(list.DurationText, "01:30:00.500000000");
  EXPECT_EQ(list.Language, "deu");
  EXPECT_EQ(list.FpsText, "23.976");
  // The rate has no exact binary form, so it is compared within a tolerance, while the text form
  // above is compared as written.
  EXPECT_NEAR(static_cast<double>(list.Fps), 23.976, 1e-9);

  TSimpleChaps empty =
      listFromFile("b.chapters", "<chapterInfo><title/><source/><chapters><other/></chapters></chapterInfo>");
  // Set to something other than 0 beforehand so that the check below shows the load clearing it. A
  // chapters element without a single chapter answers 1 and leaves no format on the list.
  empty.FormatCode = 2;
  EXPECT_EQ(loader.LoadChapterInfoXml(empty), 1);
  EXPECT_EQ(empty.FormatCode, 0);

  // The only thing this document lacks is the fps element, as its duration and chapter are
  // readable. That is enough to refuse it with 3 and a reason.
  TSimpleChaps noFps = listFromFile("c.chapters",
                                    "<chapterInfo><title/><source><duration>00:00:01</duration></"
                                    "source><chapters><chapter time=\"00:00:00\"/></chapters></chapterInfo>");
  EXPECT_EQ(loader.LoadChapterInfoXml(noFps), 3);
  EXPECT_FALSE(noFps.ErrorText.isEmpty());
}

// The two playlists give the length in different units: XSPF in milliseconds (5400000 is 1 h 30
// min), M3U in seconds (5400.25 is 1 h 30 min and a quarter second). Bookmark times are seconds in
// both, and StartText keeps them as written, so "95.5" stays next to 95500000000 ns. The second
// XSPF bookmark has a bytes field before its time, so the time cannot be taken by position.
TEST_F(StructuredReaders, VlcBookmarksInXspfAndM3u) {
  TSimpleChaps xspf = listFromFile("a.xspf", R"(<?xml version="1.0" encoding="UTF-8"?>
<playlist xmlns="http://xspf.org/ns/0/" version="1"><trackList><track><location>file:///a.mkv</location>
<duration>5400000</duration><extension application="http://www.videolan.org/vlc/playlist/0">
<vlc:id xmlns:vlc="x">0</vlc:id><vlc:option xmlns:vlc="x">bookmarks={name=Intro,time=0},{name=Part 2,bytes=-1,time=95.5}</vlc:option>
</extension></track></trackList></playlist>)");
  ASSERT_EQ(loader.LoadXspfPlaylist(xspf), 0);
  EXPECT_EQ(xspf.DurationText, "01:30:00.000000000");
  EXPECT_EQ(entries(xspf),
            (std::vector<Entry>{{"0", 0, "Intro"}, {"95.5", 95 * kSecond + 500000000, "Part 2"}}));

  TSimpleChaps m3u = listFromFile("a.m3u",
                                  "#EXTM3U\r\n#EXTINF:5400.25,Movie\r\n"
                                  "#EXTVLCOPT:bookmarks={name=Intro,time=0},{name=End,time=60}\r\n"
                                  "/media/a.mkv\r\n");
  ASSERT_EQ(loader.LoadM3uPlaylist(m3u), 0);
  EXPECT_EQ(m3u.DurationText, "01:30:00.250000000");
  EXPECT_EQ(entries(m3u), (std::vector<Entry>{{"0", 0, "Intro"}, {"60", 60 * kSecond, "End"}}));

  // This playlist has LF line ends and an empty line after the media path; the load answers 1 for
  // it.
  TSimpleChaps trailing =
      listFromFile("b.m3u", "#EXTM3U\n#EXTINF:5400,Movie\n#EXTVLCOPT:bookmarks={name=I,time=0}\n/a.mkv\n\n");
  EXPECT_EQ(loader.LoadM3uPlaylist(trailing), 1);
}

// A playlist or chapterInfo time that does not read, a negative one above all, is refused with
// the bookmark or chapter it belongs to; it never becomes another time (or 0) without a word.
// M3U's length -1 means "not known": no duration.
TEST_F(StructuredReaders, TimesThatDoNotReadAreRefusedWithTheirPlace) {
  // In both strings the first bookmark is good and the second is not, so the message has to count
  // to 2 and name "B".
  const char *const m3uBookmarks[] = {"{name=A,time=0},{name=B,time=-5}",
                                      "{name=A,time=0},{name=B,time=soon}"};
  for (const char *bookmarks : m3uBookmarks) {
    SCOPED_TRACE(bookmarks);
    TSimpleChaps m3u =
        listFromFile("a.m3u", QByteArray("#EXTM3U\r\n#EXTINF:-1,Movie\r\n#EXTVLCOPT:bookmarks=") + bookmarks +
                                  "\r\n/a.mkv\r\n");
    EXPECT_EQ(loader.LoadM3uPlaylist(m3u), 3);
    // Splitting at "time=" gives three parts, of which part 2 is what follows the second one, such
    // as "-5}". Dropping the last character removes the brace and leaves "-5", the text the
    // message must quote.
    const QString time = QString::fromUtf8(bookmarks).section("time=", 2).chopped(1);
    EXPECT_EQ(m3u.ErrorText,
              "Bookmark 2 (\"B\"): its time \"" + time +
                  "\" is no number of seconds such as 95.5; chapter times are never negative.");
    EXPECT_EQ(m3u.DurationNs, 0);
  }
  // The same length of -1 with a readable bookmark loads, which shows that the refusals above come
  // from the bookmark time and not from the unknown length.
  TSimpleChaps unknownLength = listFromFile("b.m3u",
                                            "#EXTM3U\r\n#EXTINF:-1,Movie\r\n"
                                            "#EXTVLCOPT:bookmarks={name=A,time=1.5}\r\n/a.mkv\r\n");
  ASSERT_EQ(loader.LoadM3uPlaylist(unknownLength), 0);
  EXPECT_EQ(unknownLength.DurationNs, 0);
  EXPECT_EQ(entries(unknownLength), (std::vector<Entry>{{"1.5", 1500000000, "A"}}));

  // Both the duration and the bookmark are negative here. The message names the bookmark, counted
  // from 1, and the duration just stays 0, as it does for M3U.
  TSimpleChaps xspf = listFromFile("a.xspf", R"(<?xml version="1.0" encoding="UTF-8"?>
<playlist xmlns="http://xspf.org/ns/0/" version="1"><trackList><track><duration>-1</duration>
<extension application="x"><vlc:option xmlns:vlc="x">bookmarks={name=A,time=-0.5}</vlc:option>
</extension></track></trackList></playlist>)");
  EXPECT_EQ(loader.LoadXspfPlaylist(xspf), 3);
  EXPECT_EQ(
      xspf.ErrorText,
      "Bookmark 1 (\"A\"): its time \"-0.5\" is no number of seconds such as 95.5; chapter times are never "
      "negative.");
  EXPECT_EQ(xspf.DurationNs, 0);

  // A minus sign is refused with and without a fraction, just like a word. The bad time sits in
  // the second chapter, behind a good one, so the expected message says "Chapter 2".
  for (const char *time : {"-00:00:01", "-00:00:01.5", "soon"}) {
    SCOPED_TRACE(time);
    TSimpleChaps info =
        listFromFile("a.chapters", QStringLiteral(R"(<chapterInfo xml:lang="eng"><title>T</title>
<source><fps>25</fps><duration>00:10:00</duration></source>
<chapters><chapter time="00:00:00" name="One"/><chapter time="%1" name="Two"/></chapters></chapterInfo>)")
                                       .arg(QLatin1String(time))
                                       .toUtf8());
    EXPECT_EQ(loader.LoadChapterInfoXml(info), 3);
    EXPECT_EQ(info.ErrorText,
              QStringLiteral("Chapter 2: its time \"%1\" is no time such as 00:05:10.5; chapter "
                             "times are never negative.")
                  .arg(QLatin1String(time)));
  }
}

TEST_F(StructuredReaders, FfprobeJsonAndXmlTitlesTimesAndNoChapters) {
  const nlohmann::json json = nlohmann::json::parse(R"({"chapters":[
    {"id":0,"time_base":"1/1000","start":0,"end":1500,"tags":{"title":"A \u00c4"}},
    {"id":1,"time_base":"1/1000","start":1500,"end":3000},
    {"id":2,"time_base":"1/90000","start":270000,"end":450000,"tags":{"title":"C"}}]})");
  TSimpleChaps fromJson;
  ASSERT_EQ(loader.LoadFfprobeJson(fromJson, json), 0);
  ASSERT_EQ(fromJson.Count(), 3);
  EXPECT_EQ(fromJson.GetChapter(0)->StartNs, 0);
  EXPECT_EQ(fromJson.GetChapter(0)->EndNs, 1500000000);
  EXPECT_EQ(fromJson.GetChapter(0)->Name, QString::fromUtf8("A \xC3\x84"));
  EXPECT_EQ(fromJson.GetChapter(1)->StartNs, 1500000000);
  // A chapter without tags gets an empty name; no text such as a chapter number is put in its
  // place.
  EXPECT_EQ(fromJson.GetChapter(1)->Name, "");
  EXPECT_EQ(fromJson.GetChapter(2)->StartNs, 3 * kSecond);
  EXPECT_EQ(fromJson.GetChapter(2)->EndNs, 5 * kSecond);
  // The duration comes from the end of the last chapter, 450000 / 90000 = 5 s.
  EXPECT_EQ(fromJson.DurationText, "00:00:05.000000000");
  EXPECT_TRUE(fromJson.LoadNotes.isEmpty());

  TXmlTree xml;
  QString parseError;
  ASSERT_TRUE(xml.Parse(QByteArray(R"(<ffprobe><chapters>
    <chapter id="0" time_base="1/1000" start="1500" end="2000"><tag key="title" value="One"/></chapter>
    <chapter id="1" time_base="1/1000" start="2000" end="3000"><tag key="language" value="eng"/></chapter>
    </chapters></ffprobe>)"),
                        parseError));
  // In XML a tag is an element with key and value attributes, and only the key "title" gives a
  // name, so the chapter that has just a language stays unnamed. The start texts are empty because
  // these loads fill in only the nanoseconds; a chapter set makes the text when it imports the
  // list.
  TSimpleChaps fromXml;
  ASSERT_EQ(loader.LoadFfprobeXml(fromXml, xml), 0);
  EXPECT_EQ(entries(fromXml), (std::vector<Entry>{{"", 1500000000, "One"}, {"", 2 * kSecond, ""}}));

  // Output without chapters holds none (the load reports it so), rather than an empty list.
  TSimpleChaps none;
  EXPECT_EQ(loader.LoadFfprobeJson(none, nlohmann::json::parse(R"({"chapters":[]})")), 2);
  EXPECT_EQ(none.DurationNs, 0);
  TXmlTree noneXml;
  ASSERT_TRUE(noneXml.Parse(QByteArray("<ffprobe><chapters/></ffprobe>"), parseError));
  EXPECT_EQ(loader.LoadFfprobeXml(none, noneXml), 2);
}

// ffprobe gives a chapter a negative start for media whose first timestamp is negative. Chapter
// times are never negative: such a chapter starts at 0, keeps its end when that lies after 0,
// and the list's notes name it; no other chapter moves from the times ffprobe gives. Saved, the
// chapters are a file mkvmerge takes, at the same times.
TEST_F(StructuredReaders, FfprobeStartsBeforeTheMediaBecome0WithANote) {
  // A chapter as ffprobe would give it. An end of -1 is a marker and never written out, so a case
  // cannot use a real end of -1 ms; the -1000 used below is a true end.
  struct Chapter {
    int64_t start, end;  // ms; an end of -1: none given
    const char *title;
  };
  // What both loaders must make of the chapter with the same position in the case.
  struct Read {
    int64_t start, end;  // ns; end 0: none
  };
  struct Case {
    const char *name;
    std::vector<Chapter> chapters;
    std::vector<Read> read;
    QStringList notes;
  };
  const int64_t ms = 1000000;
  // In the first case -1000 to 500 ms becomes 0 to 500 ms, since the end lies after 0. In the
  // second, -2000 to -1000 ms becomes a start of 0 with no end. The third has no end to begin
  // with, so its note speaks only of the start. A note gives the name in brackets only when the
  // chapter has a title.
  const Case cases[] = {
      {"the first starts before the media",
       {{-1000, 500, "A"}, {1000, 3000, ""}, {3000, 3500, "C"}},
       {{0, 500 * ms}, {kSecond, 3 * kSecond}, {3 * kSecond, 3500 * ms}},
       {"Chapter 1 (\"A\") starts at -00:00:01.000000000, before the media begins: it starts at 0 here."}},
      {"a later one lies wholly before the media",
       {{0, 1000, ""}, {-2000, -1000, ""}, {1000, 2000, ""}},
       {{0, kSecond}, {0, 0}, {kSecond, 2 * kSecond}},
       {"Chapter 2 starts at -00:00:02.000000000 and ends at -00:00:01.000000000, before the media begins: "
        "it "
        "starts at 0 here and has no end."}},
      {"one without an end",
       {{-500, -1, ""}, {2000, -1, ""}},
       {{0, 0}, {2 * kSecond, 0}},
       {"Chapter 1 starts at -00:00:00.500000000, before the media begins: it starts at 0 here."}},
      {"none before the media",
       {{0, 1000, ""}, {1000, 2000, ""}},
       {{0, kSecond}, {kSecond, 2 * kSecond}},
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json json;
    json["chapters"] = nlohmann::json::array();
    QString xmlText = "<ffprobe><chapters>";
    for (const Chapter &chapter : c.chapters) {
      // Each chapter is written twice, as JSON and as XML attributes, so that one set of
      // expectations covers both loaders. The time base of 1/1000 makes the numbers milliseconds.
      nlohmann::json entry = {{"time_base", "1/1000"}, {"start", chapter.start}};
      QString attributes = QStringLiteral(R"(time_base="1/1000" start="%1")").arg(chapter.start);
      if (chapter.end != -1) {
        entry["end"] = chapter.end;
        attributes += QStringLiteral(R"( end="%1")").arg(chapter.end);
      }
      // For an untitled chapter the JSON has no tags at all, while the XML below carries a title
      // tag with an empty value. Both must count as no title, or the notes of the two lists would
      // differ.
      if (*chapter.title)
        entry["tags"] = {{"title", chapter.title}};
      json["chapters"].push_back(entry);
      xmlText += QStringLiteral(R"(<chapter %1><tag key="title" value="%2"/></chapter>)")
                     .arg(attributes, QLatin1String(chapter.title));
    }
    xmlText += "</chapters></ffprobe>";
    TXmlTree xml;
    QString parseError;
    ASSERT_TRUE(xml.Parse(xmlText, parseError)) << parseError.toStdString();

    TSimpleChaps fromJson, fromXml;
    // Only the JSON list goes on into the chapter set further down, and it carries its format code
    // by then.
    fromJson.FormatCode = ChapterFormat::FfprobeJson;
    ASSERT_EQ(loader.LoadFfprobeJson(fromJson, json), 0) << fromJson.ErrorText.toStdString();
    ASSERT_EQ(loader.LoadFfprobeXml(fromXml, xml), 0) << fromXml.ErrorText.toStdString();
    // One expectation holds for both lists, the notes included, so the two loaders have to agree
    // on wording as well as on times.
    for (const TSimpleChaps *list : {&fromJson, &fromXml}) {
      ASSERT_EQ(list->Count(), int(c.read.size()));
      for (int i = 0; i < list->Count(); ++i) {
        EXPECT_EQ(list->GetChapter(i)->StartNs, c.read[size_t(i)].start) << i;
        EXPECT_EQ(list->GetChapter(i)->EndNs, c.read[size_t(i)].end) << i;
      }
      EXPECT_EQ(list->LoadNotes, c.notes);
    }

    // The way out and back: import into a set, save as Matroska XML, let mkvmerge read the file
    // and compare its times with the expected ones. SaveToXML answers with an empty value on
    // success. An end of 0 has to come back as 0, so a chapter without an end must not gain one on
    // the way.
    TMkChapters set;
    set.ImportSimpleChaps(fromJson, false);
    const QString file = homeFile("probe.xml");
    ASSERT_TRUE(set.SaveToXML(file, false).isEmpty());
    const std::unique_ptr<TMkChapters> theirs = mkvmergeReading(file);
    ASSERT_TRUE(theirs);
    const auto &chapters = theirs->Editions[0]->Chapters;
    ASSERT_EQ(chapters.Count(), int(c.read.size()));
    for (int i = 0; i < chapters.Count(); ++i) {
      EXPECT_EQ(chapters[i]->StartNs, c.read[size_t(i)].start) << i;
      EXPECT_EQ(chapters[i]->EndNs, c.read[size_t(i)].end) << i;
    }
  }
}

// Times are exact whenever they are a whole number of nanoseconds, and rounded to the nearest one
// otherwise, in JSON and XML alike.
TEST_F(StructuredReaders, FfprobeTimesAreExact) {
  // One time base and start with the nanoseconds they must give, start * timeBase * 1000000000,
  // rounded.
  struct Case {
    const char *timeBase;
    int64_t start;
    int64_t ns;
  };
  // The first four rows are one instant, 133.133 s, in four time bases: 11981970 / 90000 and
  // 6390384 / 48000 both give it exactly. In the first row start * 1000000000 would be about
  // 1.33e20, beyond 64 bits, so multiplying in int64_t before dividing fails. The row with
  // 9223372036 is the last whole second whose nanoseconds fit an int64_t.
  const Case cases[] = {
      {"1/1000000000", 133133000000, 133133000000},
      {"1/1000", 133133, 133133000000},
      {"1/90000", 11981970, 133133000000},
      {"1/48000", 6390384, 133133000000},
      {"1001/30000", 3, 100100000},
      {"1/90000", 1, 11111},   // 11111.1 ns
      {"1/90000", 5, 55556},   // 55555.6 ns
      {"1/2000000000", 3, 2},  // 1.5 ns: halves away from zero
      {"2/3", 1, 666666667},   // 666666666.7 ns
      {"1/1", 9223372036, 9223372036000000000},
      {"1/10000000", -15, 0},  // a start before the media is 0
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.timeBase) + " " + std::to_string(c.start));
    nlohmann::json json;
    // nlohmann reads the inner pairs as one object and the braces around it as an array holding
    // that object. With one pair of braces less, "chapters" would be an object and no longer a
    // list.
    json["chapters"] = {{{"time_base", c.timeBase}, {"start", c.start}}};
    TSimpleChaps fromJson;
    ASSERT_EQ(loader.LoadFfprobeJson(fromJson, json), 0) << fromJson.ErrorText.toStdString();
    EXPECT_EQ(fromJson.GetChapter(0)->StartNs, c.ns);

    TXmlTree xml;
    QString parseError;
    ASSERT_TRUE(xml.Parse(QStringLiteral(R"(<ffprobe><chapters><chapter id="1" time_base="%1" start="%2"/>)"
                                         "</chapters></ffprobe>")
                              .arg(QLatin1String(c.timeBase))
                              .arg(c.start),
                          parseError));
    TSimpleChaps fromXml;
    ASSERT_EQ(loader.LoadFfprobeXml(fromXml, xml), 0) << fromXml.ErrorText.toStdString();
    EXPECT_EQ(fromXml.GetChapter(0)->StartNs, c.ns);
  }
  // The text the Matroska editor shows for the case that came out 1 ns short.
  nlohmann::json json = nlohmann::json::parse(
      R"({"chapters":[{"time_base":"1/1000000000","start":133133000000,"end":140000000000}]})");
  TSimpleChaps list;
  ASSERT_EQ(loader.LoadFfprobeJson(list, json), 0);
  TMkChapters set;
  set.ImportSimpleChaps(list, false);
  // 133133000000 ns is 133.133 s, that is 2 minutes and 13.133 seconds.
  EXPECT_EQ(set.Editions[0]->Chapters[0]->StartText, "00:02:13.133000000");
}

// A chapter whose times cannot be read is refused with its number and the fault.
TEST_F(StructuredReaders, FfprobeRefusalsNameTheChapterAndTheFault) {
  struct Case {
    const char *second;  // the second chapter, as JSON members
    const char *error;
  };
  // Each row has a single fault. The start 9223372037 is one second more than the largest that
  // reads in the exactness test, and its nanoseconds no longer fit 64 bits. A start in quotes is
  // refused although its text is a number, and a time_base without quotes is refused because it
  // must be text. The messages repeat the value as it stood, with the quotes where there were any.
  const Case cases[] = {
      {R"("time_base":"bad","start":1)",
       R"(Chapter 2: its time_base "bad" is no fraction of two whole numbers (such as 1/1000).)"},
      {R"("time_base":"1/0","start":1)", R"(Chapter 2: its time_base "1/0" divides by zero.)"},
      {R"("time_base":"1/x","start":1)",
       R"(Chapter 2: its time_base "1/x" is no fraction of two whole numbers (such as 1/1000).)"},
      {R"("time_base":"1/1","start":9223372037)",
       "Chapter 2: its start 9223372037 at the time_base 1/1 lies beyond the longest time (292 years)."},
      {R"("time_base":"1/1000","start":"5")", R"(Chapter 2: its "start" "5" is no whole number.)"},
      {R"("start":1)", R"(Chapter 2: "time_base" is missing.)"},
      {R"("time_base":"1/1000")", R"(Chapter 2: "start" is missing.)"},
      {R"("time_base":1000,"start":1)", R"(Chapter 2: its time_base 1000 is no text such as "1/1000".)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.second);
    TSimpleChaps list;
    // The members of a case become the second chapter, behind a good first one. The number in the
    // message must therefore come from counting the chapters, as none of them has an id.
    const QString text = QStringLiteral(R"({"chapters":[{"time_base":"1/1000","start":0},{%1}]})")
                             .arg(QLatin1String(c.second));
    EXPECT_EQ(loader.LoadFfprobeJson(list, nlohmann::json::parse(text.toStdString())), 3);
    EXPECT_EQ(list.ErrorText.toStdString(), c.error);
  }
  TXmlTree xml;
  QString parseError;
  ASSERT_TRUE(xml.Parse(QByteArray(R"(<ffprobe><chapters><chapter time_base="1/1000" start="0"/>
    <chapter time_base="bad" start="1"/></chapters></ffprobe>)"),
                        parseError));
  TSimpleChaps list;
  EXPECT_EQ(loader.LoadFfprobeXml(list, xml), 3);
  EXPECT_EQ(list.ErrorText.toStdString(),
            R"(Chapter 2: its time_base "bad" is no fraction of two whole numbers (such as 1/1000).)");
  // The same tree and the same list are used again. The message expected below has to replace the
  // one left by the load before it, and the count starts again at chapter 1. A start of 1e3 is
  // refused although it stands for 1000, because only plain whole numbers are read.
  ASSERT_TRUE(xml.Parse(QByteArray(R"(<ffprobe><chapters><chapter time_base="1/1000" start="1e3"/>)"
                                   "</chapters></ffprobe>"),
                        parseError));
  EXPECT_EQ(loader.LoadFfprobeXml(list, xml), 3);
  EXPECT_EQ(list.ErrorText.toStdString(), R"(Chapter 1: its start "1e3" is no whole number.)");
}

// ffprobe ends a chapter at the end of the media at the latest, so a chapter may end where it
// starts: only an end later than the start is kept.
TEST_F(StructuredReaders, FfprobeEndsNotLaterThanTheStartAreNoEnds) {
  // The three ends lie after, at and before their starts (1000 against 0, 1000 against 1000, 1500
  // against 2000). Only the first is kept; the others become 0, which stands for no end.
  const nlohmann::json json = nlohmann::json::parse(R"({"chapters":[
    {"time_base":"1/1000","start":0,"end":1000},
    {"time_base":"1/1000","start":1000,"end":1000},
    {"time_base":"1/1000","start":2000,"end":1500}]})");
  TSimpleChaps list;
  list.FormatCode = 15;
  ASSERT_EQ(loader.LoadFfprobeJson(list, json), 0);
  EXPECT_EQ(list.GetChapter(0)->EndNs, kSecond);
  EXPECT_EQ(list.GetChapter(1)->EndNs, 0);
  EXPECT_EQ(list.GetChapter(2)->EndNs, 0);
  TMkChapters set;
  set.ImportSimpleChaps(list, false);
  // In the chapter set a missing end shows as an empty text, not as 00:00:00.000000000, which
  // would read as an end at the very start.
  EXPECT_EQ(set.Editions[0]->Chapters[0]->EndText, "00:00:01.000000000");
  EXPECT_EQ(set.Editions[0]->Chapters[1]->EndText, "");
  EXPECT_EQ(set.Editions[0]->Chapters[2]->EndText, "");
}

// The kind is decided by the root element together with what it holds: 1 for Matroska chapters, 2
// for chapterInfo, 14 for ffprobe. An ffprobe document without a chapters element is 0, and so is
// one that does not parse, even though bad.xml opens with the Matroska root.
TEST_F(StructuredReaders, XmlKinds) {
  TXmlTree document;
  writeFile(homeFile("bad.xml"), "<Chapters><EditionEntry>");
  EXPECT_EQ(loader.RecognizeXmlKind(homeFile("bad.xml"), document), 0);
  writeFile(homeFile("ff.xml"), "<ffprobe><chapters/></ffprobe>");
  EXPECT_EQ(loader.RecognizeXmlKind(homeFile("ff.xml"), document), 14);
  writeFile(homeFile("ff2.xml"), "<ffprobe><streams/></ffprobe>");
  EXPECT_EQ(loader.RecognizeXmlKind(homeFile("ff2.xml"), document), 0);
  writeFile(homeFile("mk.xml"), "<Chapters><EditionEntry><ChapterAtom/></EditionEntry></Chapters>");
  EXPECT_EQ(loader.RecognizeXmlKind(homeFile("mk.xml"), document), 1);
  writeFile(homeFile("info.xml"), "<chapterInfo><chapters/></chapterInfo>");
  EXPECT_EQ(loader.RecognizeXmlKind(homeFile("info.xml"), document), 2);
}

// The loader makes a flat list: one entry for each audio track, followed by a nested entry for
// each INDEX line of that track. Track 01 gives two entries and track 02 three; the MODE1/2352
// track gives none, which makes five.
TEST(CueSheet, TracksWithNestedIndexEntries) {
  TLoadSystem loader;
  TSimpleChaps list;
  list.Text =
      "REM x\r\nPERFORMER \"Band\"\r\nTITLE \"Album\"\r\nFILE \"a.wav\" WAVE\r\n"
      "  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n\t\tPERFORMER \"Singer\"\r\n    INDEX 01 00:00:00\r\n"
      "  TRACK 02 AUDIO\r\n    TITLE \"Two\"\r\n    INDEX 00 03:58:60\r\n    INDEX 01 04:00:00\r\n"
      "  TRACK 04 MODE1/2352\r\n    INDEX 01 06:00:00\r\n";
  ASSERT_EQ(loader.LoadCueSheet(list), 0);
  ASSERT_EQ(list.Count(), 5);
  // A track starts at its INDEX 01; the INDEX 00 before it is the pregap.
  const int64_t pregap = 238 * kSecond + 800000000;
  EXPECT_EQ(entries(list), (std::vector<Entry>{{"00:00:00", 0, "One"},
                                               {"00:00:00", 0, "INDEX 01"},
                                               {"04:00:00", 240 * kSecond, "Two"},
                                               {"03:58:60", pregap, "INDEX 00"},
                                               {"04:00:00", 240 * kSecond, "INDEX 01"}}));
  // Entries 0 and 2 are the tracks, the others are their index points. Each entry carries the
  // album in Name3 and the performer of the sheet in Name4, nested entries too, and Name2 holds
  // the same value as Performer.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list.GetChapter(i)->Name3, "Album");
    EXPECT_EQ(list.GetChapter(i)->Name4, "Band");
    EXPECT_EQ(list.GetChapter(i)->Nested, i != 0 && i != 2);
    EXPECT_EQ(list.GetChapter(i)->Performer, list.GetChapter(i)->Name2);
  }
  // Entry 1 is the index point of track 01 and has taken over the performer of its track. Entry 2
  // is a track without a PERFORMER line: its Name2 stays empty and is not filled with "Band",
  // which remains in Name4 alone.
  EXPECT_EQ(list.GetChapter(1)->Name2, "Singer");
  EXPECT_EQ(list.GetChapter(2)->Name2, "");
}

// Which index a track starts at: INDEX 01 wherever it stands, else the first index.
TEST(CueSheet, TrackStartsAtIndex01) {
  struct Case {
    const char *indexes;
    const char *start;
  };
  // The second row shows that INDEX 01 wins from the middle of three, the last row that without an
  // INDEX 01 the first line, 00:12:00, gives the start.
  const Case cases[] = {
      {"INDEX 01 00:10:00", "00:10:00"},
      {"INDEX 00 00:08:00\r\n    INDEX 01 00:10:00\r\n    INDEX 02 00:12:00", "00:10:00"},
      {"INDEX 00 00:08:00", "00:08:00"},
      {"INDEX 02 00:12:00\r\n    INDEX 03 00:13:00", "00:12:00"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.indexes);
    TLoadSystem loader;
    TSimpleChaps list;
    list.Text =
        QStringLiteral("FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    %1\r\n").arg(QLatin1String(c.indexes));
    ASSERT_EQ(loader.LoadCueSheet(list), 0);
    // The track entry and at least one index entry must be there, since entry 0 is read next.
    ASSERT_GE(list.Count(), 2);
    EXPECT_EQ(list.GetChapter(0)->StartText, c.start);
    EXPECT_EQ(list.GetChapter(0)->StartNs, FrameTimeToNs(c.start, 75));
  }
}

// The PERFORMER line stands before FILE but is indented, and it must not become the performer of
// the sheet: Name4 stays empty.
TEST(CueSheet, NinetyNineTracksAndAnIndentedSheetPerformer) {
  QString text = "  PERFORMER \"Not the sheet\"\r\nFILE \"a.wav\" WAVE\r\n";
  // The track number doubles as the minute, padded to two digits, so track 7 has its pregap at
  // 07:00:00 and starts at 07:02:00. The marker %2 occurs twice and one arg call fills both
  // places.
  for (int t = 1; t <= 99; ++t)
    text += QStringLiteral("  TRACK %1 AUDIO\r\n    INDEX 00 %2:00:00\r\n    INDEX 01 %2:02:00\r\n")
                .arg(t, 2, 10, QLatin1Char('0'))
                .arg(t, 2, 10, QLatin1Char('0'));
  TLoadSystem loader;
  TSimpleChaps list;
  list.Text = text;
  ASSERT_EQ(loader.LoadCueSheet(list), 0);
  EXPECT_EQ(list.Count(), 99 * 3);
  EXPECT_EQ(list.GetChapter(0)->Name4, "");
  // Each track takes three entries, so 99 * 3 - 3 is the entry of track 99 itself and 99 * 3 - 1
  // its INDEX 01. Both lie at 99 minutes and 2 seconds; the pregap entry between them does not set
  // the start of the track.
  EXPECT_EQ(list.GetChapter(99 * 3 - 3)->StartNs, (99 * 60 + 2) * kSecond);
  EXPECT_EQ(list.GetChapter(99 * 3 - 1)->StartNs, (99 * 60 + 2) * kSecond);
}

// Frame numbers in the file count from 0 and stay so in StartText, while the names count from 1,
// so frame 250 is called 251. Its time is 250 * 1001 / 24000 = 10.427083333 s. The FPS line stands
// after the frame lines, so the rate has to be known before the times can be worked out.
TEST(DGIndexNV, HeaderFrameRateDurationAndKeyFrames) {
  TLoadSystem loader;
  TSimpleChaps hevc;
  hevc.FormatCode = 23;
  hevc.Text =
      "DGHEVCIndexFileNV16 DGIndexNV 2053 X64\r\n\r\n0:IDR 1\r\n250:CRA 2\r\n\r\nFPS 24000 / "
      "1001\r\nPLAYBACK 1000\r\n";
  ASSERT_EQ(loader.LoadDGIndexNVFile(hevc), 0);
  EXPECT_EQ(entries(hevc),
            (std::vector<Entry>{{"0", 0, "IDR-Frame: 1"}, {"250", 10427083333, "CRA-Frame: 251"}}));
  EXPECT_EQ(hevc.GetChapter(1)->Name2, "251");
  EXPECT_EQ(hevc.FpsText, "24000/1001");

  // This text has a rate and a frame count but no frame lines, and the call with true as its
  // second argument still answers 0. The duration is 90000 / 25 = 3600 s.
  TSimpleChaps duration;
  duration.FormatCode = 21;
  duration.Text = "x\r\nFPS 25 / 1\r\nPLAYBACK 90000\r\n";
  ASSERT_EQ(loader.LoadDGIndexNVFile(duration, true), 0);
  EXPECT_EQ(duration.FpsText, "25/1");
  EXPECT_EQ(duration.DurationText, "01:00:00.000000000");

  // Without an FPS line no frame number can become a time; the answer is 1.
  TSimpleChaps noFps;
  noFps.Text = "nothing";
  EXPECT_EQ(loader.LoadDGIndexNVFile(noFps), 1);
}

TEST(DGIndexNV, AvcKeyFrameChoice) {
  // Fourteen header lines; the frame lines start with the fifteenth.
  QString text = "DGAVCIndexFileNV16 DGIndexNV 2053 X64\r\nFPS 25 / 1\r\n";
  // The header has to come to exactly fourteen lines, the two above and these twelve. One more or
  // one less would shift the frame lines away from where the reader expects them.
  for (int i = 0; i < 12; ++i) text += "header\r\n";
  // Unlike the HEVC text above, the frame type stands on the line before the frame number: "IDR 1"
  // belongs to frame 0, "I 2" to frame 100 and "IDR 3" to frame 200.
  text += "IDR 1\r\n0:FRM 2\r\n\r\nI 2\r\n100:FRM 7\r\nIDR 3\r\n200:FRM 2\r\n";
  // A setting of KeyFrameOption, the answer the load target gives when it is asked, and what the
  // load must then return and list.
  struct Case {
    int option;
    int answer;
    int result;
    QStringList names;
  };
  const Case cases[] = {
      {4, 0, 0, {"IDR Frame: 1", "I Frame: 101", "IDR Frame: 201"}},
      {6, 0, 0, {"IDR Frame: 1", "IDR Frame: 201"}},
      {1, 6, 0, {"IDR Frame: 1", "IDR Frame: 201"}},
      {1, 2, 4, {}},
  };
  for (const Case &c : cases) {
    auto target = std::make_shared<TRecordingLoadTarget>();
    target->keyframeKind = c.answer;
    TLoadSystem loader(target);
    loader.KeyFrameOption = c.option;
    TSimpleChaps list;
    list.FormatCode = 20;
    list.Text = text;
    EXPECT_EQ(loader.LoadDGIndexNVFile(list), c.result);
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) names << list.GetChapter(i)->Name;
    EXPECT_EQ(names, c.names);
    // Checked for the row that ends with 4 as well: the rate has been read by the time the key
    // frame choice is made.
    EXPECT_EQ(list.FpsText, "25/1");
  }
}

// These tests also hand their sheets to mkvmerge, which reads files, so they need the home
// directory. The plain CueSheet tests set only the text of a list.
class RealWorldCueSheets : public QuillonHomeTest {};

// Sheets of any file type, named with or without quotes, with values written without quotes;
// mkvmerge reads such a sheet to the same times.
TEST_F(RealWorldCueSheets, AnyFileTypeAndUnquotedValues) {
  TLoadSystem loader;
  // The file names come with and without quotes, and one has a blank inside its quotes. The BINARY
  // file holds AUDIO tracks here and is read like the others, as it is the type on the TRACK line
  // that decides whether a track counts.
  const char *const fileLines[] = {"FILE \"a.mp3\" MP3", "FILE \"a b.aiff\" AIFF",
                                   "FILE a.bin BINARY",  "FILE \"a.raw\" MOTOROLA",
                                   "FILE a.wav WAVE",    "FILE \"a.flac\" FLAC"};
  for (const char *fileLine : fileLines) {
    SCOPED_TRACE(fileLine);
    const QByteArray sheet = QByteArray("REM GENRE Chanson\r\nTITLE Racines\r\nPERFORMER \"Band\"\r\n") +
                             fileLine +
                             "\r\n  TRACK 01 AUDIO\r\n    TITLE One\r\n    PERFORMER Sing er\r\n"
                             "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    TITLE \"Two\"\r\n"
                             "    INDEX 00 03:58:60\r\n    INDEX 01 04:00:00\r\n";
    TSimpleChaps list;
    list.FileExt = ".cue";
    list.Text = QString::fromUtf8(sheet);
    // Recognition comes before reading: it leaves the code 19 for a CUE sheet in the list, and
    // ReadChapterText is given nothing but that list.
    ASSERT_EQ(loader.RecognizeTextFormat(list), 0);
    EXPECT_EQ(list.FormatCode, 19);
    ASSERT_EQ(loader.ReadChapterText(list), 0);
    const int64_t pregap = 238 * kSecond + 800000000;
    EXPECT_EQ(entries(list), (std::vector<Entry>{{"00:00:00", 0, "One"},
                                                 {"00:00:00", 0, "INDEX 01"},
                                                 {"04:00:00", 240 * kSecond, "Two"},
                                                 {"03:58:60", pregap, "INDEX 00"},
                                                 {"04:00:00", 240 * kSecond, "INDEX 01"}}));
    // A value without quotes runs to the end of its line, so the blank inside "Sing er" stays.
    EXPECT_EQ(list.GetChapter(0)->Name2, "Sing er");
    EXPECT_EQ(list.GetChapter(0)->Name3, "Racines");
    EXPECT_EQ(list.GetChapter(0)->Name4, "Band");

    writeFile(homeFile("a.cue"), sheet);
    const std::unique_ptr<TMkChapters> read = mkvmergeReading(homeFile("a.cue"));
    ASSERT_TRUE(read);
    const TMkChapters &theirs = *read;
    // mkvmerge names a track "performer - title" and starts it at its INDEX 01.
    const auto &tracks = theirs.Editions[0]->Chapters;
    ASSERT_EQ(tracks.Count(), 2);
    EXPECT_EQ(tracks[0]->Name, "Sing er - One");
    // Track 02 has no performer, and mkvmerge falls back to that of the sheet. In the list read
    // here the same track has an empty Name2 and "Band" in Name4.
    EXPECT_EQ(tracks[1]->Name, "Band - Two");
    ASSERT_EQ(tracks[1]->Chapters.Count(), 2);
    // The list is flat while mkvmerge nests. Entries 0 and 2 match the two tracks, entries 3 and 4
    // the index points of the second: the pregap at 238.8 s and the start at 240 s.
    EXPECT_EQ(tracks[0]->StartNs, list.GetChapter(0)->StartNs);
    EXPECT_EQ(tracks[1]->StartNs, list.GetChapter(2)->StartNs);
    EXPECT_EQ(tracks[1]->Chapters[0]->StartNs, list.GetChapter(3)->StartNs);
    EXPECT_EQ(tracks[1]->Chapters[1]->StartNs, list.GetChapter(4)->StartNs);

    // Imported into a chapter set, the tracks and their hidden index points are what mkvmerge
    // makes of the sheet.
    TMkChapters ours;
    ours.ImportSimpleChaps(list, false);
    const auto &ourTracks = ours.Editions[0]->Chapters;
    ASSERT_EQ(ourTracks.Count(), tracks.Count());
    for (int t = 0; t < tracks.Count(); ++t) {
      EXPECT_EQ(ourTracks[t]->StartNs, tracks[t]->StartNs) << t;
      ASSERT_EQ(ourTracks[t]->Chapters.Count(), tracks[t]->Chapters.Count()) << t;
      for (int k = 0; k < tracks[t]->Chapters.Count(); ++k) {
        EXPECT_EQ(ourTracks[t]->Chapters[k]->StartNs, tracks[t]->Chapters[k]->StartNs) << t << "." << k;
        EXPECT_EQ(ourTracks[t]->Chapters[k]->ChapterFlagHidden, tracks[t]->Chapters[k]->ChapterFlagHidden)
            << t << "." << k;
      }
    }
  }
}

// A frame of 75 or more is no CUE time: the sheet is reported with the line instead of losing
// the track.
TEST(CueSheet, FramesOf75OrMoreAreReported) {
  // 75 is the first frame number that is too large, as a second has the frames 00 to 74, and 99 is
  // the largest that two digits can write.
  for (const char *frame : {"75", "77", "99"}) {
    TLoadSystem loader;
    TSimpleChaps list;
    list.Text = QStringLiteral(
                    "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
                    "  TRACK 02 AUDIO\r\n    TITLE \"Bad frames\"\r\n    INDEX 01 05:00:%1\r\n")
                    .arg(QLatin1String(frame));
    // The bad INDEX is the sixth line of the sheet, counted from 1 and with the FILE line
    // included. A good first track before it does not save the load: the whole sheet is refused.
    EXPECT_EQ(loader.LoadCueSheet(list), 3) << frame;
    EXPECT_EQ(list.ErrorText.toStdString(),
              QStringLiteral(
                  "Line 6: INDEX 01 05:00:%1 has the frame %1, but a CUE second has 75 frames (00 to 74).")
                  .arg(QLatin1String(frame))
                  .toStdString());
  }
}

// Chapters without "end" stay, without an end; tag names in any case give the title.
TEST_F(StructuredReaders, FfprobeChaptersWithoutEndAndUpperCaseTags) {
  // The third chapter has an end of null, which must be treated like no end at all and not as an
  // unreadable number.
  const nlohmann::json json = nlohmann::json::parse(R"({"chapters":[
    {"id":0,"time_base":"1/1000","start":0,"end":1500,"tags":{"TITLE":"One"}},
    {"id":1,"time_base":"1/1000","start":1500,"tags":{"language":"eng","Title":"Two"}},
    {"id":2,"time_base":"1/1000","start":3000,"end":null,"tags":{"title":"Three"}}]})");
  TSimpleChaps fromJson;
  ASSERT_EQ(loader.LoadFfprobeJson(fromJson, json), 0) << fromJson.ErrorText.toStdString();
  EXPECT_EQ(entries(fromJson),
            (std::vector<Entry>{{"", 0, "One"}, {"", 1500000000, "Two"}, {"", 3 * kSecond, "Three"}}));
  EXPECT_EQ(fromJson.GetChapter(0)->EndNs, 1500000000);
  EXPECT_EQ(fromJson.GetChapter(1)->EndNs, 0);
  EXPECT_EQ(fromJson.GetChapter(2)->EndNs, 0);
  // The duration follows the last chapter, and that one has no end. The 1.5 s at which the first
  // chapter ends is not taken instead.
  EXPECT_EQ(fromJson.DurationNs, 0);

  TXmlTree xml;
  QString parseError;
  ASSERT_TRUE(xml.Parse(QByteArray(R"(<ffprobe><chapters>
    <chapter id="0" time_base="1/1000" start="0"><tag key="TITLE" value="One"/></chapter>
    <chapter id="1" time_base="1/1000" start="2000" end="3000"><tag key="Title" value="Two"/></chapter>
    </chapters></ffprobe>)"),
                        parseError));
  TSimpleChaps fromXml;
  ASSERT_EQ(loader.LoadFfprobeXml(fromXml, xml), 0) << fromXml.ErrorText.toStdString();
  EXPECT_EQ(entries(fromXml), (std::vector<Entry>{{"", 0, "One"}, {"", 2 * kSecond, "Two"}}));
  EXPECT_EQ(fromXml.GetChapter(0)->EndNs, 0);
  // Here the last chapter does have an end, 3000 ms, so the duration is known although the first
  // chapter has none.
  EXPECT_EQ(fromXml.DurationText, "00:00:03.000000000");
}

// Chapters are grouped by their EDITION_UID tag, each edition with its own duration; chapters
// without the tag make an edition of their own.
TEST_F(StructuredReaders, FfprobeEditionsByTheirUid) {
  // The groups are mixed on purpose: 7, none, 7, 8. Chapter B must join A across the untagged one
  // between them, although its tag is written edition_uid. The editions come in the order in which
  // each first appears.
  const nlohmann::json json = nlohmann::json::parse(R"({"chapters":[
    {"time_base":"1/1000","start":0,"end":1000,"tags":{"title":"A","EDITION_UID":"7"}},
    {"time_base":"1/1000","start":0,"end":5000,"tags":{"title":"X"}},
    {"time_base":"1/1000","start":1000,"end":2000,"tags":{"edition_uid":"7","title":"B"}},
    {"time_base":"1/1000","start":500,"end":4000,"tags":{"title":"Y","EDITION_UID":"8"}}]})");
  TSimpleChaps first;
  first.FormatCode = 15;
  first.FileName = "/x/probe.json";
  std::vector<std::unique_ptr<TSimpleChaps>> further;
  ASSERT_EQ(loader.LoadFfprobeJson(first, json, &further), 0) << first.ErrorText.toStdString();
  EXPECT_EQ(entries(first), (std::vector<Entry>{{"", 0, "A"}, {"", kSecond, "B"}}));
  // Each duration is the end of the last chapter in its own edition: 2 s for A and B, 5 s for X, 4
  // s for Y.
  EXPECT_EQ(first.DurationNs, 2 * kSecond);
  ASSERT_EQ(further.size(), 2u);
  EXPECT_EQ(entries(*further[0]), (std::vector<Entry>{{"", 0, "X"}}));
  EXPECT_EQ(further[0]->DurationNs, 5 * kSecond);
  EXPECT_EQ(entries(*further[1]), (std::vector<Entry>{{"", kSecond / 2, "Y"}}));
  EXPECT_EQ(further[1]->DurationText, "00:00:04.000000000");
  // The further lists are made by the loader, which must copy the format code and the file name
  // over from the first list, as the test sets them nowhere else.
  for (const auto &list : further) {
    EXPECT_EQ(list->FormatCode, 15);
    EXPECT_EQ(list->FileName, "/x/probe.json");
  }
  // Without a place for further editions every chapter stays in the one list.
  TSimpleChaps all;
  ASSERT_EQ(loader.LoadFfprobeJson(all, json), 0);
  EXPECT_EQ(all.Count(), 4);
  EXPECT_EQ(all.EditionUID, "");

  // Each edition keeps its EDITION_UID as its EditionUID, unless the set has it already.
  EXPECT_EQ(first.EditionUID, "7");
  EXPECT_EQ(further[0]->EditionUID, "");
  EXPECT_EQ(further[1]->EditionUID, "8");
  // The first import starts the set and those with true add to it, so the set ends with four
  // editions. The untagged one is given a UID. The first list goes in twice; its 7 is taken by
  // then, so the fourth edition must get a UID of its own, since two editions may not share one.
  TMkChapters set;
  set.ImportSimpleChaps(first, false);
  for (const auto &list : further) set.ImportSimpleChaps(*list, true);
  set.ImportSimpleChaps(first, true);
  ASSERT_EQ(set.Count(), 4);
  EXPECT_EQ(set.Editions[0]->EditionUID, "7");
  EXPECT_TRUE(IsUIDSet(set.Editions[1]->EditionUID));
  EXPECT_EQ(set.Editions[2]->EditionUID, "8");
  EXPECT_NE(set.Editions[3]->EditionUID, "7");
  EXPECT_TRUE(IsUIDSet(set.Editions[3]->EditionUID));
}

namespace {

// The tracks (top-level chapters) and their index points of a chapter set as start times.
std::vector<std::vector<int64_t>> trackStarts(const TMkChapters &set) {
  std::vector<std::vector<int64_t>> tracks;
  // A set without editions gives an empty result; reading Editions[0] would be out of bounds. Only
  // the first edition is looked at.
  if (set.Count() == 0)
    return tracks;
  for (const TChapterAtom *track : set.Editions[0]->Chapters) {
    // Adds a vector of one element, the start of the track itself, and the index points are
    // appended behind it. The reference stays good because the outer vector does not grow before
    // the next round of the loop.
    std::vector<int64_t> &starts = tracks.emplace_back(1, track->StartNs);
    for (const TChapterAtom *index : track->Chapters) starts.push_back(index->StartNs);
  }
  return tracks;
}

}  // namespace

// Sheets outside the common shape, read as mkvmerge reads them: the data tracks of a mixed-mode
// CD are passed over (first or between audio tracks), every FILE's INDEX times stand as written,
// one-digit fields and keywords in any letter case are read, and tracks go on past 99.
TEST_F(RealWorldCueSheets, SheetsOfEveryShapeAsMkvmergeReadsThem) {
  // A sheet with the starts it must give after the import into a chapter set. The flag is true
  // unless a row says otherwise; with false only the number of tracks is compared with mkvmerge,
  // as its times differ there.
  struct Case {
    const char *name;
    const char *sheet;
    std::vector<std::vector<int64_t>> tracks;  // each track's start, then its index points
    bool mkvmergeAgrees = true;
  };
  const int64_t s = kSecond;
  // In the expected times the product comes before the division: s * 3 / 75 is 40000000 ns,
  // whereas 3 / 75 on its own would be 0 in whole numbers. 2:3:4 is 123 s and 4 frames, 53333333
  // ns after the fraction is dropped. In the last row track 04 starts at 5 s, behind a track at 10
  // s: the tracks keep the order of the sheet and are not sorted by time.
  const Case cases[] = {
      {"data track first",
       "FILE \"a.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n    INDEX 01 00:00:00\r\n"
       "FILE \"b.wav\" WAVE\r\n  TRACK 02 AUDIO\r\n    TITLE \"Two\"\r\n    INDEX 01 00:10:00\r\n"
       "  TRACK 03 AUDIO\r\n    TITLE \"Three\"\r\n    INDEX 01 01:00:00\r\n",
       {{10 * s, 10 * s}, {60 * s, 60 * s}}},
      {"two audio files",
       "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
       "FILE \"b.wav\" WAVE\r\n  TRACK 02 AUDIO\r\n    INDEX 00 00:20:00\r\n    INDEX 01 00:30:00\r\n",
       {{0, 0}, {30 * s, 20 * s, 30 * s}}},
      {"one-digit fields",
       "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n    INDEX 01 1:02:03\r\n"
       "  TRACK 2 AUDIO\r\n    INDEX 1 2:3:4\r\n",
       {{62 * s + s * 3 / 75, 62 * s + s * 3 / 75}, {123 * s + s * 4 / 75, 123 * s + s * 4 / 75}}},
      {"keywords in lower and mixed case",
       "title \"Album\"\r\nfile \"a.wav\" wave\r\n  track 01 audio\r\n    title \"One\"\r\n"
       "    performer \"P\"\r\n    index 01 00:01:00\r\n  Track 02 Audio\r\n    Title \"Two\"\r\n"
       "    Index 01 00:10:00\r\n",
       {{s, s}, {10 * s, 10 * s}}},
      {"tracks past 99",
       "FILE \"a.wav\" WAVE\r\n  TRACK 99 AUDIO\r\n    INDEX 01 00:02:00\r\n"
       "  TRACK 100 AUDIO\r\n    INDEX 01 00:10:00\r\n",
       {{2 * s, 2 * s}, {10 * s, 10 * s}}},
      // mkvmerge hangs the data track's index point on the track before it, which then starts
      // where the data track does; the data track is passed over here as when it comes first.
      {"data track between audio tracks",
       "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
       "  TRACK 02 AUDIO\r\n    INDEX 01 00:10:00\r\nFILE \"b.bin\" BINARY\r\n  TRACK 03 MODE2/2352\r\n"
       "    INDEX 01 00:00:00\r\nFILE \"c.wav\" WAVE\r\n  TRACK 04 AUDIO\r\n    INDEX 01 00:05:00\r\n",
       {{0, 0}, {10 * s, 10 * s}, {5 * s, 5 * s}},
       false},
  };
  // One loader reads all the sheets in turn, so anything it kept from one sheet would show up as
  // an error in the next.
  TLoadSystem loader;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TSimpleChaps list;
    list.FileExt = ".cue";
    list.Text = QString::fromUtf8(c.sheet);
    ASSERT_EQ(loader.RecognizeTextFormat(list), 0);
    ASSERT_EQ(list.FormatCode, 19);
    ASSERT_EQ(loader.ReadChapterText(list), 0) << list.ErrorText.toStdString();
    TMkChapters ours;
    ours.ImportSimpleChaps(list, false);
    EXPECT_EQ(trackStarts(ours), c.tracks);

    writeFile(homeFile("a.cue"), c.sheet);
    const std::unique_ptr<TMkChapters> theirs = mkvmergeReading(homeFile("a.cue"));
    ASSERT_TRUE(theirs);
    if (c.mkvmergeAgrees) {
      EXPECT_EQ(trackStarts(*theirs), c.tracks);
    } else {
      EXPECT_EQ(trackStarts(*theirs).size(), c.tracks.size());
    }
  }
}

// Blanks and tabs alike part a CUE keyword from its value: a sheet with tabs reads to the
// chapters (and nanoseconds) mkvmerge makes of the same sheet with blanks, which is what it
// takes.
TEST_F(RealWorldCueSheets, TabsPartKeywordsAndValuesAsBlanksDo) {
  // No value in this sheet contains a blank. Every blank is thus an indent or stands between
  // words, and the version with tabs throughout changes no name.
  const QString withBlanks =
      "PERFORMER \"Band\"\r\nTITLE \"Album\"\r\nFILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE "
      "\"One\"\r\n"
      "    PERFORMER \"Singer\"\r\n    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    TITLE Two\r\n"
      "    INDEX 00 03:58:60\r\n    INDEX 01 04:00:01\r\n";
  writeFile(homeFile("blanks.cue"), withBlanks.toUtf8());
  const std::unique_ptr<TMkChapters> theirs = mkvmergeReading(homeFile("blanks.cue"));
  ASSERT_TRUE(theirs);
  // The expected times are taken from mkvmerge and not written out, so its rounding sets the
  // measure: 04:00:01 is one frame after 240 s, and 1/75 s is no whole number of nanoseconds.
  const std::vector<std::vector<int64_t>> expected = trackStarts(*theirs);
  ASSERT_EQ(expected.size(), 2u);

  // A tab in place of each blank between a keyword and its value in turn, then tabs for every
  // blank.
  const std::pair<const char *, const char *> tabs[] = {
      {"PERFORMER ", "PERFORMER\t"}, {"TITLE ", "TITLE\t"}, {"FILE ", "FILE\t"}, {"TRACK ", "TRACK\t"},
      {" AUDIO", "\tAUDIO"},         {"INDEX ", "INDEX\t"}, {" 0", "\t0"}};
  std::vector<QString> sheets;
  for (const auto &[blank, tab] : tabs) {
    // A new copy for each pair, because replace changes the string itself; with a shared one the
    // tabs of earlier rounds would pile up. The last pair, a blank before a 0, reaches the numbers
    // and the times.
    QString sheet = withBlanks;
    sheets.push_back(sheet.replace(QLatin1String(blank), QLatin1String(tab)));
  }
  QString allTabs = withBlanks;
  sheets.push_back(allTabs.replace(QLatin1Char(' '), QLatin1Char('\t')));
  for (const QString &sheet : sheets) {
    SCOPED_TRACE(sheet.toStdString());
    writeFile(homeFile("tabs.cue"), sheet.toUtf8());
    TLoadSystem loader;
    TSimpleChaps list;
    list.FileName = homeFile("tabs.cue");
    list.FileExt = ".cue";
    list.Text = sheet;
    ASSERT_EQ(loader.RecognizeTextFormat(list), 0);
    ASSERT_EQ(loader.ReadChapterText(list), 0) << list.ErrorText.toStdString();
    TMkChapters ours;
    ours.ImportSimpleChaps(list, false);
    EXPECT_EQ(trackStarts(ours), expected);
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) names << list.GetChapter(i)->Name;
    // The start times say nothing about names, so those are checked apart from them. A tab left in
    // a value or a title taken together with its keyword would show here.
    ASSERT_EQ(names, (QStringList{"One", "INDEX 01", "Two", "INDEX 00", "INDEX 01"}));
    EXPECT_EQ(list.GetChapter(0)->Name2, "Singer");
    EXPECT_EQ(list.GetChapter(0)->Name3, "Album");
    EXPECT_EQ(list.GetChapter(0)->Name4, "Band");
  }
}

// A sheet that yields no chapter says so, with why; it is never an empty list read without a
// word.
TEST(CueSheet, ASheetWithoutChaptersSaysSo) {
  struct Case {
    const char *sheet;
    const char *reason;
  };
  // The first sheet has an INDEX line, but only in a data track, and those are passed over. The
  // second stops before any FILE line, so its reason is a different one.
  const Case cases[] = {
      {"FILE \"a.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n    INDEX 01 00:00:00\r\n",
       "no AUDIO track of the sheet has an INDEX line"},
      {"TITLE \"Album\"\r\n", "the sheet has no FILE line (such as FILE \"a.wav\" WAVE)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sheet);
    TLoadSystem loader;
    TSimpleChaps list;
    list.Text = c.sheet;
    // The answer is 2, as for ffprobe output without chapters: the sheet has no fault in a line,
    // so the reason names no line number.
    EXPECT_EQ(loader.LoadCueSheet(list), 2);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ErrorText.toStdString(), c.reason);
  }
}

// A sheet that cannot be read is refused with its line and what is wrong there.
TEST(CueSheet, MalformedLinesAreRefusedWithTheLine) {
  struct Case {
    const char *line;
    const char *error;
  };
  // The limit on the time is that of an int64_t in nanoseconds, about 9223372036.85 s. 153722868
  // minutes are 9223372080 s and go past it. The numbers with fourteen digits and the index number
  // have to be caught as too large instead of wrapping round to a small value.
  const Case cases[] = {
      {"  TRACK 99999999999999 AUDIO",
       R"(Line 4: "TRACK 99999999999999 AUDIO" is malformed: the track number is too large.)"},
      {"    INDEX 01 99999999999999:00:00",
       R"(Line 4: "INDEX 01 99999999999999:00:00" is malformed: the time is too large.)"},
      {"    INDEX 01 153722868:00:00",
       R"(Line 4: "INDEX 01 153722868:00:00" is malformed: the time is too large.)"},
      {"    INDEX 99999999999 00:00:00",
       R"(Line 4: "INDEX 99999999999 00:00:00" is malformed: the index number is too large.)"},
      {"    INDEX 01 00:60:00",
       R"(Line 4: "INDEX 01 00:60:00" is malformed: a CUE minute has 60 seconds (00 to 59).)"},
      {"    INDEX 01 soon",
       R"(Line 4: "INDEX 01 soon" is malformed: an INDEX line is INDEX, its number and a time MM:SS:FF.)"},
      {"  TRACK AUDIO",
       R"(Line 4: "TRACK AUDIO" is malformed: a TRACK line is TRACK, its number and its type.)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    TLoadSystem loader;
    TSimpleChaps list;
    // Three good lines come first, so the line under test is number 4 in each case. The messages
    // quote it without its indent.
    list.Text = QStringLiteral("FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n%1\r\n")
                    .arg(QLatin1String(c.line));
    EXPECT_EQ(loader.LoadCueSheet(list), 3);
    EXPECT_EQ(list.ErrorText.toStdString(), c.error);
  }
  // The largest time a chapter can hold still reads.
  TLoadSystem loader;
  TSimpleChaps list;
  list.Text = "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 153722867:00:00\r\n";
  ASSERT_EQ(loader.LoadCueSheet(list), 0) << list.ErrorText.toStdString();
  // 153722867 minutes are 9223372020 s, the last whole minute below the limit. The cast comes
  // first because the product with 60 alone would overflow an int.
  EXPECT_EQ(list.GetChapter(0)->StartNs, int64_t(153722867) * 60 * kSecond);
}

// A keyword counts only as the first word of its line: REM lines and values that hold a
// keyword name no track and give it no performer. Each sheet reads to the names and times
// mkvmerge makes of it ("performer - title", the sheet's performer when the track has none).
TEST_F(RealWorldCueSheets, KeywordsCountOnlyAsTheFirstWordOfTheirLine) {
  // A sheet with the title and performer its tracks must get, one of each for every track; an
  // empty text means the track has none of its own.
  struct Case {
    const char *name;
    const char *sheet;
    QStringList titles;  // of the tracks
    QStringList performers;
  };
  // In the fourth sheet a value holds quotes inside its quotes: only the outer pair is removed, so
  // the performer of track 01 is The TITLE "X" with the inner quotes kept. Its ISRC value begins
  // with TITLE, and the text in its REM and SONGWRITER lines looks like further keywords, yet none
  // of it may change a track.
  const Case cases[] = {
      {"REM SUBTITLE after TITLE",
       "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"Song\"\r\n    REM SUBTITLE \"Radio Edit\"\r\n"
       "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    TITLE \"Zwei\"\r\n    INDEX 01 01:00:00\r\n",
       {"Song", "Zwei"},
       {"", ""}},
      {"REM ORIGINAL TITLE after TITLE, REM PERFORMER after PERFORMER",
       "PERFORMER \"Band\"\r\nFILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"Zwei\"\r\n"
       "    PERFORMER \"Singer\"\r\n    REM ORIGINAL TITLE \"Lied\"\r\n    REM ORIGINAL PERFORMER "
       "\"Autor\"\r\n"
       "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    TITLE \"Drei\"\r\n    INDEX 01 00:30:00\r\n",
       {"Zwei", "Drei"},
       {"Singer", ""}},
      {"REM lines in a track without TITLE or PERFORMER, in any letter case",
       "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    REM TITLE \"Rem title\"\r\n    rem performer "
       "\"RP\"\r\n"
       "    Rem Title \"Other\"\r\n    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    title \"Two\"\r\n"
       "    INDEX 01 00:10:00\r\n",
       {"", "Two"},
       {"", ""}},
      {"keywords inside the values of other lines",
       "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    PERFORMER \"The TITLE \"X\"\"\r\n"
       "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    SONGWRITER \"TITLE \"W\"\"\r\n    TITLE \"T2\"\r\n"
       "    REM COMMENT \"PERFORMER \"Z\"\"\r\n    ISRC TITLE0000001\r\n    INDEX 01 00:10:00\r\n"
       "  TRACK 03 AUDIO\r\n    REM COMPOSER \"TITLE \"V\"\"\r\n    INDEX 01 00:20:00\r\n",
       {"", "T2", ""},
       {"The TITLE \"X\"", "", ""}},
      {"REM lines of the sheet before its FILE line",
       "REM TITLE \"Not the album\"\r\nREM PERFORMER \"Not the band\"\r\nTITLE \"Album\"\r\n"
       "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n    REM GENRE \"TITLE \"Pop\"\"\r\n"
       "    INDEX 01 00:00:00\r\n",
       {"One"},
       {""}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TLoadSystem loader;
    TSimpleChaps list;
    list.FileExt = ".cue";
    list.Text = QString::fromUtf8(c.sheet);
    ASSERT_EQ(loader.RecognizeTextFormat(list), 0);
    ASSERT_EQ(loader.ReadChapterText(list), 0) << list.ErrorText.toStdString();
    QStringList titles, performers, named;
    std::vector<int64_t> starts;
    for (int i = 0; i < list.Count(); ++i) {
      const TChapterData &chapter = *list.GetChapter(i);
      // Index entries are left out, since mkvmerge's names and starts are gathered below from its
      // top-level chapters only.
      if (chapter.Nested)
        continue;
      titles << chapter.Name;
      performers << chapter.Name2;
      // Builds the name the way mkvmerge does, from the list's separate fields. The brackets are
      // needed, as + binds tighter than ?:. With neither a track nor a sheet performer the text
      // begins with " - ", and mkvmerge's name must match that too.
      named << (chapter.Name2.isEmpty() ? chapter.Name4 : chapter.Name2) + " - " + chapter.Name;
      starts.push_back(chapter.StartNs);
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(performers, c.performers);
    // For the sheet whose REM TITLE line comes before the real TITLE. The album name must not be
    // taken from a remark.
    EXPECT_NE(list.GetChapter(0)->Name3, "Not the album");

    writeFile(homeFile("a.cue"), c.sheet);
    const std::unique_ptr<TMkChapters> theirs = mkvmergeReading(homeFile("a.cue"));
    ASSERT_TRUE(theirs);
    QStringList theirNames;
    std::vector<int64_t> theirStarts;
    for (const TChapterAtom *track : theirs->Editions[0]->Chapters) {
      theirNames << track->Name;
      theirStarts.push_back(track->StartNs);
    }
    EXPECT_EQ(named, theirNames);
    EXPECT_EQ(starts, theirStarts);
  }
}
