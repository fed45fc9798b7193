// The settings file frame: a new file, the written section order, the values of the
// application sections, a read that stops at a bad value (and what the writer keeps then),
// a write that fails at close, and the registry that features add their keys to.
#include <QFile>
#include <QFileInfo>

#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/DuplicateTimeRemover.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "shell/ProgramFolderSetter.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/Startup.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/stores/HotKeys.h"

namespace quillon::test {
namespace {

// Qt reports the rights of the owner and of the current user as separate flags, so a file the test
// owns carries both pairs. The tests compare for equality: a single group, other or execute bit
// makes them fail.
const QFile::Permissions OwnerOnly =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// The values under test live in the process, not in the fixture, and the tests read, change and
// write them through the settings file in the test's home folder. A test that changes a further
// global value has to put it back itself or add it to TearDown.
class SettingsFrameTest : public ShellTest {
protected:
  // The window's bounds are among the stored values, so each test starts from the same known
  // geometry.
  void SetUp() override {
    ShellTest::SetUp();
    SetMainWindow(&window());
    window().setGeometry(200, 200, 990, 620);
  }
  // Reading a settings file changes these values for the whole process. Without the reset, the
  // tolerance of 250 or NoLanguageIETF=1 from one test would still be set in the next and end up
  // in its written file.
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    SetMKVToolNixNoLanguageIETF(false);
    SetUIDDigitsMax(20);
    SetUIDDigitsMin(10);
    TMkChaptersSettings &model = MkChaptersSettings();
    model.AutoChapTimeItLast = true;
    model.AutoChapTimeDuration = 300000000000;
    model.CalcOrderedEndTimes = true;
    model.LastEndTimeAsDuration = TTriState::btTrue;
    model.DefaultEditionOnly1 = true;
    TDelChapsByDuplicateTimes::ToleranceMs = 0;
    ResetMatroskaOptions();
    ShellTest::TearDown();
  }
  // The path is looked up at each call, so the helpers follow a test that points SettingsFile
  // elsewhere.
  QString fileText() const { return QString::fromUtf8(readFile(ProgramFolders().SettingsFile)); }
  void writeSettingsText(const QString &text) { writeFile(ProgramFolders().SettingsFile, text.toUtf8()); }
};

TEST_F(SettingsFrameTest, MissingFileIsCreatedWithItsFirstLineAndWrittenInSectionOrder) {
  // The folder lies below the test's home, so where its path is written, the placeholder of the
  // golden file can stand for the start of it.
  SetProgramFolder(&TProgramFolders::DVDData, homeFile(QStringLiteral("Data/DVD")));
  // ReadSettings returns the error text; an empty one means the whole file was read.
  ASSERT_TRUE(ReadSettings().isEmpty());
  // The read creates only the first section header. The keys and the other sections appear with
  // the first write.
  EXPECT_EQ(readFile(ProgramFolders().SettingsFile), QByteArray("[Quillon]\r\n"));
  EXPECT_EQ(QFile::permissions(ProgramFolders().SettingsFile), OwnerOnly);
  // The read does not switch language or editor itself; it leaves both values here, marked as
  // pending.
  EXPECT_TRUE(StartupSwitches().pending);
  EXPECT_EQ(StartupSwitches().language, QStringLiteral("en"));
  EXPECT_EQ(StartupSwitches().lastEditor, QStringLiteral("qnMatroska"));
  EXPECT_EQ(RecentFiles.size(), 10);

  // Every section with its start values, as the real program writes them (the golden file
  // of the end-to-end test).
  ASSERT_TRUE(WriteSettings());
  // TearDown does not restore this folder, so it is cleared here, once the write that needed it is
  // done.
  SetProgramFolder(&TProgramFolders::DVDData, {});
  // This is the reverse of the end-to-end test: there the home path becomes the placeholder, here
  // the placeholder becomes this test's home path.
  QByteArray expected = readFile(fixturePath(QStringLiteral("settings/FirstWrite.ini")));
  expected.replace("${QUILLON_HOME}", home().toUtf8());
  EXPECT_EQ(readFile(ProgramFolders().SettingsFile), expected);
  EXPECT_EQ(QFile::permissions(ProgramFolders().SettingsFile), OwnerOnly);
}

TEST_F(SettingsFrameTest, ValuesAreReadByTheirKindsAndWrittenBackInTheirStoredForms) {
  // The section is spelled [quillon] on purpose: it must be found whatever its case, and the write
  // must keep the spelling, the comment line and the unknown key. Several values are invalid or
  // out of range, to show what the reader makes of them.
  writeSettingsText(QStringLiteral(
      "; kept "
      "comment\r\n[quillon]\r\nwsNormal=0\r\nFrmHeight=700\r\nFrmWidht=1100\r\nFrmLeft=10\r\nFrmTop=20\r\n"
      "NewTabInsertType=itlast\r\nLooping=true\r\nColorTimeWarning=clWhite\r\nUserTabName=\r\n"
      "ShowSidebar=0\r\nDelChapsByTimes_Tolerance=250\r\nLanguage=ger\r\nLastEditor=qnSettings\r\n"
      "Unknown=stays\r\n[RecentFiles]\r\nfile0=/films/a b.mkv\r\nfile3=/films/c.mkv\r\n"
      "[ChapEdit_Matroska]\r\nUIDDigitsMin=25\r\nUIDDigitsMax=20\r\nLastEndTimeAsDuration=maybe\r\n"
      "[Statusbar]\r\nColorDefault=$8000000F\r\nColorError=$507FFF\r\n"
      "[MKVToolNix]\r\nNoLanguageIETF=1\r\n"));
  ASSERT_TRUE(ReadSettings().isEmpty());

  EXPECT_EQ(window().Tag, -1);  // shown maximised
  EXPECT_EQ(window().geometry().size(), QSize(1100, 700));
  EXPECT_EQ(WindowOptions().NewTabInsertType, 1);          // "itlast" is no value name: the fallback itLast
  EXPECT_FALSE(WindowOptions().Looping);                   // only a first character "1" is true
  EXPECT_EQ(WindowOptions().ColorTimeWarning, 0xFFFFFEu);  // time colours never store pure white
  EXPECT_TRUE(WindowOptions().UserTabName.isEmpty());      // an empty value is an empty text
  EXPECT_FALSE(WindowOptions().ShowSidebar);
  // The stored minimum of 25 lies above the stored maximum of 20 and is cut to 20; the write below
  // then stores the corrected value.
  EXPECT_EQ(MkChaptersSettings().UIDDigitsMin, 20);
  EXPECT_EQ(MkChaptersSettings().UIDDigitsMax, 20);
  // "maybe" names no state, so the fallback btTrue applies instead of a read error.
  EXPECT_EQ(MkChaptersSettings().LastEndTimeAsDuration, TTriState::btTrue);
  EXPECT_EQ(WindowOptions().ColorError, 0x507FFFu);
  // The status bar takes over the default colour just read.
  EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorDefault);
  EXPECT_TRUE(MKVToolNixNoLanguageIETF());
  // The number in the key is the place in the list: file3 stays at index 3, and the places without
  // a key are empty texts, so the list keeps its ten entries.
  EXPECT_EQ(
      RecentFiles,
      (QStringList{
          QStringLiteral("/films/a b.mkv"), {}, {}, QStringLiteral("/films/c.mkv"), {}, {}, {}, {}, {}, {}}));
  EXPECT_EQ(StartupSwitches().language, QStringLiteral("ger"));
  // The file names qnSettings, which is not accepted as the editor to start with; qnMatroska takes
  // its place.
  EXPECT_EQ(StartupSwitches().lastEditor, QStringLiteral("qnMatroska"));

