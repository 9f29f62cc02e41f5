#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/tween/animation_curve.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/ui/level_group.hpp"

namespace engine::ui {
class ScrollRect;
}

/// The Parking level grid: pages of tiles numbered across pages, scrolled sideways to the current level.
class ParkingModeUI : public Toval::SingletonGame<ParkingModeUI> {
public:
  engine::Handle<engine::GameObject> Panel;
  engine::Handle<engine::ui::ScrollRect> Scroll;
  /// The Parking tab's highlight.
  engine::Handle<engine::GameObject> Active;
  /// Easing of the slide-in.
  engine::AnimationCurve Curve;
  /// The pages, in level order.
  std::vector<engine::Handle<ParkingGroupLevel>> GroupList;

  /// Rebuilds the grid from the player's progress, slides it in and centres the current level.
  void Show();
  void Hide();
  /// The configured tiles in level order (tile i is level i + 1).
  const std::vector<engine::Handle<ParkingLevelSlot>>& SlotList() const { return _slots; }
  bool WantsUpdate() const override { return false; }

private:
  std::vector<engine::Handle<ParkingLevelSlot>> _slots;
};
