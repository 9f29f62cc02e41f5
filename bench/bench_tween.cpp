// Cost of the tween step with many tweens running, and of path tweens and pool reuse.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.hpp"
#include "engine/pool.hpp"
#include "engine/template_store.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_path.hpp"

using namespace engine;

namespace {
// `count` objects, each moved and scaled by tweens that loop forever (2 tweens an object).
std::vector<GameObject*> MovingObjects(int count) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Box");
    Tween::Move(go, Vec3(static_cast<float>(i), 1, 0), 1.0f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
    Tween::Scale(go, 2.0f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Restart);
    objects.push_back(go);
  }
  return objects;
}
}  // namespace

// One whole headless frame with 1,000 tweens running (500 objects).
static void BM_FrameWith1000Tweens(benchmark::State& state) {
  Engine engine;
  MovingObjects(500);
  engine.Frame();
  for (auto _ : state) engine.Frame();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Tweens);

// The tween step alone: `range(0)` float tweens with callbacks.
static void BM_TweenStep(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<float> values(count);
  int updates = 0;
  for (int i = 0; i < count; ++i)
    Tween::Float([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.0f, 2.0f)
        .SetLoops(-1, LoopType::Yoyo)
        .OnUpdate([&updates] { ++updates; });
  engine.Frame();
  TweenManager& tweens = TweenManager::Get();
  for (auto _ : state) {
    tweens.Tick();
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Arg(10000);

// 1,000 objects on oriented curved paths (traffic and pedestrians).
static void BM_FrameWith1000PathTweens(benchmark::State& state) {
  Engine engine;
  const TweenPath path({{0, 0, 0}, {10, 0, 5}, {20, 0, 0}, {25, 0, 15}, {5, 0, 20}}, PathType::CatmullRom, true);
  PathOptions options;
  options.Speed = 8;
  options.Orient = true;
  options.Mode = PathMode::TopDown;
  for (int i = 0; i < 1000; ++i)
    Tween::Path(GameObject::Create("Walker"), path, options).SetLoops(-1).Goto(0.01f * i, true);
  engine.Frame();
  for (auto _ : state) engine.Frame();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000PathTweens);

// A popup's open animation: building and running a short sequence to its end.
static void BM_PopupSequence(benchmark::State& state) {
  Engine engine;
  GameObject* panel = GameObject::Create("PanelMain");
  for (auto _ : state) {
    Sequence s = Sequence::Create();
    s.Append(Tween::Scale(panel, 1.0f, 0.25f).SetEase(Ease::OutBack)).AppendCallback([] {});
    for (int i = 0; i < 16; ++i) engine.Frame();
  }
}
BENCHMARK(BM_PopupSequence);

// Spawning and returning a pooled effect.
static void BM_PoolSpawnDespawn(benchmark::State& state) {
  Engine engine;
  TemplateStore::Register("Bench/Effect", [](GameObject* parent) {
    GameObject* go = GameObject::Create("Effect", parent);
    GameObject::Create("Sparks", go);
    return go;
  });
  Pool& pool = PoolManager::Get().Create("Pools");
  for (auto _ : state) {
    GameObject* go = pool.Spawn("Bench/Effect", Vec3(1, 2, 3));
    pool.Despawn(go);
  }
  TemplateStore::Clear();
}
BENCHMARK(BM_PoolSpawnDespawn);

BENCHMARK_MAIN();