  ASSERT_TRUE(WriteSettings());
  const QString text = fileText();
  // The window was never shown maximised here, so it is stored as normal.
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("; kept comment\r\n[quillon]\r\nwsNormal=1\r\nFrmHeight=700\r\n")))
      << text.toStdString();
  // A colour is written by name where it has one, so $8000000F returns as clBtnFace, while $507FFF
  // has none and is filled up to eight digits. The file9 key was not in the input: a write adds
  // the missing places of the list.
  for (const char *line : {"NewTabInsertType=itLast\r\n", "Looping=0\r\n", "ColorTimeWarning=$00FFFFFE\r\n",
                           "UserTabName=\r\n", "DelChapsByTimes_Tolerance=250\r\n", "Unknown=stays\r\n",
                           "file0=/films/a b.mkv\r\n", "file9=\r\n", "UIDDigitsMin=20\r\n",
                           "ColorDefault=clBtnFace\r\n", "ColorError=$00507FFF\r\n", "NoLanguageIETF=1\r\n"})
    EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
}

// Another copy of the program on the same home stored other values for every key while this
// window was open; this window changed nothing, so its close takes none of them back.
TEST_F(SettingsFrameTest, AWindowThatChangedNothingTakesBackNothingAnotherCopyStored) {
  QByteArray first = readFile(fixturePath(QStringLiteral("settings/FirstWrite.ini")));
  first.replace("${QUILLON_HOME}", home().toUtf8());
  writeFile(ProgramFolders().SettingsFile, first);
  scriptDialogs();
  // FormCreate reads the settings, so from here on the window holds the values of the first file.
  ASSERT_TRUE(window().FormCreate());

  IniDocument other = IniDocument::fromText(first);
  // Each value gets a suffix, so it differs from what the window read. The results need not be
  // valid numbers or colours, because only a write follows, and that has to leave them alone.
  for (const QString &section : other.sectionNames())
    for (const QString &key : other.keyNames(section))
      other.setValue(section, key, other.value(section, key).value_or(QString()) + QStringLiteral("~other"));
  writeFile(ProgramFolders().SettingsFile, other.toText());

  ASSERT_TRUE(WriteSettings());
  // Comparing the whole text also catches added, lost or reordered lines, not just changed values.
  EXPECT_EQ(fileText(), QString::fromUtf8(other.toText()));
}

