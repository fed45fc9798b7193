// The Matroska menu page in the started main window, driven as a user does: a folder analysed
// on the worker and hard-linked, a menu built with an automatic task and saved into its main
// play file, the menu opened again from that file, a one-file folder refused, and a reset while
// the analysis still runs.
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>

#include "headless/texts/TextCatalogue.h"
#include "mkvtools/menu/MenuPage.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/mkvtools/menu/MatroskaLinking.h"
#include "services/mkvtools/menu/MenuLinkingTestSupport.h"
#include "services/mkvtools/menu/MenuSettings.h"
#include "services/mkvtools/menu/MenuWorker.h"
#include "shell/FavoritesPanelStandIn.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "support/FixturePage.h"
#include "support/MkvpropeditForFiles.h"
#include "support/StatusHelpProbe.h"

namespace quillon::test {
namespace {

class MenuPageTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    MenuSettings() = TMenuSettings{};
    SetMKVToolNixFolder(QString());
    dialogs = scriptDialogs();
    TFrm_uvo &form = window();
    ASSERT_TRUE(form.FormCreate());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    click("SpB_Sidebar_Matroska");
    click("SpB_MToolBar_Menu");
    ASSERT_EQ(ActiveEditorOf(&window()), aeMTMenu);
    ASSERT_NE(page(), nullptr);
    ASSERT_TRUE(page()->Bound());
  }
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    MenuSettings() = TMenuSettings{};
    ShellTest::TearDown();
  }

  TMT_Menu *page() { return WindowPage<TMT_Menu>(); }
  template <class T = QWidget>
  T *comp(const char *name) {
    T *found = window().comp<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char *button) {
    auto *control = comp<TSpeedButton>(button);
    ASSERT_TRUE(control->isEnabled()) << button;
    QTest::mouseClick(control, Qt::LeftButton);
  }
  QString statusText() { return comp<TStatusBar>("StB_uvo")->panelText(); }
  QStringList messages() {
    QStringList texts;
    for (const TMessageDialog &dialog : dialogs->shown) texts << dialog.text;
    return texts;
  }
  // Sets the source folder and the mode, starts the analysis and waits for its end.
  bool analyse(const QString &folder, int linkingMode) {
    comp<QComboBox>("CBE_MT_MenuLinkingMode")->setCurrentIndex(linkingMode);
    comp<QComboBox>("CoB_MT_MenuSource")->setEditText(folder);
    QSignalSpy ended(page(), &TMT_Menu::analysisEnded);
    click("SpB_MT_MenuStart");
    return (ended.wait(kEventTimeoutMs) || ended.count() > 0) && ended.first().first().toBool();
  }
  QString menuTree() {
    QAbstractItemModel *model = comp<QTreeView>("VST_MT_MenuMedMenu")->model();
    QStringList editions;
    for (int e = 0; e < model->rowCount(); ++e) {
      const QModelIndex edition = model->index(e, 0);
      QStringList entries;
      for (int m = 0; m < model->rowCount(edition); ++m)
        entries << model->index(m, 1, edition).data().toString() + u'/' +
                       model->index(m, 2, edition).data().toString();
      editions << model->index(e, 1).data().toString() + QStringLiteral(": ") + entries.join(u',');
    }
    return editions.join(QStringLiteral(" | "));
  }

  ScriptedDialogs *dialogs = nullptr;
};

QString threeFilms(const QString &home) {
  const QString folder = home + QStringLiteral("/films");
  QDir().mkpath(folder);
  for (const char *name : {"A.mkv", "B.mkv", "C.mkv"}) makeFilm(folder, QLatin1String(name), lasting(3));
  return folder;
}

TEST_F(MenuPageTest, AFolderIsAnalysedAndHardLinked) {
  const QString folder = threeFilms(home());
  ASSERT_TRUE(analyse(folder, lmHard));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::AllMatroskaFilesAnalyzedSuccessfully));
  EXPECT_FALSE(comp("SpB_MT_MenuStart")->isEnabled());
  EXPECT_TRUE(comp("SpB_MT_MenuReset")->isEnabled());
  EXPECT_FALSE(comp("CoB_MT_MenuSource")->isEnabled());
  EXPECT_EQ(comp<QTreeView>("VST_MT_MenuSource")->model()->rowCount(), 3);
  EXPECT_TRUE(comp<QPlainTextEdit>("Mem_MT_MenuSourceDetails")
                  ->toPlainText()
                  .startsWith(QStringLiteral("SegmentUID: ")));
  click("SpB_MT_MenuHard_OK");
  EXPECT_TRUE(awaitMatroskaWrite()) << "the write ran on the window's thread";
  EXPECT_EQ(messages(), QStringList{GetDlgText(Dlg::MatroskaHardLinkingSuccessfully)});
  EXPECT_FALSE(containerProperty(folder + QStringLiteral("/B.mkv"), "next_segment_uid").isEmpty());
  click("SpB_MT_MenuReset");
  EXPECT_EQ(page()->Linking(), nullptr);
  EXPECT_TRUE(comp("SpB_MT_MenuStart")->isEnabled());
  EXPECT_EQ(comp<QTreeView>("VST_MT_MenuSource")->model()->rowCount(), 0);
}

