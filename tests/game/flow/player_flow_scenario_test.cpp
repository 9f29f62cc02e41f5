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
const std::string kBonusWin = "Canvas/PopupBonusWin/Panel/";

// The bonus course after Parking level 4: its intro, every box collected by the autopilot, the win
// popup paying the seeded draws of the boxes, and "next" on to Parking level 5.
std::string BonusAfterLevelFour() {
  return R"(
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"expect":{"GameContext.GameType":"Bonus","GameContext.GetCurrentParking":5,
               "ui.Canvas/PanelIntro/TitleBand/Title.text":"BONUS LEVEL"}},
    {"click":"Canvas/PanelIntro/ButtonPlay"},
    {"autopilot":{"until":"win","timeout":300}},
    {"wait_until":{"path":"ui.visible","equals":["PopupBonusWin"]},"timeout":5},{"wait":0.4},
    {"expect":{"ui.)" + kBonusWin + R"(Body/TxtTotalGold.text":"+1,021","ui.)" + kBonusWin +
         R"(Body/TxtTotalShield.text":"+1","KestConfig.BonusData.SavedList":[5]}},
    {"click":")" + kBonusWin + R"(Buttons/ButtonNext"},)";
}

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
  // First wins of levels ending in 2 open the lucky box (a card picked, its prize taken), of levels
  // ending in 6 the free keys, level 10 the surprise box; the player takes what is free.
  if (level % 10 == 2)
    s += R"(
    {"wait_until":{"path":"ui.visible","equals":["PopupLuckyBox"]},"timeout":5},{"wait":0.4},
    {"click":"Canvas/PopupLuckyBox/Panel/Body/Slot_1"},{"wait":0.8},
    {"click":"Canvas/PopupReward/Panel/Buttons/ButtonClaim"},
    {"click":"Canvas/PopupLuckyBox/Panel/Buttons/ButtonExit"},)";
  if (level % 10 == 6 || level == 10)
    s += std::string(R"(
    {"wait_until":{"path":"ui.visible","equals":[")") + (level == 10 ? "PopupSurpriseBox" : "PopupFreeKey") +
         R"("]},"timeout":5},{"wait":1.2},
    {"click":"Canvas/)" + (level == 10 ? "PopupSurpriseBox" : "PopupFreeKey") + R"(/Panel/ButtonClose"},)";
  // Levels 3 to 12 offer a free car over the win popup; the player turns it down.
  if (level >= 3 && level <= 12)
    s += R"(
    {"wait_until":{"path":"ui.visible","equals":["PopupParkingWin","PopupFreeCar"]},"timeout":5},{"wait":0.4},
    {"click":"Canvas/PopupFreeCar/Panel/ButtonClose"},)";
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
    if (level == 4) text += BonusAfterLevelFour();
  }
  // Back in the menu the progress shows: twelve first wins paid in full (78,000) and the seeded gold
  // of the bonus boxes after level 4 (1,021). The boxes' draws come first from the seeded random,
  // so the free lucky-box pick now turns up a card that is not gold (before the bonus it was 917
  // gold). The menu's slot 5 then plays Parking level 5 itself, its bonus taken.
  text += R"(
    {"click":")" + kWinButtons + R"(ButtonPrev/ButtonMenu"},
    {"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":10},{"frames":1},
    {"expect":{"ui.Canvas/PanelTop/Profile/TxtParking.text":"PARKING 13","KestConfig.PlayerData.Gold":79021,
               "ui.Canvas/PanelTop/Gold/TxtGold.text":"79,021","GameContext.GetCurrentParking":13}},
    {"wait_until":{"path":"ui.visible","equals":["PopupDailyGift","MenuMain"]},"timeout":5},{"wait":0.4},
    {"click":"Canvas/PopupDailyGift/Panel/ButtonClose"},{"wait":0.4},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":")" + kParkingGrid + R"(Slot_5"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"expect":{"GameContext.GameType":"Parking","GameContext.GetCurrentParking":5,
               "ui.Canvas/PanelIntro/TitleBand/Title.text":"PARKING LEVEL 5"}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(PlayerFlowScenarioTest, ModesAndScreensNotBuiltYetAreNoWayInFromTheMenu) {
  // Far enough for the License and City Taxi grids, with a licence (reached by the data calls).
  std::string progress;
  for (int level = 1; level <= 41; ++level)
    progress += R"({"call":"PlayerModels.PassParkingLevel","args":[)" + std::to_string(level) + "]},";
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"expect":{"ui.Canvas/MenuMain/BottomBar/ButtonCar.active":true,"ui.Canvas/MenuMain/BottomBar/ButtonPlay.active":true,
               "ui.Canvas/MenuMain/BottomBar/ButtonWheel.active":true,"ui.Canvas/MenuMain/BottomBar/ButtonGift.active":true,
               "ui.Canvas/MenuMain/BottomBar/ButtonRank.active":true,"ui.Canvas/MenuMain/BottomBar/ButtonFavorite.active":true,
               "ui.Canvas/PanelTop/ButtonSetting.active":true}},)" +
                           progress + R"(
    {"call":"PlayerModels.SetDriverLicense","args":[{"Id":"A-1","DateCreated":"2026-12-22","Username":"Ann",
                                                     "Signature":"Ann","Gender":1,"ExpireDate":"2036-12-22"}]},
    {"boot":{}},
    {"wait":0.4},
    {"expect":{"ui.visible":["PopupDailyGift","MenuMain"]}},
    {"click":"Canvas/PopupDailyGift/Panel/ButtonClose"},{"wait":0.4},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Header/GridMode/TabLicense"},{"wait":0.6},
    {"expect":{"ui.Canvas/MenuPlay/Area/LicensePanel/Scroll.active":true,
               "ui.Canvas/MenuPlay/Area/LicensePanel/ButtonView.active":true,
               "ui.Canvas/MenuPlay/Area/LicensePanel/Scroll/Viewport/Content/Slot_1/PanelLock.active":false}},
    {"click":"Canvas/MenuPlay/Header/GridMode/TabVodid"},{"wait":0.6},
    {"expect":{"ui.Canvas/MenuPlay/Area/VodidPanel/Scroll/Viewport/Content/Row_1/Slot_1/PanelLock.active":false,
               "ui.Canvas/MenuPlay/Area/VodidPanel/Scroll/Viewport/Content/Row_1/Slot_2/PanelLock.active":true}},
    {"wait":4},
    {"expect":{"scene":"MenuScene","ui.Canvas/Toast.active":false,"ui.visible":["MenuMain","MenuPlay"]}},
    {"click":"Canvas/MenuPlay/Header/GridMode/TabParking"},{"wait":0.6},
    {"click":")" + kParkingGrid + R"(Slot_1"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"click":"Canvas/PanelIntro/ButtonPlay"},
    {"key":"Escape"},{"wait":0.5},
    {"expect":{"ui.visible":["PopupPause"],"ui.Canvas/PopupPause/Panel/Body/ButtonSetting.active":true,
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

namespace {
const std::string kRewardVideos =
    R"({"settings":{"ads.fill":{"rewarded":1,"interstitial":0,"app_open":0,"backfill":0,"banner":0,"mrec":0,"native":0},
                    "ads.rewarded_seconds":2}})";
