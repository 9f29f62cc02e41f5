#include "autopilot/lane_path.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace autopilot {
namespace {

// Two 10 m streets crossing at the origin between four blocks: one runs along z over x in [-5, 5],
// the other along x over z in [-5, 5].
WorldMap Crossroads() {
  WorldMap map({-30.0f, -30.0f}, {30.0f, 30.0f});
  for (float x : {-17.5f, 17.5f})
    for (float z : {-17.5f, 17.5f}) map.AddBox({{x, z}, {12.5f, 12.5f}, 0.0f});
  return map;
}

float DistanceToLine(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = glm::normalize(b - a);
  return std::fabs(d.x * (p.y - a.y) - d.y * (p.x - a.x));
}

// Routes as the navigation mesh gives them (hugging the inner corner of a turn), and where the
// right-hand lanes they should be driven in lie.
TEST(LanePathTest, CornersKeepToTheRightHandLaneOfEachStreet) {
  struct Lane {
    Vec2 A, B;
  };
  const struct {
    const char* name;
    std::vector<Vec2> route;
    std::vector<Lane> lanes;
    bool turns;
    Vec2 turn;
  } cases[] = {
      {"north, started left of the middle", {{-1.0f, -28.0f}, {-1.0f, 28.0f}}, {{{2.5f, -30.0f}, {2.5f, 30.0f}}}, false, {}},
      {"south", {{1.0f, 28.0f}, {1.0f, -28.0f}}, {{{-2.5f, 30.0f}, {-2.5f, -30.0f}}}, false, {}},
      {"north, then right into the east street",
       {{2.5f, -28.0f}, {3.8f, -3.8f}, {28.0f, -2.5f}},
       {{{2.5f, -30.0f}, {2.5f, 30.0f}}, {{-30.0f, -2.5f}, {30.0f, -2.5f}}},
       true,
       {2.5f, -2.5f}},
      {"north, then left into the west street",
       {{2.5f, -28.0f}, {-3.8f, -3.8f}, {-28.0f, 2.5f}},
       {{{2.5f, -30.0f}, {2.5f, 30.0f}}, {{30.0f, 2.5f}, {-30.0f, 2.5f}}},
       true,
       {2.5f, 2.5f}},
  };
  const WorldMap map = Crossroads();
  const LanePathConfig config;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 start = c.route.front();
    const std::vector<Vec2> corners = LaneCorners(start, c.route, map, config);
    ASSERT_GE(corners.size(), 3u);
    EXPECT_EQ(corners.front(), start);
    for (std::size_t i = 1; i < corners.size(); ++i) {
      float off = 1e9f;
      for (const Lane& lane : c.lanes) off = std::min(off, DistanceToLine(corners[i], lane.A, lane.B));
      EXPECT_LT(off, 0.1f) << "corner " << i << " at (" << corners[i].x << ", " << corners[i].y << ")";
    }
    const bool turned = std::any_of(corners.begin(), corners.end(), [&](Vec2 p) { return glm::length(p - c.turn) < 0.1f; });
    EXPECT_EQ(turned, c.turns);
    // The path stops short of the route's end for the parking planner, and not much shorter.
    const float left = glm::length(c.route.back() - corners.back());
    EXPECT_GT(left, config.HandoffDistance - 1.0f);
    EXPECT_LT(left, config.HandoffDistance + 3.5f);
  }
}

TEST(LanePathTest, ARouteShorterThanTheHandoffLeavesOnlyTheStart) {
  const std::vector<Vec2> corners = LaneCorners({2.5f, -10.0f}, {{2.5f, -10.0f}, {2.5f, -4.0f}}, Crossroads());
  EXPECT_EQ(corners.size(), 1u);
  EXPECT_TRUE(FilletedPath(corners).Empty());
}

// A right-angle turn is an arc of the turn radius, or smaller where the legs are too short for it;
// the path runs on without gaps and ends at the last corner heading along the last leg.
TEST(LanePathTest, TurnsAreArcsThatFitTheirLegs) {
  const struct {
    float leg;
    float radius;
  } cases[] = {{20.0f, 5.5f}, {3.0f, 3.0f}};
  LanePathConfig config;
  for (const auto& c : cases) {
    SCOPED_TRACE("legs of " + std::to_string(c.leg) + " m");
    const std::vector<Vec2> corners{{0.0f, 0.0f}, {0.0f, c.leg}, {c.leg, c.leg}};
    const PlannedPath path = FilletedPath(corners, config);
    ASSERT_EQ(path.Segments.size(), 1u);
    float maxCurvature = 0.0f;
    const auto& pts = path.Segments.front().Points;
    for (std::size_t i = 1; i < pts.size(); ++i) {
      EXPECT_LT(glm::length(pts[i].Pose.Position() - pts[i - 1].Pose.Position()), config.PathSpacing + 1e-3f);
      maxCurvature = std::max(maxCurvature, std::fabs(pts[i - 1].Curvature));
    }
    EXPECT_NEAR(maxCurvature, 1.0f / c.radius, 1e-3f);
    EXPECT_LT(glm::length(path.End().Position() - corners.back()), 0.02f);
    EXPECT_NEAR(path.End().yaw, 0.5f * engine::kPi, 1e-3f);
    // The arc cuts the corner by r (sqrt 2 - 1).
    float nearest = 1e9f;
    for (const PathPoint& p : pts) nearest = std::min(nearest, glm::length(p.Pose.Position() - corners[1]));
    EXPECT_NEAR(nearest, c.radius * (std::sqrt(2.0f) - 1.0f), 0.05f);
  }
}

TEST(LanePathTest, PathFromDropsWhatLiesBeforeTheCut) {
  PlannedPath path;
  path.AppendArc({}, 0.0f, 5.0f);
  path.AppendArc(path.End(), 0.0f, -3.0f);
  const struct {
    float cut;
    std::vector<float> lengths;
    float startZ;
  } cases[] = {{0.0f, {5.0f, 3.0f}, 0.0f}, {2.0f, {3.0f, 3.0f}, 2.0f}, {6.0f, {2.0f}, 4.0f}, {9.0f, {}, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("cut at " + std::to_string(c.cut));
    const PlannedPath tail = PathFrom(path, c.cut);
    ASSERT_EQ(tail.Segments.size(), c.lengths.size());
    for (std::size_t i = 0; i < c.lengths.size(); ++i) {
      EXPECT_NEAR(tail.Segments[i].Length(), c.lengths[i], 0.02f);
      EXPECT_FLOAT_EQ(tail.Segments[i].Points.front().S, 0.0f);
    }
    if (!tail.Empty()) {
      EXPECT_NEAR(tail.Segments.front().Points.front().Pose.z, c.startZ, 0.02f);
    }
  }
  EXPECT_EQ(PathFrom(path, 6.0f).Segments.front().Direction, MotionDirection::Reverse);
}

}  // namespace
}  // namespace autopilot
