#pragma once
#include <cstdint>

namespace engine {

/// Whole ticks of game time; seconds convert only through TicksToSeconds and SecondsToTicks.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 6000;

constexpr double TicksToSeconds(Ticks t) { return static_cast<double>(t) / kTicksPerSecond; }
constexpr Ticks SecondsToTicks(double s) {
  return static_cast<Ticks>(s * kTicksPerSecond + (s >= 0 ? 0.5 : -0.5));
}

/// The game clock: scaled game time, unscaled real time and the frame counter.
class Time {
public:
  /// Advances one frame of `realSeconds`; game time advances by that times the time scale.
  void Advance(double realSeconds);

  double DeltaTime() const { return TicksToSeconds(_deltaTicks); }
  double UnscaledDeltaTime() const { return _realDelta; }
  double GameSeconds() const { return TicksToSeconds(_gameTicks); }
  Ticks GameTicks() const { return _gameTicks; }
  double RealSeconds() const { return TicksToSeconds(_realTicks); }
  std::int64_t FrameCount() const { return _frame; }
  float TimeScale() const { return _timeScale; }
  /// The fastest game time may run against real time; far beyond any use, far inside the tick counter.
  static constexpr float kMaxTimeScale = 100.0f;
  /// Sets the scale, held to 0..kMaxTimeScale (a NaN reads 0).
  void SetTimeScale(float scale) { _timeScale = scale > 0 ? (scale < kMaxTimeScale ? scale : kMaxTimeScale) : 0; }
  /// Frames per second the game aims for (the headless frame is always 1/60 s).
  int TargetFrameRate = 60;

private:
  Ticks _gameTicks = 0;
  Ticks _deltaTicks = 0;
  double _remainder = 0;  // sub-tick part of scaled time carried to the next frame
  Ticks _realTicks = 0;
  double _realRemainder = 0;
  double _realDelta = 0;
  std::int64_t _frame = 0;
  float _timeScale = 1.0f;
};

}  // namespace engine
