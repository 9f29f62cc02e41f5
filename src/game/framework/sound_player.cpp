/*
 * Drives one clip on the shared device, through the music calls or a numbered channel depending on
 * IsMusic. Play stops the player's earlier sound first, and a _channel of -1 means none is held.
 */
#include "game/framework/sound_player.hpp"

#include "audio/audio_device.hpp"

namespace Toval {

void SoundPlayer::Play() {
  if (!Device || Clip.empty()) return;
  Stop();
  if (IsMusic) {
    _musicStarted = Device->PlayMusic(Clip, Loop, Volume, false);
  } else {
    _channel = Loop ? Device->PlayLooping(Clip, Volume) : Device->PlayOneShot(Clip, Volume);
  }
}

void SoundPlayer::Stop() {
  if (!Device) return;
  if (IsMusic) {
    if (_musicStarted) Device->StopMusic(Clip);
    _musicStarted = false;
  } else if (_channel >= 0) {
    // A finished clip's channel may already play another sound: stop only our own clip.
    if (Device->IsChannelPlaying(_channel) && Device->ChannelClipName(_channel) == Clip) Device->StopChannel(_channel);
    _channel = -1;
  }
}

bool SoundPlayer::IsPlaying() const {
  if (!Device) return false;
  if (IsMusic) return _musicStarted && Device->MusicPlaying(Clip);
  // The clip name must match as well, because a finished clip's channel may have been given to
  // another sound.
  return _channel >= 0 && Device->IsChannelPlaying(_channel) && Device->ChannelClipName(_channel) == Clip;
}

void SoundPlayer::SetVolume(float volume) {
  Volume = volume;
  // Music, or a player that is silent now, just stores the value for its next Play.
  if (Device && !IsMusic && _channel >= 0 && IsPlaying()) Device->SetChannelVolume(_channel, volume);
}

}  // namespace Toval
