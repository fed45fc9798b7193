// Character checks the XML writers share.
#pragma once

#include <QStringView>

namespace quillon {

// Whether every character lies from U+0020 up to the surrogates, as in nearly every text a
// chapter or tag holds: such a text needs no cleaning and no character reference. Eight
// characters are compared at once.
bool IsPlainXmlText(QStringView text);

}  // namespace quillon
