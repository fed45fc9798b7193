/*
 * Checks the conversion between numeric virtual key codes and Qt keys in both directions. The
 * default hotkeys supply codes that must survive a round trip, fixed pairs pin single keys, and a
 * sweep covers the codes from 0 to 255. The mapping is not one to one: keypad codes and shifted
 * symbols fold onto main keyboard keys, so some codes come back as a different one.
 */
#include "shell/stores/VirtualKeys.h"

#include "shell/stores/HotKeysDefaults.h"

#include <gtest/gtest.h>

#include <set>

using namespace quillon;

namespace {

// Every key code the default hotkeys use.
std::set<quint16> defaultKeys() {
  std::set<quint16> keys;
  const nlohmann::ordered_json defaults = DefaultHotkeysDocument();
  // Global entries form a flat list, while component entries lie two levels deeper, by group and
  // component.
  for (const auto &entry : defaults["Global GUI ShortCuts"]) keys.insert(entry["KEY"].get<quint16>());
  for (const auto &group : defaults["Component Hotkeys"])
    for (const auto &component : group)
      for (const auto &entry : component) keys.insert(entry["KEY"].get<quint16>());
  // 0 means that no key is assigned; it converts to Qt::Key_unknown and would fail the round trip.
  keys.erase(0);
  return keys;
}

}  // namespace

TEST(VirtualKeys, EveryDefaultKeyRoundTrips) {
  const std::set<quint16> keys = defaultKeys();
  // This sample guards the loop below, which would pass without checking anything if the set came
  // back empty.
  for (int named :
       std::initializer_list<int>{13, 27, 32, 33, 34, 38, 40, 45, 46, 123, 187, 189, '1', '5', 'A', 'Y'})
    EXPECT_TRUE(keys.count(static_cast<quint16>(named))) << named;
  for (quint16 key : keys) {
    const Qt::Key qtKey = VirtualKeyToQtKey(key);
    EXPECT_NE(qtKey, Qt::Key_unknown) << key;
    EXPECT_EQ(QtKeyToVirtualKey(qtKey), key) << key;
  }
}

TEST(VirtualKeys, NamedKeysMapToTheirToolkitKeys) {
  const std::pair<quint16, Qt::Key> pairs[] = {
      {13, Qt::Key_Return},   {27, Qt::Key_Escape}, {32, Qt::Key_Space},       {33, Qt::Key_PageUp},
      {34, Qt::Key_PageDown}, {38, Qt::Key_Up},     {40, Qt::Key_Down},        {45, Qt::Key_Insert},
      {46, Qt::Key_Delete},   {123, Qt::Key_F12},   {187, Qt::Key_Plus},       {189, Qt::Key_Minus},
      {'A', Qt::Key_A},       {'Z', Qt::Key_Z},     {'0', Qt::Key_0},          {'9', Qt::Key_9},
      {0x70, Qt::Key_F1},     {0x87, Qt::Key_F24},  {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},
  };
  for (const auto &[virtualKey, qtKey] : pairs) {
    EXPECT_EQ(VirtualKeyToQtKey(virtualKey), qtKey) << virtualKey;
    EXPECT_EQ(QtKeyToVirtualKey(qtKey), virtualKey) << virtualKey;
  }
}

TEST(VirtualKeys, KeypadAndShiftedSymbolsGiveTheMainKeyboardCode) {
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Enter), 13);  // keypad Enter
  // The unshifted and shifted symbols of one physical key share a code: equals goes with plus,
  // underscore with minus.
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Equal), 187);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Underscore), 189);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Dollar), '4');   // Shift+4
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Percent), '5');  // Shift+5
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Backtab), 9);
  EXPECT_EQ(VirtualKeyToQtKey(0x60), Qt::Key_0);  // keypad digits
  EXPECT_EQ(VirtualKeyToQtKey(0x6B), Qt::Key_Plus);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Shift), 0x10);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_unknown), 0);
  EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Eacute), 0);
  EXPECT_EQ(VirtualKeyToQtKey(0), Qt::Key_unknown);
  EXPECT_EQ(VirtualKeyToQtKey(0xFFFF), Qt::Key_unknown);
}

TEST(VirtualKeys, EveryToolkitKeyThatConvertsComesBackAsAKeyWithTheSameCode) {
  for (int code = 0; code <= 0xFF; ++code) {
    const Qt::Key qtKey = VirtualKeyToQtKey(static_cast<quint16>(code));
    if (qtKey == Qt::Key_unknown)
      continue;
    const quint16 back = QtKeyToVirtualKey(qtKey);
    EXPECT_NE(back, 0) << code;
    // Compares Qt keys, not codes, because a keypad code does not return to itself: 0x60 gives
    // Key_0, which gives 0x30, which gives Key_0 again.
    EXPECT_EQ(VirtualKeyToQtKey(back), qtKey) << code;
  }
}

TEST(VirtualKeys, CombinationCarriesTheThreeModifiers) {
  EXPECT_EQ(VirtualKeyCombination('S', true, true, false), Qt::SHIFT | Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(VirtualKeyCombination(13, false, false, true), Qt::ALT | Qt::Key_Return);
  // Without a key the modifiers are dropped as well, so Shift alone makes no combination.
  EXPECT_EQ(VirtualKeyCombination(0, true, false, false).toCombined(), 0);
}
