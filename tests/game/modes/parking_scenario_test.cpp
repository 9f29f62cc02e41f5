/*
 * Plays the game from boot through scripts of JSON steps that click, press keys, wait and compare
 * named values, and expects the runner to report a pass. Each test joins its script from pieces
 * into one array: settings and boot come first, then the steps of its own story. The shared
 * level-one piece has no brackets and no comma at its end, so whoever uses it must open the array
 * before it, add a comma after it and close the array. The runner's output is printed when a
 * script fails.
 */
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
  // The ad fill is 0, so the script needs no step for an ad between the win and the next level.
  // The preference must already read 2 right after the click, before the loading scene appears.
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
  // Only rewarded ads are filled, so the one ad to wait for is the video. The win pays 1,000 and
  // the video adds twice that, 1,000 + 2,000 = 3,000; the button is then hidden, so it cannot pay
  // again.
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

TEST_F(ParkingScenarioTest, DrivingThroughTheRedLightOfALateLevelOpensTheReviveOffer) {
  // A player who has come as far as level 168 (their saved progress) picks it from the menu by
  // keys and drives off at once: the stop line 3 m ahead belongs to a light that is red for the
  // first 5 s of the run.
  std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},)";
  // Levels 1 to 167 are passed in turn, which opens 168. Each step ends with a comma because more
  // steps follow.
  for (int level = 1; level < 168; ++level)
    text += R"({"call":"PlayerModels.PassParkingLevel","args":[)" + std::to_string(level) + "]},";
  // The second boot comes after the progress and the preference are set, so the menu starts from
  // them. The two waits of 1 s after the intro use up about 2 s of the red phase; much longer ones
  // would let the light change before the car reaches the line.
  text += R"({"set_pref":{"key":"current_parking","int":168}},{"boot":{}},
    {"wait_until":{"path":"ui.visible","equals":["PopupDailyGift","MenuMain"]},"timeout":5},{"wait":0.6},
    {"key":"Escape"},
    {"wait_until":{"path":"ui.visible","equals":["MenuMain"]},"timeout":5},{"wait":0.5},
    {"key":"Return"},{"wait":0.6},{"key":"Return"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},{"wait":0.3},
    {"expect":{"GameContext.GameType":"Parking","GameContext.GetCurrentParking":168}},
    {"key":"Return"},{"wait":1},
    {"key":"E"},{"wait":1},{"key":"D"},{"key":"S","down":true},
    {"wait_until":{"path":"ui.visible","equals":["PopupRevive"]},"timeout":4},{"key":"S","down":false},
    {"expect":{"GameManager.GameState":"Revive","parking.bays.0.passed":false}},
    {"dump":["sound.played"]}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
  // The red light's sound, not a crash's, opened it.
  const std::string log = out.str();
  // The search starts at the dump of played sounds, so the name appearing earlier in the log does
  // not count. If the dump is absent, the inner search gives npos and the check fails as well.
  EXPECT_NE(log.find("license_wrong", log.find(R"("sound.played")")), std::string::npos) << log;
}
