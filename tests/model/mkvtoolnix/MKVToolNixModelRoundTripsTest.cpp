// The chapter and tags models travel through the real programs: written as XML, put into a
// file with mkvpropedit, extracted with mkvextract and read back into a model.
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/tags/MatroskaTags.h"
#include "support/TestSupport.h"

using namespace quillon;
using namespace quillon::test;

// Checks that the chapter and tag models come back unchanged after a trip through the installed
// MKVToolNix programs. Each test builds a model, saves it as XML, writes that into a small
// Matroska file with PropEdit(), extracts it again with ExtractChaptersTags() and loads the result
// into a second model for comparison. The fixture clears the folder setting so the programs are
// found on PATH, and a missing program fails the test in SetUp before its body runs. The values
// sit at the edges, with UIDs beyond the signed 64-bit range and text with quotes and non-ASCII
// letters.
class MTXWithModels : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    SetMKVToolNixFolder(QString());
    ASSERT_TRUE(MKVmergeExists() && MKVextractExists() && MKVpropeditExists())
        << "MKVToolNix is not installed";
  }
};

TEST_F(MTXWithModels, TagsSurviveTheRoundTripWithExactUIDs) {
  const QString file = makeMatroskaFile(homeFile("film.mkv"));
  TMTX identify;
  ASSERT_TRUE(identify.IdentifyTracks(file));
  ASSERT_EQ(identify.Identification.Tracks.size(), 1u);
  // Taken from the file itself, so that the tag points at a track that exists, and kept as text so
  // that no digit can be lost.
  const QString trackUID = identify.Identification.Tracks[0].UID;

  TMkTags tags;
  TTagClass *movie = tags.InsertTags(0)->InsertTag(0);
  movie->GetTargets()->TargetTypeValue = "50";
  // Simple tags start at index 1 here. One is inserted, and the count read back below is 2.
  TSimpleTagClass *title = movie->InsertSimpleTag(1);
  title->Name = "TITLE";
  // The quotes, the dash and the umlaut test both the XML escaping and the UTF-8 encoding along
  // the way.
  title->Value = "Film \"Eins\" – ä";
  title->LanguageIETF = "de";
  TTagClass *track = tags.GetTags(0)->InsertTag(1);
  track->GetTargets()->TargetTypeValue = "30";
  track->GetTargets()->InsertTarget(0, tkTrackUID, trackUID);
  TSimpleTagClass *comment = track->InsertSimpleTag(1);
  comment->Name = "COMMENT";
  comment->Value = "second";
  QString error;
  tags.SaveToXML(homeFile("tags.xml"), error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();

  TMTX write;
  ASSERT_TRUE(write.PropEdit(file, {}, {}, homeFile("tags.xml"))) << write.ErrorText.toStdString();
  TMTX extract;
  ASSERT_TRUE(extract.ExtractChaptersTags(file, home(), true, false)) << extract.ErrorText.toStdString();
  ASSERT_NE(extract.TagsXML, nullptr);

  TMkTags readBack;
  // Loads from the document that is already in memory. get() merely lends the pointer, so extract
  // must outlive this call.
  readBack.LoadFromXML(QString(), false, error, extract.TagsXML.get());
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  ASSERT_EQ(readBack.Count(), 1);
  const TTagsClass *source = readBack.GetTags(0);
  ASSERT_EQ(source->Count(), 2);
  const TTagClass *readMovie = source->GetTag(0);
  EXPECT_EQ(readMovie->GetTargets()->TargetTypeValue, "50");
  ASSERT_EQ(readMovie->Count(), 2);
  EXPECT_EQ(readMovie->GetSimpleTag(1)->Name, "TITLE");
  EXPECT_EQ(readMovie->GetSimpleTag(1)->Value, "Film \"Eins\" – ä");
  EXPECT_EQ(readMovie->GetSimpleTag(1)->LanguageIETF, "de");
  const TTagClass *readTrack = source->GetTag(1);
  ASSERT_EQ(readTrack->GetTargets()->Count(), 1);
  EXPECT_EQ(readTrack->GetTargets()->GetTarget(0)->Kind, tkTrackUID);
  EXPECT_EQ(readTrack->GetTargets()->GetTarget(0)->UID, trackUID);
  EXPECT_EQ(readTrack->GetSimpleTag(1)->Value, "second");
}

TEST_F(MTXWithModels, ChaptersSurviveTheRoundTripAndCanBeRemoved) {
  const QString file = makeMatroskaFile(homeFile("film.mkv"));
  TMkChapters chapters;
  // The edition UID is the largest unsigned 64-bit value; passing through a signed type anywhere
  // would change it.
  chapters.AddEdition(0, false, false, true, 18446744073709551615ull);
  const struct {
    uint64_t uid;
    int64_t start;
    const char *name;
  } atoms[] = {{1, 0, "Anfang"}, {9223372036854775809ull, 1500000000, "Mitte – ä"}, {42, 2000000000, "Ende"}};
  // The atoms are added in list order at {0, i}, position i of edition 0, and are read back by the
  // same index. The second UID, 9223372036854775809, is 2^63 + 1, and its start of 1500000000 ns
  // is 1.5 seconds.
  for (int i = 0; i < 3; ++i) {
    TChapterAtom *atom = chapters.AddChapter({0, i}, atoms[i].uid, 0, 0, true, false);
    ASSERT_NE(atom, nullptr);
    atom->SetStartNs(atoms[i].start);
    atom->InsertDisplay(0, QString::fromUtf8(atoms[i].name), "de");
  }
  // SaveToXML() returns the error text, so an empty string is success. LoadFromXML() below works
  // the same way.
  ASSERT_EQ(chapters.SaveToXML(homeFile("chapters.xml"), false), QString());

  TMTX write;
  ASSERT_TRUE(write.PropEdit(file, homeFile("chapters.xml"), {}, {})) << write.ErrorText.toStdString();
  TMTX extract;
  ASSERT_TRUE(extract.ExtractChaptersTags(file, home(), false, true)) << extract.ErrorText.toStdString();
  ASSERT_NE(extract.ChaptersXML, nullptr);
  // Tags were not requested, so their document must stay null.
  EXPECT_EQ(extract.TagsXML, nullptr);

  TMkChapters readBack;
  ASSERT_EQ(readBack.LoadFromXML(*extract.ChaptersXML, false, false), QString());
  ASSERT_EQ(readBack.Count(), 1);
  const TEditionEntry *edition = readBack.GetEdition(0);
  EXPECT_EQ(edition->EditionUID, "18446744073709551615");
  ASSERT_EQ(edition->Chapters.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const TChapterAtom *atom = edition->GetChapter(i);
    EXPECT_EQ(atom->ChapterUID, QString::number(atoms[i].uid));
    EXPECT_EQ(atom->StartNs, atoms[i].start);
    ASSERT_EQ(atom->Displays.Count(), 1);
    EXPECT_EQ(atom->GetDisplay(0)->ChapterString, QString::fromUtf8(atoms[i].name));
  }

  TMTX remove;
  // The remove marker deletes the chapters, while the empty tags value leaves the tags alone.
  ASSERT_TRUE(remove.PropEdit(file, MTXRemoveElement, {}, {})) << remove.ErrorText.toStdString();
  TMTX none;
  // With no chapters left there is nothing to read back, so the extraction fails and does not
  // return an empty document.
  EXPECT_FALSE(none.ExtractChaptersTags(file, home(), false, true));
  EXPECT_EQ(none.ErrorCode, TMTX::ErrExtractedUnreadable);
}
