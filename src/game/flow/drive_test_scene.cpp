/*
 * Registers a scene for driving one car without a level. Its builder lays out the ground, canvas
 * and managers, then adds DriveTestStarter to the managers object. When that component starts, it
 * spawns the car and enters Play itself, taking the place of GameManager's StartRun.
 */
#include "game/flow/drive_test_scene.hpp"

#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/game_context.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_scene.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/vehicle/button_engine_start_stop_ui.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/car_templates.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "game/vehicle/gear_box.hpp"
#include "physics/box_collider.hpp"

using engine::GameObject;
using engine::ShapeRenderer;

namespace {
void BuildGround() {
  GameObject* ground = GameObject::Create("Ground");
  ground->layer = kGroundLayer;
  auto* g = ground->AddComponent<ShapeRenderer>();
  g->Shape = ShapeRenderer::Kind::Box;
  g->Size = {200, 0.1f, 200};
  // Half the 0.1 thickness below zero puts the top face at y = 0; the collider repeats the numbers
  // so the car stands on the visible surface.
  g->Center = {0, -0.05f, 0};
  g->Color = {0.32f, 0.33f, 0.35f, 1};
  g->CastShadows = false;
  auto* floor = ground->AddComponent<physics::BoxCollider>();
  floor->Size = {200, 0.1f, 200};
  floor->Center = {0, -0.05f, 0};
  // Painted lines every 3 m, so motion and turning circles can be seen.
  for (int i = -5; i <= 5; ++i) {
    // Lines lie from x = -15 to 15; a centre at 0.005 with thickness 0.01 keeps them just above
    // the ground.
    engine::AddShape(ground, "Line", ShapeRenderer::Kind::Box, {i * 3.0f, 0.005f, 8}, {0.12f, 0.01f, 5.0f},
                     {0.95f, 0.95f, 0.95f, 1}, 0.1f)
        ->CastShadows = false;
  }
}

// Puts the car on the ground with its engine running in P and opens the driving interface.
class DriveTestStarter : public engine::Component {
public:
  void Start() override {
    // The lookup is on this object, so the starter must share it with GameManager.
    GameManager* gm = GetComponent<GameManager>();
    Cars* car = gm->SpawnCar(DriveTest::CarId, CarPose{});
    if (auto* hud = GetComponent<HudUI>()) hud->ShowSafeArea();
    if (car) {
      car->Run();
      if (auto* e = car->CEngine.Get()) e->EngineStart();
    }
    if (auto* gear = GearBox::InstanceIfExists()) gear->GearP();
    // The engine was started directly, not by its button, so the button is set to match.
    if (auto* button = gm->C_ButtonEngine.Get()) button->SetEngineStart(true);
    if (auto* cam = gm->C_Camera.Get()) cam->StartCamera();
    gm->GameState = CarEnum::GameState::Play;
  }
  bool WantsUpdate() const override { return false; }
};
}  // namespace

void RegisterDriveTestScene() {
  engine::Engine::RegisterScene("DriveTestScene", [] {
    auto& e = engine::Engine::Get();
    e.BeginBuild();
    engine::RenderSettings::AmbientIntensity = 1;
    // On None, GameManager's BuildLevel returns before looking up a mode or loading a level.
    GameContext::GameType = CarEnum::GameType::None;
    BuildGround();
    engine::ui::CreateCanvas("Canvas");
    GameObject::Create("ControllerManager");
    GameObject* managers = BuildDrivingContent(false);
    managers->AddComponent<DriveTestStarter>();
    e.EndBuild();
  });
}
