/*
 * Splits the text at its points and lowers each number by one. An empty component, as in "1..2",
 * throws, and no partial path is returned.
 */
#include "model/base/IndexPath.h"

#include <QStringList>

#include <stdexcept>

namespace quillon {

std::vector<int32_t> ParseIndexPath(const QString &numberText) {
  std::vector<int32_t> path;
  if (numberText.isEmpty())
    return path;
  for (const QString &component : numberText.split(u'.')) {
    bool ok = false;
    const int value = component.toInt(&ok);
    if (!ok)
      throw std::invalid_argument("'" + component.toStdString() + "' is not a valid integer value");
    path.push_back(value - 1);
  }
  return path;
}

}  // namespace quillon
