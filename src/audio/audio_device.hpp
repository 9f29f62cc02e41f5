#pragma once
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace audio {

class ClipSynth;

/// How the audio device is opened.
struct AudioOptions {
  std::string Driver;        ///< SDL audio driver: "" lets SDL choose, "dummy" mixes into nothing (headless)
  int OneShotChannels = 32;  ///< effects that can sound at once; the oldest is cut when all are busy
  int LoopChannels = 8;      ///< looping effect players (engine hum, tyre squeal)
  int MusicChannels = 2;     ///< music tracks that can sound at once
  int BufferFrames = 1024;   ///< samples per mixing buffer (latency = BufferFrames / 44100 s)
  float MusicVolume = 1.0f;  ///< master music volume, 0..1
  float SfxVolume = 1.0f;    ///< master effect volume, 0..1
  /// Whether music is read or synthesized for playing. Off where nobody listens (headless): a
  /// track asked for is recorded and counts as playing, but no samples are ever prepared.
  bool PrepareMusic = true;
};

/// The game's sound output: clips by name, one-shot effect channels, looping effect players with
/// variable pitch, and music tracks. Every call is made on the main thread. Volumes are 0..1.
class AudioDevice {
public:
  virtual ~AudioDevice() = default;

  /// The mixer device for these options, or a NullAudioDevice when no device can be opened.
  static std::unique_ptr<AudioDevice> Create(const AudioOptions& options);

  /// Opens the device; false (with a log line) when it cannot.
  virtual bool Open(const AudioOptions& options) = 0;
  /// Stops everything and releases the device; clips stay loaded for a later Open.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  /// What is playing the sound: "mixer (<driver>)" or "null".
  virtual std::string Name() const = 0;

  /// Takes every clip of the synthesizer (music only when the options prepare it): cached ones
  /// now, the rest (and all music) as the synthesizer's worker finishes them, picked up by
  /// Update(). `synth` must outlive the device.
  virtual void LoadClips(ClipSynth& synth) = 0;
  /// Once a frame: takes clips finished in the background and starts music that waited for them.
  virtual void Update() = 0;
  /// True when the clip's samples are loaded (a known clip may still be in preparation).
  virtual bool ClipReady(const std::string& name) const = 0;

  /// Length of a clip in seconds; 0 for an unknown clip (logged once per name). Known before the
  /// clip is ready.
  float ClipLength(const std::string& name);
  /// Plays an effect once on a free one-shot channel; returns the channel, or -1 if it cannot
  /// play (unknown clip, not ready yet, no device).
  virtual int PlayOneShot(const std::string& name, float volume) = 0;
  /// Plays a clip in a loop on a looping player whose pitch can change; channel or -1.
  virtual int PlayLooping(const std::string& name, float volume) = 0;
  /// Stops a one-shot or looping channel at once.
  virtual void StopChannel(int channel) = 0;
  virtual bool IsChannelPlaying(int channel) const = 0;
  /// Name of the clip the channel is playing; "" when it is idle (or not a channel).
  virtual std::string ChannelClipName(int channel) const = 0;
  /// Volume of a playing channel, before the master effect volume.
  virtual void SetChannelVolume(int channel, float volume) = 0;
  /// Playback speed of a looping player (1 = as recorded, 2 = an octave up), clamped to 0.25..4.
  virtual void SetChannelPitch(int channel, float pitch) = 0;

  /// Starts a music track from its beginning (by default stopping the others); false for an
  /// unknown clip. A track still being prepared starts as soon as it is ready.
  virtual bool PlayMusic(const std::string& name, bool loop, float volume, bool stopOthers = true) = 0;
  /// Stops every music track (and any waiting to start).
  virtual void StopMusic() = 0;
  /// Stops one music track.
  virtual void StopMusic(const std::string& name) = 0;
  /// True while any track plays or waits for its clip.
  virtual bool MusicPlaying() const = 0;
  /// True while that track plays or waits for its clip.
  virtual bool MusicPlaying(const std::string& name) const = 0;
  /// Master music volume.
  virtual void SetMusicVolume(float volume) = 0;
  /// Master effect volume (one-shots and looping players).
  virtual void SetSfxVolume(float volume) = 0;
  float MusicVolume() const { return _musicVolume; }
  float SfxVolume() const { return _sfxVolume; }

  /// Names of the clips played (effects, loops and music) since the previous call, in order.
  std::vector<std::string> TakePlayed();

protected:
  /// True for a known clip; logs an unknown name the first time it is asked for.
  bool CheckKnown(const std::string& name);
  void RecordPlayed(const std::string& name);
  static float Clamp01(float v);

  float _musicVolume = 1.0f;
  float _sfxVolume = 1.0f;

private:
  std::vector<std::string> _played;
  std::set<std::string> _unknownLogged;
};

}  // namespace audio
