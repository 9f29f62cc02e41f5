/*
 * Keeps three display settings in the preference store as the integers 0 and 1, where anything but
 * 1 reads as off or low. Changing the quality stores it first and then copies it from the store to
 * the renderer's shared state.
 */
#include "game/data/display_pref.hpp"

#include "engine/prefs_store.hpp"

bool DisplayPref::IsFullscreen() { return engine::PlayerPrefs::GetInt(FullscreenKey) == 1; }
void DisplayPref::SetFullscreen(bool on) { engine::PlayerPrefs::SetInt(FullscreenKey, on ? 1 : 0); }
bool DisplayPref::IsVSyncOn() { return engine::PlayerPrefs::GetInt(VSyncKey, 1) == 1; }
void DisplayPref::SetVSync(bool on) { engine::PlayerPrefs::SetInt(VSyncKey, on ? 1 : 0); }

render::Quality DisplayPref::Quality() {
  // This value counts just while the key is missing; once a choice is stored, the renderer's
  // suggestion no longer matters.
  const int fallback = render::SuggestedQuality() == render::Quality::High ? 1 : 0;
  return engine::PlayerPrefs::GetInt(QualityKey, fallback) == 1 ? render::Quality::High : render::Quality::Low;
}
void DisplayPref::SetQuality(render::Quality q) {
  engine::PlayerPrefs::SetInt(QualityKey, q == render::Quality::High ? 1 : 0);
  ApplyQuality();
}
void DisplayPref::ApplyQuality() { render::RenderQuality::Get().Level = Quality(); }
