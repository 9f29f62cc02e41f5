/*
 * Writes the player's progress into the top bar once at start, and asks before quitting.
 */
#include "game/ui/new_panel_top.hpp"

#include <string>

#include "engine/ui/text.hpp"
#include "game/data/player_models.hpp"
#include "game/ui/menu_hooks.hpp"
#include "game/ui/popup_ui.hpp"

void New_PanelTop::Start() {
  const PlayerData& p = PlayerModels::GetPlayerData();
  if (TxtParking) TxtParking->text = "PARKING " + std::to_string(p.ParkingMaxLevel);
  if (TxtLicense) TxtLicense->text = "DRIVER LICENSE " + std::to_string(p.LicenseMaxLevel);
}

void New_PanelTop::OnClickExit() {
  // The quit hook is fetched when the callback runs, so one installed after the popup opened is
  // still used.
  PopupUI::Instance()->Show("EXIT GAME", "ARE YOU SURE EXIT THIS GAME?", [] { MenuHooks::Get().QuitApplication(); });
}
