#pragma once
#include "engine/handle.hpp"
#include "game/data/kest_config.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Text;
}

/// One favourite Parking level in the favourites list: its level and name, and play, rename and delete.
class FavoriteSlot : public Toval::ComponentBase {
public:
  /// "LEVEL " + the level.
  engine::Handle<engine::ui::Text> TxtLevel;
  /// The favourite's name.
  engine::Handle<engine::ui::Text> TxtName;
  /// The favourite shown.
  FavoriteOwner Owner;

  /// Shows `owner` on the slot.
  void Config(const FavoriteOwner& owner);
  /// Starts the level as a Parking level, as its level tile would.
  void OnClickPlay();
  /// Asks, then deletes the favourite and refreshes the list.
  void OnClickDelete();
  /// Opens the favourite's rename popup.
  void OnClickInfo();
  bool WantsUpdate() const override { return false; }
};
