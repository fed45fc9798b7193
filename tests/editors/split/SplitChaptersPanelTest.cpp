#include "editors/split/SplitChaptersPanel.h"

#include "editors/ChapterToolWindowFixture.h"
#include "editors/avchd/AvchdEditor.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "editors/naming/ChapNamingPage.h"
#include "editors/ogg/OggEditor.h"
#include "editors/ogg/OggEditorTestSupport.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/ogg/OggSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/PageNavigation.h"
#include "support/ChapterSetBuilder.h"
#include "support/StatusHelpProbe.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

using namespace quillon;
using namespace quillon::test;

namespace {

// The main window with both list-or-tree editors, the naming page and the split panel's
// commands; the window is shown, as the panel works on what the user sees.
class SplitChaptersPanelTest : public ChapterToolWindowFixture {
protected:
  SplitChaptersPanelTest() : ChapterToolWindowFixture(760) {}
  void CreatePages() override {
    m_naming = std::make_unique<TChapNaming>(m_window.get(), ProgramWindowState());
    m_naming->SetMatroskaEditor(m_matroska.get());
    InstallSplitChapters(*m_window, [this](TFrm_uvo &window) {
      m_panel = std::make_unique<TSplit_Chaps>(
          &window, ProgramWindowState(),
          TSplitPages{
              .Matroska = m_matroska.get(), .Ogg = m_ogg.get(), .Avchd = nullptr, .Naming = m_naming.get()});
      return m_panel.get();
    });
  }
  void FreePages() override {
    m_panel.reset();
    m_naming.reset();
  }

  void click(const char *name, Qt::MouseButton button = Qt::LeftButton) {
    auto *widget = comp<QWidget>(name);
    ASSERT_NE(widget, nullptr) << name;
    ASSERT_TRUE(widget->isVisible()) << name;
    ASSERT_TRUE(widget->isEnabled()) << name;
    // Check boxes take clicks on their box and caption only, at their left.
    const bool box = qobject_cast<QCheckBox *>(widget) != nullptr;
    QTest::mouseClick(widget, button, {}, box ? QPoint(8, widget->height() / 2) : widget->rect().center());
  }
  // Replaces a spin box's value or an edit's text as a user types it.
  void typeInto(QWidget *widget, const QString &text) {
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
  }
  void typeSpin(const char *name, int value) {
    auto *spin = comp<QSpinBox>(name);
    ASSERT_NE(spin, nullptr) << name;
    typeInto(spin, QString::number(value));
    ASSERT_EQ(spin->value(), value);
  }
  QString statusText() const {
    auto *bar = m_window->comp<TStatusBar>(QStringLiteral("StB_uvo"));
    return bar ? bar->panelText() : QString();
  }
  // A Matroska tab bound to a chapter file written from a set description.
  TMatroskaTab *fileTab(const QString &path, const QString &description) {
    std::unique_ptr<TMkChapters> set = buildSet(description);
    EXPECT_TRUE(set->SaveToXML(path, false).isEmpty());
    TMatroskaTab *tab = m_matroska->NewEmptyTab();
    tab->AssignChapters(path, std::move(set), QString());
    EXPECT_TRUE(tab->HasFile);
    return tab;
  }
  void openPanel(int editor) {
    ActivateEditorPage(MainWindow, editor);
    OpenSplitChapters(MainWindow);
    ASSERT_NE(m_panel, nullptr);
    ASSERT_TRUE(comp<QWidget>("BiB_SplitChaps_Split")->isVisible());
  }
  // The chapter starts (seconds) and names of the first edition of a chapter file.
  static QString fileChapters(const QString &path) {
    TMkChapters set;
    const QString error = set.LoadFromXML(path, false);
    if (!error.isEmpty())
      return QStringLiteral("error: ") + error;
    return dumpSet(set).trimmed();
  }
  QStringList tabCaptions() const {
    QStringList captions;
    for (const auto &tab : m_matroska->MatroskaTabs) captions.append(tab->Caption());
    return captions;
  }

