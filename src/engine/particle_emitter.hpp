#pragma once
#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

/// How the particles of one emitter are born, move and look over their life.
struct ParticleLook {
  /// Seconds a particle lives, picked between the two.
  float LifeMin = 0.8f, LifeMax = 1.2f;
  /// Metres per second at birth, picked between the two.
  float SpeedMin = 2.0f, SpeedMax = 4.0f;
  /// Direction of the launch in the emitter's world frame, and the half-angle in degrees the
  /// directions spread around it (180: every way).
  Vec3 Direction{0, 1, 0};
  float Spread = 180.0f;
  /// Metres from the emitter's centre a particle may be born.
  float BirthRadius = 0.0f;
  /// Metres per second squared pulling down (negative lifts).
  float Gravity = 0.0f;
  /// Share of the speed lost per second (air drag).
  float Drag = 0.0f;
  /// Metres across at birth and at death.
  float SizeStart = 0.2f, SizeEnd = 0.0f;
  /// Colour at birth and at death (alpha fades with it).
  Vec4 ColorStart{1, 1, 1, 1}, ColorEnd{1, 1, 1, 0};
  /// Additive particles glow (sparks, fireworks); the others cover what is behind them (dust, confetti).
  bool Additive = true;
  /// A round soft spot, or a flat square (confetti).
  bool Square = false;
  /// Seconds between the fading copies a flying particle leaves behind it (0: no trail), and the
  /// seconds each copy lives.
  float TrailEvery = 0.0f, TrailLife = 0.3f;
};

/// What asks for particles and how many: a burst of `BurstCount` each time it restarts, plus
/// `Rate` a second while `Emitting`. Its randomness comes only from `Seed`, so a seeded run draws
/// the same particles every time.
class ParticleSource {
public:
  ParticleLook Look;
  /// Particles made each time the source restarts (its object is enabled).
  int BurstCount = 0;
  /// Particles a second while Emitting.
  float Rate = 0.0f;
  bool Emitting = false;
  /// The start of the source's random sequence.
  std::uint32_t Seed = 1;

  /// Asks for `count` more particles at the next simulation step.
  void Burst(int count) { _pending += count > 0 ? count : 0; }
  /// Particles asked for since the last call, the rate's share of `seconds` included.
  int TakeDue(float seconds);
  /// The source's random state, advanced by every particle it makes; it starts at Seed.
  std::uint32_t& RandomState() {
    if (_random == 0) _random = Seed ? Seed : 1u;
    return _random;
  }
  /// Starts over as at an enabling: the burst is due again and the random sequence restarts.
  void Restart();

private:
  int _pending = 0;
  float _carry = 0.0f;  // the rate's part of a particle left over from the last step
  std::uint32_t _random = 0;  // 0: not started yet
};

/// Makes particles in the world at its object's position, bursting each time the object is
/// enabled (pooled effects are enabled as they spawn). The renderer simulates and draws them; a
/// headless run makes none.
class ParticleEmitter : public Component, public ParticleSource {
public:
  void OnEnable() override { Restart(); }
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
