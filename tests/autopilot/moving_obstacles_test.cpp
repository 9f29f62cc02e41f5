#include "autopilot/autopilot_driver.hpp"
#include "autopilot/moving_obstacles.hpp"
#include "../game/modes/parking_fixture.hpp"
#include "game/modes/car_enemy.hpp"
#include "game/modes/car_npc.hpp"
#include "game/modes/course_objects.hpp"
#include "game/modes/human_ai.hpp"
#include "game/modes/traffic_objects.hpp"
#include "physics/vehicle_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Json;
using engine::Vec3;

LevelObject Walker(const char* gender, float z, float fromX, float toX, float seconds) {
  LevelObject o;
  o.Type = "HumanAI";
  o.Position = Vec3(fromX, 0, z);
  o.Rotation = Vec3(0, fromX < toX ? 90.0f : 270.0f, 0);
  o.Fields = {{"Type", "HumanAI"}, {"Position", {fromX, 0, z}}, {"Gender", gender},
              {"Path", {{fromX, 0, z}, {toX, 0, z}}}, {"Duration", seconds}, {"Loop", "Yoyo"}};
  return o;
}

/// An enemy car patrolling to and fro across the lot at `z`.
LevelObject Enemy(float z, float fromX, float toX, float seconds) {
  LevelObject o;
  o.Type = "CarEnemy";
  o.Position = Vec3(fromX, 0, z);
  o.Rotation = Vec3(0, fromX < toX ? 90.0f : 270.0f, 0);
  o.Fields = {{"Type", "CarEnemy"}, {"Position", {fromX, 0, z}}, {"Path", {{fromX, 0, z}, {toX, 0, z}}}, {"Duration", seconds}};
  return o;
}

struct MovingObstaclesTest : ParkingTest {
  void SetUp() override {
    ParkingTest::SetUp();
    RegisterTrafficObjectBuilders();
    RegisterCourseObjectBuilders();
  }
  double Now() { return engine.time().GameSeconds(); }
  Vec3 Where(const std::string& type) {
    if (type == "HumanAI") return engine.FindObjectsOfType<HumanAI>().at(0)->transform().position();
    return engine.FindObjectsOfType<CarEnemy>().at(0)->transform().position();
  }
};

// The prediction of a walker or an enemy car on a to-and-fro path is where it then is, on the way
// out and after it turned back; a car's box lies along its lane.
TEST_F(MovingObstaclesTest, PredictsAThingAlongItsPathAndBackAgain) {
  const struct {
    LevelObject Object;
    float Across, Along;  // the least half sizes of the predicted box, metres
  } cases[] = {{Walker("Male", 6, -5, 5, 4), 0.3f, 0.3f}, {Enemy(6, -5, 5, 4), 0.5f * kEnemyWidth, 0.5f * kEnemyLength}};
  int id = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Object.Type);
    LevelDefinition level = Level(++id, {Bay(0, -20, 20)});
    level.Objects.push_back(c.Object);
    Register(level);
    Open(id);
    if (c.Object.Type == "CarEnemy") CarEnemy::RunAll();
    autopilot::MovingObstaclePredictor predictor;
    for (float ahead : {1.0f, 3.5f, 5.0f}) {
      SCOPED_TRACE(ahead);
      predictor.Refresh();
      ASSERT_FALSE(predictor.Empty());
      const autopilot::OrientedBox predicted = predictor.At(ahead).back();
      engine.RunSeconds(ahead);
      const Vec3 now = Where(c.Object.Type);
      EXPECT_NEAR(predicted.Center.x, now.x, 0.1f);
      EXPECT_NEAR(predicted.Center.y, now.z, 0.1f);
      // The box's reach along the lane (x) and across it (z).
      const float sin = std::fabs(std::sin(predicted.Yaw)), cos = std::fabs(std::cos(predicted.Yaw));
      const float alongX = predicted.HalfExtents.x * cos + predicted.HalfExtents.y * sin;
      const float acrossZ = predicted.HalfExtents.x * sin + predicted.HalfExtents.y * cos;
      EXPECT_GE(alongX, c.Along);
      EXPECT_GE(acrossZ, c.Across);
      if (c.Along > c.Across) {
        EXPECT_LT(acrossZ, alongX);
      }
    }
  }
}

// Pedestrians walk to and fro across the lane between the start and the bay, timed to be in the
// car's way when it gets there: the autopilot waits for a gap, never touches one, and parks.
TEST_F(MovingObstaclesTest, AutopilotCrossesBetweenPedestriansAndParks) {
  LevelDefinition level = Level(33, {Bay(0, 0, 24)});
  level.GearTutorial = CarEnum::CurrentGear::D;
  level.Objects.push_back(Walker("Male", 10.5f, -9, 9, 11));
  level.Objects.push_back(Walker("FeMale", 11.3f, 9, -9, 12));
  Register(level);
  Open(33);
  autopilot::AutopilotDriver driver;
  float nearest = 1e9f;
  for (int frame = 0; frame < 60 * 120 && driver.Result() == autopilot::DriverResult::Running; ++frame) {
    driver.Tick();
    engine.Frame();
    const Vec3 car = Car()->transform().position();
    for (HumanAI* h : engine.FindObjectsOfType<HumanAI>()) {
      const Vec3 p = h->transform().position();
      nearest = std::min(nearest, std::hypot(p.x - car.x, p.z - car.z));
    }
  }
  EXPECT_EQ(driver.Result(), autopilot::DriverResult::Won) << driver.Reason();
  for (HumanAI* h : engine.FindObjectsOfType<HumanAI>()) EXPECT_FALSE(h->IsDead());
  // Centre to centre: half the car's length would be a touch at its bumper.
  EXPECT_GT(nearest, 0.5f * CarSpecs::Get(Car()->Id)->Length);
}

