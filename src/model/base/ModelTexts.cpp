/*
 * Looks a text up by its enum value, in the list handed down when there is one, else in the
 * built-in English table; both follow the order of ModelTexts.def.
 */
#include "model/base/ModelTexts.h"

#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

namespace quillon {

namespace {

constexpr const char *kEnglish[] = {
#define QUILLON_MODEL_TEXT(name, english) english,
#include "model/base/ModelTexts.def"
#undef QUILLON_MODEL_TEXT
};
static_assert(std::size(kEnglish) == size_t(MdlTextCount));

struct CurrentTexts {
  QReadWriteLock lock;
  QStringList texts;  // empty while English
};

CurrentTexts &currentTexts() {
  static CurrentTexts current;
  return current;
}

}  // namespace

QString EnglishMdlText(Mdl text) {
  return QString::fromUtf8(kEnglish[int(text)]);
}

QString GetMdlText(Mdl text) {
  CurrentTexts &current = currentTexts();
  {
    QReadLocker locker(&current.lock);
    if (!current.texts.isEmpty())
      return current.texts.at(int(text));
  }
  return EnglishMdlText(text);
}

void SetMdlTexts(const QStringList &texts) {
  CurrentTexts &current = currentTexts();
  QWriteLocker locker(&current.lock);
  // A list of the wrong size is dropped whole, so a non-empty one has an element for every Mdl
  // value and the lookup stays in range.
  current.texts = texts.size() == MdlTextCount ? texts : QStringList();
}

}  // namespace quillon
