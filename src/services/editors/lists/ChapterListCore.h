// The flat chapter list of the list editors (OGG/OGM, multiAVCHD): one chapter per row, in list
// order (times need not ascend), with the number, time text and name the list shows, the start
// in nanoseconds and the stretch factor last applied. The list is the whole model of an editor
// tab; a view's item model reads it directly and follows its changes through the hooks.
//
// Every operation keeps three rules: a chapter's number is its position + 1 and is rewritten
// after every insertion, removal or move; its time and time text always change together; a time
// an operation would make negative becomes 0. The focused row is the list's own (the editor puts
// it into its view), so that every operation can be run and checked without a window.
#pragma once

#include "model/time/TimeStretch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillon {

// One chapter of a flat list.
struct TChapData {
  QString Number;    // position + 1
  QString TimeText;  // HH:MM:SS.mmm of TimeNs
  QString Name;
  int64_t TimeNs = 0;
  long double Factor = 1.0L;  // the stretch factor last applied; 1.0 for a new chapter
  // Where the two times were before any stretch, so that stretches back and forth give the
  // earlier times exactly.
  TStretchOrigin TimeOrigin;
  TStretchOrigin ExtraOrigin;
  // Further texts of a row for an editor that shows more columns (the multiAVCHD editor keeps
  // its names 2 to 4 and its thumbnail time text here) and a second time (its thumbnail).
  QStringList Extra;
  int64_t ExtraNs = 0;

  // Sets the time and its HH:MM:SS.mmm text; a negative time becomes 0.
  void SetTime(int64_t ns);
  // Sets the second time and its HH:MM:SS.mmm text, kept as further text `textIndex`.
  void SetExtraTime(int64_t ns, int textIndex);
};

// Where a dropped row goes relative to the row it was dropped on.
enum class TListDropMode { Nowhere, Above, Below, On };

// Action ranges of the time and naming tools: 1 every chapter, 3 the focused chapter and all
// after it, 5 a given count from the focused chapter. Other codes touch no chapter.
enum : int { arAll = 1, arFromFocused = 3, arCountFromFocused = 5 };

class TChapterList;

// The chapter last copied or cut, shared by every list of one editor. A list empties it when it
// removes that chapter or is itself destroyed, so it never refers to a chapter that is gone.
struct TListClipboard {
  TChapterList *List = nullptr;
  const TChapData *Chapter = nullptr;
  bool Cut = false;
  bool IsEmpty() const { return Chapter == nullptr; }
  void Clear() { *this = {}; }
};

// What a list model needs to stay in step: begin and end of row insertions, removals, moves and
// resets (as Qt item models announce them), and changed cells.
struct TChapterListHooks {
  std::function<void(int first, int last)> beginInsert;
  std::function<void()> endInsert;
  std::function<void(int first, int last)> beginRemove;
  std::function<void()> endRemove;
  // Moves one row; `destination` is the row it goes before, counted before the move.
  std::function<void(int row, int destination)> beginMove;
  std::function<void()> endMove;
  std::function<void()> beginReset;
  std::function<void()> endReset;
  std::function<void(int first, int last)> changed;
};

// The values a new chapter is made with: the automatic time of a chapter added last and the
// editor's automatic texts (name, further names) for a chapter at a 0-based row.
struct TNewChapterRules {
  bool AutoTimeLast = true;
  int64_t AutoTimeDuration = 300000000000;
  std::function<void(TChapData &chapter, int row)> FillTexts;
};

class TChapterList {
public:
  explicit TChapterList(TListClipboard *clipboard = nullptr) : m_clipboard(clipboard) {}
  ~TChapterList();
  TChapterList(const TChapterList &) = delete;
  TChapterList &operator=(const TChapterList &) = delete;

  TChapterListHooks Hooks;
  // The further text that holds the text of a second time (ExtraNs) that the time tools treat
  // like the time itself (the multiAVCHD thumbnail); -1 when the rows have none.
  int ExtraTimeText = -1;

  int Count() const { return int(m_rows.size()); }
  bool IsEmpty() const { return m_rows.empty(); }
  // The chapter at a row; nullptr outside 0 .. Count()-1.
  TChapData *At(int row) const;
  int RowOf(const TChapData *chapter) const;
  // The focused row, -1 for none. Setting clamps nothing: a row outside the list means none.
  int Focused() const { return m_focused; }
  void SetFocused(int row) { m_focused = (row >= 0 && row < Count()) ? row : -1; }
  TChapData *FocusedChapter() const { return At(m_focused); }