  std::unique_ptr<TChapNaming> m_naming;
  std::unique_ptr<TSplit_Chaps> m_panel;
};

TEST_F(SplitChaptersPanelTest, AllTabsIntoFilesWithOneNewNameKeepEachTabsParts) {
  QTemporaryDir dir;
  fileTab(dir.filePath("a.xml"), "E A1@0 A2@60 A3@120 A4@180");
  fileTab(dir.filePath("b.xml"), "E B1@10 B2@20 B3@30 B4@40 B5@50");
  openPanel(aeMatroska);
  click("ChB_SplitChaps_AllTabs");
  click("ChB_SplitChaps_Save");
  click("ChB_SplitChaps_Load");  // files only
  typeSpin("SpE_SplitChaps_XChaps", 2);
  typeInto(comp<TLabeledEdit>("LaE_SplitChaps_NewName")->edit(), QStringLiteral("Pa:rt"));
  click("BiB_SplitChaps_Split");

  // Each tab's parts carry its number: nothing of the first tab is overwritten by the second.
  QStringList written = QDir(dir.path()).entryList({"*.xml"}, QDir::Files, QDir::Name);
  EXPECT_EQ(written, (QStringList{"Part_1_1.xml", "Part_1_2.xml", "Part_2_1.xml", "Part_2_2.xml",
                                  "Part_2_3.xml", "a.xml", "b.xml"}));
  EXPECT_EQ(fileChapters(dir.filePath("Part_1_2.xml")).toStdString(), "E1\n  1.1 0 A3\n  1.2 60 A4");
  EXPECT_EQ(fileChapters(dir.filePath("Part_2_3.xml")).toStdString(), "E1\n  1.1 0 B5");
  EXPECT_EQ(statusText(), "Chapters have been successfully split");
  EXPECT_TRUE(m_dialogs->shown.isEmpty());
  EXPECT_EQ(m_matroska->TabCount(), 2);  // nothing loaded
}

TEST_F(SplitChaptersPanelTest, CurrentTabIntoNewTabsWithoutSaving) {
  QTemporaryDir dir;
  fileTab(dir.filePath("a.xml"), "E A1@0 A2@60 A3@120 A4@180 A5@240");
  openPanel(aeMatroska);
  typeSpin("SpE_SplitChaps_XChaps", 3);
  click("BiB_SplitChaps_Split_Exit");
  EXPECT_EQ(tabCaptions(), (QStringList{"a.xml", "a_1.xml", "a_2.xml"}));
  EXPECT_EQ(dumpSet(*m_matroska->MatroskaTabs[2]->Chapters).trimmed().toStdString(),
            "E1 =60\n  1.1 0 A4\n  1.2 60 A5");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.xml"});
  EXPECT_EQ(statusText(), "Chapters have been successfully split");
  EXPECT_FALSE(comp<QWidget>("BiB_SplitChaps_Split")->isVisible());  // closed after
}

// "Split after X chapters" takes at least 2: a typed 1 becomes 2, not the 5 it held before, and
// the status bar says so; the split then makes parts of two chapters.
TEST_F(SplitChaptersPanelTest, AChapterCountBelowTheSmallestBecomesTheSmallestAndIsSaid) {
  QTemporaryDir dir;
  fileTab(dir.filePath("a.xml"), "E A1@0 A2@60 A3@120 A4@180");
  openPanel(aeMatroska);
  auto *x = comp<QSpinBox>("SpE_SplitChaps_XChaps");
  ASSERT_EQ(x->value(), 5);
  typeInto(x, QStringLiteral("1"));
  QTest::keyClick(x, Qt::Key_Tab);
  EXPECT_EQ(x->value(), 2);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::SmallestValueUsed).arg(2));
  click("BiB_SplitChaps_Split");
  EXPECT_EQ(tabCaptions(), (QStringList{"a.xml", "a_1.xml", "a_2.xml"}));
}

// The same raise with Split clicked straight from the box: the result line that follows at once
// still says that 2 was used, and no later focus change replaces that line with the bare note.
TEST_F(SplitChaptersPanelTest, ARaiseNotedAsSplitIsClickedStaysInTheResultLine) {
  QTemporaryDir dir;
  fileTab(dir.filePath("a.xml"), "E A1@0 A2@60 A3@120 A4@180");
  openPanel(aeMatroska);
  auto *x = comp<QSpinBox>("SpE_SplitChaps_XChaps");
  typeInto(x, QStringLiteral("1"));
  click("BiB_SplitChaps_Split");
  EXPECT_EQ(x->value(), 2);
  EXPECT_EQ(tabCaptions(), (QStringList{"a.xml", "a_1.xml", "a_2.xml"}));
  const QString said = GetDlgText(Dlg::ChaptersSuccessfullySplit) + QStringLiteral(" \u2013 ") +
                       GetDlgText(Dlg::SmallestValueUsed).arg(2);
  EXPECT_EQ(statusText(), said);
  comp<TLabeledEdit>("LaE_SplitChaps_NewName")->edit()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(statusText(), said);

  // Told once: the next run (of the last part, too short to split), with the box left alone,
  // reports its result alone.
  click("BiB_SplitChaps_Split");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TooFewChaptersSplitUp));
}

