/*
 * Tests the page that names chapters in bulk, as it works for the Matroska, OGG/OGM, multiAVCHD
 * and converter editors. A test gives an editor chapters, opens the page for it, types a name or
 * loads a name list and presses a button; the page then names the chapters through that editor
 * and, on a right click, saves them too. Results are read from the chapters, ChapNamingSettings,
 * the status bar and the recorded dialogs. Where a save is not to touch a file, the editor's
 * registered roles are exchanged for recorders and put back at the end. Other tests write real
 * files and read them again.
 */
#include "editors/naming/ChapNamingPage.h"

#include "editors/ChapterToolWindowFixture.h"
#include "editors/EditorTestSupport.h"
#include "editors/avchd/AvchdEditor.h"
#include "editors/converter/ConverterPage.h"
#include "editors/import/FileImport.h"
#include "editors/matroska/ChapterTreeModel.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaOptions.h"
#include "editors/ogg/OggEditor.h"
#include "editors/ogg/OggEditorTestSupport.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/editors/avchd/AvchdSettings.h"
#include "services/editors/converter/ConverterSettings.h"
#include "services/editors/ogg/OggSettings.h"
#include "shell/ChapterListStandIn.h"
#include "shell/FavoritesPanelStandIn.h"
#include "shell/RoutineRecorder.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/ShellDispatch.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/stores/Favorites.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/PageNavigation.h"
#include "support/ChapterSetBuilder.h"
#include "support/ConverterGoldens.h"
#include "support/InterfaceLanguageScope.h"
#include "support/MkvpropeditForFiles.h"
#include "support/StatusHelpProbe.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Collects what a widget repaints.
struct PaintSpy : QObject {
  explicit PaintSpy(QWidget *widget) {
    // Repaints already pending are carried out first, so that the region holds just those caused
    // afterwards.
    QCoreApplication::processEvents();
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      region += static_cast<QPaintEvent *>(event)->region();
    // The event is passed on, so the widget still paints itself.
    return false;
  }
  QRegion region;
};

// A recorded save that leaves the tab saved, as a save that wrote it does.
class SavingRecorder : public RecordingEditor {
public:
  SavingRecorder(QStringList &calls, QString who, TMatroskaTab *tab)
      : RecordingEditor(calls, std::move(who)), m_tab(tab) {}
  // Nothing reaches the disk. Marking the present content as clean is what makes the tab look
  // saved to code that checks it afterwards.
  void SaveFile(bool flag) override {
    RecordingEditor::SaveFile(flag);
    m_tab->Changes.MarkClean(m_tab->Content());
  }

private:
  TMatroskaTab *m_tab;
};

// The main window with its bars, both chapter editors, the naming page and a dialog service
// that records messages and answers file dialogs; the window is shown, since the page stores
// what its controls say only while it is open.
class ChapNamingPageTest : public ChapterToolWindowFixture {
protected:
  ChapNamingPageTest() : ChapterToolWindowFixture(700) {}
  void CreatePages() override {
    m_naming = std::make_unique<TChapNaming>(m_window.get(), ProgramWindowState());
    m_naming->SetMatroskaEditor(m_matroska.get());
    // The language tests choose entries from these boxes, so the boxes need their content before a
    // test starts.
    FillLanguageComboBoxes(m_window.get());
  }
  void FreePages() override { m_naming.reset(); }

  // The button matters: on the naming buttons a right click also saves, and on the name list
  // button it clears the list. A failed ASSERT ends this helper but not the test that called it.
  void click(const char *name, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    auto *widget = comp<QWidget>(name);
    ASSERT_NE(widget, nullptr) << name;
    ASSERT_TRUE(widget->isVisible()) << name;
    QTest::mouseClick(widget, button, mods, widget->rect().center());
  }
  QString statusText() const {
    auto *bar = m_window->comp<TStatusBar>(QStringLiteral("StB_uvo"));
    return bar ? bar->panelText() : QString();
  }
  // The naming sheet must be the current one of its page control and the control itself must be
  // visible; being current in a hidden control does not count as open.
  bool sheetShown() {
    auto *settings = comp<TPageControl>("PgC_ChapSettings");
    return settings && settings->currentWidget() == comp<QWidget>("TaS_ChapSet_Naming") &&
           settings->isVisible();
  }
  // Replaces name line 1 as a user types it.
  void typeName(const QString &name) {
    // The name is typed and not set, so that the page reacts to it as to a user's input. The
    // selection makes the first key replace the old name.
    auto *combo = comp<QComboBox>("CoB_ChapNaming_Name1");
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), name);
  }
  TMatroskaTab *matroskaTab(const QString &description) {
    // The set is put in directly, without the editor's load, so the tree has to be filled from it
    // by hand.
    TMatroskaTab *tab = m_matroska->NewEmptyTab();
    tab->Chapters = buildSet(description);
    tab->FillTree(false);
    return tab;
  }
  // Names in order, with sub-chapters in brackets after their parent: "Scene 1.1[Scene 1.1.1] B
  // Scene 1.2".
  QString namesOfTab(const TMatroskaTab *tab) const { return shapeOf(*tab->Chapters); }

  std::unique_ptr<TChapNaming> m_naming;
};

}  // namespace

