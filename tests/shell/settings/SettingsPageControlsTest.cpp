// The settings page hands the window typed structs of its controls (frame and sheets, the hotkey
// lists, the folder edits, the language controls): every member is the window's control of the
// member's name, and the tables that reach controls through members (the programs' folder rows,
// the language selectors) reach those their names stand for.
#include "shell/ShellTestSupport.h"

#include "shell/language/LanguageSettingsSheet.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/settings/SettingsToolFoldersSheet.h"
#include "shell/settings/ToolFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTreeView>
#include <QTreeWidget>

#include <vector>

namespace quillon::test {
namespace {

struct NamedControl {
  const char *name;
  QObject *control;
};

// A member of a struct with the name it stands for.
#define MEMBER(member)       \
  NamedControl {             \
#member, controls.member \
  }

std::vector<NamedControl> Members(const TSettingsPageControls &controls) {
  return {
      MEMBER(TaS_uvo_Settings),
      MEMBER(VST_Settings),
      MEMBER(PgC_Settings),
      MEMBER(Pan_uvo_Settings_BacktoEditor),
      MEMBER(SpB_uvo_Settings_BacktoEditor),
      MEMBER(ChB_Set_GUI_GeneralUnique),
      MEMBER(TaS_Set_GUI),
      MEMBER(TaS_Set_GUI_XBars),
      MEMBER(TaS_Set_GUI_OftenSelections),
      MEMBER(TaS_Set_GUI_Hotkeys),
      MEMBER(TaS_Set_ChapEdits),
      MEMBER(TaS_Set_ChapMatroska),
      MEMBER(TaS_Set_ChapOGG),
      MEMBER(TaS_Set_ChapAVCHD),
      MEMBER(TaS_Set_Database),
      MEMBER(TaS_Set_Disc2mkv),
      MEMBER(TaS_Set_MkT_Tags),
      MEMBER(TaS_Set_MkT_Menu),
      MEMBER(TaS_Set_MkT_MultiMKV),
      MEMBER(TaS_Set_ExternTools),
  };
}

std::vector<NamedControl> Members(const TSettingsHotkeysSheet &controls) {
  return {MEMBER(LiV_Set_GUI_HKs_GlobalGUI), MEMBER(VST_Set_GUI_HKs_Comps)};
}

std::vector<NamedControl> Members(const TSettingsFolderControls &controls) {
  return {
      MEMBER(LaE_Set_ExT_PathMTX),
      MEMBER(SpB_Set_ExT_PathMTX),
      MEMBER(Lbl_Set_ExT_PathMTX_State),
      MEMBER(LaE_Set_ExT_Patheac3to),
      MEMBER(SpB_Set_ExT_Patheac3to),
      MEMBER(Lbl_Set_ExT_Patheac3to_State),
      MEMBER(LaE_Set_ExT_PathPgcDemuxMod),
      MEMBER(SpB_Set_ExT_PathPgcDemuxMod),
      MEMBER(Lbl_Set_ExT_PathPgcDemuxMod_State),
      MEMBER(LaE_Set_ExT_PathDGIndexNV),
      MEMBER(SpB_Set_ExT_PathDGIndexNV),
      MEMBER(Lbl_Set_ExT_PathDGIndexNV_State),
      MEMBER(LaE_Set_ExT_PathBDSup2Sub),
      MEMBER(SpB_Set_ExT_PathBDSup2Sub),
      MEMBER(Lbl_Set_ExT_PathBDSup2Sub_State),
      MEMBER(LaE_Set_ExT_PathJava),
      MEMBER(SpB_Set_ExT_PathJava),
      MEMBER(Lbl_Set_ExT_PathJava_State),
      MEMBER(LaE_Set_ExT_PathtsMuxeR),
      MEMBER(SpB_Set_ExT_PathtsMuxeR),
      MEMBER(Lbl_Set_ExT_PathtsMuxeR_State),
      MEMBER(LaE_Set_DB_DownloadFolder),
      MEMBER(SpB_Set_DB_DownloadFolder),
      MEMBER(LaE_Set_MkT_Tags_ProfilesFolder),
      MEMBER(SpB_Set_MkT_Tags_ProfilesFolder),
  };
}

std::vector<NamedControl> Members(const TLanguageSettingsControls &controls) {
  return {
      MEMBER(LiV_Set_GUI_OftSelect_LangIETF_Favs),
      MEMBER(ChB_Set_GUI_OftSelect_IETFCodesFirst),
      MEMBER(ChB_Set_GUI_OftSelect_IETFOldCodes),
      MEMBER(PgC_Set_GUI_OftSelect),
      MEMBER(TaS_Set_GUI_OftSelect_Languages),
      MEMBER(ChB_Set_GUI_OftSelect_LngOftenOnly),
      MEMBER(ChB_Set_GUI_OftSelect_LngISO3_5),
      MEMBER(LiV_Set_GUI_OftSelect_LngOften),
      MEMBER(LaE_Set_GUI_OftSelect_LngCode),
      MEMBER(SpB_Set_GUI_OftSelect_LngCodeAdd),
      MEMBER(TaS_Set_GUI_OftSelect_Regions),
      MEMBER(ChB_Set_GUI_OftSelect_RegionsOftenOnly),
      MEMBER(LiV_Set_GUI_OftSelect_RegionsOften),
      MEMBER(LaE_Set_GUI_OftSelect_RegionCode),
      MEMBER(SpB_Set_GUI_OftSelect_RegionCodeAdd),
      MEMBER(Lbl_Set_QNs_MatroskaAutoChapLng),
      MEMBER(CBE_Set_QNs_MatroskaAutoChapLngIETF),
      MEMBER(Lbl_Set_MkT_TagsAutoSimpleTagLng),
      MEMBER(CBE_Set_MkT_TagsAutoSimpleTagLngIETF),
      MEMBER(Lbl_Set_MkT_Menu_Lng),
      MEMBER(CBE_Set_MkT_Menu_LngIETF),
      MEMBER(Lbl_Set_MkT_MultiMKV_Lng),
      MEMBER(CBE_Set_MkT_MultiMKV_LngIETF),
      MEMBER(Lbl_Set_Disc2mkv_Lng),
      MEMBER(CBE_Set_Disc2mkv_LngIETF),
      MEMBER(ChB_Set_Disc2mkv_PreSelLangs),
      MEMBER(Pan_Set_Disc2mkv_PreSelLangs),
      MEMBER(LiV_Set_Disc2mkv_PreSelLangs),
      MEMBER(SpB_Set_Disc2mkv_PreSelLangs_Add),
      MEMBER(SpB_Set_Disc2mkv_PreSelLangs_Del),
  };
}

#undef MEMBER

using SettingsPageControlsTest = ShellTest;

TEST_F(SettingsPageControlsTest, EveryMemberIsTheControlOfItsName) {
  TFrm_uvo &form = window();
  form.BuildPage(QString(SettingsPageName));
  const std::pair<const char *, std::vector<NamedControl>> structs[] = {
      {"page", Members(form.PageControls<TSettingsPageControls>())},
      {"hotkeys", Members(form.PageControls<TSettingsHotkeysSheet>())},
      {"folders", Members(form.PageControls<TSettingsFolderControls>())},
      {"languages", Members(form.PageControls<TLanguageSettingsControls>())},
  };
  for (const auto &[controls, members] : structs) {
    for (const NamedControl &member : members) {
      EXPECT_EQ(member.control->objectName(), QLatin1String(member.name)) << controls;
      EXPECT_EQ(form.comp<QObject>(QLatin1String(member.name)), member.control)
          << controls << ": " << member.name;
    }
  }
}

TEST_F(SettingsPageControlsTest, TheRowsOfTheTablesReachTheControlsOfTheirNames) {
  TFrm_uvo &form = window();
  const auto &page = SettingsPageControls<TSettingsPageControls>(form);
  const auto &folders = form.PageControls<TSettingsFolderControls>();
  for (int i = 0; i < int(ToolFolderTable().size()); ++i) {
    SCOPED_TRACE(i);
    const TToolFolderEntry &entry = ToolFolderTable()[i];
    const TToolFolderMembers &row = ToolFolderMembers(i);
    EXPECT_EQ((folders.*row.edit)->objectName(), QLatin1String(entry.edit));
    EXPECT_EQ((folders.*row.button)->objectName(), QLatin1String(entry.button));
    EXPECT_EQ((folders.*row.state)->objectName(), QLatin1String(entry.stateLabel));
  }
  const auto &languages = form.PageControls<TLanguageSettingsControls>();
  for (const TLanguageSelectorBinding &binding : LanguageSelectorBindings()) {
    SCOPED_TRACE(binding.selector);
    QWidget *selector = languages.*binding.selectorControl;
    EXPECT_EQ((languages.*binding.labelControl)->objectName(), QLatin1String(binding.label));
    EXPECT_EQ(selector->objectName(), QLatin1String(binding.selector));
    EXPECT_TRUE((page.*binding.sheet)->isAncestorOf(selector));
  }
}

TEST_F(SettingsPageControlsTest, RecaptioningTheLanguageControlsLeavesAnUnbuiltPageUnbuilt) {
  TFrm_uvo &form = window();
  ASSERT_FALSE(form.PageBuilt(QString(SettingsPageName)));
  RecaptionLanguageSettings(&form);
  EXPECT_FALSE(form.PageBuilt(QString(SettingsPageName)));
  // Once built, it takes the captions of the moment.
  const auto &languages = SettingsPageControls<TLanguageSettingsControls>(form);
  languages.ChB_Set_Disc2mkv_PreSelLangs->setText(QString());
  RecaptionLanguageSettings(&form);
  EXPECT_FALSE(languages.ChB_Set_Disc2mkv_PreSelLangs->text().isEmpty());
}

}  // namespace
}  // namespace quillon::test
