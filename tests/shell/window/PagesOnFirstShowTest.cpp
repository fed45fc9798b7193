// The pages the first view does not show are built when they are first shown (or when anything
// looks up one of their controls), not with the window. A page built that late must show exactly
// what it would have shown had it been built with the window: the settings read, the language
// chosen, the lists filled and the enabled states; its controls answer as before, and its options
// are written back as they were read when the page was never shown.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <utility>

#include "database/page/ChapterDB.h"
#include "disc/DiscPage.h"
#include "disc/bd/BdPage.h"
#include "disc/dvd/DvdPage.h"
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "editors/matroska/MatroskaEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/MatroskaToolsPage.h"
#include "mkvtools/menu/MenuPage.h"
#include "mkvtools/multimkv/MultiMKVPage.h"
#include "mkvtools/tags/TagsEditor.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/model/DvdModel.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/settings/SettingsPage.h"
#include "shell/texts/Recaption.h"
#include "support/FixturePage.h"
#include "support/InterfaceLanguageScope.h"

namespace quillon::test {
namespace {

constexpr TWindowSheet kSettings = SettingsPageKey;
constexpr TWindowSheet kDatabase = DatabasePageKey;
constexpr TWindowSheet kDisc = DiscPageKey;
constexpr TWindowSheet kMkTools = MkToolsPageKey;

// The object name of a page, which a user's screen reader names.
QString nameOf(TWindowSheet page) {
  return QString(page.Name());
}

// What a user sees (or hears from a screen reader) of one named control, in one line: its kind,
// texts, values, lists, state, name, font and colours.
QString describe(QWidget *control, QWidget *page) {
  QStringList parts{QLatin1String(control->metaObject()->className())};
  if (auto *button = qobject_cast<QAbstractButton *>(control))
    parts << button->text() << QString::number(button->isChecked())
          << QString::number(button->icon().isNull());
  if (auto *box = qobject_cast<QCheckBox *>(control))
    parts << QString::number(box->checkState());
  if (auto *label = qobject_cast<QLabel *>(control))
    parts << label->text();
  if (auto *edit = qobject_cast<QLineEdit *>(control))
    parts << edit->text() << edit->styleSheet();
  if (auto *labeled = qobject_cast<TLabeledEdit *>(control))
    parts << labeled->edit()->text() << labeled->editLabel()->text();
  if (auto *box = qobject_cast<QComboBox *>(control)) {
    for (int i = 0; i < box->count(); ++i) parts << box->itemText(i);
    parts << QString::number(box->currentIndex()) << box->currentText();
  }
  if (auto *spin = qobject_cast<QSpinBox *>(control))
    parts << QString::number(spin->value());
  if (auto *panel = qobject_cast<TPanel *>(control))
    parts << QString::number(panel->color());
  if (auto *group = qobject_cast<QGroupBox *>(control))
    parts << group->title();
  if (auto *tabs = qobject_cast<QTabWidget *>(control)) {
    for (int i = 0; i < tabs->count(); ++i) parts << tabs->tabText(i);
  }
  if (auto *view = qobject_cast<QAbstractItemView *>(control); view && view->model()) {
    const QAbstractItemModel *model = view->model();
    parts << QString::number(model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row) parts << model->index(row, 0).data().toString();
  }
  parts << QString::number(control->isEnabled()) << QString::number(control->isVisibleTo(page))
        << control->toolTip() << control->accessibleName() << control->font().toString()
        << control->styleSheet() << control->palette().color(QPalette::Window).name()
        << control->palette().color(QPalette::WindowText).name();
  return parts.join(QLatin1Char('|'));
}

QMap<QString, QString> snapshot(QWidget *page) {
  QMap<QString, QString> controls;
  for (QWidget *control : page->findChildren<QWidget *>()) {
    const QString name = control->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
      controls.insert(name, describe(control, page));
  }
  return controls;
}

// The names whose description differs between two snapshots, with both descriptions.
QStringList differences(const QMap<QString, QString> &early, const QMap<QString, QString> &late) {
  QStringList found;
  QStringList names = early.keys() + late.keys();
  names.removeDuplicates();
  for (const QString &name : names) {
    if (early.value(name) != late.value(name))
      found << name + QStringLiteral("\n  with the window: ") + early.value(name) +
                   QStringLiteral("\n  later:           ") + late.value(name);
  }
  return found;
}

class PagesOnFirstShowTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    core = TQuillon::Create();
    scriptDialogs();
    looping = WindowOptions().Looping;
  }
  void TearDown() override {
    ShellTest::TearDown();
    core.reset();
    WindowOptions().Looping = looping;  // the option the tests read from their files
  }
  // Starts the window as the program does: start-up objects, settings, shown.
  void start() {
    InstallRecaptionHandler();
    TFrm_uvo &form = window();
    ASSERT_TRUE(form.FormCreate());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  // Shows a page as the user does: the settings through its routine, the others by their side
  // bar button.
  void showPage(TWindowSheet page) {
    if (page == kSettings) {
      ShowSettingsPage(window());
      return;
    }
    ASSERT_TRUE(page == kDatabase || page == kDisc || page == kMkTools);
    const QString button = page == kDatabase ? QStringLiteral("SpB_Sidebar_database")
                           : page == kDisc   ? QStringLiteral("SpB_Sidebar_Disk2mkv")
                                             : QStringLiteral("SpB_Sidebar_Matroska");
    QTest::mouseClick(window().comp<QAbstractButton>(button), Qt::LeftButton);
  }
  // A fresh start in German with a few options set, the page built with the window (as every
  // page once was) or on its showing; what the shown page holds then.
  QMap<QString, QString> startGermanAndShow(TWindowSheet page, bool withTheWindow) {
    ShellTest::TearDown();
    core.reset();
    ShellTest::SetUp();
    core = TQuillon::Create();
    scriptDialogs();
    writeFile(homeFile(QStringLiteral("Quillon.ini")),
              "[Quillon]\r\nLanguage=de\r\nLooping=0\r\nShowHelpStB=0\r\nFontName=DejaVu Sans\r\n"
              "[Disc2mkv]\r\nLngIETF_Chaps_Tags=it\r\n[Matroska_Menu]\r\nLngIETF_Chaps_Tags=fr\r\n");
    InterfaceLanguageScope language;
    const GettextReadScope reading;
    InstallRecaptionHandler();
    TFrm_uvo &form = window();
    if (withTheWindow) {
      form.BuildPage(page);
      for (TWindowSheet part : partsOf(page)) form.BuildPage(part);
    }
    EXPECT_TRUE(form.FormCreate());
    EXPECT_EQ(InterfaceLanguage(), QStringLiteral("de"));
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.PageBuilt(page), withTheWindow);
    showPage(page);
    if (page == kMkTools) {
      // Each tool shown once (building its part when it was not), then the tags editor again.
      for (const char *tool : {"SpB_MToolBar_Menu", "SpB_MToolBar_MultiMKV", "SpB_MToolBar_Tags"})
        QTest::mouseClick(form.comp<QAbstractButton>(QLatin1String(tool)), Qt::LeftButton);
    }
    QWidget *sheet = form.findChild<QWidget *>(nameOf(page));
    EXPECT_NE(sheet, nullptr);
    return sheet ? snapshot(sheet) : QMap<QString, QString>{};
  }
  // The parts of a page built on their own showing.
  static std::vector<TWindowSheet> partsOf(TWindowSheet page) {
    if (page == kMkTools)
      return {MkToolsMenuPartKey, MkToolsMultiMKVPartKey};
    return {};
  }
  std::unique_ptr<TQuillon> core;
  bool looping = true;
};

