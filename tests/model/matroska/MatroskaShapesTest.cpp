// Valid but unusual Matroska files, each made with mkvmerge and one edit that keeps every size:
// Voids and checksums where EBML allows them, elements this reader does not know (a later
// Matroska version's), optional elements left out. The reader reads each as mkvextract reads it,
// chapter by chapter and tag by tag, and calls none of them damaged.
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/EbmlWriter.h"
#include "model/matroska/MatroskaReader.h"
#include "model/tags/MatroskaTags.h"
#include "support/DamagedMatroska.h"
#include "support/MatroskaEdits.h"
#include "support/MatroskaTagsTestSupport.h"
#include "support/TestSupport.h"

#include <QSet>

#include <functional>
#include <map>
#include <stdexcept>

using namespace quillon;
using namespace quillon::test;
namespace e = quillon::test::ebml;

namespace {

enum : uint32_t {
  kVoid = 0xEC,
  kChapters = 0x1043A770,
  kEdition = 0x45B9,
  kEditionUID = 0x45BC,
  kAtom = 0xB6,
  kUID = 0x73C4,
  kStringUID = 0x5654,
  kStart = 0x91,
  kDisplay = 0x80,
  kTags = 0x1254C367,
  kTag = 0x7373,
  kTargets = 0x63C0,
  kSimpleTag = 0x67C8,
  kTagLanguage = 0x447A,
  kTagLanguageIETF = 0x447B,
  kLanguage = 0x437C,
  kLanguageIETF = 0x437D,
  kTrackNumber = 0x89,
  kChapString = 0x85,
  kTargetTypeValue = 0x68CA,
  kTagName = 0x45A3,
  kTagString = 0x4487,
  kEditionHidden = 0x45BD,
  // IDs that Matroska does not use: elements of a later version, to this reader.
  kLater = 0x55EE,
  kLaterOneByte = 0x84,
  kLaterTopLevel = 0x1A2B3C4D,
};

const char kChaptersXml[] = R"(<?xml version="1.0"?>
<Chapters>
  <EditionEntry>
    <EditionUID>1001</EditionUID>
    <ChapterAtom>
      <ChapterStringUID>abcd</ChapterStringUID>
      <ChapterUID>11</ChapterUID>
      <ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>
      <ChapterTimeEnd>00:00:02.000000000</ChapterTimeEnd>
      <ChapterDisplay><ChapterString>Alpha</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay>
    </ChapterAtom>
    <ChapterAtom>
      <ChapterUID>12</ChapterUID>
      <ChapterTimeStart>00:00:02.000000000</ChapterTimeStart>
      <ChapterDisplay>
        <ChapterString>Beta</ChapterString><ChapterLanguage>ger</ChapterLanguage><ChapterCountry>de</ChapterCountry>
      </ChapterDisplay>
      <ChapterDisplay><ChapterString>Bêta</ChapterString><ChapLanguageIETF>fr-CA</ChapLanguageIETF></ChapterDisplay>
    </ChapterAtom>
    <ChapterAtom>
      <ChapterUID>13</ChapterUID>
      <ChapterTimeStart>00:00:03.000000000</ChapterTimeStart>
      <ChapterTrack><ChapterTrackNumber>5</ChapterTrackNumber><ChapterTrackNumber>1</ChapterTrackNumber></ChapterTrack>
      <ChapterDisplay><ChapterString>Gamma</ChapterString></ChapterDisplay>
      <ChapterAtom>
        <ChapterUID>14</ChapterUID>
        <ChapterTimeStart>00:00:03.500000000</ChapterTimeStart>
        <ChapterDisplay><ChapterString>Gamma sub</ChapterString></ChapterDisplay>
      </ChapterAtom>
    </ChapterAtom>
  </EditionEntry>
  <EditionEntry>
    <EditionUID>2002</EditionUID>
    <EditionFlagHidden>1</EditionFlagHidden>
    <ChapterAtom>
      <ChapterUID>21</ChapterUID>
      <ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>
      <ChapterDisplay><ChapterString>Delta</ChapterString></ChapterDisplay>
    </ChapterAtom>
    <ChapterAtom>
      <ChapterUID>22</ChapterUID>
      <ChapterTimeStart>00:00:05.000000000</ChapterTimeStart>
      <ChapterDisplay><ChapterString>Epsilon</ChapterString></ChapterDisplay>
    </ChapterAtom>
  </EditionEntry>
</Chapters>
)";

