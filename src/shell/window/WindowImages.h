// The main window's image lists (ImL_16, ImL_24, ImL_32, ImL_48), for the pages and panels that
// show their pictures. The window makes them first and hands them over as a typed struct, so a
// picture is asked for by list, never by the list's name.
#pragma once

#include <QIcon>

#include "shell/window/PageControls.h"

namespace quillon {

class TFrm_uvo;
class TImageList;

struct TWindowImageLists {
  TControlRef<TImageList> ImL_16;
  TControlRef<TImageList> ImL_24;
  TControlRef<TImageList> ImL_32;
  TControlRef<TImageList> ImL_48;
};

// One of the lists, as a member of the struct.
using TImageListOf = TControlRef<TImageList> TWindowImageLists::*;
inline constexpr TImageListOf kImL16 = &TWindowImageLists::ImL_16;
inline constexpr TImageListOf kImL24 = &TWindowImageLists::ImL_24;
inline constexpr TImageListOf kImL32 = &TWindowImageLists::ImL_32;
inline constexpr TImageListOf kImL48 = &TWindowImageLists::ImL_48;

// The list of `window` (none without a window: a panel built alone in a test).
TImageList *ImageListOf(const TFrm_uvo *window, TImageListOf list);
// Picture `index` of the main window's list; none before the window or for an index outside
// the list.
QIcon WindowImage(TImageListOf list, int index);

}  // namespace quillon
