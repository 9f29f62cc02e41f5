#pragma once
#include <string>

#include "engine/component.hpp"

namespace audio {
class AudioDevice;
}

namespace Toval {

/// An audio player on a scene object: one clip, a volume and a loop flag, played on the sound device.
class SoundPlayer : public engine::Component {
public:
  /// Music players use the device's music channels; effect players its one-shot channels.
  bool IsMusic = false;
  std::string Clip;
  float Volume = 1;
  bool Loop = false;

  void Play();
  void Stop();
  bool IsPlaying() const;
  void SetVolume(float volume);
  void OnDisable() override { Stop(); }
  bool WantsUpdate() const override { return false; }

  /// The device every player plays on (set by the program; nullptr plays nothing).
  static inline audio::AudioDevice* Device = nullptr;

private:
  int _channel = -1;
  bool _musicStarted = false;
};

}  // namespace Toval
