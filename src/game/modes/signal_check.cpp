/*
 * Penalizes and warns the player when the car's front enters without the required turn signal, but
 * only while LicenseRuler is playing.
 */
#include "game/modes/signal_check.hpp"

#include "game/data/constants.hpp"
#include "game/modes/license_ruler.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"

void SignalCheck::Start() {
  if (auto* mesh = Mesh.Get()) mesh->SetActive(false);
}

void SignalCheck::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::CarHead) || !LicenseRuler::IsPlaying()) return;
  const Cars* car = GameRun::CurrentCar();
  const VehicleVisualEffects* lights = car ? car->CVisualEffects.Get() : nullptr;
  const bool right = LightType == CarEnum::SignalLightType::Right;
  // Without a car or its lights the signal counts as off. The test runs only on entry, so
  // signalling later inside changes nothing.
  const bool shown = lights && (right ? lights->IsSignalRightOn() : lights->IsSignalLeftOn());
  if (shown) return;
  LicenseRuler::Penalize(LicenseRuler::NoTurnSignal);
  LicenseRuler::Warn(right ? "No turn signal right" : "No turn signal left");
}
