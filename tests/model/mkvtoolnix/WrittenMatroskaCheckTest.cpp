// The chapters and tags a Matroska file is read back holding, against those written: each field
// counts and the first difference is named; what mkvpropedit changes on its own (language forms,
// canonical tags, UIDs it draws, default flags, order, comments) is no difference.
#include "model/chapters/MatroskaChapters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/WrittenMatroskaCheck.h"
#include "model/tags/MatroskaTags.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <functional>

using namespace quillon;
using namespace quillon::test;

namespace {

// Chapters with every field the model keeps: two editions (the second without a UID), nested
// chapters, a chapter without a UID, legacy and deprecated language forms, tracks, processes.
const QByteArray kRichChapters = R"(<?xml version="1.0" encoding="UTF-8"?>
<Chapters>
  <!-- a comment the file does not keep -->
  <EditionEntry>
    <EditionUID>18446744073709551615</EditionUID>
    <EditionFlagOrdered>1</EditionFlagOrdered>
    <EditionFlagDefault>1</EditionFlagDefault>
    <EditionDisplay><EditionString>Director's cut</EditionString><EditionLanguageIETF>en</EditionLanguageIETF></EditionDisplay>
    <ChapterAtom>
      <ChapterUID>123</ChapterUID>
      <ChapterStringUID>intro</ChapterStringUID>
      <ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>
      <ChapterTimeEnd>00:00:02.500000000</ChapterTimeEnd>
      <ChapterFlagHidden>1</ChapterFlagHidden>
      <ChapterSkipType>2</ChapterSkipType>
      <ChapterSegmentUID format="hex">00112233445566778899AABBCCDDEEFF</ChapterSegmentUID>
      <ChapterSegmentEditionUID>77</ChapterSegmentEditionUID>
      <ChapterPhysicalEquiv>60</ChapterPhysicalEquiv>
      <ChapterTrack><ChapterTrackNumber>1</ChapterTrackNumber></ChapterTrack>
      <ChapterDisplay><ChapterString>  Intro  </ChapterString><ChapterLanguage>ger</ChapterLanguage><ChapterCountry>at</ChapterCountry></ChapterDisplay>
      <ChapterDisplay><ChapterString></ChapterString></ChapterDisplay>
      <ChapterDisplay><ChapterString>Einleitung</ChapterString><ChapLanguageIETF>de-CH-1996</ChapLanguageIETF><ChapLanguageIETF>iw</ChapLanguageIETF></ChapterDisplay>
      <ChapterProcess>
        <ChapterProcessCodecID>0</ChapterProcessCodecID>
        <ChapterProcessPrivate format="hex">0A0B</ChapterProcessPrivate>
        <ChapterProcessCommand><ChapterProcessTime>1</ChapterProcessTime><ChapterProcessData format="hex">0102</ChapterProcessData></ChapterProcessCommand>
      </ChapterProcess>
      <ChapterAtom>
        <ChapterTimeStart>00:00:01.500000000</ChapterTimeStart>
        <ChapterTimeEnd>00:00:02.000000000</ChapterTimeEnd>
        <ChapterFlagEnabled>0</ChapterFlagEnabled>
        <ChapterDisplay><ChapterString>Inside</ChapterString><ChapLanguageIETF>zh-cmn-Hans</ChapLanguageIETF></ChapterDisplay>
      </ChapterAtom>
    </ChapterAtom>
    <ChapterAtom>
      <ChapterUID>456</ChapterUID>
      <ChapterTimeStart>00:00:02.500000000</ChapterTimeStart>
      <ChapterTimeEnd>00:00:03.000000000</ChapterTimeEnd>
      <ChapterDisplay><ChapterString>Ende ä</ChapterString><ChapLanguageIETF>i-klingon</ChapLanguageIETF></ChapterDisplay>
    </ChapterAtom>
  </EditionEntry>
  <EditionEntry>
    <EditionFlagHidden>1</EditionFlagHidden>
    <ChapterAtom>
      <ChapterUID>789</ChapterUID>
      <ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>
      <ChapterDisplay><ChapterString>Only</ChapterString><ChapLanguageIETF>en-GB-oed</ChapLanguageIETF></ChapterDisplay>
    </ChapterAtom>
  </EditionEntry>
</Chapters>
)";

