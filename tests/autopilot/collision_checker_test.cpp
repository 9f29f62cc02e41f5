/*
 * Checks the fast collision answers against slower exact geometry. Random poses on a cluttered map
 * compare the checker with a direct test of the shapes, and random points check that the distance
 * grid's two bounds enclose the real clearance. Hand-placed poses then cover walls, margins and
 * map edges, and the last test covers which shapes a map takes in.
 */
#include "autopilot/collision_checker.hpp"
#include "autopilot/geometry2d.hpp"
#include "autopilot/reference_scenarios.hpp"
#include "engine/log.hpp"

#include <gtest/gtest.h>

#include <random>

namespace autopilot {
namespace {

// Reference answer straight from the shapes: the grown box against every obstacle and the bounds.
bool BruteForceFree(const WorldMap& map, const CarGeometry& car, const Pose2& pose, float margin) {
  // The margin is applied to the car's box, not to the obstacles, and the same grown corners are
  // used for the bounds. A pose is therefore blocked when only its margin crosses the map's edge.
  const auto corners = car.Corners(pose, margin);
  for (const Vec2& c : corners)
    if (!map.InBounds(c)) return false;
  for (const Obstacle& o : map.Obstacles()) {
    if (o.IsCircle ? ConvexPolygonOverlapsCircle(corners, o.Center, o.Radius) : ConvexPolygonsOverlap(corners, o.Points))
      return false;
  }
  return true;
}

// Mixes a turned car, a wall, a circle and a triangle, so that both the polygon and the circle
// branch of the reference are used.
WorldMap ClutteredMap() {
  WorldMap map({-10.0f, -10.0f}, {10.0f, 10.0f});
  AddParkedCar(map, {3.0f, 2.0f}, 0.4f);
  AddWall(map, {-8.0f, -4.0f}, {2.0f, -4.0f});
  map.AddCircle({{-4.0f, 4.0f}, 0.6f});
  map.AddPolygon({{{5.0f, -6.0f}, {8.0f, -7.0f}, {7.0f, -3.0f}}});
  return map;
}

// The grid only speeds answers up: every pose gets the exact answer, including the near misses
// the grid cannot settle and the poses partly outside the map.
TEST(CollisionChecker, AgreesWithExactGeometry) {
  const WorldMap map = ClutteredMap();
  const CarGeometry car;
  const CollisionChecker checker(map, car);
  // The generator has a fixed seed, so a failure can be repeated. Positions reach 1 m past the map
  // on each side to include poses that lie partly or wholly outside.
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> pos(-11.0f, 11.0f), ang(-3.2f, 3.2f), margin(0.0f, 0.4f);
  int free = 0, blocked = 0;
  for (int i = 0; i < 20000; ++i) {
    const Pose2 p{pos(gen), pos(gen), ang(gen)};
    const float m = margin(gen);
    const bool expected = BruteForceFree(map, car, p, m);
    ASSERT_EQ(checker.IsFree(p, m), expected) << p.x << "," << p.z << "," << p.yaw << " margin " << m;
    (expected ? free : blocked)++;
  }
  // These counts guard the sample itself: agreement would say little if nearly all poses were free
  // or nearly all blocked.
  EXPECT_GT(free, 1000);
  EXPECT_GT(blocked, 1000);
  // Some poses must have gone past the grid to the exact test, or that path would have gone
  // unchecked.
  EXPECT_GT(checker.ExactTests(), 0);
}

TEST(CollisionChecker, MarginAndBoundsCases) {
  WorldMap map({-10.0f, -10.0f}, {10.0f, 10.0f});
  AddWall(map, {2.0f, -5.0f}, {2.0f, 5.0f}, 0.2f);  // face at x = 1.9
  const CarGeometry car;
  const CollisionChecker checker(map, car);
  const float side = 1.9f - 0.1f - 0.5f * car.Width;  // rear axle x leaving 0.1 m to the wall
  // A pose places the rear axle, so at yaw 0 the nose lies Length - RearOverhang further along z;
  // the two edge cases put it 0.05 m beyond and 0.05 m inside z = 10. Moving the car 0.1 m from
  // the first position closes the gap exactly, and contact counts as blocked.
  struct Case {
    const char* name;
    Pose2 pose;
    float margin;
    bool free;
  } cases[] = {
      {"0.1 m from a wall without margin", {side, 0.0f, 0.0f}, 0.0f, true},
      {"0.1 m from a wall with 0.15 m margin", {side, 0.0f, 0.0f}, 0.15f, false},
      {"touching the wall", {side + 0.1f, 0.0f, 0.0f}, 0.0f, false},
      {"nose over the map edge", {-5.0f, 10.0f - car.Length + car.RearOverhang + 0.05f, 0.0f}, 0.0f, false},
      {"just inside the map edge", {-5.0f, 10.0f - car.Length + car.RearOverhang - 0.05f, 0.0f}, 0.0f, true},
      {"open space", {-5.0f, 0.0f, 1.0f}, 0.3f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(checker.IsFree(c.pose, c.margin), c.free) << c.name;
}

TEST(DistanceGrid, BoundsBracketTheTrueClearance) {
  const WorldMap map = ClutteredMap();
  const DistanceGrid grid(map, 0.1f);
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> pos(-10.0f, 10.0f);
  for (int i = 0; i < 5000; ++i) {
    const Vec2 p{pos(gen), pos(gen)};
    const float exact = map.ExactClearance(p);
    // The lower bound may not exceed the true clearance, or a blocked pose could pass as free; the
    // upper may not fall below it, or a free pose could be refused. The 1e-4 only absorbs float
    // rounding.
    ASSERT_LE(grid.ClearanceLowerBound(p), exact + 1e-4f) << p.x << "," << p.y;
    ASSERT_GE(grid.ClearanceUpperBound(p), exact - 1e-4f) << p.x << "," << p.y;
  }
}

TEST(WorldMap, RejectsBrokenShapesWithOneLogLine) {
  WorldMap map({0.0f, 0.0f}, {10.0f, 10.0f});
  engine::Log::ClearErrors();
  struct Case {
    const char* name;
    ConvexPolygon polygon;
  } bad[] = {
      {"two corners", {{{0, 0}, {1, 1}}}},
      {"not convex", {{{0, 0}, {4, 0}, {1, 1}, {0, 4}}}},
      {"no area", {{{0, 0}, {1, 1}, {2, 2}}}},
      {"not finite", {{{0, 0}, {1, 0}, {0, std::nanf("")}}}},
  };
  for (const Case& c : bad) {
    // The count is taken afresh for each shape, so exactly one new log entry is required per
    // refusal.
    const std::size_t before = engine::Log::Errors().size();
    EXPECT_FALSE(map.AddPolygon(c.polygon)) << c.name;
    EXPECT_EQ(engine::Log::Errors().size(), before + 1) << c.name;
  }
  EXPECT_FALSE(map.AddCircle({{1.0f, 1.0f}, -1.0f}));
  EXPECT_FALSE(map.AddBox({{1.0f, 1.0f}, {0.0f, 1.0f}, 0.0f}));
  // A refused shape must leave no trace in the map, so after all these attempts it is still empty.
  EXPECT_TRUE(map.Obstacles().empty());
  // Clockwise corners are accepted and stored counter-clockwise.
  ASSERT_TRUE(map.AddPolygon({{{0, 0}, {0, 2}, {2, 2}, {2, 0}}}));
  const auto& pts = map.Obstacles().back().Points;
  // As given, the first two edges are (0, 2) and (2, 0), whose cross product is -4. A positive
  // value shows that the order was reversed when stored.
  EXPECT_GT(Cross(pts[1] - pts[0], pts[2] - pts[1]), 0.0f);
  // The point is the middle of the square, and clearance inside an obstacle is zero rather than
  // negative.
  EXPECT_EQ(map.ExactClearance({1.0f, 1.0f}), 0.0f);
}

}  // namespace
}  // namespace autopilot
