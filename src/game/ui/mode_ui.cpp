/*
 * Sets the game type and opens the matching view when a mode is chosen. The view's own panel is
 * switched on first, then the mode's UI fills it; the exit handlers only hide the panel.
 */
#include "game/ui/mode_ui.hpp"

#include "game/data/player_models.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/license_mode_ui.hpp"
#include "game/ui/menu_hooks.hpp"
#include "game/ui/new_tutorial.hpp"
#include "game/ui/parking_mode_ui.hpp"

namespace {
void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void ModeUI::OnClickParkingMode() {
  GameContext::GameType = CarEnum::GameType::Parking;
  SetActive(ParkingPanel, true);
  ParkingModeUI::Instance()->Show();
  if (New_Tutorial* hints = New_Tutorial::InstanceIfExists()) hints->DismissHandPlay();
}

void ModeUI::OnClickLicenseMode() {
  GameContext::GameType = CarEnum::GameType::License;
  SetActive(LicensePanel, true);
  // All three parts go off first, since the view may still show the part from an earlier visit;
  // exactly one is switched on below.
  SetActive(LicenseLevel, false);
  SetActive(LicenseRequired, false);
  SetActive(LicenseCreated, false);
  const PlayerData& player = PlayerModels::GetPlayerData();
  // A player without licence details gets the create offer whatever their level, and the level
  // screen isn't filled. Otherwise reaching exactly LicenseLevelRequired is enough for the grid.
  if (!player.DriverLicenseInfo) {
    SetActive(LicenseCreated, true);
  } else if (player.ParkingMaxLevel >= Constants::LicenseLevelRequired) {
    SetActive(LicenseLevel, true);
    LicenseModeUI::Instance()->Show();
  } else {
    SetActive(LicenseRequired, true);
    // The screen shows the requirement with the new card under it.
    LicenseModeUI::Instance()->Show();
  }
}

void ModeUI::OnClickExitParking() { SetActive(ParkingPanel, false); }

void ModeUI::OnClickExitLicense() { SetActive(LicensePanel, false); }

void ModeUI::OnClickCreatedLicense() { MenuHooks::Open(MenuHooks::Get().OpenDriverLicense, "driver licence"); }
