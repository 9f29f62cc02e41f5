#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/tween/animation_curve.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/ui/level_group.hpp"

namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui

/// The Vodid taxi level grid: rows of tiles, locked behind Parking progress, scrolled to the current level.
class VodidModeUI : public Toval::SingletonGame<VodidModeUI> {
public:
  engine::Handle<engine::GameObject> Panel;
  engine::Handle<engine::ui::ScrollRect> Scroll;
  /// The Vodid tab's highlight.
  engine::Handle<engine::GameObject> Active;
  /// Shown instead of the grid until Parking progress opens the mode.
  engine::Handle<engine::GameObject> PanelRequire;
  engine::Handle<engine::ui::Text> TxtVodidRequire;
  engine::AnimationCurve Curve;
  /// The rows, in level order.
  std::vector<engine::Handle<VodidGroupLevel>> GroupList;

  /// Slides the screen in; shows the requirement or the grid, centred on the current level.
  void Show();
  void Hide();
  /// The configured tiles in level order (empty while the mode is locked).
  const std::vector<engine::Handle<VodidLevelSlot>>& SlotList() const { return _slots; }
  bool WantsUpdate() const override { return false; }

private:
  std::vector<engine::Handle<VodidLevelSlot>> _slots;
};