TEST_F(PagesOnFirstShowTest, AStartedWindowHoldsTheSettingsPageOnlyOnceItIsShown) {
  start();
  TFrm_uvo &form = window();
  EXPECT_FALSE(form.PageBuilt(kSettings));
  EXPECT_EQ(form.builtComponent(QStringLiteral("VST_Settings")), nullptr);
  EXPECT_EQ(form.findChild<QWidget *>(nameOf(kSettings)), nullptr);

  ShowSettingsPage(window());
  EXPECT_TRUE(form.PageBuilt(kSettings));
  auto *pages = form.comp<TPageStack>(QStringLiteral("PgC_uvo"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->currentWidget()->objectName(), nameOf(kSettings));
  auto *tree = form.comp<QTreeView>(QStringLiteral("VST_Settings"));
  ASSERT_NE(tree, nullptr);
  EXPECT_GT(tree->model()->rowCount(), 0);
}

// A page, or a part of one, asked for by its sheet or panel name is built then; a control of a
// page not built yet is not found, and the lookup builds nothing.
TEST_F(PagesOnFirstShowTest, AskingForAPageByItsNameBuildsItAndItsControlsAreFoundThen) {
  start();
  TFrm_uvo &form = window();
  const struct {
    TWindowSheet sheet;
    TWindowSheet page;
    QString control;
  } cases[] = {
      {kSettings, kSettings, QStringLiteral("ChB_Set_GUI_GeneralLooping")},
      {kDatabase, kDatabase, QStringLiteral("LaE_DB_Login_UserName")},
      {kDisc, kDisc, QStringLiteral("LaE_D2m_DVD_PathSource")},
      {MkToolsMultiMKVPartKey, kMkTools, QStringLiteral("SpB_MT_MultiMKVStart")},
  };
  for (const auto &[sheet, page, control] : cases) {
    SCOPED_TRACE(nameOf(sheet).toStdString());
    ASSERT_FALSE(form.PageBuilt(sheet));
    EXPECT_EQ(form.component(control), nullptr);
    EXPECT_FALSE(form.PageBuilt(page));
    ASSERT_NE(form.component(nameOf(sheet)), nullptr);
    EXPECT_TRUE(form.PageBuilt(sheet));
    EXPECT_TRUE(form.PageBuilt(page));
    EXPECT_NE(form.component(control), nullptr);
  }
  EXPECT_EQ(form.component(QStringLiteral("ChB_NoSuchControl")), nullptr);
}

TEST_F(PagesOnFirstShowTest, AnOptionOfTheSettingsPageNeverShownIsWrittenBackAsRead) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")), "[Quillon]\r\nLooping=0\r\n");
  start();
  EXPECT_FALSE(WindowOptions().Looping);
  ASSERT_TRUE(closeWindow());
  EXPECT_FALSE(window().PageBuilt(kSettings));
  EXPECT_TRUE(readFile(homeFile(QStringLiteral("Quillon.ini"))).contains("\r\nLooping=0\r\n"));
}

