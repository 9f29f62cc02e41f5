/*
 * Angle and interpolation helpers; the two Euler conversions rely on the same Ry * Rx * Rz order
 * and must change together.
 */
#include "engine/math.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Quat EulerDegrees(const Vec3& e) {
  const Quat qx = glm::angleAxis(e.x * kDeg2Rad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(e.y * kDeg2Rad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(e.z * kDeg2Rad, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

Vec3 ToEulerDegrees(const Quat& qIn) {
  // Inverse of R = Ry * Rx * Rz: m[2][1] (row 1, column 2 in glm's column-major) is -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // Rounding can leave the entry just past 1, where asin gives NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Holds up to about 89.2 degrees of x; beyond that both arguments of each atan2 shrink towards
  // zero.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole remaining turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float Wrap360(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float Wrap180(float d) {
  float r = std::fmod(d, 360.0f);
  // 270 becomes -90, and -180 becomes 180.
  if (r <= -180.0f) r += 360.0f;
  if (r > 180.0f) r -= 360.0f;
  return r;
}

float MoveTowards(float current, float target, float maxDelta) {
  // Lands exactly on the target instead of overshooting.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace engine
