// The captions a page object sets itself because they follow its state (which editor a sheet
// works for, a mode, a choice of the user). The re-captioning writes the captions the pages
// declare and then asks the page objects registered here to set those captions again in the new
// language. It sees this interface only, never the pages' own classes, so the window's
// texts stay independent of the pages.
#pragma once

#include "shell/texts/TextProperties.h"

namespace quillon {

class TRecaptioned {
public:
  // The group that holds the object's controls: its captions are set right after that group's
  // declared rows (one of them wins over a row for the same control), both on a language switch
  // and when its page is built later.
  virtual TTextSection RecaptionedSection() const = 0;
  // Sets the captions that follow the object's state in the current language; leaves alone the
  // controls that are not built yet.
  virtual void RecaptionStates() = 0;

protected:
  ~TRecaptioned() = default;
};

// A page object registers when it is made and withdraws when it goes.
void AddRecaptioned(TRecaptioned *page);
void RemoveRecaptioned(TRecaptioned *page);

// Asks the registered objects of one group, in the order they registered.
void RecaptionStatesOf(TTextSection section);

}  // namespace quillon
