/*
 * Exercises the particle pool and the emitter's counting without a window or a renderer. The
 * emitter says how many particles are due, Emit makes them from a look and a random state, Step
 * moves and ages them, and Live or Sprites exposes the result. Time is passed in by hand, so
 * lifetimes and counts can be checked exactly.
 */
#include "render/particle_pool.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/particle_emitter.hpp"

using engine::ParticleLook;
using engine::Vec3;
using render::ParticlePool;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A fountain of sparks that live exactly one second.
ParticleLook OneSecondSparks() {
  ParticleLook look;
  look.LifeMin = look.LifeMax = 1.0f;
  look.Gravity = 9.8f;
  look.Drag = 0.5f;
  return look;
}

// Lives of 2 to 3 s outlast the 30 frames (0.5 s) the tests run, so none of the 12 emitted
// particles dies and a count above 12 must come from trail copies.
std::vector<Vec3> PositionsAfter(std::uint32_t seed, int frames) {
  ParticlePool pool(64);
  ParticleLook look = OneSecondSparks();
  look.LifeMin = 2.0f;
  look.LifeMax = 3.0f;
  look.TrailEvery = 0.05f;
  std::uint32_t random = seed;
  pool.Emit(look, Vec3(1, 2, 3), 12, random);
  for (int i = 0; i < frames; ++i) pool.Step(kFrame);
  std::vector<Vec3> out;
  for (const render::Particle& p : pool.Live()) out.push_back(p.Position);
  return out;
}
}  // namespace

TEST(ParticlePool, AnEnabledEmitterBurstsItsCountOnceAndARateAddsUpOverFrames) {
  engine::ParticleEmitter emitter;
  emitter.BurstCount = 25;
  emitter.OnEnable();
  ParticlePool pool(100);
  EXPECT_EQ(pool.Emit(emitter.Look, Vec3(0), emitter.TakeDue(kFrame), emitter.RandomState()), 25);
  EXPECT_EQ(emitter.TakeDue(kFrame), 0) << "the burst is made once per enabling";

  // 7.5 a second over two seconds of frames: the fractions carry over, nothing is lost.
  emitter.Rate = 7.5f;
  emitter.Emitting = true;
  int made = 0;
  // Each frame is due 7.5 / 60 = 0.125 of a particle, so one appears about every eighth frame and
  // 120 frames give 15. Rounding every frame down on its own would give none.
  for (int i = 0; i < 120; ++i) made += emitter.TakeDue(kFrame);
  EXPECT_EQ(made, 15);
  emitter.Emitting = false;
  EXPECT_EQ(emitter.TakeDue(1.0f), 0);
  emitter.Burst(3);
  // A requested burst needs neither Emitting nor elapsed time.
  EXPECT_EQ(emitter.TakeDue(0.0f), 3);
}

TEST(ParticlePool, ParticlesDieAtTheirLifetimeNotBefore) {
  ParticlePool pool(16);
  std::uint32_t random = 7;
  pool.Emit(OneSecondSparks(), Vec3(0), 10, random);
  pool.Step(0.5f);
  // The age is now 0.99 s, just short of the one-second life; the 0.02 s step below takes it to
  // 1.01 s.
  pool.Step(0.49f);
  EXPECT_EQ(pool.Live().size(), 10u);
  for (const render::Particle& p : pool.Live()) EXPECT_LT(p.Position.y, 3.0f) << "gravity pulls them back";
  pool.Step(0.02f);
  EXPECT_TRUE(pool.Live().empty());
}

TEST(ParticlePool, NeverGrowsPastItsCapacityAndDropsWhatDoesNotFit) {
  ParticlePool pool(8);
  ParticleLook look = OneSecondSparks();
  look.TrailEvery = kFrame;  // every particle wants a copy every frame
  std::uint32_t random = 3;
  const render::Particle* storage = nullptr;
  EXPECT_EQ(pool.Emit(look, Vec3(0), 5, random), 5);
  storage = pool.Live().data();
  // Five of the eight slots are taken, so 3 of these 20 fit and 17 are counted as dropped. Emit
  // returns the number made, not the number asked for.
  EXPECT_EQ(pool.Emit(look, Vec3(0), 20, random), 3);
  EXPECT_EQ(pool.Dropped(), 17);
  // Ninety frames are 1.5 s, longer than one life, so slots are freed and refilled while trail
  // copies and new particles compete for them.
  for (int i = 0; i < 90; ++i) {
    pool.Step(kFrame);
    ASSERT_LE(pool.Live().size(), 8u);
    pool.Emit(look, Vec3(0), 4, random);
    ASSERT_LE(pool.Live().size(), 8u);
  }
  EXPECT_EQ(pool.Live().data(), storage) << "the store was reallocated";
  EXPECT_EQ(ParticlePool(0).Emit(look, Vec3(0), 4, random), 0);
}

TEST(ParticlePool, TheSameSeedMakesTheSameParticlesAndAnotherSeedOthers) {
  const std::vector<Vec3> first = PositionsAfter(42, 30);
  ASSERT_GT(first.size(), 12u) << "the trails were laid";
  // Positions are compared exactly, trail copies included, so any source of chance besides the
  // seed would show here.
  EXPECT_EQ(PositionsAfter(42, 30), first);
  EXPECT_NE(PositionsAfter(43, 30), first);
}

TEST(ParticlePool, DirectionsStayWithinTheSpreadAndColourFollowsAge) {
  ParticlePool pool(200);
  ParticleLook look;
  // The length of 5 is deliberate input: only the angle is checked, with velocities normalised.
  // Spread is measured from the axis, so z must be at least cos 30°, about 0.866.
  look.Direction = Vec3(0, 0, 5);
  look.Spread = 30.0f;
  look.LifeMin = look.LifeMax = 2.0f;
  look.ColorStart = engine::Vec4(1, 0, 0, 1);
  look.ColorEnd = engine::Vec4(0, 0, 1, 0);
  look.SizeStart = 1.0f;
  look.SizeEnd = 0.0f;
  std::uint32_t random = 11;
  pool.Emit(look, Vec3(0), 200, random);
  for (const render::Particle& p : pool.Live())
    EXPECT_GE(glm::normalize(p.Velocity).z, std::cos(glm::radians(30.0f)) - 1e-4f);
  // One second is half of the 2 s life, so size, red and alpha, each running from 1 to 0, should
  // all read 0.5.
  pool.Step(1.0f);
  std::vector<render::ParticleSprite> sprites;
  pool.Sprites(sprites);
  ASSERT_EQ(sprites.size(), 200u);
  EXPECT_NEAR(sprites[0].Size, 0.5f, 1e-5f);
  EXPECT_NEAR(sprites[0].Color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(sprites[0].Color.a, 0.5f, 1e-5f);
}
