/*
 * Checks how BuildDrivingHud fails when the managers object lacks a component it needs. The suite
 * is parameterized: each row names one manager and carries a function that adds the other two. The
 * body builds a bare canvas and two plain objects, runs the builder once, then reads the static
 * error log and both target objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/vehicle/control_ui.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/vehicle/driving_hud.hpp"
#include "game/vehicle/game_run.hpp"

using engine::GameObject;

namespace {
// The name is compared with the log text, so it must be spelled as the builder prints it. The
// adder is a plain function pointer, so its lambdas cannot capture.
struct MissingManager {
  const char* missing;
  void (*addTheOther)(GameObject* managers);
};

// The run the HUD hands its controls to, doing nothing else.
struct StandInRun : GameRun {
  void Win() override {}
  void Lose() override {}
  void StartRun() override {}
};

class DrivingHudWiringTest : public ::testing::TestWithParam<MissingManager> {};
}  // namespace

// A manager the HUD hands its controls to is a wiring fault when missing: one line names it and
// nothing is built, rather than a HUD that half works.
TEST_P(DrivingHudWiringTest, AMissingManagerIsLoggedAndNothingIsBuilt) {
  engine::Engine engine;
  // The error list is static, so entries left by an earlier test would spoil the count of one
  // below.
  engine::Log::ClearErrors();
  GameObject* canvas = &engine::ui::CreateCanvas("Canvas").gameObject();
  GameObject* controllers = GameObject::Create("ControllerManager");
  GameObject* managers = GameObject::Create("GameManager");
  GetParam().addTheOther(managers);

  BuildDrivingHud(canvas, controllers, managers);

  // ASSERT, because the next check indexes the first entry.
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  // The expected text stops at the colon before the line number, so edits to the builder that move
  // the call do not break the test.
  const std::string expected =
      std::string("BuildDrivingHud: missing ") + GetParam().missing + " on \"GameManager\" (src/game/vehicle/driving_hud.cpp:";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(engine::Log::Errors()[0].rfind(expected, 0), 0u) << engine::Log::Errors()[0];
  EXPECT_EQ(canvas->Find("SafeArea"), nullptr);
  EXPECT_TRUE(controllers->GetComponents<engine::Component>().empty());
}

INSTANTIATE_TEST_SUITE_P(Managers, DrivingHudWiringTest,
                         ::testing::Values(MissingManager{"GameRun",
                                                          [](GameObject* m) {
                                                            m->AddComponent<HudUI>();
                                                            m->AddComponent<ControlUI>();
                                                          }},
                                           MissingManager{"HudUI",
                                                          [](GameObject* m) {
                                                            m->AddComponent<StandInRun>();
                                                            m->AddComponent<ControlUI>();
                                                          }},
                                           MissingManager{"ControlUI", [](GameObject* m) {
                                                            m->AddComponent<StandInRun>();
                                                            m->AddComponent<HudUI>();
                                                          }}));
