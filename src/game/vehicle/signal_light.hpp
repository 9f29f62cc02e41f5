#pragma once
#include "game/vehicle/car_lamp.hpp"

/// An indicator lamp: while on it blinks (0.3 s lit, 0.3 s dark) and ticks (0.1 s after it comes
/// on, then every 0.72 s).
class SignalLight : public CarLamp {
public:
  /// The lamp's lit intensity (its shape's self-lit share).
  float CurrentIntensity = 1.0f;

  /// Whether the blink is in its dark phase.
  bool IsDarkPhase() const { return _isCycle; }
  void OnDisable() override;

protected:
  void Switched(bool on) override;

private:
  engine::Routine BlinkRoutine();
  engine::Routine TickRoutine();
  void StopBlink();
  bool _isCycle = false;
};
