/*
 * Stateless geometry that turns a target point into a clamped road-wheel angle.
 */
#include "autopilot/pad_run.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

float PadRun::PursuitSteer(Vec2 at, float yaw, Vec2 to, float wheelbase, float lookAhead, float maxSteer) {
  const Vec2 d = to - at;
  const float alpha = std::atan2(glm::dot(d, SideVector(yaw)), glm::dot(d, HeadingVector(yaw)));
  // The 1 m floor wins even over a smaller `lookAhead`, so the division stays finite.
  const float aim = std::max(1.0f, std::min(glm::length(d), lookAhead));
  return std::clamp(std::atan(2.0f * wheelbase * std::sin(alpha) / aim), -maxSteer, maxSteer);
}

}  // namespace autopilot
