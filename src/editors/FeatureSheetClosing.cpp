/*
 * Swaps one page of the chapter settings tab control for another: the feature's sheet goes, the
 * sheet matching the editor code comes up, and that editor then redraws its panel.
 */
#include "editors/FeatureSheetClosing.h"

#include "editors/matroska/MatroskaEditor.h"
#include "editors/timeedit/TimeEditEditors.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/MainWindow.h"

namespace quillon {

void ReturnToEditorSheet(const TChapterEditorsPage &page, QWidget *ownSheet, int editor, TMatroska *matroska,
                         bool hideMatroskaSheetWithoutFocus) {
  TPageControl *settings = page.PgC_ChapSettings;
  // The control stays hidden while its pages change, so no intermediate page is seen; the last
  // statement shows it again for every editor code.
  settings->hide();
  if (const int own = settings->indexOf(ownSheet); own >= 0)
    settings->setTabVisible(own, false);
  // A code outside these three gives nullptr: the feature's sheet is still hidden, but none is
  // selected in its place.
  TTabSheet *editorSheet = editor == aeMatroska ? page.TaS_ChapSet_Matroska.get()
                           : editor == aeOGG    ? page.TaS_ChapSet_OGG.get()
                           : editor == aeAVCHD  ? page.TaS_ChapSet_AVCHD.get()
                                                : nullptr;
  if (editorSheet) {
    const int index = settings->indexOf(editorSheet);
    if (index >= 0) {
      settings->setTabVisible(index, true);
      settings->setCurrentIndex(index);
    }
    TMatroskaTab *tab = editor == aeMatroska && matroska ? matroska->CurrentTab() : nullptr;
    if (tab && tab->Tree)
      tab->Tree->setFocus(Qt::OtherFocusReason);
    // A missing Matroska editor or current tab leaves tab null, which counts as no focus here.
    if (editor == aeMatroska && hideMatroskaSheetWithoutFocus && !(tab && tab->FocusedIndex().isValid())) {
      if (index >= 0)
        settings->setTabVisible(index, false);
    } else {
      EditorRefreshChapterPanel(EditorsOf(MainWindowOf(ownSheet)), editor);
    }
  }
  settings->show();
}

}  // namespace quillon
