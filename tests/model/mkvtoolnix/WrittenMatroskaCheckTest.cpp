// A write into a Matroska file counts as done only once the file, read back by the program's
// own reader, holds what was written. A file system may damage the write while mkvpropedit says
// "Done." (a stand-in runs the real program and then damages the file as such a file system
// did): the write then fails with the difference, and the file is put back. What the real
// mkvpropedit legitimately changes on its own (language forms, canonical tags, UIDs it draws,
// default flags, order) is no difference.
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/PropEditThread.h"
#include "model/mkvtoolnix/WrittenMatroskaCheck.h"
#include "model/tags/MatroskaTags.h"
#include "support/DamagedMatroska.h"
#include "support/MatroskaEdits.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Writes the file out and drops all its cached pages: the next plain read reads the disk.
bool dropCachedPages(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
    return false;
  return ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED) == 0;
}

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

namespace {

// The bytes of a binary element in each form the readers take, as a user's XML may give them.
struct BinaryForm {
  const char *name;
  const char *format;  // nullptr: no attribute
  QByteArray text;
  QByteArray bytes;  // what mkvpropedit stores (hex)
};

const QByteArray kUidBytes = "0224e13f009abcdef011223344556677";

std::vector<BinaryForm> binaryForms() {
  const QByteArray uid = QByteArray::fromHex(kUidBytes);
  // The 16 bytes as hex pairs joined by `between`, each behind `prefix`.
  const auto pairs = [&](const QByteArray &prefix, const QByteArray &between, bool upper = false) {
    QList<QByteArray> parts;
    for (const char byte : uid) {
      const QByteArray pair = QByteArray(1, byte).toHex();
      parts.append(prefix + (upper ? pair.toUpper() : pair));
    }
    return parts.join(between);
  };
  return {
      {"plain hex", "hex", kUidBytes, kUidBytes},
      {"upper-case hex", "hex", kUidBytes.toUpper(), kUidBytes},
      {"0x pairs separated by blanks", "hex", pairs("0x", " "), kUidBytes},
      {"0x pairs not separated", "hex", pairs("0x", ""), kUidBytes},
      {"0X pairs in upper case", "HEX", pairs("0X", " ", true), kUidBytes},
      {"pairs on lines of their own", "hex", pairs("", "\n"), kUidBytes},
      {"pairs separated by tabs", "hex", pairs("", "\t"), kUidBytes},
      {"pairs separated by CR LF", "hex", pairs("0x", "\r\n"), kUidBytes},
      {"groups of four on two lines", "hex", "0224e13f009abcde\n  f011223344556677\n", kUidBytes},
      {"mixed layout", "hex", "\n\t0x02 0x24e1\r\n3F 00\t9a0xbc DEf0 11223344 55\n66 77  ", kUidBytes},
      {"base64", "base64", "AiThPwCavN7wESIzRFVmdw==", kUidBytes},
      {"base64 without format", nullptr, "AiThPwCav N7wESIz\nRFVmdw==", kUidBytes},
      {"ascii", "ascii", "0123456789abcdef", "30313233343536373839616263646566"},
  };
}

QByteArray formAttribute(const BinaryForm &form) {
  return form.format ? QByteArray(" format=\"") + form.format + "\"" : QByteArray();
}

// The text of the element for an XML file: the form's text, its CRs kept as references (an XML
// reader turns a bare CR LF into a line end).
QByteArray xmlText(const QByteArray &text) {
  QByteArray escaped = text;
  return escaped.replace("\r", "&#13;");
}

// Chapters whose one binary element `element` holds `form` (the others plain hex, a segment UID
// of its 16 bytes).
QByteArray binaryChapters(const QByteArray &element, const BinaryForm &form) {
  const auto value = [&](const char *name) {
    const QByteArray filler = QByteArray(name) == "ChapterSegmentUID" ? kUidBytes : QByteArray("0A0B");
    return element == name
               ? "<" + element + formAttribute(form) + ">" + xmlText(form.text) + "</" + element + ">"
               : QByteArray("<") + name + " format=\"hex\">" + filler + "</" + name + ">";
  };
  return "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry><EditionUID>5</EditionUID><ChapterAtom>"
         "<ChapterUID>1</ChapterUID><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>" +
         value("ChapterSegmentUID") +
         "<ChapterDisplay><ChapterString>A</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></"
         "ChapterDisplay><ChapterProcess><ChapterProcessCodecID>0</ChapterProcessCodecID>" +
         value("ChapterProcessPrivate") +
         "<ChapterProcessCommand><ChapterProcessTime>1</ChapterProcessTime>" + value("ChapterProcessData") +
         "</ChapterProcessCommand></ChapterProcess></ChapterAtom></EditionEntry></Chapters>\n";
}

QByteArray binaryTags(const BinaryForm &form) {
  return "<?xml version=\"1.0\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue></Targets>"
         "<Simple><Name>TITLE</Name><String>x</String></Simple><Simple><Name>COVER_ID</Name><Binary" +
         formAttribute(form) + ">" + xmlText(form.text) + "</Binary></Simple></Tag></Tags>\n";
}

// The hex text of the first `element` of the XML mkvextract writes, blanks left out.
QByteArray extractedHex(const QByteArray &xml, const QByteArray &element) {
  const qsizetype open = xml.indexOf("<" + element);
  if (open < 0)
    return "(none)";
  const qsizetype from = xml.indexOf('>', open) + 1;
  QByteArray hex = xml.mid(from, xml.indexOf('<', from) - from);
  hex.replace(" ", "").replace("\n", "");
  return hex.toLower();
}

// The same XML with the last byte of the value one higher: other bytes in the same form.
BinaryForm withOtherLastByte(BinaryForm form) {
  if (form.format && QByteArray(form.format) == "ascii") {
    form.text.back() = char(form.text.back() + 1);
    return form;
  }
  QByteArray bytes = QByteArray::fromHex(kUidBytes);
  bytes.back() = char(bytes.back() + 1);
  form.text = form.format && QByteArray(form.format).toLower() == "hex"
                  ? QByteArray(form.text).replace("77", "78")
                  : bytes.toBase64();
  return form;
}

}  // namespace

