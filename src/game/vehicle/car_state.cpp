/*
 * Finds the current car through GameRun and answers null or false when the car or the needed
 * component is absent.
 */
#include "game/vehicle/car_state.hpp"

#include "game/vehicle/game_run.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/cars.hpp"

VehicleVisualEffects* CurrentCarEffects() {
  Cars* car = GameRun::CurrentCar();
  return car ? car->CVisualEffects.Get() : nullptr;
}

bool IsCurrentEngineRunning() {
  Cars* car = GameRun::CurrentCar();
  CarEngine* e = car ? car->CEngine.Get() : nullptr;
  return e && e->IsEngineStart();
}
