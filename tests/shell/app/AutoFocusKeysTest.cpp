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
#include "services/editors/matroska/MatroskaOptions.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/stores/HotKeys.h"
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

// The chapters of a Matroska chapter file, one edition, each with or without a name.
QByteArray matroskaXml(int count, bool named) {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters><EditionEntry>";
  for (int i = 0; i < count; ++i) {
    xml += "<ChapterAtom><ChapterUID>" + QByteArray::number(1000 + i) +
           "</ChapterUID><ChapterTimeStart>00:0" + QByteArray::number(i / 6) + ':' +
           QByteArray::number(i % 6) + "0.000000000</ChapterTimeStart>";
    if (named)
      xml += "<ChapterDisplay><ChapterString>Kapitel " + QByteArray::number(i + 1) +
             "</ChapterString><ChapterLanguage>ger</ChapterLanguage></ChapterDisplay>";
    xml += "</ChapterAtom>";
  }
  return xml + "</EditionEntry></Chapters>\n";
}

// `count` editions of one chapter each.
QByteArray matroskaEditionsXml(int count) {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters>";
  for (int i = 0; i < count; ++i)
    xml += "<EditionEntry><EditionUID>" + QByteArray::number(5000 + i) +
           "</EditionUID><ChapterAtom><ChapterUID>" + QByteArray::number(1000 + i) +
           "</ChapterUID><ChapterTimeStart>00:00:00.000000000</"
           "ChapterTimeStart><ChapterDisplay><ChapterString>Kapitel " +
           QByteArray::number(i + 1) + "</ChapterString></ChapterDisplay></ChapterAtom></EditionEntry>";
  return xml + "</Chapters>\n";
}

QByteArray oggText(int count) {
  QByteArray text;
  for (int i = 0; i < count; ++i) {
    const QByteArray number = QByteArray::number(i + 1).rightJustified(2, '0');
    text += "CHAPTER" + number + "=00:0" + QByteArray::number(i / 6) + ':' + QByteArray::number(i % 6) +
            "0.000\r\nCHAPTER" + number + "NAME=Kapitel " + QByteArray::number(i + 1) + "\r\n";
  }
  return text;
}

QByteArray avchdText(int count) {
  QByteArray text;
  for (int i = 0; i < count; ++i) {
    const QByteArray time = "00:0" + QByteArray::number(i / 6) + ':' + QByteArray::number(i % 6) + "0.000";
    text += time + "\t \tKapitel " + QByteArray::number(i + 1) + '\t' + time + "\r\n";
  }
  return text;
}

// One Tag of `count` SimpleTags, or (`perTag`) `count` Tags of one SimpleTag each.
QByteArray tagsXml(int count, bool perTag) {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tags>";
  const QByteArray targets = "<Targets><TargetTypeValue>50</TargetTypeValue></Targets>";
  auto simple = [](int i) {
    return "<Simple><Name>TITLE</Name><String>Kapitel " + QByteArray::number(i + 1) + "</String></Simple>";
  };
  if (perTag) {
    for (int i = 0; i < count; ++i) xml += "<Tag>" + targets + simple(i) + "</Tag>";
  } else {
    xml += "<Tag>" + targets;
    for (int i = 0; i < count; ++i) xml += simple(i);
    xml += "</Tag>";
  }
  return xml + "</Tags>\n";
}

// What a saved file holds, element by element in file order: the names of a Matroska file's
// chapters (with the languages of a name), the names of an OGM or multiAVCHD chapter text, the
// values of a tags file.
QStringList matroskaFileNames(const QString &file) {
  TMkChapters set;
  const QString notes = set.LoadFromXML(file, false);
  if (set.Count() == 0)
    return {QStringLiteral("unreadable: ") + notes};
  QStringList names;
  for (int e = 0; e < set.Count(); ++e)
    for (const TChapterAtom *atom : set.Editions[e]->Chapters) {
      QString entry = atom->Name;
      if (atom->Displays.Count() > 0)
        entry += u'/' + atom->Displays[0]->LanguagesIETF.join(u',');
      names << entry;
    }
  return names;
}

