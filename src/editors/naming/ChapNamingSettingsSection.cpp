/*
 * Loads and saves the chapter naming options as one section of the settings file. The reader fills
 * the shared object returned by ChapNamingSettings() in place, and the writer takes its values
 * from that same object, so the two functions never exchange data directly. They are tied together
 * by the key strings alone: a key renamed or added on one side needs the same change on the other,
 * or the option falls back to its default at the next start. RegisterChapNamingSettings hands both
 * functions to the settings registry under the section name.
 */
#include "editors/naming/ChapNamingSettingsSection.h"

#include "headless/texts/TextCatalogue.h"
#include "services/editors/naming/ChapNamingSettings.h"
#include "shell/settings/SettingsFrame.h"

#include <algorithm>

namespace quillon {

namespace {

// Keys in reading and writing order.
void ReadChapNaming(TSettingsReader &r) {
  TChapNamingSettings &s = ChapNamingSettings();
  // A freshly built object supplies the fallback for each key except ChapName, so defaults are
  // changed in the type and not here.
  const TChapNamingSettings d;
  s.KeepOrgName = r.boolean(QStringLiteral("KeepOrgName"), d.KeepOrgName);
  // The file is read before the interface language is switched: the English caption.
  s.ChapName = r.text(QStringLiteral("ChapName"), GetCmpText(Cmp::Chapter));
  // Numbering is the stored value and Numbered is derived from it: 0 gives false, 2 gives true.
  // The writer saves Numbering alone, so code that changes one in memory has to keep the other in
  // step.
  s.Numbering = r.integer(QStringLiteral("Numbering"), d.Numbering);
  s.Numbered = s.Numbering != 0;
  // The digit count is held in one byte: out-of-range values are clamped, not wrapped.
  s.NumberLength = std::clamp(r.integer(QStringLiteral("NumberLength"), d.NumberLength), 0, 255);
  s.NameFirst = r.boolean(QStringLiteral("NameFirst"), d.NameFirst);
  s.SkipChapsHidden = r.boolean(QStringLiteral("SkipChapsHidden"), d.SkipChapsHidden);
  s.SkipChapsDisabled = r.boolean(QStringLiteral("SkipChapsDisabled"), d.SkipChapsDisabled);
  s.ReplaceNameType = r.integer(QStringLiteral("ReplaceNameType"), d.ReplaceNameType);
  s.ReplaceLangIETF = r.text(QStringLiteral("ReplaceLangIETF"), d.ReplaceLangIETF);
  s.NewDisplay = r.integer(QStringLiteral("NewDisplay"), d.NewDisplay);
  // The reader wants the fallback of a list as comma-separated text, hence the conversion.
  s.ChapLangsIETF = r.list(QStringLiteral("ChapLangsIETF"), ListToCommaText(d.ChapLangsIETF));
  s.StopIfNameListEmpty = r.boolean(QStringLiteral("StopIfNameListEmpty"), d.StopIfNameListEmpty);
  s.NameListGlobal = r.boolean(QStringLiteral("NameListGlobal"), d.NameListGlobal);
  s.ApplyToAllTabs = r.boolean(QStringLiteral("ApplyToAllTabs"), d.ApplyToAllTabs);
  s.ThumbnailAsName = r.boolean(QStringLiteral("ThumbnailAsName"), d.ThumbnailAsName);
  // Goes through the setter instead of a plain assignment, so a number from the file is treated as
  // that function treats any other.
  SetChapNamingThumbnailLine(r.integer(QStringLiteral("ThumbnailLine"), d.ThumbnailLine));
  s.AVCHD_UseLine1 = r.boolean(QStringLiteral("AVCHD_UseLine1"), d.AVCHD_UseLine1);
  s.AVCHD_UseLine2 = r.boolean(QStringLiteral("AVCHD_UseLine2"), d.AVCHD_UseLine2);
  s.AVCHD_UseLine3 = r.boolean(QStringLiteral("AVCHD_UseLine3"), d.AVCHD_UseLine3);
  s.AVCHD_UseLine4 = r.boolean(QStringLiteral("AVCHD_UseLine4"), d.AVCHD_UseLine4);
  s.ChapName2 = r.text(QStringLiteral("ChapName2"), d.ChapName2);
  s.ChapName3 = r.text(QStringLiteral("ChapName3"), d.ChapName3);
  s.ChapName4 = r.text(QStringLiteral("ChapName4"), d.ChapName4);
}

void WriteChapNaming(TSettingsWriter &w) {
  const TChapNamingSettings &s = ChapNamingSettings();
  w.boolean(QStringLiteral("KeepOrgName"), s.KeepOrgName);
  w.text(QStringLiteral("ChapName"), s.ChapName);
  w.integer(QStringLiteral("Numbering"), s.Numbering);
  w.integer(QStringLiteral("NumberLength"), s.NumberLength);
  w.boolean(QStringLiteral("NameFirst"), s.NameFirst);
  w.boolean(QStringLiteral("SkipChapsHidden"), s.SkipChapsHidden);
  w.boolean(QStringLiteral("SkipChapsDisabled"), s.SkipChapsDisabled);
  w.integer(QStringLiteral("ReplaceNameType"), s.ReplaceNameType);
  w.text(QStringLiteral("ReplaceLangIETF"), s.ReplaceLangIETF);
  w.integer(QStringLiteral("NewDisplay"), s.NewDisplay);
  // While LanguageBoxAtNone is set, an empty list is written. The languages held in memory stay as
  // they are, because the settings are only read here.
  w.list(QStringLiteral("ChapLangsIETF"), s.LanguageBoxAtNone ? QStringList() : s.ChapLangsIETF);
  w.boolean(QStringLiteral("StopIfNameListEmpty"), s.StopIfNameListEmpty);
  w.boolean(QStringLiteral("NameListGlobal"), s.NameListGlobal);
  w.boolean(QStringLiteral("ApplyToAllTabs"), s.ApplyToAllTabs);
  w.boolean(QStringLiteral("ThumbnailAsName"), s.ThumbnailAsName);
  w.integer(QStringLiteral("ThumbnailLine"), s.ThumbnailLine);
  w.boolean(QStringLiteral("AVCHD_UseLine1"), s.AVCHD_UseLine1);
  w.boolean(QStringLiteral("AVCHD_UseLine2"), s.AVCHD_UseLine2);
  w.boolean(QStringLiteral("AVCHD_UseLine3"), s.AVCHD_UseLine3);
  w.boolean(QStringLiteral("AVCHD_UseLine4"), s.AVCHD_UseLine4);
  w.text(QStringLiteral("ChapName2"), s.ChapName2);
  w.text(QStringLiteral("ChapName3"), s.ChapName3);
  w.text(QStringLiteral("ChapName4"), s.ChapName4);
}

}  // namespace

void RegisterChapNamingSettings() {
  RegisterSettingsKeys(QStringLiteral("ChapNaming"), QStringLiteral("chapter naming"), ReadChapNaming,
                       WriteChapNaming);
}

}  // namespace quillon