// The whole page, control by control, against the same page built with the window: a German
// start with options read from the file.
TEST_F(PagesOnFirstShowTest, APageBuiltOnItsShowingShowsWhatItShowedWhenBuiltWithTheWindow) {
  for (TWindowSheet page : {kSettings, kDatabase, kDisc, kMkTools}) {
    SCOPED_TRACE(nameOf(page).toStdString());
    const QMap<QString, QString> early = startGermanAndShow(page, true);
    const QMap<QString, QString> late = startGermanAndShow(page, false);
    ASSERT_FALSE(early.isEmpty());
    QStringList differing = differences(early, late);
    if (page == kDatabase) {
      // Captions the window's language switch does not rewrite (the page sets them as it goes):
      // built with the window they keep the start's English, built later the current language.
      for (const char *name : {"BiB_DB_Acc_Edit", "BiB_DB_Main_TopInfo_UpEdit",
                               "BiB_DB_Main_TopSearch_UserAll", "BiB_DB_MoviesEdit_SearchAll"})
        differing.removeIf(
            [name](const QString &found) { return found.startsWith(QLatin1String(name) + '\n'); });
    }
    if (page == kMkTools) {
      // Hints the menu builder sets as it shows its settings, not rewritten by a language switch
      // either.
      for (const char *name : {"SpB_MT_MenuSourceFiles", "SpB_MT_MenuSourceFolder"})
        differing.removeIf(
            [name](const QString &found) { return found.startsWith(QLatin1String(name) + '\n'); });
    }
    EXPECT_TRUE(differing.isEmpty()) << differing.join(QLatin1Char('\n')).toStdString();
  }
}

// A German start: the settings page shows German, its interface language box the German entry
// and its language boxes the stored languages, named in German.
TEST_F(PagesOnFirstShowTest, TheSettingsPageOfAGermanStartShowsGerman) {
  const QMap<QString, QString> page = startGermanAndShow(kSettings, false);
  auto *languages = window().comp<QComboBox>(QStringLiteral("CBE_Set_GUI_GeneralLng"));
  ASSERT_NE(languages, nullptr);
  EXPECT_EQ(languages->currentIndex(), 1);
  EXPECT_EQ(languages->currentText(), QStringLiteral("Deutsch (Deutsch)"));
  auto *back = window().comp<TSpeedButton>(QStringLiteral("SpB_uvo_Settings_BacktoEditor"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text(), QStringLiteral("Zurück zum Editor"));
  EXPECT_EQ(back->font().family(), QStringLiteral("DejaVu Sans"));  // the font of the settings
  auto *chapterLanguage = window().comp<QComboBox>(QStringLiteral("CBE_Set_QNs_MatroskaAutoChapLngIETF"));
  ASSERT_NE(chapterLanguage, nullptr);
  QStringList entries;
  for (int i = 0; i < chapterLanguage->count(); ++i) entries << chapterLanguage->itemText(i);
  EXPECT_TRUE(entries.contains(QStringLiteral("Englisch (en)")))
      << entries.join(QLatin1Char(',')).toStdString();
  for (const auto &[box, shown] : {std::pair{"CBE_Set_Disc2mkv_LngIETF", "Italienisch (it)"},
                                   std::pair{"CBE_Set_MkT_Menu_LngIETF", "Französisch (fr)"}}) {
    auto *selector = window().comp<QComboBox>(QLatin1String(box));
    ASSERT_NE(selector, nullptr) << box;
    EXPECT_EQ(selector->currentText(), QString::fromUtf8(shown)) << box;
  }
}

TEST_F(PagesOnFirstShowTest, ASettingsPageBuiltLaterShowsTheReadOptionsAndTheChosenLanguage) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")), "[Quillon]\r\nLooping=0\r\n");
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  const QString english = GetCmpText(261);
  start();
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  ASSERT_NE(GetCmpText(261), english);
  ASSERT_FALSE(window().PageBuilt(kSettings));

  ShowSettingsPage(window());
  auto *looping = window().comp<QCheckBox>(QStringLiteral("ChB_Set_GUI_GeneralLooping"));
  ASSERT_NE(looping, nullptr);
  EXPECT_FALSE(looping->isChecked());
  EXPECT_EQ(looping->text(), GetCmpText(261));
  // The interface language box shows the language chosen meanwhile.
  auto *languages = window().comp<QComboBox>(QStringLiteral("CBE_Set_GUI_GeneralLng"));
  ASSERT_NE(languages, nullptr);
  EXPECT_EQ(languages->currentIndex(), 1);
  EXPECT_TRUE(languages->currentText().contains(QStringLiteral("(Deutsch)")));
  // Its change handler works: the option follows the box.
  looping->click();
  EXPECT_TRUE(WindowOptions().Looping);
}

TEST_F(PagesOnFirstShowTest, TheSettingsPageHotkeyControlsReachTheKeyDispatchOnceBuilt) {
  start();
  TFrm_uvo &form = window();
  ShowSettingsPage(window());
  auto *folder = form.comp<TLabeledEdit>(QStringLiteral("LaE_Set_ExT_PathMTX"));
  ASSERT_NE(folder, nullptr);
  QSignalSpy keys(&form, &TFrm_uvo::componentKeyDown);
  QTest::keyClick(folder->edit(), Qt::Key_A);
  ASSERT_EQ(keys.count(), 1);
  EXPECT_EQ(keys.at(0).at(0).value<QObject *>(), folder);
}

