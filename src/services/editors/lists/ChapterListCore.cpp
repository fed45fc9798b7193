/*
 * Keeps a flat list of chapters and carries out the edits on it: adding, moving, deleting,
 * pasting, and shifting, stretching, cutting or generating times. Structural changes go through
 * insertRows, moveRow, RemoveRow or Clear, which wrap the change in the matching begin and end
 * hooks; Renumber then rewrites the numbers and announces the rows. The time tools resolve their
 * rows with RangeRows, and those that can fail check every time before they change the first one.
 * Rows are held by pointer, so a chapter keeps its address while others come and go, which the
 * clipboard shared between lists depends on.
 */
#include "services/editors/lists/ChapterListCore.h"

#include "model/time/TimeShift.h"
#include "model/time/TimeTexts.h"

#include <algorithm>
#include <limits>

namespace quillon {

namespace {

constexpr int64_t kMaxNs = std::numeric_limits<int64_t>::max();

// a + b without overflow: the result stops at the ends of the 64-bit range.
int64_t SaturatedAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // An overflow needs two values of the same sign, so the sign of b tells at which end the sum
  // stops.
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? kMaxNs : std::numeric_limits<int64_t>::min();
  return sum;
}

}  // namespace

void TChapData::SetTime(int64_t ns) {
  TimeNs = ns < 0 ? 0 : ns;
  TimeText = NsToTime(TimeFormat::Millis, TimeNs);
}

// A negative textIndex stores the time without a text. Otherwise Extra grows with empty texts
// until the index exists.
void TChapData::SetExtraTime(int64_t ns, int textIndex) {
  ExtraNs = ns < 0 ? 0 : ns;
  if (textIndex < 0)
    return;
  while (Extra.size() <= textIndex) Extra.append(QString());
  Extra[textIndex] = NsToTime(TimeFormat::Millis, ExtraNs);
}

// The clipboard outlives this list and holds plain pointers to it and its chapter, so they are
// dropped here.
TChapterList::~TChapterList() {
  if (m_clipboard && m_clipboard->List == this)
    m_clipboard->Clear();
}

TChapData *TChapterList::At(int row) const {
  if (row < 0 || row >= Count())
    return nullptr;
  return m_rows[size_t(row)].get();
}

// Compares addresses without reading through the pointer, so it can also answer for a chapter that
// has left the list.
int TChapterList::RowOf(const TChapData *chapter) const {
  if (!chapter)
    return -1;
  for (int row = 0; row < Count(); ++row)
    if (m_rows[size_t(row)].get() == chapter)
      return row;
  return -1;
}

// Empty ranges are dropped here, so callers may pass 0 to -1 for an empty list without checking.
void TChapterList::AnnounceChanged(int first, int last) {
  if (Hooks.changed && first <= last && first >= 0)
    Hooks.changed(first, last);
}

void TChapterList::forgetClipboardChapter(const TChapData *chapter) {
  if (m_clipboard && m_clipboard->Chapter == chapter)
    m_clipboard->Clear();
}

void TChapterList::Renumber(int row) {
  row = std::max(row, 0);
  for (int i = row; i < Count(); ++i) m_rows[size_t(i)]->Number = QString::number(i + 1);
  AnnounceChanged(row, Count() - 1);
}

void TChapterList::insertRows(int row, std::vector<std::unique_ptr<TChapData>> chapters) {
  if (chapters.empty())
    return;
  const int count = int(chapters.size());
  // The hook takes an inclusive range: 3 chapters at row 2 are announced as rows 2 to 4. It must
  // run before the vector changes and endInsert after it, as Qt item models require.
  if (Hooks.beginInsert)
    Hooks.beginInsert(row, row + count - 1);
  m_rows.insert(m_rows.begin() + row, std::make_move_iterator(chapters.begin()),
                std::make_move_iterator(chapters.end()));
  if (Hooks.endInsert)
    Hooks.endInsert();
}

void TChapterList::moveRow(int from, int to) {
  if (from == to)
    return;
  // Qt counts the destination before the move: moving down means "before to + 1".
  if (Hooks.beginMove)
    Hooks.beginMove(from, to > from ? to + 1 : to);
  auto chapter = std::move(m_rows[size_t(from)]);
  m_rows.erase(m_rows.begin() + from);
  // `to` is the final row, counted after the erase: moving row 1 to row 3 announces destination 4
  // but inserts at index 3.
  m_rows.insert(m_rows.begin() + to, std::move(chapter));
  if (Hooks.endMove)
    Hooks.endMove();
}