const char kTagsXml[] = R"(<?xml version="1.0"?>
<Tags>
  <Tag>
    <Targets><TargetTypeValue>50</TargetTypeValue></Targets>
    <Simple><Name>TITLE</Name><String>Film</String><TagLanguage>ger</TagLanguage></Simple>
    <Simple><Name>COMMENT</Name><String>x</String></Simple>
  </Tag>
  <Tag>
    <Targets><TargetTypeValue>30</TargetTypeValue><ChapterUID>11</ChapterUID></Targets>
    <Simple><Name>TITLE</Name><String>Alpha</String><Simple><Name>SUB</Name><String>y</String></Simple></Simple>
  </Tag>
</Tags>
)";

// The UIDs the file gives; any other UID was made by a reader for an element that has none.
const QSet<QString> kFileUIDs = {"1001", "11", "12", "13", "14", "2002", "21", "22", "3003", "31", "32"};

// A Chapters element of its own, as another program writes it beside those a file holds.
QByteArray secondChapters() {
  const auto atom = [](uint64_t uid, uint64_t start, const QString &name) {
    return e::element(kAtom, e::uintElement(kUID, uid) + e::uintElement(kStart, start) +
                                 e::element(kDisplay, e::textElement(kChapString, name)));
  };
  return e::element(kChapters, e::element(kEdition, e::uintElement(kEditionUID, 3003) +
                                                        atom(31, 7000000000, QStringLiteral("Zeta")) +
                                                        atom(32, 8000000000, QStringLiteral("Eta"))));
}

// A Tags element of its own.
QByteArray secondTags() {
  return e::element(
      kTags,
      e::element(kTag, e::element(kTargets, e::uintElement(kTargetTypeValue, 50)) +
                           e::element(kSimpleTag, e::textElement(kTagName, QStringLiteral("EXTRA")) +
                                                      e::textElement(kTagString, QStringLiteral("yes")))));
}

struct Shape {
  const char *name;
  std::function<QByteArray(const QByteArray &file)> make;
  int notes = 0;  // elements this reader does not know, named for the user
};

// The set read with the UIDs that the file does not give (made by either reader) put alike, once
// ours is found to be a UID that nothing else in the set has.
void alignMadeUIDs(TMkChapters &ours, TMkChapters &theirs) {
  QSet<QString> seen;
  int made = 0;
  const auto align = [&](QString &our, QString &their, const QString &what) {
    if (kFileUIDs.contains(their))
      return;
    EXPECT_TRUE(IsUIDSet(our)) << what.toStdString();
    EXPECT_FALSE(kFileUIDs.contains(our) || seen.contains(our))
        << what.toStdString() << " " << our.toStdString();
    seen.insert(our);
    our = their = QString::number(900000 + ++made);
  };
  const std::function<void(TOwnedList<TChapterAtom> &, TOwnedList<TChapterAtom> &)> atoms =
      [&](TOwnedList<TChapterAtom> &a, TOwnedList<TChapterAtom> &b) {
        for (int i = 0; i < std::min(a.Count(), b.Count()); ++i) {
          align(a[i]->ChapterUID, b[i]->ChapterUID, "chapter " + a[i]->Name);
          atoms(a[i]->Chapters, b[i]->Chapters);
        }
      };
  for (int i = 0; i < std::min(ours.Count(), theirs.Count()); ++i) {
    align(ours.Editions[i]->EditionUID, theirs.Editions[i]->EditionUID, QStringLiteral("edition"));
    atoms(ours.Editions[i]->Chapters, theirs.Editions[i]->Chapters);
  }
}