// Tags with every field: targets out of order, a tag without TargetTypeValue, a binary value,
// nested SimpleTags, legacy, IETF and deprecated languages, the default flag off.
const QByteArray kRichTags = R"(<?xml version="1.0" encoding="UTF-8"?>
<Tags>
  <Tag>
    <Targets><TargetTypeValue>30</TargetTypeValue><TargetType>CHAPTER</TargetType><ChapterUID>456</ChapterUID><TrackUID>5</TrackUID><ChapterUID>123</ChapterUID></Targets>
    <Simple><Name>TITLE</Name><String>  Film "One" </String><TagLanguage>ger</TagLanguage><DefaultLanguage>0</DefaultLanguage>
      <Simple><Name>SORT_WITH</Name><Binary format="hex">0A0B</Binary><TagLanguageIETF>de-CH-1996</TagLanguageIETF></Simple>
    </Simple>
    <Simple><Name>EMPTY</Name><String></String></Simple>
  </Tag>
  <Tag><Targets/><Simple><Name>COMMENT</Name><String>y</String><TagLanguageIETF>iw</TagLanguageIETF></Simple></Tag>
</Tags>
)";

std::unique_ptr<TMkChapters> chaptersOf(const QByteArray &xml) {
  auto chapters = std::make_unique<TMkChapters>();
  QString error;
  EXPECT_TRUE(chapters->LoadFromText(QString::fromUtf8(xml), false, error)) << error.toStdString();
  return chapters;
}

std::unique_ptr<TMkTags> tagsOf(const QByteArray &xml) {
  auto tags = std::make_unique<TMkTags>();
  QString error;
  EXPECT_TRUE(tags->LoadFromXMLString(QString::fromUtf8(xml), error)) << error.toStdString();
  return tags;
}

}  // namespace

// Each field of the chapters counts, and the difference names it, where it stands, what the file
// holds and what was written.
TEST(ReadBackComparisonTest, NamesTheFirstChapterFieldTheFileHoldsOtherwise) {
  struct Case {
    const char *name;
    std::function<void(TMkChapters &)> change;  // of the chapters found in the file
    const char *difference;                     // empty: none
    bool legacyOnly = false;
  } cases[] = {
      {"the same chapters", [](TMkChapters &) {}, ""},
      {"a chapter's name",
       [](TMkChapters &c) {
         c.AtomOfPath({0, 1})->GetDisplay(0)->ChapterString = QStringLiteral("Endf");
       },
       "In the file, the ChapterString of ChapterDisplay 1 of chapter 2 of edition 1 is \"Endf\", not \"Ende "
       "ä\" "
       "as written."},
      {"a nested chapter's start",
       [](TMkChapters &c) {
         c.AtomOfPath({0, 0, 0})->SetStartNs(1600000000);
       },
       "In the file, the ChapterTimeStart of chapter 1.1 of edition 1 is 00:00:01.600000000, not "
       "00:00:01.500000000 as written."},
      {"an end lost",
       [](TMkChapters &c) {
         c.AtomOfPath({0, 1})->SetEndText(QString());
       },
       "the ChapterTimeEnd of chapter 2 of edition 1 is none, not 00:00:03.000000000"},
      {"a chapter lost",
       [](TMkChapters &c) {
         c.DeleteChapter(false, {0, 1});
       },
       "In the file, edition 1 holds 1 chapter, not 2 as written."},
      {"a nested chapter lost",
       [](TMkChapters &c) {
         c.DeleteChapter(false, {0, 0, 0});
       },
       "In the file, chapter 1 of edition 1 holds 0 chapters, not 1 as written."},
      {"every edition lost", [](TMkChapters &c) { c.Clear(); },
       "In the file, the Chapters element holds 0 editions, not 2 as written."},
      {"an edition's UID", [](TMkChapters &c) { c.GetEdition(0)->EditionUID = QStringLiteral("5"); },
       "the EditionUID of edition 1 is 5, not 18446744073709551615"},
      {"a chapter's UID",
       [](TMkChapters &c) {
         c.AtomOfPath({0, 1})->ChapterUID = QStringLiteral("457");
       },
       "the ChapterUID of chapter 2 of edition 1 is 457, not 456"},
      {"a flag",
       [](TMkChapters &c) {
         c.AtomOfPath({0, 0})->ChapterFlagHidden = false;
       },
       "the ChapterFlagHidden of chapter 1 of edition 1 is 0, not 1"},
      {"an edition flag", [](TMkChapters &c) { c.GetEdition(1)->EditionFlagHidden = false; },
       "the EditionFlagHidden of edition 2 is 0, not 1"},
      {"a language",
       [](TMkChapters &c) {
         c.AtomOfPath({1, 0})->GetDisplay(0)->LanguagesIETF = {"en-US"};
       },
       "the ChapLanguageIETF of ChapterDisplay 1 of chapter 1 of edition 2 is \"en-US\", not "
       "\"en-GB-oxendict\""},
      {"a segment link",
       [](TMkChapters &c) {
         c.AtomOfPath({0, 0})->ChapterSegmentUID[0] = u'1';
       },
       "the ChapterSegmentUID of chapter 1 of edition 1 is 10112233445566778899aabbccddeeff"},
      {"a process command",
       [](TMkChapters &c) {
         c.AtomOfPath({0, 0})->GetProcess(0)->Commands[0]->ChapterProcessData = "0103";
       },
       "the ChapterProcessData of ChapterProcessCommand 1 of ChapterProcess 1 of chapter 1 of edition 1 is "
       "0103, "
       "not 0102"},
      {"a track",
       [](TMkChapters &c) {
         c.AtomOfPath({0, 0})->Tracks[0]->ChapterTrackNumber = "2";
       },
       "the ChapterTrack of chapter 1 of edition 1 is 2, not 1"},
      {"an edition name", [](TMkChapters &c) { c.GetEdition(0)->Displays[0]->EditionString = "Cut"; },
       "the EditionString of EditionDisplay 1 of edition 1 is \"Cut\""},
      // What mkvpropedit does on its own.
      {"UIDs drawn where none were written",
       [](TMkChapters &c) {
         c.GetEdition(1)->EditionUID = QStringLiteral("99");
         c.AtomOfPath({0, 0, 0})->ChapterUID = QStringLiteral("98");
       },
       ""},
      {"deprecated language tags in their canonical form, any case, and hex in any case",
       [](TMkChapters &c) {
         c.AtomOfPath({0, 0})->GetDisplay(2)->LanguagesIETF = {"de-ch-1996", "he"};
         c.AtomOfPath({0, 0, 0})->GetDisplay(0)->LanguagesIETF = {"cmn-Hans"};
         c.AtomOfPath({0, 1})->GetDisplay(0)->LanguagesIETF = {"tlh"};
         c.AtomOfPath({0, 0})->ChapterSegmentUID = c.AtomOfPath({0, 0})->ChapterSegmentUID.toUpper();
       },
       ""},
      {"comments, which a file does not hold",
       [](TMkChapters &c) {
         c.HeaderComment.clear();
         c.GetEdition(0)->Comment = QStringLiteral("other");
       },
       ""},
      // The file then holds the legacy codes written beside the tags ("iw" has none).
      {"without IETF forms, the legacy codes they stand for",
       [](TMkChapters &c) {
         c.AtomOfPath({0, 0})->GetDisplay(2)->LanguagesIETF = {"de-CH", "und"};
       },
       "", true},
      {"without IETF forms, another legacy code",
       [](TMkChapters &c) {
         c.AtomOfPath({0, 0})->GetDisplay(2)->LanguagesIETF = {"fr-CH", "und"};
       },
       "the ChapterLanguage of ChapterDisplay 3 of chapter 1 of edition 1 is \"fre, und\", not \"ger, und\"",
       true},
  };
  const std::unique_ptr<TMkChapters> written = chaptersOf(kRichChapters);
  // The reader draws UIDs where the XML gives none; the check expects none there.
  written->GetEdition(1)->EditionUID.clear();
  written->AtomOfPath({0, 0, 0})->ChapterUID.clear();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TMkChapters> found = chaptersOf(kRichChapters);
    c.change(*found);
    TReadBackRules rules;
    rules.LegacyLanguagesOnly = c.legacyOnly;
    const QString difference = ChaptersDifference(*written, *found, rules);
    if (QByteArray(c.difference).isEmpty())
      EXPECT_EQ(difference, QString());
    else
      EXPECT_TRUE(difference.contains(QString::fromUtf8(c.difference))) << difference.toStdString();
  }
}

