// The automatic focus and the editors' keys, in the started window with the default hotkeys:
// a click on a chapter (or tag) moves the focus into the field that shows it, and an editor key
// pressed next acts as its command instead of landing in the name. Meanwhile the field draws no
// text cursor: the user sees that typing does not go there. Once the user takes the field over
// (clicks into it, or types a key that is no command), every key is typed; a key that takes it
// over replaces what it showed. A field a command focuses shows its text selected, and is
// brought into view first.
#include "editors/avchd/AvchdEditor.h"
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/ogg/OggEditor.h"
#include "mkvtools/tags/TagsEditor.h"
#include "model/chapters/MatroskaChapters.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "support/ChapterSetBuilder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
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
  const TMatroskaTab *tab = MatroskaEditor() ? MatroskaEditor()->CurrentTab() : nullptr;
  if (tab && tab->Chapters->Count() > 0)
    for (const TChapterAtom *atom : tab->Chapters->Editions[0]->Chapters) names << atom->Name;
  return names.join(u' ');
}

// The values of the current tags tab's SimpleTags.
QString tagValues() {
  const TMT_TagsTab *tab = TagsEditor() ? TagsEditor()->CurrentTab() : nullptr;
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

// Whether the field draws its text cursor: its picture differs from the one it has while it
// takes no typing (the cursor does not blink in these tests, so a shown cursor is drawn).
bool showsCursor(QLineEdit *edit) {
  const QImage shown = edit->grab().toImage();
  const bool readOnly = edit->isReadOnly();
  edit->setReadOnly(true);
  const QImage withoutCursor = edit->grab().toImage();
  edit->setReadOnly(readOnly);
  return shown != withoutCursor;
}

class AutoFocusKeysTest : public StartedWindowTest {
public:
  using StartedWindowTest::clickRow;
  QString writeFileNamed(const char *name, const QByteArray &content) {
    writeFile(homeFile(QLatin1String(name)), content);
    return homeFile(QLatin1String(name));
  }

protected:
  void SetUp() override {
    // A blinking cursor would be drawn or not by the time of the picture.
    m_flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    StartedWindowTest::SetUp();
    ASSERT_TRUE(WindowOptions().autoFocusValues);  // the default
  }
  void TearDown() override {
    StartedWindowTest::TearDown();
    QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
  }

private:
  int m_flashTime = 0;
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
  // After "J" and the same key typed into the field: "J" took it over and replaced its text.
  QString fieldAfterTyping;
  QString stateAfterTyping;
};

const Case kCases[] = {
    {"Matroska: Shift+M moves the chapter up",
     [](AutoFocusKeysTest &test) {
       SwitchToEditor(QStringLiteral("qnMatroska"));
       const QString file = test.writeFileNamed("film.xml", {});
       buildSet(QStringLiteral("E Intro@0 Interlude@60"))->SaveToXML(file, false);
       FileImportHost()->LoadChapterFile(file);
       TMatroskaTab *tab = MatroskaEditor()->CurrentTab();
       tab->FocusPath({0, 0});
       test.clickRow(tab->Tree, tab->Model->IndexOfPath({0, 1}));
     },
     "Edt_ChapSet_Matroska_ChapterNamesName", Qt::Key_M, Qt::ShiftModifier, matroskaNames, "Intro Interlude",
     "Interlude Intro", "Interlude", "Jm", "Jm Intro"},
    {"OGG/OGM: R adds a chapter last",
     [](AutoFocusKeysTest &test) {
       SwitchToEditor(QStringLiteral("qnOGG"));
       FileImportHost()->LoadChapterFile(
           test.writeFileNamed("film.txt",
                               "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\n"
                               "CHAPTER02=00:01:00.000\r\nCHAPTER02NAME=Interlude\r\n"));
       TOGGTab *tab = OggEditor()->CurrentTab();
       tab->List->setCurrentIndex(tab->Model->index(0, 0));
       test.clickRow(tab->List, tab->Model->index(1, 0));
     },
     "LaE_qN_OGG_ChapName", Qt::Key_R, Qt::NoModifier,
     [] { return listNames(*OggEditor()->CurrentTab()->Chapters); }, "Intro Interlude",
     "Intro Interlude Chapter 03", "Chapter 03", "Jr", "Intro Interlude Jr"},
    {"multiAVCHD: R adds a chapter last",
     [](AutoFocusKeysTest &test) {
       SwitchToEditor(QStringLiteral("qnAVCHD"));
       FileImportHost()->LoadChapterFile(test.writeFileNamed(
           "film.avchd.txt",
           "00:00:00.000\t \tIntro\t00:00:10.000\r\n00:01:00.000\t \tInterlude\t00:01:10.000\r\n"));
       TAVCHDTab *tab = AvchdEditor()->CurrentTab();
       tab->List->setCurrentIndex(tab->Model->index(0, 0));
       test.clickRow(tab->List, tab->Model->index(1, 0));
     },
     "LaE_qN_AVCHD_ChapName1", Qt::Key_R, Qt::NoModifier,
     [] { return listNames(*AvchdEditor()->CurrentTab()->Chapters); }, "Intro Interlude",
     "Intro Interlude Chapter 03", "Chapter 03", "Jr", "Intro Interlude Jr"},
    {"tags: D duplicates the SimpleTag",
     [](AutoFocusKeysTest &test) {
       SwitchToEditor(QStringLiteral("qnMTTags"));
       TagsLoadHost()->LoadTagsFileToTab(test.writeFileNamed("film.tags.xml", kTagsXml));
       TMT_TagsTab *tab = TagsEditor()->CurrentTab();
       tab->FocusPath({0, 0, 0});
       test.clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0, 1}));
     },
     "LaE_MT_Edit_TagSimpleTag_StringBinary", Qt::Key_D, Qt::NoModifier, tagValues, "Film", "Film Film",
     "Film", "Jd", "Film Jd"},
};

