/*
 * Both entry points store the target in the static Index and then open the loading scene, where
 * Start launches the coroutine that reads it back after the wait.
 */
#include "game/ui/loading_manager.hpp"

#include "game/data/constants.hpp"
#include "game/ui/boot_hooks.hpp"

void LoadingManager::LoadMenu() {
  Index = 0;
  engine::Engine::Get().LoadScene(Constants::LoadingScene);
}

void LoadingManager::LoadGame() {
  Index = 1;
  engine::Engine::Get().LoadScene(Constants::LoadingScene);
}

void LoadingManager::Start() {
  if (Index == 1) BootHooks::Get().PlayStartGameSound();
  StartCoroutine(LoadRoutine());
}

engine::Routine LoadingManager::LoadRoutine() {
  co_await engine::WaitSeconds{WaitSeconds};
  engine::Engine::Get().LoadScene(Index != 0 ? Constants::GameScene : Constants::MenuScene);
}