TEST_F(MenuPageTest, AMenuIsBuiltSavedAndRestoredFromItsMainPlayFile) {
  const QString folder = threeFilms(home());
  MenuSettings().MainMkFile_NameOption = 0;
  MenuSettings().MainMkFile_Name = QStringLiteral("Menu");
  ASSERT_TRUE(analyse(folder, lmMediumMenu));
  EXPECT_TRUE(comp("Pan_MT_MenuMedMenuAuto_Tasks")->isVisible());
  comp<QComboBox>("CoB_MT_MenuMedMenuAutoTasks")->setCurrentIndex(1);
  QTest::mouseClick(comp<TSpeedButton>("SpB_MT_MenuMedMenuAutoTasksOK"), Qt::LeftButton);
  EXPECT_EQ(menuTree(), QStringLiteral("A: A.mkv/1 | B: B.mkv/1 | C: C.mkv/1"));
  // The focused edition (the last one) is repeated twice and becomes the default.
  comp<QSpinBox>("SpE_MT_MenuMedMenuEditionRepeat")->setValue(2);
  click("SpB_MT_MenuMedMenuEditionDef");
  EXPECT_EQ(page()->Linking()->DefaultEditionIndex, 2);
  // Deleting the first edition keeps the default on the same edition.
  comp<QTreeView>("VST_MT_MenuMedMenu")
      ->setCurrentIndex(comp<QTreeView>("VST_MT_MenuMedMenu")->model()->index(0, 0));
  click("SpB_MT_MenuMedMenu_Del");
  EXPECT_EQ(menuTree(), QStringLiteral("B: B.mkv/1 | C: C.mkv/1"));
  EXPECT_EQ(page()->Linking()->DefaultEditionIndex, 1);
  click("SpB_MT_MenuMedMenuSave");
  EXPECT_TRUE(awaitMatroskaWrite()) << "the write ran on the window's thread";
  ASSERT_EQ(messages(), QStringList{GetDlgText(Dlg::MatroskaMediumLinkingMenuSuccessfully)});
  const QString main = folder + QStringLiteral("/Menu.mkv");
  EXPECT_EQ(attachmentDescriptions(main), QStringList{MenuConfigDescription});
  EXPECT_EQ(extractChapters(main)->Count(), 2);
  click("SpB_MT_MenuReset");

  // One chosen file in menu mode reads the menu back.
  page()->DropFiles({main});
  QSignalSpy ended(page(), &TMT_Menu::analysisEnded);
  click("SpB_MT_MenuStart");
  ASSERT_TRUE(ended.wait(kEventTimeoutMs) || ended.count() > 0);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::MatroskaMediumMenuStructureSuccessfully));
  EXPECT_EQ(menuTree(), QStringLiteral("B: B.mkv/1 | C: C.mkv/1"));
  EXPECT_EQ(page()->Linking()->GetMenuEdition(1)->RepeatCount, 2);
}