// A binary value reads back as the bytes written, whatever form of them the XML gave: hex with
// "0x" prefixes, blanks, tabs and line ends between the digits, either case, base64, ascii. The
// chapters and tags are written as the editors write them (a form the readers take becomes the
// program's hex text); what mkvpropedit stores is what mkvextract reads. Other bytes in the same
// form are still told apart.
TEST_F(WrittenReadBackTest, BinaryValuesInEveryFormReadBackAsTheBytesWritten) {
  for (const QByteArray element :
       {"ChapterSegmentUID", "ChapterProcessPrivate", "ChapterProcessData", "Binary"}) {
    for (const BinaryForm &form : binaryForms()) {
      SCOPED_TRACE(element.toStdString() + " as " + form.name);
      const bool tags = element == "Binary";
      const QString source = homeFile(QStringLiteral("source.xml"));
      writeFile(source, tags ? binaryTags(form) : binaryChapters(element, form));
      // As the editors hand them to mkvpropedit.
      const QString written = homeFile(QStringLiteral("written.xml"));
      if (tags) {
        QString error;
        TMkTags model;
        model.LoadFromXML(source, false, error);
        ASSERT_EQ(error, QString());
        model.SaveToXML(written, error);
        ASSERT_EQ(error, QString());
      } else {
        TMkChapters model;
        ASSERT_EQ(model.LoadFromXML(source, false), QString());
        ASSERT_EQ(model.SaveLeanXML(written, false), QString());
      }
      for (const QString &xml : {written, source}) {
        const QString file = film();
        const TPropEditResult result =
            run(tags ? PropEditWrite(file, QString(), xml) : PropEditWrite(file, xml, QString()));
        EXPECT_TRUE(result.Done) << result.ErrorText.toStdString();
        EXPECT_EQ(result.ReadBackDifference, QString());
        const QByteArray extracted = tags ? mkvextractTags(file) : mkvextractChapters(file);
        EXPECT_EQ(extractedHex(extracted, element), form.bytes);
        // The comparison still tells other bytes in the same form apart.
        const QString other = homeFile(QStringLiteral("other.xml"));
        writeFile(other, tags ? binaryTags(withOtherLastByte(form))
                              : binaryChapters(element, withOtherLastByte(form)));
        TMatroska_Parser reader(file, mpChapters | mpTags);
        QString error;
        if (tags) {
          TMkTags found;
          TMkTags expected;
          ASSERT_TRUE(reader.ReadTags(found, false));
          expected.LoadFromXML(other, false, error);
          EXPECT_TRUE(TagsDifference(expected, found).contains(QStringLiteral("TagBinary")));
        } else {
          TMkChapters found;
          ASSERT_TRUE(reader.ReadChapters(found, false));
          const std::unique_ptr<TMkChapters> expected = ExpectedChaptersOfXml(other, error);
          ASSERT_NE(expected, nullptr) << error.toStdString();
          EXPECT_TRUE(ChaptersDifference(*expected, found).contains(QString::fromLatin1(element)))
              << ChaptersDifference(*expected, found).toStdString();
        }
      }
    }
  }
}

