/*
 * Turns a caption pattern into text in the current language in one pass from left to right,
 * copying literal stretches and looking up each braced name in the catalogue.
 */
#include "shell/texts/CaptionPattern.h"

#include "headless/texts/TextCatalogue.h"

#include <algorithm>

namespace quillon {

QString ComposeInterfaceText(CaptionPattern pattern) {
  const std::string_view rest = pattern.text();
  QString text;
  size_t at = 0;
  while (at < rest.size()) {
    if (rest[at] == '{') {
      // No check for a missing brace: CaptionPattern's constructor has already refused such a
      // pattern when compiling.
      const size_t close = rest.find('}', at);
      text += GetCmpText(CaptionNumberNamed(rest.substr(at + 1, close - at - 1)));
      at = close + 1;
      continue;
    }
    const size_t next = std::min(rest.find('{', at), rest.size());
    text += QString::fromUtf8(rest.data() + at, qsizetype(next - at));
    at = next;
  }
  return text;
}

QString ComposeInterfaceText(const QString &pattern) {
  QString text;
  for (qsizetype at = 0; at < pattern.size();) {
    if (pattern[at] == u'{') {
      const qsizetype close = pattern.indexOf(u'}', at);
      // A run-time pattern is unchecked: an unclosed brace ends the text here, keeping what came
      // before.
      if (close < 0)
        break;
      const QString name = pattern.mid(at + 1, close - at - 1);
      bool isNumber = false;
      const int number = name.toInt(&isNumber);
      // "{16}:" gives the name "16", so caption 16 is followed by ":"; an unknown name yields
      // number 0.
      text += GetCmpText(isNumber ? number : CaptionNumberNamed(name.toStdString()));
      at = close + 1;
      continue;
    }
    qsizetype next = pattern.indexOf(u'{', at);
    if (next < 0)
      next = pattern.size();
    text += pattern.mid(at, next - at);
    at = next;
  }
  return text;
}

}  // namespace quillon
