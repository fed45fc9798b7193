// The controls of the DVD and Blu-ray sheets of the disc page in the started main window: every
// control exists, and the event a user causes on it runs its sheet's routine.
#include <QComboBox>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include "headless/texts/TextCatalogue.h"
#include "shell/texts/Recaption.h"
#include "support/InterfaceLanguageScope.h"

#include "services/disc/DiscSettingsReset.h"
#include "shell/ShellTestSupport.h"
#include "shell/WiringDriver.h"

namespace quillon::test {
namespace {

using A = TUserAct;

// Drives the disc page the way a user would, with the main window shown and the page opened from
// the sidebar. The two wiring tests feed tables of control, action and expected routine to a
// shared helper, which performs each action and looks for the routine among those that ran. The
// other tests look at what the user sees: the captions and target pages of the DVD and Blu-ray
// buttons, and the pictures in the DVD mode box. The rows of a table share one window, so each
// starts from the state the previous one left.
class DiscWiring : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResetDiscSettings();
    // Set up before the form exists, so that it is ready for creation as well as for the clicks
    // that follow.
    scriptDialogs();
    TFrm_uvo &form = window();
    form.resize(1200, 800);
    ASSERT_TRUE(form.FormCreate());
    form.show();
    // Showing a window is asynchronous. Without this wait the clicks and the visibility checks
    // could come before the window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Opens the disc page through its sidebar button; the tests look up its controls by name and
    // expect them to be visible.
    QTest::mouseClick(form.comp<QAbstractButton>(QStringLiteral("SpB_Sidebar_Disk2mkv")), Qt::LeftButton);
  }
  void TearDown() override {
    ResetDiscSettings();
    ShellTest::TearDown();
  }
  // Looks for the routine among all those that ran, because one action may set off others, such as
  // a change that updates further fields. It uses EXPECT, so a broken row is reported with the
  // routines that did run and the remaining rows are still driven.
  void expectRowsWired(const std::vector<TWiringRow> &rows) {
    for (const TWiringRow &row : rows) {
      const QStringList ran = DriveRow(window(), row);
      EXPECT_TRUE(ran.contains(QLatin1String(row.routine)))
          << row.control << " (" << UserActName(row.act) << ") should run " << row.routine
          << ", ran: " << ran.join(QStringLiteral(", ")).toStdString();
    }
  }
};

// The switch between the two disc pages shows which page each button opens, in every language,
// and shows the chosen page.
TEST_F(DiscWiring, DiscSwitchNamesItsPages) {
  // Smaller than the 1200 by 800 of SetUp, which leaves the buttons less room and makes the width
  // check below stricter.
  window().resize(990, 620);
  InterfaceLanguageScope language;
  // Lets the window that is already open take on new captions when the language switches; it is
  // removed again at the end of the test.
  InstallRecaptionHandler();
  for (const char *code : {"en", "de", "it"}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(language.Switch(QString::fromLatin1(code)));
    // Holds caption identifiers rather than texts, so the expected wording is looked up in
    // whichever language is active.
    const struct {
      const char *button;
      const char *sheet;
      Cmp caption;
    } pages[] = {{"SpB_D2mkvBar_DVD", "TaS_D2m_DVD", Cmp::DVD2mkv},
                 {"SpB_D2mkvBar_Bluray", "TaS_D2m_BD", Cmp::BluRay2mkv}};
    for (const auto &page : pages) {
      auto *button = window().comp<QToolButton>(QLatin1String(page.button));
      ASSERT_TRUE(button && button->isVisible()) << page.button;
      EXPECT_EQ(button->text(), GetCmpText(page.caption));
      EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
      // A button narrower than its size hint would cut off its caption. Wider is fine, so this is
      // a lower bound, tested again for each language because the text length changes.
      EXPECT_GE(button->width(), button->sizeHint().width()) << page.button;
      // Blu-ray comes last in the table, so from the second language on the DVD click has to turn
      // the page back; a dead button would leave the wrong sheet current.
      QTest::mouseClick(button, Qt::LeftButton);
      EXPECT_EQ(window().comp<TPageStack>(QStringLiteral("PgC_Disc2mkv"))->currentWidget()->objectName(),
                QLatin1String(page.sheet));
    }
  }
  SetRecaptionHandler({});
}

