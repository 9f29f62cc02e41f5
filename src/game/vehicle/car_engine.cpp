/*
 * Switches a car's drive and sound through the controller and audio handles that its Cars
 * component holds. Target picks the car anew for each operation, while the drive profiles come
 * from this component's own list. Start applies the gas-released profile but enables nothing.
 */
#include "game/vehicle/car_engine.hpp"

#include "game/vehicle/game_run.hpp"
#include "game/vehicle/car_builder.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/vehicle_audio.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "physics/vehicle_controller.hpp"

namespace {
// The scene's current car; a car standing alone (a showroom, a test) acts on itself.
Cars* Target(const CarEngine& self) {
  if (Cars* current = GameRun::CurrentCar()) return current;
  return self.GetComponent<Cars>();
}
}  // namespace

void CarEngine::Start() { SetEngineNoGas(); }

void CarEngine::SetEngineNoGas() {
  if (!EngineConfigList.empty()) SetEngine(EngineConfigList[0]);
}

void CarEngine::SetEngineHasGas() {
  // With fewer than two entries the profile already in force stays.
  if (EngineConfigList.size() > 1) SetEngine(EngineConfigList[1]);
}

void CarEngine::SetEngine(const EngineConfig& c) {
  Cars* car = Target(*this);
  if (auto* vc = car ? car->Controller.Get() : nullptr) ApplyEngineConfig(*vc, c);
}

void CarEngine::EngineStart() {
  CarSounds::Get().StartEngine();
  Cars* car = Target(*this);
  if (!car) return;
  if (auto* vc = car->Controller.Get()) vc->SetEnabled(true);
  if (auto* audio = car->Audio.Get()) audio->SetEnabled(true);
}

void CarEngine::EngineStop() {
  Cars* car = Target(*this);
  if (!car) return;
  if (auto* vc = car->Controller.Get()) vc->SetEnabled(false);
  if (auto* audio = car->Audio.Get()) audio->SetEnabled(false);
}

// Both components must exist and be enabled, so a car without audio counts as stopped even while
// its controller runs.
bool CarEngine::IsEngineStart() const {
  Cars* car = Target(*this);
  if (!car) return false;
  auto* vc = car->Controller.Get();
  auto* audio = car->Audio.Get();
  return vc && vc->Enabled() && audio && audio->Enabled();
}
