/*
 * Plays clips through SDL_mixer on a fixed set of channels and keeps its own record of what each
 * channel holds. Clips come from a ClipSynth, at once in LoadClips or later through Update, which
 * also starts music that was asked for before its clip arrived. One-shots and music are mixed
 * straight from the clip's samples. A looping player instead runs a silent chunk whose buffer
 * LoopEffect overwrites on the mixing thread, which is what lets its pitch change. The LoopVoice
 * objects carry the state shared with that thread, so their fields have rules about who may write
 * them.
 */
#include "audio/mixer_audio_device.hpp"

#include "engine/log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

// Runs on the mixing thread for a looping player: replaces the channel's silent carrier with
// the voice's clip. The mixer applies the channel volume afterwards.
void LoopEffect(int, void* stream, int len, void* udata) {
  // The length arrives in bytes and a mono 16-bit sample takes two, so 2048 bytes are 1024
  // samples.
  static_cast<MixerAudioDevice::LoopVoice*>(udata)->Fill(static_cast<std::int16_t*>(stream), len / 2);
}

int MixLevel(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

// Resamples by moving a fractional read position and blending the two samples around it: at
// position 10.25 with neighbours 100 and 200 it writes 125. Position and CurrentPitch carry over
// between calls, so consecutive buffers join up.
void MixerAudioDevice::LoopVoice::Fill(std::int16_t* out, int count) {
  // Returning early leaves the carrier's silence in the buffer.
  if (!Data || Length < 2 || count <= 0) return;
  const float target = Pitch.load(std::memory_order_relaxed);
  const float glide = (target - CurrentPitch) / static_cast<float>(count);
  const double length = static_cast<double>(Length);
  float pitch = CurrentPitch;
  double pos = Position;
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(pos);
    // The sample after the last is the first, so the blend also works across the loop point.
    const std::size_t next = index + 1 == Length ? 0 : index + 1;
    const float frac = static_cast<float>(pos - static_cast<double>(index));
    const float a = Data[index];
    const float b = Data[next];
    out[i] = static_cast<std::int16_t>(std::lround(a + (b - a) * frac));
    pitch += glide;
    // One step can pass the end of a short clip more than once: with Length 2 and pitch 4,
    // position 1.5 becomes 5.5 and needs two subtractions, hence a loop below.
    pos += pitch;
    while (pos >= length) pos -= length;
  }
  Position = pos;
  CurrentPitch = target;
}

MixerAudioDevice::MixerAudioDevice() = default;

MixerAudioDevice::~MixerAudioDevice() { Close(); }

