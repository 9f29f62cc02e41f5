/*
 * Shows the fare panel and its counter text, skipping whichever handle is unset.
 */
#include "game/modes/hud_vodid_manager.hpp"

#include "engine/ui/text.hpp"

void HUDVodidManager::Init() {
  if (auto* p = PanelVodid.Get()) p->SetActive(true);
}

void HUDVodidManager::SetCounterText(const std::string& text) {
  if (auto* t = TxtVodidLot.Get()) t->text = text;
}
