/*
 * Copies the HUD wheel's output into the current car's steering each frame, and offers the wheel's
 * rotation to callers that hold no reference to it.
 */
#include "game/vehicle/controller_steer_wheel.hpp"

#include "game/vehicle/game_run.hpp"
#include "game/vehicle/car_steering_wheel.hpp"
#include "game/vehicle/cars.hpp"
#include "physics/vehicle_controller.hpp"

float ControllerSteerWheel::GetValue() const { return CarSteeringWheel::axis; }

float ControllerSteerWheel::Rotation() {
  GameRun* gm = GameRun::Current();
  // A missing run, controller or wheel ends in 0 degrees.
  ControllerSteerWheel* c = gm ? gm->C_Steering.Get() : nullptr;
  ::CarSteeringWheel* w = c ? c->CarSteeringWheel.Get() : nullptr;
  return w ? w->rotation : 0.0f;
}

void ControllerSteerWheel::Update() {
  Cars* car = GameRun::CurrentCar();
  if (auto* vc = car ? car->Controller.Get() : nullptr) vc->Steering = GetValue();
}