TEST_F(ChapNamingPageTest, MatroskaSheetNamesSavesAndLeaves) {
  ActivateEditorPage(MainWindow, aeMatroska);
  TMatroskaTab *tab = matroskaTab("E A@0 [A1@1] B@2!h C@3");
  // The editor's saves are noted instead of written.
  QStringList saves;
  SavingRecorder saving(saves, QStringLiteral("1"), tab);
  const TEditorRoles before = EditorsOf(MainWindow).Roles(aeMatroska);
  TEditorRoles roles = before;
  // Just the saving role is replaced, so the naming itself still runs through the real editor. The
  // recorder is a local, which is why the old roles are registered again at the end.
  roles.Saving = &saving;
  MainWindow->Hosts().Editors().RegisterRoles(aeMatroska, roles);

  click("SpB_qN_FeatBa_ChapNaming");
  ASSERT_TRUE(sheetShown());
  EXPECT_EQ(RunState().OpenFeatureSheet, 2);
  EXPECT_EQ(m_naming->OpenFor, aeMatroska);
  EXPECT_TRUE(comp<QWidget>("Pan_ChapNaming_Matroska")->isVisible());
  EXPECT_FALSE(comp<QWidget>("Pan_ChapNaming_AVCHD")->isVisible());
  EXPECT_EQ(comp<QComboBox>("CBE_ChapNaming_ActionRange")->count(), 4);

  typeName("Scene");
  comp<QComboBox>("CoB_ChapNaming_Type")->setCurrentIndex(2);  // indexed
  // The tree shows the new names at once, those of sub-chapters included.
  tab->Tree->expandAll();
  PaintSpy painted(tab->Tree->viewport());
  click("BiB_ChapNaming_OK");
  // The number follows the tree: edition, chapter, sub-chapter. B, built with !h, keeps its name
  // and uses up no number, so C becomes 1.2 and not 1.3.
  EXPECT_EQ(namesOfTab(tab), "Scene 1.1[Scene 1.1.1] B Scene 1.2");
  QCoreApplication::processEvents();
  for (const ChapterPath &path : {ChapterPath{0, 0, 0}, ChapterPath{0, 2}}) {
    // The row is the rectangle around both columns. Taking the painted region away from it must
    // leave nothing, or part of the row still shows the old name.
    const QRect row = tab->Tree->visualRect(tab->Model->IndexOfPath(path, 0)) |
                      tab->Tree->visualRect(tab->Model->IndexOfPath(path, 1));
    EXPECT_TRUE((QRegion(row) - painted.region).isEmpty()) << path.size();
  }
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChapterNamesChangedSuccessfully));
  EXPECT_TRUE(saves.isEmpty());
  EXPECT_EQ(ChapNamingSettings().ChapName, "Scene");
  // The stored value is one above the box's index, here 3 for index 2.
  EXPECT_EQ(ChapNamingSettings().Numbering, 3);

  // A fixed count from the focused chapter, numbered from the start number; the right button
  // also saves, and the exit variant leaves the page.
  tab->FocusPath({0, 2});
  comp<QComboBox>("CBE_ChapNaming_ActionRange")->setCurrentIndex(3);
  // The count box works only together with the range of a fixed number of chapters.
  ASSERT_TRUE(comp<QWidget>("SpE_ChapNaming_RangeCountFix")->isEnabled());
  comp<QSpinBox>("SpE_ChapNaming_RangeCountFix")->setValue(1);
  comp<QSpinBox>("SpE_ChapNaming_StartNumber")->setValue(7);
  comp<QComboBox>("CoB_ChapNaming_Type")->setCurrentIndex(0);
  click("BiB_ChapNaming_OKExit", Qt::RightButton);
  // One chapter from the focused C on, with plain numbering from 7: C alone changes, and the names
  // given before stay.
  EXPECT_EQ(namesOfTab(tab), "Scene 1.1[Scene 1.1.1] B Scene 7");
  // One save of the single tab, made by this right click; the left click before it left the list
  // empty.
  EXPECT_EQ(saves, QStringList{QStringLiteral("1:Save(0)")});
  EXPECT_EQ(RunState().OpenFeatureSheet, 0);
  EXPECT_FALSE(sheetShown());
  EXPECT_EQ(comp<TPageControl>("PgC_ChapSettings")->currentWidget(), comp<QWidget>("TaS_ChapSet_Matroska"));

  // Opening again resets the range and empties the name list.
  m_naming->NameList = {"left over"};
  OpenChapterNaming(MainWindow);
  EXPECT_EQ(m_naming->ActionRange, 1);
  EXPECT_TRUE(m_naming->NameList.isEmpty());
  EXPECT_FALSE(comp<QWidget>("SpE_ChapNaming_RangeCountFix")->isVisible());
  // A range that needs a start element without one changes nothing.
  tab->FocusPath({});
  comp<QComboBox>("CBE_ChapNaming_ActionRange")->setCurrentIndex(1);
  typeName("X");
  click("BiB_ChapNaming_OK");
  EXPECT_EQ(namesOfTab(tab), "Scene 1.1[Scene 1.1.1] B Scene 7");
  // The first message of the whole test: the two successful namings showed none.
  EXPECT_EQ(m_dialogs->shown.size(), 1);  // "No start chapter"
  EXPECT_NE(statusText(), GetDlgText(Dlg::ChapterNamesChangedSuccessfully));
  click("BiB_ChapNaming_Exit");
  EXPECT_EQ(RunState().OpenFeatureSheet, 0);
  MainWindow->Hosts().Editors().RegisterRoles(aeMatroska, before);
}

