/*
 * Shows the bonus totals by hooking the bonus manager's Collected callback and rereading the
 * manager each time it fires.
 */
#include "game/modes/hud_bonus_manager.hpp"

#include "engine/ui/text.hpp"
#include "game/framework/string_utils.hpp"
#include "game/modes/bonus_manager.hpp"
#include "game/ui/node_toggle.hpp"

// The manager must already exist: without it no callback is set and Refresh leaves the texts
// alone. Assigning Collected replaces an earlier callback.
void HUDBonusManager::Init() {
  SetShown(PanelBonus, true);
  if (BonusManager* m = BonusManager::InstanceIfExists())
    m->Collected = [h = GetHandle<HUDBonusManager>()] {
      if (HUDBonusManager* self = h.Get()) self->Refresh();
    };
  Refresh();
}

void HUDBonusManager::Refresh() {
  const BonusManager* m = BonusManager::InstanceIfExists();
  if (!m) return;
  SetText(TxtBonusBox, std::to_string(m->Index()) + "/" + std::to_string(m->BoxCount()));
  SetText(TxtBonusGold, Toval::StringUtils::FormatCurrency(m->TotalGold));
  SetText(TxtBonusShield, std::to_string(m->TotalShield));
}
