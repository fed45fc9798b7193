// The chapter tools reached by the editors' keys in the started window, as a newcomer meets
// them: a tool opened by its key leaves the focus on the chapter list, so that the same key
// closes it and no stray key lands in one of its values; what the tools change reaches the
// chapter file only when the user saves.
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/window/Controls.h"
#include "support/ChapterSetBuilder.h"
#include "support/FixturePage.h"
#include "support/InterfaceLanguageScope.h"
#include "support/RecaptionScope.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <vector>

namespace quillon::test {
namespace {

class ChapterToolKeysTest : public StartedWindowTest {
protected:
  // A chapter file opened in the Matroska editor, its chapter `row` clicked as the user does.
  TMatroskaTab *openAndClick(const QString &file, const QString &set, int row) {
    SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
    EXPECT_TRUE(buildSet(set)->SaveToXML(file, false).isEmpty());
    HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
    TMatroskaTab *tab = WindowPage<TMatroska>() ? WindowPage<TMatroska>()->CurrentTab() : nullptr;
    if (tab)
      clickRow(tab->Tree, tab->Model->IndexOfPath({0, row}));
    return tab;
  }
  // The start times of the first edition's chapters in a chapter file.
  static std::vector<int64_t> startsInFile(const QString &file) {
    TMkChapters set;
    std::vector<int64_t> starts;
    if (set.LoadFromXML(file, false).isEmpty() && set.Count() > 0)
      for (const TChapterAtom *atom : set.Editions[0]->Chapters) starts.push_back(atom->StartNs);
    return starts;
  }
  static QStringList namesIn(const TMkChapters &set) {
    QStringList names;
    for (const TChapterAtom *atom : set.Editions[0]->Chapters) names << atom->Name;
    return names;
  }
};

// Each tool's key in the chapter list opens its tool with the focus left on the list, and the
// same key closes it again, as the keys' help says ("open or close"): 1 the multiple-chapter
// generator, 2 chapter naming, 3 time adjustments, Ctrl+4 split chapters.
TEST_F(ChapterToolKeysTest, EachToolKeyOpensAndClosesItsTool) {
  struct Case {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int sheet;
  };
  const Case cases[] = {{"1 Multi Chapters", Qt::Key_1, Qt::NoModifier, 1},
                        {"2 Chapter naming", Qt::Key_2, Qt::NoModifier, 2},
                        {"3 Time adjustments", Qt::Key_3, Qt::NoModifier, 3},
                        {"Ctrl+4 Split chapters", Qt::Key_4, Qt::ControlModifier, 4}};
  const QString file = homeFile(QStringLiteral("film.xml"));
  TMatroskaTab *tab = openAndClick(file, QStringLiteral("E A@0 B@384"), 1);
  ASSERT_NE(tab, nullptr);
  press(Qt::Key_Escape);  // "Back To Main Component": the keys below are the list's
  ASSERT_EQ(window().focusWidget(), tab->Tree);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    press(c.key, c.modifiers);
    ASSERT_EQ(RunState().OpenFeatureSheet, c.sheet);
    EXPECT_EQ(window().focusWidget(), tab->Tree) << "the tool opened with the focus in one of its values";
    press(c.key, c.modifiers);
    EXPECT_EQ(RunState().OpenFeatureSheet, 0) << "the key that opened the tool did not close it";
    EXPECT_EQ(namesIn(*tab->Chapters), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  }
  EXPECT_FALSE(tab->Modified());
}

// At the window's default size (990x620) the buttons that act and close a tool are whole in view
// as it opens, in English and in German, without scrolling.
TEST_F(ChapterToolKeysTest, TheToolsActionButtonsAreInViewAtTheDefaultSize) {
  struct Case {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<const char *> buttons;
  };
  const Case cases[] = {{"Multi Chapters",
                         Qt::Key_1,
                         Qt::NoModifier,
                         {"BiB_MultiChaps_OKExit", "BiB_MultiChaps_OK", "BiB_MultiChaps_Exit"}},
                        {"Time adjustments",
                         Qt::Key_3,
                         Qt::NoModifier,
                         {"BiB_TimeEdit_MoveCut_OK", "BiB_TimeEdit_MoveCut_OKExit", "BiB_TimeEdit_Exit"}},
                        {"Split chapters",
                         Qt::Key_4,
                         Qt::ControlModifier,
                         {"BiB_SplitChaps_Split_Exit", "BiB_SplitChaps_Split", "BiB_SplitChaps_Exit"}}};
  InterfaceLanguageScope language;
  TMatroskaTab *tab = openAndClick(homeFile(QStringLiteral("film.xml")), QStringLiteral("E A@0 B@60"), 1);
  ASSERT_NE(tab, nullptr);
  for (const char *code : {"en", "de"}) {
    ASSERT_TRUE(language.Switch(QLatin1String(code)));
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(code) + " " + c.name);
      tab->Tree->setFocus();
      press(c.key, c.modifiers);
      ASSERT_NE(RunState().OpenFeatureSheet, 0);
      for (const char *name : c.buttons) {
        QWidget *button = comp<QWidget>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible() && button->visibleRegion().boundingRect() == button->rect())
            << name << " is not whole in view";
      }
      tab->Tree->setFocus();
      press(c.key, c.modifiers);
      ASSERT_EQ(RunState().OpenFeatureSheet, 0);
    }
  }
}

