#include "game/ui/music_player_ui.hpp"

#include "engine/prefs_store.hpp"
#include "engine/ui/image.hpp"
#include "game/data/kest_save.hpp"
#include "game/data/setting_callback.hpp"
#include "game/framework/sound_utils.hpp"

void MusicSwitch::Reset() {
  IsMusicOn = [] { return engine::PlayerPrefs::GetInt(KestSave::MusicKey) == 1; };
  MusicOn = [] { engine::PlayerPrefs::SetInt(KestSave::MusicKey, 1); };
  MusicOff = [] { engine::PlayerPrefs::SetInt(KestSave::MusicKey, 0); };
  StopAllMusic = [] {};
}

namespace {
bool MusicIsOn() {
  if (!MusicSwitch::IsMusicOn) MusicSwitch::Reset();
  return MusicSwitch::IsMusicOn();
}
}  // namespace

void MusicPlayerUI::Start() {
  auto self = GetHandle<MusicPlayerUI>();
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
  if (MusicIsOn()) {
    if (ButtonPlay) ButtonPlay->sprite = PlaySprite;
    MusicSwitch::MusicOff();
    MusicSwitch::StopAllMusic();
  } else {
    if (ButtonPlay) ButtonPlay->sprite = PauseSprite;
    MusicSwitch::MusicOn();
    SoundUtils::MusicPlay();
  }
}