// The DVD page's mode box shows no picture of the Blu-ray page.
TEST_F(DiscWiring, DvdModesShowNoBlurayPicture) {
  QTest::mouseClick(window().comp<QAbstractButton>(QStringLiteral("SpB_D2mkvBar_DVD")), Qt::LeftButton);
  auto *modes = window().comp<QComboBox>(QStringLiteral("CBE_D2m_DVD_Mode"));
  ASSERT_TRUE(modes && modes->isVisible());
  // Stops the test if the box is not filled as expected; with no items the loop below would pass
  // without comparing anything.
  ASSERT_EQ(modes->count(), 3);
  // Taken as an image because QImage compares by content and QPixmap does not. Both sides are
  // asked for 16 by 16, so that a difference in size cannot hide an identical picture.
  const QImage bluray =
      window().comp<QToolButton>(QStringLiteral("SpB_D2mkvBar_Bluray"))->icon().pixmap(16, 16).toImage();
  for (int i = 0; i < modes->count(); ++i)
    EXPECT_NE(modes->itemIcon(i).pixmap(16, 16).toImage(), bluray) << modes->itemText(i).toStdString();
}

// Several controls share a routine, as both path fields do with PathAllChange, so the control in
// the row tells which connection is broken. The language label reports the mouse button as a
// number: 0 for left, 1 for right and 2 for middle.
TEST_F(DiscWiring, EveryDvdSheetControlRunsItsRoutine) {
  expectRowsWired({
      {"LaE_D2m_DVD_PathSource", A::Type, "TDVD2mkvEditor.PathAllChange"},
      {"LaE_D2m_DVD_PathTarget", A::Type, "TDVD2mkvEditor.PathAllChange"},
      {"SpB_D2m_DVD_PathDVD", A::Click, "TDVD2mkvEditor.PathDVDClick"},
      {"SpB_D2m_DVD_PathIFO", A::Click, "TDVD2mkvEditor.PathIFOClick"},
      {"SpB_D2m_DVD_PathTarget", A::Click, "TDVD2mkvEditor.PathTargetClick"},
      {"CBE_D2m_DVD_Mode", A::Next, "TDVD2mkvEditor.ModeChange"},
      {"ChB_D2m_DVD_UseMenu", A::Toggle, "TDVD2mkvEditor.UseMenuChange"},
      {"ChB_D2m_DVD_FileNameAsSubFolder", A::Toggle, "TDVD2mkvEditor.FileNameAsSubFolderChange"},
      {"SpB_D2m_DVD_Start", A::Click, "TDVD2mkvEditor.StartClick"},
      {"SpB_D2m_DVD_Reset", A::Click, "TDVD2mkvEditor.ResetClick"},
      {"LaE_D2m_DVD_MKV_FileName", A::Type, "TDVD2mkvEditor.MKVFileNameChange"},
      {"LaE_D2m_DVD_MKV_FileTitle", A::Type, "TDVD2mkvEditor.MKVFileTitleChange"},
      {"LaE_D2m_DVD_MKV_EditionName", A::Type, "TDVD2mkvEditor.MKVEditionNameChange"},
      {"SpB_D2m_DVD_Track_Name", A::Click, "TDVD2mkvEditor.TextFavoritesOpenClick"},
      {"SpB_D2m_DVD_MKV_EditionName", A::Click, "TDVD2mkvEditor.TextFavoritesOpenClick"},
      {"LaE_D2m_DVD_Track_Name", A::Type, "TDVD2mkvEditor.TrackNameChange"},
      {"LaE_D2m_DVD_Track_Delay", A::Type, "TDVD2mkvEditor.TrackDelayChange"},
      {"Lbl_D2m_DVD_Settings_Track_Lng", A::Click, "TDVD2mkvEditor.TrackLanguageLabelMouseUp(0)"},
      {"Lbl_D2m_DVD_Settings_Track_Lng", A::RightClick, "TDVD2mkvEditor.TrackLanguageLabelMouseUp(1)"},
      {"Lbl_D2m_DVD_Settings_Track_Lng", A::MiddleClick, "TDVD2mkvEditor.TrackLanguageLabelMouseUp(2)"},
      {"CBE_D2m_DVD_Track_LngIETF", A::Next, "TDVD2mkvEditor.TrackLanguageChange"},
      {"ChB_D2m_DVD_Track_Default", A::Toggle, "TDVD2mkvEditor.TrackDefaultChange"},
      {"ChB_D2m_DVD_Track_Forced", A::Toggle, "TDVD2mkvEditor.TrackForcedChange"},
      {"ChB_D2m_DVD_Track_Compression", A::Toggle, "TDVD2mkvEditor.TrackCompressionChange"},
      {"CoB_D2m_DVD_Track_DelayVobIDs", A::Next, "TDVD2mkvEditor.TrackDelayVobIDsChange"},
  });
}

