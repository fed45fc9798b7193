// The settings sections of the disc pipelines and their outside programs: defaults, reading
// into the wrappers' class-wide settings (BDSup2Sub's folder before its stored form), and
// writing back in the file's section and key order.
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/DiscTestSupport.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/DGIndexNV.h"
#include "services/disc/tools/Eac3to.h"
#include "services/disc/tools/PgcDemux.h"
#include "services/disc/tools/TsMuxeR.h"
#include "shell/ProgramFolderSetter.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsFrame.h"

namespace quillon::test {
namespace {

// Runs the real settings read and write against one ini file under the test home and compares the
// outcome as raw text. The fixture clears the shared state and the section registry before it
// points the settings path at that file, and takes the path back first when it ends. One test
// starts with nothing stored and pins the text that a write produces. The other stores values,
// reads them, checks them through the wrappers' static getters and then checks what a write puts
// back. Those values belong to classes rather than objects, so they would leak between tests
// without the resets.
class DiscSettingsTest : public DiscToolTest {
protected:
  void SetUp() override {
    DiscToolTest::SetUp();
    ResetSharedState();
    ResetSettingsRegistry();
    // Comes before any read or write, since both go through this one path; a test that needs
    // stored values writes them here before it calls ReadSettings.
    SetProgramFolder(&TProgramFolders::SettingsFile, homeFile("Quillon.ini"));
  }
  void TearDown() override {
    SetProgramFolder(&TProgramFolders::SettingsFile, {});
    ResetSettingsRegistry();
    ResetSharedState();
    // Puts back the folder and flag that the default test expects to find as "Folder=" and
    // "NoLanguageIETF=0".
    SetMKVToolNixFolder(QString());
    SetMKVToolNixNoLanguageIETF(false);
    DiscToolTest::TearDown();
  }
  QString fileText() const { return QString::fromUtf8(readFile(ProgramFolders().SettingsFile)); }
  // The text of one section as written, up to the next section.
  QString section(const QString &name) const {
    // Reads the file anew on each call, so a call after WriteSettings sees the new text. A missing
    // section gives an empty string, which fails the caller's comparison.
    const QString text = fileText();
    const qsizetype start = text.indexOf("[" + name + "]\r\n");
    if (start < 0)
      return {};
    // Stops at the line break before the next header and keeps it, so the blank line between
    // sections belongs to the result. In "[A]\r\nK=1\r\n\r\n[B]" the match is at 10 and the first
    // 12 characters come back. The last section has no match and runs to the end of the file.
    const qsizetype end = text.indexOf("\r\n[", start + 1);
    return text.mid(start, end < 0 ? -1 : end + 2 - start);
  }
};

TEST_F(DiscSettingsTest, AFreshFileGetsEverySectionWithItsDefaults) {
  ASSERT_TRUE(ReadSettings().isEmpty());
  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(section("Disc2mkv"),
            "[Disc2mkv]\r\nMinPlayDuration=120\r\nMinChapterCount=4\r\nLoadChapsToEditor=1\r\n"
            "LoadTagsToEditor=1\r\nLngIETF_Chaps_Tags=en\r\nUsePreSelectLangs=0\r\nPreSelectLangsIETF=en\r\n"
            "OrderPreSelLangs=1\r\nPreTrackFlagDefault=btFalse\r\nPreTrackFlagCompress=btFalse\r\n"
            "Save_QPFile=1\r\nSave_MeGUIFile=0\r\nAutoNameDefSubTrack=\r\nRemoveDialNorm=0\r\n"
            "Make_SegInfoEdition=0\r\nSave_mtxcfgFile=1\r\nOpen_mtxcfgFile=0\r\nMuxMkFilesManually=0\r\n"
            "SaveMKV2TempDir=1\r\nDeleteTempFolder=btFalse\r\nLog_MTXTabInFront=1\r\nLog_GotoLastLine=1\r\n"
            "Attach_QPFile=0\r\nAttach_QPFile_Text=\r\n\r\n");
  // Compares only the tail, which fixes the order of these seven sections and that nothing follows
  // DGIndexNV.
  EXPECT_TRUE(
      fileText().endsWith("[MKVToolNix]\r\nFolder=\r\nNoLanguageIETF=0\r\n"
                          "\r\n[eac3to]\r\nFolder=\r\nUsePlayListRuntimes=0\r\nminPlayListRuntime=0:15:"
                          "00\r\nmaxPlayListRuntime=4:00:00\r\n"
                          "\r\n[PgcDemuxMod]\r\nFolder=\r\nShowGUI=1\r\n"
                          "\r\n[BDSup2Sub]\r\nFolder=\r\nJavaVersion=1\r\n"
                          "\r\n[JAVA]\r\nFolder=\r\n"
                          "\r\n[tsMuxeR]\r\nFolder=\r\n"
                          "\r\n[DGIndexNV]\r\nFolder=\r\n"))
      << fileText().toStdString();
}

TEST_F(DiscSettingsTest, StoredValuesReachTheWrappersAndAreWrittenBackChecked) {
  const QString bdsup = homeFile("bdsup");  // holds no jar
  installDiscFake(bdsup, "bdsup2sub++");
  writeFile(
      ProgramFolders().SettingsFile,
      ("[Disc2mkv]\r\nMinPlayDuration=300\r\nPreSelectLangsIETF=de,en\r\nPreTrackFlagDefault="
       "btUndetermined\r\n"
       "PreTrackFlagCompress=yes\r\nDeleteTempFolder=btTrue\r\nSaveMKV2TempDir=0\r\nAttach_QPFile_Text=QP "
       "file\r\n"
       "[eac3to]\r\nFolder=/opt/eac3to\r\nUsePlayListRuntimes=1\r\nminPlayListRuntime=15:00\r\n"
       "maxPlayListRuntime=2:30:00\r\n"
       "[PgcDemuxMod]\r\nFolder=/opt/pgc\r\nShowGUI=0\r\n"
       "[BDSup2Sub]\r\nFolder=" +
       bdsup +
       "\r\nJavaVersion=1\r\n"
       "[JAVA]\r\nFolder=/opt/java/bin\r\n[tsMuxeR]\r\nFolder=/opt/ts\r\n[DGIndexNV]\r\nFolder=/opt/dgi\r\n")
          .toUtf8());
  ASSERT_TRUE(ReadSettings().isEmpty());

  const TDisc2mkvSettings &disc = Disc2mkvSettings();
  // Stored in seconds and handed out in nanoseconds: 300 becomes 300000000000, too large for 32
  // bits.
  EXPECT_EQ(MinPlayDurationNs(), int64_t(300) * 1000000000);
  EXPECT_EQ(disc.PreSelectLangsIETF, (QStringList{"de", "en"}));
  // The three states are numbers in memory and words in the file: btFalse is 0, btTrue 1 and
  // btUndetermined 2.
  EXPECT_EQ(disc.PreTrackFlagDefault, 2);
  EXPECT_EQ(disc.PreTrackFlagCompress, 0);  // any other text reads as btFalse
  EXPECT_EQ(disc.DeleteTempFolder, 1);
  EXPECT_FALSE(disc.SaveMKV2TempDir);
  EXPECT_EQ(disc.Attach_QPFile_Text, "QP file");
  EXPECT_EQ(Teac3to::Folder(), "/opt/eac3to");
  EXPECT_TRUE(Teac3to::UsePlayListRuntimes());
  // Two parts are taken as minutes and seconds, so the stored "15:00" gains its hour field.
  EXPECT_EQ(Teac3to::MinPlayListRuntime(), "0:15:00");
  EXPECT_EQ(Teac3to::MaxPlayListRuntime(), "2:30:00");
  EXPECT_EQ(TPgcDemux::Folder(), "/opt/pgc");
  EXPECT_FALSE(TPgcDemux::ShowGUI());
  EXPECT_EQ(TtsMuxeR::Folder(), "/opt/ts");
  EXPECT_EQ(TDGIndexNV::Folder(), "/opt/dgi");
  // The stored Java choice replaces the folder's decision, but without the jar the native
  // build is what runs.
  EXPECT_TRUE(TBDSup2Sub::JavaVersion());
  EXPECT_EQ(TBDSup2Sub::JavaFolder(), "/opt/java/bin");
  EXPECT_FALSE(TBDSup2Sub::UsesJava());
  EXPECT_EQ(TBDSup2Sub::Program().path, bdsup + "/bdsup2sub++");

  ASSERT_TRUE(WriteSettings());
  EXPECT_TRUE(section("eac3to").contains("minPlayListRuntime=0:15:00\r\nmaxPlayListRuntime=2:30:00\r\n"));
  EXPECT_TRUE(section("Disc2mkv").contains("PreSelectLangsIETF=de,en\r\n"));
  // The unknown "yes" was read as 0, so the write replaces it with a valid word.
  EXPECT_TRUE(section("Disc2mkv").contains("PreTrackFlagCompress=btFalse\r\n"));
  // The stored choice is kept even though the native build is what runs.
  EXPECT_TRUE(section("BDSup2Sub").startsWith("[BDSup2Sub]\r\nFolder=" + bdsup + "\r\nJavaVersion=1\r\n"));
}

}  // namespace
}  // namespace quillon::test
