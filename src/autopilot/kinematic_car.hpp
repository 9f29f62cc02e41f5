#pragma once
#include "autopilot/car_geometry.hpp"

namespace autopilot {

/// How sluggish a KinematicCar is.
struct KinematicCarConfig {
  /// Road-wheel steering speed, rad/s.
  float SteerRate = 0.6f;
  /// Time constant of the speed following its request, seconds.
  float SpeedLag = 0.35f;
  /// Largest speed-up, m/s².
  float MaxAcceleration = 1.5f;
  /// Largest slow-down, m/s².
  float MaxDeceleration = 3.0f;
};

/// A kinematic bicycle model about the rear axle with a steering-rate limit and a lagging speed:
/// a stand-in for the real car when trying the planner and follower without physics.
class KinematicCar {
public:
  /// Car of shape `car` standing at rear-axle pose `start`.
  KinematicCar(const CarGeometry& car, const Pose2& start, KinematicCarConfig config = {});

  /// Advances `dt` seconds towards road-wheel angle `steer` (radians) and signed speed `speed` (m/s).
  void Step(float dt, float steer, float speed);
  /// Rear-axle pose now.
  const Pose2& Pose() const { return _pose; }
  /// Signed speed now, m/s (negative in reverse).
  float Speed() const { return _speed; }
  /// Road-wheel angle now, radians.
  float Steer() const { return _steer; }

private:
  CarGeometry _car;
  KinematicCarConfig _config;
  Pose2 _pose;
  float _speed = 0.0f;
  float _steer = 0.0f;
};

}  // namespace autopilot
