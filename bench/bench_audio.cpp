// Boot cost of the sound: what LoadClips keeps the main thread busy with, on a cold cache
// (first launch: nothing cached, everything handed to the worker) and a warm one (effects read
// from the cache now, music read by the worker). Also the worker's own time to finish, and the
// render time of the clips, for reference.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/clip_synth.hpp"
#include "audio/mixer_audio_device.hpp"
#include "engine/log.hpp"

namespace {

std::string FreshDirectory(const char* tag) {
  static std::atomic<int> counter{0};
  const auto path = std::filesystem::temp_directory_path() /
                    ("parkora-bench-audio-" + std::string(tag) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path);
  return path.string();
}

audio::AudioOptions Headless() {
  audio::AudioOptions o;
  o.Driver = "dummy";
  return o;
}

// Fills a cache directory with every clip.
void Warm(const std::string& dir) {
  audio::ClipSynth synth(dir);
  for (const auto& name : audio::ClipSynth::Names()) synth.Load(name);
}

// LoadClips on the main thread; `warm` reads from a full cache, else the cache starts empty.
void Boot(benchmark::State& state, bool warm) {
  engine::Log::SetQuiet(true);
  const std::string warmDir = FreshDirectory("warm");
  if (warm) Warm(warmDir);
  for (auto _ : state) {
    state.PauseTiming();
    const std::string dir = warm ? warmDir : FreshDirectory("cold");
    auto device = std::make_unique<audio::MixerAudioDevice>();
    device->Open(Headless());
    state.ResumeTiming();
    auto synth = std::make_unique<audio::ClipSynth>(dir);
    device->LoadClips(*synth);
    state.PauseTiming();
    device.reset();
    synth.reset();  // cancels the worker
    if (!warm) std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(warmDir);
}

void BM_BootCold(benchmark::State& state) { Boot(state, false); }
void BM_BootWarm(benchmark::State& state) { Boot(state, true); }

// Until every clip is playable: the worker's time after boot, cold and warm.
void BM_AllClipsReady(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const bool warm = state.range(0) == 1;
  const std::string warmDir = FreshDirectory("ready");
  if (warm) Warm(warmDir);
  for (auto _ : state) {
    state.PauseTiming();
    const std::string dir = warm ? warmDir : FreshDirectory("ready-cold");
    audio::MixerAudioDevice device;
    device.Open(Headless());
    state.ResumeTiming();
    audio::ClipSynth synth(dir);
    device.LoadClips(synth);
    synth.FinishBackground();
    device.Update();
    state.PauseTiming();
    device.Close();
    if (!warm) std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(warmDir);
  state.SetLabel(warm ? "warm cache" : "cold cache");
}

void BM_RenderEffects(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& kind : {audio::ClipKind::Effect, audio::ClipKind::Loop})
      for (const auto& name : audio::ClipSynth::Names(kind)) benchmark::DoNotOptimize(audio::ClipSynth::Render(name));
}

void BM_RenderMusicTrack(benchmark::State& state) {
  const std::string name = audio::ClipSynth::Names(audio::ClipKind::Music)[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(audio::ClipSynth::Render(name));
  state.SetLabel(name);
}

}  // namespace

BENCHMARK(BM_BootCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllClipsReady)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RenderEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMusicTrack)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
