// The automatic focus and the editors' keys, in the started window with the default hotkeys:
// a click on a chapter (or tag) moves the focus into the field that shows it, and an editor key
// pressed next acts as its command instead of landing in the name. Once the user takes the
// field over (clicks into it, or types a key that is no command), every key is typed.
#include "editors/avchd/AvchdEditor.h"
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/ogg/OggEditor.h"
#include "mkvtools/tags/TagsEditor.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/stores/HotKeys.h"
#include "support/ChapterSetBuilder.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace quillon::test {
namespace {

const char kTagsXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue>"
    "</Targets><Simple><Name>TITLE</Name><String>Film</String></Simple></Tag></Tags>\n";

QString listNames(const TChapterList &list) {
  QStringList names;
  for (int row = 0; row < list.Count(); ++row) names << list.At(row)->Name;
  return names.join(u' ');
}

QString matroskaNames() {
  QStringList names;
  const TMatroskaTab *tab = Matroska ? Matroska->CurrentTab() : nullptr;
  if (tab && tab->Chapters->Count() > 0)
    for (const TChapterAtom *atom : tab->Chapters->Editions[0]->Chapters) names << atom->Name;
  return names.join(u' ');
}

// The values of the current tags tab's SimpleTags.
QString tagValues() {
  const TMT_TagsTab *tab = MT_Tags ? MT_Tags->CurrentTab() : nullptr;
  QString xml;
  if (!tab || !tab->Tags->SaveToXMLString(xml))
    return {};
  QStringList values;
  for (qsizetype at = xml.indexOf(QLatin1String("<String>")); at >= 0;
       at = xml.indexOf(QLatin1String("<String>"), at + 1)) {
    const qsizetype start = at + 8;
    values << xml.mid(start, xml.indexOf(u'<', start) - start);
  }
  return values.join(u' ');
}

class AutoFocusKeysTest : public ShellTest {
public:
  QLineEdit *field(const char *name) {
    QObject *control = window().component(QLatin1String(name));
    if (auto *labeled = qobject_cast<TLabeledEdit *>(control))
      return labeled->edit();
    return qobject_cast<QLineEdit *>(control);
  }
  void clickRow(QAbstractItemView *view, const QModelIndex &index) {
    ASSERT_TRUE(view && index.isValid());
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  }
  QString writeFileNamed(const char *name, const QByteArray &content) {
    writeFile(homeFile(QLatin1String(name)), content);
    return homeFile(QLatin1String(name));
  }

protected:
  void SetUp() override {
    ShellTest::SetUp();
    dialogs = scriptDialogs();
    m_store = std::make_unique<THotKeys>(homeFile(QStringLiteral("Hotkeys.qnh")));
    HotKeys = m_store.get();
    TFrm_uvo &form = window();
    ASSERT_TRUE(form.FormCreate());
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(autoFocusValues);  // the default
  }
  void TearDown() override {
    HotKeys = nullptr;
    m_store.reset();
    ShellTest::TearDown();
  }

