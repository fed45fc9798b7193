// The options of the Matroska tags editor and of its tag profiles (sections "Matroska_Tags" and
// "Matroska_Tags_Profiles" of the settings file). They live for the whole program: the file is
// read before the editor exists, and the editor reads them whenever it makes tags or lays out
// its trees.
#pragma once

#include <QString>

namespace quillon {

struct TTagsSettings {
  bool autoStartProfiles = false;                         // open the tag profiles by themselves
  bool autoTargetsValues = true;                          // a new tag gets targets
  QString autoTarTargetTypeValue = QStringLiteral("50");  // "70" .. "10" or empty
  QString autoTarTargetType = QStringLiteral("EPISODE");  // a Matroska target type or empty
  bool autoSimpleTagValues = true;                        // a new tag gets a simple tag
  bool autoSimTagStrOrBin = true;                         // that simple tag holds a string (else binary data)
  QString autoSimTagName = QStringLiteral("TITLE");
  bool autoSimTagDefLanguage = true;
  QString autoSimTagLangIETF = QStringLiteral("und");
  int DuplicateInsertType = 3;  // where a duplicate goes: 0 first, 1 last, 2 before, 3 after
  bool useNodeIcons = true;
  bool ColResizeAll = true;  // a column width change applies to every tab
  int ColFixMainType = 0;    // fixed main column: 0 none, 1 element, 2 TagName, 3 TagString
  int ColWidthXMLIndex = 116;
  int ColWidthElements = 110;
  int ColWidthName_Target = 150;
  int ColWidthStringBinary = 150;
  int ColWidthStringBinaryUserSet = 150;
  int ColPosXMLIndex = 0;
  int ColPosElements = 1;
  int ColPosName_Target = 2;
  int ColPosStringBinary = 3;
  int ColPosLanguage = 4;
  bool ColShowXMLIndex = true;
  bool ColShowElements = true;
  bool ColShowLanguage = true;
  bool StatsTagsKeep = true;  // keep MKVToolNix's statistics tags when saving into a file
  bool SaveToMKV_KeepXML = false;
  QString SaveToMKV_XMLName;
  QString LastDir;  // last folder of the editor's file dialogs
};

struct TTagsProfilesSettings {
  QString Folder;  // folder of the tag profiles
};

TTagsSettings &TagsSettings();
TTagsProfilesSettings &TagsProfilesSettings();

// The target type values and target types a new tag may get (empty text too).
bool IsKnownTargetTypeValue(const QString &value);
bool IsKnownTargetType(const QString &type);

}  // namespace quillon