// The menu's save and the simple medium linking write the main play file's chapters and tags
// (and the menu configuration) beside the films. A file of the user's under one of those names
// is asked about first, with "Cancel" for Enter, and stays as it was unless the user agrees; a
// file the page wrote itself earlier is replaced without a question.
TEST_F(MenuPageTest, WorkFilesBesideTheFilmsReplaceOnlyFilesThePageWroteItself) {
  enum class There { Nothing, UsersFile, OwnEarlierFile };
  const struct Route {
    const char *name;
    int mode;
    const char *button;
    QStringList suffixes;
    Dlg done;
  } routes[] = {
      {"menu save",
       lmMediumMenu,
       "SpB_MT_MenuMedMenuSave",
       {"_chapters.xml", "_tags.xml", ".mmmcfg"},
       Dlg::MatroskaMediumLinkingMenuSuccessfully},
      {"simple medium linking",
       lmMediumSimple,
       "SpB_MT_MenuMedSimple_OK",
       {"_chapters.xml", "_tags.xml"},
       Dlg::SimpleMatroskaMediumLinking},
  };
  const struct {
    const char *name;
    There there;
  } cases[] = {{"no file there", There::Nothing},
               {"a file of the user's there", There::UsersFile},
               {"the page's own earlier file there", There::OwnEarlierFile}};
  MenuSettings().MainMkFile_NameOption = 0;
  MenuSettings().MainMkFile_Name = QStringLiteral("Menu");
  int run = 0;
  for (const Route &route : routes) {
    for (const auto &row : cases) {
      SCOPED_TRACE(std::string(route.name) + ", " + row.name);
      const QString folder = homeFile(QStringLiteral("films%1").arg(++run));
      QDir().mkpath(folder);
      for (const char *name : {"A.mkv", "B.mkv", "C.mkv"}) makeFilm(folder, QLatin1String(name), lasting(3));
      const QString main = folder + QStringLiteral("/Menu.mkv");
      QStringList files;
      for (const QString &suffix : route.suffixes) files << folder + QStringLiteral("/Menu") + suffix;
      dialogs->shown.clear();
      ASSERT_TRUE(analyse(folder, route.mode));
      const auto save = [&] {
        if (route.mode == lmMediumMenu) {
          comp<QComboBox>("CoB_MT_MenuMedMenuAutoTasks")->setCurrentIndex(1);
          QTest::mouseClick(comp<TSpeedButton>("SpB_MT_MenuMedMenuAutoTasksOK"), Qt::LeftButton);
        }
        click(route.button);
      };
      if (row.there == There::UsersFile) {
        for (const QString &file : files) writeFile(file, "mine: " + file.toUtf8());
      } else if (row.there == There::OwnEarlierFile) {
        save();
        ASSERT_TRUE(awaitMatroskaWrite());
        ASSERT_EQ(messages(), QStringList{GetDlgText(route.done)});
      }
      dialogs->shown.clear();
      if (row.there == There::UsersFile) {
        QList<QByteArray> before;
        for (const QString &file : files) before << sha1Of(file);
        dialogs->answers = {mrCancel};
        save();
        EXPECT_FALSE(awaitMatroskaWrite()) << "nothing written before the user agreed";
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_EQ(dialogs->shown[0].defaultResult, mrCancel);
        for (const QString &file : files)
          EXPECT_TRUE(dialogs->shown[0].text.contains(file)) << file.toStdString();
        for (int i = 0; i < files.size(); ++i)
          EXPECT_EQ(sha1Of(files[i]), before[i]) << files[i].toStdString();
        EXPECT_FALSE(QFileInfo::exists(main)) << "not even the main play file was made";
        dialogs->shown.clear();
        dialogs->answers = {mrOk};
      }
      save();
      ASSERT_TRUE(awaitMatroskaWrite());
      const QStringList expected = row.there == There::UsersFile
                                       ? QStringList{dialogs->shown.value(0).text, GetDlgText(route.done)}
                                       : QStringList{GetDlgText(route.done)};
      EXPECT_EQ(messages(), expected);
      // The chapters file beside the main play file holds what mkvextract finds in it.
      TMkChapters written;
      ASSERT_TRUE(written.LoadFromXML(files[0], false).isEmpty());
      EXPECT_EQ(dumpSet(written), dumpSet(*extractChapters(main)));
      for (const QString &file : files)
        EXPECT_FALSE(readFile(file).startsWith("mine: ")) << file.toStdString();
      dialogs->answers.clear();
      click("SpB_MT_MenuReset");
    }
  }
}

