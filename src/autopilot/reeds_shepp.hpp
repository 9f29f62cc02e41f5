#pragma once
#include "autopilot/planned_path.hpp"
#include "autopilot/pose2.hpp"

#include <array>
#include <vector>

namespace autopilot {

/// One piece of a Reeds-Shepp path.
struct RsSegment {
  /// 'L' turns with positive curvature (yaw grows going forward), 'R' with negative, 'S' is straight.
  char Kind = 'S';
  /// Signed length in metres: negative pieces are driven in reverse.
  float Length = 0.0f;
};

/// A Reeds-Shepp path: up to five arcs and straights of the minimum turning radius.
struct RsPath {
  /// The pieces in driving order; the first Count are used.
  std::array<RsSegment, 5> Segments{};
  /// Number of pieces used.
  int Count = 0;

  /// Total unsigned length, metres.
  float Length() const;
  /// Number of direction changes between pieces.
  int Cusps() const;
  /// The path as dense samples from `start`, about every `spacing` metres.
  PlannedPath Sample(const Pose2& start, float radius, float spacing = 0.1f) const;
  /// Pose reached from `start`, computed piece by piece in closed form.
  Pose2 EndPose(const Pose2& start, float radius) const;
};

/// Every Reeds-Shepp candidate path from `from` to `to` with turning radius `radius` metres
/// (the CSC, CCC, CCCC, CCSC, CSCC and CCSCC families with their mirror and time-reversed forms).
std::vector<RsPath> ReedsSheppPaths(const Pose2& from, const Pose2& to, float radius);
/// Length in metres of the shortest Reeds-Shepp path from `from` to `to`, without allocating.
float ReedsSheppDistance(const Pose2& from, const Pose2& to, float radius);

}  // namespace autopilot
