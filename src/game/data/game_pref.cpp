/*
 * Passes one flag and three counters straight to the preference store and caches nothing. Setters
 * store the count as given, so counting down and limits rest with the caller. The hint flag goes
 * one way: no method here clears it.
 */
#include "game/data/game_pref.hpp"

#include "engine/prefs_store.hpp"

using engine::PlayerPrefs;

bool GamePref::IsIgnoreHandCameraTut() { return PlayerPrefs::GetInt(CameraHandTutKey) == 1; }
void GamePref::IgnoreHandCameraTutorial() { PlayerPrefs::SetInt(CameraHandTutKey, 1); }
int GamePref::GetSpinFree() { return PlayerPrefs::GetInt(SpinFreeKey); }
void GamePref::SetNumberFreeWheel(int count) { PlayerPrefs::SetInt(SpinFreeKey, count); }
int GamePref::GetSpinVideo() { return PlayerPrefs::GetInt(SpinVideoKey); }
void GamePref::SetNumberVideoWheel(int count) { PlayerPrefs::SetInt(SpinVideoKey, count); }
int GamePref::GetFreeGiftVideo() { return PlayerPrefs::GetInt(FreeGiftVideoKey); }
void GamePref::SetNumberFreeGift(int count) { PlayerPrefs::SetInt(FreeGiftVideoKey, count); }