TEST_F(AutoFocusKeysTest, AnEditorKeyAfterAClickActsAsItsCommandAndNeverLandsInTheField) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    c.openAndClick(*this);
    QLineEdit *edit = field(c.field);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(window().focusWidget(), edit) << "the click did not move the focus into the field";
    ASSERT_EQ(c.state(), c.stateBefore);
    EXPECT_FALSE(showsCursor(edit)) << "a cursor is shown where typing does not go";
    const QString shown = edit->text();

    QTest::keyClick(edit, c.key, c.modifiers);
    EXPECT_EQ(c.state(), c.stateAfterCommand);
    EXPECT_EQ(window().focusWidget(), edit);
    EXPECT_EQ(edit->text(), c.fieldAfterCommand) << "shown before: " << shown.toStdString();
    EXPECT_FALSE(showsCursor(edit));

    // A key that is no command takes the field over: it replaces the text, and it and every key
    // after it are typed where the cursor now shows.
    QTest::keyClicks(edit, QStringLiteral("J"));
    EXPECT_TRUE(showsCursor(edit));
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

// The names of the first edition's chapters in a chapter file.
QString namesInFile(const QString &file) {
  TMkChapters set;
  if (!set.LoadFromXML(file, false).isEmpty() || set.Count() == 0)
    return QStringLiteral("unreadable");
  QStringList names;
  for (const TChapterAtom *atom : set.Editions[0]->Chapters) names << atom->Name;
  return names.join(u' ');
}

// A field a key command focuses shows its text selected: a name typed there replaces the old
// one instead of being added to it, and is what the saved file holds. An edition clicked shows
// its UID field without a cursor as well, while the tree's keys act.
TEST_F(AutoFocusKeysTest, AFieldAKeyFocusesReplacesItsTextWithWhatIsTyped) {
  SwitchToEditor(QStringLiteral("qnMatroska"));
  const QString file = writeFileNamed("film.xml", {});
  buildSet(QStringLiteral("E Intro@0 Interlude@60"))->SaveToXML(file, false);
  FileImportHost()->LoadChapterFile(file);
  TMatroskaTab *tab = MatroskaEditor()->CurrentTab();
  ASSERT_NE(tab, nullptr);

  clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0}));
  clickRow(tab->Tree, tab->Model->IndexOfPath({0}));
  QLineEdit *uid = field("LaE_qN_XML_Edition_UID");
  ASSERT_EQ(window().focusWidget(), uid);
  EXPECT_FALSE(showsCursor(uid));

  clickRow(tab->Tree, tab->Model->IndexOfPath({0, 1}));
  QLineEdit *name = field("Edt_ChapSet_Matroska_ChapterNamesName");
  ASSERT_EQ(window().focusWidget(), name);
  press(Qt::Key_Escape);  // "Back To Main Component"
  ASSERT_EQ(window().focusWidget(), tab->Tree);
  press(Qt::Key_Return);  // "Focus - Chapter Name"
  ASSERT_EQ(window().focusWidget(), name);
  EXPECT_EQ(name->selectedText(), QStringLiteral("Interlude"));
  QTest::keyClicks(name, QStringLiteral("Act 2"));
  EXPECT_EQ(matroskaNames(), QStringLiteral("Intro Act 2"));

  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  EXPECT_EQ(namesInFile(file), QStringLiteral("Intro Act 2"));
}

// With the tag profiles in front, a SimpleTag added by its key brings the element sheet with its
// value field back into view: the value then typed there is the one saved.
TEST_F(AutoFocusKeysTest, ANewSimpleTagShowsItsValueFieldOverTheTagProfiles) {
  SwitchToEditor(QStringLiteral("qnMTTags"));
  const QString file = writeFileNamed("film.tags.xml", kTagsXml);
  TagsLoadHost()->LoadTagsFileToTab(file);
  TMT_TagsTab *tab = TagsEditor()->CurrentTab();
  ASSERT_NE(tab, nullptr);
  auto *settings = comp<QTabWidget>("PgC_MT_Edit_Settings");
  clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0, 1}));
  press(Qt::Key_Y, Qt::ControlModifier);  // "Open Tags Profiles"
  ASSERT_EQ(settings->currentWidget(), comp("TaS_MT_Edit_MTProfiles"));
  clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0, 1}));
  ASSERT_EQ(window().focusWidget(), tab->Tree);

  press(Qt::Key_E);  // "Add SimpleTag Last"
  EXPECT_EQ(settings->currentWidget(), comp("TaS_MT_Edit_MkTags"));
  QLineEdit *value = field("LaE_MT_Edit_TagSimpleTag_StringBinary");
  ASSERT_TRUE(value->isVisible());
  EXPECT_EQ(window().focusWidget(), value);
  EXPECT_FALSE(showsCursor(value));

  QTest::mouseClick(value, Qt::LeftButton, {}, value->rect().center());
  QTest::keyClicks(value, QStringLiteral("Paris"));
  EXPECT_EQ(tagValues(), QStringLiteral("Film Paris"));
  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  EXPECT_TRUE(readFile(file).contains("<String>Paris</String>")) << readFile(file).toStdString();
}

}  // namespace
}  // namespace quillon::test
