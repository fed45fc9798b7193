/*
 * Ties the tags editor's settings and the tag profiles' settings to the settings storage, one
 * group of keys for each. For each group a reader copies the stored values into the shared
 * settings object and a writer copies that object's fields back out under the same keys. Both
 * sides work on the objects that TagsSettings() and TagsProfilesSettings() return, so no copy has
 * to be kept in step. RegisterTagsSettings hands the four functions to the settings frame, which
 * decides when they run.
 */
#include "mkvtools/tags/TagsSettingsSection.h"

#include "services/mkvtools/tags/TagsSettings.h"

#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

using namespace SettingsEnums;

// Keys in reading and writing order.
void ReadTags(TSettingsReader &r) {
  // A reference to the shared object: each assignment below changes the live settings at once,
  // field by field, not in one step at the end.
  TTagsSettings &s = TagsSettings();
  // A freshly constructed object supplies the fallback for each key, so a default is changed in
  // the struct and not here.
  const TTagsSettings d;
  s.autoStartProfiles = r.boolean(QStringLiteral("autoStartProfiles"), d.autoStartProfiles);
  s.autoTargetsValues = r.boolean(QStringLiteral("autoTargetsValues"), d.autoTargetsValues);
  // A target type (value) outside the Matroska list is replaced; empty text is kept.
  s.autoTarTargetTypeValue = r.text(QStringLiteral("autoTarTargetTypeValue"), d.autoTarTargetTypeValue);
  if (!IsKnownTargetTypeValue(s.autoTarTargetTypeValue))
    s.autoTarTargetTypeValue = d.autoTarTargetTypeValue;
  s.autoTarTargetType = r.text(QStringLiteral("autoTarTargetType"), d.autoTarTargetType);
  // Value and type are each checked against their own list, not against each other, so a known
  // value beside a known type that does not belong to it passes both checks.
  if (!IsKnownTargetType(s.autoTarTargetType))
    s.autoTarTargetType = d.autoTarTargetType;
  s.autoSimpleTagValues = r.boolean(QStringLiteral("autoSimpleTagValues"), d.autoSimpleTagValues);
  s.autoSimTagStrOrBin = r.boolean(QStringLiteral("autoSimTagStrOrBin"), d.autoSimTagStrOrBin);
  s.autoSimTagName = r.text(QStringLiteral("autoSimTagName"), d.autoSimTagName);
  s.autoSimTagDefLanguage = r.boolean(QStringLiteral("autoSimTagDefLanguage"), d.autoSimTagDefLanguage);
  s.autoSimTagLangIETF = r.text(QStringLiteral("autoSimTagLangIETF"), d.autoSimTagLangIETF);
  // The writer passes the same DuplicatePosition for this key; the two calls must go on using the
  // same one, or a stored choice would not be read back as it was saved.
  s.DuplicateInsertType =
      r.enumeration(QStringLiteral("DuplicateInsertType"), DuplicatePosition, d.DuplicateInsertType);
  s.useNodeIcons = r.boolean(QStringLiteral("useNodeIcons"), d.useNodeIcons);
  s.ColResizeAll = r.boolean(QStringLiteral("ColResizeAll"), d.ColResizeAll);
  s.ColFixMainType = r.integer(QStringLiteral("ColFixMainType"), d.ColFixMainType);
  // Only 0 to 3 are accepted. Anything else becomes 0 and is not moved to the nearest limit: a
  // stored 4 gives 0, not 3, and -1 gives 0 too.
  if (s.ColFixMainType < 0 || s.ColFixMainType > 3)
    s.ColFixMainType = 0;
  s.ColWidthXMLIndex = r.integer(QStringLiteral("ColWidthXMLIndex"), d.ColWidthXMLIndex);
  s.ColWidthElements = r.integer(QStringLiteral("ColWidthElements"), d.ColWidthElements);
  s.ColWidthName_Target = r.integer(QStringLiteral("ColWidthName_Target"), d.ColWidthName_Target);
  s.ColWidthStringBinary = r.integer(QStringLiteral("ColWidthStringBinary"), d.ColWidthStringBinary);
  // A number like the widths above, not a yes/no flag as the name may suggest; the writer stores
  // it as an integer as well.
  s.ColWidthStringBinaryUserSet =
      r.integer(QStringLiteral("ColWidthStringBinaryUserSet"), d.ColWidthStringBinaryUserSet);
  s.ColPosXMLIndex = r.integer(QStringLiteral("ColPosXMLIndex"), d.ColPosXMLIndex);
  s.ColPosElements = r.integer(QStringLiteral("ColPosElements"), d.ColPosElements);
  s.ColPosName_Target = r.integer(QStringLiteral("ColPosName_Target"), d.ColPosName_Target);
  s.ColPosStringBinary = r.integer(QStringLiteral("ColPosStringBinary"), d.ColPosStringBinary);
  s.ColPosLanguage = r.integer(QStringLiteral("ColPosLanguage"), d.ColPosLanguage);
  s.ColShowXMLIndex = r.boolean(QStringLiteral("ColShowXMLIndex"), d.ColShowXMLIndex);
  s.ColShowElements = r.boolean(QStringLiteral("ColShowElements"), d.ColShowElements);
  s.ColShowLanguage = r.boolean(QStringLiteral("ColShowLanguage"), d.ColShowLanguage);
  s.StatsTagsKeep = r.boolean(QStringLiteral("StatsTagsKeep"), d.StatsTagsKeep);
  s.SaveToMKV_KeepXML = r.boolean(QStringLiteral("SaveToMKV_KeepXML"), d.SaveToMKV_KeepXML);
  s.SaveToMKV_XMLName = r.text(QStringLiteral("SaveToMKV_XMLName"), d.SaveToMKV_XMLName);
  s.LastDir = r.text(QStringLiteral("LastDir"), d.LastDir);
}

