// The settings file frame: a new file, the written section order, the values of the
// application sections, a read that stops at a bad value (and what the writer keeps then),
// a write that fails at close, and the registry that features add their keys to.
#include <QFile>

#include "shell/ShellTestSupport.h"
#include "editors/matroska/MatroskaOptions.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/DuplicateTimeRemover.h"
#include "shell/stores/HotKeys.h"
#include "headless/texts/LanguageSwitch.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsFrame.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/Startup.h"

namespace quillon::test {
namespace {

const QFile::Permissions OwnerOnly =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

class SettingsFrameTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetMainWindow(&window());
    window().setGeometry(200, 200, 990, 620);
  }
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
  QString fileText() const { return QString::fromUtf8(readFile(SettingsFile)); }
  void writeSettingsText(const QString &text) { writeFile(SettingsFile, text.toUtf8()); }
};

const char *const FreshFileAfterClose =
    "[Quillon]\r\n"
    "Language=en\r\nFontName=Arial\r\nwsNormal=1\r\n"
    "FrmHeight=620\r\nFrmWidht=990\r\nFrmLeft=200\r\nFrmTop=200\r\n"
    "ShowSidebar=1\r\nShowFilebar=1\r\nShowFeaturebar=1\r\nShowControllbar=1\r\n"
    "NewTabInsertType=itLast\r\nUserTabNaming=0\r\nUserTabNameFirst=1\r\nUserTabName=Tab\r\n"
    "Looping=1\r\nautoFocusValues=1\r\nAutoTimeAdjustment=0\r\nSaveInMatroskaFiles=1\r\n"
    "qNMatroskaParser=1\r\nWarningOverrideFile=1\r\nColorTimeWarning=$00AAE8EE\r\n"
    "ColorTimeError=$00507FFF\r\nShowHelpStB=1\r\nLastEditor=qnMatroska\r\n"
    "HotkeyCompGroupChange=1\r\nDelChapsByTimes_Tolerance=0\r\n"
    "\r\n[RecentFiles]\r\n"
    "file0=\r\nfile1=\r\nfile2=\r\nfile3=\r\nfile4=\r\nfile5=\r\nfile6=\r\nfile7=\r\nfile8=\r\nfile9=\r\n"
    "\r\n[XBarColors]\r\n"
    "PanelBar=clSilver\r\nPanelFrame=clSilver\r\nPanelFrameFocused=clSilver\r\nPanelSpB=clSilver\r\n"
    "PanelSpBActive=$00FACE87\r\nPanelSpBMouseEnter=clWhite\r\nSpBFont=clBlack\r\nSpBFontActive=clBlack\r\n"
    "SpBFontMouseEnter=clBlack\r\n"
    "\r\n[ChapEdit_Matroska]\r\n"
    "UIDDigitsMin=10\r\nUIDDigitsMax=20\r\nautoChapTime_itLast=1\r\nautoChapTimeDuration=300000000000\r\n"
    "CalcOrderedEndTimes=1\r\nLastEndTimeAsDuration=btTrue\r\nDefaultEdition_Only1=1\r\n"
    "autoFirstEdition=1\r\nautoFirstChap=1\r\nDuplicateInsertTypeEdition=ditLast\r\n"
    "DuplicateInsertTypeChapter=ditAfter\r\nautoChapNamed=1\r\nautoChapName=Chapter\r\nautoChapLangIETF=en\r\n"
    "autoChapNameFirst=1\r\nautoChapNumbering=ntNumbered\r\nautoChapNumLenght=2\r\n"
    "SegmentLinkingTimes=qnoChapter\r\nuseComments=1\r\nuseNodeIcons=1\r\nColResizeAll=1\r\nColMainNameFix=0\r\n"
    "ColWidthXMLIndex=100\r\nColWidthName=130\r\nColWidthNameUserSet=130\r\nColWidthTimeStart=130\r\n"
    "ColWidthTimeEnd=130\r\nColWidthFlags=100\r\nColWidthTrkProcInfo=100\r\nColWidthComment=100\r\n"
    "ColPosXMLIndex=0\r\nColPosName=1\r\nColPosTimeStart=2\r\nColPosTimeEnd=3\r\nColPosFlags=4\r\n"
    "ColPosTrkProcInfo=5\r\nColPosComment=6\r\nColShowXMLIndex=1\r\nColShowTimeStart=1\r\nColShowTimeEnd=1\r\n"
    "ColShowFlags=1\r\nColShowTrkProcInfo=0\r\nColShowComment=1\r\nEditionDisplayColWidthName=230\r\n"
    "EditionDisplayColWidthLang=130\r\nNamesColPosLanguage=1\r\nNamesColWidthLanguage=130\r\n"
    "NamesColWidthNameUserSet=230\r\nNamesColShowLanguage=1\r\nTracksColWidthUIDUserSet=252\r\n"
    "TracksColWidthComment=150\r\nTracksColShowComment=1\r\nProcsColWidthProcComm=120\r\n"
    "ProcsColWidthCodecTime=94\r\nProcsColWidthPrivateDataUserSet=100\r\nProcsColWidthComment=90\r\n"
    "ProcsColShowComment=1\r\nLoadTagsToo=1\r\nAllowNonOrderedEditionOptions=1\r\nSaveToMKV_KeepXML=0\r\n"
    "SaveToMKV_XMLName=\r\nLastDir=\r\n"
    "\r\n[Chapter_Database]\r\n"
    "MoviesWithChapNames=1\r\nSearchDirect=0\r\nUser_Name=\r\nUser_Pass=\r\nRememberUserData=0\r\n"
    "AutoLogin=0\r\nAutoLoadTags=1\r\nAutoSelTabs_Chaps=1\r\nAutoSelTabs_Names=1\r\nAutoSelTabs_Append=1\r\n"
    "AutoSelTabs_Tags=1\r\nDownloadToFolder=0\r\nDownloadFolder=\r\nDB_Library=\r\nDB_Host=localhost\r\n"
    "DB_Port=0\r\nDB_Socket=\r\nDB_Schema=chapterdb\r\nDB_User=chapterdb\r\nDB_Pass=\r\n"
    "\r\n[Disc2mkv]\r\n"
    "MinPlayDuration=120\r\nMinChapterCount=4\r\nLoadChapsToEditor=1\r\nLoadTagsToEditor=1\r\n"
    "LngIETF_Chaps_Tags=en\r\nUsePreSelectLangs=0\r\nPreSelectLangsIETF=en\r\nOrderPreSelLangs=1\r\n"
    "PreTrackFlagDefault=btFalse\r\nPreTrackFlagCompress=btFalse\r\nSave_QPFile=1\r\nSave_MeGUIFile=0\r\n"
    "AutoNameDefSubTrack=\r\nRemoveDialNorm=0\r\nMake_SegInfoEdition=0\r\nSave_mtxcfgFile=1\r\n"
    "Open_mtxcfgFile=0\r\nMuxMkFilesManually=0\r\nSaveMKV2TempDir=1\r\nDeleteTempFolder=btFalse\r\n"
    "Log_MTXTabInFront=1\r\nLog_GotoLastLine=1\r\nAttach_QPFile=0\r\nAttach_QPFile_Text=\r\n"
    "\r\n[Statusbar]\r\n"
    "ColorDefault=clBtnFace\r\nColorOK=$008FBC8F\r\nColorWarning=$00AAE8EE\r\nColorError=$00507FFF\r\n"
    "ColorHelp=$00FACE87\r\n"
    "\r\n[MKVToolNix]\r\nFolder=\r\nNoLanguageIETF=0\r\n"
    "\r\n[eac3to]\r\nFolder=\r\nUsePlayListRuntimes=0\r\nminPlayListRuntime=0:15:00\r\nmaxPlayListRuntime=4:00:00\r\n"
    "\r\n[PgcDemuxMod]\r\nFolder=\r\nShowGUI=1\r\n"
    "\r\n[BDSup2Sub]\r\nFolder=\r\nJavaVersion=1\r\n"
    "\r\n[JAVA]\r\nFolder=\r\n"
    "\r\n[tsMuxeR]\r\nFolder=\r\n"
    "\r\n[DGIndexNV]\r\nFolder=\r\n";

