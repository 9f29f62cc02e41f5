/*
 * Holds the licence classes in a table built once and finds the player's class from their License
 * progress. The returned pointers refer to that static table, so they stay valid until the program
 * ends.
 */
#include "game/data/license_class_models.hpp"

#include "game/data/player_models.hpp"

const std::vector<LicenseClassConfig>& LicenseClassModels::LicenseRankConfigs() {
  static const std::vector<LicenseClassConfig> table = [] {
    const std::pair<const char*, int> rows[] = {{"_", 0},    {"A", 5},    {"B", 7},   {"C", 9},   {"D", 11}, {"E", 12},
                                                {"F", 15},   {"G", 17},   {"H", 20},  {"I", 22},  {"J", 25}, {"K", 28},
                                                {"L1", 30},  {"LL1", 32}, {"M1", 34}, {"MM2", 36}, {"P", 38}, {"P1", 40},
                                                {"S", 42},   {"SS", 45},  {"SSS", 48}, {"U", 50}};
    std::vector<LicenseClassConfig> out;
    // Level is the row's position, taken before the push: "_" gets 0 and "A" gets 1. Inserting or
    // reordering rows therefore changes which class a given progress earns.
    for (const auto& [name, percent] : rows) out.push_back({static_cast<int>(out.size()), name, percent});
    return out;
  }();
  return table;
}

// A LicenseMaxLevel of 1 gives class 0, 22 gives class 21 ("U"), and 23 gives nullptr, so callers
// must handle null.
const LicenseClassConfig* LicenseClassModels::GetLicenseRankByLevel() {
  // The class whose Level + 1 is the highest unlocked License level.
  return GetLicenseRank(PlayerModels::GetPlayerData().LicenseMaxLevel - 1);
}

const LicenseClassConfig* LicenseClassModels::GetLicenseRank(int level) {
  const auto& table = LicenseRankConfigs();
  for (const auto& c : table)
    if (c.Level == level) return &c;
  return nullptr;
}
