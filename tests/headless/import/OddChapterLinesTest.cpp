// Chapter files with odd lines, loaded as the window loads them and judged against mkvmerge,
// which reads the same three formats (CUE sheets, OGM chapter files, chapter XML): where mkvmerge
// refuses a file, the load refuses it too or names the line in its warnings; where mkvmerge
// reads it, the load reads the same chapters. No line that holds a chapter goes without a word.
#include "headless/import/ChapterImport.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"

#include "headless/import/RecordingLoadTarget.h"
#include "support/TestSupport.h"

#include <QDomDocument>

#include <optional>

using namespace quillon;
using namespace quillon::test;

namespace {

// A file, what the load is to say about it, and whether mkvmerge takes it.
struct OddFile {
  // Goes into SCOPED_TRACE, so a failed check names the row it came from.
  const char *what;
  const char *file;  // the extension picks the reader
  QString text;
  // An empty list also steers the first test: it then expects a refusal instead of a load. A file
  // that loads must therefore list at least one start here.
  QStringList starts;  // the top-level chapters read; none when the file is refused
  // Compared as exact text after the file name, ":\r\n- ". It stays empty for a file that must
  // load without a warning.
  QString said;        // the refusal's reason, or (with starts) the warnings, one per line
  bool mkvmergeTakes;
};

const QString kNoIndex =
    QStringLiteral("Line %1: \"%2\" starts a track without an INDEX line, so the track has no time.");
const QString kUnread =
    QStringLiteral("Line %1: \"%2\" holds a time but was not read: it is no chapter line of this format.");
const QString kBeforeTrack = QStringLiteral(
    "Line %1: \"%2\" stands before the first TRACK line and was not read: an INDEX line belongs to the track "
    "above "
    "it.");
// A refusal, not a warning: both rows that use it expect no chapters, even later.txt, where a good
// pair comes before the misplaced name.
const QString kNameFirst = QStringLiteral(
    "Line %1: \"%2\" is a chapter name without its time: each CHAPTERxxNAME line follows its CHAPTERxx "
    "line.");
// %2 is the element left out and %3 its parent, so the arguments go child first.
const QString kElement = QStringLiteral(
    "Line %1: <%2> is no element of <%3> that this program knows; it was not read, and a save leaves it "
    "out.");
// %2 and %3 are the attribute's name and value, %4 the element that carries it.
const QString kAttribute =
    QStringLiteral("Line %1: The attribute %2=\"%3\" of <%4> was not read; a save leaves it out.");

// A chapter XML document of one edition with one chapter at 5 s: `edition` goes into the
// EditionEntry before the chapter, `atom` into the ChapterAtom after its start, `display` into
// its ChapterDisplay; `entryTag` and `atomTag` are the start tags as written.
QString chapterXml(const QString &edition, const QString &atom, const QString &display = {},
                   const QString &entryTag = QStringLiteral("<EditionEntry>"),
                   const QString &atomTag = QStringLiteral("<ChapterAtom>")) {
  return QStringLiteral("<?xml version=\"1.0\"?>\n<Chapters>\n") + entryTag + u'\n' + edition + atomTag +
         QStringLiteral("\n<ChapterTimeStart>00:00:05.000000000</ChapterTimeStart>\n") + atom +
         QStringLiteral("<ChapterDisplay><ChapterString>One</ChapterString>") + display +
         QStringLiteral("</ChapterDisplay>\n</ChapterAtom>\n</EditionEntry>\n</Chapters>\n");
}

// Starts are compared as text, so they need all nine decimals.
const QStringList kFive = {"00:00:05.000000000"};
// A CUE time is minutes, seconds and frames, so INDEX 01 03:00:00 is three minutes, the same start
// as 00:03:00.000 in an OGM file.
const QStringList kOneTwo = {"00:00:00.000000000", "00:03:00.000000000"};

// Both tests run over this table; the second takes from it the XML files that load. Warnings and
// mkvmerge's verdict are separate columns because they can differ: beside.cue and early.cue get a
// warning although mkvmerge takes them. The reverse, a file mkvmerge refuses that loads without a
// warning, fails the first test.
std::vector<OddFile> oddFiles() {
  return {
      // CUE sheets
      {"a track without INDEX at the end",
       "end.cue",
       "TITLE \"Album\"\nFILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00:00\n"
       "  TRACK 02 AUDIO\n    TITLE \"Two\"\n",
       {},
       kNoIndex.arg(6).arg("TRACK 02 AUDIO"),
       false},
      {"a track without INDEX between two",
       "middle.cue",
       "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"Two\"\n"
       "  TRACK 03 AUDIO\n    INDEX 01 03:00:00\n",
       {},
       kNoIndex.arg(4).arg("TRACK 02 AUDIO"),
       false},
      {"a misspelt INDEX as the track's only one",
       "misspelt.cue",
       "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDX 01 "
       "03:00:00\n"
       "  TRACK 03 AUDIO\n    INDEX 01 05:00:00\n",
       {},
       kNoIndex.arg(4).arg("TRACK 02 AUDIO") + u' ' + kUnread.arg(5).arg("INDX 01 03:00:00"),
       false},
      {"a misspelt INDEX beside the track's INDEX", "beside.cue",
       "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDX 00 "
       "02:58:00\n"
       "    INDEX 01 03:00:00\n",
       kOneTwo, kUnread.arg(5).arg("INDX 00 02:58:00"), true},
      {"an INDEX between FILE and the first TRACK", "early.cue",
       "FILE \"a.wav\" WAVE\n    INDEX 01 01:00:00\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
       "  TRACK 02 AUDIO\n    INDEX 01 03:00:00\n",
       kOneTwo, kBeforeTrack.arg(2).arg("INDEX 01 01:00:00"), true},
      {"an INDEX before FILE", "first.cue",
       "INDEX 01 01:00:00\nFILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
       "  TRACK 02 AUDIO\n    INDEX 01 03:00:00\n",
       kOneTwo, kBeforeTrack.arg(1).arg("INDEX 01 01:00:00"), false},
      {"a data track without INDEX",
       "data.cue",
       "FILE \"a.bin\" BINARY\n  TRACK 01 MODE1/2352\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n"
       "  TRACK 03 AUDIO\n    INDEX 01 03:00:00\n",
       kOneTwo,
       {},
       true},
      {"keywords in small letters, PREGAP and REM with times",
       "small.cue",
       "REM COMMENT 00:01:02\nFILE \"a.wav\" WAVE\n  track 01 audio\n    pregap 00:02:00\n    index 01 "
       "00:00:00\n"
       "  TRACK 02 AUDIO\n    REM at 03:00:00\n    INDEX 01 03:00:00\n",
       kOneTwo,
       {},
       true},
      // OGM chapter files
      {"OGM names before their times",
       "names.txt",
       "CHAPTER01NAME=One\nCHAPTER01=00:00:00.000\nCHAPTER02NAME=Two\nCHAPTER02=00:03:00.000\n",
       {},
       kNameFirst.arg(1).arg("CHAPTER01NAME=One"),
       false},
      {"OGM names before their times after a first pair",
       "later.txt",
       "CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\nCHAPTER02NAME=Two\nCHAPTER02=00:03:00.000\n"
       "CHAPTER03=00:05:00.000\nCHAPTER03NAME=Three\n",
       {},
       kNameFirst.arg(3).arg("CHAPTER02NAME=Two"),
       false},
      {"OGM time lines in a row",
       "times.txt",
       "CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\nCHAPTER02=00:03:00.000\nCHAPTER03=00:05:00.000\n"
       "CHAPTER03NAME=Three\n",
       {"00:00:00.000000000", "00:05:00.000000000"},
       kUnread.arg(3).arg("CHAPTER02=00:03:00.000"),
       false},
      {"OGM numbers that do not match but alternate",
       "numbers.txt",
       "CHAPTER01=00:00:00.000\nCHAPTER02NAME=One\nCHAPTER02=00:03:00.000\nCHAPTER03NAME=Two\n",
       kOneTwo,
       {},
       true},
      // Chapter XML
      {"an unknown child of EditionEntry", "edition.xml", (chapterXml("<EditionFoo>1</EditionFoo>\n", {})),
       kFive, kElement.arg(4).arg("EditionFoo", "EditionEntry"), false},
      {"an unknown attribute of EditionEntry", "editionattr.xml",
       (chapterXml({}, {}, {}, "<EditionEntry foo=\"1\">")), kFive,
       kAttribute.arg(3).arg("foo", "1", "EditionEntry"), false},
      {"an unknown child of Chapters, read as an edition",
       "root.xml",
       "<?xml version=\"1.0\"?>\n<Chapters>\n<Foo/>\n<EditionEntry><ChapterAtom>"
       "<ChapterTimeStart>00:00:05.000000000</ChapterTimeStart></ChapterAtom></EditionEntry>\n</Chapters>\n",
       {},
       "Line 3: The edition 1 has no ChapterAtom; Matroska needs at least one in every edition.",
       false},
      {"an unknown attribute of Chapters", "rootattr.xml",
       "<?xml version=\"1.0\"?>\n<Chapters version=\"2\">\n<EditionEntry><ChapterAtom>"
       "<ChapterTimeStart>00:00:05.000000000</ChapterTimeStart></ChapterAtom></EditionEntry>\n</Chapters>\n",
       kFive, kAttribute.arg(2).arg("version", "2", "Chapters"), false},
      {"an unknown child of EditionDisplay", "editiondisplay.xml",
       (chapterXml("<EditionDisplay><EditionString>Cut</EditionString>\n<Foo/></EditionDisplay>\n", {})),
       kFive, kElement.arg(5).arg("Foo", "EditionDisplay"), false},
      {"an unknown child of ChapterAtom", "atom.xml", (chapterXml({}, "<ChapterFoo>1</ChapterFoo>\n")), kFive,
       kElement.arg(6).arg("ChapterFoo", "ChapterAtom"), false},
      {"an unknown attribute of ChapterAtom", "atomattr.xml",
       (chapterXml({}, {}, {}, "<EditionEntry>", "<ChapterAtom id=\"7\">")), kFive,
       kAttribute.arg(4).arg("id", "7", "ChapterAtom"), false},
      {"an unknown attribute of a time", "timeattr.xml",
       "<?xml version=\"1.0\"?>\n<Chapters>\n<EditionEntry><ChapterAtom>\n"
       "<ChapterTimeStart unit=\"ns\">00:00:05.000000000</ChapterTimeStart></ChapterAtom></EditionEntry>\n"
       "</Chapters>\n",
       kFive, kAttribute.arg(4).arg("unit", "ns", "ChapterTimeStart"), false},
      {"an unknown child of ChapterDisplay", "display.xml", (chapterXml({}, {}, "\n<ChapterFoo/>")), kFive,
       kElement.arg(7).arg("ChapterFoo", "ChapterDisplay"), false},
      {"an element inside a language", "language.xml",
       (chapterXml({}, {}, "<ChapterLanguage>eng<b/></ChapterLanguage>")), kFive,
       kElement.arg(6).arg("b", "ChapterLanguage"), false},
      {"an unknown child of ChapterTrack", "track.xml",
       (chapterXml({}, "<ChapterTrack><ChapterTrackNumber>1</ChapterTrackNumber>\n<Foo/></ChapterTrack>\n")),
       kFive, kElement.arg(7).arg("Foo", "ChapterTrack"), false},
      {"an unknown child of ChapterProcess", "process.xml",
       (chapterXml({},
                   "<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>\n<Foo/>"
                   "</ChapterProcess>\n")),
       kFive, kElement.arg(7).arg("Foo", "ChapterProcess"), false},
      {"an unknown child of ChapterProcessCommand", "command.xml",
       (chapterXml({},
                   "<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>\n"
                   "<ChapterProcessCommand><ChapterProcessTime>1</ChapterProcessTime>\n"
                   "<ChapterProcessData>00</ChapterProcessData>\n<Foo/></ChapterProcessCommand>"
                   "</ChapterProcess>\n")),
       kFive, kElement.arg(9).arg("Foo", "ChapterProcessCommand"), false},
      {"the format of a binary element",
       "format.xml",
       (chapterXml({},
                   "<ChapterSegmentUID format=\"hex\">00112233445566778899aabbccddeeff"
                   "</ChapterSegmentUID>\n")),
       kFive,
       {},
       true},
  };
}

// Gives each test a recording target that stands in for the window. GoogleTest builds a new
// fixture for each test, so a changed editor code does not reach the next one, but all rows within
// one test share the target.
class OddChapterLines : public QuillonHomeTest {
protected:
  void SetUp() override {
    // An override replaces the base's SetUp, so it has to be called here.
    QuillonHomeTest::SetUp();
    target->editor = 1;  // the Matroska editor, which takes every format
    // The target answers HasMatroskaEditor from this flag and ActiveEditor from `editor`; neither
    // follows from the other, so both are set.
    target->matroskaEditor = true;
  }
  // The top-level chapter starts handed to the editor.
  QStringList startsHandedOver(const QString &file) const {
    QStringList starts;
    // Lists given to HandOverList are kept whole in `handed`, so their starts can be read
    // directly. Nested chapters are skipped, as only the top level is compared.
    for (const TRecordingLoadTarget::Handed &handed : target->handed)
      for (int i = 0; i < handed.list->Count(); ++i)
        if (!handed.list->GetChapter(i)->Nested)
          starts << NsToTime(TimeFormat::Nanos, handed.list->GetChapter(i)->StartNs);
    // For chapter XML the target writes down only a line with the chapters' names, not their
    // starts, so the file is read again here. With no call recorded nothing was loaded, and the
    // result stays empty.
    if (file.endsWith(".xml") && !target->calls.isEmpty()) {
      TMkChapters set;
      // LoadFromXML returns its error text, so an empty answer means the file was read.
      EXPECT_TRUE(set.LoadFromXML(file, false).isEmpty());
      // Only the atoms directly under each edition are taken, and the editions follow one another
      // in one flat list.
      for (const TEditionEntry *edition : set.Editions)
        for (const TChapterAtom *atom : edition->Chapters) starts << atom->StartText;
    }
    return starts;
  }

