/*
 * Plans a parking manoeuvre for each reference scenario, then drives a simulated car along it and
 * checks that it ends parked without touching anything. One checker judges both the planned points
 * and the driven poses. Drive closes the loop: the follower reads the car's pose, speed and
 * steering, the car steps on the command it returns, and a follower that gives up gets a fresh
 * plan from where the car stands. Scenarios that expect planning to fail stop before the drive.
 */
#include "autopilot/collision_checker.hpp"
#include "autopilot/hybrid_a_star_planner.hpp"
#include "autopilot/kinematic_car.hpp"
#include "autopilot/path_follower.hpp"
#include "autopilot/reference_scenarios.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <tuple>

namespace autopilot {
namespace {

// What one simulated drive came to.
struct DriveOutcome {
  bool GoalReached = false;
  bool Collided = false;
  int Replans = 0;
  int GearChanges = 0;
  float Seconds = 0.0f;
  Pose2 Final;
};

// Plans, then drives the lagging kinematic car along the plan at 60 Hz the way the game's
// autopilot will: gear changes only while standing, a new plan whenever the follower asks.
DriveOutcome Drive(const ReferenceScenario& sc, const CollisionChecker& checker, const HybridAStarPlanner& planner,
                   PlannedPath path, KinematicCarConfig carConfig = {}) {
  DriveOutcome out;
  const PlanGoal goal = sc.Bay.Goal(sc.Car);
  KinematicCar car(sc.Car, sc.Start, carConfig);
  PathFollower follower(sc.Car);
  follower.SetPath(std::move(path));
  // The path must hold a segment, as the first gear is read from its front; the test drives only
  // after plan.Ok().
  MotionDirection gear = follower.Path().Segments.front().Direction;
  const float dt = 1.0f / 60.0f;
  // At most 7200 frames, two simulated minutes; running out leaves GoalReached false.
  for (int frame = 0; frame < 60 * 120; ++frame) {
    const FollowCommand cmd = follower.Update(car.Pose(), car.Speed(), car.Steer());
    if (cmd.Event == FollowEvent::GoalReached) {
      out.GoalReached = true;
      break;
    }
    if (cmd.Event == FollowEvent::CuspReached && cmd.Direction != gear) {
      gear = cmd.Direction;
      ++out.GearChanges;
    }
    // Counted when asked for, so five requests get a new plan and the sixth ends the drive once
    // the car stands.
    if (cmd.Event == FollowEvent::Replan) ++out.Replans;
    if (follower.WaitingForReplan() && std::fabs(car.Speed()) < 0.01f) {
      // Plan again once the car stands.
      if (out.Replans > 5) break;
      PlanResult again = planner.Plan(car.Pose(), goal);
      if (!again.Ok()) break;
      follower.SetPath(std::move(again.Path));
      // The new path may begin in the other direction. The car stands, so the gear is set at once
      // and not counted as a change; the command in hand belongs to the old path and is skipped.
      gear = follower.Path().Segments.front().Direction;
      continue;
    }
    // Until the cusp event hands over the new gear, a command for the other direction only brakes:
    // the target speed is 0.
    const float speed = cmd.Direction == gear ? Sign(gear) * cmd.Speed : 0.0f;
    car.Step(dt, cmd.Steer, speed);
    out.Seconds += dt;
    if (!checker.IsFree(car.Pose(), 0.0f)) out.Collided = true;
  }
  out.Final = car.Pose();
  return out;
}

// A car that answers later than the follower expects: its steering is a third slower and its speed
// lags twice as long.
constexpr KinematicCarConfig kSluggish{0.4f, 0.7f, 1.0f, 2.0f};

class ParkingScenario : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(ParkingScenario, PlansAndParks) {
  const ReferenceScenario sc = ReferenceScenarios()[std::get<0>(GetParam())];
  const KinematicCarConfig response = std::get<1>(GetParam()) ? kSluggish : KinematicCarConfig{};
  SCOPED_TRACE(sc.Name);
  const CollisionChecker checker(sc.Map, sc.Car);
  const HybridAStarPlanner planner(checker);
  const PlanGoal goal = sc.Bay.Goal(sc.Car);
  const PlanResult plan = planner.Plan(sc.Start, goal);
  // Printed before the assertions, so a failing scenario still shows its figures.
  std::printf("%-26s %-12s expansions %5d shots %4d length %5.1f m cusps %d\n", sc.Name.c_str(), ToString(plan.Status),
              plan.Expansions, plan.Shots, plan.Path.Length(), plan.Path.Cusps());
  ASSERT_EQ(plan.Status, sc.Expected);
  if (!plan.Ok()) {
    EXPECT_TRUE(plan.Path.Empty());
    return;
  }
  // The plan itself: starts at the start, ends parked, never touches anything.
  const Pose2 first = plan.Path.Segments.front().Points.front().Pose;
  EXPECT_LT(glm::length(first.Position() - sc.Start.Position()), 1e-3f);
  EXPECT_TRUE(sc.Bay.IsParked(sc.Car, plan.Path.End()));
  for (const PathSegment& seg : plan.Path.Segments)
    for (const PathPoint& p : seg.Points) ASSERT_TRUE(checker.IsFree(p.Pose, 0.0f)) << p.Pose.x << "," << p.Pose.z;

  const DriveOutcome drive = Drive(sc, checker, planner, plan.Path, response);
  std::printf("%-26s drive %5.1f s gear changes %d replans %d final (%.2f, %.2f, %.2f)\n", sc.Name.c_str(), drive.Seconds,
              drive.GearChanges, drive.Replans, drive.Final.x, drive.Final.z, drive.Final.yaw);
  EXPECT_TRUE(drive.GoalReached);
  EXPECT_FALSE(drive.Collided);
  EXPECT_TRUE(sc.Bay.IsParked(sc.Car, drive.Final));
}

// Each scenario makes two tests, one per car response; the suffix keeps their names apart, since
// gtest rejects duplicates.
INSTANTIATE_TEST_SUITE_P(Reference, ParkingScenario,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(ReferenceScenarios().size())),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return ReferenceScenarios()[std::get<0>(info.param)].Name +
                                  (std::get<1>(info.param) ? "_sluggish" : "");
                         });

}  // namespace
}  // namespace autopilot
