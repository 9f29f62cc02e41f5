#include "engine/particle_emitter.hpp"

#include <cmath>

namespace engine {

void ParticleSource::Restart() {
  // Every spawn of a pooled effect starts the same sequence again, so it bursts the same way.
  _random = Seed ? Seed : 1u;
  _carry = 0.0f;
  _pending = BurstCount > 0 ? BurstCount : 0;
}

int ParticleSource::TakeDue(float seconds) {
  if (Emitting && Rate > 0 && seconds > 0) {
    _carry += Rate * seconds;
    const float whole = std::floor(_carry);
    _carry -= whole;
    _pending += static_cast<int>(whole);
  }
  const int due = _pending;
  _pending = 0;
  return due;
}

}  // namespace engine