TEST_F(SettingsFrameTest, MissingFileIsCreatedWithItsFirstLineAndWrittenInSectionOrder) {
  ASSERT_TRUE(ReadSettings().isEmpty());
  EXPECT_EQ(readFile(SettingsFile), QByteArray("[Quillon]\r\n"));
  EXPECT_EQ(QFile::permissions(SettingsFile), OwnerOnly);
  EXPECT_TRUE(StartupSwitches().pending);
  EXPECT_EQ(StartupSwitches().language, QStringLiteral("en"));
  EXPECT_EQ(StartupSwitches().lastEditor, QStringLiteral("qnMatroska"));
  EXPECT_EQ(RecentFiles.size(), 10);

  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(fileText(), QString::fromLatin1(FreshFileAfterClose));
  EXPECT_EQ(QFile::permissions(SettingsFile), OwnerOnly);
}

TEST_F(SettingsFrameTest, ValuesAreReadByTheirKindsAndWrittenBackInTheirStoredForms) {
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
  EXPECT_EQ(NewTabInsertType, 1);          // "itlast" is no value name: the fallback itLast
  EXPECT_FALSE(Looping);                   // only a first character "1" is true
  EXPECT_EQ(ColorTimeWarning, 0xFFFFFEu);  // time colours never store pure white
  EXPECT_TRUE(UserTabName.isEmpty());      // an empty value is an empty text
  EXPECT_FALSE(ShowSidebar);
  EXPECT_EQ(MkChaptersSettings().UIDDigitsMin, 20);
  EXPECT_EQ(MkChaptersSettings().UIDDigitsMax, 20);
  EXPECT_EQ(MkChaptersSettings().LastEndTimeAsDuration, TTriState::btTrue);
  EXPECT_EQ(ColorError, 0x507FFFu);
  EXPECT_EQ(StatusColor, ColorDefault);
  EXPECT_TRUE(MKVToolNixNoLanguageIETF());
  EXPECT_EQ(
      RecentFiles,
      (QStringList{
          QStringLiteral("/films/a b.mkv"), {}, {}, QStringLiteral("/films/c.mkv"), {}, {}, {}, {}, {}, {}}));
  EXPECT_EQ(StartupSwitches().language, QStringLiteral("ger"));
  EXPECT_EQ(StartupSwitches().lastEditor, QStringLiteral("qnMatroska"));

  ASSERT_TRUE(WriteSettings());
  const QString text = fileText();
  // The window was never shown maximised here, so it is stored as normal.
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("; kept comment\r\n[quillon]\r\nwsNormal=1\r\nFrmHeight=700\r\n")))
      << text.toStdString();
  for (const char *line : {"NewTabInsertType=itLast\r\n", "Looping=0\r\n", "ColorTimeWarning=$00FFFFFE\r\n",
                           "UserTabName=\r\n", "DelChapsByTimes_Tolerance=250\r\n", "Unknown=stays\r\n",
                           "file0=/films/a b.mkv\r\n", "file9=\r\n", "UIDDigitsMin=20\r\n",
                           "ColorDefault=clBtnFace\r\n", "ColorError=$00507FFF\r\n", "NoLanguageIETF=1\r\n"})
    EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
}

