// A UID mistyped in the started window, as a user does it (a letter typed after the UID, Tab):
// the element keeps the UID it had, so that tags and links that point at it keep matching, the
// box says so, and the saved file holds that UID. Only an element without a sound UID of its
// own (one used twice) gets a new UID, and then the box announces it.
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"

#include <QTest>

namespace quillon::test {
namespace {

const char kChapters[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters><EditionEntry><EditionUID>123456789</EditionUID>"
    "<ChapterAtom><ChapterUID>111</ChapterUID><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>A</ChapterString></ChapterDisplay></ChapterAtom>"
    "<ChapterAtom><ChapterUID>222</ChapterUID><ChapterTimeStart>00:01:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>B</ChapterString></ChapterDisplay></ChapterAtom>"
    "</EditionEntry></Chapters>\n";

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
  QStringList buttonsOf(const TMessageDialog &box) {
    QStringList labels;
    for (const TDialogButton &button : box.buttons) labels << button.label;
    return labels;
  }
};

TEST_F(RefusedUidTest, AMistypedUidPutsBackTheOneTheElementHad) {
  SwitchToEditor(QStringLiteral("qnMatroska"));
  const QString file = homeFile(QStringLiteral("film.xml"));
  writeFile(file, kChapters);
  FileImportHost()->LoadChapterFile(file);
  TMatroskaTab *tab = MatroskaEditor()->CurrentTab();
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

}  // namespace
}  // namespace quillon::test
