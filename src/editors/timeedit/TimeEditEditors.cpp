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

void RepaintTree(TMatroskaTab *tab) {
  if (tab->Model)
    tab->Model->RefreshCells();
}

}  // namespace

void EditorStretchTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range, int count,
                        long double factor, int64_t offset) {
  if (!IsListOrTreeEditor(editor))
    return;
  if (editors.Call(editor, &TChapterTimeEditor::StretchChapterTimes, range, count, factor, offset) ||
      editor != aeMatroska)
    return;
  TMatroskaTab *tab = nullptr;
  ChapterPath path;
  if (!MatroskaRangeStart(matroska, range, tab, path))
    return;
  tab->Chapters->ChangeFrameRate(range, count, offset, factor, path);
  RepaintTree(tab);
}

void EditorMoveTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range, int count,
                     int64_t shift) {
  if (!IsListOrTreeEditor(editor))
    return;
  if (editors.Call(editor, &TChapterTimeEditor::MoveChapterTimes, range, count, shift) ||
      editor != aeMatroska || shift == 0)
    return;
  TMatroskaTab *tab = nullptr;
  ChapterPath path;
  if (!MatroskaRangeStart(matroska, range, tab, path))
    return;
  tab->Chapters->ShiftTimes(range, count, shift, path);
  RepaintTree(tab);
}

void EditorCutTimes(const TEditorTable &editors, int editor, TMatroska *matroska, int range, int count,
                    int64_t cutStart, int64_t cutEnd) {
  if (!IsListOrTreeEditor(editor))
    return;
  if (editors.Call(editor, &TChapterTimeEditor::CutChapterTimes, range, count, cutStart, cutEnd) ||
      editor != aeMatroska || cutEnd == 0)
    return;
  TMatroskaTab *tab = nullptr;
  ChapterPath path;
  if (!MatroskaRangeStart(matroska, range, tab, path))
    return;
  tab->Chapters->CutTimeRange(range, count, cutStart, cutEnd, path);
  RepaintTree(tab);
}

void EditorRefreshChapterPanel(const TEditorTable &editors, int editor) {
  if (!IsListOrTreeEditor(editor))
    return;
  editors.Call(editor, &TChapterViews::RefreshChapterPanel);
}

}  // namespace quillon