  // The fixture keeps its own share, so what the loader did can still be read from the target
  // after the load.
  std::shared_ptr<TRecordingLoadTarget> target = std::make_shared<TRecordingLoadTarget>();
};

// The top-level chapter starts of mkvmerge's reading, or nothing when it refuses the file.
std::optional<QStringList> mkvmergeStarts(const QString &file) {
  const std::optional<QByteArray> xml = mkvmergeReadsChapters(file);
  // No value means refusal, which stays distinct from a file that was read but holds no chapters.
  if (!xml)
    return std::nullopt;
  QDomDocument document;
  EXPECT_TRUE(document.setContent(*xml));
  QStringList starts;
  // firstChildElement and nextSiblingElement see direct children only, so atoms nested in other
  // atoms are left out, as in startsHandedOver.
  for (QDomElement edition = document.documentElement().firstChildElement("EditionEntry"); !edition.isNull();
       edition = edition.nextSiblingElement("EditionEntry"))
    for (QDomElement atom = edition.firstChildElement("ChapterAtom"); !atom.isNull();
         atom = atom.nextSiblingElement("ChapterAtom"))
      starts << atom.firstChildElement("ChapterTimeStart").text();
  return starts;
}

}  // namespace

// Each row is checked twice: the loader's report and handed-over chapters against the table, then
// mkvmerge's own reading of the same file against the same table. Loader and mkvmerge are thus
// compared through the row's `starts`.
TEST_F(OddChapterLines, RefusedOrNamedWhereMkvmergeRefusesReadAlikeWhereItReads) {
  for (const OddFile &c : oddFiles()) {
    SCOPED_TRACE(c.what);
    const QString file = homeFile(QString::fromLatin1(c.file));
    writeFile(file, c.text.toUtf8());
    // The target outlives the row. Without clearing, the starts of earlier files would be added to
    // this row's, and a refused file would find `handed` filled.
    target->handed.clear();
    target->calls.clear();
    TLoadSystem loader(target);
    loader.FileNames = {file};
    const TLoadReport report = loader.LoadChapterFiles(false);
    // The report's messages name the file without its folder, while report.Loaded holds the full
    // path.
    const QString name = QString::fromLatin1(c.file);
    if (c.starts.isEmpty()) {
      EXPECT_EQ(report.Groups[TLoadReport::NotReadable], QStringList{name + ":\r\n- " + c.said});
      EXPECT_TRUE(target->handed.empty());
    } else {
      EXPECT_EQ(report.Loaded, QStringList{file});
      EXPECT_FALSE(report.HasIgnoredFiles()) << report.Groups[3].join('|').toStdString();
      EXPECT_EQ(startsHandedOver(file), c.starts);
      // A file read with warnings is in both Loaded and Recovered. For a row with nothing to say
      // the list must be empty, so an unexpected warning fails too.
      EXPECT_EQ(report.Recovered, c.said.isEmpty() ? QStringList() : QStringList{name + ":\r\n- " + c.said});
    }
    const std::optional<QStringList> mkvmerge = mkvmergeStarts(file);
    // The table's verdict is itself tested against mkvmerge, so a change in what mkvmerge accepts
    // shows up here.
    EXPECT_EQ(mkvmerge.has_value(), c.mkvmergeTakes);
    // A file mkvmerge reads must give exactly the row's starts, so a row cannot expect a refusal
    // where mkvmerge finds chapters. Where mkvmerge refuses, the row must expect a refusal or a
    // warning; the checks above have already held the report to that row.
    if (mkvmerge)
      EXPECT_EQ(*mkvmerge, c.starts);
    else
      EXPECT_TRUE(c.starts.isEmpty() || !c.said.isEmpty()) << "mkvmerge refuses what loads without a word";
  }
}

