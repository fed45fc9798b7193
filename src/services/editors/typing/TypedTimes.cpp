/*
 * Parses a typed time once and pairs a failure with its refusal text. Each refusal opens with
 * TypedTimeRefusalStart, quotes at most 40 characters of the text and ends by saying that the old
 * value stays.
 */
#include "services/editors/typing/TypedTimes.h"

#include "headless/texts/TextCatalogue.h"
#include "model/time/TimeTexts.h"

namespace quillon {

TTypedTime ReadTypedTime(const QString &text) {
  TTypedTime result;
  result.ns = ParseTypedTime(text);
  // A recognised shape that still fails to parse counts as a time too large.
  if (!result.ns)
    result.reason = TypedTimeRefusal(text, DetectTimeFormat(text) != TimeFormat::None);
  return result;
}

QString TypedTimeRefusal(const QString &text, bool tooLarge) {
  const QString why = tooLarge ? GetDlgText(Dlg::TimeTooLarge)
                               : GetDlgText(Dlg::TimeFormatHhMmSs) +
                                     QStringLiteral(" (HH:MM:SS.nnnnnnnnn, H:MM:SS, M:SS, 120, 7m)");
  return TypedTimeRefusalStart() + text.left(40) + QStringLiteral("\" ") + why + QLatin1Char(' ') +
         GetDlgText(Dlg::LastValidValueKept);
}

QString TypedTimeRefusalStart() {
  return GetDlgText(Dlg::IncorrectTimeFormat) + QStringLiteral(": \"");
}

}  // namespace quillon