  ScriptedDialogs *dialogs = nullptr;
  std::unique_ptr<THotKeys> m_store;
};

// One editor: its tab is opened and an element clicked that was not focused before (the
// focus moves into `field`); `key` is bound to a command there, and `state` shows the tab as
// far as the command changes it.
struct Case {
  const char *name;
  std::function<void(AutoFocusKeysTest &)> openAndClick;
  const char *field;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::function<QString()> state;
  QString stateBefore;
  QString stateAfterCommand;
  QString fieldAfterCommand;
  // After "J" and the same key typed into the field.
  QString fieldAfterTyping;
  QString stateAfterTyping;
};

const Case kCases[] = {
    {"Matroska: Shift+M moves the chapter up",
     [](AutoFocusKeysTest &test) {
       SwitchToEditor(QStringLiteral("qnMatroska"));
       const QString file = test.writeFileNamed("film.xml", {});
       buildSet(QStringLiteral("E Intro@0 Interlude@60"))->SaveToXML(file, false);
       LoadSystemRoutines().LoadChapterFile(file);
       TMatroskaTab *tab = Matroska->CurrentTab();
       tab->FocusPath({0, 0});
       test.clickRow(tab->Tree, tab->Model->IndexOfPath({0, 1}));
     },
     "Edt_ChapSet_Matroska_ChapterNamesName", Qt::Key_M, Qt::ShiftModifier, matroskaNames, "Intro Interlude",
     "Interlude Intro", "Interlude", "InterludeJm", "InterludeJm Intro"},
    {"OGG/OGM: R adds a chapter last",
     [](AutoFocusKeysTest &test) {
       SwitchToEditor(QStringLiteral("qnOGG"));
       LoadSystemRoutines().LoadChapterFile(
           test.writeFileNamed("film.txt",
                               "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\n"
                               "CHAPTER02=00:01:00.000\r\nCHAPTER02NAME=Interlude\r\n"));
       TOGGTab *tab = OGG->CurrentTab();
       tab->List->setCurrentIndex(tab->Model->index(0, 0));
       test.clickRow(tab->List, tab->Model->index(1, 0));
     },
     "LaE_qN_OGG_ChapName", Qt::Key_R, Qt::NoModifier, [] { return listNames(*OGG->CurrentTab()->Chapters); },
     "Intro Interlude", "Intro Interlude Chapter 03", "Chapter 03", "Chapter 03Jr",
     "Intro Interlude Chapter 03Jr"},
    {"multiAVCHD: R adds a chapter last",
     [](AutoFocusKeysTest &test) {
       SwitchToEditor(QStringLiteral("qnAVCHD"));
       LoadSystemRoutines().LoadChapterFile(test.writeFileNamed(
           "film.avchd.txt",
           "00:00:00.000\t \tIntro\t00:00:10.000\r\n00:01:00.000\t \tInterlude\t00:01:10.000\r\n"));
       TAVCHDTab *tab = AVCHD->CurrentTab();
       tab->List->setCurrentIndex(tab->Model->index(0, 0));
       test.clickRow(tab->List, tab->Model->index(1, 0));
     },
     "LaE_qN_AVCHD_ChapName1", Qt::Key_R, Qt::NoModifier,
     [] { return listNames(*AVCHD->CurrentTab()->Chapters); }, "Intro Interlude",
     "Intro Interlude Chapter 03", "Chapter 03", "Chapter 03Jr", "Intro Interlude Chapter 03Jr"},
    {"tags: D duplicates the SimpleTag",
     [](AutoFocusKeysTest &test) {
       SwitchToEditor(QStringLiteral("qnMTTags"));
       LoadSystemRoutines().LoadTagsFile(test.writeFileNamed("film.tags.xml", kTagsXml));
       TMT_TagsTab *tab = MT_Tags->CurrentTab();
       tab->FocusPath({0, 0, 0});
       test.clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0, 1}));
     },
     "LaE_MT_Edit_TagSimpleTag_StringBinary", Qt::Key_D, Qt::NoModifier, tagValues, "Film", "Film Film",
     "Film", "FilmJd", "Film FilmJd"},
};

TEST_F(AutoFocusKeysTest, AnEditorKeyAfterAClickActsAsItsCommandAndNeverLandsInTheField) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    c.openAndClick(*this);
    QLineEdit *edit = field(c.field);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(window().focusWidget(), edit) << "the click did not move the focus into the field";
    ASSERT_EQ(c.state(), c.stateBefore);
    const QString shown = edit->text();

    QTest::keyClick(edit, c.key, c.modifiers);
    EXPECT_EQ(c.state(), c.stateAfterCommand);
    EXPECT_EQ(window().focusWidget(), edit);
    EXPECT_EQ(edit->text(), c.fieldAfterCommand) << "shown before: " << shown.toStdString();

    // A key that is no command takes the field over: it and every key after it are typed.
    QTest::keyClicks(edit, QStringLiteral("J"));
    QTest::keyClick(edit, c.key, c.modifiers);
    EXPECT_EQ(edit->text(), c.fieldAfterTyping);
    EXPECT_EQ(c.state(), c.stateAfterTyping);
  }
}

TEST_F(AutoFocusKeysTest, AClickIntoTheFieldTakesItOver) {
  const Case &c = kCases[1];
  c.openAndClick(*this);
  QLineEdit *edit = field(c.field);
  ASSERT_EQ(window().focusWidget(), edit);
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_R);
  EXPECT_EQ(edit->text(), QStringLiteral("Interluder"));
  EXPECT_EQ(c.state(), QStringLiteral("Intro Interluder"));
}

}  // namespace
}  // namespace quillon::test
