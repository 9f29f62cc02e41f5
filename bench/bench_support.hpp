#pragma once
// Shared by the benchmarks: per-call timing (each iteration timed on its own, the median and
// 99th percentile reported as counters in microseconds) and a store file on disk.
#include "engine/prefs_store.hpp"
#include "render/gl_window.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

/// A fresh preference store file in a folder of the working directory: the disk the game's data
/// directory lives on, not a tmpfs. Removed again at the end.
struct BenchStore {
  std::filesystem::path dir;
  explicit BenchStore(const std::string& name) : dir(std::filesystem::current_path() / name) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::PlayerPrefs::Open((dir / "prefs.db").string());
  }
  ~BenchStore() {
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
};

/// Times each `call` on its own (manual time); `prepare`, when given, runs untimed before each.
template <typename F, typename P = void (*)()>
void TimeEachCall(benchmark::State& state, F&& call, P&& prepare = [] {}) {
  std::vector<double> micros;
  for (auto _ : state) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    call();
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["p90_us"] = at(0.90);
  state.counters["p75_us"] = at(0.75);
  state.counters["min_us"] = micros.front();
  state.counters["max_us"] = micros.back();
}

/// Opens `window` offscreen at 1280×720 without vsync (the software rasteriser); false, with the
/// benchmark marked skipped, when there is no GL context.
inline bool OpenOffscreenWindow(render::GlWindow& window, benchmark::State& state) {
  render::WindowOptions wo;
  wo.Offscreen = true;
  wo.VSync = false;
  if (window.Open(wo)) return true;
  state.SkipWithError("no offscreen GL context");
  return false;
}