QString xmlOf(TMkChapters &set) {
  QString xml;
  EXPECT_TRUE(set.SaveToText(xml)) << xml.toStdString();
  return xml;
}

// The dump of a tags model without its Tags that hold no SimpleTag: the tags XML reader reads the
// element that mkvextract writes for an element it does not know as one.
QString withoutEmptyTags(const QString &dump) {
  const QStringList lines = dump.split('|');
  QStringList kept;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (!lines[i].startsWith("T ") || (i + 1 < lines.size() && lines[i + 1].startsWith('.')))
      kept.append(lines[i]);
  return kept.join('\n');
}

class MatroskaShapes : public QuillonHomeTest {
protected:
  QByteArray source() {
    writeFile(homeFile("chapters.xml"), kChaptersXml);
    writeFile(homeFile("tags.xml"), kTagsXml);
    const QString path = makeMatroskaFile(homeFile("source.mkv"),
                                          {{"--deterministic", "1", "--chapters", homeFile("chapters.xml"),
                                            "--global-tags", homeFile("tags.xml")}});
    return readFile(path);
  }

  // Reads the file as a user opens it and as mkvextract does, and compares.
  void expectReadAsMkvextractReads(const QByteArray &bytes, int notes) {
    const QString path = homeFile("shape.mkv");
    writeFile(path, bytes);
    TMatroska_Parser parser(path, mpChapters | mpTags | mpDuration | mpRecover);
    ASSERT_TRUE(parser.ChaptersFound);
    TMkChapters ours;
    ASSERT_TRUE(parser.ReadChapters(ours, false)) << parser.ErrorText.toStdString();
    ASSERT_TRUE(parser.TagsFound);
    TMkTags ourTags;
    ASSERT_TRUE(parser.ReadTags(ourTags, false)) << parser.ErrorText.toStdString();
    EXPECT_EQ(parser.Damage.join('\n'), "");
    EXPECT_EQ(parser.Notes.size(), notes) << parser.Notes.join('\n').toStdString();
    for (const QString &note : parser.Notes)
      EXPECT_TRUE(note.contains("does not know")) << note.toStdString();

    writeFile(homeFile("extracted.xml"), mkvextractChapters(path));
    TMkChapters theirs;
    ASSERT_EQ(theirs.LoadFromXML(homeFile("extracted.xml"), false), "");
    alignMadeUIDs(ours, theirs);
    EXPECT_EQ(xmlOf(ours), xmlOf(theirs));

    TMkTags theirTags;
    QString error;
    ASSERT_TRUE(theirTags.LoadFromXMLString(QString::fromUtf8(mkvextractTags(path)), error))
        << error.toStdString();
    EXPECT_EQ(tagsDump(ourTags).split('|').join('\n'), withoutEmptyTags(tagsDump(theirTags)));
  }
};

