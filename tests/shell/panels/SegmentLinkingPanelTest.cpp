// The segment linking panel offscreen against Matroska files made by the real mkvmerge, read by
// the program's own reader and by mkvextract: the chosen chapter's range, the whole file for a
// file without chapters, and failures that are reported instead of linking the whole file.
#include <QDir>

#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/time/TimeTexts.h"
#include "shell/panels/AuxiliaryWindowTestSupport.h"
#include "shell/panels/DiscListsPanel.h"
#include "shell/panels/SegmentLinkingPanel.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// One edition that is not ordered; "Main" holds a nested chapter.
constexpr const char *kChapters = R"(<?xml version="1.0" encoding="UTF-8"?>
<Chapters>
  <EditionEntry>
    <ChapterAtom><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>
      <ChapterDisplay><ChapterString>Intro</ChapterString></ChapterDisplay></ChapterAtom>
    <ChapterAtom><ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>
      <ChapterDisplay><ChapterString>Main</ChapterString></ChapterDisplay>
      <ChapterAtom><ChapterTimeStart>00:00:01.500000000</ChapterTimeStart>
        <ChapterDisplay><ChapterString>Scene</ChapterString></ChapterDisplay></ChapterAtom>
    </ChapterAtom>
    <ChapterAtom><ChapterTimeStart>00:00:02.500000000</ChapterTimeStart>
      <ChapterDisplay><ChapterString>End</ChapterString></ChapterDisplay></ChapterAtom>
  </EditionEntry>
</Chapters>
)";

// The fixture makes a Matroska file, asks the auxiliary window for a link and looks into its tree
// while it is open. A test first chooses the reader through qNMatroskaParser, then queues with
// whenShown what the user does, and only then calls link(), because the window runs modally inside
// that call. The pick that comes back carries the chosen range as texts, and an empty StartText
// means that nothing is to be linked.
class SegmentLinkingPanelTest : public AuxiliaryWindowTest {
protected:
  // The XML gives only start times, so any end a test expects has to be worked out by the program.
  QString withChapters() {
    const QString xml = homeFile(QStringLiteral("chapters-in.xml"));
    writeFile(xml, kChapters);
    return makeMatroskaFile(homeFile(QStringLiteral("linked.mkv")), {{QStringLiteral("--chapters"), xml}});
  }
  // Uses the program's own parser whichever reader the options select, so both readers are
  // measured against the same length in nanoseconds.
  static int64_t durationOf(const QString &file) {
    TMatroska_Parser reader(file, mpDuration);
    return reader.Duration;
  }
  // With showOnly the duration is passed as 0 and the file is not opened here, which lets a test
  // call this after deleting the file.
  TSegmentLinkPick link(const QString &file, bool showOnly = false) {
    return aux().PickSegmentLink(
        {.FileName = file, .ShowOnly = showOnly, .Duration = showOnly ? 0 : durationOf(file)});
  }
  TPanelTreeView *tree() { return aux().SegmentLinking()->View(); }
  // Walks down from the root by row numbers: {0, 1, 0} is the first edition, its second chapter
  // "Main", and the first chapter nested in that, "Scene". A row that does not exist yields an
  // invalid index, from which the next step would start at the root again, so paths must match the
  // tree.
  QModelIndex node(std::initializer_list<int> path) {
    QModelIndex index;
    for (int row : path) index = tree()->model()->index(row, 0, index);
    return index;
  }
  // node() returns column 0, so the wanted column is reached as a sibling in the same row. An
  // invalid index reads as an empty text.
  QString cell(std::initializer_list<int> path, int column) {
    const QModelIndex index = node(path);
    return index.sibling(index.row(), column).data().toString();
  }
};

}  // namespace

TEST_F(SegmentLinkingPanelTest, AChosenChapterGivesItsOwnRangeWithEitherReader) {
  const QString file = withChapters();
  const int64_t duration = durationOf(file);
  ASSERT_GT(duration, 0);
  const QString durationText = NsToTime(TimeFormat::Nanos, duration);
  for (const bool ownReader : {true, false}) {
    SCOPED_TRACE(ownReader ? "own reader" : "mkvextract");
    WindowOptions().qNMatroskaParser = ownReader;
    // The counter runs on across windows. Without the reset the second reader's pass would count 2
    // instead of 1.
    dialogs->modalShown = 0;
    whenShown([&] {
      EXPECT_EQ(aux().windowTitle(), GetCmpText(Cmp::MatroskaChapterSegmentLinking));
      // A failed ASSERT returns from this lambda only; the checks after link() still run.
      ASSERT_EQ(tree()->model()->rowCount(), 1);
      EXPECT_EQ(cell({0}, 0), GetCmpText(Cmp::EditionEntry));
      EXPECT_EQ(cell({0}, 2), durationText);
      // The edition was made ordered: every chapter has an end.
      EXPECT_EQ(cell({0, 0}, 2), QStringLiteral("00:00:01.000000000"));
      EXPECT_EQ(cell({0, 1, 0}, 0), QStringLiteral("Scene"));
      // "End" has no chapter after it, so its end is the length of the file.
      EXPECT_EQ(cell({0, 2}, 2), durationText);
      // An edition picks nothing.
      tree()->setCurrentIndex(node({0}));
      click("SpB_SegLink_Xbar_Link");
      EXPECT_TRUE(aux().isVisible());
      tree()->setCurrentIndex(node({0, 1, 0}));
      key(tree(), Qt::Key_Return);  // "Create Chapter Linking"
      EXPECT_FALSE(aux().isVisible());
    });
    const TSegmentLinkPick pick = link(file);
    EXPECT_EQ(dialogs->modalShown, 1);
    EXPECT_EQ(pick.StartText, QStringLiteral("00:00:01.500000000"));
    // "Scene" has no following sibling, so it ends where its parent "Main" ends, and that is the
    // start of "End" at 2.5 seconds.
    EXPECT_EQ(pick.EndText, QStringLiteral("00:00:02.500000000"));
    EXPECT_TRUE(pick.Message.isEmpty());
    EXPECT_EQ(pick.DurationText, durationText);
    ASSERT_TRUE(aux().HeldSegmentLink().has_value());
    EXPECT_TRUE(dialogs->shown.isEmpty());
  }
  // Shown again without reading the file; leaving without a choice links nothing.
  QFile::remove(file);
  // With the file gone, the tree can only come from the link held since the last pass.
  whenShown([&] {
    EXPECT_EQ(cell({0, 1}, 0), QStringLiteral("Main"));
    click("SpB_SegLink_Xbar_Exit");
  });
  EXPECT_TRUE(link(file, true).StartText.isEmpty());
  // One window from the loop's last pass and this one; the counter was not reset in between.
  EXPECT_EQ(dialogs->modalShown, 2);
}