TEST_F(PagesOnFirstShowTest, AStartedWindowHoldsTheDatabasePageOnlyOnceItIsShown) {
  start();
  TFrm_uvo &form = window();
  EXPECT_FALSE(form.PageBuilt(kDatabase));
  EXPECT_EQ(form.builtComponent(QStringLiteral("VST_DB_Main_Movies")), nullptr);
  EXPECT_EQ(form.findChild<QWidget *>(nameOf(kDatabase)), nullptr);
  ASSERT_NE(WindowPage<TChapterDB>(), nullptr);

  showPage(kDatabase);
  EXPECT_TRUE(form.PageBuilt(kDatabase));
  auto *pages = form.comp<TPageStack>(QStringLiteral("PgC_uvo"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->currentWidget()->objectName(), nameOf(kDatabase));
  // The page object took its controls: entering the page shows the sign-in, whose button
  // follows the typed account data.
  auto *sheets = form.comp<TPageStack>(QStringLiteral("PgC_DataBase"));
  ASSERT_NE(sheets, nullptr);
  EXPECT_EQ(sheets->currentWidget()->objectName(), QStringLiteral("TaS_DB_Login"));
  auto *login = form.comp<QPushButton>(QStringLiteral("BiB_DB_Login"));
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->isEnabled());
  QTest::keyClicks(form.comp<TLabeledEdit>(QStringLiteral("LaE_DB_Login_UserName"))->edit(),
                   QStringLiteral("first"));
  QTest::keyClicks(form.comp<TLabeledEdit>(QStringLiteral("LaE_DB_Login_UserPass"))->edit(),
                   QStringLiteral("pass"));
  EXPECT_TRUE(login->isEnabled());
  auto *movies = form.comp<QTreeView>(QStringLiteral("VST_DB_Main_Movies"));
  ASSERT_NE(movies, nullptr);
  EXPECT_NE(movies->model(), nullptr);
  // What the start gave the page's controls, it gets at its building: the frame rates read with
  // the settings and the height of the top panels.
  auto *rates = form.comp<QComboBox>(QStringLiteral("CoB_DB_Main_TopSearch_FPS"));
  ASSERT_NE(rates, nullptr);
  EXPECT_GT(rates->count(), 1);
  EXPECT_EQ(rates->itemText(0), GetCmpText(Cmp::All));
  EXPECT_EQ(form.comp<QWidget>(QStringLiteral("PgC_DB_Main_Top"))->maximumHeight(), 90);
}

TEST_F(PagesOnFirstShowTest, ADatabasePageStoredAsTheLastEditorIsBuiltAtTheStart) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")), "[Quillon]\r\nLastEditor=qnDatabase\r\n");
  start();
  EXPECT_TRUE(window().PageBuilt(kDatabase));
  auto *pages = window().comp<TPageStack>(QStringLiteral("PgC_uvo"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->currentWidget()->objectName(), nameOf(kDatabase));
  auto *sheets = window().comp<TPageStack>(QStringLiteral("PgC_DataBase"));
  ASSERT_NE(sheets, nullptr);
  EXPECT_EQ(sheets->currentWidget()->objectName(), QStringLiteral("TaS_DB_Login"));
}

TEST_F(PagesOnFirstShowTest, AnOptionOfTheDatabasePageNeverShownIsWrittenBackAsRead) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")),
            "[Chapter_Database]\r\nMoviesWithChapNames=0\r\nSearchDirect=1\r\nDownloadToFolder=1\r\n");
  start();
  ASSERT_TRUE(closeWindow());
  EXPECT_FALSE(window().PageBuilt(kDatabase));
  const QByteArray written = readFile(homeFile(QStringLiteral("Quillon.ini")));
  for (const char *line :
       {"\r\nMoviesWithChapNames=0\r\n", "\r\nSearchDirect=1\r\n", "\r\nDownloadToFolder=1\r\n"})
    EXPECT_TRUE(written.contains(line)) << line;
}

TEST_F(PagesOnFirstShowTest, ADatabasePageBuiltLaterShowsTheReadOptionsAndTheChosenLanguage) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")), "[Chapter_Database]\r\nSearchDirect=1\r\n");
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  const QString english = GetCmpText(591);
  start();
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  ASSERT_NE(GetCmpText(591), english);
  ASSERT_FALSE(window().PageBuilt(kDatabase));

  showPage(kDatabase);
  auto *login = window().comp<QPushButton>(QStringLiteral("BiB_DB_Login"));
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->text(), GetCmpText(591));
  auto *allUsers = window().comp<QPushButton>(QStringLiteral("BiB_DB_Main_TopSearch_UserAll"));
  ASSERT_NE(allUsers, nullptr);
  EXPECT_EQ(allUsers->text(), GetCmpText(595));
  auto *discs = window().comp<QComboBox>(QStringLiteral("CBE_DB_Main_TopSearch_Disc"));
  ASSERT_NE(discs, nullptr);
  EXPECT_EQ(discs->itemText(0), GetCmpText(Cmp::All));
  EXPECT_EQ(discs->itemText(6), GetCmpText(Cmp::SelfMade));
  auto *direct = window().comp<QCheckBox>(QStringLiteral("ChB_DB_Main_TopSearch_Direct"));
  ASSERT_NE(direct, nullptr);
  EXPECT_TRUE(direct->isChecked());
  // Its change handler works: the option follows the box.
  direct->click();
  EXPECT_FALSE(ChapterDatabaseSettings().SearchDirect);
}