int TChapterList::Add(int position, const TNewChapterRules &rules) {
  const int focused = m_focused;
  // Without a focused chapter every position becomes 1. Adding after the last chapter does too,
  // which lets the new one get its automatic time.
  if (focused < 0 || (position == 3 && focused == Count() - 1))
    position = 1;
  int row = Count();
  switch (position) {
    case 0:
      row = 0;
      break;
    case 2:
      row = focused;
      break;
    case 3:
      row = focused + 1;
      break;
    default:
      position = 1;
      break;
  }
  auto chapter = std::make_unique<TChapData>();
  int64_t time = 0;
  // A chapter added elsewhere than last starts at 0. With the default step of 300000000000 ns, one
  // added after a chapter at 10 minutes starts at 15 minutes.
  if (position == 1 && rules.AutoTimeLast && !m_rows.empty())
    time = SaturatedAdd(m_rows.back()->TimeNs, rules.AutoTimeDuration);
  chapter->SetTime(time);
  // The texts are filled in before the row joins the list, so a view never shows it half made. The
  // time is set by then, the number is not.
  if (rules.FillTexts)
    rules.FillTexts(*chapter, row);
  std::vector<std::unique_ptr<TChapData>> rows;
  rows.push_back(std::move(chapter));
  insertRows(row, std::move(rows));
  Renumber(row);
  m_focused = row;
  return row;
}

int TChapterList::Insert(int row, std::vector<TChapData> chapters) {
  if (chapters.empty())
    return -1;
  row = std::clamp(row, 0, Count());
  std::vector<std::unique_ptr<TChapData>> rows;
  rows.reserve(chapters.size());
  // Each chapter gets its own allocation, so its address survives later growth of the vector.
  for (TChapData &chapter : chapters) rows.push_back(std::make_unique<TChapData>(std::move(chapter)));
  insertRows(row, std::move(rows));
  Renumber(row);
  m_focused = row;
  return row;
}

int TChapterList::Duplicate() {
  const TChapData *source = FocusedChapter();
  if (!source)
    return -1;
  // The braces copy the chapter before Insert touches the rows. The copy keeps the stretch factor
  // and origins, so it can still be stretched back.
  return Insert(m_focused + 1, {*source});
}

int TChapterList::RemoveRow(int row) {
  if (!At(row))
    return -1;
  // Must come before the erase, while the chapter still exists and its address can be matched with
  // the clipboard's.
  forgetClipboardChapter(At(row));
  if (Hooks.beginRemove)
    Hooks.beginRemove(row, row);
  m_rows.erase(m_rows.begin() + row);
  if (Hooks.endRemove)
    Hooks.endRemove();
  // The row that moved up takes the focus. After the last row was removed it is the new last one,
  // and in an emptied list this is -1.
  const int next = row < Count() ? row : Count() - 1;
  Renumber(std::max(next, 0));
  m_focused = next;
  return next;
}

int TChapterList::Delete(bool autoTimeAdjustment) {
  const int row = m_focused;
  if (!At(row))
    return -1;
  // The shift is the deleted start minus the next one. With starts at 10, 15 and 22 s, deleting
  // the first shifts by -5 s and leaves 10 and 17 s. The times move while the deleted row is still
  // focused, because MoveTimes starts from the focus.
  if (autoTimeAdjustment && At(row + 1))
    MoveTimes(arFromFocused, 0, At(row)->TimeNs - At(row + 1)->TimeNs);
  return RemoveRow(row);
}

int TChapterList::Move(bool up, bool looping) {
  const int from = m_focused;
  if (Count() < 2 || !At(from))
    return -1;
  const int last = Count() - 1;
  int to = up ? from - 1 : from + 1;
  if (to < 0 || to > last) {
    if (!looping)
      return -1;
    to = up ? last : 0;
  }
  moveRow(from, to);
  // Looping past an end shifts every row in between, so all numbers are rewritten.
  Renumber(0);
  m_focused = to;
  return to;
}

int TChapterList::DropMove(int source, int target, TListDropMode mode) {
  if (!At(source) || source == target)
    return -1;
  // A target outside the list, such as -1 for the empty area below the rows, sends the chapter to
  // the end.
  if (!At(target))
    mode = TListDropMode::Nowhere;
  // The insertion point counted in the list as it is before the move.
  int before = Count();
  switch (mode) {
    case TListDropMode::Nowhere:
      before = Count();
      break;
    case TListDropMode::Above:
      before = target;
      break;
    case TListDropMode::Below:
      before = target + 1;
      break;
    case TListDropMode::On:
      // Dropped on a row, the chapter takes that row's place: from 1 onto 4 gives before = 5 and
      // to = 4, from 4 onto 1 gives 1 for both.
      before = target < source ? target : target + 1;
      break;
  }
  // Taking the source out moves the rows behind it up by one, so an insertion point after it
  // shrinks by one.
  const int to = before > source ? before - 1 : before;
  moveRow(source, to);
  Renumber(0);
  m_focused = to;
  return to;
}

