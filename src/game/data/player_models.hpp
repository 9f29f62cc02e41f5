#pragma once
#include <string>

#include "game/data/kest_config.hpp"
#include "game/data/rank_config.hpp"

/// Balances, level progress and profile of the player; every setter saves the root record.
class PlayerModels {
public:
  /// The live player record.
  static PlayerData& GetPlayerData();
  /// Adds gold (qty may be negative); the balance never goes below 0.
  static void SetGold(int qty);
  /// Adds keys (may be negative); the balance never goes below 0.
  static void SetKey(int key);
  /// Unlocks the next Parking level when `level` is the highest unlocked one.
  static void PassParkingLevel(int level);
  /// Unlocks the next License level when `level` is the highest unlocked one.
  static void PassLicenseLevel(int level);
  /// Unlocks the next Vodid level when `level` is the highest unlocked one.
  static void PassVodidLevel(int level);
  /// Stores the country code of the licence flag.
  static void SetCountryCode(const std::string& code);
  /// Stores the country name of the licence card.
  static void SetCountryName(const std::string& name);
  /// Stores the player's licence card.
  static void SetDriverLicense(const DriverLicenseInformation& info);
  /// Stores the social-login user id.
  static void SetFbId(const std::string& id);
  /// Stores the social-login display name.
  static void SetUsername(const std::string& name);
  /// The player's own leaderboard row; a placeholder card ("_", "_/_/_") when there is no licence.
  static RankConfig GetMyRank();
  /// "Male", "FeMale", "Other" for the licence's gender 0, 1, 2; "" otherwise or without a licence.
  static std::string GetGender();
};
