#include "autopilot/collision_checker.hpp"
#include "autopilot/level_map.hpp"
#include "game/modes/level_file.hpp"
#include "support/shipped_levels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace autopilot {
namespace {

namespace fs = std::filesystem;
const fs::path kShipped = fs::path(__FILE__).parent_path() / "../../content/levels/parking";
constexpr float kDeg = engine::kPi / 180.0f;

// The car the level routes are proven with: 5.3 m x 2.0 m, rear axle 1.75 m behind its middle.
CarGeometry DesignCar() {
  CarGeometry car;
  car.Length = 5.3f;
  car.Width = 2.0f;
  car.RearOverhang = 0.9f;
  car.Wheelbase = 3.1f;
  car.MaxSteer = std::atan(3.1f / 6.0f);
  return car;
}

bool Touches(const WorldMap& map, Vec2 p) { return map.ExactClearance(p) <= 0.0f; }

TEST(LevelMap, FirstLevelHasItsWallsParkedCarsAndBay) {
  const LevelMap m(ShippedParkingLevel(1));
  // Two parked cars and four walls; nothing else collides.
  EXPECT_EQ(m.Map().Obstacles().size(), 6u);
  EXPECT_EQ(m.ObstacleNames().size(), 6u);
  EXPECT_EQ(m.ObstacleNames()[0], "Obstacles[0] (ParkedCar)");
  EXPECT_FLOAT_EQ(m.Map().BoundsMin().x, -16.0f);
  EXPECT_FLOAT_EQ(m.Map().BoundsMin().y, -13.0f);
  EXPECT_FLOAT_EQ(m.Map().BoundsMax().y, 27.0f);
  EXPECT_TRUE(Touches(m.Map(), {-3.4f, 14.0f})) << "the parked car left of the bay";
  EXPECT_TRUE(Touches(m.Map(), {0.0f, 21.15f})) << "the far wall";
  EXPECT_FALSE(Touches(m.Map(), {0.0f, 14.0f})) << "the bay itself";
  ASSERT_EQ(m.Bays().size(), 1u);
  const LevelBayGoal& b = m.Bays()[0];
  EXPECT_EQ(b.Id, 0);
  EXPECT_FLOAT_EQ(b.Bay.Center.y, 14.0f);
  EXPECT_FLOAT_EQ(b.Bay.Width, 3.4f);
  EXPECT_FLOAT_EQ(b.Bay.Length, 6.6f);
  EXPECT_FALSE(b.Bay.DirectionRequired);
  const CarGeometry car = DesignCar();
  EXPECT_FALSE(b.Goal(car, 2.5f).EitherHeading);
  // Turned round, the rear axle moves to the other side of the bay's middle.
  EXPECT_NEAR(b.Goal(car, 2.5f, true).Pose.z - 14.0f, 14.0f - b.Goal(car, 2.5f).Pose.z, 1e-4f);
  const Pose2 start = m.StartPose(car);
  EXPECT_NEAR(start.x, 0.0f, 1e-5f);
  EXPECT_NEAR(start.z, -1.75f, 1e-5f);
  EXPECT_NEAR(start.yaw, 0.0f, 1e-6f);
}

TEST(LevelMap, BaysComeInIdOrderWithTheirHeading) {
  // Level 119: two bays turned across the lot's axes, the second with a direction spot.
  const LevelDefinition level = ShippedParkingLevel(119);
  const LevelMap m(level);
  ASSERT_EQ(m.Bays().size(), 2u);
  EXPECT_EQ(m.Bays()[0].Id, 0);
  EXPECT_EQ(m.Bays()[1].Id, 1);
  ASSERT_NE(std::fmod(level.Bays[0].Yaw, 90.0f), 0.0f) << "the bay lies across the lot's axes";
  EXPECT_NEAR(m.Bays()[0].Bay.Yaw, WrapAngle(level.Bays[0].Yaw * kDeg), 1e-5f);
  EXPECT_FALSE(m.Bays()[0].Bay.DirectionRequired);
  const LevelBayGoal& b = m.Bays()[1];
  ASSERT_TRUE(b.Bay.DirectionRequired);
  // The spot lies in the half of the bay the car must face.
  EXPECT_GT(glm::dot(b.SpotCenter - b.Bay.Center, HeadingVector(b.Bay.Yaw)), 0.0f);
  const CarGeometry car = DesignCar();
  const PlanGoal g = b.Goal(car, 0.5f * car.Length - 0.15f);
  EXPECT_FALSE(g.EitherHeading);
  EXPECT_NEAR(WrapAngle(g.Pose.yaw - b.Bay.Yaw), 0.0f, 1e-5f);
  EXPECT_TRUE(b.Bay.IsParked(car, g.Pose));
}

TEST(LevelMap, GoalSlidesAlongTheBaySoTheFrontReachesTheSpot) {
  CarGeometry car;
  car.Length = 4.3f;
  const float head = 0.5f * car.Length - 0.15f;  // 2.0 m ahead of the box's middle
  struct Case {
    float spotCenter, spotHalf;  // along the bay, metres
    float expected;              // where the car's middle ends along the bay
  } cases[] = {
      {0.0f, 3.0f, 0.0f},     // the centred car already reaches the spot
      {2.6f, 0.3f, 0.4f},     // a narrow spot at the far end: moved until the probe is 0.1 m in
      {2.9f, 0.1f, 0.77f},    // out of reach: as far as the bay allows (0.85 m less its end inset)
      {-2.6f, 0.3f, -0.77f},  // a spot behind: moved back, no farther than the bay allows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spotCenter);
    LevelBayGoal b;
    b.Bay.Yaw = 0.5f * engine::kPi;  // facing +x
    b.Bay.Length = 6.0f;
    b.Bay.Width = 2.6f;
    b.Bay.DirectionRequired = true;
    b.SpotCenter = {c.spotCenter, 0.0f};
    b.SpotHalf = {1.3f, c.spotHalf};
    const Pose2 goal = b.Goal(car, head).Pose;
    EXPECT_NEAR(car.Center(goal).x, c.expected, 1e-4f);
    EXPECT_NEAR(car.Center(goal).y, 0.0f, 1e-5f);
    EXPECT_TRUE(b.Bay.Contains(car, goal));
  }
}

TEST(LevelMap, ASwitchWorkedBarrierIsDownInMapAndOpenInOpenMapWithTheFrontOnItsPad) {
  // License course 4: the finish lies behind a barrier across x -4.1..4.1 at z 22, its pad at z 17.5.
  LevelDefinition level;
  std::string error;
  ASSERT_TRUE(LoadLevelFile((kShipped / "../license/level_004.json").string(), level, error)) << error;
  const LevelMap m(level);
  ASSERT_EQ(m.Gates().size(), 1u);
  const LevelGate& gate = m.Gates()[0];
  EXPECT_TRUE(Touches(m.Map(), {0.0f, 22.0f})) << "down";
  EXPECT_FALSE(Touches(m.OpenMap(), {0.0f, 22.0f})) << "open";
  EXPECT_TRUE(Touches(m.OpenMap(), {-8.0f, 22.0f})) << "the wall beside it stays";
  EXPECT_EQ(m.Map().Obstacles().size(), m.OpenMap().Obstacles().size() + 1);
  EXPECT_EQ(m.ObstacleNames().back(), gate.Name);
  const CarGeometry car = DesignCar();
  const float head = 2.5f;
  const Pose2 goal = gate.SwitchGoal(car, head).Pose;
  EXPECT_NEAR(WrapAngle(goal.yaw), 0.0f, 1e-5f) << "facing the barrier";
  const Vec2 front = car.Center(goal) + HeadingVector(goal.yaw) * head;
  EXPECT_NEAR(front.x, 0.0f, 1e-4f);
  EXPECT_NEAR(front.y, 17.5f, 1e-4f);
  EXPECT_TRUE(CollisionChecker(m.Map(), car, 0.2f).IsFree(goal, 0.15f)) << "short of the barrier";
}

TEST(LevelMap, DeckEdgesAreWallsExceptWhereTheRampJoins) {
  // Level 59: a deck (z -7.4..26.7, x -9.4..9.4) reached by a ramp at x -7.9..-4.1 climbing
  // towards +z from its foot at z -19.9, between walls at x -8.05 and -3.98.
  const LevelMap m(ShippedParkingLevel(59));
  const WorldMap& map = m.Map();
  EXPECT_FALSE(Touches(map, {-6.0f, -13.0f})) << "on the ramp";
  EXPECT_FALSE(Touches(map, {-6.0f, -7.2f})) << "where the ramp meets the deck";
  EXPECT_FALSE(Touches(map, {0.0f, 10.0f})) << "on the deck";
  EXPECT_TRUE(Touches(map, {-8.05f, -13.0f})) << "beside the ramp";
  EXPECT_TRUE(Touches(map, {-3.98f, -13.0f})) << "beside the ramp, other side";
  EXPECT_FALSE(Touches(map, {-6.0f, -20.1f})) << "the ramp's low end is open";
  bool edges = false;
  for (const std::string& n : m.ObstacleNames()) edges |= n.rfind("deck edge", 0) == 0;
  EXPECT_TRUE(edges);
}

TEST(LevelMap, ALiftLeavesTheDeckEdgeClosedInMapAndOpenInOpenMapWithTheCarOnTheLift) {
  // Level 123: a deck served by a lift that rises to the deck's open edge ahead of it; the edge
  // at the lift's far end is a barrier until the lift is up, the rest of the edge stays.
  const LevelDefinition level = ShippedParkingLevel(123);
  const auto platform = std::find_if(level.Objects.begin(), level.Objects.end(),
                                     [](const LevelObject& o) { return o.Type == "CarPlatform"; });
  ASSERT_NE(platform, level.Objects.end());
  const float yaw = platform->Rotation.y * kDeg;
  const Vec2 middle{platform->Position.x, platform->Position.z};
  const Vec2 ahead = HeadingVector(yaw), side = SideVector(yaw);
  const LevelMap m(level);
  ASSERT_EQ(m.Gates().size(), 1u);
  const LevelGate& lift = m.Gates()[0];
  EXPECT_TRUE(lift.Lift);
  const Vec2 edge = lift.Barrier.Center;
  EXPECT_GT(glm::dot(edge - middle, ahead), 3.0f) << "the edge lies at the lift's far end";
  EXPECT_TRUE(Touches(m.Map(), edge)) << "a wall from the ground";
  EXPECT_FALSE(Touches(m.OpenMap(), edge)) << "driven over once the lift is up";
  // Beside the lift, on either side and within a wall's depth of its edge line, the deck's edge stays.
  const float aside = std::max(lift.Barrier.HalfExtents.x, lift.Barrier.HalfExtents.y) + 1.0f;
  bool edgeBeside = false;
  for (float s : {-aside, aside})
    for (float depth = -0.4f; depth <= 0.4f; depth += 0.05f)
      edgeBeside |= Touches(m.OpenMap(), edge + side * s + ahead * depth);
  EXPECT_TRUE(edgeBeside) << "the edge beside it stays";
  EXPECT_FALSE(Touches(m.Map(), middle)) << "on the lift";
  const CarGeometry car = DesignCar();
  const Pose2 goal = lift.SwitchGoal(car, 2.5f).Pose;
  EXPECT_NEAR(WrapAngle(goal.yaw), WrapAngle(yaw), 1e-5f) << "facing the deck";
  EXPECT_NEAR(car.Center(goal).x, middle.x, 1e-2f);
  EXPECT_NEAR(car.Center(goal).y, middle.y, 1e-2f);
  EXPECT_TRUE(CollisionChecker(m.Map(), car, 0.2f).IsFree(goal, 0.1f)) << "the car fits on the lift";
}

// Level 144: the lot lies beyond water that a speed pad throws the car across. The start faces
// straight along the pad; the water is closed but for the jump.
TEST(LevelMap, TheJumpLevelStartsLinedUpWithItsPadAndClosesTheWater) {
  const LevelDefinition level = ShippedParkingLevel(144);
  const LevelMap m(level);
  ASSERT_EQ(m.Gates().size(), 1u);
  const LevelGate& jump = m.Gates()[0];
  ASSERT_TRUE(jump.Pad);
  const Vec2 along = HeadingVector(jump.SwitchYaw);
  const CarGeometry car = DesignCar();
  const Pose2 start = m.StartPose(car);
  EXPECT_NEAR(WrapAngle(start.yaw - jump.SwitchYaw), 0.0f, 1e-4f) << "facing the way the pad pushes";
  EXPECT_NEAR(glm::dot(car.Center(start) - jump.SwitchCenter, SideVector(jump.SwitchYaw)), 0.0f, 1e-2f) << "on its axis";
  EXPECT_LT(glm::dot(car.Center(start) - jump.SwitchCenter, along), 0.0f) << "before the pad";
  const Vec2 overWater = jump.Landing - along * 1.0f;
  EXPECT_TRUE(Touches(m.Map(), overWater));
  EXPECT_FALSE(Touches(m.OpenMap(), overWater));
  EXPECT_TRUE(CollisionChecker(m.Map(), car, 0.2f).IsFree(jump.SwitchGoal(car, 2.5f).Pose, 0.1f)) << "room to line up";
}

// Every shipped level's witness route stays clear of the map with its lifts up and ends each bay
// parked: the map blocks nothing the level's proof drives through, and its bays are where the
// file puts them.
TEST(LevelMap, EveryShippedRouteIsClearAndParksInEachBay) {
  const CarGeometry car = DesignCar();
  for (int n = 1; n <= 180; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const LevelDefinition level = ShippedParkingLevel(n);
    const LevelMap m(level);
    const CollisionChecker checker(m.OpenMap(), car, 0.2f);
    Pose2 pose = m.StartPose(car);
    ASSERT_TRUE(checker.IsFree(pose, 0.1f));
    std::size_t bay = 0;
    for (const LevelRouteMove& move : level.Route) {
      if (move.Gear == CarEnum::CurrentGear::P) {
        ASSERT_LT(bay, m.Bays().size());
        const LevelBayGoal& b = m.Bays()[bay++];
        EXPECT_TRUE(b.Bay.IsParked(car, pose));
        if (b.Bay.DirectionRequired) {
          const Vec2 d = car.Center(pose) + pose.Forward() * (0.5f * car.Length) - b.SpotCenter;
          const Pose2 frame{0.0f, 0.0f, b.Bay.Yaw};
          EXPECT_LE(std::fabs(glm::dot(d, frame.Forward())), b.SpotHalf.y + 1e-3f);
          EXPECT_LE(std::fabs(glm::dot(d, frame.Side())), b.SpotHalf.x + 1e-3f);
        }
        continue;
      }
      const float sign = move.Gear == CarEnum::CurrentGear::R ? -1.0f : 1.0f;
      const float curvature = move.Distance > 0.0f ? move.Turn * kDeg / move.Distance : 0.0f;
      const int steps = std::max(1, static_cast<int>(std::ceil(move.Distance / 0.1f)));
      bool clear = true;
      for (int k = 1; k <= steps && clear; ++k)
        clear = checker.IsFree(AdvanceArc(pose, curvature * sign, sign * move.Distance * k / steps), 0.1f);
      EXPECT_TRUE(clear);
      pose = AdvanceArc(pose, curvature * sign, sign * move.Distance);
    }
    EXPECT_EQ(bay, m.Bays().size());
  }
}

}  // namespace
}  // namespace autopilot
