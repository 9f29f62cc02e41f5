/*
 * Opens the inherited tutorial pages only in License mode at FirstLevel.
 */
#include "game/modes/license_tutorial_first_play.hpp"

#include "game/data/game_context.hpp"

void LicenseTutorialFirstPlay::Start() {
  if (GameContext::GameType == CarEnum::GameType::License && GameContext::GetCurrentLicense() == FirstLevel) Show();
}
