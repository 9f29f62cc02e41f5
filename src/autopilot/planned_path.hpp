#pragma once
#include "autopilot/pose2.hpp"

#include <vector>

namespace autopilot {

/// Which way the car travels along a piece of path: the gear it needs (D or R).
enum class MotionDirection { Forward = 1, Reverse = -1 };

/// +1 for Forward, -1 for Reverse.
inline float Sign(MotionDirection d) { return d == MotionDirection::Forward ? 1.0f : -1.0f; }

/// One sample of a path.
struct PathPoint {
  /// Rear-axle pose, metres and radians.
  Pose2 Pose;
  /// Steering curvature in 1/m from here on: steering angle = atan(wheelbase * Curvature); the yaw
  /// changes by Curvature per metre of signed travel (so it falls when reversing with positive
  /// curvature). Positive steers towards the car's +x side.
  float Curvature = 0.0f;
  /// Distance travelled from the start of the segment, metres (always growing).
  float S = 0.0f;
};

/// A stretch of path driven in one gear, from one stop (start or cusp) to the next.
struct PathSegment {
  /// Gear of the whole segment.
  MotionDirection Direction = MotionDirection::Forward;
  /// Samples about every 0.1 m; the first is the segment's start, the last its end.
  std::vector<PathPoint> Points;

  /// Length of the segment, metres.
  float Length() const { return Points.empty() ? 0.0f : Points.back().S; }
};

/// A planned path: segments driven one after the other, stopping and changing gear between them.
class PlannedPath {
public:
  /// The segments in driving order.
  std::vector<PathSegment> Segments;

  /// Whether there is nothing to drive.
  bool Empty() const { return Segments.empty(); }
  /// Total length of all segments, metres.
  float Length() const;
  /// Number of gear changes (stops between segments).
  int Cusps() const { return Segments.empty() ? 0 : static_cast<int>(Segments.size()) - 1; }
  /// Last pose of the path (a default pose when empty).
  Pose2 End() const;
  /// Appends the motion from `start` along an arc of `curvature` 1/m for `signedDistance` metres
  /// (negative: reverse), sampled about every `spacing` metres. A new segment opens when the
  /// direction changes; otherwise the current one goes on.
  void AppendArc(const Pose2& start, float curvature, float signedDistance, float spacing = 0.1f);
  /// Appends every segment of `other` after this path's end, merging where the direction goes on.
  void AppendPath(const PlannedPath& other);
};

}  // namespace autopilot
