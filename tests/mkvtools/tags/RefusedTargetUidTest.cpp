// A target UID the UID edit refuses, confirmed in the started window as a user does it (Enter,
// Shift+Enter, the UID bar's + button with each mouse button): the Targets keep their UIDs,
// since a refused text taken as "0" would make the Tag apply to every edition or track, and the
// status bar says why. The saved file holds no UID the user did not give.
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsEditor.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/Controls.h"
#include "support/FixturePage.h"
#include "support/MatroskaTagsTestSupport.h"

#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace quillon::test {
namespace {

const char kTagsXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tags><Tag><Targets>"
    "<TargetTypeValue>50</TargetTypeValue><EditionUID>7</EditionUID></Targets>"
    "<Simple><Name>TITLE</Name><String>Film</String></Simple></Tag></Tags>\n";

class RefusedTargetUidTest : public StartedWindowTest {
protected:
  TMT_TagsTab *openTags(const QString &file) {
    SwitchToEditor(MainWindow, QStringLiteral("qnMTTags"));
    writeFile(file, kTagsXml);
    HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(file);
    return WindowPage<TMT_Tags>()->CurrentTab();
  }
  // Clicks into the UID edit and replaces its text by typing.
  void typeUid(const QString &text) {
    QLineEdit *edit = field("LaE_MT_Edit_TagTargetUID");
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      QTest::keyClick(edit, Qt::Key_Delete);
    else
      QTest::keyClicks(edit, text);
  }
  QString statusText() { return comp<TStatusBar>("StB_uvo")->panelText(); }
  QString tags(const TMT_TagsTab &tab) { return tagsDump(*tab.Tags); }
  int uidRows() { return comp<QTreeWidget>("LiV_MT_Edit_TagTargetUIDs")->topLevelItemCount(); }
};

TEST_F(RefusedTargetUidTest, EveryWayOfConfirmingRefusesTheSameTexts) {
  const QString file = homeFile(QStringLiteral("film.tags.xml"));
  TMT_TagsTab *tab = openTags(file);
  ASSERT_NE(tab, nullptr);
  const QString before = tags(*tab);
  ASSERT_EQ(before, QStringLiteral("S|T 50 - E:7|. TITLE=Film @und *"));
  clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0, 0}));
  ASSERT_EQ(uidRows(), 1);

  QWidget *add = comp("SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add");
  const struct {
    const char *name;
    std::function<void()> confirm;
  } ways[] = {
      {"Enter", [this] { press(Qt::Key_Return); }},
      {"Shift+Enter", [this] { press(Qt::Key_Return, Qt::ShiftModifier); }},
      {"+ left", [add] { QTest::mouseClick(add, Qt::LeftButton); }},
      {"+ right", [add] { QTest::mouseClick(add, Qt::RightButton); }},
      {"+ middle", [add] { QTest::mouseClick(add, Qt::MiddleButton); }},
  };
  const char *refused[] = {"1003x", "-5", "0123", "00", " 12", "12 ", "+3", "x", "18446744073709551616"};
  for (const auto &way : ways) {
    for (const char *text : refused) {
      SCOPED_TRACE(std::string(way.name) + " \"" + text + "\"");
      ShowStatus(nullptr, clBtnFace, QString(), false);
      typeUid(QLatin1String(text));
      way.confirm();
      EXPECT_EQ(tags(*tab), before);
      EXPECT_EQ(uidRows(), 1);
      EXPECT_TRUE(statusText().contains(GetDlgText(Dlg::InvalidUid))) << statusText().toStdString();
      EXPECT_TRUE(statusText().contains(QLatin1String(text))) << statusText().toStdString();
    }
  }
  // The largest UID is taken, and so is an empty edit as "0" (the Tag for everything), by Enter.
  typeUid(QStringLiteral("18446744073709551615"));
  press(Qt::Key_Return);
  typeUid(QString());
  press(Qt::Key_Return);
  EXPECT_EQ(tags(*tab), QStringLiteral("S|T 50 - E:7 E:18446744073709551615 E:0|. TITLE=Film @und *"));

  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  const QByteArray saved = readFile(file);
  EXPECT_EQ(saved.count("<EditionUID>"), 3) << saved.toStdString();
  EXPECT_TRUE(saved.contains("<EditionUID>7</EditionUID>")) << saved.toStdString();
}

}  // namespace
}  // namespace quillon::test
