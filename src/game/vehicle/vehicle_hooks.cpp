/*
 * Without a current run, or after EndGame, nothing changes; a missing car does not prevent the
 * Revive state.
 */
#include "game/vehicle/vehicle_hooks.hpp"

#include "game/vehicle/cars.hpp"
#include "game/vehicle/game_run.hpp"

void VehicleHooks::StandInRevivePopup() {
  GameRun* gm = GameRun::Current();
  if (!gm || gm->GameState == CarEnum::GameState::EndGame) return;
  if (Cars* car = gm->car.Get()) car->Stop();
  gm->GameState = CarEnum::GameState::Revive;
}
