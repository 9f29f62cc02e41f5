#pragma once
#include <functional>

#include "engine/routine.hpp"

namespace Toval {

/// The one-second ticker of visible count-downs.
class KestTimeRoutine {
public:
  /// Each second of game time: `time` -= 1 and `callback(time)`, ending after the call with -1.
  /// Start the routine on the component that shows the count-down.
  static engine::Routine Run(int time, std::function<void(int)> callback);
};

}  // namespace Toval
