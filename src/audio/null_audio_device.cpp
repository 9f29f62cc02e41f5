/*
 * Keeps the bookkeeping of a sound device without making sound: known names are recorded as
 * played, and music is tracked as a list of track names.
 */
#include "audio/null_audio_device.hpp"

#include "engine/log.hpp"

#include <algorithm>

namespace audio {

bool NullAudioDevice::Open(const AudioOptions& options) {
  // Reopening refreshes the volumes but doesn't repeat the warning, because Close leaves _logged
  // set.
  if (!_logged) {
    engine::Log::Warning("audio: no sound device; the game runs silent");
    _logged = true;
  }
  _musicVolume = Clamp01(options.MusicVolume);
  _sfxVolume = Clamp01(options.SfxVolume);
  _open = true;
  return true;
}

int NullAudioDevice::PlayOneShot(const std::string& name, float) {
  if (CheckKnown(name)) RecordPlayed(name);
  return -1;
}

int NullAudioDevice::PlayLooping(const std::string& name, float) {
  if (CheckKnown(name)) RecordPlayed(name);
  return -1;
}

bool NullAudioDevice::PlayMusic(const std::string& name, bool, float, bool stopOthers) {
  if (!CheckKnown(name)) return false;
  RecordPlayed(name);
  // An unknown track has already returned, so it can't silence current music. Replaying a listed
  // track adds no second entry.
  if (stopOthers) _music.clear();
  if (!MusicPlaying(name)) _music.push_back(name);
  return true;
}

void NullAudioDevice::StopMusic(const std::string& name) { std::erase(_music, name); }

bool NullAudioDevice::MusicPlaying(const std::string& name) const {
  return std::find(_music.begin(), _music.end(), name) != _music.end();
}

}  // namespace audio
