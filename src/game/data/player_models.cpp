/*
 * Changes and reads the player's part of the root record. Each setter edits the live record in
 * place and then writes the whole root record to the preference store, so a change is stored by
 * the time the call returns. The rank and gender getters only derive values from that record and
 * save nothing.
 */
#include "game/data/player_models.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/data/kest_save.hpp"

namespace {
// Adds in a wide type so a large reward cannot wrap the balance round.
int AddClamped(int balance, int amount) {
  // INT_MAX plus 1 is held exactly here and clamped back to INT_MAX, where int arithmetic would
  // overflow.
  const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
}

void PassLevel(int& maxLevel, int level) {
  // Only a win on the highest unlocked level opens the next: with maxLevel 5, passing 5 gives 6,
  // while replaying 3 leaves 5. maxLevel refers into the live record, so the save below includes
  // the step.
  if (level == maxLevel) ++maxLevel;
  KestSave::SaveKestConfig();
}
}  // namespace

PlayerData& PlayerModels::GetPlayerData() { return *KestSave::Root().PlayerData; }

// Adds qty to the balance instead of replacing it; a negative qty spends. Spending 80 from 50 ends
// at 0 and reports nothing, so a caller that must refuse has to compare first.
void PlayerModels::SetGold(int qty) {
  PlayerData& p = GetPlayerData();
  p.Gold = AddClamped(p.Gold, qty);
  KestSave::SaveKestConfig();
}

void PlayerModels::SetKey(int key) {
  PlayerData& p = GetPlayerData();
  p.Key = AddClamped(p.Key, key);
  KestSave::SaveKestConfig();
}

void PlayerModels::PassParkingLevel(int level) { PassLevel(GetPlayerData().ParkingMaxLevel, level); }
void PlayerModels::PassLicenseLevel(int level) { PassLevel(GetPlayerData().LicenseMaxLevel, level); }
void PlayerModels::PassVodidLevel(int level) { PassLevel(GetPlayerData().VodidMaxLevel, level); }

void PlayerModels::SetCountryCode(const std::string& code) {
  GetPlayerData().CountryCode = code;
  KestSave::SaveKestConfig();
}

void PlayerModels::SetCountryName(const std::string& name) {
  GetPlayerData().CountryName = name;
  KestSave::SaveKestConfig();
}

void PlayerModels::SetDriverLicense(const DriverLicenseInformation& info) {
  GetPlayerData().DriverLicenseInfo = info;
  KestSave::SaveKestConfig();
}

void PlayerModels::SetFbId(const std::string& id) {
  GetPlayerData().FbId = id;
  KestSave::SaveKestConfig();
}

void PlayerModels::SetUsername(const std::string& name) {
  GetPlayerData().UserName = name;
  KestSave::SaveKestConfig();
}

RankConfig PlayerModels::GetMyRank() {
  const PlayerData& p = GetPlayerData();
  RankConfig rank;
  rank.id = p.FbId;
  rank.userName = p.UserName;
  rank.countryCode = p.CountryCode;
  rank.levelParking = p.ParkingMaxLevel;
  rank.levelLicense = p.LicenseMaxLevel;
  if (p.DriverLicenseInfo) {
    rank.licenseInfo = p.DriverLicenseInfo;
  } else {
    // A player with no licence details still gets a filled licenseInfo, and the stored record
    // stays without one.
    DriverLicenseInformation placeholder;
    placeholder.Gender = 0;
    placeholder.Username = placeholder.Signature = placeholder.Id = "_";
    placeholder.DateCreated = placeholder.ExpireDate = "_/_/_";
    rank.licenseInfo = placeholder;
  }
  return rank;
}

std::string PlayerModels::GetGender() {
  const PlayerData& p = GetPlayerData();
  if (!p.DriverLicenseInfo) return "";
  switch (p.DriverLicenseInfo->Gender) {
    case 0: return "Male";
    case 1: return "FeMale";
    case 2: return "Other";
    default: return "";
  }
}
