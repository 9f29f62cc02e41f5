#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/core_automation.hpp"
#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/scenario_runner.hpp"
#include "bench_support.hpp"
#include "game/data/display_pref.hpp"
#include "game/flow/game_manager.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "render/gl_window.hpp"
#include "render/render_system.hpp"

namespace {
// Resident memory of the process, megabytes.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The whole game at 1280×720 in software rendering (offscreen), in a shipped Parking level as a
// player has it: the level's lot, obstacles and parked cars, the player's car with the engine on
// creeping forward in D, the driving HUD, and the camera view given (5: the driver's seat with its
// three mirrors drawing; 0: the default chase view). Each frame's drawing is timed on its own; the
// game's frame (physics, cars, HUD logic) runs untimed between two drawings.
void BM_RenderLevel(benchmark::State& state) {
  const int view = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
  const render::Quality quality = state.range(2) == 1 ? render::Quality::High : render::Quality::Low;
  render::GlWindow window;
  if (!OpenOffscreenWindow(window, state)) return;
  render::RenderSystem renderer(window);
  if (!renderer.Init()) {
    state.SkipWithError("the renderer cannot start");
    return;
  }
  const std::filesystem::path dir = std::filesystem::current_path() / "bench-render-data";
  std::filesystem::remove_all(dir);
  app::Options o;
  o.Headless = true;
  o.DataDir = dir.string();
  o.ContentDir = (std::filesystem::path(__FILE__).parent_path() / "../content").lexically_normal().string();
  o.Settings = {"ads.fill=0"};
  {
    app::GameApp game(o);
    app::SetAutomationApp(&game);
    // Into the level as a player gets there; the engine is started and the lever put in D.
    // Level 0 is the taxi city at its first fare, whose run starts without an intro.
    const std::string play = level == 0 ? R"({"play":{"type":"Vodid","level":1}})"
                                        : R"({"play":{"type":"Parking","level":)" + std::to_string(level) + "}}";
    const std::string intro = level == 0 ? "" : R"({"click":"Canvas/PanelIntro/ButtonPlay"},)";
    const std::string script = R"([{"boot":{}},)" + play + R"(,{"wait_until":{"path":"scene","equals":"GameScene"}},
      {"frames":30},)" + intro + R"({"frames":30},{"key":"E"},{"key":"D"},{"frames":10}])";
    std::ostringstream out;
    app::ScenarioRunner runner(game, out);
    GameManager* gm = nullptr;
    ControllerCamera* cam = nullptr;
    if (runner.Run(engine::Json::parse(script)) == app::ScenarioRunner::Passed) {
      gm = GameManager::InstanceIfExists();
      cam = gm ? gm->C_Camera.Get() : nullptr;
    }
    if (!cam) {
      state.SkipWithError(("the game did not reach the level's driving view: " + out.str()).c_str());
    } else {
      for (int i = 0; i < 6 && cam->CurrentView() != view; ++i) cam->ChangeView();
      DisplayPref::SetQuality(quality);
      engine::Engine& e = game.Engine();
      e.Frame();
      // Ten frames drawn untimed first: the renderer builds its programs, the mirrors their
      // pictures and the software rasteriser its variants the first time each is used (the first
      // frame took about 50 ms, the next five about 16), once a run, as behind a level's intro.
      for (int i = 0; i < 10; ++i) {
        renderer.Draw(e);
        glFinish();
        e.Frame();
      }
      TimeEachCall(
          state,
          [&] {
            renderer.Draw(e);
            glFinish();
          },
          [&] { e.Frame(); });
      state.counters["shapes"] = renderer.Scene().DrawnShapes();
      state.counters["triangles"] = renderer.Scene().DrawnTriangles();
      state.counters["resident_MB"] = ResidentMegabytes();
    }
    app::SetAutomationApp(nullptr);
  }
  std::filesystem::remove_all(dir);
}
// Level 1 from both views; the busiest day level (180: about a thousand shapes drawn from the
// seat) and the busiest night level (168: about 750, street lamps lit) from the driver's seat;
// the taxi city (0) from both views; each at the low (0) and the high (1) graphics quality.
BENCHMARK(BM_RenderLevel)
    ->ArgNames({"view", "level", "quality"})
    ->ArgsProduct({{5}, {1, 180, 168, 0}, {0, 1}})
    ->ArgsProduct({{0}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);
}  // namespace

BENCHMARK_MAIN();
