// Cost of one durable preference write (WAL, synchronous=NORMAL) to a store file on disk.
#include "engine/prefs_store.hpp"

#include "bench_support.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {
void BM_PrefsSetInt(benchmark::State& state) {
  BenchStore store("bench_prefs_store");
  int i = 0;
  // The value grows with each call, so no write repeats the number already stored.
  TimeEachCall(state, [&] { engine::PlayerPrefs::SetInt("wheel_spin_video", ++i); });
}
BENCHMARK(BM_PrefsSetInt)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetString2KB(benchmark::State& state) {
  BenchStore store("bench_prefs_store");
  std::string text(2048, 'x');
  int i = 0;
  TimeEachCall(state, [&] {
    // Alters one byte in place, keeping the length at 2048; the remainder wraps the index, so the
    // 2049th call is back at byte 0.
    text[static_cast<std::size_t>(i++ % 2048)] = 'y';
    engine::PlayerPrefs::SetString("kestConfig", text);
  });
}
BENCHMARK(BM_PrefsSetString2KB)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  BenchStore store("bench_prefs_store");
  // Stored before the loop so that the timed reads look up a key that exists.
  engine::PlayerPrefs::SetInt("st_sensor", 1);
  for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("st_sensor"));
}
BENCHMARK(BM_PrefsGetInt);
}  // namespace

BENCHMARK_MAIN();
