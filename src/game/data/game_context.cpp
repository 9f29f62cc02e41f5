/*
 * Carries the chosen game type and level to the game scene by two routes. Level numbers go through
 * the preference store, one key per game type, while the type itself is a static field that lasts
 * as long as the process. Reset touches just the static fields, so stored level numbers survive
 * it.
 */
#include "game/data/game_context.hpp"

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/constants.hpp"

using engine::PlayerPrefs;

void GameContext::SetCurrentParking(int level) { PlayerPrefs::SetInt("current_parking", level); }
void GameContext::SetCurrentLicense(int level) { PlayerPrefs::SetInt("current_license", level); }
void GameContext::SetCurrentVodid(int level) { PlayerPrefs::SetInt("current_vodid", level); }
int GameContext::GetCurrentParking() { return PlayerPrefs::GetInt("current_parking"); }
int GameContext::GetCurrentLicense() { return PlayerPrefs::GetInt("current_license"); }
int GameContext::GetCurrentVodid() { return PlayerPrefs::GetInt("current_vodid"); }

namespace {
// Checking Exists first lets the scene queries answer false when no engine is running.
bool SceneIs(const char* name) { return engine::Engine::Exists() && engine::Engine::Get().ActiveSceneName() == name; }
}  // namespace

bool GameContext::IsMenuScene() { return SceneIs(Constants::MenuScene); }
bool GameContext::IsGameScene() { return SceneIs(Constants::GameScene); }

void GameContext::Reset() {
  IsSplashScreen = false;
  GameType = CarEnum::GameType::Parking;
  FullModeType = CarEnum::GameType::None;
}
