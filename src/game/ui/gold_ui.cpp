/*
 * Keeps the gold label in step with the balance held by PlayerModels.
 */
#include "game/ui/gold_ui.hpp"

#include "engine/ui/text.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/string_utils.hpp"
#include "game/ui/menu_toast.hpp"

// A delta of 0 fills the label and runs the callback.
void GoldUI::Start() { UpdateGold(0); }

void GoldUI::UpdateGold(int delta) {
  PlayerModels::SetGold(delta);
  if (TxtGold) TxtGold->text = Toval::StringUtils::FormatCurrency(PlayerModels::GetPlayerData().Gold);
  if (GoldUpdateCallback) GoldUpdateCallback();
}

bool GoldUI::Afford(int price) {
  const int gold = PlayerModels::GetPlayerData().Gold;
  if (gold >= price) return true;
  // With 320 gold and a price of 500, the missing amount is 180.
  MenuToast::Tell("NOT ENOUGH GOLD: " + Toval::StringUtils::FormatCurrency(price - gold) + " MORE NEEDED");
  return false;
}
