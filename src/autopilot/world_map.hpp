#pragma once
#include "autopilot/pose2.hpp"

#include <string>
#include <vector>

namespace autopilot {

/// A rectangle turned by a yaw: the shape of walls, parked cars, kerbs.
struct OrientedBox {
  /// Middle, (x, z) metres.
  Vec2 Center{0.0f};
  /// Half size: .x across (along the box's +x side), .y along its heading, metres.
  Vec2 HalfExtents{0.5f};
  /// Heading of the box's length axis, radians.
  float Yaw = 0.0f;
};

/// A disc: pillars, cones, trees.
struct Circle {
  /// Middle, (x, z) metres.
  Vec2 Center{0.0f};
  /// Radius, metres.
  float Radius = 0.5f;
};

/// A convex polygon: corners (x, z) in metres, in either winding.
struct ConvexPolygon {
  /// Corners in order around the outline, at least three.
  std::vector<Vec2> Points;
};

/// One stored obstacle: a convex polygon (counter-clockwise in the (x, z) plane) or a disc.
struct Obstacle {
  /// True for a disc (Center, Radius), false for a polygon (Points).
  bool IsCircle = false;
  /// Corners of a polygon, counter-clockwise in the (x, z) plane; empty for a disc.
  std::vector<Vec2> Points;
  /// Disc middle, or the middle of a polygon's bounding disc, metres.
  Vec2 Center{0.0f};
  /// Disc radius, or the radius of a polygon's bounding disc, metres.
  float Radius = 0.0f;
};

/// Top-down map of a level for the planner: static obstacles inside a rectangular drivable area.
/// Everything outside the area counts as blocked.
class WorldMap {
public:
  /// Map whose drivable area runs from `boundsMin` to `boundsMax`, (x, z) metres.
  WorldMap(Vec2 boundsMin, Vec2 boundsMax);

  /// Adds a box; false (and one log line) when its size is not positive and finite.
  bool AddBox(const OrientedBox& box);
  /// Adds a disc; false (and one log line) when its radius is not positive and finite.
  bool AddCircle(const Circle& circle);
  /// Adds a convex polygon; false (and one log line) when it has fewer than three corners, is not
  /// convex, has no area or holds a non-finite number.
  bool AddPolygon(const ConvexPolygon& polygon);

  /// Lower corner of the drivable area, (x, z) metres.
  Vec2 BoundsMin() const { return _min; }
  /// Upper corner of the drivable area, (x, z) metres.
  Vec2 BoundsMax() const { return _max; }
  /// Whether `p` lies inside the drivable area.
  bool InBounds(Vec2 p) const;
  /// Every obstacle added so far.
  const std::vector<Obstacle>& Obstacles() const { return _obstacles; }
  /// Distance in metres from `p` to the nearest obstacle or the area's edge (0 when inside one).
  float ExactClearance(Vec2 p) const;

private:
  bool Reject(const std::string& what) const;

  Vec2 _min;
  Vec2 _max;
  std::vector<Obstacle> _obstacles;
};

}  // namespace autopilot
