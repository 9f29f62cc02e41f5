/*
 * Changes the shield count in the live save record; UpdateShield also saves it.
 */
#include "game/data/item_models.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/data/kest_save.hpp"

ItemData& ItemModels::GetItemData() { return *KestSave::Root().ItemData; }

void ItemModels::UpdateShield(int amount) {
  AddShield(amount);
  KestSave::SaveKestConfig();
}

void ItemModels::AddShield(int amount) {
  ItemData& items = GetItemData();
  // Adding in 64 bits avoids int overflow before the clamp: 5 plus -8 gives 0.
  const std::int64_t sum = static_cast<std::int64_t>(items.ShieldAmount) + amount;
  items.ShieldAmount = static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
}