// A segment UID holds 16 bytes, and mkvextract reads no other size (it reads a DummyElement, or
// for a shorter one loses the names after it). Every form of a ChapterSegmentUID is written as
// the 16 bytes it gives, base64 short of its padding too (MKVToolNix fills that up with zero
// bytes: 22 characters would become 18 bytes); any other size is refused at the save, the chapter
// and the value named, and nothing is written. A file that holds one of another size, as
// mkvpropedit writes it from such XML, is refused the same way.
TEST_F(WrittenReadBackTest, ASegmentUIDIsWrittenOnlyAsItsSixteenBytes) {
  struct Case {
    const char *name;
    const char *format;
    QByteArray text;
    QByteArray bytes;       // what mkvextract reads back; empty: the save is refused
    const char *held = "";  // the refused value as the program holds it
  } cases[] = {
      {"plain hex", "hex", kUidBytes, kUidBytes},
      {"0x pairs separated by blanks", "hex",
       "0x02 0x24 0xe1 0x3f 0x00 0x9a 0xbc 0xde 0xf0 0x11 0x22 0x33 0x44 0x55 0x66 0x77", kUidBytes},
      {"base64", "base64", "AiThPwCavN7wESIzRFVmdw==", kUidBytes},
      {"base64 without padding", "base64", "AiThPwCavN7wESIzRFVmdw", kUidBytes},
      {"base64 with half its padding", "base64", "AiThPwCavN7wESIzRFVmdw=", kUidBytes},
      {"base64 without padding or format, over lines", nullptr, "AiThPwCav N7wESIz\nRFVmdw", kUidBytes},
      {"ascii", "ascii", "0123456789abcdef", "30313233343536373839616263646566"},
      {"hex of 18 bytes", "hex", kUidBytes + "0102", "", "0224e13f009abcdef0112233445566770102"},
      {"hex of 15 bytes", "hex", kUidBytes.left(30), "", "0224e13f009abcdef0112233445566"},
      {"base64 of 18 bytes", "base64", "AiThPwCavN7wESIzRFVmdwEC", "",
       "0224e13f009abcdef0112233445566770102"},
      // The last character holds bits beyond the 16 bytes: no reading of it gives 16 bytes.
      {"base64 without padding holding more than 16 bytes", "base64", "AiThPwCavN7wESIzRFVmdx", "",
       "0224e13f009abcdef0112233445566771000"},
      {"ascii of 17 characters", "ascii", "0123456789abcdefg", "", "3031323334353637383961626364656667"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const BinaryForm form{c.name, c.format, c.text, c.bytes};
    const QString source = homeFile(QStringLiteral("source.xml"));
    writeFile(source, binaryChapters("ChapterSegmentUID", form));
    TMkChapters model;
    ASSERT_EQ(model.LoadFromXML(source, false), QString());
    const QString written = homeFile(QStringLiteral("written.xml"));
    const QString problem = model.SaveLeanXML(written, false);
    if (c.bytes.isEmpty()) {
      EXPECT_EQ(problem,
                QStringLiteral("Chapter 1.1 \"A\" has the ChapterSegmentUID \"%1\", which holds %2 bytes: a "
                               "segment UID holds 16, and no other size can be read from a Matroska "
                               "file. Change it, then save again.")
                    .arg(QString::fromLatin1(c.held))
                    .arg(QByteArray::fromHex(c.held).size()));
      continue;
    }
    ASSERT_EQ(problem, QString());
    const QString file = film();
    const TPropEditResult result = run(PropEditWrite(file, written, QString()));
    EXPECT_TRUE(result.Done) << result.ErrorText.toStdString();
    const QByteArray extracted = mkvextractChapters(file);
    EXPECT_FALSE(extracted.contains("DummyElement")) << extracted.toStdString();
    EXPECT_EQ(extractedHex(extracted, "ChapterSegmentUID"), c.bytes);
  }

  // mkvpropedit given such XML as it stands writes the 18 bytes; read from the file, they are
  // refused at the next save.
  const QString file = film();
  writeFile(homeFile(QStringLiteral("long.xml")),
            binaryChapters("ChapterSegmentUID", {"long", "hex", kUidBytes + "0102", ""}));
  ASSERT_EQ(runProgram(QStringLiteral("mkvpropedit"),
                       {file, QStringLiteral("--chapters"), homeFile(QStringLiteral("long.xml"))}),
            0);
  // mkvextract reads no ChapterSegmentUID there.
  ASSERT_FALSE(mkvextractChapters(file).contains("<ChapterSegmentUID"));
  TMatroska_Parser reader(file, mpChapters | mpRecover);
  TMkChapters read;
  ASSERT_TRUE(reader.ReadChapters(read, false)) << reader.ErrorText.toStdString();
  EXPECT_TRUE(
      read.SaveLeanXML(homeFile(QStringLiteral("written.xml")), false)
          .startsWith(QStringLiteral("Chapter 1.1 \"A\" has the ChapterSegmentUID "
                                     "\"0224e13f009abcdef0112233445566770102\", which holds 18 bytes")));
}

namespace {

constexpr uint32_t kSegmentId = 0x18538067;
constexpr uint32_t kSeekHeadId = 0x114D9B74;
constexpr uint32_t kVoidId = 0xEC;
constexpr uint32_t kChaptersId = 0x1043A770;
constexpr uint32_t kTagsId = 0x1254C367;

// The EBML header of an mkvmerge file and the top-level elements of its Segment, each as its
// bytes, in file order.
struct SegmentParts {
  QByteArray head;
  std::vector<std::pair<uint32_t, QByteArray>> children;
};

SegmentParts segmentParts(const QByteArray &file) {
  const std::vector<MatroskaElementAt> elements = matroskaElements(file);
  SegmentParts parts;
  int segment = -1;
  for (size_t i = 0; i < elements.size(); ++i) {
    const MatroskaElementAt &element = elements[i];
    const QByteArray bytes = file.mid(qsizetype(element.start), qsizetype(element.last - element.start + 1));
    if (element.parent < 0 && element.id == kSegmentId)
      segment = int(i);
    else if (element.parent < 0)
      parts.head += bytes;
    else if (element.parent == segment)
      parts.children.emplace_back(element.id, bytes);
  }
  return parts;
}

// A file of that EBML header and a Segment holding `children` in that order.
QByteArray fileOf(const QByteArray &head, const QList<QByteArray> &children) {
  const QByteArray data = children.join();
  QByteArray size(8, '\0');
  size[0] = char(0x01);
  for (int i = 0; i < 7; ++i) size[7 - i] = char(uint64_t(data.size()) >> (8 * i));
  return head + QByteArray::fromHex("18538067") + size + data;
}

}  // namespace

// A valid file whose chapters and tags stand after the clusters, without a SeekHead: mkvpropedit
// 74 makes a SeekHead for what it writes and leaves out what players found before by reading
// the file in order (mkvextract then finds neither the tags nor the cues of the file, or not its
// chapters), or moves the tracks past the end of the Segment. The read-back finds what the write
// was to leave alone where players find it: the file is put back as it was and the user told
// which element players would no longer find.
TEST_F(WrittenReadBackTest, AWriteThatLosesWhatItWasToLeaveAloneIsPutBack) {
  QByteArray renamed = kRichChapters;
  renamed.replace("Ende ä", "Finale");
  const QString newChapters = homeFile(QStringLiteral("new-chapters.xml"));
  writeFile(newChapters, renamed);
  QByteArray retitled = kRichTags;
  retitled.replace("Film \"One\"", "Film \"Two\"");
  const QString newTags = homeFile(QStringLiteral("new-tags.xml"));
  writeFile(newTags, retitled);

  // mkvmerge's file with its SeekHead made a Void and its chapters moved behind the tags.
  const SegmentParts withCues = segmentParts(readFile(m_pristine));
  QList<QByteArray> behindTheClusters;
  QByteArray chapters;
  for (const auto &[id, bytes] : withCues.children) {
    if (id == kChaptersId)
      chapters = bytes;
    behindTheClusters.append(id == kSeekHeadId || id == kChaptersId ? voidOf(bytes.size()) : bytes);
  }
  behindTheClusters.append(chapters);
  // A file without cues, its elements one after the other: Info, Tracks, the clusters, then
  // the chapters and tags.
  const QString noCues = makeMatroskaFile(
      homeFile(QStringLiteral("no-cues.mkv")),
      {.globalOptions = {QStringLiteral("--chapters"), homeFile(QStringLiteral("chapters.xml")),
                         QStringLiteral("--global-tags"), homeFile(QStringLiteral("tags.xml")),
                         QStringLiteral("--cues"), QStringLiteral("0:none")}});
  const SegmentParts bare = segmentParts(readFile(noCues));
  QList<QByteArray> inOrder;
  QList<QByteArray> after;
  for (const auto &[id, bytes] : bare.children) {
    if (id == kChaptersId || id == kTagsId)
      after.append(bytes);
    else if (id != kSeekHeadId && id != kVoidId)
      inOrder.append(bytes);
  }
  const QByteArray shapes[] = {fileOf(withCues.head, behindTheClusters), fileOf(bare.head, inOrder + after)};

  struct Case {
    const char *name;
    int shape;
    bool chaptersWritten;
  } cases[] = {
      {"chapters into the file with voids and cues", 0, true},
      {"tags into the file with voids and cues", 0, false},
      // mkvpropedit moves the tracks past the end of the Segment.
      {"chapters into the file without voids", 1, true},
      {"tags into the file without voids", 1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = homeFile(QStringLiteral("shape.mkv"));
    writeFile(file, shapes[c.shape]);
    const QByteArray chaptersBefore = mkvextractChapters(file);
    const QByteArray tagsBefore = mkvextractTags(file);
    ASSERT_EQ(chaptersBefore.count("<ChapterAtom>"), 4);
    ASSERT_GE(tagsBefore.count("<Simple>"), 4);
    const TPropEditResult result = run(c.chaptersWritten ? PropEditWrite(file, newChapters, QString())
                                                         : PropEditWrite(file, QString(), newTags));
    EXPECT_FALSE(result.Done);
    EXPECT_TRUE(result.ReadBackDifference.startsWith(QStringLiteral("The write was to leave the ")))
        << result.ReadBackDifference.toStdString();
    EXPECT_EQ(result.ErrorText, result.ReadBackDifference);
    EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::PutBack) << result.PutBackProblem.toStdString();
    EXPECT_EQ(readFile(file), shapes[c.shape]);
    EXPECT_EQ(mkvextractChapters(file), chaptersBefore);
    EXPECT_EQ(mkvextractTags(file), tagsBefore);
    EXPECT_TRUE(QDir(recovery()).isEmpty());
  }
}

namespace {

// A FUSE file system over a folder that takes every write and loses it once a file named
// "drop-writes" is in the folder, as a failing driver does; the sizes the lost writes gave the
// files are what it tells, so the kernel keeps the pages it was given.
const char kDroppingFileSystem[] = R"(
import errno, os, sys
try:
    from fuse import FUSE, FuseOSError, Operations
except ImportError:
    from fusepy import FUSE, FuseOSError, Operations

class Dropping(Operations):
    def __init__(self, root):
        self.root = root
        self.sizes = {}
    def _path(self, path):
        return os.path.join(self.root, path.lstrip('/'))
    def _dropping(self):
        return os.path.exists(os.path.join(self.root, 'drop-writes'))
    def getattr(self, path, fh=None):
        try:
            st = os.lstat(self._path(path))
        except OSError as error:
            raise FuseOSError(error.errno)
        attributes = {key: getattr(st, key) for key in ('st_atime', 'st_ctime', 'st_gid', 'st_mode',
                      'st_mtime', 'st_nlink', 'st_size', 'st_uid')}
        if path in self.sizes:
            attributes['st_size'] = self.sizes[path]
        return attributes
    def readdir(self, path, fh):
        return ['.', '..'] + os.listdir(self._path(path))
    def open(self, path, flags):
        return os.open(self._path(path), flags & ~os.O_APPEND)
    def create(self, path, mode, fi=None):
        return os.open(self._path(path), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, mode)
    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)
    def write(self, path, data, offset, fh):
        if self._dropping():
            self.sizes[path] = max(self.sizes.get(path, os.fstat(fh).st_size), offset + len(data))
            return len(data)
        return os.pwrite(fh, data, offset)
    def truncate(self, path, length, fh=None):
        if self._dropping():
            self.sizes[path] = length
            return
        os.truncate(self._path(path), length)
    def flush(self, path, fh):
        return 0
    def fsync(self, path, datasync, fh):
        return 0
    def release(self, path, fh):
        os.close(fh)
        return 0
    def unlink(self, path):
        os.unlink(self._path(path))
    def rename(self, old, new):
        os.rename(self._path(old), self._path(new))
    def chmod(self, path, mode):
        os.chmod(self._path(path), mode)
    def utimens(self, path, times=None):
        os.utime(self._path(path), times)
    def statfs(self, path):
        st = os.statvfs(self._path(path))
        return {key: getattr(st, key) for key in ('f_bavail', 'f_bfree', 'f_blocks', 'f_bsize', 'f_favail',
                'f_ffree', 'f_files', 'f_flag', 'f_frsize', 'f_namemax')}

FUSE(Dropping(sys.argv[1]), sys.argv[2], foreground=True, nothreads=True, kernel_cache=True)
)";