TEST_F(MatroskaShapes, EachIsReadAsMkvextractReadsItAndNoneIsDamaged) {
  const QByteArray intact = source();
  const auto voidFor = [](uint32_t id, int occurrence) {
    return [=](const QByteArray &file) {
      const ElementParts parts = partsOf(file, id, occurrence);
      return withElement(file, parts, voidOf(parts.total()));
    };
  };
  // A Void or a checksum first in an element, in the room of the elements of the IDs `dropped`
  // (none: in place of its first element).
  const auto leading = [](uint32_t id, int occurrence, bool checksum, QList<uint32_t> dropped = {}) {
    return [=](const QByteArray &file) {
      const ElementParts parts = partsOf(file, id, occurrence);
      QList<QByteArray> kept = parts.children;
      if (dropped.isEmpty())
        kept.removeFirst();
      else
        kept.removeIf([&](const QByteArray &child) { return dropped.contains(idOf(child)); });
      const QByteArray rest = kept.join();
      const qsizetype room = parts.total() - parts.header.size() - rest.size();
      return withPayload(file, parts, (checksum ? checksumBefore(rest, room) : voidOf(room)) + rest);
    };
  };
  const auto laterID = [](uint32_t id, int occurrence, uint32_t later) {
    return [=](const QByteArray &file) { return withID(file, partsOf(file, id, occurrence), later); };
  };
  constexpr bool kChecksum = true, kVoidFirst = false;
  const Shape shapes[] = {
      {"a Void in place of a chapter's ChapterUID", voidFor(kUID, 1)},
      {"a chapter's ChapterUID of an ID this reader does not know", laterID(kUID, 1, kLater), 1},
      {"a Void as a chapter's first element", voidFor(kStringUID, 0)},
      {"a checksum as a chapter's first element", leading(kAtom, 0, kChecksum)},
      {"an unknown element as a chapter's first element", laterID(kStringUID, 0, kLater), 1},
      {"an unknown one-byte element as a chapter's first element", laterID(kStringUID, 0, kLaterOneByte), 1},
      {"a Void as a display's first element", leading(kDisplay, 1, kVoidFirst, {kLanguageIETF})},
      {"a checksum as a display's first element", leading(kDisplay, 1, kChecksum, {kLanguageIETF})},
      {"a display without languages, a Void first in it",
       leading(kDisplay, 0, kVoidFirst, {kLanguage, kLanguageIETF})},
      {"a Void in place of a display", voidFor(kDisplay, 2)},
      {"a Void as a nested chapter's first element", voidFor(kUID, 3)},
      {"a Void as the first element of a ChapterTrack", voidFor(kTrackNumber, 0)},
      {"a Void in place of an EditionUID", voidFor(kEditionUID, 0)},
      {"a checksum as an edition's first element",
       leading(kEdition, 1, kChecksum, {kEditionUID, kEditionHidden})},
      {"a checksum as the Chapters' first element",
       [](const QByteArray &file) {
         // The second edition's UID and flag make the room: the edition is rebuilt without them.
         const ElementParts chapters = partsOf(file, kChapters, 0);
         const ElementParts edition = partsOf(file, kEdition, 1);
         const QByteArray shrunk = edition.children.mid(2).join();
         const QByteArray rebuilt =
             e::id(kEdition) + e::size(uint64_t(shrunk.size()), edition.at.sizeLength) + shrunk;
         const QByteArray rest = chapters.children[0] + rebuilt;
         return withPayload(
             file, chapters,
             checksumBefore(rest, chapters.total() - chapters.header.size() - rest.size()) + rest);
       }},
      {"a Void in place of a chapter", voidFor(kAtom, 5)},
      {"a chapter of a kind this reader does not know", laterID(kAtom, 5, kLaterOneByte), 1},
      {"a Void in place of a SimpleTag's language", voidFor(kTagLanguage, 0)},
      {"a Void as a SimpleTag's first element", leading(kSimpleTag, 0, kVoidFirst, {kTagLanguage})},
      {"a checksum as a SimpleTag's first element", leading(kSimpleTag, 0, kChecksum, {kTagLanguage})},
      {"a SimpleTag's legacy language of an ID this reader does not know", laterID(kTagLanguage, 0, kLater),
       1},
      {"a Void in place of a Tag's Targets", voidFor(kTargets, 0)},
      {"a checksum as a Tag's first element", leading(kTag, 1, kChecksum)},
      {"a Tag of a kind this reader does not know", laterID(kTag, 1, kLater), 1},
      // mkvextract reads the editions and tags of every such element before the first cluster,
      // in file order.
      {"a second Chapters element before the Chapters",
       [](const QByteArray &file) { return withElementInVoid(file, 1, secondChapters()); }},
      {"a second Chapters element after the Chapters",
       [](const QByteArray &file) { return withElementInVoid(file, 2, secondChapters()); }},
      {"a second Tags element before the clusters",
       [](const QByteArray &file) { return withElementInVoid(file, 1, secondTags()); }},
      {"a Chapters and a Tags element of their own",
       [](const QByteArray &file) { return withElementInVoid(file, 0, secondChapters() + secondTags()); }},
      // An in-place editor voided the element there and wrote it elsewhere.
      {"the SeekHead's entry for the Chapters pointing to a Void",
       [](const QByteArray &file) { return withSeekEntryToVoid(file, kChapters, 1); }},
      {"an element the Segment does not know in place of a Void",
       [](const QByteArray &file) {
         const ElementParts parts = partsOf(file, kVoid, 0);
         EXPECT_EQ(parts.at.parent, 1);  // the Segment's
         return withElement(file, parts, emptyElement(kLaterTopLevel, parts.total()));
       }},
  };
  for (const Shape &shape : shapes) {
    SCOPED_TRACE(shape.name);
    QByteArray bytes;
    try {
      bytes = shape.make(intact);
    } catch (const std::exception &error) {
      ADD_FAILURE() << "the shape cannot be made: " << error.what();
      continue;
    }
    ASSERT_EQ(bytes.size(), intact.size());
    ASSERT_NE(bytes, intact);
    expectReadAsMkvextractReads(bytes, shape.notes);
  }
}

