#pragma once
#include <string>

#include "audio/audio_device.hpp"

namespace audio {

/// The device used when no sound device opens: plays nothing, but keeps the record of played
/// clips and the music state, so the game and its automation behave as with sound.
class NullAudioDevice : public AudioDevice {
public:
  bool Open(const AudioOptions& options) override;
  void Close() override { _open = false; }
  bool IsOpen() const override { return _open; }
  std::string Name() const override { return "null"; }
  void LoadClips(ClipSynth&) override {}
  void Update() override {}
  bool ClipReady(const std::string&) const override { return false; }
  int PlayOneShot(const std::string& name, float volume) override;
  int PlayLooping(const std::string& name, float volume) override;
  void StopChannel(int) override {}
  bool IsChannelPlaying(int) const override { return false; }
  std::string ChannelClipName(int) const override { return {}; }
  void SetChannelVolume(int, float) override {}
  void SetChannelPitch(int, float) override {}
  bool PlayMusic(const std::string& name, bool loop, float volume, bool stopOthers = true) override;
  void StopMusic() override { _music.clear(); }
  void StopMusic(const std::string& name) override;
  bool MusicPlaying() const override { return !_music.empty(); }
  bool MusicPlaying(const std::string& name) const override;
  void SetMusicVolume(float volume) override { _musicVolume = Clamp01(volume); }
  void SetSfxVolume(float volume) override { _sfxVolume = Clamp01(volume); }

private:
  bool _open = false;
  bool _logged = false;
  std::vector<std::string> _music;  // tracks that would be sounding
};

}  // namespace audio
