// Caption patterns: caption names in braces among literal text, e.g. "{Chapter} 2" is the
// caption Chapter followed by " 2" and "{Title} / {Episode}" joins two captions. Patterns are
// written into tables of the code and checked when compiling: a name that is not a caption, or
// a brace without its partner, does not build.
#pragma once

#include "headless/texts/CaptionNameIndex.h"

#include <QString>

#include <string_view>

namespace quillon {

// Number of the caption with this name; 0 when no caption has it.
constexpr int CaptionNumberNamed(std::string_view name) {
  const auto &index = text_tables::CaptionsByName;
  size_t low = 0;
  size_t high = index.size();
  while (low < high) {
    const size_t middle = (low + high) / 2;
    if (index[middle].name < name)
      low = middle + 1;
    else
      high = middle;
  }
  return low < index.size() && index[low].name == name ? static_cast<int>(index[low].caption) : 0;
}

// Whether every brace of the pattern encloses a caption name.
constexpr bool IsCaptionPattern(std::string_view pattern) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '}')
      return false;
    if (pattern[i] != '{')
      continue;
    const size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos || CaptionNumberNamed(pattern.substr(i + 1, close - i - 1)) == 0)
      return false;
    i = close;
  }
  return true;
}

class CaptionPattern {
public:
  // Only from a literal, so that the check runs when compiling.
  consteval CaptionPattern(const char *pattern) : pattern_(pattern) {
    if (!IsCaptionPattern(pattern))
      throw "every {Name} of a caption pattern must name a caption";
  }
  const char *text() const { return pattern_; }

private:
  const char *pattern_;
};

// The pattern in the current language: every "{Name}" becomes that caption's current text.
QString ComposeInterfaceText(CaptionPattern pattern);
// The same for a pattern put together at run time; it may also name a caption by its number
// ("{16}:"), as patterns built from numbers kept in data do.
QString ComposeInterfaceText(const QString &pattern);

}  // namespace quillon