TEST_F(MenuPageTest, EditionNameFavouritesFillTheEditionNameField) {
  TFavorites store(homeFile(QStringLiteral("Favorites.qnf")));
  Favorites = &store;
  ScriptedFavoritesPanel panel(store, &window());
  int &category = panel.category;
  QString &chosen = panel.chosen;
  EXPECT_FALSE(comp("SpB_MT_MenuMedMenuEditionName_Favs")->isEnabled()) << "no menu open";
  ASSERT_TRUE(analyse(threeFilms(home()), lmMediumMenu));
  QLineEdit *name = comp<TLabeledEdit>("LaE_MT_MenuMedMenuEditionName")->edit();
  chosen = QStringLiteral("Main feature");
  click("SpB_MT_MenuMedMenuEditionName_Favs");
  EXPECT_EQ(category, 11);
  EXPECT_EQ(name->text(), QStringLiteral("Main feature"));
  EXPECT_EQ(page()->Linking()->EditionName, QStringLiteral("Main feature"));
  EXPECT_TRUE(name->hasFocus());
  store.SetAppend(true);
  chosen = QStringLiteral(" 2");
  click("SpB_MT_MenuMedMenuEditionName_Favs");
  EXPECT_EQ(name->text(), QStringLiteral("Main feature 2"));
  click("SpB_MT_MenuReset");
  EXPECT_FALSE(comp("SpB_MT_MenuMedMenuEditionName_Favs")->isEnabled()) << "menu closed";
  Favorites = nullptr;
}

TEST_F(MenuPageTest, AFolderWithOneFileEndsTheAnalysisWithAMessage) {
  const QString folder = homeFile(QStringLiteral("one"));
  QDir().mkpath(folder);
  makeFilm(folder, QStringLiteral("A.mkv"), lasting(2));
  EXPECT_FALSE(analyse(folder, lmMediumSimple));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages().first().endsWith(GetDlgText(Dlg::NotEnoughMatroskaFiles2)))
      << messages().first().toStdString();
  EXPECT_EQ(page()->Linking(), nullptr);
  EXPECT_TRUE(comp("SpB_MT_MenuStart")->isEnabled());
}

TEST_F(MenuPageTest, AResetWhileMkvmergeRunsStopsTheAnalysisAtOnce) {
  const QString folder = threeFilms(home());
  const QString tools = homeFile(QStringLiteral("tools"));
  QDir().mkpath(tools);
  FakeToolOptions slow;
  slow.sleepMilliseconds = kStoppedToolSeconds * 1000;
  slow.createFile = homeFile(QStringLiteral("started"));
  writeFakeTool(tools, QStringLiteral("mkvmerge"), slow);
  SetMKVToolNixFolder(tools);
  const bool ownReader = WindowOptions().qNMatroskaParser;
  WindowOptions().qNMatroskaParser = false;
  comp<QComboBox>("CBE_MT_MenuLinkingMode")->setCurrentIndex(lmMediumSimple);
  comp<QComboBox>("CoB_MT_MenuSource")->setEditText(folder);
  click("SpB_MT_MenuStart");
  ASSERT_TRUE(page()->Analysing());
  ASSERT_TRUE(waitForFile(slow.createFile));
  // mkvmerge would sleep for an hour: the reset returns because it stopped the analysis.
  click("SpB_MT_MenuReset");
  EXPECT_FALSE(page()->Analysing());
  EXPECT_EQ(page()->Linking(), nullptr);
  EXPECT_TRUE(messages().isEmpty());  // a stopped analysis reports nothing
  WindowOptions().qNMatroskaParser = ownReader;
}

const QString CRLF = QStringLiteral("\r\n");
const QString TwoBreaks = QStringLiteral("\r\n\r\n");

QString sha1Text(const QString &file) {
  return QString::fromLatin1(QCryptographicHash::hash(readFile(file), QCryptographicHash::Sha1).toHex());
}

QString filmsIn(const QString &folder) {
  QDir().mkpath(folder);
  for (const char *name : {"A.mkv", "B.mkv", "C.mkv"}) makeFilm(folder, QLatin1String(name), lasting(3));
  return folder;
}

