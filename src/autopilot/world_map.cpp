/*
 * Keeps a map's bounds and obstacles and measures how far a point is from the nearest of them.
 * Boxes are turned into polygons; polygons and circles are checked and stored as one obstacle type
 * with a centre and radius. A refused obstacle is logged, returns false and leaves the map
 * unchanged, while bad bounds are replaced.
 */
#include "autopilot/world_map.hpp"

#include "autopilot/geometry2d.hpp"
#include "engine/log.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

WorldMap::WorldMap(Vec2 boundsMin, Vec2 boundsMax) : _min(boundsMin), _max(boundsMax) {
  // The negated comparisons also refuse bounds of zero width or depth.
  if (!Finite(boundsMin) || !Finite(boundsMax) || !(boundsMin.x < boundsMax.x) || !(boundsMin.y < boundsMax.y)) {
    engine::Log::Error("autopilot: map bounds are empty or not finite; using an empty 1 m area");
    _min = Vec2(0.0f);
    _max = Vec2(1.0f);
  }
}

bool WorldMap::Reject(const std::string& what) const {
  engine::Log::Error("autopilot: obstacle ignored: " + what);
  return false;
}

bool WorldMap::AddBox(const OrientedBox& box) {
  if (!Finite(box.Center) || !Finite(box.HalfExtents) || !std::isfinite(box.Yaw) || !(box.HalfExtents.x > 0.0f) ||
      !(box.HalfExtents.y > 0.0f)) {
    return Reject("box with a size that is not positive and finite");
  }
  const Pose2 frame{box.Center.x, box.Center.y, box.Yaw};
  const float hx = box.HalfExtents.x, hz = box.HalfExtents.y;
  // Local takes the forward distance first, so HalfExtents.y lies along the yaw. The corners go
  // round the box in order, as the convexity check needs.
  return AddPolygon({{frame.Local(hz, hx), frame.Local(hz, -hx), frame.Local(-hz, -hx), frame.Local(-hz, hx)}});
}

bool WorldMap::AddCircle(const Circle& circle) {
  if (!Finite(circle.Center) || !std::isfinite(circle.Radius) || !(circle.Radius > 0.0f)) {
    return Reject("circle with a radius that is not positive and finite");
  }
  Obstacle o;
  o.IsCircle = true;
  o.Center = circle.Center;
  o.Radius = circle.Radius;
  _obstacles.push_back(std::move(o));
  return true;
}

bool WorldMap::AddPolygon(const ConvexPolygon& polygon) {
  const std::vector<Vec2>& pts = polygon.Points;
  if (pts.size() < 3) return Reject("polygon with fewer than three corners");
  if (!std::all_of(pts.begin(), pts.end(), Finite)) return Reject("polygon with a corner that is not finite");
  const std::size_t n = pts.size();
  float area2 = 0.0f;
  bool anyPositive = false, anyNegative = false;
  // Sums twice the signed area (2 in size for a unit square) and notes which ways the corners
  // turn. A corner on a straight edge turns neither way and is accepted.
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
    area2 += Cross(a, b);
    const float turn = Cross(b - a, c - b);
    anyPositive |= turn > 1e-9f;
    anyNegative |= turn < -1e-9f;
  }
  if (std::fabs(area2) < 1e-6f) return Reject("polygon without area");
  if (anyPositive && anyNegative) return Reject("polygon that is not convex");
  Obstacle o;
  o.Points = pts;
  // Gives all stored polygons the same winding, whichever way the caller listed the corners.
  if (area2 < 0.0f) std::reverse(o.Points.begin(), o.Points.end());
  Vec2 sum(0.0f);
  for (const Vec2& p : o.Points) sum += p;
  o.Center = sum / static_cast<float>(n);
  // The farthest corner sets the radius, so the circle about Center encloses the polygon.
  for (const Vec2& p : o.Points) o.Radius = std::max(o.Radius, glm::length(p - o.Center));
  _obstacles.push_back(std::move(o));
  return true;
}

bool WorldMap::InBounds(Vec2 p) const { return p.x >= _min.x && p.x <= _max.x && p.y >= _min.y && p.y <= _max.y; }

float WorldMap::ExactClearance(Vec2 p) const {
  if (!InBounds(p)) return 0.0f;
  // Map edges count as obstacles. In a 10 by 10 m map from the origin, (2, 5) starts at 2; a
  // circle at (5, 5) of radius 2 lowers that to 1.
  float best = std::min({p.x - _min.x, _max.x - p.x, p.y - _min.y, _max.y - p.y});
  for (const Obstacle& o : _obstacles) {
    const float d = o.IsCircle ? std::max(0.0f, glm::length(p - o.Center) - o.Radius) : DistanceToConvexPolygon(p, o.Points);
    best = std::min(best, d);
  }
  return best;
}

}  // namespace autopilot