TEST_F(PagesOnFirstShowTest, AStartedWindowHoldsTheMatroskaToolsPageOnlyOnceItIsShown) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")), "[Quillon]\r\nShowFilebar=0\r\n");
  start();
  TFrm_uvo &form = window();
  EXPECT_FALSE(form.PageBuilt(kMkTools));
  EXPECT_EQ(form.builtComponent(QStringLiteral("PgC_MT_Edit_Tags")), nullptr);
  EXPECT_EQ(form.findChild<QWidget *>(nameOf(kMkTools)), nullptr);
  ASSERT_NE(WindowPage<TMT_Tags>(), nullptr);
  // The tools with workers can be stopped from the start (the window's closing stops them);
  // the tags editor has none.
  EXPECT_NE(EditorsOf(&window()).Find<TLongRuns>(aeMTMenu), nullptr);
  EXPECT_NE(EditorsOf(&window()).Find<TLongRuns>(aeMTMultiMKV), nullptr);
  EXPECT_EQ(EditorsOf(&window()).Find<TLongRuns>(aeMTTags), nullptr);
  EXPECT_FALSE(form.PageBuilt(kMkTools));

  showPage(kMkTools);
  EXPECT_TRUE(form.PageBuilt(kMkTools));
  // The menu builder's and the multi-file tool's panels wait for their own showing.
  EXPECT_FALSE(form.PageBuilt(MkToolsMenuPartKey));
  EXPECT_FALSE(form.PageBuilt(MkToolsMultiMKVPartKey));
  EXPECT_EQ(form.builtComponent(QStringLiteral("VST_MT_MultiMKV_Parts")), nullptr);
  EXPECT_EQ(form.builtComponent(QStringLiteral("VST_MT_MenuSource")), nullptr);
  auto *pages = form.comp<TPageStack>(QStringLiteral("PgC_uvo"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->currentWidget()->objectName(), nameOf(kMkTools));
  EXPECT_EQ(ActiveEditorOf(&window()), aeMTTags);
  // The tags editor took its controls: its control bar opens a new tab.
  auto *tabs = form.comp<TPageControl>(QStringLiteral("PgC_MT_Edit_Tags"));
  ASSERT_NE(tabs, nullptr);
  const int before = tabs->count();
  QTest::mouseClick(form.comp<QAbstractButton>(QStringLiteral("SpB_MT_Ctrlbar_Tags_New")), Qt::LeftButton);
  EXPECT_EQ(tabs->count(), before + 1);
  EXPECT_EQ(WindowPage<TMT_Tags>()->TabCount(), tabs->count());
  // What the start gave the page's bars it gets at its building: the file bar hidden as read.
  auto *fileBar = form.comp<QWidget>(QStringLiteral("Pan_MT_Filebar_down"));
  ASSERT_NE(fileBar, nullptr);
  EXPECT_FALSE(fileBar->isVisibleTo(pages->currentWidget()));
  // The other tools of the page took theirs: the tools bar shows the multi-file tool.
  QTest::mouseClick(form.comp<QAbstractButton>(QStringLiteral("SpB_MToolBar_MultiMKV")), Qt::LeftButton);
  EXPECT_EQ(ActiveEditorOf(&window()), aeMTMultiMKV);
  EXPECT_TRUE(form.PageBuilt(MkToolsMultiMKVPartKey));
  auto *parts = qobject_cast<QTreeView *>(form.builtComponent(QStringLiteral("VST_MT_MultiMKV_Parts")));
  ASSERT_NE(parts, nullptr);
  EXPECT_NE(parts->model(), nullptr);
  EXPECT_TRUE(parts->isVisibleTo(&form));
  EXPECT_FALSE(form.PageBuilt(MkToolsMenuPartKey));
  // So did the menu builder, shown the same way: its source list is filled by the tool.
  QTest::mouseClick(form.comp<QAbstractButton>(QStringLiteral("SpB_MToolBar_Menu")), Qt::LeftButton);
  EXPECT_EQ(ActiveEditorOf(&window()), aeMTMenu);
  auto *source = qobject_cast<QTreeView *>(form.builtComponent(QStringLiteral("VST_MT_MenuSource")));
  ASSERT_NE(source, nullptr);
  EXPECT_NE(source->model(), nullptr);
  EXPECT_TRUE(source->isVisibleTo(&form));
  EXPECT_FALSE(parts->isVisibleTo(&form));
}

TEST_F(PagesOnFirstShowTest, FilesDroppedForTheTagsEditorBuildTheMatroskaToolsPage) {
  const QString tags = homeFile(QStringLiteral("dropped.xml"));
  writeFile(tags,
            "<?xml version=\"1.0\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue></Targets>"
            "<Simple><Name>TITLE</Name><String>Dropped</String></Simple></Tag></Tags>\n");
  start();
  ASSERT_FALSE(window().PageBuilt(kMkTools));
  ASSERT_NE(HostOf<TTagsLoadHost>(MainWindow), nullptr);
  HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFilesToTabs({tags}, false);
  EXPECT_TRUE(window().PageBuilt(kMkTools));
  ASSERT_NE(WindowPage<TMT_Tags>(), nullptr);
  ASSERT_EQ(WindowPage<TMT_Tags>()->TabCount(), 1);
  EXPECT_EQ(WindowPage<TMT_Tags>()->GetTagsTab(0)->FilePath(), tags);
}