// Hard linking of three files with the real mkvpropedit (under strace for the second file): every
// file done, the second failing, and a stop while the second is written. The report names what
// became of each file (done, put back, not reached) and that the links of the files no longer
// agree; the files read back (mkvmerge -J, sha1) as the report says.
TEST_F(MenuPageTest, HardLinkingReportsWhatBecameOfEveryFile) {
  if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
    GTEST_SKIP() << "strace is not installed";
  const struct Case {
    const char *name;
    QByteArray injection;  // strace's tampering of the second file's writes; empty: none
    bool stop;
  } cases[] = {
      {"every file done", {}, false},
      {"the second fails", "error=EIO", false},
      {"stopped at the second", "delay_exit=2000000", true},
  };
  int number = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = filmsIn(homeFile(QStringLiteral("films%1").arg(++number)));
    const QString a = folder + QStringLiteral("/A.mkv"), b = folder + QStringLiteral("/B.mkv"),
                  third = folder + QStringLiteral("/C.mkv");
    ASSERT_TRUE(analyse(folder, lmHard));
    QStringList uids;
    for (const QString &file : {a, b, third}) uids << containerProperty(file, "segment_uid");
    const QByteArray bBefore = readFile(b);
    const QString bSum = sha1Text(b), thirdSum = sha1Text(third);
    if (!c.injection.isEmpty())
      SetMKVToolNixFolder(
          writeMkvpropeditTamperedFor(homeFile(QStringLiteral("tools%1").arg(number)), {b}, c.injection));
    dialogs->shown.clear();
    click("SpB_MT_MenuHard_OK");
    if (c.stop) {
      ASSERT_TRUE(waitUntil([&] { return readFile(b) != bBefore; }));
      dialogs->answers.push_back(mrAbort);
      EXPECT_TRUE(AskStopMatroskaSave(nullptr));
    }
    awaitMatroskaWrite();
    ASSERT_EQ(messages().size(), c.stop ? 2 : 1);  // after a stop, its question came first
    const QString report = messages().back();
    if (c.injection.isEmpty()) {
      EXPECT_EQ(report, GetDlgText(Dlg::MatroskaHardLinkingSuccessfully));
      EXPECT_EQ(containerProperty(b, "previous_segment_uid"), uids[0]);
      EXPECT_EQ(containerProperty(b, "next_segment_uid"), uids[2]);
    } else if (c.stop) {
      EXPECT_TRUE(report.endsWith(GetDlgText(Dlg::CommandWasStopped) + TwoBreaks +
                                  GetDlgText(Dlg::TheseFilesWereDone) + CRLF + a + TwoBreaks +
                                  GetDlgText(Dlg::TheseFilesWerePutBack) + CRLF + b + TwoBreaks +
                                  GetDlgText(Dlg::TheseFilesNotReached) + CRLF + third + TwoBreaks +
                                  GetDlgText(Dlg::LinksOfFilesDisagree)))
          << report.toStdString();
      EXPECT_EQ(sha1Text(b), bSum);
      EXPECT_EQ(sha1Text(third), thirdSum);
    } else {
      EXPECT_TRUE(report.contains(GetDlgText(Dlg::TheseFilesWereDone) + CRLF + a + CRLF + third + TwoBreaks +
                                  GetDlgText(Dlg::FollowingErrorOccurred) + TwoBreaks + b + CRLF))
          << report.toStdString();
      EXPECT_TRUE(report.endsWith(TwoBreaks + GetDlgText(Dlg::LinksOfFilesDisagree))) << report.toStdString();
      EXPECT_EQ(sha1Text(b), bSum);
      EXPECT_EQ(containerProperty(third, "previous_segment_uid"), uids[1]);
    }
    // The first file is linked to the second whatever became of it: the report says so above.
    EXPECT_EQ(containerProperty(a, "next_segment_uid"), uids[1]);
    EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
    SetMKVToolNixFolder(QString());
    click("SpB_MT_MenuReset");
  }
}

