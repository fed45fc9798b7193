// The controls of the favourites panel the panel works, named as the controls are.
#pragma once

#include "shell/window/PageControls.h"

namespace quillon {

class TFavoritesList;
class TLabeledEdit;
class TPanel;
class TSpeedButton;

struct TFavoritesSheet {
  TControlRef<TPanel> Pan_Favorites;
  TControlRef<TFavoritesList> LiB_Favorties;
  TControlRef<TLabeledEdit> LaE_TextFav;

  // Bar
  TControlRef<TSpeedButton> SpB_FavXbar_MouseDirect;
  TControlRef<TSpeedButton> SpB_FavXbar_Add;
  TControlRef<TSpeedButton> SpB_FavXbar_Edit;
  TControlRef<TSpeedButton> SpB_FavXbar_Del;
  TControlRef<TSpeedButton> SpB_FavXbar_Use;
  TControlRef<TSpeedButton> SpB_FavXbar_Append;
  TControlRef<TSpeedButton> SpB_FavXbar_Exit;
};

}  // namespace quillon
