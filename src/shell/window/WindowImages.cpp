/*
 * Looks a picture up by list member and index; without a window the list is null and the icon
 * empty.
 */
#include "shell/window/WindowImages.h"

#include "shell/app/AppCore.h"
#include "shell/window/MainWindow.h"

namespace quillon {

TImageList *ImageListOf(const TFrm_uvo *window, TImageListOf list) {
  return window ? (window->PageControls<TWindowImageLists>().*list).get() : nullptr;
}

QIcon WindowImage(TImageListOf list, int index) {
  TImageList *images = ImageListOf(MainWindow, list);
  return images ? images->icon(index) : QIcon();
}

}  // namespace quillon
