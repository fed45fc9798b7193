// A UID mistyped in the started window, as a user does it (a letter typed after the UID, Tab):
// the element keeps the UID it had, so that tags and links that point at it keep matching, the
// box says so, and the saved file holds that UID. Only an element without a sound UID of its
// own (one used twice) gets a new UID, and then the box announces it.
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "support/FixturePage.h"
#include "support/TwoChapterXml.h"

#include <QTest>

namespace quillon::test {
namespace {

class RefusedUidTest : public StartedWindowTest {
protected:
  // Types `text` at the end of a field the user clicks into, then leaves it with Tab.
  void typeAtEndAndLeave(const char *name, const QString &text) {
    QLineEdit *edit = field(name);
    ASSERT_NE(edit, nullptr) << name;
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
  }
  // Replaces the text of a field the user clicks into, then leaves it with Tab.
  void replaceAndLeave(const char *name, const QString &text) {
    QLineEdit *edit = field(name);
    ASSERT_NE(edit, nullptr) << name;
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
  }
  QStringList buttonsOf(const TMessageDialog &box) {
    QStringList labels;
    for (const TDialogButton &button : box.buttons) labels << button.label;
    return labels;
  }
};

TEST_F(RefusedUidTest, AMistypedUidPutsBackTheOneTheElementHad) {
  SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
  const QString file = homeFile(QStringLiteral("film.xml"));
  writeFile(file, kTwoChapterXml);
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
  TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
  ASSERT_NE(tab, nullptr);

  struct Case {
    const char *name;
    ChapterPath element;
    const char *field;
    const char *kept;
  };
  for (const Case &c : {Case{"EditionUID", {0}, "LaE_qN_XML_Edition_UID", "123456789"},
                        Case{"ChapterUID", {0, 0}, "LaE_ChapSet_Matroska_Chapter_UID", "111"}}) {
    SCOPED_TRACE(c.name);
    dialogs->shown.clear();
    clickRow(tab->Tree, tab->Model->IndexOfPath(c.element));
    typeAtEndAndLeave(c.field, QStringLiteral("x"));
    EXPECT_EQ(field(c.field)->text(), QLatin1String(c.kept));
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, GetDlgText(Dlg::InvalidUid));
    EXPECT_TRUE(dialogs->shown[0].text.contains(GetDlgText(Dlg::LastValidValueKept)))
        << dialogs->shown[0].text.toStdString();
    EXPECT_EQ(buttonsOf(dialogs->shown[0]), QStringList{QStringLiteral("OK")});
  }

  // A chapter whose UID another chapter uses too has none of its own to put back: a new one.
  tab->Chapters->AtomOfPath({0, 1})->ChapterUID = QStringLiteral("111");
  dialogs->shown.clear();
  clickRow(tab->Tree, tab->Model->IndexOfPath({0, 1}));
  typeAtEndAndLeave("LaE_ChapSet_Matroska_Chapter_UID", QStringLiteral("x"));
  const QString fresh = field("LaE_ChapSet_Matroska_Chapter_UID")->text();
  EXPECT_TRUE(IsUIDSet(fresh)) << fresh.toStdString();
  EXPECT_NE(fresh, QStringLiteral("111"));
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(buttonsOf(dialogs->shown[0]), QStringList{GetDlgText(Dlg::NewUidGenerate)});

  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  const QByteArray saved = readFile(file);
  EXPECT_TRUE(saved.contains("<EditionUID>123456789</EditionUID>")) << saved.toStdString();
  EXPECT_TRUE(saved.contains("<ChapterUID>111</ChapterUID>")) << saved.toStdString();
  EXPECT_TRUE(saved.contains("<ChapterUID>" + fresh.toUtf8() + "</ChapterUID>")) << saved.toStdString();
}

// A typed UID is judged by the rule the file is read with: an EditionUID is unique among the
// editions, a ChapterUID within its edition. A UID that rule allows never pops the box, and a
// stored UID that it allows is put back after a refused text.
TEST_F(RefusedUidTest, AUidIsUniqueWhereTheLoadWantsItUnique) {
  SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
  const QString file = homeFile(QStringLiteral("two.xml"));
  writeFile(file,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters>"
            "<EditionEntry><EditionUID>123456789</EditionUID>"
            "<ChapterAtom><ChapterUID>111</ChapterUID><ChapterTimeStart>00:00:00.000000000</"
            "ChapterTimeStart></ChapterAtom>"
            "<ChapterAtom><ChapterUID>222</ChapterUID><ChapterTimeStart>00:01:00.000000000</"
            "ChapterTimeStart></ChapterAtom>"
            "</EditionEntry><EditionEntry><EditionUID>111</EditionUID>"
            "<ChapterAtom><ChapterUID>111</ChapterUID><ChapterTimeStart>00:00:00.000000000</"
            "ChapterTimeStart></ChapterAtom>"
            "<ChapterAtom><ChapterUID>333</ChapterUID><ChapterTimeStart>00:01:00.000000000</"
            "ChapterTimeStart></ChapterAtom>"
            "</EditionEntry></Chapters>\n");
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
  TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->Chapters->Count(), 2);
  ASSERT_EQ(tab->Chapters->AtomOfPath({1, 0})->ChapterUID, QStringLiteral("111"));  // the load kept it

  struct Case {
    const char *name;
    ChapterPath element;
    const char *field;
    const char *typed;
    const char *shown;    // what the field holds after Tab
    const char *refusal;  // the box's caption, none when the UID is taken
  };
  const char *editionUID = "LaE_qN_XML_Edition_UID";
  const char *chapterUID = "LaE_ChapSet_Matroska_Chapter_UID";
  for (const Case &c : {
           Case{"an edition may have a chapter's UID", {1}, editionUID, "222", "222", nullptr},
           Case{"a chapter may have the UID of one in another edition",
                {1, 1},
                chapterUID,
                "222",
                "222",
                nullptr},
           Case{"a chapter UID used in another edition is sound: put back",
                {1, 0},
                chapterUID,
                "x",
                "111",
                "InvalidUid"},
           Case{"not twice in one edition", {1, 1}, chapterUID, "111", "222", "DuplicateUid"},
           Case{"not twice among the editions", {1}, editionUID, "123456789", "222", "DuplicateUid"},
       }) {
    SCOPED_TRACE(c.name);
    dialogs->shown.clear();
    clickRow(tab->Tree, tab->Model->IndexOfPath(c.element));
    replaceAndLeave(c.field, QLatin1String(c.typed));
    EXPECT_EQ(field(c.field)->text(), QLatin1String(c.shown));
    if (!c.refusal) {
      EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.value(0).text.toStdString();
      continue;
    }
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption,
              GetDlgText(QLatin1String(c.refusal) == u"InvalidUid" ? Dlg::InvalidUid : Dlg::DuplicateUid));
    EXPECT_EQ(buttonsOf(dialogs->shown[0]), QStringList{QStringLiteral("OK")});
  }

  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  const QByteArray saved = readFile(file);
  EXPECT_TRUE(saved.contains("<EditionUID>222</EditionUID>")) << saved.toStdString();
  EXPECT_EQ(saved.count("<ChapterUID>111</ChapterUID>"), 2) << saved.toStdString();
  EXPECT_EQ(saved.count("<ChapterUID>222</ChapterUID>"), 2) << saved.toStdString();
}

}  // namespace
}  // namespace quillon::test