bool TChapterList::StepFocus(bool forward, bool looping) {
  if (!At(m_focused))
    return false;
  int next = forward ? m_focused + 1 : m_focused - 1;
  if (next < 0 || next >= Count()) {
    if (!looping)
      return false;
    next = forward ? 0 : Count() - 1;
  }
  // Looping in a list of one chapter comes back to the same row, which counts as no move.
  if (next == m_focused)
    return false;
  m_focused = next;
  return true;
}

void TChapterList::Clear() {
  // The clipboard is emptied while its chapter still exists, as the clear below frees it.
  if (m_clipboard && m_clipboard->List == this)
    m_clipboard->Clear();
  if (Hooks.beginReset)
    Hooks.beginReset();
  m_rows.clear();
  m_focused = -1;
  if (Hooks.endReset)
    Hooks.endReset();
}

// Stores a pointer, not a copy: edits made to the chapter before Paste are pasted too. A cut
// leaves the chapter in place until then.
bool TChapterList::Copy(bool cut) {
  const TChapData *chapter = FocusedChapter();
  if (!chapter || !m_clipboard)
    return false;
  *m_clipboard = {this, chapter, cut};
  return true;
}

int TChapterList::Paste(bool *wasCut) {
  if (!m_clipboard || m_clipboard->IsEmpty() || !m_clipboard->List)
    return -1;
  TChapterList *sourceList = m_clipboard->List;
  const TChapData *source = m_clipboard->Chapter;
  // Checks that the chapter is still in its list before it is read. If not, the clipboard is
  // emptied and nothing is pasted.
  if (sourceList->RowOf(source) < 0) {
    m_clipboard->Clear();
    return -1;
  }
  // Read now, because removing the source row below empties the clipboard.
  const bool cut = m_clipboard->Cut;
  // In an empty list this is -1, so the copy goes in at row 0.
  const int target = At(m_focused) ? m_focused : Count() - 1;
  TChapData copy = *source;
  copy.Number.clear();
  int row = Insert(target + 1, {std::move(copy)});
  const TChapData *pasted = At(row);
  if (cut) {
    // Looked up after the insertion, which may have moved the source down if both rows are in the
    // same list.
    const int sourceRow = sourceList->RowOf(source);
    sourceList->RemoveRow(sourceRow);
    sourceList->Renumber(0);
    m_clipboard->Clear();
    // Removing the source can move the pasted row. With A, B and C, cutting A and pasting after C
    // inserts at row 3, and the copy ends at row 2. The address in `pasted` still finds it.
    row = RowOf(pasted);
    Renumber(0);
  }
  m_focused = row;
  if (wasCut)
    *wasCut = cut;
  return row;
}

TChapterList::TRangeResult TChapterList::RangeRows(int range, int count, int &first, int &last) const {
  // Starts as the empty range 0 to -1, which is what an unknown range code returns.
  first = 0;
  last = -1;
  if (range != arAll && !At(m_focused))
    return TRangeResult::NoStartChapter;
  switch (range) {
    case arAll:
      last = Count() - 1;
      break;
    case arFromFocused:
      first = m_focused;
      last = Count() - 1;
      break;
    case arCountFromFocused:
      first = m_focused;
      // With the focus on row 4 and a count of 3 the range is rows 4 to 6, cut short at the list's
      // end. A count of 0 or less gives an empty range.
      last = count > 0 ? std::min(Count() - 1, m_focused + count - 1) : m_focused - 1;
      break;
    default:
      break;
  }
  return TRangeResult::Rows;
}

// `apply` may change a chapter but must not add or remove rows, since the range is fixed before
// the loop.
bool TChapterList::ForEachInRange(int range, int count, const std::function<void(TChapData &)> &apply) {
  int first = 0, last = -1;
  if (RangeRows(range, count, first, last) == TRangeResult::NoStartChapter)
    return false;
  for (int row = first; row <= last; ++row) apply(*m_rows[size_t(row)]);
  AnnounceChanged(first, last);
  return true;
}

