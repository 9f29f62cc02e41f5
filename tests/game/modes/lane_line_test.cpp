#include <gtest/gtest.h>

#include <vector>

#include "game/modes/lane_line.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// A crossroads: four 22 m blocks leave an 8 m street along x = 0 and one along z = 0. Driving
// north the right-hand lane is x = 2; driving west it is z = 2.
physics::NavMeshInput Crossroads() {
  physics::NavMeshInput in;
  in.Surfaces.push_back({Vec2(0.0f), Vec2(60.0f), 0.0f});
  for (float x : {-15.0f, 15.0f})
    for (float z : {-15.0f, 15.0f}) in.Obstacles.push_back({Vec2(x, z), Vec2(22.0f), 0.0f});
  return in;
}

std::vector<Vec3> Flat(std::initializer_list<Vec2> points) {
  std::vector<Vec3> out;
  for (Vec2 p : points) out.emplace_back(p.x, 0.0f, p.y);
  return out;
}

TEST(RightLaneLine, KeepsToTheRightHandLaneAndTurnsWhereTheLanesMeet) {
  const physics::NavMeshInput streets = Crossroads();
  const KerbProbe kerb = FootprintKerbs(streets);
  // A left turn as the mesh gives it: hugging the corner of the south-west block, through the
  // oncoming lane.
  const std::vector<Vec3> route = Flat({{2.0f, -28.0f}, {-5.2f, -5.2f}, {-28.0f, 2.0f}});
  const std::vector<Vec3> line = RightLaneLine(route, kerb);
  ASSERT_GE(line.size(), 3u);
  EXPECT_EQ(line.front(), route.front());
  EXPECT_EQ(line.back(), route.back());
  bool turnedInTheJunction = false;
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    const Vec3& p = line[i];
    SCOPED_TRACE(testing::Message() << "corner " << i << " at " << p.x << ", " << p.z);
    if (p.z < -4.0f) {
      EXPECT_NEAR(p.x, 2.0f, 0.2f) << "northbound, on the street south of the junction";
    }
    if (p.x < -4.0f) {
      EXPECT_NEAR(p.z, 2.0f, 0.2f) << "westbound, west of the junction";
    }
    if (std::abs(p.x - 2.0f) < 0.2f && std::abs(p.z - 2.0f) < 0.2f) turnedInTheJunction = true;
  }
  EXPECT_TRUE(turnedInTheJunction);
}

TEST(RightLaneLine, EndsTheLaneAbreastOfABayBesideItRatherThanPastIt) {
  const physics::NavMeshInput streets = Crossroads();
  // The mesh's route to a kerbside bay on the right turns in obliquely: the lane points found
  // across that skewed leg lie further on than the bay.
  const std::vector<Vec3> route = Flat({{0.0f, -28.0f}, {0.0f, -16.0f}, {3.5f, -12.0f}});
  const std::vector<Vec3> line = RightLaneLine(route, FootprintKerbs(streets));
  ASSERT_GE(line.size(), 3u);
  EXPECT_EQ(line.back(), route.back());
  const Vec3& last = line[line.size() - 2];
  EXPECT_NEAR(last.x, 2.0f, 0.2f);
  EXPECT_NEAR(last.z, -12.0f, 0.2f);
}

TEST(RightLaneLine, KeepsTheRouteWhereNoStreetRunsAlongIt) {
  const struct {
    const char* Name;
    physics::NavMeshInput Streets;
    std::vector<Vec3> Route;
  } cases[] = {
      {"an open square", {{{Vec2(0.0f), Vec2(60.0f), 0.0f}}, {}}, Flat({{0, -20}, {10, 0}, {0, 20}})},
      {"a route too short to find a street", Crossroads(), Flat({{0, -10}, {0, -9}})},
      {"a single point", Crossroads(), Flat({{0, -10}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RightLaneLine(c.Route, FootprintKerbs(c.Streets)), c.Route);
  }
}

TEST(FootprintKerbs, FindsTheNearestObstacleOrTheSurfacesEdge) {
  const physics::NavMeshInput streets = Crossroads();
  const KerbProbe kerb = FootprintKerbs(streets);
  const struct {
    Vec2 From, Dir;
    float Expected;
  } cases[] = {
      {{0, -15}, {1, 0}, 4.0f},     // across the street to the block's face
      {{0, -15}, {0, 1}, -1.0f},    // along the street: nothing within reach
      {{0, -25}, {0, -1}, 5.0f},    // to the edge of the surface
      {{15, -15}, {1, 0}, 0.0f},    // from inside a block
      {{40, 0}, {1, 0}, 0.0f},      // from off the surface
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From.x << ", " << c.From.y);
    EXPECT_NEAR(kerb(c.From, c.Dir, 14.0f), c.Expected, 1e-3f);
  }
}

}  // namespace
