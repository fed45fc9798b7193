/*
 * Moves the options of three auxiliary panels between their live settings records and the settings
 * file. Each section has a reading and a writing function with the same keys in the same order,
 * and RegisterAuxiliaryPanelSettings hands them over in pairs. Reading assigns straight to the
 * shared records and tells no panel about it. A new option needs a line in both functions of its
 * section, or it is not kept from one run to the next.
 */
#include "shell/panels/AuxiliaryPanelSettingsSection.h"

#include "services/panels/AuxiliaryPanelSettings.h"

#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

using namespace SettingsEnums;

// Keys in reading and writing order.
void ReadDiscFiles(TSettingsReader &r) {
  // `s` is the live record that the program shares, `d` a fresh one that only lends its start
  // values as fallbacks. Changing a start value in the struct is therefore enough; no number is
  // repeated here.
  TDiscFilesSettings &s = DiscFilesSettings();
  const TDiscFilesSettings d;
  s.HideIFO = r.boolean(QStringLiteral("HideIFO"), d.HideIFO);
  // A switch and its limit are separate keys, so the limit is kept while the switch is off.
  s.HideLessMin = r.boolean(QStringLiteral("HideLessMin"), d.HideLessMin);
  s.HideLessMinX = r.integer(QStringLiteral("HideLessMinX"), d.HideLessMinX);
  s.HideLessChaps = r.boolean(QStringLiteral("HideLessChaps"), d.HideLessChaps);
  s.HideLessChapsX = r.integer(QStringLiteral("HideLessChapsX"), d.HideLessChapsX);
  s.HideMoreChaps = r.boolean(QStringLiteral("HideMoreChaps"), d.HideMoreChaps);
  s.HideMoreChapsX = r.integer(QStringLiteral("HideMoreChapsX"), d.HideMoreChapsX);
  s.RemoveLastChap = r.boolean(QStringLiteral("RemoveLastChap"), d.RemoveLastChap);
  s.RemoveLastChapXsek = r.integer(QStringLiteral("RemoveLastChapXsek"), d.RemoveLastChapXsek);
  // Reading and writing use the same DiscAutoLoad table, which keeps the stored form of the choice
  // alike in both directions.
  s.AutoLoadOption = r.enumeration(QStringLiteral("AutoLoadOption"), DiscAutoLoad, d.AutoLoadOption);
  s.DelAfterLoad = r.boolean(QStringLiteral("DelAfterLoad"), d.DelAfterLoad);
  s.AutoExit = r.boolean(QStringLiteral("AutoExit"), d.AutoExit);
  s.Ignorem2tsFirst = r.boolean(QStringLiteral("Ignorem2tsFirst"), d.Ignorem2tsFirst);
  s.Ignorem2tsFirstSec = r.integer(QStringLiteral("Ignorem2tsFirstSec"), d.Ignorem2tsFirstSec);
  s.Ignorem2tsLast = r.boolean(QStringLiteral("Ignorem2tsLast"), d.Ignorem2tsLast);
  s.Ignorem2tsLastSec = r.integer(QStringLiteral("Ignorem2tsLastSec"), d.Ignorem2tsLastSec);
}

