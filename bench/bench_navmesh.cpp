#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "game/modes/city_nav_mesh.hpp"
#include "game/modes/level_file.hpp"

namespace {

// The shipped taxi city, read once.
const LevelDefinition& City() {
  static const LevelDefinition city = [] {
    LevelDefinition d;
    std::string error;
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../content/levels/vodid/level_001.json";
    if (!LoadLevelFile(path.lexically_normal().string(), d, error)) d.Bays.clear();
    return d;
  }();
  return city;
}

// Building the city's navigation mesh, as the city does when it loads.
void BM_CityNavMeshBuild(benchmark::State& state) {
  if (City().Bays.empty()) {
    state.SkipWithError("the city's level file cannot be read");
    return;
  }
  int polygons = 0;
  TimeEachCall(state, [&] {
    auto mesh = BuildNavMesh(City());
    polygons = mesh ? mesh->PolygonCount() : 0;
  });
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_CityNavMeshBuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

// One route query as the route line asks it each frame: from the taxi rank, and from each
// destination, to every other destination in turn.
void BM_CityRoute(benchmark::State& state) {
  const auto mesh = BuildNavMesh(City());
  if (!mesh) {
    state.SkipWithError("the city's navigation mesh cannot be built");
    return;
  }
  std::vector<engine::Vec3> ends{City().CarPosition};
  for (const LevelBay& b : City().Bays) ends.push_back(b.Position);
  std::size_t i = 0, corners = 0;
  TimeEachCall(state, [&] {
    const engine::Vec3& from = ends[i % ends.size()];
    const engine::Vec3& to = ends[(i / ends.size() + 1 + i) % ends.size()];
    corners += mesh->FindRoute(from, to).size();
    ++i;
  });
  state.counters["corners_per_route"] = static_cast<double>(corners) / static_cast<double>(std::max<std::size_t>(1, i));
}
BENCHMARK(BM_CityRoute)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
