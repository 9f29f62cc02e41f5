#pragma once
#include <functional>
#include <string>
#include <vector>

#include "../vehicle/drive_fixture.hpp"
#include "engine/log.hpp"
#include "engine/template_store.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/item_models.hpp"
#include "game/data/constants.hpp"
#include "game/flow/game_scene.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/flow/scenes.hpp"
#include "game/modes/bonus_mode.hpp"
#include "game/modes/hud_parking_manager.hpp"
#include "game/modes/level_builder.hpp"
#include "game/modes/level_templates.hpp"
#include "game/modes/license_mode.hpp"
#include "game/modes/parking_camera_intro.hpp"
#include "game/modes/parking_lot.hpp"
#include "game/modes/parking_lot_manager.hpp"
#include "game/modes/parking_mode.hpp"
#include "game/modes/parking_tutorial_hooks.hpp"
#include "game/ui/game_popups.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/result_popup_hooks.hpp"

/// A game scene like the real one (driving interface, Parking, License and Bonus HUDs and intro, the game's popups) on
/// a level built from a definition in memory and registered as "Level_<n>" for the test's run.
struct ParkingTest : DriveTest_ {
  std::vector<std::string> registered;
  int dings = 0;

  void SetUp() override {
    DriveTest_::SetUp();
    RegisterScenes();
    RegisterParkingModeHooks();
    ParkingSounds::Get().DingDong = [this] { ++dings; };
    RegisterTestScene();
    GameContext::GameType = CarEnum::GameType::Parking;
    // The start/stop setting off: the engine starts with the run and the level's gear follows.
    SettingPref::EngineStartStopOff();
  }
  /// Registers "ParkingTestScene"; `extra` adds content after the modes' and before the popups.
  static void RegisterTestScene(std::function<void(engine::GameObject* canvas, engine::GameObject* managers)> extra = {}) {
    engine::Engine::RegisterScene("ParkingTestScene", [extra] {
      auto& e = engine::Engine::Get();
      e.BeginBuild();
      engine::GameObject* canvas = &engine::ui::CreateCanvas("Canvas").gameObject();
      engine::GameObject::Create("ControllerManager");
      engine::GameObject* managers = BuildDrivingContent(true);
      BuildParkingSceneContent(canvas, managers);
      BuildLicenseSceneContent(canvas, managers);
      BuildBonusSceneContent(canvas, managers);
      if (extra) extra(canvas, managers);
      BuildGamePopups(canvas);
      e.EndBuild();
    });
  }
  void TearDown() override {
    engine.time().SetTimeScale(1);
    DriveTest_::TearDown();
    for (const auto& path : registered) engine::TemplateStore::Unregister(path);
  }

  /// A bay of 3.4 × 6.6 m at (x, 0, z) facing +z.
  static LevelBay Bay(int id, float x, float z, bool direction = false) {
    LevelBay b;
    b.Id = id;
    b.Position = engine::Vec3(x, 0, z);
    b.Width = 3.4f;
    b.Length = 6.6f;
    b.PaintedArrow = true;
    b.HasArrow = true;
    b.ArrowPosition = engine::Vec3(0, 0, -4);
    if (direction) {
      b.DirectionRequired = true;
      b.SpotPosition = engine::Vec3(0, 0.75f, 1.6f);
      b.SpotSize = engine::Vec3(3.4f, 1.5f, 3.2f);
    }
    return b;
  }
  /// A level on a 60 m square with the given bays; the car starts at the origin facing +z.
  static LevelDefinition Level(int number, std::vector<LevelBay> bays, bool night = false) {
    LevelDefinition d;
    d.Level = number;
    d.Ground.Size = engine::Vec2(60, 60);
    d.Bays = std::move(bays);
    d.IsNight = night;
    d.GearTutorial = CarEnum::CurrentGear::N;
    return d;
  }
  /// Registers the level as its template for this test.
  void Register(const LevelDefinition& level) {
    const std::string path = LevelObjectName(CarEnum::GameType::Parking, level.Level);
    engine::TemplateStore::Register(path, [level](engine::GameObject* parent) { return BuildPlayableLevel(level, parent); });
    registered.push_back(path);
  }
  /// Opens the scene on a level (already registered, or none) and lets the car settle.
  void Open(int level) {
    GameContext::SetCurrentParking(level);
    engine.LoadSceneNow("ParkingTestScene");
    engine.RunSeconds(0.3);
    ASSERT_NE(Car(), nullptr);
  }
  /// Opens a registered level and presses the intro's play button.
  void Play(const LevelDefinition& level) {
    Register(level);
    Open(level.Level);
    Click("Canvas/PanelIntro/ButtonPlay");
    engine.RunSeconds(0.2);
  }

  ParkingLotManager& Manager() { return *ParkingLotManager::InstanceIfExists(); }
  ParkingLot& Lot(int i) { return *Manager().ParkingLotList.at(i).Get(); }
  std::string Counter() { return HUDParkingManager::InstanceIfExists()->TxtParkingLot->text; }
  /// Puts the car at a place on the ground with a heading (degrees) and lets physics see it.
  void PlaceCar(float x, float z, float yaw, double settle = 0.1) {
    Car()->transform().SetPosition(engine::Vec3(x, 0.02f, z));
    Car()->transform().SetRotation(engine::EulerDegrees(engine::Vec3(0, yaw, 0)));
    engine.RunSeconds(settle);
  }
  bool Shown(const std::string& popup) {
    engine::GameObject* o = engine.Find("Canvas/" + popup, true);
    auto* base = o ? o->GetComponent<PopupBase>() : nullptr;
    return base && base->IsShown();
  }
};
