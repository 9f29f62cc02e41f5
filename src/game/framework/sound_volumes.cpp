/*
 * Keeps three volumes in the preference store and sends the device their products; nothing is
 * cached here, so Set must store the value before Apply reads it back.
 */
#include "game/framework/sound_volumes.hpp"

#include <algorithm>

#include "audio/audio_device.hpp"
#include "engine/prefs_store.hpp"
#include "game/framework/sound_player.hpp"

namespace Toval {

const char* SoundVolumes::Key(Channel channel) {
  switch (channel) {
    case Channel::Master: return "volume_master";
    case Channel::Music: return "volume_music";
    case Channel::Effects: return "volume_effects";
  }
  return "volume_master";
}

float SoundVolumes::Get(Channel channel) {
  // Clamped on reading too, so a stored value outside 0..1 cannot reach the device.
  return std::clamp(engine::PlayerPrefs::GetFloat(Key(channel), 1.0f), 0.0f, 1.0f);
}

void SoundVolumes::Set(Channel channel, float volume) {
  engine::PlayerPrefs::SetFloat(Key(channel), std::clamp(volume, 0.0f, 1.0f));
  Apply();
}

void SoundVolumes::Apply() {
  audio::AudioDevice* device = SoundPlayer::Device;
  if (!device) return;
  const float master = Get(Channel::Master);
  // Master 0.5 with music 0.8 sends 0.4.
  device->SetMusicVolume(master * Get(Channel::Music));
  device->SetSfxVolume(master * Get(Channel::Effects));
}

}  // namespace Toval
