#include <gtest/gtest.h>

#include <string>

#include "engine/log.hpp"
#include "game/app/scenario_fixture.hpp"

// Whole flows played as a player plays them: from the menu, by clicks, keys and the autopilot only,
// so a dead end a player would meet (an empty scene, a button leading nowhere) fails here.
namespace {
using PlayerFlowScenarioTest = ScenarioFixture;

const std::string kParkingGrid = "Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/";
const std::string kWinButtons = "Canvas/PopupParkingWin/Panel/Buttons/";

// One level from its intro to the win popup's buttons; level 8 asks for a rating first.
std::string WinLevelFromItsIntro(int level) {
  const std::string n = std::to_string(level);
  std::string s = R"(
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"expect":{"GameContext.GameType":"Parking","GameContext.GetCurrentParking":)" + n + R"(,
               "ui.Canvas/PanelIntro/TitleBand/Title.text":"PARKING LEVEL )" + n + R"("}},
    {"click":"Canvas/PanelIntro/ButtonPlay"},
    {"autopilot":{"until":"win","timeout":300}},)";
  if (level == 8)
    s += R"(
    {"wait_until":{"path":"ui.visible","equals":["PopupRate"]},"timeout":5},
    {"click":"Canvas/PopupRate/Panel/Body/Star_4"},)";
  s += R"(
    {"wait_until":{"path":"ui.)" + kWinButtons + R"(ButtonNext.active","equals":true},"timeout":10},
    {"expect":{"ui.visible":["PopupParkingWin"],"KestConfig.PlayerData.ParkingMaxLevel":)" +
       std::to_string(level + 1) + "}}";
  return s;
}
}  // namespace

TEST_F(PlayerFlowScenarioTest, ParkingLevelsOneToTwelveFromTheMenuByClicksAndTheAutopilot) {
  // Ads off is a build setting, as --set gives it; the game's state is reached by playing only.
  std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":")" + kParkingGrid + R"(Slot_1"},)";
  for (int level = 1; level <= 12; ++level) {
    text += WinLevelFromItsIntro(level) + ",";
    if (level < 12) text += R"({"click":")" + kWinButtons + R"(ButtonNext"},)";
  }
  // Level 5 has a bonus level due, but without the Bonus mode it played as a Parking level and
  // recorded no bonus. Back in the menu the progress shows, twelve first wins paid in full.
  text += R"(
    {"expect":{"KestConfig.BonusData.SavedList":[]}},
    {"click":")" + kWinButtons + R"(ButtonPrev/ButtonMenu"},
    {"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":10},{"frames":1},
    {"expect":{"ui.Canvas/PanelTop/Profile/TxtParking.text":"PARKING 13","KestConfig.PlayerData.Gold":78000,
               "ui.Canvas/PanelTop/Gold/TxtGold.text":"78,000","GameContext.GetCurrentParking":13}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(PlayerFlowScenarioTest, ModesAndScreensNotBuiltYetAreNoWayInFromTheMenu) {
  // Far enough for the License and City Taxi grids, with a licence (reached by the data calls).
  std::string progress;
  for (int level = 1; level <= 41; ++level)
    progress += R"({"call":"PlayerModels.PassParkingLevel","args":[)" + std::to_string(level) + "]},";
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"expect":{"ui.Canvas/MenuMain/BottomBar/ButtonCar.active":true,"ui.Canvas/MenuMain/BottomBar/ButtonPlay.active":true,
               "ui.Canvas/MenuMain/BottomBar/ButtonWheel.active":false,"ui.Canvas/MenuMain/BottomBar/ButtonGift.active":false,
               "ui.Canvas/MenuMain/BottomBar/ButtonRank.active":true,"ui.Canvas/MenuMain/BottomBar/ButtonFavorite.active":false,
               "ui.Canvas/PanelTop/ButtonSetting.active":false}},)" +
                           progress + R"(
    {"call":"PlayerModels.SetDriverLicense","args":[{"Id":"A-1","DateCreated":"2026-12-22","Username":"Ann",
                                                     "Signature":"Ann","Gender":1,"ExpireDate":"2036-12-22"}]},
    {"boot":{}},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Header/GridMode/TabLicense"},{"wait":0.6},
    {"expect":{"ui.Canvas/MenuPlay/Area/LicensePanel/Scroll.active":true,
               "ui.Canvas/MenuPlay/Area/LicensePanel/ButtonView.active":false,
               "ui.Canvas/MenuPlay/Area/LicensePanel/Scroll/Viewport/Content/Slot_1/PanelLock.active":true}},
    {"click":"Canvas/MenuPlay/Area/LicensePanel/Scroll/Viewport/Content/Slot_1"},{"frames":2},
    {"expect":{"scene":"MenuScene","ui.Canvas/Toast.active":true,
               "ui.Canvas/Toast/TxtMessage.text":"LICENSE TEST: COMING SOON"}},
    {"click":"Canvas/MenuPlay/Header/GridMode/TabVodid"},{"wait":0.6},
    {"expect":{"ui.Canvas/MenuPlay/Area/VodidPanel/Scroll/Viewport/Content/Row_1/Slot_1/PanelLock.active":true}},
    {"click":"Canvas/MenuPlay/Area/VodidPanel/Scroll/Viewport/Content/Row_1/Slot_1"},{"frames":2},
    {"expect":{"scene":"MenuScene","ui.Canvas/Toast/TxtMessage.text":"CITY TAXI: COMING SOON"}},
    {"wait":4},
    {"expect":{"scene":"MenuScene","ui.Canvas/Toast.active":false,"ui.visible":["MenuMain","MenuPlay"]}},
    {"click":"Canvas/MenuPlay/Header/GridMode/TabParking"},{"wait":0.6},
    {"click":")" + kParkingGrid + R"(Slot_1"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"click":"Canvas/PanelIntro/ButtonPlay"},
    {"key":"Escape"},{"wait":0.5},
    {"expect":{"ui.visible":["PopupPause"],"ui.Canvas/PopupPause/Panel/Body/ButtonSetting.active":false,
               "ui.Canvas/PopupPause/Panel/Buttons/ButtonResume.active":true}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(PlayerFlowScenarioTest, AMissingLevelGoesBackToTheMenuWithAMessageAndOneLogLine) {
  engine::Log::ClearErrors();
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},
      {"play":{"type":"Parking","level":999}},
      {"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":10},{"frames":1},
      {"expect":{"ui.visible":["MenuMain"],"ui.Canvas/Toast.active":true,
                 "ui.Canvas/Toast/TxtMessage.text":"THIS LEVEL COULD NOT BE LOADED"}},
      {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
      {"expect":{"ui.visible":["MenuMain","MenuPlay"]}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
  int lines = 0;
  for (const std::string& line : engine::Log::Errors()) lines += line.find("Level_999") != std::string::npos;
  EXPECT_EQ(lines, 1);
}