// A save of a menu or of a simple medium linking makes the main play file first and then writes
// its chapters into it. When that write fails or is stopped, the file the run made is removed
// again and the report says so (never that it was put back as it was); the next save makes it
// anew. The films are never touched (sha1).
TEST_F(MenuPageTest, AMainPlayFileTheSaveMadeIsRemovedWhenItsWriteFailsOrIsStopped) {
  if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
    GTEST_SKIP() << "strace is not installed";
  const struct Case {
    const char *name;
    int mode;
    QByteArray injection;  // strace's tampering of the writes into the main play file
    bool stop;
  } cases[] = {
      {"menu saved", lmMediumMenu, {}, false},
      {"menu write fails", lmMediumMenu, "error=EIO", false},
      {"menu write stopped", lmMediumMenu, "delay_exit=2000000", true},
      {"simple linking saved", lmMediumSimple, {}, false},
      {"simple linking write fails", lmMediumSimple, "error=EIO", false},
      {"simple linking write stopped", lmMediumSimple, "delay_exit=2000000", true},
  };
  MenuSettings().MainMkFile_NameOption = 0;
  MenuSettings().MainMkFile_Name = QStringLiteral("Menu");
  int number = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = filmsIn(homeFile(QStringLiteral("films%1").arg(++number)));
    const QString main = folder + QStringLiteral("/Menu.mkv");
    QStringList sums;
    for (const char *name : {"/A.mkv", "/B.mkv", "/C.mkv"}) sums << sha1Text(folder + QLatin1String(name));
    ASSERT_TRUE(analyse(folder, c.mode));
    const bool menu = c.mode == lmMediumMenu;
    if (menu) {
      comp<QComboBox>("CoB_MT_MenuMedMenuAutoTasks")->setCurrentIndex(1);
      QTest::mouseClick(comp<TSpeedButton>("SpB_MT_MenuMedMenuAutoTasksOK"), Qt::LeftButton);
    }
    const char *save = menu ? "SpB_MT_MenuMedMenuSave" : "SpB_MT_MenuMedSimple_OK";
    const QString success =
        GetDlgText(menu ? Dlg::MatroskaMediumLinkingMenuSuccessfully : Dlg::SimpleMatroskaMediumLinking);
    const QString tools = homeFile(QStringLiteral("tools%1").arg(number));
    if (!c.injection.isEmpty())
      SetMKVToolNixFolder(writeMkvpropeditTamperedFor(tools, {main}, c.injection));
    dialogs->shown.clear();
    click(save);
    if (c.stop) {
      ASSERT_TRUE(waitForFile(tools + QStringLiteral("/tampered/") + QLatin1String(TracedProgramIdFile)));
      dialogs->answers.push_back(mrAbort);
      EXPECT_TRUE(AskStopMatroskaSave(nullptr));
    }
    awaitMatroskaWrite();
    ASSERT_FALSE(messages().isEmpty());
    const QString report = messages().back();
    if (c.injection.isEmpty()) {
      EXPECT_EQ(report, success);
      ASSERT_NE(page()->Linking()->MainFile.get(), nullptr);
      EXPECT_EQ(containerProperty(main, "segment_uid"), page()->Linking()->MainFile->SegmentUID.toLower());
    } else {
      EXPECT_FALSE(QFileInfo::exists(main));
      EXPECT_TRUE(report.contains(TwoBreaks + main + CRLF)) << report.toStdString();
      EXPECT_EQ(report.contains(GetDlgText(Dlg::SavingWasStopped)), c.stop) << report.toStdString();
      EXPECT_TRUE(report.endsWith(TwoBreaks + GetDlgText(Dlg::FileMadeByRunRemoved) + CRLF + main))
          << report.toStdString();
      EXPECT_FALSE(report.contains(GetDlgText(Dlg::FilePutBackAsItWas))) << report.toStdString();
      EXPECT_EQ(page()->Linking()->MainFile.get(), nullptr);
      EXPECT_TRUE(QDir(folder).entryList({QStringLiteral(".Menu*")}, QDir::Hidden | QDir::Files).isEmpty());
      // The next save makes the main play file anew.
      SetMKVToolNixFolder(QString());
      dialogs->shown.clear();
      click(save);
      awaitMatroskaWrite();
      EXPECT_EQ(messages(), QStringList{success});
      EXPECT_GT(extractChapters(main)->Count(), 0);
    }
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(sha1Text(folder + u'/' + QChar(u'A' + i) + QStringLiteral(".mkv")), sums[i]);
    EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
    SetMKVToolNixFolder(QString());
    click("SpB_MT_MenuReset");
  }
}

// The button that makes the main play file from the focused film, with an mkvmerge that leaves a
// cut-off file and fails (as on a full disk): the report names the file as made by the run and
// removed again, nothing is left beside the films, and the next click makes it.
TEST_F(MenuPageTest, AMainPlayFileTheButtonMadeIsRemovedAndNamedWhenMkvmergeFails) {
  MenuSettings().MainMkFile_NameOption = 0;
  MenuSettings().MainMkFile_Name = QStringLiteral("Menu");
  const QString folder = filmsIn(homeFile(QStringLiteral("films")));
  const QString main = folder + QStringLiteral("/Menu.mkv");
  ASSERT_TRUE(analyse(folder, lmMediumSimple));
  const QString tools = homeFile(QStringLiteral("tools"));
  QDir().mkpath(tools);
  for (const char *name : {"mkvpropedit", "mkvextract"})
    QFile::link(QStandardPaths::findExecutable(QLatin1String(name)), tools + u'/' + QLatin1String(name));
  writeFile(tools + QStringLiteral("/mkvmerge"),
            "#!/bin/sh\nprevious=\nfor argument in \"$@\"; do\n"
            "  if [ \"$previous\" = --output ]; then printf 'cut off' > \"$argument\"; exit 2; fi\n"
            "  previous=$argument\ndone\nexec " +
                shellQuote(QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("mkvmerge")))) +
                " \"$@\"\n");
  QFile::setPermissions(tools + QStringLiteral("/mkvmerge"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SetMKVToolNixFolder(tools);
  dialogs->shown.clear();
  click("SpB_MT_MenuMainMkFile");
  awaitMatroskaWrite();
  ASSERT_EQ(messages().size(), 1);
  const QString report = messages().back();
  EXPECT_TRUE(report.endsWith(TwoBreaks + GetDlgText(Dlg::FileMadeByRunRemoved) + CRLF + main))
      << report.toStdString();
  EXPECT_FALSE(report.contains(GetDlgText(Dlg::FilePutBackAsItWas))) << report.toStdString();
  EXPECT_FALSE(QFileInfo::exists(main));
  EXPECT_EQ(page()->Linking()->MainFile.get(), nullptr);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"A.mkv", "B.mkv", "C.mkv"}));

  SetMKVToolNixFolder(QString());
  dialogs->shown.clear();
  click("SpB_MT_MenuMainMkFile");
  awaitMatroskaWrite();
  EXPECT_EQ(messages(), QStringList{GetDlgText(Dlg::MatroskaMainPlayFileCreated)});
  ASSERT_NE(page()->Linking()->MainFile.get(), nullptr);
  EXPECT_EQ(containerProperty(main, "segment_uid"), page()->Linking()->MainFile->SegmentUID.toLower());
}