// Mirrors ReadTags key by key, so a new setting needs a line in both: written only here it would
// never be read back, read only there it would never be stored. Values replaced while reading are
// stored in their replaced form: a ColFixMainType of 7 is read as 0, and the next write stores 0.
void WriteTags(TSettingsWriter &w) {
  const TTagsSettings &s = TagsSettings();
  w.boolean(QStringLiteral("autoStartProfiles"), s.autoStartProfiles);
  w.boolean(QStringLiteral("autoTargetsValues"), s.autoTargetsValues);
  w.text(QStringLiteral("autoTarTargetTypeValue"), s.autoTarTargetTypeValue);
  w.text(QStringLiteral("autoTarTargetType"), s.autoTarTargetType);
  w.boolean(QStringLiteral("autoSimpleTagValues"), s.autoSimpleTagValues);
  w.boolean(QStringLiteral("autoSimTagStrOrBin"), s.autoSimTagStrOrBin);
  w.text(QStringLiteral("autoSimTagName"), s.autoSimTagName);
  w.boolean(QStringLiteral("autoSimTagDefLanguage"), s.autoSimTagDefLanguage);
  w.text(QStringLiteral("autoSimTagLangIETF"), s.autoSimTagLangIETF);
  w.enumeration(QStringLiteral("DuplicateInsertType"), DuplicatePosition, s.DuplicateInsertType);
  w.boolean(QStringLiteral("useNodeIcons"), s.useNodeIcons);
  w.boolean(QStringLiteral("ColResizeAll"), s.ColResizeAll);
  w.integer(QStringLiteral("ColFixMainType"), s.ColFixMainType);
  w.integer(QStringLiteral("ColWidthXMLIndex"), s.ColWidthXMLIndex);
  w.integer(QStringLiteral("ColWidthElements"), s.ColWidthElements);
  w.integer(QStringLiteral("ColWidthName_Target"), s.ColWidthName_Target);
  w.integer(QStringLiteral("ColWidthStringBinary"), s.ColWidthStringBinary);
  w.integer(QStringLiteral("ColWidthStringBinaryUserSet"), s.ColWidthStringBinaryUserSet);
  w.integer(QStringLiteral("ColPosXMLIndex"), s.ColPosXMLIndex);
  w.integer(QStringLiteral("ColPosElements"), s.ColPosElements);
  w.integer(QStringLiteral("ColPosName_Target"), s.ColPosName_Target);
  w.integer(QStringLiteral("ColPosStringBinary"), s.ColPosStringBinary);
  w.integer(QStringLiteral("ColPosLanguage"), s.ColPosLanguage);
  w.boolean(QStringLiteral("ColShowXMLIndex"), s.ColShowXMLIndex);
  w.boolean(QStringLiteral("ColShowElements"), s.ColShowElements);
  w.boolean(QStringLiteral("ColShowLanguage"), s.ColShowLanguage);
  w.boolean(QStringLiteral("StatsTagsKeep"), s.StatsTagsKeep);
  w.boolean(QStringLiteral("SaveToMKV_KeepXML"), s.SaveToMKV_KeepXML);
  w.text(QStringLiteral("SaveToMKV_XMLName"), s.SaveToMKV_XMLName);
  w.text(QStringLiteral("LastDir"), s.LastDir);
}

// The profiles page, once it exists, reloads the profiles when the folder changed.
void ReadTagsProfiles(TSettingsReader &r) {
  TTagsProfilesSettings &s = TagsProfilesSettings();
  const TTagsProfilesSettings d;
  // Only the field is set here; this function does not itself tell an open panel about the new
  // folder.
  s.Folder = r.text(QStringLiteral("Folder"), d.Folder);
}

void WriteTagsProfiles(TSettingsWriter &w) {
  const TTagsProfilesSettings &s = TagsProfilesSettings();
  w.text(QStringLiteral("Folder"), s.Folder);
}

}  // namespace

void RegisterTagsSettings() {
  RegisterSettingsKeys(QStringLiteral("Matroska_Tags"), QStringLiteral("tags editor"), ReadTags, WriteTags);
  // The profiles have a group of their own, so their folder is read and written apart from the
  // editor's keys. The group and key names are what stored values are found by; renaming one
  // leaves the values saved under the old name unread.
  RegisterSettingsKeys(QStringLiteral("Matroska_Tags_Profiles"), QStringLiteral("tag profiles"),
                       ReadTagsProfiles, WriteTagsProfiles);
}

}  // namespace quillon
