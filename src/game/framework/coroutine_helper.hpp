#pragma once
#include <functional>

#include "engine/routine.hpp"

/// One-shot delayed action: start the returned routine on the component that owns it.
class CoroutineHelper {
public:
  /// Waits `time` seconds of game time, then calls `callback` (if any).
  static engine::Routine Run(double time, std::function<void()> callback);
};
