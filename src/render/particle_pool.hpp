#pragma once
#include <cstdint>
#include <vector>

#include "engine/math.hpp"
#include "engine/particle_emitter.hpp"

namespace render {

/// One live particle.
struct Particle {
  engine::Vec3 Position, Velocity;
  float Age = 0, Life = 1;
  float Gravity = 0, Drag = 0;
  float SizeStart = 0, SizeEnd = 0;
  engine::Vec4 ColorStart, ColorEnd;
  float TrailEvery = 0, TrailLife = 0, TrailTimer = 0;
  bool Additive = true, Square = false;
};

/// What a particle looks like at its age: the input of one billboard.
struct ParticleSprite {
  engine::Vec3 Position;
  float Size;
  engine::Vec4 Color;
  float Additive;  // 1 glows (added), 0 covers
  float Square;    // 1 a flat square, 0 a soft round spot
};

/// A fixed-capacity store of particles: it is sized once, never grows, and a particle asked
/// for when it is full is dropped rather than displacing one in flight.
class ParticlePool {
public:
  explicit ParticlePool(int capacity);
  /// Makes up to `count` particles of `look` at `origin`, drawing from `random`; returns how many
  /// it made (fewer when full).
  int Emit(const engine::ParticleLook& look, const engine::Vec3& origin, int count, std::uint32_t& random);
  /// Moves every particle on by `seconds`, removes those past their life and lays their trails.
  void Step(float seconds);
  /// Appends the live particles' billboards to `out` (cleared first).
  void Sprites(std::vector<ParticleSprite>& out) const;
  const std::vector<Particle>& Live() const { return _live; }
  int Capacity() const { return _capacity; }
  /// Particles asked for but not made because the pool was full, since it was built.
  long Dropped() const { return _dropped; }
  void Clear() { _live.clear(); }

private:
  int _capacity;
  long _dropped = 0;
  std::vector<Particle> _live;
};

/// The next number 0..1 of a small seeded sequence (xorshift), advancing `state`.
float NextUnit(std::uint32_t& state);

}  // namespace render
