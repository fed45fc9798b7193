// The texts the model hands up for the user to read: reasons, damage notes and failures. The
// model cannot see the interface-text catalogues, so each of these texts is also a message of
// the catalogue, under the same name and with the same English wording (ModelTexts.def lists
// them). Whenever the catalogues change language the program hands the messages' current values
// down (SetMdlTexts), and GetMdlText returns them; a program that never translates reads English.
//
// Lookups may come from worker threads; a language switch replaces the values under a lock.
#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

enum class Mdl {
#define QUILLON_MODEL_TEXT(name, english) name,
#include "model/base/ModelTexts.def"
#undef QUILLON_MODEL_TEXT
};

inline constexpr int MdlTextCount = 0
#define QUILLON_MODEL_TEXT(name, english) +1
#include "model/base/ModelTexts.def"
#undef QUILLON_MODEL_TEXT
    ;

// The current value of a text: the translation handed down, else the English text.
QString GetMdlText(Mdl text);
// The built-in English value of a text.
QString EnglishMdlText(Mdl text);

// Replaces the current values of every text in one step: element i for the text whose value is
// i. Any other number of values (an empty list among them) gives the English texts.
void SetMdlTexts(const QStringList &texts);

}  // namespace quillon
