// The chapter tools reached by the editors' keys in the started window, as a newcomer meets
// them: what the tools change reaches the chapter file only when the user saves.
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "support/ChapterSetBuilder.h"

#include <QComboBox>
#include <QTest>

namespace quillon::test {
namespace {

class ChapterToolKeysTest : public StartedWindowTest {
protected:
  // A chapter file opened in the Matroska editor, its chapter `row` clicked as the user does.
  TMatroskaTab *openAndClick(const QString &file, const QString &set, int row) {
    SwitchToEditor(QStringLiteral("qnMatroska"));
    EXPECT_TRUE(buildSet(set)->SaveToXML(file, false).isEmpty());
    LoadSystemRoutines().LoadChapterFile(file);
    TMatroskaTab *tab = Matroska ? Matroska->CurrentTab() : nullptr;
    if (tab)
      clickRow(tab->Tree, tab->Model->IndexOfPath({0, row}));
    return tab;
  }
  static QStringList namesIn(const TMkChapters &set) {
    QStringList names;
    for (const TChapterAtom *atom : set.Editions[0]->Chapters) names << atom->Name;
    return names;
  }
};

// "Special tools: Action and Exit" (Ctrl+Enter) on the naming page names the chapters and
// closes the page, as it does for the other tools: it saves nothing, neither into the tab's
// file nor by asking for one.
TEST_F(ChapterToolKeysTest, NamingByTheActionKeyLeavesSavingToTheUser) {
  struct Case {
    const char *name;
    bool withFile;
  };
  for (const Case &c : {Case{"a tab of a chapter file", true}, Case{"a tab without a file", false}}) {
    SCOPED_TRACE(c.name);
    const QString file = homeFile(QStringLiteral("named.xml"));
    TMatroskaTab *tab = openAndClick(file, QStringLiteral("E Intro@0 Middle@60"), 0);
    ASSERT_NE(tab, nullptr);
    if (!c.withFile) {
      press(Qt::Key_N, Qt::ControlModifier);  // "New"
      tab = Matroska->CurrentTab();
      ASSERT_TRUE(tab->FilePath().isEmpty());
      tab->Tree->setFocus();
      press(Qt::Key_R);  // "Add Chapter last", twice
      press(Qt::Key_R);
      clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0}));
    }
    const QByteArray before = readFile(file);
    const qsizetype fileDialogs = dialogs->fileRequests.size();
    press(Qt::Key_2);  // "Chapter Naming"
    ASSERT_EQ(OpenFeatureSheet, 2);
    QLineEdit *name = field("CoB_ChapNaming_Name1");
    QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Act"));
    press(Qt::Key_Return, Qt::ControlModifier);  // "Special Tools OK and Exit"

    EXPECT_EQ(OpenFeatureSheet, 0);
    EXPECT_TRUE(namesIn(*tab->Chapters).first().startsWith(QLatin1String("Act")))
        << namesIn(*tab->Chapters).join(u',').toStdString();
    EXPECT_EQ(readFile(file), before) << "the chapter file was written";
    EXPECT_EQ(dialogs->fileRequests.size(), fileDialogs) << "a save dialog was shown";
    EXPECT_TRUE(tab->Modified());
  }
}

}  // namespace
}  // namespace quillon::test