// A language chosen on the settings page while a chapter tool is open: back on the chapter
// editors, the tool's tab speaks the new language ("Mehrere Kapitel: Matroska").
TEST_F(ChapterToolKeysTest, AnOpenToolsTabFollowsALanguageChosenMeanwhile) {
  const RecaptionScope recaptioning;
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  struct Case {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *sheet;
    Cmp caption;
  };
  const Case cases[] = {
      {"Multi Chapters", Qt::Key_1, Qt::NoModifier, "TaS_ChapSet_MultiChaps", Cmp::MultiChapters},
      {"Chapter naming", Qt::Key_2, Qt::NoModifier, "TaS_ChapSet_Naming", Cmp::ChapterNaming},
      {"Time adjustments", Qt::Key_3, Qt::NoModifier, "TaS_ChapSet_TimeEdit", Cmp::TimeAdjustments},
      {"Split chapters", Qt::Key_4, Qt::ControlModifier, "TaS_ChapSet_SplitChaps", Cmp::SplitChapters}};
  TMatroskaTab *tab = openAndClick(homeFile(QStringLiteral("film.xml")), QStringLiteral("E A@0 B@60"), 1);
  ASSERT_NE(tab, nullptr);
  auto chooseLanguage = [this](int item) {
    press(Qt::Key_P, Qt::AltModifier);  // "Open Settings"
    auto *languages = comp<QComboBox>("CBE_Set_GUI_GeneralLng");
    ASSERT_NE(languages, nullptr);
    languages->setFocus();
    const GettextReadScope reading;
    while (languages->currentIndex() != item)
      QTest::keyClick(languages, languages->currentIndex() < item ? Qt::Key_Down : Qt::Key_Up);
    QTest::mouseClick(comp<QWidget>("SpB_uvo_Settings_BacktoEditor"), Qt::LeftButton);
    ASSERT_EQ(ActiveEditorOf(MainWindow), aeMatroska);
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    tab->Tree->setFocus();
    press(c.key, c.modifiers);
    ASSERT_NE(RunState().OpenFeatureSheet, 0);
    chooseLanguage(1);
    ASSERT_EQ(InterfaceLanguage(), QStringLiteral("de"));
    auto *sheets = comp<QTabWidget>("PgC_ChapSettings");
    const QString german = GetCmpText(c.caption) + QStringLiteral(": ") + GetCmpText(Cmp::Matroska);
    ASSERT_NE(german, EnglishText(TextCatalogue::Cmp, int(c.caption)) + QStringLiteral(": Matroska"));
    EXPECT_EQ(sheets->tabText(sheets->indexOf(comp<QWidget>(c.sheet))), german);
    chooseLanguage(0);
    tab->Tree->setFocus();
    press(c.key, c.modifiers);
    ASSERT_EQ(RunState().OpenFeatureSheet, 0);
  }
}

// A time shift typed as a plain number is seconds, as in every other time field ("2" moves by
// two seconds, "-1.5" back by one and a half); the field's help names the forms it takes.
TEST_F(ChapterToolKeysTest, APlainNumberShiftsBySeconds) {
  const QString file = homeFile(QStringLiteral("film.xml"));
  TMatroskaTab *tab = openAndClick(file, QStringLiteral("E A@10 B@60"), 1);
  ASSERT_NE(tab, nullptr);
  press(Qt::Key_Escape);
  press(Qt::Key_3);  // "Time Adjustment"
  ASSERT_EQ(RunState().OpenFeatureSheet, 3);
  QLineEdit *shift = field("LaE_TimeEdit_Move");
  QTest::mouseClick(shift, Qt::LeftButton, {}, shift->rect().center());
  const QString help = comp<TStatusBar>("StB_uvo")->panelText();
  for (const char *form : {"00:01:30.500", "90", "2m", "25f"})
    EXPECT_TRUE(help.contains(QLatin1String(form))) << help.toStdString();

  struct Step {
    const char *typed;
    std::vector<int64_t> starts;
  };
  // "2x" is no time: the adjust button moves nothing, not by the 2 typed before it.
  for (const Step &step : {Step{"2", {sec(12), sec(62)}}, Step{"-1.5", {sec(10.5), sec(60.5)}},
                           Step{"2x", {sec(10.5), sec(60.5)}}}) {
    SCOPED_TRACE(step.typed);
    QTest::mouseClick(shift, Qt::LeftButton, {}, shift->rect().center());
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(shift, QLatin1String(step.typed));
    QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_MoveCut_OK"), Qt::LeftButton);
    press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
    EXPECT_EQ(startsInFile(file), step.starts);
  }
}

