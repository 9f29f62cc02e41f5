// Planning time of the autopilot's Hybrid A* on the reference parking scenarios, the cost of
// building a level's collision grid, and of single footprint checks.
#include "autopilot/collision_checker.hpp"
#include "autopilot/hybrid_a_star_planner.hpp"
#include "autopilot/reference_scenarios.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace autopilot;

// Plans the same problem afresh in each iteration; the result lives outside the loop so that the
// counters can describe the last plan.
void BM_Plan(benchmark::State& state, int index) {
  const ReferenceScenario sc = ReferenceScenarios()[index];
  const CollisionChecker checker(sc.Map, sc.Car);
  const HybridAStarPlanner planner(checker);
  const PlanGoal goal = sc.Bay.Goal(sc.Car);
  PlanResult result;
  for (auto _ : state) {
    result = planner.Plan(sc.Start, goal);
    benchmark::DoNotOptimize(result.Path.Segments.data());
  }
  state.counters["expansions"] = result.Expansions;
  state.counters["shots"] = result.Shots;
  state.counters["found"] = result.Ok() ? 1 : 0;
  state.counters["length_m"] = result.Path.Length();
  state.counters["cusps"] = result.Path.Cusps();
}

void BM_BuildChecker(benchmark::State& state) {
  const ReferenceScenario sc = ReferenceScenarios()[1];
  for (auto _ : state) {
    // Constructed inside the loop because the construction itself is what is being timed.
    CollisionChecker checker(sc.Map, sc.Car, 0.1f);
    benchmark::DoNotOptimize(&checker);
  }
  const Vec2 size = sc.Map.BoundsMax() - sc.Map.BoundsMin();
  state.counters["area_m2"] = size.x * size.y;
}
BENCHMARK(BM_BuildChecker)->Unit(benchmark::kMillisecond);

void BM_IsFree(benchmark::State& state) {
  const ReferenceScenario sc = ReferenceScenarios()[1];
  const CollisionChecker checker(sc.Map, sc.Car);
  // A sweep across the aisle and into the bays: open space, near misses and hits.
  int i = 0;
  long free = 0;
  for (auto _ : state) {
    // Repeats a sweep of 1000 poses, with t running from 0 to 0.999. At i = 500, t is 0.5 and the
    // pose is (0, 5) with a yaw of 3 radians.
    const float t = static_cast<float>(i++ % 1000) / 1000.0f;
    const Pose2 p{-12.0f + 24.0f * t, 1.0f + 8.0f * t, 6.0f * t};
    free += checker.IsFree(p, 0.15f);
  }
  benchmark::DoNotOptimize(free);
  // The checker is local to this run, so its count of exact tests is divided by the checks made on
  // that same checker.
  state.counters["exact_share"] =
      benchmark::Counter(static_cast<double>(checker.ExactTests()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IsFree);

// The scenarios are a run-time list, so they are registered in a loop by this initialiser, which
// runs before main; the constant's value is a dummy. Each scenario is planned in five repetitions,
// and only aggregates such as the mean and median are printed.
const int kRegistered = [] {
  const auto scenarios = ReferenceScenarios();
  for (int i = 0; i < static_cast<int>(scenarios.size()); ++i) {
    benchmark::RegisterBenchmark(("BM_Plan/" + scenarios[i].Name).c_str(), BM_Plan, i)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
