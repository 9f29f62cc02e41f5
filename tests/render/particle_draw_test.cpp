/*
 * Stages a camera and one glowing emitter in an offscreen scene, then checks the renderer's
 * particle pool and the pixels read back. Frame advances the engine before rendering, and the pool
 * is inspected only after that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particle_emitter.hpp"
#include "engine/shape_renderer.hpp"
#include "offscreen_scene.hpp"
#include "render/screenshot.hpp"

using namespace engine;

// The particles of the scene's emitters, simulated and drawn by the real renderer.
namespace {

struct ParticleDrawTest : ::testing::Test, OffscreenScene {
  static constexpr int kW = 160, kH = 90;
  void SetUp() override {
    ASSERT_TRUE(Open(kW, kH));
    GameObject::Create("View")->AddComponent<Camera>();  // at the origin, looking along +z
  }
  // Speed, life, size and colour are fixed, so chance changes little: at 0.2 a second for 0.5 s, a
  // particle's own speed carries it about 0.1 from the emitter.
  ParticleEmitter* Emitter(const Vec3& at) {
    GameObject* o = GameObject::Create("Effect");
    o->transform().localPosition = at;
    auto* e = o->AddComponent<ParticleEmitter>();
    e->Look.SpeedMin = e->Look.SpeedMax = 0.2f;
    e->Look.LifeMin = e->Look.LifeMax = 0.5f;
    e->Look.SizeStart = e->Look.SizeEnd = 1.5f;
    e->Look.ColorStart = e->Look.ColorEnd = Vec4(1, 0.1f, 0.1f, 1);
    return e;
  }
  const render::ParticlePool& Pool() { return renderer.Particles().Pool(); }
  void Frame() {
    engine.Frame();
    renderer.RenderFrame(engine, kW, kH);
  }
  int RedAt(const std::vector<unsigned char>& px, int x, int y) { return px[(static_cast<std::size_t>(y) * kW + x) * 4]; }
};

TEST_F(ParticleDrawTest, ABurstGlowsInFrontOfTheCameraAndNowhereElse) {
  Emitter(Vec3(0, 0, 6))->Burst(20);
  Frame();
  ASSERT_EQ(Pool().Live().size(), 20u);
  EXPECT_EQ(renderer.Particles().Drawn(), 20);
  const std::vector<unsigned char> px = render::ReadFramebuffer(kW, kH);
  // The corner pixel stands for the background, so the check is relative and needs no exact
  // colour.
  EXPECT_GT(RedAt(px, kW / 2, kH / 2), RedAt(px, 4, 4) + 60) << "no glow where the burst is";
}

TEST_F(ParticleDrawTest, SimulatesOncePerFrameAndAnObjectGoneEmitsNoMore) {
  ParticleEmitter* e = Emitter(Vec3(0, 0, 6));
  e->Rate = 600;
  e->Emitting = true;
  for (int i = 0; i < 3; ++i) Frame();
  const std::size_t live = Pool().Live().size();
  ASSERT_GT(live, 0u);
  // No engine.Frame() comes before this, so no time has passed; at 600 a second another simulation
  // step would change the count.
  renderer.RenderFrame(engine, kW, kH);  // the same frame drawn again (a screenshot)
  EXPECT_EQ(Pool().Live().size(), live);
  GameObject::Destroy(&e->gameObject());
  // The frames must outlast the 0.5 s life, so only continued emission could leave particles
  // alive.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(Pool().Live().empty()) << "the particles outlived their life or the emitter kept emitting";
}

}  // namespace
