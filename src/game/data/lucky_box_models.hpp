#pragma once
#include "game/data/kest_config.hpp"
#include "game/data/car_enum.hpp"

/// One card of the lucky box, made when the box opens.
struct LuckyConfig {
  CarEnum::ItemType Type = CarEnum::ItemType::Gold;
  int Amount = 0;
};

/// Which Parking levels' lucky box was opened.
class LuckyBoxModels {
public:
  /// The live lucky-box record.
  static LuckyBoxData& GetLuckyBoxData();
  /// Records the level's box as opened and saves.
  static void Received(int level);
  /// Whether the level's box was opened.
  static bool IsReceived(int level);
};
