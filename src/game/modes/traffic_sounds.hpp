#pragma once
#include <functional>

#include "engine/per_engine.hpp"
#include "game/framework/sound_utils.hpp"

/// The sounds of the traffic and the pedestrians, one set per running game; tests swap one to
/// count how often the game asks for it.
struct TrafficSounds : engine::PerEngine<TrafficSounds> {
  /// A man hit by the player's car.
  std::function<void()> ScreamMan = &SoundUtils::ScreamMan;
  /// A woman hit by the player's car.
  std::function<void()> ScreamWoman = &SoundUtils::ScreamWoman;
};
