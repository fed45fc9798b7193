/*
 * Reads and writes the converter's options as one section of the settings file.
 * RegisterConverterSettings hands both functions to the registry; reading fills the shared
 * ConverterSettings object, taking fallbacks from a default-constructed TConverterSettings, and
 * writing takes the values from that same object. After a read the hook runs, if one is set, so
 * that a page can show the new values.
 */
#include "editors/converter/ConverterSettingsSection.h"

#include "services/editors/converter/ConverterSettings.h"

#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

using namespace SettingsEnums;

// An output format name the table does not know gives the Celltimes format, not the default.
constexpr int CelltimesFormat = 27;

// Keys in reading and writing order.
void ReadConverter(TSettingsReader &r) {
  TConverterSettings &s = ConverterSettings();
  const TConverterSettings d;
  s.DirectSave = r.boolean(QStringLiteral("DirectSave"), d.DirectSave);
  s.OutFolder = r.text(QStringLiteral("OutFolder"), d.OutFolder);
  s.OutFolderAlwaysUse = r.boolean(QStringLiteral("OutFolderAlwaysUse"), d.OutFolderAlwaysUse);
  s.OutFormat = r.enumeration(QStringLiteral("OutFormat"), ConverterOutput, d.OutFormat, CelltimesFormat);
  s.SourceFPS = r.frameRate(QStringLiteral("SourceFPS"), d.SourceFPS);
  s.TargetFPS = r.frameRate(QStringLiteral("TargetFPS"), d.TargetFPS);
  s.IgnoreFirstChap = r.boolean(QStringLiteral("IgnoreFirstChap"), d.IgnoreFirstChap);
  s.CuePreGap = r.enumeration(QStringLiteral("CuePreGap"), CuePreGap, d.CuePreGap);
  s.CuePreGapTime = r.integer(QStringLiteral("CuePreGapTime"), d.CuePreGapTime);
  // An out-of-range value is replaced, not clamped: 0 and 500 both become 2.
  if (s.CuePreGapTime < 1 || s.CuePreGapTime > 120)
    s.CuePreGapTime = 2;  // the page offers 1 to 120 seconds
  s.LastDir = r.text(QStringLiteral("LastDir"), d.LastDir);
  if (ConverterApplySettingsHook())
    ConverterApplySettingsHook()();
}

// Key names and enumeration tables must match those in ReadConverter, or a saved value is not
// found on the next read.
void WriteConverter(TSettingsWriter &w) {
  const TConverterSettings &s = ConverterSettings();
  w.boolean(QStringLiteral("DirectSave"), s.DirectSave);
  w.text(QStringLiteral("OutFolder"), s.OutFolder);
  w.boolean(QStringLiteral("OutFolderAlwaysUse"), s.OutFolderAlwaysUse);
  w.enumeration(QStringLiteral("OutFormat"), ConverterOutput, s.OutFormat);
  w.text(QStringLiteral("SourceFPS"), s.SourceFPS);
  w.text(QStringLiteral("TargetFPS"), s.TargetFPS);
  w.boolean(QStringLiteral("IgnoreFirstChap"), s.IgnoreFirstChap);
  w.enumeration(QStringLiteral("CuePreGap"), CuePreGap, s.CuePreGap);
  w.integer(QStringLiteral("CuePreGapTime"), s.CuePreGapTime);
  w.text(QStringLiteral("LastDir"), s.LastDir);
}

}  // namespace

std::function<void()> &ConverterApplySettingsHook() {
  // Built on the first call, so the hook can be set at any time; callers assign or empty it
  // through the reference.
  static std::function<void()> hook;
  return hook;
}

void RegisterConverterSettings() {
  RegisterSettingsKeys(QStringLiteral("ChapEdit_Converter"), QStringLiteral("converter"), ReadConverter,
                       WriteConverter);
}

}  // namespace quillon
