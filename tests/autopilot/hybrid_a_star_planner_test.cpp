/*
 * Plans paths on small maps and checks the result point by point. Each test puts its obstacles in
 * the map, builds a collision checker on it and a planner on the checker, then asks for a path
 * from a start pose to a goal. The tests cover the choice of final heading, exact repeatability, a
 * start too close to a wall, and the status returned when no path is found.
 */
#include "autopilot/hybrid_a_star_planner.hpp"
#include "autopilot/reference_scenarios.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace autopilot {
namespace {

constexpr float kPi = engine::kPi;

// Segments join without gaps, change gear at every joint and are sampled densely.
void ExpectWellFormed(const PlannedPath& path) {
  for (std::size_t i = 0; i < path.Segments.size(); ++i) {
    const PathSegment& seg = path.Segments[i];
    // The checks below use the first and last points of each segment, so an empty one must stop
    // the helper here. ASSERT leaves only this function; the calling test goes on.
    ASSERT_GE(seg.Points.size(), 2u);
    for (std::size_t j = 1; j < seg.Points.size(); ++j)
      EXPECT_LE(glm::length(seg.Points[j].Pose.Position() - seg.Points[j - 1].Pose.Position()), 0.1001f);
    if (i == 0) continue;
    const PathSegment& before = path.Segments[i - 1];
    // Two neighbours in the same gear would really be one segment, so each joint stands for a stop
    // and a gear change.
    EXPECT_NE(before.Direction, seg.Direction);
    EXPECT_LT(glm::length(before.Points.back().Pose.Position() - seg.Points.front().Pose.Position()), 1e-4f);
  }
}

// A fresh 40 by 40 m map, centred on the origin, for each test. Tests add their obstacles before
// they build the checker.
struct OpenLot : ::testing::Test {
  WorldMap map{{-20.0f, -20.0f}, {20.0f, 20.0f}};
  CarGeometry car;
};

TEST_F(OpenLot, EitherHeadingTakesTheCheaperWay) {
  AddParkedCar(map, {8.0f, 12.0f}, 0.0f);
  const CollisionChecker checker(map, car);
  const HybridAStarPlanner planner(checker);
  PlanGoal goal;
  goal.Pose = {0.0f, 12.0f, kPi};  // facing back towards the start
  goal.EitherHeading = true;
  const PlanResult either = planner.Plan({}, goal);
  ASSERT_TRUE(either.Ok());
  ExpectWellFormed(either.Path);
  // The goal is 12 m straight ahead but faces backwards. With either heading allowed, the car can
  // arrive at yaw 0 without changing gear, which is cheaper than turning round.
  EXPECT_EQ(either.Path.Cusps(), 0);
  EXPECT_NEAR(WrapAngle(either.Path.End().yaw), 0.0f, goal.HeadingTolerance);

  goal.EitherHeading = false;
  const PlanResult strict = planner.Plan({}, goal);
  ASSERT_TRUE(strict.Ok());
  ExpectWellFormed(strict.Path);
  // Yaw pi and -pi are the same heading, and the wrapped angle may come out near either, so its
  // size is compared instead of its sign.
  EXPECT_NEAR(std::fabs(WrapAngle(strict.Path.End().yaw)), kPi, goal.HeadingTolerance);
  EXPECT_LT(glm::length(strict.Path.End().Position() - goal.Pose.Position()), goal.PositionTolerance);
}

TEST_F(OpenLot, RepeatsExactly) {
  AddWall(map, {-6.0f, 6.0f}, {6.0f, 6.0f});
  const CollisionChecker checker(map, car);
  const HybridAStarPlanner planner(checker);
  PlanGoal goal;
  goal.Pose = {0.0f, 10.0f, -0.5f * kPi};
  const PlanResult a = planner.Plan({0.0f, 0.0f, 0.3f}, goal);
  const PlanResult b = planner.Plan({0.0f, 0.0f, 0.3f}, goal);
  ASSERT_TRUE(a.Ok());
  // Equal expansion counts show that the search itself ran alike, not merely that it arrived at
  // the same path. The poses below are compared without tolerance for the same reason.
  EXPECT_EQ(a.Expansions, b.Expansions);
  ASSERT_EQ(a.Path.Segments.size(), b.Path.Segments.size());
  for (std::size_t i = 0; i < a.Path.Segments.size(); ++i) {
    ASSERT_EQ(a.Path.Segments[i].Points.size(), b.Path.Segments[i].Points.size());
    for (std::size_t j = 0; j < a.Path.Segments[i].Points.size(); ++j) {
      EXPECT_EQ(a.Path.Segments[i].Points[j].Pose.x, b.Path.Segments[i].Points[j].Pose.x);
      EXPECT_EQ(a.Path.Segments[i].Points[j].Pose.z, b.Path.Segments[i].Points[j].Pose.z);
    }
  }
}

// A car standing closer to a wall than the margin still gets out: the margin is relaxed only
// where the start lacks it, and the path keeps the full margin away from there.
TEST_F(OpenLot, StartCloserThanTheMarginStillPlans) {
  AddWall(map, {1.3f, -2.0f}, {1.3f, 2.5f}, 0.2f);  // face at x = 1.2, alongside the whole car
  const CollisionChecker checker(map, car);
  PlannerConfig config;
  const HybridAStarPlanner planner(checker, config);
  // This leaves 0.05 m between the car's side and the wall's face: a car 1.8 m wide would have its
  // axle at x = 1.2 - 0.05 - 0.9 = 0.25.
  const Pose2 start{1.2f - 0.05f - 0.5f * car.Width, 0.0f, 0.0f};
  // Confirms that the start really lacks the margin; otherwise the test would pass without using
  // the relaxation.
  ASSERT_FALSE(checker.IsFree(start, config.Margin));
  PlanGoal goal;
  goal.Pose = {-8.0f, 8.0f, 0.0f};
  const PlanResult plan = planner.Plan(start, goal);
  ASSERT_TRUE(plan.Ok()) << ToString(plan.Status);
  ExpectWellFormed(plan.Path);
  for (const PathSegment& seg : plan.Path.Segments) {
    for (const PathPoint& p : seg.Points) {
      ASSERT_TRUE(checker.IsFree(p.Pose, 0.0f));
      // Actual contact is ruled out for the whole path, but the full margin is required only
      // beyond this distance. With a recovery of 1 m, that would be more than 2.5 m from the
      // start.
      if (glm::length(p.Pose.Position() - start.Position()) > 2.0f * config.MarginRecovery + 0.5f) {
        EXPECT_TRUE(checker.IsFree(p.Pose, config.Margin));
      }
    }
  }
}

TEST(HybridAStarPlanner, FailsCleanly) {
  const auto scenarios = ReferenceScenarios();
  // The scenario is picked by position, so reordering the reference list changes what this test
  // runs on.
  const ReferenceScenario& lot = scenarios[5];  // the narrow U-turn lane
  const CollisionChecker checker(lot.Map, lot.Car);
  const PlanGoal goal = lot.Bay.Goal(lot.Car);
  struct Case {
    const char* name;
    Pose2 start;
    int maxExpansions;
    PlanStatus expected;
  } cases[] = {
      {"start through the side wall", {3.0f, 10.0f, 0.0f}, 40000, PlanStatus::StartBlocked},
      {"start outside the map", {0.0f, 60.0f, 0.0f}, 40000, PlanStatus::StartBlocked},
      {"too few expansions", lot.Start, 20, PlanStatus::SearchLimit},
  };
  for (const Case& c : cases) {
    PlannerConfig config;
    config.MaxExpansions = c.maxExpansions;
    const HybridAStarPlanner planner(checker, config);
    const PlanResult r = planner.Plan(c.start, goal);
    EXPECT_EQ(r.Status, c.expected) << c.name << ": " << ToString(r.Status);
    // A failed plan hands back no partial path, so a caller cannot drive one by mistake.
    EXPECT_TRUE(r.Path.Empty()) << c.name;
    EXPECT_LE(r.Expansions, c.maxExpansions) << c.name;
  }
}

}  // namespace
}  // namespace autopilot
