/*
 * Times a whole engine frame while a thousand objects each turn an angle into a position in Update
 * and a thousand coroutines wait, wake and bump one shared counter.
 */
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"

using namespace engine;

namespace {
struct Spinner : Component {
  float angle = 0;
  void Update() override {
    angle += 1.0f;
    transform().localPosition.x = angle * 0.001f;
  }
};

Routine Blink(int* counter) {
  while (true) {
    co_await WaitSeconds{0.3};
    ++*counter;
  }
}

// One frame with 1,000 updating components and 1,000 running routines.
void BM_Frame1000Components1000Routines(benchmark::State& state) {
  Engine engine;
  int counter = 0;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("o" + std::to_string(i));
    auto* s = go->AddComponent<Spinner>();
    s->StartCoroutine(Blink(&counter));
  }
  // Runs untimed, so whatever the engine does only on its first frame stays out of the figure.
  engine.Frame();
  for (auto _ : state) engine.Frame();
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Frame1000Components1000Routines)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
