// The settings page with two main windows: each window's page reads and acts on its own window
// (its sheets, its active editor, its filling flag), and an option the windows show, changed on
// either page, is applied to both, since the options are the program's. The settings file is
// the same with a second window as without one.
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <memory>
#include <optional>

#include "headless/texts/TextCatalogue.h"
#include "services/database/ChapterDatabaseSettings.h"
#include "shell/OptionsAsFound.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/ProgramComposition.h"
#include "shell/settings/SettingsBindings.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/settings/SettingsPage.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/settings/SettingsToolFoldersSheet.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/Controls.h"
#include "support/FixturePage.h"

namespace quillon::test {
namespace {

// Makes for a second window the objects start-up makes for the program's window that the
// settings page works with: its bar holder and its settings page object.
void StartSecondWindow(TFrm_uvo &window) {
  for (const TAppObject &object : ProgramComposition().AppObjects())
    if (qstrcmp(object.className, "TXBar") == 0 || qstrcmp(object.className, "TSettings") == 0)
      object.create(window);
}

class SettingsSecondWindowTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    core = TQuillon::Create();
    dialogs = scriptDialogs();
    ASSERT_TRUE(window().FormCreate());
    options.emplace();
    m_second = std::make_unique<TFrm_uvo>(ProgramWindowState());
    StartSecondWindow(*m_second);
  }
  void TearDown() override {
    if (options)
      options->restore(window());
    m_second.reset();
    ShellTest::TearDown();
    core.reset();
  }
  TFrm_uvo &second() { return *m_second; }
  TFrm_uvo &first() { return window(); }

  template <class T = QWidget>
  static T *named(TFrm_uvo &form, const char *name) {
    auto *found = form.comp<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void answerColor(QColor color) {
    dialogs->modalAnswers.push_back([color](QDialog &dialog) {
      static_cast<QColorDialog &>(dialog).setCurrentColor(color);
      return int(QDialog::Accepted);
    });
  }
  static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }

  std::unique_ptr<TQuillon> core;
  ScriptedDialogs *dialogs = nullptr;
  std::optional<OptionsAsFound> options;  // recorded once the window has read its settings

private:
  std::unique_ptr<TFrm_uvo> m_second;
};

// The page a change is made on: the program's window or the second one.
struct PageCase {
  const char *name;
  bool onSecond;
};
void PrintTo(const PageCase &c, std::ostream *os) {
  *os << c.name;
}
const PageCase kPages[] = {{"first window's page", false}, {"second window's page", true}};

class SettingsChangeTest : public SettingsSecondWindowTest, public ::testing::WithParamInterface<PageCase> {
protected:
  TFrm_uvo &page() { return GetParam().onSecond ? second() : first(); }
};

TEST_P(SettingsChangeTest, ABarColourPaintsTheBarsOfBothWindowsAndResetPaintsBothBack) {
  ShowSettingsPage(first());
  ShowSettingsPage(second());
  answerColor(QColor(0x56, 0x34, 0x12));
  click(named(page(), "Pan_Set_GUI_XBarsColors_PanelBar"));
  EXPECT_EQ(XBarColors().PanelBar, 0x00123456u);
  EXPECT_EQ(named<TPanel>(first(), "Pan_qN_Filebar")->color(), 0x00123456u);
  EXPECT_EQ(named<TPanel>(second(), "Pan_qN_Filebar")->color(), 0x00123456u);
  // The sample on the other window's page shows the new colour as well.
  for (TFrm_uvo *form : {&first(), &second()})
    EXPECT_TRUE(named<QPushButton>(*form, "Pan_Set_GUI_XBarsColors_PanelBar")
                    ->styleSheet()
                    .contains(QStringLiteral("#563412")));

  click(named(page(), "SpB_Set_GUI_XBarsColors_Reset"));
  const TColor defaultBar = XBarDefaultColors(VisualThemesOn()).PanelBar;
  EXPECT_EQ(XBarColors().PanelBar, defaultBar);
  EXPECT_EQ(named<TPanel>(first(), "Pan_qN_Filebar")->color(), defaultBar);
  EXPECT_EQ(named<TPanel>(second(), "Pan_qN_Filebar")->color(), defaultBar);
}

TEST_P(SettingsChangeTest, AShownBarOptionShowsOrHidesTheBarInBothWindows) {
  ShowSettingsPage(page());
  auto *sidebar = named<QCheckBox>(page(), "ChB_Set_GUI_XBarsShowSidebar");
  ASSERT_TRUE(sidebar->isChecked());
  sidebar->setChecked(false);
  EXPECT_FALSE(WindowOptions().ShowSidebar);
  EXPECT_FALSE(named(first(), "Pan_uvo_Sidebar_down")->isVisibleTo(&first()));
  EXPECT_FALSE(named(second(), "Pan_uvo_Sidebar_down")->isVisibleTo(&second()));
  sidebar->setChecked(true);
  EXPECT_TRUE(WindowOptions().ShowSidebar);
  EXPECT_TRUE(named(first(), "Pan_uvo_Sidebar_down")->isVisibleTo(&first()));
  EXPECT_TRUE(named(second(), "Pan_uvo_Sidebar_down")->isVisibleTo(&second()));
}

