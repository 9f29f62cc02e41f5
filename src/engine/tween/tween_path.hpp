#pragma once
#include <memory>
#include <vector>

#include "engine/math.hpp"

namespace engine {

/// How a path joins its waypoints.
enum class PathType { Linear, CatmullRom };
/// How a path tween turns its object when it orients to the path: freely in 3D, or only about the
/// vertical axis (cars and pedestrians stay upright on slopes).
enum class PathMode { Full3D, TopDown };

/// A designed route through waypoints (metres), straight or a Catmull-Rom curve through every
/// waypoint (centripetal, so it neither loops nor kinks), optionally closed back to the first. It is measured along its length, so a distance
/// maps to a point and equal distances take equal time (constant speed).
class TweenPath {
public:
  /// Spacing of the measuring samples along curves, metres.
  static constexpr float kSampleSpacing = 0.02f;
  static constexpr int kMaxSamplesPerSegment = 4096;

  /// A path without waypoints (every point is the origin).
  TweenPath() = default;
  /// `resolution`: the fewest measuring samples per curved segment (long curves get one every
  /// kSampleSpacing metres; straight segments are exact).
  explicit TweenPath(std::vector<Vec3> waypoints, PathType type = PathType::Linear, bool closed = false,
                     int resolution = 16);

  /// The waypoints, metres.
  const std::vector<Vec3>& Waypoints() const;
  /// Straight or curved.
  PathType Type() const;
  /// Whether it returns to waypoint 0.
  bool Closed() const;
  /// Length along the path, metres.
  float Length() const;
  /// The point `distance` metres along the path (clamped; a closed path wraps round). `hint`, if
  /// given, keeps where the search ended, which makes the next nearby search quick.
  Vec3 PointAtDistance(float distance, int* hint = nullptr) const;
  /// The point at a fraction (0..1) of the length.
  Vec3 PointAtPercent(float fraction) const { return PointAtDistance(fraction * Length()); }
  /// Distance along the path of each waypoint; a closed path has one more entry, its length, for
  /// the return to waypoint 0.
  const std::vector<float>& WaypointDistances() const;
  /// The same path moved by `offset`.
  TweenPath Offset(const Vec3& offset) const;

  /// The measured geometry (tween_path.cpp).
  struct Shape;

private:
  // Measured once and shared: every tween on the same path reads the same tables.
  std::shared_ptr<const Shape> _shape;
};

/// How a path tween runs.
struct PathOptions {
  float Duration = 1;      ///< seconds for one pass (ignored when Speed > 0)
  float Speed = 0;         ///< metres per second; when > 0 the duration is the length over the speed
  bool Orient = false;     ///< turn the object to face along the path
  float LookAhead = 0.01f; ///< how far ahead it looks when orienting, as a fraction of the length
  PathMode Mode = PathMode::Full3D;
  bool Local = false;      ///< waypoints are in the parent's space and the local placement moves
};

}  // namespace engine
