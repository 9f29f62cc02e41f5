/*
 * Builds navigation meshes for a flat 40 m yard with rectangular walls and checks the routes
 * between two points, their distance from the walls and the answer to unusable input. Build must
 * succeed before FindRoute can give a route. A failed Build explains itself through the error
 * string, while a missing route is just an empty list.
 */
#include <gtest/gtest.h>

#include <string>

#include "physics/nav_mesh.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;
using physics::NavMesh;
using physics::NavMeshInput;
using physics::NavRect;

// A 40 m square yard; `walls` stand in it.
NavMeshInput Yard(std::vector<NavRect> walls) {
  NavMeshInput in;
  in.Surfaces.push_back({Vec2(0.0f), Vec2(40.0f), 0.0f});
  in.Obstacles = std::move(walls);
  return in;
}

// Tests the rectangle widened by grow metres on each side. The rectangle is two-dimensional, so
// its y is the world's z.
bool InsideRect(const Vec3& p, const NavRect& r, float grow) {
  // Only axis-aligned rectangles are asked about here.
  return std::abs(p.x - r.Center.x) < 0.5f * r.Size.x + grow && std::abs(p.z - r.Center.y) < 0.5f * r.Size.y + grow;
}

TEST(NavMesh, RoutesRoundAnObstacleKeepingTheAgentsRadiusAndFindsNoneWhenTheWayIsShut) {
  // The wall with a gap covers x = -20 to 12 and leaves 8 m open in the east. Turned by 90 degrees
  // it covers x = -4.5 to -3.5, clear of the straight line at x = 0.
  const struct {
    const char* what;
    std::vector<NavRect> walls;
    bool route;
    bool straight;
  } cases[] = {
      {"open yard", {}, true, true},
      {"a wall with a gap at the east end", {{Vec2(-4, 0), Vec2(32, 1), 0}}, true, false},
      {"the same wall turned along z leaves the way open", {{Vec2(-4, 0), Vec2(32, 1), 90}}, true, true},
      {"a wall from side to side", {{Vec2(0, 0), Vec2(40, 1), 0}}, false, false},
  };
  const Vec3 from(0, 0, -15), to(0, 0, 15);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NavMesh mesh;
    std::string error;
    ASSERT_TRUE(mesh.Build(Yard(c.walls), error)) << error;
    EXPECT_GT(mesh.PolygonCount(), 0);
    const std::vector<Vec3> route = mesh.FindRoute(from, to);
    if (!c.route) {
      EXPECT_TRUE(route.empty());
      continue;
    }
    ASSERT_GE(route.size(), 2u);
    // A straight route consists of its two ends alone; each bend adds a corner.
    EXPECT_EQ(route.size() == 2, c.straight) << route.size() << " corners";
    EXPECT_NEAR(route.front().x, from.x, 0.5f);
    EXPECT_NEAR(route.front().z, from.z, 0.5f);
    EXPECT_NEAR(route.back().x, to.x, 0.5f);
    EXPECT_NEAR(route.back().z, to.z, 0.5f);
    // Every corner keeps most of the agent's radius from the wall (the voxels round it a little).
    for (const Vec3& p : route)
      for (const NavRect& w : c.walls)
        if (w.YawDegrees == 0) {
          EXPECT_FALSE(InsideRect(p, w, 0.8f)) << p.x << ", " << p.z;
        }
  }
  // Round the east end of the wall: the route bends past x = 12 + the agent's radius.
  NavMesh mesh;
  std::string error;
  ASSERT_TRUE(mesh.Build(Yard({{Vec2(-4, 0), Vec2(32, 1), 0}}), error)) << error;
  // Both ends lie at x = 0, so a larger value comes from a bend. With an empty route it stays at
  // -100 and the check fails.
  float east = -100;
  for (const Vec3& p : mesh.FindRoute(from, to)) east = std::max(east, p.x);
  EXPECT_GT(east, 12.8f);
}

TEST(NavMesh, EndsOffTheMeshAndBadInputGiveNoRouteOrOneClearError) {
  NavMesh mesh;
  std::string error;
  EXPECT_TRUE(mesh.FindRoute(Vec3(0), Vec3(1)).empty()) << "no mesh yet";
  EXPECT_FALSE(mesh.Build(NavMeshInput{}, error));
  EXPECT_EQ(error, "navigation mesh: no drivable surface");
  EXPECT_FALSE(mesh.Ready());
  // A 50 m obstacle covers the whole 40 m surface, so nothing is left to walk on.
  NavMeshInput covered = Yard({{Vec2(0), Vec2(50), 0}});
  EXPECT_FALSE(mesh.Build(covered, error));
  EXPECT_EQ(error, "navigation mesh: nothing drivable is left once the obstacles are cut out");
  // The same object is built again after two failures, so a failed Build must leave it usable.
  ASSERT_TRUE(mesh.Build(Yard({}), error)) << error;
  // The yard ends at 20 m from its centre, so this goal lies far outside the mesh.
  EXPECT_TRUE(mesh.FindRoute(Vec3(0, 0, -15), Vec3(100, 0, 100)).empty());
  EXPECT_TRUE(mesh.FindRoute(Vec3(0, 30, -15), Vec3(0, 0, 15)).empty()) << "far above the ground";
}

}  // namespace
