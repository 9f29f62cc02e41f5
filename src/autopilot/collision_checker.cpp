/*
 * Tests a car pose against the map in stages, cheapest first. IsFree tries one distance look-up
 * for the whole car, then one for each disc along its length, and calls ExactFree only when
 * neither settles the matter. ExactFree tests the real shapes, taking candidates from coarse
 * buckets filled in the constructor. Clearance searches for a margin by repeated IsFree calls.
 */
#include "autopilot/collision_checker.hpp"

#include "autopilot/geometry2d.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

constexpr int kDiscs = 6;

}  // namespace

CollisionChecker::CollisionChecker(const WorldMap& map, const CarGeometry& car, float cellSize)
    : _map(map), _car(car), _grid(map, cellSize) {
  const float piece = _car.Length / kDiscs;
  // Discs sit at the middle of equal slices of the length. For the default car a slice is about
  // 0.72 m, with centres from 0.49 m behind the axle to 3.09 m ahead.
  for (int i = 0; i < kDiscs; ++i) _discOffsets.push_back(-_car.RearOverhang + piece * (i + 0.5f));
  const float halfW = _car.Width * 0.5f;
  _discHalf = Vec2(halfW, piece * 0.5f);
  // How deep inside the footprint each disc centre lies: a touching obstacle is at least this close.
  _discInset = std::min(halfW, piece * 0.5f);
  _boundHalf = Vec2(halfW, _car.Length * 0.5f);

  const Vec2 size = _map.BoundsMax() - _map.BoundsMin();
  // At least one bucket each way, so the clamping in Buckets has a valid range even for an empty
  // area.
  _bx = std::max(1, static_cast<int>(std::ceil(size.x / _bucketSize)));
  _bz = std::max(1, static_cast<int>(std::ceil(size.y / _bucketSize)));
  _buckets.resize(static_cast<std::size_t>(_bx) * _bz);
  const auto& obstacles = _map.Obstacles();
  for (int i = 0; i < static_cast<int>(obstacles.size()); ++i) {
    const Obstacle& o = obstacles[i];
    // An obstacle is listed in each bucket its bounding square touches, so a query may meet it
    // more than once.
    const BucketSpan span = Buckets(o.Center, o.Radius);
    for (int bz = span.Z0; bz <= span.Z1; ++bz)
      for (int bx = span.X0; bx <= span.X1; ++bx) _buckets[static_cast<std::size_t>(bz) * _bx + bx].push_back(i);
  }
}

// Radius of the disc round a box of half size `half` grown by `margin` with square corners, the
// shape the exact test checks.
static float GrownRadius(Vec2 half, float margin) { return glm::length(half + Vec2(margin)); }

// A negative result means only that the grid cannot prove room here, not that the car is touching
// something.
float CollisionChecker::Slack(const Pose2& pose, float margin) const {
  return _grid.ClearanceLowerBound(_car.Center(pose)) - GrownRadius(_boundHalf, std::max(0.0f, margin));
}

// Bisection in which `free` stays a margin known to pass and `blocked` one known to fail.
// Returning `free` errs on the small side; a cap of 1 m takes seven halvings to get within a
// centimetre.
float CollisionChecker::Clearance(const Pose2& pose, float cap) const {
  if (!IsFree(pose, 0.0f)) return 0.0f;
  if (IsFree(pose, cap)) return cap;
  float free = 0.0f, blocked = cap;
  while (blocked - free > 0.01f) {
    const float mid = 0.5f * (free + blocked);
    (IsFree(pose, mid) ? free : blocked) = mid;
  }
  return free;
}

bool CollisionChecker::IsFree(const Pose2& pose, float margin) const {
  margin = std::max(0.0f, margin);
  const Vec2 f = pose.Forward();
  const Vec2 p = pose.Position();
  if (_grid.ClearanceLowerBound(p + f * _car.CenterOffset()) >= GrownRadius(_boundHalf, margin)) return true;
  bool discsClear = true;
  // One cell diagonal: the disc centre and the obstacle point may each lie half a diagonal from
  // their cell centres. For 0.1 m cells that is about 0.14 m.
  const float error = _grid.CellSize() * 1.41422f;
  const float discRadius = GrownRadius(_discHalf, margin);
  for (float offset : _discOffsets) {
    const Vec2 c = p + f * offset;
    const float d = _grid.CellDistanceAt(c);
    // A disc centre nearer to an obstacle than its depth inside the footprint means a hit.
    if (d + error < _discInset + margin) return false;
    // An undecided disc does not end the loop, as a later one may still prove a hit. With the
    // default car, 0.1 m cells and no margin, a distance below about 0.22 m is a hit and one from
    // about 1.11 m is clear.
    if (d - error < discRadius) discsClear = false;
  }
  return discsClear || ExactFree(pose, margin);
}

// Points outside the map are clamped to the edge buckets. Filling and querying share this rule, so
// obstacles reaching past the edge are still found.
CollisionChecker::BucketSpan CollisionChecker::Buckets(Vec2 centre, float reach) const {
  const Vec2 lo = _map.BoundsMin();
  auto column = [&](float x) { return std::clamp(static_cast<int>(std::floor((x - lo.x) / _bucketSize)), 0, _bx - 1); };
  auto row = [&](float z) { return std::clamp(static_cast<int>(std::floor((z - lo.y) / _bucketSize)), 0, _bz - 1); };
  return {column(centre.x - reach), column(centre.x + reach), row(centre.y - reach), row(centre.y + reach)};
}

bool CollisionChecker::ExactFree(const Pose2& pose, float margin) const {
  ++_exactTests;
  const std::array<Vec2, 4> corners = _car.Corners(pose, margin);
  for (const Vec2& c : corners)
    if (!_map.InBounds(c)) return false;
  const Vec2 centre = _car.Center(pose);
  const float reach = GrownRadius(_boundHalf, margin);
  const BucketSpan span = Buckets(centre, reach);
  const auto& obstacles = _map.Obstacles();
  for (int bz = span.Z0; bz <= span.Z1; ++bz) {
    for (int bx = span.X0; bx <= span.X1; ++bx) {
      for (int i : _buckets[static_cast<std::size_t>(bz) * _bx + bx]) {
        const Obstacle& o = obstacles[i];
        // Compares bounding discs first, so the costlier shape test runs only for obstacles near
        // enough to touch.
        if (glm::length(o.Center - centre) > o.Radius + reach) continue;
        const bool hit = o.IsCircle ? ConvexPolygonOverlapsCircle(corners, o.Center, o.Radius)
                                    : ConvexPolygonsOverlap(corners, o.Points);
        if (hit) return false;
      }
    }
  }
  return true;
}

}  // namespace autopilot
