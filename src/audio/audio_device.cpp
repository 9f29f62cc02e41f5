/*
 * Holds what sound devices share whatever plays the sound: picking a backend, checking clip names
 * against ClipSynth and recording what was played. Create tries the mixer first and falls back to
 * the silent device, so its caller has a device object either way.
 */
#include "audio/audio_device.hpp"

#include "audio/clip_synth.hpp"
#include "audio/mixer_audio_device.hpp"
#include "audio/null_audio_device.hpp"
#include "engine/log.hpp"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {
// A game that never reads the record must not grow it without end.
constexpr std::size_t kPlayedLimit = 4096;
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Create(const AudioOptions& options) {
  auto mixer = std::make_unique<MixerAudioDevice>();
  if (mixer->Open(options)) return mixer;
  auto silent = std::make_unique<NullAudioDevice>();
  silent->Open(options);
  return silent;
}

float AudioDevice::ClipLength(const std::string& name) {
  if (!CheckKnown(name)) return 0.0f;
  return static_cast<float>(ClipSynth::LengthSeconds(name));
}

std::vector<std::string> AudioDevice::TakePlayed() {
  std::vector<std::string> played;
  played.swap(_played);
  return played;
}

bool AudioDevice::CheckKnown(const std::string& name) {
  if (ClipSynth::Has(name)) return true;
  // insert().second is true just for a name not yet in the set, which limits the warning to once
  // per name.
  if (_unknownLogged.insert(name).second) engine::Log::Warning("audio: no clip named \"" + name + "\"");
  return false;
}

void AudioDevice::RecordPlayed(const std::string& name) {
  // At 4096 entries the oldest 2048 go together, so the costly shift is rare.
  if (_played.size() >= kPlayedLimit) _played.erase(_played.begin(), _played.begin() + kPlayedLimit / 2);
  _played.push_back(name);
}

float AudioDevice::Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace audio
