/*
 * Measures and tests points, segments and convex polygons in the plane. Overlap of two polygons is
 * decided by projecting both onto edge normals, while the disc test reduces to a point distance,
 * which in turn combines the inside test with the nearest edge. The functions keep no state, and
 * edges wrap from the last point to the first, so callers need not repeat the first point.
 */
#include "autopilot/geometry2d.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autopilot {

namespace {

// Projection interval of a polygon on an axis.
void Project(std::span<const Vec2> poly, Vec2 axis, float& lo, float& hi) {
  lo = std::numeric_limits<float>::max();
  hi = std::numeric_limits<float>::lowest();
  for (const Vec2& p : poly) {
    const float d = glm::dot(p, axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

// True when some edge normal of `edges` separates the two polygons.
bool HasSeparatingAxis(std::span<const Vec2> edges, std::span<const Vec2> a, std::span<const Vec2> b) {
  const std::size_t n = edges.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 e = edges[(i + 1) % n] - edges[i];
    // The normal is left at the edge's length: both projections scale alike, so comparing them
    // still holds, but the gap is not in metres.
    const Vec2 axis(-e.y, e.x);
    float aLo, aHi, bLo, bHi;
    Project(a, axis, aLo, aHi);
    Project(b, axis, bLo, bHi);
    // Strict comparisons, so polygons that merely touch are not separated.
    if (aHi < bLo || bHi < aLo) return true;
  }
  return false;
}

}  // namespace

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point on the segment: for p (5, 4), a (0, 0), b (2, 0), 10 / 4 =
  // 2.5 becomes 1, the nearest point is b and the distance 5. A zero-length segment takes a,
  // avoiding a division by zero.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

bool ConvexPolygonContains(std::span<const Vec2> polygon, Vec2 p) {
  bool anyPositive = false, anyNegative = false;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float c = Cross(polygon[(i + 1) % n] - polygon[i], p - polygon[i]);
    anyPositive |= c > 0.0f;
    anyNegative |= c < 0.0f;
  }
  // A zero cross product sets neither flag, so boundary points count as inside.
  return !(anyPositive && anyNegative);
}

float DistanceToConvexPolygon(Vec2 p, std::span<const Vec2> polygon) {
  if (ConvexPolygonContains(polygon, p)) return 0.0f;
  float best = std::numeric_limits<float>::max();
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) best = std::min(best, DistanceToSegment(p, polygon[i], polygon[(i + 1) % n]));
  return best;
}

bool ConvexPolygonsOverlap(std::span<const Vec2> a, std::span<const Vec2> b) {
  return !HasSeparatingAxis(a, a, b) && !HasSeparatingAxis(b, a, b);
}

bool ConvexPolygonOverlapsCircle(std::span<const Vec2> polygon, Vec2 center, float radius) {
  return DistanceToConvexPolygon(center, polygon) <= radius;
}

}  // namespace autopilot
