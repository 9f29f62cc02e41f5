// Planning time of the autopilot per bay of the shipped Parking levels, as the driver plans: for
// the catalogue's first car, from the level's start (first bay) or from where the level's route
// parks in the bay before, both ways round where the bay takes either, at the normal margin.
#include "autopilot/car_spec_geometry.hpp"
#include "autopilot/collision_checker.hpp"
#include "autopilot/hybrid_a_star_planner.hpp"
#include "autopilot/level_map.hpp"
#include "game/vehicle/car_spec.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace autopilot;
namespace fs = std::filesystem;

const fs::path kContent = fs::path(__FILE__).parent_path() / "../content";
constexpr float kDeg = engine::kPi / 180.0f;
// The routes are written for a car whose rear axle is this far behind its middle, metres.
constexpr float kRouteRearAxle = 1.75f;

struct BayProblem {
  Pose2 Start;
  std::vector<PlanGoal> Goals;
};

struct LevelProblems {
  std::unique_ptr<LevelMap> Map;
  std::unique_ptr<CollisionChecker> Checker;
  std::vector<BayProblem> Bays;
};

CarGeometry FirstCar() {
  if (CarSpecs::All().empty()) CarSpecs::Load((kContent / "cars.json").string());
  const CarSpec* s = CarSpecs::Get(0);
  const CarSpec fallback;
  return GeometryOf(s ? *s : fallback);
}

const std::vector<LevelProblems>& Levels() {
  static std::vector<LevelProblems> levels = [] {
    const CarGeometry car = FirstCar();
    const float head = 0.5f * car.Length - 0.15f;
    std::vector<LevelProblems> out;
    for (int n = 1; n <= 180; ++n) {
      char name[64];
      std::snprintf(name, sizeof name, "levels/parking/level_%03d.json", n);
      LevelDefinition level;
      std::string error;
      if (!LoadLevelFile((kContent / name).string(), level, error)) continue;
      LevelProblems p;
      p.Map = std::make_unique<LevelMap>(level);
      p.Checker = std::make_unique<CollisionChecker>(p.Map->Map(), car);
      Pose2 start = p.Map->StartPose(car);
      // The route's rear axle, followed to each P.
      Pose2 route{level.CarPosition.x, level.CarPosition.z, level.CarRotation.y * kDeg};
      route = {route.x - std::sin(route.yaw) * kRouteRearAxle, route.z - std::cos(route.yaw) * kRouteRearAxle, route.yaw};
      std::size_t bay = 0;
      for (const LevelRouteMove& m : level.Route) {
        if (m.Gear != CarEnum::CurrentGear::P) {
          const float sign = m.Gear == CarEnum::CurrentGear::R ? -1.0f : 1.0f;
          const float k = m.Distance > 0.0f ? m.Turn * kDeg / m.Distance : 0.0f;
          route = AdvanceArc(route, k * sign, sign * m.Distance);
          continue;
        }
        if (bay >= p.Map->Bays().size()) break;
        const LevelBayGoal& b = p.Map->Bays()[bay++];
        BayProblem problem{start, {b.Goal(car, head, false)}};
        if (!b.Bay.DirectionRequired) problem.Goals.push_back(b.Goal(car, head, true));
        p.Bays.push_back(problem);
        // The next bay is planned from where this one was parked.
        start = car.RearAxleFromCenter(route.Local(kRouteRearAxle, 0.0f), route.yaw);
      }
      out.push_back(std::move(p));
    }
    return out;
  }();
  return levels;
}

// Plans every bay of levels [first, last] once per iteration.
void BM_PlanShippedBays(benchmark::State& state) {
  const auto& levels = Levels();
  const std::size_t first = static_cast<std::size_t>(state.range(0)) - 1;
  const std::size_t last = std::min(levels.size(), static_cast<std::size_t>(state.range(1)));
  int bays = 0, found = 0, maxExpansions = 0;
  for (auto _ : state) {
    bays = found = 0;
    for (std::size_t i = first; i < last; ++i) {
      const HybridAStarPlanner planner(*levels[i].Checker);
      for (const BayProblem& b : levels[i].Bays) {
        ++bays;
        bool ok = false;
        for (const PlanGoal& g : b.Goals) {
          const PlanResult r = planner.Plan(b.Start, g);
          ok = ok || r.Ok();
          maxExpansions = std::max(maxExpansions, r.Expansions);
          benchmark::DoNotOptimize(r.Path.Segments.data());
        }
        found += ok ? 1 : 0;
      }
    }
  }
  state.counters["bays"] = bays;
  state.counters["found"] = found;
  state.counters["max_expansions"] = maxExpansions;
  // Seconds of planning per bay.
  state.counters["s_per_bay"] = benchmark::Counter(bays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlanShippedBays)->Args({1, 60})->Args({61, 120})->Args({121, 180})->Args({1, 180})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
