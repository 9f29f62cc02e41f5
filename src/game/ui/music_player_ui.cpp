/*
 * Drives the music buttons and keeps the play/pause picture in step with the music state. That
 * state comes from the MusicSwitch hooks, with the stored flag as fallback, and a settings
 * callback refreshes the picture.
 */
#include "game/ui/music_player_ui.hpp"

#include "engine/prefs_store.hpp"
#include "engine/ui/image.hpp"
#include "game/data/kest_save.hpp"
#include "game/data/setting_callback.hpp"
#include "game/framework/sound_utils.hpp"

// Only a stored 1 counts as on; any other value reads as off.
bool MusicSwitch::StoredMusicOn() { return engine::PlayerPrefs::GetInt(KestSave::MusicKey) == 1; }
void MusicSwitch::SetStoredMusic(bool on) { engine::PlayerPrefs::SetInt(KestSave::MusicKey, on ? 1 : 0); }

namespace {
bool MusicIsOn() {
  const auto& isOn = MusicSwitch::Get().IsMusicOn;
  return isOn ? isOn() : MusicSwitch::StoredMusicOn();
}
}  // namespace

void MusicPlayerUI::Start() {
  auto self = GetHandle<MusicPlayerUI>();
  // The callback stays in the list, so it holds a handle instead of `this`: once the player is
  // gone, it does nothing.
  SettingCallback::Instance()->SettingSystem_Callback.push_back([self] {
    if (MusicPlayerUI* m = self.Get()) m->Show();
  });
  // The scene's picture may not match the stored flag; show the truth from the start.
  Show();
}

void MusicPlayerUI::Show() {
  if (ButtonPlay) ButtonPlay->sprite = MusicIsOn() ? PauseSprite : PlaySprite;
}

void MusicPlayerUI::OnClickNext() {
  SoundUtils::NextMusic();
  SoundUtils::MusicPlay();
}

void MusicPlayerUI::OnClickPrev() {
  SoundUtils::PrevMusic();
  SoundUtils::MusicPlay();
}

void MusicPlayerUI::OnClickPlay() {
  // The state is read once, before the switch changes it; each hook may be empty and is then
  // skipped.
  if (MusicIsOn()) {
    if (ButtonPlay) ButtonPlay->sprite = PlaySprite;
    if (const auto& off = MusicSwitch::Get().MusicOff) off();
    if (const auto& stop = MusicSwitch::Get().StopAllMusic) stop();
  } else {
    if (ButtonPlay) ButtonPlay->sprite = PauseSprite;
    if (const auto& on = MusicSwitch::Get().MusicOn) on();
    SoundUtils::MusicPlay();
  }
}