const std::string kBottomBar = "Canvas/MenuMain/BottomBar/";
const std::string kWheelSide = "Canvas/PopupWheel/Panel/Body/Side/";
const std::string kTakeReward = R"({"click":"Canvas/PopupReward/Panel/Buttons/ButtonClaim"})";


// The day's free spin, taken and paid.
std::string FreeSpin() {
  return R"({"click":")" + kBottomBar + R"(ButtonWheel"},{"wait":0.4},{"click":")" + kWheelSide + R"(ButtonFree"},
            {"wait":5.3},)" + kTakeReward;
}

// The calendar that opened by itself: today's card claimed and its reward taken.
std::string ClaimCalendarDay(int day) {
  return R"({"expect":{"ui.visible":["PopupDailyGift","MenuMain"]}},
            {"click":"Canvas/PopupDailyGift/Panel/Body/Slot_)" + std::to_string(day) + R"(/Panel/ButtonClaim"},
            {"wait":0.8},)" + kTakeReward + R"(,{"expect":{"ui.visible":["MenuMain"]}})";
}
}  // namespace

// Three spins (seeded draws, after the menu's reminders took theirs: 2,800 gold), the first gift (1 key, 500 gold, 1 shield), level 1 (1,000
// gold) and calendar days 1-3 (1,000 gold, 5 keys, 3,000 gold).
TEST_F(PlayerFlowScenarioTest, RewardsOverThreeDaysByClicksKeepTheMenuCountersOnTheSavedRecord) {
  const std::string text = "[" + kRewardVideos + R"(,{"clock":"2026-12-22T09:00:00"},{"boot":{}},{"wait":1},
    {"expect":{"ui.visible":["MenuMain"]}},)" +
                           FreeSpin() + "," + WatchVideoSteps(kWheelSide + "ButtonVideo") + R"(,{"wait":5.3},)" +
                           kTakeReward + R"(,
    {"expect":{"ui.)" + kWheelSide + R"(ButtonVideo/TxtNumberVideo.text":"3/4"}},
    {"click":"Canvas/PopupWheel/Panel/ButtonClose"},
    {"click":")" + kBottomBar + R"(ButtonGift"},{"wait":0.4},{"click":"Canvas/PopupGift/Panel/Buttons/ButtonClaim"},
    {"click":"Canvas/PopupUI/Panel/Buttons/ButtonYes"},{"click":"Canvas/PopupGift/Panel/ButtonClose"},{"wait":0.4},
    {"click":")" + kBottomBar + R"(ButtonPlay"},{"wait":0.6},
    {"click":")" + kParkingGrid + R"(Slot_1"},)" +
                           WinLevelFromItsIntro(1) + R"(,
    {"click":")" + kWinButtons + R"(ButtonPrev/ButtonMenu"},
    {"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":10},{"wait":0.4},)" +
                           ClaimCalendarDay(1) + R"(,
    {"clock":"2026-12-23T09:00:00"},{"boot":{}},{"wait":0.4},)" + ClaimCalendarDay(2) + "," + FreeSpin() + R"(,
    {"click":"Canvas/PopupWheel/Panel/ButtonClose"},
    {"clock":"2026-12-24T09:00:00"},{"boot":{}},{"wait":0.4},)" + ClaimCalendarDay(3) + R"(,
    {"expect":{"KestConfig.PlayerData.Gold":8300,"KestConfig.PlayerData.Key":6,"ui.Canvas/PanelTop/Gold/TxtGold.text":"8,300",
               "ui.Canvas/PanelTop/Key/TxtKey.text":"6","KestConfig.ItemData.ShieldAmount":3,
               "KestConfig.DailyGiftData.Index":3}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

// The driver's seat is a view a player reaches with the camera key: from the menu by clicks into
// level 1, the engine and D by keys, the view key until the seat, whose three mirrors show; the
// autopilot then wins the level from there.
TEST_F(PlayerFlowScenarioTest, TheDriversSeatWithItsMirrorsByTheCameraKeyAndALevelWonFromIt) {
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":")" + kParkingGrid + R"(Slot_1"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"click":"Canvas/PanelIntro/ButtonPlay"},{"wait":0.5},
    {"key":"E"},{"key":"D"},
    {"key":"V"},{"wait":0.2},{"key":"V"},{"wait":0.2},{"key":"V"},{"wait":0.2},{"key":"V"},{"wait":0.2},
    {"key":"V"},{"wait":0.3},
    {"expect":{"camera.index":5,"camera.type":"AttackTo","mirror.shown":{"back":true,"left":true,"right":true}}},
    {"autopilot":{"until":"win","timeout":300}},
    {"wait_until":{"path":"ui.)" + kWinButtons + R"(ButtonNext.active","equals":true},"timeout":10},
    {"expect":{"ui.visible":["PopupParkingWin"],"KestConfig.PlayerData.ParkingMaxLevel":2}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}
