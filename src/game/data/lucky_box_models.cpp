/*
 * Keeps the opened lucky boxes as a list of level numbers in the root record, which is written out
 * on each new entry.
 */
#include "game/data/lucky_box_models.hpp"

#include <algorithm>

#include "game/data/kest_save.hpp"

LuckyBoxData& LuckyBoxModels::GetLuckyBoxData() { return *KestSave::Root().LuckyBoxData; }

void LuckyBoxModels::Received(int level) {
  GetLuckyBoxData().SavedList->push_back(level);
  KestSave::SaveKestConfig();
}

bool LuckyBoxModels::IsReceived(int level) {
  const auto& list = *GetLuckyBoxData().SavedList;
  return std::find(list.begin(), list.end(), level) != list.end();
}
