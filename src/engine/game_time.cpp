/*
 * Turns each frame's seconds into whole real and game ticks, carrying fractions over.
 */
#include "engine/game_time.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::Advance(double realSeconds) {
  _realDelta = realSeconds;
  const double real = realSeconds * kTicksPerSecond + _realRemainder;
  const double realWhole = std::floor(real + 1e-9);
  _realRemainder = std::max(0.0, real - realWhole);
  _realTicks += static_cast<Ticks>(realWhole);
  const double scaled = realSeconds * _timeScale * kTicksPerSecond + _remainder;
  // At scale 0.125, 1/60 s is 12.5 ticks: 12 now, 13 next frame. The 1e-9 absorbs floating-point
  // shortfall.
  const double whole = std::floor(scaled + 1e-9);
  _remainder = scaled - whole;
  if (_remainder < 0) _remainder = 0;
  _deltaTicks = static_cast<Ticks>(whole);
  _gameTicks += _deltaTicks;
  ++_frame;
}

}  // namespace engine
