/*
 * SetOn switches lens, halo and beam, then calls Switched for subclasses; SetGlow relights lens
 * and halo without touching _on.
 */
#include "game/vehicle/car_lamp.hpp"

void CarLamp::SetOn(bool on) {
  if (on == _on) return;
  _on = on;
  SetGlow(on ? OnEmissive : OffEmissive);
  if (auto* beam = Beam.Get()) beam->Intensity = on ? BeamIntensity : 0.0f;
  Switched(on);
}

void CarLamp::SetGlow(float emissive) {
  if (auto* s = Shape.Get()) s->Emissive = emissive;
  // With OffEmissive at 0.1 the halo needs a glow above 0.15.
  if (auto* halo = Halo.Get()) halo->SetEnabled(emissive > OffEmissive + 0.05f);
}
