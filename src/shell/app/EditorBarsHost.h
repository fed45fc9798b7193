// The page whose bars follow the active editor: it shows the strip of the editor's control bar
// and the editor's pictures on its buttons. The page registers itself as the one object serving
// this interface; while none is registered, no bar follows.
#pragma once

#include "shell/app/RegisteredHost.h"

namespace quillon {

class TEditorBarsHost {
public:
  // The active editor is now `code` (or the control bar was switched on): the control bar
  // shows that editor's strip, while the option shows the bar at all.
  virtual void LayOutControlBar(int code) = 0;
  // `code` became active through its bar or menu: the buttons that show the active editor's
  // picture take that editor's.
  virtual void ShowEditorPictures(int code) = 0;

protected:
  ~TEditorBarsHost() = default;
};

// The registered page, nullptr while none is registered.
TEditorBarsHost *EditorBarsHost();
void SetEditorBarsHost(TEditorBarsHost *host);

}  // namespace quillon
