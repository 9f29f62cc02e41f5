#include "game/ui/parking_level_type.hpp"

#include "game/data/bonus_models.hpp"
#include "game/data/game_modes.hpp"

CarEnum::GameType ParkingLevelType::Current() {
  using CarEnum::GameType;
  return BonusModels::IsBonus() && GameModes::Find(GameType::Bonus) ? GameType::Bonus : GameType::Parking;
}
