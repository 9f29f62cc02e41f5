#include "autopilot/autopilot_driver.hpp"
#include "autopilot/level_map.hpp"
#include "../game/modes/parking_fixture.hpp"
#include "game/modes/course_objects.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Json;
using engine::Vec3;

// Along +z from the car at the origin: a speed pad at z 9..12, a ramp 0.6 m high at 12.5..16.5,
// water at 16.5..20 that loses the run, then open ground with the bay at z 40.
constexpr float kWaterNear = 16.5f, kWaterFar = 20.0f;

LevelObstacle Box(ObstacleKind kind, float x, float z, Vec3 size) {
  LevelObstacle o;
  o.Kind = kind;
  o.Tag = DefaultObstacleTag(kind);
  o.Position = Vec3(x, 0, z);
  o.Size = size;
  return o;
}

LevelObject Object(const std::string& type, float z, Json fields) {
  LevelObject o;
  o.Type = type;
  o.Position = Vec3(0, 0, z);
  fields["Type"] = type;
  o.Fields = std::move(fields);
  return o;
}

/// The run-up, pad, ramp and water lie between walls 4 m apart; the water is wider than the
/// corridor, so beside it there is water too.
LevelDefinition PadJumpLevel() {
  LevelDefinition level = ParkingTest::Level(39, {ParkingTest::Bay(0, 0, 40)});
  level.Ground.Position = Vec3(0, 0, 20);
  level.Ground.Size = engine::Vec2(40, 100);
  level.GearTutorial = CarEnum::CurrentGear::D;
  for (float x : {-2.15f, 2.15f}) level.Obstacles.push_back(Box(ObstacleKind::Wall, x, 8.0f, Vec3(0.3f, 1.1f, 24.0f)));
  level.Obstacles.push_back(Box(ObstacleKind::Ramp, 0, 14.5f, Vec3(3.8f, 0.6f, 4.0f)));
  level.Objects.push_back(Object("PlatformSpeed", 10.5f,
                                 {{"Size", {3.6, 0.2, 3.0}}, {"Force", 9.0}, {"IsSlowMotion", true}, {"Scale", 0.5},
                                  {"TimeBegin", 0.3}, {"TimeResume", 0.8}}));
  level.Objects.push_back(Object("DeathPoint", 0.5f * (kWaterNear + kWaterFar), {{"Size", {10.0, 0.4, kWaterFar - kWaterNear}}}));
  return level;
}

bool Touches(const autopilot::WorldMap& map, autopilot::Vec2 p) { return map.ExactClearance(p) <= 0.0f; }

// The water is closed to the planner; the strip straight over the pad opens in the open map only,
// and the car lines up behind the pad facing along it.
TEST(PadJumpMap, TheWaterIsClosedExceptStraightOverThePad) {
  const autopilot::LevelMap m(PadJumpLevel());
  ASSERT_EQ(m.Gates().size(), 1u);
  const autopilot::LevelGate& jump = m.Gates()[0];
  EXPECT_TRUE(jump.Pad);
  EXPECT_NEAR(jump.Landing.y, kWaterFar, 1e-3f);
  struct Case {
    autopilot::Vec2 At;
    bool Closed, OpenClosed;
    const char* What;
  };
  const Case cases[] = {
      {{0.0f, 18.0f}, true, false, "over the water on the pad's axis"},
      {{0.0f, 16.4f}, true, false, "the ramp's lip"},
      {{1.5f, 18.0f}, true, false, "over the water within the pad's width"},
      {{3.5f, 18.0f}, true, true, "the water beside the pad's strip"},
      {{-4.0f, 18.0f}, true, true, "the water on the other side"},
      {{0.0f, 10.5f}, false, false, "on the pad"},
      {{0.0f, 25.0f}, false, false, "the landing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Touches(m.Map(), c.At), c.Closed);
    EXPECT_EQ(Touches(m.OpenMap(), c.At), c.OpenClosed);
  }
  autopilot::CarGeometry car;
  const autopilot::Pose2 lineUp = jump.SwitchGoal(car, 2.0f).Pose;
  EXPECT_NEAR(lineUp.yaw, 0.0f, 1e-5f) << "facing along the pad";
  EXPECT_NEAR(car.Center(lineUp).x, 0.0f, 1e-4f);
  EXPECT_NEAR(car.Center(lineUp).y + 0.5f * car.Length, 9.0f - autopilot::LevelGate::kPadRunUp, 1e-3f)
      << "the front the run-up short of the pad";
}

struct PadJumpTest : ParkingTest {
  void SetUp() override {
    ParkingTest::SetUp();
    RegisterCourseObjectBuilders();
  }
};

// The bay lies beyond the water: the autopilot lines up, drives over the pad, is thrown across in
// slow motion, stops after landing and parks.
TEST_F(PadJumpTest, AutopilotJumpsTheWaterFromThePadAndParks) {
  Register(PadJumpLevel());
  Open(39);
  autopilot::AutopilotDriver driver;
  bool airborneOverWater = false, slowMotion = false;
  for (int frame = 0; frame < 60 * 120 && driver.Result() == autopilot::DriverResult::Running; ++frame) {
    driver.Tick();
    engine.Frame();
    const Vec3 p = Car()->transform().position();
    airborneOverWater |= p.z > kWaterNear && p.z < kWaterFar && p.y > 0.3f;
    slowMotion |= engine.time().TimeScale() < 1.0f;
  }
  EXPECT_EQ(driver.Result(), autopilot::DriverResult::Won) << driver.Reason();
  EXPECT_TRUE(airborneOverWater) << "thrown across, not driven through";
  EXPECT_TRUE(slowMotion) << "the pad slowed the game for the jump";
  EXPECT_GT(Car()->transform().position().z, 35.0f) << "parked beyond the water";
}

}  // namespace
