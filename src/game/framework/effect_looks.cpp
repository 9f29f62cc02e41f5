/*
 * Describes the game's particle effects as plain settings and sets them off. Each EffectLooks
 * function fills a fresh ParticleLook, leaving unnamed fields at their defaults; AddBurst puts a
 * look on an existing object, and PlayBurst wraps that in a temporary object.
 */
#include "game/framework/effect_looks.hpp"

#include "engine/game_object.hpp"

using engine::ParticleLook;
using engine::Vec3;
using engine::Vec4;

namespace Toval {

// The alpha of `color` is ignored: sparks start opaque and fade to 0. Pure red (1, 0, 0) starts at
// (1, 0.15, 0.15) and ends at (0.85, 0, 0).
ParticleLook EffectLooks::Firework(const Vec4& color) {
  ParticleLook l;
  l.LifeMin = 0.9f;
  l.LifeMax = 1.4f;
  l.SpeedMin = 4.5f;
  l.SpeedMax = 7.0f;
  l.Gravity = 2.5f;
  l.Drag = 1.1f;
  l.SizeStart = 0.4f;
  l.SizeEnd = 0.1f;
  // Covering rather than glowing: added light washes out to white over a daylight course.
  l.ColorStart = Vec4(glm::mix(Vec3(color), Vec3(1.0f), 0.15f), 1.0f);
  l.ColorEnd = Vec4(Vec3(color) * 0.85f, 0.0f);
  l.Additive = false;
  l.TrailEvery = 0.04f;
  l.TrailLife = 0.35f;
  return l;
}

ParticleLook EffectLooks::Flash() {
  ParticleLook l;
  l.LifeMin = 0.12f;
  l.LifeMax = 0.2f;
  l.SpeedMin = 0.0f;
  l.SpeedMax = 0.4f;
  l.SizeStart = 2.2f;
  l.SizeEnd = 3.0f;
  l.ColorStart = Vec4(1.0f, 0.95f, 0.8f, 1.0f);
  l.ColorEnd = Vec4(1.0f, 0.7f, 0.3f, 0.0f);
  return l;
}

ParticleLook EffectLooks::CrashSparks(const Vec3& normal) {
  ParticleLook l;
  // A near-zero normal gives no direction, so the sparks go straight up. Otherwise they are tilted
  // upwards: a wall normal of (1, 0, 0) becomes (1, 0.6, 0), about 31 degrees above the
  // horizontal.
  l.Direction = glm::length(normal) > 1e-3f ? normal + Vec3(0, 0.6f, 0) : Vec3(0, 1, 0);
  l.Spread = 70.0f;
  l.LifeMin = 0.3f;
  l.LifeMax = 0.6f;
  l.SpeedMin = 3.0f;
  l.SpeedMax = 7.0f;
  l.Gravity = 9.8f;
  l.Drag = 0.6f;
  l.SizeStart = 0.12f;
  l.SizeEnd = 0.03f;
  l.ColorStart = Vec4(1.0f, 0.85f, 0.4f, 1.0f);
  l.ColorEnd = Vec4(1.0f, 0.35f, 0.05f, 0.0f);
  l.TrailEvery = 0.03f;
  l.TrailLife = 0.12f;
  return l;
}

ParticleLook EffectLooks::Dust() {
  ParticleLook l;
  l.Direction = Vec3(0, 1, 0);
  l.Spread = 60.0f;
  l.BirthRadius = 0.15f;
  l.LifeMin = 0.6f;
  l.LifeMax = 1.0f;
  l.SpeedMin = 0.3f;
  l.SpeedMax = 0.9f;
  // Negative gravity lifts the puffs, where the positive values of the other looks pull down.
  l.Gravity = -0.2f;
  l.Drag = 1.5f;
  l.SizeStart = 0.25f;
  l.SizeEnd = 0.8f;
  l.ColorStart = Vec4(0.55f, 0.5f, 0.42f, 0.45f);
  l.ColorEnd = Vec4(0.6f, 0.57f, 0.5f, 0.0f);
  l.Additive = false;
  return l;
}

// On an inactive object nothing bursts yet; the settings wait until it is enabled.
engine::ParticleEmitter* AddBurst(engine::GameObject* object, const ParticleLook& look, int count, unsigned seed) {
  auto* emitter = object->AddComponent<engine::ParticleEmitter>();
  emitter->Look = look;
  emitter->BurstCount = count;
  emitter->Seed = seed;
  // Added to an object already in the scene, it was enabled before it had its settings.
  if (object->activeInHierarchy()) emitter->Restart();
  return emitter;
}

engine::GameObject* PlayBurst(const std::string& name, const Vec3& position, const ParticleLook& look, int count, unsigned seed,
                              double seconds) {
  engine::GameObject* effect = engine::GameObject::Create(name, nullptr);
  // Placed before AddBurst, which may start the burst at once; the particles would otherwise be
  // born at the object's initial position.
  effect->transform().SetPosition(position);
  AddBurst(effect, look, count, seed);
  // The returned pointer is good only until this delayed destruction, so callers should not keep
  // it longer.
  engine::GameObject::Destroy(effect, seconds);
  return effect;
}

}  // namespace Toval
