// Every list and tree whose single keys are commands and whose rows have no field to type into,
// in the started window with the default hotkeys and "Automatically focus input fields" on: after
// any mouse choice of a row, a word typed there (whose first letter, lower or upper case, is one
// of the list's keys: "hallo" hard-links the films, "Hallo" removes their links) changes nothing,
// no Matroska file (SHA-1), no setting, no entry of a list, and starts nothing; after Escape or an
// arrow key the list's key acts again. The editors' trees and lists, whose rows have a field that
// takes the word, are AutoFocusKeysTest's table.
#include "headless/import/SourceFpsFiles.h"
#include "mkvtools/menu/MenuPage.h"
#include "mkvtools/tags/TagsEditor.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/DiscFixtures.h"
#include "services/mkvtools/menu/MatroskaLinking.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/panels/DiscListsPanel.h"
#include "shell/panels/FrameFilesPanel.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/stores/HotKeys.h"
#include "shell/tabs/TabManagement.h"
#include "shell/window/Controls.h"
#include "support/FixturePage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include <cctype>
#include <functional>
#include <vector>

namespace quillon::test {
namespace {

class ListKeysTest;

// A key with its modifiers, as the user presses it.
struct Press {
  int key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// A way back to the list's keys: keys pressed after the mouse choice.
struct Release {
  const char *name;
  std::vector<Press> keys;
};

// One list: how it comes up with rows (the test runs while it is up: a panel of the auxiliary
// window is modal), its hotkeys, the page or panel whose controls a command may change, and a
// key of the list that shows by a change that it acts again after each release.
struct ListCase {
  const char *name;
  const char *group;
  const char *component;
  std::function<void(ListKeysTest &, const std::function<void()> &whileUp)> open;
  std::function<QAbstractItemView *(ListKeysTest &)> view;
  std::function<QWidget *(ListKeysTest &)> root;
  Press command;
  std::vector<Release> releases;
};

const Release kEscape{"Escape", {{Qt::Key_Escape}}};
const Release kArrow{"an arrow key", {{Qt::Key_Down}}};
// In the auxiliary window Escape leaves the window, so the way back is an arrow key.
const std::vector<Release> kPanelReleases{kArrow};

// The words typed: one for each letter of the list's single keys (with or without Shift), in
// lower and upper case.
QStringList wordsFor(const char *group, const char *component) {
  QStringList words;
  for (char key : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
    bool used = false;
    for (bool shift : {false, true})
      used = used || !HotKeys
                          ->FindHotkeyCommand(QLatin1String(group), QLatin1String(component), quint16(key),
                                              shift ? Qt::ShiftModifier : Qt::NoModifier)
                          .isEmpty();
    if (!used)
      continue;
    const QChar first = QChar::fromLatin1(key);
    words << first.toLower() + QStringLiteral("allo");
    if (first.isLetter())
      words << first + QStringLiteral("allo");
  }
  return words;
}

// Types a word where the keyboard is, key by key: a capital letter with Shift.
void typeWhereFocused(const QString &word) {
  for (const QChar c : word) {
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    QTest::keyClick(focus, char(c.toLatin1()), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

bool insideComboBox(const QObject *object) {
  for (; object; object = object->parent())
    if (qobject_cast<const QComboBox *>(object))
      return true;
  return false;
}

QString rowPath(const QModelIndex &index) {
  return index.isValid() ? rowPath(index.parent()) + u'/' + QString::number(index.row()) : QString();
}

void dumpRows(const QAbstractItemModel &model, const QModelIndex &parent, QStringList &out) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(parent); ++column) {
      const QModelIndex cell = model.index(row, column, parent);
      cells << cell.data().toString() + u'#' + cell.data(Qt::CheckStateRole).toString();
    }
    out << rowPath(model.index(row, 0, parent)) + u' ' + cells.join(u'|');
    dumpRows(model, model.index(row, 0, parent), out);
  }
}

// The controls of a page or panel: boxes, check marks, numbers, texts and the rows of its lists.
QStringList controlsOf(const QWidget &root) {
  QStringList out;
  for (const QObject *child : root.findChildren<QObject *>()) {
    const QString name = child->objectName() + u'=';
    if (const auto *combo = qobject_cast<const QComboBox *>(child))
      out << name + QString::number(combo->currentIndex()) + u' ' + combo->currentText();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(child);
             button && button->isCheckable())
      out << name + QString::number(button->isChecked());
    else if (const auto *spin = qobject_cast<const QSpinBox *>(child))
      out << name + QString::number(spin->value());
    else if (const auto *edit = qobject_cast<const QLineEdit *>(child))
      out << name + edit->text();
    else if (const auto *view = qobject_cast<const QAbstractItemView *>(child);
             view && view->model() && !insideComboBox(view)) {
      out << name + QStringLiteral("current ") + rowPath(view->currentIndex());
      dumpRows(*view->model(), {}, out);
    }
  }
  return out;
}

// A double-click as the window system delivers it: a click, then a second press that is also a
// double-click event, and its release.
void doubleClick(QWidget *widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

QPoint centreOf(QAbstractItemView *view, const QModelIndex &row) {
  return view->visualRect(row).center();
}

// A point of the row beside its first cell: in another column, or in the row's empty space.
QPoint besideFirstCell(QAbstractItemView *view, const QModelIndex &row) {
  if (const auto *tree = qobject_cast<QTreeView *>(view)) {
    const QHeaderView *header = tree->header();
    for (int visual = 1; visual < header->count(); ++visual) {
      const int logical = header->logicalIndex(visual);
      if (!header->isSectionHidden(logical) && header->sectionSize(logical) > 0)
        return centreOf(view, row.siblingAtColumn(logical));
    }
  }
  return {view->viewport()->width() - 3, centreOf(view, row).y()};
}

QModelIndex anotherRow(QAbstractItemView *view, const QModelIndex &row) {
  return view->model()->index((row.row() + 1) % view->model()->rowCount(), 0);
}

class ListKeysTest : public StartedWindowTest, public ::testing::WithParamInterface<int> {
public:
  using StartedWindowTest::home;
  using StartedWindowTest::homeFile;
  using StartedWindowTest::press;
  using StartedWindowTest::window;
  template <class T = QWidget>
  T *named(const char *name) {
    T *found = window().comp<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void clickOn(QAbstractItemView *view, QPoint at) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  }
  void pressKeys(const std::vector<Press> &keys) {
    for (const Press &key : keys) press(key.key, key.modifiers);
  }
  void select(QAbstractItemView *view, const QModelIndex &row) { view->setCurrentIndex(row); }

  // Three films made by mkvmerge, analysed by the menu page in that linking mode.
  void analyseFilms(int linkingMode) {
    const QString folder = homeFile(QStringLiteral("films"));
    QDir().mkpath(folder);
    for (const char *name : {"A.mkv", "B.mkv", "C.mkv"})
      makeMatroskaFile(folder + u'/' + QLatin1String(name), {.globalOptions = {}, .subtitleCount = 3});
    ASSERT_FALSE(HasFailure());
    QTest::mouseClick(named<TSpeedButton>("SpB_Sidebar_Matroska"), Qt::LeftButton);
    QTest::mouseClick(named<TSpeedButton>("SpB_MToolBar_Menu"), Qt::LeftButton);
    named<QComboBox>("CBE_MT_MenuLinkingMode")->setCurrentIndex(linkingMode);
    named<QComboBox>("CoB_MT_MenuSource")->setEditText(folder);
    QSignalSpy ended(WindowPage<TMT_Menu>(), &TMT_Menu::analysisEnded);
    QTest::mouseClick(named<TSpeedButton>("SpB_MT_MenuStart"), Qt::LeftButton);
    ASSERT_TRUE(ended.count() > 0 || ended.wait(kEventTimeoutMs));
    ASSERT_TRUE(ended.first().first().toBool()) << "the analysis failed";
  }
  // The next panel the auxiliary window shows runs `whileUp` with the panel up and active.
  void whenPanelShown(const std::function<void()> &whileUp) {
    dialogs->modalAnswers.push_back([whileUp](QDialog &dialog) {
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      whileUp();
      dialog.hide();
      return 0;
    });
  }
  QString writeOggFile(const char *name, const char *chapterName) {
    const QString file = homeFile(QLatin1String(name));
    writeFile(file, QByteArray("CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=") + chapterName + "\r\n");
    return file;
  }

  // Everything a typed letter could change: the files of the home (the films, the settings
  // written now, the stores), the controls of the list's page or panel, the editors' tabs, the
  // keyboard's place, the writes running and the dialogs asked for.
  QStringList state(QWidget *root) {
    EXPECT_TRUE(WriteSettings());
    QStringList out;
    QDirIterator files(home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString file = files.next();
      out << file.mid(home().size()) + u' ' + QString::fromLatin1(sha1Of(file));
    }
    out.sort();
    out << controlsOf(*root);
    for (const QTabBar *tabs : window().findChildren<QTabBar *>())
      out << QStringLiteral("tabs %1").arg(tabs->count());
    const QWidget *focus = QApplication::focusWidget();
    out << QStringLiteral("focus ") + (focus ? focus->objectName() : QStringLiteral("none"));
    out << QStringLiteral("writing %1").arg(MatroskaSaveRunning());
    out << QStringLiteral("dialogs %1 %2 %3 %4")
               .arg(dialogs->shown.size())
               .arg(dialogs->fileRequests.size())
               .arg(dialogs->modalShown)
               .arg(dialogs->captureShown);
    return out;
  }

protected:
  void TearDown() override {
    if (MatroskaSaveRunning())
      awaitMatroskaWrite();
    SourceFPS().Clear();
    StartedWindowTest::TearDown();
  }
};

QAbstractItemView *viewNamed(ListKeysTest &test, const char *name) {
  return test.named<QAbstractItemView>(name);
}

QWidget *menuPage(ListKeysTest &test) {
  return test.named("Pan_MT_Menu");
}

// The page that holds both widgets.
QWidget *commonAncestor(QWidget *a, QWidget *b) {
  for (QWidget *ancestor = a; ancestor; ancestor = ancestor->parentWidget())
    if (ancestor->isAncestorOf(b))
      return ancestor;
  return nullptr;
}

QWidget *panel(TAuxPanel which) {
  return Frm_DFF->Panel(which);
}

// The menu page's source files after the analysis in that mode.
ListCase menuSourceFiles(const char *name, int linkingMode, Press command) {
  return {name,
          "Matroska Menu",
          "VST - Source Files",
          [linkingMode](ListKeysTest &test, const std::function<void()> &whileUp) {
            test.analyseFilms(linkingMode);
            if (!::testing::Test::HasFatalFailure())
              whileUp();
          },
          [](ListKeysTest &test) { return viewNamed(test, "VST_MT_MenuSource"); },
          menuPage,
          command,
          {kEscape, kArrow}};
}

// Playlists of an hour, 45 and 50 minutes with 10, 5 and 6 chapters.
QStringList writePlaylists(ListKeysTest &test) {
  QStringList files;
  const std::pair<int, int> lengths[] = {{60, 10}, {45, 5}, {50, 6}};
  for (int i = 0; i < 3; ++i) {
    MplsItem item;
    item.out = uint32_t(lengths[i].first) * 60 * 45000;
    std::vector<MplsMark> marks;
    for (int c = 0; c < lengths[i].second; ++c)
      marks.push_back({1, 0, uint32_t(uint64_t(item.out) * c / lengths[i].second)});
    files << test.homeFile(QStringLiteral("disc/BDMV/PLAYLIST/0000%1.mpls").arg(i + 1));
    writeFile(files.last(), writeMpls({item}, marks));
  }
  return files;
}

// Two title sets of two titles of 20 and 30 minutes, five programs each.
QStringList writeTitleSets(ListKeysTest &test) {
  auto title = [](int minutes) {
    IfoPgc pgc;
    pgc.time = secondsTime(minutes * 60);
    for (int c = 0; c < 5; ++c) {
      IfoCell cell;
      cell.time = secondsTime(minutes * 12);
      cell.cellId = uint8_t(c + 1);
      pgc.cells.push_back(cell);
      pgc.programMap.push_back(uint8_t(c + 1));
    }
    return pgc;
  };
  QStringList files;
  for (int set = 1; set <= 2; ++set) {
    IfoFile file;
    file.pgcs = {title(20), title(30)};
    files << test.homeFile(QStringLiteral("dvd/VIDEO_TS/VTS_0%1_0.IFO").arg(set));
    writeFile(files.last(), writeIfo(file));
  }
  return files;
}

// The disc files panel with the playlists or the title sets of a load run.
ListCase discFiles(const char *name, const char *component, bool titleSets) {
  return {name,
          "Disc Files",
          component,
          [titleSets](ListKeysTest &test, const std::function<void()> &whileUp) {
            const QStringList files = titleSets ? writeTitleSets(test) : writePlaylists(test);
            test.whenPanelShown(whileUp);
            HostOf<TAuxiliaryPanelsHost>(&test.window())
                ->OpenDiscLists(titleSets ? QStringList() : files, titleSets ? files : QStringList(), false);
          },
          [titleSets](ListKeysTest &) -> QAbstractItemView * {
            const TDiscFilesPanel *lists = Frm_DFF->DiscFiles();
            return titleSets ? lists->DvdView() : lists->BlurayView();
          },
          [](ListKeysTest &) { return panel(TAuxPanel::DiscFiles); },
          {Qt::Key_R},  // "Remove Files After Loading" on or off
          kPanelReleases};
}

const char kProfileXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue>"
    "</Targets><Simple><Name>COMMENT</Name><String>%1</String></Simple></Tag></Tags>\n";

const std::vector<ListCase> &listCases() {
  static const std::vector<ListCase> cases = {
      menuSourceFiles("menu source files, hard linking", lmHard, {Qt::Key_H}),  // links the films
      menuSourceFiles("menu source files, simple medium linking", lmMediumSimple,
                      {Qt::Key_C}),                                           // the next chapter option
      menuSourceFiles("menu source files, menu", lmMediumMenu, {Qt::Key_E}),  // adds a menu edition
      {"menu editions",
       "Matroska Menu",
       "VST - Menu Editions",
       [](ListKeysTest &test, const std::function<void()> &whileUp) {
         test.analyseFilms(lmMediumMenu);
         ASSERT_FALSE(::testing::Test::HasFatalFailure());
         test.named<QComboBox>("CoB_MT_MenuMedMenuAutoTasks")->setCurrentIndex(1);  // an edition per file
         QTest::mouseClick(test.named<TSpeedButton>("SpB_MT_MenuMedMenuAutoTasksOK"), Qt::LeftButton);
         ASSERT_EQ(viewNamed(test, "VST_MT_MenuMedMenu")->model()->rowCount(), 3);
         whileUp();
       },
       [](ListKeysTest &test) { return viewNamed(test, "VST_MT_MenuMedMenu"); },
       menuPage,
       {Qt::Key_N},  // the edition's name takes the keyboard
       // Escape goes to the source files, whose V comes back by the keyboard.
       {{"Escape", {{Qt::Key_Escape}, {Qt::Key_V}}}, kArrow}},
      {"source FPS files",
       "Source FPS Files",
       "List - FPS Files",
       [](ListKeysTest &test, const std::function<void()> &whileUp) {
         for (const char *name : {"a.txt", "b.txt", "c.txt"}) {
           auto entry = std::make_unique<TSimpleChaps>();
           entry->FileName = test.homeFile(QLatin1String(name));
           entry->FormatCode = ChapterFormat::Celltimes;
           entry->Text = QStringLiteral("0\r\n1001\r\n");
           SourceFPS().Add(std::move(entry));
         }
         test.whenPanelShown(whileUp);
         HostOf<TAuxiliaryPanelsHost>(&test.window())->ShowNewFrameFiles(false);
       },
       [](ListKeysTest &) -> QAbstractItemView * { return Frm_DFF->FrameFiles()->View(); },
       [](ListKeysTest &) { return panel(TAuxPanel::FrameFiles); },
       {Qt::Key_R},  // "Remove Files After Loading" on or off
       kPanelReleases},
      discFiles("disc files, playlists", "VST - MPLS Files", false),
      discFiles("disc files, titles", "VST - IFO Files", true),
      {"tab manager",
       "Tab Management",
       "VST - Tab Management",
       [](ListKeysTest &test, const std::function<void()> &whileUp) {
         SwitchToEditor(MainWindow, QStringLiteral("qnOGG"));
         const std::pair<const char *, const char *> files[] = {
             {"a.txt", "Intro"}, {"b.txt", "Intro"}, {"c.txt", "Finale"}};
         for (const auto &[file, chapter] : files)
           HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(test.writeOggFile(file, chapter));
         test.whenPanelShown(whileUp);
         ShowTabManagement(test.window());
       },
       [](ListKeysTest &) -> QAbstractItemView * {
         return Frm_DFF->findChild<QAbstractItemView *>(QStringLiteral("VST_TabManagement"));
       },
       [](ListKeysTest &) { return panel(TAuxPanel::TabManagement); },
       {Qt::Key_C},  // compares the tabs: the rows show the marks
       kPanelReleases},
      {"tags profiles",
       "Matroska Tags Profile",
       "VST - Tags Profiles",
       [](ListKeysTest &test, const std::function<void()> &whileUp) {
         const QString folder = test.homeFile(QStringLiteral("profiles"));
         QDir().mkpath(folder);
         for (const char *name : {"Concert", "Series", "Film"})
           writeFile(folder + u'/' + QLatin1String(name) + QStringLiteral(".xml"),
                     QString::fromLatin1(kProfileXml).arg(QLatin1String(name)).toUtf8());
         TagsProfilesSettings().Folder = folder;
         SwitchToEditor(MainWindow, QStringLiteral("qnMTTags"));
         const QString tags = test.homeFile(QStringLiteral("film.tags.xml"));
         writeFile(tags, QString::fromLatin1(kProfileXml).arg(QStringLiteral("Film")).toUtf8());
         HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(tags);
         // As the user opens them: Ctrl+Y in the tree.
         TMT_TagsTab *tab = WindowPage<TMT_Tags>()->CurrentTab();
         ASSERT_NE(tab, nullptr);
         tab->Tree->setFocus(Qt::TabFocusReason);
         test.press(Qt::Key_Y, Qt::ControlModifier);  // "Open Tags Profiles"
         ASSERT_TRUE(viewNamed(test, "VST_MkTagsProfiles")->isVisible());
         whileUp();
       },
       [](ListKeysTest &test) { return viewNamed(test, "VST_MkTagsProfiles"); },
       [](ListKeysTest &test) {
         return commonAncestor(WindowPage<TMT_Tags>()->CurrentTab()->Tree,
                               viewNamed(test, "VST_MkTagsProfiles"));
       },
       {Qt::Key_A},  // appends the profile to the tags
       {kEscape, kArrow}},
  };
  return cases;
}

// Every way the mouse chooses a row.
struct Way {
  const char *name;
  std::function<void(ListKeysTest &, QAbstractItemView *, const QModelIndex &)> choose;
  bool escapeFirst = false;
};

const Way kWays[] = {
    {"a click",
     [](ListKeysTest &test, QAbstractItemView *view, const QModelIndex &row) {
       if (view->currentIndex().isValid() && view->currentIndex().row() == row.row())
         test.select(view, anotherRow(view, row));
       test.clickOn(view, centreOf(view, row));
     }},
    {"a click on the row already current",
     [](ListKeysTest &test, QAbstractItemView *view, const QModelIndex &row) {
       test.select(view, row);
       test.clickOn(view, centreOf(view, row));
     }},
    {"a double-click", [](ListKeysTest &, QAbstractItemView *view,
                          const QModelIndex &row) { doubleClick(view->viewport(), centreOf(view, row)); }},
    {"a triple-click",
     [](ListKeysTest &test, QAbstractItemView *view, const QModelIndex &row) {
       doubleClick(view->viewport(), centreOf(view, row));
       test.clickOn(view, centreOf(view, row));
     }},
    {"a click beside the first column",
     [](ListKeysTest &test, QAbstractItemView *view, const QModelIndex &row) {
       test.clickOn(view, besideFirstCell(view, row));
     }},
    {"Escape, then a click",
     [](ListKeysTest &test, QAbstractItemView *view, const QModelIndex &row) {
       test.clickOn(view, centreOf(view, row));
       test.press(Qt::Key_Escape);
       test.clickOn(view, centreOf(view, row));
     },
     true},
};

bool escapeStaysInList(const ListCase &list) {
  for (const Release &release : list.releases)
    if (release.keys.front().key == Qt::Key_Escape)
      return true;
  return false;
}

TEST_P(ListKeysTest, AWordTypedAfterAMouseChoiceOfARowChangesNothingUntilEscapeOrAnArrow) {
  const ListCase &list = listCases()[size_t(GetParam())];
  ASSERT_TRUE(WindowOptions().autoFocusValues);  // the default
  const QStringList words = wordsFor(list.group, list.component);
  ASSERT_FALSE(words.isEmpty()) << "the list has no single keys";
  bool ran = false;
  list.open(*this, [&] {
    ran = true;
    QAbstractItemView *view = list.view(*this);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    const int rows = view->model()->rowCount();
    ASSERT_GE(rows, 2);
    QWidget *root = list.root(*this);
    for (const Way &way : kWays) {
      if (way.escapeFirst && !escapeStaysInList(list))
        continue;  // Escape leaves the auxiliary window
      SCOPED_TRACE(way.name);
      for (int i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(words[i].toStdString());
        const QModelIndex row = view->model()->index(i % rows, 0);
        view->scrollTo(row);
        way.choose(*this, view, row);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), view) << "the mouse choice left the keyboard elsewhere";
        const QStringList before = state(root);
        typeWhereFocused(words[i]);
        EXPECT_EQ(state(root), before) << "a typed letter ran a command";
        if (HasFailure())
          return;
      }
    }
    for (const Release &release : list.releases) {
      SCOPED_TRACE(release.name);
      const QModelIndex row = view->model()->index(0, 0);
      clickOn(view, centreOf(view, row));
      pressKeys(release.keys);
      const QStringList before = state(root);
      press(list.command.key, list.command.modifiers);
      if (MatroskaSaveRunning())
        awaitMatroskaWrite();
      EXPECT_NE(state(root), before) << "the list's key did not act again";
    }
  });
  EXPECT_TRUE(ran) << "the list did not come up";
}

INSTANTIATE_TEST_SUITE_P(EveryList, ListKeysTest, ::testing::Range(0, int(listCases().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                           std::string name;
                           for (const char c : std::string(listCases()[size_t(info.param)].name))
                             if (std::isalnum(static_cast<unsigned char>(c)))
                               name += c;
                           return name;
                         });

}  // namespace
}  // namespace quillon::test
