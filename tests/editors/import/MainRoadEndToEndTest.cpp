// The main road with the real program on a real X display (Xvfb), driven by keys as a user
// would with xdotool: `quillon movie.mkv` opens the file into the Matroska editor, Ctrl+I
// appends an OGM chapter text through the file dialog, Ctrl+S saves into the Matroska file
// with mkvpropedit, and mkvextract reads the chapters back.
#include "support/ProgramOnDisplay.h"

namespace quillon::test {
namespace {

using MainRoadEndToEndTest = ProgramOnDisplayTest;

TEST_F(MainRoadEndToEndTest, OpenAppendSaveIntoTheMatroskaFileAndReadBack) {
  const QString chapters = homeFile(QStringLiteral("in.xml"));
  writeFile(chapters, R"(<?xml version="1.0"?>
<Chapters><EditionEntry>
<ChapterAtom><ChapterTimeStart>00:00:00.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Intro</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>
<ChapterAtom><ChapterTimeStart>00:00:01.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Middle</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>
</EditionEntry></Chapters>
)");
  const QString movie = makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")), {{"--chapters", chapters}});
  const QString extra = homeFile(QStringLiteral("extra.txt"));
  writeFile(extra, "CHAPTER01=00:00:02.000\nCHAPTER01NAME=Appended\n");
  ASSERT_EQ(mkvextractChapterNames(movie), (QStringList{"Intro", "Middle"}));

  startProgram({movie});
  const QString window = waitForMainWindow();
  ASSERT_FALSE(window.isEmpty());

  // Append Files: the file dialog opens with its name field focused.
  keys(window, {"key", "ctrl+i"});
  const QString dialog = waitForOtherWindow(window);
  ASSERT_FALSE(dialog.isEmpty());
  keys(dialog, {"type", "--delay", "5", extra});
  keys(dialog, {"key", "Return"});
  ASSERT_TRUE(pollUntil([&] { return visibleWindows() == QStringList{window}; }));

  // Save File writes the chapters into the Matroska file.
  keys(window, {"key", "ctrl+s"});
  EXPECT_TRUE(pollUntil([&] { return mkvextractChapterNames(movie).contains(QStringLiteral("Appended")); }));
  closeProgram();
  EXPECT_EQ(mkvextractChapterNames(movie), (QStringList{"Intro", "Middle", "Appended"}));
}

}  // namespace
}  // namespace quillon::test
