/*
 * Passes through the loading scene on the way to the menu or the game: Index remembers the
 * destination across the scene change, and LoadRoutine reads it after the wait, taking any
 * non-zero value as the game.
 */
#include "game/flow/loading_manager.hpp"

#include "game/flow/constants.hpp"
#include "game/flow/flow_hooks.hpp"

void LoadingManager::LoadMenu() {
  Index = 0;
  engine::Engine::Get().LoadScene(Constants::LoadingScene);
}

void LoadingManager::LoadGame() {
  Index = 1;
  engine::Engine::Get().LoadScene(Constants::LoadingScene);
}

void LoadingManager::Start() {
  if (Index == 1) FlowHooks::PlayStartGameSound();
  StartCoroutine(LoadRoutine());
}

engine::Routine LoadingManager::LoadRoutine() {
  co_await engine::WaitSeconds{WaitSeconds};
  engine::Engine::Get().LoadScene(Index != 0 ? Constants::GameScene : Constants::MenuScene);
}
