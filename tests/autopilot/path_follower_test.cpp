/*
 * Runs the path follower against a simulated car, or against hand-written poses, and checks the
 * events and speeds it answers with. In the simulated runs the test holds the gear itself and
 * changes it only on the follower's event, so a late or missing event shows up as a wrong drive.
 * The hand-written runs rely on the follower keeping state between updates: a replan request stays
 * pending until SetPath is called again.
 */
#include "autopilot/collision_checker.hpp"
#include "autopilot/hybrid_a_star_planner.hpp"
#include "autopilot/kinematic_car.hpp"
#include "autopilot/path_follower.hpp"
#include "autopilot/reference_scenarios.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace autopilot {
namespace {

// Forward 4 m, then back 4 m with the wheels turned: one cusp.
PlannedPath ForwardThenBack() {
  PlannedPath path;
  path.AppendArc({}, 0.0f, 4.0f);
  // Starts at the end of the first piece, so the two join without a gap; the negative length makes
  // it a reverse piece.
  path.AppendArc(path.End(), 0.15f, -4.0f);
  return path;
}

// Events leaves out None, so its size counts real events. MaxSpeed is the highest speed commanded,
// not the highest one driven.
struct FollowRun {
  std::vector<FollowEvent> Events;
  float MaxSpeed = 0.0f;
  bool WrongDirection = false;
  Pose2 Final;
};

FollowRun DriveAlong(const PlannedPath& path, SteeringLaw law = SteeringLaw::RearWheelFeedback) {
  const CarGeometry car;
  FollowerConfig config;
  config.Law = law;
  PathFollower follower(car, config);
  follower.SetPath(path);
  KinematicCar sim(car, path.Segments.front().Points.front().Pose);
  MotionDirection gear = path.Segments.front().Direction;
  FollowRun run;
  // Gives up after 3600 frames, one simulated minute; a missing GoalReached then fails the
  // caller's event count.
  for (int frame = 0; frame < 60 * 60 && !follower.Finished(); ++frame) {
    const FollowCommand cmd = follower.Update(sim.Pose(), sim.Speed(), sim.Steer());
    if (cmd.Event != FollowEvent::None) run.Events.push_back(cmd.Event);
    if (cmd.Event == FollowEvent::CuspReached) {
      EXPECT_LT(std::fabs(sim.Speed()), 0.06f) << "gear change while rolling";
      gear = cmd.Direction;
    }
    run.MaxSpeed = std::max(run.MaxSpeed, cmd.Speed);
    // Speed times the gear's sign is negative when the car rolls against its gear: +0.2 m/s in
    // reverse gives -0.2 and is flagged. The 0.1 leaves room for the small roll still left after a
    // gear change.
    if (cmd.Direction == gear && sim.Speed() * Sign(gear) < -0.1f) run.WrongDirection = true;
    sim.Step(1.0f / 60.0f, cmd.Steer, Sign(gear) * cmd.Speed);
  }
  run.Final = sim.Pose();
  return run;
}

TEST(PathFollower, StopsAtTheCuspThenReachesTheGoalOnce) {
  const PlannedPath path = ForwardThenBack();
  for (SteeringLaw law : {SteeringLaw::RearWheelFeedback, SteeringLaw::PurePursuit}) {
    const FollowRun run = DriveAlong(path, law);
    // Exactly two events also means that no replan was asked for on the way.
    ASSERT_EQ(run.Events.size(), 2u);
    EXPECT_EQ(run.Events[0], FollowEvent::CuspReached);
    EXPECT_EQ(run.Events[1], FollowEvent::GoalReached);
    EXPECT_FALSE(run.WrongDirection);
    EXPECT_LE(run.MaxSpeed, 8.0f / 3.6f);  // parking speed
    EXPECT_LT(glm::length(run.Final.Position() - path.End().Position()), 0.2f);
    // Wrapped, so that two headings on either side of the half turn compare as close.
    EXPECT_LT(std::fabs(WrapAngle(run.Final.yaw - path.End().yaw)), 0.05f);
  }
}

TEST(PathFollower, AsksForANewPlanWhenPushedOffThePath) {
  const CarGeometry car;
  PathFollower follower(car);
  PlannedPath path;
  path.AppendArc({}, 0.0f, 10.0f);
  // A straight line along +z from the origin, so a pose's x is its cross-track error.
  follower.SetPath(path);
  // On the path: drives.
  FollowCommand cmd = follower.Update({0.0f, 1.0f, 0.0f}, 1.0f, 0.0f);
  EXPECT_EQ(cmd.Event, FollowEvent::None);
  EXPECT_GT(cmd.Speed, 0.0f);
  // Knocked 0.8 m sideways: one Replan, then it stands and waits.
  cmd = follower.Update({0.8f, 1.2f, 0.0f}, 1.0f, 0.0f);
  EXPECT_EQ(cmd.Event, FollowEvent::Replan);
  EXPECT_EQ(cmd.Speed, 0.0f);
  EXPECT_NEAR(cmd.CrossTrack, 0.8f, 1e-3f);
  // Still 0.8 m off, yet no second Replan: the request is raised once and then only waited on.
  cmd = follower.Update({0.8f, 1.3f, 0.0f}, 0.5f, 0.0f);
  EXPECT_EQ(cmd.Event, FollowEvent::None);
  EXPECT_EQ(cmd.Speed, 0.0f);
  EXPECT_TRUE(follower.WaitingForReplan());
  // Turned 40 degrees off the path also counts.
  follower.SetPath(path);
  EXPECT_FALSE(follower.WaitingForReplan());
  // The position lies on the path, so only the heading, 0.7 rad or about 40 degrees, can raise
  // this event.
  EXPECT_EQ(follower.Update({0.0f, 1.0f, 0.7f}, 1.0f, 0.0f).Event, FollowEvent::Replan);
}

TEST(PathFollower, BrakesWhenRollingTheWrongWayAndIgnoresEmptyPaths) {
  const CarGeometry car;
  PathFollower follower(car);
  // With no path the follower counts as finished, so a loop that runs until Finished ends at once.
  EXPECT_TRUE(follower.Finished());
  FollowCommand cmd = follower.Update({}, 0.0f, 0.0f);
  EXPECT_EQ(cmd.Speed, 0.0f);
  EXPECT_EQ(cmd.Event, FollowEvent::None);

  PlannedPath back;
  back.AppendArc({}, 0.0f, -5.0f);
  follower.SetPath(back);
  // The pose is the same in both calls; only the measured speed differs, so it alone decides
  // between holding at 0 and driving off.
  cmd = follower.Update({}, 1.0f, 0.0f);  // still rolling forwards
  EXPECT_EQ(cmd.Direction, MotionDirection::Reverse);
  EXPECT_EQ(cmd.Speed, 0.0f);
  cmd = follower.Update({}, 0.0f, 0.0f);
  EXPECT_GT(cmd.Speed, 0.0f);
}

// The follower learns a car that rolls on longer than configured and stops nearer the mark.
TEST(PathFollower, LearnsTheCarsSpeedLag) {
  const CarGeometry car;
  PathFollower follower(car);
  PlannedPath path;
  // Six straight pieces, back and forth between z = 0 and z = 6. An empty path has no end to go on
  // from, so the first piece starts at the origin. Five cusps and the goal give six stops to
  // measure.
  for (int i = 0; i < 6; ++i) path.AppendArc(path.Empty() ? Pose2{} : path.End(), 0.0f, i % 2 ? -6.0f : 6.0f);
  follower.SetPath(path);
  KinematicCar sim(car, {}, {0.6f, 0.8f, 1.5f, 3.0f});
  MotionDirection gear = MotionDirection::Forward;
  std::vector<float> misses;
  for (int frame = 0; frame < 60 * 120 && !follower.Finished(); ++frame) {
    const FollowCommand cmd = follower.Update(sim.Pose(), sim.Speed(), sim.Steer());
    if (cmd.Event == FollowEvent::CuspReached || cmd.Event == FollowEvent::GoalReached) {
      // Read before the push, misses.size() is the index of the piece that has just ended: 0 at
      // the first cusp, 5 at the goal.
      const Pose2 mark = path.Segments[misses.size()].Points.back().Pose;
      misses.push_back(glm::length(sim.Pose().Position() - mark.Position()));
      gear = cmd.Direction;
    }
    sim.Step(1.0f / 60.0f, cmd.Steer, Sign(gear) * cmd.Speed);
  }
  ASSERT_EQ(misses.size(), 6u);
  EXPECT_GT(follower.LearnedSpeedLag(), follower.Config().SpeedLag);
  EXPECT_LT(misses.back(), misses.front());
  EXPECT_LT(misses.back(), 0.15f);
}

}  // namespace
}  // namespace autopilot