// A start time whose ID a damaged byte made one that no reader knows is passed over as EBML has it:
// the chapter is kept, and as every chapter has a start, the user is told that its start was lost.
TEST_F(MatroskaShapes, AChapterWhoseStartBecameAnUnknownElementIsNamed) {
  const QByteArray intact = source();
  const QByteArray bytes = withID(intact, partsOf(intact, kStart, 0), kLaterOneByte);
  const QString path = homeFile("shape.mkv");
  writeFile(path, bytes);
  TMatroska_Parser parser(path, mpChapters | mpRecover);
  TMkChapters read;
  ASSERT_TRUE(parser.ReadChapters(read, false)) << parser.ErrorText.toStdString();
  const TChapterAtom *alpha = read.GetEdition(0)->GetChapter(0);
  EXPECT_EQ(alpha->Name, "Alpha");
  EXPECT_EQ(alpha->StartNs, 0);
  EXPECT_EQ(alpha->ChapterUID, "11");
  EXPECT_EQ(read.GetEdition(0)->GetChapter(1)->StartNs, 2000000000);
  EXPECT_EQ(parser.Damage,
            QStringList({QStringLiteral("Damaged Matroska data at byte %1: a chapter has no start "
                                        "time. It was read as starting at 0.")
                             .arg(partsOf(intact, kAtom, 0).at.start)}));
  EXPECT_EQ(parser.Notes.size(), 1) << parser.Notes.join('\n').toStdString();
}

