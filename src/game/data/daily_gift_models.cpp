/*
 * Combines a fixed table of gifts with the player's progress, which lives in the save root as a
 * current day and a list of claims. Received adds a claim but does not move the day, and
 * UpdateIndex moves the day without claiming it, so a full claim takes both calls.
 */
#include "game/data/daily_gift_models.hpp"

#include "game/data/kest_save.hpp"

const std::vector<DailyGiftConfig>& DailyGiftModels::DailyGiftConfigs() {
  using T = CarEnum::ItemType;
  static const std::vector<DailyGiftConfig> table{{1, T::Gold, 1000, 0}, {2, T::Key, 5, 0},      {3, T::Gold, 3000, 0},
                                                  {4, T::Key, 10, 0},    {5, T::Gold, 5000, 0},  {6, T::Key, 15, 0},
                                                  {7, T::Gold, 7000, 0}, {8, T::Key, 20, 0},     {9, T::Gold, 20000, 0},
                                                  {10, T::Key, 25, 0}};
  return table;
}

const DailyGiftConfig* DailyGiftModels::GetConfig(int id) {
  for (const auto& c : DailyGiftConfigs())
    if (c.Id == id) return &c;
  return nullptr;
}

// The pointer leads into the live list, so do not keep it across UpdateIndex, which may clear that
// list.
DailyGiftSaved* DailyGiftModels::GetSaved(int id) {
  for (auto& s : *GetDailyGiftData().SavedList)
    if (s.Id == id) return &s;
  return nullptr;
}

DailyGiftData& DailyGiftModels::GetDailyGiftData() { return *KestSave::Root().DailyGiftData; }

bool DailyGiftModels::IsCurrent(int id) { return id == GetDailyGiftData().Index; }

bool DailyGiftModels::IsReceived(int id) {
  for (const auto& s : *GetDailyGiftData().SavedList)
    if (s.Id == id && s.IsReceived) return true;
  return false;
}

void DailyGiftModels::Received(int id) {
  GetDailyGiftData().SavedList->push_back({id, true});
  KestSave::SaveKestConfig();
}

void DailyGiftModels::UpdateIndex() {
  DailyGiftData& data = GetDailyGiftData();
  data.Index += 1;
  // With ten rows, Index 10 becomes 11 and wraps to 1. The claims are dropped with it, otherwise
  // IsReceived would still report the new cycle's days as claimed.
  if (data.Index > static_cast<int>(DailyGiftConfigs().size())) {
    data.Index = 1;
    data.SavedList->clear();
  }
  KestSave::SaveKestConfig();
}
