/*
 * Turns the mouse button released on a bar button into an action to run later; the action holds
 * the page by reference, so the page must outlive it.
 */
#include "disc/common/DiscBarCommands.h"

namespace quillon {

TBarAction DiscAddSubtitleCommand(TDiscBarCommands &page, const TBarInput &in) {
  if (in.button == 0)
    return [&page] { page.AddSubtitleFile(QString(), false); };
  if (in.button == 1)
    return [&page] { page.AddEmptySubtitle(); };
  return {};
}

TBarAction DiscTitleProfilesCommand(TDiscBarCommands &page, const TBarInput &in) {
  return [&page, button = in.button] { page.TitleProfilesMouseUp(button); };
}

}  // namespace quillon
