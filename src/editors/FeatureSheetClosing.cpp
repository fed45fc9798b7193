#include "editors/FeatureSheetClosing.h"

#include "editors/matroska/MatroskaEditor.h"
#include "editors/timeedit/TimeEditEditors.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/window/MainWindow.h"

namespace quillon {

void ReturnToEditorSheet(TFrm_uvo *window, TPageControl *settings, const char *ownSheet, int editor,
                         bool hideMatroskaSheetWithoutFocus) {
  if (!settings)
    return;
  settings->hide();
  auto tabOf = [window, settings](const char *name) {
    QWidget *sheet = window ? window->comp<QWidget>(QLatin1String(name)) : nullptr;
    return sheet ? settings->indexOf(sheet) : -1;
  };
  if (const int own = tabOf(ownSheet); own >= 0)
    settings->setTabVisible(own, false);
  const char *editorSheet = editor == aeMatroska ? "TaS_ChapSet_Matroska"
                            : editor == aeOGG    ? "TaS_ChapSet_OGG"
                            : editor == aeAVCHD  ? "TaS_ChapSet_AVCHD"
                                                 : nullptr;
  if (editorSheet) {
    const int index = tabOf(editorSheet);
    if (index >= 0) {
      settings->setTabVisible(index, true);
      settings->setCurrentIndex(index);
    }
    TMatroskaTab *tab = editor == aeMatroska && Matroska ? Matroska->CurrentTab() : nullptr;
    if (tab && tab->Tree)
      tab->Tree->setFocus(Qt::OtherFocusReason);
    if (editor == aeMatroska && hideMatroskaSheetWithoutFocus && !(tab && tab->FocusedIndex().isValid())) {
      if (index >= 0)
        settings->setTabVisible(index, false);
    } else {
      EditorRefreshChapterPanel(editor);
    }
  }
  settings->show();
}

}  // namespace quillon
