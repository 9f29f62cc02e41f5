/*
 * Runs JSON step scripts through the scenario runner and compares the result it returns. One long
 * script must pass from boot to lamps, and a set of one-step scripts must be refused as malformed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/core_automation.hpp"
#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/scenario_runner.hpp"
#include "game/app/scenario_fixture.hpp"

using engine::Json;

namespace {
using CarScenarioTest = ScenarioFixture;
}  // namespace

// Yaw is checked near 0 just before the wheel turns, so the later change can be put down to the
// steering. That later check takes 40 plus or minus 35, so 5 to 75 degrees passes: it proves a
// right turn, not an exact path.
TEST_F(CarScenarioTest, DriveForwardAtTheProfileSpeedAndSteerRight) {
  // Car 3 creeps at 6 km/h in D and runs up to its gas-held limit with the pedal down.
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},
      {"drive_test":{"car":3}},
      {"expect":{"car.gear":"P","car.engine":true,"car.brake":1,"GameManager.GameState":"Play"}},
      {"gear":"D"},
      {"expect":{"car.gear":"D","car.throttle":1,"car.brake":0}},
      {"wait":4},
      {"expect":{"car.speed":{"near":6,"within":1}}},
      {"gas":true},
      {"wait":2},
      {"expect":{"car.yaw":{"near":0,"within":0.5}}},
      {"steer":180},
      {"expect":{"wheel.rotation":{"near":180,"within":0.01},"wheel.axis":{"near":0.3333,"within":0.001}}},
      {"wait":1},
      {"expect":{"car.yaw":{"near":40,"within":35}}},
      {"release_wheel":{}},
      {"gas":false},
      {"brake":true},
      {"expect":{"car.lamps.brake":true,"car.throttle":0}},
      {"signal":"left"},
      {"expect":{"car.lamps.left":true}},
      {"signal":"hazard"},
      {"expect":{"car.lamps.left":false,"car.lamps.hazard":true}},
      {"engine":{}},
      {"expect":{"car.engine":true}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
}

TEST_F(CarScenarioTest, MalformedCarStepsAreRefused) {
  // Each script holds a single step with one bad value and no boot before it.
  for (const char* text : {R"([{"gear":"X"}])", R"([{"gas":1}])", R"([{"steer":"left"}])", R"([{"signal":"up"}])",
                           R"([{"drive_test":{"car":-1}}])"})
    EXPECT_EQ(Run(text), app::ScenarioRunner::Malformed) << text;
}
