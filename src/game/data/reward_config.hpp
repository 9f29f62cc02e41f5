#pragma once
#include "game/data/car_enum.hpp"

/// What a reward popup pays, built by its caller.
struct RewardConfig {
  CarEnum::ItemType Type = CarEnum::ItemType::Gold;
  int Amount = 0;
  int SourceId = 0;  ///< never set or read
};
