// Edition titles kept as tags: a chapter set and tags naming its editions go into a real file
// with mkvmerge, come back through mkvextract, and the titles are found by the editions' UIDs
// (as the multi-file tool names the editions of a file).
#include "model/chapters/MatroskaChapters.h"
#include "model/tags/MatroskaTags.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

TEST(MatroskaTagsEditions, TitlesOfEditionsComeBackFromAFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QStringList names{"Theatrical cut", "Director's cut – längere Fassung", "Commentary"};

  TMkChapters chapters;
  TMkTags tags;
  TTagsClass *source = tags.InsertTags(0);
  for (int e = 0; e < int(names.size()); ++e) {
    TEditionEntry *edition =
        chapters.AddEdition(e, false, false, e == 0, 9000000000000000000ULL + uint64_t(e));
    ASSERT_NE(edition, nullptr);
    ASSERT_NE(chapters.AddChapter({e, 0}, 0, 0, 0, true, false), nullptr);
    // The last edition gets no title: its entry must stay its UID.
    if (e == 2)
      continue;
    TTagClass *tag = source->InsertTag(source->Count());
    tag->GetTargets()->TargetTypeValue = "50";
    tag->GetTargets()->TargetType = "EDITION";
    tag->GetTargets()->InsertTarget(0, tkEditionUID, edition->EditionUID);
    TSimpleTagClass *title = tag->InsertSimpleTag(1);
    title->Name = "TITLE";
    title->Value = names[e];
    title->LanguageIETF = "en";
  }
  const QString chaptersXml = dir.filePath("chapters.xml");
  const QString tagsXml = dir.filePath("tags.xml");
  ASSERT_EQ(chapters.SaveToXML(chaptersXml, false), "");
  QString error;
  tags.SaveToXML(tagsXml, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();

  const QString mkv =
      makeMatroskaFile(dir.filePath("editions.mkv"), {{"--chapters", chaptersXml, "--global-tags", tagsXml}});
  ASSERT_EQ(runProgram("mkvextract", {mkv, "chapters", dir.filePath("back-chapters.xml")}), 0);
  ASSERT_EQ(runProgram("mkvextract", {mkv, "tags", dir.filePath("back-tags.xml")}), 0);

  TMkChapters readChapters;
  ASSERT_EQ(readChapters.LoadFromXML(dir.filePath("back-chapters.xml"), false), "");
  ASSERT_EQ(readChapters.Count(), 3);
  QStringList titles;
  for (int e = 0; e < readChapters.Count(); ++e) titles << readChapters.GetEdition(e)->EditionUID;
  const QStringList uids = titles;
  EXPECT_EQ(uids[0], "9000000000000000000");

  TMkTags readTags;
  readTags.LoadFromXML(dir.filePath("back-tags.xml"), false, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  readTags.GetEditionTitles(titles);
  EXPECT_EQ(titles, (QStringList{names[0], names[1], uids[2]}));
}
