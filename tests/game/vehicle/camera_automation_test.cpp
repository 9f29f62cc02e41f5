/*
 * Runs scripted scenarios that switch the camera, zoom and mirrors during a test drive and compare
 * the state they report.
 */
#include <gtest/gtest.h>

#include "app/scenario_runner.hpp"
#include "game/app/scenario_fixture.hpp"

namespace {
using CameraScenarioTest = ScenarioFixture;
}  // namespace

// The steps build on each other. Zoom raises view 1 from 61 to 71, and a second "zoom":true does
// not toggle it back. Three camera steps then lead from view 1 to view 4, the orbit, and one more
// to view 5, where the mirrors appear.
TEST_F(CameraScenarioTest, TheCameraZoomAndMirrorStepsWorkTheHudAndThePathsReadIt) {
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},
      {"drive_test":{"car":3}},
      {"expect":{"camera.index":0,"camera.next":1,"camera.type":"Smooth","camera.fov":51,"camera.zoomed":false,
                 "mirror.shown":{"back":false,"left":false,"right":false}}},
      {"camera":{}},
      {"expect":{"camera.index":1,"camera.fov":61,"prefs.camera_index":1}},
      {"zoom":true},
      {"expect":{"camera.zoomed":true,"camera.fov":71}},
      {"zoom":true},
      {"zoom":false},
      {"expect":{"camera.zoomed":false,"camera.fov":61}},
      {"gear":"D"},
      {"expect":{"mirror.shown.back":false}},
      {"camera":{}},{"camera":{}},{"camera":{}},
      {"expect":{"camera.type":"Orbit"}},
      {"camera":{}},
      {"expect":{"camera.index":5,"camera.type":"AttackTo","mirror.shown":{"back":true,"left":true,"right":true}}},
      {"mirror_adjust":"panel"},
      {"expect":{"mirror.panel":true}},
      {"mirror_adjust":"ML_Left"},
      {"expect":{"mirror.aim.YL":181}},
      {"mirror_adjust":"Reset"},
      {"expect":{"mirror.aim.YL":180}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
}

TEST_F(CameraScenarioTest, ZoomFailsWhereTheViewHasNoZoomAndBadArgumentsAreRefused) {
  // Four camera steps end on view 4, which has no zoom: the script is well formed, but its last
  // step cannot be done.
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},{"drive_test":{"car":3}},
      {"camera":{}},{"camera":{}},{"camera":{}},{"camera":{}},{"zoom":true}])"),
            app::ScenarioRunner::Failed)
      << out.str();
  // These scripts never boot the game, so the arguments alone must get them refused.
  for (const char* text : {R"([{"camera":1}])", R"([{"zoom":"in"}])", R"([{"mirror_adjust":"up"}])"})
    EXPECT_EQ(Run(text), app::ScenarioRunner::Malformed) << text;
}
