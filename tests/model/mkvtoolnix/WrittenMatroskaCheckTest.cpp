// A write into a Matroska file counts as done only once the file, read back by the program's
// own reader, holds what was written. A file system may damage the write while mkvpropedit says
// "Done." (a stand-in runs the real program and then damages the file as such a file system
// did): the write then fails with the difference, and the file is put back. What the real
// mkvpropedit legitimately changes on its own (language forms, canonical tags, UIDs it draws,
// default flags, order) is no difference.
#include "model/chapters/MatroskaChapters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/PropEditThread.h"
#include "model/mkvtoolnix/WrittenMatroskaCheck.h"
#include "model/tags/MatroskaTags.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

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

QByteArray digest(const QString &file) {
  return QCryptographicHash::hash(readFile(file), QCryptographicHash::Md5).toHex();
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

// ---- With the real mkvpropedit ---------------------------------------------------------------

class WrittenReadBackTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    SetMKVToolNixFolder(QString());
    SetMKVToolNixNoLanguageIETF(false);
    ASSERT_TRUE(MKVmergeExists() && MKVpropeditExists()) << "MKVToolNix is not installed";
    writeFile(homeFile(QStringLiteral("chapters.xml")), kRichChapters);
    writeFile(homeFile(QStringLiteral("tags.xml")), kRichTags);
    // A film that holds chapters and tags of its own, so that a write that leaves them alone
    // has something to leave.
    m_pristine = makeMatroskaFile(
        homeFile(QStringLiteral("pristine.mkv")),
        {.globalOptions = {QStringLiteral("--chapters"), homeFile(QStringLiteral("chapters.xml")),
                           QStringLiteral("--global-tags"), homeFile(QStringLiteral("tags.xml"))}});
  }
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    SetMKVToolNixNoLanguageIETF(false);
    QuillonHomeTest::TearDown();
  }
  // A fresh copy of the film.
  QString film() {
    const QString path = homeFile(QStringLiteral("film.mkv"));
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(m_pristine, path));
    return path;
  }
  // The same as a WebM file: its EBML header names the type (padded with zeros, as a string
  // may be), for which mkvpropedit writes only the elements WebM holds.
  QString webMFilm() {
    const QString path = homeFile(QStringLiteral("film.webm"));
    QByteArray bytes = readFile(m_pristine);
    const qsizetype type = bytes.indexOf("matroska");
    EXPECT_TRUE(type > 0 && type < 64);
    bytes.replace(type, 8, QByteArray("webm\0\0\0\0", 8));
    writeFile(path, bytes);
    return path;
  }
  QString recovery() const { return homeFile(QStringLiteral("Recovery")); }
  TPropEditResult run(TMatroskaWrite write) {
    TPropEditJob job = SingleWriteJob(std::move(write));
    job.RecoveryFolder = recovery();
    TPropEditThread thread(std::move(job));
    thread.start();
    thread.wait();
    return thread.Result();
  }
  // Small chapters and tags of the model's own writing, as the editors hand them over.
  QString modelChapters() {
    const QString path = homeFile(QStringLiteral("lean.xml"));
    EXPECT_EQ(chaptersOf(kRichChapters)->SaveLeanXML(path, false), QString());
    return path;
  }
  QString modelTags() {
    const QString path = homeFile(QStringLiteral("model-tags.xml"));
    QString error;
    tagsOf(kRichTags)->SaveToXML(path, error);
    EXPECT_EQ(error, QString());
    return path;
  }

  QString m_pristine;
};

