#pragma once
#include <functional>
#include <string>

#include "engine/per_engine.hpp"

/// What the License result popups ask of the driving test above them, one set per running game;
/// the License mode fills them as the game scene builds.
struct LicensePopupHooks : engine::PerEngine<LicensePopupHooks> {
  /// Seconds the extra-time offer grants (the course's TimeAdded).
  std::function<int()> TimeAdded = [] { return 0; };
  /// The offer was taken: that many seconds on the clock, counting again, once per run.
  std::function<void(int seconds)> AddedOutOfTime = [](int) {};
  /// One line on how the test went ("SCORE 100   TIME LEFT 00:49").
  std::function<std::string()> Stats = [] { return std::string(); };
};
