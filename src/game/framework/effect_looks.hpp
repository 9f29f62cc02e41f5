#pragma once
#include <string>

#include "engine/math.hpp"
#include "engine/particle_emitter.hpp"

namespace engine {
class GameObject;
}

namespace Toval {

/// The particle looks of the game's effects.
struct EffectLooks {
  /// Sparks of one colour bursting every way, falling slowly with glowing trails.
  static engine::ParticleLook Firework(const engine::Vec4& color);
  /// A short white-hot flash at the centre of a burst or a crash.
  static engine::ParticleLook Flash();
  /// Orange sparks thrown back from a hit along `normal`, falling fast.
  static engine::ParticleLook CrashSparks(const engine::Vec3& normal);
  /// Grey-brown puffs rising slowly behind a wheel.
  static engine::ParticleLook Dust();
};

/// Adds an emitter to `object` that bursts `count` particles of `look` each time the object is
/// enabled, its random sequence starting at `seed`.
engine::ParticleEmitter* AddBurst(engine::GameObject* object, const engine::ParticleLook& look, int count, unsigned seed);

/// Sets off a one-shot effect at `position` under the scene root: the emitter bursts at once and
/// its object is gone `seconds` later (its particles finish their flight).
engine::GameObject* PlayBurst(const std::string& name, const engine::Vec3& position, const engine::ParticleLook& look, int count,
                              unsigned seed, double seconds);

}  // namespace Toval