bool MixerAudioDevice::Open(const AudioOptions& options) {
  if (_open) Close();
  _options = options;
  // StartMusic falls back to channel 0, so at least one music channel must exist. Looping players
  // may be zero; PlayLooping then finds no channel.
  _options.MusicChannels = std::max(1, options.MusicChannels);
  _options.LoopChannels = std::max(0, options.LoopChannels);
  _options.OneShotChannels = std::max(1, options.OneShotChannels);
  _options.BufferFrames = std::clamp(options.BufferFrames, 128, 16384);
  _musicVolume = Clamp01(options.MusicVolume);
  _sfxVolume = Clamp01(options.SfxVolume);

  if (!options.Driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, options.Driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("audio: cannot start SDL audio") +
                         (options.Driver.empty() ? "" : " with driver \"" + options.Driver + "\"") + ": " +
                         SDL_GetError());
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  _driver = driver ? driver : "unknown";
  if (!options.Driver.empty() && _driver != options.Driver)
    engine::Log::Warning("audio: driver \"" + options.Driver + "\" asked for, but audio already runs on \"" +
                         _driver + "\"");
  // No format changes allowed: SDL converts to the hardware, so the mixer is exactly mono S16.
  if (Mix_OpenAudioDevice(ClipSynth::SampleRate, AUDIO_S16SYS, 1, _options.BufferFrames, nullptr, 0) != 0) {
    engine::Log::Warning("audio: cannot open the mixer on driver \"" + _driver + "\": " + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const int music = _options.MusicChannels;
  const int loops = _options.LoopChannels;
  const int total = music + loops + _options.OneShotChannels;
  Mix_AllocateChannels(total);
  Mix_ReserveChannels(music + loops);  // Mix_PlayChannel(-1) never takes a music or looping channel
  _channels.assign(static_cast<std::size_t>(total), Channel{});
  // With 2 music tracks, 3 looping players and 8 one-shots, channels 0-1 are music, 2-4 loop and
  // 5-12 are one-shots. IsHandedOut and the voice index rely on this order.
  for (int c = 0; c < total; ++c)
    _channels[c].Kind = c < music ? Role::Music : (c < music + loops ? Role::Loop : Role::OneShot);
  // LoopVoice holds an atomic and cannot be moved, which rules out a vector that grows.
  _voices = std::make_unique<LoopVoice[]>(static_cast<std::size_t>(std::max(1, loops)));
  _silence.assign(4096, 0);
  // The chunk refers to _silence without copying it, so that vector must not be resized while
  // _carrier exists.
  _carrier = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(_silence.data()),
                               static_cast<Uint32>(_silence.size() * sizeof(std::int16_t)));
  _open = true;
  for (int c = 0; c < total; ++c) ApplyVolume(c);
  engine::Log::Info("audio: mixer open on driver \"" + _driver + "\" with " + std::to_string(total) + " channels");
  return true;
}

// The order matters: channels stop first so that the mixing thread no longer reads a chunk or
// voice, the chunks go while the mixer is still open, and the voices are released after it has
// closed. _clips survives, so after another Open ChunkFor builds new chunks.
void MixerAudioDevice::Close() {
  if (!_open) return;
  Mix_HaltChannel(-1);  // also drops the looping players' effects
  FreeChunks();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _open = false;
  _channels.clear();
  _voices.reset();
  _pendingMusic.clear();
}

void MixerAudioDevice::FreeChunks() {
  for (auto& [name, loaded] : _clips) {
    if (loaded.Chunk) Mix_FreeChunk(loaded.Chunk);  // frees the header only: samples belong to Clip
    loaded.Chunk = nullptr;
  }
  if (_carrier) Mix_FreeChunk(_carrier);
  _carrier = nullptr;
}

std::string MixerAudioDevice::Name() const { return "mixer (" + _driver + ")"; }

void MixerAudioDevice::LoadClips(ClipSynth& synth) {
  // Update keeps using this pointer, so the synth has to stay alive for as long as Update is
  // called.
  _synth = &synth;
  std::vector<std::string> background;
  for (const auto& name : ClipSynth::Names()) {
    if (ClipReady(name)) continue;
    if (!_options.PrepareMusic && ClipSynth::KindOf(name) == ClipKind::Music) continue;
    // Cached effects are read now so the first menu click sounds; anything to render, and the
    // long music, is left to the worker so boot never waits on synthesis.
    if (ClipSynth::KindOf(name) != ClipKind::Music) {
      if (auto clip = synth.LoadCached(name)) {
        AddClip(std::move(*clip));
        continue;
      }
    }
    background.push_back(name);
  }
  // Effects before music: a click is needed sooner than a track.
  std::stable_partition(background.begin(), background.end(),
                        [](const std::string& n) { return ClipSynth::KindOf(n) != ClipKind::Music; });
  if (!background.empty()) synth.StartBackground(background);
}

void MixerAudioDevice::Update() {
  if (_synth)
    for (auto& clip : _synth->TakeReady()) AddClip(std::move(clip));
  std::vector<PendingMusic> waiting;
  // Swapping the list out lets tracks that still have no clip be pushed back during the loop, in
  // their original order.
  waiting.swap(_pendingMusic);
  for (auto& p : waiting) {
    if (ChunkFor(p.Name))
      StartMusic(p.Name, p.Loop, p.Volume);
    else
      _pendingMusic.push_back(std::move(p));
  }
}

void MixerAudioDevice::AddClip(PcmClip clip) {
  // A second clip of the same name is dropped because chunks and looping voices may already point
  // into the first one's samples. Map nodes do not move, so those pointers hold as more clips
  // arrive.
  if (clip.Samples.empty() || _clips.count(clip.Name)) return;
  std::string name = clip.Name;
  _clips.emplace(std::move(name), Loaded{std::move(clip), nullptr});
}

bool MixerAudioDevice::ClipReady(const std::string& name) const { return _clips.count(name) > 0; }

// Builds the chunk on first use and reuses it until Close. Null means either a closed device or a
// clip that has not arrived; PlayMusic and Update treat both alike and keep waiting.
Mix_Chunk* MixerAudioDevice::ChunkFor(const std::string& name) {
  if (!_open) return nullptr;
  auto it = _clips.find(name);
  if (it == _clips.end()) return nullptr;
  Loaded& l = it->second;
  if (!l.Chunk)
    l.Chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(l.Clip.Samples.data()),
                                static_cast<Uint32>(l.Clip.Samples.size() * sizeof(std::int16_t)));
  return l.Chunk;
}