// A language that a damaged byte made no tag is read as it stands, and the user is told which
// chapter (or SimpleTag) holds it: a save into the file is refused until it is changed.
TEST_F(MatroskaShapes, ALanguageThatIsNoTagIsKeptAndNamed) {
  const QByteArray intact = source();
  QByteArray bytes = intact;
  const ElementParts chapterLanguage = partsOf(intact, kLanguageIETF, 2);  // Beta's "fr-CA"
  const ElementParts tagLanguage = partsOf(intact, kTagLanguageIETF, 0);   // TITLE's "de"
  ASSERT_EQ(bytes.mid(qsizetype(chapterLanguage.at.last) - 4, 5), "fr-CA");
  ASSERT_EQ(bytes.mid(qsizetype(tagLanguage.at.last) - 1, 2), "de");
  bytes[qsizetype(chapterLanguage.at.last) - 2] = '?';
  bytes[qsizetype(tagLanguage.at.last)] = '?';
  const QString path = homeFile("language.mkv");
  writeFile(path, bytes);

  TMatroska_Parser parser(path, mpChapters | mpTags | mpRecover);
  TMkChapters read;
  ASSERT_TRUE(parser.ReadChapters(read, false)) << parser.ErrorText.toStdString();
  EXPECT_EQ(read.GetEdition(0)->GetChapter(1)->GetDisplay(1)->LanguagesIETF, QStringList{"fr?CA"});
  const QString invalid = QStringLiteral(
      "which is no valid IETF BCP 47 language tag: The value does not adhere to the general structure of "
      "IETF "
      "BCP 47/RFC 5646 language tags. A save into a Matroska file is refused until it is changed.");
  EXPECT_EQ(read.LoadNotes, QStringList(QStringLiteral("Byte %1: The chapter 2 of edition 1 has the language "
                                                       "\"fr?CA\", ")
                                            .arg(partsOf(intact, kAtom, 1).at.start) +
                                        invalid));
  TMkTags tags;
  ASSERT_TRUE(parser.ReadTags(tags, false)) << parser.ErrorText.toStdString();
  EXPECT_EQ(tags.GetTags(0)->GetTag(0)->GetSimpleTag(1)->LanguageIETF, "d?");
  EXPECT_EQ(parser.Notes,
            QStringList(QStringLiteral("Byte %1: The SimpleTag TITLE of tag 1 has the language \"d?\", ")
                            .arg(partsOf(intact, kSimpleTag, 0).at.start) +
                        invalid));
  EXPECT_TRUE(parser.Damage.isEmpty()) << parser.Damage.join('\n').toStdString();

  // The save's checks name them before mkvpropedit could.
  QString text;
  EXPECT_FALSE(read.SaveToText(text));
  EXPECT_TRUE(text.startsWith(R"(Chapter 1.2 "Beta" has the language "fr?CA", which is no valid)"))
      << text.toStdString();
  EXPECT_TRUE(
      tags.InvalidLanguageText().startsWith(R"(The SimpleTag "TITLE" (Tags 1, Tag 1) has the language "d?")"))
      << tags.InvalidLanguageText().toStdString();
}

}  // namespace

namespace {

// In-place editors void an element they move or remove; an entry of the SeekHead may still point
// there. The file is valid: the element is found in file order, and nothing is called damaged.
TEST_F(MatroskaShapes, ASeekHeadEntryThatPointsToAVoidIsNoDamage) {
  const QByteArray intact = source();
  writeFile(homeFile("intact.mkv"), intact);
  TMatroska_Parser intactParser(homeFile("intact.mkv"), mpChapters | mpTags);
  TMkChapters intactChapters;
  TMkTags intactTags;
  ASSERT_TRUE(intactParser.ReadChapters(intactChapters, false) && intactParser.ReadTags(intactTags, false));
  for (const uint32_t id : {uint32_t(kChapters), uint32_t(kTags)}) {
    for (const int voidOccurrence : {0, 1}) {
      SCOPED_TRACE(QStringLiteral("%1 to Void %2").arg(id, 0, 16).arg(voidOccurrence).toStdString());
      const QString path = homeFile("void-entry.mkv");
      writeFile(path, withSeekEntryToVoid(intact, id, voidOccurrence));
      TMatroska_Parser parser(path, mpChapters | mpTags | mpRecover);
      TMkChapters chapters;
      ASSERT_TRUE(parser.ReadChapters(chapters, false)) << parser.ErrorText.toStdString();
      EXPECT_EQ(xmlOf(chapters), xmlOf(intactChapters));
      TMkTags tags;
      ASSERT_TRUE(parser.ReadTags(tags, false)) << parser.ErrorText.toStdString();
      EXPECT_EQ(tagsDump(tags), tagsDump(intactTags));
      EXPECT_EQ(parser.Damage.join('\n'), "");
    }
  }
}

}  // namespace