TEST_F(SplitChaptersPanelTest, EveryEditionTooShortIsAFailureAndOneShortTabIsNamed) {
  QTemporaryDir dir;
  TMatroskaTab *tooShort = fileTab(dir.filePath("short.xml"), "E S1@0 S2@10; E T1@0 T2@5");
  openPanel(aeMatroska);
  comp<QSpinBox>("SpE_SplitChaps_EditionNr")->setValue(0);  // every edition
  typeSpin("SpE_SplitChaps_XChaps", 2);
  click("BiB_SplitChaps_Split");
  EXPECT_EQ(statusText(), "too few chapters to split up");
  EXPECT_EQ(m_matroska->TabCount(), 1);
  EXPECT_TRUE(m_dialogs->shown.isEmpty());

  // With every tab: the long tab is split and loaded, the short one is named in the warning.
  fileTab(dir.filePath("long.xml"), "E L1@0 L2@10 L3@20 L4@30");
  click("ChB_SplitChaps_AllTabs");
  click("BiB_SplitChaps_Split");
  ASSERT_EQ(m_dialogs->shown.size(), 1);
  const QString text = m_dialogs->shown[0].text;
  EXPECT_TRUE(text.startsWith("Chapter splitting did not work for the following tabs\r\n\r\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(tooShort->FileText() + ": edition 1: ")) << text.toStdString();
  EXPECT_FALSE(text.contains("long.xml")) << text.toStdString();
  EXPECT_EQ(tabCaptions(), (QStringList{"short.xml", "long.xml", "long_E1_1.xml", "long_E1_2.xml"}));

  // A run on tabs that all split reports plain success.
  for (int index : {3, 2, 0}) m_matroska->CloseTab(index, m_matroska->TabCount());
  ASSERT_EQ(tabCaptions(), QStringList{"long.xml"});
  click("BiB_SplitChaps_Split");
  EXPECT_EQ(m_dialogs->shown.size(), 1);
  EXPECT_EQ(statusText(), "Chapters have been successfully split");
}

// A part never replaces a file that is already there unasked: the run names the files in the
// way and asks; "Cancel" writes nothing, loads nothing and closes nothing.
class SplitPanelOverwrite : public SplitChaptersPanelTest {
protected:
  void splitOntoAUsersFile(bool naming) {
    QTemporaryDir dir;
    fileTab(dir.filePath("a.xml"), "E A1@0 A2@60 A3@120 A4@180");
    const QByteArray users = "the user's own a_2.xml\n";
    test::writeFile(dir.filePath("a_2.xml"), users);
    openPanel(aeMatroska);
    click("ChB_SplitChaps_Save");
    if (naming)
      click("ChB_SplitChaps_ChapNaming");
    typeSpin("SpE_SplitChaps_XChaps", 2);
    m_dialogs->answers = {mrCancel};
    click("BiB_SplitChaps_Split");
    ASSERT_EQ(m_dialogs->shown.size(), 1);
    EXPECT_EQ(m_dialogs->shown[0].caption, GetDlgText(Dlg::OverwriteFile));
    EXPECT_EQ(m_dialogs->shown[0].text,
              GetDlgText(Dlg::FileAlreadyExists) + "\r\n\r\n" + dir.filePath("a_2.xml"));
    EXPECT_EQ(test::readFile(dir.filePath("a_2.xml")), users);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{"a.xml", "a_2.xml"}));
    EXPECT_EQ(tabCaptions(), QStringList{"a.xml"});
    EXPECT_NE(statusText(), "Chapters have been successfully split");

    // Asked again, "Overwrite file": every part is written, without a second question.
    click("BiB_SplitChaps_Split");
    ASSERT_EQ(m_dialogs->shown.size(), 2);
    EXPECT_EQ(fileChapters(dir.filePath("a_2.xml")).toStdString(),
              naming ? "E1\n  1.1 0 Chapter 1\n  1.2 60 Chapter 2" : "E1\n  1.1 0 A3\n  1.2 60 A4");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("a_1.xml")));
  }
};

TEST_F(SplitPanelOverwrite, PartsSavedByTheSplit) {
  splitOntoAUsersFile(false);
}

TEST_F(SplitPanelOverwrite, PartsSavedByTheChapterNaming) {
  splitOntoAUsersFile(true);
}

