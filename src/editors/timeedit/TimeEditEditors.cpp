#include "editors/timeedit/TimeEditEditors.h"

#include "editors/matroska/MatroskaEditor.h"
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

// After a pass over the tab's chapters: the tree shows what it changed, or the status bar why
// it changed nothing (a time beyond the largest time). Returns whether it was done.
bool Finished(TMatroska *matroska, TMatroskaTab *tab, bool done) {
  if (!done) {
    ShowTimeBeyondLargest(matroska->Window());
    return false;
  }
  if (tab->Model)
    tab->Model->RefreshCells();
  return true;
}

}  // namespace

bool EditorStretchTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range, int count,
                        long double factor, int64_t offset) {
  if (!IsListOrTreeEditor(editor))
    return false;
  if (TChapterTimeEditor *times = editors.Find<TChapterTimeEditor>(editor)) {
    return times->StretchChapterTimes(range, count, factor, offset);
  }
  TMatroskaTab *tab = nullptr;
  ChapterPath path;
  if (editor != aeMatroska || !MatroskaRangeStart(matroska, range, tab, path))
    return false;
  return Finished(matroska, tab, tab->Chapters->ChangeFrameRate(range, count, offset, factor, path));
}

bool EditorMoveTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range, int count,
                     int64_t shift) {
  if (!IsListOrTreeEditor(editor))
    return false;
  if (TChapterTimeEditor *times = editors.Find<TChapterTimeEditor>(editor)) {
    return times->MoveChapterTimes(range, count, shift);
  }
  TMatroskaTab *tab = nullptr;
  ChapterPath path;
  if (editor != aeMatroska || shift == 0 || !MatroskaRangeStart(matroska, range, tab, path))
    return false;
  return Finished(matroska, tab, tab->Chapters->ShiftTimes(range, count, shift, path));
}

bool EditorCutTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range, int count,
                    int64_t cutStart, int64_t cutEnd) {
  if (!IsListOrTreeEditor(editor))
    return false;
  if (TChapterTimeEditor *times = editors.Find<TChapterTimeEditor>(editor)) {
    return times->CutChapterTimes(range, count, cutStart, cutEnd);
  }
  TMatroskaTab *tab = nullptr;
  ChapterPath path;
  if (editor != aeMatroska || cutEnd == 0 || !MatroskaRangeStart(matroska, range, tab, path))
    return false;
  return Finished(matroska, tab, tab->Chapters->CutTimeRange(range, count, cutStart, cutEnd, path));
}

void EditorRefreshChapterPanel(const TEditorTable &editors, int editor) {
  if (!IsListOrTreeEditor(editor))
    return;
  editors.Call(editor, &TChapterViews::RefreshChapterPanel);
}

}  // namespace quillon
