// A Matroska file whose chapter language a damaged byte made no tag ("en" became "e?"), in the
// started window: it opens with a warning that names the chapter, and Ctrl+S into the file is
// refused with the chapter and the value named before mkvpropedit runs, the file left as it was.
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "support/FixturePage.h"
#include "support/MatroskaEdits.h"

namespace quillon::test {
namespace {

const char kChapters[] = R"(<?xml version="1.0"?>
<Chapters><EditionEntry>
<ChapterAtom><ChapterTimeStart>00:00:00.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Intro</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>
<ChapterAtom><ChapterTimeStart>00:00:01.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Middle</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>
</EditionEntry></Chapters>
)";

class LanguageNoTagSaveTest : public StartedWindowTest {
protected:
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    StartedWindowTest::TearDown();
  }
};

TEST_F(LanguageNoTagSaveTest, OpensWithAWarningAndCtrlSNamesTheChapterBeforeMkvpropeditRuns) {
  writeFile(homeFile("in.xml"), kChapters);
  const QString movie = makeMatroskaFile(homeFile("movie.mkv"), {{"--chapters", homeFile("in.xml")}});
  QByteArray bytes = readFile(movie);
  const ElementParts language = partsOf(bytes, 0x437D, 1);  // the second chapter's "en"
  ASSERT_EQ(bytes.at(qsizetype(language.at.last)), 'n');
  bytes[qsizetype(language.at.last)] = '?';
  writeFile(movie, bytes);
  const FakeTool mkvpropedit = writeFakeTool(homeFile("tools"), "mkvpropedit");
  SetMKVToolNixFolder(homeFile("tools"));

  SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(movie);
  TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->Chapters->GetEdition(0)->Chapters.Count(), 2);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_TRUE(dialogs->shown[0].text.contains(R"(The chapter 2 of edition 1 has the language "e?")"))
      << dialogs->shown[0].text.toStdString();

  dialogs->shown.clear();
  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  awaitMatroskaWrite();
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_TRUE(dialogs->shown[0].text.contains(
      R"(Chapter 1.2 "Middle" has the language "e?", which is no valid IETF BCP 47 language tag)"))
      << dialogs->shown[0].text.toStdString();
  EXPECT_TRUE(mkvpropedit.recordedArguments().isEmpty());
  EXPECT_EQ(readFile(movie), bytes);
}

}  // namespace
}  // namespace quillon::test