TEST_F(SplitChaptersPanelTest, AFileThatCannotBeWrittenStopsTheRunAndIsNamed) {
  QTemporaryDir dir;
  fileTab(dir.filePath("a.xml"), "E A1@0 A2@60 A3@120 A4@180");
  fileTab(dir.filePath("b.xml"), "E B1@0 B2@60 B3@120 B4@180");
  ASSERT_TRUE(QDir(dir.path()).mkdir("a_2.xml"));  // a folder where a part should go
  openPanel(aeMatroska);
  click("ChB_SplitChaps_AllTabs");
  click("ChB_SplitChaps_Save");
  typeSpin("SpE_SplitChaps_XChaps", 2);
  click("BiB_SplitChaps_Split");
  // The folder is named first as a file in the way; told to replace it, the write fails.
  ASSERT_EQ(m_dialogs->shown.size(), 2);
  EXPECT_TRUE(m_dialogs->shown[0].text.endsWith(dir.filePath("a_2.xml")))
      << m_dialogs->shown[0].text.toStdString();
  EXPECT_TRUE(m_dialogs->shown[1].text.contains(dir.filePath("a_2.xml")))
      << m_dialogs->shown[1].text.toStdString();
  EXPECT_NE(statusText(), "Chapters have been successfully split");
  // The run stopped there: the second tab's parts were not written and nothing was loaded.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("b_1.xml")));
  EXPECT_EQ(m_matroska->TabCount(), 2);
}

