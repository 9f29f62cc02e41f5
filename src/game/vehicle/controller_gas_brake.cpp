/*
 * Turns pedal presses, whether they come from the pedal images or from polled keys, into the
 * current car's throttle, brake, status, brake light and sound. The press and release methods look
 * the car up afresh on each call and do nothing without one, so a change of car needs no rewiring.
 * Update compares the held keys with the last frame and calls those same methods on a change,
 * which keeps touch and keys on one path.
 */
#include "game/vehicle/controller_gas_brake.hpp"

#include "engine/engine.hpp"
#include "game/data/key_bindings.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/framework/action_list.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"
#include "physics/vehicle_controller.hpp"

using CarEnum::CarStatus;

namespace {
// The gear's creep throttle: +1 in D, −1 in R; false in N and P, which leave the input as it is.
bool GearThrottle(float& out) {
  GearBox* gear = GearBox::InstanceIfExists();
  if (!gear) return false;
  if (gear->IsGearD()) out = 1;
  else if (gear->IsGearR()) out = -1;
  else return false;
  return true;
}
}  // namespace

void ControllerGasBrake::ThrottleDown() {
  Cars* car = GameRun::CurrentCar();
  if (!car) return;
  // The engine and the physics controller are looked up separately, so a car lacking one still
  // gets the rest.
  if (auto* e = car->CEngine.Get()) e->SetEngineHasGas();
  if (auto* vc = car->Controller.Get()) {
    vc->Brake = 0;
    GearThrottle(vc->Throttle);
  }
  car->CarStatus = CarStatus::Gas;
  Toval::Invoke(ThrottleCallback);
}

void ControllerGasBrake::ThrottleUp() {
  Cars* car = GameRun::CurrentCar();
  if (!car) return;
  // The controller's throttle is left alone, so in D or R the car goes on creeping after the
  // release.
  if (auto* e = car->CEngine.Get()) e->SetEngineNoGas();
  car->CarStatus = CarStatus::Release;
  Toval::Invoke(ThrottleReleaseCallback);
}

void ControllerGasBrake::BrakeDown() {
  Cars* car = GameRun::CurrentCar();
  if (!car) return;
  CarSounds::Get().PressBrake();
  car->SetInputs(0, 1);
  car->CarStatus = CarStatus::Brake;
  if (auto* fx = car->CVisualEffects.Get()) fx->TurnBrakeLight(true);
  Toval::Invoke(BrakeCallback);
}

void ControllerGasBrake::BrakeUp() {
  Cars* car = GameRun::CurrentCar();
  if (!car) return;
  if (auto* vc = car->Controller.Get()) {
    vc->Brake = 0;
    // BrakeDown took the throttle away, so the gear's creep has to be put back here.
    GearThrottle(vc->Throttle);
  }
  if (auto* fx = car->CVisualEffects.Get()) fx->TurnBrakeLight(false);
  // The callbacks run before the status changes, so IsHeldBrake still reads true inside them.
  Toval::Invoke(BrakeReleaseCallback);
  car->CarStatus = CarStatus::Release;
}

void ControllerGasBrake::StopCar() {
  if (Cars* car = GameRun::CurrentCar()) car->SetInputs(0, 1);
}

bool ControllerGasBrake::IsHeldGas() const {
  Cars* car = GameRun::CurrentCar();
  return car && car->CarStatus == CarStatus::Gas;
}

bool ControllerGasBrake::IsHeldBrake() const {
  Cars* car = GameRun::CurrentCar();
  return car && car->CarStatus == CarStatus::Brake;
}

bool ControllerGasBrake::KeysLive() const {
  // The gas pedal answers for both; the brake pedal is asked when there is no gas pedal, and with
  // neither the keys stay live.
  engine::GameObject* pedal = GasPedal ? GasPedal.Get() : BrakePedal.Get();
  return !pedal || pedal->activeInHierarchy();
}

void ControllerGasBrake::Update() {
  // Hidden pedals (the run ended) ignore the keys; a key still held counts again once they show.
  if (!KeysLive()) {
    _brakeKey = _gasKey = false;
    return;
  }
  // Either key of a pedal holds it; the brake is handled first.
  const bool brake = KeyBindings::IsHeld(DriveAction::Brake);
  const bool gas = KeyBindings::IsHeld(DriveAction::Gas);
  if (brake != _brakeKey) {
    _brakeKey = brake;
    brake ? BrakeDown() : BrakeUp();
  }
  // With both keys newly down in one frame, BrakeDown sets brake 1 and ThrottleDown then sets it
  // back to 0, so gas wins.
  if (gas != _gasKey) {
    _gasKey = gas;
    gas ? ThrottleDown() : ThrottleUp();
  }
}
