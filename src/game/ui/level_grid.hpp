#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "engine/tween/animation_curve.hpp"
#include "game/ui/level_group.hpp"

namespace engine::ui {
class ScrollRect;
}

/// What the level screens share: numbering tiles across groups, sliding a screen in, and centring the
/// current tile.
class LevelGrid {
public:
  /// Configures the tiles of `groups` in order with levels 1, 2, 3 ... and returns them in that order.
  template <typename Group, typename Slot>
  static std::vector<engine::Handle<Slot>> Configure(const std::vector<engine::Handle<Group>>& groups, int maxLevel,
                                                     int currentLevel) {
    std::vector<engine::Handle<Slot>> slots;
    int level = 1;
    for (auto& g : groups) {
      Group* group = g.Get();
      if (!group) continue;
      // A group under a screen that was never shown has not been enabled yet.
      if (group->Slots.empty()) group->Refresh();
      for (auto& s : group->Slots)
        if (Slot* slot = s.Get()) {
          slot->Config(level++, maxLevel, currentLevel);
          slots.push_back(s);
        }
    }
    return slots;
  }

  /// Puts `panel` at local (0, fromY) and moves it to y = toY in 0.5 s with `curve` (out-quad when empty).
  static void SlideIn(engine::GameObject* panel, float fromY, float toY, const engine::AnimationCurve& curve);
  /// Waits 0.1 s, then scrolls `scroll` so that `target` is centred along `axis` (0 horizontal, 1 vertical).
  static engine::Routine CenterAfterShow(engine::Handle<engine::ui::ScrollRect> scroll,
                                         engine::Handle<engine::GameObject> target, int axis);
};