TEST_F(SettingsFrameTest, MaximisedWindowStoresItsNormalBounds) {
  window().show();
  window().resize(1000, 640);
  window().move(100, 120);
  // Taken before maximising, since pos() would afterwards give the place of the maximised window.
  // The real position is compared because the window system may not honour the requested 100, 120
  // exactly.
  const QPoint normalPlace = window().pos();  // the outer frame's corner, as move() takes it
  window().showMaximized();
  ASSERT_TRUE(WriteSettings());
  const QString text = fileText();
  EXPECT_TRUE(text.contains(QStringLiteral("wsNormal=0\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("FrmHeight=640\r\nFrmWidht=1000\r\nFrmLeft=%1\r\nFrmTop=%2\r\n")
                                .arg(normalPlace.x())
                                .arg(normalPlace.y())))
      << text.toStdString();
  // Without the normal state the bounds come last, after every other section.
  EXPECT_TRUE(text.endsWith(QStringLiteral("[DGIndexNV]\r\nFolder=\r\n")));
  EXPECT_GT(text.indexOf(QStringLiteral("FrmHeight")), text.indexOf(QStringLiteral("wsNormal")));
  window().hide();
}

TEST_F(SettingsFrameTest, FailedReadStopsAndContinueKeepsTheUnreadKeysOfTheFile) {
  // The bad value, ColorOK=green, stands in the middle: there are keys before it, after it in the
  // same section, and in a later section.
  const QString stored = QStringLiteral(
      "[Quillon]\r\nLooping=0\r\nLanguage=it\r\nLastEditor=qnOGG\r\n"
      "[RecentFiles]\r\nfile0=/films/a.mkv\r\n"
      "[Statusbar]\r\nColorDefault=clBtnFace\r\nColorOK=green\r\nColorHelp=$00112233\r\n"
      "[MKVToolNix]\r\nFolder=/opt/mkvtoolnix\r\nNoLanguageIETF=1\r\n");
  writeSettingsText(stored);
  WindowOptions().ColorHelp = 0x445566;  // not the default, to see the reading stop before this key

  EXPECT_EQ(ReadSettings(), QStringLiteral("\"green\" is an invalid integer"));
  EXPECT_FALSE(WindowOptions().Looping);  // read before the error: applied
  EXPECT_EQ(RecentFiles.value(0), QStringLiteral("/films/a.mkv"));
  EXPECT_EQ(WindowOptions().ColorHelp, 0x445566u);  // after the error: untouched
  EXPECT_FALSE(MKVToolNixNoLanguageIETF());
  // Language=it stands before the bad value, yet a failed read leaves no switch pending.
  EXPECT_FALSE(StartupSwitches().pending);  // no language or editor switch

  // The user changes an option that was read; the writer stores it, but leaves every key the
  // reading did not reach as the file holds it.
  WindowOptions().Looping = true;
  ASSERT_TRUE(WriteSettings());
  const QString text = fileText();
  EXPECT_TRUE(text.contains(QStringLiteral("Looping=1\r\n")));
  // Language and LastEditor belong to the kept keys although they stand before the bad value, and
  // the bad value itself stays as it was too.
  for (const char *line : {"Language=it\r\n", "LastEditor=qnOGG\r\n", "ColorOK=green\r\n",
                           "ColorHelp=$00112233\r\n", "Folder=/opt/mkvtoolnix\r\n", "NoLanguageIETF=1\r\n"})
    EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
  EXPECT_TRUE(text.contains(QStringLiteral("ColorDefault=clBtnFace\r\n")));
}

// One answer to the question: its name for failure messages, the dialog result, and whether
// FormCreate is expected to return true.
struct ReadFailureCase {
  const char *what;
  int answer;
  bool continues;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one SettingsFrameTest already has.
class SettingsReadFailureTest : public SettingsFrameTest,
                                public ::testing::WithParamInterface<ReadFailureCase> {};

TEST_P(SettingsReadFailureTest, QuestionAfterABadValueDecidesTheStart) {
  const ReadFailureCase &item = GetParam();
  writeSettingsText(QStringLiteral("[Quillon]\r\nColorTimeError=nocolour\r\nLanguage=de\r\n"));
  ScriptedDialogs *dialogs = scriptDialogs();
  // The answer has to be queued first, because the question is asked inside FormCreate.
  dialogs->answers.push_back(item.answer);

  EXPECT_EQ(window().FormCreate(), item.continues) << item.what;
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.front().text, GetDlgText(Dlg::ErrorOccurredWhileLoadingSettings) +
                                             QStringLiteral("\r\n\r\n\"nocolour\" is an invalid integer"));
  // After Continue the interface is English, not the German of the file, since the failed read
  // requests no switch. After Terminate no language has been set at all.
  EXPECT_EQ(InterfaceLanguage(), item.continues ? QStringLiteral("en") : QString()) << item.what;
}

// Closing the question without choosing counts as Continue; of these three answers only mrClose
// ends the start.
INSTANTIATE_TEST_SUITE_P(Answers, SettingsReadFailureTest,
                         ::testing::Values(ReadFailureCase{"Continue", mrIgnore, true},
                                           ReadFailureCase{"Terminate", mrClose, false},
                                           ReadFailureCase{"closed", mrNone, true}));

TEST_F(SettingsFrameTest, FailedWriteAtCloseIsReportedBeforeTheWindowCloses) {
  // The folder "gone" does not exist and the writer does not create it, so the write fails.
  SetProgramFolder(&TProgramFolders::SettingsFile, homeFile(QStringLiteral("gone/Quillon.ini")));
  ScriptedDialogs *dialogs = scriptDialogs();
  // Starts as false, so that a true afterwards can only come from FormCloseQuery.
  bool canClose = false;
  window().FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.front().kind, TMsgDlgType::Error);
  EXPECT_EQ(dialogs->shown.front().caption, GetDlgText(Dlg::ErrorHasOccurred));
  EXPECT_TRUE(dialogs->shown.front().text.contains(ProgramFolders().SettingsFile));
}

