/*
 * Fills the Parking panel and keeps the shown shield count equal to the stored stock.
 */
#include "game/modes/hud_parking_manager.hpp"

#include "engine/ui/text.hpp"
#include "game/data/item_models.hpp"
#include "game/data/game_context.hpp"
#include "game/vehicle/hud_shield_ui.hpp"

void HUDParkingManager::Init() {
  if (auto* p = PanelParking.Get()) p->SetActive(true);
  if (auto* b = ButtonProtected.Get()) b->SetActive(true);
  // Adding zero leaves the stock as it is and just puts the count on screen.
  UpdateShieldAmount(0);
  if (auto* a = ArrowSpot.Get()) a->SetActive(GameContext::GetCurrentParking() == ArrowSpotLevel);
}

void HUDParkingManager::UpdateShieldAmount(int amount) {
  ItemModels::UpdateShield(amount);
  // Read back after the change, so the text shows the stored amount, not the requested one.
  if (auto* t = TxtProtectedAmount.Get()) t->text = std::to_string(ItemModels::GetItemData().ShieldAmount);
}

void HUDParkingManager::OnClickProtected() {
  // Nothing is deducted here; the press only asks the shield UI to start one.
  if (ItemModels::GetItemData().ShieldAmount < 1) return;
  if (HudShieldUI* shield = HudShieldUI::InstanceIfExists()) shield->UseShield();
}

void HUDParkingManager::SetCounterText(const std::string& text) {
  if (auto* t = TxtParkingLot.Get()) t->text = text;
}
