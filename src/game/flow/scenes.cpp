#include "game/flow/scenes.hpp"

#include <map>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/flow/constants.hpp"
#include "game/flow/loading_manager.hpp"
#include "game/flow/splash_manager.hpp"
#include "game/flow/testing_design.hpp"
#include "game/ui/boot_screens.hpp"

using engine::GameObject;

namespace {
using ContentBuilder = std::function<void()>;
std::map<std::string, std::vector<ContentBuilder>>& Services() {
  static std::map<std::string, std::vector<ContentBuilder>> services;
  return services;
}

std::map<std::string, std::vector<ContentBuilder>>& Extra() {
  static std::map<std::string, std::vector<ContentBuilder>> extra;
  return extra;
}

// Builds a scene's root objects; they activate together once every field is set.
void BuildScene(const std::string& name, const std::function<void()>& own) {
  auto& engine = engine::Engine::Get();
  engine.BeginBuild();
  // Services go first in the scene, so they wake before everything that uses them.
  for (auto& b : Services()[name]) b();
  own();
  for (auto& b : Extra()[name]) b();
  engine.EndBuild();
}

GameObject* UiCanvas() { return &engine::ui::CreateCanvas("Canvas").gameObject(); }

void BuildSplash() {
  GameObject* fill = BootScreens::BuildSplash(UiCanvas());
  auto* splash = GameObject::Create("SplashManager")->AddComponent<SplashManager>();
  splash->Bar = fill;
}

// The menu's content comes from the interface's own builder (AddSceneContent).
void BuildMenu() { UiCanvas(); }

void BuildLoading() {
  BootScreens::BuildLoading(UiCanvas());
  GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
}

void BuildGame() {
  GameObject::Create("Canvas");
  GameObject::Create("TestingDesign")->AddComponent<TestingDesign>();
  GameObject::Create("ControllerManager")->AddComponent<ControllerManager>();
}
}  // namespace

void AddSceneServices(const std::string& sceneName, std::function<void()> builder) {
  Services()[sceneName].push_back(std::move(builder));
}

void AddSceneContent(const std::string& sceneName, std::function<void()> builder) {
  Extra()[sceneName].push_back(std::move(builder));
}

void RegisterScenes() {
  engine::Engine::RegisterScene(Constants::SplashScene, [] { BuildScene(Constants::SplashScene, BuildSplash); });
  engine::Engine::RegisterScene(Constants::MenuScene, [] { BuildScene(Constants::MenuScene, BuildMenu); });
  engine::Engine::RegisterScene(Constants::LoadingScene, [] { BuildScene(Constants::LoadingScene, BuildLoading); });
  engine::Engine::RegisterScene(Constants::GameScene, [] { BuildScene(Constants::GameScene, BuildGame); });
}
