#pragma once
#include "autopilot/pose2.hpp"

namespace autopilot {

/// What the autopilot sees of the level's lifts, the way a player reads them: moving platforms
/// whose ride rises onto a deck.
class LiftView {
public:
  /// Metres above the ground from which a platform's ride, or a box on it, counts as up on a deck.
  static constexpr float kRaised = 0.5f;
  /// A lift: where its deck stands now on the ground plane, its heading, whether its ride has
  /// ended, and whether the car's two markers are on it.
  struct Lift {
    Vec2 At{0.0f};
    float Yaw = 0.0f;
    bool Arrived = false;
    bool CarAboard = false;
  };
  /// The lift whose ride ends nearest `to` (within 30 m), if any.
  static bool LiftTo(Vec2 to, Lift& out);
  /// The lift standing nearest `at` (within `reach` metres), if any.
  static bool LiftAt(Vec2 at, float reach, Lift& out);
};

}  // namespace autopilot
