/*
 * Stores the comments option first, then has the main window's Matroska editor, if both exist,
 * show its fields accordingly.
 */
#include "shell/app/MatroskaEditorHost.h"

#include "services/editors/matroska/MatroskaOptions.h"
#include "shell/app/AppCore.h"
#include "shell/window/MainWindow.h"

namespace quillon {

void SetMatroskaUseComments(bool on) {
  MatroskaOptions().useComments = on;
  if (TMatroskaEditorHost *editor = MainWindow ? MainWindow->Hosts().Find<TMatroskaEditorHost>() : nullptr)
    editor->ApplyUseComments();
}

}  // namespace quillon
