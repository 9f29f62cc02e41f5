#pragma once
#include "engine/math.hpp"

#include <cmath>

namespace autopilot {

using engine::Vec2;

/// The autopilot's top-down plane: Vec2(x, z) in metres, x to the right and z forward on the map.
/// Headings are yaw angles in radians about the world's +y axis, as the engine measures them:
/// yaw 0 faces +z, positive yaw turns from +z towards +x.

/// Angle in radians brought into (-pi, pi].
inline float WrapAngle(float radians) {
  constexpr float twoPi = 2.0f * engine::kPi;
  float r = std::fmod(radians, twoPi);
  if (r <= -engine::kPi) r += twoPi;
  if (r > engine::kPi) r -= twoPi;
  return r;
}

/// Unit vector (x, z) a heading of `yaw` radians points along.
inline Vec2 HeadingVector(float yaw) { return {std::sin(yaw), std::cos(yaw)}; }

/// Unit vector (x, z) pointing to the side a positive yaw change turns towards (the car's +x side).
inline Vec2 SideVector(float yaw) { return {std::cos(yaw), -std::sin(yaw)}; }

/// A placement on the map: position (x, z) in metres and yaw in radians.
struct Pose2 {
  float x = 0.0f;
  float z = 0.0f;
  float yaw = 0.0f;

  /// Position as Vec2(x, z), metres.
  Vec2 Position() const { return {x, z}; }
  /// Unit vector of the heading.
  Vec2 Forward() const { return HeadingVector(yaw); }
  /// Unit vector of the car's +x side.
  Vec2 Side() const { return SideVector(yaw); }
  /// Point at `forward` metres ahead and `side` metres to the +x side of this pose.
  Vec2 Local(float forward, float side) const { return Position() + Forward() * forward + Side() * side; }
};

/// Pose reached by moving `distance` metres (negative: backwards) on an arc of `curvature` 1/m
/// (yaw change per metre of signed travel; 0 is straight).
inline Pose2 AdvanceArc(const Pose2& p, float curvature, float distance) {
  // Chord form: the straight line from start to end has length d * sinc(k d / 2) and points along
  // the mean heading. Exact for any length and free of cancellation when the curvature is tiny.
  const float half = 0.5f * curvature * distance;
  const float sinc = std::fabs(half) < 1e-4f ? 1.0f - half * half / 6.0f : std::sin(half) / half;
  const float chord = distance * sinc;
  const float mid = p.yaw + half;
  return {p.x + chord * std::sin(mid), p.z + chord * std::cos(mid), WrapAngle(p.yaw + curvature * distance)};
}

}  // namespace autopilot
