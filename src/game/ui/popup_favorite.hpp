#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

class FavoriteSlot;
class PopupBase;

/// The favourites popup: the Parking levels the player marked, each to play, rename or delete.
class PopupFavorite : public Toval::SingletonGame<PopupFavorite> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// Shown while there is no favourite.
  engine::Handle<engine::GameObject> PanelEmpty;
  /// One slot per possible favourite, in stored order.
  std::vector<engine::Handle<FavoriteSlot>> Slots;

  /// Opens the popup with the stored favourites.
  void Show();
  /// Shows one slot per stored favourite and hides the rest.
  void Init();
  /// Closes the popup (a back-fill interstitial may show, under its capping).
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupFavorite" under `canvas`, wired to a new PopupFavorite.
  static PopupFavorite& Create(engine::GameObject* canvas);
};
