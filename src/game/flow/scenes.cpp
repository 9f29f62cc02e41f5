#include "game/flow/scenes.hpp"

#include <map>
#include <vector>

#include "engine/engine.hpp"
#include "game/flow/constants.hpp"
#include "game/flow/loading_manager.hpp"
#include "game/flow/splash_manager.hpp"
#include "game/flow/testing_design.hpp"

using engine::GameObject;

namespace {
using ContentBuilder = std::function<void()>;
std::map<std::string, std::vector<ContentBuilder>>& Extra() {
  static std::map<std::string, std::vector<ContentBuilder>> extra;
  return extra;
}

// Builds a scene's root objects; they activate together once every field is set.
void BuildScene(const std::string& name, const std::function<void()>& own) {
  auto& engine = engine::Engine::Get();
  engine.BeginBuild();
  own();
  for (auto& b : Extra()[name]) b();
  engine.EndBuild();
}

void BuildSplash() {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* bar = GameObject::Create("ProgressBar", canvas);
  GameObject* fill = GameObject::Create("Fill", bar);
  auto* splash = GameObject::Create("SplashManager")->AddComponent<SplashManager>();
  splash->Bar = fill;
}

void BuildMenu() { GameObject::Create("Canvas"); }

void BuildLoading() {
  GameObject::Create("Canvas");
  GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
}

void BuildGame() {
  GameObject::Create("Canvas");
  GameObject::Create("TestingDesign")->AddComponent<TestingDesign>();
  GameObject::Create("ControllerManager")->AddComponent<ControllerManager>();
}
}  // namespace

void AddSceneContent(const std::string& sceneName, std::function<void()> builder) {
  Extra()[sceneName].push_back(std::move(builder));
}

void RegisterScenes() {
  engine::Engine::RegisterScene(Constants::SplashScene, [] { BuildScene(Constants::SplashScene, BuildSplash); });
  engine::Engine::RegisterScene(Constants::MenuScene, [] { BuildScene(Constants::MenuScene, BuildMenu); });
  engine::Engine::RegisterScene(Constants::LoadingScene, [] { BuildScene(Constants::LoadingScene, BuildLoading); });
  engine::Engine::RegisterScene(Constants::GameScene, [] { BuildScene(Constants::GameScene, BuildGame); });
}
