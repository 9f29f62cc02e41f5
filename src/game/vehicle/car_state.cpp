#include "game/vehicle/car_state.hpp"

#include "game/flow/game_manager.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/cars.hpp"

VehicleVisualEffects* CurrentCarEffects() {
  Cars* car = GameManager::CurrentCar();
  return car ? car->CVisualEffects.Get() : nullptr;
}

bool IsCurrentEngineRunning() {
  Cars* car = GameManager::CurrentCar();
  CarEngine* e = car ? car->CEngine.Get() : nullptr;
  return e && e->IsEngineStart();
}