// At log-out or shut-down nobody is there to answer: the same failure goes to standard error.
TEST_F(SettingsFrameTest, FailedWriteAfterATerminationRequestShowsNoDialog) {
  SetProgramFolder(&TProgramFolders::SettingsFile, homeFile(QStringLiteral("gone/Quillon.ini")));
  ScriptedDialogs *dialogs = scriptDialogs();
  // Has to come before the close query, which otherwise reports the failure in a dialog, as in the
  // test above.
  RequestTermination();
  bool canClose = false;
  window().FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
  EXPECT_TRUE(dialogs->shown.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(ProgramFolders().SettingsFile));
}

TEST_F(SettingsFrameTest, ShownWindowKeepsItsPlaceFromRunToRun) {
  window().show();
  window().move(200, 200);
  // The stored place must be the one move() takes, the corner of the outer frame. If the corner of
  // the inner area were stored, the window would shift by the frame's width at each start.
  ASSERT_TRUE(WriteSettings());
  EXPECT_TRUE(fileText().contains(QStringLiteral("FrmLeft=200\r\nFrmTop=200\r\n")))
      << fileText().toStdString();
  window().hide();
}

TEST_F(SettingsFrameTest, ChangedHotkeysThatCannotBeSavedAreReported) {
  THotKeys hotKeys(homeFile(QStringLiteral("gone/Hotkeys.qnh")));
  hotKeys.SetChanged();
  THotKeys *previous = HotKeys;
  HotKeys = &hotKeys;
  ScriptedDialogs *dialogs = scriptDialogs();
  EXPECT_FALSE(WriteSettings());
  // Restored before the first assertion that can leave the test, because hotKeys is a local object
  // and the global pointer must not outlive it.
  HotKeys = previous;
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.front().kind, TMsgDlgType::Error);
  EXPECT_FALSE(hotKeys.ErrorText().isEmpty());
  EXPECT_TRUE(dialogs->shown.front().text.endsWith(hotKeys.ErrorText()));
  // The settings themselves were saved all the same.
  EXPECT_TRUE(fileText().contains(QStringLiteral("[MKVToolNix]")));
}

