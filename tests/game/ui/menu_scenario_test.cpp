/*
 * Each test hands Run a JSON array of steps and demands the Passed result; the collected output is
 * printed when it differs. Steps build on one another: settings come before boot, clicks and keys
 * move through the menu, and expect compares named values such as ui.visible with the game's state
 * at that point. Waits stand between an action and the checks that need time to come true.
 */
#include <gtest/gtest.h>

#include "game/app/scenario_fixture.hpp"

// The whole game process, headless, driven by scenarios that click through the menu by node path.
using MenuScenarioTest = ScenarioFixture;

// Slot_1 is clicked only on the second visit, so the route also proves that going back leaves the
// play screen usable. LoadingScene is expected straight after the click, while GameScene is polled
// for with a timeout of 5.
TEST_F(MenuScenarioTest, ClickingThroughTheMenuPlaysTheFirstLevel) {
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},
      {"expect":{"ui.visible":["MenuMain"],"ui.Canvas/MenuMain/BottomBar/ButtonPlay/Hand.active":true}},
      {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
      {"expect":{"ui.visible":["MenuMain","MenuPlay"],"GameContext.GameType":"Parking",
                 "ui.Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_1.text":"1"}},
      {"click":"Canvas/MenuPlay/ButtonBack"},
      {"expect":{"ui.visible":["MenuMain"]}},
      {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
      {"click":"Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_1"},
      {"expect":{"scene":"LoadingScene","LoadingManager.Index":1}},
      {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":5},
      {"expect":{"GameContext.GameType":"Parking","GameContext.GetCurrentParking":1,
                 "prefs.first_hand_level_slot":1}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
}

// Slot_2 is still locked here, so its click must change nothing. The two frames give a wrongly
// started load the chance to show before the scene is checked.
TEST_F(MenuScenarioTest, ExitDialogAndLockedTilesByPath) {
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},
      {"key":"Escape"},{"wait":0.3},
      {"expect":{"ui.visible":["PopupUI","MenuMain"],"ui.Canvas/PopupUI/Panel/Header/Title.text":"Exit Game"}},
      {"click":"Canvas/PopupUI/Panel/ButtonClose"},
      {"expect":{"ui.visible":["MenuMain"]}},
      {"click":"Canvas/MenuMain/BottomBar/ButtonCar"},
      {"expect":{"ui.visible":["MenuCar"],"ui.Canvas/MenuCar/Actions/TagInUse.active":true}},
      {"click":"Canvas/MenuCar/Strip/Viewport/Content/Car_1"},
      {"expect":{"ui.Canvas/MenuCar/Actions/GroupBuy/Price/TxtGold.text":"12,000",
                 "ui.Canvas/MenuCar/Actions/ButtonWatchAds.active":true}},
      {"click":"Canvas/MenuCar/ButtonBack"},
      {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
      {"click":"Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_2"},{"frames":2},
      {"expect":{"scene":"MenuScene"}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
}