// {reader, file} -> the whole file, or a reported failure; the window never opens.
TEST_F(SegmentLinkingPanelTest, NoChaptersLinksTheWholeFileAndFailuresAreReported) {
  const QString plain = makeMatroskaFile(homeFile(QStringLiteral("plain.mkv")));
  const QString broken = homeFile(QStringLiteral("broken.mkv"));
  // 4096 letters x hold no Matroska header, so both readers have to fail on the file.
  writeFile(broken, QByteArray(4096, 'x'));
  struct Case {
    const char *name;
    bool ownReader;
    QString file;
    bool wholeFile;
  };
  const Case cases[] = {
      {"own reader, no chapters", true, plain, true},
      {"mkvextract, no chapters", false, plain, true},
      {"own reader, not Matroska", true, broken, false},
      {"mkvextract fails", false, broken, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    WindowOptions().qNMatroskaParser = c.ownReader;
    dialogs->shown.clear();
    // The duration is a fixed 3 seconds, since the broken file has none that could be measured.
    const TSegmentLinkPick pick = aux().PickSegmentLink({.FileName = c.file, .Duration = 3000000000});
    EXPECT_EQ(dialogs->modalShown, 0);
    EXPECT_FALSE(aux().HeldSegmentLink().has_value());
    if (c.wholeFile) {
      EXPECT_EQ(pick.StartText, QStringLiteral("00:00:00.000000000"));
      // The own reader takes the length from the file itself, while with mkvextract the end is the
      // duration passed in, here 00:00:03.000000000.
      EXPECT_EQ(pick.EndText, NsToTime(TimeFormat::Nanos, c.ownReader ? durationOf(c.file) : 3000000000));
      EXPECT_EQ(pick.Message, u' ' + GetDlgText(Dlg::NoChaptersFoundThereforeEntire));
      EXPECT_TRUE(dialogs->shown.isEmpty());
    } else {
      EXPECT_TRUE(pick.StartText.isEmpty());
      ASSERT_EQ(dialogs->shown.size(), 1);
    }
  }
}

TEST_F(SegmentLinkingPanelTest, MkvextractWritesIntoAPrivateFolder) {
  const QString tools = homeFile(QStringLiteral("tools"));
  QDir().mkpath(tools);
  const FakeTool extract = writeFakeTool(tools, QStringLiteral("mkvextract"));
  SetMKVToolNixFolder(tools);
  // A user's file of the name mkvextract is asked to write stays as it is.
  const QString usersFile = homeFile(QStringLiteral("chapters.xml"));
  writeFile(usersFile, "mine");
  // Makes the home folder the current one, so a bare output name would land on the user's
  // chapters.xml.
  QDir::setCurrent(home());
  WindowOptions().qNMatroskaParser = false;
  const TSegmentLinkPick pick =
      aux().PickSegmentLink({.FileName = homeFile(QStringLiteral("x.mkv")), .Duration = 1000000000});
  // Put back before the first ASSERT, which could leave the test early and keep the fake tool set
  // for later tests.
  SetMKVToolNixFolder(QString());
  const QStringList arguments = extract.recordedArguments();
  ASSERT_EQ(arguments.size(), 3);
  EXPECT_EQ(arguments[1], QStringLiteral("chapters"));
  // A relative path would resolve against the current folder, home, and so fail the next check.
  const QString folder = QFileInfo(arguments[2]).absolutePath();
  EXPECT_NE(QDir(folder), QDir(home()));
  EXPECT_NE(QDir(folder), QDir(QCoreApplication::applicationDirPath()));
  EXPECT_FALSE(QFileInfo::exists(folder));  // gone afterwards
  EXPECT_EQ(readFile(usersFile), QByteArray("mine"));
  EXPECT_EQ(pick.StartText, QStringLiteral("00:00:00.000000000"));  // it wrote nothing: no chapters
}
