/*
 * Keeps particles in one flat vector through their whole life: born from a look with a random
 * direction, speed and life, moved and aged by each step, and read out as billboards. The random
 * state belongs to the caller and is passed by reference, so each draw changes what the next one
 * gives. The vector's space is reserved at construction, and stepping relies on that: trail copies
 * are appended while a reference into the vector is held.
 */
#include "render/particle_pool.hpp"

#include <algorithm>
#include <cmath>

using engine::Vec3;

namespace render {

float NextUnit(std::uint32_t& state) {
  // Zero would map to itself under the shifts and give zero for ever.
  if (state == 0) state = 1;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is not
  // reached.
  return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}

namespace {
float Between(float a, float b, std::uint32_t& r) { return a + (b - a) * NextUnit(r); }

// A unit direction within `spreadDegrees` of `axis`, spread evenly over that cap of the sphere.
Vec3 DirectionIn(const Vec3& axis, float spreadDegrees, std::uint32_t& r) {
  const float len = glm::length(axis);
  const Vec3 a = len > 1e-6f ? axis / len : Vec3(0, 1, 0);
  const float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
  // Equal steps of the cosine cover equal areas of a sphere, so the cosine is drawn evenly, not
  // the angle: a spread of 180 gives cosMax -1 and the whole sphere, 0 gives c = 1 and the axis
  // itself.
  const float c = 1.0f - NextUnit(r) * (1.0f - cosMax);
  const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
  const float phi = 2.0f * engine::kPi * NextUnit(r);
  const Vec3 side = std::fabs(a.y) < 0.9f ? glm::normalize(glm::cross(a, Vec3(0, 1, 0))) : Vec3(1, 0, 0);
  const Vec3 other = glm::cross(a, side);
  return a * c + (side * std::cos(phi) + other * std::sin(phi)) * s;
}

// A fading copy left where `p` is now, drifting slowly.
Particle TrailCopy(const Particle& p) {
  const float t = p.Age / p.Life;
  Particle copy;
  copy.Position = p.Position;
  copy.Velocity = p.Velocity * 0.1f;
  // TrailEvery stays 0 in the copy, so a copy lays no trail of its own.
  copy.Life = std::max(1e-3f, p.TrailLife);
  copy.Gravity = p.Gravity * 0.2f;
  copy.SizeStart = (p.SizeStart + (p.SizeEnd - p.SizeStart) * t) * 0.7f;
  copy.SizeEnd = 0;
  copy.ColorStart = p.ColorStart + (p.ColorEnd - p.ColorStart) * t;
  copy.ColorEnd = engine::Vec4(copy.ColorStart.x, copy.ColorStart.y, copy.ColorStart.z, 0);
  copy.Additive = p.Additive;
  copy.Square = p.Square;
  return copy;
}
}  // namespace

ParticlePool::ParticlePool(int capacity) : _capacity(std::max(0, capacity)) {
  _live.reserve(static_cast<std::size_t>(_capacity));
}

int ParticlePool::Emit(const engine::ParticleLook& look, const Vec3& origin, int count, std::uint32_t& random) {
  if (count <= 0) return 0;
  const int room = _capacity - static_cast<int>(_live.size());
  const int made = std::min(count, room);
  // Asked for 10 with room for 4, it makes 4 and counts 6 as dropped.
  _dropped += count - made;
  for (int i = 0; i < made; ++i) {
    Particle p;
    const Vec3 dir = DirectionIn(look.Direction, look.Spread, random);
    p.Position = origin + (look.BirthRadius > 0 ? DirectionIn(Vec3(0, 1, 0), 180.0f, random) * look.BirthRadius * NextUnit(random) : Vec3(0));
    p.Velocity = dir * Between(look.SpeedMin, look.SpeedMax, random);
    p.Life = std::max(1e-3f, Between(look.LifeMin, look.LifeMax, random));
    p.Gravity = look.Gravity;
    p.Drag = std::max(0.0f, look.Drag);
    p.SizeStart = look.SizeStart;
    p.SizeEnd = look.SizeEnd;
    p.ColorStart = look.ColorStart;
    p.ColorEnd = look.ColorEnd;
    p.TrailEvery = std::max(0.0f, look.TrailEvery);
    p.TrailLife = look.TrailLife;
    p.Additive = look.Additive;
    p.Square = look.Square;
    _live.push_back(p);
  }
  return made;
}

void ParticlePool::Step(float seconds) {
  if (seconds <= 0) return;
  // Moves the particles there were; trail copies laid now go to the end and start next step.
  const std::size_t count = _live.size();
  for (std::size_t i = 0; i < count; ++i) {
    Particle& p = _live[i];
    p.Age += seconds;
    p.Velocity.y -= p.Gravity * seconds;
    // Floored at 0 so a long step stops the particle instead of reversing it: a drag of 5 over 0.5
    // s gives 1 - 2.5, taken as 0.
    p.Velocity *= std::max(0.0f, 1.0f - p.Drag * seconds);
    p.Position += p.Velocity * seconds;
    if (p.TrailEvery <= 0 || p.Age >= p.Life) continue;
    p.TrailTimer += seconds;
    if (p.TrailTimer < p.TrailEvery) continue;
    // At most one copy is laid per step and the remainder counts towards the next: 0.25 on the
    // timer with an interval of 0.1 leaves 0.05.
    p.TrailTimer = std::fmod(p.TrailTimer, p.TrailEvery);
    if (static_cast<int>(_live.size()) >= _capacity) {
      ++_dropped;
      continue;
    }
    _live.push_back(TrailCopy(_live[i]));  // within the reserved capacity: no reallocation
  }
  // Swaps each dead particle with the last: order does not matter and only one is moved.
  for (std::size_t i = 0; i < _live.size();) {
    if (_live[i].Age < _live[i].Life) {
      ++i;
      continue;
    }
    // The index stays, since the particle moved in has not been checked yet.
    _live[i] = _live.back();
    _live.pop_back();
  }
}

void ParticlePool::Sprites(std::vector<ParticleSprite>& out) const {
  out.clear();
  for (const Particle& p : _live) {
    const float t = std::clamp(p.Age / p.Life, 0.0f, 1.0f);
    out.push_back({p.Position, p.SizeStart + (p.SizeEnd - p.SizeStart) * t, p.ColorStart + (p.ColorEnd - p.ColorStart) * t,
                   p.Additive ? 1.0f : 0.0f, p.Square ? 1.0f : 0.0f});
  }
}

}  // namespace render
