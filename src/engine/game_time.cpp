#include "engine/game_time.hpp"

#include <cmath>

namespace engine {

void Time::Advance(double realSeconds) {
  _realDelta = realSeconds;
  _realSeconds += realSeconds;
  const double scaled = realSeconds * _timeScale * kTicksPerSecond + _remainder;
  const double whole = std::floor(scaled + 1e-9);
  _remainder = scaled - whole;
  if (_remainder < 0) _remainder = 0;
  _deltaTicks = static_cast<Ticks>(whole);
  _gameTicks += _deltaTicks;
  ++_frame;
}

}  // namespace engine