// Naming with a save, into Matroska files of which mkvpropedit (under strace) fails on or is
// stopped at one: over all tabs, "Change names and exit" and "Change all and exit" on that tab
// alone. Every file not saved is named with its reason (a stop also names the tabs it never
// reached), no success is reported and the page stays open; a file that was saved holds the new
// names, one that was not holds its old bytes (mkvextract, content).
TEST_F(ChapNamingPageTest, AFailedSaveAfterNamingIsNamedAndNeverReportedAsASuccess) {
  // Without strace the write errors cannot be produced, so the test is skipped and does not count
  // as failed.
  if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
    GTEST_SKIP() << "strace is not installed";
  FixturePage<TFileImport> import;
  import.make(*m_window, m_window->State());
  import->SetMatroskaEditor(m_matroska.get());
  const QString xml = homeFile(QStringLiteral("chapters.xml"));
  ASSERT_TRUE(buildSet(QStringLiteral("E One@0 Two@1"))->SaveToXML(xml, false).isEmpty());
  const QStringList oldNames{QStringLiteral("One"), QStringLiteral("Two")};
  // An empty injection is the run in which everything succeeds. "error=EIO" lets the writes into
  // the file fail, while "delay_exit=2000000" holds each write for 2 s, since strace counts in
  // microseconds, and so leaves time to stop the run in the middle.
  const struct Case {
    const char *name;
    const char *button;
    bool allTabs;
    QByteArray injection;  // strace's tampering of the writes into the tampered file
    bool tamperFirst;      // the first file is tampered with, else the second
    bool stop;
  } cases[] = {
      {"over all tabs, every file saved", "BiB_ChapNaming_OK", true, {}, false, false},
      {"over all tabs, the second fails", "BiB_ChapNaming_OK", true, "error=EIO", false, false},
      {"over all tabs, stopped at the first", "BiB_ChapNaming_OK", true, "delay_exit=2000000", true, true},
      {"change names and exit, the file fails", "BiB_ChapNaming_OKExit", false, "error=EIO", false, false},
      {"change all and exit, the file fails", "BiB_ChapNaming_Matroska_Set_ALL", false, "error=EIO", false,
       false},
  };
  int number = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ++number;
    MatroskaFileOptions options;
    options.globalOptions = {QStringLiteral("--chapters"), xml};
    const QString first = makeMatroskaFile(homeFile(QStringLiteral("first%1.mkv").arg(number)), options);
    const QString second = makeMatroskaFile(homeFile(QStringLiteral("second%1.mkv").arg(number)), options);
    // In the cases without all tabs this is the second file, whose tab is made the current one
    // below.
    const QString tampered = c.tamperFirst ? first : second;
    const QString other = c.tamperFirst ? second : first;
    while (m_matroska->TabCount() > 0) m_matroska->CloseTab(0, m_matroska->TabCount());
    import->LoadCommandLineFiles({first, second});
    // The files load in the background, so the tabs can be counted only once the loader has ended.
    QSignalSpy ended(import.get(), &TFileImport::RunEnded);
    while (import->LoaderRunning()) ASSERT_TRUE(ended.wait(kEventTimeoutMs));
    ASSERT_EQ(m_matroska->TabCount(), 2);
    const QByteArray tamperedBefore = readFile(tampered);
    // The altered tool comes into use after both files were made and loaded, so it can affect
    // nothing but the save under test.
    if (!c.injection.isEmpty())
      SetMKVToolNixFolder(writeMkvpropeditTamperedFor(homeFile(QStringLiteral("tools%1").arg(number)),
                                                      {tampered}, c.injection));
    ActivateEditorPage(MainWindow, aeMatroska);
    m_matroska->Pages()->setCurrentIndex(1);  // the second file's tab
    OpenChapterNaming(MainWindow);
    ASSERT_TRUE(sheetShown());
    comp<QCheckBox>("ChB_ChapNaming_ApplyAllTab")->setChecked(c.allTabs);
    comp<QComboBox>("CBE_ChapNaming_ActionRange")->setCurrentIndex(0);
    typeName("Scene");
    m_dialogs->shown.clear();
    click(c.button, Qt::RightButton);
    // A changed file shows that the write has begun. Asking to stop before that would test a run
    // that had touched nothing; the delayed writes keep it from finishing first.
    if (c.stop) {
      ASSERT_TRUE(waitUntil([&] { return readFile(tampered) != tamperedBefore; }));
      m_dialogs->answers.push_back(mrAbort);
      EXPECT_TRUE(AskStopMatroskaSave(nullptr));
    }
    // The click merely starts the save. Its outcome, the report and the page's decision to close
    // come later, so events are processed once more after the run.
    ASSERT_TRUE(waitUntil([] { return !MatroskaSaveRunning(); }));
    QCoreApplication::processEvents();
    const bool saved = c.injection.isEmpty();
    if (saved) {
      EXPECT_TRUE(m_dialogs->shown.isEmpty());
      EXPECT_EQ(statusText(), GetDlgText(Dlg::ChapterNamesChangedSuccessfully));
      for (const QString &file : {first, second})
        EXPECT_TRUE(mkvextractChapterNames(file).first().startsWith(QStringLiteral("Scene")))
            << file.toStdString();
    } else {
      ASSERT_FALSE(m_dialogs->shown.isEmpty());
      // The last message is the report; when stopping, the question whether to stop was shown
      // before it.
      const QString report = m_dialogs->shown.back().text;
      // Save All names each file it did not save; a single save reports its own file's failure.
      EXPECT_TRUE(!c.allTabs || report.contains(tampered + QStringLiteral("\r\n"))) << report.toStdString();
      // Compared as equal to c.stop, so the list of files not reached must be there after a stop
      // and must be missing after a plain failure.
      EXPECT_EQ(report.contains(GetDlgText(Dlg::TheseFilesNotReached) + QStringLiteral("\r\n") + other),
                c.stop)
          << report.toStdString();
      EXPECT_NE(statusText(), GetDlgText(Dlg::ChapterNamesChangedSuccessfully));
      EXPECT_NE(statusText(), GetDlgText(Dlg::EverythingChangedSuccessfully));
      EXPECT_TRUE(sheetShown()) << "the page closed after a failed save";
      // In the stopped case the file was seen to change above, so equal bytes prove that the
      // half-done write was undone.
      EXPECT_EQ(readFile(tampered), tamperedBefore);
      EXPECT_EQ(mkvextractChapterNames(tampered), oldNames);
      // The other file was saved when the run reached it, and never else.
      EXPECT_EQ(mkvextractChapterNames(other).first().startsWith(QStringLiteral("Scene")),
                c.allTabs && !c.stop);
    }
    // Removes this case's altered tool before the next case makes and saves its files.
    SetMKVToolNixFolder(QString());
    click("BiB_ChapNaming_Exit");
  }
}

