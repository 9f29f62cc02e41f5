#pragma once
#include <vector>

#include "game/data/kest_config.hpp"
#include "game/data/car_enum.hpp"

/// One day of the ten-day daily-gift calendar.
struct DailyGiftConfig {
  int Id = 0;  ///< calendar day 1-10
  CarEnum::ItemType Type = CarEnum::ItemType::Gold;
  int Amount = 0;
  int CarId = 0;  ///< car of a day of type Car
};

/// The daily-gift calendar; changes save the root record.
class DailyGiftModels {
public:
  /// The ten calendar days in order.
  static const std::vector<DailyGiftConfig>& DailyGiftConfigs();
  /// The day's config; nullptr for none.
  static const DailyGiftConfig* GetConfig(int id);
  /// The claim record of that day in the live record; nullptr for none.
  static DailyGiftSaved* GetSaved(int id);
  /// The live calendar record.
  static DailyGiftData& GetDailyGiftData();
  /// Whether the day is the one that can be claimed now.
  static bool IsCurrent(int id);
  /// Whether the day was claimed in this cycle.
  static bool IsReceived(int id);
  /// Records the day as claimed and saves.
  static void Received(int id);
  /// Moves the calendar on by a day, restarting the cycle after day 10, and saves.
  static void UpdateIndex();
};
