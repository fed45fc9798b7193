// The application core: folders, the active editor, the editor switch, the menus that follow
// the active editor and the bar layout rules.
#include <QDir>
#include <QLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>

#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"

namespace quillon::test {
namespace {

// Bars that note each routine the core calls on them.
class RecordingBars final : public TCoreHooks {
public:
  // The number of the group is noted, so the expected lists are built from the same enum values
  // and stay right when the enum is reordered.
  void MarkSideBarGroup(TPageGroup group) override { calls << QStringLiteral("mark %1").arg(int(group)); }
  void SelectEditor(int code) override { calls << QStringLiteral("select %1").arg(code); }
  void ActivateDatabase() override { calls << QStringLiteral("database"); }
  // Notes only that a change was announced; a test that needs the new editor asks ActiveEditorOf.
  void ActiveEditorChanged() override { calls << QStringLiteral("changed"); }
  QStringList calls;
};

// The inner block sets the lifetime of the core: the stores are checked inside it while they
// exist, and after it once the core has been freed.
TEST_F(ShellTest, CoreFillsThePathsFromTheWritableHome) {
  {
    std::unique_ptr<TQuillon> core = TQuillon::Create();
    // absolutePath() gives the folder without a closing slash, while the App folder is expected
    // with one, so that file names can be appended to it directly. The data folders are expected
    // without it.
    const QString home = QDir(this->home()).absolutePath() + QLatin1Char('/');
    EXPECT_EQ(ProgramFolders().App, home);
    EXPECT_EQ(ProgramFolders().SettingsFile, home + QStringLiteral("Quillon.ini"));
    EXPECT_EQ(ProgramFolders().Data, home + QStringLiteral("Data"));
    EXPECT_EQ(ProgramFolders().DVDData, home + QStringLiteral("Data/DVD"));
    EXPECT_EQ(ProgramFolders().MySQLData, home + QStringLiteral("Data/MySQL"));
    EXPECT_EQ(WindowOptions().FontName, QStringLiteral("Arial"));
    EXPECT_EQ(RunState().OpenFeatureSheet, 0);
    EXPECT_TRUE(ProgramFolders().Program.endsWith(QLatin1Char('/')));
    // The stores are made from their files in the home, which are created when missing.
    ASSERT_NE(Favorites, nullptr);
    ASSERT_NE(HotKeys, nullptr);
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("Favorites.qnf")));
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("Hotkeys.qnh")));
    // Creating the core writes the two store files but no settings file.
    EXPECT_FALSE(QFile::exists(ProgramFolders().SettingsFile));
  }
  // Freeing the core frees the stores.
  EXPECT_EQ(Favorites, nullptr);
  EXPECT_EQ(HotKeys, nullptr);
}

// The folder named by the environment wins over the program folder passed in, and missing parents
// are created too: here both "a" and "a/b".
TEST_F(ShellTest, WritableHomeIsCreatedWhenNamedButMissing) {
  const QString nested = homeFile(QStringLiteral("a/b"));
  qputenv("QUILLON_HOME", QFile::encodeName(nested));
  EXPECT_EQ(FindWritableHome(QStringLiteral("/nonexistent")), nested);
  EXPECT_TRUE(QDir(nested).exists());
}

