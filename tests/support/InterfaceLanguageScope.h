// Switches the interface to one of the shipped translations for the length of a scope and back
// to the start state (English, no language chosen) at its end. Only for test programs that link
// the text catalogues.
#pragma once

#include "headless/texts/LanguageSwitch.h"
#include "support/TestSupport.h"

#include <QString>

namespace quillon::test {

class InterfaceLanguageScope {
public:
  InterfaceLanguageScope() { SetTranslationFolder(QStringLiteral(QUILLON_FIXTURES_DIR "/../../languages")); }
  ~InterfaceLanguageScope() {
    SetTranslationFolder({});
    ResetLanguageState();
  }
  InterfaceLanguageScope(const InterfaceLanguageScope &) = delete;
  InterfaceLanguageScope &operator=(const InterfaceLanguageScope &) = delete;

  // Selects "en", "de" or "it"; false when the translation cannot be used.
  bool Switch(const QString &language) {
    const GettextReadScope reading;
    return SetLanguage(language);
  }
};

}  // namespace quillon::test