int64_t TChapterList::MovedTime(int64_t time, int64_t shift) {
  // Unlike MoveTimes, which refuses a time that does not fit, this stops at the largest value, and
  // at 0 below.
  return std::max<int64_t>(SaturatedAdd(time, shift), 0);
}

// `rule` sees each time on its own, and SetTime and SetExtraTime rewrite the texts along with the
// times.
void TChapterList::setTimes(TChapData &chapter, const std::function<int64_t(int64_t)> &rule) const {
  chapter.SetTime(rule(chapter.TimeNs));
  if (ExtraTimeText >= 0)
    chapter.SetExtraTime(rule(chapter.ExtraNs), ExtraTimeText);
}

bool TChapterList::TimesFit(int first, int last, const std::function<bool(int64_t)> &fits) const {
  for (int row = std::max(first, 0); row <= last && row < Count(); ++row) {
    const TChapData &chapter = *m_rows[size_t(row)];
    if (!fits(chapter.TimeNs) || (ExtraTimeText >= 0 && !fits(chapter.ExtraNs)))
      return false;
  }
  return true;
}

bool TChapterList::MoveFits(int first, int last, std::optional<int64_t> shift) const {
  // Without a shift the test fails at the first row, but it holds for an empty range, where
  // nothing has to move.
  return TimesFit(first, last, [shift](int64_t time) { return shift && ShiftedTime(time, *shift); });
}

bool TChapterList::MoveTimes(int range, int count, int64_t shift) {
  int first = 0, last = -1;
  // Checking the whole range first gives all or nothing, and it means the results dereferenced
  // below hold a value.
  if (RangeRows(range, count, first, last) == TRangeResult::NoStartChapter || !MoveFits(first, last, shift))
    return false;
  return ForEachInRange(range, count, [this, shift](TChapData &chapter) {
    setTimes(chapter, [shift](int64_t time) { return *ShiftedTime(time, shift); });
  });
}

bool TChapterList::StretchTimes(int range, int count, long double factor, int64_t offset) {
  int first = 0, last = -1;
  if (RangeRows(range, count, first, last) == TRangeResult::NoStartChapter)
    return false;
  // Every time is worked out first: when one does not fit, none changes.
  struct TStretchedRow {
    TStretchedTime time;
    std::optional<TStretchedTime> extra;
  };
  std::vector<TStretchedRow> stretched;
  for (int row = first; row <= last; ++row) {
    const TChapData &chapter = *m_rows[size_t(row)];
    // The previous factor and the origin go in with the new factor, so a further stretch can start
    // from the unstretched time rather than from a rounded result.
    const std::optional<TStretchedTime> time =
        StretchedTime(chapter.TimeNs, chapter.Factor, factor, offset, chapter.TimeOrigin);
    std::optional<TStretchedTime> extra;
    if (ExtraTimeText >= 0)
      extra = StretchedTime(chapter.ExtraNs, chapter.Factor, factor, offset, chapter.ExtraOrigin);
    if (!time || (ExtraTimeText >= 0 && !extra))
      return false;
    stretched.push_back({*time, extra});
  }
  // The iterator advances once per call, so this depends on ForEachInRange visiting the same rows
  // in the same order as the loop above.
  auto next = stretched.cbegin();
  return ForEachInRange(range, count, [this, factor, &next](TChapData &chapter) {
    const TStretchedRow &row = *next++;
    chapter.SetTime(row.time.Time);
    chapter.TimeOrigin = row.time.Origin;
    if (row.extra) {
      chapter.SetExtraTime(row.extra->Time, ExtraTimeText);
      chapter.ExtraOrigin = row.extra->Origin;
    }
    // Both times of a row share this one factor, so it is stored once both have been replaced.
    chapter.Factor = factor;
  });
}

bool TChapterList::CutTimes(int range, int count, int64_t cutStart, int64_t cutEnd) {
  int first = 0, last = -1;
  if (RangeRows(range, count, first, last) == TRangeResult::NoStartChapter)
    return false;
  // An empty or reversed cut removes nothing and counts as done, but a missing start chapter is
  // reported before that.
  if (cutEnd <= cutStart)
    return true;
  // Times at or before the cut start keep their texts as they are.
  return ForEachInRange(range, count, [this, cutStart, cutEnd](TChapData &chapter) {
    if (chapter.TimeNs > cutStart)
      chapter.SetTime(CutTime(chapter.TimeNs, cutStart, cutEnd));
    if (ExtraTimeText >= 0 && chapter.ExtraNs > cutStart)
      chapter.SetExtraTime(CutTime(chapter.ExtraNs, cutStart, cutEnd), ExtraTimeText);
  });
}

