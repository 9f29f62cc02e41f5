#pragma once
#include "game/data/kest_config.hpp"

/// The player's consumable items; every change saves the root record.
class ItemModels {
public:
  /// The live item record.
  static ItemData& GetItemData();
  /// Adds shields (may be negative); the count never goes below 0.
  static void UpdateShield(int amount);
  /// UpdateShield without the save, for a caller that saves once after several changes.
  static void AddShield(int amount);
};
