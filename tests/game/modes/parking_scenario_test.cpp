#include <gtest/gtest.h>

#include "app/scenario_runner.hpp"
#include "game/app/scenario_fixture.hpp"

namespace {
using ParkingScenarioTest = ScenarioFixture;

// Level 1 from the menu's slot to the next level: drive 14 m into the bay in D, brake, engage P.
constexpr const char* kPlayLevelOne = R"(
  {"play":{"type":"Parking","level":1}},
  {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
  {"expect":{"parking.counter":"0/0","parking.bays.0.color":"orange","ui.Canvas/PanelIntro.active":true}},
  {"click":"Canvas/PanelIntro/ButtonPlay"},
  {"expect":{"GameManager.GameState":"Play","parking.counter":"0/1"}},
  {"engine":{}},
  {"gear":"D"},
  {"wait":9.0},
  {"brake":true},
  {"wait":0.5},
  {"expect":{"parking.bays.0.color":"green","parking.bays.0.probes":4}},
  {"gear":"P"},
  {"expect":{"parking.counter":"1/1","parking.bays.0.passed":true,"GameManager.GameState":"EndGame"}},
  {"wait":1.1},
  {"expect":{"ui.visible":["PopupParkingWin"],"parking.win.gold":1000,
             "ui.Canvas/PopupParkingWin/Panel/Body/TxtGold.text":"1,000",
             "KestConfig.PlayerData.Gold":1000,"KestConfig.PlayerData.ParkingMaxLevel":2}})";
}  // namespace

TEST_F(ParkingScenarioTest, WinLevelOneAndGoOnToLevelTwoThroughTheLoadingScene) {
  const std::string text = std::string(R"([{"settings":{"ads.fill":0}},{"boot":{}},)") + kPlayLevelOne + R"(,
      {"wait":3.1},
      {"click":"Canvas/PopupParkingWin/Panel/Buttons/ButtonNext"},
      {"expect":{"prefs.current_parking":2}},
      {"wait_until":{"path":"scene","equals":"LoadingScene"},"timeout":2},
      {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":5},
      {"expect":{"GameContext.GetCurrentParking":2,"parking.bays.0.color":"orange"}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(ParkingScenarioTest, TheTripleGoldVideoPaysTwiceTheGoldAgainOnce) {
  const std::string text =
      std::string(R"([{"settings":{"ads.fill":{"rewarded":1,"interstitial":0,"app_open":0,"backfill":0,"banner":0,"mrec":0,"native":0}}},{"boot":{}},)") + kPlayLevelOne + R"(,
      {"wait":1},
      {"click":"Canvas/PopupParkingWin/Panel/Body/ButtonX2"},
      {"wait_until":{"path":"ads.showing","equals":"rewarded"},"timeout":3},
      {"ad":"watch"},
      {"expect":{"KestConfig.PlayerData.Gold":3000,"ui.Canvas/PopupParkingWin/Panel/Body/TxtGold.text":"3,000",
                 "ui.Canvas/PopupParkingWin/Panel/Body/ButtonX2.active":false}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}
