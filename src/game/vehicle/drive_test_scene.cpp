/*
 * Registers a builder for a small driving scene: flat ground with painted lines, a sun, one car
 * and a camera aimed at it. Objects are created between BeginBuild and EndBuild. DriveTest::CarId
 * is read when the builder runs, so it has to be set before the scene is built.
 */
#include "game/vehicle/drive_test_scene.hpp"

#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"
#include "game/vehicle/car_look.hpp"

using engine::GameObject;
using engine::ShapeRenderer;

namespace {
void BuildGround() {
  GameObject* ground = GameObject::Create("Ground");
  auto* g = ground->AddComponent<ShapeRenderer>();
  g->Shape = ShapeRenderer::Kind::Box;
  g->Size = {200, 0.1f, 200};
  // Half the 0.1 thickness below zero, which puts the top surface at y = 0.
  g->Center = {0, -0.05f, 0};
  g->Color = {0.32f, 0.33f, 0.35f, 1};
  g->CastShadows = false;
  // Painted lines every 3 m, so motion and turning circles can be seen.
  for (int i = -5; i <= 5; ++i) {
    GameObject* line = GameObject::Create("Line", ground);
    // Eleven lines from x = -15 to 15, raised by half their thickness to rest on the ground.
    line->transform().localPosition = {i * 3.0f, 0.005f, 8};
    auto* l = line->AddComponent<ShapeRenderer>();
    l->Shape = ShapeRenderer::Kind::Box;
    l->Size = {0.12f, 0.01f, 5.0f};
    l->Color = {0.95f, 0.95f, 0.95f, 1};
    l->Emissive = 0.1f;
    l->CastShadows = false;
  }
}
}  // namespace

void RegisterDriveTestScene() {
  engine::Engine::RegisterScene("DriveTestScene", [] {
    auto& e = engine::Engine::Get();
    e.BeginBuild();
    engine::RenderSettings::AmbientIntensity = 1;
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform().SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>()->Intensity = 1.1f;
    BuildGround();
    GameObject* car = GameObject::Create("Car");
    CarLook look;
    // Ids wrap round the seven styles: 9 gives style 2.
    look.Style = static_cast<BodyStyle>(DriveTest::CarId % 7);
    BuildCarLook(look, car);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().localPosition = {4.5f, 2.6f, -6.5f};
    // The direction leads from the camera to (0, 0.8, 0), just above the car's origin.
    cam->transform().SetRotation(glm::quatLookAtLH(glm::normalize(engine::Vec3(-4.5f, -1.8f, 6.5f)), {0, 1, 0}));
    cam->AddComponent<engine::Camera>();
    e.EndBuild();
  });
}
