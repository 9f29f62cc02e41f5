#include "game/ui/parking_level_type.hpp"

#include "game/data/bonus_models.hpp"
#include "game/data/game_modes.hpp"

CarEnum::GameType ParkingLevelType::Current() {
  using CarEnum::GameType;
  // A due bonus is played only when its layout ships; otherwise the Parking levels go on.
  const ModeHooks* bonus = GameModes::Find(GameType::Bonus);
  return BonusModels::IsBonus() && bonus && bonus->Ships(BonusModels::GetIndexBonus()) ? GameType::Bonus
                                                                                     : GameType::Parking;
}
