#include "autopilot/autopilot_driver.hpp"
#include "autopilot/moving_obstacles.hpp"
#include "../game/modes/parking_fixture.hpp"
#include "game/modes/human_ai.hpp"
#include "game/modes/traffic_objects.hpp"

#include <gtest/gtest.h>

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

struct MovingObstaclesTest : ParkingTest {
  void SetUp() override {
    ParkingTest::SetUp();
    RegisterTrafficObjectBuilders();
  }
};

// The prediction of a walker on a to-and-fro path is where the walker then is, on the way out and
// after it turned back.
TEST_F(MovingObstaclesTest, PredictsAWalkerAlongItsPathAndBackAgain) {
  LevelDefinition level = Level(32, {Bay(0, -20, 20)});
  level.Objects.push_back(Walker("Male", 6, -5, 5, 4));
  Register(level);
  Open(32);
  autopilot::MovingObstaclePredictor predictor;
  for (float ahead : {1.0f, 3.5f, 5.0f}) {
    SCOPED_TRACE(ahead);
    predictor.Refresh();
    ASSERT_FALSE(predictor.Empty());
    const engine::Vec2 predicted = predictor.At(ahead).back().Center;
    engine.RunSeconds(ahead);
    const Vec3 now = engine.FindObjectsOfType<HumanAI>().at(0)->transform().position();
    EXPECT_NEAR(predicted.x, now.x, 0.1f);
    EXPECT_NEAR(predicted.y, now.z, 0.1f);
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

}  // namespace
