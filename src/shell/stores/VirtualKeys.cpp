/*
 * Translates key codes through two hash tables, one for each direction, which are filled from
 * constant lists and a few loops on first use and only read afterwards. A lookup that finds
 * nothing gives a sentinel, Qt::Key_unknown or 0, so callers need no separate check of the code.
 * The directions are not exact inverses: several codes may lead to one key and several keys to one
 * code, so a round trip can end at the main code.
 */
#include "shell/stores/VirtualKeys.h"

#include <QHash>

#include <utility>

namespace quillon {

namespace {

// One row of the three lists below. The row does not say which way it converts; buildTables
// decides that by the table it puts the list into.
struct KeyPair {
  quint16 virtualKey;
  Qt::Key qtKey;
};

// Keys that convert both ways. Letters and digits are added by code below.
constexpr KeyPair kKeyPairs[] = {
    {0x08, Qt::Key_Backspace},  {0x09, Qt::Key_Tab},
    {0x0C, Qt::Key_Clear},      {0x0D, Qt::Key_Return},
    {0x10, Qt::Key_Shift},      {0x11, Qt::Key_Control},
    {0x12, Qt::Key_Alt},        {0x13, Qt::Key_Pause},
    {0x14, Qt::Key_CapsLock},   {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},      {0x21, Qt::Key_PageUp},
    {0x22, Qt::Key_PageDown},   {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},       {0x25, Qt::Key_Left},
    {0x26, Qt::Key_Up},         {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},       {0x29, Qt::Key_Select},
    {0x2A, Qt::Key_Printer},    {0x2B, Qt::Key_Execute},
    {0x2C, Qt::Key_Print},      {0x2D, Qt::Key_Insert},
    {0x2E, Qt::Key_Delete},     {0x2F, Qt::Key_Help},
    {0x5B, Qt::Key_Meta},       {0x5D, Qt::Key_Menu},
    {0x5F, Qt::Key_Sleep},      {0x6A, Qt::Key_Asterisk},
    {0x90, Qt::Key_NumLock},    {0x91, Qt::Key_ScrollLock},
    {0xA6, Qt::Key_Back},       {0xA7, Qt::Key_Forward},
    {0xA8, Qt::Key_Refresh},    {0xA9, Qt::Key_Stop},
    {0xAA, Qt::Key_Search},     {0xAB, Qt::Key_Favorites},
    {0xAC, Qt::Key_HomePage},   {0xAD, Qt::Key_VolumeMute},
    {0xAE, Qt::Key_VolumeDown}, {0xAF, Qt::Key_VolumeUp},
    {0xB0, Qt::Key_MediaNext},  {0xB1, Qt::Key_MediaPrevious},
    {0xB2, Qt::Key_MediaStop},  {0xB3, Qt::Key_MediaTogglePlayPause},
    {0xB4, Qt::Key_LaunchMail}, {0xB5, Qt::Key_LaunchMedia},
    {0xB6, Qt::Key_Launch0},    {0xB7, Qt::Key_Launch1},
    {0xBA, Qt::Key_Semicolon},  {0xBB, Qt::Key_Plus},
    {0xBC, Qt::Key_Comma},      {0xBD, Qt::Key_Minus},
    {0xBE, Qt::Key_Period},     {0xBF, Qt::Key_Slash},
    {0xC0, Qt::Key_QuoteLeft},  {0xDB, Qt::Key_BracketLeft},
    {0xDC, Qt::Key_Backslash},  {0xDD, Qt::Key_BracketRight},
    {0xDE, Qt::Key_Apostrophe},
};

// Toolkit keys that share a stored code with a key above: the other symbol of the same key on
// a US keyboard (the toolkit reports the shifted symbol, the stored code names the key), the
// Enter key of the keypad and the back-tab.
constexpr KeyPair kQtAliases[] = {
    {0x0D, Qt::Key_Enter},     {0x09, Qt::Key_Backtab},     {0x31, Qt::Key_Exclam},
    {0x32, Qt::Key_At},        {0x33, Qt::Key_NumberSign},  {0x34, Qt::Key_Dollar},
    {0x35, Qt::Key_Percent},   {0x36, Qt::Key_AsciiCircum}, {0x37, Qt::Key_Ampersand},
    {0x39, Qt::Key_ParenLeft}, {0x30, Qt::Key_ParenRight},  {0xBA, Qt::Key_Colon},
    {0xBB, Qt::Key_Equal},     {0xBC, Qt::Key_Less},        {0xBD, Qt::Key_Underscore},
    {0xBE, Qt::Key_Greater},   {0xBF, Qt::Key_Question},    {0xC0, Qt::Key_AsciiTilde},
    {0xDB, Qt::Key_BraceLeft}, {0xDC, Qt::Key_Bar},         {0xDD, Qt::Key_BraceRight},
    {0xDE, Qt::Key_QuoteDbl},  {0x5B, Qt::Key_Super_L},     {0x5C, Qt::Key_Super_R},
};

// Stored codes that only convert towards the toolkit: the keypad's own codes, the right-hand
// Windows key, and the left and right variants of the modifier keys.
constexpr KeyPair kVirtualKeyAliases[] = {
    {0x5C, Qt::Key_Meta},    {0x6B, Qt::Key_Plus},  {0x6D, Qt::Key_Minus}, {0x6E, Qt::Key_Period},
    {0x6F, Qt::Key_Slash},   {0xA0, Qt::Key_Shift}, {0xA1, Qt::Key_Shift}, {0xA2, Qt::Key_Control},
    {0xA3, Qt::Key_Control}, {0xA4, Qt::Key_Alt},   {0xA5, Qt::Key_Alt},
};

// The hash for toolkit keys is keyed by int because many Qt::Key values, such as Key_Escape, do
// not fit into 16 bits.
struct KeyTables {
  QHash<quint16, Qt::Key> toQt;
  QHash<int, quint16> toVirtual;
};

// An insert replaces an earlier entry with the same key, so a row added to the lists must not
// reuse a left-hand value of its direction unless it is meant to win.
KeyTables buildTables() {
  KeyTables tables;
  auto addBothWays = [&tables](quint16 virtualKey, Qt::Key qtKey) {
    tables.toQt.insert(virtualKey, qtKey);
    tables.toVirtual.insert(qtKey, virtualKey);
  };
  // Letter codes are the uppercase ASCII values: 'C' is 0x43, two past 'A', and becomes Key_A + 2,
  // which is Key_C.
  for (quint16 letter = 'A'; letter <= 'Z'; ++letter)
    addBothWays(letter, static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')));
  for (quint16 digit = '0'; digit <= '9'; ++digit)
    addBothWays(digit, static_cast<Qt::Key>(Qt::Key_0 + (digit - '0')));
  // With n = 4 this pairs 0x74 with Key_F5; the last pass pairs 0x87 with Key_F24.
  for (quint16 n = 0; n < 24; ++n)  // F1 to F24
    addBothWays(0x70 + n, static_cast<Qt::Key>(Qt::Key_F1 + n));
  for (const KeyPair &pair : kKeyPairs) addBothWays(pair.virtualKey, pair.qtKey);
  // One way only: entered in toQt as well, Key_Enter would replace Key_Return for 0x0D.
  for (const KeyPair &alias : kQtAliases) tables.toVirtual.insert(alias.qtKey, alias.virtualKey);
  // One way only: entered in toVirtual as well, 0x6B would replace 0xBB as the code of Key_Plus.
  for (const KeyPair &alias : kVirtualKeyAliases) tables.toQt.insert(alias.virtualKey, alias.qtKey);
  // Code 0x61 gives Key_1, but Key_1 is stored as 0x31, so a keypad digit comes back as the main
  // one.
  for (quint16 n = 0; n <= 9; ++n)  // keypad digits
    tables.toQt.insert(0x60 + n, static_cast<Qt::Key>(Qt::Key_0 + n));
  return tables;
}

// The static local is built on the first call, and its initialisation is thread-safe; later calls
// return the same constant tables.
const KeyTables &keyTables() {
  static const KeyTables tables = buildTables();
  return tables;
}

}  // namespace

Qt::Key VirtualKeyToQtKey(quint16 virtualKey) {
  return keyTables().toQt.value(virtualKey, Qt::Key_unknown);
}

// Expects the bare key: a value with modifier bits still combined into it matches no entry and
// gives 0.
quint16 QtKeyToVirtualKey(int qtKey) {
  return keyTables().toVirtual.value(qtKey, 0);
}

QKeyCombination VirtualKeyCombination(quint16 virtualKey, bool shift, bool ctrl, bool alt) {
  const Qt::Key key = VirtualKeyToQtKey(virtualKey);
  // Returns before the flags are read, so an unknown code never yields a combination of modifiers
  // alone.
  if (key == Qt::Key_unknown)
    return QKeyCombination(Qt::NoModifier, static_cast<Qt::Key>(0));
  Qt::KeyboardModifiers modifiers;
  modifiers.setFlag(Qt::ShiftModifier, shift);
  modifiers.setFlag(Qt::ControlModifier, ctrl);
  modifiers.setFlag(Qt::AltModifier, alt);
  return QKeyCombination(modifiers, key);
}

}  // namespace quillon