// Tries the two fallbacks in their order: the program folder while it can be written to, then the
// configuration folder of the user.
TEST_F(ShellTest, WithoutANamedHomeTheProgramFolderOrThePerUserFolderIsUsed) {
  qunsetenv("QUILLON_HOME");
  const QString programFolder = homeFile(QStringLiteral("program"));
  ASSERT_TRUE(QDir().mkpath(programFolder));
  EXPECT_EQ(FindWritableHome(programFolder), programFolder);

  // A program folder that cannot be written to gives the per-user configuration folder.
  const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
  // Points the configuration folder into the test's home, so that the folder created by the next
  // call does not land in the real user's configuration.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(homeFile(QStringLiteral("config"))));
  const QString perUser = FindWritableHome(QStringLiteral("/nonexistent"));
  EXPECT_TRUE(perUser.startsWith(homeFile(QStringLiteral("config/")))) << perUser.toStdString();
  EXPECT_EQ(perUser, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
  EXPECT_TRUE(QDir(perUser).exists());
  // A null array means the variable was not set at all, which differs from set but empty, so it is
  // removed again and not set to an empty value.
  if (previousConfig.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", previousConfig);
}

// One editor name with the page object and the editor code that the switch must lead to.
struct SwitchCase {
  const char *name;
  const char *page;
  int code;
};

// Here the test serves no bars, so the switch itself has to set both the page and the active
// editor. The empty name and "qnSettings" both lead to the Matroska editor.
TEST_F(ShellTest, SwitchToEditorSelectsPageAndEditorByName) {
  const SwitchCase cases[] = {
      {"qnMatroska", "TaS_uvo_ChapEdits", aeMatroska}, {"qnSettings", "TaS_uvo_ChapEdits", aeMatroska},
      {"", "TaS_uvo_ChapEdits", aeMatroska},           {"qnOGG", "TaS_uvo_ChapEdits", aeOGG},
      {"qnAVCHD", "TaS_uvo_ChapEdits", aeAVCHD},       {"qnConverter", "TaS_uvo_ChapEdits", aeConverter},
      {"qnMTTags", "TaS_uvo_MkTools", aeMTTags},       {"qnMTMultiMKV", "TaS_uvo_MkTools", aeMTMultiMKV},
      {"qnMTMenu", "TaS_uvo_MkTools", aeMTMenu},       {"qnDVD2mkv", "TaS_uvo_Disk2mkv", aeDVD2mkv},
      {"qnBD2mkv", "TaS_uvo_Disk2mkv", aeBD2mkv},
  };
  SetMainWindow(&window());
  auto *pages = window().comp<TPageStack>(QStringLiteral("PgC_uvo"));
  for (const SwitchCase &item : cases) {
    // Start from another page each time so that every switch has something to do.
    pages->setCurrentIndex(4);
    // Clearing the editor as well makes sure the code checked below comes from this switch and not
    // from the row before, since the first three rows expect the same one.
    SetActiveEditor(&window(), aeNone);
    SwitchToEditor(&window(), QLatin1String(item.name));
    EXPECT_EQ(pages->currentWidget()->objectName(), QLatin1String(item.page)) << item.name;
    EXPECT_EQ(ActiveEditorOf(&window()), item.code) << item.name;
  }
}

// With bars served, the switch hands the choice of the editor over to them. An editor name gives a
// mark and then a select; the database gives a mark and then its own call, with no select.
TEST_F(ShellTest, SwitchToEditorGoesThroughTheBarsOnceTheyExist) {
  SetMainWindow(&window());
  RecordingBars bars;
  // Declared after the bars, so it is destroyed before the object it points to.
  TServedHost<TCoreHooks> served(window().SharedHosts(), &bars);
  const QStringList &calls = bars.calls;
  SwitchToEditor(&window(), QStringLiteral("qnBD2mkv"));
  SwitchToEditor(&window(), QStringLiteral("qnDatabase"));
  EXPECT_EQ(calls, (QStringList{QStringLiteral("mark %1").arg(int(TPageGroup::Discs)),
                                QStringLiteral("select %1").arg(aeBD2mkv),
                                QStringLiteral("mark %1").arg(int(TPageGroup::Database)), "database"}));
  // The recording bars change nothing, so the page seen here was set by the switch itself.
  EXPECT_EQ(window().comp<TPageStack>(QStringLiteral("PgC_uvo"))->currentWidget()->objectName(),
            QStringLiteral("TaS_uvo_Database"));
  EXPECT_EQ(ActiveEditorOf(&window()), aeNone);  // the bars set it, not the switch itself
}

// Three calls give two notes: none to OGG is a change, OGG to OGG is not, and OGG to the tags
// editor is one again.
TEST_F(ShellTest, BarsHearOfEachChangeOfTheActiveEditorOnly) {
  SetMainWindow(&window());
  RecordingBars bars;
  TServedHost<TCoreHooks> served(window().SharedHosts(), &bars);
  SetActiveEditor(&window(), aeOGG);
  SetActiveEditor(&window(), aeOGG);
  SetActiveEditor(&window(), aeMTTags);
  EXPECT_EQ(bars.calls, (QStringList{"changed", "changed"}));
}

TEST_F(ShellTest, SwitchToEditorWithUnknownNameChangesNothing) {
  SetMainWindow(&window());
  auto *pages = window().comp<TPageStack>(QStringLiteral("PgC_uvo"));
  // The page a user sees, found by its name: pages built on their first showing are not in
  // the stack yet, so the stack's indexes tell nothing.
  auto *shown = window().comp<QWidget>(QStringLiteral("TaS_uvo_MkTools"));
  ASSERT_NE(shown, nullptr);
  // A page other than the one the empty name leads to, so that an unknown name treated like an
  // empty one would show.
  pages->setCurrentWidget(shown);
  SwitchToEditor(&window(), QStringLiteral("qnSomething"));
  // A known name in capitals is unknown too: names are compared with their case.
  SwitchToEditor(&window(), QStringLiteral("QNMATROSKA"));
  EXPECT_EQ(pages->currentWidget(), shown);
  EXPECT_EQ(ActiveEditorOf(&window()), aeNone);
}

// Goes through three kinds of active editor: a chapter editor shows the editors' menu, the
// database shows its own, and the menu tool shows neither. The caption is the title prefix
// followed by the name of the active editor.
TEST_F(ShellTest, ActiveEditorChangeUpdatesMenusAndCaption) {
  SetMainWindow(&window());
  TFrm_uvo &form = window();
  QAction *editors = form.comp<QAction>(QStringLiteral("Mit_uvo_Editors"));
  QAction *database = form.comp<QAction>(QStringLiteral("Mit_uvo_DataBase"));

  SetActiveEditor(&window(), aeOGG);
  EXPECT_TRUE(editors->isVisible());
  EXPECT_FALSE(database->isVisible());
  EXPECT_EQ(editors->text(), GetCmpText(Cmp::OggOgm));
  EXPECT_EQ(form.windowTitle(), TitlePrefix() + GetCmpText(Cmp::OggOgm));
  EXPECT_TRUE(TitlePrefix().startsWith(QLatin1String("Quillon (")));
  EXPECT_TRUE(TitlePrefix().endsWith(QLatin1String(") - ")));

  SetActiveEditor(&window(), aeDatabase);
  EXPECT_FALSE(editors->isVisible());
  EXPECT_TRUE(database->isVisible());
  EXPECT_EQ(form.windowTitle(), TitlePrefix() + GetCmpText(Cmp::ChapterDatabase));

  // Follows the database step, so the database menu has to be hidden again and not merely left
  // hidden.
  SetActiveEditor(&window(), aeMTMenu);
  EXPECT_FALSE(editors->isVisible());
  EXPECT_FALSE(database->isVisible());
  EXPECT_EQ(form.comp<QAction>(QStringLiteral("Mit_uvo_Quillon"))->property("ImageIndex").toInt(), 0);
}

// Plants values that an update would overwrite, then sets the same editor a second time. Each
// value that survives shows that its part of the update was skipped.
TEST_F(ShellTest, SettingTheSameEditorAgainLeavesMenusAlone) {
  SetMainWindow(&window());
  SetActiveEditor(&window(), aeMatroska);
  QAction *editors = window().comp<QAction>(QStringLiteral("Mit_uvo_Editors"));
  editors->setText(QStringLiteral("changed by hand"));
  window().setWindowTitle(QStringLiteral("changed"));
  // 7 is a height the layout rules do not give; setting up the Matroska editor anew would make it
  // 90.
  window().comp<QWidget>(QStringLiteral("Pan_qN_Controllbar_down"))->setFixedHeight(7);
  SetActiveEditor(&window(), aeMatroska);
  EXPECT_EQ(editors->text(), QStringLiteral("changed by hand"));
  EXPECT_EQ(window().windowTitle(), QStringLiteral("changed"));
  EXPECT_EQ(window().comp<QWidget>(QStringLiteral("Pan_qN_Controllbar_down"))->height(), 7);
}

// Reads the action's own flag, which does not depend on the window being shown, so the menu tests
// can leave the window hidden. The name must be that of an existing action.
bool Shown(TFrm_uvo &form, const char *item) {
  return form.comp<QAction>(QLatin1String(item))->isVisible();
}

// One window goes through four editors in turn, so each step starts from what the last one left.
// Items hidden for one editor must come back for the next, and captions must change with it.
TEST_F(ShellTest, EditorsMenuFollowsTheEditorKind) {
  SetMainWindow(&window());
  TFrm_uvo &form = window();

  SetActiveEditor(&window(), aeConverter);
  for (const char *item :
       {"Mit_uvo_Editors_New", "Mit_uvo_Editors_Clear", "Mit_uvo_Editors_Close",
        "Mit_uvo_Editors_TabManagement", "Mit_uvo_Editors_AppendFile", "Mit_uvo_Editors_AppendDiscFolder",
        "Mit_uvo_Editors_SaveAll", "Mit_uvo_Editors_DelMkChaps"})
    EXPECT_FALSE(Shown(form, item)) << item;
  EXPECT_TRUE(Shown(form, "Mit_uvo_Editors_OpenFile"));

  // The converter has just hidden New, Close, SaveAll and DelMkChaps, so this step proves that
  // they are shown again.
  SetActiveEditor(&window(), aeMatroska);
  for (const char *item : {"Mit_uvo_Editors_New", "Mit_uvo_Editors_Close", "Mit_uvo_Editors_SaveAll",
                           "Mit_uvo_Editors_DelMkChaps"})
    EXPECT_TRUE(Shown(form, item)) << item;
  EXPECT_FALSE(Shown(form, "Mit_uvo_Editors_DelMkTags"));
  EXPECT_EQ(form.comp<QAction>(QStringLiteral("Mit_uvo_Editors_OpenDiscFolder"))->text(),
            GetCmpText(Cmp::OpenDiscOrFolder));

  // The tags editor swaps the chapter deletion for the tag items, and its open and append captions
  // speak of folders only.
  SetActiveEditor(&window(), aeMTTags);
  EXPECT_FALSE(Shown(form, "Mit_uvo_Editors_DelMkChaps"));
  for (const char *item : {"Mit_uvo_Editors_DelMkTags", "Mit_uvo_Editors_DelMkStatsTags",
                           "Mit_uvo_Editors_AddMkStatsTags", "Mit_uvo_Editors_Sep4"})
    EXPECT_TRUE(Shown(form, item)) << item;
  EXPECT_EQ(form.comp<QAction>(QStringLiteral("Mit_uvo_Editors_OpenDiscFolder"))->text(),
            GetCmpText(Cmp::OpenFolder));
  EXPECT_EQ(form.comp<QAction>(QStringLiteral("Mit_uvo_Editors_AppendDiscFolder"))->text(),
            GetCmpText(Cmp::AppendFolder));
  EXPECT_EQ(form.comp<QAction>(QStringLiteral("Mit_uvo_Editors"))->text(), GetCmpText(Cmp::MatroskaTags));

  // Leaving the tags editor must take its items and their separator away again.
  SetActiveEditor(&window(), aeOGG);
  for (const char *item : {"Mit_uvo_Editors_Sep4", "Mit_uvo_Editors_DelMkChaps", "Mit_uvo_Editors_DelMkTags"})
    EXPECT_FALSE(Shown(form, item)) << item;
}

// Top of the editors' panel once the layout has run.
int EditorsTop(TFrm_uvo &form) {
  // Activating a layout applies it at once, without waiting for the event loop. The page goes
  // first, because the column inside it needs its new size before it can place the panel.
  form.comp<QWidget>(QStringLiteral("TaS_uvo_ChapEdits"))->layout()->activate();
  QWidget *column = form.comp<QWidget>(QStringLiteral("Pan_ChapEdits"))->parentWidget();
  column->layout()->activate();
  return form.comp<QWidget>(QStringLiteral("Pan_ChapEdits"))->y();
}

// The top of the panel is 24 plus the height of the control bar: 24 + 50 = 74 for OGG, 24 + 90 =
// 114 for Matroska and 24 alone for the converter, whose bar is hidden.
TEST_F(ShellTest, ControlBarLayoutFollowsTheEditor) {
  TFrm_uvo &form = window();
  SetMainWindow(&form);
  // isVisible() is true only when the window itself is shown, so the bar checks below depend on
  // this.
  form.show();
  QWidget *down = form.comp<QWidget>(QStringLiteral("Pan_qN_Controllbar_down"));
  QWidget *xml = form.comp<QWidget>(QStringLiteral("Pan_qN_Controllbar_XML"));
  QWidget *ogg = form.comp<QWidget>(QStringLiteral("Pan_qN_Controllbar_AVCHD_OGG"));

  SetActiveEditor(&window(), aeOGG);
  EXPECT_TRUE(ogg->isVisible());
  EXPECT_FALSE(xml->isVisible());
  EXPECT_EQ(down->height(), 50);
  EXPECT_EQ(EditorsTop(form), 74);

  SetActiveEditor(&window(), aeMatroska);
  EXPECT_TRUE(xml->isVisible());
  EXPECT_FALSE(ogg->isVisible());
  EXPECT_EQ(down->height(), 90);
  EXPECT_EQ(EditorsTop(form), 114);

  SetActiveEditor(&window(), aeConverter);
  EXPECT_FALSE(down->isVisible());
  EXPECT_EQ(EditorsTop(form), 24);

  // The editors' panel reaches the bottom of the page in every case.
  QWidget *editors = form.comp<QWidget>(QStringLiteral("Pan_ChapEdits"));
  // bottom() of a rectangle is its top plus its height minus 1, so 1 is added to compare it with
  // the height of the parent.
  EXPECT_EQ(editors->geometry().bottom() + 1, editors->parentWidget()->height());

  // With the control bar switched off nothing comes back when the editor changes.
  ApplyShowControllbar(WindowOptions(), false, &form);
  SetActiveEditor(&window(), aeOGG);
  EXPECT_FALSE(down->isVisible());
  // The editor was changed while the bar was off, so the bar must come back with the OGG height of
  // 50 and not with an earlier one.
  ApplyShowControllbar(WindowOptions(), true, &form);
  EXPECT_TRUE(down->isVisible());
  EXPECT_EQ(down->height(), 50);
}

// Each routine has to do two things: store its flag in the options it is given and change the bars
// of the window.
TEST_F(ShellTest, BarVisibilityRoutinesStoreAndApplyTheirOption) {
  TFrm_uvo &form = window();
  SetMainWindow(&form);
  // Controls of several pages are looked up by name below, so the pages otherwise built on their
  // first showing are built now.
  buildEveryPage();
  form.show();
  QWidget *settings = form.comp<QWidget>(QStringLiteral("PgC_ChapSettings"));
  settings->parentWidget()->layout()->activate();
  // The starting position is measured, so the checks below test only how far the settings move up
  // and not where they begin.
  const int top = settings->y();

  ApplyShowFilebar(WindowOptions(), false, &form);
  settings->parentWidget()->layout()->activate();
  EXPECT_FALSE(WindowOptions().ShowFilebar);
  EXPECT_FALSE(form.comp<QWidget>(QStringLiteral("Pan_qN_Filebar_down"))->isVisible());
  EXPECT_FALSE(form.comp<QWidget>(QStringLiteral("Pan_MT_Filebar_down"))->isVisibleTo(&form));
  EXPECT_EQ(settings->y(), top - 50);
  ApplyShowFilebar(WindowOptions(), false, &form);  // hiding again moves nothing further
  settings->parentWidget()->layout()->activate();
  EXPECT_EQ(settings->y(), top - 50);

  ApplyShowFeaturebar(WindowOptions(), false, &form);
  settings->parentWidget()->layout()->activate();
  // The shifts add up: 50 for the file bar and another 40 for the feature bar, 90 in all.
  EXPECT_EQ(settings->y(), top - 50 - 40);

  ApplyShowSidebar(WindowOptions(), false, &form);
  EXPECT_FALSE(WindowOptions().ShowSidebar);
  EXPECT_FALSE(form.comp<QWidget>(QStringLiteral("Pan_uvo_Sidebar_down"))->isVisible());
}

// Pure white is the one value tried here that gets changed, from 0xFFFFFF to 0xFFFFFE; another
// colour is stored exactly as given.
TEST_F(ShellTest, WhiteTimeColoursAreStoredAsNearWhite) {
  SetColorTimeWarning(WindowOptions(), 0xFFFFFF);
  SetColorTimeError(WindowOptions(), 0xFFFFFF);
  EXPECT_EQ(WindowOptions().ColorTimeWarning, 0xFFFFFEu);
  EXPECT_EQ(WindowOptions().ColorTimeError, 0xFFFFFEu);
  SetColorTimeWarning(WindowOptions(), 0x123456);
  EXPECT_EQ(WindowOptions().ColorTimeWarning, 0x123456u);
}

// Each option writer writes the record it is given: a window's own options change, the
// program's stay as they were.
TEST_F(ShellTest, OptionWritersWriteTheOptionsTheyAreGiven) {
  TWindowOptions own;
  // A copy, taken before the writers run. The reference taken after them reads the live record, so
  // the two can be compared.
  const TWindowOptions program = WindowOptions();
  SetFontName(own, QStringLiteral("DejaVu Sans"), nullptr);
  SetColorTimeWarning(own, 0xFFFFFF);
  SetColorTimeError(own, 0x123456);
  // The null window means that only the record is written and no bar is touched.
  ApplyShowSidebar(own, false, nullptr);
  ApplyShowFilebar(own, false, nullptr);
  ApplyShowFeaturebar(own, false, nullptr);
  ApplyShowControllbar(own, false, nullptr);
  EXPECT_EQ(own.FontName, QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(own.ColorTimeWarning, 0xFFFFFEu);
  EXPECT_EQ(own.ColorTimeError, 0x123456u);
  // The chain of "or" is false only when every one of the four flags was cleared.
  EXPECT_FALSE(own.ShowSidebar || own.ShowFilebar || own.ShowFeaturebar || own.ShowControllbar);
  const TWindowOptions &after = WindowOptions();
  EXPECT_EQ(after.FontName, program.FontName);
  EXPECT_EQ(after.ColorTimeWarning, program.ColorTimeWarning);
  EXPECT_EQ(after.ColorTimeError, program.ColorTimeError);
  // Needs the four flags of the program to be on at the start, which relies on SetUp undoing what
  // a test that hides bars left behind.
  EXPECT_TRUE(after.ShowSidebar && after.ShowFilebar && after.ShowFeaturebar && after.ShowControllbar);
}

TEST_F(ShellTest, FontNameReachesTheWindowsControls) {
  SetMainWindow(&window());
  // Starts from a font other than the one set next, so that the call has a real change to make.
  WindowOptions().FontName = QStringLiteral("Arial");
  SetFontName(WindowOptions(), QStringLiteral("DejaVu Sans"), &window());
  EXPECT_EQ(WindowOptions().FontName, QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(window().comp<QWidget>(QStringLiteral("LaE_qN_OGG_ChapName"))->font().family(),
            QStringLiteral("DejaVu Sans"));
  // A pop-up menu is a window of its own, and Qt does not pass a parent's font on to windows by
  // default, so it is checked apart from the ordinary controls.
  EXPECT_EQ(window().comp<QMenu>(QStringLiteral("PoM_PgC_TabHelper"))->font().family(),
            QStringLiteral("DejaVu Sans"));
}

// Leaving a control normally clears the status text. KeepStatusOnce lets a result message outlast
// exactly one such leave: the first call uses up the flag and keeps the text, the second clears
// it.
TEST_F(ShellTest, StatusTextSurvivesOneLeaveAfterAResultMessage) {
  TFrm_uvo &form = window();
  SetMainWindow(&form);
  auto *statusBar = form.comp<TStatusBar>(QStringLiteral("StB_uvo"));
  statusBar->setPanelText(QStringLiteral("Saved."));
  RunState().StatusColor = WindowOptions().ColorOK;
  // Set after the text and colour, as a routine reporting a result would leave the state.
  RunState().KeepStatusOnce = true;
  form.SimpleComps_onExit(nullptr);
  EXPECT_EQ(statusBar->panelText(), QStringLiteral("Saved."));
  EXPECT_FALSE(RunState().KeepStatusOnce);
  form.SimpleComps_onExit(nullptr);
  EXPECT_TRUE(statusBar->panelText().isEmpty());
  // The colour goes back together with the text, so the next message does not inherit the colour
  // of this result.
  EXPECT_EQ(RunState().StatusColor, clBtnFace);
}

}  // namespace
}  // namespace quillon::test