// The name the page offers is the interface language's word while the setting still holds the
// English default, and the chapters it names get that word.
TEST_F(ChapNamingPageTest, DefaultNameSpeaksTheInterfaceLanguage) {
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  ChapNamingSettings().ChapName = QStringLiteral("Chapter");
  ActivateEditorPage(MainWindow, aeMatroska);
  TMatroskaTab *tab = matroskaTab("E A@0 B@2");
  click("SpB_qN_FeatBa_ChapNaming");
  ASSERT_TRUE(sheetShown());
  const QString word = GetCmpText(Cmp::Chapter);
  // If the German word were the same as the English default, the checks below would pass without
  // any translation.
  ASSERT_NE(word, QStringLiteral("Chapter"));
  EXPECT_EQ(comp<QComboBox>("CoB_ChapNaming_Name1")->currentText(), word);
  click("BiB_ChapNaming_OK");
  EXPECT_TRUE(namesOfTab(tab).startsWith(word)) << namesOfTab(tab).toStdString();
}

TEST_F(ChapNamingPageTest, MatroskaDisplayLanguagesAndNewDisplays) {
  ActivateEditorPage(MainWindow, aeMatroska);
  TMatroskaTab *tab = matroskaTab("E A@0 B@1");
  OpenChapterNaming(MainWindow);
  ASSERT_TRUE(sheetShown());
  auto *languages = comp<QComboBox>("CBE_ChapNaming_Matroska_Set_LangsIETF");
  const int de = SelectLanguageTagInComboBox(languages, QStringLiteral("de"), true);
  // A tag that is not found must not let the test go on, as the key press below would then tick
  // some other entry or none.
  ASSERT_GT(de, 0);
  languages->setFocus();
  QTest::keyClick(languages, Qt::Key_Space);  // ticks the entry through the page's hotkeys
  EXPECT_EQ(ChapNamingSettings().ChapLangsIETF, QStringList{"de"});

  click("BiB_ChapNaming_Matroska_Set_Lng_OK");
  EXPECT_EQ(tab->Chapters->AtomOfPath({0, 1})->Displays[0]->LanguagesIETF, QStringList{"de"});
  EXPECT_EQ(statusText(), GetDlgText(Dlg::LanguagesCountriesChangedSuccessfully));

  // Right clicks cycle the new-display box: ticked appends a display with the languages.
  click("ChB_ChapNaming_NewDisplay", Qt::RightButton);
  EXPECT_EQ(ChapNamingSettings().NewDisplay, 1);
  typeName("Neu");
  click("BiB_ChapNaming_Matroska_Set_ALL");
  const TChapterAtom *b = tab->Chapters->AtomOfPath({0, 1});
  ASSERT_EQ(b->Displays.Count(), 2);
  // B is the second chapter, hence "Neu 2". The name goes into the appended display together with
  // the ticked language.
  EXPECT_EQ(b->Displays[1]->ChapterString, "Neu 2");
  EXPECT_EQ(b->Displays[1]->LanguagesIETF, QStringList{"de"});
  EXPECT_EQ(statusText(), GetDlgText(Dlg::EverythingChangedSuccessfully));
  EXPECT_EQ(RunState().OpenFeatureSheet, 0);
}