bool mounted(const QString &folder) {
  return readFile(QStringLiteral("/proc/self/mounts")).contains(" " + QFile::encodeName(folder) + " fuse");
}

// That file system mounted on a folder for as long as it lives.
class DroppingMount {
public:
  DroppingMount(const QString &backing, const QString &mountPoint) : m_mountPoint(mountPoint) {
    QDir().mkpath(backing);
    QDir().mkpath(mountPoint);
    const QString script = backing + QStringLiteral(".py");
    writeFile(script, kDroppingFileSystem);
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStringLiteral("python3");
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(python, {script, backing, mountPoint});
    waitUntil([this] { return mounted(m_mountPoint) || m_process.state() == QProcess::NotRunning; });
  }
  ~DroppingMount() {
    if (mounted(m_mountPoint))
      runProgram(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
    if (!m_process.waitForFinished(kEventTimeoutMs))
      m_process.kill();
    m_process.waitForFinished(kEventTimeoutMs);
  }
  bool Mounted() const { return mounted(m_mountPoint); }
  QByteArray Output() { return m_process.readAll(); }

private:
  QString m_mountPoint;
  QProcess m_process;
};

}  // namespace

// A file system that loses mkvpropedit's writes while the kernel keeps the pages it was given
// (a failing FUSE driver): read from the memory, the file holds the save; the read-back reads
// what the disk holds, so the write fails and the file on the disk keeps its chapters.
TEST_F(WrittenReadBackTest, AWriteTheDiskLostWhileTheMemoryKeptItFails) {
  const QString backing = homeFile(QStringLiteral("backing"));
  const DroppingMount mount(backing, homeFile(QStringLiteral("mount")));
  if (!mount.Mounted())
    GTEST_SKIP()
        << "no FUSE file system can be mounted here (python3-fusepy, fuse3 and /dev/fuse are needed)";
  const QString file = homeFile(QStringLiteral("mount/film.mkv"));
  const QByteArray before = readFile(m_pristine);
  writeFile(file, before);
  writeFile(backing + QStringLiteral("/drop-writes"), "");
  QByteArray renamed = kRichChapters;
  renamed.replace("Ende ä", "Finale");
  const QString newChapters = homeFile(QStringLiteral("new-chapters.xml"));
  writeFile(newChapters, renamed);

  const TPropEditResult result = run(PropEditWrite(file, newChapters, QString()));
  EXPECT_FALSE(result.Done);
  EXPECT_FALSE(result.ReadBackDifference.isEmpty());
  EXPECT_EQ(readFile(backing + QStringLiteral("/film.mkv")), before);
  QFile::remove(backing + QStringLiteral("/drop-writes"));
  ASSERT_TRUE(dropCachedPages(file));
  EXPECT_EQ(mkvextractChapters(file), mkvextractChapters(m_pristine));
}

