#pragma once
#include <functional>

#include "engine/per_engine.hpp"
#include "game/framework/sound_utils.hpp"

/// Sound events of a Bonus course, one set per running game; tests swap one to count it.
struct BonusSounds : engine::PerEngine<BonusSounds> {
  /// A gift box collected.
  std::function<void()> Collect = &SoundUtils::Collect;
};
