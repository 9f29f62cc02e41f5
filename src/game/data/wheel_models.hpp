#pragma once
#include <string>
#include <vector>

#include "game/data/car_enum.hpp"

/// One face of the lucky wheel.
struct WheelGoldConfig {
  int Index = 0;
  CarEnum::ItemType Type = CarEnum::ItemType::Gold;
  int Amount = 0;
  std::string Icon;  ///< picture name in the interface atlas
};

/// The faces of the lucky wheel.
class WheelModels {
public:
  /// The eight faces in order.
  static const std::vector<WheelGoldConfig>& WheelConfigs();
};