namespace {

// Writes an mkvpropedit into `folder` whose first run is the real one, which the file system
// keeps; after it `damage` (a shell line, "$1" the file) runs, the file system begins to lose
// every write (`dropMark` is made), and the run ends with `exitCode`. Later runs (a put-back
// through mkvpropedit) are the real one, whose writes are lost. Returns the folder.
QString writeMkvpropeditBeforeLosses(const QString &folder, const QByteArray &damage, const QString &dropMark,
                                     int exitCode) {
  QDir().mkpath(folder);
  for (const char *name : {"mkvmerge", "mkvextract"})
    QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), folder + u'/' + QLatin1String(name));
  const QByteArray real = shellQuote(QFile::encodeName(QStandardPaths::findExecutable("mkvpropedit")));
  const QByteArray ran = shellQuote(QFile::encodeName(folder + QStringLiteral("/ran")));
  writeFile(folder + QStringLiteral("/mkvpropedit"),
            "#!/bin/sh\nif [ -e " + ran + " ]; then exec " + real + " \"$@\"; fi\n: > " + ran + "\n" + real +
                " \"$@\" || exit $?\n" + damage + "\n: > " + shellQuote(QFile::encodeName(dropMark)) +
                "\nexit " + QByteArray::number(exitCode) + "\n");
  QFile::setPermissions(folder + QStringLiteral("/mkvpropedit"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

// A shell line that replaces a byte string by another of the same length in the file "$1".
QByteArray replacing(const QByteArray &from, const QByteArray &to) {
  return "/usr/bin/python3 -c 'import sys; f = open(sys.argv[1], \"r+b\"); d = f.read(); f.seek(0); "
         "f.write(d.replace(bytes.fromhex(\"" +
         from.toHex() + "\"), bytes.fromhex(\"" + to.toHex() + "\")))' \"$1\"";
}

// The same in a file, through the system (and so through its memory).
void replaceInFile(const QString &file, const QByteArray &from, const QByteArray &to) {
  QByteArray bytes = readFile(file);
  ASSERT_TRUE(bytes.contains(from));
  bytes.replace(from, to);
  QFile target(file);
  ASSERT_TRUE(target.open(QIODevice::ReadWrite));
  ASSERT_EQ(target.write(bytes), bytes.size());
}

}  // namespace

// Every put-back reads what the disk holds before the kept copy goes: on a file system that
// loses the put-back's writes while the system keeps the pages it was given, the memory holds
// the file as it was, the disk the file the write left. Whatever the write and however the file
// was kept, the put-back then says so and the copy stays where the user is told.
TEST_F(WrittenReadBackTest, APutBackTheDiskLostKeepsTheCopy) {
  const QString backing = homeFile(QStringLiteral("backing"));
  const DroppingMount mount(backing, homeFile(QStringLiteral("mount")));
  if (!mount.Mounted())
    GTEST_SKIP()
        << "no FUSE file system can be mounted here (python3-fusepy, fuse3 and /dev/fuse are needed)";
  const GrowingChapterFiles films = makeGrowingChapterFiles(homeFile(QStringLiteral("films")));
  const QByteArray pristine = readFile(films.matroska);
  // Where the clusters end cannot be told: only the chapters and tags are kept, as XML, and
  // mkvpropedit writes them back.
  const QByteArray unwalkable =
      asLiveRecording(withClusterChildDamaged(pristine, 1), LiveSizes::ClustersAndSegment);
  const QString file = homeFile(QStringLiteral("mount/film.mkv"));
  const QString dropMark = backing + QStringLiteral("/drop-writes");
  const auto chapters = [&](const QString &f) { return PropEditWrite(f, films.newChapters, QString()); };
  struct Case {
    const char *name;
    const QByteArray &film;
    std::function<TMatroskaWrite(const QString &file)> write;
    QByteArray damage;  // what the file system did to the write it kept
    int exitCode;
  } cases[] = {
      {"a chapters save whose read-back finds them damaged", pristine, chapters,
       replacing("much longer", "mush longer"), 0},
      {"a chapters save that fails after writing", pristine, chapters, ":", 2},
      {"a removal of the chapters that fails after writing", pristine,
       [](const QString &f) { return PropEditWrite(f, MTXRemoveElement, QString()); }, ":", 2},
      {"a removal of the statistics tags that fails after writing", pristine,
       [](const QString &f) {
         TMatroskaWrite write{f, [f](TMTX &mtx) { return mtx.ChangeTrackStatisticsTags(f, true); }, 0, true};
         write.Content.Chapters.Kind = TWrittenPart::LeftAlone;
         return write;
       },
       ":", 2},
      {"a chapters save into a file whose chapters and tags alone were kept", unwalkable, chapters, ":", 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(dropMark);
    writeFile(file, c.film);
    SetMKVToolNixFolder(
        writeMkvpropeditBeforeLosses(homeFile(QString::fromLatin1(c.name)), c.damage, dropMark, c.exitCode));
    const TPropEditResult result = run(c.write(file));
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.PutBack, TMatroskaWriteGuard::TPutBack::KeptOnly) << result.PutBackProblem.toStdString();
    EXPECT_FALSE(result.PutBackProblem.isEmpty());
    QFile::remove(dropMark);
    ASSERT_TRUE(dropCachedPages(file));
    EXPECT_NE(readFile(file), c.film) << "the disk holds the file as it was: the put-back was not lost";
    const QString folder = QDir(recovery()).filePath(QStringLiteral("film.mkv"));
    EXPECT_EQ(result.RecoveryFolder, folder);
    EXPECT_EQ(readFile(QDir(folder).filePath(RecoveryChaptersName)).count("<ChapterAtom>"), 26);
    QDir(folder).removeRecursively();
  }
}

// The same for a write whose Quillon was killed: the next start reads the disk, both for the
// put-back and for the look that lets a copy of an unchanged file go.
TEST_F(WrittenReadBackTest, TheNextStartReadsTheDiskBeforeTheCopyGoes) {
  const QString backing = homeFile(QStringLiteral("backing"));
  const DroppingMount mount(backing, homeFile(QStringLiteral("mount")));
  if (!mount.Mounted())
    GTEST_SKIP()
        << "no FUSE file system can be mounted here (python3-fusepy, fuse3 and /dev/fuse are needed)";
  const GrowingChapterFiles films = makeGrowingChapterFiles(homeFile(QStringLiteral("films")));
  const QByteArray pristine = readFile(films.matroska);
  const QString file = homeFile(QStringLiteral("mount/film.mkv"));
  const QString onDisk = backing + QStringLiteral("/film.mkv");
  const QString dropMark = backing + QStringLiteral("/drop-writes");
  using TPutBack = TMatroskaWriteGuard::TPutBack;
  struct Case {
    const char *name;
    std::function<void()> cutOffWrite;  // what the killed write left
    TPutBack putBack;
  } cases[] = {
      {"the put-back is lost",
       [&] {
         replaceInFile(file, "Chapter 2", "Chapteq 2");
         writeFile(dropMark, "");
       },
       TPutBack::KeptOnly},
      // The system still holds the file as it was kept; only the disk holds the change.
      {"the disk changed behind the memory",
       [&] {
         QByteArray bytes = readFile(onDisk);
         bytes.replace("Chapter 2", "Chapteq 2");
         QFile behind(onDisk);
         ASSERT_TRUE(behind.open(QIODevice::ReadWrite));
         ASSERT_EQ(behind.write(bytes), bytes.size());
       },
       TPutBack::PutBack},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(dropMark);
    writeFile(file, pristine);
    std::optional<TMatroskaWriteGuard> killed(std::in_place);
    ASSERT_TRUE(killed->Keep(file, recovery(), {})) << killed->ErrorText.toStdString();
    const QString folder = killed->Folder();
    c.cutOffWrite();
    killed.reset();

    TMatroskaWriteGuard left;
    ASSERT_EQ(left.TakeOver(folder), TMatroskaWriteGuard::TLeftOver::CanPutBack)
        << left.ErrorText.toStdString();
    EXPECT_EQ(left.PutBack(), c.putBack) << left.ErrorText.toStdString();
    QFile::remove(dropMark);
    if (c.putBack == TPutBack::PutBack) {
      EXPECT_EQ(readFile(onDisk), pristine);
      EXPECT_TRUE(QDir(recovery()).isEmpty());
    } else {
      EXPECT_FALSE(left.ErrorText.isEmpty());
      EXPECT_NE(readFile(onDisk), pristine);
      EXPECT_EQ(readFile(QDir(folder).filePath(RecoveryChaptersName)).count("<ChapterAtom>"), 26);
    }
    QDir(folder).removeRecursively();
  }
}

// What a file system holds once the writes are out of the memory: the next plain read reads
// the disk.
TEST(WriteOutToDiskTest, WritesTheFileOut) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("written.bin"));
  writeFile(path, QByteArray(1 << 20, 'x'));
  EXPECT_EQ(WriteOutToDisk(path), QString());
  EXPECT_EQ(readFile(path), QByteArray(1 << 20, 'x'));
  EXPECT_EQ(WriteOutToDisk(folder.filePath(QStringLiteral("none.bin"))), QString())
      << "a missing file is for the reading to report";
}
