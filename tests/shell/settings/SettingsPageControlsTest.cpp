// The settings page hands the window typed structs of its controls (frame and sheets, the hotkey
// lists, the folder edits, the language controls): every member is the window's control of the
// member's name, and the tables that reach controls through members (the programs' folder rows,
// the language selectors) reach those their names stand for.
#include "shell/ShellTestSupport.h"

#include "shell/language/LanguageSettingsSheet.h"
#include "shell/settings/SettingsSheets.h"
#include "shell/settings/SettingsToolFoldersSheet.h"
#include "shell/settings/ToolFolders.h"
#include "shell/texts/Recaption.h"
#include "support/SheetMembers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeView>
#include <QTreeWidget>

#include <vector>

namespace quillon::test {
namespace {

// Checks the controls of the built settings page against the names the code knows them by. Each
// Members overload turns one struct into a list that pairs a control pointer with its member's
// name, and the first test compares these pairs with the window's own lookup. The second test
// takes the tables' pointers to members, applies them to the same structs and compares the names
// they reach. The last two read label texts after recaptioning. The structs can be read only once
// the page is built, so a test builds it first, through BuildPage or SettingsPageControls.
std::vector<NamedMember> Members(const TSettingsPageControls &controls) {
  return {
      MEMBER(controls, TaS_uvo_Settings),
      MEMBER(controls, VST_Settings),
      MEMBER(controls, PgC_Settings),
      MEMBER(controls, Pan_uvo_Settings_BacktoEditor),
      MEMBER(controls, SpB_uvo_Settings_BacktoEditor),
      MEMBER(controls, ChB_Set_GUI_GeneralUnique),
      MEMBER(controls, ChB_Set_GUI_GeneralAutoFocus),
      MEMBER(controls, TaS_Set_GUI),
      MEMBER(controls, TaS_Set_GUI_XBars),
      MEMBER(controls, TaS_Set_GUI_OftenSelections),
      MEMBER(controls, TaS_Set_GUI_Hotkeys),
      MEMBER(controls, TaS_Set_ChapEdits),
      MEMBER(controls, TaS_Set_ChapMatroska),
      MEMBER(controls, TaS_Set_ChapOGG),
      MEMBER(controls, TaS_Set_ChapAVCHD),
      MEMBER(controls, TaS_Set_Database),
      MEMBER(controls, TaS_Set_Disc2mkv),
      MEMBER(controls, TaS_Set_MkT_Tags),
      MEMBER(controls, TaS_Set_MkT_Menu),
      MEMBER(controls, TaS_Set_MkT_MultiMKV),
      MEMBER(controls, TaS_Set_ExternTools),
      MEMBER(controls, Lbl_Set_DB_TabSelect),
      MEMBER(controls, Lbl_Set_DB_Server),
      MEMBER(controls, TaS_Set_Disc2mkv_Attachments),
  };
}

// Overload resolution picks this list by the struct's type, so the calls in the first test look
// alike for all four structs. A member added to the struct needs its own entry here, or the name
// loop never looks at it.
std::vector<NamedMember> Members(const TSettingsHotkeysSheet &controls) {
  return {MEMBER(controls, TaS_Set_GUI_HKs_GlobalGUI), MEMBER(controls, LiV_Set_GUI_HKs_GlobalGUI),
          MEMBER(controls, TaS_Set_GUI_HKs_Comps), MEMBER(controls, VST_Set_GUI_HKs_Comps)};
}

// Each of the seven outside programs brings three entries: edit, button and state label. The
// download and profiles folders have an edit and a button but no state label, so the pattern of
// three ends there.
std::vector<NamedMember> Members(const TSettingsFolderControls &controls) {
  return {
      MEMBER(controls, Lbl_Set_ExT_Path),
      MEMBER(controls, LaE_Set_ExT_PathMTX),
      MEMBER(controls, SpB_Set_ExT_PathMTX),
      MEMBER(controls, Lbl_Set_ExT_PathMTX_State),
      MEMBER(controls, LaE_Set_ExT_Patheac3to),
      MEMBER(controls, SpB_Set_ExT_Patheac3to),
      MEMBER(controls, Lbl_Set_ExT_Patheac3to_State),
      MEMBER(controls, LaE_Set_ExT_PathPgcDemuxMod),
      MEMBER(controls, SpB_Set_ExT_PathPgcDemuxMod),
      MEMBER(controls, Lbl_Set_ExT_PathPgcDemuxMod_State),
      MEMBER(controls, LaE_Set_ExT_PathDGIndexNV),
      MEMBER(controls, SpB_Set_ExT_PathDGIndexNV),
      MEMBER(controls, Lbl_Set_ExT_PathDGIndexNV_State),
      MEMBER(controls, LaE_Set_ExT_PathBDSup2Sub),
      MEMBER(controls, SpB_Set_ExT_PathBDSup2Sub),
      MEMBER(controls, Lbl_Set_ExT_PathBDSup2Sub_State),
      MEMBER(controls, LaE_Set_ExT_PathJava),
      MEMBER(controls, SpB_Set_ExT_PathJava),
      MEMBER(controls, Lbl_Set_ExT_PathJava_State),
      MEMBER(controls, LaE_Set_ExT_PathtsMuxeR),
      MEMBER(controls, SpB_Set_ExT_PathtsMuxeR),
      MEMBER(controls, Lbl_Set_ExT_PathtsMuxeR_State),
      MEMBER(controls, LaE_Set_DB_DownloadFolder),
      MEMBER(controls, SpB_Set_DB_DownloadFolder),
      MEMBER(controls, LaE_Set_MkT_Tags_ProfilesFolder),
      MEMBER(controls, SpB_Set_MkT_Tags_ProfilesFolder),
  };
}

std::vector<NamedMember> Members(const TLanguageSettingsControls &controls) {
  return {
      MEMBER(controls, LiV_Set_GUI_OftSelect_LangIETF_Favs),
      MEMBER(controls, SpB_Set_GUI_OftSelect_LangIETF_FavsAdd),
      MEMBER(controls, SpB_Set_GUI_OftSelect_LangIETF_FavsDel),
      MEMBER(controls, ChB_Set_GUI_OftSelect_IETFCodesFirst),
      MEMBER(controls, ChB_Set_GUI_OftSelect_IETFOldCodes),
      MEMBER(controls, PgC_Set_GUI_OftSelect),
      MEMBER(controls, TaS_Set_GUI_OftSelect_Languages),
      MEMBER(controls, ChB_Set_GUI_OftSelect_LngOftenOnly),
      MEMBER(controls, ChB_Set_GUI_OftSelect_LngISO3_5),
      MEMBER(controls, LiV_Set_GUI_OftSelect_LngOften),
      MEMBER(controls, LaE_Set_GUI_OftSelect_LngCode),
      MEMBER(controls, SpB_Set_GUI_OftSelect_LngCodeAdd),
      MEMBER(controls, TaS_Set_GUI_OftSelect_Regions),
      MEMBER(controls, ChB_Set_GUI_OftSelect_RegionsOftenOnly),
      MEMBER(controls, LiV_Set_GUI_OftSelect_RegionsOften),
      MEMBER(controls, LaE_Set_GUI_OftSelect_RegionCode),
      MEMBER(controls, SpB_Set_GUI_OftSelect_RegionCodeAdd),
      MEMBER(controls, Lbl_Set_QNs_MatroskaAutoChapLng),
      MEMBER(controls, CBE_Set_QNs_MatroskaAutoChapLngIETF),
      MEMBER(controls, Lbl_Set_MkT_TagsAutoSimpleTagLng),
      MEMBER(controls, CBE_Set_MkT_TagsAutoSimpleTagLngIETF),
      MEMBER(controls, Lbl_Set_MkT_Menu_Lng),
      MEMBER(controls, CBE_Set_MkT_Menu_LngIETF),
      MEMBER(controls, Lbl_Set_MkT_MultiMKV_Lng),
      MEMBER(controls, CBE_Set_MkT_MultiMKV_LngIETF),
      MEMBER(controls, Lbl_Set_Disc2mkv_Lng),
      MEMBER(controls, CBE_Set_Disc2mkv_LngIETF),
      MEMBER(controls, ChB_Set_Disc2mkv_PreSelLangs),
      MEMBER(controls, Pan_Set_Disc2mkv_PreSelLangs),
      MEMBER(controls, LiV_Set_Disc2mkv_PreSelLangs),
      MEMBER(controls, SpB_Set_Disc2mkv_PreSelLangs_Add),
      MEMBER(controls, SpB_Set_Disc2mkv_PreSelLangs_Del),
  };
}

#undef MEMBER

using SettingsPageControlsTest = ShellTest;

// Walks the four lists in one loop. The checks are EXPECTs, so one wrong member does not hide the
// others, and the streamed struct label tells which list the failing name came from.
TEST_F(SettingsPageControlsTest, EveryMemberIsTheControlOfItsName) {
  TFrm_uvo &form = window();
  form.BuildPage(SettingsPageKey);
  const std::pair<const char *, std::vector<NamedMember>> structs[] = {
      {"page", coveringWhole(form.PageControls<TSettingsPageControls>(),
                             Members(form.PageControls<TSettingsPageControls>()))},
      {"hotkeys", coveringWhole(form.PageControls<TSettingsHotkeysSheet>(),
                                Members(form.PageControls<TSettingsHotkeysSheet>()))},
      {"folders", coveringWhole(form.PageControls<TSettingsFolderControls>(),
                                Members(form.PageControls<TSettingsFolderControls>()))},
      {"languages", coveringWhole(form.PageControls<TLanguageSettingsControls>(),
                                  Members(form.PageControls<TLanguageSettingsControls>()))},
  };
  for (const auto &[controls, members] : structs) {
    for (const NamedMember &member : members) {
      // Two directions are checked: the object behind the member carries the member's name, and a
      // lookup of that name returns this very object. The second would still fail if another
      // control of the same name were found instead.
      EXPECT_EQ(member.control->objectName(), QLatin1String(member.member)) << controls;
      EXPECT_EQ(form.comp<QObject>(QLatin1String(member.member)), member.control)
          << controls << ": " << member.member;
    }
  }
}

// The folder tables are parallel: row i of one holds names, row i of the other pointers to
// members. If rows 1 and 2 were swapped in just one of them, both rows would fail here.
TEST_F(SettingsPageControlsTest, TheRowsOfTheTablesReachTheControlsOfTheirNames) {
  TFrm_uvo &form = window();
  // Must come before the PageControls calls below: this accessor builds the page when it is not
  // built yet, and the test has no BuildPage call of its own.
  const auto &page = SettingsPageControls<TSettingsPageControls>(form);
  const auto &folders = form.PageControls<TSettingsFolderControls>();
  for (int i = 0; i < int(ToolFolderTable().size()); ++i) {
    SCOPED_TRACE(i);
    const TToolFolderEntry &entry = ToolFolderTable()[i];
    const TToolFolderMembers &row = ToolFolderMembers(i);
    // The member pointer is read from the row first and then applied to the struct. The outer
    // parentheses are needed because the arrow binds tighter than the pointer-to-member operator.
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
    // The sheet is a member of the page struct while the selector belongs to the language struct,
    // so this ties the two together. Ancestry at any depth counts, so a panel between sheet and
    // selector does no harm.
    EXPECT_TRUE((page.*binding.sheet)->isAncestorOf(selector));
  }
}

// No two rows of the Matroska sheet carry the same caption: a reader could not tell which field
// is which (the UID range has a row for each of its bounds).
TEST_F(SettingsPageControlsTest, RowsOfASheetHaveCaptionsOfTheirOwn) {
  TFrm_uvo &form = window();
  // Built before the recaptioning, so that the page's labels exist when the captions are given
  // out.
  form.BuildPage(SettingsPageKey);
  RecaptionMainWindow();
  auto *pages = form.comp<QWidget>(QStringLiteral("PgC_Settings"));
  ASSERT_TRUE(pages);
  // The Matroska sheet, whose UID range had two rows of one caption. (The disc sheet's DVD and
  // Blu-ray parts and the multiAVCHD name lines repeat captions on purpose, each in its group.)
  int sheets = 0;
  for (QWidget *sheet : pages->findChildren<QWidget *>(QStringLiteral("TaS_Set_ChapMatroska"))) {
    ++sheets;
    QHash<QString, QString> owners;
    for (QLabel *label : sheet->findChildren<QLabel *>()) {
      const QString text = label->text().trimmed();
      // Only a named label with text, sitting directly in a widget marked as a settings row,
      // counts as a row caption. A parent without the property yields an invalid variant, which
      // reads as false, so its labels are skipped.
      if (text.isEmpty() || label->objectName().isEmpty() || !label->parentWidget() ||
          !label->parentWidget()->property("settingsRow").toBool())
        continue;
      // Asked before the insert below, or each caption would find itself. Texts are compared
      // trimmed, so two captions differing only in outer spaces count as the same.
      EXPECT_FALSE(owners.contains(text))
          << sheet->objectName().toStdString() << ": \"" << text.toStdString() << "\" twice";
      owners.insert(text, label->objectName());
    }
  }
  // Without this count the test would pass with nothing checked if no sheet of that name were
  // found.
  EXPECT_EQ(sheets, 1);
}

TEST_F(SettingsPageControlsTest, RecaptioningTheLanguageControlsLeavesAnUnbuiltPageUnbuilt) {
  TFrm_uvo &form = window();
  // The starting state has to be certain, or the check after the recaptioning would prove nothing.
  // PageBuilt only asks, whereas looking up one of the page's controls with comp would build it.
  ASSERT_FALSE(form.PageBuilt(SettingsPageKey));
  RecaptionLanguageSettings(&form);
  EXPECT_FALSE(form.PageBuilt(SettingsPageKey));
  // Once built, it takes the captions of the moment.
  const auto &languages = SettingsPageControls<TLanguageSettingsControls>(form);
  // Emptied by hand, so that a text found at the end can only have come from the second
  // recaptioning and not from the building of the page.
  languages.ChB_Set_Disc2mkv_PreSelLangs->setText(QString());
  RecaptionLanguageSettings(&form);
  EXPECT_FALSE(languages.ChB_Set_Disc2mkv_PreSelLangs->text().isEmpty());
}

}  // namespace
}  // namespace quillon::test
