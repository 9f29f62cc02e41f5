#include "game/vehicle/vehicle_hooks.hpp"

#include "game/flow/game_manager.hpp"
#include "game/vehicle/cars.hpp"

void CarSounds::Reset() {
  GearBox = &SoundUtils::GearBox;
  PressBrake = &SoundUtils::PressBrake;
  StartEngine = &SoundUtils::StartEngine;
  StopEngine = &SoundUtils::StopEngine;
  Collide = &SoundUtils::Collide;
  CarCrash = &SoundUtils::CarCrash;
  OhNo = &SoundUtils::OhNo;
  SignalLight = &SoundUtils::SignalLight;
  TurnSignal = &SoundUtils::TurnSignal;
  Sensor = &SoundUtils::Sensor;
  StopSignalSounds = [] {};
}

void VehicleHooks::StandInRevivePopup() {
  GameManager* gm = GameManager::InstanceIfExists();
  if (!gm || gm->GameState == CarEnum::GameState::EndGame) return;
  if (Cars* car = gm->car.Get()) car->Stop();
  gm->GameState = CarEnum::GameState::Revive;
}

void VehicleHooks::Reset() {
  ShowRevivePopup = &StandInRevivePopup;
  UpdateLicenseScore = [](int) {};
  ReviveLicenseScore = [] {};
  ReviveTraffic = [] {};
  IsTrafficCar = [](engine::GameObject*) { return false; };
  PauseEnemyPath = [](engine::GameObject*) {};
  PauseAllCarAI = [] {};
  UpdateShieldAmount = nullptr;
}
