// Editions of a Matroska chapter source handed to the list editors.
#include "headless/import/ChapterImport.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/xml/XmlTree.h"

#include "headless/import/RecordingLoadTarget.h"
#include "support/TestSupport.h"

using namespace quillon;
using quillon::test::TRecordingLoadTarget;

namespace {

// A set of `editions` editions, each with one chapter named "E" and its number, but for
// `emptyEdition`, which has none (as a Matroska file may hold it).
std::unique_ptr<TMkChapters> chapterSet(int editions, int emptyEdition = -1) {
  auto set = std::make_unique<TMkChapters>();
  for (int e = 0; e < editions; ++e) {
    TEditionEntry *edition = set->AddEdition(e, false, false, false, 0);
    if (e != emptyEdition)
      edition->AppendChapter()->InsertDisplay(-1, QStringLiteral("E%1").arg(e + 1), QStringLiteral("en"));
  }
  return set;
}

struct Handed {
  QString caption;
  int editionIndex;
  QString firstName;
  bool firstOfSeveral;
  bool selectLast;
};

std::vector<Handed> load(std::unique_ptr<TMkChapters> set, int editor, bool reloadSecond = false,
                         bool fromMp4 = false) {
  auto target = std::make_shared<TRecordingLoadTarget>();
  target->editor = editor;
  TLoadSystem loader(target);
  loader.ReloadOneEdition = reloadSecond;
  loader.ReloadEditionIndex = 1;
  EXPECT_EQ(loader.LoadMatroskaEditionsAsLists("/x/film.xml", false, *set, fromMp4), 0);
  std::vector<Handed> handed;
  for (const TRecordingLoadTarget::Handed &h : target->handed) {
    EXPECT_EQ(h.list->FileExt, ".xml");
    EXPECT_EQ(h.list->FormatCode, fromMp4 ? ChapterFormat::Mp4Edition : ChapterFormat::MatroskaEdition);
    handed.push_back(
        {h.list->Caption, h.list->EditionIndex, h.list->GetChapter(0)->Name, h.firstOfSeveral, h.selectLast});
  }
  return handed;
}

}  // namespace

TEST(MatroskaEditionLists, OneListPerEditionWithChapters) {
  const auto three = load(chapterSet(3), 2);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0].caption, "1. Edition");
  EXPECT_EQ(three[2].caption, "3. Edition");
  EXPECT_EQ(three[1].firstName, "E2");
  EXPECT_TRUE(three[0].firstOfSeveral);
  EXPECT_TRUE(three[2].selectLast);
  EXPECT_FALSE(three[1].firstOfSeveral || three[1].selectLast);

  const auto one = load(chapterSet(1), 2);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].caption, "");
  EXPECT_EQ(load(chapterSet(1), 4)[0].caption, "1. Edition");  // the converter always names them

  const auto withEmpty = load(chapterSet(3, 1), 3);
  ASSERT_EQ(withEmpty.size(), 2u);
  EXPECT_EQ(withEmpty[1].editionIndex, 2);
  EXPECT_TRUE(withEmpty[1].selectLast);
}

// An edition without chapters at either end must not take the flags that open and close the
// set: the receiver would keep the editions of the previous file or never show the new one.
TEST(MatroskaEditionLists, EmptyEditionsAtTheEndsLeaveTheFlagsToTheirNeighbours) {
  const struct {
    int editions, empty;
    int first, last;  // edition indexes of the lists that carry the flags
  } cases[] = {{3, 0, 1, 2}, {3, 2, 0, 1}, {2, 0, 1, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.editions << " editions, empty " << c.empty);
    const auto handed = load(chapterSet(c.editions, c.empty), 4);
    ASSERT_FALSE(handed.empty());
    EXPECT_TRUE(handed.front().firstOfSeveral);
    EXPECT_EQ(handed.front().editionIndex, c.first);
    EXPECT_TRUE(handed.back().selectLast);
    EXPECT_EQ(handed.back().editionIndex, c.last);
    int flags = 0;
    for (const Handed &list : handed) flags += int(list.firstOfSeveral) + int(list.selectLast);
    EXPECT_EQ(flags, 2);
  }
  // A reload hands over one edition, which opens and closes the set alone.
  const auto reloaded = load(chapterSet(3), 4, true);
  ASSERT_EQ(reloaded.size(), 1u);
  EXPECT_TRUE(reloaded[0].firstOfSeveral && reloaded[0].selectLast);
}

