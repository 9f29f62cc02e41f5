#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data/kest_save.hpp"
#include "game/data/player_models.hpp"
#include "game/data/setting_pref.hpp"
#include "game/data/game_context.hpp"
#include "game/flow/game_manager.hpp"
#include "game/data/game_modes.hpp"
#include "game/ui/result_popups.hpp"
#include "game/vehicle/car_spec.hpp"
#include "game/vehicle/car_steering_wheel.hpp"
#include "game/vehicle/car_templates.hpp"
#include "game/vehicle/cars.hpp"
#include "game/flow/drive_test_scene.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "physics/physics_world.hpp"
#include "physics/vehicle_controller.hpp"

/// A fresh store with the settings' defaults, the car catalogue, and the drive-test scene with
/// car 3 standing in P with its engine running; the game's sound events are counted.
struct DriveTest_ : ::testing::Test {
  engine::Engine engine;
  std::unique_ptr<engine::ui::EventSystem> events = std::make_unique<engine::ui::EventSystem>();
  std::unique_ptr<physics::PhysicsWorld> world = physics::PhysicsWorld::Install(engine);
  // The level managers a game of this process registered, put back after the test's own.
  std::map<CarEnum::GameType, ModeHooks> processModes = GameModes::All();
  int gearClicks = 0, turnSignals = 0, sensorBeeps = 0, signalTicks = 0;

  void SetUp() override {
    engine::PlayerPrefs::OpenInMemory();
    KestSave::KestConfig = {};
    KestSave::MirrorConfig = {};
    KestSave::StartSequence();
    SettingPref::Default();
    // A player past the first levels, which keep reverse and drive out.
    PlayerModels::GetPlayerData().ParkingMaxLevel = 5;
    GameContext::Reset();
    CarSounds::Get().GearBox = [this] { ++gearClicks; };
    CarSounds::Get().TurnSignal = [this] { ++turnSignals; };
    CarSounds::Get().Sensor = [this] { ++sensorBeeps; };
    CarSounds::Get().SignalLight = [this] { ++signalTicks; };
    if (CarSpecs::All().empty()) {
      const auto path = std::filesystem::path(__FILE__).parent_path() / "../../../content/cars.json";
      ASSERT_TRUE(CarSpecs::Load(path.lexically_normal().string()));
    }
    RegisterCarTemplates();
    RegisterDriveTestScene();
  }
  void TearDown() override {
    auto roots = engine.Roots();
    for (auto& r : roots) engine::GameObject::Destroy(r.get());
    engine.Frame();
    GameModes::Restore(std::move(processModes));
    engine::PlayerPrefs::Close();
  }

  /// Opens the drive test with a car and lets it settle.
  void OpenDriveTest(int carId = 3) {
    DriveTest::CarId = carId;
    engine.LoadSceneNow("DriveTestScene");
    engine.RunSeconds(0.5);
    ASSERT_NE(Car(), nullptr);
  }

  GameManager& Gm() { return *GameManager::InstanceIfExists(); }
  Cars* Car() { return GameManager::CurrentCar(); }
  physics::VehicleController& Vc() { return *Car()->Controller.Get(); }
  GearBox& Gear() { return *GearBox::InstanceIfExists(); }
  CarSteeringWheel& Wheel() {
    return *engine.Find("Canvas/SafeArea/SteeringWheel")->GetComponent<CarSteeringWheel>();
  }

  engine::ui::RectTransform& Node(const std::string& path) {
    engine::ui::LayoutRebuilder::LayoutAll();
    engine::GameObject* o = engine.Find(path, true);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<engine::ui::RectTransform>();
  }
  void Pointer(engine::PointerEvent::Action a, int id, engine::Vec2 screen) {
    engine.input().PushPointer({a, id, engine::ui::Canvas::ScreenToWindow(screen)});
    engine.Frame();
  }
  void Press(const std::string& path, int id) { Pointer(engine::PointerEvent::Action::Down, id, Node(path).ScreenCenter()); }
  void Release(const std::string& path, int id) { Pointer(engine::PointerEvent::Action::Up, id, Node(path).ScreenCenter()); }
  void Click(const std::string& path) {
    Press(path, 20);
    Release(path, 20);
  }
  /// Presses the lever's track at a position, as a finger would, without waiting for it to engage.
  void TouchLever(int position) {
    engine::ui::RectTransform& track = Node("Canvas/SafeArea/GearBox/Lever/Handle Slide Area");
    const auto c = track.ScreenCorners();
    const float f = 0.02f + 0.96f * static_cast<float>(position) / 3.0f;
    const engine::Vec2 at = glm::mix((c[0] + c[3]) * 0.5f, (c[1] + c[2]) * 0.5f, f);
    Pointer(engine::PointerEvent::Action::Down, 21, at);
    Pointer(engine::PointerEvent::Action::Up, 21, at);
  }
  /// Moves the lever and waits until it engaged.
  void Shift(int position) {
    TouchLever(position);
    engine.RunSeconds(0.15);
  }
};