TEST_F(SettingsFrameTest, MaximisedWindowStoresItsNormalBounds) {
  window().show();
  window().resize(1000, 640);
  window().move(100, 120);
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
  const QString stored = QStringLiteral(
      "[Quillon]\r\nLooping=0\r\nLanguage=it\r\nLastEditor=qnOGG\r\n"
      "[RecentFiles]\r\nfile0=/films/a.mkv\r\n"
      "[Statusbar]\r\nColorDefault=clBtnFace\r\nColorOK=green\r\nColorHelp=$00112233\r\n"
      "[MKVToolNix]\r\nFolder=/opt/mkvtoolnix\r\nNoLanguageIETF=1\r\n");
  writeSettingsText(stored);
  ColorHelp = 0x445566;  // not the default, to see the reading stop before this key

  EXPECT_EQ(ReadSettings(), QStringLiteral("\"green\" is an invalid integer"));
  EXPECT_FALSE(Looping);  // read before the error: applied
  EXPECT_EQ(RecentFiles.value(0), QStringLiteral("/films/a.mkv"));
  EXPECT_EQ(ColorHelp, 0x445566u);  // after the error: untouched
  EXPECT_FALSE(MKVToolNixNoLanguageIETF());
  EXPECT_FALSE(StartupSwitches().pending);  // no language or editor switch

  // The user changes an option that was read; the writer stores it, but leaves every key the
  // reading did not reach as the file holds it.
  Looping = true;
  ASSERT_TRUE(WriteSettings());
  const QString text = fileText();
  EXPECT_TRUE(text.contains(QStringLiteral("Looping=1\r\n")));
  for (const char *line : {"Language=it\r\n", "LastEditor=qnOGG\r\n", "ColorOK=green\r\n",
                           "ColorHelp=$00112233\r\n", "Folder=/opt/mkvtoolnix\r\n", "NoLanguageIETF=1\r\n"})
    EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
  EXPECT_TRUE(text.contains(QStringLiteral("ColorDefault=clBtnFace\r\n")));
}

