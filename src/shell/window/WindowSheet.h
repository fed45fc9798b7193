// The pages of the main window, and the parts of a page built later than the page, named by keys
// of their own type: the window builds, finds and reports a page by its key, so a misspelt page
// does not compile. A key's name is the page's (or part's) object name, which tests and screen
// readers see. The window's pages are declared here, a page's later parts beside their builders.
#pragma once

#include <QLatin1String>

namespace quillon {

class TWindowSheet {
public:
  explicit constexpr TWindowSheet(const char *name) : m_name(name) {}

  constexpr QLatin1String Name() const { return m_name; }
  friend bool operator==(TWindowSheet a, TWindowSheet b) { return a.m_name == b.m_name; }

private:
  QLatin1String m_name;
};

// The window's pages in the side bar's order, the settings page last. All but the first are
// built on their first showing.
inline constexpr TWindowSheet ChapEditsPageKey{"TaS_uvo_ChapEdits"};
inline constexpr TWindowSheet DatabasePageKey{"TaS_uvo_Database"};
inline constexpr TWindowSheet DiscPageKey{"TaS_uvo_Disk2mkv"};
inline constexpr TWindowSheet MkToolsPageKey{"TaS_uvo_MkTools"};
inline constexpr TWindowSheet SettingsPageKey{"TaS_uvo_Settings"};

}  // namespace quillon
