// Chapter XML reader and writer: reading rules, the written layout, bad input, and real
// round trips through mkvmerge and mkvextract.
#include "model/chapters/MatroskaChapters.h"
#include "model/tags/MatroskaTags.h"
#include "model/xml/XmlBinary.h"
#include "model/xml/XmlTree.h"
#include "support/ChapterSetBuilder.h"
#include "support/MatroskaTagsTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include <functional>

using namespace quillon;
using namespace quillon::test;

namespace {

// Every field the XML carries, one line per edition, display, atom, track and process.
QString dumpFull(const TMkChapters &set) {
  // Tests compare two sets by comparing these dumps as text, so a failure shows the line that
  // differs. Comments and the legacy Languages and Countries lists are not in the dump; tests that
  // care about them look at the fields themselves. A field added to the XML has to be added here
  // too, or the round trips no longer notice its loss.
  QString out;
  // A lambda cannot name itself, so it gets itself as its first argument and passes it on for the
  // nested atoms. The depth only sets the indent, two blanks a level.
  auto atoms = [&](auto &self, const TOwnedList<TChapterAtom> &list, int depth) -> void {
    const QString indent(depth * 2, u' ');
    for (const TChapterAtom *a : list) {
      // The first arg call fills %1 to %5 at once, and each later one fills the lowest markers
      // still left. The order of the calls therefore has to follow the numbers in the text.
      out += indent + QStringLiteral(
                          "%1 uid=%2 suid=%3 %4-%5 hidden=%6 enabled=%7 skip=%8 seg=%9 segEd=%10 phys=%11\n")
                          .arg(a->NumberText, a->ChapterUID, a->ChapterStringUID, a->StartText, a->EndText)
                          .arg(a->ChapterFlagHidden)
                          .arg(a->ChapterFlagEnabled)
                          .arg(a->ChapterSkipType)
                          .arg(a->ChapterSegmentUID, a->ChapterSegmentEditionUID, a->ChapterPhysicalEquiv);
      for (const TChapterDisplay *d : a->Displays)
        out += indent +
               QStringLiteral("  display \"%1\" [%2]\n").arg(d->ChapterString, d->LanguagesIETF.join(u','));
      for (const TChapterTrackNumber *t : a->Tracks)
        out += indent + QStringLiteral("  track %1\n").arg(t->ChapterTrackNumber);
      for (const TChapterProcess *p : a->Processes) {
        out += indent +
               QStringLiteral("  process %1 %2\n").arg(p->ChapterProcessCodecID, p->ChapterProcessPrivate);
        for (const TChapterProcessCommand *c : p->Commands)
          out += indent +
                 QStringLiteral("    command %1 %2\n").arg(c->ChapterProcessTime, c->ChapterProcessData);
      }
      // Nested atoms come after the displays, tracks and processes of their parent, one level
      // deeper. Moving a chapter to another parent therefore changes the dump even if the chapter
      // itself stays as it is.
      self(self, a->Chapters, depth + 1);
    }
  };
  for (const TEditionEntry *e : set.Editions) {
    out += QStringLiteral("E%1 uid=%2 hidden=%3 default=%4 ordered=%5 duration=%6\n")
               .arg(e->NumberText, e->EditionUID)
               .arg(e->EditionFlagHidden)
               .arg(e->EditionFlagDefault)
               .arg(e->EditionFlagOrdered)
               .arg(e->DurationText);
    for (const TEditionDisplay *d : e->Displays)
      out += QStringLiteral("  edition display \"%1\" [%2]\n")
                 .arg(d->EditionString, d->LanguagesIETF.join(u','));
    atoms(atoms, e->Chapters, 1);
  }
  return out;
}

QString wrapAtoms(const QString &atoms) {
  return QStringLiteral(
             "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry><EditionUID>77</EditionUID>%1"
             "</EditionEntry></Chapters>")
      .arg(atoms);
}

// Called without an error pointer, a load that fails also fails the test; with one, the caller
// checks the text. The set is returned in both cases, so a test can look at what a refused load
// left in it.
std::unique_ptr<TMkChapters> loadText(const QString &xml, QString *error = nullptr) {
  auto set = std::make_unique<TMkChapters>();
  QString errorText;
  set->LoadFromText(xml, false, errorText);
  if (error)
    *error = errorText;
  else
    EXPECT_EQ(errorText.toStdString(), "");
  return set;
}

QString saveText(TMkChapters &set) {
  QString text;
  // When the save is refused, SaveToText puts the reason where the document would be, so printing
  // the text on failure shows why.
  EXPECT_TRUE(set.SaveToText(text)) << text.toStdString();
  return text;
}

class ChapterXml : public QuillonHomeTest {
protected:
  void TearDown() override {
    // The settings are shared by the whole program and outlive a test.
    // EditionDurationFromTheLastTopLevelEnd changes this one, and other tests here expect
    // durations to be taken from the last end, so it is put back after each test, also after one
    // that stopped early.
    MkChaptersSettings().LastEndTimeAsDuration = TTriState::btTrue;
    QuillonHomeTest::TearDown();
  }
};

}  // namespace

TEST_F(ChapterXml, WritesTheLayoutMkvextractWrites) {
  // In the text given to buildSet, "E" opens an edition, here an ordered one by the "o". "A@0-10"
  // is a chapter from second 0 to 10, and brackets hold the children of the chapter before them. A
  // semicolon starts the next edition.
  auto set = buildSet("Eo A@0-10 [A1@1-2] B@10-20");
  TEditionEntry *edition = set->Editions[0];
  edition->EditionUID = "11";
  edition->AddDisplay("Cut", "en");
  set->HeaderComment = "made by hand";
  // An XML comment must not contain two hyphens in a row nor end with one. These hyphens are
  // written as underscores, so this text comes out as "first__edition_".
  edition->Comment = "first--edition-";
  TChapterAtom *a = edition->Chapters[0];
  // Each UID that appears in the expected document is set by hand, so that the text can be
  // compared whole.
  a->ChapterUID = "21";
  a->ChapterStringUID = "a-id";
  a->Comment = "one";
  a->ChapterSkipType = 1;
  a->ChapterSegmentUID = "00112233445566778899aabbccddeeff";
  // One tag with a region is written as three elements: "ger" and "at" for readers that know only
  // the legacy elements, and "de-AT" itself. The plain "en" of the first display has no region and
  // so gets no ChapterCountry.
  a->InsertDisplay(-1, "Anfang", "de-AT");
  a->AddTrack("2");
  a->AddTrack("");  // no number: not written
  // AddProcess and AddCommand return the new object, so the chain ends by setting the comment of
  // the command, not of the process. The hex digits are written in the case they are held in: "0A"
  // stays "0A".
  a->AddProcess("1", "0A")->AddCommand("0", "0102")->Comment = "cmd";
  a->Chapters[0]->ChapterUID = "22";
  edition->Chapters[1]->ChapterUID = "23";
  edition->Chapters[1]->ChapterFlagEnabled = false;

  // The order of the elements is part of what is checked: tracks, displays and processes come
  // after the plain fields, and nested atoms last. Fields that are not set leave no element, as
  // with the missing ChapterStringUID and ChapterSkipType of chapter A1, but both chapter flags
  // are written even at their defaults. A comment stands right before the element it belongs to.
  const QString expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- <!DOCTYPE Chapters SYSTEM "matroskachapters.dtd"> -->
<!--made by hand-->
<Chapters>
  <!--first__edition_-->
  <EditionEntry>
    <EditionUID>11</EditionUID>
    <EditionFlagHidden>0</EditionFlagHidden>
    <EditionFlagDefault>0</EditionFlagDefault>
    <EditionFlagOrdered>1</EditionFlagOrdered>
    <EditionDisplay>
      <EditionString>Cut</EditionString>
      <EditionLanguageIETF>en</EditionLanguageIETF>
    </EditionDisplay>
    <!--one-->
    <ChapterAtom>
      <ChapterUID>21</ChapterUID>
      <ChapterStringUID>a-id</ChapterStringUID>
      <ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>
      <ChapterTimeEnd>00:00:10.000000000</ChapterTimeEnd>
      <ChapterFlagHidden>0</ChapterFlagHidden>
      <ChapterFlagEnabled>1</ChapterFlagEnabled>
      <ChapterSegmentUID format="hex">00112233445566778899aabbccddeeff</ChapterSegmentUID>
      <ChapterSkipType>1</ChapterSkipType>
      <ChapterTrack>
        <ChapterTrackNumber>2</ChapterTrackNumber>
      </ChapterTrack>
      <ChapterDisplay>
        <ChapterString>A</ChapterString>
        <ChapterLanguage>eng</ChapterLanguage>
        <ChapLanguageIETF>en</ChapLanguageIETF>
      </ChapterDisplay>
      <ChapterDisplay>
        <ChapterString>Anfang</ChapterString>
        <ChapterLanguage>ger</ChapterLanguage>
        <ChapterCountry>at</ChapterCountry>
        <ChapLanguageIETF>de-AT</ChapLanguageIETF>
      </ChapterDisplay>
      <ChapterProcess>
        <ChapterProcessCodecID>1</ChapterProcessCodecID>
        <ChapterProcessPrivate format="hex">0A</ChapterProcessPrivate>
        <!--cmd-->
        <ChapterProcessCommand>
          <ChapterProcessTime>0</ChapterProcessTime>
          <ChapterProcessData format="hex">0102</ChapterProcessData>
        </ChapterProcessCommand>
      </ChapterProcess>
      <ChapterAtom>
        <ChapterUID>22</ChapterUID>
        <ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>
        <ChapterTimeEnd>00:00:02.000000000</ChapterTimeEnd>
        <ChapterFlagHidden>0</ChapterFlagHidden>
        <ChapterFlagEnabled>1</ChapterFlagEnabled>
        <ChapterDisplay>
          <ChapterString>A1</ChapterString>
          <ChapterLanguage>eng</ChapterLanguage>
          <ChapLanguageIETF>en</ChapLanguageIETF>
        </ChapterDisplay>
      </ChapterAtom>
    </ChapterAtom>
    <ChapterAtom>
      <ChapterUID>23</ChapterUID>
      <ChapterTimeStart>00:00:10.000000000</ChapterTimeStart>
      <ChapterTimeEnd>00:00:20.000000000</ChapterTimeEnd>
      <ChapterFlagHidden>0</ChapterFlagHidden>
      <ChapterFlagEnabled>0</ChapterFlagEnabled>
      <ChapterDisplay>
        <ChapterString>B</ChapterString>
        <ChapterLanguage>eng</ChapterLanguage>
        <ChapLanguageIETF>en</ChapLanguageIETF>
      </ChapterDisplay>
    </ChapterAtom>
  </EditionEntry>
</Chapters>
)";
  // Compared as std::string, since the test library prints that as readable text when the two
  // differ.
  EXPECT_EQ(saveText(*set).toStdString(), expected.toStdString());

  // Without comments only the DOCTYPE comment is written.
  const QString file = homeFile("plain.xml");
  ASSERT_EQ(set->SaveToXML(file, false).toStdString(), "");
  const QByteArray plain = readFile(file);
  EXPECT_EQ(plain.count("<!--"), 1);
  EXPECT_TRUE(plain.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- <!DOCTYPE"));

  // Everything reads back as it was (the track without a number is not written, and the edition
  // takes the last end as its duration).
  auto again = loadText(saveText(*set));
  EXPECT_EQ(again->Editions[0]->DurationText, "00:00:20.000000000");
  EXPECT_EQ(again->Editions[0]->Chapters[0]->Tracks.Count(), 1);
  again->Editions[0]->SetDurationNs(0);
  set->Editions[0]->Chapters[0]->DeleteTrack(1);
  // The copy's duration was set back to 0 and the number-less track deleted from the original,
  // which evens out the two known differences. Whatever still differs now was lost or changed on
  // the way through the file.
  EXPECT_EQ(dumpFull(*again).toStdString(), dumpFull(*set).toStdString());
}

// The sample puts comments before each kind of element that keeps one, up to three in a row and
// also inside a ChapterTrack. Two chapters nested in the same parent have one comment each, so
// that a reader that hands a comment to the wrong neighbour is noticed.
TEST_F(ChapterXml, CommentsKeepDocumentOrderOverManyCycles) {
  const QString xml = R"(<?xml version="1.0"?>
<!-- <!DOCTYPE Chapters SYSTEM "matroskachapters.dtd"> -->
<!--head 1--><!--head 2-->
<Chapters>
  <!--e1--><!--e2-->
  <EditionEntry>
    <!--a1--><!--a2--><!--a3-->
    <ChapterAtom><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>
      <ChapterTrack><!--t1--><!--t2--><ChapterTrackNumber>1</ChapterTrackNumber></ChapterTrack>
      <!--p1--><!--p2--><ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>
        <!--c1--><!--c2--><ChapterProcessCommand><ChapterProcessTime>1</ChapterProcessTime>
        <ChapterProcessData>00</ChapterProcessData></ChapterProcessCommand></ChapterProcess>
      <!--n1--><ChapterAtom><ChapterTimeStart>00:00:01.000000000</ChapterTimeStart></ChapterAtom>
      <!--n2--><ChapterAtom><ChapterTimeStart>00:00:02.000000000</ChapterTimeStart></ChapterAtom>
    </ChapterAtom>
    <!--b1--><ChapterAtom><ChapterTimeStart>00:01:00.000000000</ChapterTimeStart></ChapterAtom>
    <ChapterAtom><ChapterTimeStart>00:02:00.000000000</ChapterTimeStart></ChapterAtom>
  </EditionEntry>
  <!--e3-->
  <EditionEntry><ChapterAtom><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart></ChapterAtom></EditionEntry>
</Chapters>)";
  auto set = loadText(xml);
  // The first round checks the reading of the sample, the later ones the reading of what was saved
  // from it. Comments in a row are joined with blanks, "a1", "a2" and "a3" to "a1 a2 a3". The
  // joined text must then survive further rounds without growing, turning round or moving to
  // another element.
  for (int cycle = 0; cycle < 3; ++cycle) {
    // The DOCTYPE comment also stands before the root element but is not taken into the header
    // comment. Otherwise every save would add one more copy of it.
    EXPECT_EQ(set->HeaderComment, "head 1 head 2");
    const TEditionEntry *edition = set->Editions[0];
    EXPECT_EQ(edition->Comment, "e1 e2");
    const TChapterAtom *atom = edition->Chapters[0];
    EXPECT_EQ(atom->Comment, "a1 a2 a3") << "cycle " << cycle;
    EXPECT_EQ(atom->Tracks[0]->Comment, "t1 t2");
    EXPECT_EQ(atom->Processes[0]->Comment, "p1 p2");
    EXPECT_EQ(atom->Processes[0]->Commands[0]->Comment, "c1 c2");
    // Each chapter and edition has only the comments right before it, also after the ones
    // before it were read.
    EXPECT_EQ(atom->Chapters[0]->Comment, "n1");
    EXPECT_EQ(atom->Chapters[1]->Comment, "n2");
    EXPECT_EQ(edition->Chapters[1]->Comment, "b1");
    EXPECT_EQ(edition->Chapters[2]->Comment, "");
    EXPECT_EQ(set->Editions[1]->Comment, "e3");
    // The assignment destroys the old set, and with it the edition and atom that the pointers of
    // this round refer to. It therefore has to stay the last step of the loop.
    set = loadText(saveText(*set));
  }
}

