/*
 * Finds the scene's run and, through it, the player's current car.
 */
#include "game/vehicle/game_run.hpp"

#include "game/framework/singleton_game.hpp"

GameRun* GameRun::Current() { return Toval::detail::CachedOrFound(_current); }

Cars* GameRun::CurrentCar() {
  GameRun* run = Current();
  return run ? run->car.Get() : nullptr;
}
