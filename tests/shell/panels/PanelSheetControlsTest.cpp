// The typed controls the auxiliary panels' builders hand to their panel objects: every member is
// the control of its own name, inside the panel built. A member filled with the wrong widget
// works the wrong control without any lookup failing, so only a check against the names catches
// it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "shell/panels/DiscListsPanel.h"
#include "shell/panels/FavoritesPanel.h"
#include "shell/panels/FrameFilesPanel.h"
#include "shell/panels/SegmentLinkingPanel.h"
#include "shell/window/Controls.h"
#include "support/SheetMembers.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillon::test {
namespace {

// Each test here lets one builder fill a sheet under a bare parent widget, then hands the sheet's
// members, paired with their names, and that parent to one shared check. Nothing is clicked or
// shown, so only the wiring between builder and sheet is tested. The tests share no state and can
// run in any order. They create QWidgets but no application object, so the test runner must
// already hold a QApplication.
TEST(AuxiliaryPanelControls, TheDiscListsPanelHandsOverEachControlUnderItsName) {
  // The parent is a local declared before the sheet, so it is destroyed after it. Qt deletes child
  // widgets along with their parent, so the controls end with the test and need no cleanup here.
  QWidget holder;
  const TDiscFilesSheet ui = BuildDiscFilesPanel(&holder);
  // This sheet has many near twins, which is where a mix-up is hardest to see. If
  // CoB_DF_HideLessChaps and CoB_DF_HideMoreChaps were exchanged in the builder, both would still
  // be found under the holder, and only the comparison of names would tell them apart.
  expectNamedAsMembers<TDiscFilesSheet>(
      {
          MEMBER(ui, Pan_DiscFiles),
          MEMBER(ui, PgC_DiskFiles),
          MEMBER(ui, Lbl_DF_Bluray_mpls),
          MEMBER(ui, VST_DF_Bluray),
          MEMBER(ui, Lbl_DF_Bluray_mplsAll),
          MEMBER(ui, Lbl_DF_Bluray_mplsAllValue),
          MEMBER(ui, Lbl_DF_Bluray_mplsHide),
          MEMBER(ui, Lbl_DF_Bluray_mplsHideValue),
          MEMBER(ui, Lbl_DF_Bluray_mplsShow),
          MEMBER(ui, Lbl_DF_Bluray_mplsShowValue),
          MEMBER(ui, Lbl_DF_DVD_ifo),
          MEMBER(ui, VST_DF_DVD),
          MEMBER(ui, Lbl_DF_DVD_ifoAll),
          MEMBER(ui, Lbl_DF_DVD_ifoAllValue),
          MEMBER(ui, Lbl_DF_DVD_ifoHide),
          MEMBER(ui, Lbl_DF_DVD_ifoHideValue),
          MEMBER(ui, Lbl_DF_DVD_ifoShow),
          MEMBER(ui, Lbl_DF_DVD_ifoShowValue),
          MEMBER(ui, Lbl_DF_Hide),
          MEMBER(ui, ChB_DF_HideLessMin),
          MEMBER(ui, CoB_DF_HideLessMin),
          MEMBER(ui, ChB_DF_HideLessChaps),
          MEMBER(ui, CoB_DF_HideLessChaps),
          MEMBER(ui, ChB_DF_HideMoreChaps),
          MEMBER(ui, CoB_DF_HideMoreChaps),
          MEMBER(ui, ChB_DF_HideIFO),
          MEMBER(ui, Pan_DF_m2tsIgnore),
          MEMBER(ui, Lbl_DF_m2tsIgnore),
          MEMBER(ui, ChB_DF_m2tsIgnoreFirst),
          MEMBER(ui, CoB_DF_m2tsIgnoreFirst),
          MEMBER(ui, ChB_DF_m2tsIgnoreLast),
          MEMBER(ui, CoB_DF_m2tsIgnoreLast),
          MEMBER(ui, Lbl_DF_LastChap),
          MEMBER(ui, ChB_DF_LastChap),
          MEMBER(ui, CoB_DF_LastChap),
          MEMBER(ui, SpB_DF_LoadSelected),
          MEMBER(ui, SpB_DF_LoadVisible),
          MEMBER(ui, SpB_DF_LoadAll),
          MEMBER(ui, SpB_DF_AutoLoad),
          MEMBER(ui, SpB_DF_DelFiles),
          MEMBER(ui, SpB_DF_AutoExit),
          MEMBER(ui, SpB_DF_Exit),
      },
      &holder);
}

// A new control in this sheet needs its own entry in the list below, because the entries are
// written out by hand and not derived from the sheet.
TEST(AuxiliaryPanelControls, TheFrameFilesPanelHandsOverEachControlUnderItsName) {
  QWidget holder;
  const TFrameFilesSheet ui = BuildFrameFilesPanel(&holder);
  // The sheet type is spelled out as the template argument because neither the braced list nor the
  // holder names it.
  expectNamedAsMembers<TFrameFilesSheet>(
      {
          MEMBER(ui, Pan_FrameFiles),
          MEMBER(ui, Lbl_Frames_SourceFPS),
          MEMBER(ui, CoB_Frames_SourceFPS),
          MEMBER(ui, LiV_Frames_Files),
          MEMBER(ui, SpB_FrameFiles_XBar_All),
          MEMBER(ui, SpB_FrameFiles_XBar_Checked),
          MEMBER(ui, SpB_FrameFiles_XBar_Selected),
          MEMBER(ui, SpB_FrameFiles_XBar_DirectLoad),
          MEMBER(ui, SpB_FrameFiles_XBar_DelAfterLoad),
          MEMBER(ui, SpB_FrameFiles_XBar_AutoExit),
          MEMBER(ui, SpB_FrameFiles_XBar_Exit),
      },
      &holder);
}

// The panel is built without a file or a chapter tree to show, so this covers the controls alone.
TEST(AuxiliaryPanelControls, TheSegmentLinkingPanelHandsOverEachControlUnderItsName) {
  QWidget holder;
  const TSegmentLinkingSheet ui = BuildSegmentLinkingPanel(&holder);
  expectNamedAsMembers<TSegmentLinkingSheet>(
      {
          MEMBER(ui, Pan_SegmentLinking),
          MEMBER(ui, Lbl_SegLink_Chapter),
          MEMBER(ui, VST_SegLink),
          MEMBER(ui, SpB_SegLink_Xbar_Link),
          MEMBER(ui, SpB_SegLink_Xbar_Exit),
      },
      &holder);
}

TEST(AuxiliaryPanelControls, TheFavouritesPanelHandsOverEachControlUnderItsName) {
  QWidget holder;
  const TFavoritesSheet ui = BuildFavoritesPanel(&holder);
  // Names are compared letter by letter as the sheet spells them, LiB_Favorties included, so
  // renaming a member means renaming the control in the builder too.
  expectNamedAsMembers<TFavoritesSheet>(
      {
          MEMBER(ui, Pan_Favorites),
          MEMBER(ui, LiB_Favorties),
          MEMBER(ui, LaE_TextFav),
          MEMBER(ui, SpB_FavXbar_MouseDirect),
          MEMBER(ui, SpB_FavXbar_Add),
          MEMBER(ui, SpB_FavXbar_Edit),
          MEMBER(ui, SpB_FavXbar_Del),
          MEMBER(ui, SpB_FavXbar_Use),
          MEMBER(ui, SpB_FavXbar_Append),
          MEMBER(ui, SpB_FavXbar_Exit),
      },
      &holder);
}

}  // namespace
}  // namespace quillon::test