// The cases here are loads that succeed. They settle which value an element gets when its text has
// an unusual shape or when it is missing; texts that make the whole load fail are in other tests.
TEST_F(ChapterXml, ReadingRules) {
  // A time with one fraction digit and other shapes (texts that are no time: see
  // TimesNoToolCanReadFailTheLoad).
  auto times =
      loadText(wrapAtoms("<ChapterAtom><ChapterTimeStart>00:01:02.5</ChapterTimeStart><ChapterTimeEnd>90</"
                         "ChapterTimeEnd></ChapterAtom>"
                         "<ChapterAtom><ChapterUID>5</ChapterUID><ChapterTimeStart>00:00:00.000000000"
                         "</ChapterTimeStart></ChapterAtom>"));
  const auto &atoms = times->Editions[0]->Chapters;
  // The digits after the point are a fraction, so ".5" is half a second and the start is 62.5
  // seconds. A lone number counts as seconds: the end "90" becomes 00:01:30. The texts are brought
  // to nine fraction digits.
  EXPECT_EQ(atoms[0]->StartNs, sec(62.5));
  EXPECT_EQ(atoms[0]->StartText, "00:01:02.500000000");
  EXPECT_EQ(atoms[0]->EndText, "00:01:30.000000000");
  EXPECT_EQ(atoms[1]->StartText, "00:00:00.000000000");
  EXPECT_EQ(atoms[1]->ChapterUID, "5");
  EXPECT_TRUE(IsUIDSet(atoms[0]->ChapterUID));  // a missing UID gets a new one

  // Languages: the IETF element wins; the legacy default "eng" only for a display without any.
  struct LanguageCase {
    const char *display;
    QStringList tags;
  } languages[] = {
      {"<ChapterString>x</ChapterString><ChapLanguageIETF>de</ChapLanguageIETF>", {"de"}},
      {"<ChapterString>x</ChapterString><ChapterLanguage>ger</ChapterLanguage><ChapterCountry>at</"
       "ChapterCountry>",
       {"de-AT"}},
      {"<ChapterString>x</ChapterString>", {"en"}},
      // A display with an IETF tag takes no legacy language or country: they only repeat the
      // tag for older players (as mkvmerge writes every display with a region or script).
      {"<ChapterString>x</ChapterString><ChapterLanguage>fre</ChapterLanguage>"
       "<ChapLanguageIETF>fr-CA</ChapLanguageIETF>",
       {"fr-CA"}},
      {"<ChapterString>x</ChapterString><ChapterLanguage>eng</ChapterLanguage><ChapterCountry>uk</"
       "ChapterCountry>"
       "<ChapLanguageIETF>en-GB</ChapLanguageIETF>",
       {"en-GB"}},
      {"<ChapterString>x</ChapterString><ChapterLanguage>chi</ChapterLanguage>"
       "<ChapLanguageIETF>zh-Hans</ChapLanguageIETF>",
       {"zh-Hans"}},
      {"<ChapterString>x</ChapterString><ChapterLanguage>ger</ChapterLanguage><ChapLanguageIETF></"
       "ChapLanguageIETF>",
       {"de"}},
      {"<ChapLanguageIETF>de</ChapLanguageIETF><ChapLanguageIETF>de</ChapLanguageIETF>", {"de", "de"}},
  };
  // In the row with "ger" and an empty ChapLanguageIETF the result is "de": an empty tag does not
  // count as an IETF tag, so the legacy element is still used. The last row shows that a tag given
  // twice is kept twice. It also has no ChapterString, which is no obstacle to reading its
  // languages.
  for (const auto &c : languages) {
    auto set = loadText(wrapAtoms(QStringLiteral("<ChapterAtom><ChapterTimeStart>0:00:00</ChapterTimeStart>"
                                                 "<ChapterDisplay>%1</ChapterDisplay></ChapterAtom>")
                                      .arg(QString::fromUtf8(c.display))));
    const TChapterDisplay *display = set->Editions[0]->Chapters[0]->Displays[0];
    EXPECT_EQ(display->LanguagesIETF, c.tags) << c.display;
    // The legacy elements are turned into IETF tags on reading and their lists left empty, so a
    // language is held in one place only and the writer can derive the legacy elements from the
    // tag again.
    EXPECT_TRUE(display->Languages.isEmpty());
    EXPECT_TRUE(display->Countries.isEmpty());
  }

  // Flags as numbers or words (other texts: see FilesMkvmergeRefusesFailTheLoad).
  struct FlagCase {
    const char *text;
    bool value;
  } flags[] = {{"1", true}, {"true", true}, {"TRUE", true}, {" 1 ", true}, {"0", false}, {"false", false}};
  // The marker %1 stands three times in the text and arg replaces each of them, so one case checks
  // all three edition flags. The blanks in " 1 " show that surrounding space is ignored, and
  // "TRUE" that case is.
  for (const auto &f : flags) {
    auto set = loadText(
        QStringLiteral("<Chapters><EditionEntry><EditionFlagHidden>%1</EditionFlagHidden>"
                       "<EditionFlagDefault>%1</EditionFlagDefault>"
                       "<EditionFlagOrdered>%1</EditionFlagOrdered><ChapterAtom>"
                       "<ChapterTimeStart>0:00:00</ChapterTimeStart></ChapterAtom></EditionEntry></Chapters>")
            .arg(QString::fromUtf8(f.text)));
    const TEditionEntry *e = set->Editions[0];
    EXPECT_EQ(e->EditionFlagHidden, f.value) << f.text;
    EXPECT_EQ(e->EditionFlagDefault, f.value) << f.text;
    EXPECT_EQ(e->EditionFlagOrdered, f.value) << f.text;
    EXPECT_TRUE(IsUIDSet(e->EditionUID));
  }
  auto fields = loadText(wrapAtoms(
      "<ChapterAtom><ChapterTimeStart>0:00:00</ChapterTimeStart><ChapterFlagEnabled>0</ChapterFlagEnabled>"
      "<ChapterSkipType>abc</ChapterSkipType></ChapterAtom>"
      "<ChapterAtom><ChapterTimeStart>0:00:00</ChapterTimeStart>"
      "<ChapterSkipType>2</ChapterSkipType>"
      "<ChapterProcess><ChapterProcessCommand><ChapterProcessData format=\"ascii\">GotoAndPlay(1);"
      "</ChapterProcessData></ChapterProcessCommand><ChapterProcessCommand><ChapterProcessData>0A0B"
      "</ChapterProcessData></ChapterProcessCommand></ChapterProcess>"
      "<ChapterTrack><ChapterTrackNumber>3</ChapterTrackNumber><ChapterTrackNumber>1</ChapterTrackNumber>"
      "</ChapterTrack></ChapterAtom>"));
  const TChapterAtom *first = fields->Editions[0]->Chapters[0];
  const TChapterAtom *second = fields->Editions[0]->Chapters[1];
  EXPECT_FALSE(first->ChapterFlagEnabled);
  // A skip type that is no number is read as -1, the value for none, and does not fail the load. A
  // flag that cannot be read does fail it.
  EXPECT_EQ(first->ChapterSkipType, -1);
  // The second chapter has no ChapterFlagEnabled, and a missing one means enabled. A missing
  // ChapterProcessCodecID is read as "0" and a missing ChapterProcessTime as "2", as the checks
  // below show.
  EXPECT_TRUE(second->ChapterFlagEnabled);
  EXPECT_EQ(second->ChapterSkipType, 2);
  EXPECT_EQ(second->Processes[0]->ChapterProcessCodecID, "0");
  // ASCII data is held as the hex of its bytes, like data of the other formats: "G" is 47, "o" is
  // 6f, and the final ";" is 3b.
  EXPECT_EQ(second->Processes[0]->Commands[0]->ChapterProcessData, "476f746f416e64506c61792831293b");
  EXPECT_EQ(second->Processes[0]->Commands[0]->ChapterProcessTime, "2");
  // Without a format attribute the data is base64, as mkvmerge reads it.
  EXPECT_EQ(second->Processes[0]->Commands[1]->ChapterProcessData, "d00d01");
  ASSERT_EQ(second->Tracks.Count(), 2);
  EXPECT_EQ(second->Tracks[0]->ChapterTrackNumber, "3");
  // The two numbers in one ChapterTrack become two entries in Tracks, in document order, and are
  // written back into a single ChapterTrack. The 3 stays before the 1; nothing sorts them.
  EXPECT_TRUE(saveText(*fields).contains(
      "<ChapterTrack>\n        <ChapterTrackNumber>3</ChapterTrackNumber>\n        <ChapterTrackNumber>1"));
}

