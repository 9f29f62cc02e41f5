/*
 * Joins raw string pieces and slot paths into one JSON list of steps, hands it to the fixture's
 * Run and expects a pass. The steps share one game: a favourite marked on the win popup must still
 * be there after a scene change, keep its new name through a visit to the game scene, and leave
 * the saved owners list empty once deleted. Steps therefore depend on those before them, and the
 * waits let popups and scenes settle before the next click or check.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/app/scenario_fixture.hpp"

// A favourite as a player makes and uses it: marked on the win popup, renamed by typing, played,
// and deleted after a confirmation, all by clicks and keys from the menu.
namespace {
using FavoritesScenarioTest = ScenarioFixture;

// Path prefix of the first favourite slot. It ends in a slash so a child's name can follow
// directly: after "ui." it makes a key to check, such as the slot's TxtLevel.active, and without
// "ui." it makes the target of a click.
const std::string kSlot = "Canvas/PopupFavorite/Panel/Body/Grid/Slot_1/";
}  // namespace

TEST_F(FavoritesScenarioTest, AFavouriteMarkedOnAWinIsRenamedPlayedAndDeletedFromTheMenu) {
  // The quote after a closing parenthesis ends the C++ raw string, not a JSON string, so a path
  // begun before kSlot is closed by the piece after it. CloseDailyGiftSteps supplies steps without
  // a trailing comma, hence the comma that follows it. In the rename, End puts the caret last,
  // three Backspaces cut PARKING to PARK, and typing "ING LOT" makes PARKING LOT, which shows that
  // the old text was edited and not replaced.
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"click":"Canvas/MenuMain/BottomBar/ButtonFavorite"},{"wait":0.5},
    {"expect":{"ui.visible":["PopupFavorite","MenuMain"],"ui.Canvas/PopupFavorite/Panel/Body/PanelEmpty.active":true,
               "ui.)" + kSlot + R"(TxtLevel.active":false}},
    {"key":"Escape"},{"wait":0.5},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_1"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"click":"Canvas/PanelIntro/ButtonPlay"},
    {"autopilot":{"until":"win","timeout":300}},
    {"wait_until":{"path":"ui.Canvas/PopupParkingWin/Panel/Buttons/ButtonFavorite.active","equals":true},"timeout":10},
    {"click":"Canvas/PopupParkingWin/Panel/Buttons/ButtonFavorite"},
    {"wait_until":{"path":"ui.Canvas/PopupParkingWin/Panel/Buttons/ButtonNext.active","equals":true},"timeout":10},
    {"click":"Canvas/PopupParkingWin/Panel/Buttons/ButtonPrev/ButtonMenu"},
    {"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":10},{"frames":1},
    )" + CloseDailyGiftSteps() + R"(,
    {"click":"Canvas/MenuMain/BottomBar/ButtonFavorite"},{"wait":0.5},
    {"expect":{"ui.Canvas/PopupFavorite/Panel/Body/PanelEmpty.active":false,
               "ui.)" + kSlot + R"(TxtLevel.text":"LEVEL 1","ui.)" + kSlot + R"(TxtName.text":"PARKING",
               "ui.Canvas/PopupFavorite/Panel/Body/Grid/Slot_2.active":false}},
    {"click":")" + kSlot + R"(ButtonInfo"},{"wait":0.5},
    {"expect":{"ui.visible":["PopupFavorite","PopupFavoriteInfo","MenuMain"],
               "ui.Canvas/PopupFavoriteInfo/Panel/Header/Title.text":"FAVORITE LEVEL 1",
               "ui.Canvas/PopupFavoriteInfo/Panel/Body/TxtName.text":"NAME: PARKING",
               "ui.Canvas/PopupFavoriteInfo/Panel/Body/Input.text":"PARKING"}},
    {"click":"Canvas/PopupFavoriteInfo/Panel/Body/Input"},
    {"key":"End"},{"key":"Backspace"},{"key":"Backspace"},{"key":"Backspace"},
    {"text":"ING LOT"},
    {"click":"Canvas/PopupFavoriteInfo/Panel/Buttons/ButtonSave"},{"wait":0.5},
    {"expect":{"ui.visible":["PopupFavorite","MenuMain"],"ui.)" + kSlot + R"(TxtName.text":"PARKING LOT"}},
    {"click":")" + kSlot + R"(ButtonPlay"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"expect":{"GameContext.GameType":"Parking","GameContext.GetCurrentParking":1,
               "ui.Canvas/PanelIntro/TitleBand/Title.text":"PARKING LEVEL 1"}},
    {"click":"Canvas/PanelIntro/ButtonPlay"},
    {"key":"Escape"},{"wait":0.5},
    {"click":"Canvas/PopupPause/Panel/Buttons/ButtonMenu"},
    {"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":10},{"frames":1},
    {"click":"Canvas/MenuMain/BottomBar/ButtonFavorite"},{"wait":0.5},
    {"expect":{"ui.)" + kSlot + R"(TxtName.text":"PARKING LOT"}},
    {"click":")" + kSlot + R"(ButtonDelete"},{"wait":0.5},
    {"expect":{"ui.Canvas/PopupUI/Panel/Body/TxtMessage.text":"Are you sure delete favorite level?",
               "ui.)" + kSlot + R"(TxtLevel.active":true}},
    {"click":"Canvas/PopupUI/Panel/Buttons/ButtonYes"},{"wait":0.5},
    {"expect":{"ui.visible":["PopupFavorite","MenuMain"],"ui.Canvas/PopupFavorite/Panel/Body/PanelEmpty.active":true,
               "ui.)" + kSlot + R"(TxtLevel.active":false,"KestConfig.FavoriteData.Owners":[]}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}
