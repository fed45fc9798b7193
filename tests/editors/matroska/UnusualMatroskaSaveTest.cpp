// Valid but unusual Matroska files that other programs leave (a second Chapters element, a
// SeekHead entry that points to a Void) and a chapter whose ChapterSegmentUID runs into the next
// element, opened in the started window, a chapter renamed, and saved with Ctrl+S through the
// real mkvpropedit: mkvextract then reads what it read before, with the new name.
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/EbmlWriter.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "support/FixturePage.h"
#include "support/MatroskaEdits.h"

#include <functional>

namespace quillon::test {
namespace {

namespace e = ebml;

// One edition with two chapters. "Alpha" carries the ChapterSegmentUID that the two damaged cases
// below let run on into what follows it.
const char kChapters[] = R"(<?xml version="1.0"?>
<Chapters>
  <EditionEntry>
    <EditionUID>1001</EditionUID>
    <ChapterAtom>
      <ChapterUID>11</ChapterUID>
      <ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>
      <ChapterSegmentUID format="hex">00112233445566778899aabbccddeeff</ChapterSegmentUID>
      <ChapterDisplay><ChapterString>Alpha</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay>
    </ChapterAtom>
    <ChapterAtom>
      <ChapterUID>12</ChapterUID>
      <ChapterTimeStart>00:00:02.000000000</ChapterTimeStart>
      <ChapterDisplay><ChapterString>Beta</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay>
    </ChapterAtom>
  </EditionEntry>
</Chapters>
)";

// The tags are not edited anywhere in the test. They are there to show that writing the chapters
// leaves the file's other elements as they were.
const char kTags[] = R"(<?xml version="1.0"?>
<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue></Targets>
<Simple><Name>TITLE</Name><String>Film</String></Simple></Tag></Tags>
)";

// A Chapters element of one edition, as another program writes it beside those a file holds.
QByteArray otherChapters() {
  // Start times are nanoseconds, as Matroska stores them: 7000000000 is 7 s. The UIDs 31, 32 and
  // 3003 differ from the 11, 12 and 1001 of kChapters, so the two Chapters elements share no UID.
  const auto atom = [](uint64_t uid, uint64_t start, const QString &name) {
    return e::element(0xB6, e::uintElement(0x73C4, uid) + e::uintElement(0x91, start) +
                                e::element(0x80, e::textElement(0x85, name) + e::textElement(0x437C, "eng")));
  };
  return e::element(0x1043A770, e::element(0x45B9, e::uintElement(0x45BC, 3003) +
                                                       atom(31, 7000000000, QStringLiteral("Zeta")) +
                                                       atom(32, 8000000000, QStringLiteral("Eta"))));
}

// The chapters as the chapter XML reader reads what mkvextract writes, as text.
QString extractedChapters(const QString &movie, const QString &xml,
                          const std::function<void(TMkChapters &)> &edit = {}) {
  // Both sides of the later comparison take this same way through mkvextract, the XML reader and
  // SaveToText, so differences in mere XML layout cannot count. The checks are EXPECT and not
  // ASSERT because the function returns a value.
  writeFile(xml, mkvextractChapters(movie));
  TMkChapters chapters;
  EXPECT_EQ(chapters.LoadFromXML(xml, false), "");
  if (edit)
    edit(chapters);
  QString text;
  EXPECT_TRUE(chapters.SaveToText(text)) << text.toStdString();
  return text;
}

class UnusualMatroskaSaveTest : public StartedWindowTest {
protected:
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    StartedWindowTest::TearDown();
  }
};

TEST_F(UnusualMatroskaSaveTest, CtrlSKeepsWhatMkvextractReadsAndWritesTheRename) {
  writeFile(homeFile("in.xml"), kChapters);
  writeFile(homeFile("tags.xml"), kTags);
  // The file is made once, and each case alters its own copy of these bytes.
  const QByteArray made = readFile(makeMatroskaFile(
      homeFile("made.mkv"), {{"--chapters", homeFile("in.xml"), "--global-tags", homeFile("tags.xml")}}));
  const struct {
    const char *name;
    std::function<QByteArray(const QByteArray &)> make;
    // Edition first, then chapter, both from 0. The made file has a single edition, so {1, 0}
    // exists only if the chapters of both Chapters elements were loaded into one set.
    ChapterPath renamed;  // the path of the chapter renamed
    bool damage;          // the file is damaged: the load says so
  } cases[] = {
      {"a second Chapters element before the Chapters",
       [](const QByteArray &file) { return withElementInVoid(file, 1, otherChapters()); },
       {1, 0},
       false},
      {"a second Chapters element after the SeekHead",
       [](const QByteArray &file) { return withElementInVoid(file, 0, otherChapters()); },
       {0, 1},
       false},
      {"the SeekHead's entry for the Chapters pointing to a Void",
       [](const QByteArray &file) { return withSeekEntryToVoid(file, 0x1043A770, 1); },
       {0, 1},
       false},
      {"a ChapterSegmentUID that runs into the next chapter",
       [](const QByteArray &file) { return withSegmentUIDRunningOn(file, 0, 5); },
       {0, 1},
       true},
      {"a ChapterSegmentUID that runs to the end of the next chapter",
       [](const QByteArray &file) { return withSegmentUIDRunningOn(file, 0, 20); },
       {0, 0},
       true},
  };
  SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Cut to 24 characters, the first two case names give the same file name, and so do the last
    // two. Each case therefore writes its file anew before it reads or loads it.
    const QString movie = homeFile(QStringLiteral("%1.mkv").arg(QLatin1String(c.name).left(24)));
    writeFile(movie, c.make(made));
    // Used twice: on the set read from mkvextract, to build the expected text, and on the editor's
    // own set. Both sides thus get exactly the same change, in the display and in the chapter's
    // Name.
    const auto rename = [&](TMkChapters &chapters) {
      TChapterAtom *atom = chapters.AtomOfPath(c.renamed);
      ASSERT_NE(atom, nullptr);
      atom->GetDisplay(0)->ChapterString = QStringLiteral("Renamed");
      atom->Name = atom->GetDisplay(0)->ChapterString;
    };
    // Must be read before the save, while the file still holds what the other program left.
    const QString expected = extractedChapters(movie, homeFile("before.xml"), rename);
    const QByteArray tagsBefore = mkvextractTags(movie);
    // A failed ASSERT in rename leaves just that lambda, so this check stops the test if the name
    // did not arrive.
    ASSERT_TRUE(expected.contains("Renamed"));

    dialogs->shown.clear();
    HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(movie);
    TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
    ASSERT_NE(tab, nullptr);
    // The list was cleared right before the load, so it counts the load's messages alone: one for
    // a damaged file, none for a merely unusual one.
    EXPECT_EQ(dialogs->shown.size(), c.damage ? 1 : 0);
    for (const auto &shown : dialogs->shown) EXPECT_FALSE(shown.text.isEmpty());
    rename(*tab->Chapters);
    // The set was changed behind the tree's back, so the tree is reset before the save.
    tab->ResetTree();

    dialogs->shown.clear();
    press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
    // The checks below read the file from disk and so have to wait for the write.
    awaitMatroskaWrite();
    for (const auto &shown : dialogs->shown) ADD_FAILURE() << shown.text.toStdString();
    EXPECT_FALSE(tab->Modified());
    // Covers the whole chapter content, so a lost second Chapters element or a changed damaged
    // chapter fails here as much as a missing rename.
    EXPECT_EQ(extractedChapters(movie, homeFile("after.xml")), expected);
    EXPECT_EQ(mkvextractTags(movie), tagsBefore);
  }
}

}  // namespace
}  // namespace quillon::test
