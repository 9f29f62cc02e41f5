/*
 * Keeps two registries of builders by scene name, services and extra content, and runs them around
 * a scene's own content between BeginBuild and EndBuild. Builders stay registered, so each build
 * of that scene runs them again.
 */
#include "game/framework/scene_content.hpp"

#include <map>
#include <vector>

#include "engine/engine.hpp"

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
}  // namespace

void AddSceneServices(const std::string& sceneName, std::function<void()> builder) {
  Services()[sceneName].push_back(std::move(builder));
}

void AddSceneContent(const std::string& sceneName, std::function<void()> builder) {
  Extra()[sceneName].push_back(std::move(builder));
}

SceneParts TakeSceneParts() {
  SceneParts parts{std::move(Services()), std::move(Extra())};
  // A moved-from map is valid but its contents are unspecified; clearing makes both registries
  // surely empty.
  Services().clear();
  Extra().clear();
  return parts;
}

void RestoreSceneParts(SceneParts parts) {
  Services() = std::move(parts.Services);
  Extra() = std::move(parts.Content);
}

// A builder must not register into the list being walked: push_back could invalidate the loop's
// iterators.
void BuildSceneWithParts(const std::string& sceneName, const std::function<void()>& own) {
  auto& engine = engine::Engine::Get();
  engine.BeginBuild();
  // Services go first in the scene, so they wake before everything that uses them.
  for (auto& b : Services()[sceneName]) b();
  own();
  for (auto& b : Extra()[sceneName]) b();
  engine.EndBuild();
}
