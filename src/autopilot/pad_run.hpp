#pragma once
#include "autopilot/pose2.hpp"

namespace autopilot {

/// Steering and pedals for a straight run at a speed pad, shared by the drivers that drive over
/// pads: pure pursuit towards a point ahead, and pedals that keep the speed a pad gave the car
/// instead of braking it away before the jump.
class PadRun {
public:
  /// Road-wheel angle, radians, of the arc from the car's middle `at`, heading `yaw`, through
  /// `to`, aimed no nearer than 1 m and no farther than `lookAhead`, within `maxSteer`.
  static float PursuitSteer(Vec2 at, float yaw, Vec2 to, float wheelbase, float lookAhead, float maxSteer);
  /// The speed the pedals should hold `want` against: on a straight run a speed above `want`
  /// (the pad's push) reads as `want`, so it is kept rather than braked off.
  static float HeldSpeed(float want, float speed, bool straightRun) { return straightRun ? (speed < want ? speed : want) : speed; }
};

}  // namespace autopilot
