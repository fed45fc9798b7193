/*
 * Moves the menu builder's options between the shared MenuSettings() object and the Matroska_Menu
 * section of the settings file. Registration hands one reading and one writing function to the
 * settings registry, and both work directly on that shared object. The two functions cover the
 * same twelve keys, so a key added to or renamed in one needs the same change in the other, or its
 * value is lost between runs.
 */
#include "mkvtools/menu/MenuSettingsSection.h"

#include "services/mkvtools/menu/MenuSettings.h"
#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

using namespace SettingsEnums;

// Names that match no value give these codes rather than the defaults.
constexpr int HardLinkingMode = 0;    // "mltHard"
constexpr int FixedMainFileName = 0;  // "mnoFix"

// Keys in reading order; the writer puts SrcFolder, LinkingMode and LoadChapTagsFiles first.
void ReadMenu(TSettingsReader &r) {
  TMenuSettings &s = MenuSettings();
  // A default-constructed object supplies the fallback of every key, so the defaults are kept in
  // TMenuSettings alone and a change there takes effect here without an edit.
  const TMenuSettings d;
  s.LngIETF_Chaps_Tags = r.text(QStringLiteral("LngIETF_Chaps_Tags"), d.LngIETF_Chaps_Tags);
  s.MainMkFile_Name = r.text(QStringLiteral("MainMkFile_Name"), d.MainMkFile_Name);
  s.MainMkFile_NameMask = r.text(QStringLiteral("MainMkFile_NameMask"), d.MainMkFile_NameMask);
  s.MainMkFile_NameOption = r.enumeration(QStringLiteral("MainMkFile_NameOption"), MainFileName,
                                          d.MainMkFile_NameOption, FixedMainFileName);
  // No separate code for an unmatched name is passed here, unlike for MainMkFile_NameOption and
  // LinkingMode, so the reader's own rule decides what such a name gives.
  s.SimpleChapOption = r.enumeration(QStringLiteral("SimpleChapOption"), SimpleChapters, d.SimpleChapOption);
  s.HardLinkingOption = r.enumeration(QStringLiteral("HardLinkingOption"), HardLinking, d.HardLinkingOption);
  s.VidTimes_StatsTags = r.boolean(QStringLiteral("VidTimes_StatsTags"), d.VidTimes_StatsTags);
  s.VidTimes_Clusters = r.boolean(QStringLiteral("VidTimes_Clusters"), d.VidTimes_Clusters);
  s.ChapStructureOption =
      r.enumeration(QStringLiteral("ChapStructureOption"), ChapterStructure, d.ChapStructureOption);
  s.SrcFolder = r.text(QStringLiteral("SrcFolder"), d.SrcFolder);
  s.LinkingMode = r.enumeration(QStringLiteral("LinkingMode"), SettingsEnums::LinkingMode, d.LinkingMode,
                                HardLinkingMode);
  s.LoadChapTagsFiles = r.boolean(QStringLiteral("LoadChapTagsFiles"), d.LoadChapTagsFiles);
}

void WriteMenu(TSettingsWriter &w) {
  const TMenuSettings &s = MenuSettings();
  w.text(QStringLiteral("SrcFolder"), s.SrcFolder);
  // Enumerations are written through the same name tables that ReadMenu uses, which is what lets a
  // written name be matched to its value again.
  w.enumeration(QStringLiteral("LinkingMode"), SettingsEnums::LinkingMode, s.LinkingMode);
  w.boolean(QStringLiteral("LoadChapTagsFiles"), s.LoadChapTagsFiles);
  w.text(QStringLiteral("LngIETF_Chaps_Tags"), s.LngIETF_Chaps_Tags);
  w.text(QStringLiteral("MainMkFile_Name"), s.MainMkFile_Name);
  w.text(QStringLiteral("MainMkFile_NameMask"), s.MainMkFile_NameMask);
  w.enumeration(QStringLiteral("MainMkFile_NameOption"), MainFileName, s.MainMkFile_NameOption);
  w.enumeration(QStringLiteral("SimpleChapOption"), SimpleChapters, s.SimpleChapOption);
  w.enumeration(QStringLiteral("HardLinkingOption"), HardLinking, s.HardLinkingOption);
  w.boolean(QStringLiteral("VidTimes_StatsTags"), s.VidTimes_StatsTags);
  w.boolean(QStringLiteral("VidTimes_Clusters"), s.VidTimes_Clusters);
  w.enumeration(QStringLiteral("ChapStructureOption"), ChapterStructure, s.ChapStructureOption);
}

}  // namespace

void RegisterMenuSettings() {
  RegisterSettingsKeys(QStringLiteral("Matroska_Menu"), QStringLiteral("menu builder"), ReadMenu, WriteMenu);
}

}  // namespace quillon