TEST(ReadBackComparisonTest, UidsDrawnAnewOnEachReadingAreNotCompared) {
  const QByteArray repeated = R"(<Chapters><EditionEntry>
    <ChapterAtom><ChapterUID>7</ChapterUID><ChapterTimeStart>00:00:01.000000000</ChapterTimeStart></ChapterAtom>
    <ChapterAtom><ChapterUID>7</ChapterUID><ChapterTimeStart>00:00:02.000000000</ChapterTimeStart></ChapterAtom>
  </EditionEntry></Chapters>)";
  const std::unique_ptr<TMkChapters> first = chaptersOf(repeated);
  const std::unique_ptr<TMkChapters> second = chaptersOf(repeated);
  ASSERT_FALSE(first->LoadNotes.isEmpty());
  ASSERT_NE(first->AtomOfPath({0, 1})->ChapterUID, second->AtomOfPath({0, 1})->ChapterUID);
  EXPECT_EQ(ChaptersDifference(*first, *second), QString());
}

TEST(ReadBackComparisonTest, NamesTheFirstTagFieldTheFileHoldsOtherwise) {
  struct Case {
    const char *name;
    std::function<void(TMkTags &)> change;
    const char *difference;
    bool legacyOnly = false;
  } cases[] = {
      {"the same tags", [](TMkTags &) {}, ""},
      {"a value", [](TMkTags &t) { t.GetTags(0)->GetTag(1)->GetSimpleTag(1)->Value = "z"; },
       "In the file, the value of SimpleTag 1 of tag 2 is TagString \"z\", not TagString \"y\" as written."},
      {"a nested binary value",
       [](TMkTags &t) { t.GetTags(0)->GetTag(0)->GetSimpleTag(1)->GetSimpleTag(0)->Value = "0a0c"; },
       "the value of SimpleTag 1.1 of tag 1 is TagBinary 0a0c, not TagBinary 0a0b"},
      {"a name", [](TMkTags &t) { t.GetTags(0)->GetTag(0)->GetSimpleTag(2)->Name = "FULL"; },
       "the TagName of SimpleTag 2 of tag 1 is \"FULL\", not \"EMPTY\""},
      {"a language", [](TMkTags &t) { t.GetTags(0)->GetTag(0)->GetSimpleTag(1)->LanguageIETF = "fr"; },
       "the TagLanguageIETF of SimpleTag 1 of tag 1 is \"fr\", not \"de\""},
      {"the default flag",
       [](TMkTags &t) { t.GetTags(0)->GetTag(0)->GetSimpleTag(1)->DefaultLanguage = true; },
       "the TagDefault of SimpleTag 1 of tag 1 is 1, not 0"},
      {"a target", [](TMkTags &t) { t.GetTags(0)->GetTag(0)->GetTargets()->GetTarget(1)->UID = "6"; },
       "the Targets of tag 1 is \"TagChapterUID 123, TagChapterUID 456, TagTrackUID 6\""},
      {"a target type value",
       [](TMkTags &t) { t.GetTags(0)->GetTag(0)->GetTargets()->TargetTypeValue = "50"; },
       "the TargetTypeValue of tag 1 is 50, not 30"},
      {"a SimpleTag lost", [](TMkTags &t) { t.GetTags(0)->GetTag(0)->SimpleTags().Delete(1); },
       "In the file, tag 1 holds 1 SimpleTag, not 2 as written."},
      {"every tag lost", [](TMkTags &t) { t.Clear(); },
       "In the file, the Tags element holds 0 tags, not 2 as written."},
      // What mkvpropedit does on its own.
      {"targets in another order, the default type value, canonical tags",
       [](TMkTags &t) {
         TTargetsClass &targets = *t.GetTags(0)->GetTag(0)->GetTargets();
         targets.Move(0, 2);
         t.GetTags(0)->GetTag(1)->GetTargets()->TargetTypeValue = "";
         t.GetTags(0)->GetTag(1)->GetSimpleTag(1)->LanguageIETF = "HE";
       },
       ""},
      {"a Tag without SimpleTags, which is not written", [](TMkTags &t) { t.GetTags(0)->InsertTag(2); }, ""},
      {"without IETF forms, the legacy code a tag stands for",
       [](TMkTags &t) { t.GetTags(0)->GetTag(0)->GetSimpleTag(1)->GetSimpleTag(0)->LanguageIETF = "de"; }, "",
       true},
  };
  const std::unique_ptr<TMkTags> written = tagsOf(kRichTags);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TMkTags> found = tagsOf(kRichTags);
    c.change(*found);
    TReadBackRules rules;
    rules.LegacyLanguagesOnly = c.legacyOnly;
    const QString difference = TagsDifference(*written, *found, rules);
    if (QByteArray(c.difference).isEmpty())
      EXPECT_EQ(difference, QString());
    else
      EXPECT_TRUE(difference.contains(QString::fromUtf8(c.difference))) << difference.toStdString();
  }
}