// Writes every option, also those that still have their start value or whose switch is off.
void WriteDiscFiles(TSettingsWriter &w) {
  const TDiscFilesSettings &s = DiscFilesSettings();
  w.boolean(QStringLiteral("HideIFO"), s.HideIFO);
  w.boolean(QStringLiteral("HideLessMin"), s.HideLessMin);
  w.integer(QStringLiteral("HideLessMinX"), s.HideLessMinX);
  w.boolean(QStringLiteral("HideLessChaps"), s.HideLessChaps);
  w.integer(QStringLiteral("HideLessChapsX"), s.HideLessChapsX);
  w.boolean(QStringLiteral("HideMoreChaps"), s.HideMoreChaps);
  w.integer(QStringLiteral("HideMoreChapsX"), s.HideMoreChapsX);
  w.boolean(QStringLiteral("RemoveLastChap"), s.RemoveLastChap);
  w.integer(QStringLiteral("RemoveLastChapXsek"), s.RemoveLastChapXsek);
  w.enumeration(QStringLiteral("AutoLoadOption"), DiscAutoLoad, s.AutoLoadOption);
  w.boolean(QStringLiteral("DelAfterLoad"), s.DelAfterLoad);
  w.boolean(QStringLiteral("AutoExit"), s.AutoExit);
  w.boolean(QStringLiteral("Ignorem2tsFirst"), s.Ignorem2tsFirst);
  w.integer(QStringLiteral("Ignorem2tsFirstSec"), s.Ignorem2tsFirstSec);
  w.boolean(QStringLiteral("Ignorem2tsLast"), s.Ignorem2tsLast);
  w.integer(QStringLiteral("Ignorem2tsLastSec"), s.Ignorem2tsLastSec);
}

// DelAfterLoad and AutoExit also exist in the disc lists' section. The section name keeps them
// apart, so each panel has its own setting.
void ReadSourceFps(TSettingsReader &r) {
  TSourceFpsSettings &s = SourceFpsSettings();
  const TSourceFpsSettings d;
  // The rate is kept as text but read through the reader's frame-rate function, unlike the plain
  // text call that writes it.
  s.SrcFPSStr = r.frameRate(QStringLiteral("SrcFPSStr"), d.SrcFPSStr);
  s.DirectLoad = r.boolean(QStringLiteral("DirectLoad"), d.DirectLoad);
  s.DelAfterLoad = r.boolean(QStringLiteral("DelAfterLoad"), d.DelAfterLoad);
  s.AutoExit = r.boolean(QStringLiteral("AutoExit"), d.AutoExit);
}

// The rate goes out just as the record holds it; any check of it belongs to the reading side.
void WriteSourceFps(TSettingsWriter &w) {
  const TSourceFpsSettings &s = SourceFpsSettings();
  w.text(QStringLiteral("SrcFPSStr"), s.SrcFPSStr);
  w.boolean(QStringLiteral("DirectLoad"), s.DirectLoad);
  w.boolean(QStringLiteral("DelAfterLoad"), s.DelAfterLoad);
  w.boolean(QStringLiteral("AutoExit"), s.AutoExit);
}

// The only option kept in this section; the favourite texts themselves are not part of it.
void ReadTextFavorites(TSettingsReader &r) {
  TTextFavoritesSettings &s = TextFavoritesSettings();
  const TTextFavoritesSettings d;
  s.UseDirectMouseSelection = r.boolean(QStringLiteral("UseDirectMouseSelection"), d.UseDirectMouseSelection);
}

// Counterpart of ReadTextFavorites: the key has to stay the same in both.
void WriteTextFavorites(TSettingsWriter &w) {
  const TTextFavoritesSettings &s = TextFavoritesSettings();
  w.boolean(QStringLiteral("UseDirectMouseSelection"), s.UseDirectMouseSelection);
}

}  // namespace

// Each call binds a section name to its two functions; the second text is a readable name of the
// section. The section names are part of the stored file, so renaming one would leave the values
// saved under the old name unread.
void RegisterAuxiliaryPanelSettings() {
  RegisterSettingsKeys(QStringLiteral("Disc_Files"), QStringLiteral("disc lists panel"), ReadDiscFiles,
                       WriteDiscFiles);
  RegisterSettingsKeys(QStringLiteral("Source_FPS_Files"), QStringLiteral("frame-based files panel"),
                       ReadSourceFps, WriteSourceFps);
  RegisterSettingsKeys(QStringLiteral("Text_Favorites"), QStringLiteral("favourites panel"),
                       ReadTextFavorites, WriteTextFavorites);
}

}  // namespace quillon
