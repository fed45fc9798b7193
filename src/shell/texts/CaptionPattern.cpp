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

}  // namespace quillon
