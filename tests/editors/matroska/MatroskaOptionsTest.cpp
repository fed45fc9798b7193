// The editor's keys of section "ChapEdit_Matroska": read with their fallbacks, written back in
// the file's order after the chapter model's keys.
#include "editors/EditorTestSupport.h"

#include "editors/matroska/MatroskaOptions.h"
#include "shell/ProgramFolderSetter.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsFrame.h"

#include <QFile>

namespace quillon::test {
namespace {

// Checks how one settings section travels from ini file to option values and back. The fixture
// points the program's settings path at an ini file in the test's home folder and resets the
// settings registry before and after each test. The test writes a small file, reads it, checks the
// resulting option values, then deletes the file and writes the settings again from memory. A
// helper lists a section's keys in file order, so the new file can be compared with the expected
// sequence.
class MatroskaOptionsFile : public MatroskaEditorTest {
protected:
  void SetUp() override {
    MatroskaEditorTest::SetUp();
    ResetSettingsRegistry();
    SetProgramFolder(&TProgramFolders::SettingsFile, homeFile(QStringLiteral("Quillon.ini")));
  }
  void TearDown() override {
    ResetSettingsRegistry();
    SetProgramFolder(&TProgramFolders::SettingsFile, {});
    MatroskaEditorTest::TearDown();
  }
  // The keys of a section in file order.
  QStringList keysOf(const QString &section) {
    const QString text = QString::fromUtf8(readFile(ProgramFolders().SettingsFile));
    const qsizetype start = text.indexOf(u'[' + section + u']');
    // A section that is absent gives an empty list, which the caller's size check then reports.
    if (start < 0)
      return {};
    QStringList keys;
    // The split relies on CRLF line ends; the first piece is the section header itself and is
    // skipped.
    for (const QString &line : text.mid(start).split(QStringLiteral("\r\n")).mid(1)) {
      // Stopping at the next header keeps the keys of later sections out of the list and the
      // count.
      if (line.startsWith(u'['))
        break;
      if (line.contains(u'='))
        keys << line.section(u'=', 0, 0);
    }
    return keys;
  }
};

TEST_F(MatroskaOptionsFile, ReadsWithFallbacksAndWritesInFileOrder) {
  // The file holds only some keys, and several values are unusable on purpose, so one read covers
  // missing keys, unknown words and numbers out of range.
  writeFile(ProgramFolders().SettingsFile,
            "[Quillon]\r\n[ChapEdit_Matroska]\r\n"
            "DuplicateInsertTypeChapter=sideways\r\n"
            "autoChapNumbering=ntIndexed\r\n"
            "autoChapNumLenght=300\r\n"
            "SegmentLinkingTimes=qnoALL\r\n"
            "ColWidthName=200\r\n"
            "ColShowXMLIndex=0\r\n"
            "NamesColPosLanguage=0\r\n"
            "useComments=0\r\n"
            "LastDir=/films\r\n");
  ASSERT_EQ(ReadSettings().toStdString(), "");
  const TMatroskaOptions &o = MatroskaOptions();
  // The file's word "sideways" is no known choice, so the fallback 3 is taken, which is later
  // written as ditAfter.
  EXPECT_EQ(o.DuplicateInsertTypeChapter, 3);
  // This key is not in the file at all, so 1 is its fallback.
  EXPECT_EQ(o.DuplicateInsertTypeEdition, 1);
  EXPECT_EQ(o.autoChapNumbering, 3);
  // Wrapping 300 into a byte would give 44, so 255 tells the two apart.
  EXPECT_EQ(o.autoChapNumLenght, 255);  // held in one byte: clamped, not wrapped
  EXPECT_EQ(o.SegmentLinkingTimes, 7);
  EXPECT_EQ(o.ColWidth[mcName], 200);
  EXPECT_EQ(o.ColWidthNameUserSet, 200);  // defaults to the Name width just read
  EXPECT_FALSE(o.ColShow[mcXMLIndex]);
  // The file says 0, yet the value held after reading is 1.
  EXPECT_EQ(o.NamesColPosLanguage, 1);
  EXPECT_FALSE(o.useComments);
  EXPECT_EQ(o.LastDir.toStdString(), "/films");
  // Comments off reach the window at once.
  EXPECT_TRUE(window().comp<QWidget>(QStringLiteral("LaE_qN_XML_Edition_Comment"))->isHidden());

  // A file written afresh shows the order the writer gives (a file that has the keys already
  // keeps its own order).
  QFile::remove(ProgramFolders().SettingsFile);
  ASSERT_TRUE(WriteSettings());
  const QStringList keys = keysOf(QStringLiteral("ChapEdit_Matroska"));
  const QStringList expectedStart = {"UIDDigitsMin",
                                     "UIDDigitsMax",
                                     "autoChapTime_itLast",
                                     "autoChapTimeDuration",
                                     "CalcOrderedEndTimes",
                                     "LastEndTimeAsDuration",
                                     "DefaultEdition_Only1",
                                     "autoFirstEdition",
                                     "autoFirstChap",
                                     "DuplicateInsertTypeEdition",
                                     "DuplicateInsertTypeChapter",
                                     "autoChapNamed",
                                     "autoChapName",
                                     "autoChapLangIETF",
                                     "autoChapNameFirst",
                                     "autoChapNumbering",
                                     "autoChapNumLenght",
                                     "SegmentLinkingTimes",
                                     "useComments",
                                     "useNodeIcons",
                                     "ColResizeAll",
                                     "ColMainNameFix",
                                     "ColWidthXMLIndex",
                                     "ColWidthName",
                                     "ColWidthNameUserSet",
                                     "ColWidthTimeStart"};
  // Stops the test on a short list, which also keeps the start position of the tail comparison
  // below from going negative.
  ASSERT_GE(keys.size(), expectedStart.size());
  EXPECT_EQ(keys.mid(0, expectedStart.size()), expectedStart);
  const QStringList expectedEnd = {
      "ProcsColShowComment", "LoadTagsToo",       "AllowNonOrderedEditionOptions",
      "SaveToMKV_KeepXML",   "SaveToMKV_XMLName", "LastDir"};
  EXPECT_EQ(keys.mid(keys.size() - expectedEnd.size()), expectedEnd);
  // The two lists name 26 and 6 keys; the 30 between them are covered only by this total of 62, so
  // a key added or dropped there changes the sum.
  EXPECT_EQ(keys.size(), 7 + 55);
  const QString text = QString::fromUtf8(readFile(ProgramFolders().SettingsFile));
  // Key order says nothing about values, so the text is searched too; the line end in the pattern
  // rules out a longer word that merely begins the same.
  EXPECT_TRUE(text.contains(QStringLiteral("DuplicateInsertTypeChapter=ditAfter\r\n")));
  // The 7 that was read from qnoALL is written under another name, so this value's text differs
  // between reading and writing.
  EXPECT_TRUE(text.contains(QStringLiteral("SegmentLinkingTimes=qnoChapter\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("autoChapNumbering=ntIndexed\r\n")));
}

}  // namespace
}  // namespace quillon::test