// A Matroska file opened in the chapter editor brings its tags for the tags editor ("load tags
// too", on by default). They used to build the Matroska tools page at once, which cost the open
// more than reading the file's tags; now they wait for the page and open in tabs of their own
// when it is built, each bound to its file and unchanged.
TEST_F(PagesOnFirstShowTest, TagsOfMatroskaFilesOpenedForChaptersWaitForTheMatroskaToolsPage) {
  const QString tags = homeFile(QStringLiteral("tags.xml"));
  writeFile(tags,
            "<?xml version=\"1.0\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue></Targets>"
            "<Simple><Name>TITLE</Name><String>The film</String></Simple></Tag></Tags>\n");
  const QString first = makeMatroskaFile(homeFile(QStringLiteral("first.mkv")), {{"--global-tags", tags}});
  const QString second = makeMatroskaFile(homeFile(QStringLiteral("second.mkv")));
  start();
  TFrm_uvo &form = window();
  ASSERT_NE(HostOf<TFileImportHost>(MainWindow), nullptr);
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(first);
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(second);
  ASSERT_EQ(WindowPage<TMatroska>()->TabCount(), 2);
  EXPECT_FALSE(form.PageBuilt(kMkTools));
  EXPECT_EQ(WindowPage<TMT_Tags>()->TabCount(), 0);

  showPage(kMkTools);
  ASSERT_EQ(WindowPage<TMT_Tags>()->TabCount(), 2);
  const QStringList files{first, second};
  for (int i = 0; i < 2; ++i) {
    const TMT_TagsTab *tab = WindowPage<TMT_Tags>()->GetTagsTab(i);
    EXPECT_EQ(tab->FilePath(), files[i]);
    EXPECT_EQ(tab->Caption(), QFileInfo(files[i]).fileName());
    EXPECT_FALSE(tab->Modified());
    EXPECT_TRUE(tab->HasNodes());
  }
  QString written;
  ASSERT_TRUE(WindowPage<TMT_Tags>()->GetTagsTab(0)->Tags->SaveToXMLString(written));
  EXPECT_TRUE(written.contains(QStringLiteral("<String>The film</String>"))) << written.toStdString();
  EXPECT_EQ(WindowPage<TMT_Tags>()->CurrentTab(), WindowPage<TMT_Tags>()->GetTagsTab(1));

  // Once the page exists, a Matroska file opened for its chapters opens its tags at once.
  QTest::mouseClick(form.comp<QAbstractButton>(QStringLiteral("SpB_Sidebar_chapters")), Qt::LeftButton);
  ASSERT_EQ(ActiveEditorOf(&window()), aeMatroska);
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(first);
  ASSERT_EQ(WindowPage<TMatroska>()->TabCount(), 3);
  ASSERT_EQ(WindowPage<TMT_Tags>()->TabCount(), 3);
  EXPECT_EQ(WindowPage<TMT_Tags>()->GetTagsTab(2)->FilePath(), first);
  EXPECT_TRUE(WindowPage<TMT_Tags>()->GetTagsTab(2)->HasNodes());
}

TEST_F(PagesOnFirstShowTest, AnOptionOfTheMatroskaToolsPageNeverShownIsWrittenBackAsRead) {
  writeFile(
      homeFile(QStringLiteral("Quillon.ini")),
      "[Matroska_Menu]\r\nSrcFolder=/menu/source\r\n[Matroska_MultiMKV]\r\nPathMkFile=/multi/file.mkv\r\n");
  start();
  ASSERT_TRUE(closeWindow());
  EXPECT_FALSE(window().PageBuilt(kMkTools));
  const QByteArray written = readFile(homeFile(QStringLiteral("Quillon.ini")));
  for (const char *line : {"\r\nSrcFolder=/menu/source\r\n", "\r\nPathMkFile=/multi/file.mkv\r\n"})
    EXPECT_TRUE(written.contains(line)) << line;
}

TEST_F(PagesOnFirstShowTest, AMatroskaToolsPageBuiltLaterShowsTheReadOptionsAndTheChosenLanguage) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")), "[Matroska_MultiMKV]\r\nPathMkFile=/multi/file.mkv\r\n");
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  const QString english = GetCmpText(Cmp::SplitMultiMkv);
  start();
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  ASSERT_NE(GetCmpText(Cmp::SplitMultiMkv), english);
  ASSERT_FALSE(window().PageBuilt(kMkTools));

  showPage(kMkTools);
  // The multi-file tool, shown as the user chooses it in the tools bar.
  QTest::mouseClick(window().comp<QAbstractButton>(QStringLiteral("SpB_MToolBar_MultiMKV")), Qt::LeftButton);
  auto *split = window().comp<QCheckBox>(QStringLiteral("ChB_MT_MultiMKV_Split"));
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->text(), GetCmpText(Cmp::SplitMultiMkv));
  auto *tagsTool = window().comp<QAbstractButton>(QStringLiteral("SpB_MToolBar_Tags"));
  ASSERT_NE(tagsTool, nullptr);
  EXPECT_EQ(tagsTool->text(), GetCmpText(Cmp::MatroskaTags));
  auto *path = window().comp<TLabeledEdit>(QStringLiteral("LaE_MT_MultiMKV_PathMKV"));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->edit()->text(), QStringLiteral("/multi/file.mkv"));
  // Its change handler works: the option follows the box.
  split->click();
  EXPECT_EQ(window().comp<QAbstractButton>(QStringLiteral("SpB_MT_MultiMKV_Create"))->text(),
            split->isChecked() ? GetCmpText(Cmp::SplitMultiMkv) : GetCmpText(Cmp::CreateMultiMkv));
}

