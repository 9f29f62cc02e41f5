#include <gtest/gtest.h>

#include "game/app/scenario_fixture.hpp"

// The showroom and the workshop as a new player meets them, by clicks and keys from the menu: a
// locked car shows its price and leaves the selection, the workshop says why it cannot buy it,
// and Escape goes back out.
using ShowroomScenarioTest = ScenarioFixture;

TEST_F(ShowroomScenarioTest, ALockedCarShowsItsPriceAndTheWorkshopSaysWhyItCannotBeBoughtYet) {
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"expect":{"ui.Canvas/MenuMain/ShowroomRow/CarLock.active":false,"KestConfig.CarData.CarActive":0}},
    {"click":"Canvas/MenuMain/ButtonNextCar"},
    {"expect":{"ui.Canvas/MenuMain/ShowroomRow/CarLock.active":true,"ui.MenuStage/Turntable/Cars/Car_1.active":true,
               "ui.Canvas/MenuMain/ShowroomRow/CarLock/TxtPrice.text":"12,000","KestConfig.CarData.CarActive":0}},
    {"click":"Canvas/MenuMain/ShowroomRow/ButtonWorkshop"},{"wait":0.4},
    {"expect":{"ui.visible":["PopupCar","MenuMain"],"ui.Canvas/PopupCar/Panel/Buttons/ButtonBuy/Text.text":"12000",
               "ui.Canvas/PopupCar/Panel/Body/TxtGold.text":"0"}},
    {"click":"Canvas/PopupCar/Panel/Buttons/ButtonBuy"},
    {"expect":{"ui.Canvas/Toast/TxtMessage.text":"NOT ENOUGH GOLD: 12,000 MORE NEEDED","KestConfig.CarData.CarActive":0}},
    {"click":"Canvas/PopupCar/Panel/Body/ButtonPrev"},
    {"expect":{"ui.Canvas/PopupCar/Panel/Body/PanelEquip.active":true,"ui.Canvas/PopupCar/Panel/Buttons/ButtonBuy.active":false}},
    {"key":"Escape"},{"wait":0.4},
    {"expect":{"ui.visible":["MenuMain"],"ui.MenuStage/Turntable/Cars/Car_1.active":true}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
}