// Where a run of new chapters goes (position as Generate takes it) and the time of its first
// chapter (nothing when that is no time).
TChapterList::TRunPlace TChapterList::runPlace(int position, int64_t interval) const {
  const int focused = m_focused;
  if (!At(focused) || (position == 3 && focused == Count() - 1))
    position = 1;
  switch (position) {
    case 0:
      return {0, 0, 0};
    case 2:
      // Before the focused chapter the run begins at that chapter's own time, not one interval
      // earlier.
      return {2, focused, At(focused)->TimeNs};
    case 3:
      return {3, focused + 1, ShiftedTime(At(focused)->TimeNs, interval)};
    default:
      return {1, Count(),
              m_rows.empty() ? std::optional<int64_t>(0) : ShiftedTime(m_rows.back()->TimeNs, interval)};
  }
}

bool TChapterList::GenerateFits(int count, int64_t interval, int position, bool moveTimes) const {
  if (count < 1)
    return true;
  const TRunPlace place = runPlace(position, interval);
  if (!place.start || !RunFits(*place.start, count, interval, false))
    return false;
  // At position 1 no chapter lies behind the run. Elsewhere those from the insertion row on must
  // fit a shift of count × interval, and a product that is no time fails there.
  return !moveTimes || place.position == 1 || MoveFits(place.row, Count() - 1, RunTime(0, count, interval));
}

int TChapterList::Generate(int count, int64_t interval, int position, bool moveTimes,
                           const TNewChapterRules &rules) {
  if (count < 1 || !GenerateFits(count, interval, position, moveTimes))
    return -1;
  // Worked out before the insertion, because it reads the focus and times that the steps below
  // change.
  const TRunPlace place = runPlace(position, interval);
  const int row = place.row;
  std::vector<std::unique_ptr<TChapData>> rows;
  rows.reserve(size_t(count));
  for (int k = 0; k < count; ++k) {
    auto chapter = std::make_unique<TChapData>();
    // Every time of the run was found to fit above.
    chapter->SetTime(*RunTime(*place.start, k, interval));
    if (rules.FillTexts)
      rules.FillTexts(*chapter, row + k);
    rows.push_back(std::move(chapter));
  }
  insertRows(row, std::move(rows));
  Renumber(row);
  const int lastNew = row + count - 1;
  m_focused = lastNew;
  if (moveTimes && place.position != 1) {
    // Three chapters at 10 s intervals before one at 20 s start at 20, 30 and 40 s, and the old
    // one moves by 30 s to 50 s.
    const int64_t shift = *RunTime(0, count, interval);
    for (int i = lastNew + 1; i < Count(); ++i)
      setTimes(*m_rows[size_t(i)], [shift](int64_t time) { return *ShiftedTime(time, shift); });
    // Renumber announced these rows before their times moved, so they are announced again.
    AnnounceChanged(lastNew + 1, Count() - 1);
  }
  return lastNew;
}

// Numbers are left out because they follow from the order of the lines. Name and further texts are
// separated by tabs.
QByteArray TChapterList::ContentText() const {
  QString text;
  for (const std::unique_ptr<TChapData> &chapter : m_rows) {
    text += chapter->TimeText + u'\t' + chapter->Name;
    for (const QString &further : chapter->Extra) text += u'\t' + further;
    text += u'\n';
  }
  return text.toUtf8();
}

int TChapterList::CompareTo(const TChapterList &other, int furtherNames) const {
  if (IsEmpty() && other.IsEmpty())
    return 1;
  int result = 0;
  if (Count() != other.Count()) {
    // The names are still compared after this, so 5 against 7 chapters with a differing second
    // name gives 4 + 8 = 12. If one list is empty there is nothing to compare and 4 stands.
    result = 4;
    if (IsEmpty() || other.IsEmpty())
      return result;
  }
  const int common = std::min(Count(), other.Count());
  for (int row = 0; row < common; ++row) {
    const TChapData &mine = *m_rows[size_t(row)];
    const TChapData &theirs = *other.m_rows[size_t(row)];
    bool differ = mine.Name != theirs.Name;
    // value() returns an empty text past the end of Extra, so a missing further text equals an
    // empty one.
    for (int i = 0; i < furtherNames && !differ; ++i) differ = mine.Extra.value(i) != theirs.Extra.value(i);
    if (differ)
      return result + 8;
  }
  return result == 0 ? 1 : result;
}

}  // namespace quillon
