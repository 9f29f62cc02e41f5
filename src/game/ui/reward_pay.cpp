/*
 * Hands a reward to the place that keeps its item type, and supplies the icon and text that show
 * it.
 */
#include "game/ui/reward_pay.hpp"

#include "game/data/game_context.hpp"
#include "game/data/item_models.hpp"
#include "game/data/player_models.hpp"
#include "game/ui/gold_ui.hpp"
#include "game/ui/key_ui.hpp"

void RewardPay::Pay(CarEnum::ItemType type, int amount) {
  const bool menu = GameContext::IsMenuScene();
  switch (type) {
    case CarEnum::ItemType::Gold:
      // The pointer is null outside the menu as well as in a menu without the counter, so one test
      // sends both cases to the record. Keys work the same way.
      if (GoldUI* gold = menu ? GoldUI::InstanceIfExists() : nullptr)
        gold->UpdateGold(amount);
      else
        PlayerModels::SetGold(amount);
      break;
    case CarEnum::ItemType::Key:
      if (KeyUI* key = menu ? KeyUI::InstanceIfExists() : nullptr)
        key->UpdateKey(amount);
      else
        PlayerModels::SetKey(amount);
      break;
    case CarEnum::ItemType::Shield:
      ItemModels::UpdateShield(amount);
      break;
    case CarEnum::ItemType::Car:
      break;
  }
}

std::string RewardPay::Icon(CarEnum::ItemType type) {
  switch (type) {
    case CarEnum::ItemType::Gold: return "icon_gold";
    case CarEnum::ItemType::Key: return "icon_key";
    case CarEnum::ItemType::Shield: return "icon_shield";
    case CarEnum::ItemType::Car: return "icon_car";
  }
  // Reached only by a value outside the four cases, such as a number cast to the enum.
  return "";
}

std::string RewardPay::Plus(int amount) { return "+" + std::to_string(amount); }