// The chapters an XML gives are what the check expects; where it gives no UID, the reader's
// drawn one is forgotten, so that any the file holds matches.
TEST(ExpectedChaptersOfXmlTest, ForgetsTheUidsTheXmlDoesNotGive) {
  QTemporaryDir folder;
  const QString xml = folder.filePath(QStringLiteral("c.xml"));
  writeFile(xml, kRichChapters);
  QString error;
  const std::unique_ptr<TMkChapters> chapters = ExpectedChaptersOfXml(xml, error);
  ASSERT_NE(chapters, nullptr) << error.toStdString();
  EXPECT_EQ(chapters->GetEdition(0)->EditionUID, QStringLiteral("18446744073709551615"));
  EXPECT_EQ(chapters->GetEdition(1)->EditionUID, QString());
  EXPECT_EQ(chapters->AtomOfPath({0, 0})->ChapterUID, QStringLiteral("123"));
  EXPECT_EQ(chapters->AtomOfPath({0, 0, 0})->ChapterUID, QString());
  EXPECT_EQ(chapters->AtomOfPath({0, 1})->ChapterUID, QStringLiteral("456"));
  EXPECT_EQ(chapters->AtomOfPath({1, 0})->ChapterUID, QStringLiteral("789"));
  writeFile(xml, "<Tags/>");
  EXPECT_EQ(ExpectedChaptersOfXml(xml, error), nullptr);
  EXPECT_FALSE(error.isEmpty());
}
