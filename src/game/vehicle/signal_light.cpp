/*
 * Runs a lamp's blink and its tick as two separate coroutines, started together, so the sound
 * keeps its own rhythm.
 */
#include "game/vehicle/signal_light.hpp"

#include "game/vehicle/vehicle_hooks.hpp"

void SignalLight::Switched(bool on) {
  if (!on) {
    StopBlink();
    return;
  }
  OnEmissive = CurrentIntensity;
  SetGlow(CurrentIntensity);
  // An inactive lamp takes the lit glow but starts no blink or tick.
  if (!IsActiveAndEnabled()) return;
  RestartCoroutine("Blink", BlinkRoutine());
  RestartCoroutine("Tick", TickRoutine());
}

// A lamp disabled in its dark phase would otherwise go on reporting it.
void SignalLight::OnDisable() { _isCycle = false; }

void SignalLight::StopBlink() {
  StopCoroutine("Blink");
  StopCoroutine("Tick");
  _isCycle = false;
  SetGlow(OffEmissive);
}

engine::Routine SignalLight::BlinkRoutine() {
  for (;;) {
    co_await engine::WaitSeconds{0.3};
    _isCycle = !_isCycle;
    SetGlow(_isCycle ? OffEmissive : CurrentIntensity);
  }
}

engine::Routine SignalLight::TickRoutine() {
  // One tick soon after switching on, then the steady rhythm counted from the switch itself.
  co_await engine::WaitSeconds{0.1};
  CarSounds::Get().SignalLight();
  // The second tick falls at 0.1 + 0.62 = 0.72 s, the next at 1.44 s.
  co_await engine::WaitSeconds{0.62};
  for (;;) {
    CarSounds::Get().SignalLight();
    co_await engine::WaitSeconds{0.72};
  }
}
