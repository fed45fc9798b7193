// The hotkeys of a fresh installation: every global shortcut and component hotkey with its
// default key, caption number and group sign, in the order of the hotkeys file.
#pragma once

#include <nlohmann/json.hpp>

namespace quillon {

// Version number of the hotkeys file these defaults belong to.
constexpr int kHotkeysVersion = 14;

// The complete default document: "Quillon Hotkeys" (version), "Global GUI ShortCuts" and
// "Component Hotkeys", in that order.
nlohmann::ordered_json DefaultHotkeysDocument();

}  // namespace quillon