// What a drag of a node from one of the page's trees carries.
std::unique_ptr<QMimeData> dragOf(QTreeView *tree, const QModelIndex &node) {
  return std::unique_ptr<QMimeData>(tree->model()->mimeData({node}));
}

TEST_F(MenuPageTest, DroppedNodesReorderTheFilesAndTheMenu) {
  const QString folder = threeFilms(home());
  ASSERT_TRUE(analyse(folder, lmMediumMenu));
  auto *source = comp<QTreeView>("VST_MT_MenuSource");
  QAbstractItemModel *files = source->model();
  // The third file dropped above the first one becomes the first file (and the first hard link).
  auto third = dragOf(source, files->index(2, 0));
  EXPECT_FALSE(files->canDropMimeData(third.get(), Qt::MoveAction, 3, 0, {}));  // it would stay in place
  files->dropMimeData(third.get(), Qt::MoveAction, 0, 0, {});
  EXPECT_EQ(page()->Linking()->GetFileData(0)->Name, QStringLiteral("C.mkv"));
  EXPECT_EQ(source->currentIndex().row(), 0);

  comp<QComboBox>("CoB_MT_MenuMedMenuAutoTasks")->setCurrentIndex(1);
  QTest::mouseClick(comp<TSpeedButton>("SpB_MT_MenuMedMenuAutoTasksOK"), Qt::LeftButton);
  auto *tree = comp<QTreeView>("VST_MT_MenuMedMenu");
  QAbstractItemModel *menu = tree->model();
  ASSERT_EQ(menuTree(), QStringLiteral("C: C.mkv/1 | A: A.mkv/1 | B: B.mkv/1"));
  // The first menu edition dropped below the last one; the default stays with it.
  auto first = dragOf(tree, menu->index(0, 0));
  EXPECT_FALSE(
      menu->canDropMimeData(first.get(), Qt::MoveAction, -1, 0, menu->index(0, 0, menu->index(1, 0))));
  menu->dropMimeData(first.get(), Qt::MoveAction, 3, 0, {});
  EXPECT_EQ(menuTree(), QStringLiteral("A: A.mkv/1 | B: B.mkv/1 | C: C.mkv/1"));
  EXPECT_EQ(page()->Linking()->DefaultEditionIndex, 2);
  EXPECT_EQ(tree->currentIndex().row(), 2);

  // A source file dropped on a menu edition joins it; an entry dropped on its own menu
  // edition goes to its end.
  menu->dropMimeData(dragOf(source, files->index(1, 0)).get(), Qt::MoveAction, -1, 0, menu->index(0, 0));
  EXPECT_EQ(menuTree(), QStringLiteral("A: A.mkv/1,A.mkv/1 | B: B.mkv/1 | C: C.mkv/1"));
  menu->dropMimeData(dragOf(source, files->index(2, 0)).get(), Qt::MoveAction, -1, 0, menu->index(0, 0));
  auto entry = dragOf(tree, menu->index(0, 0, menu->index(0, 0)));
  menu->dropMimeData(entry.get(), Qt::MoveAction, -1, 0, menu->index(0, 0));
  EXPECT_EQ(menuTree(), QStringLiteral("A: A.mkv/1,B.mkv/1,A.mkv/1 | B: B.mkv/1 | C: C.mkv/1"));
  // An entry never goes into another menu edition.
  auto other = dragOf(tree, menu->index(0, 0, menu->index(0, 0)));
  EXPECT_FALSE(menu->canDropMimeData(other.get(), Qt::MoveAction, -1, 0, menu->index(1, 0)));
}

