// Conversion between the stored key codes of the hotkeys file (Windows virtual-key codes, kept so
// that files stay exchangeable) and the toolkit's key values.
#pragma once

#include <QtCore/qnamespace.h>

namespace quillon {

// The toolkit key of a stored key code; Qt::Key_unknown when the code has no key here (0 included).
Qt::Key VirtualKeyToQtKey(quint16 virtualKey);

// The stored key code of a toolkit key; 0 when the key cannot be stored. Keypad keys give the
// code of the main-keyboard key with the same meaning (the keypad modifier is not part of a
// hotkey), and the symbols of shifted digit keys give the digit's code (US layout; the asterisk
// keeps the keypad's multiply code).
quint16 QtKeyToVirtualKey(int qtKey);

// The key combination of a stored key and its three modifier flags; an empty combination
// (Qt::Key(0), no modifiers) for key 0 or a code without a toolkit key.
QKeyCombination VirtualKeyCombination(quint16 virtualKey, bool shift, bool ctrl, bool alt);

}  // namespace quillon
