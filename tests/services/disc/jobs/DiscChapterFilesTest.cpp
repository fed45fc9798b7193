// The chapters and tags files of disc titles: the main edition from the disc's chapter marks,
// the Multi-Edition editions laid on the common time line, the segment edition, the edition
// tags, and real mkvmerge reading what was written.
#include "model/tags/MatroskaTags.h"
#include "services/disc/jobs/DiscChapterFiles.h"
#include "services/disc/jobs/DiscJobFixtures.h"
#include "services/disc/jobs/DiscJobHelpers.h"

#include <QDir>

namespace quillon::test {
namespace {

// Nanoseconds in a second. The case tables below are written in seconds, while the models hold
// chapter starts, play times and DVD segment times in nanoseconds.
constexpr int64_t kSecond = 1000000000;

class DiscChapterFilesTest : public DiscToolTest {
protected:
  // The folder comes back without a trailing slash, so callers add one. A repeated name gives the
  // same folder again, so the cases of one loop write over each other's chapters.xml.
  QString workFolder(const QString &name) {
    const QString folder = work() + u'/' + name;
    QDir().mkpath(folder);
    return folder;
  }
};

// name, start s, end s, hidden
struct Atom {
  QString name;
  double start;
  double end;
  // The default lets the tables write a visible chapter with three values; just the hidden ones
  // name the fourth.
  bool hidden = false;
};

// Reads the top-level chapters only; a nested one would not show up in a comparison. The cast to
// double comes before the division, so half seconds survive: 40500000000 ns gives 40.5.
std::vector<Atom> atomsOf(const TEditionEntry *edition) {
  std::vector<Atom> atoms;
  for (const TChapterAtom *atom : edition->Chapters)
    atoms.push_back({atom->Name, double(atom->StartNs) / kSecond, double(atom->EndNs) / kSecond,
                     atom->ChapterFlagHidden});
  return atoms;
}

void expectAtoms(const TEditionEntry *edition, const std::vector<Atom> &expected, const char *label) {
  const std::vector<Atom> atoms = atomsOf(edition);
  // A different count ends the helper here, before the loop could index past the shorter list.
  // ASSERT leaves just this function, so the calling test goes on with its next check.
  ASSERT_EQ(atoms.size(), expected.size()) << label;
  for (size_t i = 0; i < atoms.size(); ++i) {
    EXPECT_EQ(atoms[i].name, expected[i].name) << label << " #" << i;
    EXPECT_DOUBLE_EQ(atoms[i].start, expected[i].start) << label << " #" << i;
    EXPECT_DOUBLE_EQ(atoms[i].end, expected[i].end) << label << " #" << i;
    EXPECT_EQ(atoms[i].hidden, expected[i].hidden) << label << " #" << i;
  }
}

// Builds a program chain from seconds. An empty start list gives a ProgramCount of 0, which is how
// a title without chapter marks is made. shortLast only sets the flag: the last start stays in
// ChapterStarts, and the code under test has to leave it out. vobIDs matter to the Multi-Edition
// tests alone.
TPGCTable pgcOf(const std::vector<double> &startsSeconds, double durationSeconds, bool shortLast,
                const QStringList &vobIDs = {}) {
  TPGCTable pgc;
  pgc.ProgramCount = uint8_t(startsSeconds.size());
  for (double start : startsSeconds) pgc.ChapterStarts.push_back(int64_t(start * kSecond));
  pgc.PlaybackTime = int64_t(durationSeconds * kSecond);
  pgc.RemoveLastChapter = shortLast;
  pgc.VobIDs = vobIDs;
  return pgc;
}

// The main edition: one chapter per program, the last ending at the duration; a short last
// program is no chapter; without chapters one hidden chapter spans the whole item.
TEST_F(DiscChapterFilesTest, DvdMainEditionHasOneChapterPerProgram) {
  struct Case {
    const char *label;
    std::vector<double> starts;
    double duration;
    bool shortLast;
    std::vector<Atom> atoms;
  };
  // The menu's only program is flagged as short, so no chapter is left and the hidden one from 0
  // to 1.5 s takes its place. In the last case the mark at 30 s is dropped, and Chapter 3 runs
  // from 20 s to the full 31 s instead of stopping at 30.
  const Case cases[] = {
      {"menu of 1.5 s", {0}, 1.5, true, {{"", 0, 1.5, true}}},
      {"four programs",
       {0, 10, 20, 30},
       40.5,
       false,
       {{"Chapter 1", 0, 10}, {"Chapter 2", 10, 20}, {"Chapter 3", 20, 30}, {"Chapter 4", 30, 40.5}}},
      {"short last program",
       {0, 10, 20, 30},
       31,
       true,
       {{"Chapter 1", 0, 10}, {"Chapter 2", 10, 20}, {"Chapter 3", 20, 31}}},
  };
  for (const Case &c : cases) {
    TDVD2mkv model;
    TMenu_Data item;
    item.IDName = "I1_LU1_M1";
    item.FileName = "Item";
    item.WorkFolder = workFolder("dvd");
    // A named variable, because the item keeps just its address; it has to live until the chapters
    // are written.
    const TPGCTable pgc = pgcOf(c.starts, c.duration, c.shortLast);
    item.PGC = &pgc;
    ASSERT_TRUE(WriteChaptersXml(model, item, "Chapter", "hidden chapter")) << model.ErrorText.toStdString();
    ASSERT_EQ(item.Chapters->Count(), 1) << c.label;
    const TEditionEntry *edition = item.Chapters->GetEdition(0);
    EXPECT_TRUE(edition->EditionFlagOrdered);
    EXPECT_EQ(edition->Comment, "Item");
    EXPECT_EQ(edition->DurationNs, int64_t(c.duration * kSecond));
    expectAtoms(edition, c.atoms, c.label);
    if (c.atoms.front().hidden) {
      // The spanning chapter has no display at all, so the text for hidden chapters passed above
      // does not appear in it.
      EXPECT_TRUE(edition->GetChapter(0)->Displays.IsEmpty());
    } else {
      EXPECT_EQ(edition->GetChapter(0)->GetDisplay(0)->LanguagesIETF, QStringList{"en"});
    }
    // What the model holds is what the file says.
    TMkChapters reread;
    // LoadFromXML returns its error text, so an empty string means that the file was read.
    ASSERT_EQ(reread.LoadFromXML(item.WorkFolder + "/chapters.xml", false), QString());
    EXPECT_EQ(reread.CountChapters(0, true), int(c.atoms.size())) << c.label;
  }
}

// Blu-ray chapters take the disc's names in every language; no name is composed then.
TEST_F(DiscChapterFilesTest, BlurayChaptersTakeTheDiscNames) {
  TBD2mkv model;
  Tmpls_Data playlist;
  playlist.MKVFileName = "Film";
  playlist.WorkFolder = workFolder("bd");
  playlist.Parser = std::make_shared<TmplsParser>("/d/00800.mpls");
  // Blu-ray times are in ticks of 1/45000 s: the playlist lasts 60 s and has marks at 0 and 20 s.
  playlist.Parser->TotalTicks = 45000 * 60;
  playlist.Parser->Chapters = {{0, ""}, {45000 * 20, ""}};
  playlist.Parser->ChapterNames = std::make_unique<Ttnmt_Parser>();
  // One list of names per language, each in chapter order. The second chapter therefore gets
  // "Ending" as its first display and "Ende" as its second.
  playlist.Parser->ChapterNames->Languages = {{"en", {"Opening", "Ending"}}, {"de", {"Anfang", "Ende"}}};
  ASSERT_TRUE(WriteChaptersXml(model, playlist, "Chapter", "hidden chapter"))
      << model.ErrorText.toStdString();
  const TEditionEntry *edition = playlist.Chapters->GetEdition(0);
  EXPECT_EQ(edition->Comment, "Film");
  expectAtoms(edition, {{"Opening", 0, 20}, {"Ending", 20, 60}}, "names");
  const TChapterAtom *second = edition->GetChapter(1);
  // Exactly two displays, one per language: a composed "Chapter 2" would be a third.
  ASSERT_EQ(second->Displays.Count(), 2);
  EXPECT_EQ(second->GetDisplay(1)->ChapterString, "Ende");
  EXPECT_EQ(second->GetDisplay(1)->LanguagesIETF, QStringList{"de"});

  // Without names, and with a short last mark.
  playlist.Parser->ChapterNames.reset();
  // The new mark at 59 s is flagged as a short last one, so Kapitel 2 still ends at 60 s. Writing
  // again for the same playlist has to replace the earlier chapter set, as edition 0 is read once
  // more.
  playlist.Parser->Chapters.push_back({45000 * 59, ""});
  playlist.Parser->RemoveLastChapter = true;
  ASSERT_TRUE(WriteChaptersXml(model, playlist, "Kapitel", "hidden chapter"));
  expectAtoms(playlist.Chapters->GetEdition(0), {{"Kapitel 1", 0, 20}, {"Kapitel 2", 20, 60}}, "composed");
}

// A DVD title set in Multi-Edition mode: the main title's VobIDs 1-5 make the time line of ten
// seconds each; a further title plays some of them. Its chapters are laid over the VobIDs it
// plays; the part of a chapter beyond its VobID's end becomes a hidden chapter in the next one.
TEST_F(DiscChapterFilesTest, MultiEditionChaptersFollowThePiecesOnTheTimeLine) {
  struct Case {
    const char *label;
    QStringList vobIDs;  // played by the further title
    // In seconds of the further title's own play time, whereas the expected atoms are positions on
    // the common time line.
    std::vector<double> starts;
    double duration;
    std::vector<Atom> atoms;
  };
  // VobID n covers the seconds from (n-1)*10 to n*10. In the first case title time 0 is 20 s on
  // the line; chapter 2 starts at 25, has 5 s left in VobID 3 and puts its other 10 s into VobID 4
  // as a hidden chapter. Hidden chapters have a count of their own. An ID that is not on the line
  // takes no play time: after VobID 5 the title goes straight on at 0 s in VobID 1. A title
  // without marks gets one visible chapter here, not a hidden one.
  const Case cases[] = {
      {"chapter 2 spans VobIDs 3 and 4",
       {"3", "4"},
       {0, 5},
       20,
       {{"Chapter 1 (VobID: 3)", 20, 25},
        {"Chapter 2 (VobID: 3)", 25, 30},
        {"hidden chapter 1 (VobID: 4)", 30, 40, true}}},
      {"a chapter ends where its VobID ends",
       {"3", "4"},
       {0, 10},
       20,
       {{"Chapter 1 (VobID: 3)", 20, 30}, {"Chapter 2 (VobID: 4)", 30, 40}}},
      {"a chapter over three VobIDs",
       {"3", "4", "5"},
       {0, 25},
       30,
       {{"Chapter 1 (VobID: 3)", 20, 30},
        {"hidden chapter 1 (VobID: 4)", 30, 40, true},
        {"hidden chapter 2 (VobID: 5)", 40, 45, true},
        {"Chapter 2 (VobID: 5)", 45, 50}}},
      {"VobIDs in another order, one not on the time line",
       {"5", "9", "1"},
       {0, 4},
       20,
       {{"Chapter 1 (VobID: 5)", 40, 44},
        {"Chapter 2 (VobID: 5)", 44, 50},
        {"hidden chapter 1 (VobID: 1)", 0, 10, true}}},
      {"no chapter marks", {"2"}, {}, 10, {{"Chapter 1 (VobID: 2)", 10, 20}}},
  };
  for (const Case &c : cases) {
    TDVD2mkv model;
    TIFO_Data titleSet("/dvd/VIDEO_TS/VTS_01_0.IFO");
    const TPGCTable mainPGC = pgcOf({0, 25}, 50, false, {"1", "2", "3", "4", "5"});
    const TPGCTable otherPGC = pgcOf(c.starts, c.duration, false, c.vobIDs);
    // The title set owns the titles; MainTitle and SelectedTitles below only point to them.
    auto *main = titleSet.Titles.Add(std::make_unique<TTitle_Data>());
    main->PGC = &mainPGC;
    main->FileName = "Main";
    main->EditionName = "Theatrical";
    // Only the main title needs a work folder, because the editions of all selected titles go into
    // its one chapters file.
    main->WorkFolder = workFolder("multi");
    auto *other = titleSet.Titles.Add(std::make_unique<TTitle_Data>());
    other->PGC = &otherPGC;
    other->EditionName = "Extended";
    titleSet.MainTitle = main;
    titleSet.SelectedTitles = {main, other};
    // Kept apart from the list, so it has to be set to the list's size by hand.
    titleSet.SelectedCount = 2;
    // Five segments without gaps; VobID 3, for example, lies from 20 to 30 s.
    for (int i = 0; i < 5; ++i) {
      auto segment = std::make_unique<TDataVobID>();
      segment->VobID = QString::number(i + 1);
      segment->Duration = 10 * kSecond;
      segment->StartTime = i * 10 * kSecond;
      segment->EndTime = segment->StartTime + segment->Duration;
      titleSet.VobIDSegments.Add(std::move(segment));
    }
    ASSERT_TRUE(WriteChaptersXml(model, titleSet, "Chapter", "hidden chapter"))
        << model.ErrorText.toStdString();
    // The set hangs on the main title, with the editions in the order of SelectedTitles.
    const TMkChapters &chapters = *main->Chapters;
    ASSERT_EQ(chapters.Count(), 2) << c.label;
    EXPECT_EQ(chapters.HeaderComment, "Main");
    EXPECT_EQ(chapters.GetEdition(0)->GetName({}), "Theatrical");
    const TEditionEntry *edition = chapters.GetEdition(1);
    EXPECT_EQ(edition->GetName({}), "Extended");
    EXPECT_TRUE(edition->EditionFlagOrdered);
    // The edition's length is the title's play time, not the end of its last atom: with VobIDs 5,
    // 9 and 1 it is 20 s although the atoms reach 50 s on the line.
    EXPECT_EQ(edition->DurationNs, int64_t(c.duration * kSecond));
    expectAtoms(edition, c.atoms, c.label);
  }
}

// Blu-ray further editions: the clips of the segment map; disc names come first, the composed
// name after them.
TEST_F(DiscChapterFilesTest, BlurayMultiEditionUsesTheSegmentMapAndKeepsDiscNames) {
  BD2mkvSettings().BDEditMode = bdModeMulti;
  // Adds the third edition, which is checked at the end; the two playlists alone make two.
  Disc2mkvSettings().Make_SegInfoEdition = true;
  TBD2mkv model;
  const int64_t ticks = 45000;
  // The clips lie end to end at 0-30, 30-60 and 60-80 s. The table is in seconds, and multiplying
  // by the 64-bit ticks turns it into tick positions.
  for (const auto &[clip, start, length] :
       {std::tuple{"00001", 0, 30}, {"00002", 30, 30}, {"00003", 60, 20}}) {
    auto segment = std::make_unique<Tm2ts_Data>();
    segment->ClipName = clip;
    segment->StartTime = start * ticks;
    segment->Duration = length * ticks;
    segment->EndTime = (start + length) * ticks;
    model.SegmentMap.Add(std::move(segment));
  }
  Tmpls_Data first, second;
  first.WorkFolder = workFolder("bd-multi");
  first.EditionName = "Cinema";
  first.Parser = std::make_shared<TmplsParser>("/d/00800.mpls");
  first.Parser->TotalTicks = 60 * ticks;
  first.Parser->Chapters = {{0, ""}, {int32_t(30 * ticks), ""}};
  second.EditionName = "Director";
  // Clip 00003 is played before 00002, so the play order differs from the time line and the atoms
  // have to jump.
  second.M2tsFiles = QStringList{"00001", "00003", "00002"};
  second.Parser = std::make_shared<TmplsParser>("/d/00801.mpls");
  second.Parser->TotalTicks = 80 * ticks;
  second.Parser->Chapters = {{0, ""}, {int32_t(40 * ticks), ""}};
  second.Parser->ChapterNames = std::make_unique<Ttnmt_Parser>();
  second.Parser->ChapterNames->Languages = {{"de", {"Eins", "Zwei"}}};
  // Pointers to the local playlists, in edition order: the first one becomes edition 0 and also
  // receives the whole chapter set.
  model.EditionPlaylists = {&first, &second};
  model.SelectedCount = 2;

  ASSERT_TRUE(WriteChaptersXml(model, first, "Chapter", "hidden chapter")) << model.ErrorText.toStdString();
  const TMkChapters &chapters = *first.Chapters;
  ASSERT_EQ(chapters.Count(), 3);
  EXPECT_EQ(chapters.GetEdition(0)->GetName({}), "Cinema");
  const TEditionEntry *director = chapters.GetEdition(1);
  // "Eins" lasts 40 s: 30 s fill clip 00001, and the other 10 s open clip 00003 at 60 as a hidden
  // chapter. "Zwei" starts at 70, the rest of that clip, and its last 30 s lie in clip 00002, back
  // at 30.
  expectAtoms(director,
              {{"Eins", 0, 30},
               {"hidden chapter 1 (m2ts: 00003)", 60, 70, true},
               {"Zwei", 70, 80},
               {"hidden chapter 2 (m2ts: 00002)", 30, 60, true}},
              "director");
  const TChapterAtom *one = director->GetChapter(0);
  // The only disc language gives the first display and the composed name the second, so the clip
  // of a piece can still be told.
  ASSERT_EQ(one->Displays.Count(), 2);
  EXPECT_EQ(one->GetDisplay(1)->ChapterString, "Chapter 1 (m2ts: 00001)");
  // The segment edition: hidden, ordered, one unnamed chapter per clip of the time line.
  const TEditionEntry *segments = chapters.GetEdition(2);
  EXPECT_TRUE(segments->EditionFlagHidden);
  EXPECT_TRUE(segments->EditionFlagOrdered);
  // The clips stand in time line order here, not in the order in which the second playlist plays
  // them.
  expectAtoms(segments, {{"", 0, 30}, {"", 30, 60}, {"", 60, 80}}, "segments");
}

// One TITLE tag per edition, targeted at that edition's UID; mkvmerge takes both files.
TEST_F(DiscChapterFilesTest, EditionTagsTargetTheEditionsAndMkvmergeTakesBothFiles) {
  DVD2mkvSettings().DVD2mkvMode = dvdModeMulti;
  Disc2mkvSettings().Make_SegInfoEdition = true;
  Disc2mkvSettings().LngIETF_Chaps_Tags = "de";
  TDVD2mkv model;
  TIFO_Data titleSet("/dvd/VIDEO_TS/VTS_01_0.IFO");
  // The three titles give 2, 3 and 3 chapters. The marks of the first fall on VobID borders; the
  // single chapter of the second runs over three VobIDs and leaves two hidden pieces; the third
  // loses its short mark at 15 s, and its chapter from 5 s crosses into VobID 5 with one hidden
  // piece.
  const TPGCTable pgc1 = pgcOf({0, 10}, 20, false, {"1", "2"});
  const TPGCTable pgc2 = pgcOf({0}, 30, false, {"1", "3", "2"});
  const TPGCTable pgc3 = pgcOf({0, 5, 15}, 20, true, {"4", "5"});
  const TPGCTable *pgcs[] = {&pgc1, &pgc2, &pgc3};
  const char *names[] = {"One", "Two", "Three"};
  for (int i = 0; i < 3; ++i) {
    auto *title = titleSet.Titles.Add(std::make_unique<TTitle_Data>());
    title->PGC = pgcs[i];
    title->EditionName = names[i];
    titleSet.SelectedTitles.push_back(title);
  }
  titleSet.MainTitle = titleSet.Titles[0];
  titleSet.MainTitle->WorkFolder = workFolder("tags");
  titleSet.MainTitle->FileName = "Film";
  titleSet.SelectedCount = 3;
  for (int i = 0; i < 5; ++i) {
    auto segment = std::make_unique<TDataVobID>();
    segment->VobID = QString::number(i + 1);
    segment->Duration = 10 * kSecond;
    segment->StartTime = i * 10 * kSecond;
    segment->EndTime = segment->StartTime + segment->Duration;
    titleSet.VobIDSegments.Add(std::move(segment));
  }
  const QString w = titleSet.MainTitle->WorkFolder + u'/';
  // Tags need the chapters' editions first.
  EXPECT_FALSE(WriteTagsXml(model, titleSet));
  // The refusal has to come with a message, not just with false.
  EXPECT_FALSE(model.ErrorText.isEmpty());

  ASSERT_TRUE(WriteChaptersXml(model, titleSet, "Kapitel", "verstecktes Kapitel"))
      << model.ErrorText.toStdString();
  ASSERT_TRUE(WriteTagsXml(model, titleSet)) << model.ErrorText.toStdString();
  const TMkChapters &chapters = *titleSet.MainTitle->Chapters;
  ASSERT_EQ(chapters.Count(), 4);  // three editions and the hidden segment edition
  // One chapter per VobID on the time line, whether or not a title plays it.
  EXPECT_EQ(chapters.GetEdition(3)->Chapters.Count(), 5);

  TMkTags tags;
  QString error;
  // Unlike the chapters' LoadFromXML, this one reports through its last argument.
  tags.LoadFromXML(w + "tags.xml", false, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const TTagsClass *source = tags.GetTags(0);
  // Three tags for four editions: the hidden segment edition gets none.
  ASSERT_EQ(source->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const TTagClass *tag = source->GetTag(i);
    EXPECT_EQ(tag->GetTargets()->TargetType, "MOVIE");
    EXPECT_EQ(tag->GetTargets()->TargetTypeValue, "50");
    ASSERT_EQ(tag->GetTargets()->Count(), 1);
    EXPECT_EQ(tag->GetTargets()->GetTarget(0)->Kind, tkEditionUID);
    // The UID read from the file must be the one the chapter set holds in memory; otherwise the
    // title would belong to no edition of chapters.xml.
    EXPECT_EQ(tag->GetTargets()->GetTarget(0)->UID, chapters.GetEdition(i)->EditionUID);
    const TSimpleTagClass *title = tag->GetSimpleTag(1);
    EXPECT_EQ(title->Name, "TITLE");
    EXPECT_EQ(title->Value, names[i]);
    EXPECT_EQ(title->LanguageIETF, "de");
    EXPECT_TRUE(title->DefaultLanguage);
  }

  // mkvmerge takes both files as they are.
  QByteArray output;
  const QString target = w + "out.mks";
  // mkvmerge exits with 1 for warnings and 2 for errors, so a result below 2 accepts warnings. The
  // small subtitle file gives it a track to mux.
  ASSERT_LT(runProgram("mkvmerge",
                       {"-o", target, "--chapters", w + "chapters.xml", "--global-tags", w + "tags.xml",
                        writeSrt(w + "s.srt")},
                       &output),
            2)
      << output.toStdString();
  // With -J mkvmerge describes the finished file as JSON, so the counts below are what it stored,
  // not what was handed to it.
  ASSERT_EQ(runProgram("mkvmerge", {"-J", target}, &output), 0);
  const auto id = nlohmann::json::parse(output.toStdString());
  // Every chapter of the four editions: 2, 3 (two of them hidden), 3 (one hidden), 5.
  EXPECT_EQ(id["chapters"][0]["num_entries"], 13);
  EXPECT_EQ(id["global_tags"][0]["num_entries"], 3);
}

TEST_F(DiscChapterFilesTest, TicksBeyondThe32BitRangeStayExact) {
  EXPECT_EQ(TicksToNs(45000), kSecond);
  // Twenty hours are 3240000000 ticks, above the signed 32-bit limit of 2147483647. The casts come
  // first so that the products in the test are 64-bit too. One tick is 22222.2... ns, so
  // multiplying by a rounded factor would miss the exact value.
  EXPECT_EQ(TicksToNs(int64_t(45000) * 3600 * 20), int64_t(3600) * 20 * kSecond);
}

}  // namespace
}  // namespace quillon::test