// The number in brackets does not mean the same in each row. For the language label it tells the
// buttons apart as 0, 1 and 2, while DemuxTracks has just two cases, 1 for the left button and 0
// for the others. The three playlist check boxes share one routine, and each has its own row
// because each is connected separately.
TEST_F(DiscWiring, EveryBlurayControlRunsItsRoutine) {
  expectRowsWired({
      {"LaE_D2m_BD_PathSource", A::Type, "TBD2mkvEditor.PathAllChange"},
      {"LaE_D2m_BD_PathTarget", A::Type, "TBD2mkvEditor.PathAllChange"},
      {"SpB_D2m_BD_PathBD", A::Click, "TBD2mkvEditor.PathBDClick"},
      {"SpB_D2m_BD_Pathmpls", A::Click, "TBD2mkvEditor.PathMplsClick"},
      {"SpB_D2m_BD_PathTarget", A::Click, "TBD2mkvEditor.PathTargetClick"},
      {"CBE_D2m_BD_Mode", A::Next, "TBD2mkvEditor.ModeChange"},
      {"ChB_D2m_BD_TrackEditing", A::Toggle, "TBD2mkvEditor.TrackEditingChange"},
      {"ChB_D2m_BD_FileNameAsSubFolder", A::Toggle, "TBD2mkvEditor.FileNameAsSubFolderChange"},
      {"SpB_D2m_BD_Start", A::Click, "TBD2mkvEditor.StartClick"},
      {"SpB_D2m_BD_Reset", A::Click, "TBD2mkvEditor.ResetClick"},
      {"LaE_D2m_BD_MKV_FileName", A::Type, "TBD2mkvEditor.MKVFileNameChange"},
      {"LaE_D2m_BD_MKV_FileTitle", A::Type, "TBD2mkvEditor.MKVFileTitleChange"},
      {"LaE_D2m_BD_MKV_EditionName", A::Type, "TBD2mkvEditor.MKVEditionNameChange"},
      {"SpB_D2m_BD_Track_Name", A::Click, "TBD2mkvEditor.TextFavoritesOpenClick"},
      {"SpB_D2m_BD_MKV_EditionName", A::Click, "TBD2mkvEditor.TextFavoritesOpenClick"},
      {"SpB_D2m_BD_TrackEdit_eac3toOptionsFavs", A::Click, "TBD2mkvEditor.TextFavoritesOpenClick"},
      {"LaE_D2m_BD_Track_Name", A::Type, "TBD2mkvEditor.TrackNameChange"},
      {"LaE_D2m_BD_Track_Delay", A::Type, "TBD2mkvEditor.TrackDelayChange"},
      {"Lbl_D2m_BD_Settings_Track_Lng", A::Click, "TBD2mkvEditor.TrackLanguageLabelMouseUp(0)"},
      {"Lbl_D2m_BD_Settings_Track_Lng", A::RightClick, "TBD2mkvEditor.TrackLanguageLabelMouseUp(1)"},
      {"Lbl_D2m_BD_Settings_Track_Lng", A::MiddleClick, "TBD2mkvEditor.TrackLanguageLabelMouseUp(2)"},
      {"CBE_D2m_BD_Track_LngIETF", A::Next, "TBD2mkvEditor.TrackLanguageChange"},
      {"ChB_D2m_BD_Track_Default", A::Toggle, "TBD2mkvEditor.TrackDefaultChange"},
      {"ChB_D2m_BD_Track_Forced", A::Toggle, "TBD2mkvEditor.TrackForcedChange"},
      {"ChB_D2m_BD_Track_Compression", A::Toggle, "TBD2mkvEditor.TrackCompressionChange"},
      {"ChB_D2m_BD_mplsOptions_RemoveDuplicate", A::Toggle, "TBD2mkvEditor.IgnoreM2tsFilesChange"},
      {"ChB_D2m_BD_mplsOptions_IgnoreFirst", A::Toggle, "TBD2mkvEditor.IgnoreM2tsFilesChange"},
      {"ChB_D2m_BD_mplsOptions_IgnoreLast", A::Toggle, "TBD2mkvEditor.IgnoreM2tsFilesChange"},
      {"SpB_D2m_BD_TrackEdit_DemuxSubs", A::Click, "TBD2mkvEditor.DemuxSubsClick"},
      {"SpB_D2m_BD_TrackEdit_AudioConvert", A::Click, "TBD2mkvEditor.AudioConvertClick"},
      // The left button extracts the focused track, every other button (the middle one too)
      // the selected tracks.
      {"SpB_D2m_BD_TrackEdit_DemuxTracks", A::Click, "TBD2mkvEditor.DemuxTracksMouseUp(1)"},
      {"SpB_D2m_BD_TrackEdit_DemuxTracks", A::MiddleClick, "TBD2mkvEditor.DemuxTracksMouseUp(0)"},
      {"SpB_D2m_BD_TrackEdit_DemuxTracks", A::RightClick, "TBD2mkvEditor.DemuxTracksMouseUp(0)"},
      {"CoB_D2m_BD_TrackEdit_AudioFormat", A::Next, "TBD2mkvEditor.AudioFormatChange"},
      {"LaE_D2m_BD_TrackEdit_eac3toOptions", A::Type, "TBD2mkvEditor.Eac3toOptionsChange"},
  });
}

}  // namespace
}  // namespace quillon::test