namespace {

// A ChapterSegmentUID after the chapter's name whose size runs into the next element (of the
// next chapter): mkvextract reads the chapter with its name and without that UID, and the next
// chapter whole. So does this reader, and the load names the damage.
TEST_F(MatroskaShapes, AChapterSegmentUIDThatRunsIntoTheNextChapterLeavesTheNameAsMkvextractReadsIt) {
  writeFile(homeFile("linked.xml"), R"(<?xml version="1.0"?>
<Chapters><EditionEntry><EditionUID>1001</EditionUID>
<ChapterAtom><ChapterUID>11</ChapterUID><ChapterTimeStart>00:00:01.000</ChapterTimeStart>
<ChapterSegmentUID format="hex">00112233445566778899aabbccddeeff</ChapterSegmentUID>
<ChapterDisplay><ChapterString>Alpha</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay></ChapterAtom>
<ChapterAtom><ChapterUID>12</ChapterUID><ChapterTimeStart>00:00:02.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Beta</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay></ChapterAtom>
<ChapterAtom><ChapterUID>13</ChapterUID><ChapterTimeStart>00:00:03.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Gamma</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay></ChapterAtom>
</EditionEntry></Chapters>
)");
  const QByteArray intact =
      readFile(makeMatroskaFile(homeFile("linked.mkv"), {{"--chapters", homeFile("linked.xml")}}));
  for (const int bytesPast : {1, 5, 12, 30}) {
    SCOPED_TRACE(bytesPast);
    const QString path = homeFile("running.mkv");
    writeFile(path, withSegmentUIDRunningOn(intact, 0, bytesPast));
    TMatroska_Parser parser(path, mpChapters | mpRecover);
    TMkChapters ours;
    ASSERT_TRUE(parser.ReadChapters(ours, false)) << parser.ErrorText.toStdString();
    writeFile(homeFile("extracted.xml"), mkvextractChapters(path));
    TMkChapters theirs;
    ASSERT_EQ(theirs.LoadFromXML(homeFile("extracted.xml"), false), "");
    EXPECT_EQ(xmlOf(ours), xmlOf(theirs));
    EXPECT_EQ(ours.GetEdition(0)->GetChapter(0)->Name, "Alpha");
    EXPECT_FALSE(parser.Damage.isEmpty());
  }
}

}  // namespace

