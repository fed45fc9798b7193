// What a value typed into a field of the Matroska editor's panels means: the value the model
// takes, or why it takes none. The panels store a typed value only when it is valid, so the
// chapter set never holds a value that its XML writer would write and a reader refuse; an
// invalid text only colours its field and says why in the status bar. Headless, so the rules
// are tested without widgets.
#pragma once

#include <QString>

#include <cstdint>
#include <map>

namespace quillon {

class TEditionEntry;
class TMkChapters;

struct TTypedValue {
  bool valid = false;
  QString value;       // what the model stores (normalised where the field says so)
  int64_t ns = 0;      // times: the value in nanoseconds
  bool exact = false;  // times: the text is the model's own nine-digit form
  QString reason;      // why an invalid text is refused (empty when valid)

  static TTypedValue Valid(const QString &value) { return {true, value, 0, false, {}}; }
  static TTypedValue Invalid(const QString &reason) { return {false, {}, 0, false, reason}; }
};

// A chapter time in any shape the time texts accept; an empty text is no time.
TTypedValue JudgeTimeText(const QString &text);
// A decimal UID from 1 to 2^64-1 without a leading 0; an empty text is valid when allowed.
TTypedValue JudgeUIDText(const QString &text, bool emptyAllowed);
// Where a UID must be unique, by the rule a file is read with: an EditionUID among the editions
// of the set, a ChapterUID among the chapters of its edition (the same chapter may stand in
// several editions, and an edition may have the number of a chapter).
struct TUIDScope {
  const TMkChapters &set;
  bool chapterUIDs = false;
  const TEditionEntry *edition = nullptr;  // with `chapterUIDs`: the edition whose chapters count

  static TUIDScope Editions(const TMkChapters &set) { return {set, false, nullptr}; }
  static TUIDScope ChaptersOf(const TMkChapters &set, const TEditionEntry *edition) {
    return {set, true, edition};
  }
};

// As JudgeUIDText, and not used in `scope` by an element other than the one whose UID is
// `ownUID` now.
TTypedValue JudgeUniqueUID(const QString &text, bool emptyAllowed, const TUIDScope &scope,
                           const QString &ownUID);
// A 128-bit segment UID in one of its four notations, stored as 32 plain hex digits; empty is
// valid (no segment UID).
TTypedValue JudgeSegmentUID(const QString &text);
// Hex data in whole bytes, in one of the four notations; empty is valid.
TTypedValue JudgeHexData(const QString &text);

// How often a UID is used in `scope` (nested chapters included).
int CountUIDUses(const TUIDScope &scope, const QString &uid);
// A UID that no edition or chapter of the set uses yet.
QString UnusedUID(const TMkChapters &set);
// What an element's UID field shows after a typed text was refused: the element's stored UID
// when it is sound (valid, used in `scope` by this element only; empty too when `emptyAllowed`),
// so that tags and links pointing at it keep matching; otherwise a new unused UID.
QString RefusedUIDReplacement(const QString &stored, bool emptyAllowed, const TUIDScope &scope);

// The values the panels' fields held before the edit going on in them began. A field stores each
// valid text while it is typed (so the tree shows it at once); a refused text gives back the
// value from before the edit, never one typed on the way to it ("00:01" on the way to
// "00:01:3O"). An edit begins with the first change typed into a field and ends when the field
// is left or the panel is filled anew.
class TValuesBeforeEdit {
public:
  // Keeps `value` as what `field` held for the stored value at `target`, unless an edit of it is
  // going on already.
  void Begin(const void *field, const QString *target, const QString &value);
  // What `field` held for `target` before its edit began; `current` when none is going on.
  QString Before(const void *field, const QString *target, const QString &current) const;
  void End(const void *field);
  void Clear();

private:
  struct THeld {
    const QString *target;
    QString value;
  };
  std::map<const void *, THeld> m_held;
};

}  // namespace quillon
