/*
 * Checks the on-screen arrow and the bay marker by putting a bay at known ground points under a
 * fixed overhead camera and comparing canvas positions and angles with ones worked out by hand.
 * The fixture builds canvas, navigator, camera, bay and lot manager in that order. A test then
 * gives the navigator its car through SetTarget and calls LateUpdate itself, as no frames are run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/game_context.hpp"
#include "game/modes/arrow_navigator.hpp"
#include "game/modes/parking_lot.hpp"
#include "game/modes/parking_lot_manager.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// A camera 20 m above the car looking straight down (the view's top is +z), 60° high: the view
// reaches 20 × tan 30° = 11.547 m from its middle to its top edge on the ground.
struct ArrowNavigatorTest : ::testing::Test {
  engine::Engine engine;
  engine::GameObject* canvas = nullptr;
  ArrowNavigator* nav = nullptr;
  engine::GameObject* car = engine::GameObject::Create("Car");
  engine::GameObject* bay = engine::GameObject::Create("Bay");

  void SetUp() override {
    engine::PlayerPrefs::OpenInMemory();
    // Set before the navigator is built and given a target, because SetTarget reads the mode to
    // decide whether to show it.
    GameContext::GameType = CarEnum::GameType::Parking;
    canvas = &engine::ui::CreateCanvas("Canvas").gameObject();
    nav = BuildArrowNavigator(canvas);
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform().SetPosition(Vec3(0, 20, 0));
    eye->transform().SetRotation(engine::EulerDegrees({90, 0, 0}));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->FieldOfView = 60;
    nav->Camera = camera->GetHandle<engine::Camera>();
    // The bay gets its ParkingLot before the manager's Init, and NextParking then follows, so bay
    // 0 is there when the manager picks the lot to point at.
    bay->AddComponent<ParkingLot>()->Id = 0;
    auto* manager = engine::GameObject::Create("Level")->AddComponent<ParkingLotManager>();
    manager->Init();
    manager->NextParking();
  }
  // The mode is a static value that would otherwise carry over into the next test.
  void TearDown() override { GameContext::GameType = CarEnum::GameType::None; }
};

TEST_F(ArrowNavigatorTest, TheArrowStandsAboveTheCarAndPointsAtTheBay) {
  // Half the 60° view angle is 30°, so this is the ground distance that matches half the canvas
  // height.
  const float reach = 20.0f * std::tan(30.0f * engine::kDeg2Rad);
  const Vec2 size = engine::ui::RequireRect(*canvas).Size();
  const struct {
    const char* where;
    Vec3 bay;
    float degrees;
  } cases[] = {
      {"top edge of the view", {0, 0, reach}, 90.0f},
      {"bottom edge", {0, 0, -reach}, -90.0f},
      {"right edge, level with the car", {reach * size.x / size.y, 0, 0}, std::atan2(-200.0f, 0.5f * size.x) * 57.29578f},
  };
  nav->SetTarget(car);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    bay->transform().SetPosition(c.bay);
    nav->LateUpdate();
    EXPECT_NEAR(nav->ArrowPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(nav->ArrowPosition().y, ArrowNavigator::ArrowHeight, 1e-3f);
    // The difference is wrapped because an angle of -90 may be read back as 270.
    EXPECT_NEAR(engine::Wrap180(nav->RectTransform->transform().localEulerAngles().z - c.degrees), 0.0f, 0.05f);
    const Vec2 marker = nav->RectLotTransform->anchoredPosition;
    // Metres turn into canvas units by one scale for both axes, half the height per reach; a bay
    // at z = reach lands at the top edge.
    EXPECT_NEAR(marker.x, c.bay.x / reach * 0.5f * size.y, 0.5f);
    EXPECT_NEAR(marker.y, c.bay.z / reach * 0.5f * size.y, 0.5f);
    EXPECT_TRUE(nav->RectLotTransform->gameObject().activeSelf());
  }
}

TEST_F(ArrowNavigatorTest, ABonusLevelHidesTheWholeNavigator) {
  nav->SetTarget(car);
  EXPECT_TRUE(nav->gameObject().activeSelf());
  EXPECT_TRUE(nav->RectTransform->gameObject().activeSelf());
  GameContext::GameType = CarEnum::GameType::Bonus;
  // The mode is looked at again on this call, so a second SetTarget hides a navigator that was
  // already showing.
  nav->SetTarget(car);
  EXPECT_FALSE(nav->gameObject().activeSelf());
}

}  // namespace
