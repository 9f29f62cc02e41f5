#include "autopilot/kinematic_car.hpp"

#include "engine/math.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

KinematicCar::KinematicCar(const CarGeometry& car, const Pose2& start, KinematicCarConfig config)
    : _car(car), _config(config), _pose(start) {}

void KinematicCar::Step(float dt, float steer, float speed) {
  if (!(dt > 0.0f)) return;
  steer = std::clamp(steer, -_car.MaxSteer, _car.MaxSteer);
  _steer = engine::MoveTowards(_steer, steer, _config.SteerRate * dt);
  const float wanted = (speed - _speed) / std::max(1e-3f, _config.SpeedLag);
  // Slowing down (towards zero) may use the brakes' full force; speeding up only the engine's.
  const bool braking = _speed * wanted < 0.0f;
  const float limit = braking ? _config.MaxDeceleration : _config.MaxAcceleration;
  const float before = _speed;
  _speed += std::clamp(wanted, -limit, limit) * dt;
  // Braking stops the car; it does not drive it the other way.
  if (braking && before * _speed < 0.0f && std::fabs(speed) < 1e-6f) _speed = 0.0f;
  _pose = AdvanceArc(_pose, _car.CurvatureForSteer(_steer), 0.5f * (before + _speed) * dt);
}

}  // namespace autopilot
