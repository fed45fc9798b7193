/*
 * Turns typed texts into the value to store or a reason for refusing it, and finds out which UIDs
 * a chapter set already uses. The UID checks build on one another: the form is judged first, then
 * the uses in the given scope are counted, and replacements come from the same count.
 * TValuesBeforeEdit stands apart and remembers, per field, what stood there before typing began.
 */
#include "editors/matroska/PanelValues.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/BitHexTexts.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/time/TimeTexts.h"
#include "services/editors/typing/TypedTimes.h"

namespace quillon {

namespace {

// The status bar says why a typed value is refused with the words of the box that leaving the
// field shows, so that both speak the interface language and say the same.
QString Refusal(Dlg title, const QString &why) {
  return GetDlgText(title) + QStringLiteral(": ") + why + QLatin1Char(' ') +
         GetDlgText(Dlg::LastValidValueKept);
}

// Cuts long input to 40 characters to keep the message short, and ends with the blank that
// separates it from the words that follow.
QString Quoted(const QString &text) {
  return QLatin1Char('"') + text.left(40) + QStringLiteral("\" ");
}

}  // namespace

TTypedValue JudgeTimeText(const QString &text) {
  // One reading for the check and the value stored: a time the check took is never stored as
  // another (32-bit fields, a time past the largest one taken as 0).
  const TTypedTime time = ReadTypedTime(text);
  if (!time.ns)
    return TTypedValue::Invalid(time.reason);
  TTypedValue result = TTypedValue::Valid(text);
  result.ns = *time.ns;
  // A text already in the nine-digit form is stored unchanged; other accepted shapes are rewritten
  // to that form from the nanoseconds read.
  result.exact = IsExactTimeFormat(text, TimeFormat::Nanos);
  result.value = result.exact ? text : NsToTime(TimeFormat::Nanos, result.ns);
  return result;
}

TTypedValue JudgeUIDText(const QString &text, bool emptyAllowed) {
  if (text.isEmpty() && emptyAllowed)
    return TTypedValue::Valid(text);
  if (!IsUIDSet(text))
    return TTypedValue::Invalid(
        Refusal(Dlg::InvalidUid, (text.isEmpty() ? QString() : Quoted(text)) + GetDlgText(Dlg::UidRange)));
  return TTypedValue::Valid(text);
}

TTypedValue JudgeUniqueUID(const QString &text, bool emptyAllowed, const TUIDScope &scope,
                           const QString &ownUID) {
  TTypedValue result = JudgeUIDText(text, emptyAllowed);
  if (!result.valid || text.isEmpty())
    return result;
  // The element's own use does not count. Retyping its own 7 gives 1 - 1 = 0 and passes; if
  // another element has 7 too, 2 - 1 = 1 refuses it.
  const int uses = CountUIDUses(scope, text) - (text == ownUID ? 1 : 0);
  if (uses > 0)
    return TTypedValue::Invalid(
        Refusal(Dlg::DuplicateUid, Quoted(text) + GetDlgText(Dlg::EnteredUidPresent)));
  return result;
}

TTypedValue JudgeSegmentUID(const QString &text) {
  const int shape = SegmentUIDFormat(text);
  if (shape == 0)
    return TTypedValue::Invalid(Refusal(Dlg::InvalidHexUid, GetDlgText(Dlg::HexUid16Bytes128)));
  // Shape 1 stores an empty value, the other accepted shapes their normalised digits.
  return TTypedValue::Valid(shape == 1 ? QString() : NormalizeSegmentUID(text, shape));
}

TTypedValue JudgeHexData(const QString &text) {
  if (HexTextFormat(text, true) == 0)
    return TTypedValue::Invalid(Refusal(
        Dlg::InvalidHexData,
        GetDlgText(Dlg::HexDataSpecifiedUsingFormats) + QStringLiteral(" 11aaFF, 11 aa FF, 0x11 0xaa 0xFF")));
  return TTypedValue::Valid(text);
}

// UIDs are compared as texts. Chapters are searched at every depth, and a chapter scope without an
// edition counts 0.
int CountUIDUses(const TUIDScope &scope, const QString &uid) {
  int uses = 0;
  auto scan = [&](auto &self, const TOwnedList<TChapterAtom> &list) -> void {
    for (const TChapterAtom *atom : list) {
      if (atom->ChapterUID == uid)
        ++uses;
      self(self, atom->Chapters);
    }
  };
  if (scope.chapterUIDs) {
    if (scope.edition)
      scan(scan, scope.edition->Chapters);
    return uses;
  }
  for (const TEditionEntry *edition : scope.set.Editions)
    if (edition->EditionUID == uid)
      ++uses;
  return uses;
}

// Looks through the editions and the chapters of every edition, which is stricter than either
// scope alone, so the result fits both kinds of element.
QString UnusedUID(const TMkChapters &set) {
  const auto used = [&set](const QString &uid) {
    if (CountUIDUses(TUIDScope::Editions(set), uid) > 0)
      return true;
    for (const TEditionEntry *edition : set.Editions)
      if (CountUIDUses(TUIDScope::ChaptersOf(set, edition), uid) > 0)
        return true;
    return false;
  };
  QString uid = NewChapterUID();
  while (used(uid)) uid = NewChapterUID();
  return uid;
}

QString RefusedUIDReplacement(const QString &stored, bool emptyAllowed, const TUIDScope &scope) {
  // A count of exactly 1 is the element itself; 2 or more means a duplicate, which is not kept.
  if (stored.isEmpty() ? emptyAllowed : IsUIDSet(stored) && CountUIDUses(scope, stored) == 1)
    return stored;
  return UnusedUID(scope.set);
}

void TValuesBeforeEdit::Begin(const void *field, const QString *target, const QString &value) {
  const auto held = m_held.find(field);
  // Later keystrokes leave the first value alone. A different target means the field now shows
  // another element, so the old value is replaced.
  if (held == m_held.end() || held->second.target != target)
    m_held[field] = {target, value};
}

QString TValuesBeforeEdit::Before(const void *field, const QString *target, const QString &current) const {
  const auto held = m_held.find(field);
  return held != m_held.end() && held->second.target == target ? held->second.value : current;
}

void TValuesBeforeEdit::End(const void *field) {
  m_held.erase(field);
}

void TValuesBeforeEdit::Clear() {
  m_held.clear();
}

}  // namespace quillon