TEST_F(ChapNamingPageTest, OggSheetNamesFromALoadedList) {
  ActivateEditorPage(MainWindow, aeOGG);
  TOGGTab *tab = m_ogg->NewTab(true);
  std::vector<TChapData> chapters(3);
  // Three chapters at 0, 1 and 2 s: one more than the list below has names.
  for (int i = 0; i < 3; ++i) chapters[size_t(i)].SetTime(i * 1000000000LL);
  tab->Chapters->Append(std::move(chapters));
  m_ogg->ShowListFocus(*tab);

  OpenChapterNaming(MainWindow);
  ASSERT_TRUE(sheetShown());
  EXPECT_FALSE(comp<QWidget>("Pan_ChapNaming_Matroska")->isVisible());
  EXPECT_FALSE(comp<QWidget>("CoB_ChapNaming_Type")->isVisible());
  // One range fewer than the four offered for Matroska.
  EXPECT_EQ(comp<QComboBox>("CBE_ChapNaming_ActionRange")->count(), 3);

  const QString list = homeFile("names.txt");
  writeFile(list, "Intro\r\nMain\r\n");
  m_dialogs->fileAnswers.push_back({list});
  click("BiB_ChapNaming_Namelist");
  EXPECT_EQ(m_naming->NameList, (QStringList{"Intro", "Main"}));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NameListLoadedSuccessfully));
  typeName("Track");
  click("BiB_ChapNaming_OKExit");
  EXPECT_EQ(tab->Chapters->At(0)->Name, "Intro");
  EXPECT_EQ(tab->Chapters->At(1)->Name, "Main");
  EXPECT_EQ(tab->Chapters->At(2)->Name, "Track 3");
  EXPECT_EQ(RunState().OpenFeatureSheet, 0);
  EXPECT_EQ(comp<TPageControl>("PgC_ChapSettings")->currentWidget(), comp<QWidget>("TaS_ChapSet_OGG"));

  // The right button on the list button clears the list.
  OpenChapterNaming(MainWindow);
  m_naming->NameList = {"x"};
  click("BiB_ChapNaming_Namelist", Qt::RightButton);
  EXPECT_TRUE(m_naming->NameList.isEmpty());
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NameListDeleted));
}

TEST_F(ChapNamingPageTest, OtherEditorsNameThroughTheirRoutine) {
  // The multiAVCHD editor and the converter name with the page's values and list; with the
  // right button the converter saves its one list, multiAVCHD all tabs when asked to.
  for (const int editor : {int(aeAVCHD), int(aeConverter)}) {
    TChapNamingValues seen;
    QStringList listSeen;
    QStringList calls;
    ChapterListStandIn naming{*MainWindow};
    naming.Name = [&](const TChapNamingValues &values, QStringList &names) {
      seen = values;
      listSeen = names;
      // The list comes by reference and is emptied here, as an editor does that has used up the
      // names. The page's own NameList must be empty afterwards, which shows that it was handed
      // over itself and not as a copy.
      names.clear();
      calls << "name";
      // A true result reports the naming as done, and the save follows.
      return true;
    };
    // The editor's saves are noted instead of written.
    const TEditorRoles before = EditorsOf(MainWindow).Roles(editor);
    RecordingEditor saving(calls, QString::number(editor));
    TEditorRoles roles = before;
    if (editor != aeConverter)
      roles.Tabs = &saving;  // multiAVCHD saves all tabs
    roles.Saving = &saving;
    roles.ListTarget = &naming;
    MainWindow->Hosts().Editors().RegisterRoles(editor, roles);
    // Switched on for both editors, so the converter's plain Save shows that it ignores the
    // option.
    ChapNamingSettings().ApplyToAllTabs = true;
    ChapNamingSettings().ChapName2 = QStringLiteral("second");
    m_naming->ShowPage(editor);
    m_naming->NameList = {"n"};
    m_naming->Execute(true, false, false, false);
    EXPECT_EQ(listSeen, QStringList{"n"}) << editor;
    EXPECT_TRUE(m_naming->NameList.isEmpty()) << editor;
    EXPECT_EQ(seen.ChapName2, "second") << editor;
    // The naming has to come before the save. The number in front is the editor's, and the bracket
    // shows the flag the save was called with.
    EXPECT_EQ(calls, (QStringList{"name", editor == aeConverter ? "4:Save(0)" : "3:SaveAll(1)"})) << editor;
    m_naming->ClosePage();
    MainWindow->Hosts().Editors().RegisterRoles(editor, before);
  }
}