TEST_P(SettingsChangeTest, TheChosenFontIsGivenToBothWindows) {
  ShowSettingsPage(page());
  QString chosen;
  dialogs->modalAnswers.push_back([&chosen](QDialog &dialog) {
    auto &fonts = static_cast<QFontDialog &>(dialog);
    fonts.setCurrentFont(QFont(QStringLiteral("Monospace")));
    chosen = fonts.currentFont().family();
    return int(QDialog::Accepted);
  });
  click(named(page(), "LaE_Set_GUI_GeneralFont"));
  ASSERT_FALSE(chosen.isEmpty());
  ASSERT_NE(chosen, QStringLiteral("Arial"));
  EXPECT_EQ(WindowOptions().FontName, chosen);
  EXPECT_EQ(first().font().family(), chosen);
  EXPECT_EQ(second().font().family(), chosen);
}

INSTANTIATE_TEST_SUITE_P(Pages, SettingsChangeTest, ::testing::ValuesIn(kPages));

// The second window's page opens over the second window's editor and leaves the first window's
// editor and page as they are; leaving it goes back in the second window.
TEST_F(SettingsSecondWindowTest, TheSecondWindowsPageOpensAndLeavesInItsOwnWindow) {
  const int firstEditor = ActiveEditorOf(&first());
  SetActiveEditor(&second(), aeOGG);
  ShowSettingsPage(second());
  EXPECT_EQ(ActiveEditorOf(&second()), aeSettings);
  EXPECT_EQ(ActiveEditorOf(&first()), firstEditor);
  EXPECT_TRUE(SettingsPageBuilt(second()));
  EXPECT_FALSE(SettingsPageBuilt(first()));
  EXPECT_FALSE(first().PageBuilt(SettingsPageKey));
  EXPECT_EQ(SettingsPreviousEditor(second()), aeOGG);
  EXPECT_EQ(SettingsPreviousEditor(first()), aeNone);

  // The sheet of the editor it was opened from is that of the second window's editor.
  ShowSettingsSheet(second(), TSettingsTarget::OfPreviousEditor);
  const QModelIndex shown = named<QTreeView>(second(), "VST_Settings")->currentIndex();
  EXPECT_EQ(shown.data().toString(), GetCmpText(Cmp::OggOgm));
  EXPECT_FALSE(first().PageBuilt(SettingsPageKey));

  // The page of the first window opens over the first window's own editor.
  ShowSettingsPage(first());
  EXPECT_EQ(SettingsPreviousEditor(first()), firstEditor);
  EXPECT_EQ(SettingsPreviousEditor(second()), aeOGG);
  EXPECT_EQ(ActiveEditorOf(&second()), aeSettings);
}

// Making the second window's page object leaves the first window's page as it was: its
// handlers store what the user changes there.
TEST_F(SettingsSecondWindowTest, EachPageHasItsOwnFillingFlag) {
  EXPECT_TRUE(SettingsUpdating(&second()));  // from the page object's creation on
  ShowSettingsPage(first());
  EXPECT_FALSE(SettingsUpdating(&first()));
  EXPECT_TRUE(SettingsUpdating(&second()));
  CreateSettings(second());  // made again: the second page starts afresh, the first stays
  EXPECT_FALSE(SettingsUpdating(&first()));
  auto *looping = named<QCheckBox>(first(), "ChB_Set_GUI_GeneralLooping");
  const bool before = WindowOptions().Looping;
  looping->setChecked(!before);
  EXPECT_EQ(WindowOptions().Looping, !before);
  ShowSettingsPage(second());
  EXPECT_FALSE(SettingsUpdating(&second()));
  // The second window's page shows what the first one stored, and stores in turn.
  auto *secondLooping = named<QCheckBox>(second(), "ChB_Set_GUI_GeneralLooping");
  EXPECT_EQ(secondLooping->isChecked(), !before);
  secondLooping->setChecked(before);
  EXPECT_EQ(WindowOptions().Looping, before);
  EXPECT_EQ(looping->isChecked(), before);  // the first page shows it too
}

// A folder dropped on the second window's page goes into that page's edit and is stored; the
// first window's page is not built for it.
TEST_F(SettingsSecondWindowTest, AFolderDroppedOnTheSecondWindowsPageGoesIntoItsEdit) {
  ShowSettingsPage(second());
  const auto &page = second().PageControls<TSettingsPageControls>();
  page.PgC_Settings->setCurrentWidget(page.TaS_Set_Database);
  const QString folder = homeFile(QStringLiteral("downloads"));
  DetectToolFolder(second(), {folder}, page.TaS_Set_Database);
  EXPECT_EQ(named<TLabeledEdit>(second(), "LaE_Set_DB_DownloadFolder")->edit()->text(), folder);
  EXPECT_EQ(ChapterDatabaseSettings().DownloadFolder, folder);
  EXPECT_FALSE(first().PageBuilt(SettingsPageKey));
}

// The settings file holds the program's options and the program window's bounds: a change made
// on the second window's page writes the same file as that change made on the first's.
TEST_F(SettingsSecondWindowTest, AChangeOnEitherPageWritesTheSameSettingsFile) {
  ShowSettingsPage(second());
  ShowSettingsPage(first());
  const auto writeAfterHidingTheFeatureBarOn = [](TFrm_uvo &form) {
    auto *box = named<QCheckBox>(form, "ChB_Set_GUI_XBarsShowFeaturebar");
    box->setChecked(true);
    box->setChecked(false);
    EXPECT_TRUE(WriteSettings());
    return readFile(ProgramFolders().SettingsFile);
  };
  const QByteArray fromSecond = writeAfterHidingTheFeatureBarOn(second());
  ASSERT_FALSE(fromSecond.isEmpty());
  EXPECT_TRUE(QString::fromUtf8(fromSecond).contains(QStringLiteral("ShowFeaturebar=0")));
  EXPECT_EQ(writeAfterHidingTheFeatureBarOn(first()), fromSecond);
}

}  // namespace
}  // namespace quillon::test
