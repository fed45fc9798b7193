#include "editors/timeedit/TimeEditEditors.h"

#include "editors/matroska/MatroskaEditor.h"
#include "services/editors/timeedit/TimeEditInputs.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

bool IsListOrTreeEditor(int editor) {
  return editor == aeMatroska || editor == aeOGG || editor == aeAVCHD;
}

// The Matroska editor's current tab and the path of its focused node for a range pass; false
// (after telling the user) when the range needs a focused chapter and there is none.
bool MatroskaRangeStart(TMatroska *matroska, int range, TMatroskaTab *&tab, ChapterPath &path) {
  tab = matroska ? matroska->CurrentTab() : nullptr;
  if (!tab || !tab->Chapters)
    return false;
  path = tab->FocusedPath();
  if (range != 1 && path.empty()) {
    ShowNoStartChapter(matroska->Window());
    return false;
  }
  return true;
}

// A pass over the tab's chapters, made only when its times fit and stay apart: the tree shows
// what it changed, or the status bar why it changed nothing.
TRetimeVerdict Retimed(TMatroska *matroska, TMatroskaTab *tab,
                       const std::function<bool(TMkChapters &)> &pass) {
  const TRetimeVerdict verdict = RetimeChapterSet(*tab->Chapters, pass);
  if (verdict == TRetimeVerdict::BeyondLargest)
    ShowTimeBeyondLargest(matroska->Window());
  else if (verdict == TRetimeVerdict::MergesTimes)
    ShowTimesMerged(matroska->Window());
  else if (tab->Model)
    tab->Model->RefreshCells();
  return verdict;
}

}  // namespace

TRetimeVerdict EditorStretchTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range,
                                  int count, long double factor, int64_t offset) {
  if (!IsListOrTreeEditor(editor))
    return TRetimeVerdict::NotRun;
  // A factor no stretch takes: past the largest one every time grows beyond the range, below the
  // smallest one every time shrinks to nothing.
  if (factor > MaximumStretchFactor)
    return TRetimeVerdict::BeyondLargest;
  if (!(factor >= MinimumStretchFactor))
    return TRetimeVerdict::MergesTimes;
  if (TChapterTimeEditor *times = editors.Find<TChapterTimeEditor>(editor)) {
    return times->StretchChapterTimes(range, count, factor, offset);
  }
  TMatroskaTab *tab = nullptr;
  ChapterPath path;
  if (editor != aeMatroska || !MatroskaRangeStart(matroska, range, tab, path))
    return TRetimeVerdict::NotRun;
  return Retimed(matroska, tab,
                 [&](TMkChapters &set) { return set.ChangeFrameRate(range, count, offset, factor, path); });
}

TRetimeVerdict EditorMoveTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range,
                               int count, int64_t shift) {
  if (!IsListOrTreeEditor(editor))
    return TRetimeVerdict::NotRun;
  if (TChapterTimeEditor *times = editors.Find<TChapterTimeEditor>(editor)) {
    return times->MoveChapterTimes(range, count, shift);
  }
  TMatroskaTab *tab = nullptr;
  ChapterPath path;
  if (editor != aeMatroska || shift == 0 || !MatroskaRangeStart(matroska, range, tab, path))
    return TRetimeVerdict::NotRun;
  return Retimed(matroska, tab, [&](TMkChapters &set) { return set.ShiftTimes(range, count, shift, path); });
}

TRetimeVerdict EditorCutTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range,
                              int count, int64_t cutStart, int64_t cutEnd) {
  if (!IsListOrTreeEditor(editor))
    return TRetimeVerdict::NotRun;
  if (TChapterTimeEditor *times = editors.Find<TChapterTimeEditor>(editor)) {
    return times->CutChapterTimes(range, count, cutStart, cutEnd);
  }
  TMatroskaTab *tab = nullptr;
  ChapterPath path;
  if (editor != aeMatroska || cutEnd == 0 || !MatroskaRangeStart(matroska, range, tab, path))
    return TRetimeVerdict::NotRun;
  return Retimed(matroska, tab,
                 [&](TMkChapters &set) { return set.CutTimeRange(range, count, cutStart, cutEnd, path); });
}

void EditorRefreshChapterPanel(const TEditorTable &editors, int editor) {
  if (!IsListOrTreeEditor(editor))
    return;
  editors.Call(editor, &TChapterViews::RefreshChapterPanel);
}

}  // namespace quillon
