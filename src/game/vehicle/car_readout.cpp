/*
 * Reads a car's position, heading and speed straight from its transform and physics components,
 * storing nothing.
 */
#include "game/vehicle/car_readout.hpp"

#include <cmath>

#include "physics/rigidbody.hpp"
#include "physics/vehicle_controller.hpp"

engine::Vec3 CarPosition(const engine::GameObject& car) { return car.transform().position(); }

float CarYawDegrees(const engine::GameObject& car) {
  const engine::Vec3 f = car.transform().forward();
  // With x first, forward (-1, 0, 0) gives -90 degrees, which wraps to 270.
  return engine::Wrap360(std::atan2(f.x, f.z) * engine::kRad2Deg);
}

float CarSpeedKmh(const engine::GameObject& car) {
  if (auto* vc = car.GetComponent<physics::VehicleController>()) return vc->SpeedKmh();
  // A length has no sign, so reversing reads positive here.
  if (auto* rb = car.GetComponent<physics::Rigidbody>()) return glm::length(rb->Velocity()) * 3.6f;
  return 0.0f;
}
