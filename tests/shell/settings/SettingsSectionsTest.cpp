// The sections of the features: a stored text is read into the feature's options and written
// back as the options hold it, with the defaults, fallbacks, clamps and derived values of each
// key; and every section is registered once, in the file's order.
#include <functional>

#include "database/ChapterDatabaseSettings.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/import/ChapterImport.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "services/disc/model/DvdModel.h"
#include "services/editors/naming/ChapNamingSettings.h"
#include "services/language/LanguageTagSettings.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "services/settings/IniDocument.h"
#include "shell/ProgramFolderSetter.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsFrame.h"

namespace quillon::test {
namespace {

struct SectionCase {
  const char *section;
  const char *stored;   // the section's lines in the file ("\n" between lines)
  const char *key;      // the key whose written value is checked
  const char *written;  // its value after a read and a write
  std::function<void()> checkState = {};
};

class SettingsSectionsTest : public ShellTest {
protected:
  void TearDown() override {
    SetUIDDigitsMax(20);
    SetUIDDigitsMin(10);
    ShellTest::TearDown();
  }
};

TEST_F(SettingsSectionsTest, StoredTextIsReadIntoTheOptionsAndWrittenBackAsTheyHoldIt) {
  const SectionCase cases[] = {
      // One-byte and 16-bit values clamp instead of wrapping around.
      {"ChapEdit_Matroska", "UIDDigitsMax=300", "UIDDigitsMax", "255"},
      {"ChapEdit_Matroska", "UIDDigitsMin=300\nUIDDigitsMax=300", "UIDDigitsMin", "255"},
      {"ChapEdit_Matroska", "UIDDigitsMin=-5", "UIDDigitsMin", "0"},
      {"ChapEdit_Matroska", "UIDDigitsMin=25\nUIDDigitsMax=20", "UIDDigitsMin", "20"},
      {"ChapNaming", "NumberLength=300", "NumberLength", "255"},
      {"ChapEdit_Matroska", "autoChapNumLenght=300", "autoChapNumLenght", "255"},
      {"DVD2mkv", "IgnoreLastVobID_Time=70000", "IgnoreLastVobID_Time", "65535"},
      {"DVD2mkv", "IgnoreLastVobID_Time=-1", "IgnoreLastVobID_Time", "0"},
      // Setters with their own limits.
      {"MultiChaps", "ChapNumber=1", "ChapNumber", "2"},
      {"MultiChaps", "ChapNumber=0", "ChapNumber", "2"},
      {"MultiChaps", "ChapDuration=500000000", "ChapDuration", "500000000"},
      {"ChapNaming", "ThumbnailLine=7", "ThumbnailLine", "4"},
      {"ChapNaming", "ThumbnailLine=1", "ThumbnailLine", "2"},
      {"ChapEdit_Converter", "CuePreGapTime=0", "CuePreGapTime", "2"},
      {"ChapEdit_Converter", "CuePreGapTime=121", "CuePreGapTime", "2"},
      {"ChapEdit_Converter", "CuePreGapTime=120", "CuePreGapTime", "120"},
      {"Matroska_Tags", "ColFixMainType=4", "ColFixMainType", "0"},
      {"Matroska_Tags", "ColFixMainType=3", "ColFixMainType", "3"},
      // Fallbacks that differ from the default, and names in another case or spelling.
      {"ChapEdit_Converter", "OutFormat=cfNothing", "OutFormat", "cfCelltimes_txt"},
      {"ChapEdit_Converter", "", "OutFormat", "cfCueSheet_cue"},
      {"ChapEdit_Converter", "OutFormat=cfogg_TXT", "OutFormat", "cfOGG_txt"},
      {"Matroska_Menu", "LinkingMode=mltSoft", "LinkingMode", "mltHard"},
      {"Matroska_Menu", "", "LinkingMode", "mltMediumMenu"},
      {"Matroska_Menu", "MainMkFile_NameOption=mnoOther", "MainMkFile_NameOption", "mnoFix"},
      {"Matroska_Menu", "", "MainMkFile_NameOption", "mnoSeries"},
      {"Matroska_Menu", "ChapStructureOption=csoOther", "ChapStructureOption", "csoNestedLAV"},
      {"BD2mkv", "TrackEditTool=eac3to", "TrackEditTool", "tettsMuxeR"},
      {"BD2mkv", "TrackEditTool=tettsMuxeR", "TrackEditTool", "tettsMuxeR"},
      {"BD2mkv", "", "TrackEditTool", "teteac3to"},
      {"DVD2mkv", "DVD2mkvMode=demMulti", "DVD2mkvMode", "demMulti"},
      {"BD2mkv", "", "BDEditMode", "demBatch"},
      {"Disc_Files", "AutoLoadOption=everything", "AutoLoadOption", "aloFiltered"},
      {"MultiChaps", "ChapsInsertType=ITFIRST", "ChapsInsertType", "itFirst"},
      // The segment-linking choice: the other spelling of "qnoNO" reads as it; choice names
      // this key does not use read as its fallback.
      {"ChapEdit_Matroska", "SegmentLinkingTimes=qnoNo", "SegmentLinkingTimes", "qnoNO"},
      {"ChapEdit_Matroska", "SegmentLinkingTimes=qnoALL", "SegmentLinkingTimes", "qnoChapter"},
      {"ChapEdit_Matroska", "NamesColPosLanguage=-5", "NamesColPosLanguage", "1"},
      {"ChapEdit_Matroska", "ColWidthName=200", "ColWidthNameUserSet", "200"},
      {"ChapEdit_Matroska", "autoChapName=", "autoChapName", ""},
      // The key-frame choice takes only its own three names.
      {"LOADING", "DGI_AVCKeyFrameOption=qnoChapter", "DGI_AVCKeyFrameOption", "qnoASK"},
      {"LOADING", "DGI_AVCKeyFrameOption=qnoOnly", "DGI_AVCKeyFrameOption", "qnoOnly",
       [] { EXPECT_EQ(TLoadSystem().KeyFrameOption, 6); }},
      {"LOADING", "XML_useHiddenChaps=1\nXML_useNestedChaps=0", "XML_useNestedChaps", "0",
       [] {
         const TLoadSystem loader;  // a load made after reading takes the user's options
         EXPECT_TRUE(loader.UseHiddenChapters);
         EXPECT_FALSE(loader.UseNestedChapters);
       }},
      // Target types checked against their lists, with regard to case; empty text is kept.
      {"Matroska_Tags", "autoTarTargetType=episode", "autoTarTargetType", "EPISODE"},
      {"Matroska_Tags", "autoTarTargetType=MOVIE", "autoTarTargetType", "MOVIE"},
      {"Matroska_Tags", "autoTarTargetType=", "autoTarTargetType", ""},
      {"Matroska_Tags", "autoTarTargetTypeValue=55", "autoTarTargetTypeValue", "50"},
      {"Matroska_Tags", "autoTarTargetTypeValue=", "autoTarTargetTypeValue", ""},
      {"Matroska_Tags", "autoSimTagName=NAME", "autoSimTagName", "NAME",
       [] { EXPECT_EQ(TagsFromChaptersOptions().autoSimTagName, QStringLiteral("NAME")); }},
      // Frame rates the detector refuses become the default rate.
      {"ChapEdit_Converter", "SourceFPS=fast", "SourceFPS", "24000/1001"},
      {"ChapEdit_Converter", "TargetFPS=25", "TargetFPS", "25"},
      {"Source_FPS_Files", "SrcFPSStr=29,97", "SrcFPSStr", "29,97"},
      {"Source_FPS_Files", "SrcFPSStr=", "SrcFPSStr", "24000/1001"},
      // Texts: empty stays empty, a missing key takes the default.
      {"ChapNaming", "ChapName=", "ChapName", ""},
      {"ChapNaming", "", "ChapName", "Chapter"},
      {"ChapEdit_OGG", "autoChapName=", "autoChapName", ""},
      {"ChapNaming", "Numbering=0", "Numbering", "0", [] { EXPECT_FALSE(ChapNamingSettings().Numbered); }},
      // Defaults that depend on an earlier key.
      {"DVD2mkv", "DummySubFile=/discs/empty.idx", "EmptySubFile", "/discs/empty.idx",
       [] { EXPECT_EQ(DVD2mkvSettings().DummySubFileSub, QStringLiteral("/discs/empty.sub")); }},
      {"DVD2mkv", "", "DummySubFile", "/home/q/Data/DVD/dummy.idx"},
      {"DVD2mkv", "EmptySubFile=", "EmptySubFile", ""},
      // Lists: a lone comma keeps the favourites, anything else replaces them.
      {"BCP47", "LanguageFavs=,", "LanguageFavs", "en,de,fr,it,es,zh"},
      {"BCP47", "RegionFavs=fr, \"a b\"", "RegionFavs", "fr,\"a b\""},
      {"BCP47", "LangIETFFavs=", "LangIETFFavs", ""},
      {"ChapNaming", "ChapLangsIETF=de-CH,fr", "ChapLangsIETF", "de-CH,fr"},
      // Runtimes of eac3to in h:mm:ss only.
      {"eac3to", "minPlayListRuntime=15:00", "minPlayListRuntime", "0:15:00"},
      {"eac3to", "minPlayListRuntime=0:75:00", "minPlayListRuntime", "0:15:00"},
      {"eac3to", "maxPlayListRuntime=10:00:00", "maxPlayListRuntime", "4:00:00"},
      {"eac3to", "maxPlayListRuntime=2:30:00", "maxPlayListRuntime", "2:30:00"},
      // The account: automatic login and the password only while the user wants them kept.
      {"Chapter_Database", "RememberUserData=0\nAutoLogin=1", "AutoLogin", "0",
       [] { EXPECT_FALSE(ChapterDatabaseSettings().AutoLogin); }},
      {"Chapter_Database", "User_Pass=secret\nRememberUserData=0", "User_Pass", ""},
      {"Chapter_Database", "User_Pass=secret\nRememberUserData=1", "User_Pass", "secret"},
  };

  SetProgramFolder(&TProgramFolders::DVDData, QStringLiteral("/home/q/Data/DVD"));
  for (const SectionCase &item : cases) {
    const QString what =
        QStringLiteral("[%1] %2 -> %3")
            .arg(QLatin1String(item.section), QLatin1String(item.stored), QLatin1String(item.key));
    ResetFeatureSettings();
    QString stored =
        QStringLiteral("[%1]\n%2\n").arg(QLatin1String(item.section), QLatin1String(item.stored));
    writeFile(ProgramFolders().SettingsFile,
              stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8());

    ASSERT_TRUE(ReadSettings().isEmpty()) << what.toStdString();
    if (item.checkState)
      item.checkState();
    ASSERT_TRUE(WriteSettings()) << what.toStdString();

    IniDocument written;
    QString errorText;
    ASSERT_TRUE(written.load(ProgramFolders().SettingsFile, errorText)) << errorText.toStdString();
    EXPECT_EQ(written.value(QLatin1String(item.section), QLatin1String(item.key))
                  .value_or(QStringLiteral("<none>")),
              QString::fromUtf8(item.written))
        << what.toStdString();
  }
  SetProgramFolder(&TProgramFolders::DVDData, {});
}

TEST_F(SettingsSectionsTest, EverySectionIsRegisteredOnceInTheFilesOrder) {
  ASSERT_TRUE(ReadSettings().isEmpty());
  EXPECT_EQ(RegisteredSettingsSections(), SettingsSectionOrder());
  EXPECT_EQ(SettingsSectionOrder().size(), 30);
  ASSERT_TRUE(WriteSettings());

  IniDocument written;
  QString errorText;
  ASSERT_TRUE(written.load(ProgramFolders().SettingsFile, errorText));
  EXPECT_EQ(written.sectionNames(), SettingsSectionOrder());
  for (const QString &section : written.sectionNames())
    EXPECT_FALSE(written.keyNames(section).isEmpty()) << section.toStdString();
}

}  // namespace
}  // namespace quillon::test
