/*
 * Fills a scene with what a drive needs: canvas, light, camera, the managers and the driving
 * interface. RegisterGameSceneContent attaches this build to the game scene with the level
 * included, while a direct caller of BuildDrivingContent may pass false and place level and car
 * itself. The managers share one object, which is handed to BuildDrivingHud last, once its
 * components are in place.
 */
#include "game/flow/game_scene.hpp"

#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data/setting_callback.hpp"
#include "game/data/constants.hpp"
#include "game/vehicle/control_ui.hpp"
#include "game/flow/game_manager.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/framework/scene_content.hpp"
#include "game/flow/testing_design.hpp"
#include "game/flow/time_handle.hpp"
#include "game/modes/course_hooks.hpp"
#include "game/vehicle/car_templates.hpp"
#include "game/vehicle/driving_hud.hpp"
#include "render/camera_controller.hpp"

using engine::GameObject;

GameObject* BuildDrivingContent(bool buildLevel) {
  auto& e = engine::Engine::Get();
  // Canvas and ControllerManager are looked up by name first, because the game scene's own builder
  // makes bare objects with these names; only the parts they lack are added here.
  GameObject* canvas = e.Find("Canvas", true);
  if (!canvas) canvas = GameObject::Create("Canvas");
  engine::ui::RequireRect(*canvas);
  if (!canvas->GetComponent<engine::ui::Canvas>()) canvas->AddComponent<engine::ui::Canvas>();
  GameObject* controllers = e.Find("ControllerManager", true);
  if (!controllers) controllers = GameObject::Create("ControllerManager");

  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().SetLocalEulerAngles({50, -30, 0});
  sun->AddComponent<engine::Light>()->Intensity = 1.1f;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<engine::Camera>()->FieldOfView = 51;
  auto* follow = cameraObject->AddComponent<render::CameraController>();

  if (!e.FindObjectOfType<SettingCallback>(true)) GameObject::Create("SettingCallback")->AddComponent<SettingCallback>();
  GameObject* managers = GameObject::Create("GameManager");
  auto* gm = managers->AddComponent<GameManager>();
  gm->BuildOnAwake = buildLevel;
  gm->CameraController = follow->GetHandle<render::CameraController>();
  gm->CarList = CarTemplateList();
  managers->AddComponent<HudUI>();
  managers->AddComponent<ControlUI>();
  managers->AddComponent<TimeHandle>();
  // The hook finds the TimeHandle at each call instead of capturing a pointer, so it does nothing
  // when no TimeHandle exists.
  CourseHooks::Get().SlowMotion = [](float scale, float timeResume, float timeBegin) {
    if (TimeHandle* t = TimeHandle::InstanceIfExists()) t->SlowMotion(scale, timeResume, timeBegin);
  };
  BuildDrivingHud(canvas, controllers, managers);
  return managers;
}

void RegisterGameSceneContent() {
  // Registered content adds up, so without this flag a second call would build the driving content
  // twice in one scene.
  static bool done = false;
  if (done) return;
  done = true;
  AddSceneContent(Constants::GameScene, [] { BuildDrivingContent(true); });
}
