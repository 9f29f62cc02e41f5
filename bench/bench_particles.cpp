#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "bench_support.hpp"
#include "engine/particle_emitter.hpp"
#include "render/gl_window.hpp"
#include "render/particle_system.hpp"

namespace {
constexpr int kParticles = 10000;

// Long-lived sparks with trails off, so the pool holds kParticles through the whole run.
engine::ParticleLook Sparks() {
  engine::ParticleLook look;
  look.LifeMin = 1000.0f;
  look.LifeMax = 1000.0f;
  look.Gravity = 0.5f;
  look.Drag = 0.2f;
  look.SizeStart = 0.3f;
  look.SizeEnd = 0.1f;
  return look;
}

// One frame's simulation of kParticles: gravity, drag, age, colour and size over life.
void BM_ParticleStep(benchmark::State& state) {
  render::ParticlePool pool(kParticles);
  std::uint32_t random = 5;
  pool.Emit(Sparks(), engine::Vec3(0, 5, 20), kParticles, random);
  std::vector<render::ParticleSprite> sprites;
  sprites.reserve(kParticles);
  TimeEachCall(state, [&] {
    pool.Step(1.0f / 60.0f);
    pool.Sprites(sprites);
    benchmark::DoNotOptimize(sprites.data());
  });
}

// Drawing kParticles billboards at 1280×720 offscreen (the software rasteriser), one instanced
// draw, finished before the clock stops.
void BM_ParticleDraw(benchmark::State& state) {
  render::GlWindow window;
  if (!OpenOffscreenWindow(window, state)) return;
  render::ParticleSystem particles;
  if (!particles.Init()) {
    state.SkipWithError("the particle program cannot be built");
    return;
  }
  std::uint32_t random = 5;
  particles.Pool().Emit(Sparks(), engine::Vec3(0, 0, 0), kParticles, random);
  for (int i = 0; i < 30; ++i) particles.Pool().Step(1.0f / 60.0f);
  const engine::Mat4 viewProj = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 500.0f) *
                                glm::lookAtLH(engine::Vec3(0, 1, -20), engine::Vec3(0), engine::Vec3(0, 1, 0));
  glViewport(0, 0, window.Width(), window.Height());
  TimeEachCall(state, [&] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    particles.Draw(viewProj, engine::Vec3(1, 0, 0), engine::Vec3(0, 1, 0));
    glFinish();
  });
  state.counters["drawn"] = particles.Drawn();
}

BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_ParticleDraw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
}  // namespace

BENCHMARK_MAIN();
