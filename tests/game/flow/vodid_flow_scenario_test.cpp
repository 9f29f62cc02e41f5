/*
 * Plays the Vodid mode from the menu as a script: both tests build a JSON list of steps as text,
 * hand it to Run and expect Passed. The steps raise the saved progress by data calls, boot again,
 * then click, wait and compare named values. The first test drives two fares in a row within one
 * scene. The second swaps the mode's hooks for a shorter city before the run and puts them back
 * after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/app/scenario_fixture.hpp"
#include "game/data/game_modes.hpp"

// The taxi mode as a player meets it: from the menu by clicks, the fares driven by the autopilot.
namespace {
using VodidFlowScenarioTest = ScenarioFixture;

// Both paths end in a slash, so a child such as Row_1/Slot_1 can be spliced on directly inside the
// JSON text.
const std::string kVodidGrid = "Canvas/MenuPlay/Area/VodidPanel/Scroll/Viewport/Content/";
const std::string kWin = "Canvas/PopupVodidWin/Panel/";

// Parking passed past the level that opens the city, by the data calls, then a fresh start.
std::string ParkingPassedPastTheCityLevel() {
  // The result ends in a comma and has no list brackets, so a caller must open the list before it
  // and add at least one more step after it.
  std::string s;
  for (int level = 1; level <= 41; ++level)
    s += R"({"call":"PlayerModels.PassParkingLevel","args":[)" + std::to_string(level) + "]},";
  // The boot comes after the calls so that the menu starts on the raised progress; the daily gift
  // is closed before the first menu click.
  return s + R"({"boot":{}},)" + CloseDailyGiftSteps() + ",";
}
}  // namespace

TEST_F(VodidFlowScenarioTest, FareOneFromTheTaxiTabThenNextDrivesOnInTheSameCity) {
  // A win opens the next fare: fare 1 leaves VodidMaxLevel at 2, Next moves the current fare and
  // the destination to 2 and the counter from 1/20 to 2/20, and the second win leaves 3.
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},)" + ParkingPassedPastTheCityLevel() + R"(
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Header/GridMode/TabVodid"},{"wait":0.6},
    {"click":")" + kVodidGrid + R"(Row_1/Slot_1"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},{"frames":2},
    {"expect":{"GameContext.GameType":"Vodid","GameContext.GetCurrentVodid":1,"GameManager.GameState":"Play",
               "ui.Canvas/SafeArea/PanelVodid.active":true,"ui.Canvas/SafeArea/PanelVodid/TxtVodidLot.text":"1/20"}},
    {"autopilot":{"until":"win","timeout":300}},
    {"wait_until":{"path":"ui.)" + kWin + R"(Buttons/ButtonNext.active","equals":true},"timeout":10},
    {"expect":{"ui.visible":["PopupVodidWin"],"GameManager.GameState":"Play",
               "ui.)" + kWin + R"(Body/TxtLevel.text":"CITY CAR DRIVING LEVEL 1",
               "ui.)" + kWin + R"(Body/TxtGold.text":"1,000","KestConfig.PlayerData.VodidMaxLevel":2}},
    {"click":")" + kWin + R"(Buttons/ButtonNext"},{"frames":3},
    {"expect":{"scene":"GameScene","ui.visible":[],"GameContext.GetCurrentVodid":2,"vodid.destination":2,
               "ui.Canvas/SafeArea/PanelVodid/TxtVodidLot.text":"2/20"}},
    {"autopilot":{"until":"win","timeout":300}},
    {"wait_until":{"path":"ui.)" + kWin + R"(Buttons/ButtonNext.active","equals":true},"timeout":10},
    {"expect":{"scene":"GameScene","ui.)" + kWin + R"(Body/TxtLevel.text":"CITY CAR DRIVING LEVEL 2",
               "KestConfig.PlayerData.VodidMaxLevel":3}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(VodidFlowScenarioTest, FaresTheCityDoesNotShipReadAsComingSoon) {
  // A city of three fares for this test: the fourth slot is no way in, even when reached.
  const ModeHooks shipped = *GameModes::Find(CarEnum::GameType::Vodid);
  // The shipped hooks stay untouched in their own copy, and only HasLevel differs in this one.
  ModeHooks three = shipped;
  three.HasLevel = [](int fare) { return fare <= 3; };
  GameModes::Register(CarEnum::GameType::Vodid, three);
  std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},)" + ParkingPassedPastTheCityLevel();
  // Passing fares 1 to 4 rules out missing progress as the reason for a lock, so slot 4 can be
  // shut only because HasLevel(4) is false.
  for (int fare = 1; fare <= 4; ++fare)
    text += R"({"call":"PlayerModels.PassVodidLevel","args":[)" + std::to_string(fare) + "]},";
  text += R"({"boot":{}},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Header/GridMode/TabVodid"},{"wait":0.6},
    {"expect":{"ui.)" + kVodidGrid + R"(Row_1/Slot_3/PanelLock.active":false,
               "ui.)" + kVodidGrid + R"(Row_1/Slot_4/PanelLock.active":true}},
    {"click":")" + kVodidGrid + R"(Row_1/Slot_4"},{"frames":2},
    {"expect":{"scene":"MenuScene","ui.Canvas/Toast/TxtMessage.text":"CITY TAXI: COMING SOON"}}])";
  // The result is kept until the shipped hooks are registered again, so the shortened city is gone
  // before the outcome is judged.
  const auto result = Run(text.c_str());
  GameModes::Register(CarEnum::GameType::Vodid, shipped);
  EXPECT_EQ(result, app::ScenarioRunner::Passed) << out.str();
}
