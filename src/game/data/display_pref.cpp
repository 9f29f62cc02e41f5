#include "game/data/display_pref.hpp"

#include "engine/prefs_store.hpp"

bool DisplayPref::IsFullscreen() { return engine::PlayerPrefs::GetInt(FullscreenKey) == 1; }
void DisplayPref::SetFullscreen(bool on) { engine::PlayerPrefs::SetInt(FullscreenKey, on ? 1 : 0); }
bool DisplayPref::IsVSyncOn() { return engine::PlayerPrefs::GetInt(VSyncKey, 1) == 1; }
void DisplayPref::SetVSync(bool on) { engine::PlayerPrefs::SetInt(VSyncKey, on ? 1 : 0); }
