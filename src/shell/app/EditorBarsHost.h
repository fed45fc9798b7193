// The page whose bars follow the active editor: it shows the strip of the editor's control bar
// and the editor's pictures on its buttons. The page serves this interface to its window's kit
// (TFrm_uvo::Hosts); while none serves it, no bar follows.
#pragma once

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

}  // namespace quillon
