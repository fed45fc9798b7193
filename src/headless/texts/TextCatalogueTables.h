// The built-in English texts of the three catalogues, generated at build time from
// catalogue/Texts.tsv. Entry n of a catalogue is element n - 1. Only the catalogue unit and
// its tests read these tables; everything else asks for texts through GetCmpText and friends.
#pragma once

#include <array>
#include <string_view>

namespace quillon {

inline constexpr int CmpTextCount = 972;  // captions, labels, hints, list and menu items
inline constexpr int DlgTextCount = 858;  // messages, dialog titles and questions
inline constexpr int HlpTextCount = 273;  // help texts for the status bar and hints

namespace text_tables {

// UTF-8, exactly as shipped; "??" marks a reserved number without a text of its own.
extern const std::array<std::string_view, CmpTextCount> EnglishCmp;
extern const std::array<std::string_view, DlgTextCount> EnglishDlg;
extern const std::array<std::string_view, HlpTextCount> EnglishHlp;

}  // namespace text_tables
}  // namespace quillon
