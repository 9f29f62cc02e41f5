#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace server {

/// One leaderboard row as stored: the pushed record after validation.
struct RankRow {
  /// The player's id from sign-in.
  std::string Id;
  std::string UserName;
  /// Upper-case ISO 3166-1 alpha-2 code; empty when the player gave none.
  std::string CountryCode;
  int LevelParking = 0;
  int LevelLicense = 0;
  /// The licence card as pushed (a JSON object), or null.
  nlohmann::ordered_json LicenseInfo;
};

/// The row in the client's wire form: id, userName, countryCode (null when empty), levelParking,
/// levelLicense, licenseInfo, in that order.
nlohmann::ordered_json ToWire(const RankRow& row);

}  // namespace server
