#pragma once
#include "game/data/car_enum.hpp"

/// Level designers' switch: start the game scene as a test of one level.
struct LevelDesign {
  bool ActiveTest = false;
  CarEnum::GameType GameType = CarEnum::GameType::Parking;
  int Level = 1;
  int Car = 0;
  /// The level object already stands in the scene and is not loaded.
  bool KeepLevelDesign = false;
};
