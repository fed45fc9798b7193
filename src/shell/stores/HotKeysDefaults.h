// The hotkeys of a fresh installation: every global shortcut and component hotkey with its
// default key, caption number and group sign, in the order of the hotkeys file.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace quillon {

// Version number of the hotkeys file these defaults belong to.
constexpr int kHotkeysVersion = 14;

// The complete default document: "Quillon Hotkeys" (version), "Global GUI ShortCuts" and
// "Component Hotkeys", in that order.
nlohmann::ordered_json DefaultHotkeysDocument();

// The command of the global shortcut with that caption number, as the hotkeys file names it;
// empty for a number of no global shortcut.
QString GlobalShortcutCommand(int captionId);

}  // namespace quillon
