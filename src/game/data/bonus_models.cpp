/*
 * Checks the current parking level, read from the prefs on each call, against a fixed list of
 * levels and the saved list of bonuses played. SaveBonus records whatever level is current, so it
 * must run before the parking level moves on.
 */
#include "game/data/bonus_models.hpp"

#include <algorithm>

#include "engine/prefs_store.hpp"
#include "game/data/kest_save.hpp"

namespace {
int CurrentParking() { return engine::PlayerPrefs::GetInt(KestSave::CurrentParkingKey); }
}  // namespace

const std::vector<int>& BonusModels::BonusLevels() {
  static const std::vector<int> levels = [] {
    std::vector<int> out;
    for (int level = 5; level <= 155; level += 10) out.push_back(level);
    return out;
  }();
  return levels;
}

bool BonusModels::IsBonus() { return GetIndexBonus() >= 0 && !IsPassBonus(); }

void BonusModels::SaveBonus() {
  GetBonusData().SavedList->push_back(CurrentParking());
  KestSave::SaveKestConfig();
}

bool BonusModels::IsPassBonus() {
  const auto& list = *GetBonusData().SavedList;
  return std::find(list.begin(), list.end(), CurrentParking()) != list.end();
}

// Level 5 gives 0, level 25 gives 2 and level 6 gives -1.
int BonusModels::GetIndexBonus() {
  const auto& levels = BonusLevels();
  auto it = std::find(levels.begin(), levels.end(), CurrentParking());
  return it == levels.end() ? -1 : static_cast<int>(it - levels.begin());
}

BonusData& BonusModels::GetBonusData() { return *KestSave::Root().BonusData; }