// Chapter times as other tools write them, each checked against how mkvmerge reads the same file.
TEST_F(ChapterXml, TimeShapesReadAsMkvmergeReadsThem) {
  struct Case {
    const char *start;
    const char *end;  // nullptr: none
    int64_t startNs;
  };
  // Missing parts are missing from the left: "1:2" is 62 seconds, "2:3.5" is 123.5 seconds. A
  // third colon starts the fraction as a point does, so "1:2:3:5" is 3723 seconds and a half. The
  // fraction counts by place, so "0.05" is 50 million nanoseconds. Hours may have any number of
  // digits shown here, with or without leading zeros.
  const Case cases[] = {
      {"0:0:0", "0:00:00", 0},  // an end at 0 is still an end
      {"00:00:0.05", nullptr, 50'000'000},
      {"00:00:00:50", nullptr, 500'000'000},
      {"00:00:2.000000000", "00:00:2.5", 2'000'000'000},
      {"00:2.5", nullptr, 2'500'000'000},
      {"1:2", nullptr, 62'000'000'000},
      {"2:3.5", nullptr, 123'500'000'000},
      {"0:17:02.148", "0:17:3", 1'022'148'000'000},
      {"1:2:3", nullptr, 3'723'000'000'000},
      {"1:2:3:5", nullptr, 3'723'500'000'000},
      {"01:02:04.123456789", nullptr, 3'724'123'456'789},
      {" 01:02:05.5\t", nullptr, 3'725'500'000'000},
      {"0001:02:06", nullptr, 3'726'000'000'000},
      {"123:00:00.0", nullptr, 442'800'000'000'000},
      {"123456:00:00.000000001", "123456:00:01.000000000", 444'441'600'000'000'001},
  };
  QString atoms;
  // All shapes go into one file, so mkvmerge has to run only once. Its chapters are matched to the
  // table by their position.
  for (const Case &c : cases)
    atoms +=
        QStringLiteral("<ChapterAtom><ChapterTimeStart>%1</ChapterTimeStart>%2</ChapterAtom>")
            .arg(QString::fromLatin1(c.start),
                 c.end ? QStringLiteral("<ChapterTimeEnd>%1</ChapterTimeEnd>").arg(QString::fromLatin1(c.end))
                       : QString());
  const QString file = homeFile("shapes.xml");
  writeFile(file, wrapAtoms(atoms).toUtf8());
  TMkChapters ours;
  ASSERT_EQ(ours.LoadFromXML(file, false).toStdString(), "");

  QByteArray message;
  // The helper returns the chapters as mkvmerge took them from the file, as XML again, or nothing
  // when mkvmerge refuses the file; the message then says why. Reading that XML with the same
  // reader puts both sides into the same form.
  const std::optional<QByteArray> extracted = mkvmergeReadsChapters(file, &message);
  ASSERT_TRUE(extracted) << message.toStdString();
  auto theirs = loadText(QString::fromUtf8(*extracted));
  // Both counts have to fit before the loop, which uses one index for the table and the two sets.
  // A chapter that was dropped would otherwise shift the pairs or lead past the end of a list.
  ASSERT_EQ(theirs->Editions[0]->Chapters.Count(), std::size(cases));
  ASSERT_EQ(ours.Editions[0]->Chapters.Count(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].start);
    const TChapterAtom *mine = ours.Editions[0]->Chapters[int(i)];
    const TChapterAtom *mkvmerge = theirs->Editions[0]->Chapters[int(i)];
    EXPECT_EQ(mine->StartNs, cases[i].startNs);
    EXPECT_EQ(mine->StartText, mkvmerge->StartText);
    EXPECT_EQ(mine->EndText, mkvmerge->EndText);
    EXPECT_EQ(mine->EndNs, mkvmerge->EndNs);
  }
  // With an end at 0 the number EndNs says nothing about whether an end was given. The text does:
  // it is filled in, not empty.
  EXPECT_EQ(ours.Editions[0]->Chapters[0]->EndText, "00:00:00.000000000");
  // "0:17:3" is 17 times 60 and 3 more, 1023 seconds. The seconds need no leading zero.
  EXPECT_EQ(ours.Editions[0]->Chapters[7]->EndNs, 1'023'000'000'000);
}

// What mkvmerge refuses, or would take only in part, fails the load naming the edition or
// chapter and the line, and leaves the set as it was: a chapter without start, a start or end
// that is no time, an element that may stand once standing twice, a flag that is no flag, a UID
// that is none, an edition without chapters.
TEST_F(ChapterXml, FilesMkvmergeRefusesFailTheLoad) {
  struct Case {
    const char *atoms;  // the atoms of the second edition, from line 4 on
    const char *error;
    // False for one row only, the hours beyond 64-bit nanoseconds: 99999999999 hours are about
    // 3.6e23 ns, while an int64_t ends near 9.2e18. mkvmerge takes that file, so there the two
    // programs are not compared.
    bool mkvmergeRefuses;
  };
  // A message names a chapter by its place inside its edition, so "1.2" is the second child of the
  // first chapter. The line is that of the faulty element where there is one, and that of the
  // chapter or edition where something is missing from it.
  const Case cases[] = {
      {"<ChapterAtom><ChapterTimeStart>garbage</ChapterTimeStart></ChapterAtom>",
       R"(Line 4: The ChapterTimeStart "garbage" of the chapter 1 of edition 2 is not a time.)", true},
      {"<ChapterAtom><ChapterTimeStart>0:00:01</ChapterTimeStart>\n"
       "<ChapterTimeEnd>x</ChapterTimeEnd></ChapterAtom>",
       R"(Line 5: The ChapterTimeEnd "x" of the chapter 1 of edition 2 is not a time.)", true},
      {"<ChapterAtom><ChapterTimeStart>0:00:01</ChapterTimeStart>\n"
       "  <ChapterAtom><ChapterTimeStart>0:00:01</ChapterTimeStart></ChapterAtom>\n"
       "  <ChapterAtom><ChapterUID>7</ChapterUID></ChapterAtom></ChapterAtom>",
       "Line 6: The chapter 1.2 of edition 2 has no ChapterTimeStart.", true},
      {"<ChapterAtom><ChapterTimeStart>1:60:00</ChapterTimeStart></ChapterAtom>",
       R"(Line 4: The ChapterTimeStart "1:60:00" of the chapter 1 of edition 2 is not a time.)", true},
      {"<ChapterAtom><ChapterTimeStart>00:00:01,5</ChapterTimeStart></ChapterAtom>",
       R"(Line 4: The ChapterTimeStart "00:00:01,5" of the chapter 1 of edition 2 is not a time.)", true},
      {"<ChapterAtom><ChapterTimeStart/></ChapterAtom>",
       R"(Line 4: The ChapterTimeStart "" of the chapter 1 of edition 2 is not a time.)", true},
      // Beyond 64-bit nanoseconds (mkvmerge wraps it around).
      {"<ChapterAtom><ChapterTimeStart>99999999999:00:00.000000000</ChapterTimeStart></ChapterAtom>",
       R"(Line 4: The ChapterTimeStart "99999999999:00:00.000000000" of the chapter 1 of edition 2 is not a time.)",
       false},
      {"<ChapterAtom><ChapterTimeStart>0:00:01</ChapterTimeStart>\n"
       "<ChapterTimeStart>0:00:05</ChapterTimeStart></ChapterAtom>",
       "Line 5: The chapter 1 of edition 2 has a second ChapterTimeStart.", true},
      {"<EditionUID>5</EditionUID>\n<EditionUID>6</EditionUID><ChapterAtom><ChapterTimeStart>0:00:01"
       "</ChapterTimeStart></ChapterAtom>",
       "Line 5: The edition 2 has a second EditionUID.", true},
      {"<ChapterAtom><ChapterTimeStart>0:00:01</ChapterTimeStart><ChapterFlagEnabled>2</ChapterFlagEnabled>"
       "</ChapterAtom>",
       R"(Line 4: The ChapterFlagEnabled "2" of the chapter 1 of edition 2 is no flag (0 or 1).)", true},
      {"<ChapterAtom><ChapterTimeStart>0:00:01</ChapterTimeStart><ChapterFlagHidden>maybe</ChapterFlagHidden>"
       "</ChapterAtom>",
       R"(Line 4: The ChapterFlagHidden "maybe" of the chapter 1 of edition 2 is no flag (0 or 1).)", true},
      {"<EditionFlagHidden>5</EditionFlagHidden><ChapterAtom><ChapterTimeStart>0:00:01</ChapterTimeStart>"
       "</ChapterAtom>",
       R"(Line 4: The EditionFlagHidden "5" of the edition 2 is no flag (0 or 1).)", true},
      {"<EditionFlagOrdered></EditionFlagOrdered><ChapterAtom><ChapterTimeStart>0:00:01</ChapterTimeStart>"
       "</ChapterAtom>",
       R"(Line 4: The EditionFlagOrdered "" of the edition 2 is no flag (0 or 1).)", true},
      {"<ChapterAtom><ChapterUID>0</ChapterUID><ChapterTimeStart>0:00:01</ChapterTimeStart></ChapterAtom>",
       R"(Line 4: The ChapterUID "0" of the chapter 1 of edition 2 is no UID (a number from 1 to 18446744073709551615).)",
       true},
      {"<ChapterAtom><ChapterUID>-5</ChapterUID><ChapterTimeStart>0:00:01</ChapterTimeStart></ChapterAtom>",
       R"(Line 4: The ChapterUID "-5" of the chapter 1 of edition 2 is no UID (a number from 1 to 18446744073709551615).)",
       true},
      {"<ChapterAtom><ChapterUID>18446744073709551616</ChapterUID><ChapterTimeStart>0:00:01</"
       "ChapterTimeStart>"
       "</ChapterAtom>",
       R"(Line 4: The ChapterUID "18446744073709551616" of the chapter 1 of edition 2 is no UID (a number from 1 to 18446744073709551615).)",
       true},
      {"<EditionUID>0</EditionUID><ChapterAtom><ChapterTimeStart>0:00:01</ChapterTimeStart></ChapterAtom>",
       R"(Line 4: The EditionUID "0" of the edition 2 is no UID (a number from 1 to 18446744073709551615).)",
       true},
      {"", "Line 4: The edition 2 has no ChapterAtom; Matroska needs at least one in every edition.", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.atoms);
    const QString file = homeFile("bad-time.xml");
    writeFile(file, QByteArray("<?xml version=\"1.0\"?>\n<Chapters>\n"
                               "<EditionEntry><ChapterAtom><ChapterTimeStart>0:00:00</ChapterTimeStart>"
                               "</ChapterAtom></EditionEntry>\n<EditionEntry>") +
                        c.atoms + "</EditionEntry></Chapters>\n");
    // The load is asked to replace the set, so the chapter "Keep" would be gone if the old
    // editions were dropped before the whole file had been read and checked.
    auto set = buildSet("E Keep@5");
    EXPECT_EQ(set->LoadFromXML(file, false).toStdString(), c.error);
    EXPECT_EQ(dumpSet(*set).toStdString(), "E1\n  1.1 5 Keep\n");
    // Loading is switched on during a load and has to be off again on the way out of a failed one
    // too.
    EXPECT_FALSE(set->Loading);
    if (c.mkvmergeRefuses) {
      EXPECT_FALSE(mkvmergeReadsChapters(file));
    }
  }
}

// Binary data written as ASCII text, and UIDs with blanks or leading zeros, read as mkvmerge reads
// them; written back they are what mkvmerge takes (data as hex). A chapter UID may stand again
// in another edition.
TEST_F(ChapterXml, AsciiDataAndUidShapesReadAsMkvmergeReadsThem) {
  const QString file = homeFile("ascii.xml");
  writeFile(file, R"(<?xml version="1.0"?>
<Chapters><EditionEntry><EditionUID> 12 </EditionUID><EditionFlagOrdered>1</EditionFlagOrdered>
<ChapterAtom><ChapterUID>007</ChapterUID><ChapterTimeStart>0:00:00</ChapterTimeStart>
<ChapterTimeEnd>0:00:01</ChapterTimeEnd>
<ChapterSegmentUID format="ascii">0123456789abcdef</ChapterSegmentUID>
<ChapterProcess><ChapterProcessCodecID>1</ChapterProcessCodecID>
<ChapterProcessPrivate format="ascii">Hi!</ChapterProcessPrivate><ChapterProcessCommand>
<ChapterProcessTime>1</ChapterProcessTime>
<ChapterProcessData format="ascii">GotoAndPlay(1);</ChapterProcessData></ChapterProcessCommand>
</ChapterProcess></ChapterAtom></EditionEntry>
<EditionEntry><EditionUID>13</EditionUID><ChapterAtom><ChapterUID>7</ChapterUID>
<ChapterTimeStart>0:00:00</ChapterTimeStart></ChapterAtom>
<ChapterAtom><ChapterUID>18446744073709551615</ChapterUID><ChapterTimeStart>0:00:01</ChapterTimeStart>
</ChapterAtom><ChapterAtom><ChapterUID>&#52;2</ChapterUID><ChapterTimeStart>0:00:02</ChapterTimeStart>
</ChapterAtom></EditionEntry></Chapters>
)");
  TMkChapters ours;
  ASSERT_EQ(ours.LoadFromXML(file, false).toStdString(), "");
  const TChapterAtom *atom = ours.Editions[0]->Chapters[0];
  // A UID is held as the plain text of its number: the blanks around 12 and the leading zeros of
  // 007 are gone, and the reference &#52; is the digit 4, which makes "42". In this form two UIDs
  // can be compared as texts.
  EXPECT_EQ(ours.Editions[0]->EditionUID, "12");
  EXPECT_EQ(atom->ChapterUID, "7");
  EXPECT_EQ(ours.Editions[1]->Chapters[1]->ChapterUID, "18446744073709551615");
  EXPECT_EQ(ours.Editions[1]->Chapters[2]->ChapterUID, "42");
  // Each character becomes the two hex digits of its byte, "0" to 30 and "f" to 66. The sixteen
  // characters make the 16 bytes that a segment UID needs.
  EXPECT_EQ(atom->ChapterSegmentUID, "30313233343536373839616263646566");
  EXPECT_EQ(atom->Processes[0]->ChapterProcessPrivate, "486921");

  QByteArray message;
  const std::optional<QByteArray> extracted = mkvmergeReadsChapters(file, &message);
  ASSERT_TRUE(extracted) << message.toStdString();
  auto theirs = loadText(QString::fromUtf8(*extracted));
  // The dumps can be compared whole because the file gives every edition and chapter a UID. One
  // that was missing would be given a new number on reading and so differ between the two sides.
  EXPECT_EQ(dumpFull(*theirs).toStdString(), dumpFull(ours).toStdString());

  // Now the other direction: what was read as ASCII is written as hex, and mkvmerge has to find
  // the same chapters in it.
  const QString written = homeFile("written.xml");
  ASSERT_EQ(ours.SaveToXML(written, false).toStdString(), "");
  const std::optional<QByteArray> again = mkvmergeReadsChapters(written, &message);
  ASSERT_TRUE(again) << message.toStdString();
  EXPECT_EQ(dumpFull(*loadText(QString::fromUtf8(*again))).toStdString(), dumpFull(ours).toStdString());
}

// The binary elements of a chapter in every form mkvmerge takes: the bytes are those mkvmerge
// stores, and a text it refuses fails the load with its line. Without a format attribute the
// data is base64, as MKVToolNix reads it.
TEST_F(ChapterXml, BinaryDataReadAsMkvmergeReadsIt) {
  struct Case {
    const char *element;  // the binary element with its attribute and text
    const char *bytes;    // as lower-case hex; nullptr: mkvmerge refuses it
  };
  // The row without padding has 22 base64 characters. Five full groups give 15 bytes; the last two
  // characters give the byte 0f, and the two places left in their group are filled with zeros, so
  // 18 bytes come out. In a ChapterProcessPrivate, which has no fixed size, those two zeros
  // remain.
  const Case cases[] = {
      {"<ChapterSegmentUID format=\"hex\">000102030405060708090A0B0C0D0E0F</ChapterSegmentUID>",
       "000102030405060708090a0b0c0d0e0f"},
      {"<ChapterSegmentUID format=\"base64\">AAECAwQFBgcICQoLDA0ODw==</ChapterSegmentUID>",
       "000102030405060708090a0b0c0d0e0f"},
      {"<ChapterSegmentUID>AAECAwQFBgcICQoLDA0ODw==</ChapterSegmentUID>", "000102030405060708090a0b0c0d0e0f"},
      // Short of its padding: filled up with zero bytes, as MKVToolNix reads it (a segment UID,
      // whose size is fixed, is read as its 16 bytes instead).
      {"<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>"
       "<ChapterProcessPrivate>AAECAwQFBgcICQoLDA0ODw</ChapterProcessPrivate></ChapterProcess>",
       "000102030405060708090a0b0c0d0e0f0000"},
      {"<ChapterSegmentUID format=\"ascii\">0123456789abcdef</ChapterSegmentUID>",
       "30313233343536373839616263646566"},
      {"<ChapterSegmentUID format=\"hex\">0x00 0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0a 0x0b 0x0c "
       "0x0d 0x0e 0x0f</ChapterSegmentUID>",
       "000102030405060708090a0b0c0d0e0f"},
      {"<ChapterSegmentUID format=\"hex\">000102030405060708090a0b0c0d0e0g</ChapterSegmentUID>", nullptr},
      {"<ChapterSegmentUID format=\"base64\">AAEC*</ChapterSegmentUID>", nullptr},
      {"<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>"
       "<ChapterProcessPrivate>AAEC</ChapterProcessPrivate></ChapterProcess>",
       "000102"},
      {"<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>"
       "<ChapterProcessPrivate format=\"base64\">AAE=</ChapterProcessPrivate></ChapterProcess>",
       "0001"},
      {"<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>"
       "<ChapterProcessPrivate format=\"Hex\">0A</ChapterProcessPrivate></ChapterProcess>",
       "0a"},
      // A "=" makes its group the last: a foreign character before the group ends is refused,
      // what follows the group is not read.
      {"<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>"
       "<ChapterProcessPrivate format=\"base64\">AA==!!</ChapterProcessPrivate></ChapterProcess>",
       nullptr},
      {"<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>"
       "<ChapterProcessPrivate>AA==AA!</ChapterProcessPrivate></ChapterProcess>",
       "00"},
      {"<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>"
       "<ChapterProcessPrivate>QU=JD</ChapterProcessPrivate></ChapterProcess>",
       "4142"},
      {"<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>"
       "<ChapterProcessPrivate>QUJD\n</ChapterProcessPrivate></ChapterProcess>",
       "414243000000"},
      {"<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>"
       "<ChapterProcessPrivate format=\"octal\">07</ChapterProcessPrivate></ChapterProcess>",
       nullptr},
      {"<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID><ChapterProcessCommand>"
       "<ChapterProcessTime>1</ChapterProcessTime><ChapterProcessData>R290bw==</ChapterProcessData>"
       "</ChapterProcessCommand></ChapterProcess>",
       "476f746f"},
      {"<ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID><ChapterProcessCommand>"
       "<ChapterProcessTime>1</ChapterProcessTime><ChapterProcessData "
       "format=\"hex\">0A0B1</ChapterProcessData>"
       "</ChapterProcessCommand></ChapterProcess>",
       nullptr},
  };
  // The bytes of the one binary value of a chapter set.
  const auto bytesOf = [](const TMkChapters &set) {
    // The element under test is the only binary one in the chapter. With no process it is the
    // segment UID; otherwise it is the data of the command if there is one, or else the private
    // data of the process.
    const TChapterAtom &atom = *set.Editions[0]->Chapters[0];
    QString hex = atom.ChapterSegmentUID;
    if (!atom.Processes.IsEmpty()) {
      const TChapterProcess &process = *atom.Processes[0];
      hex = process.Commands.IsEmpty() ? process.ChapterProcessPrivate
                                       : process.Commands[0]->ChapterProcessData;
    }
    QString problem;
    // Decoding the held hex and encoding it again makes the digits lower-case, so "0A" and "0a"
    // compare equal. A value that is no hex gives the hex of the word "unreadable", which matches
    // no row.
    return XmlBinaryBytes(QStringLiteral("hex"), hex, problem).value_or("unreadable").toHex();
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.element);
    const QString file = homeFile("binary.xml");
    writeFile(file, QByteArray("<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>\n<ChapterAtom>"
                               "<ChapterTimeStart>0:00:00</ChapterTimeStart>\n") +
                        c.element + "</ChapterAtom></EditionEntry></Chapters>\n");
    QByteArray message;
    const std::optional<QByteArray> extracted = mkvmergeReadsChapters(file, &message);
    // This checks the table itself: bytes are given exactly for the rows mkvmerge takes. It comes
    // first, so that a wrong row is not mistaken for a fault of the reader.
    ASSERT_EQ(extracted.has_value(), c.bytes != nullptr) << message.toStdString();
    TMkChapters ours;
    const QString error = ours.LoadFromXML(file, false);
    if (!c.bytes) {
      // The wording after "cannot be read: " depends on the kind of fault, so only the line, the
      // start of the element's name and the fixed part are compared.
      EXPECT_TRUE(error.startsWith("Line 4: The Chapter")) << error.toStdString();
      EXPECT_TRUE(error.contains(" cannot be read: ")) << error.toStdString();
      continue;
    }
    ASSERT_EQ(error.toStdString(), "");
    EXPECT_EQ(bytesOf(ours), QByteArray(c.bytes));
    // The bytes are checked twice against the table, from our reading and from mkvmerge's.
    // Comparing just the two readings would not show an error that both have in common.
    EXPECT_EQ(bytesOf(*loadText(QString::fromUtf8(*extracted))), QByteArray(c.bytes));
    // Written (as hex), mkvmerge reads the same bytes again.
    const QString written = homeFile("written.xml");
    ASSERT_EQ(ours.SaveToXML(written, false).toStdString(), "");
    const std::optional<QByteArray> again = mkvmergeReadsChapters(written, &message);
    ASSERT_TRUE(again) << message.toStdString();
    EXPECT_EQ(bytesOf(*loadText(QString::fromUtf8(*again))), QByteArray(c.bytes));
  }
}

// A UID that a file gives twice: every edition and chapter is kept, the later edition or
// chapter of the UID gets a new one, and the load notes say so with the line.
// A chapter UID is the same chapter's in another edition; an edition UID stands once in the set,
// also against the editions a file is appended to.
TEST_F(ChapterXml, UidsGivenTwiceAreRenewedAsTheFileIsRead) {
  const QString file = homeFile("twice.xml");
  writeFile(file, R"(<?xml version="1.0"?>
<Chapters>
<EditionEntry><EditionUID>5</EditionUID>
<ChapterAtom><ChapterUID>7</ChapterUID><ChapterTimeStart>0:00:01</ChapterTimeStart>
  <ChapterAtom><ChapterUID>07</ChapterUID><ChapterTimeStart>0:00:02</ChapterTimeStart></ChapterAtom>
</ChapterAtom>
<ChapterAtom><ChapterUID>8</ChapterUID><ChapterTimeStart>0:00:03</ChapterTimeStart></ChapterAtom>
<ChapterAtom><ChapterUID>8</ChapterUID><ChapterTimeStart>0:00:04</ChapterTimeStart></ChapterAtom>
</EditionEntry>
<EditionEntry><EditionUID>5</EditionUID>
<ChapterAtom><ChapterUID>8</ChapterUID><ChapterTimeStart>0:00:05</ChapterTimeStart></ChapterAtom>
</EditionEntry>
</Chapters>
)");
  TMkChapters ours;
  ASSERT_EQ(ours.LoadFromXML(file, false).toStdString(), "");
  ASSERT_EQ(ours.Count(), 2);
  const auto &first = ours.Editions[0]->Chapters;
  ASSERT_EQ(first.Count(), 3);
  ASSERT_EQ(first[0]->Chapters.Count(), 1);
  EXPECT_EQ(ours.Editions[0]->EditionUID, "5");
  // The first holder of a UID in document order keeps it. The nested chapter has "07", the same
  // number as its parent's 7, so it counts as a repeat although the texts differ. The 8 in the
  // second edition is no repeat, since chapter UIDs are compared within one edition.
  EXPECT_EQ(first[0]->ChapterUID, "7");
  EXPECT_EQ(first[1]->ChapterUID, "8");
  EXPECT_EQ(ours.Editions[1]->Chapters[0]->ChapterUID, "8");
  const QString renewed[] = {first[0]->Chapters[0]->ChapterUID, first[2]->ChapterUID,
                             ours.Editions[1]->EditionUID};
  for (const QString &uid : renewed) {
    EXPECT_TRUE(IsUIDSet(uid)) << uid.toStdString();
    // The new UID has to stand exactly once in the whole dump. The "=" and the blank around it
    // mark both ends of the number, so that a longer UID containing the same digits is not
    // counted.
    EXPECT_EQ(dumpFull(ours).count("=" + uid + " "), 1) << uid.toStdString();
  }
  // The notes come in document order and name both places by line: the element that was changed
  // and the one that had the UID first. The new UIDs are not known beforehand, so they are put in
  // from the set.
  EXPECT_EQ(
      ours.LoadNotes,
      QStringList({"Line 5: The chapter 1.1 of edition 1 has the ChapterUID 7 of the chapter 1 of edition "
                   "1 (line 4); it was given the new ChapterUID " +
                       renewed[0] + ".",
                   "Line 8: The chapter 3 of edition 1 has the ChapterUID 8 of the chapter 2 of edition 1 "
                   "(line 7); it was given the new ChapterUID " +
                       renewed[1] + ".",
                   "Line 10: The edition 2 has the EditionUID 5 of the edition 1 (line 3); it was given "
                   "the new EditionUID " +
                       renewed[2] + "."}));
  // mkvmerge merges two chapters of one UID side by side into the first; saved with the new
  // UIDs, it keeps every chapter.
  QByteArray message;
  std::optional<QByteArray> extracted = mkvmergeReadsChapters(file, &message);
  ASSERT_TRUE(extracted) << message.toStdString();
  // Without renewing, mkvmerge keeps 4 of the 5 chapters: the two with UID 8 next to each other in
  // the first edition become one. The nested 07 and the 8 of the other edition stay. The counts
  // are editions first, then chapters with the nested ones.
  EXPECT_EQ(loadText(QString::fromUtf8(*extracted))->GetCounts(true), qMakePair(2, 4));
  EXPECT_EQ(ours.GetCounts(true), qMakePair(2, 5));
  EXPECT_EQ(ours.SaveToXML(homeFile("saved.xml"), false).toStdString(), "");
  extracted = mkvmergeReadsChapters(homeFile("saved.xml"), &message);
  ASSERT_TRUE(extracted) << message.toStdString();
  EXPECT_EQ(dumpFull(*loadText(QString::fromUtf8(*extracted))).toStdString(), dumpFull(ours).toStdString());

  // Appended, the file's editions get new EditionUIDs where the tab has theirs already; the
  // chapters keep theirs. A file read without duplicates has no notes.
  ASSERT_EQ(ours.LoadFromXML(file, true).toStdString(), "");
  ASSERT_EQ(ours.Count(), 4);
  EXPECT_NE(ours.Editions[2]->EditionUID, "5");
  EXPECT_EQ(ours.Editions[2]->Chapters[0]->ChapterUID, "7");
  // The edition that holds the UID was in the set before, not in the file, so no line is given for
  // it; a semicolon follows its number directly.
  EXPECT_TRUE(
      ours.LoadNotes.first().startsWith("Line 3: The edition 3 has the EditionUID 5 of the edition 1; "))
      << ours.LoadNotes.first().toStdString();
  // Two notes for the editions and two for the repeats inside the first one. The three notes of
  // the first load are gone: each load starts its own list.
  EXPECT_EQ(ours.LoadNotes.size(), 4);
  ASSERT_EQ(ours.LoadFromXML(homeFile("saved.xml"), false).toStdString(), "");
  EXPECT_TRUE(ours.LoadNotes.isEmpty());
}

// A file that repeats one UID throughout gets a short message.
TEST_F(ChapterXml, ManyUidsGivenTwiceMakeAShortNote) {
  QString atoms;
  // The first of the twenty chapters keeps the 9 and nineteen are renewed. Eight of these get a
  // note each and the last note counts the other 11, which makes nine notes however long the file
  // is.
  for (int i = 0; i < 20; ++i)
    atoms +=
        "<ChapterAtom><ChapterUID>9</ChapterUID><ChapterTimeStart>0:00:00</ChapterTimeStart></ChapterAtom>\n";
  auto set = loadText(wrapAtoms(atoms));
  ASSERT_EQ(set->Editions[0]->Chapters.Count(), 20);
  ASSERT_EQ(set->LoadNotes.size(), 9);
  EXPECT_EQ(set->LoadNotes.last(), "11 more UIDs given twice were renewed the same way.");
  QSet<QString> uids;
  for (const TChapterAtom *atom : set->Editions[0]->Chapters) uids.insert(atom->ChapterUID);
  // A set holds a value once, so twenty entries mean that no new UID equals another or the 9.
  EXPECT_EQ(uids.size(), 20);
}

// A language that is no tag is read as it stands and named with its line: a save into a Matroska
// file is refused until it is changed.
TEST_F(ChapterXml, LanguagesThatAreNoTagsAreNamedWithTheirLine) {
  auto set =
      loadText(wrapAtoms("\n<ChapterAtom><ChapterTimeStart>0:00:00</"
                         "ChapterTimeStart><ChapterDisplay><ChapterString>A</ChapterString>"
                         "<ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>\n"
                         "<ChapterAtom><ChapterTimeStart>0:00:01</"
                         "ChapterTimeStart><ChapterDisplay><ChapterString>B</ChapterString>"
                         "<ChapLanguageIETF>e?</ChapLanguageIETF></ChapterDisplay></ChapterAtom>\n"));
  // Unlike a time or flag that cannot be read, a bad language does not fail the load. The chapters
  // can be opened, the tag can be seen as written, and the refusal comes with the save.
  EXPECT_EQ(set->Editions[0]->Chapters[1]->Displays[0]->LanguagesIETF, QStringList{"e?"});
  EXPECT_EQ(
      set->LoadNotes,
      QStringList("Line 4: The chapter 2 of edition 1 has the language \"e?\", which is no valid IETF BCP 47 "
                  "language tag: The value does not adhere to the general structure of IETF BCP 47/RFC 5646 "
                  "language tags. A save into a Matroska file is refused until it is changed."));
}

// A set that mkvmerge would refuse, or take only in part, is not written: the error names the
// edition or chapter, before any fault of the file, and no file is left; a file that stood is
// left as it was.
TEST_F(ChapterXml, SetsMkvmergeRefusesAreNotWritten) {
  struct Case {
    const char *label;
    std::function<void(TMkChapters &)> spoil;
    const char *error;
  };
  const Case cases[] = {
      {"an edition without chapters", [](TMkChapters &set) { set.AddEdition(1, false, false, false, 0); },
       "Edition 2 holds no chapter; Matroska needs at least one in every edition."},
      {"a chapter UID 0",
       [](TMkChapters &set) { set.Editions[0]->Chapters[1]->Chapters[0]->ChapterUID = "0"; },
       R"(Chapter 1.2.1 has the ChapterUID "0", which is no UID (a number from 1 to 18446744073709551615).)"},
      {"an edition UID beyond 64 bits",
       [](TMkChapters &set) { set.Editions[0]->EditionUID = "18446744073709551616"; },
       R"(Edition 1 has the EditionUID "18446744073709551616", which is no UID (a number from 1 to 18446744073709551615).)"},
      {"a chapter UID beyond 64 bits",
       [](TMkChapters &set) { set.Editions[0]->Chapters[2]->ChapterUID = "18446744073709551616"; },
       R"(Chapter 1.3 has the ChapterUID "18446744073709551616", which is no UID (a number from 1 to 18446744073709551615).)"},
      {"a chapter UID with a sign", [](TMkChapters &set) { set.Editions[0]->Chapters[2]->ChapterUID = "+5"; },
       R"(Chapter 1.3 has the ChapterUID "+5", which is no UID (a number from 1 to 18446744073709551615).)"},
      // The edition a chapter links to: mkvmerge takes blanks, a sign and leading zeros there, no
      // other text and not 0.
      {"a linked edition UID 0",
       [](TMkChapters &set) { set.Editions[0]->Chapters[2]->ChapterSegmentEditionUID = "0"; },
       R"(Chapter 1.3 has the ChapterSegmentEditionUID "0", which is no UID (a number from 1 to 18446744073709551615).)"},
      {"a linked edition UID of two numbers",
       [](TMkChapters &set) { set.Editions[0]->Chapters[1]->Chapters[0]->ChapterSegmentEditionUID = "7 8"; },
       R"(Chapter 1.2.1 has the ChapterSegmentEditionUID "7 8", which is no UID (a number from 1 to 18446744073709551615).)"},
      {"a linked edition UID beyond 64 bits",
       [](TMkChapters &set) {
         // The link of chapter 1.2 has a blank, a sign and leading zeros and passes the check. The
         // error names chapter 1.3, which proves that 1.2 was not the one refused. A chapter's own
         // UID is judged more strictly: "+5" is refused above.
         set.Editions[0]->Chapters[1]->ChapterSegmentEditionUID = " +007";
         set.Editions[0]->Chapters[2]->ChapterSegmentEditionUID = "18446744073709551616";
       },
       R"(Chapter 1.3 has the ChapterSegmentEditionUID "18446744073709551616", which is no UID (a number from 1 to 18446744073709551615).)"},
      {"a chapter UID twice in an edition",
       [](TMkChapters &set) { set.Editions[0]->Chapters[1]->Chapters[0]->ChapterUID = "41"; },
       "Chapters 1.1 and 1.2.1 have the same ChapterUID 41."},
      {"UIDs repeated in several ways: the earliest repeat is named",
       [](TMkChapters &set) {
         // Three chapters repeat a UID here: 1.2 has that of 1.1, 1.3 that of 1.2.1, and 1.4 that
         // of 1.1 again. In document order the repeat at 1.2 is met first, so it is the one to be
         // named.
         set.Editions[0]->Chapters[1]->ChapterUID = "41";
         set.Editions[0]->Chapters[1]->Chapters[0]->ChapterUID = "7";
         set.Editions[0]->Chapters[2]->ChapterUID = "7";
         set.Editions[0]->Chapters[3]->ChapterUID = "41";
       },
       "Chapters 1.1 and 1.2 have the same ChapterUID 41."},
      {"a repeated UID before a chapter without one",
       [](TMkChapters &set) {
         // Chapter 1.2.1 comes before 1.3 in the document, so its repeat is reported and the
         // missing UID after it is not. The next case has the two faults the other way round.
         set.Editions[0]->Chapters[1]->Chapters[0]->ChapterUID = "41";
         set.Editions[0]->Chapters[2]->ChapterUID = "";
       },
       "Chapters 1.1 and 1.2.1 have the same ChapterUID 41."},
      {"a chapter without a UID before a repeated one",
       [](TMkChapters &set) {
         // A load turns "012" into "12", but a set that holds the text with its leading zero is
         // refused on saving. The writer does not put the number right itself.
         set.Editions[0]->Chapters[1]->ChapterUID = "012";
         set.Editions[0]->Chapters[2]->ChapterUID = "41";
       },
       R"(Chapter 1.2 has the ChapterUID "012", which is no UID (a number from 1 to 18446744073709551615).)"},
      // A damaged file's language would be refused with only the temporary file named.
      {"a chapter language that a damaged byte made",
       [](TMkChapters &set) {
         // The display is made with an empty language and its tags are then set directly, one
         // sound and one not: each tag of a display is checked, not just the first. The name is
         // set to the text of the first display, as it is after a load, because the error quotes
         // it.
         set.Editions[0]->Chapters[1]->Chapters[0]->InsertDisplay(0, "B eins", "");
         set.Editions[0]->Chapters[1]->Chapters[0]->GetDisplay(0)->LanguagesIETF = {"de", "e?"};
         set.Editions[0]->Chapters[1]->Chapters[0]->Name = "B eins";
       },
       R"(Chapter 1.2.1 "B eins" has the language "e?", which is no valid IETF BCP 47 language tag: The )"
       R"(value does not adhere to the general structure of IETF BCP 47/RFC 5646 language tags. Change it, )"
       "then save again."},
      {"an edition language of an extension that is not registered",
       [](TMkChapters &set) { set.Editions[0]->AddDisplay("Film")->AddLanguageIETF("en-a-bbb-x-a-ccc"); },
       R"(Edition 1 has the language "en-a-bbb-x-a-ccc", which is no valid IETF BCP 47 language tag: The )"
       R"(value 'a' is not a registered IANA Extensions tag identifier. Change it, then save again.)"},
      {"an empty chapter language, which would be written as one",
       [](TMkChapters &set) {
         // An empty text and an empty tag: the tag list is not empty but holds one empty entry,
         // which is refused like any other text that is no tag. A chapter without a name is named
         // by its number alone.
         set.Editions[0]->Chapters[3]->InsertDisplay(0, "", "");
         set.Editions[0]->Chapters[3]->GetDisplay(0)->LanguagesIETF = {""};
       },
       R"(Chapter 1.4 has the language "", which is no valid IETF BCP 47 language tag: The value does not )"
       "adhere to the general structure of IETF BCP 47/RFC 5646 language tags. Change it, then save again."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    // A new set for each case, since the change stays in it. Its chapters are numbered 1.1 (A),
    // 1.2 (B), 1.2.1 (B1), 1.3 (C) and 1.4 (D). The first one gets the UID 41, which the cases of
    // repeated UIDs use again.
    auto set = buildSet("E A@0 B@1 [B1@2] C@3 D@4");
    set->Editions[0]->Chapters[0]->ChapterUID = "41";
    c.spoil(*set);
    const QString file = homeFile("refused.xml");
    EXPECT_EQ(set->SaveToXML(file, true).toStdString(), c.error);
    EXPECT_FALSE(QFile::exists(file));
    const QString lean = homeFile("lean.xml");
    // The lean writer goes through the same check and has to give the same words, with or without
    // comments asked for.
    EXPECT_EQ(set->SaveLeanXML(lean, false).toStdString(), c.error);
    EXPECT_FALSE(QFile::exists(lean));
    const QString standing = homeFile("standing.xml");
    writeFile(standing, "as it was");
    // The check has to be over before the file that stands there is opened for writing, or its
    // content would be lost although the save is refused.
    EXPECT_EQ(set->SaveToXML(standing, true).toStdString(), c.error);
    EXPECT_EQ(readFile(standing), "as it was");
    // The folder does not exist, so this save has two faults. The error is that of the set: it can
    // be put right in the chapters, while the one of the file would hide it.
    EXPECT_EQ(set->SaveToXML(homeFile("missing/refused.xml"), true).toStdString(), c.error);
    // Hidden files are listed too, so a temporary file that a refused save left beside its target
    // would show up here.
    EXPECT_EQ(QDir(homeFile(".")).entryList(QDir::Files | QDir::Hidden), QStringList{"standing.xml"});
    QFile::remove(standing);
    QString text;
    EXPECT_FALSE(set->SaveToText(text));
    EXPECT_EQ(text.toStdString(), c.error);
  }
  // The largest UID is one.
  auto largest = buildSet("E A@0 B@1");
  // 18446744073709551615 is 2 to the 64th minus 1. The cases above refuse the number one higher,
  // so the limit is checked from both sides.
  largest->Editions[0]->Chapters[1]->ChapterUID = "18446744073709551615";
  EXPECT_EQ(largest->SaveToXML(homeFile("largest.xml"), true).toStdString(), "");
  // The same UID in two editions is written (mkvmerge keeps both chapters).
  auto set = buildSet("E A@0; E B@1");
  set->Editions[0]->Chapters[0]->ChapterUID = "41";
  set->Editions[1]->Chapters[0]->ChapterUID = "41";
  EXPECT_EQ(set->SaveToXML(homeFile("two.xml"), true).toStdString(), "");
  // A linked edition UID in a form mkvmerge takes is written, and mkvmerge reads it as its number.
  auto linked = buildSet("E A@0 B@1");
  linked->Editions[0]->Chapters[1]->ChapterSegmentUID = "00112233445566778899aabbccddeeff";
  // The text is written as it is held, and mkvmerge makes the number 7 of it. This is why the
  // check lets such a form pass for a linked edition.
  linked->Editions[0]->Chapters[1]->ChapterSegmentEditionUID = " +007";
  ASSERT_EQ(linked->SaveToXML(homeFile("linked.xml"), true).toStdString(), "");
  QByteArray message;
  const std::optional<QByteArray> read = mkvmergeReadsChapters(homeFile("linked.xml"), &message);
  ASSERT_TRUE(read) << message.toStdString();
  EXPECT_TRUE(read->contains("<ChapterSegmentEditionUID>7</ChapterSegmentEditionUID>"))
      << read->toStdString();
}

// The last chapter is the last one in the list, not the one that ends latest. The first chapter
// ends at 10 minutes and its nested one at 20, but the duration is the 2 minutes of the second
// top-level chapter.
TEST_F(ChapterXml, EditionDurationFromTheLastTopLevelEnd) {
  const QString xml = wrapAtoms(
      "<ChapterAtom><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>"
      "<ChapterTimeEnd>00:10:00.000000000</ChapterTimeEnd>"
      "<ChapterAtom><ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>"
      "<ChapterTimeEnd>00:20:00.000000000</ChapterTimeEnd></ChapterAtom></ChapterAtom>"
      "<ChapterAtom><ChapterTimeStart>00:01:00.000000000</ChapterTimeStart>"
      "<ChapterTimeEnd>00:02:00.000000000</ChapterTimeEnd></ChapterAtom>");
  EXPECT_EQ(loadText(xml)->Editions[0]->DurationText, "00:02:00.000000000");
  // An undetermined setting works like the default, true; only an explicit false leaves the
  // duration empty.
  MkChaptersSettings().LastEndTimeAsDuration = TTriState::btUndetermined;
  EXPECT_EQ(loadText(xml)->Editions[0]->DurationText, "00:02:00.000000000");
  MkChaptersSettings().LastEndTimeAsDuration = TTriState::btFalse;
  EXPECT_EQ(loadText(xml)->Editions[0]->DurationText, "");
}

// Appending adds the file's editions behind those of the set and numbers them on, so the chapter
// of the second copy is 2.1. Loading without appending brings the set back to the single edition
// of the file.
TEST_F(ChapterXml, AppendingKeepsEarlierEditions) {
  const QString first = homeFile("first.xml");
  writeFile(first,
            "<?xml version=\"1.0\"?><!--head--><Chapters><EditionEntry><ChapterAtom>"
            "<ChapterTimeStart>0:00:00</ChapterTimeStart>"
            "<ChapterDisplay><ChapterString>One</ChapterString></ChapterDisplay></ChapterAtom>"
            "</EditionEntry></Chapters>");
  TMkChapters set;
  ASSERT_EQ(set.LoadFromXML(first, false).toStdString(), "");
  EXPECT_EQ(set.HeaderComment, "head");
  ASSERT_EQ(set.LoadFromXML(first, true).toStdString(), "");
  // The header comment belongs to one document. After appending, the set is no longer the content
  // of a single file, and the comment is cleared even though both files had the same.
  EXPECT_EQ(set.HeaderComment, "");
  EXPECT_EQ(dumpSet(set).toStdString(), "E1\n  1.1 0 One\nE2\n  2.1 0 One\n");
  EXPECT_FALSE(set.Loading);
  // Renumbering is held back during a load; a load that leaves it off would keep later changes
  // from giving the chapters new numbers.
  EXPECT_TRUE(set.RenumberEnabled);
  ASSERT_EQ(set.LoadFromXML(first, false).toStdString(), "");
  EXPECT_EQ(set.Count(), 1);

  // The list starts with an old entry to show that the names replace what was in it and are not
  // added behind it.
  QStringList names{"old"};
  writeFile(
      homeFile("names.xml"),
      "<Chapters><!--c--><EditionEntry><ChapterAtom><ChapterDisplay><ChapterString>A</ChapterString>"
      "</ChapterDisplay><ChapterDisplay><ChapterString>A-de</ChapterString></ChapterDisplay><ChapterAtom>"
      "<ChapterDisplay><ChapterString>A1</ChapterString><ChapterString>A1b</ChapterString></ChapterDisplay>"
      "</ChapterAtom></ChapterAtom><ChapterAtom><ChapterDisplay><ChapterString></ChapterString>"
      "</ChapterDisplay></ChapterAtom></EditionEntry><EditionEntry><ChapterAtom><ChapterDisplay>"
      "<ChapterString>B</ChapterString></ChapterDisplay></ChapterAtom></EditionEntry></Chapters>");
  // The sample has no ChapterTimeStart at all, which a full load would refuse: this function only
  // collects names. They come in document order, with every display of a chapter, both texts of
  // one display and the nested chapters. The empty name is left out.
  EXPECT_EQ(ReadChapterNamesFromXML(homeFile("names.xml"), names).toStdString(), "");
  EXPECT_EQ(names, (QStringList{"A", "A-de", "A1", "A1b", "B"}));
  writeFile(homeFile("other.xml"), "<Tags><Tag/></Tags>");
  // A document with another root gives the fixed word "invalid" and an empty list; the names of
  // the call before do not stay.
  EXPECT_EQ(ReadChapterNamesFromXML(homeFile("other.xml"), names).toStdString(), "invalid");
  EXPECT_TRUE(names.isEmpty());
}

// Two kinds of bad input are told apart. Most of it gives an error and leaves the set alone; a
// skip type that cannot be read is passed over, and the chapter is loaded without it.
TEST_F(ChapterXml, BadInputGivesAnErrorOrDefaults) {
  auto existing = [] { return buildSet("E Keep@5"); };
  struct Case {
    const char *label;
    QByteArray data;
    bool fails;  // an error text; the set is left as it was
  } cases[] = {
      {"not well-formed", "<Chapters><EditionEntry></Chapters>", true},
      {"empty file", "", true},
      {"not XML at all", "\x01\x02garbage\xff", true},
      {"wrong root", "<Tags><EditionEntry/></Tags>", true},
      {"root without editions", "<Chapters><Other/></Chapters>", true},
      {"atom without ChapterTimeStart", "<Chapters><EditionEntry><ChapterAtom/></EditionEntry></Chapters>",
       true},
      {"start that is no time",
       "<Chapters><EditionEntry><ChapterAtom><ChapterTimeStart>99:99:99</ChapterTimeStart></ChapterAtom>"
       "</EditionEntry></Chapters>",
       true},
      {"unreadable skip type",
       "<Chapters><EditionEntry><ChapterAtom>"
       "<ChapterTimeStart>00:00:00</ChapterTimeStart><ChapterSkipType>1e9999</ChapterSkipType>"
       "</ChapterAtom></EditionEntry></Chapters>",
       false},
      {"unreadable UIDs and flags",
       "<Chapters><EditionEntry><EditionUID>x</EditionUID><ChapterAtom><ChapterUID>-1</ChapterUID>"
       "<ChapterTimeStart>00:00:00</ChapterTimeStart>"
       "<ChapterFlagHidden>2.5</ChapterFlagHidden></ChapterAtom></EditionEntry></Chapters>",
       true},
      {"billion laughs",
       "<?xml version=\"1.0\"?><!DOCTYPE Chapters [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
       "\"&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
       "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
       "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
       "<Chapters><EditionEntry><ChapterAtom><ChapterDisplay><ChapterString>&h;</ChapterString>"
       "</ChapterDisplay></ChapterAtom></EditionEntry></Chapters>",
       true},
      {"undeclared entity", "<Chapters><EditionEntry><EditionUID>&x;</EditionUID></EditionEntry></Chapters>",
       true},
      {"external entity",
       "<!DOCTYPE Chapters [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Chapters><EditionEntry>"
       "<EditionUID>&x;</EditionUID></EditionEntry></Chapters>",
       true},
  };
  for (const auto &c : cases) {
    // Each case overwrites the same file, so after the loop it holds the text of the last one,
    // which the checks further down use once more.
    const QString file = homeFile("bad.xml");
    writeFile(file, c.data);
    auto set = existing();
    const QString error = set->LoadFromXML(file, false);
    EXPECT_EQ(!error.isEmpty(), c.fails) << c.label << ": " << error.toStdString();
    if (c.fails) {
      // The chapter "Keep" of the old set is still the only one: a failed load neither empties the
      // set nor leaves part of the new chapters in it.
      EXPECT_EQ(dumpSet(*set).toStdString(), "E1\n  1.1 5 Keep\n") << c.label;
    } else {
      ASSERT_EQ(set->Count(), 1) << c.label;
      EXPECT_EQ(set->Editions[0]->Chapters[0]->StartNs, 0) << c.label;
      EXPECT_TRUE(set->Editions[0]->Chapters[0]->ChapterFlagEnabled) << c.label;
    }
    // Both switches have to be back in their normal state after every load, whether it succeeded
    // or not.
    EXPECT_FALSE(set->Loading);
    EXPECT_TRUE(set->RenumberEnabled);
  }
  TMkChapters set;
  EXPECT_NE(set.LoadFromXML(homeFile("missing.xml"), false), "");
  EXPECT_EQ(set.LoadFromXML(homeFile("bad.xml"), false, true).isEmpty(), false);
  QString error;
  // The text ends inside the root element. LoadFromText tells of the failure twice, by its result
  // and by the error text, and the two have to agree.
  EXPECT_FALSE(set.LoadFromText("<Chapters>", false, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_NE(set.SaveToXML(homeFile("no/such/folder/out.xml"), true), "");
}

// Depth and size are tried separately: a depth that is still read, one that is refused, and a text
// of 20 MB in one element.
TEST_F(ChapterXml, DeepNestingAndLargeFiles) {
  // 50 levels of atoms read and write back.
  QString nested;
  // The first loop opens the atoms with the starts 00:00:00 to 00:00:49 and the next one closes
  // them, so every atom is the only child of the one before. The seconds are filled up to two
  // digits.
  for (int i = 0; i < 50; ++i)
    nested += QStringLiteral("<ChapterAtom><ChapterTimeStart>00:00:%1.000000000</ChapterTimeStart>")
                  .arg(i % 60, 2, 10, QChar(u'0'));
  for (int i = 0; i < 50; ++i) nested += QStringLiteral("</ChapterAtom>");
  auto deep = loadText(wrapAtoms(nested));
  EXPECT_EQ(deep->GetCounts(true), qMakePair(1, 50));
  auto again = loadText(saveText(*deep));
  EXPECT_EQ(dumpFull(*again), dumpFull(*deep));

  // Far deeper documents are refused instead of exhausting the stack.
  QString tooDeep;
  // None of the 5000 elements is closed, so the text is not well-formed either. The error has to
  // be about the nesting, which shows that the depth is checked while reading and not after the
  // whole document has been parsed.
  for (int i = 0; i < 5000; ++i) tooDeep += QStringLiteral("<ChapterAtom>");
  QString error;
  auto refused = loadText(wrapAtoms(tooDeep), &error);
  EXPECT_TRUE(error.contains("nested")) << error.toStdString();
  EXPECT_EQ(refused->Count(), 0);

  // A 20 MB chapter name, and 20 MB of text that is not XML.
  QElapsedTimer timer;
  // One timer covers writing, reading and refusing the two large files. The limit is wide enough
  // for slow machines, but a reader whose work grows with the square of the length would go past
  // it.
  timer.start();
  const QString big = homeFile("big.xml");
  writeFile(big, wrapAtoms(QStringLiteral("<ChapterAtom><ChapterTimeStart>0:00:00</ChapterTimeStart>"
                                          "<ChapterDisplay><ChapterString>%1</ChapterString>"
                                          "</ChapterDisplay></ChapterAtom>")
                               .arg(QString(20 * 1024 * 1024, u'x')))
                     .toUtf8());
  TMkChapters set;
  EXPECT_EQ(set.LoadFromXML(big, false).toStdString(), "");
  // The whole name has to arrive, not just be accepted: nothing may cut a long text.
  EXPECT_EQ(set.Editions[0]->Chapters[0]->Name.size(), 20 * 1024 * 1024);
  writeFile(big, QByteArray(20 * 1024 * 1024, 'x'));
  EXPECT_NE(set.LoadFromXML(big, false), "");
  EXPECT_LT(timer.elapsed(), kEventTimeoutMs);
}

TEST_F(ChapterXml, TextsXmlCannotHoldAreLeftOut) {
  auto set = buildSet("E A@0");
  // The literal is split after \x01 because the "b" that follows is a hex digit too and would
  // become part of the escape. The tab is a character XML allows and stays; 0xD800 is half of a
  // surrogate pair and is left out when it stands alone.
  set->Editions[0]->Chapters[0]->Displays[0]->ChapterString = QStringLiteral(
                                                                  "a\x01"
                                                                  "b\tc") +
                                                              QChar(0xD800);
  set->Editions[0]->Chapters[0]->Comment = QStringLiteral("x\x02y");
  auto back = loadText(saveText(*set));
  EXPECT_EQ(back->Editions[0]->Chapters[0]->Name, "ab\tc");
  EXPECT_EQ(back->Editions[0]->Chapters[0]->Comment, "xy");
}

// Every character of a text is looked at, wherever it stands in a longer text: the barred ones
// are left out of the file and of the fingerprint alike, those XML carries stay.
TEST_F(ChapterXml, EveryPlaceOfALongTextIsCleaned) {
  // The characters are the edges of the ranges XML 1.0 allows: 1F is barred and 20 allowed, D7FF
  // is the last before the surrogates and E000 the first after them, FFFD is allowed and FFFE is
  // not. The tab stands for the few allowed control characters.
  const struct {
    char16_t character;
    bool kept;
  } cases[] = {{0x01, false},   {0x1F, false},   {0x09, true},   {0x20, true},   {0xD7FF, true},
               {0xD800, false}, {0xDFFF, false}, {0xE000, true}, {0xFFFD, true}, {0xFFFE, false}};
  for (const auto &c : cases) {
    // The text is 19 letters with the character put in at each place from 0 to 19, the start and
    // the end included. A writer that looks at several characters at once must not miss one at the
    // edge of such a block or in the rest after it.
    for (int at = 0; at < 20; ++at) {
      const QString clean(19, u'n');
      QString text = clean;
      text.insert(at, QChar(c.character));
      const QString written = c.kept ? text : clean;
      auto set = buildSet("E A@0");
      // A reference into the set: assigning to it below changes the same chapter, so the two
      // fingerprints are taken from one set with the same UIDs and only the name differs.
      QString &name = set->Editions[0]->Chapters[0]->Displays[0]->ChapterString;
      name = text;
      SCOPED_TRACE(testing::Message() << "character " << int(c.character) << " at " << at);
      EXPECT_EQ(loadText(saveText(*set))->Editions[0]->Chapters[0]->Name, written);
      const QByteArray fingerprint = set->XmlFingerprint();
      name = written;
      // The set with the barred character and the one with the already clean name are written as
      // the same file, so their fingerprints have to be equal as well.
      EXPECT_EQ(set->XmlFingerprint(), fingerprint);
    }
  }
}

// ChapterCountry holds Internet country domains: the region GB is written "uk", as mkvmerge
// writes it, and reads back as GB.
TEST_F(ChapterXml, CountriesAreWrittenAsInternetDomains) {
  auto set = buildSet("E A@0");
  // Two languages in one display, each with its region. Both countries have to be written and find
  // their way back to the right language: "uk" to English, "at" to German.
  set->Editions[0]->Chapters[0]->Displays[0]->LanguagesIETF = {"en-GB", "de-AT"};
  const QString text = saveText(*set);
  EXPECT_TRUE(text.contains("<ChapterCountry>uk</ChapterCountry>\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("<ChapterCountry>at</ChapterCountry>\n"));
  EXPECT_FALSE(text.contains("gb</ChapterCountry>"));
  EXPECT_EQ(loadText(text)->Editions[0]->Chapters[0]->Displays[0]->LanguagesIETF,
            QStringList({"en-GB", "de-AT"}));
}

// Displays in a row read each their own languages, whether they repeat the display before them
// or not, and whatever the shape of the texts (references, blanks, empty elements).
TEST_F(ChapterXml, LanguagesOfDisplaysInARow) {
  // Several rows stand twice in a row on purpose. A reader that remembers the languages of the
  // display before has to give the right result both when the next one is the same and when it
  // differs in a single element.
  struct Case {
    const char *languages;
    QStringList tags;
  } cases[] = {
      {"<ChapterLanguage>eng</ChapterLanguage><ChapLanguageIETF>en</ChapLanguageIETF>", {"en"}},
      {"<ChapterLanguage>eng</ChapterLanguage><ChapLanguageIETF>en</ChapLanguageIETF>", {"en"}},
      {"<ChapLanguageIETF>en</ChapLanguageIETF><ChapterLanguage>eng</ChapterLanguage>", {"en"}},
      {"<ChapterLanguage>ger</ChapterLanguage><ChapterCountry>at</ChapterCountry>", {"de-AT"}},
      {"<ChapterLanguage>ger</ChapterLanguage><ChapterCountry>at</ChapterCountry>", {"de-AT"}},
      {"<ChapterLanguage>ger</ChapterLanguage>", {"de"}},
      {"<ChapterCountry>at</ChapterCountry><ChapterLanguage>ger</ChapterLanguage>", {"de-AT"}},
      {"", {"en"}},
      {"", {"en"}},
      {"<ChapLanguageIETF>fr</ChapLanguageIETF>", {"fr"}},
      {"<ChapLanguageIETF>f&#x72;</ChapLanguageIETF>", {"fr"}},
      {"<ChapLanguageIETF>f&#x72;</ChapLanguageIETF>", {"fr"}},
      {"<ChapLanguageIETF>de</ChapLanguageIETF>", {"de"}},
      {"<ChapLanguageIETF></ChapLanguageIETF>", {}},
      {"<ChapLanguageIETF> </ChapLanguageIETF>", {}},
      {"<ChapLanguageIETF>fr</ChapLanguageIETF><ChapLanguageIETF>de</ChapLanguageIETF>", {"fr", "de"}},
      {"<ChapLanguageIETF>fr</ChapLanguageIETF>", {"fr"}},
      {"<ChapterLanguage>fre</ChapterLanguage>", {"fr"}},
  };
  QString atoms;
  // The chapters follow the order of the table, so each row is read right after the one above it.
  // No language element at all gives "en", while an empty or blank ChapLanguageIETF gives no
  // language; these two must not be mixed up. The reference &#x72; is the letter "r", so "f&#x72;"
  // is "fr" like the plain text before it.
  for (const Case &c : cases)
    atoms += QStringLiteral(
                 "<ChapterAtom><ChapterTimeStart>0:00:00</ChapterTimeStart><ChapterDisplay>"
                 "<ChapterString>x</ChapterString>%1</ChapterDisplay></ChapterAtom>")
                 .arg(QString::fromUtf8(c.languages));
  auto set = loadText(wrapAtoms(atoms));
  const auto &read = set->Editions[0]->Chapters;
  // The count is checked first, because the loop uses the index of a chapter for the table as
  // well.
  ASSERT_EQ(read.Count(), int(std::size(cases)));
  for (int i = 0; i < read.Count(); ++i) {
    SCOPED_TRACE(cases[i].languages);
    EXPECT_EQ(read[i]->Displays[0]->LanguagesIETF, cases[i].tags) << i;
    EXPECT_TRUE(read[i]->Displays[0]->Languages.isEmpty());
    EXPECT_TRUE(read[i]->Displays[0]->Countries.isEmpty());
  }
  // A second display of an atom reads its own languages too, and the name is the first one's.
  auto two =
      loadText(wrapAtoms("<ChapterAtom><ChapterTimeStart>0:00:00</ChapterTimeStart>"
                         "<ChapterDisplay><ChapterString>one</ChapterString><ChapLanguageIETF>en</"
                         "ChapLanguageIETF></ChapterDisplay>"
                         "<ChapterDisplay><ChapterString>zwei</ChapterString><ChapLanguageIETF>de</"
                         "ChapLanguageIETF></ChapterDisplay>"
                         "</ChapterAtom>"));
  const TChapterAtom *atom = two->Editions[0]->Chapters[0];
  ASSERT_EQ(atom->Displays.Count(), 2);
  EXPECT_EQ(atom->Name, "one");
  EXPECT_EQ(atom->Displays[0]->LanguagesIETF, QStringList{"en"});
  EXPECT_EQ(atom->Displays[1]->ChapterString, "zwei");
  EXPECT_EQ(atom->Displays[1]->LanguagesIETF, QStringList{"de"});
}

// Times in the exact nine-digit form are kept as written, with their value, for any number of
// hour digits; the same form with blanks around it is read the general way.
TEST_F(ChapterXml, ExactTimesKeepTheirText) {
  struct Case {
    const char *text;
    const char *kept;
    int64_t ns;
  } cases[] = {
      {"00:00:00.000000000", "00:00:00.000000000", 0},
      {"12:34:56.123456789", "12:34:56.123456789", 45'296'123'456'789},
      {"100:00:00.000000001", "100:00:00.000000001", 360'000'000'000'001},
      {"999999:59:59.999999999", "999999:59:59.999999999", 3'599'999'999'999'999'999},
      {" 01:00:00.000000000\n", "01:00:00.000000000", 3'600'000'000'000},
      {"01:00:00.00000000&#x30;", "01:00:00.000000000", 3'600'000'000'000},
  };
  // The same text is used for the start and the end, as both have the same reading rules. The
  // largest row, one nanosecond below a million hours, is 3599999999999999999 ns and still fits
  // into 64 bits. In the last row a reference stands for the final 0, so the exact form appears
  // only once the reference is resolved.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    auto set = loadText(
        wrapAtoms(QStringLiteral("<ChapterAtom><ChapterTimeStart>%1</ChapterTimeStart><ChapterTimeEnd>%1"
                                 "</ChapterTimeEnd></ChapterAtom>")
                      .arg(QString::fromUtf8(c.text))));
    const TChapterAtom *atom = set->Editions[0]->Chapters[0];
    EXPECT_EQ(atom->StartText, QString::fromUtf8(c.kept));
    EXPECT_EQ(atom->StartNs, c.ns);
    EXPECT_EQ(atom->EndText, QString::fromUtf8(c.kept));
    EXPECT_EQ(atom->EndNs, c.ns);
  }
}

// The fingerprint stands for the document the set is written as: the same for sets written
// alike, different as soon as anything written differs, the same when only what is never
// written differs.
TEST_F(ChapterXml, FingerprintFollowsTheWrittenDocument) {
  // Every UID is given, so two loads of this text make sets that are written alike. It has one of
  // each thing the changes below need: a display, a track, a process with a command, and a nested
  // chapter.
  const QString source = wrapAtoms(
      "<ChapterAtom><ChapterUID>11</ChapterUID><ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>"
      "<ChapterTimeEnd>00:00:02.000000000</ChapterTimeEnd>"
      "<ChapterDisplay><ChapterString>A</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></"
      "ChapterDisplay>"
      "<ChapterTrack><ChapterTrackNumber>3</ChapterTrackNumber></ChapterTrack>"
      "<ChapterProcess><ChapterProcessCommand><ChapterProcessData>0A0B</ChapterProcessData>"
      "</ChapterProcessCommand></ChapterProcess>"
      "<ChapterAtom><ChapterUID>12</ChapterUID><ChapterTimeStart>00:00:01.500000000</ChapterTimeStart>"
      "</ChapterAtom></ChapterAtom>");
  auto original = loadText(source);
  const QByteArray fingerprint = original->XmlFingerprint();
  // The size is fixed at 16 bytes however large the set is.
  EXPECT_EQ(fingerprint.size(), 16);
  EXPECT_EQ(loadText(source)->XmlFingerprint(), fingerprint);
  EXPECT_EQ(original->XmlFingerprint(), fingerprint) << "taking it changes nothing";

  using Change = std::function<void(TMkChapters &)>;
  // The changes are given a set to work on and look up its first chapter themselves, since each of
  // them runs on a set of its own.
  auto atom = [](TMkChapters &set) { return set.Editions[0]->Chapters[0]; };
  const std::pair<const char *, Change> changes[] = {
      {"name", [&](TMkChapters &set) { atom(set)->Displays[0]->ChapterString = QStringLiteral("B"); }},
      {"name to empty", [&](TMkChapters &set) { atom(set)->Displays[0]->ChapterString.clear(); }},
      {"language", [&](TMkChapters &set) { atom(set)->Displays[0]->LanguagesIETF = {QStringLiteral("de")}; }},
      {"second display", [&](TMkChapters &set) { atom(set)->InsertDisplay(1, QStringLiteral("A"), "en"); }},
      {"uid", [&](TMkChapters &set) { atom(set)->ChapterUID = QStringLiteral("111"); }},
      {"start", [&](TMkChapters &set) { atom(set)->SetStartNs(1'000'000'001); }},
      {"no end", [&](TMkChapters &set) { atom(set)->SetEndText(QString()); }},
      {"hidden", [&](TMkChapters &set) { atom(set)->ChapterFlagHidden = true; }},
      {"disabled", [&](TMkChapters &set) { atom(set)->ChapterFlagEnabled = false; }},
      {"skip type", [&](TMkChapters &set) { atom(set)->ChapterSkipType = 1; }},
      {"segment",
       [&](TMkChapters &set) {
         atom(set)->ChapterSegmentUID = QStringLiteral("00112233445566778899aabbccddee0a");
       }},
      {"string uid", [&](TMkChapters &set) { atom(set)->ChapterStringUID = QStringLiteral("s"); }},
      {"comment", [&](TMkChapters &set) { atom(set)->Comment = QStringLiteral("note"); }},
      {"header comment", [&](TMkChapters &set) { set.HeaderComment = QStringLiteral("note"); }},
      {"track", [&](TMkChapters &set) { atom(set)->Tracks[0]->ChapterTrackNumber = QStringLiteral("4"); }},
      {"process data",
       [&](TMkChapters &set) {
         atom(set)->Processes[0]->Commands[0]->ChapterProcessData = QStringLiteral("0a");
       }},
      {"nested moved out",
       [&](TMkChapters &set) { set.Editions[0]->Chapters.Add(atom(set)->Chapters.Extract(0)); }},
      {"edition flag", [&](TMkChapters &set) { set.Editions[0]->EditionFlagDefault = true; }},
      {"edition uid", [&](TMkChapters &set) { set.Editions[0]->EditionUID = QStringLiteral("78"); }},
      {"second edition",
       [&](TMkChapters &set) { set.AddEdition(1, false, false, false, 0)->AppendChapter(); }},
      // Never written.
      {"number text", [&](TMkChapters &set) { atom(set)->NumberText = QStringLiteral("9"); }},
      {"track kind", [&](TMkChapters &set) { atom(set)->Tracks[0]->TrackKind = 2; }},
      {"rate factor", [&](TMkChapters &set) { atom(set)->RateFactor = 2.0L; }},
      // Written alike: a barred character is left out of the file.
      {"barred character",
       [&](TMkChapters &set) { atom(set)->Displays[0]->ChapterString = QStringLiteral("A\x01"); }},
  };
  const QString written = saveText(*original);
  for (const auto &[what, change] : changes) {
    SCOPED_TRACE(what);
    // The source is loaded anew for each change, so the changes do not add up and each one is
    // compared with the unchanged document.
    auto changed = loadText(source);
    change(*changed);
    // The table does not say which changes count. The saved text decides: if it is the same as
    // before, the fingerprint has to be the same, otherwise it has to differ. A new row therefore
    // needs no expected result.
    const bool writtenAlike = saveText(*changed) == written;
    EXPECT_EQ(changed->XmlFingerprint() == fingerprint, writtenAlike);
  }
  // Empty sets, and a set against the same set with one more empty edition.
  EXPECT_EQ(TMkChapters().XmlFingerprint(), TMkChapters().XmlFingerprint());
  EXPECT_NE(TMkChapters().XmlFingerprint(), fingerprint);
}

// The file written beside its fingerprint is the file SaveToXML or SaveLeanXML writes, and the
// fingerprint the set's own, also when the file cannot be written.
TEST_F(ChapterXml, FileWrittenBesideItsFingerprint) {
  auto set = buildSet("E A@0 B@1.5 [B1@2]; E C@2");
  const QString folder = homeFile(QStringLiteral("beside"));
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const bool lean : {false, true}) {
    SCOPED_TRACE(lean ? "lean" : "full");
    const QString expected = folder + "/expected.xml";
    const QString written = folder + "/written.xml";
    // The file the ordinary save writes serves as the model, the full one with comments and the
    // lean one without.
    ASSERT_TRUE((lean ? set->SaveLeanXML(expected, false) : set->SaveToXML(expected, true)).isEmpty());
    QByteArray fingerprint;
    EXPECT_TRUE(set->SaveXMLWithFingerprint(written, lean, fingerprint).isEmpty());
    EXPECT_EQ(readFile(written), readFile(expected));
    EXPECT_EQ(fingerprint, set->XmlFingerprint());
    // The value is cleared before the second call, so the check after it cannot pass on what the
    // first call left there.
    fingerprint.clear();
    // The folder does not exist and the save reports an error, yet the fingerprint is filled in:
    // it is made from the set and does not depend on the file.
    EXPECT_FALSE(set->SaveXMLWithFingerprint(folder + "/missing/x.xml", lean, fingerprint).isEmpty());
    EXPECT_EQ(fingerprint, set->XmlFingerprint());
  }
  // A set that is not written still gets its fingerprint, and the file that stood stays.
  set->Editions[1]->Chapters[0]->ChapterUID = "0";
  const QString written = folder + "/written.xml";
  const QByteArray before = readFile(written);
  QByteArray fingerprint;
  EXPECT_FALSE(set->SaveXMLWithFingerprint(written, false, fingerprint).isEmpty());
  EXPECT_EQ(fingerprint, set->XmlFingerprint());
  EXPECT_EQ(readFile(written), before);
}

// A large set's file is made in parts on several cores: it must be byte for byte the document
// one writer makes, wherever the parts begin and end (editions of every size, nested atoms,
// comments, escapes and other scripts). Five processors give the writer three threads on any
// machine.
TEST_F(ChapterXml, LargeSetsFileIsOneWritersDocument) {
  // The number of processors is set for the whole program. The guard puts it back to 0 when the
  // test ends, also when an ASSERT leaves it early, so other tests do not run with the changed
  // value.
  SetChapterXmlProcessors(5);
  const auto restore = qScopeGuard([] { SetChapterXmlProcessors(0); });
  QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<!-- head -->\n<Chapters>");
  // 6503 chapters at the top level in all. The editions of 1 and 2 chapters stand between large
  // ones, so a part can take in whole editions, while the large ones have to be cut inside.
  const int editionSizes[] = {3001, 1, 2, 1999, 1500};
  // One counter runs through editions, chapters and nested chapters, so no UID is given twice and
  // none is renewed on loading.
  int uid = 1;
  for (const int size : editionSizes) {
    xml += QStringLiteral("<EditionEntry><EditionUID>%1</EditionUID>").arg(uid++);
    for (int i = 0; i < size; ++i) {
      // The odd steps of 97, 50, 3 and 5 spread the comments, nested chapters, escaped names and
      // tags with a region unevenly. The places where two parts meet thus do not fall on the same
      // kind of chapter each time.
      if (i % 97 == 5)
        xml += QStringLiteral("<!-- atom %1 -->").arg(i);
      xml += QStringLiteral(
                 "<ChapterAtom><ChapterUID>%1</ChapterUID><ChapterTimeStart>00:00:%2.000000000</"
                 "ChapterTimeStart><ChapterDisplay><ChapterString>%3</ChapterString>"
                 "<ChapLanguageIETF>%4</ChapLanguageIETF></ChapterDisplay>")
                 .arg(uid++)
                 .arg(i % 60, 2, 10, QLatin1Char('0'))
                 .arg(i % 3 == 0 ? QStringLiteral("Kapitel &amp; &lt;%1&gt; \"ü\"").arg(i)
                                 : QStringLiteral("A%1").arg(i))
                 .arg(i % 5 == 0 ? "de-CH" : "en");
      if (i % 50 == 7)
        xml += QStringLiteral(
                   "<ChapterAtom><ChapterUID>%1</ChapterUID><ChapterTimeStart>00:00:01.000000000</"
                   "ChapterTimeStart><ChapterFlagHidden>1</ChapterFlagHidden></ChapterAtom>")
                   .arg(uid++);
      xml += QStringLiteral("</ChapterAtom>");
    }
    xml += QStringLiteral("</EditionEntry>");
  }
  xml += QStringLiteral("</Chapters>");
  auto set = loadText(xml);
  const QString file = homeFile(QStringLiteral("parts.xml"));
  for (const bool lean : {false, true}) {
    SCOPED_TRACE(lean ? "lean" : "full");
    // With WriteToString on, the save puts the document into XMLText and the file name is left
    // empty. It has to be switched off again before the save into the file, which is the one made
    // in parts.
    set->WriteToString = true;  // one writer, into a string
    ASSERT_TRUE((lean ? set->SaveLeanXML(QString(), false) : set->SaveToXML(QString(), true)).isEmpty());
    set->WriteToString = false;
    const QByteArray oneWriter = set->XMLText.toUtf8();
    ASSERT_TRUE((lean ? set->SaveLeanXML(file, false) : set->SaveToXML(file, true)).isEmpty());
    const QByteArray inParts = readFile(file);
    // The sizes are compared first because they are short to print. The contents are compared
    // inside EXPECT_TRUE, which does not print two whole documents when they differ.
    ASSERT_EQ(inParts.size(), oneWriter.size());
    EXPECT_TRUE(inParts == oneWriter);
  }
  // A disk that fills while the parts are still made: the file is named, the one that stood stays
  // and the lean file is not left; nothing waits for ever on the parts.
  {
    const QByteArray standing = readFile(file);
    const QString lean = homeFile(QStringLiteral("full.xml"));
    QString full, fullLean;
    {
      // The limit of 64 KiB holds until the inner block ends, and the document is far larger, so
      // the writing fails midway. The results are kept in variables outside the block and checked
      // when files can be read and written normally again.
      FileSizeLimit limit(64 * 1024);
      full = set->SaveToXML(file, true);
      fullLean = set->SaveLeanXML(lean, false);
    }
    EXPECT_TRUE(full.contains(QStringLiteral("parts.xml"))) << full.toStdString();
    EXPECT_TRUE(readFile(file) == standing);
    EXPECT_TRUE(fullLean.contains(QStringLiteral("full.xml"))) << fullLean.toStdString();
    EXPECT_FALSE(QFile::exists(lean));
  }
  // A fault deep in a part written beside the check is named, and the file stays as it was.
  TEditionEntry *last = set->Editions.Last();
  // The last chapter of the fifth edition gets the UID of its fourth. The edition has 1500
  // chapters, so the error has to name 5.4 and 5.1500, two chapters that lie far apart in the
  // document.
  last->Chapters.Last()->ChapterUID = last->Chapters[3]->ChapterUID;
  const QString expected = QStringLiteral("Chapters 5.4 and 5.1500 have the same ChapterUID %1.")
                               .arg(last->Chapters[3]->ChapterUID);
  const QByteArray before = readFile(file);
  EXPECT_EQ(set->SaveToXML(file, true), expected);
  EXPECT_TRUE(readFile(file) == before);
  const QString lean = homeFile(QStringLiteral("lean.xml"));
  EXPECT_EQ(set->SaveLeanXML(lean, false), expected);
  EXPECT_FALSE(QFile::exists(lean));
}

// ---------------------------------------------------------------------------------------------
// Interoperability with the real MKVToolNix programs.

namespace {

// The result is the path that was passed in, so the call can stand directly where a file name is
// needed. The exit code is checked with EXPECT because ASSERT can only be used in functions
// without a return value.
QString extractChapters(const QString &mkv, const QString &out) {
  QByteArray output;
  const int code = runProgram("mkvextract", {mkv, "chapters", out}, &output);
  EXPECT_EQ(code, 0) << output.toStdString();
  return out;
}

}  // namespace

TEST_F(ChapterXml, SetWrittenHereSurvivesMkvmergeAndMkvextract) {
  // The first edition has three levels of chapters without ends, the second is ordered with an end
  // for each chapter. Between them they cover the shapes that mkvmerge has to carry through a real
  // Matroska file.
  auto set = buildSet("Ed A@0 [A1@1 [A11@1.5] A2@2] B@3!h C@4!x; Eoh X@0-1.5 Y@1.5-2.5");
  TEditionEntry *first = set->Editions[0];
  first->EditionUID = "1111111111";
  first->AddDisplay("Main", "en");
  TChapterAtom *a = first->Chapters[0];
  // The largest UID is sent through both programs, to show that no step on the way treats it as a
  // signed number.
  a->ChapterUID = "18446744073709551615";
  a->InsertDisplay(-1, "Anfang", "de");
  a->InsertDisplay(-1, "Début", "fr-CA");
  first->Chapters[1]->Displays[0]->LanguagesIETF = {"en-US"};
  set->Editions[1]->EditionUID = "2222222222";
  set->Editions[1]->Chapters[1]->ChapterStringUID = "y-id";

  const QString written = homeFile("quillon.xml");
  ASSERT_EQ(set->SaveToXML(written, true).toStdString(), "");
  const QString mkv = makeMatroskaFile(homeFile("out.mkv"), {{"--chapters", written}});
  const QString extracted = extractChapters(mkv, homeFile("extracted.xml"));

  // The file written here is read again instead of using the set itself. Both sides then come from
  // a load and have what a load adds, such as the duration taken from the last end.
  TMkChapters ours;
  ASSERT_EQ(ours.LoadFromXML(written, false).toStdString(), "");
  TMkChapters theirs;
  ASSERT_EQ(theirs.LoadFromXML(extracted, false).toStdString(), "") << readFile(extracted).toStdString();
  EXPECT_EQ(dumpFull(theirs).toStdString(), dumpFull(ours).toStdString());
  EXPECT_EQ(theirs.CompareWith(&ours), ccEqual);
  // The third display in order: "A", "Anfang", "Début". Its region has to come back from Matroska,
  // not just the language.
  EXPECT_EQ(theirs.Editions[0]->Chapters[0]->Displays[2]->LanguagesIETF, QStringList{"fr-CA"});
}

// The check before a save lets pass the languages mkvpropedit takes and refuses those it refuses,
// for chapters and tags alike: it names the chapter where mkvpropedit would name a temporary file.
TEST_F(ChapterXml, LanguagesTheSaveCheckPassesAreThoseMkvpropeditTakes) {
  struct Case {
    const char *tag;
    bool valid;
  };
  // Each row is judged four times: by our check for chapters, by our check for tags, and by
  // mkvpropedit for each of the two. All four have to agree with the table.
  const Case cases[] = {
      {"de", true},
      {"EN", true},
      {"en-GB", true},
      {"zh-Hant-TW", true},
      {"sr-Latn-RS", true},
      {"de-CH-1901", true},
      {"es-419", true},
      {"de-DE-u-co-phonebk", true},
      {"en-US-x-twain", true},
      {"x-whatever", true},
      {"i-klingon", true},
      {"qaa-Qaaa-QM-x-southern", true},
      {"und", true},
      {"e?", false},
      {"de-", false},
      {"en--GB", false},
      {"1234", false},
      {"abcdefghi", false},
      {"en-a-bbb-x-a-ccc", false},
  };
  const QString mkv = makeMatroskaFile(homeFile("film.mkv"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tag);
    auto set = buildSet("E A@0");
    // The new display goes in front of the one that buildSet made, and its tag is set directly,
    // past the language argument of InsertDisplay.
    set->Editions[0]->Chapters[0]->InsertDisplay(0, "A", "");
    set->Editions[0]->Chapters[0]->GetDisplay(0)->LanguagesIETF = {c.tag};
    const QString problem = set->SaveLeanXML(homeFile("lean.xml"), false);
    EXPECT_EQ(problem.isEmpty(), c.valid) << problem.toStdString();
    TMkTags tags;
    fillTags(tags, QStringLiteral("S|T 50|. TITLE=x @%1").arg(c.tag));
    EXPECT_EQ(tags.InvalidLanguageText().isEmpty(), c.valid) << tags.InvalidLanguageText().toStdString();

    // mkvpropedit's verdict on the same language, in files written by hand.
    const QByteArray tag(c.tag);
    // Our own writers would refuse the invalid tags, so these files are put together from text.
    // The tag under test is the only thing that changes between the rows.
    writeFile(homeFile("chapters.xml"),
              "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry><ChapterAtom>"
              "<ChapterTimeStart>0:00:00</ChapterTimeStart><ChapterDisplay><ChapterString>A</ChapterString>"
              "<ChapLanguageIETF>" +
                  tag + "</ChapLanguageIETF></ChapterDisplay></ChapterAtom></EditionEntry></Chapters>");
    writeFile(homeFile("tags.xml"),
              "<?xml version=\"1.0\"?>\n<Tags><Tag><Simple><Name>TITLE</Name><String>x</String>"
              "<TagLanguageIETF>" +
                  tag + "</TagLanguageIETF></Simple></Tag></Tags>");
    QByteArray output;
    // An exit code of 0 means that mkvpropedit took the file. The same Matroska file is edited
    // again in each round, the new chapters and tags taking the place of the ones before.
    EXPECT_EQ(runProgram("mkvpropedit", {mkv, "--chapters", homeFile("chapters.xml")}, &output) == 0, c.valid)
        << output.toStdString();
    EXPECT_EQ(runProgram("mkvpropedit", {mkv, "--tags", "global:" + homeFile("tags.xml")}, &output) == 0,
              c.valid)
        << output.toStdString();
  }
}

// The chapter XML handed to mkvpropedit leaves out the flags at Matroska's defaults; what
// mkvpropedit writes from it comes back through mkvextract as the same chapters as from the
// full document, every flag of every kind of edition and chapter included.
TEST_F(ChapterXml, LeanXmlGivesMkvpropeditTheSameChapters) {
  // Taken together, the three editions have every flag at its default and at its other value. That
  // matters because a flag that is left out and one that is written have to mean the same chapter
  // in the end.
  auto set = buildSet("Ed A@0 [A1@1!h [A11@1.5!x]] B@3!h C@4!x; Eoh X@0-1.5 Y@1.5-2.5!h!x; E Z@9");
  set->Editions[0]->EditionUID = "1111111111";
  set->Editions[1]->EditionUID = "2222222222";
  set->Editions[2]->EditionUID = "3333333333";
  const QString full = homeFile("full.xml");
  const QString lean = homeFile("lean.xml");
  ASSERT_EQ(set->SaveToXML(full, false).toStdString(), "");
  ASSERT_EQ(set->SaveLeanXML(lean, false).toStdString(), "");
  const QByteArray leanText = readFile(lean);
  // Each pattern runs from the opening tag over the value to the next "<", so it matches the
  // element with exactly this value and not one whose value only begins with it.
  for (const char *atDefault :
       {"<EditionFlagHidden>0<", "<EditionFlagDefault>0<", "<ChapterFlagHidden>0<", "<ChapterFlagEnabled>1<"})
    EXPECT_FALSE(leanText.contains(atDefault)) << atDefault;
  // The loop variable is also called set and hides the chapter set inside this loop only; the set
  // is used again further down.
  for (const char *set : {"<EditionFlagHidden>1<", "<EditionFlagDefault>1<", "<EditionFlagOrdered>1<",
                          "<ChapterFlagHidden>1<", "<ChapterFlagEnabled>0<"})
    EXPECT_TRUE(leanText.contains(set)) << set;
  EXPECT_LT(leanText.size(), readFile(full).size());

  QStringList dumps;
  // Each document goes into a Matroska file of its own, so the second result cannot come from
  // chapters that the first run left behind.
  for (const QString &xml : {full, lean}) {
    const QString mkv = makeMatroskaFile(xml + ".mkv");
    QByteArray output;
    ASSERT_EQ(runProgram("mkvpropedit", {mkv, "--chapters", xml}, &output), 0) << output.toStdString();
    TMkChapters extracted;
    ASSERT_EQ(extracted.LoadFromXML(extractChapters(mkv, xml + ".extracted.xml"), false).toStdString(), "");
    // Compared with the set the two documents were made from. The dumps compared after the loop go
    // further and include texts such as the duration.
    EXPECT_EQ(extracted.CompareWith(set.get()), ccEqual) << xml.toStdString();
    dumps << dumpFull(extracted);
  }
  EXPECT_EQ(dumps[1].toStdString(), dumps[0].toStdString());
}

TEST_F(ChapterXml, ReadsWhatMkvextractWritesForAHandWrittenFile) {
  const QString source = homeFile("hand.xml");
  // The sample uses shapes our writer does not produce: three fraction digits, a legacy language
  // alone, an IETF tag alone, the flags in another order and a display without any language.
  writeFile(source, R"(<?xml version="1.0" encoding="UTF-8"?>
<Chapters>
  <EditionEntry>
    <EditionUID>424242</EditionUID>
    <EditionFlagOrdered>1</EditionFlagOrdered>
    <EditionFlagDefault>1</EditionFlagDefault>
    <ChapterAtom>
      <ChapterUID>101</ChapterUID>
      <ChapterTimeStart>00:00:00.000</ChapterTimeStart>
      <ChapterTimeEnd>00:00:02.000</ChapterTimeEnd>
      <ChapterDisplay><ChapterString>Eins</ChapterString><ChapterLanguage>ger</ChapterLanguage></ChapterDisplay>
      <ChapterDisplay><ChapterString>One</ChapterString><ChapterLanguage>eng</ChapterLanguage><ChapterCountry>uk</ChapterCountry></ChapterDisplay>
      <ChapterAtom>
        <ChapterUID>102</ChapterUID>
        <ChapterTimeStart>00:00:00.500</ChapterTimeStart>
        <ChapterTimeEnd>00:00:01.000</ChapterTimeEnd>
        <ChapterFlagHidden>1</ChapterFlagHidden>
        <ChapterDisplay><ChapterString>Innen</ChapterString><ChapLanguageIETF>de-CH</ChapLanguageIETF></ChapterDisplay>
      </ChapterAtom>
    </ChapterAtom>
    <ChapterAtom>
      <ChapterUID>103</ChapterUID>
      <ChapterTimeStart>00:00:02.000</ChapterTimeStart>
      <ChapterTimeEnd>00:00:03.000</ChapterTimeEnd>
      <ChapterDisplay><ChapterString>Zwei</ChapterString></ChapterDisplay>
    </ChapterAtom>
  </EditionEntry>
</Chapters>
)");
  const QString mkv = makeMatroskaFile(homeFile("hand.mkv"), {{"--chapters", source}});
  const QString extracted = extractChapters(mkv, homeFile("hand-out.xml"));
  TMkChapters set;
  ASSERT_EQ(set.LoadFromXML(extracted, false).toStdString(), "");
  // Everything arrives in one form: nine fraction digits, "ger" as "de", "eng" with the country
  // "uk" as "en-GB", and "en" for the display without a language. The duration is the end of the
  // last top-level chapter. Fields that were not given stay empty, with -1 for the skip type.
  EXPECT_EQ(dumpFull(set).toStdString(),
            "E1 uid=424242 hidden=0 default=1 ordered=1 duration=00:00:03.000000000\n"
            "  1.1 uid=101 suid= 00:00:00.000000000-00:00:02.000000000 hidden=0 enabled=1 skip=-1 seg= "
            "segEd= phys=\n"
            "    display \"Eins\" [de]\n"
            "    display \"One\" [en-GB]\n"
            "    1.1.1 uid=102 suid= 00:00:00.500000000-00:00:01.000000000 hidden=1 enabled=1 skip=-1 seg= "
            "segEd= phys=\n"
            "      display \"Innen\" [de-CH]\n"
            "  1.2 uid=103 suid= 00:00:02.000000000-00:00:03.000000000 hidden=0 enabled=1 skip=-1 seg= "
            "segEd= phys=\n"
            "    display \"Zwei\" [en]\n");
}

// Every language element of chapter XML, with values mkvmerge takes and values it refuses. A
// value it takes loads without a word and keeps its language; one it refuses is named with its
// place: read as the language it names ("GER", "de-DE" in the legacy element), left out when it
// is empty, or kept as written when it names none ("German"), which no save then writes. Each
// file is put to mkvmerge; each set read is saved again, and mkvmerge takes what was written.
TEST_F(ChapterXml, LanguageElementsAreNamedWhereMkvmergeRefusesThem) {
  // The kind of a row decides three things below: mkvmerge takes the file only for None, the load
  // note has a different wording for each of the others, and only NoTag keeps the set from being
  // saved.
  enum Note { None, ReadAs, LeftOut, NoTag };
  const struct {
    const char *display;  // the language elements of the chapter's display
    const char *edition;  // those of the edition's display
    const char *tags;     // the chapter's (or, with an edition element, the edition's) tags read
    Note note;
  } cases[] = {
      // The legacy element: ISO 639-2 codes as mkvmerge takes them.
      {"<ChapterLanguage>ger</ChapterLanguage>", "", "de", None},
      {"<ChapterLanguage>deu</ChapterLanguage>", "", "de", None},
      {"<ChapterLanguage>de</ChapterLanguage>", "", "de", None},
      {"<ChapterLanguage>und</ChapterLanguage>", "", "und", None},
      {"<ChapterLanguage>qaa</ChapterLanguage>", "", "qaa", None},
      {"<ChapterLanguage>scc</ChapterLanguage>", "", "sr", None},
      {"<ChapterLanguage>iw</ChapterLanguage>", "", "he", None},
      {"<ChapterLanguage>ger</ChapterLanguage><ChapterCountry>at</ChapterCountry>", "", "de-AT", None},
      {"<ChapterLanguage>German</ChapterLanguage>", "", "German", NoTag},
      {"<ChapterLanguage>english</ChapterLanguage>", "", "english", NoTag},
      {"<ChapterLanguage>de_DE</ChapterLanguage>", "", "de_DE", NoTag},
      {"<ChapterLanguage>de-DE</ChapterLanguage>", "", "de-DE", ReadAs},
      {"<ChapterLanguage>GER</ChapterLanguage>", "", "de", ReadAs},
      {"<ChapterLanguage> ger </ChapterLanguage>", "", "de", ReadAs},
      {"<ChapterLanguage>yue</ChapterLanguage>", "", "yue", ReadAs},
      {"<ChapterLanguage></ChapterLanguage>", "", "", LeftOut},
      // Beside an IETF tag the legacy element says nothing, but mkvmerge still refuses it.
      {"<ChapterLanguage>German</ChapterLanguage><ChapLanguageIETF>de</ChapLanguageIETF>", "", "de", LeftOut},
      // The IETF elements: BCP 47 tags.
      {"<ChapLanguageIETF>de-DE</ChapLanguageIETF>", "", "de-DE", None},
      {"<ChapLanguageIETF>und</ChapLanguageIETF>", "", "und", None},
      {"<ChapLanguageIETF>DE-de</ChapLanguageIETF>", "", "DE-de", None},
      {"<ChapLanguageIETF>yue</ChapLanguageIETF>", "", "yue", None},
      {"<ChapLanguageIETF>ase</ChapLanguageIETF>", "", "ase", None},
      {"<ChapLanguageIETF>x-abc</ChapLanguageIETF>", "", "x-abc", None},
      {"<ChapLanguageIETF>German</ChapLanguageIETF>", "", "German", NoTag},
      {"<ChapLanguageIETF>english</ChapLanguageIETF>", "", "english", NoTag},
      {"<ChapLanguageIETF> de </ChapLanguageIETF>", "", " de ", NoTag},
      {"<ChapLanguageIETF></ChapLanguageIETF>", "", "", LeftOut},
      {"<ChapLanguageIETF>en</ChapLanguageIETF>", "<EditionLanguageIETF>de-DE</EditionLanguageIETF>", "de-DE",
       None},
      {"<ChapLanguageIETF>en</ChapLanguageIETF>", "<EditionLanguageIETF>German</EditionLanguageIETF>",
       "German", NoTag},
      {"<ChapLanguageIETF>en</ChapLanguageIETF>", "<EditionLanguageIETF></EditionLanguageIETF>", "", LeftOut},
  };
  const QString file = homeFile("languages.xml");
  const QString written = homeFile("written.xml");
  for (const auto &c : cases) {
    // An edition column that is not empty moves the checks to the display of the edition; the
    // chapter's element is then a sound "en". Otherwise the edition's display has no language
    // element, which must not cause a note.
    const bool ofEdition = *c.edition != '\0';
    SCOPED_TRACE(std::string(c.display) + " " + c.edition);
    // One element a line: the notes name the lines.
    writeFile(file,
              QStringLiteral("<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>\n"
                             "<EditionDisplay><EditionString>Cut</EditionString>\n%1\n</EditionDisplay>\n"
                             "<ChapterAtom><ChapterTimeStart>00:00:01.000</ChapterTimeStart>\n"
                             "<ChapterDisplay><ChapterString>A</ChapterString>\n%2\n</ChapterDisplay>\n"
                             "</ChapterAtom></EditionEntry></Chapters>\n")
                  .arg(QString::fromUtf8(c.edition), QString::fromUtf8(c.display))
                  .toUtf8());
    QByteArray message;
    EXPECT_EQ(mkvmergeReadsChapters(file, &message).has_value(), c.note == None) << message.toStdString();

    TMkChapters set;
    ASSERT_EQ(set.LoadFromXML(file, false), "");
    const TEditionEntry &edition = *set.Editions[0];
    const QStringList tags =
        ofEdition ? edition.Displays[0]->LanguagesIETF : edition.Chapters[0]->Displays[0]->LanguagesIETF;
    // The tags are joined into one text so that the table can give them as a plain string. An
    // empty one stands for a display that was left without a language.
    EXPECT_EQ(tags.join(','), QString::fromUtf8(c.tags));
    const QString place =
        ofEdition ? QStringLiteral("The edition 1 has ") : QStringLiteral("The chapter 1 of edition 1 has ");
    const QString line = QStringLiteral("Line %1: ").arg(ofEdition ? 4 : 8);
    switch (c.note) {
      case None:
        EXPECT_EQ(set.LoadNotes, QStringList());
        break;
      case ReadAs:
        // The note quotes the element as it was written, blanks included, so " ger " is quoted
        // with them. The expression takes that text from the row itself. It reaches to the last
        // closing tag, which is enough because these rows have a single element.
        EXPECT_EQ(
            set.LoadNotes,
            QStringList{line + place +
                        QStringLiteral("the ChapterLanguage \"%1\", which is not how that element names a "
                                       "language; it was read as the language \"%2\".")
                            .arg(QRegularExpression("<ChapterLanguage>(.*)</")
                                     .match(QString::fromUtf8(c.display))
                                     .captured(1),
                                 QString::fromUtf8(c.tags))});
        break;
      case LeftOut:
        ASSERT_EQ(set.LoadNotes.size(), 1);
        // Only the beginning and the end are compared. The middle names the element and its text,
        // and these rows have three different elements: ChapterLanguage, ChapLanguageIETF and
        // EditionLanguageIETF.
        EXPECT_TRUE(set.LoadNotes[0].startsWith(line + place)) << set.LoadNotes[0].toStdString();
        EXPECT_TRUE(
            set.LoadNotes[0].endsWith("\", which is not how that element names a language; it was left out."))
            << set.LoadNotes[0].toStdString();
        break;
      case NoTag:
        ASSERT_EQ(set.LoadNotes.size(), 1);
        // The reason after the colon comes from the check of the tag and differs with the fault,
        // so the comparison stops there.
        EXPECT_TRUE(set.LoadNotes[0].contains(
            place +
            QStringLiteral("the language \"%1\", which is no valid IETF BCP 47 language tag: ").arg(c.tags)))
            << set.LoadNotes[0].toStdString();
        break;
    }

    // A save writes what mkvmerge takes, or nothing: a language that names none is refused by
    // name until it is changed.
    QFile::remove(written);
    // The file of the row before has just been removed. Left in place, it would make the check
    // that a refused save writes nothing fail for the wrong reason.
    const QString refused = set.SaveToXML(written, false);
    if (c.note == NoTag) {
      EXPECT_TRUE(
          refused.contains(QStringLiteral("the language \"%1\", which is no valid IETF BCP 47 language "
                                          "tag")
                               .arg(c.tags)))
          << refused.toStdString();
      EXPECT_FALSE(QFileInfo::exists(written));
      // Nothing was written for this row, so there is no file for mkvmerge or for a second load.
      continue;
    }
    ASSERT_EQ(refused, "");
    EXPECT_TRUE(mkvmergeReadsChapters(written, &message).has_value()) << message.toStdString();
    TMkChapters again;
    ASSERT_EQ(again.LoadFromXML(written, false), "");
    // After one load and save the odd forms are gone: what was read as another language is written
    // in the proper form and what was left out is not written again, so the second load has
    // nothing to report.
    EXPECT_EQ(again.LoadNotes, QStringList());
  }
}
