#pragma once
#include <vector>

#include "game/data/kest_config.hpp"

/// Bonus levels that follow particular Parking levels; recording one saves the root record.
class BonusModels {
public:
  /// Parking levels followed by a bonus level: 5, 15, ... 155; the position picks the layout.
  static const std::vector<int>& BonusLevels();
  /// Whether the current Parking level is a bonus level not yet played.
  static bool IsBonus();
  /// Records the current Parking level's bonus as played and saves.
  static void SaveBonus();
  /// Whether the current Parking level's bonus was played.
  static bool IsPassBonus();
  /// Position of the current Parking level in the bonus list, or -1.
  static int GetIndexBonus();
  /// The live bonus record.
  static BonusData& GetBonusData();
};
