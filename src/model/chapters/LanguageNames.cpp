#include "model/chapters/LanguageNames.h"

#include "model/language/LanguageCodes.h"

#include <QRegularExpression>

namespace quillon {

namespace {

// Whether a text is a language tag as MediaInfo prints one: valid, and already in the normal
// letter case, so that a name's first word ("Intro", "Act") is not taken for one.
bool isPrintedLanguageTag(QStringView text) {
  const QString tag = text.toString();
  return !tag.isEmpty() && NormalizeLanguageTag(tag) == tag;
}

}  // namespace

QList<TLanguageName> SplitLanguageNames(const QString &text) {
  // A possible further name: the part sign, then what may be a tag, then its colon.
  static const QRegularExpression nextName(QStringLiteral(R"( [/-] ([A-Za-z0-9-]+):)"));
  QList<TLanguageName> names;
  qsizetype nameStart = 0;
  QString language;
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  if (colon == 0 || (colon > 0 && isPrintedLanguageTag(QStringView(text).first(colon)))) {
    language = text.left(colon);
    nameStart = colon + 1;
  }
  QRegularExpressionMatchIterator it = nextName.globalMatch(text, nameStart);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    if (!isPrintedLanguageTag(match.capturedView(1)))
      continue;
    names.append({language, text.mid(nameStart, match.capturedStart() - nameStart)});
    language = match.captured(1);
    nameStart = match.capturedEnd();
  }
  names.append({language, text.mid(nameStart)});
  return names;
}

}  // namespace quillon