TEST_F(ChapNamingPageTest, NameListsFromTextChapterXmlAndBlurayFiles) {
  ActivateEditorPage(MainWindow, aeMatroska);
  matroskaTab("E A@0");
  OpenChapterNaming(MainWindow);
  const QString text = homeFile("list.TXT");
  // The byte order mark must not end up in the first name, the extension counts in capitals too,
  // and the empty line stays as an empty name, so that "Four" keeps its place as the fourth.
  writeFile(text, "\xEF\xBB\xBFOne\nTwo\n\nFour");
  m_naming->LoadNameList(text);
  EXPECT_EQ(m_naming->NameList, (QStringList{"One", "Two", "", "Four"}));

  auto set = buildSet("E Opening@0 [Inner@1] Closing@2");
  const QString xml = homeFile("chapters.xml");
  ASSERT_TRUE(set->SaveToXML(xml, false).isEmpty());
  m_naming->LoadNameList(xml);
  // Sub-chapters are taken in tree order, directly after their parent, with no sign of their
  // level.
  EXPECT_EQ(m_naming->NameList, (QStringList{"Opening", "Inner", "Closing"}));

  // A Blu-ray name file also sets its language as the only display language.
  ChapNamingSettings().ChapLangsIETF = {"fr", "it"};
  const QString bluray = homeFile("tnmt_ger_00800.xml");
  writeFile(bluray, blurayNameFile({"Anfang", "Ende"}));
  m_naming->LoadNameList(bluray);
  EXPECT_EQ(m_naming->NameList, (QStringList{"Anfang", "Ende"}));
  EXPECT_EQ(ChapNamingSettings().ChapLangsIETF, QStringList{"de"});
  EXPECT_EQ(LanguageTagOfEntry(comp<QComboBox>("CBE_ChapNaming_Matroska_Set_LangsIETF"),
                               comp<QComboBox>("CBE_ChapNaming_Matroska_Set_LangsIETF")->currentIndex()),
            "de");

  // Other extensions are ignored; an XML file of neither kind is refused and empties the list.
  const QString srt = homeFile("list.srt");
  writeFile(srt, "1\n00:00:01,000 --> 00:00:02,000\nx\n");
  m_naming->LoadNameList(srt);
  // Still the two names of the Blu-ray file: an ignored extension leaves the list alone and shows
  // no message, unlike the refused XML file below.
  EXPECT_EQ(m_naming->NameList.size(), 2);
  EXPECT_TRUE(m_dialogs->shown.isEmpty());
  const QString other = homeFile("other.xml");
  writeFile(other, "<?xml version=\"1.0\"?><Tags><Tag/></Tags>");
  m_naming->LoadNameList(other);
  EXPECT_TRUE(m_naming->NameList.isEmpty());
  ASSERT_EQ(m_dialogs->shown.size(), 1);
  EXPECT_TRUE(m_dialogs->shown[0].text.contains(GetDlgText(Dlg::InvalidXmlFileAllowedMatroska)))
      << m_dialogs->shown[0].text.toStdString();
  // A text file that cannot be read reports why.
  const QString binary = homeFile("binary.txt");
  // The length is given because the bytes contain zeros, at which a plain C string would end.
  writeFile(binary, QByteArray("\x1A\x45\xDF\xA3\x00\x00", 6));
  m_naming->LoadNameList(binary);
  EXPECT_TRUE(m_naming->NameList.isEmpty());
  // The refused XML file's message and this one.
  EXPECT_EQ(m_dialogs->shown.size(), 2);
}

TEST_F(ChapNamingPageTest, ConverterSheetNamesItsList) {
  // Back to the defaults first, so that settings left by another test cannot change the output
  // format or the list.
  ConverterSettings() = {};
  ConverterSettings().OutFormat = ChapterFormat::Ogm;
  TConverter converter(m_window.get(), WindowOptions());
  converter.ApplySettings();
  auto list = std::make_shared<TSimpleChaps>();
  fillConverterSource(*list);
  list->FileName = homeFile("film.txt");
  // The frame rate is set both as a number and as text, as the list keeps the two separately.
  list->Fps = 25;
  list->FpsText = "25";
  converter.AddSimpleChaps(list, false, false);
  ActivateEditorPage(MainWindow, aeConverter);

  OpenChapterNaming(MainWindow);
  ASSERT_TRUE(sheetShown());
  // The converter has a single list and no tabs to apply the names to.
  EXPECT_FALSE(comp<QWidget>("ChB_ChapNaming_ApplyAllTab")->isVisible());
  EXPECT_FALSE(comp<QWidget>("Pan_ChapNaming_Matroska")->isVisible());
  typeName("Song");
  click("BiB_ChapNaming_OKExit");
  const QAbstractItemModel *model = converter.Grid()->model();
  // Column 1 holds the names; every row must have been named.
  for (int row = 0; row < model->rowCount(); ++row)
    EXPECT_TRUE(model->data(model->index(row, 1)).toString().startsWith("Song")) << row;
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChapterNamesChangedSuccessfully));
  EXPECT_EQ(comp<TPageControl>("PgC_ChapSettings")->currentWidget(), comp<QWidget>("TaS_ChapSet_Converter"));
}

