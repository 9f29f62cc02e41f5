#include "game/ui/mode_ui.hpp"

#include "engine/prefs_store.hpp"
#include "game/data/player_models.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/license_mode_ui.hpp"
#include "game/ui/menu_hooks.hpp"
#include "game/ui/parking_mode_ui.hpp"

using engine::PlayerPrefs;

namespace {
void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void ModeUI::Start() {
  const bool beyondFirst = PlayerModels::GetPlayerData().ParkingMaxLevel > 1;
  if (PlayerPrefs::GetInt(FirstHandParkingKey) == 1 || beyondFirst) SetActive(Hand, false);
  if (PlayerPrefs::GetInt(FirstHandLevelSlotKey) == 1 || beyondFirst) SetActive(HandLevelSlot, false);
}

void ModeUI::OnClickParkingMode() {
  GameContext::GameType = CarEnum::GameType::Parking;
  SetActive(ParkingPanel, true);
  ParkingModeUI::Instance()->Show();
  if (PlayerPrefs::GetInt(FirstHandParkingKey) == 0) {
    SetActive(Hand, false);
    PlayerPrefs::SetInt(FirstHandParkingKey, 1);
  }
}

void ModeUI::OnClickLicenseMode() {
  GameContext::GameType = CarEnum::GameType::License;
  SetActive(LicensePanel, true);
  SetActive(LicenseLevel, false);
  SetActive(LicenseRequired, false);
  SetActive(LicenseCreated, false);
  const PlayerData& player = PlayerModels::GetPlayerData();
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

void ModeUI::SavedHandLevelSlot() {
  if (PlayerPrefs::GetInt(FirstHandLevelSlotKey) == 0) {
    SetActive(HandLevelSlot, false);
    PlayerPrefs::SetInt(FirstHandLevelSlotKey, 1);
  }
}