// The list editors take a chapter XML file's editions as lists, and the load names what their
// reading left out just the same.
TEST_F(OddChapterLines, ListEditorsNameTheXmlPartsLeftOutToo) {
  // Replaces the code set in SetUp before any loader is made; matroskaEditor stays true, so only
  // the active editor differs from the first test.
  target->editor = 2;  // OGG/OGM
  for (const OddFile &c : oddFiles()) {
    // CUE and OGM rows do not concern this test, and root.xml, the one XML row without starts, is
    // refused and so has no left-out parts to name.
    if (!QString::fromLatin1(c.file).endsWith(".xml") || c.starts.isEmpty())
      continue;
    SCOPED_TRACE(c.what);
    const QString file = homeFile(QString::fromLatin1(c.file));
    writeFile(file, c.text.toUtf8());
    // The target is not cleared between rows here, because only the report is checked, not what
    // was handed over.
    TLoadSystem loader(target);
    loader.FileNames = {file};
    const TLoadReport report = loader.LoadChapterFiles(false);
    EXPECT_EQ(report.Loaded, QStringList{file});
    const QString name = QString::fromLatin1(c.file);
    // The same texts as in the first test are expected, line numbers included. format.xml has
    // none, so it must load here without a warning as well.
    EXPECT_EQ(report.Recovered, c.said.isEmpty() ? QStringList() : QStringList{name + ":\r\n- " + c.said});
  }
}