  // ---- Structure. Each returns the row it leaves focused (-1: nothing done).
  // Position 0 first, 1 last, 2 before and 3 after the focused chapter; without a focused
  // chapter, or after the focused last chapter, the chapter is added last.
  int Add(int position, const TNewChapterRules &rules);
  // Inserts copies at `row` (clamped to the list) and renumbers; the first new row is focused.
  int Insert(int row, std::vector<TChapData> chapters);
  int Append(std::vector<TChapData> chapters) { return Insert(Count(), std::move(chapters)); }
  // A copy of the focused chapter right after it.
  int Duplicate();
  // Deletes the focused chapter; the next one (or the previous one after the last) is focused.
  // With `autoTimeAdjustment` the following chapter first takes over the deleted one's start,
  // every later chapter moving by the same amount.
  int Delete(bool autoTimeAdjustment);
  // Removes one row (no time changes); the focus follows the rule of Delete.
  int RemoveRow(int row);
  // Moves the focused chapter one up or down; past an end only with `looping` (to the other end).
  int Move(bool up, bool looping);
  // Moves the chapter at `source` by a drop on `target` (-1: below every row).
  int DropMove(int source, int target, TListDropMode mode);
  // Focuses the next or previous chapter; past an end only with `looping`. False when nothing
  // moved (no focused chapter, or at an end without looping).
  bool StepFocus(bool forward, bool looping);
  // Writes number = position + 1 from `row` to the end.
  void Renumber(int row = 0);
  // Removes every chapter.
  void Clear();

  // ---- Clipboard. Copy and cut store the focused chapter (nothing without one). Paste puts a
  // copy after the focused chapter, after the last one without focus, or as the only one; after
  // a cut the source chapter leaves its list (possibly another tab's), that list is renumbered
  // and the clipboard emptied. -1 when the clipboard is empty.
  bool Copy(bool cut);
  int Paste(bool *wasCut = nullptr);

  // ---- Tools on a range of rows
  enum class TRangeResult { Rows, NoStartChapter };
  // The rows of an action range; NoStartChapter when the range is not 1 and no chapter is
  // focused. An unknown range gives no rows.
  TRangeResult RangeRows(int range, int count, int &first, int &last) const;
  // Calls `apply` for each chapter of the range and announces the changed rows; false when the
  // range needs a focused chapter and there is none (nothing changed).
  bool ForEachInRange(int range, int count, const std::function<void(TChapData &)> &apply);
  // Each changes every time of the range or none: false also when a time (or a second time)
  // would leave the 64-bit range; RangeRows tells that case from the missing start chapter.
  bool MoveTimes(int range, int count, int64_t shift);
  bool StretchTimes(int range, int count, long double factor, int64_t offset);
  bool CutTimes(int range, int count, int64_t cutStart, int64_t cutEnd);
  // Inserts `count` chapters spaced by `interval` at position 0 first, 1 last, 2 before or 3
  // after the focused chapter (1 without focus or after the focused last chapter); with
  // `moveTimes` the chapters behind the insertion point move by count × interval. The last new
  // row is focused and returned (-1 for a count below 1, or, changing nothing, when a time of
  // the run or of a moved chapter would leave the 64-bit range: GenerateFits tells beforehand).
  int Generate(int count, int64_t interval, int position, bool moveTimes, const TNewChapterRules &rules);
  bool GenerateFits(int count, int64_t interval, int position, bool moveTimes) const;

  // Compares chapter counts and names (never times): 1 alike, 4 other counts, 8 a differing
  // name within the common chapters (12 both); two empty lists give 1. The first
  // `furtherNames` further texts count as names too.
  int CompareTo(const TChapterList &other, int furtherNames = 0) const;
  // Every chapter's time text, name and further texts, a line each: what a saved list holds,
  // for telling whether the list changed since it was loaded or saved.
  QByteArray ContentText() const;

  // The per-chapter time rule the thumbnails use (also for a second time of a row).
  static int64_t MovedTime(int64_t time, int64_t shift);

  // Announces changed rows to the list's model.
  void AnnounceChanged(int first, int last);

private:
  // Sets the time, and the second time when the rows have one, each through `rule`.
  void setTimes(TChapData &chapter, const std::function<int64_t(int64_t)> &rule) const;
  // Whether `fits` holds for every time (and second time) of the rows first .. last.
  bool TimesFit(int first, int last, const std::function<bool(int64_t)> &fits) const;
  // Whether those rows can move by `shift` (nothing: by a shift that is itself no time).
  bool MoveFits(int first, int last, std::optional<int64_t> shift) const;
  struct TRunPlace {
    int position;  // the position as it is taken (1 for last when the one asked for falls back)
    int row;       // the row of the run's first chapter
    std::optional<int64_t> start;
  };
  TRunPlace runPlace(int position, int64_t interval) const;
  void insertRows(int row, std::vector<std::unique_ptr<TChapData>> chapters);
  void moveRow(int from, int to);
  void forgetClipboardChapter(const TChapData *chapter);

  std::vector<std::unique_ptr<TChapData>> m_rows;
  int m_focused = -1;
  TListClipboard *m_clipboard;
};

}  // namespace quillon