// The converter's "Change names and exit" with its save (right button): the page leaves under
// a success only when the file was written. A replacement the user declined or a file that
// cannot be written keeps the page open, with no success sentence.
TEST_F(ChapNamingPageTest, ConverterChangeAndExitLeavesOnlyAfterTheFileWasWritten) {
  enum class There { Nothing, UsersFileKept, AFolder };
  const struct {
    const char *name;
    There there;
    // mrNone stands for no question expected: no answer is queued for that case.
    int answer;  // to the question whether to replace what is there
  } cases[] = {{"the file written", There::Nothing, mrNone},
               {"a file of the user's kept", There::UsersFileKept, mrCancel},
               {"the file cannot be written", There::AFolder, mrOk}};
  ConverterSettings() = {};
  ConverterSettings().OutFormat = ChapterFormat::Ogm;
  // The question whether to replace a file is asked under this option, and the second case depends
  // on it.
  WindowOptions().WarningOverrideFile = true;
  TConverter converter(m_window.get(), WindowOptions());
  converter.ApplySettings();
  auto list = std::make_shared<TSimpleChaps>();
  fillConverterSource(*list);
  list->FileName = homeFile("film.txt");
  list->Fps = 25;
  list->FpsText = "25";
  converter.AddSimpleChaps(list, false, false);
  ActivateEditorPage(MainWindow, aeConverter);
  // Where Save writes (a name nobody chose), found by a save of its own.
  converter.Save();
  const QString target = converter.SavedFileName;
  ASSERT_FALSE(target.isEmpty());
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The target may be left as a file or as a folder, and each call removes just its own kind, so
    // both are needed.
    QFile::remove(target);
    QDir(target).removeRecursively();
    if (c.there == There::UsersFileKept)
      test::writeFile(target, "the user's own");
    if (c.there == There::AFolder) {
      // A folder of that name cannot be written as a file, even after the user agrees to the
      // replacement.
      ASSERT_TRUE(QDir().mkpath(target));
    }
    const QByteArray before = QFileInfo(target).isFile() ? test::readFile(target) : QByteArray();
    OpenChapterNaming(MainWindow);
    ASSERT_TRUE(sheetShown());
    typeName("Song");
    m_dialogs->shown.clear();
    // An answer left over from the case before would be given to this one's question.
    m_dialogs->answers.clear();
    if (c.answer != mrNone)
      m_dialogs->answers.push_back(c.answer);
    click("BiB_ChapNaming_OKExit", Qt::RightButton);
    const bool written = c.there == There::Nothing;
    // The exit button closes the page after the written case alone; in the other two it must stay
    // open, and the success sentence must be missing.
    EXPECT_EQ(sheetShown(), !written) << "the page stays after a save that wrote nothing";
    EXPECT_EQ(statusText() == GetDlgText(Dlg::ChapterNamesChangedSuccessfully), written)
        << statusText().toStdString();
    if (written) {
      EXPECT_TRUE(test::readFile(target).contains("Song"));
    } else {
      ASSERT_FALSE(m_dialogs->shown.isEmpty());
      if (c.there == There::UsersFileKept)
        EXPECT_EQ(test::readFile(target), before);
      else
        EXPECT_TRUE(QFileInfo(target).isDir());
      // The page is still open after a failed save, so it is closed here for the next case to open
      // it afresh.
      click("BiB_ChapNaming_Exit");
    }
  }
  QFile::remove(target);
  QDir(target).removeRecursively();
  WindowOptions().WarningOverrideFile = true;
}

TEST_F(ChapNamingPageTest, AvchdSheetNamesTheLinesInUse) {
  // Reset before the editor is built and once more at the end, so that neither earlier tests nor
  // this one leave settings behind for others.
  AvchdSettings() = {};
  TAVCHD avchd(m_window.get(), ProgramWindowState());
  ActivateEditorPage(MainWindow, aeAVCHD);
  TAVCHDTab *tab = avchd.NewTab(true);
  std::vector<TChapData> chapters(2);
  for (int i = 0; i < 2; ++i) chapters[size_t(i)].SetTime(i * 1000000000LL);
  tab->Chapters->Append(std::move(chapters));
  avchd.ShowListFocus(*tab);

  OpenChapterNaming(MainWindow);
  ASSERT_TRUE(sheetShown());
  EXPECT_TRUE(comp<QWidget>("Pan_ChapNaming_AVCHD")->isVisible());
  typeName("Scene");
  QTest::keyClicks(comp<TLabeledEdit>("LaE_ChapNaming_Name2")->edit(), "Extra");
  click("BiB_ChapNaming_OK");
  EXPECT_TRUE(tab->Chapters->At(0)->Name.startsWith("Scene")) << tab->Chapters->At(0)->Name.toStdString();
  EXPECT_EQ(ChapNamingSettings().ChapName2, "Extra");
  // The second name line does not become part of the chapter's Name but goes into its first extra
  // field, checked here on the second chapter.
  EXPECT_TRUE(tab->Chapters->At(1)->Extra.value(0).contains("Extra"))
      << tab->Chapters->At(1)->Extra.join(u'|').toStdString();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChapterNamesChangedSuccessfully));
  click("BiB_ChapNaming_Exit");
  EXPECT_EQ(RunState().OpenFeatureSheet, 0);
  AvchdSettings() = {};
}

