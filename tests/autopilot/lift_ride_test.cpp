#include "autopilot/autopilot_driver.hpp"
#include "../game/modes/parking_fixture.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/modes/car_platform.hpp"
#include "game/modes/course_objects.hpp"
#include "game/vehicle/gear_box.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Json;
using engine::Vec3;

/// A deck 1 m high from z 18 to 34 with the bay on it, and a lift on the ground before its near
/// edge, between two walls; the car starts on the ground at the origin facing the lift.
LevelDefinition LiftLevel() {
  LevelDefinition level = ParkingTest::Level(38, {ParkingTest::Bay(0, 0, 27)});
  level.GearTutorial = CarEnum::CurrentGear::D;
  level.Bays[0].Position.y = 1.0f;
  LevelObstacle deck;
  deck.Kind = ObstacleKind::Deck;
  deck.Tag = DefaultObstacleTag(ObstacleKind::Deck);
  deck.Position = Vec3(0, 0, 26);
  deck.Size = Vec3(12, 1, 16);
  level.Obstacles.push_back(deck);
  for (float x : {-2.05f, 2.05f}) {
    LevelObstacle wall;
    wall.Kind = ObstacleKind::Wall;
    wall.Tag = DefaultObstacleTag(ObstacleKind::Wall);
    wall.Position = Vec3(x, 0, 14.15f);
    wall.Size = Vec3(0.3f, 2.0f, 7.7f);
    level.Obstacles.push_back(wall);
  }
  LevelObject lift;
  lift.Type = "CarPlatform";
  lift.Position = Vec3(0, 0, 14.15f);
  lift.Fields = {{"Type", "CarPlatform"}, {"Position", {0, 0, 14.15}}, {"Size", {3.6, 0.1, 7.7}},
                 {"Path", {{0, 0, 14.15}, {0, 0.9, 14.15}}}, {"Duration", 2.25}};
  level.Objects.push_back(lift);
  return level;
}

struct LiftRideTest : ParkingTest {
  void SetUp() override {
    ParkingTest::SetUp();
    RegisterCourseObjectBuilders();
  }
};

// The bay is up on a deck that only the lift reaches: the autopilot drives onto the lift, shifts
// to N with both markers on it, rides up, drives off in D and parks on the deck.
TEST_F(LiftRideTest, AutopilotRidesTheLiftUpToTheDeckAndParksThere) {
  Register(LiftLevel());
  Open(38);
  CarPlatform& lift = *engine.FindObjectsOfType<CarPlatform>().at(0);
  autopilot::AutopilotDriver driver;
  bool neutralAboard = false;
  for (int frame = 0; frame < 60 * 120 && driver.Result() == autopilot::DriverResult::Running; ++frame) {
    driver.Tick();
    engine.Frame();
    const GearBox* gear = GearBox::InstanceIfExists();
    neutralAboard |= gear && gear->IsGearN() && lift.MarkersOn() >= 2;
  }
  EXPECT_EQ(driver.Result(), autopilot::DriverResult::Won) << driver.Reason();
  EXPECT_TRUE(neutralAboard) << "N with both markers on the lift";
  EXPECT_TRUE(lift.Path.Get()->IsComplete()) << "the lift rode up";
  EXPECT_GT(Car()->transform().position().y, 0.8f) << "parked up on the deck";
}

}  // namespace
