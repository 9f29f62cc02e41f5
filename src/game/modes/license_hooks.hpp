#pragma once
#include <functional>

#include "engine/per_engine.hpp"

/// What a driving test asks of the popups above it, one set per running game.
struct LicenseHooks : engine::PerEngine<LicenseHooks> {
  /// Offers extra time when the clock runs out (PopupOutOfTime.Show); unset, the time-out loses.
  std::function<void()> ShowOutOfTime;
};