TEST_F(ChapNamingPageTest, NameFavouritesFillLineOneAndItsLanguages) {
  ActivateEditorPage(MainWindow, aeMatroska);
  matroskaTab("E A@0");
  // Without the favourites panel the buttons stay off.
  OpenChapterNaming(MainWindow);
  EXPECT_FALSE(comp<QWidget>("SpB_ChapNaming_Name1_Favs")->isEnabled());
  click("BiB_ChapNaming_Exit");

  TFavorites store(homeFile(QStringLiteral("Favorites.qnf")));
  // Set before the page is opened again, because the page was seen above to leave the buttons off
  // when it opened without favourites. It points to a local and has to be cleared before the test
  // ends.
  Favorites = &store;
  ScriptedFavoritesPanel panel(store, m_window.get());
  int &category = panel.category;
  QString &chosen = panel.chosen;
  OpenChapterNaming(MainWindow);
  ASSERT_TRUE(comp<QWidget>("SpB_ChapNaming_Name1_Favs")->isEnabled());
  // The part before the two bars is the name, the part after them a list of languages separated by
  // commas: "Bonus" with de and fr-CA.
  chosen = QStringLiteral("Bonus||de, fr-CA");
  click("SpB_ChapNaming_Name1_Favs");
  EXPECT_EQ(category, 3);
  EXPECT_EQ(comp<QComboBox>("CoB_ChapNaming_Name1")->currentText(), "Bonus");
  EXPECT_EQ(ChapNamingSettings().ChapName, "Bonus");
  EXPECT_EQ(ChapNamingSettings().ChapLangsIETF, (QStringList{"de", "fr-CA"}));
  store.SetAppend(true);
  // In append mode the text is added to the line as it is, leading space included: "Bonus" and "
  // scene" give "Bonus scene". Without the two bars there are no languages, so the earlier ones
  // stay.
  chosen = QStringLiteral(" scene");
  click("SpB_ChapNaming_Name1_Favs");
  EXPECT_EQ(ChapNamingSettings().ChapName, "Bonus scene");
  EXPECT_EQ(ChapNamingSettings().ChapLangsIETF, (QStringList{"de", "fr-CA"}));
  // Nothing chosen changes nothing.
  chosen.clear();
  click("SpB_ChapNaming_Name1_Favs");
  EXPECT_EQ(ChapNamingSettings().ChapName, "Bonus scene");
  Favorites = nullptr;
}

TEST_F(ChapNamingPageTest, ControlsShowTheirStatusHelp) {
  m_naming->NameList = {QStringLiteral("One"), QStringLiteral("Two")};
  // The help of the controls that deal with the name list ends in the number of names, here the 2
  // set above.
  const QString count =
      QStringLiteral(" >> ") + GetHlpText(Hlp::NumberOfExistingNames) + QStringLiteral(": 2");
  const QString shift = QStringLiteral(" >> ") + GetHlpText(Hlp::HoldDownShiftKeyOpens);
  const struct {
    const char *control;
    QString help;
    // A forced text appears even while the status help is switched off; the second loop below
    // relies on this column.
    bool forced;
  } rows[] = {
      {"BiB_ChapNaming_Namelist", GetHlpText(Hlp::NamelistAllowedFilesSimple) + count, true},
      {"ChB_ChapNaming_KeepOrgName", GetHlpText(Hlp::ExistingChapterNamesUsedExpanded), true},
      {"SpB_ChapNaming_Name1_Favs", GetCmpText(Cmp::OpenTextFavorites), false},
      {"SpB_ChapNaming_Name4_Favs", GetCmpText(Cmp::OpenTextFavorites), false},
      {"ChB_ChapNaming_StopNameListEmpty", GetHlpText(Hlp::IfNameListUsedNo) + count, true},
      {"ChB_ChapNaming_NewDisplay", GetHlpText(Hlp::GrayStateIfNamesName), true},
      {"ChB_ChapNaming_ApplyAllTab", GetHlpText(Hlp::AllSettingsAppliedAllTabs), false},
      {"ChB_ChapNaming_NameListGlobal", GetHlpText(Hlp::EnabledAllNamesListUsed) + count, true},
      {"BiB_ChapNaming_Matroska_Set_Lng_OKExit", GetHlpText(Hlp::LeftClickChangeLanguagesCountries) + shift,
       true},
      {"BiB_ChapNaming_Matroska_Set_Lng_OK", GetHlpText(Hlp::LeftClickChangeLanguagesCountries) + shift,
       true},
      {"BiB_ChapNaming_OKExit", GetHlpText(Hlp::LeftClickChangeNamesOnly) + shift, true},
      {"BiB_ChapNaming_OK", GetHlpText(Hlp::LeftClickChangeNamesOnly) + shift, true},
      {"BiB_ChapNaming_Matroska_Set_ALL", GetHlpText(Hlp::LeftClickChangeNameLanguages) + shift, true},
      {"Lbl_ChapNaming_Matroska_LanguageReplace", GetHlpText(Hlp::LanguageOptionsLeftClickNew), true},
      {"Lbl_ChapNaming_Matroska_Set_Language", GetHlpText(Hlp::LanguageOptionsLeftClickNew), true},
  };
  for (const auto &row : rows)
    EXPECT_EQ(StatusHelpOnEnter(*m_window, comp<QWidget>(row.control)), row.help) << row.control;
  // Help switched off: only the forced texts still show.
  WindowOptions().ShowHelpStB = false;
  for (const auto &row : rows)
    EXPECT_EQ(StatusHelpOnEnter(*m_window, comp<QWidget>(row.control)), row.forced ? row.help : QString())
        << row.control;
  // Opened for the converter, whose naming opens no tab management, the buttons leave Shift out.
  WindowOptions().ShowHelpStB = true;
  // Set directly, without opening the page. For the converter the naming button loses the hint
  // about Shift, while the button that changes everything keeps it.
  m_naming->OpenFor = aeConverter;
  EXPECT_EQ(StatusHelpOnEnter(*m_window, comp<QWidget>("BiB_ChapNaming_OK")),
            GetHlpText(Hlp::LeftClickChangeNamesOnly));
  EXPECT_EQ(StatusHelpOnEnter(*m_window, comp<QWidget>("BiB_ChapNaming_Matroska_Set_ALL")),
            GetHlpText(Hlp::LeftClickChangeNameLanguages) + shift);
  m_naming->OpenFor = 0;
}
