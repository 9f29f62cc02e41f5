#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_device.hpp"
#include "audio/clip_synth.hpp"

struct Mix_Chunk;

namespace audio {

/// Sound through SDL_mixer, mono 16-bit at the clips' own 44.1 kHz (every sound of the game is
/// non-positional, so stereo would only double the memory). Channels are laid out as music
/// tracks first, then looping players, then one-shots; only the last two are handed out.
/// With SDL's "dummy" driver the same mixing runs in real time into nothing (headless runs).
class MixerAudioDevice : public AudioDevice {
public:
  MixerAudioDevice();
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  bool Open(const AudioOptions& options) override;
  void Close() override;
  bool IsOpen() const override { return _open; }
  std::string Name() const override;
  void LoadClips(ClipSynth& synth) override;
  void Update() override;
  bool ClipReady(const std::string& name) const override;
  int PlayOneShot(const std::string& name, float volume) override;
  int PlayLooping(const std::string& name, float volume) override;
  void StopChannel(int channel) override;
  bool IsChannelPlaying(int channel) const override;
  std::string ChannelClipName(int channel) const override;
  void SetChannelVolume(int channel, float volume) override;
  void SetChannelPitch(int channel, float pitch) override;
  bool PlayMusic(const std::string& name, bool loop, float volume, bool stopOthers = true) override;
  void StopMusic() override;
  void StopMusic(const std::string& name) override;
  bool MusicPlaying() const override;
  bool MusicPlaying(const std::string& name) const override;
  void SetMusicVolume(float volume) override;
  void SetSfxVolume(float volume) override;

  /// Adds one rendered clip (LoadClips does this for every clip); a clip already loaded stays.
  void AddClip(PcmClip clip);
  /// Pitch a looping player is set to (1 for any other channel).
  float ChannelPitch(int channel) const;

  /// The looping player's state, shared with the mixing thread (public for its callback).
  struct LoopVoice {
    const std::int16_t* Data = nullptr;  // written before the effect is registered, then read-only
    std::size_t Length = 0;
    std::atomic<float> Pitch{1.0f};      // set by the main thread
    float CurrentPitch = 1.0f;           // mixing thread only
    double Position = 0;                 // mixing thread only
    /// Writes the next `count` samples: the clip read at the current pitch, looping, gliding
    /// to a newly set pitch over these samples so a speed change does not click.
    void Fill(std::int16_t* out, int count);
  };

private:
  enum class Role { Music, Loop, OneShot };
  struct Loaded {
    PcmClip Clip;
    Mix_Chunk* Chunk = nullptr;  // made when the device is open, over Clip's samples
  };
  struct Channel {
    Role Kind = Role::OneShot;
    std::string Clip;
    float Volume = 1.0f;  // before the master volume
    std::uint64_t Order = 0;  // when it was started, counted in plays
  };
  struct PendingMusic {
    std::string Name;
    bool Loop;
    float Volume;
  };

  Mix_Chunk* ChunkFor(const std::string& name);
  bool IsHandedOut(int channel) const;
  int FreeChannel(Role role) const;
  int OldestOneShot() const;
  void ApplyVolume(int channel);
  void StartMusic(const std::string& name, bool loop, float volume);
  void FreeChunks();

  bool _open = false;
  AudioOptions _options;
  std::string _driver;
  ClipSynth* _synth = nullptr;
  std::map<std::string, Loaded> _clips;
  std::vector<Channel> _channels;
  std::unique_ptr<LoopVoice[]> _voices;  // one per looping player; fixed addresses for the mixing thread
  std::vector<std::int16_t> _silence;   // what a looping player's channel plays under its voice
  Mix_Chunk* _carrier = nullptr;
  std::vector<PendingMusic> _pendingMusic;
  bool _noLoopLogged = false;
  std::uint64_t _plays = 0;
};

}  // namespace audio
