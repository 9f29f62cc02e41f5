/*
 * Each test is one JSON list of steps that the scenario runner carries out in order: key presses,
 * axis values, waits, and expectations on named game values. The steps share one running game, so
 * each depends on where the previous ones left the scene, the focus and the car. The expected
 * focus before a press shows which control that press will reach.
 */
#include <gtest/gtest.h>

#include "app/scenario_runner.hpp"
#include "game/app/scenario_fixture.hpp"

// Whole flows played with nothing but gamepad buttons and axes, as a player holding only a
// controller would: menus and popups by focus navigation, the level with the driving meanings.
namespace {
using GamepadNavigationTest = ScenarioFixture;

// PadA presses whatever has the focus, from the main menu to the level's intro. Once play starts
// the focus is null and the pad drives: three PadDown steps bring the gear to D, and three PadUp
// steps move it back while the left trigger is still held. No axis is set during the 9 seconds of
// driving, so the car has to reach the bay by itself, with all 4 probes in it. The win popup
// focuses ButtonX2 first and ButtonNext about 3 seconds later, so a changed countdown would need
// new waits.
TEST_F(GamepadNavigationTest, FromTheMenuThroughParkingLevelOneToLevelTwoWithThePadAlone) {
  const char* text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"expect":{"ui.focus":"Canvas/MenuMain/BottomBar/ButtonPlay"}},
    {"key":"PadA"},
    {"wait":0.6},
    {"expect":{"ui.visible":["MenuMain","MenuPlay"],
               "ui.focus":"Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_1"}},
    {"key":"PadA"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"expect":{"ui.focus":"Canvas/PanelIntro/ButtonPlay"}},
    {"key":"PadA"},
    {"expect":{"GameManager.GameState":"Play","ui.focus":null}},
    {"key":"PadStart"},
    {"key":"PadDown"},{"key":"PadDown"},{"key":"PadDown"},
    {"wait":9.0},
    {"axis":{"PadTriggerLeft":1}},
    {"wait":0.5},
    {"expect":{"car.gear":"D","parking.bays.0.probes":4}},
    {"key":"PadUp"},{"key":"PadUp"},{"key":"PadUp"},
    {"wait":0.5},
    {"axis":{"PadTriggerLeft":0}},
    {"expect":{"parking.counter":"1/1","GameManager.GameState":"EndGame"}},
    {"wait":1.1},
    {"expect":{"ui.visible":["PopupParkingWin"],"ui.focus":"Canvas/PopupParkingWin/Panel/Body/ButtonX2"}},
    {"wait":3.1},
    {"expect":{"ui.focus":"Canvas/PopupParkingWin/Panel/Buttons/ButtonNext"}},
    {"key":"PadA"},
    {"expect":{"prefs.current_parking":2}},
    {"wait_until":{"path":"scene","equals":"LoadingScene"},"timeout":2},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":5},
    {"expect":{"GameContext.GetCurrentParking":2,"ui.focus":"Canvas/PanelIntro/ButtonPlay"}}])";
  // The text gathered in out is printed only when the run doesn't pass.
  EXPECT_EQ(Run(text), app::ScenarioRunner::Passed) << out.str();
}

// The same button means different things by state. PadB leaves the play menu, opens the exit
// question on the main menu, and then closes it again. In the level PadA zooms the camera, as
// nothing has the focus. While the pause popup is up, PadY must leave camera.index at 0, and after
// PadB has resumed the game the same button moves it to 1.
TEST_F(GamepadNavigationTest, BGoesBackOutOfMenuScreensAndPopupsWhileDrivingKeepsThePadButtons) {
  const char* text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"key":"PadA"},
    {"wait":0.6},
    {"key":"PadRight"},
    {"expect":{"ui.focus":"Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_2"}},
    {"key":"PadB"},
    {"expect":{"ui.visible":["MenuMain"],"ui.focus":"Canvas/MenuMain/BottomBar/ButtonPlay"}},
    {"key":"PadB"},
    {"expect":{"ui.visible":["PopupUI","MenuMain"],"ui.Canvas/PopupUI/Panel/Header/Title.text":"Exit Game",
               "ui.focus":"Canvas/PopupUI/Panel/Buttons/ButtonNo"}},
    {"key":"PadB"},
    {"expect":{"ui.visible":["MenuMain"],"ui.focus":"Canvas/MenuMain/BottomBar/ButtonPlay"}},
    {"key":"Left"},
    {"expect":{"ui.focus":"Canvas/MenuMain/BottomBar/ButtonRank"}},
    {"key":"Right"},
    {"expect":{"ui.focus":"Canvas/MenuMain/BottomBar/ButtonPlay"}},
    {"play":{"type":"Parking","level":1}},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"key":"Return"},
    {"expect":{"GameManager.GameState":"Play"}},
    {"wait":0.5},
    {"key":"PadA"},
    {"expect":{"camera.zoomed":true,"camera.index":0,"ui.visible":[]}},
    {"key":"PadBack"},
    {"wait":0.5},
    {"expect":{"ui.visible":["PopupPause"],"time.scale":0,"ui.focus":"Canvas/PopupPause/Panel/Buttons/ButtonResume"}},
    {"key":"PadLeft"},
    {"key":"PadY"},
    {"expect":{"ui.focus":"Canvas/PopupPause/Panel/Buttons/ButtonReplay","camera.index":0}},
    {"key":"PadB"},
    {"wait":0.5},
    {"expect":{"ui.visible":[],"time.scale":1,"ui.focus":null,"scene":"GameScene","camera.zoomed":true}},
    {"key":"PadY"},
    {"expect":{"camera.index":1}}])";
  EXPECT_EQ(Run(text), app::ScenarioRunner::Passed) << out.str();
}

}  // namespace
