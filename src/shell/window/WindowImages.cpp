#include "shell/window/WindowImages.h"

#include "shell/app/AppCore.h"
#include "shell/window/MainWindow.h"

namespace quillon {

QIcon WindowImage(const char *list, int index) {
  auto *images = MainWindow ? MainWindow->comp<TImageList>(QLatin1String(list)) : nullptr;
  return images ? images->icon(index) : QIcon();
}

}  // namespace quillon