// Key 3 opens the time adjustments and closes them again; a rate half typed into the source
// box stretches nothing, Enter applies it, and the file holds what the user saved.
TEST_F(ChapterToolKeysTest, TimeAdjustmentsRetimeOnlyWhatTheUserApplies) {
  const QString file = homeFile(QStringLiteral("film.xml"));
  TMatroskaTab *tab = openAndClick(file, QStringLiteral("E A@0 B@384"), 1);
  ASSERT_NE(tab, nullptr);
  press(Qt::Key_Escape);  // from the name field the click focused back to the list
  press(Qt::Key_3);       // "Time Adjustment"
  ASSERT_EQ(RunState().OpenFeatureSheet, 3);
  EXPECT_EQ(window().focusWidget(), tab->Tree) << "the page opened with the focus in one of its values";
  press(Qt::Key_3);
  EXPECT_EQ(RunState().OpenFeatureSheet, 0) << "the key that opened the page did not close it";
  press(Qt::Key_3);
  ASSERT_EQ(RunState().OpenFeatureSheet, 3);

  QLineEdit *source = field("CoB_TimeEdit_FPS_Source");
  QTest::mouseClick(source, Qt::LeftButton, {}, source->rect().center());
  press(Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(source, QStringLiteral("3"));
  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  EXPECT_EQ(startsInFile(file), (std::vector<int64_t>{0, sec(384)}));

  QTest::keyClicks(source, QStringLiteral("0"));  // "30", applied by Enter: 384 s * 30 / 23.976...
  EXPECT_EQ(startsInFile(file), (std::vector<int64_t>{0, sec(384)}));
  press(Qt::Key_Return);
  press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(startsInFile(file), (std::vector<int64_t>{0, sec(480.48)}));

  // Typed and left without Enter: nothing applied, and closing shows the rate in use again.
  press(Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(source, QStringLiteral("25"));
  QTest::mouseClick(comp<QPushButton>("BiB_TimeEdit_Exit"), Qt::LeftButton);
  EXPECT_EQ(RunState().OpenFeatureSheet, 0);
  EXPECT_EQ(source->text(), QStringLiteral("30"));
  press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(startsInFile(file), (std::vector<int64_t>{0, sec(480.48)}));
}

// "Special tools: Action and Exit" (Ctrl+Enter) on the naming page names the chapters and
// closes the page, as it does for the other tools: it saves nothing, neither into the tab's
// file nor by asking for one.
TEST_F(ChapterToolKeysTest, NamingByTheActionKeyLeavesSavingToTheUser) {
  struct Case {
    const char *name;
    bool withFile;
  };
  for (const Case &c : {Case{"a tab of a chapter file", true}, Case{"a tab without a file", false}}) {
    SCOPED_TRACE(c.name);
    const QString file = homeFile(QStringLiteral("named.xml"));
    TMatroskaTab *tab = openAndClick(file, QStringLiteral("E Intro@0 Middle@60"), 0);
    ASSERT_NE(tab, nullptr);
    if (!c.withFile) {
      press(Qt::Key_N, Qt::ControlModifier);  // "New"
      tab = WindowPage<TMatroska>()->CurrentTab();
      ASSERT_TRUE(tab->FilePath().isEmpty());
      tab->Tree->setFocus();
      press(Qt::Key_R);  // "Add Chapter last", twice
      press(Qt::Key_R);
      clickRow(tab->Tree, tab->Model->IndexOfPath({0, 0}));
    }
    press(Qt::Key_Escape);  // from the name field the click focused back to the list
    const QByteArray before = readFile(file);
    const qsizetype fileDialogs = dialogs->fileRequests.size();
    press(Qt::Key_2);  // "Chapter Naming"
    ASSERT_EQ(RunState().OpenFeatureSheet, 2);
    QLineEdit *name = field("CoB_ChapNaming_Name1");
    QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Act"));
    press(Qt::Key_Return, Qt::ControlModifier);  // "Special Tools OK and Exit"

    EXPECT_EQ(RunState().OpenFeatureSheet, 0);
    EXPECT_TRUE(namesIn(*tab->Chapters).first().startsWith(QLatin1String("Act")))
        << namesIn(*tab->Chapters).join(u',').toStdString();
    EXPECT_EQ(readFile(file), before) << "the chapter file was written";
    EXPECT_EQ(dialogs->fileRequests.size(), fileDialogs) << "a save dialog was shown";
    EXPECT_TRUE(tab->Modified());
  }
}

}  // namespace
}  // namespace quillon::test
