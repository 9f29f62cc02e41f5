#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "bench_support.hpp"
#include "engine/engine.hpp"
#include "engine/settings_file.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/ui/event_system.hpp"
#include "game/data/kest_save.hpp"
#include "game/data/setting_pref.hpp"
#include "game/flow/game_context.hpp"
#include "game/flow/game_manager.hpp"
#include "game/modes/level_builder.hpp"
#include "game/vehicle/car_look.hpp"
#include "game/vehicle/car_spec.hpp"
#include "game/vehicle/car_templates.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "game/vehicle/drive_test_scene.hpp"
#include "physics/physics_world.hpp"
#include "render/gl_window.hpp"
#include "render/render_system.hpp"

using namespace engine;

namespace {
// Resident memory of the process, megabytes.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Parking level 1 around the drive test's car, a row of parked cars and the whole HUD, seen from the
// camera view given as the argument (5: the driver's seat with its three mirrors drawing; 0: the
// default chase view): one full frame at 1280×720 in software rendering. Each frame is timed on
// its own (median and p99 in microseconds).
void BM_RenderLevel(benchmark::State& state) {
  render::GlWindow window;
  render::WindowOptions o;
  o.Offscreen = true;
  o.VSync = false;
  if (!window.Open(o)) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  render::RenderSystem renderer(window);
  if (!renderer.Init()) {
    state.SkipWithError("the renderer cannot start");
    return;
  }
  const std::filesystem::path content = std::filesystem::path(__FILE__).parent_path() / "../content";
  engine::Paths::SetContentDir(content.lexically_normal().string());
  PlayerPrefs::OpenInMemory();
  KestSave::StartSequence();
  SettingPref::Default();
  GameContext::Reset();
  if (CarSpecs::All().empty() && !CarSpecs::Load((content / "cars.json").lexically_normal().string())) {
    state.SkipWithError("content/cars.json cannot be read");
    return;
  }
  Engine e;
  ui::EventSystem events;
  auto world = physics::PhysicsWorld::Install(e);
  RegisterCarTemplates();
  RegisterDriveTestScene();
  DriveTest::CarId = 3;
  e.input().ScreenSize = {static_cast<float>(o.Width), static_cast<float>(o.Height)};
  e.LoadSceneNow("DriveTestScene");
  LoadLevelObjects(CarEnum::GameType::Parking, 1);
  for (int i = 0; i < 12; ++i) {
    GameObject* parked = GameObject::Create("Parked");
    parked->transform().localPosition = {-16.5f + i * 3.0f, 0, 14};
    CarLook look;
    look.Style = static_cast<BodyStyle>(i % 7);
    look.BodyColor = {0.2f + 0.06f * i, 0.4f, 0.8f - 0.05f * i, 1};
    BuildCarLook(look, parked);
  }
  e.RunSeconds(0.5);
  GameManager* gm = GameManager::InstanceIfExists();
  ControllerCamera* cam = gm ? gm->C_Camera.Get() : nullptr;
  if (!cam) {
    state.SkipWithError("the drive test has no camera switcher");
    return;
  }
  while (cam->CurrentView() != state.range(0)) cam->ChangeView();
  e.Frame();
  TimeEachCall(state, [&] {
    renderer.Draw(e);
    glFinish();
  });
  state.counters["shapes"] = renderer.Scene().DrawnShapes();
  state.counters["resident_MB"] = ResidentMegabytes();
  PlayerPrefs::Close();
}
BENCHMARK(BM_RenderLevel)->ArgName("view")->Arg(5)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
}  // namespace

BENCHMARK_MAIN();