// Also rejects the -1 of a failed play, so the channel methods can be given it and do nothing.
bool MixerAudioDevice::IsHandedOut(int channel) const {
  return _open && channel >= _options.MusicChannels && channel < static_cast<int>(_channels.size());
}

int MixerAudioDevice::FreeChannel(Role role) const {
  for (int c = 0; c < static_cast<int>(_channels.size()); ++c)
    if (_channels[c].Kind == role && !Mix_Playing(c)) return c;
  return -1;
}

int MixerAudioDevice::OldestOneShot() const {
  // Counted in plays rather than the mixer's millisecond start times, which tie within a frame.
  int oldest = -1;
  for (int c = 0; c < static_cast<int>(_channels.size()); ++c)
    if (_channels[c].Kind == Role::OneShot && (oldest < 0 || _channels[c].Order < _channels[oldest].Order))
      oldest = c;
  return oldest;
}

void MixerAudioDevice::ApplyVolume(int channel) {
  const Channel& c = _channels[channel];
  const float master = c.Kind == Role::Music ? _musicVolume : _sfxVolume;
  Mix_Volume(channel, MixLevel(c.Volume * master));
}

int MixerAudioDevice::PlayOneShot(const std::string& name, float volume) {
  if (!CheckKnown(name)) return -1;
  // Recorded before the chunk is looked up, so a play counts even when the clip is not ready.
  // Unlike music, such a sound is not queued.
  RecordPlayed(name);
  Mix_Chunk* chunk = ChunkFor(name);
  if (!chunk) return -1;
  int channel = FreeChannel(Role::OneShot);
  if (channel < 0) {
    // Every one-shot channel busy: the newest sound wins over the oldest.
    channel = OldestOneShot();
    if (channel < 0) return -1;
    // The earlier caller's channel number now refers to the new sound.
    Mix_HaltChannel(channel);
  }
  Channel& c = _channels[channel];
  c.Clip = name;
  c.Volume = Clamp01(volume);
  c.Order = ++_plays;
  ApplyVolume(channel);  // before it starts, so no buffer mixes at the previous sound's volume
  if (Mix_PlayChannel(channel, chunk, 0) < 0) {
    c.Clip.clear();
    return -1;
  }
  return channel;
}

int MixerAudioDevice::PlayLooping(const std::string& name, float volume) {
  if (!CheckKnown(name)) return -1;
  RecordPlayed(name);
  auto it = _clips.find(name);
  if (!_open || it == _clips.end() || !_carrier) return -1;
  const int channel = FreeChannel(Role::Loop);
  if (channel < 0) {
    if (!_noLoopLogged)
      engine::Log::Warning("audio: all " + std::to_string(_options.LoopChannels) + " looping players are busy; \"" +
                           name + "\" not played");
    _noLoopLogged = true;
    return -1;
  }
  // Voices are numbered from the first looping channel: with 2 music channels, channel 3 uses
  // voice 1. The channel is idle, so no callback reads the voice while its fields are set.
  LoopVoice& voice = _voices[static_cast<std::size_t>(channel - _options.MusicChannels)];
  voice.Data = it->second.Clip.Samples.data();
  voice.Length = it->second.Clip.Samples.size();
  voice.Pitch.store(1.0f);
  voice.CurrentPitch = 1.0f;
  voice.Position = 0;
  Channel& c = _channels[channel];
  c.Clip = name;
  c.Volume = Clamp01(volume);
  ApplyVolume(channel);
  // The carrier repeats endlessly, so the player runs until stopped. A buffer mixed before the
  // effect is registered is merely silent.
  if (Mix_PlayChannel(channel, _carrier, -1) < 0) {
    c.Clip.clear();
    return -1;
  }
  // Registering takes the mixer's lock, which also publishes the voice written above.
  Mix_RegisterEffect(channel, LoopEffect, nullptr, &voice);
  return channel;
}

void MixerAudioDevice::StopChannel(int channel) {
  if (!IsHandedOut(channel)) return;
  Mix_HaltChannel(channel);
  _channels[channel].Clip.clear();
}

bool MixerAudioDevice::IsChannelPlaying(int channel) const { return IsHandedOut(channel) && Mix_Playing(channel); }

