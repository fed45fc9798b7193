// The program's own recaptioning of the window on a language switch, installed as its start
// installs it, for the length of a scope. Only for test programs that link the window.
#pragma once

#include "headless/texts/LanguageSwitch.h"
#include "shell/texts/Recaption.h"

namespace quillon::test {

class RecaptionScope {
public:
  RecaptionScope() { InstallRecaptionHandler(); }
  ~RecaptionScope() { SetRecaptionHandler({}); }
  RecaptionScope(const RecaptionScope &) = delete;
  RecaptionScope &operator=(const RecaptionScope &) = delete;
};

}  // namespace quillon::test