// "Split and exit" closes the panel only after a run that did everything it was asked: a part
// that could not be written, a replacement the user declined or a tab too short
// to split keeps the panel open over what the run said, and no success is reported.
TEST_F(SplitChaptersPanelTest, SplitAndExitLeavesOnlyAfterARunThatDidItAll) {
  enum class Way { Done, PartIsAFolder, UsersFileKept, TooFewChapters };
  const struct {
    const char *name;
    Way way;
    std::deque<int> answers;
  } cases[] = {
      {"every part written", Way::Done, {}},
      {"a part that cannot be written", Way::PartIsAFolder, {mrOk}},
      {"a file of the user's kept", Way::UsersFileKept, {mrCancel}},
      {"too few chapters", Way::TooFewChapters, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    while (m_matroska->TabCount() > 0) m_matroska->CloseTab(0, m_matroska->TabCount());
    fileTab(dir.filePath("a.xml"),
            c.way == Way::TooFewChapters ? "E A1@0 A2@60" : "E A1@0 A2@60 A3@120 A4@180");
    if (c.way == Way::PartIsAFolder) {
      ASSERT_TRUE(QDir(dir.path()).mkdir("a_2.xml"));
    }
    if (c.way == Way::UsersFileKept)
      test::writeFile(dir.filePath("a_2.xml"), "the user's own a_2.xml\n");
    const QByteArray before =
        c.way == Way::UsersFileKept ? test::readFile(dir.filePath("a_2.xml")) : QByteArray();
    openPanel(aeMatroska);
    if (!comp<QCheckBox>("ChB_SplitChaps_Save")->isChecked())
      click("ChB_SplitChaps_Save");
    typeSpin("SpE_SplitChaps_XChaps", 2);
    m_dialogs->shown.clear();
    m_dialogs->answers = c.answers;
    click("BiB_SplitChaps_Split_Exit");
    const bool done = c.way == Way::Done;
    EXPECT_EQ(comp<QWidget>("BiB_SplitChaps_Split")->isVisible(), !done) << "the panel stays after a failure";
    EXPECT_EQ(statusText() == "Chapters have been successfully split", done) << statusText().toStdString();
    EXPECT_EQ(QFileInfo(dir.filePath("a_2.xml")).isFile() && !QFileInfo(dir.filePath("a_2.xml")).isDir(),
              c.way != Way::PartIsAFolder && c.way != Way::TooFewChapters);
    if (c.way == Way::UsersFileKept) {
      EXPECT_EQ(test::readFile(dir.filePath("a_2.xml")), before);
      ASSERT_FALSE(m_dialogs->shown.isEmpty());
      EXPECT_EQ(m_dialogs->shown[0].defaultResult, mrCancel);
    }
    if (!done)
      click("BiB_SplitChaps_Exit");
  }
}

TEST_F(SplitChaptersPanelTest, NamingAfterTheSplitNamesOnlyTheNewTabs) {
  QTemporaryDir dir;
  TMatroskaTab *other = fileTab(dir.filePath("other.xml"), "E O1@0 O2@10");
  fileTab(dir.filePath("a.xml"), "E A1@0 A2@60 A3@120 A4@180");
  ChapNamingSettings().ApplyToAllTabs = true;  // the naming page's own option stays untouched
  openPanel(aeMatroska);
  click("ChB_SplitChaps_Save");
  click("ChB_SplitChaps_ChapNaming");
  typeSpin("SpE_SplitChaps_XChaps", 2);
  click("BiB_SplitChaps_Split");

  // The split tab gave way to its parts; the unrelated tab keeps its names and its file.
  EXPECT_EQ(tabCaptions(), (QStringList{"other.xml", "a_1.xml", "a_2.xml"}));
  EXPECT_EQ(dumpSet(*other->Chapters).trimmed().toStdString(), "E1\n  1.1 0 O1\n  1.2 10 O2");
  EXPECT_EQ(fileChapters(dir.filePath("other.xml")).toStdString(), "E1\n  1.1 0 O1\n  1.2 10 O2");
  for (int i : {1, 2}) {
    const QString shape = dumpSet(*m_matroska->MatroskaTabs[size_t(i)]->Chapters);
    EXPECT_FALSE(shape.contains(" A")) << shape.toStdString();  // named by the naming settings
    // Saved under the part name, with the new names.
    EXPECT_EQ(fileChapters(dir.filePath(QStringLiteral("a_%1.xml").arg(i))).toStdString(),
              "E1\n  1.1 0 Chapter 1\n  1.2 60 Chapter 2");
  }
  EXPECT_TRUE(ChapNamingSettings().ApplyToAllTabs);
}

TEST_F(SplitChaptersPanelTest, OggTabsSplitIntoTextFilesAndTabs) {
  QTemporaryDir dir;
  const QString source = dir.filePath("movie.txt");
  test::writeFile(
      source,
      "CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\nCHAPTER02=00:01:00.000\nCHAPTER02NAME=Two\n"
      "CHAPTER03=00:02:00.000\nCHAPTER03NAME=Three\nCHAPTER04=00:03:00.000\nCHAPTER04NAME=Four\n");
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::Ogm;
  list.FileName = source;
  list.FileExt = QStringLiteral(".txt");
  for (const auto &[name, ns] : {std::pair{"One", 0LL},
                                 {"Two", 60'000'000'000LL},
                                 {"Three", 120'000'000'000LL},
                                 {"Four", 180'000'000'000LL}}) {
    TChapterData *c = list.AddChapter();
    c->Name = QString::fromLatin1(name);
    c->StartNs = ns;
  }
  ASSERT_TRUE(m_ogg->LoadFromSimpleChaps(list, false));
  openPanel(aeOGG);
  click("ChB_SplitChaps_Save");
  comp<QComboBox>("CoB_SplitChaps_Options")->setCurrentIndex(2);  // individually
  typeSpin("SpE_SplitChaps_Start", 3);
  click("SpB_SplitChaps_Add");
  click("BiB_SplitChaps_Split");
  EXPECT_EQ(statusText(), "Chapters have been successfully split");
  EXPECT_EQ(test::readFile(dir.filePath("movie_2.txt")).replace("\r\n", "\n").toStdString(),
            "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Three\nCHAPTER02=00:01:00.000\nCHAPTER02NAME=Four\n");
  EXPECT_EQ(m_ogg->TabCount(), 3);
}

TEST_F(SplitChaptersPanelTest, ControlsShowTheirStatusHelpAndMostClearItOnLeave) {
  QTemporaryDir dir;
  fileTab(dir.filePath("a.xml"), "E A1@0 A2@60");
  openPanel(aeMatroska);
  const struct {
    const char *control;
    QString help;
    bool forced;
    bool staysOnLeave;
  } rows[] = {
      {"ChB_SplitChaps_ChapNaming", GetHlpText(Hlp::AllSettingsChapterNamingFeature), false, true},
      {"SpE_SplitChaps_EditionNr", GetHlpText(Hlp::EditionNumber0MeansSplit), false, false},
      {"SpE_SplitChaps_End", GetHlpText(Hlp::Value0AutomaticallyMeansLast), false, false},
      {"SpB_SplitChaps_Edit", GetHlpText(Hlp::EditSplit), true, false},
      {"SpB_SplitChaps_Del", GetHlpText(Hlp::LeftClickDeleteRightClick), true, false},
  };
  for (bool helpOn : {true, false}) {
    WindowOptions().ShowHelpStB = helpOn;
    for (const auto &row : rows) {
      SCOPED_TRACE(std::string(row.control) + (helpOn ? " on" : " off"));
      QWidget *control = comp<QWidget>(row.control);
      const QString shown = helpOn || row.forced ? row.help : QString();
      EXPECT_EQ(StatusHelpOnEnter(*m_window, control), shown);
      EXPECT_EQ(StatusAfterLeave(*m_window, control), row.staysOnLeave ? shown : QString());
    }
  }
}

}  // namespace