// A one-shot that ends by itself leaves its name in Clip, so the name counts only while the
// channel plays.
std::string MixerAudioDevice::ChannelClipName(int channel) const {
  return IsChannelPlaying(channel) ? _channels[channel].Clip : std::string();
}

void MixerAudioDevice::SetChannelVolume(int channel, float volume) {
  if (!IsHandedOut(channel)) return;
  _channels[channel].Volume = Clamp01(volume);
  ApplyVolume(channel);
}

void MixerAudioDevice::SetChannelPitch(int channel, float pitch) {
  if (!IsHandedOut(channel) || _channels[channel].Kind != Role::Loop) return;
  // clamp would let NaN through, and Fill would then carry it into Position for good.
  const float p = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
  _voices[static_cast<std::size_t>(channel - _options.MusicChannels)].Pitch.store(p, std::memory_order_relaxed);
}

float MixerAudioDevice::ChannelPitch(int channel) const {
  if (!IsHandedOut(channel) || _channels[channel].Kind != Role::Loop) return 1.0f;
  return _voices[static_cast<std::size_t>(channel - _options.MusicChannels)].Pitch.load(std::memory_order_relaxed);
}

// True means the name is known, not that sound has begun: without a chunk the request waits for
// Update.
bool MixerAudioDevice::PlayMusic(const std::string& name, bool loop, float volume, bool stopOthers) {
  if (!CheckKnown(name)) return false;
  RecordPlayed(name);
  if (stopOthers) StopMusic();
  // At most one request per track waits, and the latest loop and volume settings win.
  std::erase_if(_pendingMusic, [&](const PendingMusic& p) { return p.Name == name; });
  if (ChunkFor(name))
    StartMusic(name, loop, volume);
  else
    _pendingMusic.push_back({name, loop, Clamp01(volume)});
  return true;
}

void MixerAudioDevice::StartMusic(const std::string& name, bool loop, float volume) {
  Mix_Chunk* chunk = ChunkFor(name);
  if (!chunk) return;
  // The track's own channel if it had one (restarting it), else a free one, else the first.
  int channel = -1;
  // Stopping music leaves the name in Clip, so this can also match an idle channel.
  for (int c = 0; c < _options.MusicChannels && channel < 0; ++c)
    if (_channels[c].Clip == name) channel = c;
  if (channel < 0) channel = FreeChannel(Role::Music);
  if (channel < 0) channel = 0;
  Mix_HaltChannel(channel);
  _channels[channel].Clip = name;
  _channels[channel].Volume = Clamp01(volume);
  ApplyVolume(channel);
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudioDevice::StopMusic() {
  _pendingMusic.clear();
  if (!_open) return;
  for (int c = 0; c < _options.MusicChannels; ++c) Mix_HaltChannel(c);
}

void MixerAudioDevice::StopMusic(const std::string& name) {
  std::erase_if(_pendingMusic, [&](const PendingMusic& p) { return p.Name == name; });
  if (!_open) return;
  for (int c = 0; c < _options.MusicChannels; ++c)
    if (_channels[c].Clip == name) Mix_HaltChannel(c);
}

bool MixerAudioDevice::MusicPlaying() const {
  // A request still waiting for its clip counts as playing, so polling shows no gap before the
  // track starts.
  if (!_pendingMusic.empty()) return true;
  if (!_open) return false;
  for (int c = 0; c < _options.MusicChannels; ++c)
    if (Mix_Playing(c)) return true;
  return false;
}

bool MixerAudioDevice::MusicPlaying(const std::string& name) const {
  for (const auto& p : _pendingMusic)
    if (p.Name == name) return true;
  if (!_open) return false;
  for (int c = 0; c < _options.MusicChannels; ++c)
    if (_channels[c].Clip == name && Mix_Playing(c)) return true;
  return false;
}

void MixerAudioDevice::SetMusicVolume(float volume) {
  // Kept even while closed, but the next Open replaces it with the volume from its options.
  _musicVolume = Clamp01(volume);
  if (!_open) return;
  for (int c = 0; c < _options.MusicChannels; ++c) ApplyVolume(c);
}

void MixerAudioDevice::SetSfxVolume(float volume) {
  _sfxVolume = Clamp01(volume);
  if (!_open) return;
  for (int c = _options.MusicChannels; c < static_cast<int>(_channels.size()); ++c) ApplyVolume(c);
}

}  // namespace audio
