// The automatic focus and the editors' keys, in the started window at its default size
// (990x620) with the default hotkeys: a click on a chapter (or tag) moves the focus into the
// field that shows it, in view, with its text cursor, and what the user types there is the new
// name, whatever its letters: the list's single keys ("S" save as, Shift+S save, "P" play, "E"
// add) act only while the focus is in the list itself. Its keys with Ctrl or Alt act from the
// field until the user takes it over. A field a command focuses shows its text selected.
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
#include "support/FixturePage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

#include <functional>

namespace quillon::test {
namespace {

const char kTwoTagsXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue>"
    "</Targets><Simple><Name>TITLE</Name><String>Intro</String></Simple>"
    "<Simple><Name>SUBTITLE</Name><String>Interlude</String></Simple></Tag></Tags>\n";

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
  const TMatroskaTab *tab = WindowPage<TMatroska>() ? WindowPage<TMatroska>()->CurrentTab() : nullptr;
  if (tab && tab->Chapters->Count() > 0)
    for (const TChapterAtom *atom : tab->Chapters->Editions[0]->Chapters) names << atom->Name;
  return names.join(u' ');
}

// The values of the current tags tab's SimpleTags.
QString tagValues() {
  const TMT_TagsTab *tab = WindowPage<TMT_Tags>() ? WindowPage<TMT_Tags>()->CurrentTab() : nullptr;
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

// Whether the field draws its text cursor: its picture differs from the one it has when it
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
  using StartedWindowTest::press;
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

// One editor: its tab is opened from `file` with two elements, and `click` clicks one of them as
// the user does (the focus moves into `field`); `state` shows the two elements' names.
struct Case {
  const char *name;
  const char *file;
  std::function<void(AutoFocusKeysTest &, const QString &)> open;
  std::function<void(AutoFocusKeysTest &, int)> click;
  const char *field;
  std::function<QString()> state;
  // The list or tree of the current tab and the index of an element's row in it.
  std::function<QAbstractItemView *()> view;
  std::function<QModelIndex(int row)> row;
  // The tabs and elements of the editor: a command run by a typed letter changes them.
  std::function<QString()> shape;
};

// The count of each element of the current tags tab, by its XML tag.
QString tagsShape() {
  const TMT_TagsTab *tab = WindowPage<TMT_Tags>() ? WindowPage<TMT_Tags>()->CurrentTab() : nullptr;
  QString xml;
  if (!tab || !tab->Tags->SaveToXMLString(xml))
    return {};
  return QStringLiteral("%1 tabs, %2 Tags, %3 Tag, %4 Simple")
      .arg(WindowPage<TMT_Tags>()->TabCount())
      .arg(xml.count(QLatin1String("<Tags>")))
      .arg(xml.count(QLatin1String("<Tag>")))
      .arg(xml.count(QLatin1String("<Simple>")));
}

QString matroskaShape() {
  const TMatroska *editor = WindowPage<TMatroska>();
  const TMatroskaTab *tab = editor ? editor->CurrentTab() : nullptr;
  if (!tab)
    return {};
  QStringList editions;
  for (int e = 0; e < tab->Chapters->Count(); ++e)
    editions << QString::number(tab->Chapters->Editions[e]->Chapters.Count());
  return QStringLiteral("%1 tabs, chapters per edition: %2").arg(editor->TabCount()).arg(editions.join(u' '));
}

template <class Editor>
QString flatShape() {
  const Editor *editor = WindowPage<Editor>();
  return QStringLiteral("%1 tabs, %2 chapters")
      .arg(editor->TabCount())
      .arg(editor->CurrentTab()->Chapters->Count());
}

const Case kCases[] = {
    {"Matroska", "film.xml",
     [](AutoFocusKeysTest &, const QString &file) {
       SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
       buildSet(QStringLiteral("E Intro@0 Interlude@60"))->SaveToXML(file, false);
       HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
     },
     [](AutoFocusKeysTest &test, int row) {
       TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
       test.clickRow(tab->Tree, tab->Model->IndexOfPath({0, row}));
     },
     "Edt_ChapSet_Matroska_ChapterNamesName", matroskaNames,
     [] { return static_cast<QAbstractItemView *>(WindowPage<TMatroska>()->CurrentTab()->Tree); },
     [](int row) {
       return WindowPage<TMatroska>()->CurrentTab()->Model->IndexOfPath({0, row});
     },
     matroskaShape},
    {"OGG/OGM", "film.txt",
     [](AutoFocusKeysTest &, const QString &file) {
       SwitchToEditor(MainWindow, QStringLiteral("qnOGG"));
       writeFile(file,
                 "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\n"
                 "CHAPTER02=00:01:00.000\r\nCHAPTER02NAME=Interlude\r\n");
       HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
     },
     [](AutoFocusKeysTest &test, int row) {
       TOGGTab *tab = WindowPage<TOGG>()->CurrentTab();
       test.clickRow(tab->List, tab->Model->index(row, 0));
     },
     "LaE_qN_OGG_ChapName", [] { return listNames(*WindowPage<TOGG>()->CurrentTab()->Chapters); },
     [] { return static_cast<QAbstractItemView *>(WindowPage<TOGG>()->CurrentTab()->List); },
     [](int row) { return WindowPage<TOGG>()->CurrentTab()->Model->index(row, 0); }, flatShape<TOGG>},
    {"multiAVCHD", "film.avchd.txt",
     [](AutoFocusKeysTest &, const QString &file) {
       SwitchToEditor(MainWindow, QStringLiteral("qnAVCHD"));
       writeFile(file,
                 "00:00:00.000\t \tIntro\t00:00:10.000\r\n00:01:00.000\t \tInterlude\t00:01:10.000\r\n");
       HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
     },
     [](AutoFocusKeysTest &test, int row) {
       TAVCHDTab *tab = WindowPage<TAVCHD>()->CurrentTab();
       test.clickRow(tab->List, tab->Model->index(row, 0));
     },
     "LaE_qN_AVCHD_ChapName1", [] { return listNames(*WindowPage<TAVCHD>()->CurrentTab()->Chapters); },
     [] { return static_cast<QAbstractItemView *>(WindowPage<TAVCHD>()->CurrentTab()->List); },
     [](int row) { return WindowPage<TAVCHD>()->CurrentTab()->Model->index(row, 0); }, flatShape<TAVCHD>},
    {"tags", "film.tags.xml",
     [](AutoFocusKeysTest &, const QString &file) {
       SwitchToEditor(MainWindow, QStringLiteral("qnMTTags"));
       writeFile(file, kTwoTagsXml);
       HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(file);
     },
     [](AutoFocusKeysTest &test, int row) {
       TMT_TagsTab *tab = WindowPage<TMT_Tags>()->CurrentTab();
       test.clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0, 1 + row}));
     },
     "LaE_MT_Edit_TagSimpleTag_StringBinary", tagValues,
     [] { return static_cast<QAbstractItemView *>(WindowPage<TMT_Tags>()->CurrentTab()->Tree); },
     [](int row) {
       return WindowPage<TMT_Tags>()->CurrentTab()->Model->IndexOfPath({0, 0, 1 + row});
     },
     tagsShape},
};

