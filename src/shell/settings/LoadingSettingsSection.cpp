/*
 * Moves the import options between the settings file and the one object behind LoadingSettings().
 * Registration hands over a reader and a writer for the section, and the two must agree on key
 * names and on the enumeration used for the key-frame choice.
 */
#include "shell/settings/LoadingSettingsSection.h"

#include "headless/import/LoadingSettings.h"
#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

// The writer puts the three chapter kinds first and the key-frame choice last.
void ReadLoading(TSettingsReader &r) {
  TLoadingSettings &s = LoadingSettings();
  // A freshly built object supplies the fallback values, so the defaults stay in the type itself.
  // Taking them from s would make a second read fall back to the current options.
  const TLoadingSettings d;
  s.DGI_AVCKeyFrameOption = r.enumeration(QStringLiteral("DGI_AVCKeyFrameOption"),
                                          SettingsEnums::KeyFrameChoice, d.DGI_AVCKeyFrameOption);
  s.XML_useHiddenChaps = r.boolean(QStringLiteral("XML_useHiddenChaps"), d.XML_useHiddenChaps);
  s.XML_useDisabledChaps = r.boolean(QStringLiteral("XML_useDisabledChaps"), d.XML_useDisabledChaps);
  s.XML_useNestedChaps = r.boolean(QStringLiteral("XML_useNestedChaps"), d.XML_useNestedChaps);
}

void WriteLoading(TSettingsWriter &w) {
  const TLoadingSettings &s = LoadingSettings();
  w.boolean(QStringLiteral("XML_useNestedChaps"), s.XML_useNestedChaps);
  w.boolean(QStringLiteral("XML_useHiddenChaps"), s.XML_useHiddenChaps);
  w.boolean(QStringLiteral("XML_useDisabledChaps"), s.XML_useDisabledChaps);
  w.enumeration(QStringLiteral("DGI_AVCKeyFrameOption"), SettingsEnums::KeyFrameChoice,
                s.DGI_AVCKeyFrameOption);
}

}  // namespace

void RegisterLoadingSettings() {
  RegisterSettingsKeys(QStringLiteral("LOADING"), QStringLiteral("import"), ReadLoading, WriteLoading);
}

}  // namespace quillon
