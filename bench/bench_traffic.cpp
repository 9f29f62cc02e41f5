// One headless 60 Hz frame of a Parking level with ten traffic cars and ten pedestrians on the
// move, against the same level without them: the cost traffic adds to every frame of a run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/engine.hpp"
#include "game/modes/car_npc.hpp"
#include "game/modes/level_file.hpp"
#include "game/modes/level_templates.hpp"
#include "game/modes/traffic_objects.hpp"
#include "game/vehicle/car_builder.hpp"
#include "game/vehicle/car_spec.hpp"
#include "physics/physics_world.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(__FILE__).parent_path() / "../content";

LevelObject Entry(const char* type, const engine::Vec3& at, float yaw, engine::Json fields) {
  LevelObject o;
  o.Type = type;
  o.Position = at;
  o.Rotation = engine::Vec3(0, yaw, 0);
  o.Fields = std::move(fields);
  o.Fields["Type"] = type;
  return o;
}

// A 90 m lot with one bay; with traffic, ten shuttle cars on lanes 6 m apart and ten pedestrians
// walking to and fro across them.
LevelDefinition Lot(bool traffic) {
  LevelDefinition d;
  d.Level = 1;
  d.Ground.Size = engine::Vec2(90, 90);
  LevelBay bay;
  bay.Position = engine::Vec3(0, 0, 30);
  bay.Width = 3.2f;
  bay.Length = 6.2f;
  d.Bays.push_back(bay);
  if (!traffic) return d;
  for (int i = 0; i < 10; ++i) {
    const float x = -30.0f + 6.0f * static_cast<float>(i);
    d.Objects.push_back(Entry("CarNPC", {x, 0, -20}, 0,
                              {{"LoopType", "Yoyo"}, {"Target", {x, 0, 10}}, {"StopTime", 1}, {"CarModel", i % 20}}));
    const float z = -15.0f + 3.0f * static_cast<float>(i);
    d.Objects.push_back(Entry("HumanAI", {-40, 0, z}, 90,
                              {{"Gender", i % 2 ? "FeMale" : "Male"}, {"Path", {{-40, 0, z}, {40, 0, z}}}, {"Duration", 60}}));
  }
  return d;
}

struct Scene {
  engine::Engine engine;
  std::unique_ptr<physics::PhysicsWorld> world = physics::PhysicsWorld::Install(engine);
  explicit Scene(bool traffic) {
    if (CarSpecs::All().empty()) CarSpecs::Load((kContent / "cars.json").string());
    RegisterTrafficObjectBuilders();
    BuildPlayableLevel(Lot(traffic), nullptr);
    engine::GameObject* car = BuildCarObject(*CarSpecs::Get(0), nullptr);
    car->transform().localPosition = engine::Vec3(0, 0.02f, 25);
    engine.RunSeconds(0.5);
    CarNPC::StartAll();
    engine.RunSeconds(2.0);
  }
};

void BM_ParkingLevelFrame(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  for (auto _ : state) scene.engine.Frame();
}
BENCHMARK(BM_ParkingLevelFrame)->ArgName("traffic")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