struct ReadFailureCase {
  const char *what;
  int answer;
  bool continues;
};

class SettingsReadFailureTest : public SettingsFrameTest,
                                public ::testing::WithParamInterface<ReadFailureCase> {};

TEST_P(SettingsReadFailureTest, QuestionAfterABadValueDecidesTheStart) {
  const ReadFailureCase &item = GetParam();
  writeSettingsText(QStringLiteral("[Quillon]\r\nColorTimeError=nocolour\r\nLanguage=de\r\n"));
  ScriptedDialogs *dialogs = scriptDialogs();
  dialogs->answers.push_back(item.answer);

  EXPECT_EQ(window().FormCreate(), item.continues) << item.what;
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.front().text,
            GetDlgText<16>() + QStringLiteral("\r\n\r\n\"nocolour\" is an invalid integer"));
  EXPECT_EQ(InterfaceLanguage(), item.continues ? QStringLiteral("en") : QString()) << item.what;
}

INSTANTIATE_TEST_SUITE_P(Answers, SettingsReadFailureTest,
                         ::testing::Values(ReadFailureCase{"Continue", mrIgnore, true},
                                           ReadFailureCase{"Terminate", mrClose, false},
                                           ReadFailureCase{"closed", mrNone, true}));

TEST_F(SettingsFrameTest, FailedWriteAtCloseIsReportedBeforeTheWindowCloses) {
  SettingsFile = homeFile(QStringLiteral("gone/Quillon.ini"));
  ScriptedDialogs *dialogs = scriptDialogs();
  bool canClose = false;
  window().FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.front().kind, TMsgDlgType::Error);
  EXPECT_EQ(dialogs->shown.front().caption, GetDlgText<8>());
  EXPECT_TRUE(dialogs->shown.front().text.contains(SettingsFile));
}

TEST_F(SettingsFrameTest, ShownWindowKeepsItsPlaceFromRunToRun) {
  window().show();
  window().move(200, 200);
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
  HotKeys = previous;
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.front().kind, TMsgDlgType::Error);
  EXPECT_FALSE(hotKeys.ErrorText().isEmpty());
  EXPECT_TRUE(dialogs->shown.front().text.endsWith(hotKeys.ErrorText()));
  // The settings themselves were saved all the same.
  EXPECT_TRUE(fileText().contains(QStringLiteral("[MKVToolNix]")));
}

TEST_F(SettingsFrameTest, FeaturesAddTheirKeysToASectionInOnePlace) {
  EXPECT_FALSE(RegisterSettingsKeys(QStringLiteral("NoSuchSection"), QStringLiteral("x"), nullptr, nullptr));
  QString seen;
  const auto read = [&](TSettingsReader &r) {
    seen = r.text(QStringLiteral("Tolerance"), QStringLiteral("5"));
  };
  const auto write = [](TSettingsWriter &w) { w.text(QStringLiteral("Tolerance"), QStringLiteral("7")); };
  ASSERT_TRUE(RegisterSettingsKeys(QStringLiteral("Statusbar"), QStringLiteral("feature"), read, write));
  ASSERT_TRUE(RegisterSettingsKeys(QStringLiteral("DGIndexNV"), QStringLiteral("indexer"), nullptr,
                                   [](TSettingsWriter &w) { w.text(QStringLiteral("Folder"), QString()); }));

  ASSERT_TRUE(ReadSettings().isEmpty());
  EXPECT_EQ(seen, QStringLiteral("5"));
  EXPECT_EQ(RegisteredSettingsSections(),
            (QStringList{QStringLiteral("Quillon"), QStringLiteral("RecentFiles"), QStringLiteral("XBarColors"),
                         QStringLiteral("ChapEdit_Matroska"), QStringLiteral("Chapter_Database"),
                         QStringLiteral("Disc2mkv"), QStringLiteral("Statusbar"), QStringLiteral("MKVToolNix"),
                         QStringLiteral("eac3to"), QStringLiteral("PgcDemuxMod"), QStringLiteral("BDSup2Sub"),
                         QStringLiteral("JAVA"), QStringLiteral("tsMuxeR"), QStringLiteral("DGIndexNV")}));
  ASSERT_TRUE(WriteSettings());
  const QString text = fileText();
  EXPECT_TRUE(text.contains(QStringLiteral("ColorHelp=$00FACE87\r\nTolerance=7\r\n"))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("[DGIndexNV]\r\nFolder=\r\n")));
}

}  // namespace
}  // namespace quillon::test
