#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"
#include "game/vehicle/car_look.hpp"
#include "game/vehicle/drive_test_scene.hpp"
#include "render/gl_window.hpp"
#include "render/scene_renderer.hpp"

using namespace engine;

namespace {
// A parking lot's worth of shapes: the test ground, a row of parked cars, kerbs and the player's car
// with its three mirrors drawing, at 1280×720 in software rendering.
void BM_RenderLotWithMirrors(benchmark::State& state) {
  render::GlWindow window;
  render::WindowOptions o;
  o.Offscreen = true;
  if (!window.Open(o)) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  render::SceneRenderer renderer;
  renderer.Init();
  Engine e;
  RegisterDriveTestScene();
  e.LoadSceneNow("DriveTestScene");
  for (int i = 0; i < 12; ++i) {
    GameObject* parked = GameObject::Create("Parked");
    parked->transform().localPosition = {-16.5f + i * 3.0f, 0, 14};
    CarLook look;
    look.Style = static_cast<BodyStyle>(i % 7);
    look.BodyColor = {0.2f + 0.06f * i, 0.4f, 0.8f - 0.05f * i, 1};
    BuildCarLook(look, parked);
  }
  GameObject* carCamera = GameObject::Create("CarCamera", e.Find("Car"));
  BuildMirrorCameras(CarLook{}, carCamera);
  for (Camera* c : carCamera->GetComponentsInChildren<Camera>(true)) c->SetEnabled(true);
  e.Frame();
  for (auto _ : state) {
    renderer.RenderFrame(e, 1280, 720);
    glFinish();
  }
  state.counters["shapes"] = renderer.DrawnShapes();
}
BENCHMARK(BM_RenderLotWithMirrors)->Unit(benchmark::kMillisecond)->ComputeStatistics("p99", [](const std::vector<double>& v) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  return s[static_cast<std::size_t>(0.99 * (s.size() - 1))];
});
}  // namespace

BENCHMARK_MAIN();