namespace {

// The chapters of a set, nested ones too, as "edition/number" with the names of all their
// displays.
std::map<QString, QStringList> chapterNames(TMkChapters &set) {
  std::map<QString, QStringList> chapters;
  const std::function<void(const QString &, const TOwnedList<TChapterAtom> &)> walk =
      [&](const QString &prefix, const TOwnedList<TChapterAtom> &atoms) {
        for (int i = 0; i < atoms.Count(); ++i) {
          const QString number = prefix + QString::number(i + 1);
          QStringList &names = chapters[number];
          for (const TChapterDisplay *display : atoms[i]->Displays) names.append(display->ChapterString);
          walk(number + u'.', atoms[i]->Chapters);
        }
      };
  for (int e = 0; e < set.Count(); ++e) walk(QString::number(e + 1) + u'/', set.GetEdition(e)->Chapters);
  return chapters;
}

QString listed(const std::map<QString, QStringList> &chapters) {
  QStringList lines;
  for (const auto &[number, names] : chapters) lines.append(number + u' ' + names.join(u'|'));
  return lines.join(QStringLiteral(", "));
}

// A damaged child of a chapter costs only itself, wherever it stands in the chapter: the ID of
// each child loses its length marker, or gets one of another length (a byte a disk flipped).
// The chapter is kept with what of it can be read, as mkvextract keeps it: every chapter
// mkvextract reads is read, with its name, and the load names the damage (and, where it was
// inside a chapter, that chapter).
TEST_F(MatroskaShapes, ADamagedChildOfAChapterCostsOnlyWhatItCovers) {
  const QByteArray intact = source();
  writeFile(homeFile("intact.mkv"), intact);
  TMatroska_Parser intactParser(homeFile("intact.mkv"), mpChapters);
  TMkChapters intactChapters;
  ASSERT_TRUE(intactParser.ReadChapters(intactChapters, false));
  const size_t all = chapterNames(intactChapters).size();
  ASSERT_EQ(all, 6u);
  struct Child {
    const char *name;
    uint32_t id;
    int occurrence;
    const char *chapter;  // the chapter it belongs to, as the load names it
  } children[] = {
      {"the ChapterUID of a chapter", kUID, 1, "chapter 2 of edition 1 \"Beta\""},
      {"the ChapterUID of a chapter with a ChapterStringUID", kUID, 0, "chapter 1 of edition 1 \"Alpha\""},
      {"a ChapterStringUID", kStringUID, 0, "chapter 1 of edition 1 \"Alpha\""},
      {"a ChapterTimeStart", kStart, 1, "chapter 2 of edition 1 \"Beta\""},
      {"a ChapterDisplay", kDisplay, 2, "chapter 2 of edition 1"},
      {"a ChapterString", kChapString, 0, "chapter 1 of edition 1"},
      {"a ChapterLanguage", kLanguage, 0, "chapter 1 of edition 1 \"Alpha\""},
      {"a ChapterTrack", kTrackNumber, 0, "chapter 3 of edition 1 \"Gamma\""},
      {"a nested chapter's ChapterUID", kUID, 3, "chapter 3.1 of edition 1 \"Gamma sub\""},
      {"the ChapterUID of the last chapter", kUID, 5, "chapter 2 of edition 2 \"Epsilon\""},
  };
  // What becomes of the ID's first byte: no length marker, or a marker of another length.
  struct Marker {
    const char *name;
    std::function<uint8_t(uint8_t)> change;
  } markers[] = {
      {"no length marker", [](uint8_t) { return uint8_t(0); }},
      {"one byte shorter", [](uint8_t b) { return uint8_t(b <= 0x7F ? b << 1 : b); }},
      {"one byte longer", [](uint8_t b) { return uint8_t(b >> 1); }},
  };
  for (const Child &child : children) {
    for (const Marker &marker : markers) {
      SCOPED_TRACE(std::string(child.name) + ", " + marker.name);
      const ElementParts parts = partsOf(intact, child.id, child.occurrence);
      const auto first = uint8_t(intact[qsizetype(parts.at.start)]);
      if (marker.change(first) == first)
        continue;  // a one-byte ID has no shorter length
      QByteArray bytes = intact;
      bytes[qsizetype(parts.at.start)] = char(marker.change(first));
      const QString path = homeFile("damaged.mkv");
      writeFile(path, bytes);

      writeFile(homeFile("extracted.xml"), mkvextractChapters(path));
      TMkChapters theirs;
      ASSERT_EQ(theirs.LoadFromXML(homeFile("extracted.xml"), false), "");
      TMatroska_Parser parser(path, mpChapters | mpRecover);
      TMkChapters ours;
      ASSERT_TRUE(parser.ReadChapters(ours, false)) << parser.ErrorText.toStdString();
      const std::map<QString, QStringList> ourChapters = chapterNames(ours);
      const std::map<QString, QStringList> theirChapters = chapterNames(theirs);
      // Never fewer chapters than mkvextract reads, so that a save never leaves fewer; each
      // with every name mkvextract reads of it.
      EXPECT_GE(ourChapters.size(), theirChapters.size())
          << listed(ourChapters).toStdString() << " / " << listed(theirChapters).toStdString();
      for (const auto &[number, names] : theirChapters) {
        for (const QString &name : names) {
          if (name.isEmpty())
            continue;  // a name the damage took
          const auto ourChapter = ourChapters.find(number);
          EXPECT_TRUE(ourChapter != ourChapters.end() && ourChapter->second.contains(name))
              << number.toStdString() << " " << name.toStdString() << " in "
              << listed(ourChapters).toStdString();
        }
      }
      EXPECT_FALSE(parser.Damage.isEmpty());
      // A damaged child that mkvextract passes over within its chapter is named with it.
      if (theirChapters.size() == all) {
        EXPECT_TRUE(parser.Damage.join(' ').contains(QString::fromUtf8(child.chapter)))
            << parser.Damage.join('\n').toStdString();
      }
    }
  }
}

}  // namespace
