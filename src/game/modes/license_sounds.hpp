#pragma once
#include <functional>

#include "engine/per_engine.hpp"
#include "game/framework/sound_utils.hpp"

/// The sounds of a driving test and its rule objects, one set per running game; tests swap one to
/// count how often the game asks for it.
struct LicenseSounds : engine::PerEngine<LicenseSounds> {
  /// The car stands parked correctly in a test bay.
  std::function<void()> DingDong = &SoundUtils::DingDong;
  /// A test bay passed with P.
  std::function<void()> PassLicense = &SoundUtils::PassLicense;
  /// A rule broken: points lost, a red light run, the clock at zero, a fail zone touched.
  std::function<void()> WrongLicense = &SoundUtils::WrongLicense;
  /// The car touched a traffic light's post while it was red.
  std::function<void()> Collide = &SoundUtils::Collide;
};