TEST_F(MenuPageTest, HotkeysOfTheMenuTreeDeleteAndClear) {
  const QString folder = threeFilms(home());
  ASSERT_TRUE(analyse(folder, lmMediumMenu));
  comp<QComboBox>("CoB_MT_MenuMedMenuAutoTasks")->setCurrentIndex(1);
  QTest::mouseClick(comp<TSpeedButton>("SpB_MT_MenuMedMenuAutoTasksOK"), Qt::LeftButton);
  THotKeys store(homeFile(QStringLiteral("Hotkeys.qnh")));
  HotKeys = &store;
  const std::unique_ptr<THotKeys *, void (*)(THotKeys **)> forget(&HotKeys,
                                                                  [](THotKeys **store) { *store = nullptr; });
  auto *tree = comp<QTreeView>("VST_MT_MenuMedMenu");
  tree->setFocus();
  tree->setCurrentIndex(tree->model()->index(0, 0));
  QTest::keyClick(tree, Qt::Key_Delete);
  EXPECT_EQ(menuTree(), QStringLiteral("B: B.mkv/1 | C: C.mkv/1"));
  QTest::keyClick(tree, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(menuTree(), QString());
}

TEST_F(MenuPageTest, ControlsShowTheirStatusHelpAndTheLinkingModeSaysWhatItDoes) {
  const struct {
    const char *control;
    QString help;
  } rows[] = {
      {"SpB_MT_MenuSourceFolder", GetHlpText(Hlp::SelectFolderMatroskaFiles)},
      {"SpB_MT_MenuSourceFiles", GetHlpText(Hlp::LoadLeast2MatroskaFiles)},
      {"CoB_MT_MenuMedMenuAutoTasks", GetHlpText(Hlp::Task12FileEdition)},
      {"Lbl_MT_MenuMedMenuAutoTasksEdition", GetHlpText(Hlp::ChooseFileEditionUsedAll)},
      {"SpB_MT_MenuMedMenuAutoTasksOK", GetHlpText(Hlp::ExecuteAutomaticTaskUseFiles)},
      {"SpB_MT_MenuMedMenuEditionName_Favs", GetCmpText(Cmp::OpenTextFavorites)},
      {"SpE_MT_MenuMedMenuEditionRepeat", GetHlpText(Hlp::NumberRepetitionsMenuEdition)},
      {"SpB_MT_MenuMedMenu_Clear", GetCmpText(Cmp::ClearMatroskaMenu)},
  };
  for (bool helpOn : {true, false}) {
    WindowOptions().ShowHelpStB = helpOn;
    for (const auto &row : rows)
      EXPECT_EQ(StatusHelpOnEnter(window(), comp(row.control)), helpOn ? row.help : QString())
          << row.control << (helpOn ? " on" : " off");
  }
  WindowOptions().ShowHelpStB = true;
  // The name edit's help comes with the edit inside its labelled edit.
  EXPECT_EQ(StatusHelpOnEnter(window(), comp<TLabeledEdit>("LaE_MT_MenuMedMenuEditionName")->edit()),
            GetHlpText(Hlp::NameUsedNewMenuVersion));
  // The linking mode's help follows the mode chosen, on entering the box and on a change of mode.
  auto *linking = comp<QComboBox>("CBE_MT_MenuLinkingMode");
  const Hlp modes[] = {Hlp::HardLinkingMatroskaFilesPlayed, Hlp::SimpleMediumLinkingSimilar,
                       Hlp::MediumLinkingMenuModeSeveral};
  // Each mode in turn, starting after the one shown, so that every step changes the mode.
  for (int step = 1; step <= 3; ++step) {
    const int mode = (linking->currentIndex() + 1) % 3;
    ShowStatus(nullptr, clBtnFace, QString(), false);
    linking->setCurrentIndex(mode);
    EXPECT_EQ(statusText(), GetHlpText(modes[mode])) << mode;
    EXPECT_EQ(StatusHelpOnEnter(window(), linking), GetHlpText(modes[mode])) << mode;
  }
}

}  // namespace
}  // namespace quillon::test
