// What a time typed into a field means: the value it stores, or why it stores none. One reading
// serves the check and the store, so a field never keeps a value other than the one it judged.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace quillon {

struct TTypedTime {
  std::optional<int64_t> ns;  // the time, when the text is one the fields take
  QString reason;             // why it is refused (empty when it is taken)
};

// A time text in any shape the time fields take ("00:01:02.500", "1:02:03", "2:03", "62.5",
// "62", "7m", ...). A text of another shape or a time past the largest one is refused with the
// words of the box that leaving a time field shows, in the interface language; the field keeps
// the value it held before the edit.
TTypedTime ReadTypedTime(const QString &text);
// The reason ReadTypedTime gives for a refused `text`: a time too large to hold, or a text of
// no shape the time fields take.
QString TypedTimeRefusal(const QString &text, bool tooLarge);
// How every such reason starts, so that a status bar still showing one is told apart.
QString TypedTimeRefusalStart();

}  // namespace quillon
