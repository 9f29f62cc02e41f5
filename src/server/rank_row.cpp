/*
 * Builds the wire form in the order the keys are assigned, which ordered_json keeps; plain
 * nlohmann::json would sort them by name.
 */
#include "server/rank_row.hpp"

namespace server {

nlohmann::ordered_json ToWire(const RankRow& row) {
  nlohmann::ordered_json out;
  out["id"] = row.Id;
  out["userName"] = row.UserName;
  out["countryCode"] = row.CountryCode.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(row.CountryCode);
  out["levelParking"] = row.LevelParking;
  out["levelLicense"] = row.LevelLicense;
  out["licenseInfo"] = row.LicenseInfo;
  return out;
}

}  // namespace server
