// Language names in the interface language. The tables name every language in English; the
// languages the program offers first (the often-used rows that open the language table) have
// captions in the catalogue, as the interface-language box names English, German and Italian,
// so the window's language boxes and lists name them in the interface language. Every other
// language keeps the tables' English name.
#pragma once

#include <QString>

namespace quillon {

struct TLanguage;

// The name of a language row in the interface language; empty for no row.
QString InterfaceLanguageName(const TLanguage *row);

}  // namespace quillon
