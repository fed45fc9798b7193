/*
 * Builds the chapter database's rows for the settings page: each names a check box, its caption
 * and the field of the shared options record it stands for.
 */
#include "database/DatabaseSettingRows.h"

#include "services/database/ChapterDatabaseSettings.h"
#include "shell/settings/SettingRowBuilders.h"

namespace quillon {

namespace {

using namespace settingrows;

}  // namespace

std::vector<TSettingBinding> DatabaseSettingRows() {
  std::vector<TSettingBinding> t;
  // ---- Chapter database
  const TSettingsSheet db = TSettingsSheet::Database;
  // A reference to the shared record, not a copy, so the rows below name the same fields that the
  // settings file's reader and writer use.
  TChapterDatabaseSettings &d = ChapterDatabaseSettings();
  t.push_back(
      row(db, "ChB_Set_DB_TabSelect_ChapsDown", B::Check, Cmp::ChapterFileDownloaded, d.AutoSelTabsChaps));
  t.push_back(
      row(db, "ChB_Set_DB_TabSelect_ChapsNames", B::Check, Cmp::ChapterNamesTransmitted, d.AutoSelTabsNames));
  t.push_back(
      row(db, "ChB_Set_DB_TabSelect_ChapsAppend", B::Check, Cmp::ChaptersWereAppended, d.AutoSelTabsAppend));
  t.push_back(row(db, "ChB_Set_DB_TabSelect_TagsDown", B::Check, Cmp::TagsFileDownloaded, d.AutoSelTabsTags));
  t.push_back(
      row(db, "ChB_Set_DB_AutoLoadTags", B::Check, Cmp::AutomaticallyDownloadTagsFile, d.AutoLoadTags));

  return t;
}

}  // namespace quillon
