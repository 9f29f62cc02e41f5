#pragma once
#include <string>

#include "game/data/car_enum.hpp"

/// Pays rewards so the menu's counters stay current: gold and keys through the menu's gold and key
/// counters when the menu is the scene, straight into the record elsewhere; shields into the items.
class RewardPay {
public:
  /// Adds `amount` of `type` (a car is not paid here).
  static void Pay(CarEnum::ItemType type, int amount);
  /// The interface picture of an item type ("icon_gold", "icon_key", "icon_shield", "icon_car").
  static std::string Icon(CarEnum::ItemType type);
  /// The amount as a reward text: "+" and the amount.
  static std::string Plus(int amount);
};
