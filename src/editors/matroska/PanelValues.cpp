#include "editors/matroska/PanelValues.h"

#include "model/base/BitHexTexts.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/time/TimeTexts.h"

namespace quillon {

namespace {

const QString kKeptHint = QStringLiteral(" The last valid value is kept.");

}  // namespace

TTypedValue JudgeTimeText(const QString &text) {
  const int format = DetectTimeFormat(text);
  if (format == TimeFormat::None)
    return TTypedValue::Invalid(
        QStringLiteral("\"%1\" is no time (HH:MM:SS.nnnnnnnnn, HH:MM:SS.mmm, H:MM:SS, M:SS, seconds or "
                       "minutes with \"m\").")
                .arg(text.left(40)) +
        kKeptHint);
  // The shapes allow more digits than a 64-bit time holds; such a time must not become 0.
  if (!ParseTimeText(text))
    return TTypedValue::Invalid(QStringLiteral("The time \"%1\" is too large.").arg(text.left(40)) + kKeptHint);
  TTypedValue result = TTypedValue::Valid(text);
  result.ns = TimeToNs(text, format);
  result.exact = IsExactTimeFormat(text, TimeFormat::Nanos);
  result.value = result.exact ? text : NsToTime(TimeFormat::Nanos, result.ns);
  return result;
}

TTypedValue JudgeUIDText(const QString &text, bool emptyAllowed) {
  if (text.isEmpty()) {
    if (emptyAllowed)
      return TTypedValue::Valid(text);
    return TTypedValue::Invalid(QStringLiteral("A UID is needed here.") + kKeptHint);
  }
  if (!IsUIDSet(text))
    return TTypedValue::Invalid(
        QStringLiteral("\"%1\" is no UID: a number from 1 to 18446744073709551615 without a leading 0.")
                .arg(text.left(40)) +
        kKeptHint);
  return TTypedValue::Valid(text);
}

TTypedValue JudgeUniqueUID(const QString &text, bool emptyAllowed, const TMkChapters &set, const QString &ownUID) {
  TTypedValue result = JudgeUIDText(text, emptyAllowed);
  if (!result.valid || text.isEmpty())
    return result;
  const int uses = CountUIDUses(set, text) - (text == ownUID ? 1 : 0);
  if (uses > 0)
    return TTypedValue::Invalid(QStringLiteral("The UID %1 is used by another edition or chapter.").arg(text) +
                                kKeptHint);
  return result;
}

TTypedValue JudgeSegmentUID(const QString &text) {
  const int shape = SegmentUIDFormat(text);
  if (shape == 0)
    return TTypedValue::Invalid(QStringLiteral("A segment UID has 16 bytes: 32 hex digits, as pairs separated by "
                                               "blanks, or as pairs written 0x..") +
                                kKeptHint);
  return TTypedValue::Valid(shape == 1 ? QString() : NormalizeSegmentUID(text, shape));
}

TTypedValue JudgeHexData(const QString &text) {
  if (HexTextFormat(text, true) == 0)
    return TTypedValue::Invalid(
        QStringLiteral("No hex data: whole bytes as hex digits, pairs separated by blanks, or pairs written 0x..") +
        kKeptHint);
  return TTypedValue::Valid(text);
}

int CountUIDUses(const TMkChapters &set, const QString &uid) {
  int uses = 0;
  auto scan = [&](auto &self, const TOwnedList<TChapterAtom> &list) -> void {
    for (const TChapterAtom *atom : list) {
      if (atom->ChapterUID == uid)
        ++uses;
      self(self, atom->Chapters);
    }
  };
  for (const TEditionEntry *edition : set.Editions) {
    if (edition->EditionUID == uid)
      ++uses;
    scan(scan, edition->Chapters);
  }
  return uses;
}

}  // namespace quillon