TEST_F(PagesOnFirstShowTest, AStartedWindowHoldsTheDiscPageOnlyOnceItIsShown) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")), "[DVD2mkv]\r\nDVD2mkvMode=demMulti\r\n");
  start();
  TFrm_uvo &form = window();
  EXPECT_FALSE(form.PageBuilt(kDisc));
  EXPECT_EQ(form.builtComponent(QStringLiteral("VST_D2m_DVD")), nullptr);
  EXPECT_EQ(form.findChild<QWidget *>(nameOf(kDisc)), nullptr);
  // The roles of both disc pages are there from the start; asking them about a disc does not
  // build the page.
  for (int code : {aeBD2mkv, aeDVD2mkv}) {
    TDiscEditor *disc = EditorsOf(&window()).Find<TDiscEditor>(code);
    ASSERT_NE(disc, nullptr) << code;
    EXPECT_FALSE(disc->HasParsedDisc()) << code;
    EXPECT_NE(EditorsOf(&window()).Find<TLongRuns>(code), nullptr) << code;
  }
  EXPECT_FALSE(form.PageBuilt(kDisc));

  showPage(kDisc);
  EXPECT_TRUE(form.PageBuilt(kDisc));
  auto *pages = form.comp<TPageStack>(QStringLiteral("PgC_uvo"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->currentWidget()->objectName(), nameOf(kDisc));
  EXPECT_EQ(ActiveEditorOf(&window()), aeBD2mkv);
  // The pages took their controls: the disc bar shows the DVD sheet with its tree and the mode
  // read with the settings.
  QTest::mouseClick(form.comp<QAbstractButton>(QStringLiteral("SpB_D2mkvBar_DVD")), Qt::LeftButton);
  EXPECT_EQ(ActiveEditorOf(&window()), aeDVD2mkv);
  EXPECT_EQ(form.comp<TPageStack>(QStringLiteral("PgC_Disc2mkv"))->currentWidget()->objectName(),
            QStringLiteral("TaS_D2m_DVD"));
  ASSERT_NE(WindowPage<TDVD2mkvEditor>(), nullptr);
  EXPECT_TRUE(WindowPage<TDVD2mkvEditor>()->Bound());
  auto *tree = form.comp<QTreeView>(QStringLiteral("VST_D2m_DVD"));
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(tree->model(), nullptr);
  auto *mode = form.comp<QComboBox>(QStringLiteral("CBE_D2m_DVD_Mode"));
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->count(), 3);
  EXPECT_EQ(mode->currentIndex(), int(dvdModeMulti));
  // What the start gave the page's bar it gets at its building: the focus button behind the bar.
  auto *focus = form.comp<QWidget>(QStringLiteral("Btn_Focus_D2mkvBar"));
  ASSERT_NE(focus, nullptr);
  ASSERT_NE(focus->parentWidget(), nullptr);
  EXPECT_EQ(focus->parentWidget()->children().indexOf(focus), 0);
}

TEST_F(PagesOnFirstShowTest, ADiscOpenedThroughItsRoutineBuildsTheDiscPage) {
  start();
  ASSERT_FALSE(window().PageBuilt(kDisc));
  const QString folder = homeFile(QStringLiteral("no disc here"));
  TDiscEditor *disc = EditorsOf(&window()).Find<TDiscEditor>(aeDVD2mkv);
  ASSERT_NE(disc, nullptr);
  EXPECT_TRUE(disc->OpenDiscSource(folder));
  EXPECT_TRUE(window().PageBuilt(kDisc));
  auto *source = window().comp<TLabeledEdit>(QStringLiteral("LaE_D2m_DVD_PathSource"));
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->edit()->text(), folder);
  EXPECT_FALSE(disc->HasParsedDisc());
}

TEST_F(PagesOnFirstShowTest, ADiscPageStoredAsTheLastEditorIsBuiltAtTheStart) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")), "[Quillon]\r\nLastEditor=qnDVD2mkv\r\n");
  start();
  EXPECT_TRUE(window().PageBuilt(kDisc));
  EXPECT_EQ(ActiveEditorOf(&window()), aeDVD2mkv);
  auto *pages = window().comp<TPageStack>(QStringLiteral("PgC_uvo"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->currentWidget()->objectName(), nameOf(kDisc));
  ASSERT_NE(WindowPage<TDVD2mkvEditor>(), nullptr);
  EXPECT_TRUE(WindowPage<TDVD2mkvEditor>()->Bound());
}

TEST_F(PagesOnFirstShowTest, AnOptionOfTheDiscPageNeverShownIsWrittenBackAsRead) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")),
            "[DVD2mkv]\r\nDVD2mkvMode=demMulti\r\nFileNameAsSubFolder=1\r\nPathDVD_IFO=/dvd/source\r\n"
            "PathTarget=/dvd/target\r\n[BD2mkv]\r\nBDEditMode=demMulti\r\nPathBD_Folder=/bd/source\r\n");
  start();
  ASSERT_TRUE(closeWindow());
  EXPECT_FALSE(window().PageBuilt(kDisc));
  const QByteArray written = readFile(homeFile(QStringLiteral("Quillon.ini")));
  for (const char *line :
       {"\r\nDVD2mkvMode=demMulti\r\n", "\r\nFileNameAsSubFolder=1\r\n", "\r\nPathDVD_IFO=/dvd/source\r\n",
        "\r\nPathTarget=/dvd/target\r\n", "\r\nBDEditMode=demMulti\r\n", "\r\nPathBD_Folder=/bd/source\r\n"})
    EXPECT_TRUE(written.contains(line)) << line;
}