// Chapter XML is read as a whole first: a file mkvmerge would refuse, such as one with an
// edition without chapters, hands over nothing and says why.
TEST(MatroskaEditionLists, ChapterXmlIsCheckedFirst) {
  TXmlTree document;
  QString error;
  ASSERT_TRUE(
      document.Parse(QByteArray("<?xml version=\"1.0\"?>\n<Chapters>\n<EditionEntry><ChapterAtom>"
                                "<ChapterTimeStart>0:00:01</ChapterTimeStart></ChapterAtom></EditionEntry>\n"
                                "<EditionEntry></EditionEntry>\n</Chapters>\n"),
                     error));
  auto target = std::make_shared<TRecordingLoadTarget>();
  TLoadSystem loader(target);
  EXPECT_EQ(loader.LoadMatroskaEditionsAsLists("/x/film.xml", false, error, document), 3);
  EXPECT_EQ(error.toStdString(),
            "Line 4: The edition 2 has no ChapterAtom; Matroska needs at least one in every edition.");
  EXPECT_TRUE(target->handed.empty());
}

TEST(MatroskaEditionLists, ReloadTakesOnlyTheRememberedEdition) {
  const auto reloaded = load(chapterSet(3), 2, true);
  ASSERT_EQ(reloaded.size(), 1u);
  EXPECT_EQ(reloaded[0].editionIndex, 1);

  const auto mp4 = load(chapterSet(2), 2, true, true);
  ASSERT_EQ(mp4.size(), 2u);
  EXPECT_EQ(mp4[0].caption, "");
}

TEST(MatroskaEditionLists, UnreadableDocumentIsAnError) {
  TXmlTree document;
  QString error;
  ASSERT_TRUE(document.Parse(QByteArray("<Other/>"), error));
  TLoadSystem loader;
  EXPECT_EQ(loader.LoadMatroskaEditionsAsLists("/x/a.xml", false, error, document), 3);
  EXPECT_FALSE(error.isEmpty());
}

class MatroskaFileEditionLists : public quillon::test::QuillonHomeTest {};

TEST_F(MatroskaFileEditionLists, EditionsOfARealMatroskaFile) {
  ASSERT_EQ(chapterSet(2)->SaveToXML(homeFile("c.xml"), false), QString());
  const QString file =
      quillon::test::makeMatroskaFile(homeFile("a.mkv"), {{"--chapters", homeFile("c.xml")}});
  TMatroska_Parser parser(file, 0x01);
  auto target = std::make_shared<TRecordingLoadTarget>();
  target->editor = 2;
  TLoadSystem loader(target);
  QString error;
  ASSERT_EQ(loader.LoadMatroskaEditionsAsLists(file, false, error, parser), 0) << error.toStdString();
  std::vector<QString> names;
  for (const TRecordingLoadTarget::Handed &h : target->handed) {
    EXPECT_EQ(h.list->FileExt, ".mkv");
    names.push_back(h.list->Caption + "/" + h.list->GetChapter(0)->Name);
  }
  EXPECT_EQ(names, (std::vector<QString>{"1. Edition/E1", "2. Edition/E2"}));

  TMatroska_Parser missing(homeFile("missing.mkv"), 0x01);
  EXPECT_EQ(loader.LoadMatroskaEditionsAsLists(homeFile("missing.mkv"), false, error, missing), 3);
  EXPECT_FALSE(error.isEmpty());
}
