// The main window's own frame: the controls that are the window's skeleton rather than a page's
// (the status bar, the stack of pages, the splitter of the chapter editors page). The window
// hands them over as a typed struct as it builds itself.
#pragma once

#include "shell/window/PageControls.h"

namespace quillon {

class TOpenDialog;
class TPageStack;
class TSaveDialog;
class TSelectDirectoryDialog;
class TSplitter;
class TStatusBar;
class TTabSheet;

struct TWindowFrame {
  TControlRef<TStatusBar> StB_uvo;
  TControlRef<TPageStack> PgC_uvo;
  TControlRef<TSplitter> Spl_ChapEdits;
};

// The window's file dialogs, which keep their last folder and filter between uses.
struct TWindowDialogs {
  TControlRef<TOpenDialog> OpD_uvo;
  TControlRef<TSaveDialog> SvD_uvo;
  TControlRef<TSelectDirectoryDialog> DiD_uvo;
};

// The chapter editors page as its builder hands it to the window: the sheet, and its splitter
// for the window's frame.
struct TChapEditsPageBuilt {
  TTabSheet *sheet;
  TSplitter *Spl_ChapEdits;
};

}  // namespace quillon