TEST_F(PagesOnFirstShowTest, ADiscPageBuiltLaterShowsTheReadOptionsAndTheChosenLanguage) {
  writeFile(homeFile(QStringLiteral("Quillon.ini")), "[DVD2mkv]\r\nPathTarget=/dvd/target\r\n");
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  const QString english = GetCmpText(Cmp::UseFileNameSubfolder);
  start();
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  ASSERT_NE(GetCmpText(Cmp::UseFileNameSubfolder), english);
  ASSERT_FALSE(window().PageBuilt(kDisc));

  showPage(kDisc);
  QTest::mouseClick(window().comp<QAbstractButton>(QStringLiteral("SpB_D2mkvBar_DVD")), Qt::LeftButton);
  auto *subFolder = window().comp<QCheckBox>(QStringLiteral("ChB_D2m_DVD_FileNameAsSubFolder"));
  ASSERT_NE(subFolder, nullptr);
  EXPECT_EQ(subFolder->text(), GetCmpText(Cmp::UseFileNameSubfolder));
  auto *mode = window().comp<QComboBox>(QStringLiteral("CBE_D2m_DVD_Mode"));
  ASSERT_NE(mode, nullptr);
  ASSERT_EQ(mode->count(), 3);
  EXPECT_EQ(mode->itemText(0), GetCmpText(Cmp::N1ClickMode));
  auto *target = window().comp<TLabeledEdit>(QStringLiteral("LaE_D2m_DVD_PathTarget"));
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->edit()->text(), QStringLiteral("/dvd/target"));
  EXPECT_EQ(target->editLabel()->text(), GetCmpText(Cmp::Target));
  // Its change handler works: the option follows the box.
  const bool before = DVD2mkvSettings().FileNameAsSubFolder;
  subFolder->click();
  EXPECT_NE(DVD2mkvSettings().FileNameAsSubFolder, before);
}

// A page object works the window it was made on, not the program's window: made on a second
// window and set up as the settings read does, its routine that needs its page builds that
// window's page and takes its controls; the started window's page stays unbuilt.
TEST_F(PagesOnFirstShowTest, APageObjectMadeOnAnotherWindowBuildsAndWorksThatWindowsPage) {
  start();
  const QString folder = homeFile(QStringLiteral("no disc here"));
  auto openDisc = [folder](const TFrm_uvo &window, int code) {
    TDiscEditor *disc = EditorsOf(&window).Find<TDiscEditor>(code);
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(disc->OpenDiscSource(folder));
  };
  auto activate = [](const TFrm_uvo &window, int code) {
    TEditorPage *page = EditorsOf(&window).Page(code);
    ASSERT_NE(page, nullptr);
    page->ActivatePage();
  };
  struct PageOnWindow {
    const char *name;
    TWindowSheet windowPage;  // the window's page (or part of one) the object works
    // A control of that page and, for a labelled edit, the text the routine put in it.
    QString control;
    QString text;
    // Makes the object on the window, sets it up and runs a routine that needs its page.
    std::function<std::unique_ptr<QObject>(TFrm_uvo &)> makeAndUse;
    std::function<bool(const QObject &)> bound;
  };
  auto discBound = [](const QObject &page) { return static_cast<const TDiscPageBase &>(page).Bound(); };
  TSharedTitleProfiles titleProfiles;
  auto toolBound = [](const QObject &tool) { return static_cast<const TMkToolsTool &>(tool).Bound(); };
  const PageOnWindow rows[] = {
      {"DVD page", kDisc, QStringLiteral("LaE_D2m_DVD_PathSource"), folder,
       [&](TFrm_uvo &window) {
         auto page = std::make_unique<TDVD2mkvEditor>(&window, std::as_const(WindowOptions()), titleProfiles);
         page->SetupPage();
         openDisc(window, aeDVD2mkv);
         return std::unique_ptr<QObject>(std::move(page));
       },
       discBound},
      {"Blu-ray page", kDisc, QStringLiteral("LaE_D2m_BD_PathSource"), folder,
       [&](TFrm_uvo &window) {
         auto page = std::make_unique<TBD2mkvEditor>(&window, std::as_const(WindowOptions()), titleProfiles);
         page->SetupPage();
         openDisc(window, aeBD2mkv);
         return std::unique_ptr<QObject>(std::move(page));
       },
       discBound},
      {"menu builder",
       MkToolsMenuPartKey,
       QStringLiteral("CoB_MT_MenuSource"),
       {},
       [&](TFrm_uvo &window) {
         auto tool = std::make_unique<TMT_Menu>(&window, std::as_const(WindowOptions()));
         tool->InitGUI();
         activate(window, aeMTMenu);
         return std::unique_ptr<QObject>(std::move(tool));
       },
       toolBound},
      {"multi-file tool",
       MkToolsMultiMKVPartKey,
       QStringLiteral("CBE_MT_MultiMKV_ChapOptions"),
       {},
       [&](TFrm_uvo &window) {
         auto tool = std::make_unique<TMT_MultiMKV>(&window, std::as_const(WindowOptions()));
         tool->InitGUI();
         activate(window, aeMTMultiMKV);
         return std::unique_ptr<QObject>(std::move(tool));
       },
       toolBound},
  };
  for (const PageOnWindow &row : rows) {
    SCOPED_TRACE(row.name);
    TFrm_uvo other(ProgramWindowState());
    const std::unique_ptr<QObject> page = row.makeAndUse(other);
    EXPECT_TRUE(row.bound(*page));
    EXPECT_TRUE(other.PageBuilt(row.windowPage));
    QObject *control = other.builtComponent(row.control);
    ASSERT_NE(control, nullptr);
    if (!row.text.isEmpty()) {
      auto *edit = qobject_cast<TLabeledEdit *>(control);
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->edit()->text(), row.text);
    }
    EXPECT_FALSE(window().PageBuilt(kDisc));
    EXPECT_FALSE(window().PageBuilt(kMkTools));
  }
}

}  // namespace
}  // namespace quillon::test