QStringList oggFileNames(const QString &file) {
  QStringList names;
  for (const QString &line : QString::fromUtf8(readFile(file)).split(QStringLiteral("\r\n")))
    if (const qsizetype at = line.indexOf(QLatin1String("NAME=")); at > 0)
      names << line.mid(at + 5);
  return names;
}

QStringList avchdFileNames(const QString &file) {
  QStringList names;
  for (const QString &line :
       QString::fromUtf8(readFile(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    // The first of its name lines (a line break, written as "\\n", parts them).
    QString name = line.section(u'\t', 2, 2);
    name.replace(QLatin1String("\\n"), QLatin1String("\n"));
    names << name.section(u'\n', 0, 0);
  }
  return names;
}

QStringList tagsFileValues(const QString &file) {
  QStringList values;
  const QString xml = QString::fromUtf8(readFile(file));
  for (qsizetype at = xml.indexOf(QLatin1String("<String>")); at >= 0;
       at = xml.indexOf(QLatin1String("<String>"), at + 1)) {
    const qsizetype start = at + 8;
    values << xml.mid(start, xml.indexOf(u'<', start) - start);
  }
  return values;
}

// A kind of row of the editors' trees and lists, whose single keys (read from the hotkeys
// store) are commands: the file that holds `count` such rows, the row, the field a name typed
// after choosing it goes to (none: the typing does nothing) and the elements as saved.
struct RowKind {
  const char *name;
  const char *editor;  // the editor that opens the file
  const char *group;   // the view's hotkeys: group and component
  const char *component;
  std::function<QByteArray(int count)> content;
  const char *file;
  std::function<QAbstractItemView *()> view;
  std::function<QModelIndex(int row)> row;
  const char *field;  // nullptr when the row has no field to type into
  bool takesNames;    // its field takes the name typed (an edition's UID takes no letters)
  std::function<QStringList(const QString &file)> saved;
  // What the file holds for an element saved as `before` once `name` was typed for it.
  std::function<QString(const QString &before, const QString &name)> savedName;
  std::function<QString()> shape;
  // A field that refuses names: the user types its value back over the name before leaving it
  // (leaving a refused value shows a box).
  std::function<void(QLineEdit *field, int row)> typeBack = nullptr;
};

// A chapter keeps the languages of its name; one without a name gets the default language.
QString matroskaSavedName(const QString &before, const QString &name) {
  const qsizetype languages = before.indexOf(u'/');
  return languages >= 0 ? name + before.mid(languages) : name + u'/' + MatroskaOptions().autoChapLangIETF;
}
QString typedName(const QString &, const QString &name) {
  return name;
}

QAbstractItemView *matroskaTree() {
  return WindowPage<TMatroska>()->CurrentTab()->Tree;
}
QAbstractItemView *tagsTree() {
  return WindowPage<TMT_Tags>()->CurrentTab()->Tree;
}

const RowKind kRowKinds[] = {
    {"Matroska chapter", "qnMatroska", "Matroska Chapters", "VST - Chapters",
     [](int n) { return matroskaXml(n, true); }, "film.xml", matroskaTree,
     [](int row) {
       return WindowPage<TMatroska>()->CurrentTab()->Model->IndexOfPath({0, row});
     },
     "Edt_ChapSet_Matroska_ChapterNamesName", true, matroskaFileNames, matroskaSavedName, matroskaShape},
    {"Matroska chapter without a name", "qnMatroska", "Matroska Chapters", "VST - Chapters",
     [](int n) { return matroskaXml(n, false); }, "film.xml", matroskaTree,
     [](int row) {
       return WindowPage<TMatroska>()->CurrentTab()->Model->IndexOfPath({0, row});
     },
     "Edt_ChapSet_Matroska_ChapterNamesName", true, matroskaFileNames, matroskaSavedName, matroskaShape},
    {"Matroska edition", "qnMatroska", "Matroska Chapters", "VST - Chapters", matroskaEditionsXml, "film.xml",
     matroskaTree, [](int row) { return WindowPage<TMatroska>()->CurrentTab()->Model->IndexOfPath({row}); },
     "LaE_qN_XML_Edition_UID", false, matroskaFileNames, nullptr, matroskaShape,
     [](QLineEdit *uid, int row) {
       QTest::keyClick(uid, Qt::Key_A, Qt::ControlModifier);
       QTest::keyClicks(uid, QString::number(5000 + row));
     }},
    {"OGG/OGM chapter", "qnOGG", "OGG-OGM Chapters", "VST - Chapters", oggText, "film.txt",
     [] { return static_cast<QAbstractItemView *>(WindowPage<TOGG>()->CurrentTab()->List); },
     [](int row) { return WindowPage<TOGG>()->CurrentTab()->Model->index(row, 0); }, "LaE_qN_OGG_ChapName",
     true, oggFileNames, typedName, flatShape<TOGG>},
    {"multiAVCHD chapter", "qnAVCHD", "multiAVCHD Chapters", "VST - Chapters", avchdText, "film.avchd.txt",
     [] { return static_cast<QAbstractItemView *>(WindowPage<TAVCHD>()->CurrentTab()->List); },
     [](int row) { return WindowPage<TAVCHD>()->CurrentTab()->Model->index(row, 0); },
     "LaE_qN_AVCHD_ChapName1", true, avchdFileNames, typedName, flatShape<TAVCHD>},
    {"SimpleTag", "qnMTTags", "Matroska Tags", "VST - Tags", [](int n) { return tagsXml(n, false); },
     "film.tags.xml", tagsTree,
     [](int row) {
       return WindowPage<TMT_Tags>()->CurrentTab()->Model->IndexOfPath({0, 0, 1 + row});
     },
     "LaE_MT_Edit_TagSimpleTag_StringBinary", true, tagsFileValues, typedName, tagsShape},
    {"Tag", "qnMTTags", "Matroska Tags", "VST - Tags", [](int n) { return tagsXml(n, true); },
     "film.tags.xml", tagsTree,
     [](int row) {
       return WindowPage<TMT_Tags>()->CurrentTab()->Model->IndexOfPath({0, row});
     },
     nullptr, false, tagsFileValues, nullptr, tagsShape},
};

// The keys of the view's hotkeys component that type a character: a letter or digit, alone or
// with Shift (a capital letter).
struct SingleKey {
  char key;
  bool shift;
};
// A name that begins with the key's character ("Eahl" for Shift+E, "eahl" for E).
QString nameStartingWith(SingleKey key) {
  const QChar first = QChar::fromLatin1(key.key);
  return (key.shift ? first : first.toLower()) + QStringLiteral("ahl");
}

std::vector<SingleKey> singleKeys(const char *group, const char *component) {
  std::vector<SingleKey> keys;
  const QString groupName = QLatin1String(group);
  const QString componentName = QLatin1String(component);
  for (char key : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
    for (bool shift : {false, true}) {
      if (shift && (key < 'A' || key > 'Z'))
        continue;  // Shift with a digit types no digit
      if (!HotKeys
               ->FindHotkeyCommand(groupName, componentName, quint16(key),
                                   shift ? Qt::ShiftModifier : Qt::NoModifier)
               .isEmpty())
        keys.push_back({key, shift});
    }
  return keys;
}

// Every way the mouse chooses a row, and where the press lands.
struct Choice {
  const char *name;
  std::function<QPoint(QAbstractItemView *, const QModelIndex &)> point;
  bool twice;    // the same row is clicked before: it is current already
  bool double_;  // a double-click
};

QPoint rowCentre(QAbstractItemView *view, const QModelIndex &row) {
  return view->visualRect(row).center();
}

const Choice kChoices[] = {
    {"a click", rowCentre, false, false},
    {"a click on the row already current", rowCentre, true, false},
    {"a double-click", rowCentre, false, true},
    {"a double-click on the row already current", rowCentre, true, true},
    {"a click on the row's icon",
     [](QAbstractItemView *view, const QModelIndex &row) {
       return QPoint(view->visualRect(row).left() + 6, rowCentre(view, row).y());
     },
     false, false},
    {"a click left of the row (its expand mark)",
     [](QAbstractItemView *view, const QModelIndex &row) {
       return QPoint(std::max(2, view->visualRect(row).left() - 8), rowCentre(view, row).y());
     },
     true, false},
    {"a click in the row's empty space",
     [](QAbstractItemView *view, const QModelIndex &row) {
       return QPoint(view->viewport()->width() - 3, rowCentre(view, row).y());
     },
     true, false},
};

// A double-click as the window system delivers it: a click, then a second press that is also a
// double-click event, and its release.
void doubleClick(QWidget *widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

bool sameRow(const QModelIndex &a, const QModelIndex &b) {
  return a.isValid() && b.isValid() && a.row() == b.row() && a.parent() == b.parent();
}

// Every kind of row, chosen in every way the mouse chooses it, then a name typed whose first
// letter is one of the view's single keys: the name goes to the row's field, or nothing happens
// when the row has none (or the press chose no row); no key runs a command. Read back from the
// saved file. A chapter without a name gets one, in the default language, from what is typed.
TEST_F(AutoFocusKeysTest, ANameTypedAfterAnyMouseChoiceOfARowGoesToItsFieldOrDoesNothing) {
  for (const RowKind &kind : kRowKinds) {
    SCOPED_TRACE(kind.name);
    const std::vector<SingleKey> letters = singleKeys(kind.group, kind.component);
    ASSERT_GT(letters.size(), 10u);
    const int count = int(letters.size()) + 1;
    for (const Choice &choice : kChoices) {
      SCOPED_TRACE(choice.name);
      SwitchToEditor(MainWindow, QLatin1String(kind.editor));
      const QString file = homeFile(QLatin1String(kind.file));
      writeFile(file, kind.content(count));
      if (QLatin1String(kind.editor) == QLatin1String("qnMTTags"))
        HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(file);
      else
        HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
      QStringList expected = kind.saved(file);
      ASSERT_EQ(expected.size(), count) << expected.join(u'|').toStdString();
      const QString shape = kind.shape();
      for (int i = 0; i < int(letters.size()); ++i) {
        const QString name = nameStartingWith(letters[size_t(i)]);
        SCOPED_TRACE(name.toStdString());
        QAbstractItemView *view = kind.view();
        const QModelIndex row = kind.row(i);
        if (choice.twice)
          clickRow(view, row);
        view->scrollTo(row);
        const QPoint at = choice.point(view, row);
        if (choice.double_)
          doubleClick(view->viewport(), at);
        else
          QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        // A press beside the rows, or on the expand mark of a row not current, chose no row.
        const bool chosen = sameRow(view->indexAt(at), row) && sameRow(view->currentIndex(), row);
        typeWhereFocused(name);
        if (chosen && kind.field) {
          EXPECT_EQ(window().focusWidget(), field(kind.field)) << "the name was typed elsewhere";
          if (kind.typeBack) {
            EXPECT_EQ(field(kind.field)->text(), name);
            kind.typeBack(field(kind.field), i);
          }
        }
        if (chosen && kind.takesNames)
          expected[i] = kind.savedName(expected[i], name);
        EXPECT_EQ(kind.shape(), shape) << "a typed letter ran a command";
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.first().text.toStdString();
        EXPECT_TRUE(dialogs->fileRequests.isEmpty()) << "a typed letter asked for a file";
        dialogs->shown.clear();
        dialogs->fileRequests.clear();
        if (HasFailure())
          break;
      }
      press(Qt::Key_Escape);
      press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
      EXPECT_EQ(kind.saved(file), expected);
      if (HasFailure())
        return;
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
  press(Qt::Key_Escape);  // the tree's single keys act again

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

// A chapter mkvmerge wrote without a name (a ChapterAtom without ChapterDisplay): a name typed
// right after a double-click on it is its first name, in the default language, and the save
// into the Matroska file writes it there, as mkvextract reads it back.
TEST_F(AutoFocusKeysTest, ANamelessChapterOfAMatroskaFileTakesTheNameTypedAfterADoubleClick) {
  const QString xml = writeFileNamed(
      "chapters.xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters><EditionEntry>"
      "<ChapterAtom><ChapterUID>101</ChapterUID><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>"
      "<ChapterDisplay><ChapterString>Intro</ChapterString></ChapterDisplay></ChapterAtom>"
      "<ChapterAtom><ChapterUID>102</ChapterUID><ChapterTimeStart>00:00:01.000000000</ChapterTimeStart>"
      "</ChapterAtom>"
      "<ChapterAtom><ChapterUID>103</ChapterUID><ChapterTimeStart>00:00:02.000000000</ChapterTimeStart>"
      "<ChapterDisplay><ChapterString>Finale</ChapterString></ChapterDisplay></ChapterAtom>"
      "</EditionEntry></Chapters>\n");
  const QString film =
      makeMatroskaFile(homeFile(QStringLiteral("film.mkv")), {{QStringLiteral("--chapters"), xml}});
  WindowOptions().SaveInMatroskaFiles = true;
  SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(film);
  TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(matroskaNames(), QStringLiteral("Intro  Finale"));
  const QString shape = matroskaShape();

  const QModelIndex nameless = tab->Model->IndexOfPath({0, 1});
  doubleClick(tab->Tree->viewport(), tab->Tree->visualRect(nameless).center());
  typeWhereFocused(QStringLiteral("Zweites Kapitel"));
  EXPECT_EQ(window().focusWidget(), field("Edt_ChapSet_Matroska_ChapterNamesName"));
  EXPECT_EQ(matroskaNames(), QStringLiteral("Intro Zweites Kapitel Finale"));
  EXPECT_EQ(matroskaShape(), shape) << "a typed letter ran a command";

  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  EXPECT_TRUE(awaitMatroskaWrite());
  EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.first().text.toStdString();
  EXPECT_EQ(
      mkvextractChapterNames(film),
      (QStringList{QStringLiteral("Intro"), QStringLiteral("Zweites Kapitel"), QStringLiteral("Finale")}));
  const QByteArray extracted = mkvextractChaptersAndTags(film);
  const qsizetype name = extracted.indexOf("<ChapterString>Zweites Kapitel</ChapterString>");
  ASSERT_GE(name, 0) << extracted.toStdString();
  const QByteArray display = extracted.mid(name, extracted.indexOf("</ChapterDisplay>", name) - name);
  EXPECT_TRUE(display.contains("<ChapLanguageIETF>" + MatroskaOptions().autoChapLangIETF.toUtf8() + "<"))
      << display.toStdString();
}

// With the tag profiles in front, a click chooses the element a profile goes to and leaves the
// profiles in front; a value typed right after it brings the element sheet forward and is the
// element's value, never the tree's commands.
TEST_F(AutoFocusKeysTest, AValueTypedAfterAClickOverTheTagProfilesIsTheValue) {
  SwitchToEditor(MainWindow, QStringLiteral("qnMTTags"));
  const QString file = writeFileNamed("film.tags.xml", kTagsXml);
  HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(file);
  TMT_TagsTab *tab = WindowPage<TMT_Tags>()->CurrentTab();
  ASSERT_NE(tab, nullptr);
  auto *settings = comp<QTabWidget>("PgC_MT_Edit_Settings");
  const QModelIndex simpleTag = tab->Model->IndexOfPath({0, 0, 1});
  clickRow(tab->Tree, simpleTag);
  press(Qt::Key_Escape);
  press(Qt::Key_Y, Qt::ControlModifier);  // "Open Tags Profiles"
  ASSERT_EQ(settings->currentWidget(), comp("TaS_MT_Edit_MTProfiles"));
  const QString shape = tagsShape();

  clickRow(tab->Tree, simpleTag);
  EXPECT_EQ(settings->currentWidget(), comp("TaS_MT_Edit_MTProfiles"));
  typeWhereFocused(QStringLiteral("Edelweiss"));
  EXPECT_EQ(settings->currentWidget(), comp("TaS_MT_Edit_MkTags"));
  EXPECT_EQ(window().focusWidget(), field("LaE_MT_Edit_TagSimpleTag_StringBinary"));
  EXPECT_EQ(tagValues(), QStringLiteral("Edelweiss"));
  EXPECT_EQ(tagsShape(), shape) << "a typed letter ran a command";
  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  EXPECT_EQ(tagsFileValues(file), QStringList{QStringLiteral("Edelweiss")});
}

}  // namespace
}  // namespace quillon::test