// An enemy car patrols across the lane between the start and the bay: the autopilot waits for it
// to pass, crosses behind it and parks without the run being lost on its body.
TEST_F(MovingObstaclesTest, AutopilotCrossesAnEnemyCarsLaneAndParks) {
  LevelDefinition level = Level(34, {Bay(0, 0, 24)});
  level.GearTutorial = CarEnum::CurrentGear::D;
  level.Objects.push_back(Enemy(10.5f, -9, 9, 9));
  Register(level);
  Open(34);
  autopilot::AutopilotDriver driver;
  float leftmost = 1e9f, rightmost = -1e9f;
  for (int frame = 0; frame < 60 * 120 && driver.Result() == autopilot::DriverResult::Running; ++frame) {
    driver.Tick();
    engine.Frame();
    const float x = Where("CarEnemy").x;
    leftmost = std::min(leftmost, x), rightmost = std::max(rightmost, x);
  }
  EXPECT_EQ(driver.Result(), autopilot::DriverResult::Won) << driver.Reason();
  // It did patrol across the car's way while the car drove.
  EXPECT_LT(leftmost, -3.0f);
  EXPECT_GT(rightmost, 3.0f);
}

// Parked nose first facing +x beside the lane x = 0, it backs out until its head is at x 1.5,
// then drives off up the lane until its head is at (1, 27).
LevelObject BackingOutCar() {
  LevelObject o;
  o.Type = "CarNPC";
  o.Position = Vec3(6, 0, 12);
  o.Rotation = Vec3(0, 90, 0);
  o.Fields = {{"Type", "CarNPC"}, {"Position", {6, 0, 12}}, {"Rotation", {0, 90, 0}}, {"LoopType", "None"},
              {"Target", {1.5, 0, 12}}, {"Reverse", true}, {"Delay", 3}, {"StopTime", 1},
              {"DriveOff", {1, 0, 27}}, {"CarModel", 3}};
  return o;
}

bool Covers(const std::vector<autopilot::OrientedBox>& boxes, autopilot::Vec2 p) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const autopilot::OrientedBox& b) {
    const autopilot::Vec2 d = p - b.Center;
    return std::fabs(glm::dot(d, autopilot::SideVector(b.Yaw))) <= b.HalfExtents.x &&
           std::fabs(glm::dot(d, autopilot::HeadingVector(b.Yaw))) <= b.HalfExtents.y;
  });
}

// Until it stands where it drove off to, the car's whole trip is out of bounds: its tail backed
// out across the lane, the lane up to its last stand; then only where it stands.
TEST_F(MovingObstaclesTest, ABackingOutCarsTripIsBlockedUntilItHasDrivenOff) {
  LevelDefinition level = Level(37, {Bay(0, -20, 20)});
  level.Objects.push_back(BackingOutCar());
  Register(level);
  Open(37);
  CarNPC& npc = *engine.FindObjectsOfType<CarNPC>().at(0);
  const float length = CarSpecs::Get(3)->Length;
  const autopilot::Vec2 tailOut{1.5f - length + 0.2f, 12.0f}, lastStand{1.0f, 27.0f - 0.5f * length};
  autopilot::MovingObstaclePredictor predictor;
  const auto check = [&](const char* when, bool tail, bool stand) {
    SCOPED_TRACE(when);
    predictor.Refresh();
    EXPECT_EQ(Covers(predictor.At(0.0f), tailOut), tail);
    EXPECT_EQ(Covers(predictor.At(0.0f), lastStand), stand);
  };
  check("parked", true, true);
  Click("Canvas/PanelIntro/ButtonPlay");
  while (!npc.IsDrivingOff() && Now() < 30.0) engine.Frame();
  engine.RunSeconds(0.6);
  check("standing in the lane before driving off", true, true);
  while (!npc.IsFinished() && Now() < 60.0) engine.Frame();
  engine.RunSeconds(2.0);
  check("driven off", false, true);
}

// A car parked nose first beside the lane backs out across it and drives off up it as the
// autopilot comes: it waits short of the car's way, never touches it, and parks once it has gone.
TEST_F(MovingObstaclesTest, AutopilotWaitsForACarBackingOutAndParks) {
  LevelDefinition level = Level(36, {Bay(0, -7, 21)});
  level.GearTutorial = CarEnum::CurrentGear::D;
  level.Objects.push_back(BackingOutCar());
  Register(level);
  Open(36);
  CarNPC& npc = *engine.FindObjectsOfType<CarNPC>().at(0);
  autopilot::AutopilotDriver driver;
  int waited = 0;
  for (int frame = 0; frame < 60 * 120 && driver.Result() == autopilot::DriverResult::Running; ++frame) {
    driver.Tick();
    engine.Frame();
    const auto* mine = Car()->Controller.Get();
    const auto* its = npc.gameObject().GetComponent<physics::VehicleController>();
    if (npc.IsMoving() && !npc.IsFinished() && std::fabs(mine->SpeedMs()) < 0.05f && std::fabs(its->SpeedMs()) > 0.3f) ++waited;
  }
  EXPECT_EQ(driver.Result(), autopilot::DriverResult::Won) << driver.Reason();
  EXPECT_FALSE(npc.IsHit());
  EXPECT_TRUE(npc.IsFinished());
  EXPECT_GT(waited, 60) << "stood still for a second or more while the car drove out";
}

}  // namespace
