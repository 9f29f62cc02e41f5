/*
 * Builds the base objects of the four scenes and registers a builder for each under its scene
 * name. The builders here make only the skeleton, such as a canvas and the scene's manager;
 * further content is registered elsewhere through AddSceneContent.
 */
#include "game/flow/scenes.hpp"

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/constants.hpp"
#include "game/framework/scene_content.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/splash_manager.hpp"
#include "game/flow/testing_design.hpp"
#include "game/ui/boot_screens.hpp"

using engine::GameObject;

namespace {
GameObject* UiCanvas() { return &engine::ui::CreateCanvas("Canvas").gameObject(); }

void BuildSplash() {
  GameObject* fill = BootScreens::BuildSplash(UiCanvas());
  auto* splash = GameObject::Create("SplashManager")->AddComponent<SplashManager>();
  // SplashManager scales this object along x on every update to show the progress.
  splash->Bar = fill;
}

// The menu's content comes from the interface's own builder (AddSceneContent).
void BuildMenu() { UiCanvas(); }

void BuildLoading() {
  BootScreens::BuildLoading(UiCanvas());
  GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
}

void BuildGame() {
  // Left without a Canvas component here; BuildDrivingContent finds this object and
  // ControllerManager by name and completes the canvas, so these names must match the ones it
  // searches for.
  GameObject::Create("Canvas");
  GameObject::Create("TestingDesign")->AddComponent<TestingDesign>();
  GameObject::Create("ControllerManager")->AddComponent<ControllerManager>();
}
}  // namespace

void RegisterScenes() {
  engine::Engine::RegisterScene(Constants::SplashScene, [] { BuildSceneWithParts(Constants::SplashScene, BuildSplash); });
  engine::Engine::RegisterScene(Constants::MenuScene, [] { BuildSceneWithParts(Constants::MenuScene, BuildMenu); });
  engine::Engine::RegisterScene(Constants::LoadingScene, [] { BuildSceneWithParts(Constants::LoadingScene, BuildLoading); });
  engine::Engine::RegisterScene(Constants::GameScene, [] { BuildSceneWithParts(Constants::GameScene, BuildGame); });
}