TEST_F(SettingsFrameTest, FeaturesAddTheirKeysToASectionInOnePlace) {
  // A section name outside the fixed order is refused, so a mistyped name shows up in the return
  // value.
  EXPECT_FALSE(RegisterSettingsKeys(QStringLiteral("NoSuchSection"), QStringLiteral("x"), nullptr, nullptr));
  QString seen;
  // The file is new and holds no such key, so the reader hands out the fallback "5". The writer
  // stores "7", which tells the two directions apart.
  const auto read = [&](TSettingsReader &r) {
    seen = r.text(QStringLiteral("Tolerance"), QStringLiteral("5"));
  };
  const auto write = [](TSettingsWriter &w) { w.text(QStringLiteral("Tolerance"), QStringLiteral("7")); };
  ASSERT_TRUE(RegisterSettingsKeys(QStringLiteral("Statusbar"), QStringLiteral("feature"), read, write));
  // A feature may register without a read function. Its key, Folder, is one the section already
  // writes; the last check shows that it still appears as a single line.
  ASSERT_TRUE(RegisterSettingsKeys(QStringLiteral("DGIndexNV"), QStringLiteral("indexer"), nullptr,
                                   [](TSettingsWriter &w) { w.text(QStringLiteral("Folder"), QString()); }));

  ASSERT_TRUE(ReadSettings().isEmpty());
  EXPECT_EQ(seen, QStringLiteral("5"));
  EXPECT_EQ(RegisteredSettingsSections(), SettingsSectionOrder());
  ASSERT_TRUE(WriteSettings());
  const QString text = fileText();
  // The feature's key follows ColorHelp, the section's own last key, so registering does not
  // disturb the existing order.
  EXPECT_TRUE(text.contains(QStringLiteral("ColorHelp=$00FACE87\r\nTolerance=7\r\n"))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("[DGIndexNV]\r\nFolder=\r\n")));
}

}  // namespace
}  // namespace quillon::test
