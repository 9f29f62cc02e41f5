/*
 * Tells rule objects whether the run is in play and turns a broken rule into the current mode's
 * cost.
 */
#include "game/modes/license_ruler.hpp"

#include "game/data/game_context.hpp"
#include "game/modes/hud_license_manager.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "game/vehicle/vehicle_hooks.hpp"

bool LicenseRuler::IsPlaying() {
  const GameRun* gm = GameRun::Current();
  return gm && gm->GameState == CarEnum::GameState::Play;
}

// The points matter only in License mode. A missing popup hook or score panel makes the penalty a
// silent no-op, and the play state is not checked here.
void LicenseRuler::Penalize(int points) {
  switch (GameContext::GameType) {
    case CarEnum::GameType::Parking:
      if (const auto& show = VehicleHooks::Get().ShowRevivePopup) show();
      break;
    case CarEnum::GameType::License:
      if (HUDLicenseManager* hud = HUDLicenseManager::InstanceIfExists()) hud->UpdateScore(points);
      break;
    default: break;
  }
}

void LicenseRuler::Warn(const std::string& message) {
  if (TooltipUI* tip = TooltipUI::InstanceIfExists()) tip->Show(message, CarEnum::TooltipIconType::Warning);
}
