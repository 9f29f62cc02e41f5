#pragma once
#include "autopilot/pose2.hpp"

#include <span>

namespace autopilot {

/// 2D cross product a.x * b.y - a.y * b.x of (x, z) vectors.
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Distance in metres from `p` to the segment a-b.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b);
/// Distance in metres from `p` to a convex polygon (0 inside); points in counter-clockwise order
/// of the (x, z) plane.
float DistanceToConvexPolygon(Vec2 p, std::span<const Vec2> polygon);
/// Whether two convex polygons overlap (touching counts), by separating axes.
bool ConvexPolygonsOverlap(std::span<const Vec2> a, std::span<const Vec2> b);
/// Whether a convex polygon and a disc overlap (touching counts).
bool ConvexPolygonOverlapsCircle(std::span<const Vec2> polygon, Vec2 center, float radius);
/// Whether `p` lies inside or on a convex polygon given in either winding.
bool ConvexPolygonContains(std::span<const Vec2> polygon, Vec2 p);

}  // namespace autopilot