// Types a text as a keyboard does: a capital letter with Shift.
void typeText(QWidget *widget, const QString &text) {
  for (const QChar c : text) {
    const char letter = char(c.toLatin1());
    QTest::keyClick(widget, letter, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

// Whether the whole field is in view: no part of it is hidden by the panel that scrolls it.
bool wholeInView(QWidget *widget) {
  return widget->isVisible() && widget->visibleRegion().boundingRect() == widget->rect();
}

TEST_F(AutoFocusKeysTest, ANameTypedAfterAClickIsTheNameWhateverItsLetters) {
  struct Typing {
    int row;
    const char *word;
    const char *namesAfter;
  };
  // "Scene": Shift+S saves, c copies, e adds a chapter; "Qe": Q adds an edition (Shift+Q);
  // "Epilogue": E with Shift adds an edition, p plays, l and g are keys of other lists.
  const Typing typings[] = {
      {1, "Scene", "Intro Scene"}, {0, "Qe", "Qe Scene"}, {1, "Epilogue", "Qe Epilogue"}};
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    const QString file = homeFile(QLatin1String(c.file));
    c.open(*this, file);
    const QByteArray onDisk = readFile(file);
    ASSERT_FALSE(onDisk.isEmpty());
    ASSERT_EQ(c.state(), QStringLiteral("Intro Interlude"));
    for (const Typing &typing : typings) {
      SCOPED_TRACE(typing.word);
      c.click(*this, typing.row);
      QCoreApplication::processEvents();  // the window handles the click: its panel is laid out
      QLineEdit *edit = field(c.field);
      ASSERT_NE(edit, nullptr);
      ASSERT_EQ(window().focusWidget(), edit) << "the click did not move the focus into the field";
      EXPECT_TRUE(wholeInView(edit)) << "the focused field is not in view";
      EXPECT_TRUE(showsCursor(edit)) << "the focused field shows no cursor";
      typeText(edit, QLatin1String(typing.word));
      EXPECT_EQ(edit->text(), QLatin1String(typing.word));
      EXPECT_EQ(window().focusWidget(), edit);
      EXPECT_EQ(c.state(), QLatin1String(typing.namesAfter));
    }
    EXPECT_EQ(readFile(file), onDisk) << "a typed letter wrote the file";
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.first().text.toStdString();
    EXPECT_TRUE(dialogs->fileRequests.isEmpty()) << "a typed letter asked for a file";
    dialogs->shown.clear();
    dialogs->fileRequests.clear();
  }
}

// Types a text where the keyboard is, key by key, as a user does: a capital letter with Shift.
// A key that moved the focus sends the next one to the new place.
void typeWhereFocused(const QString &text) {
  for (const QChar c : text) {
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    QTest::keyClick(focus, char(c.toLatin1()), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

// A shown column other than the first one: a click there lands on the row beside its main cell.
int anotherColumn(QAbstractItemView *view) {
  const QHeaderView *header = qobject_cast<QTreeView *>(view)->header();
  for (int visual = 1; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (!header->isSectionHidden(logical) && header->sectionSize(logical) > 0)
      return logical;
  }
  return 0;
}

// Every way a click lands on a row whose element the panel shows already (no focus change of
// the list fills the panel then): the keyboard goes to the element's field all the same, and a
// name typed after the click, whose letters are the list's single-key commands (E, D, r, Q, W
// insert, duplicate or add), is the name and nothing else.
TEST_F(AutoFocusKeysTest, AClickOnTheRowAlreadyShownGivesTheKeyboardToItsField) {
  struct Route {
    const char *name;
    const char *word;
    std::function<void(AutoFocusKeysTest &, const Case &)> reach;  // ends with the click on row 1
  };
  const auto escapeToTheList = [](AutoFocusKeysTest &test, const Case &c) {
    test.press(Qt::Key_Escape);  // "Back To Main Component"
    ASSERT_EQ(QApplication::focusWidget(), c.view()) << "Escape did not give the keyboard back to the list";
  };
  const Route routes[] = {
      {"the same row again after Escape", "Edelweiss",
       [&](AutoFocusKeysTest &test, const Case &c) {
         test.clickRow(c.view(), c.row(1));
         escapeToTheList(test, c);
         test.clickRow(c.view(), c.row(1));
       }},
      {"the same row again after its name was typed", "Drittens",
       [](AutoFocusKeysTest &test, const Case &c) {
         test.clickRow(c.view(), c.row(1));
         typeWhereFocused(QStringLiteral("Kapitel"));
         test.clickRow(c.view(), c.row(1));
       }},
      {"the same row twice", "Qualle",
       [](AutoFocusKeysTest &test, const Case &c) {
         test.clickRow(c.view(), c.row(1));
         test.clickRow(c.view(), c.row(1));
       }},
      {"another column of the row after Escape", "Wolke",
       [&](AutoFocusKeysTest &test, const Case &c) {
         test.clickRow(c.view(), c.row(1));
         escapeToTheList(test, c);
         QAbstractItemView *view = c.view();
         const QModelIndex cell = c.row(1).siblingAtColumn(anotherColumn(view));
         ASSERT_NE(cell.column(), 0);
         test.clickRow(view, cell);
       }},
      {"the same row after Escape and a key that moved nothing", "rot",
       [&](AutoFocusKeysTest &test, const Case &c) {
         test.clickRow(c.view(), c.row(1));
         escapeToTheList(test, c);
         test.press(Qt::Key_Shift);
         test.clickRow(c.view(), c.row(1));
       }},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    const QString file = homeFile(QLatin1String(c.file));
    c.open(*this, file);
    const QByteArray onDisk = readFile(file);
    ASSERT_EQ(c.state(), QStringLiteral("Intro Interlude"));
    const QString shape = c.shape();
    for (const Route &route : routes) {
      SCOPED_TRACE(route.name);
      route.reach(*this, c);
      QCoreApplication::processEvents();
      EXPECT_EQ(window().focusWidget(), field(c.field)) << "the click left the keyboard elsewhere";
      typeWhereFocused(QLatin1String(route.word));
      EXPECT_EQ(window().focusWidget(), field(c.field));
      EXPECT_EQ(c.state(), QStringLiteral("Intro ") + QLatin1String(route.word));
      EXPECT_EQ(c.shape(), shape) << "a typed letter ran a command";
      EXPECT_EQ(readFile(file), onDisk) << "a typed letter wrote the file";
      EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.first().text.toStdString();
      dialogs->shown.clear();
      dialogs->fileRequests.clear();
    }
  }
}

// Right after opening, one row is current already (the first chapter of a list, the edition of
// a Matroska tree): the very first click on it gives the keyboard to its field.
TEST_F(AutoFocusKeysTest, TheFirstClickOnTheRowCurrentSinceOpeningGivesTheKeyboardToItsField) {
  struct Expected {
    const char *field;
    const char *names;  // after "Neue Harmonie" was typed
  };
  const Expected expected[] = {
      {"LaE_qN_XML_Edition_UID", "Intro Interlude"},  // an edition's UID takes no letters
      {"LaE_qN_OGG_ChapName", "Neue Harmonie Interlude"},
      {"LaE_qN_AVCHD_ChapName1", "Neue Harmonie Interlude"},
      {"LaE_MT_Edit_TagSimpleTag_StringBinary", "Neue Harmonie Interlude"},
  };
  static_assert(std::size(expected) == std::size(kCases));
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case &c = kCases[i];
    SCOPED_TRACE(c.name);
    const QString file = homeFile(QLatin1String(c.file));
    c.open(*this, file);
    const QString shape = c.shape();
    QAbstractItemView *view = c.view();
    ASSERT_TRUE(view->currentIndex().isValid()) << "no row is current after opening";
    clickRow(view, view->currentIndex());
    QCoreApplication::processEvents();
    EXPECT_EQ(window().focusWidget(), field(expected[i].field)) << "the click left the keyboard elsewhere";
    typeWhereFocused(QStringLiteral("Neue Harmonie"));
    EXPECT_EQ(c.state(), QLatin1String(expected[i].names));
    EXPECT_EQ(c.shape(), shape) << "a typed letter ran a command";
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.first().text.toStdString();
    dialogs->shown.clear();
  }
}

// Without automatic focusing a click leaves the keyboard with the list: its single keys act
// there, Return enters the element's field and Escape comes back.
TEST_F(AutoFocusKeysTest, WithoutAutomaticFocusingAClickLeavesTheKeysToTheList) {
  WindowOptions().autoFocusValues = false;
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    c.open(*this, homeFile(QLatin1String(c.file)));
    clickRow(c.view(), c.row(1));
    clickRow(c.view(), c.row(1));
    ASSERT_EQ(window().focusWidget(), c.view());
    press(Qt::Key_M, Qt::ShiftModifier);  // "Move Element UP"
    EXPECT_EQ(c.state(), QStringLiteral("Interlude Intro"));
    press(Qt::Key_Return);  // the element's main field
    EXPECT_EQ(window().focusWidget(), field(c.field));
    press(Qt::Key_Escape);  // "Back To Main Component"
    EXPECT_EQ(window().focusWidget(), c.view());
  }
}

// The tree's keys with Ctrl or Alt still act from the field the click focused, until the user
// takes it over: Alt+Enter ("Focus - Chapter SegmentUID") moves on to the segment UID.
TEST_F(AutoFocusKeysTest, AListKeyWithAltActsFromTheFieldUntilItIsTakenOver) {
  const Case &c = kCases[0];
  c.open(*this, homeFile(QLatin1String(c.file)));
  c.click(*this, 1);
  QLineEdit *name = field(c.field);
  ASSERT_EQ(window().focusWidget(), name);
  press(Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(window().focusWidget(), field("LaE_ChapSet_Matroska_Chapter_SegmentUID"));

  c.click(*this, 0);
  ASSERT_EQ(window().focusWidget(), name);
  typeText(name, QStringLiteral("Opening"));
  press(Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(window().focusWidget(), name) << "a key acted for the tree after the field was taken over";
  EXPECT_EQ(c.state(), QStringLiteral("Opening Interlude"));
}

// In the tree itself the single keys stay the tree's commands.
TEST_F(AutoFocusKeysTest, TheTreesSingleKeysActInTheTree) {
  const Case &c = kCases[0];
  c.open(*this, homeFile(QLatin1String(c.file)));
  c.click(*this, 1);
  press(Qt::Key_Escape);  // "Back To Main Component"
  TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
  ASSERT_EQ(window().focusWidget(), tab->Tree);
  press(Qt::Key_M, Qt::ShiftModifier);  // "Move Element UP"
  EXPECT_EQ(c.state(), QStringLiteral("Interlude Intro"));
}

TEST_F(AutoFocusKeysTest, AClickIntoTheFieldTakesItOver) {
  const Case &c = kCases[1];
  c.open(*this, homeFile(QLatin1String(c.file)));
  c.click(*this, 1);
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
// its UID field with its cursor as well.
TEST_F(AutoFocusKeysTest, AFieldAKeyFocusesReplacesItsTextWithWhatIsTyped) {
  SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
  const QString file = writeFileNamed("film.xml", {});
  buildSet(QStringLiteral("E Intro@0 Interlude@60"))->SaveToXML(file, false);
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
  TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
  ASSERT_NE(tab, nullptr);

  clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0}));
  clickRow(tab->Tree, tab->Model->IndexOfPath({0}));
  QLineEdit *uid = field("LaE_qN_XML_Edition_UID");
  ASSERT_EQ(window().focusWidget(), uid);
  EXPECT_TRUE(showsCursor(uid));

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
  SwitchToEditor(MainWindow, QStringLiteral("qnMTTags"));
  const QString file = writeFileNamed("film.tags.xml", kTagsXml);
  HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(file);
  TMT_TagsTab *tab = WindowPage<TMT_Tags>()->CurrentTab();
  ASSERT_NE(tab, nullptr);
  auto *settings = comp<QTabWidget>("PgC_MT_Edit_Settings");
  clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0, 1}));
  press(Qt::Key_Escape);                  // the click gave the keyboard to the value: back to the tree
  press(Qt::Key_Y, Qt::ControlModifier);  // "Open Tags Profiles"
  ASSERT_EQ(settings->currentWidget(), comp("TaS_MT_Edit_MTProfiles"));
  clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0, 1}));
  ASSERT_EQ(window().focusWidget(), tab->Tree);

  press(Qt::Key_E);  // "Add SimpleTag Last"
  EXPECT_EQ(settings->currentWidget(), comp("TaS_MT_Edit_MkTags"));
  QLineEdit *value = field("LaE_MT_Edit_TagSimpleTag_StringBinary");
  ASSERT_TRUE(value->isVisible());
  EXPECT_EQ(window().focusWidget(), value);
  EXPECT_TRUE(showsCursor(value));

  QTest::mouseClick(value, Qt::LeftButton, {}, value->rect().center());
  QTest::keyClicks(value, QStringLiteral("Paris"));
  EXPECT_EQ(tagValues(), QStringLiteral("Film Paris"));
  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  EXPECT_TRUE(readFile(file).contains("<String>Paris</String>")) << readFile(file).toStdString();
}

}  // namespace
}  // namespace quillon::test
