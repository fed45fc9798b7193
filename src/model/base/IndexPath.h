// Dotted 1-based position texts ("1.2.3", the number text of a chapter or tag element) and the
// 0-based index paths they stand for.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace quillon {

// "1.2.3" gives {0, 1, 2}; an empty text gives an empty path. A component that is not a
// decimal number raises std::invalid_argument with a readable message.
std::vector<int32_t> ParseIndexPath(const QString &numberText);

}  // namespace quillon