// Every kind of write the program makes, by the real mkvpropedit: each reads back as written.
TEST_F(WrittenReadBackTest, WhatMkvpropeditWritesReadsBackAsWritten) {
  const QString chapters = homeFile(QStringLiteral("chapters.xml"));
  const QString tags = homeFile(QStringLiteral("tags.xml"));
  const QString attachment = homeFile(QStringLiteral("cover.txt"));
  writeFile(attachment, "a cover");
  struct Case {
    const char *name;
    std::function<TMatroskaWrite(const QString &file)> write;
    bool noLanguageIETF = false;
    bool webM = false;
  } cases[] = {
      {"chapters", [&](const QString &f) { return PropEditWrite(f, chapters, QString()); }},
      {"chapters as the editor writes them",
       [&](const QString &f) { return PropEditWrite(f, modelChapters(), {}); }},
      // The program's XML gives the legacy forms too, which mkvpropedit then keeps alone.
      {"chapters as the editor writes them, without IETF forms",
       [&](const QString &f) { return PropEditWrite(f, modelChapters(), {}); }, true},
      {"tags", [&](const QString &f) { return PropEditWrite(f, QString(), tags); }},
      {"tags as the tags editor writes them",
       [&](const QString &f) { return PropEditWrite(f, {}, modelTags()); }},
      {"tags as the tags editor writes them, without IETF forms",
       [&](const QString &f) { return PropEditWrite(f, {}, modelTags()); }, true},
      {"chapters and tags copied first",
       [&](const QString &f) { return PropEditWriteOfCopies(f, chapters, tags); }},
      {"chapters removed", [&](const QString &f) { return PropEditWrite(f, MTXRemoveElement, QString()); }},
      {"tags removed", [&](const QString &f) { return PropEditWrite(f, QString(), MTXRemoveElement); }},
      {"both removed",
       [&](const QString &f) { return PropEditWrite(f, MTXRemoveElement, MTXRemoveElement); }},
      {"chapters, tags and an attachment",
       [&](const QString &f) {
         TMTXAttachment added;
         added.Description = QStringLiteral("cover");
         added.FileName = attachment;
         return PropEditWrite(f, modelChapters(), modelTags(), {added});
       }},
      // WebM holds less; mkvpropedit leaves out the rest.
      {"chapters and tags into a WebM file",
       [&](const QString &f) { return PropEditWrite(f, chapters, tags); }, false, true},
      {"chapters and tags as the editors write them into a WebM file",
       [&](const QString &f) { return PropEditWrite(f, modelChapters(), modelTags()); }, false, true},
      {"statistics tags added",
       [](const QString &f) {
         TMatroskaWrite write{f, [f](TMTX &mtx) { return mtx.ChangeTrackStatisticsTags(f, false); }, 0, true};
         write.Content.Chapters.Kind = TWrittenPart::LeftAlone;
         return write;
       }},
      {"a segment link, which leaves chapters and tags alone",
       [](const QString &f) {
         TMatroskaWrite write{f,
                              [f](TMTX &mtx) {
                                mtx.Arguments << f << "--edit"
                                              << "info"
                                              << "--set"
                                              << "prev-uid=0x00112233445566778899aabbccddeeff";
                                return mtx.RunPropEdit();
                              },
                              4096, true};
         write.Content = {{TWrittenPart::LeftAlone, {}}, {TWrittenPart::LeftAlone, {}}};
         return write;
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetMKVToolNixNoLanguageIETF(c.noLanguageIETF);
    const QString file = c.webM ? webMFilm() : film();
    const QByteArray before = digest(file);
    const TPropEditResult result = run(c.write(file));
    EXPECT_TRUE(result.Done) << result.ErrorText.toStdString() << result.OutputText.toStdString();
    EXPECT_EQ(result.ReadBackDifference, QString());
    EXPECT_NE(digest(file), before) << "nothing was written";
    EXPECT_TRUE(QDir(recovery()).isEmpty());
  }
}

// The file system damages what mkvpropedit writes, or loses it, and mkvpropedit still says
// "Done.": the write fails with what the file holds instead, and the file is put back as it was.
TEST_F(WrittenReadBackTest, AWriteTheFileSystemDamagedFailsAndTheFileIsPutBack) {
  const QString chapters = homeFile(QStringLiteral("chapters.xml"));
  const QString tags = homeFile(QStringLiteral("tags.xml"));
  // New chapters of the film: the same with another name.
  QByteArray renamed = kRichChapters;
  renamed.replace("Ende ä", "Finale");
  const QString newChapters = homeFile(QStringLiteral("new-chapters.xml"));
  writeFile(newChapters, renamed);
  QByteArray retitled = kRichTags;
  retitled.replace("Film \"One\"", "Film \"Two\"");
  const QString newTags = homeFile(QStringLiteral("new-tags.xml"));
  writeFile(newTags, retitled);
  const auto statistics = [](const QString &f) {
    TMatroskaWrite write{f, [f](TMTX &mtx) { return mtx.ChangeTrackStatisticsTags(f, false); }, 0, true};
    write.Content.Chapters.Kind = TWrittenPart::LeftAlone;
    return write;
  };
  struct Case {
    const char *name;
    std::function<TMatroskaWrite(const QString &file)> write;
    FileSystemDamage damage;
    const char *difference;
  } cases[] = {
      {"chapters and tags zeroed, as on the vfat share",
       [&](const QString &f) { return PropEditWrite(f, newChapters, QString()); },
       {.zeroedElements = {"1043A770", "1254C367"}},
       "The chapters in the file cannot be read"},
      {"a written name damaged",
       [&](const QString &f) { return PropEditWrite(f, newChapters, QString()); },
       {.replaced = "Finale", .replacement = "Finals"},
       "In the file, the ChapterString of ChapterDisplay 1 of chapter 2 of edition 1 is \"Finals\", not "
       "\"Finale\" as "
       "written."},
      {"the tags lost in a chapters write",
       [&](const QString &f) { return PropEditWrite(f, newChapters, QString()); },
       {.zeroedElements = {"1254C367"}},
       "The tags in the file cannot be read"},
      {"a written tag damaged",
       [&](const QString &f) { return PropEditWrite(f, QString(), newTags); },
       {.replaced = "Film \"Two\"", .replacement = "Film \"Tw0\""},
       "the value of SimpleTag 1 of tag 1 is TagString \"  Film \"Tw0\" \", not TagString \"  Film \"Two\" "
       "\""},
      {"the chapters lost in a tags write",
       [&](const QString &f) { return PropEditWrite(f, QString(), newTags); },
       {.replaced = "Einleitung", .replacement = "Einleitunk"},
       "the ChapterString of ChapterDisplay 3 of chapter 1 of edition 1 is \"Einleitunk\", not "
       "\"Einleitung\" as "
       "before the write."},
      {"a removal lost as a whole",
       [&](const QString &f) { return PropEditWrite(f, MTXRemoveElement, QString()); },
       {.lost = true},
       "The chapters were to be removed, but the file still holds 2 editions of them."},
      {"a tags removal lost as a whole",
       [&](const QString &f) { return PropEditWrite(f, QString(), MTXRemoveElement); },
       {.lost = true},
       "The tags were to be removed, but the file still holds "},
      {"the statistics tags written damaged",
       statistics,
       {.zeroedElements = {"1254C367"}},
       "The tags in the file cannot be read"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = film();
    const QByteArray before = digest(file);
    SetMKVToolNixFolder(writeDamagingMkvpropedit(homeFile(QString::fromLatin1(c.name)), c.damage));
    const TPropEditResult result = run(c.write(file));
    EXPECT_FALSE(result.Done);
    EXPECT_FALSE(result.Stopped);
    EXPECT_TRUE(result.ReadBackDifference.contains(QString::fromUtf8(c.difference)))
        << result.ReadBackDifference.toStdString();
    EXPECT_EQ(result.ErrorText, result.ReadBackDifference);
    EXPECT_EQ(result.ErrorCode, TMTX::ErrException);
    // A lost write changed nothing: there was nothing to put back.
    EXPECT_EQ(result.PutBack,
              c.damage.lost ? TMatroskaWriteGuard::TPutBack::None : TMatroskaWriteGuard::TPutBack::PutBack)
        << result.PutBackProblem.toStdString();
    EXPECT_EQ(digest(file), before);
    EXPECT_TRUE(QDir(recovery()).isEmpty()) << QDir(recovery()).entryList().join(u' ').toStdString();
  }
}

// A damage that also reaches where no write into chapters and tags goes: the file cannot be put
// back, and the result names the folder that keeps what it held.
TEST_F(WrittenReadBackTest, AFileDamagedBeyondTheWriteKeepsItsCopyWhereTheResultSays) {
  const QString file = film();
  SetMKVToolNixFolder(writeDamagingMkvpropedit(homeFile(QStringLiteral("tools")),
                                               {.zeroedElements = {"1043A770", "1F43B675"}}));
  const TPropEditResult result =
      run(PropEditWrite(file, homeFile(QStringLiteral("chapters.xml")), QString()));
  EXPECT_FALSE(result.Done);
  EXPECT_TRUE(result.ReadBackDifference.contains(QStringLiteral("The chapters in the file cannot be read")))
      << result.ReadBackDifference.toStdString();
  EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::KeptOnly);
  EXPECT_EQ(result.RecoveryFolder, QDir(recovery()).filePath(QStringLiteral("film.mkv")));
  EXPECT_FALSE(result.PutBackProblem.isEmpty());
  // What the file held waits there as chapters the user can load.
  EXPECT_EQ(readFile(QDir(result.RecoveryFolder).filePath(RecoveryChaptersName)).count("<ChapterAtom>"), 4);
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
